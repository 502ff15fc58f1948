#pragma once
// Writer of block P (see OrvoEPCBloco_9_Class.h for the scheme). Whether the block reaches the file at all
// is decided by the component (TOrvoSPEDPisCofins::WriteBloco_P).
#include "sped/efd_contribuicoes/OrvoEPCBloco_P.h"

#include <memory>

namespace efdpc {

class TBloco_0;

class TBloco_P : public TOrvoSPED {
public:
    TBloco_P();
    ~TBloco_P() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroP001* RegistroP001New() { return RegistroP001.get(); }
    TRegistroP010* RegistroP010New();
    TRegistroP100* RegistroP100New();
    TRegistroP110* RegistroP110New();
    TRegistroP199* RegistroP199New();
    TRegistroP200* RegistroP200New();
    TRegistroP210* RegistroP210New();

    void WriteRegistroP001();
    void WriteRegistroP990();

    std::unique_ptr<TRegistroP001> RegistroP001;
    std::unique_ptr<TRegistroP990> RegistroP990;
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component

    // Lines written per register type, booked into 9900 by the component.
    int RegistroP010Count = 0;
    int RegistroP100Count = 0;
    int RegistroP110Count = 0;
    int RegistroP199Count = 0;
    int RegistroP200Count = 0;
    int RegistroP210Count = 0;

private:
    void WriteRegistroP010(TRegistroP001& P001);
    void WriteRegistroP100(TRegistroP010& P010);
    void WriteRegistroP110(TRegistroP100& P100);
    void WriteRegistroP199(TRegistroP100& P100);
    void WriteRegistroP200(TRegistroP001& P001);
    void WriteRegistroP210(TRegistroP200& P200);
};

} // namespace efdpc
