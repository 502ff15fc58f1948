#pragma once
// The ERP's documents behind a consolidated line of an EFD Contribuições filing: a note on such a line names them, as
// a note on an item of the individual form names its document.
#include "store_common/RelatorioGeracao.h"

#include <QString>
#include <vector>

class TDMSPEDPISCOFINS;

namespace epc {

// The documents the generation put into the line `idLinha` of register `registro` of a filing ("C181" or "C185"
// under a C180, "C191" or "C195" under a C190): model, series, number and date of each, as the individual form
// names them, once each, in date and number order. Found again in the ERP (dm.dbQuorda()) by what the line was
// consolidated by, read with its consolidation and filing from the SPED database (dm.dbSped()). Empty when the ERP
// holds none any more, for a line that is not there, and for any other register.
std::vector<geracao::TDocumentoGeracao> DocumentosConsolidados(TDMSPEDPISCOFINS& dm, const QString& registro,
                                                               qint64 idLinha);

} // namespace epc
