// Stored codes of an EFD Contribuições filing to the writer's enumerations, and the file codes they end as.
#include "editor_contribuicoes/ConversoesPISCOFINS.h"

#include "platform/core/Exceptions.h"
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include <gtest/gtest.h>
#include <initializer_list>

using namespace editorpc;
using namespace efdpc;

namespace {

// A code outside its field's list is never written as another code.
template <class F>
void Recusa(F&& Conversor, std::initializer_list<const char*> Codigos)
{
    // Each code must throw EConvertError whose message quotes that code; a code converted without
    // a throw is reported by `ADD_FAILURE`, and any other exception type escapes the loop and
    // fails the test.
    for (const char* c : Codigos) {
        try {
            Conversor(QString::fromLatin1(c));
            ADD_FAILURE() << "aceitou " << c;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("o valor \"%1\" não é um código do campo.").arg(QLatin1String(c)));
        }
    }
}

// One case: the stored code as it is read, and what the writer prints once the converted value is
// cast to its enumeration.
struct Caso {
    const char* codigo;
    const char* arquivo;  // the file code the converted value is written as
};

TEST(ConversoesPISCOFINS, CstOfPisAndCofinsKeepListedCodesAndRefuseOthers)
{
    // A one-digit stored code is padded (`"1"` is written `"01"`), and an empty stored code ends
    // as `"99"`, not as an error.
    const Caso casos[] = {{"01", "01"}, {"1", "01"}, {"09", "09"}, {"49", "49"}, {"50", "50"}, {"56", "56"},
                          {"60", "60"}, {"67", "67"}, {"70", "70"}, {"75", "75"}, {"98", "98"}, {"99", "99"},
                          {"", "99"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // PIS and COFINS are checked against the same table, each through its own converter,
        // enumeration and writer.
        EXPECT_EQ(CstPisParaTexto(TOrvoCstPis(SituacaoTributariaPIS(c.codigo))), QString::fromLatin1(c.arquivo));
        EXPECT_EQ(CstCofinsParaTexto(TOrvoCstCofins(SituacaoTributariaCOFINS(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    // `"0"` is refused although `"1"` is taken, so padding alone does not make a code valid;
    // `"57"` lies between listed codes and is refused.
    Recusa(SituacaoTributariaPIS, {"77", "57", "AB", "0"});
    Recusa(SituacaoTributariaCOFINS, {"77"});
}

TEST(ConversoesPISCOFINS, CstOfIcmsCoversEveryOriginTheFuelCodesAndTheSimplesCodes)
{
    // ICMS codes are written with three digits: `"0"` becomes `"000"`, `"10"` becomes `"010"`,
    // `"15"` becomes `"015"`, and an empty code becomes `"000"`.
    const Caso casos[] = {{"000", "000"}, {"0", "000"}, {"10", "010"}, {"41", "041"}, {"90", "090"},
                          {"100", "100"}, {"141", "141"}, {"190", "190"}, {"200", "200"}, {"290", "290"},
                          {"101", "101"}, {"203", "203"}, {"300", "300"}, {"900", "900"}, {"", "000"},
                          {"350", "350"}, {"810", "810"}, {"15", "015"}, {"061", "061"}, {"553", "553"},
                          {"102", "102"}, {"802", "802"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CstIcmsParaTexto(TOrvoCstIcms(SituacaoTributariaICMS(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    // These check the enumerators themselves, not only the text they are written as.
    EXPECT_EQ(SituacaoTributariaICMS("300"), int(sticmsSimplesNacionalImune));
    EXPECT_EQ(SituacaoTributariaICMS("000"), int(sticmsTributadaIntegralmente));
    // The single-phase fuel codes of 2023 and every origin up to 8 are codes of the field; others are not.
    EXPECT_EQ(SituacaoTributariaICMS("061"), int(csticms061));
    // `"104"` and `"999"` have three digits yet are outside the list, so they must be refused.
    Recusa(SituacaoTributariaICMS, {"x", "95", "104", "999"});
}

TEST(ConversoesPISCOFINS, CstOfIpiAndNatureOfTheCreditBase)
{
    // An empty IPI code is written `"99"`, as with PIS and COFINS.
    const Caso ipi[] = {{"00", "00"}, {"05", "05"}, {"49", "49"}, {"50", "50"}, {"55", "55"},
                        {"99", "99"}, {"", "99"}};
    for (const Caso& c : ipi) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CstIpiParaTexto(TOrvoCstIpi(SituacaoTributariaIPI(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    // Both an empty code and `"00"` for the credit base are written `"03"`.
    const Caso natureza[] = {{"", "03"}, {"00", "03"}, {"01", "01"}, {"13", "13"}, {"18", "18"}};
    for (const Caso& c : natureza) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(NatBcCredParaTexto(TOrvoNatBcCred(NaturezaBaseCredito(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    Recusa(SituacaoTributariaIPI, {"06", "56"});
    // `"19"` is just past the last listed code, `"18"`; `"-1"` checks that a sign is refused.
    Recusa(NaturezaBaseCredito, {"19", "-1"});
}

TEST(ConversoesPISCOFINS, DocumentSituationPaymentFreightAndContributionCode)
{
    // An empty document situation is written `"00"`.
    const Caso situacao[] = {{"00", "00"}, {"02", "02"}, {"07", "07"}, {"08", "08"}, {"", "00"}};
    for (const Caso& c : situacao) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CodSitParaTexto(TOrvoCodSit(SituacaoDocumento(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    // Payment: 0 at sight, 1 on term, 2 or 9 (or nothing) none.
    const std::pair<const char*, TOrvoIndPgto> pagamento[] = {
        {"0", tpVista}, {"1", tpPrazo}, {"9", tpSemPagamento}, {"2", tpSemPagamento}, {"", tpSemPagamento}};
    // The payment indicator is compared as an ordinal, with no writer involved, so `"2"`, `"9"`
    // and `""` must all give the same enumerator.
    for (const auto& [codigo, valor] : pagamento)
        EXPECT_EQ(IndicadorPagamento(codigo), int(valor)) << codigo;
    // Stored freight: 0 third parties, 1 issuer, 2 recipient, 9 none.
    const Caso frete[] = {{"0", "2"}, {"1", "0"}, {"2", "1"}, {"9", "9"}, {"", ""}};
    // The stored freight order differs from the file's order: stored `"0"` is written `"2"`, `"1"`
    // is written `"0"`, `"2"` is written `"1"`, `"9"` stays `"9"`, and an empty code is written
    // empty.
    for (const Caso& c : frete) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(IndFrtParaTexto(TOrvoIndFrt(IndicadorFrete(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    // An empty contribution code is written `"01"`.
    const Caso contribuicao[] = {{"01", "01"}, {"", "01"}, {"02", "02"}, {"31", "31"},
                                 {"51", "51"}, {"72", "72"}, {"99", "99"}};
    for (const Caso& c : contribuicao) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CodContParaTexto(TOrvoCodCont(CodigoContribuicao(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    EXPECT_EQ(CodigoContribuicao("51"), int(ccAcumAliqBasica));
    Recusa(SituacaoDocumento, {"09", "x"});
    Recusa(IndicadorPagamento, {"3", "x"});
    Recusa(IndicadorFrete, {"5"});
    Recusa(CodigoContribuicao, {"05", "x"});
}

TEST(ConversoesPISCOFINS, Register0110And0500Codes)
{
    // File codes `"1"` to `"3"` give ordinals 0 to 2, and an empty code gives the same ordinal as
    // `"1"`.
    const std::pair<const char*, int> casos[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"", 0}};
    for (const auto& [codigo, ordinal] : casos)
        EXPECT_EQ(IndicadorIncidenciaTributaria(codigo), ordinal) << codigo;
    EXPECT_EQ(IndicadorApropriacaoCreditos("2"), int(indMetodoDeRateioProporcional));
    EXPECT_EQ(IndicadorApropriacaoCreditos("1"), int(indMetodoApropriacaoDireta));
    EXPECT_EQ(IndicadorTipoContribuicao("2"), int(codIndTipoAliqEspecificas));
    EXPECT_EQ(IndicadorTipoContribuicao("1"), int(codIndTipoConExclAliqBasica));
    EXPECT_EQ(IndicadorRegimeCumulativo("1"), int(codRegimeCaixa));
    EXPECT_EQ(IndicadorRegimeCumulativo("2"), int(codRegimeCompetEscritConsolidada));
    EXPECT_EQ(IndicadorRegimeCumulativo("9"), int(codRegimeCompetEscritDetalhada));

    // Both `"09"` and an empty code give `ncgOutras`; `"07"` and `"6"` below are refused.
    EXPECT_EQ(NaturezaContaContabil("01"), int(ncgAtivo));
    EXPECT_EQ(NaturezaContaContabil("05"), int(ncgCompensacao));
    EXPECT_EQ(NaturezaContaContabil("09"), int(ncgOutras));
    EXPECT_EQ(NaturezaContaContabil(""), int(ncgOutras));
    Recusa(IndicadorIncidenciaTributaria, {"4", "x"});
    Recusa(IndicadorApropriacaoCreditos, {"3"});
    Recusa(IndicadorTipoContribuicao, {"x"});
    Recusa(IndicadorRegimeCumulativo, {"3"});
    Recusa(NaturezaContaContabil, {"07", "6"});
}

TEST(ConversoesPISCOFINS, OpenerMovementMustBeAWholeNumberZeroOrOne)
{
    // The movement indicator has no default: an empty text throws, unlike the other fields in this
    // file, where an empty code maps to a value.
    EXPECT_EQ(IndicadorMovimento("0"), 0);
    EXPECT_EQ(IndicadorMovimento("1"), 1);
    EXPECT_THROW(IndicadorMovimento(""), EConvertError);
    Recusa(IndicadorMovimento, {"2"});
    // `InteiroDeTexto` accepts surrounding spaces (`" 5102 "` gives 5102) but refuses any text
    // with non-digit characters after the number.
    EXPECT_THROW(InteiroDeTexto("12a"), EConvertError);
    EXPECT_EQ(InteiroDeTexto(" 5102 "), 5102);
}

} // namespace
