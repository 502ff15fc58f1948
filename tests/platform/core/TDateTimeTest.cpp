#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "FusoHorario.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <ctime>
#include <gtest/gtest.h>

TEST(TDateTime, EncodeAndDecodeAroundTheEpoch)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30).Value, 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1).Value, 2);
    EXPECT_EQ(EncodeDate(2019, 1, 31).Value, 43496);
    EXPECT_EQ(EncodeDate(1899, 12, 29).Value, -1);
    int y, m, d;
    DecodeDate(TDateTime(43496.75), y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(2019, 1, 31));
    EXPECT_EQ(YearOf(TDateTime()), 1899);
    EXPECT_EQ(MonthOf(TDateTime()), 12);
    EXPECT_EQ(DayOf(TDateTime()), 30);
    EXPECT_THROW(EncodeDate(2019, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2019, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDateTime(2019, 1, 1, 24, 0, 0), EConvertError);
}

TEST(TDateTime, MonthArithmetic)
{
    EXPECT_EQ(StartOfTheMonth(EncodeDate(2016, 2, 17)), EncodeDate(2016, 2, 1));
    EXPECT_EQ(DateOf(EndOfTheMonth(EncodeDate(2016, 2, 17))), EncodeDate(2016, 2, 29));
    EXPECT_EQ(FormatDateTime("hh:nn:ss.zzz", EndOfTheMonth(EncodeDate(2016, 2, 17))), "23:59:59.999");
    EXPECT_EQ(IncMonth(EncodeDate(2019, 1, 31)), EncodeDate(2019, 2, 28));
    EXPECT_EQ(IncMonth(EncodeDate(2019, 1, 31), -2), EncodeDate(2018, 11, 30));
    EXPECT_EQ(IncMonth(EncodeDate(2019, 12, 15), 1), EncodeDate(2020, 1, 15));
    EXPECT_EQ(IncDay(EncodeDate(2019, 2, 28)), EncodeDate(2019, 3, 1));
    EXPECT_EQ(DaysInMonth(EncodeDate(2100, 2, 1)), 28);
    EXPECT_EQ(DaysInMonth(EncodeDate(2000, 2, 1)), 29);
    EXPECT_EQ(DateOf(EncodeDateTime(2019, 5, 5, 13, 0, 0)), EncodeDate(2019, 5, 5));
}

TEST(TDateTime, FormatPatterns)
{
    const TDateTime dt = EncodeDateTime(2019, 1, 5, 7, 8, 9);
    EXPECT_EQ(FormatDateTime("ddmmyyyy", dt), "05012019");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", dt), "05/01/2019 07:08:09");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", dt), "2019-01-05");
    EXPECT_EQ(FormatDateTime("d/m/yy", dt), "5/1/19");
    EXPECT_EQ(FormatDateTime("'dia' dd", dt), "dia 05");
    EXPECT_EQ(FormatDateTime("ddmmyyyy", TDateTime()), "30121899");
}

TEST(TDateTime, StrToDateTimeDefAcceptsBothFormsAndFallsBack)
{
    const TDateTime def(-7);
    EXPECT_EQ(StrToDateTimeDef("31/01/2019", def), EncodeDate(2019, 1, 31));
    EXPECT_EQ(StrToDateTimeDef("31/01/2019 23:59:59", def), EncodeDateTime(2019, 1, 31, 23, 59, 59));
    EXPECT_EQ(StrToDateTimeDef("2019-01-31 00:00:00", def), EncodeDate(2019, 1, 31));
    EXPECT_EQ(StrToDateTimeDef("2019-01-31T10:30", def), EncodeDateTime(2019, 1, 31, 10, 30, 0));
    for (const char* bad : {"", "31/02/2019", "2019-13-01", "x", "31/01/2019 25:00:00", "2019/01/31"})
        EXPECT_EQ(StrToDateTimeDef(bad, def), def) << bad;
}

