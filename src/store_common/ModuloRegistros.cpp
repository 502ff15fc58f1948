#include "store_common/ModuloRegistros.h"

#include "platform/core/TDateTime.h"
#include "platform/data/BatchWriter.h"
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

bool GeracaoRapida = true;

TGeracaoRapida::TGeracaoRapida(Connection& sped, Dataset& tbl0000, const std::vector<Dataset*>& registros,
                               const std::vector<Dataset*>& consultas, const TLeituraDetalhe* leituras)
{
    if (!GeracaoRapida)
        return;
    FLote = std::make_unique<BatchWriter>(sped);
    for (Dataset* ds : registros)
        if (ds && ds != &tbl0000 && !ds->UpdateTable().isEmpty() && !ds->KeyField().isEmpty())
            FLote->Attach(*ds);
    // Its new row is stored at once (see above), then its changes wait.
    FTbl0000 = &tbl0000;
    FAposGravar0000 = tbl0000.AfterPost;
    tbl0000.AfterPost = [this](Dataset& d) {
        if (FAposGravar0000)
            FAposGravar0000(d);
        FLote->Attach(d);
    };
    for (const TLeituraDetalhe* l = leituras; l && l->Nome; ++l)
        for (Dataset* ds : consultas)
            if (ds && ds->Name().compare(QLatin1String(l->Nome), Qt::CaseInsensitive) == 0) {
                if (l->Guardar > 0)
                    ds->SetDetailCache(true, l->Janela, QString::fromLatin1(l->Chave ? l->Chave : ""), l->Guardar);
                else
                    ds->SetDetailCache(true, l->Janela, QString::fromLatin1(l->Chave ? l->Chave : ""));
                FLidas.push_back(ds);
            }
}

TGeracaoRapida::~TGeracaoRapida()
{
    for (Dataset* ds : FLidas)
        ds->SetDetailCache(false);
    if (!FLote)
        return;
    FTbl0000->AfterPost = FAposGravar0000;
    FLote.reset();
}

} // namespace modulosped
