#include "platform/data/Connection.h"
#include "platform/data/BatchWriter.h"
#include "platform/data/Dataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/NativeConnection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace {
// What the user is told when the server cannot be reached or refuses the link: what happened, what to do, and the
// server's own words on a line of their own (as the save's messages give them).
const char* const kSemConexao = "Não foi possível conectar ao banco de dados \"%1\": %2\n\nMensagem do servidor: %3";
const char* const kServidorNaoResponde =
    "o servidor do banco de dados não respondeu. Verifique se ele está no ar e se esta máquina o alcança, e tente "
    "de novo.";
const char* const kAcessoRecusado =
    "o servidor recusou o usuário ou a senha. Confira-os nas configurações de conexão do programa e tente de novo.";
const char* const kBancoInexistente =
    "o banco de dados não existe no servidor. Confira o nome do banco nas configurações de conexão do programa.";
const char* const kConexaoRecusada =
    "o servidor recusou a conexão. Verifique se ele está no ar e confira as configurações de conexão do programa, e "
    "tente de novo.";
const char* const kConexaoCaiu = "A conexão com o banco de dados \"%1\" caiu.";
const char* const kConexaoCaiuServidor = "A conexão com o banco de dados \"%1\" caiu.\n\nMensagem do servidor: %2";
// No answer came to the COMMIT: the server may have kept the work or not.
const char* const kConfirmacaoIncerta =
    "A conexão com o banco de dados \"%1\" caiu enquanto a transação era confirmada: não foi possível saber se o "
    "que ela fez foi gravado.\n\nMensagem do servidor: %2";
const char* const kConexaoFechada =
    "Não há conexão com o banco de dados \"%1\". Verifique se o servidor do banco de dados está no ar e tente de novo.";
const char* const kErroDesconhecido = "Erro desconhecido do banco de dados";
// The server undid the transaction for another session's locks: nothing of the command is kept.
const char* const kImpasse =
    "Outro usuário alterava os mesmos dados do banco de dados \"%1\" ao mesmo tempo, e o servidor interrompeu esta "
    "operação para que a dele seguisse. Nada do que esta operação fez foi gravado: execute-a de novo.\n\n"
    "Mensagem do servidor: %2";

// Another session (a user of this program, the ERP, any program on the database) held what a statement needed longer
// than the server waits. In a transaction its owner rolls it all back; outside one, the statement alone is undone.
const char* const kEsperaEsgotada =
    "Outro usuário ou programa está usando os mesmos dados do banco de dados \"%1\" e não os liberou a tempo: o "
    "servidor parou de esperar por eles e interrompeu esta operação. Nada do que esta operação fez foi gravado: "
    "execute-a de novo quando ele terminar.\n\nMensagem do servidor: %2";
const char* const kEsperaEsgotadaSemTransacao =
    "Outro usuário ou programa está usando os mesmos dados do banco de dados \"%1\" e não os liberou a tempo: o "
    "servidor parou de esperar por eles, e esta alteração não foi gravada. Faça-a de novo quando ele terminar.\n\n"
    "Mensagem do servidor: %2";

constexpr int kDeadlock = 1213;
constexpr int kLockWaitTimeout = 1205;

// The client's codes of a server that cannot be reached: no socket, no route, no such host, gone, lost, no
// handshake.
bool ServidorInalcancavel(int codigo)
{
    return (codigo >= 2001 && codigo <= 2006) || codigo == 2012 || Connection::IsConnectionLost(codigo);
}

QString CausaSemConexao(int codigo)
{
    if (ServidorInalcancavel(codigo))
        return QString::fromUtf8(kServidorNaoResponde);
    switch (codigo) {
    case 1044:  // no rights on the database
    case 1045:  // wrong user or password
    case 1698:  // account without a password login
    case 4151:  // account locked
        return QString::fromUtf8(kAcessoRecusado);
    case 1049:
        return QString::fromUtf8(kBancoInexistente);
    default:
        return QString::fromUtf8(kConexaoRecusada);
    }
}
}  // namespace

Connection::Connection(const QString& name) : FName(name)
{
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), FName);
}

