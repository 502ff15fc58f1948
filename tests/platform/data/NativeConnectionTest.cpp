// Result rows read through the client library: the values a dataset holds are the same whether the text ran
// without parameters (text protocol) or with them (a prepared statement), and the same as Qt's driver gives.
#include "DbFixture.h"
#include "platform/core/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Builds table T with three rows: one holding each column type at its extreme, one where every
// column but ID is NULL, and one with empty strings, the smallest D6 step and zero dates; the
// helpers open those same rows as plain text and as a prepared statement.
class NativeReadTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Stops when the base fixture's setup already failed fatally, so no table statement runs
        // without a ready fixture.
        if (HasFatalFailure()) return;
        // One column per kind the reader converts: signed and unsigned integers, two decimal
        // scales, double and float, strings, text, dates and times, and binary; utf8mb4 lets VC
        // hold the four-byte emoji.
        Exec("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, TI TINYINT, SI SMALLINT, UI INT UNSIGNED, "
             "BI BIGINT, BU BIGINT UNSIGNED, D6 DECIMAL(18,6), D2 DECIMAL(15,2), DB DOUBLE, FL FLOAT, "
             "VC VARCHAR(60), CH CHAR(3), TX TEXT, DT DATE, DTT DATETIME, DT3 DATETIME(3), TM TIME, BL BLOB, "
             "VB VARBINARY(8)) DEFAULT CHARSET=utf8mb4");
        // Edge values: TINYINT and SMALLINT minimums, INT UNSIGNED and BIGINT UNSIGNED maximums, a
        // leap day, a negative TIME and bytes with a zero inside.
        Exec("INSERT INTO T VALUES (1, -128, -32768, 4294967295, -9223372036854775807, 18446744073709551615, "
             "-123456789012.345678, 0.10, 0.1, 1.1, 'Ação é ç 😀', 'ab ', REPEAT('ã', 3000), '2024-02-29', "
             "'2024-01-31 23:59:58', '2024-01-31 23:59:58.125', '-12:34:56', x'00FF4100', x'6162')");
        Exec("INSERT INTO T (ID) VALUES (2)");  // every other column NULL
        Exec("INSERT INTO T (ID, D6, VC, TX, DT, DTT) VALUES (3, 0.000001, '', '', '0000-00-00', '0000-00-00 00:00:00')");
    }

    // The same query through both protocols.
    static QString Text() { return "SELECT * FROM T ORDER BY ID"; }
    // The :MIN parameter sends this text as a prepared statement; with MIN = 1 it selects the same
    // three rows as Text().
    static QString Prepared() { return "SELECT * FROM T WHERE ID >= :MIN ORDER BY ID"; }

    void OpenBoth(Dataset& plain, Dataset& prepared)
    {
        plain.SetSQL(Text());
        plain.Open();
        prepared.SetSQL(Prepared());
        prepared.ParamByName("MIN").SetAsInteger(1);
        prepared.Open();
    }
};

