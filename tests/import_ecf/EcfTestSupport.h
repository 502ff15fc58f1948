#pragma once
// Shared pieces of the ECF reader tests: a scratch folder with sample files, a folder made read-only, the
// message boxes answered and recorded, the import dialog answered while the reader shows it, and a copy of
// what a reading hands over.
#include "import_ecf/USpedFiscalTXT.h"
#include "import_ecf/USpedImportarTXT.h"
#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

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
  // Lines joined with CR LF, in Windows-1252 (the test texts are ASCII or Latin-1), as given.
  QString Escrever(const QString& nome, const QStringList& linhas) const {
    GravarBytes(Arquivo(nome), (linhas.join("\r\n") + "\r\n").toLatin1());
    return Arquivo(nome);
  }
  // The same closed by the 9999 line that counts them, as a whole file is.
  QString EscreverCom9999(const QString& nome, const QStringList& linhas) const {
    return Escrever(nome, linhas + QStringList{QStringLiteral("|9999|%1|").arg(linhas.size() + 1)});
  }

 private:
  QTemporaryDir FDir;
};

// Makes a folder refuse new files while it lives: write bits off and, for an administrator, whom those do not
// stop, the immutable flag as well.
class TSomenteLeitura {
 public:
  explicit TSomenteLeitura(const QString& pasta) : FPasta(pasta), FPermissoes(QFile::permissions(pasta)) {
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (geteuid() == 0) FImutavel = Marcar(true);
  }
  ~TSomenteLeitura() {
    if (FImutavel) Marcar(false);
    QFile::setPermissions(FPasta, FPermissoes);
  }
  // Whether creating a file in it really fails here.
  bool Ativa() const {
    QTemporaryFile teste(QDir(FPasta).filePath("teste-XXXXXX"));
    return !teste.open();
  }

 private:
  bool Marcar(bool imutavel) const {
    const int fd = ::open(QFile::encodeName(FPasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = imutavel ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
  }
  QString FPasta;
  QFileDevice::Permissions FPermissoes;
  bool FImutavel = false;
};

// Keeps a copy of everything a reading hands over, in the shape of the file: each 0000 with its 0200, each C400
// with its C405 and what hangs from them.
class TColeta : public ecftxt::TDestinoLeitura {
 public:
  ecftxt::TRegistro0000List Lidos0000;
  ecftxt::TRegistroC400List LidosC400;
  QStringList Ordem;  // register codes in the order they came

  void Registro0000(const ecftxt::TRegistro0000& r) override {
    Ordem << "0000";
    ecftxt::TRegistro0000& c = *Lidos0000.New();
    c.Linha = r.Linha;
    c.COD_VER = r.COD_VER;
    c.COD_FIN = r.COD_FIN;
    c.DT_INI = r.DT_INI;
    c.DT_FIN = r.DT_FIN;
    c.NOME = r.NOME;
    c.CNPJ = r.CNPJ;
    c.CPF = r.CPF;
    c.UF = r.UF;
    c.IE = r.IE;
    c.COD_MUN = r.COD_MUN;
    c.IM = r.IM;
    c.SUFRAMA = r.SUFRAMA;
    c.IND_PERFIL = r.IND_PERFIL;
    c.IND_ATIV = r.IND_ATIV;
  }
  void Registro0200(const ecftxt::TRegistro0200& r) override {
    Ordem << "0200";
    Lidos0000.Last().Registro0001->Registro0200.Add(std::make_unique<ecftxt::TRegistro0200>(r));
  }
  void RegistroC400(const ecftxt::TRegistroC400& r) override {
    Ordem << "C400";
    ecftxt::TRegistroC400& c = *LidosC400.New();
    c.Linha = r.Linha;
    c.COD_MOD = r.COD_MOD;
    c.ECF_MOD = r.ECF_MOD;
    c.ECF_FAB = r.ECF_FAB;
    c.ECF_CX = r.ECF_CX;
  }
  void RegistroC405(const ecftxt::TRegistroC405& r) override {
    Ordem << "C405";
    ecftxt::TRegistroC405& c = *LidosC400.Last().RegistroC405.New();
    c.Linha = r.Linha;
    c.DT_DOC = r.DT_DOC;
    c.CRO = r.CRO;
    c.CRZ = r.CRZ;
    c.NUM_COO_FIN = r.NUM_COO_FIN;
    c.GT_FIN = r.GT_FIN;
    c.VL_BRT = r.VL_BRT;
    for (const auto& x : r.RegistroC410) c.RegistroC410.Add(std::make_unique<ecftxt::TRegistroC410>(x));
    for (const auto& x : r.RegistroC490) c.RegistroC490.Add(std::make_unique<ecftxt::TRegistroC490>(x));
    for (const ecftxt::TRegistroC420& t : r.RegistroC420) {
      ecftxt::TRegistroC420& n = *c.RegistroC420.New();
      n.Linha = t.Linha;
      n.COD_TOT_PAR = t.COD_TOT_PAR;
      n.VLR_ACUM_TOT = t.VLR_ACUM_TOT;
      n.NR_TOT = t.NR_TOT;
      n.DESCR_NR_TOT = t.DESCR_NR_TOT;
      for (const auto& x : t.RegistroC425) n.RegistroC425.Add(std::make_unique<ecftxt::TRegistroC425>(x));
    }
    for (const ecftxt::TRegistroC460& t : r.RegistroC460) {
      ecftxt::TRegistroC460& n = *c.RegistroC460.New();
      n.Linha = t.Linha;
      n.COD_MOD = t.COD_MOD;
      n.COD_SIT = t.COD_SIT;
      n.NUM_DOC = t.NUM_DOC;
      n.DT_DOC = t.DT_DOC;
      n.VL_DOC = t.VL_DOC;
      n.VL_PIS = t.VL_PIS;
      n.VL_COFINS = t.VL_COFINS;
      n.CPF_CNPJ = t.CPF_CNPJ;
      n.NOM_ADQ = t.NOM_ADQ;
      for (const auto& x : t.RegistroC470) n.RegistroC470.Add(std::make_unique<ecftxt::TRegistroC470>(x));
    }
  }
};

// The first reading of a file, which must accept it, and a second one into a copy.
inline std::unique_ptr<TColeta> Ler(ecftxt::TSpedFiscalTXT& r, const QString& caminho) {
  auto coleta = std::make_unique<TColeta>();
  const ecftxt::TArquivoECF& a = r.LerArquivoTXT(caminho);
  EXPECT_TRUE(a.Aceito()) << a.Recusa.toStdString();
  if (a.Aceito()) r.LerRegistros(a, *coleta);
  return coleta;
}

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
