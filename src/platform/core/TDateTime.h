#pragma once
// Dates as a day count from 1899-12-30 with the time of day as the fraction; 0 means "no date".
#include <compare>

class QDate;
class QDateTime;
class QTime;
class QString;

struct TDateTime {
    double Value = 0;

    constexpr TDateTime() = default;
    explicit constexpr TDateTime(double value) : Value(value) {}

    constexpr bool IsZero() const { return Value == 0; }
    friend constexpr bool operator==(TDateTime a, TDateTime b) = default;
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) = default;
    friend constexpr TDateTime operator+(TDateTime a, double days) { return TDateTime(a.Value + days); }
    friend constexpr TDateTime operator-(TDateTime a, double days) { return TDateTime(a.Value - days); }
    friend constexpr double operator-(TDateTime a, TDateTime b) { return a.Value - b.Value; }
};

// Raise EConvertError on a day, month or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec);
int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);
bool IsValidDate(int year, int month, int day);
int DaysInAMonth(int year, int month);
int DaysInMonth(TDateTime dt);
TDateTime DateOf(TDateTime dt);
TDateTime StartOfTheMonth(TDateTime dt);
TDateTime EndOfTheMonth(TDateTime dt); // last day, 23:59:59.999
TDateTime IncMonth(TDateTime dt, int months = 1); // day clamped to the target month's length
TDateTime IncDay(TDateTime dt, int days = 1);
TDateTime Now();
TDateTime Date();
// Fixes the process's local time zone as the system's (/etc/localtime) when TZ does not name one. Without TZ the C
// library checks that file again at every local-time conversion, a stat for each date and time read from the
// database. Called first thing in main, before any thread starts.
void FixarFusoHorarioDoProcesso();

// Tokens: d dd m mm yy yyyy h hh n nn s ss zzz; text between quotes and any other character is copied.
QString FormatDateTime(const QString& pattern, TDateTime dt);

// "dd/mm/yyyy[ hh:mm[:ss]]" or ISO "yyyy-mm-dd[ hh:mm[:ss]]" (also with 'T'); anything else gives def.
TDateTime StrToDateTimeDef(const QString& text, TDateTime def);

// A calendar date and wall time with no zone behind it (Qt's UTC spec), as the databases hold them: in the
// machine's zone a wall time inside a summer-time gap would be invalid, and one of the doubled hour ambiguous.
// Every QDateTime the program makes from a date and a time is one of these.
QDateTime WallClock(const QDate& date, const QTime& time);

// An invalid QDate/QDateTime maps to 0 and back. A QDateTime is read by its own date and time, whatever its zone.
QDate ToQDate(TDateTime dt);
QDateTime ToQDateTime(TDateTime dt);
TDateTime FromQDate(const QDate& date);
TDateTime FromQDateTime(const QDateTime& dateTime);
