#pragma once
// Reading stored register rows into the EFD Contribuições writer's fields: a number goes into a money field
// with four decimals (half up), into a Variant field as the number itself; a null number is 0.
#include "editor_common/LeituraRegistros.h"

#include <QVariant>

namespace editorpc {

using editorsped::EmPassadas;
using editorsped::kRegistrosPorPassada;
using editorsped::TFaixa;
using editorsped::TRegistrosLidos;
using editorsped::TTabela;
using editorsped::TTamanhoPassada;

inline void Numero(Currency& Campo, TRegistrosLidos& Linha, const char* Coluna)
{
    Campo = Currency(Linha.Real(Coluna));
}
inline void Numero(QVariant& Campo, TRegistrosLidos& Linha, const char* Coluna)
{
    Campo = QVariant(Linha.Real(Coluna));
}

} // namespace editorpc
