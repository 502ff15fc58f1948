// Dataset figures on a private MariaDB server: 100,000 inserts through Insert/Post in one transaction,
// opening and walking the 100,000-row result, 10,000 locates and find-keys on a key column.
// Usage: bench_dataset [socket]   (default: $VIREO_TEST_MYSQL_SOCKET; user root without password)
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <random>

namespace {

// Prints the elapsed time in seconds and the rate as count divided by those seconds. For example,
// 100,000 rows in 2,500,000,000 ns prints 2.500 s and 40000 per second.
void Report(const char* what, qint64 ns, int count)
{
    const double s = ns / 1e9;
    std::printf("%-44s %9.3f s  %12.0f per second\n", what, s, count / s);
}

// Zero-pads to eight digits, so Code(42) is "P00000042". Every code then has the same width, and
// text order follows numeric order.
QString Code(int i) { return QStringLiteral("P%1").arg(i, 8, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char** argv)
{
    FixarFusoHorarioDoProcesso();
    QCoreApplication app(argc, argv);
    // A socket given on the command line wins over the environment variable.
    const QString socket = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("VIREO_TEST_MYSQL_SOCKET");
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_dataset SOCKET (or set VIREO_TEST_MYSQL_SOCKET)\n");
        // Exit code 2 means a usage error; 1 means an Exception was caught; 0 means the run
        // finished.
        return 2;
    }
    const int rows = 100000, lookups = 10000;
    try {
        Connection conn("bench");
        ConnectionParams p;
        p.Socket = socket;
        p.User = QStringLiteral("root");
        conn.SetParams(p);
        conn.Open();
        // Dropping and recreating the database makes each run start from empty tables, so ItemId
        // counts up from the first insert.
        conn.ExecSQL("DROP DATABASE IF EXISTS bench_dataset");
        conn.ExecSQL("CREATE DATABASE bench_dataset CHARACTER SET utf8mb4");
        conn.ExecSQL("USE bench_dataset");
        conn.ExecSQL("CREATE TABLE ITEM (ItemId INT AUTO_INCREMENT PRIMARY KEY, COD_ITEM VARCHAR(20), "
                     "DESCR_ITEM VARCHAR(80), VL_ITEM DECIMAL(18,6), QTD INT, DATAHORA DATETIME) ENGINE=InnoDB");

        QElapsedTimer t;
        Dataset ins(&conn);
        // The condition can match no row, so the dataset opens with the table's fields but no
        // data. SetUpdateTable gives Post the table and key column to write to.
        ins.SetSQL("SELECT * FROM ITEM WHERE ItemId < 0");
        ins.SetUpdateTable("ITEM", "ItemId");
        ins.Open();
        t.start();
        // The transaction begins after the timer starts, so the figure includes the commit.
        conn.StartTransaction();
        for (int i = 0; i < rows; ++i) {
            ins.Append();
            ins.FieldByName("COD_ITEM").SetAsString(Code(i));
            ins.FieldByName("DESCR_ITEM").SetAsString(QStringLiteral("Produto número %1").arg(i));
            ins.FieldByName("VL_ITEM").SetAsCurrency(Currency::FromRaw(123456 + i));
            ins.FieldByName("QTD").SetAsInteger(i % 100);
            ins.FieldByName("DATAHORA").SetAsDateTime(EncodeDateTime(2024, 1, 1 + i % 28, 10, 0, 0));
            ins.Post();
        }
        conn.Commit();
        Report("insert 100,000 rows (Append/Post, 1 transaction)", t.nsecsElapsed(), rows);

        // The driver alone, same rows, for comparison: what the layer adds is the difference.
        conn.ExecSQL("CREATE TABLE RAW LIKE ITEM");
        {
            // Uses the same connection and the same values, so the dataset inserts can be compared
            // with the bare driver.
            QSqlQuery raw(conn.Database());
            raw.prepare("INSERT INTO RAW (COD_ITEM, DESCR_ITEM, VL_ITEM, QTD, DATAHORA) VALUES (?,?,?,?,?)");
            t.start();
            conn.StartTransaction();
            for (int i = 0; i < rows; ++i) {
                raw.bindValue(0, Code(i));
                raw.bindValue(1, QStringLiteral("Produto número %1").arg(i));
                raw.bindValue(2, QStringLiteral("12.3456"));
                raw.bindValue(3, i % 100);
                raw.bindValue(4, QDateTime(QDate(2024, 1, 1 + i % 28), QTime(10, 0)));
                if (!raw.exec()) throw Exception(raw.lastError().text());
                // The generated id is read after every row, so this baseline pays that cost too.
                raw.lastInsertId();
            }
            conn.Commit();
            Report("driver alone: 100,000 prepared INSERTs", t.nsecsElapsed(), rows);
        }

        Dataset q(&conn);
        q.SetSQL("SELECT * FROM ITEM ORDER BY ItemId");
        q.SetUpdateTable("ITEM", "ItemId");
        t.start();
        // The timer covers only Open. RecordCount then supplies the number of rows for the rate.
        q.Open();
        Report("open 100,000 rows (fetch all)", t.nsecsElapsed(), q.RecordCount());

        t.start();
        qint64 sum = 0;
        Currency total;
        // COD_ITEM is resolved once, while QTD and VL_ITEM are looked up by name on every row. The
        // walk therefore times both ways of reaching a field.
        Field& cod = q.FieldByName("COD_ITEM");
        for (q.First(); !q.Eof(); q.Next()) {
            // The sums make each read produce a result, and they are printed among the checks at
            // the end.
            sum += q.FieldByName("QTD").AsInteger() + cod.AsString().size();
            total += q.FieldByName("VL_ITEM").AsCurrency();
        }
        Report("walk 100,000 rows reading 3 fields", t.nsecsElapsed(), rows);

        // A fixed seed gives the same sequence of keys on every run.
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> pick(0, rows - 1);
        int found = 0;
        t.start();
        for (int i = 0; i < lookups; ++i) found += q.Locate("COD_ITEM", Code(pick(rng))) ? 1 : 0;
        Report("10,000 locates on COD_ITEM (index built once)", t.nsecsElapsed(), lookups);

        t.start();
        for (int i = 0; i < lookups; ++i)
            found += q.Locate("COD_ITEM", Code(pick(rng)).toLower(), loCaseInsensitive) ? 1 : 0;
        Report("10,000 case-insensitive locates", t.nsecsElapsed(), lookups);

        t.start();
        // Setting the index is inside the timed span, which is why the label says "sort +".
        // FindKey takes its values in the order QTD, COD_ITEM. Using k % 100 reproduces the QTD
        // written for row k, so each key exists.
        q.SetIndexFieldNames("QTD;COD_ITEM");
        for (int i = 0; i < lookups; ++i) {
            const int k = pick(rng);
            found += q.FindKey({k % 100, Code(k)}) ? 1 : 0;
        }
        Report("sort + 10,000 find-keys on QTD;COD_ITEM", t.nsecsElapsed(), lookups);

        // Find-or-add as the generators do: locate, insert when missing, locate again.
        q.SetIndexFieldNames("");
        t.start();
        conn.StartTransaction();
        for (int i = 0; i < lookups; ++i) {
            // i / 2 asks for each new code twice in a row. With i = 0 and i = 1, both ask for
            // P00100000: the first misses and appends, the second finds it. That gives 5,000
            // appends and 5,000 hits.
            const QString c = Code(rows + i / 2);
            if (!q.Locate("COD_ITEM", c)) {
                q.Append();
                q.FieldByName("COD_ITEM").SetAsString(c);
                q.Post();
            }
        }
        conn.Commit();
        Report("10,000 find-or-add (locate, append, post)", t.nsecsElapsed(), lookups);

        // Cascading deletes go to the first row and delete until the set is empty.
        Dataset del(&conn);
        // ItemId values 1 to 10,000 are the first rows of the initial insert, because the database
        // was created empty.
        del.SetSQL("SELECT * FROM ITEM WHERE ItemId <= 10000 ORDER BY ItemId");
        del.SetUpdateTable("ITEM", "ItemId");
        del.Open();
        t.start();
        conn.StartTransaction();
        // There is no Next. Each Delete acts on the current row, and the loop stops only when the
        // set is empty.
        for (del.First(); !del.IsEmpty();) del.Delete();
        conn.Commit();
        Report("delete 10,000 rows from the first (cascade pattern)", t.nsecsElapsed(), 10000);

        // found counts the 30,000 timed lookups, and each of them asks for a code inserted
        // earlier.
        std::printf("checks: %d found, sum %lld, total %s, rows now %d\n", found, static_cast<long long>(sum),
                    qPrintable(total.ToString()), q.RecordCount());
        // Runs only on success. After an exception the database is left in place until the next
        // run drops it.
        conn.ExecSQL("DROP DATABASE bench_dataset");
    } catch (const Exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
