/*
 * Converts Currency to and from floating values and text, and raises the user's messages for
 * amounts out of range or division by zero. FromFloat only checks the range and leaves rounding to
 * RoundHalfUpScaled. FromString parses exact decimal text without passing through floating point,
 * and ToString writes the shortest exact text with a dot.
 */
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"

#include <cmath>

namespace {
// The user sees these when a computation of amounts leaves the type; the caller names the register and field.
const char* const kForaDoIntervalo =
    "Valor fora do intervalo que o sistema calcula (de -922.337.203.685.477,5808 a 922.337.203.685.477,5807).";
const char* const kDivisaoPorZero = "Divisão por zero em um cálculo de valores.";
}  // namespace

void Currency::RaiseOverflow() { throw EInvalidOp(QString::fromUtf8(kForaDoIntervalo)); }
void Currency::RaiseZeroDivide() { throw EInvalidOp(QString::fromUtf8(kDivisaoPorZero)); }

int64_t Currency::FromFloat(long double value)
{
    // Rejects NaN, infinity and any magnitude whose ten-thousandths reach 2^63 before rounding.
    // For example, 1.23455 gives 12345.5 ten-thousandths, a tie that RoundHalfUpScaled takes to
    // 12346.
    if (!std::isfinite(value) || !(std::fabs(value) * 10000.0L < 0x1p63L)) RaiseOverflow();
    return RoundHalfUpScaled(value, 4);
}

Currency Currency::FromString(const QString& text)
{
    const QString s = text.trimmed();
    auto fail = [&]() -> Currency {
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    };
    int i = 0;
    bool negative = false;
    // Only one sign is read, and "+" is accepted.
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
    __int128 whole = 0;
    int wholeDigits = 0;
    // isDigit also accepts non-ASCII digits; the code-point test keeps only 0 to 9.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        whole = whole * 10 + (s[i++].unicode() - '0');
        // Keeping whole within int64 after each digit means whole * Scale and the later negation
        // always fit in __int128.
        if (whole > INT64_MAX) return fail();
        ++wholeDigits;
    }
    int64_t frac = 0;
    int fracDigits = 0;
    if (i < s.size() && (s[i] == u'.' || s[i] == u',')) {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            // A fifth decimal fails instead of being rounded, so "1.23456" raises EConvertError.
            if (fracDigits == 4) return fail(); // more precision than the type holds
            frac = frac * 10 + (s[i++].unicode() - '0');
            ++fracDigits;
        }
    }
    // Trailing characters, a second separator or no digits at all ("", "-", ".") fail, while "5."
    // and ".5" pass.
    if (i != s.size() || (wholeDigits == 0 && fracDigits == 0)) return fail();
    // Pads the fraction to ten-thousandths: ".5" reads 5 and becomes 5000.
    for (int k = fracDigits; k < 4; ++k) frac *= 10;
    __int128 total = whole * Scale + frac;
    if (negative) total = -total;
    // The check comes after the sign so that "-922337203685477.5808" lands exactly on INT64_MIN
    // and passes.
    if (total > INT64_MAX || total < INT64_MIN) return fail();
    return FromRaw(static_cast<int64_t>(total));
}

QString Currency::ToString() const
{
    const bool negative = FValue < 0;
    // Negating through unsigned also gives the magnitude of INT64_MIN, which no positive int64
    // holds.
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(FValue)
                                          : static_cast<unsigned long long>(FValue);
    QString s = QString::number(a / 10000ULL);
    const unsigned long long f = a % 10000ULL;
    if (f != 0) {
        // Raw 12500 gives "1" plus "2500" trimmed to "25", so "1.25"; raw 50 gives "0.005".
        QString digits = QStringLiteral("%1").arg(f, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0')) digits.chop(1);
        s += u'.' + digits;
    }
    return negative ? u'-' + s : s;
}
