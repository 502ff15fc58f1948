#pragma once
// The component's face for the block C events: its properties read and write the handlers kept by the
// owner's Bloco_C, so there is one handler per event whichever face sets it.
#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"

namespace efdpc {

class TOrvoSPEDPisCofins;

class TEventsBloco_C {
public:
    explicit TEventsBloco_C(TOrvoSPEDPisCofins* AOwner) : FOwner(AOwner) {}
    ~TEventsBloco_C() { FOwner = nullptr; }
    TEventsBloco_C(const TEventsBloco_C&) = delete;
    TEventsBloco_C& operator=(const TEventsBloco_C&) = delete;

    TOrvoSPEDPisCofins* Owner() const { return FOwner; }
    QString Name() const { return QStringLiteral("EventsBloco_C"); }

    const TWriteRegistroC481Event& OnBeforeWriteRegistroC481() const;
    void SetOnBeforeWriteRegistroC481(TWriteRegistroC481Event Value);
    const TWriteRegistroC485Event& OnBeforeWriteRegistroC485() const;
    void SetOnBeforeWriteRegistroC485(TWriteRegistroC485Event Value);
    const TWriteRegistroC491Event& OnBeforeWriteRegistroC491() const;
    void SetOnBeforeWriteRegistroC491(TWriteRegistroC491Event Value);
    const TWriteRegistroC495Event& OnBeforeWriteRegistroC495() const;
    void SetOnBeforeWriteRegistroC495(TWriteRegistroC495Event Value);

private:
    TBloco_C& Bloco_C() const;

    TOrvoSPEDPisCofins* FOwner;
};

} // namespace efdpc
