// Block C: fiscal printers (C400 to C490) and the per-item summary C495.
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Events.h"

namespace efdicms {

namespace {

// C430 and C480 carry the same fields: the ICMS-ST values of one coupon item.
template <class R>
TLinha LinhaRestituicao(TLinha l, const R& i)
{
    // Both callers pass a fresh TLinha by value and get it back extended. The order here is
    // therefore the field order of C430 and C480: motive, converted quantity, unit, the ten unit
    // values, then CST and CFOP.
    l.t(i.COD_MOT_REST_COMPL).n(i.QUANT_CONV, 0, 6).t(i.UNID);
    // All ten unit values share n(v, 0, 6), the same arguments as QUANT_CONV; a new unit value
    // must go into this list at its layout position.
    for (Currency v : {i.VL_UNIT_CONV, i.VL_UNIT_ICMS_NA_OPERACAO_CONV, i.VL_UNIT_ICMS_OP_CONV,
                       i.VL_UNIT_ICMS_OP_ESTOQUE_CONV, i.VL_UNIT_ICMS_ST_ESTOQUE_CONV,
                       i.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, i.VL_UNIT_ICMS_ST_CONV_REST, i.VL_UNIT_FCP_ST_CONV_REST,
                       i.VL_UNIT_ICMS_ST_CONV_COMPL, i.VL_UNIT_FCP_ST_CONV_COMPL})
        l.n(v, 0, 6);
    // CST_ICMS and CFOP are written without the widths 3 and 4 that C470 and C490 give them.
    return l.t(i.CST_ICMS).t(i.CFOP);
}

} // namespace

// Unlike the other top-level writers, this one leaves the C400 list in place.
// EscreverListaContinuada receives FC400Aberto and a step that empties each printer's C405 list.
void TBloco_C::WriteRegistroC400(TRegistroC001& AC001)
{
    // A printer's month of reductions may span passes: the printer written last stays as their parent.
    EscreverListaContinuada(
        AC001.RegistroC400, FC400Aberto, RegistroC400Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC400& i) {
            return Linha(QStringLiteral("C400")).t(i.COD_MOD).t(i.ECF_MOD).t(i.ECF_FAB).t(i.ECF_CX);
        },
        [&](TRegistroC400& i) { WriteRegistroC405(i); }, [](TRegistroC400& i) { i.RegistroC405.Clear(); });
}

void TBloco_C::WriteRegistroC405(TRegistroC400& AC400)
{
    // The final COO grew from six to nine digits in October 2013.
    const int digitosCOO = DT_INI < Data(2013, 10, 1) ? 6 : 9;
    EscreverLista(
        AC400.RegistroC405, RegistroC405Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC405& i) {
            // NUM_COO_FIN uses the width chosen above: a period starting the day before the cutoff
            // gives 6, and one starting on it gives 9. CRO and CRZ keep the fixed widths 3 and 6.
            return Linha(QStringLiteral("C405")).dq(i.DT_DOC).i(i.CRO, 3).i(i.CRZ, 6).i(i.NUM_COO_FIN, digitosCOO)
                .n(i.GT_FIN).n(i.VL_BRT);
        },
        [&](TRegistroC405& i) {
            // The children of a reduction are written in this order: C410, C420 with its C425 and
            // C430 lines, C460 with C465 and C470, and C490 last.
            WriteRegistroC410(i);
            WriteRegistroC420(i);
            WriteRegistroC460(i);
            WriteRegistroC490(i);
        });
}

void TBloco_C::WriteRegistroC410(TRegistroC405& AC405)
{
    EscreverLista(AC405.RegistroC410, RegistroC410Count, RegistroC990->QTD_LIN_C, [&](TRegistroC410& i) {
        return Linha(QStringLiteral("C410")).n(i.VL_PIS).n(i.VL_COFINS);
    });
}

