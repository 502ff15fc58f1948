/*
 * Covers the conversion helpers shared by the block writers: the layout version chosen from a
 * period's end date, the enum-to-code tables and their out-of-range errors, the reading of money
 * from a QVariant, and the TLinha field calls that format text, numbers, money and dates into a
 * delimited line. Most converter tests walk an enum from ordinal 0 to its last member and compare
 * each result with a list of expected codes, so a reordered enum or table shows up as a mismatch
 * at that ordinal. Out-of-range values are made by casting plain integers to the enum type.
 */
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Variant.h"

#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

using namespace efdpc;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Runs f and returns the message of the Exception it throws, or "(nada)" when nothing is thrown,
// so a missing throw shows as a readable mismatch instead of an uncaught error.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(nada)");
}

// Casts any integer to an enum, giving values beyond the last member for testing the converters'
// bounds.
template <class E>
E Fora(int v) { return static_cast<E>(v); }

} // namespace

// The version in force on the period's last day, across every change of the table.
TEST(OrvoEPCBlocos, LayoutVersionOfThePeriod)
{
    // The case ending 30 June 2012 at 23:59:59 still gives "002", so a time on the last day does
    // not move the period into the next version.
    const struct {
        TDateTime fim;
        const char* codigo;
    } casos[] = {
        {EncodeDate(2011, 4, 30), "002"},  {EncodeDate(2011, 6, 30), "002"},
        {EncodeDateTime(2012, 6, 30, 23, 59, 59), "002"},
        {EncodeDate(2012, 7, 31), "003"},  {EncodeDate(2018, 5, 31), "003"},
        {EncodeDate(2018, 6, 30), "004"},  {EncodeDate(2018, 11, 30), "004"}, {EncodeDate(2018, 12, 31), "004"},
        {EncodeDate(2019, 1, 31), "005"},  {EncodeDate(2019, 12, 31), "005"}, {EncodeDate(2020, 1, 31), "006"},
        {EncodeDate(2021, 3, 31), "006"},  {EncodeDate(2025, 6, 30), "006"},
    };
    // The formatted end date is attached to each failure so the failing case can be told apart.
    for (const auto& c : casos)
        EXPECT_EQ(CodVerParaTexto(VersaoLeiauteDoPeriodo(c.fim)), QString::fromLatin1(c.codigo))
            << FormatDateTime(QStringLiteral("dd/mm/yyyy"), c.fim).toStdString();
}

TEST(OrvoEPCBlocos, ConvertersWithTheirOwnTables)
{
    // Ordinals 1 and 2 both give "002", and the last index, vlVersao320, gives "006".
    const QStringList versoes{"001", "002", "002", "003", "004", "005", "006"};
    for (int v = 0; v <= vlVersao320; ++v) EXPECT_EQ(CodVerParaTexto(TOrvoCodVer(v)), versoes[v]) << v;
    // Each list holds one code per ordinal, so its size must match the enum: fourteen codes for
    // TOrvoCodCont up to ccPISPasepSalarios.
    const QStringList cont{"01", "02", "03", "04", "31", "32", "51", "52", "53", "54", "70", "71", "72", "99"};
    for (int v = 0; v <= ccPISPasepSalarios; ++v) EXPECT_EQ(CodContParaTexto(TOrvoCodCont(v)), cont[v]) << v;
    const QStringList coop{"01", "02", "03", "04", "05", "06", "99"};
    for (int v = 0; v <= itcOutras; ++v) EXPECT_EQ(IndTipCoopParaTexto(TOrvoIndTipCoop(v)), coop[v]) << v;
    const QStringList ajuste{"01", "02", "21", "41", "42"};
    for (int v = 0; v <= tcaOutrVlrsSemDecJudicial; ++v)
        EXPECT_EQ(CodAjBaseCalcParaTexto(TOrvoTabCodAjBaseCalcContrib(v)), ajuste[v]) << v;
    EXPECT_EQ(IndicadorApropAjusteParaTexto(iaaRefUnicaCofins), "03");
    EXPECT_EQ(CodSitFParaTexto(csffRegular), "00");
    EXPECT_EQ(CodSitFParaTexto(csfCancelado), "02");
    EXPECT_EQ(CodSitFParaTexto(csfOutros), "99");
    EXPECT_EQ(CodSitParaTexto(sdfRegular), "00");
    EXPECT_EQ(CodSitParaTexto(sdfEspecial), "08");
    EXPECT_EQ(IndAJParaTexto(indAjAcressimo), "1");
    EXPECT_EQ(IndTipoOperParaTexto(tpSaidaPrestacao), "1");
    // The last member, tfNenhum, maps to an empty code, as opNenhum does below.
    const QStringList frete{"0", "1", "2", "3", "4", "9", ""};
    for (int v = 0; v <= tfNenhum; ++v) EXPECT_EQ(IndFrtParaTexto(TOrvoIndFrt(v)), frete[v]) << v;
    const QStringList origem{"1", "3", "9", ""};
    for (int v = 0; v <= opNenhum; ++v) {
        EXPECT_EQ(OrigemProcessoParaTexto(TOrvoOrigemProcesso(v)), origem[v]) << v;
        // The raw UTF-16 table TabelaOrigemProcesso must hold the same codes as the converter,
        // entry by entry.
        EXPECT_EQ(QString::fromUtf16(TabelaOrigemProcesso[v]), origem[v]) << v;
    }
}

