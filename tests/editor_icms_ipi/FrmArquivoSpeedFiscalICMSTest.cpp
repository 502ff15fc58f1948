// The EFD ICMS/IPI editor form on a stored filing: what it shows, its modes and keys, and the register add, edit
// and delete handlers through the edit dialogs.
#include "FrmEditorTestSupport.h"
#include "FusoHorario.h"
#include "SessaoRival.h"
#include "TecladoReal.h"
#include "editor_common/DatasDoDocumento.h"
#include "editor_common/NumerosDoDialogo.h"

#include "app/uEstiloVisual.h"
#include "editor_common/RegistrosForaDoArquivo.h"
#include "platform/widgets/DBGrid.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>
#include <string_view>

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

// A stored row of the member's dataset under its master's current row, every required field filled (numbers 1);
// returns its key.
qlonglong LinhaCompleta(Editor& e, const QString& codigo)
{
    const TMembroCadastro* m = MembroCadastroICMS(codigo);
    Dataset& ds = *DataSetDoMembro(*m, *e.amb.dm, *e.amb.dm2);
    if (!ds.Active())
        ds.Open();
    ds.Insert();
    if (Dataset* pai = ds.Master(); pai && ds.FieldByName(pai->KeyField()).IsNull())
        ds.FieldByName(pai->KeyField()).SetValue(pai->FieldByName(pai->KeyField()).Value());
    for (const TCampoCadastro& c : m->Campos)
        if (!c.Mensagem.isEmpty())
            ds.FieldByName(c.Coluna).SetAsString(c.Tipo == TTipoControle::Data ? "2024-01-15"
                                                 : c.Itens                     ? c.Itens->front().second
                                                                               : "1");
    ds.Post();
    return ds.FieldByName(ds.KeyField()).AsLargeInt();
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

// The C100 dialog asks the participant only of a document whose line carries one, by the rule the generation and the
// file's save follow: not of an NFC-e (model 65), nor of a cancelled, denied or voided document (02 to 05). An NF-e
// still asks it, and every other required field keeps its message; what "Salvar " takes is in the database.
TEST(FrmArquivoSpeedFiscalICMS, C100AsksTheParticipantOnlyWhereTheDocumentCarriesOne)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir();
    const QString participante = QString::fromUtf8("Informe o código do participante.");
    struct Caso {
        const char* modelo;
        const char* situacao;
        const char* numero;
        const char* vazio;  // a required field left empty besides the participant; nullptr: none
        QString mensagem;   // "" = saved
        const char* rotulo;  // the participant's caption, marked where it is asked
    };
    const Caso casos[] = {
        {"65", "00", "6500", nullptr, QString(), "COD_PART :"},
        {"65", "08", "6508", nullptr, QString(), "COD_PART :"},
        {"55", "02", "5502", nullptr, QString(), "COD_PART :"},
        {"55", "03", "5503", nullptr, QString(), "COD_PART :"},
        {"55", "04", "5504", nullptr, QString(), "COD_PART :"},
        {"55", "05", "5505", nullptr, QString(), "COD_PART :"},
        {"55", "00", "5500", nullptr, participante, "COD_PART * :"},
        {"55", "06", "5506", nullptr, participante, "COD_PART * :"},
        {"01", "01", "0101", nullptr, participante, "COD_PART * :"},
        {"65", "00", "6501", "VL_DOC", QString::fromUtf8("Informe o valor do documento."), "COD_PART :"},
        {"55", "02", "5512", "NUM_DOC", QString::fromUtf8("Informe o número do documento."), "COD_PART :"},
    };
    const auto rotulo = [](TFrmCadastroICMSRegistro& d) {
        for (const QLabel* l : d.findChildren<QLabel*>())
            if (l->buddy() == d.Controle("COD_PART"))
                return l->text();
        return QString();
    };
    QImage nfce;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + "/" + c.situacao + (c.vazio ? std::string(" sem ") + c.vazio : ""));
        QString mensagem;
        bool aberto = false;
        NoDialogo(
            [&](TFrmCadastroICMSRegistro& d) {
                caixas.Pedidos.clear();
                EXPECT_EQ(rotulo(d), "COD_PART * :") << "a new document names no model yet";
                PreencherC100(d, c.numero);
                Escolher(d, "COD_MOD", c.modelo);
                Escolher(d, "COD_SIT", c.situacao);
                EXPECT_EQ(rotulo(d), c.rotulo);
                if (c.vazio)
                    Digitar(d, c.vazio, "");
                if (nfce.isNull() && !c.vazio && QLatin1String(c.modelo) == QLatin1String("65")) {
                    d.adjustSize();
                    QApplication::processEvents();
                    nfce = d.grab().toImage();
                }
                d.btnOk->click();
                if (d.isVisible())
                    mensagem = caixas.Ultima();
            },
            &aberto);
        f.Adicionar("C100");
        ASSERT_TRUE(aberto);
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_EQ(e.Sped(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND COD_PART IS NULL"
                                 " AND COD_MOD = '%2' AND COD_SIT = '%3' AND NUM_DOC = '%4'")
                             .arg(e.IdTexto(), c.modelo, c.situacao, c.numero)),
                  c.mensagem.isEmpty() ? 1 : 0);
    }
    // The NF-e with its participant is saved.
    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        PreencherC100(d, "5501");
        Digitar(d, "COD_PART", "P1");
        d.btnOk->click();
        EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
    });
    f.Adicionar("C100");
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE NUM_DOC = '5501' AND COD_PART = 'P1'"), 1);
    const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(nfce.save(QDir(pasta).filePath("editor-icms-ipi-c100-nfce-dialog.png")));
    }
}

