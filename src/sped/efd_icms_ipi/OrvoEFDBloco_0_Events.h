#pragma once
// Write-event holders of block 0; the component owns them and publishes them by name.
#include "sped/txt/OrvoSped.h"

#include <QString>

namespace efdicms {

class TOrvoSPEDFiscal;

// Setting a handler here also copies it into block 0, where its writers read it.
class TEventsBloco_0 {
public:
    explicit TEventsBloco_0(TOrvoSPEDFiscal* AOwner) : FOwner(AOwner) {}
    ~TEventsBloco_0() { FOwner = nullptr; }
    QString Name() const { return QStringLiteral("EventsBloco_0"); }
    TOrvoSPEDFiscal* Owner() const { return FOwner; }

    const TWriteRegistroEvent& OnBeforeWriteRegistro0000() const { return FOnBeforeWriteRegistro0000; }
    void SetOnBeforeWriteRegistro0000(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnBeforeWriteRegistro0200() const { return FOnBeforeWriteRegistro0200; }
    void SetOnBeforeWriteRegistro0200(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnBeforeWriteRegistro0206() const { return FOnBeforeWriteRegistro0206; }
    void SetOnBeforeWriteRegistro0206(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnBeforeWriteRegistro0500() const { return FOnBeforeWriteRegistro0500; }
    void SetOnBeforeWriteRegistro0500(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnBeforeWriteRegistro0600() const { return FOnBeforeWriteRegistro0600; }
    void SetOnBeforeWriteRegistro0600(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnBeforeWriteRegistro0990() const { return FOnBeforeWriteRegistro0990; }
    void SetOnBeforeWriteRegistro0990(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnWriteRegistro0000() const { return FOnWriteRegistro0000; }
    void SetOnWriteRegistro0000(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnWriteRegistro0200() const { return FOnWriteRegistro0200; }
    void SetOnWriteRegistro0200(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnWriteRegistro0206() const { return FOnWriteRegistro0206; }
    void SetOnWriteRegistro0206(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnWriteRegistro0500() const { return FOnWriteRegistro0500; }
    void SetOnWriteRegistro0500(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnWriteRegistro0600() const { return FOnWriteRegistro0600; }
    void SetOnWriteRegistro0600(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnWriteRegistro0990() const { return FOnWriteRegistro0990; }
    void SetOnWriteRegistro0990(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnAfterWriteRegistro0000() const { return FOnAfterWriteRegistro0000; }
    void SetOnAfterWriteRegistro0000(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnAfterWriteRegistro0200() const { return FOnAfterWriteRegistro0200; }
    void SetOnAfterWriteRegistro0200(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnAfterWriteRegistro0206() const { return FOnAfterWriteRegistro0206; }
    void SetOnAfterWriteRegistro0206(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnAfterWriteRegistro0500() const { return FOnAfterWriteRegistro0500; }
    void SetOnAfterWriteRegistro0500(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnAfterWriteRegistro0600() const { return FOnAfterWriteRegistro0600; }
    void SetOnAfterWriteRegistro0600(TWriteRegistroEvent Value);

    const TWriteRegistroEvent& OnAfterWriteRegistro0990() const { return FOnAfterWriteRegistro0990; }
    void SetOnAfterWriteRegistro0990(TWriteRegistroEvent Value);

private:
    TOrvoSPEDFiscal* FOwner;
    TWriteRegistroEvent FOnBeforeWriteRegistro0000;
    TWriteRegistroEvent FOnBeforeWriteRegistro0200;
    TWriteRegistroEvent FOnBeforeWriteRegistro0206;
    TWriteRegistroEvent FOnBeforeWriteRegistro0500;
    TWriteRegistroEvent FOnBeforeWriteRegistro0600;
    TWriteRegistroEvent FOnBeforeWriteRegistro0990;
    TWriteRegistroEvent FOnWriteRegistro0000;
    TWriteRegistroEvent FOnWriteRegistro0200;
    TWriteRegistroEvent FOnWriteRegistro0206;
    TWriteRegistroEvent FOnWriteRegistro0500;
    TWriteRegistroEvent FOnWriteRegistro0600;
    TWriteRegistroEvent FOnWriteRegistro0990;
    TWriteRegistroEvent FOnAfterWriteRegistro0000;
    TWriteRegistroEvent FOnAfterWriteRegistro0200;
    TWriteRegistroEvent FOnAfterWriteRegistro0206;
    TWriteRegistroEvent FOnAfterWriteRegistro0500;
    TWriteRegistroEvent FOnAfterWriteRegistro0600;
    TWriteRegistroEvent FOnAfterWriteRegistro0990;
};

} // namespace efdicms
