/*
 * Builds and writes block B. Construction or PreparaRegistros gives a fresh opener and closer with
 * zeroed counters, and the builders append into the lists of B001, placing each child under the
 * last parent. WriteRegistroB001 writes the opener and then, only for a Distrito Federal filing
 * with data and at least one child, every list in the order the opener declares them. Each list
 * writer hands its list to EscreverLista, which counts every line in its own counter and in
 * QTD_LIN_B, so WriteRegistroB990 can write the block's total. Bloco_0 must be linked before the
 * opener is written.
 */
#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

// The qualified call runs this class's version, so builders can be used right after construction
// without a separate prepare.
TBloco_B::TBloco_B() { TBloco_B::PreparaRegistros(); }

TBloco_B::~TBloco_B() = default;

void TBloco_B::PreparaRegistros()
{
    // Replaces any earlier tree, and everything built before is freed with it.
    RegistroB001 = std::make_unique<TRegistroB001>();
    RegistroB990 = std::make_unique<TRegistroB990>();
    // Zeroing matters when the same object writes again; otherwise 9900 would book lines from the
    // earlier run.
    ZeraContadores();
}

// Afterwards both writers return without output, ComDados is false and LinhasDoBloco gives
// nullptr, until PreparaRegistros runs again.
void TBloco_B::DescartaRegistros()
{
    RegistroB001.reset();
    RegistroB990.reset();
}

// ---- Builders

TRegistroB020* TBloco_B::RegistroB020New() { return RegistroB001->RegistroB020.New(); }
// The item goes under the most recently appended B020, so each document and its items must be
// built before the next document. B035 and B510 follow the same rule under the last B030 and the
// last B500.
TRegistroB025* TBloco_B::RegistroB025New() { return RegistroB001->RegistroB020.Last().RegistroB025.New(); }
TRegistroB030* TBloco_B::RegistroB030New() { return RegistroB001->RegistroB030.New(); }
TRegistroB035* TBloco_B::RegistroB035New() { return RegistroB001->RegistroB030.Last().RegistroB035.New(); }
TRegistroB350* TBloco_B::RegistroB350New() { return RegistroB001->RegistroB350.New(); }
TRegistroB420* TBloco_B::RegistroB420New() { return RegistroB001->RegistroB420.New(); }
TRegistroB440* TBloco_B::RegistroB440New() { return RegistroB001->RegistroB440.New(); }
TRegistroB460* TBloco_B::RegistroB460New() { return RegistroB001->RegistroB460.New(); }
TRegistroB470* TBloco_B::RegistroB470New() { return RegistroB001->RegistroB470.New(); }
TRegistroB500* TBloco_B::RegistroB500New() { return RegistroB001->RegistroB500.New(); }
TRegistroB510* TBloco_B::RegistroB510New() { return RegistroB001->RegistroB500.Last().RegistroB510.New(); }

// ---- Opener and closer

void TBloco_B::WriteRegistroB001()
{
    // Nothing is written after DescartaRegistros.
    if (!RegistroB001) return;
    TRegistroB001& b = *RegistroB001;
    Q_ASSERT(Bloco_0 && Bloco_0->Registro0000); // the component links block 0 before any write
    // Only Distrito Federal filings keep this bookkeeping. When no child register will follow, the opener
    // says "without data" on its own line too, so the line agrees with the block's content.
    const bool temFilhos = !b.RegistroB020.IsEmpty() || !b.RegistroB030.IsEmpty() || !b.RegistroB350.IsEmpty() ||
                           !b.RegistroB420.IsEmpty() || !b.RegistroB440.IsEmpty() || !b.RegistroB460.IsEmpty() ||
                           !b.RegistroB470.IsEmpty() || !b.RegistroB500.IsEmpty();
    // Example: IND_MOV is imComDados and there is one B020, but UF is "SP", so this gives false.
    // IND_MOV is then rewritten to imSemDados, the opener line says so, and ComDados reports no
    // data from then on. The same happens in DF when every list is empty.
    const bool escreveFilhos = b.IND_MOV == imComDados && Bloco_0->Registro0000->UF == QLatin1String("DF") && temFilhos;
    if (!escreveFilhos) b.IND_MOV = imSemDados;

    // The opener line is added only while the block has counted nothing, so calling this again
    // adds no second B001.
    if (RegistroB990->QTD_LIN_B == 0) {
        Add(Linha(QStringLiteral("B001")).i(b.IND_MOV));
        RegistroB990->QTD_LIN_B += 1;
    }
    // Each writer appends its lines after the opener and adds them to QTD_LIN_B.
    if (escreveFilhos) {
        WriteRegistroB020(b);
        WriteRegistroB030(b);
        WriteRegistroB350(b);
        WriteRegistroB420(b);
        WriteRegistroB440(b);
        WriteRegistroB460(b);
        WriteRegistroB470(b);
        WriteRegistroB500(b);
    }
}

