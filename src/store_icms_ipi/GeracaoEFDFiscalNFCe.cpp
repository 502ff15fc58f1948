// Block C of one NFC-e item (model 65, from the point-of-sale tables): the coupon's C100, its C190 by CST,
// CFOP and rate and, with the C170 option, the item's C170. Coupon items carry rates only: their taxes are
// worked out here from the item's net value.
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"
#include "platform/data/Dataset.h"
#include "store_common/GeracaoApoio.h"

#include <QSet>

using namespace geracao;

namespace {

QString Txt(Dataset& ds, const char* coluna) { return ds.FieldByName(QString::fromLatin1(coluna)).AsString(); }
double Num(Dataset& ds, const char* coluna) { return Numero(ds.FieldByName(QString::fromLatin1(coluna))); }
void PorTxt(Dataset& ds, const char* coluna, const QString& v) { ds.FieldByName(QString::fromLatin1(coluna)).SetAsString(v); }
void PorNum(Dataset& ds, const char* coluna, double v) { ds.FieldByName(QString::fromLatin1(coluna)).SetAsFloat(v); }
void PorInt(Dataset& ds, const char* coluna, int v) { ds.FieldByName(QString::fromLatin1(coluna)).SetAsInteger(v); }

bool SituacaoSemDados(const QString& codSit)
{
    return codSit == QLatin1String("02") || codSit == QLatin1String("03") || codSit == QLatin1String("04") ||
           codSit == QLatin1String("05");
}

// The number field of the access key, else the coupon's own number.
int NumeroDocumento(Dataset& cupom)
{
    bool ok = false;
    const int n = Txt(cupom, "CHAVENFE").mid(25, 9).toInt(&ok);
    return ok ? n : cupom.FieldByName("NUMERONF").AsInteger();
}

void FecharBlocoC(TDMSPEDFiscal& dm)
{
    Dataset& t = *dm.Tbl0000;
    t.Edit();
    t.FieldByName("RegistroC990QTD_LIN_C").SetAsInteger(dm.FLinhasC);
    if (dm.FLinhasC > 2)
        t.FieldByName("RegistroC001IND_MOV").SetAsInteger(0);
    t.Post();
}

} // namespace

