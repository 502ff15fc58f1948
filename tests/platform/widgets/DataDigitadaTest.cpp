// The date picker bound to a date and to a date-and-time column, typed into as a real Brazilian keyboard types (Shift
// before ":", AltGr before "/", modifiers pressed alone, Tab), stepped, pasted every way a user pastes, then left
// and posted: the column holds the date typed or pasted, or what it held when that was refused, and the refusal
// quotes what the user typed. A refusal stands, whatever met it, until the field is typed into or emptied again.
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
    // The field tabbed into, unless the keys start with a mouse click, which gives it the focus where it lands.
    static void Entrar(TNullableDateEdit* campo, const char* teclas)
    {
        if (!QString::fromUtf8(teclas).startsWith("{Click:")) {
            campo->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(campo->hasFocus());
        }
    }
    static QString Iso(const Field& f) { return f.IsNull() ? QString() : FormatDateTime("yyyy-mm-dd", f.AsDateTime()); }
    // The column's text as the picker shows it.
    static QString Mostrado(const QString& coluna)
    {
        return coluna.isEmpty() ? QString()
                                : coluna.mid(8, 2) + "/" + coluna.mid(5, 2) + "/" + coluna.left(4) + coluna.mid(10);
    }

    // A new row holding `antes`, the picker tabbed or clicked into, the keys typed, the picker left for the next control, the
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
        Entrar(campo, c.teclas);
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
// more typed than a date holds; a step (arrow, page key, wheel) after a date half typed or typed whole, which starts
// from the date typed or refuses it; Backspace or Delete, which takes back what was typed in a section and empties the
// field only from a selection of it.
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
        {true, nullptr, "15/10/2017 00:30:001", nullptr, "15/10/2017 00:30:001"},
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
        // A digit taken back in the day, the month, the year or the hour: the section shows what it showed, and
        // nothing else changes; nothing typed, there is nothing to take back.
        {false, "2025-02-28", "3{Backspace}", "2025-02-28", nullptr},
        {false, "2025-02-28", "3{Delete}", "2025-02-28", nullptr},
        {false, "2025-02-28", "\t1{Backspace}", "2025-02-28", nullptr},
        {false, "2025-02-28", "\t\t2{Backspace}", "2025-02-28", nullptr},
        {false, "2025-02-28", "{Click:4}1{Backspace}", "2025-02-28", nullptr},
        {false, "2025-02-28", "{Backspace}", "2025-02-28", nullptr},
        {true, "2025-02-28 10:00:00", "\t\t\t1{Backspace}", "2025-02-28 10:00:00", nullptr},
        {false, "2025-02-28", "3{Backspace}31/12/2024", "2024-12-31", nullptr},
        {false, "2025-02-28", "31/1{Backspace}12/2024", "2024-12-31", nullptr},
        // Backspace takes back the last key, in whatever section it went, the cursor back where it went: after a
        // section that moved on by itself, after a whole date and a click, key after key (a separator that showed
        // nothing goes with the key before it), back to the empty field it was.
        {false, "2025-02-28", "15{Backspace}4", "2025-02-14", nullptr},
        {false, "2025-02-28", "{Click:1}15{Delete}4", "2025-02-14", nullptr},
        {false, "2025-02-28", "30/12/2024{Click:1}3{Backspace}", "2024-12-30", nullptr},
        {false, "2025-02-28", "30/12/2024{Click:1}3{Backspace}1", "2024-12-01", nullptr},
        {false, "2025-02-28", "31/12{Backspace}{Backspace}{Backspace}", "2025-02-03", nullptr},
        {false, "2025-02-28", "31/12{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}", "2025-02-28", nullptr},
        {false, "2025-02-28", "{Click:4}31/12/2024{Backspace}5", "2025-12-31", nullptr},
        {false, nullptr, "1{Backspace}", nullptr, nullptr},
        {true, "2025-02-28 10:00:00", "{Click:12}23{Backspace}{Backspace}1", "2025-02-28 01:00:00", nullptr},
        // Emptied from a selection of it, never from a separator selected by a double click.
        {false, "2025-02-28", "{CtrlA}{Backspace}", nullptr, nullptr},
        {false, "2025-02-28", "31/1{CtrlA}{Delete}", nullptr, nullptr},
        {false, "2025-02-28", "{DClick:2}{Delete}", "2025-02-28", nullptr},
        {false, "2025-02-28", "{DClick:5}{Backspace}", "2025-02-28", nullptr},
        {false, "2025-02-28", "31/12/2024{DClick:2}{Delete}", "2025-02-28", "31/12/202"},
        {false, "2025-02-28", "31/12/2024{DClick:2}5", "2024-12-05", nullptr},
        {true, "2025-02-28 10:00:00", "{DClick:13}{Backspace}", "2025-02-28 10:00:00", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.comHora ? "data e hora: " : "data: ") + (c.antes ? c.antes : "NULL") + " <- " +
                     c.teclas);
        Rodar(c);
    }
}

