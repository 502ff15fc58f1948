#pragma once
// Writer of block D: owns the register tree from D001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_D.h"

#include <memory>

namespace efdicms {

class TBloco_0;

class TBloco_D : public TOrvoSPED {
public:
    TBloco_D();
    ~TBloco_D() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroD001* RegistroD001New() { return RegistroD001.get(); }

    void WriteRegistroD001();
    void WriteRegistroD990();

    std::unique_ptr<TRegistroD001> RegistroD001;
    std::unique_ptr<TRegistroD990> RegistroD990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    int RegistroD100Count = 0;
    int RegistroD101Count = 0;
    int RegistroD110Count = 0;
    int RegistroD120Count = 0;
    int RegistroD130Count = 0;
    int RegistroD140Count = 0;
    int RegistroD150Count = 0;
    int RegistroD160Count = 0;
    int RegistroD161Count = 0;
    int RegistroD162Count = 0;
    int RegistroD170Count = 0;
    int RegistroD180Count = 0;
    int RegistroD190Count = 0;
    int RegistroD195Count = 0;
    int RegistroD197Count = 0;
    int RegistroD300Count = 0;
    int RegistroD301Count = 0;
    int RegistroD310Count = 0;
    int RegistroD350Count = 0;
    int RegistroD355Count = 0;
    int RegistroD360Count = 0;
    int RegistroD365Count = 0;
    int RegistroD370Count = 0;
    int RegistroD390Count = 0;
    int RegistroD400Count = 0;
    int RegistroD410Count = 0;
    int RegistroD411Count = 0;
    int RegistroD420Count = 0;
    int RegistroD500Count = 0;
    int RegistroD510Count = 0;
    int RegistroD530Count = 0;
    int RegistroD590Count = 0;
    int RegistroD600Count = 0;
    int RegistroD610Count = 0;
    int RegistroD690Count = 0;
    int RegistroD695Count = 0;
    int RegistroD696Count = 0;
    int RegistroD697Count = 0;

    // Write events; the component's EventsBloco_D copies its handlers here.
    TWriteRegistroEvent OnBeforeWriteRegistroD100;
    TWriteRegistroEvent OnBeforeWriteRegistroD110;
    TWriteRegistroEvent OnBeforeWriteRegistroD510;
    TWriteRegistroEvent OnWriteRegistroD100;
    TWriteRegistroEvent OnWriteRegistroD110;
    TWriteRegistroEvent OnWriteRegistroD510;
    TWriteRegistroEvent OnAfterWriteRegistroD100;
    TWriteRegistroEvent OnAfterWriteRegistroD110;
    TWriteRegistroEvent OnAfterWriteRegistroD510;

private:
};

} // namespace efdicms
