/*
 * Forwards each event property of the events face to the accessor of the same name on the owner's
 * block C. The handler is stored only in TBloco_C, and every call goes through FOwner to reach it.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Events.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"

namespace efdpc {

// Dereferences FOwner and then the block pointer it returns, and checks neither for null. The face
// is usable only while its owner and that owner's block C both exist.
TBloco_C& TEventsBloco_C::Bloco_C() const { return *FOwner->Bloco_C(); }

const TWriteRegistroC481Event& TEventsBloco_C::OnBeforeWriteRegistroC481() const
{
    return Bloco_C().OnBeforeWriteRegistroC481();
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC481(TWriteRegistroC481Event Value)
{
    // Value is moved into the block and replaces whatever handler it held, including one set
    // through the block's after-event setter.
    Bloco_C().SetOnBeforeWriteRegistroC481(std::move(Value));
}

const TWriteRegistroC485Event& TEventsBloco_C::OnBeforeWriteRegistroC485() const
{
    return Bloco_C().OnBeforeWriteRegistroC485();
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC485(TWriteRegistroC485Event Value)
{
    Bloco_C().SetOnBeforeWriteRegistroC485(std::move(Value));
}

const TWriteRegistroC491Event& TEventsBloco_C::OnBeforeWriteRegistroC491() const
{
    return Bloco_C().OnBeforeWriteRegistroC491();
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC491(TWriteRegistroC491Event Value)
{
    Bloco_C().SetOnBeforeWriteRegistroC491(std::move(Value));
}

const TWriteRegistroC495Event& TEventsBloco_C::OnBeforeWriteRegistroC495() const
{
    return Bloco_C().OnBeforeWriteRegistroC495();
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC495(TWriteRegistroC495Event Value)
{
    Bloco_C().SetOnBeforeWriteRegistroC495(std::move(Value));
}

} // namespace efdpc
