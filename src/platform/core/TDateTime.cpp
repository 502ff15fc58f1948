/*
 * Holds a date and time as a double: the whole part counts days from 1899-12-30, and the fraction
 * is the time of day. Calendar dates go through Qt's Julian day numbers. Before day zero the
 * fraction is subtracted, so the time is its magnitude; DayNumber, MsOfDay and Combine keep that
 * rule in every decode and rebuild. Text parsing takes day/month/year or ISO dates, and
 * conversions to QDateTime use a UTC wall clock so no zone shifts the stored time.
 */
#include "platform/core/TDateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <ctime>

namespace {

// Adding this to a day count gives the argument for QDate::fromJulianDay.
constexpr qint64 JulianDayOfZero = 2415019; // 1899-12-30
constexpr double MsPerDay = 86400000.0;

// Truncates toward zero: -1.25 is day -1 (1899-12-29), and MsOfDay takes 0.25 from it, which is
// 06:00.
qint64 DayNumber(TDateTime dt) { return static_cast<qint64>(std::trunc(dt.Value)); }

QDate DateOfDay(qint64 day) { return QDate::fromJulianDay(JulianDayOfZero + day); }

int MsOfDay(TDateTime dt)
{
    // The time part is the magnitude of the fraction, also for dates before 1899-12-30.
    double frac = std::fabs(dt.Value - std::trunc(dt.Value));
    int ms = static_cast<int>(std::llround(frac * MsPerDay));
    // A fraction within half a millisecond of a whole day would round to 86400000; it is clamped
    // to the day's last millisecond so the date never moves.
    return ms >= 86400000 ? 86399999 : ms;
}

TDateTime Combine(qint64 day, int ms)
{
    const double frac = ms / MsPerDay;
    // Inverse of the split above: Combine(-1, 21600000) gives -1.25.
    return TDateTime(day >= 0 ? day + frac : day - frac);
}

} // namespace

