// A SPED database made by the previous release's script, opened by this program: brought up to date at start-up
// with the script's own statements into the database the script makes today, its rows kept; two instances that
// start at once both come up; a table held by another session, a login that may not change the schema, or a
// database that is not one of the previous release stop the start-up with a message that says what to do, and
// nothing half made.
#include "ConexaoPrograma.h"
#include "ShellTestSupport.h"
#include "app/LoginTestSupport.h"
#include "app/UAcesso.h"
#include "app/uAtualizacaoBanco.h"
#include "app/uFrmSPED.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <barrier>
#include <thread>

using namespace shelltest;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const char* const kSpedConn = "atual_sped";
const char* const kNovoConn = "atual_novo";
const char* const kErpConn = "atual_erp";

QByteArray ScriptAnterior() { return ReadFile(VIREO_TEST_DATA "/db/sped_schema_previous_release.sql"); }
QByteArray ScriptAtual() { return ReadFile(VIREO_SOURCE_DIR "/db/sped_schema.sql"); }

// The message of what `executar` raises; empty when it raises nothing.
template <class F>
QString Falha(F executar)
{
    try {
        executar();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

class AtualizacaoBancoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        sped = vireo::test::createDatabase("atual_sped", kSpedConn);
        RunSql(sped, ScriptAnterior());
        anterior = vireo::test::schemaOf(kSpedConn);
    }
    void TearDown() override
    {
        for (const QString& u : usuarios)
            Exec(QString("DROP USER IF EXISTS '%1'@'localhost'").arg(u));
        DropDatabases(kErpConn, erp, kSpedConn, sped);
        if (!novo.isEmpty())
            vireo::test::dropDatabase(novo, kNovoConn);
        QSqlDatabase::database(kNovoConn, false).close();
        QSqlDatabase::removeDatabase(kNovoConn);
    }

    static QSqlQuery Exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(kSpedConn));
        if (!q.exec(sql))
            throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
        return q;
    }

    // What the script of today makes of an empty database.
    QStringList EsquemaNovo()
    {
        if (novo.isEmpty()) {
            novo = vireo::test::createDatabase("atual_novo", kNovoConn);
            RunSql(novo, ScriptAtual());
        }
        return vireo::test::schemaOf(kNovoConn);
    }

    // A login of this case's own that may read and write the SPED database's rows but not change its schema.
    QString UsuarioSemAlteracao()
    {
        const QString u = sped + "_dml";
        Exec(QString("CREATE USER IF NOT EXISTS '%1'@'localhost' IDENTIFIED BY 'Segredo#123'").arg(u));
        Exec(QString("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO '%2'@'localhost'").arg(sped, u));
        usuarios << u;
        return u;
    }

    // The server's counters of this session's statements of a kind.
    static qlonglong Contador(Connection& c, const char* nome)
    {
        QSqlQuery q(c.Database());
        q.exec(QString("SHOW SESSION STATUS LIKE '%1'").arg(nome));
        return q.next() ? q.value(1).toLongLong() : -1;
    }

    QString sped, novo, erp;
    QStringList anterior;  // the schema the previous release's script made
    QStringList usuarios;
};

