#pragma once
// Writer of block 0: owns 0000, 0002, the tree from 0001 down and the closer 0990. Every other block reads
// 0000 (layout version, profile, UF, period) through its Bloco_0 link.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0.h"

#include <memory>

namespace efdicms {

class TBloco_0 : public TOrvoSPED {
public:
    TBloco_0();
    ~TBloco_0() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistro0000* Registro0000New() { return Registro0000.get(); }
    TRegistro0001* Registro0001New() { return Registro0001.get(); }
    TRegistro0002* Registro0002New() { return Registro0002.get(); }

    void WriteRegistro0000();
    void WriteRegistro0001();
    void WriteRegistro0990();

    // Write events; the component's EventsBloco_0 copies its handlers here.
    TWriteRegistroEvent OnBeforeWriteRegistro0000;
    TWriteRegistroEvent OnBeforeWriteRegistro0200;
    TWriteRegistroEvent OnBeforeWriteRegistro0206;
    TWriteRegistroEvent OnBeforeWriteRegistro0500;
    TWriteRegistroEvent OnBeforeWriteRegistro0600;
    TWriteRegistroEvent OnBeforeWriteRegistro0990;
    TWriteRegistroEvent OnWriteRegistro0000;
    TWriteRegistroEvent OnWriteRegistro0200;
    TWriteRegistroEvent OnWriteRegistro0206;
    TWriteRegistroEvent OnWriteRegistro0500;
    TWriteRegistroEvent OnWriteRegistro0600;
    TWriteRegistroEvent OnWriteRegistro0990;
    TWriteRegistroEvent OnAfterWriteRegistro0000;
    TWriteRegistroEvent OnAfterWriteRegistro0200;
    TWriteRegistroEvent OnAfterWriteRegistro0206;
    TWriteRegistroEvent OnAfterWriteRegistro0500;
    TWriteRegistroEvent OnAfterWriteRegistro0600;
    TWriteRegistroEvent OnAfterWriteRegistro0990;

    std::unique_ptr<TRegistro0000> Registro0000;
    std::unique_ptr<TRegistro0001> Registro0001;
    std::unique_ptr<TRegistro0002> Registro0002;
    std::unique_ptr<TRegistro0990> Registro0990;

    // Lines written per register type, booked into 9900 by the component.
    int Registro0005Count = 0;
    int Registro0015Count = 0;
    int Registro0150Count = 0;
    int Registro0175Count = 0;
    int Registro0200Count = 0;
    int Registro0190Count = 0;
    int Registro0205Count = 0;
    int Registro0206Count = 0;
    int Registro0210Count = 0;
    int Registro0220Count = 0;
    int Registro0400Count = 0;
    int Registro0300Count = 0;
    int Registro0305Count = 0;
    int Registro0450Count = 0;
    int Registro0460Count = 0;
    int Registro0500Count = 0;
    int Registro0600Count = 0;

private:
    void WriteRegistro0002();
};

} // namespace efdicms
