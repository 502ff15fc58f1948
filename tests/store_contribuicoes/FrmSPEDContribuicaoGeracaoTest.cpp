// The EFD Contribuições generation dialog: the checks in their order, the end date from the start, the
// rectifying receipt number, the options kept in the ini file only on OK, and the presets from the company.
#include "app/ShellTestSupport.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "platform/data/IniFile.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_contribuicoes/GeracaoEFDContribuicoesComando.h"
#include "store_contribuicoes/uFrmSPEDContribuicaoGeracao.h"
#include "store_icms_ipi/GeracaoTestSupport.h"
#include "TecladoReal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>

using shelltest::MessageRecorder;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kCaption = QString::fromUtf8("Geração do EFD Contribuições");
const QString kApropriacao = QString::fromUtf8("Tipo de método de apropriação de créditos\rcomuns, no caso de "
                                               "incidência no regime não cumulativo inválido.");

class FrmSPEDContribuicaoGeracaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini = std::make_unique<TIniFile>(dir.filePath("QuordaEFD.ini"));
        Novo();
    }
    void Novo()
    {
        dlg = std::make_unique<TFrmSPEDContribuicaoGeracao>();
        dlg->SetINI(ini.get());
    }
    // A valid March 2024 choice, as the user leaves it before confirming.
    void Preencher()
    {
        dlg->show();
        dlg->dtpInicial->SetValue(EncodeDate(2024, 3, 1));
        dlg->dtpInicialExit();
        dlg->cbxPeriodoApuracaoIPI->setCurrentIndex(0);
        dlg->dbcIND_ESCRI->SetValue("2");
        dlg->dbcRegistro0110COD_INC_TRIB->SetValue("1");
        dlg->dbcRegistro0110IND_APRO_CRE->SetValue("1");
    }

    QTemporaryDir dir;
    std::unique_ptr<TIniFile> ini;
    std::unique_ptr<TFrmSPEDContribuicaoGeracao> dlg;
};

TEST_F(FrmSPEDContribuicaoGeracaoTest, InitialStateAndEndOfMonthFromTheStart)
{
    dlg->show();
    EXPECT_EQ(dlg->windowTitle(), kCaption);
    // No special situation until one is chosen.
    EXPECT_EQ(dlg->dbcSituacaoEspecial->currentIndex(), 0);
    EXPECT_EQ(dlg->dbcSituacaoEspecial->Value(), "");
    EXPECT_EQ(dlg->dbcSituacaoEspecial->ValueAsInteger(-1), -1);
    EXPECT_EQ(dlg->dbcTipoEscrituracao->Value(), "0");
    EXPECT_EQ(dlg->dbcRegistro0110IND_REG_CUM->Value(), "9");
    EXPECT_FALSE(dlg->dbcRegistro0110IND_REG_CUM->isEnabled());
    EXPECT_EQ(dlg->cbxPeriodoApuracaoIPI->currentIndex(), -1);
    EXPECT_FALSE(dlg->dbcIND_ESCRI->HasText());
    EXPECT_FALSE(dlg->dtpInicial->HasText());
    // Missing ini keys tick both options.
    EXPECT_TRUE(dlg->ckbCupomFiscal->isChecked());
    EXPECT_TRUE(dlg->ckbCupomSATConsolidado->isChecked());

    dlg->dtpInicial->SetValue(EncodeDate(2024, 2, 10));
    dlg->dtpInicialExit();
    EXPECT_EQ(dlg->dtpFinal->Value(), EncodeDate(2024, 2, 29));

    // Only a rectifying filing takes the receipt number; going back to the original clears it.
    EXPECT_FALSE(dlg->dbedtNUM_REC_ANTERIOR->isEnabled());
    dlg->dbcTipoEscrituracao->SetValue("1");
    dlg->dbcTipoEscrituracaoChange();
    EXPECT_TRUE(dlg->dbedtNUM_REC_ANTERIOR->isEnabled());
    dlg->dbedtNUM_REC_ANTERIOR->setText("123");
    dlg->dbcTipoEscrituracao->SetValue("0");
    dlg->dbcTipoEscrituracaoChange();
    EXPECT_FALSE(dlg->dbedtNUM_REC_ANTERIOR->isEnabled());
    EXPECT_EQ(dlg->dbedtNUM_REC_ANTERIOR->text(), "");
}

