#include "sped/efd_contribuicoes/OrvoEPCBloco_I_Class.h"
#include "sped/txt/OrvoSPEDCodigos.h"

namespace efdpc {

TBloco_I::TBloco_I() { TBloco_I::PreparaRegistros(); }

TBloco_I::~TBloco_I() = default;

// This resets the line total to zero as well, so the next I001 call writes the opener again.
void TBloco_I::PreparaRegistros()
{
    RegistroI001 = std::make_unique<TRegistroI001>();
    RegistroI990 = std::make_unique<TRegistroI990>();
    ZeraContadores();
}

void TBloco_I::DescartaRegistros()
{
    RegistroI001.reset();
    RegistroI990.reset();
}

// ---- Builders: no parent check; an empty level (also one emptied by a pass) fails with the list's index
// error before anything is added.

TRegistroI100& TBloco_I::UltimoI100() { return RegistroI001->RegistroI010.Last().RegistroI100.Last(); }
// After a pass has cleared the I100 list, this needs a new I100 before any I200 can be found.
TRegistroI200& TBloco_I::UltimoI200() { return UltimoI100().RegistroI200.Last(); }

TRegistroI010* TBloco_I::RegistroI010New() { return RegistroI001->RegistroI010.New(); }
// The new I100 goes under the last I010, which may be one written in an earlier pass.
TRegistroI100* TBloco_I::RegistroI100New() { return RegistroI001->RegistroI010.Last().RegistroI100.New(); }
TRegistroI199* TBloco_I::RegistroI199New() { return UltimoI100().RegistroI199.New(); }
TRegistroI200* TBloco_I::RegistroI200New() { return UltimoI100().RegistroI200.New(); }
TRegistroI299* TBloco_I::RegistroI299New() { return UltimoI200().RegistroI299.New(); }
TRegistroI300* TBloco_I::RegistroI300New() { return UltimoI200().RegistroI300.New(); }
// I399 attaches to the last I300 of the last I200, so after a pass a new I300 must be added first.
TRegistroI399* TBloco_I::RegistroI399New() { return UltimoI200().RegistroI300.Last().RegistroI399.New(); }

// ---- Writers

void TBloco_I::WriteRegistroI001()
{
    if (!RegistroI001) return;
    // The opener goes out once per tree: later passes only add what is new.
    if (RegistroI990->QTD_LIN_I == 0) {
        Add(Linha(QStringLiteral("I001")).i(RegistroI001->IND_MOV));
        RegistroI990->QTD_LIN_I += 1;
    }
    // Every pass reaches the establishments, but only while IND_MOV is imComDados.
    if (RegistroI001->IND_MOV == imComDados) WriteRegistroI010(*RegistroI001);
}

void TBloco_I::WriteRegistroI010(TRegistroI001& I001)
{
    TRegistroI010List& lista = I001.RegistroI010;
    const int n = lista.Count();
    // k is how many I010s earlier passes have written, which is also the index of the first new
    // one.
    const int k = RegistroI010Count;
    // For example, a first pass with two I010s has k 0 and n 2 and writes both. A second pass with
    // no new I010 has k equal to n at 2 and writes only the new I100s of lista[1].
    if (k < n) {
        for (int i = k; i < n; ++i) {
            TRegistroI010& r = lista[i];
            Check(CNPJValido(r.CNPJ), QStringLiteral("(I-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
                  {r.CNPJ});
            // The total grows only when EscreverLinha reports the I010 line written, but its I100s
            // are written either way.
            if (EscreverLinha(Linha(QStringLiteral("I010")).t(r.CNPJ, 14).i(r.IND_ATIV, 2).t(r.INFO_COMPL)))
                RegistroI990->QTD_LIN_I += 1;
            WriteRegistroI100(r);
        }
        // Later passes start after these records, because the counter is set to the list size
        // rather than incremented.
        RegistroI010Count = n;
    } else if (k > 0) {
        // No new establishment: receipts added under the last one written since the previous pass.
        WriteRegistroI100(lista[k - 1]);
    }
}

void TBloco_I::WriteRegistroI100(TRegistroI010& I010)
{
    EscreverLista(
        I010.RegistroI100, RegistroI100Count, RegistroI990->QTD_LIN_I,
        [&](TRegistroI100& r) {
            // ALIQ_PIS and ALIQ_COFINS pass extra arguments 8 and 2 to n, unlike the other
            // amounts.
            return Linha(QStringLiteral("I100")).n(r.VL_REC).t(CstPisCofinsParaTexto(r.CST_PIS_COFINS))
                .n(r.VL_TOT_DED_GER).n(r.VL_TOT_DED_ESP).n(r.VL_BC_PIS).n(r.ALIQ_PIS, 8, 2).n(r.VL_PIS)
                .n(r.VL_BC_COFINS).n(r.ALIQ_COFINS, 8, 2).n(r.VL_COFINS).t(r.INFO_COMPL);
        },
        [&](TRegistroI100& r) {
            WriteRegistroI199(r);
            WriteRegistroI200(r);
        });
    // Clearing after writing keeps written receipts from going out again on the next pass. It also
    // drops their I199, I200 and deeper records, so UltimoI100 fails until a new I100 is built.
    I010.RegistroI100.Clear();
}

void TBloco_I::WriteRegistroI199(TRegistroI100& I100)
{
    EscreverLista(I100.RegistroI199, RegistroI199Count, RegistroI990->QTD_LIN_I, [&](TRegistroI199& r) {
        return Linha(QStringLiteral("I199")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_I::WriteRegistroI200(TRegistroI100& I100)
{
    EscreverLista(
        I100.RegistroI200, RegistroI200Count, RegistroI990->QTD_LIN_I,
        [&](TRegistroI200& r) {
            // NUM_CAMPO takes a 2-wide field and COD_DET a 5-wide field.
            return Linha(QStringLiteral("I200")).t(r.NUM_CAMPO, 2).t(r.COD_DET, 5).n(r.DET_VALOR).t(r.COD_CTA)
                .t(r.INFO_COMPL);
        },
        [&](TRegistroI200& r) {
            WriteRegistroI299(r);
            WriteRegistroI300(r);
        });
}

void TBloco_I::WriteRegistroI299(TRegistroI200& I200)
{
    EscreverLista(I200.RegistroI299, RegistroI299Count, RegistroI990->QTD_LIN_I, [&](TRegistroI299& r) {
        return Linha(QStringLiteral("I299")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
}

void TBloco_I::WriteRegistroI300(TRegistroI200& I200)
{
    EscreverLista(
        I200.RegistroI300, RegistroI300Count, RegistroI990->QTD_LIN_I,
        [&](TRegistroI300& r) {
            return Linha(QStringLiteral("I300")).t(r.COD_COMP).n(r.DET_VALOR).t(r.COD_CTA).t(r.INFO_COMPL);
        },
        [&](TRegistroI300& r) { WriteRegistroI399(r); });
    // This drops the I300s and their I399s once written, so the next I399 needs a new I300 first.
    I200.RegistroI300.Clear();
}

void TBloco_I::WriteRegistroI399(TRegistroI300& I300)
{
    EscreverLista(I300.RegistroI399, RegistroI399Count, RegistroI990->QTD_LIN_I, [&](TRegistroI399& r) {
        return Linha(QStringLiteral("I399")).t(r.NUM_PROC).t(OrigemProcessoParaTexto(r.IND_PROC));
    });
    // This empties the I399 list of an I300 that is itself cleared right after, by
    // WriteRegistroI300.
    I300.RegistroI399.Clear();
}

void TBloco_I::WriteRegistroI990()
{
    if (!RegistroI990) return;
    // The closer should be written once, after the last pass, because it adds its own line to the
    // total.
    RegistroI990->QTD_LIN_I += 1; // the closer counts itself
    Add(Linha(QStringLiteral("I990")).i(RegistroI990->QTD_LIN_I));
}

} // namespace efdpc
