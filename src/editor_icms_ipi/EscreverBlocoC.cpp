// Block C of the TXT output: invoices, fiscal-printer reductions, utility bills and CF-e SAT documents.
#include "editor_common/LeituraRegistros.h"
#include "editor_icms_ipi/ConversoesSPEDFiscal.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"

#include "app_common/uSPEDConsts.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QVariant>

using namespace efdicms;
using namespace editoricms;
using namespace editorsped;

namespace {
Field& Campo(Dataset& ds, const char* coluna) { return ds.FieldByName(QLatin1String(coluna)); }
const QString C100 = QStringLiteral("C100");
}

void TArquivoSpeedFiscalICMS::EscreverBlocoC()
{
    FOrvo->Bloco_C()->RegistroC001New()->IND_MOV =
        OrdinalDe<TOrvoIndMov>(Campo(*FDM.Tbl0000, "RegistroC001IND_MOV"), 2, QStringLiteral("C001"));
    EscreverBlocoC100();
    EscreverBlocoC400();
    EscreverBlocoC500();
    EscreverBlocoC800();
    FOrvo->WriteBloco_C(true);
}

void TArquivoSpeedFiscalICMS::EscreverBlocoC100()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    Dataset& t = *FDM.TblC100;
    IniciarProgresso(2, Linhas(t));
    ParaCadaLinha(t, [&] {
        AvancarProgresso(2);
        TRegistroC100& r = *b.RegistroC100New();
        r.IND_OPER = OrdinalDe<TOrvoIndOper>(Campo(t, "IND_OPER"), 2, C100);
        r.IND_EMIT = OrdinalDe<TOrvoIndEmit>(Campo(t, "IND_EMIT"), 2, C100);
        r.COD_PART = Texto(t, "COD_PART");
        r.COD_MOD = Texto(t, "COD_MOD");
        r.COD_SIT = static_cast<TOrvoCodSit>(StrToCodSit(Texto(t, "COD_SIT")));
        r.SER = Texto(t, "SER");
        r.NUM_DOC = Texto(t, "NUM_DOC");
        r.CHV_NFE = Texto(t, "CHV_NFE");
        r.DT_DOC = DataDe(t, "DT_DOC");
        r.DT_E_S = DataDe(t, "DT_E_S");
        r.VL_DOC = Dinheiro(t, "VL_DOC");
        r.IND_PGTO = IndicadorPagamento(Texto(t, "IND_PGTO"));
        r.VL_DESC = Dinheiro(t, "VL_DESC");
        r.VL_ABAT_NT = Dinheiro(t, "VL_ABAT_NT");
        r.VL_MERC = Dinheiro(t, "VL_MERC");
        r.IND_FRT = IndicadorFreteC100(Inteiro(t, "IND_FRT"));
        r.VL_FRT = Dinheiro(t, "VL_FRT");
        r.VL_SEG = Dinheiro(t, "VL_SEG");
        r.VL_OUT_DA = Dinheiro(t, "VL_OUT_DA");
        r.VL_BC_ICMS = Dinheiro(t, "VL_BC_ICMS");
        r.VL_ICMS = Dinheiro(t, "VL_ICMS");
        r.VL_BC_ICMS_ST = Dinheiro(t, "VL_BC_ICMS_ST");
        r.VL_ICMS_ST = Dinheiro(t, "VL_ICMS_ST");
        r.VL_IPI = Dinheiro(t, "VL_IPI");
        r.VL_PIS = Dinheiro(t, "VL_PIS");
        r.VL_COFINS = Dinheiro(t, "VL_COFINS");
        r.VL_PIS_ST = Dinheiro(t, "VL_PIS_ST");
        r.VL_COFINS_ST = Dinheiro(t, "VL_COFINS_ST");

        Dataset& t105 = *FDM.TblC105;
        IniciarProgresso(3, Linhas(t105));
        ParaCadaLinha(t105, [&] {
            AvancarProgresso(3);
            TRegistroC105& c = *b.RegistroC105New();
            c.OPER = OrdinalDe<TOrvoIndOperST>(Campo(t105, "OPER"), 2, QStringLiteral("C105"));
            c.UF = Texto(t105, "UF");
        });

        Dataset& t110 = *FDM.TblC110;
        SomarProgresso(3, Linhas(t110));
        ParaCadaLinha(t110, [&] {
            AvancarProgresso(3);
            TRegistroC110& c = *b.RegistroC110New();
            c.COD_INF = Texto(t110, "COD_INF");
            c.TXT_COMPL = TextoInformacao(Texto(t110, "TXT_COMPL"));

            Dataset& t114 = *FDM.TblC114;
            IniciarProgresso(4, Linhas(t114));
            ParaCadaLinha(t114, [&] {
                AvancarProgresso(4);
                TRegistroC114& n = *b.RegistroC114New();
                n.COD_MOD = Texto(t114, "COD_MOD");
                n.ECF_FAB = Texto(t114, "ECF_FAB");
                n.ECF_CX = Texto(t114, "ECF_CX");
                n.NUM_DOC = Texto(t114, "NUM_DOC");
                n.DT_DOC = DataDe(t114, "DT_DOC");
            });
            Dataset& t115 = *FDM.TblC115;
            SomarProgresso(4, Linhas(t115));
            ParaCadaLinha(t115, [&] {
                AvancarProgresso(4);
                TRegistroC115& n = *b.RegistroC115New();
                n.IND_CARGA = IndicadorTipoTransporte(Inteiro(t115, "IND_CARGA"));
                n.CNPJ_COL = Texto(t115, "CNPJ_COL");
                n.IE_COL = Texto(t115, "IE_COL");
                n.CPF_COL = Texto(t115, "CPF_COL");
                n.COD_MUN_COL = Texto(t115, "COD_MUN_COL");
                n.CNPJ_ENTG = Texto(t115, "CNPJ_ENTG");
                n.IE_ENTG = Texto(t115, "IE_ENTG");
                n.CPF_ENTG = Texto(t115, "CPF_ENTG");
                n.COD_MUN_ENTG = Texto(t115, "COD_MUN_ENTG");
            });
            Dataset& t116 = *FDM.TblC116;
            SomarProgresso(4, Linhas(t116));
            ParaCadaLinha(t116, [&] {
                AvancarProgresso(4);
                TRegistroC116& n = *b.RegistroC116New();
                n.COD_MOD = Texto(t116, "COD_MOD");
                n.NR_SAT = Texto(t116, "NR_SAT");
                n.CHV_CFE = Texto(t116, "CHV_CFE");
                n.NUM_CFE = Texto(t116, "NUM_CFE");
                n.DT_DOC = DataDe(t116, "DT_DOC");
            });
        });

        Dataset& t120 = *FDM.TblC120;
        SomarProgresso(3, Linhas(t120));
        ParaCadaLinha(t120, [&] {
            AvancarProgresso(3);
            TRegistroC120& c = *b.RegistroC120New();
            c.COD_DOC_IMP = OrdinalDe<TOrvoDoctoImporta>(Campo(t120, "COD_DOC_IMP"), 2, QStringLiteral("C120"));
            c.NUM_DOC__IMP = Texto(t120, "NUM_DOC_IMP");
            c.PIS_IMP = Dinheiro(t120, "VL_PIS_IMP");
            c.COFINS_IMP = Dinheiro(t120, "VL_COFINS_IMP");
            c.NUM_ACDRAW = Texto(t120, "NUM_ACDRAW");
        });

        Dataset& t140 = *FDM.TblC140;
        SomarProgresso(3, Linhas(t140));
        ParaCadaLinha(t140, [&] {
            AvancarProgresso(3);
            TRegistroC140& c = *b.RegistroC140New();
            c.IND_EMIT = OrdinalDe<TOrvoIndEmit>(Campo(t140, "IND_EMIT"), 2, QStringLiteral("C140"));
            c.IND_TIT = IndicadorTipoTitulo(Inteiro(t140, "IND_TIT"));
            c.DESC_TIT = Texto(t140, "DESC_TIT");
            c.NUM_TIT = Texto(t140, "NUM_TIT");
            c.QTD_PARC = Inteiro(t140, "QTD_PARC");
            c.VL_TIT = Dinheiro(t140, "VL_TIT");

            Dataset& t141 = *FDM.TblC141;
            IniciarProgresso(4, Linhas(t141));
            ParaCadaLinha(t141, [&] {
                AvancarProgresso(4);
                TRegistroC141& n = *b.RegistroC141New();
                n.NUM_PARC = Texto(t141, "NUM_PARC");
                n.DT_VCTO = DataDe(t141, "DT_VCTO");
                n.VL_PARC = Dinheiro(t141, "VL_PARC");
            });
        });

        Dataset& t170 = *FDM.TblC170;
        SomarProgresso(3, Linhas(t170));
        ParaCadaLinha(t170, [&] {
            AvancarProgresso(3);
            TRegistroC170& c = *b.RegistroC170New();
            const QString reg = QStringLiteral("C170");
            c.NUM_ITEM = Texto(t170, "NUM_ITEM");
            c.COD_ITEM = Texto(t170, "COD_ITEM");
            c.DESCR_COMPL = Texto(t170, "DESCR_COMPL");
            c.QTD = Real(t170, "QTD");
            c.UNID = Texto(t170, "UNID");
            c.VL_ITEM = Dinheiro(t170, "VL_ITEM");
            c.VL_DESC = Dinheiro(t170, "VL_DESC");
            c.IND_MOV = OrdinalDe<TOrvoIndMovFisica>(Campo(t170, "IND_MOV"), 2, reg);
            c.CST_ICMS = Texto(t170, "CST_ICMS");
            c.CFOP = Texto(t170, "CFOP");
            c.COD_NAT = Texto(t170, "COD_NAT");
            c.VL_BC_ICMS = Dinheiro(t170, "VL_BC_ICMS");
            c.ALIQ_ICMS = Dinheiro(t170, "ALIQ_ICMS");
            c.VL_ICMS = Dinheiro(t170, "VL_ICMS");
            c.VL_BC_ICMS_ST = Dinheiro(t170, "VL_BC_ICMS_ST");
            c.ALIQ_ST = Dinheiro(t170, "ALIQ_ST");
            c.VL_ICMS_ST = Dinheiro(t170, "VL_ICMS_ST");
            c.IND_APUR = OrdinalDe<TOrvoApuracaoIPI>(Campo(t170, "IND_APUR"), 3, reg);
            c.CST_IPI = Texto(t170, "CST_IPI");
            c.COD_ENQ = Texto(t170, "COD_ENQ");
            c.VL_BC_IPI = Dinheiro(t170, "VL_BC_IPI");
            c.ALIQ_IPI = Dinheiro(t170, "ALIQ_IPI");
            c.VL_IPI = Dinheiro(t170, "VL_IPI");
            c.CST_PIS = Texto(t170, "CST_PIS");
            c.VL_BC_PIS = Dinheiro(t170, "VL_BC_PIS");
            c.ALIQ_PIS_PERC = Dinheiro(t170, "ALIQ_PIS");
            c.QUANT_BC_PIS = Real(t170, "QUANT_BC_PIS");
            c.ALIQ_PIS_R = Real(t170, "ALIQ_PIS_QUANT");
            c.VL_PIS = Dinheiro(t170, "VL_PIS");
            c.CST_COFINS = Texto(t170, "CST_COFINS");
            c.VL_BC_COFINS = Dinheiro(t170, "VL_BC_COFINS");
            c.ALIQ_COFINS_PERC = Dinheiro(t170, "ALIQ_COFINS");
            c.QUANT_BC_COFINS = Real(t170, "QUANT_BC_COFINS");
            c.ALIQ_COFINS_R = Real(t170, "ALIQ_COFINS_QUANT");
            c.VL_COFINS = Dinheiro(t170, "VL_COFINS");
            c.COD_CTA = Texto(t170, "COD_CTA");
            c.VL_ABAT_NT = Dinheiro(t170, "VL_ABAT_NT");

            Dataset& t171 = *FDM.TblC171;
            IniciarProgresso(4, Linhas(t171));
            ParaCadaLinha(t171, [&] {
                AvancarProgresso(4);
                TRegistroC171& n = *b.RegistroC171New();
                n.NUM_TANQUE = Texto(t171, "NUM_TANQUE");
                n.QTDE = Real(t171, "QTDE");
            });
            Dataset& t176 = *FDM.TblC176;
            SomarProgresso(4, Linhas(t176));
            ParaCadaLinha(t176, [&] {
                AvancarProgresso(4);
                TRegistroC176& n = *b.RegistroC176New();
                n.COD_MOD_ULT_E = Texto(t176, "COD_MOD_ULT_E");
                n.NUM_DOC_ULT_E = Texto(t176, "NUM_DOC_ULT_E");
                n.SER_ULT_E = Texto(t176, "SER_ULT_E");
                n.DT_ULT_E = DataDe(t176, "DT_ULT_E");
                n.COD_PART_ULT_E = Texto(t176, "COD_PART_ULT_E");
                n.QUANT_ULT_E = Real(t176, "QUANT_ULT_E");
                n.VL_UNIT_ULT_E = Real(t176, "VL_UNIT_ULT_E");
                n.VL_UNIT_BC_ST = Real(t176, "VL_UNIT_BC_ST");
            });
        });

        Dataset& t190 = *FDM.TblC190;
        SomarProgresso(3, Linhas(t190));
        ParaCadaLinha(t190, [&] {
            AvancarProgresso(3);
            TRegistroC190& c = *b.RegistroC190New();
            c.CST_ICMS = Texto(t190, "CST_ICMS");
            c.CFOP = Texto(t190, "CFOP");
            c.ALIQ_ICMS = Dinheiro(t190, "ALIQ_ICMS");
            c.VL_OPR = Dinheiro(t190, "VL_OPR");
            c.VL_BC_ICMS = Dinheiro(t190, "VL_BC_ICMS");
            c.VL_ICMS = Dinheiro(t190, "VL_ICMS");
            c.VL_BC_ICMS_ST = Dinheiro(t190, "VL_BC_ICMS_ST");
            c.VL_ICMS_ST = Dinheiro(t190, "VL_ICMS_ST");
            c.VL_RED_BC = Dinheiro(t190, "VL_RED_BC");
            c.VL_IPI = Dinheiro(t190, "VL_IPI");
        });
    });
}

