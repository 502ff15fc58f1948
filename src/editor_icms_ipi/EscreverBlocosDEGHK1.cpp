// Blocks D, E, G, H, K and 1 of the TXT output from the stored registers.
#include "editor_common/LeituraRegistros.h"
#include "editor_icms_ipi/ConversoesSPEDFiscal.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"

#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

using namespace efdicms;
using namespace editoricms;
using namespace editorsped;

namespace {
Field& Campo(Dataset& ds, const char* coluna) { return ds.FieldByName(QLatin1String(coluna)); }

TOrvoIndMov IndicadorMovimento(Dataset& t0000, const char* coluna, const char* registro)
{
    return OrdinalDe<TOrvoIndMov>(Campo(t0000, coluna), 2, QLatin1String(registro));
}
} // namespace

void TArquivoSpeedFiscalICMS::EscreverBlocoD()
{
    TBloco_D& b = *FOrvo->Bloco_D();
    b.RegistroD001New()->IND_MOV = IndicadorMovimento(*FDM.Tbl0000, "RegistroD001IND_MOV", "D001");

    Dataset& t100 = *FDM2.TblD100;
    const QString d100 = QStringLiteral("D100");
    IniciarProgresso(2, Linhas(t100));
    ParaCadaLinha(t100, [&] {
        AvancarProgresso(2);
        TRegistroD100& r = *b.RegistroD100New();
        r.IND_OPER = OrdinalDe<TOrvoIndOper>(Campo(t100, "IND_OPER"), 2, d100);
        r.IND_EMIT = OrdinalDe<TOrvoIndEmit>(Campo(t100, "IND_EMIT"), 2, d100);
        r.COD_PART = Texto(t100, "COD_PART");
        r.COD_MOD = Texto(t100, "COD_MOD");
        r.COD_SIT = OrdinalDe<TOrvoCodSit>(Campo(t100, "COD_SIT"), 9, d100);
        r.SER = Texto(t100, "SER");
        r.SUB = Texto(t100, "SUB");
        r.NUM_DOC = Texto(t100, "NUM_DOC");
        r.CHV_CTE = Texto(t100, "CHV_CTE");
        r.DT_DOC = DataDe(t100, "DT_DOC");
        r.DT_A_P = DataDe(t100, "DT_A_P");
        r.TP_CT_e = Texto(t100, "TP_CT-e");
        r.CHV_CTE_REF = Texto(t100, "CHV_CTE_REF");
        r.VL_DOC = Dinheiro(t100, "VL_DOC");
        r.VL_DESC = Dinheiro(t100, "VL_DESC");
        r.IND_FRT = IndicadorFreteD100(Inteiro(t100, "IND_FRT"));
        r.VL_SERV = Dinheiro(t100, "VL_SERV");
        r.VL_BC_ICMS = Dinheiro(t100, "VL_BC_ICMS");
        r.VL_ICMS = Dinheiro(t100, "VL_ICMS");
        r.VL_NT = Dinheiro(t100, "VL_NT");
        r.COD_INF = Texto(t100, "COD_INF");
        r.COD_CTA = Texto(t100, "COD_CTA");

        Dataset& t190 = *FDM2.TblD190;
        IniciarProgresso(3, Linhas(t190));
        ParaCadaLinha(t190, [&] {
            AvancarProgresso(3);
            TRegistroD190& c = *b.RegistroD190New();
            c.CST_ICMS = Texto(t190, "CST_ICMS");
            c.SetCFOP(Texto(t190, "CFOP"));
            c.ALIQ_ICMS = Dinheiro(t190, "ALIQ_ICMS");
            c.VL_OPR = Dinheiro(t190, "VL_OPR");
            c.VL_BC_ICMS = Dinheiro(t190, "VL_BC_ICMS");
            c.VL_ICMS = Dinheiro(t190, "VL_ICMS");
            c.VL_RED_BC = Dinheiro(t190, "VL_RED_BC");
            c.COD_OBS = Texto(t190, "COD_OBS");
        });

        Dataset& t195 = *FDM2.TblD195;
        SomarProgresso(3, Linhas(t195));
        ParaCadaLinha(t195, [&] {
            AvancarProgresso(3);
            TRegistroD195& c = *b.RegistroD195New();
            c.COD_OBS = Texto(t195, "COD_OBS");
            c.TXT_COMPL = Texto(t195, "TXT_COMPL");

            Dataset& t197 = *FDM2.TblD197;
            IniciarProgresso(4, Linhas(t197));
            ParaCadaLinha(t197, [&] {
                AvancarProgresso(4);
                TRegistroD197& n = *b.RegistroD197New();
                n.COD_AJ = Texto(t197, "COD_AJ");
                n.DESCR_COMPL_AJ = Texto(t197, "DESCR_COMPL_AJ");
                n.COD_ITEM = Texto(t197, "COD_ITEM");
                n.VL_BC_ICMS = Dinheiro(t197, "VL_BC_ICMS");
                n.ALIQ_ICMS = Dinheiro(t197, "ALIQ_ICMS");
                n.VL_ICMS = Dinheiro(t197, "VL_ICMS");
                n.VL_OUTROS = Dinheiro(t197, "VL_OUTROS");
            });
        });
    });

    Dataset& t500 = *FDM2.TblD500;
    const QString d500 = QStringLiteral("D500");
    SomarProgresso(2, Linhas(t500));
    ParaCadaLinha(t500, [&] {
        AvancarProgresso(2);
        TRegistroD500& r = *b.RegistroD500New();
        r.IND_OPER = OrdinalDe<TOrvoIndOper>(Campo(t500, "IND_OPER"), 2, d500);
        r.IND_EMIT = OrdinalDe<TOrvoIndEmit>(Campo(t500, "IND_EMIT"), 2, d500);
        r.COD_PART = Texto(t500, "COD_PART");
        r.COD_MOD = Texto(t500, "COD_MOD");
        r.COD_SIT = OrdinalDe<TOrvoCodSit>(Campo(t500, "COD_SIT"), 9, d500);
        r.SER = Texto(t500, "SER");
        r.SUB = Texto(t500, "SUB");
        r.NUM_DOC = Texto(t500, "NUM_DOC");
        r.DT_DOC = DataDe(t500, "DT_DOC");
        r.DT_A_P = DataDe(t500, "DT_A_P");
        r.VL_DOC = Dinheiro(t500, "VL_DOC");
        r.VL_DESC = Dinheiro(t500, "VL_DESC");
        r.VL_SERV = Dinheiro(t500, "VL_SERV");
        r.VL_SERV_NT = Dinheiro(t500, "VL_SERV_NT");
        r.VL_TERC = Dinheiro(t500, "VL_TERC");
        r.VL_DA = Dinheiro(t500, "VL_DA");
        r.VL_BC_ICMS = Dinheiro(t500, "VL_BC_ICMS");
        r.VL_ICMS = Dinheiro(t500, "VL_ICMS");
        r.COD_INF = Texto(t500, "COD_INF");
        r.VL_PIS = Dinheiro(t500, "VL_PIS");
        r.VL_COFINS = Dinheiro(t500, "VL_COFINS");
        r.TP_ASSINANTE = OrdinalOuNenhum(Campo(t500, "TP_ASSINANTE"), 7, assNenhum);
        r.COD_CTA = Texto(t500, "COD_CTA");

        Dataset& t590 = *FDM2.TblD590;
        IniciarProgresso(3, Linhas(t590));
        ParaCadaLinha(t590, [&] {
            AvancarProgresso(3);
            TRegistroD590& c = *b.RegistroD590New();
            c.CST_ICMS = Texto(t590, "CST_ICMS");
            c.CFOP = Texto(t590, "CFOP");
            c.ALIQ_ICMS = Dinheiro(t590, "ALIQ_ICMS");
            c.VL_OPR = Dinheiro(t590, "VL_OPR");
            c.VL_BC_ICMS = Dinheiro(t590, "VL_BC_ICMS");
            c.VL_ICMS = Dinheiro(t590, "VL_ICMS");
            c.VL_BC_ICMS_UF = Dinheiro(t590, "VL_BC_ICMS_UF");
            c.VL_ICMS_UF = Dinheiro(t590, "VL_ICMS_UF");
            c.VL_RED_BC = Dinheiro(t590, "VL_RED_BC");
            c.COD_OBS = Texto(t590, "COD_OBS");
        });
    });

    FOrvo->WriteBloco_D();
}

