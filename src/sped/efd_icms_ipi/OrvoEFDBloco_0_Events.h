#pragma once
// Write-event holders of block 0; the component owns them and publishes them by name.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include <QString>

namespace efdicms {

class TOrvoSPEDFiscal;
class TBloco_0;

// Setting a handler here also copies it into block 0, where its writers read it.
class TEventsBloco_0 {
public:
    explicit TEventsBloco_0(TOrvoSPEDFiscal* AOwner) : FOwner(AOwner) {}
    ~TEventsBloco_0() { FOwner = nullptr; }
    QString Name() const { return QStringLiteral("EventsBloco_0"); }
    TOrvoSPEDFiscal* Owner() const { return FOwner; }

    SPED_PORTADOR(EFD_EVENTOS_BLOCO_0)

private:
    TBloco_0* Bloco() const;

    TOrvoSPEDFiscal* FOwner;
};

} // namespace efdicms
