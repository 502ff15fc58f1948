#include "editor_common/LeituraRegistros.h"

#include "editor_common/ConversoesRegistro.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/CamposC100.h"
#include "store_common/RelatorioGeracao.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace editorsped {

namespace {

const char* const kErroCampo = "Registro %1 (código %2), campo %3: %4";
const char* const kErroLinha = "Registro %1 (código %2): %3";
const char* const kErroLeitura = "Não foi possível ler os registros %1 do arquivo: %2";
const char* const kColunaAusente = "a coluna não existe na tabela.";
const char* const kNaoNumero = "\"%1\" não é um número.";
const char* const kNaoInteiro = "\"%1\" não é um número inteiro.";
const char* const kNaoData = "\"%1\" não é uma data.";

QString NomeTabela(const TTabela& t) { return QStringLiteral("REGISTRO") + QLatin1String(t.Registro); }
QString NomeChave(const TTabela& t) { return QStringLiteral("Registro%1Id").arg(QLatin1String(t.Registro)); }
QString NomeChavePai(const TTabela& t) { return t.Pai ? NomeChave(*t.Pai) : QStringLiteral("Registro0000Id"); }

// SELECT <Colunas> of `Tabela`'s rows in the filing :ARQUIVO, through its parents (alias tN for the table N
// steps up from `Tabela`, t0 itself); with `Faixa`, only the rows below its table's keys :DE to :ATE under its
// parent row :PAI, which stands for the filing.
// A pass is joined in a fixed order from the key range up: left to choose, the server may start from the filing
// and walk every row of a parent table to find the pass's few, so that each pass costs as much as the whole
// family (it did on a large filing just generated, whose index statistics lag behind). The range is taken on the
// rows of the pass's table or, below it, on their children's link to them, which reads the children in the
// order asked for without sorting them.
QString ConsultaNoArquivo(const QString& Colunas, const TTabela& Tabela, const TFaixa& Faixa)
{
    std::vector<const TTabela*> cadeia; // Tabela, its parent, ..., the table under the filing
    for (const TTabela* t = &Tabela; t; t = t->Pai)
        cadeia.push_back(t);
    int topo = int(cadeia.size()) - 1; // the last table joined
    int inicio = 0;                     // where the join starts: the pass's table, or its child on the way down
    for (int n = 0; n <= topo; ++n)
        if (cadeia[size_t(n)] == Faixa.Tabela) {
            inicio = std::max(n - 1, 0);
            topo = n;
        }
    const bool passada = Faixa.Tabela == cadeia[size_t(topo)];
    auto tabela = [&](int n) { return QStringLiteral("`%1` t%2").arg(NomeTabela(*cadeia[size_t(n)])).arg(n); };
    // Table n joined to its neighbour m (n - 1 or n + 1), through the key of the upper one.
    auto juntar = [&](int n, int m) {
        const TTabela& pai = *cadeia[size_t(std::max(n, m))];
        return QStringLiteral(" JOIN %1 ON t%2.`%3` = t%4.`%3`").arg(tabela(n)).arg(n).arg(NomeChave(pai)).arg(m);
    };
    QString sql = QStringLiteral("SELECT %1%2 FROM %3")
                      .arg(passada ? QStringLiteral("STRAIGHT_JOIN ") : QString(), Colunas, tabela(inicio));
    for (int n = inicio - 1; n >= 0; --n)
        sql += juntar(n, n + 1);
    for (int n = inicio + 1; n <= topo; ++n)
        sql += juntar(n, n - 1);
    const QString topoPai = NomeChavePai(*cadeia[size_t(topo)]);
    if (!passada)
        return sql + QStringLiteral(" WHERE t%1.`%2` = :ARQUIVO").arg(topo).arg(topoPai);
    return sql + QStringLiteral(" WHERE t%1.`%2` BETWEEN :DE AND :ATE AND t%3.`%4` = :PAI")
                     .arg(inicio)
                     .arg(NomeChave(*Faixa.Tabela))
                     .arg(topo)
                     .arg(topoPai);
}

// The rows of `Item` below the top row x.k of `Tabela`, as a subquery.
QString ContagemAbaixo(const TTabela& Tabela, const TTabela& Item)
{
    std::vector<const TTabela*> caminho; // from the item table up to the top table's child
    for (const TTabela* t = &Item; t != &Tabela; t = t->Pai) {
        if (!t)
            throw Exception(QStringLiteral("REGISTRO%1 não está abaixo de REGISTRO%2.")
                                .arg(QLatin1String(Item.Registro), QLatin1String(Tabela.Registro)));
        caminho.push_back(t);
    }
    QString sql = QStringLiteral("(SELECT COUNT(*) FROM `%1` i0").arg(NomeTabela(*caminho.back()));
    for (size_t n = 1; n < caminho.size(); ++n) {
        const TTabela& t = *caminho[caminho.size() - 1 - n];
        sql += QStringLiteral(" JOIN `%1` i%2 ON i%2.`%3` = i%4.`%3`")
                   .arg(NomeTabela(t)).arg(n).arg(NomeChave(*t.Pai)).arg(n - 1);
    }
    return sql + QStringLiteral(" WHERE i0.`%1` = x.k)").arg(NomeChave(Tabela));
}

void Ligar(Dataset& ds, qint64 Arquivo, const TFaixa& Faixa)
{
    const std::pair<const char*, qint64> valores[] = {
        {"ARQUIVO", Arquivo}, {"PAI", Faixa.Pai}, {"DE", Faixa.De}, {"ATE", Faixa.Ate}};
    for (const auto& [nome, valor] : valores)
        if (Param* p = ds.FindParam(QLatin1String(nome)))
            p->SetAsInteger(valor);
}

// A query failure reaches the user with the register it was reading; the server's text follows.
template <class F>
void Consultar(const TTabela& Tabela, F&& f)
{
    try {
        f();
    } catch (const Exception& e) {
        throw ERegistroInvalido(QString::fromUtf8(kErroLeitura).arg(QLatin1String(Tabela.Registro), e.Message()));
    }
}

} // namespace

