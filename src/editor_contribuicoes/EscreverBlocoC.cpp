// Block C of the TXT output from the stored block C registers, establishment by establishment.
#include "editor_contribuicoes/ConversoesPISCOFINS.h"
#include "editor_contribuicoes/LeituraPISCOFINS.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"

#include "app_common/uSPEDConsts.h"
#include "editor_common/ConversoesRegistro.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"
#include "store_common/CamposC100.h"
#include "store_common/ImpressoraFiscal.h"
#include "store_common/RelatorioGeracao.h"

using namespace efdpc;
using namespace editorpc;
using editorsped::PosicaoDoCodigo;

namespace {
// C001 is a child of C010 here. The coupon families C400 and C490 are read under the
// establishment's C001 row; every other family is read directly under C010.
const TTabela TC010{"C010"}, TC001{"C001", &TC010};
// C100 notes, each with its C110 texts, C120 import documents and C170 items.
const TTabela TC100{"C100", &TC010}, TC110{"C110", &TC100}, TC120{"C120", &TC100}, TC170{"C170", &TC100};
const TTabela TC180{"C180", &TC010}, TC181{"C181", &TC180}, TC185{"C185", &TC180};
// C190 consolidations, each with C191 PIS lines, C195 COFINS lines and C199 import documents.
const TTabela TC190{"C190", &TC010}, TC191{"C191", &TC190}, TC195{"C195", &TC190}, TC199{"C199", &TC190};
// Printers (C400) and their reductions (C405). The reductions' PIS items (C481) and COFINS items
// (C485) hang from C405, not from C400.
const TTabela TC400{"C400", &TC001}, TC405{"C405", &TC400}, TC481{"C481", &TC405}, TC485{"C485", &TC405};
const TTabela TC490{"C490", &TC001}, TC491{"C491", &TC490}, TC495{"C495", &TC490};
// C500 documents with their C501 PIS and C505 COFINS lines.
const TTabela TC500{"C500", &TC010}, TC501{"C501", &TC500}, TC505{"C505", &TC500};
// CF-e SAT documents (C800) and summaries (C860), each with one item table by rate and one by
// quantity.
const TTabela TC800{"C800", &TC010}, TC810{"C810", &TC800}, TC820{"C820", &TC800};
const TTabela TC860{"C860", &TC010}, TC870{"C870", &TC860}, TC880{"C880", &TC860};

// Both CST helpers read the row's own column through the header's conversions: an unknown code
// stops the file, and an empty one gets the field's default.
TOrvoCstPis CstPis(TRegistrosLidos& ds) { return TOrvoCstPis(SituacaoTributariaPIS(ds.Texto("CST_PIS"))); }
TOrvoCstCofins CstCofins(TRegistrosLidos& ds)
{
    return TOrvoCstCofins(SituacaoTributariaCOFINS(ds.Texto("CST_COFINS")));
}

// The CF-e SAT item registers come in twins of the same fields: by rate (C810, C870) and by quantity (C820, C880).
template <class Item>
void LerItemCFePorAliquota(Item& i, TRegistrosLidos& c)
{
    // The fields are set by name, so any item record with these members compiles; C810 and C870
    // share this body.
    i.CFOP = c.Texto("CFOP");
    i.COD_ITEM = c.Texto("COD_ITEM");
    Numero(i.VL_ITEM, c, "VL_ITEM");
    i.CST_PIS = CstPis(c);
    Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
    Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
    Numero(i.VL_PIS, c, "VL_PIS");
    i.CST_COFINS = CstCofins(c);
    Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
    Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
    Numero(i.VL_COFINS, c, "VL_COFINS");
    i.COD_CTA = c.Texto("COD_CTA");
}

// Same as the by-rate template, with quantity bases and per-unit rates in place of percentage
// bases and rates; C820 and C880 share it.
template <class Item>
void LerItemCFePorQuantidade(Item& i, TRegistrosLidos& c)
{
    i.CFOP = c.Texto("CFOP");
    i.COD_ITEM = c.Texto("COD_ITEM");
    Numero(i.VL_ITEM, c, "VL_ITEM");
    i.CST_PIS = CstPis(c);
    Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
    Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
    Numero(i.VL_PIS, c, "VL_PIS");
    i.CST_COFINS = CstCofins(c);
    Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
    Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
    Numero(i.VL_COFINS, c, "VL_COFINS");
    i.COD_CTA = c.Texto("COD_CTA");
}
// A whole number the column's text must hold (empty or not a number stops the file).
int InteiroObrigatorio(TRegistrosLidos& ds, const char* Coluna) { return InteiroDeTexto(ds.Texto(Coluna)); }
} // namespace

