// The SPED database script, loaded into a fresh database: the tables, keys, parent links and column types that
// the register store, the editors and the ECF import rely on, exact round trips of filing and register rows, and
// a database of an earlier script brought up to date by running it again.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <vector>

#include "TestServer.h"

// Readable failure messages for text values.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const char* const kConn = "spedschema";

// Runs a script one statement at a time; a statement ends where a line ends with ";".
// Returns the first error with the statement that caused it, or an empty string.
QString runScript(QSqlDatabase db, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "cannot read " + path;
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  QString statement;
  bool hasCode = false;
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    statement += line + '\n';
    if (!trimmed.isEmpty() && !trimmed.startsWith("--")) hasCode = true;
    if (!trimmed.endsWith(';') || trimmed.startsWith("--")) continue;
    if (hasCode) {
      QSqlQuery q(db);
      if (!q.exec(statement)) return q.lastError().text() + "\n" + statement;
    }
    statement.clear();
    hasCode = false;
  }
  return hasCode ? "statement without a closing \";\":\n" + statement : QString();
}

QString schemaPath() { return QStringLiteral(VIREO_SOURCE_DIR "/db/sped_schema.sql"); }
// What the previous release's script made: the database of an installation that updates the program.
QString previousReleaseSchemaPath() { return QStringLiteral(VIREO_TEST_DATA "/db/sped_schema_previous_release.sql"); }

struct Column {
  std::string dataType;  // lower case, e.g. "decimal"
  int scale = -1;
  qlonglong length = -1;
  bool nullable = false;
  bool autoIncrement = false;
  bool primary = false;
};

// The register tables the program reads and writes: table, own key, parent key columns (one per kind of filing
// where a table is shared). Every one of them also carries EMPRESA_CONTROLE.
struct TableSpec {
  const char* table;
  const char* key;
  std::vector<const char*> parents;
};

