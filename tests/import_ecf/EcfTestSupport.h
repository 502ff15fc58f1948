#pragma once
// Shared pieces of the ECF reader tests: a scratch folder with sample files, the message boxes answered and
// recorded, and the import dialog answered while the reader shows it.
#include "import_ecf/USpedImportarTXT.h"
#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace ecftest {

inline QString Amostra(const QString& nome) { return QStringLiteral(VIREO_TEST_DATA "/import_ecf/") + nome; }

inline QByteArray LerBytes(const QString& caminho) {
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
  return f.readAll();
}

inline void GravarBytes(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
  f.write(bytes);
}

// A scratch folder that holds copies of sample files.
class TPasta {
 public:
  TPasta() { EXPECT_TRUE(FDir.isValid()); }
  QString Caminho() const { return FDir.path(); }
  QString Arquivo(const QString& nome) const { return QDir(FDir.path()).filePath(nome); }
  QString Processado(const QString& nome = QString()) const {
    const QString p = QDir(FDir.path()).filePath("Processado");
    return nome.isEmpty() ? p : QDir(p).filePath(nome);
  }
  QString Copiar(const QString& amostra, const QString& nome = QString()) const {
    const QString destino = Arquivo(nome.isEmpty() ? amostra : nome);
    GravarBytes(destino, LerBytes(Amostra(amostra)));
    return destino;
  }
  // Lines joined with CR LF, in Windows-1252 (the test texts are ASCII or Latin-1).
  QString Escrever(const QString& nome, const QStringList& linhas) const {
    GravarBytes(Arquivo(nome), (linhas.join("\r\n") + "\r\n").toLatin1());
    return Arquivo(nome);
  }

 private:
  QTemporaryDir FDir;
};

// Answers every message box with OK (Yes/No with No) and keeps what was asked.
class TMensagens {
 public:
  TMensagens() {
    FAnterior = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
      Lista.push_back(r);
      return r.Buttons == TMsgButtons::YesNo ? int(mrNo) : int(mrOk);
    });
  }
  ~TMensagens() { SetMessageBoxHook(std::move(FAnterior)); }
  std::vector<TMessageBoxRequest> Lista;

 private:
  TMessageBoxHook FAnterior;
};

// Once the reader shows its dialog: picks `pasta` through "...", ticks the entries named in `marcar`, then
// confirms or cancels. A dialog still open after that is cancelled, so a test never hangs on it.
inline void ResponderDialogo(const QString& pasta, const QStringList& marcar, bool confirmar = true) {
  QTimer::singleShot(0, [=] {
    TFrmSpedImportarTXT* f = FrmSpedImportarTXT;
    if (!f) {
      ADD_FAILURE() << "the import dialog is not shown";
      return;
    }
    auto anterior = TFrmSpedImportarTXT::SetSeletorPasta([pasta](QWidget*, const QString&) { return pasta; });
    f->btnSelecionar->click();
    TFrmSpedImportarTXT::SetSeletorPasta(std::move(anterior));
    for (int i = 0; i < f->ckbImportaTXT->count(); ++i)
      if (marcar.contains(f->ckbImportaTXT->item(i)->text())) f->ckbImportaTXT->item(i)->setCheckState(Qt::Checked);
    (confirmar ? f->pnbConfirmar : f->pnbCancelar)->click();
    if (f->isVisible()) {
      ADD_FAILURE() << "the import dialog stayed open";
      f->reject();
    }
  });
}

}  // namespace ecftest
