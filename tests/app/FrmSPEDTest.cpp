// The main window against the private server: start-up, login, status bar, the filing list with its filters,
// order and colours, the keep-alive rows, and a lost connection.
#include "ConexaoPrograma.h"
#include "ShellTestSupport.h"
#include "TecladoReal.h"
#include "app/LoginTestSupport.h"
#include "app/UAcesso.h"
#include "app/uEstiloVisual.h"
#include "app/uFrmSPED.h"
#include "app_common/uReservaEscrituracao.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"
#include "import_ecf/USpedImportarTXT.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/NullableDateEdit.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using namespace shelltest;

// Tests of the main window against a live database server, one ERP and one SPED database created
// fresh for each test. The fixture writes the ini files into a temporary folder; every window is
// built on that folder, so SetUp must run before any window exists. InserirArquivos seeds the
// filing table, and Entrar logs in without the modal loop. The tests then read the grid back
// through Ids and drive the login dialog, filters, ordering, row styles, delete and recalculate
// prompts, the keep-alive timer and connections killed on the server. PrintTo lets googletest
// print QString values in failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Names of the admin connections: SetUp registers them, Sped() and Erp() look them up, and
// TearDown drops them.
const char* const kErpConn = "frm_erp_admin";
const char* const kSpedConn = "frm_sped_admin";

