#pragma once
// Block M of a stored filing rebuilt as "Recalcular SPED" does it: the list shows the filing, and a fresh module
// recalculates it. The module is returned for its report.
#include "app/uFrmSPED.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <memory>

namespace epctest {

inline std::unique_ptr<TDMSPEDPISCOFINS> RecalcularComoOComando(int id)
{
    FrmSPED->ListaArquivos().Close();
    FrmSPED->ListaArquivos().Open();
    auto dm = std::make_unique<TDMSPEDPISCOFINS>();
    dm->_AbreQuery(Now(), Now(), false);
    dm->RecalcularCompletoBlocoM(id);
    return dm;
}

} // namespace epctest
