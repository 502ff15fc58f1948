// What the reports propose, worded for the file at hand: an EFD ICMS/IPI filing is generated again from the window
// ("Gerar EFD Fiscal") or mended in its editor; an EFD Contribuições filing, which the window cannot generate, is
// mended in the ERP for the filings to come and in its editor for this one. The editor's route names the tab and
// every register list down to the register (the check that the editors show them there is the editors' test).
#include "store_common/Providencias.h"

#include <gtest/gtest.h>

namespace {

using geracao::Providencia;
using geracao::TEscrituracao;
using geracao::TQualEscrituracao;

TEST(ProvidenciasTest, TheRemedyIsWordedForTheFileAtHand)
{
    const QString noERP = "informe a chave no ERP", noEditor = "digite-a no editor da escrituração: aba X";
    const struct {
        TEscrituracao escrituracao;
        QString editor;
        TQualEscrituracao qual;
        const char* texto;
    } casos[] = {
        {TEscrituracao::IcmsIpi, noEditor, TQualEscrituracao::Esta,
         "informe a chave no ERP e gere a escrituração de novo, ou digite-a no editor da escrituração: aba X"},
        {TEscrituracao::IcmsIpi, QString(), TQualEscrituracao::Esta,
         "informe a chave no ERP e gere a escrituração de novo"},
        {TEscrituracao::IcmsIpi, noEditor, TQualEscrituracao::DoPeriodo,
         "informe a chave no ERP e gere o período dela de novo, ou digite-a no editor da escrituração: aba X"},
        {TEscrituracao::Contribuicoes, noEditor, TQualEscrituracao::Esta,
         "informe a chave no ERP, para as próximas escriturações, e, nesta, digite-a no editor da escrituração: aba X"},
        {TEscrituracao::Contribuicoes, QString(), TQualEscrituracao::Esta,
         "informe a chave no ERP, para as próximas escriturações"},
        {TEscrituracao::Contribuicoes, noEditor, TQualEscrituracao::DoPeriodo,
         "informe a chave no ERP, para as próximas escriturações, e, na escrituração do período dela, digite-a no "
         "editor da escrituração: aba X"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Providencia(c.escrituracao, noERP, c.editor, c.qual).toStdString(), c.texto);
    }
}

// The route down the editor's tabs of each kind: a register of a tab of its own, one under a list, one under two, a
// list whose caption names two registers, a caption the editor spells its own way, a tab of the filing's columns,
// the list's three buttons; none for a register the editor has no list of or lets nobody change. (That the editors'
// forms hold every one of them is ConferenciaArquivoTest's.)
TEST(ProvidenciasTest, TheEditorsRouteNamesEveryListDownToTheRegister)
{
    const struct {
        TEscrituracao escrituracao;
        const char* registro;
        const char* botao;
        const char* rota;
    } casos[] = {
        {TEscrituracao::IcmsIpi, "C100", "Editar",
         "no editor da escrituração: aba \"Bloco C\", \"Registro C100\", botão \"Editar\""},
        {TEscrituracao::Contribuicoes, "C100", "Editar",
         "no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C100\", botão \"Editar\""},
        {TEscrituracao::Contribuicoes, "0150", "Adicionar",
         "no editor da escrituração: aba \"Bloco 0\", \"Registro 0140\", \"Registro 0150\", botão \"Adicionar\""},
        {TEscrituracao::IcmsIpi, "C425", "Editar",
         "no editor da escrituração: aba \"Bloco C\", \"Registro C400\", \"Registro C405\", \"Registro C420\", "
         "\"Registro C425\", botão \"Editar\""},
        {TEscrituracao::Contribuicoes, "M410", "Editar",
         "no editor da escrituração: aba \"Bloco M\", \"Registro M400\", \"Registro M410\", botão \"Editar\""},
        {TEscrituracao::Contribuicoes, "M810", "Editar",
         "no editor da escrituração: aba \"Bloco M\", \"Registro M800\", \"Registro M810\", botão \"Editar\""},
        {TEscrituracao::IcmsIpi, "E116", "Adicionar",
         "no editor da escrituração: aba \"Bloco E\", \"Registro E100 / E110\", \"Registro E116\", botão "
         "\"Adicionar\""},
        {TEscrituracao::Contribuicoes, "C501", "Editar",
         "no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C500\", \"Resgistro C501\", "
         "botão \"Editar\""},
        {TEscrituracao::IcmsIpi, "M410", "Editar", ""},
        {TEscrituracao::Contribuicoes, "0000", "Editar", ""},
        // A register the editor has no list of (EFD Contribuições' block D): no route.
        {TEscrituracao::Contribuicoes, "D100", "Adicionar", ""},
        {TEscrituracao::Contribuicoes, "9900", "Editar", ""},
        // One changed on a tab of the filing's columns: the tabs alone, whatever the button.
        {TEscrituracao::Contribuicoes, "0110", "Editar",
         "no editor da escrituração: aba \"Bloco 0\", \"Registro 0110\""},
        // One changed through the list whose caption names it.
        {TEscrituracao::IcmsIpi, "E110", "Editar",
         "no editor da escrituração: aba \"Bloco E\", \"Registro E100 / E110\", botão \"Editar\""},
        // The list as a whole: its three buttons.
        {TEscrituracao::IcmsIpi, "E116", geracao::kBotoesDaLista,
         "no editor da escrituração: aba \"Bloco E\", \"Registro E100 / E110\", \"Registro E116\", botões "
         "\"Adicionar\", \"Editar\" e \"Excluir\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.registro);
        EXPECT_EQ(geracao::NoEditor(c.escrituracao, c.registro, c.botao).toStdString(), c.rota);
    }
}

} // namespace
