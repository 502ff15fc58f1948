// Dataset against the private server: parameters, exact decimals, typed reads, state rules, delete,
// locate/find-key, filters and bookmarks.
#include "DbFixture.h"
#include "FusoHorario.h"
#include "platform/core/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <functional>

namespace {

class DatasetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Exec("CREATE TABLE P (ID INT AUTO_INCREMENT PRIMARY KEY, NOME VARCHAR(60), CPF VARCHAR(14) NULL, "
             "COD VARCHAR(10), VALOR DECIMAL(18,6), QTD INT, DATAHORA DATETIME NULL, "
             "`R0111REC_BRU_ NCUM_EXP` DECIMAL(18,2), `TP_CT-e` VARCHAR(3))");
        Exec("INSERT INTO P (NOME, CPF, COD, VALOR, QTD, DATAHORA) VALUES "
             "('Ana', NULL, '5102', 1.5, 1, '2024-01-01 00:00:00'),"
             "('JOSÉ Silva', '', '5405', 0.3, 2, '2024-01-31 23:59:59'),"
             "('beto', '123', '1102', 10, 3, '2024-02-01 00:00:00'),"
             "('José Silva', NULL, '5102', 2.25, 4, NULL)");
    }

    // The table's rows in key order, as "NOME" values.
    QStringList Names() { return Column("SELECT NOME FROM P ORDER BY ID"); }

    void OpenP(Dataset& ds, const QString& order = "ID")
    {
        ds.SetSQL("SELECT * FROM P ORDER BY " + order);
        ds.SetUpdateTable("P", "ID");
        ds.Open();
    }
};

TEST_F(DatasetTest, AFailedPostInsideATransactionRollsBackCleanly)
{
    Dataset ds(conn.get());
    OpenP(ds);
    conn->StartTransaction();
    ds.Append();
    ds.FieldByName("NOME").SetAsString("Dentro");
    ds.Post();
    ds.Append();
    ds.FieldByName("COD").SetAsString("codigo longo demais");  // refused by the server's strict mode
    EXPECT_THROW(ds.Post(), Exception);
    ds.Cancel();
    EXPECT_NO_THROW(conn->Rollback());
    EXPECT_EQ(Names(), QStringList({"Ana", "JOSÉ Silva", "beto", "José Silva"}));
    // The connection is usable afterwards, inside and outside a new transaction.
    conn->StartTransaction();
    ds.Append();
    ds.FieldByName("NOME").SetAsString("Depois");
    ds.Post();
    conn->Commit();
    EXPECT_EQ(Names().last(), "Depois");
}

TEST_F(DatasetTest, CommentedOutConditionsNeverReachTheDriverAsPlaceholders)
{
    // A query whose only parameter is followed by commented-out conditions with parameters of their own.
    Dataset q(conn.get());
    q.SetSQL("SELECT NOME FROM P WHERE ID = :ID\n"
             "/*AND DATAHORA >= :INICIO AND DATAHORA <= :FINAL ORDER BY DATAHORA*/ -- OR ID = :OUTRO");
    ASSERT_EQ(q.ParamCount(), 1);
    q.ParamByName("ID").SetAsInteger(1);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_FALSE(q.FieldByName("NOME").AsString().isEmpty());
}

TEST_F(DatasetTest, ParametersRepeatedQuotedCommentedAndNull)
{
    Dataset q(conn.get());
    // The period query's shape: names twice, ':%i' inside quotes, a name inside a comment.
    q.SetSQL("SELECT NOME, DATE_FORMAT(DATAHORA, '%d/%m/%Y %H:%i:%S') AS EMISSAO FROM P "
             "WHERE ((DATAHORA >= :INICIO) AND (DATAHORA <= :FINAL)) OR ((DATAHORA >= :INICIO) AND (DATAHORA <= :FINAL)) "
             "/* AND QTD = :QTD */ -- AND COD = :COD\n ORDER BY ID");
    ASSERT_EQ(q.ParamCount(), 2);
    q.ParamByName("inicio").SetAsString("2024-01-01 00:00:00");  // names are case-insensitive
    q.ParamByName("Final").SetAsString("2024-01-31 23:59:59");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("nome").AsString(), "Ana");
    EXPECT_EQ(q.FieldByName("EMISSAO").AsString(), "01/01/2024 00:00:00");
    q.Next();
    EXPECT_EQ(q.FieldByName("EMISSAO").AsDateTime(), EncodeDateTime(2024, 1, 31, 23, 59, 59));
    EXPECT_THROW(q.ParamByName("QTD"), EDatabaseError);

    // A typed NULL matches nothing with "=" and everything with "<=>".
    Dataset n(conn.get());
    n.SetSQL("SELECT COUNT(*) FROM P WHERE CPF = :CPF");
    n.ParamByName("CPF").SetAsString("x");
    n.ParamByName("CPF").Clear();
    EXPECT_TRUE(n.ParamByName("CPF").IsNull());
    n.Open();
    EXPECT_EQ(n.Fields(0).AsInteger(), 0);
    n.SetSQL("SELECT COUNT(*) FROM P WHERE CPF <=> :CPF");  // same name keeps its value across a new text
    EXPECT_TRUE(n.ParamByName("CPF").IsNull());
    n.Open();
    EXPECT_EQ(n.Fields(0).AsInteger(), 2);

    // A clause appended in upper case is still set by its mixed-case name.
    Dataset l(conn.get());
    l.SetSQL("SELECT * FROM P WHERE 1 = 1");
    l.AddSQL(QString("AND COD = :Cod").toUpper());
    l.ParamByName("Cod").SetAsString("5102");
    l.Open();
    EXPECT_EQ(l.RecordCount(), 2);

    Dataset c(conn.get());
    c.SetSQL("SELECT COUNT(*) FROM P WHERE VALOR = :VALOR");
    c.ParamByName("VALOR").SetValue(QVariant::fromValue(Currency::FromRaw(15000)));
    EXPECT_EQ(c.ParamByName("VALOR").AsString(), "1,5");
    c.Open();
    EXPECT_EQ(c.Fields(0).AsInteger(), 1);

    Dataset u(conn.get());
    u.SetSQL("UPDATE P SET QTD = :QTD WHERE COD = :COD");
    u.ParamByName("QTD").SetAsInteger(9);
    u.ParamByName("COD").SetAsString("5102");
    EXPECT_EQ(u.ExecSQL(), 2);
    EXPECT_EQ(Column("SELECT SUM(QTD) FROM P"), QStringList{"23"});
}

