// The primitives of the faster generation, on a private MariaDB server (Release build):
// - rows per second of register rows (a document row and four item rows of 30 columns each, the items named
//   by their document through a master-detail link) through Dataset Append/Post and through the same datasets
//   attached to a BatchWriter, both in one transaction;
// - one INSERT per execution through Qt's prepared statement (which resets it on the server each time) and
//   through PreparedStatement;
// - the cost of one lookup in a TableIndex over 20,000 products (integer key, case-insensitive text key, two
//   columns), beside Dataset::Locate on the same rows and a prepared SELECT per lookup.
// Usage: bench_primitivas [socket]   (default: $VIREO_TEST_MYSQL_SOCKET; user root without password)
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/BatchWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/data/PreparedStatement.h"
#include "platform/data/TableIndex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <random>

namespace {

// Prints a rate, count per second. For example, 20,000 rows in 0.5 s prints 40000.
void Report(const char* what, qint64 ns, int count, const char* unit)
{
    std::printf("%-62s %9.3f s %12.0f %s\n", what, ns / 1e9, count / (ns / 1e9), unit);
}

// Prints the cost of one operation as total nanoseconds over count. For example, 1,000,000,000 ns
// over 200,000 lookups prints 5000 ns each.
void ReportCost(const char* what, qint64 ns, int count)
{
    std::printf("%-62s %9.3f s %12.0f ns each\n", what, ns / 1e9, double(ns) / count);
}

// Builds 8 text, 12 decimal, 6 integer and 2 more columns, 28 in all. Each piece starts with a
// comma so the list can follow the key columns. DOC then has 29 columns and ITEM 30.
QString ItemColumns()
{
    QString cols;
    for (int i = 1; i <= 8; ++i) cols += QStringLiteral(", TXT%1 VARCHAR(60) NULL").arg(i);
    for (int i = 1; i <= 12; ++i) cols += QStringLiteral(", VL%1 DECIMAL(18,4) NULL").arg(i);
    for (int i = 1; i <= 6; ++i) cols += QStringLiteral(", IND%1 INT NULL").arg(i);
    cols += QStringLiteral(", DT DATE NULL, EMPRESA_CONTROLE INT NULL");
    return cols;
}

// The 28 value columns of a row, resolved once: what is timed is the datasets and the writer, not name lookups.
struct Campos {
    // Holds pointers to the dataset's fields, so a Campos must not outlive the Dataset it was
    // built from.
    explicit Campos(Dataset& ds)
    {
        for (int i = 1; i <= 8; ++i) txt.push_back(&ds.FieldByName(QStringLiteral("TXT%1").arg(i)));
        for (int i = 1; i <= 12; ++i) vl.push_back(&ds.FieldByName(QStringLiteral("VL%1").arg(i)));
        for (int i = 1; i <= 6; ++i) ind.push_back(&ds.FieldByName(QStringLiteral("IND%1").arg(i)));
        dt = &ds.FieldByName("DT");
        empresa = &ds.FieldByName("EMPRESA_CONTROLE");
    }
    // Writes one text to all eight TXT fields. VLi gets raw value n*137+i, so n = 2 gives 274
    // through 285. IND fields cycle through 0, 1, 2, DT falls on day 1 + n % 28, and
    // EMPRESA_CONTROLE is always 1.
    void Preencher(int n)
    {
        const QString texto = QStringLiteral("Texto número %1").arg(n);
        for (Field* f : txt) f->SetAsString(texto);
        for (size_t i = 0; i < vl.size(); ++i) vl[i]->SetAsCurrency(Currency::FromRaw(n * 137 + qint64(i)));
        for (size_t i = 0; i < ind.size(); ++i) ind[i]->SetAsInteger(qint64(i % 3));
        dt->SetAsDateTime(EncodeDate(2024, 1, 1 + n % 28));
        empresa->SetAsInteger(1);
    }
    std::vector<Field*> txt, vl, ind;
    Field* dt = nullptr;
    Field* empresa = nullptr;
};

// `documents` documents of four items each into empty tables; returns the time taken. `commitNs`: the time of
// the commit, which sends what waits in the batch.
qint64 WriteDocuments(Connection& conn, int documents, bool batched, qint64& statements, qint64& commitNs)
{
    // Truncating empties both tables and restarts their auto-increment, so every round and mode
    // writes into the same starting state.
    conn.ExecSQL("TRUNCATE TABLE ITEM");
    conn.ExecSQL("TRUNCATE TABLE DOC");
    Dataset doc(&conn), item(&conn);
    // The condition matches no row, so the dataset opens empty. Every row it holds comes from
    // Append.
    doc.SetSQL("SELECT * FROM DOC WHERE DocId < 0");
    doc.SetUpdateTable("DOC", "DocId");
    item.SetSQL("SELECT * FROM ITEM WHERE DocId = :DocId");
    item.SetUpdateTable("ITEM", "ItemId");
    // ITEM's :DocId parameter and the master link make the item rows belong to the document
    // appended just before them.
    item.SetMaster(&doc);
    doc.Open();
    item.Open();
    // The writer exists only in batched mode. Otherwise the same Append/Post calls go through the
    // datasets alone.
    std::unique_ptr<BatchWriter> writer;
    if (batched) {
        writer = std::make_unique<BatchWriter>(conn);
        writer->SetAutoFlushRows(0);
        writer->Attach(doc);
        writer->Attach(item);
    }
    // The fields are resolved after Open and before the timer starts, so name lookups stay out of
    // the timing.
    Campos camposDoc(doc), camposItem(item);
    QElapsedTimer total;
    total.start();
    conn.StartTransaction();
    for (int n = 0; n < documents; ++n) {
        doc.Append();
        camposDoc.Preencher(n);
        doc.Post();
        // Each document is followed by four items, so each document adds five rows: 4,000
        // documents make 20,000 rows.
        for (int k = 0; k < 4; ++k) {
            item.Append();
            camposItem.Preencher(n * 4 + k);
            item.Post();
        }
    }
    // The commit is timed on its own, because with a writer it sends what waits in the batch.
    QElapsedTimer t;
    t.start();
    conn.Commit();
    commitNs = t.nsecsElapsed();
    // Without a writer the count is taken as one statement per row: 4,000 × 5 = 20,000.
    statements = writer ? writer->StatementCount() : documents * 5;
    return total.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    FixarFusoHorarioDoProcesso();
    QCoreApplication app(argc, argv);
    const QString socket = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("VIREO_TEST_MYSQL_SOCKET");
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_primitivas SOCKET (or set VIREO_TEST_MYSQL_SOCKET)\n");
        return 2;
    }
    try {
        Connection conn("bench");
        ConnectionParams p;
        p.Socket = socket;
        p.User = QStringLiteral("root");
        conn.SetParams(p);
        conn.Open();
        conn.ExecSQL("DROP DATABASE IF EXISTS bench_primitivas");
        conn.ExecSQL("CREATE DATABASE bench_primitivas CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
        conn.ExecSQL("USE bench_primitivas");
        conn.ExecSQL("CREATE TABLE DOC (DocId INT AUTO_INCREMENT PRIMARY KEY" + ItemColumns() + ") ENGINE=InnoDB");
        // The items' parent column indexed, as in the SPED tables.
        conn.ExecSQL("CREATE TABLE ITEM (ItemId INT AUTO_INCREMENT PRIMARY KEY, DocId INT NULL" + ItemColumns() +
                     ", KEY (DocId)) ENGINE=InnoDB");
        // The auto-increment lock mode is printed with the results, as context for the run.
        QSqlQuery mode(conn.Database());
        mode.exec("SELECT @@innodb_autoinc_lock_mode");
        mode.next();
        std::printf("innodb_autoinc_lock_mode = %d\n", mode.value(0).toInt());

        QElapsedTimer t;
        const int documents = 4000;
        qint64 statements = 0, commitNs = 0;
        const int rows = documents * 5;
        // The two modes run twice in turn. statements and commitNs are overwritten on each call,
        // so the values reported after each BatchWriter run, and the count printed after the loop,
        // come from a batched call.
        for (int round = 0; round < 2; ++round) {
            Report("Dataset Append/Post, 20,000 rows of 30 columns (rows/s)",
                   WriteDocuments(conn, documents, false, statements, commitNs), rows, "rows/s");
            Report("BatchWriter, same rows and datasets (rows/s)",
                   WriteDocuments(conn, documents, true, statements, commitNs), rows, "rows/s");
            Report("  of which the flush at the commit (rows/s)", commitNs, rows, "rows/s");
        }
        std::printf("  BatchWriter statements: %lld for %d rows\n", static_cast<long long>(statements), documents * 5);

        // One single-row INSERT per execution.
        const int executions = 5000;
        conn.ExecSQL("CREATE TABLE UNICA (Id INT AUTO_INCREMENT PRIMARY KEY, NOME VARCHAR(20), VALOR DECIMAL(18,4))");
        {
            QSqlQuery qt(conn.Database());
            qt.prepare("INSERT INTO UNICA (NOME, VALOR) VALUES (?, ?)");
            conn.StartTransaction();
            // The timer starts after StartTransaction, and the cost is reported before Commit, so
            // neither is counted.
            t.start();
            for (int i = 0; i < executions; ++i) {
                qt.bindValue(0, QStringLiteral("N%1").arg(i));
                qt.bindValue(1, QStringLiteral("12.3456"));
                if (!qt.exec()) throw Exception(qt.lastError().text());
            }
            ReportCost("Qt prepared INSERT, one row per execution", t.nsecsElapsed(), executions);
            conn.Commit();
            // Inserts into the same table with the same values, so the two ways of executing an
            // INSERT can be compared directly.
            PreparedStatement own(conn, "INSERT INTO UNICA (NOME, VALOR) VALUES (?, ?)");
            conn.StartTransaction();
            t.start();
            for (int i = 0; i < executions; ++i) {
                own.Bind(0, QStringLiteral("N%1").arg(i));
                own.Bind(1, QStringLiteral("12.3456"));
                own.Execute();
            }
            ReportCost("PreparedStatement INSERT, one row per execution", t.nsecsElapsed(), executions);
            conn.Commit();
        }

        // Lookups among 20,000 products.
        const int products = 20000, lookups = 200000;
        conn.ExecSQL("CREATE TABLE PRODUTO (PRODUTO_CONTROLE INT PRIMARY KEY, CODIGO VARCHAR(20), TIPO INT, "
                     "NOME VARCHAR(60), PRECO DECIMAL(18,4))");
        conn.StartTransaction();
        {
            // Fills PRODUTO so that row i has key i+1, code "Cód-" followed by i in six digits,
            // TIPO i % 3 and raw price i*101.
            PreparedStatement ins(conn, "INSERT INTO PRODUTO VALUES (?, ?, ?, ?, ?)");
            for (int i = 0; i < products; ++i) {
                ins.Bind(0, i + 1);
                ins.Bind(1, QStringLiteral("Cód-%1").arg(i, 6, 10, QLatin1Char('0')));
                ins.Bind(2, i % 3);
                ins.Bind(3, QStringLiteral("Produto %1").arg(i));
                ins.Bind(4, QVariant::fromValue(Currency::FromRaw(i * 101)));
                ins.Execute();
            }
        }
        conn.Commit();
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> pick(0, products - 1);
        // Keys and codes are computed before any timer. Each code is written "CÓD-", while the
        // stored text is "Cód-". For example, key 7 gives "CÓD-000007" against a stored
        // "Cód-000007", so only a case-insensitive key matches.
        std::vector<int> keys(lookups);
        std::vector<QString> codes(lookups);
        for (int i = 0; i < lookups; ++i) {
            keys[i] = pick(rng);
            codes[i] = QStringLiteral("CÓD-%1").arg(keys[i], 6, 10, QLatin1Char('0'));
        }
        Currency total;
        t.start();
        // Only building the integer index is timed. The cost is spread over RowCount rows.
        TableIndex porId(conn, "SELECT * FROM PRODUTO", "PRODUTO_CONTROLE");
        ReportCost("TableIndex: read and index 20,000 products (per row)", t.nsecsElapsed(), porId.RowCount());
        TableIndex porCodigo(conn, "SELECT * FROM PRODUTO", "CODIGO");
        TableIndex porDois(conn, "SELECT * FROM PRODUTO", "TIPO;CODIGO");
        t.start();
        // The key is keys[i] + 1 because PRODUTO_CONTROLE was written as i + 1. The price is read
        // by column name here and by position 4 below. Position 4 is PRECO, the fifth column of
        // SELECT *.
        for (int i = 0; i < lookups; ++i) total += porId.Find(keys[i] + 1).AsCurrency("PRECO");
        ReportCost("TableIndex lookup, integer key, reading a DECIMAL by name", t.nsecsElapsed(), lookups);
        t.start();
        for (int i = 0; i < lookups; ++i) total += porCodigo.Find(codes[i]).AsCurrency(4);
        ReportCost("TableIndex lookup, case-insensitive text key", t.nsecsElapsed(), lookups);
        t.start();
        // The values follow the index order "TIPO;CODIGO". keys[i] % 3 equals the TIPO stored for
        // that product.
        for (int i = 0; i < lookups; ++i) total += porDois.Find({keys[i] % 3, codes[i]}).AsCurrency(4);
        ReportCost("TableIndex lookup, two key columns", t.nsecsElapsed(), lookups);

        Dataset ds(&conn);
        ds.SetSQL("SELECT * FROM PRODUTO");
        ds.Open();
        // One Locate runs before the timer, so the timed loop leaves out whatever the first call
        // costs.
        ds.Locate("PRODUTO_CONTROLE", 1);
        t.start();
        for (int i = 0; i < lookups; ++i)
            if (ds.Locate("PRODUTO_CONTROLE", keys[i] + 1)) total += ds.FieldByName("PRECO").AsCurrency();
        ReportCost("Dataset::Locate, integer key, same read", t.nsecsElapsed(), lookups);

        QSqlQuery sel(conn.Database());
        sel.setForwardOnly(true);
        sel.prepare("SELECT PRECO FROM PRODUTO WHERE PRODUTO_CONTROLE = ?");
        // Only 5,000 queries run, against 200,000 lookups above. ReportCost divides by each count,
        // so the costs per lookup can still be compared.
        const int queries = 5000;
        t.start();
        for (int i = 0; i < queries; ++i) {
            sel.bindValue(0, keys[i] + 1);
            // A failed execution or an empty result ends the run with the driver's error text.
            if (!sel.exec() || !sel.next()) throw Exception(sel.lastError().text());
            total += Currency::FromString(sel.value(0).toString());
        }
        ReportCost("a prepared SELECT per lookup (Qt), integer key", t.nsecsElapsed(), queries);
        // Printing total makes every timed lookup produce a value that is used.
        std::printf("checks: total %s\n", qPrintable(total.ToString()));
        conn.ExecSQL("DROP DATABASE bench_primitivas");
    } catch (const Exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
