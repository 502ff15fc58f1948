/*
 * Reaches the client library's MYSQL handle behind a Qt connection, raises the server's errors
 * through that connection, and converts result rows into the variants a dataset holds.
 * ResultColumns maps each server field to a variant type with MetaTypeOf. ValueOfText and
 * ValueOfInteger then build one value from the text or the number the server sent. Query runs a
 * statement through the text protocol and streams any result row by row to a sink, built from
 * those same conversions.
 */
#include "platform/data/NativeConnection.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldValue.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>
#include <charconv>

namespace nativeconn {

namespace {

// The driver's handle as it is, open or not (null when there is none).
MYSQL* DriverHandle(Connection& connection)
{
    // The handle variant holds a pointer to the client library's connection structure, whose type
    // name is checked before the pointer is read.
    const QVariant h = connection.Database().driver()->handle();
    // The driver names the type as its headers spell it.
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        throw EDatabaseError(QStringLiteral("The connection \"%1\" is not a MySQL connection").arg(connection.Name()));
    return *static_cast<MYSQL* const*>(h.constData());
}

} // namespace

MYSQL* Handle(Connection& connection)
{
    // Connecting first means a closed connection is opened before its handle is taken, as when a
    // dataset opens.
    connection.EnsureConnected();
    MYSQL* mysql = DriverHandle(connection);
    if (!mysql) throw EDatabaseError(QStringLiteral("The connection \"%1\" is not open").arg(connection.Name()));
    return mysql;
}

void Raise(Connection& connection, unsigned code, const char* message, const QString& context)
{
    const QString text = QString::fromUtf8(message);
    // The server's error code travels as the native error code of the QSqlError.
    connection.RaiseError(QSqlError(text, text, QSqlError::StatementError, QString::number(code)), context);
}

void RaiseStatement(Connection& connection, MYSQL_STMT* stmt, const QString& context)
{
    // A statement that reports no error of its own may have failed at the session level, so the
    // connection's error is raised instead when there is one.
    if (mysql_stmt_errno(stmt) == 0) {
        // A session lost while the rows of a statement are read is noted on the connection only.
        MYSQL* mysql = DriverHandle(connection);
        if (mysql && mysql_errno(mysql) != 0) Raise(connection, mysql_errno(mysql), mysql_error(mysql), context);
    }
    Raise(connection, mysql_stmt_errno(stmt), mysql_stmt_error(stmt), context);
}

namespace {

QMetaType::Type MetaTypeOf(const MYSQL_FIELD& f)
{
    // YEAR gives Int whether or not it is unsigned; text and blob types split on the binary flag
    // alone.
    const bool isUnsigned = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG: case MYSQL_TYPE_INT24:
        return isUnsigned ? QMetaType::UInt : QMetaType::Int;
    case MYSQL_TYPE_YEAR: return QMetaType::Int;
    case MYSQL_TYPE_LONGLONG: return isUnsigned ? QMetaType::ULongLong : QMetaType::LongLong;
    case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE: case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL:
        return QMetaType::Double;
    case MYSQL_TYPE_DATE: case MYSQL_TYPE_NEWDATE: return QMetaType::QDate;
    case MYSQL_TYPE_DATETIME: case MYSQL_TYPE_TIMESTAMP: return QMetaType::QDateTime;
    case MYSQL_TYPE_STRING: case MYSQL_TYPE_VAR_STRING: case MYSQL_TYPE_VARCHAR: case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB: case MYSQL_TYPE_MEDIUM_BLOB: case MYSQL_TYPE_LONG_BLOB: case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_JSON:
        return (f.flags & BINARY_FLAG) ? QMetaType::QByteArray : QMetaType::QString;
    default:  // TIME (it may pass 24 hours), BIT, ENUM, SET, NULL
        return QMetaType::QString;
    }
}

template <typename T>
T Number(const char* data, size_t length)
{
    // A text that does not start with a number gives 0, since a failed from_chars leaves n
    // unchanged; "12.5" read as an integer gives 12, and "-1" read as unsigned gives 0.
    T n{};
    std::from_chars(data, data + length, n);
    return n;
}

// Digits of a fixed width at `at`; -1 when any is missing.
int Digits(const char* data, size_t length, size_t at, size_t width)
{
    if (at + width > length) return -1;
    int n = 0;
    for (size_t i = at; i < at + width; ++i) {
        if (data[i] < '0' || data[i] > '9') return -1;
        n = n * 10 + (data[i] - '0');
    }
    return n;
}

// "YYYY-MM-DD" (a zero or impossible date gives an invalid one, as an ISO parse does).
QDate DateOf(const char* data, size_t length)
{
    // "2024-01-15" gives 2024, 1 and 15. The day's digits need at least ten characters, so the two
    // separator checks stay within the text.
    const int y = Digits(data, length, 0, 4), m = Digits(data, length, 5, 2), d = Digits(data, length, 8, 2);
    if (y < 0 || m < 0 || d < 0 || data[4] != '-' || data[7] != '-') return QDate();
    return QDate(y, m, d);
}

// "YYYY-MM-DD hh:mm:ss[.ffffff]", the fraction taken to the millisecond.
QDateTime DateTimeOf(const char* data, size_t length)
{
    const QDate date = DateOf(data, length);
    if (!date.isValid()) return QDateTime();
    const int h = Digits(data, length, 11, 2), mi = Digits(data, length, 14, 2), s = Digits(data, length, 17, 2);
    // A date with no readable time part is taken at midnight.
    if (h < 0 || mi < 0 || s < 0) return WallClock(date, QTime(0, 0));
    int ms = 0;
    if (length > 20 && data[19] == '.') {
        int scale = 100;
        // At most three fraction digits count, each scaled down: ".123456" gives 123 ms and ".5"
        // gives 500 ms.
        for (size_t i = 20; i < length && i < 23 && data[i] >= '0' && data[i] <= '9'; ++i, scale /= 10)
            ms += (data[i] - '0') * scale;
    }
    return WallClock(date, QTime(h, mi, s, ms));
}

} // namespace

