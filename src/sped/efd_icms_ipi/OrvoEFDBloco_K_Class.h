#pragma once
// Writer of block K: owns the register tree from K001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_K.h"

#include <memory>

namespace efdicms {

class TBloco_0;

class TBloco_K : public TOrvoSPED {
public:
    TBloco_K();
    ~TBloco_K() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroK001* RegistroK001New() { return RegistroK001.get(); }

    void WriteRegistroK001();
    void WriteRegistroK990();

    std::unique_ptr<TRegistroK001> RegistroK001;
    std::unique_ptr<TRegistroK990> RegistroK990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    int RegistroK100Count = 0;
    int RegistroK200Count = 0;
    int RegistroK210Count = 0;
    int RegistroK215Count = 0;
    int RegistroK220Count = 0;
    int RegistroK230Count = 0;
    int RegistroK235Count = 0;
    int RegistroK250Count = 0;
    int RegistroK255Count = 0;
    int RegistroK260Count = 0;
    int RegistroK265Count = 0;
    int RegistroK270Count = 0;
    int RegistroK275Count = 0;
    int RegistroK280Count = 0;
    int RegistroK290Count = 0;
    int RegistroK291Count = 0;
    int RegistroK292Count = 0;
    int RegistroK300Count = 0;
    int RegistroK301Count = 0;
    int RegistroK302Count = 0;

private:
};

} // namespace efdicms
