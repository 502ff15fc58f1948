#pragma once
// Another user's session that meets the test's transaction in a deadlock the server settles against the test's,
// every time: it first changes many rows of a table of its own (InnoDB undoes the transaction that changed fewer
// rows, so this one is kept), then takes row `Tomada` of the test's table and asks for row `Pedida`, which the
// test's transaction holds; the test's request for `Tomada` closes the cycle. The session rolls back once it gets
// `Pedida`, so it leaves nothing behind.
#include "platform/data/Connection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

class SessaoRival {
public:
    SessaoRival(const ConnectionParams& p, const QString& Tabela, const QString& Chave, int Tomada, int Pedida)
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
                exec(QStringLiteral("INSERT IGNORE INTO RIVAL_PESO SELECT seq, 0 FROM seq_1_to_200"));
                exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 10"));  // a failed test ends soon
                exec(QStringLiteral("START TRANSACTION"));
                exec(QStringLiteral("UPDATE RIVAL_PESO SET V = V + 1"));
                const QString linha = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = %3 FOR UPDATE").arg(Tabela, Chave);
                exec(linha.arg(Tomada));
                FTomou = true;
                exec(linha.arg(Pedida));  // waits for the test's transaction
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

    // Returns once the session holds `Tomada` (false: it failed first). It asks for `Pedida` right after, before
    // or while the test's transaction waits for `Tomada`: the cycle closes either way, and the server undoes the
    // lighter transaction whichever request closed it.
    bool EsperarTomada()
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!FTomou && std::chrono::steady_clock::now() < limite) QThread::msleep(1);
        return FTomou && !FTerminou;
    }

    // Waits for the session to end; what went wrong in it (empty when nothing did).
    QString Terminar()
    {
        if (FThread.joinable()) FThread.join();
        return FErro;
    }

private:
    std::thread FThread;
    std::atomic<bool> FTomou{false}, FTerminou{false};
    QString FErro;
};
