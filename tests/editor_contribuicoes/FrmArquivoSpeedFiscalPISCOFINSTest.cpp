// The EFD Contribuições editor on a filing stored by the test: the form and its tabs, the register handlers and
// the edit dialogs (required fields, duplicate checks, calculators).
#include "app/ShellTestSupport.h"
#include "editor_common/DatasDoDocumento.h"
#include "editor_common/NumerosDoDialogo.h"
#include "app/uEstiloVisual.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "editor_contribuicoes/uFrmCadastroRegistro.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/NullableDateEdit.h"
#include "platform/widgets/MessageBox.h"
#include "support/TestServer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <QSqlQuery>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kDescartar = QStringLiteral("Tem certeza que deseja descartar os dados digitados?");

// Every box is kept; a Yes/No box takes the next answer (No when none is left).
class Caixas {
public:
    Caixas()
    {
        FAnterior = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
            Pedidos.push_back(r);
            if (r.Buttons != TMsgButtons::YesNo)
                return int(mrOk);
            int a = mrNo;
            if (!Respostas.empty()) {
                a = Respostas.front();
                Respostas.pop_front();
            }
            return a;
        });
    }
    ~Caixas() { SetMessageBoxHook(FAnterior); }
    QString Ultima() const { return Pedidos.empty() ? QString() : Pedidos.back().Text; }
    std::vector<TMessageBoxRequest> Pedidos;
    std::deque<int> Respostas;

private:
    TMessageBoxHook FAnterior;
};

// An empty SPED database on the private server and the data module on it.
class Ambiente {
public:
    Ambiente()
    {
        FBanco = shelltest::CreateSped("epceditor_sql");
        dbSped = std::make_unique<Connection>("epceditor_dbSped");
        ConnectionParams p;
        p.Socket = vireo::test::serverSocket();
        p.Database = FBanco;
        p.User = "root";
        dbSped->SetParams(p);
        dbSped->Open();
        dbQuorda = std::make_unique<Connection>("epceditor_dbQuorda");  // never opened
        dm = std::make_unique<TDMSPEDPISCOFINS>(dbSped.get(), dbQuorda.get(), 7);
    }
    ~Ambiente() { dm.reset(); }

    // Inserts and posts an EFD Contribuições filing row; returns its key.
    qlonglong NovoArquivo()
    {
        Dataset& t = *dm->Tbl0000;
        if (!t.Active())
            t.Open();
        t.Insert();
        t.FieldByName("SPEDTipo").SetAsInteger(0);
        t.FieldByName("SPEDGERADO").SetAsInteger(0);
        t.FieldByName("DT_INI").SetAsString("2024-01-01");
        t.FieldByName("DT_FIN").SetAsString("2024-01-31");
        t.FieldByName("TIPO_ESCRIT").SetAsInteger(0);
        t.Post();
        return t.FieldByName("Registro0000Id").AsLargeInt();
    }
    void AbrirRegistros()
    {
        for (Dataset* ds : dm->RegisterDatasets())
            if (!ds->Active())
                ds->Open();
    }
    // Inserts and posts one row under its master's current row; returns its key.
    static qlonglong NovaLinha(Dataset& ds, std::initializer_list<std::pair<const char*, QVariant>> colunas = {})
    {
        ds.Insert();
        for (const auto& [coluna, valor] : colunas)
            ds.FieldByName(QString::fromLatin1(coluna)).SetValue(valor);
        ds.Post();
        return ds.FieldByName(ds.KeyField()).AsLargeInt();
    }
    qlonglong Contar(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database("epceditor_sql"));
        if (!q.exec(sql) || !q.next())
            throw std::runtime_error(("query failed: " + sql).toStdString());
        return q.value(0).toLongLong();
    }

    QString FBanco;
    std::unique_ptr<Connection> dbSped, dbQuorda;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;
};

// A stored filing with the form open on it as the edit (or view) command leaves it.
class Editor {
public:
    Editor()
    {
        Id = amb.NovoArquivo();
        amb.AbrirRegistros();
    }
    TFrmArquivoSpeedFiscalPISCOFINS& Abrir(bool visualizar = false)
    {
        Dataset& t = *amb.dm->Tbl0000;
        t.SetFilter("[Registro0000Id] = " + QString::number(Id));
        t.SetFiltered(true);
        form = std::make_unique<TFrmArquivoSpeedFiscalPISCOFINS>(*amb.dm);
        if (visualizar)
            form->ModoVisualizacao();
        else
            t.Edit();
        return *form;
    }
    qlonglong Contar(const QString& sql) const { return amb.Contar(sql); }

    Ambiente amb;
    qlonglong Id = 0;
    std::unique_ptr<TFrmArquivoSpeedFiscalPISCOFINS> form;
};

// Runs `acao` on the edit dialog the next modal loop shows; one still open afterwards is cancelled.
void NoDialogo(std::function<void(TFrmCadastroRegistro&)> acao, bool* aberto = nullptr)
{
    QTimer::singleShot(0, [acao, aberto] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = dynamic_cast<TFrmCadastroRegistro*>(w);
            if (d && d->isVisible()) {
                if (aberto)
                    *aberto = true;
                acao(*d);
                if (d->isVisible())
                    d->done(QDialog::Rejected);
                return;
            }
        }
        ADD_FAILURE() << "no edit dialog was shown";
    });
}

// Typing into a text control and leaving it, as the user does (the change events fire).
void Digitar(TFrmCadastroRegistro& d, const QString& coluna, const QString& texto, bool sair = true)
{
    auto* e = dynamic_cast<TDBEdit*>(d.Controle(coluna));
    ASSERT_NE(e, nullptr) << coluna.toStdString();
    e->setText(texto);
    e->setModified(true);
    Q_EMIT e->textEdited(texto);
    if (sair && e->isModified())
        e->UpdateRecord();
}

void Escolher(TFrmCadastroRegistro& d, const QString& coluna, const QString& codigo)
{
    auto* c = dynamic_cast<TCodedComboBox*>(d.Controle(coluna));
    ASSERT_NE(c, nullptr) << coluna.toStdString();
    for (int i = 0; i < c->count(); ++i)
        if (c->CodeOf(i) == codigo) {
            c->setCurrentIndex(i);
            Q_EMIT c->activated(i);
            return;
        }
    ADD_FAILURE() << "no item " << codigo.toStdString() << " in " << coluna.toStdString();
}

// The message of "Salvar ", or "" when it ends the dialog with mrOk.
QString Salvar(TFrmCadastroRegistro& d)
{
    try {
        d.btnOkClick();
    } catch (const Exception& ex) {
        EXPECT_NE(d.result(), QDialog::Accepted);
        return ex.Message();
    }
    EXPECT_EQ(d.result(), QDialog::Accepted);
    return QString();
}

void Preencher0140(TFrmCadastroRegistro& d, const QString& cnpj)
{
    Digitar(d, "CNPJ", cnpj);
    Digitar(d, "NOME", "Loja Centro");
    Digitar(d, "UF", "sp");
    Digitar(d, "COD_MUN", "3550308");
}

// The caption beside a column's control.
QString Rotulo(TFrmCadastroRegistro& d, const QString& coluna)
{
    for (const QLabel* l : d.findChildren<QLabel*>())
        if (l->buddy() == d.Controle(coluna))
            return l->text();
    return QString();
}

QStringList Abas(QTabWidget* t)
{
    QStringList r;
    for (int i = 0; i < t->count(); ++i)
        r << t->tabText(i);
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Form

TEST(FrmArquivoSpeedFiscalPISCOFINS, OpensOnTheFilingWithItsBlocksRegistersAndCodedColumns)
{
    VIREO_REQUIRE_SERVER();
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->Tbl0140, {{"CNPJ", "11222333000181"}, {"NOME", "Matriz"}});
    Ambiente::NovaLinha(*e.amb.dm->Tbl0150, {{"NOME", "Fornecedor"}});
    Ambiente::NovaLinha(*e.amb.dm->TblC010, {{"CNPJ", "11222333000181"}, {"IND_ESCRI", 2}});
    auto& f = e.Abrir();

    EXPECT_EQ(f.windowTitle(), QString("Arquivo EFD-Contribuições"));
    EXPECT_EQ(Abas(f.pgcSpedFiscal), QStringList({"Bloco 0", "Bloco A", "Bloco C", "Bloco D", "Bloco F", "Bloco M",
                                                   "Bloco 1", "Bloco 9"}));
    EXPECT_EQ(f.pgcSpedFiscal->currentIndex(), 0);
    auto* bloco0 = f.findChild<QTabWidget*>("TabBloco0Registros");
    ASSERT_NE(bloco0, nullptr);
    EXPECT_EQ(bloco0->tabText(bloco0->currentIndex()), QString("Registro 0000"));
    // Kept captions of the nested tabs.
    auto* c100 = f.findChild<QTabWidget*>("pgcRegistroC100");
    auto* c500 = f.findChild<QTabWidget*>("pgcRegistroC500");
    ASSERT_TRUE(c100 && c500);
    EXPECT_EQ(Abas(c100), QStringList({"registro C100", "Registro C110", "Registro C120", "Registro C170"}));
    EXPECT_EQ(Abas(c500), QStringList({"Resgistro C500", "Resgistro C501", "Resgistro C505"}));

    ASSERT_NE(f.Grade("0140"), nullptr);
    EXPECT_EQ(f.Grade("0140")->RowCount(), 1);
    EXPECT_EQ(f.Grade("0150")->RowCount(), 1);
    EXPECT_EQ(f.Grade("0190")->RowCount(), 0);
    // The key first; a coded column by its text.
    EXPECT_EQ(f.Grade("C010")->Columns().first().FieldName.toUpper(), QString("REGISTROC010ID"));
    int col = -1;
    for (int i = 0; i < f.Grade("C010")->Columns().size(); ++i)
        if (f.Grade("C010")->Columns()[i].FieldName.compare("IND_ESCRI", Qt::CaseInsensitive) == 0)
            col = i;
    ASSERT_GE(col, 0);
    EXPECT_TRUE(f.Grade("C010")->CellText(0, col).startsWith("2 - Apuração com base no registro individualizado"));
    // Block 9's list has no buttons; every other list has all three.
    EXPECT_EQ(f.Botao("9900", "Adicionar"), nullptr);
    for (const char* codigo : {"0140", "0600", "A170", "C010", "C505", "C880", "M810"})
        for (const char* acao : {"Adicionar", "Editar", "Excluir"})
            EXPECT_NE(f.Botao(codigo, acao), nullptr) << codigo << " " << acao;
}

