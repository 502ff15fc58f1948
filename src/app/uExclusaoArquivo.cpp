#include "app/uExclusaoArquivo.h"

#include "app/uFrmSPED.h"
#include "app_common/uReservaEscrituracao.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <memory>

namespace {

// Filters the module's filing dataset to the list's row (an integer id, never typed text); a filing no longer in
// the dataset ends here without a question. After the "Sim", the reservation starts the transaction and locks the
// filing's row against another user's save, recalculation or import (one another user deleted meanwhile is told);
// ExcluirArquivo deletes the filing with its registers inside that transaction, which Concluir commits and which
// is rolled back whole when anything fails.
template <class Modulo>
bool Excluir(TFrmSPED& janela, Modulo& dm, int id)
{
    FiltrarEscrituracao(*dm.Tbl0000, id);
    if (MessageBox(&janela, QStringLiteral("Tem certeza que deseja descartar os dados digitados?"),
                   TMsgIcon::Information, TMsgButtons::YesNo) != mrYes)
        return false;
    TReservaEscrituracao reserva(*dm.dbSped(), id);
    dm.ExcluirArquivo();
    reserva.Concluir();
    return true;
}

}  // namespace

void ExcluirArquivoComando(TFrmSPED& janela)
{
    Dataset& lista = *janela.qryRegistro0000;
    if (!lista.Active() || lista.IsEmpty())
        return;
    const int tipo = lista.FieldByName("SPEDTipo").AsInteger();
    const int id = lista.FieldByName("Registro0000Id").AsInteger();
    auto reabrir = [&] {
        if (!lista.Active())
            lista.Open();
    };
    try {
        bool excluido = false;
        if (tipo == 1) {
            auto dm = std::make_unique<TDMSPEDFiscal>();
            dm->_AbreQuery(Now(), Now(), true);
            auto dm2 = std::make_unique<TDMSPEDFiscal2>();
            excluido = Excluir(janela, *dm, id);
            dm2.reset();
        } else {
            auto dm = std::make_unique<TDMSPEDPISCOFINS>();
            dm->_AbreQuery(Now(), Now(), false);
            excluido = Excluir(janela, *dm, id);
        }
        if (excluido)
            lista.Close();
    } catch (...) {
        reabrir();
        throw;
    }
    reabrir();
}
