#pragma once
// Writer of block C (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_C.h"

#include <memory>

namespace efdpc {

class TBloco_0;

class TBloco_C : public TOrvoSPED {
public:
    TBloco_C();
    ~TBloco_C() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroC001* RegistroC001New() { return RegistroC001.get(); }

    void WriteRegistroC001();
    void WriteRegistroC990();

    std::unique_ptr<TRegistroC001> RegistroC001;
    std::unique_ptr<TRegistroC990> RegistroC990;
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component

    // Lines written per register type, booked into 9900 by the component.
    int RegistroC010Count = 0;
    int RegistroC100Count = 0;
    int RegistroC110Count = 0;
    int RegistroC111Count = 0;
    int RegistroC120Count = 0;
    int RegistroC170Count = 0;
    int RegistroC175Count = 0;
    int RegistroC180Count = 0;
    int RegistroC181Count = 0;
    int RegistroC185Count = 0;
    int RegistroC188Count = 0;
    int RegistroC190Count = 0;
    int RegistroC191Count = 0;
    int RegistroC195Count = 0;
    int RegistroC198Count = 0;
    int RegistroC199Count = 0;
    int RegistroC380Count = 0;
    int RegistroC381Count = 0;
    int RegistroC385Count = 0;
    int RegistroC395Count = 0;
    int RegistroC396Count = 0;
    int RegistroC400Count = 0;
    int RegistroC405Count = 0;
    int RegistroC481Count = 0;
    int RegistroC485Count = 0;
    int RegistroC489Count = 0;
    int RegistroC490Count = 0;
    int RegistroC491Count = 0;
    int RegistroC495Count = 0;
    int RegistroC499Count = 0;
    int RegistroC500Count = 0;
    int RegistroC501Count = 0;
    int RegistroC505Count = 0;
    int RegistroC509Count = 0;
    int RegistroC600Count = 0;
    int RegistroC601Count = 0;
    int RegistroC605Count = 0;
    int RegistroC609Count = 0;
    int RegistroC800Count = 0;
    int RegistroC810Count = 0;
    int RegistroC820Count = 0;
    int RegistroC830Count = 0;
    int RegistroC860Count = 0;
    int RegistroC870Count = 0;
    int RegistroC880Count = 0;
    int RegistroC890Count = 0;
};

} // namespace efdpc