const std::vector<TableSpec>& registerTables() {
  static const std::vector<TableSpec> tables = {
      // the filing and its block 9 list
      {"REGISTRO0000", "Registro0000Id", {}},
      {"REGISTRO9900", "Registro9900Id", {"Registro0000Id"}},
      // block 0
      {"REGISTRO0140", "Registro0140Id", {"Registro0000Id"}},
      {"REGISTRO0150", "Registro0150Id", {"Registro0000Id", "Registro0140Id"}},
      {"REGISTRO0190", "Registro0190Id", {"Registro0000Id", "Registro0140Id"}},
      {"REGISTRO0200", "Registro0200Id", {"Registro0000Id", "Registro0140Id"}},
      {"REGISTRO0205", "Registro0205Id", {"Registro0200Id"}},
      {"REGISTRO0210", "Registro0210Id", {"Registro0200Id"}},
      {"REGISTRO0400", "Registro0400Id", {"Registro0000Id", "Registro0140Id"}},
      {"REGISTRO0450", "Registro0450Id", {"Registro0000Id", "Registro0140Id"}},
      {"REGISTRO0460", "Registro0460Id", {"Registro0000Id"}},
      {"REGISTRO0500", "Registro0500Id", {"Registro0140Id"}},
      {"REGISTRO0600", "Registro0600Id", {"Registro0140Id"}},
      // block A
      {"REGISTROA010", "RegistroA010Id", {"Registro0000Id"}},
      {"REGISTROA100", "RegistroA100Id", {"RegistroA010Id"}},
      {"REGISTROA110", "RegistroA110Id", {"RegistroA100Id"}},
      {"REGISTROA120", "RegistroA120Id", {"RegistroA100Id"}},
      {"REGISTROA170", "RegistroA170Id", {"RegistroA100Id"}},
      // block C, documents
      {"REGISTROC010", "RegistroC010Id", {"Registro0000Id"}},
      {"REGISTROC100", "RegistroC100Id", {"Registro0000Id", "RegistroC010Id"}},
      {"REGISTROC105", "RegistroC105Id", {"RegistroC100Id"}},
      {"REGISTROC110", "RegistroC110Id", {"RegistroC100Id"}},
      {"REGISTROC114", "RegistroC114Id", {"RegistroC110Id"}},
      {"REGISTROC115", "RegistroC115Id", {"RegistroC110Id"}},
      {"REGISTROC116", "RegistroC116Id", {"RegistroC110Id"}},
      {"REGISTROC120", "RegistroC120Id", {"RegistroC100Id"}},
      {"REGISTROC130", "RegistroC130Id", {"RegistroC100Id"}},
      {"REGISTROC140", "RegistroC140Id", {"RegistroC100Id"}},
      {"REGISTROC141", "RegistroC141Id", {"RegistroC140Id"}},
      {"REGISTROC170", "RegistroC170Id", {"RegistroC100Id"}},
      {"REGISTROC171", "RegistroC171Id", {"RegistroC170Id"}},
      {"REGISTROC176", "RegistroC176Id", {"RegistroC170Id"}},
      {"REGISTROC180", "RegistroC180Id", {"RegistroC010Id"}},
      {"REGISTROC181", "RegistroC181Id", {"RegistroC180Id"}},
      {"REGISTROC185", "RegistroC185Id", {"RegistroC180Id"}},
      {"REGISTROC190", "RegistroC190Id", {"RegistroC100Id", "RegistroC010Id"}},
      {"REGISTROC191", "RegistroC191Id", {"RegistroC190Id"}},
      {"REGISTROC195", "RegistroC195Id", {"RegistroC190Id"}},
      {"REGISTROC199", "RegistroC199Id", {"RegistroC190Id"}},
      {"REGISTROC500", "RegistroC500Id", {"Registro0000Id", "RegistroC010Id"}},
      {"REGISTROC501", "RegistroC501Id", {"RegistroC500Id"}},
      {"REGISTROC505", "RegistroC505Id", {"RegistroC500Id"}},
      {"REGISTROC510", "RegistroC510Id", {"RegistroC500Id"}},
      {"REGISTROC590", "RegistroC590Id", {"RegistroC500Id"}},
      // block C, fiscal coupons
      {"REGISTROC001", "RegistroC001Id", {"Registro0000Id", "RegistroC010Id"}},
      {"REGISTROC400", "RegistroC400Id", {"RegistroC001Id", "RegistroC010Id"}},
      {"REGISTROC405", "RegistroC405Id", {"RegistroC400Id"}},
      {"REGISTROC410", "RegistroC410Id", {"RegistroC405Id"}},
      {"REGISTROC420", "RegistroC420Id", {"RegistroC405Id"}},
      {"REGISTROC425", "RegistroC425Id", {"RegistroC420Id"}},
      {"REGISTROC460", "RegistroC460Id", {"RegistroC405Id"}},
      {"REGISTROC470", "RegistroC470Id", {"RegistroC460Id"}},
      {"REGISTROC481", "RegistroC481Id", {"RegistroC405Id"}},
      {"REGISTROC485", "RegistroC485Id", {"RegistroC405Id"}},
      {"REGISTROC490", "RegistroC490Id", {"RegistroC405Id", "RegistroC001Id", "RegistroC010Id"}},
      {"REGISTROC491", "RegistroC491Id", {"RegistroC490Id"}},
      {"REGISTROC495", "RegistroC495Id", {"RegistroC490Id"}},
      {"REGISTROC990", "RegistroC990Id", {"RegistroC001Id"}},
      // block C, CF-e SAT
      {"REGISTROC800", "RegistroC800Id", {"Registro0000Id", "RegistroC010Id"}},
      {"REGISTROC810", "RegistroC810Id", {"RegistroC800Id"}},
      {"REGISTROC820", "RegistroC820Id", {"RegistroC800Id"}},
      {"REGISTROC850", "RegistroC850Id", {"RegistroC800Id"}},
      {"REGISTROC860", "RegistroC860Id", {"Registro0000Id", "RegistroC010Id"}},
      {"REGISTROC870", "RegistroC870Id", {"RegistroC860Id"}},
      {"REGISTROC880", "RegistroC880Id", {"RegistroC860Id"}},
      {"REGISTROC890", "RegistroC890Id", {"RegistroC860Id"}},
      // block D
      {"REGISTROD100", "RegistroD100Id", {"Registro0000Id"}},
      {"REGISTROD190", "RegistroD190Id", {"RegistroD100Id"}},
      {"REGISTROD195", "RegistroD195Id", {"RegistroD100Id"}},
      {"REGISTROD197", "RegistroD197Id", {"RegistroD195Id"}},
      {"REGISTROD500", "RegistroD500Id", {"Registro0000Id"}},
      {"REGISTROD590", "RegistroD590Id", {"RegistroD500Id"}},
      // block E
      {"REGISTROE100", "RegistroE100Id", {"Registro0000Id"}},
      {"REGISTROE116", "RegistroE116Id", {"RegistroE100Id"}},
      {"REGISTROE200", "RegistroE200Id", {"Registro0000Id"}},
      {"REGISTROE250", "RegistroE250Id", {"RegistroE200Id"}},
      {"REGISTROE500", "RegistroE500Id", {"Registro0000Id"}},
      {"REGISTROE510", "RegistroE510Id", {"RegistroE500Id"}},
      // block H
      {"REGISTROH005", "RegistroH005Id", {"Registro0000Id"}},
      {"REGISTROH010", "RegistroH010Id", {"RegistroH005Id"}},
      {"REGISTROH020", "RegistroH020Id", {"RegistroH010Id"}},
      // block K
      {"REGISTROK100", "RegistroK100Id", {"Registro0000Id"}},
      {"REGISTROK200", "RegistroK200Id", {"RegistroK100Id"}},
      {"REGISTROK220", "RegistroK220Id", {"RegistroK100Id"}},
      {"REGISTROK230", "RegistroK230Id", {"RegistroK100Id"}},
      {"REGISTROK235", "RegistroK235Id", {"RegistroK230Id"}},
      {"REGISTROK250", "RegistroK250Id", {"RegistroK100Id"}},
      {"REGISTROK255", "RegistroK255Id", {"RegistroK250Id"}},
      {"REGISTROK280", "RegistroK280Id", {"RegistroK100Id"}},
      // block 1
      {"REGISTRO1010", "Registro1010Id", {"Registro0000Id"}},
      {"REGISTRO1300", "Registro1300Id", {"Registro0000Id"}},
      {"REGISTRO1310", "Registro1310Id", {"Registro1300Id"}},
      {"REGISTRO1320", "Registro1320Id", {"Registro1310Id"}},
      {"REGISTRO1350", "Registro1350Id", {"Registro0000Id"}},
      {"REGISTRO1360", "Registro1360Id", {"Registro1350Id"}},
      {"REGISTRO1370", "Registro1370Id", {"Registro1350Id"}},
      {"REGISTRO1600", "Registro1600Id", {"Registro0000Id"}},
      // block M
      {"REGISTROM100", "RegistroM100Id", {"Registro0000Id"}},
      {"REGISTROM105", "RegistroM105Id", {"RegistroM100Id"}},
      {"REGISTROM200", "RegistroM200Id", {"Registro0000Id"}},
      {"REGISTROM210", "RegistroM210Id", {"RegistroM200Id"}},
      {"REGISTROM400", "RegistroM400Id", {"Registro0000Id"}},
      {"REGISTROM410", "RegistroM410Id", {"RegistroM400Id"}},
      {"REGISTROM500", "RegistroM500Id", {"Registro0000Id"}},
      {"REGISTROM505", "RegistroM505Id", {"RegistroM500Id"}},
      {"REGISTROM600", "RegistroM600Id", {"Registro0000Id"}},
      {"REGISTROM610", "RegistroM610Id", {"RegistroM600Id"}},
      {"REGISTROM800", "RegistroM800Id", {"Registro0000Id"}},
      {"REGISTROM810", "RegistroM810Id", {"RegistroM800Id"}},
  };
  return tables;
}