void TBloco_C::WriteRegistroC420(TRegistroC405& AC405)
{
    EscreverLista(
        AC405.RegistroC420, RegistroC420Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC420& i) {
            // NR_TOT goes through iq with width 2.
            return Linha(QStringLiteral("C420")).t(i.COD_TOT_PAR).n(i.VLR_ACUM_TOT).iq(i.NR_TOT, 2).t(i.DESCR_NR_TOT);
        },
        [&](TRegistroC420& i) { WriteRegistroC425(i); });
}

void TBloco_C::WriteRegistroC425(TRegistroC420& AC420)
{
    // The register cannot be presented in profiles A and C: the validator refuses it in both.
    const TOrvoIndPerfil perfil = Bloco_0->Registro0000->IND_PERFIL;
    // Reported once per non-empty C425 list, naming whichever of the two profiles was found; the
    // per-item check below runs on every register either way.
    if (!AC420.RegistroC425.IsEmpty() && (perfil == pfPerfilA || perfil == pfPerfilC))
        Check(false, QStringLiteral("O RegistroC425, não é obrigatório no %s."),
              {perfil == pfPerfilA ? u"PerfilA" : u"PerfilC"});
    // Items are looked up in block 0's 0200 list, so those items must already be in place when
    // block C is written.
    const TRegistro0200List& itens = Bloco_0->Registro0001->Registro0200;
    EscreverLista(
        AC420.RegistroC425, RegistroC425Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC425& i) {
            // Checked once per C425 line, with the unknown COD_ITEM quoted in the report.
            Check(itens.LocalizaRegistro(i.COD_ITEM),
                  QStringLiteral("(C-C425) ITENS: O código do item \"%s\" não existe no registro 0200!"), {i.COD_ITEM});
            return Linha(QStringLiteral("C425")).t(i.COD_ITEM).f(i.QTD, 3).t(i.UNID).n(i.VL_ITEM).n(i.VL_PIS)
                .n(i.VL_COFINS);
        },
        [&](TRegistroC425& i) { WriteRegistroC430(i); });
}

void TBloco_C::WriteRegistroC430(TRegistroC425& AC425)
{
    EscreverLista(AC425.RegistroC430, RegistroC430Count, RegistroC990->QTD_LIN_C, [&](TRegistroC430& i) {
        return LinhaRestituicao(Linha(QStringLiteral("C430")), i);
    });
}

// Profile B is reported for a non-empty list here, while C425 reports profiles A and C.
void TBloco_C::WriteRegistroC460(TRegistroC405& AC405)
{
    if (!AC405.RegistroC460.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilB)
        Check(false,
              QStringLiteral("O RegistroC460, não deve ser gerado em movimentações de saída, no %s, "
                             "conforme ATO COTEPE 09/08"),
              {u"PerfilB"});
    // The coupon number grew from six to nine characters in October 2013.
    const int digitosDoc = DT_INI < Data(2013, 10, 1) ? 6 : 9;
    // Only the on-write event of C460 is passed; the before and after hooks go as nullptr, unlike
    // C465 and C470, which pass all three when events exist.
    TEventsBloco_C* ev = EventosC();
    EscreverLista(
        AC405.RegistroC460, RegistroC460Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC460& i) {
            // COD_SIT goes out as two-digit text, and the document values use nq while C470 uses
            // n.
            return Linha(QStringLiteral("C460")).t(i.COD_MOD).t(OrdinalParaTextoDoisDigitos(i.COD_SIT))
                .t(i.NUM_DOC, digitosDoc).dq(i.DT_DOC).nq(i.VL_DOC).nq(i.VL_PIS).nq(i.VL_COFINS).t(i.CPF_CNPJ)
                .t(i.NOM_ADQ);
        },
        [&](TRegistroC460& i) {
            // After each coupon line come its C465 lines, then its C470 items, each item followed
            // by its C480 lines.
            WriteRegistroC465(i);
            WriteRegistroC470(i);
        },
        nullptr, ev ? &ev->OnWriteRegistroC460() : nullptr, nullptr);
}

