// The end-of-save report and the file checker: every fault the checker finds in the written file (Grupos: check,
// register, field, its words but for the values of its lines, and value where the value is the fault) is one refusal
// of the report, in the checker's words, with its count of lines, the first of them with its document or codes, and
// what to do; a refusal the save's own rules named of the same check, register, field and document (or of the whole
// file) gives it its words as what to do and is not named again, a note of the writer's never stands for one; the
// refusals come before the other notes.
#include "Conferidor.h"
#include "editor_common/ConferenciaArquivo.h"
#include "editor_common/RotasNoEditor.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "editor_icms_ipi/FrmEditorTestSupport.h"
#include "store_contribuicoes/EpcTestSupport.h"
#include "editor_common/GravacaoArquivoSPED.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

conferencia::Falha Falha(int linha, const char* reg, const char* campo, const char* regra, const char* texto,
                         const char* documento = "", std::vector<std::string> codigos = {}, const char* valor = "")
{
    return {linha, reg, campo, regra, texto, documento, std::move(codigos), valor, false};
}

// A failure whose value is the fault (a wrong CNPJ of a participant).
conferencia::Falha DoValor(int linha, const char* reg, const char* campo, const char* valor, const char* texto,
                           std::vector<std::string> codigos)
{
    conferencia::Falha f = Falha(linha, reg, campo, "documento", texto, "", std::move(codigos), valor);
    f.porValor = true;
    return f;
}

// "aba X, R" for every register: the report's remedy, told apart from the editor's own wording.
QString Onde(const QString& registro, const QString& campo) { return "aba X, " + registro + (campo.isEmpty() ? "" : "." + campo); }

QStringList Cabecalhos(const geracao::TRelatorioGeracao& r, bool recusas)
{
    QStringList l;
    for (const geracao::TEntradaRelatorio& e : r.Entradas())
        if (e.Recusa == recusas)
            l << e.Cabecalho();
    return l;
}

TEST(ConferenciaArquivoTest, EachGroupOfTheCheckerIsOneRefusalWithItsCountAndFirstLine)
{
    geracao::TRelatorioGeracao r;
    // What the save's own rules named: a C100 without key (of one document), the obligation of the whole file, and a
    // note that refuses nothing.
    r.Documento({"55", "1", "0007", EncodeDate(2023, 6, 5)});
    r.AnotarItem("C100", 0, "CHV_NFE", "", "sem chave: digite-a", {.Recusa = true, .Regra = "obrigatorio"});
    r.SemDocumento();
    r.AnotarNoArquivo("E116", "VL_OR", "5,40", "obrigação não informada: adicione-a", {.Recusa = true, .Regra = "E116"});
    r.AnotarNoArquivo("1600", "COD_PART", "P1", "gravado como 1601");

    conferencia::Resultado c;
    // In the checker's order: by line, what the file lacks as a whole (line 0) first.
    c.falhas = {
        Falha(0, "E100", "", "E110", "apuração do ICMS (E100 e E110) ausente"),
        Falha(3, "0200", "DESCR_ITEM", "obrigatorio", "campo obrigatório vazio", "", {"P9", "PRODUTO"}),
        // The same document's missing key: the own rule's; another document's wrong digit: the checker's alone.
        Falha(7, "C100", "CHV_NFE", "obrigatorio", "NF-e ou NFC-e sem a chave de acesso", "7"),
        Falha(9, "C100", "CHV_NFE", "chave_acesso", "chave com dígito verificador errado", "8"),
        Falha(10, "C190", "VL_ICMS", "C190", "informa 1,00; a soma dá 2,00", "12"),
        Falha(15, "C190", "VL_ICMS", "C190", "informa 3,00; a soma dá 4,00", "13"),
        Falha(20, "E116", "VL_OR", "E116", "ICMS a recolher 5,40 sem obrigação E116"),
        Falha(21, "0000", "COD_VER", "0000", "versão 016 não é a do período"),
    };
    for (int k = 0; k < 1500; ++k)
        c.falhas.push_back(Falha(100 + k, "H010", "UNID", "obrigatorio", "campo obrigatório vazio", "", {"P1"}));
    // Lines of thirteen documents, the first one's twice: the first ten others are named by their number.
    for (int k = 0; k < 14; ++k)
        c.falhas.push_back(Falha(1700 + k, "C170", "UNID", "obrigatorio", "campo obrigatório vazio",
                                 std::to_string(20 + std::max(0, k - 1)).c_str()));
    geracao::TRelatorioGeracao escritor;
    gravacaosped::NomearRecusas(r, escritor, c, [](const QString& registro, const QString& campo) {
        return registro == "0000" ? QString() : Onde(registro, campo);
    });

    const QStringList recusas = Cabecalhos(r, true);
    const QStringList esperadas = {
        // The own refusal of a document stays where it was, told in the checker's words with its line.
        "Documento modelo 55, série 1, número 0007, de 05/06/2023 - registro C100, campo CHV_NFE, valor \"\": NF-e ou "
        "NFC-e sem a chave de acesso (1 linha; a primeira é a linha 7, do documento número 7). Sem chave: digite-a.",
        // Then the checker's faults by their first line, what the file lacks as a whole first of all.
        "registro E100: apuração do ICMS (E100 e E110) ausente (no arquivo). Corrija no ERP e gere a escrituração de "
        "novo, ou no editor da escrituração: aba X, E100.",
        "registro 0200, campo DESCR_ITEM: campo obrigatório vazio (1 linha; a primeira é a linha 3, referente a "
        "P9 / PRODUTO). Corrija no ERP e gere a escrituração de novo, ou no editor da escrituração: aba X, "
        "0200.DESCR_ITEM.",
        "registro C100, campo CHV_NFE: chave com dígito verificador errado (1 linha; a primeira é a linha 9, do "
        "documento número 8). Corrija no ERP e gere a escrituração de novo, ou no editor da escrituração: aba X, "
        "C100.CHV_NFE.",
        // The other document its lines are of, named too: one fault whose lines differ only in their amounts.
        "registro C190, campo VL_ICMS: informa 1,00; a soma dá 2,00 (2 linhas; a primeira é a linha 10, do "
        "documento número 12; há linhas também do documento número 13). Corrija no ERP e gere a escrituração de "
        "novo, ou no editor da escrituração: aba X, C190.VL_ICMS.",
        // The own refusal of the whole file: the checker's entry, with the rule's words as what to do.
        "registro E116, campo VL_OR: ICMS a recolher 5,40 sem obrigação E116 (1 linha; a primeira é a linha 20). "
        "Obrigação não informada: adicione-a.",
        // Where the editor has no place for it, the ERP alone.
        "registro 0000, campo COD_VER: versão 016 não é a do período (1 linha; a primeira é a linha 21). Corrija no "
        "ERP e gere a escrituração de novo (o editor da escrituração não altera este registro).",
        "registro H010, campo UNID: campo obrigatório vazio (1.500 linhas; a primeira é a linha 100, referente a "
        "P1). Corrija no ERP e gere a escrituração de novo, ou no editor da escrituração: aba X, H010.UNID.",
        "registro C170, campo UNID: campo obrigatório vazio (14 linhas; a primeira é a linha 1700, do documento "
        "número 20; há linhas também dos documentos de número 21, 22, 23, 24, 25, 26, 27, 28, 29, 30 e de mais 2 "
        "documentos). Corrija no ERP e gere a escrituração de novo, ou no editor da escrituração: aba X, C170.UNID.",
    };
    EXPECT_EQ(recusas.join('\n').toStdString(), esperadas.join('\n').toStdString());
    EXPECT_EQ(Cabecalhos(r, false), QStringList{"registro 1600, campo COD_PART, valor \"P1\": gravado como 1601"});
    // The list shows the refusals first.
    EXPECT_TRUE(r.Texto().startsWith("O validador do SPED recusa o arquivo enquanto estas valerem (9):"));
}