void TArquivoSpeedFiscalICMS::EscreverBlocoC400()
{
    // The printer family exists only under the filing's own C001 row.
    Dataset& t001 = *FDM.tblC001;
    t001.Open();
    if (t001.IsEmpty() || Inteiro(t001, "IND_MOV") <= 0)
        return;
    TBloco_C& b = *FOrvo->Bloco_C();
    Dataset& t400 = *FDM.tblC400;
    SomarProgresso(2, Linhas(t400));
    ParaCadaLinha(t400, [&] {
        AvancarProgresso(2);
        TRegistroC400& r = *b.RegistroC400New();
        r.COD_MOD = Texto(t400, "COD_MOD");
        r.ECF_MOD = Texto(t400, "ECF_MOD");
        r.ECF_FAB = Texto(t400, "ECF_FAB");
        r.ECF_CX = Texto(t400, "ECF_CX");

        Dataset& t405 = *FDM.tblC405;
        IniciarProgresso(3, Linhas(t405));
        ParaCadaLinha(t405, [&] {
            AvancarProgresso(3);
            TRegistroC405& c = *b.RegistroC405New();
            c.DT_DOC = DataDe(t405, "DT_DOC");
            c.CRO = Inteiro(t405, "CRO");
            c.CRZ = Inteiro(t405, "CRZ");
            c.NUM_COO_FIN = Inteiro(t405, "NUM_COO_FIN");
            c.GT_FIN = Dinheiro(t405, "GT_FIN");
            c.VL_BRT = Dinheiro(t405, "VL_BRT");

            // At most one C410 per reduction: the row the dataset stands on.
            Dataset& t410 = *FDM.tblC410;
            t410.Open();
            if (!t410.IsEmpty()) {
                TRegistroC410& n = *b.RegistroC410New();
                n.VL_PIS = Dinheiro(t410, "VL_PIS");
                n.VL_COFINS = Dinheiro(t410, "VL_COFINS");
            }

            Dataset& t420 = *FDM.tblC420;
            IniciarProgresso(4, Linhas(t420));
            ParaCadaLinha(t420, [&] {
                AvancarProgresso(4);
                TRegistroC420& n = *b.RegistroC420New();
                n.COD_TOT_PAR = Texto(t420, "COD_TOT_PAR");
                n.VLR_ACUM_TOT = Dinheiro(t420, "VLR_ACUM_TOT");
                n.NR_TOT = Inteiro(t420, "NR_TOT");
                n.DESCR_NR_TOT = Texto(t420, "DESCR_NR_TOT");

                Dataset& t425 = *FDM.tblC425;
                IniciarProgresso(5, Linhas(t425));
                ParaCadaLinha(t425, [&] {
                    AvancarProgresso(5);
                    TRegistroC425& m = *b.RegistroC425New();
                    m.COD_ITEM = Texto(t425, "COD_ITEM");
                    m.QTD = Real(t425, "QTD");
                    m.UNID = Texto(t425, "UNID");
                    m.VL_ITEM = Dinheiro(t425, "VL_ITEM");
                    m.VL_PIS = Dinheiro(t425, "VL_PIS");
                    m.VL_COFINS = Dinheiro(t425, "VL_COFINS");
                });
            });

            Dataset& t460 = *FDM.tblC460;
            SomarProgresso(4, Linhas(t460));
            ParaCadaLinha(t460, [&] {
                AvancarProgresso(4);
                TRegistroC460& n = *b.RegistroC460New();
                n.COD_MOD = Texto(t460, "COD_MOD");
                n.COD_SIT = OrdinalDe<TOrvoCodSit>(Campo(t460, "COD_SIT"), 9, QStringLiteral("C460"));
                n.NUM_DOC = Texto(t460, "NUM_DOC");
                n.DT_DOC = DataDe(t460, "DT_DOC");
                n.VL_DOC = Dinheiro(t460, "VL_DOC");
                n.VL_PIS = Dinheiro(t460, "VL_PIS");
                n.VL_COFINS = Dinheiro(t460, "VL_COFINS");
                n.CPF_CNPJ = Texto(t460, "CPF_CNPJ");
                n.NOM_ADQ = Texto(t460, "NOM_ADQ");

                Dataset& t470 = *FDM.tblC470;
                IniciarProgresso(5, Linhas(t470));
                ParaCadaLinha(t470, [&] {
                    AvancarProgresso(5);
                    TRegistroC470& m = *b.registroC470New();
                    m.COD_ITEM = Texto(t470, "COD_ITEM");
                    m.QTD = Real(t470, "QTD");
                    m.QTD_CANC = Real(t470, "QTD_CANC");
                    m.UNID = Texto(t470, "UNID");
                    m.VL_ITEM = Dinheiro(t470, "VL_ITEM");
                    m.CST_ICMS = Texto(t470, "CST_ICMS");
                    m.CFOP = Texto(t470, "CFOP");
                    m.ALIQ_ICMS = Dinheiro(t470, "ALIQ_ICMS");
                    m.VL_PIS = Dinheiro(t470, "VL_PIS");
                    m.VL_COFINS = Dinheiro(t470, "VL_COFINS");
                });
            });

            Dataset& t490 = *FDM.tblC490;
            SomarProgresso(4, Linhas(t490));
            ParaCadaLinha(t490, [&] {
                TRegistroC490& n = *b.RegistroC490New();
                n.CST_ICMS = Texto(t490, "CST_ICMS");
                n.CFOP = Texto(t490, "CFOP");
                n.ALIQ_ICMS = Dinheiro(t490, "ALIQ_ICMS");
                n.VL_OPR = Dinheiro(t490, "VL_OPR");
                n.VL_BC_ICMS = Dinheiro(t490, "VL_BC_ICMS");
                n.VL_ICMS = Dinheiro(t490, "VL_ICMS");
                n.COD_OBS = Texto(t490, "COD_OBS");
            });
        });
    });
}

