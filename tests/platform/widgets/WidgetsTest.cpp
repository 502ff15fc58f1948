// The data-aware widget kit over a small table on the private server.
#include "FusoHorario.h"
#include "TestServer.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

// Google Test uses this free PrintTo overload to print a QString in a failure message as quoted
// text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The admin connection creates and drops the test database and reads back what was stored, apart
// from the dataset's own connection.
const char* const kAdmin = "widgets_admin";

// Sends one key press, with no release, straight to the widget through sendEvent, whether or not
// it has the focus. text is the character the widget receives as typed, and stays empty for keys
// such as Delete or the arrows.
void Tecla(QWidget* w, Qt::Key key, const QString& text = QString())
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

// Each test gets a fresh database holding T with 25 rows and TIPO with 3 rows. ds is open on T
// ordered by ID, so RecNo n is the row with ID n throughout.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        // banco stays empty if SetUp stops before this, and TearDown then skips the drop.
        banco = vireo::test::createDatabase("widgets", kAdmin);
        QSqlQuery q(QSqlDatabase::database(kAdmin));
        ASSERT_TRUE(q.exec("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, NOME VARCHAR(20), CODIGO INT,"
                           " DATA DATE NULL, OBS TEXT NULL)"));
        ASSERT_TRUE(q.exec("CREATE TABLE TIPO (TIPO_ID INT PRIMARY KEY, DESCRICAO VARCHAR(20))"));
        ASSERT_TRUE(q.exec("INSERT INTO TIPO VALUES (1, 'Um'), (2, 'Dois'), (3, 'Tres')"));
        // Row i gets CODIGO i % 4: row 1 is 1, row 3 is 3, rows 4, 8, … are 0. Odd IDs get DATA
        // 2024-03-15 and even IDs NULL. The grid, combo and date tests below rely on these values.
        for (int i = 1; i <= 25; ++i)
            ASSERT_TRUE(q.exec(QString("INSERT INTO T (NOME, CODIGO, DATA) VALUES ('nome %1', %2, %3)")
                                   .arg(i)
                                   .arg(i % 4)
                                   .arg(i % 2 ? "'2024-03-15'" : "NULL")));
        ConnectionParams p;
        p.Socket = vireo::test::serverSocket();
        p.Database = banco;
        p.User = "root";
        conexao = std::make_unique<Connection>("widgets_conn");
        conexao->SetParams(p);
        conexao->Open();
        ds = std::make_unique<Dataset>(conexao.get(), "T");
        ds->SetSQL("SELECT * FROM T ORDER BY ID");
        // Setting the update table keyed on ID is what lets Edit, Post and Delete on ds write back
        // to T.
        ds->SetUpdateTable("T", "ID");
        ds->Open();
    }
    // The dataset goes before its connection, then the database is dropped through the admin
    // connection. The admin handle is only a temporary, so no copy of it remains when
    // removeDatabase runs.
    void TearDown() override
    {
        ds.reset();
        conexao.reset();
        if (!banco.isEmpty())
            vireo::test::dropDatabase(banco, kAdmin);
        QSqlDatabase::database(kAdmin, false).close();
        QSqlDatabase::removeDatabase(kAdmin);
    }
    QString banco;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<Dataset> ds;
};

