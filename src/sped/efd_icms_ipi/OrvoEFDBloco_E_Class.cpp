/*
 * Builds the in-memory tree of block E registers and writes it out as lines, keeping a count per
 * register type and the block's running total in E990. Builders append each new register under the
 * last register of every level above it, so a parent must exist before its children are created.
 * The writers walk the tree depth-first from E001, each list going through EscreverLista with a
 * line builder and a children callback. Which registers and fields appear depends on the layout
 * version in block 0's 0000 record, and for E113 and E310 also on the block's period dates.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/txt/OrvoTXTRotinas.h"

namespace efdicms {

namespace {

// IND_PROC of the integer fields (E112, E230, E312): "no origin" is written as "9".
int IndProcInteiro(TOrvoOrigemProcesso Value)
{
    // Maps an origin to its integer code: opOutros and opNenhum both become 9, and any other value
    // is written as its enum number.
    return (Value == opOutros || Value == opNenhum) ? 9 : static_cast<int>(Value);
}

// IND_PROC of the text fields (E116, E250, E316): "no origin" is an empty field.
QString IndProcTexto(TOrvoOrigemProcesso Value)
{
    // Only opNenhum leaves the field empty; opOutros still goes through IndProcInteiro and is
    // written as the text "9".
    if (Value == opNenhum) return QString();
    return QString::number(IndProcInteiro(Value));
}

// Document indicator for E530: odOutros becomes 9, and every other value is written as its enum
// number.
int IndDoc(TOrvoOrigemDocto Value) { return Value == odOutros ? 9 : static_cast<int>(Value); }

} // namespace

// The qualified call runs this class's own PreparaRegistros, so a new block already has an empty
// E001, an E990 at zero lines and zeroed counters.
TBloco_E::TBloco_E() { TBloco_E::PreparaRegistros(); }

TBloco_E::~TBloco_E() = default;

void TBloco_E::PreparaRegistros()
{
    // Each call replaces the whole tree: registers built earlier are released together with the
    // old E001.
    RegistroE001 = std::make_unique<TRegistroE001>();
    RegistroE990 = std::make_unique<TRegistroE990>();
    ZeraContadores();
}

void TBloco_E::DescartaRegistros()
{
    // After this both pointers are null, so WriteRegistroE001 and WriteRegistroE990 return without
    // writing until PreparaRegistros runs again.
    RegistroE001.reset();
    RegistroE990.reset();
}

TOrvoVersaoLeiauteSPEDFiscal TBloco_E::COD_VER() const
{
    // Every version-dependent writer reads the layout through here, so Bloco_0 and its 0000 record
    // must be linked before any write.
    Q_ASSERT(Bloco_0 && Bloco_0->Registro0000); // the component links block 0 before any write
    return Bloco_0->Registro0000->COD_VER;
}

// ---- Builders

TRegistroE100* TBloco_E::RegistroE100New() { return RegistroE001->RegistroE100.New(); }

// Appends nothing. It returns the E110 already owned by the last E100, or null when that E100 has
// none; with no E100 at all, Last() fails with the list's index error.
TRegistroE110* TBloco_E::RegistroE110New() { return RegistroE001->RegistroE100.Last().RegistroE110.get(); }

// The E110 of the last E100, for the builders that test the E100 list (their message names E110).
TRegistroE110& TBloco_E::E110DoUltimoE100(const char16_t* Filho)
{
    // An empty E100 list and an E100 without an E110 are both reported through SemPai, with Filho
    // naming the register the caller was building.
    if (RegistroE001->RegistroE100.IsEmpty() || !RegistroE001->RegistroE100.Last().RegistroE110)
        SemPai(Filho, u"E110");
    return *RegistroE001->RegistroE100.Last().RegistroE110;
}

TRegistroE111* TBloco_E::RegistroE111New() { return E110DoUltimoE100(u"E111").RegistroE111.New(); }

TRegistroE112* TBloco_E::RegistroE112New()
{
    // Only the E110 and E111 levels are tested; the E100 list is taken with Last() unchecked, so a
    // missing E100 surfaces as the list's index error.
    TRegistroE100& e100 = RegistroE001->RegistroE100.Last();
    if (!e100.RegistroE110 || e100.RegistroE110->RegistroE111.IsEmpty()) SemPai(u"E112", u"E111");
    return e100.RegistroE110->RegistroE111.Last().RegistroE112.New();
}

TRegistroE113* TBloco_E::RegistroE113New()
{
    // As in RegistroE112New, the test covers the E110 and its E111 list but not the E100 level.
    TRegistroE100& e100 = RegistroE001->RegistroE100.Last();
    if (!e100.RegistroE110 || e100.RegistroE110->RegistroE111.IsEmpty()) SemPai(u"E113", u"E111");
    return e100.RegistroE110->RegistroE111.Last().RegistroE113.New();
}

TRegistroE115* TBloco_E::RegistroE115New() { return E110DoUltimoE100(u"E115").RegistroE115.New(); }
TRegistroE116* TBloco_E::RegistroE116New() { return E110DoUltimoE100(u"E116").RegistroE116.New(); }

TRegistroE200* TBloco_E::RegistroE200New() { return RegistroE001->RegistroE200.New(); }

TRegistroE210* TBloco_E::RegistroE210New()
{
    // An empty E200 list is reported before Last() is reached, so nothing is appended.
    if (RegistroE001->RegistroE200.IsEmpty()) SemPai(u"E210", u"E200");
    return RegistroE001->RegistroE200.Last().RegistroE210.New();
}

TRegistroE220* TBloco_E::RegistroE220New()
{
    // Takes the last E200 without a test; only the E210 list of that E200 is checked.
    TRegistroE210List& e210 = RegistroE001->RegistroE200.Last().RegistroE210;
    if (e210.IsEmpty()) SemPai(u"E220", u"E210");
    return e210.Last().RegistroE220.New();
}

TRegistroE230* TBloco_E::RegistroE230New()
{
    // The E200 and E210 levels are taken with Last() untested; the check guards only the E220
    // list.
    TRegistroE220List& e220 = RegistroE001->RegistroE200.Last().RegistroE210.Last().RegistroE220;
    if (e220.IsEmpty()) SemPai(u"E230", u"E220");
    return e220.Last().RegistroE230.New();
}

TRegistroE240* TBloco_E::RegistroE240New()
{
    // Same path as RegistroE230New: only the E220 list is tested.
    TRegistroE220List& e220 = RegistroE001->RegistroE200.Last().RegistroE210.Last().RegistroE220;
    if (e220.IsEmpty()) SemPai(u"E240", u"E220");
    return e220.Last().RegistroE240.New();
}

TRegistroE250* TBloco_E::RegistroE250New()
{
    // E250 shares its parent level with E220: both hang under the last E210 of the last E200.
    TRegistroE210List& e210 = RegistroE001->RegistroE200.Last().RegistroE210;
    if (e210.IsEmpty()) SemPai(u"E250", u"E210");
    return e210.Last().RegistroE250.New();
}

TRegistroE300* TBloco_E::RegistroE300New() { return RegistroE001->RegistroE300.New(); }

TRegistroE310* TBloco_E::RegistroE310New()
{
    // An empty E300 list is reported before Last() is reached.
    if (RegistroE001->RegistroE300.IsEmpty()) SemPai(u"E310", u"E300");
    return RegistroE001->RegistroE300.Last().RegistroE310.New();
}

TRegistroE311* TBloco_E::RegistroE311New()
{
    // Only the E310 list of the last E300 is tested.
    TRegistroE310List& e310 = RegistroE001->RegistroE300.Last().RegistroE310;
    if (e310.IsEmpty()) SemPai(u"E311", u"E310");
    return e310.Last().RegistroE311.New();
}

TRegistroE312* TBloco_E::RegistroE312New()
{
    // The E300 and E310 levels are taken with Last() untested; only the E311 list is checked.
    TRegistroE311List& e311 = RegistroE001->RegistroE300.Last().RegistroE310.Last().RegistroE311;
    if (e311.IsEmpty()) SemPai(u"E312", u"E311");
    return e311.Last().RegistroE312.New();
}

TRegistroE313* TBloco_E::RegistroE313New()
{
    TRegistroE311List& e311 = RegistroE001->RegistroE300.Last().RegistroE310.Last().RegistroE311;
    if (e311.IsEmpty()) SemPai(u"E313", u"E311");
    return e311.Last().RegistroE313.New();
}

TRegistroE316* TBloco_E::RegistroE316New()
{
    // E316 hangs beside E311, directly under the last E310.
    TRegistroE310List& e310 = RegistroE001->RegistroE300.Last().RegistroE310;
    if (e310.IsEmpty()) SemPai(u"E316", u"E310");
    return e310.Last().RegistroE316.New();
}

TRegistroE500* TBloco_E::RegistroE500New() { return RegistroE001->RegistroE500.New(); }

TRegistroE510* TBloco_E::RegistroE510New()
{
    // E510 and E520 both hang directly under the last E500, and each tests the same E500 list.
    if (RegistroE001->RegistroE500.IsEmpty()) SemPai(u"E510", u"E500");
    return RegistroE001->RegistroE500.Last().RegistroE510.New();
}

TRegistroE520* TBloco_E::RegistroE520New()
{
    if (RegistroE001->RegistroE500.IsEmpty()) SemPai(u"E520", u"E500");
    return RegistroE001->RegistroE500.Last().RegistroE520.New();
}

TRegistroE530* TBloco_E::RegistroE530New()
{
    // Only the E520 list of the last E500 is tested.
    TRegistroE520List& e520 = RegistroE001->RegistroE500.Last().RegistroE520;
    if (e520.IsEmpty()) SemPai(u"E530", u"E520");
    return e520.Last().RegistroE530.New();
}

TRegistroE531* TBloco_E::RegistroE531New()
{
    // The E500 and E520 levels are taken with Last() untested; only the E530 list is checked.
    TRegistroE530List& e530 = RegistroE001->RegistroE500.Last().RegistroE520.Last().RegistroE530;
    if (e530.IsEmpty()) SemPai(u"E531", u"E530");
    return e530.Last().RegistroE531.New();
}

// ---- Opener and closer

void TBloco_E::WriteRegistroE001()
{
    // A discarded block writes nothing, not even its opener.
    if (!RegistroE001) return;
    // The opener is written whatever IND_MOV holds; with any value other than imComDados, the
    // child lists are skipped and only this line is counted.
    Add(Linha(QStringLiteral("E001")).i(RegistroE001->IND_MOV));
    // E001 is counted before its children, and EscreverLista adds each child line to the same
    // QTD_LIN_E total.
    RegistroE990->QTD_LIN_E += 1;
    if (RegistroE001->IND_MOV == imComDados) {
        WriteRegistroE100(*RegistroE001);
        WriteRegistroE200(*RegistroE001);
        // The E300 family is written only from layout vlVersao109 on; for older layouts any E300
        // registers that were built are neither written nor counted.
        if (COD_VER() >= vlVersao109) WriteRegistroE300(*RegistroE001);
        WriteRegistroE500(*RegistroE001);
    }
}

void TBloco_E::WriteRegistroE990()
{
    if (!RegistroE990) return;
    // Passes the running QTD_LIN_E and the before, on and after handlers of E990 to the shared
    // closing helper.
    EscreverEncerramento(QStringLiteral("E990"), RegistroE990->QTD_LIN_E, &OnBeforeWriteRegistroE990,
                         &OnWriteRegistroE990, &OnAfterWriteRegistroE990);
}

// ---- ICMS on own operations

void TBloco_E::WriteRegistroE100(TRegistroE001& E001)
{
    // Each E100 period line is followed at once by its E110 family, so parent and children stay
    // together in tree order.
    EscreverLista(
        E001.RegistroE100, RegistroE100Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE100& r) { return Linha(QStringLiteral("E100")).dq(r.DT_INI).dq(r.DT_FIN); },
        [&](TRegistroE100& r) { WriteRegistroE110(r); });
}

void TBloco_E::WriteRegistroE110(TRegistroE100& E100)
{
    if (!E100.RegistroE110) return; // dropped by the caller: no E110 family
    TRegistroE110& r = *E100.RegistroE110;
    // The E110 line and both counters advance only when EscreverLinha reports the line as written;
    // the E111, E115 and E116 children are written either way.
    if (EscreverLinha(Linha(QStringLiteral("E110")).n(r.VL_TOT_DEBITOS).n(r.VL_AJ_DEBITOS).n(r.VL_TOT_AJ_DEBITOS)
                          .n(r.VL_ESTORNOS_CRED).n(r.VL_TOT_CREDITOS).n(r.VL_AJ_CREDITOS).n(r.VL_TOT_AJ_CREDITOS)
                          .n(r.VL_ESTORNOS_DEB).n(r.VL_SLD_CREDOR_ANT).n(r.VL_SLD_APURADO).n(r.VL_TOT_DED)
                          .n(r.VL_ICMS_RECOLHER).n(r.VL_SLD_CREDOR_TRANSPORTAR).n(r.DEB_ESP))) {
        RegistroE990->QTD_LIN_E += 1;
        RegistroE110Count += 1;
    }
    // This order, E111 then E115 then E116, fixes the order of the child lines in the file.
    WriteRegistroE111(r);
    WriteRegistroE115(r);
    WriteRegistroE116(r);
}

void TBloco_E::WriteRegistroE111(TRegistroE110& E110)
{
    EscreverLista(
        E110.RegistroE111, RegistroE111Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE111& r) {
            return Linha(QStringLiteral("E111")).t(r.COD_AJ_APUR).t(r.DESCR_COMPL_AJ).n(r.VL_AJ_APUR);
        },
        [&](TRegistroE111& r) {
            // Each E111 is followed by all of its E112 lines and then all of its E113 lines.
            WriteRegistroE112(r);
            WriteRegistroE113(r);
        });
}

void TBloco_E::WriteRegistroE112(TRegistroE111& E111)
{
    EscreverLista(E111.RegistroE112, RegistroE112Count, RegistroE990->QTD_LIN_E, [&](TRegistroE112& r) {
        // IND_PROC goes out as an integer, with opOutros and opNenhum both written as 9.
        return Linha(QStringLiteral("E112")).t(r.NUM_DA).t(r.NUM_PROC).i(IndProcInteiro(r.IND_PROC)).t(r.PROC)
            .t(r.TXT_COMPL);
    });
}

void TBloco_E::WriteRegistroE113(TRegistroE111& E111)
{
    // The layout is read once per call, before the line lambda runs for each E113.
    const TOrvoVersaoLeiauteSPEDFiscal versao = COD_VER();
    EscreverLista(E111.RegistroE113, RegistroE113Count, RegistroE990->QTD_LIN_E, [&](TRegistroE113& r) {
        TLinha l = Linha(QStringLiteral("E113"));
        l.t(r.COD_PART).t(r.COD_MOD).t(r.SER).t(r.SUB).t(r.NUM_DOC).dq(r.DT_DOC);
        // Layout vlVersao102 places CHV_NFE right after DT_DOC; the other layouts move it to the
        // end of the line.
        if (versao == vlVersao102) {
            l.t(r.CHV_NFE).t(r.COD_ITEM).n(r.VL_AJ_ITEM);
        } else {
            l.t(r.COD_ITEM).n(r.VL_AJ_ITEM);
            // Outside vlVersao102 the key is appended only when the block's DT_INI falls on or
            // after 1 January 2017; an earlier period gets a line that ends at VL_AJ_ITEM.
            if (DT_INI >= Data(2017, 1, 1)) l.t(r.CHV_NFE);
        }
        return QString(l);
    });
}

void TBloco_E::WriteRegistroE115(TRegistroE110& E110)
{
    EscreverLista(E110.RegistroE115, RegistroE115Count, RegistroE990->QTD_LIN_E, [&](TRegistroE115& r) {
        // E115 has no layout test: code, value and description in that order.
        return Linha(QStringLiteral("E115")).t(r.COD_INF_ADIC).n(r.VL_INF_ADIC).t(r.DESCR_COMPL_AJ);
    });
}

void TBloco_E::WriteRegistroE116(TRegistroE110& E110)
{
    const TOrvoVersaoLeiauteSPEDFiscal versao = COD_VER();
    if (versao <= vlVersao101) return; // the layout has no E116 yet
    EscreverLista(E110.RegistroE116, RegistroE116Count, RegistroE990->QTD_LIN_E, [&](TRegistroE116& r) {
        TLinha l = Linha(QStringLiteral("E116"));
        // IND_PROC is text here: opNenhum gives an empty field and opOutros gives "9".
        l.t(r.COD_OR).n(r.VL_OR).dq(r.DT_VCTO).t(r.COD_REC).t(r.NUM_PROC).t(IndProcTexto(r.IND_PROC)).t(r.PROC)
            .t(r.TXT_COMPL);
        // MES_REF is appended only from vlVersao103 on, so a vlVersao102 line ends at TXT_COMPL.
        if (versao >= vlVersao103) l.t(r.MES_REF);
        return QString(l);
    });
}

// ---- ICMS-ST

void TBloco_E::WriteRegistroE200(TRegistroE001& E001)
{
    // Each E200 state period is followed by its E210 family.
    EscreverLista(
        E001.RegistroE200, RegistroE200Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE200& r) { return Linha(QStringLiteral("E200")).t(r.UF).dq(r.DT_INI).dq(r.DT_FIN); },
        [&](TRegistroE200& r) { WriteRegistroE210(r); });
}

void TBloco_E::WriteRegistroE210(TRegistroE200& E200)
{
    EscreverLista(
        E200.RegistroE210, RegistroE210Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE210& r) {
            // IND_MOV_ST is written as an integer, followed by the thirteen amounts of E210 in
            // field order.
            return Linha(QStringLiteral("E210")).i(r.IND_MOV_ST).n(r.VL_SLD_CRED_ANT_ST).n(r.VL_DEVOL_ST)
                .n(r.VL_RESSARC_ST).n(r.VL_OUT_CRED_ST).n(r.VL_AJ_CREDITOS_ST).n(r.VL_RETENCAO_ST).n(r.VL_OUT_DEB_ST)
                .n(r.VL_AJ_DEBITOS_ST).n(r.VL_SLD_DEV_ANT_ST).n(r.VL_DEDUCOES_ST).n(r.VL_ICMS_RECOL_ST)
                .n(r.VL_SLD_CRED_ST_TRANSPORTAR).n(r.DEB_ESP_ST);
        },
        [&](TRegistroE210& r) {
            // All E220 adjustments of an E210, together with their own children, come before its
            // E250 obligations.
            WriteRegistroE220(r);
            WriteRegistroE250(r);
        });
}

void TBloco_E::WriteRegistroE220(TRegistroE210& E210)
{
    EscreverLista(
        E210.RegistroE220, RegistroE220Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE220& r) {
            return Linha(QStringLiteral("E220")).t(r.COD_AJ_APUR).t(r.DESCR_COMPL_AJ).n(r.VL_AJ_APUR);
        },
        [&](TRegistroE220& r) {
            // Each E220 is followed by its E230 lines and then its E240 lines.
            WriteRegistroE230(r);
            WriteRegistroE240(r);
        });
}

void TBloco_E::WriteRegistroE230(TRegistroE220& E220)
{
    EscreverLista(E220.RegistroE230, RegistroE230Count, RegistroE990->QTD_LIN_E, [&](TRegistroE230& r) {
        // Same integer IND_PROC rule as E112: no origin is written as 9.
        return Linha(QStringLiteral("E230")).t(r.NUM_DA).t(r.NUM_PROC).i(IndProcInteiro(r.IND_PROC)).t(r.PROC)
            .t(r.TXT_COMPL);
    });
}

void TBloco_E::WriteRegistroE240(TRegistroE220& E220)
{
    const TOrvoVersaoLeiauteSPEDFiscal versao = COD_VER();
    EscreverLista(E220.RegistroE240, RegistroE240Count, RegistroE990->QTD_LIN_E, [&](TRegistroE240& r) {
        TLinha l = Linha(QStringLiteral("E240"));
        l.t(r.COD_PART).t(r.COD_MOD).t(r.SER).t(r.SUB).t(r.NUM_DOC).dq(r.DT_DOC).t(r.COD_ITEM).n(r.VL_AJ_ITEM);
        // CHV_NFE is appended from vlVersao104 on; earlier layouts end the line at VL_AJ_ITEM.
        if (versao >= vlVersao104) l.t(r.CHV_NFE);
        return QString(l);
    });
}

void TBloco_E::WriteRegistroE250(TRegistroE210& E210)
{
    const TOrvoVersaoLeiauteSPEDFiscal versao = COD_VER();
    if (versao <= vlVersao101) return; // the layout has no E250 yet
    EscreverLista(E210.RegistroE250, RegistroE250Count, RegistroE990->QTD_LIN_E, [&](TRegistroE250& r) {
        TLinha l = Linha(QStringLiteral("E250"));
        l.t(r.COD_OR).n(r.VL_OR).dq(r.DT_VCTO).t(r.COD_REC).t(r.NUM_PROC).t(IndProcTexto(r.IND_PROC)).t(r.PROC)
            .t(r.TXT_COMPL);
        // As in E116, MES_REF is appended only from vlVersao103 on.
        if (versao >= vlVersao103) l.t(r.MES_REF);
        return QString(l);
    });
}

// ---- DIFAL and FCP

void TBloco_E::WriteRegistroE300(TRegistroE001& E001)
{
    // Reached only from WriteRegistroE001, and only when the layout is vlVersao109 or later.
    EscreverLista(
        E001.RegistroE300, RegistroE300Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE300& r) { return Linha(QStringLiteral("E300")).t(r.UF).dq(r.DT_INI).dq(r.DT_FIN); },
        [&](TRegistroE300& r) { WriteRegistroE310(r); });
}

void TBloco_E::WriteRegistroE310(TRegistroE300& E300)
{
    // The 2017 layout splits DIFAL and FCP. The period's end is compared as a date-time, so callers pass
    // whole days.
    const bool leiaute2016 = DT_FIN <= Data(2016, 12, 31);
    EscreverLista(
        E300.RegistroE310, RegistroE310Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE310& r) {
            TLinha l = Linha(QStringLiteral("E310"));
            // A period ending by 31 December 2016 gets the 13-field line, with shared FCP totals
            // and a single VL_RECOL. A later end gets 21 fields: the DIFAL values first, then the
            // separate FCP balance. For example, a DT_FIN of 31 January 2017 takes the second
            // branch.
            if (leiaute2016)
                l.i(r.IND_MOV_DIFAL).n(r.VL_SLD_CRED_ANT_DIF).n(r.VL_TOT_DEBITOS_DIFAL).n(r.VL_OUT_DEB_DIFAL)
                    .n(r.VL_TOT_DEB_FCP).n(r.VL_TOT_CREDITOS_DIFAL).n(r.VL_TOT_CRED_FCP).n(r.VL_OUT_CRED_DIFAL)
                    .n(r.VL_SLD_DEV_ANT_DIFAL).n(r.VL_DEDUCOES_DIFAL).n(r.VL_RECOL).n(r.VL_SLD_CRED_TRANSPORTAR)
                    .n(r.DEB_ESP_DIFAL);
            else
                l.i(r.IND_MOV_DIFAL).n(r.VL_SLD_CRED_ANT_DIF).n(r.VL_TOT_DEBITOS_DIFAL).n(r.VL_OUT_DEB_DIFAL)
                    .n(r.VL_TOT_CREDITOS_DIFAL).n(r.VL_OUT_CRED_DIFAL).n(r.VL_SLD_DEV_ANT_DIFAL)
                    .n(r.VL_DEDUCOES_DIFAL).n(r.VL_RECOL_DIFAL).n(r.VL_SLD_CRED_TRANSPORTAR_DIFAL)
                    .n(r.DEB_ESP_DIFAL).n(r.VL_SLD_CRED_ANT_FCP).n(r.VL_TOT_DEB_FCP).n(r.VL_OUT_DEB_FCP)
                    .n(r.VL_TOT_CRED_FCP).n(r.VL_OUT_CRED_FCP).n(r.VL_SLD_DEV_ANT_FCP).n(r.VL_DEDUCOES_FCP)
                    .n(r.VL_RECOL_FCP).n(r.VL_SLD_CRED_TRANSPORTAR_FCP).n(r.DEB_ESP_FCP);
            // The builder is converted to text for EscreverLista.
            return QString(l);
        },
        [&](TRegistroE310& r) {
            // The E311 adjustments and their children come before the E316 obligations of the same
            // E310.
            WriteRegistroE311(r);
            WriteRegistroE316(r);
        });
}

void TBloco_E::WriteRegistroE311(TRegistroE310& E310)
{
    EscreverLista(
        E310.RegistroE311, RegistroE311Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE311& r) {
            return Linha(QStringLiteral("E311")).t(r.COD_AJ_APUR).t(r.DESCR_COMPL_AJ).n(r.VL_AJ_APUR);
        },
        [&](TRegistroE311& r) {
            WriteRegistroE312(r);
            WriteRegistroE313(r);
        });
}

void TBloco_E::WriteRegistroE312(TRegistroE311& E311)
{
    EscreverLista(E311.RegistroE312, RegistroE312Count, RegistroE990->QTD_LIN_E, [&](TRegistroE312& r) {
        // Same integer IND_PROC rule as E112 and E230.
        return Linha(QStringLiteral("E312")).t(r.NUM_DA).t(r.NUM_PROC).i(IndProcInteiro(r.IND_PROC)).t(r.PROC)
            .t(r.TXT_COMPL);
    });
}

void TBloco_E::WriteRegistroE313(TRegistroE311& E311)
{
    EscreverLista(E311.RegistroE313, RegistroE313Count, RegistroE990->QTD_LIN_E, [&](TRegistroE313& r) {
        // With no version test, E313 always writes its document key CHV_DOCe before DT_DOC.
        return Linha(QStringLiteral("E313")).t(r.COD_PART).t(r.COD_MOD).t(r.SER).t(r.SUB).t(r.NUM_DOC)
            .t(r.CHV_DOCe).dq(r.DT_DOC).t(r.COD_ITEM).n(r.VL_AJ_ITEM);
    });
}

void TBloco_E::WriteRegistroE316(TRegistroE310& E310)
{
    EscreverLista(E310.RegistroE316, RegistroE316Count, RegistroE990->QTD_LIN_E, [&](TRegistroE316& r) {
        // E316 has no layout test: IND_PROC goes out as text, and MES_REF is always the last
        // field.
        return Linha(QStringLiteral("E316")).t(r.COD_OR).n(r.VL_OR).dq(r.DT_VCTO).t(r.COD_REC).t(r.NUM_PROC)
            .t(IndProcTexto(r.IND_PROC)).t(r.PROC).t(r.TXT_COMPL).t(r.MES_REF);
    });
}

// ---- IPI

void TBloco_E::WriteRegistroE500(TRegistroE001& E001)
{
    // Each E500 IPI period is followed by its E510 lines and then its E520 family.
    EscreverLista(
        E001.RegistroE500, RegistroE500Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE500& r) { return Linha(QStringLiteral("E500")).i(r.IND_APUR).dq(r.DT_INI).dq(r.DT_FIN); },
        [&](TRegistroE500& r) {
            WriteRegistroE510(r);
            WriteRegistroE520(r);
        });
}

void TBloco_E::WriteRegistroE510(TRegistroE500& E500)
{
    EscreverLista(E500.RegistroE510, RegistroE510Count, RegistroE990->QTD_LIN_E, [&](TRegistroE510& r) {
        // CFOP is passed with a width of 4.
        return Linha(QStringLiteral("E510")).t(r.CFOP, 4).t(r.CST_IPI).n(r.VL_CONT_IPI).n(r.VL_BC_IPI).n(r.VL_IPI);
    });
}

void TBloco_E::WriteRegistroE520(TRegistroE500& E500)
{
    EscreverLista(
        E500.RegistroE520, RegistroE520Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE520& r) {
            // The seven IPI balance amounts are written in field order, and each E520 is followed
            // by its E530 adjustments.
            return Linha(QStringLiteral("E520")).n(r.VL_SD_ANT_IPI).n(r.VL_DEB_IPI).n(r.VL_CRED_IPI).n(r.VL_OD_IPI)
                .n(r.VL_OC_IPI).n(r.VL_SC_IPI).n(r.VL_SD_IPI);
        },
        [&](TRegistroE520& r) { WriteRegistroE530(r); });
}

void TBloco_E::WriteRegistroE530(TRegistroE520& E520)
{
    EscreverLista(
        E520.RegistroE530, RegistroE530Count, RegistroE990->QTD_LIN_E,
        [&](TRegistroE530& r) {
            // IND_AJ goes out as an integer and IND_DOC through IndDoc, so odOutros is written as
            // 9.
            return Linha(QStringLiteral("E530")).i(r.IND_AJ).n(r.VL_AJ).t(r.COD_AJ).i(IndDoc(r.IND_DOC)).t(r.NUM_DOC)
                .t(r.DESCR_AJ);
        },
        [&](TRegistroE530& r) { WriteRegistroE531(r); });
}

void TBloco_E::WriteRegistroE531(TRegistroE530& E530)
{
    EscreverLista(E530.RegistroE531, RegistroE531Count, RegistroE990->QTD_LIN_E, [&](TRegistroE531& r) {
        // CHV_NFE is the last field of E531, with no layout test.
        return Linha(QStringLiteral("E531")).t(r.COD_PART).t(r.COD_MOD).t(r.SER).t(r.SUB).t(r.NUM_DOC).dq(r.DT_DOC)
            .t(r.COD_ITEM).n(r.VL_AJ_ITEM).t(r.CHV_NFE);
    });
}

} // namespace efdicms
