/*
 * Builds and writes block D. The RegistroD...New builders append each entry under the last entry
 * of its parent list, so callers must add a parent before its children, and a new parent redirects
 * the children that follow. WriteRegistroD001 writes the opener and, when IND_MOV is imComDados,
 * calls the seven top-level writers in file order. Each of them hands its list to EscreverLista
 * with a line builder and a children writer, adding to RegistroD990->QTD_LIN_D and to its own
 * counter. WriteRegistroD990 closes the block with the total, and small helpers turn enum fields
 * into layout codes, some of them dated by the period start DT_INI.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/txt/OrvoTXTRotinas.h"

namespace efdicms {

namespace {

// Situation code through OrdinalParaTextoDoisDigitos, shared by the D100, D400 and D500 lines.
QString CodSit(TOrvoCodSit Value) { return OrdinalParaTextoDoisDigitos(Value); }

// Cancelled, cancelled late, denied and discarded numbers leave their zero values empty.
bool VazioQuandoZero(TOrvoCodSit Value)
{
    // Only these four situations answer true; any other situation writes its zero values through
    // n.
    return Value == sdCancelado || Value == sdCanceladoExtemp || Value == sdDoctoDenegado ||
           Value == sdDoctoNumInutilizada;
}

// The freight codes of D100 changed with the periods starting 2012-07-01.
QString IndFrt(TOrvoIndFrt Value, TDateTime DT_INI)
{
    // DT_INI is the period start: a June 2012 file uses the old codes and a July 2012 file the new
    // ones. For example, tfPorContaTerceiros gives 0 before that date and 2 from it on.
    const bool novo = DT_INI >= Data(2012, 7, 1);
    switch (Value) {
    case tfPorContaEmitente: return novo ? QStringLiteral("0") : QStringLiteral("1");
    case tfPorContaDestinatario: return novo ? QStringLiteral("1") : QStringLiteral("2");
    case tfPorContaTerceiros: return novo ? QStringLiteral("2") : QStringLiteral("0");
    // The own-freight cases share the codes of the sender and recipient cases under both rules.
    case tfProprioPorContaRemetente: return novo ? QStringLiteral("0") : QStringLiteral("1");
    case tfProprioPorContaDestinatario: return novo ? QStringLiteral("1") : QStringLiteral("2");
    // 9 is the same under both rules.
    case tfSemCobrancaFrete: return QStringLiteral("9");
    // tfNenhum falls to the empty string below, so the freight field is written empty.
    case tfNenhum: break;
    }
    return QString();
}

QString IndFrtRed(TOrvoTipoFreteRedespacho Value)
{
    switch (Value) {
    // frSemRedespacho maps to 0, frOutros jumps to 9 and frNenhum leaves the field empty.
    case frSemRedespacho: return QStringLiteral("0");
    case frPorContaEmitente: return QStringLiteral("1");
    case frPorContaDestinatario: return QStringLiteral("2");
    case frOutros: return QStringLiteral("9");
    case frNenhum: break;
    }
    return QString();
}

// Every value but tipOutra is written as its ordinal, so the enum order must follow the layout
// codes; tipOutra becomes 9.
QString IndTfa(TOrvoTipoTarifa Value) { return Value == tipOutra ? QStringLiteral("9") : OrdinalParaTexto(Value); }

// Same scheme as IndTfa: ttOutros becomes 9, any other value its ordinal.
QString IndCarga(TOrvoTipoTransporte Value) { return Value == ttOutros ? QStringLiteral("9") : OrdinalParaTexto(Value); }

QString IndRec(TOrvoIndReceita Value)
{
    // Same scheme: recTerceiroOutras becomes 9, any other value its ordinal.
    return Value == recTerceiroOutras ? QStringLiteral("9") : OrdinalParaTexto(Value);
}

// Same scheme: spOutros becomes 9, any other value its ordinal.
QString IndServ(TOrvoServicoPrestado Value) { return Value == spOutros ? QStringLiteral("9") : OrdinalParaTexto(Value); }

// assNenhum writes an empty field; any other value writes its ordinal.
QString TpAssinante(TOrvoTpAssinante Value) { return Value == assNenhum ? QString() : OrdinalParaTexto(Value); }

// Code z of the document lines: n?, or n while the document's situation keeps its zero values.
void ValorZ(TLinha& Linha, Currency Valor, bool Vazio)
{
    // D100 and D500 pass VazioQuandoZero of the document situation as Vazio, so nq is used only
    // for those four situations.
    if (Vazio)
        Linha.nq(Valor);
    else
        Linha.n(Valor);
}

} // namespace

void TRegistroD190::SetCFOP(const QString& Value)
{
    // The stored value is already unmasked, so passing the same unmasked CFOP again is skipped. A
    // masked one such as 5.102 always differs from the stored value and is stripped before it is
    // stored.
    if (Value != FCFOP) FCFOP = RemoverMascara(Value);
}

// The qualified call runs this class's own PreparaRegistros, so a new block starts with empty
// lists and zeroed counters.
TBloco_D::TBloco_D() { TBloco_D::PreparaRegistros(); }

TBloco_D::~TBloco_D() = default;

void TBloco_D::PreparaRegistros()
{
    // Replacing the unique_ptr destroys any earlier D001 tree together with all its nested lists.
    RegistroD001 = std::make_unique<TRegistroD001>();
    RegistroD990 = std::make_unique<TRegistroD990>();
    // Counters are zeroed together with the fresh D990, so a re-prepared block counts from zero.
    ZeraContadores();
}

void TBloco_D::DescartaRegistros()
{
    // After this, RegistroD001 and RegistroD990 are null, and WriteRegistroD001 and
    // WriteRegistroD990 write nothing until PreparaRegistros runs again.
    RegistroD001.reset();
    RegistroD990.reset();
}

// ---- Builders

TRegistroD100* TBloco_D::RegistroD100New() { return RegistroD001->RegistroD100.New(); }
// Appends to the D100 created last, so a D100 has to exist first.
TRegistroD101* TBloco_D::RegistroD101New() { return RegistroD001->RegistroD100.Last().RegistroD101.New(); }

TRegistroD110* TBloco_D::RegistroD110New()
{
    // D110 is the one builder here that checks for its parent; it throws EOrvoSPEDFiscalException
    // when the D100 list is empty.
    if (RegistroD001->RegistroD100.IsEmpty())
        throw EOrvoSPEDFiscalException(
            ConverterTexto(QStringLiteral("O registro D110 deve ser filho do registro D100, e não existe nenhum D100 pai!")));
    return RegistroD001->RegistroD100.Last().RegistroD110.New();
}

TRegistroD120* TBloco_D::RegistroD120New()
{
    // Goes through the last D110 of the last D100, so both must already exist.
    return RegistroD001->RegistroD100.Last().RegistroD110.Last().RegistroD120.New();
}
// The D130 to D195 builders below all append to the last D100, like D101.
TRegistroD130* TBloco_D::RegistroD130New() { return RegistroD001->RegistroD100.Last().RegistroD130.New(); }
TRegistroD140* TBloco_D::RegistroD140New() { return RegistroD001->RegistroD100.Last().RegistroD140.New(); }
TRegistroD150* TBloco_D::RegistroD150New() { return RegistroD001->RegistroD100.Last().RegistroD150.New(); }
TRegistroD160* TBloco_D::RegistroD160New() { return RegistroD001->RegistroD100.Last().RegistroD160.New(); }
TRegistroD161* TBloco_D::RegistroD161New()
{
    // Appends under the last D160 of the last D100; D162 below follows the same path.
    return RegistroD001->RegistroD100.Last().RegistroD160.Last().RegistroD161.New();
}
TRegistroD162* TBloco_D::RegistroD162New()
{
    return RegistroD001->RegistroD100.Last().RegistroD160.Last().RegistroD162.New();
}
TRegistroD170* TBloco_D::RegistroD170New() { return RegistroD001->RegistroD100.Last().RegistroD170.New(); }
TRegistroD180* TBloco_D::RegistroD180New() { return RegistroD001->RegistroD100.Last().RegistroD180.New(); }
TRegistroD190* TBloco_D::RegistroD190New() { return RegistroD001->RegistroD100.Last().RegistroD190.New(); }
TRegistroD195* TBloco_D::RegistroD195New() { return RegistroD001->RegistroD100.Last().RegistroD195.New(); }
TRegistroD197* TBloco_D::RegistroD197New()
{
    // Appends under the last D195 of the last D100.
    return RegistroD001->RegistroD100.Last().RegistroD195.Last().RegistroD197.New();
}

TRegistroD300* TBloco_D::RegistroD300New() { return RegistroD001->RegistroD300.New(); }
// Appends to the last D300; a new D300 redirects the D301 and D310 entries that follow.
TRegistroD301* TBloco_D::RegistroD301New() { return RegistroD001->RegistroD300.Last().RegistroD301.New(); }
TRegistroD310* TBloco_D::RegistroD310New() { return RegistroD001->RegistroD300.Last().RegistroD310.New(); }
TRegistroD350* TBloco_D::RegistroD350New() { return RegistroD001->RegistroD350.New(); }
TRegistroD355* TBloco_D::RegistroD355New() { return RegistroD001->RegistroD350.Last().RegistroD355.New(); }
TRegistroD360* TBloco_D::RegistroD360New()
{
    // Appends under the last D355 of the last D350, as do the D365 and D390 builders.
    return RegistroD001->RegistroD350.Last().RegistroD355.Last().RegistroD360.New();
}
TRegistroD365* TBloco_D::RegistroD365New()
{
    return RegistroD001->RegistroD350.Last().RegistroD355.Last().RegistroD365.New();
}
TRegistroD370* TBloco_D::RegistroD370New()
{
    // Deepest builder: a D370 goes under the last D365 of the last D355 of the last D350.
    return RegistroD001->RegistroD350.Last().RegistroD355.Last().RegistroD365.Last().RegistroD370.New();
}
TRegistroD390* TBloco_D::RegistroD390New()
{
    return RegistroD001->RegistroD350.Last().RegistroD355.Last().RegistroD390.New();
}
TRegistroD400* TBloco_D::RegistroD400New() { return RegistroD001->RegistroD400.New(); }
TRegistroD410* TBloco_D::RegistroD410New() { return RegistroD001->RegistroD400.Last().RegistroD410.New(); }
TRegistroD411* TBloco_D::RegistroD411New()
{
    // Appends under the last D410 of the last D400.
    return RegistroD001->RegistroD400.Last().RegistroD410.Last().RegistroD411.New();
}
TRegistroD420* TBloco_D::RegistroD420New() { return RegistroD001->RegistroD400.Last().RegistroD420.New(); }

TRegistroD500* TBloco_D::RegistroD500New() { return RegistroD001->RegistroD500.New(); }
// D510, D530 and D590 entries go to the last D500 created.
TRegistroD510* TBloco_D::RegistroD510New() { return RegistroD001->RegistroD500.Last().RegistroD510.New(); }
TRegistroD530* TBloco_D::RegistroD530New() { return RegistroD001->RegistroD500.Last().RegistroD530.New(); }
TRegistroD590* TBloco_D::RegistroD590New() { return RegistroD001->RegistroD500.Last().RegistroD590.New(); }
TRegistroD600* TBloco_D::RegistroD600New() { return RegistroD001->RegistroD600.New(); }
// The D610 and D690 builders return fieldless entries that count only toward their lines.
TRegistroD610* TBloco_D::RegistroD610New() { return RegistroD001->RegistroD600.Last().RegistroD610.New(); }
TRegistroD690* TBloco_D::RegistroD690New() { return RegistroD001->RegistroD600.Last().RegistroD690.New(); }
TRegistroD695* TBloco_D::RegistroD695New() { return RegistroD001->RegistroD695.New(); }
TRegistroD696* TBloco_D::RegistroD696New() { return RegistroD001->RegistroD695.Last().RegistroD696.New(); }
TRegistroD697* TBloco_D::RegistroD697New()
{
    // Appends under the last D696 of the last D695.
    return RegistroD001->RegistroD695.Last().RegistroD696.Last().RegistroD697.New();
}

// ---- Opener and closer

void TBloco_D::WriteRegistroD001()
{
    // Without a tree nothing is written: after DescartaRegistros the opener and the whole block
    // are skipped.
    if (!RegistroD001) return;
    Add(Linha(QStringLiteral("D001")).i(RegistroD001->IND_MOV));
    // The opener counts in the block total, so a block with no data ends with a D990 of 2.
    RegistroD990->QTD_LIN_D += 1;
    // Without data only the opener is written, and the lists are left unwritten even if they were
    // filled.
    if (RegistroD001->IND_MOV == imComDados) {
        // The call order is the order of the registers in the file, so moving a call moves its
        // lines.
        WriteRegistroD100(*RegistroD001);
        WriteRegistroD300(*RegistroD001);
        WriteRegistroD350(*RegistroD001);
        WriteRegistroD400(*RegistroD001);
        WriteRegistroD500(*RegistroD001);
        WriteRegistroD600(*RegistroD001);
        WriteRegistroD695(*RegistroD001);
    }
}

void TBloco_D::WriteRegistroD990()
{
    if (!RegistroD990) return;
    RegistroD990->QTD_LIN_D += 1; // the closer counts itself
    // Written after every other line of the block, so the count it carries is final.
    Add(Linha(QStringLiteral("D990")).i(RegistroD990->QTD_LIN_D));
}

// ---- Transport documents

void TBloco_D::WriteRegistroD100(TRegistroD001& D001)
{
    EscreverLista(
        D001.RegistroD100, RegistroD100Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD100& r) {
            // Decided once per document, and used for all six values below.
            const bool vazio = VazioQuandoZero(r.COD_SIT);
            TLinha l = Linha(QStringLiteral("D100"));
            // CHV_CTE is blanked only for sdDoctoNumInutilizada; the other three situations of
            // VazioQuandoZero still write their key.
            l.i(r.IND_OPER).i(r.IND_EMIT).t(r.COD_PART).t(r.COD_MOD).t(CodSit(r.COD_SIT)).t(r.SER).t(r.SUB)
                .t(r.NUM_DOC).t(r.COD_SIT == sdDoctoNumInutilizada ? QString() : r.CHV_CTE).dq(r.DT_DOC)
                .dq(r.DT_A_P).t(r.TP_CT_e).t(r.CHV_CTE_REF);
            // A cancelled document with VL_DOC zero writes an empty field here, while a regular
            // one writes the zero through n.
            ValorZ(l, r.VL_DOC, vazio);
            ValorZ(l, r.VL_DESC, vazio);
            // The freight code depends on the period start DT_INI, not on the document date.
            l.t(IndFrt(r.IND_FRT, DT_INI));
            ValorZ(l, r.VL_SERV, vazio);
            ValorZ(l, r.VL_BC_ICMS, vazio);
            ValorZ(l, r.VL_ICMS, vazio);
            ValorZ(l, r.VL_NT, vazio);
            l.t(r.COD_INF).t(r.COD_CTA);
            // Periods from 2018-01-01 on get two more fields, while earlier ones end the line at
            // COD_CTA.
            if (DT_INI >= Data(2018, 1, 1)) l.t(r.COD_MUN_ORIG).t(r.COD_MUN_DEST);
            return QString(l);
        },
        [&](TRegistroD100& r) {
            // Children are written in layout order under each D100, each writer doing nothing
            // visible when its list is empty.
            WriteRegistroD101(r);
            WriteRegistroD110(r);
            WriteRegistroD130(r);
            WriteRegistroD140(r);
            WriteRegistroD150(r);
            WriteRegistroD160(r);
            WriteRegistroD170(r);
            WriteRegistroD180(r);
            WriteRegistroD190(r);
            WriteRegistroD195(r);
        },
        &OnBeforeWriteRegistroD100, &OnWriteRegistroD100, &OnAfterWriteRegistroD100);
}

void TBloco_D::WriteRegistroD101(TRegistroD100& D100)
{
    EscreverLista(D100.RegistroD101, RegistroD101Count, RegistroD990->QTD_LIN_D, [&](TRegistroD101& r) {
        return Linha(QStringLiteral("D101")).n(r.VL_FCP_UF_DEST).n(r.VL_ICMS_UF_DEST).n(r.VL_ICMS_UF_REM);
    });
}

void TBloco_D::WriteRegistroD110(TRegistroD100& D100)
{
    EscreverLista(
        D100.RegistroD110, RegistroD110Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD110& r) {
            return Linha(QStringLiteral("D110")).i(r.NUN_ITEM, 3).t(r.COD_ITEM).n(r.VL_SERV).n(r.VL_OUT);
        },
        [&](TRegistroD110& r) { WriteRegistroD120(r); }, &OnBeforeWriteRegistroD110, &OnWriteRegistroD110,
        &OnAfterWriteRegistroD110);
}

void TBloco_D::WriteRegistroD120(TRegistroD110& D110)
{
    EscreverLista(D110.RegistroD120, RegistroD120Count, RegistroD990->QTD_LIN_D, [&](TRegistroD120& r) {
        return Linha(QStringLiteral("D120")).t(r.COD_MUN_ORIG).t(r.COD_MUN_DEST).t(r.VEIC_ID).t(r.UF_ID);
    });
}

void TBloco_D::WriteRegistroD130(TRegistroD100& D100)
{
    EscreverLista(D100.RegistroD130, RegistroD130Count, RegistroD990->QTD_LIN_D, [&](TRegistroD130& r) {
        // IND_FRT_RED goes through IndFrtRed, so frNenhum writes an empty field.
        return Linha(QStringLiteral("D130")).t(r.COD_PART_CONSG).t(r.COD_PART_RED).t(IndFrtRed(r.IND_FRT_RED))
            .t(r.COD_MUN_ORIG).t(r.COD_MUN_DEST).t(r.VEIC_ID).n(r.VL_LIQ_FRT).n(r.VL_SEC_CAT).n(r.VL_DESP)
            .n(r.VL_PEDG).n(r.VL_OUT).n(r.VL_FRT).t(r.UF_ID);
    });
}

void TBloco_D::WriteRegistroD140(TRegistroD100& D100)
{
    EscreverLista(D100.RegistroD140, RegistroD140Count, RegistroD990->QTD_LIN_D, [&](TRegistroD140& r) {
        // IND_VEIC and IND_NAV go straight to i() with no mapping.
        return Linha(QStringLiteral("D140")).t(r.COD_PART_CONSG).t(r.COD_MUN_ORIG).t(r.COD_MUN_DEST).i(r.IND_VEIC)
            .t(r.VEIC_ID).i(r.IND_NAV).t(r.VIAGEM).n(r.VL_FRT_LIQ).n(r.VL_DESP_PORT).n(r.VL_DESP_CAR_DESC)
            .n(r.VL_OUT).n(r.VL_FRT_BRT).n(r.VL_FRT_MM);
    });
}

void TBloco_D::WriteRegistroD150(TRegistroD100& D100)
{
    EscreverLista(D100.RegistroD150, RegistroD150Count, RegistroD990->QTD_LIN_D, [&](TRegistroD150& r) {
        // IND_TFA goes through IndTfa, so tipOutra is written as 9.
        return Linha(QStringLiteral("D150")).t(r.COD_MUN_ORIG).t(r.COD_MUN_DEST).t(r.VEIC_ID).t(r.VIAGEM)
            .t(IndTfa(r.IND_TFA)).n(r.VL_PESO_TX).n(r.VL_TX_TERR).n(r.VL_TX_RED).n(r.VL_OUT).n(r.VL_TX_ADV);
    });
}

void TBloco_D::WriteRegistroD160(TRegistroD100& D100)
{
    EscreverLista(
        D100.RegistroD160, RegistroD160Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD160& r) {
            return Linha(QStringLiteral("D160")).t(r.DESPACHO).t(r.CNPJ_CPF_REM).t(r.IE_REM).t(r.COD_MUN_ORI)
                .t(r.CNPJ_CPF_DEST).t(r.IE_DEST).t(r.COD_MUN_DEST);
        },
        [&](TRegistroD160& r) {
            // D161 lines are written before D162 lines for each D160.
            WriteRegistroD161(r);
            WriteRegistroD162(r);
        });
}

void TBloco_D::WriteRegistroD161(TRegistroD160& D160)
{
    EscreverLista(D160.RegistroD161, RegistroD161Count, RegistroD990->QTD_LIN_D, [&](TRegistroD161& r) {
        // IND_CARGA goes through IndCarga, so ttOutros is written as 9.
        return Linha(QStringLiteral("D161")).t(IndCarga(r.IND_CARGA)).t(r.CNPJ_COL).t(r.IE_COL).t(r.COD_MUN_COL)
            .t(r.CNPJ_ENTG).t(r.IE_ENTG).t(r.COD_MUN_ENTG);
    });
}

void TBloco_D::WriteRegistroD162(TRegistroD160& D160)
{
    EscreverLista(D160.RegistroD162, RegistroD162Count, RegistroD990->QTD_LIN_D, [&](TRegistroD162& r) {
        return Linha(QStringLiteral("D162")).t(r.COD_MOD).t(r.SER).t(r.NUM_DOC).dq(r.DT_DOC).n(r.VL_DOC)
            .n(r.VL_MERC).i(r.QTD_VOL).n(r.PESO_BRT).n(r.PESO_LIQ);
    });
}

void TBloco_D::WriteRegistroD170(TRegistroD100& D100)
{
    EscreverLista(D100.RegistroD170, RegistroD170Count, RegistroD990->QTD_LIN_D, [&](TRegistroD170& r) {
        return Linha(QStringLiteral("D170")).t(r.COD_PART_CONSG).t(r.COD_PART_RED).t(r.COD_MUN_ORIG)
            .t(r.COD_MUN_DEST).t(r.OTM).i(r.IND_NAT_FRT).n(r.VL_LIQ_FRT).n(r.VL_GRIS).n(r.VL_PDG).n(r.VL_OUT)
            .n(r.VL_FRT).t(r.VEIC_ID).t(r.UF_ID);
    });
}

void TBloco_D::WriteRegistroD180(TRegistroD100& D100)
{
    EscreverLista(D100.RegistroD180, RegistroD180Count, RegistroD990->QTD_LIN_D, [&](TRegistroD180& r) {
        return Linha(QStringLiteral("D180")).t(r.NUM_SEQ).i(r.IND_EMIT).t(r.CNPJ_EMIT).t(r.UF_EMIT).t(r.IE_EMIT)
            .t(r.COD_MUN_ORIG).t(r.CNPJ_CPF_TOM).t(r.UF_TOM).t(r.IE_TOM).t(r.COD_MUN_DEST).t(r.COD_MOD).t(r.SER)
            .t(r.SUB).t(r.NUM_DOC).dq(r.DT_DOC).n(r.VL_DOC);
    });
}

void TBloco_D::WriteRegistroD190(TRegistroD100& D100)
{
    EscreverLista(D100.RegistroD190, RegistroD190Count, RegistroD990->QTD_LIN_D, [&](TRegistroD190& r) {
        // CFOP() returns the value already unmasked by SetCFOP.
        return Linha(QStringLiteral("D190")).t(r.CST_ICMS).t(r.CFOP()).n(r.ALIQ_ICMS).n(r.VL_OPR).n(r.VL_BC_ICMS)
            .n(r.VL_ICMS).n(r.VL_RED_BC).t(r.COD_OBS);
    });
}

void TBloco_D::WriteRegistroD195(TRegistroD100& D100)
{
    EscreverLista(
        D100.RegistroD195, RegistroD195Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD195& r) { return Linha(QStringLiteral("D195")).t(r.COD_OBS).t(r.TXT_COMPL); },
        [&](TRegistroD195& r) { WriteRegistroD197(r); });
}

void TBloco_D::WriteRegistroD197(TRegistroD195& D195)
{
    EscreverLista(D195.RegistroD197, RegistroD197Count, RegistroD990->QTD_LIN_D, [&](TRegistroD197& r) {
        // ALIQ_ICMS is written with n(...,6,2) here, while D190 uses plain n.
        return Linha(QStringLiteral("D197")).t(r.COD_AJ).t(r.DESCR_COMPL_AJ).t(r.COD_ITEM).n(r.VL_BC_ICMS)
            .n(r.ALIQ_ICMS, 6, 2).n(r.VL_ICMS).n(r.VL_OUTROS);
    });
}

// ---- Passenger tickets (texts written as stored, never filled or cut)

void TBloco_D::WriteRegistroD300(TRegistroD001& D001)
{
    EscreverLista(
        D001.RegistroD300, RegistroD300Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD300& r) {
            return Linha(QStringLiteral("D300")).t(r.COD_MOD).t(r.SER).t(r.SUB).t(r.NUM_DOC_INI).t(r.NUM_DOC_FIN)
                .t(r.CST_ICMS).t(r.CFOP).n(r.ALIQ_ICMS).dq(r.DT_DOC).n(r.VL_OPR).n(r.VL_DESC).n(r.VL_SERV)
                .n(r.VL_SEG).n(r.VL_OUT_DESP).n(r.VL_BC_ICMS).n(r.VL_ICMS).n(r.VL_RED_BC).t(r.COD_OBS).t(r.COD_CTA);
        },
        [&](TRegistroD300& r) {
            // D301 lines precede D310 lines under each D300.
            WriteRegistroD301(r);
            WriteRegistroD310(r);
        });
}

void TBloco_D::WriteRegistroD301(TRegistroD300& D300)
{
    EscreverLista(D300.RegistroD301, RegistroD301Count, RegistroD990->QTD_LIN_D,
                  [&](TRegistroD301& r) { return Linha(QStringLiteral("D301")).t(r.NUM_DOC_CANC); });
}

void TBloco_D::WriteRegistroD310(TRegistroD300& D300)
{
    EscreverLista(D300.RegistroD310, RegistroD310Count, RegistroD990->QTD_LIN_D, [&](TRegistroD310& r) {
        return Linha(QStringLiteral("D310")).t(r.COD_MUN_ORIG).n(r.VL_SERV).n(r.VL_BC_ICMS).n(r.VL_ICMS);
    });
}

void TBloco_D::WriteRegistroD350(TRegistroD001& D001)
{
    EscreverLista(
        D001.RegistroD350, RegistroD350Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD350& r) {
            return Linha(QStringLiteral("D350")).t(r.COD_MOD).t(r.ECF_MOD).t(r.ECF_FAB).t(r.ECF_CX);
        },
        [&](TRegistroD350& r) { WriteRegistroD355(r); });
}

void TBloco_D::WriteRegistroD355(TRegistroD350& D350)
{
    EscreverLista(
        D350.RegistroD355, RegistroD355Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD355& r) {
            return Linha(QStringLiteral("D355")).dq(r.DT_DOC).i(r.CRO, 3).i(r.CRZ, 6).i(r.NUM_COO_FIN, 6)
                .n(r.GT_FIN).n(r.VL_BRT);
        },
        [&](TRegistroD355& r) {
            // Children come in the order D360, D365, D390, and each D365 is followed by its D370
            // lines.
            WriteRegistroD360(r);
            WriteRegistroD365(r);
            WriteRegistroD390(r);
        });
}

void TBloco_D::WriteRegistroD360(TRegistroD355& D355)
{
    EscreverLista(D355.RegistroD360, RegistroD360Count, RegistroD990->QTD_LIN_D, [&](TRegistroD360& r) {
        return Linha(QStringLiteral("D360")).n(r.VL_PIS).n(r.VL_COFINS);
    });
}

void TBloco_D::WriteRegistroD365(TRegistroD355& D355)
{
    EscreverLista(
        D355.RegistroD365, RegistroD365Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD365& r) {
            return Linha(QStringLiteral("D365")).t(r.COD_TOT_PAR).n(r.VLR_ACUM_TOT).t(r.NR_TOT).t(r.DESCR_NR_TOT);
        },
        [&](TRegistroD365& r) { WriteRegistroD370(r); });
}

void TBloco_D::WriteRegistroD370(TRegistroD365& D365)
{
    EscreverLista(D365.RegistroD370, RegistroD370Count, RegistroD990->QTD_LIN_D, [&](TRegistroD370& r) {
        return Linha(QStringLiteral("D370")).t(r.COD_MUN_ORIG).n(r.VL_SERV).i(r.QTD_BILH).n(r.VL_BC_ICMS)
            .n(r.VL_ICMS);
    });
}

void TBloco_D::WriteRegistroD390(TRegistroD355& D355)
{
    EscreverLista(D355.RegistroD390, RegistroD390Count, RegistroD990->QTD_LIN_D, [&](TRegistroD390& r) {
        return Linha(QStringLiteral("D390")).t(r.CST_ICMS).t(r.CFOP).n(r.ALIQ_ICMS).n(r.VL_OPR).n(r.VL_BC_ISSQN)
            .n(r.ALIQ_ISSQN).n(r.VL_ISSQN).n(r.VL_BC_ICMS).n(r.VL_ICMS).t(r.COD_OBS);
    });
}

void TBloco_D::WriteRegistroD400(TRegistroD001& D001)
{
    // Unlike D100 and D500, no value is left empty here, whatever the situation.
    EscreverLista(
        D001.RegistroD400, RegistroD400Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD400& r) {
            return Linha(QStringLiteral("D400")).t(r.COD_PART).t(r.COD_MOD).t(CodSit(r.COD_SIT)).t(r.SER).t(r.SUB)
                .t(r.NUM_DOC).dq(r.DT_DOC).n(r.VL_DOC).n(r.VL_DESC).n(r.VL_SERV).n(r.VL_BC_ICMS).n(r.VL_ICMS)
                .n(r.VL_PIS).n(r.VL_COFINS).t(r.COD_CTA);
        },
        [&](TRegistroD400& r) {
            WriteRegistroD410(r);
            WriteRegistroD420(r);
        });
}

void TBloco_D::WriteRegistroD410(TRegistroD400& D400)
{
    EscreverLista(
        D400.RegistroD410, RegistroD410Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD410& r) {
            // The CFOP of D410 is a plain string, written as stored, like the one in D300.
            return Linha(QStringLiteral("D410")).t(r.COD_MOD).t(r.SER).t(r.SUB).t(r.NUM_DOC_INI).t(r.NUM_DOC_FIN)
                .dq(r.DT_DOC).t(r.CST_ICMS).t(r.CFOP).n(r.ALIQ_ICMS).n(r.VL_OPR).n(r.VL_DESC).n(r.VL_SERV)
                .n(r.VL_BC_ICMS).n(r.VL_ICMS);
        },
        [&](TRegistroD410& r) { WriteRegistroD411(r); });
}

void TBloco_D::WriteRegistroD411(TRegistroD410& D410)
{
    EscreverLista(D410.RegistroD411, RegistroD411Count, RegistroD990->QTD_LIN_D,
                  [&](TRegistroD411& r) { return Linha(QStringLiteral("D411")).t(r.NUM_DOC_CANC); });
}

void TBloco_D::WriteRegistroD420(TRegistroD400& D400)
{
    EscreverLista(D400.RegistroD420, RegistroD420Count, RegistroD990->QTD_LIN_D, [&](TRegistroD420& r) {
        return Linha(QStringLiteral("D420")).t(r.COD_MUN_ORIG).n(r.VL_SERV).n(r.VL_BC_ICMS).n(r.VL_ICMS);
    });
}

// ---- Communication and telecom services

void TBloco_D::WriteRegistroD500(TRegistroD001& D001)
{
    EscreverLista(
        D001.RegistroD500, RegistroD500Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD500& r) {
            const bool vazio = VazioQuandoZero(r.COD_SIT);
            TLinha l = Linha(QStringLiteral("D500"));
            // Unlike D100, D500 has no access key, so the situation only affects the values below.
            l.i(r.IND_OPER).i(r.IND_EMIT).t(r.COD_PART).t(r.COD_MOD).t(CodSit(r.COD_SIT)).t(r.SER).t(r.SUB)
                .t(r.NUM_DOC).dq(r.DT_DOC).dq(r.DT_A_P);
            ValorZ(l, r.VL_DOC, vazio);
            ValorZ(l, r.VL_DESC, vazio);
            ValorZ(l, r.VL_SERV, vazio);
            ValorZ(l, r.VL_SERV_NT, vazio);
            ValorZ(l, r.VL_TERC, vazio);
            ValorZ(l, r.VL_DA, vazio);
            ValorZ(l, r.VL_BC_ICMS, vazio);
            ValorZ(l, r.VL_ICMS, vazio);
            // VL_PIS and VL_COFINS always go through nq, whatever COD_SIT is, and TpAssinante
            // leaves the last field empty for assNenhum.
            l.t(r.COD_INF).nq(r.VL_PIS).nq(r.VL_COFINS).t(r.COD_CTA).t(TpAssinante(r.TP_ASSINANTE));
            return QString(l);
        },
        [&](TRegistroD500& r) {
            WriteRegistroD510(r);
            WriteRegistroD530(r);
            WriteRegistroD590(r);
        });
}

void TBloco_D::WriteRegistroD510(TRegistroD500& D500)
{
    EscreverLista(
        D500.RegistroD510, RegistroD510Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD510& r) {
            // QTD is written with three decimals, and CST_ICMS and CFOP take the extra arguments 3
            // and 4 of t(); IND_REC goes through IndRec.
            return Linha(QStringLiteral("D510")).t(r.NUM_ITEM).t(r.COD_ITEM).t(r.COD_CLASS).n(r.QTD, 0, 3).t(r.UNID)
                .n(r.VL_ITEM).n(r.VL_DESC).t(r.CST_ICMS, 3).t(r.CFOP, 4).n(r.VL_BC_ICMS).n(r.ALIQ_ICMS).n(r.VL_ICMS)
                .n(r.VL_BC_ICMS_UF).n(r.VL_ICMS_UF).t(IndRec(r.IND_REC)).t(r.COD_PART).n(r.VL_PIS).n(r.VL_COFINS)
                .t(r.COD_CTA);
        },
        [](TRegistroD510&) {}, &OnBeforeWriteRegistroD510, &OnWriteRegistroD510, &OnAfterWriteRegistroD510);
}

void TBloco_D::WriteRegistroD530(TRegistroD500& D500)
{
    EscreverLista(D500.RegistroD530, RegistroD530Count, RegistroD990->QTD_LIN_D, [&](TRegistroD530& r) {
        // IND_SERV goes through IndServ, so spOutros is written as 9.
        return Linha(QStringLiteral("D530")).t(IndServ(r.IND_SERV)).dq(r.DT_INI_SERV).dq(r.DT_FIN_SERV)
            .t(r.PER_FISCAL).t(r.COD_AREA).t(r.TERMINAL);
    });
}

void TBloco_D::WriteRegistroD590(TRegistroD500& D500)
{
    EscreverLista(D500.RegistroD590, RegistroD590Count, RegistroD990->QTD_LIN_D, [&](TRegistroD590& r) {
        return Linha(QStringLiteral("D590")).t(r.CST_ICMS, 3).t(r.CFOP, 4).n(r.ALIQ_ICMS, 6, 2).n(r.VL_OPR)
            .n(r.VL_BC_ICMS).n(r.VL_ICMS).n(r.VL_BC_ICMS_UF).n(r.VL_ICMS_UF).n(r.VL_RED_BC).t(r.COD_OBS);
    });
}

void TBloco_D::WriteRegistroD600(TRegistroD001& D001)
{
    // Q_ASSERT is compiled out in release builds, so there a missing block 0 is not caught by this
    // line.
    Q_ASSERT(Bloco_0 && Bloco_0->Registro0000); // the component links block 0 before any write
    // Any D600 under profile A throws and stops the write, whereas block C reports its profile
    // rules through Check.
    if (!D001.RegistroD600.IsEmpty() && Bloco_0->Registro0000->IND_PERFIL == pfPerfilA)
        throw EOrvoSPEDFiscalException(ConverterTexto(
            QStringLiteral("O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA")));
    EscreverLista(
        D001.RegistroD600, RegistroD600Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD600&) { return Linha(QStringLiteral("D600")); },
        [&](TRegistroD600& r) {
            WriteRegistroD610(r);
            WriteRegistroD690(r);
        });
}

void TBloco_D::WriteRegistroD610(TRegistroD600& D600)
{
    EscreverLista(D600.RegistroD610, RegistroD610Count, RegistroD990->QTD_LIN_D,
                  [&](TRegistroD610&) { return Linha(QStringLiteral("D610")); });
}

void TBloco_D::WriteRegistroD690(TRegistroD600& D600)
{
    EscreverLista(D600.RegistroD690, RegistroD690Count, RegistroD990->QTD_LIN_D,
                  [&](TRegistroD690&) { return Linha(QStringLiteral("D690")); });
}

void TBloco_D::WriteRegistroD695(TRegistroD001& D001)
{
    EscreverLista(
        D001.RegistroD695, RegistroD695Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD695& r) {
            // The order numbers take the extra argument 9 of i(), and both dates go through dq.
            return Linha(QStringLiteral("D695")).t(r.COD_MOD).t(r.SER).i(r.NRO_ORD_INI, 9).i(r.NRO_ORD_FIN, 9)
                .dq(r.DT_DOC_INI).dq(r.DT_DOC_FIN).t(r.NOM_MEST).t(r.CHV_COD_DIG);
        },
        [&](TRegistroD695& r) { WriteRegistroD696(r); });
}

void TBloco_D::WriteRegistroD696(TRegistroD695& D695)
{
    EscreverLista(
        D695.RegistroD696, RegistroD696Count, RegistroD990->QTD_LIN_D,
        [&](TRegistroD696& r) {
            // Same column scheme as D590, with each D696 followed by its D697 lines.
            return Linha(QStringLiteral("D696")).t(r.CST_ICMS, 3).t(r.CFOP, 4).n(r.ALIQ_ICMS, 6, 2).n(r.VL_OPR)
                .n(r.VL_BC_ICMS).n(r.VL_ICMS).n(r.VL_BC_ICMS_UF).n(r.VL_ICMS_UF).n(r.VL_RED_BC).t(r.COD_OBS);
        },
        [&](TRegistroD696& r) { WriteRegistroD697(r); });
}

void TBloco_D::WriteRegistroD697(TRegistroD696& D696)
{
    EscreverLista(D696.RegistroD697, RegistroD697Count, RegistroD990->QTD_LIN_D, [&](TRegistroD697& r) {
        // UF is written with t(...,2), followed by the base and the ICMS value of that state.
        return Linha(QStringLiteral("D697")).t(r.UF, 2).n(r.VL_BC_ICMS).n(r.VL_ICMS);
    });
}

} // namespace efdicms
