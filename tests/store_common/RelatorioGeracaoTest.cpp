// The generation report: its notes name the document and register, repeat nothing, and reach the user as one
// list in one box; an error that stops a generation names where it stopped and keeps its kind. Another command
// (the printer files' import) keeps its notes on lines of files in a report of its own titles.
#include "app/ShellTestSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"

#include <gtest/gtest.h>

using geracao::TDocumentoGeracao;
using geracao::TRelatorioGeracao;

namespace {

const TDocumentoGeracao kNota{"55", "1", "123", EncodeDate(2024, 3, 5)};

TEST(RelatorioGeracaoTest, NotesNameTheirDocumentAndAreListedOnce)
{
    TRelatorioGeracao r;
    r.Documento(kNota);
    r.Anotar("0200", "DESCR_ITEM", "Parafuso", "texto de 300 caracteres cortado em 255");
    // The same item met again by a later document is not listed again.
    r.Documento({"55", "1", "124", EncodeDate(2024, 3, 6)});
    r.Anotar("0200", "DESCR_ITEM", "Parafuso", "texto de 300 caracteres cortado em 255");
    r.Anotar("C100", "NUM_DOC", "ABC", "número de documento inválido: documento não gerado");
    r.SemDocumento();
    r.Anotar("H010", "COD_ITEM", QString(), "item sem unidade");

    ASSERT_EQ(r.Ocorrencias().size(), 3u);
    EXPECT_EQ(r.Ocorrencias()[0].Texto(),
              "Documento modelo 55, série 1, número 123, de 05/03/2024 - registro 0200, campo DESCR_ITEM, valor "
              "\"Parafuso\": texto de 300 caracteres cortado em 255");
    EXPECT_EQ(r.Ocorrencias()[1].Documento.Numero, "124");
    EXPECT_EQ(r.Ocorrencias()[2].Texto(), "registro H010, campo COD_ITEM: item sem unidade");
    EXPECT_EQ(r.Texto().count('\n'), 2);

    r.Iniciar();
    EXPECT_TRUE(r.Vazio());
    EXPECT_TRUE(r.DocumentoAtual().Vazio());
}

// A note of the file as a whole (what it lacks) names no document, whichever the report stands at, and the
// document and register stay for the notes after it; it is listed once too.
TEST(RelatorioGeracaoTest, NotesOfTheFileNameNoDocumentAndLeaveTheCurrentOne)
{
    TRelatorioGeracao r;
    r.Documento(kNota);
    r.Registro("C170");
    r.AnotarNoArquivo("E116", "VL_OR", "10,00", "obrigação a recolher não informada");
    r.AnotarNoArquivo("E116", "VL_OR", "10,00", "obrigação a recolher não informada");
    EXPECT_EQ(r.DocumentoAtual().Numero, "123");
    EXPECT_EQ(r.RegistroAtual(), "C170");
    r.Anotar("C170", "UNID", "kg", "unidade sem cadastro");

    ASSERT_EQ(r.Ocorrencias().size(), 2u);
    EXPECT_EQ(r.Ocorrencias()[0].Texto(), "registro E116, campo VL_OR, valor \"10,00\": obrigação a recolher não "
                                          "informada");
    EXPECT_EQ(r.Ocorrencias()[1].Documento.Numero, "123");
}

TEST(RelatorioGeracaoTest, ErrorNamesDocumentAndRegisterAndKeepsItsKind)
{
    TRelatorioGeracao r;
    r.Documento(kNota);
    r.Registro("C170");
    try {
        try {
            throw EDBEngineError("Data too long for column 'COD_NCM' at row 1", 1406);
        } catch (Exception& e) {
            r.NomearErro(e);
            r.NomearErro(e);  // a second pass on the way out adds nothing
            throw;
        }
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1406);
        EXPECT_EQ(e.Message(), "Erro ao gerar o documento modelo 55, série 1, número 123, de 05/03/2024, registro "
                               "C170:\r\nData too long for column 'COD_NCM' at row 1");
    }