TEST_F(FrmSPEDContribuicaoGeracaoTest, ChecksRefuseInOrderAndKeepTheDialogOpen)
{
    struct Caso {
        const char* nome;
        std::function<void(TFrmSPEDContribuicaoGeracao&)> estragar;
        QString mensagem;
    };
    using D = TFrmSPEDContribuicaoGeracao;
    const Caso casos[] = {
        {"end before start", [](D& d) { d.dtpFinal->SetValue(EncodeDate(2024, 2, 29)); },
         QString::fromUtf8("Dt. Final: Período inválido.")},
        {"no end", [](D& d) { d.dtpFinal->SetValue(TDateTime()); }, QString::fromUtf8("Dt. Final: Período inválido.")},
        {"no start", [](D& d) { d.dtpInicial->SetValue(TDateTime()); },
         QString::fromUtf8("Dt. Inicial: Período inválido.")},
        {"no special situation", [](D& d) { d.dbcSituacaoEspecial->ClearValue(); },
         QString::fromUtf8("Situação especial inválido.")},
        {"no IPI period", [](D& d) { d.cbxPeriodoApuracaoIPI->setCurrentIndex(-1); },
         QString::fromUtf8("Periodo de apuração inválido.")},
        {"no bookkeeping type", [](D& d) { d.dbcTipoEscrituracao->ClearValue(); },
         QString::fromUtf8("Tipo de escrituração inválido.")},
        {"no IND_ESCRI", [](D& d) { d.dbcIND_ESCRI->ClearValue(); },
         QString::fromUtf8("Tipo da apuração das contribuições e créditos inválido.")},
        {"no incidence", [](D& d) { d.dbcRegistro0110COD_INC_TRIB->ClearValue(); },
         QString::fromUtf8("Tipo da incidência tributária no período inválido.")},
        {"incidence 1 without method", [](D& d) { d.dbcRegistro0110IND_APRO_CRE->ClearValue(); }, kApropriacao},
        {"incidence 3 without method",
         [](D& d) {
             d.dbcRegistro0110COD_INC_TRIB->SetValue("3");
             d.dbcRegistro0110IND_APRO_CRE->ClearValue();
         },
         kApropriacao},
        // The first failing check is the one reported.
        {"IPI period and IND_ESCRI",
         [](D& d) {
             d.cbxPeriodoApuracaoIPI->setCurrentIndex(-1);
             d.dbcIND_ESCRI->ClearValue();
         },
         QString::fromUtf8("Periodo de apuração inválido.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Novo();
        Preencher();
        c.estragar(*dlg);
        MessageRecorder boxes;
        dlg->pnbConfirmarClick();
        ASSERT_EQ(boxes.Messages.size(), 1u);
        EXPECT_EQ(boxes.Messages[0].Text, c.mensagem);
        EXPECT_EQ(boxes.Messages[0].Icon, TMsgIcon::Warning);
        EXPECT_EQ(boxes.Messages[0].Caption, kCaption);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), 0);
    }
}

TEST_F(FrmSPEDContribuicaoGeracaoTest, CumulativeIncidenceNeedsNoMethodAndOkKeepsTheOptions)
{
    Preencher();
    dlg->dbcRegistro0110COD_INC_TRIB->SetValue("2");
    dlg->dbcRegistro0110IND_APRO_CRE->ClearValue();
    dlg->ckbCupomFiscal->setChecked(false);
    MessageRecorder boxes;
    dlg->pnbConfirmarClick();
    EXPECT_TRUE(boxes.Messages.empty());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(ini->ReadBool("SPED Fiscal Contribuicao", "Gerar bloco cupom fiscal", true));
    EXPECT_TRUE(ini->ReadBool("SPED Fiscal Contribuicao", "Cupom SAT consolidado", false));
    // The key with blanks is written as it is named.
    EXPECT_EQ(ini->ReadRaw("SPED Fiscal Contribuicao", "Gerar bloco cupom fiscal"), "0");

    // Cancel after changing the ticks writes nothing; the next opening shows the stored ticks.
    Novo();
    dlg->show();
    EXPECT_FALSE(dlg->ckbCupomFiscal->isChecked());
    dlg->ckbCupomFiscal->setChecked(true);
    dlg->ckbCupomSATConsolidado->setChecked(false);
    dlg->reject();
    EXPECT_FALSE(ini->ReadBool("SPED Fiscal Contribuicao", "Gerar bloco cupom fiscal", true));
    EXPECT_TRUE(ini->ReadBool("SPED Fiscal Contribuicao", "Cupom SAT consolidado", false));
}

