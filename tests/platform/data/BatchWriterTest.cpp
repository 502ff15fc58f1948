// Batched inserts through datasets: keys and parent links across flushes (also while another session inserts
// into the same table), exact decimals, NULLs and UTF-8 text, waiting rows edited and dropped, reads that see
// waiting rows, a refused row named with its table and row, nothing left after a rollback, and nothing written
// outside the transaction after the server or another user's lock ended it (a deadlock, a lock waited for in vain).
#include "DbFixture.h"
#include "SessaoRival.h"
#include "platform/data/BatchWriter.h"
#include "platform/core/Variant.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <thread>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Stops a thread of the test and waits for it, however the test leaves.
struct Parar {
    std::atomic<bool>& stop;
    std::thread& t;
    ~Parar()
    {
        stop = true;
        if (t.joinable()) t.join();
    }
};

class BatchWriterTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        Exec("CREATE TABLE PAI (PaiId INT AUTO_INCREMENT PRIMARY KEY, EMPRESA_CONTROLE INT NULL, NOME VARCHAR(20) NULL, "
             "VALOR DECIMAL(18,4) NULL)");
        Exec("CREATE TABLE FILHO (FilhoId INT AUTO_INCREMENT PRIMARY KEY, PaiId INT NULL, DESCR VARCHAR(10) NULL, "
             "QTD DECIMAL(18,6) NULL, DATA DATE NULL, OBRIGATORIO INT NOT NULL DEFAULT 0)");
        Exec("CREATE TABLE NETO (NetoId INT AUTO_INCREMENT PRIMARY KEY, FilhoId INT NULL, PaiId INT NULL, "
             "NOME VARCHAR(30) NULL)");
        pai = std::make_unique<Dataset>(conn.get(), "Pai");
        filho = std::make_unique<Dataset>(conn.get(), "Filho");
        neto = std::make_unique<Dataset>(conn.get(), "Neto");
        pai->SetSQL("SELECT * FROM PAI ORDER BY PaiId");
        pai->SetUpdateTable("PAI", "PaiId");
        filho->SetSQL("SELECT * FROM FILHO WHERE PaiId = :PaiId ORDER BY FilhoId");
        filho->SetUpdateTable("FILHO", "FilhoId");
        filho->SetMaster(pai.get());
        neto->SetSQL("SELECT * FROM NETO WHERE FilhoId = :FilhoId ORDER BY NetoId");
        neto->SetUpdateTable("NETO", "NetoId");
        neto->SetMaster(filho.get());
        // A rule as the register datasets have: the grandchild also names the top row, read from its dataset.
        neto->AfterInsert = [this](Dataset& ds) { ds.FieldByName("PaiId").SetValue(pai->FieldByName("PaiId").Value()); };
        pai->Open();
        filho->Open();
        neto->Open();
    }

    void TearDown() override
    {
        writer.reset();
        neto.reset();
        filho.reset();
        pai.reset();
        DbTest::TearDown();
    }

    void Batch(int autoFlushRows = 0)
    {
        writer = std::make_unique<BatchWriter>(*conn);
        writer->SetAutoFlushRows(autoFlushRows);
        for (Dataset* ds : {pai.get(), filho.get(), neto.get()}) writer->Attach(*ds);
    }

    // A parent "P<n>" with `children` rows "P<n>.<k>", each with one grandchild "P<n>.<k>.x".
    void AddFamily(int n, int children)
    {
        pai->Append();
        pai->FieldByName("NOME").SetAsString(QStringLiteral("P%1").arg(n));
        pai->Post();
        for (int k = 1; k <= children; ++k) {
            filho->Append();
            filho->FieldByName("DESCR").SetAsString(QStringLiteral("P%1.%2").arg(n).arg(k));
            filho->Post();
            neto->Append();
            neto->FieldByName("NOME").SetAsString(QStringLiteral("P%1.%2.x").arg(n).arg(k));
            neto->Post();
        }
    }

    // Rows as the server holds them for this session, read without the data layer.
    QStringList Stored(const QString& sql)
    {
        QSqlQuery q(conn->Database());
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << row.join(u'|');
        }
        return out;
    }
    int Count(const QString& table) { return Stored("SELECT COUNT(*) FROM " + table).value(0).toInt(); }

    int Status(const char* name)
    {
        QSqlQuery q(conn->Database());
        EXPECT_TRUE(q.exec(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(name))));
        EXPECT_TRUE(q.next());
        return q.value(1).toInt();
    }

    // Every child and grandchild hangs from the rows its name says.
    void ExpectFamiliesLinked(int families, int children)
    {
        EXPECT_EQ(Count("PAI WHERE NOME LIKE 'P%'"), families);
        EXPECT_EQ(Count("FILHO F JOIN PAI P ON P.PaiId = F.PaiId WHERE F.DESCR LIKE CONCAT(P.NOME, '.%')"),
                  families * children);
        EXPECT_EQ(Count("NETO N JOIN FILHO F ON F.FilhoId = N.FilhoId JOIN PAI P ON P.PaiId = N.PaiId "
                        "WHERE N.NOME = CONCAT(F.DESCR, '.x') AND F.PaiId = P.PaiId"),
                  families * children);
    }

    std::unique_ptr<Dataset> pai, filho, neto;
    std::unique_ptr<BatchWriter> writer;
};

TEST_F(BatchWriterTest, KeysAndParentLinksHoldAcrossFlushes)
{
    Batch(25);  // flushes on its own in the middle of families
    conn->StartTransaction();
    AddFamily(1, 3);
    const qint64 primeiro = pai->FieldByName("PaiId").AsLargeInt();
    EXPECT_TRUE(BatchWriter::IsProvisional(primeiro));
    for (int n = 2; n <= 40; ++n) AddFamily(n, 3);
    // The last family's rows wait; the current rows and states are as the code left them.
    EXPECT_GT(writer->PendingRows(), 0);
    EXPECT_EQ(pai->FieldByName("NOME").AsString(), "P40");
    EXPECT_EQ(neto->FieldByName("NOME").AsString(), "P40.3.x");
    conn->Commit();  // sends the rest
    EXPECT_EQ(writer->PendingRows(), 0);
    EXPECT_GT(writer->FlushCount(), 3);
    EXPECT_LT(writer->StatementCount(), 40 * 7 / 4);
    ExpectFamiliesLinked(40, 3);

    // The datasets now hold the server's keys, and a key kept by the caller is translated.
    const QString real = Stored("SELECT PaiId FROM PAI WHERE NOME = 'P40'").value(0);
    EXPECT_EQ(pai->FieldByName("PaiId").AsString(), real);
    EXPECT_EQ(neto->FieldByName("PaiId").AsString(), real);
    EXPECT_EQ(QString::number(writer->RealKey(primeiro)), Stored("SELECT PaiId FROM PAI WHERE NOME = 'P1'").value(0));
    ASSERT_TRUE(pai->Locate("PaiId", Stored("SELECT PaiId FROM PAI WHERE NOME = 'P7'").value(0).toInt()));
    EXPECT_EQ(pai->FieldByName("NOME").AsString(), "P7");
    EXPECT_EQ(filho->RecordCount(), 3);
    EXPECT_EQ(filho->FieldByName("DESCR").AsString(), "P7.1");
}

