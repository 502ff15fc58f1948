// The ERP schema against the program's queries: every query text runs on the "tiny" demo database without an SQL
// error, the login check works through PASSWORD(), and the SPED schema loads beside it.
#include <gtest/gtest.h>

#include "ErpTestDatabase.h"

using namespace vireo::test;

namespace {

class ErpDatabase : public ::testing::Test {
protected:
  void SetUp() override {
    VIREO_REQUIRE_SERVER();
    m_name = erp::createDemoErp("erp_queries", "erp", "tiny");
    m_db = QSqlDatabase::database("erp");
  }
  void TearDown() override {
    if (m_name.isEmpty()) return;
    dropDatabase(m_name, "erp");
    m_db = QSqlDatabase();
    QSqlDatabase::database("erp", false).close();
    QSqlDatabase::removeDatabase("erp");
  }
  QString m_name;
  QSqlDatabase m_db;
};

TEST_F(ErpDatabase, EveryCatalogueQueryRunsAndTheMainOnesFindRows) {
  const auto catalogue = erp::readCatalogue(QString(VIREO_TEST_DATA) + "/erp/queries.sql");
  ASSERT_GT(catalogue.size(), 100);
  for (const auto& q : catalogue) {
    SCOPED_TRACE(q.name.toStdString());
    int rows = 0;
    const QString error = erp::runCatalogueQuery(m_db, q, rows);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString() << "\n" << q.sql.toStdString();
    if (error.isEmpty() && q.expectRows) {
      EXPECT_GT(rows, 0) << "no row in the tiny database";
    }
  }
}

TEST_F(ErpDatabase, LoginAcceptsOnlyActiveUsersWithTheirPassword) {
  struct Case { const char* user; const char* password; bool accepted; };
  const Case cases[] = {
      {"admin", "admin", true},         // the demo login
      {"operador", "operador", true},
      {"admin", "Admin", false},        // the password is compared exactly
      {"admin", "", false},
      {"antigo", "antigo", false},      // inactive user
      {"ninguem", "admin", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.user) + "/" + c.password);
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.prepare("SELECT * FROM usuarios WHERE username= ? AND password = password( ? ) and ativo=1 LIMIT 1"));
    q.addBindValue(QString(c.user));
    q.addBindValue(QString(c.password));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_EQ(q.next(), c.accepted);
  }
  // The password is stored hashed, never in clear.
  QSqlQuery q(m_db);
  ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM usuarios WHERE password = username OR password NOT LIKE '*%'"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(ErpDatabase, SchemaKeepsExactMoneyAndReloadsWithoutLosingData) {
  // No floating point anywhere; amounts, quantities and meter readings are exact decimals.
  QSqlQuery q(m_db);
  ASSERT_TRUE(q.exec("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                     "AND DATA_TYPE IN ('float', 'double', 'real')"));
  while (q.next())
    ADD_FAILURE() << q.value(0).toString().toStdString() << "." << q.value(1).toString().toStdString() << " is floating point";
  const char* const exact[][2] = {{"NF", "VALORNF"}, {"NFITEM", "VALORTOTAL"}, {"NFITEM", "ICMSVALOR"},
                                  {"NFITEM", "VALORICMSENTRADA"}, {"DUPLICATA", "VALOREMITIDO"},
                                  {"CAIXACUPOMITEM", "PRECOTOTALLIQUIDO"}, {"KARDEX", "SALDO"},
                                  {"CAIXAENCERRANTE", "ENCERRANTE"}, {"CAIXATANQUE", "FINAL"}};
  for (const auto& c : exact) {
    ASSERT_TRUE(q.exec(QString("SELECT DATA_TYPE, NUMERIC_SCALE, IS_NULLABLE FROM information_schema.COLUMNS WHERE "
                               "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1' AND COLUMN_NAME = '%2'").arg(c[0], c[1])));
    ASSERT_TRUE(q.next()) << c[0] << "." << c[1];
    EXPECT_EQ(q.value(0).toString(), "decimal") << c[0] << "." << c[1];
    EXPECT_GE(q.value(1).toInt(), 2) << c[0] << "." << c[1];
    EXPECT_EQ(q.value(2).toString(), "YES") << c[0] << "." << c[1] << ": an empty amount must stay NULL";
  }

  // Tables are spelled as the queries spell them (the server compares table names with case).
  ASSERT_TRUE(q.exec("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                     "TABLE_NAME IN ('usuarios', 'NF', 'NFINUTILIZACAO', 'ECF', 'PARAMETRO', 'CABECALHO_OF_BAIXA')"));
  int found = 0;
  while (q.next()) ++found;
  EXPECT_EQ(found, 6);

  // Running the schema again over a filled database keeps every row.
  ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM NF"));
  ASSERT_TRUE(q.next());
  const int invoices = q.value(0).toInt();
  ASSERT_GT(invoices, 0);
  ASSERT_NO_THROW(erp::runScript(m_name, erp::readFile(erp::sourcePath("db/erp_schema.sql"))));
  ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM NF"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), invoices);
}

TEST(ErpSchema, LoadsBesideTheSpedSchema) {
  VIREO_REQUIRE_SERVER();
  const QString sped = erp::sourcePath("db/sped_schema.sql");
  if (!QFile::exists(sped)) GTEST_SKIP() << "no SPED schema in this tree yet";
  const QString erpName = createDatabase("erp_beside", "erp_beside");
  const QString spedName = createDatabase("sped_beside", "sped_beside");
  EXPECT_NO_THROW(erp::runScript(erpName, erp::readFile(erp::sourcePath("db/erp_schema.sql"))));
  EXPECT_NO_THROW(erp::runScript(spedName, erp::readFile(sped)));
  // Both databases have a PARAMETRO table of their own for the keep-alive row.
  for (const QString& conn : {QString("erp_beside"), QString("sped_beside")}) {
    QSqlQuery q(QSqlDatabase::database(conn));
    EXPECT_TRUE(q.exec("INSERT INTO PARAMETRO ( DESCRICAO, TIPO_VALOR, VALOR_MEMO ) VALUES ( 'OCIOSIDADE', 'M', 'x' )"))
        << conn.toStdString() << ": " << q.lastError().text().toStdString();
  }
  dropDatabase(erpName, "erp_beside");
  dropDatabase(spedName, "sped_beside");
}

} // namespace