TEST_F(DatasetTest, DecimalsAreExact)
{
    Exec("CREATE TABLE M (ID INT AUTO_INCREMENT PRIMARY KEY, A DECIMAL(18,6), B DECIMAL(18,6), BIG DECIMAL(18,4), D DOUBLE)");
    Exec("INSERT INTO M (A, B, BIG, D) VALUES (0.1, 0.2, 12345678901234.5678, 0.1)");
    Dataset m(conn.get());
    m.SetSQL("SELECT A, B, A + B AS S, BIG, D, BIG * 1 AS BIG2, ID FROM M");
    m.SetUpdateTable("M", "ID");
    m.Open();
    EXPECT_EQ(m.FieldByName("S").AsCurrency(), Currency::FromRaw(3000));
    EXPECT_EQ(m.FieldByName("S").AsString(), "0,3");
    EXPECT_EQ(m.FieldByName("BIG").AsCurrency().raw(), 123456789012345678LL);
    EXPECT_EQ(m.FieldByName("BIG").Value().value<Currency>().raw(), 123456789012345678LL);
    EXPECT_EQ(m.FieldByName("BIG").AsString(), "12345678901234,5678");
    EXPECT_DOUBLE_EQ(m.FieldByName("D").AsFloat(), 0.1);
    EXPECT_EQ(m.FieldByName("D").DataType(), ftFloat);
    EXPECT_EQ(m.FieldByName("A").DataType(), ftBCD);

    // Written back exactly, whatever the route.
    m.Edit();
    m.FieldByName("A").SetAsCurrency(Currency::FromRaw(123456789012LL));
    m.FieldByName("B").SetAsString("0,1234");
    m.Post();
    EXPECT_EQ(Column("SELECT CONCAT(A, '|', B) FROM M"), QStringList{"12345678.901200|0.123400"});
    m.Close();
    m.Open();
    EXPECT_EQ(m.FieldByName("A").AsCurrency().raw(), 123456789012LL);
}