TEST_F(BatchWriterTest, KeysFollowTheServersIncrement)
{
    Exec("SET SESSION auto_increment_increment = 3");
    Batch();
    conn->StartTransaction();
    for (int n = 1; n <= 5; ++n) AddFamily(n, 2);
    writer->Flush();
    conn->Commit();
    ExpectFamiliesLinked(5, 2);
    EXPECT_EQ(writer->StatementCount(), 3);
}

// Another desktop inserting into the same tables while the batches go out takes none of their keys.
TEST_F(BatchWriterTest, AnotherSessionInsertingMeanwhileTakesNoneOfTheKeys)
{
    std::atomic<bool> stop{false};
    std::atomic<int> others{0};
    const ConnectionParams p = Params();
    std::thread outro([&] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", "outro_desktop");
            db.setDatabaseName(p.Database);
            db.setUserName(p.User);
            db.setConnectOptions("UNIX_SOCKET=" + p.Socket);
            if (db.open()) {
                QSqlQuery q(db);
                while (!stop) {
                    q.exec("INSERT INTO PAI (NOME) VALUES ('outro'), ('outro')");
                    q.exec("INSERT INTO FILHO (PaiId, DESCR) VALUES (LAST_INSERT_ID(), 'outro')");
                    others += 2;
                }
            }
        }
        QSqlDatabase::removeDatabase("outro_desktop");
    });
    const Parar parar{stop, outro};
    Batch(500);
    conn->StartTransaction();
    for (int n = 1; n <= 400; ++n) AddFamily(n, 2);
    conn->Commit();
    while (others.load() == 0) std::this_thread::yield();
    // The other desktop finishes its round before the rows are counted: a round cut short would leave two
    // rows on the server that the counter has not seen yet.
    stop = true;
    outro.join();
    ExpectFamiliesLinked(400, 2);
    EXPECT_EQ(Count("PAI WHERE NOME = 'outro'"), others.load());
}

TEST_F(BatchWriterTest, DecimalsNullsAndTextArriveExactly)
{
    Batch();
    conn->StartTransaction();
    pai->Append();
    pai->FieldByName("NOME").SetAsString("Promoção €");
    pai->FieldByName("VALOR").SetAsCurrency(Currency::FromRaw(922337203685477LL));
    pai->Post();
    filho->Append();
    filho->FieldByName("DESCR").SetAsString("ção");
    filho->FieldByName("QTD").SetAsString("0,000001");
    filho->FieldByName("DATA").SetAsDateTime(EncodeDate(2024, 2, 29));
    filho->Post();
    filho->Append();
    filho->FieldByName("DESCR").Clear();
    filho->FieldByName("QTD").SetAsCurrency(Currency::FromRaw(-12345));
    filho->Post();
    pai->Append();  // nothing set but what the server defaults
    pai->Post();
    conn->Commit();
    EXPECT_EQ(Stored("SELECT NOME, VALOR FROM PAI ORDER BY PaiId"),
              QStringList({"Promoção €|92233720368.5477", "<null>|<null>"}));
    EXPECT_EQ(Stored("SELECT DESCR, QTD, DATA, OBRIGATORIO FROM FILHO ORDER BY FilhoId"),
              QStringList({"ção|0.000001|2024-02-29|0", "<null>|-1.234500|<null>|0"}));
}

TEST_F(BatchWriterTest, WaitingRowsAreEditedAndDroppedWithoutStatements)
{
    Batch();
    conn->StartTransaction();
    AddFamily(1, 3);
    const int antes = Status("Com_stmt_execute");
    // A running sum written on every item, as the generators keep their totals.
    for (int i = 1; i <= 10; ++i) {
        pai->Edit();
        pai->FieldByName("VALOR").SetAsCurrency(Currency(i));
        pai->Post();
    }
    neto->Delete();   // P1.3.x
    filho->Delete();  // P1.3
    EXPECT_EQ(Status("Com_stmt_execute"), antes);
    EXPECT_EQ(writer->PendingRows(), 5);
    conn->Commit();
    EXPECT_EQ(Stored("SELECT NOME, VALOR FROM PAI"), QStringList({"P1|10.0000"}));
    EXPECT_EQ(Stored("SELECT DESCR FROM FILHO ORDER BY FilhoId"), QStringList({"P1.1", "P1.2"}));
    EXPECT_EQ(Stored("SELECT NOME FROM NETO ORDER BY NetoId"), QStringList({"P1.1.x", "P1.2.x"}));

    // Rows already stored are changed by statement, as before.
    conn->StartTransaction();
    pai->Edit();
    pai->FieldByName("VALOR").SetAsCurrency(Currency(11));
    pai->Post();
    conn->Commit();
    EXPECT_EQ(Stored("SELECT VALOR FROM PAI"), QStringList({"11.0000"}));
}

TEST_F(BatchWriterTest, ReadsSeeWaitingRowsButANewMastersDetailAsksNothing)
{
    Batch();
    conn->StartTransaction();
    const int selects = Status("Com_select") + Status("Com_stmt_execute");
    for (int n = 1; n <= 5; ++n) AddFamily(n, 2);
    // Every detail re-query under a new parent was spared: no flush, no statement.
    EXPECT_EQ(writer->FlushCount(), 0);
    EXPECT_EQ(Status("Com_select") + Status("Com_stmt_execute"), selects);
    EXPECT_EQ(writer->PendingRows(), 25);

    // Back on an earlier parent, its children are read from the server, so the rows go out first.
    ASSERT_TRUE(pai->Locate("NOME", "P2"));
    EXPECT_EQ(filho->RecordCount(), 2);
    EXPECT_EQ(writer->FlushCount(), 1);
    EXPECT_EQ(filho->FieldByName("DESCR").AsString(), "P2.1");
    EXPECT_FALSE(BatchWriter::IsProvisional(filho->FieldByName("FilhoId").AsLargeInt()));

    // Any other query of the connection sees waiting rows too.
    AddFamily(6, 1);
    Dataset contagem(conn.get());
    contagem.SetSQL("SELECT COUNT(*) AS N FROM FILHO");
    contagem.Open();
    EXPECT_EQ(contagem.FieldByName("N").AsInteger(), 11);
    conn->Commit();
}

// A row posted straight to the server that names a waiting row sends the waiting rows first.
TEST_F(BatchWriterTest, ARowPostedDirectlyNamesItsWaitingParentByItsRealKey)
{
    Batch();
    Dataset solto(conn.get());
    solto.SetSQL("SELECT * FROM NETO WHERE NetoId < 0");
    solto.SetUpdateTable("NETO", "NetoId");
    solto.Open();
    conn->StartTransaction();
    AddFamily(1, 1);
    neto->Delete();
    solto.Append();
    solto.FieldByName("NOME").SetAsString("P1.1.x");
    solto.FieldByName("FilhoId").SetValue(filho->FieldByName("FilhoId").Value());
    solto.FieldByName("PaiId").SetValue(pai->FieldByName("PaiId").Value());
    EXPECT_EQ(writer->FlushCount(), 0);
    solto.Post();
    EXPECT_EQ(writer->FlushCount(), 1);
    EXPECT_FALSE(BatchWriter::IsProvisional(solto.FieldByName("PaiId").AsLargeInt()));
    conn->Commit();
    ExpectFamiliesLinked(1, 1);
}

