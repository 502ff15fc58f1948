#pragma once
// Writer of block I (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_I.h"

#include <memory>

namespace efdpc {

class TBloco_0;

class TBloco_I : public TOrvoSPED {
public:
    TBloco_I();
    ~TBloco_I() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroI001* RegistroI001New() { return RegistroI001.get(); }

    void WriteRegistroI001();
    void WriteRegistroI990();

    std::unique_ptr<TRegistroI001> RegistroI001;
    std::unique_ptr<TRegistroI990> RegistroI990;
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component

    // Lines written per register type, booked into 9900 by the component.
    int RegistroI010Count = 0;
    int RegistroI100Count = 0;
    int RegistroI199Count = 0;
    int RegistroI200Count = 0;
    int RegistroI299Count = 0;
    int RegistroI300Count = 0;
    int RegistroI399Count = 0;
};

} // namespace efdpc