void TArquivoSpeedFiscalICMS::EscreverBlocoC500()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    Dataset& t = *FDM.TblC500;
    const QString reg = QStringLiteral("C500");
    SomarProgresso(2, Linhas(t));
    ParaCadaLinha(t, [&] {
        AvancarProgresso(2);
        TRegistroC500& r = *b.RegistroC500New();
        r.IND_OPER = OrdinalDe<TOrvoIndOper>(Campo(t, "IND_OPER"), 2, reg);
        r.IND_EMIT = OrdinalDe<TOrvoIndEmit>(Campo(t, "IND_EMIT"), 2, reg);
        r.COD_PART = Texto(t, "COD_PART");
        r.COD_MOD = Texto(t, "COD_MOD");
        r.COD_SIT = static_cast<TOrvoCodSit>(StrToCodSit(Texto(t, "COD_SIT")));
        r.SER = Texto(t, "SER");
        r.SUB = Texto(t, "SUB_SER");
        r.COD_CONS = Texto(t, "COD_CONS");
        r.NUM_DOC = Texto(t, "NUM_DOC");
        r.DT_DOC = DataDe(t, "DT_DOC");
        r.DT_E_S = DataDe(t, "DT_ENT");
        r.VL_DOC = Dinheiro(t, "VL_DOC");
        r.VL_DESC = Dinheiro(t, "VL_DESC");
        r.VL_FORN = Dinheiro(t, "VL_FORN");
        r.VL_SERV_NT = Dinheiro(t, "VL_SERV_NT");
        r.VL_TERC = Dinheiro(t, "VL_TERC");
        r.VL_DA = Dinheiro(t, "VL_DA");
        r.VL_BC_ICMS = Dinheiro(t, "VL_BC_ICMS");
        r.VL_ICMS = Dinheiro(t, "VL_ICMS");
        r.VL_BC_ICMS_ST = Dinheiro(t, "VL_BC_ICMS_ST");
        r.VL_ICMS_ST = Dinheiro(t, "VL_ICMS_ST");
        r.COD_INF = Texto(t, "COD_INF");
        r.VL_PIS = Dinheiro(t, "VL_PIS");
        r.VL_COFINS = Dinheiro(t, "VL_COFINS");
        r.TP_LIGACAO = OrdinalOuNenhum(Campo(t, "TP_LIGACAO"), 4, tlNenhum);
        r.COD_GRUPO_TENSAO = static_cast<TOrvoGrupoTensao>(StrToCodGrupoTensao(Texto(t, "COD_GRUPO_TENSAO")));

        Dataset& t590 = *FDM.TblC590;
        IniciarProgresso(3, Linhas(t590));
        ParaCadaLinha(t590, [&] {
            AvancarProgresso(3);
            TRegistroC590& c = *b.RegistroC590New();
            c.CST_ICMS = Texto(t590, "CST_ICMS");
            c.CFOP = Texto(t590, "CFOP");
            c.ALIQ_ICMS = Dinheiro(t590, "ALIQ_ICMS");
            c.VL_OPR = Dinheiro(t590, "VL_OPR");
            c.VL_BC_ICMS = Dinheiro(t590, "VL_BC_ICMS");
            c.VL_ICMS = Dinheiro(t590, "VL_ICMS");
            c.VL_BC_ICMS_ST = Dinheiro(t590, "VL_BC_ICMS_ST");
            c.VL_ICMS_ST = Dinheiro(t590, "VL_ICMS_ST");
            c.VL_RED_BC = Dinheiro(t590, "VL_RED_BC");
            c.COD_OBS = Texto(t590, "COD_OBS");
        });
    });
}