    // Without a document the register alone; without either, the error as it came.
    Exception semDocumento("falhou");
    r.SemDocumento();
    r.Registro("H010");
    r.NomearErro(semDocumento);
    EXPECT_EQ(semDocumento.Message(), "Erro ao gerar o registro H010:\r\nfalhou");
    Exception nada("falhou");
    TRelatorioGeracao vazio;
    vazio.NomearErro(nada);
    EXPECT_EQ(nada.Message(), "falhou");
}

// What the server says of itself (a setting it runs with, a lost connection) or of another user's work that met
// this one (a deadlock) is told as it came, without the document that happened to be in front.
TEST(RelatorioGeracaoTest, AServerFaultNamesNoDocument)
{
    TRelatorioGeracao r;
    r.Documento(kNota);
    r.Registro("C190");
    EServerError ajuste("O servidor MySQL não mostrou as chaves das linhas que acabou de gravar.");
    EDBEngineError perdida("Lost connection to server during query", 2013);
    EBatchRowError recusada("O banco de dados recusou a linha 3 da tabela REGISTROC190: Lost connection", 2013,
                            "REGISTROC190", QString(), 3, {});
    EDBEngineError impasse("Outro usuário alterava os mesmos dados do banco de dados \"sped\" ao mesmo tempo", 1213);
    for (Exception* e : std::initializer_list<Exception*>{&ajuste, &perdida, &recusada, &impasse}) {
        const QString antes = e->Message();
        r.NomearErro(*e);
        EXPECT_EQ(e->Message(), antes);
    }
}

TEST(RelatorioGeracaoTest, ShowsTheWholeListInOneBoxAndNothingWhenEmpty)
{
    shelltest::MessageRecorder gravadas;
    TRelatorioGeracao r;
    r.Mostrar(nullptr);
    EXPECT_TRUE(gravadas.Messages.empty());

    r.Documento(kNota);
    for (int i = 0; i < 25; ++i)
        r.Anotar("C170", "COD_ITEM", QString::number(i), QString("item não gerado, motivo %1").arg(QChar('a' + i)));
    r.Mostrar(nullptr);
    ASSERT_EQ(gravadas.Messages.size(), 1u);
    const TMessageBoxRequest& caixa = gravadas.Messages[0];
    EXPECT_EQ(caixa.Caption, "Relatório da geração");
    EXPECT_EQ(caixa.Icon, TMsgIcon::Warning);
    EXPECT_TRUE(caixa.Text.startsWith("A escrituração foi gerada com estas observações (25):"));
    EXPECT_TRUE(caixa.Text.contains("valor \"19\""));
    EXPECT_FALSE(caixa.Text.contains("valor \"20\""));
    EXPECT_TRUE(caixa.Text.endsWith("... e mais 5 (veja os detalhes)."));
    // Every note is in the details.
    EXPECT_EQ(caixa.Detalhes, r.Texto());
    EXPECT_TRUE(caixa.Detalhes.contains("valor \"24\""));
}

