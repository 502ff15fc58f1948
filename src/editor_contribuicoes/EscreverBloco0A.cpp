// Blocks 0 and A of the TXT output from the filing row's header columns and the stored block 0 and A registers.
#include "editor_contribuicoes/ConversoesPISCOFINS.h"
#include "editor_contribuicoes/LeituraPISCOFINS.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"

#include "app_common/uSPEDConsts.h"
#include "editor_common/ConversoesRegistro.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_A_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"
#include "platform/data/Dataset.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

using namespace efdpc;
using namespace editorpc;

namespace {
// Text of the report note attached to an A100 whose stored COD_SIT is a denied invoice, once that
// record has been turned into a cancelled one below.
const char* const kDenegadaComoCancelada = "gravado como 02 (documento cancelado): o registro A100 aceita somente 00 e 02";

// Each table names its parent, so its rows are read under the parent's key: 0150, 0190, 0200,
// 0400, 0450 and 0500 under the 0140 establishment, and 0205 under its 0200 item.
const TTabela T0140{"0140"}, T0150{"0150", &T0140}, T0190{"0190", &T0140}, T0200{"0200", &T0140},
    T0205{"0205", &T0200}, T0400{"0400", &T0140}, T0450{"0450", &T0140}, T0500{"0500", &T0140};
// The block A chain: A100 documents under the A010 establishment, and A110, A120 and A170 under
// their A100.
const TTabela A010{"A010"}, A100{"A100", &A010}, A110{"A110", &A100}, A120{"A120", &A100}, A170{"A170", &A100};

// A header code of 0 to `Maior`; empty gives `Padrao`, any other code stops the file.
int CodigoCabecalho(TRegistrosLidos& t, const char* Coluna, int Padrao, int Maior)
{
    // The text is trimmed first, so " 1" reads as 1 and a cell of blanks counts as empty and takes
    // Padrao.
    const QString codigo = t.Texto(Coluna).trimmed();
    if (codigo.isEmpty())
        return Padrao;
    bool ok = false;
    const int n = codigo.toInt(&ok);
    // With Maior 1, "1" gives 1, "2" fails n > Maior, "-1" fails n < 0 and "x" fails the
    // conversion; each failing code goes to CodigoInvalido.
    if (!ok || n < 0 || n > Maior)
        editorsped::CodigoInvalido(codigo);
    return n;
}
} // namespace

