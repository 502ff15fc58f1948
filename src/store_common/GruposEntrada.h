#pragma once
// The PIS/Pasep (or Cofins) of an ERP entry item as the documents of both files write it, by one rule: EFD
// Contribuições in its C170, C191, C195 and A170, and in the credit of a purchase a return reverses; EFD ICMS/IPI in
// its C170.
#include "platform/core/Currency.h"

#include <QString>
#include <optional>

class Dataset;

namespace geracao {

class TRelatorioGeracao;

// One group of an entry's tax: by value (base, rate in percent, value) or by quantity (quantity, rate in reais per
// unit, value).
struct TGrupoEntrada {
    Currency Base, Aliquota, Valor;  // Base: in value or in quantity
};
struct TGruposEntrada {
    std::optional<TGrupoEntrada> PorValor, PorQuantidade;
    bool DaEmpresa = false;  // the groups are the company's own booking, not the supplier's values
    // What the company booked that the groups leave out, for the generation's report (AnotarGruposDaEntrada):
    // its credit at a rate of zero beside the supplier's rate, which the groups take (the company's CST);
    std::optional<QString> CreditoAZero;
    // its part by unit of an entry booked by value and by unit, which only an import credits beside a rate in
    // percent (quantity, rate in reais, value);
    std::optional<TGrupoEntrada> UnidadeForaDoCredito;
    // a value it booked without a rate, in percent or in reais.
    struct TSemAliquota {
        Currency Base, Quantidade, Valor;
    };
    std::optional<TSemAliquota> ValorSemAliquota;
};

// A code of PIS/Pasep or Cofins under which an entry takes credit: 50 to 56, and the presumed 60 to 66.
bool CSTDeCredito(const QString& cst);
// A code of PIS/Pasep or Cofins under which an entry takes no credit: 70 to 75, 98 and 99, and the codes of revenue
// at a rate of zero, exempt or suspended (04 to 09) an ERP may put on an entry.
bool CSTSemCredito(const QString& cst);

// The groups of the entry item row `item` (its ERP columns, names matched ignoring case), whose document carries
// the code `cst` (the company's, else the supplier's) and is of an import (`importacao`: CFOP 3xxx, a declaration).
// - Under a code without credit the company's booking stands whatever its rate: its base, rate and value (zero
//   where empty), never the supplier's figures.
// - Otherwise a column of zero books nothing (an ERP that never leaves a column empty keeps zeros in the groups it did
//   not book): the company's booking is by value where its rate in percent is not zero, by unit where its quantity
//   and its rate in reais are not zero. Booked both ways, the part by unit goes beside the part by value only in an
//   import under a code of credit of 50 to 56 (block M credits no quantity of another code); elsewhere the group by
//   value alone, its value the base times the rate. An item the company did not book keeps the supplier's values:
//   its base and rate in percent where its base is filled, else its quantity at its rate, taken in reais, where
//   neither is zero. None where neither is.
TGruposEntrada GruposDaEntrada(Dataset& item, bool cofins, const QString& cst, bool importacao);

// Names in `relatorio` what the groups of item `item` leave out of the company's booking, under register `registro`
// (C170, C191, C195, A170).
void AnotarGruposDaEntrada(TRelatorioGeracao& relatorio, const TGruposEntrada& grupos, const QString& registro,
                           int item, bool cofins);

} // namespace geracao