// A whole date typed or pasted over a field that shows another is the date typed, never judged against the date shown:
// a "3" over a February day is the first digit of 31, not day 03 that would send the "1" to the month; a month typed
// over the 31st is not cut to that month's last day. The same whether the field is left for the next control, by
// Enter or by a click on a button that reads it (the date shown × the keys × how it is left).
TEST_F(DataDigitadaTest, AWholeDateTypedOverAnotherIsTheDateTyped)
{
    auto* salvar = new QPushButton("Salvar", janela.get());
    janela->layout()->addWidget(salvar);
    salvar->show();
    QObject::connect(salvar, &QPushButton::clicked, salvar, [&] {
        Protected(salvar, [&] {
            data->UpdateRecord();
            momento->UpdateRecord();
        });
    });
    const Caso casos[] = {
        {false, "2025-02-28", "31/12/2024", "2024-12-31", nullptr},
        {false, "2025-02-28", "{CtrlA}31/12/2024", "2024-12-31", nullptr},
        {false, "2025-02-28", "31122024", "2024-12-31", nullptr},
        {false, "2025-02-28", "31/01/2025", "2025-01-31", nullptr},
        {false, "2025-02-28", "{CtrlA}30/01/2025", "2025-01-30", nullptr},
        {false, "2025-02-28", "{CtrlV:31/12/2024}", "2024-12-31", nullptr},
        {false, "2025-02-28", "{CtrlA}{CtrlV:30/01/2025}", "2025-01-30", nullptr},
        {false, "2025-02-28", "{ShiftIns:31/01/2025}", "2025-01-31", nullptr},
        {false, "2025-02-28", "{Drop:31/12/2024}", "2024-12-31", nullptr},
        {false, "2024-02-29", "31/03/2024", "2024-03-31", nullptr},
        {false, "2024-02-29", "30/02/2024", "2024-02-29", "30/02/2024"},
        {false, "2025-04-30", "31/05/2025", "2025-05-31", nullptr},
        {false, "2025-04-30", "31/04/2025", "2025-04-30", "31/04/2025"},
        // A day of 29, 30 or 31 typed first, the month and year after it; only the day: no 31 of February.
        {false, "2025-02-15", "29\t02\t2024", "2024-02-29", nullptr},
        {false, "2025-02-15", "30\t01", "2025-01-30", nullptr},
        {false, "2025-02-15", "31", "2025-02-15", "31"},
        // Typed over one section, the others as shown.
        {false, "2025-02-28", "\t12", "2025-12-28", nullptr},
        {false, "2025-01-31", "\t02", "2025-01-31", "31/02/2025"},
        // Moved back by the arrows, or all selected again, while typing.
        {false, "2025-02-28", "31/12/2024{Left}{Left}01", "2024-12-01", nullptr},
        {false, "2025-02-28", "31/12/20{CtrlA}30/01/2025", "2025-01-30", nullptr},
        // Typed anew after a refusal, from the first section the refusal selects.
        {false, "2025-02-28", "30/12/1899\t30/11/2026", "2026-11-30", "30/12/1899"},
        {true, "2025-02-28 10:00:00", "31/12/2024 23:59:59", "2024-12-31 23:59:59", nullptr},
        {true, "2025-02-28 10:00:00", "31/01/2025", "2025-01-31 10:00:00", nullptr},
        {true, "2024-02-29 10:00:00", "{CtrlV:30/01/2025 08:30}", "2025-01-30 08:30:00", nullptr},
        // Clicked into wherever the pointer is (the month at 4, the year at 8, past the text), on a keyboard that
        // sends modifiers alone: a whole date typed there, in three groups or eight digits, is the date typed.
        {false, "2025-02-28", "{Click:4}31/12/2024", "2024-12-31", nullptr},
        {false, "2025-02-28", "{Click:8}31/12/2024", "2024-12-31", nullptr},
        {false, "2025-02-28", "{Click:End}31/12/2024", "2024-12-31", nullptr},
        {false, "2025-02-28", "{Click:4}31122024", "2024-12-31", nullptr},
        {false, "2025-02-28", "{Click:End}31122024", "2024-12-31", nullptr},
        {false, "2025-02-28", "{Click:4}31\t12\t2024", "2024-12-31", nullptr},
        {false, "2025-02-28", "{Click:End}31\t12\t2024", "2024-12-31", nullptr},
        {false, "2025-02-28", "{Click:4}3{Shift}1{AltGr}/1{Ctrl}2/2024", "2024-12-31", nullptr},
        {false, "2025-02-28", "{Click:4}01/3/2025", "2025-03-01", nullptr},
        {false, "2025-02-28", "{Click:4}31/02/2024", "2025-02-28", "31/02/2024"},
        // What fills only the sections from the click on changes those: a month, a year, a month and its year.
        {false, "2025-02-28", "{Click:4}12", "2025-12-28", nullptr},
        {false, "2025-02-28", "{Click:4}3", "2025-03-28", nullptr},
        {false, "2025-02-28", "{Click:8}2024", "2024-02-28", nullptr},
        {false, "2025-02-28", "{Click:End}2024", "2024-02-28", nullptr},
        {false, "2025-02-28", "{Click:4}12/2024", "2024-12-28", nullptr},
        {false, "2025-02-28", "{Click:4}1\t2024", "2024-01-28", nullptr},
        {false, "2025-02-28", "{Click:4}122024", "2024-12-28", nullptr},
        {false, "2025-01-31", "{Click:4}04", "2025-01-31", "31/04/2025"},
        {false, "2025-02-28", "{Click:4}13", "2025-02-28", "28/13/2025"},
        {false, "2025-02-28", "{Click:End}24", "2025-02-28", "28/02/24"},
        // A day and a month typed from the year are no whole date: the year is not left as it was shown.
        {false, "2025-02-28", "{Click:End}31/12", "2025-02-28", "31/12"},
        {true, "2025-02-28 10:00:00", "{Click:4}31/12/2024", "2024-12-31 10:00:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:4}31122024", "2024-12-31 10:00:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:4}31\t12\t2024", "2024-12-31 10:00:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:8}31/12/2024 23:59", "2024-12-31 23:59:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:12}31/12/2024", "2024-12-31 10:00:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:End}31/12/2024", "2024-12-31 10:00:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:12}23{Shift}:59", "2025-02-28 23:59:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:4}12/2024", "2024-12-28 10:00:00", nullptr},
        // From the year or the time of a date and time the digits fill the sections from there to the seconds: never
        // read again as a whole date whose year the keys did not spell, by their count or by a digit past the seconds,
        // which is refused. Eight digits whose day or month would move on alone are no whole date either.
        {true, "2024-03-01 10:00:00", "{Click:8}20252359", "2025-03-01 23:59:00", nullptr},
        {true, "2024-03-01 10:00:00", "{Click:8}2025 23{Shift}:59", "2025-03-01 23:59:00", nullptr},
        {true, "2024-03-01 10:00:00", "{Click:8}20252359001", "2024-03-01 10:00:00", "01/03/2025 23:59:001"},
        {true, "2025-02-28 10:00:00", "{Click:4}20252359", "2025-02-28 10:00:00", "28/2/0252 3:59:00"},
        {true, "2025-02-28 10:00:00", "{Click:12}2359", "2025-02-28 23:59:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:12}235900", "2025-02-28 23:59:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:12}2359001", "2025-02-28 10:00:00", "28/02/2025 23:59:001"},
        {true, "2025-02-28 10:00:00", "{Click:12}31122024", "2025-02-28 10:00:00", "28/02/2025 3:11:22024"},
        {true, "2025-02-28 10:00:00", "{Click:15}5930", "2025-02-28 10:59:30", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:15}59304", "2025-02-28 10:00:00", "28/02/2025 10:59:304"},
        {true, "2025-02-28 10:00:00", "{Click:18}45", "2025-02-28 10:00:45", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:18}457", "2025-02-28 10:00:00", "28/02/2025 10:00:457"},
        {true, "2025-02-28 10:00:00", "{Click:12}2359001{Backspace}", "2025-02-28 23:59:00", nullptr},
        // Past the text, the keys spell a whole date as in a date: a digit past the seconds, or eight digits, or
        // keys taken back and typed again.
        {true, "2025-02-28 10:00:00", "{Click:End}4122024", "2024-12-04 10:00:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:End}31122024", "2024-12-31 10:00:00", nullptr},
        {true, "2025-02-28 10:00:00", "{Click:End}412{Backspace}22024", "2024-12-04 10:00:00", nullptr},
    };
    for (const char* saida : {"next control", "Enter", "button"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(saida) + (c.comHora ? ", data e hora: " : ", data: ") + c.antes + " <- " +
                         c.teclas);
            TNullableDateEdit* campo = c.comHora ? momento : data;
            const QString coluna = c.comHora ? "MOMENTO" : "DATA";
            d->Insert();
            d->FieldByName(coluna).SetAsString(c.antes);
            caixas.clear();
            proximo->setFocus(Qt::TabFocusReason);
            Entrar(campo, c.teclas);
            vireo::test::DigitarAbnt2(campo, QString::fromUtf8(c.teclas));
            if (saida == std::string("Enter"))
                vireo::test::DigitarAbnt2(campo, "{Enter}");
            else if (saida == std::string("button"))
                QTest::mouseClick(salvar, Qt::LeftButton);
            proximo->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(caixas, c.recusado ? std::vector<QString>{Recusa(c.comHora, QString::fromUtf8(c.recusado))}
                                         : std::vector<QString>{});
            EXPECT_EQ(campo->text().trimmed(), Mostrado(QString::fromUtf8(c.gravado)));
            d->Post();
            QSqlQuery q(QSqlDatabase::database(kAdmin));
            ASSERT_TRUE(q.exec(QString("SELECT CAST(%1 AS CHAR) FROM D WHERE ID = %2")
                                   .arg(coluna)
                                   .arg(d->FieldByName("ID").AsInteger())) &&
                        q.next());
            EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(c.gravado));
        }
    }

    // While it is typed, the field shows the keys, not a day cut to the month shown.
    d->Insert();
    d->FieldByName("DATA").SetAsString("2025-02-28");
    proximo->setFocus(Qt::TabFocusReason);
    data->setFocus(Qt::TabFocusReason);
    for (const auto& [tecla, mostrado] : {std::pair{"3", "3/02/2025"}, std::pair{"1", "31/02/2025"},
                                          std::pair{"/", "31/02/2025"}, std::pair{"1", "31/1/2025"},
                                          std::pair{"2", "31/12/2025"}, std::pair{"2", "31/12/2"}}) {
        vireo::test::DigitarAbnt2(data, QString::fromUtf8(tecla));
        EXPECT_EQ(data->text(), QString::fromUtf8(mostrado)) << "after " << tecla;
    }
    d->Cancel();

    // Clicked on the month, the keys show as the sections they fill until they can only be a whole date.
    d->Insert();
    d->FieldByName("DATA").SetAsString("2025-02-28");
    proximo->setFocus(Qt::TabFocusReason);
    for (const auto& [tecla, mostrado] :
         {std::pair{"{Click:4}3", "28/3/2025"}, std::pair{"1", "28/3/1"}, std::pair{"/", "31/02/2025"},
          std::pair{"1", "31/1/2025"}, std::pair{"2", "31/12/2025"}, std::pair{"/2024", "31/12/2024"}}) {
        vireo::test::DigitarAbnt2(data, QString::fromUtf8(tecla));
        EXPECT_EQ(data->text(), QString::fromUtf8(mostrado)) << "after " << tecla;
    }
    d->Cancel();
}

