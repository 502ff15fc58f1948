// The demo ERP data generator: its command line, its determinism, and the coherence of the data it writes once
// loaded into the ERP schema (totals that add up, references that exist, dates inside the period, a stock ledger
// and fuel readings that follow from the documents, valid document numbers, production orders of a finished item).
#include <gtest/gtest.h>

#include "ErpTestDatabase.h"
#include "sped/txt/OrvoSPEDCodigos.h"
#include "sped/txt/OrvoValidador.h"

using namespace vireo::test;

namespace {

// Each case runs the generator with the listed arguments. A nonzero exit code must come with the
// named text in standard error and nothing at all on standard output, so a rejected command line
// never leaves a partial script behind.
TEST(DemoGenerator, CommandLineIsCheckedBeforeAnythingIsWritten) {
  // message is a piece of text looked for in the error output; it is read only for the failing
  // cases.
  struct Case { QStringList args; int exitCode; const char* message; };
  // The two good cases give the same three options in different orders, so their order is free.
  // The bad ones cover a missing --period, an unknown size, a negative and a non-numeric seed,
  // month 13, an unpadded month, a period without a dash, an option without a value and an unknown
  // option.
  const Case cases[] = {
      {{"--size", "tiny", "--seed", "3", "--period", "2026-03"}, 0, ""},
      {{"--period", "2031-12", "--seed", "0", "--size", "demo"}, 0, ""},
      {{"--size", "tiny", "--seed", "3"}, 2, "usage"},
      {{"--size", "huge", "--seed", "3", "--period", "2026-03"}, 2, "unknown size"},
      {{"--size", "tiny", "--seed", "-3", "--period", "2026-03"}, 2, "seed"},
      {{"--size", "tiny", "--seed", "x", "--period", "2026-03"}, 2, "seed"},
      {{"--size", "tiny", "--seed", "3", "--period", "2026-13"}, 2, "period"},
      {{"--size", "tiny", "--seed", "3", "--period", "2026-3"}, 2, "period"},
      {{"--size", "tiny", "--seed", "3", "--period", "202603"}, 2, "period"},
      {{"--size", "tiny", "--seed", "3", "--period"}, 2, "missing value"},
      {{"--size", "tiny", "--seed", "3", "--period", "2026-03", "--verbose", "1"}, 2, "unknown option"},
  };
  for (const auto& c : cases) {
    // Tags every failure in this loop with the joined arguments, as the checks themselves don't
    // name the case.
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const auto r = erp::runGenerator(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    if (c.exitCode) {
      EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
      EXPECT_TRUE(r.out.isEmpty());
    } else {
      // A good run prints a whole script: it opens the transaction and ends by committing and then
      // re-enabling the unique and foreign-key checks. The text after COMMIT is matched exactly,
      // trailing newline included.
      EXPECT_TRUE(r.out.contains("START TRANSACTION;"));
      EXPECT_TRUE(r.out.endsWith("COMMIT;\nSET UNIQUE_CHECKS = 1;\nSET FOREIGN_KEY_CHECKS = 1;\n"));
    }
  }
}

TEST(DemoGenerator, SameOptionsGiveTheSameScript) {
  // Two runs with the same size and seed must give byte-identical scripts, and seed 43 a different
  // one, so the seed alone drives the generated data.
  const QByteArray a = erp::demoScript("demo", 42), b = erp::demoScript("demo", 42);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, erp::demoScript("demo", 43));
  // One transaction, rows sent in multi-row statements.
  EXPECT_EQ(a.count("START TRANSACTION;"), 1);
  EXPECT_EQ(a.count("COMMIT;"), 1);
  // "),\n(" separates rows inside one INSERT. Requiring more than ten such separators per INSERT
  // INTO means rows go out in batches, not one statement each: 100 INSERTs need over 1000
  // separators.
  EXPECT_LT(a.count("INSERT INTO"), a.count("),\n(") / 10);
}

// --- coherence of the loaded data --------------------------------------------------------------------------------

class DemoData : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    VIREO_REQUIRE_SERVER();
    // Each size gets a database of its own, demo_data_tiny or demo_data_demo, reached through the
    // connection "demo". Every query of the fixture goes through m_db.
    m_name = erp::createDemoErp(QString("demo_data_") + GetParam(), "demo", GetParam());
    m_db = QSqlDatabase::database("demo");
  }
  void TearDown() override {
    // m_name is empty when SetUp returned before creating the database, and then there is nothing
    // to drop or close.
    if (m_name.isEmpty()) return;
    dropDatabase(m_name, "demo");
    // The fixture's handle is released before removeDatabase, which Qt warns about while a
    // QSqlDatabase copy of the connection is still alive.
    m_db = QSqlDatabase();
    QSqlDatabase::database("demo", false).close();
    QSqlDatabase::removeDatabase("demo");
  }
  // Returns the first column of the first row. On a failed query or an empty result it records a
  // failure with the SQL and returns -1, which fails callers expecting 0 and callers expecting
  // more than 0 alike.
  qlonglong scalar(const QString& sql) {
    QSqlQuery q(m_db);
    if (!q.exec(sql) || !q.next()) {
      ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << sql.toStdString();
      return -1;
    }
    return q.value(0).toLongLong();
  }
  // Collects the first column of every row. A failed query records a failure and yields an empty
  // list, so a caller's loop over it checks nothing more.
  QStringList column(const QString& sql) {
    QSqlQuery q(m_db);
    QStringList out;
    if (!q.exec(sql)) ADD_FAILURE() << q.lastError().text().toStdString();
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  QString m_name;
  QSqlDatabase m_db;
};

// what is printed when the rule fails; violations is a query whose single number counts the rows
// breaking it, so 0 means it holds.
struct Rule { const char* what; const char* violations; };

