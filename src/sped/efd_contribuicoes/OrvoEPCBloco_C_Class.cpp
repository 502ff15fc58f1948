/*
 * Builds block C of an EFD-Contribuições text file: the C001 opener, one C010 per establishment
 * with its document records beneath it, and the C990 closer carrying the block's line total.
 * Callers fill the tree through the RegistroCxxxNew builders, each of which appends under the last
 * C010 and the last parent record at each level. The Write methods then walk the tree
 * parent-first, and RegistroC990->QTD_LIN_C counts every line written so far. The block can be
 * written in several passes. Per-record counters, the clearing of document lists after each pass
 * and the printer kept in FC400Aberto let a later pass add only the documents created since.
 * WriteRegistroC990 must come last because it empties the printer lists and stops that
 * continuation.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_M.h"
#include "sped/txt/OrvoSPEDCodigos.h"

namespace efdpc {

namespace {

// Two cases exist: edEmissaoPropria gives "0" and edTerceiros gives "1". Any other value leaves
// the switch and becomes an empty field.
QString IndEmitParaTexto(TOrvoEmitente v)
{
    switch (v) {
    case edEmissaoPropria: return QStringLiteral("0");
    case edTerceiros: return QStringLiteral("1");
    }
    return QString();
}

// The codes start at "1" here, not "0": IndEscriConsolidado gives "1" and IndEscriIndividualizado
// gives "2". Anything else becomes an empty field.
QString IndEscriParaTexto(TOrvoIndEscrituracao v)
{
    switch (v) {
    case IndEscriConsolidado: return QStringLiteral("1");
    case IndEscriIndividualizado: return QStringLiteral("2");
    }
    return QString();
}

// "Sem pagamento" changed its code from 9 to 2 in July 2012.
QString IndPgtoParaTexto(TOrvoIndPgto v, TDateTime DT_INI)
{
    // The output depends on both the enum value and the period start. Only tpSemPagamento looks at
    // DT_INI.
    switch (v) {
    case tpVista: return QStringLiteral("0");
    case tpPrazo: return QStringLiteral("1");
    case tpSemPagamento: {
        // A function-local static, so the date is built once, on the first call that reaches this
        // case.
        static const TDateTime Julho2012 = Data(2012, 7, 1);
        // A period starting one day before Julho2012 writes "9". A period starting on Julho2012
        // itself or later writes "2".
        return DT_INI < Julho2012 ? QStringLiteral("9") : QStringLiteral("2");
    }
    // tpNenhum gives an empty field. WriteRegistroC100 sets this value for cancelled documents so
    // that their payment indicator is blank.
    case tpNenhum: break;
    }
    return QString();
}

// Shared by C120 and C199: diImportacao gives "0" and diSimplificadaImport gives "1". Other values
// give an empty field.
QString DoctoImportaParaTexto(TOrvoDoctoImporta v)
{
    switch (v) {
    case diImportacao: return QStringLiteral("0");
    case diSimplificadaImport: return QStringLiteral("1");
    }
    return QString();
}

// Used for the physical-movement field of C170: mfSim writes "0" and mfNao writes "1".
QString IndMovFisicaParaTexto(TOrvoIndMovFisica v)
{
    switch (v) {
    case mfSim: return QStringLiteral("0");
    case mfNao: return QStringLiteral("1");
    }
    return QString();
}

// iaVazio, like any unlisted value, writes an empty field. This lets a C170 with no IPI apuration
// leave IND_APUR blank.
QString ApuracaoIPIParaTexto(TOrvoApuracaoIPI v)
{
    switch (v) {
    case iaMensal: return QStringLiteral("0");
    case iaDecendial: return QStringLiteral("1");
    case iaVazio: break;
    }
    return QString();
}


// An inclusive range test. It treats every TOrvoCodSit declared from sdfCancelado through
// sdfInutilizado as cancelled, so it depends on the declaration order of that enum.
bool Cancelado(TOrvoCodSit v) { return v >= sdfCancelado && v <= sdfInutilizado; }

// The CF-e SAT summaries exist in the layout from May 2015 on.
bool ComC860(TDateTime DT_INI)
{
    // Built once, on the first call.
    static const TDateTime Maio2015 = Data(2015, 5, 1);
    // A period that starts exactly on Maio2015 already gets the C860 group, because the test is
    // >=.
    return DT_INI >= Maio2015;
}

} // namespace

// The call is qualified, so this class's own PreparaRegistros runs even if a derived class
// overrides it.
TBloco_C::TBloco_C() { TBloco_C::PreparaRegistros(); }

TBloco_C::~TBloco_C() = default;

void TBloco_C::PreparaRegistros()
{
    // Replacing both records drops every establishment and document of an earlier file together
    // with the closer and its line total.
    RegistroC001 = std::make_unique<TRegistroC001>();
    RegistroC990 = std::make_unique<TRegistroC990>();
    // No printer from before the reset can be continued by WriteRegistroC400.
    FC400Aberto = nullptr;
    // Runs after the records exist, so the write counters start over with the new tree.
    ZeraContadores();
}

void TBloco_C::DescartaRegistros()
{
    // Cleared before the lists go away, so FC400Aberto is never left pointing into released
    // records.
    FC400Aberto = nullptr;
    RegistroC001.reset();
    RegistroC990.reset();
}

// ---- Builders (no parent check: an empty level fails with the list's index error, adding nothing)

TRegistroC010* TBloco_C::RegistroC010New() { return RegistroC001->RegistroC010.New(); }
// Every builder below starts from UltimoC010() and descends through Last() at each level. A new
// child therefore always goes under the most recently added parent of its kind.
TRegistroC100* TBloco_C::RegistroC100New() { return UltimoC010().RegistroC100.New(); }
TRegistroC110* TBloco_C::RegistroC110New() { return UltimoC010().RegistroC100.Last().RegistroC110.New(); }
TRegistroC111* TBloco_C::RegistroC111New() { return UltimoC010().RegistroC100.Last().RegistroC111.New(); }
TRegistroC120* TBloco_C::RegistroC120New() { return UltimoC010().RegistroC100.Last().RegistroC120.New(); }
TRegistroC170* TBloco_C::RegistroC170New() { return UltimoC010().RegistroC100.Last().RegistroC170.New(); }
TRegistroC175* TBloco_C::RegistroC175New() { return UltimoC010().RegistroC100.Last().RegistroC175.New(); }
TRegistroC180* TBloco_C::RegistroC180New() { return UltimoC010().RegistroC180.New(); }
TRegistroC181* TBloco_C::RegistroC181New() { return UltimoC010().RegistroC180.Last().RegistroC181.New(); }
TRegistroC185* TBloco_C::RegistroC185New() { return UltimoC010().RegistroC180.Last().RegistroC185.New(); }
TRegistroC188* TBloco_C::RegistroC188New() { return UltimoC010().RegistroC180.Last().RegistroC188.New(); }
TRegistroC190* TBloco_C::RegistroC190New() { return UltimoC010().RegistroC190.New(); }
TRegistroC191* TBloco_C::RegistroC191New() { return UltimoC010().RegistroC190.Last().RegistroC191.New(); }
TRegistroC195* TBloco_C::RegistroC195New() { return UltimoC010().RegistroC190.Last().RegistroC195.New(); }
TRegistroC198* TBloco_C::RegistroC198New() { return UltimoC010().RegistroC190.Last().RegistroC198.New(); }
TRegistroC199* TBloco_C::RegistroC199New() { return UltimoC010().RegistroC190.Last().RegistroC199.New(); }
TRegistroC380* TBloco_C::RegistroC380New() { return UltimoC010().RegistroC380.New(); }
TRegistroC381* TBloco_C::RegistroC381New() { return UltimoC010().RegistroC380.Last().RegistroC381.New(); }
TRegistroC385* TBloco_C::RegistroC385New() { return UltimoC010().RegistroC380.Last().RegistroC385.New(); }
TRegistroC395* TBloco_C::RegistroC395New() { return UltimoC010().RegistroC395.New(); }
TRegistroC396* TBloco_C::RegistroC396New() { return UltimoC010().RegistroC395.Last().RegistroC396.New(); }
TRegistroC400* TBloco_C::RegistroC400New() { return UltimoC010().RegistroC400.New(); }
TRegistroC405* TBloco_C::RegistroC405New() { return UltimoC010().RegistroC400.Last().RegistroC405.New(); }
// Two Last() calls deep: a C481 needs a C400 that already has at least one C405 under the last
// establishment.
TRegistroC481* TBloco_C::RegistroC481New() { return UltimoC010().RegistroC400.Last().RegistroC405.Last().RegistroC481.New(); }
TRegistroC485* TBloco_C::RegistroC485New() { return UltimoC010().RegistroC400.Last().RegistroC405.Last().RegistroC485.New(); }
TRegistroC489* TBloco_C::RegistroC489New() { return UltimoC010().RegistroC400.Last().RegistroC489.New(); }
TRegistroC490* TBloco_C::RegistroC490New() { return UltimoC010().RegistroC490.New(); }
TRegistroC491* TBloco_C::RegistroC491New() { return UltimoC010().RegistroC490.Last().RegistroC491.New(); }
TRegistroC495* TBloco_C::RegistroC495New() { return UltimoC010().RegistroC490.Last().RegistroC495.New(); }
TRegistroC499* TBloco_C::RegistroC499New() { return UltimoC010().RegistroC490.Last().RegistroC499.New(); }
TRegistroC500* TBloco_C::RegistroC500New() { return UltimoC010().RegistroC500.New(); }
TRegistroC501* TBloco_C::RegistroC501New() { return UltimoC010().RegistroC500.Last().RegistroC501.New(); }
TRegistroC505* TBloco_C::RegistroC505New() { return UltimoC010().RegistroC500.Last().RegistroC505.New(); }
TRegistroC509* TBloco_C::RegistroC509New() { return UltimoC010().RegistroC500.Last().RegistroC509.New(); }
TRegistroC600* TBloco_C::RegistroC600New() { return UltimoC010().RegistroC600.New(); }
TRegistroC601* TBloco_C::RegistroC601New() { return UltimoC010().RegistroC600.Last().RegistroC601.New(); }
TRegistroC605* TBloco_C::RegistroC605New() { return UltimoC010().RegistroC600.Last().RegistroC605.New(); }
TRegistroC609* TBloco_C::RegistroC609New() { return UltimoC010().RegistroC600.Last().RegistroC609.New(); }
TRegistroC800* TBloco_C::RegistroC800New() { return UltimoC010().RegistroC800.New(); }
TRegistroC810* TBloco_C::RegistroC810New() { return UltimoC010().RegistroC800.Last().RegistroC810.New(); }
TRegistroC820* TBloco_C::RegistroC820New() { return UltimoC010().RegistroC800.Last().RegistroC820.New(); }
TRegistroC830* TBloco_C::RegistroC830New() { return UltimoC010().RegistroC800.Last().RegistroC830.New(); }
TRegistroC860* TBloco_C::RegistroC860New() { return UltimoC010().RegistroC860.New(); }
TRegistroC870* TBloco_C::RegistroC870New() { return UltimoC010().RegistroC860.Last().RegistroC870.New(); }
TRegistroC880* TBloco_C::RegistroC880New() { return UltimoC010().RegistroC860.Last().RegistroC880.New(); }
TRegistroC890* TBloco_C::RegistroC890New() { return UltimoC010().RegistroC860.Last().RegistroC890.New(); }

// ---- Opener, establishments, closer

void TBloco_C::WriteRegistroC001()
{
    // Later passes only add documents: the opener goes out once.
    if (RegistroC990->QTD_LIN_C == 0) {
        // QTD_LIN_C being zero marks the first pass. IND_MOV is written as an integer.
        Add(Linha(QStringLiteral("C001")).i(RegistroC001->IND_MOV));
        // Once the count is 1, later calls skip the opener and only append documents.
        RegistroC990->QTD_LIN_C += 1;
    }
    // With any other IND_MOV the block holds only the opener and the closer.
    if (RegistroC001->IND_MOV == imComDados) WriteRegistroC010(*RegistroC001);
}

void TBloco_C::WriteRegistroC010(TRegistroC001& C001)
{
    // The establishment list is never cleared. RegistroC010Count remembers how many C010 lines
    // have already been written.
    TRegistroC010List& lista = C001.RegistroC010;
    const int N = lista.Count();
    // For example, with 2 establishments on the first pass the counter goes from 0 to 2 and both
    // get a C010 line plus their documents. On a second pass with still 2, only the documents of
    // item 1 are written.
    if (RegistroC010Count < N) {
        for (int i = RegistroC010Count; i < N; ++i) {
            TRegistroC010& r = lista.Items(i);
            // Every new establishment's CNPJ is validated before its line is built, and the
            // invalid CNPJ is placed in the message.
            Check(CNPJValido(r.CNPJ), QStringLiteral("(C-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
                  {r.CNPJ});
            // The line total grows only when EscreverLinha reports that it wrote the line. The
            // CNPJ field is sized to 14.
            if (EscreverLinha(Linha(QStringLiteral("C010")).t(r.CNPJ, 14).t(IndEscriParaTexto(r.IND_ESCRI))))
                RegistroC990->QTD_LIN_C += 1;
            // Documents are written right after their own C010 line, so they appear under the
            // right establishment.
            WriteFilhosC010(r);
        }
        // The next pass starts after the establishments written here.
        RegistroC010Count = N;
    } else if (N > 0) {
        // Nothing new at this level: the documents added since the last pass go under the last establishment.
        WriteFilhosC010(lista.Items(RegistroC010Count - 1));
    }
    // With data announced but no establishment there is nothing to write below the opener.
}

void TBloco_C::WriteFilhosC010(TRegistroC010& C010)
{
    // The call order fixes the order of the record groups in the file: C100 before C180, and so on
    // through C800.
    WriteRegistroC100(C010);
    WriteRegistroC180(C010);
    WriteRegistroC190(C010);
    WriteRegistroC380(C010);
    WriteRegistroC395(C010);
    WriteRegistroC400(C010);
    WriteRegistroC490(C010);
    WriteRegistroC500(C010);
    WriteRegistroC600(C010);
    WriteRegistroC800(C010);
    // C860 and its children are written only for periods accepted by ComC860. Before that, any
    // C860 records built remain unwritten.
    if (ComC860(DT_INI)) WriteRegistroC860(C010);
}

void TBloco_C::WriteRegistroC990()
{
    // The block is done: no later pass continues the last printer.
    if (RegistroC001)
        for (TRegistroC010& c010 : RegistroC001->RegistroC010) c010.RegistroC400.Clear();
    // With the C400 lists emptied and no open printer, a later pass cannot append reductions under
    // a printer of this block.
    FC400Aberto = nullptr;
    // For example, an opener, one C010 and one C100 make 3 lines, so C990 writes 4.
    RegistroC990->QTD_LIN_C += 1; // the closer counts itself
    Add(Linha(QStringLiteral("C990")).i(RegistroC990->QTD_LIN_C));
}

// ---- Invoices

void TBloco_C::WriteRegistroC100(TRegistroC010& C010)
{
    // EscreverLista receives the list, its running counter and the block line total. The first
    // lambda builds one C100 line and the second writes that document's children right after it.
    EscreverLista(
        C010.RegistroC100, RegistroC100Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC100& r) {
            // The blanking below changes the stored record, not only the output, so the record
            // stays blanked after this pass.
            const bool cancelado = Cancelado(r.COD_SIT);
            if (cancelado) {
                // A cancelled, denied or voided document carries only its identification.
                r.DT_DOC = TDateTime();
                r.DT_E_S = TDateTime();
                r.IND_FRT = tfNenhum;
                r.IND_PGTO = tpNenhum;
                r.COD_PART.clear();
                for (Currency* v : {&r.VL_DOC, &r.VL_DESC, &r.VL_ABAT_NT, &r.VL_MERC, &r.VL_FRT, &r.VL_SEG, &r.VL_OUT_DA,
                                    &r.VL_BC_ICMS, &r.VL_ICMS, &r.VL_BC_ICMS_ST, &r.VL_ICMS_ST, &r.VL_IPI, &r.VL_PIS,
                                    &r.VL_COFINS, &r.VL_PIS_ST, &r.VL_COFINS_ST})
                    *v = Currency();
                // Only an inutilizado number also loses its access key. A cancelled or denied
                // document keeps CHV_NFE.
                if (r.COD_SIT == sdfInutilizado) r.CHV_NFE.clear();
            }
            TLinha l = Linha(QStringLiteral("C100"));
            l.t(IndTipoOperParaTexto(r.IND_OPER)).t(IndEmitParaTexto(r.IND_EMIT)).t(r.COD_PART).t(r.COD_MOD)
                .t(CodSitParaTexto(r.COD_SIT)).t(r.SER).t(r.NUM_DOC).t(r.CHV_NFE).dq(r.DT_DOC).dq(r.DT_E_S);
            // For a cancelled document every amount uses nq, so the values zeroed above become
            // empty fields. Otherwise n writes them, zero included.
            auto money = [&](Currency v) { cancelado ? l.nq(v) : l.n(v); };
            money(r.VL_DOC);
            // The indicators sit between the amounts in layout order. This is why the amounts are
            // written one at a time instead of in a single loop.
            l.t(IndPgtoParaTexto(r.IND_PGTO, DT_INI));
            money(r.VL_DESC);
            money(r.VL_ABAT_NT);
            money(r.VL_MERC);
            l.t(IndFrtParaTexto(r.IND_FRT));
            // The remaining twelve amounts follow IND_FRT in this exact order. Reordering the list
            // shifts every later field.
            for (Currency v : {r.VL_FRT, r.VL_SEG, r.VL_OUT_DA, r.VL_BC_ICMS, r.VL_ICMS, r.VL_BC_ICMS_ST, r.VL_ICMS_ST,
                               r.VL_IPI, r.VL_PIS, r.VL_COFINS, r.VL_PIS_ST, r.VL_COFINS_ST})
                money(v);
            return l;
        },
        [&](TRegistroC100& r) {
            // The C110–C175 lists are not cleared on their own. They disappear with their C100
            // when the list is cleared below.
            WriteRegistroC110(r);
            WriteRegistroC111(r);
            WriteRegistroC120(r);
            WriteRegistroC170(r);
            WriteRegistroC175(r);
        });
    // After the pass only documents added later remain, so the next call does not write the same
    // invoice twice.
    C010.RegistroC100.Clear();
}

void TBloco_C::WriteRegistroC110(TRegistroC100& C100)
{
    EscreverLista(C100.RegistroC110, RegistroC110Count, RegistroC990->QTD_LIN_C, [&](TRegistroC110& r) {
        return Linha(QStringLiteral("C110")).t(r.COD_INF).t(r.TXT_COMPL);
    });
}

void TBloco_C::WriteRegistroC111(TRegistroC100& C100)
{
    EscreverLista(C100.RegistroC111, RegistroC111Count, RegistroC990->QTD_LIN_C, [&](TRegistroC111& r) {
        return Linha(QStringLiteral("C111")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_C::WriteRegistroC120(TRegistroC100& C100)
{
    EscreverLista(C100.RegistroC120, RegistroC120Count, RegistroC990->QTD_LIN_C, [&](TRegistroC120& r) {
        // The import indicator uses the same mapping as C199. The drawback number is sized to 20.
        return Linha(QStringLiteral("C120")).t(DoctoImportaParaTexto(r.COD_DOC_IMP)).t(r.NUM_DOC__IMP).n(r.PIS_IMP)
            .n(r.COFINS_IMP).t(r.NUM_ACDRAW, 20);
    });
}

void TBloco_C::WriteRegistroC170(TRegistroC100& C100)
{
    EscreverLista(C100.RegistroC170, RegistroC170Count, RegistroC990->QTD_LIN_C, [&](TRegistroC170& r) {
        // A credit by unit leaves its base in value and rate in percent blank, as C191/C195 and block M do.
        const bool pisPorUnidade = CreditoPorUnidade(r.VL_BC_PIS, r.ALIQ_PIS_PERC, r.QUANT_BC_PIS, r.ALIQ_PIS_R);
        const bool cofinsPorUnidade =
            CreditoPorUnidade(r.VL_BC_COFINS, r.ALIQ_COFINS_PERC, r.QUANT_BC_COFINS, r.ALIQ_COFINS_R);
        // The IPI base, rate and value go through nq, so a zero there becomes an empty field. QTD
        // is written with 5 decimals.
        return Linha(QStringLiteral("C170")).t(r.NUM_ITEM).t(r.COD_ITEM).t(r.DESCR_COMPL).vf(r.QTD, 5).t(r.UNID)
            .n(r.VL_ITEM).n(r.VL_DESC).t(IndMovFisicaParaTexto(r.IND_MOV)).t(CstIcmsParaTexto(r.CST_ICMS))
            .t(r.CFOP, 4).t(r.COD_NAT).n(r.VL_BC_ICMS).n(r.ALIQ_ICMS).n(r.VL_ICMS).n(r.VL_BC_ICMS_ST).n(r.ALIQ_ST)
            .n(r.VL_ICMS_ST).t(ApuracaoIPIParaTexto(r.IND_APUR)).t(CstIpiParaTexto(r.CST_IPI)).t(r.COD_ENQ)
            .nq(r.VL_BC_IPI).nq(r.ALIQ_IPI).nq(r.VL_IPI).t(CstPisParaTexto(r.CST_PIS))
            .vf(EmBrancoPorUnidade(r.VL_BC_PIS, pisPorUnidade), 2)
            .vf(EmBrancoPorUnidade(r.ALIQ_PIS_PERC, pisPorUnidade), 4).vf(r.QUANT_BC_PIS, 3).vf(r.ALIQ_PIS_R, 4)
            .n(ValorVariant(r.VL_PIS)).t(CstCofinsParaTexto(r.CST_COFINS))
            .vf(EmBrancoPorUnidade(r.VL_BC_COFINS, cofinsPorUnidade), 2)
            .vf(EmBrancoPorUnidade(r.ALIQ_COFINS_PERC, cofinsPorUnidade), 4).vf(r.QUANT_BC_COFINS, 3)
            .vf(r.ALIQ_COFINS_R, 4).n(ValorVariant(r.VL_COFINS)).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC175(TRegistroC100& C100)
{
    EscreverLista(C100.RegistroC175, RegistroC175Count, RegistroC990->QTD_LIN_C, [&](TRegistroC175& r) {
        // Every PIS/COFINS amount here uses the optional vn writer. The quantity fields pass 0 and
        // a decimal count, as in C181 and C185.
        return Linha(QStringLiteral("C175")).t(r.CFOP, 4).vn(r.VL_OPR).vn(r.VL_DESC).t(CstPisParaTexto(r.CST_PIS))
            .vn(r.VL_BC_PIS).vn(r.ALIQ_PIS, 8, 4).vn(r.QUANT_BC_PIS, 0, 3).vn(r.ALIQ_PIS_QUANT, 0, 4).vn(r.VL_PIS)
            .t(CstCofinsParaTexto(r.CST_COFINS)).vn(r.VL_BC_COFINS).vn(r.ALIQ_COFINS, 8, 4)
            .vn(r.QUANT_BC_COFINS, 0, 3).vn(r.ALIQ_COFINS_QUANT, 0, 4).vn(r.VL_COFINS).t(r.COD_CTA).t(r.INFO_COMPL);
    });
}

// ---- Consolidations by item

void TBloco_C::WriteRegistroC180(TRegistroC010& C010)
{
    EscreverLista(
        C010.RegistroC180, RegistroC180Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC180& r) {
            // The NCM as stored: zeros in front of a short one would make it another product's.
            return Linha(QStringLiteral("C180")).t(r.COD_MOD, 2).dq(r.DT_DOC_INI).dq(r.DT_DOC_FIN).t(r.COD_ITEM)
                .t(r.COD_NCM).t(r.EX_IPI).n(r.VL_TOT_ITEM);
        },
        [&](TRegistroC180& r) {
            // The C181, C185 and C188 children go out right after their C180 and are discarded
            // with it below.
            WriteRegistroC181(r);
            WriteRegistroC185(r);
            WriteRegistroC188(r);
        });
    // Clearing after the pass keeps the next pass to consolidations added since then.
    C010.RegistroC180.Clear();
}

void TBloco_C::WriteRegistroC181(TRegistroC180& C180)
{
    EscreverLista(C180.RegistroC181, RegistroC181Count, RegistroC990->QTD_LIN_C, [&](TRegistroC181& r) {
        // The base, quantity and tax use optional writers, but VL_ITEM is always numeric.
        return Linha(QStringLiteral("C181")).t(CstPisParaTexto(r.CST_PIS)).t(r.CFOP, 4).n(r.VL_ITEM).vn(r.VL_DESC)
            .vn(r.VL_BC_PIS).vf(r.ALIQ_PIS, 4).vn(r.QUANT_BC_PIS, 0, 3).vf(r.ALIQ_PIS_QUANT, 4).vn(r.VL_PIS)
            .t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC185(TRegistroC180& C180)
{
    EscreverLista(C180.RegistroC185, RegistroC185Count, RegistroC990->QTD_LIN_C, [&](TRegistroC185& r) {
        return Linha(QStringLiteral("C185")).t(CstCofinsParaTexto(r.CST_COFINS)).t(r.CFOP, 4).n(r.VL_ITEM)
            .vn(r.VL_DESC).vn(r.VL_BC_COFINS).vf(r.ALIQ_COFINS, 4).vn(r.QUANT_BC_COFINS, 0, 3)
            .vf(r.ALIQ_COFINS_QUANT, 4).vn(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC188(TRegistroC180& C180)
{
    EscreverLista(C180.RegistroC188, RegistroC188Count, RegistroC990->QTD_LIN_C, [&](TRegistroC188& r) {
        return Linha(QStringLiteral("C188")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_C::WriteRegistroC190(TRegistroC010& C010)
{
    EscreverLista(
        C010.RegistroC190, RegistroC190Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC190& r) {
            // Unlike C180, the period comes from DT_REF_INI and DT_REF_FIN.
            return Linha(QStringLiteral("C190")).t(r.COD_MOD, 2).dq(r.DT_REF_INI).dq(r.DT_REF_FIN).t(r.COD_ITEM)
                .t(r.COD_NCM).t(r.EX_IPI).n(r.VL_TOT_ITEM);
        },
        [&](TRegistroC190& r) {
            WriteRegistroC191(r);
            WriteRegistroC195(r);
            WriteRegistroC198(r);
            WriteRegistroC199(r);
        });
    C010.RegistroC190.Clear();
}

void TBloco_C::WriteRegistroC191(TRegistroC190& C190)
{
    EscreverLista(C190.RegistroC191, RegistroC191Count, RegistroC990->QTD_LIN_C, [&](TRegistroC191& r) {
        const bool porUnidade = CreditoPorUnidade(r.VL_BC_PIS, r.ALIQ_PIS, r.QUANT_BC_PIS, r.ALIQ_PIS_QUANT);
        // The participant comes first. The CFOP is written as a 4-digit integer here, while C170
        // writes it as text.
        return Linha(QStringLiteral("C191")).t(r.CNPJ_CPF_PART).t(CstPisParaTexto(r.CST_PIS)).i(r.CFOP, 4)
            .n(r.VL_ITEM).vn(r.VL_DESC).vn(EmBrancoPorUnidade(r.VL_BC_PIS, porUnidade), 2, 2)
            .vf(EmBrancoPorUnidade(r.ALIQ_PIS, porUnidade), 4).vn(r.QUANT_BC_PIS, 0, 3)
            .vf(r.ALIQ_PIS_QUANT, 4).vn(r.VL_PIS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC195(TRegistroC190& C190)
{
    EscreverLista(C190.RegistroC195, RegistroC195Count, RegistroC990->QTD_LIN_C, [&](TRegistroC195& r) {
        const bool porUnidade =
            CreditoPorUnidade(r.VL_BC_COFINS, r.ALIQ_COFINS, r.QUANT_BC_COFINS, r.ALIQ_COFINS_QUANT);
        // C195 follows C191 field for field, but its tax value uses n, so a zero COFINS is written
        // as a number.
        return Linha(QStringLiteral("C195")).t(r.CNPJ_CPF_PART).t(CstCofinsParaTexto(r.CST_COFINS)).i(r.CFOP, 4)
            .n(r.VL_ITEM).vn(r.VL_DESC).vn(EmBrancoPorUnidade(r.VL_BC_COFINS, porUnidade), 2, 2)
            .vf(EmBrancoPorUnidade(r.ALIQ_COFINS, porUnidade), 4).vn(r.QUANT_BC_COFINS, 0, 3)
            .vf(r.ALIQ_COFINS_QUANT, 4).n(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC198(TRegistroC190& C190)
{
    EscreverLista(C190.RegistroC198, RegistroC198Count, RegistroC990->QTD_LIN_C, [&](TRegistroC198& r) {
        return Linha(QStringLiteral("C198")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_C::WriteRegistroC199(TRegistroC190& C190)
{
    EscreverLista(C190.RegistroC199, RegistroC199Count, RegistroC990->QTD_LIN_C, [&](TRegistroC199& r) {
        // The import indicator comes from DoctoImportaParaTexto. The values are mandatory numbers.
        return Linha(QStringLiteral("C199")).t(DoctoImportaParaTexto(r.COD_DOC_IMP)).t(r.NUM_DOC__IMP)
            .n(r.VL_PIS_IMP).n(r.VL_COFINS_IMP).t(r.NUM_ACDRAW);
    });
}

// ---- Consumer notes

void TBloco_C::WriteRegistroC380(TRegistroC010& C010)
{
    EscreverLista(
        C010.RegistroC380, RegistroC380Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC380& r) {
            // The first and last document numbers are sized to 6 and use the iq writer.
            return Linha(QStringLiteral("C380")).t(r.COD_MOD, 2).dq(r.DT_DOC_INI).dq(r.DT_DOC_FIN)
                .iq(r.NUM_DOC_INI, 6).iq(r.NUM_DOC_FIN, 6).n(r.VL_DOC).n(r.VL_DOC_CANC);
        },
        [&](TRegistroC380& r) {
            WriteRegistroC381(r);
            WriteRegistroC385(r);
        });
    // Like the other C010-level groups, the list is emptied once written.
    C010.RegistroC380.Clear();
}

void TBloco_C::WriteRegistroC381(TRegistroC380& C380)
{
    EscreverLista(C380.RegistroC381, RegistroC381Count, RegistroC990->QTD_LIN_C, [&](TRegistroC381& r) {
        return Linha(QStringLiteral("C381")).t(CstPisParaTexto(r.CST_PIS)).t(r.COD_ITEM).n(r.VL_ITEM).vn(r.VL_BC_PIS)
            .vf(r.ALIQ_PIS, 4).vn(r.QUANT_BC_PIS, 0, 3).vf(r.ALIQ_PIS_QUANT, 4).vn(r.VL_PIS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC385(TRegistroC380& C380)
{
    EscreverLista(C380.RegistroC385, RegistroC385Count, RegistroC990->QTD_LIN_C, [&](TRegistroC385& r) {
        return Linha(QStringLiteral("C385")).t(CstCofinsParaTexto(r.CST_COFINS)).t(r.COD_ITEM).n(r.VL_ITEM)
            .vn(r.VL_BC_COFINS).vf(r.ALIQ_COFINS, 4).vn(r.QUANT_BC_COFINS, 0, 3).vf(r.ALIQ_COFINS_QUANT, 4)
            .vn(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC395(TRegistroC010& C010)
{
    EscreverLista(
        C010.RegistroC395, RegistroC395Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC395& r) {
            // The model, series and sub-series are written as stored, with no field sizes.
            return Linha(QStringLiteral("C395")).t(r.COD_MOD).t(r.COD_PART).t(r.SER).t(r.SUB_SER).t(r.NUM_DOC)
                .dq(r.DT_DOC).n(r.VL_DOC);
        },
        [&](TRegistroC395& r) { WriteRegistroC396(r); });
    // The C396 children go away together with their C395.
    C010.RegistroC395.Clear();
}

void TBloco_C::WriteRegistroC396(TRegistroC395& C395)
{
    EscreverLista(C395.RegistroC396, RegistroC396Count, RegistroC990->QTD_LIN_C, [&](TRegistroC396& r) {
        // In C396 the rates use f with 4 decimals and every amount uses n, so none of them is
        // optional.
        return Linha(QStringLiteral("C396")).t(r.COD_ITEM).n(r.VL_ITEM).n(r.VL_DESC).t(NatBcCredParaTexto(r.NAT_BC_CRED))
            .t(CstPisParaTexto(r.CST_PIS)).n(r.VL_BC_PIS).f(r.ALIQ_PIS, 4).n(r.VL_PIS)
            .t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_BC_COFINS).f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_CTA);
    });
}

// ---- Fiscal printers

void TBloco_C::WriteRegistroC400(TRegistroC010& C010)
{
    // A printer's month of reductions may span passes: the printer written last stays as their parent.
    EscreverListaContinuada(
        C010.RegistroC400, FC400Aberto, RegistroC400Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC400& r) {
            // The ECF cash register number is sized to 3.
            return Linha(QStringLiteral("C400")).t(r.COD_MOD).t(r.ECF_MOD).t(r.ECF_FAB).i(r.ECF_CX, 3);
        },
        [&](TRegistroC400& r) {
            // Reductions come before process references. Only the children appended since the last
            // pass are present, because the callback below empties them.
            WriteRegistroC405(r);
            WriteRegistroC489(r);
        },
        [](TRegistroC400& r) {
            // Only the children are emptied. The printer stays in C010.RegistroC400 until
            // WriteRegistroC990 clears the list at the end of the block.
            r.RegistroC405.Clear();
            r.RegistroC489.Clear();
        });
}

void TBloco_C::WriteRegistroC405(TRegistroC400& C400)
{
    EscreverLista(
        C400.RegistroC405, RegistroC405Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC405& r) {
            // CRO is sized to 3, and CRZ and the final COO to 6. GT_FIN and VL_BRT are mandatory
            // numbers.
            return Linha(QStringLiteral("C405")).dq(r.DT_DOC).i(r.CRO, 3).i(r.CRZ, 6).i(r.NUM_COO_FIN, 6).n(r.GT_FIN)
                .n(r.VL_BRT);
        },
        [&](TRegistroC405& r) {
            // C481 before C485, each with its own group of handler flags.
            WriteRegistroC481(r);
            WriteRegistroC485(r);
        });
}

namespace {

// The five PIS/COFINS values of a fiscal-printer line. With a handler assigned they are numbers, and a zero
// value whose flag the handler set becomes the empty field; without one they are optional decimals.
void ValoresECF(TLinha& l, bool ComEvento, const QVariant* const* v, const bool* nulo)
{
    // The decimal places follow the five-value order: base 2, rate 4, quantity base 3, rate per
    // quantity 4, tax 2.
    static constexpr int Decimais[5] = {2, 4, 3, 4, 2};
    for (int k = 0; k < 5; ++k) {
        if (!ComEvento) {
            // Without a handler each value keeps its own QVariant state and goes through vf.
            l.vf(*v[k], Decimais[k]);
            continue;
        }
        // With a handler the value is first reduced to a number, so an unassigned QVariant is
        // written like any other number.
        const long double valor = ValorVariant(*v[k]);
        // The tax value is the only money field and goes through n or nq. The other four keep
        // their decimal count through f or fq.
        if (k == 4) nulo[k] ? l.nq(valor) : l.n(valor);
        else nulo[k] ? l.fq(double(valor), Decimais[k]) : l.f(double(valor), Decimais[k]);
    }
}

} // namespace

void TBloco_C::WriteRegistroC481(TRegistroC405& C405)
{
    // Set once per C405: a flag a handler sets holds for the following lines of the same C405.
    bool nulo[5] = {false, false, false, false, false};
    EscreverLista(C405.RegistroC481, RegistroC481Count, RegistroC990->QTD_LIN_C, [&](TRegistroC481& r) {
        // The handler is checked on every line, so whether one is assigned is decided separately
        // for each C481 line.
        const bool evento = bool(FOnBeforeWriteRegistroC481);
        // The handler receives the record and the five flags. A flag it sets stays set for later
        // lines because nulo lives outside the lambda.
        if (evento) FOnBeforeWriteRegistroC481(r, nulo[0], nulo[1], nulo[2], nulo[3], nulo[4]);
        TLinha l = Linha(QStringLiteral("C481"));
        l.t(CstPisParaTexto(r.CST_PIS)).n(r.VL_ITEM);
        const QVariant* v[5] = {&r.VL_BC_PIS, &r.ALIQ_PIS, &r.QUANT_BC_PIS, &r.ALIQ_PIS_QUANT, &r.VL_PIS};
        // The five values are passed by pointer in layout order, matching the Decimais table.
        ValoresECF(l, evento, v, nulo);
        l.t(r.COD_ITEM).t(r.COD_CTA);
        return l;
    });
}

void TBloco_C::WriteRegistroC485(TRegistroC405& C405)
{
    // Like C481, the flags start false once per C405 and carry over between its C485 lines.
    bool nulo[5] = {false, false, false, false, false};
    EscreverLista(C405.RegistroC485, RegistroC485Count, RegistroC990->QTD_LIN_C, [&](TRegistroC485& r) {
        // The value order below matches C481, with the COFINS fields in place of the PIS ones.
        const bool evento = bool(FOnBeforeWriteRegistroC485);
        if (evento) FOnBeforeWriteRegistroC485(r, nulo[0], nulo[1], nulo[2], nulo[3], nulo[4]);
        TLinha l = Linha(QStringLiteral("C485"));
        l.t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_ITEM);
        const QVariant* v[5] = {&r.VL_BC_COFINS, &r.ALIQ_COFINS, &r.QUANT_BC_COFINS, &r.ALIQ_COFINS_QUANT, &r.VL_COFINS};
        ValoresECF(l, evento, v, nulo);
        l.t(r.COD_ITEM).t(r.COD_CTA);
        return l;
    });
}

void TBloco_C::WriteRegistroC489(TRegistroC400& C400)
{
    // Process references for the printer, written after all of its reductions.
    EscreverLista(C400.RegistroC489, RegistroC489Count, RegistroC990->QTD_LIN_C, [&](TRegistroC489& r) {
        return Linha(QStringLiteral("C489")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_C::WriteRegistroC490(TRegistroC010& C010)
{
    EscreverLista(
        C010.RegistroC490, RegistroC490Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC490& r) {
            // The C490 line has only the period and the model. Its values live in the children.
            return Linha(QStringLiteral("C490")).dq(r.DT_DOC_INI).dq(r.DT_DOC_FIN).t(r.COD_MOD);
        },
        [&](TRegistroC490& r) {
            WriteRegistroC491(r);
            WriteRegistroC495(r);
            WriteRegistroC499(r);
        });
    // C491, C495 and C499 are discarded together with their C490.
    C010.RegistroC490.Clear();
}

void TBloco_C::WriteRegistroC491(TRegistroC490& C490)
{
    // The flags are shared across the C491 lines of one C490, as in C481.
    bool nulo[5] = {false, false, false, false, false};
    EscreverLista(C490.RegistroC491, RegistroC491Count, RegistroC990->QTD_LIN_C, [&](TRegistroC491& r) {
        const bool evento = bool(FOnBeforeWriteRegistroC491);
        if (evento) FOnBeforeWriteRegistroC491(r, nulo[0], nulo[1], nulo[2], nulo[3], nulo[4]);
        TLinha l = Linha(QStringLiteral("C491"));
        // Here the item code comes before the CST and the CFOP is a 4-digit integer, unlike C481
        // where COD_ITEM follows the values.
        l.t(r.COD_ITEM).t(CstPisParaTexto(r.CST_PIS)).i(r.CFOP, 4).n(r.VL_ITEM);
        const QVariant* v[5] = {&r.VL_BC_PIS, &r.ALIQ_PIS, &r.QUANT_BC_PIS, &r.ALIQ_PIS_QUANT, &r.VL_PIS};
        ValoresECF(l, evento, v, nulo);
        l.t(r.COD_CTA);
        return l;
    });
}

void TBloco_C::WriteRegistroC495(TRegistroC490& C490)
{
    // The same flag lifetime as C491, reset for each C490.
    bool nulo[5] = {false, false, false, false, false};
    EscreverLista(C490.RegistroC495, RegistroC495Count, RegistroC990->QTD_LIN_C, [&](TRegistroC495& r) {
        const bool evento = bool(FOnBeforeWriteRegistroC495);
        if (evento) FOnBeforeWriteRegistroC495(r, nulo[0], nulo[1], nulo[2], nulo[3], nulo[4]);
        TLinha l = Linha(QStringLiteral("C495"));
        l.t(r.COD_ITEM).t(CstCofinsParaTexto(r.CST_COFINS)).i(r.CFOP, 4).n(r.VL_ITEM);
        const QVariant* v[5] = {&r.VL_BC_COFINS, &r.ALIQ_COFINS, &r.QUANT_BC_COFINS, &r.ALIQ_COFINS_QUANT, &r.VL_COFINS};
        ValoresECF(l, evento, v, nulo);
        l.t(r.COD_CTA);
        return l;
    });
}

void TBloco_C::WriteRegistroC499(TRegistroC490& C490)
{
    EscreverLista(C490.RegistroC499, RegistroC499Count, RegistroC990->QTD_LIN_C, [&](TRegistroC499& r) {
        return Linha(QStringLiteral("C499")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

// ---- Utility bills

void TBloco_C::WriteRegistroC500(TRegistroC010& C010)
{
    // Read once per call from block 0's opening record, so Bloco_0 and its Registro0000 must be
    // set before the block is written. The version is compared by enum order.
    const bool comChave = Bloco_0->Registro0000->COD_VER >= vlVersao320;
    EscreverLista(
        C010.RegistroC500, RegistroC500Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC500& r) {
            TLinha l = Linha(QStringLiteral("C500"));
            // The sub-series is sized to 3 and the document number to 9.
            l.t(r.COD_PART).t(r.COD_MOD, 2).t(CodSitParaTexto(r.COD_SIT)).t(r.SER).i(r.SUB, 3).i(r.NUM_DOC, 9)
                .dq(r.DT_DOC).dq(r.DT_ENT).n(r.VL_DOC).n(r.VL_ICMS).t(r.COD_INF).n(r.VL_PIS).n(r.VL_COFINS);
            if (comChave) l.t(r.CHV_DOCe); // the access key exists from layout 3.20 on
            return l;
        },
        [&](TRegistroC500& r) {
            WriteRegistroC501(r);
            WriteRegistroC505(r);
            WriteRegistroC509(r);
        });
    // C501, C505 and C509 go away together with their C500.
    C010.RegistroC500.Clear();
}

void TBloco_C::WriteRegistroC501(TRegistroC500& C500)
{
    EscreverLista(C500.RegistroC501, RegistroC501Count, RegistroC990->QTD_LIN_C, [&](TRegistroC501& r) {
        // The rates use f with 4 decimals, so a zero rate is still written.
        return Linha(QStringLiteral("C501")).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_ITEM)
            .t(NatBcCredParaTexto(r.NAT_BC_CRED)).n(r.VL_BC_PIS).f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC505(TRegistroC500& C500)
{
    EscreverLista(C500.RegistroC505, RegistroC505Count, RegistroC990->QTD_LIN_C, [&](TRegistroC505& r) {
        return Linha(QStringLiteral("C505")).t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_ITEM)
            .t(NatBcCredParaTexto(r.NAT_BC_CRED)).n(r.VL_BC_COFINS).f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC509(TRegistroC500& C500)
{
    EscreverLista(C500.RegistroC509, RegistroC509Count, RegistroC990->QTD_LIN_C, [&](TRegistroC509& r) {
        return Linha(QStringLiteral("C509")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_C::WriteRegistroC600(TRegistroC010& C010)
{
    EscreverLista(
        C010.RegistroC600, RegistroC600Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC600& r) {
            // The municipality code is sized to 7, the series to 4 and the consumption class to 2.
            return Linha(QStringLiteral("C600")).t(r.COD_MOD, 2).i(r.COD_MUN, 7).t(r.SER, 4).i(r.SUB, 3)
                .i(r.COD_CONS, 2).i(r.QTD_CONS).i(r.QTD_CANC).dq(r.DT_DOC).n(r.VL_DOC).n(r.VL_DESC).i(r.CONS)
                .n(r.VL_FORN).n(r.VL_SERV_NT).n(r.VL_TERC).n(r.VL_DA).n(r.VL_BC_ICMS).n(r.VL_ICMS)
                .n(r.VL_BC_ICMS_ST).n(r.VL_ICMS_ST).n(r.VL_PIS).n(r.VL_COFINS);
        },
        [&](TRegistroC600& r) {
            WriteRegistroC601(r);
            WriteRegistroC605(r);
            WriteRegistroC609(r);
        });
    // The list is emptied once written, like the other C010-level groups.
    C010.RegistroC600.Clear();
}

void TBloco_C::WriteRegistroC601(TRegistroC600& C600)
{
    EscreverLista(C600.RegistroC601, RegistroC601Count, RegistroC990->QTD_LIN_C, [&](TRegistroC601& r) {
        return Linha(QStringLiteral("C601")).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_ITEM).n(r.VL_BC_PIS)
            .f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC605(TRegistroC600& C600)
{
    EscreverLista(C600.RegistroC605, RegistroC605Count, RegistroC990->QTD_LIN_C, [&](TRegistroC605& r) {
        return Linha(QStringLiteral("C605")).t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_ITEM).n(r.VL_BC_COFINS)
            .f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC609(TRegistroC600& C600)
{
    EscreverLista(C600.RegistroC609, RegistroC609Count, RegistroC990->QTD_LIN_C, [&](TRegistroC609& r) {
        return Linha(QStringLiteral("C609")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

// ---- CF-e SAT documents, one by one. Their optional values (Null or unassigned) are empty fields, so a
// cancelled coupon whose values were cleared carries only its identification.

void TBloco_C::WriteRegistroC800(TRegistroC010& C010)
{
    EscreverLista(
        C010.RegistroC800, RegistroC800Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC800& r) {
            // The coupon number is sized to 6, the SAT number to 9, and COD_MOD to 2.
            return Linha(QStringLiteral("C800")).t(r.COD_MOD, 2).t(CodSitParaTexto(r.COD_SIT)).i(r.NUM_CFE, 6)
                .dq(r.DT_DOC).vn(r.VL_CFE).vn(r.VL_PIS).vn(r.VL_COFINS).t(r.CNPJ_CPF).t(r.NR_SAT, 9).t(r.CHV_CFE)
                .vn(r.VL_DESC).vn(r.VL_MERC).vn(r.VL_OUT_DA).vn(r.VL_ICMS).vn(r.VL_PIS_ST).vn(r.VL_COFINS_ST);
        },
        [&](TRegistroC800& r) {
            WriteRegistroC810(r);
            WriteRegistroC820(r);
            WriteRegistroC830(r);
        });
    // C810, C820 and C830 are discarded with their C800.
    C010.RegistroC800.Clear();
}

void TBloco_C::WriteRegistroC810(TRegistroC800& C800)
{
    EscreverLista(C800.RegistroC810, RegistroC810Count, RegistroC990->QTD_LIN_C, [&](TRegistroC810& r) {
        return Linha(QStringLiteral("C810")).t(r.CFOP, 4).n(r.VL_ITEM).t(r.COD_ITEM).t(CstPisParaTexto(r.CST_PIS))
            .vn(r.VL_BC_PIS).vf(r.ALIQ_PIS, 4).vn(r.VL_PIS).t(CstCofinsParaTexto(r.CST_COFINS)).vn(r.VL_BC_COFINS)
            .vf(r.ALIQ_COFINS, 4).vn(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC820(TRegistroC800& C800)
{
    EscreverLista(C800.RegistroC820, RegistroC820Count, RegistroC990->QTD_LIN_C, [&](TRegistroC820& r) {
        // C820 carries only quantity bases and rates per quantity, both through vf.
        return Linha(QStringLiteral("C820")).t(r.CFOP, 4).n(r.VL_ITEM).t(r.COD_ITEM).t(CstPisParaTexto(r.CST_PIS))
            .vf(r.QUANT_BC_PIS, 3).vf(r.ALIQ_PIS_QUANT, 4).vn(r.VL_PIS).t(CstCofinsParaTexto(r.CST_COFINS))
            .vf(r.QUANT_BC_COFINS, 3).vf(r.ALIQ_COFINS_QUANT, 4).vn(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC830(TRegistroC800& C800)
{
    EscreverLista(C800.RegistroC830, RegistroC830Count, RegistroC990->QTD_LIN_C, [&](TRegistroC830& r) {
        return Linha(QStringLiteral("C830")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

// ---- CF-e SAT equipment summaries

void TBloco_C::WriteRegistroC860(TRegistroC010& C010)
{
    EscreverLista(
        C010.RegistroC860, RegistroC860Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC860& r) {
            // The SAT number is sized to 9, and the first and last documents to 6. The day's
            // summary has only these identifying fields.
            return Linha(QStringLiteral("C860")).t(r.COD_MOD, 2).i(r.NR_SAT, 9).dq(r.DT_DOC).i(r.DOC_INI, 6)
                .i(r.DOC_FIM, 6);
        },
        [&](TRegistroC860& r) {
            WriteRegistroC870(r);
            WriteRegistroC880(r);
            WriteRegistroC890(r);
        });
    C010.RegistroC860.Clear();
}

void TBloco_C::WriteRegistroC870(TRegistroC860& C860)
{
    EscreverLista(C860.RegistroC870, RegistroC870Count, RegistroC990->QTD_LIN_C, [&](TRegistroC870& r) {
        TLinha l = Linha(QStringLiteral("C870"));
        // Every value is reduced to a number through ValorVariant, so an unassigned value is
        // written as a number, not an empty field.
        l.t(r.COD_ITEM).t(r.CFOP, 4).n(ValorVariant(r.VL_ITEM)).n(ValorVariant(r.VL_DESC)).t(CstPisParaTexto(r.CST_PIS))
            .n(ValorVariant(r.VL_BC_PIS));
        // A zero rate is "no rate" only for the substitution CST.
        const double aliqPis = double(ValorVariant(r.ALIQ_PIS));
        // For example, a zero PIS rate with stpisValorAliquotaPorST goes through fq and, like a
        // flagged zero in ValoresECF, becomes an empty field. With any other CST, f writes the
        // zero with 4 decimals.
        r.CST_PIS == stpisValorAliquotaPorST ? l.fq(aliqPis, 4) : l.f(aliqPis, 4);
        l.n(ValorVariant(r.VL_PIS)).t(CstCofinsParaTexto(r.CST_COFINS)).n(ValorVariant(r.VL_BC_COFINS));
        const double aliqCofins = double(ValorVariant(r.ALIQ_COFINS));
        // The same rule for COFINS, decided by its own CST, independently of the PIS one.
        r.CST_COFINS == stcofinsValorAliquotaPorST ? l.fq(aliqCofins, 4) : l.f(aliqCofins, 4);
        l.n(ValorVariant(r.VL_COFINS)).t(r.COD_CTA);
        return l;
    });
}

void TBloco_C::WriteRegistroC880(TRegistroC860& C860)
{
    EscreverLista(C860.RegistroC880, RegistroC880Count, RegistroC990->QTD_LIN_C, [&](TRegistroC880& r) {
        // The quantities use 3 decimals and the rates per quantity 4, all passed through
        // ValorVariant first.
        return Linha(QStringLiteral("C880")).t(r.COD_ITEM).t(r.CFOP, 4).n(ValorVariant(r.VL_ITEM))
            .n(ValorVariant(r.VL_DESC)).t(CstPisParaTexto(r.CST_PIS)).n(ValorVariant(r.QUANT_BC_PIS), 0, 3)
            .n(ValorVariant(r.ALIQ_PIS_QUANT), 0, 4).n(ValorVariant(r.VL_PIS)).t(CstCofinsParaTexto(r.CST_COFINS))
            .n(ValorVariant(r.QUANT_BC_COFINS), 0, 3)
            .n(ValorVariant(r.ALIQ_COFINS_QUANT), 0, 4).n(ValorVariant(r.VL_COFINS)).t(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC890(TRegistroC860& C860)
{
    EscreverLista(C860.RegistroC890, RegistroC890Count, RegistroC990->QTD_LIN_C, [&](TRegistroC890& r) {
        return Linha(QStringLiteral("C890")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

} // namespace efdpc