TEST(TDateTime, QtConversionsKeepZeroAsNoDate)
{
    EXPECT_FALSE(ToQDate(TDateTime()).isValid());
    EXPECT_EQ(FromQDate(QDate()), TDateTime());
    EXPECT_EQ(ToQDate(EncodeDate(2020, 2, 29)), QDate(2020, 2, 29));
    EXPECT_EQ(FromQDate(QDate(2020, 2, 29)), EncodeDate(2020, 2, 29));
    const QDateTime qdt = WallClock(QDate(2021, 6, 1), QTime(12, 30, 15));
    EXPECT_EQ(ToQDateTime(FromQDateTime(qdt)), qdt);
    EXPECT_EQ(DateOf(Now()), Date());
}

// The process's zone is fixed as the system's when TZ names none, and a zone the user named is kept: local times
// read from the database stay the ones the C library gave before.
TEST(TDateTime, TheProcessZoneIsTheSystemsOrTheOneTheUserNamed)
{
    const QByteArray antes = qgetenv("TZ");
    const QList<QDateTime> horas = {QDateTime(QDate(2018, 11, 4), QTime(12, 0)),
                                    QDateTime(QDate(2025, 6, 30), QTime(23, 59, 59))};
    const auto instantes = [&] {
        QList<qint64> t;
        for (const QDateTime& h : horas) t << QDateTime(h.date(), h.time()).toMSecsSinceEpoch();
        return t;
    };
    qunsetenv("TZ");
    tzset();
    const QList<qint64> doSistema = instantes();
    FixarFusoHorarioDoProcesso();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(instantes(), doSistema);

    // A zone of the POSIX form needs no zone files on the machine.
    qputenv("TZ", "<-03>3");
    tzset();
    FixarFusoHorarioDoProcesso();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("<-03>3"));
    for (const QDateTime& h : horas) EXPECT_EQ(QDateTime(h.date(), h.time()).offsetFromUtc(), -3 * 3600);

    if (antes.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", antes);
    tzset();
}

// Under Brazil's zone the first hour of the days summer time began does not exist on the local clock; the program's
// dates and times are the wall times themselves, the same under any zone: none is invalid, moved or lost.
TEST(TDateTime, WallTimesOfTheDaysSummerTimeBeganAreKeptUnderBrazilsZone)
{
    using namespace vireo::test;
    for (const char* zona : {kSaoPaulo, "UTC"}) {
        SCOPED_TRACE(zona);
        FusoHorario fuso(zona);
        for (const QDate& dia : {kInicioDoVerao2017, kInicioDoVerao2018}) {
            SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(SemPrimeiraHora(dia), zona == kSaoPaulo) << "o fuso pedido não vale (faltam os arquivos de fusos?)";
            for (const QTime& hora : {QTime(0, 0), QTime(0, 30), QTime(0, 59, 59), QTime(23, 59, 59)}) {
                SCOPED_TRACE(hora.toString().toStdString());
                const TDateTime t = EncodeDateTime(dia.year(), dia.month(), dia.day(), hora.hour(), hora.minute(),
                                                   hora.second());
                const QDateTime q = ToQDateTime(t);
                ASSERT_TRUE(q.isValid());
                EXPECT_EQ(q.date(), dia);
                EXPECT_EQ(q.time(), hora);
                EXPECT_EQ(FromQDateTime(q), t);
                // One the machine's clock made (a picker in the local zone) says its own date and time too.
                EXPECT_EQ(FromQDateTime(QDateTime(dia, hora)), t);
                EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", t),
                          dia.toString("dd/MM/yyyy") + " " + hora.toString("HH:mm:ss"));
                EXPECT_EQ(StrToDateTimeDef(dia.toString(Qt::ISODate) + " " + hora.toString("HH:mm:ss"), TDateTime()), t);
                // A day later and earlier is the same wall time, whatever the clock did in between.
                EXPECT_EQ(ToQDateTime(IncDay(t)), WallClock(dia.addDays(1), hora));
                EXPECT_EQ(ToQDateTime(IncDay(t, -1)), WallClock(dia.addDays(-1), hora));
                EXPECT_EQ(DateOf(t), EncodeDate(dia.year(), dia.month(), dia.day()));
                EXPECT_EQ(ToQDateTime(DateOf(t)), WallClock(dia, QTime(0, 0)));
            }
        }
    }
}
