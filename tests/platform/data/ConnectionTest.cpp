// Connection: after-connect hook, auto-connect, transactions, server errors with their codes, a connection killed
// on the server being recognised and reopened, and a transaction the server ended (a deadlock) or another user's
// lock ended (a lock waited for in vain) waiting for its rollback.
#include "DbFixture.h"
#include "SessaoRival.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace {

class ConnectionTest : public DbTest {
protected:
    // ctest runs these cases at once in processes of their own: each keeps a login of its own, named after its
    // database, so one case's DROP USER never meets another's.
    QString Usuario() const { return FDatabase + "_user"; }
    void CriarUsuario() { Exec(QString("CREATE USER IF NOT EXISTS '%1'@'localhost' IDENTIFIED BY 'Segredo#123'").arg(Usuario())); }
    void RemoverUsuario() { Exec(QString("DROP USER IF EXISTS '%1'@'localhost'").arg(Usuario())); }

    // The two ways the test's transaction asks for row 2 of T, which another user holds: a dataset's post and a
    // statement of its own.
    std::vector<std::pair<const char*, std::function<void()>>> PedidosDaLinha2(Dataset& t);
    // Until the owner's rollback nothing runs on the connection: a change, a post, a read and the commit each raise
    // `erro` again.
    void NadaCorreAteORollback(Dataset& t, const EDBEngineError& erro);
    // Another user holds a row longer than this session waits: `transacaoNoServidor` is what the server says of
    // the transaction after the error ("1": it undid the statement alone, "0": all of it).
    void ConferirEsperaEsgotada(const QString& transacaoNoServidor);
};

// On a server of its own that rolls back the whole transaction of a lock waited for in vain.
constexpr char kRollbackOnTimeout[] = "--innodb-rollback-on-timeout=1";
using ConnectionRollbackOnTimeoutTest = EmServidorProprio<ConnectionTest, kRollbackOnTimeout>;

TEST_F(ConnectionTest, AfterConnectAndAutoConnect)
{
    Exec("CREATE TABLE PARAMETRO (PARAMETRO_CONTROLE INT AUTO_INCREMENT PRIMARY KEY, DESCRICAO VARCHAR(40), VALOR_MEMO TEXT)");
    Connection sped("data_sped");
    sped.SetParams(Params());
    int hooks = 0;
    sped.AfterConnect = [&](Connection& c) {
        // The hook may use the connection it runs for.
        ++hooks;
        Dataset q(&c);
        q.SetSQL("INSERT INTO PARAMETRO (DESCRICAO, VALOR_MEMO) VALUES (:D, :V)");
        q.ParamByName("D").SetAsString("OCIOSIDADE");
        q.ParamByName("V").SetAsString("now");
        q.ExecSQL();
    };
    Dataset list(&sped);
    list.SetSQL("SELECT * FROM PARAMETRO");
    EXPECT_THROW(list.Open(), EDatabaseError);  // closed and no auto-connect
    EXPECT_FALSE(sped.Connected());
    sped.AutoConnect = true;
    list.Open();
    EXPECT_TRUE(sped.Connected());
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(list.RecordCount(), 1);
    sped.Open();  // already open: nothing happens
    EXPECT_EQ(hooks, 1);

    // Rows already held survive a close and reopen of the connection.
    sped.Reopen();
    EXPECT_EQ(hooks, 2);
    EXPECT_EQ(list.FieldByName("DESCRICAO").AsString(), "OCIOSIDADE");
    list.Refresh();
    EXPECT_EQ(list.RecordCount(), 2);
}

TEST_F(ConnectionTest, TransactionsCommitRollBackAndDoNotNest)
{
    Exec("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, V INT) ENGINE=InnoDB");
    Dataset t(conn.get());
    t.SetSQL("SELECT * FROM T");
    t.SetUpdateTable("T", "ID");
    t.Open();

    conn->StartTransaction();
    EXPECT_TRUE(conn->InTransaction());
    EXPECT_THROW(conn->StartTransaction(), EDatabaseError);
    t.Append();
    t.FieldByName("V").SetAsInteger(1);
    t.Post();
    conn->Rollback();
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(Column("SELECT COUNT(*) FROM T"), QStringList{"0"});

    conn->StartTransaction();
    t.Append();
    t.FieldByName("V").SetAsInteger(2);
    t.Post();
    conn->Commit();
    EXPECT_EQ(Column("SELECT V FROM T"), QStringList{"2"});
    EXPECT_THROW(conn->Commit(), EDatabaseError);
    EXPECT_THROW(conn->Rollback(), EDatabaseError);
}

