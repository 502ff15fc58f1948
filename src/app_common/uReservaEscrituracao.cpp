#include "app_common/uReservaEscrituracao.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"

#include <algorithm>

namespace {

const char* const kEmUso =
    "A escrituração #%1 está sendo usada por outro usuário (gravação do arquivo, recálculo, importação ou "
    "exclusão) e não foi liberada em %2 segundos. Tente novamente quando ele terminar.";
const char* const kExcluida = "A escrituração #%1 não existe mais: foi excluída por outro usuário.";
const char* const kTrava =
    "SELECT `Registro0000Id` FROM `REGISTRO0000` WHERE `Registro0000Id` = :REGISTRO0000ID FOR UPDATE";

} // namespace

EEscrituracaoExcluida::EEscrituracaoExcluida(qint64 Registro0000Id)
    : EEscrituracaoIndisponivel(QString::fromUtf8(kExcluida).arg(Registro0000Id))
{
}

void FiltrarEscrituracao(Dataset& Tbl0000, qint64 Registro0000Id)
{
    if (!Tbl0000.Active())
        Tbl0000.Open();
    Tbl0000.SetFiltered(false);
    Tbl0000.SetFilter("[Registro0000Id] = " + QString::number(Registro0000Id));
    Tbl0000.SetFiltered(true);
    if (Tbl0000.IsEmpty())
        throw EEscrituracaoExcluida(Registro0000Id);
}

void ExigirEscrituracao(Connection& Conexao, qint64 Registro0000Id)
{
    Dataset q(&Conexao);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM `REGISTRO0000` WHERE `Registro0000Id` = :REGISTRO0000ID"));
    q.ParamByName(QStringLiteral("REGISTRO0000ID")).SetAsInteger(Registro0000Id);
    q.Open();
    if (q.Fields(0).AsLargeInt() == 0)
        throw EEscrituracaoExcluida(Registro0000Id);
}

int TReservaEscrituracao::EsperaPadrao = 15;

TReservaEscrituracao::TReservaEscrituracao(Connection& Conexao, qint64 Registro0000Id, int EsperaSegundos)
    : FConexao(Conexao)
{
    FPropria = !Conexao.InTransaction();
    if (FPropria)
        Conexao.StartTransaction();
    // Only the lock's statement waits that long; the command's own statements keep the session's wait, whatever
    // set it (the server's setting, the server's init_connect, the program).
    QString esperaDaSessao;
    const auto devolverEspera = [&Conexao, &esperaDaSessao] {
        if (!esperaDaSessao.isEmpty())
            Conexao.ExecSQL(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(esperaDaSessao));
    };
    try {
        const int espera = std::max(1, EsperaSegundos);
        {
            Dataset sessao(&Conexao);
            sessao.SetSQL(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout AS ESPERA"));
            sessao.Open();
            esperaDaSessao = QString::number(sessao.Fields(0).AsLargeInt());
        }
        Conexao.ExecSQL(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(espera));
        bool existe = false;
        try {
            Dataset trava(&Conexao);
            trava.SetSQL(QString::fromLatin1(kTrava));
            trava.ParamByName(QStringLiteral("REGISTRO0000ID")).SetAsInteger(Registro0000Id);
            trava.Open();
            existe = !trava.IsEmpty();
        } catch (const EDBEngineError& e) {
            if (!Connection::IsLockWait(e.ErrorCode()) && !Connection::IsDeadlock(e.ErrorCode()))
                throw;
            throw EEscrituracaoIndisponivel(QString::fromUtf8(kEmUso).arg(Registro0000Id).arg(espera));
        }
        devolverEspera();
        if (!existe)
            throw EEscrituracaoExcluida(Registro0000Id);
    } catch (...) {
        // Its own transaction is rolled back first: one the server ended (a deadlock, a lock waited for in vain)
        // takes no statement before that. In a joined one the server ended nothing may run before its owner's
        // rollback, the wait included.
        Desfazer();
        if (Conexao.Connected() && !Conexao.TransactionEnded())
            try {
                devolverEspera();
            } catch (const Exception&) {
            }
        throw;
    }
}

TReservaEscrituracao::~TReservaEscrituracao() { Desfazer(); }

void TReservaEscrituracao::Concluir()
{
    if (FPropria && FConexao.InTransaction())
        FConexao.Commit();
    FPropria = false;
}

void TReservaEscrituracao::Desfazer() noexcept
{
    if (!FPropria)
        return;
    FPropria = false;
    if (!FConexao.InTransaction())
        return;
    try {
        FConexao.Rollback();
    } catch (const Exception&) {
        // A connection lost on the way ended the transaction on the server already.
    }
}
