// Numbers typed into a bound edit the Brazilian way: the reading of the text itself, then the edit over money,
// quantity and integer columns typed with real keys and left: the column holds the number typed, or what it held when
// that was refused, and the refusal says why. A field of the TXT files (SetCasas) takes no more decimals than it shows
// and no sign; any other takes what its column holds. What the edit shows where the file writes an empty field.
#include "TecladoReal.h"
#include "TestServer.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <vector>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(NumeroDigitado, ReadsTheBrazilianWayOrNotAtAll)
{
    struct Caso {
        const char* texto;
        const char* decimal;  // nullptr: no number
        int casas;
        bool negativo;
    };
    const Caso casos[] = {
        {"1.000", "1000", 0, false},
        {"1.234,56", "1234.56", 2, false},
        {"12.345.678,9", "12345678.9", 1, false},
        {"1000", "1000", 0, false},
        {"1000,5", "1000.5", 1, false},
        {"2000,005", "2000.005", 3, false},
        {"  42 ", "42", 0, false},
        {",5", "0.5", 1, false},
        {"5,", "5", 0, false},
        {"1,2300", "1.23", 2, false},  // trailing zeros are no decimals
        {"007", "7", 0, false},
        {"-5", "-5", 0, true},
        {"-1.234,5", "-1234.5", 1, true},
        {"-0", "0", 0, false},
        {"-0,00", "0", 0, false},
        // A dot out of its place is no grouping: refused rather than read as a decimal point.
        {"1.23,4", nullptr, 0, false},
        {"1.2345", nullptr, 0, false},
        {"1.23", nullptr, 0, false},
        {"1234.567", nullptr, 0, false},
        {"0.500", nullptr, 0, false},
        {".500", nullptr, 0, false},
        {"1..000", nullptr, 0, false},
        {"1.000.", nullptr, 0, false},
        {"1,000,5", nullptr, 0, false},
        {"1,2.3", nullptr, 0, false},
        {"abc", nullptr, 0, false},
        {"12a", nullptr, 0, false},
        {"1 000", nullptr, 0, false},
        {"1e3", nullptr, 0, false},
        {"+5", nullptr, 0, false},
        {"--5", nullptr, 0, false},
        {"-", nullptr, 0, false},
        {",", nullptr, 0, false},
        {"", nullptr, 0, false},
        {"\u0661\u0662", nullptr, 0, false},  // digits of another script
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const TNumeroDigitado n = NumeroDigitado(QString::fromUtf8(c.texto));
        EXPECT_EQ(n.Valido, c.decimal != nullptr);
        if (!c.decimal)
            continue;
        EXPECT_EQ(n.Decimal, QString::fromLatin1(c.decimal));
        EXPECT_EQ(n.Casas, c.casas);
        EXPECT_EQ(n.Negativo, c.negativo);
    }
}

namespace {

const char* const kAdmin = "numerodigitado_admin";

QString NaoNumero(const QString& digitado)
{
    return QString::fromUtf8("\"%1\" não é um número válido; digite os decimais depois da vírgula e, se quiser, um "
                             "ponto entre os milhares (1.234,56).")
        .arg(digitado);
}

class NumeroDigitadoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        banco = vireo::test::createDatabase("numerodigitado", kAdmin);
        QSqlQuery q(QSqlDatabase::database(kAdmin));
        ASSERT_TRUE(q.exec("CREATE TABLE N (ID INT AUTO_INCREMENT PRIMARY KEY, VALOR DECIMAL(18,4) NULL, "
                           "QTD DECIMAL(18,6) NULL, NUMERO INT NULL)"));
        ASSERT_TRUE(q.exec("INSERT INTO N (VALOR, QTD, NUMERO) VALUES (7, 7, 7)"));
        ConnectionParams p;
        p.Socket = vireo::test::serverSocket();
        p.Database = banco;
        p.User = "root";
        conexao = std::make_unique<Connection>("numerodigitado_conn");
        conexao->SetParams(p);
        conexao->Open();
        n = std::make_unique<Dataset>(conexao.get(), "N");
        n->SetSQL("SELECT * FROM N ORDER BY ID");
        n->SetUpdateTable("N", "ID");
        n->Open();