// The dates of the C100 dialog typed key by key as a Brazilian keyboard types them (Tab between sections), or pasted,
// are stored as typed through "Salvar ", under the process's zone and under Brazil's, where the day summer time began
// has no midnight on the clock. A date that does not exist, one at or before the empty marker, a year short of its
// digits or a time in a date is refused naming the row and the field and quoting what was typed, and nothing is
// stored in its place. A refusal met as the field is left by the click on "Salvar " is all the user is told: the
// dialog stays open on that field, and what is typed there then is what is saved.
TEST(FrmArquivoSpeedFiscalICMS, C100DatesAreStoredAsTyped)
{
    using namespace vireo::test;
    using datasdodocumento::NaoData;
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    auto& f = e.Abrir();
    const datasdodocumento::Caso casos[] = {
        {"15/10/2017", "15/10/2017", nullptr, "2017-10-15|2017-10-15", {}},
        {"15102017", "1/10/2017", nullptr, "2017-10-15|2017-10-01", {}},
        {"4/10/2017", "16\t10\t2017", nullptr, "2017-10-04|2017-10-16", {}},
        {"{CtrlV:15/10/2017}", "{Drop:16102017}", nullptr, "2017-10-15|2017-10-16", {}},
        {"15/10/2017", "31/12/1899", nullptr, "2017-10-15|1899-12-31", {}},
        {"31/09/2017", nullptr, nullptr, nullptr, {NaoData("DT_DOC", "31/09/2017")}},
        {"31/09/2017", nullptr, "30/09/2017", "2017-09-30|", {NaoData("DT_DOC", "31/09/2017")}},
        {"15/10/17", nullptr, "15/10/2017", "2017-10-15|", {NaoData("DT_DOC", "15/10/17")}},
        {"15/10/2017 00:30", nullptr, "15/10/2017", "2017-10-15|", {NaoData("DT_DOC", "15/10/2017 00:30")}},
        {"15/10/2017", "30/12/1899", "16/10/2017", "2017-10-15|2017-10-16", {NaoData("DT_E_S", "30/12/1899")}},
        // A paste refused at once leaves the field empty, and the refusal stands: "Salvar ", clicked twice, tells it
        // each time, until the date is typed.
        {"{CtrlV:29/02/2019}", "15/10/2017", "28022019", "2019-02-28|2017-10-15",
         {NaoData("DT_DOC", "29/02/2019"), NaoData("DT_DOC", "29/02/2019"), NaoData("DT_DOC", "29/02/2019")}, 2},
        {"31/09/2017", nullptr, "30/09/2017", "2017-09-30|",
         {NaoData("DT_DOC", "31/09/2017"), NaoData("DT_DOC", "31/09/2017")}, 2},
        {"15/10/2017", "{Drop:31/09/2017}", "16/10/2017", "2017-10-15|2017-10-16",
         {NaoData("DT_E_S", "31/09/2017"), NaoData("DT_E_S", "31/09/2017")}},
        {"{Menu:31/09/2017}", nullptr, "{CtrlA}{Delete}", nullptr,
         {NaoData("DT_DOC", "31/09/2017"), NaoData("DT_DOC", "31/09/2017"),
          QString::fromUtf8("Informe a data do documento.")}},
        {"15/10/2017", "31/09/2017{Wheel}", "{Drop:16/10/2017}", "2017-10-15|2017-10-16",
         {NaoData("DT_E_S", "31/09/2017"), NaoData("DT_E_S", "31/09/2017")}},
        // DT_E_S held 28/02/2025: a whole date typed where a click on its month or past its text left the cursor, a
        // digit taken back, a separator selected and deleted; a date typed so refused stands through two clicks, typed
        // again where a click lands.
        {"15/10/2017", "{Click:4}31/12/2024", nullptr, "2017-10-15|2024-12-31", {}, 1, "2025-02-28"},
        {"15/10/2017", "{Click:End}31122024", nullptr, "2017-10-15|2024-12-31", {}, 1, "2025-02-28"},
        {"15/10/2017", "{Click:4}12", nullptr, "2017-10-15|2025-12-28", {}, 1, "2025-02-28"},
        {"15/10/2017", "3{Backspace}", nullptr, "2017-10-15|2025-02-28", {}, 1, "2025-02-28"},
        {"15/10/2017", "15{Backspace}4", nullptr, "2017-10-15|2025-02-14", {}, 1, "2025-02-28"},
        // A "/" selected by a double click is no date to empty: the optional date is kept, not saved NULL.
        {"15/10/2017", "{DClick:2}{Delete}", nullptr, "2017-10-15|2025-02-28", {}, 1, "2025-02-28"},
        {"15/10/2017", "{DClick:5}{Backspace}", nullptr, "2017-10-15|2025-02-28", {}, 1, "2025-02-28"},
        {"15/10/2017", "{Click:8}31/09/2017", "{Click:4}30/09/2017", "2017-10-15|2017-09-30",
         {NaoData("DT_E_S", "31/09/2017"), NaoData("DT_E_S", "31/09/2017")}, 2, "2025-02-28"},
    };
    QImage digitada, recusada, clicada;
    int numero = 7000;
    for (const char* zona : {static_cast<const char*>(nullptr), kSaoPaulo}) {
        std::unique_ptr<FusoHorario> fuso;
        if (zona) {
            fuso = std::make_unique<FusoHorario>(zona);
            ASSERT_TRUE(SemPrimeiraHora(kInicioDoVerao2017)) << "o fuso pedido não vale";
        }
        for (const datasdodocumento::Caso& c : casos) {
            SCOPED_TRACE(std::string(zona ? zona : "fuso do processo") + ": " + c.dtDoc + " " + (c.dtES ? c.dtES : "") +
                         " " + (c.deNovo ? c.deNovo : ""));
            const QString doc = QString::number(++numero);
            NoDialogo([&](TFrmCadastroICMSRegistro& d) {
                caixas.Pedidos.clear();
                QApplication::setActiveWindow(&d);
                PreencherC100(d, doc);
                Digitar(d, "COD_PART", "P1");
                datasdodocumento::Digitar(d, c, [&](bool recusa) {
                    const bool clique = c.dtES && std::string_view(c.dtES).starts_with("{Click:4}");
                    QImage& foto = recusa ? recusada : clique ? clicada : digitada;
                    if (foto.isNull() && zona) {
                        QApplication::processEvents();
                        foto = d.grab().toImage();
                    }
                });
                QStringList vistas;
                for (const TMessageBoxRequest& r : caixas.Pedidos)
                    vistas << r.Text;
                EXPECT_EQ(vistas, c.caixas);
            });
            f.Adicionar("C100");
            EXPECT_EQ(e.Sped(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE NUM_DOC = '%1'").arg(doc)),
                      c.gravado ? 1 : 0);
            if (c.gravado) {
                EXPECT_EQ(e.Sped(datasdodocumento::ContarGravado(doc, c)), 1);
            }
        }
    }
    const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(digitada.save(QDir(pasta).filePath("editor-icms-ipi-c100-datas-digitadas.png")));
        EXPECT_TRUE(recusada.save(QDir(pasta).filePath("editor-icms-ipi-c100-data-recusada.png")));
        EXPECT_TRUE(clicada.save(QDir(pasta).filePath("editor-icms-ipi-c100-data-clicada.png")));
    }
}