void TArquivoSpeedFiscalICMS::EscreverBlocoE()
{
    TBloco_E& b = *FOrvo->Bloco_E();
    b.RegistroE001New()->IND_MOV = IndicadorMovimento(*FDM.Tbl0000, "RegistroE001IND_MOV", "E001");

    Dataset& t100 = *FDM.TblE100;
    IniciarProgresso(2, Linhas(t100));
    ParaCadaLinha(t100, [&] {
        AvancarProgresso(2);
        TRegistroE100& r = *b.RegistroE100New();
        r.DT_INI = DataDe(t100, "DT_INI");
        r.DT_FIN = DataDe(t100, "DT_FIN");
        TRegistroE110& e = *b.RegistroE110New();
        e.VL_TOT_DEBITOS = Dinheiro(t100, "VL_TOT_DEBITOS");
        e.VL_AJ_DEBITOS = Dinheiro(t100, "VL_AJ_DEBITOS");
        e.VL_TOT_AJ_DEBITOS = Dinheiro(t100, "VL_TOT_AJ_DEBITOS");
        e.VL_ESTORNOS_CRED = Dinheiro(t100, "VL_ESTORNOS_CRED");
        e.VL_TOT_CREDITOS = Dinheiro(t100, "VL_TOT_CREDITOS");
        e.VL_AJ_CREDITOS = Dinheiro(t100, "VL_AJ_CREDITOS");
        e.VL_TOT_AJ_CREDITOS = Dinheiro(t100, "VL_TOT_AJ_CREDITOS");
        e.VL_ESTORNOS_DEB = Dinheiro(t100, "VL_ESTORNOS_DEB");
        e.VL_SLD_CREDOR_ANT = Dinheiro(t100, "VL_SLD_CREDOR_ANT");
        e.VL_SLD_APURADO = Dinheiro(t100, "VL_SLD_APURADO");
        e.VL_TOT_DED = Dinheiro(t100, "VL_TOT_DED");
        e.VL_ICMS_RECOLHER = Dinheiro(t100, "VL_ICMS_RECOLHER");
        e.VL_SLD_CREDOR_TRANSPORTAR = Dinheiro(t100, "VL_SLD_CREDOR_TRANSPORTAR");
        e.DEB_ESP = Dinheiro(t100, "DEB_ESP");

        Dataset& t116 = *FDM.TblE116;
        IniciarProgresso(3, Linhas(t116));
        ParaCadaLinha(t116, [&] {
            AvancarProgresso(3);
            TRegistroE116& c = *b.RegistroE116New();
            c.COD_OR = CodigoObrigacaoE116(Texto(t116, "COD_OR"));
            c.VL_OR = Dinheiro(t116, "VL_OR");
            c.DT_VCTO = DataDe(t116, "DT_VCTO");
            c.COD_REC = Texto(t116, "COD_REC");
            c.IND_PROC = opNenhum;
            c.TXT_COMPL = Texto(t116, "TXT_COMPL");
            c.MES_REF = Texto(t116, "MES_REF");
        });
    });

    Dataset& t200 = *FDM.TblE200;
    SomarProgresso(2, Linhas(t200));
    ParaCadaLinha(t200, [&] {
        AvancarProgresso(2);
        TRegistroE200& r = *b.RegistroE200New();
        r.DT_INI = DataDe(t200, "DT_INI");
        r.DT_FIN = DataDe(t200, "DT_FIN");
        r.UF = Texto(t200, "UF");
        TRegistroE210& e = *b.RegistroE210New();
        e.IND_MOV_ST = OrdinalDe<TOrvoMovimentoST>(Campo(t200, "IND_MOV_ST"), 2, QStringLiteral("E210"));
        e.VL_SLD_CRED_ANT_ST = Dinheiro(t200, "VL_SLD_CRED_ANT_ST");
        e.VL_DEVOL_ST = Dinheiro(t200, "VL_DEVOL_ST");
        e.VL_RESSARC_ST = Dinheiro(t200, "VL_RESSARC_ST");
        e.VL_OUT_CRED_ST = Dinheiro(t200, "VL_OUT_CRED_ST");
        e.VL_AJ_CREDITOS_ST = Dinheiro(t200, "VL_AJ_CREDITOS_ST");
        e.VL_RETENCAO_ST = Dinheiro(t200, "VL_RETENCAO_ST");
        e.VL_OUT_DEB_ST = Dinheiro(t200, "VL_OUT_DEB_ST");
        e.VL_AJ_DEBITOS_ST = Dinheiro(t200, "VL_AJ_DEBITOS_ST");
        e.VL_SLD_DEV_ANT_ST = Dinheiro(t200, "VL_SLD_DEV_ANT_ST");
        e.VL_DEDUCOES_ST = Dinheiro(t200, "VL_DEDUCOES_ST");
        e.VL_ICMS_RECOL_ST = Dinheiro(t200, "VL_ICMS_RECOL_ST");
        e.VL_SLD_CRED_ST_TRANSPORTAR = Dinheiro(t200, "VL_SLD_CRED_ST_TRANSPORTA");
        e.DEB_ESP_ST = Dinheiro(t200, "DEB_ESP_ST");

        Dataset& t250 = *FDM.TblE250;
        IniciarProgresso(3, Linhas(t250));
        ParaCadaLinha(t250, [&] {
            AvancarProgresso(3);
            TRegistroE250& c = *b.RegistroE250New();
            c.COD_OR = Texto(t250, "COD_OR");
            c.VL_OR = Dinheiro(t250, "VL_OR");
            c.DT_VCTO = DataDe(t250, "DT_VCTO");
            c.COD_REC = Texto(t250, "COD_REC");
            c.NUM_PROC = Texto(t250, "NUM_PROC");
            Field& indProc = Campo(t250, "IND_PROC");
            bool ok = true;
            const int codigo = indProc.IsNull() ? 0 : indProc.AsString().trimmed().toInt(&ok);
            c.IND_PROC = ok ? OrigemProcessoE250(codigo) : opNenhum;
            c.PROC = Texto(t250, "PROC");
            c.TXT_COMPL = Texto(t250, "TXT_COMPL");
            c.MES_REF = Texto(t250, "MES_REF");
        });
    });

    Dataset& t500 = *FDM.TblE500;
    SomarProgresso(2, Linhas(t500));
    ParaCadaLinha(t500, [&] {
        AvancarProgresso(2);
        TRegistroE500& r = *b.RegistroE500New();
        r.DT_INI = DataDe(t500, "DT_INI");
        r.DT_FIN = DataDe(t500, "DT_FIN");
        r.IND_APUR = OrdinalDe<TOrvoApuracaoIPI>(Campo(t500, "IND_APUR"), 3, QStringLiteral("E500"));

        Dataset& t510 = *FDM.TblE510;
        IniciarProgresso(3, Linhas(t510));
        ParaCadaLinha(t510, [&] {
            AvancarProgresso(3);
            TRegistroE510& c = *b.RegistroE510New();
            c.CFOP = Texto(t510, "CFOP");
            c.CST_IPI = Texto(t510, "CST_IPI");
            c.VL_CONT_IPI = Dinheiro(t510, "VL_CONT_IPI");
            c.VL_BC_IPI = Dinheiro(t510, "VL_BC_IPI");
            c.VL_IPI = Dinheiro(t510, "VL_IPI");
        });

        TRegistroE520& e = *b.RegistroE520New();
        e.VL_SD_ANT_IPI = Dinheiro(t500, "VL_SD_ANT_IPI");
        e.VL_DEB_IPI = Dinheiro(t500, "VL_DEB_IPI");
        e.VL_CRED_IPI = Dinheiro(t500, "VL_CRED_IPI");
        e.VL_OD_IPI = Dinheiro(t500, "VL_OD_IPI");
        e.VL_OC_IPI = Dinheiro(t500, "VL_OC_IPI");
        e.VL_SC_IPI = Dinheiro(t500, "VL_SC_IPI");
        e.VL_SD_IPI = Dinheiro(t500, "VL_SD_IPI");
    });

    FOrvo->WriteBloco_E();
}

