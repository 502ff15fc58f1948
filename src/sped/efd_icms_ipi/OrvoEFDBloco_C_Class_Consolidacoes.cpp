// Block C: consolidations of utility bills (C600 to C690) and of single-copy bills with a digital key
// (C700 to C791).
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

// Reported once per non-empty list in profile A; the blank before the comma belongs to these messages.
#define VIREO_REGRA_PERFIL(REG)                                                                                    \
    QStringLiteral("O Registro" REG ", não deve ser gerado em movimentações de entrada nem saída, no %s , "       \
                   "conforme ATO COTEPE 09/08")

// Writes the pending C600 consolidations, each followed by its C601, C610 and C690 lines. It then
// empties the C001 list, so a later pass sees only registers appended after this one.
void TBloco_C::WriteRegistroC600(TRegistroC001& AC001)
{
    if (!AC001.RegistroC600.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilA)
        Check(false, VIREO_REGRA_PERFIL("C600"), {u"PerfilA"});
    EscreverLista(
        AC001.RegistroC600, RegistroC600Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC600& i) {
            // The counts QTD_CONS and QTD_CANC and the consumption CONS go through n with both
            // extra arguments 0, while the money fields use n's defaults.
            return Linha(QStringLiteral("C600")).t(i.COD_MOD, 2).t(i.COD_MUN, 7).t(i.SER, 4).t(i.SUB, 3)
                .t(i.COD_CONS, 2).n(i.QTD_CONS, 0, 0).n(i.QTD_CANC, 0, 0).dq(i.DT_DOC).n(i.VL_DOC).n(i.VL_DESC)
                .n(i.CONS, 0, 0).n(i.VL_FORN).n(i.VL_SERV_NT).n(i.VL_TERC).n(i.VL_DA).n(i.VL_BC_ICMS).n(i.VL_ICMS)
                .n(i.VL_BC_ICMS_ST).n(i.VL_ICMS_ST).n(i.VL_PIS).n(i.VL_COFINS);
        },
        [&](TRegistroC600& i) {
            // The children follow their parent line in this order; swapping these calls swaps the
            // order of the lines in the file.
            WriteRegistroC601(i);
            WriteRegistroC610(i);
            WriteRegistroC690(i);
        });
    AC001.RegistroC600.Clear();
}

void TBloco_C::WriteRegistroC601(TRegistroC600& AC600)
{
    if (!AC600.RegistroC601.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilA)
        Check(false, VIREO_REGRA_PERFIL("C601"), {u"PerfilA"});
    // Not cleared here: only the C600 list itself is emptied, by WriteRegistroC600.
    EscreverLista(AC600.RegistroC601, RegistroC601Count, RegistroC990->QTD_LIN_C, [&](TRegistroC601& i) {
        return Linha(QStringLiteral("C601")).t(i.NUM_DOC_CANC);
    });
}

void TBloco_C::WriteRegistroC610(TRegistroC600& AC600)
{
    if (!AC600.RegistroC610.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilA)
        Check(false, VIREO_REGRA_PERFIL("C610"), {u"PerfilA"});
    EscreverLista(AC600.RegistroC610, RegistroC610Count, RegistroC990->QTD_LIN_C, [&](TRegistroC610& i) {
        // QTD passes 3 as n's last argument and ALIQ_ICMS passes 6 and 2, while the money fields
        // keep n's defaults.
        return Linha(QStringLiteral("C610")).t(i.COD_CLASS, 4).t(i.COD_ITEM).n(i.QTD, 0, 3).t(i.UNID).n(i.VL_ITEM)
            .n(i.VL_DESC).t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.ALIQ_ICMS, 6, 2).n(i.VL_BC_ICMS).n(i.VL_ICMS)
            .n(i.VL_BC_ICMS_ST).n(i.VL_ICMS_ST).n(i.VL_PIS).n(i.VL_COFINS).t(i.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC690(TRegistroC600& AC600)
{
    if (!AC600.RegistroC690.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilA)
        Check(false, VIREO_REGRA_PERFIL("C690"), {u"PerfilA"});
    EscreverLista(AC600.RegistroC690, RegistroC690Count, RegistroC990->QTD_LIN_C, [&](TRegistroC690& i) {
        // The reduced base comes before the ST values here, after them in C790.
        return Linha(QStringLiteral("C690")).t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.ALIQ_ICMS, 6, 2).n(i.VL_OPR)
            .n(i.VL_BC_ICMS).n(i.VL_ICMS).n(i.VL_RED_BC).n(i.VL_BC_ICMS_ST).n(i.VL_ICMS_ST).t(i.COD_OBS);
    });
}

#undef VIREO_REGRA_PERFIL

// There is no profile check here, unlike C600 to C690. Each C700 is followed by its C790 lines,
// and the list is emptied once written.
void TBloco_C::WriteRegistroC700(TRegistroC001& AC001)
{
    EscreverLista(
        AC001.RegistroC700, RegistroC700Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC700& i) {
            // Both order numbers are written through i with width 9.
            return Linha(QStringLiteral("C700")).t(i.COD_MOD, 2).t(i.SER, 4).i(i.NRO_ORD_INI, 9).i(i.NRO_ORD_FIN, 9)
                .dq(i.DT_DOC_INI).dq(i.DT_DOC_FIN).t(i.NOM_MEST).t(i.CHV_COD_DIG);
        },
        [&](TRegistroC700& i) { WriteRegistroC790(i); });
    AC001.RegistroC700.Clear();
}

void TBloco_C::WriteRegistroC790(TRegistroC700& AC700)
{
    // Each C790 summary line is followed directly by its C791 lines, before the next C790 starts.
    EscreverLista(
        AC700.RegistroC790, RegistroC790Count, RegistroC990->QTD_LIN_C,
        [&](TRegistroC790& i) {
            return Linha(QStringLiteral("C790")).t(i.CST_ICMS, 3).t(i.CFOP, 4).n(i.ALIQ_ICMS, 6, 2).n(i.VL_OPR)
                .n(i.VL_BC_ICMS).n(i.VL_ICMS).n(i.VL_BC_ICMS_ST).n(i.VL_ICMS_ST).n(i.VL_RED_BC).t(i.COD_OBS);
        },
        [&](TRegistroC790& i) { WriteRegistroC791(i); });
}

void TBloco_C::WriteRegistroC791(TRegistroC790& AC790)
{
    EscreverLista(AC790.RegistroC791, RegistroC791Count, RegistroC990->QTD_LIN_C, [&](TRegistroC791& i) {
        return Linha(QStringLiteral("C791")).t(i.UF).n(i.VL_BC_ICMS_ST).n(i.VL_ICMS_ST);
    });
}

} // namespace efdicms
