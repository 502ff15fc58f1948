// General routines and code tables: the documented cases of rounding, truncation, masks and lookups.
#include <gtest/gtest.h>
#include "app_common/uRotinas.h"
#include "app_common/uSPEDConsts.h"

namespace {
struct Caso { int casas; bool truncar; long double valor; long double esperado; };

TEST(ArredondarValor, CascadesOrRoundsHalfUp) {
  const Caso casos[] = {
      {2, false, 0.125L, 0.13L},   // cascades from the last printed decimal
      {2, false, 0.1249L, 0.13L},  // 0.1249 -> 0.125 -> 0.13
      {2, true, 0.1249L, 0.12L},   // with truncation only the third decimal decides
      {2, true, 1.2351L, 1.24L},
      {2, true, 1.2301L, 1.23L},
      {2, false, 1.5L, 1.5L},      // at most two decimals: unchanged
      {3, false, 2.0004L, 2.0L},
      {2, false, 0.995L, 1.0L},
      {2, false, -0.125L, -0.13L},  // negative values keep their sign and round their magnitude
      {2, true, -1.2351L, -1.24L},
  };
  for (const auto& c : casos)
    EXPECT_NEAR(static_cast<double>(ArredondarValor(c.casas, c.truncar, c.valor)), static_cast<double>(c.esperado), 1e-12)
        << "casas " << c.casas << " truncar " << c.truncar << " valor " << static_cast<double>(c.valor);
}

TEST(ArredondarValorTexto, DigitByDigit) {
  const Caso casos[] = {
      {2, false, 5, 5.0L}, {2, false, 0.05L, 0.05L}, {2, false, 0.1249L, 0.13L},
      {2, false, 0.195L, 0.20L}, {2, false, 0.995L, 1.00L}, {2, false, 12.344L, 12.34L},
  };
  for (const auto& c : casos)
    EXPECT_NEAR(static_cast<double>(ArredondarValorTexto(c.casas, c.valor)), static_cast<double>(c.esperado), 1e-12)
        << static_cast<double>(c.valor);
}

TEST(TruncarValor, TowardsZeroAndNoiseAbsorbedThroughText) {
  EXPECT_NEAR(static_cast<double>(TruncarValor(2, 1.999L)), 1.99, 1e-12);
  EXPECT_NEAR(static_cast<double>(TruncarValor(2, -1.999L)), -1.99, 1e-12);
  EXPECT_NEAR(static_cast<double>(TruncarValor(0, 7.9L)), 7.0, 1e-12);
  // 0.29 is stored as 0.28999..., the text round trip keeps 29 hundredths.
  EXPECT_NEAR(static_cast<double>(TruncarValorTexto(2, 0.29)), 0.29, 1e-12);
}

TEST(TextoGeral15, FixedNotationWithoutTrailingZeros) {
  EXPECT_EQ(TextoGeral15(0.125L), "0.125");
  EXPECT_EQ(TextoGeral15(100), "100");
  EXPECT_EQ(TextoGeral15(0.00001L), "0.00001");
  EXPECT_EQ(TextoGeral15(-2.5L), "-2.5");
  EXPECT_EQ(TextoGeral15(0.1 + 0.2), "0.3");  // the 17th digit of the double is noise
}

TEST(Textos, SomenteNumerosFormatarCNPJ) {
  EXPECT_EQ(SomenteNumeros("12.345-6/7"), "1234567");
  EXPECT_EQ(SomenteNumeros(""), "");
  EXPECT_EQ(SomenteNumeros(QString::fromUtf8("１2ç3")), "23");  // a full-width digit is no digit
  EXPECT_EQ(FormatarCNPJ("1234"), "00.000.000/0012-34");
  EXPECT_EQ(FormatarCNPJ(""), "00.000.000/0000-00");
  EXPECT_EQ(FormatarCNPJ("11.222.333/0001-81"), "11.222.333/0001-81");
  EXPECT_EQ(FormatarCNPJ("99999999999999999999999"), "00.000.000/0000-00");  // beyond 64 bits
}

TEST(CodigoNumerado, AtLeastSixDigitsGroupedByThree) {
  const std::pair<qint64, const char*> casos[] = {
      {0, "000.000"}, {1, "000.001"}, {999, "000.999"}, {123456, "123.456"},
      {1234567, "1.234.567"}, {12345678901LL, "12.345.678.901"},
  };
  for (const auto& [numero, esperado] : casos)
    EXPECT_EQ(CodigoNumerado(numero), QString::fromLatin1(esperado)) << numero;
}

TEST(ValidarGTIN, PrefixLengthAndCheckDigit) {
  EXPECT_TRUE(ValidarGTIN("7891000315507"));
  EXPECT_FALSE(ValidarGTIN("7891000315508"));   // wrong check digit
  EXPECT_FALSE(ValidarGTIN("1234567890128"));   // a valid EAN-13, but not a Brazilian prefix
  EXPECT_FALSE(ValidarGTIN("78910003155"));     // 11 digits
  EXPECT_FALSE(ValidarGTIN("789ABC"));
}

TEST(LerInformacaoVersao, FileVersionOnly) {
  EXPECT_EQ(LerInformacaoVersao("FileVersion"), QStringLiteral(VIREO_VERSION));
  EXPECT_TRUE(LerInformacaoVersao("ProductName").isEmpty());
}

TEST(SPEDConsts, LookupsByCode) {
  EXPECT_EQ(StrToCodMod("55"), 29);
  EXPECT_EQ(StrToCodMod("1b"), 1);
  EXPECT_EQ(StrToCodMod(""), 29);
  EXPECT_EQ(StrToCodMod("16"), 17);
  EXPECT_EQ(StrToCodMod("17"), 16);
  // Only a whole code, case aside, meets an entry: a part or more of one is the default.
  EXPECT_EQ(StrToCodMod("2d"), 3);
  EXPECT_EQ(StrToCodMod("8B"), 9);
  EXPECT_EQ(StrToCodMod("1"), 29);
  EXPECT_EQ(StrToCodMod("577"), 29);
  EXPECT_EQ(StrToCodMod("57 "), 29);
  EXPECT_EQ(StrToCodMod("65"), 32);
  EXPECT_EQ(StrToCodMod(QString::fromUtf8("5\u00e9")), 29);
  EXPECT_EQ(TabelaCodMod[29], "55");
  EXPECT_EQ(StrToTipoItem("99", false), tiOutras);
  EXPECT_EQ(StrToTipoItem("99", true), tiMercadoriaRevenda);
  EXPECT_EQ(StrToTipoItem("7", true), tiMaterialConsumo);
  EXPECT_EQ(StrToTipoItem("x", true), tiMercadoriaRevenda);
  EXPECT_EQ(StrToCstPis("49"), 9);
  EXPECT_EQ(StrToCstPis("10"), 0);
  EXPECT_EQ(StrToCstCofins("99"), 32);
  EXPECT_EQ(StrToCodSit("08"), 8);
  EXPECT_EQ(StrToMotInv("05"), 4);
  EXPECT_EQ(StrToCodGrupoTensao("14"), 14);
  EXPECT_EQ(StrToNatBcCred("18"), 18);
  EXPECT_EQ(TabelaCstPis.Count, 33);
  EXPECT_EQ(TabelaCodMod.Count, 33);
  EXPECT_EQ(TabelaIndTit[4], "99");
  EXPECT_EQ(TabelaCodOr[7], "090");
}
}  // namespace
