// The C100 key and participant the validator requires, as both files' reports name them: which documents want a
// key (every NF-e and NFC-e but a voided number; in EFD Contribuições a third party's only from April 2012 on, and
// then only as an other note: its validator takes the entry without it) and a participant (all but an NFC-e, unless
// cancelled, denied or voided), each named as refused with what to do.
#include "store_common/CamposC100.h"
#include "store_common/RelatorioGeracao.h"

#include <gtest/gtest.h>

namespace {

using camposc100::TDocumentoC100;
using geracao::TEscrituracao;

const char* const kChave = "41240399888777000166550010000090011000000023";

TEST(CamposC100Test, KeysAndParticipantsTheValidatorWantsAreNamedAsRefused)
{
    const TEscrituracao icms = TEscrituracao::IcmsIpi, epc = TEscrituracao::Contribuicoes;
    const TDateTime marco2012 = EncodeDate(2012, 3, 31), abril2012 = EncodeDate(2012, 4, 30),
                    dezembro2011 = EncodeDate(2011, 12, 31);
    const struct {
        const char* caso;
        TEscrituracao escrituracao;
        TDocumentoC100 documento;
        TDateTime fim;
        const char* campos;  // the fields named, in order; refused, but those in brackets
    } casos[] = {
        {"própria sem chave", epc, {.Modelo = "55", .Situacao = "00", .Participante = "P1"}, marco2012, "CHV_NFE"},
        {"de terceiros sem chave, abril de 2012", epc,
         {.Modelo = "55", .Situacao = "00", .Terceiros = true, .Participante = "P1"}, abril2012, "(CHV_NFE)"},
        {"de terceiros com chave curta, abril de 2012", epc,
         {.Modelo = "55", .Situacao = "00", .Terceiros = true, .Chave = "4124", .Participante = "P1"}, abril2012,
         "CHV_NFE"},
        {"de terceiros sem chave, março de 2012", epc,
         {.Modelo = "55", .Situacao = "00", .Terceiros = true, .Participante = "P1"}, marco2012, ""},
        {"de terceiros sem chave no ICMS/IPI", icms,
         {.Modelo = "55", .Situacao = "00", .Terceiros = true, .Participante = "P1"}, dezembro2011, "CHV_NFE"},
        {"chave com uma letra", epc,
         {.Modelo = "55", .Situacao = "00", .Chave = QString(kChave).replace(43, 1, u'X'), .Participante = "P1"},
         abril2012, "CHV_NFE"},
        {"chave curta e sem participante", icms, {.Modelo = "65", .Situacao = "00", .Chave = "4124"}, abril2012,
         "CHV_NFE"},
        {"inteira, com brancos em volta", epc,
         {.Modelo = "55", .Situacao = "00", .Chave = QString(" ") + kChave + " ", .Participante = "P1"}, abril2012,
         ""},
        {"inutilizada", icms, {.Modelo = "55", .Situacao = "05"}, abril2012, ""},
        {"cancelada", epc, {.Modelo = "55", .Situacao = "02", .Chave = kChave}, abril2012, ""},
        {"denegada", icms, {.Modelo = "55", .Situacao = "04", .Chave = kChave}, abril2012, ""},
        {"em papel, sem chave nem participante", epc, {.Modelo = "01", .Situacao = "00", .Participante = " "},
         abril2012, "COD_PART"},
        {"de regime especial sem nenhum", icms, {.Modelo = "55", .Situacao = "08"}, abril2012, "CHV_NFE COD_PART"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        geracao::TRelatorioGeracao r(c.escrituracao);
        r.Documento({c.documento.Modelo, "1", "123", EncodeDate(2012, 3, 5)});
        camposc100::AnotarChave(r, c.escrituracao, c.documento, c.fim);
        camposc100::AnotarParticipante(r, c.documento);
        QStringList campos;
        for (const geracao::TOcorrenciaGeracao& o : r.Ocorrencias()) {
            campos << (o.Motivo.Recusa ? o.Campo : "(" + o.Campo + ")");
            EXPECT_EQ(o.Registro, "C100");
            EXPECT_EQ(o.Documento.Numero, "123");
        }
        EXPECT_EQ(campos.join(' ').toStdString(), c.campos) << r.Texto().toStdString();
    }
}

// What to do is in the editor of the file the note is about: its tabs for the document and for the participants.
TEST(CamposC100Test, WhatToDoNamesTheTabsOfTheFilesEditor)
{
    const TDocumentoC100 semNada{.Modelo = "55", .Situacao = "00"};
    const struct {
        TEscrituracao escrituracao;
        const char* documento;
        const char* participantes;
    } casos[] = {
        {TEscrituracao::Contribuicoes, "aba \"Bloco C\", \"Registro C010\", \"Registro C100\", botão \"Editar\"",
         "aba \"Bloco 0\", \"Registro 0140\", \"Registro 0150\", botão \"Adicionar\""},
        {TEscrituracao::IcmsIpi, "aba \"Bloco C\", \"Registro C100\", botão \"Editar\"",
         "aba \"Bloco 0\", \"Registro 0150\", botão \"Adicionar\""},
    };
    for (const auto& c : casos) {
        geracao::TRelatorioGeracao r(c.escrituracao);
        camposc100::AnotarChave(r, c.escrituracao, semNada, EncodeDate(2024, 1, 31));
        camposc100::AnotarParticipante(r, semNada);
        ASSERT_EQ(r.Ocorrencias().size(), 2u);
        const QString chave = r.Ocorrencias()[0].Texto(), participante = r.Ocorrencias()[1].Texto();
        EXPECT_TRUE(chave.startsWith("registro C100, campo CHV_NFE, valor \"\": NF-e ou NFC-e sem a chave de acesso")
                    && chave.endsWith(QString::fromUtf8(c.documento)))
            << chave.toStdString();
        EXPECT_TRUE(participante.contains(QString::fromUtf8(c.participantes)) &&
                    participante.contains(QString::fromUtf8(c.documento)))
            << participante.toStdString();
    }
}

// A document without participant is worded one way in every report of both files, generation and save alike: what
// the ERP must hold (the person, with its name, in the role the document needs) and the editor's route, for the
// file at hand; a person the ERP holds outside that role is named before the same words. EFD Contribuições, which
// the window cannot generate, is never told to generate again.
TEST(CamposC100Test, ADocumentWithoutParticipantIsWordedOneWayInBothFiles)
{
    using camposc100::TPapel;
    const struct {
        TEscrituracao escrituracao;
        const char* registro;
        TPapel papel;
        const char* providencia;
    } casos[] = {
        {TEscrituracao::IcmsIpi, "C100", TPapel::Fornecedor,
         "informe no ERP a pessoa do documento, com o seu nome e marcada como fornecedor no cadastro de pessoas (só as "
         "pessoas marcadas assim são participantes do documento) e gere a escrituração de novo, ou cadastre o "
         "participante no editor da escrituração (aba \"Bloco 0\", \"Registro 0150\", botão \"Adicionar\") e informe o "
         "seu código no documento (aba \"Bloco C\", \"Registro C100\", botão \"Editar\")"},
        {TEscrituracao::Contribuicoes, "C100", TPapel::Cliente,
         "informe no ERP a pessoa do documento, com o seu nome e marcada como cliente no cadastro de pessoas (só as "
         "pessoas marcadas assim são participantes do documento), para as próximas escriturações, e, nesta, cadastre "
         "o participante no editor da escrituração (aba \"Bloco 0\", \"Registro 0140\", \"Registro 0150\", botão "
         "\"Adicionar\") e informe o seu código no documento (aba \"Bloco C\", \"Registro C010\", \"Registro C100\", "
         "botão \"Editar\")"},
        {TEscrituracao::IcmsIpi, "D500", TPapel::Fornecedor, nullptr},
        {TEscrituracao::Contribuicoes, "C500", TPapel::Fornecedor, nullptr},
        {TEscrituracao::Contribuicoes, "A100", TPapel::Fornecedor, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.registro) + (c.escrituracao == TEscrituracao::IcmsIpi ? " ICMS/IPI" : " EPC"));
        const QString registro = QString::fromLatin1(c.registro);
        const QString providencia = camposc100::ProvidenciaParticipante(c.escrituracao, registro, c.papel);
        if (c.providencia) {
            EXPECT_EQ(providencia.toStdString(), c.providencia);
        }
        const bool icms = c.escrituracao == TEscrituracao::IcmsIpi;
        EXPECT_EQ(providencia.contains("gere a escrituração de novo"), icms) << providencia.toStdString();
        EXPECT_TRUE(providencia.contains(QString("\"Registro %1\", botão \"Editar\")").arg(registro)))
            << providencia.toStdString();

        geracao::TRelatorioGeracao r(c.escrituracao);
        // A person the ERP holds outside the role, as the generation finds it; then the same document without
        // participant as the save finds it, knowing the issuer only; then a stored document read back by the save.
        const camposc100::TPessoaForaDoPapel pessoa{.Nome = "Distribuidora Sem Marca Ltda",
                                                    .Inscricao = "11.222.333/0001-81",
                                                    .Papel = c.papel};
        r.Documento({"55", "1", "718", EncodeDate(2024, 5, 2)});
        camposc100::AnotarSemParticipante(r, registro, c.papel, pessoa);
        r.Documento({"55", "1", "719", EncodeDate(2024, 5, 2)});
        camposc100::AnotarParticipante(
            r, {.Modelo = "55", .Situacao = "00", .Terceiros = c.papel == TPapel::Fornecedor}, registro);
        camposc100::AnotarParticipanteGravado(
            r, {.Modelo = "55", .Situacao = "00", .Terceiros = c.papel == TPapel::Fornecedor}, registro,
            {"55", "1", "720", EncodeDate(2024, 5, 3)});
        EXPECT_EQ(r.DocumentoAtual().Numero, "719");
        ASSERT_EQ(r.Ocorrencias().size(), 3u) << r.Texto().toStdString();
        const QString papel = c.papel == TPapel::Fornecedor ? "fornecedor" : "cliente";
        for (const geracao::TOcorrenciaGeracao& o : r.Ocorrencias()) {
            EXPECT_EQ(o.Registro, registro);
            EXPECT_EQ(o.Campo, "COD_PART");
            EXPECT_TRUE(o.Motivo.Recusa);
            EXPECT_STREQ(o.Motivo.Regra, "obrigatorio");
            EXPECT_TRUE(o.Providencia.endsWith("; " + providencia)) << o.Providencia.toStdString();
        }
        EXPECT_EQ(r.Ocorrencias()[0].Documento.Numero, "718");
        EXPECT_TRUE(r.Ocorrencias()[0].Providencia.startsWith(
            "documento gravado sem COD_PART (o participante), que o validador exige nele: a pessoa do documento, "
            "Distribuidora Sem Marca Ltda (CNPJ/CPF 11.222.333/0001-81), está cadastrada no ERP, mas não como " +
            papel + ";"))
            << r.Ocorrencias()[0].Providencia.toStdString();
        EXPECT_EQ(r.Ocorrencias()[1].Providencia, r.Ocorrencias()[2].Providencia);
        EXPECT_EQ(r.Ocorrencias()[2].Documento.Numero, "720");
    }
    // A cancelled document, or an NFC-e, names no participant.
    geracao::TRelatorioGeracao r(TEscrituracao::IcmsIpi);
    camposc100::AnotarParticipanteGravado(r, {.Modelo = "55", .Situacao = "02"}, "C100", {"55", "1", "9", {}});
    camposc100::AnotarParticipanteGravado(r, {.Modelo = "65", .Situacao = "00"}, "C100", {"65", "1", "9", {}});
    EXPECT_TRUE(r.Vazio()) << r.Texto().toStdString();
}

// An entry of a model C100 does not take, in either file: where the file's editor lists the register of its model,
// the route to add it there (a bill only when the paid payables the generation writes there lack it); where it does
// not (EFD Contribuições has no list of block D), the document stays out of the file; and the mend of a model the ERP
// holds wrongly, worded for the file.
TEST(CamposC100Test, AnEntryOfAModelC100DoesNotTakeIsSentWhereTheEditorTakesItOrSaidToStayOut)
{
    const char* const inicio = "registro C100, campo COD_MOD, valor \"%1\": documento de entrada de um modelo que o "
                               "registro C100 não admite (nas entradas, 01, 1B, 04 e 55): não gerado; ";
    const char* const icmsErrado = "; se o modelo está errado no ERP, corrija-o lá e gere a escrituração de novo, ou "
                                   "lance-o no editor da escrituração: aba \"Bloco C\", \"Registro C100\", botão "
                                   "\"Adicionar\"";
    const char* const epcErrado = "; se o modelo está errado no ERP, corrija-o lá, para as próximas escriturações, e, "
                                  "nesta, lance-o no editor da escrituração: aba \"Bloco C\", \"Registro C010\", "
                                  "\"Registro C100\", botão \"Adicionar\"";
    const struct {
        TEscrituracao escrituracao;
        const char* modelo;
        const char* onde;
        const char* errado;
    } casos[] = {
        {TEscrituracao::IcmsIpi, "57",
         "lance-o no registro do seu modelo, se a legislação o pede, no editor da escrituração: aba \"Bloco D\", "
         "\"Registro D100\", botão \"Adicionar\"",
         icmsErrado},
        {TEscrituracao::IcmsIpi, "21",
         "o seu modelo é escriturado no registro D500, que a geração faz das contas pagas no período, não das notas "
         "de entrada; se a conta não está entre elas, lance-a no editor da escrituração: aba \"Bloco D\", \"Registro "
         "D500\", botão \"Adicionar\"",
         icmsErrado},
        {TEscrituracao::Contribuicoes, "57",
         "o seu modelo é escriturado no registro D100, do bloco D, que nem a geração nem o editor da escrituração "
         "fazem: o documento fica fora deste arquivo",
         epcErrado},
        {TEscrituracao::Contribuicoes, "22",
         "o seu modelo é escriturado no registro D500, do bloco D, que nem a geração nem o editor da escrituração "
         "fazem: o documento fica fora deste arquivo",
         epcErrado},
        {TEscrituracao::Contribuicoes, "06",
         "o seu modelo é escriturado no registro C500, que a geração faz das contas pagas no período, não das notas "
         "de entrada; se a conta não está entre elas, lance-a no editor da escrituração: aba \"Bloco C\", \"Registro "
         "C010\", \"Registro C500\", botão \"Adicionar\"",
         epcErrado},
        {TEscrituracao::Contribuicoes, "59",
         "nenhum registro de entrada da escrituração admite o seu modelo: o documento fica fora deste arquivo",
         epcErrado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + (c.escrituracao == TEscrituracao::IcmsIpi ? " ICMS/IPI" : " EPC"));
        geracao::TRelatorioGeracao r(c.escrituracao);
        camposc100::AnotarModeloForaDoC100(r, QString::fromLatin1(c.modelo));
        ASSERT_EQ(r.Ocorrencias().size(), 1u);
        EXPECT_EQ(r.Ocorrencias()[0].Texto().toStdString(),
                  (QString::fromUtf8(inicio).arg(QString::fromLatin1(c.modelo)) + QString::fromUtf8(c.onde) +
                   QString::fromUtf8(c.errado))
                      .toStdString());
    }
}

} // namespace