TEST_F(ConnectionTest, ServerErrorsCarryTheirCodeAndNoPassword)
{
    Dataset q(conn.get());
    q.SetSQL("SELECT * FROM NO_SUCH_TABLE");
    try {
        q.Open();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1146);
        EXPECT_TRUE(e.Message().contains("NO_SUCH_TABLE")) << e.Message().toStdString();
        EXPECT_FALSE(Connection::IsConnectionLost(e));
    }
    EXPECT_FALSE(q.Active());

    CriarUsuario();
    Connection other("data_other");
    ConnectionParams p = Params();
    p.User = Usuario();
    p.Password = "wrong-Segredo#999";
    other.SetParams(p);
    try {
        other.Open();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1045);
        EXPECT_FALSE(e.Message().contains("Segredo")) << e.Message().toStdString();
    }
    EXPECT_FALSE(other.Connected());
    RemoverUsuario();
}

// A link that cannot be made: the message says in Portuguese what happened and what to do, keeps the server's code
// for the program, and gives the server's own words on a last line of their own, never the password.
TEST_F(ConnectionTest, AFailedOpenSaysInPortugueseWhatHappenedAndWhatToDo)
{
    CriarUsuario();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const vireo::test::SocketFolder semServidor(pasta.path());
    struct Caso {
        const char* nome;
        std::function<void(ConnectionParams&)> mudar;
        int codigo;
        const char* causa;
    };
    const Caso casos[] = {
        {"no server on the socket", [&](ConnectionParams& p) { p.Socket = semServidor.filePath("mysqld.sock"); },
         2002, "o servidor do banco de dados não respondeu. Verifique se ele está no ar e se esta máquina o alcança"},
        {"wrong password",
         [this](ConnectionParams& p) {
             p.User = Usuario();
             p.Password = "errada-Segredo#999";
         },
         1045, "o servidor recusou o usuário ou a senha. Confira-os nas configurações de conexão"},
        {"no such database", [](ConnectionParams& p) { p.Database = "data_banco_que_nao_existe"; }, 1049,
         "o banco de dados não existe no servidor. Confira o nome do banco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConnectionParams p = Params();
        c.mudar(p);
        Connection other("data_other");
        other.SetParams(p);
        try {
            other.Open();
            ADD_FAILURE() << "opened";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), c.codigo);
            const QString esperado = QString::fromUtf8("Não foi possível conectar ao banco de dados \"%1\": %2")
                                         .arg(p.Database, QString::fromUtf8(c.causa));
            EXPECT_TRUE(e.Message().startsWith(esperado)) << e.Message().toStdString();
            const QStringList linhas = e.Message().split('\n');
            ASSERT_GE(linhas.size(), 3);
            EXPECT_TRUE(linhas[linhas.size() - 2].isEmpty());
            EXPECT_TRUE(linhas.last().startsWith(QString::fromUtf8("Mensagem do servidor: ")) && linhas.last().size() > 22)
                << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains("Could not")) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains("Segredo")) << e.Message().toStdString();
            EXPECT_EQ(Connection::IsConnectionLost(e), false);
        }
        EXPECT_FALSE(other.Connected());
    }
    RemoverUsuario();

    // A link that is not open, or was lost, refuses a statement in Portuguese too, naming its database.
    Connection fechada("data_closed");
    fechada.SetParams(Params());
    Dataset q(&fechada);
    q.SetSQL("SELECT 1");
    try {
        q.Open();
        ADD_FAILURE() << "opened on a closed link";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Não há conexão com o banco de dados \"%1\". Verifique se o servidor "
                                                 "do banco de dados está no ar e tente de novo.").arg(FDatabase));
    }
}

