// Block C of one NFC-e item (model 65, from the point-of-sale tables): the coupon's C100, its C190 by CST,
// CFOP and rate and, with the C170 option, the item's C170. Coupon items carry rates only: their taxes are
// worked out here from the item's net value.
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/DataDocumento.h"
#include "store_common/EstadoNFCe.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/DocumentosC100.h"

#include <QSet>

using namespace geracao;
using namespace documentos_c100;

namespace {

const char* const kDescontoMaior = "desconto maior que o valor do item: tomado %s, o valor do item";

// A coupon's or item's amount without sign: a negative one is listed and taken as 0.
// (`item`: the coupon's item the value is of, 0 for the coupon's own.)
Currency Valor(TDMSPEDFiscal& dm, Dataset& ds, const char* coluna, const char* registro, const char* campo,
               int item = 0)
{
    return SemSinal(Exato(ds, coluna), QString::fromLatin1(registro), QString::fromLatin1(campo), dm.Relatorio(),
                    item);
}
// An item's rate, no larger than the layout writes (the taxes worked out here take it as written).
Currency Taxa(TDMSPEDFiscal& dm, Dataset& ds, const char* coluna, const char* campo, int item)
{
    return Aliquota(Exato(ds, coluna), QStringLiteral("C170"), QString::fromLatin1(campo), dm.Relatorio(), item);
}

// The coupon item's net value (its ICMS, PIS and COFINS base): price and additions less the discount, a discount
// beyond them taken at their value.
Currency Liquido(TDMSPEDFiscal& dm, Dataset& item, int numero, Currency& desconto)
{
    const Currency bruto = Valor(dm, item, "PRECOTOTALLIQUIDO", "C170", "VL_ITEM", numero) +
                           Valor(dm, item, "VALORACRESCUNITTOTAL", "C190", "VL_OPR", numero);
    desconto = Valor(dm, item, "VALORDESCUNITTOTAL", "C170", "VL_DESC", numero);
    if (bruto < desconto) {
        dm.Relatorio().AnotarItem(QStringLiteral("C170"), numero, QStringLiteral("VL_DESC"), TextoValor(desconto),
                                  Format(QString::fromUtf8(kDescontoMaior), {TextoValor(bruto)}));
        desconto = bruto;
    }
    return bruto - desconto;
}

// The coupon item's C170: taxes worked out from its rates and net value; without own ICMS the ICMS fields stay
// empty.
void C170(TDMSPEDFiscal& dm, Dataset& cupom, Dataset& item, const QVariant& idC100, int numero,
          const QString& codItem, const QString& cst, const QString& cfop, Currency liquido, Currency desconto,
          bool icmsProprio)
{
    const QString codNat = dm.GerarRegistro0400(Txt(cupom, "CFOP"), Txt(cupom, "NATUREZAOPERACAO"));
    Dataset& cfopItem = *dm.TblNFEEmitidasItensCFOP2;
    const QString operacao = cfopItem.Active() && !cfopItem.IsEmpty() ? Txt(cfopItem, "OPERACAOCOMERCIAL") : QString();
    const Currency aliqPIS = Taxa(dm, item, "PISALIQUOTA", "ALIQ_PIS", numero);
    const Currency aliqCOFINS = Taxa(dm, item, "COFINSALIQUOTA", "ALIQ_COFINS", numero);

    Dataset& c170 = *dm.TblC170;
    c170.Insert();
    c170.FieldByName("RegistroC100Id").SetValue(idC100);
    PorInt(c170, "NUM_ITEM", numero);
    PorTxt(c170, "COD_ITEM", codItem);
    PorTxt(c170, "DESCR_COMPL", QString());
    PorExato(c170, "QTD", Valor(dm, item, "QUANTIDADE", "C170", "QTD", numero));
    dm.UnidadeDoItem(c170, numero);
    PorExato(c170, "VL_ITEM", Valor(dm, item, "PRECOTOTALLIQUIDO", "C170", "VL_ITEM", numero));
    PorExato(c170, "VL_DESC", desconto);
    PorInt(c170, "IND_MOV", (operacao == QLatin1String("1") || operacao == QLatin1String("3")) ? 1 : 0);
    PorTxt(c170, "CST_ICMS", cst);
    PorTxt(c170, "CFOP", cfop);
    PorTxt(c170, "COD_NAT", codNat);
    if (icmsProprio) {
        const Currency aliquota = Taxa(dm, item, "ICMSALIQUOTA", "ALIQ_ICMS", numero);
        PorExato(c170, "VL_BC_ICMS", liquido);
        PorExato(c170, "ALIQ_ICMS", aliquota);
        PorExato(c170, "VL_ICMS", Percentual(liquido, aliquota));
    }
    PorExato(c170, "VL_BC_ICMS_ST", Currency());
    PorExato(c170, "ALIQ_ST", Currency());
    PorExato(c170, "VL_ICMS_ST", Currency());
    PorInt(c170, "IND_APUR", dm.FPeriodoApuracaoIPI);
    PorTxt(c170, "CST_IPI", QString());
    c170.FieldByName("COD_ENQ").Clear();
    PorExato(c170, "VL_BC_IPI", Currency());
    PorExato(c170, "ALIQ_IPI", Currency());
    PorExato(c170, "VL_IPI", Currency());
    PorTxt(c170, "CST_PIS", CSTDoItem(dm, Txt(item, "PISCST"), "CST_PIS", numero));
    PorExato(c170, "VL_BC_PIS", liquido);
    PorExato(c170, "ALIQ_PIS", aliqPIS);
    PorExato(c170, "VL_PIS", Percentual(liquido, aliqPIS));
    PorTxt(c170, "CST_COFINS", CSTDoItem(dm, Txt(item, "COFINSCST"), "CST_COFINS", numero));
    PorExato(c170, "VL_BC_COFINS", liquido);
    PorExato(c170, "ALIQ_COFINS", aliqCOFINS);
    PorExato(c170, "VL_COFINS", Percentual(liquido, aliqCOFINS));
    dm.ContaAnaliticaSemPlano(QStringLiteral("C170"), Txt(item, "CONTA_ANALITICA_SPED"));
    c170.Post();
}

} // namespace

