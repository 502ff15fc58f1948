#pragma once
// What both filing kinds' data modules do alike: they own their datasets, find them by name, give the named
// ones their member pointers, bind the filing list to the company, and bound the ERP periods by whole days.
#include <QString>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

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

// "yyyy-mm-dd 00:00:00" and "yyyy-mm-dd 23:59:59" of the day.
QString TextoInicioDia(TDateTime Valor);
QString TextoFimDia(TDateTime Valor);

} // namespace modulosped
