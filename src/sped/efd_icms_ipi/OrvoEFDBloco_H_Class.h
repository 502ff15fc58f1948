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
    TRegistroH005* RegistroH005New();
    TRegistroH010* RegistroH010New();
    TRegistroH011* RegistroH011New();
    TRegistroH020* RegistroH020New();
    TRegistroH030* RegistroH030New();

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
    TRegistroH010List& H010DoUltimoH005(const char16_t* Filho);

    void WriteRegistroH005(TRegistroH001& H001);
    void WriteRegistroH010(TRegistroH005& H005);
    void WriteRegistroH011(TRegistroH010& H010);
    void WriteRegistroH020(TRegistroH010& H010);
    void WriteRegistroH030(TRegistroH010& H010);
};

} // namespace efdicms
