#pragma once
// Stored codes turned into the writers' values, shared by both filing kinds' TXT output. A code the writer cannot
// map is never written as another code: the conversion stops the file, and the row reader
// (LeituraRegistros.h) names the register, the field and the row.
#include "app_common/uSPEDConsts.h"

#include <QString>

namespace editorsped {

// The detail of a code outside its field's list: "o valor \"7\" não é um código do campo."
QString CodigoForaDaLista(const QString& Valor);
// Raises EConvertError with that detail.
[[noreturn]] void CodigoInvalido(const QString& Valor);

// The position of `Codigo` in `Tabela` (compared ignoring ASCII case); an empty code gives `Vazio`, any other code
// outside the table stops the file.
int PosicaoDoCodigo(const TTabelaCodigos& Tabela, const QString& Codigo, int Vazio);

} // namespace editorsped