TEST_F(DatasetTest, TypedReadsFollowTheProgramsConventions)
{
    Dataset q(conn.get());
    q.SetSQL("SELECT '' AS EMPTY, 'abc' AS TXT, ' 12 ' AS NUMTXT, NULL AS NADA, '31/01/2024 23:59:59' AS DT, "
             "'' AS NODATE, CAST('2024-02-29' AS DATE) AS D, 7 AS N, '1,5' AS FLT");
    q.Open();
    EXPECT_EQ(q.FieldByName("empty").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("TXT").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("NUMTXT").AsInteger(), 12);
    EXPECT_TRUE(q.FieldByName("NADA").IsNull());
    EXPECT_FALSE(q.FieldByName("EMPTY").IsNull());  // '' is a value, not NULL
    EXPECT_EQ(q.FieldByName("NADA").AsString(), "");
    EXPECT_EQ(q.FieldByName("NADA").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("NADA").AsDateTime(), TDateTime());
    EXPECT_EQ(q.FieldByName("DT").AsDateTime(), EncodeDateTime(2024, 1, 31, 23, 59, 59));
    EXPECT_EQ(q.FieldByName("NODATE").AsDateTime(), TDateTime());
    EXPECT_THROW(q.FieldByName("TXT").AsDateTime(), EConvertError);
    EXPECT_EQ(q.FieldByName("D").AsDateTime(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(q.FieldByName("D").AsString(), "29/02/2024");
    EXPECT_EQ(q.FieldByName("N").AsString(), "7");
    EXPECT_DOUBLE_EQ(q.FieldByName("FLT").AsFloat(), 1.5);
    EXPECT_THROW(q.FieldByName("TXT").AsFloat(), EConvertError);
    EXPECT_EQ(q.FindField("nope"), nullptr);
    try {
        q.FieldByName("nope");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("Field 'nope' not found")) << e.Message().toStdString();
    }
}

TEST_F(DatasetTest, FieldNamesFromTextAndLatin1LiteralsFindTheSameColumn)
{
    Dataset q(conn.get());
    q.SetSQL("SELECT ID, NOME, COD, `TP_CT-e` FROM P ORDER BY ID");
    q.Open();
    struct Case { const char* name; const char* expected; };
    const Case cases[] = {{"NOME", "Ana"}, {"nome", "Ana"}, {"Nome", "Ana"}, {"COD", "5102"},
                          {"cod", "5102"}, {"TP_CT-E", ""}, {"tp_ct-e", ""}};
    for (int pass = 0; pass < 2; ++pass) {  // the second pass finds the spellings remembered by the first
        for (const Case& c : cases) {
            const Field& byText = q.FieldByName(QString::fromLatin1(c.name));
            const Field& byLatin1 = q.FieldByName(QLatin1String(c.name));
            EXPECT_EQ(&byText, &byLatin1) << c.name;
            EXPECT_EQ(byLatin1.AsString(), c.expected) << c.name;
        }
    }
    EXPECT_EQ(q.FindField(QLatin1String("NOM")), nullptr);
    EXPECT_EQ(q.FindField(QLatin1String("NOMEX")), nullptr);
    try {
        q.FieldByName(QLatin1String("nope"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("Field 'nope' not found")) << e.Message().toStdString();
    }

    // A new text with other columns: a remembered spelling must not lead to the old column.
    q.SetSQL("SELECT COD, QTD, NOME FROM P ORDER BY ID");
    q.Open();
    EXPECT_EQ(q.FieldByName(QLatin1String("nome")).Index(), 2);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");
    EXPECT_EQ(q.FieldByName(QLatin1String("Cod")).AsString(), "5102");
    EXPECT_EQ(q.FindField(QLatin1String("ID")), nullptr);
    EXPECT_EQ(q.FindField("ID"), nullptr);
}

// Whether an amount is below zero, as its exact value says: a minus sign that rounds to zero at four decimals is
// not, whatever the column's type or how the value came in.
TEST_F(DatasetTest, ANegativeAmountIsWhatItsExactValueSays)
{
    Exec("CREATE TABLE N (ID INT AUTO_INCREMENT PRIMARY KEY, A DECIMAL(18,6), D DOUBLE)");
    Exec("INSERT INTO N (A, D) VALUES (-0.000010, -0.00001), (-0.000100, -0.0001), (-5, -5), (0, 0), (7.25, 7.25), "
         "(NULL, NULL)");
    Dataset n(conn.get());
    n.SetSQL("SELECT A, D, ID FROM N ORDER BY ID");
    n.SetUpdateTable("N", "ID");
    n.Open();
    const std::vector<bool> negativos = {false, true, true, false, false, false};
    for (size_t k = 0; k < negativos.size(); ++k, n.Next()) {
        for (const char* coluna : {"A", "D"}) {
            const Field& f = n.FieldByName(QLatin1String(coluna));
            EXPECT_EQ(f.IsNegative(), negativos[k]) << coluna << " of row " << k + 1;
            EXPECT_EQ(f.IsNegative(), f.AsCurrency() < Currency()) << coluna << " of row " << k + 1;
        }
    }
    // Written by the program, in edit: text with spaces, a number, a currency.
    n.First();
    n.Edit();
    n.FieldByName("A").SetAsString(" -3,5");
    EXPECT_TRUE(n.FieldByName("A").IsNegative());
    n.FieldByName("A").SetAsCurrency(Currency::FromRaw(-1));
    EXPECT_TRUE(n.FieldByName("A").IsNegative());
    n.FieldByName("D").SetAsFloat(-0.0);
    EXPECT_FALSE(n.FieldByName("D").IsNegative());
    n.Cancel();
}

TEST_F(DatasetTest, OddColumnNamesAreQuotedInGeneratedStatements)
{
    Dataset p(conn.get());
    OpenP(p);
    p.Edit();
    p.FieldByName("r0111rec_bru_ ncum_exp").SetAsCurrency(Currency::FromRaw(123400));
    p.FieldByName("TP_CT-E").SetAsString("1");
    p.Post();
    p.Append();
    p.FieldByName("NOME").SetAsString("it's `odd`");
    p.FieldByName("TP_CT-e").SetAsString("2");
    p.Post();
    EXPECT_EQ(Column("SELECT CONCAT(COALESCE(`R0111REC_BRU_ NCUM_EXP`, '-'), '/', `TP_CT-e`, '/', NOME) FROM P "
                     "WHERE `TP_CT-e` IS NOT NULL ORDER BY ID"),
              QStringList({"12.34/1/Ana", "-/2/it's `odd`"}));
}

TEST_F(DatasetTest, EditingStateRules)
{
    Dataset p(conn.get());
    OpenP(p);
    EXPECT_EQ(p.State(), dsBrowse);
    EXPECT_THROW(p.FieldByName("NOME").SetAsString("x"), EDatabaseError);  // browse: no writes

    p.Post();  // browse: nothing
    p.Edit();
    p.FieldByName("NOME").SetAsString("Ana Maria");
    p.Edit();  // already editing: the pending value stays
    EXPECT_EQ(p.FieldByName("NOME").AsString(), "Ana Maria");
    p.Next();  // a move posts a modified edit
    EXPECT_EQ(p.State(), dsBrowse);
    EXPECT_EQ(Names().value(0), "Ana Maria");

    p.Edit();
    p.FieldByName("NOME").SetAsString("discarded");
    p.Cancel();
    EXPECT_EQ(p.FieldByName("NOME").AsString(), "JOSÉ Silva");

    // Only changed columns are written: a change made meanwhile by someone else to another column survives.
    p.Edit();
    Exec("UPDATE P SET COD = 'XXXX' WHERE ID = 2");
    p.FieldByName("QTD").SetAsInteger(20);
    p.Post();
    EXPECT_EQ(Column("SELECT CONCAT(COD, '/', QTD) FROM P WHERE ID = 2"), QStringList{"XXXX/20"});

    // Insert before the current row; the auto-increment key comes back into the row; no re-query.
    p.Insert();
    EXPECT_EQ(p.State(), dsInsert);
    EXPECT_EQ(p.RecNo(), 2);
    EXPECT_EQ(p.RecordCount(), 5);
    p.FieldByName("NOME").SetAsString("Carla");
    p.Post();
    EXPECT_EQ(p.FieldByName("ID").AsInteger(), 5);
    EXPECT_EQ(p.RecNo(), 2);

    // An insert nobody wrote to is dropped by the next move.
    p.Append();
    EXPECT_EQ(p.RecNo(), 6);
    p.First();
    EXPECT_EQ(p.RecordCount(), 5);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM P"), QStringList{"5"});

    // A failed post raises and stays in insert with its values; fixed, it posts.
    p.Append();
    p.FieldByName("ID").SetAsInteger(1);  // duplicate key
    p.FieldByName("NOME").SetAsString("Dup");
    try {
        p.Post();
        FAIL() << "expected a duplicate-key error";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1062);
    }
    EXPECT_EQ(p.State(), dsInsert);
    EXPECT_EQ(p.FieldByName("NOME").AsString(), "Dup");
    EXPECT_THROW(p.Next(), EDBEngineError);  // the move's post fails the same way: no move
    EXPECT_EQ(p.State(), dsInsert);
    p.FieldByName("ID").Clear();
    p.Post();
    EXPECT_EQ(p.FieldByName("ID").AsInteger(), 6);

    // Edit on an empty dataset is refused instead of turning into an insert.
    Dataset e(conn.get());
    e.SetSQL("SELECT * FROM P WHERE ID < 0");
    e.SetUpdateTable("P", "ID");
    e.Open();
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_TRUE(e.Eof());
    EXPECT_TRUE(e.Bof());
    EXPECT_THROW(e.Edit(), EDatabaseError);
    EXPECT_EQ(e.State(), dsBrowse);
}

// Rows inserted one by one deep inside a large set, here and there, between deletes, locates and bookmarks: the
// order, RecNo and the bookmarks stay those of a plain list, in the natural order and after a filter or an index
// came and went.
TEST_F(DatasetTest, InsertsInTheMiddleOfALargeSetKeepOrderRecNoAndBookmarks)
{
    QStringList values;
    for (int i = 0; i < 3000; ++i) values << QString("('n%1')").arg(i);
    Exec("INSERT INTO P (NOME) VALUES " + values.join(','));
    Dataset p(conn.get());
    OpenP(p);
    QStringList model;
    for (p.First(); !p.Eof(); p.Next()) model << p.FieldByName("NOME").AsString();
    ASSERT_EQ(model.size(), 3004);
    auto order = [&p] {
        QStringList out;
        for (p.First(); !p.Eof(); p.Next()) out << p.FieldByName("NOME").AsString();
        return out;
    };

    conn->StartTransaction();
    p.SetRecNo(1500);
    const TBookmark kept = p.GetBookmark();
    const QString keptName = p.FieldByName("NOME").AsString();
    int at = 1500;  // 1-based place of the next insert
    for (int k = 0; k < 300; ++k) {
        SCOPED_TRACE(k);
        if (k % 50 == 49) at = 1 + (k * 977) % int(model.size());  // somewhere else now and then
        p.SetRecNo(at);
        p.Insert();
        ASSERT_EQ(p.RecNo(), at);
        ASSERT_EQ(p.RecordCount(), model.size() + 1);
        p.FieldByName("NOME").SetAsString(QString("x%1").arg(k));
        if (k % 7 == 3) {
            p.Cancel();  // the row goes, the cursor stays where it was
            ASSERT_EQ(p.RecNo(), at);
            ASSERT_EQ(p.FieldByName("NOME").AsString(), model[at - 1]);
            continue;
        }
        p.Post();
        model.insert(at - 1, QString("x%1").arg(k));
        ASSERT_EQ(p.RecNo(), at);
        if (k % 11 == 5) {  // a delete a little further on
            p.SetRecNo(at + 3);
            p.Delete();
            model.removeAt(at + 2);
            ASSERT_EQ(p.FieldByName("NOME").AsString(), model[at + 2]);
        }
        if (k % 13 == 0) {  // a row far away, then back
            ASSERT_TRUE(p.Locate("NOME", "n2999"));
            ASSERT_EQ(p.RecNo(), model.indexOf("n2999") + 1);
            p.GotoBookmark(kept);
            ASSERT_EQ(p.FieldByName("NOME").AsString(), keptName);
            ASSERT_EQ(p.RecNo(), model.indexOf(keptName) + 1);
        }
    }
    conn->Commit();
    EXPECT_EQ(order(), model);

    // A filter and an index over the rows, then the natural order again.
    p.SetFilter("NOME >= 'x'");
    p.SetFiltered(true);
    EXPECT_EQ(p.RecordCount(), model.filter(QRegularExpression("^x")).size());
    p.SetFiltered(false);
    p.SetIndexFieldNames("NOME");
    p.First();
    EXPECT_EQ(p.FieldByName("NOME").AsString(), "Ana");
    p.SetIndexFieldNames("");
    EXPECT_EQ(order(), model);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM P").value(0).toInt(), model.size());
}

TEST_F(DatasetTest, NavigationEofAndBof)
{
    Dataset p(conn.get());
    OpenP(p);
    EXPECT_TRUE(p.Bof());
    EXPECT_FALSE(p.Eof());
    QStringList seen;
    for (p.First(); !p.Eof(); p.Next()) seen << p.FieldByName("ID").AsString();
    EXPECT_EQ(seen, QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(p.RecNo(), 4);  // Next on the last row sets Eof and stays
    p.Last();
    EXPECT_TRUE(p.Eof());
    p.Prior();
    EXPECT_EQ(p.RecNo(), 3);
    EXPECT_FALSE(p.Eof());
    EXPECT_EQ(p.MoveBy(-10), -2);
    EXPECT_TRUE(p.Bof());
}

TEST_F(DatasetTest, DeleteMovesToTheNextRowOrThePreviousAtTheEnd)
{
    Dataset p(conn.get());
    OpenP(p);
    p.Next();  // ID 2
    p.Delete();
    EXPECT_EQ(p.FieldByName("ID").AsInteger(), 3);
    p.Last();
    p.Delete();  // the last row: back to the previous
    EXPECT_EQ(p.FieldByName("ID").AsInteger(), 3);
    EXPECT_EQ(p.RecordCount(), 2);
    EXPECT_EQ(Column("SELECT ID FROM P ORDER BY ID"), QStringList({"1", "3"}));
    p.First();
    while (!p.IsEmpty()) p.Delete();
    EXPECT_TRUE(p.Eof());
    EXPECT_THROW(p.Delete(), EDatabaseError);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM P"), QStringList{"0"});
}

// Another user's session deleted a row after this one read it: its post and its delete are told in Portuguese,
// naming the table and the row; nothing is stored, what was typed stays, and so does the row. A post that writes
// what the other user already wrote still goes: the server counts the rows an UPDATE found, not only those it
// changed.
TEST_F(DatasetTest, ARowAnotherUserDeletedIsToldAndNothingIsStored)
{
    Connection outro("data_outro");
    outro.SetParams(Params());
    outro.Open();
    Dataset p(conn.get(), "P");
    OpenP(p);

    outro.ExecSQL("UPDATE P SET NOME = 'Ana Maria', VALOR = 7 WHERE ID = 1");
    p.Edit();
    p.FieldByName("NOME").SetAsString("Ana Maria");
    p.FieldByName("VALOR").SetAsString("7");
    EXPECT_NO_THROW(p.Post());
    EXPECT_EQ(p.State(), dsBrowse);

    struct Caso {
        const char* nome;
        std::function<void()> acao;
        QString mensagem;
        TDataSetState estado;
        const char* nomeMostrado;  // what was typed stays
    };
    const std::vector<Caso> casos = {
        {"alteração", [&] {
             p.Edit();
             p.FieldByName("NOME").SetAsString("Outro nome");
             p.Post();
         },
         QString::fromUtf8("A alteração da linha 2 da tabela P não foi gravada: o registro foi excluído por outro "
                           "usuário."),
         dsEdit, "Outro nome"},
        {"exclusão", [&] { p.Delete(); },
         QString::fromUtf8("A exclusão da linha 2 da tabela P não foi feita: o registro foi excluído por outro "
                           "usuário."),
         dsBrowse, "JOSÉ Silva"},
    };
    outro.ExecSQL("DELETE FROM P WHERE ID = 2");
    for (const Caso& caso : casos) {
        p.Cancel();
        ASSERT_TRUE(p.Locate("ID", 2));
        try {
            caso.acao();
            ADD_FAILURE() << caso.nome << ": no error";
        } catch (const ERecordDeletedError& e) {
            EXPECT_EQ(e.Message(), caso.mensagem) << caso.nome;
            EXPECT_EQ(e.Table, "P");
            EXPECT_EQ(e.Key.toInt(), 2);
        }
        EXPECT_EQ(p.State(), caso.estado) << caso.nome;
        EXPECT_EQ(p.FieldByName("ID").AsInteger(), 2) << caso.nome;
        EXPECT_EQ(p.FieldByName("NOME").AsString(), QString::fromUtf8(caso.nomeMostrado)) << caso.nome;
        EXPECT_EQ(p.RecordCount(), 4) << caso.nome;
    }
    EXPECT_EQ(Column("SELECT NOME FROM P ORDER BY ID"), QStringList({"Ana Maria", "beto", "José Silva"}));
}

TEST_F(DatasetTest, LocateOptions)
{
    Dataset p(conn.get());
    OpenP(p);
    struct Case {
        const char* fields;
        QVariantList values;
        TLocateOptions options;
        int expectedId;  // 0: not found
    };
    const Case cases[] = {
        {"NOME", {"josé silva"}, loCaseInsensitive, 2},  // accents fold too; first match in row order
        {"NOME", {"josé silva"}, 0, 0},
        {"NOME", {"José Silva"}, 0, 4},
        {"NOME", {"jos"}, loCaseInsensitive | loPartialKey, 2},
        {"NOME", {"jos"}, loCaseInsensitive, 0},
        {"COD;QTD", {"5102", 4}, 0, 4},
        {"COD;QTD", {5102, "4"}, 0, 4},  // numbers and text convert to the column's kind
        {"VALOR", {0.3}, 0, 2},          // exact decimal against a double
        {"VALOR", {QVariant::fromValue(Currency::FromRaw(22500))}, 0, 4},  // and against money
        {"VALOR", {"2.25"}, 0, 4},
        {"NOME;CPF", {"José Silva", ""}, 0, 0},  // NULL is not '' ...
        {"NOME;CPF", {"José Silva", ""}, loNullAsEmpty, 4},  // ... unless asked
        {"NOME;CPF", {"josé silva", QVariant()}, loCaseInsensitive | loNullAsEmpty, 2},
        {"DATAHORA", {QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59))}, 0, 2},
        {"DATAHORA", {"2024-02-01 00:00:00"}, 0, 3},
        {"QTD", {"abc"}, 0, 0},
    };
    for (const Case& c : cases) {
        p.Last();
        const bool found = p.Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0) << c.fields << " " << c.values.value(0).toString().toStdString();
        EXPECT_EQ(p.FieldByName("ID").AsInteger(), c.expectedId ? c.expectedId : 4) << c.fields;  // unchanged when not found
    }

    // The index follows posts and deletes.
    ASSERT_TRUE(p.Locate("COD", QVariant("1102")));
    p.Edit();
    p.FieldByName("COD").SetAsString("9999");
    p.Post();
    EXPECT_FALSE(p.Locate("COD", QVariant("1102")));
    EXPECT_TRUE(p.Locate("COD", QVariant("9999")));
    p.Append();
    p.FieldByName("COD").SetAsString("1102");
    p.Post();
    p.First();
    EXPECT_TRUE(p.Locate("COD", QVariant("1102")));
    EXPECT_EQ(p.FieldByName("ID").AsInteger(), 5);
    p.Delete();
    EXPECT_FALSE(p.Locate("COD", QVariant("1102")));
    EXPECT_THROW(p.Locate("NOPE", QVariant(1)), EDatabaseError);
}

