#pragma once
// Writer of block E: owns the register tree from E001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_E.h"

#include <memory>

namespace efdicms {

class TBloco_0;

class TBloco_E : public TOrvoSPED {
public:
    TBloco_E();
    ~TBloco_E() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroE001* RegistroE001New() { return RegistroE001.get(); }

    void WriteRegistroE001();
    void WriteRegistroE990();

    std::unique_ptr<TRegistroE001> RegistroE001;
    std::unique_ptr<TRegistroE990> RegistroE990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    int RegistroE100Count = 0;
    int RegistroE110Count = 0;
    int RegistroE111Count = 0;
    int RegistroE112Count = 0;
    int RegistroE113Count = 0;
    int RegistroE115Count = 0;
    int RegistroE116Count = 0;
    int RegistroE200Count = 0;
    int RegistroE210Count = 0;
    int RegistroE220Count = 0;
    int RegistroE230Count = 0;
    int RegistroE240Count = 0;
    int RegistroE250Count = 0;
    int RegistroE300Count = 0;
    int RegistroE310Count = 0;
    int RegistroE311Count = 0;
    int RegistroE312Count = 0;
    int RegistroE313Count = 0;
    int RegistroE316Count = 0;
    int RegistroE500Count = 0;
    int RegistroE510Count = 0;
    int RegistroE520Count = 0;
    int RegistroE530Count = 0;
    int RegistroE531Count = 0;

    // Write events; the component's EventsBloco_E copies its handlers here.
    TWriteRegistroEvent OnBeforeWriteRegistroE990;
    TWriteRegistroEvent OnWriteRegistroE990;
    TWriteRegistroEvent OnAfterWriteRegistroE990;

private:
};

} // namespace efdicms