TEST_F(BatchWriterTest, NothingIsLeftAfterARollback)
{
    Batch();
    conn->StartTransaction();
    AddFamily(1, 2);
    writer->Flush();
    AddFamily(2, 2);
    conn->Rollback();
    EXPECT_EQ(writer->PendingRows(), 0);
    EXPECT_EQ(Count("PAI"), 0);
    EXPECT_EQ(Count("FILHO"), 0);
    EXPECT_EQ(Count("NETO"), 0);
}

TEST_F(BatchWriterTest, FlushingNeedsTheCallersTransaction)
{
    Batch();
    AddFamily(1, 1);
    EXPECT_THROW(writer->Flush(), EDatabaseError);
    writer->Discard();
    EXPECT_EQ(Count("PAI"), 0);
}

// The server refuses one row of a batch: the error names the table, the row and the column, nothing of the
// batch is kept, and the transaction waits for the caller's rollback.
TEST_F(BatchWriterTest, ARefusedRowIsNamedAndTheRollbackIsTheCallers)
{
    struct Caso {
        const char* descricao;
        QString coluna;
        std::function<void(Dataset&)> estragar;
    };
    const Caso casos[] = {
        {"text too long", "DESCR", [](Dataset& f) { f.FieldByName("DESCR").SetAsString("longo demais"); }},
        {"NULL in a NOT NULL column", "OBRIGATORIO", [](Dataset& f) { f.FieldByName("OBRIGATORIO").Clear(); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        Batch();
        conn->StartTransaction();
        AddFamily(1, 3);
        for (int k = 4; k <= 6; ++k) {
            filho->Append();
            filho->FieldByName("DESCR").SetAsString(QStringLiteral("P1.%1").arg(k));
            if (k == 5) caso.estragar(*filho);
            filho->Post();
        }
        try {
            writer->Flush();
            ADD_FAILURE() << "the row was not refused";
        } catch (const EBatchRowError& e) {
            EXPECT_EQ(e.Table, "FILHO");
            EXPECT_EQ(e.Column, caso.coluna);
            EXPECT_EQ(e.Row, 5);
            EXPECT_TRUE(e.Message().contains("FILHO")) << e.what();
            EXPECT_TRUE(e.Message().contains(caso.coluna)) << e.what();
            EXPECT_TRUE(e.Message().contains("linha 5")) << e.what();
        }
        EXPECT_EQ(writer->PendingRows(), 0);
        EXPECT_TRUE(conn->InTransaction());
        conn->Rollback();
        EXPECT_EQ(Count("PAI"), 0);
        EXPECT_EQ(Count("FILHO"), 0);
        writer.reset();
        pai->Refresh();
    }
}

} // namespace

namespace {

// A stored row's changes wait like new rows: posted many times, the row gets one UPDATE with its last values at
// the flush; a read sees them first, and a delete drops what waited for the row it removes.
TEST_F(BatchWriterTest, ChangesOfStoredRowsWaitAndReachTheServerOncePerRow)
{
    Batch();
    conn->StartTransaction();
    AddFamily(1, 1);
    AddFamily(2, 0);
    writer->Flush();
    const int antes = Status("Com_update");
    for (int i = 1; i <= 5; ++i) {
        pai->First();
        pai->Edit();
        pai->FieldByName("VALOR").SetAsCurrency(Currency::FromString(QStringLiteral("%1.25").arg(i)));
        pai->Post();
        pai->Last();
        pai->Edit();
        pai->FieldByName("NOME").SetAsString(QStringLiteral("Q%1").arg(i));
        pai->Post();
    }
    EXPECT_EQ(Status("Com_update"), antes);  // nothing sent yet
    // The second row is deleted: its waiting change goes with it.
    pai->Last();
    pai->Delete();
    // A read of the connection sends what waits first.
    EXPECT_EQ(Column("SELECT NOME FROM PAI ORDER BY PaiId"), QStringList({"P1"}));
    EXPECT_EQ(Stored("SELECT NOME, VALOR FROM PAI ORDER BY PaiId"), QStringList({"P1|5.2500"}));
    EXPECT_EQ(Status("Com_update") - antes, 1);  // one UPDATE, of the row left
    conn->Commit();
    EXPECT_EQ(Column("SELECT VALOR FROM PAI"), QStringList({"5,25"}));
}

// The writer's own flushes (the limit of what it holds) send the new rows only: a running total of a stored row,
// posted between many of them, still waits, merged, and reaches the server once, when a read asks for it.
TEST_F(BatchWriterTest, ItsOwnFlushesSendTheNewRowsAndLeaveTheChangesWaiting)
{
    Batch(3);
    conn->StartTransaction();
    AddFamily(1, 0);
    writer->Flush();
    EXPECT_EQ(filho->RecordCount(), 0);  // the detail read for the stored row before the loop
    const int updates = Status("Com_update"), inserts = Status("Com_stmt_execute");
    const int flushes = writer->FlushCount();
    for (int i = 1; i <= 12; ++i) {
        ASSERT_TRUE(pai->Locate("NOME", QStringLiteral("P1")));
        pai->Edit();
        pai->FieldByName("VALOR").SetAsCurrency(Currency(i));
        pai->Post();
        filho->Append();
        filho->FieldByName("DESCR").SetAsString(QStringLiteral("F%1").arg(i));
        filho->Post();
    }
    EXPECT_EQ(writer->FlushCount() - flushes, 4);
    EXPECT_EQ(Status("Com_stmt_execute") - inserts, 4);  // the children, three at a time
    EXPECT_EQ(Status("Com_update"), updates);
    EXPECT_EQ(Stored("SELECT VALOR FROM PAI"), QStringList({"<null>"}));
    EXPECT_EQ(Count("FILHO"), 12);
    EXPECT_EQ(Column("SELECT VALOR FROM PAI"), QStringList({"12"}));
    EXPECT_EQ(Status("Com_update") - updates, 1);
    conn->Commit();
    EXPECT_EQ(Stored("SELECT VALOR FROM PAI"), QStringList({"12.0000"}));
}

// The changes of many stored rows to the same columns go in one statement and arrive exactly: texts of every
// length the column takes, decimals at its limits, dates and NULLs; the same statement run again with longer texts
// and larger numbers than its first run cuts nothing. A refused change among them is named by its own row.
TEST_F(BatchWriterTest, ChangesOfManyStoredRowsGoTogetherAndArriveExactly)
{
    Batch();
    int origem = 0, recusada = -1;
    writer->SetOrigin([&] { return origem; }, [&](int o) { recusada = o; });
    conn->StartTransaction();
    for (int n = 1; n <= 4; ++n) AddFamily(n, 1);
    // The rows of both tables in datasets of their own: a detail would read (and send what waits) at each parent.
    Dataset pais(conn.get(), "Pais"), filhos(conn.get(), "Filhos");
    pais.SetSQL("SELECT * FROM PAI ORDER BY PaiId");
    pais.SetUpdateTable("PAI", "PaiId");
    filhos.SetSQL("SELECT * FROM FILHO ORDER BY FilhoId");
    filhos.SetUpdateTable("FILHO", "FilhoId");
    pais.Open();
    filhos.Open();
    writer->Attach(pais);
    writer->Attach(filhos);
    struct Mudanca {
        QString nome;
        Currency valor;
        bool semValor;
        QString qtd;
        TDateTime data;
    };
    const auto mudar = [&](const std::vector<Mudanca>& mudancas) {
        for (size_t n = 0; n < mudancas.size(); ++n) {
            const Mudanca& m = mudancas[n];
            pais.SetRecNo(int(n) + 1);
            pais.Edit();
            pais.FieldByName("NOME").SetAsString(m.nome);
            if (m.semValor) pais.FieldByName("VALOR").Clear();
            else pais.FieldByName("VALOR").SetAsCurrency(m.valor);
            pais.Post();
            filhos.SetRecNo(int(n) + 1);
            filhos.Edit();
            filhos.FieldByName("QTD").SetAsString(m.qtd);
            filhos.FieldByName("DATA").SetAsDateTime(m.data);
            filhos.Post();
        }
    };
    const auto atualizacoes = [this] { return Status("Com_update") + Status("Com_update_multi"); };
    const char* const lidas = "SELECT P.NOME, P.VALOR, F.QTD, F.DATA FROM PAI P JOIN FILHO F USING (PaiId) ORDER BY P.PaiId";
    const TDateTime semData;
    mudar({{"a", Currency(1), false, "1", EncodeDate(2024, 1, 31)},
           {"b", Currency::FromRaw(5), false, "0,5", EncodeDate(2024, 1, 1)},
           {"", Currency::FromRaw(-5), false, "2", EncodeDate(2024, 2, 29)},
           {"d", Currency::FromRaw(1), false, "3", EncodeDate(2023, 12, 1)}});
    const int antes = atualizacoes();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM PAI"), QStringList({"4"}));
    EXPECT_EQ(atualizacoes() - antes, 2);  // one per table
    EXPECT_EQ(Stored(lidas), QStringList({"a|1.0000|1.000000|2024-01-31", "b|0.0005|0.500000|2024-01-01",
                                          "|-0.0005|2.000000|2024-02-29", "d|0.0001|3.000000|2023-12-01"}));
    mudar({{QString::fromUtf8("Promoção € ççççççççç"), Currency::FromRaw(922337203685477LL), false,
            "123456789012,123456", EncodeDate(2099, 12, 31)},
           {QString::fromUtf8("ÁÉÍÓÚáéíóú0123456789"), Currency::FromRaw(-922337203685477LL), false, "-0,000001",
            EncodeDate(1900, 1, 1)},
           {"c", Currency(), true, "0", semData},
           {QString::fromUtf8("xxxxxxxxxxxxxxxxxxxx"), Currency::FromRaw(123456789), false, "999999999999,999999",
            EncodeDate(2024, 6, 15)}});
    EXPECT_EQ(Column("SELECT COUNT(*) FROM PAI"), QStringList({"4"}));
    EXPECT_EQ(atualizacoes() - antes, 4);  // NULLs among the values
    EXPECT_EQ(Stored(lidas),
              QStringList({QString::fromUtf8("Promoção € ççççççççç|92233720368.5477|123456789012.123456|2099-12-31"),
                           QString::fromUtf8("ÁÉÍÓÚáéíóú0123456789|-92233720368.5477|-0.000001|1900-01-01"),
                           "c|<null>|0.000000|<null>", "xxxxxxxxxxxxxxxxxxxx|12345.6789|999999999999.999999|2024-06-15"}));

    // The third child may not be without its OBRIGATORIO.
    for (int n = 1; n <= 4; ++n) {
        origem = n;
        filhos.SetRecNo(n);
        filhos.Edit();
        if (n == 3) filhos.FieldByName("OBRIGATORIO").Clear();
        else filhos.FieldByName("OBRIGATORIO").SetAsInteger(n);
        filhos.Post();
    }
    const QString terceiro = Stored("SELECT FilhoId FROM FILHO ORDER BY FilhoId").value(2);
    origem = 99;
    try {
        writer->Flush();
        ADD_FAILURE() << "the NULL reached the server";
    } catch (const EBatchRowError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("alteração da linha %1 da tabela FILHO").arg(terceiro)))
            << e.Message().toStdString();
    }
    EXPECT_EQ(recusada, 3);
    conn->Rollback();
}