// Notes of one register, field and reason make one entry: its count (and total where the notes carry an amount)
// on the entry's line, each note's document, item and value beneath it; the numbers that differ from one note to
// another are left out of the entry's reason, those all share are kept.
TEST(RelatorioGeracaoTest, NotesOfOneRegisterFieldAndReasonAreOneEntryWithTheirDocumentsBeneath)
{
    TRelatorioGeracao r;
    const char* const kTotal = "o ERP informa %1; os registros C190 do documento somam %2: gravado o valor do ERP";
    const struct {
        const char* numero;
        int dia;
        const char *erp, *c190;
    } notas[] = {{"10", 3, "100,00", "100,12"}, {"11", 4, "50,00", "50,01"}, {"12", 4, "7,00", "7,30"}};
    for (const auto& n : notas) {
        r.Documento({"55", "1", n.numero, EncodeDate(2025, 6, n.dia)});
        r.AnotarItem("C100", 0, "VL_DOC", n.erp, QString(kTotal).arg(n.erp, n.c190));
    }
    // A reason of its own for a note of the same register and field, and two items of one document.
    r.AnotarItem("C100", 0, "VL_DOC", "7,00", "valor negativo, que o leiaute não aceita: gravado 0,00");
    r.Documento({"55", "1", "13", EncodeDate(2025, 6, 5)});
    r.AnotarItem("C170", 1, "UNID", "", "unidade sem cadastro");
    r.AnotarItem("C170", 2, "UNID", "", "unidade sem cadastro");

    const std::vector<geracao::TEntradaRelatorio> entradas = r.Entradas();
    ASSERT_EQ(entradas.size(), 3u);
    EXPECT_EQ(entradas[0].Cabecalho(),
              "registro C100, campo VL_DOC: o ERP informa …; os registros C190 do documento somam …: gravado o "
              "valor do ERP (3 documentos)");
    EXPECT_EQ(entradas[0].Texto(),
              entradas[0].Cabecalho() +
                  "\n    Documento modelo 55, série 1, número 10, de 03/06/2025, valor \"100,00\": o ERP informa "
                  "100,00; os registros C190 do documento somam 100,12: gravado o valor do ERP"
                  "\n    Documento modelo 55, série 1, número 11, de 04/06/2025, valor \"50,00\": o ERP informa "
                  "50,00; os registros C190 do documento somam 50,01: gravado o valor do ERP"
                  "\n    Documento modelo 55, série 1, número 12, de 04/06/2025, valor \"7,00\": o ERP informa "
                  "7,00; os registros C190 do documento somam 7,30: gravado o valor do ERP");
    // Alone, a note keeps its one line.
    EXPECT_EQ(entradas[1].Texto(), "Documento modelo 55, série 1, número 12, de 04/06/2025 - registro C100, campo "
                                   "VL_DOC, valor \"7,00\": valor negativo, que o leiaute não aceita: gravado 0,00");
    EXPECT_EQ(entradas[2].Texto(),
              "registro C170, campo UNID: unidade sem cadastro (2 ocorrências num documento)\n"
              "    Documento modelo 55, série 1, número 13, de 05/06/2025, item 1, valor \"\"\n"
              "    Documento modelo 55, série 1, número 13, de 05/06/2025, item 2, valor \"\"");
    EXPECT_EQ(r.Texto(), entradas[0].Texto() + "\n" + entradas[1].Texto() + "\n" + entradas[2].Texto());
}

// A motive of the caller's own: one entry per value where it says so (an ST amount per UF) with the notes'
// amounts summed; what the validator refuses opens the list and the box, under a line of its own.
TEST(RelatorioGeracaoTest, AMotiveGroupsByValueSumsItsAmountsAndARefusalComesFirst)
{
    shelltest::MessageRecorder gravadas;
    TRelatorioGeracao r;
    const QString motivo = "ICMS ST para UF sem inscrição de substituto (0015): não apurado no E200";
    const struct {
        const char *numero, *uf;
        int valor;
    } notas[] = {{"1", "SP", 10}, {"2", "PR", 5}, {"3", "SP", 7}};
    for (const auto& n : notas) {
        r.Documento({"55", "1", n.numero, EncodeDate(2025, 6, 2)});
        r.Anotar("E200", "UF", n.uf, QString("ICMS ST de %1,00 para UF sem inscrição de substituto (0015): não "
                                             "apurado no E200").arg(n.valor),
                 {.Texto = motivo, .PorValor = true, .Montante = Currency(n.valor)});
    }
    r.Documento({"55", "1", "4", EncodeDate(2025, 6, 3)});
    r.AnotarNoArquivo("E116", "VL_OR", "12,00", "obrigação a recolher não informada", {.Recusa = true});

    const std::vector<geracao::TEntradaRelatorio> entradas = r.Entradas();
    ASSERT_EQ(entradas.size(), 3u);
    EXPECT_TRUE(entradas[0].Recusa);
    EXPECT_EQ(entradas[0].Texto(), "registro E116, campo VL_OR, valor \"12,00\": obrigação a recolher não informada");
    EXPECT_EQ(entradas[1].Cabecalho(), "registro E200, campo UF, valor \"SP\": " + motivo +
                                           " (2 documentos, total 17,00)");
    EXPECT_TRUE(entradas[1].Texto().endsWith("\n    Documento modelo 55, série 1, número 3, de 02/06/2025: ICMS ST "
                                             "de 7,00 para UF sem inscrição de substituto (0015): não apurado no "
                                             "E200"));
    EXPECT_EQ(entradas[2].Cabecalho(), "Documento modelo 55, série 1, número 2, de 02/06/2025 - registro E200, "
                                       "campo UF, valor \"PR\": ICMS ST de 5,00 para UF sem inscrição de "
                                       "substituto (0015): não apurado no E200");

    r.Mostrar(nullptr);
    ASSERT_EQ(gravadas.Messages.size(), 1u);
    EXPECT_EQ(gravadas.Messages[0].Text,
              "A escrituração foi gerada com estas observações (3):\n\n"
              "O validador do SPED recusa o arquivo enquanto estas valerem (1):\n- " +
                  entradas[0].Cabecalho() + "\n\nDemais observações (2):\n- " + entradas[1].Cabecalho() + "\n- " +
                  entradas[2].Cabecalho());
    EXPECT_TRUE(gravadas.Messages[0].Detalhes.startsWith("O validador do SPED recusa o arquivo enquanto estas "
                                                         "valerem (1):\n" + entradas[0].Texto() +
                                                         "\nDemais observações (2):\n" + entradas[1].Texto()));
}

