/*
 * Builds and writes block G, the CIAP tree, while counting lines per register and in G990.
 * Builders throw Exception when the immediate parent list is empty, but they take the upper levels
 * with an unchecked Last(). Writers read the layout version straight from block 0's 0000 record,
 * so Bloco_0 and Registro0000 must be set before writing; G140 also needs block 0's 0200 item
 * list. Layouts before vlVersao102 omit the G110 and G125 lines but still write the documents
 * below them.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

// The qualified call gives a new block an empty G001, an empty G990 and zeroed counters.
TBloco_G::TBloco_G() { TBloco_G::PreparaRegistros(); }

TBloco_G::~TBloco_G() = default;

void TBloco_G::PreparaRegistros()
{
    RegistroG001 = std::make_unique<TRegistroG001>();
    RegistroG990 = std::make_unique<TRegistroG990>();
    ZeraContadores();
}

void TBloco_G::DescartaRegistros()
{
    // With both pointers null, WriteRegistroG001 and WriteRegistroG990 write nothing.
    RegistroG001.reset();
    RegistroG990.reset();
}

// ---- builders ---------------------------------------------------------------------------------------------------

TRegistroG110* TBloco_G::RegistroG110New() { return RegistroG001->RegistroG110.New(); }

TRegistroG125* TBloco_G::RegistroG125New()
{
    TRegistroG110List& g110 = RegistroG001->RegistroG110;
    // Only the G110 list is tested before the append.
    if (g110.IsEmpty())
        throw Exception(QStringLiteral("O registro G125 deve ser filho do registro G110, e não existe nenhum G110 pai!"));
    return g110.Last().RegistroG125.New();
}

TRegistroG126* TBloco_G::RegistroG126New()
{
    // The G110 level is taken with Last() untested; the G125 test runs first, so nothing is
    // appended on failure.
    TRegistroG125List& g125 = RegistroG001->RegistroG110.Last().RegistroG125;
    if (g125.IsEmpty())
        throw Exception(QStringLiteral("O registro G126 deve ser filho do registro G125, e não existe nenhum G125 pai!"));
    TRegistroG125& pai = g125.Last();
    // The new G126 receives its parent, and its constructor ignores it.
    return pai.RegistroG126.New(&pai);
}

TRegistroG130* TBloco_G::RegistroG130New()
{
    TRegistroG125List& g125 = RegistroG001->RegistroG110.Last().RegistroG125;
    if (g125.IsEmpty())
        throw Exception(QStringLiteral("O registro G130 deve ser filho do registro G125, e não existe nenhum G125 pai!"));
    return g125.Last().RegistroG130.New();
}

TRegistroG140* TBloco_G::RegistroG140New()
{
    // The G110 and G125 levels are taken with Last() untested; only the G130 list is checked.
    TRegistroG130List& g130 = RegistroG001->RegistroG110.Last().RegistroG125.Last().RegistroG130;
    if (g130.IsEmpty())
        throw Exception(QStringLiteral("O registro G140 deve ser filho do registro G130, e não existe nenhum G130 pai!"));
    TRegistroG130& pai = g130.Last();
    return pai.RegistroG140.New(&pai);
}

// ---- writers ----------------------------------------------------------------------------------------------------

void TBloco_G::WriteRegistroG001()
{
    if (!RegistroG001) return;
    // The opener is written for any IND_MOV, but the children only for imComDados.
    Add(Linha(QStringLiteral("G001")).i(RegistroG001->IND_MOV));
    if (RegistroG001->IND_MOV == imComDados) WriteRegistroG110(*RegistroG001);
    // The opener is counted after its children, and QTD_LIN_G is still the sum of all lines
    // written.
    RegistroG990->QTD_LIN_G += 1;
}

void TBloco_G::WriteRegistroG990()
{
    if (!RegistroG990) return;
    RegistroG990->QTD_LIN_G += 1; // the closer counts itself
    // With IND_MOV set to imSemDados, G001 leaves the total at 1 and G990 raises it to 2, the
    // number of lines written.
    Add(Linha(QStringLiteral("G990")).i(RegistroG990->QTD_LIN_G));
}

void TBloco_G::WriteRegistroG110(TRegistroG001& AG001)
{
    const TOrvoVersaoLeiauteSPEDFiscal versao = Bloco_0->Registro0000->COD_VER;
    // Layouts 001 and 002 have no G110 line: only what is written below it is written and counted.
    if (versao < vlVersao102) {
        // No G110 line is written or counted here; only the G125 path of each period runs.
        for (TRegistroG110& i : AG001.RegistroG110) WriteRegistroG125(i);
        return;
    }
    EscreverLista(
        AG001.RegistroG110, RegistroG110Count, RegistroG990->QTD_LIN_G,
        [&](TRegistroG110& i) {
            TLinha l = Linha(QStringLiteral("G110"));
            l.dq(i.DT_INI).dq(i.DT_FIN);
            // vlVersao102 carries MODO_CIAP and both the opening and the closing ICMS balance;
            // later layouts keep only SALDO_IN_ICMS.
            if (versao == vlVersao102)
                l.t(i.MODO_CIAP).n(i.SALDO_IN_ICMS).n(i.SALDO_FN_ICMS);
            else
                l.n(i.SALDO_IN_ICMS);
            // IND_PER_SAI is narrowed to double and written with 8 decimal places.
            return l.n(i.SOM_PARC).n(i.VL_TRIB_EXP).n(i.VL_TOTAL).f(static_cast<double>(i.IND_PER_SAI), 8)
                .n(i.ICMS_APROP).n(i.SOM_ICMS_OC);
        },
        [&](TRegistroG110& i) { WriteRegistroG125(i); });
}

void TBloco_G::WriteRegistroG125(TRegistroG110& AG110)
{
    const TOrvoVersaoLeiauteSPEDFiscal versao = Bloco_0->Registro0000->COD_VER;
    // As G110: no G125 line in layouts 001 and 002, but its documents are written.
    if (versao < vlVersao102) {
        for (TRegistroG125& i : AG110.RegistroG125) WriteRegistroG130(i);
        return;
    }
    EscreverLista(
        AG110.RegistroG125, RegistroG125Count, RegistroG990->QTD_LIN_G,
        [&](TRegistroG125& i) {
            TLinha l = Linha(QStringLiteral("G125"));
            // NUM_PARC is written with a width of 3.
            l.t(i.COD_IND_BEM).dq(i.DT_MOV).t(MovimentoBensParaTexto(i.TIPO_MOV)).n(i.VL_IMOB_ICMS_OP)
                .n(i.VL_IMOB_ICMS_ST).n(i.VL_IMOB_ICMS_FRT).n(i.VL_IMOB_ICMS_DIF).i(i.NUM_PARC, 3).n(i.VL_PARC_PASS);
            // VL_PARC_APROP is appended only in vlVersao102.
            if (versao == vlVersao102) l.n(i.VL_PARC_APROP);
            return l;
        },
        [&](TRegistroG125& i) {
            if (versao >= vlVersao103) WriteRegistroG126(i); // layout 003 has no G126: neither written nor counted
            WriteRegistroG130(i);
        });
}

void TBloco_G::WriteRegistroG126(TRegistroG125& AG125)
{
    EscreverLista(AG125.RegistroG126, RegistroG126Count, RegistroG990->QTD_LIN_G, [&](TRegistroG126& i) {
        return Linha(QStringLiteral("G126")).dq(i.DT_INI).dq(i.DT_FIN).i(i.NUM_PARC, 3).n(i.VL_PARC_PASS)
            .n(i.VL_TRIB_OC).n(i.VL_TOTAL).f(static_cast<double>(i.IND_PER_SAI), 8).n(i.VL_PARC_APROP);
    });
}

void TBloco_G::WriteRegistroG130(TRegistroG125& AG125)
{
    // NUM_DA is appended from vlVersao113 on.
    const bool comDA = Bloco_0->Registro0000->COD_VER >= vlVersao113;
    EscreverLista(
        AG125.RegistroG130, RegistroG130Count, RegistroG990->QTD_LIN_G,
        [&](TRegistroG130& i) {
            TLinha l = Linha(QStringLiteral("G130"));
            l.i(i.IND_EMIT).t(i.COD_PART).t(i.COD_MOD).t(i.SERIE).t(i.NUM_DOC).t(i.CHV_NFE_CTE).dq(i.DT_DOC);
            if (comDA) l.t(i.NUM_DA);
            return l;
        },
        [&](TRegistroG130& i) { WriteRegistroG140(i); });
}

void TBloco_G::WriteRegistroG140(TRegistroG130& AG130)
{
    const bool comValores = Bloco_0->Registro0000->COD_VER >= vlVersao113;
    const TRegistro0200List& itens = Bloco_0->Registro0001->Registro0200;
    EscreverLista(AG130.RegistroG140, RegistroG140Count, RegistroG990->QTD_LIN_G, [&](TRegistroG140& i) {
        // Each G140 item code is looked up in block 0's 0200 list, and Check receives the result
        // together with a message naming the code.
        Check(itens.LocalizaRegistro(i.COD_ITEM),
              QStringLiteral("(G-G140) ITENS: O código do item \"%s\" não existe no registro 0200!"), {i.COD_ITEM});
        TLinha l = Linha(QStringLiteral("G140"));
        l.t(i.NUM_ITEM, 3).t(i.COD_ITEM);
        // From vlVersao113 on, the line carries the quantity, the unit and the four applied ICMS
        // amounts; earlier layouts end it at COD_ITEM.
        if (comValores)
            l.n(i.QTDE, 0, 5).t(i.UNID).n(i.VL_ICMS_OP_APLICADO).n(i.VL_ICMS_ST_APLICADO).n(i.VL_ICMS_FRT_APLICADO)
                .n(i.VL_ICMS_DIF_APLICADO);
        return l;
    });
}

} // namespace efdicms