// One check, register and field, several faults: each thing the checker says wrong is its own entry, in its words.
// The two sides of E510 against C190 on the E500's line are two entries; a reduction Z without counters and the key
// the same counters repeat are two, and the save's own note of the counters (a printer's days, of its check) stands
// for the first alone, its days beneath it; an own note of a fault the file does not hold stays as it is.
TEST(ConferenciaArquivoTest, EachFaultOfOneRegisterAndFieldIsItsOwnEntry)
{
    geracao::TRelatorioGeracao r;
    for (const int dia : {1, 2, 3}) {
        r.Documento({"2D", "FAB1", "", EncodeDate(2026, 11, dia)});
        r.AnotarItem("C405", 0, "CRO", "0", "sem contadores: importe os arquivos da impressora",
                     {.Texto = "sem contadores: importe os arquivos da impressora", .Recusa = true, .Regra = "C405"});
    }
    r.Documento({"55", "1", "9", EncodeDate(2026, 11, 4)});
    r.AnotarItem("C100", 0, "COD_PART", "", "sem participante: informe-o", {.Recusa = true, .Regra = "obrigatorio"});
    r.SemDocumento();

    conferencia::Resultado c;
    const char* saida = "os E510 de saída (CFOP 5, 6 e 7) somam VL_IPI 10,00; os C190 de saída (CFOP 5, 6 e 7) somam "
                        "12,00 (CFOP 5101: E510 10,00, C190 12,00)";
    const char* entrada = "os E510 de entrada (CFOP 1, 2 e 3) somam VL_IPI 0,00; os C190 de entrada (CFOP 1, 2 e 3) "
                          "somam 5,00 (CFOP 1101: E510 0,00, C190 5,00)";
    c.falhas = {
        Falha(40, "C405", "CRO", "C405", "contador CRO zero; o leiaute quer CRO, CRZ e NUM_COO_FIN maiores que zero",
              "", {"FAB1"}, "000"),
        Falha(41, "C405", "CRO", "chave", "registro C405 repetido com a mesma chave (CRO, CRZ): 000/000000, já na "
                                          "linha 40", "", {"FAB1"}, "000"),
        Falha(41, "C405", "CRO", "C405", "contador CRO zero; o leiaute quer CRO, CRZ e NUM_COO_FIN maiores que zero",
              "", {"FAB1"}, "000"),
        Falha(42, "C405", "CRO", "chave", "registro C405 repetido com a mesma chave (CRO, CRZ): 000/000000, já na "
                                          "linha 40", "", {"FAB1"}, "000"),
        Falha(42, "C405", "CRO", "C405", "contador CRO zero; o leiaute quer CRO, CRZ e NUM_COO_FIN maiores que zero",
              "", {"FAB1"}, "000"),
        Falha(90, "E510", "VL_IPI", "E510", saida),
        Falha(90, "E510", "VL_IPI", "E510", entrada),
    };
    geracao::TRelatorioGeracao escritor;
    gravacaosped::NomearRecusas(r, escritor, c, Onde);

    std::vector<geracao::TEntradaRelatorio> entradas = r.Entradas();
    ASSERT_EQ(entradas.size(), 5u) << r.Texto().toStdString();
    // The counters: the checker's words and lines, the rule's as what to do, the three days beneath.
    EXPECT_EQ(entradas[0].Cabecalho().toStdString(),
              "registro C405, campo CRO: contador CRO zero; o leiaute quer CRO, CRZ e NUM_COO_FIN maiores que zero (3 "
              "linhas; a primeira é a linha 40, referente a FAB1). Sem contadores: importe os arquivos da impressora. "
              "(3 documentos)");
    EXPECT_EQ(entradas[0].Ocorrencias.size(), 3u);
    // The participant the file does not lack: the own note as it was.
    EXPECT_EQ(entradas[1].Cabecalho().toStdString(),
              "Documento modelo 55, série 1, número 9, de 04/11/2026 - registro C100, campo COD_PART, valor \"\": sem "
              "participante: informe-o");
    EXPECT_EQ(entradas[2].Cabecalho().toStdString(),
              "registro C405, campo CRO: registro C405 repetido com a mesma chave (CRO, CRZ): 000/000000, já na linha "
              "40 (2 linhas; a primeira é a linha 41, referente a FAB1). Corrija no ERP e gere a escrituração de novo, "
              "ou no editor da escrituração: aba X, C405.CRO.");
    EXPECT_EQ(entradas[3].Cabecalho().toStdString(),
              std::string("registro E510, campo VL_IPI: ") + saida +
                  " (1 linha; a primeira é a linha 90). Corrija no ERP e gere a escrituração de novo, ou no editor da "
                  "escrituração: aba X, E510.VL_IPI.");
    EXPECT_EQ(entradas[4].Cabecalho().toStdString(),
              std::string("registro E510, campo VL_IPI: ") + entrada +
                  " (1 linha; a primeira é a linha 90). Corrija no ERP e gere a escrituração de novo, ou no editor da "
                  "escrituração: aba X, E510.VL_IPI.");
    for (const geracao::TEntradaRelatorio& e : entradas)
        EXPECT_TRUE(e.Recusa) << e.Cabecalho().toStdString();
}

// The writer's notes of a save against what the checker finds in the file: a field the writer found empty (an
// address, an access key), or a value it refused (a CNPJ), that the checker fails too is named once, by the checker's
// entry, with the count, the first line, the other documents and what to do; an empty field the checker does not
// fail keeps the writer's note, with its field.
TEST(ConferenciaArquivoTest, WhatTheWriterFoundIsNamedByTheCheckersEntry)
{
    const auto escritor = gravacaosped::NovoRelatorio(geracao::TEscrituracao::IcmsIpi);
    for (const char* m : {
             "(0-150) O Endereço do participante \"000.038 - Overland Trading Co. - CPF/CNPJ \" é obrigatório!",
             "(0-150) O Endereço do participante \"000.041 - LOJA DOIS - CPF/CNPJ 11444777000161\" é obrigatório!",
             "Registro C100, campo CHV_NFE, valor \"\": NF-e (modelo 55) sem a chave de acesso, que o validador exige de "
             "toda nota que não seja de numeração inutilizada; informe a chave de 44 dígitos da nota no registro C100 "
             "(nota modelo 55, série 1, número 1508)",
             "(0-0150) 000.039-FORNECEDOR, o CNPJ \"11111111111111\" digitado é inválido!",
             "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!",
         })
        gravacaosped::AnotarMensagemDoEscritor(*escritor, QString::fromUtf8(m));
    conferencia::Resultado c;
    c.falhas = {
        DoValor(12, "0150", "CNPJ", "11111111111111", "CNPJ 11111111111111 tem todos os algarismos iguais",
                {"000.039", "FORNECEDOR"}),
        Falha(14, "0150", "END", "obrigatorio", "campo obrigatório vazio", "", {"000.038", "Overland Trading Co."}),
        Falha(17, "0150", "END", "obrigatorio", "campo obrigatório vazio", "", {"000.041", "LOJA DOIS"}),
        Falha(75, "C100", "CHV_NFE", "obrigatorio", "NF-e ou NFC-e sem a chave de acesso", "1508"),
        Falha(90, "C100", "CHV_NFE", "obrigatorio", "NF-e ou NFC-e sem a chave de acesso", "4"),
    };
    geracao::TRelatorioGeracao r;
    gravacaosped::NomearRecusas(r, *escritor, c, Onde);

    EXPECT_TRUE(escritor->Vazio());
    const QStringList esperadas = {
        "registro 0100, campo NOME: CONTADOR: O nome do contabilista/escritório é obrigatório!",
        "registro 0150, campo CNPJ: CNPJ 11111111111111 tem todos os algarismos iguais (1 linha; a primeira é a linha "
        "12, referente a 000.039 / FORNECEDOR). Corrija no ERP e gere a escrituração de novo, ou no editor da "
        "escrituração: aba X, 0150.CNPJ.",
        "registro 0150, campo END: campo obrigatório vazio (2 linhas; a primeira é a linha 14, referente a 000.038 / "
        "Overland Trading Co.). Corrija no ERP e gere a escrituração de novo, ou no editor da escrituração: aba X, "
        "0150.END.",
        "registro C100, campo CHV_NFE: NF-e ou NFC-e sem a chave de acesso (2 linhas; a primeira é a linha 75, do "
        "documento número 1508; há linhas também do documento número 4). Corrija no ERP e gere a escrituração de "
        "novo, ou no editor da escrituração: aba X, C100.CHV_NFE.",
    };
    EXPECT_EQ(Cabecalhos(r, true).join('\n').toStdString(), esperadas.join('\n').toStdString());
}

