// Block C of the TXT output from the stored block C registers, establishment by establishment.
#include "editor_contribuicoes/ConversoesPISCOFINS.h"
#include "editor_contribuicoes/LeituraPISCOFINS.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"

#include "app_common/uSPEDConsts.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

using namespace efdpc;
using namespace editorpc;

namespace {
TOrvoCstPis CstPis(Dataset& ds) { return TOrvoCstPis(SituacaoTributariaPIS(Texto(ds, "CST_PIS"))); }
TOrvoCstCofins CstCofins(Dataset& ds) { return TOrvoCstCofins(SituacaoTributariaCOFINS(Texto(ds, "CST_COFINS"))); }

// The CF-e SAT item registers come in twins of the same fields: by rate (C810, C870) and by quantity (C820, C880).
template <class Item>
void LerItemCFePorAliquota(Item& i, Dataset& c)
{
    i.CFOP = Texto(c, "CFOP");
    i.COD_ITEM = Texto(c, "COD_ITEM");
    Numero(i.VL_ITEM, c, "VL_ITEM");
    i.CST_PIS = CstPis(c);
    Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
    Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
    Numero(i.VL_PIS, c, "VL_PIS");
    i.CST_COFINS = CstCofins(c);
    Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
    Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
    Numero(i.VL_COFINS, c, "VL_COFINS");
    i.COD_CTA = Texto(c, "COD_CTA");
}

template <class Item>
void LerItemCFePorQuantidade(Item& i, Dataset& c)
{
    i.CFOP = Texto(c, "CFOP");
    i.COD_ITEM = Texto(c, "COD_ITEM");
    Numero(i.VL_ITEM, c, "VL_ITEM");
    i.CST_PIS = CstPis(c);
    Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
    Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
    Numero(i.VL_PIS, c, "VL_PIS");
    i.CST_COFINS = CstCofins(c);
    Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
    Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
    Numero(i.VL_COFINS, c, "VL_COFINS");
    i.COD_CTA = Texto(c, "COD_CTA");
}
// A whole number the column's text must hold (empty or not a number stops the file).
int InteiroObrigatorio(Dataset& ds, const char* Coluna) { return InteiroDeTexto(Texto(ds, Coluna)); }
} // namespace

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    b.RegistroC001New()->IND_MOV =
        TOrvoIndMov(IndicadorMovimento(Texto(*FDM.Tbl0000, "RegistroC001IND_MOV"), "C001"));

    ParaCadaLinha(*FDM.TblC010, [&] {
        Dataset& e = *FDM.TblC010;
        TRegistroC010& r = *b.RegistroC010New();
        r.CNPJ = Texto(e, "CNPJ");
        r.IND_ESCRI = Texto(e, "IND_ESCRI").trimmed().toInt() == 2 ? IndEscriIndividualizado : IndEscriConsolidado;
        FDM.TblC001->Open();
        FDM.TblC001->First();

        EscreverBlocoC100();
        EscreverBlocoC180();
        EscreverBlocoC190();
        EscreverBlocoC400();
        EscreverBlocoC490();
        EscreverBlocoC500();
        EscreverBlocoC800();
        EscreverBlocoC860();
    });

    FOrvo->WriteBloco_C(true);
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC100()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    ParaCadaLinha(*FDM.TblC100, [&] {
        Dataset& d = *FDM.TblC100;
        TRegistroC100& r = *b.RegistroC100New();
        r.IND_OPER = TOrvoIndTipoOper(Ordinal(d, "IND_OPER", 2, "C100"));
        r.IND_EMIT = TOrvoEmitente(Ordinal(d, "IND_EMIT", 2, "C100"));
        r.COD_PART = Texto(d, "COD_PART");
        r.COD_MOD = Texto(d, "COD_MOD");
        r.COD_SIT = TOrvoCodSit(SituacaoDocumento(Texto(d, "COD_SIT")));
        r.SER = Texto(d, "SER");
        r.NUM_DOC = Texto(d, "NUM_DOC");
        r.CHV_NFE = Texto(d, "CHV_NFE");
        r.DT_DOC = DataDe(d, "DT_DOC");
        r.DT_E_S = DataDe(d, "DT_E_S");
        Numero(r.VL_DOC, d, "VL_DOC");
        r.IND_PGTO = TOrvoIndPgto(IndicadorPagamento(Texto(d, "IND_PGTO")));
        Numero(r.VL_DESC, d, "VL_DESC");
        Numero(r.VL_ABAT_NT, d, "VL_ABAT_NT");
        Numero(r.VL_MERC, d, "VL_MERC");
        r.IND_FRT = TOrvoIndFrt(IndicadorFrete(Texto(d, "IND_FRT")));
        Numero(r.VL_FRT, d, "VL_FRT");
        Numero(r.VL_SEG, d, "VL_SEG");
        Numero(r.VL_OUT_DA, d, "VL_OUT_DA");
        Numero(r.VL_BC_ICMS, d, "VL_BC_ICMS");
        Numero(r.VL_ICMS, d, "VL_ICMS");
        Numero(r.VL_BC_ICMS_ST, d, "VL_BC_ICMS_ST");
        Numero(r.VL_ICMS_ST, d, "VL_ICMS_ST");
        Numero(r.VL_IPI, d, "VL_IPI");
        Numero(r.VL_PIS, d, "VL_PIS");
        Numero(r.VL_COFINS, d, "VL_COFINS");
        Numero(r.VL_PIS_ST, d, "VL_PIS_ST");
        Numero(r.VL_COFINS_ST, d, "VL_COFINS_ST");

        ParaCadaLinha(*FDM.TblC110, [&] {
            Dataset& c = *FDM.TblC110;
            TRegistroC110& r110 = *b.RegistroC110New();
            r110.COD_INF = Texto(c, "COD_INF");
            r110.TXT_COMPL = Texto255(c, "TXT_COMPL");
        });
        ParaCadaLinha(*FDM.TblC120, [&] {
            Dataset& c = *FDM.TblC120;
            TRegistroC120& r120 = *b.RegistroC120New();
            r120.COD_DOC_IMP = TOrvoDoctoImporta(Ordinal(c, "COD_DOC_IMP", 2, "C120"));
            r120.NUM_DOC__IMP = Texto(c, "NUM_DOC_IMP");
            Numero(r120.PIS_IMP, c, "VL_PIS_IMP");
            Numero(r120.COFINS_IMP, c, "VL_COFINS_IMP");
            r120.NUM_ACDRAW = Texto(c, "NUM_ACDRAW");
        });
        ParaCadaLinha(*FDM.TblC170, [&] {
            Dataset& c = *FDM.TblC170;
            TRegistroC170& i = *b.RegistroC170New();
            i.NUM_ITEM = QString::number(c.FieldByName(QStringLiteral("NUM_ITEM")).AsInteger());
            i.COD_ITEM = Texto(c, "COD_ITEM");
            i.DESCR_COMPL = Texto(c, "DESCR_COMPL");
            Numero(i.QTD, c, "QTD");
            i.UNID = Texto(c, "UNID");
            Numero(i.VL_ITEM, c, "VL_ITEM");
            Numero(i.VL_DESC, c, "VL_DESC");
            i.IND_MOV = TOrvoIndMovFisica(Ordinal(c, "IND_MOV", 2, "C170"));
            if (!Texto(c, "CST_ICMS").isEmpty())
                i.CST_ICMS = TOrvoCstIcms(SituacaoTributariaICMS(Texto(c, "CST_ICMS")));
            i.CFOP = Texto(c, "CFOP");
            i.COD_NAT = Texto(c, "COD_NAT");
            Numero(i.VL_BC_ICMS, c, "VL_BC_ICMS");
            Numero(i.ALIQ_ICMS, c, "ALIQ_ICMS");
            Numero(i.VL_ICMS, c, "VL_ICMS");
            Numero(i.VL_BC_ICMS_ST, c, "VL_BC_ICMS_ST");
            Numero(i.ALIQ_ST, c, "ALIQ_ST");
            Numero(i.VL_ICMS_ST, c, "VL_ICMS_ST");
            const int apuracao = Inteiro(c, "IND_APUR");
            i.IND_APUR = apuracao == 0 ? iaMensal : apuracao == 1 ? iaDecendial : iaVazio;
            if (!Texto(c, "CST_IPI").isEmpty())
                i.CST_IPI = TOrvoCstIpi(SituacaoTributariaIPI(Texto(c, "CST_IPI")));
            i.COD_ENQ = Texto(c, "COD_ENQ");
            Numero(i.VL_BC_IPI, c, "VL_BC_IPI");
            Numero(i.ALIQ_IPI, c, "ALIQ_IPI");
            Numero(i.VL_IPI, c, "VL_IPI");
            if (!Texto(c, "CST_PIS").isEmpty())
                i.CST_PIS = CstPis(c);
            Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
            Numero(i.ALIQ_PIS_PERC, c, "ALIQ_PIS");
            Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
            Numero(i.ALIQ_PIS_R, c, "ALIQ_PIS_QUANT");
            Numero(i.VL_PIS, c, "VL_PIS");
            if (!Texto(c, "CST_COFINS").isEmpty())
                i.CST_COFINS = CstCofins(c);
            Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
            Numero(i.ALIQ_COFINS_PERC, c, "ALIQ_COFINS");
            Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
            Numero(i.ALIQ_COFINS_R, c, "ALIQ_COFINS_QUANT");
            Numero(i.VL_COFINS, c, "VL_COFINS");
            i.COD_CTA = Texto(c, "COD_CTA");
        });
    });
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC180()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    ParaCadaLinha(*FDM.TblC180, [&] {
        Dataset& d = *FDM.TblC180;
        TRegistroC180& r = *b.RegistroC180New();
        r.COD_MOD = Texto(d, "COD_MOD");
        r.DT_DOC_INI = DataDe(d, "DT_DOC_INI");
        r.DT_DOC_FIN = DataDe(d, "DT_DOC_FIN");
        r.COD_ITEM = Texto(d, "COD_ITEM");
        r.COD_NCM = Texto(d, "COD_NCM");
        r.EX_IPI = Texto(d, "EX_IPI");
        Numero(r.VL_TOT_ITEM, d, "VL_TOT_ITEM");
        ParaCadaLinha(*FDM.TblC181, [&] {
            Dataset& c = *FDM.TblC181;
            TRegistroC181& i = *b.RegistroC181New();
            i.CST_PIS = CstPis(c);
            i.CFOP = Texto(c, "CFOP");
            Numero(i.VL_ITEM, c, "VL_ITEM");
            Numero(i.VL_DESC, c, "VL_DESC");
            Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
            Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
            Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
            Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
            Numero(i.VL_PIS, c, "VL_PIS");
            i.COD_CTA = Texto(c, "COD_CTA");
        });
        ParaCadaLinha(*FDM.TblC185, [&] {
            Dataset& c = *FDM.TblC185;
            TRegistroC185& i = *b.RegistroC185New();
            i.CST_COFINS = CstCofins(c);
            i.CFOP = Texto(c, "CFOP");
            Numero(i.VL_ITEM, c, "VL_ITEM");
            Numero(i.VL_DESC, c, "VL_DESC");
            Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
            Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
            Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
            Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
            Numero(i.VL_COFINS, c, "VL_COFINS");
            i.COD_CTA = Texto(c, "COD_CTA");
        });
    });
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC190()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    ParaCadaLinha(*FDM.TblC190, [&] {
        Dataset& d = *FDM.TblC190;
        TRegistroC190& r = *b.RegistroC190New();
        r.COD_MOD = Texto(d, "COD_MOD");
        r.DT_REF_INI = DataDe(d, "DT_REF_INI");
        r.DT_REF_FIN = DataDe(d, "DT_REF_FIN");
        r.COD_ITEM = Texto(d, "COD_ITEM");
        r.COD_NCM = Texto(d, "COD_NCM");
        r.EX_IPI = Texto(d, "EX_IPI");
        Numero(r.VL_TOT_ITEM, d, "VL_TOT_ITEM");
        ParaCadaLinha(*FDM.TblC191, [&] {
            Dataset& c = *FDM.TblC191;
            TRegistroC191& i = *b.RegistroC191New();
            i.CNPJ_CPF_PART = Texto(c, "CNPJ_CPF_PART");
            i.CST_PIS = CstPis(c);
            i.CFOP = InteiroObrigatorio(c, "CFOP");
            Numero(i.VL_ITEM, c, "VL_ITEM");
            Numero(i.VL_DESC, c, "VL_DESC");
            Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
            Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
            Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
            // The rate per quantity the edit dialog stores belongs in the file too.
            Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
            Numero(i.VL_PIS, c, "VL_PIS");
            i.COD_CTA = Texto(c, "COD_CTA");
        });
        ParaCadaLinha(*FDM.TblC195, [&] {
            Dataset& c = *FDM.TblC195;
            TRegistroC195& i = *b.RegistroC195New();
            i.CNPJ_CPF_PART = Texto(c, "CNPJ_CPF_PART");
            i.CST_COFINS = CstCofins(c);
            i.CFOP = InteiroObrigatorio(c, "CFOP");
            Numero(i.VL_ITEM, c, "VL_ITEM");
            Numero(i.VL_DESC, c, "VL_DESC");
            Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
            Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
            Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
            Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
            Numero(i.VL_COFINS, c, "VL_COFINS");
            i.COD_CTA = Texto(c, "COD_CTA");
        });
        ParaCadaLinha(*FDM.TblC199, [&] {
            Dataset& c = *FDM.TblC199;
            TRegistroC199& i = *b.RegistroC199New();
            i.COD_DOC_IMP = TOrvoDoctoImporta(Ordinal(c, "COD_DOC_IMP", 2, "C199"));
            i.NUM_DOC__IMP = Texto(c, "NUM_DOC_IMP");
            Numero(i.VL_PIS_IMP, c, "VL_PIS_IMP");
            Numero(i.VL_COFINS_IMP, c, "VL_COFINS_IMP");
            i.NUM_ACDRAW = Texto(c, "NUM_ACDRAW");
        });
    });
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC400()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    ParaCadaLinha(*FDM.TblC400, [&] {
        Dataset& d = *FDM.TblC400;
        TRegistroC400& r = *b.RegistroC400New();
        r.COD_MOD = Texto(d, "COD_MOD");
        r.ECF_MOD = Texto(d, "ECF_MOD");
        r.ECF_FAB = Texto(d, "ECF_FAB");
        r.ECF_CX = Inteiro(d, "ECF_CX");
        ParaCadaLinha(*FDM.TblC405, [&] {
            Dataset& z = *FDM.TblC405;
            TRegistroC405& r405 = *b.RegistroC405New();
            r405.DT_DOC = DataDe(z, "DT_DOC");
            r405.CRO = InteiroArredondado(z, "CRO");
            r405.CRZ = InteiroArredondado(z, "CRZ");
            r405.NUM_COO_FIN = InteiroArredondado(z, "NUM_COO_FIN");
            Numero(r405.GT_FIN, z, "GT_FIN");
            Numero(r405.VL_BRT, z, "VL_BRT");
            ParaCadaLinha(*FDM.TblC481, [&] {
                Dataset& c = *FDM.TblC481;
                TRegistroC481& i = *b.RegistroC481New();
                i.CST_PIS = CstPis(c);
                Numero(i.VL_ITEM, c, "VL_ITEM");
                Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
                Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
                Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
                Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
                Numero(i.VL_PIS, c, "VL_PIS");
                i.COD_ITEM = Texto(c, "COD_ITEM");
                i.COD_CTA = Texto(c, "COD_CTA");
            });
            ParaCadaLinha(*FDM.TblC485, [&] {
                Dataset& c = *FDM.TblC485;
                TRegistroC485& i = *b.RegistroC485New();
                i.CST_COFINS = CstCofins(c);
                Numero(i.VL_ITEM, c, "VL_ITEM");
                Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
                Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
                Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
                Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
                Numero(i.VL_COFINS, c, "VL_COFINS");
                i.COD_ITEM = Texto(c, "COD_ITEM");
                i.COD_CTA = Texto(c, "COD_CTA");
            });
        });
    });
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC490()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    // An empty or non-numeric CFOP of a coupon consolidation is written as 0.
    auto cfop = [](Dataset& c) {
        bool ok = false;
        const int n = Texto(c, "CFOP").trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    ParaCadaLinha(*FDM.TblC490, [&] {
        Dataset& d = *FDM.TblC490;
        TRegistroC490& r = *b.RegistroC490New();
        r.DT_DOC_INI = DataDe(d, "DT_DOC_INI");
        r.DT_DOC_FIN = DataDe(d, "DT_DOC_FIN");
        r.COD_MOD = Texto(d, "COD_MOD");
        ParaCadaLinha(*FDM.TblC491, [&] {
            Dataset& c = *FDM.TblC491;
            TRegistroC491& i = *b.RegistroC491New();
            i.COD_ITEM = Texto(c, "COD_ITEM");
            i.CST_PIS = CstPis(c);
            i.CFOP = cfop(c);
            Numero(i.VL_ITEM, c, "VL_ITEM");
            Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
            Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
            Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
            Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
            Numero(i.VL_PIS, c, "VL_PIS");
            i.COD_CTA = Texto(c, "COD_CTA");
        });
        ParaCadaLinha(*FDM.TblC495, [&] {
            Dataset& c = *FDM.TblC495;
            TRegistroC495& i = *b.RegistroC495New();
            i.COD_ITEM = Texto(c, "COD_ITEM");
            i.CST_COFINS = CstCofins(c);
            i.CFOP = cfop(c);
            Numero(i.VL_ITEM, c, "VL_ITEM");
            Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
            Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
            Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
            Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
            Numero(i.VL_COFINS, c, "VL_COFINS");
            i.COD_CTA = Texto(c, "COD_CTA");
        });
    });
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC500()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    ParaCadaLinha(*FDM.TblC500, [&] {
        Dataset& d = *FDM.TblC500;
        TRegistroC500& r = *b.RegistroC500New();
        r.COD_PART = Texto(d, "COD_PART");
        r.COD_MOD = Texto(d, "COD_MOD");
        r.COD_SIT = TOrvoCodSit(StrToCodSit(Texto(d, "COD_SIT")));
        r.SER = Texto(d, "SER");
        if (!Texto(d, "SUB_SER").isEmpty())
            r.SUB = InteiroObrigatorio(d, "SUB_SER");
        r.NUM_DOC = InteiroObrigatorio(d, "NUM_DOC");
        r.DT_DOC = DataDe(d, "DT_DOC");
        r.DT_ENT = DataDe(d, "DT_ENT");
        Numero(r.VL_DOC, d, "VL_DOC");
        Numero(r.VL_ICMS, d, "VL_ICMS");
        r.COD_INF = Texto(d, "COD_INF");
        Numero(r.VL_PIS, d, "VL_PIS");
        Numero(r.VL_COFINS, d, "VL_COFINS");
        ParaCadaLinha(*FDM.TblC501, [&] {
            Dataset& c = *FDM.TblC501;
            TRegistroC501& i = *b.RegistroC501New();
            i.CST_PIS = TOrvoCstPis(StrToCstPis(Texto(c, "CST_PIS")));
            Numero(i.VL_ITEM, c, "VL_ITEM");
            i.NAT_BC_CRED = TOrvoNatBcCred(StrToNatBcCred(Texto(c, "NAT_BC_CRED")));
            Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
            Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
            Numero(i.VL_PIS, c, "VL_PIS");
            i.COD_CTA = Texto(c, "COD_CTA");
        });
        ParaCadaLinha(*FDM.TblC505, [&] {
            Dataset& c = *FDM.TblC505;
            TRegistroC505& i = *b.RegistroC505New();
            i.CST_COFINS = TOrvoCstCofins(StrToCstCofins(Texto(c, "CST_COFINS")));
            Numero(i.VL_ITEM, c, "VL_ITEM");
            i.NAT_BC_CRED = TOrvoNatBcCred(StrToNatBcCred(Texto(c, "NAT_BC_CRED")));
            Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
            Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
            Numero(i.VL_COFINS, c, "VL_COFINS");
            i.COD_CTA = Texto(c, "COD_CTA");
        });
    });
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC800()
{
    // Added to the tree as stored; the writer decides which of them reach the file.
    TBloco_C& b = *FOrvo->Bloco_C();
    ParaCadaLinha(*FDM.TblC800, [&] {
        Dataset& d = *FDM.TblC800;
        TRegistroC800& r = *b.RegistroC800New();
        r.COD_MOD = Texto(d, "COD_MOD");
        r.COD_SIT = TOrvoCodSit(StrToCodSit(Texto(d, "COD_SIT")));
        r.NUM_CFE = Inteiro(d, "NUM_CFE");
        r.DT_DOC = DataDe(d, "DT_DOC");
        Numero(r.VL_CFE, d, "VL_CFE");
        Numero(r.VL_PIS, d, "VL_PIS");
        Numero(r.VL_COFINS, d, "VL_COFINS");
        r.CNPJ_CPF = Texto(d, "CNPJ_CPF");
        r.NR_SAT = Texto(d, "NR_SAT");
        r.CHV_CFE = Texto(d, "CHV_CFE");
        Numero(r.VL_DESC, d, "VL_DESC");
        Numero(r.VL_MERC, d, "VL_MERC");
        Numero(r.VL_OUT_DA, d, "VL_OUT_DA");
        Numero(r.VL_ICMS, d, "VL_ICMS");
        Numero(r.VL_PIS_ST, d, "VL_PIS_ST");
        Numero(r.VL_COFINS_ST, d, "VL_COFINS_ST");
        ParaCadaLinha(*FDM.TblC810, [&] { LerItemCFePorAliquota(*b.RegistroC810New(), *FDM.TblC810); });
        ParaCadaLinha(*FDM.TblC820, [&] { LerItemCFePorQuantidade(*b.RegistroC820New(), *FDM.TblC820); });
    });
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC860()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    ParaCadaLinha(*FDM.TblC860, [&] {
        Dataset& d = *FDM.TblC860;
        TRegistroC860& r = *b.RegistroC860New();
        r.COD_MOD = Texto(d, "COD_MOD");
        r.NR_SAT = InteiroObrigatorio(d, "NR_SAT");
        r.DT_DOC = DataDe(d, "DT_DOC");
        r.DOC_INI = InteiroObrigatorio(d, "DOC_INI");
        r.DOC_FIM = InteiroObrigatorio(d, "DOC_FIM");
        ParaCadaLinha(*FDM.TblC870, [&] { LerItemCFePorAliquota(*b.RegistroC870New(), *FDM.TblC870); });
        ParaCadaLinha(*FDM.TblC880, [&] { LerItemCFePorQuantidade(*b.RegistroC880New(), *FDM.TblC880); });
    });
}
