#pragma once
// SQL of the ERP queries of the EFD Contribuições data module, with their master links.

namespace modulosped {
struct TLeituraDetalhe;
}

namespace consultas_erp_contribuicoes {

struct TConsultaERP {
    const char* Nome;
    const char* SQL;     // null: the text is set at run time
    const char* Mestre;  // master query, or null
    const char* Campo;   // master field that feeds the parameter of the same name
};

// Ends with a {nullptr, ...} entry.
extern const TConsultaERP kConsultas[];

// The period form of TblNFEmitidas (text parameters INICIO and FINAL).
extern const char* const kNFEmitidasPeriodo;

// The till coupons that may be of the period (text parameters INICIO and FINAL, and DIA_INICIAL and DIA_FINAL of the
// device's stamp), the generation placing each by its own date:
// - the closed tills that hold a CF-e of them;
extern const char* const kCaixasComCFe;
// - those the walk over the closed tills never meets (their till is no row of the ERP or is not closed; a printer's
//   coupon's has no date), with the value of their items.
extern const char* const kCuponsForaDosCaixas;

// How a generation reads these queries (ends with a {nullptr, ...} entry).
extern const modulosped::TLeituraDetalhe kLeiturasGeracao[];
// Registers a generation writes under its own consolidation rows, going back to them item after item.
extern const char* const kRegistrosProprios[];
// Those of them kept whole, however many rows the month gives them: their masters are the products', and a
// product comes back at any time of the month.
extern const char* const kRegistrosPorItem[];

} // namespace consultas_erp_contribuicoes
