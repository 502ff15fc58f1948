// Master-detail links: chains, posts that must not move the details, events that insert into their own
// master, implicit links, six levels, lazy re-query and safe detaching.
#include "DbFixture.h"

#include <QSqlQuery>

namespace {

class MasterDetailTest : public DbTest {
protected:
    // Prepared statements run on this session so far (server counter).
    int StatementsRun()
    {
        QSqlQuery q(conn->Database());
        EXPECT_TRUE(q.exec("SHOW SESSION STATUS LIKE 'Com_stmt_execute'"));
        EXPECT_TRUE(q.next());
        return q.value(1).toInt();
    }

    QStringList Names(Dataset& ds)
    {
        QStringList out;
        const TBookmark bm = ds.GetBookmark();
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName("NOME").AsString();
        if (!bm.IsEmpty()) ds.GotoBookmark(bm);
        return out;
    }
};

TEST_F(MasterDetailTest, ThreeLevelsFollowTheMasterAndAPostInTheMiddleMovesNothing)
{
    Exec("CREATE TABLE L1 (L1ID INT AUTO_INCREMENT PRIMARY KEY, NOME VARCHAR(20))");
    Exec("CREATE TABLE L2 (L2ID INT AUTO_INCREMENT PRIMARY KEY, L1ID INT NULL, NOME VARCHAR(20))");
    Exec("CREATE TABLE L3 (L3ID INT AUTO_INCREMENT PRIMARY KEY, L2ID INT NULL, NOME VARCHAR(20))");
    Exec("INSERT INTO L1 (NOME) VALUES ('a'), ('b')");
    Exec("INSERT INTO L2 (L1ID, NOME) VALUES (1, 'a1'), (1, 'a2'), (2, 'b1')");
    Exec("INSERT INTO L3 (L2ID, NOME) VALUES (1, 'a1x'), (2, 'a2x'), (2, 'a2y'), (2, 'a2z'), (3, 'b1x')");

    Dataset t1(conn.get()), t2(conn.get()), t3(conn.get());
    t1.SetSQL("SELECT * FROM L1 ORDER BY L1ID");
    t1.SetUpdateTable("L1", "L1ID");
    t2.SetSQL("SELECT * FROM L2 WHERE L1ID = :L1ID ORDER BY L2ID");
    t2.SetUpdateTable("L2", "L2ID");
    t2.SetMaster(&t1, "L1ID");
    t3.SetSQL("SELECT * FROM L3 WHERE L2ID = :L2ID ORDER BY L3ID");
    t3.SetUpdateTable("L3", "L3ID");
    t3.SetMaster(&t2);  // implicit: the parameter takes the master field of its name
    t3.Open();          // details may open before their masters
    t2.Open();
    EXPECT_TRUE(t3.IsEmpty());
    t1.Open();
    EXPECT_EQ(Names(t2), QStringList({"a1", "a2"}));
    EXPECT_EQ(Names(t3), QStringList({"a1x"}));

    t2.Next();
    t3.Next();
    ASSERT_EQ(t3.FieldByName("NOME").AsString(), "a2y");

    // Posting the middle level's other columns moves neither it nor the level below.
    t2.Edit();
    t2.FieldByName("NOME").SetAsString("a2-edited");
    t2.Post();
    EXPECT_EQ(t2.RecNo(), 2);
    EXPECT_EQ(t3.RecNo(), 2);
    EXPECT_EQ(t3.FieldByName("NOME").AsString(), "a2y");
    t1.Edit();
    t1.FieldByName("NOME").SetAsString("a-edited");
    t1.Post();
    EXPECT_EQ(t2.RecNo(), 2);
    EXPECT_EQ(t3.FieldByName("NOME").AsString(), "a2y");

    // A new middle row takes its link from the master; its key, read back on post, feeds the level below.
    t2.Append();
    EXPECT_EQ(t2.FieldByName("L1ID").AsInteger(), 1);
    t2.FieldByName("NOME").SetAsString("a3");
    EXPECT_TRUE(t3.IsEmpty());
    t2.Post();
    EXPECT_EQ(t2.FieldByName("L2ID").AsInteger(), 4);
    t3.Append();
    EXPECT_EQ(t3.FieldByName("L2ID").AsInteger(), 4);
    t3.FieldByName("NOME").SetAsString("a3x");
    t3.Post();
    EXPECT_EQ(Column("SELECT CONCAT(L2.L1ID, '/', L3.L2ID, '/', L3.NOME) FROM L3 JOIN L2 ON L2.L2ID = L3.L2ID WHERE L3.NOME = 'a3x'"),
              QStringList{"1/4/a3x"});

    t1.Next();
    EXPECT_EQ(Names(t2), QStringList({"b1"}));
    EXPECT_EQ(Names(t3), QStringList({"b1x"}));
    t1.First();
    EXPECT_EQ(Names(t2), QStringList({"a1", "a2-edited", "a3"}));

    // A closed or empty master leaves its details empty.
    t1.SetFilter("L1ID = 99");
    t1.SetFiltered(true);
    EXPECT_TRUE(t2.IsEmpty());
    EXPECT_TRUE(t3.IsEmpty());
    t1.SetFiltered(false);
    EXPECT_EQ(t2.RecordCount(), 3);
    t1.Close();
    EXPECT_TRUE(t2.Active());
    EXPECT_TRUE(t2.IsEmpty());
    EXPECT_TRUE(t3.IsEmpty());
}

TEST_F(MasterDetailTest, DetailsRequeryOnlyWhenTheMastersRowOrLinkChanges)
{
    Exec("CREATE TABLE H (HID INT AUTO_INCREMENT PRIMARY KEY, NOME VARCHAR(20))");
    Exec("CREATE TABLE D (DID INT AUTO_INCREMENT PRIMARY KEY, HID INT, NOME VARCHAR(20))");
    for (int i = 1; i <= 50; ++i) Exec(QString("INSERT INTO H (NOME) VALUES ('h%1')").arg(i));
    Exec("INSERT INTO D (HID, NOME) SELECT HID, CONCAT('d', HID) FROM H");
    Dataset h(conn.get()), d(conn.get());
    h.SetSQL("SELECT * FROM H ORDER BY HID");
    h.SetUpdateTable("H", "HID");
    d.SetSQL("SELECT * FROM D WHERE HID = :HID");
    d.SetMaster(&h, "HID");
    h.Open();
    d.Open();

    int before = StatementsRun();
    for (h.First(); !h.Eof(); h.Next()) {}
    EXPECT_EQ(StatementsRun() - before, 0);  // nobody looked at the detail: no query

    before = StatementsRun();
    h.First();
    EXPECT_EQ(d.FieldByName("NOME").AsString(), "d1");
    EXPECT_EQ(d.FieldByName("NOME").AsString(), "d1");
    h.First();  // same row: nothing to do
    EXPECT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(StatementsRun() - before, 1);

    before = StatementsRun();
    h.Edit();
    h.FieldByName("NOME").SetAsString("x");
    h.Post();  // one UPDATE, no detail re-query
    EXPECT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(StatementsRun() - before, 1);
}

// One row read back by its key (as after a rolled-back post): the master keeps its place in its sorted view and the
// details keep their rows, whatever their size; one statement in all. Columns the base table lacks keep their values.
TEST_F(MasterDetailTest, RefreshRecordReadsTheRowAloneAndLeavesTheDetailsBe)
{
    Exec("CREATE TABLE H (HID INT AUTO_INCREMENT PRIMARY KEY, NOME VARCHAR(20), TOTAL INT)");
    Exec("CREATE TABLE D (DID INT AUTO_INCREMENT PRIMARY KEY, HID INT, NOME VARCHAR(20))");
    for (int i = 1; i <= 3; ++i) Exec(QString("INSERT INTO H (NOME, TOTAL) VALUES ('h%1', %1)").arg(i));
    Exec("INSERT INTO D (HID, NOME) SELECT HID, CONCAT('d', HID) FROM H");
    Dataset h(conn.get()), d(conn.get());
    h.SetSQL("SELECT H.*, 'fora' AS EXTRA FROM H");
    h.SetUpdateTable("H", "HID");
    h.SetIndexFieldNames("NOME");
    d.SetSQL("SELECT * FROM D WHERE HID = :HID");
    d.SetMaster(&h, "HID");
    h.Open();
    d.Open();
    h.Next();
    ASSERT_EQ(d.FieldByName("NOME").AsString(), "d2");

    struct Recorder : DataLink {
        QStringList log;
        void DataSetChanged() override { log << "changed"; }
        void DataSetScrolled() override { log << "scrolled"; }
        void RecordChanged(Field* f) override { log << (f ? f->FieldName() : QString("record")); }
    };
    Recorder onMaster, onDetail;
    onMaster.SetDataSet(&h);
    onDetail.SetDataSet(&d);

    h.Edit();
    h.FieldByName("TOTAL").SetAsInteger(20);
    h.Post();
    ASSERT_TRUE(h.Locate("NOME", "h2"));  // an index on NOME, kept from now on
    Exec("UPDATE H SET NOME = 'h9', TOTAL = 7 WHERE HID = 2");  // as a rollback leaves it
    onMaster.log.clear();
    onDetail.log.clear();
    const int before = StatementsRun();
    h.RefreshRecord();
    EXPECT_EQ(StatementsRun() - before, 1);
    EXPECT_EQ(h.FieldByName("NOME").AsString(), "h9");
    EXPECT_EQ(h.FieldByName("TOTAL").AsInteger(), 7);
    EXPECT_EQ(h.FieldByName("EXTRA").AsString(), "fora");
    EXPECT_EQ(h.RecNo(), 3);  // its place in the NOME order
    EXPECT_EQ(h.State(), dsBrowse);
    EXPECT_EQ(d.FieldByName("NOME").AsString(), "d2");
    EXPECT_EQ(StatementsRun() - before, 1);
    // The row's move to its place in the order, then the row itself.
    EXPECT_EQ(onMaster.log, QStringList({"changed", "record"}));
    EXPECT_TRUE(onDetail.log.isEmpty()) << onDetail.log.join(",").toStdString();
    EXPECT_TRUE(h.Locate("NOME", "h9"));  // the indexes follow the row
    EXPECT_FALSE(h.Locate("NOME", "h2"));

    Exec("DELETE FROM H WHERE HID = 2");
    EXPECT_THROW(h.RefreshRecord(), EDatabaseError);
    EXPECT_EQ(h.FieldByName("NOME").AsString(), "h9");
}

TEST_F(MasterDetailTest, EventsInsertIntoTheirOwnMaster)
{
    Exec("CREATE TABLE F (FID INT AUTO_INCREMENT PRIMARY KEY, NOME VARCHAR(20))");
    Exec("CREATE TABLE C001 (C001ID INT AUTO_INCREMENT PRIMARY KEY, FID INT, IND_MOV INT)");
    Exec("CREATE TABLE C400 (C400ID INT AUTO_INCREMENT PRIMARY KEY, C001ID INT, ECF VARCHAR(20))");
    Exec("INSERT INTO F (NOME) VALUES ('filing')");

    Dataset f(conn.get()), c001(conn.get()), c400(conn.get());
    f.SetSQL("SELECT * FROM F");
    c001.SetSQL("SELECT * FROM C001 WHERE FID = :FID");
    c001.SetUpdateTable("C001", "C001ID");
    c001.SetMaster(&f);
    c400.SetSQL("SELECT * FROM C400 WHERE C001ID = :C001ID");
    c400.SetUpdateTable("C400", "C400ID");
    c400.SetMaster(&c001);

    int lines = 0;
    c001.AfterInsert = [&](Dataset& ds) {
        ds.FieldByName("FID").SetAsInteger(f.FieldByName("FID").AsInteger());
        ds.FieldByName("IND_MOV").SetAsInteger(1);
    };
    c001.BeforePost = [&](Dataset& ds) { if (ds.State() == dsInsert) ++lines; };
    c400.BeforeInsert = [&](Dataset&) {
        if (c001.IsEmpty()) {  // the opener is created, and posted, from inside the detail's insert
            c001.Insert();
            c001.Post();
        }
    };
    c400.AfterInsert = [&](Dataset& ds) { ds.FieldByName("C001ID").SetAsInteger(c001.FieldByName("C001ID").AsInteger()); };
    c400.BeforePost = [&](Dataset& ds) { if (ds.State() == dsInsert) ++lines; };
    c400.BeforeDelete = [&](Dataset&) {};
    c001.BeforeDelete = [&](Dataset&) {
        c400.First();
        while (!c400.IsEmpty()) c400.Delete();
    };
    c400.AfterDelete = [&](Dataset&) { --lines; };

    f.Open();
    c001.Open();
    c400.Open();
    ASSERT_TRUE(c001.IsEmpty());
    c400.Insert();
    EXPECT_EQ(c400.State(), dsInsert);
    c400.FieldByName("ECF").SetAsString("ECF-1");
    c400.Post();
    c400.Insert();
    c400.FieldByName("ECF").SetAsString("ECF-2");
    c400.Post();
    EXPECT_EQ(lines, 3);  // C001 once, two C400
    EXPECT_EQ(c400.RecordCount(), 2);
    EXPECT_EQ(Column("SELECT CONCAT(C001ID, '/', FID, '/', IND_MOV) FROM C001"), QStringList{"1/1/1"});
    EXPECT_EQ(Column("SELECT CONCAT(C001ID, '/', ECF) FROM C400 ORDER BY C400ID"), QStringList({"1/ECF-1", "1/ECF-2"}));

    // The opener's delete rule deletes its details first.
    c001.Delete();
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(c001.IsEmpty());
    EXPECT_TRUE(c400.IsEmpty());
    EXPECT_EQ(Column("SELECT COUNT(*) FROM C400"), QStringList{"0"});
}

TEST_F(MasterDetailTest, ImplicitLinkWithAFieldTheMasterLacksGivesAnEmptyDetail)
{
    Exec("CREATE TABLE ITEM (ITEM_CONTROLE INT PRIMARY KEY, PRODUTO_CONTROLE INT)");
    Exec("CREATE TABLE CFOP (CFOP_CONTROLE INT PRIMARY KEY, CODIGO VARCHAR(4))");
    Exec("CREATE TABLE PRODUTO (PRODUTO_CONTROLE INT PRIMARY KEY, NOME VARCHAR(20))");
    Exec("INSERT INTO ITEM VALUES (1, 10)");
    Exec("INSERT INTO CFOP VALUES (1, '5102')");
    Exec("INSERT INTO PRODUTO VALUES (10, 'arroz')");
    Dataset item(conn.get()), cfop(conn.get()), produto(conn.get());
    item.SetSQL("SELECT * FROM ITEM");
    cfop.SetSQL("SELECT * FROM CFOP WHERE CFOP_CONTROLE = :CFOP_CONTROLE");
    cfop.SetMaster(&item);
    produto.SetSQL("SELECT * FROM PRODUTO WHERE PRODUTO_CONTROLE = :produto_controle");
    produto.SetMaster(&item);
    item.Open();
    cfop.Open();
    produto.Open();
    EXPECT_TRUE(cfop.IsEmpty());
    EXPECT_TRUE(cfop.ParamByName("CFOP_CONTROLE").IsNull());
    EXPECT_EQ(produto.FieldByName("NOME").AsString(), "arroz");
}

TEST_F(MasterDetailTest, SixLevelsRippleDown)
{
    Exec("CREATE TABLE N (ID INT AUTO_INCREMENT PRIMARY KEY, PAI INT NULL, NOME VARCHAR(40))");
    // Two trees, two children per node, seven levels: names are the path ("2.1.2").
    std::function<void(int, const QString&, int)> add = [&](int pai, const QString& path, int depth) {
        Exec(QString("INSERT INTO N (PAI, NOME) VALUES (%1, '%2')").arg(pai ? QString::number(pai) : "NULL", path));
        if (depth == 6) return;
        const int id = Column("SELECT MAX(ID) FROM N").value(0).toInt();
        for (int c = 1; c <= 2; ++c) add(id, path + "." + QString::number(c), depth + 1);
    };
    add(0, "1", 0);
    add(0, "2", 0);

    std::vector<std::unique_ptr<Dataset>> levels;
    for (int k = 0; k <= 6; ++k) {
        auto ds = std::make_unique<Dataset>(conn.get());
        if (k == 0) {
            ds->SetSQL("SELECT * FROM N WHERE PAI IS NULL ORDER BY ID");
        } else {
            ds->SetSQL("SELECT * FROM N WHERE PAI = :PAI ORDER BY ID");
            ds->SetMaster(levels.back().get(), "ID", "PAI");
        }
        ds->Open();
        levels.push_back(std::move(ds));
    }
    EXPECT_EQ(levels[6]->FieldByName("NOME").AsString(), "1.1.1.1.1.1.1");
    levels[0]->Next();
    EXPECT_EQ(levels[6]->FieldByName("NOME").AsString(), "2.1.1.1.1.1.1");
    levels[3]->Next();
    levels[6]->Last();
    EXPECT_EQ(levels[6]->FieldByName("NOME").AsString(), "2.1.1.2.1.1.2");
    levels[0]->First();
    EXPECT_EQ(levels[6]->RecordCount(), 2);
    EXPECT_EQ(levels[6]->FieldByName("NOME").AsString(), "1.1.1.1.1.1.1");
}

TEST_F(MasterDetailTest, DataLinksFollowScrollsEditsAndDetails)
{
    Exec("CREATE TABLE H (HID INT PRIMARY KEY, NOME VARCHAR(10))");
    Exec("CREATE TABLE D (DID INT PRIMARY KEY, HID INT, NOME VARCHAR(10))");
    Exec("INSERT INTO H VALUES (1, 'h1'), (2, 'h2')");
    Exec("INSERT INTO D VALUES (1, 1, 'd1'), (2, 2, 'd2')");
    Dataset h(conn.get()), d(conn.get());
    h.SetSQL("SELECT * FROM H ORDER BY HID");
    h.SetUpdateTable("H", "HID");
    d.SetSQL("SELECT * FROM D WHERE HID = :HID");
    d.SetMaster(&h);
    h.Open();
    d.Open();

    struct Recorder : DataLink {
        QStringList log;
        void ActiveChanged() override { log << "active"; }
        void DataSetChanged() override { log << "changed:" + (DataSet()->Active() ? DataSet()->FieldByName("NOME").AsString() : QString()); }
        void DataSetScrolled() override { log << "scrolled"; }
        void RecordChanged(Field* f) override { log << (f ? "field:" + f->FieldName() : QString("record")); }
        void StateChanged() override { log << QString("state:%1").arg(int(DataSet()->State())); }
    };
    Recorder onMaster, onDetail;
    onMaster.SetDataSet(&h);
    onDetail.SetDataSet(&d);
    onMaster.log.clear();
    onDetail.log.clear();

    h.Next();
    EXPECT_EQ(onMaster.log, QStringList({"scrolled"}));
    EXPECT_TRUE(onDetail.log.contains("changed:d2")) << onDetail.log.join(",").toStdString();

    onMaster.log.clear();
    h.Edit();
    h.FieldByName("NOME").SetAsString("x");
    h.Post();
    EXPECT_EQ(onMaster.log, QStringList({"state:2", "field:NOME", "state:1", "record"}));

    onMaster.log.clear();
    h.DisableControls();
    h.First();
    h.Next();
    EXPECT_TRUE(onMaster.log.isEmpty());
    h.EnableControls();
    EXPECT_EQ(onMaster.log, QStringList({"changed:x"}));

    {
        Recorder shortLived;  // a destroyed link detaches itself: later notices must not reach it
        shortLived.SetDataSet(&h);
    }
    h.First();
    EXPECT_EQ(onMaster.log.last().toStdString(), "scrolled");
}

// A walk over the master with its controls disabled moves no detail: the details' links hear nothing and no detail
// is read per row; enabling the controls tells them once, on the row the walk ended on. A row read in place
// (ReadRecord) is read where it is, the cursor and the details staying put.
TEST_F(MasterDetailTest, DisabledControlsKeepTheDetailsStillAndAReadInPlaceMovesNothing)
{
    Exec("CREATE TABLE H (HID INT PRIMARY KEY, NOME VARCHAR(10))");
    Exec("CREATE TABLE D (DID INT PRIMARY KEY, HID INT, NOME VARCHAR(10))");
    Exec("INSERT INTO H SELECT seq, CONCAT('h', seq) FROM seq_1_to_50");
    Exec("INSERT INTO D SELECT HID, HID, CONCAT('d', HID) FROM H");
    Dataset h(conn.get()), d(conn.get());
    h.SetSQL("SELECT * FROM H ORDER BY HID");
    d.SetSQL("SELECT * FROM D WHERE HID = :HID");
    d.SetMaster(&h);
    h.Open();
    d.Open();
    struct Recorder : DataLink {
        QStringList log;
        void DataSetChanged() override { log << DataSet()->FieldByName("NOME").AsString(); }
    } onDetail;
    onDetail.SetDataSet(&d);
    onDetail.log.clear();

    int before = StatementsRun();
    h.DisableControls();
    for (h.First(); !h.Eof(); h.Next()) {}
    h.SetRecNo(7);
    EXPECT_EQ(StatementsRun() - before, 0);
    EXPECT_TRUE(onDetail.log.isEmpty()) << onDetail.log.join(",").toStdString();
    h.EnableControls();
    EXPECT_EQ(StatementsRun() - before, 1);
    ASSERT_FALSE(onDetail.log.isEmpty());
    EXPECT_EQ(onDetail.log.last(), "d7");

    onDetail.log.clear();
    before = StatementsRun();
    QStringList nomes;
    for (int i = 1; i <= h.RecordCount(); ++i)
        EXPECT_TRUE(h.ReadRecord(i, [&] { nomes << h.FieldByName("NOME").AsString(); }));
    EXPECT_FALSE(h.ReadRecord(0, [] { ADD_FAILURE(); }));
    EXPECT_FALSE(h.ReadRecord(51, [] { ADD_FAILURE(); }));
    ASSERT_EQ(nomes.size(), 50);
    EXPECT_EQ(nomes.front(), "h1");
    EXPECT_EQ(nomes.back(), "h50");
    EXPECT_EQ(h.RecNo(), 7);
    EXPECT_EQ(h.FieldByName("NOME").AsString(), "h7");
    EXPECT_EQ(d.FieldByName("NOME").AsString(), "d7");
    EXPECT_EQ(StatementsRun() - before, 0);
    EXPECT_TRUE(onDetail.log.isEmpty());
}

TEST_F(MasterDetailTest, EitherSideMayBeDestroyedFirst)
{
    Exec("CREATE TABLE H (HID INT PRIMARY KEY)");
    Exec("CREATE TABLE D (DID INT PRIMARY KEY, HID INT)");
    Exec("INSERT INTO H VALUES (1), (2)");
    Exec("INSERT INTO D VALUES (1, 1), (2, 2)");
    auto master = std::make_unique<Dataset>(conn.get());
    auto detail = std::make_unique<Dataset>(conn.get());
    master->SetSQL("SELECT * FROM H ORDER BY HID");
    detail->SetSQL("SELECT * FROM D WHERE HID = :HID");
    detail->SetMaster(master.get());
    master->Open();
    detail->Open();
    master.reset();  // master first: the detail keeps its rows and works on its own
    EXPECT_EQ(detail->Master(), nullptr);
    EXPECT_EQ(detail->FieldByName("DID").AsInteger(), 1);
    detail->Close();
    detail->ParamByName("HID").SetAsInteger(2);
    detail->Open();
    EXPECT_EQ(detail->FieldByName("DID").AsInteger(), 2);

    master = std::make_unique<Dataset>(conn.get());
    master->SetSQL("SELECT * FROM H ORDER BY HID");
    detail->SetMaster(master.get());
    master->Open();
    EXPECT_EQ(detail->FieldByName("DID").AsInteger(), 1);
    detail.reset();  // detail first: the master moves freely
    master->Next();
    master->Close();
    EXPECT_FALSE(master->Active());

    // A connection destroyed before its datasets leaves them closed and usable for nothing but a clear error.
    Dataset orphan(conn.get());
    orphan.SetSQL("SELECT 1");
    conn.reset();
    EXPECT_EQ(orphan.GetConnection(), nullptr);
    EXPECT_THROW(orphan.Open(), EDatabaseError);
}

} // namespace