// One register and field, several faults: a participant without CPF and CNPJ beside two whose CNPJ has a wrong check
// digit, which the writer reported too, is three entries, each wrong CNPJ its own, and the one without a number named
// though the writer's note of the others shares its register and field; a value the writer refused that the checker
// does not (another number) stays the writer's, and stands for none of the checker's.
TEST(ConferenciaArquivoTest, TwoFaultsOfOneRegisterAndFieldAreTwoEntries)
{
    const auto escritor = gravacaosped::NovoRelatorio(geracao::TEscrituracao::IcmsIpi);
    for (const char* m : {"(0-0150) 000.006-ATACADISTA, o CNPJ \"41452568000121\" digitado é inválido!",
                          "(0-0150) 000.009-ALIMENTOS, o CNPJ \"19800042000136\" digitado é inválido!",
                          "(0-0150) 000.020-OUTRO, o CNPJ \"1234\" digitado é inválido!"})
        gravacaosped::AnotarMensagemDoEscritor(*escritor, QString::fromUtf8(m));
    conferencia::Resultado c;
    c.falhas = {
        // The file's bytes are Windows-1252: its names too.
        DoValor(7, "0150", "CNPJ", "41452568000121", "CNPJ 41452568000121 tem o dígito verificador errado",
                {"000.006", "ATACADISTA DE COMBUST\xCDVEIS"}),
        DoValor(9, "0150", "CNPJ", "19800042000136", "CNPJ 19800042000136 tem o dígito verificador errado",
                {"000.009", "ALIMENTOS"}),
        Falha(11, "0150", "CNPJ", "obrigatorio", "participante do Brasil sem CNPJ e sem CPF", "",
              {"000.012", "CLIENTE SEM DOCUMENTO"}),
        // The checker's words quote a value of the file.
        Falha(13, "0200", "DESCR_ITEM", "tamanho", "\"P\xC3O\" tem 3 caracteres; o leiaute admite 2", "", {"P1"}),
        // The same wrong CNPJ on lines of two documents' consolidation: one entry.
        DoValor(40, "C191", "CNPJ_CPF_PART", "41452568000121", "CNPJ 41452568000121 tem o dígito verificador errado",
                {"P1"}),
        DoValor(41, "C191", "CNPJ_CPF_PART", "41452568000121", "CNPJ 41452568000121 tem o dígito verificador errado",
                {"P2"}),
    };
    geracao::TRelatorioGeracao r;
    gravacaosped::NomearRecusas(r, *escritor, c, Onde);

    const QStringList recusas = Cabecalhos(r, true);
    ASSERT_EQ(recusas.size(), 6) << r.Texto().toStdString();
    EXPECT_EQ(recusas[0].toStdString(),
              "registro 0150, campo CNPJ, valor \"1234\": 000.020-OUTRO, o CNPJ \"1234\" digitado é inválido!");
    EXPECT_TRUE(recusas[1].startsWith("registro 0150, campo CNPJ: CNPJ 41452568000121 tem o dígito verificador errado "
                                      "(1 linha; a primeira é a linha 7, referente a 000.006 / ATACADISTA DE "
                                      "COMBUSTÍVEIS)"))
        << recusas[1].toStdString();
    EXPECT_TRUE(recusas[2].startsWith("registro 0150, campo CNPJ: CNPJ 19800042000136 tem o dígito verificador errado "
                                      "(1 linha; a primeira é a linha 9, referente a 000.009 / ALIMENTOS)"))
        << recusas[2].toStdString();
    EXPECT_TRUE(recusas[3].startsWith("registro 0150, campo CNPJ: participante do Brasil sem CNPJ e sem CPF (1 linha; "
                                      "a primeira é a linha 11, referente a 000.012 / CLIENTE SEM DOCUMENTO)"))
        << recusas[3].toStdString();
    EXPECT_TRUE(recusas[4].startsWith("registro 0200, campo DESCR_ITEM: \"PÃO\" tem 3 caracteres; o leiaute admite 2"))
        << recusas[4].toStdString();
    EXPECT_TRUE(recusas[5].startsWith("registro C191, campo CNPJ_CPF_PART: CNPJ 41452568000121 tem o dígito "
                                      "verificador errado (2 linhas; a primeira é a linha 40, referente a P1)"))
        << recusas[5].toStdString();
    for (const QString& e : recusas)
        EXPECT_FALSE(e.contains("41452568000121") && e.contains("digitado")) << e.toStdString();
}

// What the caller names itself from the same check (the account codes) is left to it, listed or only counted; a
// group only counted and not taken is named by its count and first line; a file whose checker finds nothing adds
// nothing.
TEST(ConferenciaArquivoTest, WhatTheCallerNamedItselfAndASoundFileAddNothing)
{
    conferencia::Resultado c;
    c.falhas = {Falha(5, "C170", "COD_CTA", "referencia", "código X não está no registro 0500", "123"),
                Falha(7, "C170", "CFOP", "cfop", "CFOP 5000 não existe na tabela de CFOP", "123")};
    c.contadas[{"conta_contabil", "C181", "COD_CTA"}] = {
        900, Falha(40, "C181", "COD_CTA", "conta_contabil", "conta analítica não informada", "", {"P1"})};
    c.contadas[{"obrigatorio", "C181", "CFOP"}] = {
        2, Falha(41, "C181", "CFOP", "obrigatorio", "campo obrigatório vazio", "", {"P2"})};
    geracao::TRelatorioGeracao r, escritor;
    gravacaosped::NomearRecusas(r, escritor, c, Onde, [](const conferencia::Falha& f) { return f.campo == "COD_CTA"; });
    ASSERT_EQ(r.Ocorrencias().size(), 2u) << r.Texto().toStdString();
    EXPECT_EQ(r.Ocorrencias()[0].Campo, "CFOP");
    EXPECT_EQ(r.Ocorrencias()[1].Texto().toStdString(),
              "registro C181, campo CFOP: campo obrigatório vazio (2 linhas; a primeira é a linha 41, referente a P2). "
              "Corrija no ERP e gere a escrituração de novo, ou no editor da escrituração: aba X, C181.CFOP.");

    geracao::TRelatorioGeracao vazio;
    gravacaosped::NomearRecusas(vazio, escritor, conferencia::Resultado(), Onde);
    EXPECT_TRUE(vazio.Vazio());
}

