#pragma once
// Writer of block B: owns the register tree from B001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_B.h"

#include <memory>

namespace efdicms {

class TBloco_0;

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

    std::unique_ptr<TRegistroB001> RegistroB001;
    std::unique_ptr<TRegistroB990> RegistroB990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    int RegistroB020Count = 0;
    int RegistroB025Count = 0;
    int RegistroB030Count = 0;
    int RegistroB035Count = 0;
    int RegistroB350Count = 0;
    int RegistroB420Count = 0;
    int RegistroB440Count = 0;
    int RegistroB460Count = 0;
    int RegistroB470Count = 0;
    int RegistroB500Count = 0;
    int RegistroB510Count = 0;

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
