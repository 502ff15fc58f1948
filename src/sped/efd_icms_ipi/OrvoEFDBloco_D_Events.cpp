/*
 * Defines the block D event holders, which reach block D through their owning component.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

namespace efdicms {

// Returns nullptr when there is no owner.
TBloco_D* TEventsBloco_D::Bloco() const { return FOwner ? FOwner->Bloco_D() : nullptr; }

#define X(REG) SPED_PORTADOR_DEFINE(TEventsBloco_D, REG)
EFD_EVENTOS_BLOCO_D(X)
#undef X

} // namespace efdicms
