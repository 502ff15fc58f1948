// LoadTXT end to end: the dialog answered, ticked files read, then moved into "Processado" — and what happens
// when a file is broken, cannot be moved, or the folder cannot be made.
#include "EcfTestSupport.h"
#include "app_common/uFrmProgresso.h"
#include "import_ecf/USpedFiscalTXT.h"

using namespace ecftxt;
using ecftest::ResponderDialogo;
using ecftest::TMensagens;
using ecftest::TPasta;

namespace {

QStringList Processados(const TPasta& p) {
  return QDir(p.Processado()).entryList(QDir::Files, QDir::Name);
}

}  // namespace

TEST(LoadTXT, ReadsTickedFilesAndMovesThemIntoProcessado) {
  TPasta ecf;
  ecf.Copiar("ecf_caixa01.txt");
  ecf.Copiar("ECF_CAIXA02.TXT");
  ecf.Copiar("ecf_vazio.txt");
  ecf.Copiar("ecf_caixa01.txt", "nao_marcado.txt");
  QDir(ecf.Caminho()).mkdir("old.txt");
  TMensagens msgs;

  TSpedFiscalTXT r;
  ResponderDialogo(ecf.Caminho(), {"ecf_caixa01.txt", "ECF_CAIXA02.TXT", "ecf_vazio.txt", "old.txt"});
  EXPECT_EQ(r.LoadTXT(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)), 1);

  EXPECT_EQ(FrmSpedImportarTXT, nullptr);
  EXPECT_EQ(FrmProgresso, nullptr);
  EXPECT_TRUE(msgs.Lista.empty());
  EXPECT_EQ(r.BlocosContador.BlocoC400Count, 2);
  EXPECT_EQ(r.BlocosContador.Bloco0200Count, 3);
  ASSERT_EQ(r.Registro0000.Count(), 2);
  // The 0200 of each file hang from that file's 0000, whatever order the folder listed them in.
  for (const TRegistro0000& z : r.Registro0000)
    EXPECT_EQ(z.Registro0001->Registro0200.Count(), z.CNPJ == "12345678000195" ? 2 : 1) << z.CNPJ.toStdString();

  // Ticked files moved, the empty one too; the unticked file and the sub-folder stay.
  EXPECT_EQ(Processados(ecf), (QStringList{"ECF_CAIXA02.TXT", "ecf_caixa01.txt", "ecf_vazio.txt"}));
  EXPECT_EQ(ecftest::LerBytes(ecf.Processado("ecf_caixa01.txt")), ecftest::LerBytes(ecftest::Amostra("ecf_caixa01.txt")));
  EXPECT_FALSE(QFile::exists(ecf.Arquivo("ecf_caixa01.txt")));
  EXPECT_TRUE(QFile::exists(ecf.Arquivo("nao_marcado.txt")));
  EXPECT_TRUE(QFileInfo(ecf.Arquivo("old.txt")).isDir());
  EXPECT_TRUE(r.ArquivosNaoMovidos().isEmpty());
}

TEST(LoadTXT, CancelReadsAndMovesNothing) {
  TPasta ecf;
  ecf.Copiar("ecf_caixa01.txt");
  TSpedFiscalTXT r;
  ResponderDialogo(ecf.Caminho(), {"ecf_caixa01.txt"}, false);
  EXPECT_EQ(r.LoadTXT(TDateTime(), TDateTime()), 0);
  EXPECT_EQ(FrmSpedImportarTXT, nullptr);
  EXPECT_TRUE(r.RegistroC400.IsEmpty());
  EXPECT_TRUE(QFile::exists(ecf.Arquivo("ecf_caixa01.txt")));
  EXPECT_FALSE(QFileInfo::exists(ecf.Processado()));
}

