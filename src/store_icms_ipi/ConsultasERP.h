#pragma once
// SQL of the ERP queries of the EFD ICMS/IPI data modules, by dataset name.

namespace modulosped {
struct TLeituraDetalhe;
}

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
// Each stock position's latest ledger row on or before FINAL ("yyyy-mm-dd 23:59:59"), one row per position (the
// inventory's QryInventarioProdutoDetalhe; block K's stock at the period's end).
extern const char* const kEstoqueNaData;
// The period form of TblNFEmitidas (parameters INICIO and FINAL), without its ORDER BY.
extern const char* const kNFEmitidasPeriodo;

// Coupons that may be CF-e of the period by their own date and that no till opened in the period holds, and those
// of no date (parameters INICIO, FINAL, DIA_INICIAL, DIA_FINAL); the items of one of them (CAIXACUPOM_CONTROLE),
// with their product's TIPO_PRODUTO.
extern const char* const kCuponsForaDosCaixas;
extern const char* const kItensCupomForaDosCaixas;

// The entries TblNFTerceiros leaves out because the ERP holds them without their XML read, that may be of the period
// by either date (parameters INICIO and FINAL), with their CFOP and their supplier's name, CNPJ/CPF and whether it
// is abroad; the active items of one of them (NF_CONTROLE), with their product's ICMS_CST_VENDA and their CFOPs.
extern const char* const kEntradasSemXML;
extern const char* const kItensEntradaSemXML;

// The tank movements of the tills of neither opening moment nor day, of no period (CAIXA_CONTROLE, NUMERO_TANQUE).
extern const char* const kTanquesDeCaixaSemData;

// How a generation reads the ERP details of both modules (ends with a {nullptr, ...} entry).
extern const modulosped::TLeituraDetalhe kLeiturasGeracao[];

} // namespace consultas_erp