TEST_F(WidgetsTest, GridShowsEveryRowAndFollowsTheCurrentRowBothWays)
{
    TDBGrid grid;
    // The grid finds NOME under the lowercase name "nome". The third column turns code 1 into "Um"
    // and 2 into "Dois"; any other code is shown as it is.
    grid.SetColumns({{"ID", "#", 4, {}}, {"nome", "Nome", 20, {}}, {"CODIGO", "Tipo", 8, {{"Um", "1"}, {"Dois", "2"}}}});
    grid.SetDataSet(ds.get());
    ASSERT_EQ(grid.RowCount(), 25);
    EXPECT_EQ(grid.CellText(0, 1), "nome 1");
    EXPECT_EQ(grid.CellText(0, 2), "Um");
    // Row 3 (ID 3) holds CODIGO 3, which has no text. Row 4 (ID 4) holds 0.
    EXPECT_EQ(grid.CellText(2, 2), "3");  // a code without a text shows the code
    EXPECT_EQ(grid.CellText(3, 2), "0");
    EXPECT_EQ(grid.SelectedRow(), 0);

    // RecNo counts from 1 and grid rows from 0, so RecNo 5 selects grid row 4.
    ds->SetRecNo(5);
    EXPECT_EQ(grid.SelectedRow(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 4);
    // Reading the rows for the grid left the dataset where it was.
    EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 5);

    // The other way round: picking grid row 10 moves the dataset to RecNo 11.
    grid.setCurrentIndex(grid.model()->index(10, 1));  // the user picks a line
    EXPECT_EQ(ds->RecNo(), 11);

    // Edits show at once; an insert adds a line without moving the others; cancel and delete remove it.
    ds->Edit();
    ds->FieldByName("NOME").SetAsString("trocado");
    EXPECT_EQ(grid.CellText(10, 1), "trocado");
    ds->Post();
    EXPECT_EQ(grid.CellText(10, 1), "trocado");
    ds->Insert();
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_EQ(grid.RowCount(), 26);
    ds->Cancel();
    EXPECT_EQ(grid.RowCount(), 25);
    EXPECT_EQ(grid.CellText(10, 1), "trocado");
    // Delete removes the current row, ID 11 (the renamed one), so grid row 10 now shows ID 12.
    ds->Delete();
    EXPECT_EQ(grid.RowCount(), 24);
    EXPECT_EQ(grid.CellText(10, 1), "nome 12");
    ds->Close();
    // A closed dataset leaves no rows and no selection (-1).
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.SelectedRow(), -1);
}

TEST_F(WidgetsTest, GridRowColoursComeFromTheCallback)
{
    TDBGrid grid;
    grid.SetColumns({{"ID", "#", 4, {}}});
    // The callback is asked for every row with its data and whether it is the current row; the
    // third flag is ignored here. Row index 3 is ID 4, whose CODIGO is 0, so it is the italic one.
    grid.OnCalcCellColors = [](const TDBGridRow& row, bool selected, bool, TCellStyle& style) {
        style.Italic = row.Value("CODIGO").toInt() == 0;
        if (selected)
            style.Background = Qt::red;
    };
    grid.SetDataSet(ds.get());
    EXPECT_FALSE(grid.CellStyle(0).Italic);
    EXPECT_TRUE(grid.CellStyle(3).Italic);  // ID 4: CODIGO 0
    EXPECT_EQ(grid.CellStyle(0).Background, QColor(Qt::red));
    EXPECT_NE(grid.CellStyle(1).Background, QColor(Qt::red));
    // Moving the dataset moves the selection, so the red background follows to row 1.
    ds->Next();
    EXPECT_EQ(grid.CellStyle(1).Background, QColor(Qt::red));

    std::vector<QChar> teclas;
    // The callback receives the key's character: Return sent with text "\r" arrives as QChar 13.
    grid.OnKeyPress = [&](QChar c) { teclas.push_back(c); };
    Tecla(&grid, Qt::Key_Return, "\r");
    ASSERT_EQ(teclas.size(), 1u);
    EXPECT_EQ(teclas[0], QChar(13));
}

