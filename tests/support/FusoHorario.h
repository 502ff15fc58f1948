#pragma once
// The process's time zone for the length of a test, and the days that try it: Brazil's summer time began at
// midnight of these, so their first hour does not exist on the local clock.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>
#include <ctime>

namespace vireo::test {

inline constexpr const char* kSaoPaulo = "America/Sao_Paulo";

inline const QDate kInicioDoVerao2017(2017, 10, 15);
inline const QDate kInicioDoVerao2018(2018, 11, 4);

// Sets TZ (and the C library's zone) and puts back what it found, unset included.
class FusoHorario {
public:
    explicit FusoHorario(const char* zona) : FAntes(qgetenv("TZ")), FTinha(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zona);
        tzset();
    }
    ~FusoHorario()
    {
        if (FTinha)
            qputenv("TZ", FAntes);
        else
            qunsetenv("TZ");
        tzset();
    }
    FusoHorario(const FusoHorario&) = delete;
    FusoHorario& operator=(const FusoHorario&) = delete;

private:
    QByteArray FAntes;
    bool FTinha;
};

// Whether the process's zone skips the first hour of `dia`: proof that the zone a test asked for is in effect (a zone
// whose files the machine lacks would be taken silently as UTC).
inline bool SemPrimeiraHora(const QDate& dia) { return !QDateTime(dia, QTime(0, 30)).isValid(); }

} // namespace vireo::test