TEST(FrmArquivoSpeedFiscalPISCOFINS, BookkeepingTypeDrivesTheReceiptNumber)
{
    VIREO_REQUIRE_SERVER();
    Editor e;
    auto& f = e.Abrir();
    EXPECT_FALSE(f.dbedtNUM_REC_ANTERIOR->isEnabled());

    f.dbcTipoEscrituracao->SetValue("1");
    f.dbcTipoEscrituracaoChange();
    EXPECT_TRUE(f.dbedtNUM_REC_ANTERIOR->isEnabled());
    f.dbedtNUM_REC_ANTERIOR->setText("123456");
    f.dbedtNUM_REC_ANTERIOR->setModified(true);
    f.dbedtNUM_REC_ANTERIOR->UpdateRecord();
    EXPECT_EQ(e.amb.dm->Tbl0000->FieldByName("NUM_REC_ANTERIOR").AsString(), QString("123456"));

    f.dbcTipoEscrituracao->SetValue("0");
    f.dbcTipoEscrituracaoChange();
    EXPECT_FALSE(f.dbedtNUM_REC_ANTERIOR->isEnabled());
    EXPECT_TRUE(f.dbedtNUM_REC_ANTERIOR->text().isEmpty());
    EXPECT_TRUE(e.amb.dm->Tbl0000->FieldByName("NUM_REC_ANTERIOR").AsString().isEmpty());

    // A filing stored as "Retificadora" opens with the receipt number editable.
    e.amb.dm->Tbl0000->FieldByName("TIPO_ESCRIT").SetAsInteger(1);
    e.amb.dm->Tbl0000->Post();
    e.form.reset();
    auto& g = e.Abrir();
    EXPECT_TRUE(g.dbedtNUM_REC_ANTERIOR->isEnabled());
}

TEST(FrmArquivoSpeedFiscalPISCOFINS, ViewModeShowsOnlyCloseAndLocksTheHeader)
{
    VIREO_REQUIRE_SERVER();
    Editor e;
    auto& f = e.Abrir(true);
    EXPECT_TRUE(f.btnOk->isHidden());
    EXPECT_TRUE(f.btnCancel->isHidden());
    EXPECT_FALSE(f.btnFechar->isHidden());
    for (QWidget* w : {static_cast<QWidget*>(f.dtpInicial), static_cast<QWidget*>(f.dtpFinal),
                       static_cast<QWidget*>(f.dbcSituacaoEspecial), static_cast<QWidget*>(f.dbcTipoEscrituracao),
                       static_cast<QWidget*>(f.dbedtNUM_REC_ANTERIOR)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The register buttons still work in view mode.
    EXPECT_TRUE(f.Botao("0140", "Adicionar")->isEnabled());

    Editor e2;
    auto& g = e2.Abrir();
    EXPECT_FALSE(g.btnOk->isHidden());
    EXPECT_FALSE(g.btnCancel->isHidden());
    EXPECT_TRUE(g.btnFechar->isHidden());
}

TEST(FrmArquivoSpeedFiscalPISCOFINS, CancelAsksAndOnlyYesLeaves)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir();
    caixas.Respostas = {mrNo, mrYes};
    f.btnCancelClick();
    EXPECT_EQ(f.result(), 0);
    ASSERT_EQ(caixas.Pedidos.size(), 1u);
    EXPECT_EQ(caixas.Pedidos[0].Text, kDescartar);
    EXPECT_EQ(caixas.Pedidos[0].Caption, QString("Arquivo EFD-Contribuições"));
    f.btnCancelClick();
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

// The indicator of tabs 0001 and 9001 is one column.
TEST(FrmArquivoSpeedFiscalPISCOFINS, Indicator9001IsTheColumnOf0001)
{
    VIREO_REQUIRE_SERVER();
    Editor e;
    auto& f = e.Abrir();
    auto* i0001 = f.findChild<TCodedComboBox*>("dbcRegstro0001IND_MOV");
    auto* i9001 = f.findChild<TCodedComboBox*>("dbcRegstro0001IND_MOV_9001");
    ASSERT_TRUE(i0001 && i9001);
    i9001->SetValue("1");
    Q_EMIT i9001->activated(i9001->currentIndex());
    EXPECT_EQ(e.amb.dm->Tbl0000->FieldByName("Regstro0001IND_MOV").AsString(), QString("1"));
    EXPECT_EQ(i0001->Value(), QString("1"));
}

// ---------------------------------------------------------------------------------------------------------------
// Register handlers

TEST(FrmArquivoSpeedFiscalPISCOFINS, AddTestsRequiredFieldsInOrderThenPostsUnderTheFiling)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir();
    bool aberto = false;
    NoDialogo(
        [&](TFrmCadastroRegistro& d) {
            EXPECT_EQ(d.windowTitle(), QString("Registro 0140: Cadastro de estabelecimento"));
            EXPECT_TRUE(d.edtId()->text().isEmpty());
            Digitar(d, "NOME", "Loja Centro");
            EXPECT_EQ(Salvar(d), QString("Informe o CNPJ."));
            Digitar(d, "CNPJ", "11222333000181");
            EXPECT_EQ(Salvar(d), QString("Informe a UF."));
            Digitar(d, "UF", "sp");
            EXPECT_EQ(static_cast<TDBEdit*>(d.Controle("UF"))->text(), QString("SP"));
            EXPECT_EQ(Salvar(d), QString("Informe o código do município."));
            Digitar(d, "COD_MUN", "3550308");
            EXPECT_EQ(Salvar(d), QString());
        },
        &aberto);
    f.Adicionar("0140");
    EXPECT_TRUE(aberto);
    EXPECT_EQ(e.Contar(QString("SELECT COUNT(*) FROM REGISTRO0140 WHERE Registro0000Id = %1 AND CNPJ = "
                               "'11222333000181' AND UF = 'SP'")
                           .arg(e.Id)),
              1);
    EXPECT_EQ(f.Grade("0140")->RowCount(), 1);

    // A cancelled add stores nothing.
    NoDialogo([&](TFrmCadastroRegistro& d) { Preencher0140(d, "99888777000166"); });
    f.Adicionar("0140");
    EXPECT_EQ(e.Contar(QString("SELECT COUNT(*) FROM REGISTRO0140 WHERE Registro0000Id = %1").arg(e.Id)), 1);
}

TEST(FrmArquivoSpeedFiscalPISCOFINS, AddUnderAnEmptyParentIsRefusedAndEditOfAnEmptyListDoesNothing)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir();
    try {
        f.Adicionar("0150");
        ADD_FAILURE() << "no error";
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.Message(),
                  QString("Para incluir um registro 0150, inclua ou selecione primeiro um registro 0140."));
    }
    try {
        f.Adicionar("C810");
        ADD_FAILURE() << "no error";
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.Message(),
                  QString("Para incluir um registro C810, inclua ou selecione primeiro um registro C800."));
    }
    f.Editar("0140");  // no dialog: NoDialogo is not armed, a shown dialog would block
    EXPECT_EQ(e.amb.dm->Tbl0140->State(), dsBrowse);
    EXPECT_EQ(e.Contar("SELECT COUNT(*) FROM REGISTRO0150") + e.Contar("SELECT COUNT(*) FROM REGISTRO0140"), 0);
}

// A number the column cannot hold: the server refuses the row, the user is told in Portuguese which register, row
// and field, and the dialog comes back with everything typed.
TEST(FrmArquivoSpeedFiscalPISCOFINS, RefusedValueIsNamedInPortugueseAndTheInputKept)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->TblA010, {{"CNPJ", "11222333000181"}});
    const qlonglong a100 = Ambiente::NovaLinha(
        *e.amb.dm->TblA100, {{"NUM_DOC", "7"}, {"COD_PART", "FORN1"}, {"IND_OPER", 0}, {"IND_EMIT", 1},
                             {"COD_SIT", "00"}, {"IND_PGTO", 0}, {"DT_DOC", "2024-01-10"}, {"VL_DOC", 1},
                             {"VL_BC_PIS", 1}, {"VL_PIS", 1}, {"VL_BC_COFINS", 1}, {"VL_COFINS", 1}});
    auto& f = e.Abrir();
    int vezes = 0;
    NoDialogo([&](TFrmCadastroRegistro& d) {
        ++vezes;
        Digitar(d, "COD_PART", "FORN2");
        Digitar(d, "VL_DOC", "100000000000000");
        NoDialogo([&](TFrmCadastroRegistro& d2) {
            ++vezes;
            const QString m = caixas.Ultima();
            EXPECT_TRUE(m.startsWith(QString::fromUtf8("Registro A100 (código %1), campo VL_DOC: o valor está fora do "
                                                       "intervalo que o campo aceita.")
                                         .arg(a100)))
                << m.toStdString();
            EXPECT_TRUE(m.contains("Mensagem do servidor: ")) << m.toStdString();
            EXPECT_EQ(static_cast<TDBEdit*>(d2.Controle("COD_PART"))->text(), "FORN2");
            // The figure typed, shown as the file writes money.
            EXPECT_EQ(static_cast<TDBEdit*>(d2.Controle("VL_DOC"))->text(), "100000000000000,00");
            Digitar(d2, "VL_DOC", "25");
            d2.btnOk->click();
            EXPECT_FALSE(d2.isVisible()) << caixas.Ultima().toStdString();
        });
        d.btnOk->click();
    });
    f.Editar("A100");
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(e.Contar(QString("SELECT COUNT(*) FROM REGISTROA100 WHERE COD_PART = 'FORN2' AND VL_DOC = 25 "
                               "AND RegistroA100Id = %1")
                           .arg(a100)),
              1);
}

