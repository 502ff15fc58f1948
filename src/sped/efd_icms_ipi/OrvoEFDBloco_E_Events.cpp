#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

namespace efdicms {

void TEventsBloco_E::SetOnBeforeWriteRegistroE990(TWriteRegistroEvent Value)
{
    FOnBeforeWriteRegistroE990 = Value;
    if (FOwner) FOwner->Bloco_E()->OnBeforeWriteRegistroE990 = std::move(Value);
}

void TEventsBloco_E::SetOnWriteRegistroE990(TWriteRegistroEvent Value)
{
    FOnWriteRegistroE990 = Value;
    if (FOwner) FOwner->Bloco_E()->OnWriteRegistroE990 = std::move(Value);
}

void TEventsBloco_E::SetOnAfterWriteRegistroE990(TWriteRegistroEvent Value)
{
    FOnAfterWriteRegistroE990 = Value;
    if (FOwner) FOwner->Bloco_E()->OnAfterWriteRegistroE990 = std::move(Value);
}

} // namespace efdicms
