#pragma once
// Writer of block K: owns the register tree from K001 down (see OrvoEFDBloco_9_Class.h for the scheme).
#include "sped/efd_icms_ipi/OrvoEFDBloco_K.h"

#include <memory>

namespace efdicms {

class TBloco_0;

// A rule of block K broken by one register, raised with that register and the field the rule is about, so that a
// caller that built the tree from stored rows can name the row.
class ERegraBlocoK : public Exception {
public:
    ERegraBlocoK(const QString& Mensagem, const void* ARegistro, const char* ACampo)
        : Exception(Mensagem), Registro(ARegistro), Campo(ACampo)
    {
    }
    const void* Registro; // the register object of this block's tree
    const char* Campo;    // its field, as the layout names it
};

// The registers of block K that block 9 books, in booking order (see SPED_CONTADORES).
#define EFD_REGISTROS_BLOCO_K(X, COMO, SE) \
    X(K010) X(K100) X(K200) X(K210) X(K215) X(K220) X(K230) X(K235) X(K250) X(K255) X(K260) X(K265) X(K270) \
    X(K275) X(K280) X(K290) X(K291) X(K292) X(K300) X(K301) X(K302)

class TBloco_K : public TOrvoSPED {
public:
    TBloco_K();
    ~TBloco_K() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroK001* RegistroK001New() { return RegistroK001.get(); }
    TRegistroK100* RegistroK100New();
    TRegistroK200* RegistroK200New();
    TRegistroK210* RegistroK210New();
    TRegistroK215* RegistroK215New();
    TRegistroK220* RegistroK220New();
    TRegistroK230* RegistroK230New();
    TRegistroK235* RegistroK235New();
    TRegistroK250* RegistroK250New();
    TRegistroK255* RegistroK255New();
    TRegistroK260* RegistroK260New();
    TRegistroK265* RegistroK265New();
    TRegistroK270* RegistroK270New();
    TRegistroK275* RegistroK275New();
    TRegistroK280* RegistroK280New();
    TRegistroK290* RegistroK290New();
    TRegistroK291* RegistroK291New();
    TRegistroK292* RegistroK292New();
    TRegistroK300* RegistroK300New();
    TRegistroK301* RegistroK301New();
    TRegistroK302* RegistroK302New();

    void WriteRegistroK001();
    void WriteRegistroK990();

    QChar Letra() const override { return u'K'; }
    void EscreveAbertura() override { WriteRegistroK001(); }
    void EscreveEncerramento() override { WriteRegistroK990(); }
    bool ComDados() const override { return RegistroK001 && RegistroK001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return RegistroK990 ? &RegistroK990->QTD_LIN_K : nullptr; }
    // K010 (the kind of block K kept) is part of the layout from version 017 (vlVersao116) on.
    bool ComRegistroK010() const;

    std::unique_ptr<TRegistroK001> RegistroK001;
    std::unique_ptr<TRegistroK990> RegistroK990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EFD_REGISTROS_BLOCO_K)

private:
    // The K100 that children are added to; the K100 list is not tested (index error when empty).
    TRegistroK100& UltimoK100() { return RegistroK001->RegistroK100.Last(); }
    // Decimals of the quantities that follow the layout version (f:q).
    int q() const;

    // Every rule of these writers raises and ends the block: the caller must cancel the generation.
    void WriteRegistroK100(TRegistroK001& K001);
    void WriteRegistroK200(TRegistroK100& K100);
    void WriteRegistroK210(TRegistroK100& K100);
    void WriteRegistroK215(TRegistroK210& K210);
    void WriteRegistroK220(TRegistroK100& K100);
    void WriteRegistroK230(TRegistroK100& K100);
    void WriteRegistroK235(TRegistroK230& K230);
    void WriteRegistroK250(TRegistroK100& K100);
    void WriteRegistroK255(TRegistroK250& K250);
    void WriteRegistroK260(TRegistroK100& K100);
    void WriteRegistroK265(TRegistroK260& K260);
    void WriteRegistroK270(TRegistroK100& K100);
    void WriteRegistroK275(TRegistroK270& K270);
    void WriteRegistroK280(TRegistroK100& K100);
    void WriteRegistroK290(TRegistroK100& K100);
    void WriteRegistroK291(TRegistroK290& K290);
    void WriteRegistroK292(TRegistroK290& K290);
    void WriteRegistroK300(TRegistroK100& K100);
    void WriteRegistroK301(TRegistroK300& K300);
    void WriteRegistroK302(TRegistroK300& K300);
};

} // namespace efdicms
