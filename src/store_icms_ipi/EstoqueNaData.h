#pragma once
// Stock at a date, as the inventory (H010) and the closing stock of block K (K200) read it: each stock position's
// (product, variant, place) latest active ledger row up to the end of that day, never a later row
// (consultas_erp::kEstoqueNaData, one row per position). A row the ERP keeps without its movement's moment is placed
// by its entry's; one without either cannot be placed and stands for its position at every date. A position is
// stock when its balance, rounded once to the three decimals of QTD, is above zero, its product an active one with
// an active code and its place one the ERP registers for the product; a zero balance is no stock. Both registers
// take each position's quantity and item code from here, so H010 and K200 of one date agree per product. Any other
// position is named in the generation's report with what the ERP holds and what is left out, never replaced by an
// older row; once for both registers when both read its date.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"

class Dataset;
class TDMSPEDFiscal;
namespace geracao {
class TRelatorioGeracao;
}

namespace estoque_na_data {

enum class TPosicao {
    ComEstoque,
    SemEstoque,      // balance 0 at three decimals
    SemData,         // a ledger row of neither movement nor entry moment
    SemProduto,      // a ledger row whose product the ERP does not have
    SaldoPerdido,    // balance NULL
    SaldoNegativo,
    ForaDosLocais,   // a place the ERP does not register for the product
    ProdutoInativo,
    SemCodigo,       // a product without any active code, of its own or of a variant
};

// What the current row of the positions holds.
TPosicao Situacao(Dataset& posicao);
// The current position's quantity in H010 and K200: its balance rounded to three decimals, the nearest (half away
// from zero). The item code is the position's CODIGO.
Currency Quantidade(Dataset& posicao);

enum class TRegistro { H010, K200 };

// The report's notes of the positions at one date, as `registro` reads them: each position left out, with its
// quantity and its value at the item's cost, and each placed by its entry's moment. When the generation's other
// register reads the same date too (the inventory and block K of the period's end), the note says so and is the
// same whichever of them names it, so the report lists it once.
class TNomeacao {
public:
    TNomeacao(TDMSPEDFiscal& dm, TDateTime data, TRegistro registro);
    void Nomear(Dataset& posicao, TPosicao situacao);
    // The inventory's total left out, in money (nothing when the inventory does not read this date).
    void NomearTotal();

private:
    geracao::TRelatorioGeracao& FRelatorio;
    TDateTime FData;
    bool FH010, FK200;
    int FDeixadas = 0;
    Currency FValorDeixado;
};

} // namespace estoque_na_data