void TDMSPEDFiscal::GerarRegistrosNFCe(bool ASaida, int AItem)
{
    Dataset& cupom = *TblNFEmitidas2;
    Dataset& item = *TblNFItens2;
    int status = cupom.FieldByName("STATUS").AsInteger();
    if (!(cupom.FieldByName("PROCESSADO").AsInteger() == 1 || status == 3 || status == 4 || status == 6) || !ASaida) {
        FecharBlocoC(*this);
        return;
    }
    // A coupon the ERP keeps without its state is an NFC-e by its key's model; authorised or cancelled as its
    // operation says, and named when that is lost too (the rule of both generations).
    if (!Tem(cupom, "STATUS")) {
        const TEstadoNFCe estado = EstadoNFCe(cupom.FieldByName("STATUS"), cupom.FieldByName("OPERACAO"),
                                              QStringLiteral("C100"), QStringLiteral("COD_SIT"),
                                              Exato(cupom, "VALORNF"), Relatorio());
        if (estado == TEstadoNFCe::SemEstado) {
            FecharBlocoC(*this);
            return;
        }
        status = estado == TEstadoNFCe::Cancelada ? 4 : 3;
    }

    const QString codSit = status == 4 ? TabelaCodSit[2] : TabelaCodSit[0];
    // Item 0: a coupon the ERP holds without items, which keeps its C100 only where it carries no values.
    if (AItem == 0 && !SituacaoSemDados(codSit)) {
        SemItens(*this);
        FecharBlocoC(*this);
        return;
    }
    const QString modelo = ModeloDocumento(cupom);
    const QString serie = SerieDoCupom(cupom);
    QString numDoc;
    if (!IdentificacaoValida(*this, NumeroDoDocumento(*this, cupom), serie, numDoc))
        return;
    const QString chave = ChaveDoDocumento(*this, Txt(cupom, "CHAVENFE"), modelo, codSit);
    const QVariant arquivo = Tbl0000->FieldByName("Registro0000Id").Value();

    // The item's base of ICMS, PIS and COFINS, and its codes; a cancelled coupon's items are not read.
    const bool semDados = SituacaoSemDados(codSit);
    Currency desconto;
    const Currency liquido = semDados ? Currency() : Liquido(*this, item, AItem, desconto);
    const Currency aliquota = semDados ? Currency() : Taxa(*this, item, "ICMSALIQUOTA", "ALIQ_ICMS", AItem);
    const Currency icmsItem = Percentual(liquido, aliquota);
    const QString cst = semDados ? QString() : CSTItem(*this, Txt(item, "ICMSCST"), AItem);
    const QString situacao = cst.isEmpty() ? QString() : Txt(item, "ICMSCST").mid(1, 3);
    const QString cfop = semDados ? QString()
                                  : CFOPDoItem(*this, SomenteNumeros(Txt(item, "CFOP")), SomenteNumeros(Txt(cupom, "CFOP")),
                                               QStringLiteral("C190"), AItem);
    // No own ICMS for these situations; "61" (fuel taxed once, at its source) neither in the document and its
    // totals nor in its item, so the item adds up to its C190.
    static const QSet<QString> kSemICMS{"30", "40", "41", "50", "60", "61"};
    const bool icmsProprio = !kSemICMS.contains(situacao);

    Dataset& c100 = *TblC100;
    if (!c100.Locate("Registro0000Id;IND_OPER;COD_MOD;COD_SIT;SER;NUM_DOC;CHV_NFE",
                     QVariantList{arquivo, 1, modelo, codSit, serie, numDoc, chave},
                     loCaseInsensitive | loNullAsEmpty)) {
        c100.Insert();
        c100.FieldByName("Registro0000Id").SetValue(arquivo);
        PorInt(c100, "IND_OPER", 1);
        PorInt(c100, "IND_EMIT", 0);
        PorTxt(c100, "COD_MOD", modelo);
        PorTxt(c100, "COD_SIT", codSit);
        PorTxt(c100, "SER", serie);
        PorTxt(c100, "NUM_DOC", numDoc);
        PorTxt(c100, "CHV_NFE", chave);
        if (!semDados) {
            const TDateTime emissao = ComoData(cupom.FieldByName("EMISSAO"));
            const TDateTime entrega = ComoData(cupom.FieldByName("ENTREGA"));
            c100.FieldByName("DT_DOC").SetAsDateTime(DataDocumento(*this, emissao, entrega));
            c100.FieldByName("DT_E_S").SetAsDateTime(entrega);
            NomearEmitido(Relatorio(), QStringLiteral("C100"), emissao, entrega);
            PorExato(c100, "VL_DOC", Valor(*this, cupom, "VALORNF", "C100", "VL_DOC"));
            const int pagamentos = TblNFReceitas2->RecordCount();
            PorInt(c100, "IND_PGTO", pagamentos == 0 ? 9 : pagamentos == 1 ? 0 : 1);
            PorExato(c100, "VL_DESC", Valor(*this, cupom, "DESCONTOVALOR", "C100", "VL_DESC"));
            PorExato(c100, "VL_ABAT_NT", Currency());
            PorExato(c100, "VL_MERC", Valor(*this, cupom, "MERCADORIASVALOR", "C100", "VL_MERC"));
            const Field& frete = cupom.FieldByName("MODALIDADEFRETE");
            PorInt(c100, "IND_FRT", (frete.IsNull() || frete.AsInteger() <= 0) ? 9 : frete.AsInteger());
            PorExato(c100, "VL_FRT", Valor(*this, cupom, "FRETEVALOR", "C100", "VL_FRT"));
            PorExato(c100, "VL_SEG", Valor(*this, cupom, "SEGUROVALOR", "C100", "VL_SEG"));
            PorExato(c100, "VL_OUT_DA", Valor(*this, cupom, "DESPACESSORIASVALOR", "C100", "VL_OUT_DA"));
        }
        c100.Post();
    }
    if (semDados)
        return;  // a cancelled coupon: its key fields only
    if (cst.isEmpty() || cfop.isEmpty()) {
        // Listed: the coupon keeps its totals, its analytic rows lack the item.
        FecharBlocoC(*this);
        return;
    }
    // The document's base and ICMS are its items' own, summed as its C190 sum them, so the document equals its
    // analytic rows; the coupon's header sums unrounded values and items without own ICMS.
    if (icmsProprio) {
        c100.Edit();
        SomarComoEscrito(c100, "VL_BC_ICMS", liquido);
        SomarComoEscrito(c100, "VL_ICMS", icmsItem);
        c100.Post();
    }
    const QVariant idC100 = c100.FieldByName("RegistroC100Id").Value();

    // C190 of the item's CST, CFOP and rate; its base and ICMS the sums of its items as the file writes them.
    Dataset& c190 = *TblC190;
    const QString cst190 = AjustarCSTC190(cst.isEmpty() ? QString() : Txt(item, "ICMSCST"));
    if (c190.Locate("RegistroC100Id;CST_ICMS;CFOP;ALIQ_ICMS", QVariantList{idC100, cst190, cfop, aliquota.ToDouble()},
                    loCaseInsensitive)) {
        c190.Edit();
    } else {
        c190.Insert();
        c190.FieldByName("RegistroC100Id").SetValue(idC100);
        PorTxt(c190, "CST_ICMS", cst190);
        PorTxt(c190, "CFOP", cfop);
        PorExato(c190, "ALIQ_ICMS", aliquota);
        PorExato(c190, "VL_BC_ICMS", Currency());
        PorExato(c190, "VL_ICMS", Currency());
    }
    PorExato(c190, "VL_OPR", R2(Exato(c190, "VL_OPR")) + liquido);
    if (icmsProprio) {
        SomarComoEscrito(c190, "VL_BC_ICMS", liquido);
        SomarComoEscrito(c190, "VL_ICMS", icmsItem);
    }
    c190.Post();

    if (FGerarC170) {
        Dataset& produto = *TblProdutos2;
        bool cestOk = false;
        const int cest = Txt(produto, "CEST").trimmed().toInt(&cestOk);
        const QString codItem = ResgatarProdutoCodigo(
            Txt(produto, "NOME"), Txt(item, "PRODUTOCODIGO"), Txt(produto, "EMBALAGEM"), Txt(*TblUnidades2, "NOME"),
            Txt(produto, "NCM"), QString(), QString(), QString(), Txt(produto, "CODIGOANP"),
            StrToTipoItem(Txt(produto, "TIPO_ITEM"), true), Numero(produto.FieldByName("ICMS_CST_VENDA")),
            cestOk ? cest : 0, true);
        if (!codItem.isEmpty())
            C170(*this, cupom, item, idC100, AItem, codItem, cst, cfop, liquido, desconto, icmsProprio);
    }

    FecharBlocoC(*this);
}
