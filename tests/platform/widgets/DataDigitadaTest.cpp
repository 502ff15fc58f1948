// The date picker bound to a date and to a date-and-time column, typed into as a real Brazilian keyboard types (Shift
// before ":", AltGr before "/", modifiers pressed alone, Tab), stepped, pasted every way a user pastes, then left
// and posted: the column holds the date typed or pasted, or what it held when that was refused, and the refusal
// quotes what the user typed.
#include "TecladoReal.h"
#include "TestServer.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <vector>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const char* const kAdmin = "datadigitada_admin";

struct Caso {
    bool comHora;
    const char* antes;     // the column's value before; nullptr: NULL
    const char* teclas;    // as the keyboard of TecladoReal.h types them
    const char* gravado;   // the column's value after the post; nullptr: NULL
    const char* recusado;  // what the refusal quotes; nullptr: none
};

class DataDigitadaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        banco = vireo::test::createDatabase("datadigitada", kAdmin);
        QSqlQuery q(QSqlDatabase::database(kAdmin));
        ASSERT_TRUE(
            q.exec("CREATE TABLE D (ID INT AUTO_INCREMENT PRIMARY KEY, DATA DATE NULL, MOMENTO DATETIME NULL)"));
        ConnectionParams p;
        p.Socket = vireo::test::serverSocket();
        p.Database = banco;
        p.User = "root";
        conexao = std::make_unique<Connection>("datadigitada_conn");
        conexao->SetParams(p);
        conexao->Open();
        d = std::make_unique<Dataset>(conexao.get(), "D");
        d->SetSQL("SELECT * FROM D ORDER BY ID");
        d->SetUpdateTable("D", "ID");
        d->Open();

        janela = std::make_unique<QWidget>();
        data = new TNullableDateEdit(janela.get());
        momento = new TNullableDateEdit(janela.get(), true);
        proximo = new QLineEdit(janela.get());
        auto* layout = new QVBoxLayout(janela.get());
        for (QWidget* w : {static_cast<QWidget*>(data), static_cast<QWidget*>(momento), static_cast<QWidget*>(proximo)})
            layout->addWidget(w);
        data->SetDataField(d.get(), "DATA");
        momento->SetDataField(d.get(), "MOMENTO");
        janela->show();
        QApplication::setActiveWindow(janela.get());
        anterior = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
            caixas.push_back(r.Text);
            return int(mrOk);
        });
    }
    void TearDown() override
    {
        if (anterior)
            SetMessageBoxHook(anterior);
        janela.reset();
        d.reset();
        conexao.reset();
        if (!banco.isEmpty())
            vireo::test::dropDatabase(banco, kAdmin);
        QSqlDatabase::database(kAdmin, false).close();
        QSqlDatabase::removeDatabase(kAdmin);
    }

    static QString Recusa(bool comHora, const QString& citado)
    {
        return QString::fromUtf8(comHora ? "\"%1\" não é uma data válida; digite dia, mês e ano com quatro dígitos e a "
                                           "hora (dd/mm/aaaa hh:mm:ss)."
                                         : "\"%1\" não é uma data válida; digite dia, mês e ano com quatro dígitos "
                                           "(dd/mm/aaaa).")
            .arg(citado);
    }
    static QString Iso(const Field& f) { return f.IsNull() ? QString() : FormatDateTime("yyyy-mm-dd", f.AsDateTime()); }
    // The column's text as the picker shows it.
    static QString Mostrado(const QString& coluna)
    {
        return coluna.isEmpty() ? QString()
                                : coluna.mid(8, 2) + "/" + coluna.mid(5, 2) + "/" + coluna.left(4) + coluna.mid(10);
    }

    // A new row holding `antes`, the picker tabbed into, the keys typed, the picker left for the next control, the
    // row posted and read back. `colado`: what the picker shows before it is left is already what the column gets.
    void Rodar(const Caso& c, bool colado = false)
    {
        TNullableDateEdit* campo = c.comHora ? momento : data;
        const QString coluna = c.comHora ? "MOMENTO" : "DATA";
        d->Insert();
        if (c.antes)
            d->FieldByName(coluna).SetAsString(c.antes);
        caixas.clear();
        proximo->setFocus(Qt::TabFocusReason);
        campo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(campo->hasFocus());
        vireo::test::DigitarAbnt2(campo, QString::fromUtf8(c.teclas));
        const QString gravado = c.gravado ? QString::fromUtf8(c.gravado) : QString();
        if (colado) {
            EXPECT_EQ(campo->text().trimmed(), Mostrado(gravado)) << "shown while in the picker";
        }
        proximo->setFocus(Qt::TabFocusReason);
        if (c.recusado) {
            ASSERT_EQ(caixas.size(), 1u);
            EXPECT_EQ(caixas[0], Recusa(c.comHora, QString::fromUtf8(c.recusado)));
        } else {
            EXPECT_TRUE(caixas.empty()) << caixas.front().toStdString();
        }
        EXPECT_EQ(campo->text().trimmed(), Mostrado(gravado));
        d->Post();
        QSqlQuery q(QSqlDatabase::database(kAdmin));
        ASSERT_TRUE(q.exec(QString("SELECT CAST(%1 AS CHAR) FROM D WHERE ID = %2")
                               .arg(coluna)
                               .arg(d->FieldByName("ID").AsInteger())) &&
                    q.next());
        EXPECT_EQ(q.value(0).toString(), gravado);
        EXPECT_EQ(q.value(0).isNull(), c.gravado == nullptr);
    }

    QString banco;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<Dataset> d;
    std::unique_ptr<QWidget> janela;
    TNullableDateEdit* data = nullptr;
    TNullableDateEdit* momento = nullptr;
    QLineEdit* proximo = nullptr;
    std::vector<QString> caixas;
    TMessageBoxHook anterior;
};

