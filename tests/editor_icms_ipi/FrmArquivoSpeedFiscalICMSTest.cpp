// The EFD ICMS/IPI editor form on a stored filing: what it shows, its modes and keys, and the register add, edit
// and delete handlers through the edit dialogs.
#include "FrmEditorTestSupport.h"

#include "app/uEstiloVisual.h"
#include "platform/widgets/DBGrid.h"

#include <QDir>
#include <QKeyEvent>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace editortest;

namespace {

// A C100 under the current filing row of Tbl0000.
qlonglong NovaC100(Editor& e, const QString& numDoc, int indOper = 1)
{
    Dataset& c = *e.amb.dm->TblC100;
    if (!c.Active())
        c.Open();
    c.Insert();
    c.FieldByName("Registro0000Id").SetAsInteger(e.amb.dm->Tbl0000->FieldByName("Registro0000Id").AsInteger());
    c.FieldByName("NUM_DOC").SetAsString(numDoc);
    c.FieldByName("IND_OPER").SetAsInteger(indOper);
    c.Post();
    return c.FieldByName("RegistroC100Id").AsLargeInt();
}

void Tecla(QWidget* w, int key)
{
    QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Fills every required C100 field but the participant code.
void PreencherC100(TFrmCadastroICMSRegistro& d, const QString& numDoc)
{
    Escolher(d, "IND_OPER", "0");
    Escolher(d, "IND_EMIT", "1");
    Escolher(d, "COD_SIT", "00");
    Escolher(d, "COD_MOD", "55");
    Digitar(d, "NUM_DOC", numDoc);
    Datar(d, "DT_DOC", 2024, 1, 15);
    Escolher(d, "IND_PGTO", "0");
    Digitar(d, "VL_DOC", "150,25");
    Escolher(d, "IND_FRT", "9");
}

} // namespace

TEST(FrmArquivoSpeedFiscalICMS, ShowsTheFilingRegisterByRegister)
{
    VIREO_REQUIRE_SERVER();
    Editor e;
    // Another filing's rows stay out of the lists.
    e.amb.NovoArquivo();
    storetest::Ambiente::NovaLinha(*e.amb.dm->Tbl0150, "NOME", "De outro arquivo");
    ASSERT_TRUE(e.amb.dm->Tbl0000->Locate("Registro0000Id", e.Id));
    storetest::Ambiente::NovaLinha(*e.amb.dm->Tbl0150, "NOME", "Cliente A");
    storetest::Ambiente::NovaLinha(*e.amb.dm->Tbl0150, "NOME", "Cliente B");
    NovaC100(e, "101", 1);
    storetest::Ambiente::NovaLinha(*e.amb.dm->TblC170, "COD_ITEM", "IT1");

    auto& f = e.Abrir();
    EXPECT_EQ(f.windowTitle(), "Arquivo EFD Fiscal");
    EXPECT_EQ(f.findChild<TDBEdit*>("dbedtRegistro0000Id")->text(), e.IdTexto());
    ASSERT_NE(f.Grade("0150"), nullptr);
    EXPECT_EQ(f.Grade("0150")->RowCount(), 2);
    ASSERT_EQ(f.Grade("C100")->RowCount(), 1);
    EXPECT_EQ(f.Grade("C170")->RowCount(), 1);
    EXPECT_EQ(f.Grade("C190")->RowCount(), 0);

    // Indicator columns show the code's text.
    const TDBGrid& c100 = *f.Grade("C100");
    int indOper = -1;
    for (int i = 0; i < c100.Columns().size(); ++i)
        if (c100.Columns()[i].FieldName.compare("IND_OPER", Qt::CaseInsensitive) == 0)
            indOper = i;
    ASSERT_GE(indOper, 0);
    EXPECT_EQ(c100.CellText(0, indOper), QString::fromUtf8("1 - Saída"));

    // Ten block tabs in order, "Bloco 0" first; 9900 lists without buttons.
    ASSERT_EQ(f.pgcSPEDFiscal->count(), 10);
    EXPECT_EQ(f.pgcSPEDFiscal->tabText(0), "Bloco 0");
    EXPECT_EQ(f.pgcSPEDFiscal->tabText(9), "Bloco 9");
    EXPECT_EQ(f.pgcSPEDFiscal->currentIndex(), 0);
    EXPECT_NE(f.Grade("9900"), nullptr);
    EXPECT_EQ(f.Botao("9900", "Adicionar"), nullptr);
    EXPECT_NE(f.Botao("K280", "Excluir"), nullptr);
}

TEST(FrmArquivoSpeedFiscalICMS, BlockKTabOnlyFrom2016)
{
    VIREO_REQUIRE_SERVER();
    for (const auto& [inicio, visivel] : {std::pair{"2015-12-31", false}, std::pair{"2016-01-01", true}}) {
        Editor e(inicio);
        auto& f = e.Abrir();
        f.show();
        EXPECT_EQ(f.BlocoKVisivel(), visivel) << inicio;
        f.hide();
    }
}

TEST(FrmArquivoSpeedFiscalICMS, ViewModeShowsOnlyFechar)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    {
        auto& f = e.Abrir(true);
        f.show();
        EXPECT_FALSE(f.btnOk->isVisible());
        EXPECT_FALSE(f.btnCancel->isVisible());
        EXPECT_TRUE(f.btnFechar->isVisible());
        f.btnFechar->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_TRUE(caixas.Pedidos.empty()) << "Fechar asks nothing";
    }
    // An edit form shows save and cancel, not Fechar.
    auto& f2 = e.Abrir();
    f2.show();
    EXPECT_TRUE(f2.btnOk->isVisible());
    EXPECT_TRUE(f2.btnCancel->isVisible());
    EXPECT_FALSE(f2.btnFechar->isVisible());
}