bool IsValidDate(int year, int month, int day)
{
    // Narrows Qt's range to years 1 to 9999.
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

TDateTime EncodeDate(int year, int month, int day)
{
    if (!IsValidDate(year, month, day)) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return TDateTime(static_cast<double>(QDate(year, month, day).toJulianDay() - JulianDayOfZero));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    // 12:00:00.000 gives 0.5.
    return TDateTime((((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MsPerDay);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const TDateTime d = EncodeDate(year, month, day);
    const TDateTime t = EncodeTime(hour, minute, second, msec);
    // Joins date and time with the same sign rule as Combine.
    return d.Value >= 0 ? TDateTime(d.Value + t.Value) : TDateTime(d.Value - t.Value);
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    DateOfDay(DayNumber(dt)).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec)
{
    int ms = MsOfDay(dt);
    hour = ms / 3600000;
    minute = ms / 60000 % 60;
    second = ms / 1000 % 60;
    msec = ms % 1000;
}

int YearOf(TDateTime dt) { return DateOfDay(DayNumber(dt)).year(); }
int MonthOf(TDateTime dt) { return DateOfDay(DayNumber(dt)).month(); }
int DayOf(TDateTime dt) { return DateOfDay(DayNumber(dt)).day(); }

int DaysInAMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }
int DaysInMonth(TDateTime dt) { return DateOfDay(DayNumber(dt)).daysInMonth(); }

TDateTime DateOf(TDateTime dt) { return TDateTime(std::trunc(dt.Value)); }

TDateTime StartOfTheMonth(TDateTime dt)
{
    const QDate d = DateOfDay(DayNumber(dt));
    return EncodeDate(d.year(), d.month(), 1);
}

TDateTime EndOfTheMonth(TDateTime dt)
{
    const QDate d = DateOfDay(DayNumber(dt));
    return EncodeDateTime(d.year(), d.month(), d.daysInMonth(), 23, 59, 59, 999);
}

TDateTime IncMonth(TDateTime dt, int months)
{
    const QDate d = DateOfDay(DayNumber(dt));
    // Counts months from year 0 so a year boundary needs no special case: January 2023 + 1 gives
    // total 24277, which is year 2023, month 2.
    int total = d.year() * 12 + (d.month() - 1) + months;
    int year = total / 12, month = total % 12 + 1;
    // Clamps the day to the target month, so 31 January 2023 + 1 month is 28 February. A result
    // before year 1 makes EncodeDate raise.
    int day = std::min(d.day(), DaysInAMonth(year, month));
    // The time of day is carried over unchanged.
    return Combine(DayNumber(EncodeDate(year, month, day)), MsOfDay(dt));
}

TDateTime IncDay(TDateTime dt, int days) { return TDateTime(dt.Value + days); }

TDateTime Now() { return FromQDateTime(QDateTime::currentDateTime()); }
TDateTime Date() { return FromQDate(QDate::currentDate()); }

QString FormatDateTime(const QString& pattern, TDateTime dt)
{
    int y, m, d, hh, nn, ss, zz;
    DecodeDate(dt, y, m, d);
    DecodeTime(dt, hh, nn, ss, zz);
    auto num = [](int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); };
    QString out;
    const int n = pattern.size();
    for (int i = 0; i < n;) {
        const QChar c = pattern[i];
        // A quoted literal is copied without its quotes; an unclosed quote runs to the end of the
        // pattern.
        if (c == u'"' || c == u'\'') { // quoted literal
            int j = pattern.indexOf(c, i + 1);
            if (j < 0) j = n;
            out += pattern.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < n && pattern[i + run].toLower() == lc) ++run;
        switch (lc.unicode()) {
        case 'd': out += run >= 2 ? num(d, 2) : QString::number(d); break;
        case 'm': out += run >= 2 ? num(m, 2) : QString::number(m); break;
        // Fewer than three y's give two digits: 2024 gives "24".
        case 'y': out += run >= 3 ? num(y, 4) : num(y % 100, 2); break;
        case 'h': out += run >= 2 ? num(hh, 2) : QString::number(hh); break;
        case 'n': out += run >= 2 ? num(nn, 2) : QString::number(nn); break;
        case 's': out += run >= 2 ? num(ss, 2) : QString::number(ss); break;
        case 'z': out += run >= 3 ? num(zz, 3) : QString::number(zz); break;
        default: out += pattern.mid(i, run); break;
        }
        i += run;
    }
    return out;
}

TDateTime StrToDateTimeDef(const QString& text, TDateTime def)
{
    // Day/month/year with an optional time of hours and minutes and optional seconds, separated by
    // spaces or "T".
    static const QRegularExpression br(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    int y, m, d;
    QRegularExpressionMatch mt = br.match(text);
    if (mt.hasMatch()) {
        d = mt.captured(1).toInt(); m = mt.captured(2).toInt(); y = mt.captured(3).toInt();
    } else {
        mt = iso.match(text);
        if (!mt.hasMatch()) return def;
        y = mt.captured(1).toInt(); m = mt.captured(2).toInt(); d = mt.captured(3).toInt();
    }
    // Missing time groups capture empty text, which toInt reads as 0, so a date alone is midnight.
    const int hh = mt.captured(4).toInt(), nn = mt.captured(5).toInt(), ss = mt.captured(6).toInt();
    // Invalid fields return def rather than raising, and a day such as 31/02/2024 is caught here.
    if (!IsValidDate(y, m, d) || hh > 23 || nn > 59 || ss > 59) return def;
    return EncodeDateTime(y, m, d, hh, nn, ss);
}

// A zero TDateTime maps to the invalid QDate instead of 1899-12-30.
QDate ToQDate(TDateTime dt) { return dt.IsZero() ? QDate() : DateOfDay(DayNumber(dt)); }

// UTC spec keeps the given date and time exactly, with no zone offset or summer-time gap to alter
// them.
QDateTime WallClock(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::UTC); }

QDateTime ToQDateTime(TDateTime dt)
{
    if (dt.IsZero()) return QDateTime();
    return WallClock(DateOfDay(DayNumber(dt)), QTime::fromMSecsSinceStartOfDay(MsOfDay(dt)));
}

TDateTime FromQDate(const QDate& date)
{
    return date.isValid() ? TDateTime(static_cast<double>(date.toJulianDay() - JulianDayOfZero)) : TDateTime();
}

TDateTime FromQDateTime(const QDateTime& dateTime)
{
    // A local time inside a summer-time gap is invalid to Qt but keeps its date and time: those are what it says.
    if (!dateTime.date().isValid()) return TDateTime();
    // Only the date and clock reading are used; the QDateTime's zone is not applied.
    return Combine(dateTime.date().toJulianDay() - JulianDayOfZero, dateTime.time().msecsSinceStartOfDay());
}

void FixarFusoHorarioDoProcesso()
{
    // A TZ already set by the environment is respected.
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // ":/etc/localtime" is the C library's own default, named: the same zone, read once.
    qputenv("TZ", ":/etc/localtime");
    // tzset makes the C library's time functions take up the new TZ at once.
    tzset();
}
