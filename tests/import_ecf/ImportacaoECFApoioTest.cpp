// Pieces of the import without a database: the days "Yes" replaces, a failed step that keeps the database's
// error code, and the closing report's list of unknown items.
#include "EcfTestSupport.h"
#include "import_ecf/ImportacaoECFApoio.h"
#include "platform/data/DatabaseError.h"

using namespace importacaoecf;

namespace {

ecftxt::TArquivoECF Arquivo(TDateTime primeiro, TDateTime ultimo) {
  ecftxt::TArquivoECF a;
  a.Resumo.PrimeiroDia = primeiro;
  a.Resumo.UltimoDia = ultimo;
  return a;
}

}  // namespace

TEST(ImportacaoECFApoio, DaysBroughtAreEachFilesFirstToLastReductionZ) {
  TDias dias;
  EXPECT_TRUE(dias.Vazio());
  dias.Incluir(Arquivo(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 5)));
  dias.Incluir(Arquivo(EncodeDate(2024, 3, 20), EncodeDate(2024, 3, 20)));
  dias.Incluir(Arquivo(TDateTime(), TDateTime()));  // a file without dated reductions Z brings no day
  EXPECT_FALSE(dias.Vazio());
  // Days between two files' ranges are not brought; the time of day does not matter.
  for (int d : {1, 3, 5, 20})
    EXPECT_TRUE(dias.Contem(EncodeDateTime(2024, 3, d, 23, 59, 0))) << d;
  for (int d : {6, 19, 21})
    EXPECT_FALSE(dias.Contem(EncodeDate(2024, 3, d))) << d;
  EXPECT_FALSE(dias.Contem(TDateTime()));  // a stored reduction Z without date is never replaced
  // A consolidation over a period meets the days when any of them falls in it.
  EXPECT_TRUE(dias.Cruza(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)));
  EXPECT_TRUE(dias.Cruza(EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 10)));
  EXPECT_FALSE(dias.Cruza(EncodeDate(2024, 3, 6), EncodeDate(2024, 3, 19)));
  EXPECT_FALSE(dias.Cruza(EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)));
}

// A failed step is named in Portuguese, and a database refusal keeps its kind and code: a lost connection must
// still be recognised as one by the program's handler.
TEST(ImportacaoECFApoio, AFailedStepIsNamedAndKeepsTheDatabaseErrorCode) {
  try {
    Etapa("recalcular o bloco E", [] { throw EDBEngineError("Lost connection to server during query", 2013); });
    FAIL() << "nothing raised";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.ErrorCode(), 2013);
    EXPECT_EQ(e.Message(),
              "Erro ao recalcular o bloco E. Nada foi importado.\n\nLost connection to server during query");
  }
  try {
    Etapa("recalcular o bloco M", [] { throw Exception("Campo X inválido"); });
    FAIL() << "nothing raised";
  } catch (const EDatabaseError&) {
    FAIL() << "a plain error became a database error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Erro ao recalcular o bloco M. Nada foi importado.\n\nCampo X inválido");
  }
  // An abort has been told already: it passes untouched.
  EXPECT_THROW(Etapa("excluir", [] { throw EAbort(); }), EAbort);
}

// Unknown items are grouped by file and code, with their first line and how often they came; a long list is cut
// with the count of what is left out, and given whole in the details.
TEST(ImportacaoECFApoio, ReportListsUnknownItemsOncePerFileAndCode) {
  TRelatorioImportacao r(geracao::TEscrituracao::Contribuicoes);
  r.Desconhecido("a.txt", 12, "X");
  r.Desconhecido("a.txt", 30, "X");
  r.Desconhecido("b.txt", 7, "X");
  for (int i = 0; i < 60; ++i) r.Desconhecido("c.txt", 100 + i, QString("ITEM%1").arg(i));
  ecftxt::TSpedFiscalTXT leitor;
  const TMessageBoxRequest caixa = Relatorio(leitor, r, {});
  const QString& texto = caixa.Text;
  EXPECT_TRUE(texto.contains("\n- a.txt, linha 12: item X (2 ocorrências)\n- b.txt, linha 7: item X\n- c.txt, linha 100: "
                             "item ITEM0\n"))
      << texto.toStdString();
  EXPECT_TRUE(texto.endsWith("- c.txt, linha 147: item ITEM47\n- e mais 12 itens: veja a lista completa nos "
                             "detalhes."))
      << texto.toStdString();
  EXPECT_FALSE(texto.contains("ITEM48"));
  EXPECT_TRUE(texto.startsWith("Nenhum arquivo foi importado."));
  EXPECT_EQ(caixa.Icon, TMsgIcon::Warning);
  // Every one of them in the details.
  EXPECT_TRUE(caixa.Detalhes.endsWith("- c.txt, linha 158: item ITEM58\n- c.txt, linha 159: item ITEM59"))
      << caixa.Detalhes.toStdString();
  EXPECT_EQ(caixa.Detalhes.count("\n- "), 62);

  // A short list needs no details.
  TRelatorioImportacao curto(geracao::TEscrituracao::Contribuicoes);
  curto.Desconhecido("a.txt", 1, "X");
  EXPECT_TRUE(Relatorio(leitor, curto, {}).Detalhes.isEmpty());
}