TEST(FrmArquivoSpeedFiscalICMS, EscAndCancelAskBeforeLeaving)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir(true);  // view mode asks as well
    f.show();
    caixas.Respostas = {mrNo};
    Tecla(f.Grade("0150"), Qt::Key_Escape);
    ASSERT_EQ(caixas.Pedidos.size(), 1u);
    EXPECT_EQ(caixas.Pedidos[0].Text, kDescartar);
    EXPECT_EQ(caixas.Pedidos[0].Caption, "Arquivo EFD Fiscal");
    EXPECT_EQ(caixas.Pedidos[0].Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(caixas.Pedidos[0].Icon, TMsgIcon::Information);
    EXPECT_TRUE(f.isVisible());

    caixas.Respostas = {mrYes};
    Tecla(f.Grade("0150"), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);

    auto& f2 = e.Abrir();
    f2.show();
    caixas.Respostas = {mrNo};
    f2.btnCancel->click();
    EXPECT_TRUE(f2.isVisible());
    EXPECT_EQ(caixas.Ultima(), kDescartar);
}

TEST(FrmArquivoSpeedFiscalICMS, EnterMovesToTheNextControl)
{
    VIREO_REQUIRE_SERVER();
    Editor e;
    auto& f = e.Abrir();
    f.show();
    QApplication::setActiveWindow(&f);
    f.btnOk->setFocus();
    QWidget* antes = f.focusWidget();
    Tecla(antes, Qt::Key_Return);
    EXPECT_NE(f.focusWidget(), antes);
    EXPECT_TRUE(f.isVisible()) << "Enter on Salvar arquivo must not run it";
}

