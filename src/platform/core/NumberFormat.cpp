#include "platform/core/NumberFormat.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Assembles sign, integer part (optionally grouped with ".") and decimals from a digit string that holds
// the value × 10^decimals.
QString Assemble(bool negative, std::string digits, int decimals, bool grouped, char16_t decimalSep)
{
    size_t nz = digits.find_first_not_of('0');
    digits = nz == std::string::npos ? std::string("0") : digits.substr(nz);
    const bool zero = digits == "0";
    if (decimals > 0 && digits.size() < size_t(decimals) + 1) digits.insert(0, size_t(decimals) + 1 - digits.size(), '0');
    const size_t intLen = digits.size() - size_t(decimals > 0 ? decimals : 0);
    QString out;
    out.reserve(int(digits.size()) + 8);
    if (negative && !zero) out += u'-';
    for (size_t i = 0; i < intLen; ++i) {
        if (grouped && i > 0 && (intLen - i) % 3 == 0) out += u'.';
        out += QChar(char16_t(digits[i]));
    }
    if (decimals > 0) {
        out += QChar(decimalSep);
        for (size_t i = intLen; i < digits.size(); ++i) out += QChar(char16_t(digits[i]));
    }
    return out;
}

} // namespace

QString FormatFixed(long double value, int decimals, bool grouped, char16_t decimalSep)
{
    if (!std::isfinite(value)) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    if (decimals < 0) decimals = 0;
    const bool negative = std::signbit(value);
    if (value == 0) return Assemble(false, "0", decimals, grouped, decimalSep);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
    std::string sci(buf, res.ptr);
    // d.ddddddddddddddddde±XX
    const size_t ePos = sci.find('e');
    std::string mant = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    const int exp = std::stoi(sci.substr(ePos + 1));
    const long keep = long(exp) + 1 + decimals; // digits of value × 10^decimals
    std::string digits;
    if (keep >= long(mant.size())) {
        digits = mant + std::string(size_t(keep) - mant.size(), '0');
    } else if (keep < 0) {
        digits = "0";
    } else {
        digits = mant.substr(0, size_t(keep));
        if (mant[size_t(keep)] >= '5') { // half away from zero on the decimal text
            int i = int(digits.size()) - 1;
            while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
            if (i < 0) digits.insert(0, 1, '1');
            else ++digits[size_t(i)];
        }
        if (digits.empty()) digits = "0";
    }
    return Assemble(negative, digits, decimals, grouped, decimalSep);
}

void AppendFixedRaw4(QString& out, int64_t raw, int decimals, bool grouped, char16_t decimalSep)
{
    static constexpr uint64_t Pow10[] = {1, 10, 100, 1000, 10000};
    if (decimals < 0) decimals = 0;
    const bool negative = raw < 0;
    uint64_t a = negative ? 0ULL - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    // Decimals taken from the value; a longer mask shows the four held ones followed by zeros.
    const int kept = decimals < 4 ? decimals : 4;
    if (kept < 4) {
        const uint64_t div = Pow10[4 - kept];
        const uint64_t r = a % div;
        a /= div;
        if (2 * r > div || (2 * r == div && (a & 1))) ++a; // half to even on the exact value
    }
    uint64_t whole = a / Pow10[kept];
    uint64_t frac = a % Pow10[kept];

    char16_t rev[20];
    int nd = 0;
    do {
        rev[nd++] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);

    char16_t buf[48]; // sign, 20 digits, 6 group separators, separator, 4 decimals
    int n = 0;
    if (negative && a != 0) buf[n++] = u'-';
    for (int j = nd - 1; j >= 0; --j) {
        buf[n++] = rev[j];
        if (grouped && j > 0 && j % 3 == 0) buf[n++] = u'.';
    }
    if (decimals > 0) {
        buf[n++] = decimalSep;
        for (int k = kept - 1; k >= 0; --k) {
            buf[n + k] = char16_t(u'0' + frac % 10);
            frac /= 10;
        }
        n += kept;
    }
    out.append(reinterpret_cast<const QChar*>(buf), n);
    if (decimals > kept) out.append(QString(decimals - kept, u'0'));
}

QString FormatFixedRaw4(int64_t raw, int decimals, bool grouped, char16_t decimalSep)
{
    QString out;
    AppendFixedRaw4(out, raw, decimals, grouped, decimalSep);
    return out;
}

int64_t RoundToRaw4(long double value) { return Currency(value).raw(); }
