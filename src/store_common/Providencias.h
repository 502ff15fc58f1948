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

// "no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C100\", botão \"Editar\"": where the
// editor of that kind of filing lists register `Registro`, down its tabs, and the button that mends it (`Botao`,
// "Editar" or "Adicionar"). Empty for a register the editor has no list of.
QString NoEditor(TEscrituracao Escrituracao, const QString& Registro, const char* Botao = "Editar");

// `Verbo` done there, %s standing for NoEditor's route: FacaNoEditor(e, "digite-a %s", "C100") gives "digite-a no
// editor da escrituração: aba \"Bloco C\", \"Registro C100\", botão \"Editar\"". Empty as above.
QString FacaNoEditor(TEscrituracao Escrituracao, const char* Verbo, const QString& Registro,
                     const char* Botao = "Editar");

// The tabs alone: "aba \"Bloco C\", \"Registro C010\", \"Registro C100\"" (empty as above).
QString AbaDoRegistro(TEscrituracao Escrituracao, const QString& Registro);

// The registers NoEditor knows, for the check that the editors show them there.
QStringList RegistrosNoEditor(TEscrituracao Escrituracao);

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

} // namespace geracao
