#include "app/uAtualizacaoBanco.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {

// What the user reads. The server's own words, when there are any, close the message.
const char* const kSemPermissao =
    "O banco de dados SPED \"%s\" é de uma versão anterior do programa e precisa ser atualizado: %s %s. O usuário "
    "\"%s\" não tem permissão para alterar a estrutura do banco de dados.\n\n"
    "Peça a quem administra o banco de dados que execute nele o script db/sped_schema.sql, que acompanha o "
    "programa, com um usuário que possa alterá-lo (USUARIO abaixo):\n    %s\nDepois abra o programa de novo.\n\n%s";
const char* const kBloqueado =
    "O banco de dados SPED \"%s\" é de uma versão anterior do programa e precisa ser atualizado: %s %s. A tabela %s "
    "está em uso por outro programa, e a atualização esperou %d %s por ela.\n\n"
    "Feche os programas que usam esse banco de dados (inclusive cópias deste programa, de versão anterior, abertas "
    "em outros computadores) e abra o programa de novo.\n\n%s";
const char* const kSemTabela =
    "O banco de dados SPED \"%s\" não tem a tabela %s: ele não foi criado pelo script do programa, ou é de uma versão "
    "muito antiga. Nada foi alterado nele.\n\n"
    "Execute nele o script db/sped_schema.sql, que acompanha o programa, com um usuário que possa alterá-lo (USUARIO "
    "abaixo):\n    %s\nDepois abra o programa de novo.";
const char* const kFalhou =
    "Não foi possível atualizar o banco de dados SPED \"%s\", que é de uma versão anterior do programa: %s %s.\n\n"
    "Execute nele o script db/sped_schema.sql, que acompanha o programa, com um usuário que possa alterá-lo (USUARIO "
    "abaixo):\n    %s\nDepois abra o programa de novo.\n\n%s";
// A fault of the program itself: the script it carries lacks the statement of an addition.
const char* const kSemComando = "O script do banco de dados SPED que acompanha o programa não tem um, e só um, "
                                "comando que crie %s.";
const char* const kSemScript = "O script do banco de dados SPED não está no programa (%s).";
const char* const kFalta = "falta";
const char* const kFaltam = "faltam";
const char* const kTabela = "a tabela %s";
const char* const kColuna = "a coluna %s da tabela %s";

// The script the program carries (db/sped_schema.sql, see CMakeLists.txt).
const char* const kScript = ":/db/sped_schema.sql";

// The tables of the additions with their columns; a table missing from the database is not among them.
const char* const kColunas = "SELECT TABLE_NAME, COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS "
                             "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (%s)";

constexpr int kEsperaEsgotada = 1205;
// A change the login may not make: no right on the database, on the table or of that kind (1044, 1142, 1227),
// or a server that takes no change at all (1290, read-only).
bool Recusado(int codigo) { return codigo == 1044 || codigo == 1142 || codigo == 1227 || codigo == 1290; }

const std::vector<TAlteracaoBanco> kAlteracoes = {
    {"CUPOMECFGERADO", nullptr},
    {"IPIDOITEM", nullptr},
    {"REDUCAOZIMPORTADA", "VL_ITEM"},
};

QString Nome(const TAlteracaoBanco& a)
{
    return a.Coluna ? Format(QString::fromUtf8(kColuna), {a.Coluna, a.Tabela})
                    : Format(QString::fromUtf8(kTabela), {a.Tabela});
}

// "a tabela X, a coluna C da tabela T e ...", with the verb that agrees with it.
std::pair<QString, QString> Faltas(const std::vector<const TAlteracaoBanco*>& faltas)
{
    QStringList nomes;
    for (const TAlteracaoBanco* a : faltas)
        nomes << Nome(*a);
    const QString ultimo = nomes.takeLast();
    const QString lista = nomes.isEmpty() ? ultimo : nomes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
    return {QString::fromUtf8(Contados(qsizetype(faltas.size()), kFalta, kFaltam)), lista};
}

// The command line that runs the script on the database of `sped`; the account is the administrator's.
QString LinhaDeComando(const Connection& sped)
{
    const auto& p = sped.Params();
    QStringList partes{QStringLiteral("mariadb")};
    if (!p.Server.isEmpty()) {
        partes << QStringLiteral("-h") << p.Server;
        if (p.Port > 0)
            partes << QStringLiteral("-P") << QString::number(p.Port);
    } else if (!p.Socket.isEmpty()) {
        partes << QStringLiteral("--socket=") + p.Socket;
    }
    partes << QStringLiteral("-u USUARIO -p") << p.Database << QStringLiteral("< db/sped_schema.sql");
    return partes.join(u' ');
}

QString ScriptDoPrograma()
{
    QFile arquivo(QString::fromLatin1(kScript));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(Format(QString::fromUtf8(kSemScript), {kScript}));
    return QString::fromUtf8(arquivo.readAll());
}

} // namespace

const std::vector<TAlteracaoBanco>& AlteracoesBanco() { return kAlteracoes; }

