#pragma once
// Writer of block F (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_F.h"

#include <memory>

namespace efdpc {

class TBloco_0;

class TBloco_F : public TOrvoSPED {
public:
    TBloco_F();
    ~TBloco_F() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroF001* RegistroF001New() { return RegistroF001.get(); }

    void WriteRegistroF001();
    void WriteRegistroF990();

    std::unique_ptr<TRegistroF001> RegistroF001;
    std::unique_ptr<TRegistroF990> RegistroF990;
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component

    // Lines written per register type, booked into 9900 by the component.
    int RegistroF010Count = 0;
    int RegistroF100Count = 0;
    int RegistroF111Count = 0;
    int RegistroF120Count = 0;
    int RegistroF129Count = 0;
    int RegistroF130Count = 0;
    int RegistroF139Count = 0;
    int RegistroF150Count = 0;
    int RegistroF200Count = 0;
    int RegistroF205Count = 0;
    int RegistroF210Count = 0;
    int RegistroF211Count = 0;
    int RegistroF500Count = 0;
    int RegistroF509Count = 0;
    int RegistroF510Count = 0;
    int RegistroF519Count = 0;
    int RegistroF525Count = 0;
    int RegistroF550Count = 0;
    int RegistroF559Count = 0;
    int RegistroF560Count = 0;
    int RegistroF569Count = 0;
    int RegistroF600Count = 0;
    int RegistroF700Count = 0;
    int RegistroF800Count = 0;
};

} // namespace efdpc
