/*
 * Holds block D of the EFD ICMS/IPI file as a tree of registers rooted at one owned D001, with
 * D990 kept apart for the block's line count. Callers grow the tree through the RegistroXXXNew
 * builders, and each one appends under the newest register of every level above it. The block is
 * written by opening with D001, running the private writers, each given the parent register whose
 * list it reads, and closing with D990. ComDados and LinhasDoBloco report whether D001 declares
 * data and where the line total goes. Bloco_0 supplies header data from 0000 and is not owned.
 */
#pragma once
// Writer of block D: owns the register tree from D001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_D.h"

#include <memory>

namespace efdicms {

// Only declared here, because the block reaches block 0 through the raw Bloco_0 pointer and needs
// no complete type in this header.
class TBloco_0;

// The registers of block D that block 9 books, in booking order (see SPED_CONTADORES).
#define EFD_REGISTROS_BLOCO_D(X, COMO, SE) \
    X(D100) X(D101) X(D110) X(D120) X(D130) X(D140) X(D150) X(D160) X(D161) X(D162) X(D170) X(D180) X(D190) \
    X(D195) X(D197) X(D300) X(D301) X(D310) X(D350) X(D355) X(D360) X(D365) X(D370) X(D390) X(D400) X(D410) \
    X(D411) X(D420) X(D500) X(D510) X(D530) X(D590) X(D600) X(D610) X(D690) X(D695) X(D696) X(D697)

// Letra, the two Escreve hooks, ComDados, LinhasDoBloco and the two Registros methods override
// TOrvoSPED virtuals; everything else is block D's own API.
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
    // D300, D350, D400, D500, D600 and D695 sit directly under D001, like D100, so each of them
    // starts its own branch under the single D001.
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

    // These two are public because the opening and closing hooks below forward to them;
    // WriteRegistroD001 is the only writer that takes no parent register.
    void WriteRegistroD001();
    void WriteRegistroD990();

    QChar Letra() const override { return u'D'; }
    void EscreveAbertura() override { WriteRegistroD001(); }
    void EscreveEncerramento() override { WriteRegistroD990(); }
    // Returns false when D001 has not been created, so a block that was never prepared counts as
    // having no data and is not dereferenced.
    bool ComDados() const override { return RegistroD001 && RegistroD001->IND_MOV == imComDados; }
    // Hands out the address of D990's counter so the caller can store the block's line total
    // there; nullptr means there is no D990 to fill.
    int* LinhasDoBloco() override { return RegistroD990 ? &RegistroD990->QTD_LIN_D : nullptr; }

    std::unique_ptr<TRegistroD001> RegistroD001;
    std::unique_ptr<TRegistroD990> RegistroD990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EFD_REGISTROS_BLOCO_D)

    // Write events; the component's EventsBloco_D copies its handlers here.
    SPED_EVENTOS(EFD_EVENTOS_BLOCO_D)

private:
    // Each writer takes the register that holds its list, so the argument types mirror the tree:
    // for example, D120 is read from a D110, and D370 from a D365 under a D355 under a D350.
    void WriteRegistroD100(TRegistroD001& D001);
    void WriteRegistroD101(TRegistroD100& D100);
    void WriteRegistroD110(TRegistroD100& D100);
    void WriteRegistroD120(TRegistroD110& D110);
    void WriteRegistroD130(TRegistroD100& D100);
    void WriteRegistroD140(TRegistroD100& D100);
    void WriteRegistroD150(TRegistroD100& D100);
    void WriteRegistroD160(TRegistroD100& D100);
    // D161 and D162 both hang from D160, one level below D100.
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
    // D411 is the only third level of the D400 branch and is read from a D410.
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
    // D697 is the deepest level of the D695 branch: D001, D695, D696, D697.
    void WriteRegistroD697(TRegistroD696& D696);
};

} // namespace efdicms
