#pragma once
// Writer of block G: owns the register tree from G001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_G.h"

#include <memory>

namespace efdicms {

class TBloco_0;

class TBloco_G : public TOrvoSPED {
public:
    TBloco_G();
    ~TBloco_G() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroG001* RegistroG001New() { return RegistroG001.get(); }

    void WriteRegistroG001();
    void WriteRegistroG990();

    std::unique_ptr<TRegistroG001> RegistroG001;
    std::unique_ptr<TRegistroG990> RegistroG990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    int RegistroG110Count = 0;
    int RegistroG125Count = 0;
    int RegistroG126Count = 0;
    int RegistroG130Count = 0;
    int RegistroG140Count = 0;

private:
};

} // namespace efdicms
