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
        geracao::TRelatorioGeracao r;
        r.Documento({c.documento.Modelo, "1", "123", EncodeDate(2012, 3, 5)});
        camposc100::AnotarChave(r, c.escrituracao, c.documento, c.fim);
        camposc100::AnotarParticipante(r, c.escrituracao, c.documento);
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
        geracao::TRelatorioGeracao r;
        camposc100::AnotarChave(r, c.escrituracao, semNada, EncodeDate(2024, 1, 31));
        camposc100::AnotarParticipante(r, c.escrituracao, semNada);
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

} // namespace