TEST_F(ConnectionTest, AKilledConnectionIsRecognisedAndReopened)
{
    Exec("CREATE TABLE T (ID INT PRIMARY KEY)");
    Exec("INSERT INTO T VALUES (1), (2)");
    Dataset t(conn.get());
    t.SetSQL("SELECT * FROM T WHERE ID >= :ID ORDER BY ID");
    t.ParamByName("ID").SetAsInteger(0);
    t.Open();
    t.Next();

    Dataset id(conn.get());
    id.SetSQL("SELECT CONNECTION_ID()");
    id.Open();
    const qint64 threadId = id.Fields(0).AsLargeInt();

    Connection killer("data_killer");
    killer.SetParams(Params());
    killer.Open();
    killer.ExecSQL(QString("KILL %1").arg(threadId));

    try {
        t.Refresh();
        FAIL() << "the killed session still answered";
    } catch (const EDBEngineError& e) {
        EXPECT_TRUE(Connection::IsConnectionLost(e)) << e.ErrorCode() << " " << e.Message().toStdString();
        // Told in Portuguese naming the database it met, the server's own words on a line of their own.
        EXPECT_TRUE(e.Message().startsWith(
            QString::fromUtf8("A conexão com o banco de dados \"%1\" caiu.\n\nMensagem do servidor: ").arg(FDatabase)))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(e.ServerText())) << e.ServerText().toStdString();
        EXPECT_EQ(e.Database(), FDatabase);
        EXPECT_TRUE(Connection::IsServerFault(e));
    }
    EXPECT_FALSE(conn->Connected());
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);  // the rows held are not lost
    try {
        id.Refresh();  // no silent reconnect unless asked
        ADD_FAILURE() << "refreshed on a lost link";
    } catch (const EDBEngineError& e) {
        EXPECT_TRUE(Connection::IsConnectionLost(e));
        EXPECT_EQ(e.Message(), QString::fromUtf8("A conexão com o banco de dados \"%1\" caiu.").arg(FDatabase));
    }

    conn->Reopen();
    EXPECT_TRUE(conn->Connected());
    t.Refresh();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);
    id.Refresh();
    EXPECT_NE(id.Fields(0).AsLargeInt(), threadId);

    // With AutoReconnect the next use reopens by itself.
    id.Refresh();
    killer.ExecSQL(QString("KILL %1").arg(id.Fields(0).AsLargeInt()));
    EXPECT_THROW(id.Refresh(), EDBEngineError);
    conn->AutoReconnect = true;
    id.Refresh();
    EXPECT_TRUE(conn->Connected());
}

// Whoever keeps work for when the server is back hears of every open, its AfterConnect's done, while its handle lives;
// the handle and the connection may go in either order.
TEST_F(ConnectionTest, OpenListenersHearEveryOpenWhileTheirHandleLives)
{
    auto c = std::make_unique<Connection>("data_ouvinte");
    c->SetParams(Params());
    std::vector<QString> ordem;
    c->AfterConnect = [&](Connection&) { ordem.push_back("AfterConnect"); };
    std::shared_ptr<void> um = c->AddOpenListener([&] { ordem.push_back("um"); });
    std::shared_ptr<void> dois = c->AddOpenListener([&] {
        ordem.push_back(c->Connected() ? "dois" : "dois sem conexão");
        um.reset();  // one that goes while they run is not heard again
    });
    c->Open();
    c->Reopen();
    EXPECT_EQ(ordem, (std::vector<QString>{"AfterConnect", "um", "dois", "AfterConnect", "dois"}));
    dois.reset();
    ordem.clear();
    c->Reopen();
    EXPECT_EQ(ordem, std::vector<QString>{"AfterConnect"});
    // A failed open tells nobody.
    std::shared_ptr<void> tres = c->AddOpenListener([&] { ordem.push_back("tres"); });
    ConnectionParams errados = Params();
    errados.Database += "_inexistente";
    c->SetParams(errados);
    EXPECT_THROW(c->Open(), EDBEngineError);
    EXPECT_EQ(ordem, std::vector<QString>{"AfterConnect"});
    c.reset();
    tres.reset();  // after its connection
}