// Separators with their modifiers, modifiers alone, Tab between sections, the empty marker and the day after it,
// more typed than a date holds; and a step (arrow, page key, wheel) after a date half typed or typed whole, which
// starts from the date typed or refuses it.
TEST_F(DataDigitadaTest, KeysOfARealKeyboardAreTheDateTyped)
{
    const Caso casos[] = {
        {false, nullptr, "15/10/2017", "2017-10-15", nullptr},
        {false, nullptr, "15{AltGr}/10{Shift}{Ctrl}/2017", "2017-10-15", nullptr},
        {false, "2020-03-04", "15\t10\t2017", "2017-10-15", nullptr},
        {false, nullptr, "1\t2\t2017", "2017-02-01", nullptr},
        {false, nullptr, "1/2\t2017", "2017-02-01", nullptr},
        {false, nullptr, "15/10/2017 00:30", nullptr, "15/10/2017 00:30"},
        {false, nullptr, "15-10-2017", nullptr, "15-10-2017"},
        {false, nullptr, "31/09/2017", nullptr, "31/09/2017"},
        // The empty marker and any day before it are no date; the day after it is one.
        {false, nullptr, "30/12/1899", nullptr, "30/12/1899"},
        {false, "2020-03-04", "30/12/1899", "2020-03-04", "30/12/1899"},
        {false, nullptr, "29/12/1899", nullptr, "29/12/1899"},
        {false, nullptr, "31/12/1899", "1899-12-31", nullptr},
        {true, nullptr, "15/10/2017 00:30", "2017-10-15 00:30:00", nullptr},
        {true, nullptr, "15/10/2017\t00\t30", "2017-10-15 00:30:00", nullptr},
        {true, nullptr, "15/10/2017 0{Shift}0:30", "2017-10-15 00:30:00", nullptr},
        {true, "2020-03-04 05:06:07", "15/10/2017 00:30:15", "2017-10-15 00:30:15", nullptr},
        {true, "2017-10-31 23:59:59", "30/11/2017", "2017-11-30 23:59:59", nullptr},
        {true, nullptr, "15/10/2017 25:00", nullptr, "15/10/2017 25:00"},
        {true, nullptr, "30/12/1899 00:00", nullptr, "30/12/1899 00:00"},
        // Steps: from 15/10/2020 a year on; from 31/01/2020 a month on (the toolkit keeps the month's last day).
        {false, "2020-03-04", "15/10{Up}", "2021-10-15", nullptr},
        {false, "2020-03-04", "31/01{Backtab}{Up}", "2020-02-29", nullptr},
        {false, "2020-03-04", "31/09{Up}", "2020-03-04", "31/09"},
        // Moved back to the month, the keys no longer spell the text: the sections are quoted.
        {false, "2020-03-04", "31/09{Backtab}{Up}", "2020-03-04", "31/09/2020"},
        {false, "2020-03-04", "31/09/2017{PgDown}", "2020-03-04", "31/09/2017"},
        {false, "2020-03-04", "31/09/2017{Wheel}", "2020-03-04", "31/09/2017"},
        {false, "2020-03-04", "15/10/2017{Wheel}", "2018-10-15", nullptr},
        {true, nullptr, "15/10/2017 00:30{Up}", "2017-10-15 00:30:01", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.comHora ? "data e hora: " : "data: ") + (c.antes ? c.antes : "NULL") + " <- " +
                     c.teclas);
        Rodar(c);
    }
}

