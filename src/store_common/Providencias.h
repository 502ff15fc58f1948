#pragma once
// What a report proposes, worded for the filing at hand: only steps a user of the main window can take. The window
// generates EFD ICMS/IPI ("Gerar EFD Fiscal") but has no visible command that generates EFD Contribuições, imports
// the printers' files or recalculates a block, and both filings are edited and saved through "Editar". So an EFD
// ICMS/IPI value the ERP holds wrongly is mended in the ERP and the filing generated again, or in the editor; an EFD
// Contribuições one in the ERP for the filings to come, and in this filing through its editor. Every report of
// both files words its remedy here (the kind comes with the report: TRelatorioGeracao::Escrituracao).
//     Providencia(e, "informe a chave no ERP", "digite-a " + NoEditor(e, "C100"))
// gives "informe a chave no ERP e gere a escrituração de novo, ou digite-a no editor da escrituração: aba
// \"Bloco C\", \"Registro C100\", botão \"Editar\"" for EFD ICMS/IPI and "informe a chave no ERP, para as próximas
// escriturações, e, nesta, digite-a no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro
// C100\", botão \"Editar\"" for EFD Contribuições.
#include "store_common/Escrituracao.h"

#include <QString>
#include <QStringList>

namespace geracao {

// Where the editor of that kind of filing shows register `Registro`: the tab of its block, every register list down
// to it, and the button that mends it ("aba \"Bloco C\", \"Registro C010\", \"Registro C100\", botão \"Editar\"");
// `Botao` "Editar" or "Adicionar", or kBotoesDaLista for the list as a whole. A register of the filing's own columns
// that the user may change (0100, a block's indicator) is changed on its tab: the tabs alone. Empty for a register
// the editor has no list of (block D of EFD Contribuições) or lets nobody change (the company's data, the counts the
// save writes): no route, so the report proposes no step that cannot be taken.
inline constexpr const char* kBotoesDaLista = nullptr;  // botões "Adicionar", "Editar" e "Excluir"
QString RotaNoEditor(TEscrituracao Escrituracao, const QString& Registro, const char* Botao = "Editar");

// Where the editor adds register `Registro` the filing lacks under the document numbered `Documento`: the list of
// its parent, the document to choose in it, then the register's list and "Adicionar" ("aba \"Bloco C\", \"Registro
// C010\", \"Registro C100\" (escolha o documento número 123), \"Registro C120\", botão \"Adicionar\""). Without a
// document, or for a register shown under no other, RotaNoEditor's with "Adicionar". Empty as above.
QString RotaParaIncluir(TEscrituracao Escrituracao, const QString& Registro, const QString& Documento = QString());

// "no editor da escrituração: " and RotaNoEditor's route; empty as above.
QString NoEditor(TEscrituracao Escrituracao, const QString& Registro, const char* Botao = "Editar");
// The same with RotaParaIncluir's route.
QString NoEditorParaIncluir(TEscrituracao Escrituracao, const QString& Registro, const QString& Documento);

// `Verbo` done there, %s standing for NoEditor's route: FacaNoEditor(e, "digite-a %s", "C100") gives "digite-a no
// editor da escrituração: aba \"Bloco C\", \"Registro C100\", botão \"Editar\"". Empty as above.
QString FacaNoEditor(TEscrituracao Escrituracao, const char* Verbo, const QString& Registro,
                     const char* Botao = "Editar");

// The tabs alone: "aba \"Bloco C\", \"Registro C010\", \"Registro C100\"" (empty as above).
QString AbaDoRegistro(TEscrituracao Escrituracao, const QString& Registro);

// The registers RotaNoEditor knows, for the check that the editors show them there; `Listas` those shown in a list
// (the others are columns of the filing, changed on their tab).
QStringList RegistrosNoEditor(TEscrituracao Escrituracao);
QStringList ListasNoEditor(TEscrituracao Escrituracao);

// Where the EFD Contribuições editor takes a revenue its block M lacks: "no M210 e no M610 da contribuição (aba …),
// ou, se a receita não paga contribuição, no M410 e no M810 (aba …)", each with its route.
QString ReceitaNoBlocoM();

// What to do with an import the ERP holds as a supplier's entry, in the words of that kind of filing: book it as the
// company's own entry with the declaration of each item, of which the program builds C120 (it builds none of a
// supplier's entry); `NaEscrituracao` the mend of this filing in its editor, as Providencia takes it. Both files'
// reports word it so.
QString ProvidenciaImportacao(TEscrituracao Escrituracao, const QString& NaEscrituracao = QString());

// What to do with an EFD Contribuições import document (an item of CFOP begun with 3) written without its
// declaration (C120), which the validator refuses, numbered `Documento`: ProvidenciaImportacao with the C120 to add
// in the editor, the same words in the generation's report and in the save's.
QString ProvidenciaSemC120(const QString& Documento);

// Which filing the mend in the editor is for.
enum class TQualEscrituracao {
    Esta,         // the filing at hand
    DoPeriodo,    // the one of the period the document's corrected date falls in
};

// What to do, in the words of that kind of filing: `NoERP` the mend in the ERP ("corrija-a no cadastro do
// produto"), `NaEscrituracao` the mend of the filing in its editor ("digite-a no editor da escrituração: …"), empty
// where the editor cannot mend it.
//   EFD ICMS/IPI:      "<NoERP> e gere a escrituração de novo[, ou <NaEscrituracao>]" ("gere o período dela de novo")
//   EFD Contribuições: "<NoERP>, para as próximas escriturações[, e, nesta, <NaEscrituracao>]" ("e, na escrituração
//                      do período dela, …")
QString Providencia(TEscrituracao Escrituracao, const QString& NoERP, const QString& NaEscrituracao = QString(),
                    TQualEscrituracao Qual = TQualEscrituracao::Esta);

// `Motivo` with %s standing for Providencia, the mend in the editor done on register `Registro` (FacaNoEditor):
// MotivoComProvidencia(e, "participante sem endereço; %s", "informe-o no ERP", "digite-o %s", "0150").
QString MotivoComProvidencia(TEscrituracao Escrituracao, const char* Motivo, const char* NoERP, const char* Verbo,
                             const QString& Registro, const char* Botao = "Editar");

} // namespace geracao
