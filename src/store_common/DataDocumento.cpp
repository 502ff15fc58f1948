#include "store_common/DataDocumento.h"

#include "platform/core/Format.h"
#include "store_common/Providencias.h"
#include "store_common/RelatorioGeracao.h"

#include <QDate>

namespace geracao {

namespace {
const char* const kSemEmissao = "documento sem data de emissão no ERP: gravada a data de entrada ou saída, %s";
// EFD ICMS/IPI requires an entry's DT_E_S: the issue date that placed it stands for it.
const char* const kSemEntrada =
    "entrada sem data de entrada no ERP: gravada a data de emissão, %s, que a põe no período; informe a data de "
    "entrada no ERP e gere de novo o período dela";
// %s: the date, what to do.
const char* const kDataImprovavel = "data de emissão %s no ERP, anterior a 2000: gravada como está; %s";
// The other date places the document: the one before 2000 does not, and EFD ICMS/IPI writes the placing one as DT_E_S.
const char* const kEntradaImprovavel =
    "entrada com a data de entrada %s no ERP, anterior a 2000: gravada a data de emissão, %s, que a põe no período; "
    "corrija a data de entrada no ERP e gere de novo o período dela";
// %s: the issue date, the entry date, what to do.
const char* const kEmissaoImprovavel =
    "documento com a data de emissão %s no ERP, anterior a 2000: posto no período pela data de entrada, %s; %s";
// %s: the dates, what to do.
const char* const kEntradaAntesDaEmissao =
    "data de entrada %s anterior à de emissão %s no ERP, que o validador recusa (DT_E_S antes de DT_DOC): gravadas "
    "como estão; %s";
const char* const kEmitidoAntesDaEmissao =
    "data de entrada ou saída %s anterior à de emissão %s no ERP, que o validador recusa (DT_E_S antes de DT_DOC): "
    "gravadas como estão; %s";
const char* const kEntradaAlemDoMesSeguinte =
    "entrada emitida em %s com a data de entrada %s no ERP, além do mês seguinte: não gerada neste período, só no da "
    "data de entrada; confira a data de entrada no ERP e gere de novo o período dela";
// %s: what to do.
const char* const kEntradaSemData[] = {
    "documento sem data de entrada nem de emissão no ERP: não gerado em nenhum período; %s",
    "documento sem data de emissão nem de entrada no ERP: não gerado em nenhum período; %s"};
const char* const kInformeAData[] = {"informe a data de entrada no ERP", "informe a data de emissão no ERP"};
// What to do in the ERP and, %s where the editor shows the document, in the filing.
const char* const kCorrijaAData = "corrija-a no ERP";
const char* const kCorrijaUmaDelas = "corrija uma delas no ERP";
const char* const kCorrijaAEmissao = "corrija a data de emissão no ERP";
const char* const kCorrijaNoEditor = "corrija-a %s";
const char* const kLanceNoEditor = "lance o documento %s";

// What to do about a date of the document of register `registro`: in the ERP (`noERP`) and in the filing's editor
// (`noEditor`, with %s for where it shows the register, by `botao`), for the report's filing (that of the period the
// corrected date falls in, by `qual`).
QString Providencia(const TRelatorioGeracao& relatorio, const char* noERP, const QString& registro,
                    const char* noEditor, const char* botao = "Editar", TQualEscrituracao qual = TQualEscrituracao::Esta)
{
    return Providencia(relatorio.Escrituracao(), QString::fromUtf8(noERP),
                       FacaNoEditor(relatorio.Escrituracao(), noEditor, registro, botao), qual);
}

// A date that can place a document: there, and not before 2000.
bool Certa(TDateTime data) { return !data.IsZero() && !DataImprovavel(data); }

// The date each kind reads first, and the one it falls back on where the first is missing or before 2000 and the
// other is not.
TDateTime DataQuePoe(TEscrituracao escrituracao, TDateTime emissao, TDateTime entrada)
{
    const bool icms = escrituracao == TEscrituracao::IcmsIpi;
    const TDateTime primeira = icms ? entrada : emissao, outra = icms ? emissao : entrada;
    return Certa(primeira) || (!primeira.IsZero() && !Certa(outra)) ? primeira : outra;
}

QString Dia(TDateTime data) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), data); }
}

bool DataImprovavel(TDateTime data) { return !data.IsZero() && DateOf(data) < EncodeDate(2000, 1, 1); }

