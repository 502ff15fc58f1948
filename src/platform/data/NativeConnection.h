#pragma once
// Internal to the data layer: the client library's handle behind a Connection (the Qt driver links the same
// MariaDB client library), for the pieces that talk to the server directly.
#include <QString>
#include <mysql.h>

class Connection;

namespace nativeconn {

// The open handle of the connection (opened first, as a dataset would); raises when the driver is not MySQL.
MYSQL* Handle(Connection& connection);

// Raises the server's error of a failed call as EDBEngineError, through the connection (which notes a lost
// connection). `context` may be empty.
[[noreturn]] void Raise(Connection& connection, unsigned code, const char* message, const QString& context = {});
[[noreturn]] void RaiseStatement(Connection& connection, MYSQL_STMT* stmt, const QString& context = {});

} // namespace nativeconn
