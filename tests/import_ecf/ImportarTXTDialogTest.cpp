// The "Importar TXT" dialog driven without a modal loop: listing, the remembered folder, the picker, the checks.
#include "EcfTestSupport.h"
#include "platform/data/IniFile.h"

#include <QApplication>
#include <QKeyEvent>

using ecftest::TMensagens;
using ecftest::TPasta;

namespace {

// Collects the entry texts in the list's own order, so comparing with a QStringList checks both
// which names are listed and how they are sorted.
QStringList Entradas(const TFrmSpedImportarTXT& f) {
  QStringList nomes;
  for (int i = 0; i < f.ckbImportaTXT->count(); ++i) nomes << f.ckbImportaTXT->item(i)->text();
  return nomes;
}

// Counts only entries in the Qt::Checked state; the comparison yields a bool that adds as 0 or 1,
// and partially checked entries count as 0.
int Marcados(const TFrmSpedImportarTXT& f) {
  int n = 0;
  for (int i = 0; i < f.ckbImportaTXT->count(); ++i) n += f.ckbImportaTXT->item(i)->checkState() == Qt::Checked;
  return n;
}

// Ticks every entry so that later steps can show whether a rebuild, a cancelled picker or Esc
// keeps or drops the ticks.
void MarcarTodos(TFrmSpedImportarTXT& f) {
  for (int i = 0; i < f.ckbImportaTXT->count(); ++i) f.ckbImportaTXT->item(i)->setCheckState(Qt::Checked);
}

// Writes the remembered folder into the ini file inside the program folder, under the same section
// and key that the dialog reads when it is built and writes when the picker returns a folder.
void GuardarPasta(const TPasta& programa, const QString& pasta) {
  TIniFile(programa.Arquivo("VireoEFD.ini")).WriteString("SPED Fiscal", "CaminhoSpedFiscalTXT", pasta);
}

// A folder with A.TXT, b.txt, d.Txt, c.csv, a.txt.bak and a sub-folder old.txt.
void EncherPasta(const TPasta& p) {
  // Empty files whose extensions differ in case, plus a .csv and a .txt.bak, so the listing must
  // match the whole ".txt" suffix whatever its case, and nothing else.
  for (const char* nome : {"A.TXT", "b.txt", "d.Txt", "c.csv", "a.txt.bak"}) ecftest::GravarBytes(p.Arquivo(nome), "");
  // A directory whose name ends in .txt, which the dialog lists along with the files.
  QDir(p.Caminho()).mkdir("old.txt");
}

}  // namespace

