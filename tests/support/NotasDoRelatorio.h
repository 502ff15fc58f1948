#pragma once
// The notes of a report one per line, each naming its own document, register, field and value, whatever entry
// the list groups it under: for tests that look for one note.
#include "store_common/RelatorioGeracao.h"

#include <QStringList>

namespace vireo::test {

inline QString NotasDoRelatorio(const geracao::TRelatorioGeracao& relatorio)
{
    QStringList linhas;
    for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias())
        linhas << o.Texto();
    return linhas.join(QLatin1Char('\n'));
}

} // namespace vireo::test
