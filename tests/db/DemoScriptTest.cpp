// scripts/demo-data.sh: the demo databases on the private server and the settings written next to the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "ErpTestDatabase.h"

using namespace vireo::test;

namespace {

// Holds the outcome of one script run; exitCode stays -1 when the script times out or does not
// exit normally, so those cases never pass as success.
struct ScriptRun {
  int exitCode = -1;
  QByteArray err;
};

// Runs the script through bash with the server socket and build directory as arguments and the
// size in the environment, waiting up to ten minutes; on timeout the empty default result is
// returned.
ScriptRun runDemoScript(const QString& buildDir, const QString& size) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VIREO_DEMO_SIZE", size);
  env.insert("VIREO_DEMO_PERIOD", "2026-03");
  p.setProcessEnvironment(env);
  p.start("bash", {erp::sourcePath("scripts/demo-data.sh"), serverSocket(), buildDir});
  ScriptRun r;
  if (!p.waitForFinished(600000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.err = p.readAllStandardError();
  return r;
}

// Yields an empty array when the file cannot be opened, so later comparisons fail instead of
// aborting the test.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the first column of the first row; on a failed query or no rows it records a non-fatal
// failure and returns -1, which matches none of the expected counts.
qlonglong count(const QString& connName, const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(connName));
  if (!q.exec(sql) || !q.next()) {
    ADD_FAILURE() << q.lastError().text().toStdString();
    return -1;
  }
  return q.value(0).toLongLong();
}

TEST(DemoScript, CreatesBothDatabasesAndWritesTheSettingsKeepingTheUsers) {
  VIREO_REQUIRE_SERVER();
  // A build tree of its own: the generator of this build, the program folder empty but for the user's options.
  QTemporaryDir build;
  ASSERT_TRUE(build.isValid());
  ASSERT_TRUE(QDir(build.path()).mkpath("src/demo_erp"));
  ASSERT_TRUE(QDir(build.path()).mkpath("src/app"));
  // Links the generator into the place inside the fake build tree where the script is run against
  // it.
  ASSERT_TRUE(QFile::link(erp::generatorPath(), build.path() + "/src/demo_erp/vireo-demo-erp"));
  const QString app = build.path() + "/src/app/";
  {
    QFile ini(app + "QuordaEFD.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // CRLF lines with an existing erp section holding an old database name and an unrelated key,
    // both checked after the run.
    ini.write("[SPED Fiscal]\r\nRecalcular base nota=1\r\n[erp]\r\nbanco=antigo\r\nOutra=x\r\n");
  }

  const ScriptRun run = runDemoScript(build.path(), "tiny");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

  const QByteArray ini = readAll(app + "QuordaEFD.ini");
  const QByteArray sock = serverSocket().toUtf8();
  // The section before erp must come through byte for byte.
  EXPECT_TRUE(ini.startsWith("[SPED Fiscal]\r\nRecalcular base nota=1\r\n[erp]\r\n")) << ini.toStdString();
  EXPECT_FALSE(ini.contains("antigo"));
  EXPECT_TRUE(ini.contains("Outra=x\r\n"));
  // Three sections get connection keys: one names the ERP demo database, two name the SPED one.
  EXPECT_EQ(ini.count("Socket=" + sock + "\r\n"), 3);
  EXPECT_EQ(ini.count("Servidor=\r\n"), 3);
  EXPECT_EQ(ini.count("Usuario=root\r\n"), 3);
  EXPECT_EQ(ini.count("Senha=\r\n"), 3);
  EXPECT_EQ(ini.count("Banco=vireo_erp_demo\r\n"), 1);
  EXPECT_EQ(ini.count("Banco=vireo_sped\r\n"), 2);
  EXPECT_TRUE(ini.contains("[SPED HOMOLOGACAO]\r\n"));
  EXPECT_TRUE(ini.contains("[HOMOLOGACAO]\r\nVALOR=0\r\n"));
  // Company 1, every byte XOR 0x6D: "1" is stored as a backslash.
  EXPECT_EQ(readAll(app + "Vireo.ini"), QByteArray("[Integrador]\r\nId_Empresa=\\\r\n"));

  {
    QSqlDatabase erpDb = openConnection("demo_script_erp", "vireo_erp_demo");
    EXPECT_EQ(count("demo_script_erp", "SELECT COUNT(*) FROM usuarios WHERE username = 'admin' "
                                       "AND password = PASSWORD('admin') AND ativo = 1"), 1);
    EXPECT_GT(count("demo_script_erp", "SELECT COUNT(*) FROM NF"), 0);
    // The SPED database is checked only when its schema file is present, and must hold no
    // REGISTRO0000 rows.
    if (QFile::exists(erp::sourcePath("db/sped_schema.sql"))) {
      QSqlDatabase spedDb = openConnection("demo_script_sped", "vireo_sped");
      EXPECT_EQ(count("demo_script_sped", "SELECT COUNT(*) FROM REGISTRO0000"), 0);
    }
  }

  // A wrong option is refused before anything is dropped or written.
  const ScriptRun bad = runDemoScript(build.path(), "huge");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.err.contains("unknown size")) << bad.err.toStdString();
  EXPECT_GT(count("demo_script_erp", "SELECT COUNT(*) FROM NF"), 0);
  // Compared with the settings read after the successful run, so any rewrite by the refused run
  // shows up.
  EXPECT_EQ(readAll(app + "QuordaEFD.ini"), ini);

  QSqlQuery drop(QSqlDatabase::database("demo_script_erp"));
  drop.exec("DROP DATABASE IF EXISTS vireo_erp_demo");
  drop.exec("DROP DATABASE IF EXISTS vireo_sped");
}

} // namespace
