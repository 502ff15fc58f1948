/*
 * Builds and writes block F of the SPED file. The builder methods append records to a tree rooted
 * at F001: F010 establishments hold lists of the other F records, and some of those records hold
 * process-reference children. Writing starts at WriteRegistroF001, which writes the opener and,
 * when IND_MOV says there is data, walks each F010 through its child writers in a fixed order, so
 * the order of the calls is the order of the lines in the file. List writers pass
 * RegistroF990->QTD_LIN_F and their type's counter to EscreverLista, while F001, F205 and F990 add
 * to the total themselves. Enumerations become codes through ordinal-indexed tables or a switch,
 * F205 depends on the 0110 regime in Bloco_0, and four consolidated-revenue writers depend on the
 * period start.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_F_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"
#include "sped/txt/OrvoSPEDCodigos.h"

#include <iterator>

namespace efdpc {

namespace {

// A code from a table indexed by the enumeration's ordinal; a value outside the table has no code.
template <size_t N>
QString Codigo(const char16_t* const (&Tabela)[N], int Ordinal)
{
    // The int(N) cast keeps the comparison signed, so a negative ordinal is caught too. With the
    // three-entry CodigosOperacaoReceita, ordinal 2 gives "2" and ordinal 3 or -1 gives an empty
    // QString, which becomes an empty field.
    if (Ordinal < 0 || Ordinal >= int(N)) return QString();
    return QString::fromUtf16(Tabela[Ordinal]);
}

// In these tables, position i holds the code for the enumerator with ordinal i, so reordering an
// enumeration changes the codes written without any compile error.
const char16_t* const CodigosOperacaoReceita[] = {u"0", u"1", u"2"};
const char16_t* const CodigosOrigemCredito[] = {u"0", u"1", u""};
const char16_t* const CodigosDetalheRecebimento[] = {u"01", u"02", u"03", u"04", u"05", u"99"};
const char16_t* const CodigosNaturezaRetencao[] = {u"01", u"02", u"03", u"04", u"05", u"99"};
const char16_t* const CodigosOrigemDeducao[] = {u"01", u"02", u"03", u"04", u"99"};
const char16_t* const CodigosNaturezaDeducao[] = {u"0", u"1"};
const char16_t* const CodigosCredito[] = {u"101", u"102", u"103", u"104", u"105", u"106", u"108", u"109", u"199",
                                          u"201", u"202", u"203", u"204", u"205", u"206", u"208", u"299",
                                          u"301", u"302", u"303", u"304", u"305", u"306", u"307", u"308", u"399"};
// The credit table must have exactly one entry per enumerator up to ccREOutros. Its 26 entries
// require ccREOutros to have ordinal 25, so adding an enumerator without a code stops the build.
static_assert(std::size(CodigosCredito) == size_t(ccREOutros) + 1);


// Unlike Codigo, this maps by enumerator and not by position, so the enumeration's order does not
// matter. Any other value writes an empty field.
QString NaturezaReceita(TOrvoIndNatRec v)
{
    switch (v) {
    case inrNaoCumulativa: return QStringLiteral("0");
    case inrCumulativa: return QStringLiteral("1");
    default: return QString();
    }
}

} // namespace

// The call is qualified so that it plainly binds to this class's version. Inside a constructor, no
// override from a further-derived class could run anyway.
TBloco_F::TBloco_F() { TBloco_F::PreparaRegistros(); }

TBloco_F::~TBloco_F() = default;

// Gives a fresh, empty F001 tree and F990 total, and resets the per-type counters so a new file
// starts its tallies from zero.
void TBloco_F::PreparaRegistros()
{
    RegistroF001 = std::make_unique<TRegistroF001>();
    RegistroF990 = std::make_unique<TRegistroF990>();
    ZeraContadores();
}

// Once these are reset, WriteRegistroF001 and WriteRegistroF990 return at once, ComDados reports
// false and LinhasDoBloco returns nullptr.
void TBloco_F::DescartaRegistros()
{
    RegistroF001.reset();
    RegistroF990.reset();
}

// ---- Builders: no parent check; an empty level fails with the list's index error before anything is added.

TRegistroF010& TBloco_F::UltimoF010() { return RegistroF001->RegistroF010.Last(); }

// Only F010 hangs directly under F001. Every other builder attaches to the last F010, and a
// grandchild such as F111 attaches to the last F100 of that F010, so records must be built parent
// first, in file order.
TRegistroF010* TBloco_F::RegistroF010New() { return RegistroF001->RegistroF010.New(); }
TRegistroF100* TBloco_F::RegistroF100New() { return UltimoF010().RegistroF100.New(); }
TRegistroF111* TBloco_F::RegistroF111New() { return UltimoF010().RegistroF100.Last().RegistroF111.New(); }
TRegistroF120* TBloco_F::RegistroF120New() { return UltimoF010().RegistroF120.New(); }
TRegistroF129* TBloco_F::RegistroF129New() { return UltimoF010().RegistroF120.Last().RegistroF129.New(); }
TRegistroF130* TBloco_F::RegistroF130New() { return UltimoF010().RegistroF130.New(); }
TRegistroF139* TBloco_F::RegistroF139New() { return UltimoF010().RegistroF130.Last().RegistroF139.New(); }
TRegistroF150* TBloco_F::RegistroF150New() { return UltimoF010().RegistroF150.New(); }
TRegistroF200* TBloco_F::RegistroF200New() { return UltimoF010().RegistroF200.New(); }
// This returns the F205 already owned by the last F200 instead of appending one, so repeated calls
// yield the same record.
TRegistroF205* TBloco_F::RegistroF205New() { return UltimoF010().RegistroF200.Last().RegistroF205.get(); }
TRegistroF210* TBloco_F::RegistroF210New() { return UltimoF010().RegistroF200.Last().RegistroF210.New(); }
TRegistroF211* TBloco_F::RegistroF211New() { return UltimoF010().RegistroF200.Last().RegistroF211.New(); }
TRegistroF500* TBloco_F::RegistroF500New() { return UltimoF010().RegistroF500.New(); }
TRegistroF509* TBloco_F::RegistroF509New() { return UltimoF010().RegistroF500.Last().RegistroF509.New(); }
TRegistroF510* TBloco_F::RegistroF510New() { return UltimoF010().RegistroF510.New(); }
TRegistroF519* TBloco_F::RegistroF519New() { return UltimoF010().RegistroF510.Last().RegistroF519.New(); }
TRegistroF525* TBloco_F::RegistroF525New() { return UltimoF010().RegistroF525.New(); }
TRegistroF550* TBloco_F::RegistroF550New() { return UltimoF010().RegistroF550.New(); }
TRegistroF559* TBloco_F::RegistroF559New() { return UltimoF010().RegistroF550.Last().RegistroF559.New(); }
TRegistroF560* TBloco_F::RegistroF560New() { return UltimoF010().RegistroF560.New(); }
TRegistroF569* TBloco_F::RegistroF569New() { return UltimoF010().RegistroF560.Last().RegistroF569.New(); }
TRegistroF600* TBloco_F::RegistroF600New() { return UltimoF010().RegistroF600.New(); }
TRegistroF700* TBloco_F::RegistroF700New() { return UltimoF010().RegistroF700.New(); }
TRegistroF800* TBloco_F::RegistroF800New() { return UltimoF010().RegistroF800.New(); }

// ---- Writers

void TBloco_F::WriteRegistroF001()
{
    if (!RegistroF001) return;
    // IND_MOV is written as an integer field right after the register name.
    Add(Linha(QStringLiteral("F001")).i(RegistroF001->IND_MOV));
    // With any other IND_MOV, the block holds only F001 and F990.
    if (RegistroF001->IND_MOV == imComDados) WriteRegistroF010(*RegistroF001);
    // The opener is counted after its children are written, but it still ends up in the total that
    // F990 reports.
    RegistroF990->QTD_LIN_F += 1;
}

void TBloco_F::WriteRegistroF010(TRegistroF001& F001)
{
    // Each F010 line is built by the first lambda, and the second lambda writes that F010's
    // children right after it.
    EscreverLista(
        F001.RegistroF010, RegistroF010Count, RegistroF990->QTD_LIN_F,
        [&](TRegistroF010& r) {
            // The CNPJ is validated before the line is built, and the message carries the
            // offending value in place of %s.
            Check(CNPJValido(r.CNPJ), QStringLiteral("(F-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
                  {r.CNPJ});
            // The CNPJ goes in a 14-wide field.
            return Linha(QStringLiteral("F010")).t(r.CNPJ, 14);
        },
        [&](TRegistroF010& r) {
            // This sequence fixes the order in which the child registers of one establishment
            // appear in the file.
            WriteRegistroF100(r);
            WriteRegistroF120(r);
            WriteRegistroF130(r);
            WriteRegistroF150(r);
            WriteRegistroF200(r);
            WriteRegistroF500(r);
            WriteRegistroF510(r);
            WriteRegistroF525(r);
            WriteRegistroF550(r);
            WriteRegistroF560(r);
            WriteRegistroF600(r);
            WriteRegistroF700(r);
            WriteRegistroF800(r);
        });
}

void TBloco_F::WriteRegistroF100(TRegistroF010& F010)
{
    // The PIS and COFINS bases and rates of F100 use this four-decimal pattern, while the other
    // amounts use n's plain form.
    const QString m4 = QStringLiteral("0.0000");
    EscreverLista(
        F010.RegistroF100, RegistroF100Count, RegistroF990->QTD_LIN_F,
        [&](TRegistroF100& r) {
            // IND_OPER and IND_ORIG_CRED go through Codigo, so an ordinal outside its table writes
            // an empty field instead of failing.
            return Linha(QStringLiteral("F100")).t(Codigo(CodigosOperacaoReceita, r.IND_OPER)).t(r.COD_PART)
                .t(r.COD_ITEM).dq(r.DT_OPER).n(r.VL_OPER).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_BC_PIS, m4)
                .n(r.ALIQ_PIS, m4).n(r.VL_PIS).t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_BC_COFINS, m4)
                .n(r.ALIQ_COFINS, m4).n(r.VL_COFINS).t(NatBcCredParaTexto(r.NAT_BC_CRED))
                .t(Codigo(CodigosOrigemCredito, r.IND_ORIG_CRED)).t(r.COD_CTA).t(r.COD_CCUS).t(r.DESC_DOC_OPER);
        },
        [&](TRegistroF100& r) { WriteRegistroF111(r); });
}

void TBloco_F::WriteRegistroF111(TRegistroF100& F100)
{
    // These are the process references of one F100, written right after their parent by the
    // children lambda of WriteRegistroF100.
    EscreverLista(F100.RegistroF111, RegistroF111Count, RegistroF990->QTD_LIN_F, [&](TRegistroF111& r) {
        return Linha(QStringLiteral("F111")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_F::WriteRegistroF120(TRegistroF010& F010)
{
    EscreverLista(
        F010.RegistroF120, RegistroF120Count, RegistroF990->QTD_LIN_F,
        [&](TRegistroF120& r) {
            // The rates use f with four decimals and the amounts use n. Here IND_ORIG_CRED is
            // written as text as it stands, not through a code table.
            return Linha(QStringLiteral("F120")).t(NatBcCredParaTexto(r.NAT_BC_CRED)).t(r.IDENT_BEM_IMOB).t(r.IND_ORIG_CRED)
                .t(r.IND_UTIL_BEM_IMOB).n(r.VL_OPER_DEP).n(r.PARC_OPER_NAO_BC_CRED).t(CstPisParaTexto(r.CST_PIS))
                .n(r.VL_BC_PIS).f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_BC_COFINS)
                .f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_CTA).t(r.COD_CCUS).t(r.DESC_BEM_IMOB);
        },
        [&](TRegistroF120& r) { WriteRegistroF129(r); });
}

void TBloco_F::WriteRegistroF129(TRegistroF120& F120)
{
    // These are the process references of one F120, written right after it.
    EscreverLista(F120.RegistroF129, RegistroF129Count, RegistroF990->QTD_LIN_F, [&](TRegistroF129& r) {
        return Linha(QStringLiteral("F129")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_F::WriteRegistroF130(TRegistroF010& F010)
{
    EscreverLista(
        F010.RegistroF130, RegistroF130Count, RegistroF990->QTD_LIN_F,
        [&](TRegistroF130& r) {
            // IND_NR_PARC is written as a one-digit integer, and MES_OPER_AQUIS is written as
            // given.
            return Linha(QStringLiteral("F130")).t(NatBcCredParaTexto(r.NAT_BC_CRED)).t(r.IDENT_BEM_IMOB).t(r.IND_ORIG_CRED)
                .t(r.IND_UTIL_BEM_IMOB).t(r.MES_OPER_AQUIS).n(r.VL_OPER_AQUIS).n(r.PARC_OPER_NAO_BC_CRED)
                .n(r.VL_BC_CRED).i(r.IND_NR_PARC, 1).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_BC_PIS).f(r.ALIQ_PIS, 4)
                .n(r.VL_PIS).t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_BC_COFINS).f(r.ALIQ_COFINS, 4)
                .n(r.VL_COFINS).t(r.COD_CTA).t(r.COD_CCUS).t(r.DESC_BEM_IMOB);
        },
        [&](TRegistroF130& r) { WriteRegistroF139(r); });
}

void TBloco_F::WriteRegistroF139(TRegistroF130& F130)
{
    // These are the process references of one F130, written right after it.
    EscreverLista(F130.RegistroF139, RegistroF139Count, RegistroF990->QTD_LIN_F, [&](TRegistroF139& r) {
        return Linha(QStringLiteral("F139")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_F::WriteRegistroF150(TRegistroF010& F010)
{
    EscreverLista(F010.RegistroF150, RegistroF150Count, RegistroF990->QTD_LIN_F, [&](TRegistroF150& r) {
        // EST_IMP is a whole number written as money (150 gives 150,00).
        return Linha(QStringLiteral("F150")).t(NatBcCredParaTexto(r.NAT_BC_CRED)).n(r.VL_TOT_EST).n(r.EST_IMP).n(r.VL_BC_EST)
            .n(r.VL_BC_MEN_EST).t(CstPisParaTexto(r.CST_PIS)).f(r.ALIQ_PIS, 4).n(r.VL_CRED_PIS)
            .t(CstCofinsParaTexto(r.CST_COFINS)).f(r.ALIQ_COFINS, 4).n(r.VL_CRED_COFINS).t(r.DESC_EST).t(r.COD_CTA);
    });
}

void TBloco_F::WriteRegistroF200(TRegistroF010& F010)
{
    EscreverLista(
        F010.RegistroF200, RegistroF200Count, RegistroF990->QTD_LIN_F,
        [&](TRegistroF200& r) {
            // DT_OPER uses the same dq form as the dates of F100, F600 and F800.
            return Linha(QStringLiteral("F200")).t(r.IND_OPER).t(r.UNID_IMOB).t(r.IDENT_EMP).t(r.DESC_UNID_IMOB)
                .t(r.NUM_CONT).t(r.CPF_CNPJ_ADQU).dq(r.DT_OPER).n(r.VL_TOT_VEND).n(r.VL_REC_ACUM).n(r.VL_TOT_REC)
                .t(CstPisParaTexto(r.CST_PIS)).n(r.VL_BC_PIS).f(r.ALIQ_PIS, 4).n(r.VL_PIS)
                .t(CstCofinsParaTexto(r.CST_COFINS)).n(r.VL_BC_COFINS).f(r.ALIQ_COFINS, 4).n(r.VL_COFINS)
                .n(r.PERC_REC_RECEB).t(r.IND_NAT_EMP).t(r.INF_COMP);
        },
        [&](TRegistroF200& r) {
            // Under each F200, any F205 comes first, then its F210 list, then its F211 list.
            WriteRegistroF205(r);
            WriteRegistroF210(r);
            WriteRegistroF211(r);
        });
}

// The incurred-cost credit exists only outside the purely cumulative regime of 0110.
void TBloco_F::WriteRegistroF205(TRegistroF200& F200)
{
    // Bloco_0 must be set, with its 0001 and 0110 in place, before block F is written, because the
    // regime is read through them.
    if (Bloco_0->Registro0001->Registro0110->COD_INC_TRIB == codEscrOpIncCumulativo) return;
    // F205 is a single optional record, so an F200 without one writes no F205 line.
    if (!F200.RegistroF205) return;
    const TRegistroF205& r = *F200.RegistroF205;
    const QString linha = Linha(QStringLiteral("F205")).n(r.VL_CUS_INC_ACUM_ANT).n(r.VL_CUS_INC_PER_ESC)
        .n(r.VL_CUS_INC_ACUM).n(r.VL_EXC_BC_CUS_INC_ACUM).n(r.VL_BC_CUS_INC).t(CstPisParaTexto(r.CST_PIS))
        .f(r.ALIQ_PIS, 4).n(r.VL_CRED_PIS_ACUM).n(r.VL_CRED_PIS_DESC_ANT).n(r.VL_CRED_PIS_DESC)
        .n(r.VL_CRED_PIS_DESC_FUT).t(CstCofinsParaTexto(r.CST_COFINS)).f(r.ALIQ_COFINS, 4).n(r.VL_CRED_COFINS_ACUM)
        .n(r.VL_CRED_COFINS_DESC_ANT).n(r.VL_CRED_COFINS_DESC).n(r.VL_CRED_COFINS_DESC_FUT);
    // As a lone record, F205 does its own counting: the block total and the F205 counter grow only
    // when EscreverLinha reports the line written.
    if (EscreverLinha(linha)) {
        RegistroF990->QTD_LIN_F += 1;
        RegistroF205Count += 1;
    }
}

void TBloco_F::WriteRegistroF210(TRegistroF200& F200)
{
    // F210 lines follow their F200 and any F205, and come before the F211 process references.
    EscreverLista(F200.RegistroF210, RegistroF210Count, RegistroF990->QTD_LIN_F, [&](TRegistroF210& r) {
        return Linha(QStringLiteral("F210")).n(r.VL_CUS_ORC).n(r.VL_EXC).n(r.VL_CUS_ORC_AJU).n(r.VL_BC_CRED)
            .t(CstPisParaTexto(r.CST_PIS)).f(r.ALIQ_PIS, 4).n(r.VL_CRED_PIS_UTIL).t(CstCofinsParaTexto(r.CST_COFINS))
            .f(r.ALIQ_COFINS, 4).n(r.VL_CRED_COFINS_UTIL);
    });
}

void TBloco_F::WriteRegistroF211(TRegistroF200& F200)
{
    EscreverLista(F200.RegistroF211, RegistroF211Count, RegistroF990->QTD_LIN_F, [&](TRegistroF211& r) {
        // These are the process references of one F200, written last among its children.
        return Linha(QStringLiteral("F211")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

// The consolidated-revenue registers F500, F510, F525 and F550 exist from 2012 on.
bool TBloco_F::ReceitaConsolidadaNoPeriodo() const { return DT_INI >= Data(2012, 1, 1); }

void TBloco_F::WriteRegistroF500(TRegistroF010& F010)
{
    // With DT_INI before 2012-01-01, for example 2011-12-01, no F500 is written, and so none of
    // its F509 children are written either, since they are only reached through the parent.
    if (!ReceitaConsolidadaNoPeriodo()) return;
    EscreverLista(
        F010.RegistroF500, RegistroF500Count, RegistroF990->QTD_LIN_F,
        [&](TRegistroF500& r) {
            // Here the PIS and COFINS bases use f with two decimals instead of n. CFOP uses the iq
            // form in a 4-wide field.
            return Linha(QStringLiteral("F500")).n(r.VL_REC_CAIXA).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_DESC_PIS)
                .f(r.VL_BC_PIS, 2).f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(CstCofinsParaTexto(r.CST_COFINS))
                .n(r.VL_DESC_COFINS).f(r.VL_BC_COFINS, 2).f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_MOD)
                .iq(r.CFOP, 4).t(r.COD_CTA).t(r.INFO_COMPL);
        },
        [&](TRegistroF500& r) { WriteRegistroF509(r); });
}

// F509, F519 and F569 carry the proceedings of their consolidation, written right after it.
void TBloco_F::WriteRegistroF509(TRegistroF500& F500)
{
    EscreverLista(F500.RegistroF509, RegistroF509Count, RegistroF990->QTD_LIN_F, [&](TRegistroF509& r) {
        return Linha(QStringLiteral("F509")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_F::WriteRegistroF510(TRegistroF010& F010)
{
    // The same 2012 cut applies here, and it also covers F519, which is only reached through F510.
    if (!ReceitaConsolidadaNoPeriodo()) return;
    EscreverLista(
        F010.RegistroF510, RegistroF510Count, RegistroF990->QTD_LIN_F,
        [&](TRegistroF510& r) {
            // The quantity bases take three decimals and the per-unit rates four.
            return Linha(QStringLiteral("F510")).n(r.VL_REC_CAIXA).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_DESC_PIS)
                .f(r.QUANT_BC_PIS, 3).f(r.ALIQ_PIS_QUANT, 4).n(r.VL_PIS).t(CstCofinsParaTexto(r.CST_COFINS))
                .n(r.VL_DESC_COFINS).f(r.QUANT_BC_COFINS, 3).f(r.ALIQ_COFINS_QUANT, 4).n(r.VL_COFINS).t(r.COD_MOD)
                .i(r.CFOP, 4).t(r.COD_CTA).t(r.INFO_COMPL);
        },
        [&](TRegistroF510& r) { WriteRegistroF519(r); });
}

void TBloco_F::WriteRegistroF519(TRegistroF510& F510)
{
    EscreverLista(F510.RegistroF519, RegistroF519Count, RegistroF990->QTD_LIN_F, [&](TRegistroF519& r) {
        // These are the process references of one F510, written right after it.
        return Linha(QStringLiteral("F519")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_F::WriteRegistroF525(TRegistroF010& F010)
{
    // F525 has no children, so this guard only skips its own lines.
    if (!ReceitaConsolidadaNoPeriodo()) return;
    EscreverLista(F010.RegistroF525, RegistroF525Count, RegistroF990->QTD_LIN_F, [&](TRegistroF525& r) {
        // IND_REC is mapped through CodigosDetalheRecebimento, whose last position holds the code
        // for the last enumerator.
        return Linha(QStringLiteral("F525")).n(r.VL_REC).t(Codigo(CodigosDetalheRecebimento, r.IND_REC)).t(r.CNPJ_CPF)
            .t(r.NUM_DOC).t(r.COD_ITEM).n(r.VL_REC_DET).t(CstPisParaTexto(r.CST_PIS))
            .t(CstCofinsParaTexto(r.CST_COFINS)).t(r.INFO_COMPL).t(r.COD_CTA);
    });
}

void TBloco_F::WriteRegistroF550(TRegistroF010& F010)
{
    // The same 2012 cut applies here, and it also covers F559.
    if (!ReceitaConsolidadaNoPeriodo()) return;
    EscreverLista(
        F010.RegistroF550, RegistroF550Count, RegistroF990->QTD_LIN_F,
        [&](TRegistroF550& r) {
            // This shares F500's layout, with VL_REC_COMP in place of VL_REC_CAIXA.
            return Linha(QStringLiteral("F550")).n(r.VL_REC_COMP).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_DESC_PIS)
                .f(r.VL_BC_PIS, 2).f(r.ALIQ_PIS, 4).n(r.VL_PIS).t(CstCofinsParaTexto(r.CST_COFINS))
                .n(r.VL_DESC_COFINS).f(r.VL_BC_COFINS, 2).f(r.ALIQ_COFINS, 4).n(r.VL_COFINS).t(r.COD_MOD)
                .iq(r.CFOP, 4).t(r.COD_CTA).t(r.INFO_COMPL);
        },
        [&](TRegistroF550& r) { WriteRegistroF559(r); });
}

// F559 keeps its fixed widths: the process number filled to 20 and the origin as one character ("0" for none).
void TBloco_F::WriteRegistroF559(TRegistroF550& F550)
{
    EscreverLista(F550.RegistroF559, RegistroF559Count, RegistroF990->QTD_LIN_F, [&](TRegistroF559& r) {
        return Linha(QStringLiteral("F559")).t(r.NUM_PROC, 20).t(OrigemProcessoParaTexto(r.IND_PROC), 1);
    });
}

void TBloco_F::WriteRegistroF560(TRegistroF010& F010)
{
    EscreverLista(
        F010.RegistroF560, RegistroF560Count, RegistroF990->QTD_LIN_F,
        [&](TRegistroF560& r) {
            // This shares F510's quantity layout, with VL_REC_COMP first and CFOP in the iq form.
            return Linha(QStringLiteral("F560")).n(r.VL_REC_COMP).t(CstPisParaTexto(r.CST_PIS)).n(r.VL_DESC_PIS)
                .f(r.QUANT_BC_PIS, 3).f(r.ALIQ_PIS_QUANT, 4).n(r.VL_PIS).t(CstCofinsParaTexto(r.CST_COFINS))
                .n(r.VL_DESC_COFINS).f(r.QUANT_BC_COFINS, 3).f(r.ALIQ_COFINS_QUANT, 4).n(r.VL_COFINS).t(r.COD_MOD)
                .iq(r.CFOP, 4).t(r.COD_CTA).t(r.INFO_COMPL);
        },
        [&](TRegistroF560& r) { WriteRegistroF569(r); });
}

void TBloco_F::WriteRegistroF569(TRegistroF560& F560)
{
    EscreverLista(F560.RegistroF569, RegistroF569Count, RegistroF990->QTD_LIN_F, [&](TRegistroF569& r) {
        // These are the process references of one F560, written right after it.
        return Linha(QStringLiteral("F569")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_F::WriteRegistroF600(TRegistroF010& F010)
{
    EscreverLista(F010.RegistroF600, RegistroF600Count, RegistroF990->QTD_LIN_F, [&](TRegistroF600& r) {
        // IND_NAT_RET goes through a position table, while IND_NAT_REC goes through the
        // NaturezaReceita switch. Either one writes an empty field for a value it does not map.
        return Linha(QStringLiteral("F600")).t(Codigo(CodigosNaturezaRetencao, r.IND_NAT_RET)).dq(r.DT_RET)
            .f(r.VL_BC_RET, 4).n(r.VL_RET).t(r.COD_REC).t(NaturezaReceita(r.IND_NAT_REC)).t(r.CNPJ).n(r.VL_RET_PIS)
            .n(r.VL_RET_COFINS).t(r.IND_DEC);
    });
}

void TBloco_F::WriteRegistroF700(TRegistroF010& F010)
{
    EscreverLista(F010.RegistroF700, RegistroF700Count, RegistroF990->QTD_LIN_F, [&](TRegistroF700& r) {
        // Both indicators go through their own position tables, so an ordinal past the end of
        // either table writes an empty field.
        return Linha(QStringLiteral("F700")).t(Codigo(CodigosOrigemDeducao, r.IND_ORI_DED))
            .t(Codigo(CodigosNaturezaDeducao, r.IND_NAT_DED)).n(r.VL_DED_PIS).n(r.VL_DED_COFINS).n(r.VL_BC_OPER)
            .t(r.CNPJ).t(r.INF_COMP);
    });
}

void TBloco_F::WriteRegistroF800(TRegistroF010& F010)
{
    EscreverLista(F010.RegistroF800, RegistroF800Count, RegistroF990->QTD_LIN_F, [&](TRegistroF800& r) {
        // COD_CRED goes through CodigosCredito, which the static_assert keeps as long as the
        // enumeration.
        return Linha(QStringLiteral("F800")).t(r.IND_NAT_EVEN).dq(r.DT_EVEN).t(r.CNPJ_SUCED).t(r.PA_CONT_CRED)
            .t(Codigo(CodigosCredito, r.COD_CRED)).n(r.VL_CRED_PIS).n(r.VL_CRED_COFINS).n(r.PER_CRED_CIS);
    });
}

void TBloco_F::WriteRegistroF990()
{
    // After DescartaRegistros, no closing line is written.
    if (!RegistroF990) return;
    RegistroF990->QTD_LIN_F += 1; // the closer counts itself
    Add(Linha(QStringLiteral("F990")).i(RegistroF990->QTD_LIN_F));
}

} // namespace efdpc