TEST(OrvoEPCBlocos, CstTables)
{
    EXPECT_EQ(CstPisParaTexto(stpisValorAliquotaNormal), "01");
    EXPECT_EQ(CstPisParaTexto(stpisSuspensaoContribuicao), "09");
    EXPECT_EQ(CstPisParaTexto(stpisOutrasOperacoesSaida), "49");
    EXPECT_EQ(CstPisParaTexto(stpisOperCredRecTribENaoTribMercIntEExportacao), "56");
    EXPECT_EQ(CstPisParaTexto(stpisCredPresAquiExcRecTribMercInt), "60");
    EXPECT_EQ(CstPisParaTexto(stpisOutrasOperacoes_CredPresumido), "67");
    EXPECT_EQ(CstPisParaTexto(stpisOperAquiSemDirCredito), "70");
    EXPECT_EQ(CstPisParaTexto(stpisOperAquiPorST), "75");
    EXPECT_EQ(CstPisParaTexto(stpisOutrasOperacoesEntrada), "98");
    EXPECT_EQ(CstPisParaTexto(stpisOutrasOperacoes), "99");
    EXPECT_EQ(CstPisParaTexto(stpisNenhum), "");
    // For each ordinal up to stcofinsNenhum the COFINS converter gives the same code as the PIS
    // converter, so both enums must stay in the same order.
    for (int v = 0; v <= stcofinsNenhum; ++v)
        EXPECT_EQ(CstCofinsParaTexto(TOrvoCstCofins(v)), CstPisParaTexto(TOrvoCstPis(v))) << v;
    const QStringList piscofins{"01", "06", "07", "08", "09", "49", "99", ""};
    for (int v = 0; v <= stpiscofinsNenhum; ++v)
        EXPECT_EQ(CstPisCofinsParaTexto(TOrvoCstPisCofins(v)), piscofins[v]) << v;
    EXPECT_EQ(CstIpiParaTexto(stipiEntradaRecuperacaoCredito), "00");
    EXPECT_EQ(CstIpiParaTexto(stipiOutrasEntradas), "49");
    EXPECT_EQ(CstIpiParaTexto(stipiSaidaTributada), "50");
    EXPECT_EQ(CstIpiParaTexto(stipiOutrasSaidas), "99");
    EXPECT_EQ(CstIpiParaTexto(stipiVazio), "");

    // ICMS codes are checked member by member because the ordinals do not follow the codes. Two
    // members, csticms300 and sticmsSimplesNacionalImune, both give "300".
    struct {
        TOrvoCstIcms v;
        const char* codigo;
    } const icms[] = {
        {sticmsNenhum, ""},
        {sticmsTributadaIntegralmente, "000"},
        {sticmsIsenta, "040"},
        {sticmsNaoTributada, "041"},
        {sticmsOutros, "090"},
        {sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente, "100"},
        {sticmsEstrangeiraAdqMercIntComReducaoPorST, "270"},
        {csticms300, "300"},
        {csticms341, "341"},
        {csticms890, "890"},
        {sticmsSimplesNacionalTributadaComPermissaoCredito, "101"},
        {sticmsSimplesNacionalImune, "300"},
        {sticmsSimplesNacionalOutros, "900"},
        // The single-phase fuel codes of 2023, every origin.
        {csticms002, "002"},
        {csticms061, "061"},
        {csticms115, "115"},
        {csticms861, "861"},
    };
    for (const auto& k : icms) EXPECT_EQ(CstIcmsParaTexto(k.v), k.codigo) << int(k.v);
    // Fixes the ordinal of sticmsSimplesNacionalOutros at 109.
    EXPECT_EQ(int(sticmsSimplesNacionalOutros), 109);
}