void TArquivoSpeedFiscalICMS::EscreverBlocoG()
{
    FOrvo->Bloco_G()->RegistroG001New()->IND_MOV = IndicadorMovimento(*FDM.Tbl0000, "RegistroG001IND_MOV", "G001");
    FOrvo->WriteBloco_G();
}

void TArquivoSpeedFiscalICMS::EscreverBlocoH()
{
    TBloco_H& b = *FOrvo->Bloco_H();
    b.RegistroH001New()->IND_MOV = IndicadorMovimento(*FDM.Tbl0000, "RegistroH001IND_MOV", "H001");

    Dataset& t005 = *FDM.TblH005;
    IniciarProgresso(2, Linhas(t005));
    ParaCadaLinha(t005, [&] {
        AvancarProgresso(2);
        TRegistroH005& r = *b.RegistroH005New();
        r.DT_INV = DataDe(t005, "DT_INV");
        r.VL_INV = Dinheiro(t005, "VL_INV");
        r.MOT_INV = MotivoInventario(Texto(t005, "MOT_INV"));

        Dataset& t010 = *FDM.TblH010;
        IniciarProgresso(3, Linhas(t010));
        ParaCadaLinha(t010, [&] {
            AvancarProgresso(3);
            TRegistroH010& c = *b.RegistroH010New();
            c.COD_ITEM = Texto(t010, "COD_ITEM");
            c.UNID = Texto(t010, "UNID");
            c.QTD = Real(t010, "QTD");
            c.VL_UNIT = Real(t010, "VL_UNIT");
            c.VL_ITEM = Dinheiro(t010, "VL_ITEM");
            c.IND_PROP = OrdinalDe<TOrvoIndProp>(Campo(t010, "IND_PROP"), 3, QStringLiteral("H010"));
            c.COD_PART = Texto(t010, "COD_PART");
            c.TXT_COMPL = Texto(t010, "TXT_COMPL");
            c.COD_CTA = Texto(t010, "COD_CTA");
            c.VL_ITEM_IR = Real(t010, "VL_ITEM_IR");

            Dataset& t020 = *FDM.TblH020;
            SomarProgresso(3, Linhas(t020));
            ParaCadaLinha(t020, [&] {
                AvancarProgresso(3);
                TRegistroH020& n = *b.RegistroH020New();
                n.CST_ICMS = Texto(t020, "CST_ICMS");
                n.BC_ICMS = Dinheiro(t020, "BC_ICMS");
                n.VL_ICMS = Dinheiro(t020, "VL_ICMS");
            });
        });
    });

    FOrvo->WriteBloco_H();
}