// A paste, into an empty field or over a date, by Ctrl+V after selecting all, Shift+Insert, the context menu or a
// drop, is what typing its text gives: shown at once, stored once left, refused with the typing's words. It is a
// whole date, with the time in a date-and-time field: never completed with the sections shown or today's.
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
        {true, nullptr, "31/09/2017 10:00", nullptr, "31/09/2017 10:00"},
        // Short of a whole date: refused, not completed.
        {false, nullptr, "15", nullptr, "15"},
        {false, "2017-06-15", "15/10", "2017-06-15", "15/10"},
        {true, "2020-03-04 05:06:07", "15/10/2017", "2020-03-04 05:06:07", "15/10/2017"},
        {true, nullptr, "15/10/2017 10", "2017-10-15 10:00:00", nullptr},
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

// Pasted over the one section selected (Tab moves the selection from section to section), digits that fit it replace
// that section alone, as typing there does, or are refused quoting the date they would make; anything else, and a
// drop, is a whole date.
TEST_F(DataDigitadaTest, APasteOverOneSectionReplacesThatSectionOnly)
{
    const Caso casos[] = {
        {false, "2017-06-15", "\t{CtrlV:10}", "2017-10-15", nullptr},
        {false, "2017-06-15", "\t{ShiftIns:1}", "2017-01-15", nullptr},
        {false, "2017-06-15", "\t\t{Menu:2018}", "2018-06-15", nullptr},
        {false, "2017-06-15", "{CtrlV:01}", "2017-06-01", nullptr},
        {false, "2017-06-15", "\t{CtrlV:13}", "2017-06-15", "15/13/2017"},
        {false, "2017-02-15", "{CtrlV:30}", "2017-02-15", "30/02/2017"},
        {false, "2017-06-15", "\t\t{CtrlV:17}", "2017-06-15", "15/06/17"},
        {false, "2017-06-15", "\t{CtrlV:16/10/2017}", "2017-10-16", nullptr},
        {false, "2017-06-15", "\t{CtrlV:2018}", "2017-06-15", "2018"},
        {false, "2017-06-15", "\t{Drop:10}", "2017-06-15", "10"},
        {true, "2017-06-15 10:20:30", "\t\t\t{CtrlV:08}", "2017-06-15 08:20:30", nullptr},
        {true, "2017-06-15 10:20:30", "\t\t\t{CtrlV:24}", "2017-06-15 10:20:30", "15/06/2017 24:20:30"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.comHora ? "data e hora: " : "data: ") + c.antes + " <- " + c.teclas);
        Rodar(c, true);
    }
}

