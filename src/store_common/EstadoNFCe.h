#pragma once
// Whether an NFC-e of the till tables (CAIXACUPOM) is authorised or cancelled: one rule for both generations, so
// that the ERP's coupon is a sale in both files or in neither.
#include "platform/core/Currency.h"

#include <QString>

class Field;

namespace geracao {

class TRelatorioGeracao;

enum class TEstadoNFCe { Autorizada, Cancelada, SemEstado };

// The coupon's device state `sat` says it (4 cancelled, any other authorised). Where the ERP lost it (an NFC-e by
// its key's model), its operation says it (3 a cancelled sale, any other a sale), noted under the current document's
// `registro` and `campo`. With neither, SemEstado: named as not written, with its value `valor`, and the caller writes
// nothing of it.
TEstadoNFCe EstadoNFCe(const Field& sat, const Field& operacao, const QString& registro, const QString& campo,
                       Currency valor, TRelatorioGeracao& relatorio);

} // namespace geracao
