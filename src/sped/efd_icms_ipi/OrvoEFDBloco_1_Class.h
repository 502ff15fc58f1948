#pragma once
// Writer of block 1: owns the register tree from 1001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_1.h"

#include <memory>

namespace efdicms {

class TBloco_0;

class TBloco_1 : public TOrvoSPED {
public:
    TBloco_1();
    ~TBloco_1() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistro1001* Registro1001New() { return Registro1001.get(); }

    void WriteRegistro1001();
    void WriteRegistro1990();

    std::unique_ptr<TRegistro1001> Registro1001;
    std::unique_ptr<TRegistro1990> Registro1990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    int Registro1010Count = 0;
    int Registro1100Count = 0;
    int Registro1105Count = 0;
    int Registro1110Count = 0;
    int Registro1200Count = 0;
    int Registro1210Count = 0;
    int Registro1250Count = 0;
    int Registro1255Count = 0;
    int Registro1300Count = 0;
    int Registro1310Count = 0;
    int Registro1320Count = 0;
    int Registro1350Count = 0;
    int Registro1360Count = 0;
    int Registro1370Count = 0;
    int Registro1390Count = 0;
    int Registro1391Count = 0;
    int Registro1400Count = 0;
    int Registro1500Count = 0;
    int Registro1510Count = 0;
    int Registro1600Count = 0;
    int Registro1601Count = 0;
    int Registro1700Count = 0;
    int Registro1710Count = 0;
    int Registro1800Count = 0;
    int Registro1900Count = 0;
    int Registro1910Count = 0;
    int Registro1920Count = 0;
    int Registro1921Count = 0;
    int Registro1922Count = 0;
    int Registro1923Count = 0;
    int Registro1925Count = 0;
    int Registro1926Count = 0;
    int Registro1960Count = 0;
    int Registro1970Count = 0;
    int Registro1975Count = 0;
    int Registro1980Count = 0;

private:
};

} // namespace efdicms