void TDMSPEDFiscal::GerarRegistrosNFCe(bool ASaida, int AItem)
{
    Dataset& cupom = *TblNFEmitidas2;
    Dataset& item = *TblNFItens2;
    const int status = cupom.FieldByName("STATUS").AsInteger();
    if (Txt(cupom, "NUMERONF").isEmpty() ||
        !(cupom.FieldByName("PROCESSADO").AsInteger() == 1 || status == 3 || status == 4 || status == 6) ||
        !ASaida) {
        FecharBlocoC(*this);
        return;
    }

    const QString codSit = status == 4 ? TabelaCodSit[2] : TabelaCodSit[0];
    const QString modelo = TabelaCodMod[StrToCodMod(Txt(cupom, "MODELODOCUMENTO"))];
    const QString numDoc = QString::number(NumeroDocumento(cupom));
    const QVariant arquivo = Tbl0000->FieldByName("Registro0000Id").Value();

    // The item's base of ICMS, PIS and COFINS.
    const double liquido =
        Num(item, "PRECOTOTALLIQUIDO") + Num(item, "VALORACRESCUNITTOTAL") - Num(item, "VALORDESCUNITTOTAL");
    const double aliquota = Num(item, "ICMSALIQUOTA");
    const QString situacao = Txt(item, "ICMSCST").mid(1, 3);
    // "61" has no own ICMS in the document's totals, but its C170 keeps the ICMS fields.
    static const QSet<QString> kSemICMSDocumento{"30", "40", "41", "50", "60", "61"};
    static const QSet<QString> kSemICMSItem{"30", "40", "41", "50", "60"};
    const bool icmsProprio = !kSemICMSDocumento.contains(situacao);

    Dataset& c100 = *TblC100;
    if (c100.Locate("Registro0000Id;IND_OPER;COD_MOD;COD_SIT;SER;NUM_DOC;CHV_NFE",
                    QVariantList{arquivo, 1, modelo, codSit, Txt(cupom, "SERIENF"), numDoc, Txt(cupom, "CHAVENFE")},
                    loCaseInsensitive | loNullAsEmpty)) {
        if (SituacaoSemDados(codSit))
            return;
        // The coupon's totals are taken once, by its first item of own ICMS, whatever item came before;
        // only the recalculated base grows with each further item of own ICMS.
        const bool definir = icmsProprio && c100.FieldByName("VL_ICMS").IsNull();
        if (definir || (FRecalcularBaseNota && icmsProprio)) {
            c100.Edit();
            if (FRecalcularBaseNota)
                PorNum(c100, "VL_BC_ICMS", Num(c100, "VL_BC_ICMS") + liquido);
            else
                PorNum(c100, "VL_BC_ICMS", Num(cupom, "ICMSBASECALCULO"));
            if (definir)
                PorNum(c100, "VL_ICMS", Num(cupom, "ICMSVALOR"));
            c100.Post();
        }
    } else {
        c100.Insert();
        c100.FieldByName("Registro0000Id").SetValue(arquivo);
        PorInt(c100, "IND_OPER", 1);
        PorInt(c100, "IND_EMIT", 0);
        PorTxt(c100, "COD_MOD", modelo);
        PorTxt(c100, "COD_SIT", codSit);
        PorTxt(c100, "SER", Txt(cupom, "SERIENF"));
        PorTxt(c100, "NUM_DOC", numDoc);
        PorTxt(c100, "CHV_NFE", Txt(cupom, "CHAVENFE"));
        if (!SituacaoSemDados(codSit)) {
            c100.FieldByName("DT_DOC").SetAsDateTime(ComoData(cupom.FieldByName("EMISSAO")));
            c100.FieldByName("DT_E_S").SetAsDateTime(ComoData(cupom.FieldByName("ENTREGA")));
            PorNum(c100, "VL_DOC", Num(cupom, "VALORNF"));
            const int pagamentos = TblNFReceitas2->RecordCount();
            PorInt(c100, "IND_PGTO", pagamentos == 0 ? 9 : pagamentos == 1 ? 0 : 1);
            PorNum(c100, "VL_DESC", Num(cupom, "DESCONTOVALOR"));
            PorNum(c100, "VL_ABAT_NT", 0);
            PorNum(c100, "VL_MERC", Num(cupom, "MERCADORIASVALOR"));
            const Field& frete = cupom.FieldByName("MODALIDADEFRETE");
            PorInt(c100, "IND_FRT", (frete.IsNull() || frete.AsInteger() <= 0) ? 9 : frete.AsInteger());
            PorNum(c100, "VL_FRT", Num(cupom, "FRETEVALOR"));
            PorNum(c100, "VL_SEG", Num(cupom, "SEGUROVALOR"));
            PorNum(c100, "VL_OUT_DA", Num(cupom, "DESPACESSORIASVALOR"));
            if (icmsProprio) {
                PorNum(c100, "VL_BC_ICMS", FRecalcularBaseNota ? liquido : Num(cupom, "ICMSBASECALCULO"));
                PorNum(c100, "VL_ICMS", Num(cupom, "ICMSVALOR"));
            }
        }
        c100.Post();
    }
    if (SituacaoSemDados(codSit))
        return;  // a cancelled coupon: its key fields only
    const QVariant idC100 = c100.FieldByName("RegistroC100Id").Value();

    // C190 of the item's CST, CFOP and rate; running sums rounded as they are carried on.
    Dataset& c190 = *TblC190;
    const QString cst190 = AjustarCSTC190(Txt(item, "ICMSCST"));
    const QString cfop = SomenteNumeros(Txt(item, "CFOP"));
    if (c190.Locate("RegistroC100Id;CST_ICMS;CFOP;ALIQ_ICMS", QVariantList{idC100, cst190, cfop, aliquota},
                    loCaseInsensitive)) {
        c190.Edit();
    } else {
        c190.Insert();
        c190.FieldByName("RegistroC100Id").SetValue(idC100);
        PorTxt(c190, "CST_ICMS", cst190);
        PorTxt(c190, "CFOP", cfop);
        PorNum(c190, "ALIQ_ICMS", aliquota);
        PorNum(c190, "VL_BC_ICMS", 0);
        PorNum(c190, "VL_ICMS", 0);
    }
    PorNum(c190, "VL_OPR", R2(Num(c190, "VL_OPR")) + liquido);
    if (icmsProprio) {
        PorNum(c190, "VL_BC_ICMS", R2(Num(c190, "VL_BC_ICMS")) + liquido);
        PorNum(c190, "VL_ICMS", R2(Num(c190, "VL_ICMS")) + aliquota * liquido / 100);
    }
    c190.Post();

    if (FGerarC170) {
        Dataset& produto = *TblProdutos2;
        bool cestOk = false;
        const int cest = Txt(produto, "CEST").trimmed().toInt(&cestOk);
        const QString codItem = ResgatarProdutoCodigo(
            Txt(produto, "NOME"), Txt(item, "PRODUTOCODIGO"), Txt(produto, "EMBALAGEM"), Txt(*TblUnidades2, "NOME"),
            Txt(produto, "NCM"), QString(), QString(), QString(), Txt(produto, "CODIGOANP"),
            StrToTipoItem(Txt(produto, "TIPO_ITEM"), true), Num(produto, "ICMS_CST_VENDA"), cestOk ? cest : 0, true);
        const QString codNat = GerarRegistro0400(Txt(cupom, "CFOP"), Txt(cupom, "NATUREZAOPERACAO"));
        Dataset& cfopItem = *TblNFEEmitidasItensCFOP2;
        const QString operacao = cfopItem.Active() && !cfopItem.IsEmpty() ? Txt(cfopItem, "OPERACAOCOMERCIAL")
                                                                          : QString();
        const double aliqPIS = Num(item, "PISALIQUOTA");
        const double aliqCOFINS = Num(item, "COFINSALIQUOTA");

        Dataset& c170 = *TblC170;
        c170.Insert();
        c170.FieldByName("RegistroC100Id").SetValue(idC100);
        PorInt(c170, "NUM_ITEM", AItem);
        PorTxt(c170, "COD_ITEM", codItem);
        PorTxt(c170, "DESCR_COMPL", QString());
        PorNum(c170, "QTD", Num(item, "QUANTIDADE"));
        PorTxt(c170, "UNID", Txt(*Tbl0190, "UNID"));
        PorNum(c170, "VL_ITEM", Num(item, "PRECOTOTALLIQUIDO"));
        PorNum(c170, "VL_DESC", Num(item, "VALORDESCUNITTOTAL"));
        PorInt(c170, "IND_MOV", (operacao == QLatin1String("1") || operacao == QLatin1String("3")) ? 1 : 0);
        PorTxt(c170, "CST_ICMS", Txt(item, "ICMSCST"));
        PorTxt(c170, "CFOP", cfop);
        PorTxt(c170, "COD_NAT", codNat);
        if (!kSemICMSItem.contains(situacao)) {
            PorNum(c170, "VL_BC_ICMS", liquido);
            PorNum(c170, "ALIQ_ICMS", aliquota);
            PorNum(c170, "VL_ICMS", aliquota * liquido / 100);
        }
        PorNum(c170, "VL_BC_ICMS_ST", 0);
        PorNum(c170, "ALIQ_ST", 0);
        PorNum(c170, "VL_ICMS_ST", 0);
        PorInt(c170, "IND_APUR", FPeriodoApuracaoIPI);
        PorTxt(c170, "CST_IPI", QString());
        c170.FieldByName("COD_ENQ").Clear();
        PorNum(c170, "VL_BC_IPI", 0);
        PorNum(c170, "VL_IPI", 0);
        PorTxt(c170, "CST_PIS", Txt(item, "PISCST"));
        PorNum(c170, "VL_BC_PIS", liquido);
        PorNum(c170, "ALIQ_PIS", aliqPIS);
        PorNum(c170, "VL_PIS", aliqPIS * liquido / 100);
        PorTxt(c170, "CST_COFINS", Txt(item, "COFINSCST"));
        PorNum(c170, "VL_BC_COFINS", liquido);
        PorNum(c170, "ALIQ_COFINS", aliqCOFINS);
        PorNum(c170, "VL_COFINS", aliqCOFINS * liquido / 100);
        PorTxt(c170, "COD_CTA", Txt(item, "CONTA_ANALITICA_SPED"));
        c170.Post();
    }

    FecharBlocoC(*this);
}