// A paste, into an empty field or over a date, by Ctrl+V after selecting all, Shift+Insert, the context menu or a
// drop, is what typing its text gives: shown at once, stored once left, refused with the typing's words.
TEST_F(DataDigitadaTest, APasteIsReadAsTyped)
{
    ASSERT_FALSE(data->findChild<QLineEdit*>()->acceptDrops()) << "a drop on the line must reach the picker";
    ASSERT_TRUE(data->acceptDrops());
    struct Colagem {
        bool comHora;
        const char* antes;
        const char* colado;
        const char* gravado;
        const char* recusado;
    };
    const Colagem casos[] = {
        {false, "2020-03-04", "31/09/2017", "2020-03-04", "31/09/2017"},
        {false, "2020-03-04", "29/02/2019", "2020-03-04", "29/02/2019"},
        {false, nullptr, "29/02/2019", nullptr, "29/02/2019"},
        {false, nullptr, "15/10/2017", "2017-10-15", nullptr},
        {false, "2020-03-04", "15102017", "2017-10-15", nullptr},
        {false, nullptr, " 1/2/2017\n", "2017-02-01", nullptr},
        {false, nullptr, "30/12/1899", nullptr, "30/12/1899"},
        {false, nullptr, "31/12/1899", "1899-12-31", nullptr},
        {false, nullptr, "2017-10-15", nullptr, "2017-10-15"},
        {false, "2020-03-04", "15/10/2017 00:30", "2020-03-04", "15/10/2017 00:30"},
        {false, nullptr, "15/10\n2017", nullptr, "15/10\n2017"},
        {true, nullptr, "15/10/2017 00:30", "2017-10-15 00:30:00", nullptr},
        {true, "2020-03-04 05:06:07", "151020170030", "2017-10-15 00:30:00", nullptr},
        {true, "2020-03-04 05:06:07", "15/10/2017", "2017-10-15 05:06:07", nullptr},
        {true, nullptr, "31/09/2017 10:00", nullptr, "31/09/2017 10:00"},
    };
    for (const char* como : {"{CtrlA}{CtrlV:", "{ShiftIns:", "{Menu:", "{Drop:"}) {
        for (const Colagem& c : casos) {
            const std::string teclas = std::string(como) + c.colado + "}";
            SCOPED_TRACE(std::string(c.comHora ? "data e hora: " : "data: ") + (c.antes ? c.antes : "NULL") + " <- " +
                         teclas);
            Rodar({c.comHora, c.antes, teclas.c_str(), c.gravado, c.recusado}, true);
        }
    }
    // Text dropped on a picker that does not have the focus is stored at once.
    d->Insert();
    proximo->setFocus(Qt::TabFocusReason);
    caixas.clear();
    vireo::test::DigitarAbnt2(data, "{Drop:16/10/2017}");
    EXPECT_TRUE(caixas.empty());
    EXPECT_EQ(Iso(d->FieldByName("DATA")), "2017-10-16");
    d->Cancel();
}

