/*
 * Expands block 0's event accessors from the register-list macro; Bloco() reaches block 0 through
 * the owner, or gives null when there is none.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Events.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"
#include "sped/efd_icms_ipi/OrvoSpedFiscal.h"

namespace efdicms {

TBloco_0* TEventsBloco_0::Bloco() const { return FOwner ? FOwner->Bloco_0() : nullptr; }

#define X(REG) SPED_PORTADOR_DEFINE(TEventsBloco_0, REG)
EFD_EVENTOS_BLOCO_0(X)
#undef X

} // namespace efdicms
