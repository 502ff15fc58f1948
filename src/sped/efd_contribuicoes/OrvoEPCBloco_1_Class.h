#pragma once
// Writer of block 1 (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_1.h"

#include <memory>

namespace efdpc {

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
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component

    // Lines written per register type, booked into 9900 by the component.
    int Registro1010Count = 0;
    int Registro1011Count = 0;
    int Registro1020Count = 0;
    int Registro1050Count = 0;
    int Registro1100Count = 0;
    int Registro1101Count = 0;
    int Registro1102Count = 0;
    int Registro1200Count = 0;
    int Registro1210Count = 0;
    int Registro1220Count = 0;
    int Registro1300Count = 0;
    int Registro1500Count = 0;
    int Registro1501Count = 0;
    int Registro1502Count = 0;
    int Registro1600Count = 0;
    int Registro1610Count = 0;
    int Registro1620Count = 0;
    int Registro1700Count = 0;
    int Registro1800Count = 0;
    int Registro1809Count = 0;
    int Registro1900Count = 0;
};

} // namespace efdpc
