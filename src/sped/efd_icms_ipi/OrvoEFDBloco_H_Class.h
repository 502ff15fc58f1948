#pragma once
// Writer of block H: owns the register tree from H001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_H.h"

#include <memory>

namespace efdicms {

class TBloco_0;

class TBloco_H : public TOrvoSPED {
public:
    TBloco_H();
    ~TBloco_H() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroH001* RegistroH001New() { return RegistroH001.get(); }

    void WriteRegistroH001();
    void WriteRegistroH990();

    std::unique_ptr<TRegistroH001> RegistroH001;
    std::unique_ptr<TRegistroH990> RegistroH990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    int RegistroH005Count = 0;
    int RegistroH010Count = 0;
    int RegistroH011Count = 0;
    int RegistroH020Count = 0;
    int RegistroH030Count = 0;

private:
};

} // namespace efdicms