// A note whose amount its entry sums stands for its document: two documents of one value and one amount are two
// notes, and the entry counts and totals both; the same document met again (its second analytic row) is one. A note
// without an amount keeps the once-per-value rule.
TEST(RelatorioGeracaoTest, ANoteWithAnAmountIsListedForEveryDocumentThatGivesIt)
{
    TRelatorioGeracao r;
    const QString motivo = "ICMS ST para UF sem inscrição de substituto (0015): não apurado no E200";
    const QString nota = "ICMS ST de 10,00 para UF sem inscrição de substituto (0015): não apurado no E200";
    for (const char* numero : {"1", "2", "2"}) {
        r.Documento({"55", "1", numero, EncodeDate(2025, 6, 2)});
        r.Anotar("E200", "UF", "GO", nota, {.Texto = motivo, .PorValor = true, .Montante = Currency(10)});
        r.Anotar("0200", "DESCR_ITEM", "Parafuso", "texto de 300 caracteres cortado em 255");
    }
    // Lines of files: each line its own.
    for (const int linha : {3, 4}) {
        r.Documento(TDocumentoGeracao::LinhaDeArquivo("caixa.txt", linha));
        r.Anotar("C490", "VL_OPR", "-1", "valor negativo", {.Montante = Currency(1)});
    }

    const std::vector<geracao::TEntradaRelatorio> entradas = r.Entradas();
    ASSERT_EQ(entradas.size(), 3u) << r.Texto().toStdString();
    EXPECT_EQ(entradas[0].Cabecalho(), "registro E200, campo UF, valor \"GO\": " + motivo +
                                           " (2 documentos, total 20,00)");
    EXPECT_EQ(entradas[0].Ocorrencias[1]->Documento.Numero, "2");
    EXPECT_EQ(entradas[1].Ocorrencias.size(), 1u);  // the item, once
    EXPECT_TRUE(entradas[2].Cabecalho().endsWith("(2 linhas de um arquivo, total 2,00)"))
        << entradas[2].Cabecalho().toStdString();
}

// Two suppliers' invoices of one model, series, number and date, their stored rows' keys apart, are two documents:
// each has its notes, of its own and of its items, and the entries count both; the same row met again is one note,
// as is a description met again without a key.
TEST(RelatorioGeracaoTest, DocumentsOfOneDescriptionApartByTheirKeysAreTwoDocuments)
{
    TRelatorioGeracao r;
    const QString motivo = "ICMS ST para UF sem inscrição de substituto (0015): não apurado no E200";
    const QString nota = "ICMS ST de 7,50 para UF sem inscrição de substituto (0015): não apurado no E200";
    for (const char* chave : {"C100\x1f" "10", "C100\x1f" "11", "C100\x1f" "10", "", ""}) {
        TDocumentoGeracao documento{"55", "1", "34", EncodeDate(2024, 3, 20)};
        documento.Chave = QString::fromLatin1(chave);
        r.Documento(documento);
        r.Anotar("E200", "UF", "PR", nota, {.Texto = motivo, .PorValor = true, .Montante = Currency(7.5)});
        r.AnotarItem("C170", 1, "CST_ICMS", "60", "CST de dois dígitos completado com a origem: 060");
    }

    const std::vector<geracao::TEntradaRelatorio> entradas = r.Entradas();
    ASSERT_EQ(entradas.size(), 2u) << r.Texto().toStdString();
    EXPECT_EQ(entradas[0].Cabecalho(), "registro E200, campo UF, valor \"PR\": " + motivo +
                                           " (3 documentos, total 22,50)");
    EXPECT_TRUE(entradas[1].Cabecalho().endsWith("(3 documentos)")) << entradas[1].Cabecalho().toStdString();
    for (const geracao::TEntradaRelatorio& e : entradas)
        EXPECT_EQ(e.Texto().count(u'\n'), 3) << e.Texto().toStdString();
}

