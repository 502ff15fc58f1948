// Block C of the TXT output: invoices, fiscal-printer reductions, utility bills and CF-e SAT documents. Each
// family is read and written in passes of documents, so the writer never holds the whole block.
#include "editor_common/LeituraRegistros.h"
#include "editor_icms_ipi/ConversoesSPEDFiscal.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"

#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"
#include "store_common/ImpressoraFiscal.h"
#include "store_common/RelatorioGeracao.h"

#include <QVariant>

using namespace efdicms;
using namespace editoricms;
using namespace editorsped;

namespace {
// The invoice tree: C114, C115 and C116 hang from C110, C141 from C140, C171 and C176 from C170,
// and every other table from C100; each child table is walked by its parent's key.
const TTabela C100{"C100"}, C105{"C105", &C100}, C110{"C110", &C100}, C114{"C114", &C110}, C115{"C115", &C110},
    C116{"C116", &C110}, C120{"C120", &C100}, C140{"C140", &C100}, C141{"C141", &C140}, C170{"C170", &C100},
    C171{"C171", &C170}, C176{"C176", &C170}, C190{"C190", &C100};
// The printer tree hangs from C001 rather than from the file: C400 rows are found under the C001
// row's key, C405 under C400, C410, C420, C460 and C490 under C405, C425 under C420 and C470 under
// C460.
const TTabela C001{"C001"}, C400{"C400", &C001}, C405{"C405", &C400}, C410{"C410", &C405}, C420{"C420", &C405},
    C425{"C425", &C420}, C460{"C460", &C405}, C470{"C470", &C460}, C490{"C490", &C405};
// Utility bills, with C590 as their only child table.
const TTabela C500{"C500"}, C590{"C590", &C500};
// C860 has no parent, so its summaries are read in passes of their own, apart from the C800
// documents.
const TTabela C800{"C800"}, C850{"C850", &C800}, C860{"C860"}, C890{"C890", &C860};

// An amount the register may leave uninformed: a stored Null is an empty field.
QVariant Opcional(TRegistrosLidos& t, const char* coluna)
{
    // A Null gives an empty QVariant; any stored value, zero included, goes out as its amount.
    // Only the three IPI fields of C170 use this.
    return t.Nulo(coluna) ? QVariant() : QVariant::fromValue(t.Dinheiro(coluna));
}
} // namespace

void TArquivoSpeedFiscalICMS::EscreverBlocoC()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    b.RegistroC001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("RegistroC001IND_MOV"));
    // Without data the block is its opener and closer: nothing below it is read.
    if (b.RegistroC001->IND_MOV == imComDados) {
        // Level 2 starts at zero; each family adds its document count as each of its passes is
        // opened.
        IniciarProgresso(2, 0);
        EscreverBlocoC100();
        EscreverBlocoC400();
        EscreverBlocoC500();
        EscreverBlocoC800();
    }
    // The closing call passes true and comes after all four families, or right after C001 when the
    // block has no data; every pass inside the families calls WriteBloco_C with false.
    FOrvo->WriteBloco_C(true);
}

