/*
 * Declares TBloco_C, which holds block C's registers as a tree rooted at an owned C001 and closed
 * by an owned C990, with one line counter per register listed in EFD_REGISTROS_BLOCO_C. Callers
 * fill the tree through the RegistroCxxxNew builders, and each write pass walks it top-down. Each
 * private WriteRegistroCxxx takes the register whose child list it writes and, after each line,
 * calls the writers of that line's own children. The writers read profile, UF, layout version and
 * items from Bloco_0 and add to C990's QTD_LIN_C, so Bloco_0 and RegistroC990 must both be set
 * before a pass. The writers of C495, C500, C600 and C700 empty their lists after writing, while
 * WriteRegistroC400 instead empties each printer's C405 list and tracks FC400Aberto.
 */
#pragma once
// Writer of block C: owns the register tree from C001 down (see OrvoEFDBloco_9_Class.h for the scheme).
// The documents C100 to C197 are written in OrvoEFDBloco_C_Class.cpp; the other families each have a file
// OrvoEFDBloco_C_Class_<family>.cpp.
#include "sped/efd_icms_ipi/OrvoEFDBloco_C.h"

#include <memory>

namespace efdicms {

// Forward declarations are enough because this header holds these types only through pointers; the
// .cpp files that dereference Bloco_0 or the event holder include their full headers.
class TBloco_0;
class TOrvoSPEDFiscal;
class TEventsBloco_C;

// The registers of block C that block 9 books, in booking order (see SPED_CONTADORES).
#define EFD_REGISTROS_BLOCO_C(X, COMO, SE) \
    X(C100) X(C101) X(C105) X(C110) X(C111) X(C112) X(C113) X(C114) X(C115) X(C116) X(C120) X(C130) X(C140) \
    X(C141) X(C160) X(C165) X(C170) X(C171) X(C172) X(C173) X(C174) X(C175) X(C176) X(C177) X(C178) X(C179) \
    X(C180) X(C181) X(C185) X(C186) X(C190) X(C191) X(C195) X(C197) X(C300) X(C310) X(C320) X(C321) X(C330) \
    X(C350) X(C370) X(C380) X(C390) X(C400) X(C405) X(C410) X(C420) X(C425) X(C430) X(C460) X(C465) X(C470) \
    X(C480) X(C490) X(C495) X(C500) X(C510) X(C590) X(C591) X(C595) X(C597) X(C600) X(C601) X(C610) X(C690) \
    X(C700) X(C790) X(C791) X(C800) X(C810) COMO(C815, C810) X(C850) X(C860) X(C870) COMO(C880, C870) X(C890)

// Implements the TOrvoSPED hooks for letter C: the opening writes C001, the closing writes C990,
// ComDados reads C001's IND_MOV, and LinhasDoBloco exposes C990's line total. The builders fill
// the tree between passes and the writers drain it.
class TBloco_C : public TOrvoSPED {
public:
    explicit TBloco_C(TOrvoSPEDFiscal* AOwner);
    ~TBloco_C() override;

    void PreparaRegistros() override;
    void DescartaRegistros() override;