class SpedSchema : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (vireo::test::serverSocket().isEmpty()) return;
    dbName_ = vireo::test::createDatabase("spedschema", kConn);
    loadError_ = runScript(db(), schemaPath());
  }
  static void TearDownTestSuite() {
    if (!dbName_.isEmpty()) vireo::test::dropDatabase(dbName_, kConn);
    // A repeated run makes the database again: its connection must not stay on the one dropped.
    QSqlDatabase::database(kConn, false).close();
    QSqlDatabase::removeDatabase(kConn);
  }
  void SetUp() override {
    VIREO_REQUIRE_SERVER();
    ASSERT_TRUE(loadError_.isEmpty()) << loadError_.toStdString();
  }

  static QSqlDatabase db() { return QSqlDatabase::database(kConn); }

  static QStringList tableNames() {
    QSqlQuery q(db());
    q.exec("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()");
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    names.sort();
    return names;
  }

  // Columns of one table by upper-case name: the program finds a column whatever the case it is named in.
  static QMap<QString, Column> columns(const QString& table) {
    QSqlQuery q(db());
    q.prepare("SELECT COLUMN_NAME, DATA_TYPE, NUMERIC_SCALE, CHARACTER_MAXIMUM_LENGTH, IS_NULLABLE, EXTRA, COLUMN_KEY "
              "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t");
    q.bindValue(":t", table);
    q.exec();
    QMap<QString, Column> result;
    while (q.next()) {
      Column c;
      c.dataType = q.value(1).toString().toLower().toStdString();
      c.scale = q.value(2).isNull() ? -1 : q.value(2).toInt();
      c.length = q.value(3).isNull() ? -1 : q.value(3).toLongLong();
      c.nullable = q.value(4).toString() == "YES";
      c.autoIncrement = q.value(5).toString().contains("auto_increment");
      c.primary = q.value(6).toString() == "PRI";
      result.insert(q.value(0).toString().toUpper(), c);
    }
    return result;
  }

  // Columns that lead some index of the table, upper case.
  static QSet<QString> indexedColumns(const QString& table) {
    QSqlQuery q(db());
    q.prepare("SELECT COLUMN_NAME FROM information_schema.STATISTICS "
              "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t AND SEQ_IN_INDEX = 1");
    q.bindValue(":t", table);
    q.exec();
    QSet<QString> result;
    while (q.next()) result.insert(q.value(0).toString().toUpper());
    return result;
  }

  static int insert(const QString& sql, const QVariantMap& values) {
    QSqlQuery q(db());
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (auto it = values.begin(); it != values.end(); ++it) q.bindValue(it.key(), it.value());
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    return q.lastInsertId().toInt();
  }

  // One row read back with exact decimals; column names as the query returns them.
  static QVariantMap selectOne(const QString& sql, const QVariantMap& values = {}) {
    QSqlQuery q(db());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (auto it = values.begin(); it != values.end(); ++it) q.bindValue(it.key(), it.value());
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QVariantMap row;
    if (!q.next()) return row;
    for (int i = 0; i < q.record().count(); ++i) row.insert(q.record().fieldName(i), q.value(i));
    EXPECT_FALSE(q.next()) << "more than one row for " << sql.toStdString();
    return row;
  }

  static inline QString dbName_;
  static inline QString loadError_;
};

TEST_F(SpedSchema, CreatesExactlyTheTablesOfBothFilingsWithTheirSpelling) {
  // Besides the registers: the keep-alive stamp, the reductions Z the ECF import added to a C490, the printers and
  // days whose coupons the generation took from the ERP, and the IPI of the items a file writes no C170 for.
  QStringList expected{"PARAMETRO", "REDUCAOZIMPORTADA", "CUPOMECFGERADO", "IPIDOITEM"};
  for (const TableSpec& t : registerTables()) expected << t.table;
  expected.sort();
  ASSERT_EQ(expected.size(), 113);  // 0000, 9900, 69 EFD ICMS/IPI registers, 38 EFD Contribuições only, those four
  // Case-sensitive comparison: the server keeps table names as written.
  const QStringList actual = tableNames();
  QStringList missing, extra;
  for (const QString& t : expected)
    if (!actual.contains(t)) missing << t;
  for (const QString& t : actual)
    if (!expected.contains(t)) extra << t;
  EXPECT_TRUE(missing.isEmpty()) << "missing: " << missing.join(' ').toStdString();
  EXPECT_TRUE(extra.isEmpty()) << "tables the program does not use: " << extra.join(' ').toStdString();

  // Generating or deleting a filing runs in one transaction, and texts carry any character.
  QSqlQuery q(db());
  ASSERT_TRUE(q.exec("SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
                     "WHERE TABLE_SCHEMA = DATABASE()"));
  while (q.next()) {
    EXPECT_EQ(q.value(1).toString(), "InnoDB") << q.value(0).toString().toStdString();
    EXPECT_TRUE(q.value(2).toString().startsWith("utf8mb4")) << q.value(0).toString().toStdString();
  }
}

TEST_F(SpedSchema, EveryRegisterTableHasItsAutoIncrementKeyCompanyAndIndexedParentKeys) {
  for (const TableSpec& t : registerTables()) {
    SCOPED_TRACE(t.table);
    const QMap<QString, Column> cols = columns(t.table);
    ASSERT_FALSE(cols.isEmpty());
    const QString key = QString(t.key).toUpper();
    ASSERT_TRUE(cols.contains(key)) << t.key;
    EXPECT_EQ(cols[key].dataType, "int");
    EXPECT_TRUE(cols[key].autoIncrement);
    EXPECT_TRUE(cols[key].primary);
    ASSERT_TRUE(cols.contains("EMPRESA_CONTROLE"));
    EXPECT_EQ(cols["EMPRESA_CONTROLE"].dataType, "int");
    const QSet<QString> indexed = indexedColumns(t.table);
    for (const char* parent : t.parents) {
      const QString p = QString(parent).toUpper();
      ASSERT_TRUE(cols.contains(p)) << parent;
      EXPECT_EQ(cols[p].dataType, "int") << parent;
      // A row of one kind of filing leaves the other kind's parent empty.
      EXPECT_TRUE(cols[p].nullable) << parent;
      EXPECT_TRUE(indexed.contains(p)) << parent << " has no index";
    }
  }
}