TEST(FrmArquivoSpeedFiscalICMS, AddC100TestsRequiredFieldsThenPostsUnderTheFiling)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir();
    // The filing row typed so far is saved by the add (filing-row frame).
    e.amb.dm->Tbl0000->FieldByName("Registro0100NOME").SetAsString("Contador Um");

    bool aberto = false;
    NoDialogo(
        [&](TFrmCadastroICMSRegistro& d) {
            EXPECT_EQ(d.windowTitle(), " Registro C100: Cadastro documento fiscal");
            EXPECT_TRUE(d.edtId()->text().isEmpty());
            // Nothing typed: the first test names the participant.
            d.btnOk->click();
            EXPECT_EQ(caixas.Ultima(), QString::fromUtf8("Informe o código do participante."));
            Digitar(d, "COD_PART", "P1");
            d.btnOk->click();
            EXPECT_EQ(caixas.Ultima(), QString::fromUtf8("Informe o Indicador da operação."));
            EXPECT_EQ(d.focusWidget(), d.Controle("IND_OPER"));
            EXPECT_TRUE(d.isVisible());

            PreencherC100(d, "4711");
            Escolher(d, "IND_FRT", "9");
            d.btnOk->click();
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), QDialog::Accepted);
        },
        &aberto);
    f.Adicionar("C100");
    ASSERT_TRUE(aberto);

    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE NUM_DOC = '4711' AND Registro0000Id = " + e.IdTexto()
                     + " AND COD_PART = 'P1' AND IND_FRT = 9 AND VL_DOC = 150.25"),
              1);
    EXPECT_EQ(f.Grade("C100")->RowCount(), 1);
    EXPECT_EQ(e.amb.dm->Tbl0000->State(), dsEdit) << "the filing row goes back into edit";
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0100NOME = 'Contador Um'"), 1);
}

TEST(FrmArquivoSpeedFiscalICMS, CancelledAddLeavesTheListAndEscAsksFirst)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir();
    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        Digitar(d, "DESCR", "Unidade");
        caixas.Respostas = {mrNo};
        Tecla(d.Controle("DESCR"), Qt::Key_Escape);
        ASSERT_EQ(caixas.Pedidos.size(), 1u);
        EXPECT_EQ(caixas.Pedidos[0].Text, kDescartar);
        EXPECT_EQ(caixas.Pedidos[0].Caption, d.windowTitle());
        EXPECT_TRUE(d.isVisible()) << "No keeps the dialog with its edits";
        EXPECT_EQ(static_cast<TDBEdit*>(d.Controle("DESCR"))->text(), "Unidade");
        caixas.Respostas = {mrYes};
        d.btnCancel->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    f.Adicionar("0190");
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTRO0190"), 0);
    EXPECT_EQ(e.amb.dm->Tbl0190->State(), dsBrowse);
}

TEST(FrmArquivoSpeedFiscalICMS, C100DuplicateNumberInTheFilingIsRefusedButAStoredRowFindsItself)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    e.amb.NovoArquivo();
    NovaC100(e, "901");  // in another filing
    ASSERT_TRUE(e.amb.dm->Tbl0000->Locate("Registro0000Id", e.Id));
    const qlonglong existente = NovaC100(e, "900");
    auto& f = e.Abrir();

    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        Digitar(d, "COD_PART", "OUTRO");
        PreencherC100(d, "900");
        d.btnOk->click();
        EXPECT_EQ(caixas.Ultima(), QString::fromUtf8("Documento já cadastrado (Id %1)").arg(existente));
        EXPECT_TRUE(d.isVisible());
        // A number used only by another filing passes.
        Digitar(d, "NUM_DOC", "901");
        d.btnOk->click();
        EXPECT_FALSE(d.isVisible());
    });
    f.Adicionar("C100");
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = " + e.IdTexto()), 2);

    ASSERT_TRUE(e.amb.dm->TblC100->Locate("RegistroC100Id", existente));
    bool aberto = false;
    NoDialogo(
        [&](TFrmCadastroICMSRegistro& d) {
            Digitar(d, "COD_PART", "P9");
            PreencherC100(d, "900");
            d.btnOk->click();
            EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
        },
        &aberto);
    f.Editar("C100");
    ASSERT_TRUE(aberto);
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE COD_PART = 'P9' AND RegistroC100Id = "
                     + QString::number(existente)),
              1);
}

TEST(FrmArquivoSpeedFiscalICMS, DeleteAsksThenRemoves)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    storetest::Ambiente::NovaLinha(*e.amb.dm->Tbl0190, "UNID", "UN");
    auto& f = e.Abrir();
    ASSERT_EQ(f.Grade("0190")->RowCount(), 1);

    caixas.Respostas = {mrNo};
    f.Botao("0190", "Excluir")->click();
    ASSERT_EQ(caixas.Pedidos.size(), 1u);
    EXPECT_EQ(caixas.Pedidos[0].Text, kDescartar);
    EXPECT_EQ(caixas.Pedidos[0].Caption, "Arquivo EFD Fiscal");
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTRO0190"), 1);

    caixas.Respostas = {mrYes};
    f.Botao("0190", "Excluir")->click();
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTRO0190"), 0);
    EXPECT_EQ(f.Grade("0190")->RowCount(), 0);

    // An empty list: nothing is asked, and Editar opens nothing.
    caixas.Pedidos.clear();
    f.Excluir("0190");
    f.Editar("0190");
    EXPECT_TRUE(caixas.Pedidos.empty());
    EXPECT_EQ(e.amb.dm->Tbl0190->State(), dsBrowse);
}

