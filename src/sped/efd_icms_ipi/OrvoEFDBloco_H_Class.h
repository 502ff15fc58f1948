#pragma once
// Writer of block H: owns the register tree from H001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_H.h"

#include <memory>

namespace efdicms {

class TBloco_0;

// The registers of block H that block 9 books, in booking order (see SPED_CONTADORES).
#define EFD_REGISTROS_BLOCO_H(X, COMO, SE) \
    X(H005) X(H010) X(H011) X(H020) X(H030)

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

    QChar Letra() const override { return u'H'; }
    void EscreveAbertura() override { WriteRegistroH001(); }
    void EscreveEncerramento() override { WriteRegistroH990(); }
    bool ComDados() const override { return RegistroH001 && RegistroH001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return RegistroH990 ? &RegistroH990->QTD_LIN_H : nullptr; }

    std::unique_ptr<TRegistroH001> RegistroH001;
    std::unique_ptr<TRegistroH990> RegistroH990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EFD_REGISTROS_BLOCO_H)

private:
    TRegistroH010List& H010DoUltimoH005(const char16_t* Filho);

    void WriteRegistroH005(TRegistroH001& H001);
    void WriteRegistroH010(TRegistroH005& H005);
    void WriteRegistroH011(TRegistroH010& H010);
    void WriteRegistroH020(TRegistroH010& H010);
    void WriteRegistroH030(TRegistroH010& H010);
};

} // namespace efdicms