TEST_P(DemoData, DocumentTotalsAddUp) {
  // Only items with STATUS = 1 are summed into their invoice. The pricing rules allow a gap of up
  // to 0.005 against the product rounded to two decimals. For example, 3 units at 1.335 make
  // 4.005, which ROUND turns into 4.01: a stored 4.01 passes, while 4.00 is off by 0.01 and fails.
  static const Rule rules[] = {
      {"invoice totals equal the sum of their items",
       "SELECT COUNT(*) FROM NF N JOIN (SELECT NF_CONTROLE, SUM(VALORTOTAL) M, SUM(DESCONTOVALOR) D, SUM(FRETEVALOR) F, "
       "SUM(SEGUROVALOR) S, SUM(DESPACESSORIASVALOR) A, SUM(ICMSBASECALCULO) B, SUM(ICMSVALOR) I, "
       "SUM(COALESCE(ICMSSTVALOR, 0)) ST, SUM(COALESCE(IPIVALOR, 0)) IPI, SUM(PISVALOR) P, SUM(COFINSVALOR) C "
       "FROM NFITEM WHERE STATUS = 1 GROUP BY NF_CONTROLE) X USING (NF_CONTROLE) "
       "WHERE N.MERCADORIASVALOR <> X.M OR N.DESCONTOVALOR <> X.D OR N.FRETEVALOR <> X.F OR N.ICMSBASECALCULO <> X.B "
       "OR N.ICMSVALOR <> X.I OR N.ICMSSTVALOR <> X.ST OR N.IPIVALOR <> X.IPI OR N.PISVALOR <> X.P OR N.COFINSVALOR <> X.C "
       "OR N.VALORNF <> X.M - X.D + X.F + X.S + X.A + X.ST + X.IPI"},
      {"every invoice has items", "SELECT COUNT(*) FROM NF N WHERE NOT EXISTS (SELECT 1 FROM NFITEM I WHERE I.NF_CONTROLE = N.NF_CONTROLE)"},
      {"item total is quantity times unit price",
       "SELECT COUNT(*) FROM NFITEM WHERE ABS(VALORTOTAL - ROUND(QUANTIDADE * VALORUNITARIO, 2)) > 0.005"},
      {"item ICMS is base times rate",
       "SELECT COUNT(*) FROM NFITEM WHERE ABS(ICMSVALOR - ROUND(ICMSBASECALCULO * ICMSALIQUOTA / 100, 2)) > 0.005 "
       "OR ABS(COALESCE(IPIVALOR, 0) - ROUND(COALESCE(IPIBASECALCULO * IPIALIQUOTA, 0) / 100, 2)) > 0.005 "
       "OR ABS(PISVALOR - ROUND(PISBASECALCULO * PISALIQUOTA / 100, 2)) > 0.005 "
       "OR ABS(COFINSVALOR - ROUND(COFINSBASECALCULO * COFINSALIQUOTA / 100, 2)) > 0.005"},
      {"an entry booking is all-or-part, and its ICMS is base times rate",
       "SELECT COUNT(*) FROM NFITEM WHERE VALORICMSENTRADA IS NOT NULL AND "
       "(BASEICMSENTRADA IS NULL OR ABS(VALORICMSENTRADA - ROUND(BASEICMSENTRADA * ALIQUOTAICMSENTRADA / 100, 2)) > 0.005)"},
      {"payables of a supplier's invoice add up to it",
       "SELECT COUNT(*) FROM NF N JOIN (SELECT NF_CONTROLE, SUM(VALOREMITIDO) V FROM DUPLICATA WHERE OPERACAO = 1 "
       "GROUP BY NF_CONTROLE) D USING (NF_CONTROLE) WHERE N.VALORNF <> D.V"},
      {"receivables of an issued invoice add up to it",
       "SELECT COUNT(*) FROM NF N JOIN (SELECT NF_CONTROLE, SUM(VALOREMITIDO) V FROM DUPLICATA WHERE OPERACAO = 2 "
       "GROUP BY NF_CONTROLE) D USING (NF_CONTROLE) WHERE N.VALORNF <> D.V OR N.STATUS <> 3"},
      {"coupon totals equal the sum of their items",
       "SELECT COUNT(*) FROM CAIXACUPOM C JOIN (SELECT CAIXACUPOM_CONTROLE, SUM(PRECOTOTALLIQUIDO) P, "
       "SUM(VALORDESCUNITTOTAL) D, SUM(VALORACRESCUNITTOTAL) A FROM CAIXACUPOMITEM GROUP BY CAIXACUPOM_CONTROLE) I "
       "USING (CAIXACUPOM_CONTROLE) WHERE C.VALORPRODUTOS <> I.P OR C.VALORDESCONTO <> I.D OR C.VALORCUPOM <> I.P - I.D + I.A"},
      {"coupon items are priced", "SELECT COUNT(*) FROM CAIXACUPOMITEM WHERE ABS(PRECOTOTALLIQUIDO - ROUND(QUANTIDADE * PRECOUNITARIO, 2)) > 0.005"},
      {"payments of a sale add up to the coupon, a cancelled coupon has none",
       "SELECT COUNT(*) FROM CAIXACUPOM C LEFT JOIN (SELECT CAIXACUPOM_CONTROLE, SUM(VALOR) V FROM CAIXACUPOMNUMERARIO "
       "GROUP BY CAIXACUPOM_CONTROLE) P USING (CAIXACUPOM_CONTROLE) "
       "WHERE (C.OPERACAO = 2 AND COALESCE(P.V, -1) <> C.VALORCUPOM) OR (C.OPERACAO = 3 AND P.V IS NOT NULL)"},
      {"till totals per payment means follow from its coupons",
       "SELECT COUNT(*) FROM CAIXANUMERARIO CN LEFT JOIN (SELECT C.CAIXA_CONTROLE, P.NUMERARIO_CONTROLE, SUM(P.VALOR) V "
       "FROM CAIXACUPOMNUMERARIO P JOIN CAIXACUPOM C USING (CAIXACUPOM_CONTROLE) GROUP BY 1, 2) X "
       "USING (CAIXA_CONTROLE, NUMERARIO_CONTROLE) WHERE COALESCE(X.V, -1) <> CN.VALORVENDA"},
      {"till sales equal its sale coupons",
       "SELECT COUNT(*) FROM CAIXA T WHERE T.VENDA <> (SELECT COALESCE(SUM(VALORCUPOM), 0) FROM CAIXACUPOM C "
       "WHERE C.CAIXA_CONTROLE = T.CAIXA_CONTROLE AND C.OPERACAO = 2)"},
  };
  // Every rule is checked even after one fails, and each failure names its rule.
  for (const auto& r : rules) EXPECT_EQ(scalar(r.violations), 0) << r.what;
}

