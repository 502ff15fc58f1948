#include "store_common/GruposEntrada.h"

#include "store_common/GeracaoApoio.h"

namespace geracao {

TGruposEntrada GruposDaEntrada(Dataset& i, bool cofins)
{
    // The company's booking by value and by unit (one value column for both), and the supplier's values.
    struct TColunas {
        const char *Base, *Aliquota, *Valor, *Quantidade, *AliquotaReais;
        const char *BaseItem, *AliquotaItem, *ValorItem, *QuantidadeItem;
    };
    static const TColunas kPIS = {"BasePISEntrada", "AliquotaPISEntrada", "ValorPISEntrada",
                                  "QuantidadePISEntrada", "AliquotaReaisPISEntrada",
                                  "PISBASECALCULO", "PISALIQUOTA", "PISVALOR", "PISQUANTIDADE"};
    static const TColunas kCOFINS = {"BaseCOFINSEntrada", "AliquotaCOFINSEntrada", "ValorCOFINSEntrada",
                                     "QuantidadeCOFINSEntrada", "AliquotaReaisCOFINSEntrada",
                                     "COFINSBASECALCULO", "COFINSALIQUOTA", "COFINSVALOR", "COFINSQUANTIDADE"};
    const TColunas& c = cofins ? kCOFINS : kPIS;
    const auto naoZero = [&i](const char* coluna) { return Tem(i, coluna) && Exato(i, coluna) != Currency(); };
    const auto grupo = [&i](const char* base, const char* aliquota, const char* valor) {
        return TGrupoEntrada{Exato(i, base), Exato(i, aliquota), Exato(i, valor)};
    };
    TGruposEntrada g;
    if (Completo(i, c.Base, c.Aliquota, c.Valor) && naoZero(c.Aliquota))
        g.PorValor = grupo(c.Base, c.Aliquota, c.Valor);
    if (naoZero(c.Quantidade) && naoZero(c.AliquotaReais))
        g.PorQuantidade = grupo(c.Quantidade, c.AliquotaReais, c.Valor);
    g.DaEmpresa = g.PorValor || g.PorQuantidade;
    if (g.DaEmpresa)
        return g;
    // The supplier's document taxes by value, or by quantity with its rate in reais in the same column.
    if (Tem(i, c.BaseItem) && Tem(i, c.AliquotaItem))
        g.PorValor = grupo(c.BaseItem, c.AliquotaItem, c.ValorItem);
    if (naoZero(c.QuantidadeItem) && naoZero(c.AliquotaItem))
        g.PorQuantidade = grupo(c.QuantidadeItem, c.AliquotaItem, c.ValorItem);
    return g;
}

} // namespace geracao