// A posted change leaves its row in the indexes whose columns it did not change (a running total posted again
// and again), and moves it in the others, also when the new value differs only where the index does not look
// (case, for a case-insensitive locate).
TEST_F(DatasetTest, APostedChangeMovesItsRowOnlyInTheIndexesOfWhatChanged)
{
    Dataset p(conn.get());
    OpenP(p);
    // Three indexes: code and quantity, the name as written, the name whatever its case.
    ASSERT_TRUE(p.Locate("COD;QTD", QVariantList{"1102", 3}));
    ASSERT_TRUE(p.Locate("NOME", QVariant("beto")));
    ASSERT_TRUE(p.Locate("NOME", QVariant("BETO"), loCaseInsensitive));
    struct Mudanca {
        const char* campo;
        QVariant valor;
    };
    const Mudanca mudancas[] = {{"VALOR", 11.5}, {"VALOR", 12}, {"NOME", "BETO"}, {"QTD", 7}, {"COD", "2202"}};
    for (const Mudanca& m : mudancas) {
        p.Edit();
        p.FieldByName(QString::fromLatin1(m.campo)).SetValue(m.valor);
        p.Post();
    }
    p.First();
    const struct {
        const char* campos;
        QVariantList valores;
        TLocateOptions opcoes;
        bool achado;
    } casos[] = {
        {"COD;QTD", {"1102", 3}, 0, false}, {"COD;QTD", {"2202", 3}, 0, false}, {"COD;QTD", {"2202", 7}, 0, true},
        {"NOME", {"beto"}, 0, false},       {"NOME", {"BETO"}, 0, true},       {"NOME", {"Beto"}, loCaseInsensitive, true},
    };
    for (const auto& c : casos) {
        p.First();
        EXPECT_EQ(p.Locate(QString::fromLatin1(c.campos), c.valores, c.opcoes), c.achado)
            << c.campos << " " << c.valores.value(0).toString().toStdString();
        if (c.achado) {
            EXPECT_EQ(p.FieldByName("ID").AsInteger(), 3);
        }
    }
    EXPECT_EQ(Column("SELECT CONCAT(NOME, ' ', COD, ' ', QTD, ' ', VALOR) FROM P WHERE ID = 3"),
              QStringList{"BETO 2202 7 12.000000"});
}