// The middle button pastes the selection where the system keeps one (X11, Wayland); the test's platform has none.
TEST_F(DataDigitadaTest, TheMiddleButtonPastesTheSelectionAsTyped)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this platform keeps no selection to paste";
    for (const Caso& c : {Caso{false, "2020-03-04", "31/09/2017", "2020-03-04", "31/09/2017"},
                          Caso{false, nullptr, "15/10/2017", "2017-10-15", nullptr}}) {
        SCOPED_TRACE(c.teclas);
        d->Insert();
        if (c.antes)
            d->FieldByName("DATA").SetAsString(c.antes);
        caixas.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.teclas), QClipboard::Selection);
        data->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(data->findChild<QLineEdit*>(), Qt::MiddleButton);
        proximo->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(caixas, c.recusado ? std::vector<QString>{Recusa(false, c.recusado)} : std::vector<QString>{});
        EXPECT_EQ(Iso(d->FieldByName("DATA")), c.gravado ? c.gravado : "");
        d->Cancel();
    }
}

// A refusal met as the picker is left by a click on a button stops what the button does: taking what was typed
// raises the silent EAbort with the picker focused, until the date is typed again.
TEST_F(DataDigitadaTest, ARefusalMetByAClickStopsTheClicksCommand)
{
    auto* salvar = new QPushButton("Salvar ", janela.get());
    janela->layout()->addWidget(salvar);
    salvar->show();
    int salvos = 0;
    QObject::connect(salvar, &QPushButton::clicked, salvar, [&] {
        Protected(salvar, [&] {
            data->UpdateRecord();
            ++salvos;
        });
    });
    d->Insert();
    d->FieldByName("DATA").SetAsString("2020-03-04");
    caixas.clear();
    data->setFocus(Qt::TabFocusReason);
    vireo::test::DigitarAbnt2(data, "31/09/2017");
    QTest::mouseClick(salvar, Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 1u) << "the refusal alone is told";
    EXPECT_EQ(caixas[0], Recusa(false, "31/09/2017"));
    EXPECT_EQ(salvos, 0);
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(Iso(d->FieldByName("DATA")), "2020-03-04");

    // Clicked again without typing, the button does its work with the date the picker shows.
    QTest::mouseClick(salvar, Qt::LeftButton);
    EXPECT_EQ(caixas.size(), 1u);
    EXPECT_EQ(salvos, 1);
    EXPECT_EQ(Iso(d->FieldByName("DATA")), "2020-03-04");

    data->setFocus(Qt::TabFocusReason);
    vireo::test::DigitarAbnt2(data, "31/09/2017");
    QTest::mouseClick(salvar, Qt::LeftButton);
    EXPECT_EQ(caixas.size(), 2u);
    EXPECT_EQ(salvos, 1);
    EXPECT_TRUE(data->hasFocus());
    vireo::test::DigitarAbnt2(data, "30/09/2017");
    QTest::mouseClick(salvar, Qt::LeftButton);
    EXPECT_EQ(caixas.size(), 2u) << caixas.back().toStdString();
    EXPECT_EQ(salvos, 2);
    EXPECT_EQ(Iso(d->FieldByName("DATA")), "2017-09-30");
    d->Cancel();
}

}  // namespace
