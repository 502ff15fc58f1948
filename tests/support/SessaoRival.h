#pragma once
// Another user's session that meets the test's transaction in a deadlock the server settles against the test's,
// every time: it first changes `Peso` rows of a table of its own (InnoDB undoes the transaction that changed fewer
// rows, so this one is kept), then locks what `Tomar` reads and asks for what `Pedir` reads, which the test's
// transaction holds; the test's request for what `Tomar` locked closes the cycle. The session rolls back once it
// gets it, so it leaves nothing behind.
// A command the test cannot stop half-way is met with `Sonda`: a read of what `Pedir` asks for that skips locked
// rows (... FOR UPDATE SKIP LOCKED), run from a connection of its own until it reads nothing, so that the session
// asks only once the command holds it.
// Without `Pedir` the session asks for nothing: it holds what `Tomar` locked until the test lets it go (Terminar),
// so that what the test runs meanwhile waits for it until the server gives up (a lock wait).
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// The program's connection `c` gives up a lock after `segundos`, now and after every reopen: set per session, as the
// test server's own setting is shared by every test running at once.
inline void EsperaDeTrava(Connection& c, int segundos)
{
    const QString sql = QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(segundos);
    c.AfterConnect = [antes = c.AfterConnect, sql](Connection& conexao) {
        if (antes) antes(conexao);
        conexao.ExecSQL(sql);
    };
    if (c.Connected()) c.ExecSQL(sql);
}

class SessaoRival {
public:
    SessaoRival(const ConnectionParams& p, const QString& Tomar, const QString& Pedir, int Peso = 200,
                const QString& Sonda = QString())
    {
        FThread = std::thread([=, this] {
            const QString nome = QStringLiteral("sessao_rival");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
                db.setDatabaseName(p.Database);
                db.setUserName(p.User);
                db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + p.Socket);
                QSqlQuery q(db);
                const auto exec = [&](const QString& sql) {
                    if (!FErro.isEmpty() || q.exec(sql)) return;
                    FErro = sql + QStringLiteral(": ") + q.lastError().text();
                };
                if (!db.open()) FErro = db.lastError().text();
                exec(QStringLiteral("CREATE TABLE IF NOT EXISTS RIVAL_PESO (ID INT PRIMARY KEY, V INT) ENGINE=InnoDB"));
                exec(QStringLiteral("INSERT IGNORE INTO RIVAL_PESO SELECT seq, 0 FROM seq_1_to_%1").arg(Peso));
                exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 10"));  // a failed test ends soon
                exec(QStringLiteral("START TRANSACTION"));
                exec(QStringLiteral("UPDATE RIVAL_PESO SET V = V + 1 WHERE ID <= %1").arg(Peso));
                exec(Tomar);
                FTomou = true;
                if (!Sonda.isEmpty() && FErro.isEmpty()) FErro = Esperar(p, Sonda);
                if (Pedir.isEmpty())
                    while (!FSoltar) QThread::msleep(1);
                else
                    exec(Pedir);  // waits for the test's transaction
                exec(QStringLiteral("ROLLBACK"));
                q.finish();
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
            FTerminou = true;
            FTomou = true;
        });
    }
    ~SessaoRival() { Terminar(); }
    SessaoRival(const SessaoRival&) = delete;
    SessaoRival& operator=(const SessaoRival&) = delete;

    // Returns once the session holds what `Tomar` locked (false: it failed first). It asks for what `Pedir` reads
    // right after, before or while the test's transaction waits: the cycle closes either way, and the server
    // undoes the lighter transaction whichever request closed it.
    bool EsperarTomada()
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!FTomou && std::chrono::steady_clock::now() < limite) QThread::msleep(1);
        return FTomou && !FTerminou;
    }

    // Waits for the session to end (lets a session without `Pedir` go); what went wrong in it (empty when nothing
    // did).
    QString Terminar()
    {
        FSoltar = true;
        if (FThread.joinable()) FThread.join();
        return FErro;
    }

private:
    // Until `Sonda` reads nothing; what went wrong (empty when nothing did).
    static QString Esperar(const ConnectionParams& p, const QString& Sonda)
    {
        const QString nome = QStringLiteral("sessao_rival_sonda");
        QString erro = QStringLiteral("%1 kept reading rows").arg(Sonda);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
            db.setDatabaseName(p.Database);
            db.setUserName(p.User);
            db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + p.Socket);
            QSqlQuery q(db);
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (std::chrono::steady_clock::now() < limite) {
                if (!db.isOpen() && !db.open()) {
                    erro = db.lastError().text();
                    break;
                }
                if (!q.exec(Sonda)) {
                    erro = Sonda + QStringLiteral(": ") + q.lastError().text();
                    break;
                }
                if (!q.next()) {
                    erro.clear();
                    break;
                }
                QThread::msleep(2);
            }
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
        return erro;
    }

    std::thread FThread;
    std::atomic<bool> FTomou{false}, FTerminou{false}, FSoltar{false};
    QString FErro;
};

