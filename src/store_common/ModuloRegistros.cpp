/*
 * Helpers shared by the data modules: they own and find datasets, bind the filing row, undo failed
 * generations or commands, and give whole-day bounds. TGeracaoRapida, for its lifetime, attaches
 * register datasets to a BatchWriter. It tags each waiting write with the active report's current
 * document and register, so a row refused at a flush can be told against them. It also switches
 * read-ahead caching on for listed details. Its destructor restores the filing row's hook and
 * switches caching off.
 */
#include "store_common/ModuloRegistros.h"

#include "platform/core/TDateTime.h"
#include "platform/data/BatchWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/RelatorioGeracao.h"

namespace modulosped {

// The Dataset stays at a stable address while Lista owns it, even when the vector grows.
Dataset* NovoDataset(std::vector<std::unique_ptr<Dataset>>& Lista, Connection* Conexao, const QString& Nome)
{
    Lista.push_back(std::make_unique<Dataset>(Conexao, Nome));
    return Lista.back().get();
}

// With duplicate names, the first in list order wins.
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
    // With a filing list, the row follows it as master through EMPRESA_CONTROLE; otherwise the
    // parameter is set directly.
    if (ListaArquivos)
        Tbl0000.SetMaster(ListaArquivos, "EMPRESA_CONTROLE");
    else
        Tbl0000.ParamByName("EMPRESA_CONTROLE").SetAsInteger(EmpresaControle);
}

void DesfazerGeracao(Connection& Sped, const std::vector<Dataset*>& Registros, Dataset* Reabrir)
{
    // If Rollback throws, the connection is reopened instead. A failing Reopen is swallowed so the
    // caller's own error is the one reported.
    if (Sped.InTransaction()) {
        try {
            Sped.Rollback();
        } catch (...) {
            try {
                Sped.Reopen();
            } catch (...) {
            }
        }
    }
    // Pending inserts and edits are cancelled first, so no half-written row is carried into the
    // re-read.
    for (Dataset* ds : Registros)
        if (ds->State() == dsInsert || ds->State() == dsEdit)
            ds->Cancel();
    // Each dataset gets its own try, so one failed read does not stop the others from being
    // re-read.
    for (Dataset* ds : Registros) {
        try {
            if (ds == Reabrir) {
                ds->Close();
                ds->Open();
            } else if (ds->Active()) {
                ds->Refresh();
            }
        } catch (...) {
            // a read the server refused (a table changed under its statement) can leave this session waiting
            // for an answer that never comes
            try {
                Sped.Reopen();
            } catch (...) {
            }
        }
    }
}

// Unlike DesfazerGeracao, a failing Rollback propagates here. Only a std::exception from Reler is
// swallowed.
void DesfazerTransacao(Connection& Sped, const std::function<void()>& Reler)
{
    if (Sped.InTransaction())
        Sped.Rollback();
    try {
        Reler();
    } catch (const std::exception&) {
    }
}

// Inclusive bounds to the second, for filtering a period by whole days.
QString TextoInicioDia(TDateTime Valor) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), Valor) + " 00:00:00"; }
QString TextoFimDia(TDateTime Valor) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), Valor) + " 23:59:59"; }

bool GeracaoRapida = true;
int LinhasPorLote = 0;

TGeracaoRapida::TGeracaoRapida(Connection& sped, Dataset& tbl0000, const std::vector<Dataset*>& registros,
                               const std::vector<Dataset*>& consultas, const TLeituraDetalhe* leituras,
                               const char* const* proprios)
{
    // When switched off, FLote stays null and FLidas stays empty, so the destructor does nothing.
    if (!GeracaoRapida)
        return;
    FLote = std::make_unique<BatchWriter>(sped);
    if (LinhasPorLote > 0)
        FLote->SetAutoFlushRows(LinhasPorLote);
    // A row the server refuses at a flush is told with the document and register that made it.
    FLote->SetOrigin(
        [this] {
            const geracao::TRelatorioGeracao* r = geracao::RelatorioAtivo();
            if (!r)
                return -1;
            // Nothing waits: the origins kept before are of no more use.
            if (!FLote->Waiting()) {
                // FRegistros is not cleared here, so its indices stay valid across batches.
                FOrigens.clear();
                FDocumentos.clear();
            }
            if (FDocumentos.empty() || FDocumentos.back() != r->DocumentoAtual())
                FDocumentos.push_back(r->DocumentoAtual());
            int registro = FOrigens.empty() ? -1 : FOrigens.back().Registro;
            if (registro < 0 || FRegistros.at(registro) != r->RegistroAtual()) {
                registro = int(FRegistros.indexOf(r->RegistroAtual()));
                if (registro < 0) {
                    FRegistros << r->RegistroAtual();
                    registro = int(FRegistros.size()) - 1;
                }
            }
            const TOrigem atual{int(FDocumentos.size()) - 1, registro};
            if (FOrigens.empty() || FOrigens.back().Documento != atual.Documento ||
                FOrigens.back().Registro != atual.Registro)
                FOrigens.push_back(atual);
            return int(FOrigens.size()) - 1;
        },
        [this](int origem) {
            geracao::TRelatorioGeracao* r = geracao::RelatorioAtivo();
            // An unknown or negative origin leaves the report's position unchanged.
            if (!r || origem < 0 || origem >= int(FOrigens.size()))
                return;
            r->Documento(FDocumentos[FOrigens[origem].Documento]);
            r->Registro(FRegistros[FOrigens[origem].Registro]);
        });
    // Only datasets with both an update table and a key field can be written in batches. The
    // filing row is left out so its insert is stored at once.
    for (Dataset* ds : registros)
        if (ds && ds != &tbl0000 && !ds->UpdateTable().isEmpty() && !ds->KeyField().isEmpty())
            FLote->Attach(*ds);
    // Its new row is stored at once (see above), then its changes wait.
    FTbl0000 = &tbl0000;
    FAposGravar0000 = tbl0000.AfterPost;
    // Chains any existing handler and then attaches the row, so changes after the first post wait
    // in the batch.
    tbl0000.AfterPost = [this](Dataset& d) {
        if (FAposGravar0000)
            FAposGravar0000(d);
        FLote->Attach(d);
    };
    // Both lists end at a null entry, and names are matched ignoring case. Every matched dataset
    // goes into FLidas so its caching is switched off later.
    for (const char* const* p = proprios; p && *p; ++p)
        for (Dataset* ds : registros)
            if (ds && ds->Name().compare(QLatin1String(*p), Qt::CaseInsensitive) == 0) {
                ds->SetKeepOwnRows(true);
                FLidas.push_back(ds);
            }
    for (const TLeituraDetalhe* l = leituras; l && l->Nome; ++l)
        for (Dataset* ds : consultas)
            if (ds && ds->Name().compare(QLatin1String(l->Nome), Qt::CaseInsensitive) == 0) {
                // A null Chave becomes an empty key. A Guardar of 0 uses the overload without a
                // limit.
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
    // Restored before the writer is destroyed, since the installed hook captures this and uses
    // FLote.
    FTbl0000->AfterPost = FAposGravar0000;
    FLote.reset();
}

} // namespace modulosped
