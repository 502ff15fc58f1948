#pragma once
// Write-event holders of block D; the component owns them and publishes them by name.
#include "sped/txt/OrvoSped.h"

#include <QString>

namespace efdicms {

class TOrvoSPEDFiscal;

// Setting a handler here also copies it into block D, where its writers read it.
class TEventsBloco_D {
public:
    explicit TEventsBloco_D(TOrvoSPEDFiscal* AOwner) : FOwner(AOwner) {}
    ~TEventsBloco_D() { FOwner = nullptr; }
    QString Name() const { return QStringLiteral("EventsBloco_D"); }
    TOrvoSPEDFiscal* Owner() const { return FOwner; }

    const TWriteRegistroEvent& OnBeforeWriteRegistroD100() const { return FOnBeforeWriteRegistroD100; }
    void SetOnBeforeWriteRegistroD100(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnBeforeWriteRegistroD110() const { return FOnBeforeWriteRegistroD110; }
    void SetOnBeforeWriteRegistroD110(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnBeforeWriteRegistroD510() const { return FOnBeforeWriteRegistroD510; }
    void SetOnBeforeWriteRegistroD510(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnWriteRegistroD100() const { return FOnWriteRegistroD100; }
    void SetOnWriteRegistroD100(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnWriteRegistroD110() const { return FOnWriteRegistroD110; }
    void SetOnWriteRegistroD110(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnWriteRegistroD510() const { return FOnWriteRegistroD510; }
    void SetOnWriteRegistroD510(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnAfterWriteRegistroD100() const { return FOnAfterWriteRegistroD100; }
    void SetOnAfterWriteRegistroD100(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnAfterWriteRegistroD110() const { return FOnAfterWriteRegistroD110; }
    void SetOnAfterWriteRegistroD110(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnAfterWriteRegistroD510() const { return FOnAfterWriteRegistroD510; }
    void SetOnAfterWriteRegistroD510(TWriteRegistroEvent Value);

private:
    TOrvoSPEDFiscal* FOwner;
    TWriteRegistroEvent FOnBeforeWriteRegistroD100;
    TWriteRegistroEvent FOnBeforeWriteRegistroD110;
    TWriteRegistroEvent FOnBeforeWriteRegistroD510;
    TWriteRegistroEvent FOnWriteRegistroD100;
    TWriteRegistroEvent FOnWriteRegistroD110;
    TWriteRegistroEvent FOnWriteRegistroD510;
    TWriteRegistroEvent FOnAfterWriteRegistroD100;
    TWriteRegistroEvent FOnAfterWriteRegistroD110;
    TWriteRegistroEvent FOnAfterWriteRegistroD510;
};

} // namespace efdicms