// Establishments are stored while block C's opener says "sem dados": "Salvar arquivo" names them before writing,
// and No leaves the filing as it was.
TEST(FrmArquivoSpeedFiscalPISCOFINS, SaveNamesRegistersAnIndicatorLeavesOut)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->TblC010, {{"CNPJ", "11222333000181"}, {"IND_ESCRI", 2}});
    Ambiente::NovaLinha(*e.amb.dm->TblC010, {{"CNPJ", "11222333000262"}, {"IND_ESCRI", 2}});
    auto& f = e.Abrir();
    Dataset& t = *e.amb.dm->Tbl0000;
    t.FieldByName("RegistroC001IND_MOV").SetAsInteger(1);
    t.FieldByName("RegistroA001IND_MOV").SetAsInteger(1);  // nothing stored under it: not named
    f.btnOk->click();
    ASSERT_EQ(caixas.Pedidos.size(), 1u);
    EXPECT_EQ(caixas.Pedidos[0].Buttons, TMsgButtons::YesNo);
    EXPECT_TRUE(caixas.Pedidos[0].Text.contains("\n- C001: C010 com 2 linhas\n"))
        << caixas.Pedidos[0].Text.toStdString();
    EXPECT_FALSE(caixas.Pedidos[0].Text.contains("A001"));
    EXPECT_FALSE(f.result() == QDialog::Accepted);
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(e.Contar(QString("SELECT SPEDGERADO FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(e.Id)), 0);
}

// A period date refused as it is left by the click on "Salvar arquivo" is all that click does: nothing is asked or
// written with the date the field held, and the form stays on the field, named in the refusal. A second click, and a
// click after a refused paste, stop the same way, telling it again. The date typed there then is the one the next
// click goes on with (here to the question on the establishments block C's opener leaves out).
TEST(FrmArquivoSpeedFiscalPISCOFINS, APeriodDateRefusedByTheSaveClickStopsIt)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->TblC010, {{"CNPJ", "11222333000181"}, {"IND_ESCRI", 2}});
    auto& f = e.Abrir();
    Dataset& t = *e.amb.dm->Tbl0000;
    t.FieldByName("RegistroC001IND_MOV").SetAsInteger(1);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto recusa = [](const char* campo, const char* citado) {
        return QString::fromUtf8("%1: \"%2\" não é uma data válida; digite dia, mês e ano com quatro dígitos "
                                 "(dd/mm/aaaa).")
            .arg(QString::fromUtf8(campo), QString::fromUtf8(citado));
    };
    auto* inicio = f.findChild<TNullableDateEdit*>("dtpInicial");
    auto* fim = f.findChild<TNullableDateEdit*>("dtpFinal");
    ASSERT_TRUE(inicio && fim);
    inicio->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(inicio->hasFocus());
    vireo::test::DigitarAbnt2(inicio, "31/09/2024");
    for (int clique = 1; clique <= 2; ++clique) {
        SCOPED_TRACE(clique);
        QTest::mouseClick(f.btnOk, Qt::LeftButton);
        ASSERT_EQ(caixas.Pedidos.size(), size_t(clique));
        EXPECT_EQ(caixas.Pedidos.back().Text, recusa("Dt. Inicial", "31/09/2024"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(inicio->hasFocus());
        EXPECT_EQ(t.FieldByName("DT_INI").AsDateTime(), EncodeDate(2024, 1, 1));
    }
    // Typed again where a click on the month lands (the form as the user sees it then is kept when
    // VIREO_SCREENSHOT_DIR names a folder).
    vireo::test::DigitarAbnt2(inicio, "{Click:4}02/01/2024");
    EXPECT_EQ(inicio->text(), "02/01/2024");
    if (const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR"); !pasta.isEmpty()) {
        EXPECT_TRUE(f.grab().save(QDir(pasta).filePath("editor-contribuicoes-periodo-clicado.png")));
    }
    fim->setFocus(Qt::TabFocusReason);
    vireo::test::DigitarAbnt2(fim, "{CtrlV:31/02/2024}");
    QTest::mouseClick(f.btnOk, Qt::LeftButton);
    ASSERT_EQ(caixas.Pedidos.size(), 4u);
    EXPECT_EQ(caixas.Pedidos[2].Text, recusa("Dt. Final", "31/02/2024"));
    EXPECT_EQ(caixas.Pedidos[3].Text, recusa("Dt. Final", "31/02/2024"));
    EXPECT_TRUE(fim->hasFocus());
    EXPECT_EQ(t.FieldByName("DT_FIN").AsDateTime(), EncodeDate(2024, 1, 31));

    vireo::test::DigitarAbnt2(fim, "31/01/2024");
    QTest::mouseClick(f.btnOk, Qt::LeftButton);
    ASSERT_EQ(caixas.Pedidos.size(), 5u);
    EXPECT_EQ(caixas.Pedidos[4].Buttons, TMsgButtons::YesNo) << caixas.Pedidos[4].Text.toStdString();
    EXPECT_EQ(t.FieldByName("DT_INI").AsDateTime(), EncodeDate(2024, 1, 2));
    EXPECT_EQ(e.Contar(QString("SELECT SPEDGERADO FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(e.Id)), 0);
}

TEST(FrmArquivoSpeedFiscalPISCOFINS, DeleteAsksAndRemovesTheRowWithItsChildren)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->Tbl0140, {{"CNPJ", "11222333000181"}});
    Ambiente::NovaLinha(*e.amb.dm->Tbl0190, {{"UNID", "UN"}, {"DESCR", "Unidade"}});
    auto& f = e.Abrir();

    caixas.Respostas = {mrNo};
    f.Excluir("0140");
    ASSERT_EQ(caixas.Pedidos.size(), 1u);
    EXPECT_EQ(caixas.Pedidos[0].Text, kDescartar);
    EXPECT_EQ(caixas.Pedidos[0].Icon, TMsgIcon::Information);
    EXPECT_EQ(e.Contar("SELECT COUNT(*) FROM REGISTRO0190"), 1);

    caixas.Respostas = {mrYes};
    f.Excluir("0140");
    EXPECT_EQ(e.Contar("SELECT COUNT(*) FROM REGISTRO0140"), 0);
    EXPECT_EQ(e.Contar("SELECT COUNT(*) FROM REGISTRO0190"), 0);
    EXPECT_EQ(f.Grade("0140")->RowCount(), 0);

    // An empty list asks nothing.
    f.Excluir("0140");
    EXPECT_EQ(caixas.Pedidos.size(), 2u);
}

// "Adicionar" wherever the list's current row stands: the new row is the current one, shown selected, and
// "Editar" right after changes it and no other. Another user deletes it then: "Salvar " is told, the dialog closes and
// the list drops the row.
TEST(FrmArquivoSpeedFiscalPISCOFINS, TheAddedRowIsCurrentTheNextEditChangesItAndARowDeletedMeanwhileDropsOut)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->Tbl0140, {{"CNPJ", "11222333000181"}});
    for (const char* nome : {"A", "B", "C"})
        Ambiente::NovaLinha(*e.amb.dm->Tbl0150,
                            {{"NOME", nome}, {"COD_PART", QString("P%1").arg(nome)}, {"COD_PAIS", "1058"}});
    auto& f = e.Abrir();
    Dataset& t = *e.amb.dm->Tbl0150;
    qlonglong nova = 0;
    for (int escolhida : {1, 2, 5}) {
        SCOPED_TRACE(escolhida);
        t.SetRecNo(escolhida);
        const QString nome = QString("Novo %1").arg(escolhida);
        NoDialogo([&](TFrmCadastroRegistro& d) {
            Digitar(d, "NOME", nome);
            Digitar(d, "COD_PAIS", "1058");
            d.btnOk->click();
        });
        f.Adicionar("0150");
        nova = e.Contar(QString("SELECT Registro0150Id FROM REGISTRO0150 WHERE NOME = '%1'").arg(nome));
        ASSERT_GT(nova, 0);
        EXPECT_EQ(t.FieldByName("Registro0150Id").AsLargeInt(), nova);
        EXPECT_EQ(f.Grade("0150")->currentIndex().row() + 1, t.RecNo());

        QString mostrado;
        NoDialogo([&](TFrmCadastroRegistro& d) {
            mostrado = static_cast<TDBEdit*>(d.Controle("NOME"))->text();
            Digitar(d, "NOME", nome + " editado");
            d.btnOk->click();
        });
        f.Editar("0150");
        EXPECT_EQ(mostrado, nome);
        EXPECT_EQ(e.Contar(QString("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0150Id = %1 AND NOME = '%2'")
                               .arg(nova)
                               .arg(nome + " editado")),
                  1);
    }
    EXPECT_EQ(e.Contar("SELECT COUNT(*) FROM REGISTRO0150 WHERE NOME IN ('A', 'B', 'C')"), 3);

    // The participant "PB", the current row, deleted by another user.
    ASSERT_TRUE(t.Locate("COD_PART", "PB"));
    const qlonglong b = t.FieldByName("Registro0150Id").AsLargeInt();
    ASSERT_TRUE(QSqlQuery(QSqlDatabase::database("epceditor_sql"))
                    .exec(QString("DELETE FROM REGISTRO0150 WHERE Registro0150Id = %1").arg(b)));
    int vezes = 0;
    NoDialogo([&](TFrmCadastroRegistro& d) {
        ++vezes;
        Digitar(d, "NOME", "B mudado");
        d.btnOk->click();
    });
    f.Editar("0150");
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(caixas.Ultima(),
              QString::fromUtf8("Registro 0150 (código PB): o registro foi excluído por outro usuário; nada foi "
                                "gravado."));
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(f.Grade("0150")->RowCount(), 5);
    EXPECT_FALSE(t.Locate("Registro0150Id", b));
}

TEST(FrmArquivoSpeedFiscalPISCOFINS, FirstCouponRegisterCreatesOneBlockCOpenerEvenWhenCancelled)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->TblC010, {{"CNPJ", "11222333000181"}, {"IND_ESCRI", 2}});
    auto& f = e.Abrir();
    for (const char* codigo : {"C400", "C490", "C500"}) {
        NoDialogo([](TFrmCadastroRegistro&) {});
        f.Adicionar(codigo);
    }
    EXPECT_EQ(e.Contar("SELECT COUNT(*) FROM REGISTROC001"), 1);
    EXPECT_EQ(e.Contar("SELECT IND_MOV FROM REGISTROC001"), 1);
    EXPECT_EQ(e.Contar("SELECT COUNT(*) FROM REGISTROC400") + e.Contar("SELECT COUNT(*) FROM REGISTROC490")
                  + e.Contar("SELECT COUNT(*) FROM REGISTROC500"),
              0);
}

TEST(FrmArquivoSpeedFiscalPISCOFINS, SatCouponAddTakesItsEstablishment)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    const qlonglong c010 = Ambiente::NovaLinha(*e.amb.dm->TblC010, {{"CNPJ", "11222333000181"}});
    auto& f = e.Abrir();
    NoDialogo([](TFrmCadastroRegistro& d) {
        Escolher(d, "COD_MOD", "59");
        Escolher(d, "COD_SIT", "02");
        Digitar(d, "NR_SAT", "900001");
        Digitar(d, "NUM_CFE", "123");
        Digitar(d, "CHV_CFE", "35240111222333000181590009000011231234567890");
        // A cancelled coupon needs only its identification.
        EXPECT_EQ(Salvar(d), QString());
    });
    f.Adicionar("C800");
    EXPECT_EQ(e.Contar(QString("SELECT COUNT(*) FROM REGISTROC800 WHERE RegistroC010Id = %1").arg(c010)), 1);
}

// ---------------------------------------------------------------------------------------------------------------
// Edit dialogs on their own

