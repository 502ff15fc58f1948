/*
 * Declares the block F writer, which owns the F001 tree and the F990 total and exposes one builder
 * per register type. The builders return pointers into the tree, which the caller fills before
 * writing. The overrides of Letra, EscreveAbertura, EscreveEncerramento, ComDados and
 * LinhasDoBloco connect the base's interface to F001, F990 and the running line total. The writing
 * of F205 depends on the Bloco_0 pointer, which the caller must set.
 */
#pragma once
// Writer of block F (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_F.h"

#include <memory>

namespace efdpc {

// A forward declaration is enough, because only a pointer to it is held.
class TBloco_0;

// The registers of block F that block 9 books, in booking order (see SPED_CONTADORES).
#define EPC_REGISTROS_BLOCO_F(X, COMO, SE) \
    X(F010) X(F100) X(F111) X(F120) X(F129) X(F130) X(F139) X(F150) X(F200) X(F205) X(F210) X(F211) X(F500) \
    X(F509) X(F510) X(F519) X(F525) X(F550) X(F559) X(F560) X(F569) X(F600) X(F700) X(F800)

// Builders and writers share RegistroF001, RegistroF990 and the generated per-type counters. The
// tree must exist, as it does after PreparaRegistros, before anything is built.
class TBloco_F : public TOrvoSPED {
public:
    TBloco_F();
    ~TBloco_F() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // F001 always exists after PreparaRegistros, so this hands back that single record and creates
    // nothing.
    TRegistroF001* RegistroF001New() { return RegistroF001.get(); }
    TRegistroF010* RegistroF010New();
    TRegistroF100* RegistroF100New();
    TRegistroF111* RegistroF111New();
    TRegistroF120* RegistroF120New();
    TRegistroF129* RegistroF129New();
    TRegistroF130* RegistroF130New();
    TRegistroF139* RegistroF139New();
    TRegistroF150* RegistroF150New();
    TRegistroF200* RegistroF200New();
    TRegistroF205* RegistroF205New(); // the single F205 of the last F200: nothing is created
    TRegistroF210* RegistroF210New();
    TRegistroF211* RegistroF211New();
    TRegistroF500* RegistroF500New();
    TRegistroF509* RegistroF509New();
    TRegistroF510* RegistroF510New();
    TRegistroF519* RegistroF519New();
    TRegistroF525* RegistroF525New();
    TRegistroF550* RegistroF550New();
    TRegistroF559* RegistroF559New();
    TRegistroF560* RegistroF560New();
    TRegistroF569* RegistroF569New();
    TRegistroF600* RegistroF600New();
    TRegistroF700* RegistroF700New();
    TRegistroF800* RegistroF800New();

    void WriteRegistroF001();
    void WriteRegistroF990();

    QChar Letra() const override { return u'F'; }
    void EscreveAbertura() override { WriteRegistroF001(); }
    void EscreveEncerramento() override { WriteRegistroF990(); }
    // This is true only while F001 exists and IND_MOV is imComDados.
    bool ComDados() const override { return RegistroF001 && RegistroF001->IND_MOV == imComDados; }
    // Callers get direct access to the running total, or nullptr once the records are discarded.
    int* LinhasDoBloco() override { return RegistroF990 ? &RegistroF990->QTD_LIN_F : nullptr; }

    std::unique_ptr<TRegistroF001> RegistroF001;
    std::unique_ptr<TRegistroF990> RegistroF990;
    TBloco_0* Bloco_0 = nullptr; // not owned: the regime of 0110 decides whether F205 is written

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EPC_REGISTROS_BLOCO_F)

private:
    // This uses the list's Last, so it needs at least one F010.
    TRegistroF010& UltimoF010();
    // This compares the base's DT_INI with the first day of 2012.
    bool ReceitaConsolidadaNoPeriodo() const;

    void WriteRegistroF010(TRegistroF001& F001);
    void WriteRegistroF100(TRegistroF010& F010);
    void WriteRegistroF111(TRegistroF100& F100);
    void WriteRegistroF120(TRegistroF010& F010);
    void WriteRegistroF129(TRegistroF120& F120);
    void WriteRegistroF130(TRegistroF010& F010);
    void WriteRegistroF139(TRegistroF130& F130);
    void WriteRegistroF150(TRegistroF010& F010);
    void WriteRegistroF200(TRegistroF010& F010);
    void WriteRegistroF205(TRegistroF200& F200);
    void WriteRegistroF210(TRegistroF200& F200);
    void WriteRegistroF211(TRegistroF200& F200);
    void WriteRegistroF500(TRegistroF010& F010);
    void WriteRegistroF509(TRegistroF500& F500);
    void WriteRegistroF510(TRegistroF010& F010);
    void WriteRegistroF519(TRegistroF510& F510);
    void WriteRegistroF525(TRegistroF010& F010);
    void WriteRegistroF550(TRegistroF010& F010);
    void WriteRegistroF559(TRegistroF550& F550);
    void WriteRegistroF560(TRegistroF010& F010);
    void WriteRegistroF569(TRegistroF560& F560);
    void WriteRegistroF600(TRegistroF010& F010);
    void WriteRegistroF700(TRegistroF010& F010);
    void WriteRegistroF800(TRegistroF010& F010);
};

} // namespace efdpc