void TBloco_C::WriteRegistroC465(TRegistroC460& AC460)
{
    if (!AC460.RegistroC465.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilB)
        Check(false,
              QStringLiteral("O RegistroC465, não deve ser gerado em movimentações de saída, no %s, "
                             "conforme ATO COTEPE 09/08"),
              {u"PerfilB"});
    TEventsBloco_C* ev = EventosC();
    EscreverLista(
        AC460.RegistroC465, RegistroC465Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC465& i) { return Linha(QStringLiteral("C465")).t(i.CHV_CFE).t(i.NUM_CCF); },
        ev ? &ev->OnBeforeWriteRegistroC465() : nullptr, ev ? &ev->OnWriteRegistroC465() : nullptr,
        ev ? &ev->OnAfterWriteRegistroC465() : nullptr);
}

void TBloco_C::WriteRegistroC470(TRegistroC460& AC460)
{
    if (!AC460.RegistroC470.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilB)
        Check(false,
              QStringLiteral("O RegistroC470, não deve ser gerado em movimentações de saída, no %s, "
                             "conforme ATO COTEPE 09/08"),
              {u"PerfilB"});
    // The same three hooks as C465, but here a child step writing C480 comes before them.
    TEventsBloco_C* ev = EventosC();
    EscreverLista(
        AC460.RegistroC470, RegistroC470Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC470& i) {
            // QTD and QTD_CANC go through f with 3, the same as C425's QTD.
            return Linha(QStringLiteral("C470")).t(i.COD_ITEM).f(i.QTD, 3).f(i.QTD_CANC, 3).t(i.UNID).n(i.VL_ITEM)
                .t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.ALIQ_ICMS, 6, 2).n(i.VL_PIS).n(i.VL_COFINS);
        },
        [&](TRegistroC470& i) { WriteRegistroC480(i); }, ev ? &ev->OnBeforeWriteRegistroC470() : nullptr,
        ev ? &ev->OnWriteRegistroC470() : nullptr, ev ? &ev->OnAfterWriteRegistroC470() : nullptr);
}

void TBloco_C::WriteRegistroC480(TRegistroC470& AC470)
{
    EscreverLista(AC470.RegistroC480, RegistroC480Count, RegistroC990->QTD_LIN_C, [&](TRegistroC480& i) {
        return LinhaRestituicao(Linha(QStringLiteral("C480")), i);
    });
}

void TBloco_C::WriteRegistroC490(TRegistroC405& AC405)
{
    // C490 is the last child of a reduction and has no children of its own.
    EscreverLista(AC405.RegistroC490, RegistroC490Count, RegistroC990->QTD_LIN_C, [&](TRegistroC490& i) {
        return Linha(QStringLiteral("C490")).t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.ALIQ_ICMS, 6, 2).n(i.VL_OPR)
            .n(i.VL_BC_ICMS).n(i.VL_ICMS).t(i.COD_OBS);
    });
}

void TBloco_C::WriteRegistroC495(TRegistroC001& AC001)
{
    // Reported on every call, whether or not the list holds registers.
    if (!(DT_INI < Data(2014, 1, 1)) && Bloco_0->Registro0000->UF == u"BA")
        Check(false, QStringLiteral("A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este "
                                    "registro devem apresentar o registro C425."));
    // C495 hangs from C001, not from a printer, so it is written apart from the C400 tree.
    EscreverLista(AC001.RegistroC495, RegistroC495Count, RegistroC990->QTD_LIN_C, [&](TRegistroC495& i) {
        return Linha(QStringLiteral("C495")).n(i.ALIQ_ICMS, 6, 2).t(i.COD_ITEM).f(i.QTD, 3).f(i.QTD_CANC, 3)
            .t(i.UNID).n(i.VL_ITEM).n(i.VL_DESC).n(i.VL_CANC).n(i.VL_ACMO).n(i.VL_BC_ICMS).n(i.VL_ICMS).n(i.VL_ISEN)
            .n(i.VL_NT).n(i.VL_ICMS_ST);
    });
    // Emptied after writing, so the next pass writes only the C495 registers appended since.
    AC001.RegistroC495.Clear();
}

} // namespace efdicms
