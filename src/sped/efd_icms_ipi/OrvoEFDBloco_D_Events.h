#pragma once
// Write-event holders of block D; the component owns them and publishes them by name.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include <QString>

namespace efdicms {

class TOrvoSPEDFiscal;
class TBloco_D;

// Setting a handler here also copies it into block D, where its writers read it.
class TEventsBloco_D {
public:
    explicit TEventsBloco_D(TOrvoSPEDFiscal* AOwner) : FOwner(AOwner) {}
    ~TEventsBloco_D() { FOwner = nullptr; }
    QString Name() const { return QStringLiteral("EventsBloco_D"); }
    TOrvoSPEDFiscal* Owner() const { return FOwner; }

    SPED_PORTADOR(EFD_EVENTOS_BLOCO_D)

private:
    TBloco_D* Bloco() const;

    TOrvoSPEDFiscal* FOwner;
};

} // namespace efdicms
