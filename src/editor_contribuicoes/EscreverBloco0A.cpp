// Blocks 0 and A of the TXT output from the filing row's header columns and the stored block 0 and A registers.
#include "editor_contribuicoes/ConversoesPISCOFINS.h"
#include "editor_contribuicoes/LeituraPISCOFINS.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"

#include "app_common/uSPEDConsts.h"
#include "editor_common/ConversoesRegistro.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_A_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

using namespace efdpc;
using namespace editorpc;

namespace {
// A header code as a whole number, `Padrao` when empty or not a number.
int CodigoOu(Dataset& t, const char* Coluna, int Padrao)
{
    bool ok = false;
    const int n = Texto(t, Coluna).trimmed().toInt(&ok);
    return ok ? n : Padrao;
}
} // namespace

void TArquivoSpeedFiscalPISCOFINS::EscreverBloco0()
{
    Dataset& t = *FDM.Tbl0000;
    TBloco_0& b = *FOrvo->Bloco_0();

    TRegistro0000& r0000 = *b.Registro0000New();
    // The layout version, and with it the forms of C500, M210, M610 and the others, follows the period.
    r0000.COD_VER = VersaoLeiauteDoPeriodo(FOrvo->DT_INI());
    r0000.TIPO_ESCRIT = CodigoOu(t, "TIPO_ESCRIT", 0) == 1 ? tpEscrRetificadora : tpEscrOriginal;
    const int situacao = CodigoOu(t, "IND_SIT_ESP", 0);
    r0000.IND_SIT_ESP = situacao >= 0 && situacao <= 4 ? TOrvoIndSitEsp(situacao) : indSitAbertura;
    r0000.NUM_REC_ANTERIOR = Texto(t, "NUM_REC_ANTERIOR");
    r0000.NOME = Texto(t, "Empresa_NOME");
    r0000.CNPJ = Texto(t, "Empresa_CNPJ");
    r0000.UF = Texto(t, "UF");
    if (!Texto(t, "COD_MUN").isEmpty())
        r0000.COD_MUN = InteiroDeTexto(Texto(t, "COD_MUN"));
    r0000.SUFRAMA = Texto(t, "SUFRAMA");
    const int natureza = CodigoOu(t, "IND_NAT_PJ", 0);
    r0000.IND_NAT_PJ = natureza >= 0 && natureza <= 2 ? TOrvoIndNatPJ(natureza) : indNatPJSocEmpresariaGeral;
    const int atividade = CodigoOu(t, "IND_ATIV", 2);
    r0000.IND_ATIV = atividade >= 0 && atividade <= 5 ? TOrvoIndAtiv(atividade) : indAtivComercio;

    TRegistro0001& r0001 = *b.Registro0001New();
    r0001.IND_MOV = TOrvoIndMov(IndicadorMovimento(Texto(t, "Regstro0001IND_MOV"), "0001"));

    TRegistro0100& r0100 = *b.Registro0100New();
    r0100.NOME = Texto(t, "Registro0100NOME");
    r0100.CPF = Texto(t, "Registro0100CPF");
    r0100.CRC = Texto(t, "Registro0100CRC");
    r0100.CNPJ = Texto(t, "Registro0100CNPJ");
    r0100.CEP = Texto(t, "Registro0100CEP");
    r0100.END = Texto(t, "Registro0100END");
    r0100.NUM = Texto(t, "Registro0100NUM");
    r0100.COMPL = Texto(t, "Registro0100COMPL");
    r0100.BAIRRO = Texto(t, "Registro0100BAIRRO");
    r0100.FONE = Texto(t, "Registro0100TELEFONE");
    r0100.FAX = Texto(t, "Registro0100FAX");
    r0100.EMAIL = Texto(t, "Registro0100EMAIL");
    if (!Texto(t, "Registro0100COD_MUN").isEmpty())
        r0100.COD_MUN = CodigoOu(t, "Registro0100COD_MUN", 0);

    TRegistro0110& r0110 = *b.Registro0110New();
    const QString incidencia = Texto(t, "Registro0110COD_INC_TRIB");
    const QString apropriacao = Texto(t, "Registro0110IND_APRO_CRE");
    const QString tipo = Texto(t, "Registro0110COD_TIPO_CON");
    const QString regime = Texto(t, "Registro0110IND_REG_CUM");
    if (!incidencia.isEmpty())
        r0110.COD_INC_TRIB = TOrvoCodIncTrib(IndicadorIncidenciaTributaria(incidencia));
    if (!apropriacao.isEmpty())
        r0110.IND_APRO_CRED = TOrvoIndAproCred(IndicadorApropriacaoCreditos(apropriacao));
    if (!tipo.isEmpty())
        r0110.COD_TIPO_CONT = TOrvoCodTipoCont(IndicadorTipoContribuicao(tipo));
    if (!regime.isEmpty())
        r0110.IND_REG_CUM = TOrvoIndRegCum(IndicadorRegimeCumulativo(regime));

    if (r0110.IND_APRO_CRED == indMetodoDeRateioProporcional) {
        TRegistro0111& r0111 = *b.Registro0111New();
        Numero(r0111.REC_BRU_NCUM_TRIB_MI, t, "R0111REC_BRU_NCUM_TRIB_MI");
        Numero(r0111.REC_BRU_NCUM_NT_MI, t, "R0111REC_BRU_ NCUM_NT_MI");
        Numero(r0111.REC_BRU_NCUM_EXP, t, "R0111REC_BRU_ NCUM_EXP");
        Numero(r0111.REC_BRU_CUM, t, "R0111REC_BRU_CUM");
        Numero(r0111.REC_BRU_TOTAL, t, "R0111REC_BRU_TOTAL");
    }

    ParaCadaLinha(*FDM.Tbl0140, [&] {
        Dataset& e = *FDM.Tbl0140;
        TRegistro0140& r0140 = *b.Registro0140New();
        r0140.COD_EST = Texto(e, "COD_EST");
        r0140.NOME = Texto(e, "NOME");
        r0140.CNPJ = Texto(e, "CNPJ");
        r0140.UF = Texto(e, "UF");
        r0140.IE = Texto(e, "IE");
        r0140.COD_MUN = Inteiro(e, "COD_MUN");
        r0140.IM = Texto(e, "IM");
        r0140.SUFRAMA = Texto(e, "SUFRAMA");

        ParaCadaLinha(*FDM.Tbl0150, [&] {
            Dataset& p = *FDM.Tbl0150;
            TRegistro0150& r = *b.Registro0150New();
            r.COD_PART = Texto(p, "COD_PART");
            r.NOME = Texto(p, "NOME");
            r.COD_PAIS = Texto(p, "COD_PAIS");
            r.CNPJ = Texto(p, "CNPJ");
            r.CPF = Texto(p, "CPF");
            r.IE = Texto(p, "IE");
            r.COD_MUN = Inteiro(p, "COD_MUN");
            r.SUFRAMA = Texto(p, "SUFRAMA");
            r.END = Texto(p, "END");
            r.NUM = Texto(p, "NUM");
            r.COMPL = Texto(p, "COMPL");
            r.BAIRRO = Texto(p, "BAIRRO");
        });

        ParaCadaLinha(*FDM.Tbl0200, [&] {
            Dataset& i = *FDM.Tbl0200;
            TRegistro0200& r = *b.Registro0200New();
            r.COD_ITEM = Texto(i, "COD_ITEM");
            r.DESCR_ITEM = Texto(i, "DESCR_ITEM");
            r.COD_BARRA = Texto(i, "COD_BARRA");
            r.COD_ANT_ITEM = Texto(i, "COD_ANT_ITEM");
            r.UNID_INV = Texto(i, "UNID_INV");
            const int tipoItem = int(StrToTipoItem(Texto(i, "TIPO_ITEM"), false));
            r.TIPO_ITEM = tipoItem >= 0 && tipoItem <= int(efdpc::tiOutras) ? TOrvoTipoItem(tipoItem) : efdpc::tiMercadoriaRevenda;
            r.COD_NCM = Texto(i, "COD_NCM");
            r.EX_IPI = Texto(i, "EX_IPI");
            r.COD_GEN = Texto(i, "COD_GEN");
            r.COD_LST = Texto(i, "COD_LST");
            Numero(r.ALIQ_ICMS, i, "ALIQ_ICMS");

            ParaCadaLinha(*FDM.Tbl0205, [&] {
                Dataset& a = *FDM.Tbl0205;
                TRegistro0205& r0205 = *b.Registro0205New();
                r0205.DESCR_ANT_ITEM = Texto(a, "DESCR_ANT_ITEM");
                r0205.DT_INI = DataDe(a, "DT_INI");
                r0205.DT_FIM = DataDe(a, "DT_FIM");
                r0205.COD_ANT_ITEM = Texto(a, "COD_ANT_ITEM");  // filled by its edit dialog: kept in the file
            });
            if (!i.FieldByName(QStringLiteral("Registro0206COD_COMB")).IsNull())
                r.Registro0206->COD_COMB = Texto(i, "Registro0206COD_COMB");
            if (!i.FieldByName(QStringLiteral("Registro0208COD_TAB")).IsNull() &&
                !i.FieldByName(QStringLiteral("Registro0208COD_GRU")).IsNull() &&
                !i.FieldByName(QStringLiteral("Registro0208MARCA_COM")).IsNull()) {
                r.Registro0208->COD_TAB = TOrvoIndCodIncidencia(Ordinal(i, "Registro0208COD_TAB", 13, "0208"));
                r.Registro0208->COD_GRU = Texto(i, "Registro0208COD_GRU");
                r.Registro0208->MARCA_COM = Texto(i, "Registro0208MARCA_COM");
            }
        });

        ParaCadaLinha(*FDM.Tbl0400, [&] {
            Dataset& n = *FDM.Tbl0400;
            TRegistro0400& r = *b.Registro0400New();
            r.COD_NAT = Texto(n, "COD_NAT");
            r.DESCR_NAT = Texto(n, "DESCR_NAT");
        });
        ParaCadaLinha(*FDM.Tbl0450, [&] {
            Dataset& n = *FDM.Tbl0450;
            TRegistro0450& r = *b.Registro0450New();
            r.COD_INF = Texto(n, "COD_INF");
            r.TXT = Texto255(n, "TXT");
        });
        ParaCadaLinha(*FDM.Tbl0190, [&] {
            Dataset& u = *FDM.Tbl0190;
            TRegistro0190& r = *b.Registro0190New();
            r.UNID = Texto(u, "UNID");
            r.DESCR = Texto(u, "DESCR");
        });
        ParaCadaLinha(*FDM.Tbl0500, [&] {
            Dataset& c = *FDM.Tbl0500;
            TRegistro0500& r = *b.Registro0500New();
            r.DT_ALT = DataDe(c, "DT_ALT");
            r.COD_NAT_CC = TOrvoNaturezaConta(NaturezaContaContabil(Texto(c, "COD_NAT_CC")));
            r.IND_CTA = Texto(c, "IND_CTA") == QLatin1String("S") ? indCTASintetica : indCTAnalitica;
            r.NIVEL = c.FieldByName(QStringLiteral("NÍVEL")).AsString();
            r.COD_CTA = Texto(c, "COD_CTA");
            r.NOME_CTA = Texto(c, "NOME_CTA");
            r.COD_CTA_REF = Texto(c, "COD_CTA_REF");
            r.CNPJ_EST = Texto(c, "CNPJ_EST");
        });
    });

    FOrvo->WriteBloco_0();
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoA()
{
    TBloco_A& b = *FOrvo->Bloco_A();
    b.RegistroA001New()->IND_MOV =
        TOrvoIndMov(IndicadorMovimento(Texto(*FDM.Tbl0000, "RegistroA001IND_MOV"), "A001"));

    ParaCadaLinha(*FDM.TblA010, [&] {
        b.RegistroA010New()->CNPJ = Texto(*FDM.TblA010, "CNPJ");
        ParaCadaLinha(*FDM.TblA100, [&] {
            Dataset& d = *FDM.TblA100;
            TRegistroA100& r = *b.RegistroA100New();
            r.IND_OPER = TOrvoIndOper(Ordinal(d, "IND_OPER", 2, "A100"));
            r.IND_EMIT = TOrvoIndEmit(Ordinal(d, "IND_EMIT", 2, "A100"));
            r.COD_PART = Texto(d, "COD_PART");
            if (!Texto(d, "COD_SIT").isEmpty()) {
                const int situacao = InteiroDeTexto(Texto(d, "COD_SIT"));
                if (situacao < 0 || situacao > int(sdfEspecial))
                    editorsped::ValorInvalido(QStringLiteral("A100"), QStringLiteral("COD_SIT"), Texto(d, "COD_SIT"));
                r.COD_SIT = TOrvoCodSit(situacao);
            }
            r.SER = Texto(d, "SER");
            r.SUB = Texto(d, "SUB");
            r.NUM_DOC = Texto(d, "NUM_DOC");
            r.CHV_NFSE = Texto(d, "CHV_NFSE");
            r.DT_DOC = DataDe(d, "DT_DOC");
            r.DT_EXE_SERV = DataDe(d, "DT_EXE_SERV");
            Numero(r.VL_DOC, d, "VL_DOC");
            r.IND_PGTO = TOrvoIndPgto(IndicadorPagamento(Texto(d, "IND_PGTO")));
            Numero(r.VL_DESC, d, "VL_DESC");
            Numero(r.VL_BC_PIS, d, "VL_BC_PIS");
            Numero(r.VL_PIS, d, "VL_PIS");
            Numero(r.VL_BC_COFINS, d, "VL_BC_COFINS");
            Numero(r.VL_COFINS, d, "VL_COFINS");
            Numero(r.VL_PIS_RET, d, "VL_PIS_RET");
            Numero(r.VL_COFINS_RET, d, "VL_COFINS_RET");
            Numero(r.VL_ISS, d, "VL_ISS");

            ParaCadaLinha(*FDM.TblA110, [&] {
                Dataset& c = *FDM.TblA110;
                TRegistroA110& r110 = *b.RegistroA110New();
                r110.COD_INF = Texto(c, "COD_INF");
                r110.TXT_COMPL = Texto255(c, "TXT_COMPL");
            });
            ParaCadaLinha(*FDM.TblA120, [&] {
                Dataset& c = *FDM.TblA120;
                TRegistroA120& r120 = *b.RegistroA120New();
                Numero(r120.VL_TOT_SERV, c, "VL_TOT_SERV");
                Numero(r120.VL_BC_PIS, c, "VL_BC_PIS");
                Numero(r120.VL_PIS_IMP, c, "VL_PIS_IMP");
                Numero(r120.VL_BC_COFINS, c, "VL_BC_COFINS");
                Numero(r120.VL_COFINS_IMP, c, "VL_COFINS_IMP");
                r120.DT_PAG_PIS = DataDe(c, "DT_PAG_PIS");
                r120.DT_PAG_COFINS = DataDe(c, "DT_PAG_COFINS");
                r120.LOC_EXE_SERV = TOrvoLocalExecServico(Ordinal(c, "LOC_EXE_SERV", 2, "A120"));
            });
            ParaCadaLinha(*FDM.TblA170, [&] {
                Dataset& c = *FDM.TblA170;
                TRegistroA170& r170 = *b.RegistroA170New();
                r170.NUM_ITEM = Inteiro(c, "NUM_ITEM");
                r170.COD_ITEM = Texto(c, "CODIGO_ITEM");
                r170.DESCR_COMPL = Texto(c, "DESCR_COMPL");
                Numero(r170.VL_ITEM, c, "VL_ITEM");
                Numero(r170.VL_DESC, c, "VL_DESC");
                r170.NAT_BC_CRED = TOrvoNatBcCred(NaturezaBaseCredito(Texto(c, "NAT_BC_CRED")));
                r170.IND_ORIG_CRED = TOrvoIndOrigCred(Ordinal(c, "IND_ORIG_CRED", 2, "A170"));
                r170.CST_PIS = TOrvoCstPis(SituacaoTributariaPIS(Texto(c, "CST_PIS")));
                Numero(r170.VL_BC_PIS, c, "VL_BC_PIS");
                Numero(r170.ALIQ_PIS, c, "ALIQ_PIS");
                Numero(r170.VL_PIS, c, "VL_PIS");
                r170.CST_COFINS = TOrvoCstCofins(SituacaoTributariaCOFINS(Texto(c, "CST_COFINS")));
                Numero(r170.VL_BC_COFINS, c, "VL_BC_COFINS");
                Numero(r170.ALIQ_COFINS, c, "ALIQ_COFINS");
                Numero(r170.VL_COFINS, c, "VL_COFINS");
                r170.COD_CTA = Texto(c, "COD_CTA");
                r170.COD_CCUS = Texto(c, "COD_CCUS");
            });
        });
    });

    FOrvo->WriteBloco_A(true);
}
