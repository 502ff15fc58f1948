// The main window's edit and view commands on an EFD ICMS/IPI filing: the editor opens on the list's filing,
// view mode shows only "&Fechar", a cancelled edit drops the filing row's pending changes, and the list comes back
// on the same row.
#include "FrmEditorTestSupport.h"

#include "app/LoginTestSupport.h"
#include "app/UAcesso.h"
#include "app/uFrmSPED.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMSComandos.h"
#include "platform/widgets/DBGrid.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace editortest;

namespace {

// Named connections: SetUp looks the databases up by these names, and TearDown closes and removes
// each one after its database is dropped.
const char* const kErpConn = "editor_cmd_erp";
const char* const kSpedConn = "editor_cmd_sped";

class ComandosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        erp = shelltest::CreateErp(kErpConn);
        sped = shelltest::CreateSped(kSpedConn);
        ASSERT_TRUE(dir.isValid());
        shelltest::WriteIniFiles(dir.path(), erp, sped);
        // Two filings, January and February, give the list two rows, so the tests can move to the
        // last row and check that the editor takes the current row rather than the first one.
        for (const char* ini : {"2024-01-01", "2024-02-01"}) {
            QSqlQuery q(QSqlDatabase::database(kSpedConn));
            // Each filing starts with Registro0100NOME 'Antigo'. A later count of 2 on that value
            // shows that neither row kept a discarded edit.
            ASSERT_TRUE(q.exec(QString("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, DT_INI, DT_FIN, SPEDTipo, "
                                       "SPEDGERADO, Registro0100NOME) VALUES (1, '%1', LAST_DAY('%1'), 1, 0, 'Antigo')")
                                   .arg(ini)));
        }
        // The window is built only after both rows are stored, so its list opens with them.
        w = std::make_unique<TFrmSPED>(dir.path());
        w->FormCreate();
        ASSERT_TRUE(shelltest::Entrar(w.get()));
        w->show();
        w->AposLogin();
    }
    void TearDown() override
    {
        // The window is destroyed before its databases are dropped. A database name is left empty
        // when SetUp stopped before creating it, and that drop is skipped.
        w.reset();
        for (const QString& db : {erp, sped})
            if (!db.isEmpty())
                vireo::test::dropDatabase(db, db == erp ? kErpConn : kSpedConn);
        for (const char* conn : {kErpConn, kSpedConn}) {
            // The false argument looks up the connection without opening it. Closing it first lets
            // removeDatabase drop the name cleanly.
            QSqlDatabase::database(conn, false).close();
            QSqlDatabase::removeDatabase(conn);
        }
    }

    // Runs `acao` on the editor form once a modal loop shows it (the command pumps events before), then closes
    // it if it is still open.
    static void NoEditor(std::function<void(TFrmArquivoSpeedFiscalICMS&)> acao, bool* aberto, int tentativas = 500)
    {
        // The command runs the editor in its own modal loop, so this timer fires inside that loop.
        // When no editor is visible yet, it re-arms itself every 10 ms, up to 500 times.
        QTimer::singleShot(10, [acao, aberto, tentativas] {
            for (QWidget* x : QApplication::topLevelWidgets())
                if (auto* f = dynamic_cast<TFrmArquivoSpeedFiscalICMS*>(x); f && f->isVisible()) {
                    *aberto = true;
                    acao(*f);
                    // If the action left the editor open, it is rejected here so the command
                    // returns and the test can go on.
                    if (f->isVisible())
                        f->done(QDialog::Rejected);
                    return;
                }
            if (tentativas > 0)
                NoEditor(acao, aberto, tentativas - 1);
        });
    }

    QSqlQuery Sped() { return QSqlQuery(QSqlDatabase::database(kSpedConn)); }

    QTemporaryDir dir;
    QString erp, sped;
    std::unique_ptr<TFrmSPED> w;
};

}  // namespace

TEST_F(ComandosTest, ViewShowsTheListsFilingWithOnlyFechar)
{
    Caixas caixas;
    Dataset& lista = *w->qryRegistro0000;
    ASSERT_EQ(lista.RecordCount(), 2);
    // This moves to the February filing, the second row.
    lista.Last();
    const QString id = lista.FieldByName("Registro0000Id").AsString();
    bool aberto = false;
    NoEditor(
        [&](TFrmArquivoSpeedFiscalICMS& f) {
            EXPECT_EQ(f.findChild<TDBEdit*>("dbedtRegistro0000Id")->text(), id);
            EXPECT_FALSE(f.btnOk->isVisible());
            EXPECT_FALSE(f.btnCancel->isVisible());
            EXPECT_TRUE(f.btnFechar->isVisible());
            f.btnFechar->click();
        },
        &aberto);
    VisualizarEFDFiscal(*w);
    EXPECT_TRUE(aberto);
    // Once the editor closes, the command has released both data modules.
    EXPECT_EQ(DMSPEDFiscal, nullptr);
    EXPECT_EQ(DMSPEDFiscal2, nullptr);
}

TEST_F(ComandosTest, CancelledEditDropsTheFilingRowsPendingChangesAndKeepsTheRow)
{
    Caixas caixas;
    Dataset& lista = *w->qryRegistro0000;
    lista.Last();
    const qlonglong id = lista.FieldByName("Registro0000Id").AsLargeInt();
    bool aberto = false;
    NoEditor(
        [&](TFrmArquivoSpeedFiscalICMS& f) {
            // The edit command puts the list's filing row into dsEdit before showing the form.
            EXPECT_EQ(DMSPEDFiscal->Tbl0000->State(), dsEdit);
            EXPECT_EQ(DMSPEDFiscal->Tbl0000->FieldByName("Registro0000Id").AsLargeInt(), id);
            DMSPEDFiscal->Tbl0000->FieldByName("Registro0100NOME").SetAsString("Digitado");
            // This answers yes to the discard question that Cancel asks.
            caixas.Respostas = {mrYes};
            f.btnCancel->click();
        },
        &aberto);
    EditarEFDFiscal(*w);
    ASSERT_TRUE(aberto);
    EXPECT_EQ(caixas.Ultima(), kDescartar);
    QSqlQuery q = Sped();
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0100NOME = 'Antigo'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    ASSERT_TRUE(lista.Active());
    // After the cancel, the list is active again and stands on the same filing.
    EXPECT_EQ(lista.FieldByName("Registro0000Id").AsLargeInt(), id);
    EXPECT_EQ(DMSPEDFiscal, nullptr);
}