// The date rules compare against fixed bounds of March 2026, so they hold only for data generated
// for that month. A till's DATA must be the calendar day of its opening, and a coupon's time must
// fall inside its till's opening and closing.
TEST_P(DemoData, ReferencesExistAndDatesFallInThePeriod) {
  // Movements dated 2026-02-28 may exist only when tied to an inventory detail. Issued numbers
  // must not fall inside a voided range of the same series, and COUNT minus COUNT DISTINCT over
  // series and number gives the number of duplicates.
  static const Rule rules[] = {
      {"every invoice item's product exists, with its stock unit",
       "SELECT COUNT(*) FROM NFITEM I LEFT JOIN PRODUTO P USING (PRODUTO_CONTROLE) "
       "LEFT JOIN UNIDADE U ON U.UNIDADE_CONTROLE = P.ESTOQUE_UNIDADE_CONTROLE WHERE U.UNIDADE_CONTROLE IS NULL"},
      {"every invoice item's unit text is a known unit",
       "SELECT COUNT(*) FROM NFITEM I WHERE NOT EXISTS (SELECT 1 FROM UNIDADE U WHERE U.SIGLA = I.UNIDADE)"},
      {"every invoice item's code is a code of its product",
       "SELECT COUNT(*) FROM NFITEM I WHERE NOT EXISTS (SELECT 1 FROM PRODUTOCODIGO PC WHERE PC.CODIGO = I.PRODUTOCODIGO "
       "AND PC.PRODUTO_CONTROLE = I.PRODUTO_CONTROLE)"},
      {"every coupon item's product and code exist",
       "SELECT COUNT(*) FROM CAIXACUPOMITEM I LEFT JOIN PRODUTO P USING (PRODUTO_CONTROLE) LEFT JOIN PRODUTOCODIGO PC "
       "ON PC.PRODUTOCODIGO_CONTROLE = I.PRODUTO_CODIGO_CONTROLE AND PC.PRODUTO_CONTROLE = I.PRODUTO_CONTROLE "
       "LEFT JOIN UNIDADE U ON U.UNIDADE_CONTROLE = P.ESTOQUE_UNIDADE_CONTROLE WHERE PC.CODIGO IS NULL OR U.SIGLA IS NULL"},
      {"coupon item CFOPs exist (the NFC-e query joins on the text)",
       "SELECT COUNT(*) FROM CAIXACUPOMITEM I WHERE NOT EXISTS (SELECT 1 FROM CFOP C WHERE C.CODIGO = I.CFOP)"},
      {"invoice and item CFOPs exist",
       "SELECT COUNT(*) FROM NF N JOIN NFITEM I USING (NF_CONTROLE) LEFT JOIN CFOP C1 ON C1.CFOP_CONTROLE = N.CFOP_CONTROLE "
       "LEFT JOIN CFOP C2 ON C2.CFOP_CONTROLE = I.CFOP_CONTROLE LEFT JOIN CFOP C3 ON C3.CFOP_CONTROLE = I.CFOPCODENTRADA "
       "WHERE C1.CODIGO IS NULL OR C2.CODIGO IS NULL OR (I.CFOPCODENTRADA IS NOT NULL AND C3.CODIGO IS NULL)"},
      {"invoice partners exist, issued invoices have one recipient",
       "SELECT COUNT(*) FROM NF N LEFT JOIN PESSOA P USING (PESSOA_CONTROLE) WHERE P.PESSOA_CONTROLE IS NULL OR "
       "(N.TIPO_NOTA = 3 AND (SELECT COUNT(*) FROM NFDESTINATARIO D WHERE D.NF_CONTROLE = N.NF_CONTROLE) <> 1)"},
      {"invoices are dated in the period",
       "SELECT COUNT(*) FROM NF WHERE EMISSAO < '2026-03-01' OR EMISSAO >= '2026-04-01' OR ENTREGA < EMISSAO OR ENTREGA >= '2026-04-01'"},
      {"coupons and tills are dated in the period",
       "SELECT (SELECT COUNT(*) FROM CAIXACUPOM WHERE DATAHORA < '2026-03-01' OR DATA_FECHAMENTO >= '2026-04-01' "
       "OR DATA_FECHAMENTO < DATAHORA) + (SELECT COUNT(*) FROM CAIXA WHERE DATA_ABERTURA < '2026-03-01' "
       "OR DATA_FECHAMENTO >= '2026-04-01' OR DATE(DATA_ABERTURA) <> DATA)"},
      {"coupons belong to the till of their day",
       "SELECT COUNT(*) FROM CAIXACUPOM C JOIN CAIXA T USING (CAIXA_CONTROLE) WHERE C.DATAHORA < T.DATA_ABERTURA OR C.DATAHORA > T.DATA_FECHAMENTO"},
      {"voided ranges and paid payables are dated in the period",
       "SELECT (SELECT COUNT(*) FROM NFINUTILIZACAO WHERE DATAENVIO < '2026-03-01' OR DATAENVIO >= '2026-04-01') + "
       "(SELECT COUNT(*) FROM DUPLICATA WHERE ULTIMAAMORTIZACAO < '2026-03-01' OR ULTIMAAMORTIZACAO >= '2026-04-01')"},
      {"voided numbers were not issued",
       "SELECT COUNT(*) FROM NFINUTILIZACAO V JOIN NF N ON N.TIPO_NOTA = 3 AND N.SERIENF = V.ENVIOSERIE "
       "AND N.NUMERONF BETWEEN V.ENVIONUMERONFINICIAL AND V.ENVIONUMERONFFINAL"},
      {"issued numbers are unique", "SELECT COUNT(*) - COUNT(DISTINCT SERIENF, NUMERONF) FROM NF WHERE TIPO_NOTA = 3"},
      {"stock movements are dated in the period, the opening inventory just before it",
       "SELECT COUNT(*) FROM KARDEX WHERE DATAMOVIMENTO < '2026-02-28' OR DATAMOVIMENTO >= '2026-04-01' "
       "OR (DATAMOVIMENTO < '2026-03-01' AND INVENTARIO_DETALHE_CONTROLE IS NULL)"},
      {"addresses point at existing places",
       "SELECT COUNT(*) FROM PESSOA_ENDERECO E LEFT JOIN UF U USING (UF_CONTROLE) LEFT JOIN PAIS P USING (PAIS_CONTROLE) "
       "LEFT JOIN MUNICIPIO M ON M.MUNICIPIO_CONTROLE = E.MUNICIPIO_CONTROLE "
       "WHERE U.SIGLA IS NULL OR P.CODIGOBCEN IS NULL OR (U.SIGLA <> 'EX' AND M.UF_CONTROLE <> E.UF_CONTROLE)"},
  };
  // Addresses of state EX skip the rule that the municipality belongs to the address's state.
  for (const auto& r : rules) EXPECT_EQ(scalar(r.violations), 0) << r.what;
}