// An arrow, a page key or the wheel in an empty field starts from today, in a date and in a date-and-time field;
// Tab out of a field emptied by Ctrl+A and Delete moves on, leaving it empty.
TEST_F(DataDigitadaTest, AStepInAnEmptyFieldStartsFromTodayAndTabLeavesIt)
{
    const QString hoje = QDate::currentDate().toString("yyyy-MM-dd");
    const QString amanha = QDate::currentDate().addDays(1).toString("yyyy-MM-dd");
    struct Passo {
        bool comHora;
        const char* teclas;
        QString gravado;
    };
    const Passo casos[] = {
        {false, "{Up}", hoje},
        {false, "{Down}", hoje},
        {false, "{PgUp}", hoje},
        {false, "{Wheel}", hoje},
        {false, "{Up}{Up}", amanha},
        {true, "{Down}", hoje + " 00:00:00"},
        {true, "{PgDown}", hoje + " 00:00:00"},
    };
    for (const Passo& c : casos) {
        SCOPED_TRACE(c.teclas);
        const std::string gravado = c.gravado.toStdString();
        Rodar({c.comHora, nullptr, c.teclas, gravado.c_str(), nullptr});
    }

    d->Insert();
    d->FieldByName("DATA").SetAsString("2020-03-04");
    caixas.clear();
    data->setFocus(Qt::TabFocusReason);
    vireo::test::DigitarAbnt2(data, "{CtrlA}{Delete}\t");
    EXPECT_TRUE(momento->hasFocus()) << "Tab leaves an emptied field";
    EXPECT_FALSE(data->HasText());
    EXPECT_TRUE(d->FieldByName("DATA").IsNull());
    EXPECT_TRUE(caixas.empty());
    d->Cancel();
}