// Builds the whole block 0 tree in the writer and writes it once at the end. The records are
// created in this order: 0000 and 0001, then 0100, 0110 and possibly 0111 from the filing row,
// then each 0140 establishment followed by its participants, items, natures, notes, units and
// accounts.
void TArquivoSpeedFiscalPISCOFINS::EscreverBloco0()
{
    TBloco_0& b = *FOrvo->Bloco_0();
    // The filing row with the editor's pending values.
    TRegistrosLidos t(*FDM.Tbl0000, QStringLiteral("0000"), "Registro0000Id");
    // NaLinha runs the lambda on the filing row read by t; 0000 takes its header codes and the
    // company's identity from that row.
    t.NaLinha([&] {
        TRegistro0000& r0000 = *b.Registro0000New();
        // The layout version, and with it the forms of 0110, C500, M210 and M610, is the one in force at the
        // period's end.
        r0000.COD_VER = VersaoLeiauteDoPeriodo(FOrvo->DT_FIN());
        // An empty TIPO_ESCRIT gives tpEscrOriginal; the accepted codes run from 0 up to the
        // ordinal of tpEscrRetificadora.
        r0000.TIPO_ESCRIT = TOrvoTipoEscrit(CodigoCabecalho(t, "TIPO_ESCRIT", tpEscrOriginal, tpEscrRetificadora));
        // No special situation is an empty field, not "0" (Abertura).
        r0000.IND_SIT_ESP = TOrvoIndSitEsp(CodigoCabecalho(t, "IND_SIT_ESP", indNenhum, indSitEncerramento));
        r0000.NUM_REC_ANTERIOR = t.Texto("NUM_REC_ANTERIOR");
        r0000.NOME = t.Texto("Empresa_NOME");
        r0000.CNPJ = t.Texto("Empresa_CNPJ");
        r0000.UF = t.Texto("UF");
        // COD_MUN is set only when the cell has text, and that text must then be a whole number;
        // an empty cell leaves the record's own default.
        if (!t.Texto("COD_MUN").isEmpty())
            r0000.COD_MUN = InteiroDeTexto(t.Texto("COD_MUN"));
        r0000.SUFRAMA = t.Texto("SUFRAMA");
        // An empty code gives indNatPJSocEmpresariaGeral; the highest accepted code is the ordinal
        // of indNatPJEntExclusivaFolhaSal.
        r0000.IND_NAT_PJ = TOrvoIndNatPJ(
            CodigoCabecalho(t, "IND_NAT_PJ", indNatPJSocEmpresariaGeral, indNatPJEntExclusivaFolhaSal));
        // An empty code gives indAtivComercio; the highest accepted code is the ordinal of
        // indAtivoOutros.
        r0000.IND_ATIV = TOrvoIndAtiv(CodigoCabecalho(t, "IND_ATIV", indAtivComercio, indAtivoOutros));
    });

    // This record is created between the two visits to the filing row, so 0001 stands after 0000
    // and before 0100 in the tree.
    TRegistro0001& r0001 = *b.Registro0001New();
    r0001.IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("Regstro0001IND_MOV"));

    // A second visit to the same filing row fills 0100, 0110 and, when it applies, 0111.
    t.NaLinha([&] {
        TRegistro0100& r0100 = *b.Registro0100New();
        r0100.NOME = t.Texto("Registro0100NOME");
        r0100.CPF = t.Texto("Registro0100CPF");
        r0100.CRC = t.Texto("Registro0100CRC");
        r0100.CNPJ = t.Texto("Registro0100CNPJ");
        r0100.CEP = t.Texto("Registro0100CEP");
        r0100.END = t.Texto("Registro0100END");
        r0100.NUM = t.Texto("Registro0100NUM");
        r0100.COMPL = t.Texto("Registro0100COMPL");
        r0100.BAIRRO = t.Texto("Registro0100BAIRRO");
        r0100.FONE = t.Texto("Registro0100TELEFONE");
        r0100.FAX = t.Texto("Registro0100FAX");
        r0100.EMAIL = t.Texto("Registro0100EMAIL");
        if (!t.Texto("Registro0100COD_MUN").isEmpty())
            r0100.COD_MUN = t.Texto("Registro0100COD_MUN").trimmed().toInt(); // not a number: 0

        TRegistro0110& r0110 = *b.Registro0110New();
        const QString incidencia = t.Texto("Registro0110COD_INC_TRIB");
        const QString apropriacao = t.Texto("Registro0110IND_APRO_CRE");
        const QString tipo = t.Texto("Registro0110COD_TIPO_CON");
        const QString regime = t.Texto("Registro0110IND_REG_CUM");
        // Each 0110 code is converted only when its cell has text. An empty cell keeps the
        // record's default, while a code outside the field's list stops the file.
        if (!incidencia.isEmpty())
            r0110.COD_INC_TRIB = TOrvoCodIncTrib(IndicadorIncidenciaTributaria(incidencia));
        if (!apropriacao.isEmpty())
            r0110.IND_APRO_CRED = TOrvoIndAproCred(IndicadorApropriacaoCreditos(apropriacao));
        if (!tipo.isEmpty())
            r0110.COD_TIPO_CONT = TOrvoCodTipoCont(IndicadorTipoContribuicao(tipo));
        if (!regime.isEmpty())
            r0110.IND_REG_CUM = TOrvoIndRegCum(IndicadorRegimeCumulativo(regime));

        // 0111 is created only for the proportional apportionment method. The test reads
        // IND_APRO_CRED as set just above, or as its default when that cell was empty.
        if (r0110.IND_APRO_CRED == indMetodoDeRateioProporcional) {
            TRegistro0111& r0111 = *b.Registro0111New();
            Numero(r0111.REC_BRU_NCUM_TRIB_MI, t, "R0111REC_BRU_NCUM_TRIB_MI");
            Numero(r0111.REC_BRU_NCUM_NT_MI, t, "R0111REC_BRU_ NCUM_NT_MI");
            Numero(r0111.REC_BRU_NCUM_EXP, t, "R0111REC_BRU_ NCUM_EXP");
            Numero(r0111.REC_BRU_CUM, t, "R0111REC_BRU_CUM");
            Numero(r0111.REC_BRU_TOTAL, t, "R0111REC_BRU_TOTAL");
        }
    });

    // There is one reader per table for the whole file, reused under every 0140 row; ParaCada with
    // t0140.Chave() limits each visit to that establishment's rows.
    TRegistrosLidos t0140(Conexao(), T0140, FArquivo), t0150(Conexao(), T0150, FArquivo),
        t0190(Conexao(), T0190, FArquivo), t0200(Conexao(), T0200, FArquivo), t0205(Conexao(), T0205, FArquivo),
        t0400(Conexao(), T0400, FArquivo), t0450(Conexao(), T0450, FArquivo), t0500(Conexao(), T0500, FArquivo);
    t0140.ParaCada(FArquivo, [&] {
        TRegistrosLidos& e = t0140;
        TRegistro0140& r0140 = *b.Registro0140New();
        r0140.COD_EST = e.Texto("COD_EST");
        r0140.NOME = e.Texto("NOME");
        r0140.CNPJ = e.Texto("CNPJ");
        r0140.UF = e.Texto("UF");
        r0140.IE = e.Texto("IE");
        // Inteiro gives 0 for a null column, so an establishment without COD_MUN is written with
        // 0.
        r0140.COD_MUN = Inteiro(e, "COD_MUN");
        r0140.IM = e.Texto("IM");
        r0140.SUFRAMA = e.Texto("SUFRAMA");

        t0150.ParaCada(t0140.Chave(), [&] {
            TRegistrosLidos& p = t0150;
            TRegistro0150& r = *b.Registro0150New();
            r.COD_PART = p.Texto("COD_PART");
            r.NOME = p.Texto("NOME");
            r.COD_PAIS = p.Texto("COD_PAIS");
            r.CNPJ = p.Texto("CNPJ");
            r.CPF = p.Texto("CPF");
            r.IE = p.Texto("IE");
            r.COD_MUN = Inteiro(p, "COD_MUN");
            r.SUFRAMA = p.Texto("SUFRAMA");
            r.END = p.Texto("END");
            r.NUM = p.Texto("NUM");
            r.COMPL = p.Texto("COMPL");
            r.BAIRRO = p.Texto("BAIRRO");
        });

        t0200.ParaCada(t0140.Chave(), [&] {
            TRegistrosLidos& i = t0200;
            TRegistro0200& r = *b.Registro0200New();
            r.COD_ITEM = i.Texto("COD_ITEM");
            r.DESCR_ITEM = i.Texto("DESCR_ITEM");
            r.COD_BARRA = i.Texto("COD_BARRA");
            r.COD_ANT_ITEM = i.Texto("COD_ANT_ITEM");
            r.UNID_INV = i.Texto("UNID_INV");
            r.TIPO_ITEM = TOrvoTipoItem(
                editorsped::PosicaoDoCodigo(TabelaTipoItem, i.Texto("TIPO_ITEM"), efdpc::tiMercadoriaRevenda));
            r.COD_NCM = i.Texto("COD_NCM");
            r.EX_IPI = i.Texto("EX_IPI");
            r.COD_GEN = i.Texto("COD_GEN");
            r.COD_LST = i.Texto("COD_LST");
            Numero(r.ALIQ_ICMS, i, "ALIQ_ICMS");

            // This runs inside the 0200 lambda with the item's key, so each item's earlier
            // descriptions follow that item.
            t0205.ParaCada(t0200.Chave(), [&] {
                TRegistrosLidos& a = t0205;
                TRegistro0205& r0205 = *b.Registro0205New();
                r0205.DESCR_ANT_ITEM = a.Texto("DESCR_ANT_ITEM");
                r0205.DT_INI = a.Data("DT_INI");
                r0205.DT_FIM = a.Data("DT_FIM");
                r0205.COD_ANT_ITEM = a.Texto("COD_ANT_ITEM");  // filled by its edit dialog: kept in the file
            });
            // 0206 and 0208 are sub-records of the 0200 record, filled from columns of the item's
            // own row. 0206 is set only when its column is not null.
            if (!i.Nulo("Registro0206COD_COMB"))
                r.Registro0206->COD_COMB = i.Texto("Registro0206COD_COMB");
            // 0208 is filled only when all three of its columns hold values; a single null leaves
            // the whole sub-record untouched.
            if (!i.Nulo("Registro0208COD_TAB") &&
                !i.Nulo("Registro0208COD_GRU") &&
                !i.Nulo("Registro0208MARCA_COM")) {
                r.Registro0208->COD_TAB = TOrvoIndCodIncidencia(i.Ordinal("Registro0208COD_TAB", 13));
                r.Registro0208->COD_GRU = i.Texto("Registro0208COD_GRU");
                r.Registro0208->MARCA_COM = i.Texto("Registro0208MARCA_COM");
            }
        });

        t0400.ParaCada(t0140.Chave(), [&] {
            TRegistrosLidos& n = t0400;
            TRegistro0400& r = *b.Registro0400New();
            r.COD_NAT = n.Texto("COD_NAT");
            r.DESCR_NAT = n.Texto("DESCR_NAT");
        });
        t0450.ParaCada(t0140.Chave(), [&] {
            TRegistrosLidos& n = t0450;
            TRegistro0450& r = *b.Registro0450New();
            r.COD_INF = n.Texto("COD_INF");
            r.TXT = Texto255(n, "TXT");
        });
        t0190.ParaCada(t0140.Chave(), [&] {
            TRegistrosLidos& u = t0190;
            TRegistro0190& r = *b.Registro0190New();
            r.UNID = u.Texto("UNID");
            r.DESCR = u.Texto("DESCR");
        });
        t0500.ParaCada(t0140.Chave(), [&] {
            TRegistrosLidos& c = t0500;
            TRegistro0500& r = *b.Registro0500New();
            r.DT_ALT = c.Data("DT_ALT");
            // A nature code outside the list stops the file; an empty one gets the field's
            // default.
            r.COD_NAT_CC = TOrvoNaturezaConta(NaturezaContaContabil(c.Texto("COD_NAT_CC")));
            // Only "S" marks a synthetic account; any other text, including an empty one, makes
            // the account analytic.
            r.IND_CTA = c.Texto("IND_CTA") == QLatin1String("S") ? indCTASintetica : indCTAnalitica;
            r.NIVEL = c.Texto("NÍVEL");
            r.COD_CTA = c.Texto("COD_CTA");
            r.NOME_CTA = c.Texto("NOME_CTA");
            r.COD_CTA_REF = c.Texto("COD_CTA_REF");
            r.CNPJ_EST = c.Texto("CNPJ_EST");
        });
    });

    // Block 0 goes out in one call once its tree is complete, unlike blocks A and C, which are
    // written pass by pass.
    FOrvo->WriteBloco_0();
}