TEST_F(SpedSchema, ParametroHoldsTheKeepAliveRow) {
  const QMap<QString, Column> cols = columns("PARAMETRO");
  ASSERT_TRUE(cols.contains("PARAMETRO_CONTROLE"));
  EXPECT_TRUE(cols["PARAMETRO_CONTROLE"].autoIncrement);
  for (const char* c : {"DESCRICAO", "TIPO_VALOR", "VALOR_MEMO"}) EXPECT_TRUE(cols.contains(c)) << c;
  // The keep-alive insert names only these three columns.
  insert("INSERT INTO PARAMETRO (DESCRICAO, TIPO_VALOR, VALOR_MEMO) VALUES (:d, 'M', :v)",
         {{":d", "OCIOSIDADE"}, {":v", "12/12/2026 13:45:00"}});
  EXPECT_EQ(selectOne("SELECT VALOR_MEMO FROM PARAMETRO WHERE DESCRICAO = 'OCIOSIDADE'")["VALOR_MEMO"].toString(),
            "12/12/2026 13:45:00");
}

// Money is held as fixed point with four decimals, so every amount column must be an exact DECIMAL with four
// decimals; quantities, rates and unit values are exact too and keep at least those four decimals.
TEST_F(SpedSchema, AmountsAreExactDecimalsWithFourPlacesAndNoColumnIsFloatingPoint) {
  auto isAmount = [](const QString& n) {
    static const QSet<QString> named{"GT_FIN", "DEB_ESP", "DEB_ESP_ST", "SLD_CRED", "BC_ICMS",
                                     "R2VL_BC_CONT_ANT_EXC_COOP", "R6VL_BC_CONT_ANT_EXC_COOP"};
    if (n.startsWith("VL_UNIT") || n == "C178_VL_UNID") return false;  // unit values carry up to six decimals
    return named.contains(n) || n.startsWith("VL_") || n.startsWith("VLR_") || n.startsWith("TOT_") ||
           n.startsWith("R0111") || n.startsWith("R211VL_") || n.startsWith("R611VL_");
  };
  auto isOtherNumber = [](const QString& n) {
    static const QSet<QString> integers{"QTD_LIN_C", "QTD_REG_BLC", "QTD_PARC"};  // counts, held as integers
    if (integers.contains(n)) return false;
    return n.startsWith("ALIQ_") || n.startsWith("QTD") || n.startsWith("QUANT_") || n.startsWith("ESTQ_") ||
           n.startsWith("VOL_") || n.startsWith("VAL_") || n.startsWith("VL_UNIT") || n.startsWith("QUANTIDADE") ||
           n == "PERDA" || n == "FECH_FISICO" || n == "C178_VL_UNID" || n == "CRO" || n == "CRZ" || n == "NUM_COO_FIN";
  };
  int amounts = 0;
  for (const QString& table : tableNames()) {
    const QMap<QString, Column> cols = columns(table);
    for (auto it = cols.begin(); it != cols.end(); ++it) {
      const std::string where = (table + "." + it.key()).toStdString();
      EXPECT_NE(it->dataType, "double") << where;
      EXPECT_NE(it->dataType, "float") << where;
      if (isAmount(it.key())) {
        ++amounts;
        EXPECT_EQ(it->dataType, "decimal") << where;
        EXPECT_EQ(it->scale, 4) << where;
      } else if (isOtherNumber(it.key())) {
        EXPECT_EQ(it->dataType, "decimal") << where;
        EXPECT_GE(it->scale, 4) << where;
      }
    }
  }
  EXPECT_GT(amounts, 300);  // the rule reached the register tables, not just a few columns
}

// Names spelled in their own way (a blank, a hyphen, an accent, odd prefixes), as the program's queries and the
// databases already in use have them, and the columns whose type departs from the name rules.
TEST_F(SpedSchema, OddlySpelledAndOddlyTypedColumnsKeepTheirSpellingAndType) {
  struct Case {
    const char* table;
    const char* column;  // exact spelling
    const char* dataType;
    qlonglong length;  // text width, -1 when not checked
  };
  const Case cases[] = {
      {"REGISTRO0000", "R0111REC_BRU_ NCUM_NT_MI", "decimal", -1},
      {"REGISTRO0000", "R0111REC_BRU_ NCUM_EXP", "decimal", -1},
      {"REGISTRO0000", "Regstro0001IND_MOV", "int", -1},
      {"REGISTRO0000", "Registro9990_QTD_LIN_9", "int", -1},
      {"REGISTRO0000", "Registro9999_QTD_LIN", "int", -1},
      {"REGISTRO0000", "IND_NAT_PJ", "varchar", 2},  // "00", "01", "02"
      {"REGISTRO0000", "DATACADASTRO", "datetime", -1},
      {"REGISTRO0000", "DT_INI", "date", -1},
      {"REGISTROD100", "TP_CT-e", "smallint", -1},
      {"REGISTROD100", "COD_SIT", "smallint", -1},  // stored with one digit, 0 to 8
      {"REGISTRO0500", "NÍVEL", "varchar", -1},
      {"REGISTROA170", "COD_ITEM", "int", -1},
      {"REGISTROA170", "CODIGO_ITEM", "varchar", 60},
      {"REGISTROM100", "VL_CRED_DIF", "decimal", -1},
      {"REGISTROM500", "VL_CRED_DIFER", "decimal", -1},
      {"REGISTROM210", "R211IND_TIP_COOP", "varchar", 2},
      {"REGISTROM210", "R2VL_BC_CONT_ANT_EXC_COOP", "decimal", -1},
      {"REGISTROM610", "REGM611IND_TIP_COOP", "varchar", 2},
      {"REGISTROM610", "R6VL_BC_CONT_ANT_EXC_COOP", "decimal", -1},
      {"REGISTROE200", "VL_SLD_CRED_ST_TRANSPORTA", "decimal", -1},
      {"REGISTRO0200", "Registro0206COD_COMB", "varchar", -1},
      {"REGISTRO0200", "Registro0208COD_TAB", "varchar", 2},  // "00" to "12"
      {"REGISTRO0200", "TIPO_ITEM", "varchar", 2},
      {"REGISTRO0200", "CEST", "int", -1},
      {"REGISTROC170", "C178_CL_ENQ", "varchar", 5},
      {"REGISTROC460", "COD_SIT", "int", -1},
      {"REGISTROC800", "NR_SAT", "int", -1},
      {"REGISTROC860", "NR_SAT", "varchar", 9},
      {"REGISTROH005", "MOT_INV", "varchar", -1},  // a code kept as text
      {"REGISTRO1010", "IND_GIAF4", "varchar", 1},  // "S" or "N"
      {"REGISTROK200", "TipoEstoque", "smallint", -1},
      {"REGISTROC100", "SER", "varchar", 3},
      {"REGISTROC100", "NUM_DOC", "varchar", 9},
      {"REGISTROC100", "CHV_NFE", "varchar", 44},
      {"REGISTROC170", "UNID", "varchar", 6},
      {"REGISTROC170", "DESCR_COMPL", "varchar", 255},
      {"REGISTRO9900", "REG_BLC", "varchar", 4},
      {"REGISTROC110", "TXT_COMPL", "text", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    QSqlQuery q(db());
    q.prepare("SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
              "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t AND BINARY COLUMN_NAME = :c");
    q.bindValue(":t", QString(c.table));
    q.bindValue(":c", QString::fromUtf8(c.column));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next()) << "no column spelled exactly so";
    EXPECT_EQ(q.value(0).toString().toLower().toStdString(), c.dataType);
    if (c.length >= 0) {
      EXPECT_EQ(q.value(1).toLongLong(), c.length);
    }
  }
}

