// Conversions between the values a dataset holds and its typed reads and writes, without a server.
#include <gtest/gtest.h>
#include "platform/data/FieldValue.h"

#include <QVariant>
#include <limits>

using namespace fieldvalue;

namespace {

// Money goes to a DECIMAL column as its shortest exact text, '.' as separator.
TEST(FieldValue, MoneyIsWrittenAsItsExactDecimalText)
{
    const struct {
        int64_t raw;
        const char* text;
    } cases[] = {
        {0, "0"}, {10000, "1"}, {15000, "1.5"}, {10100, "1.01"}, {1, "0.0001"}, {-1, "-0.0001"},
        {-15000, "-1.5"}, {12345, "1.2345"}, {123456789012345678LL, "12345678901234.5678"},
        {std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
        {std::numeric_limits<int64_t>::max(), "922337203685477.5807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromCurrency(Currency::FromRaw(c.raw), ftBCD).toString(), QString(c.text)) << c.raw;
        EXPECT_EQ(ToCurrency(FromCurrency(Currency::FromRaw(c.raw), ftBCD), ftBCD).raw(), c.raw);
    }
    EXPECT_EQ(FromCurrency(Currency::FromRaw(-15000), ftString).toString(), "-1,5");
}

// A DECIMAL's text read as a double gives the correctly rounded double, as a text parse does, odd texts included.
TEST(FieldValue, DecimalTextReadAsFloatIsCorrectlyRounded)
{
    for (const char* text : {"0.1", "0.30000000000000004", "-123456789012.345678", "1.000000", "0", "-0.000000",
                             "99999999999999999999.999999", "2.2250738585072014e-308", " 12.5", "+3", "", "abc",
                             "1e400"}) {
        const QString t = QString::fromLatin1(text);
        const double want = t.toDouble();
        EXPECT_EQ(ToFloat(QVariant(t), ftBCD), want) << text;
    }
    EXPECT_EQ(ToFloat(QVariant(QString::fromUtf8("1٫5")), ftBCD), QString::fromUtf8("1٫5").toDouble());
}

} // namespace