// A refusal, met where the date was typed, pasted, dropped, taken by Enter or stepped, stands: every click on a button
// whose command takes the date stops there, the field focused and the refusal told (the refusal met as the click
// leaves the field is told once for that click), moving about the field or leaving it changes nothing, a step is
// refused again (it would start from the date shown again), a key typed and taken back leaves it standing; typing a
// date, pasting or dropping one or emptying the field ends it. The field's name, where it has one, leads the refusal.
TEST_F(DataDigitadaTest, ARefusalStandsUntilTheFieldIsTypedAgain)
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
    data->SetRotulo(QString::fromUtf8("Vencimento"));
    const QString recusa = "Vencimento: " + Recusa(false, "31/09/2017");
    struct Modo {
        const char* teclas;   // how the refusal is met (TecladoReal.h)
        bool dita;            // told before the first click
        const char* depois;   // what ends it
        const char* gravado;  // stored then; nullptr: NULL
    };
    const Modo modos[] = {
        {"31/09/2017", false, "30/09/2017", "2017-09-30"},
        {"31/09/2017\t", true, "15\t10\t2017", "2017-10-15"},
        {"31/09/2017{Enter}", true, "{CtrlV:01/10/2017}", "2017-10-01"},
        {"{CtrlV:31/09/2017}", true, "{CtrlA}{Delete}", nullptr},
        {"{ShiftIns:31/09/2017}", true, "05/03/2020", "2020-03-05"},
        {"{Menu:31/09/2017}", true, "{Drop:02/10/2017}", "2017-10-02"},
        {"{Drop:31/09/2017}", true, "30/09/2017", "2017-09-30"},
        {"31/09/2017{Up}", true, "30/09/2017", "2017-09-30"},
        {"31/09/2017{Wheel}", true, "30/09/2017", "2017-09-30"},
        // A whole date typed where a click left the cursor.
        {"{Click:4}31/09/2017", false, "{Click:8}30/09/2017", "2017-09-30"},
        {"{Click:End}31/09/2017\t", true, "{Click:4}30092017", "2017-09-30"},
    };
    for (const Modo& m : modos) {
        SCOPED_TRACE(m.teclas);
        d->Insert();
        d->FieldByName("DATA").SetAsString("2020-03-04");
        caixas.clear();
        salvos = 0;
        proximo->setFocus(Qt::TabFocusReason);
        Entrar(data, m.teclas);
        vireo::test::DigitarAbnt2(data, QString::fromUtf8(m.teclas));
        EXPECT_EQ(caixas, m.dita ? std::vector<QString>{recusa} : std::vector<QString>{});
        // Each click, the second as the first, stops with the refusal told once.
        for (int clique = 1; clique <= 2; ++clique) {
            QTest::mouseClick(salvar, Qt::LeftButton);
            ASSERT_EQ(caixas.size(), size_t(clique + m.dita)) << "click " << clique;
            EXPECT_EQ(caixas.back(), recusa);
            EXPECT_EQ(salvos, 0);
            EXPECT_TRUE(data->hasFocus());
        }
        // Moving about the field, leaving it and coming back are no new date.
        vireo::test::DigitarAbnt2(data, "\t{Right}{Left}{Backtab}");
        proximo->setFocus(Qt::TabFocusReason);
        data->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(salvar, Qt::LeftButton);
        EXPECT_EQ(caixas.size(), size_t(3 + m.dita));
        EXPECT_EQ(salvos, 0);
        EXPECT_TRUE(data->hasFocus());
        EXPECT_EQ(Iso(d->FieldByName("DATA")), "2020-03-04");
        // A step, by key or wheel, is no date given either: refused again, nothing stored.
        for (const char* passo : {"{Up}", "{Wheel}"}) {
            const size_t antes = caixas.size();
            vireo::test::DigitarAbnt2(data, passo);
            ASSERT_EQ(caixas.size(), antes + 1) << passo;
            EXPECT_EQ(caixas.back(), recusa);
            QTest::mouseClick(salvar, Qt::LeftButton);
            EXPECT_EQ(caixas.size(), antes + 2) << passo;
            EXPECT_EQ(salvos, 0);
            EXPECT_EQ(Iso(d->FieldByName("DATA")), "2020-03-04");
        }

        // A key typed and taken back leaves it standing.
        vireo::test::DigitarAbnt2(data, "3{Backspace}");
        QTest::mouseClick(salvar, Qt::LeftButton);
        ASSERT_EQ(caixas.size(), size_t(8 + m.dita));
        EXPECT_EQ(caixas.back(), recusa);
        EXPECT_EQ(salvos, 0);

        vireo::test::DigitarAbnt2(data, QString::fromUtf8(m.depois));
        QTest::mouseClick(salvar, Qt::LeftButton);
        EXPECT_EQ(caixas.size(), size_t(8 + m.dita)) << caixas.back().toStdString();
        EXPECT_EQ(salvos, 1);
        EXPECT_EQ(Iso(d->FieldByName("DATA")), m.gravado ? m.gravado : "");
        d->Cancel();
    }
}

}  // namespace
