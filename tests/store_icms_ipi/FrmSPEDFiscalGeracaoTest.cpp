// The generation dialog and its inventory dialog: presets, the options kept in the ini file, the checks in
// their order, and what a confirmation hands to the data module.
#include "FusoHorario.h"
#include "TecladoReal.h"
#include "app/ShellTestSupport.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/IniFile.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_common/uFrmInventario.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uFrmSPEDFiscalGeracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>

using shelltest::MessageRecorder;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class FrmSPEDFiscalGeracaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini = std::make_unique<TIniFile>(dir.filePath("QuordaEFD.ini"));
        // A module on connections that are never opened: the dialog only writes its members.
        dm = std::make_unique<TDMSPEDFiscal>(&sped, &erp, 1);
        DMSPEDFiscal = dm.get();
        dlg = std::make_unique<TFrmSPEDFiscalGeracao>();
        dlg->SetINI(ini.get());
    }
    void TearDown() override
    {
        dlg.reset();
        DMSPEDFiscal = nullptr;
        dm.reset();
    }

    // A valid March 2024 choice, as the user leaves it before confirming.
    void Preencher()
    {
        dlg->show();
        dlg->dbdDataInicial->SetValue(EncodeDate(2024, 3, 1));
        dlg->dbdDataInicialExit();
        dlg->cbxPeriodoApuracaoIPI->setCurrentIndex(0);
    }

    // Runs `passo` on the inventory dialog once it is shown modally.
    static void QuandoInventario(std::function<void(TFrmInventario&)> passo)
    {
        QTimer::singleShot(0, [passo] {
            auto* inv = dynamic_cast<TFrmInventario*>(QApplication::activeModalWidget());
            ASSERT_NE(inv, nullptr);
            ASSERT_EQ(FrmInventario, inv);
            passo(*inv);
        });
    }

    QTemporaryDir dir;
    Connection sped{"geracao_dlg_sped"}, erp{"geracao_dlg_erp"};
    std::unique_ptr<TIniFile> ini;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TFrmSPEDFiscalGeracao> dlg;
};

TEST_F(FrmSPEDFiscalGeracaoTest, ShowPresetsLastMonthAndTheStoredOptions)
{
    ini->WriteBool("SPED Fiscal", "Recalcular base nota", true);
    ini->WriteBool("SPED Fiscal", "Gerar bloco cupom fiscal", false);
    ini->WriteBool("SPED Fiscal", "Cupom SAT consolidado", true);
    dlg->cbxGerarC170->setChecked(true);
    dlg->show();

    const QDate anterior = QDate::currentDate().addMonths(-1);
    const QDate primeiro(anterior.year(), anterior.month(), 1);
    EXPECT_EQ(ToQDateTime(dlg->dbdDataInicial->Value()), QDateTime(primeiro, QTime(0, 0)));
    EXPECT_EQ(ToQDateTime(dlg->dbdDataFinal->Value()).toString("yyyy-MM-dd hh:mm:ss"),
              QDateTime(primeiro.addDays(primeiro.daysInMonth() - 1), QTime(23, 59, 59)).toString("yyyy-MM-dd hh:mm:ss"));
    EXPECT_TRUE(dlg->CkbRecalcularBaseNota->isChecked());
    EXPECT_FALSE(dlg->ckbCupomFiscal->isChecked());
    EXPECT_TRUE(dlg->ckbCupomSATConsolidado->isChecked());
    EXPECT_FALSE(dlg->cbxGerarC170->isChecked());  // never kept
    EXPECT_EQ(dlg->cbxFinalidade->currentIndex(), 0);
    EXPECT_EQ(dlg->cbxPerfil->currentIndex(), 0);
    EXPECT_EQ(dlg->cbxPeriodoApuracaoIPI->currentIndex(), -1);
    EXPECT_EQ(dlg->dbcInventario->Value(), "1");
    EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("Geração do EFD Fiscal"));

    // Leaving the start date moves the end to the last moment of that month, a leap February included.
    dlg->dbdDataInicial->SetValue(EncodeDateTime(2024, 2, 10, 8, 0, 0));
    dlg->dbdDataInicialExit();
    EXPECT_EQ(ToQDateTime(dlg->dbdDataFinal->Value()).toString("yyyy-MM-dd hh:mm:ss"), "2024-02-29 23:59:59");
}

