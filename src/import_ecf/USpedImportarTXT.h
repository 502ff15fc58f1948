#pragma once
// "Importar TXT": the folder that holds the fiscal printers' TXT files and the files ticked for import.
// The folder is remembered in "VireoEFD.ini", [SPED Fiscal] CaminhoSpedFiscalTXT, when picked through "...".
#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;
class TIniFile;

class TFrmSpedImportarTXT : public QDialog {
 public:
  // `pastaPrograma`: the folder of "VireoEFD.ini"; empty means the executable's folder.
  explicit TFrmSpedImportarTXT(QWidget* parent = nullptr, const QString& pastaPrograma = QString());
  ~TFrmSpedImportarTXT() override;

  TIniFile* INISPED() const { return FINISPED.get(); }

  void btnSelecionarClick();
  void pnbConfirmarClick();

  // The folder picker: takes the start folder (empty: none) and returns the chosen one, empty when cancelled.
  // Replaceable so scripted runs can answer it.
  using TSeletorPasta = std::function<QString(QWidget* parent, const QString& inicio)>;
  static TSeletorPasta SetSeletorPasta(TSeletorPasta seletor);  // returns the former one

  QLineEdit* edtCaminhoSpedTXT;
  QPushButton* btnSelecionar;
  QListWidget* ckbImportaTXT;
  QPushButton* pnbConfirmar;
  QPushButton* pnbCancelar;

 private:
  void FormCreate(const QString& pastaPrograma);
  void ListarArquivos(const QString& pasta);

  std::unique_ptr<TIniFile> FINISPED;
};

// The dialog while the reader shows it; null otherwise.
extern TFrmSpedImportarTXT* FrmSpedImportarTXT;
