#pragma once
// Stock at a date, as the inventory (H010) and the closing stock of block K (K200) read it: each stock position's
// (product, variant, place) latest active ledger row on or before the end of that day, never a later row
// (consultas_erp::kEstoqueNaData, one row per position). A position is stock when its balance is above zero, its
// product an active one and its place one the ERP registers for the product; a zero balance is no stock. Any other
// position is named in the generation's report with what the ERP holds, never replaced by an older row.
#include "platform/core/TDateTime.h"

class Dataset;
namespace geracao {
class TRelatorioGeracao;
}

namespace estoque_na_data {

enum class TPosicao {
    ComEstoque,
    SemEstoque,      // balance 0
    SemProduto,      // a ledger row whose product the ERP does not have
    SaldoPerdido,    // balance NULL
    SaldoNegativo,
    ForaDosLocais,   // a place the ERP does not register for the product
    ProdutoInativo,
    SemCodigo,       // the inventory's item: no active code of the position's variant
};

// What the current row of the positions holds.
TPosicao Situacao(Dataset& posicao);

// Names the current position, whose balance `registro` ("H010" or "K200", field QTD) leaves out for `motivo`, with
// the stock's date, the item, the place and the ledger row; nothing for a position that is stock or holds none.
void Nomear(geracao::TRelatorioGeracao& relatorio, const char* registro, Dataset& posicao, TPosicao motivo,
            TDateTime data);

} // namespace estoque_na_data
