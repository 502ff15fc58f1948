#pragma once
// Writer of block D: owns the register tree from D001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_D.h"

#include <memory>

namespace efdicms {

class TBloco_0;

class TBloco_D : public TOrvoSPED {
public:
    TBloco_D();
    ~TBloco_D() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Builders: each appends under the last register of every level above it. Only D110 checks its parent;
    // the others fail with the list's index error on an empty level. Nothing is appended on failure.
    TRegistroD001* RegistroD001New() { return RegistroD001.get(); }
    TRegistroD100* RegistroD100New();
    TRegistroD101* RegistroD101New();
    TRegistroD110* RegistroD110New();
    TRegistroD120* RegistroD120New();
    TRegistroD130* RegistroD130New();
    TRegistroD140* RegistroD140New();
    TRegistroD150* RegistroD150New();
    TRegistroD160* RegistroD160New();
    TRegistroD161* RegistroD161New();
    TRegistroD162* RegistroD162New();
    TRegistroD170* RegistroD170New();
    TRegistroD180* RegistroD180New();
    TRegistroD190* RegistroD190New();
    TRegistroD195* RegistroD195New();
    TRegistroD197* RegistroD197New();
    TRegistroD300* RegistroD300New();
    TRegistroD301* RegistroD301New();
    TRegistroD310* RegistroD310New();
    TRegistroD350* RegistroD350New();
    TRegistroD355* RegistroD355New();
    TRegistroD360* RegistroD360New();
    TRegistroD365* RegistroD365New();
    TRegistroD370* RegistroD370New();
    TRegistroD390* RegistroD390New();
    TRegistroD400* RegistroD400New();
    TRegistroD410* RegistroD410New();
    TRegistroD411* RegistroD411New();
    TRegistroD420* RegistroD420New();
    TRegistroD500* RegistroD500New();
    TRegistroD510* RegistroD510New();
    TRegistroD530* RegistroD530New();
    TRegistroD590* RegistroD590New();
    TRegistroD600* RegistroD600New();
    TRegistroD610* RegistroD610New();
    TRegistroD690* RegistroD690New();
    TRegistroD695* RegistroD695New();
    TRegistroD696* RegistroD696New();
    TRegistroD697* RegistroD697New();

    void WriteRegistroD001();
    void WriteRegistroD990();

    std::unique_ptr<TRegistroD001> RegistroD001;
    std::unique_ptr<TRegistroD990> RegistroD990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    int RegistroD100Count = 0;
    int RegistroD101Count = 0;
    int RegistroD110Count = 0;
    int RegistroD120Count = 0;
    int RegistroD130Count = 0;
    int RegistroD140Count = 0;
    int RegistroD150Count = 0;
    int RegistroD160Count = 0;
    int RegistroD161Count = 0;
    int RegistroD162Count = 0;
    int RegistroD170Count = 0;
    int RegistroD180Count = 0;
    int RegistroD190Count = 0;
    int RegistroD195Count = 0;
    int RegistroD197Count = 0;
    int RegistroD300Count = 0;
    int RegistroD301Count = 0;
    int RegistroD310Count = 0;
    int RegistroD350Count = 0;
    int RegistroD355Count = 0;
    int RegistroD360Count = 0;
    int RegistroD365Count = 0;
    int RegistroD370Count = 0;
    int RegistroD390Count = 0;
    int RegistroD400Count = 0;
    int RegistroD410Count = 0;
    int RegistroD411Count = 0;
    int RegistroD420Count = 0;
    int RegistroD500Count = 0;
    int RegistroD510Count = 0;
    int RegistroD530Count = 0;
    int RegistroD590Count = 0;
    int RegistroD600Count = 0;
    int RegistroD610Count = 0;
    int RegistroD690Count = 0;
    int RegistroD695Count = 0;
    int RegistroD696Count = 0;
    int RegistroD697Count = 0;

    // Write events; the component's EventsBloco_D copies its handlers here.
    TWriteRegistroEvent OnBeforeWriteRegistroD100;
    TWriteRegistroEvent OnBeforeWriteRegistroD110;
    TWriteRegistroEvent OnBeforeWriteRegistroD510;
    TWriteRegistroEvent OnWriteRegistroD100;
    TWriteRegistroEvent OnWriteRegistroD110;
    TWriteRegistroEvent OnWriteRegistroD510;
    TWriteRegistroEvent OnAfterWriteRegistroD100;
    TWriteRegistroEvent OnAfterWriteRegistroD110;
    TWriteRegistroEvent OnAfterWriteRegistroD510;

private:
    void WriteRegistroD100(TRegistroD001& D001);
    void WriteRegistroD101(TRegistroD100& D100);
    void WriteRegistroD110(TRegistroD100& D100);
    void WriteRegistroD120(TRegistroD110& D110);
    void WriteRegistroD130(TRegistroD100& D100);
    void WriteRegistroD140(TRegistroD100& D100);
    void WriteRegistroD150(TRegistroD100& D100);
    void WriteRegistroD160(TRegistroD100& D100);
    void WriteRegistroD161(TRegistroD160& D160);
    void WriteRegistroD162(TRegistroD160& D160);
    void WriteRegistroD170(TRegistroD100& D100);
    void WriteRegistroD180(TRegistroD100& D100);
    void WriteRegistroD190(TRegistroD100& D100);
    void WriteRegistroD195(TRegistroD100& D100);
    void WriteRegistroD197(TRegistroD195& D195);
    void WriteRegistroD300(TRegistroD001& D001);
    void WriteRegistroD301(TRegistroD300& D300);
    void WriteRegistroD310(TRegistroD300& D300);
    void WriteRegistroD350(TRegistroD001& D001);
    void WriteRegistroD355(TRegistroD350& D350);
    void WriteRegistroD360(TRegistroD355& D355);
    void WriteRegistroD365(TRegistroD355& D355);
    void WriteRegistroD370(TRegistroD365& D365);
    void WriteRegistroD390(TRegistroD355& D355);
    void WriteRegistroD400(TRegistroD001& D001);
    void WriteRegistroD410(TRegistroD400& D400);
    void WriteRegistroD411(TRegistroD410& D410);
    void WriteRegistroD420(TRegistroD400& D400);
    void WriteRegistroD500(TRegistroD001& D001);
    void WriteRegistroD510(TRegistroD500& D500);
    void WriteRegistroD530(TRegistroD500& D500);
    void WriteRegistroD590(TRegistroD500& D500);
    void WriteRegistroD600(TRegistroD001& D001);
    void WriteRegistroD610(TRegistroD600& D600);
    void WriteRegistroD690(TRegistroD600& D600);
    void WriteRegistroD695(TRegistroD001& D001);
    void WriteRegistroD696(TRegistroD695& D695);
    void WriteRegistroD697(TRegistroD696& D696);
};

} // namespace efdicms
