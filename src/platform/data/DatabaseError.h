#pragma once
// Errors of the data layer. EDatabaseError: misuse of a dataset or connection (wrong state, unknown field,
// closed connection). EDBEngineError: a statement the server refused, with its message and native code.
#include "platform/core/Exceptions.h"

#include <QVariantMap>

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(const QString& message, int errorCode, QString serverText = QString(), QString database = QString())
        : EDatabaseError(message), FErrorCode(errorCode), FServerText(std::move(serverText)),
          FDatabase(std::move(database))
    {
    }
    // MySQL/MariaDB native code (1062 duplicate key, 2006/2013/2055 lost connection ...); 0 when unknown.
    int ErrorCode() const { return FErrorCode; }
    // The server's own words, for a caller that tells the error in a message of its own; the message itself where
    // it is no more than them.
    const QString& ServerText() const { return FServerText.isEmpty() ? Message() : FServerText; }
    // The database of the connection that met the error (empty when not known), so that whoever reports it names
    // the one it was.
    const QString& Database() const { return FDatabase; }

private:
    int FErrorCode = 0;
    QString FServerText;
    QString FDatabase;
};

// A lost connection whose message says already what the loss meant to the work under way (a COMMIT without answer,
// a delete whose lists could not be read again): told as it stands, never as a plain loss.
class ELostConnectionTold : public EDBEngineError {
public:
    using EDBEngineError::EDBEngineError;
};

// A COMMIT whose answer was lost with the connection: the server may have kept the transaction's work or not, and
// nothing on this side can tell which until the data is read again.
class ECommitUnknown : public ELostConnectionTold {
public:
    using ELostConnectionTold::ELostConnectionTold;
};

// A fault of the server or of its settings, not of the data being written: told without naming a document or row
// (a lost connection, an EDBEngineError of its own codes, is told the same way; see Connection::IsServerFault).
class EServerError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// A stored row that the UPDATE or DELETE of a post or delete, sent by the row's key, reached no more: another
// user deleted it (or its filing) since it was read. The statement changed nothing; the message says so in
// Portuguese, naming the table and the row's key.
class ERecordDeletedError : public EDatabaseError {
public:
    enum TOperation { opUpdate, opDelete };
    ERecordDeletedError(TOperation operation, const QString& table, const QVariant& key);
    // The same failure told in a caller's words (naming the register as its user knows it).
    ERecordDeletedError(const QString& message, const ERecordDeletedError& cause)
        : EDatabaseError(message), Operation(cause.Operation), Table(cause.Table), Key(cause.Key)
    {
    }
    TOperation Operation;
    QString Table;
    QVariant Key;
};

// A row of a batched write that the server refused: its table, the column the server named (may be empty),
// its place among the table's rows of that flush (1-based) and its values by column.
class EBatchRowError : public EDBEngineError {
public:
    EBatchRowError(const QString& message, int errorCode, QString table, QString column, int row, QVariantMap values)
        : EDBEngineError(message, errorCode), Table(std::move(table)), Column(std::move(column)), Row(row),
          Values(std::move(values))
    {
    }
    QString Table;
    QString Column;
    int Row = 0;
    QVariantMap Values;
};
