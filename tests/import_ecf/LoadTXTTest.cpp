// LoadTXT end to end: the dialog answered and the ticked files given their first reading, with nothing moved;
// then whether the accepted files can go into "Processado", and their move.
#include "EcfTestSupport.h"
#include "app_common/uFrmProgresso.h"
#include "import_ecf/USpedFiscalTXT.h"

using namespace ecftxt;
using ecftest::ResponderDialogo;
using ecftest::TMensagens;
using ecftest::TPasta;

namespace {

// Plain files only, sorted by QDir::Name, which is case-sensitive, so upper-case names come first.
QStringList Processados(const TPasta& p) {
  return QDir(p.Processado()).entryList(QDir::Files, QDir::Name);
}

// Splits the reader's files into accepted and refused names and sorts them, so assertions do not
// depend on reading order.
QStringList Nomes(const TSpedFiscalTXT& r, bool aceitos) {
  QStringList nomes;
  for (const TArquivoECF& a : r.Arquivos())
    if (a.Aceito() == aceitos) nomes << a.Nome;
  nomes.sort();
  return nomes;
}

// A reader that has given `nomes` (files of `ecf`) their first reading through the dialog.
void Carregar(TSpedFiscalTXT& r, const TPasta& ecf, const QStringList& nomes) {
  // Arranges for the dialog to answer with this folder and these ticked names; LoadTXT returns 1
  // when the dialog is confirmed, and 0 when ResponderDialogo is told to cancel, as
  // CancelReadsNothing shows.
  ResponderDialogo(ecf.Caminho(), nomes);
  ASSERT_EQ(r.LoadTXT(TDateTime(), TDateTime()), 1);
}

}  // namespace

TEST(LoadTXT, ReadsTickedFilesAndMovesNothing) {
  TPasta ecf;
  ecf.Copiar("ecf_caixa01.txt");
  ecf.Copiar("ECF_CAIXA02.TXT");
  ecf.Copiar("ecf_vazio.txt");
  ecf.Copiar("ecf_truncado.txt");
  // Same content under another name, but never ticked, so it is never read.
  ecf.Copiar("ecf_caixa01.txt", "nao_marcado.txt");
  // A ticked sub-folder named like a TXT file.
  QDir(ecf.Caminho()).mkdir("old.txt");
  TMensagens msgs;

  TSpedFiscalTXT r;
  Carregar(r, ecf, {"ecf_caixa01.txt", "ECF_CAIXA02.TXT", "ecf_vazio.txt", "ecf_truncado.txt", "old.txt"});

  // After LoadTXT, the global dialog and progress pointers are back to null.
  EXPECT_EQ(FrmSpedImportarTXT, nullptr);
  EXPECT_EQ(FrmProgresso, nullptr);
  // Refused files raise no message during LoadTXT; their reasons stay in each file's Recusa.
  EXPECT_TRUE(msgs.Lista.empty());
  // The sub-folder is no file and is passed over; the empty and the truncated files are refused.
  EXPECT_EQ(Nomes(r, true), (QStringList{"ECF_CAIXA02.TXT", "ecf_caixa01.txt"}));
  EXPECT_EQ(Nomes(r, false), (QStringList{"ecf_truncado.txt", "ecf_vazio.txt"}));
  // The counters cover accepted files only: one C400 from each, and 0200 items two plus one.
  EXPECT_EQ(r.BlocosContador.BlocoC400Count, 2);
  EXPECT_EQ(r.BlocosContador.Bloco0200Count, 3);
  // Nothing moves before the registers are stored.
  EXPECT_FALSE(QFileInfo::exists(ecf.Processado()));
  // The refused files stay where they are, too.
  for (const char* nome : {"ecf_caixa01.txt", "ECF_CAIXA02.TXT", "ecf_vazio.txt", "ecf_truncado.txt"})
    EXPECT_TRUE(QFile::exists(ecf.Arquivo(nome))) << nome;
}

TEST(LoadTXT, CancelReadsNothing) {
  TPasta ecf;
  ecf.Copiar("ecf_caixa01.txt");
  TSpedFiscalTXT r;
  // The third argument makes the dialog cancel.
  ResponderDialogo(ecf.Caminho(), {"ecf_caixa01.txt"}, false);
  EXPECT_EQ(r.LoadTXT(TDateTime(), TDateTime()), 0);
  EXPECT_EQ(FrmSpedImportarTXT, nullptr);
  EXPECT_TRUE(r.Arquivos().empty());
  // Nothing was read, so AlgumAceito is false on an empty Arquivos.
  EXPECT_FALSE(r.AlgumAceito());
}

TEST(LoadTXT, AcceptedFilesMoveIntoProcessadoRefusedOnesStay) {
  TPasta ecf;
  ecf.Copiar("ecf_caixa01.txt");
  ecf.Copiar("ECF_CAIXA02.TXT");
  ecf.Copiar("ecf_truncado.txt");
  TSpedFiscalTXT r;
  Carregar(r, ecf, {"ecf_caixa01.txt", "ECF_CAIXA02.TXT", "ecf_truncado.txt"});

  // An empty string means every accepted file can be moved.
  EXPECT_EQ(r.VerificarProcessado(), "");
  EXPECT_TRUE(QFileInfo(ecf.Processado()).isDir());  // made by the check
  EXPECT_TRUE(Processados(ecf).isEmpty());
  // Returns the source paths of files that could not be moved; an empty list means all moved.
  EXPECT_TRUE(r.MoverArquivosProcessados().isEmpty());
  EXPECT_EQ(Processados(ecf), (QStringList{"ECF_CAIXA02.TXT", "ecf_caixa01.txt"}));
  // The move keeps the file byte for byte.
  EXPECT_EQ(ecftest::LerBytes(ecf.Processado("ecf_caixa01.txt")), ecftest::LerBytes(ecftest::Amostra("ecf_caixa01.txt")));
  // The refused file is not moved.
  EXPECT_TRUE(QFile::exists(ecf.Arquivo("ecf_truncado.txt")));
  // The check found no trace of its own behind it.
  EXPECT_EQ(QDir(ecf.Caminho()).entryList(QDir::Files | QDir::Hidden), QStringList{"ecf_truncado.txt"});
}