// Runs `Acao` (on a connection of the watcher's own) once a DELETE of the program's session `Sessao` has waited a fifth
// of a second, that is, waits for a row another session holds: a command stopped in the middle of its work. Tried
// again while it fails, for at most 30 seconds. `Instrucao`: another statement waited on (a COMMIT).
class NaEspera {
public:
    NaEspera(const ConnectionParams& p, qint64 Sessao, std::function<bool(QSqlDatabase&)> Acao,
             const QString& Instrucao = QStringLiteral("DELETE"))
    {
        FThread = std::thread([this, p, Sessao, Acao = std::move(Acao), Instrucao] {
            const QString nome = QStringLiteral("na_espera");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
                db.setDatabaseName(p.Database);
                db.setUserName(p.User);
                db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + p.Socket);
                const bool aberta = db.open();
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (aberta && !FFeito && std::chrono::steady_clock::now() < limite) {
                    QSqlQuery q(db);
                    if (q.exec(QStringLiteral("SELECT 1 FROM information_schema.PROCESSLIST WHERE ID = %1 AND "
                                              "INFO LIKE '%2%' AND TIME_MS >= 200")
                                   .arg(Sessao)
                                   .arg(Instrucao)) &&
                        q.next())
                        FFeito = Acao(db);
                    QThread::msleep(5);
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        });
    }
    ~NaEspera() { Terminar(); }
    NaEspera(const NaEspera&) = delete;
    NaEspera& operator=(const NaEspera&) = delete;

    // Waits for the watcher; true when the action was done.
    bool Terminar()
    {
        if (FThread.joinable()) FThread.join();
        return FFeito;
    }

private:
    std::thread FThread;
    std::atomic<bool> FFeito{false};
};

// Another session holds every COMMIT of the server (BACKUP STAGE BLOCK_COMMIT, as a backup does) until it is let go
// or the server stops: a transaction's work is sent, and the COMMIT waits for an answer.
class CommitsPresos {
public:
    explicit CommitsPresos(const ConnectionParams& p)
    {
        FThread = std::thread([this, p] {
            const QString nome = QStringLiteral("commits_presos");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
                db.setDatabaseName(p.Database);
                db.setUserName(p.User);
                db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + p.Socket);
                QSqlQuery q(db);
                if (!db.open())
                    FErro = db.lastError().text();
                for (const char* sql : {"BACKUP STAGE START", "BACKUP STAGE BLOCK_COMMIT"})
                    if (FErro.isEmpty() && !q.exec(QString::fromLatin1(sql)))
                        FErro = QString::fromLatin1(sql) + QStringLiteral(": ") + q.lastError().text();
                FPresos = FErro.isEmpty();
                FPronto = true;
                while (!FSoltar) QThread::msleep(1);
                q.exec(QStringLiteral("BACKUP STAGE END"));  // fails harmlessly once the server is gone
                q.finish();
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        });
    }
    ~CommitsPresos() { Terminar(); }
    CommitsPresos(const CommitsPresos&) = delete;
    CommitsPresos& operator=(const CommitsPresos&) = delete;

    // Returns once every commit waits (false, with Terminar's text, when the session failed first).
    bool EsperarTomada()
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!FPronto && std::chrono::steady_clock::now() < limite) QThread::msleep(1);
        return FPresos;
    }
    // Lets the commits go; what went wrong (empty when nothing did).
    QString Terminar()
    {
        FSoltar = true;
        if (FThread.joinable()) FThread.join();
        return FErro;
    }

private:
    std::thread FThread;
    std::atomic<bool> FPronto{false}, FPresos{false}, FSoltar{false};
    QString FErro;
};

// The server ends the program's session `Sessao` (a lost connection) once a DELETE of it has waited a fifth of a
// second.
class QuedaNaEspera : public NaEspera {
public:
    QuedaNaEspera(const ConnectionParams& p, qint64 Sessao)
        : NaEspera(p, Sessao, [Sessao](QSqlDatabase& db) {
              return QSqlQuery(db).exec(QStringLiteral("KILL CONNECTION %1").arg(Sessao));
          })
    {
    }
};

// The server's id of the connection's session.
inline qint64 SessaoDe(Connection& c)
{
    Dataset q(&c);
    q.SetSQL(QStringLiteral("SELECT CONNECTION_ID()"));
    q.Open();
    return q.Fields(0).AsLargeInt();
}
