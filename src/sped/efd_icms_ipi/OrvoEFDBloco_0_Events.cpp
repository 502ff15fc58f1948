#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

namespace efdicms {

void TEventsBloco_0::SetOnBeforeWriteRegistro0000(TWriteRegistroEvent Value)
{
    FOnBeforeWriteRegistro0000 = Value;
    if (FOwner) FOwner->Bloco_0()->OnBeforeWriteRegistro0000 = std::move(Value);
}

void TEventsBloco_0::SetOnBeforeWriteRegistro0200(TWriteRegistroEvent Value)
{
    FOnBeforeWriteRegistro0200 = Value;
    if (FOwner) FOwner->Bloco_0()->OnBeforeWriteRegistro0200 = std::move(Value);
}

void TEventsBloco_0::SetOnBeforeWriteRegistro0206(TWriteRegistroEvent Value)
{
    FOnBeforeWriteRegistro0206 = Value;
    if (FOwner) FOwner->Bloco_0()->OnBeforeWriteRegistro0206 = std::move(Value);
}

void TEventsBloco_0::SetOnBeforeWriteRegistro0500(TWriteRegistroEvent Value)
{
    FOnBeforeWriteRegistro0500 = Value;
    if (FOwner) FOwner->Bloco_0()->OnBeforeWriteRegistro0500 = std::move(Value);
}

void TEventsBloco_0::SetOnBeforeWriteRegistro0600(TWriteRegistroEvent Value)
{
    FOnBeforeWriteRegistro0600 = Value;
    if (FOwner) FOwner->Bloco_0()->OnBeforeWriteRegistro0600 = std::move(Value);
}

void TEventsBloco_0::SetOnBeforeWriteRegistro0990(TWriteRegistroEvent Value)
{
    FOnBeforeWriteRegistro0990 = Value;
    if (FOwner) FOwner->Bloco_0()->OnBeforeWriteRegistro0990 = std::move(Value);
}

void TEventsBloco_0::SetOnWriteRegistro0000(TWriteRegistroEvent Value)
{
    FOnWriteRegistro0000 = Value;
    if (FOwner) FOwner->Bloco_0()->OnWriteRegistro0000 = std::move(Value);
}

void TEventsBloco_0::SetOnWriteRegistro0200(TWriteRegistroEvent Value)
{
    FOnWriteRegistro0200 = Value;
    if (FOwner) FOwner->Bloco_0()->OnWriteRegistro0200 = std::move(Value);
}

void TEventsBloco_0::SetOnWriteRegistro0206(TWriteRegistroEvent Value)
{
    FOnWriteRegistro0206 = Value;
    if (FOwner) FOwner->Bloco_0()->OnWriteRegistro0206 = std::move(Value);
}

void TEventsBloco_0::SetOnWriteRegistro0500(TWriteRegistroEvent Value)
{
    FOnWriteRegistro0500 = Value;
    if (FOwner) FOwner->Bloco_0()->OnWriteRegistro0500 = std::move(Value);
}

void TEventsBloco_0::SetOnWriteRegistro0600(TWriteRegistroEvent Value)
{
    FOnWriteRegistro0600 = Value;
    if (FOwner) FOwner->Bloco_0()->OnWriteRegistro0600 = std::move(Value);
}

void TEventsBloco_0::SetOnWriteRegistro0990(TWriteRegistroEvent Value)
{
    FOnWriteRegistro0990 = Value;
    if (FOwner) FOwner->Bloco_0()->OnWriteRegistro0990 = std::move(Value);
}

void TEventsBloco_0::SetOnAfterWriteRegistro0000(TWriteRegistroEvent Value)
{
    FOnAfterWriteRegistro0000 = Value;
    if (FOwner) FOwner->Bloco_0()->OnAfterWriteRegistro0000 = std::move(Value);
}

void TEventsBloco_0::SetOnAfterWriteRegistro0200(TWriteRegistroEvent Value)
{
    FOnAfterWriteRegistro0200 = Value;
    if (FOwner) FOwner->Bloco_0()->OnAfterWriteRegistro0200 = std::move(Value);
}

void TEventsBloco_0::SetOnAfterWriteRegistro0206(TWriteRegistroEvent Value)
{
    FOnAfterWriteRegistro0206 = Value;
    if (FOwner) FOwner->Bloco_0()->OnAfterWriteRegistro0206 = std::move(Value);
}

void TEventsBloco_0::SetOnAfterWriteRegistro0500(TWriteRegistroEvent Value)
{
    FOnAfterWriteRegistro0500 = Value;
    if (FOwner) FOwner->Bloco_0()->OnAfterWriteRegistro0500 = std::move(Value);
}

void TEventsBloco_0::SetOnAfterWriteRegistro0600(TWriteRegistroEvent Value)
{
    FOnAfterWriteRegistro0600 = Value;
    if (FOwner) FOwner->Bloco_0()->OnAfterWriteRegistro0600 = std::move(Value);
}

void TEventsBloco_0::SetOnAfterWriteRegistro0990(TWriteRegistroEvent Value)
{
    FOnAfterWriteRegistro0990 = Value;
    if (FOwner) FOwner->Bloco_0()->OnAfterWriteRegistro0990 = std::move(Value);
}

} // namespace efdicms