void TArquivoSpeedFiscalICMS::EscreverBlocoC100()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    // EmPassadas hands out ranges of C100 rows; all thirteen readers are opened on the same range
    // f, so each pass reads the documents of that range and only their children.
    EmPassadas(Conexao(), C100, FArquivo, Passada(), [&](const TFaixa& f) {
        TRegistrosLidos t(Conexao(), C100, FArquivo, f), t105(Conexao(), C105, FArquivo, f),
            t110(Conexao(), C110, FArquivo, f), t114(Conexao(), C114, FArquivo, f),
            t115(Conexao(), C115, FArquivo, f), t116(Conexao(), C116, FArquivo, f),
            t120(Conexao(), C120, FArquivo, f), t140(Conexao(), C140, FArquivo, f),
            t141(Conexao(), C141, FArquivo, f), t170(Conexao(), C170, FArquivo, f),
            t171(Conexao(), C171, FArquivo, f), t176(Conexao(), C176, FArquivo, f),
            t190(Conexao(), C190, FArquivo, f);
        SomarProgresso(2, t.Quantidade());
        // Each document's children are created right after it, in the order C105, C110 with C114
        // to C116, C120, C140 with C141, C170 with C171 and C176, then C190.
        t.ParaCada(FArquivo, [&] {
            AvancarProgresso(2);
            TRegistroC100& r = *b.RegistroC100New();
            r.IND_OPER = t.OrdinalDe<TOrvoIndOper>("IND_OPER", 2);
            r.IND_EMIT = t.OrdinalDe<TOrvoIndEmit>("IND_EMIT", 2);
            r.COD_PART = t.Texto("COD_PART");
            r.COD_MOD = t.Texto("COD_MOD");
            // An empty COD_SIT is written as regular and "00" to "08" as themselves; any other
            // code stops the file with the row named.
            r.COD_SIT = SituacaoDocumento(t.Texto("COD_SIT"));
            r.SER = t.Texto("SER");
            r.NUM_DOC = t.Texto("NUM_DOC");
            r.CHV_NFE = t.Texto("CHV_NFE");
            r.DT_DOC = t.Data("DT_DOC");
            r.DT_E_S = t.Data("DT_E_S");
            r.VL_DOC = t.Dinheiro("VL_DOC");
            // "0" is at sight, "1" on term, and "2", "9" or empty are others.
            r.IND_PGTO = IndicadorPagamento(t.Texto("IND_PGTO"));
            r.VL_DESC = t.Dinheiro("VL_DESC");
            r.VL_ABAT_NT = t.Dinheiro("VL_ABAT_NT");
            r.VL_MERC = t.Dinheiro("VL_MERC");
            // The C100 freight list keeps 0 to 4 and 9; D100 has its own, narrower conversion.
            r.IND_FRT = IndicadorFreteC100(t.Inteiro("IND_FRT"));
            r.VL_FRT = t.Dinheiro("VL_FRT");
            r.VL_SEG = t.Dinheiro("VL_SEG");
            r.VL_OUT_DA = t.Dinheiro("VL_OUT_DA");
            r.VL_BC_ICMS = t.Dinheiro("VL_BC_ICMS");
            r.VL_ICMS = t.Dinheiro("VL_ICMS");
            r.VL_BC_ICMS_ST = t.Dinheiro("VL_BC_ICMS_ST");
            r.VL_ICMS_ST = t.Dinheiro("VL_ICMS_ST");
            r.VL_IPI = t.Dinheiro("VL_IPI");
            r.VL_PIS = t.Dinheiro("VL_PIS");
            r.VL_COFINS = t.Dinheiro("VL_COFINS");
            r.VL_PIS_ST = t.Dinheiro("VL_PIS_ST");
            r.VL_COFINS_ST = t.Dinheiro("VL_COFINS_ST");
            // The participant is noted in the report with the document; the flag compares the
            // stored IND_EMIT integer with 1, not the converted r.IND_EMIT.
            AnotarParticipanteGravado(*FRelatorio, QStringLiteral("C100"), t, t.Inteiro("IND_EMIT") == 1);

            const qint64 c100 = t.Chave();
            // Level 3 is restarted with the C105 count and the sibling tables below add theirs, so
            // it counts every child of this one document.
            IniciarProgresso(3, t105.Quantidade(c100));
            t105.ParaCada(c100, [&] {
                AvancarProgresso(3);
                TRegistroC105& c = *b.RegistroC105New();
                c.OPER = t105.OrdinalDe<TOrvoIndOperST>("OPER", 2);
                c.UF = t105.Texto("UF");
            });

            SomarProgresso(3, t110.Quantidade(c100));
            t110.ParaCada(c100, [&] {
                AvancarProgresso(3);
                TRegistroC110& c = *b.RegistroC110New();
                c.COD_INF = t110.Texto("COD_INF");
                // The complement text is cut to 255 characters with each "|" turned into "-".
                c.TXT_COMPL = TextoInformacao(t110.Texto("TXT_COMPL"));

                const qint64 c110 = t110.Chave();
                // Level 4 likewise counts the C114, C115 and C116 rows of this C110 only.
                IniciarProgresso(4, t114.Quantidade(c110));
                t114.ParaCada(c110, [&] {
                    AvancarProgresso(4);
                    TRegistroC114& n = *b.RegistroC114New();
                    n.COD_MOD = t114.Texto("COD_MOD");
                    n.ECF_FAB = t114.Texto("ECF_FAB");
                    n.ECF_CX = t114.Texto("ECF_CX");
                    n.NUM_DOC = t114.Texto("NUM_DOC");
                    n.DT_DOC = t114.Data("DT_DOC");
                });
                SomarProgresso(4, t115.Quantidade(c110));
                t115.ParaCada(c110, [&] {
                    AvancarProgresso(4);
                    TRegistroC115& n = *b.RegistroC115New();
                    // IND_CARGA 0 to 5 keeps its value and 9 is others.
                    n.IND_CARGA = IndicadorTipoTransporte(t115.Inteiro("IND_CARGA"));
                    n.CNPJ_COL = t115.Texto("CNPJ_COL");
                    n.IE_COL = t115.Texto("IE_COL");
                    n.CPF_COL = t115.Texto("CPF_COL");
                    n.COD_MUN_COL = t115.Texto("COD_MUN_COL");
                    n.CNPJ_ENTG = t115.Texto("CNPJ_ENTG");
                    n.IE_ENTG = t115.Texto("IE_ENTG");
                    n.CPF_ENTG = t115.Texto("CPF_ENTG");
                    n.COD_MUN_ENTG = t115.Texto("COD_MUN_ENTG");
                });
                SomarProgresso(4, t116.Quantidade(c110));
                t116.ParaCada(c110, [&] {
                    AvancarProgresso(4);
                    TRegistroC116& n = *b.RegistroC116New();
                    n.COD_MOD = t116.Texto("COD_MOD");
                    n.NR_SAT = t116.Texto("NR_SAT");
                    n.CHV_CFE = t116.Texto("CHV_CFE");
                    n.NUM_CFE = t116.Texto("NUM_CFE");
                    n.DT_DOC = t116.Data("DT_DOC");
                });
            });

            SomarProgresso(3, t120.Quantidade(c100));
            t120.ParaCada(c100, [&] {
                AvancarProgresso(3);
                TRegistroC120& c = *b.RegistroC120New();
                c.COD_DOC_IMP = t120.OrdinalDe<TOrvoDoctoImporta>("COD_DOC_IMP", 2);
                c.NUM_DOC__IMP = t120.Texto("NUM_DOC_IMP");
                c.PIS_IMP = t120.Dinheiro("VL_PIS_IMP");
                c.COFINS_IMP = t120.Dinheiro("VL_COFINS_IMP");
                c.NUM_ACDRAW = t120.Texto("NUM_ACDRAW");
            });

            SomarProgresso(3, t140.Quantidade(c100));
            t140.ParaCada(c100, [&] {
                AvancarProgresso(3);
                TRegistroC140& c = *b.RegistroC140New();
                c.IND_EMIT = t140.OrdinalDe<TOrvoIndEmit>("IND_EMIT", 2);
                // Title type 0 to 3 keeps its value; 99 is others.
                c.IND_TIT = IndicadorTipoTitulo(t140.Inteiro("IND_TIT"));
                c.DESC_TIT = t140.Texto("DESC_TIT");
                c.NUM_TIT = t140.Texto("NUM_TIT");
                c.QTD_PARC = t140.Inteiro("QTD_PARC");
                c.VL_TIT = t140.Dinheiro("VL_TIT");

                const qint64 c140 = t140.Chave();
                IniciarProgresso(4, t141.Quantidade(c140));
                t141.ParaCada(c140, [&] {
                    AvancarProgresso(4);
                    TRegistroC141& n = *b.RegistroC141New();
                    n.NUM_PARC = t141.Texto("NUM_PARC");
                    n.DT_VCTO = t141.Data("DT_VCTO");
                    n.VL_PARC = t141.Dinheiro("VL_PARC");
                });
            });

            SomarProgresso(3, t170.Quantidade(c100));
            t170.ParaCada(c100, [&] {
                AvancarProgresso(3);
                TRegistroC170& c = *b.RegistroC170New();
                c.NUM_ITEM = t170.Texto("NUM_ITEM");
                c.COD_ITEM = t170.Texto("COD_ITEM");
                c.DESCR_COMPL = t170.Texto("DESCR_COMPL");
                c.QTD = t170.Real("QTD");
                c.UNID = t170.Texto("UNID");
                c.VL_ITEM = t170.Dinheiro("VL_ITEM");
                c.VL_DESC = t170.Dinheiro("VL_DESC");
                c.IND_MOV = t170.OrdinalDe<TOrvoIndMovFisica>("IND_MOV", 2);
                c.CST_ICMS = t170.Texto("CST_ICMS");
                c.CFOP = t170.Texto("CFOP");
                c.COD_NAT = t170.Texto("COD_NAT");
                c.VL_BC_ICMS = t170.Dinheiro("VL_BC_ICMS");
                c.ALIQ_ICMS = t170.Dinheiro("ALIQ_ICMS");
                c.VL_ICMS = t170.Dinheiro("VL_ICMS");
                c.VL_BC_ICMS_ST = t170.Dinheiro("VL_BC_ICMS_ST");
                c.ALIQ_ST = t170.Dinheiro("ALIQ_ST");
                c.VL_ICMS_ST = t170.Dinheiro("VL_ICMS_ST");
                c.IND_APUR = t170.OrdinalDe<TOrvoApuracaoIPI>("IND_APUR", 3);
                c.CST_IPI = t170.Texto("CST_IPI");
                c.COD_ENQ = t170.Texto("COD_ENQ");
                // The IPI base, rate and amount go through Opcional, so a Null leaves the field
                // empty instead of writing an amount.
                c.VL_BC_IPI = Opcional(t170, "VL_BC_IPI");
                c.ALIQ_IPI = Opcional(t170, "ALIQ_IPI");
                c.VL_IPI = Opcional(t170, "VL_IPI");
                c.CST_PIS = t170.Texto("CST_PIS");
                c.VL_BC_PIS = t170.Dinheiro("VL_BC_PIS");
                // The percentage rates come from ALIQ_PIS and ALIQ_COFINS as money, while the
                // per-quantity rates come from the _QUANT columns read as Real.
                c.ALIQ_PIS_PERC = t170.Dinheiro("ALIQ_PIS");
                c.QUANT_BC_PIS = t170.Real("QUANT_BC_PIS");
                c.ALIQ_PIS_R = t170.Real("ALIQ_PIS_QUANT");
                c.VL_PIS = t170.Dinheiro("VL_PIS");
                c.CST_COFINS = t170.Texto("CST_COFINS");
                c.VL_BC_COFINS = t170.Dinheiro("VL_BC_COFINS");
                c.ALIQ_COFINS_PERC = t170.Dinheiro("ALIQ_COFINS");
                c.QUANT_BC_COFINS = t170.Real("QUANT_BC_COFINS");
                c.ALIQ_COFINS_R = t170.Real("ALIQ_COFINS_QUANT");
                c.VL_COFINS = t170.Dinheiro("VL_COFINS");
                c.COD_CTA = t170.Texto("COD_CTA");
                c.VL_ABAT_NT = t170.Dinheiro("VL_ABAT_NT");

                const qint64 c170 = t170.Chave();
                // Level 4 counts the tank rows and last-entry rows of this item only.
                IniciarProgresso(4, t171.Quantidade(c170));
                t171.ParaCada(c170, [&] {
                    AvancarProgresso(4);
                    TRegistroC171& n = *b.RegistroC171New();
                    n.NUM_TANQUE = t171.Texto("NUM_TANQUE");
                    n.QTDE = t171.Real("QTDE");
                });
                SomarProgresso(4, t176.Quantidade(c170));
                t176.ParaCada(c170, [&] {
                    AvancarProgresso(4);
                    TRegistroC176& n = *b.RegistroC176New();
                    n.COD_MOD_ULT_E = t176.Texto("COD_MOD_ULT_E");
                    n.NUM_DOC_ULT_E = t176.Texto("NUM_DOC_ULT_E");
                    n.SER_ULT_E = t176.Texto("SER_ULT_E");
                    n.DT_ULT_E = t176.Data("DT_ULT_E");
                    n.COD_PART_ULT_E = t176.Texto("COD_PART_ULT_E");
                    n.QUANT_ULT_E = t176.Real("QUANT_ULT_E");
                    n.VL_UNIT_ULT_E = t176.Real("VL_UNIT_ULT_E");
                    n.VL_UNIT_BC_ST = t176.Real("VL_UNIT_BC_ST");
                });
            });

            SomarProgresso(3, t190.Quantidade(c100));
            t190.ParaCada(c100, [&] {
                AvancarProgresso(3);
                TRegistroC190& c = *b.RegistroC190New();
                c.CST_ICMS = t190.Texto("CST_ICMS");
                c.CFOP = t190.Texto("CFOP");
                c.ALIQ_ICMS = t190.Dinheiro("ALIQ_ICMS");
                c.VL_OPR = t190.Dinheiro("VL_OPR");
                c.VL_BC_ICMS = t190.Dinheiro("VL_BC_ICMS");
                c.VL_ICMS = t190.Dinheiro("VL_ICMS");
                c.VL_BC_ICMS_ST = t190.Dinheiro("VL_BC_ICMS_ST");
                c.VL_ICMS_ST = t190.Dinheiro("VL_ICMS_ST");
                c.VL_RED_BC = t190.Dinheiro("VL_RED_BC");
                c.VL_IPI = t190.Dinheiro("VL_IPI");
            });
        });
        // Each pass is handed to the writer once all its documents and their children are built,
        // before the next range is read.
        FOrvo->WriteBloco_C(false);
    });
}