TEST_F(DatasetTest, IndexesHoldOnlyPostedValues)
{
    // Bookmark checks build the key index without settling a pending row: that row must not enter it
    // under values that a Cancel takes back.
    Dataset p(conn.get());
    OpenP(p);
    const TBookmark first = p.GetBookmark();
    p.Append();
    p.FieldByName("ID").SetAsInteger(50);
    EXPECT_TRUE(p.BookmarkValid(first));
    p.Cancel();
    EXPECT_FALSE(p.Locate("ID", 50));

    p.Next();
    const TBookmark second = p.GetBookmark();
    p.First();
    p.Edit();
    p.FieldByName("ID").SetAsInteger(100);
    EXPECT_TRUE(p.BookmarkValid(second));
    p.Cancel();
    EXPECT_FALSE(p.Locate("ID", 100));
    EXPECT_TRUE(p.Locate("ID", 1));
    p.Edit();
    p.FieldByName("ID").SetAsInteger(100);
    p.Post();
    EXPECT_FALSE(p.Locate("ID", 1));
    EXPECT_TRUE(p.Locate("ID", 100));
    EXPECT_EQ(Column("SELECT MAX(ID) FROM P"), QStringList{"100"});

    // Index fields and filter set while closed apply at the next open.
    p.Close();
    p.SetIndexFieldNames("NOME");
    p.SetFilter("QTD >= 2");
    p.SetFiltered(true);
    p.Open();
    EXPECT_EQ(p.RecordCount(), 3);
    EXPECT_EQ(p.FieldByName("NOME").AsString(), "JOSÉ Silva");
    EXPECT_TRUE(p.FindKey({"beto"}));
    EXPECT_THROW(p.SetIndexFieldNames("NOPE"), EDatabaseError);
    EXPECT_EQ(p.IndexFieldNames(), "NOME");
}

