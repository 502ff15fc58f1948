/*
 * Declares the block C writer on the TOrvoSPED base. The component fills the tree through the
 * RegistroCxxxNew builders. The base-class hooks then write C001 on opening and C990 on closing.
 * The private WriteRegistro methods each take the parent whose child list they write, so writing
 * goes down one level per call from C010 to the leaves. The four fiscal-printer handlers are kept
 * here; TEventsBloco_C reads and sets the same fields, so both faces share one handler per
 * register.
 */
#pragma once
// Writer of block C: owns the register tree from C001 down and writes it in one or several passes.
// A pass writes the establishments not yet written, or re-enters the last one for the documents added
// since; every list below C010 is emptied once written, so nothing is written twice.
#include "sped/efd_contribuicoes/OrvoEPCBloco_C.h"

#include <functional>
#include <memory>

namespace efdpc {

// Only a pointer to block 0 is held, so a forward declaration is enough and keeps its header out
// of this one.
class TBloco_0;

// Handlers of the fiscal-printer PIS/COFINS lines: they see the register (and may change it) and set the
// flags that write a zero value as an empty field.
using TWriteRegistroC481Event = std::function<void(TRegistroC481& AC481, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS,
                                                   bool& ANullQUANT_BC_PIS, bool& ANullALIQ_PIS_QUANT, bool& ANullVL_PIS)>;
using TWriteRegistroC485Event =
    std::function<void(TRegistroC485& AC485, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS,
                       bool& ANullQUANT_BC_COFINS, bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;
using TWriteRegistroC491Event = std::function<void(TRegistroC491& AC491, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS,
                                                   bool& ANullQUANT_BC_PIS, bool& ANullALIQ_PIS_QUANT, bool& ANullVL_PIS)>;
using TWriteRegistroC495Event =
    std::function<void(TRegistroC495& AC495, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS,
                       bool& ANullQUANT_BC_COFINS, bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;

// The registers of block C that block 9 books, in booking order (see SPED_CONTADORES).
#define EPC_REGISTROS_BLOCO_C(X, COMO, SE) \
    X(C010) X(C100) X(C110) X(C111) X(C120) X(C170) X(C175) X(C180) X(C181) X(C185) X(C188) X(C190) X(C191) \
    X(C195) X(C198) X(C199) X(C380) X(C381) X(C385) X(C395) X(C396) X(C400) X(C405) X(C481) X(C485) X(C489) \
    X(C490) X(C491) X(C495) X(C499) X(C500) X(C501) X(C505) X(C509) X(C600) X(C601) X(C605) X(C609) X(C800) \
    X(C810) X(C820) X(C830) X(C860) X(C870) X(C880) X(C890)

class TBloco_C : public TOrvoSPED {
public:
    TBloco_C();
    ~TBloco_C() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Builders: each appends under the last register of every level above it.
    TRegistroC001* RegistroC001New() { return RegistroC001.get(); }
    // C001 is not built by a builder: RegistroC001New returns the owned object as it is, so
    // repeated calls give the same pointer. The builders from here down return raw pointers into
    // lists that the block owns.
    TRegistroC010* RegistroC010New();
    TRegistroC100* RegistroC100New();
    TRegistroC110* RegistroC110New();
    TRegistroC111* RegistroC111New();
    TRegistroC120* RegistroC120New();
    TRegistroC170* RegistroC170New();
    TRegistroC175* RegistroC175New();
    TRegistroC180* RegistroC180New();
    TRegistroC181* RegistroC181New();
    TRegistroC185* RegistroC185New();
    TRegistroC188* RegistroC188New();
    TRegistroC190* RegistroC190New();
    TRegistroC191* RegistroC191New();
    TRegistroC195* RegistroC195New();
    TRegistroC198* RegistroC198New();
    TRegistroC199* RegistroC199New();
    TRegistroC380* RegistroC380New();
    TRegistroC381* RegistroC381New();
    TRegistroC385* RegistroC385New();
    TRegistroC395* RegistroC395New();
    TRegistroC396* RegistroC396New();
    TRegistroC400* RegistroC400New();
    TRegistroC405* RegistroC405New();
    TRegistroC481* RegistroC481New();
    TRegistroC485* RegistroC485New();
    TRegistroC489* RegistroC489New();
    TRegistroC490* RegistroC490New();
    TRegistroC491* RegistroC491New();
    TRegistroC495* RegistroC495New();
    TRegistroC499* RegistroC499New();
    TRegistroC500* RegistroC500New();
    TRegistroC501* RegistroC501New();
    TRegistroC505* RegistroC505New();
    TRegistroC509* RegistroC509New();
    TRegistroC600* RegistroC600New();
    TRegistroC601* RegistroC601New();
    TRegistroC605* RegistroC605New();
    TRegistroC609* RegistroC609New();
    TRegistroC800* RegistroC800New();
    TRegistroC810* RegistroC810New();
    TRegistroC820* RegistroC820New();
    TRegistroC830* RegistroC830New();
    TRegistroC860* RegistroC860New();
    TRegistroC870* RegistroC870New();
    TRegistroC880* RegistroC880New();
    TRegistroC890* RegistroC890New();

    // Public because the base hooks below call them: EscreveAbertura writes C001 and
    // EscreveEncerramento writes C990.
    void WriteRegistroC001();
    void WriteRegistroC990();

    // The block letter the base class works with, always 'C' for this writer.
    QChar Letra() const override { return u'C'; }
    void EscreveAbertura() override { WriteRegistroC001(); }
    void EscreveEncerramento() override { WriteRegistroC990(); }
    // False when no C001 exists. Otherwise true only when its IND_MOV is imComDados, so a C001
    // marked without data counts as empty.
    bool ComDados() const override { return RegistroC001 && RegistroC001->IND_MOV == imComDados; }
    // Hands out the address of QTD_LIN_C so the caller can read or store the line count in place.
    // It returns nullptr when no C990 exists, and callers must check for that.
    int* LinhasDoBloco() override { return RegistroC990 ? &RegistroC990->QTD_LIN_C : nullptr; }

    // The same handler under both names: there is no separate after-event.
    const TWriteRegistroC481Event& OnBeforeWriteRegistroC481() const { return FOnBeforeWriteRegistroC481; }
    void SetOnBeforeWriteRegistroC481(TWriteRegistroC481Event v) { FOnBeforeWriteRegistroC481 = std::move(v); }
    // This after-getter returns the before-handler field itself, so it never differs from
    // OnBeforeWriteRegistroC481.
    const TWriteRegistroC481Event& OnAfterWriteRegistroC481() const { return FOnBeforeWriteRegistroC481; }
    // Setting the after-event replaces the before-handler. For example,
    // SetOnBeforeWriteRegistroC481(f) followed by SetOnAfterWriteRegistroC481(g) leaves only g,
    // and f is dropped. The same holds for C485, C491 and C495 below.
    void SetOnAfterWriteRegistroC481(TWriteRegistroC481Event v) { FOnBeforeWriteRegistroC481 = std::move(v); }
    const TWriteRegistroC485Event& OnBeforeWriteRegistroC485() const { return FOnBeforeWriteRegistroC485; }
    void SetOnBeforeWriteRegistroC485(TWriteRegistroC485Event v) { FOnBeforeWriteRegistroC485 = std::move(v); }
    const TWriteRegistroC485Event& OnAfterWriteRegistroC485() const { return FOnBeforeWriteRegistroC485; }
    void SetOnAfterWriteRegistroC485(TWriteRegistroC485Event v) { FOnBeforeWriteRegistroC485 = std::move(v); }
    const TWriteRegistroC491Event& OnBeforeWriteRegistroC491() const { return FOnBeforeWriteRegistroC491; }
    void SetOnBeforeWriteRegistroC491(TWriteRegistroC491Event v) { FOnBeforeWriteRegistroC491 = std::move(v); }
    const TWriteRegistroC491Event& OnAfterWriteRegistroC491() const { return FOnBeforeWriteRegistroC491; }
    void SetOnAfterWriteRegistroC491(TWriteRegistroC491Event v) { FOnBeforeWriteRegistroC491 = std::move(v); }
    const TWriteRegistroC495Event& OnBeforeWriteRegistroC495() const { return FOnBeforeWriteRegistroC495; }
    void SetOnBeforeWriteRegistroC495(TWriteRegistroC495Event v) { FOnBeforeWriteRegistroC495 = std::move(v); }
    const TWriteRegistroC495Event& OnAfterWriteRegistroC495() const { return FOnBeforeWriteRegistroC495; }
    void SetOnAfterWriteRegistroC495(TWriteRegistroC495Event v) { FOnBeforeWriteRegistroC495 = std::move(v); }

    // Owned here and may be null. ComDados tests for null, but UltimoC010 dereferences it without
    // a check.
    std::unique_ptr<TRegistroC001> RegistroC001;
    // Owned and may be null. LinhasDoBloco is the only member shown that guards against the null
    // case.
    std::unique_ptr<TRegistroC990> RegistroC990;
    TBloco_0* Bloco_0 = nullptr; // not owned: the layout version of 0000

    // Lines written per register type in this file, booked into 9900 by the component.
    // RegistroC010Count is also where the next pass resumes.
    SPED_CONTADORES(EPC_REGISTROS_BLOCO_C)

private:
    const void* FC400Aberto = nullptr; // the printer whose reductions the next pass may continue
    // Callers need RegistroC001 set and at least one C010 in its list, because neither condition
    // is checked here.
    TRegistroC010& UltimoC010() { return RegistroC001->RegistroC010.Last(); }

    // Writing a C010 is kept apart from writing its children (WriteFilhosC010). This lets a pass
    // re-enter an establishment already written and write only the documents added since.
    void WriteRegistroC010(TRegistroC001& C001);
    void WriteFilhosC010(TRegistroC010& C010);
    // From here each writer takes the parent that holds the list it writes. C100 and its siblings
    // hang from C010, C110 to C175 from C100, C181 to C188 from C180, and so on down the tree.
    void WriteRegistroC100(TRegistroC010& C010);
    void WriteRegistroC110(TRegistroC100& C100);
    void WriteRegistroC111(TRegistroC100& C100);
    void WriteRegistroC120(TRegistroC100& C100);
    void WriteRegistroC170(TRegistroC100& C100);
    void WriteRegistroC175(TRegistroC100& C100);
    void WriteRegistroC180(TRegistroC010& C010);
    void WriteRegistroC181(TRegistroC180& C180);
    void WriteRegistroC185(TRegistroC180& C180);
    void WriteRegistroC188(TRegistroC180& C180);
    void WriteRegistroC190(TRegistroC010& C010);
    void WriteRegistroC191(TRegistroC190& C190);
    void WriteRegistroC195(TRegistroC190& C190);
    void WriteRegistroC198(TRegistroC190& C190);
    void WriteRegistroC199(TRegistroC190& C190);
    void WriteRegistroC380(TRegistroC010& C010);
    void WriteRegistroC381(TRegistroC380& C380);
    void WriteRegistroC385(TRegistroC380& C380);
    void WriteRegistroC395(TRegistroC010& C010);
    void WriteRegistroC396(TRegistroC395& C395);
    void WriteRegistroC400(TRegistroC010& C010);
    void WriteRegistroC405(TRegistroC400& C400);
    // C481 and C485 take the C405 reduction, while C489 takes the C400 printer itself. C481 to
    // C489 therefore sit on two different levels of the printer subtree.
    void WriteRegistroC481(TRegistroC405& C405);
    void WriteRegistroC485(TRegistroC405& C405);
    void WriteRegistroC489(TRegistroC400& C400);
    void WriteRegistroC490(TRegistroC010& C010);
    void WriteRegistroC491(TRegistroC490& C490);
    void WriteRegistroC495(TRegistroC490& C490);
    void WriteRegistroC499(TRegistroC490& C490);
    void WriteRegistroC500(TRegistroC010& C010);
    void WriteRegistroC501(TRegistroC500& C500);
    void WriteRegistroC505(TRegistroC500& C500);
    void WriteRegistroC509(TRegistroC500& C500);
    void WriteRegistroC600(TRegistroC010& C010);
    void WriteRegistroC601(TRegistroC600& C600);
    void WriteRegistroC605(TRegistroC600& C600);
    void WriteRegistroC609(TRegistroC600& C600);
    void WriteRegistroC800(TRegistroC010& C010);
    void WriteRegistroC810(TRegistroC800& C800);
    void WriteRegistroC820(TRegistroC800& C800);
    void WriteRegistroC830(TRegistroC800& C800);
    void WriteRegistroC860(TRegistroC010& C010);
    void WriteRegistroC870(TRegistroC860& C860);
    void WriteRegistroC880(TRegistroC860& C860);
    void WriteRegistroC890(TRegistroC860& C860);

    // Each handler is empty until set. Calling an empty std::function throws
    // std::bad_function_call, so a handler must be tested before it is invoked.
    TWriteRegistroC481Event FOnBeforeWriteRegistroC481;
    TWriteRegistroC485Event FOnBeforeWriteRegistroC485;
    TWriteRegistroC491Event FOnBeforeWriteRegistroC491;
    TWriteRegistroC495Event FOnBeforeWriteRegistroC495;
};

} // namespace efdpc