void TArquivoSpeedFiscalICMS::EscreverBlocoC800()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    Dataset& t800 = *FDM2.TblC800;
    SomarProgresso(2, Linhas(t800));
    ParaCadaLinha(t800, [&] {
        AvancarProgresso(2);
        TRegistroC800& r = *b.RegistroC800New();
        r.COD_MOD = Texto(t800, "COD_MOD");
        r.COD_SIT = OrdinalDe<TOrvoCodSit>(Campo(t800, "COD_SIT"), 9, QStringLiteral("C800"));
        r.NUM_CFE = Texto(t800, "NUM_CFE");
        r.DT_DOC = DataDe(t800, "DT_DOC");
        r.VL_CFE = Dinheiro(t800, "VL_CFE");
        r.VL_PIS = QVariant(Real(t800, "VL_PIS"));
        r.VL_COFINS = QVariant(Real(t800, "VL_COFINS"));
        r.CNPJ_CPF = DocumentoC800(Texto(t800, "CNPJ_CPF"));
        r.NR_SAT = Texto(t800, "NR_SAT");
        r.CHV_CFE = Texto(t800, "CHV_CFE");
        r.VL_DESC = Dinheiro(t800, "VL_DESC");
        r.VL_MERC = Dinheiro(t800, "VL_MERC");
        r.VL_OUT_DA = Dinheiro(t800, "VL_OUT_DA");
        r.VL_ICMS = Dinheiro(t800, "VL_ICMS");
        r.VL_PIS_ST = QVariant(Real(t800, "VL_PIS_ST"));
        r.VL_COFINS_ST = QVariant(Real(t800, "VL_COFINS_ST"));

        Dataset& t850 = *FDM2.TblC850;
        IniciarProgresso(3, Linhas(t850));
        ParaCadaLinha(t850, [&] {
            AvancarProgresso(3);
            TRegistroC850& c = *b.RegistroC850New();
            c.CFOP = Texto(t850, "CFOP");
            c.CST_ICMS = Texto(t850, "CST_ICMS");
            c.ALIQ_ICMS = Dinheiro(t850, "ALIQ_ICMS");
            c.VL_BC_ICMS = Dinheiro(t850, "VL_BC_ICMS");
            c.VL_ICMS = Dinheiro(t850, "VL_ICMS");
            c.VL_OPR = Dinheiro(t850, "VL_OPR");
            c.COD_OBS = Texto(t850, "COD_OBS");
        });
    });

    Dataset& t860 = *FDM2.TblC860;
    SomarProgresso(2, Linhas(t860));
    ParaCadaLinha(t860, [&] {
        AvancarProgresso(2);
        TRegistroC860& r = *b.RegistroC860New();
        r.COD_MOD = Texto(t860, "COD_MOD");
        r.NR_SAT = Texto(t860, "NR_SAT");
        r.DT_DOC = DataDe(t860, "DT_DOC");
        r.DOC_INI = Texto(t860, "DOC_INI");
        r.DOC_FIN = Texto(t860, "DOC_FIM");

        Dataset& t890 = *FDM2.TblC890;
        IniciarProgresso(3, Linhas(t890));
        ParaCadaLinha(t890, [&] {
            AvancarProgresso(3);
            TRegistroC890& c = *b.RegistroC890New();
            c.CFOP = Texto(t890, "CFOP");
            c.CST_ICMS = Texto(t890, "CST_ICMS");
            c.ALIQ_ICMS = Dinheiro(t890, "ALIQ_ICMS");
            c.VL_BC_ICMS = Dinheiro(t890, "VL_BC_ICMS");
            c.VL_ICMS = Dinheiro(t890, "VL_ICMS");
            c.VL_OPR = Dinheiro(t890, "VL_OPR");
            c.COD_OBS = Texto(t890, "COD_OBS");
        });
    });
}
