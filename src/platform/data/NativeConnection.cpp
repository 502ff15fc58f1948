#include "platform/data/NativeConnection.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

namespace nativeconn {

MYSQL* Handle(Connection& connection)
{
    connection.EnsureConnected();
    const QVariant h = connection.Database().driver()->handle();
    // The driver names the type as its headers spell it.
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        throw EDatabaseError(QStringLiteral("The connection \"%1\" is not a MySQL connection").arg(connection.Name()));
    MYSQL* mysql = *static_cast<MYSQL* const*>(h.constData());
    if (!mysql) throw EDatabaseError(QStringLiteral("The connection \"%1\" is not open").arg(connection.Name()));
    return mysql;
}

void Raise(Connection& connection, unsigned code, const char* message, const QString& context)
{
    const QString text = QString::fromUtf8(message);
    connection.RaiseError(QSqlError(text, text, QSqlError::StatementError, QString::number(code)), context);
}

void RaiseStatement(Connection& connection, MYSQL_STMT* stmt, const QString& context)
{
    Raise(connection, mysql_stmt_errno(stmt), mysql_stmt_error(stmt), context);
}

} // namespace nativeconn