// A stored NFC-e (model 65, no participant) opened in its dialog, its date typed again, saves as it did.
TEST(FrmArquivoSpeedFiscalICMS, AStoredNFCeSavesFromItsDialog)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    const qlonglong c100 = NovaC100(e, "6520", 1);
    Dataset& t = *e.amb.dm->TblC100;
    ASSERT_TRUE(t.Locate("RegistroC100Id", c100));
    t.Edit();
    t.FieldByName("IND_EMIT").SetAsInteger(0);
    t.FieldByName("COD_MOD").SetAsString("65");
    t.FieldByName("COD_SIT").SetAsString("00");
    t.FieldByName("SER").SetAsString("1");
    t.FieldByName("DT_DOC").SetAsString("2024-01-15");
    t.FieldByName("IND_PGTO").SetAsInteger(0);
    t.FieldByName("VL_DOC").SetAsString("35,90");
    t.FieldByName("IND_FRT").SetAsInteger(9);
    t.Post();
    auto& f = e.Abrir();
    bool aberto = false;
    NoDialogo(
        [&](TFrmCadastroICMSRegistro& d) {
            QApplication::setActiveWindow(&d);
            auto* dtDoc = dynamic_cast<TNullableDateEdit*>(d.Controle("DT_DOC"));
            ASSERT_NE(dtDoc, nullptr);
            EXPECT_EQ(dtDoc->text(), "15/01/2024");
            dtDoc->setFocus(Qt::TabFocusReason);
            vireo::test::DigitarAbnt2(dtDoc, "16/01/2024");
            QTest::mouseClick(d.btnOk, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
        },
        &aberto);
    f.Editar("C100");
    ASSERT_TRUE(aberto);
    EXPECT_TRUE(caixas.Pedidos.empty()) << caixas.Ultima().toStdString();
    EXPECT_EQ(e.Sped(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE RegistroC100Id = %1 AND COD_MOD = '65' AND "
                             "COD_PART IS NULL AND DT_DOC = '2024-01-16' AND VL_DOC = 35.90")
                         .arg(c100)),
              1);
}

