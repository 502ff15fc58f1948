/*
 * Sorts each stock position row at a date into kept or left out, and writes the generation
 * report's notes about the rows that need one. Situacao checks a row in a fixed order, and
 * Quantidade rounds its balance. TNomeacao first decides whether H010, K200 or both read its date.
 * Each Nomear call notes one position: a left-out one is counted and valued at its item's cost,
 * and a kept one dated only by its entry moment is noted without a value. NomearTotal must come
 * after every Nomear of the date, because it reports the count and value those calls accumulated.
 */
#include "store_icms_ipi/EstoqueNaData.h"

#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include <QString>

using namespace geracao;

namespace estoque_na_data {

namespace {

// The reason of each kind of position left out, with what becomes of it in the registers (%s) and what mends it.
const char* const kSemData =
    "lançamento do estoque sem data de movimento nem de lançamento no ERP, que não se situa antes nem depois de data "
    "alguma, e nenhum lançamento anterior toma o seu lugar: %s; informe a data do movimento no ERP e gere de novo";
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
    "estoque de produto sem nenhum código ativo no ERP, nem do produto nem das suas variantes: %s; informe um código "
    "ativo do produto no ERP e gere de novo";
// A position kept, whose row the ERP keeps without its movement's moment.
const char* const kPeloLancamento =
    "lançamento do estoque sem data de movimento no ERP, tomado pelo momento do lançamento %s; informe a data do "
    "movimento no ERP e gere de novo";

// What becomes of the position, by the registers that read its date: the inventory's, block K's or both.
const char* const kDeixado[] = {"não inventariado (H010)", "fora do estoque final escriturado (K200)",
                                "não inventariado (H010) nem escriturado no estoque final (K200)"};
// Indexed like kDeixado by Nomear's `registros`: 0 when only H010 reads the date, 1 when only K200
// does, 2 when both do.
const char* const kTomado[] = {"para o inventário (H010)", "para o estoque final (K200)",
                               "para o inventário (H010) e o estoque final (K200)"};

// The position: the stock's date, item, place, and the ledger row with what it holds and its moment.
const char* const kPosicao = "estoque em %s de %s, %s: saldo %s no lançamento %s do KARDEX, %s";
const char* const kMomento = "de %s";
const char* const kMomentoDoLancamento = "lançado em %s, sem data de movimento";
const char* const kSemMomento = "sem data de movimento nem de lançamento";
// What a position of stock left out is worth at its item's cost.
const char* const kValorAoCusto = "; valor ao custo %s (%s x %s)";
const char* const kSemCusto = "; sem custo do produto no ERP para o valorar";
const char* const kItem = "%s (%s)";
const char* const kProdutoSemCodigo = "produto %s do ERP (%s), sem código ativo";
const char* const kProdutoSemCadastro = "produto %s do ERP, sem cadastro";
const char* const kSemProdutoNoLancamento = "lançamento sem produto";
const char* const kLocal = "local %s";
const char* const kLocalComNome = "local %s (%s)";
const char* const kSemLocal = "sem local";
const char* const kSaldoVazio = "vazio";
// The inventory's total left out.
const char* const kTotalDeixado = "estoque em %s deixado fora do inventário: %s %s, %s ao custo dos itens (veja o "
                                  "registro H010, campo QTD)";

// Falls back step by step: no product on the row, then a product with no registration, then a
// registered product with no active code. Only a product with a code shows as code and name.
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

// A row without a place prints "sem local" even when a place name was read; the name is shown only
// next to a place key.
QString Local(Dataset& posicao)
{
    const QString local = Txt(posicao, "LOCALESTOQUE_CONTROLE");
    const QString nome = Txt(posicao, "LOCAL_NOME").trimmed();
    if (local.isEmpty())
        return QString::fromUtf8(kSemLocal);
    return nome.isEmpty() ? Format(QString::fromUtf8(kLocal), {local})
                          : Format(QString::fromUtf8(kLocalComNome), {local, nome});
}

// The movement's moment wins; the entry moment is shown, marked as lacking a movement date, only
// when the movement's is null.
QString Momento(Dataset& posicao)
{
    const QString formato = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    const Field& movimento = Campo(posicao, "DATAMOVIMENTO");
    if (!movimento.IsNull())
        return Format(QString::fromUtf8(kMomento), {FormatDateTime(formato, ComoData(movimento))});
    const Field& lancamento = Campo(posicao, "DATALANCAMENTO");
    if (!lancamento.IsNull())
        return Format(QString::fromUtf8(kMomentoDoLancamento), {FormatDateTime(formato, ComoData(lancamento))});
    return QString::fromUtf8(kSemMomento);
}

// Returns null for ComEstoque and SemEstoque, so Nomear notes such a position only when it was
// placed by its entry moment.
const char* Motivo(TPosicao motivo)
{
    switch (motivo) {
    case TPosicao::SemData: return kSemData;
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

// Money in the report: the Currency's raw value printed with two decimals.
QString Dinheiro(Currency valor) { return FormatFixedRaw4(valor.raw(), 2, true); }

} // namespace

// The order decides the reason given. With no date at all, SemData is returned before anything
// else. A zero balance comes next, so a zero row of an unknown product is simply no stock. For
// example, SALDO -0.0004 rounds to 0.000 and is SemEstoque, not SaldoNegativo.
TPosicao Situacao(Dataset& posicao)
{
    if (Campo(posicao, "DATAMOVIMENTO").IsNull() && Campo(posicao, "DATALANCAMENTO").IsNull())
        return TPosicao::SemData;
    const Field& saldo = Campo(posicao, "SALDO");
    if (!saldo.IsNull() && Quantidade(posicao) == Currency())
        return TPosicao::SemEstoque;
    if (Campo(posicao, "PRODUTO_CADASTRADO").IsNull())
        return TPosicao::SemProduto;
    if (saldo.IsNull())
        return TPosicao::SaldoPerdido;
    if (Exato(saldo) < Currency())
        return TPosicao::SaldoNegativo;
    // A zero here means the place is not one the ERP registers for the product.
    if (Campo(posicao, "LOCAL_DO_PRODUTO").AsInteger() == 0)
        return TPosicao::ForaDosLocais;
    // Only status 1 counts as an active product; any other value, null included, is inactive.
    if (Campo(posicao, "PRODUTO_STATUS").AsInteger() != 1)
        return TPosicao::ProdutoInativo;
    if (Txt(posicao, "CODIGO").isEmpty())
        return TPosicao::SemCodigo;
    return TPosicao::ComEstoque;
}

Currency Quantidade(Dataset& posicao) { return Arredondar(Exato(posicao, "SALDO"), 3); }

// Each flag is set when this register asked for the date, or when the generation's other register
// also reads it. For H010 that is the inventory's final date, and for K200 the period's end with
// block K generated.
TNomeacao::TNomeacao(TDMSPEDFiscal& dm, TDateTime data, TRegistro registro)
    : FRelatorio(dm.Relatorio()), FData(DateOf(data)),
      // The inventory runs first: block K of its date follows when the generation has it.
      FH010(registro == TRegistro::H010 ||
            (dm.FGerarBlocoH && dm.FGerarInvetario > 0 && DateOf(dm.FDataFinalInventario) == FData)),
      FK200(registro == TRegistro::K200 ||
            (dm.FGerarBlocoK && !dm.FPeriodoFinal.IsZero() && DateOf(dm.FPeriodoFinal) == FData &&
             TDMSPEDFiscal::AtividadeComBlocoK()))
{
}

void TNomeacao::Nomear(Dataset& posicao, TPosicao situacao)
{
    // Since the constructor always sets the flag of the register asked for, the last branch is
    // K200 alone: 2 means both registers, 0 means H010 only, 1 means K200 only.
    const int registros = FH010 && FK200 ? 2 : FH010 ? 0 : 1;
    const char* motivo = Motivo(situacao);
    // A row with neither date is already SemData, so only rows carrying an entry moment count as
    // placed by it.
    const bool peloLancamento = Campo(posicao, "DATAMOVIMENTO").IsNull() && situacao != TPosicao::SemData;
    // A position with stock, or with none, whose movement date is known needs no note.
    if (!motivo && !peloLancamento)
        return;

    const Field& saldo = Campo(posicao, "SALDO");
    // A null balance leaves QTD's value empty, while the note's own text says "vazio".
    const QString valor = saldo.IsNull() ? QString("") : TextoValor(Exato(saldo));
    QString onde = Format(QString::fromUtf8(kPosicao),
                          {FormatDateTime(QStringLiteral("dd/mm/yyyy"), FData), Item(posicao), Local(posicao),
                           saldo.IsNull() ? QString::fromUtf8(kSaldoVazio) : valor, Txt(posicao, "KARDEX_CONTROLE"),
                           Momento(posicao)});
    // Named under H010 whenever the inventory reads the date, so a position both registers read
    // gets the same note from either.
    const QString registro = QString::fromLatin1(FH010 ? "H010" : "K200");
    // A kept position placed by its entry moment is noted with no amount and is not counted among
    // those left out.
    if (!motivo) {
        FRelatorio.AnotarNoArquivo(registro, QStringLiteral("QTD"), valor, onde,
                                   {.Texto = Format(QString::fromUtf8(kPeloLancamento), {kTomado[registros]})});
        return;
    }

    // Stock the registers leave out is worth its quantity at the item's cost, as H010 would value it; a balance
    // lost or below zero is no quantity to value.
    TMotivo m{.Texto = Format(QString::fromUtf8(motivo), {kDeixado[registros]})};
    const Currency quantidade = Quantidade(posicao);
    // Only a positive quantity after rounding is valued, including a SemData row. A left-out
    // position with no cost, or a negative cost, is still noted and counted, just without a value.
    if (!saldo.IsNull() && quantidade > Currency()) {
        const Field& custo = Campo(posicao, "PRODUTO_CUSTO");
        if (custo.IsNull() || Exato(custo) < Currency()) {
            onde += QString::fromUtf8(kSemCusto);
        } else {
            const Currency unitario = Arredondar(Exato(custo), 2);
            // The unit cost and the product are each rounded to cents. For example, 3.000 at a
            // cost of 2.505 takes 2.51 as the unit and totals 7.53.
            const Currency total = Arredondar(Proporcao(unitario, quantidade, Currency(1)), 2);
            onde += Format(QString::fromUtf8(kValorAoCusto),
                           {Dinheiro(total), FormatFixedRaw4(quantidade.raw(), 3, true), Dinheiro(unitario)});
            m.Montante = total;
            FValorDeixado = FValorDeixado + total;
        }
    }
    // Every left-out position is counted, valued or not, so the H005 count can exceed the
    // positions that carry an amount.
    ++FDeixadas;
    FRelatorio.AnotarNoArquivo(registro, QStringLiteral("QTD"), valor, onde, m);
}

void TNomeacao::NomearTotal()
{
    // Nothing is written when the inventory does not read this date, or when no position was left
    // out.
    if (!FH010 || FDeixadas == 0)
        return;
    // The count is scaled by Currency::Scale, so the raw formatter prints it as a whole number
    // with no decimals.
    FRelatorio.AnotarNoArquivo(QStringLiteral("H005"), QStringLiteral("VL_INV"), Dinheiro(FValorDeixado),
                               Format(QString::fromUtf8(kTotalDeixado),
                                      {FormatDateTime(QStringLiteral("dd/mm/yyyy"), FData),
                                       FormatFixedRaw4(int64_t(FDeixadas) * Currency::Scale, 0, true),
                                       Contados(FDeixadas, "posição", "posições"), Dinheiro(FValorDeixado)}));
}

} // namespace estoque_na_data