// A recalculation run inside a command (the block E of an import) adds its notes, with their documents and
// motives, after the command's own.
TEST(RelatorioGeracaoTest, AnotherReportsNotesComeAfterTheCommandsOwn)
{
    TRelatorioGeracao importacao("Relatório da importação", "Valores (%d):"), blocoE;
    importacao.Documento(TDocumentoGeracao::LinhaDeArquivo("caixa.txt", 3));
    importacao.Anotar("C490", "VL_OPR", "-1", "valor negativo");
    blocoE.Documento(kNota);
    blocoE.AnotarNoArquivo("E116", "VL_OR", "10,00", "obrigação a recolher não informada", {.Recusa = true});
    importacao.Acrescentar(blocoE);
    ASSERT_EQ(importacao.Ocorrencias().size(), 2u);
    EXPECT_EQ(importacao.Ocorrencias()[1].Texto(), blocoE.Ocorrencias()[0].Texto());
    EXPECT_TRUE(importacao.Entradas().front().Recusa);
}

// Notes on lines of files: each named by file and line, the same value of one file listed once (at its first
// line), of another file again; the box has the command's own caption and heading.
TEST(RelatorioGeracaoTest, NotesOnLinesOfFilesNameFileAndLineUnderTheCommandsTitles)
{
    shelltest::MessageRecorder gravadas;
    TRelatorioGeracao r("Relatório da importação", "Valores dos arquivos ajustados (%d):");
    const auto linha = [&r](const char* arquivo, long long numero) {
        r.Documento(TDocumentoGeracao::LinhaDeArquivo(arquivo, numero));
    };
    linha("caixa.txt", 13);
    r.Anotar("C490", "VL_OPR", "150,123", "arredondado para 150,12");
    linha("caixa.txt", 20);
    r.Anotar("C490", "VL_OPR", "150,123", "arredondado para 150,12");
    linha("outro.txt", 7);
    r.Anotar("C490", "VL_OPR", "150,123", "arredondado para 150,12");

    ASSERT_EQ(r.Ocorrencias().size(), 2u);
    EXPECT_EQ(r.Ocorrencias()[0].Texto(), "Arquivo caixa.txt, linha 13 - registro C490, campo VL_OPR, valor "
                                          "\"150,123\": arredondado para 150,12");
    EXPECT_EQ(r.Ocorrencias()[1].Texto(), "Arquivo outro.txt, linha 7 - registro C490, campo VL_OPR, valor "
                                          "\"150,123\": arredondado para 150,12");
    r.Mostrar(nullptr);
    ASSERT_EQ(gravadas.Messages.size(), 1u);
    EXPECT_EQ(gravadas.Messages[0].Caption, "Relatório da importação");
    EXPECT_EQ(gravadas.Messages[0].Text, "Valores dos arquivos ajustados (1):\n- registro C490, campo VL_OPR: "
                                         "arredondado para 150,12 (2 linhas em 2 arquivos)");
    EXPECT_EQ(gravadas.Messages[0].Detalhes,
              "registro C490, campo VL_OPR: arredondado para 150,12 (2 linhas em 2 arquivos)\n"
              "    Arquivo caixa.txt, linha 13, valor \"150,123\"\n"
              "    Arquivo outro.txt, linha 7, valor \"150,123\"");
}

} // namespace