// A document is its issuer's model, series and number: two suppliers' invoices with the same number are both
// saved, the same supplier's twice is refused, and so is the company's own number whatever the participant.
TEST(FrmArquivoSpeedFiscalICMS, C100DuplicateIsTheSameIssuersModelSeriesAndNumber)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    e.amb.NovoArquivo();
    NovaC100(e, "901");  // in another filing
    ASSERT_TRUE(e.amb.dm->Tbl0000->Locate("Registro0000Id", e.Id));
    auto& f = e.Abrir();
    // Adds a document; "" when it was saved, else the message of "Salvar ".
    auto adicionar = [&](const QString& part, const QString& emitente, const QString& numero) {
        QString mensagem;
        NoDialogo([&](TFrmCadastroICMSRegistro& d) {
            caixas.Pedidos.clear();
            Digitar(d, "COD_PART", part);
            PreencherC100(d, numero);
            Escolher(d, "IND_EMIT", emitente);
            Digitar(d, "SER", "1");
            d.btnOk->click();
            if (d.isVisible())
                mensagem = caixas.Ultima();
        });
        f.Adicionar("C100");
        return mensagem;
    };
    auto id = [&](const char* part) {
        return e.Sped(QString("SELECT RegistroC100Id FROM REGISTROC100 WHERE COD_PART = '%1'").arg(part));
    };
    EXPECT_EQ(adicionar("FORN1", "1", "900"), QString());
    const qlonglong primeiro = id("FORN1");
    EXPECT_EQ(adicionar("FORN2", "1", "900"), QString()) << "another supplier's invoice of the same number";
    EXPECT_EQ(adicionar("FORN1", "1", "900"), QString::fromUtf8("Documento já cadastrado (Id %1)").arg(primeiro));
    EXPECT_EQ(adicionar("CLI1", "0", "901"), QString()) << "a number used only by another filing passes";
    const qlonglong proprio = id("CLI1");
    EXPECT_EQ(adicionar("CLI2", "0", "901"), QString::fromUtf8("Documento já cadastrado (Id %1)").arg(proprio))
        << "the company's own number is one document whoever the customer";
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = " + e.IdTexto()), 3);

    // A stored row saved again finds itself.
    ASSERT_TRUE(e.amb.dm->TblC100->Locate("RegistroC100Id", primeiro));
    bool aberto = false;
    NoDialogo(
        [&](TFrmCadastroICMSRegistro& d) {
            Digitar(d, "VL_DOC", "99");
            d.btnOk->click();
            EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
        },
        &aberto);
    f.Editar("C100");
    ASSERT_TRUE(aberto);
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE VL_DOC = 99 AND RegistroC100Id = "
                     + QString::number(primeiro)),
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

    // A delete the server refuses is told naming the register and the row; the row stays.
    storetest::Ambiente::NovaLinha(*e.amb.dm->Tbl0190, "UNID", "KG");
    e.amb.ExecSped("CREATE TRIGGER trava0190 BEFORE DELETE ON REGISTRO0190 FOR EACH ROW "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'unidade em uso'");
    caixas.Respostas = {mrYes};
    f.Botao("0190", "Excluir")->click();
    EXPECT_TRUE(caixas.Ultima().startsWith(
        QString::fromUtf8("Registro 0190 (código KG): o servidor recusou a operação.")))
        << caixas.Ultima().toStdString();
    EXPECT_TRUE(caixas.Ultima().contains("unidade em uso"));
    EXPECT_EQ(f.Grade("0190")->RowCount(), 1);
    e.amb.ExecSped("DROP TRIGGER trava0190");
    caixas.Respostas = {mrYes};
    f.Excluir("0190");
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

// "Excluir", "Adicionar" and "Salvar " of one document among many read each of its child registers a few times,
// not once per document of the list (the C100 list is a master of twelve child lists).
TEST(FrmArquivoSpeedFiscalICMS, OneDocumentsChangeReadsTheChildListsOnceNotPerDocument)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    constexpr int kDocumentos = 120;
    e.amb.ExecSped(QString("INSERT INTO REGISTROC100 (EMPRESA_CONTROLE, Registro0000Id, IND_OPER, IND_EMIT, COD_PART, "
                           "COD_MOD, COD_SIT, NUM_DOC, DT_DOC, VL_DOC, IND_PGTO, IND_FRT) SELECT %1, %2, 0, 1, 'F1', "
                           "'55', '00', seq, '2024-01-15', 10, 0, 9 FROM seq_1_to_%3")
                       .arg(storetest::kEmpresa)
                       .arg(e.Id)
                       .arg(kDocumentos));
    e.amb.ExecSped("INSERT INTO REGISTROC170 (RegistroC100Id, NUM_ITEM, COD_ITEM) SELECT RegistroC100Id, 1, 'A' "
                   "FROM REGISTROC100");
    e.amb.ExecSped("INSERT INTO REGISTROC190 (RegistroC100Id, CFOP) SELECT RegistroC100Id, '1102' FROM REGISTROC100");
    auto& f = e.Abrir();
    Dataset& c100 = *e.amb.dm->TblC100;
    ASSERT_EQ(f.Grade("C100")->RowCount(), kDocumentos);
    const auto consultas = [&e] {
        Dataset q(e.amb.dbSped.get());
        q.SetSQL("SHOW SESSION STATUS LIKE 'Com_select'");
        q.Open();
        return q.Fields(1).AsInteger();
    };
    struct Caso {
        const char* nome;
        int linha;  // the current document
        std::function<void()> acao;
    };
    const std::vector<Caso> casos = {
        {"Salvar ", kDocumentos / 2, [&] {
             NoDialogo([&](TFrmCadastroICMSRegistro& d) {
                 Digitar(d, "VL_DOC", "20");
                 d.btnOk->click();
             });
             f.Editar("C100");
         }},
        {"Adicionar", kDocumentos / 2, [&] {
             NoDialogo([&](TFrmCadastroICMSRegistro& d) {
                 Digitar(d, "COD_PART", "F2");
                 PreencherC100(d, "9999");
                 d.btnOk->click();
             });
             f.Adicionar("C100");
         }},
        {"Excluir", 1, [&] {
             caixas.Respostas = {mrYes};
             f.Excluir("C100");
         }},
    };
    for (const Caso& caso : casos) {
        c100.SetRecNo(caso.linha);
        const int antes = consultas();
        caso.acao();
        EXPECT_LT(consultas() - antes, 100) << caso.nome;
        EXPECT_EQ(c100.State(), dsBrowse) << caso.nome << ": " << caixas.Ultima().toStdString();
    }
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE VL_DOC = 20"), 1);
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE NUM_DOC = '9999'"), 1);
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE NUM_DOC = '1'"), 0);
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100"), kDocumentos);
    EXPECT_EQ(f.Grade("C100")->RowCount(), kDocumentos);
}