// A stored row another user deleted before the flush: its waiting change is told with its table and row, whether
// it goes alone or joined with others, its origin is named, and the rollback is the caller's, with nothing kept. A
// change back to what a row holds reaches it all the same (the rows found are counted, not only those changed).
TEST_F(BatchWriterTest, AChangeOfAStoredRowAnotherUserDeletedIsToldAtTheFlush)
{
    Exec("INSERT INTO PAI (NOME, VALOR) VALUES ('P1', 1), ('P2', 2), ('P3', 3)");
    Connection outro("data_outro");
    outro.SetParams(Params());
    outro.Open();
    Batch();
    int origem = 0, recusada = -1;
    writer->SetOrigin([&] { return origem; }, [&](int o) { recusada = o; });
    pai->Refresh();
    const auto mudar = [&](int linha, const QString& nome) {
        origem = linha;
        pai->SetRecNo(linha);
        pai->Edit();
        pai->FieldByName("NOME").SetAsString(nome);
        pai->Post();
    };

    // Back to what they hold: alone, then two rows joined.
    for (int linhas : {1, 3}) {
        conn->StartTransaction();
        for (int linha = 1; linha <= linhas; linha += 2) {
            mudar(linha, "outro");
            mudar(linha, QStringLiteral("P%1").arg(linha));
        }
        EXPECT_NO_THROW(writer->Flush()) << linhas;
        conn->Commit();
    }

    outro.ExecSQL("DELETE FROM PAI WHERE NOME = 'P2'");
    for (bool juntas : {false, true}) {
        conn->StartTransaction();
        mudar(2, juntas ? "P2 b" : "P2 a");
        if (juntas) mudar(3, "P3 b");
        recusada = -1;
        try {
            writer->Flush();
            ADD_FAILURE() << "the change reached no row and was taken";
        } catch (const ERecordDeletedError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("A alteração da linha 2 da tabela PAI não foi gravada: o registro "
                                                     "foi excluído por outro usuário."));
            EXPECT_EQ(e.Table, "PAI");
        }
        EXPECT_EQ(recusada, 2) << juntas;
        conn->Rollback();
        EXPECT_EQ(Stored("SELECT NOME FROM PAI ORDER BY PaiId"), QStringList({"P1", "P3"})) << juntas;
    }
}

// Rows of one table with different columns go in one INSERT: a column a row does not set takes its default, as
// when it is left out, and the keys follow the order the rows were posted in.
TEST_F(BatchWriterTest, RowsWithDifferentColumnsShareOneInsertAndKeepTheirDefaults)
{
    Batch();
    conn->StartTransaction();
    pai->Append();
    pai->FieldByName("NOME").SetAsString("P");
    pai->Post();
    const struct {
        const char* descr;
        QVariant obrigatorio, qtd;
    } linhas[] = {{"a", QVariant(), QVariant()}, {"b", 7, QVariant()}, {"c", QVariant(), QStringLiteral("1,5")},
                  {"d", 9, QStringLiteral("2")}, {"e", QVariant(), QVariant()}};
    for (const auto& l : linhas) {
        filho->Append();
        filho->FieldByName("DESCR").SetAsString(QString::fromLatin1(l.descr));
        if (l.obrigatorio.isValid()) filho->FieldByName("OBRIGATORIO").SetValue(l.obrigatorio);
        if (l.qtd.isValid()) filho->FieldByName("QTD").SetAsString(l.qtd.toString());
        filho->Post();
    }
    const qint64 statements = writer->StatementCount();
    conn->Commit();
    EXPECT_EQ(writer->StatementCount() - statements, 2);  // one per table
    EXPECT_EQ(Stored("SELECT DESCR, OBRIGATORIO, QTD FROM FILHO ORDER BY FilhoId"),
              QStringList({"a|0|<null>", "b|7|<null>", "c|0|1.500000", "d|9|2.000000", "e|0|<null>"}));
}