TEST(FrmArquivoSpeedFiscalICMS, ParticipantCodeFollowsTheHighestOfTheFiling)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir();
    auto adicionar = [&](const QString& nome) {
        QString proposto;
        NoDialogo([&](TFrmCadastroICMSRegistro& d) {
            proposto = static_cast<TDBEdit*>(d.Controle("COD_PART"))->text();
            EXPECT_FALSE(d.Controle("COD_PART")->isEnabled());
            Digitar(d, "NOME", nome);
            Digitar(d, "COD_PAIS", "1058");
            d.btnOk->click();
        });
        f.Adicionar("0150");
        return proposto;
    };
    EXPECT_EQ(adicionar("A"), "000.001");
    EXPECT_EQ(adicionar("B"), "000.002");
    EXPECT_EQ(adicionar("C"), "000.003");
    // Deleting the second must not bring back the third's code.
    ASSERT_TRUE(e.amb.dm->Tbl0150->Locate("COD_PART", "000.002"));
    caixas.Respostas = {mrYes};
    f.Excluir("0150");
    EXPECT_EQ(adicionar("D"), "000.004");
    e.amb.ExecSped("UPDATE REGISTRO0150 SET COD_PART = '000.999' WHERE NOME = 'D'");
    EXPECT_EQ(adicionar("E"), "001.000");
    EXPECT_EQ(e.Sped("SELECT COUNT(DISTINCT COD_PART) FROM REGISTRO0150"), 4);
}

TEST(FrmArquivoSpeedFiscalICMS, CouponEquipmentCreatesTheBlockCOpenerOnce)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir();
    for (const char* fab : {"FAB1", "FAB2"}) {
        NoDialogo([&](TFrmCadastroICMSRegistro& d) {
            Escolher(d, "COD_MOD", "2D");
            Digitar(d, "ECF_MOD", "MOD");
            Digitar(d, "ECF_FAB", fab);
            Digitar(d, "ECF_CX", "1");
            d.btnOk->click();
            EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
        });
        f.Adicionar("C400");
    }
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC001 WHERE IND_MOV = 1 AND Registro0000Id = " + e.IdTexto()), 1);
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC400 c JOIN REGISTROC001 o ON o.RegistroC001Id = c.RegistroC001Id "
                     "WHERE o.Registro0000Id = " + e.IdTexto()),
              2);
}

TEST(FrmArquivoSpeedFiscalICMS, NoPeriodLeftMarksBlockKWithoutData)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e("2024-01-01");
    auto& f = e.Abrir();
    // Empty list: no question, the indicator still goes to 1.
    f.Excluir("K100");
    EXPECT_TRUE(caixas.Pedidos.empty());
    EXPECT_EQ(e.Sped("SELECT RegistroK001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = " + e.IdTexto()), 1);

    e.amb.ExecSped("UPDATE REGISTRO0000 SET RegistroK001IND_MOV = 0");
    e.amb.dm->Tbl0000->Refresh();
    storetest::Ambiente::NovaLinha(*e.amb.dm2->TblK100, "DataInicial", "2024-01-01");
    caixas.Respostas = {mrYes};
    f.Excluir("K100");
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROK100"), 0);
    EXPECT_EQ(e.Sped("SELECT RegistroK001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = " + e.IdTexto()), 1);
}

