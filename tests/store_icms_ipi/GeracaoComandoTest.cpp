// The main window's "Gerar EFD Fiscal" command end to end: the dialog confirmed or cancelled, the IPI period
// written back to the ERP, the filing generated and the list standing on it.
#include "GeracaoTestSupport.h"
#include "SessaoRival.h"

#include "platform/data/IniFile.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"
#include "store_common/uFrmInventario.h"
#include "store_icms_ipi/uFrmSPEDFiscalGeracao.h"
#include "TecladoReal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>
#include <string_view>

using geracaotest::Ambiente;
using shelltest::MessageRecorder;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class GeracaoComandoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        amb->ExecErp("UPDATE EMPRESA SET PERIODOAPURACAOIPI = 0 WHERE EMPRESA_CONTROLE = 1");
    }
    void TearDown() override { amb.reset(); }

    // Runs `passo` on the inventory dialog once the generation dialog shows it.
    static void QuandoInventario(std::function<void(TFrmInventario&)> passo)
    {
        QTimer::singleShot(0, [passo] {
            auto* inv = dynamic_cast<TFrmInventario*>(QApplication::activeModalWidget());
            ASSERT_NE(inv, nullptr);
            passo(*inv);
        });
    }

    // Runs `passo` on the generation dialog once the command shows it.
    static void NoDialogo(std::function<void(TFrmSPEDFiscalGeracao&)> passo)
    {
        QTimer::singleShot(0, [passo] {
            auto* d = dynamic_cast<TFrmSPEDFiscalGeracao*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(FrmSPEDFiscalGeracao, d);
            ASSERT_NE(DMSPEDFiscal, nullptr);
            ASSERT_NE(DMSPEDFiscal2, nullptr);
            passo(*d);
        });
    }

    std::unique_ptr<Ambiente> amb;
};

TEST_F(GeracaoComandoTest, ConfirmedDialogGeneratesTheFilingAndStandsTheListOnIt)
{
    TFrmSPED& w = amb->Entrar();
    MessageRecorder boxes;
    NoDialogo([](TFrmSPEDFiscalGeracao& d) {
        EXPECT_EQ(d.cbxPeriodoApuracaoIPI->currentIndex(), 0);  // the company's
        d.dbdDataInicial->SetValue(EncodeDate(2024, 3, 1));
        d.dbdDataInicialExit();
        d.cbxPeriodoApuracaoIPI->setCurrentIndex(1);
        d.cbxPerfil->setCurrentIndex(2);
        d.dbcInventario->SetValue("0");
        d.cbxGerarC170->setChecked(true);
        d.ckbCupomSATConsolidado->setChecked(true);
        d.pnbConfirmar->click();
    });
    w.btnEFDFiscal->click();

    ASSERT_EQ(boxes.Messages.size(), 1u) << boxes.Texts().join(" / ").toStdString();
    EXPECT_EQ(boxes.Messages[0].Text, "Processo finalizado.");
    EXPECT_EQ(boxes.Messages[0].Caption, "Mensagem");
    EXPECT_EQ(DMSPEDFiscal, nullptr);
    EXPECT_EQ(DMSPEDFiscal2, nullptr);
    EXPECT_EQ(FrmSPEDFiscalGeracao, nullptr);

    const int id = amb->Sped("SELECT MAX(Registro0000Id) FROM REGISTRO0000").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0000").toInt(), 1);
    EXPECT_EQ(amb->Sped(QString("SELECT CONCAT(DT_INI, '/', DT_FIN, '/', PerfilArquivo) FROM REGISTRO0000 WHERE "
                                "Registro0000Id = %1").arg(id)).toString(),
              "2024-03-01/2024-03-31/2");
    // The dialog's choices reached the registers: C170 of the exits, the ten-day IPI period.
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                "I.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.IND_EMIT = 0").arg(id)).toInt(), 2);
    EXPECT_EQ(amb->Sped("SELECT MIN(IND_APUR) FROM REGISTROC170").toInt(), 1);
    EXPECT_EQ(amb->Erp("SELECT PERIODOAPURACAOIPI FROM EMPRESA WHERE EMPRESA_CONTROLE = 1").toInt(), 1);
    EXPECT_TRUE(w.INI().ReadBool("SPED Fiscal", "Cupom SAT consolidado"));
    // The list shows the new filing as its current row.
    EXPECT_EQ(w.qryRegistro0000->FieldByName("Registro0000Id").AsInteger(), id);
}