        janela = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(janela.get());
        for (const char* coluna : {"VALOR", "QTD", "NUMERO"}) {
            auto* e = new TDBEdit(janela.get());
            e->SetDataField(n.get(), coluna);
            layout->addWidget(e);
            edits.push_back(e);
        }
        proximo = new QLineEdit(janela.get());
        layout->addWidget(proximo);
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
        n.reset();
        conexao.reset();
        if (!banco.isEmpty())
            vireo::test::dropDatabase(banco, kAdmin);
        QSqlDatabase::database(kAdmin, false).close();
        QSqlDatabase::removeDatabase(kAdmin);
    }

    TDBEdit* Edit(const QString& coluna) const
    {
        return edits[coluna == "VALOR" ? 0 : coluna == "QTD" ? 1 : 2];
    }
    // The edit tabbed into, all it shows selected and the keys typed over it, then left with Tab for the next control.
    void Digitar(TDBEdit* e, const QString& teclas)
    {
        caixas.clear();
        e->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(e->hasFocus());
        vireo::test::DigitarAbnt2(e, "{CtrlA}" + teclas);
        proximo->setFocus(Qt::TabFocusReason);
    }
    QString Gravado(const QString& coluna)
    {
        QSqlQuery q(QSqlDatabase::database(kAdmin));
        if (!q.exec(QString("SELECT CAST(%1 AS CHAR) FROM N").arg(coluna)) || !q.next())
            return "?";
        return q.value(0).toString();
    }

    QString banco;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<Dataset> n;
    std::unique_ptr<QWidget> janela;
    std::vector<TDBEdit*> edits;
    QLineEdit* proximo = nullptr;
    std::vector<QString> caixas;
    TMessageBoxHook anterior;
};

}  // namespace

// Without the file's decimals, a field takes the decimals and the sign its column holds, integers none.
TEST_F(NumeroDigitadoTest, AColumnTakesWhatItHolds)
{
    struct Caso {
        const char* coluna;
        const char* teclas;
        const char* gravado;  // nullptr: refused, the column as it was
        QString recusa;
    };
    const Caso casos[] = {
        {"VALOR", "1.234,5678", "1234.5678", {}},
        {"VALOR", "-2,5", "-2.5000", {}},
        {"VALOR", "1,23456", nullptr, QString::fromUtf8("o campo aceita 4 casas decimais; \"1,23456\" tem 5.")},
        {"VALOR", "1.2345", nullptr, NaoNumero("1.2345")},
        {"QTD", "1,234567", "1.234567", {}},
        {"QTD", "1,23456789", nullptr, QString::fromUtf8("o campo aceita 6 casas decimais; \"1,23456789\" tem 8.")},
        {"NUMERO", "1.000", "1000", {}},
        {"NUMERO", "-3", "-3", {}},
        {"NUMERO", "12,0", "12", {}},
        {"NUMERO", "1,5", nullptr, QString::fromUtf8("o campo não aceita casas decimais; \"1,5\" tem 1.")},
        {"NUMERO", "99.999.999.999.999.999.999", nullptr,
         QString::fromUtf8("\"99.999.999.999.999.999.999\" está fora do intervalo que o campo aceita.")},
        {"VALOR", "{Delete}", nullptr, {}},  // emptied: NULL
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.teclas);
        n->Edit();
        n->FieldByName(c.coluna).SetAsString("7");
        n->Post();
        const QString antes = Gravado(c.coluna);
        Digitar(Edit(c.coluna), QString::fromUtf8(c.teclas));
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(caixas.empty()) << caixas.front().toStdString();
        } else {
            ASSERT_EQ(caixas.size(), 1u);
            EXPECT_EQ(caixas[0], c.recusa);
            // Typed again where it was typed: the text stays and the edit keeps the focus.
            EXPECT_EQ(Edit(c.coluna)->text(), QString::fromUtf8(c.teclas));
            EXPECT_TRUE(Edit(c.coluna)->hasFocus());
            EXPECT_EQ(n->State(), dsBrowse) << "nothing written into the row";
        }
        if (n->State() != dsBrowse)
            n->Post();
        EXPECT_EQ(Gravado(c.coluna), c.gravado ? QString::fromLatin1(c.gravado) : c.recusa.isEmpty() ? QString() : antes);
    }
}

