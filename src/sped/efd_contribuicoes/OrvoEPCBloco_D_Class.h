#pragma once
// Writer of block D (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_D.h"

#include <memory>

namespace efdpc {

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
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component

    // Lines written per register type, booked into 9900 by the component.
    int RegistroD010Count = 0;
    int RegistroD100Count = 0;
    int RegistroD101Count = 0;
    int RegistroD105Count = 0;
    int RegistroD111Count = 0;
    int RegistroD200Count = 0;
    int RegistroD201Count = 0;
    int RegistroD205Count = 0;
    int RegistroD209Count = 0;
    int RegistroD300Count = 0;
    int RegistroD309Count = 0;
    int RegistroD350Count = 0;
    int RegistroD359Count = 0;
    int RegistroD500Count = 0;
    int RegistroD501Count = 0;
    int RegistroD505Count = 0;
    int RegistroD509Count = 0;
    int RegistroD600Count = 0;
    int RegistroD601Count = 0;
    int RegistroD605Count = 0;
    int RegistroD609Count = 0;
};

} // namespace efdpc
