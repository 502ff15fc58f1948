/*
 * Declares the block 0 writer, which owns the opener 0000, the movement register 0001 and the
 * closer 0990 through unique pointers and hands out builders for the other registers. Opening
 * writes 0000 then 0001, and closing writes 0990. LinhasDoBloco exposes the 0990 line total so
 * that lines can be added to it. ComDados, LinhasDoBloco and the getters for 0000 and 0001 give
 * null or false once the pointers are empty. Child writers take their parent by reference, so 0145
 * to 0450 are written per 0140 and 0205 to 0208 per 0200.
 */
#pragma once
// Writer of block 0 (see OrvoEPCBloco_9_Class.h for the scheme).
#include "sped/efd_contribuicoes/OrvoEPCBloco_0.h"

#include <memory>

namespace efdpc {

// The registers of block 0 that block 9 books, in booking order (see SPED_CONTADORES).
#define EPC_REGISTROS_BLOCO_0(X, COMO, SE) \
    X(0035) X(0100) X(0110) X(0111) X(0120) X(0140) X(0145) X(0150) X(0190) X(0200) X(0205) X(0206) X(0208) \
    X(0400) X(0450) X(0500) X(0600) X(0900)

class TBloco_0 : public TOrvoSPED {
public:
    TBloco_0();
    ~TBloco_0() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Returns the held object instead of creating one, so the result is null while Registro0000 is
    // empty; Registro0001New behaves the same way.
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

    QChar Letra() const override { return u'0'; }
    void EscreveAbertura() override
    {
        WriteRegistro0000();
        WriteRegistro0001();
    }
    void EscreveEncerramento() override { WriteRegistro0990(); }
    // False both when 0001 is absent and when its IND_MOV holds anything other than imComDados.
    bool ComDados() const override { return Registro0001 && Registro0001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return Registro0990 ? &Registro0990->QTD_LIN_0 : nullptr; }
    // Books exactly one line each for the two opening registers, matching the single 0000 and 0001
    // lines that EscreveAbertura writes.
    void RegistraAbertura(const TEntrada9900& Entrada) const override
    {
        Entrada(QStringLiteral("0000"), 1);
        Entrada(QStringLiteral("0001"), 1);
    }

    std::unique_ptr<TRegistro0000> Registro0000;
    std::unique_ptr<TRegistro0001> Registro0001;
    std::unique_ptr<TRegistro0990> Registro0990;

    // Lines written per register type, booked into 9900 by the component (0000 has no counter).
    SPED_CONTADORES(EPC_REGISTROS_BLOCO_0)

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
