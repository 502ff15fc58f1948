#pragma once
// Named parameters ":NAME" of an SQL text, turned into positional "?" markers.
// Quoted text ('...', "...", `...`) is copied untouched, so a ":%i" inside a format string is no parameter;
// comments (/*...*/, "-- ", #) are copied with their colons blanked, so a ":INICIO" inside one is no parameter
// for us nor for the driver. "::" is no parameter either.
#include <QString>
#include <QStringList>

struct ParsedSql {
    QString Sql;        // the text with every parameter replaced by "?"
    QStringList Names;  // one entry per "?", in order, as written (a name may repeat)
};

ParsedSql ParseSqlParams(const QString& sql);
