#pragma once
// Write-event holders of block E; the component owns them and publishes them by name.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include <QString>

namespace efdicms {

class TOrvoSPEDFiscal;
class TBloco_E;

// Setting a handler here also copies it into block E, where its writers read it.
class TEventsBloco_E {
public:
    explicit TEventsBloco_E(TOrvoSPEDFiscal* AOwner) : FOwner(AOwner) {}
    ~TEventsBloco_E() { FOwner = nullptr; }
    QString Name() const { return QStringLiteral("EventsBloco_E"); }
    TOrvoSPEDFiscal* Owner() const { return FOwner; }

    SPED_PORTADOR(EFD_EVENTOS_BLOCO_E)

private:
    TBloco_E* Bloco() const;

    TOrvoSPEDFiscal* FOwner;
};

} // namespace efdicms