// The server drops the session while the connection is idle: only a statement, or a ping, finds it out.
TEST_F(ConnectionTest, APingFindsASessionDroppedWhileIdle)
{
    Dataset id(conn.get());
    id.SetSQL("SELECT CONNECTION_ID()");
    id.Open();
    const qint64 antes = id.Fields(0).AsLargeInt();
    EXPECT_TRUE(conn->Ping());
    Connection killer("data_killer");
    killer.SetParams(Params());
    killer.Open();
    killer.ExecSQL(QString("KILL %1").arg(antes));
    EXPECT_TRUE(conn->Connected());  // nothing has told it yet
    EXPECT_FALSE(conn->Ping());
    EXPECT_FALSE(conn->Connected());
    conn->Reopen();
    EXPECT_TRUE(conn->Ping());
    id.Refresh();
    EXPECT_NE(id.Fields(0).AsLargeInt(), antes);
}

// Before a command: a live session is left alone, one the server dropped is opened again, and one inside a
// transaction is never opened behind its owner's back.
TEST_F(ConnectionTest, ReopenIfDroppedOpensOnlyADroppedSessionOutsideATransaction)
{
    Connection killer("data_killer");
    killer.SetParams(Params());
    killer.Open();
    auto sessao = [this] {
        Dataset id(conn.get());
        id.SetSQL("SELECT CONNECTION_ID()");
        id.Open();
        return id.Fields(0).AsLargeInt();
    };
    const qint64 antes = sessao();
    EXPECT_FALSE(conn->ReopenIfDropped());
    EXPECT_EQ(sessao(), antes);

    killer.ExecSQL(QString("KILL %1").arg(antes));
    EXPECT_TRUE(conn->ReopenIfDropped());
    EXPECT_TRUE(conn->Connected());
    const qint64 depois = sessao();
    EXPECT_NE(depois, antes);

    conn->StartTransaction();
    killer.ExecSQL(QString("KILL %1").arg(depois));
    EXPECT_FALSE(conn->ReopenIfDropped());
    EXPECT_TRUE(conn->InTransaction());
    EXPECT_THROW(conn->Rollback(), EDBEngineError);  // the owner learns of the drop from its rollback
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_TRUE(conn->ReopenIfDropped());
    EXPECT_NE(sessao(), depois);

    Connection semBanco("data_unset");  // no parameters yet: nothing to open
    EXPECT_FALSE(semBanco.ReopenIfDropped());
    EXPECT_FALSE(semBanco.Connected());
}

// A session lost inside a transaction: the transaction is gone on the server, and nothing the command does next may
// be committed on its own. The connection stays in the transaction, refuses every statement (a lost connection
// still, for the program's handler) and does not reopen by itself until the owner rolls back; the rollback sends
// nothing and does not fail. A commit that finds the loss ends the transaction itself, as any failed commit.
TEST_F(ConnectionTest, AConnectionLostInATransactionWaitsForItsRollback)
{
    Exec("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, V INT) ENGINE=InnoDB");
    conn->AutoReconnect = true;
    Dataset t(conn.get());
    t.SetSQL("SELECT * FROM T");
    t.SetUpdateTable("T", "ID");
    t.Open();
    Dataset id(conn.get());
    id.SetSQL("SELECT CONNECTION_ID()");
    id.Open();
    Connection killer("data_killer");
    killer.SetParams(Params());
    killer.Open();

    for (const bool viaCommit : {false, true}) {
        SCOPED_TRACE(viaCommit ? "found by the commit" : "found by a statement");
        conn->StartTransaction();
        t.Append();
        t.FieldByName("V").SetAsInteger(1);
        t.Post();
        id.Refresh();
        killer.ExecSQL(QString("KILL %1").arg(id.Fields(0).AsLargeInt()));
        auto perdida = [](const std::function<void()>& passo) {
            try {
                passo();
                ADD_FAILURE() << "the lost session answered";
            } catch (const EDBEngineError& e) {
                EXPECT_TRUE(Connection::IsConnectionLost(e)) << e.ErrorCode() << " " << e.Message().toStdString();
            }
        };
        if (viaCommit) {
            perdida([&] { conn->Commit(); });
        } else {
            perdida([&] { t.Append(); t.FieldByName("V").SetAsInteger(2); t.Post(); });
            t.Cancel();
            perdida([&] { t.Refresh(); });  // no reopen inside the transaction, even with AutoReconnect
        }
        EXPECT_FALSE(conn->Connected());
        // A failed commit ends the transaction itself; a failed statement leaves it to the owner's rollback.
        EXPECT_EQ(conn->InTransaction(), !viaCommit);
        if (!viaCommit)
            conn->Rollback();
        EXPECT_FALSE(conn->InTransaction());
        t.Refresh();  // now AutoReconnect reopens
        EXPECT_TRUE(conn->Connected());
        EXPECT_EQ(t.RecordCount(), 0);
    }
}

