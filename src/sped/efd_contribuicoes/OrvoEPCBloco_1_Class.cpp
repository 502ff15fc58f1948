/*
 * Writes block 1 from the record tree built through the New methods. PreparaRegistros, run by the
 * constructor, creates the 1001 and 1990 records and resets the counters. Each builder appends
 * beneath the last item of the level above, so parents must be created before their children.
 * WriteRegistro1001 walks the tree in a fixed order, writing each list through EscreverLista with
 * its register counter and the shared total QTD_LIN_1. WriteRegistro1990 must come after it
 * because it prints that running total. Line shapes shared by the PIS and COFINS twins are built
 * once by the Linha helpers.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_1_Class.h"

namespace efdpc {

namespace {

// 1102 and 1502 detail the credits of the CST that share them between revenue kinds.
bool CstComRateio(int Cst)
{
    // Only CST 53 to 56 and 63 to 66 return true: a 1101 with CST_PIS 53 gets a 1102 line, while
    // one with CST_PIS 50 gets none.
    switch (Cst) {
    case 53: case 54: case 55: case 56: case 63: case 64: case 65: case 66: return true;
    default: return false;
    }
}

// Width passed to i for every MMYYYY period field.
constexpr int Periodo = 6; // MMYYYY

} // namespace

// ---- Lifecycle

TBloco_1::TBloco_1() { TBloco_1::PreparaRegistros(); }

TBloco_1::~TBloco_1() = default;

void TBloco_1::PreparaRegistros()
{
    // Fresh records replace any earlier tree, and ZeraContadores runs in the same step, so the
    // records and the counters are renewed together.
    Registro1001 = std::make_unique<TRegistro1001>();
    Registro1990 = std::make_unique<TRegistro1990>();
    ZeraContadores();
}

void TBloco_1::DescartaRegistros()
{
    // After this the builders must not be called, as they dereference Registro1001 without a
    // check; WriteRegistro1001 and WriteRegistro1990 return early instead. PreparaRegistros
    // restores both records.
    Registro1001.reset();
    Registro1990.reset();
}

// ---- Builders: always under the last item of each level; an empty level raises the list's index error.

TRegistro1010* TBloco_1::Registro1010New() { return Registro1001->Registro1010.New(); }
// Adds to the last 1010, so order matters: New 1010 A, New 1011, New 1010 B, New 1011 leaves one
// 1011 under each; the other child builders follow the same rule.
TRegistro1011* TBloco_1::Registro1011New() { return Registro1001->Registro1010.Last().Registro1011.New(); }
TRegistro1020* TBloco_1::Registro1020New() { return Registro1001->Registro1020.New(); }
TRegistro1050* TBloco_1::Registro1050New() { return Registro1001->Registro1050.New(); }
TRegistro1100* TBloco_1::Registro1100New() { return Registro1001->Registro1100.New(); }
TRegistro1101* TBloco_1::Registro1101New() { return Registro1001->Registro1100.Last().Registro1101.New(); }
// Creates nothing: returns the 1102 embedded in the last 1101 of the last 1100, so two calls with
// no new 1101 between them return the same object.
TRegistro1102* TBloco_1::Registro1102New() { return &Registro1001->Registro1100.Last().Registro1101.Last().Registro1102; }
TRegistro1200* TBloco_1::Registro1200New() { return Registro1001->Registro1200.New(); }
TRegistro1210* TBloco_1::Registro1210New() { return Registro1001->Registro1200.Last().Registro1210.New(); }
TRegistro1220* TBloco_1::Registro1220New() { return Registro1001->Registro1200.Last().Registro1220.New(); }
TRegistro1300* TBloco_1::Registro1300New() { return Registro1001->Registro1300.New(); }
TRegistro1500* TBloco_1::Registro1500New() { return Registro1001->Registro1500.New(); }
TRegistro1501* TBloco_1::Registro1501New() { return Registro1001->Registro1500.Last().Registro1501.New(); }
TRegistro1502* TBloco_1::Registro1502New() { return &Registro1001->Registro1500.Last().Registro1501.Last().Registro1502; }
TRegistro1600* TBloco_1::Registro1600New() { return Registro1001->Registro1600.New(); }
TRegistro1610* TBloco_1::Registro1610New() { return Registro1001->Registro1600.Last().Registro1610.New(); }
TRegistro1620* TBloco_1::Registro1620New() { return Registro1001->Registro1600.Last().Registro1620.New(); }
TRegistro1700* TBloco_1::Registro1700New() { return Registro1001->Registro1700.New(); }
TRegistro1800* TBloco_1::Registro1800New() { return Registro1001->Registro1800.New(); }
TRegistro1809* TBloco_1::Registro1809New() { return Registro1001->Registro1800.Last().Registro1809.New(); }
TRegistro1900* TBloco_1::Registro1900New() { return Registro1001->Registro1900.New(); }

// ---- Writers

void TBloco_1::WriteRegistro1001()
{
    if (!Registro1001) return;
    // The 1001 line is written whatever IND_MOV holds; the child lists are written only when it is
    // imComDados.
    Add(Linha(QStringLiteral("1001")).i(Registro1001->IND_MOV));
    if (Registro1001->IND_MOV == imComDados) {
        TRegistro1001& r1001 = *Registro1001;
        WriteRegistro1010(r1001);
        WriteRegistro1020(r1001);
        WriteRegistro1050(r1001);
        WriteRegistro1100(r1001);
        WriteRegistro1200(r1001);
        WriteRegistro1300(r1001);
        WriteRegistro1500(r1001);
        WriteRegistro1600(r1001);
        WriteRegistro1700(r1001);
        WriteRegistro1800(r1001);
        WriteRegistro1900(r1001);
    }
    // The 1001 line goes out through Add rather than EscreverUnico, so its place in the block
    // total is added here by hand.
    Registro1990->QTD_LIN_1 += 1;
}

void TBloco_1::WriteRegistro1990()
{
    if (!Registro1990) return;
    // Example: a block with no data writes 1001, raising the total to 1; this step then makes it
    // 2, and 1990 carries 2.
    Registro1990->QTD_LIN_1 += 1; // the closer counts itself
    Add(Linha(QStringLiteral("1990")).i(Registro1990->QTD_LIN_1));
}

void TBloco_1::EscreverUnico(QString Linha, int& Count)
{
    // Both counts grow only when EscreverLinha returns true, so a line it declines is counted
    // neither in the register nor in the block total.
    if (EscreverLinha(std::move(Linha))) {
        Registro1990->QTD_LIN_1 += 1;
        Count += 1;
    }
}

// -- Shared shapes

TLinha TBloco_1::LinhaControleCreditos(const char16_t* Registro, const TControleCreditos& r) const
{
    // The register code comes in as a UTF-16 literal such as u"1100", so one builder serves both
    // 1100 and 1500; the other two shape helpers work the same way.
    TLinha l = Linha(QString::fromUtf16(Registro));
    // CNPJ_SUC goes through t with no width, unlike the 14-wide CNPJ of 1050.
    l.i(r.PER_APU_CRED, Periodo).i(r.ORIG_CRED, 2).t(r.CNPJ_SUC).i(r.COD_CRED, 3).n(r.VL_CRED_APU)
        .n(r.VL_CRED_EXT_APU).n(r.VL_TOT_CRED_APU).n(r.VL_CRED_DESC_PA_ANT).n(r.VL_CRED_PER_PA_ANT)
        .n(r.VL_CRED_DCOMP_PA_ANT).n(r.SD_CRED_DISP_EFD).n(r.VL_CRED_DESC_EFD).n(r.VL_CRED_PER_EFD)
        .n(r.VL_CRED_DCOMP_EFD).n(r.VL_CRED_TRANS).n(r.VL_CRED_OUT).n(r.SLD_CRED_FIM);
    return l;
}

TLinha TBloco_1::LinhaCreditoUtilizado(const char16_t* Registro, const TCreditoUtilizado& r) const
{
    // Four fields: the six-wide period, the 2-wide origin, the 3-wide code and the amount.
    TLinha l = Linha(QString::fromUtf16(Registro));
    l.i(r.PER_APU_CRED, Periodo).i(r.ORIG_CRED, 2).i(r.COD_CRED, 3).n(r.VL_CRED);
    return l;
}

TLinha TBloco_1::LinhaRetencaoFonte(const char16_t* Registro, const TRetencaoFonte& r) const
{
    TLinha l = Linha(QString::fromUtf16(Registro));
    l.i(r.IND_NAT_RET, 2).i(r.PR_REC_RET, Periodo).n(r.VL_RET_APU).n(r.VL_RET_DED).n(r.VL_RET_PER)
        .n(r.VL_RET_DCOMP).n(r.SLD_RET);
    return l;
}

// -- Proceedings and base adjustments

void TBloco_1::WriteRegistro1010(TRegistro1001& R1001)
{
    // Passes the list, its register counter and the block total, plus a lambda that builds each
    // item's line and a second lambda that writes that item's 1011 children.
    EscreverLista(
        R1001.Registro1010, Registro1010Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1010& r) {
            return Linha(QStringLiteral("1010")).t(r.NUM_PROC).t(r.ID_SEC_JUD).t(r.ID_VARA).i(r.IND_NAT_ACAO, 2)
                .t(r.DESC_DEC_JUD).dq(r.DT_SENT_JUD);
        },
        [&](TRegistro1010& r) { WriteRegistro1011(r); });
}

void TBloco_1::WriteRegistro1011(TRegistro1010& R1010)
{
    EscreverLista(R1010.Registro1011, Registro1011Count, Registro1990->QTD_LIN_1, [&](TRegistro1011& r) {
        TLinha l = Linha(QStringLiteral("1011"));
        // The same CST, base, rate and amount pattern repeats four times: normal PIS, normal
        // COFINS, suspended PIS and suspended COFINS.
        l.t(r.REG_REF).t(r.CHAVE_DOC).t(r.COD_PART).t(r.COD_ITEM).dq(r.DT_OPER).n(r.VL_OPER)
            .i(r.CST_PIS, 2).vf(r.VL_BC_PIS, 4).vf(r.ALIQ_PIS, 4).vf(r.VL_PIS, 2)
            .i(r.CST_COFINS, 2).vf(r.VL_BC_COFINS, 4).vf(r.ALIQ_COFINS, 4).vf(r.VL_COFINS, 2)
            .i(r.CST_PIS_SUSP, 2).vf(r.VL_BC_PIS_SUSP, 4).vf(r.ALIQ_PIS_SUSP, 4).vf(r.VL_PIS_SUSP, 2)
            .i(r.CST_COFINS_SUSP, 2).vf(r.VL_BC_COFINS_SUSP, 4).vf(r.ALIQ_COFINS_SUSP, 4).vf(r.VL_COFINS_SUSP, 2)
            .t(r.COD_CTA).t(r.COD_CCUS).t(r.DESC_DOC_OPER);
        return l;
    });
}

void TBloco_1::WriteRegistro1020(TRegistro1001& R1001)
{
    EscreverLista(R1001.Registro1020, Registro1020Count, Registro1990->QTD_LIN_1, [&](TRegistro1020& r) {
        // 1020 has no children, so only the line builder is passed.
        return Linha(QStringLiteral("1020")).t(r.NUM_PROC).i(r.IND_NAT_ACAO, 2).dq(r.DT_DEC_ADM);
    });
}

void TBloco_1::WriteRegistro1050(TRegistro1001& R1001)
{
    EscreverLista(R1001.Registro1050, Registro1050Count, Registro1990->QTD_LIN_1, [&](TRegistro1050& r) {
        TLinha l = Linha(QStringLiteral("1050"));
        l.dq(r.DT_REF).t(CodAjBaseCalcParaTexto(r.IND_AJ_BC)).t(r.CNPJ, 14).n(r.VL_AJ_TOT).n(r.VL_AJ_CST01)
            .n(r.VL_AJ_CST02).n(r.VL_AJ_CST03).n(r.VL_AJ_CST04).n(r.VL_AJ_CST05).n(r.VL_AJ_CST06).n(r.VL_AJ_CST07)
            .n(r.VL_AJ_CST08).n(r.VL_AJ_CST09).n(r.VL_AJ_CST49).n(r.VL_AJ_CST99)
            .t(IndicadorApropAjusteParaTexto(r.IND_APROP)).t(r.NUM_REC).t(r.INFO_COMPL);
        return l;
    });
}

// -- PIS/PASEP

void TBloco_1::WriteRegistro1100(TRegistro1001& R1001)
{
    // The 1100 line comes from the shared credit-control shape; its 1101 children, and through
    // them 1102, are written by the second lambda.
    EscreverLista(
        R1001.Registro1100, Registro1100Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1100& r) { return LinhaControleCreditos(u"1100", r); },
        [&](TRegistro1100& r) { WriteRegistro1101(r); });
}

void TBloco_1::WriteRegistro1101(TRegistro1100& R1100)
{
    EscreverLista(
        R1100.Registro1101, Registro1101Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1101& r) {
            TLinha l = Linha(QStringLiteral("1101"));
            l.t(r.COD_PART).t(r.COD_ITEM).t(r.COD_MOD).t(r.SER).t(r.SUB_SER).i(r.NUM_DOC).dq(r.DT_OPER).t(r.CHV_NFE)
                .n(r.VL_OPER).i(r.CFOP, 4).t(r.NAT_BC_CRED).i(r.IND_ORIG_CRED).i(r.CST_PIS, 2).f(r.VL_BC_PIS, 3)
                .f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(r.COD_CTA).t(r.COD_CCUS).t(r.DESC_COMPL).i(r.PER_ESCRIT, Periodo)
                .t(r.CNPJ);
            return l;
        },
        [&](TRegistro1101& r) { WriteRegistro1102(r); });
}

void TBloco_1::WriteRegistro1102(TRegistro1101& R1101)
{
    // A 1101 whose CST does not split credits writes no 1102, even if its embedded values were
    // filled.
    if (!CstComRateio(R1101.CST_PIS)) return;
    const TRegistro1102& r = R1101.Registro1102;
    // 1102 is a single embedded record, so it goes through EscreverUnico instead of EscreverLista,
    // still adding to Registro1102Count and to the block total.
    EscreverUnico(Linha(QStringLiteral("1102")).vf(r.VL_CRED_PIS_TRIB_MI, 2).vf(r.VL_CRED_PIS_NT_MI, 2)
                      .vf(r.VL_CRED_PIS_EXP, 2),
                  Registro1102Count);
}

void TBloco_1::WriteRegistro1200(TRegistro1001& R1001)
{
    EscreverLista(
        R1001.Registro1200, Registro1200Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1200& r) {
            TLinha l = Linha(QStringLiteral("1200"));
            l.i(r.PER_APUR_ANT, Periodo).t(r.NAT_CONT_REC).n(r.VL_CONT_APUR).n(r.VL_CRED_PIS_DESC).n(r.VL_CONT_DEV)
                .n(r.VL_OUT_DED).n(r.VL_CONT_EXT).n(r.VL_MUL).n(r.VL_JUR).dq(r.DT_RECOL);
            return l;
        },
        [&](TRegistro1200& r) {
            // This 1200's 1210 lines come before its 1220 lines.
            WriteRegistro1210(r);
            WriteRegistro1220(r);
        });
}

void TBloco_1::WriteRegistro1210(TRegistro1200& R1200)
{
    EscreverLista(R1200.Registro1210, Registro1210Count, Registro1990->QTD_LIN_1, [&](TRegistro1210& r) {
        TLinha l = Linha(QStringLiteral("1210"));
        // CST_PIS is an enum here and is turned into text; ALIQ_PIS uses f with 4, and the other
        // amounts use n.
        l.t(r.CNPJ).t(CstPisParaTexto(r.CST_PIS)).t(r.COD_PART).dq(r.DT_OPER).n(r.VL_OPER).n(r.VL_BC_PIS)
            .f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(r.COD_CTA).t(r.DESC_COMPL);
        return l;
    });
}

void TBloco_1::WriteRegistro1220(TRegistro1200& R1200)
{
    EscreverLista(R1200.Registro1220, Registro1220Count, Registro1990->QTD_LIN_1,
                  [&](TRegistro1220& r) { return LinhaCreditoUtilizado(u"1220", r); });
}

void TBloco_1::WriteRegistro1300(TRegistro1001& R1001)
{
    // 1300 and 1700 share one line shape through LinhaRetencaoFonte and differ only in code, list
    // and counter.
    EscreverLista(R1001.Registro1300, Registro1300Count, Registro1990->QTD_LIN_1,
                  [&](TRegistro1300& r) { return LinhaRetencaoFonte(u"1300", r); });
}

// -- COFINS

void TBloco_1::WriteRegistro1500(TRegistro1001& R1001)
{
    EscreverLista(
        R1001.Registro1500, Registro1500Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1500& r) { return LinhaControleCreditos(u"1500", r); },
        [&](TRegistro1500& r) { WriteRegistro1501(r); });
}

void TBloco_1::WriteRegistro1501(TRegistro1500& R1500)
{
    EscreverLista(
        R1500.Registro1501, Registro1501Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1501& r) {
            TLinha l = Linha(QStringLiteral("1501"));
            l.t(r.COD_PART).t(r.COD_ITEM).t(r.COD_MOD).t(r.SER).t(r.SUB_SER).i(r.NUM_DOC).dq(r.DT_OPER).t(r.CHV_NFE)
                .n(r.VL_OPER).i(r.CFOP, 4).t(r.NAT_BC_CRED).i(r.IND_ORIG_CRED).i(r.CST_COFINS, 2)
                .f(r.VL_BC_COFINS, 3).f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_CTA).t(r.COD_CCUS).t(r.DESC_COMPL)
                .i(r.PER_ESCRIT, Periodo).t(r.CNPJ);
            return l;
        },
        [&](TRegistro1501& r) { WriteRegistro1502(r); });
}

void TBloco_1::WriteRegistro1502(TRegistro1501& R1501)
{
    // Same rule as 1102, applied to the CST_COFINS of the 1501.
    if (!CstComRateio(R1501.CST_COFINS)) return;
    const TRegistro1502& r = R1501.Registro1502;
    EscreverUnico(Linha(QStringLiteral("1502")).vf(r.VL_CRED_COFINS_TRIB_MI, 2).vf(r.VL_CRED_COFINS_NT_MI, 2)
                      .vf(r.VL_CRED_COFINS_EXP, 2),
                  Registro1502Count);
}

void TBloco_1::WriteRegistro1600(TRegistro1001& R1001)
{
    EscreverLista(
        R1001.Registro1600, Registro1600Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1600& r) {
            TLinha l = Linha(QStringLiteral("1600"));
            l.i(r.PER_APUR_ANT, Periodo).t(r.NAT_CONT_REC).n(r.VL_CONT_APUR).n(r.VL_CRED_COFINS_DESC)
                .n(r.VL_CONT_DEV).n(r.VL_OUT_DED).n(r.VL_CONT_EXT).n(r.VL_MUL).n(r.VL_JUR).dq(r.DT_RECOL);
            return l;
        },
        [&](TRegistro1600& r) {
            // Mirrors 1200: this 1600's 1610 lines are written before its 1620 lines.
            WriteRegistro1610(r);
            WriteRegistro1620(r);
        });
}

void TBloco_1::WriteRegistro1610(TRegistro1600& R1600)
{
    EscreverLista(R1600.Registro1610, Registro1610Count, Registro1990->QTD_LIN_1, [&](TRegistro1610& r) {
        TLinha l = Linha(QStringLiteral("1610"));
        l.t(r.CNPJ).t(CstCofinsParaTexto(r.CST_COFINS)).t(r.COD_PART).dq(r.DT_OPER).n(r.VL_OPER)
            .f(r.VL_BC_COFINS, 3).f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_CTA).t(r.DESC_COMPL);
        return l;
    });
}

void TBloco_1::WriteRegistro1620(TRegistro1600& R1600)
{
    EscreverLista(R1600.Registro1620, Registro1620Count, Registro1990->QTD_LIN_1,
                  [&](TRegistro1620& r) { return LinhaCreditoUtilizado(u"1620", r); });
}

void TBloco_1::WriteRegistro1700(TRegistro1001& R1001)
{
    EscreverLista(R1001.Registro1700, Registro1700Count, Registro1990->QTD_LIN_1,
                  [&](TRegistro1700& r) { return LinhaRetencaoFonte(u"1700", r); });
}

// -- Real-estate activity and cash-basis receipts

void TBloco_1::WriteRegistro1800(TRegistro1001& R1001)
{
    // Like 1010, this call passes a child writer, here for the 1809 processes of each 1800.
    EscreverLista(
        R1001.Registro1800, Registro1800Count, Registro1990->QTD_LIN_1,
        [&](TRegistro1800& r) {
            TLinha l = Linha(QStringLiteral("1800"));
            l.t(r.INC_IMOB).n(r.REC_RECEB_RET).n(r.REC_FIN_RET).n(r.BC_RET).n(r.ALIQ_RET).n(r.VL_REC_UNI)
                .dq(r.DT_REC_UNI).t(r.COD_REC);
            return l;
        },
        [&](TRegistro1800& r) { WriteRegistro1809(r); });
}

void TBloco_1::WriteRegistro1809(TRegistro1800& R1800)
{
    EscreverLista(R1800.Registro1809, Registro1809Count, Registro1990->QTD_LIN_1, [&](TRegistro1809& r) {
        return Linha(QStringLiteral("1809")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_1::WriteRegistro1900(TRegistro1001& R1001)
{
    EscreverLista(R1001.Registro1900, Registro1900Count, Registro1990->QTD_LIN_1, [&](TRegistro1900& r) {
        TLinha l = Linha(QStringLiteral("1900"));
        // Each enum of 1900 is turned into text by its ParaTexto helper, and CFOP uses iq with
        // width 4 where 1101 and 1501 use i.
        l.t(r.CNPJ).t(r.COD_MOD).t(r.SER).t(r.SUB_SER).t(CodSitFParaTexto(r.COD_SIT)).n(r.VL_TOT_REC)
            .i(r.QUANT_DOC).t(CstPisParaTexto(r.CST_PIS)).t(CstCofinsParaTexto(r.CST_COFINS)).iq(r.CFOP, 4)
            .t(r.INF_COMPL).t(r.COD_CTA);
        return l;
    });
}

} // namespace efdpc
