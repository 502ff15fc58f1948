// Block C: CF-e SAT coupons (C800 to C850) and the daily consolidation per equipment (C860 to C890).
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"

namespace efdicms {

namespace {

// C815 and C880 carry the same thirteen fields: the ICMS-ST values of one item, its unit values with six decimals
// in C815 and three in C880.
template <class R>
TLinha LinhaComplemento(TLinha l, const R& i, int DecimaisUnitarios)
{
    l.t(i.COD_MOT_REST_COMPL).n(i.QUANT_CONV, 0, 6).t(i.UNID).n(i.VL_UNIT_CONV, 0, DecimaisUnitarios);
    for (const QVariant* v : {&i.VL_UNIT_ICMS_NA_OPERACAO_CONV, &i.VL_UNIT_ICMS_OP_CONV,
                              &i.VL_UNIT_ICMS_OP_ESTOQUE_CONV, &i.VL_UNIT_ICMS_ST_ESTOQUE_CONV,
                              &i.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, &i.VL_UNIT_ICMS_ST_CONV_REST,
                              &i.VL_UNIT_FCP_ST_CONV_REST, &i.VL_UNIT_ICMS_ST_CONV_COMPL, &i.VL_UNIT_FCP_ST_CONV_COMPL})
        l.vn(*v, 0, DecimaisUnitarios);
    return l;
}

// C850 and C890: the analytic summary.
template <class R>
TLinha LinhaAnalitica(TLinha l, const R& i)
{
    return l.t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.ALIQ_ICMS, 6, 2).n(i.VL_OPR).n(i.VL_BC_ICMS).n(i.VL_ICMS).t(i.COD_OBS);
}

} // namespace

void TBloco_C::WriteRegistroC800(TRegistroC001& AC001)
{
    EscreverLista(
        AC001.RegistroC800, RegistroC800Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC800& i) {
            // Codes 02 to 05: the coupon carries no PIS/COFINS, and its zero values and date are left empty.
            const bool cancelado = i.COD_SIT == sdCancelado || i.COD_SIT == sdCanceladoExtemp
                                   || i.COD_SIT == sdDoctoDenegado || i.COD_SIT == sdDoctoNumInutilizada;
            if (cancelado) {
                i.VL_PIS = QVariant::fromValue(nullptr);
                i.VL_COFINS = QVariant::fromValue(nullptr);
                i.VL_PIS_ST = QVariant::fromValue(nullptr);
                i.VL_COFINS_ST = QVariant::fromValue(nullptr);
            }
            auto valor = [&](TLinha& l, Currency v) -> TLinha& { return cancelado ? l.nq(v) : l.n(v); };
            TLinha l = Linha(QStringLiteral("C800"));
            l.t(i.COD_MOD, 2).t(OrdinalParaTextoDoisDigitos(i.COD_SIT)).t(i.NUM_CFE, 6);
            if (cancelado)
                l.dq(i.DT_DOC);
            else
                l.d(i.DT_DOC);
            valor(l, i.VL_CFE).vn(i.VL_PIS).vn(i.VL_COFINS).t(i.CNPJ_CPF).t(i.NR_SAT, 9).t(i.CHV_CFE);
            valor(l, i.VL_DESC);
            valor(l, i.VL_MERC);
            valor(l, i.VL_OUT_DA);
            valor(l, i.VL_ICMS).vn(i.VL_PIS_ST).vn(i.VL_COFINS_ST);
            return l;
        },
        [&](TRegistroC800& i) {
            WriteRegistroC810(i);
            WriteRegistroC850(i);
        });
    AC001.RegistroC800.Clear();
}

void TBloco_C::WriteRegistroC810(TRegistroC800& AC800)
{
    EscreverLista(
        AC800.RegistroC810, RegistroC810Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC810& i) {
            return Linha(QStringLiteral("C810")).t(i.NUM_ITEM).t(i.COD_ITEM).n(i.QTD, 0, 5).t(i.UNID).n(i.VL_ITEM)
                .t(i.CST_ICMS).t(i.CFOP);
        },
        [&](TRegistroC810& i) { WriteRegistroC815(i); });
}

// Every C810 has exactly one C815, filled or not; it has no counter of its own (block 9 books it with C810).
void TBloco_C::WriteRegistroC815(TRegistroC810& AC810)
{
    if (EscreverLinha(LinhaComplemento(Linha(QStringLiteral("C815")), AC810.RegistroC815, 6)))
        RegistroC990->QTD_LIN_C += 1;
}

void TBloco_C::WriteRegistroC850(TRegistroC800& AC800)
{
    EscreverLista(AC800.RegistroC850, RegistroC850Count, RegistroC990->QTD_LIN_C, [&](TRegistroC850& i) {
        return LinhaAnalitica(Linha(QStringLiteral("C850")), i);
    });
}

void TBloco_C::WriteRegistroC860(TRegistroC001& AC001)
{
    EscreverLista(
        AC001.RegistroC860, RegistroC860Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC860& i) {
            return Linha(QStringLiteral("C860")).t(i.COD_MOD, 2).t(i.NR_SAT).dq(i.DT_DOC).t(i.DOC_INI).t(i.DOC_FIN);
        },
        [&](TRegistroC860& i) {
            WriteRegistroC870(i);
            WriteRegistroC890(i);
        });
    AC001.RegistroC860.Clear();
}

void TBloco_C::WriteRegistroC870(TRegistroC860& AC860)
{
    EscreverLista(
        AC860.RegistroC870, RegistroC870Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC870& i) {
            return Linha(QStringLiteral("C870")).t(i.COD_ITEM).n(i.QTD, 0, 5).t(i.UNID).t(i.CST_ICMS).t(i.CFOP);
        },
        [&](TRegistroC870& i) { WriteRegistroC880(i); });
}

// As C815: one line per C870, booked by block 9 with the C870 count.
void TBloco_C::WriteRegistroC880(TRegistroC870& AC870)
{
    if (EscreverLinha(LinhaComplemento(Linha(QStringLiteral("C880")), AC870.RegistroC880, 3)))
        RegistroC990->QTD_LIN_C += 1;
}

void TBloco_C::WriteRegistroC890(TRegistroC860& AC860)
{
    EscreverLista(AC860.RegistroC890, RegistroC890Count, RegistroC990->QTD_LIN_C, [&](TRegistroC890& i) {
        return LinhaAnalitica(Linha(QStringLiteral("C890")), i);
    });
}

} // namespace efdicms
