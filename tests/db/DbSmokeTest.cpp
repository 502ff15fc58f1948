// The private server speaks to Qt's MySQL driver with exact decimals and UTF-8 text.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QSqlError>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include "TestServer.h"

TEST(DbSmoke, DecimalAndAccentedTextRoundTrip) {
  VIREO_REQUIRE_SERVER();
  const QString name = vireo::test::createDatabase("smoke", "smoke");
  QSqlDatabase db = QSqlDatabase::database("smoke");
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, VALOR DECIMAL(18,4), TEXTO VARCHAR(60))"))
      << q.lastError().text().toStdString();
  ASSERT_TRUE(q.prepare("INSERT INTO T (VALOR, TEXTO) VALUES (:v, :t)"));
  q.bindValue(":v", QString("12345678901234.5678"));
  q.bindValue(":t", QString::fromUtf8("Operação"));
  ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();

  QSqlQuery r(db);
  r.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ASSERT_TRUE(r.exec("SELECT VALOR, TEXTO, CHAR_LENGTH(TEXTO) FROM T"));
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toString(), QString("12345678901234.5678"));
  EXPECT_EQ(r.value(1).toString(), QString::fromUtf8("Operação"));
  EXPECT_EQ(r.value(2).toInt(), 8);  // stored as characters, not bytes
  vireo::test::dropDatabase(name, "smoke");
}

// Private servers run side by side (the test run's own and the ones single tests start): a server starting
// removes every "#sql" file of its temporary folder, so none may use the shared one, where it would take away
// the temporary tables another server is working with.
TEST(DbSmoke, AServerStartingLeavesTheTemporaryTablesOfTheOthersAlone) {
  VIREO_REQUIRE_SERVER();
  const QString outra = QDir::temp().filePath(QStringLiteral("#sql-vireo-outro-servidor-%1.MAI")
                                                  .arg(QCoreApplication::applicationPid()));
  {
    QFile f(outra);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  { vireo::test::OwnServer servidor({}); }
  EXPECT_TRUE(QFile::exists(outra)) << "a server starting removed a temporary table in " << outra.toStdString();
  QFile::remove(outra);

  // The run's own server keeps its temporary tables apart too.
  const QString name = vireo::test::createDatabase("smoke", "smoke_tmp");
  QSqlQuery q(QSqlDatabase::database("smoke_tmp"));
  ASSERT_TRUE(q.exec("SELECT @@tmpdir") && q.next()) << q.lastError().text().toStdString();
  const QString pasta = QDir(q.value(0).toString()).canonicalPath();
  EXPECT_FALSE(pasta.isEmpty());
  EXPECT_NE(pasta, QDir(QDir::tempPath()).canonicalPath());
  vireo::test::dropDatabase(name, "smoke_tmp");
}
