#pragma once
// Pieces both import roads share: the progress window of the storing step, the filing restricted in the data
// module's filing dataset, the one transaction around every write, and the ERP product left by the lookup.
#include "platform/core/Currency.h"

#include <QString>
#include <functional>

class Connection;
class Dataset;
class IProgramaSPED;

namespace importacaoecf {

// The progress window while the registers are stored; freed (and its global cleared) on every way out.
class TProgresso {
public:
    explicit TProgresso(IProgramaSPED& programa);
    ~TProgresso();
    TProgresso(const TProgresso&) = delete;
    TProgresso& operator=(const TProgresso&) = delete;
    void Total(long long total);
    void Mostrar();  // Atual := 0 and shows the window
    void Avancar();  // Atual + 1
};

// Opens the filing dataset when closed and keeps only the filing `id` (a typed predicate, not a filter text).
// Raises when the filing is not there any more.
void FiltrarArquivo(Dataset& Tbl0000, int id);

// Runs `escrever` inside one transaction on `sped`: committed when it returns, rolled back when it raises.
void EmTransacao(Connection& sped, const std::function<void()>& escrever);

// "Excluir registros do cupom fiscal existentes ?": true for Yes.
bool PerguntarExclusaoCupons(IProgramaSPED& programa);

// Deletes every row of a dataset (the data module's rules delete the children with it).
void ExcluirTodos(Dataset& ds);

void Abrir(Dataset& ds);

// Current ERP product of LocalizarProdutoCodigo.
struct TProdutoERP {
    QString Nome;  // NOME followed by the variant's description
    QString Embalagem, Unidade, NCM, CodigoANP, TipoItem, CFOP, CEST;
    Currency AliquotaICMS;
    QString CSTPIS, CSTCOFINS;
    Currency AliquotaPIS, AliquotaCOFINS;
};
TProdutoERP ProdutoAtual(IProgramaSPED& programa);

}  // namespace importacaoecf