TEST_F(DatasetTest, FindKeyOnASortedView)
{
    Exec("INSERT INTO P (NOME, COD, VALOR, QTD) VALUES ('ana', '5102', 0.3, 0)");
    Dataset p(conn.get());
    OpenP(p);
    p.SetIndexFieldNames("COD;VALOR;");
    QStringList order;
    for (p.First(); !p.Eof(); p.Next()) order << p.FieldByName("ID").AsString();
    EXPECT_EQ(order, QStringList({"3", "5", "1", "4", "2"}));  // natural order kept between equal keys

    EXPECT_TRUE(p.FindKey({"5102", 1.5}));
    EXPECT_EQ(p.FieldByName("ID").AsInteger(), 1);
    EXPECT_TRUE(p.FindKey({"5102"}));  // fewer values: the first of the group
    EXPECT_EQ(p.FieldByName("ID").AsInteger(), 5);
    EXPECT_FALSE(p.FindKey({"5102", 9}));
    EXPECT_EQ(p.FieldByName("ID").AsInteger(), 5);

    // A posted row takes its place in the order.
    p.Append();
    p.FieldByName("COD").SetAsString("0001");
    p.FieldByName("VALOR").SetAsFloat(1);
    p.Post();
    EXPECT_EQ(p.RecNo(), 1);
    EXPECT_TRUE(p.FindKey({"0001", 1}));
    p.SetIndexFieldNames("");
    p.Last();
    EXPECT_EQ(p.FieldByName("COD").AsString(), "0001");
}

