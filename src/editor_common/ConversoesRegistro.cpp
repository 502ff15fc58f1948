#include "editor_common/ConversoesRegistro.h"

#include "platform/core/Exceptions.h"
#include "platform/data/Dataset.h"

namespace editorsped {

namespace {
const char* const kValorInvalido = "Valor inválido no registro %1, campo %2: %3.";
}

void ValorInvalido(const QString& Registro, const QString& Campo, const QString& Valor)
{
    throw EConvertError(QString::fromUtf8(kValorInvalido).arg(Registro, Campo, Valor));
}

int Ordinal(const Field& Campo, int Quantidade, const QString& Registro)
{
    if (Campo.IsNull())
        return 0;
    const QString texto = Campo.AsString();
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok || valor < 0 || valor >= Quantidade)
        ValorInvalido(Registro, Campo.FieldName(), texto);
    return valor;
}

int OrdinalOu(const Field& Campo, int Quantidade, int Nenhum)
{
    if (Campo.IsNull())
        return 0;
    bool ok = false;
    const int valor = Campo.AsString().trimmed().toInt(&ok);
    return ok && valor >= 0 && valor < Quantidade ? valor : Nenhum;
}

} // namespace editorsped
