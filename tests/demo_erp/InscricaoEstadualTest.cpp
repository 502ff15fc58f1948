// The demo's state registrations: made by each state's published rule, and accepted by the program's own
// validator for every state the demo company and its participants are in.
#include "demo_erp/Numbers.h"
#include "sped/txt/OrvoValidador.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace vireo::demo_erp;

namespace {

// Published samples (SINTEGRA and the state tax authorities) come out of their own free digits: the generator
// follows the published rule, not the program's tables.
TEST(InscricaoEstadualDemo, AmostrasPublicadasSaemDosSeusDigitosLivres)
{
    const struct {
        const char* uf;
        const char* livres;  // the registration's positions that are no check digit, left to right
        const char* esperada;
    } casos[] = {
        {"SP", "1100424911", "110042490114"},
        {"RJ", "9999999", "99999993"},
        {"MG", "06230790400", "0623079040081"},
        {"PR", "12345678", "1234567850"},
        {"RS", "224365879", "2243658792"},
        {"BA", "1000003", "100000306"},  // second digit 0: modulo 10
        {"BA", "0612345", "061234557"},  // second digit 6: modulo 11
        {"BA", "0123456", "012345663"},
        {"GO", "0987654", "109876547"},  // the leading 1 is fixed
        {"GO", "0103105", "101031051"},  // remainder 1 inside 10103105 to 10119997 gives 1
        {"PE", "0321418", "032141840"},
        {"SC", "25104085", "251040852"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.esperada);
        std::string digitos = c.livres;
        digitos.resize(12, '0');
        EXPECT_EQ(stateRegistration(c.uf, digitos), c.esperada);
    }
}

// Positions that admit only some digits take one of them, whatever digit comes.
TEST(InscricaoEstadualDemo, PrefixosAdmitidos)
{
    for (char d = '0'; d <= '9'; ++d) {
        const std::string digitos = std::string(1, d) + "12345678901";
        EXPECT_NE(std::string("1789").find(stateRegistration("RJ", digitos)[0]), std::string::npos) << d;
        const std::string go = stateRegistration("GO", digitos);
        EXPECT_EQ(go[0], '1') << d;
        EXPECT_NE(std::string("015").find(go[1]), std::string::npos) << d;
        const int municipio = std::stoi(stateRegistration("RS", std::string(3, d) + "123456789").substr(0, 3));
        EXPECT_TRUE(municipio >= 1 && municipio <= 467) << d;
    }
}

// The program's validator, the one its save report and the file checker apply, accepts every registration the
// demo makes, for every state it makes them for.
TEST(InscricaoEstadualDemo, ValidadorDoProgramaAceitaTodas)
{
    Rng rng(7);
    for (const std::string& uf : kStatesWithRegistration) {
        for (int k = 0; k < 500; ++k) {
            const std::string ie = stateRegistration(rng, uf);
            const QString quf = QString::fromStdString(uf);
            ASSERT_EQ(ValidarIE(QString::fromStdString(ie), quf), QString()) << uf << " " << ie;
            // A wrong last digit is refused: the registration passes by its digits, not by the validator's leniency.
            std::string errada = ie;
            errada.back() = errada.back() == '9' ? '0' : char(errada.back() + 1);
            EXPECT_NE(ValidarIE(QString::fromStdString(errada), quf), QString()) << uf << " " << errada;
        }
    }
}

TEST(InscricaoEstadualDemo, EstadoSemRegraOuDigitosDeMenosRecusados)
{
    EXPECT_THROW(stateRegistration("AC", "123456789012"), std::invalid_argument);
    EXPECT_THROW(stateRegistration("EX", "123456789012"), std::invalid_argument);
    EXPECT_THROW(stateRegistration("SP", "12345678901"), std::invalid_argument);
    EXPECT_THROW(stateRegistration("SP", "12345678901a"), std::invalid_argument);
}

} // namespace