TEST_F(DatasetTest, FilterTextsAndPredicate)
{
    Dataset p(conn.get());
    OpenP(p);
    p.Last();
    p.SetFilter("DATAHORA >= '2024-01-01 00:00:00' AND DATAHORA <= '2024-01-31 23:59:59'");
    p.SetFiltered(true);
    EXPECT_EQ(p.RecordCount(), 2);
    EXPECT_EQ(p.RecNo(), 1);  // switching the filter moves to the first row
    EXPECT_EQ(p.FieldByName("ID").AsInteger(), 1);

    const struct { const char* text; int count; } cases[] = {
        {"[ID] = 3", 1}, {"ID = 3", 1}, {"CODIGO_NONE = 1", -1}, {"COD = '5102'", 2}, {"COD <> '5102'", 2},
        {"(QTD > 1 AND QTD < 4) OR NOME = 'Ana'", 3}, {"CPF = NULL", 2}, {"NOT (CPF = NULL)", 2},
        {"DATAHORA < '2024-02-01'", 2}, {"ID = ", -1},
    };
    for (const auto& c : cases) {
        if (c.count < 0) {
            EXPECT_THROW(p.SetFilter(c.text), EDatabaseError) << c.text;
            p.SetFilter("");
            continue;
        }
        p.SetFilter(c.text);
        EXPECT_EQ(p.RecordCount(), c.count) << c.text;
    }

    p.SetFilter("");
    p.SetOnFilterRecord([](Dataset& ds) { return ds.FieldByName("QTD").AsInteger() % 2 == 0; });
    EXPECT_EQ(p.RecordCount(), 2);
    p.SetFiltered(false);
    EXPECT_EQ(p.RecordCount(), 4);
}

TEST_F(DatasetTest, BookmarksByKeySurviveAReopen)
{
    Dataset p(conn.get());
    OpenP(p);
    p.Next();
    p.Next();
    const TBookmark bm = p.GetBookmark();
    const int count = p.RecordCount();
    p.Close();
    p.Open();
    ASSERT_EQ(p.RecordCount(), count);
    ASSERT_TRUE(p.BookmarkValid(bm));
    p.GotoBookmark(bm);
    EXPECT_EQ(p.FieldByName("ID").AsInteger(), 3);

    Exec("DELETE FROM P WHERE ID = 3");
    p.Refresh();
    EXPECT_FALSE(p.BookmarkValid(bm));
    EXPECT_THROW(p.GotoBookmark(bm), EDatabaseError);
    EXPECT_TRUE(p.GetBookmark().IsEmpty() == false);

    Dataset empty(conn.get());
    empty.SetSQL("SELECT * FROM P WHERE ID < 0");
    empty.Open();
    EXPECT_TRUE(empty.GetBookmark().IsEmpty());
}

} // namespace

