#include "store_common/RegrasRegistro.h"

#include "app_common/uFrmProgresso.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/RelatorioGeracao.h"

#include <QObject>
#include <algorithm>
#include <cstring>
#include <exception>

namespace regras {

QString Tabela(const TDefRegistro& def) { return QStringLiteral("REGISTRO") + QLatin1String(def.Codigo); }
QString Chave(const TDefRegistro& def) { return QStringLiteral("Registro%1Id").arg(QLatin1String(def.Codigo)); }
QString Ligacao(const TDefRegistro& def) { return QStringLiteral("Registro%1Id").arg(QLatin1String(def.CodigoPai)); }

QString SqlRegistro(const TDefRegistro& def)
{
    // The parameter is spelled in capitals, as the masters' links name it.
    const QString ligacao = Ligacao(def).toUpper();
    return QStringLiteral("SELECT * FROM `%1` WHERE `%2` = :%2").arg(Tabela(def), ligacao);
}

namespace {

const char* const kLinhaGravada = "Registro %1 (código %2)";
const char* const kLinhaNova = "Registro %1 (linha nova)";

// The registers whose rows the files and their users refer to by a code of their own.
struct TCodigoDoRegistro {
    const char* Registro;
    const char* Coluna;
};
const TCodigoDoRegistro kCodigos[] = {
    {"0140", "COD_EST"}, {"0150", "COD_PART"}, {"0190", "UNID"},    {"0200", "COD_ITEM"}, {"0400", "COD_NAT"},
    {"0450", "COD_INF"}, {"0460", "COD_OBS"},  {"0500", "COD_CTA"}, {"0600", "COD_CCUS"},
};

} // namespace

QString ColunaDoCodigo(const QString& Registro)
{
    for (const TCodigoDoRegistro& c : kCodigos)
        if (Registro == QLatin1String(c.Registro))
            return QString::fromLatin1(c.Coluna);
    return QString();
}

QString LinhaDoRegistro(const QString& Registro, Dataset& DataSet, const QString& ColunaId)
{
    Field* id = DataSet.FindField(ColunaId);
    if (DataSet.State() == dsInsert || !id || id->IsNull())
        return QString::fromUtf8(kLinhaNova).arg(Registro);
    const QString coluna = ColunaDoCodigo(Registro);
    const Field* codigo = coluna.isEmpty() ? nullptr : DataSet.FindField(coluna);
    const QString texto = codigo ? codigo->AsString().trimmed() : QString();
    return QString::fromUtf8(kLinhaGravada).arg(Registro, texto.isEmpty() ? id->AsString() : texto);
}

namespace {

// Whether `ds` is `raiz` or a detail of it at any depth; every dataset is when `raiz` is null.
bool Sob(const Dataset& ds, const Dataset* raiz)
{
    if (!raiz)
        return true;
    for (const Dataset* d = &ds; d; d = d->Master())
        if (d == raiz)
            return true;
    return false;
}

} // namespace

void Recarregar(const std::vector<Dataset*>& registros, const Dataset* raiz, const Dataset* arquivo,
                std::vector<Dataset*>& naoRelidos)
{
    for (Dataset* ds : registros)
        if (Sob(*ds, raiz))
            ds->Cancel();
    bool falhou = false;
    for (Dataset* ds : registros) {
        if (!Sob(*ds, raiz) || (!raiz && ds == arquivo) || !ds->Active())
            continue;
        // Once one cannot be read (the server is down) the rest are not tried: each would wait for the server again.
        if (!falhou)
            try {
                ds->Refresh();
                continue;
            } catch (const std::exception&) {
                falhou = true;
            }
        if (std::find(naoRelidos.begin(), naoRelidos.end(), ds) == naoRelidos.end())
            naoRelidos.push_back(ds);
    }
}

namespace {

const char* const kLinhaExcluida = "%1: o registro foi excluído por outro usuário. %2";
const char* const kNadaExcluido = "Nada foi excluído.";

// Whether a dataset of `naoRelidos` is `ds` or one of its masters: reading them again may move `ds`.
bool AReler(const std::vector<Dataset*>& naoRelidos, const Dataset& ds)
{
    return std::any_of(naoRelidos.begin(), naoRelidos.end(), [&ds](const Dataset* p) { return Sob(ds, p); });
}

} // namespace

void RelerPendentes(std::vector<Dataset*>& naoRelidos, Dataset* escolhido, const char* nadaFeito)
{
    if (naoRelidos.empty())
        return;
    // The user chose the row on a list a failure left behind: once read again, the row must still be there.
    const bool conferir = escolhido && escolhido->Active() && !escolhido->IsEmpty() && AReler(naoRelidos, *escolhido);
    QString chave, linha;
    QVariant escolhida;
    if (conferir) {
        chave = escolhido->KeyField();
        escolhida = escolhido->FieldByName(chave).Value();
        linha = LinhaDoRegistro(escolhido->UpdateTable().mid(8), *escolhido, chave);
    }
    while (!naoRelidos.empty()) {
        Dataset* ds = naoRelidos.front();
        if (ds->Active())
            ds->Refresh();
        naoRelidos.erase(naoRelidos.begin());
    }
    if (conferir && (escolhido->IsEmpty() || escolhido->FieldByName(chave).Value() != escolhida))
        throw Exception(
            QString::fromUtf8(kLinhaExcluida).arg(linha, QString::fromUtf8(nadaFeito ? nadaFeito : "")).trimmed());
}

TReleituraAoReconectar::TReleituraAoReconectar(Connection& conexao, std::vector<Dataset*>& naoRelidos,
                                               std::function<std::vector<Dataset*>()> registros)
    : FConexao(conexao), FNaoRelidos(naoRelidos), FRegistros(std::move(registros)),
      FContexto(std::make_unique<QObject>())
{
    FOuvinte = FConexao.AddOpenListener([this] {
        if (!FNaoRelidos.empty())
            QMetaObject::invokeMethod(FContexto.get(), [this] { Reler(); }, Qt::QueuedConnection);
    });
}

TReleituraAoReconectar::~TReleituraAoReconectar() = default;

void TReleituraAoReconectar::Reler()
{
    if (FNaoRelidos.empty() || !FConexao.Connected() || FConexao.InTransaction())
        return;
    // A row being typed into a list, or under one, would not survive its list's read.
    for (const Dataset* ds : FRegistros())
        if ((ds->State() == dsEdit || ds->State() == dsInsert) && AReler(FNaoRelidos, *ds))
            return;
    try {
        RelerPendentes(FNaoRelidos);
    } catch (const std::exception&) {
        // down again: the next open, or the next command, reads them
    }
}

TContadores::TContadores(const std::vector<int*>& contadores)
{
    for (int* c : contadores)
        FValores.emplace_back(c, *c);
}

void TContadores::Restaurar() const
{
    for (const auto& [contador, valor] : FValores)
        *contador = valor;
}

namespace {

// The COMMIT of a delete had no answer: the row may be gone or not.
const char* const kExclusaoIncerta =
    "%1: a conexão com o banco de dados \"%2\" caiu enquanto a exclusão era confirmada, e não foi possível saber se o "
    "registro foi excluído. %3\n\nMensagem do servidor: %4";
const char* const kListaRelida =
    "A lista já foi lida novamente e mostra o que o banco de dados guarda: confira nela se o registro continua lá.";
const char* const kListaAReler =
    "A lista será lida novamente assim que a conexão voltar, ou antes do próximo comando deste arquivo: confira "
    "então se o registro continua lá.";
// The delete was committed, and the link went before the lists could show it.
const char* const kExcluidaSemReler =
    "%1 foi excluído, mas a conexão com o banco de dados \"%2\" caiu antes que as listas do arquivo fossem lidas "
    "novamente: elas serão lidas assim que a conexão voltar, ou antes do próximo comando deste arquivo.";
const char* const kMensagemServidor = "%1\n\nMensagem do servidor: %2";

// The controls of `datasets` hear nothing until Liberar, then each that changed is told once.
class TControlesEmEspera {
public:
    explicit TControlesEmEspera(std::vector<Dataset*> datasets) : FDatasets(std::move(datasets))
    {
        for (Dataset* ds : FDatasets)
            ds->DisableControls();
    }
    ~TControlesEmEspera()
    {
        try {
            Liberar();
        } catch (...) {
            // left only by a command that has its own error to tell
        }
    }
    TControlesEmEspera(const TControlesEmEspera&) = delete;
    TControlesEmEspera& operator=(const TControlesEmEspera&) = delete;

