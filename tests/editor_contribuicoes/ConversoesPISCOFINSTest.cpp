// Stored codes of an EFD Contribuições filing to the writer's enumerations, and the file codes they end as.
#include "editor_contribuicoes/ConversoesPISCOFINS.h"

#include "platform/core/Exceptions.h"
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include <gtest/gtest.h>

using namespace editorpc;
using namespace efdpc;

namespace {

struct Caso {
    const char* codigo;
    const char* arquivo;  // the file code the converted value is written as
};

TEST(ConversoesPISCOFINS, CstOfPisAndCofinsKeepListedCodesAndGiveOthers99)
{
    const Caso casos[] = {{"01", "01"}, {"1", "01"}, {"09", "09"}, {"49", "49"}, {"50", "50"}, {"56", "56"},
                          {"60", "60"}, {"67", "67"}, {"70", "70"}, {"75", "75"}, {"98", "98"}, {"99", "99"},
                          {"", "99"},   {"77", "99"}, {"57", "99"}, {"AB", "99"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CstPisParaTexto(TOrvoCstPis(SituacaoTributariaPIS(c.codigo))), QString::fromLatin1(c.arquivo));
        EXPECT_EQ(CstCofinsParaTexto(TOrvoCstCofins(SituacaoTributariaCOFINS(c.codigo))), QString::fromLatin1(c.arquivo));
    }
}

TEST(ConversoesPISCOFINS, CstOfIcmsCoversOriginsZeroToTwoAndTheSimplesCodes)
{
    const Caso casos[] = {{"000", "000"}, {"0", "000"}, {"10", "010"}, {"41", "041"}, {"90", "090"},
                          {"100", "100"}, {"141", "141"}, {"190", "190"}, {"200", "200"}, {"290", "290"},
                          {"101", "101"}, {"203", "203"}, {"300", "300"}, {"900", "900"}, {"", "000"},
                          {"350", "000"}, {"x", "000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CstIcmsParaTexto(TOrvoCstIcms(SituacaoTributariaICMS(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    EXPECT_EQ(SituacaoTributariaICMS("300"), int(sticmsSimplesNacionalImune));
    EXPECT_EQ(SituacaoTributariaICMS("000"), int(sticmsTributadaIntegralmente));
}

TEST(ConversoesPISCOFINS, CstOfIpiAndNatureOfTheCreditBase)
{
    const Caso ipi[] = {{"00", "00"}, {"05", "05"}, {"49", "49"}, {"50", "50"}, {"55", "55"},
                        {"99", "99"}, {"", "99"},   {"06", "99"}, {"56", "99"}};
    for (const Caso& c : ipi) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CstIpiParaTexto(TOrvoCstIpi(SituacaoTributariaIPI(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    const Caso natureza[] = {{"", "03"}, {"00", "03"}, {"01", "01"}, {"13", "13"}, {"18", "18"}, {"19", ""}};
    for (const Caso& c : natureza) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(NatBcCredParaTexto(TOrvoNatBcCred(NaturezaBaseCredito(c.codigo))), QString::fromLatin1(c.arquivo));
    }
}

TEST(ConversoesPISCOFINS, DocumentSituationPaymentFreightAndContributionCode)
{
    const Caso situacao[] = {{"00", "00"}, {"02", "02"}, {"07", "07"}, {"08", "08"}, {"", "00"}, {"09", "00"}};
    for (const Caso& c : situacao) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CodSitParaTexto(TOrvoCodSit(SituacaoDocumento(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    // Payment: 0 at sight, 1 on term, anything else none.
    const std::pair<const char*, TOrvoIndPgto> pagamento[] = {
        {"0", tpVista}, {"1", tpPrazo}, {"9", tpSemPagamento}, {"2", tpSemPagamento}, {"", tpSemPagamento}};
    for (const auto& [codigo, valor] : pagamento)
        EXPECT_EQ(IndicadorPagamento(codigo), int(valor)) << codigo;
    // Stored freight: 0 third parties, 1 issuer, 2 recipient, 9 none.
    const Caso frete[] = {{"0", "2"}, {"1", "0"}, {"2", "1"}, {"9", "9"}, {"", ""}, {"5", ""}};
    for (const Caso& c : frete) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(IndFrtParaTexto(TOrvoIndFrt(IndicadorFrete(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    const Caso contribuicao[] = {{"01", "01"}, {"", "01"}, {"05", "01"}, {"02", "02"}, {"31", "31"},
                                 {"51", "51"}, {"72", "72"}, {"99", "99"}};
    for (const Caso& c : contribuicao) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CodContParaTexto(TOrvoCodCont(CodigoContribuicao(c.codigo))), QString::fromLatin1(c.arquivo));
    }
    EXPECT_EQ(CodigoContribuicao("51"), int(ccAcumAliqBasica));
}

TEST(ConversoesPISCOFINS, Register0110And0500Codes)
{
    const std::pair<const char*, int> casos[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"", 0}, {"4", 0}};
    for (const auto& [codigo, ordinal] : casos)
        EXPECT_EQ(IndicadorIncidenciaTributaria(codigo), ordinal) << codigo;
    EXPECT_EQ(IndicadorApropriacaoCreditos("2"), int(indMetodoDeRateioProporcional));
    EXPECT_EQ(IndicadorApropriacaoCreditos("1"), int(indMetodoApropriacaoDireta));
    EXPECT_EQ(IndicadorTipoContribuicao("2"), int(codIndTipoAliqEspecificas));
    EXPECT_EQ(IndicadorTipoContribuicao("x"), int(codIndTipoConExclAliqBasica));
    EXPECT_EQ(IndicadorRegimeCumulativo("1"), int(codRegimeCaixa));
    EXPECT_EQ(IndicadorRegimeCumulativo("2"), int(codRegimeCompetEscritConsolidada));
    EXPECT_EQ(IndicadorRegimeCumulativo("9"), int(codRegimeCompetEscritDetalhada));
    EXPECT_EQ(IndicadorRegimeCumulativo("3"), int(codRegimeCaixa));
    EXPECT_EQ(NaturezaContaContabil("01"), int(ncgAtivo));
    EXPECT_EQ(NaturezaContaContabil("05"), int(ncgCompensacao));
    EXPECT_EQ(NaturezaContaContabil("09"), int(ncgOutras));
    EXPECT_EQ(NaturezaContaContabil(""), int(ncgOutras));
}

TEST(ConversoesPISCOFINS, OpenerMovementMustBeAWholeNumberZeroOrOne)
{
    EXPECT_EQ(IndicadorMovimento("0", "C001"), 0);
    EXPECT_EQ(IndicadorMovimento("1", "C001"), 1);
    EXPECT_THROW(IndicadorMovimento("", "C001"), EConvertError);
    EXPECT_THROW(IndicadorMovimento("2", "C001"), EConvertError);
    EXPECT_THROW(InteiroDeTexto("12a"), EConvertError);
    EXPECT_EQ(InteiroDeTexto(" 5102 "), 5102);
}

} // namespace
