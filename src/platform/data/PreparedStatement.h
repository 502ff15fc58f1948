#pragma once
// A statement prepared on the server once and executed many times with bound values, for statements without a
// result set (INSERT, UPDATE, DELETE). It runs through the client library itself: Qt's driver resets a
// prepared statement on the server before every execution, one more round trip each time; this one binds
// and executes only. It runs on the connection's session, so it joins the connection's transaction; after a
// reconnect it is prepared again.
#include <QString>
#include <QVariant>
#include <memory>

class Connection;

class PreparedStatement {
public:
    // `sql` with "?" markers; prepared at once (a refused text raises EDBEngineError).
    PreparedStatement(Connection& connection, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    const QString& Sql() const;
    int ParamCount() const;

    // Values: an invalid or null variant is NULL, and so are a null text, byte array, date or time (as Qt's
    // driver takes them); integers and booleans, double, Currency (sent as its exact
    // decimal text), QString (UTF-8), QByteArray (bytes), QDate, QDateTime, QTime.
    void Bind(int index, const QVariant& value);
    // Runs the statement with the values bound; raises EDBEngineError with the server's message.
    void Execute();
    quint64 AffectedRows() const;
    // The first key the last INSERT generated (0 when none).
    quint64 LastInsertId() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