TEST_F(WidgetsTest, NavigatorMovesByOneAndByTenAndDisablesAtTheEnds)
{
    TDBNavigator nav;
    nav.SetDataSet(ds.get());
    // Builds one digit per navigator button in the order of its enum, 1 where the button is
    // enabled. On the first record the first three are off and the last three on; on the last
    // record it is the reverse; with the dataset closed all are off.
    auto habilitados = [&] {
        QString s;
        for (int b = 0; b < TDBNavigator::nbCount; ++b)
            s += nav.ButtonOf(TDBNavigator::Button(b))->isEnabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(habilitados(), "000111");
    // Starting at 1, the steps trace a page of 10 rows: 1→11, then 12, back a page to 2. A page
    // back from 2 stops at 1. Last goes to 25, a page forward from 25 stays at 25, then 24, then
    // First gives 1.
    const std::pair<TDBNavigator::Button, int> passos[] = {
        {TDBNavigator::nbNextPage, 11}, {TDBNavigator::nbNext, 12},  {TDBNavigator::nbPriorPage, 2},
        {TDBNavigator::nbPriorPage, 1}, {TDBNavigator::nbLast, 25},  {TDBNavigator::nbNextPage, 25},
        {TDBNavigator::nbPrior, 24},    {TDBNavigator::nbFirst, 1},
    };
    for (const auto& [botao, recNo] : passos) {
        nav.BtnClick(botao);
        EXPECT_EQ(ds->RecNo(), recNo) << botao;
    }
    ds->Last();
    EXPECT_EQ(habilitados(), "111000");
    ds->SetRecNo(7);
    // Clicking the real button takes the same path as BtnClick: 7 becomes 17. In the middle of the
    // table every button is enabled.
    nav.ButtonOf(TDBNavigator::nbNextPage)->click();
    EXPECT_EQ(ds->RecNo(), 17);
    EXPECT_EQ(habilitados(), "111111");
    ds->Close();
    EXPECT_EQ(habilitados(), "000000");
}

TEST_F(WidgetsTest, EditAndMemoShowTheFieldAndWriteWhatIsTyped)
{
    TDBEdit edit;
    edit.SetDataField(ds.get(), "NOME");
    EXPECT_EQ(edit.text(), "nome 1");
    // The edit's maximum length comes from the column's VARCHAR(20).
    EXPECT_EQ(edit.maxLength(), 20);
    ds->Next();
    EXPECT_EQ(edit.text(), "nome 2");

    edit.setCursorPosition(edit.text().size());
    // A single typed key is enough to put the dataset into dsEdit and write the field; the value
    // is written before the edit is left.
    Tecla(&edit, Qt::Key_X, "x");
    EXPECT_EQ(ds->State(), dsEdit);
    EXPECT_EQ(ds->FieldByName("NOME").AsString(), "nome 2x");
    ds->Cancel();
    EXPECT_EQ(edit.text(), "nome 2");

    // OBS is NULL on row 2, so the memo starts empty. After the post, Next and Prior re-read the
    // row, and the admin query confirms that "a" reached the table.
    TDBMemo memo;
    memo.SetDataField(ds.get(), "OBS");
    EXPECT_TRUE(memo.toPlainText().isEmpty());
    Tecla(&memo, Qt::Key_A, "a");
    EXPECT_EQ(ds->FieldByName("OBS").AsString(), "a");
    ds->Post();
    ds->Next();
    ds->Prior();
    EXPECT_EQ(memo.toPlainText(), "a");
    QSqlQuery q(QSqlDatabase::database(kAdmin));
    ASSERT_TRUE(q.exec("SELECT OBS FROM T WHERE ID = 2") && q.next());
    EXPECT_EQ(q.value(0).toString(), "a");
}

TEST_F(WidgetsTest, CodedComboKeepsShownTextAndStoredCode)
{
    TCodedComboBox combo;
    // Each item is a shown text and a stored code. With nothing chosen, ValueAsInteger returns the
    // given default (-7), which is how "-1" can be told apart as a real code.
    combo.SetItems({{"Nenhum", "-1"}, {"Original", "0"}, {"Retificadora", "1"}});
    EXPECT_FALSE(combo.HasText());
    EXPECT_EQ(combo.ValueAsInteger(-7), -7);
    combo.SetValue("1");
    EXPECT_EQ(combo.currentText(), "Retificadora");
    EXPECT_EQ(combo.ValueAsInteger(-7), 1);
    combo.SetValue("-1");
    EXPECT_EQ(combo.ValueAsInteger(-7), -1);
    // An unknown code clears the choice rather than keeping the previous one.
    combo.SetValue("9");  // no such code: nothing chosen
    EXPECT_FALSE(combo.HasText());
    combo.SetValue("0");
    Tecla(&combo, Qt::Key_Delete);
    EXPECT_FALSE(combo.HasText());

    // Bound: shows the row's code and writes the chosen one; Delete stores NULL.
    TCodedComboBox tipo;
    tipo.SetItems({{"Zero", "0"}, {"Um", "1"}, {"Dois", "2"}, {"Tres", "3"}});
    // Row 1 holds CODIGO 1, so the combo shows "Um"; row 2 holds 2, so it shows "Dois".
    tipo.SetDataField(ds.get(), "CODIGO");
    EXPECT_EQ(tipo.currentText(), "Um");
    ds->Next();
    EXPECT_EQ(tipo.currentText(), "Dois");
    tipo.setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick. The
    // signal is emitted by hand so the combo writes code 3 into the field.
    Q_EMIT tipo.activated(3);
    EXPECT_EQ(ds->State(), dsEdit);
    EXPECT_EQ(ds->FieldByName("CODIGO").AsInteger(), 3);
    Tecla(&tipo, Qt::Key_Delete);
    EXPECT_TRUE(ds->FieldByName("CODIGO").IsNull());
    // With nothing chosen, Down picks the first item, "Zero", and stores code 0 rather than NULL.
    Tecla(&tipo, Qt::Key_Down);  // the keyboard picks too
    EXPECT_EQ(tipo.currentText(), "Zero");
    EXPECT_FALSE(ds->FieldByName("CODIGO").IsNull());
    EXPECT_EQ(ds->FieldByName("CODIGO").AsInteger(), 0);
    // Cancel brings back the stored row, and with it the text "Dois".
    ds->Cancel();
    EXPECT_EQ(tipo.currentText(), "Dois");
}

TEST_F(WidgetsTest, LookupComboListsAnotherDatasetAndStoresTheKey)
{
    Dataset tipos(conexao.get(), "TIPO");
    tipos.SetSQL("SELECT * FROM TIPO ORDER BY TIPO_ID");
    tipos.Open();
    // tipos is left on its last record, to check that filling the list does not move it.
    tipos.Last();
    TDBLookupComboBox combo;
    combo.SetListSource(&tipos, "TIPO_ID", "DESCRICAO");
    EXPECT_EQ(tipos.RecNo(), 3);  // the list's own position is left alone
    ASSERT_EQ(combo.count(), 3);
    combo.SetDataField(ds.get(), "CODIGO");
    EXPECT_EQ(combo.currentText(), "Um");
    // Row 4 holds CODIGO 0, which matches no TIPO_ID, so nothing is chosen.
    ds->SetRecNo(4);  // CODIGO 0: no such key
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.setCurrentIndex(1);
    // List index 1 is TIPO_ID 2, and the key goes into CODIGO.
    Q_EMIT combo.activated(1);
    EXPECT_EQ(ds->FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(combo.KeyValue().toInt(), 2);
}

TEST_F(WidgetsTest, NullableDateEditIsEmptyOrHoldsADate)
{
    TNullableDateEdit data;
    EXPECT_FALSE(data.HasText());
    // An empty editor gives a zero value rather than some default date.
    EXPECT_TRUE(data.Value().IsZero());
    EXPECT_TRUE(data.text().trimmed().isEmpty());
    data.SetValue(EncodeDate(2024, 2, 29));
    EXPECT_TRUE(data.HasText());
    EXPECT_EQ(data.Value(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(data.text(), "29/02/2024");
    // The calendar the user picks from speaks Portuguese.
    data.calendarWidget()->setCurrentPage(2024, 2);
    auto* mes = data.calendarWidget()->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(mes, nullptr);
    EXPECT_EQ(mes->text().toLower(), "fevereiro");
    // Delete empties it from a selection of the whole date, not from one section.
    data.setCurrentSectionIndex(0);
    Tecla(&data, Qt::Key_Delete);
    EXPECT_EQ(data.Value(), EncodeDate(2024, 2, 29));
    data.findChild<QLineEdit*>()->selectAll();
    Tecla(&data, Qt::Key_Delete);
    EXPECT_FALSE(data.HasText());

    // The second constructor argument adds the time, with seconds, to the shown text.
    TNullableDateEdit comHora(nullptr, true);
    comHora.SetValue(EncodeDateTime(2024, 1, 31, 23, 59, 59));
    EXPECT_EQ(comHora.text(), "31/01/2024 23:59:59");
    EXPECT_EQ(comHora.Value(), EncodeDateTime(2024, 1, 31, 23, 59, 59));

    // Bound: a NULL date shows empty; emptying a date stores NULL.
    TNullableDateEdit ligado;
    // Row 1 (odd ID) has a date; row 2 has NULL and shows empty. ClearValue on row 1 puts the
    // dataset into dsEdit and the field becomes NULL, and the query confirms the post.
    ligado.SetDataField(ds.get(), "DATA");
    EXPECT_EQ(ligado.Value(), EncodeDate(2024, 3, 15));
    ds->Next();
    EXPECT_FALSE(ligado.HasText());
    ds->Prior();
    ligado.ClearValue();
    EXPECT_EQ(ds->State(), dsEdit);
    EXPECT_TRUE(ds->FieldByName("DATA").IsNull());
    ds->Post();
    QSqlQuery q(QSqlDatabase::database(kAdmin));
    ASSERT_TRUE(q.exec("SELECT DATA IS NULL FROM T WHERE ID = 1") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// Under Brazil's zone the first hour of the days summer time began, which its clock skips, is shown, picked and kept
// as it is.
TEST_F(WidgetsTest, NullableDateEditKeepsTheFirstHourOfTheDaySummerTimeBegan)
{
    using namespace vireo::test;
    FusoHorario fuso(kSaoPaulo);
    // The test stops unless the zone in effect really lacks the first hour of that day. Times
    // 00:00 and 00:30:15 fall in that hour; 23:59:59 is an ordinary hour of the same day.
    ASSERT_TRUE(SemPrimeiraHora(kInicioDoVerao2017)) << "o fuso pedido não vale";
    TNullableDateEdit comHora(nullptr, true);
    for (const QTime& hora : {QTime(0, 0), QTime(0, 30, 15), QTime(23, 59, 59)}) {
        const TDateTime t = EncodeDateTime(2017, 10, 15, hora.hour(), hora.minute(), hora.second());
        comHora.SetValue(t);
        EXPECT_EQ(comHora.text(), "15/10/2017 " + hora.toString()) << hora.toString().toStdString();
        EXPECT_EQ(comHora.Value(), t) << hora.toString().toStdString();
    }
    // A day picked from the calendar starts at its midnight.
    TNullableDateEdit data;
    // The calendar's own setDate gives the day at midnight, both with and without the time shown.
    data.setDate(kInicioDoVerao2018);
    EXPECT_EQ(data.text(), "04/11/2018");
    EXPECT_EQ(data.Value(), EncodeDate(2018, 11, 4));
    TNullableDateEdit diaComHora(nullptr, true);
    diaComHora.setDate(kInicioDoVerao2018);
    EXPECT_EQ(diaComHora.Value(), EncodeDate(2018, 11, 4));
}

// What the user types, keys as they come, into a picker bound to a date and to a date-and-time column, left for the
// next control and posted: the date typed, with its separators or without; a date that does not exist, a year short
// of its digits, a month or an hour out of range refused naming what was typed, the date held before kept. Under
// Brazil's zone too, where the first hour of 15/10/2017 does not exist on the clock.
TEST_F(WidgetsTest, NullableDateEditStoresWhatIsTyped)
{
    using namespace vireo::test;
    QSqlQuery q(QSqlDatabase::database(kAdmin));
    // A table of its own with a nullable DATE and a nullable DATETIME, so both pickers are bound
    // to a column of each kind.
    ASSERT_TRUE(q.exec("CREATE TABLE D (ID INT AUTO_INCREMENT PRIMARY KEY, DATA DATE NULL, MOMENTO DATETIME NULL)"));
    Dataset d(conexao.get(), "D");
    d.SetSQL("SELECT * FROM D ORDER BY ID");
    d.SetUpdateTable("D", "ID");
    d.Open();

    // The window is shown and active so that moving the focus really leaves a picker. proximo is
    // the control Tab reaches next.
    QWidget janela;
    auto* data = new TNullableDateEdit(&janela);
    auto* momento = new TNullableDateEdit(&janela, true);
    auto* proximo = new QLineEdit(&janela);
    auto* layout = new QVBoxLayout(&janela);
    for (QWidget* w : {static_cast<QWidget*>(data), static_cast<QWidget*>(momento), static_cast<QWidget*>(proximo)})
        layout->addWidget(w);
    data->SetDataField(&d, "DATA");
    momento->SetDataField(&d, "MOMENTO");
    janela.show();
    QApplication::setActiveWindow(&janela);

    std::vector<QString> caixas;
    // The hook records each message box's text and answers OK, so no real box appears and refusals
    // can be counted.
    const TMessageBoxHook anterior = SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        caixas.push_back(r.Text);
        return int(mrOk);
    });
    const QString naoData = QString::fromUtf8("\"%1\" não é uma data válida; digite dia, mês e ano com quatro dígitos "
                                              "(dd/mm/aaaa).");
    const QString naoDataHora = QString::fromUtf8("\"%1\" não é uma data válida; digite dia, mês e ano com quatro "
                                                  "dígitos e a hora (dd/mm/aaaa hh:mm:ss).");
    struct Caso {
        bool comHora;
        const char* antes;     // the column's value before the typing; nullptr: NULL
        const char* digitado;
        const char* gravado;   // the column's value after the post; nullptr: NULL
        const char* recusado;  // what the refusal quotes; nullptr: taken
    };
    const Caso casos[] = {
        {false, nullptr, "15/10/2017", "2017-10-15", nullptr},
        {false, nullptr, "15102017", "2017-10-15", nullptr},
        {false, nullptr, "1/10/2017", "2017-10-01", nullptr},
        {false, nullptr, "4/5/2017", "2017-05-04", nullptr},
        {false, "2020-03-04", "15/10/2017", "2017-10-15", nullptr},
        // The toolkit shows 28/02 while the month is typed before the year; the day typed is the one taken.
        {false, nullptr, "29/02/2024", "2024-02-29", nullptr},
        {false, nullptr, "31/09/2017", nullptr, "31/09/2017"},
        {false, "2020-03-04", "31/09/2017", "2020-03-04", "31/09/2017"},
        {false, nullptr, "29/02/2023", nullptr, "29/02/2023"},
        {false, nullptr, "15/10/17", nullptr, "15/10/17"},
        {false, nullptr, "15/13/2017", nullptr, "15/13/2017"},
        {false, nullptr, "00/10/2017", nullptr, "00/10/2017"},
        {true, nullptr, "15/10/2017 00:30", "2017-10-15 00:30:00", nullptr},
        {true, nullptr, "151020170030", "2017-10-15 00:30:00", nullptr},
        {true, nullptr, "15/10/2017 00:30:15", "2017-10-15 00:30:15", nullptr},
        {true, "2020-03-04 05:06:07", "15/10/2017 00:30", "2017-10-15 00:30:00", nullptr},
        // Only the date typed: the time held stays.
        {true, "2017-10-31 23:59:59", "30/11/2017", "2017-11-30 23:59:59", nullptr},
        {true, nullptr, "1/2/2017 3:4", "2017-02-01 03:04:00", nullptr},
        {true, nullptr, "15/10/2017 25:00", nullptr, "15/10/2017 25:00"},
        {true, "2020-03-04 05:06:07", "31/09/2017 10:00", "2020-03-04 05:06:07", "31/09/2017 10:00"},
    };
    // Every case runs twice: under the process's zone, then under São Paulo's. The zone object
    // lives for one pass of the loop.
    for (const char* zona : {static_cast<const char*>(nullptr), kSaoPaulo}) {
        std::unique_ptr<FusoHorario> fuso;
        if (zona) {
            fuso = std::make_unique<FusoHorario>(zona);
            ASSERT_TRUE(SemPrimeiraHora(kInicioDoVerao2017)) << "o fuso pedido não vale";
        }
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(zona ? zona : "fuso do processo") + ": " + c.digitado);
            TNullableDateEdit* campo = c.comHora ? momento : data;
            const QString coluna = c.comHora ? "MOMENTO" : "DATA";
            // Each case inserts a fresh row, setting antes on it first, so no value carries over
            // from the case before.
            d.Insert();
            if (c.antes)
                d.FieldByName(coluna).SetAsString(c.antes);
            caixas.clear();
            // Focusing proximo first means the picker is entered anew, by Tab, for each case.
            proximo->setFocus(Qt::TabFocusReason);
            campo->setFocus(Qt::TabFocusReason);  // tabbed into: its first section taken
            ASSERT_TRUE(campo->hasFocus());
            // keyClicks types the text one key at a time, as a user would, with press and release.
            QTest::keyClicks(campo, QString::fromUtf8(c.digitado));
            proximo->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(campo->hasFocus(), c.recusado != nullptr) << "a refused date is typed again where it was typed";
            if (c.recusado) {
                ASSERT_EQ(caixas.size(), 1u);
                EXPECT_EQ(caixas[0], (c.comHora ? naoDataHora : naoData).arg(QString::fromUtf8(c.recusado)));
            } else {
                EXPECT_TRUE(caixas.empty()) << caixas.front().toStdString();
            }
            // The picker shows and holds what the column gets.
            const QString gravado = c.gravado ? QString::fromUtf8(c.gravado) : QString();
            // Rebuilds the shown text from the stored one: "2017-10-15 00:30:00" gives "15" + "/"
            // + "10" + "/" + "2017" + " 00:30:00". For a date alone, mid(10) is empty.
            EXPECT_EQ(campo->text().trimmed(),
                      c.gravado ? gravado.mid(8, 2) + "/" + gravado.mid(5, 2) + "/" + gravado.left(4) + gravado.mid(10)
                                : QString());
            if (c.gravado) {
                // In FormatDateTime's pattern "nn" stands for minutes and "mm" for the month.
                EXPECT_EQ(FormatDateTime(c.comHora ? "yyyy-mm-dd hh:nn:ss" : "yyyy-mm-dd", campo->Value()), gravado);
            } else {
                EXPECT_TRUE(campo->Value().IsZero());
            }
            d.Post();
            // CAST AS CHAR makes the stored value compare as text, while a NULL column still reads
            // as null; isNull checks this separately.
            ASSERT_TRUE(q.exec(QString("SELECT CAST(%1 AS CHAR) FROM D WHERE ID = %2")
                                   .arg(coluna)
                                   .arg(d.FieldByName("ID").AsInteger())) &&
                        q.next());
            EXPECT_EQ(q.value(0).toString(), gravado);
            EXPECT_EQ(q.value(0).isNull(), c.gravado == nullptr);
        }
    }
    SetMessageBoxHook(anterior);
}

TEST(ExceptionHandlerTest, ProtectedRoutesFailuresToTheOneHandler)
{
    std::vector<QString> vistos;
    // The handler records each failure and throws from its second call, to show what Protected
    // does when the handler itself fails.
    TExceptionHandler anterior = SetExceptionHandler([&](QWidget*, const std::exception& e) {
        vistos.push_back(QString::fromUtf8(e.what()));
        if (vistos.size() == 2)
            throw Exception("falhou no tratamento");
    });
    std::vector<QString> caixas;
    TMessageBoxHook caixaAnterior = SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        caixas.push_back(r.Text);
        return int(mrOk);
    });
    // Protected returns true only when the action ends without throwing.
    EXPECT_TRUE(Protected(nullptr, [] {}));
    EXPECT_FALSE(Protected(nullptr, [] { throw EConvertError("primeiro"); }));
    EXPECT_FALSE(Protected(nullptr, [] { throw std::runtime_error("segundo"); }));
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0], "primeiro");
    // A handler that fails does not lose the failure: it is shown.
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], "falhou no tratamento");
    // The silent exception reaches neither the handler nor a box: its operation has already spoken.
    EXPECT_FALSE(Protected(nullptr, [] { throw EAbort(); }));
    EXPECT_EQ(vistos.size(), 2u);
    EXPECT_EQ(caixas.size(), 1u);
    // Restoring the previous handler and hook keeps this test's captures from reaching later
    // tests.
    SetExceptionHandler(anterior);
    SetMessageBoxHook(caixaAnterior);
}

}  // namespace
