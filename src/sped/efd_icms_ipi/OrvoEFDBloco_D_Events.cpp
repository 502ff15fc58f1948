#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

namespace efdicms {

void TEventsBloco_D::SetOnBeforeWriteRegistroD100(TWriteRegistroEvent Value)
{
    FOnBeforeWriteRegistroD100 = Value;
    if (FOwner) FOwner->Bloco_D()->OnBeforeWriteRegistroD100 = std::move(Value);
}

void TEventsBloco_D::SetOnBeforeWriteRegistroD110(TWriteRegistroEvent Value)
{
    FOnBeforeWriteRegistroD110 = Value;
    if (FOwner) FOwner->Bloco_D()->OnBeforeWriteRegistroD110 = std::move(Value);
}

void TEventsBloco_D::SetOnBeforeWriteRegistroD510(TWriteRegistroEvent Value)
{
    FOnBeforeWriteRegistroD510 = Value;
    if (FOwner) FOwner->Bloco_D()->OnBeforeWriteRegistroD510 = std::move(Value);
}

void TEventsBloco_D::SetOnWriteRegistroD100(TWriteRegistroEvent Value)
{
    FOnWriteRegistroD100 = Value;
    if (FOwner) FOwner->Bloco_D()->OnWriteRegistroD100 = std::move(Value);
}

void TEventsBloco_D::SetOnWriteRegistroD110(TWriteRegistroEvent Value)
{
    FOnWriteRegistroD110 = Value;
    if (FOwner) FOwner->Bloco_D()->OnWriteRegistroD110 = std::move(Value);
}

void TEventsBloco_D::SetOnWriteRegistroD510(TWriteRegistroEvent Value)
{
    FOnWriteRegistroD510 = Value;
    if (FOwner) FOwner->Bloco_D()->OnWriteRegistroD510 = std::move(Value);
}

void TEventsBloco_D::SetOnAfterWriteRegistroD100(TWriteRegistroEvent Value)
{
    FOnAfterWriteRegistroD100 = Value;
    if (FOwner) FOwner->Bloco_D()->OnAfterWriteRegistroD100 = std::move(Value);
}

void TEventsBloco_D::SetOnAfterWriteRegistroD110(TWriteRegistroEvent Value)
{
    FOnAfterWriteRegistroD110 = Value;
    if (FOwner) FOwner->Bloco_D()->OnAfterWriteRegistroD110 = std::move(Value);
}

void TEventsBloco_D::SetOnAfterWriteRegistroD510(TWriteRegistroEvent Value)
{
    FOnAfterWriteRegistroD510 = Value;
    if (FOwner) FOwner->Bloco_D()->OnAfterWriteRegistroD510 = std::move(Value);
}

} // namespace efdicms