TFaixa ProximaFaixa(Connection& Conexao, const TTabela& Tabela, qint64 Pai, qint64 Depois,
                    const TTamanhoPassada& Tamanho)
{
    TFaixa f;
    f.Tabela = &Tabela;
    f.Pai = Pai;
    // The next top keys with, when the pass is bounded by its items, the item rows below each.
    QStringList itens;
    for (const TTabela* item : Tamanho.Itens)
        if (item)
            itens << ContagemAbaixo(Tabela, *item);
    const bool limitada = !itens.isEmpty();
    if (!limitada)
        itens << QStringLiteral("0");
    Consultar(Tabela, [&] {
        Dataset q(&Conexao);
        q.SetSQL(QStringLiteral("SELECT x.k AS K, %5 AS N FROM (SELECT `%1` AS k FROM `%2` WHERE `%3` = :PAI AND "
                                "`%1` > :DEPOIS ORDER BY `%1` LIMIT %4) x ORDER BY x.k")
                     .arg(NomeChave(Tabela), NomeTabela(Tabela), NomeChavePai(Tabela))
                     .arg(Tamanho.Registros)
                     .arg(itens.join(QStringLiteral(" + "))));
        q.ParamByName(QStringLiteral("PAI")).SetAsInteger(Pai);
        q.ParamByName(QStringLiteral("DEPOIS")).SetAsInteger(Depois);
        q.Open();
        Field& chave = q.FieldByName(QStringLiteral("K"));
        Field& quantos = q.FieldByName(QStringLiteral("N"));
        qint64 soma = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            soma += quantos.AsLargeInt();
            if (f.Quantidade > 0 && limitada && soma > Tamanho.Limite)
                break;
            if (f.Quantidade == 0)
                f.De = chave.AsLargeInt();
            f.Ate = chave.AsLargeInt();
            ++f.Quantidade;
        }
    });
    return f;
}

bool TTabelasComLinhas::Tem(Connection& Conexao, const TTabela& Tabela, qint64 Arquivo)
{
    const auto it = FTem.constFind(&Tabela);
    if (it != FTem.cend())
        return *it;
    bool tem = false;
    Consultar(Tabela, [&] {
        Dataset q(&Conexao);
        q.SetSQL(ConsultaNoArquivo(QStringLiteral("1 AS N"), Tabela, {}) + QStringLiteral(" LIMIT 1"));
        Ligar(q, Arquivo, {});
        q.Open();
        tem = !q.IsEmpty();
    });
    FTem.insert(&Tabela, tem);
    return tem;
}

int ContarRegistros(Connection& Conexao, const TTabela& Tabela, qint64 Arquivo)
{
    int n = 0;
    Consultar(Tabela, [&] {
        Dataset q(&Conexao);
        q.SetSQL(ConsultaNoArquivo(QStringLiteral("COUNT(*) AS N"), Tabela, {}));
        Ligar(q, Arquivo, {});
        q.Open();
        n = q.FieldByName(QStringLiteral("N")).AsInteger();
    });
    return n;
}

TRegistrosLidos::TRegistrosLidos(Connection& Conexao, const TTabela& Tabela, qint64 Arquivo, const TFaixa& Faixa)
    : FProprio(std::make_unique<Dataset>(&Conexao)), FDados(FProprio.get()),
      FRegistro(QString::fromLatin1(Tabela.Registro))
{
    if (Faixa.Tabelas && !Faixa.Tabelas->Tem(Conexao, Tabela, Arquivo)) {
        FProprio.reset();
        FDados = nullptr;
        return;
    }
    const QString chave = NomeChave(Tabela), pai = NomeChavePai(Tabela);
    Consultar(Tabela, [&] {
        FDados->SetSQL(ConsultaNoArquivo(QStringLiteral("t0.*"), Tabela, Faixa) +
                       QStringLiteral(" ORDER BY t0.`%1`, t0.`%2`").arg(pai, chave));
        Ligar(*FDados, Arquivo, Faixa);
        FDados->Open();
    });
    FChave = &FDados->FieldByName(chave);
    // Rows come ordered by parent: each parent's rows are one run.
    Field& chavePai = FDados->FieldByName(pai);
    const int n = FDados->RecordCount();
    FFilhos.reserve(n);
    FDados->First();
    for (int i = 0; i < n; ++i, FDados->Next()) {
        const qint64 p = chavePai.AsLargeInt();
        auto it = FFilhos.find(p);
        if (it == FFilhos.end()) FFilhos.insert(p, {i, i + 1});
        else it->second = i + 1;
    }
}

