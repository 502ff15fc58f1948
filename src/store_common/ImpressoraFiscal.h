#pragma once
// The fiscal printer's registers (C400, C405) as the validator refuses them in either file, told with what to do: a
// reduction Z whose counters are not above zero, and a printer written without its serial number. When a note is
// due, its field and that it is a refusal are one rule; what to do differs by file, as each filing takes these rows
// from other places (the EFD Contribuições individual form makes its reductions from the ERP's coupons, which keep
// no counters; an EFD ICMS/IPI filing has them only from the printer's files or the editor) and its editor shows
// them under other tabs. The generation names them so; the end-of-save report tells them in the file checker's words,
// with their lines, and these words as what to do (TMotivo::Regra).
#include "store_common/Escrituracao.h"

#include <QString>
#include <QtGlobal>

namespace geracao {
class TRelatorioGeracao;
struct TDocumentoGeracao;
}

namespace impressorafiscal {

// The file the registers are written in.
using geracao::TEscrituracao;

// A reduction Z's counters as the file writes them (a stored NULL is 0).
struct TContadores {
    qint64 CRO = 0;
    qint64 CRZ = 0;
    qint64 NUM_COO_FIN = 0;
};

// A printer (C400) as the file writes it.
struct TImpressora {
    QString Modelo;  // ECF_MOD
    QString Serie;   // ECF_FAB
    QString Caixa;   // ECF_CX
};

// Notes under `Dia` (the printer's day: model, serial number, date) a reduction whose CRO, CRZ or NUM_COO_FIN is
// not above zero, on the first such counter, as refused: one entry for all the days. Nothing when the three are
// above zero. The report's current document and register stay as they were.
void AnotarContadores(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao,
                      const geracao::TDocumentoGeracao& Dia, const TContadores& Contadores);

// What to do for a printer without serial number in that file (the generation's own note of such a printer says
// it too).
QString ProvidenciaSemSerie(TEscrituracao Escrituracao);

// Notes, outside any document, a printer whose serial number (ECF_FAB, a required field) is blank as refused,
// naming it by its model and till. Nothing when it has one.
void AnotarSemSerie(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao, const TImpressora& Impressora);

// Notes, outside any document, a printer whose model (ECF_MOD, a required field) is blank as refused, naming it by
// its serial number and till: the ERP's point of sale may keep no link to its printer. Nothing when it has one.
void AnotarSemModelo(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao, const TImpressora& Impressora);

// Both, as the saves check every C400 they write.
void AnotarCamposVazios(geracao::TRelatorioGeracao& Relatorio, TEscrituracao Escrituracao,
                        const TImpressora& Impressora);

} // namespace impressorafiscal