TEST(LoadTXT, NameClashLeavesTheFileInPlaceAndSaysSo) {
  TPasta ecf;
  ecf.Copiar("ecf_caixa01.txt");
  ecf.Copiar("ECF_CAIXA02.TXT");
  QDir(ecf.Caminho()).mkdir("Processado");
  ecftest::GravarBytes(ecf.Processado("ecf_caixa01.txt"), "importado ontem");
  TMensagens msgs;

  TSpedFiscalTXT r;
  ResponderDialogo(ecf.Caminho(), {"ecf_caixa01.txt", "ECF_CAIXA02.TXT"});
  EXPECT_EQ(r.LoadTXT(TDateTime(), TDateTime()), 1);

  // Read, but neither file is lost: the one in "Processado" is untouched, the new one stays in the folder.
  EXPECT_EQ(r.BlocosContador.BlocoC400Count, 2);
  EXPECT_EQ(ecftest::LerBytes(ecf.Processado("ecf_caixa01.txt")), "importado ontem");
  EXPECT_EQ(ecftest::LerBytes(ecf.Arquivo("ecf_caixa01.txt")), ecftest::LerBytes(ecftest::Amostra("ecf_caixa01.txt")));
  EXPECT_TRUE(QFile::exists(ecf.Processado("ECF_CAIXA02.TXT")));
  EXPECT_EQ(r.ArquivosNaoMovidos(), QStringList{ecf.Arquivo("ecf_caixa01.txt")});

  ASSERT_EQ(msgs.Lista.size(), 1u);
  EXPECT_EQ(msgs.Lista[0].Icon, TMsgIcon::Warning);
  EXPECT_TRUE(msgs.Lista[0].Text.startsWith("Os arquivos abaixo foram lidos, mas não foram movidos para a pasta " +
                                            ecf.Processado() + ":"))
      << msgs.Lista[0].Text.toStdString();
  EXPECT_TRUE(msgs.Lista[0].Text.endsWith("\n\n" + ecf.Arquivo("ecf_caixa01.txt")));
  EXPECT_FALSE(msgs.Lista[0].Text.contains("ECF_CAIXA02.TXT"));
}

TEST(LoadTXT, BrokenFileStopsTheReadingWithNothingMoved) {
  TPasta ecf;
  ecf.Copiar("ecf_caixa01.txt");
  ecf.Copiar("ECF_CAIXA02.TXT");
  ecf.Copiar("ecf_truncado.txt");
  TSpedFiscalTXT r;
  ResponderDialogo(ecf.Caminho(), {"ecf_caixa01.txt", "ECF_CAIXA02.TXT", "ecf_truncado.txt"});
  try {
    r.LoadTXT(TDateTime(), TDateTime());
    FAIL() << "a truncated file was accepted";
  } catch (const ESpedFiscalTXT& e) {
    EXPECT_EQ(e.Message(), "Arquivo " + ecf.Arquivo("ecf_truncado.txt") +
                               ", linha 9: registro C410 incompleto: 1 campos, são esperados 2.");
  }
  EXPECT_EQ(FrmSpedImportarTXT, nullptr);
  EXPECT_EQ(FrmProgresso, nullptr);
  // Every file stays where it was, the good ones included, so a retry after the fix reads them all.
  for (const char* nome : {"ecf_caixa01.txt", "ECF_CAIXA02.TXT", "ecf_truncado.txt"})
    EXPECT_TRUE(QFile::exists(ecf.Arquivo(nome))) << nome;
  EXPECT_TRUE(Processados(ecf).isEmpty());
  // Nothing read by the failed call waits to be moved later.
  EXPECT_TRUE(r.MoverArquivosProcessados().isEmpty());
  EXPECT_TRUE(QFile::exists(ecf.Arquivo("ecf_caixa01.txt")));
}

TEST(LoadTXT, ProcessadoThatCannotBeCreatedRaises) {
  TPasta ecf;
  ecf.Copiar("ecf_caixa01.txt");
  ecftest::GravarBytes(ecf.Processado(), "um arquivo no lugar da pasta");
  TSpedFiscalTXT r;
  ResponderDialogo(ecf.Caminho(), {"ecf_caixa01.txt"});
  try {
    r.LoadTXT(TDateTime(), TDateTime());
    FAIL() << "no error without the folder";
  } catch (const ESpedFiscalTXT& e) {
    EXPECT_EQ(e.Message(), "Não foi possível criar a pasta " + ecf.Processado() + ".");
  }
  EXPECT_TRUE(QFile::exists(ecf.Arquivo("ecf_caixa01.txt")));
  EXPECT_EQ(FrmSpedImportarTXT, nullptr);
}

TEST(LoadTXT, MovesCanWaitForTheCaller) {
  TPasta ecf;
  ecf.Copiar("ecf_caixa01.txt");
  TSpedFiscalTXT r;
  ResponderDialogo(ecf.Caminho(), {"ecf_caixa01.txt"});
  EXPECT_EQ(r.LoadTXT(TDateTime(), TDateTime(), false), 1);
  EXPECT_EQ(r.BlocosContador.BlocoC400Count, 1);
  EXPECT_TRUE(QFile::exists(ecf.Arquivo("ecf_caixa01.txt")));
  EXPECT_TRUE(r.MoverArquivosProcessados().isEmpty());
  EXPECT_EQ(Processados(ecf), QStringList{"ecf_caixa01.txt"});
  // Each file is moved once.
  EXPECT_TRUE(r.MoverArquivosProcessados().isEmpty());
  EXPECT_TRUE(r.ArquivosNaoMovidos().isEmpty());
}
