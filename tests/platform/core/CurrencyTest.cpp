/*
 * Checks the fixed-point money type, which holds a value as a 64-bit count of ten-thousandths
 * (raw). A floating value rounds half up to four decimals when built, products and quotients round
 * half to even, and text converts exactly or not at all. Leaving the 64-bit range, NaN and
 * division by zero raise EInvalidOp with a Portuguese message. Malformed or over-precise text
 * raises EConvertError.
 */
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>

// A floating value becomes money as the files write amounts: half up on the decimal it stands for.
TEST(Currency, ConstructionRoundsHalfUpAtFourDecimals)
{
    // Raw is the value times 10000, so 1/32 = 0.03125 gives 312.5, which rounds away from zero to
    // 313, and to -313 when negative; 1e14 becomes 10^18, which still fits.
    struct Case { long double value; int64_t raw; };
    const Case cases[] = {
        // 1/32 and 3/32 are exact binary fractions that land on x.5 ten-thousandths; the doubles 0.12335 and
        // 100.00005 lie a hair below their ties, and are ties all the same.
        {1.5L, 15000},       {1.0L / 32, 313},     {3.0L / 32, 938},    {-1.0L / 32, -313},
        {0.12335, 1234},     {100.00005, 1000001}, {-100.00005, -1000001}, {0.123349, 1233},
        {-2.5L, -25000},     {123.45678L, 1234568}, {0.00004L, 0},      {1e14L, 1000000000000000000LL},
    };
    for (const Case& c : cases) EXPECT_EQ(Currency(c.value).raw(), c.raw) << static_cast<double>(c.value);
    // An integer is scaled by 10000 with no rounding.
    EXPECT_EQ(Currency(7).raw(), 70000);
    EXPECT_EQ(Currency(-3LL).raw(), -30000);
}

TEST(Currency, OutOfRangeRaisesInvalidOp)
{
    // 1e15 times 10000 is 10^19, past INT64_MAX (about 9.22e18); the integer form below overflows
    // the same way.
    EXPECT_THROW(Currency(1e15L), EInvalidOp);
    EXPECT_THROW(Currency(-1e15L), EInvalidOp);
    EXPECT_THROW(Currency(std::nan("")), EInvalidOp);
    EXPECT_THROW(Currency(1000000000000000LL), EInvalidOp);
    const Currency max = Currency::FromRaw(INT64_MAX);
    EXPECT_THROW(max + Currency::FromRaw(1), EInvalidOp);
    EXPECT_THROW(max * 2, EInvalidOp);
    EXPECT_THROW(Currency(1) / Currency(), EInvalidOp);
    // What the user reads when a sum leaves the type: in Portuguese, with the range it holds.
    try {
        max + Currency::FromRaw(1);
        ADD_FAILURE();
    } catch (const EInvalidOp& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Valor fora do intervalo que o sistema calcula (de "
                                                 "-922.337.203.685.477,5808 a 922.337.203.685.477,5807)."));
    }
    try {
        Currency(1) / Currency();
        ADD_FAILURE();
    } catch (const EInvalidOp& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Divisão por zero em um cálculo de valores."));
    }
}

TEST(Currency, FromStringIsExactAndRejectsBadText)
{
    EXPECT_EQ(Currency::FromString("123.4567").raw(), 1234567);
    EXPECT_EQ(Currency::FromString("-0.5").raw(), -5000);
    EXPECT_EQ(Currency::FromString("12").raw(), 120000);
    // The largest raw value can be reached from text; one ten-thousandth more, in the list below,
    // is a conversion error and not EInvalidOp.
    EXPECT_EQ(Currency::FromString("922337203685477.5807").raw(), INT64_MAX);
    // "1.23456" fails because text with more than four decimals is refused rather than rounded.
    for (const char* bad : {"", "abc", "1.23456", "1.2.3", "12a", "-", "922337203685477.5808"})
        EXPECT_THROW(Currency::FromString(bad), EConvertError) << bad;
}

TEST(Currency, ArithmeticRoundsProductsAndQuotientsHalfToEven)
{
    const Currency a = Currency::FromString("1.2345"), b = Currency::FromString("2.5");
    EXPECT_EQ((a + b).raw(), 37345);
    EXPECT_EQ((a - b).raw(), -12655);
    EXPECT_EQ((-a).raw(), -12345);
    // 1.2345 * 2.5 = 3.08625 -> 3.0862 (half to even); 1.2355 * 2.5 = 3.08875 -> 3.0888
    EXPECT_EQ((a * b).raw(), 30862);
    EXPECT_EQ((Currency::FromString("1.2355") * b).raw(), 30888);
    // 10/3 gives 33333 (3.33333...) and 2/3 gives 6667: quotients are rounded, not cut.
    EXPECT_EQ((Currency(10) / Currency(3)).raw(), 33333);
    EXPECT_EQ((Currency(2) / Currency(3)).raw(), 6667);
    EXPECT_EQ((Currency::FromRaw(5) / 2).raw(), 2);   // 0.00025 -> 0.0002
    EXPECT_EQ((Currency::FromRaw(15) / 2).raw(), 8);  // 0.00075 -> 0.0008
    // A negative tie goes to the even neighbour too: -7.5 ten-thousandths gives -8.
    EXPECT_EQ((Currency::FromRaw(-15) / 2).raw(), -8);
    EXPECT_EQ((a * 3).raw(), 37035);
    EXPECT_LT(a, b);
    // Equality compares raw values, so a trailing zero in the text changes nothing.
    EXPECT_EQ(Currency::FromString("2.50"), b);
}

TEST(Currency, ToStringAndFloatingConversions)
{
    EXPECT_EQ(Currency::FromString("123.4567").ToString(), "123.4567");
    EXPECT_EQ(Currency::FromString("-0.5").ToString(), "-0.5");
    EXPECT_EQ(Currency(12).ToString(), "12");
    // INT64_MIN has no positive counterpart, yet it is written in full.
    EXPECT_EQ(Currency::FromRaw(INT64_MIN).ToString(), "-922337203685477.5808");
    EXPECT_EQ(Currency::FromString("0.1").ToDouble(), 0.1);
    EXPECT_EQ(Currency::FromString("1.25").ToLongDouble(), 1.25L);
}
