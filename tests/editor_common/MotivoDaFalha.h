#pragma once
// The cause a failed "Salvar arquivo" names in its message: the text after "Motivo: " (the whole message when
// it has none), so a test of one cause need not restate the rest.
#include <QString>

namespace gravacaotest {

inline QString Motivo(const QString& Mensagem)
{
    const qsizetype inicio = Mensagem.indexOf(QStringLiteral("\n\nMotivo: "));
    if (inicio < 0)
        return Mensagem;
    const qsizetype de = inicio + 10;
    return Mensagem.mid(de, Mensagem.indexOf(QStringLiteral("\n\n"), de) - de);
}

} // namespace gravacaotest