void TArquivoSpeedFiscalICMS::EscreverBlocoK()
{
    TBloco_K& b = *FOrvo->Bloco_K();
    b.RegistroK001New()->IND_MOV = IndicadorMovimento(*FDM.Tbl0000, "RegistroK001IND_MOV", "K001");

    Dataset& t100 = *FDM2.TblK100;
    IniciarProgresso(2, Linhas(t100));
    ParaCadaLinha(t100, [&] {
        AvancarProgresso(2);
        TRegistroK100& r = *b.RegistroK100New();
        r.DT_INI = DataDe(t100, "DataInicial");
        r.DT_FIN = DataDe(t100, "DataFinal");

        Dataset& t200 = *FDM2.TblK200;
        IniciarProgresso(3, Linhas(t200));
        ParaCadaLinha(t200, [&] {
            AvancarProgresso(3);
            if (Real(t200, "Quantidade") <= 0)
                return;
            TRegistroK200& c = *b.RegistroK200New();
            c.DT_EST = DataDe(t200, "DataEstoqueFinal");
            c.COD_ITEM = Texto(t200, "CodigoItem");
            c.QTD = Real(t200, "Quantidade");
            c.IND_EST = OrdinalDe<TOrvoIndEstoque>(Campo(t200, "TipoEstoque"), 3, QStringLiteral("K200"));
            c.COD_PART = Texto(t200, "CodigoParticipante");
        });

        Dataset& t220 = *FDM2.TblK220;
        SomarProgresso(3, Linhas(t220));
        ParaCadaLinha(t220, [&] {
            AvancarProgresso(3);
            TRegistroK220& c = *b.RegistroK220New();
            c.DT_MOV = DataDe(t220, "DataMovimentoInterna");
            c.COD_ITEM_ORI = Texto(t220, "CodigoItemOrigem");
            c.COD_ITEM_DEST = Texto(t220, "CodigoItemDestino");
            c.QTD = Real(t220, "QuantidadeMovimentada");
        });

        Dataset& t230 = *FDM2.TblK230;
        SomarProgresso(3, Linhas(t230));
        ParaCadaLinha(t230, [&] {
            AvancarProgresso(3);
            TRegistroK230& c = *b.RegistroK230New();
            c.DT_INI_OP = DataDe(t230, "DataInicioProducao");
            c.DT_FIN_OP = DataDe(t230, "DataFinalProducao");
            c.COD_DOC_OP = Texto(t230, "CodigoOrdemProducao");
            c.COD_ITEM = Texto(t230, "CodigoItem");
            c.QTD_ENC = Real(t230, "QuantidadeAcabada");

            Dataset& t235 = *FDM2.TblK235;
            IniciarProgresso(4, Linhas(t235));
            ParaCadaLinha(t235, [&] {
                AvancarProgresso(4);
                TRegistroK235& n = *b.RegistroK235New();
                n.DT_SAIDA = DataDe(t235, "DataSaida");
                n.COD_ITEM = Texto(t235, "CodigoItem");
                n.QTD = Real(t235, "Quantidade");
                n.COD_INS_SUBST = Texto(t235, "CodigoInsumoSubstituido");
            });
        });

        Dataset& t250 = *FDM2.TblK250;
        SomarProgresso(3, Linhas(t250));
        ParaCadaLinha(t250, [&] {
            AvancarProgresso(3);
            TRegistroK250& c = *b.RegistroK250New();
            c.DT_PROD = DataDe(t250, "DataProducaoTerceiro");
            c.COD_ITEM = Texto(t250, "CodigoItem");
            c.QTD = Real(t250, "QuantidadeProduzida");

            Dataset& t255 = *FDM2.TblK255;
            IniciarProgresso(4, Linhas(t255));
            ParaCadaLinha(t255, [&] {
                AvancarProgresso(4);
                TRegistroK255& n = *b.RegistroK255New();
                n.DT_CONS = DataDe(t255, "DataConsumo");
                n.COD_ITEM = Texto(t255, "CodigoItem");
                n.QTD = Real(t255, "Quantidade");
                n.COD_INS_SUBST = Texto(t255, "CodigoInsumoSubstituido");
            });
        });

        Dataset& t280 = *FDM2.TblK280;
        SomarProgresso(3, Linhas(t280));
        ParaCadaLinha(t280, [&] {
            AvancarProgresso(3);
            TRegistroK280& c = *b.RegistroK280New();
            c.DT_EST = DataDe(t280, "DT_EST");
            c.COD_ITEM = Texto(t280, "COD_ITEM");
            c.QTD_COR_POS = Real(t280, "QTD_COR_POS");
            c.QTD_COR_NEG = Real(t280, "QTD_COR_NEG");
            c.IND_EST = OrdinalDe<TOrvoIndEstoque>(Campo(t280, "IND_EST"), 3, QStringLiteral("K280"));
            c.COD_PART = Texto(t280, "COD_PART");
        });
    });

    FOrvo->WriteBloco_K();
}

