#include "store_contribuicoes/RecalculoBlocoMComando.h"

#include "app_common/uProgramaSPED.h"
#include "app_common/uReservaEscrituracao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <memory>

namespace {
const char* const kCaptionRelatorio = "Relatório do recálculo";
const char* const kCabecalhoRelatorio = "O bloco M foi recalculado com estas observações (%d):";
} // namespace

void RecalcularBlocoMComando(IProgramaSPED& programa)
{
    if (MessageBox(programa.Janela(), QStringLiteral("Tem certeza em recalcular o bloco M."), TMsgIcon::Information,
                   TMsgButtons::YesNo) != mrYes)
        return;
    Dataset& lista = programa.ListaArquivos();
    // An empty list reads as filing 0, which the recalculation reports as unknown.
    const int id = (lista.Active() && !lista.IsEmpty()) ? lista.FieldByName("Registro0000Id").AsInteger() : 0;
    // Links the server dropped while the program was idle are opened again before the datasets open: a
    // recalculation the user was told to run again after a lost connection runs.
    TentarReabrirConexoesCaidas(programa);
    auto modulo = std::make_unique<TDMSPEDPISCOFINS>();
    modulo->_AbreQuery(Now(), Now(), false);
    try {
        // The filing is held while block M is rebuilt: another user's save, import or delete waits for it.
        std::unique_ptr<TReservaEscrituracao> reserva;
        if (id > 0)
            reserva = std::make_unique<TReservaEscrituracao>(*modulo->dbSped(), id);
        modulo->RecalcularCompletoBlocoM(id);
        if (reserva)
            reserva->Concluir();
    } catch (const EAbort&) {
        return;  // already told
    }
    // What block M could not take (revenue without a contribution code, values off their rate), before the end
    // is announced, under what was done.
    geracao::TRelatorioGeracao relatorio(kCaptionRelatorio, kCabecalhoRelatorio, geracao::TEscrituracao::Contribuicoes);
    relatorio.Acrescentar(modulo->Relatorio());
    relatorio.Mostrar(programa.Janela());
    MessageBox(programa.Janela(), QStringLiteral("Operação efetuada com sucesso."), TMsgIcon::Information);
}
