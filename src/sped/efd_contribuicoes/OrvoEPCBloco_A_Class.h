#pragma once
// Writer of block A (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_A.h"

#include <memory>

namespace efdpc {

class TBloco_0;

class TBloco_A : public TOrvoSPED {
public:
    TBloco_A();
    ~TBloco_A() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroA001* RegistroA001New() { return RegistroA001.get(); }

    void WriteRegistroA001();
    void WriteRegistroA990();

    std::unique_ptr<TRegistroA001> RegistroA001;
    std::unique_ptr<TRegistroA990> RegistroA990;
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component

    // Lines written per register type, booked into 9900 by the component.
    int RegistroA010Count = 0;
    int RegistroA100Count = 0;
    int RegistroA110Count = 0;
    int RegistroA111Count = 0;
    int RegistroA120Count = 0;
    int RegistroA170Count = 0;
};

} // namespace efdpc