TEST(FrmSpedImportarTXT, OpensOnTheRememberedFolderAndListsItsTxtEntries) {
  TPasta programa, ecf;
  EncherPasta(ecf);
  GuardarPasta(programa, ecf.Caminho());
  // The constructor reads the ini and fills the list at once, so the dialog can be inspected
  // without exec().
  TFrmSpedImportarTXT f(nullptr, programa.Caminho());
  EXPECT_EQ(f.windowTitle(), "Importar TXT");
  // With none of these hints set, the title bar offers no way out, and the dialog closes only
  // through its buttons or Esc.
  EXPECT_FALSE(f.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(f.btnSelecionar->text(), "...");
  EXPECT_EQ(f.pnbConfirmar->text(), "Confirmar");
  EXPECT_EQ(f.pnbCancelar->text(), "Cancelar");
  EXPECT_EQ(f.edtCaminhoSpedTXT->text(), ecf.Caminho());
  // Sub-folders named *.txt are listed too, the reader passes over them; by name, whatever the case.
  EXPECT_EQ(Entradas(f), (QStringList{"A.TXT", "b.txt", "d.Txt", "old.txt"}));
  // Freshly listed entries start unticked.
  EXPECT_EQ(Marcados(f), 0);
}

TEST(FrmSpedImportarTXT, MissingIniOrFolderGivesAnEmptyList) {
  TPasta programa;
  {
    // The program folder has no ini yet.
    TFrmSpedImportarTXT f(nullptr, programa.Caminho());
    EXPECT_EQ(f.edtCaminhoSpedTXT->text(), "");
    EXPECT_EQ(f.ckbImportaTXT->count(), 0);
  }
  EXPECT_FALSE(QFile::exists(programa.Arquivo("VireoEFD.ini")));  // reading creates nothing

  // Remembers a path that was never created.
  GuardarPasta(programa, programa.Arquivo("sumiu"));
  TFrmSpedImportarTXT f(nullptr, programa.Caminho());
  // The remembered path is shown even though it does not exist, and the list simply stays empty.
  EXPECT_EQ(f.edtCaminhoSpedTXT->text(), programa.Arquivo("sumiu"));
  EXPECT_EQ(f.ckbImportaTXT->count(), 0);
}

TEST(FrmSpedImportarTXT, PickerRebuildsTheListAndRemembersTheFolder) {
  TPasta programa, primeira, segunda;
  EncherPasta(primeira);
  ecftest::GravarBytes(segunda.Arquivo("z.txt"), "");
  GuardarPasta(programa, primeira.Caminho());
  TFrmSpedImportarTXT f(nullptr, programa.Caminho());
  // All four entries are ticked, so the cancelled picker below can show that the ticks survive.
  MarcarTodos(f);

  QString inicio;
  QString resposta;
  // SetSeletorPasta swaps in this lambda as the folder picker and returns the previous one, which
  // is restored at the end; the lambda records the start folder it is given and returns resposta,
  // where an empty answer leaves everything as it was.
  auto anterior = TFrmSpedImportarTXT::SetSeletorPasta([&](QWidget*, const QString& i) {
    inicio = i;
    return resposta;
  });

  // Cancelled picker: nothing changes.
  f.btnSelecionar->click();
  // The picker is opened at the remembered folder.
  EXPECT_EQ(inicio, primeira.Caminho());
  // The ticks are intact, so the list was not rebuilt.
  EXPECT_EQ(Marcados(f), 4);

  // A month of daily files, written out of order, lists day by day.
  TPasta mes;
  QStringList dias;
  // The days are written out of order; arg(d, 2, 10, '0') pads each to two digits, for example 3
  // becomes "03", so text order equals day order.
  for (int d : {17, 3, 30, 11, 1, 24, 9, 28, 15, 6}) {
    ecftest::GravarBytes(mes.Arquivo(QString("ECF_202611%1.txt").arg(d, 2, 10, QChar('0'))), "");
    dias << QString("ECF_202611%1.txt").arg(d, 2, 10, QChar('0'));
  }
  // The dialog lists by name, whatever order the files were created in.
  dias.sort();
  resposta = mes.Caminho();
  f.btnSelecionar->click();
  EXPECT_EQ(Entradas(f), dias);

  // The same folder again: the list is rebuilt and every tick is gone.
  resposta = primeira.Caminho();
  // Picking a folder always reloads it, even one that has been listed before.
  f.btnSelecionar->click();
  EXPECT_EQ(Entradas(f), (QStringList{"A.TXT", "b.txt", "d.Txt", "old.txt"}));
  EXPECT_EQ(Marcados(f), 0);

  resposta = segunda.Caminho();
  f.btnSelecionar->click();
  EXPECT_EQ(f.edtCaminhoSpedTXT->text(), segunda.Caminho());
  EXPECT_EQ(Entradas(f), QStringList{"z.txt"});
  // The picked folder goes into the ini at once, without waiting for Confirmar.
  EXPECT_EQ(TIniFile(programa.Arquivo("VireoEFD.ini")).ReadString("SPED Fiscal", "CaminhoSpedFiscalTXT"),
            segunda.Caminho());

  // A folder typed by hand is neither listed nor saved; the picker then starts at no folder.
  f.edtCaminhoSpedTXT->setText(programa.Arquivo("digitada"));
  // An empty answer acts as a cancelled picker.
  resposta.clear();
  f.btnSelecionar->click();
  // The start folder handed to the picker is empty rather than the typed text or the last picked
  // folder.
  EXPECT_EQ(inicio, "");
  EXPECT_EQ(Entradas(f), QStringList{"z.txt"});
  EXPECT_EQ(TIniFile(programa.Arquivo("VireoEFD.ini")).ReadString("SPED Fiscal", "CaminhoSpedFiscalTXT"),
            segunda.Caminho());
  // Restores the real picker for the tests that follow.
  TFrmSpedImportarTXT::SetSeletorPasta(std::move(anterior));
}

TEST(FrmSpedImportarTXT, ConfirmChecksFolderThenTicks) {
  TPasta programa, ecf;
  EncherPasta(ecf);
  TFrmSpedImportarTXT f(nullptr, programa.Caminho());
  // Shown, so that isVisible tells whether Confirmar closed the dialog.
  f.show();
  // While msgs lives, every message the code raises is recorded in msgs.Lista, where the
  // assertions read it.
  TMensagens msgs;

  // Nothing is in the ini, so the folder field is empty and the first check fires.
  f.pnbConfirmar->click();
  ASSERT_EQ(msgs.Lista.size(), 1u);
  EXPECT_EQ(msgs.Lista[0].Text, "Informe um caminho para a leitura do arquivo txt sped fiscal.");
  EXPECT_EQ(msgs.Lista[0].Caption, "Importar TXT");
  EXPECT_EQ(msgs.Lista[0].Icon, TMsgIcon::Warning);
  // A warning leaves the dialog open.
  EXPECT_TRUE(f.isVisible());

  // Only the picker fills the folder and the list together, so it is used here instead of setText.
  auto anterior = TFrmSpedImportarTXT::SetSeletorPasta([&](QWidget*, const QString&) { return ecf.Caminho(); });
  f.btnSelecionar->click();
  TFrmSpedImportarTXT::SetSeletorPasta(std::move(anterior));
  // The folder is now filled but nothing is ticked, so the second check fires.
  f.pnbConfirmar->click();
  ASSERT_EQ(msgs.Lista.size(), 2u);
  EXPECT_EQ(msgs.Lista[1].Text, "Selecione um item.");
  EXPECT_EQ(msgs.Lista[1].Icon, TMsgIcon::Warning);
  EXPECT_TRUE(f.isVisible());

  // A single tick is enough.
  f.ckbImportaTXT->item(0)->setCheckState(Qt::Checked);
  f.pnbConfirmar->click();
  // No new message was raised.
  EXPECT_EQ(msgs.Lista.size(), 2u);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST(FrmSpedImportarTXT, EscCancelsEvenWithTickedEntries) {
  TPasta programa, ecf;
  EncherPasta(ecf);
  GuardarPasta(programa, ecf.Caminho());
  TFrmSpedImportarTXT f(nullptr, programa.Caminho());
  MarcarTodos(f);
  f.show();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Esc goes through QDialog's own key handling, which rejects the dialog whatever is ticked.
  QApplication::sendEvent(&f, &esc);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);
  // Confirming or cancelling writes nothing to the ini.
  EXPECT_EQ(TIniFile(programa.Arquivo("VireoEFD.ini")).ReadString("SPED Fiscal", "CaminhoSpedFiscalTXT"),
            ecf.Caminho());
}

// The dialog as the user sees it; VIREO_SCREENSHOT_DIR names where to keep the picture.
TEST(FrmSpedImportarTXT, Screenshot) {
  TPasta programa, ecf;
  for (const char* nome : {"ECF_CAIXA01_20240301.TXT", "ecf_caixa02_20240301.txt", "ecf_caixa01_20240302.txt"})
    ecftest::GravarBytes(ecf.Arquivo(nome), "");
  // The ini holds a path that is only displayed; the real listing comes from the picker below.
  GuardarPasta(programa, "/home/loja/ECF");
  TFrmSpedImportarTXT f(nullptr, programa.Caminho());
  auto anterior = TFrmSpedImportarTXT::SetSeletorPasta([&](QWidget*, const QString&) { return ecf.Caminho(); });
  f.btnSelecionar->click();
  TFrmSpedImportarTXT::SetSeletorPasta(std::move(anterior));
  // After the listing, the field is overwritten; setText does not rebuild the list, as the picker
  // test shows.
  f.edtCaminhoSpedTXT->setText("/home/loja/ECF");
  // sortItems sorts ascending and case-sensitively, so the upper-case name comes first.
  f.ckbImportaTXT->sortItems();
  f.ckbImportaTXT->item(0)->setCheckState(Qt::Checked);
  f.ckbImportaTXT->item(2)->setCheckState(Qt::Checked);
  f.show();
  const QImage imagem = f.grab().toImage();
  ASSERT_FALSE(imagem.isNull());
  // grab renders at the device pixel ratio, so the image is the widget size multiplied by it.
  EXPECT_EQ(imagem.size(), f.size() * f.devicePixelRatio());
  const QString pasta = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
  // The picture is saved only when the variable is set; without it the test still checks the grab.
  if (!pasta.isEmpty()) {
    EXPECT_TRUE(imagem.save(QDir(pasta).filePath("ecf-import-dialog.png")));
  }
}