// The remedy names the tabs of the file's editor down to the register, and the button; nothing where the editor
// lets nothing be changed (the company's own data, the counts the save writes).
TEST(ConferenciaArquivoTest, WhereTheEditorShowsEachRegister)
{
    const struct {
        QString (*onde)(const QString&, const QString&);
        const char* registro;
        const char* campo;
        const char* esperado;
    } casos[] = {
        {editoricms::OndeNoEditor, "C190", "VL_ICMS",
         "aba \"Bloco C\", \"Registro C100\", \"Registro C190\", botão \"Editar\""},
        {editoricms::OndeNoEditor, "E110", "VL_TOT_DEBITOS", "aba \"Bloco E\", \"Registro E100 / E110\", botão \"Editar\""},
        {editoricms::OndeNoEditor, "1320", "", "aba \"Bloco 1\", \"Registro 1300\", \"Registro 1310\", \"Registro 1320\", "
                                               "botões \"Adicionar\", \"Editar\" e \"Excluir\""},
        {editoricms::OndeNoEditor, "0100", "CRC", "aba \"Bloco 0\", \"Registro 0100\""},
        {editoricms::OndeNoEditor, "0000", "COD_VER", ""},
        {editoricms::OndeNoEditor, "9999", "QTD_LIN", ""},
        {editoricms::OndeNoEditor, "C181", "VL_PIS", ""},
        {editorpc::OndeNoEditor, "C405", "CRO",
         "aba \"Bloco C\", \"Registro C010\", \"Registro C400\", \"Registro C405\", botão \"Editar\""},
        {editorpc::OndeNoEditor, "C181", "VL_PIS",
         "aba \"Bloco C\", \"Registro C010\", \"Registro C180\", \"Registro C181\", botão \"Editar\""},
        {editorpc::OndeNoEditor, "M210", "COD_CONT", "aba \"Bloco M\", \"Registro M200\", \"Registro M210\", botão \"Editar\""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.onde(c.registro, c.campo).toStdString(), c.esperado) << c.registro;
}

// The routes the reports give (geracao::RotaNoEditor: generations, imports, recalculations, saves) are those the
// editors' forms build, read off their widgets: every register the routine knows, with each button, walks in its
// editor's tab tree down to that register's list (or to the filing's tab that changes it); every list with buttons
// and every tab with something to change that the forms build is one it knows; so an editor without a list of a
// register (EFD Contribuições' block D) gets no route to it.
TEST(ConferenciaArquivoTest, TheReportsRoutesAreTheEditorsOwn)
{
    using geracao::TEscrituracao;
    editortest::Caixas caixas;
    editortest::Editor icms;
    epctest::Ambiente epc;
    const qlonglong idPC = epc.NovoArquivo();
    epc.dm->Tbl0000->SetFilter("[Registro0000Id] = " + QString::number(idPC));
    epc.dm->Tbl0000->SetFiltered(true);
    TFrmArquivoSpeedFiscalPISCOFINS contribuicoes(*epc.dm, nullptr);
    const std::pair<TEscrituracao, QWidget*> editores[] = {{TEscrituracao::IcmsIpi, &icms.Abrir(true)},
                                                           {TEscrituracao::Contribuicoes, &contribuicoes}};
    for (const auto& [e, form] : editores) {
        SCOPED_TRACE(e == TEscrituracao::IcmsIpi ? "EFD ICMS/IPI" : "EFD Contribuições");
        // What the form builds: lists with their buttons, and tabs of the filing's columns the user may change.
        QStringList listas, colunas;
        for (QWidget* w : form->findChildren<QWidget*>(QRegularExpression("^TabRegistro[0-9A-Z]{4}$"))) {
            if (w->findChild<TDBGrid*>()) {
                if (w->findChild<QPushButton*>())
                    listas << w->objectName().mid(11);
            } else {
                for (QWidget* c : w->findChildren<QWidget*>())
                    if ((qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c)) && c->isEnabledTo(form)) {
                        colunas << w->objectName().mid(11);
                        break;
                    }
            }
        }
        ASSERT_GT(listas.size(), 40);
        const QStringList registros = geracao::RegistrosNoEditor(e), daRotina = geracao::ListasNoEditor(e);
        for (const QString& l : listas)
            EXPECT_TRUE(daRotina.contains(l)) << "lista sem rota: " << l.toStdString();
        for (const QString& c : colunas)
            EXPECT_TRUE(registros.contains(c) && !daRotina.contains(c)) << "aba sem rota: " << c.toStdString();
        for (const QString& r : registros)
            EXPECT_TRUE(listas.contains(r) || colunas.contains(r) || daRotina.contains(r))
                << "rota sem aba: " << r.toStdString();

        for (const QString& registro : registros) {
            for (const char* botao : {"Editar", "Adicionar", geracao::kBotoesDaLista}) {
                const QString rota = geracao::RotaNoEditor(e, registro, botao);
                SCOPED_TRACE(rota.toStdString());
                const std::vector<rotastest::TRota> lidas = rotastest::RotasDoTexto(rota);
                ASSERT_EQ(lidas.size(), 1u);
                EXPECT_EQ(lidas[0].Texto, rota);
                QWidget* pagina = nullptr;
                EXPECT_EQ(rotastest::Andar(*form, lidas[0], &pagina).toStdString(), "");
                // The register's own list or tab, or the list whose caption names it ("Registro E100 / E110").
                ASSERT_NE(pagina, nullptr);
                EXPECT_TRUE(pagina->objectName() == "TabRegistro" + registro ||
                            lidas[0].Abas.last().split(' ').contains(registro))
                    << pagina->objectName().toStdString();
                EXPECT_EQ(geracao::NoEditor(e, registro, botao), "no editor da escrituração: " + rota);
            }
            // A register the filing lacks, added under its document: the same tabs, the document chosen in the
            // parent's list, "Adicionar".
            const QString incluir = geracao::RotaParaIncluir(e, registro, QStringLiteral("0123"));
            SCOPED_TRACE(incluir.toStdString());
            if (!daRotina.contains(registro)) {
                EXPECT_EQ(incluir, QString());
                continue;
            }
            const std::vector<rotastest::TRota> lidas = rotastest::RotasDoTexto(incluir);
            ASSERT_EQ(lidas.size(), 1u);
            EXPECT_EQ(lidas[0].Texto, incluir);
            EXPECT_EQ(lidas[0].Abas, rotastest::RotasDoTexto(geracao::RotaNoEditor(e, registro))[0].Abas);
            EXPECT_EQ(lidas[0].Botoes, QStringList{"Adicionar"});
            EXPECT_EQ(rotastest::Andar(*form, lidas[0]).toStdString(), "");
            // Under a list of the block's tab or beneath another list: the document is chosen in that list.
            if (lidas[0].Abas.size() > 2) {
                ASSERT_EQ(lidas[0].Escolhas.size(), 1u);
                EXPECT_EQ(lidas[0].Escolhas[0].first, static_cast<int>(lidas[0].Abas.size()) - 2);
                EXPECT_EQ(lidas[0].Escolhas[0].second, "escolha o documento número 0123");
            } else {
                EXPECT_EQ(incluir, geracao::RotaNoEditor(e, registro, "Adicionar"));
            }
        }
    }
    // The routes of the save's entries of registers the file lacks, of block M's faults and of the credit of a company
    // taxed only in the cumulative regime walk in the editor too.
    {
        conferencia::Resultado c;
        c.falhas = {Falha(0, "M610", "", "M610", "nenhum registro M610"),
                    Falha(12, "A120", "", "A120", "serviço importado sem registro A120", "77"),
                    Falha(40, "C120", "NUM_DOC_IMP", "C120", "documento de importação sem registro C120", "123"),
                    Falha(80, "M500", "", "credito_cumulativo", "crédito num arquivo do regime cumulativo só"),
                    Falha(81, "M600", "VL_TOT_CRED_DESC", "credito_excedente", "créditos descontados acima"),
                    Falha(82, "M105", "VL_BC_PIS", "credito_base", "informa 1,00; a soma dá 2,00"),
                    Falha(83, "M600", "VL_TOT_CONT_NC_PER", "regime_cumulativo", "valores do regime não cumulativo"),
                    Falha(84, "M610", "COD_CONT", "regime_cumulativo", "contribuição não cumulativa (COD_CONT 01)"),
                    Falha(85, "M100", "VL_AJUS_ACRES", "credito_ajuste", "ajuste do crédito sem o M110")};
        geracao::TRelatorioGeracao r(TEscrituracao::Contribuicoes), escritor;
        gravacaosped::NomearRecusas(r, escritor, c, editorpc::OndeNoEditor);
        const QString texto = r.Texto();
        EXPECT_GE(rotastest::RotasDoTexto(texto).size(), 13u) << texto.toStdString();
        EXPECT_EQ(rotastest::ConferirRotas(contribuicoes, texto).join('\n').toStdString(), "") << texto.toStdString();
    }
    // A document is chosen in a list: a route that would choose one on a tab of the filing's columns stops there.
    {
        const std::vector<rotastest::TRota> lidas = rotastest::RotasDoTexto(
            "aba \"Bloco 0\", \"Registro 0110\" (escolha o documento número 1), \"Registro 0111\", botão \"Adicionar\"");
        ASSERT_EQ(lidas.size(), 1u);
        EXPECT_EQ(rotastest::Andar(contribuicoes, lidas[0]).toStdString(),
                  "Bloco 0 > Registro 0110 não é uma lista em que se escolha \"escolha o documento número 1\"");
    }
    // What the walk refuses: a block's tab without its lists, a list the editor lacks, a button a list lacks, a tab
    // that lets nothing change, a list without its button.
    const struct {
        QWidget* form;
        const char* rota;
        const char* falha;
    } erradas[] = {
        {&contribuicoes, "aba \"Bloco M\", botão \"Editar\"", "Bloco M abre outras abas, e a rota não diz qual"},
        {&contribuicoes, "aba \"Bloco D\", \"Registro D100\", botão \"Adicionar\"",
         "Bloco D não tem a aba \"Registro D100\""},
        {&contribuicoes, "aba \"Bloco 9\", \"Registro 9900\", botão \"Editar\"",
         "Bloco 9 > Registro 9900 não tem o botão \"Editar\""},
        {&contribuicoes, "aba \"Bloco 0\", \"Registro 0000\"", "Bloco 0 > Registro 0000 não deixa mudar nada"},
        {editores[0].second, "aba \"Bloco C\", \"Registro C100\"",
         "Bloco C > Registro C100 é uma lista, e a rota não diz o botão"},
    };
    for (const auto& r : erradas) {
        const std::vector<rotastest::TRota> lidas = rotastest::RotasDoTexto(QString::fromUtf8(r.rota));
        ASSERT_EQ(lidas.size(), 1u) << r.rota;
        EXPECT_EQ(rotastest::Andar(*r.form, lidas[0]).toStdString(), r.falha);
    }

    // Where the EFD Contribuições editor takes a revenue, and none to a document of its block D.
    EXPECT_EQ(rotastest::ConferirRotas(contribuicoes, geracao::ReceitaNoBlocoM()), QStringList());
    EXPECT_EQ(rotastest::RotasDoTexto(geracao::ReceitaNoBlocoM()).size(), 4u);
    EXPECT_EQ(geracao::RotaNoEditor(TEscrituracao::Contribuicoes, "D100", "Adicionar"), QString());
    EXPECT_FALSE(geracao::RotaNoEditor(TEscrituracao::IcmsIpi, "D100", "Adicionar").isEmpty());
}

