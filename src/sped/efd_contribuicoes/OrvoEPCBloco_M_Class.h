/*
 * Declares the writer of block M, which holds the register tree from the M001 opener down plus the
 * M990 closer, and tells the component whether the block has data and where its line total lives.
 * Public builders add registers to the tree. The private writers each take their parent register
 * by reference and walk one level down: M100, M200, M300, M350, M400, M500, M600, M700 and M800
 * hang from M001. The writers for M500 to M630 repeat the shape of M100 to M230 register for
 * register, and the shared Linha helpers build the lines of each such pair. Which forms are
 * written depends on Bloco_0, through AjustesDaBase and Cooperativa.
 */
#pragma once
// Writer of block M: owns the register tree from M001 down (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_M.h"

#include <memory>

namespace efdpc {

// Only a pointer to block 0 is held, so a forward declaration is enough here.
class TBloco_0;

// The registers of block M that block 9 books, in booking order (see SPED_CONTADORES).
#define EPC_REGISTROS_BLOCO_M(X, COMO, SE) \
    X(M100) X(M105) X(M110) X(M115) X(M200) X(M205) X(M210) X(M211) X(M215) X(M220) X(M225) X(M230) X(M300) \
    X(M350) X(M400) X(M410) X(M500) X(M505) X(M510) X(M515) X(M600) X(M605) X(M610) X(M611) X(M615) X(M620) \
    X(M625) X(M630) X(M700) X(M800) X(M810)

// The TOrvoSPED overrides below plug the block into the component's generic open, write and close
// sequence.
class TBloco_M : public TOrvoSPED {
public:
    TBloco_M();
    ~TBloco_M() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Unlike the other builders, this returns the existing opener. It creates nothing and is null
    // while the tree is discarded.
    TRegistroM001* RegistroM001New() { return RegistroM001.get(); }
    TRegistroM100* RegistroM100New();
    TRegistroM105* RegistroM105New();
    TRegistroM110* RegistroM110New();
    TRegistroM115* RegistroM115New();
    TRegistroM200* RegistroM200New();
    TRegistroM205* RegistroM205New();
    TRegistroM210* RegistroM210New();
    TRegistroM211* RegistroM211New();
    TRegistroM215* RegistroM215New();
    TRegistroM220* RegistroM220New();
    TRegistroM225* RegistroM225New();
    TRegistroM230* RegistroM230New();
    TRegistroM300* RegistroM300New();
    TRegistroM350* RegistroM350New();
    TRegistroM400* RegistroM400New();
    TRegistroM410* RegistroM410New();
    TRegistroM500* RegistroM500New();
    TRegistroM505* RegistroM505New();
    TRegistroM510* RegistroM510New();
    TRegistroM515* RegistroM515New();
    TRegistroM600* RegistroM600New();
    TRegistroM605* RegistroM605New();
    TRegistroM610* RegistroM610New();
    TRegistroM611* RegistroM611New();
    TRegistroM615* RegistroM615New();
    TRegistroM620* RegistroM620New();
    TRegistroM625* RegistroM625New();
    TRegistroM630* RegistroM630New();
    TRegistroM700* RegistroM700New();
    TRegistroM800* RegistroM800New();
    TRegistroM810* RegistroM810New();

    // The opener and closer writers are public because EscreveAbertura and EscreveEncerramento
    // route to them. The nested writers stay private.
    void WriteRegistroM001();
    void WriteRegistroM990();

    QChar Letra() const override { return u'M'; }
    void EscreveAbertura() override { WriteRegistroM001(); }
    void EscreveEncerramento() override { WriteRegistroM990(); }
    // False both when the opener has been discarded and when it was marked imSemDados.
    bool ComDados() const override { return RegistroM001 && RegistroM001->IND_MOV == imComDados; }
    // Returns null while the closer is discarded, so a caller must check before adding lines to
    // the total.
    int* LinhasDoBloco() override { return RegistroM990 ? &RegistroM990->QTD_LIN_M : nullptr; }

    // The opener and closer are owned; ComDados and LinhasDoBloco both tolerate them being null.
    std::unique_ptr<TRegistroM001> RegistroM001;
    std::unique_ptr<TRegistroM990> RegistroM990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version and nature of the company (0000)

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EPC_REGISTROS_BLOCO_M)

private:
    // The 16-piece form of M210 and M610 (base adjustments) exists from layout 3.1.0 on.
    bool AjustesDaBase() const;
    // M211 and M611 belong to cooperatives only.
    bool Cooperativa() const;

    // Each writer receives the parent whose child lists it walks. The type of the parameter shows
    // where the register sits in the tree.
    void WriteRegistroM100(TRegistroM001& M001);
    void WriteRegistroM105(TRegistroM100& M100);
    void WriteRegistroM110(TRegistroM100& M100);
    void WriteRegistroM115(TRegistroM110& M110);
    void WriteRegistroM200(TRegistroM001& M001);
    void WriteRegistroM205(TRegistroM200& M200);
    // M211, M215, M220 and M230 are written from here, and M225 is written one level deeper
    // through M220.
    void WriteRegistroM210(TRegistroM200& M200);
    void WriteRegistroM211(TRegistroM210& M210);
    void WriteRegistroM215(TRegistroM210& M210);
    void WriteRegistroM220(TRegistroM210& M210);
    void WriteRegistroM225(TRegistroM220& M220);
    void WriteRegistroM230(TRegistroM210& M210);
    void WriteRegistroM300(TRegistroM001& M001);
    void WriteRegistroM350(TRegistroM001& M001);
    void WriteRegistroM400(TRegistroM001& M001);
    void WriteRegistroM410(TRegistroM400& M400);
    void WriteRegistroM500(TRegistroM001& M001);
    void WriteRegistroM505(TRegistroM500& M500);
    void WriteRegistroM510(TRegistroM500& M500);
    void WriteRegistroM515(TRegistroM510& M510);
    void WriteRegistroM600(TRegistroM001& M001);
    void WriteRegistroM605(TRegistroM600& M600);
    // This is the COFINS counterpart of WriteRegistroM210: M611, M615, M620 and M630 hang under
    // M610, and M625 hangs under M620.
    void WriteRegistroM610(TRegistroM600& M600);
    void WriteRegistroM611(TRegistroM610& M610);
    void WriteRegistroM615(TRegistroM610& M610);
    void WriteRegistroM620(TRegistroM610& M610);
    void WriteRegistroM625(TRegistroM620& M620);
    void WriteRegistroM630(TRegistroM610& M610);
    void WriteRegistroM700(TRegistroM001& M001);
    // M810 is the only level below M800, in the same way that M410 is the only level below M400.
    void WriteRegistroM800(TRegistroM001& M001);
    void WriteRegistroM810(TRegistroM800& M800);

    // Lines of the shapes the PIS and COFINS families share.
    TLinha LinhaAjuste(const char16_t* Registro, const TAjusteContribuicao& r) const;
    // The Registro argument is the line's register code, so one builder serves both a PIS register
    // and its COFINS twin that share a record type.
    TLinha LinhaConsolidacao(const char16_t* Registro, const TConsolidacaoContribuicao& r) const;
    TLinha LinhaAjusteBase(const char16_t* Registro, const TAjusteBaseCalculo& r) const;
    TLinha LinhaDiferida(const char16_t* Registro, const TContribuicaoDiferida& r) const;
    TLinha LinhaDiferidaAnterior(const char16_t* Registro, const TContribuicaoDiferidaAnterior& r) const;
    TLinha LinhaReceitaIsenta(const char16_t* Registro, const TReceitaIsentaDetalhe& r) const;
};

} // namespace efdpc
