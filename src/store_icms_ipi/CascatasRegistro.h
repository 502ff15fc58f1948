#pragma once
// The cascading deletes of the EFD ICMS/IPI registers: the progress window's bar and message of each child table a
// register's delete empties.
#include "store_common/RegrasRegistro.h"

namespace regras {

struct TDefCascata {
    const char* Pai;
    const char* Filho;
    int Barra;
    const char* Mensagem;
};

// Gives each table of `tabelas` that a register's delete empties its bar and message.
void MensagensDaCascata(std::vector<TTabelaArquivo>& tabelas);

} // namespace regras