void TArquivoSpeedFiscalICMS::EscreverBloco1()
{
    TBloco_1& b = *FOrvo->Bloco_1();
    b.Registro1001New()->IND_MOV = IndicadorMovimento(*FDM.Tbl0000, "Registro1001IND_MOV", "1001");

    // Exactly one 1010, from the filing's first row (not whichever row a grid last stood on).
    Dataset& t1010 = *FDM.Tbl1010;
    t1010.Open();
    t1010.First();
    const bool tem1010 = !t1010.IsEmpty();
    auto indicador = [&](const char* coluna) {
        return IndicadorSimNao(tem1010 ? Texto(t1010, coluna) : QString());
    };
    TRegistro1010& r1010 = *b.Registro1010New();
    r1010.IND_EXP = indicador("IND_EXP");
    r1010.IND_CCRF = indicador("IND_CCRF");
    r1010.IND_COMB = indicador("IND_COMB");
    r1010.IND_USINA = indicador("IND_USINA");
    r1010.IND_VA = indicador("IND_VA");
    r1010.IND_EE = indicador("IND_EE");
    r1010.IND_CART = indicador("IND_CART");
    r1010.IND_FORM = indicador("IND_FORM");
    r1010.IND_AER = indicador("IND_AER");
    r1010.IND_GIAF1 = indicador("IND_GIAF1");
    r1010.IND_GIAF3 = indicador("IND_GIAF3");
    r1010.IND_GIAF4 = indicador("IND_GIAF4");
    r1010.IND_REST_RESSARC_COMPL_ICMS = QStringLiteral("N");

    Dataset& t1300 = *FDM.Tbl1300;
    IniciarProgresso(2, Linhas(t1300));
    ParaCadaLinha(t1300, [&] {
        AvancarProgresso(2);
        TRegistro1300& r = *b.Registro1300New();
        r.COD_ITEM = Texto(t1300, "COD_ITEM");
        r.DT_FECH = DataDe(t1300, "DT_FECH");
        r.ESTQ_ABERT = Real(t1300, "ESTQ_ABERT");
        r.VOL_ENTR = Real(t1300, "VOL_ENTR");
        r.VOL_DISP = Real(t1300, "VOL_DISP");
        r.VOL_SAIDAS = Real(t1300, "VOL_SAIDAS");
        r.ESTQ_ESCR = Real(t1300, "ESTQ_ESCR");
        r.VAL_AJ_PERDA = Real(t1300, "VAL_AJ_PERDA");
        r.VAL_AJ_GANHO = Real(t1300, "VAL_AJ_GANHO");
        r.FECH_FISICO = Real(t1300, "FECH_FISICO");

        Dataset& t1310 = *FDM.Tbl1310;
        IniciarProgresso(3, Linhas(t1310));
        ParaCadaLinha(t1310, [&] {
            AvancarProgresso(3);
            TRegistro1310& c = *b.Registro1310New();
            c.NUM_TANQUE = Texto(t1310, "NUM_TANQUE");
            c.ESTQ_ABERT = Real(t1310, "ESTQ_ABERT");
            c.VOL_ENTR = Real(t1310, "VOL_ENTR");
            c.VOL_DISP = Real(t1310, "VOL_DISP");
            c.VOL_SAIDAS = Real(t1310, "VOL_SAIDAS");
            c.ESTQ_ESCR = Real(t1310, "ESTQ_ESCR");
            c.VAL_AJ_PERDA = Real(t1310, "VAL_AJ_PERDA");
            c.VAL_AJ_GANHO = Real(t1310, "VAL_AJ_GANHO");
            c.FECH_FISICO = Real(t1310, "FECH_FISICO");
            c.CAP_TANQUE = Inteiro(t1310, "CAP_TANQUE");

            Dataset& t1320 = *FDM.Tbl1320;
            IniciarProgresso(4, Linhas(t1320));
            ParaCadaLinha(t1320, [&] {
                AvancarProgresso(4);
                TRegistro1320& n = *b.Registro1320New();
                n.NUM_BICO = Texto(t1320, "NUM_BICO");
                n.VAL_FECHA = Real(t1320, "VAL_FECHA");
                n.VAL_ABERT = Real(t1320, "VAL_ABERT");
                n.VOL_AFERI = Real(t1320, "VOL_AFERI");
                n.VOL_VENDAS = Real(t1320, "VOL_VENDAS");
            });
        });
    });

    Dataset& t1350 = *FDM.Tbl1350;
    SomarProgresso(2, Linhas(t1350));
    ParaCadaLinha(t1350, [&] {
        AvancarProgresso(2);
        TRegistro1350& r = *b.Registro1350New();
        r.SERIE = Texto(t1350, "SERIE");
        r.FABRICANTE = Texto(t1350, "FABRICANTE");
        r.MODELO = Texto(t1350, "MODELO");
        r.TIPO_MEDICAO = OrdinalDe<TOrvoMedicao>(Campo(t1350, "TIPO_MEDICAO"), 2, QStringLiteral("1350"));

        Dataset& t1360 = *FDM.Tbl1360;
        IniciarProgresso(3, Linhas(t1360));
        ParaCadaLinha(t1360, [&] {
            AvancarProgresso(3);
            TRegistro1360& c = *b.Registro1360New();
            c.NUM_LACRE = Texto(t1360, "NUM_LACRE");
            c.DT_APLICACAO = DataDe(t1360, "DT_APLICACAO");
        });
        Dataset& t1370 = *FDM.Tbl1370;
        SomarProgresso(3, Linhas(t1370));
        ParaCadaLinha(t1370, [&] {
            AvancarProgresso(3);
            TRegistro1370& c = *b.Registro1370New();
            c.NUM_BICO = Texto(t1370, "NUM_BICO");
            c.COD_ITEM = Texto(t1370, "COD_ITEM");
            c.NUM_TANQUE = Texto(t1370, "NUM_TANQUE");
        });
    });

    Dataset& t1600 = *FDM.Tbl1600;
    SomarProgresso(2, Linhas(t1600));
    ParaCadaLinha(t1600, [&] {
        AvancarProgresso(2);
        TRegistro1601& r = *b.Registro1601New();
        r.COD_PART_IP = Texto(t1600, "COD_PART");
        r.COD_PART_IT = Texto(t1600, "COD_PART");
        r.TOT_VS = Currency(Real(t1600, "TOT_CREDITO") + Real(t1600, "TOT_DEBITO"));
        r.TOT_ISS = Currency();
        r.TOT_OUTROS = Currency();
    });

    FOrvo->WriteBloco_1();
}
