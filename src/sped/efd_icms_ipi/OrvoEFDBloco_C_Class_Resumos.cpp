// Block C: daily summaries of consumer sales notes (C300 to C330) and single sales notes (C350 to C390).
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

namespace {

// The ICMS-ST values of one item, shared by C330 and C380.
template <class R>
void ValoresRestituicao(TLinha& l, const R& i)
{
    // Writes the motive code, the converted quantity with six decimals and the unit, then the ten
    // unit values below, so C330 and C380 share the same thirteen leading fields.
    l.t(i.COD_MOT_REST_COMPL).n(i.QUANT_CONV, 0, 6).t(i.UNID);
    // The values are copied into Currency and written in this order, which is the column order of
    // the line; reordering the list would move values between columns.
    for (Currency v : {i.VL_UNIT_CONV, i.VL_UNIT_ICMS_NA_OPERACAO_CONV, i.VL_UNIT_ICMS_OP_CONV,
                       i.VL_UNIT_ICMS_OP_ESTOQUE_CONV, i.VL_UNIT_ICMS_ST_ESTOQUE_CONV,
                       i.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, i.VL_UNIT_ICMS_ST_CONV_REST, i.VL_UNIT_FCP_ST_CONV_REST,
                       i.VL_UNIT_ICMS_ST_CONV_COMPL, i.VL_UNIT_FCP_ST_CONV_COMPL})
        l.n(v, 0, 6);
}

} // namespace

// The profile rules run once per non-empty list and name the profile that should not carry the register.
#define VIREO_REGRA_PERFIL(REG)                                                                                    \
    QStringLiteral("O Registro" REG ", não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08")

// Writes every C300 summary with its C310 and C320 children, adding to RegistroC300Count and to
// the block C total kept in C990, then empties the list.
void TBloco_C::WriteRegistroC300(TRegistroC001& AC001)
{
    // Check is called with a false condition, so the message is raised whenever this branch is
    // reached; under profile A an empty C300 list raises nothing.
    if (!AC001.RegistroC300.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilA)
        Check(false, VIREO_REGRA_PERFIL("C300"), {u"PerfilA"});
    EscreverLista(
        AC001.RegistroC300, RegistroC300Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC300& i) {
            // Fields follow the C300 column order: model, series, subseries, first and last
            // number, date, then the totals and account.
            return Linha(QStringLiteral("C300")).t(i.COD_MOD, 2).t(i.SER).t(i.SUB).t(i.NUM_DOC_INI).t(i.NUM_DOC_FIN)
                .dq(i.DT_DOC).n(i.VL_DOC).n(i.VL_PIS).n(i.VL_COFINS).t(i.COD_CTA);
        },
        [&](TRegistroC300& i) {
            // C310 lines come before C320 lines for each summary, in the order these two writers
            // are called.
            WriteRegistroC310(i);
            WriteRegistroC320(i);
        });
    // Emptying the written list means a second call writes no C300 line and adds nothing more to
    // the counters.
    AC001.RegistroC300.Clear();
}

void TBloco_C::WriteRegistroC310(TRegistroC300& AC300)
{
    // Checked once per parent, so the rule can be raised once for each C300 whose C310 list is not
    // empty.
    if (!AC300.RegistroC310.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilA)
        Check(false, VIREO_REGRA_PERFIL("C310"), {u"PerfilA"});
    EscreverLista(AC300.RegistroC310, RegistroC310Count, RegistroC990->QTD_LIN_C, [&](TRegistroC310& i) {
        return Linha(QStringLiteral("C310")).t(i.NUM_DOC_CANC);
    });
}

void TBloco_C::WriteRegistroC320(TRegistroC300& AC300)
{
    if (!AC300.RegistroC320.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilA)
        Check(false, VIREO_REGRA_PERFIL("C320"), {u"PerfilA"});
    EscreverLista(
        AC300.RegistroC320, RegistroC320Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC320& i) {
            // ALIQ_ICMS takes n(...,6,2), unlike the plain n used for the same field in C390.
            return Linha(QStringLiteral("C320")).t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.ALIQ_ICMS, 6, 2).n(i.VL_OPR)
                .n(i.VL_BC_ICMS).n(i.VL_ICMS).n(i.VL_RED_BC).t(i.COD_OBS);
        },
        [&](TRegistroC320& i) { WriteRegistroC321(i); });
}