// A date refused in "Gerar EFD Fiscal" or in its inventory dialog stands, whatever met the refusal (typed and left by
// the click on "Confirmar" or by Tab, pasted with Ctrl+V or from the menu, dropped, stepped, a date pasted without its
// time): "Confirmar", clicked twice, stops on the field each time, telling the refusal, and nothing is generated
// with the date the field shows again. What the generation takes is what was typed then: the filing's period and its
// H005, read back.
TEST_F(GeracaoComandoTest, ARefusedDateStandsAndTheGenerationTakesTheDatesTypedAfterIt)
{
    using vireo::test::DigitarAbnt2;
    TFrmSPED& w = amb->Entrar();
    const auto naoData = [](const char* campo, const char* citado, bool comHora) {
        return QString::fromUtf8(comHora ? "%1: \"%2\" não é uma data válida; digite dia, mês e ano com quatro dígitos "
                                           "e a hora (dd/mm/aaaa hh:mm:ss)."
                                         : "%1: \"%2\" não é uma data válida; digite dia, mês e ano com quatro dígitos "
                                           "(dd/mm/aaaa).")
            .arg(QString::fromUtf8(campo), QString::fromUtf8(citado));
    };
    struct Modo {
        const char* inicio;      // how the refusal of "Data inicial" is met (TecladoReal.h)
        const char* citado;      // what it quotes
        bool dita;               // told before "Confirmar"
        const char* inventario;  // how the refusal of the inventory's "Data final" is met
    };
    const Modo modos[] = {
        {"31/09/2017 10:00", "31/09/2017 10:00", false, "{CtrlV:31/06/2025}"},
        {"31/09/2017 10:00:00\t", "31/09/2017 10:00:00", true, "31/06/2025"},
        {"{CtrlV:31/09/2017 10:00}", "31/09/2017 10:00", true, "{Drop:31/06/2025}"},
        {"{Menu:31/09/2017 10:00}", "31/09/2017 10:00", true, "{Menu:31/06/2025}"},
        {"{Drop:31/09/2017 10:00}", "31/09/2017 10:00", true, "31/06/2025\t"},
        {"31/09/2017 10:00{Up}", "31/09/2017 10:00", true, "31/06/2025{Up}"},
        {"{ShiftIns:15/03/2024}", "15/03/2024", true, "{ShiftIns:31/06/2025}"},
        // A whole date typed where a click on the month left the cursor.
        {"{Click:4}31/09/2017 10:00", "31/09/2017 10:00", false, "{Click:4}31/06/2025\t"},
    };
    int gerados = 0;
    for (const Modo& m : modos) {
        SCOPED_TRACE(m.inicio);
        MessageRecorder boxes;
        NoDialogo([&](TFrmSPEDFiscalGeracao& d) {
            QApplication::setActiveWindow(&d);
            const QString recusa = naoData("Data inicial", m.citado, true);
            if (!std::string_view(m.inicio).starts_with("{Click:"))
                d.dbdDataInicial->setFocus(Qt::TabFocusReason);
            DigitarAbnt2(d.dbdDataInicial, QString::fromUtf8(m.inicio));
            for (int clique = 1; clique <= 2; ++clique) {
                QTest::mouseClick(d.pnbConfirmar, Qt::LeftButton);
                EXPECT_EQ(boxes.Texts(), QStringList(QList<QString>(clique + m.dita, recusa))) << "click " << clique;
                EXPECT_EQ(QApplication::activeModalWidget(), &d) << "no inventory asked, nothing generated";
                EXPECT_TRUE(d.dbdDataInicial->hasFocus());
            }
            boxes.Messages.clear();
            DigitarAbnt2(d.dbdDataInicial, "01/03/2024 00:00:00\t");

            QuandoInventario([&](TFrmInventario& inv) {
                QApplication::setActiveWindow(&inv);
                const QString recusaInv = naoData("Data final", "31/06/2025", false);
                const bool dita = std::string_view(m.inventario).find_first_of("{\t") != std::string_view::npos;
                if (!std::string_view(m.inventario).starts_with("{Click:"))
                    inv.dtpDataFinal->setFocus(Qt::TabFocusReason);
                DigitarAbnt2(inv.dtpDataFinal, QString::fromUtf8(m.inventario));
                for (int clique = 1; clique <= 2; ++clique) {
                    QTest::mouseClick(inv.pnbConfirmar, Qt::LeftButton);
                    EXPECT_EQ(boxes.Texts(), QStringList(QList<QString>(clique + dita, recusaInv))) << "click " << clique;
                    EXPECT_TRUE(inv.isVisible());
                    EXPECT_TRUE(inv.dtpDataFinal->hasFocus());
                }
                boxes.Messages.clear();
                DigitarAbnt2(inv.dtpDataFinal, "15032024");
                QTest::mouseClick(inv.pnbConfirmar, Qt::LeftButton);
            });
            QTest::mouseClick(d.pnbConfirmar, Qt::LeftButton);
        });
        w.btnEFDFiscal->click();
        ++gerados;
        const QString id = amb->Sped("SELECT MAX(Registro0000Id) FROM REGISTRO0000").toString();
        EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0000").toInt(), gerados);
        EXPECT_EQ(amb->Sped("SELECT CONCAT(DT_INI, '|', DT_FIN) FROM REGISTRO0000 WHERE Registro0000Id = " + id)
                      .toString(),
                  "2024-03-01|2024-03-31");
        EXPECT_EQ(amb->Sped("SELECT GROUP_CONCAT(DT_INV) FROM REGISTROH005 WHERE Registro0000Id = " + id).toString(),
                  "2024-03-15");
    }
}

