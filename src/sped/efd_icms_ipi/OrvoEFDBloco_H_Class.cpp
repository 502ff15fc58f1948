/*
 * Builds and writes block H. Each builder appends the new register under the last register of the
 * level above, so H005, then H010, then its children must be created in that order. Writing starts
 * at WriteRegistroH001, which walks the tree through the private writers. Each writer hands its
 * list, its per-type counter and the shared QTD_LIN_H to EscreverLista. WriteRegistroH990 then
 * counts itself and writes the total. Which registers and fields appear depends on the 0000 layout
 * version and profile and on the block's own period.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/txt/OrvoTXTRotinas.h"

namespace efdicms {

bool TRegistroH010List::LocalizaRegistro(const QString& pCOD_ITEM) const
{
    // This is a linear scan with exact, case-sensitive QString comparison, so an empty list gives
    // false.
    for (const TRegistroH010& r : *this)
        if (r.COD_ITEM == pCOD_ITEM) return true;
    return false;
}

// The qualified call runs this class's version during construction, which leaves an empty H001, a
// zeroed H990 and reset counters.
TBloco_H::TBloco_H() { TBloco_H::PreparaRegistros(); }

TBloco_H::~TBloco_H() = default;

void TBloco_H::PreparaRegistros()
{
    RegistroH001 = std::make_unique<TRegistroH001>();
    RegistroH990 = std::make_unique<TRegistroH990>();
    ZeraContadores();
}

// After this, both Write entry points return at once, because each tests its pointer first.
void TBloco_H::DescartaRegistros()
{
    RegistroH001.reset();
    RegistroH990.reset();
}

// ---- Builders

TRegistroH005* TBloco_H::RegistroH005New() { return RegistroH001->RegistroH005.New(); }

TRegistroH010* TBloco_H::RegistroH010New()
{
    // Only the H005 level is checked here.
    if (RegistroH001->RegistroH005.IsEmpty()) SemPai(u"H010", u"H005");
    return RegistroH001->RegistroH005.Last().RegistroH010.New();
}

// The H010 list of the last H005; an empty H005 list fails first with the list's index error.
TRegistroH010List& TBloco_H::H010DoUltimoH005(const char16_t* Filho)
{
    TRegistroH010List& h010 = RegistroH001->RegistroH005.Last().RegistroH010;
    if (h010.IsEmpty()) SemPai(Filho, u"H010");
    return h010;
}

TRegistroH011* TBloco_H::RegistroH011New() { return H010DoUltimoH005(u"H011").Last().RegistroH011.New(); }
TRegistroH020* TBloco_H::RegistroH020New() { return H010DoUltimoH005(u"H020").Last().RegistroH020.New(); }
TRegistroH030* TBloco_H::RegistroH030New() { return H010DoUltimoH005(u"H030").Last().RegistroH030.New(); }

// ---- Writers

void TBloco_H::WriteRegistroH001()
{
    if (!RegistroH001) return;
    Add(Linha(QStringLiteral("H001")).i(RegistroH001->IND_MOV));
    // The H001 line is counted after its subtree. With no data the count is 1 here and becomes 2
    // after H990.
    if (RegistroH001->IND_MOV == imComDados) WriteRegistroH005(*RegistroH001);
    RegistroH990->QTD_LIN_H += 1;
}

void TBloco_H::WriteRegistroH005(TRegistroH001& H001)
{
    // Bloco_0 must be set before writing, because the layout version and profile come from its
    // 0000.
    const TRegistro0000& r0000 = *Bloco_0->Registro0000;
    EscreverLista(
        H001.RegistroH005, RegistroH005Count, RegistroH990->QTD_LIN_H,
        [&](TRegistroH005& r) {
            TLinha l = Linha(QStringLiteral("H005"));
            l.dq(r.DT_INV).n(r.VL_INV);
            // From vlVersao104 on, MOT_INV is appended only when the block's DT_FIN reaches the
            // cutoff. Its ordinal plus one goes to OrdinalParaTextoDoisDigitos, so ordinal 0 is
            // written from 1. Older layouts append nothing, except profile D, which gets a fixed
            // text.
            if (r0000.COD_VER >= vlVersao104) {
                // The reason exists in the layout only for inventories from July 2012.
                if (DT_FIN >= Data(2012, 7, 1)) l.t(OrdinalParaTextoDoisDigitos(int(r.MOT_INV) + 1));
            } else if (r0000.IND_PERFIL == pfPerfilD) {
                l.t(QStringLiteral("05"));
            }
            return l;
        },
        [&](TRegistroH005& r) { WriteRegistroH010(r); });
}

void TBloco_H::WriteRegistroH010(TRegistroH005& H005)
{
    EscreverLista(
        H005.RegistroH010, RegistroH010Count, RegistroH990->QTD_LIN_H,
        [&](TRegistroH010& r) {
            TLinha l = Linha(QStringLiteral("H010"));
            // QTD is written with three decimals and VL_UNIT with six.
            l.t(r.COD_ITEM).t(r.UNID).f(r.QTD, 3).f(r.VL_UNIT, 6).n(r.VL_ITEM).i(r.IND_PROP).t(r.COD_PART)
                .t(r.TXT_COMPL).t(r.COD_CTA);
            if (DT_INI >= Data(2015, 1, 1)) l.n(r.VL_ITEM_IR);
            return l;
        },
        [&](TRegistroH010& r) {
            // Each item's children are written in this order, and each child writer applies its
            // own gate.
            WriteRegistroH011(r);
            WriteRegistroH020(r);
            WriteRegistroH030(r);
        });
}

void TBloco_H::WriteRegistroH011(TRegistroH010& H010)
{
    // H011 depends only on the block's DT_INI, not on the layout version.
    if (DT_INI < Data(2012, 7, 1)) return;
    EscreverLista(H010.RegistroH011, RegistroH011Count, RegistroH990->QTD_LIN_H,
                  [&](TRegistroH011& r) { return Linha(QStringLiteral("H011")).t(r.CNPJ); });
}

void TBloco_H::WriteRegistroH020(TRegistroH010& H010)
{
    // H020 and H030 need both the layout version and the start date. When either fails, their
    // lists are kept but neither written nor counted.
    if (Bloco_0->Registro0000->COD_VER < vlVersao104 || DT_INI < Data(2012, 7, 1)) return;
    EscreverLista(H010.RegistroH020, RegistroH020Count, RegistroH990->QTD_LIN_H, [&](TRegistroH020& r) {
        return Linha(QStringLiteral("H020")).t(r.CST_ICMS).n(r.BC_ICMS).n(r.VL_ICMS);
    });
}

void TBloco_H::WriteRegistroH030(TRegistroH010& H010)
{
    if (Bloco_0->Registro0000->COD_VER < vlVersao104 || DT_INI < Data(2012, 7, 1)) return;
    EscreverLista(H010.RegistroH030, RegistroH030Count, RegistroH990->QTD_LIN_H, [&](TRegistroH030& r) {
        return Linha(QStringLiteral("H030")).f(r.VL_ICMS_OP, 6).f(r.VL_BC_ICMS_ST, 6).f(r.VL_ICMS_ST, 6).f(r.VL_FCP, 6);
    });
}

void TBloco_H::WriteRegistroH990()
{
    if (!RegistroH990) return;
    RegistroH990->QTD_LIN_H += 1; // the closer counts itself
    Add(Linha(QStringLiteral("H990")).i(RegistroH990->QTD_LIN_H));
}

} // namespace efdicms