// Another user deleted the participant, or the whole filing, after the editor read it: "Salvar " of a new name is
// told in a box naming the register by the participant's code, the dialog closes (typing again could not store the
// row), the list no longer shows the row and nothing is stored.
TEST(FrmArquivoSpeedFiscalICMS, APostIntoARowAnotherUserDeletedIsToldAndDropsItFromTheList)
{
    VIREO_REQUIRE_SERVER();
    struct Caso {
        const char* nome;
        const char* exclusao;  // the other user's statements, %1 the participant's key and %2 the filing's
    };
    for (const Caso& caso : {Caso{"participante", "DELETE FROM REGISTRO0150 WHERE Registro0150Id = %1"},
                             Caso{"escrituração", "DELETE FROM REGISTRO0150 WHERE Registro0000Id = %2; "
                                                  "DELETE FROM REGISTRO0000 WHERE Registro0000Id = %2"}}) {
        SCOPED_TRACE(caso.nome);
        Caixas caixas;
        Editor e;
        storetest::Ambiente::NovaLinha(*e.amb.dm->Tbl0150, "NOME", "Outro");
        auto& f = e.Abrir();
        QString codigo;
        NoDialogo([&](TFrmCadastroICMSRegistro& d) {
            codigo = static_cast<TDBEdit*>(d.Controle("COD_PART"))->text();
            Digitar(d, "NOME", "Fornecedor");
            Digitar(d, "COD_PAIS", "1058");
            d.btnOk->click();
        });
        f.Adicionar("0150");
        const qlonglong id = e.amb.dm->Tbl0150->FieldByName("Registro0150Id").AsLargeInt();
        ASSERT_GT(id, 0);
        ASSERT_FALSE(codigo.isEmpty());
        ASSERT_EQ(f.Grade("0150")->RowCount(), 2);
        const QString exclusao = QString::fromLatin1(caso.exclusao)
                                     .replace("%1", QString::number(id))
                                     .replace("%2", QString::number(e.Id));
        for (const QString& sql : exclusao.split("; "))
            e.amb.ExecSped(sql);

        int vezes = 0;
        NoDialogo([&](TFrmCadastroICMSRegistro& d) {
            ++vezes;
            Digitar(d, "NOME", "Fornecedor Novo");
            d.btnOk->click();
        });
        const size_t antes = caixas.Pedidos.size();
        f.Editar("0150");
        EXPECT_EQ(vezes, 1);
        ASSERT_EQ(caixas.Pedidos.size(), antes + 1);
        EXPECT_EQ(caixas.Ultima(), QString::fromUtf8("Registro 0150 (código %1): o registro foi excluído por outro "
                                                     "usuário; nada foi gravado.")
                                       .arg(codigo));
        EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE NOME LIKE 'Fornecedor%'"), 0);
        EXPECT_EQ(e.amb.dm->Tbl0150->State(), dsBrowse);
        // The list shows what the database holds: the other participant alone, or nothing with the filing gone.
        const int ficam = int(e.Sped(QString("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1").arg(e.Id)));
        EXPECT_EQ(f.Grade("0150")->RowCount(), ficam);
        EXPECT_EQ(e.amb.dm->Tbl0150->RecordCount(), ficam);
        EXPECT_FALSE(e.amb.dm->Tbl0150->Locate("Registro0150Id", id));
    }
}

// "Adicionar" wherever the list's current row stands: the new row is the current one, shown selected, and
// "Editar" right after changes it and no other.
TEST(FrmArquivoSpeedFiscalICMS, TheAddedRowIsCurrentAndTheNextEditChangesIt)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    for (const char* nome : {"A", "B", "C"})
        storetest::Ambiente::NovaLinha(*e.amb.dm->Tbl0150, "NOME", nome);
    auto& f = e.Abrir();
    Dataset& t = *e.amb.dm->Tbl0150;
    // The row chosen before the add: the first, one in the middle, the last.
    for (int escolhida : {1, 2, 5}) {
        SCOPED_TRACE(escolhida);
        t.SetRecNo(escolhida);
        const QString nome = QString("Novo %1").arg(escolhida);
        NoDialogo([&](TFrmCadastroICMSRegistro& d) {
            Digitar(d, "NOME", nome);
            Digitar(d, "COD_PAIS", "1058");
            d.btnOk->click();
        });
        f.Adicionar("0150");
        const qlonglong nova = e.Sped(QString("SELECT Registro0150Id FROM REGISTRO0150 WHERE NOME = '%1'").arg(nome));
        ASSERT_GT(nova, 0);
        EXPECT_EQ(t.FieldByName("Registro0150Id").AsLargeInt(), nova);
        EXPECT_EQ(f.Grade("0150")->currentIndex().row() + 1, t.RecNo());

        QString mostrado;
        NoDialogo([&](TFrmCadastroICMSRegistro& d) {
            mostrado = static_cast<TDBEdit*>(d.Controle("NOME"))->text();
            Digitar(d, "NOME", nome + " editado");
            d.btnOk->click();
        });
        f.Editar("0150");
        EXPECT_EQ(mostrado, nome);
        EXPECT_EQ(e.Sped(QString("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0150Id = %1 AND NOME = '%2'")
                             .arg(nova)
                             .arg(nome + " editado")),
                  1);
    }
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE NOME IN ('A', 'B', 'C')"), 3);
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTRO0150"), 6);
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

// A child cannot be added without a current parent: nothing is stored, no dialog opens, and the user is told
// which register to choose first. With a parent the same add works (ChildRowsTakeTheirParentKey).
TEST(FrmArquivoSpeedFiscalICMS, AddUnderAnEmptyParentIsRefusedNamingTheParent)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e("2024-01-01");
    auto& f = e.Abrir();
    struct Caso {
        const char* filho;
        const char* pai;
        const char* tabela;
    };
    for (const Caso& c : {Caso{"C170", "C100", "REGISTROC170"}, Caso{"K200", "K100", "REGISTROK200"},
                          Caso{"C405", "C400", "REGISTROC405"}, Caso{"0210", "0200", "REGISTRO0210"},
                          Caso{"E250", "E200", "REGISTROE250"}}) {
        caixas.Pedidos.clear();
        f.Botao(c.filho, "Adicionar")->click();
        ASSERT_EQ(caixas.Pedidos.size(), 1u) << c.filho;
        EXPECT_EQ(caixas.Pedidos[0].Text, QString::fromUtf8("Para incluir um registro %1, inclua ou selecione "
                                                            "primeiro um registro %2.")
                                              .arg(c.filho, c.pai));
        EXPECT_EQ(e.Sped(QString("SELECT COUNT(*) FROM ") + c.tabela), 0) << c.filho;
        EXPECT_EQ(f.Grade(c.filho)->RowCount(), 0) << c.filho;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<TFrmCadastroICMSRegistro*>(w) && w->isVisible());
    EXPECT_EQ(e.amb.dm->Tbl0000->State(), dsEdit) << "the filing row is left as it was";
}

