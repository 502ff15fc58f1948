#pragma once
// The fiscal printer's registers of the individual EFD Contribuições form (C400, C405) as the validator refuses
// them, told with what to do: a reduction Z whose counters are zero (the ERP keeps none, so every reduction made
// from its coupons has them at zero until the printer's files or the user give them), which the generation and the
// end-of-save report name alike, and a printer written without its serial number.
#include <QString>
#include <QtGlobal>

namespace geracao {
class TRelatorioGeracao;
}

namespace impressorafiscal {

// A reduction Z's counters as the file writes them (a stored NULL is 0).
struct TContadores {
    qint64 CRO = 0;
    qint64 CRZ = 0;
    qint64 NUM_COO_FIN = 0;
};

// Notes under the current document (the printer's day: model, serial number, date) a reduction whose CRO, CRZ or
// NUM_COO_FIN is not above zero, on the first such counter, as refused: one entry for all the days. Nothing when
// the three are above zero.
void AnotarContadores(geracao::TRelatorioGeracao& Relatorio, const TContadores& Contadores);

// Notes, outside any document, a printer (C400) written without its serial number (ECF_FAB, a required field) as
// refused; `Impressora` names it to the user (its model and till).
void AnotarSemSerie(geracao::TRelatorioGeracao& Relatorio, const QString& Impressora);

} // namespace impressorafiscal