// A DATE or DATETIME is the calendar date and wall time the database holds, under any zone of the machine: under
// Brazil's, the first hour of the days summer time began (which its clock skips) and the day's ends are written,
// read, found by value and by the day's bounds, and shown as they are stored.
TEST_F(DatasetTest, DatesAndTimesAreTheWallTimesTheDatabaseHoldsInAnyZone)
{
    using namespace vireo::test;
    Exec("CREATE TABLE D (ID INT AUTO_INCREMENT PRIMARY KEY, DIA DATE NULL, MOMENTO DATETIME NULL)");
    for (const char* zona : {kSaoPaulo, "UTC"}) {
        SCOPED_TRACE(zona);
        FusoHorario fuso(zona);
        EXPECT_EQ(SemPrimeiraHora(kInicioDoVerao2017), zona == kSaoPaulo) << "o fuso pedido não vale";
        Exec("DELETE FROM D");
        struct Caso {
            QDate dia;
            QTime hora;
        };
        std::vector<Caso> casos;
        for (const QDate& dia : {kInicioDoVerao2017, kInicioDoVerao2018})
            for (const QTime& hora : {QTime(0, 0), QTime(0, 30), QTime(23, 59, 59)}) casos.push_back({dia, hora});
        const auto momento = [](const Caso& c) {
            return EncodeDateTime(c.dia.year(), c.dia.month(), c.dia.day(), c.hora.hour(), c.hora.minute(),
                                  c.hora.second());
        };
        const auto texto = [](const Caso& c) { return c.dia.toString(Qt::ISODate) + " " + c.hora.toString("HH:mm:ss"); };

        // Written by a dataset's post and by a statement's parameters.
        Dataset d(conn.get());
        d.SetSQL("SELECT * FROM D ORDER BY ID");
        d.SetUpdateTable("D", "ID");
        d.Open();
        for (const Caso& c : casos) {
            d.Append();
            d.FieldByName("DIA").SetAsDateTime(DateOf(momento(c)));
            d.FieldByName("MOMENTO").SetAsDateTime(momento(c));
            d.Post();
        }
        Dataset insere(conn.get());
        insere.SetSQL("INSERT INTO D (DIA, MOMENTO) VALUES (:DIA, :MOMENTO)");
        for (const Caso& c : casos) {
            insere.ParamByName("DIA").SetAsDate(momento(c));
            insere.ParamByName("MOMENTO").SetAsDateTime(momento(c));
            insere.ExecSQL();
        }
        QStringList esperado;
        for (int vez = 0; vez < 2; ++vez)
            for (const Caso& c : casos) esperado << c.dia.toString(Qt::ISODate) + "|" + texto(c);
        EXPECT_EQ(Column("SELECT CONCAT(DATE_FORMAT(DIA, '%Y-%m-%d'), '|', DATE_FORMAT(MOMENTO, '%Y-%m-%d %H:%i:%s')) "
                         "FROM D ORDER BY ID"),
                  esperado);

        // Read back, found by value and within the day's bounds.
        Dataset l(conn.get());
        l.SetSQL("SELECT * FROM D ORDER BY ID");
        l.Open();
        ASSERT_EQ(l.RecordCount(), int(casos.size()) * 2);
        for (size_t i = 0; i < casos.size(); ++i) {
            const Caso& c = casos[i];
            SCOPED_TRACE(texto(c).toStdString());
            l.SetRecNo(int(i) + 1);
            EXPECT_EQ(l.FieldByName("MOMENTO").AsDateTime(), momento(c));
            EXPECT_EQ(l.FieldByName("DIA").AsDateTime(), DateOf(momento(c)));
            const QDateTime lido = l.FieldByName("MOMENTO").Value().toDateTime();
            EXPECT_TRUE(lido.isValid());
            EXPECT_EQ(lido.date(), c.dia);
            EXPECT_EQ(lido.time(), c.hora);
            EXPECT_EQ(l.FieldByName("MOMENTO").AsString(),
                      c.dia.toString("dd/MM/yyyy") + (c.hora == QTime(0, 0) ? QString() : " " + c.hora.toString()));

            l.Last();
            EXPECT_TRUE(l.Locate("MOMENTO", ToQDateTime(momento(c))));
            EXPECT_EQ(l.FieldByName("MOMENTO").AsDateTime(), momento(c));
            l.Last();
            EXPECT_TRUE(l.Locate("DIA;MOMENTO", {ToQDate(momento(c)), ToQDateTime(momento(c))}));
            EXPECT_EQ(l.FieldByName("MOMENTO").AsDateTime(), momento(c));

            Dataset porMomento(conn.get());
            porMomento.SetSQL("SELECT COUNT(*) FROM D WHERE MOMENTO = :MOMENTO");
            porMomento.ParamByName("MOMENTO").SetAsDateTime(momento(c));
            porMomento.Open();
            EXPECT_EQ(porMomento.Fields(0).AsInteger(), 2);
        }
        for (const QDate& dia : {kInicioDoVerao2017, kInicioDoVerao2018}) {
            Dataset doDia(conn.get());
            doDia.SetSQL("SELECT COUNT(*) FROM D WHERE MOMENTO BETWEEN :INICIO AND :FIM");
            const TDateTime inicio = EncodeDate(dia.year(), dia.month(), dia.day());
            doDia.ParamByName("INICIO").SetAsDateTime(inicio);
            doDia.ParamByName("FIM").SetAsDateTime(IncDay(inicio) - 1.0 / 86400);
            doDia.Open();
            EXPECT_EQ(doDia.Fields(0).AsInteger(), 6) << dia.toString(Qt::ISODate).toStdString();
        }
    }
}
