#pragma once
// Writer of block G: owns the register tree from G001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_G.h"

#include <memory>

namespace efdicms {

class TBloco_0;

// The registers of block G that block 9 books, in booking order (see SPED_CONTADORES).
#define EFD_REGISTROS_BLOCO_G(X, COMO, SE) \
    X(G110) X(G125) X(G126) X(G130) X(G140)

class TBloco_G : public TOrvoSPED {
public:
    TBloco_G();
    ~TBloco_G() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Builders: each appends under the last register of every level above it and returns the new register.
    // Only the level named in their message is checked; a gap further up raises the list's index error.
    TRegistroG001* RegistroG001New() { return RegistroG001.get(); }
    TRegistroG110* RegistroG110New();
    TRegistroG125* RegistroG125New();
    TRegistroG126* RegistroG126New();
    TRegistroG130* RegistroG130New();
    TRegistroG140* RegistroG140New();

    // The G001 line is written at every call; the lists are kept (only LimpaRegistros clears the tree).
    void WriteRegistroG001();
    void WriteRegistroG990();

    QChar Letra() const override { return u'G'; }
    void EscreveAbertura() override { WriteRegistroG001(); }
    void EscreveEncerramento() override { WriteRegistroG990(); }
    bool ComDados() const override { return RegistroG001 && RegistroG001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return RegistroG990 ? &RegistroG990->QTD_LIN_G : nullptr; }

    std::unique_ptr<TRegistroG001> RegistroG001;
    std::unique_ptr<TRegistroG990> RegistroG990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version and the 0200 list

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EFD_REGISTROS_BLOCO_G)

private:
    void WriteRegistroG110(TRegistroG001& AG001);
    void WriteRegistroG125(TRegistroG110& AG110);
    void WriteRegistroG126(TRegistroG125& AG125);
    void WriteRegistroG130(TRegistroG125& AG125);
    void WriteRegistroG140(TRegistroG130& AG130);
};

} // namespace efdicms
