// Qt's own texts (standard buttons of dialogs and message boxes) once the program's start-up has loaded Qt's
// Portuguese translation.
#include "app/uTraducaoQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Removes every '&', the shortcut marker Qt puts in button texts, so a text such as "&Yes"
// compares as "Yes" and "&Não" as "Não".
QString SemAtalho(QString texto) { return texto.remove(u'&'); }

TEST(TraducaoQt, StandardButtonsReadInPortugueseAfterStartUp)
{
    // The Portuguese catalogue is looked for in the translations folder of the Qt the test runs
    // against, the same folder the program's start-up reads.
    const QString arquivo =
        QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_pt_BR.qm"));
    // Without the catalogue the test is skipped rather than failed, and the message says which
    // file was looked for.
    if (!QFile::exists(arquivo))
        GTEST_SKIP() << "Qt's Portuguese translation is not installed (" << arquivo.toStdString()
                     << "; package qt6-translations-l10n, which scripts/common.sh installs)";

    // Each case pairs a standard button with its English text and the Portuguese text it must show
    // once the translation is loaded.
    const struct {
        QDialogButtonBox::StandardButton Botao;
        const char* Ingles;
        const char* Portugues;
    } casos[] = {{QDialogButtonBox::Cancel, "Cancel", "Cancelar"},
                 {QDialogButtonBox::Close, "Close", "Fechar"},
                 {QDialogButtonBox::Yes, "Yes", "Sim"},
                 {QDialogButtonBox::No, "No", "Não"}};
    {
        // Before: Qt's own English, so the check below sees the loading and not a text Qt always had.
        QDialogButtonBox antes(QDialogButtonBox::Cancel | QDialogButtonBox::Close | QDialogButtonBox::Yes
                               | QDialogButtonBox::No);
        for (const auto& c : casos)
            EXPECT_EQ(SemAtalho(antes.button(c.Botao)->text()), QString::fromUtf8(c.Ingles));
    }

    // CarregarTraducaoQt installs the translation on the running application; if it reports
    // failure, the checks below would only show English, so the test stops here.
    ASSERT_TRUE(CarregarTraducaoQt(*qApp));

    // A box built after loading takes its button texts from the translation now installed.
    QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Close | QDialogButtonBox::Yes
                            | QDialogButtonBox::No);
    // A failing case is labelled with its English text.
    for (const auto& c : casos)
        EXPECT_EQ(SemAtalho(botoes.button(c.Botao)->text()).toStdString(), c.Portugues) << c.Ingles;

    // The message box also checks Discard, which the button-box table leaves out.
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Vireo EFD"), QStringLiteral("Continuar?"),
                      QMessageBox::Cancel | QMessageBox::Discard);
    EXPECT_EQ(SemAtalho(caixa.button(QMessageBox::Cancel)->text()).toStdString(), "Cancelar");
    EXPECT_EQ(SemAtalho(caixa.button(QMessageBox::Discard)->text()).toStdString(), "Descartar");
}

}  // namespace
