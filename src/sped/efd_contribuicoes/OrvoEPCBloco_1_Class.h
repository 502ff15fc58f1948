#pragma once
// Writer of block 1: owns the register tree from 1001 down (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_1.h"

#include <memory>

namespace efdpc {

class TBloco_0;

class TBloco_1 : public TOrvoSPED {
public:
    TBloco_1();
    ~TBloco_1() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistro1001* Registro1001New() { return Registro1001.get(); }
    TRegistro1010* Registro1010New();
    TRegistro1011* Registro1011New();
    TRegistro1020* Registro1020New();
    TRegistro1050* Registro1050New();
    TRegistro1100* Registro1100New();
    TRegistro1101* Registro1101New();
    TRegistro1102* Registro1102New();
    TRegistro1200* Registro1200New();
    TRegistro1210* Registro1210New();
    TRegistro1220* Registro1220New();
    TRegistro1300* Registro1300New();
    TRegistro1500* Registro1500New();
    TRegistro1501* Registro1501New();
    TRegistro1502* Registro1502New();
    TRegistro1600* Registro1600New();
    TRegistro1610* Registro1610New();
    TRegistro1620* Registro1620New();
    TRegistro1700* Registro1700New();
    TRegistro1800* Registro1800New();
    TRegistro1809* Registro1809New();
    TRegistro1900* Registro1900New();

    void WriteRegistro1001();
    void WriteRegistro1990();

    std::unique_ptr<TRegistro1001> Registro1001;
    std::unique_ptr<TRegistro1990> Registro1990;
    TBloco_0* Bloco_0 = nullptr; // not owned; block 1 does not read it

    // Lines written per register type, booked into 9900 by the component.
    int Registro1010Count = 0;
    int Registro1011Count = 0;
    int Registro1020Count = 0;
    int Registro1050Count = 0;
    int Registro1100Count = 0;
    int Registro1101Count = 0;
    int Registro1102Count = 0;
    int Registro1200Count = 0;
    int Registro1210Count = 0;
    int Registro1220Count = 0;
    int Registro1300Count = 0;
    int Registro1500Count = 0;
    int Registro1501Count = 0;
    int Registro1502Count = 0;
    int Registro1600Count = 0;
    int Registro1610Count = 0;
    int Registro1620Count = 0;
    int Registro1700Count = 0;
    int Registro1800Count = 0;
    int Registro1809Count = 0;
    int Registro1900Count = 0;

private:
    void WriteRegistro1010(TRegistro1001& R1001);
    void WriteRegistro1011(TRegistro1010& R1010);
    void WriteRegistro1020(TRegistro1001& R1001);
    void WriteRegistro1050(TRegistro1001& R1001);
    void WriteRegistro1100(TRegistro1001& R1001);
    void WriteRegistro1101(TRegistro1100& R1100);
    void WriteRegistro1102(TRegistro1101& R1101);
    void WriteRegistro1200(TRegistro1001& R1001);
    void WriteRegistro1210(TRegistro1200& R1200);
    void WriteRegistro1220(TRegistro1200& R1200);
    void WriteRegistro1300(TRegistro1001& R1001);
    void WriteRegistro1500(TRegistro1001& R1001);
    void WriteRegistro1501(TRegistro1500& R1500);
    void WriteRegistro1502(TRegistro1501& R1501);
    void WriteRegistro1600(TRegistro1001& R1001);
    void WriteRegistro1610(TRegistro1600& R1600);
    void WriteRegistro1620(TRegistro1600& R1600);
    void WriteRegistro1700(TRegistro1001& R1001);
    void WriteRegistro1800(TRegistro1001& R1001);
    void WriteRegistro1809(TRegistro1800& R1800);
    void WriteRegistro1900(TRegistro1001& R1001);

    // Lines of the shapes the PIS and COFINS families share.
    TLinha LinhaControleCreditos(const char16_t* Registro, const TControleCreditos& r) const;
    TLinha LinhaCreditoUtilizado(const char16_t* Registro, const TCreditoUtilizado& r) const;
    TLinha LinhaRetencaoFonte(const char16_t* Registro, const TRetencaoFonte& r) const;
    // One single child line (1102, 1502): written and counted.
    void EscreverUnico(QString Linha, int& Count);
};

} // namespace efdpc
