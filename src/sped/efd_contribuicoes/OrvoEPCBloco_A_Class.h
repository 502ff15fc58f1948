#pragma once
// Writer of block A (see OrvoEPCBloco_9_Class.h for the scheme). Like block C it can be written in several
// passes: a pass writes the establishments not yet written, or re-enters the last one for the documents
// added since; the A100 lists are emptied once written.
#include "sped/efd_contribuicoes/OrvoEPCBloco_A.h"

#include <memory>

namespace efdpc {

class TBloco_0;

// The registers of block A that block 9 books, in booking order (see SPED_CONTADORES).
#define EPC_REGISTROS_BLOCO_A(X, COMO, SE) \
    X(A010) X(A100) X(A110) X(A111) X(A120) X(A170)

class TBloco_A : public TOrvoSPED {
public:
    TBloco_A();
    ~TBloco_A() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Builders: each appends under the last register of every level above it (an empty level fails with
    // the list's index error and adds nothing).
    TRegistroA001* RegistroA001New() { return RegistroA001.get(); }
    TRegistroA010* RegistroA010New();
    TRegistroA100* RegistroA100New();
    TRegistroA110* RegistroA110New();
    TRegistroA111* RegistroA111New();
    TRegistroA120* RegistroA120New();
    TRegistroA170* RegistroA170New();

    void WriteRegistroA001();
    void WriteRegistroA990();

    QChar Letra() const override { return u'A'; }
    void EscreveAbertura() override { WriteRegistroA001(); }
    void EscreveEncerramento() override { WriteRegistroA990(); }
    bool ComDados() const override { return RegistroA001 && RegistroA001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return RegistroA990 ? &RegistroA990->QTD_LIN_A : nullptr; }

    std::unique_ptr<TRegistroA001> RegistroA001;
    std::unique_ptr<TRegistroA990> RegistroA990;
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component

    // Lines written per register type, booked into 9900 by the component.
    // RegistroA010Count is also where the next pass resumes.
    SPED_CONTADORES(EPC_REGISTROS_BLOCO_A)

private:
    TRegistroA100& UltimoA100() { return RegistroA001->RegistroA010.Last().RegistroA100.Last(); }

    void WriteRegistroA010(TRegistroA001& A001);
    void WriteRegistroA100(TRegistroA010& A010);
    void WriteRegistroA110(TRegistroA100& A100);
    void WriteRegistroA111(TRegistroA100& A100);
    void WriteRegistroA120(TRegistroA100& A100);
    void WriteRegistroA170(TRegistroA100& A100);
};

} // namespace efdpc