namespace {

// Details held in memory by their parameter values: the documents' items read ahead for the next documents in
// one query (a window), and a lookup below them held by key. Every detail shows what its own query would give,
// in the same order; NULL links ask nothing; a lookup comes back to a key without a query; off reads again.
TEST_F(MasterDetailTest, DetailCacheReadsAheadAndGivesWhatEachQueryWould)
{
    Exec("CREATE TABLE DOC (DocId INT PRIMARY KEY, NOME VARCHAR(10))");
    Exec("CREATE TABLE ITEM (ItemId INT PRIMARY KEY, DocId INT, ProdId INT NULL, NOME VARCHAR(10), KEY (DocId))");
    Exec("CREATE TABLE PROD (ProdId INT PRIMARY KEY, NOME VARCHAR(10))");
    Exec("INSERT INTO DOC VALUES (1, 'd1'), (2, 'd2'), (3, 'd3'), (4, 'd4'), (5, 'd5')");
    // Items stored out of their documents' order; document 3 has none; one item names no product.
    Exec("INSERT INTO ITEM VALUES (15, 2, 10, 'i2a'), (11, 1, 10, 'i1a'), (16, 2, NULL, 'i2b'), (12, 1, 20, 'i1b'), "
         "(17, 4, 20, 'i4a'), (18, 5, 30, 'i5a'), (13, 1, 30, 'i1c')");
    Exec("INSERT INTO PROD VALUES (10, 'p10'), (20, 'p20'), (30, 'p30')");

    Dataset doc(conn.get()), item(conn.get()), prod(conn.get());
    doc.SetSQL("SELECT * FROM DOC ORDER BY DocId");
    item.SetSQL("SELECT I.ItemId, I.DocId, I.ProdId, I.NOME FROM ITEM I WHERE I.DocId = :DocId");
    item.SetMaster(&doc, "DocId");
    prod.SetSQL("SELECT NOME FROM PROD WHERE ProdId = :ProdId");
    prod.SetMaster(&item, "ProdId");
    doc.Open();
    item.Open();
    prod.Open();

    // What the plain queries give, document by document and item by item.
    auto walk = [&] {
        QStringList seen;
        for (doc.First(); !doc.Eof(); doc.Next()) {
            QStringList items;
            for (item.First(); !item.Eof(); item.Next())
                items << item.FieldByName("NOME").AsString() + ':' + (prod.IsEmpty() ? "-" : Names(prod).join(','));
            seen << doc.FieldByName("NOME").AsString() + '=' + items.join(' ');
        }
        return seen;
    };
    const QStringList plain = walk();
    ASSERT_EQ(plain, QStringList({"d1=i1a:p10 i1b:p20 i1c:p30", "d2=i2a:p10 i2b:-", "d3=", "d4=i4a:p20", "d5=i5a:p30"}));

    item.SetDetailCache(true, 3, "DocId", 6);
    prod.SetDetailCache(true);
    doc.First();
    const int before = StatementsRun();
    EXPECT_EQ(walk(), plain);
    // Items: the first document by its own query (which tells the columns), then documents 2-4 in one query and
    // 5 in another; products: one query per product.
    EXPECT_EQ(item.DetailCacheQueries(), 3);
    EXPECT_EQ(prod.DetailCacheQueries(), 3);
    EXPECT_EQ(StatementsRun() - before, 1 + 3);  // the windows go as text
    // A second walk asks only what the window no longer holds; the products are all held.
    EXPECT_EQ(walk(), plain);
    EXPECT_EQ(prod.DetailCacheQueries(), 3);

    prod.SetDetailCache(false);
    item.SetDetailCache(false);
    Exec("UPDATE PROD SET NOME = 'novo' WHERE ProdId = 10");
    doc.First();
    item.First();
    EXPECT_EQ(prod.FieldByName("NOME").AsString(), "novo");
}

// A detail read ahead under a master read ahead itself takes its next values from the master's held rows, each
// set of them looked at once, and gives what the plain queries give whatever the windows and however often the
// held rows start again.
TEST_F(MasterDetailTest, ChainedReadAheadGivesWhatEachQueryWould)
{
    Exec("CREATE TABLE DOC (DocId INT PRIMARY KEY, NOME VARCHAR(10))");
    Exec("CREATE TABLE ITEM (ItemId INT PRIMARY KEY, DocId INT, ProdId INT NULL, NOME VARCHAR(10), KEY (DocId))");
    Exec("CREATE TABLE PROD (ProdId INT PRIMARY KEY, NOME VARCHAR(10))");
    for (int d = 1; d <= 40; ++d) {
        Exec(QString("INSERT INTO DOC VALUES (%1, 'd%1')").arg(d));
        for (int i = 0; i < d % 4; ++i) {  // documents without items too
            const int item = d * 10 + i;
            const QString prod = (item % 7 == 0) ? "NULL" : QString::number((item * 13) % 37 + 1);
            Exec(QString("INSERT INTO ITEM VALUES (%1, %2, %3, 'i%1')").arg(item).arg(d).arg(prod));
        }
    }
    for (int p = 1; p <= 37; ++p) Exec(QString("INSERT INTO PROD VALUES (%1, 'p%1')").arg(p));

    Dataset doc(conn.get()), item(conn.get()), prod(conn.get());
    doc.SetSQL("SELECT * FROM DOC ORDER BY DocId");
    item.SetSQL("SELECT I.ItemId, I.DocId, I.ProdId, I.NOME FROM ITEM I WHERE I.DocId = :DocId ORDER BY I.ItemId");
    item.SetMaster(&doc, "DocId");
    prod.SetSQL("SELECT P.ProdId, P.NOME FROM PROD P WHERE P.ProdId = :ProdId");
    prod.SetMaster(&item, "ProdId");
    doc.Open();
    item.Open();
    prod.Open();
    auto walk = [&] {
        QStringList seen;
        for (doc.First(); !doc.Eof(); doc.Next())
            for (item.First(); !item.Eof(); item.Next())
                seen << item.FieldByName("NOME").AsString() + ':' + (prod.IsEmpty() ? "-" : Names(prod).join(','));
        return seen;
    };
    const QStringList plain = walk();
    ASSERT_EQ(plain.size(), 60);

    struct Case { int itemWindow, itemLimit, prodWindow, prodLimit; };
    for (const Case c : {Case{1, 20000, 1, 20000}, Case{3, 6, 2, 5}, Case{5, 8, 4, 20000}, Case{50, 20000, 50, 20000}}) {
        SCOPED_TRACE(testing::Message() << c.itemWindow << '/' << c.itemLimit << ' ' << c.prodWindow << '/' << c.prodLimit);
        item.SetDetailCache(true, c.itemWindow, "DocId", c.itemLimit);
        prod.SetDetailCache(true, c.prodWindow, "ProdId", c.prodLimit);
        EXPECT_EQ(walk(), plain);
        EXPECT_EQ(walk(), plain);  // again, from what is held (or read again after the limit)
        if (c.prodLimit == 20000) {  // nothing dropped: each product read once, windows of them per query
            EXPECT_LE(prod.DetailCacheQueries(), 2 * (37 / c.prodWindow) + 2) << prod.DetailCacheQueries();
        }
        item.SetDetailCache(false);
        prod.SetDetailCache(false);
    }
}

// A query reopened under the cache is served from memory.
TEST_F(MasterDetailTest, ReopenedQueryIsServedFromTheCache)
{
    Exec("CREATE TABLE CFOP (Id INT PRIMARY KEY, NOME VARCHAR(10))");
    Exec("INSERT INTO CFOP VALUES (1, 'a'), (2, 'b')");
    Dataset cfop(conn.get());
    cfop.SetSQL("SELECT NOME FROM CFOP ORDER BY Id");
    cfop.SetDetailCache(true);
    cfop.Open();
    Exec("DELETE FROM CFOP WHERE Id = 1");
    for (int i = 0; i < 3; ++i) {
        cfop.Close();
        cfop.Open();
        EXPECT_EQ(Names(cfop), QStringList({"a", "b"}));
    }
    EXPECT_EQ(cfop.DetailCacheQueries(), 1);
    cfop.SetSQL("SELECT NOME FROM CFOP ORDER BY Id");  // a new text reads again
    cfop.Open();
    EXPECT_EQ(Names(cfop), QStringList({"b"}));
}

} // namespace
