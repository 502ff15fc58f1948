#pragma once
// The ICMS a period's own assessment (E110) says is owed against the obligations (E116) that pay it. The validator
// refuses a file whose E116 amounts do not add up to VL_ICMS_RECOLHER + DEB_ESP; the generation writes no E116 (the
// user adds them in the editor), so a month with ICMS to pay leaves every generated file refused until then. The
// generation and the end-of-save report tell it the same way, once per period, while it still holds.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"

namespace geracao {
class TRelatorioGeracao;
}

namespace obrigacaoicms {

// One E100 period, its amounts as the file writes them (two decimals).
struct TApuracaoICMS {
    TDateTime Inicio, Fim;
    Currency ARecolher;      // VL_ICMS_RECOLHER + DEB_ESP of its E110
    Currency Obrigacoes;     // the sum of VL_OR of its E116
    int QuantidadeE116 = 0;
};

// Whether the layout of this COD_VER ("003" ...) has E116: the first two write none.
bool LeiauteComE116(const QString& CodVer);

// Notes in `Relatorio`, outside any document (register E116, field VL_OR), an amount owed without E116 or E116
// that add up to another amount: what the file lacks, that the validator refuses it and where the editor takes
// it. Nothing when the two agree.
void AnotarObrigacao(geracao::TRelatorioGeracao& Relatorio, const TApuracaoICMS& Apuracao);

} // namespace obrigacaoicms
