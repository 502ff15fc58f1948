#include "store_contribuicoes/RecalculoBlocoMComando.h"

#include "app_common/uProgramaSPED.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <memory>

void RecalcularBlocoMComando(IProgramaSPED& programa)
{
    if (MessageBox(programa.Janela(), QStringLiteral("Tem certeza em recalcular o bloco M."), TMsgIcon::Information,
                   TMsgButtons::YesNo) != mrYes)
        return;
    Dataset& lista = programa.ListaArquivos();
    // An empty list reads as filing 0, which the recalculation reports as unknown.
    const int id = (lista.Active() && !lista.IsEmpty()) ? lista.FieldByName("Registro0000Id").AsInteger() : 0;
    auto modulo = std::make_unique<TDMSPEDPISCOFINS>();
    modulo->_AbreQuery(Now(), Now(), false);
    try {
        modulo->RecalcularCompletoBlocoM(id);
    } catch (const EAbort&) {
        return;  // already told
    }
    MessageBox(programa.Janela(), QStringLiteral("Operação efetuada com sucesso."), TMsgIcon::Information);
}
