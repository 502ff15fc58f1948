#include "store_common/DataDocumento.h"

#include "platform/core/Format.h"
#include "store_common/RelatorioGeracao.h"

namespace geracao {

namespace {
const char* const kSemEmissao = "documento sem data de emissão no ERP: gravada a data de entrada ou saída, %s";
// EFD ICMS/IPI requires an entry's DT_E_S: the issue date that placed it stands for it.
const char* const kSemEntrada =
    "entrada sem data de entrada no ERP: gravada a data de emissão, %s, que a põe no período; informe a data de "
    "entrada no ERP e gere de novo o período dela";
const char* const kEntradaSemData[] = {
    "documento sem data de entrada nem de emissão no ERP: não gerado em nenhum período; informe a data de entrada no "
    "ERP e gere o período dela de novo",
    "documento sem data de emissão nem de entrada no ERP: não gerado em nenhum período; informe a data de emissão "
    "no ERP e gere o período dela de novo"};

// The date each kind reads first, and the one it falls back on.
TDateTime DataQuePoe(TEscrituracao escrituracao, TDateTime emissao, TDateTime entrada)
{
    if (escrituracao == TEscrituracao::IcmsIpi)
        return entrada.IsZero() ? emissao : entrada;
    return emissao.IsZero() ? entrada : emissao;
}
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

TLugarEntrada LugarDaEntrada(TEscrituracao escrituracao, TDateTime emissao, TDateTime entrada, TDateTime inicio,
                             TDateTime fim)
{
    // One date places the document, so that it is in one period only, whatever the other date says.
    const TDateTime data = DataQuePoe(escrituracao, emissao, entrada);
    if (data.IsZero())
        return {TLugarEntrada::SemData, data};
    return {NoPeriodo(data, inicio, fim) ? TLugarEntrada::Dentro : TLugarEntrada::Fora, data};
}

void NomearEntrada(TEscrituracao escrituracao, TRelatorioGeracao& relatorio, const QString& registro,
                   TDateTime emissao, TDateTime entrada)
{
    if (emissao.IsZero() && entrada.IsZero()) {
        relatorio.AnotarItem(registro, 0, QStringLiteral("DT_DOC"), QString(""),
                             QString::fromUtf8(kEntradaSemData[escrituracao == TEscrituracao::IcmsIpi ? 0 : 1]));
        return;
    }
    if (emissao.IsZero())
        DataDocumento(relatorio, registro, emissao, entrada);
    else if (entrada.IsZero() && escrituracao == TEscrituracao::IcmsIpi)
        relatorio.AnotarItem(
            registro, 0, QStringLiteral("DT_E_S"), QString(""),
            Format(QString::fromUtf8(kSemEntrada), {FormatDateTime(QStringLiteral("dd/mm/yyyy"), emissao)}));
}

TDateTime DataHoraDoCarimbo(const QString& carimbo)
{
    auto parte = [&carimbo](int inicio, int tamanho) {
        bool ok = false;
        const int v = carimbo.mid(inicio, tamanho).toInt(&ok);
        return ok ? v : 0;
    };
    const int ano = parte(0, 4), mes = parte(4, 2), dia = parte(6, 2);
    const int hora = parte(8, 2), minuto = parte(10, 2), segundo = parte(12, 2);
    if (!IsValidDate(ano, mes, dia) || hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 ||
        segundo > 59)
        return TDateTime();
    return EncodeDateTime(ano, mes, dia, hora, minuto, segundo, 0);
}

TDateTime DataDoCFe(const QString& emissao, TDateTime momento)
{
    const TDateTime data = DataHoraDoCarimbo(emissao.trimmed());
    return data.IsZero() ? momento : data;
}

} // namespace geracao
