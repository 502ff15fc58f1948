// The data module's small conversions shared by the generators.
#include "platform/core/TDateTime.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include <gtest/gtest.h>

namespace {

TEST(TruncarCasasTest, CutsAtTheDecimalPlaceGivenAsNegativeDigits)
{
    struct Caso {
        int digits;
        long double valor;
        double esperado;
    };
    const Caso casos[] = {
        {-2, 1.239L, 1.23},   {-2, -1.239L, -1.23},  // towards zero on both sides
        {-2, 0.29L, 0.29},    {-2, 2.675L, 2.67},    // floating noise of the product does not cut a unit
        {-3, 1.23456L, 1.234}, {0, 7.9L, 7},         {0, -7.9L, -7},
        {-2, 5.0L, 5},        {-2, 0.0L, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.digits << " " << double(c.valor));
        EXPECT_NEAR(double(TDMSPEDFiscal::TruncarCasas(c.digits, c.valor)), c.esperado, 1e-12);
    }
}

TEST(TextoParaDataHoraTest, ReadsDigitsByPositionAndGivesZeroForNoDate)
{
    struct Caso {
        const char* texto;
        TDateTime esperado;
    };
    const Caso casos[] = {
        {"20240131235959", EncodeDateTime(2024, 1, 31, 23, 59, 59)},
        {"20240229080000", EncodeDateTime(2024, 2, 29, 8, 0, 0)},
        {"2024013112", EncodeDateTime(2024, 1, 31, 12, 0, 0)},  // missing minutes and seconds read as 0
        {"20240131", EncodeDate(2024, 1, 31)},
        {"20240131xx3000", EncodeDateTime(2024, 1, 31, 0, 30, 0)},  // a non-number reads as 0
        {"20230229120000", TDateTime()},                              // no 29 February in 2023
        {"20240131240000", TDateTime()},                              // hour 24
        {"20240131236000", TDateTime()},
        {"abcd0101000000", TDateTime()},  // year 0
        {"", TDateTime()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TDMSPEDFiscal::TextoParaDataHora(QString::fromLatin1(c.texto)).Value, c.esperado.Value);
    }
}

}  // namespace
