#pragma once
// A statement prepared on the server once and executed many times with bound values (INSERT, UPDATE, DELETE,
// and the queries of the datasets). It runs through the client library itself: Qt's driver resets a prepared
// statement on the server before every execution, one more round trip each time, and converts every value of
// a result through text it then parses again; this one binds and executes only, and reads the rows straight
// into the values a dataset holds. It runs on the connection's session, so it joins the connection's
// transaction; after a reconnect it is prepared again.
#include <QString>
#include <QVariant>
#include <memory>

class Connection;
namespace nativeconn { class ResultSink; }

class PreparedStatement {
public:
    // `sql` with "?" markers; prepared at once (a refused text raises EDBEngineError).
    PreparedStatement(Connection& connection, const QString& sql);
    // The same from the text in UTF-8, as built by who sends many values (a batch of rows).
    struct Utf8Text { QByteArray bytes; };
    PreparedStatement(Connection& connection, Utf8Text sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    QString Sql() const;
    int ParamCount() const;

    // Values: an invalid or null variant is NULL, and so are a null text, byte array, date or time (as Qt's
    // driver takes them); integers and booleans, double, Currency (sent as its exact
    // decimal text), QString (UTF-8), QByteArray (bytes), QDate, QDateTime, QTime.
    void Bind(int index, const QVariant& value);
    // Runs the statement with the values bound; raises EDBEngineError with the server's message. The rows of a
    // result go to `sink` (read and dropped without one). Returns the rows read, or the rows affected.
    quint64 Execute(nativeconn::ResultSink* sink = nullptr);
    quint64 AffectedRows() const;
    // The first key the last INSERT generated (0 when none).
    quint64 LastInsertId() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
