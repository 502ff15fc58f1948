#pragma once
// Stored integer codes turned into the writers' enumerations, shared by both filing kinds' TXT output. A value
// outside its enumeration stops the file with a message naming the register, the column and the value.
#include <QString>

class Field;

namespace editorsped {

// "Valor inválido no registro C500, campo TP_LIGACAO: 7."
[[noreturn]] void ValorInvalido(const QString& Registro, const QString& Campo, const QString& Valor);

// The stored integer as the ordinal of an enumeration of `Quantidade` values; NULL reads as 0.
int Ordinal(const Field& Campo, int Quantidade, const QString& Registro);

template <class E>
E OrdinalDe(const Field& Campo, int Quantidade, const QString& Registro)
{
    return static_cast<E>(Ordinal(Campo, Quantidade, Registro));
}

// As OrdinalDe, but a value outside the enumeration gives its "none" value `Nenhum`.
int OrdinalOu(const Field& Campo, int Quantidade, int Nenhum);
template <class E>
E OrdinalOuNenhum(const Field& Campo, int Quantidade, E Nenhum)
{
    return static_cast<E>(OrdinalOu(Campo, Quantidade, static_cast<int>(Nenhum)));
}

} // namespace editorsped