// What the session's own server says of it, read past the data layer.
QString NoServidor(Connection& c, const QString& sql)
{
    QSqlQuery q(c.Database());
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<%1>").arg(q.lastError().text());
}

// Raises the error `passo` meets; fails when it meets none.
EDBEngineError Erro(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const EDBEngineError& e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return EDBEngineError(QString(), 0);
}

std::vector<std::pair<const char*, std::function<void()>>> ConnectionTest::PedidosDaLinha2(Dataset& t)
{
    return {
        {"a dataset's post",
         [&t] {
             ASSERT_TRUE(t.Locate("ID", 2));
             t.Edit();
             t.FieldByName("V").SetAsInteger(21);
             t.Post();
         }},
        {"a statement of its own", [this] { Exec("UPDATE T SET V = 21 WHERE ID = 2"); }},
    };
}

void ConnectionTest::NadaCorreAteORollback(Dataset& t, const EDBEngineError& erro)
{
    EXPECT_TRUE(conn->TransactionEnded());
    for (const auto& depois : std::initializer_list<std::function<void()>>{
             [&] { Exec("UPDATE T SET V = 12 WHERE ID = 1"); },
             [&] {
                 t.Append();
                 t.FieldByName("V").SetAsInteger(98);
                 t.Post();
             },
             [&] { t.Refresh(); }, [&] { conn->Commit(); }}) {
        const EDBEngineError e = Erro(depois);
        EXPECT_EQ(e.ErrorCode(), erro.ErrorCode());
        EXPECT_EQ(e.Message(), erro.Message());
        if (t.State() == dsInsert)
            t.Cancel();
    }
    EXPECT_TRUE(conn->Connected());
    EXPECT_TRUE(conn->InTransaction());
}

// Another user's transaction meets this one on rows 1 and 2 and the server undoes this one: the statement's error
// says so in Portuguese. Nothing of the transaction is kept, and nothing after the error can be written outside
// it: each statement and the commit raise the same error until the owner's rollback, after which the connection
// works as before.
TEST_F(ConnectionTest, ADeadlockEndsTheTransactionAndNothingRunsUntilItsRollback)
{
    Exec("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, V INT) ENGINE=InnoDB");
    Exec("INSERT INTO T VALUES (1, 10), (2, 20)");
    Dataset t(conn.get());
    t.SetSQL("SELECT * FROM T ORDER BY ID");
    t.SetUpdateTable("T", "ID");
    t.Open();
    for (const auto& [descricao, pedirLinha2] : PedidosDaLinha2(t)) {
        SCOPED_TRACE(descricao);
        conn->StartTransaction();
        EXPECT_EQ(NoServidor(*conn, "SELECT @@in_transaction"), "1");  // what tells a transaction the server left
        t.Append();
        t.FieldByName("V").SetAsInteger(99);
        t.Post();
        Exec("UPDATE T SET V = 11 WHERE ID = 1");
        SessaoRival rival(Params(), "SELECT 1 FROM T WHERE ID = 2 FOR UPDATE",
                          "SELECT 1 FROM T WHERE ID = 1 FOR UPDATE");
        ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();

        const EDBEngineError impasse = Erro(pedirLinha2);
        EXPECT_EQ(impasse.ErrorCode(), 1213);
        EXPECT_TRUE(Connection::IsDeadlock(impasse.ErrorCode()));
        EXPECT_TRUE(Connection::IsServerFault(impasse));
        EXPECT_TRUE(impasse.Message().startsWith(
            QString::fromUtf8("Outro usuário alterava os mesmos dados do banco de dados \"%1\" ao mesmo tempo, e o "
                              "servidor interrompeu esta operação para que a dele seguisse. Nada do que esta operação "
                              "fez foi gravado: execute-a de novo.\n\nMensagem do servidor: Deadlock")
                .arg(FDatabase)))
            << impasse.Message().toStdString();
        EXPECT_EQ(rival.Terminar(), QString());  // the other user's transaction went on
        EXPECT_EQ(NoServidor(*conn, "SELECT @@in_transaction"), "0");
        if (t.State() == dsEdit)
            t.Cancel();

        // Until the rollback, nothing runs: neither a change nor a read nor the commit.
        NadaCorreAteORollback(t, impasse);
        conn->Rollback();
        EXPECT_FALSE(conn->TransactionEnded());
        EXPECT_EQ(Column("SELECT CONCAT(ID, '=', V) FROM T ORDER BY ID"), QStringList({"1=10", "2=20"}));

        // The connection is itself again.
        conn->StartTransaction();
        Exec("UPDATE T SET V = V + 1");
        conn->Rollback();
        t.Refresh();
        EXPECT_EQ(t.RecordCount(), 2);
    }
}