// The ledger rule orders each product, variant and location's movements by date and then by
// KARDEX_CONTROLE, so same-day movements keep their insertion order. Because a missing LAG becomes
// 0, the first movement must start from a balance of 0.
TEST_P(DemoData, StockLedgerAndFuelReadingsFollowTheDocuments) {
  // A tank's closing stock must lie between the book stock and the book stock less 0.3% of its
  // sales. Example: opening 1000, no entries, sales 200 give a book stock of 800 and an allowed
  // close of 799.4 to 800. A tank's first till has no earlier close and passes the carry-over
  // test. A tank with no nozzle readings gets -1 as its metered volume, so it fails unless its
  // sales are -1.
  static const Rule rules[] = {
      {"each movement's balance follows from the one before",
       "SELECT COUNT(*) FROM (SELECT SALDOANTERIOR, ENTRADA, SAIDA, SALDO, LAG(SALDO) OVER (PARTITION BY PRODUTO_CONTROLE, "
       "PRODUTOVARIANTE_CONTROLE, LOCALESTOQUE_CONTROLE ORDER BY DATAMOVIMENTO, KARDEX_CONTROLE) AS ANTES FROM KARDEX) K "
       "WHERE SALDO <> SALDOANTERIOR + ENTRADA - SAIDA OR SALDO < 0 OR SALDOANTERIOR <> COALESCE(ANTES, 0)"},
      {"an NF-e for a CF-e sale invoices the coupon's item and moves no stock again",
       "SELECT COUNT(*) FROM NFREFERENCIADA R JOIN NF N USING (NF_CONTROLE) JOIN NFITEM I USING (NF_CONTROLE) "
       "WHERE EXISTS (SELECT 1 FROM KARDEX K WHERE K.NFITEM_CONTROLE = I.NFITEM_CONTROLE) OR NOT EXISTS (SELECT 1 "
       "FROM CAIXACUPOM C JOIN CAIXACUPOMITEM CI USING (CAIXACUPOM_CONTROLE) WHERE C.CHAVE_CONSULTA = CONCAT('CFe', R.CHAVE_SAT) "
       "AND C.DATAHORA = R.EMISSAO AND C.DATAHORA < N.EMISSAO AND CI.PRODUTO_CONTROLE = I.PRODUTO_CONTROLE "
       "AND CI.QUANTIDADE = I.QUANTIDADE)"},
      {"every stock movement comes from a document of the period",
       "SELECT COUNT(*) FROM KARDEX WHERE NFITEM_CONTROLE IS NULL AND CAIXACUPOMITEM_CONTROLE IS NULL "
       "AND INVENTARIO_DETALHE_CONTROLE IS NULL AND CABECALHO_OF_BAIXA_CONTROLE IS NULL AND CABECALHO_OF_ITEM_COMPOSICAO_CONTROLE IS NULL"},
      {"sold coupon items leave stock once, cancelled ones never",
       "SELECT COUNT(*) FROM CAIXACUPOMITEM I JOIN CAIXACUPOM C USING (CAIXACUPOM_CONTROLE) JOIN PRODUTO P USING (PRODUTO_CONTROLE) "
       "LEFT JOIN (SELECT CAIXACUPOMITEM_CONTROLE, COUNT(*) N, SUM(SAIDA) S FROM KARDEX WHERE CAIXACUPOMITEM_CONTROLE IS NOT NULL "
       "GROUP BY 1) K USING (CAIXACUPOMITEM_CONTROLE) "
       "WHERE P.TIPO_PRODUTO <> 2 AND (COALESCE(K.N, 0) <> IF(C.OPERACAO = 2, 1, 0) OR (K.N = 1 AND K.S <> I.QUANTIDADE))"},
      {"tank closing stock is the book stock less a small loss, and the next till opens with it",
       "SELECT COUNT(*) FROM (SELECT INICIAL, ENTRADA, SAIDA, FINAL, LAG(FINAL) OVER (PARTITION BY LOCALESTOQUE_CONTROLE "
       "ORDER BY CAIXA_CONTROLE) AS ANTES FROM CAIXATANQUE) T WHERE FINAL > INICIAL + ENTRADA - SAIDA "
       "OR FINAL < INICIAL + ENTRADA - SAIDA * 1.003 OR INICIAL <> COALESCE(ANTES, INICIAL)"},
      {"nozzle meters account for the tank's sales",
       "SELECT COUNT(*) FROM CAIXATANQUE T LEFT JOIN (SELECT E.CAIXA_CONTROLE, B.LOCALESTOQUE_CONTROLE, "
       "SUM(E.ENCERRANTE - E.ABERTURA - E.AFERICAO) V FROM CAIXAENCERRANTE E JOIN BICO B USING (BICO_CONTROLE) GROUP BY 1, 2) M "
       "USING (CAIXA_CONTROLE, LOCALESTOQUE_CONTROLE) WHERE COALESCE(M.V, -1) <> T.SAIDA"},
      {"a tank's sales are its fuel coupons and invoices of the day",
       "SELECT COUNT(*) FROM CAIXATANQUE T JOIN CAIXA C USING (CAIXA_CONTROLE) LEFT JOIN (SELECT LOCALESTOQUE_CONTROLE, "
       "DATE(DATAMOVIMENTO) AS DIA, SUM(SAIDA) S FROM KARDEX GROUP BY 1, 2) K "
       "ON K.LOCALESTOQUE_CONTROLE = T.LOCALESTOQUE_CONTROLE AND K.DIA = C.DATA WHERE T.SAIDA <> COALESCE(K.S, 0)"},
      {"meters carry over from one till to the next",
       "SELECT COUNT(*) FROM (SELECT ABERTURA, LAG(ENCERRANTE) OVER (PARTITION BY BICO_CONTROLE ORDER BY CAIXA_CONTROLE) AS ANTES "
       "FROM CAIXAENCERRANTE) E WHERE ABERTURA <> COALESCE(ANTES, ABERTURA)"},
      {"fuel is sold from its tank",
       "SELECT COUNT(*) FROM CAIXACUPOMITEM I JOIN PRODUTO P USING (PRODUTO_CONTROLE) JOIN LOCALESTOQUE L USING (LOCALESTOQUE_CONTROLE) "
       "WHERE (P.TIPO_PRODUTO = 3) <> (L.TANQUE = 1) OR (P.TIPO_PRODUTO = 3) <> (I.TIPO = 3)"},
  };
  // Each failing rule is reported on its own.
  for (const auto& r : rules) EXPECT_EQ(scalar(r.violations), 0) << r.what;
}