namespace {

// A dialog on a new (or the current) row of the member's dataset.
struct Dialogo {
    Dialogo(Editor& e, const QString& codigo, bool inserir = true)
    {
        const TMembroCadastro* m = MembroCadastroPISCOFINS(codigo);
        if (!m)
            throw std::runtime_error("no member " + codigo.toStdString());
        ds = DataSetDoMembro(*m, *e.amb.dm);
        if (inserir)
            ds->Insert();
        else
            ds->Edit();
        d = std::make_unique<TFrmCadastroRegistro>(*m, *e.amb.dm);
    }
    ~Dialogo()
    {
        d.reset();
        if (ds->State() != dsBrowse)
            ds->Cancel();
    }
    Dataset* ds = nullptr;
    std::unique_ptr<TFrmCadastroRegistro> d;
};

}  // namespace

TEST(FrmCadastroRegistro, EveryMemberBindsColumnsOfItsTable)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;  // the unit list of 0200 has no ERP here
    Editor e;
    ASSERT_EQ(MembrosCadastroPISCOFINS().size(), 54u);
    for (const auto& m : MembrosCadastroPISCOFINS()) {
        SCOPED_TRACE(m->Codigo.toStdString());
        Dataset* ds = DataSetDoMembro(*m, *e.amb.dm);
        EXPECT_EQ(ds->FindField(m->ColunaId), ds->FindField(ds->KeyField()));
        for (const TCampoCadastro& c : m->Campos) {
            EXPECT_NE(ds->FindField(c.Coluna), nullptr) << c.Coluna.toStdString();
            EXPECT_TRUE(c.Mensagem.isEmpty() || c.Mensagem.startsWith("Informe")) << c.Mensagem.toStdString();
        }
        TFrmCadastroRegistro d(*m, *e.amb.dm);
        EXPECT_EQ(d.windowTitle(), m->Caption);
    }
}

TEST(FrmCadastroRegistro, RequiredFieldRules)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->TblA010, {{"CNPJ", "11222333000181"}});
    {
        // A coded field whose stored code is not in its list shows empty and fails.
        Dialogo a(e, "A100");
        a.ds->FieldByName("COD_SIT").SetAsString("01");
        Digitar(*a.d, "COD_PART", "P1");
        Escolher(*a.d, "IND_OPER", "0");
        Escolher(*a.d, "IND_EMIT", "0");
        EXPECT_EQ(Salvar(*a.d), QString("Informe o código da situação."));
    }
    {
        // Blanks and zero pass; the 0205 message has no full stop of its own.
        Dialogo c(e, "C400");
        Escolher(*c.d, "COD_MOD", "2D");
        Digitar(*c.d, "ECF_MOD", " ");
        Digitar(*c.d, "ECF_FAB", "0");
        EXPECT_EQ(Salvar(*c.d), QString("Informe o número do caixa atribuído ao ECF."));
    }
    {
        Dialogo m(e, "M200");  // no tests
        EXPECT_EQ(Salvar(*m.d), QString());
    }
    {
        // C800 not cancelled: the date comes next.
        Dialogo c(e, "C800");
        Escolher(*c.d, "COD_MOD", "59");
        Escolher(*c.d, "COD_SIT", "00");
        Digitar(*c.d, "NR_SAT", "1");
        Digitar(*c.d, "NUM_CFE", "2");
        Digitar(*c.d, "CHV_CFE", "3");
        EXPECT_EQ(Salvar(*c.d), QString("Informe a data de emissão."));
        // Cancelled: the identification is all it is asked, and the marks of the rest go.
        EXPECT_EQ(Rotulo(*c.d, "VL_CFE"), "VL_CFE * :");
        Escolher(*c.d, "COD_SIT", "02");
        EXPECT_EQ(Rotulo(*c.d, "VL_CFE"), "VL_CFE :");
        EXPECT_EQ(Rotulo(*c.d, "CHV_CFE"), "CHV_CFE * :");
        EXPECT_EQ(Salvar(*c.d), QString());
    }
    {
        // C010 reads its combo by the stored code.
        Dialogo c(e, "C010");
        Digitar(*c.d, "CNPJ", "11222333000181");
        EXPECT_EQ(Salvar(*c.d), QString("Informe o Indicador da apuração das contribuições e créditos."));
    }
}

TEST(FrmCadastroRegistro, DiscardQuestionUsesTheDialogCaption)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->TblA010, {{"CNPJ", "11222333000181"}});
    Ambiente::NovaLinha(*e.amb.dm->TblA100, {{"NUM_DOC", "1"}});
    Dialogo a(e, "A120");
    caixas.Respostas = {mrNo, mrYes};
    a.d->btnCancelClick();
    EXPECT_EQ(a.d->result(), 0);
    a.d->btnCancelClick();
    EXPECT_EQ(a.d->result(), QDialog::Rejected);
    ASSERT_EQ(caixas.Pedidos.size(), 2u);
    EXPECT_EQ(caixas.Pedidos[0].Caption, QString("FrmCadastroRegistroA120"));
    EXPECT_EQ(caixas.Pedidos[0].Text, kDescartar);

    // Esc asks wherever it is pressed, the dialog itself included; No keeps the dialog.
    Dialogo b(e, "A110");
    for (QWidget* alvo : {static_cast<QWidget*>(b.d.get()), b.d->Controle("COD_INF"), b.d->Controle("TXT_COMPL")}) {
        caixas.Respostas = {mrNo};
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(alvo, &esc);
        EXPECT_EQ(caixas.Ultima(), kDescartar);
        EXPECT_EQ(b.d->result(), 0);
    }
    EXPECT_EQ(caixas.Pedidos.size(), 5u);
}

// Each duplicate check is limited to the parent, names the stored row and lets a row be saved unchanged.
TEST(FrmCadastroRegistro, DuplicateChecks)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& dm = *e.amb.dm;
    const qlonglong e1 = Ambiente::NovaLinha(
        *dm.Tbl0140, {{"CNPJ", "11222333000181"}, {"NOME", "Matriz"}, {"UF", "SP"}, {"COD_MUN", 3550308}});
    const qlonglong kg = Ambiente::NovaLinha(*dm.Tbl0190, {{"UNID", "KG"}, {"DESCR", "Quilo"}});
    const qlonglong cfop = Ambiente::NovaLinha(*dm.Tbl0400, {{"COD_NAT", "5102"}, {"DESCR_NAT", "Venda"}});
    const qlonglong a010 = Ambiente::NovaLinha(*dm.TblA010, {{"CNPJ", "11222333000181"}});
    const qlonglong c010 =
        Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "11222333000181"}, {"IND_ESCRI", 2}});

    struct Caso {
        const char* codigo;
        std::function<void(TFrmCadastroRegistro&)> preencher;
        QString mensagem;
    };
    const Caso casos[] = {
        {"0140", [](auto& d) { Preencher0140(d, "11222333000181"); },
         QString("Estabelecimento já cadastrado (Id %1)").arg(e1)},
        {"0190",
         [](auto& d) {
             Digitar(d, "DESCR", "quilo");
             Digitar(d, "UNID", "kg");
         },
         QString("Unidade já cadastrada (Id %1)").arg(kg)},
        {"0400",
         [](auto& d) {
             Digitar(d, "COD_NAT", "5102");
             Digitar(d, "DESCR_NAT", "Outra");
         },
         QString("CFOP já cadastrada (Id %1)").arg(cfop)},
        {"A010", [](auto& d) { Digitar(d, "CNPJ", "11222333000181"); }, QString("CNPJ já cadastrado (Id %1)").arg(a010)},
        {"C010",
         [](auto& d) {
             Digitar(d, "CNPJ", "11222333000181");
             Escolher(d, "IND_ESCRI", "2");
         },
         QString("Estabelecimento já cadastrado (Id %1)").arg(c010)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        {
            Dialogo novo(e, c.codigo);
            c.preencher(*novo.d);
            EXPECT_EQ(Salvar(*novo.d), c.mensagem);
        }
        {
            Dialogo mesmo(e, c.codigo, false);  // the stored row itself, unchanged
            EXPECT_EQ(Salvar(*mesmo.d), QString());
        }
    }

    // The same CNPJ in another filing is no duplicate.
    const qlonglong outro = e.amb.NovoArquivo();
    dm.Tbl0000->Locate("Registro0000Id", outro);
    Dialogo d(e, "0140");
    Preencher0140(*d.d, "11222333000181");
    EXPECT_EQ(d.ds->FieldByName("Registro0000Id").AsLargeInt(), outro);
    EXPECT_EQ(Salvar(*d.d), QString());
}

// A document is its issuer's (model,) series and number under the establishment: two suppliers' documents with
// the same number are both saved, the same supplier's twice is refused, and so is the establishment's own number
// whoever the customer.
TEST(FrmArquivoSpeedFiscalPISCOFINS, DocumentDuplicatesAreTheSameIssuersSeriesAndNumber)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->TblA010, {{"CNPJ", "11222333000181"}});
    Ambiente::NovaLinha(*e.amb.dm->TblC010, {{"CNPJ", "11222333000181"}, {"IND_ESCRI", 2}});
    auto& f = e.Abrir();
    // Adds a document; "" when it was saved, else the message of "Salvar ".
    auto adicionar = [&](const QString& codigo, const QString& part, const QString& emitente, const QString& numero) {
        QString mensagem;
        NoDialogo([&](TFrmCadastroRegistro& d) {
            caixas.Pedidos.clear();
            Digitar(d, "COD_PART", part);
            Escolher(d, "IND_OPER", "0");
            Escolher(d, "IND_EMIT", emitente);
            Escolher(d, "COD_SIT", "00");
            Escolher(d, "IND_PGTO", "0");
            Digitar(d, "NUM_DOC", numero);
            Digitar(d, "SER", "1");
            d.DataSet()->FieldByName("DT_DOC").SetAsString("2024-01-10");
            Digitar(d, "VL_DOC", "1");
            if (codigo == "A100") {
                for (const char* v : {"VL_BC_PIS", "VL_PIS", "VL_BC_COFINS", "VL_COFINS"})
                    Digitar(d, v, "1");
            } else {
                Digitar(d, "COD_MOD", "55");
                Escolher(d, "IND_FRT", "9");
            }
            d.btnOk->click();
            if (d.isVisible())
                mensagem = caixas.Ultima();
        });
        f.Adicionar(codigo);
        return mensagem;
    };
    struct Caso {
        const char* codigo;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"A100", "Número do documento já cadastrado (Id %1)"},
                          Caso{"C100", "Documento já cadastrado (Id %1)"}}) {
        SCOPED_TRACE(c.codigo);
        const QString tabela = QString("REGISTRO") + c.codigo;
        auto id = [&](const char* part) {
            return e.Contar(QString("SELECT Registro%1Id FROM %2 WHERE COD_PART = '%3'").arg(c.codigo, tabela, part));
        };
        EXPECT_EQ(adicionar(c.codigo, "FORN1", "1", "500"), QString());
        EXPECT_EQ(adicionar(c.codigo, "FORN2", "1", "500"), QString()) << "another supplier's document, same number";
        EXPECT_EQ(adicionar(c.codigo, "FORN1", "1", "500"), QString::fromUtf8(c.mensagem).arg(id("FORN1")));
        EXPECT_EQ(adicionar(c.codigo, "CLI1", "0", "600"), QString());
        EXPECT_EQ(adicionar(c.codigo, "CLI2", "0", "600"), QString::fromUtf8(c.mensagem).arg(id("CLI1")))
            << "the establishment's own number is one document whoever the customer";
        EXPECT_EQ(e.Contar("SELECT COUNT(*) FROM " + tabela), 3);
    }
}

