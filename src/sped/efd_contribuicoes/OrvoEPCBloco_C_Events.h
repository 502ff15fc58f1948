#pragma once
// The component's face for the block C events: its properties read and write the handlers kept by the
// owner's Bloco_C.
namespace efdpc {

class TOrvoSPEDPisCofins;

class TEventsBloco_C {
public:
    explicit TEventsBloco_C(TOrvoSPEDPisCofins* AOwner) : FOwner(AOwner) {}
    ~TEventsBloco_C() { FOwner = nullptr; }
    TEventsBloco_C(const TEventsBloco_C&) = delete;
    TEventsBloco_C& operator=(const TEventsBloco_C&) = delete;

    TOrvoSPEDPisCofins* Owner() const { return FOwner; }

private:
    TOrvoSPEDPisCofins* FOwner;
};

} // namespace efdpc
