/*
 * Builds and writes block P. PreparaRegistros creates a fresh opener and closer and resets the
 * counters. Each builder appends to the last register of its parent level, so the tree must be
 * built top-down, parent before children. WriteRegistroP001 writes the opener and, only when
 * IND_MOV is imComDados, the P010 tree followed by the P200 tree. Every writer passes QTD_LIN_P to
 * EscreverLista. WriteRegistroP990 must come last, because it adds its own line to the total.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_P_Class.h"

#include "sped/txt/OrvoSPEDCodigos.h"

namespace efdpc {

// The constructor leaves a new block ready for its builders without a separate PreparaRegistros
// call.
TBloco_P::TBloco_P() { TBloco_P::PreparaRegistros(); }

TBloco_P::~TBloco_P() = default;

void TBloco_P::PreparaRegistros()
{
    // Replacing the opener destroys the earlier tree, so any register pointer returned by a
    // builder before this call no longer points to live data.
    RegistroP001 = std::make_unique<TRegistroP001>();
    RegistroP990 = std::make_unique<TRegistroP990>();
    ZeraContadores();
}

// Afterwards RegistroP001New returns null, ComDados is false and LinhasDoBloco returns null.
void TBloco_P::DescartaRegistros()
{
    RegistroP001.reset();
    RegistroP990.reset();
}

// ---- Builders: no parent check; an empty parent level fails with the list's index error.

TRegistroP010* TBloco_P::RegistroP010New() { return RegistroP001->RegistroP010.New(); }
// Registers attach to the most recently built parent, so the children of a P010 must be built
// before the next P010 is started.
TRegistroP100* TBloco_P::RegistroP100New() { return RegistroP001->RegistroP010.Last().RegistroP100.New(); }
TRegistroP110* TBloco_P::RegistroP110New()
{
    return RegistroP001->RegistroP010.Last().RegistroP100.Last().RegistroP110.New();
}
TRegistroP199* TBloco_P::RegistroP199New()
{
    return RegistroP001->RegistroP010.Last().RegistroP100.Last().RegistroP199.New();
}
TRegistroP200* TBloco_P::RegistroP200New() { return RegistroP001->RegistroP200.New(); }
TRegistroP210* TBloco_P::RegistroP210New() { return RegistroP001->RegistroP200.Last().RegistroP210.New(); }

// ---- Writers

void TBloco_P::WriteRegistroP001()
{
    // The opener is written and counted even when the block has no data.
    Add(Linha(QStringLiteral("P001")).i(RegistroP001->IND_MOV));
    RegistroP990->QTD_LIN_P += 1;
    if (RegistroP001->IND_MOV != imComDados) return;
    // The P010 tree is written before the P200 tree, which sets their order in the file.
    WriteRegistroP010(*RegistroP001);
    WriteRegistroP200(*RegistroP001);
}

void TBloco_P::WriteRegistroP010(TRegistroP001& P001)
{
    EscreverLista(
        P001.RegistroP010, RegistroP010Count, RegistroP990->QTD_LIN_P,
        [&](TRegistroP010& r) {
            Check(CNPJValido(r.CNPJ), QStringLiteral("(P-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
                  {r.CNPJ});
            return Linha(QStringLiteral("P010")).t(r.CNPJ, 14);
        },
        [&](TRegistroP010& r) { WriteRegistroP100(r); });
}

void TBloco_P::WriteRegistroP100(TRegistroP010& P010)
{
    EscreverLista(
        P010.RegistroP100, RegistroP100Count, RegistroP990->QTD_LIN_P,
        [&](TRegistroP100& r) {
            // The dates go through dq, so a zero date becomes an empty field.
            return Linha(QStringLiteral("P100"))
                .dq(r.DT_INI)
                .dq(r.DT_FIM)
                .n(r.VL_REC_TOT_EST)
                .t(r.COD_ATIV_ECON)
                .n(r.VL_REC_ATIV_ESTAB)
                .n(r.VL_EXC)
                .n(r.VL_BC_CONT)
                .n(r.ALIQ_CONT, 0, 4)
                .n(r.VL_CONT_APU)
                .t(r.COD_CTA)
                .t(r.INFO_COMPL);
        },
        [&](TRegistroP100& r) {
            // For each P100, its P110 lines come before its P199 lines.
            WriteRegistroP110(r);
            WriteRegistroP199(r);
        });
}

void TBloco_P::WriteRegistroP110(TRegistroP100& P100)
{
    EscreverLista(P100.RegistroP110, RegistroP110Count, RegistroP990->QTD_LIN_P, [&](TRegistroP110& r) {
        return Linha(QStringLiteral("P110")).t(r.NUM_CAMPO).t(r.COD_DET).n(r.DET_VALOR).t(r.INF_COMPL);
    });
}

void TBloco_P::WriteRegistroP199(TRegistroP100& P100)
{
    EscreverLista(P100.RegistroP199, RegistroP199Count, RegistroP990->QTD_LIN_P, [&](TRegistroP199& r) {
        return Linha(QStringLiteral("P199")).t(r.NUM_PROC).t(r.IND_PROC);
    });
}

void TBloco_P::WriteRegistroP200(TRegistroP001& P001)
{
    EscreverLista(
        P001.RegistroP200, RegistroP200Count, RegistroP990->QTD_LIN_P,
        [&](TRegistroP200& r) {
            return Linha(QStringLiteral("P200"))
                .t(r.PER_REF)
                .n(r.VL_TOT_CONT_APU)
                .n(r.VL_TOT_AJ_REDUC)
                .n(r.VL_TOT_AJ_ACRES)
                .n(r.VL_TOT_CONT_DEV)
                .t(r.COD_REC);
        },
        [&](TRegistroP200& r) { WriteRegistroP210(r); });
}

void TBloco_P::WriteRegistroP210(TRegistroP200& P200)
{
    EscreverLista(P200.RegistroP210, RegistroP210Count, RegistroP990->QTD_LIN_P, [&](TRegistroP210& r) {
        return Linha(QStringLiteral("P210"))
            .t(r.IND_AJ)
            .n(r.VL_AJ)
            .t(r.COD_AJ)
            .t(r.NUM_DOC)
            .t(r.DESCR_AJ)
            .dq(r.DT_REF);
    });
}

void TBloco_P::WriteRegistroP990()
{
    // In a block without data, P001 counts 1 and this adds 1, so the line written is "P990|2".
    RegistroP990->QTD_LIN_P += 1; // the closer counts itself
    Add(Linha(QStringLiteral("P990")).i(RegistroP990->QTD_LIN_P));
}

} // namespace efdpc
