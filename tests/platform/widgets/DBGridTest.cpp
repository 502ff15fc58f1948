// Grids over a master and its details, as the editors show a register and its children: a change of one row of
// the master (delete, insert and post, edit and post, cancel, refresh) re-reads each detail once, never once per
// row of the master, and every grid shows the rows of its dataset afterwards, a row moved by its sort included.
#include "TestServer.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/DBGrid.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const char* const kAdmin = "grid_admin";
constexpr int kMestres = 300;

class DBGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        banco = vireo::test::createDatabase("grid", kAdmin);
        QSqlQuery q(QSqlDatabase::database(kAdmin));
        for (const char* sql :
             {"CREATE TABLE H (HID INT AUTO_INCREMENT PRIMARY KEY, NOME VARCHAR(20))",
              "CREATE TABLE D (DID INT AUTO_INCREMENT PRIMARY KEY, HID INT, NOME VARCHAR(20))",
              "CREATE TABLE E (EID INT AUTO_INCREMENT PRIMARY KEY, DID INT, NOME VARCHAR(20))",
              "INSERT INTO H (NOME) SELECT CONCAT('h', seq) FROM seq_1_to_300",
              "INSERT INTO D (HID, NOME) SELECT HID, CONCAT('d', HID, s.l) FROM H, "
              "(SELECT 'a' AS l UNION ALL SELECT 'b' UNION ALL SELECT 'c') s ORDER BY HID, s.l",
              "INSERT INTO E (DID, NOME) SELECT DID, CONCAT('e', NOME) FROM D"})
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        ConnectionParams p;
        p.Socket = vireo::test::serverSocket();
        p.Database = banco;
        p.User = "root";
        conexao = std::make_unique<Connection>("grid_conn");
        conexao->SetParams(p);
        conexao->Open();
        h = std::make_unique<Dataset>(conexao.get(), "H");
        d = std::make_unique<Dataset>(conexao.get(), "D");
        e = std::make_unique<Dataset>(conexao.get(), "E");
        h->SetSQL("SELECT * FROM H ORDER BY HID");
        h->SetUpdateTable("H", "HID");
        d->SetSQL("SELECT * FROM D WHERE HID = :HID ORDER BY DID");
        d->SetUpdateTable("D", "DID");
        d->SetMaster(h.get());
        e->SetSQL("SELECT * FROM E WHERE DID = :DID ORDER BY EID");
        e->SetUpdateTable("E", "EID");
        e->SetMaster(d.get());
        h->Open();
        d->Open();
        e->Open();
        for (auto [grade, ds] : {std::pair{&gh, h.get()}, {&gd, d.get()}, {&ge, e.get()}}) {
            grade->SetColumns({{"NOME", "Nome", 20, {}}});
            grade->SetDataSet(ds);
        }
    }
    void TearDown() override
    {
        for (TDBGrid* g : {&gh, &gd, &ge})
            g->SetDataSet(nullptr);
        e.reset();
        d.reset();
        h.reset();
        conexao.reset();
        if (!banco.isEmpty())
            vireo::test::dropDatabase(banco, kAdmin);
        QSqlDatabase::database(kAdmin, false).close();
        QSqlDatabase::removeDatabase(kAdmin);
    }

    // SELECTs the session has run so far, prepared or not (the server's count).
    int Consultas()
    {
        QSqlQuery q(conexao->Database());
        EXPECT_TRUE(q.exec("SHOW SESSION STATUS LIKE 'Com_select'"));
        EXPECT_TRUE(q.next());
        return q.value(1).toInt();
    }

    // The names of the dataset's rows, walked the plain way; the cursor is put back.
    static QStringList Nomes(Dataset& ds)
    {
        QStringList out;
        const int aqui = ds.RecNo();
        ds.DisableControls();
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName("NOME").AsString();
        ds.SetRecNo(aqui);
        ds.EnableControls();
        return out;
    }
    static QStringList Linhas(const TDBGrid& g)
    {
        QStringList out;
        for (int r = 0; r < g.RowCount(); ++r)
            out << g.CellText(r, 0);
        return out;
    }
    void EsperarGradesIguais(const std::string& caso)
    {
        for (auto [grade, ds] : {std::pair{&gh, h.get()}, {&gd, d.get()}, {&ge, e.get()}}) {
            EXPECT_EQ(Linhas(*grade), Nomes(*ds)) << caso << ", grade de " << ds->Name().toStdString();
            EXPECT_EQ(grade->SelectedRow(), ds->RecNo() - 1) << caso << ", grade de " << ds->Name().toStdString();
        }
    }

    QString banco;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<Dataset> h, d, e;
    TDBGrid gh, gd, ge;
};

TEST_F(DBGridTest, AChangeOfOneRowReadsEachDetailOnceNotOncePerRow)
{
    ASSERT_EQ(gh.RowCount(), kMestres);
    struct Caso {
        const char* nome;
        std::function<void()> acao;
    };
    const std::vector<Caso> casos = {
        {"exclusão", [&] { h->Delete(); }},
        {"inclusão", [&] {
             h->Insert();
             h->FieldByName("NOME").SetAsString("novo");
             h->Post();
             h->Last();
         }},
        {"alteração", [&] {
             h->Edit();
             h->FieldByName("NOME").SetAsString("trocado");
             h->Post();
         }},
        {"inclusão desfeita", [&] {
             h->Insert();
             h->Cancel();
         }},
        {"releitura", [&] { h->Refresh(); }},
        {"exclusão de um detalhe", [&] { d->Delete(); }},
        {"inclusão de um detalhe", [&] {
             d->Insert();
             d->FieldByName("NOME").SetAsString("dnovo");
             d->Post();
         }},
    };
    for (const Caso& caso : casos) {
        h->SetRecNo(150);
        d->SetRecNo(2);
        EsperarGradesIguais(std::string("antes da ") + caso.nome);
        const int antes = Consultas();
        caso.acao();
        // Each detail at most once for each move of its master (an insert, its post, the move to the last row),
        // whatever the number of rows of the master.
        EXPECT_LE(Consultas() - antes, 8) << caso.nome;
        EsperarGradesIguais(std::string("depois da ") + caso.nome);
    }
}

// A detail sorted by name: a post that moves its row to the end moves its line, the others keep theirs.
TEST_F(DBGridTest, APostThatMovesARowInASortedViewMovesItsLine)
{
    d->SetIndexFieldNames("NOME");
    h->SetRecNo(7);
    ASSERT_EQ(Linhas(gd), QStringList({"d7a", "d7b", "d7c"}));
    d->First();
    d->Edit();
    d->FieldByName("NOME").SetAsString("d7z");
    d->Post();
    EXPECT_EQ(Linhas(gd), QStringList({"d7b", "d7c", "d7z"}));
    EXPECT_EQ(gd.SelectedRow(), 2);
    d->Edit();
    d->FieldByName("NOME").SetAsString("d7");
    d->Post();
    EXPECT_EQ(Linhas(gd), QStringList({"d7", "d7b", "d7c"}));
    EXPECT_EQ(gd.SelectedRow(), 0);
    EXPECT_EQ(Linhas(ge), QStringList({"ed7a"}));  // the row's own detail went along
}

} // namespace