void TBloco_B::WriteRegistroB990()
{
    if (!RegistroB990) return;
    // Example: B001, three B020 and two B025 leave QTD_LIN_B at 6. This makes it 7, and the line
    // carries 7.
    RegistroB990->QTD_LIN_B += 1; // the closer counts itself
    Add(Linha(QStringLiteral("B990")).i(RegistroB990->QTD_LIN_B));
}

// ---- Registers

void TBloco_B::WriteRegistroB020(TRegistroB001& B001)
{
    EscreverLista(
        B001.RegistroB020, RegistroB020Count, RegistroB990->QTD_LIN_B,
        [&](TRegistroB020& r) {
            // The second callback writes the B025 lines, and it runs only after this line has been
            // added, so the items land under their document.
            return Linha(QStringLiteral("B020")).i(r.IND_OPER).i(r.IND_EMIT).t(r.COD_PART).t(r.COD_MOD)
                .t(OrdinalParaTextoDoisDigitos(r.COD_SIT)).t(r.SER).t(r.NUM_DOC).t(r.CHV_NFE).dq(r.DT_DOC)
                .t(r.COD_MUN_SERV).n(r.VL_CONT).n(r.VL_MAT_TERC).n(r.VL_SUB).n(r.VL_ISNT_ISS).n(r.VL_DED_BC)
                .n(r.VL_BC_ISS).n(r.VL_BC_ISS_RT).n(r.VL_ISS_RT).n(r.VL_ISS).t(r.COD_INF_OBS);
        },
        [&](TRegistroB020& r) { WriteRegistroB025(r); });
    // This frees the documents and their B025 items, so a later WriteRegistroB001 no longer sees
    // them when it computes temFilhos.
    B001.RegistroB020.Clear(); // documents are written once
}

void TBloco_B::WriteRegistroB025(TRegistroB020& B020)
{
    // Called once per B020 from its parent's callback. The lines go into the same QTD_LIN_B as the
    // rest of the block.
    EscreverLista(B020.RegistroB025, RegistroB025Count, RegistroB990->QTD_LIN_B, [&](TRegistroB025& r) {
        return Linha(QStringLiteral("B025")).n(r.VL_CONT_P).n(r.VL_BC_ISS_P).n(r.ALIQ_ISS).n(r.VL_ISS_P)
            .n(r.VL_ISNT_ISS_P).t(r.COD_SERV);
    });
}

void TBloco_B::WriteRegistroB030(TRegistroB001& B001)
{
    EscreverLista(
        B001.RegistroB030, RegistroB030Count, RegistroB990->QTD_LIN_B,
        [&](TRegistroB030& r) {
            return Linha(QStringLiteral("B030")).t(r.COD_MOD).t(r.SER).t(r.NUM_DOC_INI).t(r.NUM_DOC_FIN).dq(r.DT_DOC)
                .n(r.QTD_CANC).nq(r.VL_CONT).nq(r.VL_ISNT_ISS).nq(r.VL_BC_ISS).nq(r.VL_ISS).t(r.COD_INF_OBS);
        },
        [&](TRegistroB030& r) { WriteRegistroB035(r); });
    // B030 and its B035 are freed the same way. B350 to B500 are not cleared, so they stay in the
    // tree after writing.
    B001.RegistroB030.Clear(); // documents are written once
}

