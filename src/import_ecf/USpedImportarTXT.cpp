/*
 * Builds the dialog in which the user picks a folder of TXT files and ticks the ones to import.
 * The folder is kept in an ini file in the program's folder: it is read and listed when the dialog
 * is built, and written each time a new folder is chosen. The folder chooser can be swapped for
 * the whole process through SetSeletorPasta. Confirm closes the dialog with accept only when a
 * path is entered and at least one file is ticked; Cancel and Esc reject it.
 */
#include "import_ecf/USpedImportarTXT.h"

#include "platform/data/IniFile.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFrmSpedImportarTXT* FrmSpedImportarTXT = nullptr;

namespace {
const QString SecaoIni = QStringLiteral("SPED Fiscal");
const QString ChaveCaminho = QStringLiteral("CaminhoSpedFiscalTXT");

// A function-local static, so every dialog shares one selector, built on first use. It starts
// empty, which makes btnSelecionarClick fall back to QFileDialog.
TFrmSpedImportarTXT::TSeletorPasta& Seletor() {
  static TFrmSpedImportarTXT::TSeletorPasta seletor;
  return seletor;
}
}  // namespace

// Hands back the selector it replaces so the caller can put it back later; passing an empty one
// restores the standard folder dialog.
TFrmSpedImportarTXT::TSeletorPasta TFrmSpedImportarTXT::SetSeletorPasta(TSeletorPasta seletor) {
  TSeletorPasta anterior = std::move(Seletor());
  Seletor() = std::move(seletor);
  return anterior;
}

TFrmSpedImportarTXT::TFrmSpedImportarTXT(QWidget* parent, const QString& pastaPrograma)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("FrmSpedImportarTXT");
  setWindowTitle("Importar TXT");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Pasta dos arquivos TXT", this));
  auto* linhaPasta = new QHBoxLayout;
  edtCaminhoSpedTXT = new QLineEdit(this);
  edtCaminhoSpedTXT->setObjectName("edtCaminhoSpedTXT");
  btnSelecionar = new QPushButton("...", this);
  btnSelecionar->setObjectName("btnSelecionar");
  btnSelecionar->setFixedWidth(32);
  linhaPasta->addWidget(edtCaminhoSpedTXT);
  linhaPasta->addWidget(btnSelecionar);
  layout->addLayout(linhaPasta);

  ckbImportaTXT = new QListWidget(this);
  ckbImportaTXT->setObjectName("ckbImportaTXT");
  layout->addWidget(ckbImportaTXT);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  pnbConfirmar = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), "Confirmar", this);
  pnbConfirmar->setObjectName("pnbConfirmar");
  pnbCancelar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancelar", this);
  pnbCancelar->setObjectName("pnbCancelar");
  // Enter must not confirm by accident: only a click or Esc ends the dialog.
  for (QPushButton* b : {btnSelecionar, pnbConfirmar, pnbCancelar}) b->setAutoDefault(false);
  botoes->addWidget(pnbConfirmar);
  botoes->addWidget(pnbCancelar);
  layout->addLayout(botoes);

  setFixedSize(460, 340);

  connect(btnSelecionar, &QPushButton::clicked, this, [this] { Protected(this, [this] { btnSelecionarClick(); }); });
  connect(pnbConfirmar, &QPushButton::clicked, this, [this] { Protected(this, [this] { pnbConfirmarClick(); }); });
  // The cancel button; Esc reaches QDialog::reject as well.
  connect(pnbCancelar, &QPushButton::clicked, this, &QDialog::reject);

  // Runs last because it fills edtCaminhoSpedTXT and ckbImportaTXT, which must already exist.
  FormCreate(pastaPrograma);
}

TFrmSpedImportarTXT::~TFrmSpedImportarTXT() = default;

void TFrmSpedImportarTXT::FormCreate(const QString& pastaPrograma) {
  // An empty pastaPrograma means the ini is looked for next to the executable.
  const QString pasta = pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : pastaPrograma;
  FINISPED = std::make_unique<TIniFile>(QDir(pasta).filePath("VireoEFD.ini"));
  // A missing key gives an empty path, which ListarArquivos treats as nothing to list.
  edtCaminhoSpedTXT->setText(FINISPED->ReadString(SecaoIni, ChaveCaminho, QString()));
  ListarArquivos(edtCaminhoSpedTXT->text());
}

// Every entry of the folder whose extension is ".txt" in any case, sub-folders included (the reader passes
// over what is not a file), by name regardless of case as the user scans a month of daily files (the order
// of the file system here is a hash's). The list is not cleared here.
void TFrmSpedImportarTXT::ListarArquivos(const QString& pasta) {
  if (pasta.isEmpty()) return;
  const QDir dir(pasta);
  if (!dir.exists()) return;
  const QStringList nomes = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                          QDir::Name | QDir::IgnoreCase);
  for (const QString& nome : nomes) {
    // The extension is taken from the last dot. "dia.TXT" gives ".TXT" and is kept; "dia.txt.bak"
    // gives ".bak" and "LEIAME" has no dot, so both are skipped.
    const qsizetype ponto = nome.lastIndexOf(u'.');
    if (ponto < 0 || nome.mid(ponto).compare(QStringLiteral(".txt"), Qt::CaseInsensitive) != 0) continue;
    auto* item = new QListWidgetItem(nome, ckbImportaTXT);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Items start unticked, so the user has to choose every file.
    item->setCheckState(Qt::Unchecked);
  }
}

void TFrmSpedImportarTXT::btnSelecionarClick() {
  const QString atual = edtCaminhoSpedTXT->text();
  // The current text is only used as a starting point when it names an existing folder; otherwise
  // the chooser opens at its own default.
  const QString inicio = !atual.isEmpty() && QFileInfo(atual).isDir() ? atual : QString();
  const QString escolhida =
      Seletor() ? Seletor()(this, inicio)
                : QFileDialog::getExistingDirectory(this, QString(), inicio, QFileDialog::ShowDirsOnly);
  // An empty result means the chooser was cancelled, so the path and the list stay as they were.
  if (escolhida.isEmpty()) return;
  // Cleared here because ListarArquivos appends to the list.
  ckbImportaTXT->clear();
  edtCaminhoSpedTXT->setText(QDir::toNativeSeparators(escolhida));
  // Listed before the ini is written, so a failing write still leaves the chosen folder's files shown.
  ListarArquivos(edtCaminhoSpedTXT->text());
  FINISPED->WriteString(SecaoIni, ChaveCaminho, edtCaminhoSpedTXT->text());
}

void TFrmSpedImportarTXT::pnbConfirmarClick() {
  // Only emptiness is checked; a path that no longer exists passes this test but lists no files,
  // so the next check stops it.
  if (edtCaminhoSpedTXT->text().isEmpty()) {
    MessageBox(this, "Informe um caminho para a leitura do arquivo txt sped fiscal.", TMsgIcon::Warning);
    return;
  }
  bool marcado = false;
  // Stops at the first ticked item.
  for (int i = 0; i < ckbImportaTXT->count() && !marcado; ++i)
    marcado = ckbImportaTXT->item(i)->checkState() == Qt::Checked;
  if (!marcado) {
    MessageBox(this, "Selecione um item.", TMsgIcon::Warning);
    return;
  }
  accept();
}