// What a text names of the editor is read as routes, and what it names outside a route is told.
TEST(ConferenciaArquivoTest, TheRoutesOfATextAreReadWithTheirButtons)
{
    const QString texto =
        "corrija no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C100\", botão \"Editar\"; "
        "ou aba \"Bloco 0\", \"Registro 0100\" e aba \"Bloco E\", \"Registro E100 / E110\", \"Registro E116\", "
        "botões \"Adicionar\", \"Editar\" e \"Excluir\"; depois \"Registro M500\", \"Registro M505\" e o botão "
        "\"Editar\" da aba do registro";
    const std::vector<rotastest::TRota> rotas = rotastest::RotasDoTexto(texto);
    ASSERT_EQ(rotas.size(), 3u);
    EXPECT_EQ(rotas[0].Abas, QStringList({"Bloco C", "Registro C010", "Registro C100"}));
    EXPECT_EQ(rotas[0].Botoes, QStringList({"Editar"}));
    EXPECT_EQ(rotas[1].Abas, QStringList({"Bloco 0", "Registro 0100"}));
    EXPECT_EQ(rotas[1].Botoes, QStringList());
    EXPECT_EQ(rotas[2].Botoes, QStringList({"Adicionar", "Editar", "Excluir"}));
    EXPECT_EQ(rotastest::ForaDeRota(texto),
              QStringList({"\"Registro M500\"", "\"Registro M505\"", "botão \"Editar\""}));
}

// An EFD Contribuições save's report, the filing the window cannot generate: what to do is the ERP for the filings to
// come and the editor for this one, never a generation again; a total off the details the user typed (an M410 short
// of its M400) is sent to those details, beneath the total, in both files' block M.
TEST(ConferenciaArquivoTest, AContribuicoesFilingIsMendedInItsEditorAndATotalInItsDetails)
{
    conferencia::Resultado c;
    c.falhas = {
        Falha(3, "0000", "COD_VER", "0000", "versão 006 não é a do período"),
        Falha(40, "C170", "CFOP", "cfop", "CFOP 5000 não existe na tabela de CFOP", "123"),
        Falha(90, "M400", "VL_TOT_REC", "M400", "informa 100,00; a soma de VL_REC dos M410 dá 90,00", "", {"06"}),
        Falha(95, "M800", "VL_TOT_REC", "M800", "informa 100,00; a soma de VL_REC dos M810 dá 90,00", "", {"06"}),
    };
    geracao::TRelatorioGeracao r(geracao::TEscrituracao::Contribuicoes), escritor;
    gravacaosped::NomearRecusas(r, escritor, c, editorpc::OndeNoEditor);
    const QStringList esperadas = {
        "registro 0000, campo COD_VER: versão 006 não é a do período (1 linha; a primeira é a linha 3). Corrija no "
        "ERP, para as próximas escriturações (o editor da escrituração não altera este registro).",
        "registro C170, campo CFOP: CFOP 5000 não existe na tabela de CFOP (1 linha; a primeira é a linha 40, do "
        "documento número 123). Corrija no ERP, para as próximas escriturações, e, nesta, no editor da escrituração: "
        "aba \"Bloco C\", \"Registro C010\", \"Registro C100\", \"Registro C170\", botão \"Editar\".",
        "registro M400, campo VL_TOT_REC: informa 100,00; a soma de VL_REC dos M410 dá 90,00 (1 linha; a primeira é a "
        "linha 90, referente a 06). Acerte no editor da escrituração o VL_REC dos M410 deste M400, que somados dão o "
        "seu VL_TOT_REC, ou o próprio VL_TOT_REC: aba \"Bloco M\", \"Registro M400\", \"Registro M410\", botão "
        "\"Editar\".",
        "registro M800, campo VL_TOT_REC: informa 100,00; a soma de VL_REC dos M810 dá 90,00 (1 linha; a primeira é a "
        "linha 95, referente a 06). Acerte no editor da escrituração o VL_REC dos M810 deste M800, que somados dão o "
        "seu VL_TOT_REC, ou o próprio VL_TOT_REC: aba \"Bloco M\", \"Registro M800\", \"Registro M810\", botão "
        "\"Editar\".",
    };
    EXPECT_EQ(Cabecalhos(r, true).join('\n').toStdString(), esperadas.join('\n').toStdString());
}