TEST(FrmArquivoSpeedFiscalICMS, ChildRowsTakeTheirParentKey)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    const qlonglong c100 = NovaC100(e, "55");
    auto& f = e.Abrir();
    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        Digitar(d, "CST_ICMS", "000");
        Digitar(d, "CFOP", "5102");
        for (const char* c : {"VL_OPR", "VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_IPI", "VL_RED_BC"})
            Digitar(d, c, "0");  // a value of 0 passes
        d.btnOk->click();
        EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
    });
    f.Adicionar("C190");
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC190 WHERE CFOP = '5102' AND RegistroC100Id = "
                     + QString::number(c100)),
              1);
    EXPECT_EQ(f.Grade("C190")->RowCount(), 1);
}

// Pictures of the form and of the C100 dialog in the program's visual style (saved when VIREO_SCREENSHOT_DIR
// names a folder).
TEST(FrmArquivoSpeedFiscalICMS, Pictures)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    Dataset& t = *e.amb.dm->Tbl0000;
    t.Edit();
    t.FieldByName("DT_FIN").SetAsString("2024-01-31");
    t.FieldByName("Empresa_NOME").SetAsString("Comercial Exemplo Ltda");
    t.Post();
    for (const char* doc : {"1201", "1202", "1203"})
        NovaC100(e, doc, 1);
    Dataset& c100 = *e.amb.dm->TblC100;
    ASSERT_TRUE(c100.Locate("NUM_DOC", "1201"));
    c100.Edit();
    c100.FieldByName("COD_PART").SetAsString("000.001");
    c100.FieldByName("COD_MOD").SetAsString("55");
    c100.FieldByName("COD_SIT").SetAsString("00");
    c100.FieldByName("IND_EMIT").SetAsInteger(0);
    c100.FieldByName("IND_PGTO").SetAsInteger(0);
    c100.FieldByName("IND_FRT").SetAsInteger(9);
    c100.FieldByName("SER").SetAsString("1");
    c100.FieldByName("DT_DOC").SetAsString("2024-01-05");
    c100.FieldByName("VL_DOC").SetAsString("1520,40");
    c100.FieldByName("VL_MERC").SetAsString("1520,40");
    c100.Post();

    AplicarEstiloVisual(*qApp, kEstiloPadrao);
    auto& f = e.Abrir();
    f.pgcSPEDFiscal->setCurrentIndex(2);  // Bloco C, list of C100
    if (auto* registros = f.findChild<QTabWidget*>("TabBlocoCRegistros"))
        registros->setCurrentIndex(1);
    f.show();
    QApplication::processEvents();
    const QImage form = f.grab().toImage();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form.size(), f.size() * f.devicePixelRatio());

    QImage dialogo;
    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        QApplication::processEvents();
        dialogo = d.grab().toImage();
    });
    f.Editar("C100");
    qApp->setStyleSheet(QString());
    ASSERT_FALSE(dialogo.isNull());
    const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(form.save(QDir(pasta).filePath("editor-icms-ipi-form.png")));
        EXPECT_TRUE(dialogo.save(QDir(pasta).filePath("editor-icms-ipi-c100-dialog.png")));
    }
}

// A row the database refuses is reported and the dialog comes back on it, with what was typed.
TEST(FrmArquivoSpeedFiscalICMS, RefusedRowBringsTheDialogBack)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    e.amb.ExecSped("CREATE TRIGGER recusa0190 BEFORE INSERT ON REGISTRO0190 FOR EACH ROW "
                   "IF NEW.UNID = 'ERR' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'unidade recusada'; END IF");
    auto& f = e.Abrir();
    int vezes = 0;
    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        ++vezes;
        Digitar(d, "DESCR", "Unidade");
        Digitar(d, "UNID", "ERR");
        NoDialogo([&](TFrmCadastroICMSRegistro& d2) {
            ++vezes;
            EXPECT_TRUE(caixas.Ultima().contains("unidade recusada")) << caixas.Ultima().toStdString();
            EXPECT_EQ(static_cast<TDBEdit*>(d2.Controle("DESCR"))->text(), "Unidade");
            Digitar(d2, "UNID", "UN");
            d2.btnOk->click();
            EXPECT_FALSE(d2.isVisible());
        });
        d.btnOk->click();
    });
    f.Adicionar("0190");
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTRO0190 WHERE UNID = 'UN' AND DESCR = 'Unidade'"), 1);
    EXPECT_EQ(e.amb.dm->Tbl0190->State(), dsBrowse);
}
