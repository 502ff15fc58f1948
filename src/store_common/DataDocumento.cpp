#include "store_common/DataDocumento.h"

#include "platform/core/Format.h"
#include "store_common/RelatorioGeracao.h"

namespace geracao {

namespace {
const char* const kSemEmissao = "documento sem data de emissão no ERP: gravada a data de entrada ou saída, %s";
const char* const kEntradaSemData =
    "documento sem data de emissão nem de entrada no ERP: não gerado em nenhum período; informe a data de emissão "
    "no ERP e gere o período dela de novo";
}

bool NoPeriodo(TDateTime data, TDateTime inicio, TDateTime fim)
{
    return !data.IsZero() && DateOf(data) >= DateOf(inicio) && DateOf(data) <= DateOf(fim);
}

TDateTime DataDocumento(TRelatorioGeracao& relatorio, const QString& registro, TDateTime emissao,
                        TDateTime movimento)
{
    if (!emissao.IsZero() || movimento.IsZero())
        return emissao;
    relatorio.AnotarItem(registro, 0, QStringLiteral("DT_DOC"), QString(""),
                         Format(QString::fromUtf8(kSemEmissao), {FormatDateTime(QStringLiteral("dd/mm/yyyy"), movimento)}));
    return movimento;
}

TLugarEntrada LugarDaEntrada(TDateTime emissao, TDateTime entrada, TDateTime inicio, TDateTime fim)
{
    // The entry date places only an invoice without an issue date: one with both is in its issue's period alone.
    const TDateTime data = emissao.IsZero() ? entrada : emissao;
    if (data.IsZero())
        return {TLugarEntrada::SemData, data};
    return {NoPeriodo(data, inicio, fim) ? TLugarEntrada::Dentro : TLugarEntrada::Fora, data};
}

void NomearEntrada(TRelatorioGeracao& relatorio, const QString& registro, TDateTime emissao, TDateTime entrada)
{
    if (!emissao.IsZero())
        return;
    if (entrada.IsZero())
        relatorio.AnotarItem(registro, 0, QStringLiteral("DT_DOC"), QString(""), QString::fromUtf8(kEntradaSemData));
    else
        DataDocumento(relatorio, registro, emissao, entrada);
}

} // namespace geracao
