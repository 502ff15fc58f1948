/*
 * Converts between the QVariant forms a dataset stores for each TFieldType and the typed values
 * callers read and write. The To* functions read a stored value as one type and mostly dispatch on
 * the column type; ToDateTime dispatches on the variant's own type. The From* functions build the
 * stored form for a target column, and FromVariant routes any variant to the matching From* by its
 * runtime type. DECIMAL values travel as exact text and are parsed into ten-thousandths by
 * ParseDecimalRaw4, so BCD reads and writes skip double rounding unless a double is asked for.
 * User-facing text uses a decimal comma and dd/mm/yyyy, while BCD column text uses '.'.
 */
#include "platform/data/FieldValue.h"

#include <type_traits>
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cmath>

namespace fieldvalue {

namespace {

// A value no parse of real text can give: marks "not a date".
constexpr double NotADate = -1.0e12;

// Every conversion failure in this file goes through here, so messages share one form naming the
// text and the expected kind, e.g. 'abc' is not a valid integer value.
[[noreturn]] void RaiseConvert(const QString& text, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

// Turns a count of ten-thousandths into decimal text, e.g. raw -1234500 gives whole part 123 and
// remainder 4500, so the result is "-123.45".
QString Raw4ToDecimalText(int64_t raw)
{
    // "123.4567" trimmed of trailing zeros, '.' as separator (the form the server reads).
    const bool neg = raw < 0;
    // Negating in unsigned arithmetic keeps INT64_MIN from overflowing, since its magnitude has no
    // signed 64-bit form.
    const uint64_t a = neg ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    // 32 bytes covers the worst case: a sign, 19 whole digits, '.', and 4 fraction digits.
    char buf[32];
    char* p = buf;
    if (neg) *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, a / 10000).ptr;
    uint64_t frac = a % 10000;
    if (frac) {
        *p++ = '.';
        // Emits fraction digits from the thousandths place down and stops once the rest is zero,
        // which trims trailing zeros: 4500 gives '4', leaves 500, gives '5', leaves 0, stop.
        for (uint64_t scale = 1000; frac; scale /= 10) {
            *p++ = char('0' + frac / scale);
            frac %= scale;
        }
    }
    return QString::fromLatin1(buf, p - buf);
}

// The decimal text a DECIMAL column holds as a double, correctly rounded as QString::toDouble gives it.
double DecimalTextToDouble(const QString& text)
{
    char buf[64];
    const qsizetype n = text.size();
    if (n > 0 && n < qsizetype(sizeof buf)) {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text[i].unicode();
            // Any non-ASCII character abandons the copy and lets QString parse the whole text.
            if (c > 127) return text.toDouble();
            buf[i] = char(c);
        }
        return TextToDouble(buf, size_t(n));
    }
    return text.toDouble();
}

// Shortest text of a double that reads back to the same double, '.' as separator.
QString DoubleToDecimalText(double v)
{
    // Infinity and NaN have no decimal text, so they raise here before reaching the column.
    if (!std::isfinite(v)) throw EConvertError(QStringLiteral("Invalid floating point value"));
    // The 'f' format never writes an exponent, e.g. 1e20 becomes "100000000000000000000". This
    // keeps the text in the plain form FromString requires for BCD columns.
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// Decimal text with '.' or ',' to double; false when it is no number.
bool ParseFloat(QStringView text, double& out)
{
    // Surrounding blanks are ignored, and blank text counts as no number.
    QString t = text.trimmed().toString();
    if (t.isEmpty()) return false;
    t.replace(u',', u'.');
    bool ok = false;
    out = t.toDouble(&ok);
    // A parse that yields infinity or NaN also counts as no number.
    return ok && std::isfinite(out);
}

TDateTime ParseDateText(const QString& text)
{
    // StrToDateTimeDef hands back the sentinel as its default, so equality with NotADate means the
    // text did not parse as a date.
    const TDateTime dt = StrToDateTimeDef(text.trimmed(), TDateTime(NotADate));
    if (dt.Value == NotADate) RaiseConvert(text, "date and time");
    return dt;
}

// Zero-pads to two digits, e.g. 5 gives "05" and 12 gives "12".
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

Kind KindOf(TFieldType type)
{
    switch (type) {
    // Booleans count as numbers, so filters and ToBoolean treat them through ToFloat.
    case ftInteger: case ftLargeint: case ftFloat: case ftBCD: case ftBoolean: return kNumber;
    case ftDate: case ftTime: case ftDateTime: return kDate;
    case ftBlob: return kBlob;
    // Every type not listed, including string, memo and unknown, is treated as text.
    default: return kText;
    }
}

namespace {

// Shared by the UTF-16 and the byte forms of the text.
template <class View>
bool ParseDecimalRaw4Of(View t, int64_t& raw)
{
    // Reads one character as UTF-16. Bytes are widened through unsigned char so values above 127
    // are not sign-extended.
    const auto at = [&t](qsizetype i) -> char16_t {
        if constexpr (std::is_same_v<View, QStringView>) return t[i].unicode();
        else return char16_t(static_cast<unsigned char>(t[i]));
    };
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    // Leading and trailing white space is skipped by moving the bounds inward. Text that is all
    // blanks fails.
    qsizetype b = 0, e = t.size();
    while (b < e && QChar(at(b)).isSpace()) ++b;
    while (e > b && QChar(at(e - 1)).isSpace()) --e;
    if (b == e) return false;
    bool neg = false;
    qsizetype i = b;
    // At most one sign is taken, and neg records whether it was '-'.
    if (at(i) == u'-' || at(i) == u'+') { neg = at(i) == u'-'; ++i; }
    __int128 whole = 0;
    int digits = 0;
    while (i < e && digit(at(i))) {
        whole = whole * 10 + (at(i) - u'0');
        // Stops before whole*10 could ever overflow __int128. Any whole part beyond int64 cannot
        // give a valid raw value anyway.
        if (whole > (__int128)INT64_MAX) return false;
        ++i; ++digits;
    }
    int64_t frac = 0;
    int fracDigits = 0;
    // The fifth fraction digit decides rounding. roundDigit stays -1 when there are four or fewer
    // decimals, and stickyNonZero records any nonzero digit after it.
    int roundDigit = -1;
    bool stickyNonZero = false;
    if (i < e && (at(i) == u'.' || at(i) == u',')) {
        ++i;
        while (i < e && digit(at(i))) {
            const int dgt = at(i) - u'0';
            if (fracDigits < 4) { frac = frac * 10 + dgt; ++fracDigits; }
            else if (roundDigit < 0) roundDigit = dgt;
            else if (dgt) stickyNonZero = true;
            ++i; ++digits;
        }
    }
    // Fails on leftover characters such as 'e', a second separator or inner blanks, and on text
    // with no digit at all like "-" or ".". Forms like "5." and ".5" pass.
    if (i != e || digits == 0) return false;
    // Pads the fraction to exactly four digits, e.g. "12.5" gives frac 5000 and r 125000.
    while (fracDigits < 4) { frac *= 10; ++fracDigits; }
    __int128 r = whole * 10000 + frac;
    // Rounds half to even on the magnitude. "1.23456" gives 12345 with round digit 6, so r becomes
    // 12346. "0.00015" gives r 1 (odd), which rounds up to 2. "0.00025" gives r 2 (even), which
    // stays 2.
    if (roundDigit > 5 || (roundDigit == 5 && (stickyNonZero || (r & 1)))) ++r;
    if (neg) r = -r;
    // The range is checked after the sign is applied, because whole*10000 can exceed int64 even
    // when whole fit.
    if (r > (__int128)INT64_MAX || r < (__int128)INT64_MIN) return false;
    raw = static_cast<int64_t>(r);
    return true;
}

} // namespace

bool ParseDecimalRaw4(QStringView text, int64_t& raw) { return ParseDecimalRaw4Of(text, raw); }
bool ParseDecimalRaw4(QByteArrayView text, int64_t& raw) { return ParseDecimalRaw4Of(text, raw); }

double TextToDouble(const char* data, size_t length)
{
    double d = 0;
    const auto [end, ec] = std::from_chars(data, data + length, d);
    if (ec == std::errc() && end == data + length) return d;
    return QString::fromLatin1(data, qsizetype(length)).toDouble();
}

QString FloatToStr(double value)
{
    // NaN and the infinities get fixed words, because QString::number would give its own
    // spellings.
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // With 'g' and 15 significant digits, trailing zeros are dropped, and Qt switches to an
    // exponent for very large or small magnitudes.
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0) {
        // 1e+20 -> 1E20, 1e-05 -> 1E-5
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        bool negExp = exp.startsWith(u'-');
        // Normalizes the exponent by dropping the '+' and any leading zeros, e.g. "2.5e-07"
        // becomes "2.5E-7" before the comma swap.
        if (exp.startsWith(u'-') || exp.startsWith(u'+')) exp.remove(0, 1);
        while (exp.size() > 1 && exp.startsWith(u'0')) exp.remove(0, 1);
        s = mant + QStringLiteral("E") + (negExp ? QStringLiteral("-") : QString()) + exp;
    }
    // Comes last so the mantissa's '.' also becomes ',', e.g. "2,5E-7".
    s.replace(u'.', u',');
    return s;
}

QString ToString(const QVariant& v, TFieldType type)
{
    // NULL reads as empty text for every column type.
    if (VarIsNull(v)) return QString();
    switch (type) {
    case ftInteger: case ftLargeint: return QString::number(v.toLongLong());
    case ftFloat: return FloatToStr(v.toDouble());
    case ftBCD: {
        QString s = v.toString();
        // Trailing zeros are trimmed only after a '.', so "100" stays, while "12.500" becomes
        // "12.5" and "3.000" becomes "3".
        if (s.contains(u'.')) {
            while (s.endsWith(u'0')) s.chop(1);
            if (s.endsWith(u'.')) s.chop(1);
        }
        // A negative zero such as "-0.000" trims to "-0" and is shown as "0".
        if (s == QLatin1String("-0")) s = QStringLiteral("0");
        s.replace(u'.', u',');
        return s;
    }
    case ftBoolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftDate: case ftDateTime: case ftTime: {
        const TDateTime dt = ToDateTime(v, type);
        int y, m, d, hh, nn, ss, ms;
        DecodeDate(dt, y, m, d);
        DecodeTime(dt, hh, nn, ss, ms);
        // Milliseconds are dropped, and every part is zero-padded to two digits.
        const QString time = TwoDigits(hh) + u':' + TwoDigits(nn) + u':' + TwoDigits(ss);
        if (type == ftTime) return time;
        // The date reads day/month/year, with the year padded to four digits.
        QString date = TwoDigits(d) + u'/' + TwoDigits(m) + u'/' + QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
        // The time is appended only when it is not midnight. A date-time at 00:00:00 prints as the
        // date alone.
        if (type == ftDateTime && (hh || nn || ss)) date += u' ' + time;
        return date;
    }
    // Blob bytes are decoded as UTF-8.
    case ftBlob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

qint64 ToLargeInt(const QVariant& v, TFieldType type)
{
    // NULL reads as 0.
    if (VarIsNull(v)) return 0;
    switch (type) {
    case ftInteger: case ftLargeint: case ftBoolean: return v.toLongLong();
    case ftFloat: {
        // Rounds under the current floating-point rounding mode. The ±9.2e18 bound stays inside
        // int64, and NaN also fails the test and raises.
        const double r = std::nearbyint(v.toDouble());
        if (!(r >= -9.2e18 && r <= 9.2e18)) throw EConvertError(QStringLiteral("Integer overflow"));
        return static_cast<qint64>(r);
    }
    case ftBCD: {
        int64_t raw = 0;
        if (!ParseDecimalRaw4(v.toString(), raw)) return 0;
        // Rounds the decimal to an integer half to even. 25000 gives q 2 with rem 5000, which
        // stays 2. 35000 gives 4. -35000 gives q -3 with rem -5000, which becomes -4. Unparseable
        // text reads as 0.
        int64_t q = raw / 10000, rem = raw % 10000;
        if (rem > 5000 || (rem == 5000 && (q & 1))) ++q;
        else if (rem < -5000 || (rem == -5000 && (q & 1))) --q;
        return q;
    }
    // A date reads as its whole day count, truncated toward zero.
    case ftDate: case ftDateTime: case ftTime: return static_cast<qint64>(std::trunc(ToDateTime(v, type).Value));
    default: {
        bool ok = false;
        // Other text must be a whole integer after trimming, or it reads as 0. "1.5" also gives 0.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    }
}

double ToFloat(const QVariant& v, TFieldType type)
{
    if (VarIsNull(v)) return 0;
    switch (type) {
    case ftInteger: case ftLargeint: case ftBoolean: return static_cast<double>(v.toLongLong());
    case ftFloat: return v.toDouble();
    // BCD text goes through the correctly rounded path, not through QVariant's own conversion.
    case ftBCD: return DecimalTextToDouble(v.toString());
    case ftDate: case ftDateTime: case ftTime: return ToDateTime(v, type).Value;
    default: {
        const QString s = v.toString();
        // Blank text reads as 0, while any other non-number raises.
        if (s.trimmed().isEmpty()) return 0;
        double d = 0;
        if (!ParseFloat(s, d)) RaiseConvert(s, "floating point value");
        return d;
    }
    }
}

Currency ToCurrency(const QVariant& v, TFieldType type)
{
    // NULL gives a default-constructed Currency.
    if (VarIsNull(v)) return Currency();
    switch (type) {
    case ftInteger: case ftLargeint: case ftBoolean: return Currency(static_cast<long long>(v.toLongLong()));
    case ftFloat: return Currency(v.toDouble());
    case ftDate: case ftDateTime: case ftTime: return Currency(ToDateTime(v, type).Value);
    default: {
        const QString s = v.toString();
        // Blank text gives an empty Currency for text columns. In a BCD column, blank text falls
        // through to ParseDecimalRaw4, which fails and raises.
        if (type != ftBCD && s.trimmed().isEmpty()) return Currency();
        int64_t raw = 0;
        if (!ParseDecimalRaw4(s, raw)) RaiseConvert(s, "floating point value");
        // The parsed ten-thousandths become the Currency's raw value directly, with no trip
        // through double.
        return Currency::FromRaw(raw);
    }
    }
}

TDateTime ToDateTime(const QVariant& v, TFieldType type)
{
    if (VarIsNull(v)) return TDateTime();
    // Dispatches on what the variant actually holds, not on the column type, so a QDate stored in
    // any column reads as that date.
    switch (v.metaType().id()) {
    case QMetaType::QDate: return FromQDate(v.toDate());
    case QMetaType::QDateTime: return FromQDateTime(v.toDateTime());
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        // An invalid QTime reads as the zero date-time, like NULL.
        return t.isValid() ? EncodeTime(t.hour(), t.minute(), t.second(), t.msec()) : TDateTime();
    }
    case QMetaType::QString: {
        const QString s = v.toString();
        if (s.trimmed().isEmpty()) return TDateTime();
        // Text in a number column is a day count, read through ToFloat, e.g. "1,5" gives 1.5.
        if (KindOf(type) == kNumber) return TDateTime(ToFloat(v, type));
        return ParseDateText(s);
    }
    default:
        // Other numeric variants are taken as a day count. Anything else is parsed as date text
        // and raises if it is none.
        if (VarIsNumeric(v)) return TDateTime(static_cast<double>(VarToLongDouble(v)));
        return ParseDateText(v.toString());
    }
}

bool ToBoolean(const QVariant& v, TFieldType type)
{
    if (VarIsNull(v)) return false;
    switch (KindOf(type)) {
    // Number columns, booleans included, read true for any nonzero value.
    case kNumber: return ToFloat(v, type) != 0;
    default: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return false;
        const QChar c = s[0].toUpper();
        // Only the first non-blank character counts, case-insensitively. "yes", "true", "S" and
        // "1" read true, while "no", "0" and "False" read false.
        return c == u'T' || c == u'Y' || c == u'S' || c == u'1';
    }
    }
}

QVariant FromString(const QString& value, TFieldType type)
{
    switch (type) {
    // Text columns keep the value untouched, blanks included, and never turn it into NULL.
    case ftString: case ftMemo: case ftUnknown: return value;
    // Blobs store the UTF-8 bytes of the text.
    case ftBlob: return value.toUtf8();
    default: break;
    }
    const QString t = value.trimmed();
    // For every other column, blank text is stored as NULL.
    if (t.isEmpty()) return QVariant();
    switch (type) {
    case ftInteger: case ftLargeint: {
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        // The error names the untrimmed input.
        if (!ok) RaiseConvert(value, "integer value");
        return n;
    }
    // Booleans are stored as int 1 or 0, using the text rules of ToBoolean.
    case ftBoolean: return ToBoolean(t, ftString) ? 1 : 0;
    case ftFloat: {
        double d = 0;
        if (!ParseFloat(t, d)) RaiseConvert(value, "floating point value");
        return d;
    }
    case ftBCD: {
        // Keep every decimal the text gives; only check that it is a number.
        QString s = t;
        s.replace(u',', u'.');
        double d = 0;
        if (!ParseFloat(s, d) || s.contains(u'e', Qt::CaseInsensitive)) RaiseConvert(value, "floating point value");
        return s;
    }
    // Date text is parsed first, then shaped to the column as FromDateTime does.
    case ftDate: case ftDateTime: case ftTime: return FromDateTime(ParseDateText(t), type);
    default: return value;
    }
}

QVariant FromLargeInt(qint64 value, TFieldType type)
{
    switch (type) {
    // Text, memo and unknown columns get the decimal digits of the integer.
    case ftString: case ftMemo: case ftUnknown: return QString::number(value);
    case ftBlob: return QByteArray::number(value);
    case ftFloat: return static_cast<double>(value);
    // BCD columns store the integer as exact decimal text.
    case ftBCD: return QString::number(value);
    // Booleans are normalized to int 1 or 0.
    case ftBoolean: return value != 0 ? 1 : 0;
    // An integer written to a date column is a day count.
    case ftDate: case ftDateTime: case ftTime: return FromDateTime(TDateTime(static_cast<double>(value)), type);
    default: return value;
    }
}

QVariant FromFloat(double value, TFieldType type)
{
    // Rejects infinity and NaN for every column type before any conversion.
    if (!std::isfinite(value)) throw EConvertError(QStringLiteral("Invalid floating point value"));
    switch (type) {
    case ftString: case ftMemo: case ftUnknown: return FloatToStr(value);
    case ftBlob: return FloatToStr(value).toUtf8();
    // Rounds through ToLargeInt, so the value takes its rounding mode and raises Integer overflow
    // beyond ±9.2e18.
    case ftInteger: case ftLargeint: return FromLargeInt(ToLargeInt(value, ftFloat), type);
    // BCD gets the shortest decimal text that reads back as the same double.
    case ftBCD: return DoubleToDecimalText(value);
    case ftBoolean: return value != 0 ? 1 : 0;
    case ftDate: case ftDateTime: case ftTime: return FromDateTime(TDateTime(value), type);
    default: return value;
    }
}

QVariant FromCurrency(Currency value, TFieldType type)
{
    switch (type) {
    // BCD keeps the four-decimal value exactly, with trailing zeros trimmed.
    case ftBCD: return Raw4ToDecimalText(value.raw());
    // Text columns get the same digits with a decimal comma.
    case ftString: case ftMemo: case ftUnknown: return Raw4ToDecimalText(value.raw()).replace(u'.', u',');
    case ftFloat: return value.ToDouble();
    // Integers are rounded half to even through the BCD text path, e.g. raw 25000 gives "2.5" and
    // then 2.
    case ftInteger: case ftLargeint: return ToLargeInt(Raw4ToDecimalText(value.raw()), ftBCD);
    // Dates, booleans and blobs take the double path of FromFloat.
    default: return FromFloat(value.ToDouble(), type);
    }
}

QVariant FromDateTime(TDateTime value, TFieldType type)
{
    // 0 is "no date" throughout the program: it is stored as NULL.
    if (value.IsZero()) return QVariant();
    switch (type) {
    // Keeps only the date part, as ToQDate gives it.
    case ftDate: return ToQDate(value);
    case ftDateTime: return ToQDateTime(value);
    case ftTime: {
        int h, n, s, ms;
        // Keeps only the time of day, down to milliseconds.
        DecodeTime(value, h, n, s, ms);
        return QTime(h, n, s, ms);
    }
    case ftString: case ftMemo: case ftUnknown: {
        // Formats as date-time text, e.g. "05/03/2024" alone when the time is midnight.
        QString s = ToString(ToQDateTime(value), ftDateTime);
        return s;
    }
    // Other columns receive the day count as a number.
    default: return FromFloat(value.Value, type);
    }
}

QVariant FromBoolean(bool value, TFieldType type)
{
    switch (KindOf(type)) {
    // Number columns receive 1 or 0 in their own form, e.g. 1.0 for a float column.
    case kNumber: return FromLargeInt(value ? 1 : 0, type);
    // Every other kind, date and blob columns included, receives the text True or False.
    default: return value ? QStringLiteral("True") : QStringLiteral("False");
    }
}

QVariant FromVariant(const QVariant& value, TFieldType type)
{
    if (VarIsNull(value)) return QVariant();
    // Currency is a registered user type without a fixed QMetaType id, so it is matched before the
    // switch. It keeps its exact decimal through FromCurrency.
    if (value.metaType() == QMetaType::fromType<Currency>()) return FromCurrency(value.value<Currency>(), type);
    switch (value.metaType().id()) {
    case QMetaType::QString: return FromString(value.toString(), type);
    case QMetaType::Bool: return FromBoolean(value.toBool(), type);
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return FromLargeInt(value.toLongLong(), type);
    case QMetaType::Double: case QMetaType::Float: return FromFloat(value.toDouble(), type);
    case QMetaType::QDate: return FromDateTime(FromQDate(value.toDate()), type);
    case QMetaType::QDateTime: return FromDateTime(FromQDateTime(value.toDateTime()), type);
    case QMetaType::QTime: return FromDateTime(ToDateTime(value, ftTime), type);
    case QMetaType::QByteArray:
        // A byte array passes through unchanged into a blob column. Elsewhere it is read as UTF-8
        // text.
        if (type == ftBlob) return value;
        return FromString(QString::fromUtf8(value.toByteArray()), type);
    // Unlisted variant types are written through their text form.
    default: return FromString(value.toString(), type);
    }
}

TFieldType TypeOfVariant(const QVariant& v)
{
    // Currency parameters are typed as BCD, which keeps their exact decimals.
    if (v.metaType() == QMetaType::fromType<Currency>()) return ftBCD;
    switch (v.metaType().id()) {
    case QMetaType::QString: return ftString;
    case QMetaType::Bool: return ftBoolean;
    // Integer types up to int and unsigned int map to ftInteger, while long and 64-bit types map
    // to ftLargeint.
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: return ftInteger;
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong: return ftLargeint;
    case QMetaType::Double: case QMetaType::Float: return ftFloat;
    case QMetaType::QDate: return ftDate;
    case QMetaType::QDateTime: return ftDateTime;
    case QMetaType::QTime: return ftTime;
    case QMetaType::QByteArray: return ftBlob;
    default: return ftUnknown;
    }
}

} // namespace fieldvalue