// The C100 dialog asks the participant only of a document whose line carries one, by the rule the generation and the
// file's save follow: not of an NFC-e (model 65) nor of a cancelled, denied or voided document (02 to 05). An NF-e
// still asks it, and every other required field keeps its message; what "Salvar " takes is in the database.
TEST(FrmArquivoSpeedFiscalPISCOFINS, C100AsksTheParticipantOnlyWhereTheDocumentCarriesOne)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->TblA010, {{"CNPJ", "11222333000181"}});
    const qlonglong c010 = Ambiente::NovaLinha(*e.amb.dm->TblC010, {{"CNPJ", "11222333000181"}, {"IND_ESCRI", 2}});
    auto& f = e.Abrir();
    const QString participante = QString::fromUtf8("Informe o código do participante.");
    struct Caso {
        const char* modelo;
        const char* situacao;
        const char* numero;
        const char* vazio;  // a required field left empty besides the participant; nullptr: none
        QString mensagem;   // "" = saved
    };
    const Caso casos[] = {
        {"65", "00", "6500", nullptr, QString()},
        {"55", "02", "5502", nullptr, QString()},
        {"55", "03", "5503", nullptr, QString()},
        {"55", "04", "5504", nullptr, QString()},
        {"55", "05", "5505", nullptr, QString()},
        {"55", "00", "5500", nullptr, participante},
        {"55", "06", "5506", nullptr, participante},
        {"65", "00", "6501", "VL_DOC", QString::fromUtf8("Informe o valor do documento.")},
        {"55", "02", "5512", "NUM_DOC", QString::fromUtf8("Informe o número do documento.")},
    };
    auto preencher = [](TFrmCadastroRegistro& d, const QString& modelo, const QString& situacao,
                        const QString& numero) {
        Escolher(d, "IND_OPER", "1");
        Escolher(d, "IND_EMIT", "0");
        Escolher(d, "COD_SIT", situacao);
        Digitar(d, "COD_MOD", modelo);
        Digitar(d, "NUM_DOC", numero);
        d.DataSet()->FieldByName("DT_DOC").SetAsString("2024-01-10");
        Escolher(d, "IND_PGTO", "0");
        Digitar(d, "VL_DOC", "12,50");
        Escolher(d, "IND_FRT", "9");
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + "/" + c.situacao + (c.vazio ? std::string(" sem ") + c.vazio : ""));
        QString mensagem;
        bool aberto = false;
        NoDialogo(
            [&](TFrmCadastroRegistro& d) {
                caixas.Pedidos.clear();
                preencher(d, c.modelo, c.situacao, c.numero);
                if (c.vazio)
                    Digitar(d, c.vazio, "");
                d.btnOk->click();
                if (d.isVisible())
                    mensagem = caixas.Ultima();
            },
            &aberto);
        f.Adicionar("C100");
        ASSERT_TRUE(aberto);
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_EQ(e.Contar(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE RegistroC010Id = %1 AND COD_PART IS NULL"
                                   " AND COD_MOD = '%2' AND COD_SIT = '%3' AND NUM_DOC = '%4'")
                               .arg(c010)
                               .arg(c.modelo, c.situacao, c.numero)),
                  c.mensagem.isEmpty() ? 1 : 0);
    }
    NoDialogo([&](TFrmCadastroRegistro& d) {
        preencher(d, "55", "00", "5501");
        Digitar(d, "COD_PART", "P1");
        d.btnOk->click();
        EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
    });
    f.Adicionar("C100");
    EXPECT_EQ(e.Contar("SELECT COUNT(*) FROM REGISTROC100 WHERE NUM_DOC = '5501' AND COD_PART = 'P1'"), 1);
}

// The dates of the C100 dialog typed as a Brazilian keyboard types them, or pasted, are what "Salvar " stores; a date
// that does not exist or is the empty marker is refused naming the row and the field and quoting what was typed,
// never stored as another date or as no date. A refusal met as the field is left by the click on "Salvar " is all
// the user is told: the dialog stays open on that field, and what is typed there then is what is saved.
TEST(FrmArquivoSpeedFiscalPISCOFINS, C100DatesAreStoredAsTyped)
{
    using datasdodocumento::NaoData;
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->TblA010, {{"CNPJ", "11222333000181"}});
    Ambiente::NovaLinha(*e.amb.dm->TblC010, {{"CNPJ", "11222333000181"}, {"IND_ESCRI", 2}});
    auto& f = e.Abrir();
    const datasdodocumento::Caso casos[] = {
        {"15/10/2017", "16\t10\t2017", nullptr, "2017-10-15|2017-10-16", {}},
        {"{CtrlV:15102017}", "{Drop:31/12/1899}", nullptr, "2017-10-15|1899-12-31", {}},
        {"15/10/2017", "31/12/1899", nullptr, "2017-10-15|1899-12-31", {}},
        {"15/10/2017", "30/12/1899", "16/10/2017", "2017-10-15|2017-10-16", {NaoData("DT_E_S", "30/12/1899")}},
        // Refused at once, the paste leaves the field as it was, empty, and the refusal stands: "Salvar " tells it
        // again, until the field is emptied, as the document may go without it.
        {"15/10/2017", "{ShiftIns:31/09/2017}", "{CtrlA}{Delete}", "2017-10-15|",
         {NaoData("DT_E_S", "31/09/2017"), NaoData("DT_E_S", "31/09/2017")}},
        {"31/09/2017", nullptr, "30/09/2017", "2017-09-30|", {NaoData("DT_DOC", "31/09/2017")}},
        {"15/10/2017 00:30", nullptr, nullptr, nullptr, {NaoData("DT_DOC", "15/10/2017 00:30")}},
        // A second click, a drop, the menu's paste, a step: the refusal stands until the field is typed again.
        {"31/09/2017", nullptr, "30/09/2017", "2017-09-30|",
         {NaoData("DT_DOC", "31/09/2017"), NaoData("DT_DOC", "31/09/2017")}, 2},
        {"{Drop:31/09/2017}", "15/10/2017", "01/10/2017", "2017-10-01|2017-10-15",
         {NaoData("DT_DOC", "31/09/2017"), NaoData("DT_DOC", "31/09/2017"), NaoData("DT_DOC", "31/09/2017")}, 2},
        {"15/10/2017", "{Menu:31/09/2017}", "{CtrlV:16/10/2017}", "2017-10-15|2017-10-16",
         {NaoData("DT_E_S", "31/09/2017"), NaoData("DT_E_S", "31/09/2017")}},
        {"31/09/2017{Up}", nullptr, "30/09/2017", "2017-09-30|",
         {NaoData("DT_DOC", "31/09/2017"), NaoData("DT_DOC", "31/09/2017")}},
        // A paste over the selected month replaces the month alone.
        {"15/06/2017{Backtab}{CtrlV:10}", nullptr, nullptr, "2017-10-15|", {}},
        // DT_E_S held 28/02/2025: a whole date typed where a click on its year left the cursor, a digit taken back.
        {"15/10/2017", "{Click:8}31/12/2024", nullptr, "2017-10-15|2024-12-31", {}, 1, "2025-02-28"},
        {"15/10/2017", "3{Backspace}", nullptr, "2017-10-15|2025-02-28", {}, 1, "2025-02-28"},
    };
    int numero = 8000;
    for (const datasdodocumento::Caso& c : casos) {
        SCOPED_TRACE(std::string(c.dtDoc) + " " + (c.dtES ? c.dtES : "") + " " + (c.deNovo ? c.deNovo : ""));
        const QString doc = QString::number(++numero);
        bool aberto = false;
        NoDialogo(
            [&](TFrmCadastroRegistro& d) {
                caixas.Pedidos.clear();
                QApplication::setActiveWindow(&d);
                Escolher(d, "IND_OPER", "0");
                Escolher(d, "IND_EMIT", "1");
                Escolher(d, "COD_SIT", "00");
                Digitar(d, "COD_MOD", "55");
                Digitar(d, "COD_PART", "P1");
                Digitar(d, "NUM_DOC", doc);
                Escolher(d, "IND_PGTO", "0");
                Digitar(d, "VL_DOC", "12,50");
                Escolher(d, "IND_FRT", "9");
                datasdodocumento::Digitar(d, c);
                QStringList vistas;
                for (const TMessageBoxRequest& r : caixas.Pedidos)
                    vistas << r.Text;
                EXPECT_EQ(vistas, c.caixas);
            },
            &aberto);
        f.Adicionar("C100");
        ASSERT_TRUE(aberto);
        EXPECT_EQ(e.Contar(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE NUM_DOC = '%1'").arg(doc)),
                  c.gravado ? 1 : 0);
        if (c.gravado) {
            EXPECT_EQ(e.Contar(datasdodocumento::ContarGravado(doc, c)), 1);
        }
    }
}

// The credit base of C501 and C505 takes typed text, as long as it is one of the layout's codes; anything else is
// refused naming the register, the row and the field, never stored as another code.
TEST(FrmCadastroRegistro, CreditBaseTakesTypedCodesOfTheLayoutOnly)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    for (const char* codigo : {"C501", "C505"}) {
        SCOPED_TRACE(codigo);
        const QString tributo = codigo == QString("C501") ? "PIS" : "COFINS";
        Dialogo d(e, codigo);
        auto* c = dynamic_cast<QComboBox*>(d.d->Controle("NAT_BC_CRED"));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isEditable());
        Digitar(*d.d, "CST_" + tributo, "50");
        for (const QString& v : QStringList{"VL_ITEM", "VL_BC_" + tributo, "ALIQ_" + tributo, "VL_" + tributo})
            Digitar(*d.d, v, "1");
        c->setEditText("19");
        EXPECT_EQ(Salvar(*d.d), QString::fromUtf8("Registro %1 (linha nova), campo NAT_BC_CRED: \"19\" não é um código "
                                                  "da lista (01, 02, 03, 04, 05, 06, 07, 08, 09, 10, 11, 12, 13, 14, "
                                                  "15, 16, 17, 18).")
                                    .arg(codigo));
        EXPECT_EQ(d.d->focusWidget(), c);
        c->setEditText("13");
        EXPECT_EQ(Salvar(*d.d), QString());
        EXPECT_EQ(d.ds->FieldByName("NAT_BC_CRED").AsString(), "13");
    }
}