// "31/12/1899" typed as the start (the end follows it) is refused naming the first period of the file, and nothing is
// generated.
TEST_F(GeracaoComandoTest, APeriodNoLayoutCoversIsNeverGenerated)
{
    TFrmSPED& w = amb->Entrar();
    MessageRecorder boxes;
    NoDialogo([&](TFrmSPEDFiscalGeracao& d) {
        QApplication::setActiveWindow(&d);
        d.dbcInventario->SetValue("0");
        d.dbdDataInicial->setFocus(Qt::TabFocusReason);
        vireo::test::DigitarAbnt2(d.dbdDataInicial, "31/12/1899 00:00:00");
        QTest::mouseClick(d.pnbConfirmar, Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(),
                  QStringList{QString::fromUtf8("Período inválido: nenhuma versão do leiaute da EFD ICMS/IPI cobre o "
                                                "período que começa em 31/12/1899; o arquivo existe a partir do "
                                                "período de 01/2009.")});
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", d.dbdDataFinal->Value()), "31/12/1899 23:59:59");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.dbdDataInicial->hasFocus());
        d.pnbCancelar->click();
    });
    w.btnEFDFiscal->click();
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0000").toInt(), 0);
}

TEST_F(GeracaoComandoTest, CancelledDialogCreatesNothingAndKeepsTheIpiPeriod)
{
    TFrmSPED& w = amb->Entrar();
    MessageRecorder boxes;
    NoDialogo([](TFrmSPEDFiscalGeracao& d) {
        d.cbxPeriodoApuracaoIPI->setCurrentIndex(1);
        d.pnbCancelar->click();
    });
    w.btnEFDFiscal->click();
    EXPECT_TRUE(boxes.Messages.empty());
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0000").toInt(), 0);
    EXPECT_EQ(amb->Erp("SELECT PERIODOAPURACAOIPI FROM EMPRESA WHERE EMPRESA_CONTROLE = 1").toInt(), 0);
    EXPECT_EQ(DMSPEDFiscal, nullptr);
    EXPECT_EQ(FrmSPEDFiscalGeracao, nullptr);
}

TEST_F(GeracaoComandoTest, IpiPeriodNotStoredIsToldAndTheGenerationGoesOn)
{
    TFrmSPED& w = amb->Entrar();
    MessageRecorder boxes;
    NoDialogo([this](TFrmSPEDFiscalGeracao& d) {
        d.dbdDataInicial->SetValue(EncodeDate(2024, 3, 1));
        d.dbdDataInicialExit();
        d.dbcInventario->SetValue("0");
        d.pnbConfirmar->click();
        amb->ExecErp("ALTER TABLE EMPRESA DROP COLUMN PERIODOAPURACAOIPI");
    });
    w.btnEFDFiscal->click();
    ASSERT_EQ(boxes.Messages.size(), 2u) << boxes.Texts().join(" / ").toStdString();
    const QStringList linhas = boxes.Messages[0].Text.split("\r\n");
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], QString::fromUtf8("Período de apuração do IPI não foi salvo na tabela \"EMPRESA\"."));
    EXPECT_FALSE(linhas[1].isEmpty());  // the error's class
    EXPECT_TRUE(linhas[2].contains("PERIODOAPURACAOIPI"));
    EXPECT_EQ(boxes.Messages[0].Caption, "Erro");
    EXPECT_EQ(boxes.Messages[0].Icon, TMsgIcon::Error);
    EXPECT_EQ(boxes.Messages[1].Text, "Processo finalizado.");
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0000").toInt(), 1);
}

