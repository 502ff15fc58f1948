#include "store_common/RegrasRegistro.h"

#include "app_common/uFrmProgresso.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/ModuloRegistros.h"
#include "store_common/RelatorioGeracao.h"

#include <algorithm>
#include <cstring>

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

void ExcluirTodos(Dataset& ds, int barra, const QString& mensagem)
{
    if (!ds.Active())
        ds.Open();
    ds.First();
    if (FrmProgresso) {
        FrmProgresso->SetTotal(ds.RecordCount(), barra);
        FrmProgresso->SetAtual(0, barra);
        FrmProgresso->SetMessage(mensagem);
    }
    int excluidos = 0;
    while (!ds.IsEmpty()) {
        ds.Delete();
        ++excluidos;
        if (FrmProgresso)
            FrmProgresso->SetAtual(excluidos, barra);
    }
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

void Recarregar(const std::vector<Dataset*>& registros, const Dataset* raiz, const Dataset* arquivo)
{
    for (Dataset* ds : registros)
        if (Sob(*ds, raiz))
            ds->Cancel();
    for (Dataset* ds : registros)
        if (Sob(*ds, raiz) && (raiz || ds != arquivo) && ds->Active())
            ds->Refresh();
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

void ExcluirEmTransacao(Connection& conexao, Dataset& ds, const std::function<void()>& desfazer)
{
    if (conexao.InTransaction()) {
        ds.Delete();
        return;
    }
    conexao.StartTransaction();
    try {
        ds.Delete();
        conexao.Commit();
    } catch (...) {
        modulosped::DesfazerTransacao(conexao, desfazer);
        throw;
    }
}

TTabelaArquivo TabelaArquivo(const TDefRegistro& def, int* descontar)
{
    return {QString::fromLatin1(def.Nome), QString::fromLatin1(def.Mestre), Tabela(def), Chave(def), Ligacao(def),
            QString::fromLatin1(def.Codigo), descontar};
}

namespace {

const TTabelaArquivo& TabelaDe(const std::vector<TTabelaArquivo>& tabelas, const QString& nome)
{
    for (const TTabelaArquivo& t : tabelas)
        if (t.Nome == nome)
            return t;
    throw Exception(QStringLiteral("Tabela do arquivo desconhecida: %1").arg(nome));
}

// `t` and its masters up to the one under the filing row.
std::vector<const TTabelaArquivo*> Cadeia(const std::vector<TTabelaArquivo>& tabelas, const TTabelaArquivo& t)
{
    std::vector<const TTabelaArquivo*> cadeia{&t};
    while (cadeia.back()->Mestre != QLatin1String("Tbl0000"))
        cadeia.push_back(&TabelaDe(tabelas, cadeia.back()->Mestre));
    return cadeia;
}

// The rows of `t` under the filing :ID, reached through the keys of its masters (each joined on its own key).
QString SqlExcluirDoArquivo(const std::vector<const TTabelaArquivo*>& cadeia)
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
            q.SetSQL(SqlExcluirDoArquivo(cadeia));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(Registro0000Id);
            const int excluidas = q.ExecSQL();
            if (t->Descontar)
                *t->Descontar -= excluidas;
            if (FrmProgresso)
                FrmProgresso->SetAtual(++feitas, 2);
        }
        if (FrmProgresso)
            FrmProgresso->SetAtual(++passo, 1);
    }
}

void Aplicar(Dataset& ds, const TDefRegistro& def, Dataset* mestre, int* contador, const int* empresa,
             std::vector<TFilho> filhos, std::function<void(Dataset&)> extras,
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

    if (!filhos.empty())
        ds.BeforeDelete = [filhos = std::move(filhos)](Dataset&) {
            for (const TFilho& f : filhos)
                ExcluirTodos(*f.Filho, f.Barra, f.Mensagem);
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
