#pragma once
// Writer of block 0 (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_0.h"

#include <memory>

namespace efdpc {

class TBloco_0 : public TOrvoSPED {
public:
    TBloco_0();
    ~TBloco_0() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistro0000* Registro0000New() { return Registro0000.get(); }
    TRegistro0001* Registro0001New() { return Registro0001.get(); }
    TRegistro0035* Registro0035New();
    TRegistro0100* Registro0100New();
    TRegistro0110* Registro0110New();
    TRegistro0111* Registro0111New();
    TRegistro0120* Registro0120New();
    TRegistro0140* Registro0140New();
    TRegistro0145* Registro0145New();
    TRegistro0150* Registro0150New();
    TRegistro0190* Registro0190New();
    TRegistro0200* Registro0200New();
    TRegistro0205* Registro0205New();
    TRegistro0206* Registro0206New();
    TRegistro0208* Registro0208New();
    TRegistro0400* Registro0400New();
    TRegistro0450* Registro0450New();
    TRegistro0500* Registro0500New();
    TRegistro0600* Registro0600New();
    TRegistro0900* Registro0900New();

    void WriteRegistro0000();
    void WriteRegistro0001();
    void WriteRegistro0990();

    std::unique_ptr<TRegistro0000> Registro0000;
    std::unique_ptr<TRegistro0001> Registro0001;
    std::unique_ptr<TRegistro0990> Registro0990;

    // Lines written per register type, booked into 9900 by the component (0000 has no counter).
    int Registro0035Count = 0;
    int Registro0100Count = 0;
    int Registro0110Count = 0;
    int Registro0111Count = 0;
    int Registro0120Count = 0;
    int Registro0140Count = 0;
    int Registro0145Count = 0;
    int Registro0150Count = 0;
    int Registro0190Count = 0;
    int Registro0200Count = 0;
    int Registro0205Count = 0;
    int Registro0206Count = 0;
    int Registro0208Count = 0;
    int Registro0400Count = 0;
    int Registro0450Count = 0;
    int Registro0500Count = 0;
    int Registro0600Count = 0;
    int Registro0900Count = 0;

private:
    TRegistro0140& Ultimo0140(const char16_t* Filho);

    void WriteRegistro0035();
    void WriteRegistro0100();
    void WriteRegistro0110();
    void WriteRegistro0120();
    void WriteRegistro0140();
    void WriteRegistro0145(TRegistro0140& R0140);
    void WriteRegistro0150(TRegistro0140& R0140);
    void WriteRegistro0190(TRegistro0140& R0140);
    void WriteRegistro0200(TRegistro0140& R0140);
    void WriteRegistro0205(TRegistro0200& R0200);
    void WriteRegistro0206(TRegistro0200& R0200);
    void WriteRegistro0208(TRegistro0200& R0200);
    void WriteRegistro0400(TRegistro0140& R0140);
    void WriteRegistro0450(TRegistro0140& R0140);
    void WriteRegistro0500();
    void WriteRegistro0600();
    void WriteRegistro0900();
};

} // namespace efdpc
