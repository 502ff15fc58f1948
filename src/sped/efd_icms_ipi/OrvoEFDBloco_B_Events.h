#pragma once
// Write-event holders of block B; the component owns them and publishes them by name.
#include "sped/txt/OrvoSped.h"

#include <QString>

namespace efdicms {

class TOrvoSPEDFiscal;

class TEventsBloco_B {
public:
    explicit TEventsBloco_B(TOrvoSPEDFiscal* AOwner) : FOwner(AOwner) {}
    ~TEventsBloco_B() { FOwner = nullptr; }
    QString Name() const { return QStringLiteral("EventsBloco_B"); }
    TOrvoSPEDFiscal* Owner() const { return FOwner; }

private:
    TOrvoSPEDFiscal* FOwner;
};

} // namespace efdicms
