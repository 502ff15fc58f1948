#pragma once
// Writer of block P (see OrvoEPCBloco_9_Class.h for the scheme). Whether the block reaches the file at all
// is decided by the component (TOrvoSPEDPisCofins::WriteBloco_P).
#include "sped/efd_contribuicoes/OrvoEPCBloco_P.h"

#include <memory>

namespace efdpc {

class TBloco_0;

// The registers of block P that block 9 books, in booking order (see SPED_CONTADORES).
#define EPC_REGISTROS_BLOCO_P(X, COMO, SE) \
    X(P010) X(P100) X(P110) X(P199) X(P200) X(P210)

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

    QChar Letra() const override { return u'P'; }
    void EscreveAbertura() override { WriteRegistroP001(); }
    void EscreveEncerramento() override { WriteRegistroP990(); }
    bool ComDados() const override { return RegistroP001 && RegistroP001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return RegistroP990 ? &RegistroP990->QTD_LIN_P : nullptr; }

    std::unique_ptr<TRegistroP001> RegistroP001;
    std::unique_ptr<TRegistroP990> RegistroP990;
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EPC_REGISTROS_BLOCO_P)

private:
    void WriteRegistroP010(TRegistroP001& P001);
    void WriteRegistroP100(TRegistroP010& P010);
    void WriteRegistroP110(TRegistroP100& P100);
    void WriteRegistroP199(TRegistroP100& P100);
    void WriteRegistroP200(TRegistroP001& P001);
    void WriteRegistroP210(TRegistroP200& P200);
};

} // namespace efdpc
