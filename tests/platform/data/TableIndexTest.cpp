// An index over a table read once: keys compared as the column's collation compares them, values taken as the
// key column's kind, NULL keys never matched, several key columns, every match in query order, and the values
// read as the datasets read them.
#include "DbFixture.h"
#include "platform/core/Variant.h"
#include "platform/data/TableIndex.h"

#include <QDate>
#include <QDateTime>

// Lets gtest show QString values as quoted text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// CODIGO and CODIGO_BIN hold the same texts under different collations, so one search is compared
// both ways; rows 2 and 3 differ only in case, row 4 has no code, and row 5 holds numeric text and
// the largest DECIMAL(18,4).
class TableIndexTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Exec("CREATE TABLE PRODUTOCODIGO (PRODUTOCODIGO_CONTROLE INT PRIMARY KEY, PRODUTO_CONTROLE INT NULL, "
             "CODIGO VARCHAR(20) NULL, CODIGO_BIN VARCHAR(20) COLLATE utf8mb4_bin NULL, TIPO INT NULL, "
             "PRECO DECIMAL(18,4) NULL, FATOR DECIMAL(18,6) NULL, VALIDADE DATETIME NULL, NOME VARCHAR(40) NULL)");
        Exec("INSERT INTO PRODUTOCODIGO VALUES "
             "(1, 10, 'Ação-01', 'Ação-01', 1, 12.5, 1.000001, '2024-01-31 23:59:59', 'Promoção'),"
             "(2, 11, 'ABC', 'ABC', 1, 0.0001, 2, NULL, NULL),"
             "(3, 12, 'abc', 'abc', 2, -3, NULL, '2024-02-01 00:00:00', 'segundo abc'),"
             "(4, 13, NULL, NULL, 1, NULL, NULL, NULL, 'sem código'),"
             "(5, 14, '7891000', '7891000', NULL, 99999999999999.9999, 0, NULL, 'números')");
    }
};

TEST_F(TableIndexTest, TextKeysCompareAsTheirCollation)
{
    // Ordered by the primary key, so "first in query order" means the lowest
    // PRODUTOCODIGO_CONTROLE.
    const TableIndex porCodigo(*conn, "SELECT * FROM PRODUTOCODIGO ORDER BY PRODUTOCODIGO_CONTROLE", "CODIGO");
    const TableIndex exato(*conn, "SELECT * FROM PRODUTOCODIGO ORDER BY PRODUTOCODIGO_CONTROLE", "CODIGO_BIN");
    ASSERT_EQ(porCodigo.RowCount(), 5);
    struct Caso {
        QVariant procura;
        int ci;   // PRODUTOCODIGO_CONTROLE found under utf8mb4_general_ci, 0 for none
        int bin;  // under utf8mb4_bin
    };
    const Caso casos[] = {
        {QString("Ação-01"), 1, 1},
        {QString("AÇÃO-01"), 1, 0},
        {QString("acao-01"), 1, 0},    // the general collation ignores accents as well
        {QString("Ação-01   "), 1, 1},  // and trailing blanks (PAD SPACE)
        {QString(" Ação-01"), 0, 0},
        {QString("abc"), 2, 3},         // the first of the equal rows in query order
        {QString("ab"), 0, 0},
        {7891000, 5, 5},                // a number finds its text
        {QVariant(), 0, 0},             // NULL finds nothing, not even the row without a code
        {QVariant(QMetaType(QMetaType::QString)), 0, 0},
        {QString(""), 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procura.toString().toStdString());
        // A Row tests false when nothing matched, and the case then expects 0.
        const TableIndex::Row ci = porCodigo.Find(c.procura);
        EXPECT_EQ(ci ? ci.AsInteger("PRODUTOCODIGO_CONTROLE") : 0, c.ci);
        const TableIndex::Row bin = exato.Find(c.procura);
        EXPECT_EQ(bin ? bin.AsInteger("PRODUTOCODIGO_CONTROLE") : 0, c.bin);
    }
    std::vector<int> todos;
    // FindAll returns every match in query order: "ABC" under the general collation matches IDs 2
    // and 3, whose Number() is 1 and 2, their zero-based positions in the query.
    for (const TableIndex::Row& r : porCodigo.FindAll({QString("ABC")})) todos.push_back(r.Number());
    EXPECT_EQ(todos, std::vector<int>({1, 2}));
}

TEST_F(TableIndexTest, NumberDecimalAndDateKeysTakeTheColumnsKind)
{
    // No ORDER BY is needed here, since each key searched matches at most one row.
    const QString sql = "SELECT * FROM PRODUTOCODIGO";
    const TableIndex porProduto(*conn, sql, "PRODUTO_CONTROLE");
    const TableIndex porPreco(*conn, sql, "PRECO");
    const TableIndex porValidade(*conn, sql, "VALIDADE");
    struct Caso {
        const TableIndex& indice;
        QVariant procura;
        int achado;
    };
    // An integer key matches whatever converts to 12, text with blanks and Currency included, but
    // not 12.5; raw Currency 125000 is 12.5 and 1 is 0.0001, while 125001 (12.5001) matches
    // nothing; a date matches a DATETIME only at midnight, so 2024-02-01 finds row 3 but
    // 2024-01-31 misses row 1 at 23:59:59.
    const Caso casos[] = {
        {porProduto, 12, 3},
        {porProduto, qlonglong(12), 3},
        {porProduto, QString(" 12 "), 3},
        {porProduto, 12.0, 3},
        {porProduto, 12.5, 0},
        {porProduto, QVariant::fromValue(Currency(12)), 3},
        {porProduto, QString("doze"), 0},
        {porPreco, QVariant::fromValue(Currency::FromRaw(125000)), 1},
        {porPreco, QString("12,50"), 1},
        {porPreco, QString("12.5"), 1},
        {porPreco, 12.5, 1},
        {porPreco, QVariant::fromValue(Currency::FromRaw(1)), 2},
        {porPreco, -3, 3},
        {porPreco, QString("99999999999999.9999"), 5},
        {porPreco, QVariant::fromValue(Currency::FromRaw(125001)), 0},
        {porValidade, QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), 1},
        {porValidade, QString("2024-02-01 00:00:00"), 3},
        {porValidade, QDate(2024, 2, 1), 3},
        {porValidade, QDate(2024, 1, 31), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procura.toString().toStdString());
        const TableIndex::Row r = c.indice.Find(c.procura);
        EXPECT_EQ(r ? r.AsInteger("PRODUTOCODIGO_CONTROLE") : 0, c.achado);
    }
}