// The tables and columns added since, made as the script makes them: the updated database is the script's in every
// table, column type, default and index; what it held stays; run again, the check is one query and changes nothing.
TEST_F(AtualizacaoBancoTest, PreviousReleasesDatabaseBecomesTheOneTheScriptMakesAndKeepsItsRows)
{
    ASSERT_NE(anterior, EsquemaNovo()) << "the fixture is not an earlier database";
    Exec("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo, COD_VER) VALUES (1, 0, '006')");
    Exec("INSERT INTO REDUCAOZIMPORTADA (EMPRESA_CONTROLE, RegistroC490Id, ECF_FAB, CRZ, DT_DOC) "
         "VALUES (1, 7, 'BE0919', 125, '2024-03-01')");
    auto c = vireo::test::ConexaoPrograma("atual_programa", sped);

    AtualizarBancoSped(*c);

    EXPECT_EQ(vireo::test::schemaOf(kSpedConn), EsquemaNovo());
    EXPECT_EQ(vireo::test::queryRows(kSpedConn, "SELECT COD_VER FROM REGISTRO0000"), QStringList{"006"});
    // The reduction Z kept before its sum was: NULL, not a zero that would read as one.
    EXPECT_EQ(vireo::test::queryRows(kSpedConn, "SELECT CONCAT(ECF_FAB, ':', CRZ, ':', VL_ITEM IS NULL) "
                                                "FROM REDUCAOZIMPORTADA"),
              QStringList{"BE0919:125.000000:1"});
    // The session waits for locks as the server says again.
    {
        QSqlQuery q(c->Database());
        ASSERT_TRUE(q.exec("SELECT @@SESSION.lock_wait_timeout = @@GLOBAL.lock_wait_timeout") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }

    const qlonglong selects = Contador(*c, "Com_select"), criados = Contador(*c, "Com_create_table"),
                    alterados = Contador(*c, "Com_alter_table"), outros = Contador(*c, "Com_set_option");
    AtualizarBancoSped(*c);
    EXPECT_EQ(Contador(*c, "Com_select") - selects, 1);
    EXPECT_EQ(Contador(*c, "Com_create_table"), criados);
    EXPECT_EQ(Contador(*c, "Com_alter_table"), alterados);
    EXPECT_EQ(Contador(*c, "Com_set_option"), outros);
}

// Each addition is the one statement of the script that makes it, and it may run any number of times.
TEST_F(AtualizacaoBancoTest, EachAdditionIsOneIdempotentStatementOfTheScript)
{
    const QString script = QString::fromUtf8(ScriptAtual());
    ASSERT_FALSE(AlteracoesBanco().empty());
    for (const TAlteracaoBanco& a : AlteracoesBanco()) {
        SCOPED_TRACE(std::string(a.Tabela) + "." + (a.Coluna ? a.Coluna : ""));
        const QString comando = ComandoDaAlteracao(script, a);
        EXPECT_TRUE(comando.startsWith(a.Coluna ? QString("ALTER TABLE `%1` ADD COLUMN IF NOT EXISTS `%2` ")
                                                      .arg(a.Tabela, a.Coluna)
                                                : QString("CREATE TABLE IF NOT EXISTS `%1` (").arg(a.Tabela)))
            << comando.toStdString();
        EXPECT_FALSE(comando.endsWith(';'));
        for (int vez = 0; vez < 2; ++vez)
            Exec(comando);
    }
    EXPECT_EQ(vireo::test::schemaOf(kSpedConn), EsquemaNovo());

    // A statement the script lacks, or holds twice, is a fault of the program, named.
    const TAlteracaoBanco semComando{"CUPOMECFGERADO", "NAO_EXISTE"};
    EXPECT_EQ(Falha([&] { ComandoDaAlteracao(script, semComando); }),
              QString::fromUtf8("O script do banco de dados SPED que acompanha o programa não tem um, e só um, comando "
                                "que crie a coluna NAO_EXISTE da tabela CUPOMECFGERADO."));
    const QString duas = ComandoDaAlteracao(script, AlteracoesBanco().front()) + ";\n";
    EXPECT_FALSE(Falha([&] { ComandoDaAlteracao(duas + duas, AlteracoesBanco().front()); }).isEmpty());
}

// Two desktops starting the new program at once on the old database: both come up, and the database is the
// script's. Repeated, as the meeting point moves.
TEST_F(AtualizacaoBancoTest, TwoInstancesStartingAtOnceBothComeUp)
{
    const QStringList esperado = EsquemaNovo();
    for (int vez = 0; vez < 10; ++vez) {
        SCOPED_TRACE(vez);
        if (vez > 0) {
            // Back to the previous release's database.
            Exec("DROP TABLE CUPOMECFGERADO");
            Exec("DROP TABLE IPIDOITEM");
            Exec("ALTER TABLE REDUCAOZIMPORTADA DROP COLUMN VL_ITEM");
            ASSERT_EQ(vireo::test::schemaOf(kSpedConn), anterior);
        }
        QString falhas[2];
        std::barrier juntos(2);
        auto instancia = [&](int i) {
            try {
                auto c = vireo::test::ConexaoPrograma(QString("atual_instancia%1").arg(i), sped);
                juntos.arrive_and_wait();
                AtualizarBancoSped(*c);
            } catch (const std::exception& e) {
                falhas[i] = QString::fromUtf8(e.what());
            }
        };
        std::thread a(instancia, 0), b(instancia, 1);
        a.join();
        b.join();
        EXPECT_EQ(falhas[0], QString());
        EXPECT_EQ(falhas[1], QString());
        EXPECT_EQ(vireo::test::schemaOf(kSpedConn), esperado);
    }
}

// A desktop of the previous release in the middle of an import holds the reductions Z: the change waits the time
// it was given, then the start-up stops and says which table, and the session's lock wait is given back. Once
// the table is free, the next start completes what was missing.
TEST_F(AtualizacaoBancoTest, AChangeWaitingOnATableAnotherSessionHoldsGivesUpWithAMessage)
{
    auto q = std::make_unique<QSqlQuery>(vireo::test::openConnection("atual_outro", sped));
    ASSERT_TRUE(q->exec("START TRANSACTION") && q->exec("SELECT COUNT(*) FROM REDUCAOZIMPORTADA"));
    auto c = vireo::test::ConexaoPrograma("atual_programa", sped);

    QElapsedTimer relogio;
    relogio.start();
    QString mensagem;
    int codigo = 0;
    try {
        AtualizarBancoSped(*c, 1);
    } catch (const EDBEngineError& e) {
        mensagem = e.Message();
        codigo = e.ErrorCode();
    }
    EXPECT_LT(relogio.elapsed(), 8000);
    EXPECT_EQ(codigo, 1205);
    EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8(
        "O banco de dados SPED \"%1\" é de uma versão anterior do programa e precisa ser atualizado: falta a coluna "
        "VL_ITEM da tabela REDUCAOZIMPORTADA. A tabela REDUCAOZIMPORTADA está em uso por outro programa, e a "
        "atualização esperou 1 segundo por ela.\n\nFeche os programas que usam esse banco de dados")
                                       .arg(sped)))
        << mensagem.toStdString();
    // The server's words alone close it: the start-up tells its own wait, not the one of a command.
    EXPECT_TRUE(mensagem.endsWith(QString::fromUtf8("abra o programa de novo.\n\nLock wait timeout exceeded; try "
                                                    "restarting transaction")))
        << mensagem.toStdString();
    {
        QSqlQuery s(c->Database());
        ASSERT_TRUE(s.exec("SELECT @@SESSION.lock_wait_timeout = @@GLOBAL.lock_wait_timeout") && s.next());
        EXPECT_EQ(s.value(0).toInt(), 1);
    }

    ASSERT_TRUE(q->exec("COMMIT"));
    q.reset();
    QSqlDatabase::database("atual_outro", false).close();
    QSqlDatabase::removeDatabase("atual_outro");
    AtualizarBancoSped(*c, 1);
    EXPECT_EQ(vireo::test::schemaOf(kSpedConn), EsquemaNovo());
}

