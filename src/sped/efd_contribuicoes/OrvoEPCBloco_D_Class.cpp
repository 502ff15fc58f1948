/*
 * Turns the block D tree held in memory into text lines. Builders append each record under the
 * most recent parent, and the writers walk D001, then D010, then each document family with its
 * detail and process records, depth first. Each record list goes through EscreverLista together
 * with its per-type counter and the shared QTD_LIN_D total, which D990 writes at the end after
 * counting itself. Helpers in the anonymous namespace turn enums into the file's codes and decide
 * which situations each record accepts, and Check is given a message with %s arguments whenever a
 * value has no code. WriteRegistroD001 must run before WriteRegistroD990, and Bloco_0 must be set
 * before any D100 is written.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_D_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/txt/OrvoSPEDCodigos.h"

namespace efdpc {

namespace {

// Only iedfTerceiro yields "1"; every other emitter value is written "0".
QString Emitente(TOrvoIndEmit v) { return v == iedfTerceiro ? QStringLiteral("1") : QStringLiteral("0"); }

// Only itoPrestado yields "1" and any other operation is written "0". D500 uses this helper, while
// D100 passes IND_OPER straight to t.
QString Operacao(TOrvoIndOper v) { return v == itoPrestado ? QStringLiteral("1") : QStringLiteral("0"); }


// Freight nature for D101 and D105: an enumerator below nfcOutras is written as its underlying
// integer (an enumerator with value 3 becomes "3"), nfcOutras becomes "9", and anything beyond
// nfcOutras becomes an empty field.
QString NaturezaFrete(TOrvoNaturezaFrtContratado v)
{
    if (v == nfcOutras) return QStringLiteral("9");
    if (v > nfcOutras) return QString();
    return QString::number(int(v));
}

// D100 values on a cancelled, denied or voided document: zero money is the empty field.
bool DocumentoCancelado(TOrvoCodSit v)
{
    return v == sdfCancelado || v == sdfExtCancelado || v == sdfDenegado || v == sdfInutilizado;
}

// Situation codes of D200 and D500: their tables leave some situations without a code (empty result).
QString SituacaoD200(TOrvoCodSit v)
{
    // Five situations have a code here. Every other situation, the cancelled and denied ones
    // included, falls to the default and returns the empty string that WriteRegistroD200 then
    // reports.
    switch (v) {
    case sdfRegular: return QStringLiteral("00");
    case sdfExtRegular: return QStringLiteral("01");
    case sdfComplementar: return QStringLiteral("06");
    case sdfExtComplementar: return QStringLiteral("07");
    case sdfEspecial: return QStringLiteral("08");
    default: return QString();
    }
}

QString SituacaoD500(TOrvoCodSit v)
{
    // Adds the two cancelled situations on top of the D200 table, so D500 accepts cancelled
    // documents that D200 leaves without a code. Every other situation is resolved by
    // SituacaoD200.
    switch (v) {
    case sdfCancelado: return QStringLiteral("02");
    case sdfExtCancelado: return QStringLiteral("03");
    default: return SituacaoD200(v);
    }
}

// Messages passed to Check. Each %s is filled from the argument list given at the call: the
// document number for the freight message, and the situation text for the two COD_SIT messages.
const QString SemCodigoFrete =
    QStringLiteral("(D-100) Documento \"%s\": o indicador do tipo do frete não tem código em períodos anteriores a "
                   "01/07/2012; o campo IND_FRT foi gravado vazio!");
const QString SemCodigoSituacaoD200 = QStringLiteral(
    "(D-200) A situação do documento \"%s\" não se aplica a este registro; o campo COD_SIT foi gravado vazio!");
const QString SemCodigoSituacaoD500 = QStringLiteral(
    "(D-500) A situação do documento \"%s\" não se aplica a este registro; o campo COD_SIT foi gravado vazio!");

} // namespace

// The qualified call runs this class's PreparaRegistros without virtual dispatch, so a new block
// already has D001 and D990 before any builder is called.
TBloco_D::TBloco_D() { TBloco_D::PreparaRegistros(); }

TBloco_D::~TBloco_D() = default;

void TBloco_D::PreparaRegistros()
{
    // Replacing the pointers drops any tree left by a previous run, so calling this again starts
    // an empty block.
    RegistroD001 = std::make_unique<TRegistroD001>();
    RegistroD990 = std::make_unique<TRegistroD990>();
    ZeraContadores();
}

// After this both pointers are null. The two writers then return early and LinhasDoBloco yields
// null, but every builder would dereference the null D001, so PreparaRegistros must run again
// before any records are built.
void TBloco_D::DescartaRegistros()
{
    RegistroD001.reset();
    RegistroD990.reset();
}

// ---- Builders: no parent check; an empty level fails with the list's index error before anything is added.

TRegistroD010& TBloco_D::UltimoD010() { return RegistroD001->RegistroD010.Last(); }

// Each builder appends to the list of the most recent parent, so records must be created in file
// order. A D101 added after a second D100 lands under that second D100, never under the first.
TRegistroD010* TBloco_D::RegistroD010New() { return RegistroD001->RegistroD010.New(); }
TRegistroD100* TBloco_D::RegistroD100New() { return UltimoD010().RegistroD100.New(); }
TRegistroD101* TBloco_D::RegistroD101New() { return UltimoD010().RegistroD100.Last().RegistroD101.New(); }
TRegistroD105* TBloco_D::RegistroD105New() { return UltimoD010().RegistroD100.Last().RegistroD105.New(); }
TRegistroD111* TBloco_D::RegistroD111New() { return UltimoD010().RegistroD100.Last().RegistroD111.New(); }
TRegistroD200* TBloco_D::RegistroD200New() { return UltimoD010().RegistroD200.New(); }
TRegistroD201* TBloco_D::RegistroD201New() { return UltimoD010().RegistroD200.Last().RegistroD201.New(); }
TRegistroD205* TBloco_D::RegistroD205New() { return UltimoD010().RegistroD200.Last().RegistroD205.New(); }
TRegistroD209* TBloco_D::RegistroD209New() { return UltimoD010().RegistroD200.Last().RegistroD209.New(); }
TRegistroD300* TBloco_D::RegistroD300New() { return UltimoD010().RegistroD300.New(); }
TRegistroD309* TBloco_D::RegistroD309New() { return UltimoD010().RegistroD300.Last().RegistroD309.New(); }
TRegistroD350* TBloco_D::RegistroD350New() { return UltimoD010().RegistroD350.New(); }
TRegistroD359* TBloco_D::RegistroD359New() { return UltimoD010().RegistroD350.Last().RegistroD359.New(); }
TRegistroD500* TBloco_D::RegistroD500New() { return UltimoD010().RegistroD500.New(); }
TRegistroD501* TBloco_D::RegistroD501New() { return UltimoD010().RegistroD500.Last().RegistroD501.New(); }
TRegistroD505* TBloco_D::RegistroD505New() { return UltimoD010().RegistroD500.Last().RegistroD505.New(); }
TRegistroD509* TBloco_D::RegistroD509New() { return UltimoD010().RegistroD500.Last().RegistroD509.New(); }
TRegistroD600* TBloco_D::RegistroD600New() { return UltimoD010().RegistroD600.New(); }
TRegistroD601* TBloco_D::RegistroD601New() { return UltimoD010().RegistroD600.Last().RegistroD601.New(); }
TRegistroD605* TBloco_D::RegistroD605New() { return UltimoD010().RegistroD600.Last().RegistroD605.New(); }
TRegistroD609* TBloco_D::RegistroD609New() { return UltimoD010().RegistroD600.Last().RegistroD609.New(); }

// ---- Writers

void TBloco_D::WriteRegistroD001()
{
    // A discarded block writes nothing here, not even its opening record.
    if (!RegistroD001) return;
    Add(Linha(QStringLiteral("D001")).i(RegistroD001->IND_MOV));
    // Without data only the D001 line is written, and the D010 tree is skipped even if it holds
    // records.
    if (RegistroD001->IND_MOV == imComDados) WriteRegistroD010(*RegistroD001);
    // Counts the D001 line. The nested writers have already added their own lines to the same
    // total, so where this increment sits does not change the sum.
    RegistroD990->QTD_LIN_D += 1;
}

// The model must occur in the allowed list, as a piece of its text (so "5" passes through "57").
void TBloco_D::CheckModelo(const QString& COD_MOD, const char16_t* Lista, const char16_t* Mensagem) const
{
    // The isEmpty test is needed because contains would accept an empty model against any list.
    // For example, "57" passes the D100 list, while "21" fails it and is reported with the model
    // as %s.
    const bool achou = !COD_MOD.isEmpty() && QString::fromUtf16(Lista).contains(COD_MOD);
    Check(achou, QString::fromUtf16(Mensagem), {COD_MOD});
}

void TBloco_D::WriteRegistroD010(TRegistroD001& D001)
{
    // Each D010 line is followed by all of its children before the next D010 starts. The second
    // lambda fixes the family order: D100, D200, D300, D350, D500, D600.
    EscreverLista(
        D001.RegistroD010, RegistroD010Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD010& r) {
            // An invalid CNPJ is reported, but the line is still built with that CNPJ.
            Check(CNPJValido(r.CNPJ), QStringLiteral("(D-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
                  {r.CNPJ});
            return Linha(QStringLiteral("D010")).t(r.CNPJ, 14);
        },
        [&](TRegistroD010& r) {
            WriteRegistroD100(r);
            WriteRegistroD200(r);
            WriteRegistroD300(r);
            WriteRegistroD350(r);
            WriteRegistroD500(r);
            WriteRegistroD600(r);
        });
}

// The freight codes changed on 2012-07-01 (the period start of 0000 decides); the older table has no code
// for own-vehicle freight, which is then written empty and reported.
QString TBloco_D::IndFrtD100(const TRegistroD100& r) const
{
    // The dates are compared by value, so a period starting on 2012-07-01 itself already uses the
    // newer table through IndFrtParaTexto. For example, DT_INI 2012-06-01 with tfPorContaTerceiros
    // gives "0". Bloco_0 is dereferenced without a null test, so it must be set first.
    if (Bloco_0->DT_INI >= Data(2012, 7, 1)) return IndFrtParaTexto(r.IND_FRT);
    switch (r.IND_FRT) {
    case tfPorContaEmitente: return QStringLiteral("1");
    case tfPorContaDestinatario: return QStringLiteral("2");
    case tfPorContaTerceiros: return QStringLiteral("0");
    case tfSemCobrancaFrete: return QStringLiteral("9");
    // No freight indicated: an empty field, with no report.
    case tfNenhum: return QString();
    // Any enumerator not listed above ends up here and is reported with NUM_DOC as its %s.
    default:
        Check(false, SemCodigoFrete, {r.NUM_DOC});
        return QString();
    }
}

void TBloco_D::WriteRegistroD100(TRegistroD010& D010)
{
    EscreverLista(
        D010.RegistroD100, RegistroD100Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD100& r) {
            // D100 and D200 check against the same model list.
            CheckModelo(r.COD_MOD, u"07 08 8B 09 10 11 26 27 57",
                        u"(D-100) O Modelo do Documento \"%s\" é inválido!");
            // Decided once per record, so every money field of this line follows the same rule.
            const bool cancelado = DocumentoCancelado(r.COD_SIT);
            // Only the six value fields go through this lambda. Dates, codes and text are written
            // the same way in every situation.
            auto valor = [&](TLinha& l, Currency v) -> TLinha& { return cancelado ? l.nq(v) : l.n(v); };
            TLinha l = Linha(QStringLiteral("D100"));
            // The order of the chain is the column order of the record, so a field inserted out of
            // place shifts every later column.
            l.t(r.IND_OPER).t(Emitente(r.IND_EMIT)).t(r.COD_PART).t(r.COD_MOD).t(CodSitParaTexto(r.COD_SIT))
                .t(r.SER).t(r.SUB).t(r.NUM_DOC).t(r.CHV_CTE).dq(r.DT_DOC).dq(r.DT_A_P).t(r.TP_CT_e)
                .t(r.CHV_CTE_REF);
            valor(l, r.VL_DOC);
            valor(l, r.VL_DESC);
            // IND_FRT sits between VL_DESC and VL_SERV, so it is written between those two valor
            // calls. IndFrtD100 may report a problem, but it always returns a string, possibly an
            // empty one.
            l.t(IndFrtD100(r));
            valor(l, r.VL_SERV);
            valor(l, r.VL_BC_ICMS);
            valor(l, r.VL_ICMS);
            valor(l, r.VL_NT);
            l.t(r.COD_INF).t(r.COD_CTA);
            return l;
        },
        [&](TRegistroD100& r) {
            WriteRegistroD101(r);
            WriteRegistroD105(r);
            WriteRegistroD111(r);
        });
}

void TBloco_D::WriteRegistroD101(TRegistroD100& D100)
{
    EscreverLista(D100.RegistroD101, RegistroD101Count, RegistroD990->QTD_LIN_D, [&](TRegistroD101& r) {
        return Linha(QStringLiteral("D101")).t(NaturezaFrete(r.IND_NAT_FRT)).n(r.VL_ITEM).t(CstPisParaTexto(r.CST_PIS))
            .t(NatBcCredParaTexto(r.NAT_BC_CRED)).n(r.VL_BC_PIS).f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(r.COD_CTA);
    });
}

void TBloco_D::WriteRegistroD105(TRegistroD100& D100)
{
    EscreverLista(D100.RegistroD105, RegistroD105Count, RegistroD990->QTD_LIN_D, [&](TRegistroD105& r) {
        return Linha(QStringLiteral("D105")).t(NaturezaFrete(r.IND_NAT_FRT)).n(r.VL_ITEM)
            .t(CstCofinsParaTexto(r.CST_COFINS)).t(NatBcCredParaTexto(r.NAT_BC_CRED)).n(r.VL_BC_COFINS).f(r.ALIQ_COFINS, 4)
            .n(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_D::WriteRegistroD111(TRegistroD100& D100)
{
    EscreverLista(D100.RegistroD111, RegistroD111Count, RegistroD990->QTD_LIN_D, [&](TRegistroD111& r) {
        // The process records under D100, D200, D300, D350, D500 and D600 all share this two-field
        // layout.
        return Linha(QStringLiteral("D111")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_D::WriteRegistroD200(TRegistroD010& D010)
{
    EscreverLista(
        D010.RegistroD200, RegistroD200Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD200& r) {
            CheckModelo(r.COD_MOD, u"07 08 8B 09 10 11 26 27 57",
                        u"(D-200) O Modelo do Documento \"%s\" é inválido!");
            // An unmapped situation does not stop the record. It is reported with its generic
            // text, and COD_SIT is written empty.
            const QString situacao = SituacaoD200(r.COD_SIT);
            if (situacao.isEmpty()) Check(false, SemCodigoSituacaoD200, {CodSitParaTexto(r.COD_SIT)});
            return Linha(QStringLiteral("D200")).t(r.COD_MOD).t(situacao).t(r.SER).t(r.SUB).i(r.NUM_DOC_INI, 9)
                .i(r.NUM_DOC_FIN, 9).i(r.CFOP, 4).dq(r.DT_REF).n(r.VL_DOC).n(r.VL_DESC);
        },
        [&](TRegistroD200& r) {
            WriteRegistroD201(r);
            WriteRegistroD205(r);
            WriteRegistroD209(r);
        });
}

void TBloco_D::WriteRegistroD201(TRegistroD200& D200)
{
    EscreverLista(D200.RegistroD201, RegistroD201Count, RegistroD990->QTD_LIN_D, [&](TRegistroD201& r) {
        return Linha(QStringLiteral("D201")).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_ITEM).n(r.VL_BC_PIS)
            .f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(r.COD_CTA);
    });
}

void TBloco_D::WriteRegistroD205(TRegistroD200& D200)
{
    EscreverLista(D200.RegistroD205, RegistroD205Count, RegistroD990->QTD_LIN_D, [&](TRegistroD205& r) {
        return Linha(QStringLiteral("D205")).t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_ITEM).n(r.VL_BC_COFINS)
            .f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_D::WriteRegistroD209(TRegistroD200& D200)
{
    EscreverLista(D200.RegistroD209, RegistroD209Count, RegistroD990->QTD_LIN_D, [&](TRegistroD209& r) {
        return Linha(QStringLiteral("D209")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_D::WriteRegistroD300(TRegistroD010& D010)
{
    EscreverLista(
        D010.RegistroD300, RegistroD300Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD300& r) {
            // D300 has no situation field, so unlike D200 and D500 no situation is checked here.
            CheckModelo(r.COD_MOD, u"13 14 15 16 18", u"(D-300) O Modelo do Documento \"%s\" é inválido!");
            return Linha(QStringLiteral("D300")).t(r.COD_MOD).t(r.SER).i(r.SUB, 3).i(r.NUM_DOC_INI, 6)
                .i(r.NUM_DOC_FIN, 6).i(r.CFOP, 4).dq(r.DT_REF).n(r.VL_DOC).n(r.VL_DESC).t(CstPisParaTexto(r.CST_PIS))
                .n(r.VL_BC_PIS).f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_BC_COFINS)
                .f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_CTA);
        },
        [&](TRegistroD300& r) { WriteRegistroD309(r); });
}

void TBloco_D::WriteRegistroD309(TRegistroD300& D300)
{
    EscreverLista(D300.RegistroD309, RegistroD309Count, RegistroD990->QTD_LIN_D, [&](TRegistroD309& r) {
        return Linha(QStringLiteral("D309")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_D::WriteRegistroD350(TRegistroD010& D010)
{
    EscreverLista(
        D010.RegistroD350, RegistroD350Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD350& r) {
            // The D350 model list adds 2E and leaves out 18, compared with the D300 list.
            CheckModelo(r.COD_MOD, u"2E 13 14 15 16", u"(D-350) O Modelo do Documento \"%s\" é inválido!");
            return Linha(QStringLiteral("D350")).t(r.COD_MOD).t(r.ECF_MOD).t(r.ECF_FAB).dq(r.DT_DOC).i(r.CRO, 3)
                .i(r.CRZ, 6).i(r.NUM_COO_FIN, 6).f(r.GT_FIN, 2).f(r.VL_BRT, 2).t(CstPisParaTexto(r.CST_PIS))
                .vn(r.VL_BC_PIS).vf(r.ALIQ_PIS, 4).vn(r.QUANT_BC_PIS, 0, 3).vf(r.ALIQ_PIS_QUANT, 4).vn(r.VL_PIS)
                .t(CstCofinsParaTexto(r.CST_COFINS)).vn(r.VL_BC_COFINS).vf(r.ALIQ_COFINS, 4)
                .vn(r.QUANT_BC_COFINS, 0, 3).vf(r.ALIQ_COFINS_QUANT, 4).vn(r.VL_COFINS).t(r.COD_CTA);
        },
        [&](TRegistroD350& r) { WriteRegistroD359(r); });
}

void TBloco_D::WriteRegistroD359(TRegistroD350& D350)
{
    EscreverLista(D350.RegistroD359, RegistroD359Count, RegistroD990->QTD_LIN_D, [&](TRegistroD359& r) {
        return Linha(QStringLiteral("D359")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_D::WriteRegistroD500(TRegistroD010& D010)
{
    EscreverLista(
        D010.RegistroD500, RegistroD500Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD500& r) {
            CheckModelo(r.COD_MOD, u"21 22", u"(D-500) O Modelo do Documento \"%s\" é inválido!");
            // Uses the wider D500 table, so cancelled documents get a code here instead of the
            // empty field that D200 would write.
            const QString situacao = SituacaoD500(r.COD_SIT);
            if (situacao.isEmpty()) Check(false, SemCodigoSituacaoD500, {CodSitParaTexto(r.COD_SIT)});
            return Linha(QStringLiteral("D500")).t(Operacao(r.IND_OPER)).t(Emitente(r.IND_EMIT)).t(r.COD_PART)
                .t(r.COD_MOD).t(situacao).t(r.SER).i(r.SUB, 3).i(r.NUM_DOC, 9).dq(r.DT_DOC).dq(r.DT_A_P)
                .n(r.VL_DOC).n(r.VL_DESC).n(r.VL_SERV).n(r.VL_SERV_NT).n(r.VL_TERC).n(r.VL_DA).n(r.VL_BC_ICMS)
                .n(r.VL_ICMS).t(r.COD_INF).n(r.VL_PIS).n(r.VL_COFINS);
        },
        [&](TRegistroD500& r) {
            WriteRegistroD501(r);
            WriteRegistroD505(r);
            WriteRegistroD509(r);
        });
}

void TBloco_D::WriteRegistroD501(TRegistroD500& D500)
{
    EscreverLista(D500.RegistroD501, RegistroD501Count, RegistroD990->QTD_LIN_D, [&](TRegistroD501& r) {
        return Linha(QStringLiteral("D501")).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_ITEM).t(NatBcCredParaTexto(r.NAT_BC_CRED))
            .n(r.VL_BC_PIS).f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(r.COD_CTA);
    });
}

void TBloco_D::WriteRegistroD505(TRegistroD500& D500)
{
    EscreverLista(D500.RegistroD505, RegistroD505Count, RegistroD990->QTD_LIN_D, [&](TRegistroD505& r) {
        return Linha(QStringLiteral("D505")).t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_ITEM)
            .t(NatBcCredParaTexto(r.NAT_BC_CRED)).n(r.VL_BC_COFINS).f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_D::WriteRegistroD509(TRegistroD500& D500)
{
    EscreverLista(D500.RegistroD509, RegistroD509Count, RegistroD990->QTD_LIN_D, [&](TRegistroD509& r) {
        return Linha(QStringLiteral("D509")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_D::WriteRegistroD600(TRegistroD010& D010)
{
    EscreverLista(
        D010.RegistroD600, RegistroD600Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD600& r) {
            // D600 accepts the same two models as D500.
            CheckModelo(r.COD_MOD, u"21 22", u"(D-600) O Modelo do Documento \"%s\" é inválido!");
            // IND_REC is written as its underlying integer, with no mapping table.
            return Linha(QStringLiteral("D600")).t(r.COD_MOD).i(r.COD_MUN, 7).t(r.SER).i(r.SUB, 3)
                .t(QString::number(int(r.IND_REC))).i(r.QTD_CONS, 10).dq(r.DT_DOC_INI).dq(r.DT_DOC_FIN).n(r.VL_DOC)
                .n(r.VL_DESC).n(r.VL_SERV).n(r.VL_SERV_NT).n(r.VL_TERC).n(r.VL_DA).n(r.VL_BC_ICMS).n(r.VL_ICMS)
                .n(r.VL_PIS).n(r.VL_COFINS);
        },
        [&](TRegistroD600& r) {
            WriteRegistroD601(r);
            WriteRegistroD605(r);
            WriteRegistroD609(r);
        });
}

void TBloco_D::WriteRegistroD601(TRegistroD600& D600)
{
    EscreverLista(D600.RegistroD601, RegistroD601Count, RegistroD990->QTD_LIN_D, [&](TRegistroD601& r) {
        return Linha(QStringLiteral("D601")).i(r.COD_CLASS, 4).vn(r.VL_ITEM).vn(r.VL_DESC).t(CstPisParaTexto(r.CST_PIS))
            .vn(r.VL_BC_PIS).vf(r.ALIQ_PIS, 4).n(ValorVariant(r.VL_PIS)).t(r.COD_CTA);
    });
}

void TBloco_D::WriteRegistroD605(TRegistroD600& D600)
{
    EscreverLista(D600.RegistroD605, RegistroD605Count, RegistroD990->QTD_LIN_D, [&](TRegistroD605& r) {
        return Linha(QStringLiteral("D605")).i(r.COD_CLASS, 4).vn(r.VL_ITEM).vn(r.VL_DESC)
            .t(CstCofinsParaTexto(r.CST_COFINS)).vn(r.VL_BC_COFINS).vf(r.ALIQ_COFINS, 4).vn(r.VL_COFINS).t(r.COD_CTA);
    });
}

void TBloco_D::WriteRegistroD609(TRegistroD600& D600)
{
    EscreverLista(D600.RegistroD609, RegistroD609Count, RegistroD990->QTD_LIN_D, [&](TRegistroD609& r) {
        return Linha(QStringLiteral("D609")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_D::WriteRegistroD990()
{
    // A discarded block writes no closing record.
    if (!RegistroD990) return;
    RegistroD990->QTD_LIN_D += 1; // the closer counts itself
    // By now QTD_LIN_D holds the D001 line, every line counted by the nested writers, and this
    // closing line. For example, when IND_MOV is not imComDados, D001 adds 1 and D990 adds 1, so
    // the closer reads 2. A second call would add one more to the total, so this must run once,
    // after WriteRegistroD001.
    Add(Linha(QStringLiteral("D990")).i(RegistroD990->QTD_LIN_D));
}

} // namespace efdpc