TEST_F(FrmSPEDFiscalGeracaoTest, ChecksRefuseInOrderAndKeepTheDialogOpen)
{
    struct Caso {
        const char* nome;
        std::function<void(TFrmSPEDFiscalGeracao&)> estragar;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"end before start", [](auto& d) { d.dbdDataFinal->SetValue(EncodeDate(2024, 2, 28)); },
         "Data final: Período inválido."},
        {"no start", [](auto& d) { d.dbdDataInicial->SetValue(TDateTime()); }, "Data inicial: Período inválido."},
        {"no end", [](auto& d) { d.dbdDataFinal->SetValue(TDateTime()); }, "Data final: Período inválido."},
        {"neither",
         [](auto& d) {
             d.dbdDataInicial->SetValue(TDateTime());
             d.dbdDataFinal->SetValue(TDateTime());
         },
         "Data inicial: Período inválido."},
        {"no purpose", [](auto& d) { d.cbxFinalidade->setCurrentIndex(-1); }, "Finalidade do arquivo inválida."},
        {"no profile", [](auto& d) { d.cbxPerfil->setCurrentIndex(-1); }, "Perfil inválido."},
        {"no IPI period", [](auto& d) { d.cbxPeriodoApuracaoIPI->setCurrentIndex(-1); },
         "Periodo de apuração do IPI inválido."},
        {"no inventory choice", [](auto& d) { d.dbcInventario->ClearValue(); }, "Gerar inventário inválido."},
        // The first failing check is the one reported.
        {"purpose and IPI period",
         [](auto& d) {
             d.cbxFinalidade->setCurrentIndex(-1);
             d.cbxPeriodoApuracaoIPI->setCurrentIndex(-1);
         },
         "Finalidade do arquivo inválida."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dlg = std::make_unique<TFrmSPEDFiscalGeracao>();
        dlg->SetINI(ini.get());
        Preencher();
        c.estragar(*dlg);
        MessageRecorder boxes;
        dlg->pnbConfirmarClick();
        ASSERT_EQ(boxes.Messages.size(), 1u);
        EXPECT_EQ(boxes.Messages[0].Text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(boxes.Messages[0].Icon, TMsgIcon::Warning);
        EXPECT_EQ(boxes.Messages[0].Caption, QString::fromUtf8("Geração do EFD Fiscal"));
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_NE(dlg->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(ini->ReadSection("SPED Fiscal").isEmpty());
}

// A period that starts before the first one a version of the layout covers (January 2009) is refused naming that
// first period, the start focused; the marker's next day, 31/12/1899, included. From January 2009 on it is taken.
TEST_F(FrmSPEDFiscalGeracaoTest, APeriodNoLayoutCoversIsRefused)
{
    struct Caso {
        TDateTime inicio, fim;
        const char* recusa;  // nullptr: confirmed
    };
    const Caso casos[] = {
        {EncodeDate(1899, 12, 31), EncodeDateTime(1899, 12, 31, 23, 59, 59),
         "Período inválido: nenhuma versão do leiaute da EFD ICMS/IPI cobre o período que começa em 31/12/1899; o "
         "arquivo existe a partir do período de 01/2009."},
        {EncodeDate(2008, 12, 1), EncodeDateTime(2008, 12, 31, 23, 59, 59),
         "Período inválido: nenhuma versão do leiaute da EFD ICMS/IPI cobre o período que começa em 01/12/2008; o "
         "arquivo existe a partir do período de 01/2009."},
        {EncodeDate(2009, 1, 1), EncodeDateTime(2009, 1, 31, 23, 59, 59), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(FormatDateTime("dd/mm/yyyy", c.inicio).toStdString());
        dlg = std::make_unique<TFrmSPEDFiscalGeracao>();
        dlg->SetINI(ini.get());
        Preencher();
        QApplication::setActiveWindow(dlg.get());
        dlg->dbcInventario->SetValue("0");
        dlg->dbdDataInicial->SetValue(c.inicio);
        dlg->dbdDataFinal->SetValue(c.fim);
        dlg->cbxPerfil->setFocus();
        MessageRecorder boxes;
        dlg->pnbConfirmarClick();
        EXPECT_EQ(boxes.Texts(), c.recusa ? QStringList{QString::fromUtf8(c.recusa)} : QStringList{});
        EXPECT_EQ(dlg->result() == QDialog::Accepted, c.recusa == nullptr);
        if (c.recusa) {
            EXPECT_EQ(boxes.Messages[0].Caption, QString::fromUtf8("Geração do EFD Fiscal"));
            EXPECT_TRUE(dlg->dbdDataInicial->hasFocus());
        }
    }
}

TEST_F(FrmSPEDFiscalGeracaoTest, WithoutInventoryConfirmsAtOnceAndKeepsTheOptions)
{
    Preencher();
    dlg->dbcInventario->SetValue("0");
    dlg->CkbRecalcularBaseNota->setChecked(true);
    dlg->ckbCupomFiscal->setChecked(true);
    MessageRecorder boxes;
    dlg->pnbConfirmarClick();
    EXPECT_TRUE(boxes.Messages.empty());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(dm->FRecalcularBaseNota);
    EXPECT_EQ(dm->FGerarInvetario, 0);
    EXPECT_TRUE(dm->FCodigoICMSRecolher.isEmpty());
    EXPECT_TRUE(ini->ReadBool("SPED Fiscal", "Recalcular base nota"));
    EXPECT_TRUE(ini->ReadBool("SPED Fiscal", "Gerar bloco cupom fiscal"));
    EXPECT_EQ(ini->ReadString("SPED Fiscal", "Cupom SAT consolidado"), "0");
}

TEST_F(FrmSPEDFiscalGeracaoTest, CancelKeepsTheStoredOptions)
{
    ini->WriteBool("SPED Fiscal", "Gerar bloco cupom fiscal", true);
    dlg->show();
    dlg->ckbCupomFiscal->setChecked(false);
    dlg->pnbCancelar->click();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(ini->ReadBool("SPED Fiscal", "Gerar bloco cupom fiscal"));
}

TEST_F(FrmSPEDFiscalGeracaoTest, InventoryDateMayEqualThePeriodEndButNotPassIt)
{
    Preencher();
    MessageRecorder boxes;
    QuandoInventario([&boxes](TFrmInventario& inv) {
        EXPECT_EQ(inv.dbcMotivoInventario->Value(), "01");
        EXPECT_EQ(inv.dtpDataFinal->Value(), EncodeDate(2024, 3, 31));
        inv.dtpDataFinal->SetValue(EncodeDate(2024, 4, 1));
        inv.pnbConfirmarClick();
        EXPECT_TRUE(inv.isVisible());
        inv.dtpDataFinal->SetValue(TDateTime());
        inv.pnbConfirmarClick();
        inv.dtpDataFinal->SetValue(EncodeDate(2024, 3, 31));
        inv.dbcMotivoInventario->ClearValue();
        inv.pnbConfirmarClick();
        inv.dbcMotivoInventario->SetValue("05");
        inv.pnbConfirmarClick();
    });
    dlg->pnbConfirmarClick();
    ASSERT_EQ(boxes.Messages.size(), 3u);
    EXPECT_EQ(boxes.Messages[0].Text, QString::fromUtf8("Data final não pode ser maior do que o período final de apuração."));
    EXPECT_EQ(boxes.Messages[1].Text, "Informe a data final.");
    EXPECT_EQ(boxes.Messages[2].Text, QString::fromUtf8("Motivo do inventário inválido."));
    for (const auto& m : boxes.Messages) {
        EXPECT_EQ(m.Caption, QString::fromUtf8("Informe o período do inventário:"));
        EXPECT_EQ(m.Icon, TMsgIcon::Warning);
    }
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(FrmInventario, nullptr);
    EXPECT_EQ(dm->FGerarInvetario, 1);
    EXPECT_EQ(dm->FDataInicialInventario, EncodeDate(2024, 3, 1));
    EXPECT_EQ(dm->FDataFinalInventario, EncodeDate(2024, 3, 31));
    EXPECT_EQ(dm->FMotivoInv, "05");
}

// The inventory date refused as it is left by the click on "Confirmar" is all that click does, and the next click
// stops on it as well, telling it again; the date typed there then is the one taken. The same for a whole date typed
// where a click on the month of the date shown left the cursor.
TEST_F(FrmSPEDFiscalGeracaoTest, AnInventoryDateRefusedByTheClickIsTypedAgain)
{
    const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
    for (const char* teclas : {"31/02/2024", "{Click:4}31/02/2024"}) {
        SCOPED_TRACE(teclas);
        dlg = std::make_unique<TFrmSPEDFiscalGeracao>();
        dlg->SetINI(ini.get());
        Preencher();
        MessageRecorder boxes;
        bool aberto = false;
        QuandoInventario([&](TFrmInventario& inv) {
            QApplication::setActiveWindow(&inv);
            if (!QString::fromUtf8(teclas).startsWith("{Click:"))
                inv.dtpDataFinal->setFocus(Qt::TabFocusReason);
            vireo::test::DigitarAbnt2(inv.dtpDataFinal, QString::fromUtf8(teclas));
            EXPECT_EQ(inv.dtpDataFinal->text(), "31/02/2024");
            if (!pasta.isEmpty()) {
                EXPECT_TRUE(inv.grab().save(QDir(pasta).filePath("inventario-data-clicada.png")));
            }
            QTest::mouseClick(inv.pnbConfirmar, Qt::LeftButton);
            QTest::mouseClick(inv.pnbConfirmar, Qt::LeftButton);
            aberto = inv.isVisible();
            EXPECT_TRUE(inv.dtpDataFinal->hasFocus());
            vireo::test::DigitarAbnt2(inv.dtpDataFinal, "29/02/2024");
            QTest::mouseClick(inv.pnbConfirmar, Qt::LeftButton);
        });
        dlg->pnbConfirmarClick();
        EXPECT_TRUE(aberto) << "the inventory dialog stays open on the refused date";
        const QString recusa = QString::fromUtf8("Data final: \"31/02/2024\" não é uma data válida; digite dia, mês e "
                                                 "ano com quatro dígitos (dd/mm/aaaa).");
        EXPECT_EQ(boxes.Texts(), (QStringList{recusa, recusa}));
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        EXPECT_EQ(dm->FDataFinalInventario, EncodeDate(2024, 2, 29));
    }
}

// The inventory date by the guide's rule for H005 DT_INV, typed as a user types it over the date the dialog shows (the
// period's end): no later than the period's end; at the end of a period (MOT_INV 01) presented no later than the
// second month after it, so that the inventory of 31/12 goes in the February filing; and none before what the first
// file of the layout (01/2009) can present, two months back, whatever the motive. A refusal names the field, focuses
// it and takes nothing; a date typed over the refused one is the date taken.
TEST_F(FrmSPEDFiscalGeracaoTest, TheInventoryDateFollowsTheGuidesRule)
{
    const QString antesDoLeiaute = QString::fromUtf8(
        "Data final: nenhuma escrituração da EFD ICMS/IPI apresenta o inventário de %1 (H005, DT_INV): o arquivo "
        "existe a partir do período de 01/2009, que apresenta o inventário de até dois meses antes, de 01/11/2008 em "
        "diante.");
    const QString aposSegundoMes = QString::fromUtf8(
        "Data final: o inventário de motivo 01 (no final do período) não pode ser apresentado após o 2º mês "
        "subsequente à data do inventário (H005, DT_INV): o de %1 é apresentado até a escrituração de %2, e esta é "
        "de %3.");
    struct Digitacao {
        const char* data;
        QString recusa;  // empty: taken
    };
    struct Caso {
        TDateTime periodo;  // the filing's first day
        const char* motivo;
        std::vector<Digitacao> digitadas;
        TDateTime tomada;  // 0: none, the dialog cancelled
    };
    const Caso casos[] = {
        {EncodeDate(2025, 2, 1), "01", {{"31/12/2024", {}}}, EncodeDate(2024, 12, 31)},
        {EncodeDate(2025, 2, 1), "01", {{"30/11/2024", aposSegundoMes.arg("30/11/2024", "01/2025", "02/2025")},
                                         {"31/12/2024", {}}},
         EncodeDate(2024, 12, 31)},
        {EncodeDate(2025, 2, 1), "05", {{"30/11/2024", {}}}, EncodeDate(2024, 11, 30)},
        {EncodeDate(2025, 2, 1), "01", {{"01/03/2025",
                                         QString::fromUtf8("Data final não pode ser maior do que o período final de "
                                                           "apuração.")}},
         TDateTime()},
        {EncodeDate(2009, 2, 1), "01", {{"31/12/2008", {}}}, EncodeDate(2008, 12, 31)},
        {EncodeDate(2009, 1, 1), "05", {{"31/10/2008", antesDoLeiaute.arg("31/10/2008")}, {"01/11/2008", {}}},
         EncodeDate(2008, 11, 1)},
        {EncodeDate(2026, 12, 1), "01", {{"31/12/1899", antesDoLeiaute.arg("31/12/1899")}, {"30/11/2026", {}}},
         EncodeDate(2026, 11, 30)},
        {EncodeDate(2026, 12, 1), "05", {{"31/12/1899", antesDoLeiaute.arg("31/12/1899")}}, TDateTime()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(FormatDateTime("mm/yyyy", c.periodo).toStdString() + " MOT_INV " + c.motivo + " <- " +
                     c.digitadas.front().data);
        dm->FDataFinalInventario = TDateTime();
        dlg = std::make_unique<TFrmSPEDFiscalGeracao>();
        dlg->SetINI(ini.get());
        dlg->show();
        dlg->dbdDataInicial->SetValue(c.periodo);
        dlg->dbdDataInicialExit();
        dlg->cbxPeriodoApuracaoIPI->setCurrentIndex(0);
        MessageRecorder boxes;
        QStringList esperadas;
        QuandoInventario([&](TFrmInventario& inv) {
            QApplication::setActiveWindow(&inv);
            inv.dbcMotivoInventario->SetValue(c.motivo);
            inv.dtpDataFinal->setFocus(Qt::TabFocusReason);
            for (const Digitacao& d : c.digitadas) {
                SCOPED_TRACE(d.data);
                const size_t antes = boxes.Messages.size();
                vireo::test::DigitarAbnt2(inv.dtpDataFinal, d.data);
                QTest::mouseClick(inv.pnbConfirmar, Qt::LeftButton);
                if (d.recusa.isEmpty() || !inv.isVisible())
                    break;
                esperadas << d.recusa;
                EXPECT_TRUE(inv.dtpDataFinal->hasFocus());
                EXPECT_EQ(boxes.Messages.size(), antes + 1);
                if (boxes.Messages.size() > antes) {
                    EXPECT_EQ(boxes.Messages.back().Caption, QString::fromUtf8("Informe o período do inventário:"));
                }
            }
            if (inv.isVisible())  // refused where it should not be, or nothing left to type
                inv.pnbCancelar->click();
        });
        dlg->pnbConfirmarClick();
        EXPECT_EQ(boxes.Texts(), esperadas);
        EXPECT_EQ(dlg->result() == QDialog::Accepted, !c.tomada.IsZero());
        EXPECT_EQ(dm->FDataFinalInventario, c.tomada);
    }
}

TEST_F(FrmSPEDFiscalGeracaoTest, CancellingTheInventoryReturnsToTheGenerationDialog)
{
    Preencher();
    QuandoInventario([](TFrmInventario& inv) { inv.pnbCancelar->click(); });
    dlg->pnbConfirmarClick();
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(FrmInventario, nullptr);
    EXPECT_TRUE(dm->FMotivoInv.isEmpty());
    EXPECT_TRUE(ini->ReadSection("SPED Fiscal").isEmpty());
}

// The period typed on a Brazilian keyboard (Shift before ":", AltGr before "/", Tab between sections), wherever a
// click left the cursor, or pasted is the period taken, under Brazil's zone too, where the first hour of the day summer time began does not exist on the
// clock. A date that does not exist, the empty marker, or a date pasted without its time is refused in the dialog's
// name, naming the field and quoting what was typed, and the period keeps what it held. A refusal met as the field is
// left by the click on "Confirmar" is all that click tells: the dialog stays open on that field, and confirms the
// period typed there then.
TEST_F(FrmSPEDFiscalGeracaoTest, ThePeriodTypedIsThePeriodTaken)
{
    using namespace vireo::test;
    FusoHorario fuso(kSaoPaulo);
    ASSERT_TRUE(SemPrimeiraHora(kInicioDoVerao2017)) << "o fuso pedido não vale";
    Preencher();
    dlg->dbcInventario->SetValue("0");
    QApplication::setActiveWindow(dlg.get());
    MessageRecorder boxes;
    const auto momento = [](const TNullableDateEdit* d) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", d->Value()); };
    const auto recusa = [](const char* digitado, const char* campo = "Data inicial") {
        return QString::fromUtf8("%1: \"%2\" não é uma data válida; digite dia, mês e ano com quatro dígitos e a hora "
                                 "(dd/mm/aaaa hh:mm:ss).")
            .arg(QString::fromUtf8(campo), QString::fromUtf8(digitado));
    };
    struct Caso {
        const char* teclas;    // typed into "Data inicial", which held 01/03/2024 00:00:00 (TecladoReal.h)
        const char* inicio;    // what it holds once left for "Data final"
        const char* recusado;  // what the refusal quotes; nullptr: none
    };
    const Caso casos[] = {
        {"15/10/2017 00:30", "2017-10-15 00:30:00", nullptr},
        {"15\t10\t2017\t00\t30", "2017-10-15 00:30:00", nullptr},
        {"15/10/2017 00{AltGr}:30:15", "2017-10-15 00:30:15", nullptr},
        {"15/10/2017", "2017-10-15 00:00:00", nullptr},
        {"{CtrlV:15/10/2017 00:30}", "2017-10-15 00:30:00", nullptr},
        {"{ShiftIns:151020170030}", "2017-10-15 00:30:00", nullptr},
        {"{Drop:15/10/2017 00:00}", "2017-10-15 00:00:00", nullptr},
        {"{Drop:15/10/2017}", "2024-03-01 00:00:00", "15/10/2017"},
        {"31/09/2017 10:00", "2024-03-01 00:00:00", "31/09/2017 10:00"},
        {"{CtrlV:29/02/2019}", "2024-03-01 00:00:00", "29/02/2019"},
        {"30/12/1899 00:00", "2024-03-01 00:00:00", "30/12/1899 00:00"},
        {"15/10/2017 00:30{Up}", "2017-10-15 00:30:01", nullptr},
        // Clicked into on the month, the year, the hour or past the text (the click gives it the focus).
        {"{Click:4}15/10/2017 00:30", "2017-10-15 00:30:00", nullptr},
        {"{Click:4}15102017", "2017-10-15 00:00:00", nullptr},
        {"{Click:8}15\t10\t2017", "2017-10-15 00:00:00", nullptr},
        {"{Click:12}15/10/2017 00{AltGr}:30", "2017-10-15 00:30:00", nullptr},
        {"{Click:End}15102017", "2017-10-15 00:00:00", nullptr},
        {"{Click:8}2017", "2017-03-01 00:00:00", nullptr},
        // From the year or the hour the digits fill the sections from there to the seconds; a digit past the seconds is
        // refused, never read as a whole date with a year nobody typed.
        {"{Click:8}20252359", "2025-03-01 23:59:00", nullptr},
        {"{Click:8}2025 23{Shift}:59", "2025-03-01 23:59:00", nullptr},
        {"{Click:12}2359", "2024-03-01 23:59:00", nullptr},
        {"{Click:12}2359001", "2024-03-01 00:00:00", "01/03/2024 23:59:001"},
        {"{Click:4}31/09/2017", "2024-03-01 00:00:00", "31/09/2017"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        dlg->dbdDataInicial->SetValue(EncodeDate(2024, 3, 1));
        boxes.Messages.clear();
        if (!QString::fromUtf8(c.teclas).startsWith("{Click:"))
            dlg->dbdDataInicial->setFocus(Qt::TabFocusReason);
        DigitarAbnt2(dlg->dbdDataInicial, QString::fromUtf8(c.teclas));
        dlg->dbdDataFinal->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(boxes.Texts(), c.recusado ? QStringList{recusa(c.recusado)} : QStringList{});
        EXPECT_EQ(momento(dlg->dbdDataInicial), c.inicio);
        if (!c.recusado) {
            EXPECT_EQ(momento(dlg->dbdDataFinal).left(8), QString::fromLatin1(c.inicio).left(8))
                << "leaving the start sets the end of its month";
        }
    }
    dlg->dbdDataInicial->setFocus(Qt::TabFocusReason);
    DigitarAbnt2(dlg->dbdDataInicial, "15/10/2017 00:30");
    dlg->dbdDataFinal->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(momento(dlg->dbdDataInicial), "2017-10-15 00:30:00");
    EXPECT_EQ(dlg->dbdDataInicial->text(), "15/10/2017 00:30:00");
    EXPECT_EQ(momento(dlg->dbdDataFinal), "2017-10-31 23:59:59") << "leaving the start sets the end of its month";
    // The dialog as the user sees it then, and after a click on the end's month and a whole date typed there (kept
    // when VIREO_SCREENSHOT_DIR names a folder).
    const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(dlg->grab().save(QDir(pasta).filePath("geracao-icms-ipi-periodo-digitado.png")));
    }
    DigitarAbnt2(dlg->dbdDataFinal, "{Click:4}30/10/2017 12:00");
    EXPECT_EQ(dlg->dbdDataFinal->text(), "30/10/2017 12:00:00");
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(dlg->grab().save(QDir(pasta).filePath("geracao-icms-ipi-data-clicada.png")));
    }
    dlg->dbdDataInicial->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(momento(dlg->dbdDataFinal), "2017-10-30 12:00:00");
    dlg->dbdDataFinal->setFocus(Qt::TabFocusReason);

    boxes.Messages.clear();
    DigitarAbnt2(dlg->dbdDataFinal, "31/09/2017");
    QTest::mouseClick(dlg->pnbConfirmar, Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), QStringList{recusa("31/09/2017", "Data final")});
    ASSERT_EQ(boxes.Messages.size(), 1u);
    EXPECT_EQ(boxes.Messages[0].Caption, QString::fromUtf8("Geração do EFD Fiscal"));
    EXPECT_NE(dlg->result(), QDialog::Accepted) << "the period it held is not generated";
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(momento(dlg->dbdDataFinal), "2017-10-31 23:59:59");
    EXPECT_TRUE(dlg->dbdDataFinal->hasFocus());
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(dlg->grab().save(QDir(pasta).filePath("geracao-icms-ipi-periodo-recusado.png")));
    }

    DigitarAbnt2(dlg->dbdDataFinal, "16102017");
    QTest::mouseClick(dlg->pnbConfirmar, Qt::LeftButton);
    EXPECT_EQ(boxes.Messages.size(), 1u);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(momento(dlg->dbdDataInicial), "2017-10-15 00:30:00");
    EXPECT_EQ(momento(dlg->dbdDataFinal), "2017-10-16 23:59:59");
}

TEST_F(FrmSPEDFiscalGeracaoTest, EnterMovesToTheNextControlWithoutConfirming)
{
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    dlg->dbdDataInicial->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(dlg->dbdDataInicial->hasFocus());
    dlg->dbdDataInicial->SetValue(EncodeDate(2024, 3, 1));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(dlg->dbdDataInicial, &enter);
    QApplication::processEvents();
    EXPECT_TRUE(dlg->dbdDataFinal->hasFocus());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    // Leaving the start date set the end of its month.
    EXPECT_EQ(ToQDateTime(dlg->dbdDataFinal->Value()).toString("yyyy-MM-dd hh:mm:ss"), "2024-03-31 23:59:59");
}

} // namespace