// Check digits: CPF and CNPJ (modulo 11), access keys (modulo 11 with weights 2..9), EAN-13.
bool validCpfCnpj(const QString& text) {
  // Only digits are kept, so the plain and punctuated forms of a number check alike. Any length
  // other than 11 or 14 is invalid, the empty string included.
  QString d;
  for (QChar c : text)
    if (c.isDigit()) d += c;
  auto digit = [&](int k) { return d[k].digitValue(); };
  // CPF: for each check digit at index n (9, then 10), the n digits before it are weighted from
  // n+1 down to 2.
  if (d.size() == 11) {
    for (int n : {9, 10}) {
      int sum = 0;
      for (int k = 0; k < n; ++k) sum += digit(k) * (n + 1 - k);
      // sum·10 mod 11, where a remainder of 10 becomes 0 through the final mod 10. For
      // 529.982.247-25 the first sum is 295, and 2950 mod 11 = 2, the tenth digit. The second sum
      // is 347, and 3470 mod 11 = 5.
      if (sum * 10 % 11 % 10 != digit(n)) return false;
    }
    return true;
  }
  if (d.size() == 14) {
    for (int n : {12, 13}) {
      // CNPJ: the weights start at n-7 (5 for the first check digit, 6 for the second), count down
      // to 2 and then wrap to 9.
      int sum = 0, w = n - 7;
      for (int k = 0; k < n; ++k) {
        sum += digit(k) * w;
        w = w == 2 ? 9 : w - 1;
      }
      const int r = sum % 11;
      // A remainder of 0 or 1 gives check digit 0, any other gives 11 minus it. For
      // 11.222.333/0001-81 the first sum is 102, its remainder 3, and its check digit 8.
      if ((r < 2 ? 0 : 11 - r) != digit(n)) return false;
    }
    return true;
  }
  return false;
}

bool validAccessKey(const QString& key) {
  // Exactly 44 characters: 43 data digits followed by the check digit.
  if (key.size() != 44) return false;
  int sum = 0, w = 2;
  // The weights start at 2 on the last data digit and rise leftwards to 9, then start again at 2.
  for (int k = 42; k >= 0; --k) {
    sum += key[k].digitValue() * w;
    w = w == 9 ? 2 : w + 1;
  }
  const int r = sum % 11;
  // The same remainder rule as the CNPJ's.
  return (r < 2 ? 0 : 11 - r) == key[43].digitValue();
}

// Reads 13 characters without checking the length, so callers pass only 13-character codes, as the
// product-code query below does.
bool validEan13(const QString& code) {
  int sum = 0;
  // Positions 0, 2, 4 and so on weigh 1, and the odd ones weigh 3. The check digit brings the
  // total to a multiple of 10. For 7891000315507 the twelve digits sum to 73, and (10 - 3) % 10 =
  // 7, the last digit.
  for (int k = 0; k < 12; ++k) sum += code[k].digitValue() * (k % 2 ? 3 : 1);
  return (10 - sum % 10) % 10 == code[12].digitValue();
}

// Each valid number is paired with the same number with its last digit one higher. The last key is
// one digit short and fails on length alone.
TEST(DemoCheckDigits, KnownNumbers) {
  EXPECT_TRUE(validCpfCnpj("529.982.247-25"));
  EXPECT_FALSE(validCpfCnpj("529.982.247-24"));
  EXPECT_TRUE(validCpfCnpj("11.222.333/0001-81"));
  EXPECT_FALSE(validCpfCnpj("11.222.333/0001-82"));
  EXPECT_TRUE(validEan13("7891000315507"));
  EXPECT_FALSE(validEan13("7891000315508"));
  // The example key of the NF-e manual.
  EXPECT_TRUE(validAccessKey("35080599999090910270550010000000015180051273"));
  EXPECT_FALSE(validAccessKey("35080599999090910270550010000000015180051274"));
  EXPECT_FALSE(validAccessKey("3508059999909091027055001000000001518005127"));
}

// Exactly one row, company 1, must join to an existing state and to a municipality whose IBGE code
// has seven characters.
TEST_P(DemoData, CompanyPeopleAndDocumentNumbersAreValid) {
  // The company row the program opens, with its state and municipality code.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM EMPRESA E JOIN UF U USING (UF_CONTROLE) JOIN MUNICIPIO M "
                   "ON M.MUNICIPIO_CONTROLE = E.MUNICIPIO_CONTROLE WHERE E.EMPRESA_CONTROLE = 1 AND LENGTH(M.CODIGOIBGE) = 7"), 1);
  // Every company's federal number is checked, not only company 1's.
  for (const QString& cnpj : column("SELECT RESGISTROFEDERAL FROM EMPRESA")) EXPECT_TRUE(validCpfCnpj(cnpj)) << cnpj.toStdString();
  // Every block switch the generator reads.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM PARAMETRO WHERE DESCRICAO IN ('SPED_BLOCO_B', 'SPED_BLOCO_C', 'SPED_BLOCO_D', "
                   "'SPED_BLOCO_E', 'SPED_BLOCO_G', 'SPED_BLOCO_H', 'SPED_BLOCO_K', 'SPED_BLOCO_1') AND VALOR_INTEIRO = 1"), 8);
  // People: valid CPF or CNPJ (plain or formatted), foreigners without one.
  QSqlQuery q(m_db);
  ASSERT_TRUE(q.exec("SELECT CPF_CNPJ, UF FROM PESSOA"));
  int people = 0, formatted = 0;
  while (q.next()) {
    ++people;
    const QString doc = q.value(0).toString();
    // People of state EX must have no number at all; everyone else must have a valid one.
    if (q.value(1).toString() == "EX") EXPECT_TRUE(doc.isEmpty());
    else EXPECT_TRUE(validCpfCnpj(doc)) << doc.toStdString();
    // At least one person's number must be stored with punctuation, so the punctuated form is
    // exercised.
    formatted += doc.contains('.');
  }
  EXPECT_GT(people, 10);
  EXPECT_GT(formatted, 0);
  // State registrations pass their state's check digits, as the program's validator reads them (the company's
  // own with its state; a person's with the state of the person).
  QSqlQuery ie(m_db);
  // UNION ALL pairs each registration with the state it is checked against: the company's through
  // its UF row, a person's through the person's own UF column. People with an empty registration
  // are left out.
  ASSERT_TRUE(ie.exec("SELECT E.IE, U.SIGLA FROM EMPRESA E JOIN UF U USING (UF_CONTROLE) UNION ALL "
                      "SELECT IE, UF FROM PESSOA WHERE IE <> ''"));
  int registrations = 0;
  while (ie.next()) {
    ++registrations;
    // The result is compared with an empty QString, so any text ValidarIE returns counts as a
    // rejection. The failure prints the state and the registration.
    EXPECT_EQ(ValidarIE(ie.value(0).toString(), ie.value(1).toString()), QString())
        << ie.value(1).toString().toStdString() << " " << ie.value(0).toString().toStdString();
  }
  EXPECT_GT(registrations, 10);
  // A fuel station: a trade company, neither industrial nor a service provider.
  EXPECT_EQ(scalar("SELECT IND_ATIV FROM EMPRESA WHERE EMPRESA_CONTROLE = 1"), 2);
  // Only model 55 invoice keys and the keys of coupons with SAT 3 or 4 go through the 44-digit
  // rule.
  for (const QString& key : column("SELECT CHAVENFE FROM NF WHERE MODELODOCUMENTO = '55' UNION ALL "
                                   "SELECT CHAVE_CONSULTA FROM CAIXACUPOM WHERE SAT IN (3, 4)"))
    EXPECT_TRUE(validAccessKey(key)) << key.toStdString();
  for (const QString& code : column("SELECT CODIGO FROM PRODUTOCODIGO WHERE LENGTH(CODIGO) = 13"))
    EXPECT_TRUE(validEan13(code)) << code.toStdString();
  // The issued invoice's key carries its model, series and number.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM NF WHERE TIPO_NOTA = 3 AND (SUBSTRING(CHAVENFE, 21, 2) <> '55' OR "
                   "CAST(SUBSTRING(CHAVENFE, 26, 9) AS UNSIGNED) <> NUMERONF)"), 0);
}