// Writes block A: the opener, then for each A010 establishment its A100 documents with their A110,
// A120 and A170 children, read in passes of A100 rows.
void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoA()
{
    TBloco_A& b = *FOrvo->Bloco_A();
    b.RegistroA001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("RegistroA001IND_MOV"));
    // Without movement only the opener is kept, and the block is closed at once by the same call
    // with true that ends a block with data.
    if (b.RegistroA001->IND_MOV == imSemDados) {
        FOrvo->WriteBloco_A(true);
        return;
    }

    // Establishment by establishment, its documents in passes: each pass is written and freed.
    TRegistrosLidos tA010(Conexao(), A010, FArquivo);
    // Each A010 row of the file gets its own A010 record before its documents are read.
    tA010.ParaCada(FArquivo, [&] {
        b.RegistroA010New()->CNPJ = tA010.Texto("CNPJ");
        // EmPassadas splits the A100 rows under this A010 into ranges sized by Passada(); each
        // range gets fresh readers for A100 and its three child tables.
        EmPassadas(Conexao(), A100, tA010.Chave(), Passada(), [&](const TFaixa& f) {
            TRegistrosLidos tA100(Conexao(), A100, FArquivo, f), tA110(Conexao(), A110, FArquivo, f),
                tA120(Conexao(), A120, FArquivo, f), tA170(Conexao(), A170, FArquivo, f);
            tA100.ParaCada(tA010.Chave(), [&] {
                TRegistrosLidos& d = tA100;
                TRegistroA100& r = *b.RegistroA100New();
                r.IND_OPER = TOrvoIndOper(d.Ordinal("IND_OPER", 2));
                r.IND_EMIT = TOrvoIndEmit(d.Ordinal("IND_EMIT", 2));
                r.COD_PART = d.Texto("COD_PART");
                // An empty COD_SIT leaves the record's default. Any other text must be a whole
                // number from 0 to the ordinal of sdfEspecial; a negative or larger number goes to
                // CodigoInvalido.
                if (!d.Texto("COD_SIT").isEmpty()) {
                    const int situacao = InteiroDeTexto(d.Texto("COD_SIT"));
                    if (situacao < 0 || situacao > int(sdfEspecial))
                        editorsped::CodigoInvalido(d.Texto("COD_SIT"));
                    r.COD_SIT = TOrvoCodSit(situacao);
                    if (r.COD_SIT == sdfDenegado) {
                        // A100 knows only 00 and 02: a denied invoice produced no service, so it goes as a
                        // cancelled one (its number kept), never with an empty code.
                        r.COD_SIT = sdfCancelado;
                        // The note is filed between Documento and SemDocumento, so the report
                        // names the invoice by series, number and date and records the stored code
                        // beside the text above.
                        geracao::TDocumentoGeracao documento;
                        documento.Serie = d.Texto("SER");
                        documento.Numero = d.Texto("NUM_DOC");
                        documento.Data = d.Data("DT_DOC");
                        FRelatorio->Documento(documento);
                        FRelatorio->AnotarItem(QStringLiteral("A100"), 0, QStringLiteral("COD_SIT"),
                                               d.Texto("COD_SIT"), QString::fromUtf8(kDenegadaComoCancelada));
                        FRelatorio->SemDocumento();
                    }
                }
                r.SER = d.Texto("SER");
                r.SUB = d.Texto("SUB");
                r.NUM_DOC = d.Texto("NUM_DOC");
                r.CHV_NFSE = d.Texto("CHV_NFSE");
                r.DT_DOC = d.Data("DT_DOC");
                r.DT_EXE_SERV = d.Data("DT_EXE_SERV");
                Numero(r.VL_DOC, d, "VL_DOC");
                // IND_PGTO, NAT_BC_CRED and the CST codes below go through the header's
                // conversions.
                r.IND_PGTO = TOrvoIndPgto(IndicadorPagamento(d.Texto("IND_PGTO")));
                Numero(r.VL_DESC, d, "VL_DESC");
                Numero(r.VL_BC_PIS, d, "VL_BC_PIS");
                Numero(r.VL_PIS, d, "VL_PIS");
                Numero(r.VL_BC_COFINS, d, "VL_BC_COFINS");
                Numero(r.VL_COFINS, d, "VL_COFINS");
                Numero(r.VL_PIS_RET, d, "VL_PIS_RET");
                Numero(r.VL_COFINS_RET, d, "VL_COFINS_RET");
                Numero(r.VL_ISS, d, "VL_ISS");

                tA110.ParaCada(tA100.Chave(), [&] {
                    TRegistrosLidos& c = tA110;
                    TRegistroA110& r110 = *b.RegistroA110New();
                    r110.COD_INF = c.Texto("COD_INF");
                    r110.TXT_COMPL = Texto255(c, "TXT_COMPL");
                });
                tA120.ParaCada(tA100.Chave(), [&] {
                    TRegistrosLidos& c = tA120;
                    TRegistroA120& r120 = *b.RegistroA120New();
                    Numero(r120.VL_TOT_SERV, c, "VL_TOT_SERV");
                    Numero(r120.VL_BC_PIS, c, "VL_BC_PIS");
                    Numero(r120.VL_PIS_IMP, c, "VL_PIS_IMP");
                    Numero(r120.VL_BC_COFINS, c, "VL_BC_COFINS");
                    Numero(r120.VL_COFINS_IMP, c, "VL_COFINS_IMP");
                    r120.DT_PAG_PIS = c.Data("DT_PAG_PIS");
                    r120.DT_PAG_COFINS = c.Data("DT_PAG_COFINS");
                    r120.LOC_EXE_SERV = TOrvoLocalExecServico(c.Ordinal("LOC_EXE_SERV", 2));
                });
                tA170.ParaCada(tA100.Chave(), [&] {
                    TRegistrosLidos& c = tA170;
                    TRegistroA170& r170 = *b.RegistroA170New();
                    r170.NUM_ITEM = Inteiro(c, "NUM_ITEM");
                    r170.COD_ITEM = c.Texto("CODIGO_ITEM");
                    r170.DESCR_COMPL = c.Texto("DESCR_COMPL");
                    Numero(r170.VL_ITEM, c, "VL_ITEM");
                    Numero(r170.VL_DESC, c, "VL_DESC");
                    r170.NAT_BC_CRED = TOrvoNatBcCred(NaturezaBaseCredito(c.Texto("NAT_BC_CRED")));
                    r170.IND_ORIG_CRED = TOrvoIndOrigCred(c.Ordinal("IND_ORIG_CRED", 2));
                    r170.CST_PIS = TOrvoCstPis(SituacaoTributariaPIS(c.Texto("CST_PIS")));
                    Numero(r170.VL_BC_PIS, c, "VL_BC_PIS");
                    Numero(r170.ALIQ_PIS, c, "ALIQ_PIS");
                    Numero(r170.VL_PIS, c, "VL_PIS");
                    r170.CST_COFINS = TOrvoCstCofins(SituacaoTributariaCOFINS(c.Texto("CST_COFINS")));
                    Numero(r170.VL_BC_COFINS, c, "VL_BC_COFINS");
                    Numero(r170.ALIQ_COFINS, c, "ALIQ_COFINS");
                    Numero(r170.VL_COFINS, c, "VL_COFINS");
                    r170.COD_CTA = c.Texto("COD_CTA");
                    r170.COD_CCUS = c.Texto("COD_CCUS");
                });
            });
            // Each pass ends with a write with false; only the call after the last establishment
            // passes true.
            FOrvo->WriteBloco_A(false);
        });
    });

    // Closes block A once every establishment and all its passes have been written.
    FOrvo->WriteBloco_A(true);
}
