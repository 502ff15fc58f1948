// Named parameters: quotes, backticks and comments hide ":NAME"; repeated names give one marker each.
#include <gtest/gtest.h>
#include "platform/data/SqlParams.h"

namespace {

// One parser case: the input SQL, the SQL expected once markers become '?', and the names in the
// order their markers appear.
struct Case {
    const char* sql;
    const char* expected;
    QStringList names;
};

TEST(SqlParams, MarkersOutsideQuotesAndComments)
{
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b", "SELECT * FROM T WHERE A = ? AND B = ?", {"A", "b"}},
        {"WHERE (E >= :INICIO AND E <= :FINAL) OR (M >= :INICIO AND M <= :FINAL)",
         "WHERE (E >= ? AND E <= ?) OR (M >= ? AND M <= ?)", {"INICIO", "FINAL", "INICIO", "FINAL"}},
        {"SELECT DATE_FORMAT(E, '%d/%m/%Y %H:%i:%S') AS X FROM T WHERE Y = :Y",
         "SELECT DATE_FORMAT(E, '%d/%m/%Y %H:%i:%S') AS X FROM T WHERE Y = ?", {"Y"}},
        {"FROM KARDEX K /*JOIN P ON P.X = :P*/ WHERE K.P = :PRODUTO_CONTROLE /*AND D >= :INICIO*/",
         "FROM KARDEX K /*JOIN P ON P.X =  P*/ WHERE K.P = ? /*AND D >=  INICIO*/", {"PRODUTO_CONTROLE"}},
        {"SELECT /*+ MAX_EXECUTION_TIME(1) */ /*!50000 :X */ 1", "SELECT /*+ MAX_EXECUTION_TIME(1) */ /*!50000 :X */ 1", {}},
        {"SELECT 1 -- :A\nFROM T WHERE B = :B # :C\n AND C = :C",
         "SELECT 1 --  A\nFROM T WHERE B = ? #  C\n AND C = ?", {"B", "C"}},
        {"SELECT `a:b`, \"x:y\", 'it''s :not', 'esc\\' :no' FROM T WHERE Z = :Z",
         "SELECT `a:b`, \"x:y\", 'it''s :not', 'esc\\' :no' FROM T WHERE Z = ?", {"Z"}},
        {"SELECT a::int, :x-1 FROM T WHERE b := 2", "SELECT a::int, ?-1 FROM T WHERE b := 2", {"x"}},
        {"SELECT 5--:A\n", "SELECT 5--?\n", {"A"}},  // "--" without a blank is no comment
        {"UPDATE P SET V = :VALOR_MEMO WHERE D = :DESCRICAO",
         "UPDATE P SET V = ? WHERE D = ?", {"VALOR_MEMO", "DESCRICAO"}},
        {"SELECT ':unterminated", "SELECT ':unterminated", {}},
    };
    // Every case is checked on its own, with its input SQL shown on failure.
    for (const Case& c : cases) {
        const ParsedSql p = ParseSqlParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.Sql.toStdString(), std::string(c.expected)) << c.sql;
        // Names holds one entry per marker, repeats included, so values can be bound by position.
        EXPECT_EQ(p.Names, c.names) << c.sql;
    }
}

} // namespace
