/*
 * Defines one handler holder per block E write event; each holder reaches block E through its
 * owning component, or finds none without one.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

namespace efdicms {

TBloco_E* TEventsBloco_E::Bloco() const { return FOwner ? FOwner->Bloco_E() : nullptr; }

#define X(REG) SPED_PORTADOR_DEFINE(TEventsBloco_E, REG)
EFD_EVENTOS_BLOCO_E(X)
#undef X

} // namespace efdicms