// A value the row or the server refuses is answered in Portuguese naming register, row and field, the server's
// text after it; the dialog comes back with everything typed.
TEST(FrmArquivoSpeedFiscalICMS, RefusedValueIsNamedInPortugueseAndTheInputKept)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    const qlonglong c100 = NovaC100(e, "77");
    auto& f = e.Abrir();
    const QString linha = QString::fromUtf8("Registro C100 (código %1), campo VL_DOC: ").arg(c100);
    int vezes = 0;
    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        ++vezes;
        Digitar(d, "COD_PART", "FORN1");
        PreencherC100(d, "77");
        // Not a number: named as the user leaves the field, and what was typed stays.
        auto* vl = static_cast<TDBEdit*>(d.Controle("VL_DOC"));
        vl->setText("doze reais");
        vl->setModified(true);
        Q_EMIT vl->editingFinished();
        EXPECT_EQ(caixas.Ultima(), linha + numerosdodialogo::NaoNumero("doze reais"));
        EXPECT_EQ(vl->text(), "doze reais");
        // A number the column cannot hold: the server refuses the row and the dialog comes back on it.
        Digitar(d, "VL_DOC", "100000000000000");
        NoDialogo([&](TFrmCadastroICMSRegistro& d2) {
            ++vezes;
            const QString m = caixas.Ultima();
            EXPECT_TRUE(m.startsWith(linha + QString::fromUtf8("o valor está fora do intervalo que o campo aceita.")))
                << m.toStdString();
            EXPECT_TRUE(m.contains("Mensagem do servidor: ")) << m.toStdString();
            EXPECT_EQ(static_cast<TDBEdit*>(d2.Controle("COD_PART"))->text(), "FORN1");
            // The figure typed, shown as the file writes money.
            EXPECT_EQ(static_cast<TDBEdit*>(d2.Controle("VL_DOC"))->text(), "100000000000000,00");
            Digitar(d2, "VL_DOC", "10");
            d2.btnOk->click();
            EXPECT_FALSE(d2.isVisible()) << caixas.Ultima().toStdString();
        });
        d.btnOk->click();
    });
    f.Editar("C100");
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE VL_DOC = 10 AND COD_PART = 'FORN1' AND RegistroC100Id = "
                     + QString::number(c100)),
              1);
}

// Numbers typed with real keys into the fields the file writes (C170 VL_ITEM, E110 VL_TOT_DEBITOS in the E100 dialog,
// 1310 VOL_ENTR), then "Salvar " clicked: the dot groups thousands and the comma starts the decimals, and what is
// stored is what the field shows. A text that is no such number, more decimals than the field shows or a sign the file
// does not write is told once, naming register, row and field, as the click leaves the field: the dialog stays open on
// it with what was typed, and nothing is stored.
TEST(FrmArquivoSpeedFiscalICMS, NumbersTypedWithKeysAreStoredAsShown)
{
    using numerosdodialogo::Casas;
    using numerosdodialogo::NaoNumero;
    using numerosdodialogo::Negativo;
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    NovaC100(e, "77");
    const qlonglong c170 = LinhaCompleta(e, "C170");
    const qlonglong e100 = LinhaCompleta(e, "E100");
    LinhaCompleta(e, "1300");
    const qlonglong r1310 = LinhaCompleta(e, "1310");
    auto& f = e.Abrir();
    const std::vector<numerosdodialogo::Caso> comuns = {
        {"1.000", "1000", {}},
        {"1.234,56", "1234.56", {}},
        {"1000", "1000", {}},
        {"1000,5", "1000.5", {}},
        {"-5", nullptr, Negativo("-5")},
        {"abc", nullptr, NaoNumero("abc")},
        {"1.23,4", nullptr, NaoNumero("1.23,4")},
        {"1.2345", nullptr, NaoNumero("1.2345")},
    };
    struct Campo {
        const char* registro;
        const char* tabela;
        const char* coluna;
        qlonglong id;
        std::vector<numerosdodialogo::Caso> casos;
    };
    const Campo campos[] = {
        {"C170", "REGISTROC170", "VL_ITEM", c170, {{"2000,005", nullptr, Casas(2, "2000,005", 3)}}},
        {"E100", "REGISTROE100", "VL_TOT_DEBITOS", e100, {{"2000,005", nullptr, Casas(2, "2000,005", 3)}}},
        {"1310", "REGISTRO1310", "VOL_ENTR", r1310,
         {{"2000,005", "2000.005", {}}, {"1,2345", nullptr, Casas(3, "1,2345", 4)}}},
    };
    for (const Campo& campo : campos) {
        const QString linha =
            QString::fromUtf8("Registro %1 (código %2), campo %3: ").arg(campo.registro).arg(campo.id).arg(campo.coluna);
        QString atual = "1";
        std::vector<numerosdodialogo::Caso> casos = comuns;
        casos.insert(casos.end(), campo.casos.begin(), campo.casos.end());
        for (const numerosdodialogo::Caso& c : casos) {
            SCOPED_TRACE(std::string(campo.registro) + " " + c.teclas);
            caixas.Pedidos.clear();
            bool aberto = false;
            NoDialogo(
                [&](TFrmCadastroICMSRegistro& d) {
                    numerosdodialogo::DigitarESalvar(d, campo.coluna, c.teclas);
                    numerosdodialogo::ConferirDialogo(d, caixas, campo.coluna, linha, c);
                },
                &aberto);
            f.Editar(campo.registro);
            ASSERT_TRUE(aberto);
            if (c.gravado)
                atual = c.gravado;
            EXPECT_EQ(e.Sped(QString("SELECT COUNT(*) FROM %1 WHERE %2Id = %3 AND %4 = %5")
                                 .arg(campo.tabela, QString("Registro") + campo.registro)
                                 .arg(campo.id)
                                 .arg(campo.coluna, atual)),
                      1);
        }
    }
    // A figure stored with more decimals than the field shows stays as it was when the row is saved with another field
    // changed: only what is typed is read.
    e.amb.ExecSped(QString("UPDATE REGISTROC170 SET VL_ITEM = 100.005 WHERE RegistroC170Id = %1").arg(c170));
    e.amb.dm->TblC170->Refresh();
    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        EXPECT_EQ(static_cast<TDBEdit*>(d.Controle("VL_ITEM"))->text(), "100,01");
        numerosdodialogo::DigitarESalvar(d, "VL_DESC", "2,5");
        EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
    });
    f.Editar("C170");
    EXPECT_EQ(e.Sped(QString("SELECT COUNT(*) FROM REGISTROC170 WHERE RegistroC170Id = %1 AND VL_ITEM = 100.005 AND "
                             "VL_DESC = 2.5")
                         .arg(c170)),
              1);
}

