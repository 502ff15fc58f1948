// A filing held by one command at a time, across connections (program instances): the second waits a bounded
// time and is told it is in use; a deleted filing is told as such; the hold ends with the command's transaction.
#include "app_common/uReservaEscrituracao.h"

#include "ConexaoPrograma.h"
#include "TestServer.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ReservaEscrituracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        banco = vireo::test::createDatabase(QStringLiteral("reserva"), QStringLiteral("reserva_admin"));
        Executar("CREATE TABLE REGISTRO0000 (Registro0000Id INT NOT NULL PRIMARY KEY, NOME VARCHAR(20)) ENGINE=InnoDB");
        Executar("INSERT INTO REGISTRO0000 VALUES (1, 'UM'), (2, 'DOIS')");
        a = Conectar("reserva_a");
        b = Conectar("reserva_b");
    }

    void Executar(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("reserva_admin")));
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    QString Valor(Connection& c, const QString& sql)
    {
        Dataset q(&c);
        q.SetSQL(sql);
        q.Open();
        return q.Fields(0).AsString();
    }
    std::unique_ptr<Connection> Conectar(const QString& nome) { return vireo::test::ConexaoPrograma(nome, banco); }
    // The message a reservation raises, and the seconds it took.
    std::pair<QString, double> Tentar(Connection& c, int id, int espera)
    {
        const auto inicio = std::chrono::steady_clock::now();
        QString mensagem = QStringLiteral("(reservada)");
        try {
            TReservaEscrituracao r(c, id, espera);
        } catch (const EEscrituracaoIndisponivel& e) {
            mensagem = e.Message();
        }
        return {mensagem, std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count()};
    }

    QString banco;
    std::unique_ptr<Connection> a, b;
};

} // namespace

TEST_F(ReservaEscrituracao, ASecondCommandWaitsABoundedTimeAndIsTold)
{
    // The second session waits for locks a time of its own, which the program may have set.
    b->ExecSQL(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 7"));
    TReservaEscrituracao r(*a, 1, 1);
    EXPECT_TRUE(a->InTransaction());
    const auto [mensagem, segundos] = Tentar(*b, 1, 1);
    EXPECT_EQ(mensagem, QString::fromUtf8("A escrituração #1 está sendo usada por outro usuário (gravação do arquivo, "
                                          "recálculo, importação ou exclusão) e não foi liberada em 1 segundos. Tente "
                                          "novamente quando ele terminar."));
    EXPECT_GE(segundos, 0.9);
    EXPECT_LT(segundos, 5);
    EXPECT_FALSE(b->InTransaction());
    // The wait is for that statement alone: each session has its own wait again.
    EXPECT_EQ(Valor(*b, "SELECT @@SESSION.innodb_lock_wait_timeout"), "7");
    EXPECT_EQ(Valor(*a, "SELECT @@SESSION.innodb_lock_wait_timeout = @@GLOBAL.innodb_lock_wait_timeout"), "1");
    // Another filing is free.
    EXPECT_EQ(Tentar(*b, 2, 1).first, "(reservada)");

    // Once the first command commits, the filing is free; what it wrote is there.
    Dataset u(a.get());
    u.SetSQL("UPDATE REGISTRO0000 SET NOME = 'NOVO' WHERE Registro0000Id = 1");
    u.ExecSQL();
    r.Concluir();
    EXPECT_FALSE(a->InTransaction());
    EXPECT_EQ(Tentar(*b, 1, 1).first, "(reservada)");
    EXPECT_EQ(Valor(*b, "SELECT NOME FROM REGISTRO0000 WHERE Registro0000Id = 1"), "NOVO");
}

TEST_F(ReservaEscrituracao, LeavingWithoutConcluirRollsBackAndFrees)
{
    {
        TReservaEscrituracao r(*a, 1, 1);
        Dataset u(a.get());
        u.SetSQL("UPDATE REGISTRO0000 SET NOME = 'PERDIDO' WHERE Registro0000Id = 1");
        u.ExecSQL();
    }
    EXPECT_FALSE(a->InTransaction());
    EXPECT_EQ(Valor(*b, "SELECT NOME FROM REGISTRO0000 WHERE Registro0000Id = 1"), "UM");
    EXPECT_EQ(Tentar(*b, 1, 1).first, "(reservada)");
}

TEST_F(ReservaEscrituracao, ADeletedFilingIsToldAndNothingStaysOpen)
{
    Executar("DELETE FROM REGISTRO0000 WHERE Registro0000Id = 2");
    EXPECT_EQ(Tentar(*a, 2, 1).first,
              QString::fromUtf8("A escrituração #2 não existe mais: foi excluída por outro usuário."));
    EXPECT_FALSE(a->InTransaction());

    // Another instance deletes the filing while this one waits for it: the waiting command finds it gone.
    std::atomic<bool> excluindo{false};
    std::thread outro([&] {
        {
            QSqlDatabase db = vireo::test::openConnection(QStringLiteral("reserva_outro"), banco);
            QSqlQuery q(db);
            q.exec(QStringLiteral("START TRANSACTION"));
            q.exec(QStringLiteral("SELECT * FROM REGISTRO0000 WHERE Registro0000Id = 1 FOR UPDATE"));
            q.exec(QStringLiteral("DELETE FROM REGISTRO0000 WHERE Registro0000Id = 1"));
            excluindo = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            q.exec(QStringLiteral("COMMIT"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reserva_outro"));
    });
    while (!excluindo)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto [mensagem, segundos] = Tentar(*a, 1, 10);
    outro.join();
    EXPECT_EQ(mensagem, QString::fromUtf8("A escrituração #1 não existe mais: foi excluída por outro usuário."));
    EXPECT_LT(segundos, 5);
}

// Inside a transaction of its caller's it holds the filing in that transaction and leaves its end to the caller.
TEST_F(ReservaEscrituracao, AnOpenTransactionIsJoinedAndLeftToItsOwner)
{
    a->StartTransaction();
    {
        TReservaEscrituracao r(*a, 1, 1);
        r.Concluir();
    }
    EXPECT_TRUE(a->InTransaction());
    EXPECT_NE(Tentar(*b, 1, 1).first, "(reservada)");
    a->Commit();
    EXPECT_EQ(Tentar(*b, 1, 1).first, "(reservada)");
}