TRegistrosLidos::TRegistrosLidos(Dataset& Linha, const QString& Registro, const char* Chave)
    : FDados(&Linha), FRegistro(Registro)
{
    FChave = FDados->FindField(QString::fromUtf8(Chave));
}

TRegistrosLidos::~TRegistrosLidos() = default;

int TRegistrosLidos::Quantidade() const { return FDados ? FDados->RecordCount() : 0; }

int TRegistrosLidos::Quantidade(qint64 Pai) const
{
    const auto [inicio, fim] = Intervalo(Pai);
    return fim - inicio;
}

std::pair<int, int> TRegistrosLidos::Intervalo(qint64 Pai) const { return FFilhos.value(Pai, {0, 0}); }

void TRegistrosLidos::Posicionar(int Linha)
{
    FDados->SetRecNo(Linha + 1);
    FColuna = nullptr;
}

Field& TRegistrosLidos::Campo(const char* Coluna)
{
    FColuna = Coluna;
    auto it = FCampos.find(Coluna);
    if (it == FCampos.end()) {
        Field* f = FDados->FindField(QString::fromUtf8(Coluna));
        if (!f) Erro(QString::fromUtf8(kColunaAusente));
        it = FCampos.emplace(Coluna, f).first;
    }
    return *it->second;
}

qint64 TRegistrosLidos::Chave() const { return FChave ? FChave->AsLargeInt() : 0; }

bool TRegistrosLidos::Nulo(const char* Coluna) { return Campo(Coluna).IsNull(); }
QString TRegistrosLidos::Texto(const char* Coluna) { return Campo(Coluna).AsString(); }
qint64 TRegistrosLidos::InteiroLongo(const char* Coluna) { return Campo(Coluna).AsLargeInt(); }

int TRegistrosLidos::Inteiro(const char* Coluna)
{
    Field& f = Campo(Coluna);
    try {
        return f.AsInteger();
    } catch (const EConvertError&) { // beyond the range of a whole number
        Erro(QString::fromUtf8(kNaoInteiro).arg(f.AsString()));
    }
}

TDateTime TRegistrosLidos::Data(const char* Coluna)
{
    Field& f = Campo(Coluna);
    try {
        return f.AsDateTime();
    } catch (const EConvertError&) {
        Erro(QString::fromUtf8(kNaoData).arg(f.AsString()));
    }
}

double TRegistrosLidos::Real(const char* Coluna)
{
    Field& f = Campo(Coluna);
    try {
        return f.AsFloat();
    } catch (const EConvertError&) {
        Erro(QString::fromUtf8(kNaoNumero).arg(f.AsString()));
    }
}

Currency TRegistrosLidos::Dinheiro(const char* Coluna) { return Currency(Real(Coluna)); }

int TRegistrosLidos::Ordinal(const char* Coluna, int Quantidade)
{
    Field& f = Campo(Coluna);
    if (f.IsNull()) return 0;
    const QString texto = f.AsString();
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok || valor < 0 || valor >= Quantidade) Erro(CodigoForaDaLista(texto));
    return valor;
}

void ErroNoRegistro(const QString& Registro, qint64 Chave, const QString& Campo, const QString& Detalhe)
{
    throw ERegistroInvalido(QString::fromUtf8(kErroCampo).arg(Registro, QString::number(Chave), Campo, Detalhe));
}

void TRegistrosLidos::Erro(const QString& Detalhe) const
{
    if (FColuna) ErroNoRegistro(FRegistro, Chave(), QString::fromUtf8(FColuna), Detalhe);
    throw ERegistroInvalido(QString::fromUtf8(kErroLinha).arg(FRegistro, QString::number(Chave()), Detalhe));
}

void AnotarParticipanteGravado(geracao::TRelatorioGeracao& Relatorio, const QString& Registro, TRegistrosLidos& t,
                               bool Terceiros)
{
    // A situation stored as a number ("2") is the file's two digits.
    const camposc100::TDocumentoC100 documento{.Modelo = t.Texto("COD_MOD").trimmed(),
                                               .Situacao = t.Texto("COD_SIT").trimmed().rightJustified(2, u'0'),
                                               .Terceiros = Terceiros,
                                               .Participante = t.Texto("COD_PART")};
    geracao::TDocumentoGeracao descricao(documento.Modelo, t.Texto("SER").trimmed(), t.Texto("NUM_DOC").trimmed(),
                                         t.Data("DT_DOC"));
    descricao.Chave = Registro + u' ' + QString::number(t.Chave());
    camposc100::AnotarParticipanteGravado(Relatorio, documento, Registro, descricao);
}

} // namespace editorsped