// Another user keeps the row locked longer than the server lets the program wait: the post is told in Portuguese as
// no fault of the row (no register, row or field named), with the server's words after it; the dialog comes back
// with what was typed and nothing is stored; once the other user lets go, the same OK stores it.
TEST(FrmArquivoSpeedFiscalICMS, ARowAnotherUserKeepsLockedIsToldAndPostedOnceFree)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e;
    const qlonglong c100 = NovaC100(e, "77");
    EsperaDeTrava(*e.amb.dbSped, 1);
    auto& f = e.Abrir();
    ConnectionParams p;
    p.Socket = vireo::test::serverSocket();
    p.Database = e.amb.FSpedDb;
    p.User = "root";
    SessaoRival rival(p, QString("SELECT * FROM REGISTROC100 WHERE RegistroC100Id = %1 FOR UPDATE").arg(c100),
                      QString());
    ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();
    const QString gravada = "SELECT COUNT(*) FROM REGISTROC100 WHERE VL_DOC = 321.45 AND RegistroC100Id = " +
                            QString::number(c100);
    int vezes = 0;
    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        ++vezes;
        Digitar(d, "COD_PART", "FORN1");
        PreencherC100(d, "77");
        Digitar(d, "VL_DOC", "321,45");
        NoDialogo([&](TFrmCadastroICMSRegistro& d2) {
            ++vezes;
            EXPECT_EQ(caixas.Ultima(),
                      QString::fromUtf8("Outro usuário ou programa está usando os mesmos dados do banco de dados "
                                        "\"%1\" e não os liberou a tempo: o servidor parou de esperar por eles, e esta "
                                        "alteração não foi gravada. Faça-a de novo quando ele terminar.\n\nMensagem do "
                                        "servidor: Lock wait timeout exceeded; try restarting transaction")
                          .arg(e.amb.FSpedDb));
            EXPECT_EQ(static_cast<TDBEdit*>(d2.Controle("VL_DOC"))->text(), "321,45");
            EXPECT_EQ(e.Sped(gravada), 0);
            EXPECT_EQ(rival.Terminar(), QString());
            d2.btnOk->click();
            EXPECT_FALSE(d2.isVisible()) << caixas.Ultima().toStdString();
        });
        d.btnOk->click();
    });
    f.Editar("C100");
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(e.Sped(gravada), 1);
}

// C140 shows its title type as text; the state and unit lists show each code with its name.
TEST(FrmArquivoSpeedFiscalICMS, CodedGridTextsAndLookupNames)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e("2024-01-01", true);
    // Only these are active: the lists show the ERP's active rows.
    e.amb.ExecErp("UPDATE UF SET STATUS = 0");
    e.amb.ExecErp("UPDATE UNIDADE SET STATUS = 0");
    e.amb.ExecErp("INSERT INTO UF (SIGLA, NOME, STATUS) VALUES ('SP', 'São Paulo', 1), ('RJ', 'Rio de Janeiro', 1)");
    e.amb.ExecErp("INSERT INTO UNIDADE (SIGLA, NOME, STATUS) VALUES ('UN', 'Unidade', 1), ('KG', 'Quilograma', 1)");
    const qlonglong c100 = NovaC100(e, "10");
    Dataset& c140 = *e.amb.dm->TblC140;
    c140.Open();
    for (int tit : {0, 99}) {
        c140.Insert();
        c140.FieldByName("RegistroC100Id").SetAsInteger(c100);
        c140.FieldByName("IND_TIT").SetAsInteger(tit);
        c140.FieldByName("IND_EMIT").SetAsInteger(0);
        c140.Post();
    }
    auto& f = e.Abrir();
    TDBGrid* grade = f.Grade("C140");
    ASSERT_EQ(grade->RowCount(), 2);
    int coluna = -1;
    for (int i = 0; i < grade->model()->columnCount(); ++i)
        if (grade->model()->headerData(i, Qt::Horizontal).toString() == "IND_TIT")
            coluna = i;
    ASSERT_GE(coluna, 0);
    EXPECT_EQ(grade->model()->index(0, coluna).data().toString(), "00 - Duplicata");
    EXPECT_EQ(grade->model()->index(1, coluna).data().toString(), "99 - Outros (descrever)");

    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        auto* uf = dynamic_cast<QComboBox*>(d.Controle("UF"));
        ASSERT_NE(uf, nullptr);
        QStringList itens;
        for (int i = 0; i < uf->count(); ++i)
            itens << uf->itemText(i);
        EXPECT_EQ(itens, (QStringList{"RJ - Rio de Janeiro", QString::fromUtf8("SP - São Paulo")}));
        uf->setCurrentIndex(1);
        Q_EMIT uf->activated(1);
        Escolher(d, "OPER", "0");
        d.btnOk->click();
        EXPECT_FALSE(d.isVisible()) << caixas.Ultima().toStdString();
    });
    f.Adicionar("C105");
    EXPECT_EQ(e.Sped("SELECT COUNT(*) FROM REGISTROC105 WHERE UF = 'SP'"), 1);

    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        auto* un = dynamic_cast<QComboBox*>(d.Controle("UNID_INV"));
        ASSERT_NE(un, nullptr);
        ASSERT_EQ(un->count(), 2);
        EXPECT_EQ(un->itemText(0), "KG - Quilograma");
        EXPECT_EQ(un->itemText(1), "UN - Unidade");
    });
    f.Adicionar("0200");
}

