/*
 * Declares the writer of block 1, a tree of registers rooted at the owned opener 1001 and closed
 * by 1990, whose QTD_LIN_1 holds the block's line total. Builders hand out new entries for the
 * caller to fill. WriteRegistro1001 is the block's opening step; each private writer receives the
 * parent register its children hang from, so writing descends from 1001 through the tree. The
 * shared line helpers build the lines whose shape the PIS and COFINS registers have in common. The
 * per-type counters declared by SPED_CONTADORES are read by the component to book the 9900
 * entries.
 */
#pragma once
// Writer of block 1: owns the register tree from 1001 down (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_1.h"

#include <memory>

namespace efdpc {

// Forward declaration only: the class holds just a pointer to block 0.
class TBloco_0;

// The registers of block 1 that block 9 books, in booking order (see SPED_CONTADORES).
#define EPC_REGISTROS_BLOCO_1(X, COMO, SE) \
    X(1010) SE(1011, 1010) X(1020) X(1050) X(1100) X(1101) X(1102) X(1200) X(1210) X(1220) X(1300) X(1500) \
    X(1501) X(1502) X(1600) X(1610) X(1620) X(1700) X(1800) X(1809) X(1900)

class TBloco_1 : public TOrvoSPED {
public:
    TBloco_1();
    ~TBloco_1() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Unlike the other builders this creates nothing: it returns the owned opener, which is null
    // between DescartaRegistros and the next PreparaRegistros.
    TRegistro1001* Registro1001New() { return Registro1001.get(); }
    // Each of these builders appends one entry under the last register of every level above it,
    // following the scheme shared by the blocks.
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

    QChar Letra() const override { return u'1'; }
    void EscreveAbertura() override { WriteRegistro1001(); }
    void EscreveEncerramento() override { WriteRegistro1990(); }
    // False both when the opener has been discarded and when it was marked imSemDados.
    bool ComDados() const override { return Registro1001 && Registro1001->IND_MOV == imComDados; }
    // Hands back a pointer into the closer so the caller can read or adjust the running total;
    // null once the closer is discarded.
    int* LinhasDoBloco() override { return Registro1990 ? &Registro1990->QTD_LIN_1 : nullptr; }

    // Owned: PreparaRegistros recreates the opener and the closer, and DescartaRegistros frees
    // them.
    std::unique_ptr<TRegistro1001> Registro1001;
    std::unique_ptr<TRegistro1990> Registro1990;
    TBloco_0* Bloco_0 = nullptr; // not owned; block 1 does not read it

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EPC_REGISTROS_BLOCO_1)

private:
    // Each writer takes the parent it descends from: 1011 goes under 1010, 1101 under 1100, 1102
    // under 1101, 1210 and 1220 under 1200, 1501 under 1500, 1502 under 1501, 1610 and 1620 under
    // 1600, and 1809 under 1800; all the others go under 1001.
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
    // Each of these takes the register code as text, so one builder serves both the PIS and the
    // COFINS register of a pair.
    TLinha LinhaCreditoUtilizado(const char16_t* Registro, const TCreditoUtilizado& r) const;
    TLinha LinhaRetencaoFonte(const char16_t* Registro, const TRetencaoFonte& r) const;
    // One single child line (1102, 1502): written and counted.
    void EscreverUnico(QString Linha, int& Count);
};

} // namespace efdpc