// The ERP (another program) keeps the company's row locked longer than the program waits: the IPI period is not
// stored and the box says why in Portuguese, naming the ERP's database; the generation goes on.
TEST_F(GeracaoComandoTest, TheCompanysRowTheErpKeepsLockedIsToldAndTheGenerationGoesOn)
{
    TFrmSPED& w = amb->Entrar();
    EsperaDeTrava(*w.dbQuorda, 1);
    ConnectionParams p;
    p.Socket = vireo::test::serverSocket();
    p.Database = amb->erp;
    p.User = "root";
    SessaoRival erp(p, "SELECT * FROM EMPRESA WHERE EMPRESA_CONTROLE = 1 FOR UPDATE", QString());
    ASSERT_TRUE(erp.EsperarTomada()) << erp.Terminar().toStdString();
    MessageRecorder boxes;
    NoDialogo([](TFrmSPEDFiscalGeracao& d) {
        d.dbdDataInicial->SetValue(EncodeDate(2024, 3, 1));
        d.dbdDataInicialExit();
        d.dbcInventario->SetValue("0");
        d.cbxPeriodoApuracaoIPI->setCurrentIndex(1);
        d.pnbConfirmar->click();
    });
    w.btnEFDFiscal->click();
    EXPECT_EQ(erp.Terminar(), QString());
    ASSERT_EQ(boxes.Messages.size(), 2u) << boxes.Texts().join(" / ").toStdString();
    const QStringList linhas = boxes.Messages[0].Text.split("\r\n");
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], QString::fromUtf8("Período de apuração do IPI não foi salvo na tabela \"EMPRESA\"."));
    EXPECT_EQ(linhas[2],
              QString::fromUtf8("Outro usuário ou programa está usando os mesmos dados do banco de dados \"%1\" e não os "
                                "liberou a tempo: o servidor parou de esperar por eles, e esta alteração não foi "
                                "gravada. Faça-a de novo quando ele terminar.\n\nMensagem do servidor: Lock wait timeout "
                                "exceeded; try restarting transaction")
                  .arg(amb->erp));
    EXPECT_EQ(boxes.Messages[1].Text, "Processo finalizado.");
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0000").toInt(), 1);
    EXPECT_EQ(amb->Erp("SELECT PERIODOAPURACAOIPI FROM EMPRESA WHERE EMPRESA_CONTROLE = 1").toInt(), 0);
}

TEST_F(GeracaoComandoTest, WhatTheGenerationFittedIsListedInOneBoxBeforeTheEnd)
{
    // A customer whose document has 12 digits and an entry numbered with ten.
    amb->ExecErp("UPDATE PESSOA SET CPF_CNPJ = '123456789012' WHERE PESSOA_CONTROLE = 99002");
    amb->ExecErp("UPDATE NF SET NUMERONF = 1234567890 WHERE NF_CONTROLE = 99001");
    amb->ExecErp("UPDATE NF SET CHAVENFE = NULL WHERE NF_CONTROLE = 99001");
    TFrmSPED& w = amb->Entrar();
    MessageRecorder boxes;
    NoDialogo([](TFrmSPEDFiscalGeracao& d) {
        d.dbdDataInicial->SetValue(EncodeDate(2024, 3, 1));
        d.dbdDataInicialExit();
        d.dbcInventario->SetValue("0");
        d.pnbConfirmar->click();
    });
    w.btnEFDFiscal->click();
    ASSERT_EQ(boxes.Messages.size(), 2u) << boxes.Texts().join(" / ").toStdString();
    const TMessageBoxRequest& lista = boxes.Messages[0];
    EXPECT_EQ(lista.Caption, QString::fromUtf8("Relatório da geração"));
    EXPECT_TRUE(lista.Text.startsWith("A escrituração foi gerada com estas observações (3):"))
        << lista.Text.toStdString();
    // The month owes ICMS and the generation writes no E116: told in the same box.
    EXPECT_TRUE(lista.Detalhes.contains("registro E116, campo VL_OR, valor \"36,00\": obrigação a recolher não "
                                        "informada: a apuração de 01/03/2024 a 31/03/2024"))
        << lista.Detalhes.toStdString();
    EXPECT_TRUE(lista.Detalhes.contains("campo NUM_DOC, valor \"1234567890\": número de documento inválido"))
        << lista.Detalhes.toStdString();
    EXPECT_TRUE(lista.Detalhes.contains("Documento modelo 55, série 1, número 9001, de 10/03/2024 - registro 0150"))
        << lista.Detalhes.toStdString();
    EXPECT_EQ(boxes.Messages[1].Text, "Processo finalizado.");
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE IND_EMIT = 1").toInt(), 0);
}

