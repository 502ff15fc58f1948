#pragma once
// Fixed-point money: a signed 64-bit count of ten-thousandths, as the files and the database expect.
// Arithmetic is inline and exact; products and quotients round half to even to four decimals. A floating value
// becomes money by the one rule of written amounts, half up on the decimal it stands for (RoundHalfUpScaled).
#include <cstdint>
#include <compare>

class QString;

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    explicit constexpr Currency(int whole) : FValue(int64_t(whole) * Scale) {}
    explicit Currency(long long whole) : FValue(CheckedMul(whole, Scale)) {}
    explicit Currency(long whole) : FValue(CheckedMul(whole, Scale)) {}
    explicit Currency(double value) : FValue(FromFloat(value)) {}
    explicit Currency(long double value) : FValue(FromFloat(value)) {}

    static constexpr Currency FromRaw(int64_t raw) { Currency c; c.FValue = raw; return c; }
    // "123.4567", "-0.5", "12" — exact; anything else raises EConvertError.
    static Currency FromString(const QString& text);

    constexpr int64_t raw() const { return FValue; }
    long double ToLongDouble() const { return static_cast<long double>(FValue) / 10000.0L; }
    double ToDouble() const { return static_cast<double>(ToLongDouble()); }
    QString ToString() const;

    friend Currency operator+(Currency a, Currency b) { return FromRaw(CheckedAdd(a.FValue, b.FValue)); }
    friend Currency operator-(Currency a, Currency b) { return FromRaw(CheckedSub(a.FValue, b.FValue)); }
    Currency operator-() const { return FromRaw(CheckedSub(0, FValue)); }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }

    friend Currency operator*(Currency a, Currency b) { return FromRaw(DivRound(__int128(a.FValue) * b.FValue, Scale)); }
    friend Currency operator/(Currency a, Currency b) { return FromRaw(DivRound(__int128(a.FValue) * Scale, b.FValue)); }
    friend Currency operator*(Currency a, long long n) { return FromRaw(CheckedMul(a.FValue, n)); }
    friend Currency operator*(long long n, Currency a) { return a * n; }
    friend Currency operator*(Currency a, int n) { return a * static_cast<long long>(n); }
    friend Currency operator*(int n, Currency a) { return a * static_cast<long long>(n); }
    friend Currency operator/(Currency a, long long n) { return FromRaw(DivRound(__int128(a.FValue), n)); }
    friend Currency operator/(Currency a, int n) { return a / static_cast<long long>(n); }
    Currency& operator*=(Currency o) { return *this = *this * o; }
    Currency& operator/=(Currency o) { return *this = *this / o; }

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

    // The user's message for an amount beyond the type.
    [[noreturn]] static void RaiseOverflow();

private:
    [[noreturn]] static void RaiseZeroDivide();
    static int64_t FromFloat(long double value);

    static int64_t CheckedAdd(int64_t a, int64_t b) {
        int64_t r;
        if (__builtin_add_overflow(a, b, &r)) RaiseOverflow();
        return r;
    }
    static int64_t CheckedSub(int64_t a, int64_t b) {
        int64_t r;
        if (__builtin_sub_overflow(a, b, &r)) RaiseOverflow();
        return r;
    }
    static int64_t CheckedMul(int64_t a, int64_t b) {
        int64_t r;
        if (__builtin_mul_overflow(a, b, &r)) RaiseOverflow();
        return r;
    }
    // n / d rounded half to even, range-checked into int64.
    static int64_t DivRound(__int128 n, __int128 d) {
        if (d == 0) RaiseZeroDivide();
        __int128 q = n / d, r = n % d;
        __int128 twice = (r < 0 ? -r : r) * 2, ad = d < 0 ? -d : d;
        if (twice > ad || (twice == ad && (q & 1) != 0)) q += ((n < 0) != (d < 0)) ? -1 : 1;
        if (q > INT64_MAX || q < INT64_MIN) RaiseOverflow();
        return static_cast<int64_t>(q);
    }

    int64_t FValue = 0;
};
