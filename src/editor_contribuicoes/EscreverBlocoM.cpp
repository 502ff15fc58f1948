// Block M of the TXT output: the stored credits, contributions and revenues without contribution, as stored.
#include "editor_contribuicoes/ConversoesPISCOFINS.h"
#include "editor_contribuicoes/LeituraPISCOFINS.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"

#include "sped/efd_contribuicoes/OrvoEPCBloco_M_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

using namespace efdpc;
using namespace editorpc;

namespace {
void Consolidacao(TConsolidacaoContribuicao& r, Dataset& d)
{
    Numero(r.VL_TOT_CONT_NC_PER, d, "VL_TOT_CONT_NC_PER");
    Numero(r.VL_TOT_CRED_DESC, d, "VL_TOT_CRED_DESC");
    Numero(r.VL_TOT_CRED_DESC_ANT, d, "VL_TOT_CRED_DESC_ANT");
    Numero(r.VL_TOT_CONT_NC_DEV, d, "VL_TOT_CONT_NC_DEV");
    Numero(r.VL_RET_NC, d, "VL_RET_NC");
    Numero(r.VL_OUT_DED_NC, d, "VL_OUT_DED_NC");
    Numero(r.VL_CONT_NC_REC, d, "VL_CONT_NC_REC");
    Numero(r.VL_TOT_CONT_CUM_PER, d, "VL_TOT_CONT_CUM_PER");
    Numero(r.VL_RET_CUM, d, "VL_RET_CUM");
    Numero(r.VL_OUT_DED_CUM, d, "VL_OUT_DED_CUM");
    Numero(r.VL_CONT_CUM_REC, d, "VL_CONT_CUM_REC");
    Numero(r.VL_TOT_CONT_REC, d, "VL_TOT_CONT_REC");
}

void ReceitaDetalhe(TReceitaIsentaDetalhe& r, Dataset& d)
{
    r.NAT_REC = Texto(d, "NAT_REC");
    Numero(r.VL_REC, d, "VL_REC");
    r.COD_CTA = Texto(d, "COD_CTA");
    r.DESC_COMPL = Texto(d, "DESC_COMPL");
}

TOrvoIndTipCoop TipoCooperativa(const QString& Codigo)
{
    static const char* const kCodigos[] = {"01", "02", "03", "04", "05", "06", "99"};
    for (int i = 0; i < int(std::size(kCodigos)); ++i)
        if (Codigo == QLatin1String(kCodigos[i]))
            return TOrvoIndTipCoop(i);
    return itcProdAgropecuaria;
}
} // namespace

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoM()
{
    TBloco_M& b = *FOrvo->Bloco_M();
    {
        bool ok = false;
        const int movimento = Texto(*FDM.Tbl0000, "RegistroM001IND_MOV").trimmed().toInt(&ok);
        b.RegistroM001New()->IND_MOV = ok && movimento == 1 ? imSemDados : imComDados;
    }

    ParaCadaLinha(*FDM.TblM100, [&] {
        Dataset& d = *FDM.TblM100;
        TRegistroM100& r = *b.RegistroM100New();
        r.COD_CRED = Texto(d, "COD_CRED");
        r.IND_CRED_ORI = TOrvoIndCredOri(Ordinal(d, "IND_CRED_ORI", 2, "M100"));
        Numero(r.VL_BC_PIS, d, "VL_BC_PIS");
        Numero(r.ALIQ_PIS, d, "ALIQ_PIS");
        Numero(r.QUANT_BC_PIS, d, "QUANT_BC_PIS");
        Numero(r.ALIQ_PIS_QUANT, d, "ALIQ_PIS_QUANT");
        Numero(r.VL_CRED, d, "VL_CRED");
        Numero(r.VL_AJUS_ACRES, d, "VL_AJUS_ACRES");
        Numero(r.VL_AJUS_REDUC, d, "VL_AJUS_REDUC");
        Numero(r.VL_CRED_DIF, d, "VL_CRED_DIF");
        Numero(r.VL_CRED_DISP, d, "VL_CRED_DISP");
        r.IND_DESC_CRED = TOrvoIndDescCred(Ordinal(d, "IND_DESC_CRED", 2, "M100"));
        Numero(r.VL_CRED_DESC, d, "VL_CRED_DESC");
        Numero(r.SLD_CRED, d, "SLD_CRED");
        ParaCadaLinha(*FDM.TblM105, [&] {
            Dataset& c = *FDM.TblM105;
            TRegistroM105& i = *b.RegistroM105New();
            i.NAT_BC_CRED = TOrvoNatBcCred(NaturezaBaseCredito(Texto(c, "NAT_BC_CRED")));
            i.CST_PIS = TOrvoCstPis(SituacaoTributariaPIS(Texto(c, "CST_PIS")));
            Numero(i.VL_BC_PIS_TOT, c, "VL_BC_PIS_TOT");
            Numero(i.VL_BC_PIS_CUM, c, "VL_BC_PIS_CUM");
            Numero(i.VL_BC_PIS_NC, c, "VL_BC_PIS_NC");
            Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
            Numero(i.QUANT_BC_PIS_TOT, c, "QUANT_BC_PIS_TOT");
            Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
            i.DESC_CRED = Texto(c, "DESC_CRED");
        });
    });

    ParaCadaLinha(*FDM.TblM500, [&] {
        Dataset& d = *FDM.TblM500;
        TRegistroM500& r = *b.RegistroM500New();
        r.COD_CRED = Texto(d, "COD_CRED");
        r.IND_CRED_ORI = TOrvoIndCredOri(Ordinal(d, "IND_CRED_ORI", 2, "M500"));
        Numero(r.VL_BC_COFINS, d, "VL_BC_COFINS");
        Numero(r.ALIQ_COFINS, d, "ALIQ_COFINS");
        Numero(r.QUANT_BC_COFINS, d, "QUANT_BC_COFINS");
        Numero(r.ALIQ_COFINS_QUANT, d, "ALIQ_COFINS_QUANT");
        Numero(r.VL_CRED, d, "VL_CRED");
        Numero(r.VL_AJUS_ACRES, d, "VL_AJUS_ACRES");
        Numero(r.VL_AJUS_REDUC, d, "VL_AJUS_REDUC");
        Numero(r.VL_CRED_DIFER, d, "VL_CRED_DIFER");
        Numero(r.VL_CRED_DISP, d, "VL_CRED_DISP");
        r.IND_DESC_CRED = TOrvoIndDescCred(Ordinal(d, "IND_DESC_CRED", 2, "M500"));
        Numero(r.VL_CRED_DESC, d, "VL_CRED_DESC");
        Numero(r.SLD_CRED, d, "SLD_CRED");
        ParaCadaLinha(*FDM.TblM505, [&] {
            Dataset& c = *FDM.TblM505;
            TRegistroM505& i = *b.RegistroM505New();
            i.NAT_BC_CRED = TOrvoNatBcCred(NaturezaBaseCredito(Texto(c, "NAT_BC_CRED")));
            i.CST_COFINS = TOrvoCstCofins(SituacaoTributariaCOFINS(Texto(c, "CST_COFINS")));
            Numero(i.VL_BC_COFINS_TOT, c, "VL_BC_COFINS_TOT");
            Numero(i.VL_BC_COFINS_CUM, c, "VL_BC_COFINS_CUM");
            Numero(i.VL_BC_COFINS_NC, c, "VL_BC_COFINS_NC");
            Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
            Numero(i.QUANT_BC_COFINS_TOT, c, "QUANT_BC_COFINS_TOT");
            Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
            i.DESC_CRED = Texto(c, "DESC_CRED");
        });
    });

    ParaCadaLinha(*FDM.TblM200, [&] {
        Consolidacao(*b.RegistroM200New(), *FDM.TblM200);
        ParaCadaLinha(*FDM.TblM210, [&] {
            Dataset& c = *FDM.TblM210;
            TRegistroM210& i = *b.RegistroM210New();
            i.COD_CONT = TOrvoCodCont(CodigoContribuicao(Texto(c, "COD_CONT")));
            Numero(i.VL_REC_BRT, c, "VL_REC_BRT");
            Numero(i.VL_BC_CONT, c, "VL_BC_CONT");
            // No adjustment of the base is stored (M215): the adjusted base of the 2019 layout is the base.
            i.VL_BC_CONT_AJUS = i.VL_BC_CONT;
            Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
            Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
            Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
            Numero(i.VL_CONT_APUR, c, "VL_CONT_APUR");
            Numero(i.VL_AJUS_ACRES, c, "VL_AJUS_ACRES");
            Numero(i.VL_AJUS_REDUC, c, "VL_AJUS_REDUC");
            Numero(i.VL_CONT_DIFER, c, "VL_CONT_DIFER");
            Numero(i.VL_CONT_DIFER_ANT, c, "VL_CONT_DIFER_ANT");
            Numero(i.VL_CONT_PER, c, "VL_CONT_PER");
        });
    });

    ParaCadaLinha(*FDM.TblM600, [&] {
        Consolidacao(*b.RegistroM600New(), *FDM.TblM600);
        ParaCadaLinha(*FDM.TblM610, [&] {
            Dataset& c = *FDM.TblM610;
            TRegistroM610& i = *b.RegistroM610New();
            i.COD_CONT = TOrvoCodCont(CodigoContribuicao(Texto(c, "COD_CONT")));
            Numero(i.VL_REC_BRT, c, "VL_REC_BRT");
            Numero(i.VL_BC_CONT, c, "VL_BC_CONT");
            i.VL_BC_CONT_AJUS = i.VL_BC_CONT; // no M615 stored, as for M210
            Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
            Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
            Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
            Numero(i.VL_CONT_APUR, c, "VL_CONT_APUR");
            Numero(i.VL_AJUS_ACRES, c, "VL_AJUS_ACRES");
            Numero(i.VL_AJUS_REDUC, c, "VL_AJUS_REDUC");
            Numero(i.VL_CONT_DIFER, c, "VL_CONT_DIFER");
            Numero(i.VL_CONT_DIFER_ANT, c, "VL_CONT_DIFER_ANT");
            Numero(i.VL_CONT_PER, c, "VL_CONT_PER");
            const QString cooperativa = Texto(c, "REGM611IND_TIP_COOP");
            if (!cooperativa.isEmpty()) {
                TRegistroM611& r611 = *b.RegistroM611New();
                r611.IND_TIP_COOP = TipoCooperativa(cooperativa);
                Numero(r611.VL_BC_CONT_ANT_EXC_COOP, c, "R6VL_BC_CONT_ANT_EXC_COOP");
                Numero(r611.VL_EXC_COOP_GER, c, "R611VL_EXC_COOP_GER");
                Numero(r611.VL_EXC_ESP_COOP, c, "R611VL_EXC_ESP_COOP");
                Numero(r611.VL_BC_CONT, c, "R611VL_BC_CONT");
            }
        });
    });

    ParaCadaLinha(*FDM.TblM400, [&] {
        Dataset& d = *FDM.TblM400;
        TRegistroM400& r = *b.RegistroM400New();
        r.CST_PIS = TOrvoCstPis(SituacaoTributariaPIS(Texto(d, "CST_PIS")));
        Numero(r.VL_TOT_REC, d, "VL_TOT_REC");
        r.COD_CTA = Texto(d, "COD_CTA");
        r.DESC_COMPL = Texto(d, "DESC_COMPL");
        ParaCadaLinha(*FDM.TblM410, [&] { ReceitaDetalhe(*b.RegistroM410New(), *FDM.TblM410); });
    });

    ParaCadaLinha(*FDM.TblM800, [&] {
        Dataset& d = *FDM.TblM800;
        TRegistroM800& r = *b.RegistroM800New();
        r.CST_COFINS = TOrvoCstCofins(SituacaoTributariaCOFINS(Texto(d, "CST_COFINS")));
        Numero(r.VL_TOT_REC, d, "VL_TOT_REC");
        r.COD_CTA = Texto(d, "COD_CTA");
        r.DESC_COMPL = Texto(d, "DESC_COMPL");
        ParaCadaLinha(*FDM.TblM810, [&] { ReceitaDetalhe(*b.RegistroM810New(), *FDM.TblM810); });
    });

    FOrvo->WriteBloco_M();
}
