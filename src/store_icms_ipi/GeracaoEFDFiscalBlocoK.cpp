// Block K of an industrial filing: one K100 for the period, the closing stock of each product with stock
// (K200: its stock at the period's end as the inventory reads stock at a date, EstoqueNaData.h), the consumption of
// a component by the item a production order makes (0210, in block 0; one the layout refuses is left out and
// listed) and the corrections of earlier periods entered in this one (K280).
#include "app_common/uFrmProgresso.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/ConsultasERP.h"
#include "store_icms_ipi/EstoqueNaData.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QDateTime>
#include <QHash>

using namespace geracao;

namespace {

// A composition line whose 0210 the layout refuses: the component is the item made, the item made is neither in
// process (03) nor finished (04), or the component has no quantity per unit made.
const char* const kComponenteEhOProduzido =
    "a ordem de produção consome o próprio item produzido %s; o leiaute quer um componente diferente do item: "
    "registro não gerado";
const char* const kProduzidoSemTipo =
    "o item produzido %s é do tipo %s; o leiaute só admite o 0210 sob um item em processo (03) ou acabado (04): "
    "registro não gerado";
const char* const kSemQuantidade =
    "componente do item produzido %s sem quantidade por unidade produzida (QUANTIDADE_EMBALAGEM %s no cadastro do "
    "produto no ERP); o leiaute quer QTD_COMP acima de zero: registro não gerado";

// The item code of a product row and its unit; `tipo` overrides the product's own item type.
QString CodigoItem(TDMSPEDFiscal& dm, Dataset& produto, Dataset& unidade, const QString& codigoANP,
                   const QString* tipo = nullptr)
{
    return dm.ResgatarProdutoCodigo(Txt(produto, "Nome"), Txt(produto, "CODIGO"), Txt(unidade, "SIGLA"),
                                    Txt(unidade, "NOME"), Txt(produto, "NCM"), QString(), QString(), QString(),
                                    codigoANP, StrToTipoItem(tipo ? *tipo : Txt(produto, "Tipo_Item"), true),
                                    NumeroRegional(Txt(produto, "ICMS_ALIQUOTA")), Inteiro(Txt(produto, "CEST")),
                                    true);
}

class TGeracaoK {
public:
    explicit TGeracaoK(TDMSPEDFiscal& modulo) : dm(modulo), dm2(*modulo.Modulo2) {}
    void K100();
    // The 0210 of the current product when its latest ledger row consumes it, then its K200 of `quantidade`.
    void K200(Currency quantidade);
    void K280();

private:
    bool Consumo(Dataset& produto, Dataset& produtoOF);
    bool ConsumoValido(Dataset& produto, Dataset& produtoOF);