std::vector<ResultColumn> ResultColumns(const MYSQL_FIELD* fields, unsigned count)
{
    std::vector<ResultColumn> out(count);
    for (unsigned i = 0; i < count; ++i) {
        const MYSQL_FIELD& f = fields[i];
        ResultColumn& c = out[i];
        c.name = QString::fromUtf8(f.name, qsizetype(f.name_length));
        c.type = int(f.type);
        c.metaType = MetaTypeOf(f);
        // A LONGTEXT declares 4294967295 bytes, which would overflow an int, so lengths are capped
        // at INT_MAX.
        c.length = int(std::min<unsigned long>(f.length, INT_MAX));
        c.decimals = int(f.decimals);
        c.isUnsigned = f.flags & UNSIGNED_FLAG;
    }
    return out;
}

bool IsIntegerColumn(const ResultColumn& column)
{
    switch (column.metaType) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: return true;
    default: return false;
    }
}

QVariant ValueOfInteger(const ResultColumn& column, long long value)
{
    switch (column.metaType) {
    case QMetaType::Int: return QVariant(int(value));
    case QMetaType::UInt: return QVariant(uint(value));
    case QMetaType::ULongLong: return QVariant(qulonglong(value));
    default: return QVariant(qlonglong(value));
    }
}

QVariant ValueOfText(const ResultColumn& column, const char* data, size_t length)
{
    switch (column.metaType) {
    // The number is read as 64 bits and then narrowed to the column's variant type.
    case QMetaType::Int: return QVariant(int(Number<long long>(data, length)));
    case QMetaType::UInt: return QVariant(uint(Number<unsigned long long>(data, length)));
    case QMetaType::LongLong: return QVariant(qlonglong(Number<long long>(data, length)));
    case QMetaType::ULongLong: return QVariant(qulonglong(Number<unsigned long long>(data, length)));
    case QMetaType::Double:
        if (column.type == MYSQL_TYPE_FLOAT || column.type == MYSQL_TYPE_DOUBLE) return fieldvalue::TextToDouble(data, length);
        return QString::fromLatin1(data, qsizetype(length));  // DECIMAL: the exact text
    case QMetaType::QDate: return DateOf(data, length);
    case QMetaType::QDateTime: return DateTimeOf(data, length);
    case QMetaType::QByteArray: return QByteArray(data, qsizetype(length));
    default: return QString::fromUtf8(data, qsizetype(length));
    }
}

quint64 Query(Connection& connection, const QString& sql, ResultSink* sink)
{
    MYSQL* mysql = Handle(connection);
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql, text.constData(), text.size()) != 0)
        Raise(connection, mysql_errno(mysql), mysql_error(mysql));
    // The rows are read from the server one at a time as they are fetched, not buffered in memory
    // first.
    MYSQL_RES* res = mysql_use_result(mysql);
    if (!res) {
        // A statement that should have returned columns but gave no result has failed; any other
        // statement only reports the rows it affected.
        if (mysql_field_count(mysql) != 0) Raise(connection, mysql_errno(mysql), mysql_error(mysql));
        return quint64(mysql_affected_rows(mysql));
    }
    quint64 rows = 0;
    try {
        const unsigned n = mysql_num_fields(res);
        const std::vector<ResultColumn> columns = ResultColumns(mysql_fetch_fields(res), n);
        if (sink) sink->Columns(columns);
        std::vector<QVariant> values(n);
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            ++rows;
            if (!sink) continue;
            const unsigned long* lengths = mysql_fetch_lengths(res);
            for (unsigned i = 0; i < n; ++i)
                values[i] = row[i] ? ValueOfText(columns[i], row[i], lengths[i]) : QVariant();
            sink->Row(values);
            // The sink may have moved the values out of the vector, so it is sized back to one
            // slot per column.
            values.resize(n);
        }
    } catch (...) {
        mysql_free_result(res);  // reads what is left of the rows
        throw;
    }
    // The result goes before the error is raised: the connection may ask the server about it.
    const unsigned code = mysql_errno(mysql);
    // The message is copied before the result is freed on the same handle, since mysql_error
    // points into the handle's own storage.
    const QByteArray message = code ? QByteArray(mysql_error(mysql)) : QByteArray();
    mysql_free_result(res);
    if (code) Raise(connection, code, message.constData());
    return rows;
}

} // namespace nativeconn
