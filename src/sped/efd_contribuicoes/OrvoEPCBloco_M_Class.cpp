/*
 * Builds and writes block M of the file as one register tree hanging from RegistroM001. The New
 * builders fill it from the top down, each appending under the last item of every level above it.
 * WriteRegistroM001 then walks the tree depth first: the M001 line, then, only when IND_MOV is
 * imComDados, the groups M100 to M800 in fixed order, each parent line followed by its children.
 * WriteRegistroM990 closes the block. Every written line adds one to RegistroM990->QTD_LIN_M and
 * to its register's counter. PreparaRegistros must run before building, and Bloco_0 must be set
 * before writing, because the M210/M610 writers read its Registro0000.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_M_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"

#include "platform/core/Variant.h"

#include <algorithm>
#include <iterator>

namespace efdpc {

namespace {

// Each code table is indexed by the enumeration's integer value: entry i is the code written for
// value i. Reordering either the table or the enumeration silently changes the codes written.
const char* const CodigosIndCredOri[] = {"0", "1"};
const char* const CodigosIndDescCred[] = {"0", "1"};
const char* const CodigosIndAJ[] = {"0", "1"};
// The CPRB adjustment codes of TOrvoCodAj have no code in block M.
const char* const CodigosCodAj[] = {"01", "02", "03", "04", "05", "06"};
const char* const CodigosNatCredDesc[] = {"01", "02", "03", "04"};
// 14 entries; a COD_CONT whose integer value is 14 or more goes through Codigo's empty-and-report
// path.
const char* const CodigosCodCont[] = {"01", "02", "03", "04", "31", "32", "51", "52", "53", "54", "70", "71", "72", "99"};
// With 7 entries, value 6 writes "99" and value 7 has no code.
const char* const CodigosIndTipCoop[] = {"01", "02", "03", "04", "05", "06", "99"};


// A code the writer maps itself. A value without a code in the table (the CPRB adjustments of COD_AJ, or a
// value outside its enumeration) is written as an empty field and reported, never as a stale code.
template <size_t N>
QString Codigo(const TOrvoTXTClass& W, const char* const (&Tabela)[N], int Valor, const char16_t* Registro,
               const char16_t* Campo)
{
    // Example with CodigosIndTipCoop (N = 7): Valor 6 returns "99"; Valor 7 or -1 falls through to
    // the report and an empty field.
    if (Valor >= 0 && Valor < int(N)) return QString::fromLatin1(Tabela[Valor]);
    W.Check(false, QStringLiteral("Registro %s: o campo %s não tem código no leiaute para o valor informado (%d); "
                                  "o campo foi gravado vazio."),
            {Registro, Campo, Valor});
    return QString();
}

// The quantity or the rate per unit of a credit whose code takes none: a zero is written empty, as the layout
// wants it; another value (typed in the editor) is written as it stands and reported, the validator refusing it.
QVariant QuantidadeDoCredito(const TOrvoTXTClass& W, const QString& Codigo, const QVariant& Valor,
                             const char16_t* Registro, const char16_t* Campo, int Decimais)
{
    // A value is passed on untouched when the code takes a quantity, when it is empty, or when it
    // is text that is not a number. Only a number under a code without quantity is examined
    // further.
    if (CreditoComQuantidade(Codigo) || VarIsNull(Valor) || !VarIsNumeric(Valor)) return Valor;
    const long double v = VarToLongDouble(Valor);
    // Example: COD_CRED "101" with quantity 0 writes a blank field; with 12.5 the line reports it
    // and still writes 12.5 (formatted with Decimais).
    if (v == 0) return QVariant();
    W.Check(false,
            QStringLiteral("Registro %s, campo %s, valor \"%s\": o código de crédito %s não admite quantidade nem "
                           "alíquota em reais (o leiaute só os aceita nos códigos 103, 203, 303, 105, 205, 305, 108, "
                           "208 e 308), e o validador recusa o arquivo. Apague o valor, ou corrija o código de "
                           "crédito, %s."),
            {Registro, Campo, FormatFixed(v, Decimais), Codigo, W.OndeNoEditor(QString::fromUtf16(Registro))});
    // The typed value is kept rather than dropped, so the file shows exactly what the editor
    // holds.
    return Valor;
}

// The base of a credit as the guide writes it (M100/M500 fields 04 to 07): a credit by unit of measure has its base
// in quantity and leaves the base in value and its rate blank; any other credit the reverse. A zero of the pair the
// credit does not use is written blank; another value (typed in the editor) as it stands.
struct TBaseDoCredito {
    // Copies of the register's four fields, with the unused pair blanked where zero. PorUnidade
    // tells which pair is in use.
    QVariant Base, Aliquota, Quantidade, AliquotaQuantidade;
    bool PorUnidade = false;
};

// Empty counts as zero, but text that is not a number does not, so such text is never blanked.
bool Zero(const QVariant& v) { return VarIsNull(v) || (VarIsNumeric(v) && VarToLongDouble(v) == 0); }

// Zero where empty; a text that is no number stays as written, as another value.
long double Numero(const QVariant& v) { return Zero(v) ? 0 : VarIsNumeric(v) ? VarToLongDouble(v) : 1; }

// Example: Base 0, Aliquota 0, Quantidade 1500, AliquotaQuantidade 0.8 makes PorUnidade true, so
// the zero Base and Aliquota become blank. Base 1000, Aliquota 1.65, Quantidade 0 and an empty
// rate give false, so Quantidade becomes blank. With all four zero, PorUnidade is false: the
// quantity pair is blanked and the value pair is written as zeros.
TBaseDoCredito BaseDoCredito(const QVariant& Base, const QVariant& Aliquota, const QVariant& Quantidade,
                             const QVariant& AliquotaQuantidade)
{
    TBaseDoCredito b{Base, Aliquota, Quantidade, AliquotaQuantidade};
    b.PorUnidade = CreditoPorUnidade(Base, Aliquota, Quantidade, AliquotaQuantidade);
    // References pick the pair the credit does not use, so the two blanking steps below edit b in
    // place.
    QVariant& valor = b.PorUnidade ? b.Base : b.Quantidade;
    QVariant& aliquota = b.PorUnidade ? b.Aliquota : b.AliquotaQuantidade;
    if (Zero(valor)) valor = QVariant();
    if (Zero(aliquota)) aliquota = QVariant();
    return b;
}

} // namespace

// Compares the trimmed text exactly: " 103 " matches, while "0103" or "103A" do not.
bool CreditoComQuantidade(const QString& COD_CRED)
{
    static const char* const kCodigos[] = {"103", "203", "303", "105", "205", "305", "108", "208", "308"};
    return std::any_of(std::begin(kCodigos), std::end(kCodigos),
                       [&](const char* c) { return COD_CRED.trimmed() == QLatin1String(c); });
}

bool CreditoPorUnidade(long double Base, long double Aliquota, long double Quantidade, long double AliquotaQuantidade)
{
    // A per-unit credit needs both value fields zero and at least one quantity field nonzero.
    // Example: (0, 0, 0, 0.8) is true; (0, 0, 0, 0) and (1000, 0, 50, 0) are false.
    return Base == 0 && Aliquota == 0 && (Quantidade != 0 || AliquotaQuantidade != 0);
}

bool CreditoPorUnidade(const QVariant& Base, const QVariant& Aliquota, const QVariant& Quantidade,
                       const QVariant& AliquotaQuantidade)
{
    // Numero turns empty into 0 and non-numeric text into 1. Text typed in Base or Aliquota
    // therefore makes the credit not per unit, and text in a quantity field counts as a nonzero
    // quantity.
    return CreditoPorUnidade(Numero(Base), Numero(Aliquota), Numero(Quantidade), Numero(AliquotaQuantidade));
}

QVariant EmBrancoPorUnidade(const QVariant& Valor, bool PorUnidade)
{
    // Only a zero or empty value of a per-unit credit is blanked. A credit in value keeps its
    // zeros, and any nonzero value is written as typed.
    return PorUnidade && Zero(Valor) ? QVariant() : Valor;
}

// ---- Searches

TRegistroM400* TRegistroM001::LocalizaRegistroM400(TOrvoCstPis ACST_PIS, const QString& ACOD_CTA,
                                                   const QString& ADESC_COMPL)
{
    // Linear search returning the first match. CST must be equal and both strings must match
    // exactly, with case and spaces counted, so near duplicates are treated as different
    // registers.
    for (TRegistroM400& r : RegistroM400)
        if (r.CST_PIS == ACST_PIS && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
}

// Same search for the COFINS twin, keyed on CST_COFINS.
TRegistroM800* TRegistroM001::LocalizaRegistroM800(TOrvoCstCofins ACST_COFINS, const QString& ACOD_CTA,
                                                   const QString& ADESC_COMPL)
{
    for (TRegistroM800& r : RegistroM800)
        if (r.CST_COFINS == ACST_COFINS && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
}

// First M410 of this M400 with equal NAT_REC, COD_CTA and DESC_COMPL, compared as exact strings.
TRegistroM410* TRegistroM400::LocalizaRegistroM410(const QString& ANAT_REC, const QString& ACOD_CTA,
                                                   const QString& ADESC_COMPL)
{
    for (TRegistroM410& r : RegistroM410)
        if (r.NAT_REC == ANAT_REC && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
}

// Same search over the M810 details of this M800.
TRegistroM810* TRegistroM800::LocalizaRegistroM810(const QString& ANAT_REC, const QString& ACOD_CTA,
                                                   const QString& ADESC_COMPL)
{
    for (TRegistroM810& r : RegistroM810)
        if (r.NAT_REC == ANAT_REC && r.COD_CTA == ACOD_CTA && r.DESC_COMPL == ADESC_COMPL) return &r;
    return nullptr;
}

// ---- Lifecycle

TBloco_M::TBloco_M() { TBloco_M::PreparaRegistros(); }

TBloco_M::~TBloco_M() = default;

// Replaces both registers with empty ones and zeroes the counters, so an earlier tree and its
// booking never carry over. The constructor calls it qualified, so a new block starts ready.
void TBloco_M::PreparaRegistros()
{
    RegistroM001 = std::make_unique<TRegistroM001>();
    RegistroM990 = std::make_unique<TRegistroM990>();
    ZeraContadores();
}

// After this both pointers are null: the two writers return at once, and the builders, which
// dereference RegistroM001 without a check, must not be called until PreparaRegistros runs again.
void TBloco_M::DescartaRegistros()
{
    RegistroM001.reset();
    RegistroM990.reset();
}

// ---- Builders: always under the last item of each level; an empty level raises the list's index error.

TRegistroM100* TBloco_M::RegistroM100New() { return RegistroM001->RegistroM100.New(); }
// Attaches to the last M100, so callers must create each M100 and then all its M105 and M110
// before starting the next M100.
TRegistroM105* TBloco_M::RegistroM105New() { return RegistroM001->RegistroM100.Last().RegistroM105.New(); }
TRegistroM110* TBloco_M::RegistroM110New() { return RegistroM001->RegistroM100.Last().RegistroM110.New(); }
TRegistroM115* TBloco_M::RegistroM115New()
{
    // Two levels deep: the last M110 of the last M100. Both lists must be non-empty.
    return RegistroM001->RegistroM100.Last().RegistroM110.Last().RegistroM115.New();
}

// M200 is a single embedded record, not a list, so every call returns the same object.
TRegistroM200* TBloco_M::RegistroM200New() { return &RegistroM001->RegistroM200; }
TRegistroM205* TBloco_M::RegistroM205New() { return RegistroM001->RegistroM200.RegistroM205.New(); }
TRegistroM210* TBloco_M::RegistroM210New() { return RegistroM001->RegistroM200.RegistroM210.New(); }
// Each M210 embeds exactly one M211; repeated calls return that same object of the last M210.
TRegistroM211* TBloco_M::RegistroM211New() { return &RegistroM001->RegistroM200.RegistroM210.Last().RegistroM211; }
TRegistroM215* TBloco_M::RegistroM215New() { return RegistroM001->RegistroM200.RegistroM210.Last().RegistroM215.New(); }
TRegistroM220* TBloco_M::RegistroM220New() { return RegistroM001->RegistroM200.RegistroM210.Last().RegistroM220.New(); }
TRegistroM225* TBloco_M::RegistroM225New()
{
    return RegistroM001->RegistroM200.RegistroM210.Last().RegistroM220.Last().RegistroM225.New();
}
TRegistroM230* TBloco_M::RegistroM230New() { return RegistroM001->RegistroM200.RegistroM210.Last().RegistroM230.New(); }

TRegistroM300* TBloco_M::RegistroM300New() { return RegistroM001->RegistroM300.New(); }
// Embedded like M200; M350 is written only when its payroll total is positive.
TRegistroM350* TBloco_M::RegistroM350New() { return &RegistroM001->RegistroM350; }
TRegistroM400* TBloco_M::RegistroM400New() { return RegistroM001->RegistroM400.New(); }
TRegistroM410* TBloco_M::RegistroM410New() { return RegistroM001->RegistroM400.Last().RegistroM410.New(); }

TRegistroM500* TBloco_M::RegistroM500New() { return RegistroM001->RegistroM500.New(); }
TRegistroM505* TBloco_M::RegistroM505New() { return RegistroM001->RegistroM500.Last().RegistroM505.New(); }
TRegistroM510* TBloco_M::RegistroM510New() { return RegistroM001->RegistroM500.Last().RegistroM510.New(); }
TRegistroM515* TBloco_M::RegistroM515New()
{
    return RegistroM001->RegistroM500.Last().RegistroM510.Last().RegistroM515.New();
}

// Embedded like M200, a single M600 per block.
TRegistroM600* TBloco_M::RegistroM600New() { return &RegistroM001->RegistroM600; }
TRegistroM605* TBloco_M::RegistroM605New() { return RegistroM001->RegistroM600.RegistroM605.New(); }
TRegistroM610* TBloco_M::RegistroM610New() { return RegistroM001->RegistroM600.RegistroM610.New(); }
// The COFINS twin of M211, one per M610.
TRegistroM611* TBloco_M::RegistroM611New() { return &RegistroM001->RegistroM600.RegistroM610.Last().RegistroM611; }
TRegistroM615* TBloco_M::RegistroM615New() { return RegistroM001->RegistroM600.RegistroM610.Last().RegistroM615.New(); }
TRegistroM620* TBloco_M::RegistroM620New() { return RegistroM001->RegistroM600.RegistroM610.Last().RegistroM620.New(); }
TRegistroM625* TBloco_M::RegistroM625New()
{
    return RegistroM001->RegistroM600.RegistroM610.Last().RegistroM620.Last().RegistroM625.New();
}
TRegistroM630* TBloco_M::RegistroM630New() { return RegistroM001->RegistroM600.RegistroM610.Last().RegistroM630.New(); }

TRegistroM700* TBloco_M::RegistroM700New() { return RegistroM001->RegistroM700.New(); }
TRegistroM800* TBloco_M::RegistroM800New() { return RegistroM001->RegistroM800.New(); }
// Attaches to the last M800, like M410 under M400.
TRegistroM810* TBloco_M::RegistroM810New() { return RegistroM001->RegistroM800.Last().RegistroM810.New(); }

// ---- Writers

bool TBloco_M::AjustesDaBase() const { return Bloco_0->Registro0000->COD_VER >= vlVersao310; }

// Both predicates read Bloco_0->Registro0000, so Bloco_0 must be set before WriteRegistroM001.
// AjustesDaBase compares COD_VER with vlVersao310; Cooperativa checks the legal nature for a
// cooperative society.
bool TBloco_M::Cooperativa() const { return Bloco_0->Registro0000->IND_NAT_PJ == indNatPJSocCooperativa; }

void TBloco_M::WriteRegistroM001()
{
    // Without PreparaRegistros nothing is written, and nothing is counted either.
    if (!RegistroM001) return;
    Add(Linha(QStringLiteral("M001")).i(RegistroM001->IND_MOV));
    // A block declared without data gets only the opener; the tree is ignored even if it has
    // content.
    if (RegistroM001->IND_MOV == imComDados) {
        TRegistroM001& m001 = *RegistroM001;
        WriteRegistroM100(m001);
        WriteRegistroM200(m001);
        WriteRegistroM300(m001);
        WriteRegistroM350(m001);
        WriteRegistroM400(m001);
        WriteRegistroM500(m001);
        WriteRegistroM600(m001);
        WriteRegistroM700(m001);
        WriteRegistroM800(m001);
    }
    // The opener counts itself after its children. Each child adds its own lines, so the final
    // total is the same whatever the order.
    RegistroM990->QTD_LIN_M += 1;
}

void TBloco_M::WriteRegistroM990()
{
    if (!RegistroM990) return;
    RegistroM990->QTD_LIN_M += 1; // the closer counts itself
    Add(Linha(QStringLiteral("M990")).i(RegistroM990->QTD_LIN_M));
}

// -- Shared shapes

TLinha TBloco_M::LinhaAjuste(const char16_t* Registro, const TAjusteContribuicao& r) const
{
    // IND_AJ and COD_AJ go through the code tables, so a CPRB adjustment code is written empty and
    // reported.
    TLinha l = Linha(QString::fromUtf16(Registro));
    l.t(Codigo(*this, CodigosIndAJ, int(r.IND_AJ), Registro, u"IND_AJ"))
        .n(r.VL_AJ)
        .t(Codigo(*this, CodigosCodAj, int(r.COD_AJ), Registro, u"COD_AJ"))
        .t(r.NUM_DOC)
        .t(r.DESCR_AJ)
        .dq(r.DT_REF);
    return l;
}

TLinha TBloco_M::LinhaConsolidacao(const char16_t* Registro, const TConsolidacaoContribuicao& r) const
{
    TLinha l = Linha(QString::fromUtf16(Registro));
    l.n(r.VL_TOT_CONT_NC_PER).n(r.VL_TOT_CRED_DESC).n(r.VL_TOT_CRED_DESC_ANT).n(r.VL_TOT_CONT_NC_DEV).n(r.VL_RET_NC)
        .n(r.VL_OUT_DED_NC).n(r.VL_CONT_NC_REC).n(r.VL_TOT_CONT_CUM_PER).n(r.VL_RET_CUM).n(r.VL_OUT_DED_CUM)
        .n(r.VL_CONT_CUM_REC).n(r.VL_TOT_CONT_REC);
    return l;
}

TLinha TBloco_M::LinhaAjusteBase(const char16_t* Registro, const TAjusteBaseCalculo& r) const
{
    TLinha l = Linha(QString::fromUtf16(Registro));
    // Unlike LinhaAjuste, these codes come from the ParaTexto converters rather than the local
    // tables.
    l.t(IndAJParaTexto(r.IND_AJ_BC)).n(r.VL_AJ_BC).t(CodAjBaseCalcParaTexto(r.COD_AJ_BC)).t(r.NUM_DOC)
        .t(r.DESCR_AJ_BC).dq(r.DT_REF).t(r.COD_CTA).t(r.CNPJ).t(r.INFO_COMPL);
    return l;
}

TLinha TBloco_M::LinhaDiferida(const char16_t* Registro, const TContribuicaoDiferida& r) const
{
    TLinha l = Linha(QString::fromUtf16(Registro));
    l.t(r.CNPJ).n(r.VL_VEND).n(r.VL_NAO_RECEB).n(r.VL_CONT_DIF).n(r.VL_CRED_DIF).t(r.COD_CRED);
    return l;
}

TLinha TBloco_M::LinhaDiferidaAnterior(const char16_t* Registro, const TContribuicaoDiferidaAnterior& r) const
{
    TLinha l = Linha(QString::fromUtf16(Registro));
    // COD_CONT and NAT_CRED_DESC use the tables, so an out-of-range value becomes an empty field
    // plus a report.
    l.t(Codigo(*this, CodigosCodCont, int(r.COD_CONT), Registro, u"COD_CONT"))
        .n(r.VL_CONT_APUR_DIFER)
        .t(Codigo(*this, CodigosNatCredDesc, int(r.NAT_CRED_DESC), Registro, u"NAT_CRED_DESC"))
        .n(r.VL_CRED_DESC_DIFER)
        .n(r.VL_CONT_DIFER_ANT)
        .t(r.PER_APUR)
        .dq(r.DT_RECEB);
    return l;
}

TLinha TBloco_M::LinhaReceitaIsenta(const char16_t* Registro, const TReceitaIsentaDetalhe& r) const
{
    TLinha l = Linha(QString::fromUtf16(Registro));
    l.t(r.NAT_REC).n(r.VL_REC).t(r.COD_CTA).t(r.DESC_COMPL);
    return l;
}

// -- PIS/PASEP

void TBloco_M::WriteRegistroM100(TRegistroM001& M001)
{
    EscreverLista(
        M001.RegistroM100, RegistroM100Count, RegistroM990->QTD_LIN_M,
        [&](TRegistroM100& r) {
            TLinha l = Linha(QStringLiteral("M100"));
            // The pair is settled first, and QuantidadeDoCredito then sees the already blanked
            // values. Example: COD_CRED "101", Base 1000, Quantidade 0: Quantidade is already
            // empty and passes silently. With Quantidade 5 it stays and is reported.
            const TBaseDoCredito b = BaseDoCredito(r.VL_BC_PIS, r.ALIQ_PIS, r.QUANT_BC_PIS, r.ALIQ_PIS_QUANT);
            l.t(r.COD_CRED)
                .t(Codigo(*this, CodigosIndCredOri, int(r.IND_CRED_ORI), u"M100", u"IND_CRED_ORI"))
                .vn(b.Base)
                .vf(b.Aliquota, 4)
                // The quantity with the layout's three decimals, as the M105 details write theirs: the validator
                // holds it to their sum.
                .vf(QuantidadeDoCredito(*this, r.COD_CRED, b.Quantidade, u"M100", u"QUANT_BC_PIS", 3), 3)
                .vf(QuantidadeDoCredito(*this, r.COD_CRED, b.AliquotaQuantidade, u"M100", u"ALIQ_PIS_QUANT", 4), 4)
                .n(r.VL_CRED)
                .n(r.VL_AJUS_ACRES)
                .n(r.VL_AJUS_REDUC)
                .n(r.VL_CRED_DIF)
                .n(r.VL_CRED_DISP)
                .t(Codigo(*this, CodigosIndDescCred, int(r.IND_DESC_CRED), u"M100", u"IND_DESC_CRED"))
                .vn(r.VL_CRED_DESC)
                .n(r.SLD_CRED);
            return l;
        },
        [&](TRegistroM100& r) {
            // The parent line comes first, then its M105 details, then its M110 adjustments with
            // their M115s.
            WriteRegistroM105(r);
            WriteRegistroM110(r);
        });
}

void TBloco_M::WriteRegistroM105(TRegistroM100& M100)
{
    // Decided from the parent's raw fields by the same rule BaseDoCredito uses. Each detail
    // therefore blanks its zero bases in value exactly when the parent left its own blank.
    const bool porUnidade = CreditoPorUnidade(M100.VL_BC_PIS, M100.ALIQ_PIS, M100.QUANT_BC_PIS, M100.ALIQ_PIS_QUANT);
    EscreverLista(M100.RegistroM105, RegistroM105Count, RegistroM990->QTD_LIN_M, [&](TRegistroM105& r) {
        TLinha l = Linha(QStringLiteral("M105"));
        l.t(NatBcCredParaTexto(r.NAT_BC_CRED)).t(CstPisParaTexto(r.CST_PIS))
            .vn(EmBrancoPorUnidade(r.VL_BC_PIS_TOT, porUnidade))
            .vn(EmBrancoPorUnidade(r.VL_BC_PIS_CUM, porUnidade))
            .vn(EmBrancoPorUnidade(r.VL_BC_PIS_NC, porUnidade))
            .vn(EmBrancoPorUnidade(r.VL_BC_PIS, porUnidade))
            .vf(r.QUANT_BC_PIS_TOT, 3).vf(r.QUANT_BC_PIS, 3).t(r.DESC_CRED);
        return l;
    });
}

void TBloco_M::WriteRegistroM110(TRegistroM100& M100)
{
    EscreverLista(
        M100.RegistroM110, RegistroM110Count, RegistroM990->QTD_LIN_M,
        [&](TRegistroM110& r) { return LinhaAjuste(u"M110", r); },
        [&](TRegistroM110& r) { WriteRegistroM115(r); });
}

void TBloco_M::WriteRegistroM115(TRegistroM110& M110)
{
    EscreverLista(M110.RegistroM115, RegistroM115Count, RegistroM990->QTD_LIN_M, [&](TRegistroM115& r) {
        TLinha l = Linha(QStringLiteral("M115"));
        l.n(r.DET_VALOR_AJ).tq(CstPisParaTexto(r.CST_PIS), 2).n(r.DET_BC_CRED, 0, 3)
            .n(r.DET_ALIQ, 8, 4).dq(r.DT_OPER_AJ).t(r.DESC_AJ).t(r.COD_CTA).t(r.INFO_COMPL);
        return l;
    });
}

void TBloco_M::WriteRegistroM200(TRegistroM001& M001)
{
    // Written whenever the block has data, also with every amount zero.
    TRegistroM200& r = M001.RegistroM200;
    // Booked only when EscreverLinha reports the line written. M205 and M210 are written in either
    // case.
    if (EscreverLinha(LinhaConsolidacao(u"M200", r))) {
        RegistroM990->QTD_LIN_M += 1;
        RegistroM200Count += 1;
    }
    WriteRegistroM205(r);
    WriteRegistroM210(r);
}

void TBloco_M::WriteRegistroM205(TRegistroM200& M200)
{
    EscreverLista(M200.RegistroM205, RegistroM205Count, RegistroM990->QTD_LIN_M, [&](TRegistroM205& r) {
        return Linha(QStringLiteral("M205")).t(r.NUM_CAMPO, 2).t(r.COD_REC, 6).n(r.VL_DEBITO);
    });
}

void TBloco_M::WriteRegistroM210(TRegistroM200& M200)
{
    EscreverLista(
        M200.RegistroM210, RegistroM210Count, RegistroM990->QTD_LIN_M,
        [&](TRegistroM210& r) {
            TLinha l = Linha(QStringLiteral("M210"));
            l.t(CodContParaTexto(r.COD_CONT)).n(r.VL_REC_BRT).n(r.VL_BC_CONT);
            // These three base-adjustment fields exist only when AjustesDaBase holds. Otherwise
            // the line has three fewer fields, and every later field moves left.
            if (AjustesDaBase()) l.n(r.VL_AJUS_ACRES_BC_PIS).n(r.VL_AJUS_REDUC_BC_PIS).n(r.VL_BC_CONT_AJUS);
            l.vf(r.ALIQ_PIS, 4).vf(r.QUANT_BC_PIS, 3).vf(r.ALIQ_PIS_QUANT, 4).n(r.VL_CONT_APUR)
                .n(r.VL_AJUS_ACRES).n(r.VL_AJUS_REDUC).vn(r.VL_CONT_DIFER).vn(r.VL_CONT_DIFER_ANT).n(r.VL_CONT_PER);
            return l;
        },
        [&](TRegistroM210& r) {
            // Fixed child order under each M210: M211, M215, M220 with its M225s, then M230.
            WriteRegistroM211(r);
            WriteRegistroM215(r);
            WriteRegistroM220(r);
            WriteRegistroM230(r);
        });
}

void TBloco_M::WriteRegistroM211(TRegistroM210& M210)
{
    // Outside a cooperative no M211 is written and its counter is untouched. For a cooperative,
    // one M211 follows each M210, even with every amount zero.
    if (!Cooperativa()) return;
    const TRegistroM211& r = M210.RegistroM211;
    TLinha l = Linha(QStringLiteral("M211"));
    l.t(IndTipCoopParaTexto(r.IND_TIP_COOP)).n(r.VL_BC_CONT_ANT_EXC_COOP).n(r.VL_EXC_COOP_GER).n(r.VL_EXC_ESP_COOP)
        .n(r.VL_BC_CONT);
    if (EscreverLinha(std::move(l))) {
        RegistroM990->QTD_LIN_M += 1;
        RegistroM211Count += 1;
    }
}

void TBloco_M::WriteRegistroM215(TRegistroM210& M210)
{
    // Adjustments of the base, written through LinhaAjusteBase shared with M615.
    EscreverLista(M210.RegistroM215, RegistroM215Count, RegistroM990->QTD_LIN_M,
                  [&](TRegistroM215& r) { return LinhaAjusteBase(u"M215", r); });
}

void TBloco_M::WriteRegistroM220(TRegistroM210& M210)
{
    EscreverLista(
        M210.RegistroM220, RegistroM220Count, RegistroM990->QTD_LIN_M,
        [&](TRegistroM220& r) { return LinhaAjuste(u"M220", r); },
        [&](TRegistroM220& r) { WriteRegistroM225(r); });
}

void TBloco_M::WriteRegistroM225(TRegistroM220& M220)
{
    EscreverLista(M220.RegistroM225, RegistroM225Count, RegistroM990->QTD_LIN_M, [&](TRegistroM225& r) {
        TLinha l = Linha(QStringLiteral("M225"));
        l.n(r.DET_VALOR_AJ).t(CstPisParaTexto(r.CST_PIS)).n(r.DET_BC_CRED, 0, 3).n(r.DET_ALIQ, 8, 4)
            .dq(r.DT_OPER_AJ).t(r.DESC_AJ).t(r.COD_CTA).t(r.INFO_COMPL);
        return l;
    });
}

void TBloco_M::WriteRegistroM230(TRegistroM210& M210)
{
    // Deferred contribution details, written through LinhaDiferida shared with M630.
    EscreverLista(M210.RegistroM230, RegistroM230Count, RegistroM990->QTD_LIN_M,
                  [&](TRegistroM230& r) { return LinhaDiferida(u"M230", r); });
}

void TBloco_M::WriteRegistroM300(TRegistroM001& M001)
{
    // The earlier-period deferrals share LinhaDiferidaAnterior with M700.
    EscreverLista(M001.RegistroM300, RegistroM300Count, RegistroM990->QTD_LIN_M,
                  [&](TRegistroM300& r) { return LinhaDiferidaAnterior(u"M300", r); });
}

void TBloco_M::WriteRegistroM350(TRegistroM001& M001)
{
    // Payroll-based PIS only when there is a payroll.
    const TRegistroM350& r = M001.RegistroM350;
    // A zero or negative payroll total skips the line and leaves RegistroM350Count unchanged.
    if (r.VL_TOT_FOL <= Currency()) return;
    TLinha l = Linha(QStringLiteral("M350"));
    l.n(r.VL_TOT_FOL).n(r.VL_EXC_BC).n(r.VL_TOT_BC).n(r.ALIQ_PIS_FOL).n(r.VL_TOT_CONT_FOL);
    if (EscreverLinha(std::move(l))) {
        RegistroM990->QTD_LIN_M += 1;
        RegistroM350Count += 1;
    }
}

void TBloco_M::WriteRegistroM400(TRegistroM001& M001)
{
    EscreverLista(
        M001.RegistroM400, RegistroM400Count, RegistroM990->QTD_LIN_M,
        [&](TRegistroM400& r) {
            return Linha(QStringLiteral("M400")).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_TOT_REC).t(r.COD_CTA)
                .t(r.DESC_COMPL);
        },
        [&](TRegistroM400& r) { WriteRegistroM410(r); });
}

void TBloco_M::WriteRegistroM410(TRegistroM400& M400)
{
    // Receipt details of this M400, written through LinhaReceitaIsenta shared with M810.
    EscreverLista(M400.RegistroM410, RegistroM410Count, RegistroM990->QTD_LIN_M,
                  [&](TRegistroM410& r) { return LinhaReceitaIsenta(u"M410", r); });
}

// -- COFINS

void TBloco_M::WriteRegistroM500(TRegistroM001& M001)
{
    EscreverLista(
        M001.RegistroM500, RegistroM500Count, RegistroM990->QTD_LIN_M,
        [&](TRegistroM500& r) {
            TLinha l = Linha(QStringLiteral("M500"));
            // Same settling as M100: the base pair is decided before the quantity check. COD_CRED
            // follows the same per-unit code list.
            const TBaseDoCredito b =
                BaseDoCredito(r.VL_BC_COFINS, r.ALIQ_COFINS, r.QUANT_BC_COFINS, r.ALIQ_COFINS_QUANT);
            l.t(r.COD_CRED)
                .t(Codigo(*this, CodigosIndCredOri, int(r.IND_CRED_ORI), u"M500", u"IND_CRED_ORI"))
                .vn(b.Base)
                .vf(b.Aliquota, 4)
                .vf(QuantidadeDoCredito(*this, r.COD_CRED, b.Quantidade, u"M500", u"QUANT_BC_COFINS", 3), 3)
                .vf(QuantidadeDoCredito(*this, r.COD_CRED, b.AliquotaQuantidade, u"M500", u"ALIQ_COFINS_QUANT", 4), 4)
                .n(r.VL_CRED)
                .n(r.VL_AJUS_ACRES)
                .n(r.VL_AJUS_REDUC)
                .n(r.VL_CRED_DIFER)
                .n(r.VL_CRED_DISP)
                .t(Codigo(*this, CodigosIndDescCred, int(r.IND_DESC_CRED), u"M500", u"IND_DESC_CRED"))
                .vn(r.VL_CRED_DESC)
                .n(r.SLD_CRED);
            return l;
        },
        [&](TRegistroM500& r) {
            WriteRegistroM505(r);
            WriteRegistroM510(r);
        });
}

void TBloco_M::WriteRegistroM505(TRegistroM500& M500)
{
    // As for M105, the parent's raw fields decide whether the details blank their zero bases in
    // value.
    const bool porUnidade =
        CreditoPorUnidade(M500.VL_BC_COFINS, M500.ALIQ_COFINS, M500.QUANT_BC_COFINS, M500.ALIQ_COFINS_QUANT);
    EscreverLista(M500.RegistroM505, RegistroM505Count, RegistroM990->QTD_LIN_M, [&](TRegistroM505& r) {
        TLinha l = Linha(QStringLiteral("M505"));
        l.t(NatBcCredParaTexto(r.NAT_BC_CRED)).t(CstCofinsParaTexto(r.CST_COFINS))
            .vn(EmBrancoPorUnidade(r.VL_BC_COFINS_TOT, porUnidade))
            .vn(EmBrancoPorUnidade(r.VL_BC_COFINS_CUM, porUnidade))
            .vn(EmBrancoPorUnidade(r.VL_BC_COFINS_NC, porUnidade))
            .vn(EmBrancoPorUnidade(r.VL_BC_COFINS, porUnidade))
            .vf(r.QUANT_BC_COFINS_TOT, 3).vf(r.QUANT_BC_COFINS, 3).t(r.DESC_CRED);
        return l;
    });
}

void TBloco_M::WriteRegistroM510(TRegistroM500& M500)
{
    EscreverLista(
        M500.RegistroM510, RegistroM510Count, RegistroM990->QTD_LIN_M,
        [&](TRegistroM510& r) { return LinhaAjuste(u"M510", r); },
        [&](TRegistroM510& r) { WriteRegistroM515(r); });
}

void TBloco_M::WriteRegistroM515(TRegistroM510& M510)
{
    EscreverLista(M510.RegistroM515, RegistroM515Count, RegistroM990->QTD_LIN_M, [&](TRegistroM515& r) {
        TLinha l = Linha(QStringLiteral("M515"));
        l.n(r.DET_VALOR_AJ).tq(CstCofinsParaTexto(r.CST_COFINS), 2).n(r.DET_BC_CRED, 0, 3)
            .n(r.DET_ALIQ, 8, 4).dq(r.DT_OPER_AJ).t(r.DESC_AJ).t(r.COD_CTA).t(r.INFO_COMPL);
        return l;
    });
}

void TBloco_M::WriteRegistroM600(TRegistroM001& M001)
{
    TRegistroM600& r = M001.RegistroM600;
    // Like M200, written whenever the block has data, with M605 and M610 following even if the
    // line is not written.
    if (EscreverLinha(LinhaConsolidacao(u"M600", r))) {
        RegistroM990->QTD_LIN_M += 1;
        RegistroM600Count += 1;
    }
    WriteRegistroM605(r);
    WriteRegistroM610(r);
}

void TBloco_M::WriteRegistroM605(TRegistroM600& M600)
{
    EscreverLista(M600.RegistroM605, RegistroM605Count, RegistroM990->QTD_LIN_M, [&](TRegistroM605& r) {
        return Linha(QStringLiteral("M605")).t(r.NUM_CAMPO, 2).t(r.COD_REC, 6).n(r.VL_DEBITO);
    });
}

void TBloco_M::WriteRegistroM610(TRegistroM600& M600)
{
    EscreverLista(
        M600.RegistroM610, RegistroM610Count, RegistroM990->QTD_LIN_M,
        [&](TRegistroM610& r) {
            TLinha l = Linha(QStringLiteral("M610"));
            // Here COD_CONT goes through the code table, so a value without a code is written
            // empty and reported.
            l.t(Codigo(*this, CodigosCodCont, int(r.COD_CONT), u"M610", u"COD_CONT")).n(r.VL_REC_BRT).n(r.VL_BC_CONT);
            // Same version gate as M210: without it the three base-adjustment fields are left out
            // of the line.
            if (AjustesDaBase()) l.n(r.VL_AJUS_ACRES_BC_COFINS).n(r.VL_AJUS_REDUC_BC_COFINS).n(r.VL_BC_CONT_AJUS);
            l.vf(r.ALIQ_COFINS, 4).vf(r.QUANT_BC_COFINS, 3).vf(r.ALIQ_COFINS_QUANT, 4)
                .n(r.VL_CONT_APUR).n(r.VL_AJUS_ACRES).n(r.VL_AJUS_REDUC).vn(r.VL_CONT_DIFER).vn(r.VL_CONT_DIFER_ANT)
                .n(r.VL_CONT_PER);
            return l;
        },
        [&](TRegistroM610& r) {
            // Same child order as under M210: M611, M615, M620 with its M625s, then M630.
            WriteRegistroM611(r);
            WriteRegistroM615(r);
            WriteRegistroM620(r);
            WriteRegistroM630(r);
        });
}

void TBloco_M::WriteRegistroM611(TRegistroM610& M610)
{
    // Cooperatives only, one M611 per M610.
    if (!Cooperativa()) return;
    const TRegistroM611& r = M610.RegistroM611;
    TLinha l = Linha(QStringLiteral("M611"));
    // IND_TIP_COOP through its table: enumeration value 6 writes "99", and anything past index 6
    // is written empty and reported.
    l.t(Codigo(*this, CodigosIndTipCoop, int(r.IND_TIP_COOP), u"M611", u"IND_TIP_COOP")).n(r.VL_BC_CONT_ANT_EXC_COOP)
        .n(r.VL_EXC_COOP_GER).n(r.VL_EXC_ESP_COOP).n(r.VL_BC_CONT);
    if (EscreverLinha(std::move(l))) {
        RegistroM990->QTD_LIN_M += 1;
        RegistroM611Count += 1;
    }
}

void TBloco_M::WriteRegistroM615(TRegistroM610& M610)
{
    // Shares LinhaAjusteBase with M215.
    EscreverLista(M610.RegistroM615, RegistroM615Count, RegistroM990->QTD_LIN_M,
                  [&](TRegistroM615& r) { return LinhaAjusteBase(u"M615", r); });
}

void TBloco_M::WriteRegistroM620(TRegistroM610& M610)
{
    EscreverLista(
        M610.RegistroM620, RegistroM620Count, RegistroM990->QTD_LIN_M,
        [&](TRegistroM620& r) { return LinhaAjuste(u"M620", r); },
        [&](TRegistroM620& r) { WriteRegistroM625(r); });
}

void TBloco_M::WriteRegistroM625(TRegistroM620& M620)
{
    EscreverLista(M620.RegistroM625, RegistroM625Count, RegistroM990->QTD_LIN_M, [&](TRegistroM625& r) {
        TLinha l = Linha(QStringLiteral("M625"));
        l.n(r.DET_VALOR_AJ).t(CstCofinsParaTexto(r.CST_COFINS)).n(r.DET_BC_CRED, 0, 3)
            .n(r.DET_ALIQ, 8, 4).dq(r.DT_OPER_AJ).t(r.DESC_AJ).t(r.COD_CTA).t(r.INFO_COMPL);
        return l;
    });
}

void TBloco_M::WriteRegistroM630(TRegistroM610& M610)
{
    // Shares LinhaDiferida with M230.
    EscreverLista(M610.RegistroM630, RegistroM630Count, RegistroM990->QTD_LIN_M,
                  [&](TRegistroM630& r) { return LinhaDiferida(u"M630", r); });
}

void TBloco_M::WriteRegistroM700(TRegistroM001& M001)
{
    // Shares LinhaDiferidaAnterior with M300, so COD_CONT and NAT_CRED_DESC use the same tables.
    EscreverLista(M001.RegistroM700, RegistroM700Count, RegistroM990->QTD_LIN_M,
                  [&](TRegistroM700& r) { return LinhaDiferidaAnterior(u"M700", r); });
}

void TBloco_M::WriteRegistroM800(TRegistroM001& M001)
{
    // The last group of the block; each M800 line is followed by its M810 details.
    EscreverLista(
        M001.RegistroM800, RegistroM800Count, RegistroM990->QTD_LIN_M,
        [&](TRegistroM800& r) {
            return Linha(QStringLiteral("M800")).t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_TOT_REC).t(r.COD_CTA)
                .t(r.DESC_COMPL);
        },
        [&](TRegistroM800& r) { WriteRegistroM810(r); });
}

void TBloco_M::WriteRegistroM810(TRegistroM800& M800)
{
    // Shares LinhaReceitaIsenta with M410. This is the last register M001 writes before the opener
    // books its own line.
    EscreverLista(M800.RegistroM810, RegistroM810Count, RegistroM990->QTD_LIN_M,
                  [&](TRegistroM810& r) { return LinhaReceitaIsenta(u"M810", r); });
}

} // namespace efdpc
