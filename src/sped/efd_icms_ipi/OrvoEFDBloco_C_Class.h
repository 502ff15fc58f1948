#pragma once
// Writer of block C: owns the register tree from C001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_C.h"

#include <memory>

namespace efdicms {

class TBloco_0;
class TOrvoSPEDFiscal;

class TBloco_C : public TOrvoSPED {
public:
    explicit TBloco_C(TOrvoSPEDFiscal* AOwner);
    ~TBloco_C() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroC001* RegistroC001New() { return RegistroC001.get(); }

    void WriteRegistroC001();
    void WriteRegistroC990();

    std::unique_ptr<TRegistroC001> RegistroC001;
    std::unique_ptr<TRegistroC990> RegistroC990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // The component that owns the block; the writers read its event holders at write time.
    TOrvoSPEDFiscal* Owner = nullptr;

    // Lines written per register type, booked into 9900 by the component.
    int RegistroC100Count = 0;
    int RegistroC101Count = 0;
    int RegistroC105Count = 0;
    int RegistroC110Count = 0;
    int RegistroC111Count = 0;
    int RegistroC112Count = 0;
    int RegistroC113Count = 0;
    int RegistroC114Count = 0;
    int RegistroC115Count = 0;
    int RegistroC116Count = 0;
    int RegistroC120Count = 0;
    int RegistroC130Count = 0;
    int RegistroC140Count = 0;
    int RegistroC141Count = 0;
    int RegistroC160Count = 0;
    int RegistroC165Count = 0;
    int RegistroC170Count = 0;
    int RegistroC171Count = 0;
    int RegistroC172Count = 0;
    int RegistroC173Count = 0;
    int RegistroC174Count = 0;
    int RegistroC175Count = 0;
    int RegistroC176Count = 0;
    int RegistroC177Count = 0;
    int RegistroC178Count = 0;
    int RegistroC179Count = 0;
    int RegistroC180Count = 0;
    int RegistroC181Count = 0;
    int RegistroC185Count = 0;
    int RegistroC186Count = 0;
    int RegistroC190Count = 0;
    int RegistroC191Count = 0;
    int RegistroC195Count = 0;
    int RegistroC197Count = 0;
    int RegistroC300Count = 0;
    int RegistroC310Count = 0;
    int RegistroC320Count = 0;
    int RegistroC321Count = 0;
    int RegistroC330Count = 0;
    int RegistroC350Count = 0;
    int RegistroC370Count = 0;
    int RegistroC380Count = 0;
    int RegistroC390Count = 0;
    int RegistroC400Count = 0;
    int RegistroC405Count = 0;
    int RegistroC410Count = 0;
    int RegistroC420Count = 0;
    int RegistroC425Count = 0;
    int RegistroC430Count = 0;
    int RegistroC460Count = 0;
    int RegistroC465Count = 0;
    int RegistroC470Count = 0;
    int RegistroC480Count = 0;
    int RegistroC490Count = 0;
    int RegistroC495Count = 0;
    int RegistroC500Count = 0;
    int RegistroC510Count = 0;
    int RegistroC590Count = 0;
    int RegistroC591Count = 0;
    int RegistroC595Count = 0;
    int RegistroC597Count = 0;
    int RegistroC600Count = 0;
    int RegistroC601Count = 0;
    int RegistroC610Count = 0;
    int RegistroC690Count = 0;
    int RegistroC700Count = 0;
    int RegistroC790Count = 0;
    int RegistroC791Count = 0;
    int RegistroC800Count = 0;
    int RegistroC810Count = 0;
    int RegistroC850Count = 0;
    int RegistroC860Count = 0;
    int RegistroC870Count = 0;
    int RegistroC890Count = 0;

private:
};

} // namespace efdicms
