#pragma once
// The fiscal printer of the demo company's oil-change till and the TXT files it exports: one file per day in the
// SPED layout (0000, 0200, C400 with the day's reduction Z, its totalisers, coupons and analytic totals), made
// from the same coupons the demo ERP holds, so an import of them matches the ERP.
#include <cstdint>
#include <string>
#include <vector>

namespace vireo::demo_erp {

struct ItemCupomImpressora {
  std::string codigo, descricao, ncm, unidade, nomeUnidade, cst, cfop, cstPis;
  int aliquota = 0;                        // ICMS rate in hundredths of a percent
  int aliquotaPis = 0, aliquotaCofins = 0;  // idem
  int64_t qtd3 = 0, unit4 = 0;             // thousandths, ten-thousandths
  int64_t total = 0, desconto = 0;         // cents
};

struct CupomImpressora {
  int dia = 0;  // day of the month
  int coo = 0;
  bool cancelado = false;
  std::string cpfCnpj, nome;
  std::vector<ItemCupomImpressora> itens;
};

struct ImpressoraFiscal {
  std::string cnpj, nome, uf, ie, codMun;  // the company
  std::string modelo, serie;
  int caixa = 0;
  int ano = 0, mes = 0;
  std::vector<CupomImpressora> cupons;  // in till order
};

// Writes one file per day with coupons into `pasta` (created when missing) and returns their names.
// Raises std::runtime_error when a file cannot be written.
std::vector<std::string> GravarArquivosECF(const ImpressoraFiscal& impressora, const std::string& pasta);

}  // namespace vireo::demo_erp
