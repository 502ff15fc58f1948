#pragma once
// Writer of block I (see OrvoEPCBloco_9_Class.h for the scheme). The block may be written in several passes:
// each WriteRegistroI001 writes the establishments added since the last pass (resuming at RegistroI010Count)
// and empties the receipt lists it has written.
#include "sped/efd_contribuicoes/OrvoEPCBloco_I.h"

#include <memory>

namespace efdpc {

class TBloco_0;

// The registers of block I that block 9 books, in booking order (see SPED_CONTADORES).
#define EPC_REGISTROS_BLOCO_I(X, COMO, SE) \
    X(I010) X(I100) X(I199) X(I200) X(I299) X(I300) X(I399)

class TBloco_I : public TOrvoSPED {
public:
    TBloco_I();
    ~TBloco_I() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    TRegistroI001* RegistroI001New() { return RegistroI001.get(); }
    TRegistroI010* RegistroI010New();
    TRegistroI100* RegistroI100New();
    TRegistroI199* RegistroI199New();
    TRegistroI200* RegistroI200New();
    TRegistroI299* RegistroI299New();
    TRegistroI300* RegistroI300New();
    TRegistroI399* RegistroI399New();

    void WriteRegistroI001();
    void WriteRegistroI990();

    QChar Letra() const override { return u'I'; }
    void EscreveAbertura() override { WriteRegistroI001(); }
    void EscreveEncerramento() override { WriteRegistroI990(); }
    bool ComDados() const override { return RegistroI001 && RegistroI001->IND_MOV == imComDados; }
    int* LinhasDoBloco() override { return RegistroI990 ? &RegistroI990->QTD_LIN_I : nullptr; }

    std::unique_ptr<TRegistroI001> RegistroI001;
    std::unique_ptr<TRegistroI990> RegistroI990;
    TBloco_0* Bloco_0 = nullptr; // not owned, set by the component; block I does not read it

    // Lines written per register type, booked into 9900 by the component. RegistroI010Count is also the
    // number of establishments already written, where the next pass resumes.
    SPED_CONTADORES(EPC_REGISTROS_BLOCO_I)

private:
    TRegistroI100& UltimoI100();
    TRegistroI200& UltimoI200();

    void WriteRegistroI010(TRegistroI001& I001);
    void WriteRegistroI100(TRegistroI010& I010);
    void WriteRegistroI199(TRegistroI100& I100);
    void WriteRegistroI200(TRegistroI100& I100);
    void WriteRegistroI299(TRegistroI200& I200);
    void WriteRegistroI300(TRegistroI200& I200);
    void WriteRegistroI399(TRegistroI300& I300);
};

} // namespace efdpc