// The production orders hold what the ERP's composition lines hold: the code of the item the order makes, and the
// component with its quantity per unit made (the component's QUANTIDADE_EMBALAGEM, which becomes 0210 QTD_COMP).
TEST_P(DemoData, ProductionOrdersMakeAFinishedItemOfOtherItems) {
  // In the third rule, an order of 10 units with a component of QUANTIDADE_EMBALAGEM 0.5 needs a
  // line QUANTIDADE of 5. The second rule rejects a line whose component is the product made under
  // its code.
  static const Rule rules[] = {
      {"a composition line's code is the code of the item its order makes, of type 03 or 04",
       "SELECT COUNT(*) FROM CABECALHO_OF_ITEM_COMPOSICAO L JOIN CABECALHO_OF_ITEM_FASE F USING (CABECALHO_OF_ITEM_FASE_CONTROLE) "
       "JOIN PRODUTO FEITO ON FEITO.PRODUTO_CONTROLE = F.PRODUTO_CONTROLE WHERE FEITO.TIPO_ITEM NOT IN ('03', '04') OR "
       "NOT EXISTS (SELECT 1 FROM PRODUTOCODIGO C WHERE C.PRODUTO_CONTROLE = FEITO.PRODUTO_CONTROLE AND C.CODIGO = L.CODIGO)"},
      {"a component is no item made by its own order",
       "SELECT COUNT(*) FROM CABECALHO_OF_ITEM_COMPOSICAO L JOIN PRODUTOCODIGO C ON C.CODIGO = L.CODIGO "
       "WHERE C.PRODUTO_CONTROLE = L.PRODUTO_CONTROLE"},
      {"a component has a quantity per unit made, and the line takes it times the units made",
       "SELECT COUNT(*) FROM CABECALHO_OF_ITEM_COMPOSICAO L JOIN PRODUTO P USING (PRODUTO_CONTROLE) "
       "JOIN CABECALHO_OF O USING (CABECALHO_OF_CONTROLE) WHERE COALESCE(P.QUANTIDADE_EMBALAGEM, 0) <= 0 "
       "OR L.QUANTIDADE_EMBALAGEM <> P.QUANTIDADE_EMBALAGEM OR L.QUANTIDADE <> O.QUANTIDADE_TOTAL * P.QUANTIDADE_EMBALAGEM"},
  };
  // Guards against an empty table, under which every rule below would count 0 violations and pass.
  EXPECT_GT(scalar("SELECT COUNT(*) FROM CABECALHO_OF_ITEM_COMPOSICAO"), 0);
  for (const auto& r : rules) EXPECT_EQ(scalar(r.violations), 0) << r.what;
}

