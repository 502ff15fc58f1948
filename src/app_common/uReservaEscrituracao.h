#pragma once
// One filing, one command at a time, across program instances: "Salvar arquivo", "Recalcular SPED", the ECF import
// and "Excluir" each hold the filing for their whole run through a lock on its REGISTRO0000 row, taken in the
// command's transaction. A second user waits a bounded time and is then told the filing is in use; a command on
// a filing another user deleted is told so before it writes anything.
//
// Usage, on the connection the command writes through:
//     TReservaEscrituracao reserva(*modulo.dbSped(), id);   // transaction, lock, the filing still exists
//     ... the command's reads and writes ...
//     reserva.Concluir();                                    // commit; the lock goes with it
// Leaving the scope without Concluir rolls the transaction back.
#include "platform/core/Exceptions.h"

#include <QtGlobal>

class Connection;
class Dataset;

// The filing is in use by another user or no longer exists; the message says which, in Portuguese.
class EEscrituracaoIndisponivel : public Exception {
public:
    using Exception::Exception;
};

// The filing no longer exists: another user deleted it.
class EEscrituracaoExcluida : public EEscrituracaoIndisponivel {
public:
    explicit EEscrituracaoExcluida(qint64 Registro0000Id);
};

// Leaves a module's filing dataset `Tbl0000` (opened when closed) on filing `Registro0000Id` alone, by a filter built
// from the integer id, never from typed text; raises EEscrituracaoExcluida when another user deleted it since the
// list was read.
void FiltrarEscrituracao(Dataset& Tbl0000, qint64 Registro0000Id);
// Raises EEscrituracaoExcluida when filing `Registro0000Id` is no longer in the database: for a command that asks
// the user something before it opens the filing.
void ExigirEscrituracao(Connection& Conexao, qint64 Registro0000Id);

class TReservaEscrituracao {
public:
    // Starts a transaction on Conexao (or joins the one already open, which its owner ends) and locks the filing's
    // row, waiting at most EsperaSegundos for another command to finish with it.
    TReservaEscrituracao(Connection& Conexao, qint64 Registro0000Id, int EsperaSegundos = EsperaPadrao);
    ~TReservaEscrituracao();
    TReservaEscrituracao(const TReservaEscrituracao&) = delete;
    TReservaEscrituracao& operator=(const TReservaEscrituracao&) = delete;

    // Commits the transaction this reservation started (a joined one is left to its owner).
    void Concluir();
    // Rolls back the transaction this reservation started, if it is still open.
    void Desfazer() noexcept;

    // Seconds a command waits for a filing another command holds.
    static int EsperaPadrao;

private:
    Connection& FConexao;
    bool FPropria = false;
};