// Ler receives each range of Topo rows under Pai and must add only that range's records. A write
// with false follows every range; the closing write with true is never made here.
template <class F>
void TArquivoSpeedFiscalPISCOFINS::PassadasDoBlocoC(const TTabela& Topo, qint64 Pai, const TTamanhoPassada& Tamanho,
                                                    F&& Ler)
{
    // Each pass is written at once and freed: the documents go under the establishment built last.
    EmPassadas(Conexao(), Topo, Pai, Tamanho, [&](const TFaixa& f) {
        // Ler runs before the write, so the records for range f are already in the tree when
        // WriteBloco_C sees them.
        Ler(f);
        FOrvo->WriteBloco_C(false);
    });
}

// Writes block C: the opener, then each family in turn for every C010 establishment, then the
// closing write with true.
void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC()
{
    TBloco_C& b = *FOrvo->Bloco_C();
    b.RegistroC001New()->IND_MOV = static_cast<TOrvoIndMov>(IndicadorMovimento("RegistroC001IND_MOV"));
    // Without movement only the opener goes out, closed at once with true.
    if (b.RegistroC001->IND_MOV == imSemDados) {
        FOrvo->WriteBloco_C(true);
        return;
    }

    // Establishment by establishment, each family in passes written and freed as they are read.
    TRegistrosLidos tC010(Conexao(), TC010, FArquivo), tC001(Conexao(), TC001, FArquivo);
    tC010.ParaCada(FArquivo, [&] {
        TRegistroC010& r = *b.RegistroC010New();
        r.CNPJ = tC010.Texto("CNPJ");
        // Only 2 gives the individualized form. " 2" trims to 2, while "1", an empty cell or a
        // non-number (toInt then gives 0) give the consolidated one.
        r.IND_ESCRI = tC010.Texto("IND_ESCRI").trimmed().toInt() == 2 ? IndEscriIndividualizado : IndEscriConsolidado;
        const qint64 IdC010 = tC010.Chave();
        // Each family writes its passes as it reads them, so the order of these calls is the order
        // of the families under this C010.
        EscreverBlocoC100(IdC010);
        EscreverBlocoC180(IdC010);
        EscreverBlocoC190(IdC010);
        // The coupons hang from the establishment's C001 row (the first one, should there be more).
        tC001.NoPrimeiro(IdC010, [&] {
            EscreverBlocoC400(tC001.Chave());
            EscreverBlocoC490(tC001.Chave());
        });
        EscreverBlocoC500(IdC010);
        EscreverBlocoC800(IdC010);
        EscreverBlocoC860(IdC010);
    });

    FOrvo->WriteBloco_C(true);
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC100(qint64 IdC010)
{
    TBloco_C& b = *FOrvo->Bloco_C();
    // Passes of C100 rows under this establishment, sized by Passada(); the four readers see only
    // range f.
    PassadasDoBlocoC(TC100, IdC010, Passada(), [&](const TFaixa& f) {
        TRegistrosLidos tC100(Conexao(), TC100, FArquivo, f), tC110(Conexao(), TC110, FArquivo, f), tC120(Conexao(),
            TC120, FArquivo, f), tC170(Conexao(), TC170, FArquivo, f);
        // Within range f, only this establishment's C100 rows are visited.
        tC100.ParaCada(IdC010, [&] {
            TRegistrosLidos& d = tC100;
            TRegistroC100& r = *b.RegistroC100New();
            r.IND_OPER = TOrvoIndTipoOper(d.Ordinal("IND_OPER", 2));
            r.IND_EMIT = TOrvoEmitente(d.Ordinal("IND_EMIT", 2));
            r.COD_PART = d.Texto("COD_PART");
            r.COD_MOD = d.Texto("COD_MOD");
            // SituacaoDocumento turns the stored code into the enum ordinal; an unknown code stops
            // the file.
            r.COD_SIT = TOrvoCodSit(SituacaoDocumento(d.Texto("COD_SIT")));
            r.SER = d.Texto("SER");
            r.NUM_DOC = d.Texto("NUM_DOC");
            r.CHV_NFE = d.Texto("CHV_NFE");
            r.DT_DOC = d.Data("DT_DOC");
            r.DT_E_S = d.Data("DT_E_S");
            Numero(r.VL_DOC, d, "VL_DOC");
            r.IND_PGTO = TOrvoIndPgto(IndicadorPagamento(d.Texto("IND_PGTO")));
            Numero(r.VL_DESC, d, "VL_DESC");
            Numero(r.VL_ABAT_NT, d, "VL_ABAT_NT");
            Numero(r.VL_MERC, d, "VL_MERC");
            r.IND_FRT = TOrvoIndFrt(IndicadorFrete(d.Texto("IND_FRT")));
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
            // A key or participant the filing lacks (the generation named them; the user may have edited since).
            // The document is named only then: every C100 of the file passes here.
            const camposc100::TDocumentoC100 c100{.Modelo = r.COD_MOD.trimmed(),
                                                  .Situacao = CodSitParaTexto(r.COD_SIT),
                                                  .Terceiros = r.IND_EMIT == edTerceiros,
                                                  .Chave = r.CHV_NFE,
                                                  .Participante = r.COD_PART};
            // The check only reports. The C100 record is already in the tree and stays there
            // whatever Recusado returns.
            if (camposc100::Recusado(camposc100::TEscrituracao::Contribuicoes, c100, FOrvo->DT_FIN())) {
                geracao::TDocumentoGeracao documento(r.COD_MOD.trimmed(), r.SER.trimmed(), r.NUM_DOC.trimmed(),
                                                     r.DT_DOC);
                // The report key joins the register name and the row key: row 42 gives "C100 42".
                documento.Chave = QStringLiteral("C100 ") + QString::number(tC100.Chave());
                FRelatorio->Documento(documento);
                camposc100::AnotarChave(*FRelatorio, camposc100::TEscrituracao::Contribuicoes, c100, FOrvo->DT_FIN());
                camposc100::AnotarParticipante(*FRelatorio, c100);
                FRelatorio->SemDocumento();
            }

            // C110, C120 and C170 are read over the same range f, so the children of every C100 in
            // this pass are available.
            tC110.ParaCada(tC100.Chave(), [&] {
                TRegistrosLidos& c = tC110;
                TRegistroC110& r110 = *b.RegistroC110New();
                r110.COD_INF = c.Texto("COD_INF");
                r110.TXT_COMPL = Texto255(c, "TXT_COMPL");
            });
            tC120.ParaCada(tC100.Chave(), [&] {
                TRegistrosLidos& c = tC120;
                TRegistroC120& r120 = *b.RegistroC120New();
                r120.COD_DOC_IMP = TOrvoDoctoImporta(c.Ordinal("COD_DOC_IMP", 2));
                r120.NUM_DOC__IMP = c.Texto("NUM_DOC_IMP");
                Numero(r120.PIS_IMP, c, "VL_PIS_IMP");
                Numero(r120.COFINS_IMP, c, "VL_COFINS_IMP");
                r120.NUM_ACDRAW = c.Texto("NUM_ACDRAW");
            });
            tC170.ParaCada(tC100.Chave(), [&] {
                TRegistrosLidos& c = tC170;
                TRegistroC170& i = *b.RegistroC170New();
                // NUM_ITEM is a text field in the record: the stored integer 3 becomes "3".
                i.NUM_ITEM = QString::number(c.Inteiro("NUM_ITEM"));
                i.COD_ITEM = c.Texto("COD_ITEM");
                i.DESCR_COMPL = c.Texto("DESCR_COMPL");
                Numero(i.QTD, c, "QTD");
                i.UNID = c.Texto("UNID");
                Numero(i.VL_ITEM, c, "VL_ITEM");
                Numero(i.VL_DESC, c, "VL_DESC");
                i.IND_MOV = TOrvoIndMovFisica(c.Ordinal("IND_MOV", 2));
                // CST_ICMS, CST_PIS and CST_COFINS are converted only when their cells have text;
                // an empty cell leaves the record's default.
                if (!c.Texto("CST_ICMS").isEmpty())
                    i.CST_ICMS = TOrvoCstIcms(SituacaoTributariaICMS(c.Texto("CST_ICMS")));
                i.CFOP = c.Texto("CFOP");
                i.COD_NAT = c.Texto("COD_NAT");
                Numero(i.VL_BC_ICMS, c, "VL_BC_ICMS");
                Numero(i.ALIQ_ICMS, c, "ALIQ_ICMS");
                Numero(i.VL_ICMS, c, "VL_ICMS");
                Numero(i.VL_BC_ICMS_ST, c, "VL_BC_ICMS_ST");
                Numero(i.ALIQ_ST, c, "ALIQ_ST");
                Numero(i.VL_ICMS_ST, c, "VL_ICMS_ST");
                // Inteiro gives 0 for null, so a missing IND_APUR is written as monthly. 1 is
                // decendial, and any other number, such as 2, is written empty.
                const int apuracao = Inteiro(c, "IND_APUR");
                i.IND_APUR = apuracao == 0 ? iaMensal : apuracao == 1 ? iaDecendial : iaVazio;
                // A code the filing does not hold is an empty field, not the register's first code (00, an
                // entry with credit).
                i.CST_IPI = c.Texto("CST_IPI").isEmpty() ? stipiVazio
                                                         : TOrvoCstIpi(SituacaoTributariaIPI(c.Texto("CST_IPI")));
                i.COD_ENQ = c.Texto("COD_ENQ");
                Numero(i.VL_BC_IPI, c, "VL_BC_IPI");
                Numero(i.ALIQ_IPI, c, "ALIQ_IPI");
                Numero(i.VL_IPI, c, "VL_IPI");
                if (!c.Texto("CST_PIS").isEmpty())
                    i.CST_PIS = CstPis(c);
                Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
                // Both the percentage rate and the rate per quantity are carried: ALIQ_PIS goes to
                // ALIQ_PIS_PERC and ALIQ_PIS_QUANT to ALIQ_PIS_R, and the COFINS pair below works
                // the same way.
                Numero(i.ALIQ_PIS_PERC, c, "ALIQ_PIS");
                Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
                Numero(i.ALIQ_PIS_R, c, "ALIQ_PIS_QUANT");
                Numero(i.VL_PIS, c, "VL_PIS");
                if (!c.Texto("CST_COFINS").isEmpty())
                    i.CST_COFINS = CstCofins(c);
                Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
                Numero(i.ALIQ_COFINS_PERC, c, "ALIQ_COFINS");
                Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
                Numero(i.ALIQ_COFINS_R, c, "ALIQ_COFINS_QUANT");
                Numero(i.VL_COFINS, c, "VL_COFINS");
                i.COD_CTA = c.Texto("COD_CTA");
            });
        });
    });
}

// C180 consolidations by item, each followed by its C181 PIS lines and C185 COFINS lines, read in
// passes of C180 rows.
void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC180(qint64 IdC010)
{
    TBloco_C& b = *FOrvo->Bloco_C();
    PassadasDoBlocoC(TC180, IdC010, Passada(), [&](const TFaixa& f) {
        TRegistrosLidos tC180(Conexao(), TC180, FArquivo, f), tC181(Conexao(), TC181, FArquivo, f), tC185(Conexao(),
            TC185, FArquivo, f);
        tC180.ParaCada(IdC010, [&] {
            TRegistrosLidos& d = tC180;
            TRegistroC180& r = *b.RegistroC180New();
            r.COD_MOD = d.Texto("COD_MOD");
            r.DT_DOC_INI = d.Data("DT_DOC_INI");
            r.DT_DOC_FIN = d.Data("DT_DOC_FIN");
            r.COD_ITEM = d.Texto("COD_ITEM");
            r.COD_NCM = d.Texto("COD_NCM");
            r.EX_IPI = d.Texto("EX_IPI");
            Numero(r.VL_TOT_ITEM, d, "VL_TOT_ITEM");
            tC181.ParaCada(tC180.Chave(), [&] {
                TRegistrosLidos& c = tC181;
                TRegistroC181& i = *b.RegistroC181New();
                // Here the CST is always converted, so an empty code takes the field's default
                // instead of being skipped as in C170.
                i.CST_PIS = CstPis(c);
                i.CFOP = c.Texto("CFOP");
                Numero(i.VL_ITEM, c, "VL_ITEM");
                Numero(i.VL_DESC, c, "VL_DESC");
                Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
                Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
                Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
                Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
                Numero(i.VL_PIS, c, "VL_PIS");
                i.COD_CTA = c.Texto("COD_CTA");
            });
            tC185.ParaCada(tC180.Chave(), [&] {
                TRegistrosLidos& c = tC185;
                TRegistroC185& i = *b.RegistroC185New();
                i.CST_COFINS = CstCofins(c);
                i.CFOP = c.Texto("CFOP");
                Numero(i.VL_ITEM, c, "VL_ITEM");
                Numero(i.VL_DESC, c, "VL_DESC");
                Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
                Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
                Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
                Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
                Numero(i.VL_COFINS, c, "VL_COFINS");
                i.COD_CTA = c.Texto("COD_CTA");
            });
        });
    });
}

// C190 consolidations by item with C191 and C195 lines per participant and C199 import documents,
// read in passes of C190 rows.
void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC190(qint64 IdC010)
{
    TBloco_C& b = *FOrvo->Bloco_C();
    PassadasDoBlocoC(TC190, IdC010, Passada(), [&](const TFaixa& f) {
        TRegistrosLidos tC190(Conexao(), TC190, FArquivo, f), tC191(Conexao(), TC191, FArquivo, f), tC195(Conexao(),
            TC195, FArquivo, f), tC199(Conexao(), TC199, FArquivo, f);
        tC190.ParaCada(IdC010, [&] {
            TRegistrosLidos& d = tC190;
            TRegistroC190& r = *b.RegistroC190New();
            r.COD_MOD = d.Texto("COD_MOD");
            r.DT_REF_INI = d.Data("DT_REF_INI");
            r.DT_REF_FIN = d.Data("DT_REF_FIN");
            r.COD_ITEM = d.Texto("COD_ITEM");
            r.COD_NCM = d.Texto("COD_NCM");
            r.EX_IPI = d.Texto("EX_IPI");
            Numero(r.VL_TOT_ITEM, d, "VL_TOT_ITEM");
            tC191.ParaCada(tC190.Chave(), [&] {
                TRegistrosLidos& c = tC191;
                TRegistroC191& i = *b.RegistroC191New();
                i.CNPJ_CPF_PART = c.Texto("CNPJ_CPF_PART");
                i.CST_PIS = CstPis(c);
                // CFOP must be a whole number here: an empty or non-numeric one stops the file. In
                // C491 and C495 the same case becomes 0.
                i.CFOP = InteiroObrigatorio(c, "CFOP");
                Numero(i.VL_ITEM, c, "VL_ITEM");
                Numero(i.VL_DESC, c, "VL_DESC");
                Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
                Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
                Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
                // The rate per quantity the edit dialog stores belongs in the file too.
                Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
                Numero(i.VL_PIS, c, "VL_PIS");
                i.COD_CTA = c.Texto("COD_CTA");
            });
            tC195.ParaCada(tC190.Chave(), [&] {
                TRegistrosLidos& c = tC195;
                TRegistroC195& i = *b.RegistroC195New();
                i.CNPJ_CPF_PART = c.Texto("CNPJ_CPF_PART");
                i.CST_COFINS = CstCofins(c);
                i.CFOP = InteiroObrigatorio(c, "CFOP");
                Numero(i.VL_ITEM, c, "VL_ITEM");
                Numero(i.VL_DESC, c, "VL_DESC");
                Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
                Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
                Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
                Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
                Numero(i.VL_COFINS, c, "VL_COFINS");
                i.COD_CTA = c.Texto("COD_CTA");
            });
            tC199.ParaCada(tC190.Chave(), [&] {
                TRegistrosLidos& c = tC199;
                TRegistroC199& i = *b.RegistroC199New();
                i.COD_DOC_IMP = TOrvoDoctoImporta(c.Ordinal("COD_DOC_IMP", 2));
                // NUM_DOC_IMP goes to the record's NUM_DOC__IMP, as in C120.
                i.NUM_DOC__IMP = c.Texto("NUM_DOC_IMP");
                Numero(i.VL_PIS_IMP, c, "VL_PIS_IMP");
                Numero(i.VL_COFINS_IMP, c, "VL_COFINS_IMP");
                i.NUM_ACDRAW = c.Texto("NUM_ACDRAW");
            });
        });
    });
}

// Reads the printers under one C001, one printer per outer pass, and for each printer its
// reductions in inner passes.
void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC400(qint64 IdC001)
{
    TBloco_C& b = *FOrvo->Bloco_C();
    // Printer by printer, its month of reductions in passes bounded by their items: the printer's line goes out
    // once and stays in the writer as the parent of the reductions of the next pass.
    PassadasDoBlocoC(TC400, IdC001, TTamanhoPassada{1}, [&](const TFaixa& f) {
        TRegistrosLidos tC400(Conexao(), TC400, FArquivo, f);
        // Holds the key of the printer read in this range. If the range yields no C400 row it
        // stays 0, and no reductions are read.
        qint64 IdC400 = 0;
        geracao::TDocumentoGeracao dia;  // the printer's day, as the report names a reduction
        tC400.ParaCada(IdC001, [&] {
            TRegistrosLidos& d = tC400;
            TRegistroC400& r = *b.RegistroC400New();
            r.COD_MOD = d.Texto("COD_MOD");
            r.ECF_MOD = d.Texto("ECF_MOD");
            r.ECF_FAB = d.Texto("ECF_FAB");
            r.ECF_CX = Inteiro(d, "ECF_CX");
            IdC400 = d.Chave();
            // The report names a day by model and maker serial; the date is filled in from each
            // reduction.
            dia = geracao::TDocumentoGeracao(r.COD_MOD.trimmed(), r.ECF_FAB.trimmed());
            // Empty model, serial or till number are noted. The till number goes in as text, so a
            // null ECF_CX appears as "0".
            impressorafiscal::AnotarCamposVazios(*FRelatorio, impressorafiscal::TEscrituracao::Contribuicoes,
                                                 {r.ECF_MOD, r.ECF_FAB, QString::number(r.ECF_CX)});
        });
        if (IdC400 == 0)
            return;
        // Inner passes are sized by C481 rows; the C405, C481 and C485 readers use range f405, not
        // the outer f.
        PassadasDoBlocoC(TC405, IdC400, Passada(&TC481), [&](const TFaixa& f405) {
            TRegistrosLidos tC405(Conexao(), TC405, FArquivo, f405), tC481(Conexao(), TC481, FArquivo, f405),
                tC485(Conexao(), TC485, FArquivo, f405);
            tC405.ParaCada(IdC400, [&] {
                TRegistrosLidos& z = tC405;
                TRegistroC405& r405 = *b.RegistroC405New();
                r405.DT_DOC = z.Data("DT_DOC");
                // Counters are rounded to the nearest whole number with halves to even: 12.5 gives
                // 12 and 13.5 gives 14.
                r405.CRO = InteiroArredondado(z, "CRO");
                r405.CRZ = InteiroArredondado(z, "CRZ");
                r405.NUM_COO_FIN = InteiroArredondado(z, "NUM_COO_FIN");
                Numero(r405.GT_FIN, z, "GT_FIN");
                Numero(r405.VL_BRT, z, "VL_BRT");
                // The date is set before the counters are noted, so each note carries this
                // reduction's date.
                dia.Data = r405.DT_DOC;
                impressorafiscal::AnotarContadores(*FRelatorio, impressorafiscal::TEscrituracao::Contribuicoes, dia,
                                                   {r405.CRO, r405.CRZ, r405.NUM_COO_FIN});
                tC481.ParaCada(tC405.Chave(), [&] {
                    TRegistrosLidos& c = tC481;
                    TRegistroC481& i = *b.RegistroC481New();
                    i.CST_PIS = CstPis(c);
                    Numero(i.VL_ITEM, c, "VL_ITEM");
                    Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
                    Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
                    Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
                    Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
                    Numero(i.VL_PIS, c, "VL_PIS");
                    i.COD_ITEM = c.Texto("COD_ITEM");
                    i.COD_CTA = c.Texto("COD_CTA");
                });
                tC485.ParaCada(tC405.Chave(), [&] {
                    TRegistrosLidos& c = tC485;
                    TRegistroC485& i = *b.RegistroC485New();
                    i.CST_COFINS = CstCofins(c);
                    Numero(i.VL_ITEM, c, "VL_ITEM");
                    Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
                    Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
                    Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
                    Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
                    Numero(i.VL_COFINS, c, "VL_COFINS");
                    i.COD_ITEM = c.Texto("COD_ITEM");
                    i.COD_CTA = c.Texto("COD_CTA");
                });
            });
        });
    });
}

// C490 coupon consolidations under one C001, with C491 PIS and C495 COFINS lines, read in passes
// sized by C491 rows.
void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC490(qint64 IdC001)
{
    TBloco_C& b = *FOrvo->Bloco_C();
    // An empty or non-numeric CFOP of a coupon consolidation is written as 0.
    auto cfop = [](TRegistrosLidos& c) {
        bool ok = false;
        const int n = c.Texto("CFOP").trimmed().toInt(&ok);
        // "5102" and " 5102 " both give 5102, while "" and "51A" give 0.
        return ok ? n : 0;
    };
    PassadasDoBlocoC(TC490, IdC001, Passada(&TC491), [&](const TFaixa& f) {
        TRegistrosLidos tC490(Conexao(), TC490, FArquivo, f), tC491(Conexao(), TC491, FArquivo, f), tC495(Conexao(),
            TC495, FArquivo, f);
        tC490.ParaCada(IdC001, [&] {
            TRegistrosLidos& d = tC490;
            TRegistroC490& r = *b.RegistroC490New();
            r.DT_DOC_INI = d.Data("DT_DOC_INI");
            r.DT_DOC_FIN = d.Data("DT_DOC_FIN");
            r.COD_MOD = d.Texto("COD_MOD");
            tC491.ParaCada(tC490.Chave(), [&] {
                TRegistrosLidos& c = tC491;
                TRegistroC491& i = *b.RegistroC491New();
                i.COD_ITEM = c.Texto("COD_ITEM");
                i.CST_PIS = CstPis(c);
                i.CFOP = cfop(c);
                Numero(i.VL_ITEM, c, "VL_ITEM");
                Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
                Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
                Numero(i.QUANT_BC_PIS, c, "QUANT_BC_PIS");
                Numero(i.ALIQ_PIS_QUANT, c, "ALIQ_PIS_QUANT");
                Numero(i.VL_PIS, c, "VL_PIS");
                i.COD_CTA = c.Texto("COD_CTA");
            });
            tC495.ParaCada(tC490.Chave(), [&] {
                TRegistrosLidos& c = tC495;
                TRegistroC495& i = *b.RegistroC495New();
                i.COD_ITEM = c.Texto("COD_ITEM");
                i.CST_COFINS = CstCofins(c);
                i.CFOP = cfop(c);
                Numero(i.VL_ITEM, c, "VL_ITEM");
                Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
                Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
                Numero(i.QUANT_BC_COFINS, c, "QUANT_BC_COFINS");
                Numero(i.ALIQ_COFINS_QUANT, c, "ALIQ_COFINS_QUANT");
                Numero(i.VL_COFINS, c, "VL_COFINS");
                i.COD_CTA = c.Texto("COD_CTA");
            });
        });
    });
}

// C500 documents with their C501 and C505 lines. Unlike C100, the codes here are looked up as
// positions in shared tables, with 0 passed as the fallback.
void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC500(qint64 IdC010)
{
    TBloco_C& b = *FOrvo->Bloco_C();
    PassadasDoBlocoC(TC500, IdC010, Passada(), [&](const TFaixa& f) {
        TRegistrosLidos tC500(Conexao(), TC500, FArquivo, f), tC501(Conexao(), TC501, FArquivo, f), tC505(Conexao(),
            TC505, FArquivo, f);
        tC500.ParaCada(IdC010, [&] {
            TRegistrosLidos& d = tC500;
            TRegistroC500& r = *b.RegistroC500New();
            r.COD_PART = d.Texto("COD_PART");
            r.COD_MOD = d.Texto("COD_MOD");
            r.COD_SIT = TOrvoCodSit(PosicaoDoCodigo(TabelaCodSit, d.Texto("COD_SIT"), 0));
            r.SER = d.Texto("SER");
            // SUB_SER is optional but must be a whole number when present; NUM_DOC is always
            // required.
            if (!d.Texto("SUB_SER").isEmpty())
                r.SUB = InteiroObrigatorio(d, "SUB_SER");
            r.NUM_DOC = InteiroObrigatorio(d, "NUM_DOC");
            r.DT_DOC = d.Data("DT_DOC");
            r.DT_ENT = d.Data("DT_ENT");
            Numero(r.VL_DOC, d, "VL_DOC");
            Numero(r.VL_ICMS, d, "VL_ICMS");
            r.COD_INF = d.Texto("COD_INF");
            Numero(r.VL_PIS, d, "VL_PIS");
            Numero(r.VL_COFINS, d, "VL_COFINS");
            // EFD Contribuições takes the bills of its entries, a third party's.
            editorsped::AnotarParticipanteGravado(*FRelatorio, QStringLiteral("C500"), d, true);
            tC501.ParaCada(tC500.Chave(), [&] {
                TRegistrosLidos& c = tC501;
                TRegistroC501& i = *b.RegistroC501New();
                // CST and NAT_BC_CRED are found through PosicaoDoCodigo in their tables, with 0
                // passed as the fallback, not through the header's converters.
                i.CST_PIS = TOrvoCstPis(PosicaoDoCodigo(TabelaCstPis, c.Texto("CST_PIS"), 0));
                Numero(i.VL_ITEM, c, "VL_ITEM");
                i.NAT_BC_CRED = TOrvoNatBcCred(PosicaoDoCodigo(TabelaNatBcCred, c.Texto("NAT_BC_CRED"), 0));
                Numero(i.VL_BC_PIS, c, "VL_BC_PIS");
                Numero(i.ALIQ_PIS, c, "ALIQ_PIS");
                Numero(i.VL_PIS, c, "VL_PIS");
                i.COD_CTA = c.Texto("COD_CTA");
            });
            tC505.ParaCada(tC500.Chave(), [&] {
                TRegistrosLidos& c = tC505;
                TRegistroC505& i = *b.RegistroC505New();
                i.CST_COFINS = TOrvoCstCofins(PosicaoDoCodigo(TabelaCstCofins, c.Texto("CST_COFINS"), 0));
                Numero(i.VL_ITEM, c, "VL_ITEM");
                i.NAT_BC_CRED = TOrvoNatBcCred(PosicaoDoCodigo(TabelaNatBcCred, c.Texto("NAT_BC_CRED"), 0));
                Numero(i.VL_BC_COFINS, c, "VL_BC_COFINS");
                Numero(i.ALIQ_COFINS, c, "ALIQ_COFINS");
                Numero(i.VL_COFINS, c, "VL_COFINS");
                i.COD_CTA = c.Texto("COD_CTA");
            });
        });
    });
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC800(qint64 IdC010)
{
    // Added to the tree as stored; the writer decides which of them reach the file.
    TBloco_C& b = *FOrvo->Bloco_C();
    // Passes of C800 rows, sized by Passada() with no item table, unlike C860.
    PassadasDoBlocoC(TC800, IdC010, Passada(), [&](const TFaixa& f) {
        TRegistrosLidos tC800(Conexao(), TC800, FArquivo, f), tC810(Conexao(), TC810, FArquivo, f), tC820(Conexao(),
            TC820, FArquivo, f);
        tC800.ParaCada(IdC010, [&] {
            TRegistrosLidos& d = tC800;
            TRegistroC800& r = *b.RegistroC800New();
            r.COD_MOD = d.Texto("COD_MOD");
            // COD_SIT is the code's position in TabelaCodSit with fallback 0, as in C500.
            r.COD_SIT = TOrvoCodSit(PosicaoDoCodigo(TabelaCodSit, d.Texto("COD_SIT"), 0));
            r.NUM_CFE = Inteiro(d, "NUM_CFE");
            r.DT_DOC = d.Data("DT_DOC");
            Numero(r.VL_CFE, d, "VL_CFE");
            Numero(r.VL_PIS, d, "VL_PIS");
            Numero(r.VL_COFINS, d, "VL_COFINS");
            r.CNPJ_CPF = d.Texto("CNPJ_CPF");
            r.NR_SAT = d.Texto("NR_SAT");
            r.CHV_CFE = d.Texto("CHV_CFE");
            Numero(r.VL_DESC, d, "VL_DESC");
            Numero(r.VL_MERC, d, "VL_MERC");
            Numero(r.VL_OUT_DA, d, "VL_OUT_DA");
            Numero(r.VL_ICMS, d, "VL_ICMS");
            Numero(r.VL_PIS_ST, d, "VL_PIS_ST");
            Numero(r.VL_COFINS_ST, d, "VL_COFINS_ST");
            // Each C810 and C820 row of this C800 fills a new item through the shared templates.
            tC810.ParaCada(tC800.Chave(), [&] { LerItemCFePorAliquota(*b.RegistroC810New(), tC810); });
            tC820.ParaCada(tC800.Chave(), [&] { LerItemCFePorQuantidade(*b.RegistroC820New(), tC820); });
        });
    });
}

void TArquivoSpeedFiscalPISCOFINS::EscreverBlocoC860(qint64 IdC010)
{
    TBloco_C& b = *FOrvo->Bloco_C();
    // C860 summaries with their C870 and C880 items, read in passes sized by C870 rows.
    PassadasDoBlocoC(TC860, IdC010, Passada(&TC870), [&](const TFaixa& f) {
        TRegistrosLidos tC860(Conexao(), TC860, FArquivo, f), tC870(Conexao(), TC870, FArquivo, f), tC880(Conexao(),
            TC880, FArquivo, f);
        tC860.ParaCada(IdC010, [&] {
            TRegistrosLidos& d = tC860;
            TRegistroC860& r = *b.RegistroC860New();
            r.COD_MOD = d.Texto("COD_MOD");
            // NR_SAT, DOC_INI and DOC_FIM must be whole numbers; empty or non-numeric text stops
            // the file. C800 keeps NR_SAT as text instead.
            r.NR_SAT = InteiroObrigatorio(d, "NR_SAT");
            r.DT_DOC = d.Data("DT_DOC");
            r.DOC_INI = InteiroObrigatorio(d, "DOC_INI");
            r.DOC_FIM = InteiroObrigatorio(d, "DOC_FIM");
            tC870.ParaCada(tC860.Chave(), [&] { LerItemCFePorAliquota(*b.RegistroC870New(), tC870); });
            tC880.ParaCada(tC860.Chave(), [&] { LerItemCFePorQuantidade(*b.RegistroC880New(), tC880); });
        });
    });
}
