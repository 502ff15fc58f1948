#pragma once
// Internal to the data layer: the client library's handle behind a Connection (the Qt driver links the same
// MariaDB client library), for the pieces that talk to the server directly, and the reading of result rows
// into the values a dataset holds (platform/data/FieldValue.h), whichever protocol brought them.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <mysql.h>
#include <vector>

class Connection;

namespace nativeconn {

// The open handle of the connection (opened first, as a dataset would); raises when the driver is not MySQL.
MYSQL* Handle(Connection& connection);

// Raises the server's error of a failed call as EDBEngineError, through the connection (which notes a lost
// connection). `context` may be empty.
[[noreturn]] void Raise(Connection& connection, unsigned code, const char* message, const QString& context = {});
[[noreturn]] void RaiseStatement(Connection& connection, MYSQL_STMT* stmt, const QString& context = {});

// A column of a result: the server's type, and the variant type its values take (the types Qt's driver gives
// for it: int/uint for the small integers, qlonglong/qulonglong, QDate, QDateTime, QByteArray for binary
// columns, QString for text, decimals, times and the rest; FLOAT and DOUBLE are held as double).
struct ResultColumn {
    QString name;
    int type = 0;  // enum_field_types
    QMetaType::Type metaType = QMetaType::QString;
    int length = 0;    // in bytes, as the server declares it
    int decimals = 0;
    bool isUnsigned = false;
};

std::vector<ResultColumn> ResultColumns(const MYSQL_FIELD* fields, unsigned count);

// One value from the text the server sends for it (NULL is handled by the caller): DECIMAL stays its exact text.
QVariant ValueOfText(const ResultColumn& column, const char* data, size_t length);
// One value of an integer column, from the number itself.
QVariant ValueOfInteger(const ResultColumn& column, long long value);
// True for the columns read as numbers in the binary protocol.
bool IsIntegerColumn(const ResultColumn& column);

// Receives a result: its columns first, then each row (NULL an invalid variant; the sink may take the values).
class ResultSink {
public:
    virtual ~ResultSink() = default;
    virtual void Columns(const std::vector<ResultColumn>& columns) = 0;
    virtual void Row(std::vector<QVariant>& values) = 0;
};

// Runs a statement without parameters through the text protocol (which also runs what the server cannot
// prepare). A result goes to `sink`, or is read and dropped without one; returns the rows read, or the rows
// the statement affected.
quint64 Query(Connection& connection, const QString& sql, ResultSink* sink);

} // namespace nativeconn
