#pragma once
// Writer of block E: owns the register tree from E001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_E.h"

#include <memory>

namespace efdicms {

class TBloco_0;

// The registers of block E that block 9 books, in booking order (see SPED_CONTADORES).
#define EFD_REGISTROS_BLOCO_E(X, COMO, SE) \
    X(E100) X(E110) X(E111) X(E112) X(E113) X(E115) X(E116) X(E200) X(E210) X(E220) X(E230) X(E240) X(E250) \
    X(E300) X(E310) X(E311) X(E312) X(E313) X(E316) X(E500) X(E510) X(E520) X(E530) X(E531)

class TBloco_E : public TOrvoSPED {
public:
    TBloco_E();
    ~TBloco_E() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Builders: each appends under the last register of every level above it (E001 and E110 return the
    // existing object). A failed parent test raises the platform's base exception; a level reached without a
    // test fails with the list's index error. Nothing is appended on failure.
    TRegistroE001* RegistroE001New() { return RegistroE001.get(); }
    TRegistroE100* RegistroE100New();
    TRegistroE110* RegistroE110New();
    TRegistroE111* RegistroE111New();
    TRegistroE112* RegistroE112New();
    TRegistroE113* RegistroE113New();
    TRegistroE115* RegistroE115New();
    TRegistroE116* RegistroE116New();
    TRegistroE200* RegistroE200New();
    TRegistroE210* RegistroE210New();
    TRegistroE220* RegistroE220New();
    TRegistroE230* RegistroE230New();
    TRegistroE240* RegistroE240New();
    TRegistroE250* RegistroE250New();
    TRegistroE300* RegistroE300New();
    TRegistroE310* RegistroE310New();
    TRegistroE311* RegistroE311New();
    TRegistroE312* RegistroE312New();
    TRegistroE313* RegistroE313New();
    TRegistroE316* RegistroE316New();
    TRegistroE500* RegistroE500New();
    TRegistroE510* RegistroE510New();
    TRegistroE520* RegistroE520New();
    TRegistroE530* RegistroE530New();
    TRegistroE531* RegistroE531New();

    void WriteRegistroE001();
    void WriteRegistroE990();

    QChar Letra() const override { return u'E'; }
    void EscreveAbertura() override { WriteRegistroE001(); }
    void EscreveEncerramento() override { WriteRegistroE990(); }
    bool ComDados() const override { return RegistroE001 && RegistroE001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return RegistroE990 ? &RegistroE990->QTD_LIN_E : nullptr; }

    std::unique_ptr<TRegistroE001> RegistroE001;
    std::unique_ptr<TRegistroE990> RegistroE990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EFD_REGISTROS_BLOCO_E)

    // Write events; the component's EventsBloco_E copies its handlers here.
    SPED_EVENTOS(EFD_EVENTOS_BLOCO_E)

private:
    TOrvoVersaoLeiauteSPEDFiscal COD_VER() const;
    TRegistroE110& E110DoUltimoE100(const char16_t* Filho);

    void WriteRegistroE100(TRegistroE001& E001);
    void WriteRegistroE110(TRegistroE100& E100);
    void WriteRegistroE111(TRegistroE110& E110);
    void WriteRegistroE112(TRegistroE111& E111);
    void WriteRegistroE113(TRegistroE111& E111);
    void WriteRegistroE115(TRegistroE110& E110);
    void WriteRegistroE116(TRegistroE110& E110);
    void WriteRegistroE200(TRegistroE001& E001);
    void WriteRegistroE210(TRegistroE200& E200);
    void WriteRegistroE220(TRegistroE210& E210);
    void WriteRegistroE230(TRegistroE220& E220);
    void WriteRegistroE240(TRegistroE220& E220);
    void WriteRegistroE250(TRegistroE210& E210);
    void WriteRegistroE300(TRegistroE001& E001);
    void WriteRegistroE310(TRegistroE300& E300);
    void WriteRegistroE311(TRegistroE310& E310);
    void WriteRegistroE312(TRegistroE311& E311);
    void WriteRegistroE313(TRegistroE311& E311);
    void WriteRegistroE316(TRegistroE310& E310);
    void WriteRegistroE500(TRegistroE001& E001);
    void WriteRegistroE510(TRegistroE500& E500);
    void WriteRegistroE520(TRegistroE500& E500);
    void WriteRegistroE530(TRegistroE520& E520);
    void WriteRegistroE531(TRegistroE530& E530);
};

} // namespace efdicms