// A field of the file (two decimals here) shows what it writes and takes what it shows: a typed figure is shown as
// the file writes it; more decimals or a sign are refused; a figure stored with more decimals is shown rounded and
// stays as it is until typed.
TEST_F(NumeroDigitadoTest, AFieldOfTheFileTakesWhatItShows)
{
    TDBEdit* valor = Edit("VALOR");
    valor->SetCasas(2);
    n->Edit();
    n->FieldByName("VALOR").SetAsString("2000.005");
    n->Post();
    EXPECT_EQ(valor->text(), "2000,01");
    // Entered and left without typing: nothing is written.
    valor->setFocus(Qt::TabFocusReason);
    proximo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(n->State(), dsBrowse);
    EXPECT_EQ(Gravado("VALOR"), "2000.0050");

    Digitar(valor, "1.000,5");
    EXPECT_TRUE(caixas.empty());
    EXPECT_EQ(valor->text(), "1000,50");
    n->Post();
    EXPECT_EQ(Gravado("VALOR"), "1000.5000");
    for (const auto& [teclas, recusa] :
         {std::pair{"2000,005", QString::fromUtf8("o campo aceita 2 casas decimais; \"2000,005\" tem 3.")},
          std::pair{"-5", QString::fromUtf8("o campo não aceita número negativo (\"-5\").")},
          std::pair{"1.23,4", NaoNumero("1.23,4")}}) {
        SCOPED_TRACE(teclas);
        Digitar(valor, QString::fromUtf8(teclas));
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0], recusa);
        EXPECT_EQ(valor->text(), QString::fromUtf8(teclas));
        EXPECT_TRUE(valor->isModified());
        EXPECT_EQ(n->State(), dsBrowse);
        // Whoever takes what was typed is refused the same way, with the edit focused.
        proximo->setFocus(Qt::TabFocusReason);
        caixas.clear();
        try {
            valor->UpdateRecord();
            ADD_FAILURE() << "taken";
        } catch (const ETextoDigitado& e) {
            EXPECT_EQ(e.Message(), recusa);
        }
        EXPECT_TRUE(valor->hasFocus());
    }
    EXPECT_EQ(Gravado("VALOR"), "1000.5000");
    Digitar(valor, "1.000,50");
    n->Post();
    EXPECT_EQ(Gravado("VALOR"), "1000.5000");
    EXPECT_EQ(valor->text(), "1000,50");
}

// Refused as a mouse click takes the focus away, the edit tells it once and takes the focus back; the command that
// click starts is stopped silently (EAbort), and the next one is told again.
TEST_F(NumeroDigitadoTest, ARefusalToldByTheClickStopsItsCommandSilently)
{
    TDBEdit* valor = Edit("VALOR");
    valor->SetCasas(2);
    valor->setFocus(Qt::TabFocusReason);
    vireo::test::DigitarAbnt2(valor, "{CtrlA}abc");
    caixas.clear();
    QTest::mouseClick(proximo, Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], NaoNumero("abc"));
    EXPECT_TRUE(valor->hasFocus());
    EXPECT_THROW(valor->UpdateRecord(), EAbort);
    EXPECT_THROW(valor->UpdateRecord(), ETextoDigitado);
    // Typed again, it is taken.
    vireo::test::DigitarAbnt2(valor, "{CtrlA}12,5");
    valor->UpdateRecord();
    EXPECT_EQ(n->FieldByName("VALOR").AsString(), "12,5");
}

// Where the file writes zero as an empty field the edit shows zero empty; where it writes NULL as zero, the edit shows
// NULL as zero, and emptied it shows zero again.
TEST_F(NumeroDigitadoTest, EmptyFieldsShowAsTheFileWritesThem)
{
    TDBEdit* valor = Edit("VALOR");
    TDBEdit* qtd = Edit("QTD");
    valor->SetCasas(2);
    qtd->SetCasas(3);
    valor->SetZeroEmBranco(true);
    qtd->SetNuloComoZero(true);
    struct Caso {
        const char* guardado;  // nullptr: NULL
        const char* valor;
        const char* qtd;
    };
    const Caso casos[] = {{"0", "", "0,000"}, {nullptr, "", "0,000"}, {"0.004", "0,00", "0,004"}, {"2", "2,00", "2,000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado ? c.guardado : "NULL");
        n->Edit();
        for (const char* coluna : {"VALOR", "QTD"})
            if (c.guardado)
                n->FieldByName(coluna).SetAsString(c.guardado);
            else
                n->FieldByName(coluna).Clear();
        n->Post();
        EXPECT_EQ(valor->text(), c.valor);
        EXPECT_EQ(qtd->text(), c.qtd);
    }
    Digitar(valor, "0");
    Digitar(qtd, "{Delete}");
    EXPECT_TRUE(caixas.empty());
    EXPECT_EQ(valor->text(), "");
    EXPECT_EQ(qtd->text(), "0,000");
    n->Post();
    EXPECT_EQ(Gravado("VALOR"), "0.0000");
    EXPECT_EQ(Gravado("QTD"), "");
}