namespace {

// The base of a credit, M100/M500 fields 04 to 07, with the messages their dialogs ask them by.
struct CamposDaBase {
    QString registro, base, aliquota, quantidade, aliquotaQuantidade;
    QString Mensagem(const QString& coluna) const
    {
        const bool pis = registro == QLatin1String("M100");
        const QString t = pis ? "PIS" : "COFINS";
        if (coluna == base)
            return QString::fromUtf8("Informe a valor base do %1.").arg(t);
        if (coluna == aliquota)
            return QString::fromUtf8("Informe a aliquota do %1.").arg(t);
        if (coluna == quantidade)
            return QString::fromUtf8("Informe a quantidade base de cálculo %1.").arg(t);
        return QString::fromUtf8("Informe a alíquota do %1 (em reais).").arg(t);
    }
};
const CamposDaBase kBasesDoCredito[] = {
    {"M100", "VL_BC_PIS", "ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT"},
    {"M500", "VL_BC_COFINS", "ALIQ_COFINS", "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT"},
};

}  // namespace

// A credit is asked the pair of fields it is told by, never the other: a base in value with its rate in percent, or
// a quantity with its rate in reais (always at x03; at x05 and x08 when it carries a quantity or a rate in reais and
// no base in value nor rate in percent, as the block M writer reads the row), neither for a credit of a succession
// event or of the real-estate activity (109). The marks of the four fields follow the row.
TEST(FrmCadastroRegistro, ACreditIsAskedThePairItIsToldBy)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    enum Par { Valor, Quantidade, Nenhum };
    struct Caso {
        const char* codigo;
        const char* origem;
        const char *base, *aliquota, *quantidade, *aliquotaQuantidade;  // typed; nullptr: left empty
        Par par;          // the pair asked
        int pedido;       // the field asked first, 0 to 3 in the order of the line; -1: none of the four
    };
    const Caso casos[] = {
        {"101", "0", nullptr, nullptr, nullptr, nullptr, Valor, 0},
        {"101", "0", "100", nullptr, nullptr, nullptr, Valor, 1},
        {"101", "0", "100", "1,65", nullptr, nullptr, Valor, -1},
        {"101", "0", nullptr, nullptr, "10", "0,5", Valor, 0},  // its code takes no quantity
        {"103", "0", nullptr, nullptr, nullptr, nullptr, Quantidade, 2},
        {"203", "0", "100", "1,65", nullptr, nullptr, Quantidade, 2},  // by unit, whatever is typed
        {"303", "0", nullptr, nullptr, "10", nullptr, Quantidade, 3},
        {"103", "0", nullptr, nullptr, "10", "0,5", Quantidade, -1},
        {"108", "0", nullptr, nullptr, nullptr, nullptr, Valor, 0},
        {"108", "0", "100", "2,1", nullptr, nullptr, Valor, -1},
        {"108", "0", nullptr, nullptr, "10", "0,5", Quantidade, -1},
        {"208", "0", "0", "0", "10", nullptr, Quantidade, 3},  // a zero base in value is none
        {"305", "0", nullptr, nullptr, nullptr, "0,5", Quantidade, 2},
        {"105", "0", "100", nullptr, "10", "0,5", Valor, 1},
        {"109", "0", nullptr, nullptr, nullptr, nullptr, Nenhum, -1},
        {"101", "1", nullptr, nullptr, nullptr, nullptr, Nenhum, -1},
        {"103", "1", nullptr, nullptr, nullptr, nullptr, Nenhum, -1},
    };
    for (const CamposDaBase& b : kBasesDoCredito) {
        const QString campos[] = {b.base, b.aliquota, b.quantidade, b.aliquotaQuantidade};
        for (const Caso& c : casos) {
            SCOPED_TRACE(b.registro.toStdString() + " " + c.codigo + " origem " + c.origem + " par " +
                         std::to_string(c.par));
            Dialogo d(e, b.registro);
            Digitar(*d.d, "COD_CRED", c.codigo);
            Escolher(*d.d, "IND_CRED_ORI", c.origem);
            const char* digitados[] = {c.base, c.aliquota, c.quantidade, c.aliquotaQuantidade};
            for (int i = 0; i < 4; ++i)
                if (digitados[i])
                    Digitar(*d.d, campos[i], QString::fromUtf8(digitados[i]));
            for (int i = 0; i < 4; ++i) {
                const bool pedido = (c.par == Valor && i < 2) || (c.par == Quantidade && i >= 2);
                EXPECT_EQ(Rotulo(*d.d, campos[i]), campos[i] + (pedido ? " * :" : " :"));
            }
            const QString esperado = c.pedido < 0 ? QString::fromUtf8("Informe o valor do crédito.")
                                                  : b.Mensagem(campos[c.pedido]);
            EXPECT_EQ(Salvar(*d.d), esperado);
            EXPECT_EQ(d.d->focusWidget(), d.d->Controle(c.pedido < 0 ? QString("VL_CRED") : campos[c.pedido]));
        }
    }
}

// A credit as the generation stores it leaves blank (NULL) the pair of fields it does not use. Opened by "Editar",
// where the save's remedies send the user, its dialog saves what a remedy names (the deduction and the balance) with
// nothing else asked, and the unused pair stays NULL; the pair in use, emptied, is refused by its own message with the
// focus on it, and nothing is stored.
TEST(FrmArquivoSpeedFiscalPISCOFINS, AGeneratedCreditSavesWhatTheRemedyNamesAndKeepsItsBlankPair)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& dm = *e.amb.dm;
    dm.FIncidenciaTributaria = 1;
    // Purchases under CST 50 at the basic rates (credit 101) and by unit of measure (103), for PIS and COFINS.
    dm.MontarRegistroM100("1102", "50", 1000, 1.65, 0, 0, 16.5, 0);
    dm.MontarRegistroM100("1102", "50", 0, 0, 1000, 0.1234, 123.4, 0);
    dm.MontarRegistroM500("1102", "50", 1000, 7.6, 0, 0, 76, 0);
    dm.MontarRegistroM500("1102", "50", 0, 0, 1000, 0.5, 500, 0);
    dm.FecharBlocoM();
    auto& f = e.Abrir();
    const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
    for (const CamposDaBase& b : kBasesDoCredito) {
        Dataset& t = b.registro == QLatin1String("M100") ? *dm.TblM100 : *dm.TblM500;
        const QString tabela = "REGISTRO" + b.registro;
        for (const bool porUnidade : {false, true}) {
            const QString codigo = porUnidade ? "103" : "101";
            SCOPED_TRACE((b.registro + " " + codigo).toStdString());
            const QStringList usados = porUnidade ? QStringList{b.quantidade, b.aliquotaQuantidade}
                                                  : QStringList{b.base, b.aliquota};
            const QStringList livres = porUnidade ? QStringList{b.base, b.aliquota}
                                                  : QStringList{b.quantidade, b.aliquotaQuantidade};
            ASSERT_TRUE(t.Locate("COD_CRED", codigo));
            const QString onde = QString(" FROM %1 WHERE %2 = %3").arg(tabela, t.KeyField()).arg(
                t.FieldByName(t.KeyField()).AsLargeInt());
            const QString pares = QString(" AND %1 IS NOT NULL AND %2 IS NOT NULL AND %3 IS NULL AND %4 IS NULL")
                                      .arg(usados[0], usados[1], livres[0], livres[1]);
            ASSERT_EQ(e.Contar("SELECT COUNT(*)" + onde + pares), 1) << "as the generation stores it";

            // The remedy: the whole credit deducted, no balance.
            bool aberto = false;
            NoDialogo(
                [&](TFrmCadastroRegistro& d) {
                    caixas.Pedidos.clear();
                    for (const QString& c : usados)
                        EXPECT_EQ(Rotulo(d, c), c + " * :");
                    for (const QString& c : livres) {
                        EXPECT_EQ(Rotulo(d, c), c + " :");
                        EXPECT_EQ(static_cast<TDBEdit*>(d.Controle(c))->text(), QString());
                    }
                    if (!pasta.isEmpty() && b.registro == QLatin1String("M100")) {
                        d.adjustSize();
                        QApplication::processEvents();
                        EXPECT_TRUE(d.grab().toImage().save(
                            QDir(pasta).filePath("editor-contribuicoes-m100-" + codigo + "-dialog.png")));
                    }
                    Digitar(d, "VL_CRED_DESC", static_cast<TDBEdit*>(d.Controle("VL_CRED_DISP"))->text());
                    Digitar(d, "SLD_CRED", "0");
                    Escolher(d, "IND_DESC_CRED", "0");
                    d.btnOk->click();
                    EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
                    EXPECT_TRUE(caixas.Pedidos.empty()) << caixas.Ultima().toStdString();
                },
                &aberto);
            f.Editar(b.registro);
            ASSERT_TRUE(aberto);
            EXPECT_EQ(e.Contar("SELECT COUNT(*)" + onde + pares +
                               " AND SLD_CRED = 0 AND VL_CRED_DESC = VL_CRED_DISP AND VL_CRED_DESC > 0 AND "
                               "IND_DESC_CRED = 0"),
                      1);

            // The pair in use, either field or both emptied: the first emptied is asked.
            for (const QStringList& vazios : {QStringList{usados[0]}, QStringList{usados[1]}, usados}) {
                SCOPED_TRACE(vazios.join(" ").toStdString());
                NoDialogo([&](TFrmCadastroRegistro& d) {
                    for (const QString& c : vazios)
                        Digitar(d, c, "");
                    d.btnOk->click();
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_EQ(caixas.Ultima(), b.Mensagem(vazios[0]));
                    EXPECT_EQ(d.focusWidget(), d.Controle(vazios[0]));
                });
                f.Editar(b.registro);
                EXPECT_EQ(e.Contar("SELECT COUNT(*)" + onde + pares), 1) << "nothing stored";
            }
        }
    }
}