// Each test gets its own pair of databases, so rows inserted by one test never reach another.
class FrmSPEDTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first so that nothing is created when the server check does not pass.
        VIREO_REQUIRE_SERVER();
        // erp and sped keep the created database names for WriteIniFiles and DropDatabases.
        erp = CreateErp(kErpConn);
        sped = CreateSped(kSpedConn);
        // The ini files and every window depend on this folder, so an invalid one stops the test
        // here.
        ASSERT_TRUE(dir.isValid());
        WriteIniFiles(dir.path(), erp, sped);
    }
    void TearDown() override
    {
        // Runs even after failed expectations, so both databases are removed each time.
        DropDatabases(kErpConn, erp, kSpedConn, sped);
    }

    // Each call returns a new query on the named connection, so results and prepared statements of
    // one check never carry into the next.
    QSqlQuery Sped() { return QSqlQuery(QSqlDatabase::database(kSpedConn)); }
    QSqlQuery Erp() { return QSqlQuery(QSqlDatabase::database(kErpConn)); }

    // Filings of company 1 (ids 1, 2, 3, 5) and one of company 2 (id 4).
    void InserirArquivos()
    {
        // The fields follow the order of the INSERT's placeholders, which is also the binding
        // order below.
        struct Linha {
            int empresa;
            const char *ini, *fim;
            int tipoEscrit, sitEsp, codFin, perfil, tipo, gerado;
            const char *nome, *cnpj;
        };
        // Ids 1 to 5 follow insertion order. The default list shows company 1 with the latest
        // period first: 2, 3, 1, 5. Id 4 belongs to company 2 and never appears. SPEDGERADO marks
        // ids 1 and 3 as written and ids 2 and 5 as not, which the colour test relies on.
        const Linha linhas[] = {
            {1, "2024-01-01", "2024-01-31", 0, 0, 0, 0, 1, 1, "Auto Posto Vireo Ltda", "12345678000190"},
            {1, "2024-03-01", "2024-03-31", 1, 0, 1, 1, 1, 0, "Posto Centro", "99888777000166"},
            {1, "2024-02-01", "2024-02-29", 0, 2, 0, 2, 0, 1, "Auto Posto Vir", "12345678000190"},
            {2, "2024-04-01", "2024-04-30", 0, 0, 0, 0, 1, 0, "Outra Empresa", "11111111000111"},
            {1, "2023-12-01", "2023-12-31", 1, 4, 1, 0, 1, 0, "Auto Posto Vireo Ltda", "12345678000190"},
        };
        for (const Linha& l : linhas) {
            QSqlQuery q = Sped();
            q.prepare("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, COD_VER, DT_INI, DT_FIN, TIPO_ESCRIT, IND_SIT_ESP,"
                      " COD_FIN, PerfilArquivo, SPEDTipo, SPEDGERADO, Empresa_NOME, Empresa_CNPJ)"
                      " VALUES (?, '017', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // COD_VER is a literal in the SQL, so these eleven values fill the eleven placeholders
            // in order.
            for (const QVariant& v : QVariantList{l.empresa, l.ini, l.fim, l.tipoEscrit, l.sitEsp, l.codFin,
                                                  l.perfil, l.tipo, l.gerado, l.nome, l.cnpj})
                q.addBindValue(v);
            // An ASSERT inside a void helper only returns from the helper, so the calling test
            // goes on and shows later mismatches as well.
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }

    // Start-up and a valid login, as the program does it, without the modal loop.
    std::unique_ptr<TFrmSPED> Entrar()
    {
        // The window reads its ini files from the fixture folder.
        auto w = std::make_unique<TFrmSPED>(dir.path());
        w->FormCreate();
        // EXPECT rather than ASSERT, so a failed login is reported and the window is still
        // returned.
        EXPECT_TRUE(shelltest::Entrar(w.get()));
        w->resize(1280, 800);
        w->show();
        // Runs the after-login step the tests below depend on: the status panels, the keep-alive
        // timer and the filing list.
        w->AposLogin();
        return w;
    }

    // Column 0 holds Registro0000Id, so the result is the ids in display order. An empty grid
    // gives an empty list.
    static QList<int> Ids(TFrmSPED& w)
    {
        QList<int> ids;
        for (int r = 0; r < w.dbgSPED->RowCount(); ++r)
            ids << w.dbgSPED->CellText(r, 0).toInt();
        return ids;
    }

    // Removed when the fixture is destroyed, which is after TearDown.
    QTemporaryDir dir;
    QString erp, sped;
};

TEST_F(FrmSPEDTest, LoginRefusesWrongPasswordInactiveUserAndEmptyEdits)
{
    // No login here: the dialog is built directly so ValidarAcesso can be called once per case.
    TFrmSPED w(dir.path());
    w.FormCreate();
    TFrmAcesso acesso(&w);
    // The dialog shows the company name as soon as it is constructed.
    EXPECT_EQ(acesso.edtEmpresa->text(), "Auto Posto Vireo Ltda");

    struct Caso {
        const char *usuario, *senha;
        bool mensagem;
    };
    // The first three cases reach the database and fail with one shared message. The last two stop
    // at the empty edit before any query.
    const Caso casos[] = {
        {"admin", "errada", true},      // wrong password
        {"antigo", "antigo", true},     // inactive user
        {"ninguem", "admin", true},     // unknown user
        {"", "admin", false},           // empty user: focus only, no query
        {"admin", "", false},           // empty password: focus only
    };
    for (const Caso& c : casos) {
        // A new recorder for each case, so message counts never accumulate across cases.
        MessageRecorder boxes;
        acesso.edtUsuario->setText(c.usuario);
        acesso.edtSenha->setText(c.senha);
        EXPECT_FALSE(acesso.ValidarAcesso()) << c.usuario << "/" << c.senha;
        EXPECT_NE(acesso.result(), QDialog::Accepted);
        if (c.mensagem) {
            ASSERT_EQ(boxes.Messages.size(), 1u) << c.usuario;
            EXPECT_EQ(boxes.Messages[0].Text, QString::fromUtf8("Senha ou usuário inválido."));
            EXPECT_EQ(boxes.Messages[0].Caption, "Acesso ao Sistema");
            EXPECT_EQ(boxes.Messages[0].Icon, TMsgIcon::Error);
            // After a refused account the focus goes to the password edit, ready for retyping.
            EXPECT_EQ(acesso.focusWidget(), acesso.edtSenha);
        } else {
            EXPECT_TRUE(boxes.Messages.empty()) << c.usuario << "/" << c.senha;
            // c.usuario[0] is non-zero when a user was typed. In that case the empty password edit
            // takes focus; otherwise the empty user edit does.
            EXPECT_EQ(acesso.focusWidget(), c.usuario[0] ? acesso.edtSenha : acesso.edtUsuario);
        }
    }

    // Enter in the user edit moves on; Enter in the password edit runs the check.
    MessageRecorder boxes;
    // Shown so the key event reaches a live edit. sendEvent delivers it synchronously, so the
    // result can be checked right after.
    acesso.show();
    acesso.edtUsuario->setText("admin");
    acesso.edtSenha->setText("admin");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(acesso.edtSenha, &enter);
    EXPECT_EQ(acesso.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST_F(FrmSPEDTest, RightLoginOpensTheWindowWithTheStatusBar)
{
    auto w = Entrar();
    EXPECT_EQ(w->windowTitle(), "Sped Fiscal - Quordaline");
    EXPECT_EQ(w->PainelStatus(2), "Empresa: Auto Posto Vireo Ltda");
    QSqlQuery q = Erp();
    ASSERT_TRUE(q.exec("SELECT RESGISTROFEDERAL FROM EMPRESA WHERE EMPRESA_CONTROLE = 1") && q.next());
    // Only the digits are kept, so the expected mask does not depend on how the ERP stores the
    // number.
    const QString digitos = q.value(0).toString().remove(QRegularExpression("[^0-9]"));
    ASSERT_EQ(digitos.size(), 14);
    // The 14 digits are cut 2-3-3-4-2; for example 12345678000190 becomes 12.345.678/0001-90.
    EXPECT_EQ(w->PainelStatus(3), "CNPJ: " + digitos.mid(0, 2) + "." + digitos.mid(2, 3) + "." + digitos.mid(5, 3) +
                                      "/" + digitos.mid(8, 4) + "-" + digitos.mid(12, 2));
    EXPECT_EQ(w->PainelStatus(4), QString::fromUtf8("Versão: ") + VIREO_VERSION);
    EXPECT_TRUE(w->PainelStatus(0).isEmpty());
    // Login starts the keep-alive timer with a 5000 ms interval.
    EXPECT_TRUE(w->Ociosidade->isActive());
    EXPECT_EQ(w->Ociosidade->interval(), 5000);
    // The hidden commands and filters stay hidden.
    EXPECT_FALSE(w->btnEFDContribuicoes->isVisible());
    EXPECT_FALSE(w->pBtnSPEDFiscalTXT->isVisible());
    EXPECT_FALSE(w->pbtnRecalculoSPED->isVisible());
    EXPECT_FALSE(w->edtFilterCNPJ->isVisible());
    EXPECT_TRUE(w->btnEFDFiscal->isVisible());
}

TEST_F(FrmSPEDTest, TestEnvironmentPrefillsTheLoginFromTheWorkingFolder)
{
    // Turns on the test environment and gives it its own SPED section pointing at the test
    // database.
    TIniFile ini(QDir(dir.path()).filePath("QuordaEFD.ini"));
    ini.WriteInteger("HOMOLOGACAO", "VALOR", 1);
    ini.WriteString("SPED HOMOLOGACAO", "Socket", vireo::test::serverSocket());
    ini.WriteString("SPED HOMOLOGACAO", "Banco", sped);
    // The default-user file is read from the working folder, so that folder is switched to the
    // fixture folder and restored at the end.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(dir.path());
    TFrmSPED w(dir.path());
    w.FormCreate();  // ROOT=0: the SPED database with the ERP account
    {
        // Without the file both edits start empty.
        TFrmAcesso semArquivo(&w);
        EXPECT_TRUE(semArquivo.edtUsuario->text().isEmpty());
        EXPECT_TRUE(semArquivo.edtSenha->text().isEmpty());
    }
    // The first line is the user and the second the password, both ending in CRLF.
    QFile f(QDir(dir.path()).filePath(QString::fromUtf8("Usuário padrão.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("operador\r\noperador\r\n");
    f.close();
    {
        TFrmAcesso comArquivo(&w);
        EXPECT_EQ(comArquivo.edtUsuario->text(), "operador");
        EXPECT_EQ(comArquivo.edtSenha->text(), "operador");
        // The prefilled account must also pass the real check.
        EXPECT_TRUE(comArquivo.ValidarAcesso());
    }
    // Outside the test environment the file is ignored.
    w.INI().WriteInteger("HOMOLOGACAO", "VALOR", 0);
    {
        TFrmAcesso producao(&w);
        EXPECT_TRUE(producao.edtUsuario->text().isEmpty());
    }
    QDir::setCurrent(antes);
}

TEST_F(FrmSPEDTest, CompanyIdComesUnscrambledFromVireoIni)
{
    struct Caso {
        const char* descricao;
        QByteArray bruto;  // raw bytes of Id_Empresa; empty: no file at all
        int esperado;
    };
    // Only scrambled digits yield a company id. Scrambled text, an unscrambled value and a missing
    // file all give 0.
    const Caso casos[] = {
        {"scrambled 7", EmbaralharTexto(QByteArray("7")), 7},
        {"scrambled 12", EmbaralharTexto(QByteArray("12")), 12},
        {"scrambled text", EmbaralharTexto(QByteArray("abc")), 0},
        {"stored without scrambling", QByteArray("7"), 0},
        {"no file", QByteArray(), 0},
    };
    for (const Caso& c : casos) {
        // Removed before each case, so the "no file" case really has none and no case reads an
        // earlier case's value.
        QFile::remove(QDir(dir.path()).filePath("Vireo.ini"));
        if (!c.bruto.isEmpty()) {
            TIniFile vireo(QDir(dir.path()).filePath("Vireo.ini"));
            // WriteRaw stores the bytes exactly as given, scrambled or not.
            vireo.WriteRaw("Integrador", "Id_Empresa", c.bruto);
        }
        TFrmSPED w(dir.path());
        w.FormCreate();
        // FImpresaControle is set by FormCreate from the file as it stands at that moment.
        EXPECT_EQ(w.FImpresaControle, c.esperado) << c.descricao;
    }
}

TEST_F(FrmSPEDTest, StartUpRunsTheModalLoginAndCancellingEndsIt)
{
    InserirArquivos();
    {
        TFrmSPED w(dir.path());
        MessageRecorder boxes;
        // The dialog is answered from inside its own modal loop, first wrongly, then rightly.
        QTimer::singleShot(0, [&] {
            // A failed ASSERT inside the lambda only leaves the lambda; Iniciar then stays in its
            // loop.
            ASSERT_NE(FrmAcesso, nullptr);
            FrmAcesso->edtUsuario->setText("admin");
            FrmAcesso->edtSenha->setText("nada");
            // The wrong password records one box and keeps the dialog open, so the second click in
            // the same callback is accepted.
            FrmAcesso->btnEntrar->click();
            FrmAcesso->edtSenha->setText("admin");
            FrmAcesso->btnEntrar->click();
        });
        EXPECT_TRUE(w.Iniciar());
        EXPECT_EQ(boxes.Texts(), QStringList{QString::fromUtf8("Senha ou usuário inválido.")});
        // The global dialog pointer is cleared once the dialog has closed.
        EXPECT_EQ(FrmAcesso, nullptr);
        EXPECT_EQ(w.PainelStatus(2), "Empresa: Auto Posto Vireo Ltda");
        EXPECT_EQ(Ids(w), (QList<int>{2, 3, 1, 5}));
        EXPECT_FALSE(w.isVisible());  // the program shows it once this returns
    }
    {
        TFrmSPED w(dir.path());
        MessageRecorder boxes;
        // Cancelling must show no message, leave the list closed and leave the company panel
        // empty.
        QTimer::singleShot(0, [&] {
            ASSERT_NE(FrmAcesso, nullptr);
            FrmAcesso->btnCancelar->click();
        });
        EXPECT_FALSE(w.Iniciar());
        EXPECT_TRUE(boxes.Messages.empty());
        EXPECT_FALSE(w.qryRegistro0000->Active());
        EXPECT_TRUE(w.PainelStatus(2).isEmpty());
    }
}

TEST_F(FrmSPEDTest, StartUpFailureIsShownAndNothingOpens)
{
    struct Caso {
        const char* descricao;
        // Breaks one setting in the freshly written ini.
        std::function<void(TIniFile&)> muda;
        const char* esperado;
    };
    // Each expected fragment names the missing or bad key, or, for a refused account, the user
    // name.
    const Caso casos[] = {
        {"ERP database missing", [](TIniFile& ini) { ini.DeleteKey("ERP", "Banco"); }, "[ERP] Banco"},
        {"SPED user missing", [](TIniFile& ini) { ini.DeleteKey("SPED", "Usuario"); }, "[SPED] Usuario"},
        {"no address", [](TIniFile& ini) { ini.DeleteKey("SPED", "Socket"); }, "[SPED] Servidor"},
        {"bad port", [](TIniFile& ini) { ini.WriteString("ERP", "Porta", "abc"); }, "[ERP] Porta"},
        {"refused account",
         [](TIniFile& ini) {
             ini.WriteString("SPED", "Usuario", "ninguem");
             ini.WriteString("SPED", "Senha", "segredo123");
         },
         "ninguem"},
    };
    for (const Caso& c : casos) {
        // The ini is rewritten for every case, so the break made by one case does not carry into
        // the next.
        WriteIniFiles(dir.path(), erp, sped);
        TIniFile ini(QDir(dir.path()).filePath("QuordaEFD.ini"));
        c.muda(ini);
        MessageRecorder boxes;
        TFrmSPED w(dir.path());
        // Start-up fails before the login: no dialog, no visible window and no open list.
        EXPECT_FALSE(w.Iniciar()) << c.descricao;
        ASSERT_EQ(boxes.Messages.size(), 1u) << c.descricao;
        EXPECT_TRUE(boxes.Messages[0].Text.contains(QString::fromUtf8(c.esperado)))
            << c.descricao << ": " << boxes.Messages[0].Text.toStdString();
        // The message must not contain the password written into the ini.
        EXPECT_FALSE(boxes.Messages[0].Text.contains("segredo123")) << c.descricao;
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(FrmAcesso, nullptr);
        EXPECT_FALSE(w.qryRegistro0000->Active());
    }
}

TEST_F(FrmSPEDTest, ListShowsTheCompanysFilingsNewestFirstAndEachFilterNarrowsIt)
{
    InserirArquivos();
    auto w = Entrar();
    EXPECT_EQ(Ids(*w), (QList<int>{2, 3, 1, 5}));
    // Codes appear as labels in the grid; for example perfil 2 of id 3 reads "Perfil C".
    EXPECT_EQ(w->dbgSPED->CellText(0, 2), "01/03/2024");
    EXPECT_EQ(w->dbgSPED->CellText(0, 4), "Retificadora");
    EXPECT_EQ(w->dbgSPED->CellText(3, 5), "Encerramento");
    EXPECT_EQ(w->dbgSPED->CellText(0, 6), "Substituto");
    EXPECT_EQ(w->dbgSPED->CellText(1, 7), "Perfil C");

    struct Caso {
        const char* descricao;
        std::function<void(TFrmSPED&)> ajusta;
        QList<int> esperado;
    };
    // Expected ids follow from the rows of InserirArquivos. A value of -1 means "Nenhum", an ID
    // that is not a number is ignored, and several filters combine with AND: tipo 0 keeps ids 1
    // and 3, perfil 0 keeps 1 and 5, so both together leave only 1. A start-date filter keeps only
    // the filing whose period starts on that day, so id 2, which starts later, is dropped.
    const QList<Caso> casos = {
        {"id", [](TFrmSPED& f) { f.edtFilterID->setText("3"); }, {3}},
        {"id of another company", [](TFrmSPED& f) { f.edtFilterID->setText("4"); }, {}},
        {"id not a number", [](TFrmSPED& f) { f.edtFilterID->setText("3a"); }, {2, 3, 1, 5}},
        {"tipo", [](TFrmSPED& f) { f.dbcFilterTipoEscrituracao->SetValue("1"); }, {2, 5}},
        {"tipo Nenhum", [](TFrmSPED& f) { f.dbcFilterTipoEscrituracao->SetValue("-1"); }, {2, 3, 1, 5}},
        {"situacao", [](TFrmSPED& f) { f.dbcFilterSituacaoEsp->SetValue("2"); }, {3}},
        {"situacao Nenhum", [](TFrmSPED& f) { f.dbcFilterSituacaoEsp->SetValue("-1"); }, {2, 3, 1, 5}},
        {"data inicial", [](TFrmSPED& f) { f.dtpFilterDtInicial->SetValue(EncodeDate(2024, 2, 1)); }, {3}},
        {"data final", [](TFrmSPED& f) { f.dtpFilterDtFinal->SetValue(EncodeDate(2024, 1, 31)); }, {1}},
        {"finalidade", [](TFrmSPED& f) { f.cbFilterFinalidade->setCurrentIndex(1); }, {2, 5}},
        {"perfil", [](TFrmSPED& f) { f.cbFilterPerfil->setCurrentIndex(2); }, {3}},
        {"short name", [](TFrmSPED& f) { f.edtFilterEmpresa->setText("Centro"); }, {2}},
        {"long name: its first 14 characters only",
         [](TFrmSPED& f) { f.edtFilterEmpresa->setText("Auto Posto Vireo Ltda"); }, {3}},
        {"cnpj of 12 digits", [](TFrmSPED& f) { f.edtFilterCNPJ->setText("998887770001"); }, {2}},
        {"tipo and perfil",
         [](TFrmSPED& f) {
             f.dbcFilterTipoEscrituracao->SetValue("0");
             f.cbFilterPerfil->setCurrentIndex(0);
         },
         {1}},
    };
    for (const Caso& c : casos) {
        // Every filter is reset before each case, so only that case's settings apply.
        w->edtFilterID->clear();
        w->dbcFilterTipoEscrituracao->SetValue("");
        w->dbcFilterSituacaoEsp->SetValue("");
        w->dtpFilterDtInicial->SetValue(TDateTime());
        w->dtpFilterDtFinal->SetValue(TDateTime());
        w->cbFilterFinalidade->setCurrentIndex(-1);
        w->cbFilterPerfil->setCurrentIndex(-1);
        w->edtFilterEmpresa->clear();
        w->edtFilterCNPJ->clear();
        // With the focus on the ID edit the list keeps its default order.
        w->edtFilterID->setFocus();
        c.ajusta(*w);
        w->AplicarFiltros(false);
        EXPECT_EQ(Ids(*w), c.esperado) << c.descricao;
        // View and edit follow whether there is a current row.
        EXPECT_EQ(w->btnEditar->isEnabled(), !c.esperado.isEmpty()) << c.descricao;
        EXPECT_EQ(w->btnVisualizar->isEnabled(), !c.esperado.isEmpty()) << c.descricao;
        // Delete stays enabled even with an empty list; the delete test shows it then does
        // nothing.
        EXPECT_TRUE(w->btnExcluir->isEnabled());
    }
}

TEST_F(FrmSPEDTest, OrderFollowsTheFocusedFilterAndTheRowIsKept)
{
    InserirArquivos();
    auto w = Entrar();
    struct Caso {
        QWidget* controle;
        QList<int> esperado;
    };
    // The focused filter chooses the sort key, ascending. Dates give 5, 1, 3, 2. Perfil values 0,
    // 0, 1, 2 give 1, 5, 2, 3. In this data, ties come out by ascending id. The ID edit and the
    // grid keep the default order.
    const QList<Caso> casos = {
        {w->dtpFilterDtInicial, {5, 1, 3, 2}},
        {w->dtpFilterDtFinal, {5, 1, 3, 2}},
        {w->cbFilterPerfil, {1, 5, 2, 3}},
        {w->dbcFilterSituacaoEsp, {1, 2, 3, 5}},
        {w->dbcFilterTipoEscrituracao, {1, 3, 2, 5}},
        {w->cbFilterFinalidade, {1, 3, 2, 5}},
        {w->edtFilterID, {2, 3, 1, 5}},
        {w->dbgSPED, {2, 3, 1, 5}},
    };
    for (const Caso& c : casos) {
        c.controle->setFocus();
        w->AplicarFiltros(false);
        EXPECT_EQ(Ids(*w), c.esperado) << c.controle->metaObject()->className();
    }

    // The current row survives a rebuild with the same count; Enter in a filter moves to the grid.
    ASSERT_TRUE(w->qryRegistro0000->Locate("Registro0000Id", 3));
    w->edtFilterID->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // Enter rebuilds the list with the same four rows, so the current row stays on id 3.
    QApplication::sendEvent(w->edtFilterID, &enter);
    EXPECT_EQ(w->qryRegistro0000->FieldByName("Registro0000Id").AsInteger(), 3);
    EXPECT_EQ(w->dbgSPED->SelectedRow(), 1);
    EXPECT_EQ(w->focusWidget(), w->dbgSPED);
    // A different count starts at the first row.
    w->edtFilterID->setText("1");
    w->AplicarFiltros(false);
    EXPECT_EQ(w->qryRegistro0000->FieldByName("Registro0000Id").AsInteger(), 1);
}

// A date typed into a filter is the filter taken. One refused, typed or pasted, is named by its filter and stands:
// entering another filter or Enter tells it again with the list as it was and the focus back on the date, until it is
// typed again. Emptied (Ctrl+A, Delete) and left with Tab, the date filter is gone and the focus moves on.
TEST_F(FrmSPEDTest, AFilterDateIsTheDateTypedAndTabAppliesAnEmptiedOne)
{
    using vireo::test::DigitarAbnt2;
    InserirArquivos();
    auto w = Entrar();
    // The window is made active so the typed keys and focus moves act as they do in the running
    // program.
    QApplication::setActiveWindow(w.get());
    MessageRecorder caixas;
    // Builds the expected refusal from the filter's label and the quoted text.
    const auto recusa = [](const char* filtro, const char* citado) {
        return QString::fromUtf8("%1: \"%2\" não é uma data válida; digite dia, mês e ano com quatro dígitos "
                                 "(dd/mm/aaaa).")
            .arg(QString::fromUtf8(filtro), QString::fromUtf8(citado));
    };
    TNullableDateEdit* inicial = w->dtpFilterDtInicial;
    TNullableDateEdit* final = w->dtpFilterDtFinal;
    inicial->setFocus(Qt::TabFocusReason);
    // The Tab applies the start-date filter and moves the focus to the end-date filter.
    DigitarAbnt2(inicial, "01/02/2024\t");
    EXPECT_EQ(w->focusWidget(), final);
    EXPECT_EQ(Ids(*w), QList<int>{3});

    inicial->setFocus(Qt::TabFocusReason);
    // Day 31 in a 30-day month is refused: the focus stays on the date and the list keeps id 3.
    DigitarAbnt2(inicial, "31/09/2024\t");
    EXPECT_EQ(caixas.Texts(), QStringList{recusa("Data inicial", "31/09/2024")});
    EXPECT_EQ(w->focusWidget(), inicial);
    EXPECT_EQ(Ids(*w), QList<int>{3});
    // Another filter entered, Enter in the date: the search stops on it, told each time.
    w->cbFilterFinalidade->setFocus(Qt::MouseFocusReason);
    // Entering another filter tells the refusal a second time and sends the focus back.
    EXPECT_EQ(caixas.Texts().size(), 2);
    EXPECT_EQ(w->focusWidget(), inicial);
    DigitarAbnt2(inicial, "{Enter}");
    EXPECT_EQ(caixas.Texts(), QStringList(QList<QString>(3, recusa("Data inicial", "31/09/2024"))));
    EXPECT_EQ(w->focusWidget(), inicial);
    EXPECT_EQ(Ids(*w), QList<int>{3});
    // A valid date retyped over the refused one is applied with no new box, and Enter moves to the
    // grid.
    DigitarAbnt2(inicial, "01/03/2024{Enter}");
    EXPECT_EQ(caixas.Texts().size(), 3);
    EXPECT_EQ(Ids(*w), QList<int>{2});
    EXPECT_EQ(w->focusWidget(), w->dbgSPED);

    caixas.Messages.clear();
    final->setFocus(Qt::TabFocusReason);
    // A pasted refused date gets the same check; two boxes are expected and the list stays at id
    // 2.
    DigitarAbnt2(final, "{CtrlV:31/02/2024}{Enter}");
    EXPECT_EQ(caixas.Texts(), QStringList(QList<QString>(2, recusa("Data final", "31/02/2024"))));
    EXPECT_EQ(w->focusWidget(), final);
    EXPECT_EQ(Ids(*w), QList<int>{2});

    // Emptied and left: no date filter, the focus on the next filter.
    caixas.Messages.clear();
    // With the end date emptied the list stays at id 2 because the start-date filter still
    // applies.
    DigitarAbnt2(final, "{CtrlA}{Delete}\t");
    EXPECT_EQ(w->focusWidget(), w->cbFilterFinalidade);
    EXPECT_EQ(Ids(*w), QList<int>{2});
    inicial->setFocus(Qt::TabFocusReason);
    DigitarAbnt2(inicial, "{CtrlA}{Delete}\t");
    EXPECT_EQ(w->focusWidget(), final);
    EXPECT_FALSE(inicial->HasText());
    // With both dates empty no date filter is left, and the focus on the end-date filter sorts by
    // date.
    EXPECT_EQ(Ids(*w), (QList<int>{5, 1, 3, 2}));
    EXPECT_TRUE(caixas.Messages.empty());
}

TEST_F(FrmSPEDTest, RowColoursAndItalicsFollowTheFileState)
{
    InserirArquivos();
    auto w = Entrar();  // rows 2 (not written), 3 (written), 1 (written), 5 (not written); row 0 current
    const QColor vermelho(255, 0, 0), marinho(0, 0, 128), cinza(0xE0, 0xE0, 0xE0);
    // The grid loses focus, so the selected row uses the unfocused selection colours.
    w->edtFilterID->setFocus();
    TCellStyle s = w->dbgSPED->CellStyle(1);  // written, not selected
    EXPECT_EQ(s.Foreground, QColor(Qt::black));
    EXPECT_EQ(s.Background, QColor(Qt::white));
    EXPECT_FALSE(s.Italic);
    s = w->dbgSPED->CellStyle(3);  // not written, not selected
    EXPECT_EQ(s.Foreground, vermelho);
    EXPECT_EQ(s.Background, QColor(Qt::white));
    EXPECT_TRUE(s.Italic);
    s = w->dbgSPED->CellStyle(0);  // not written, selected, grid without focus
    EXPECT_EQ(s.Foreground, cinza);
    EXPECT_EQ(s.Background, marinho);
    EXPECT_TRUE(s.Italic);
    // Moving the cursor moves the selection colours to row 1. Being written, it is drawn upright.
    w->qryRegistro0000->Next();  // row 1: written
    EXPECT_EQ(w->dbgSPED->SelectedRow(), 1);
    s = w->dbgSPED->CellStyle(1);
    EXPECT_EQ(s.Foreground, cinza);
    EXPECT_EQ(s.Background, marinho);
    EXPECT_FALSE(s.Italic);
}

TEST_F(FrmSPEDTest, DeleteAsksThenRemovesTheFilingWithItsRegistersOfEitherKind)
{
    InserirArquivos();
    // Registers of filing 1 (EFD ICMS/IPI) and of filing 3 (EFD Contribuições), and one of filing 2 that stays.
    for (const char* sql : {"INSERT INTO REGISTRO0150 (EMPRESA_CONTROLE, Registro0000Id, COD_PART, NOME) VALUES "
                            "(1, 1, '1', 'Cliente'), (1, 2, '1', 'Outro')",
                            "INSERT INTO REGISTRO0140 (EMPRESA_CONTROLE, Registro0000Id, NOME) VALUES (1, 3, 'Loja')"}) {
        QSqlQuery q = Sped();
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Returns -1 if the query yields no row, so a missing result never reads as a count of 0.
    auto contar = [this](const QString& sql) {
        QSqlQuery q = Sped();
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    };
    auto w = Entrar();
    for (int id : {1, 3}) {
        ASSERT_TRUE(w->qryRegistro0000->Locate("Registro0000Id", id));
        {
            MessageRecorder nao(mrNo);  // the question defaults to No: nothing changes
            w->btnExcluir->click();
            ASSERT_EQ(nao.Messages.size(), 1u);
            EXPECT_EQ(nao.Messages[0].Text, "Tem certeza que deseja descartar os dados digitados?");
            EXPECT_EQ(nao.Messages[0].Caption, "Sped Fiscal - Quordaline");
        }
        EXPECT_EQ(contar(QString("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)), 1);
        // Located again before the second click, so the Yes answer acts on the same filing.
        ASSERT_TRUE(w->qryRegistro0000->Locate("Registro0000Id", id));
        {
            MessageRecorder sim(mrYes);
            w->btnExcluir->click();
            ASSERT_EQ(sim.Messages.size(), 1u);
        }
        EXPECT_EQ(contar(QString("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)), 0);
        EXPECT_FALSE(w->qryRegistro0000->Locate("Registro0000Id", id));  // the list was reopened without it
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = 1"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM REGISTRO0140 WHERE Registro0000Id = 3"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = 2"), 1);
    // Five filings less the two deleted; company 2's filing is counted too.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM REGISTRO0000"), 3);

    // Without a current row delete does nothing.
    MessageRecorder boxes;
    // Id 999 leaves no rows. The handlers are called directly because their buttons may be
    // disabled then.
    w->edtFilterID->setText("999");
    w->AplicarFiltros(false);
    w->btnEditarClick();
    w->btnExcluirClick();
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST_F(FrmSPEDTest, RecalculateAsksThenRebuildsBlockMOfAnEFDContribuicoesFiling)
{
    InserirArquivos();
    auto w = Entrar();
    // Id 3 is a filing with no documents.
    ASSERT_TRUE(w->qryRegistro0000->Locate("Registro0000Id", 3));
    {
        MessageRecorder nao(mrNo);
        w->pbtnRecalculoSPEDClick();
        ASSERT_EQ(nao.Messages.size(), 1u);
        EXPECT_EQ(nao.Messages[0].Text, "Tem certeza em recalcular o bloco M.");
    }
    MessageRecorder sim(mrYes);
    w->pbtnRecalculoSPEDClick();
    // Yes gives the question followed by a success notice.
    ASSERT_EQ(sim.Messages.size(), 2u);
    EXPECT_EQ(sim.Messages[1].Text, QString::fromUtf8("Operação efetuada com sucesso."));
    // A filing without documents is left without block M.
    QSqlQuery q = Sped();
    ASSERT_TRUE(q.exec("SELECT RegistroM001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = 3"));
    ASSERT_TRUE(q.next());
    // IND_MOV 1 is the stored state of a filing without block M data.
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// "Visualizar", "Editar", "Excluir" and "Importar TXT (CF)" on a filing of either kind that another user deleted since
// the list was read: the user is told in Portuguese, as the other commands tell it, no editor or import dialog opens
// and the list is read again without it.
TEST_F(FrmSPEDTest, CommandsOnAFilingAnotherUserDeletedTellItAndReadTheListAgain)
{
    // On a fresh database these get ids 1 to 8, alternating SPEDTipo 1 and 0, so each command
    // meets a filing of each kind.
    for (int tipo : {1, 0, 1, 0, 1, 0, 1, 0}) {
        QSqlQuery q = Sped();
        ASSERT_TRUE(q.exec(QString("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, DT_INI, DT_FIN, SPEDTipo, SPEDGERADO) "
                                   "VALUES (1, '2024-01-01', '2024-01-31', %1, 0)")
                               .arg(tipo)))
            << q.lastError().text().toStdString();
    }
    auto w = Entrar();
    struct TCaso {
        int Id;
        // A pointer to member lets one loop click each of the four buttons.
        QToolButton* TFrmSPED::*Botao;
    };
    const TCaso casos[] = {{1, &TFrmSPED::btnEditar},         {2, &TFrmSPED::btnEditar},
                           {3, &TFrmSPED::btnVisualizar},     {4, &TFrmSPED::btnVisualizar},
                           {5, &TFrmSPED::btnExcluir},        {6, &TFrmSPED::btnExcluir},
                           {7, &TFrmSPED::pBtnSPEDFiscalTXT}, {8, &TFrmSPED::pBtnSPEDFiscalTXT}};
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Id);
        ASSERT_TRUE(w->qryRegistro0000->Locate("Registro0000Id", c.Id));
        QSqlQuery q = Sped();
        // Deleted behind the window's back: the open list still holds the row.
        ASSERT_TRUE(q.exec(QString("DELETE FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(c.Id)));
        // An editor that opened anyway is closed, and noted (the progress window of the datasets' opening is no editor).
        bool aberto = false;
        // Polls every 20 ms while the click runs its nested loops, closing any editor or import
        // dialog that appears.
        QTimer fechar;
        QObject::connect(&fechar, &QTimer::timeout, [&aberto] {
            for (QWidget* janela : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(janela);
                    d && d->isVisible() &&
                    (dynamic_cast<TFrmArquivoSpeedFiscalICMS*>(d) ||
                     dynamic_cast<TFrmArquivoSpeedFiscalPISCOFINS*>(d) || dynamic_cast<TFrmSpedImportarTXT*>(d))) {
                    aberto = true;
                    d->reject();
                }
        });
        fechar.start(20);
        MessageRecorder sim(mrYes);
        ((*w).*c.Botao)->click();
        fechar.stop();
        // Only the notice may appear, so even Excluir must tell it before asking for confirmation.
        EXPECT_EQ(sim.Texts(),
                  QStringList{QString::fromUtf8("A escrituração #%1 não existe mais: foi excluída por outro usuário.")
                                  .arg(c.Id)});
        EXPECT_FALSE(aberto);
        EXPECT_FALSE(w->qryRegistro0000->Locate("Registro0000Id", c.Id));
        // Each case removes one more filing, so after id k there are 8 - k rows.
        EXPECT_EQ(w->qryRegistro0000->RecordCount(), 8 - c.Id);
    }
}

// Another program instance holds a filing (its save, recalculation, import or delete is running): "Excluir" and
// "Recalcular SPED" wait a bounded time, tell the user the filing is in use and change nothing; once it is free
// they run.
TEST_F(FrmSPEDTest, DeleteAndRecalculateOfAFilingInUseAreToldAndChangeNothing)
{
    InserirArquivos();
    auto w = Entrar();
    const int esperaAnterior = TReservaEscrituracao::EsperaPadrao;
    // A one-second wait, which the expected message quotes, restored at the end of the test.
    TReservaEscrituracao::EsperaPadrao = 1;
    // A separate connection that holds the reservation as another instance would.
    const auto outraInstancia = vireo::test::ConexaoPrograma("frm_outra_instancia", sped);
    Connection& outra = *outraInstancia;
    auto emUso = [](int id) {
        return QString::fromUtf8("A escrituração #%1 está sendo usada por outro usuário (gravação do arquivo, recálculo, "
                                 "importação ou exclusão) e não foi liberada em 1 segundos. Tente novamente quando ele "
                                 "terminar.").arg(id);
    };
    auto existe = [this](int id) {
        QSqlQuery q = Sped();
        return q.exec(QString("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)) && q.next() &&
               q.value(0).toInt() == 1;
    };
    {
        // The reservation lasts as long as the object lives; reset releases it.
        auto reserva = std::make_unique<TReservaEscrituracao>(outra, 1);
        ASSERT_TRUE(w->qryRegistro0000->Locate("Registro0000Id", 1));
        MessageRecorder sim(mrYes);
        w->btnExcluir->click();
        EXPECT_EQ(sim.Texts(), QStringList({"Tem certeza que deseja descartar os dados digitados?", emUso(1)}));
        // The confirmation was answered Yes, yet the filing is still there.
        EXPECT_TRUE(existe(1));

        reserva.reset();
        reserva = std::make_unique<TReservaEscrituracao>(outra, 3);
        ASSERT_TRUE(w->qryRegistro0000->Locate("Registro0000Id", 3));
        sim.Messages.clear();
        Protected(w.get(), [&] { w->pbtnRecalculoSPEDClick(); }); // as the button runs it
        EXPECT_EQ(sim.Texts(), QStringList({"Tem certeza em recalcular o bloco M.", emUso(3)}));

        reserva.reset(); // the other instance is done
        sim.Messages.clear();
        w->pbtnRecalculoSPEDClick();
        // value(1) is the second message, which follows the confirmation, and is empty if there is
        // none.
        EXPECT_EQ(sim.Texts().value(1), QString::fromUtf8("Operação efetuada com sucesso."));
        ASSERT_TRUE(w->qryRegistro0000->Locate("Registro0000Id", 1));
        w->btnExcluir->click();
        // Once the reservation is gone the same delete removes the filing.
        EXPECT_FALSE(existe(1));
    }
    TReservaEscrituracao::EsperaPadrao = esperaAnterior;
}

TEST_F(FrmSPEDTest, KeepAliveRowIsWrittenInBothDatabasesAndTheTimerOnlyUpdates)
{
    auto w = Entrar();
    // The stored stamp is a day/month/year date and time as text.
    const QRegularExpression formato("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$");
    for (const char* conexao : {kErpConn, kSpedConn}) {
        QSqlQuery q(QSqlDatabase::database(conexao));
        ASSERT_TRUE(q.exec("SELECT TIPO_VALOR, VALOR_MEMO FROM PARAMETRO WHERE DESCRICAO = 'OCIOSIDADE'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "M");
        EXPECT_TRUE(formato.match(q.value(1).toString()).hasMatch()) << q.value(1).toString().toStdString();
        EXPECT_FALSE(q.next()) << "one row only";
    }
    // The timer updates the row ...
    ASSERT_TRUE(Erp().exec("UPDATE PARAMETRO SET VALOR_MEMO = 'x' WHERE DESCRICAO = 'OCIOSIDADE'"));
    ASSERT_TRUE(Sped().exec("DELETE FROM PARAMETRO WHERE DESCRICAO = 'OCIOSIDADE'"));
    w->OciosidadeTimer();
    QSqlQuery q = Erp();
    ASSERT_TRUE(q.exec("SELECT VALOR_MEMO FROM PARAMETRO WHERE DESCRICAO = 'OCIOSIDADE'") && q.next());
    EXPECT_TRUE(formato.match(q.value(0).toString()).hasMatch());
    // ... but never inserts it; _Conectar does.
    q = Sped();
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM PARAMETRO WHERE DESCRICAO = 'OCIOSIDADE'") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // Inserts the row again and leaves the timer running.
    w->_Conectar();
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM PARAMETRO WHERE DESCRICAO = 'OCIOSIDADE'") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_TRUE(w->Ociosidade->isActive());
}

// The server's id for this connection, used to KILL it and to tell a reopened connection from the
// old one.
int ConnectionId(Connection& c)
{
    Dataset d(&c);
    d.SetSQL("SELECT CONNECTION_ID()");
    d.Open();
    return d.Fields(0).AsInteger();
}

void Kill(int id)
{
    // A separate admin connection, because the killed connection cannot kill itself.
    QSqlDatabase admin = vireo::test::openConnection("frm_killer");
    QSqlQuery q(admin);
    // An ASSERT here only returns from Kill; the calling test goes on.
    ASSERT_TRUE(q.exec(QString("KILL %1").arg(id))) << q.lastError().text().toStdString();
}

TEST_F(FrmSPEDTest, KilledConnectionIsReportedAndReopened)
{
    InserirArquivos();
    auto w = Entrar();

    // SPED connection killed under a user action: the hook tells the user and the list works again.
    {
        MessageRecorder boxes;
        // The next query on the killed connection fails, and the hook reports it.
        const int antes = ConnectionId(*w->dbSped);
        Kill(antes);
        w->edtFilterID->setText("3");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        // Enter in a filter reruns the list query on the dead connection.
        QApplication::sendEvent(w->edtFilterID, &enter);
        ASSERT_EQ(boxes.Messages.size(), 1u);
        EXPECT_EQ(boxes.Messages[0].Caption, QString::fromUtf8("Perda de conexão com o banco de dados"));
        EXPECT_TRUE(boxes.Messages[0].Text.startsWith(QString::fromUtf8("Houve uma queda de conexão")));
        EXPECT_EQ(boxes.Messages[0].Icon, TMsgIcon::Error);
        EXPECT_TRUE(w->dbSped->Connected());
        // A different id proves the connection was reopened rather than kept.
        EXPECT_NE(ConnectionId(*w->dbSped), antes);
        w->AplicarFiltros(false);
        // The list works on the new connection with the ID filter still 3.
        EXPECT_EQ(Ids(*w), QList<int>{3});
    }
    // ERP connection killed under the keep-alive timer: reported too, reopened, company row open, timer on.
    {
        MessageRecorder boxes;
        const int antes = ConnectionId(*w->dbQuorda);
        Kill(antes);
        w->OciosidadeTimer();
        ASSERT_EQ(boxes.Messages.size(), 1u);
        EXPECT_EQ(boxes.Messages[0].Caption, QString::fromUtf8("Perda de conexão com o banco de dados"));
        EXPECT_TRUE(w->dbQuorda->Connected());
        EXPECT_NE(ConnectionId(*w->dbQuorda), antes);
        // After the ERP connection is reopened, the company table is open again on the same
        // company.
        EXPECT_TRUE(w->TblEmpresa2->Active());
        EXPECT_EQ(w->TblEmpresa2->FieldByName("NOME").AsString(), "Auto Posto Vireo Ltda");
        EXPECT_TRUE(w->Ociosidade->isActive());
    }
}

TEST_F(FrmSPEDTest, TimerLeavesTheSpedConnectionAloneDuringATransaction)
{
    auto w = Entrar();
    MessageRecorder boxes;
    // The transaction is open before the kill, so the timer must see it and leave the SPED side
    // untouched.
    w->dbSped->StartTransaction();
    const int antes = ConnectionId(*w->dbSped);
    Kill(antes);
    // x again, so an update by the timer on the ERP side shows.
    ASSERT_TRUE(Erp().exec("UPDATE PARAMETRO SET VALOR_MEMO = 'x' WHERE DESCRICAO = 'OCIOSIDADE'"));
    w->OciosidadeTimer();
    // Had the timer touched the SPED connection it would have failed on it and reopened it.
    EXPECT_TRUE(boxes.Messages.empty());
    EXPECT_TRUE(w->dbSped->InTransaction());
    QSqlQuery q = Erp();
    ASSERT_TRUE(q.exec("SELECT VALOR_MEMO FROM PARAMETRO WHERE DESCRICAO = 'OCIOSIDADE'") && q.next());
    // The ERP side is still refreshed; only the SPED connection is skipped.
    EXPECT_NE(q.value(0).toString(), "x");
    EXPECT_TRUE(w->Ociosidade->isActive());
}

TEST_F(FrmSPEDTest, TimerWaitsWhileAFailureIsOnScreen)
{
    auto w = Entrar();
    // The ERP connection is dead before the failure box appears.
    Kill(ConnectionId(*w->dbQuorda));
    QStringList caixas;
    // Records each box and fires a timer tick from inside it. The previous hook is kept and
    // restored at the end.
    TMessageBoxHook anterior = SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        caixas << r.Text;
        w->OciosidadeTimer();  // a tick inside the box's own loop
        return int(mrOk);
    });
    // The tick inside the box must report nothing, so only the failure text is recorded.
    w->EventoException(nullptr, Exception("Falha qualquer"));
    EXPECT_EQ(caixas, QStringList{"Falha qualquer"});
    EXPECT_TRUE(w->Ociosidade->isActive());
    // Once the box is gone the tick runs, finds the lost connection and says so once.
    w->OciosidadeTimer();
    // The second entry is the lost-connection report from the tick made after the box.
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_TRUE(caixas[1].startsWith(QString::fromUtf8("Houve uma queda de conexão")));
    EXPECT_TRUE(w->dbQuorda->Connected());
    SetMessageBoxHook(anterior);
}

TEST_F(FrmSPEDTest, TimerRunsAgainWhenItsReopenFails)
{
    auto w = Entrar();
    MessageRecorder boxes;
    ConnectionParams p = w->dbSped->Params();
    // A database that does not exist, so the reopen fails.
    p.Database = "app_banco_que_nao_existe";
    w->dbSped->SetParams(p);  // closes it; reopening fails
    w->OciosidadeTimer();
    ASSERT_EQ(boxes.Messages.size(), 1u);
    // The failure names the database, and the timer is still active for the next tick.
    EXPECT_TRUE(boxes.Messages[0].Text.contains("app_banco_que_nao_existe"));
    EXPECT_TRUE(w->Ociosidade->isActive());
}

// At the size of the screen scripts/run-demo.sh serves to a VNC viewer, nothing of the main window is cut: every
// visible control lies inside it, buttons and labels have room for their texts (the status bar's company and CNPJ
// too), and the list shows all its columns without scrolling sideways.
TEST_F(FrmSPEDTest, ScreenshotOfTheMainWindow)
{
    // The default visual style is applied so sizes are measured under it. The stylesheet is
    // cleared again after the grab.
    AplicarEstiloVisual(*qApp, kEstiloPadrao);
    InserirArquivos();
    // Six more filings of company 1. The month counts down from 11 to 06 and the perfil cycles 0,
    // 1, 2; for example i = 2 gives month 09 and perfil 2. LAST_DAY sets each month's end.
    for (int i = 0; i < 6; ++i) {
        QSqlQuery q = Sped();
        ASSERT_TRUE(q.exec(QString("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, COD_VER, DT_INI, DT_FIN, TIPO_ESCRIT,"
                                   " IND_SIT_ESP, COD_FIN, PerfilArquivo, SPEDTipo, SPEDGERADO) VALUES"
                                   " (1, '016', '2023-%1-01', LAST_DAY('2023-%1-01'), 0, 0, 0, %2, 1, 1)")
                               .arg(11 - i, 2, 10, QChar('0'))
                               .arg(i % 3)));
    }
    auto w = Entrar();
    w->resize(1280, 800);
    w->show();
    // Lets the layout settle before any geometry is read.
    QApplication::processEvents();
    const QRect janela = w->rect();
    int controles = 0;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // Hidden controls and separate top-level windows are left out.
        if (!c->isVisibleTo(w.get()) || c->isWindow())
            continue;
        ++controles;
        // The control's rectangle in window coordinates, for comparison with the window rect.
        const QRect r(c->mapTo(w.get(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(janela.contains(r)) << c->metaObject()->className() << " " << c->objectName().toStdString();
        if (auto* b = qobject_cast<QToolButton*>(c)) {
            // Ampersands mark mnemonics and are not drawn, so they are left out of the width.
            const QString texto = QString(b->text()).remove('&');
            EXPECT_GE(b->contentsRect().width(), b->fontMetrics().horizontalAdvance(texto)) << texto.toStdString();
            // Text-under-icon buttons need the icon height plus one text line; other buttons need
            // only the text line.
            const bool comGlifo = b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
            EXPECT_GE(b->height(), (comGlifo ? b->iconSize().height() : 0) + b->fontMetrics().height())
                << texto.toStdString();
        }
        // Word-wrapped labels can fit by wrapping, so only single-line labels are measured.
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->text().isEmpty() && !l->wordWrap()) {
            EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
        }
    }
    // Guards against the loop passing with too few controls to mean anything.
    EXPECT_GT(controles, 20);
    EXPECT_TRUE(w->PainelStatus(3).startsWith("CNPJ: ")) << w->PainelStatus(3).toStdString();
    // No horizontal scroll bar means all columns fit.
    EXPECT_FALSE(w->dbgSPED->horizontalScrollBar()->isVisible());
    const QImage imagem = w->grab().toImage();
    qApp->setStyleSheet(QString());
    ASSERT_FALSE(imagem.isNull());
    EXPECT_EQ(imagem.width(), w->width());
    // Saved as a file in the current folder.
    EXPECT_TRUE(imagem.save(QDir::current().filePath("main-window.png")));
}

}  // namespace