    // Builders: each appends under the last register of every level above it and returns the new register.
    TRegistroC001* RegistroC001New() { return RegistroC001.get(); }
    TRegistroC100* RegistroC100New();
    TRegistroC101* RegistroC101New();
    TRegistroC105* RegistroC105New();
    TRegistroC110* RegistroC110New();
    TRegistroC111* RegistroC111New();
    TRegistroC112* RegistroC112New();
    TRegistroC113* RegistroC113New();
    TRegistroC114* RegistroC114New();
    TRegistroC115* RegistroC115New();
    TRegistroC116* RegistroC116New();
    TRegistroC120* RegistroC120New();
    TRegistroC130* RegistroC130New();
    TRegistroC140* RegistroC140New();
    TRegistroC141* RegistroC141New();
    TRegistroC160* RegistroC160New();
    TRegistroC165* RegistroC165New();
    TRegistroC170* RegistroC170New();
    TRegistroC171* RegistroC171New();
    TRegistroC172* RegistroC172New();
    TRegistroC173* RegistroC173New();
    TRegistroC174* RegistroC174New();
    TRegistroC175* RegistroC175New();
    TRegistroC176* RegistroC176New();
    TRegistroC177* RegistroC177New();
    TRegistroC178* RegistroC178New();
    TRegistroC179* RegistroC179New();
    TRegistroC180* RegistroC180New();
    TRegistroC181* RegistroC181New();
    TRegistroC185* RegistroC185New();
    TRegistroC186* RegistroC186New();
    TRegistroC190* RegistroC190New();
    TRegistroC191* RegistroC191New();
    TRegistroC195* RegistroC195New();
    TRegistroC197* RegistroC197New();
    TRegistroC300* RegistroC300New();
    TRegistroC310* RegistroC310New();
    TRegistroC320* RegistroC320New();
    TRegistroC321* RegistroC321New();
    TRegistroC330* RegistroC330New();
    TRegistroC350* RegistroC350New();
    TRegistroC370* RegistroC370New();
    TRegistroC380* RegistroC380New();
    TRegistroC390* RegistroC390New();
    TRegistroC400* RegistroC400New();
    TRegistroC405* RegistroC405New();
    TRegistroC410* RegistroC410New();
    TRegistroC420* RegistroC420New();
    TRegistroC425* RegistroC425New();
    TRegistroC430* RegistroC430New();
    TRegistroC460* RegistroC460New();
    TRegistroC465* RegistroC465New();
    // Spelled with a lower-case r, as are registroC480New and registroC791New, so calls must use
    // exactly this spelling.
    TRegistroC470* registroC470New();
    TRegistroC480* registroC480New();
    TRegistroC490* RegistroC490New();
    TRegistroC495* RegistroC495New();
    TRegistroC500* RegistroC500New();
    TRegistroC510* RegistroC510New();
    TRegistroC590* RegistroC590New();
    TRegistroC591* RegistroC591New();
    TRegistroC595* RegistroC595New();
    TRegistroC597* RegistroC597New();
    TRegistroC600* RegistroC600New();
    TRegistroC601* RegistroC601New();
    TRegistroC610* RegistroC610New();
    TRegistroC690* RegistroC690New();
    TRegistroC700* RegistroC700New();
    TRegistroC790* RegistroC790New();
    TRegistroC791* registroC791New();
    TRegistroC800* RegistroC800New();
    TRegistroC810* RegistroC810New();
    TRegistroC850* RegistroC850New();
    TRegistroC860* RegistroC860New();
    TRegistroC890* RegistroC890New();

    // Every pass writes the lists filled since the last one; the C001 line only on the first pass.
    void WriteRegistroC001();
    // Runs as the block's closing through EscreveEncerramento. The writers add into C990's
    // QTD_LIN_C, so C990 must exist before any of them runs.
    void WriteRegistroC990();

    QChar Letra() const override { return u'C'; }
    void EscreveAbertura() override { WriteRegistroC001(); }
    void EscreveEncerramento() override { WriteRegistroC990(); }
    // False both when C001 has not been created and when its IND_MOV differs from imComDados, so a
    // block without C001 counts as having no data.
    bool ComDados() const override { return RegistroC001 && RegistroC001->IND_MOV == imComDados; }
    // Null until C990 exists; otherwise it points at the QTD_LIN_C that every writer passes to
    // EscreverLista, so the caller reads or adjusts that same running total.
    int* LinhasDoBloco() override { return RegistroC990 ? &RegistroC990->QTD_LIN_C : nullptr; }

    // Owned root of the tree: the top-level writers receive *RegistroC001 as AC001 and read its
    // RegistroC400, RegistroC495, RegistroC500, RegistroC600 and RegistroC700 lists from it.
    std::unique_ptr<TRegistroC001> RegistroC001;
    // Owned closing register; the writers dereference it unconditionally for QTD_LIN_C, so it must
    // be created before the first write pass.
    std::unique_ptr<TRegistroC990> RegistroC990;
    TBloco_0* Bloco_0 = nullptr; // not owned: layout version, profile, UF and period of 0000

    // The component that owns the block; the writers read its event holders at write time (none without it).
    TOrvoSPEDFiscal* Owner = nullptr;

    // Lines written per register type, booked into 9900 by the component.
    SPED_CONTADORES(EFD_REGISTROS_BLOCO_C)

private:
    const void* FC400Aberto = nullptr; // the printer whose reductions the next pass may continue
    // The results are references, so callers get the register itself with no null case to test.
    TRegistroC100& UltimoC100();
    TRegistroC405& UltimoC405();
    // May return null; each writer that uses it tests the result with "ev ?" before taking an
    // event, and passes nullptr in its place otherwise.
    TEventsBloco_C* EventosC() const;