// rate x base / 100 while the user types; loading a row changes nothing.
TEST(FrmCadastroRegistro, Calculators)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& dm = *e.amb.dm;
    Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "11222333000181"}});
    Ambiente::NovaLinha(*dm.TblC500, {{"NUM_DOC", "1"}});
    {
        Dialogo c(e, "C501");
        Digitar(*c.d, "VL_BC_PIS", "1000,00");
        Digitar(*c.d, "ALIQ_PIS", "1,65");
        EXPECT_DOUBLE_EQ(c.ds->FieldByName("VL_PIS").AsFloat(), 16.5);
        Digitar(*c.d, "VL_PIS", "3");  // a typed value stays here
        EXPECT_DOUBLE_EQ(c.ds->FieldByName("VL_PIS").AsFloat(), 3);
        Digitar(*c.d, "ALIQ_PIS", "");
        EXPECT_FALSE(c.ds->FieldByName("VL_PIS").IsNull());
        EXPECT_DOUBLE_EQ(c.ds->FieldByName("VL_PIS").AsFloat(), 0);
        Digitar(*c.d, "ALIQ_PIS", "1,65");
        // The base read as the field takes it, thousands separated by dots; a text that is no number counts 0.
        Digitar(*c.d, "VL_BC_PIS", "2.000,00", false);
        EXPECT_DOUBLE_EQ(c.ds->FieldByName("VL_PIS").AsFloat(), 33);
        Digitar(*c.d, "VL_BC_PIS", "2.00,00", false);
        EXPECT_DOUBLE_EQ(c.ds->FieldByName("VL_PIS").AsFloat(), 0);
    }
    {
        Dialogo c(e, "C505");
        Digitar(*c.d, "VL_BC_COFINS", "200");
        Digitar(*c.d, "ALIQ_COFINS", "7,6");
        Digitar(*c.d, "VL_COFINS", "99");  // recomputed on its own change
        EXPECT_NEAR(c.ds->FieldByName("VL_COFINS").AsFloat(), 15.2, 1e-9);
    }
    Ambiente::NovaLinha(*dm.TblC100, {{"NUM_DOC", "2"}});
    {
        Dialogo c(e, "C170");
        Digitar(*c.d, "VL_BC_IPI", "500");
        Digitar(*c.d, "ALIQ_IPI", "10");
        EXPECT_DOUBLE_EQ(c.ds->FieldByName("VL_IPI").AsFloat(), 50);
    }
    // A stored row keeps its value when its dialog opens.
    Ambiente::NovaLinha(*dm.TblC501, {{"VL_BC_PIS", 100.0}, {"ALIQ_PIS", 1.65}, {"VL_PIS", 7.0}});
    {
        Dialogo c(e, "C501", false);
        EXPECT_DOUBLE_EQ(c.ds->FieldByName("VL_PIS").AsFloat(), 7);
        EXPECT_EQ(Salvar(*c.d), QString("Informe o CST PIS."));
        EXPECT_DOUBLE_EQ(c.ds->FieldByName("VL_PIS").AsFloat(), 7);
    }
}

// A credit's dialog shows money as the file writes it, two decimals rounded half up on the value at four (2642,6403
// as 2642,64 beside the deduction 2642,64; 2642,645 as 2642,65), rates with four decimals and quantities with three,
// whatever decimals the column keeps, under the layout's name where the column bears another (M500 VL_CRED_DIFER). A
// figure only shown keeps the column's own decimals. Typed, it is stored as typed where the field shows it whole, and
// refused with nothing stored where it has more decimals than the field shows (2642,645 in money).
TEST(FrmCadastroRegistro, ACreditShowsItsFiguresAsTheFileWritesThem)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    const QString dinheiro = numerosdodialogo::Casas(2, "2642,645", 3);
    struct Coluna {
        const char* nome;
        const char* guardado;  // the column's value; nullptr: NULL
        const char* mostrado;
        const char* digitado = nullptr;  // what 2642,645 typed there shows once the field is left; nullptr: refused
    };
    struct Caso {
        const char* registro;
        Dataset* tabela;
        std::vector<Coluna> colunas;
    };
    const Caso casos[] = {
        {"M100",
         e.amb.dm->TblM100,
         {{"VL_BC_PIS", "160159.6042", "160159,60"},
          {"ALIQ_PIS", "1.65", "1,6500", "2642,6450"},
          {"QUANT_BC_PIS", "1234.5675", "1234,568", "2642,645"},
          {"ALIQ_PIS_QUANT", "0.123456", "0,1235", "2642,6450"},
          {"VL_CRED", "2642.6403", "2642,64"},
          {"VL_AJUS_ACRES", nullptr, ""},
          {"VL_CRED_DISP", "2642.645", "2642,65"},
          {"VL_CRED_DESC", "2642.64", "2642,64"},
          {"SLD_CRED", "0.005", "0,01"},
          {"SLD_CRED", "-0.005", "-0,01"}}},
        {"M500",
         e.amb.dm->TblM500,
         {{"VL_BC_COFINS", "1000", "1000,00"},
          {"ALIQ_COFINS", "7.6", "7,6000", "2642,6450"},
          {"VL_CRED_DIFER", "10.125", "10,13"},
          {"VL_CRED", "76.0049", "76,00"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registro);
        for (const Coluna& col : c.colunas) {
            SCOPED_TRACE(col.nome);
            const qlonglong id = Ambiente::NovaLinha(
                *c.tabela, {{"COD_CRED", "101"}, {col.nome, col.guardado ? QVariant(col.guardado) : QVariant()}});
            Dialogo d(e, c.registro, false);
            auto* edit = dynamic_cast<TDBEdit*>(d.d->Controle(col.nome));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), QString::fromUtf8(col.mostrado));
            if (!col.guardado)
                continue;
            // Only shown, the figure is stored as it was; typed, as typed, and then shown as the file writes it.
            d.ds->Post();
            const QString onde = QString(" FROM REGISTRO%1 WHERE %2 = %3").arg(c.registro, d.ds->KeyField()).arg(id);
            EXPECT_EQ(e.Contar(QString("SELECT COUNT(*)") + onde + " AND " + col.nome + " = " + col.guardado), 1);
            d.ds->Edit();
            QString recusa;
            try {
                Digitar(*d.d, col.nome, "2642,645");
            } catch (const ETextoDigitado& ex) {
                recusa = ex.Message();
            }
            EXPECT_EQ(recusa, col.digitado ? QString() : dinheiro);
            EXPECT_EQ(edit->text(), QString::fromUtf8(col.digitado ? col.digitado : "2642,645"));
            d.ds->Post();
            EXPECT_EQ(e.Contar(QString("SELECT COUNT(*)") + onde + " AND " + col.nome + " = " +
                               (col.digitado ? "2642.645" : col.guardado)),
                      1);
        }
    }
}

// Numbers typed with real keys into the fields of a contribution's detail (M210 VL_BC_CONT) and of a credit (M500
// VL_CRED_DESC, SLD_CRED), then "Salvar " clicked: the dot groups thousands and the comma starts the decimals, and what
// is stored is what the field shows. A text that is no such number, more decimals than the field shows (a deduction
// of 2000,005 shown 2000,01) or a sign the file does not write is told once, naming register, row and field, as the
// click leaves the field: the dialog stays open on it with what was typed, and nothing is stored. A credit's available
// value stored with three decimals stays as it is when the deduction beside it is typed and saved.
TEST(FrmArquivoSpeedFiscalPISCOFINS, NumbersTypedWithKeysAreStoredAsShown)
{
    using numerosdodialogo::Casas;
    using numerosdodialogo::NaoNumero;
    using numerosdodialogo::Negativo;
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    // A stored row of the member under its master's current row, every required field filled (numbers 1).
    const auto linhaCompleta = [&](const QString& codigo) {
        const TMembroCadastro* m = MembroCadastroPISCOFINS(codigo);
        Dataset& ds = *DataSetDoMembro(*m, *e.amb.dm);
        ds.Insert();
        for (const TCampoCadastro& c : m->Campos)
            if (!c.Mensagem.isEmpty())
                ds.FieldByName(c.Coluna).SetAsString(c.Itens ? c.Itens->front().second : "1");
        ds.Post();
        return ds.FieldByName(ds.KeyField()).AsLargeInt();
    };
    linhaCompleta("M200");
    const qlonglong m210 = linhaCompleta("M210");
    const qlonglong m500 = linhaCompleta("M500");
    e.amb.dm->TblM500->Edit();
    e.amb.dm->TblM500->FieldByName("VL_CRED_DISP").SetAsString("2642.645");
    e.amb.dm->TblM500->FieldByName("VL_CRED_DESC").SetAsString("1");
    e.amb.dm->TblM500->Post();
    auto& f = e.Abrir();
    struct Campo {
        const char* registro;
        const char* coluna;
        qlonglong id;
        std::vector<numerosdodialogo::Caso> casos;
    };
    const Campo campos[] = {
        {"M210",
         "VL_BC_CONT",
         m210,
         {{"1.000", "1000", {}},
          {"1.234,56", "1234.56", {}},
          {"1000", "1000", {}},
          {"1000,5", "1000.5", {}},
          {"2000,005", nullptr, Casas(2, "2000,005", 3)},
          {"-5", nullptr, Negativo("-5")},
          {"abc", nullptr, NaoNumero("abc")},
          {"1.23,4", nullptr, NaoNumero("1.23,4")}}},
        {"M500",
         "VL_CRED_DESC",
         m500,
         {{"2000,005", nullptr, Casas(2, "2000,005", 3)}, {"2000,01", "2000.01", {}}, {"-5", nullptr, Negativo("-5")}}},
        {"M500", "SLD_CRED", m500, {{"642,635", nullptr, Casas(2, "642,635", 3)}, {"642,64", "642.64", {}}}},
    };
    for (const Campo& campo : campos) {
        const QString linha =
            QString::fromUtf8("Registro %1 (código %2), campo %3: ").arg(campo.registro).arg(campo.id).arg(campo.coluna);
        const QString onde = QString(" FROM REGISTRO%1 WHERE Registro%1Id = %2").arg(campo.registro).arg(campo.id);
        QString atual = "1";
        for (const numerosdodialogo::Caso& c : campo.casos) {
            SCOPED_TRACE(std::string(campo.coluna) + " " + c.teclas);
            caixas.Pedidos.clear();
            bool aberto = false;
            NoDialogo(
                [&](TFrmCadastroRegistro& d) {
                    numerosdodialogo::DigitarESalvar(d, campo.coluna, c.teclas);
                    numerosdodialogo::ConferirDialogo(d, caixas, campo.coluna, linha, c);
                },
                &aberto);
            f.Editar(campo.registro);
            ASSERT_TRUE(aberto);
            if (c.gravado)
                atual = c.gravado;
            EXPECT_EQ(e.Contar("SELECT COUNT(*)" + onde + " AND " + campo.coluna + " = " + atual), 1);
        }
    }
    EXPECT_EQ(e.Contar(QString("SELECT COUNT(*) FROM REGISTROM500 WHERE RegistroM500Id = %1 AND VL_CRED_DISP = 2642.645")
                           .arg(m500)),
              1);
}