Connection::~Connection()
{
    for (const std::shared_ptr<TOuvinte>& ouvinte : FOpenListeners) ouvinte->Dono = nullptr;
    for (Dataset* ds : std::vector<Dataset*>(FDatasets)) ds->ConnectionDestroyed();
    FDatasets.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(FName, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(FName);
}

QSqlDatabase Connection::Database() const
{
    return QSqlDatabase::database(FName, false);
}

void Connection::SetParams(const ConnectionParams& params)
{
    if (FOpen) Close();
    FParams = params;
}

void Connection::ApplyParams()
{
    QSqlDatabase db = Database();
    db.setDatabaseName(FParams.Database);
    db.setUserName(FParams.User);
    db.setPassword(FParams.Password);
    // An UPDATE counts the rows it found, not only those it changed: a stored row's post that writes the values
    // the row already holds still reaches it, and one that reaches no row was deleted by another user.
    QString options = QStringLiteral("CLIENT_FOUND_ROWS");
    if (!FParams.Socket.isEmpty()) {
        options += QStringLiteral(";UNIX_SOCKET=") + FParams.Socket;
        db.setHostName(QString());
        db.setPort(-1);
    } else {
        db.setHostName(FParams.Server);
        db.setPort(FParams.Port > 0 ? FParams.Port : -1);
    }
    db.setConnectOptions(options);
}

void Connection::Open()
{
    if (FOpen && !FLost) return;
    if (FOpening) return;
    if (FOpen) Close();
    ApplyParams();
    QSqlDatabase db = Database();
    if (!db.open()) {
        const QSqlError err = db.lastError();
        db.close();
        bool ok = false;
        const int codigo = err.nativeErrorCode().toInt(&ok);
        QString servidor = err.databaseText().trimmed();
        if (servidor.isEmpty()) servidor = err.driverText().trimmed();
        if (servidor.isEmpty()) servidor = QString::fromUtf8(kErroDesconhecido);
        throw EDBEngineError(QString::fromUtf8(kSemConexao).arg(NomeDoBanco(), CausaSemConexao(ok ? codigo : 0), servidor),
                             ok ? codigo : 0, servidor, NomeDoBanco());
    }
    FOpen = true;
    FLost = false;
    FInTransaction = false;
    FEnded = false;
    ++FSession;
    if (AfterConnect) {
        FOpening = true;
        try {
            AfterConnect(*this);
        } catch (...) {
            FOpening = false;
            throw;
        }
        FOpening = false;
    }
    // A copy: a listener may come or go while they run.
    for (const std::shared_ptr<TOuvinte>& ouvinte : std::vector<std::shared_ptr<TOuvinte>>(FOpenListeners))
        if (ouvinte->Dono)
            ouvinte->Acao();
}

std::shared_ptr<void> Connection::AddOpenListener(std::function<void()> listener)
{
    auto ouvinte = std::make_shared<TOuvinte>(TOuvinte{this, std::move(listener)});
    FOpenListeners.push_back(ouvinte);
    return std::shared_ptr<void>(nullptr, [ouvinte](void*) {
        if (Connection* dono = std::exchange(ouvinte->Dono, nullptr))
            std::erase(dono->FOpenListeners, ouvinte);
    });
}

void Connection::Close()
{
    if (FWriter) FWriter->Discard();
    for (Dataset* ds : FDatasets) ds->ReleaseStatements();
    QSqlDatabase db = Database();
    if (db.isOpen()) db.close();
    FOpen = false;
    FLost = false;
    FInTransaction = false;
    FEnded = false;
}

void Connection::Reopen()
{
    Close();
    Open();
}

bool Connection::Connected() const
{
    return FOpen && !FLost;
}

bool Connection::Ping()
{
    if (!Connected()) return false;
    MYSQL* mysql = nativeconn::Handle(*this);
    if (mysql_ping(mysql) == 0) return true;
    if (IsConnectionLost(int(mysql_errno(mysql)))) FLost = true;
    return false;
}

bool Connection::ReopenIfDropped()
{
    if (FParams.Database.isEmpty() || FInTransaction || Ping()) return false;
    Reopen();
    return true;
}

void Connection::EnsureConnected()
{
    if (Connected()) {
        // Run now, a statement would commit on its own, outside the transaction its owner still counts on.
        if (FEnded) throw EDBEngineError(FEndedMessage, FEndedCode, FEndedServerText);
        return;
    }
    if (FOpen && FLost) {
        if (AutoReconnect && !FInTransaction) {
            Reopen();
            return;
        }
        throw EDBEngineError(QString::fromUtf8(kConexaoCaiu).arg(NomeDoBanco()), 2006, QString(), NomeDoBanco());
    }
    if (AutoConnect) {
        Open();
        return;
    }
    throw EDatabaseError(QString::fromUtf8(kConexaoFechada).arg(NomeDoBanco()));
}

void Connection::StartTransaction()
{
    EnsureConnected();
    if (FInTransaction) throw EDatabaseError(QStringLiteral("A transaction is already active on \"%1\"; transactions do not nest").arg(FName));
    QSqlDatabase db = Database();
    if (!db.transaction()) RaiseError(db.lastError(), QStringLiteral("Não foi possível iniciar a transação"));
    FInTransaction = true;
}

void Connection::Commit()
{
    if (!FInTransaction) throw EDatabaseError(QStringLiteral("No transaction is active on \"%1\"").arg(FName));
    if (FLost || FEnded) EnsureConnected();  // raises: the transaction is gone, the owner rolls back
    if (FWriter) FWriter->Flush();
    QSqlDatabase db = Database();
    if (!db.commit()) {
        const QSqlError err = db.lastError();
        // A failed COMMIT leaves nothing pending that a later statement could commit by accident.
        db.rollback();
        FInTransaction = false;
        const int codigo = err.nativeErrorCode().toInt();
        if (IsConnectionLost(codigo)) {
            // The server refused nothing: its answer is what was lost.
            FLost = true;
            QString servidor = err.databaseText().trimmed();
            if (servidor.isEmpty()) servidor = err.driverText().trimmed();
            throw ECommitUnknown(QString::fromUtf8(kConfirmacaoIncerta).arg(NomeDoBanco(), servidor), codigo, servidor,
                                 NomeDoBanco());
        }
        RaiseError(err, QStringLiteral("Não foi possível confirmar a transação"));
    }
    FInTransaction = false;
}

void Connection::Rollback()
{
    if (!FInTransaction) throw EDatabaseError(QStringLiteral("No transaction is active on \"%1\"").arg(FName));
    FInTransaction = false;
    FEnded = false;
    if (FWriter) FWriter->Discard();
    QSqlDatabase db = Database();
    if (FOpen && !FLost && !db.rollback()) RaiseError(db.lastError(), QStringLiteral("Não foi possível desfazer a transação"));
}

int Connection::ExecSQL(const QString& sql)
{
    EnsureConnected();
    if (FWriter) FWriter->BeforeStatement();
    QSqlQuery q(Database());
    if (!q.exec(sql)) RaiseError(q.lastError());
    return q.numRowsAffected();
}

QString Connection::NomeDoBanco() const
{
    return FParams.Database.isEmpty() ? FName : FParams.Database;
}

bool Connection::IsConnectionLost(int errorCode)
{
    return errorCode == 2006 || errorCode == 2013 || errorCode == 2055;
}

bool Connection::IsConnectionLost(const EDBEngineError& error)
{
    return IsConnectionLost(error.ErrorCode());
}

bool Connection::IsDeadlock(int errorCode)
{
    return errorCode == kDeadlock;
}

bool Connection::IsLockWait(int errorCode)
{
    return errorCode == kLockWaitTimeout;
}

bool Connection::IsServerFault(const Exception& error)
{
    if (dynamic_cast<const EServerError*>(&error)) return true;
    const auto* engine = dynamic_cast<const EDBEngineError*>(&error);
    // The client's own codes (2000-2999) are a server out of reach as well: one that cannot be connected to, or
    // whose link was lost.
    return engine && ((engine->ErrorCode() >= 2000 && engine->ErrorCode() < 3000) || IsDeadlock(engine->ErrorCode()) ||
                      IsLockWait(engine->ErrorCode()));
}

bool Connection::ServerLeftTransaction(int code)
{
    if (IsDeadlock(code)) return true;  // the whole transaction, always
    // The server's own codes only: a client's error (2000-2999) was never the server's answer to a statement.
    if (code <= 0 || (code >= 2000 && code < 3000) || !Connected()) return false;
    // Other errors end it only by the server's settings (innodb_rollback_on_timeout ...): MariaDB tells.
    MYSQL* mysql = nativeconn::Handle(*this);
    if (mysql_real_query(mysql, "SELECT @@in_transaction", 23) != 0) {
        if (IsConnectionLost(int(mysql_errno(mysql)))) FLost = true;
        return false;  // unknown (MySQL has no such variable): as before
    }
    MYSQL_RES* res = mysql_store_result(mysql);
    if (!res) return false;
    const MYSQL_ROW row = mysql_fetch_row(res);
    const bool left = row && row[0] && qstrcmp(row[0], "0") == 0;
    mysql_free_result(res);
    return left;
}

void Connection::RaiseError(const QSqlError& error, const QString& context)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    const int native = ok ? code : 0;
    if (IsConnectionLost(native) && FOpen) FLost = true;
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    if (text.isEmpty()) text = QString::fromUtf8(kErroDesconhecido);
    const QString servidor = text;  // the server's own words, kept apart when the message tells them in Portuguese
    // A lock waited for in vain ends the transaction for its owner as well, whether the server undid it all
    // (innodb_rollback_on_timeout) or the statement alone: a command that went on after it could commit part of
    // its work.
    const bool ended = FInTransaction && !FEnded && (IsLockWait(native) || ServerLeftTransaction(native));
    if (IsConnectionLost(native))
        text = QString::fromUtf8(kConexaoCaiuServidor).arg(NomeDoBanco(), text);
    else if (IsDeadlock(native))
        text = QString::fromUtf8(kImpasse).arg(NomeDoBanco(), text);
    else if (IsLockWait(native))
        text = QString::fromUtf8(FInTransaction ? kEsperaEsgotada : kEsperaEsgotadaSemTransacao)
                   .arg(NomeDoBanco(), text);
    else if (!context.isEmpty())
        text = context + QStringLiteral(": ") + text;
    const QString proprias = text == servidor ? QString() : servidor;
    if (ended) {
        FEnded = true;
        FEndedMessage = text;
        FEndedCode = native;
        FEndedServerText = proprias;
    }
    throw EDBEngineError(text, native, proprias, NomeDoBanco());
}

void Connection::AttachDataset(Dataset* ds)
{
    if (std::find(FDatasets.begin(), FDatasets.end(), ds) == FDatasets.end()) FDatasets.push_back(ds);
}

void Connection::DetachDataset(Dataset* ds)
{
    FDatasets.erase(std::remove(FDatasets.begin(), FDatasets.end(), ds), FDatasets.end());
}
