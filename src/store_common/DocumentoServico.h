#pragma once
// What both filing kinds' generations take for a service of the ERP, by one rule: EFD Contribuições writes such an
// item in block A and not in block C; EFD ICMS/IPI leaves out a document of no ICMS model whose items are all such
// (an NFS-e), which it does not carry.
class Dataset;

namespace geracao {

// A product of services: the ERP marks it with "sv" (in any letter case) where a product has its ICMS CST.
bool ProdutoDeServico(Dataset& produto);
// An item the company issued (`nf`, its invoice, with `SERVICOSVALOR`, `ISSVALOR` and `NUMERONF`) of a service
// (`produto`, its product), on an invoice that has its number and charges services or ISS.
bool ItemDeServicoEmitido(Dataset& nf, Dataset& produto);

} // namespace geracao