// What the ERP holds no such thing of is mended in the editor: a credit under a code its CST does not take, a base
// credited more than once or apportioned off 0111's gross revenue (the detail and the base and credit of its codes,
// where a missing part is added), a credit of nature 13 without its description, the credit's arithmetic and every
// other field of block M (a quantity under a credit in percent in its detail), a deduction beyond the contribution (the
// credits' deductions and the totals), an adjustment without its detail, which the program does not keep (taken out of
// the credit and the total of its tax), a credit of a company taxed only in the cumulative regime (removed, or the 0110
// mended); a register the file lacks is added under
// its document, never "Editar": a service imported without its A120, which the ERP does not keep (or the item's origin
// mended), an import without its C120 (the ERP for the filings to come, as the generation says it), a contribution's
// M210.
TEST(ConferenciaArquivoTest, ACreditsFaultsAndAServiceImportWithoutA120AreMendedInTheEditor)
{
    const struct {
        conferencia::Falha falha;
        std::vector<const char*> providencia;  // what the entry says to do, in pieces, each in its words
        std::vector<const char*> nunca = {"Corrija no ERP"};  // what it never says
    } casos[] = {
        {Falha(80, "M105", "CST_PIS", "credito_grupo", "crédito de CST 50 no código 201", "", {"50"}),
         {"Exclua no editor da escrituração este M105 e inclua-o sob um M100",
          "aba \"Bloco M\", \"Registro M100\", \"Registro M105\", botão \"Editar\", e aba \"Bloco M\", \"Registro "
          "M100\", botão \"Editar\"",
          "VL_CRED_DISP"}},
        {Falha(88, "M505", "VL_BC_COFINS", "credito_rateio", "a base do crédito soma 200,00 nos códigos 101, 201", "",
               {"53"}),
         {"a base (VL_BC_COFINS) dos M505 some a base não cumulativa uma vez só", "\"Registro M500\", \"Registro M505\"",
          "VL_CRED_DISP"}},
        // A part may be missing: the routes with the button that adds it.
        {Falha(90, "M105", "VL_BC_PIS", "credito_proporcional",
               "base do crédito (VL_BC_PIS) de CST 56 fora do rateio pela receita bruta do 0111", "", {"02"}),
         {"Acerte no editor da escrituração a base (VL_BC_PIS) dos M105 do detalhamento em cada código de crédito do "
          "seu CST com a parcela que o rateio pela receita bruta do 0111 lhe dá, incluindo a que faltar sob o M100 do "
          "seu código",
          "aba \"Bloco M\", \"Registro M100\", \"Registro M105\", botões \"Adicionar\", \"Editar\" e \"Excluir\", e "
          "aba \"Bloco M\", \"Registro M100\", botões \"Adicionar\", \"Editar\" e \"Excluir\"",
          "VL_CRED_DISP"}},
        {Falha(95, "M505", "DESC_CRED", "credito_descricao", "crédito de natureza 13 sem a sua descrição", "", {"13"}),
         {"Descreva no editor da escrituração o crédito deste M505 no seu DESC_CRED (até 60 caracteres",
          ": aba \"Bloco M\", \"Registro M500\", \"Registro M505\", botão \"Editar\"."}},
        {Falha(12, "A120", "", "A120", "serviço importado (item 1, IND_ORIG_CRED 1) sem registro A120", "77"),
         {"Inclua no editor da escrituração o A120 deste documento",
          "que o ERP não guarda: aba \"Bloco A\", \"Registro A100\" (escolha o documento número 77), \"Registro "
          "A120\", botão \"Adicionar\"; ou, se o serviço não é importado, mude o IND_ORIG_CRED do item para 0 "
          "(operação no mercado interno): aba \"Bloco A\", \"Registro A100\", \"Registro A170\", botão "
          "\"Editar\"."},
         {"Corrija no ERP", "\"Registro A120\", botão \"Editar\""}},
        {Falha(40, "C120", "NUM_DOC_IMP", "C120",
               "documento de importação (item 1, CFOP 3102) sem registro C120 da declaração de importação", "123"),
         {"Lance no ERP a importação como nota de entrada emitida pela própria empresa, com a declaração de "
          "importação de cada item, de que o programa gera o C120, para as próximas escriturações, e, nesta, inclua "
          "o C120 do documento no editor da escrituração, com a declaração (NUM_DOC_IMP) e o PIS/Pasep e a Cofins "
          "pagos na importação (VL_PIS_IMP, VL_COFINS_IMP): aba \"Bloco C\", \"Registro C010\", \"Registro "
          "C100\" (escolha o documento número 123), \"Registro C120\", botão \"Adicionar\"."},
         {"Corrija no ERP", "\"Registro C120\", botão \"Editar\""}},
        {Falha(0, "M210", "", "M210", "nenhum registro M210, que o validador exige havendo receita de CST 01"),
         {"Inclua no editor da escrituração o M210 da contribuição dessa receita, com o seu código (COD_CONT) e "
          "alíquota: aba \"Bloco M\", \"Registro M200\", \"Registro M210\", botão \"Adicionar\"."},
         {"ERP", "\"Editar\""}},
        // The credit's arithmetic, as every other field of block M: the editor alone.
        {Falha(80, "M100", "SLD_CRED", "credito_saldo", "informa 1000,00; VL_CRED_DISP - VL_CRED_DESC dá 0,00", "",
               {}, "1000,00"),
         {"Corrija no editor da escrituração, que é onde o bloco M se acerta: aba \"Bloco M\", \"Registro M100\", "
          "botão \"Editar\"."},
         {"ERP"}},
        {Falha(81, "M500", "IND_DESC_CRED", "credito_indicador", "IND_DESC_CRED 0 com VL_CRED_DESC 1,00", "", {}, "0"),
         {"no editor da escrituração, que é onde o bloco M se acerta: aba \"Bloco M\", \"Registro M500\", botão "
          "\"Editar\"."},
         {"ERP"}},
        {Falha(82, "M210", "VL_CONT_APUR", "M210", "informa 16,60; base vezes alíquota dá 16,50", "", {"01"}),
         {"no editor da escrituração, que é onde o bloco M se acerta: aba \"Bloco M\", \"Registro M200\", "
          "\"Registro M210\", botão \"Editar\"."},
         {"ERP"}},
        {Falha(83, "M200", "VL_TOT_CRED_DESC", "credito_excedente", "créditos descontados acima da contribuição"),
         {"Reduza no editor da escrituração o crédito descontado até a contribuição do período: o VL_CRED_DESC de "
          "cada M100, com IND_DESC_CRED 1 e o resto no SLD_CRED, aba \"Bloco M\", \"Registro M100\", botão "
          "\"Editar\", e os VL_TOT_CRED_DESC, VL_TOT_CONT_NC_DEV, VL_CONT_NC_REC e VL_TOT_CONT_REC deste M200, aba "
          "\"Bloco M\", \"Registro M200\", botão \"Editar\"."},
         {"ERP"}},
        // The ERP holds no block M: it mends the entries' CST for the filings to come.
        {Falha(84, "M500", "", "credito_cumulativo", "crédito de código 101 num arquivo do regime cumulativo só"),
         {"A empresa só do regime cumulativo não escritura crédito nem contribuição não cumulativa; no editor da "
          "escrituração, de uma vez: exclua cada M500, com os seus M505 (aba \"Bloco M\", \"Registro M500\", botão "
          "\"Excluir\"). O ERP, que não guarda o bloco M, lança o crédito pelo CST das entradas: corrija-o no ERP, "
          "para as próximas escriturações. Se a empresa é do regime não cumulativo, corrija a incidência tributária "
          "(COD_INC_TRIB) do 0110: aba \"Bloco 0\", \"Registro 0110\"."},
         {"Corrija no ERP", "M600", "M610"}},
        // An adjustment without its detail, which the program does not keep: the file is refused as it is, the
        // adjustment comes out of the credit and of the total's deduction, of its own tax.
        {Falha(85, "M100", "VL_AJUS_ACRES", "credito_ajuste", "ajuste do crédito de código 101 sem o registro M110", "",
               {}, "0,35"),
         {"Este programa não escritura o M110, que detalha os ajustes do crédito, e o validador recusa o arquivo como "
          "está: tire no editor da escrituração o ajuste deste M100, com VL_AJUS_ACRES e VL_AJUS_REDUC em 0,00 e o "
          "VL_CRED_DISP, o VL_CRED_DESC e o SLD_CRED refeitos sem ele, aba \"Bloco M\", \"Registro M100\", botão "
          "\"Editar\", e acerte com eles o VL_TOT_CRED_DESC, o VL_TOT_CONT_NC_DEV, o VL_CONT_NC_REC e o "
          "VL_TOT_CONT_REC do M200, aba \"Bloco M\", \"Registro M200\", botão \"Editar\"."},
         {"ERP"}},
        {Falha(86, "M500", "VL_AJUS_REDUC", "credito_ajuste", "ajuste do crédito de código 101 sem o registro M510", "",
               {}, "0,00"),
         {"não escritura o M510", "deste M500", "do M600, aba \"Bloco M\", \"Registro M600\", botão \"Editar\"."},
         {"ERP", "M100", "M200"}},
        // A quantity of a credit in percent is its detail's to leave blank: the route to the detail, not the credit.
        {Falha(87, "M105", "QUANT_BC_PIS", "credito_base",
               "quantidade 10,000 no detalhamento do crédito de código 101, que é em percentual", "", {}, "10,000"),
         {"Corrija no editor da escrituração, que é onde o bloco M se acerta: aba \"Bloco M\", \"Registro M100\", "
          "\"Registro M105\", botão \"Editar\"."},
         {"ERP"}},
        // A rate in percent beside a credit by unit is a part of the credit by value (an import credited both ways):
        // each part in a credit of its own, this one's dialog asking only the pair it keeps, neither part lost.
        {Falha(89, "M100", "ALIQ_PIS", "credito_por_unidade",
               "ALIQ_PIS 2,1000 ao lado da base em quantidade (QUANT_BC_PIS 1000,000, ALIQ_PIS_QUANT 1,7008) do "
               "crédito de código 108", "", {}, "2,1000"),
         {"Ponha no editor da escrituração cada parte do crédito num M100 seu, do mesmo código, para que nenhuma se "
          "perca: neste, a parte por unidade de medida, com a quantidade e a alíquota em reais (QUANT_BC_PIS, "
          "ALIQ_PIS_QUANT), a base em valor e a alíquota em percentual em branco, aba \"Bloco M\", \"Registro "
          "M100\", botão \"Editar\"; num M100 novo, a parte em percentual, com a base em valor e a alíquota em "
          "percentual (VL_BC_PIS, ALIQ_PIS), a quantidade e a alíquota em reais em branco, aba \"Bloco M\", "
          "\"Registro M100\", botão \"Adicionar\"; cada um com o seu crédito (VL_CRED, VL_CRED_DISP, VL_CRED_DESC, "
          "SLD_CRED) e os seus M105, as quantidades sob o por unidade e as bases em valor sob o em percentual, aba "
          "\"Bloco M\", \"Registro M100\", \"Registro M105\", botões \"Adicionar\", \"Editar\" e \"Excluir\". "
          "Uma alíquota em percentual sem base em valor não dá crédito: deixe-a só em branco."},
         {"ERP", "Corrija no editor"}},
        // A base in value at no rate in percent credits nothing: left blank, in the COFINS credit and its details.
        {Falha(90, "M500", "VL_BC_COFINS", "credito_por_unidade",
               "VL_BC_COFINS 500,00 ao lado da base em quantidade (QUANT_BC_COFINS 1000,000, ALIQ_COFINS_QUANT 0,5678) "
               "do crédito de código 103", "", {}, "500,00"),
         {"Deixe em branco no editor da escrituração a base em valor (VL_BC_COFINS) deste M500, que sem alíquota em "
          "percentual não dá crédito, aba \"Bloco M\", \"Registro M500\", botão \"Editar\", e a dos seus M505, aba "
          "\"Bloco M\", \"Registro M500\", \"Registro M505\", botão \"Editar\"."},
         {"ERP", "num M500 novo"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falha.regra);
        conferencia::Resultado r0;
        r0.falhas = {c.falha};
        geracao::TRelatorioGeracao r(geracao::TEscrituracao::Contribuicoes), escritor;
        gravacaosped::NomearRecusas(r, escritor, r0, editorpc::OndeNoEditor);
        const QStringList recusas = Cabecalhos(r, true);
        ASSERT_EQ(recusas.size(), 1);
        // The checker's words, then what to do: never the ERP's correction of a thing it does not hold.
        EXPECT_TRUE(recusas[0].contains(QString::fromUtf8(c.falha.texto.c_str()))) << recusas[0].toStdString();
        for (const char* p : c.nunca)
            EXPECT_FALSE(recusas[0].contains(QString::fromUtf8(p))) << p << "\n" << recusas[0].toStdString();
        for (const char* p : c.providencia)
            EXPECT_TRUE(recusas[0].contains(QString::fromUtf8(p))) << p << "\n" << recusas[0].toStdString();
    }
}

// A company taxed only in the cumulative regime mends in one go all that its file holds of credit and non-cumulative
// contribution of a tax: the first entry of that tax names each register the checker refuses so, with its route, and
// only those, with the figures the checker works out for the contributions and their total; the ERP where a credit is
// among them; the 0110 for a company that is in fact non-cumulative. The tax's other entries point to it. A
// contribution off its code's basic rate in a file of another regime is mended the same way, with its total.
TEST(ConferenciaArquivoTest, ACumulativeOnlyCompanysBlockMIsMendedInOneGo)
{
    using Emenda = conferencia::Resultado::Emenda;
    const QString excluaM100 =
        "exclua cada M100, com os seus M105 (aba \"Bloco M\", \"Registro M100\", botão \"Excluir\")";
    const QString digitando = ", digitando o que o diálogo não refaz: ";
    const QString rotaM210 = " (aba \"Bloco M\", \"Registro M200\", \"Registro M210\", botão \"Editar\")";
    const QString rotaM200 = " (aba \"Bloco M\", \"Registro M200\", botão \"Editar\")";
    const QString m210 = "o M210 que tem COD_CONT 01 e ALIQ_PIS 1,65 passa a COD_CONT 51, ALIQ_PIS 0,65, VL_CONT_APUR "
                         "2539,11 e VL_CONT_PER 2539,11";
    const QString m210Aliquota = "o M210 que tem COD_CONT 51 e ALIQ_PIS 1,65 passa a ALIQ_PIS 0,65, VL_CONT_APUR 6,50 "
                                 "e VL_CONT_PER 6,50";
    const QString m200 = "o M200 passa a VL_TOT_CONT_NC_PER 0,00, VL_TOT_CRED_DESC 0,00, VL_TOT_CONT_CUM_PER 2539,11, "
                         "VL_CONT_CUM_REC 2539,11 e VL_TOT_CONT_REC 2539,11";
    const QString codigoM210 = "passe cada M210 de contribuição não cumulativa ao código cumulativo da mesma "
                               "contribuição (01 a 51, 02 a 52, 03 a 53, 04 a 54, 71 a 72)";
    const QString totalM200 = "deixe em 0,00 os valores do regime não cumulativo do M200, com a contribuição, as "
                              "retenções e as deduções nos campos do regime cumulativo";
    const QString inicio = "A empresa só do regime cumulativo não escritura crédito nem contribuição não cumulativa; "
                           "no editor da escrituração, de uma vez: ";
    const QString erp = " O ERP, que não guarda o bloco M, lança o crédito pelo CST das entradas: corrija-o no ERP, "
                        "para as próximas escriturações.";
    const QString incidencia = " Se a empresa é do regime não cumulativo, corrija a incidência tributária "
                               "(COD_INC_TRIB) do 0110: aba \"Bloco 0\", \"Registro 0110\".";
    const Emenda doTotal{42, "M200", {}, {{"VL_TOT_CONT_NC_PER", "0,00"}, {"VL_TOT_CRED_DESC", "0,00"},
                                          {"VL_TOT_CONT_CUM_PER", "2539,11"}, {"VL_CONT_CUM_REC", "2539,11"},
                                          {"VL_TOT_CONT_REC", "2539,11"}}};
    const Emenda daContribuicao{43, "M210", {{"COD_CONT", "01"}, {"ALIQ_PIS", "1,65"}},
                                {{"COD_CONT", "51"}, {"ALIQ_PIS", "0,65"}, {"VL_CONT_APUR", "2539,11"},
                                 {"VL_CONT_PER", "2539,11"}}};
    const Emenda daAliquota{44, "M210", {{"COD_CONT", "51"}, {"ALIQ_PIS", "1,65"}},
                            {{"ALIQ_PIS", "0,65"}, {"VL_CONT_APUR", "6,50"}, {"VL_CONT_PER", "6,50"}}};
    const auto aponta = [](int linha) {
        return QString("Acerte-o com o resto do bloco M do PIS/Pasep, de uma vez, como diz a recusa do registro "
                       "%1, linha %2.")
            .arg(linha == 40 ? "M100" : "M200")
            .arg(linha);
    };
    const struct {
        const char* nome;
        std::vector<conferencia::Falha> falhas;
        std::vector<Emenda> emendas;
        QStringList remedios;  // of each entry of the PIS/Pasep, in order
    } casos[] = {
        {"crédito, contribuição e total",
         {Falha(40, "M100", "", "credito_cumulativo", "crédito de código 101 num arquivo do regime cumulativo só"),
          Falha(42, "M200", "VL_TOT_CRED_DESC", "regime_cumulativo", "valores do regime não cumulativo"),
          Falha(43, "M210", "COD_CONT", "regime_cumulativo", "contribuição não cumulativa (COD_CONT 01)")},
         {doTotal, daContribuicao},
         {inicio + excluaM100 + "; " + codigoM210 + digitando + m210 + rotaM210 + "; " + totalM200 + digitando + m200 +
              rotaM200 + "." + erp + incidencia,
          aponta(40), aponta(40)}},
        // The credits gone, the total still deducting them: no ERP, nothing of the credits.
        {"só o total",
         {Falha(42, "M200", "VL_TOT_CRED_DESC", "regime_cumulativo", "valores do regime não cumulativo")},
         {doTotal},
         {inicio + totalM200 + digitando + m200 + rotaM200 + "." + incidencia}},
        {"só o crédito", {Falha(40, "M100", "", "credito_cumulativo", "crédito de código 101")}, {},
         {inicio + excluaM100 + "." + erp + incidencia}},
        // A contribution moved to 51 at its old rate beside one still under 01: both, in the one remedy.
        {"código e alíquota",
         {Falha(42, "M200", "VL_TOT_CRED_DESC", "regime_cumulativo", "valores do regime não cumulativo"),
          Falha(43, "M210", "COD_CONT", "regime_cumulativo", "contribuição não cumulativa (COD_CONT 01)"),
          Falha(44, "M210", "ALIQ_PIS", "contribuicao_aliquota", "contribuição de código 51 com ALIQ_PIS 1,6500")},
         {doTotal, daContribuicao, daAliquota},
         {inicio + codigoM210 + digitando + m210 + "; " + m210Aliquota + rotaM210 + "; " + totalM200 + digitando +
              m200 + rotaM200 + "." + incidencia,
          aponta(42), aponta(42)}},
        // Not the cumulative regime alone: the rate and the total.
        {"alíquota do código",
         {Falha(44, "M210", "ALIQ_PIS", "contribuicao_aliquota", "contribuição de código 51 com ALIQ_PIS 1,6500")},
         {{42, "M200", {}, {{"VL_TOT_CONT_CUM_PER", "6,50"}, {"VL_TOT_CONT_REC", "6,50"}}}, daAliquota},
         {"No editor da escrituração, de uma vez: dê a cada M210 de código 01 ou 51 a alíquota básica do seu código" +
          digitando + m210Aliquota + rotaM210 + "; acerte com elas os totais do M200" + digitando +
          "o M200 passa a VL_TOT_CONT_CUM_PER 6,50 e VL_TOT_CONT_REC 6,50" + rotaM200 + "."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        conferencia::Resultado r0;
        r0.falhas = c.falhas;
        r0.emendas = c.emendas;
        // The COFINS's credit refused beside them: its own entry, its own remedy.
        r0.falhas.push_back(Falha(60, "M500", "", "credito_cumulativo", "crédito de código 101"));
        geracao::TRelatorioGeracao r(geracao::TEscrituracao::Contribuicoes), escritor;
        gravacaosped::NomearRecusas(r, escritor, r0, editorpc::OndeNoEditor);
        const QStringList recusas = Cabecalhos(r, true);
        ASSERT_EQ(recusas.size(), static_cast<qsizetype>(c.falhas.size() + 1)) << r.Texto().toStdString();
        for (qsizetype k = 0; k + 1 < recusas.size(); ++k)
            EXPECT_TRUE(recusas[k].endsWith(". " + c.remedios[k])) << recusas[k].toStdString();
        EXPECT_TRUE(recusas.back().endsWith(". " + inicio +
                                            "exclua cada M500, com os seus M505 (aba \"Bloco M\", \"Registro M500\", "
                                            "botão \"Excluir\")." + erp + incidencia))
            << recusas.back().toStdString();
    }
}

// One fault of the checker over documents whose own notes say different things to do (a supplier's invoice and a
// client's, both without participant): each document keeps what its own note says, under the checker's words.
TEST(ConferenciaArquivoTest, EachDocumentOfAFaultKeepsWhatItsOwnNoteSaysToDo)
{
    geracao::TRelatorioGeracao r(geracao::TEscrituracao::IcmsIpi);
    for (const auto& [numero, papel] : {std::pair{"7", "fornecedor"}, std::pair{"8", "cliente"}}) {
        r.Documento({"55", "1", numero, EncodeDate(2024, 1, 5)});
        r.AnotarItem("C100", 0, "COD_PART", "", QString("sem participante: marque-o como %1").arg(papel),
                     {.Recusa = true, .Regra = "obrigatorio"});
    }
    r.SemDocumento();
    conferencia::Resultado c;
    c.falhas = {Falha(7, "C100", "COD_PART", "obrigatorio", "campo obrigatório vazio", "7"),
                Falha(9, "C100", "COD_PART", "obrigatorio", "campo obrigatório vazio", "8")};
    geracao::TRelatorioGeracao escritor;
    gravacaosped::NomearRecusas(r, escritor, c, Onde);
    const QString falha = "registro C100, campo COD_PART, valor \"\": campo obrigatório vazio (2 linhas; a primeira é "
                          "a linha 7, do documento número 7; há linhas também do documento número 8). ";
    EXPECT_EQ(Cabecalhos(r, true),
              QStringList({"Documento modelo 55, série 1, número 7, de 05/01/2024 - " + falha +
                               "Sem participante: marque-o como fornecedor.",
                           "Documento modelo 55, série 1, número 8, de 05/01/2024 - " + falha +
                               "Sem participante: marque-o como cliente."}))
        << r.Texto().toStdString();
}

} // namespace