// An emptied period date is asked for on its field as "Salvar arquivo" is clicked, naming it, before anything is
// written under a name made of no date; typed again, it is the period's.
TEST(FrmArquivoSpeedFiscalPISCOFINS, AnEmptiedPeriodDateIsAskedForOnItsField)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir();
    Dataset& t = *e.amb.dm->Tbl0000;
    t.FieldByName("Registro0110COD_INC_TRIB").SetAsInteger(2);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Caso {
        const char* controle;
        const char* coluna;
        QString mensagem;
    };
    const Caso casos[] = {
        {"dtpInicial", "DT_INI",
         QString::fromUtf8("Dt. Inicial: informe a data inicial das informações contidas no arquivo.")},
        {"dtpFinal", "DT_FIN", QString::fromUtf8("Dt. Final: informe a data final das informações contidas no arquivo.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        caixas.Pedidos.clear();
        auto* data = f.findChild<TNullableDateEdit*>(c.controle);
        ASSERT_NE(data, nullptr);
        data->setFocus(Qt::TabFocusReason);
        vireo::test::DigitarAbnt2(data, "{CtrlA}{Delete}");
        QTest::mouseClick(f.btnOk, Qt::LeftButton);
        ASSERT_EQ(caixas.Pedidos.size(), 1u);
        EXPECT_EQ(caixas.Pedidos[0].Text, c.mensagem);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(data->hasFocus());
        EXPECT_TRUE(t.FieldByName(c.coluna).IsNull());
        vireo::test::DigitarAbnt2(data, c.coluna == QLatin1String("DT_INI") ? "01/01/2024" : "31/01/2024");
    }
    EXPECT_EQ(t.FieldByName("DT_INI").AsDateTime(), EncodeDate(2024, 1, 1));
}

// The 0200 unit list: the ERP's active units ordered by code, the chosen code stored; a list that cannot be
// read is reported and stays empty.
TEST(FrmCadastroRegistro, UnitListOfTheItemDialog)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Ambiente::NovaLinha(*e.amb.dm->Tbl0140, {{"CNPJ", "11222333000181"}});
    {
        Dialogo semErp(e, "0200");  // the ERP connection is closed
        auto* l = dynamic_cast<TDBLookupComboBox*>(semErp.d->Controle("UNID_INV"));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->count(), 0);
        ASSERT_EQ(caixas.Pedidos.size(), 1u);
        EXPECT_EQ(caixas.Pedidos[0].Icon, TMsgIcon::Error);
    }

    const QString banco = vireo::test::createDatabase("epceditor_erp", "epceditor_erp_sql");
    QSqlQuery q(QSqlDatabase::database("epceditor_erp_sql"));
    ASSERT_TRUE(q.exec("CREATE TABLE UNIDADE (UNIDADE_CONTROLE INT AUTO_INCREMENT PRIMARY KEY, SIGLA VARCHAR(6), "
                       "NOME VARCHAR(60), STATUS TINYINT)"));
    ASSERT_TRUE(q.exec("INSERT INTO UNIDADE (SIGLA, NOME, STATUS) VALUES ('UN', 'Unidade', 1), ('KG', 'Quilo', 1), "
                       "('CX', 'Caixa', 0)"));
    ConnectionParams p;
    p.Socket = vireo::test::serverSocket();
    p.Database = banco;
    p.User = "root";
    e.amb.dbQuorda->SetParams(p);
    e.amb.dbQuorda->Open();
    Dialogo d(e, "0200");
    auto* l = dynamic_cast<TDBLookupComboBox*>(d.d->Controle("UNID_INV"));
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->count(), 2);
    EXPECT_EQ(l->itemText(0), QString("KG - Quilo"));
    EXPECT_EQ(l->itemText(1), QString("UN - Unidade"));
    l->setCurrentIndex(0);
    Q_EMIT l->activated(0);
    EXPECT_EQ(d.ds->FieldByName("UNID_INV").AsString(), QString("KG"));
}

// The room a line edit gives its text: its contents less the style's frame and padding, its text margins and the
// 2 px that QLineEdit keeps on each side; a longer text is scrolled, its end out of sight.
namespace {
int LarguraDoTexto(const QLineEdit& e)
{
    QStyleOptionFrame opt;
    opt.initFrom(&e);
    opt.rect = e.rect();
    opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e).marginsRemoved(e.textMargins());
    return r.width() - 2 * 2;
}
}  // namespace

// At its size, in the program's style, the form shows the dates of its header whole: the period pickers beside
// their calendar buttons and the filing's registration date and time as the generation stores it.
TEST(FrmArquivoSpeedFiscalPISCOFINS, HeaderDatesAreShownWhole)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    AplicarEstiloVisual(*qApp, kEstiloPadrao);
    Editor e;
    Dataset& t = *e.amb.dm->Tbl0000;
    t.Edit();
    t.FieldByName("DT_INI").SetAsString("2024-11-01");
    t.FieldByName("DT_FIN").SetAsString("2024-11-30");
    t.FieldByName("DATACADASTRO").SetAsString("2024-12-28 20:08:48");
    t.Post();
    auto& f = e.Abrir();
    f.show();
    QApplication::processEvents();
    struct Caso {
        QWidget* Campo;
        QLineEdit* Edicao;  // where the text is drawn: for a picker, its field beside the button
        QString Texto;
    };
    const Caso casos[] = {{f.dtpInicial, f.dtpInicial->findChild<QLineEdit*>(), QStringLiteral("01/11/2024")},
                          {f.dtpFinal, f.dtpFinal->findChild<QLineEdit*>(), QStringLiteral("30/11/2024")},
                          {f.dbedtDATACADASTRO, f.dbedtDATACADASTRO, QStringLiteral("28/12/2024 20:08:48")}};
    for (const Caso& c : casos) {
        const std::string nome = c.Campo->objectName().toStdString();
        ASSERT_NE(c.Edicao, nullptr) << nome;
        EXPECT_EQ(c.Edicao->text(), c.Texto) << nome;
        EXPECT_GE(LarguraDoTexto(*c.Edicao), c.Edicao->fontMetrics().horizontalAdvance(c.Texto)) << nome;
        // The text's field and, for a picker, its button lie inside the control, which lies inside the form.
        EXPECT_TRUE(c.Campo->rect().contains(QRect(c.Edicao->mapTo(c.Campo, QPoint(0, 0)), c.Edicao->size()))) << nome;
        EXPECT_TRUE(f.rect().contains(QRect(c.Campo->mapTo(&f, QPoint(0, 0)), c.Campo->size()))) << nome;
    }
    // A picker is no narrower than what Qt asks for its text and its button.
    for (QDateTimeEdit* d : {static_cast<QDateTimeEdit*>(f.dtpInicial), static_cast<QDateTimeEdit*>(f.dtpFinal)})
        EXPECT_GE(d->width(), d->sizeHint().width()) << d->objectName().toStdString();
    // ... and the captions around them keep their room.
    for (const QLabel* rotulo : f.dtpInicial->parentWidget()->findChildren<QLabel*>())
        EXPECT_GE(rotulo->contentsRect().width(), rotulo->fontMetrics().horizontalAdvance(rotulo->text()))
            << rotulo->text().toStdString();
    f.hide();
    t.Cancel();
    qApp->setStyleSheet(QString());
}

// Pictures of the form on a small filing and of the C100 dialog, in the program's style.
TEST(FrmArquivoSpeedFiscalPISCOFINS, Screenshots)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    AplicarEstiloVisual(*qApp, kEstiloPadrao);
    Editor e;
    auto& dm = *e.amb.dm;
    Ambiente::NovaLinha(*dm.Tbl0140, {{"CNPJ", "11222333000181"}, {"NOME", "Loja Centro"}, {"UF", "SP"},
                                      {"COD_MUN", 3550308}});
    Ambiente::NovaLinha(*dm.Tbl0140, {{"CNPJ", "11222333000262"}, {"NOME", "Loja Norte"}, {"UF", "SP"},
                                      {"COD_MUN", 3550308}});
    Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "11222333000181"}, {"IND_ESCRI", 2}});
    Ambiente::NovaLinha(*dm.TblC100, {{"NUM_DOC", "1520"}, {"COD_PART", "000.001"}, {"IND_OPER", 0},
                                      {"IND_EMIT", 1}, {"COD_SIT", "00"}, {"COD_MOD", "55"}, {"VL_DOC", 1250.0}});
    dm.Tbl0000->Edit();
    dm.Tbl0000->FieldByName("DATACADASTRO").SetAsString("2024-02-05 09:41:27");  // as the generation stores it
    dm.Tbl0000->Post();
    auto& f = e.Abrir();
    auto* bloco0 = f.findChild<QTabWidget*>("TabBloco0Registros");
    ASSERT_NE(bloco0, nullptr);
    bloco0->setCurrentIndex(bloco0->indexOf(f.findChild<QWidget*>("pgcRegistro0140")));  // the establishments
    f.show();
    QApplication::processEvents();
    const QImage form = f.grab().toImage();
    ASSERT_FALSE(form.isNull());
    // Kept only when VIREO_SCREENSHOT_DIR names a folder, so test runs leave no files behind.
    const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
    if (!pasta.isEmpty()) { EXPECT_TRUE(form.save(QDir(pasta).filePath("editor-contribuicoes-form.png"))); }

    Dataset* c100 = dm.TblC100;
    c100->Edit();
    {
        TFrmCadastroRegistro d(*MembroCadastroPISCOFINS("C100"), dm, &f);
        d.show();
        QApplication::processEvents();
        const QImage dialogo = d.grab().toImage();
        ASSERT_FALSE(dialogo.isNull());
        if (!pasta.isEmpty()) { EXPECT_TRUE(dialogo.save(QDir(pasta).filePath("editor-contribuicoes-c100-dialog.png"))); }
    }
    c100->Cancel();
    {
        // The credit base list that takes typed codes.
        dm.TblC501->Insert();
        TFrmCadastroRegistro d(*MembroCadastroPISCOFINS("C501"), dm, &f);
        dynamic_cast<QComboBox*>(d.Controle("NAT_BC_CRED"))->setEditText("13");
        d.show();
        QApplication::processEvents();
        const QImage dialogo = d.grab().toImage();
        ASSERT_FALSE(dialogo.isNull());
        if (!pasta.isEmpty()) { EXPECT_TRUE(dialogo.save(QDir(pasta).filePath("editor-contribuicoes-c501-dialog.png"))); }
    }
    dm.TblC501->Cancel();
    f.hide();
    qApp->setStyleSheet(QString());
}

