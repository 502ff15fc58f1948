#include "store_contribuicoes/RecalculoBlocoMComando.h"

#include "app/uFrmSPED.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <memory>

void RecalcularBlocoMComando(TFrmSPED& janela)
{
    if (MessageBox(&janela, QStringLiteral("Tem certeza em recalcular o bloco M."), TMsgIcon::Information,
                   TMsgButtons::YesNo) != mrYes)
        return;
    Dataset& lista = *janela.qryRegistro0000;
    // An empty list reads as filing 0, which the recalculation reports as unknown.
    const int id = (lista.Active() && !lista.IsEmpty()) ? lista.FieldByName("Registro0000Id").AsInteger() : 0;
    auto modulo = std::make_unique<TDMSPEDPISCOFINS>();
    modulo->_AbreQuery(Now(), Now(), false);
    try {
        modulo->RecalcularCompletoBlocoM(id);
    } catch (const EAbort&) {
        return;  // already told
    }
    MessageBox(&janela, QStringLiteral("Operação efetuada com sucesso."), TMsgIcon::Information);
}