// Pictures of the form (the C100 list, the C140 list with its title types) and of the C100, C105 and H005
// dialogs in the program's visual style (saved when VIREO_SCREENSHOT_DIR names a folder).
TEST(FrmArquivoSpeedFiscalICMS, Pictures)
{
    VIREO_REQUIRE_SERVER();
    Caixas caixas;
    Editor e("2024-01-01", true);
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
    Dataset& c140 = *e.amb.dm->TblC140;
    c140.Open();
    for (int tit : {0, 1, 99}) {
        c140.Insert();
        c140.FieldByName("RegistroC100Id").SetAsInteger(c100.FieldByName("RegistroC100Id").AsInteger());
        c140.FieldByName("IND_EMIT").SetAsInteger(0);
        c140.FieldByName("IND_TIT").SetAsInteger(tit);
        c140.FieldByName("NUM_TIT").SetAsString(QString("T-%1").arg(tit));
        c140.FieldByName("QTD_PARC").SetAsInteger(1);
        c140.FieldByName("VL_TIT").SetAsString("506,80");
        c140.Post();
    }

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
    ASSERT_FALSE(dialogo.isNull());

    // The C140 list of the same invoice.
    auto* filhas = f.findChild<QTabWidget*>("pgcRegistroC100");
    ASSERT_NE(filhas, nullptr);
    filhas->setCurrentIndex(filhas->indexOf(f.findChild<QWidget*>("pgcRegistroC140")));
    QApplication::processEvents();
    const QImage formC140 = f.grab().toImage();

    QImage dialogoC105, dialogoH005;
    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        Escolher(d, "OPER", "0");
        auto* uf = dynamic_cast<QComboBox*>(d.Controle("UF"));
        ASSERT_NE(uf, nullptr);
        uf->setCurrentIndex(uf->findText("SP", Qt::MatchStartsWith));
        QApplication::processEvents();
        dialogoC105 = d.grab().toImage();
    });
    f.Adicionar("C105");
    NoDialogo([&](TFrmCadastroICMSRegistro& d) {
        dynamic_cast<QComboBox*>(d.Controle("MOT_INV"))->setEditText("06");
        QApplication::processEvents();
        dialogoH005 = d.grab().toImage();
    });
    f.Adicionar("H005");

    // The warning before a file that would leave registers out, as the box shows it.
    QImage aviso;
    const TMessageBoxHook gancho = SetMessageBoxHook(nullptr);
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                aviso = box->grab().toImage();
                box->reject();
            }
    });
    EXPECT_FALSE(forasped::ConfirmarRegistrosFora(
        &f, {"- C001: C400 com 2 linhas, C500 com 1 linha", "- H001: H005 com 1 linha"}));
    SetMessageBoxHook(gancho);
    qApp->setStyleSheet(QString());
    const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(form.save(QDir(pasta).filePath("editor-icms-ipi-form.png")));
        EXPECT_TRUE(dialogo.save(QDir(pasta).filePath("editor-icms-ipi-c100-dialog.png")));
        EXPECT_TRUE(formC140.save(QDir(pasta).filePath("editor-icms-ipi-c140-list.png")));
        EXPECT_TRUE(dialogoC105.save(QDir(pasta).filePath("editor-icms-ipi-c105-dialog.png")));
        EXPECT_TRUE(dialogoH005.save(QDir(pasta).filePath("editor-icms-ipi-h005-dialog.png")));
        EXPECT_TRUE(aviso.save(QDir(pasta).filePath("editor-icms-ipi-registros-fora.png")));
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
            EXPECT_TRUE(caixas.Ultima().startsWith(QString::fromUtf8("Registro 0190 (linha nova): o servidor recusou")))
                << caixas.Ultima().toStdString();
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

// Dates show whole: the filing's date and time in the header (it shares a line with five other controls) and
// the date columns of the register lists, whose names are shorter than the dates.
TEST(FrmArquivoSpeedFiscalICMS, DatesShowWholeInTheHeaderAndTheLists)
{
    VIREO_REQUIRE_SERVER();
    Editor e;
    NovaC100(e, "10");
    Dataset& c100 = *e.amb.dm->TblC100;
    c100.Edit();
    c100.FieldByName("DT_DOC").SetAsString("30/12/2024");
    c100.FieldByName("DT_E_S").SetAsString("30/12/2024");
    c100.Post();
    auto& f = e.Abrir();
    e.amb.dm->Tbl0000->FieldByName("DATACADASTRO").SetAsString("28/12/2024 23:58:59");
    f.resize(1100, 680);
    f.show();
    QApplication::processEvents();

    auto* cadastro = f.findChild<TDBEdit*>("dbedtDATACADASTRO");
    ASSERT_NE(cadastro, nullptr);
    EXPECT_EQ(cadastro->text(), "28/12/2024 23:58:59");
    EXPECT_GE(cadastro->contentsRect().width(), cadastro->fontMetrics().horizontalAdvance(cadastro->text()));
    // ... without squeezing the captions around it.
    for (const QLabel* rotulo : cadastro->parentWidget()->findChildren<QLabel*>())
        EXPECT_GE(rotulo->width(), rotulo->fontMetrics().horizontalAdvance(rotulo->text())) << rotulo->text().toStdString();

    const TDBGrid& grade = *f.Grade("C100");
    int datas = 0;
    for (int i = 0; i < grade.Columns().size(); ++i) {
        const QString campo = grade.Columns()[i].FieldName;
        if (campo != "DT_DOC" && campo != "DT_E_S")
            continue;
        ++datas;
        EXPECT_EQ(grade.CellText(0, i), "30/12/2024") << campo.toStdString();
        EXPECT_GE(grade.columnWidth(i), grade.fontMetrics().horizontalAdvance(grade.CellText(0, i)) + 8)
            << campo.toStdString();
    }
    EXPECT_EQ(datas, 2);
}