QString ComandoDaAlteracao(const QString& script, const TAlteracaoBanco& alteracao)
{
    const QString inicio =
        alteracao.Coluna
            ? QStringLiteral("ALTER TABLE `%1` ADD COLUMN IF NOT EXISTS `%2` ")
                  .arg(QString::fromLatin1(alteracao.Tabela), QString::fromLatin1(alteracao.Coluna))
            : QStringLiteral("CREATE TABLE IF NOT EXISTS `%1` (").arg(QString::fromLatin1(alteracao.Tabela));
    // A statement ends where a line ends with ";" (as the script is loaded); lines of comment are left out.
    QStringList achados;
    QStringList linhas;
    for (const QString& linha : script.split(u'\n')) {
        const QString limpa = linha.trimmed();
        if (limpa.isEmpty() || limpa.startsWith(QStringLiteral("--")))
            continue;
        linhas << linha.trimmed();
        if (!limpa.endsWith(u';'))
            continue;
        QString comando = linhas.join(u'\n');
        linhas.clear();
        comando.chop(1);
        if (comando.simplified().startsWith(inicio, Qt::CaseInsensitive))
            achados << comando;
    }
    if (achados.size() != 1)
        throw Exception(Format(QString::fromUtf8(kSemComando), {Nome(alteracao)}));
    return achados.front();
}

void AtualizarBancoSped(Connection& sped, int esperaSegundos)
{
    // One query over the tables the additions touch: what each has of them.
    QStringList tabelas;
    for (const TAlteracaoBanco& a : kAlteracoes)
        if (!tabelas.contains(QString::fromLatin1(a.Tabela)))
            tabelas << QString::fromLatin1(a.Tabela);
    QHash<QString, QSet<QString>> existentes;  // table as spelled in the database: its columns, in capitals
    {
        Dataset q(&sped);
        q.SetSQL(Format(QString::fromLatin1(kColunas), {QStringLiteral("'") + tabelas.join(QStringLiteral("', '")) +
                                                            QStringLiteral("'")}));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            existentes[q.Fields(0).AsString()].insert(q.Fields(1).AsString().toUpper());
    }
    std::vector<const TAlteracaoBanco*> faltas;
    for (const TAlteracaoBanco& a : kAlteracoes) {
        const auto t = existentes.constFind(QString::fromLatin1(a.Tabela));
        if (t == existentes.constEnd() || (a.Coluna && !t->contains(QString::fromLatin1(a.Coluna).toUpper())))
            faltas.push_back(&a);
    }
    if (faltas.empty())
        return;

    const QString banco = sped.Params().Database;
    // A column of a table that neither the database nor an earlier addition has: not a database of the previous
    // release. Nothing is made in it.
    QSet<QString> criadas;
    for (const TAlteracaoBanco* a : faltas) {
        const QString tabela = QString::fromLatin1(a->Tabela);
        if (!a->Coluna)
            criadas.insert(tabela);
        else if (!existentes.contains(tabela) && !criadas.contains(tabela))
            throw Exception(Format(QString::fromUtf8(kSemTabela), {banco, tabela, LinhaDeComando(sped)}));
    }

    const QString script = ScriptDoPrograma();
    std::vector<QString> comandos;
    for (const TAlteracaoBanco* a : faltas)
        comandos.push_back(ComandoDaAlteracao(script, *a));

    // A change waits for the tables another session holds (a transaction that read them) only so long; the
    // session's setting is given back for everything the program does after.
    const auto restaurar = [&sped] {
        if (sped.Connected())
            try {
                sped.ExecSQL(QStringLiteral("SET SESSION lock_wait_timeout = DEFAULT"));
            } catch (const Exception&) {
            }
    };
    const int espera = std::max(1, esperaSegundos);
    sped.ExecSQL(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(espera));
    for (size_t i = 0; i < faltas.size(); ++i) {
        try {
            sped.ExecSQL(comandos[i]);
        } catch (const EDBEngineError& e) {
            restaurar();
            // What is still missing: this change and those after it.
            const auto [verbo, lista] = Faltas({faltas.begin() + static_cast<std::ptrdiff_t>(i), faltas.end()});
            const int codigo = e.ErrorCode();
            if (Recusado(codigo))
                throw EDBEngineError(Format(QString::fromUtf8(kSemPermissao),
                                            {banco, verbo, lista, sped.Params().User, LinhaDeComando(sped),
                                             e.Message()}),
                                     codigo);
            // Its own wait, told its own way: the server's words alone after it.
            if (codigo == kEsperaEsgotada)
                throw EDBEngineError(Format(QString::fromUtf8(kBloqueado),
                                            {banco, verbo, lista, QString::fromLatin1(faltas[i]->Tabela), espera,
                                             Contados(espera, "segundo", "segundos"), e.ServerText()}),
                                     codigo);
            throw EDBEngineError(
                Format(QString::fromUtf8(kFalhou), {banco, verbo, lista, LinhaDeComando(sped), e.Message()}), codigo);
        }
    }
    restaurar();
}