void TArquivoSpeedFiscalICMS::EscreverBlocoC400()
{
    // The printer family hangs from the filing's own C001 row; it is written whenever it is stored. Printer by
    // printer, its month of reductions in passes bounded by their items: the printer's line goes out once and
    // stays in the writer as the parent of the reductions of the next pass. What the validator refuses in a
    // printer or a reduction is named in the report, the file written as stored.
    TBloco_C& b = *FOrvo->Bloco_C();
    TRegistrosLidos t001(Conexao(), C001, FArquivo);
    t001.ParaCada(FArquivo, [&] {
        // The key of the C001 row selects its printers, and TTamanhoPassada{1} gives each pass a
        // single C400 row.
        EmPassadas(Conexao(), C400, t001.Chave(), TTamanhoPassada{1}, [&](const TFaixa& f) {
            TRegistrosLidos t400(Conexao(), C400, FArquivo, f);
            SomarProgresso(2, t400.Quantidade());
            // c400 stays 0 when the pass brings no printer under this C001 key; otherwise it holds
            // the key of the printer just created, which the reductions are read by.
            qint64 c400 = 0;
            geracao::TDocumentoGeracao dia;  // the printer's day, as the report names a reduction
            t400.ParaCada(t001.Chave(), [&] {
                AvancarProgresso(2);
                TRegistroC400& r = *b.RegistroC400New();
                r.COD_MOD = t400.Texto("COD_MOD");
                r.ECF_MOD = t400.Texto("ECF_MOD");
                r.ECF_FAB = t400.Texto("ECF_FAB");
                r.ECF_CX = t400.Texto("ECF_CX");
                c400 = t400.Chave();
                // The report names a reduction by the trimmed model and manufacturer serial; its
                // date is filled in per reduction below.
                dia = geracao::TDocumentoGeracao(r.COD_MOD.trimmed(), r.ECF_FAB.trimmed());
                // Empty ECF_MOD, ECF_FAB or ECF_CX are named in the report, while the register is
                // still created with them as stored.
                impressorafiscal::AnotarCamposVazios(*FRelatorio, impressorafiscal::TEscrituracao::IcmsIpi,
                                                     {r.ECF_MOD, r.ECF_FAB, r.ECF_CX});
            });
            // No printer in this pass: no reductions are read and nothing is written for it.
            if (c400 == 0)
                return;
            // Level 3 starts at zero and each reduction pass adds its count.
            IniciarProgresso(3, 0);
            // All seven readers share the range f405, so each pass reads only its reductions and
            // their children.
            EmPassadas(Conexao(), C405, c400, Passada(&C425, &C470), [&](const TFaixa& f405) {
                TRegistrosLidos t405(Conexao(), C405, FArquivo, f405), t410(Conexao(), C410, FArquivo, f405),
                    t420(Conexao(), C420, FArquivo, f405), t425(Conexao(), C425, FArquivo, f405),
                    t460(Conexao(), C460, FArquivo, f405), t470(Conexao(), C470, FArquivo, f405),
                    t490(Conexao(), C490, FArquivo, f405);
                SomarProgresso(3, t405.Quantidade(c400));
                t405.ParaCada(c400, [&] {
                    AvancarProgresso(3);
                    TRegistroC405& c = *b.RegistroC405New();
                    c.DT_DOC = t405.Data("DT_DOC");
                    c.CRO = t405.Inteiro("CRO");
                    c.CRZ = t405.Inteiro("CRZ");
                    c.NUM_COO_FIN = t405.Inteiro("NUM_COO_FIN");
                    c.GT_FIN = t405.Dinheiro("GT_FIN");
                    c.VL_BRT = t405.Dinheiro("VL_BRT");
                    // The day is set before the counters are handed over, so the report names the
                    // reduction by printer and date.
                    dia.Data = c.DT_DOC;
                    impressorafiscal::AnotarContadores(*FRelatorio, impressorafiscal::TEscrituracao::IcmsIpi, dia,
                                                       {c.CRO, c.CRZ, c.NUM_COO_FIN});

                    // At most one C410 per reduction: the first one entered.
                    const qint64 c405 = t405.Chave();
                    t410.NoPrimeiro(c405, [&] {
                        TRegistroC410& n = *b.RegistroC410New();
                        n.VL_PIS = t410.Dinheiro("VL_PIS");
                        n.VL_COFINS = t410.Dinheiro("VL_COFINS");
                    });

                    // Level 4 is restarted with the C420 count; C460 and C490 then add theirs.
                    IniciarProgresso(4, t420.Quantidade(c405));
                    t420.ParaCada(c405, [&] {
                        AvancarProgresso(4);
                        TRegistroC420& n = *b.RegistroC420New();
                        n.COD_TOT_PAR = t420.Texto("COD_TOT_PAR");
                        n.VLR_ACUM_TOT = t420.Dinheiro("VLR_ACUM_TOT");
                        n.NR_TOT = t420.Inteiro("NR_TOT");
                        n.DESCR_NR_TOT = t420.Texto("DESCR_NR_TOT");

                        const qint64 c420 = t420.Chave();
                        // Level 5 counts the items of this total only; the items of each C460
                        // below are counted the same way.
                        IniciarProgresso(5, t425.Quantidade(c420));
                        t425.ParaCada(c420, [&] {
                            AvancarProgresso(5);
                            TRegistroC425& m = *b.RegistroC425New();
                            m.COD_ITEM = t425.Texto("COD_ITEM");
                            m.QTD = t425.Real("QTD");
                            m.UNID = t425.Texto("UNID");
                            m.VL_ITEM = t425.Dinheiro("VL_ITEM");
                            m.VL_PIS = t425.Dinheiro("VL_PIS");
                            m.VL_COFINS = t425.Dinheiro("VL_COFINS");
                        });
                    });

                    SomarProgresso(4, t460.Quantidade(c405));
                    t460.ParaCada(c405, [&] {
                        AvancarProgresso(4);
                        TRegistroC460& n = *b.RegistroC460New();
                        n.COD_MOD = t460.Texto("COD_MOD");
                        // COD_SIT is taken as a stored ordinal here, unlike C100 and C500, which
                        // go through SituacaoDocumento.
                        n.COD_SIT = t460.OrdinalDe<TOrvoCodSit>("COD_SIT", 9);
                        n.NUM_DOC = t460.Texto("NUM_DOC");
                        n.DT_DOC = t460.Data("DT_DOC");
                        n.VL_DOC = t460.Dinheiro("VL_DOC");
                        n.VL_PIS = t460.Dinheiro("VL_PIS");
                        n.VL_COFINS = t460.Dinheiro("VL_COFINS");
                        n.CPF_CNPJ = t460.Texto("CPF_CNPJ");
                        n.NOM_ADQ = t460.Texto("NOM_ADQ");

                        const qint64 c460 = t460.Chave();
                        IniciarProgresso(5, t470.Quantidade(c460));
                        t470.ParaCada(c460, [&] {
                            AvancarProgresso(5);
                            TRegistroC470& m = *b.registroC470New();
                            m.COD_ITEM = t470.Texto("COD_ITEM");
                            m.QTD = t470.Real("QTD");
                            m.QTD_CANC = t470.Real("QTD_CANC");
                            m.UNID = t470.Texto("UNID");
                            m.VL_ITEM = t470.Dinheiro("VL_ITEM");
                            m.CST_ICMS = t470.Texto("CST_ICMS");
                            m.CFOP = t470.Texto("CFOP");
                            m.ALIQ_ICMS = t470.Dinheiro("ALIQ_ICMS");
                            m.VL_PIS = t470.Dinheiro("VL_PIS");
                            m.VL_COFINS = t470.Dinheiro("VL_COFINS");
                        });
                    });

                    SomarProgresso(4, t490.Quantidade(c405));
                    t490.ParaCada(c405, [&] {
                        TRegistroC490& n = *b.RegistroC490New();
                        n.CST_ICMS = t490.Texto("CST_ICMS");
                        n.CFOP = t490.Texto("CFOP");
                        n.ALIQ_ICMS = t490.Dinheiro("ALIQ_ICMS");
                        n.VL_OPR = t490.Dinheiro("VL_OPR");
                        n.VL_BC_ICMS = t490.Dinheiro("VL_BC_ICMS");
                        n.VL_ICMS = t490.Dinheiro("VL_ICMS");
                        n.COD_OBS = t490.Texto("COD_OBS");
                    });
                });
                // Each pass of reductions is handed to the writer before the next range of this
                // printer is read.
                FOrvo->WriteBloco_C(false);
            });
        });
    });
}