TEST_F(TableIndexTest, SeveralKeyColumnsAndNullKeys)
{
    // Key columns are separated by ';', and Find takes a list of values in the same order.
    const TableIndex indice(*conn, "SELECT P.*, CONCAT(CODIGO, '') AS EXPRESSAO FROM PRODUTOCODIGO P", "CODIGO;TIPO");
    // "abc" with TIPO 1 is row 2 ("ABC"): case is ignored on CODIGO while TIPO must match exactly.
    EXPECT_EQ(indice.Find({QString("abc"), 1}).AsInteger("PRODUTO_CONTROLE"), 11);
    EXPECT_EQ(indice.Find({QString("ABC"), 2}).AsInteger("PRODUTO_CONTROLE"), 12);
    EXPECT_FALSE(indice.Find({QString("ABC"), 3}));
    EXPECT_FALSE(indice.Find({QString("7891000"), QVariant()}));  // the row's TIPO is NULL
    // A NULL in any key position matches nothing.
    EXPECT_FALSE(indice.Find({QVariant(), 1}));
    EXPECT_THROW(indice.Find(QString("abc")), EDatabaseError);  // one value for two key fields
    // An unknown key column is refused by the index itself with EDatabaseError, while a failing
    // query raises the server's EDBEngineError.
    EXPECT_THROW(TableIndex(*conn, "SELECT * FROM PRODUTOCODIGO", "NAO_EXISTE"), EDatabaseError);
    EXPECT_THROW(TableIndex(*conn, "SELECT * FROM NAO_EXISTE", "X"), EDBEngineError);
    // An expression takes the connection's collation.
    const TableIndex expressao(*conn, "SELECT CONCAT(CODIGO, '') AS EXPRESSAO, PRODUTO_CONTROLE FROM PRODUTOCODIGO",
                               "EXPRESSAO");
    // Here the connection's collation also ignores case and accents: "AÇÃO-01" finds row 1, whose
    // PRODUTO_CONTROLE is 10.
    EXPECT_EQ(expressao.Find(QString("AÇÃO-01")).AsInteger("PRODUTO_CONTROLE"), 10);
}

TEST_F(TableIndexTest, ValuesReadAsTheDatasetsReadThem)
{
    // Keyed on the primary key, so each Find returns at most one row.
    const TableIndex indice(*conn, "SELECT * FROM PRODUTOCODIGO", "PRODUTOCODIGO_CONTROLE");
    const TableIndex::Row um = indice.Find(1);
    ASSERT_TRUE(um);
    // Field names are found without regard to case, so "nome" reads NOME.
    EXPECT_EQ(um.AsString("nome"), "Promoção");
    // PRECO 12.5 is raw Currency 125000, and AsCurrency and Value() agree, so DECIMAL values are
    // held as Currency.
    EXPECT_EQ(um.AsCurrency("PRECO"), Currency::FromRaw(125000));
    EXPECT_EQ(um.Value("PRECO").value<Currency>(), Currency::FromRaw(125000));
    // FATOR has six decimals and reads back in full, with a decimal comma.
    EXPECT_EQ(um.AsString("FATOR"), "1,000001");
    EXPECT_EQ(um.AsDateTime("VALIDADE"), EncodeDateTime(2024, 1, 31, 23, 59, 59));
    const TableIndex::Row cinco = indice.Find(5);
    // 99999999999999.9999 becomes raw 999999999999999999, still exact.
    EXPECT_EQ(cinco.AsCurrency("PRECO"), Currency::FromRaw(999999999999999999LL));
    EXPECT_EQ(cinco.AsString("NOME"), "números");
    const TableIndex::Row quatro = indice.Find(4);
    // A NULL reads as an invalid QVariant, an empty string, zero, a default Currency or a default
    // TDateTime, depending on the accessor.
    EXPECT_TRUE(quatro.IsNull("CODIGO"));
    EXPECT_FALSE(quatro.Value("CODIGO").isValid());
    EXPECT_EQ(quatro.AsString("CODIGO"), "");
    EXPECT_EQ(quatro.AsInteger("PRECO"), 0);
    EXPECT_EQ(quatro.AsCurrency("PRECO"), Currency());
    EXPECT_EQ(quatro.AsDateTime("VALIDADE"), TDateTime());
    // An unknown field throws rather than returning an empty value.
    EXPECT_THROW(quatro.AsString("NAO_EXISTE"), EDatabaseError);
    // A default Row, as returned when nothing is found, throws on any read.
    EXPECT_THROW(TableIndex::Row().AsString("NOME"), EDatabaseError);
}

} // namespace
