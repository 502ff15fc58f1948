#pragma once
// Writer of block 9, and the register-tree scheme every block writer follows:
//
// - Registers: `struct TRegistroH020 { QString CST_ICMS; Currency BC_ICMS; ... };` with the layout's field
//   names, default-initialised (enumerations to their first or documented default, dates 0). Repeating
//   children are owning lists `TRegistroH020List RegistroH020;` (using TRegistroH020List =
//   TOrvoList<TRegistroH020>); single children are value members created with their parent.
// - Block writer `TBloco_<X> : TOrvoSPED` owns the opener `Registro<X>001` and the closer `Registro<X>990`
//   (unique_ptr, recreated by PreparaRegistros), holds the `Bloco_0` link, and public `int
//   Registro<code>Count` counters, zeroed by PreparaRegistros and booked into 9900 by the component.
// - Builders `Registro<code>New()` append under the LAST item of every level above (parent first, then its
//   children, then the next parent); an empty parent level raises the block's missing-parent message
//   ("O registro H010 deve ser filho do registro H005, e não existe nenhum H005 pai!") or, where the block
//   does not check, the list's index error (`Last()` of an empty list). Nothing is appended on failure.
// - Writers: public `WriteRegistro<X>001` (opener line, then the child writers only with imComDados;
//   QTD_LIN + 1) and `WriteRegistro<X>990` (QTD_LIN + 1 first, then the line); one private
//   `WriteRegistro<code>(parent)` per list, built on TOrvoSPED::EscreverLista:
//       EscreverLista(r.RegistroH010, RegistroH010Count, RegistroH990->QTD_LIN_H,
//           [&](TRegistroH010& i) {
//               Check(...);                       // layout rules report through OnError
//               return Linha("H010").t(i.COD_ITEM).t(i.UNID).n(i.QTD, "#0.000").n(i.VL_ITEM);
//           },
//           [&](TRegistroH010& i) { WriteRegistroH020(i); });   // children right after their parent
//   The helper fires Before/On/After events where given, adds each line, counts only lines written.
// - Lines use the field notation builder of TOrvoTXTClass: t / t:N / tq / tb / r, n / nq (optional mask),
//   nd (digits only), i / iq (optional size), d / dq, f / fq, vf, vn.
#include "sped/efd_icms_ipi/OrvoEFDBloco_9.h"

#include <memory>

namespace efdicms {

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

} // namespace efdicms
