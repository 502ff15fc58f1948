#pragma once
// Writer of block B: owns the register tree from B001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_B.h"

#include <memory>

namespace efdicms {

class TBloco_0;

// The registers of block B that block 9 books, in booking order (see SPED_CONTADORES).
#define EFD_REGISTROS_BLOCO_B(X, COMO, SE) \
    X(B020) X(B025) X(B030) X(B035) X(B350) X(B420) X(B440) X(B460) X(B470) X(B500) X(B510)

class TBloco_B : public TOrvoSPED {
public:
    TBloco_B();
    ~TBloco_B() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Builders: none tests its parent; a child of an empty list fails with the list's index error and
    // appends nothing.
    TRegistroB001* RegistroB001New() { return RegistroB001.get(); }
    TRegistroB020* RegistroB020New();
    TRegistroB025* RegistroB025New();
    TRegistroB030* RegistroB030New();
    TRegistroB035* RegistroB035New();
    TRegistroB350* RegistroB350New();
    TRegistroB420* RegistroB420New();
    TRegistroB440* RegistroB440New();
    TRegistroB460* RegistroB460New();
    TRegistroB470* RegistroB470New();
    TRegistroB500* RegistroB500New();
    TRegistroB510* RegistroB510New();

    void WriteRegistroB001();
    void WriteRegistroB990();

    QChar Letra() const override { return u'B'; }
    void EscreveAbertura() override { WriteRegistroB001(); }
    void EscreveEncerramento() override { WriteRegistroB990(); }
    bool ComDados() const override { return RegistroB001 && RegistroB001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return RegistroB990 ? &RegistroB990->QTD_LIN_B : nullptr; }

    std::unique_ptr<TRegistroB001> RegistroB001;
    std::unique_ptr<TRegistroB990> RegistroB990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EFD_REGISTROS_BLOCO_B)

private:
    void WriteRegistroB020(TRegistroB001& B001);
    void WriteRegistroB025(TRegistroB020& B020);
    void WriteRegistroB030(TRegistroB001& B001);
    void WriteRegistroB035(TRegistroB030& B030);
    void WriteRegistroB350(TRegistroB001& B001);
    void WriteRegistroB420(TRegistroB001& B001);
    void WriteRegistroB440(TRegistroB001& B001);
    void WriteRegistroB460(TRegistroB001& B001);
    void WriteRegistroB470(TRegistroB001& B001);
    void WriteRegistroB500(TRegistroB001& B001);
    void WriteRegistroB510(TRegistroB500& B500);
};

} // namespace efdicms
