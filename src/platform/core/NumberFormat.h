#pragma once
// Locale-free number text: the decimal comma and the pt-BR grouping are assembled here, never by the C or Qt locale.
#include <cstdint>

class QString;

// value × 10^decimals (decimals 0 to 9) rounded half up (the magnitude: half away from zero) on the decimal the value
// stands for: a double's binary noise is absorbed, so 100.005 (held as 100.00499...) is a tie and rounds up; a
// value that differs from a tie by less than about 2^-50 of itself is that tie. The one rule for a floating value
// written anywhere. Raises EInvalidOp for NaN or infinity, Currency's overflow for a result beyond int64.
int64_t RoundHalfUpScaled(long double value, int decimals);

// value rounded to `decimals` as RoundHalfUpScaled does (beyond int64, reduced to 18 significant digits first, then
// half away from zero). "-" only when the rounded value is not zero. Raises EInvalidOp for NaN or infinity.
QString FormatFixed(long double value, int decimals, bool grouped = false, char16_t decimalSep = u',');

// A value in ten-thousandths (Currency::raw) rounded exactly, half up (away from zero), to `decimals`;
// more than four decimals show the four held ones followed by zeros.
QString FormatFixedRaw4(int64_t raw, int decimals, bool grouped = false, char16_t decimalSep = u',');
// The same text appended to `out` (no temporary string): the writers' hot path.
void AppendFixedRaw4(QString& out, int64_t raw, int decimals, bool grouped = false, char16_t decimalSep = u',');
// The same text for at most four decimals (more are the caller's zeros) written into `out`, which has room
// for FormatFixedRaw4Room characters; returns how many were written. Lets a writer put it straight into a line.
inline constexpr int FormatFixedRaw4Room = 32;
int FormatFixedRaw4Into(char16_t* out, int64_t raw, int decimals, bool grouped = false, char16_t decimalSep = u',');

// `units` (a value × 10^decimals, as RoundHalfUpScaled gives it; decimals 0 to 9) written into `out`, which has room
// for FormatFixedRaw4Room characters; returns how many were written. "-" whenever units is negative.
int FormatScaledInto(char16_t* out, int64_t units, int decimals, bool grouped = false, char16_t decimalSep = u',');

// Value rounded half up to `decimals` (0 to 4) as RoundHalfUpScaled does, in ten-thousandths (Currency::raw):
// one rounding, never four decimals first and then fewer. Currency's overflow outside the range.
int64_t RoundToRaw4(long double value, int decimals = 4);