TEST_F(NativeReadTest, ValuesAreExactWhicheverProtocolReadThem)
{
    Dataset plain(conn.get()), prepared(conn.get());
    OpenBoth(plain, prepared);
    // Every check runs once per protocol; the trace names the SQL that failed.
    for (Dataset* ds : {&plain, &prepared}) {
        SCOPED_TRACE(ds->SQL().toStdString());
        ASSERT_EQ(ds->RecordCount(), 3);
        ds->First();
        EXPECT_EQ(ds->FieldByName("TI").AsInteger(), -128);
        EXPECT_EQ(ds->FieldByName("SI").AsInteger(), -32768);
        EXPECT_EQ(ds->FieldByName("UI").AsLargeInt(), 4294967295LL);
        EXPECT_EQ(ds->FieldByName("BI").AsLargeInt(), -9223372036854775807LL);
        // The BIGINT UNSIGNED maximum does not fit a qint64, so it must arrive as a qulonglong
        // variant.
        EXPECT_EQ(ds->FieldByName("BU").Value(), QVariant(qulonglong(18446744073709551615ULL)));
        EXPECT_EQ(ds->FieldByName("D6").AsString(), "-123456789012,345678");  // beyond a double's digits
        // Currency keeps four places: -123456789012.345678 rounds to -123456789012.3457, stored as
        // that value times 10000.
        EXPECT_EQ(ds->FieldByName("D6").AsCurrency().raw(), -1234567890123457LL);
        EXPECT_EQ(ds->FieldByName("D6").Precision(), 6);
        // 0.10 times 10000 gives raw 1000.
        EXPECT_EQ(ds->FieldByName("D2").Value().value<Currency>(), Currency::FromRaw(1000));
        EXPECT_EQ(ds->FieldByName("DB").AsFloat(), 0.1);
        EXPECT_EQ(ds->FieldByName("FL").AsFloat(), 1.1);  // the server's text of the float, not its bits
        EXPECT_EQ(ds->FieldByName("VC").AsString(), QString::fromUtf8("Ação é ç 😀"));
        // The declared VARCHAR(60) length in characters.
        EXPECT_EQ(ds->FieldByName("VC").Size(), 60);
        // The server drops CHAR's trailing space when it returns the value.
        EXPECT_EQ(ds->FieldByName("CH").AsString(), "ab");
        // 3000 copies of 'ã', matching the REPEAT in the insert.
        EXPECT_EQ(ds->FieldByName("TX").AsString(), QString(3000, QChar(0xE3)));  // longer than a read buffer
        EXPECT_EQ(ds->FieldByName("DT").AsDateTime(), EncodeDate(2024, 2, 29));
        EXPECT_EQ(ds->FieldByName("DTT").AsDateTime(), EncodeDateTime(2024, 1, 31, 23, 59, 58));
        EXPECT_EQ(ds->FieldByName("DT3").Value().toDateTime().time().msec(), 125);
        EXPECT_EQ(ds->FieldByName("TM").AsString(), "-12:34:56");
        // The explicit length keeps the leading and trailing zero bytes that a plain C string
        // would cut off.
        EXPECT_EQ(ds->FieldByName("BL").Value().toByteArray(), QByteArray("\x00\xff\x41\x00", 4));
        EXPECT_EQ(ds->FieldByName("VB").DataType(), ftBlob);

        ds->Next();
        // Starts at 1 because ID is the row's only non-NULL column.
        for (int i = 1; i < ds->FieldCount(); ++i)
            EXPECT_TRUE(ds->Fields(i).IsNull()) << ds->Fields(i).FieldName().toStdString();

        ds->Next();
        EXPECT_EQ(ds->FieldByName("D6").AsCurrency().raw(), 0);  // 0.000001 rounds to four places
        EXPECT_EQ(ds->FieldByName("D6").AsString(), "0,000001");
        EXPECT_FALSE(ds->FieldByName("VC").IsNull());
        EXPECT_EQ(ds->FieldByName("VC").AsString(), "");
        EXPECT_FALSE(ds->FieldByName("DT").IsNull());  // a zero date is a value without a date
        EXPECT_EQ(ds->FieldByName("DT").AsDateTime(), TDateTime());
        EXPECT_EQ(ds->FieldByName("DTT").AsDateTime(), TDateTime());
    }
    // Column by column, row by row: the same variants and field types.
    ASSERT_EQ(plain.FieldCount(), prepared.FieldCount());
    // Both cursors advance together; the row counts were asserted equal above.
    for (plain.First(), prepared.First(); !plain.Eof(); plain.Next(), prepared.Next())
        for (int i = 0; i < plain.FieldCount(); ++i) {
            EXPECT_EQ(plain.Fields(i).DataType(), prepared.Fields(i).DataType());
            EXPECT_EQ(plain.Fields(i).Value(), prepared.Fields(i).Value()) << plain.Fields(i).FieldName().toStdString();
            // QVariant may call values of different integer types equal, so the types are checked
            // on their own.
            EXPECT_EQ(plain.Fields(i).Value().metaType(), prepared.Fields(i).Value().metaType());
        }
}