// The period typed on a Brazilian keyboard or pasted is the period taken; a start refused as it is left by the click
// on "Confirmar" is all that click tells, naming the field, and the next click stops on it too: the dialog stays open
// on it, the end as it was pasted, and confirms the start typed there then.
TEST_F(FrmSPEDContribuicaoGeracaoTest, ThePeriodTypedIsThePeriodTaken)
{
    Preencher();
    QApplication::setActiveWindow(dlg.get());
    MessageRecorder boxes;
    dlg->dtpInicial->setFocus(Qt::TabFocusReason);
    vireo::test::DigitarAbnt2(dlg->dtpInicial, "15\t10\t2017");
    dlg->dtpFinal->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dlg->dtpInicial->Value(), EncodeDate(2017, 10, 15));
    EXPECT_EQ(dlg->dtpFinal->Value(), EncodeDate(2017, 10, 31)) << "leaving the start sets the end of its month";
    // Clicked on the end's month, a whole date typed there is the end (the dialog as the user sees it then is kept
    // when VIREO_SCREENSHOT_DIR names a folder).
    vireo::test::DigitarAbnt2(dlg->dtpFinal, "{Click:4}29/10/2017");
    EXPECT_EQ(dlg->dtpFinal->text(), "29/10/2017");
    if (const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR"); !pasta.isEmpty()) {
        EXPECT_TRUE(dlg->grab().save(QDir(pasta).filePath("geracao-contribuicoes-data-clicada.png")));
    }
    dlg->dtpInicial->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dlg->dtpFinal->Value(), EncodeDate(2017, 10, 29));
    vireo::test::DigitarAbnt2(dlg->dtpFinal, "{CtrlV:30/10/2017}");
    EXPECT_TRUE(boxes.Messages.empty());

    const QString recusa = QString::fromUtf8("Dt. Inicial: \"31/09/2017\" não é uma data válida; digite dia, mês e ano "
                                             "com quatro dígitos (dd/mm/aaaa).");
    dlg->dtpInicial->setFocus(Qt::TabFocusReason);
    vireo::test::DigitarAbnt2(dlg->dtpInicial, "31/09/2017");
    for (int clique = 1; clique <= 2; ++clique) {
        QTest::mouseClick(dlg->pnbConfirmar, Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(), QStringList(QList<QString>(clique, recusa)));
        EXPECT_NE(dlg->result(), QDialog::Accepted) << "the period it held is not generated";
        EXPECT_TRUE(dlg->dtpInicial->hasFocus());
        EXPECT_EQ(dlg->dtpInicial->Value(), EncodeDate(2017, 10, 15));
        EXPECT_EQ(dlg->dtpFinal->Value(), EncodeDate(2017, 10, 30)) << "the end pasted stays: the start was refused";
    }

    vireo::test::DigitarAbnt2(dlg->dtpInicial, "01/10/2017");
    QTest::mouseClick(dlg->pnbConfirmar, Qt::LeftButton);
    EXPECT_EQ(boxes.Messages.size(), 2u);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->dtpInicial->Value(), EncodeDate(2017, 10, 1));
    EXPECT_EQ(dlg->dtpFinal->Value(), EncodeDate(2017, 10, 31));
}

