#pragma once
// Locale-free number text: the decimal comma and the pt-BR grouping are assembled here, never by the C or Qt locale.
#include <cstdint>

class QString;

// value reduced to 18 significant digits, then rounded to `decimals` half away from zero.
// "-" only when the rounded value is not zero. Raises EInvalidOp for NaN or infinity.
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

// Value × 10000 rounded half to even into an int64; EInvalidOp outside the range.
int64_t RoundToRaw4(long double value);
