/*
 * Checks the printf-like Format, which fills % placeholders from a list of typed arguments and
 * raises EConvertError when a placeholder and its argument disagree. It also checks the number
 * writers, which use a comma for decimals and a dot for thousands. FormatFixed writes a floating
 * value rounded half up, while FormatFixedRaw4 and FormatScaledInto write an integer count of a
 * fixed scale exactly. RoundToRaw4 and RoundHalfUpScaled turn a floating value into such a count.
 * The last test checks that Trim and its one-sided forms strip blanks and control characters but
 * not a no-break space.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/StrUtils.h"

#include <QVariant>
#include <gtest/gtest.h>

TEST(Format, PlaceholdersAndWidths)
{
    // Quotes and accented letters around a placeholder pass through unchanged.
    EXPECT_EQ(Format("(0-0000) O CNPJ \"%s\" é inválido!", {"123"}), "(0-0000) O CNPJ \"123\" é inválido!");
    EXPECT_EQ(Format("%d linhas, %s", {42, QString("ok")}), "42 linhas, ok");
    // A width pads with spaces on the left, '-' pads on the right, and a precision on %d pads with
    // zeros to that many digits.
    EXPECT_EQ(Format("%5d|%-5d|%.3d", {7, 7, 7}), "    7|7    |007");
    // Floating output uses a decimal comma, %f alone gives two decimals, and 2.5 with no decimals
    // rounds half up to 3.
    EXPECT_EQ(Format("%.2f %f %.0f", {1.005L, 2.5, 2.5}), "1,01 2,50 3");
    EXPECT_EQ(Format("%.3s", {"abcdef"}), "abc");
    EXPECT_EQ(Format("100%%", {}), "100%");
    // %x writes hexadecimal in upper case.
    EXPECT_EQ(Format("%x", {255}), "FF");
    // %d takes size_t and qsizetype, and QVariant arguments are used by their content.
    EXPECT_EQ(Format("%d de %d", {size_t(2), qsizetype(3)}), "2 de 3");
    EXPECT_EQ(Format("%s e %d", {QVariant("a"), QVariant(3)}), "a e 3");
    EXPECT_EQ(Format("%s", {"só um"}), "só um");
}

TEST(Format, MismatchRaisesConvertError)
{
    EXPECT_THROW(Format("%s", {}), EConvertError);
    EXPECT_THROW(Format("%s %s", {"a"}), EConvertError);
    // Arguments are not converted: a numeric string fails %d, and an integer fails %s and %f.
    EXPECT_THROW(Format("%d", {"12"}), EConvertError);
    EXPECT_THROW(Format("%s", {12}), EConvertError);
    EXPECT_THROW(Format("%f", {12}), EConvertError);
    EXPECT_THROW(Format("%q", {12}), EConvertError);
    // A lone % at the end of the template is an error.
    EXPECT_THROW(Format("fim %", {12}), EConvertError);
}

// Half up on the decimal the value stands for: the double 2.675 (2.67499999...) and 100.005 are ties, a value that is
// truly below one is not.
TEST(NumberFormat, FixedRoundsHalfUpOnTheDecimalTheValueStandsFor)
{
    struct Case { long double v; int dec; bool grouped; const char* text; };
    // 0.125 at two decimals gives 0,13 and -0.125 gives -0,13, away from zero. -0.001 gives 0,00
    // with no sign, 9.995 carries to 10,00, and 1e20 comes out in full digits.
    const Case cases[] = {
        {0.125L, 2, false, "0,13"},      {-0.125L, 2, false, "-0,13"},  {2.675, 2, false, "2,68"},
        {100.005, 2, false, "100,01"},   {-100.005, 2, false, "-100,01"}, {1.0049999L, 2, false, "1,00"},
        {1234.5678905, 6, false, "1234,567891"}, {1.015, 2, false, "1,02"}, {0.285, 2, false, "0,29"},
        {2.5L, 3, false, "2,500"},       {60, 0, false, "60"},          {-0.001L, 2, false, "0,00"},
        {9.995L, 2, false, "10,00"},     {0.0L, 2, false, "0,00"},      {1234567.891L, 2, true, "1.234.567,89"},
        {-1234.5L, 1, true, "-1.234,5"}, {123.0L, 2, true, "123,00"},   {0.004L, -1, false, "0"},
        {1e20L, 0, false, "100000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.v, c.dec, c.grouped), c.text) << c.text;
    // The fourth argument replaces the comma as the decimal separator.
    EXPECT_EQ(FormatFixed(1.5L, 1, false, u'.'), "1.5");
    // An infinite value raises EInvalidOp.
    EXPECT_THROW(FormatFixed(1.0L / 0.0L, 2), EInvalidOp);
}

TEST(NumberFormat, Raw4RoundsHalfUpOnTheExactValue)
{
    struct Case { int64_t raw; int dec; const char* text; };
    // Raw counts ten-thousandths: 1250 is 0.125, giving 0,13, and -50 is -0.005, giving -0,01,
    // while -49 gives 0,00. 15000 is 1.5 and gives 2, rounding half up and not to even as Currency
    // arithmetic does.
    const Case cases[] = {
        {1250, 2, "0,13"},   {1350, 2, "0,14"},      {-7500, 2, "-0,75"},    {-10, 2, "0,00"},
        {-50, 2, "-0,01"},   {-49, 2, "0,00"},       {12345, 3, "1,235"},    {12344, 3, "1,234"},
        {26750, 2, "2,68"},  {12346, 5, "1,23460"},  {12345000, 2, "1234,50"}, {5000, 0, "1"},
        {15000, 0, "2"},     {INT64_MIN, 4, "-922337203685477,5808"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixedRaw4(c.raw, c.dec), c.text) << c.text;
    // 12345678900 is 1234567.89, and the third argument groups thousands with dots.
    EXPECT_EQ(FormatFixedRaw4(12345678900, 2, true), "1.234.567,89");
    // A floating value is rounded once to the decimals it is written with, never to four first: 0,124951 is
    // 0,12 (not 0,1250 and then 0,13), 1,23449 is 1,234.
    EXPECT_EQ(RoundToRaw4(2.675), 26750);
    // The second argument is the number of decimals to round to before scaling: 2.675 at two
    // decimals is 2.68, so 26800.
    EXPECT_EQ(RoundToRaw4(2.675, 2), 26800);
    EXPECT_EQ(RoundToRaw4(0.124951, 2), 1200);
    EXPECT_EQ(RoundToRaw4(1.23449, 3), 12340);
    // -0.00005 is -0.5 ten-thousandths, which rounds away from zero to -1.
    EXPECT_EQ(RoundToRaw4(-0.00005), -1);
    // Scaled to six decimals, 1.0000005 is 1000000.5, which rounds up to 1000001.
    EXPECT_EQ(RoundHalfUpScaled(1.0000005, 6), 1000001);
    EXPECT_EQ(RoundHalfUpScaled(-1.2344999, 6), -1234500);
    // 1e15 at four decimals is 10^19, beyond int64_t, so it raises EInvalidOp.
    EXPECT_THROW(RoundHalfUpScaled(1e15L, 4), EInvalidOp);
}

// Units of any decimals up to nine (a quantity of five, a conversion factor of six) written as they are given.
TEST(NumberFormat, ScaledUnitsWrittenWithTheirDecimals)
{
    struct Case { int64_t units; int dec; bool grouped; const char* text; };
    const Case cases[] = {
        {123456789, 5, false, "1234,56789"},    {7, 9, false, "0,000000007"},        {-1234567, 6, false, "-1,234567"},
        {1234567890123, 7, true, "123.456,7890123"}, {-5, 1, false, "-0,5"},       {0, 3, false, "0,000"},
        {1234567, 0, true, "1.234.567"},        {INT64_MIN, 5, false, "-92233720368547,75808"},
    };
    for (const Case& c : cases) {
        char16_t buf[FormatFixedRaw4Room];
        // The return value is the number of characters written, and it sets the length of the
        // string read back.
        const int n = FormatScaledInto(buf, c.units, c.dec, c.grouped);
        EXPECT_EQ(QString::fromUtf16(buf, n), c.text) << c.text;
    }
}

TEST(StrUtils, TrimRemovesEverythingUpToBlank)
{
    // Characters from U+0001 to U+001F are stripped along with space, tab and line breaks.
    const QString s = QString::fromUtf16(u"\t\r\n \x01 a b \x1f\n");
    EXPECT_EQ(Trim(s), "a b");
    EXPECT_EQ(TrimLeft(s), QString::fromUtf16(u"a b \x1f\n"));
    EXPECT_EQ(TrimRight(s), QString::fromUtf16(u"\t\r\n \x01 a b"));
    EXPECT_EQ(Trim(QString::fromUtf16(u"\u00a0x\u00a0")), QString::fromUtf16(u"\u00a0x\u00a0")); // no-break space stays
    // A string of blanks alone trims to empty.
    EXPECT_EQ(Trim("   "), "");
}
