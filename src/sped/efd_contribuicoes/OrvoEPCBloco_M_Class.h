#pragma once
// Writer of block M (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_M.h"

#include <memory>

namespace efdpc {

class TBloco_0;

class TBloco_M : public TOrvoSPED {
public:
    TBloco_M();
    ~TBloco_M() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroM001* RegistroM001New() { return RegistroM001.get(); }

    void WriteRegistroM001();
    void WriteRegistroM990();

    std::unique_ptr<TRegistroM001> RegistroM001;
    std::unique_ptr<TRegistroM990> RegistroM990;
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component

    // Lines written per register type, booked into 9900 by the component.
    int RegistroM100Count = 0;
    int RegistroM105Count = 0;
    int RegistroM110Count = 0;
    int RegistroM115Count = 0;
    int RegistroM200Count = 0;
    int RegistroM205Count = 0;
    int RegistroM210Count = 0;
    int RegistroM211Count = 0;
    int RegistroM215Count = 0;
    int RegistroM220Count = 0;
    int RegistroM225Count = 0;
    int RegistroM230Count = 0;
    int RegistroM300Count = 0;
    int RegistroM350Count = 0;
    int RegistroM400Count = 0;
    int RegistroM410Count = 0;
    int RegistroM500Count = 0;
    int RegistroM505Count = 0;
    int RegistroM510Count = 0;
    int RegistroM515Count = 0;
    int RegistroM600Count = 0;
    int RegistroM605Count = 0;
    int RegistroM610Count = 0;
    int RegistroM611Count = 0;
    int RegistroM615Count = 0;
    int RegistroM620Count = 0;
    int RegistroM625Count = 0;
    int RegistroM630Count = 0;
    int RegistroM700Count = 0;
    int RegistroM800Count = 0;
    int RegistroM810Count = 0;
};

} // namespace efdpc
