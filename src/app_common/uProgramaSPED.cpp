/*
 * Reopens the ERP and SPED connections of the registered program, and holds that program's pointer
 * and the message shown when a connection to the server is lost.
 */
#include "app_common/uProgramaSPED.h"

#include "platform/core/Exceptions.h"
#include "platform/data/Connection.h"

#include <exception>

IProgramaSPED* ProgramaSPED = nullptr;

const char* const kQuedaConexao = "Houve uma queda de conexão com o banco de dados, por favor tente refazer a operação";

void ReabrirConexoesCaidas(IProgramaSPED& programa)
{
    std::exception_ptr falha;  // the first, kept whole (a lost server's error keeps its code)
    // ERP first, then SPED: each is tried even when the other failed, and only the first failure
    // is raised, after both were tried.
    for (Connection* conexao : {&programa.ConexaoERP(), &programa.ConexaoSped()})
        try {
            conexao->ReopenIfDropped();
        } catch (const Exception&) {
            if (!falha)
                falha = std::current_exception();
        }
    if (falha)
        std::rethrow_exception(falha);
}

void TentarReabrirConexoesCaidas(IProgramaSPED& programa)
{
    try {
        ReabrirConexoesCaidas(programa);
    } catch (const Exception&) {
    }
}
