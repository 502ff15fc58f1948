#pragma once
// What both filing kinds' data modules do alike: they own their datasets, find them by name, give the named
// ones their member pointers, bind the filing list to the company, bound the ERP periods by whole days, and run
// a generation at the pace of the server.
#include "store_common/RelatorioGeracao.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class BatchWriter;
class Connection;
class Dataset;
struct TDateTime;

namespace modulosped {

// Creates a dataset named `Nome` on the connection and keeps it in `Lista`.
Dataset* NovoDataset(std::vector<std::unique_ptr<Dataset>>& Lista, Connection* Conexao, const QString& Nome);

// Points the module's member of that name, if it has one, at the dataset.
template <class TModulo, std::size_t N>
void LigarMembro(TModulo& Modulo, const std::pair<const char*, Dataset* TModulo::*> (&Membros)[N],
                 const QString& Nome, Dataset* Ds)
{
    for (const auto& [n, membro] : Membros)
        if (Nome == QLatin1String(n)) {
            Modulo.*membro = Ds;
            break;
        }
}

// The dataset of that name, ignoring case; null when there is none.
Dataset* DatasetPorNome(const std::vector<std::unique_ptr<Dataset>>& Lista, const QString& Nome);

// The filing row: REGISTRO0000 with `Sql`, keyed by Registro0000Id, following the filing list when there is one,
// else bound to the company.
void PrepararTbl0000(Dataset& Tbl0000, const QString& Sql, Dataset* ListaArquivos, int EmpresaControle);

// After a failed generation: the transaction is rolled back (a connection that cannot roll back is reopened,
// the server discarding the open transaction), a half-written row is dropped and the register datasets are
// re-read; `Reabrir` (the filing row, whose refresh would keep the row the generation inserted) is reopened
// instead. A read that fails moves the rest to a fresh session. The generation's own error is the one to report.
void DesfazerGeracao(Connection& Sped, const std::vector<Dataset*>& Registros, Dataset* Reabrir);

// After a failed command in a transaction of its own (a recalculation, a register's delete): rolled back when still
// open (a failed commit has ended it), then `Reler` re-reads what the datasets hold; a re-read that fails is left to
// their next use (a register's delete reads them first), the command's own error being the one to report.
void DesfazerTransacao(Connection& Sped, const std::function<void()>& Reler);

// "yyyy-mm-dd 00:00:00" and "yyyy-mm-dd 23:59:59" of the day.
QString TextoInicioDia(TDateTime Valor);
QString TextoFimDia(TDateTime Valor);

// How a generation reads an ERP detail: held in memory by its parameter values (a lookup of products, units,
// people), and with `Janela` > 0 read ahead for that many values of its master's rows at a time, its rows
// taken apart by the result column `Chave` (the items, lots and payments of the period's documents).
// `Guardar`: the sets of values held at most (0: the dataset's default); a document's rows are read once.
struct TLeituraDetalhe {
    const char* Nome;
    int Janela;
    const char* Chave;
    int Guardar;
};
// Master values read ahead at once, and the sets a detail of the documents holds.
constexpr int kJanelaDocumentos = 500;
constexpr int kGuardarDocumentos = 2 * kJanelaDocumentos;
// And the sets a detail of those details holds (per item, batch or coupon): more than the values its master
// holds at once, or what one read brings ahead for the coming documents is let go before they come to it.
constexpr int kGuardarItens = 10 * kGuardarDocumentos;

// A generation at the pace of the server, for the life of the object (inside the generation's transaction):
// the register datasets' new rows and changes wait in memory and go in multi-row INSERTs and UPDATEs (every read
// of the SPED connection and the commit flush first; the writer's own flushes send the new rows only), and the
// ERP details of `leituras` are read as said there. The filing row is written at once, its key being the
// filing's id; its later changes (the block counters, posted per document) wait like the others. Switched off
// by `GeracaoRapida = false` (the same rows, one statement and one query at a time), for the comparison of both.
class TGeracaoRapida {
public:
    // `proprios` (names, ending with nullptr; may be null): registers under rows the generation adds and that
    // only their datasets write, whose rows are kept when their master moves on and come back without a query.
    TGeracaoRapida(Connection& sped, Dataset& tbl0000, const std::vector<Dataset*>& registros,
                   const std::vector<Dataset*>& consultas, const TLeituraDetalhe* leituras,
                   const char* const* proprios = nullptr);
    ~TGeracaoRapida();
    TGeracaoRapida(const TGeracaoRapida&) = delete;
    TGeracaoRapida& operator=(const TGeracaoRapida&) = delete;

private:
    // Where a waiting row or change came from: a document of FDocumentos and a register of FRegistros. The
    // changes of a running total come one per item: each keeps two numbers, its document is kept once.
    struct TOrigem {
        int Documento, Registro;
    };
    std::unique_ptr<BatchWriter> FLote;
    std::vector<TOrigem> FOrigens;
    std::vector<geracao::TDocumentoGeracao> FDocumentos;
    QStringList FRegistros;
    Dataset* FTbl0000 = nullptr;
    std::function<void(Dataset&)> FAposGravar0000;
    std::vector<Dataset*> FLidas;
};

extern bool GeracaoRapida;
// Rows a generation's writer holds before it sends them on its own (0: the writer's default). A generation
// stores the same filing wherever its writer flushes; the tests set this to hold it to that.
extern int LinhasPorLote;

} // namespace modulosped
