#pragma once
// The PIS/Pasep (or Cofins) of an ERP entry item as the documents of both files write it, by one rule: EFD
// Contribuições in its C170, C191 and C195, and in the credit of a purchase a return reverses; EFD ICMS/IPI in its
// C170.
#include "platform/core/Currency.h"

#include <optional>

class Dataset;

namespace geracao {

// One group of an entry's tax: by value (base, rate in percent, value) or by quantity (quantity, rate in reais per
// unit, value).
struct TGrupoEntrada {
    Currency Base, Aliquota, Valor;  // Base: in value or in quantity
};
struct TGruposEntrada {
    std::optional<TGrupoEntrada> PorValor, PorQuantidade;
    bool DaEmpresa = false;  // the groups are the company's own booking, not the supplier's values
};

// The groups of the entry item row `item` (its ERP columns, names matched ignoring case). A column of zero books
// nothing: an ERP that never leaves a column empty keeps zeros in the groups it did not book. The company's booking
// is by value where its rate in percent is not zero (base, rate and value filled), by unit where its quantity and
// its rate in reais are not zero, or both; the other group, and the supplier's values, are then none. An item the
// company did not book at all keeps the supplier's base and rate, and its quantity at its rate where neither is zero.
// None where neither is.
TGruposEntrada GruposDaEntrada(Dataset& item, bool cofins);

} // namespace geracao