// Before anything is stored: every reason an accepted file could not be moved afterwards stops the import.
TEST(LoadTXT, ProcessadoThatWouldRefuseAFileIsFoundBeforehand) {
  {
    // Each block builds its own folders and reader; SCOPED_TRACE labels any failure with the case.
    SCOPED_TRACE("a file of the same name is already there");
    TPasta ecf;
    ecf.Copiar("ecf_caixa01.txt");
    ecf.Copiar("ECF_CAIXA02.TXT");
    QDir(ecf.Caminho()).mkdir("Processado");
    // A leftover with the same name as an accepted file, holding other content.
    ecftest::GravarBytes(ecf.Processado("ecf_caixa01.txt"), "importado ontem");
    TSpedFiscalTXT r;
    Carregar(r, ecf, {"ecf_caixa01.txt", "ECF_CAIXA02.TXT"});
    // The message names both the folder and the colliding file.
    EXPECT_EQ(r.VerificarProcessado(),
              "A pasta " + ecf.Processado() +
                  " já tem um arquivo chamado ecf_caixa01.txt, talvez de uma importação anterior. Nada foi "
                  "importado: confira os dois arquivos e retire um deles antes de importar de novo.");
    // The check leaves the leftover untouched.
    EXPECT_EQ(ecftest::LerBytes(ecf.Processado("ecf_caixa01.txt")), "importado ontem");
  }
  {
    SCOPED_TRACE("the folder cannot be made");
    TPasta ecf;
    ecf.Copiar("ecf_caixa01.txt");
    // A plain file at the Processado path keeps the folder from being created.
    ecftest::GravarBytes(ecf.Processado(), "um arquivo no lugar da pasta");
    TSpedFiscalTXT r;
    Carregar(r, ecf, {"ecf_caixa01.txt"});
    EXPECT_EQ(r.VerificarProcessado(), "Não foi possível criar a pasta " + ecf.Processado() +
                                           " (há um arquivo no lugar da pasta \"" + ecf.Processado() +
                                           "\"). Nada foi importado.");
  }
  {
    SCOPED_TRACE("the folder takes no files");
    TPasta ecf;
    ecf.Copiar("ecf_caixa01.txt");
    QDir(ecf.Caminho()).mkdir("Processado");
    TSpedFiscalTXT r;
    Carregar(r, ecf, {"ecf_caixa01.txt"});
    // The folder is read-only for the lifetime of somenteLeitura; GTEST_SKIP returns from the
    // whole test, so when Ativa is false the remaining block does not run either.
    ecftest::TSomenteLeitura somenteLeitura(ecf.Processado());
    if (!somenteLeitura.Ativa()) GTEST_SKIP() << "no way to make a folder read-only here";
    EXPECT_EQ(r.VerificarProcessado(), "Não é possível gravar na pasta " + ecf.Processado() +
                                           ", para onde os arquivos importados são movidos. Nada foi importado.");
  }
  {
    SCOPED_TRACE("the file's own folder lets nothing out");
    TPasta ecf;
    ecf.Copiar("ecf_caixa01.txt");
    QDir(ecf.Caminho()).mkdir("Processado");
    TSpedFiscalTXT r;
    Carregar(r, ecf, {"ecf_caixa01.txt"});
    // Moving a file out removes an entry from its folder, so a read-only source folder also blocks
    // the move.
    ecftest::TSomenteLeitura somenteLeitura(ecf.Caminho());
    if (!somenteLeitura.Ativa()) GTEST_SKIP() << "no way to make a folder read-only here";
    // Only the start is fixed; the failure output calls VerificarProcessado again to show the
    // whole text.
    EXPECT_TRUE(r.VerificarProcessado().startsWith("Não é possível retirar arquivos da pasta " + ecf.Caminho()))
        << r.VerificarProcessado().toStdString();
  }
}

TEST(LoadTXT, AMoveRefusedAfterAllLeavesTheFileInPlaceAndSaysWhich) {
  TPasta ecf;
  ecf.Copiar("ecf_caixa01.txt");
  ecf.Copiar("ECF_CAIXA02.TXT");
  TSpedFiscalTXT r;
  Carregar(r, ecf, {"ecf_caixa01.txt", "ECF_CAIXA02.TXT"});
  // The check passes before the collision appears.
  ASSERT_EQ(r.VerificarProcessado(), "");
  // Someone else puts a file of that name there in the meantime: it is not overwritten.
  ecftest::GravarBytes(ecf.Processado("ecf_caixa01.txt"), "de outro");
  // The failed move is reported by its source path.
  EXPECT_EQ(r.MoverArquivosProcessados(), QStringList{ecf.Arquivo("ecf_caixa01.txt")});
  EXPECT_EQ(ecftest::LerBytes(ecf.Processado("ecf_caixa01.txt")), "de outro");
  EXPECT_TRUE(QFile::exists(ecf.Arquivo("ecf_caixa01.txt")));
  // One failed move does not stop the others.
  EXPECT_TRUE(QFile::exists(ecf.Processado("ECF_CAIXA02.TXT")));
}