TEST_F(SpedSchema, FilingRowAndItsRegistersRoundTripExactValues) {
  const int filing = insert(
      "INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo, SPEDGERADO, DATACADASTRO, COD_VER, DT_INI, DT_FIN, "
      "Empresa_NOME, Empresa_CNPJ, `R0111REC_BRU_ NCUM_NT_MI`, `R0111REC_BRU_ NCUM_EXP`, Regstro0001IND_MOV) "
      "VALUES (:emp, 1, 0, :cad, '017', :ini, :fin, :nome, '12345678000195', :nt, :exp, 0)",
      {{":emp", 7},
       {":cad", QDateTime(QDate(2026, 12, 12), QTime(13, 45, 59))},
       {":ini", QDate(2026, 11, 1)},
       {":fin", QDate(2026, 11, 30)},
       {":nome", QString::fromUtf8("Comércio São João Ltda")},
       {":nt", QString("12345678901234.5678")},
       {":exp", QString("0.0001")}});
  ASSERT_GT(filing, 0);

  const int c100 = insert(
      "INSERT INTO REGISTROC100 (EMPRESA_CONTROLE, Registro0000Id, IND_OPER, COD_MOD, COD_SIT, NUM_DOC, DT_DOC, "
      "VL_DOC, VL_ICMS) VALUES (7, :f, 1, '55', '00', '123456789', :d, :doc, :icms)",
      {{":f", filing}, {":d", QDate(2026, 11, 30)}, {":doc", QString("0.3")}, {":icms", QString("-99999999999999.9999")}});
  const int c170 = insert(
      "INSERT INTO REGISTROC170 (EMPRESA_CONTROLE, RegistroC100Id, NUM_ITEM, COD_ITEM, QTD, UNID, VL_ITEM, ALIQ_ICMS, "
      "C178_VL_UNID) VALUES (7, :p, 1, '7891234567895', :qtd, 'KG', :vl, :aliq, :unid)",
      {{":p", c100}, {":qtd", QString("1.234567")}, {":vl", QString("10.1250")}, {":aliq", QString("17.5")},
       {":unid", QString("0.000001")}});
  insert("INSERT INTO REGISTROD100 (EMPRESA_CONTROLE, Registro0000Id, `TP_CT-e`, VL_DOC) VALUES (7, :f, 2, :v)",
         {{":f", filing}, {":v", QString("150.55")}});
  ASSERT_GT(c170, 0);

  // Read as the register datasets do: all columns of the rows under one parent.
  const QVariantMap f = selectOne("SELECT * FROM REGISTRO0000 WHERE EMPRESA_CONTROLE = :EMPRESA_CONTROLE",
                                  {{":EMPRESA_CONTROLE", 7}});
  EXPECT_EQ(f["Registro0000Id"].toInt(), filing);
  EXPECT_EQ(f["DATACADASTRO"].toDateTime(), QDateTime(QDate(2026, 12, 12), QTime(13, 45, 59)));
  EXPECT_EQ(f["DT_INI"].toDate(), QDate(2026, 11, 1));
  EXPECT_EQ(f["Empresa_NOME"].toString(), QString::fromUtf8("Comércio São João Ltda"));
  EXPECT_EQ(f["R0111REC_BRU_ NCUM_NT_MI"].toString(), "12345678901234.5678");
  EXPECT_EQ(f["R0111REC_BRU_ NCUM_EXP"].toString(), "0.0001");
  EXPECT_TRUE(f["RegistroC990QTD_LIN_C"].isNull());

  const QVariantMap doc = selectOne("SELECT * FROM REGISTROC100 WHERE REGISTRO0000ID = :REGISTRO0000ID",
                                    {{":REGISTRO0000ID", filing}});
  EXPECT_EQ(doc["RegistroC100Id"].toInt(), c100);
  EXPECT_EQ(doc["NUM_DOC"].toString(), "123456789");
  EXPECT_EQ(doc["COD_SIT"].toString(), "00");  // a coded text keeps its leading zero
  EXPECT_EQ(doc["VL_DOC"].toString(), "0.3000");
  EXPECT_EQ(doc["VL_ICMS"].toString(), "-99999999999999.9999");
  EXPECT_EQ(doc["DT_DOC"].toDate(), QDate(2026, 11, 30));

  const QVariantMap item = selectOne("SELECT * FROM REGISTROC170 WHERE REGISTROC100ID = :REGISTROC100ID",
                                     {{":REGISTROC100ID", c100}});
  EXPECT_EQ(item["COD_ITEM"].toString(), "7891234567895");
  EXPECT_EQ(item["QTD"].toString(), "1.234567");
  EXPECT_EQ(item["VL_ITEM"].toString(), "10.1250");
  EXPECT_EQ(item["ALIQ_ICMS"].toString(), "17.500000");
  EXPECT_EQ(item["C178_VL_UNID"].toString(), "0.000001");

  const QVariantMap cte = selectOne("SELECT `TP_CT-e`, VL_DOC FROM REGISTROD100 WHERE REGISTRO0000ID = :f",
                                    {{":f", filing}});
  EXPECT_EQ(cte["TP_CT-e"].toInt(), 2);
  EXPECT_EQ(cte["VL_DOC"].toString(), "150.5500");
}