    // Each writer takes the parent whose child list it writes, and C001 is the parent of the
    // top-level lists. Adding a register means declaring its writer here and calling it from its
    // parent's child step.
    void WriteRegistroC100(TRegistroC001& AC001);
    void WriteRegistroC101(TRegistroC100& AC100);
    void WriteRegistroC105(TRegistroC100& AC100);
    void WriteRegistroC110(TRegistroC100& AC100);
    void WriteRegistroC111(TRegistroC110& AC110);
    void WriteRegistroC112(TRegistroC110& AC110);
    void WriteRegistroC113(TRegistroC110& AC110);
    void WriteRegistroC114(TRegistroC110& AC110);
    void WriteRegistroC115(TRegistroC110& AC110);
    void WriteRegistroC116(TRegistroC110& AC110);
    void WriteRegistroC120(TRegistroC100& AC100);
    void WriteRegistroC130(TRegistroC100& AC100);
    void WriteRegistroC140(TRegistroC100& AC100);
    void WriteRegistroC141(TRegistroC140& AC140);
    void WriteRegistroC160(TRegistroC100& AC100);
    void WriteRegistroC165(TRegistroC100& AC100);
    void WriteRegistroC170(TRegistroC100& AC100);
    void WriteRegistroC171(TRegistroC170& AC170);
    void WriteRegistroC172(TRegistroC170& AC170);
    void WriteRegistroC173(TRegistroC170& AC170);
    void WriteRegistroC174(TRegistroC170& AC170);
    void WriteRegistroC175(TRegistroC170& AC170);
    void WriteRegistroC176(TRegistroC170& AC170);
    void WriteRegistroC177(TRegistroC170& AC170);
    void WriteRegistroC178(TRegistroC170& AC170);
    void WriteRegistroC179(TRegistroC170& AC170);
    // C180 and C181 take both the document and the item, unlike the other children of C170, which
    // take only the item.
    void WriteRegistroC180(TRegistroC100& AC100, TRegistroC170& AC170);
    void WriteRegistroC181(TRegistroC100& AC100, TRegistroC170& AC170);
    void WriteRegistroC185(TRegistroC100& AC100);
    void WriteRegistroC186(TRegistroC100& AC100);
    void WriteRegistroC190(TRegistroC100& AC100);
    void WriteRegistroC191(TRegistroC190& AC190);
    void WriteRegistroC195(TRegistroC100& AC100);
    void WriteRegistroC197(TRegistroC195& AC195);
    void WriteRegistroC300(TRegistroC001& AC001);
    void WriteRegistroC310(TRegistroC300& AC300);
    void WriteRegistroC320(TRegistroC300& AC300);
    void WriteRegistroC321(TRegistroC320& AC320);
    void WriteRegistroC330(TRegistroC321& AC321);
    void WriteRegistroC350(TRegistroC001& AC001);
    void WriteRegistroC370(TRegistroC350& AC350);
    void WriteRegistroC380(TRegistroC370& AC370);
    void WriteRegistroC390(TRegistroC350& AC350);
    void WriteRegistroC400(TRegistroC001& AC001);
    void WriteRegistroC405(TRegistroC400& AC400);
    void WriteRegistroC410(TRegistroC405& AC405);
    void WriteRegistroC420(TRegistroC405& AC405);
    void WriteRegistroC425(TRegistroC420& AC420);
    void WriteRegistroC430(TRegistroC425& AC425);
    void WriteRegistroC460(TRegistroC405& AC405);
    void WriteRegistroC465(TRegistroC460& AC460);
    void WriteRegistroC470(TRegistroC460& AC460);
    void WriteRegistroC480(TRegistroC470& AC470);
    void WriteRegistroC490(TRegistroC405& AC405);
    void WriteRegistroC495(TRegistroC001& AC001);
    void WriteRegistroC500(TRegistroC001& AC001);
    void WriteRegistroC510(TRegistroC500& AC500);
    void WriteRegistroC590(TRegistroC500& AC500);
    void WriteRegistroC591(TRegistroC590& AC590);
    void WriteRegistroC595(TRegistroC500& AC500);
    void WriteRegistroC597(TRegistroC595& AC595);
    void WriteRegistroC600(TRegistroC001& AC001);
    void WriteRegistroC601(TRegistroC600& AC600);
    void WriteRegistroC610(TRegistroC600& AC600);
    void WriteRegistroC690(TRegistroC600& AC600);
    void WriteRegistroC700(TRegistroC001& AC001);
    void WriteRegistroC790(TRegistroC700& AC700);
    void WriteRegistroC791(TRegistroC790& AC790);
    void WriteRegistroC800(TRegistroC001& AC001);
    void WriteRegistroC810(TRegistroC800& AC800);
    // C815 and C880 appear in EFD_REGISTROS_BLOCO_C through COMO, paired with C810 and C870,
    // rather than through X like the others.
    void WriteRegistroC815(TRegistroC810& AC810);
    void WriteRegistroC850(TRegistroC800& AC800);
    void WriteRegistroC860(TRegistroC001& AC001);
    void WriteRegistroC870(TRegistroC860& AC860);
    void WriteRegistroC880(TRegistroC870& AC870);
    void WriteRegistroC890(TRegistroC860& AC860);
};

// The document a rule of block C is quoted about, after the rule's own text, so that the save report names it:
// " (nota modelo 55, série 1, número 123, de 05/06/2019, participante 000012)", leaving out what it lacks.
QString DocumentoDoAviso(const char* Especie, const QString& Modelo, const QString& Serie, const QString& Numero,
                         TDateTime Data, const QString& Participante, const QString& Chave = QString());

} // namespace efdicms