    TDMSPEDFiscal& dm;
    TDMSPEDFiscal2& dm2;
    bool FCorrecoesLidas = false;  // the late movements were scanned once already
};

void TGeracaoK::K100()
{
    Dataset& k100 = *dm2.TblK100;
    Abrir(k100);
    if (!k100.IsEmpty())
        return;
    k100.Insert();
    k100.FieldByName("DataInicial").SetAsDateTime(DateOf(dm.FPeriodoInicial));
    k100.FieldByName("DataFinal").SetAsDateTime(DateOf(dm.FPeriodoFinal));
    k100.Post();
}

void TGeracaoK::K200(Currency quantidade)
{
    Dataset& produto = *dm2.TblProduto;
    Dataset& produtoOF = *dm2.TblProdutoOF;
    const bool consumido = Txt(produto, "TIPO_PRODUTO") != QLatin1String("2") && !produtoOF.IsEmpty() &&
                           produtoOF.FieldByName("PRODUTO_CONTROLE").AsInteger() >= 1;
    // A component keeps in block 0 the raw material's type its 0210 gave it.
    const QString materiaPrima = QStringLiteral("1");
    const bool componente = consumido && Consumo(produto, produtoOF);
    // No stock at the period's end is no K200 (the guide: a quantity not given is zero).
    if (quantidade <= Currency())
        return;

    const QString codigo = CodigoItem(dm, produto, *dm2.TblProdutoUnidade, Txt(produto, "CODIGOANP"),
                                      componente ? &materiaPrima : nullptr);
    if (codigo.isEmpty())
        return;
    Dataset& k200 = *dm2.TblK200;
    Abrir(k200);
    if (k200.Locate("RegistroK100Id;CodigoItem;TipoEstoque;CodigoParticipante",
                    QVariantList{dm2.TblK100->FieldByName("RegistroK100Id").Value(), codigo, 0, QString()},
                    loNullAsEmpty)) {
        k200.Edit();
    } else {
        k200.Insert();
        k200.FieldByName("DataEstoqueFinal").SetAsDateTime(DateOf(dm.FPeriodoFinal));
        k200.FieldByName("CodigoItem").SetAsString(codigo);
        k200.FieldByName("TipoEstoque").SetAsInteger(0);  // own stock in own possession
        k200.FieldByName("CodigoParticipante").SetAsString(QString());
    }
    PorExato(k200, "Quantidade", quantidade);
    k200.Post();
}

// The consumption of a component by the item its production order line makes (0210). True when the 0210 stands.
bool TGeracaoK::Consumo(Dataset& produto, Dataset& produtoOF)
{
    // Only the layouts of 2016 to 2021 have a 0210: nothing of it is stored for another period.
    if (dm.FPeriodoInicial < EncodeDate(2016, 1, 1) || dm.FPeriodoInicial >= EncodeDate(2022, 1, 1) ||
        !ConsumoValido(produto, produtoOF))
        return false;
    const QString materiaPrima = QStringLiteral("1");
    const QString componente =
        CodigoItem(dm, produto, *dm2.TblProdutoUnidade, Txt(produto, "CODIGOANP"), &materiaPrima);
    // An item whose code the layout cannot take was left out (and listed): nothing hangs from it.
    if (componente.isEmpty() ||
        CodigoItem(dm, produtoOF, *dm2.TblProdutoOFUnidade, Txt(*dm2.TblProdutoOFANP, "CODIGOANP")).isEmpty())
        return false;
    Dataset& c0210 = *dm.Tbl0210;
    Abrir(c0210);
    if (!c0210.Locate("Registro0200Id;CodigoItemComponenteIns",
                      QVariantList{dm.Tbl0200->FieldByName("Registro0200Id").Value(), componente})) {
        c0210.Insert();
        c0210.FieldByName("CodigoItemComponenteIns").SetAsString(componente);
        c0210.FieldByName("Quantidade").SetAsFloat(Numero(produto.FieldByName("QUANTIDADE_EMBALAGEM")));
        c0210.FieldByName("Perda").SetAsInteger(0);
        c0210.Post();
    }
    return true;
}

// Checked before either item is added to block 0, so that a line left out adds no item only it would use.
bool TGeracaoK::ConsumoValido(Dataset& produto, Dataset& produtoOF)
{
    const QString componente = Txt(produto, "CODIGO"), produzido = Txt(produtoOF, "CODIGO");
    const TTipoItem tipo = StrToTipoItem(Txt(produtoOF, "Tipo_Item"), true);
    QString motivo;
    if (Campo(produto, "PRODUTO_CONTROLE").AsInteger() == Campo(produtoOF, "PRODUTO_CONTROLE").AsInteger() ||
        (!componente.isEmpty() && componente.compare(produzido, Qt::CaseInsensitive) == 0))
        motivo = Format(QString::fromUtf8(kComponenteEhOProduzido), {produzido});
    else if (tipo != tiProdutoProcesso && tipo != tiProdutoAcabado)
        motivo = Format(QString::fromUtf8(kProduzidoSemTipo), {produzido, TabelaTipoItem[tipo]});
    else if (!(Numero(Campo(produto, "QUANTIDADE_EMBALAGEM")) > 0))
        motivo = Format(QString::fromUtf8(kSemQuantidade),
                        {produzido, TextoValor(Exato(produto, "QUANTIDADE_EMBALAGEM"))});
    else
        return true;
    dm.Relatorio().SemDocumento();
    dm.Relatorio().Anotar(QStringLiteral("0210"), QStringLiteral("COD_ITEM_COMP"), componente, motivo);
    return false;
}

void TGeracaoK::K280()
{
    Dataset& k280 = *dm2.TblK280;
    Abrir(k280);
    // The late movements are the same for every product: one scan serves the whole filing.
    if (FCorrecoesLidas || !k280.IsEmpty())
        return;
    FCorrecoesLidas = true;
    Dataset& mov = *dm2.TblMovimentacoes;
    Dataset& produto = *dm2.TblProdutoPesq;
    for (mov.First(); !mov.Eof(); mov.Next()) {
        const TDateTime lancamento = ComoData(mov.FieldByName("DATALANCAMENTO"));
        // A row the ERP keeps without its movement's moment is of its entry's, as the stock at a date places it: no
        // movement of an earlier period.
        TDateTime movimento = ComoData(mov.FieldByName("DATAMOVIMENTO"));
        if (movimento.IsZero())
            movimento = lancamento;
        if (lancamento < dm.FPeriodoInicial || dm.FPeriodoFinal < lancamento || !(movimento < dm.FPeriodoInicial) ||
            mov.FieldByName("KARDEX_CONTROLE").AsInteger() <= 0)
            continue;

        produto.Close();
        produto.ParamByName("PRODUTO_CONTROLE").SetValue(mov.FieldByName("PRODUTO_CONTROLE").Value());
        produto.Open();
        Abrir(*dm2.TblProdutoUnidadePesq);
        const QString codigo = CodigoItem(dm, produto, *dm2.TblProdutoUnidadePesq, Txt(produto, "CODIGOANP"));
        if (codigo.isEmpty())
            continue;

        const TDateTime dia = DateOf(movimento);
        if (k280.Locate("RegistroK100Id;DT_EST;COD_ITEM",
                        QVariantList{dm2.TblK100->FieldByName("RegistroK100Id").Value(), ToQDateTime(dia), codigo})) {
            k280.Edit();
        } else {
            k280.Insert();
            k280.FieldByName("DT_EST").SetAsDateTime(dia);
            k280.FieldByName("IND_EST").SetAsInteger(0);
            k280.FieldByName("COD_ITEM").SetAsString(codigo);
            k280.FieldByName("QTD_COR_POS").SetAsInteger(0);
            k280.FieldByName("QTD_COR_NEG").SetAsInteger(0);
            // Own stock in own possession has no participant.
            k280.FieldByName("COD_PART").SetAsString(QString());
        }
        const double entrada = Numero(mov.FieldByName("ENTRADA"));
        const double saida = Numero(mov.FieldByName("SAIDA"));
        if (entrada > 0)
            k280.FieldByName("QTD_COR_POS").SetAsFloat(Numero(k280.FieldByName("QTD_COR_POS")) + entrada);
        if (saida > 0)
            k280.FieldByName("QTD_COR_NEG").SetAsFloat(Numero(k280.FieldByName("QTD_COR_NEG")) + saida);
        k280.Post();
    }
}

void AvancarGeral()
{
    if (FrmProgresso)
        FrmProgresso->SetAtual(FrmProgresso->Atual(1) + 1, 1);
}

// Each product's stock at the period's end: the sum of the quantities of its positions that are stock, in one read
// of every position. An inventory of that day has read them already (the same positions for both); else the
// module's general query reads them. A position left out, or placed by its entry's moment, is named (once with the
// inventory's note when the inventory is of that day).
QHash<qint64, Currency> EstoqueNoFim(TDMSPEDFiscal& dm, const QString& final)
{
    Dataset* posicoes = dm.QryInventarioProdutoDetalhe;
    if (!posicoes->Active() || posicoes->ParamByName("FINAL").AsString() != final) {
        posicoes = dm.qryPesquisa;
        posicoes->Close();
        posicoes->SetSQL(QString::fromUtf8(consultas_erp::kEstoqueNaData));
        posicoes->ParamByName("FINAL").SetAsString(final);
        posicoes->Open();
    }
    Dataset& q = *posicoes;
    dm.Relatorio().SemDocumento();
    QHash<qint64, Currency> estoque;
    estoque_na_data::TNomeacao nomes(dm, dm.FPeriodoFinal, estoque_na_data::TRegistro::K200);
    for (q.First(); !q.Eof(); q.Next()) {
        const estoque_na_data::TPosicao situacao = estoque_na_data::Situacao(q);
        if (situacao == estoque_na_data::TPosicao::ComEstoque)
            estoque[q.FieldByName("PRODUTO_CONTROLE").AsLargeInt()] += estoque_na_data::Quantidade(q);
        nomes.Nomear(q, situacao);
    }
    return estoque;
}

} // namespace