// The server leaves a transaction only for some errors: a refused value undoes its statement alone and the
// transaction goes on; a statement that ends it (a DDL commits what came before it, and fails) is known by asking
// the server, and the connection then waits for the rollback as after a deadlock.
TEST_F(ConnectionTest, AnErrorEndsTheTransactionOnlyWhenTheServerLeftIt)
{
    Exec("CREATE TABLE T (ID INT PRIMARY KEY, V INT) ENGINE=InnoDB");
    conn->StartTransaction();
    Exec("INSERT INTO T VALUES (1, 10)");
    EXPECT_EQ(Erro([&] { Exec("INSERT INTO T VALUES (1, 11)"); }).ErrorCode(), 1062);
    EXPECT_FALSE(conn->TransactionEnded());
    Exec("INSERT INTO T VALUES (2, 20)");
    conn->Commit();
    EXPECT_EQ(Column("SELECT V FROM T ORDER BY ID"), QStringList({"10", "20"}));

    conn->StartTransaction();
    Exec("UPDATE T SET V = 11 WHERE ID = 1");
    const EDBEngineError ddl = Erro([&] { Exec("CREATE TABLE T (X INT)"); });
    EXPECT_EQ(ddl.ErrorCode(), 1050);
    EXPECT_FALSE(Connection::IsDeadlock(ddl.ErrorCode()));
    EXPECT_TRUE(conn->TransactionEnded());
    EXPECT_EQ(Erro([&] { Exec("UPDATE T SET V = 21 WHERE ID = 2"); }).Message(), ddl.Message());
    EXPECT_EQ(Erro([&] { conn->Commit(); }).ErrorCode(), 1050);
    conn->Rollback();
    EXPECT_EQ(Column("SELECT V FROM T ORDER BY ID"), QStringList({"11", "20"}));  // committed by the DDL alone
}

