#include "platform/core/NumberFormat.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cstring>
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

namespace {
constexpr long double Pow10L[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L};

[[noreturn]] void InvalidOp() { throw EInvalidOp(QStringLiteral("Invalid floating point operation")); }
} // namespace

int64_t RoundHalfUpScaled(long double value, int decimals)
{
    if (!std::isfinite(value)) InvalidOp();
    const long double s = std::fabs(value) * Pow10L[std::clamp(decimals, 0, 9)];
    if (!(s < 0x1p63L)) Currency::RaiseOverflow();
    long double q = std::floor(s); // exact: s < 2^63 has no more digits than the 64-bit mantissa holds
    // A double holds a decimal to about 16 significant digits: a fraction that is a half but for the last bits of
    // the value counts as a half. The allowance stays under a quarter where the whole part alone fills the precision.
    const long double allowance = std::min(s * 0x1p-50L, 0.25L);
    if (s - q >= 0.5L - allowance) q += 1;
    if (!(q < 0x1p63L)) Currency::RaiseOverflow();
    const int64_t n = static_cast<int64_t>(q);
    return std::signbit(value) ? -n : n;
}

QString FormatFixed(long double value, int decimals, bool grouped, char16_t decimalSep)
{
    if (!std::isfinite(value)) InvalidOp();
    if (decimals < 0) decimals = 0;
    if (decimals <= 9 && std::fabs(value) * Pow10L[decimals] < 0x1p62L) {
        char16_t buf[FormatFixedRaw4Room];
        const int n = FormatScaledInto(buf, RoundHalfUpScaled(value, decimals), decimals, grouped, decimalSep);
        return QString::fromUtf16(buf, n);
    }
    // Beyond the integers: the value's first 18 significant digits, rounded half away from zero.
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
        // Appended to the empty text: g++ 12 at -O3 warns falsely (-Wrestrict) on assigning the literal here.
        if (digits.empty()) digits.push_back('0');
    }
    return Assemble(negative, digits, decimals, grouped, decimalSep);
}

namespace {

constexpr char Pares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                         "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                         "8081828384858687888990919293949596979899";

// a / D rounded half up (the magnitude: half away from zero), the one rule for money written anywhere; D a
// constant, so no division instruction.
template <uint64_t D>
inline uint64_t RoundHalfUp(uint64_t a)
{
    const uint64_t q = a / D, r = a - q * D;
    return 2 * r >= D ? q + 1 : q;
}

} // namespace

int FormatFixedRaw4Into(char16_t* out, int64_t raw, int decimals, bool grouped, char16_t decimalSep)
{
    const uint64_t a = raw < 0 ? 0ULL - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    const int kept = decimals <= 0 ? 0 : decimals >= 4 ? 4 : decimals; // more are the caller's zeros
    uint64_t q;
    switch (kept) {
    case 0: q = RoundHalfUp<10000>(a); break;
    case 1: q = RoundHalfUp<1000>(a); break;
    case 2: q = RoundHalfUp<100>(a); break;
    case 3: q = RoundHalfUp<10>(a); break;
    default: q = a; break;
    }
    return FormatScaledInto(out, static_cast<int64_t>(raw < 0 ? 0ULL - q : q), kept, grouped, decimalSep);
}

void AppendFixedRaw4(QString& out, int64_t raw, int decimals, bool grouped, char16_t decimalSep)
{
    char16_t buf[FormatFixedRaw4Room];
    const int n = FormatFixedRaw4Into(buf, raw, decimals, grouped, decimalSep);
    const int zeros = decimals > 4 ? decimals - 4 : 0; // a longer mask shows the four held decimals, then zeros
    char16_t* p = AppendRoom(out, n + zeros);
    std::memcpy(p, buf, sizeof(char16_t) * size_t(n));
    std::fill_n(p + n, zeros, u'0');
}

QString FormatFixedRaw4(int64_t raw, int decimals, bool grouped, char16_t decimalSep)
{
    QString out;
    AppendFixedRaw4(out, raw, decimals, grouped, decimalSep);
    return out;
}

int FormatScaledInto(char16_t* out, int64_t units, int decimals, bool grouped, char16_t decimalSep)
{
    static constexpr uint64_t Pow10[20] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                           10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                           100000000000ULL, 1000000000000ULL, 10000000000000ULL,
                                           100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
                                           100000000000000000ULL, 1000000000000000000ULL,
                                           10000000000000000000ULL};
    const uint64_t a = units < 0 ? 0ULL - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    const int d = std::clamp(decimals, 0, 9);
    uint64_t whole, frac;
    switch (d) { // the usual decimals by constants: no division instruction on the writers' hot path
    case 0: whole = a; frac = 0; break;
    case 2: whole = a / 100; frac = a % 100; break;
    case 3: whole = a / 1000; frac = a % 1000; break;
    case 4: whole = a / 10000; frac = a % 10000; break;
    default: whole = a / Pow10[d]; frac = a % Pow10[d]; break;
    }
    char16_t* p = out;
    if (units < 0) *p++ = u'-';
    const uint64_t w = whole | 1; // same digit count, at least one
    const int approx = (64 - __builtin_clzll(w)) * 1233 >> 12;
    const int digits = approx - (w < Pow10[approx]) + 1;
    auto par = [](char16_t* at, unsigned v) { // two digits, v < 100
        at[0] = char16_t(Pares[2 * v]);
        at[1] = char16_t(Pares[2 * v + 1]);
    };
    if (grouped) {
        char16_t* e = p + digits + (digits - 1) / 3;
        p = e;
        int count = 0;
        do {
            if (count > 0 && count % 3 == 0) *--e = u'.';
            *--e = char16_t(u'0' + whole % 10);
            whole /= 10;
            ++count;
        } while (whole != 0);
    } else {
        char16_t* e = p + digits;
        p = e;
        while (whole >= 100) {
            e -= 2;
            par(e, unsigned(whole % 100));
            whole /= 100;
        }
        if (whole >= 10) par(e - 2, unsigned(whole));
        else e[-1] = char16_t(u'0' + whole);
    }
    if (d == 0) return int(p - out);
    *p++ = decimalSep;
    if (d == 2) {
        par(p, unsigned(frac));
        return int(p + 2 - out);
    }
    char16_t* e = p + d;
    p = e;
    for (int left = d; left > 0; left -= 2, frac /= 100) {
        if (left == 1) *--e = char16_t(u'0' + frac);
        else par(e -= 2, unsigned(frac % 100));
    }
    return int(p - out);
}

int64_t RoundToRaw4(long double value, int decimals)
{
    static constexpr int64_t Step[] = {10000, 1000, 100, 10, 1};
    const int d = std::clamp(decimals, 0, 4);
    int64_t raw;
    if (__builtin_mul_overflow(RoundHalfUpScaled(value, d), Step[d], &raw)) Currency::RaiseOverflow();
    return raw;
}