TEST_F(SpedSchema, SharedTableKeepsTheRowsOfEachKindApartByTheirParentColumn) {
  const int icms = insert("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo) VALUES (8, 1)", {});
  const int epc = insert("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo) VALUES (8, 0)", {});
  const int c010 = insert("INSERT INTO REGISTROC010 (EMPRESA_CONTROLE, Registro0000Id, CNPJ, IND_ESCRI) "
                          "VALUES (8, :f, '12345678000195', 2)", {{":f", epc}});
  insert("INSERT INTO REGISTROC190 (EMPRESA_CONTROLE, RegistroC100Id, CST_ICMS, VL_OPR) VALUES (8, 900001, '060', 1)",
         {});
  insert("INSERT INTO REGISTROC190 (EMPRESA_CONTROLE, RegistroC010Id, COD_MOD, COD_ITEM, VL_TOT_ITEM) "
         "VALUES (8, :c, '55', 'A1', 2)", {{":c", c010}});
  insert("INSERT INTO REGISTROC100 (EMPRESA_CONTROLE, Registro0000Id, NUM_DOC) VALUES (8, :f, '1')", {{":f", icms}});
  insert("INSERT INTO REGISTROC100 (EMPRESA_CONTROLE, RegistroC010Id, NUM_DOC) VALUES (8, :c, '2')", {{":c", c010}});

  EXPECT_EQ(selectOne("SELECT NUM_DOC FROM REGISTROC100 WHERE REGISTRO0000ID = :p", {{":p", icms}})["NUM_DOC"].toString(),
            "1");
  EXPECT_EQ(selectOne("SELECT NUM_DOC FROM REGISTROC100 WHERE REGISTROC010ID = :p", {{":p", c010}})["NUM_DOC"].toString(),
            "2");
  const QVariantMap epcRow =
      selectOne("SELECT COD_ITEM, VL_TOT_ITEM, RegistroC100Id FROM REGISTROC190 WHERE REGISTROC010ID = :p",
                {{":p", c010}});
  EXPECT_EQ(epcRow["COD_ITEM"].toString(), "A1");
  EXPECT_EQ(epcRow["VL_TOT_ITEM"].toString(), "2.0000");
  EXPECT_TRUE(epcRow["RegistroC100Id"].isNull());
}

// Energy, gas and water bills carry numbers of up to nine digits; the column holds all of them.
TEST_F(SpedSchema, BillNumberKeepsTheLayoutsNineDigits) {
  const int bill = insert("INSERT INTO REGISTROC500 (EMPRESA_CONTROLE, Registro0000Id, COD_MOD, NUM_DOC) "
                          "VALUES (9, 1, '06', '123456789')", {});
  EXPECT_EQ(selectOne("SELECT NUM_DOC FROM REGISTROC500 WHERE RegistroC500Id = :id", {{":id", bill}})["NUM_DOC"].toString(),
            "123456789");
}

TEST_F(SpedSchema, RunningTheScriptAgainOnAFilledDatabaseLosesNothing) {
  const int filing = insert("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo, COD_VER) VALUES (10, 0, '201')", {});
  insert("INSERT INTO REGISTROM100 (EMPRESA_CONTROLE, Registro0000Id, VL_CRED) VALUES (10, :f, :v)",
         {{":f", filing}, {":v", QString("42.4242")}});
  const QStringList before = tableNames();

  ASSERT_EQ(runScript(db(), schemaPath()), QString());

  EXPECT_EQ(tableNames().join(' ').toStdString(), before.join(' ').toStdString());
  EXPECT_EQ(selectOne("SELECT COD_VER FROM REGISTRO0000 WHERE Registro0000Id = :f", {{":f", filing}})["COD_VER"].toString(),
            "201");
  EXPECT_EQ(selectOne("SELECT VL_CRED FROM REGISTROM100 WHERE Registro0000Id = :f", {{":f", filing}})["VL_CRED"]
                .toString(),
            "42.4242");
}

// The reductions Z whose values the ECF import added to a consolidation (C490) are read and deleted with it, and
// hold what a printer's file names them by: its serial number as C400 holds it, the CRZ and the day as C405 does.
TEST_F(SpedSchema, ReductionsZAConsolidationTookHangFromItsC490) {
  const QMap<QString, Column> cols = columns("REDUCAOZIMPORTADA");
  ASSERT_TRUE(cols.contains("REDUCAOZIMPORTADAID"));
  EXPECT_EQ(cols["REDUCAOZIMPORTADAID"].dataType, "int");
  EXPECT_TRUE(cols["REDUCAOZIMPORTADAID"].autoIncrement);
  EXPECT_TRUE(cols["REDUCAOZIMPORTADAID"].primary);
  ASSERT_TRUE(cols.contains("EMPRESA_CONTROLE"));
  ASSERT_TRUE(cols.contains("REGISTROC490ID"));
  EXPECT_EQ(cols["REGISTROC490ID"].dataType, "int");
  EXPECT_TRUE(indexedColumns("REDUCAOZIMPORTADA").contains("REGISTROC490ID"));
  const QMap<QString, Column> c400 = columns("REGISTROC400"), c405 = columns("REGISTROC405");
  ASSERT_TRUE(cols.contains("ECF_FAB") && cols.contains("CRZ") && cols.contains("DT_DOC"));
  EXPECT_EQ(cols["ECF_FAB"].dataType, c400["ECF_FAB"].dataType);
  EXPECT_EQ(cols["ECF_FAB"].length, c400["ECF_FAB"].length);
  EXPECT_EQ(cols["CRZ"].dataType, c405["CRZ"].dataType);
  EXPECT_EQ(cols["CRZ"].scale, c405["CRZ"].scale);
  EXPECT_EQ(cols["DT_DOC"].dataType, c405["DT_DOC"].dataType);
  // What the reduction Z added to the consolidation's C491, to tell what a deletion of the C490 takes.
  const QMap<QString, Column> c491 = columns("REGISTROC491");
  ASSERT_TRUE(cols.contains("VL_ITEM"));
  EXPECT_EQ(cols["VL_ITEM"].dataType, c491["VL_ITEM"].dataType);
  EXPECT_EQ(cols["VL_ITEM"].scale, c491["VL_ITEM"].scale);

  const int c490 =
      insert("INSERT INTO REGISTROC490 (EMPRESA_CONTROLE, RegistroC001Id, COD_MOD) VALUES (11, 1, '2D')", {});
  insert("INSERT INTO REDUCAOZIMPORTADA (EMPRESA_CONTROLE, RegistroC490Id, ECF_FAB, CRZ, DT_DOC, VL_ITEM) "
         "VALUES (11, :c, :fab, 999999, :dia, :vl)",
         {{":c", c490}, {":fab", QString("BE091910100011201234")}, {":dia", QDate(2024, 3, 31)},
          {":vl", QString("99999999999999.9999")}});
  const QVariantMap z = selectOne("SELECT * FROM REDUCAOZIMPORTADA WHERE REGISTROC490ID = :REGISTROC490ID",
                                  {{":REGISTROC490ID", c490}});
  EXPECT_EQ(z["ECF_FAB"].toString(), "BE091910100011201234");
  EXPECT_EQ(z["CRZ"].toString(), "999999.000000");
  EXPECT_EQ(z["DT_DOC"].toDate(), QDate(2024, 3, 31));
  EXPECT_EQ(z["VL_ITEM"].toString(), "99999999999999.9999");
}