void TBloco_C::WriteRegistroC321(TRegistroC320& AC320)
{
    // Same profile A rule, checked once for each C320 that has items.
    if (!AC320.RegistroC321.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilA)
        Check(false, VIREO_REGRA_PERFIL("C321"), {u"PerfilA"});
    EscreverLista(
        AC320.RegistroC321, RegistroC321Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC321& i) {
            return Linha(QStringLiteral("C321")).t(i.COD_ITEM).f(i.QTD, 3).t(i.UNID).n(i.VL_ITEM).n(i.VL_DESC)
                .n(i.VL_BC_ICMS).n(i.VL_ICMS).n(i.VL_PIS).n(i.VL_COFINS);
        },
        [&](TRegistroC321& i) { WriteRegistroC330(i); });
}

// C330 has no profile rule, unlike its C321 parent, and no children of its own.
void TBloco_C::WriteRegistroC330(TRegistroC321& AC321)
{
    EscreverLista(AC321.RegistroC330, RegistroC330Count, RegistroC990->QTD_LIN_C, [&](TRegistroC330& i) {
        TLinha l = Linha(QStringLiteral("C330"));
        ValoresRestituicao(l, i); // no CST or CFOP here, unlike C380
        return l;
    });
}

void TBloco_C::WriteRegistroC350(TRegistroC001& AC001)
{
    // Profile B rule for the single notes: raised only when C350 entries exist and 0000 declares
    // profile B.
    if (!AC001.RegistroC350.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilB)
        Check(false, VIREO_REGRA_PERFIL("C350"), {u"PerfilB"});
    EscreverLista(
        AC001.RegistroC350, RegistroC350Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC350& i) {
            return Linha(QStringLiteral("C350")).t(i.SER).t(i.SUB_SER).t(i.NUM_DOC).dq(i.DT_DOC).t(i.CNPJ_CPF)
                .n(i.VL_MERC).n(i.VL_DOC).n(i.VL_DESC).n(i.VL_PIS).n(i.VL_COFINS).t(i.COD_CTA);
        },
        [&](TRegistroC350& i) {
            // C370 lines, each followed by its C380 lines, come before the C390 lines of the same
            // C350.
            WriteRegistroC370(i);
            WriteRegistroC390(i);
        });
    // As with C300, the written list is emptied, so a repeated call adds nothing.
    AC001.RegistroC350.Clear();
}

void TBloco_C::WriteRegistroC370(TRegistroC350& AC350)
{
    if (!AC350.RegistroC370.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilB)
        Check(false, VIREO_REGRA_PERFIL("C370"), {u"PerfilB"});
    EscreverLista(
        AC350.RegistroC370, RegistroC370Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC370& i) {
            return Linha(QStringLiteral("C370")).t(i.NUM_ITEM, 3).t(i.COD_ITEM).f(i.QTD, 3).t(i.UNID)
                .n(i.VL_ITEM).n(i.VL_DESC);
        },
        [&](TRegistroC370& i) { WriteRegistroC380(i); });
}

void TBloco_C::WriteRegistroC380(TRegistroC370& AC370)
{
    EscreverLista(AC370.RegistroC380, RegistroC380Count, RegistroC990->QTD_LIN_C, [&](TRegistroC380& i) {
        TLinha l = Linha(QStringLiteral("C380"));
        ValoresRestituicao(l, i);
        // C380 appends CST_ICMS and CFOP after the thirteen shared values, so its line has two
        // more columns than C330.
        return l.t(i.CST_ICMS).t(i.CFOP);
    });
}

void TBloco_C::WriteRegistroC390(TRegistroC350& AC350)
{
    // Same profile B rule, checked once for each C350 whose C390 list is not empty.
    if (!AC350.RegistroC390.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilB)
        Check(false, VIREO_REGRA_PERFIL("C390"), {u"PerfilB"});
    EscreverLista(AC350.RegistroC390, RegistroC390Count, RegistroC990->QTD_LIN_C, [&](TRegistroC390& i) {
        return Linha(QStringLiteral("C390")).t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.ALIQ_ICMS).n(i.VL_OPR)
            .n(i.VL_BC_ICMS).n(i.VL_ICMS).n(i.VL_RED_BC).t(i.COD_OBS);
    });
}

#undef VIREO_REGRA_PERFIL

} // namespace efdicms
