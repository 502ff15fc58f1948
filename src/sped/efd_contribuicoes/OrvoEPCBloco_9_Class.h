#pragma once
// Writer of block 9 of the EFD Contribuições file.
//
// The register trees of this writer follow the scheme of the EFD ICMS/IPI writer (see the top comment of
// sped/efd_icms_ipi/OrvoEFDBloco_9_Class.h): plain register structs with the layout's field names, owning
// TOrvoList lists, block writers `TBloco_<X> : TOrvoSPED` owning the opener and the closer, public
// `Registro<code>Count` counters, builders appending under the last item of every level, list writers on
// TOrvoSPED::EscreverLista and lines built with TLinha. The differences of this file:
// - everything lives in namespace efdpc; coded fields use the enumerations and converters of OrvoEPCBlocos.h,
//   whose top comment maps every field word onto a TLinha call;
// - a new opener has IND_MOV = imComDados; the component (TOrvoSPEDPisCofins) sets A, C, D, F, I, M, P and 1
//   to imSemDados when it creates or clears its blocks, so a block's own LimpaRegistros leaves imComDados;
// - misuse and converter errors raise the plain Exception (RaiseErro); layout checks only go to OnError;
// - a builder whose parent level is empty raises its block's message where the layout part gives one,
//   otherwise the list's index error; nothing is appended then;
// - "money of a Variant" goes through ValorVariant (Null counts as 0);
// - the component books every 9900 entry strictly by count > 0 from the table in OrvoSpedPisCofins.cpp;
//   A, C and I may be written in several passes, resuming at Registro<X>010Count.
#include "sped/efd_contribuicoes/OrvoEPCBloco_9.h"

#include <memory>

namespace efdpc {

class TBloco_9 : public TOrvoSPED {
public:
    TBloco_9();
    ~TBloco_9() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    void WriteRegistro9001();
    void WriteRegistro9900();
    void WriteRegistro9990();
    void WriteRegistro9999();

    std::unique_ptr<TRegistro9001> Registro9001;
    std::unique_ptr<TRegistro9900List> Registro9900;
    std::unique_ptr<TRegistro9990> Registro9990;
    std::unique_ptr<TRegistro9999> Registro9999;
};

} // namespace efdpc