// Rows lacking only columns without a default of their own are written as NULL there, which is what DEFAULT
// writes, by one statement text whichever row comes first: a later flush of the same column sets prepares nothing.
TEST_F(BatchWriterTest, RowsLackingOnlyNullableColumnsShareOnePreparedStatementAcrossFlushes)
{
    Batch();
    conn->StartTransaction();
    pai->Append();
    pai->FieldByName("NOME").SetAsString("P");
    pai->Post();
    const auto filhos = [this](std::initializer_list<std::pair<const char*, const char*>> linhas) {
        for (const auto& [descr, qtd] : linhas) {
            filho->Append();
            filho->FieldByName("DESCR").SetAsString(QString::fromLatin1(descr));
            if (qtd) filho->FieldByName("QTD").SetAsString(QString::fromLatin1(qtd));
            filho->Post();
        }
    };
    filhos({{"a", nullptr}, {"b", "1,5"}, {"c", nullptr}});
    writer->Flush();
    const int preparados = Status("Com_stmt_prepare");
    const qint64 statements = writer->StatementCount();
    filhos({{"d", "2"}, {"e", nullptr}, {"f", "3"}});
    writer->Flush();
    EXPECT_EQ(writer->StatementCount() - statements, 1);
    EXPECT_EQ(Status("Com_stmt_prepare") - preparados, 0);
    conn->Commit();
    EXPECT_EQ(Stored("SELECT DESCR, QTD, OBRIGATORIO FROM FILHO ORDER BY FilhoId"),
              QStringList({"a|<null>|0", "b|1.500000|0", "c|<null>|0", "d|2.000000|0", "e|<null>|0", "f|3.000000|0"}));
}

// The name of row `id` of a dataset on PAI changed, as an edit in a form changes it.
void MudarNome(Dataset& pais, int id, const QString& nome)
{
    ASSERT_TRUE(pais.Locate("PaiId", id));
    pais.Edit();
    pais.FieldByName("NOME").SetAsString(nome);
    pais.Post();
}

// Another user's transaction meets the writer's on rows 1 and 2 and the server undoes the writer's (a deadlock at
// the joined UPDATE of the stored rows): the error is raised as it is, with the data layer's message and naming no
// row; no row is sent alone, where it would be committed on its own, outside the transaction; nothing of the
// transaction is kept, its own new row included; and nothing runs on the connection until the rollback.
TEST_F(BatchWriterTest, ADeadlockAtTheJoinedUpdateKeepsNothingOfTheTransaction)
{
    Exec("INSERT INTO PAI (PaiId, NOME) VALUES (1, 'um'), (2, 'dois')");
    Batch();
    // The rows in a dataset of their own: the parent's details would read (and send what waits) at each move.
    Dataset pais(conn.get(), "Pais");
    pais.SetSQL("SELECT * FROM PAI ORDER BY PaiId");
    pais.SetUpdateTable("PAI", "PaiId");
    pais.Open();
    writer->Attach(pais);
    int recusada = -1;
    writer->SetOrigin([] { return 7; }, [&](int origem) { recusada = origem; });

    conn->StartTransaction();
    pais.Append();
    pais.FieldByName("NOME").SetAsString("novo");
    pais.Post();
    writer->Flush();
    Exec("UPDATE PAI SET VALOR = 1 WHERE PaiId = 1");  // the transaction holds its new row and row 1
    MudarNome(pais, 1, "mudou 1");
    MudarNome(pais, 2, "mudou 2");
    SessaoRival rival(Params(), "SELECT 1 FROM PAI WHERE PaiId = 2 FOR UPDATE",
                      "SELECT 1 FROM PAI WHERE PaiId = 1 FOR UPDATE");
    ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();
    const qint64 enviadas = writer->StatementCount();
    try {
        writer->Flush();
        ADD_FAILURE() << "the flush went through";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1213);
        EXPECT_EQ(dynamic_cast<const EBatchRowError*>(&e), nullptr) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("Outro usuário alterava os mesmos dados")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(rival.Terminar(), QString());
    EXPECT_EQ(writer->StatementCount(), enviadas);  // no row went alone
    EXPECT_EQ(recusada, -1);                        // nor was any document blamed
    EXPECT_FALSE(writer->Waiting());
    EXPECT_TRUE(conn->TransactionEnded());
    EXPECT_THROW(Exec("UPDATE PAI SET NOME = 'fora' WHERE PaiId = 2"), EDBEngineError);
    MudarNome(pais, 2, "fora");
    EXPECT_THROW(conn->Commit(), EDBEngineError);
    EXPECT_TRUE(conn->InTransaction());
    conn->Rollback();
    EXPECT_EQ(Stored("SELECT PaiId, NOME, VALOR FROM PAI ORDER BY PaiId"),
              QStringList({"1|um|<null>", "2|dois|<null>"}));

    // The connection and the writer work again.
    conn->StartTransaction();
    pais.Refresh();
    MudarNome(pais, 1, "depois 1");
    MudarNome(pais, 2, "depois 2");
    conn->Commit();
    EXPECT_EQ(Stored("SELECT NOME FROM PAI ORDER BY PaiId"), QStringList({"depois 1", "depois 2"}));
}

// The same at a flush of one waiting change, sent by a statement of its own that an earlier flush prepared: another
// user's lock met there (a deadlock, or a lock this session gave up waiting for) is raised as it is, naming no row
// and no document; nothing of the transaction is kept, and nothing runs until the rollback.
TEST_F(BatchWriterTest, AnotherUsersLockAtALoneChangeNamesNoRowAndKeepsNothing)
{
    Exec("INSERT INTO PAI (PaiId, NOME) VALUES (1, 'um'), (2, 'dois')");
    Dataset pais(conn.get(), "Pais");
    pais.SetSQL("SELECT * FROM PAI ORDER BY PaiId");
    pais.SetUpdateTable("PAI", "PaiId");
    pais.Open();
    const struct {
        const char* descricao;
        const char* pedir;  // what the other user asks for once it holds row 2
        int espera;         // this session's lock wait: long enough for the other user to ask, or short
        int codigo;
    } casos[] = {
        {"a deadlock", "SELECT 1 FROM PAI WHERE PaiId = 1 FOR UPDATE", 20, 1213},
        {"a lock waited for in vain", nullptr, 1, 1205},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        Exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(caso.espera));
        Batch();
        writer->Attach(pais);
        int recusada = -1;
        writer->SetOrigin([] { return 7; }, [&](int origem) { recusada = origem; });
        conn->StartTransaction();
        MudarNome(pais, 1, "mudou 1");
        writer->Flush();  // row 1 alone: its UPDATE is prepared and kept, and the transaction holds the row
        MudarNome(pais, 2, "mudou 2");
        SessaoRival rival(Params(), "SELECT 1 FROM PAI WHERE PaiId = 2 FOR UPDATE",
                          caso.pedir ? QString::fromLatin1(caso.pedir) : QString());
        ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();
        const qint64 enviadas = writer->StatementCount();
        try {
            writer->Flush();
            ADD_FAILURE() << "the flush went through";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), caso.codigo);
            EXPECT_EQ(dynamic_cast<const EBatchRowError*>(&e), nullptr) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("Outro usuário"))) << e.Message().toStdString();
        }
        EXPECT_EQ(rival.Terminar(), QString());
        EXPECT_EQ(writer->StatementCount(), enviadas);
        EXPECT_EQ(recusada, -1);
        EXPECT_FALSE(writer->Waiting());
        EXPECT_TRUE(conn->TransactionEnded());
        MudarNome(pais, 2, "fora");
        EXPECT_THROW(conn->Commit(), EDBEngineError);
        conn->Rollback();
        writer.reset();
        EXPECT_EQ(Stored("SELECT PaiId, NOME FROM PAI ORDER BY PaiId"), QStringList({"1|um", "2|dois"}));
        pais.Refresh();
    }
}

