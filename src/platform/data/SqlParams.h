#pragma once
// Named parameters ":NAME" of an SQL text, turned into positional "?" markers.
// Quoted text ('...', "...", `...`) and comments (/*...*/, "-- ", #) are copied untouched, so a ":%i"
// inside a format string or a ":INICIO" inside a comment is no parameter. "::" is no parameter either.
#include <QString>
#include <QStringList>

struct ParsedSql {
    QString Sql;        // the text with every parameter replaced by "?"
    QStringList Names;  // one entry per "?", in order, as written (a name may repeat)
};

ParsedSql ParseSqlParams(const QString& sql);
