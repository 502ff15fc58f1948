#pragma once
// Writer of block 0: owns 0000, 0002, the tree from 0001 down and the closer 0990. Every other block reads
// 0000 (layout version, profile, UF, period) through its Bloco_0 link.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0.h"

#include <memory>

namespace efdicms {

// The registers of block 0 that block 9 books, in booking order (see SPED_CONTADORES).
#define EFD_REGISTROS_BLOCO_0(X, COMO, SE) \
    X(0005) X(0015) X(0100) X(0150) X(0175) X(0190) X(0200) X(0205) X(0206) X(0210) X(0220) X(0300) X(0305) \
    X(0400) X(0450) X(0460) X(0500) X(0600)

class TBloco_0 : public TOrvoSPED {
public:
    TBloco_0();
    ~TBloco_0() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistro0000* Registro0000New() { return Registro0000.get(); }
    TRegistro0001* Registro0001New() { return Registro0001.get(); }
    TRegistro0002* Registro0002New() { return Registro0002.get(); }
    // Single children of 0001: the existing objects.
    TRegistro0005* Registro0005New() { return &Registro0001->Registro0005; }
    TRegistro0100* Registro0100New() { return &Registro0001->Registro0100; }
    // Lists of 0001: a new item appended.
    TRegistro0015* Registro0015New() { return Registro0001->Registro0015.New(); }
    TRegistro0150* Registro0150New() { return Registro0001->Registro0150.New(); }
    TRegistro0190* Registro0190New() { return Registro0001->Registro0190.New(); }
    TRegistro0200* Registro0200New() { return Registro0001->Registro0200.New(); }
    TRegistro0300* Registro0300New() { return Registro0001->Registro0300.New(); }
    TRegistro0400* Registro0400New() { return Registro0001->Registro0400.New(); }
    TRegistro0450* Registro0450New() { return Registro0001->Registro0450.New(); }
    TRegistro0460* Registro0460New() { return Registro0001->Registro0460.New(); }
    TRegistro0500* Registro0500New() { return Registro0001->Registro0500.New(); }
    TRegistro0600* Registro0600New() { return Registro0001->Registro0600.New(); }
    // Children of the last 0150 / 0200; EOrvoSPEDFiscalException when there is none.
    TRegistro0175* Registro0175New();
    TRegistro0205* Registro0205New();
    TRegistro0206* Registro0206New();
    TRegistro0210* Registro0210New();
    TRegistro0220* Registro0220New();
    // The single 0305 of the last 0300; without any 0300 the list's index error.
    TRegistro0305* Registro0305New() { return &Registro0001->Registro0300.Last().Registro0305; }

    void WriteRegistro0000();
    void WriteRegistro0001();
    void WriteRegistro0990();

    QChar Letra() const override { return u'0'; }
    void EscreveAbertura() override
    {
        WriteRegistro0000();
        WriteRegistro0001();
    }
    void EscreveEncerramento() override { WriteRegistro0990(); }
    bool ComDados() const override { return Registro0001 && Registro0001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return Registro0990 ? &Registro0990->QTD_LIN_0 : nullptr; }
    // 0000 when its line was written (an event may drop it), 0001, and 0002 when written: with or without data.
    void RegistraAbertura(const TEntrada9900& Entrada) const override;

    // Write events; the component's EventsBloco_0 copies its handlers here.
    SPED_EVENTOS(EFD_EVENTOS_BLOCO_0)

    std::unique_ptr<TRegistro0000> Registro0000;
    std::unique_ptr<TRegistro0001> Registro0001;
    std::unique_ptr<TRegistro0002> Registro0002;
    std::unique_ptr<TRegistro0990> Registro0990;

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EFD_REGISTROS_BLOCO_0)

private:
    // Whether the 0000 and 0002 lines reached the file: they are booked with the opener, data or not.
    bool Escrito0000 = false;
    bool Escrito0002 = false;

    TRegistro0200& Ultimo0200(const QString& Mensagem);
    void WriteRegistro0002();
    void WriteRegistro0005(TRegistro0001& r0001);
    void WriteRegistro0015(TRegistro0001& r0001);
    void WriteRegistro0100(TRegistro0001& r0001);
    void WriteRegistro0150(TRegistro0001& r0001);
    void WriteRegistro0175(TRegistro0150& r0150);
    void WriteRegistro0190(TRegistro0001& r0001);
    void WriteRegistro0200(TRegistro0001& r0001);
    void WriteRegistro0205(TRegistro0200& r0200);
    void WriteRegistro0206(TRegistro0200& r0200);
    void WriteRegistro0210(TRegistro0200& r0200);
    void WriteRegistro0220(TRegistro0200& r0200);
    void WriteRegistro0300(TRegistro0001& r0001);
    void WriteRegistro0305(TRegistro0300& r0300);
    void WriteRegistro0400(TRegistro0001& r0001);
    void WriteRegistro0450(TRegistro0001& r0001);
    void WriteRegistro0460(TRegistro0001& r0001);
    void WriteRegistro0500(TRegistro0001& r0001);
    void WriteRegistro0600(TRegistro0001& r0001);
};

} // namespace efdicms