// A row refused at a flush is told back with the origin the caller gave it when it was posted.
TEST_F(BatchWriterTest, ARefusedRowIsToldWithItsOrigin)
{
    Batch();
    int documento = 0, recusado = -1;
    writer->SetOrigin([&] { return documento; }, [&](int origem) { recusado = origem; });
    conn->StartTransaction();
    for (documento = 1; documento <= 3; ++documento) {
        pai->Append();
        pai->FieldByName("NOME").SetAsString(QStringLiteral("P%1").arg(documento));
        pai->Post();
        filho->Append();
        filho->FieldByName("DESCR").SetAsString("x");
        if (documento == 2) filho->FieldByName("OBRIGATORIO").Clear();  // NOT NULL
        else filho->FieldByName("OBRIGATORIO").SetAsInteger(1);
        filho->Post();
    }
    documento = 99;
    EXPECT_THROW(writer->Flush(), EBatchRowError);
    EXPECT_EQ(recusado, 2);
    conn->Rollback();
}

} // namespace

namespace {

// A detail that keeps its own rows goes back to a master's rows without a query, also after a flush stored
// them: they come back with their keys, and a change to one reaches that row.
TEST_F(BatchWriterTest, ADetailKeepingItsOwnRowsComesBackToThemWithoutAQuery)
{
    Batch();
    filho->SetKeepOwnRows(true);
    conn->StartTransaction();
    AddFamily(1, 0);
    AddFamily(2, 0);
    const int selects = Status("Com_stmt_execute");
    for (int volta = 0; volta < 3; ++volta)
        for (const int n : {1, 2}) {
            ASSERT_TRUE(pai->Locate("NOME", QStringLiteral("P%1").arg(n)));
            // By the parent's key, which the flush changes in the rows held, and by a text it leaves as it was.
            const QString descr = QStringLiteral("P%1.x").arg(n);
            if (!filho->Locate("PaiId;DESCR", QVariantList{pai->FieldByName("PaiId").Value(), descr})) {
                EXPECT_FALSE(filho->Locate("DESCR", descr));
                filho->Append();
                filho->FieldByName("DESCR").SetAsString(descr);
                filho->FieldByName("QTD").SetAsInteger(0);
            } else {
                ASSERT_TRUE(filho->Locate("DESCR", descr));
                filho->Edit();
            }
            filho->FieldByName("QTD").SetAsInteger(filho->FieldByName("QTD").AsInteger() + 1);
            filho->Post();
            if (volta == 1 && n == 2) writer->Flush();  // the rows held are stored meanwhile
        }
    EXPECT_EQ(Status("Com_stmt_execute"), selects + 2);  // the flush's two INSERTs, no SELECT
    filho->SetKeepOwnRows(false);
    conn->Commit();
    EXPECT_EQ(Stored("SELECT P.NOME, F.DESCR, F.QTD FROM FILHO F JOIN PAI P ON P.PaiId = F.PaiId ORDER BY F.FilhoId"),
              QStringList({"P1|P1.x|3.000000", "P2|P2.x|3.000000"}));
}

// Past its limit a detail lets go the sets it left longest ago, stored or still waiting (were waiting sets kept,
// the flush points would decide which sets come back from memory), and reads them back from the server (inside
// the transaction, what waits sent first) when their master comes back.
TEST_F(BatchWriterTest, ADetailKeepingItsOwnRowsLetsGoOfItsOldestSetsAndReadsThemBack)
{
    Batch();
    filho->SetKeepOwnRows(true, 4);
    conn->StartTransaction();
    const auto children = [this] {
        QStringList out;
        for (filho->First(); !filho->Eof(); filho->Next())
            out << filho->FieldByName("DESCR").AsString() + u'|' + filho->FieldByName("QTD").AsString();
        return out;
    };
    const auto go = [this](int n) { ASSERT_TRUE(pai->Locate("NOME", QStringLiteral("P%1").arg(n))); };
    AddFamily(1, 2);
    AddFamily(2, 2);
    writer->Flush();
    for (int n = 3; n <= 6; ++n) AddFamily(n, 2);  // P1 and P2 let go on leaving P3, P3 and P4 on leaving P5

    // A set with waiting rows is served from memory: no statement, nothing flushed.
    const int statements = Status("Com_stmt_execute");
    const int pending = writer->PendingRows();
    go(5);
    EXPECT_EQ(children(), QStringList({"P5.1|", "P5.2|"}));
    EXPECT_LT(filho->FieldByName("FilhoId").AsLargeInt(), 0);  // still the writer's key
    EXPECT_EQ(Status("Com_stmt_execute"), statements);
    EXPECT_EQ(writer->PendingRows(), pending);

    // A set let go is read back: what waits is stored first, then the server's rows with their keys.
    go(1);
    EXPECT_EQ(children(), QStringList({"P1.1|", "P1.2|"}));
    EXPECT_EQ(writer->PendingRows(), 0);
    EXPECT_GT(filho->FieldByName("FilhoId").AsLargeInt(), 0);
    ASSERT_TRUE(filho->Locate("DESCR", QStringLiteral("P1.1")));
    filho->Edit();
    filho->FieldByName("QTD").SetAsInteger(7);
    filho->Post();
    ASSERT_TRUE(filho->Locate("DESCR", QStringLiteral("P1.2")));
    filho->Delete();
    filho->Append();
    filho->FieldByName("DESCR").SetAsString(QStringLiteral("P1.3"));
    filho->Post();

    // Back and forth over every parent: each shows its own rows, kept or read again, changes included.
    for (int volta = 0; volta < 2; ++volta)
        for (int n = 1; n <= 6; ++n) {
            go(n);
            QStringList expected{QStringLiteral("P%1.1|").arg(n), QStringLiteral("P%1.2|").arg(n)};
            if (n == 1) expected = QStringList({"P1.1|7", "P1.3|"});
            if (n == 3 && volta == 1) expected[1] += u'3';
            EXPECT_EQ(children(), expected) << "P" << n << " round " << volta;
            if (n == 3 && volta == 0) {
                filho->Last();
                filho->Edit();
                filho->FieldByName("QTD").SetAsInteger(3);
                filho->Post();
            }
        }
    filho->SetKeepOwnRows(false);
    conn->Commit();
    EXPECT_EQ(Stored("SELECT F.DESCR, F.QTD FROM FILHO F WHERE F.QTD IS NOT NULL ORDER BY F.FilhoId"),
              QStringList({"P1.1|7.000000", "P3.2|3.000000"}));
    EXPECT_EQ(Stored("SELECT F.DESCR FROM FILHO F JOIN PAI P ON P.PaiId = F.PaiId WHERE P.NOME = 'P1' ORDER BY F.FilhoId"),
              QStringList({"P1.1", "P1.3"}));
    EXPECT_EQ(Count("FILHO"), 12);
    EXPECT_EQ(Count("FILHO F JOIN PAI P ON P.PaiId = F.PaiId WHERE F.DESCR LIKE CONCAT(P.NOME, '.%')"), 12);
}

} // namespace

