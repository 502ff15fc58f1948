#pragma once
// One MySQL/MariaDB connection (the program keeps two: the SPED database and the ERP database).
// Wraps a named QSqlDatabase of the QMYSQL driver. The password is never logged nor put in a message.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlError;
class BatchWriter;
class Dataset;

struct ConnectionParams {
    QString Server;    // host name; ignored when Socket is set
    int Port = 0;      // 0 = the driver's default
    QString Socket;    // UNIX socket path
    QString Database;
    QString User;
    QString Password;
};

class Connection {
public:
    // `name` is the QSqlDatabase connection name; it must be unique in the process.
    explicit Connection(const QString& name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& Name() const { return FName; }

    // New parameters take effect on the next Open; a connected connection is closed first.
    void SetParams(const ConnectionParams& params);
    const ConnectionParams& Params() const { return FParams; }

    // Open raises EDBEngineError with the server's code and a message in Portuguese: what happened (the server does
    // not answer, refuses the account, lacks the database), what to do, and the server's own text on its last line.
    // AfterConnect runs after a successful open and may use the connection (open datasets, run statements).
    // Opening an open connection does nothing.
    void Open();
    void Close();
    // Close and open again, whatever the state (after a lost connection).
    void Reopen();
    // True when open and no statement has reported the connection as lost since.
    bool Connected() const;
    // Asks the server whether the session is still there: a session the server dropped while the connection
    // was idle is otherwise found out only by its next statement. A dropped one is noted as lost (false).
    bool Ping();
    // Opens again a connection that has its parameters and is not inside a transaction when the server no longer
    // answers it (dropped while idle, or lost and not reopened): before a command's first statement, so that the
    // command does not fail on a drop nothing of it met. Raises as Open does. True when it opened again.
    bool ReopenIfDropped();

    std::function<void(Connection&)> AfterConnect;
    // Run after every open that succeeded, AfterConnect's included, for whoever keeps work for when the server is
    // back (lists a failure left unread). Inside the open: a listener that reads defers it. It stays while the
    // returned handle lives; the handle and the connection may go in either order.
    std::shared_ptr<void> AddOpenListener(std::function<void()> listener);

    // Datasets opening on a closed connection open it when AutoConnect is set; otherwise they raise.
    bool AutoConnect = false;
    // A connection reported lost is reopened by the next dataset that needs it (never inside a transaction).
    bool AutoReconnect = false;
    // Opens the connection for a dataset according to AutoConnect/AutoReconnect, or raises; raises as well while
    // the server has ended the transaction (see below). Every statement of the data layer passes here first.
    void EnsureConnected();

    // One level only: a second StartTransaction raises EDatabaseError. Commit/Rollback without a
    // transaction raise as well. With a batch writer on the connection, Commit sends its waiting rows first and
    // Rollback drops them. A failed Commit ends the transaction. A connection lost inside a transaction (the server rolled it back) stays in it until
    // its owner's Rollback, which then sends nothing: until then no statement runs and the connection is not
    // reopened by itself, so nothing a command does after the loss can be committed on its own.
    // The same holds for a transaction the server ended on its own (a deadlock; a rollback it made after another
    // error): until the owner's Rollback every statement and Commit raise the error that ended it, since the
    // session would otherwise run them outside any transaction, each committed at once. And for a lock waited for
    // in vain, which the server's default setting undoes only the statement of: a command that caught it and went
    // on would commit part of its work.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return FInTransaction; }
    // The server has ended the transaction; it waits for the owner's Rollback (see above).
    bool TransactionEnded() const { return FEnded; }

    // Runs one statement without parameters (DDL, SET ...); returns the affected rows. On every statement of the
    // connection an UPDATE counts the rows it found, changed or not (the session asks for found rows).
    int ExecSQL(const QString& sql);

    // 2006 (server gone), 2013 (lost during query), 2055 (lost at reading/writing). Told in Portuguese, naming the
    // database; a COMMIT that meets it raises ECommitUnknown.
    static bool IsConnectionLost(int errorCode);
    static bool IsConnectionLost(const class EDBEngineError& error);
    // 1213: another session's work on the same rows met this transaction and the server undid it (a deadlock);
    // nothing of it is kept and it can be run again.
    static bool IsDeadlock(int errorCode);
    // 1205: a lock another session holds was waited for longer than the server allows. Told in Portuguese like a
    // deadlock, and in a transaction it ends it as a deadlock does (see above).
    static bool IsLockWait(int errorCode);
    // A server out of reach (a lost connection, one that cannot be made), a deadlock, a lock waited for in vain or an
    // EServerError: no fault of whatever document was being worked on.
    static bool IsServerFault(const class Exception& error);

    // For the data layer: the driver handle, raising an engine error from a failed driver call, and a counter
    // that changes at every open (prepared statements of an earlier session are stale).
    QSqlDatabase Database() const;
    [[noreturn]] void RaiseError(const QSqlError& error, const QString& context = QString());
    quint64 Session() const { return FSession; }

private:
    friend class Dataset;
    friend class BatchWriter;
    void AttachDataset(Dataset* ds);
    void DetachDataset(Dataset* ds);
    void ApplyParams();
    // The database's name for the user's messages (the connection's own name when none is set).
    QString NomeDoBanco() const;
    // Whether the server has left the transaction after the failed statement of code `code` (its status flags
    // in the client are those of the last statement that succeeded).
    bool ServerLeftTransaction(int code);

    QString FName;
    ConnectionParams FParams;
    bool FOpen = false;
    bool FLost = false;
    bool FInTransaction = false;
    bool FOpening = false;
    bool FEnded = false;  // by the server, with this error
    QString FEndedMessage, FEndedServerText;
    int FEndedCode = 0;
    quint64 FSession = 0;
    std::vector<Dataset*> FDatasets;
    BatchWriter* FWriter = nullptr;
    struct TOuvinte {
        Connection* Dono;
        std::function<void()> Acao;
    };
    std::vector<std::shared_ptr<TOuvinte>> FOpenListeners;
};
