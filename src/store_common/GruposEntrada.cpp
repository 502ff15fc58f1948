/*
 * Decides which PIS/Pasep or Cofins groups an entry item's document carries: the company's own
 * booking where it has one, otherwise the supplier's note values. GruposDaEntrada reads the item's
 * columns, picking the PIS or Cofins set by a flag, and returns a TGruposEntrada. Besides the
 * groups, that result flags what the chosen groups leave out: a credit booked at rate zero, a unit
 * part outside the credit, or a value without a rate. AnotarGruposDaEntrada takes that result and
 * writes one report entry per flag. The two CST predicates drive both the split between credit and
 * no credit and the import exception.
 */
#include "store_common/GruposEntrada.h"

#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

namespace geracao {

namespace {

// The %% prints as a literal percent sign. The trailing %s takes an action text chosen from the
// next two texts, which are passed with it to MotivoComProvidencia together with the filing kind.
const char* const kCreditoAZero =
    "crédito lançado pela empresa à alíquota de 0 %%, sob um CST de crédito, e com alíquota na nota do fornecedor: "
    "o documento leva o crédito do fornecedor. Se a entrada não dá crédito, %s";
const char* const kCreditoAZeroNoERP = "lance no ERP o CST dela sem crédito (70 a 75, 98 ou 99)";
const char* const kCreditoAZeroNoEditor = "corrija o CST, a base, a alíquota e o valor %s";
// The four %s take, in order: the company's CST, the supplier's rate, the supplier's value and the
// Figuras of the groups.
const char* const kCreditoAZeroItem = "CST %s, alíquota da empresa 0,0000 e do fornecedor %s: crédito de %s (%s)";

const char* const kUnidadeForaDoCredito =
    "entrada lançada pela empresa em percentual e por unidade de medida: o crédito por unidade só acompanha o crédito "
    "em percentual numa importação, e o documento leva a parte em percentual, a base vezes a alíquota, que o bloco M "
    "credita; a parte por unidade fica fora. Se o crédito do item é por unidade, %s";
const char* const kUnidadeNoERP = "apague no ERP a alíquota em percentual do item";
const char* const kUnidadeNoEditor = "corrija a base, a quantidade e o valor %s";
// The six %s take the unit part's quantity, rate in reais and value, then the value group's base,
// rate and value.
const char* const kUnidadeItem = "fora: quantidade %s a R$ %s, %s; no documento: base %s a %s %%, %s";

const char* const kValorSemAliquota =
    "valor lançado pela empresa sem alíquota, nem em percentual nem em reais por unidade: não é crédito que o "
    "documento possa levar, e ele leva os valores da nota do fornecedor. %s";
const char* const kSemAliquotaNoERP = "informe no ERP a alíquota do lançamento";
const char* const kSemAliquotaNoEditor = "corrija a base, a alíquota e o valor %s";
const char* const kSemAliquotaItem = "valor %s lançado sobre %s";

// Each helper formats the raw Currency with a fixed number of decimals: 2 for money, 3 for
// quantities and 4 for rates, as in "1,6500".
QString Reais(Currency v) { return FormatFixedRaw4(v.raw(), 2, true); }
QString Quantidade(Currency v) { return FormatFixedRaw4(v.raw(), 3, true); }
QString Taxa(Currency v) { return FormatFixedRaw4(v.raw(), 4, true); }

// The figures of a group as the report names them: "base 8.000,00 a 1,6500 %" or "quantidade 80,000 a R$ 1,6500".
QString Figuras(const TGruposEntrada& g)
{
    // Holds whichever groups exist, joined by " e ". The result is an empty string when neither
    // group exists.
    QStringList partes;
    if (g.PorValor)
        partes << QStringLiteral("base %1 a %2 %").arg(Reais(g.PorValor->Base), Taxa(g.PorValor->Aliquota));
    if (g.PorQuantidade)
        partes << QStringLiteral("quantidade %1 a R$ %2")
                      .arg(Quantidade(g.PorQuantidade->Base), Taxa(g.PorQuantidade->Aliquota));
    return partes.join(QStringLiteral(" e "));
}

} // namespace

bool CSTDeCredito(const QString& cst)
{
    // Compared as a number: "53" gives 53 and is true, while "70" gives 70 and is false.
    const int n = Inteiro(cst);
    return (n >= 50 && n <= 56) || (n >= 60 && n <= 66);
}

bool CSTSemCredito(const QString& cst)
{
    const int n = Inteiro(cst);
    // Disjoint from CSTDeCredito. A code such as 01 or 49 is in neither set and takes the credit
    // path in GruposDaEntrada.
    return (n >= 4 && n <= 9) || (n >= 70 && n <= 75) || n == 98 || n == 99;
}

// Tries three sources in order and returns at the first that yields a group: the no-credit
// booking, the company's credit booking, then the supplier's columns.
TGruposEntrada GruposDaEntrada(Dataset& i, bool cofins, const QString& cst, bool importacao)
{
    // The company's booking by value and by unit (one value column for both), and the supplier's values.
    struct TColunas {
        const char *CST, *Base, *Aliquota, *Valor, *Quantidade, *AliquotaReais;
        const char *BaseItem, *AliquotaItem, *ValorItem, *QuantidadeItem;
    };
    // Field order follows TColunas. The company's booking has one value column shared by the value
    // group and the unit group.
    static const TColunas kPIS = {"PISCSTENTRADA", "BasePISEntrada", "AliquotaPISEntrada", "ValorPISEntrada",
                                  "QuantidadePISEntrada", "AliquotaReaisPISEntrada",
                                  "PISBASECALCULO", "PISALIQUOTA", "PISVALOR", "PISQUANTIDADE"};
    static const TColunas kCOFINS = {"COFINSCSTENTRADA", "BaseCOFINSEntrada", "AliquotaCOFINSEntrada",
                                     "ValorCOFINSEntrada", "QuantidadeCOFINSEntrada", "AliquotaReaisCOFINSEntrada",
                                     "COFINSBASECALCULO", "COFINSALIQUOTA", "COFINSVALOR", "COFINSQUANTIDADE"};
    const TColunas& c = cofins ? kCOFINS : kPIS;
    // A column counts only when Tem holds for it and its exact value differs from a default
    // Currency. A missing column is treated like zero.
    const auto naoZero = [&i](const char* coluna) { return Tem(i, coluna) && Exato(i, coluna) != Currency(); };
    const auto grupo = [&i](const char* base, const char* aliquota, const char* valor) {
        return TGrupoEntrada{Exato(i, base), Exato(i, aliquota), Exato(i, valor)};
    };
    TGruposEntrada g;
    // Set before the company paths and cleared at the supplier fallback, so it is true exactly
    // when a company group is returned.
    g.DaEmpresa = true;
    // No credit: the company's zeros (or its base at a rate of zero) are its booking.
    if (CSTSemCredito(cst)) {
        // Under a no-credit code the value group is taken even when its rate or base is zero. No
        // Completo check applies here.
        g.PorValor = grupo(c.Base, c.Aliquota, c.Valor);
        if (naoZero(c.Quantidade) && naoZero(c.AliquotaReais))
            g.PorQuantidade = grupo(c.Quantidade, c.AliquotaReais, c.Valor);
        return g;
    }
    // A zero rate books nothing here. A base at 0 % under a credit code therefore falls through to
    // the supplier path, where it can raise CreditoAZero.
    if (Completo(i, c.Base, c.Aliquota, c.Valor) && naoZero(c.Aliquota))
        g.PorValor = grupo(c.Base, c.Aliquota, c.Valor);
    if (naoZero(c.Quantidade) && naoZero(c.AliquotaReais))
        g.PorQuantidade = grupo(c.Quantidade, c.AliquotaReais, c.Valor);
    // Block M credits a quantity beside a rate in percent only in an import of a code of credit other than a
    // presumed one (60 to 66).
    if (g.PorValor && g.PorQuantidade && !(importacao && CSTDeCredito(cst) && Inteiro(cst) <= 56)) {
        // The shared value column held both parts, so the value part is recomputed. For example,
        // base 8.000,00 at 1,6500 % gives 132,00.
        g.PorValor->Valor = PercentualEmCentavos(g.PorValor->Base, g.PorValor->Aliquota);
        // Copied before PorQuantidade is reset, so the report can still name the unit part.
        g.UnidadeForaDoCredito = *g.PorQuantidade;
        // Quantity times rate in reais: the rate a hundred times as a percent.
        g.UnidadeForaDoCredito->Valor =
            PercentualEmCentavos(g.PorQuantidade->Base, g.PorQuantidade->Aliquota * 100);
        g.PorQuantidade.reset();
    }
    // Any company group ends the search. The supplier's values are only read for an item the
    // company did not book.
    if (g.PorValor || g.PorQuantidade)
        return g;
    g.DaEmpresa = false;
    // A value without a rate is no credit the document can carry: named.
    if (naoZero(c.Valor))
        g.ValorSemAliquota = TGruposEntrada::TSemAliquota{Exato(i, c.Base), Exato(i, c.Quantidade), Exato(i, c.Valor)};
    // The supplier's document taxes by value where it has a base; else by quantity, its rate in reais in the same
    // column (ERPs copy the item's quantity beside a rate in percent).
    if (naoZero(c.BaseItem) && Tem(i, c.AliquotaItem))
        g.PorValor = grupo(c.BaseItem, c.AliquotaItem, c.ValorItem);
    else if (naoZero(c.QuantidadeItem) && naoZero(c.AliquotaItem))
        g.PorQuantidade = grupo(c.QuantidadeItem, c.AliquotaItem, c.ValorItem);
    else if (Tem(i, c.BaseItem) && Tem(i, c.AliquotaItem))
        g.PorValor = grupo(c.BaseItem, c.AliquotaItem, c.ValorItem);
    // The company's own code of credit booked at a rate of zero where the supplier's rate is not: the supplier's
    // credit, named.
    const TGrupoEntrada* fornecedor = g.PorValor ? &*g.PorValor : g.PorQuantidade ? &*g.PorQuantidade : nullptr;
    // Requires a nonzero supplier rate, the company's CST and rate columns present, the company's
    // rate zero, and a credit code.
    if (fornecedor && fornecedor->Aliquota != Currency() && Tem(i, c.CST) && Tem(i, c.Aliquota) &&
        !naoZero(c.Aliquota) && CSTDeCredito(cst))
        g.CreditoAZero = cst.trimmed();
    return g;
}

// Writes up to three entries, in a fixed order, one for each flag set in g. Field names switch
// between the PIS and Cofins names by the flag.
void AnotarGruposDaEntrada(TRelatorioGeracao& relatorio, const TGruposEntrada& g, const QString& registro, int item,
                           bool cofins)
{
    const TEscrituracao e = relatorio.Escrituracao();
    const QString aliquota = QLatin1String(cofins ? "ALIQ_COFINS" : "ALIQ_PIS");
    const QString valor = QLatin1String(cofins ? "VL_COFINS" : "VL_PIS");
    if (g.CreditoAZero) {
        // GruposDaEntrada sets CreditoAZero only once a supplier group exists, so one of the two
        // groups is present here.
        const TGrupoEntrada& f = g.PorValor ? *g.PorValor : *g.PorQuantidade;
        relatorio.AnotarItem(
            registro, item, aliquota, QStringLiteral("0,0000"),
            Format(QString::fromUtf8(kCreditoAZeroItem),
                   {*g.CreditoAZero, Taxa(f.Aliquota), Reais(f.Valor), Figuras(g)}),
            {.Texto = MotivoComProvidencia(e, kCreditoAZero, kCreditoAZeroNoERP, kCreditoAZeroNoEditor, registro),
             .Montante = f.Valor});
    }
    if (const std::optional<TGrupoEntrada>& u = g.UnidadeForaDoCredito) {
        // UnidadeForaDoCredito is set only where PorValor was also set, so this dereference holds.
        const TGrupoEntrada& v = *g.PorValor;
        relatorio.AnotarItem(
            registro, item, QLatin1String(cofins ? "QUANT_BC_COFINS" : "QUANT_BC_PIS"), Quantidade(u->Base),
            Format(QString::fromUtf8(kUnidadeItem), {Quantidade(u->Base), Taxa(u->Aliquota), Reais(u->Valor),
                                                     Reais(v.Base), Taxa(v.Aliquota), Reais(v.Valor)}),
            {.Texto = MotivoComProvidencia(e, kUnidadeForaDoCredito, kUnidadeNoERP, kUnidadeNoEditor, registro),
             .Montante = u->Valor});
    }
    if (const std::optional<TGruposEntrada::TSemAliquota>& s = g.ValorSemAliquota) {
        QStringList sobre;
        // Names each nonzero figure. With base 0 and quantity 10 the text reads "sobre a
        // quantidade 10,000"; with both zero it reads "nenhuma base".
        if (s->Base != Currency())
            sobre << QStringLiteral("a base %1").arg(Reais(s->Base));
        if (s->Quantidade != Currency())
            sobre << QStringLiteral("a quantidade %1").arg(Quantidade(s->Quantidade));
        if (sobre.isEmpty())
            sobre << QStringLiteral("nenhuma base");
        relatorio.AnotarItem(
            registro, item, valor, Reais(s->Valor),
            Format(QString::fromUtf8(kSemAliquotaItem), {Reais(s->Valor), sobre.join(QStringLiteral(" e "))}),
            {.Texto = MotivoComProvidencia(e, kValorSemAliquota, kSemAliquotaNoERP, kSemAliquotaNoEditor, registro),
             .Montante = s->Valor});
    }
}

} // namespace geracao