// The printers and days whose coupons the generation took from the ERP hang from the row they went into: a C405
// of the individual form or a C490 of the consolidated form, read and deleted with it. They hold what a printer's
// file names them by (its serial number as C400 holds it, the day as C405 does) and the sum of their items.
TEST_F(SpedSchema, PrintersAndDaysTheGenerationTookHangFromTheirC405OrC490) {
  const QMap<QString, Column> cols = columns("CUPOMECFGERADO");
  ASSERT_TRUE(cols.contains("CUPOMECFGERADOID"));
  EXPECT_EQ(cols["CUPOMECFGERADOID"].dataType, "int");
  EXPECT_TRUE(cols["CUPOMECFGERADOID"].autoIncrement);
  EXPECT_TRUE(cols["CUPOMECFGERADOID"].primary);
  ASSERT_TRUE(cols.contains("EMPRESA_CONTROLE"));
  for (const char* pai : {"REGISTROC405ID", "REGISTROC490ID"}) {
    SCOPED_TRACE(pai);
    ASSERT_TRUE(cols.contains(pai));
    EXPECT_EQ(cols[pai].dataType, "int");
    EXPECT_TRUE(cols[pai].nullable);  // a row has the parent of its form only
    EXPECT_TRUE(indexedColumns("CUPOMECFGERADO").contains(pai));
  }
  const QMap<QString, Column> c400 = columns("REGISTROC400"), c405 = columns("REGISTROC405"),
                              c481 = columns("REGISTROC481");
  ASSERT_TRUE(cols.contains("ECF_FAB") && cols.contains("DT_DOC") && cols.contains("VL_ITEM"));
  EXPECT_EQ(cols["ECF_FAB"].dataType, c400["ECF_FAB"].dataType);
  EXPECT_EQ(cols["ECF_FAB"].length, c400["ECF_FAB"].length);
  EXPECT_EQ(cols["DT_DOC"].dataType, c405["DT_DOC"].dataType);
  EXPECT_EQ(cols["VL_ITEM"].dataType, c481["VL_ITEM"].dataType);
  EXPECT_EQ(cols["VL_ITEM"].scale, c481["VL_ITEM"].scale);

  insert("INSERT INTO CUPOMECFGERADO (EMPRESA_CONTROLE, RegistroC490Id, ECF_FAB, DT_DOC, VL_ITEM) "
         "VALUES (11, 77, :fab, :dia, :vl)",
         {{":fab", QString("BE0908SC123456789012")}, {":dia", QDate(2019, 6, 30)}, {":vl", QString("29721.1600")}});
  const QVariantMap g = selectOne("SELECT * FROM CUPOMECFGERADO WHERE REGISTROC490ID = 77");
  EXPECT_EQ(g["ECF_FAB"].toString(), "BE0908SC123456789012");
  EXPECT_EQ(g["DT_DOC"].toDate(), QDate(2019, 6, 30));
  EXPECT_EQ(g["VL_ITEM"].toString(), "29721.1600");
  EXPECT_TRUE(g["REGISTROC405ID"].isNull());
}

// The IPI of an item whose C170 the file leaves out hangs from its document (C100), read and deleted with it, in the
// columns of the C170 it stands for.
TEST_F(SpedSchema, TheIpiOfAnItemWithoutC170HangsFromItsC100InTheColumnsOfAC170) {
  const QMap<QString, Column> cols = columns("IPIDOITEM"), c170 = columns("REGISTROC170");
  ASSERT_TRUE(cols.contains("IPIDOITEMID"));
  EXPECT_TRUE(cols["IPIDOITEMID"].autoIncrement);
  EXPECT_TRUE(cols["IPIDOITEMID"].primary);
  ASSERT_TRUE(cols.contains("EMPRESA_CONTROLE") && cols.contains("REGISTROC100ID"));
  EXPECT_TRUE(indexedColumns("IPIDOITEM").contains("REGISTROC100ID"));
  for (const char* c : {"NUM_ITEM", "CFOP", "CST_IPI", "VL_ITEM", "VL_BC_IPI", "VL_IPI"}) {
    SCOPED_TRACE(c);
    ASSERT_TRUE(cols.contains(c));
    EXPECT_EQ(cols[c].dataType, c170[c].dataType);
    EXPECT_EQ(cols[c].length, c170[c].length);
    EXPECT_EQ(cols[c].scale, c170[c].scale);
  }
}