bool TDMSPEDFiscal::AtividadeComBlocoK()
{
    const int indAtiv = Empresa().FieldByName("IND_ATIV").AsInteger();  // empty reads as 0
    return indAtiv == 0 || indAtiv == 2;
}

void TDMSPEDFiscal::GerarBlocoK()
{
    Dataset& arquivo = *Tbl0000;
    if (FGerarBlocoK) {
        if (!Modulo2)
            throw Exception(QStringLiteral("Módulo de dados do SPED Fiscal não foi criado."));
        TDMSPEDFiscal2& dm2 = *Modulo2;
        TGeracaoK k(*this);
        Dataset* const ordem[] = {dm2.TblProdutoOFANP, dm2.TblProdutoOF, dm2.TblProdutoOFUnidade, dm2.TblPedidoFaseOF,
                                  dm2.TblClienteFOF, dm2.TblCabecalhoFaseOF, dm2.TblEntrada, dm2.TblCabecalhoEntrada,
                                  dm2.TblClienteEntrada, dm2.TblPedidoAcabado};
        Dataset& ledger = *dm2.TblDetalheCupom;
        const auto fechar = [&] {
            for (Dataset* ds : ordem)
                ds->Close();
            dm2.TblFaseItensOF->Close();
        };
        try {
            for (Dataset* ds : {dm2.TblProduto, dm2.TblProdutoUnidade, dm2.TblFaseItensOF, dm2.TblMovimentacoes})
                Abrir(*ds);
            for (Dataset* ds : ordem)
                Abrir(*ds);

            const QString final = FPeriodoFinal.IsZero() ? QString() : modulosped::TextoFimDia(FPeriodoFinal);
            const QHash<qint64, Currency> estoque = EstoqueNoFim(*this, final);
            // The products that held stock up to the period's end, each on its latest ledger row, in one read.
            ledger.Close();
            ledger.ParamByName("FINAL").SetAsString(final);
            ledger.Open();
            long long barra2 = 0;
            BarraTotal(2, ledger.RecordCount());
            Barra(2, 0);
            for (ledger.First(); !ledger.Eof(); ledger.Next()) {
                k.K100();
                k.K200(estoque.value(ledger.FieldByName("PRODUTO_CONTROLE").AsLargeInt()));
                k.K280();
                Barra(2, ++barra2);
            }
        } catch (...) {
            fechar();
            throw;
        }
        fechar();
    }
    AvancarGeral();

    arquivo.Edit();
    arquivo.FieldByName("RegistroK990QTD_LIN_K").SetAsInteger(FLinhasK);
    arquivo.Post();
    IndicarMovimento({"RegistroK001IND_MOV"});
}
