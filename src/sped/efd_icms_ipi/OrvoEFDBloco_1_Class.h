#pragma once
// Writer of block 1: owns the register tree from 1001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_1.h"

#include <memory>

namespace efdicms {

class TBloco_0;

// The registers of block 1 that block 9 books, in booking order (see SPED_CONTADORES).
#define EFD_REGISTROS_BLOCO_1(X, COMO, SE) \
    X(1010) X(1100) X(1105) X(1110) X(1200) X(1210) X(1250) X(1255) X(1300) X(1310) X(1320) X(1350) X(1360) \
    X(1370) X(1390) X(1391) X(1400) X(1500) X(1510) X(1600) X(1601) X(1700) X(1710) X(1800) X(1900) X(1910) \
    X(1920) X(1921) X(1922) X(1923) X(1925) X(1926) X(1960) X(1970) X(1975) X(1980)

class TBloco_1 : public TOrvoSPED {
public:
    TBloco_1();
    ~TBloco_1() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistro1001* Registro1001New() { return Registro1001.get(); }
    TRegistro1010* Registro1010New();
    TRegistro1100* Registro1100New();
    TRegistro1105* Registro1105New();
    TRegistro1110* Registro1110New();
    TRegistro1200* Registro1200New();
    TRegistro1210* Registro1210New();
    TRegistro1250* Registro1250New();
    TRegistro1255* Registro1255New();
    TRegistro1300* Registro1300New();
    TRegistro1310* Registro1310New();
    TRegistro1320* Registro1320New();
    TRegistro1350* Registro1350New();
    TRegistro1360* Registro1360New();
    TRegistro1370* Registro1370New();
    TRegistro1390* Registro1390New();
    TRegistro1391* Registro1391New();
    TRegistro1400* Registro1400New();
    TRegistro1500* Registro1500New();
    TRegistro1510* Registro1510New();
    TRegistro1600* Registro1600New();
    TRegistro1601* Registro1601New();
    TRegistro1700* Registro1700New();
    TRegistro1710* Registro1710New();
    TRegistro1800* Registro1800New();
    TRegistro1900* Registro1900New();
    TRegistro1910* Registro1910New();
    TRegistro1920* Registro1920New();
    TRegistro1921* Registro1921New();
    TRegistro1922* Registro1922New();
    TRegistro1923* Registro1923New();
    TRegistro1925* Registro1925New();
    TRegistro1926* Registro1926New();
    TRegistro1960* Registro1960New();
    TRegistro1970* Registro1970New();
    TRegistro1975* Registro1975New();
    TRegistro1980* Registro1980New();

    void WriteRegistro1001();
    void WriteRegistro1990();
    // Layout 016 (vlVersao115, periods from 2022) replaced the card totals of 1600 by the payment institutions'
    // totals of 1601: a file writes the one of its version.
    bool ComRegistro1601() const;
    // 1010 (the block's indicators) is part of the layout from version 006 (vlVersao105, July 2012) on.
    bool ComRegistro1010() const;

    QChar Letra() const override { return u'1'; }
    void EscreveAbertura() override { WriteRegistro1001(); }
    void EscreveEncerramento() override { WriteRegistro1990(); }
    bool ComDados() const override { return Registro1001 && Registro1001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return Registro1990 ? &Registro1990->QTD_LIN_1 : nullptr; }

    std::unique_ptr<TRegistro1001> Registro1001;
    std::unique_ptr<TRegistro1990> Registro1990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EFD_REGISTROS_BLOCO_1)

private:
    TOrvoVersaoLeiauteSPEDFiscal COD_VER() const;
    // The last 1920 of the last 1910 of the last 1900; an empty level fails with the list's index error.
    TRegistro1920& Ultimo1920();

    void WriteRegistro1010(TRegistro1001& R1001);
    void WriteRegistro1100(TRegistro1001& R1001);
    void WriteRegistro1105(TRegistro1100& R1100);
    void WriteRegistro1110(TRegistro1105& R1105);
    void WriteRegistro1200(TRegistro1001& R1001);
    void WriteRegistro1210(TRegistro1200& R1200);
    void WriteRegistro1250(TRegistro1001& R1001);
    void WriteRegistro1255(TRegistro1250& R1250);
    void WriteRegistro1300(TRegistro1001& R1001);
    void WriteRegistro1310(TRegistro1300& R1300);
    void WriteRegistro1320(TRegistro1310& R1310);
    void WriteRegistro1350(TRegistro1001& R1001);
    void WriteRegistro1360(TRegistro1350& R1350);
    void WriteRegistro1370(TRegistro1350& R1350);
    void WriteRegistro1390(TRegistro1001& R1001);
    void WriteRegistro1391(TRegistro1390& R1390);
    void WriteRegistro1400(TRegistro1001& R1001);
    void WriteRegistro1500(TRegistro1001& R1001);
    void WriteRegistro1510(TRegistro1500& R1500);
    void WriteRegistro1600(TRegistro1001& R1001);
    void WriteRegistro1601(TRegistro1001& R1001);
    void WriteRegistro1700(TRegistro1001& R1001);
    void WriteRegistro1710(TRegistro1700& R1700);
    void WriteRegistro1800(TRegistro1001& R1001);
    void WriteRegistro1900(TRegistro1001& R1001);
    void WriteRegistro1910(TRegistro1900& R1900);
    void WriteRegistro1920(TRegistro1910& R1910);
    void WriteRegistro1921(TRegistro1920& R1920);
    void WriteRegistro1922(TRegistro1921& R1921);
    void WriteRegistro1923(TRegistro1921& R1921);
    void WriteRegistro1925(TRegistro1920& R1920);
    void WriteRegistro1926(TRegistro1920& R1920);
    void WriteRegistro1960(TRegistro1001& R1001);
    void WriteRegistro1970(TRegistro1001& R1001);
    void WriteRegistro1975(TRegistro1970& R1970);
    void WriteRegistro1980(TRegistro1001& R1001);
};

} // namespace efdicms