void TArquivoSpeedFiscalICMS::EscreverBlocoC500()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    // Utility bills in passes, each pass reading only the C590 rows of its own range.
    EmPassadas(Conexao(), C500, FArquivo, Passada(), [&](const TFaixa& f) {
        TRegistrosLidos t(Conexao(), C500, FArquivo, f), t590(Conexao(), C590, FArquivo, f);
        SomarProgresso(2, t.Quantidade());
        t.ParaCada(FArquivo, [&] {
            AvancarProgresso(2);
            TRegistroC500& r = *b.RegistroC500New();
            r.IND_OPER = t.OrdinalDe<TOrvoIndOper>("IND_OPER", 2);
            r.IND_EMIT = t.OrdinalDe<TOrvoIndEmit>("IND_EMIT", 2);
            r.COD_PART = t.Texto("COD_PART");
            r.COD_MOD = t.Texto("COD_MOD");
            // Same situation rule as C100: empty is regular, and a code outside "00" to "08" stops
            // the file.
            r.COD_SIT = SituacaoDocumento(t.Texto("COD_SIT"));
            r.SER = t.Texto("SER");
            r.SUB = t.Texto("SUB_SER");
            r.COD_CONS = t.Texto("COD_CONS");
            r.NUM_DOC = t.Texto("NUM_DOC");
            r.DT_DOC = t.Data("DT_DOC");
            r.DT_E_S = t.Data("DT_ENT");
            r.VL_DOC = t.Dinheiro("VL_DOC");
            r.VL_DESC = t.Dinheiro("VL_DESC");
            r.VL_FORN = t.Dinheiro("VL_FORN");
            r.VL_SERV_NT = t.Dinheiro("VL_SERV_NT");
            r.VL_TERC = t.Dinheiro("VL_TERC");
            r.VL_DA = t.Dinheiro("VL_DA");
            r.VL_BC_ICMS = t.Dinheiro("VL_BC_ICMS");
            r.VL_ICMS = t.Dinheiro("VL_ICMS");
            r.VL_BC_ICMS_ST = t.Dinheiro("VL_BC_ICMS_ST");
            r.VL_ICMS_ST = t.Dinheiro("VL_ICMS_ST");
            r.COD_INF = t.Texto("COD_INF");
            r.VL_PIS = t.Dinheiro("VL_PIS");
            r.VL_COFINS = t.Dinheiro("VL_COFINS");
            r.TP_LIGACAO = t.OrdinalDe<TOrvoTpLigacao>("TP_LIGACAO", 4);
            // An empty or "00" voltage group is none; "01" to "14" are kept, and any other code
            // stops the file.
            r.COD_GRUPO_TENSAO = GrupoTensao(t.Texto("COD_GRUPO_TENSAO"));
            // Noted in the report as in C100, with the flag taken from the stored IND_EMIT.
            AnotarParticipanteGravado(*FRelatorio, QStringLiteral("C500"), t, t.Inteiro("IND_EMIT") == 1);

            const qint64 c500 = t.Chave();
            IniciarProgresso(3, t590.Quantidade(c500));
            t590.ParaCada(c500, [&] {
                AvancarProgresso(3);
                TRegistroC590& c = *b.RegistroC590New();
                c.CST_ICMS = t590.Texto("CST_ICMS");
                c.CFOP = t590.Texto("CFOP");
                c.ALIQ_ICMS = t590.Dinheiro("ALIQ_ICMS");
                c.VL_OPR = t590.Dinheiro("VL_OPR");
                c.VL_BC_ICMS = t590.Dinheiro("VL_BC_ICMS");
                c.VL_ICMS = t590.Dinheiro("VL_ICMS");
                c.VL_BC_ICMS_ST = t590.Dinheiro("VL_BC_ICMS_ST");
                c.VL_ICMS_ST = t590.Dinheiro("VL_ICMS_ST");
                c.VL_RED_BC = t590.Dinheiro("VL_RED_BC");
                c.COD_OBS = t590.Texto("COD_OBS");
            });
        });
        FOrvo->WriteBloco_C(false);
    });
}