TEST_P(DemoData, EveryKindOfDocumentIsThere) {
  // Here each query measures presence, not violations. Several yield a comparison, 1 or 0, and
  // some multiply counts, so one missing part, such as no nozzles at all, makes the product 0 and
  // the kind fails.
  static const Rule kinds[] = {
      {"authorised, cancelled and denied issued invoices",
       "SELECT COUNT(DISTINCT STATUS) = 3 FROM NF WHERE TIPO_NOTA = 3"},
      {"a cancellation by event and one by date",
       "SELECT (SELECT COUNT(*) FROM NFEVENTO WHERE TIPOEVENTO = 2) > 0 AND (SELECT COUNT(*) FROM NF WHERE STATUS = 4 AND CANCELAMENTODATA IS NOT NULL) > 0"},
      {"accepted voided ranges", "SELECT COUNT(*) FROM NFINUTILIZACAO WHERE RETORNOSTATUSCODIGO = 102"},
      {"an export to a foreign client", "SELECT COUNT(*) FROM NF N JOIN NFDESTINATARIO D USING (NF_CONTROLE) WHERE D.UFSIGLA = 'EX' AND N.TIPOOPERACAO = 0"},
      {"an import with its declarations", "SELECT COUNT(*) FROM NFITEMDI"},
      {"an invoice for a CF-e sale", "SELECT COUNT(*) FROM NFREFERENCIADA WHERE TIPO_REFERENCIA = 2"},
      {"an issued invoice whose CFOP is stored with a separator",
       "SELECT COUNT(*) FROM NF N JOIN CFOP C USING (CFOP_CONTROLE) WHERE N.TIPO_NOTA = 3 AND C.CODIGO LIKE '%.%'"},
      {"entry items with and without the company's booking, and zero-valued bookings",
       "SELECT SUM(I.VALORICMSENTRADA IS NULL) > 0 AND SUM(I.VALORICMSENTRADA = 0) > 0 AND SUM(I.VALORICMSENTRADA > 0) > 0 "
       "FROM NFITEM I JOIN NF N USING (NF_CONTROLE) WHERE N.TIPO_NOTA = 0"},
      {"four-character CSTs of Simples Nacional suppliers", "SELECT COUNT(*) FROM NFITEM WHERE LENGTH(ICMSCST) = 4"},
      {"model 01 invoices with several payables",
       "SELECT COUNT(*) FROM NF N WHERE N.MODELODOCUMENTO = '01' AND (SELECT COUNT(*) FROM DUPLICATA D WHERE D.NF_CONTROLE = N.NF_CONTROLE) > 1"},
      {"IPI on some items and not on others", "SELECT SUM(IPIVALOR > 0) > 0 AND SUM(IPIVALOR IS NULL) > 0 FROM NFITEM"},
      {"ST values both zero and empty on issued items",
       "SELECT SUM(I.ICMSSTVALOR = 0) > 0 AND SUM(I.ICMSSTVALOR IS NULL) > 0 FROM NFITEM I JOIN NF N USING (NF_CONTROLE) WHERE N.TIPO_NOTA = 3"},
      {"NFC-e authorised and cancelled", "SELECT COUNT(DISTINCT SAT) = 2 FROM CAIXACUPOM WHERE SAT IN (3, 4)"},
      {"CF-e SAT sales and cancellations", "SELECT COUNT(DISTINCT OPERACAO) = 2 FROM CAIXACUPOM WHERE SAT = 1"},
      {"fiscal-printer coupons, without access key, at a printer's till",
       "SELECT COUNT(*) FROM CAIXACUPOM C JOIN CAIXA T USING (CAIXA_CONTROLE) JOIN PDV P USING (PDV_CONTROLE) "
       "JOIN ECF E ON E.ECF_CONTROLE = P.ECF_CONTROLE WHERE C.SAT = 0 AND C.CHAVE_CONSULTA = '' AND E.DRIVER = 'ECF'"},
      {"card payments", "SELECT COUNT(*) FROM CAIXANUMERARIO CN JOIN NUMERARIO N USING (NUMERARIO_CONTROLE) WHERE N.TIPOPAGAMENTOSPED IN (1, 2)"},
      {"utility bills of every model",
       "SELECT COUNT(DISTINCT MODELODOCUMENTO) = 5 FROM DUPLICATA WHERE MODELODOCUMENTO IN ('06', '21', '22', '28', '29')"},
      {"fuel with ANP codes, tanks, pumps, seals and nozzles",
       "SELECT (SELECT COUNT(*) FROM PRODUTO WHERE TIPO_PRODUTO = 3 AND CODIGOANP <> '') * (SELECT COUNT(*) FROM LOCALESTOQUE "
       "WHERE TANQUE = 1) * (SELECT COUNT(*) FROM BOMBACOMBUSTIVEL_LACRE) * (SELECT COUNT(*) FROM BICO)"},
      {"products with NCM, CEST and variants",
       "SELECT (SELECT COUNT(*) FROM PRODUTO WHERE CEST <> '' AND LENGTH(NCM) = 8) * (SELECT COUNT(*) FROM PRODUTOVARIANTEDETALHE)"},
      {"production orders with components and finished goods",
       "SELECT (SELECT COUNT(*) FROM CABECALHO_OF_ITEM_COMPOSICAO) * (SELECT COUNT(*) FROM CABECALHO_OF_BAIXA) * "
       "(SELECT COUNT(*) FROM KARDEX WHERE CABECALHO_OF_BAIXA_CONTROLE IS NOT NULL)"},
      {"an opening inventory", "SELECT COUNT(*) FROM INVENTARIO_DETALHE"},
      {"a position that ends the month sold out",
       "SELECT COUNT(*) FROM KARDEX K WHERE SALDO = 0 AND KARDEX_CONTROLE = (SELECT MAX(KARDEX_CONTROLE) FROM KARDEX L WHERE "
       "L.PRODUTO_CONTROLE = K.PRODUTO_CONTROLE AND L.LOCALESTOQUE_CONTROLE = K.LOCALESTOQUE_CONTROLE)"},
      {"a client with two delivery addresses",
       "SELECT COUNT(*) FROM (SELECT PESSOA_CONTROLE FROM PESSOA_ENDERECO WHERE ENTREGA = 1 GROUP BY 1 HAVING COUNT(*) > 1) X"},
      {"purchases with PIS and COFINS credit and single-phase ones without",
       "SELECT SUM(I.PISCSTENTRADA = '50') > 0 AND SUM(I.PISCSTENTRADA = '70') > 0 FROM NFITEM I JOIN NF N USING (NF_CONTROLE) "
       "WHERE N.TIPO_NOTA = 0"},
  };
  for (const auto& k : kinds) EXPECT_GT(scalar(k.violations), 0) << k.what;
}

