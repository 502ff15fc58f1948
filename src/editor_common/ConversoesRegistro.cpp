/*
 * Finds a stored code's position in its field's table; an empty code gives the caller's default,
 * and any other unmatched code throws EConvertError quoting the value.
 */
#include "editor_common/ConversoesRegistro.h"

#include "platform/core/Exceptions.h"

namespace editorsped {

namespace {
const char* const kForaDaLista = "o valor \"%1\" não é um código do campo.";
}

QString CodigoForaDaLista(const QString& Valor) { return QString::fromUtf8(kForaDaLista).arg(Valor); }

void CodigoInvalido(const QString& Valor) { throw EConvertError(CodigoForaDaLista(Valor)); }

int PosicaoDoCodigo(const TTabelaCodigos& Tabela, const QString& Codigo, int Vazio)
{
    if (Codigo.isEmpty())
        return Vazio;
    // The first match wins, so a code listed twice in a table gives its lower position.
    for (int i = 0; i < Tabela.Count; ++i)
        if (QString::compare(Codigo, QLatin1String(Tabela.Codigos[i]), Qt::CaseInsensitive) == 0)
            return i;
    // CodigoInvalido always throws, so control never falls off the end of this non-void function.
    CodigoInvalido(Codigo);
}

} // namespace editorsped