TEST_F(GeracaoComandoTest, FailedGenerationIsReportedAndLeavesNoFiling)
{
    TFrmSPED& w = amb->Entrar();
    MessageRecorder boxes;
    NoDialogo([this](TFrmSPEDFiscalGeracao& d) {
        d.dbdDataInicial->SetValue(EncodeDate(2024, 3, 1));
        d.dbdDataInicialExit();
        d.dbcInventario->SetValue("0");
        d.pnbConfirmar->click();
        // Once the datasets are open, the first C100 of the period cannot be written.
        amb->ExecSped("ALTER TABLE REGISTROC100 ADD CONSTRAINT CK_GERACAO CHECK (NUM_DOC <> '501')");
    });
    w.btnEFDFiscal->click();
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0000").toInt(), 0);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0150").toInt(), 0);
    ASSERT_FALSE(boxes.Messages.empty());
    EXPECT_FALSE(boxes.Texts().contains("Processo finalizado."));
    EXPECT_EQ(boxes.Messages.back().Icon, TMsgIcon::Error);
    EXPECT_EQ(DMSPEDFiscal, nullptr);
}

// Another user's work meets the generation on the rows it writes, and the server undoes the generation (a
// deadlock): the user is told so, with no document named, and nothing of the filing is kept.
TEST_F(GeracaoComandoTest, ADeadlockWithAnotherUserIsToldAndKeepsNothing)
{
    TFrmSPED& w = amb->Entrar();
    MessageRecorder boxes;
    std::unique_ptr<SessaoRival> rival;
    NoDialogo([&](TFrmSPEDFiscalGeracao& d) {
        d.dbdDataInicial->SetValue(EncodeDate(2024, 3, 1));
        d.dbdDataInicialExit();
        d.dbcInventario->SetValue("0");
        d.cbxGerarC170->setChecked(true);
        // Half-way through block C the other user holds block E, which comes later, and asks for the new filing.
        DMSPEDFiscal->TblC170->AfterPost = [&](Dataset&) {
            if (rival)
                return;
            ConnectionParams p;
            p.Socket = vireo::test::serverSocket();
            p.Database = amb->sped;
            p.User = "root";
            rival = std::make_unique<SessaoRival>(p, "SELECT * FROM REGISTROE100 FOR UPDATE",
                                                  "SELECT 1 FROM REGISTRO0000 FOR UPDATE", 5000);
            ASSERT_TRUE(rival->EsperarTomada()) << rival->Terminar().toStdString();
        };
        d.pnbConfirmar->click();
    });
    w.btnEFDFiscal->click();

    ASSERT_TRUE(rival);
    EXPECT_EQ(rival->Terminar(), QString());  // the other user's work went on
    ASSERT_EQ(boxes.Messages.size(), 1u) << boxes.Texts().join(" / ").toStdString();
    EXPECT_TRUE(boxes.Messages[0].Text.startsWith(
        QString::fromUtf8("Outro usuário alterava os mesmos dados do banco de dados \"%1\" ao mesmo tempo, e o "
                          "servidor interrompeu esta operação para que a dele seguisse. Nada do que esta operação fez "
                          "foi gravado: execute-a de novo.\n\nMensagem do servidor: ")
            .arg(amb->sped)))
        << boxes.Messages[0].Text.toStdString();
    EXPECT_EQ(boxes.Messages[0].Icon, TMsgIcon::Error);
    for (const char* tabela : {"REGISTRO0000", "REGISTRO0150", "REGISTROC100", "REGISTROC170"})
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0) << tabela;
    EXPECT_EQ(DMSPEDFiscal, nullptr);
}

} // namespace

