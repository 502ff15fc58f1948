#include "store_icms_ipi/EstoqueNaData.h"

#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/RelatorioGeracao.h"

#include <QString>

using namespace geracao;

namespace estoque_na_data {

namespace {

// The reason of each kind of position left out, with what becomes of it in the register and what mends it.
const char* const kSemProduto =
    "lançamento do estoque de um produto que o ERP não tem: %s; corrija o lançamento no ERP e gere de novo";
const char* const kSaldoPerdido = "saldo do estoque perdido no ERP (vazio): %s; corrija o saldo no ERP e gere de novo";
const char* const kSaldoNegativo = "saldo do estoque negativo no ERP: %s; corrija o saldo no ERP e gere de novo";
const char* const kForaDosLocais =
    "estoque num local que o ERP não registra para o produto: %s; registre o local do produto no ERP, ou corrija o "
    "lançamento, e gere de novo";
const char* const kProdutoInativo =
    "estoque de produto inativo no ERP: %s; reative o produto no ERP, ou corrija o estoque, e gere de novo";
const char* const kSemCodigo =
    "estoque de produto sem código ativo no ERP: %s; informe um código ativo do produto no ERP e gere de novo";
const char* const kNaoInventariado = "não inventariado";
const char* const kNaoEscriturado = "fora do estoque escriturado";

// The position: the stock's date, item, place, and the ledger row with what it holds.
const char* const kPosicao = "estoque em %s de %s, %s: saldo %s no lançamento %s do KARDEX, de %s";
const char* const kItem = "%s (%s)";
const char* const kProdutoSemCodigo = "produto %s do ERP (%s), sem código ativo";
const char* const kProdutoSemCadastro = "produto %s do ERP, sem cadastro";
const char* const kSemProdutoNoLancamento = "lançamento sem produto";
const char* const kLocal = "local %s";
const char* const kLocalComNome = "local %s (%s)";
const char* const kSemLocal = "sem local";
const char* const kSaldoVazio = "vazio";

QString Item(Dataset& posicao)
{
    const QString produto = Txt(posicao, "PRODUTO_CONTROLE");
    if (produto.isEmpty())
        return QString::fromUtf8(kSemProdutoNoLancamento);
    if (Campo(posicao, "PRODUTO_CADASTRADO").IsNull())
        return Format(QString::fromUtf8(kProdutoSemCadastro), {produto});
    const QString codigo = Txt(posicao, "CODIGO");
    const QString nome = Txt(posicao, "PRODUTO_NOME").trimmed();
    return codigo.isEmpty() ? Format(QString::fromUtf8(kProdutoSemCodigo), {produto, nome})
                            : Format(QString::fromUtf8(kItem), {codigo, nome});
}

QString Local(Dataset& posicao)
{
    const QString local = Txt(posicao, "LOCALESTOQUE_CONTROLE");
    const QString nome = Txt(posicao, "LOCAL_NOME").trimmed();
    if (local.isEmpty())
        return QString::fromUtf8(kSemLocal);
    return nome.isEmpty() ? Format(QString::fromUtf8(kLocal), {local})
                          : Format(QString::fromUtf8(kLocalComNome), {local, nome});
}

const char* Motivo(TPosicao motivo)
{
    switch (motivo) {
    case TPosicao::SemProduto: return kSemProduto;
    case TPosicao::SaldoPerdido: return kSaldoPerdido;
    case TPosicao::SaldoNegativo: return kSaldoNegativo;
    case TPosicao::ForaDosLocais: return kForaDosLocais;
    case TPosicao::ProdutoInativo: return kProdutoInativo;
    case TPosicao::SemCodigo: return kSemCodigo;
    case TPosicao::ComEstoque:
    case TPosicao::SemEstoque: break;
    }
    return nullptr;
}

} // namespace

TPosicao Situacao(Dataset& posicao)
{
    const Field& saldo = Campo(posicao, "SALDO");
    if (!saldo.IsNull() && Exato(saldo) == Currency())
        return TPosicao::SemEstoque;
    if (Campo(posicao, "PRODUTO_CADASTRADO").IsNull())
        return TPosicao::SemProduto;
    if (saldo.IsNull())
        return TPosicao::SaldoPerdido;
    if (Exato(saldo) < Currency())
        return TPosicao::SaldoNegativo;
    if (Campo(posicao, "LOCAL_DO_PRODUTO").AsInteger() == 0)
        return TPosicao::ForaDosLocais;
    if (Campo(posicao, "PRODUTO_STATUS").AsInteger() != 1)
        return TPosicao::ProdutoInativo;
    return TPosicao::ComEstoque;
}

void Nomear(TRelatorioGeracao& relatorio, const char* registro, Dataset& posicao, TPosicao motivo, TDateTime data)
{
    const char* texto = Motivo(motivo);
    if (!texto)
        return;
    const QString reg = QString::fromLatin1(registro);
    const QString consequencia = QString::fromUtf8(reg == QLatin1String("H010") ? kNaoInventariado : kNaoEscriturado);
    const Field& saldo = Campo(posicao, "SALDO");
    const QString valor = saldo.IsNull() ? QString("") : TextoValor(Exato(saldo));
    const QString onde =
        Format(QString::fromUtf8(kPosicao),
               {FormatDateTime(QStringLiteral("dd/mm/yyyy"), data), Item(posicao), Local(posicao),
                saldo.IsNull() ? QString::fromUtf8(kSaldoVazio) : valor, Txt(posicao, "KARDEX_CONTROLE"),
                FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), ComoData(Campo(posicao, "DATAMOVIMENTO")))});
    relatorio.AnotarNoArquivo(reg, QStringLiteral("QTD"), valor, onde,
                              {.Texto = Format(QString::fromUtf8(texto), {consequencia})});
}

} // namespace estoque_na_data
