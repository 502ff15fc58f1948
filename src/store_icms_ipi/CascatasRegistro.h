#pragma once
// The cascading deletes of the EFD ICMS/IPI registers: which children a row's delete rule empties first.
#include "store_common/RegrasRegistro.h"

namespace regras {

struct TDefCascata {
    const char* Pai;
    const char* Filho;
    int Barra;
    const char* Mensagem;
};

// The children that the delete rule of dataset `pai` empties, in order, found by `achar`.
std::vector<TFilho> Filhos(const char* pai, const std::function<Dataset*(const char*)>& achar);

} // namespace regras
