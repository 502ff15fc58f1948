#include "store_common/ModuloRegistros.h"

#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"

namespace modulosped {

Dataset* NovoDataset(std::vector<std::unique_ptr<Dataset>>& Lista, Connection* Conexao, const QString& Nome)
{
    Lista.push_back(std::make_unique<Dataset>(Conexao, Nome));
    return Lista.back().get();
}

Dataset* DatasetPorNome(const std::vector<std::unique_ptr<Dataset>>& Lista, const QString& Nome)
{
    for (const auto& ds : Lista)
        if (ds->Name().compare(Nome, Qt::CaseInsensitive) == 0)
            return ds.get();
    return nullptr;
}

void PrepararTbl0000(Dataset& Tbl0000, const QString& Sql, Dataset* ListaArquivos, int EmpresaControle)
{
    Tbl0000.SetSQL(Sql);
    Tbl0000.SetUpdateTable("REGISTRO0000", "Registro0000Id");
    if (ListaArquivos)
        Tbl0000.SetMaster(ListaArquivos, "EMPRESA_CONTROLE");
    else
        Tbl0000.ParamByName("EMPRESA_CONTROLE").SetAsInteger(EmpresaControle);
}

QString TextoInicioDia(TDateTime Valor) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), Valor) + " 00:00:00"; }
QString TextoFimDia(TDateTime Valor) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), Valor) + " 23:59:59"; }

} // namespace modulosped