namespace {

// A key read from a waiting row and kept by the caller (as a generator keeps its document's key while it adds the
// document's items) finds, after a flush gave the row the server's key, the rows it found before: by every way a
// dataset is searched, filtered, bound or written.
TEST_F(BatchWriterTest, AKeyKeptFromBeforeAFlushFindsTheSameRows)
{
    Batch();
    conn->StartTransaction();
    AddFamily(1, 2);
    AddFamily(2, 2);
    ASSERT_TRUE(filho->Locate("DESCR", "P2.1"));
    const QVariant p2 = pai->FieldByName("PaiId").Value();
    const TBookmark marca = filho->GetBookmark();  // on P2.1, by its provisional key
    ASSERT_TRUE(BatchWriter::IsProvisional(p2.toLongLong()));
    Dataset filtrado(conn.get(), "Filtrado"), antes(conn.get(), "FiltradoAntes");
    for (Dataset* ds : {&filtrado, &antes}) {
        ds->SetSQL("SELECT * FROM FILHO ORDER BY FilhoId");
        ds->Open();  // the first opening flushes P1 and P2
    }
    AddFamily(3, 2);  // waits; filho on P3.2
    const QVariant p3 = pai->FieldByName("PaiId").Value();
    const QVariant f32 = filho->FieldByName("FilhoId").Value();
    ASSERT_TRUE(BatchWriter::IsProvisional(p3.toLongLong()));
    ASSERT_TRUE(BatchWriter::IsProvisional(f32.toLongLong()));
    // Indexes built on the provisional keys, and a filter naming one.
    ASSERT_TRUE(filho->Locate("FilhoId", f32));
    ASSERT_TRUE(filho->Locate("PaiId;DESCR", QVariantList{p3, "P3.1"}));
    antes.SetFilter(QStringLiteral("[PaiId] = %1").arg(p3.toLongLong()));
    antes.SetFiltered(true);
    writer->Flush();
    const qint64 realP3 = Stored("SELECT PaiId FROM PAI WHERE NOME = 'P3'").value(0).toLongLong();
    ASSERT_EQ(pai->FieldByName("PaiId").AsLargeInt(), realP3);

    const auto descricoes = [](Dataset& ds) {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName("DESCR").AsString();
        return out.join(',');
    };
    const auto atual = [this](bool achou) { return achou ? filho->FieldByName("DESCR").AsString() : QString("<none>"); };
    Dataset porParametro(conn.get(), "PorParametro");
    porParametro.SetSQL("SELECT DESCR FROM FILHO WHERE PaiId = :PAI ORDER BY FilhoId");
    struct Caso {
        const char* caminho;
        std::function<QString()> achar;
        QString esperado;
    };
    const Caso casos[] = {
        {"Locate by the kept parent key", [&] { return atual(filho->Locate("PaiId;DESCR", QVariantList{p3, "P3.1"})); },
         "P3.1"},
        {"Locate by the kept key of the row itself", [&] { return atual(filho->Locate("FilhoId", f32)); }, "P3.2"},
        {"FindKey on an index of the key",
         [&] {
             filho->SetIndexFieldNames("FilhoId");
             const QString d = atual(filho->FindKey({f32}));
             filho->SetIndexFieldNames("");
             return d;
         },
         "P3.2"},
        {"a parameter",
         [&] {
             porParametro.Close();
             porParametro.ParamByName("PAI").SetValue(p3);
             porParametro.Open();
             return descricoes(porParametro);
         },
         "P3.1,P3.2"},
        {"a filter text set after the flush",
         [&] {
             filtrado.SetFilter(QStringLiteral("[PaiId] = %1").arg(p2.toLongLong()));
             filtrado.SetFiltered(true);
             filtrado.Refresh();
             return descricoes(filtrado);
         },
         "P2.1,P2.2"},
        {"a filter text set before the flush, applied again",
         [&] {
             antes.Refresh();
             return descricoes(antes);
         },
         "P3.1,P3.2"},
        {"the kept key written to a stored row, then located by the server's key",
         [&] {
             EXPECT_TRUE(filho->Locate("DESCR", "P3.1"));
             filho->Edit();
             filho->FieldByName("PaiId").SetValue(p3);  // the same parent, by the key kept
             filho->FieldByName("QTD").SetAsInteger(5);
             filho->Post();
             return atual(filho->Locate("PaiId;QTD", QVariantList{realP3, 5}));
         },
         "P3.1"},
        {"a bookmark taken before the flush",
         [&] {
             EXPECT_TRUE(pai->Locate("NOME", "P2"));
             if (!filho->BookmarkValid(marca)) return QString("<none>");
             filho->GotoBookmark(marca);
             return filho->FieldByName("DESCR").AsString();
         },
         "P2.1"},
        {"a master-detail link through a stored row that names the kept key",
         [&] {
             Dataset irmaos(conn.get(), "Irmaos");  // the children of the current child's parent
             irmaos.SetSQL("SELECT DESCR FROM FILHO WHERE PaiId = :PaiId ORDER BY FilhoId");
             irmaos.SetMaster(filho.get());
             EXPECT_TRUE(pai->Locate("NOME", "P1"));
             EXPECT_TRUE(filho->Locate("DESCR", "P1.1"));
             irmaos.Open();
             filho->Edit();
             filho->FieldByName("PaiId").SetValue(p3);  // P1.1 moves under P3, by the key kept
             filho->Post();
             writer->Flush();
             EXPECT_TRUE(filho->Locate("DESCR", "P1.2"));  // away and back: the detail reads its link again
             EXPECT_TRUE(filho->Locate("DESCR", "P1.1"));
             return descricoes(irmaos);
         },
         "P1.1,P3.1,P3.2"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caminho);
        EXPECT_EQ(caso.achar(), caso.esperado);
    }
    conn->Commit();
    EXPECT_EQ(Stored("SELECT F.DESCR FROM FILHO F JOIN PAI P ON P.PaiId = F.PaiId WHERE F.QTD = 5 AND P.NOME = 'P3'"),
              QStringList({"P3.1"}));
}

// A stored row changed to name a waiting row holds that row's server key once the flush stored it, and is found
// by it (the row's own values are fixed, not only the change the writer sends).
TEST_F(BatchWriterTest, AStoredRowNamingAWaitingRowHoldsItsServerKeyAfterTheFlush)
{
    Batch();
    conn->StartTransaction();
    AddFamily(1, 0);
    Dataset solto(conn.get(), "Solto");
    solto.SetSQL("SELECT * FROM NETO ORDER BY NetoId");
    solto.SetUpdateTable("NETO", "NetoId");
    writer->Attach(solto);
    solto.Open();
    solto.Append();
    solto.FieldByName("NOME").SetAsString("sem pai");
    solto.Post();
    writer->Flush();  // the grandchild is stored
    AddFamily(2, 0);  // P2 waits
    const QVariant p2 = pai->FieldByName("PaiId").Value();
    solto.Edit();
    solto.FieldByName("PaiId").SetValue(p2);
    solto.Post();
    writer->Flush();
    const qint64 real = Stored("SELECT PaiId FROM PAI WHERE NOME = 'P2'").value(0).toLongLong();
    EXPECT_EQ(solto.FieldByName("PaiId").AsLargeInt(), real);
    EXPECT_TRUE(solto.Locate("PaiId", real));
    conn->Commit();
    EXPECT_EQ(Stored("SELECT PaiId FROM NETO WHERE NOME = 'sem pai'"), QStringList({QString::number(real)}));
}

// Rows ordered by their keys keep their order when a flush gives the waiting ones the server's keys: a waiting row
// sorts after the stored ones, in the order it was posted, and compares so in a filter too.
TEST_F(BatchWriterTest, RowsOrderedByKeyKeepTheirOrderAcrossAFlush)
{
    Batch();
    conn->StartTransaction();
    AddFamily(1, 0);
    AddFamily(2, 0);
    writer->Flush();
    for (int n = 3; n <= 5; ++n) AddFamily(n, 0);
    const QString ultimoGuardado = Stored("SELECT MAX(PaiId) FROM PAI").value(0);
    const auto nomes = [this] {
        QStringList out;
        for (pai->First(); !pai->Eof(); pai->Next()) out << pai->FieldByName("NOME").AsString();
        return out.join(',');
    };
    const auto vista = [&](const QString& indice, const QString& filtro) {
        pai->SetIndexFieldNames(indice);
        pai->SetFilter(filtro);
        pai->SetFiltered(!filtro.isEmpty());
        const QString n = nomes();
        pai->SetFiltered(false);
        pai->SetIndexFieldNames("");
        return n;
    };
    struct Caso {
        const char* vista;
        QString indice, filtro, esperado;
    };
    const Caso casos[] = {
        {"sorted by the key", "PaiId", "", "P1,P2,P3,P4,P5"},
        {"newer than the last stored row", "PaiId", "[PaiId] > " + ultimoGuardado, "P3,P4,P5"},
        {"up to the last stored row", "", "[PaiId] <= " + ultimoGuardado, "P1,P2"},
    };
    for (const bool flushed : {false, true}) {
        if (flushed) writer->Flush();
        for (const Caso& caso : casos) {
            SCOPED_TRACE(testing::Message() << caso.vista << (flushed ? ", after the flush" : ", before the flush"));
            EXPECT_EQ(vista(caso.indice, caso.filtro), caso.esperado);
        }
    }
    pai->SetIndexFieldNames("PaiId");
    pai->Last();
    EXPECT_EQ(pai->FieldByName("NOME").AsString(), "P5");
    conn->Commit();
}

} // namespace