// Every participant has the whole address its 0150 register takes: street, number and district, and in Brazil
// a municipality whose code is in the IBGE table and of the participant's state; abroad, city and country in the
// street, as the layout asks.
TEST_P(DemoData, EveryParticipantHasAWholeAddress) {
  // An address in Brazil needs a CEP of exactly eight digits, so '01310100' passes and '01310-100'
  // fails. Its municipality's IBGE code must start with the state's code. An address abroad needs
  // a street matching '%, %, ' followed by the country name, so it ends with two comma-separated
  // parts, the last being the country.
  static const Rule rules[] = {
      {"people without an active delivery or business address",
       "SELECT COUNT(*) FROM PESSOA P WHERE NOT EXISTS (SELECT 1 FROM PESSOA_ENDERECO E WHERE E.PESSOA_CONTROLE = "
       "P.PESSOA_CONTROLE AND E.STATUS = 1 AND (E.ENTREGA = 1 OR E.COMERCIAL = 1))"},
      {"addresses without street, number or country",
       "SELECT COUNT(*) FROM PESSOA_ENDERECO WHERE COALESCE(LOGRADOURO, '') = '' OR COALESCE(NUMERO, '') = '' "
       "OR PAIS_CONTROLE IS NULL"},
      {"addresses in Brazil without district, postcode or a municipality of their state",
       "SELECT COUNT(*) FROM PESSOA_ENDERECO E JOIN UF U USING (UF_CONTROLE) LEFT JOIN MUNICIPIO M ON "
       "M.MUNICIPIO_CONTROLE = E.MUNICIPIO_CONTROLE WHERE U.SIGLA <> 'EX' AND (COALESCE(E.BAIRRO, '') = '' OR "
       "E.CEP NOT REGEXP '^[0-9]{8}$' OR M.MUNICIPIO_CONTROLE IS NULL OR M.UF_CONTROLE <> E.UF_CONTROLE OR "
       "LEFT(M.CODIGOIBGE, 2) <> U.CODIGOIBGE)"},
      {"addresses abroad without city and country",
       "SELECT COUNT(*) FROM PESSOA_ENDERECO E JOIN UF U USING (UF_CONTROLE) JOIN PAIS P USING (PAIS_CONTROLE) "
       "WHERE U.SIGLA = 'EX' AND (P.CODIGOBCEN = '1058' OR E.LOGRADOURO NOT LIKE CONCAT('%, %, ', P.NOME))"},
  };
  for (const auto& r : rules) EXPECT_EQ(scalar(r.violations), 0) << r.what;
  // The municipalities people live in are in the IBGE table.
  const QStringList codigos = column("SELECT DISTINCT M.CODIGOIBGE FROM PESSOA_ENDERECO E JOIN MUNICIPIO M "
                                     "ON M.MUNICIPIO_CONTROLE = E.MUNICIPIO_CONTROLE");
  // More than one distinct municipality, so the lookup below covers several codes.
  EXPECT_GT(codigos.size(), 1);
  // The codes are read as text and converted with toInt before the lookup.
  for (const QString& codigo : codigos) EXPECT_TRUE(CodigoMunicipioValido(codigo.toInt())) << codigo.toStdString();
}

// The PIS and COFINS CSTs of purchases are codes of the entry registers (C170 of an entry, C191 and C195):
// 50-56 and 60-66 with credit, 70-75, 98 and 99 without; the company's own entry invoices (imports) carry theirs
// as their item CSTs.
TEST_P(DemoData, PurchasesCarryEntryCsts) {
  // The allowed codes as SQL text, spliced into each query below.
  const QString lista = "('50', '51', '52', '53', '54', '55', '56', '60', '61', '62', '63', '64', '65', '66', '70', "
                        "'71', '72', '73', '74', '75', '98', '99')";
  // COALESCE turns a missing entry CST into '', which is not in the list, so an empty CST counts
  // as a violation.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM NFITEM I JOIN NF N USING (NF_CONTROLE) WHERE N.TIPO_NOTA = 0 AND "
                   "(COALESCE(I.PISCSTENTRADA, '') NOT IN " + lista + " OR COALESCE(I.COFINSCSTENTRADA, '') NOT IN " +
                   lista + ")"),
            0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM NFITEM I JOIN NF N USING (NF_CONTROLE) WHERE N.TIPO_NOTA = 3 AND "
                   "N.TIPOOPERACAO = 1 AND (I.PISCST NOT IN " + lista + " OR I.COFINSCST NOT IN " + lista + ")"),
            0);
  // Sales are not bookings of the company: their entry CSTs stay empty.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM NFITEM I JOIN NF N USING (NF_CONTROLE) WHERE N.TIPO_NOTA = 3 AND "
                   "N.TIPOOPERACAO = 0 AND (I.PISCSTENTRADA IS NOT NULL OR I.COFINSCSTENTRADA IS NOT NULL)"),
            0);
}

// Each DemoData test runs twice, on a tiny and on a demo-sized database, and the size also names
// the database.
INSTANTIATE_TEST_SUITE_P(Sizes, DemoData, ::testing::Values("tiny", "demo"));

TEST(DemoTiny, HoldsTheOddCouponsAndRangesTheRegistersMustSurvive) {
  VIREO_REQUIRE_SERVER();
  // A database of its own on the connection "odd", apart from the fixture's.
  const QString name = erp::createDemoErp("demo_tiny_odd", "odd", "tiny");
  QSqlDatabase db = QSqlDatabase::database("odd");
  // A failed or empty query records a failure; the value then read is what toInt gives for an
  // invalid value, 0.
  auto count = [&](const char* sql) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql) && q.next()) << sql;
    return q.value(0).toInt();
  };
  // Exactly two sale coupons of SAT 1 whose key has 46 or 48 characters, and exactly one of SAT 1
  // with an empty key.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CAIXACUPOM WHERE SAT = 1 AND OPERACAO = 2 AND LENGTH(CHAVE_CONSULTA) IN (46, 48)"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CAIXACUPOM WHERE SAT = 1 AND CHAVE_CONSULTA = ''"), 1);
  // Exactly one coupon pairs a seven-character number with an emission date that STR_TO_DATE
  // cannot read as year, month, day, hour, minute and second, so the function yields NULL.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CAIXACUPOM WHERE LENGTH(NUMERO_CUPOM_SAT) = 7 AND STR_TO_DATE(DATA_DE_EMISSAO, '%Y%m%d%H%i%s') IS NULL"), 1);
  // Exactly one voided range ends below its first number, and exactly one was not accepted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFINUTILIZACAO WHERE ENVIONUMERONFFINAL < ENVIONUMERONFINICIAL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFINUTILIZACAO WHERE RETORNOSTATUSCODIGO <> 102"), 1);
  // Exactly one issued invoice sits in no NFLOTENF batch.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NF N WHERE TIPO_NOTA = 3 AND NOT EXISTS (SELECT 1 FROM NFLOTENF L WHERE L.NF_CONTROLE = N.NF_CONTROLE)"), 1);
  // A few dozen documents.
  const int documents = count("SELECT (SELECT COUNT(*) FROM NF) + (SELECT COUNT(*) FROM CAIXACUPOM) + "
                              "(SELECT COUNT(*) FROM NFINUTILIZACAO) + (SELECT COUNT(*) FROM DUPLICATA WHERE NF_CONTROLE IS NULL)");
  // Invoices, coupons, voided ranges and payables without an invoice, taken together, must number
  // between 24 and 80.
  EXPECT_GE(documents, 24);
  EXPECT_LE(documents, 80);
  // EXPECT checks don't end the test, so the drop runs after failing counts too.
  dropDatabase(name, "odd");
}

} // namespace