// A period that starts before the first one a version of the layout covers (April 2011) is refused naming that first
// period, the start focused; from April 2011 on it is taken.
TEST_F(FrmSPEDContribuicaoGeracaoTest, APeriodNoLayoutCoversIsRefused)
{
    struct Caso {
        TDateTime inicio;
        const char* recusa;  // nullptr: confirmed
    };
    const Caso casos[] = {
        {EncodeDate(1899, 12, 31),
         "Período inválido: nenhuma versão do leiaute da EFD Contribuições cobre o período que começa em 31/12/1899; o "
         "arquivo existe a partir do período de 04/2011."},
        {EncodeDate(2011, 3, 1),
         "Período inválido: nenhuma versão do leiaute da EFD Contribuições cobre o período que começa em 01/03/2011; o "
         "arquivo existe a partir do período de 04/2011."},
        {EncodeDate(2011, 4, 1), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(FormatDateTime("dd/mm/yyyy", c.inicio).toStdString());
        Novo();
        Preencher();
        QApplication::setActiveWindow(dlg.get());
        dlg->dtpInicial->SetValue(c.inicio);
        dlg->dtpInicialExit();
        dlg->cbxPeriodoApuracaoIPI->setFocus();
        MessageRecorder boxes;
        dlg->pnbConfirmarClick();
        EXPECT_EQ(boxes.Texts(), c.recusa ? QStringList{QString::fromUtf8(c.recusa)} : QStringList{});
        EXPECT_EQ(dlg->result() == QDialog::Accepted, c.recusa == nullptr);
        if (c.recusa) {
            EXPECT_EQ(boxes.Messages[0].Caption, kCaption);
            EXPECT_TRUE(dlg->dtpInicial->hasFocus());
        }
    }
}

// Through the main window's command: a refused start, pasted or dropped, stands through two clicks on "Confirmar" and
// nothing is generated; the period typed after it is the filing's, read back. "31/12/1899" is never generated.
TEST(FrmSPEDContribuicaoGeracaoComando, TheGenerationTakesThePeriodTypedAfterARefusal)
{
    VIREO_REQUIRE_SERVER();
    geracaotest::Ambiente amb;
    amb.ExecErp("UPDATE EMPRESA SET IND_ESCRI = '2', COD_INC_TRIB = '2', PERIODOAPURACAOIPI = 0 WHERE "
                "EMPRESA_CONTROLE = 1");
    TFrmSPED& janela = amb.Entrar();
    const QString recusa = QString::fromUtf8("Dt. Inicial: \"31/09/2017\" não é uma data válida; digite dia, mês e ano "
                                             "com quatro dígitos (dd/mm/aaaa).");
    const QString foraDoLeiaute = QString::fromUtf8(
        "Período inválido: nenhuma versão do leiaute da EFD Contribuições cobre o período que começa em 31/12/1899; o "
        "arquivo existe a partir do período de 04/2011.");
    struct Modo {
        const char* teclas;  // into "Dt. Inicial", then Tab
        QString recusa;      // what each click tells
        bool dita;           // told before the first click
        bool gerado;         // confirmed once "01/03/2024" is typed; otherwise cancelled
    };
    const Modo modos[] = {
        {"{CtrlV:31/09/2017}", recusa, true, true},
        {"{Drop:31/09/2017}", recusa, true, true},
        {"31/09/2017", recusa, false, true},
        {"31/12/1899\t", foraDoLeiaute, false, false},
    };
    int gerados = 0;
    for (const Modo& m : modos) {
        SCOPED_TRACE(m.teclas);
        MessageRecorder boxes;
        const auto recusas = [&boxes] {
            QStringList r;
            for (const QString& t : boxes.Texts())
                if (t.startsWith("Dt. Inicial") || t.startsWith(QString::fromUtf8("Período inválido")))
                    r << t;
            return r;
        };
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<TFrmSPEDContribuicaoGeracao*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            visto = true;
            QApplication::setActiveWindow(d);
            d->dbcRegistro0110IND_APRO_CRE->SetValue("1");
            d->dtpInicial->setFocus(Qt::TabFocusReason);
            vireo::test::DigitarAbnt2(d->dtpInicial, QString::fromLatin1(m.teclas));
            for (int clique = 1; clique <= 2; ++clique) {
                QTest::mouseClick(d->pnbConfirmar, Qt::LeftButton);
                EXPECT_EQ(recusas(), QStringList(QList<QString>(clique + m.dita, m.recusa))) << "click " << clique;
                EXPECT_EQ(QApplication::activeModalWidget(), d) << "nothing generated";
                EXPECT_TRUE(d->dtpInicial->hasFocus());
            }
            if (!m.gerado) {
                d->pnbCancelar->click();
                return;
            }
            vireo::test::DigitarAbnt2(d->dtpInicial, "01/03/2024\t");
            QTest::mouseClick(d->pnbConfirmar, Qt::LeftButton);
        });
        janela.btnEFDContribuicoes->click();
        ASSERT_TRUE(visto);
        gerados += m.gerado;
        EXPECT_EQ(amb.Sped("SELECT COUNT(*) FROM REGISTRO0000 WHERE SPEDTipo = 0").toInt(), gerados);
        if (m.gerado) {
            EXPECT_EQ(amb.Sped("SELECT CONCAT(DT_INI, '|', DT_FIN) FROM REGISTRO0000 WHERE Registro0000Id = (SELECT "
                               "MAX(Registro0000Id) FROM REGISTRO0000)")
                          .toString(),
                      "2024-03-01|2024-03-31");
        }
    }
}

TEST(FrmSPEDContribuicaoGeracaoPresets, ChoicesComeFromTheCompanyWhenItHasThem)
{
    VIREO_REQUIRE_SERVER();
    geracaotest::Ambiente amb;
    amb.ExecErp("UPDATE EMPRESA SET IND_ESCRI = '2', COD_INC_TRIB = '3', IND_APRO_CRED = NULL, COD_TIPO_CONT = '1', "
                "IND_REG_CUM = '', PERIODOAPURACAOIPI = 1 WHERE EMPRESA_CONTROLE = 1");
    TFrmSPED& janela = amb.Entrar();
    janela.TblEmpresa2->Close();
    janela.TblEmpresa2->Open();
    TFrmSPEDContribuicaoGeracao dlg;
    PreencherGeracaoContribuicoes(dlg, janela);
    EXPECT_EQ(dlg.dbcIND_ESCRI->Value(), "2");
    EXPECT_EQ(dlg.dbcRegistro0110COD_INC_TRIB->Value(), "3");
    EXPECT_FALSE(dlg.dbcRegistro0110IND_APRO_CRE->HasText());  // NULL: no preset
    EXPECT_EQ(dlg.dbcRegistro0110COD_TIPO_CON->Value(), "1");
    EXPECT_EQ(dlg.dbcRegistro0110IND_REG_CUM->Value(), "9");  // empty: the dialog's own choice stays
    EXPECT_EQ(dlg.cbxPeriodoApuracaoIPI->currentIndex(), 1);
}

} // namespace
