#pragma once
// Write-event holders of block E; the component owns them and publishes them by name.
#include "sped/txt/OrvoSped.h"

#include <QString>

namespace efdicms {

class TOrvoSPEDFiscal;

// Setting a handler here also copies it into block E, where its writers read it.
class TEventsBloco_E {
public:
    explicit TEventsBloco_E(TOrvoSPEDFiscal* AOwner) : FOwner(AOwner) {}
    ~TEventsBloco_E() { FOwner = nullptr; }
    QString Name() const { return QStringLiteral("EventsBloco_E"); }
    TOrvoSPEDFiscal* Owner() const { return FOwner; }

    const TWriteRegistroEvent& OnBeforeWriteRegistroE990() const { return FOnBeforeWriteRegistroE990; }
    void SetOnBeforeWriteRegistroE990(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnWriteRegistroE990() const { return FOnWriteRegistroE990; }
    void SetOnWriteRegistroE990(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnAfterWriteRegistroE990() const { return FOnAfterWriteRegistroE990; }
    void SetOnAfterWriteRegistroE990(TWriteRegistroEvent Value);

private:
    TOrvoSPEDFiscal* FOwner;
    TWriteRegistroEvent FOnBeforeWriteRegistroE990;
    TWriteRegistroEvent FOnWriteRegistroE990;
    TWriteRegistroEvent FOnAfterWriteRegistroE990;
};

} // namespace efdicms