// Another user holds row 2 longer than this session waits: the statement's error says so in Portuguese, with the
// server's words after it, and names nothing of what was being written. Whatever the server kept of the transaction,
// nothing of it can be committed: each statement and the commit raise the same error until the owner's rollback,
// which undoes it all, also once the other user has let the row go. Outside a transaction the statement alone is
// undone, and the next one runs.
void ConnectionTest::ConferirEsperaEsgotada(const QString& transacaoNoServidor)
{
    Exec("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, V INT) ENGINE=InnoDB");
    Exec("INSERT INTO T VALUES (1, 10), (2, 20)");
    EsperaDeTrava(*conn, 1);
    Dataset t(conn.get());
    t.SetSQL("SELECT * FROM T ORDER BY ID");
    t.SetUpdateTable("T", "ID");
    t.Open();
    const QString servidor = QStringLiteral("Lock wait timeout exceeded; try restarting transaction");
    for (const auto& [descricao, pedirLinha2] : PedidosDaLinha2(t)) {
        SCOPED_TRACE(descricao);
        conn->StartTransaction();
        t.Append();
        t.FieldByName("V").SetAsInteger(99);
        t.Post();
        Exec("UPDATE T SET V = 11 WHERE ID = 1");
        SessaoRival rival(Params(), "SELECT 1 FROM T WHERE ID = 2 FOR UPDATE", QString());
        ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();

        const EDBEngineError espera = Erro(pedirLinha2);
        EXPECT_EQ(espera.ErrorCode(), 1205);
        EXPECT_TRUE(Connection::IsLockWait(espera.ErrorCode()));
        EXPECT_FALSE(Connection::IsDeadlock(espera.ErrorCode()));
        EXPECT_TRUE(Connection::IsServerFault(espera));
        EXPECT_EQ(espera.Message(),
                  QString::fromUtf8("Outro usuário ou programa está usando os mesmos dados do banco de dados \"%1\" e "
                                    "não os liberou a tempo: o servidor parou de esperar por eles e interrompeu esta "
                                    "operação. Nada do que esta operação fez foi gravado: execute-a de novo quando ele "
                                    "terminar.\n\nMensagem do servidor: %2")
                      .arg(FDatabase, servidor));
        EXPECT_EQ(espera.ServerText(), servidor);
        EXPECT_EQ(NoServidor(*conn, "SELECT @@in_transaction"), transacaoNoServidor);
        if (t.State() == dsEdit)
            t.Cancel();
        EXPECT_EQ(rival.Terminar(), QString());

        // The other user has let the row go, and still nothing runs: neither a change nor a read nor the commit.
        NadaCorreAteORollback(t, espera);
        conn->Rollback();
        EXPECT_FALSE(conn->TransactionEnded());
        EXPECT_EQ(Column("SELECT CONCAT(ID, '=', V) FROM T ORDER BY ID"), QStringList({"1=10", "2=20"}));
        t.Refresh();
        EXPECT_EQ(t.RecordCount(), 2);
    }

    // A statement on its own: only it is undone, and the connection goes on.
    SessaoRival rival(Params(), "SELECT 1 FROM T WHERE ID = 2 FOR UPDATE", QString());
    ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();
    const EDBEngineError sozinha = Erro([&] { Exec("UPDATE T SET V = 21 WHERE ID = 2"); });
    EXPECT_EQ(sozinha.ErrorCode(), 1205);
    EXPECT_EQ(sozinha.Message(),
              QString::fromUtf8("Outro usuário ou programa está usando os mesmos dados do banco de dados \"%1\" e não "
                                "os liberou a tempo: o servidor parou de esperar por eles, e esta alteração não foi "
                                "gravada. Faça-a de novo quando ele terminar.\n\nMensagem do servidor: %2")
                  .arg(FDatabase, servidor));
    EXPECT_FALSE(conn->TransactionEnded());
    Exec("UPDATE T SET V = 12 WHERE ID = 1");
    EXPECT_EQ(rival.Terminar(), QString());
    EXPECT_EQ(Column("SELECT CONCAT(ID, '=', V) FROM T ORDER BY ID"), QStringList({"1=12", "2=20"}));
}

// The server's default setting (innodb_rollback_on_timeout OFF): it undoes the statement alone.
TEST_F(ConnectionTest, ALockWaitedForInVainEndsTheTransactionTheServerKept)
{
    ConferirEsperaEsgotada("1");
}

TEST_F(ConnectionRollbackOnTimeoutTest, ALockWaitedForInVainIsToldAsWithTheDefaultSetting)
{
    ConferirEsperaEsgotada("0");
}

TEST_F(ConnectionTest, ADetailThatCouldNotRequeryTriesAgainAfterTheReopen)
{
    Exec("CREATE TABLE H (HID INT PRIMARY KEY)");
    Exec("CREATE TABLE D (DID INT PRIMARY KEY, HID INT)");
    Exec("INSERT INTO H VALUES (1), (2)");
    Exec("INSERT INTO D VALUES (10, 1), (20, 2)");
    Dataset h(conn.get()), d(conn.get()), id(conn.get());
    h.SetSQL("SELECT * FROM H ORDER BY HID");
    d.SetSQL("SELECT * FROM D WHERE HID = :HID");
    d.SetMaster(&h);
    h.Open();
    d.Open();
    id.SetSQL("SELECT CONNECTION_ID()");
    id.Open();
    Connection killer("data_killer");
    killer.SetParams(Params());
    killer.Open();
    killer.ExecSQL(QString("KILL %1").arg(id.Fields(0).AsLargeInt()));

    h.Next();  // rows in memory: the master moves without the server
    EXPECT_THROW(d.RecordCount(), EDBEngineError);
    EXPECT_THROW(d.FieldByName("DID").AsInteger(), EDatabaseError);  // never the former master row's child
    conn->Reopen();
    EXPECT_EQ(d.FieldByName("DID").AsInteger(), 20);
}

} // namespace
