/*
 * Holds the handlers that the block C writers look up while writing. TEventsBloco_C keeps nineteen
 * write events: a before, an on and an after handler for each of C111, C120, C170, C465, C470 and
 * C510, plus a lone on-write handler for C460. TChecksBloco_C keeps one check handler, for C100.
 * Both keep a pointer to the TOrvoSPEDFiscal component and a fixed name. Setters move the handler
 * into its field, and getters return a const reference to that same field, which stays valid only
 * while the holder lives.
 */
#pragma once
// Write-event holders of block C; the component owns them and publishes them by name.
#include "sped/txt/OrvoSped.h"

#include <QString>

namespace efdicms {

// Only a pointer to the component is kept, so a forward declaration is enough and the component's
// header need not be included here.
class TOrvoSPEDFiscal;

// Handlers are only stored: the block C writers fetch them from here at write time.
class TEventsBloco_C {
public:
    // explicit stops a bare component pointer from converting into a holder by accident; the
    // pointer is stored as given, null included.
    explicit TEventsBloco_C(TOrvoSPEDFiscal* AOwner) : FOwner(AOwner) {}
    // Clearing the pointer does not destroy the component, because the holder never owns it.
    ~TEventsBloco_C() { FOwner = nullptr; }
    // Returns the same literal on every call, so renaming it changes the name the holder is
    // published under.
    QString Name() const { return QStringLiteral("EventsBloco_C"); }
    TOrvoSPEDFiscal* Owner() const { return FOwner; }

    // Returns a reference into this object, not a copy, so a later setter call is seen through it
    // and it dangles once the holder is destroyed.
    const TWriteRegistroEvent& OnBeforeWriteRegistroC111() const { return FOnBeforeWriteRegistroC111; }
    // Taking the handler by value and moving it costs one copy for an lvalue argument and none for
    // a temporary; the assignment replaces any earlier handler.
    void SetOnBeforeWriteRegistroC111(TWriteRegistroEvent Value) { FOnBeforeWriteRegistroC111 = std::move(Value); }

    const TWriteRegistroEvent& OnBeforeWriteRegistroC120() const { return FOnBeforeWriteRegistroC120; }
    void SetOnBeforeWriteRegistroC120(TWriteRegistroEvent Value) { FOnBeforeWriteRegistroC120 = std::move(Value); }

    const TWriteRegistroEvent& OnBeforeWriteRegistroC170() const { return FOnBeforeWriteRegistroC170; }
    void SetOnBeforeWriteRegistroC170(TWriteRegistroEvent Value) { FOnBeforeWriteRegistroC170 = std::move(Value); }

    const TWriteRegistroEvent& OnBeforeWriteRegistroC470() const { return FOnBeforeWriteRegistroC470; }
    void SetOnBeforeWriteRegistroC470(TWriteRegistroEvent Value) { FOnBeforeWriteRegistroC470 = std::move(Value); }

    const TWriteRegistroEvent& OnBeforeWriteRegistroC465() const { return FOnBeforeWriteRegistroC465; }
    void SetOnBeforeWriteRegistroC465(TWriteRegistroEvent Value) { FOnBeforeWriteRegistroC465 = std::move(Value); }

    const TWriteRegistroEvent& OnBeforeWriteRegistroC510() const { return FOnBeforeWriteRegistroC510; }
    void SetOnBeforeWriteRegistroC510(TWriteRegistroEvent Value) { FOnBeforeWriteRegistroC510 = std::move(Value); }

    const TWriteRegistroEvent& OnWriteRegistroC111() const { return FOnWriteRegistroC111; }
    void SetOnWriteRegistroC111(TWriteRegistroEvent Value) { FOnWriteRegistroC111 = std::move(Value); }

    const TWriteRegistroEvent& OnWriteRegistroC120() const { return FOnWriteRegistroC120; }
    void SetOnWriteRegistroC120(TWriteRegistroEvent Value) { FOnWriteRegistroC120 = std::move(Value); }

    const TWriteRegistroEvent& OnWriteRegistroC170() const { return FOnWriteRegistroC170; }
    void SetOnWriteRegistroC170(TWriteRegistroEvent Value) { FOnWriteRegistroC170 = std::move(Value); }

    const TWriteRegistroEvent& OnWriteRegistroC470() const { return FOnWriteRegistroC470; }
    void SetOnWriteRegistroC470(TWriteRegistroEvent Value) { FOnWriteRegistroC470 = std::move(Value); }

    const TWriteRegistroEvent& OnWriteRegistroC465() const { return FOnWriteRegistroC465; }
    void SetOnWriteRegistroC465(TWriteRegistroEvent Value) { FOnWriteRegistroC465 = std::move(Value); }

