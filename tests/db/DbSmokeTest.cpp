// The private server speaks to Qt's MySQL driver with exact decimals and UTF-8 text.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QSqlError>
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