void TArquivoSpeedFiscalICMS::EscreverBlocoC800()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    EmPassadas(Conexao(), C800, FArquivo, Passada(), [&](const TFaixa& f) {
        // Both readers share the range f, so C850 rows come only for the pass's documents.
        TRegistrosLidos t800(Conexao(), C800, FArquivo, f), t850(Conexao(), C850, FArquivo, f);
        SomarProgresso(2, t800.Quantidade());
        t800.ParaCada(FArquivo, [&] {
            AvancarProgresso(2);
            TRegistroC800& r = *b.RegistroC800New();
            r.COD_MOD = t800.Texto("COD_MOD");
            // As in C460, COD_SIT is a stored ordinal.
            r.COD_SIT = t800.OrdinalDe<TOrvoCodSit>("COD_SIT", 9);
            r.NUM_CFE = t800.Texto("NUM_CFE");
            r.DT_DOC = t800.Data("DT_DOC");
            r.VL_CFE = t800.Dinheiro("VL_CFE");
            // The PIS and COFINS amounts, and their ST parts below, are read as Real and wrapped
            // in QVariant rather than read as money.
            r.VL_PIS = QVariant(t800.Real("VL_PIS"));
            r.VL_COFINS = QVariant(t800.Real("VL_COFINS"));
            // By length: 1 to 10 characters give 11 digits, 12 or 13 give 14 digits, and 11, 14 or
            // more stay as the trimmed text; a short text such as "ABC" stops the file.
            r.CNPJ_CPF = DocumentoC800(t800.Texto("CNPJ_CPF"));
            r.NR_SAT = t800.Texto("NR_SAT");
            r.CHV_CFE = t800.Texto("CHV_CFE");
            r.VL_DESC = t800.Dinheiro("VL_DESC");
            r.VL_MERC = t800.Dinheiro("VL_MERC");
            r.VL_OUT_DA = t800.Dinheiro("VL_OUT_DA");
            r.VL_ICMS = t800.Dinheiro("VL_ICMS");
            r.VL_PIS_ST = QVariant(t800.Real("VL_PIS_ST"));
            r.VL_COFINS_ST = QVariant(t800.Real("VL_COFINS_ST"));

            const qint64 c800 = t800.Chave();
            IniciarProgresso(3, t850.Quantidade(c800));
            t850.ParaCada(c800, [&] {
                AvancarProgresso(3);
                TRegistroC850& c = *b.RegistroC850New();
                c.CFOP = t850.Texto("CFOP");
                c.CST_ICMS = t850.Texto("CST_ICMS");
                c.ALIQ_ICMS = t850.Dinheiro("ALIQ_ICMS");
                c.VL_BC_ICMS = t850.Dinheiro("VL_BC_ICMS");
                c.VL_ICMS = t850.Dinheiro("VL_ICMS");
                c.VL_OPR = t850.Dinheiro("VL_OPR");
                c.COD_OBS = t850.Texto("COD_OBS");
            });
        });
        FOrvo->WriteBloco_C(false);
    });

    // C860 gets its own passes because it has no parent table, and they run only after every C800
    // pass has been written.
    EmPassadas(Conexao(), C860, FArquivo, Passada(), [&](const TFaixa& f) {
        TRegistrosLidos t860(Conexao(), C860, FArquivo, f), t890(Conexao(), C890, FArquivo, f);
        SomarProgresso(2, t860.Quantidade());
        t860.ParaCada(FArquivo, [&] {
            AvancarProgresso(2);
            TRegistroC860& r = *b.RegistroC860New();
            r.COD_MOD = t860.Texto("COD_MOD");
            r.NR_SAT = t860.Texto("NR_SAT");
            r.DT_DOC = t860.Data("DT_DOC");
            r.DOC_INI = t860.Texto("DOC_INI");
            r.DOC_FIN = t860.Texto("DOC_FIM");

            const qint64 c860 = t860.Chave();
            IniciarProgresso(3, t890.Quantidade(c860));
            t890.ParaCada(c860, [&] {
                AvancarProgresso(3);
                TRegistroC890& c = *b.RegistroC890New();
                c.CFOP = t890.Texto("CFOP");
                c.CST_ICMS = t890.Texto("CST_ICMS");
                c.ALIQ_ICMS = t890.Dinheiro("ALIQ_ICMS");
                c.VL_BC_ICMS = t890.Dinheiro("VL_BC_ICMS");
                c.VL_ICMS = t890.Dinheiro("VL_ICMS");
                c.VL_OPR = t890.Dinheiro("VL_OPR");
                c.COD_OBS = t890.Texto("COD_OBS");
            });
        });
        // Each C860 pass is written before the next range is read; the block's closing call
        // follows in EscreverBlocoC.
        FOrvo->WriteBloco_C(false);
    });
}