TEST_F(NativeReadTest, ValuesMatchWhatQtsDriverGives)
{
    Dataset ds(conn.get());
    ds.SetSQL(Text());
    ds.Open();
    QSqlQuery q(conn->Database());
    // Makes Qt's driver return decimals as exact text instead of doubles.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(q.exec(Text()));
    const QSqlRecord rec = q.record();
    ASSERT_EQ(rec.count(), ds.FieldCount());
    int rows = 0;
    for (ds.First(); q.next(); ds.Next(), ++rows) {
        ASSERT_FALSE(ds.Eof());
        for (int i = 0; i < rec.count(); ++i) {
            const Field& f = ds.Fields(i);
            SCOPED_TRACE(f.FieldName().toStdString() + " row " + std::to_string(rows));
            EXPECT_EQ(f.FieldName(), rec.fieldName(i));
            EXPECT_EQ(f.IsNull(), q.isNull(i));
            if (q.isNull(i)) continue;
            const QVariant qt = q.value(i);
            switch (f.DataType()) {
            // Qt's text keeps the column's full scale; trimming its trailing zeros and then the
            // dot, "0.10" becomes "0.1", and the comma then gives "0,1".
            case ftBCD: {
                // The exact text, as the program shows it.
                QString text = qt.toString();
                while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.'))) text.chop(1);
                EXPECT_EQ(f.AsString(), text.replace(u'.', u','));
                break;
            }
            // Floats are compared as doubles only, since the two sides may carry different variant
            // types.
            case ftFloat: EXPECT_EQ(f.AsFloat(), qt.toDouble()); break;
            default:
                EXPECT_EQ(f.Value(), qt);
                EXPECT_EQ(f.Value().metaType(), qt.metaType());
            }
        }
    }
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(ds.Eof());
}

TEST_F(NativeReadTest, EmptyResultsStillDescribeTheirColumns)
{
    // The first text has no parameter and runs as text; the second is prepared, and its ID of 99
    // matches no row, as IDs run from 1 to 3.
    for (const QString& sql : {QString("SELECT ID, D6, VC FROM T WHERE 1 = 0"), QString("SELECT ID, D6, VC FROM T WHERE ID = :ID")}) {
        SCOPED_TRACE(sql.toStdString());
        Dataset ds(conn.get());
        ds.SetSQL(sql);
        // Only the parameterized text has an ID parameter, so FindParam returns null for the
        // other.
        if (Param* p = ds.FindParam("ID")) p->SetAsInteger(99);
        ds.Open();
        EXPECT_TRUE(ds.IsEmpty());
        EXPECT_TRUE(ds.Eof());
        // The column metadata must come through even with no rows.
        ASSERT_EQ(ds.FieldCount(), 3);
        EXPECT_EQ(ds.FieldByName("D6").DataType(), ftBCD);
        EXPECT_EQ(ds.FieldByName("VC").DataType(), ftString);
        EXPECT_TRUE(ds.FieldByName("D6").IsNull());
    }
}

TEST_F(NativeReadTest, StatementsAndErrorsThroughTheSamePath)
{
    Dataset upd(conn.get());
    upd.SetSQL("UPDATE T SET VC = :VC WHERE ID >= :MIN");
    upd.ParamByName("VC").SetAsString(QString::fromUtf8("São Paulo"));
    upd.ParamByName("MIN").SetAsInteger(2);
    // IDs 2 and 3 satisfy ID >= 2, so two rows are affected.
    EXPECT_EQ(upd.ExecSQL(), 2);
    EXPECT_EQ(Column("SELECT VC FROM T ORDER BY ID"), (QStringList{QString::fromUtf8("Ação é ç 😀"),
                                                                  QString::fromUtf8("São Paulo"),
                                                                  QString::fromUtf8("São Paulo")}));
    Dataset plain(conn.get());
    plain.SetSQL("DELETE FROM T WHERE ID = 3");
    // Without parameters this goes as text; it deletes row 3 and leaves two rows.
    EXPECT_EQ(plain.ExecSQL(), 1);

    // A refused query raises the server's message; the rows held stay, and the connection goes on working.
    Dataset bad(conn.get());
    // An unknown column, refused through the prepared path; the block below is refused through the
    // text path.
    bad.SetSQL("SELECT NOPE FROM T WHERE ID = :ID");
    bad.ParamByName("ID").SetAsInteger(1);
    try {
        bad.Open();
        // Reached only if Open did not throw.
        FAIL() << "no error";
    } catch (const EDBEngineError& e) {
        EXPECT_TRUE(e.Message().contains("NOPE")) << e.Message().toStdString();
    }
    EXPECT_THROW(
        {
            Dataset t(conn.get());
            t.SetSQL("SELECT NOPE FROM T");
            t.Open();
        },
        EDBEngineError);
    // The connection still answers after both errors, and the count shows the delete of row 3.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM T"), QStringList{"2"});
}

} // namespace