namespace {

// On a server of its own with innodb_autoinc_lock_mode = 2, which promises rising keys only, not consecutive ones
// in an INSERT of many rows.
constexpr char kModoDois[] = "--innodb-autoinc-lock-mode=2";
class BatchWriterModeTwoTest : public EmServidorProprio<BatchWriterTest, kModoDois> {
protected:
    // Another program instance at the same time, on a connection of its own: transactions of three families
    // "Q<n>" (parent and two children) each, through a batch writer of its own, until `parar`.
    static void OutraInstancia(const ConnectionParams& p, std::atomic<bool>& parar, std::atomic<int>& familias,
                               QString& erro)
    {
        try {
            Connection c("outra_instancia");
            c.SetParams(p);
            c.Open();
            Dataset pai(&c), filho(&c);
            pai.SetSQL("SELECT * FROM PAI WHERE PaiId < 0");
            pai.SetUpdateTable("PAI", "PaiId");
            filho.SetSQL("SELECT * FROM FILHO WHERE PaiId = :PaiId");
            filho.SetUpdateTable("FILHO", "FilhoId");
            filho.SetMaster(&pai);
            pai.Open();
            filho.Open();
            for (int n = 1; !parar; ) {
                BatchWriter w(c);
                w.Attach(pai);
                w.Attach(filho);
                c.StartTransaction();
                for (int k = 0; k < 3; ++k, ++n) {
                    pai.Append();
                    pai.FieldByName("NOME").SetAsString(QStringLiteral("Q%1").arg(n));
                    pai.Post();
                    for (int j = 1; j <= 2; ++j) {
                        filho.Append();
                        filho.FieldByName("DESCR").SetAsString(QStringLiteral("Q%1.%2").arg(n).arg(j));
                        filho.Post();
                    }
                }
                c.Commit();
                familias += 3;
            }
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            parar = true;
        }
    }
};

// This writer's long transaction flushes again and again while another instance commits small batches into the
// same tables: every child names its own parent, in both. Under REPEATABLE READ the keys of an INSERT of many rows
// are read back; under READ COMMITTED, which has no snapshot to read them in, each row goes alone.
TEST_F(BatchWriterModeTwoTest, TwoWritersAtOnceEachGetTheirOwnKeys)
{
    {
        QSqlQuery q(conn->Database());
        ASSERT_TRUE(q.exec("SELECT @@innodb_autoinc_lock_mode") && q.next());
        ASSERT_EQ(q.value(0).toInt(), 2);
    }
    const struct {
        const char* isolamento;
        bool linhaPorLinha;
    } casos[] = {{"REPEATABLE READ", false}, {"READ COMMITTED", true}};
    int feitas = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.isolamento);
        Exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL %1").arg(QLatin1String(caso.isolamento)));
        std::atomic<bool> parar{false};
        std::atomic<int> familias{0};
        QString erro;
        std::thread outra(OutraInstancia, Params(), std::ref(parar), std::ref(familias), std::ref(erro));
        const Parar ate{parar, outra};
        while (familias.load() == 0 && !parar) std::this_thread::yield();
        Batch(50);
        conn->StartTransaction();
        for (int n = feitas + 1; n <= feitas + 200; ++n) AddFamily(n, 2);
        conn->Commit();
        parar = true;
        outra.join();
        feitas += 200;
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(Count("PAI WHERE NOME LIKE 'Q%'"), familias.load());
        EXPECT_EQ(Count("FILHO F JOIN PAI P ON P.PaiId = F.PaiId WHERE P.NOME LIKE 'Q%' AND F.DESCR LIKE CONCAT(P.NOME, '.%')"),
                  2 * familias.load());
        Exec("DELETE FROM FILHO WHERE DESCR LIKE 'Q%'");
        Exec("DELETE FROM PAI WHERE NOME LIKE 'Q%'");
        ExpectFamiliesLinked(feitas, 2);
        const qint64 linhas = 200 * 5;
        if (caso.linhaPorLinha) EXPECT_EQ(writer->StatementCount(), linhas);
        else EXPECT_LT(writer->StatementCount(), linhas / 10);
        writer.reset();
    }
}

} // namespace