TEST(OrvoEPCBlocos, ValuesOutsideTheTablesRaiseTheConverterMessage)
{
    // Each table-backed converter throws with this prefix followed by the enum's type name.
    const QString p = QStringLiteral("Valor informado inválido para ser convertido em ");
    // Value 7 is one past the seven version codes, and 14, 7 and 5 below are likewise one past
    // their tables' last entries.
    EXPECT_EQ(Mensagem([] { CodVerParaTexto(Fora<TOrvoCodVer>(7)); }), p + "TOrvoCodVer");
    EXPECT_EQ(Mensagem([] { CodSitFParaTexto(Fora<TOrvoCodSitF>(3)); }), p + "TOrvoCodSitF");
    EXPECT_EQ(Mensagem([] { CodContParaTexto(Fora<TOrvoCodCont>(14)); }), p + "TOrvoCodCont");
    EXPECT_EQ(Mensagem([] { IndTipCoopParaTexto(Fora<TOrvoIndTipCoop>(7)); }), p + "TOrvoIndTipCoop");
    EXPECT_EQ(Mensagem([] { CodAjBaseCalcParaTexto(Fora<TOrvoTabCodAjBaseCalcContrib>(5)); }),
              p + "TOrvoTabCodAjBaseCalcContrib");
    EXPECT_EQ(Mensagem([] { IndicadorApropAjusteParaTexto(Fora<TOrvoIndicadorApropAjuste>(3)); }),
              p + "TOrvoIndicadorApropAjuste");
    // The CST tables never read past their end.
    EXPECT_EQ(Mensagem([] { CstPisParaTexto(Fora<TOrvoCstPis>(34)); }), p + "TOrvoCstPis");
    EXPECT_EQ(Mensagem([] { CstIcmsParaTexto(Fora<TOrvoCstIcms>(144)); }), p + "TOrvoCstIcms");
    EXPECT_EQ(Mensagem([] { CstIpiParaTexto(Fora<TOrvoCstIpi>(200)); }), p + "TOrvoCstIpi");
    // Converters without a table of their own give the ordinal or an empty code.
    EXPECT_EQ(CodSitParaTexto(Fora<TOrvoCodSit>(12)), "12");
    EXPECT_EQ(OrigemProcessoParaTexto(Fora<TOrvoOrigemProcesso>(9)), "");
    EXPECT_EQ(IndFrtParaTexto(Fora<TOrvoIndFrt>(8)), "8");
}

TEST(OrvoEPCBlocos, MoneyOfAVariantCountsNullAsZero)
{
    // Unassigned, null and typed-but-null values all read as 0. A Currency gives its raw value
    // over 10000, so raw 12345 is 1.2345, and text that is not a number throws EConvertError.
    EXPECT_EQ(ValorVariant(QVariant()), 0);
    EXPECT_EQ(ValorVariant(QVariant::fromValue(nullptr)), 0);
    EXPECT_EQ(ValorVariant(QVariant(QMetaType::fromType<double>())), 0);
    EXPECT_EQ(ValorVariant(QVariant(12.5)), 12.5L);
    EXPECT_EQ(ValorVariant(QVariant::fromValue(Currency::FromRaw(12345))), 1.2345L);
    EXPECT_THROW(ValorVariant(QVariant(QStringLiteral("abc"))), EConvertError);
}