// A database that lacks a table the previous release had is not one of it (an empty database, one of a release
// before): nothing is made in it, and the message says which table and what to run.
TEST_F(AtualizacaoBancoTest, ADatabaseWithoutThePreviousReleasesTablesIsLeftAsItIs)
{
    const struct {
        const char* nome;
        const char* antes;
    } casos[] = {
        {"a release before the reductions Z were kept", "DROP TABLE REDUCAOZIMPORTADA"},
        {"an empty database", nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.antes) {
            Exec(caso.antes);
        } else {
            Exec(QString("DROP DATABASE `%1`").arg(sped));
            Exec(QString("CREATE DATABASE `%1`").arg(sped));
            Exec(QString("USE `%1`").arg(sped));
        }
        const QStringList antes = vireo::test::schemaOf(kSpedConn);
        auto c = vireo::test::ConexaoPrograma("atual_programa", sped);
        EXPECT_EQ(Falha([&] { AtualizarBancoSped(*c); }),
                  QString::fromUtf8("O banco de dados SPED \"%1\" não tem a tabela REDUCAOZIMPORTADA: ele não foi "
                                    "criado pelo script do programa, ou é de uma versão muito antiga. Nada foi "
                                    "alterado nele.\n\nExecute nele o script db/sped_schema.sql, que acompanha o "
                                    "programa, com um usuário que possa alterá-lo (USUARIO abaixo):\n    mariadb "
                                    "--socket=%2 -u USUARIO -p %1 < db/sped_schema.sql\nDepois abra o programa de "
                                    "novo.")
                      .arg(sped, vireo::test::serverSocket()));
        EXPECT_EQ(vireo::test::schemaOf(kSpedConn), antes);
    }
}

