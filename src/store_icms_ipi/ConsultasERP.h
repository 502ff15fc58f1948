#pragma once
// SQL of the ERP queries of the EFD ICMS/IPI data modules, by dataset name.

namespace consultas_erp {

struct TConsultaERP {
    const char* Nome;
    const char* SQL;
};

// Lists end with a {nullptr, nullptr} entry.
extern const TConsultaERP kConsultasFiscal[];
extern const TConsultaERP kConsultasFiscal2[];
// The text of a query of a list; null when the list has none of that name.
const char* SqlDe(const TConsultaERP* lista, const char* nome);
// The period form of TblNFEmitidas (parameters INICIO and FINAL), without its ORDER BY.
extern const char* const kNFEmitidasPeriodo;

} // namespace consultas_erp