    const TWriteRegistroEvent& OnWriteRegistroC510() const { return FOnWriteRegistroC510; }
    void SetOnWriteRegistroC510(TWriteRegistroEvent Value) { FOnWriteRegistroC510 = std::move(Value); }

    const TWriteRegistroEvent& OnAfterWriteRegistroC111() const { return FOnAfterWriteRegistroC111; }
    void SetOnAfterWriteRegistroC111(TWriteRegistroEvent Value) { FOnAfterWriteRegistroC111 = std::move(Value); }

    const TWriteRegistroEvent& OnAfterWriteRegistroC120() const { return FOnAfterWriteRegistroC120; }
    void SetOnAfterWriteRegistroC120(TWriteRegistroEvent Value) { FOnAfterWriteRegistroC120 = std::move(Value); }

    const TWriteRegistroEvent& OnAfterWriteRegistroC170() const { return FOnAfterWriteRegistroC170; }
    void SetOnAfterWriteRegistroC170(TWriteRegistroEvent Value) { FOnAfterWriteRegistroC170 = std::move(Value); }

    const TWriteRegistroEvent& OnAfterWriteRegistroC470() const { return FOnAfterWriteRegistroC470; }
    void SetOnAfterWriteRegistroC470(TWriteRegistroEvent Value) { FOnAfterWriteRegistroC470 = std::move(Value); }

    const TWriteRegistroEvent& OnAfterWriteRegistroC465() const { return FOnAfterWriteRegistroC465; }
    void SetOnAfterWriteRegistroC465(TWriteRegistroEvent Value) { FOnAfterWriteRegistroC465 = std::move(Value); }

    const TWriteRegistroEvent& OnAfterWriteRegistroC510() const { return FOnAfterWriteRegistroC510; }
    void SetOnAfterWriteRegistroC510(TWriteRegistroEvent Value) { FOnAfterWriteRegistroC510 = std::move(Value); }

    // C460 has only this on-write handler, with no before or after counterpart.
    const TWriteRegistroEvent& OnWriteRegistroC460() const { return FOnWriteRegistroC460; }
    void SetOnWriteRegistroC460(TWriteRegistroEvent Value) { FOnWriteRegistroC460 = std::move(Value); }

private:
    // Non-owning back pointer, set by the constructor and nulled by the destructor.
    TOrvoSPEDFiscal* FOwner;
    // Every handler field stays default-constructed until its setter runs.
    TWriteRegistroEvent FOnBeforeWriteRegistroC111;
    TWriteRegistroEvent FOnBeforeWriteRegistroC120;
    TWriteRegistroEvent FOnBeforeWriteRegistroC170;
    TWriteRegistroEvent FOnBeforeWriteRegistroC470;
    TWriteRegistroEvent FOnBeforeWriteRegistroC465;
    TWriteRegistroEvent FOnBeforeWriteRegistroC510;
    TWriteRegistroEvent FOnWriteRegistroC111;
    TWriteRegistroEvent FOnWriteRegistroC120;
    TWriteRegistroEvent FOnWriteRegistroC170;
    TWriteRegistroEvent FOnWriteRegistroC470;
    TWriteRegistroEvent FOnWriteRegistroC465;
    TWriteRegistroEvent FOnWriteRegistroC510;
    TWriteRegistroEvent FOnAfterWriteRegistroC111;
    TWriteRegistroEvent FOnAfterWriteRegistroC120;
    TWriteRegistroEvent FOnAfterWriteRegistroC170;
    TWriteRegistroEvent FOnAfterWriteRegistroC470;
    TWriteRegistroEvent FOnAfterWriteRegistroC465;
    TWriteRegistroEvent FOnAfterWriteRegistroC510;
    TWriteRegistroEvent FOnWriteRegistroC460;
};

// Handlers are only stored: the block C writers fetch them from here at write time.
class TChecksBloco_C {
public:
    // Same construction and ownership rules as TEventsBloco_C, with a single handler.
    explicit TChecksBloco_C(TOrvoSPEDFiscal* AOwner) : FOwner(AOwner) {}
    ~TChecksBloco_C() { FOwner = nullptr; }
    QString Name() const { return QStringLiteral("ChecksBloco_C"); }
    TOrvoSPEDFiscal* Owner() const { return FOwner; }

    // Returns the stored C100 check handler by reference; SetOnCheckRegistroC100 replaces it.
    const TCheckRegistroEvent& OnCheckRegistroC100() const { return FOnCheckRegistroC100; }
    void SetOnCheckRegistroC100(TCheckRegistroEvent Value) { FOnCheckRegistroC100 = std::move(Value); }

private:
    TOrvoSPEDFiscal* FOwner;
    // Default-constructed until SetOnCheckRegistroC100 runs.
    TCheckRegistroEvent FOnCheckRegistroC100;
};

} // namespace efdicms