// The program's SPED login may read and write rows but not change the schema: the start-up stops before the login
// with one message naming what is missing and the command that brings the database up to date; nothing is made
// and no window opens. Started by a login that may, it comes up on the database the script makes.
TEST_F(AtualizacaoBancoTest, ALoginThatMayNotChangeTheSchemaStopsTheStartUpWithWhatToRun)
{
    erp = CreateErp(kErpConn);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    WriteIniFiles(pasta.path(), erp, sped);
    const QString usuario = UsuarioSemAlteracao();
    {
        TIniFile ini(QDir(pasta.path()).filePath("QuordaEFD.ini"));
        ini.WriteString("SPED", "Usuario", usuario);
        ini.WriteString("SPED", "Senha", "Segredo#123");
    }
    {
        MessageRecorder caixas;
        TFrmSPED w(pasta.path());
        EXPECT_FALSE(w.Iniciar());
        ASSERT_EQ(caixas.Messages.size(), 1u) << caixas.Texts().join(" / ").toStdString();
        const TMessageBoxRequest& m = caixas.Messages[0];
        EXPECT_EQ(m.Icon, TMsgIcon::Error);
        EXPECT_TRUE(m.Text.startsWith(QString::fromUtf8(
            "O banco de dados SPED \"%1\" é de uma versão anterior do programa e precisa ser atualizado: faltam a "
            "tabela CUPOMECFGERADO, a tabela IPIDOITEM e a coluna VL_ITEM da tabela REDUCAOZIMPORTADA. O usuário "
            "\"%2\" não tem "
            "permissão para alterar a estrutura do banco de dados.\n\nPeça a quem administra o banco de dados que "
            "execute nele o script db/sped_schema.sql, que acompanha o programa, com um usuário que possa alterá-lo "
            "(USUARIO abaixo):\n    mariadb --socket=%3 -u USUARIO -p %1 < db/sped_schema.sql\nDepois abra o "
            "programa de novo.\n\n")
                                          .arg(sped, usuario, vireo::test::serverSocket())))
            << m.Text.toStdString();
        EXPECT_FALSE(m.Text.contains("Segredo#123"));
        EXPECT_EQ(FrmAcesso, nullptr);
        EXPECT_FALSE(w.qryRegistro0000->Active());
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(vireo::test::schemaOf(kSpedConn), anterior);

    WriteIniFiles(pasta.path(), erp, sped);
    TFrmSPED w(pasta.path());
    w.FormCreate();
    ASSERT_TRUE(Entrar(&w));
    w.AposLogin();
    EXPECT_TRUE(w.qryRegistro0000->Active());
    EXPECT_EQ(vireo::test::schemaOf(kSpedConn), EsquemaNovo());
}

}  // namespace
