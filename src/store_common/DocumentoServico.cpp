/*
 * Decides whether an ERP product is a service and whether an issued invoice item counts as one:
 * the item test needs the product test first, then a positive services or ISS amount and a
 * non-empty invoice number.
 */
#include "store_common/DocumentoServico.h"

#include "platform/core/Currency.h"
#include "store_common/GeracaoApoio.h"

namespace geracao {

bool ProdutoDeServico(Dataset& produto)
{
    return Txt(produto, "ICMS_CST_VENDA").compare(QLatin1String("sv"), Qt::CaseInsensitive) == 0;
}

bool ItemDeServicoEmitido(Dataset& nf, Dataset& produto)
{
    return ProdutoDeServico(produto) &&
           (Exato(nf, "SERVICOSVALOR") > Currency() || Exato(nf, "ISSVALOR") > Currency()) &&
           !Txt(nf, "NUMERONF").isEmpty();
}

} // namespace geracao