// A database an earlier script created: without the tables of the reductions Z and of the generation's printers
// and days, or with the reductions Z as they were first kept (no VL_ITEM). Running the script again makes them as a
// new database has them, and the rows they hold and the filings stay.
TEST_F(SpedSchema, AnEarlierDatabaseGetsTheImportTablesByRunningTheScriptAgain) {
  auto descricao = [](const QMap<QString, Column>& cols) {
    QStringList d;
    for (auto it = cols.begin(); it != cols.end(); ++it)
      d << QString("%1 %2(%3,%4)%5%6%7")
               .arg(it.key(), QString::fromStdString(it->dataType))
               .arg(it->length)
               .arg(it->scale)
               .arg(it->nullable ? " null" : "", it->autoIncrement ? " auto" : "", it->primary ? " key" : "");
    return d.join(", ");
  };
  const QString novaReducoes = descricao(columns("REDUCAOZIMPORTADA")),
                novaGerados = descricao(columns("CUPOMECFGERADO"));
  ASSERT_FALSE(novaReducoes.isEmpty());
  ASSERT_FALSE(novaGerados.isEmpty());
  const int filing = insert("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo, COD_VER) VALUES (12, 0, '006')", {});
  const struct {
    const char* nome;
    std::vector<const char*> antes;  // what makes the database an earlier one
  } casos[] = {
      {"no table of either", {"DROP TABLE REDUCAOZIMPORTADA", "DROP TABLE CUPOMECFGERADO"}},
      {"reductions Z without VL_ITEM",
       {"ALTER TABLE REDUCAOZIMPORTADA DROP COLUMN VL_ITEM",
        "INSERT INTO REDUCAOZIMPORTADA (EMPRESA_CONTROLE, RegistroC490Id, ECF_FAB, CRZ, DT_DOC) VALUES "
        "(12, 88, 'BE0919', 125, '2024-03-01')"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QSqlQuery q(db());
    for (const char* sql : c.antes) ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();

    ASSERT_EQ(runScript(db(), schemaPath()), QString());

    EXPECT_EQ(descricao(columns("REDUCAOZIMPORTADA")), novaReducoes);
    EXPECT_EQ(descricao(columns("CUPOMECFGERADO")), novaGerados);
    EXPECT_TRUE(indexedColumns("REDUCAOZIMPORTADA").contains("REGISTROC490ID"));
    EXPECT_TRUE(indexedColumns("CUPOMECFGERADO").contains("REGISTROC405ID"));
    EXPECT_TRUE(indexedColumns("CUPOMECFGERADO").contains("REGISTROC490ID"));
    EXPECT_EQ(
        selectOne("SELECT COD_VER FROM REGISTRO0000 WHERE Registro0000Id = :f", {{":f", filing}})["COD_VER"].toString(),
        "006");
  }
  // The reduction Z kept before has no sum: NULL, not a zero that would read as one.
  const QVariantMap z = selectOne("SELECT * FROM REDUCAOZIMPORTADA WHERE RegistroC490Id = 88");
  EXPECT_EQ(z["ECF_FAB"].toString(), "BE0919");
  EXPECT_TRUE(z["VL_ITEM"].isNull());
}

// A database the previous release's script made, brought up to date by running today's script on it: the database
// a new one is, in every table, column and index.
TEST_F(SpedSchema, ThePreviousReleasesDatabaseBecomesANewOneByRunningTheScript) {
  const QStringList nova = vireo::test::schemaOf(kConn);
  const QString anterior = vireo::test::createDatabase("spedschema_anterior", "spedschema_anterior");
  ASSERT_EQ(runScript(QSqlDatabase::database("spedschema_anterior"), previousReleaseSchemaPath()), QString());
  ASSERT_NE(vireo::test::schemaOf("spedschema_anterior"), nova);

  ASSERT_EQ(runScript(QSqlDatabase::database("spedschema_anterior"), schemaPath()), QString());

  EXPECT_EQ(vireo::test::schemaOf("spedschema_anterior"), nova);
  vireo::test::dropDatabase(anterior, "spedschema_anterior");
  QSqlDatabase::database("spedschema_anterior", false).close();
  QSqlDatabase::removeDatabase("spedschema_anterior");
}

// Two administrators (or an administrator and a setup script) running the script at once on a database of the
// previous release: both runs pass, whichever adds the missing column first, and the database is a new one. The
// meeting point moves from pair to pair, so the pairs are many.
TEST_F(SpedSchema, TwoRunsOfTheScriptThatMeetOnThePreviousReleasesDatabaseBothPass) {
  const QStringList nova = vireo::test::schemaOf(kConn);
  const QString conexao = "spedschema_pares";
  const QString banco = vireo::test::createDatabase("spedschema_pares", conexao);
  ASSERT_EQ(runScript(QSqlDatabase::database(conexao), previousReleaseSchemaPath()), QString());
  const QStringList anterior = vireo::test::schemaOf(conexao);

  for (int par = 0; par < 12; ++par) {
    SCOPED_TRACE(par);
    if (par > 0) {
      // Back to the previous release's database.
      QSqlQuery q(QSqlDatabase::database(conexao));
      ASSERT_TRUE(q.exec("DROP TABLE CUPOMECFGERADO")) << q.lastError().text().toStdString();
      ASSERT_TRUE(q.exec("DROP TABLE IPIDOITEM")) << q.lastError().text().toStdString();
      ASSERT_TRUE(q.exec("ALTER TABLE REDUCAOZIMPORTADA DROP COLUMN VL_ITEM")) << q.lastError().text().toStdString();
      ASSERT_EQ(vireo::test::schemaOf(conexao), anterior);
    }
    // Each client reads the script from the file itself: both run at once, neither waits for this process.
    QProcess execucoes[2];
    for (QProcess& p : execucoes) {
      p.setStandardInputFile(schemaPath());
      p.start("mariadb", {"--socket=" + vireo::test::serverSocket(), "--user=root",
                          "--default-character-set=utf8mb4", banco});
      ASSERT_TRUE(p.waitForStarted()) << p.errorString().toStdString();
    }
    for (QProcess& p : execucoes) {
      ASSERT_TRUE(p.waitForFinished(120000));
      EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(vireo::test::schemaOf(conexao), nova);
  }
  vireo::test::dropDatabase(banco, conexao);
  QSqlDatabase::database(conexao, false).close();
  QSqlDatabase::removeDatabase(conexao);
}

}  // namespace