// Many files of one establishment (a month of daily files brought again) read as one line in the box, their
// counts summed over the days of them all; each file keeps its line in the details. A few files keep theirs.
TEST(ImportacaoECFApoio, ManyFilesOfOneEstablishmentAreOneLineWithEachFileInTheDetails) {
  ecftest::TPasta pasta;
  ecftxt::TSpedFiscalTXT leitor;
  TRelatorioImportacao r(geracao::TEscrituracao::Contribuicoes);
  for (int dia = 1; dia <= 12; ++dia) {
    const QString nome = QString("ecf_%1.txt").arg(dia, 2, 10, QChar('0'));
    const ecftxt::TArquivoECF& a = leitor.LerArquivoTXT(pasta.Copiar("ecf_caixa01.txt", nome));
    ASSERT_TRUE(a.Aceito()) << a.Recusa.toStdString();
    TRelatorioImportacao::TArquivo& gravado = r.Arquivos[a.Caminho()];
    gravado.Estabelecimento = "12345678000195";
    gravado.ReducoesRepetidas = a.Resumo.Contador.BlocoC405Count;
  }
  const ecftxt::TArquivoECF& primeiro = leitor.Arquivos().front();
  const long long reducoes = primeiro.Resumo.Contador.BlocoC405Count;
  const QString dias = QString("dias %1 a %2")
                           .arg(FormatDateTime("dd/mm/yyyy", primeiro.Resumo.PrimeiroDia),
                                FormatDateTime("dd/mm/yyyy", primeiro.Resumo.UltimoDia));

  const TMessageBoxRequest caixa = Relatorio(leitor, r, {});
  EXPECT_EQ(caixa.Text, QString("Nenhum registro novo foi importado: os arquivos só trazem o que a escrituração já "
                                "tem.\n- 12 arquivos (ecf_01.txt a ecf_12.txt): estabelecimento 12.345.678/0001-95; "
                                "%1 (%2 reduções Z); nenhum registro novo; reduções Z repetidas, não gravadas de "
                                "novo: %2.")
                            .arg(dias)
                            .arg(12 * reducoes));
  EXPECT_TRUE(caixa.Detalhes.startsWith("Arquivos importados, um a um:\n- ecf_01.txt: estabelecimento "
                                        "12.345.678/0001-95; " + dias))
      << caixa.Detalhes.toStdString();
  EXPECT_EQ(caixa.Detalhes.count("\n- ecf_"), 12);

  // Ten files or fewer: one line each, no details.
  r.Arquivos.erase(leitor.Arquivos().back().Caminho());
  r.Arquivos.erase(leitor.Arquivos()[10].Caminho());
  const TMessageBoxRequest poucos = Relatorio(leitor, r, {});
  EXPECT_EQ(poucos.Text.count("\n- ecf_"), 10) << poucos.Text.toStdString();
  EXPECT_TRUE(poucos.Detalhes.isEmpty());
}

// A count of one reads in the singular: a file of one reduction Z, one unknown item beyond those the box lists.
TEST(ImportacaoECFApoio, ReportCountsOfOneReadInTheSingular) {
  ecftest::TPasta pasta;
  ecftxt::TSpedFiscalTXT leitor;
  const ecftxt::TArquivoECF& a = leitor.LerArquivoTXT(pasta.Copiar("ecf_caixa01.txt"));
  ASSERT_TRUE(a.Aceito()) << a.Recusa.toStdString();
  ASSERT_EQ(a.Resumo.Contador.BlocoC405Count, 1);
  TRelatorioImportacao r(geracao::TEscrituracao::Contribuicoes);
  TRelatorioImportacao::TArquivo& gravado = r.Arquivos[a.Caminho()];
  gravado.Estabelecimento = "12345678000195";
  gravado.Gravados["C405"] = 1;
  for (int i = 0; i < 51; ++i) r.Desconhecido("c.txt", 100 + i, QString("ITEM%1").arg(i));

  const QString texto = Relatorio(leitor, r, {}).Text;
  EXPECT_TRUE(texto.contains("- ecf_caixa01.txt: estabelecimento 12.345.678/0001-95; dias 01/03/2024 a 01/03/2024 "
                             "(1 redução Z); gravados C405: 1."))
      << texto.toStdString();
  EXPECT_TRUE(texto.endsWith("- e mais 1 item: veja a lista completa nos detalhes.")) << texto.toStdString();
}