void TBloco_B::WriteRegistroB035(TRegistroB030& B030)
{
    EscreverLista(B030.RegistroB035, RegistroB035Count, RegistroB990->QTD_LIN_B, [&](TRegistroB035& r) {
        return Linha(QStringLiteral("B035")).n(r.VL_CONT_P).n(r.VL_BC_ISS_P).n(r.ALIQ_ISS).n(r.VL_ISS_P)
            .n(r.VL_ISNT_ISS_P).t(r.COD_SERV);
    });
}

void TBloco_B::WriteRegistroB350(TRegistroB001& B001)
{
    EscreverLista(B001.RegistroB350, RegistroB350Count, RegistroB990->QTD_LIN_B, [&](TRegistroB350& r) {
        return Linha(QStringLiteral("B350")).t(r.COD_CTD).t(r.CTA_ISS).t(r.CTA_COSIF, 8).n(r.QTD_OCOR)
            .t(r.COD_SERV, 4).n(r.VL_CONT).n(r.VL_BC_ISS).n(r.ALIQ_ISS).n(r.VL_ISS).t(r.COD_INF_OBS);
    });
}

void TBloco_B::WriteRegistroB420(TRegistroB001& B001)
{
    EscreverLista(B001.RegistroB420, RegistroB420Count, RegistroB990->QTD_LIN_B, [&](TRegistroB420& r) {
        return Linha(QStringLiteral("B420")).n(r.VL_CONT).n(r.VL_BC_ISS).n(r.ALIQ_ISS).n(r.VL_ISNT_ISS).n(r.VL_ISS)
            .t(r.COD_SERV);
    });
}

void TBloco_B::WriteRegistroB440(TRegistroB001& B001)
{
    EscreverLista(B001.RegistroB440, RegistroB440Count, RegistroB990->QTD_LIN_B, [&](TRegistroB440& r) {
        return Linha(QStringLiteral("B440")).t(OrdinalParaTexto(r.IND_OPER)).t(r.COD_PART).n(r.VL_CONT_RT)
            .n(r.VL_BC_ISS_RT).n(r.VL_ISS_RT);
    });
}

void TBloco_B::WriteRegistroB460(TRegistroB001& B001)
{
    EscreverLista(B001.RegistroB460, RegistroB460Count, RegistroB990->QTD_LIN_B, [&](TRegistroB460& r) {
        return Linha(QStringLiteral("B460")).t(IndicadorDeducaoParaTexto(r.IND_DED)).n(r.VL_DED).t(r.NUM_PROC)
            .t(IndicadorProcessoParaTexto(r.IND_PROC)).t(r.PROC).t(r.COD_INF_OBS)
            .t(IndicadorObrigacaoParaTexto(r.IND_OBR));
    });
}

void TBloco_B::WriteRegistroB470(TRegistroB001& B001)
{
    EscreverLista(B001.RegistroB470, RegistroB470Count, RegistroB990->QTD_LIN_B, [&](TRegistroB470& r) {
        return Linha(QStringLiteral("B470")).n(r.VL_CONT).n(r.VL_MAT_TERC).n(r.VL_MAT_PROP).n(r.VL_SUB).n(r.VL_ISNT)
            .n(r.VL_DED_BC).n(r.VL_BC_ISS).n(r.VL_BC_ISS_RT).n(r.VL_ISS).n(r.VL_ISS_RT).n(r.VL_DED).n(r.VL_ISS_REC)
            .n(r.VL_ISS_ST).n(r.VL_ISS_REC_UNI);
    });
}

void TBloco_B::WriteRegistroB500(TRegistroB001& B001)
{
    EscreverLista(
        B001.RegistroB500, RegistroB500Count, RegistroB990->QTD_LIN_B,
        [&](TRegistroB500& r) { return Linha(QStringLiteral("B500")).n(r.VL_REC).n(r.QTD_PROF).n(r.VL_OR); },
        [&](TRegistroB500& r) { WriteRegistroB510(r); });
}

void TBloco_B::WriteRegistroB510(TRegistroB500& B500)
{
    EscreverLista(B500.RegistroB510, RegistroB510Count, RegistroB990->QTD_LIN_B, [&](TRegistroB510& r) {
        return Linha(QStringLiteral("B510")).t(r.IND_PROF).t(r.IND_ESC).t(r.IND_SOC).t(r.CPF).t(r.NOME);
    });
}

} // namespace efdicms