// The field words of the block writers as the line-builder calls that the writers use, with the settings
// the component gives every block.
TEST(OrvoEPCBlocos, FieldWords)
{
    TOrvoSPED w;
    w.SetDelimitador("|");
    w.SetTrimString(true);
    w.SetReplaceDelimitador(true);
    w.SetCurMascara("#0.00");
    // Each case names the field call, builds it on a fresh line and gives the text expected after
    // "|X|". str() returns the line with no trailing delimiter.
    struct Caso {
        const char* palavra;
        std::function<void(TLinha&)> campo;
        const char* peca;
    } const casos[] = {
        {"money half up", [](TLinha& l) { l.n(Currency::FromRaw(1250)); }, "0,13"},
        {"money half up of a long double", [](TLinha& l) { l.n(0.135L); }, "0,14"},
        {"money below the tie", [](TLinha& l) { l.n(Currency::FromRaw(1249)); }, "0,12"},
        {"money rounding to zero", [](TLinha& l) { l.n(-0.001L); }, "0,00"},
        {"money zero", [](TLinha& l) { l.n(Currency()); }, "0,00"},
        {"money(4): the field's four decimals under the mask too", [](TLinha& l) { l.n(Currency::FromRaw(15000), 0, 4); }, "1,5000"},
        {"money, empty when zero", [](TLinha& l) { l.nq(Currency()); }, ""},
        {"money(\"0.0000\")", [](TLinha& l) { l.n(Currency::FromRaw(16500), QStringLiteral("0.0000")); }, "1,6500"},
        {"money of an unassigned Variant", [](TLinha& l) { l.n(ValorVariant(QVariant())); }, "0,00"},
        {"money of a Null Variant", [](TLinha& l) { l.n(ValorVariant(QVariant::fromValue(nullptr))); }, "0,00"},
        {"money of a Variant, empty when zero", [](TLinha& l) { l.nq(ValorVariant(QVariant(0.0))); }, ""},
        {"decimal(2) half up", [](TLinha& l) { l.f(0.125, 2); }, "0,13"},
        {"decimal(2), empty when zero", [](TLinha& l) { l.fq(0.0, 2); }, ""},
        {"optional decimal unassigned", [](TLinha& l) { l.vf(QVariant(), 3); }, ""},
        {"optional decimal zero", [](TLinha& l) { l.vf(QVariant(0.0), 3); }, "0,000"},
        {"optional money Null", [](TLinha& l) { l.vn(QVariant::fromValue(nullptr)); }, ""},
        {"optional money zero", [](TLinha& l) { l.vn(QVariant(0.0)); }, "0,00"},
        {"text(14) empty", [](TLinha& l) { l.t(QString(), 14); }, "00000000000000"},
        {"text(9), empty when empty", [](TLinha& l) { l.tq(QString(), 9); }, ""},
        {"text(9), empty when empty, filled", [](TLinha& l) { l.tq(QStringLiteral("123"), 9); }, "000000123"},
        {"text with the delimiter", [](TLinha& l) { l.t(QStringLiteral(" A|B ")); }, "AB"},
        {"number(6) of a period", [](TLinha& l) { l.i(12014, 6); }, "012014"},
        {"number(3) cut", [](TLinha& l) { l.i(1234, 3); }, "123"},
        {"number, empty when zero", [](TLinha& l) { l.iq(0); }, ""},
        {"date zero", [](TLinha& l) { l.dq(TDateTime()); }, ""},
        {"date", [](TLinha& l) { l.dq(EncodeDate(2014, 3, 1)); }, "01032014"},
    };
    // Worked cases: raw 1250 is 0.125 and rounds half up to "0,13", while 1249 gives "0,12".
    // -0.001 rounds to "0,00" with no sign. An empty text of width 14 pads to fourteen zeros, and
    // tq keeps an empty text empty but pads "123" to nine digits. A number too long for its width
    // keeps its leading digits, so 1234 in three gives "123". " A|B " is trimmed and loses its
    // delimiter, giving "AB".
    for (const Caso& k : casos) {
        // Optional fields are empty only when unassigned or null; a zero value is written with its
        // decimals, as "0,000" or "0,00".
        TLinha l = w.Linha(QStringLiteral("X"));
        k.campo(l);
        EXPECT_EQ(l.str(), QStringLiteral("|X|") + k.peca) << k.palavra;
    }
    TLinha l = w.Linha(QStringLiteral("X"));
    // A QVariant holding non-numeric text makes vn throw EOrvoTXTClassErro with this message;
    // reaching the next line means nothing was thrown.
    try {
        l.vn(QVariant(QStringLiteral("abc")));
        ADD_FAILURE() << "optional money of a text must raise";
    } catch (const EOrvoTXTClassErro& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    }
    // money(n) gives its decimals only without a currency mask.
    w.SetCurMascara("#");
    TLinha semMascara = w.Linha(QStringLiteral("X"));
    // Raw 15000 comes out as the bare integer "15000", with no separator and no decimals added.
    semMascara.n(Currency::FromRaw(15000), 0, 4);
    EXPECT_EQ(semMascara.str(), QStringLiteral("|X|15000"));
}

TEST(OrvoEPCBlocos, NewOpenerHasData)
{
    TOpenBlocos o;
    // A newly built opener defaults to IND_MOV imComDados.
    EXPECT_EQ(o.IND_MOV, imComDados);
}