    // Every control is let go, even when one fails to read what it shows; the first failure goes on after.
    void Liberar()
    {
        std::exception_ptr falha;
        for (Dataset* ds : std::exchange(FDatasets, {}))
            try {
                ds->EnableControls();
            } catch (...) {
                if (!falha)
                    falha = std::current_exception();
            }
        if (falha)
            std::rethrow_exception(falha);
    }

private:
    std::vector<Dataset*> FDatasets;
};

} // namespace

void ExcluirEmTransacao(Connection& conexao, Dataset& ds, const std::vector<Dataset*>& registros,
                        std::vector<Dataset*>& naoRelidos, const std::function<void()>& desfazer)
{
    RelerPendentes(naoRelidos, &ds, kNadaExcluido);
    if (conexao.InTransaction()) {
        ds.Delete();
        return;
    }
    // Masters are let go before their details: a list that reads its rows walks them, moving its details, which are
    // told once after it instead of once per row.
    std::vector<Dataset*> mostrados{&ds};
    for (Dataset* d : registros)
        if (d != &ds && Sob(*d, &ds))
            mostrados.push_back(d);
    const auto nivel = [](const Dataset* d) {
        int n = 0;
        for (; d; d = d->Master())
            ++n;
        return n;
    };
    std::stable_sort(mostrados.begin(), mostrados.end(),
                     [&](const Dataset* a, const Dataset* b) { return nivel(a) < nivel(b); });
    // Named while it is there.
    const QString linha = LinhaDoRegistro(ds.UpdateTable().mid(8), ds, ds.KeyField());
    TControlesEmEspera controles(mostrados);
    conexao.StartTransaction();
    try {
        ds.Delete();
        conexao.Commit();
    } catch (const ECommitUnknown& e) {
        modulosped::DesfazerTransacao(conexao, desfazer);
        // Its lists (the register's and those under it) read again by the undo, or waiting for the link.
        const bool aReler = std::any_of(naoRelidos.begin(), naoRelidos.end(),
                                        [&ds](const Dataset* p) { return Sob(ds, p) || Sob(*p, &ds); });
        const QString quando = QString::fromUtf8(aReler ? kListaAReler : kListaRelida);
        throw ECommitUnknown(QString::fromUtf8(kExclusaoIncerta).arg(linha, e.Database(), quando, e.ServerText()),
                             e.ErrorCode(), e.ServerText(), e.Database());
    } catch (...) {
        modulosped::DesfazerTransacao(conexao, desfazer);
        throw;
    }
    try {
        controles.Liberar();
    } catch (const EDBEngineError& e) {
        // A list that could not read what the commit left (the link lost right after it, as when the server stops)
        // shows it once the link is back, or before the next command.
        if (!Connection::IsServerFault(e))
            throw;
        for (Dataset* d : mostrados)
            if (std::find(naoRelidos.begin(), naoRelidos.end(), d) == naoRelidos.end())
                naoRelidos.push_back(d);
        QString mensagem = QString::fromUtf8(kExcluidaSemReler).arg(linha, conexao.Params().Database);
        if (e.ServerText() != e.Message())
            mensagem = QString::fromUtf8(kMensagemServidor).arg(mensagem, e.ServerText());
        throw ELostConnectionTold(mensagem, e.ErrorCode(), e.ServerText(), e.Database());
    }
}

TTabelaArquivo TabelaArquivo(const TDefRegistro& def, int* descontar)
{
    return {QString::fromLatin1(def.Nome), QString::fromLatin1(def.Mestre), Tabela(def), Chave(def), Ligacao(def),
            QString::fromLatin1(def.Codigo), descontar, 0, QString()};
}

namespace {

const TTabelaArquivo& TabelaDe(const std::vector<TTabelaArquivo>& tabelas, const QString& nome)
{
    for (const TTabelaArquivo& t : tabelas)
        if (t.Nome == nome)
            return t;
    throw Exception(QStringLiteral("Tabela do arquivo desconhecida: %1").arg(nome));
}

// `t` and its masters up to the one under dataset `raiz`.
std::vector<const TTabelaArquivo*> Cadeia(const std::vector<TTabelaArquivo>& tabelas, const TTabelaArquivo& t,
                                          const QString& raiz = QStringLiteral("Tbl0000"))
{
    std::vector<const TTabelaArquivo*> cadeia{&t};
    while (cadeia.back()->Mestre != raiz)
        cadeia.push_back(&TabelaDe(tabelas, cadeia.back()->Mestre));
    return cadeia;
}

// The rows of `t` under the row :ID of the last one's master, reached through the keys of the masters between (each
// joined on its own key).
QString SqlExcluir(const std::vector<const TTabelaArquivo*>& cadeia)
{
    const auto q = [](const QString& nome) { return QLatin1Char('`') + nome + QLatin1Char('`'); };
    if (cadeia.size() == 1)
        return QStringLiteral("DELETE FROM %1 WHERE %2 = :ID").arg(q(cadeia[0]->Tabela), q(cadeia[0]->Ligacao));
    QString sql = QStringLiteral("DELETE T0 FROM %1 T0").arg(q(cadeia[0]->Tabela));
    for (size_t i = 1; i < cadeia.size(); ++i)
        sql += QStringLiteral(" JOIN %1 T%2 ON T%2.%3 = T%4.%5")
                   .arg(q(cadeia[i]->Tabela))
                   .arg(i)
                   .arg(q(cadeia[i]->Chave))
                   .arg(i - 1)
                   .arg(q(cadeia[i - 1]->Ligacao));
    return sql + QStringLiteral(" WHERE T%1.%2 = :ID").arg(cadeia.size() - 1).arg(q(cadeia.back()->Ligacao));
}

// Deletes the rows of the chain's table under the row `id` of its last master (SqlExcluir) through `q`, counted back
// from the table's counter; the rows deleted.
int ExcluirSob(Dataset& q, const std::vector<const TTabelaArquivo*>& cadeia, const QVariant& id)
{
    q.SetSQL(SqlExcluir(cadeia));
    q.ParamByName(QStringLiteral("ID")).SetValue(id);
    const int excluidas = q.ExecSQL();
    if (int* contador = cadeia.front()->Descontar)
        *contador -= excluidas;
    return excluidas;
}

// "Deletando bloco C001 e C400 e C405": the registers from the one under the filing row down to the table's own.
QString Mensagem(const std::vector<const TTabelaArquivo*>& cadeia)
{
    QStringList codigos;
    for (auto it = cadeia.rbegin(); it != cadeia.rend(); ++it)
        codigos << (*it)->Codigo;
    return QStringLiteral("Deletando bloco ") + codigos.join(QStringLiteral(" e "));
}

// `t` after everything under it.
void Descer(const std::vector<TTabelaArquivo>& tabelas, const TTabelaArquivo& t,
            std::vector<const TTabelaArquivo*>& ordem)
{
    for (const TTabelaArquivo& f : tabelas)
        if (f.Mestre == t.Nome)
            Descer(tabelas, f, ordem);
    ordem.push_back(&t);
}

} // namespace

void ExcluirDoArquivo(Connection& conexao, qlonglong Registro0000Id, const std::vector<TTabelaArquivo>& tabelas,
                      const std::vector<QStringList>& passos)
{
    if (FrmProgresso) {
        FrmProgresso->SetTotal(static_cast<int64_t>(passos.size()), 1);
        FrmProgresso->SetAtual(0, 1);
    }
    Dataset q(&conexao, QStringLiteral("qryExclusaoArquivo"));
    int passo = 0;
    for (const QStringList& grupo : passos) {
        std::vector<const TTabelaArquivo*> ordem;
        for (const QString& nome : grupo)
            Descer(tabelas, TabelaDe(tabelas, nome), ordem);
        if (FrmProgresso) {
            FrmProgresso->SetTotal(static_cast<int64_t>(ordem.size()), 2);
            FrmProgresso->SetAtual(0, 2);
        }
        int feitas = 0;
        for (const TTabelaArquivo* t : ordem) {
            const std::vector<const TTabelaArquivo*> cadeia = Cadeia(tabelas, *t);
            if (FrmProgresso)
                FrmProgresso->SetMessage(Mensagem(cadeia));
            ExcluirSob(q, cadeia, Registro0000Id);
            if (FrmProgresso)
                FrmProgresso->SetAtual(++feitas, 2);
        }
        if (FrmProgresso)
            FrmProgresso->SetAtual(++passo, 1);
    }
}

void ExcluirFilhos(Connection& conexao, const std::vector<TTabelaArquivo>& tabelas, const QString& pai,
                   const QVariant& id)
{
    std::vector<const TTabelaArquivo*> ordem;
    for (const TTabelaArquivo& f : tabelas)
        if (f.Mestre == pai)
            Descer(tabelas, f, ordem);
    if (ordem.empty())
        return;
    Dataset q(&conexao, QStringLiteral("qryExclusaoFilhos"));
    for (const TTabelaArquivo* t : ordem) {
        const bool mostrar = FrmProgresso && t->Barra > 0;
        if (mostrar)
            FrmProgresso->SetMessage(t->Mensagem);
        const int excluidas = ExcluirSob(q, Cadeia(tabelas, *t, pai), id);
        if (mostrar) {
            FrmProgresso->SetTotal(excluidas, t->Barra);
            FrmProgresso->SetAtual(excluidas, t->Barra);
        }
    }
}

void Aplicar(Dataset& ds, const TDefRegistro& def, Dataset* mestre, int* contador, const int* empresa,
             const std::vector<TTabelaArquivo>* tabelas, std::function<void(Dataset&)> extras,
             std::function<void(Dataset&)> antesInserir)
{
    const QString ligacao = Ligacao(def);
    const TQuando quando = contador ? def.Quando : qNunca;
    const int passo = def.Passo;

    if (antesInserir)
        ds.BeforeInsert = antesInserir;

    ds.AfterInsert = [=](Dataset& d) {
        if (def.LigarAposInserir && mestre)
            d.FieldByName(ligacao).SetValue(mestre->Active() && !mestre->IsEmpty()
                                                ? mestre->FieldByName(ligacao).Value()
                                                : QVariant());
        if (quando == qAposInserir)
            *contador += passo;
        if (extras)
            extras(d);
    };

    ds.BeforePost = [=](Dataset& d) {
        // A statement the server refuses during a generation is reported with the register it wrote.
        if (geracao::TRelatorioGeracao* relatorio = geracao::RelatorioAtivo())
            relatorio->Registro(QString::fromLatin1(def.Codigo));
        d.FieldByName(QStringLiteral("EMPRESA_CONTROLE")).SetAsInteger(*empresa);
        if ((quando == qAoGravarInsercao || quando == qAoGravarInsercaoEDescontar) && d.State() == dsInsert)
            *contador += passo;
    };

    if (quando == qAoGravarInsercaoEDescontar)
        ds.AfterDelete = [=](Dataset&) { *contador -= 1; };

    // The children are found in the database by the row's key, not in the detail datasets: those may hold less than
    // the database (a re-read that failed), and a child left there would stay without its register.
    const QString nome = QString::fromLatin1(def.Nome);
    if (tabelas && std::any_of(tabelas->begin(), tabelas->end(), [&](const TTabelaArquivo& t) { return t.Mestre == nome; }))
        ds.BeforeDelete = [tabelas, nome, chave = Chave(def)](Dataset& d) {
            ExcluirFilhos(*d.GetConnection(), *tabelas, nome, d.FieldByName(chave).Value());
        };
}

void IndicarMovimento(Connection& conexao, Dataset& tbl0000, const std::vector<TAbertura>& todas,
                      const std::vector<const char*>& nomes)
{
    std::vector<TAbertura> aberturas;
    for (const TAbertura& a : todas)
        if (nomes.empty() || std::any_of(nomes.begin(), nomes.end(),
                                         [&a](const char* c) { return std::strcmp(c, a.Coluna) == 0; }))
            aberturas.push_back(a);
    QStringList colunas;
    bool doArquivo = false;  // a column reads the filing's rows
    for (const TAbertura& a : aberturas) {
        QStringList existe;
        for (const char* registro : a.Registros) {
            const QString codigo = QString::fromLatin1(registro);
            const QString filho = codigo.section(QLatin1Char('<'), 0, 0), pai = codigo.section(QLatin1Char('<'), 1, 1);
            existe << (pai.isEmpty()
                           ? QStringLiteral("EXISTS ( SELECT 1 FROM `REGISTRO%1` WHERE `Registro0000Id` = :ID )").arg(filho)
                           : QStringLiteral("EXISTS ( SELECT 1 FROM `REGISTRO%1` F JOIN `REGISTRO%2` P ON "
                                            "P.`Registro%2Id` = F.`Registro%2Id` WHERE P.`Registro0000Id` = :ID )")
                                 .arg(filho, pai));
        }
        if (a.NaLinhaDoArquivo || existe.isEmpty())
            existe = QStringList{a.NaLinhaDoArquivo ? QStringLiteral("1") : QStringLiteral("0")};
        else
            doArquivo = true;
        colunas << QStringLiteral("( %1 ) AS `%2`").arg(existe.join(QStringLiteral(" OR ")), QLatin1String(a.Coluna));
    }
    Dataset q(&conexao, QStringLiteral("qryIndicadoresMovimento"));
    q.SetSQL(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")));
    if (doArquivo)
        q.ParamByName(QStringLiteral("ID")).SetValue(tbl0000.FieldByName(QStringLiteral("Registro0000Id")).Value());
    q.Open();
    const auto indicador = [&q](const TAbertura& a) { return q.FieldByName(QLatin1String(a.Coluna)).AsInteger() ? 0 : 1; };
    const bool muda = std::any_of(aberturas.begin(), aberturas.end(), [&](const TAbertura& a) {
        const Field& campo = tbl0000.FieldByName(QLatin1String(a.Coluna));
        return campo.IsNull() || campo.AsInteger() != indicador(a);
    });
    if (!muda)
        return;
    tbl0000.Edit();
    for (const TAbertura& a : aberturas)
        tbl0000.FieldByName(QLatin1String(a.Coluna)).SetAsInteger(indicador(a));
    tbl0000.Post();
}

} // namespace regras
