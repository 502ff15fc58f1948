// Prepared statements through the client library: every kind of value bound arrives as it was, one execution
// is one statement on the server (no reset in between), a refused row raises the server's error with its code,
// and a reconnect prepares the statement again.
#include "DbFixture.h"
#include "platform/core/Variant.h"
#include "platform/data/PreparedStatement.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

// gtest looks for a PrintTo overload for the printed type, so a failed comparison of QString
// values shows their text in quotes instead of raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each test gets its own table T with one nullable column for each kind of value bound, and a
// unique key on TXT that the duplicate-row test relies on.
class PreparedStatementTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Stop here if the base fixture already failed, so the table is not created without a
        // working connection.
        if (HasFatalFailure()) return;
        Exec("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, TXT VARCHAR(10) NULL, N BIGINT NULL, "
             "D DOUBLE NULL, V DECIMAL(18,4) NULL, DT DATE NULL, DH DATETIME NULL, B VARBINARY(4) NULL, "
             "UNIQUE KEY (TXT))");
    }
    QString Row(const QString& where)
    {
        QSqlQuery q(conn->Database());
        // HighPrecision has the driver return numeric columns as strings instead of doubles, so a
        // BIGINT beyond 2^53 and a DECIMAL with four places come back exactly as stored.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(q.exec("SELECT TXT, N, D, V, DT, DH, HEX(B) FROM T WHERE " + where));
        if (!q.next()) return "<none>";
        QStringList out;
        for (int i = 0; i < q.record().count(); ++i) out << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        return out.join(u'|');
    }
    // Reads one session status counter by name; the counter's value is in the second column of
    // SHOW STATUS.
    int Status(const char* name)
    {
        QSqlQuery q(conn->Database());
        EXPECT_TRUE(q.exec(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(name))));
        EXPECT_TRUE(q.next());
        return q.value(1).toInt();
    }
};

TEST_F(PreparedStatementTest, ValuesArriveAsBound)
{
    PreparedStatement st(*conn, "INSERT INTO T (TXT, N, D, V, DT, DH, B) VALUES (?, ?, ?, ?, ?, ?, ?)");
    ASSERT_EQ(st.ParamCount(), 7);
    // The values sit at edges: non-ASCII text, an integer a double cannot hold exactly, 0.1, a raw
    // Currency that reads with four decimals (-12345678901234 shows as -1234567890.1234), a leap
    // day, a day's last second, and bytes holding zero and 0xFF.
    const QVariantList valores = {QString("ção€"), qlonglong(-9007199254740993LL), 0.1,
                                  QVariant::fromValue(Currency::FromRaw(-12345678901234LL)), QDate(2024, 2, 29),
                                  QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), QByteArray("\x00\x01\xff", 3)};
    // Parameters are bound by zero-based position, in the order of the markers.
    for (int i = 0; i < valores.size(); ++i) st.Bind(i, valores[i]);
    st.Execute();
    EXPECT_EQ(st.AffectedRows(), 1u);
    // The AUTO_INCREMENT value of this insert, used to read back exactly this row.
    const quint64 id = st.LastInsertId();
    EXPECT_GT(id, 0u);
    EXPECT_EQ(Row(QStringLiteral("ID = %1").arg(id)),
              "ção€|-9007199254740993|0.1|-1234567890.1234|2024-02-29|2024-01-31T23:59:59.000|0001FF");

    // NULL in every form the callers and the datasets use, as Qt's driver takes them; an empty text stays.
    const QVariantList nulos = {QString(""), QVariant(), QVariant(QMetaType(QMetaType::Double)), QVariant(QString()),
                                QVariant(QDate()), QVariant(QDateTime()), QVariant(QByteArray())};
    // The same statement is bound again: the empty QString stays an empty text while each
    // null-typed variant becomes NULL, so the row read by TXT = '' starts with an empty field
    // followed by six NULLs.
    for (int i = 0; i < nulos.size(); ++i) st.Bind(i, nulos[i]);
    st.Execute();
    EXPECT_EQ(Row("TXT = ''"), "|<null>|<null>|<null>|<null>|<null>|<null>");
}

TEST_F(PreparedStatementTest, EachExecutionIsOneStatementAndErrorsCarryTheServersCode)
{
    PreparedStatement st(*conn, "INSERT INTO T (TXT) VALUES (?)");
    // Both counters are read before the loop so that only the difference made by the five
    // executions counts.
    const int antes = Status("Com_stmt_execute"), resets = Status("Com_stmt_reset");
    for (int i = 0; i < 5; ++i) {
        st.Bind(0, QString::number(i));
        st.Execute();
    }
    // Five executions give five Com_stmt_execute and no Com_stmt_reset: each Execute sends one
    // statement and rebinding does not reset it.
    EXPECT_EQ(Status("Com_stmt_execute") - antes, 5);
    EXPECT_EQ(Status("Com_stmt_reset"), resets);

    // The loop already inserted "3", so the unique key on TXT refuses this row.
    st.Bind(0, QString("3"));
    try {
        st.Execute();
        ADD_FAILURE() << "a duplicate was accepted";
    } catch (const EDBEngineError& e) {
        // 1062 is the server's duplicate-entry code, carried unchanged into the exception.
        EXPECT_EQ(e.ErrorCode(), 1062);
        EXPECT_TRUE(e.Message().contains("Duplicate")) << e.what();
    }
    // A statement on a missing table fails already when it is constructed, not at its first
    // Execute.
    EXPECT_THROW(PreparedStatement(*conn, "INSERT INTO NADA (X) VALUES (?)"), EDBEngineError);
}

TEST_F(PreparedStatementTest, AReconnectPreparesTheStatementAgain)
{
    PreparedStatement st(*conn, "INSERT INTO T (TXT) VALUES (?)");
    st.Bind(0, QString("antes"));
    st.Execute();
    // The statement was prepared on the session before Reopen; the second Execute stores its row
    // only if the statement is prepared again on the reopened connection.
    conn->Reopen();
    st.Bind(0, QString("depois"));
    st.Execute();
    EXPECT_EQ(Row("TXT = 'depois'"), "depois|<null>|<null>|<null>|<null>|<null>|<null>");
}

// Inside the connection's transaction, the statement's rows go with the rollback.
TEST_F(PreparedStatementTest, RunsInTheConnectionsTransaction)
{
    PreparedStatement st(*conn, "INSERT INTO T (TXT) VALUES (?)");
    conn->StartTransaction();
    st.Bind(0, QString("x"));
    st.Execute();
    conn->Rollback();
    EXPECT_EQ(Row("TXT = 'x'"), "<none>");
}

} // namespace
