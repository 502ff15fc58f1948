#pragma once
// Reading stored register rows into the EFD Contribuições writer's fields: a number goes into a money field
// with four decimals (halves to even), into a Variant field as the number itself; a null number is 0.
#include "editor_common/LeituraRegistros.h"

#include <QVariant>

namespace editorpc {

using editorsped::DataDe;
using editorsped::ParaCadaLinha;
using editorsped::Real;
using editorsped::Texto;

inline void Numero(Currency& Campo, Dataset& ds, const char* Coluna) { Campo = Currency(Real(ds, Coluna)); }
inline void Numero(QVariant& Campo, Dataset& ds, const char* Coluna) { Campo = QVariant(Real(ds, Coluna)); }

} // namespace editorpc