bool EntradaAlemDoMesSeguinte(TEscrituracao escrituracao, TDateTime emissao, TDateTime entrada, TDateTime inicio,
                              TDateTime fim)
{
    if (escrituracao != TEscrituracao::IcmsIpi || !NoPeriodo(emissao, inicio, fim) || !Certa(entrada))
        return false;
    const QDate mesSeguinte = ToQDate(DateOf(fim)).addMonths(1);
    const QDate ultimoDia(mesSeguinte.year(), mesSeguinte.month(), mesSeguinte.daysInMonth());
    return ToQDate(DateOf(entrada)) > ultimoDia;
}

bool NoPeriodo(TDateTime data, TDateTime inicio, TDateTime fim)
{
    return !data.IsZero() && DateOf(data) >= DateOf(inicio) && DateOf(data) <= DateOf(fim);
}

TDateTime DataDocumento(TRelatorioGeracao& relatorio, const QString& registro, TDateTime emissao,
                        TDateTime movimento)
{
    if (DataImprovavel(emissao))
        relatorio.AnotarItem(registro, 0, QStringLiteral("DT_DOC"), Dia(emissao),
                             Format(QString::fromUtf8(kDataImprovavel),
                                    {Dia(emissao), Providencia(relatorio, kCorrijaAData, registro, kCorrijaNoEditor)}));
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
                   TDateTime emissao, TDateTime entrada, TDateTime inicio, TDateTime fim, bool comDatas)
{
    const bool icms = escrituracao == TEscrituracao::IcmsIpi;
    if (emissao.IsZero() && entrada.IsZero()) {
        relatorio.AnotarItem(registro, 0, QStringLiteral("DT_DOC"), QString(""),
                             Format(QString::fromUtf8(kEntradaSemData[icms ? 0 : 1]),
                                    {Providencia(relatorio, kInformeAData[icms ? 0 : 1], registro, kLanceNoEditor,
                                                 "Adicionar", TQualEscrituracao::DoPeriodo)}));
        return;
    }
    const TDateTime data = DataQuePoe(escrituracao, emissao, entrada);
    if (emissao.IsZero())
        DataDocumento(relatorio, registro, emissao, entrada);
    else if (icms && entrada.IsZero())
        relatorio.AnotarItem(registro, 0, QStringLiteral("DT_E_S"), QString(""),
                             Format(QString::fromUtf8(kSemEntrada), {Dia(emissao)}));
    else if (icms && data == emissao && DataImprovavel(entrada))
        relatorio.AnotarItem(registro, 0, QStringLiteral("DT_E_S"), Dia(entrada),
                             Format(QString::fromUtf8(kEntradaImprovavel), {Dia(entrada), Dia(emissao)}));
    else if (!icms && data == entrada && DataImprovavel(emissao))
        relatorio.AnotarItem(registro, 0, QStringLiteral("DT_DOC"), Dia(emissao),
                             Format(QString::fromUtf8(kEmissaoImprovavel),
                                    {Dia(emissao), Dia(entrada),
                                     Providencia(relatorio, kCorrijaAEmissao, registro, kCorrijaNoEditor)}));
    // EFD ICMS/IPI writes the issue as DT_E_S where the entry date is before 2000.
    if (comDatas && !emissao.IsZero() && !entrada.IsZero() && DateOf(entrada) < DateOf(emissao) &&
        !(icms && data == emissao))
        relatorio.AnotarItem(registro, 0, QStringLiteral("DT_E_S"), Dia(entrada),
                             Format(QString::fromUtf8(kEntradaAntesDaEmissao),
                                    {Dia(entrada), Dia(emissao),
                                     Providencia(relatorio, kCorrijaUmaDelas, registro, kCorrijaNoEditor)}),
                             {.Recusa = true});
    if (EntradaAlemDoMesSeguinte(escrituracao, emissao, entrada, inicio, fim))
        relatorio.AnotarItem(registro, 0, QStringLiteral("DT_E_S"), Dia(entrada),
                             Format(QString::fromUtf8(kEntradaAlemDoMesSeguinte), {Dia(emissao), Dia(entrada)}));
}

void NomearEmitido(TRelatorioGeracao& relatorio, const QString& registro, TDateTime emissao, TDateTime entradaSaida)
{
    if (!emissao.IsZero() && !entradaSaida.IsZero() && DateOf(entradaSaida) < DateOf(emissao))
        relatorio.AnotarItem(registro, 0, QStringLiteral("DT_E_S"), Dia(entradaSaida),
                             Format(QString::fromUtf8(kEmitidoAntesDaEmissao),
                                    {Dia(entradaSaida), Dia(emissao),
                                     Providencia(relatorio, kCorrijaUmaDelas, registro, kCorrijaNoEditor)}),
                             {.Recusa = true});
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
