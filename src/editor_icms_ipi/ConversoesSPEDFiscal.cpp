/*
 * Converts raw field values from SPED Fiscal (EFD ICMS/IPI) records into the editor's enumerations
 * and normalized strings. Each function takes one record field and either maps it through a
 * switch, a numeric range or a code table via PosicaoDoCodigo, or reformats text by padding or
 * truncating it. Out-of-range codes are passed to CodigoInvalido, and non-numeric CNPJ/CPF values
 * raise EConvertError.
 */
#include "editor_icms_ipi/ConversoesSPEDFiscal.h"

#include "platform/core/Exceptions.h"

#include <cmath>

using namespace efdicms;
using editorsped::CodigoInvalido;
using editorsped::PosicaoDoCodigo;

namespace editoricms {

namespace {
const char* const kNaoNumero = "\"%1\" não é um número.";
// Inventory motive codes, matched in order by PosicaoDoCodigo in MotivoInventario.
const char* const kMotInv[] = {"01", "02", "03", "04", "05", "06"};
const TTabelaCodigos TabelaMotInvArquivo{kMotInv, 6};
}

TOrvoVersaoLeiauteSPEDFiscal VersaoLeiaute(const QString& CodVer, TDateTime DataInicial)
{
    // Layout codes are compared as three-digit strings: position 0 matches "001", position 19
    // matches "020", up to vlVersao120.
    for (int p = 0; p <= vlVersao120; ++p)
        if (CodVer == QStringLiteral("%1").arg(p + 1, 3, 10, QLatin1Char('0')))
            return static_cast<TOrvoVersaoLeiauteSPEDFiscal>(p);
    // An unrecognized code falls back to the layout chosen by the period's start date.
    return DataInicial >= EncodeDate(2016, 1, 1) ? vlVersao109 : vlVersao108;
}

TOrvoIndPgto IndicadorPagamento(const QString& IndPgto)
{
    // Blank input counts as "others"; non-numeric text and unlisted numbers go to CodigoInvalido.
    const QString codigo = IndPgto.trimmed();
    if (codigo.isEmpty())
        return tpOutros;
    bool ok = false;
    const int valor = codigo.toInt(&ok);
    if (ok && valor == 0)
        return tpVista;
    if (ok && valor == 1)
        return tpPrazo;
    if (ok && (valor == 2 || valor == 9))
        return tpOutros;
    CodigoInvalido(IndPgto);
}

TOrvoTipoTitulo IndicadorTipoTitulo(int IndTit)
{
    // Assumes the enumeration values from tcDuplicata through tcRecibo equal the file codes, so
    // the cast keeps the number.
    if (IndTit >= tcDuplicata && IndTit <= tcRecibo)
        return static_cast<TOrvoTipoTitulo>(IndTit);
    if (IndTit == 99)
        return tcOutros;
    CodigoInvalido(QString::number(IndTit));
}

TOrvoTipoTransporte IndicadorTipoTransporte(int IndCarga)
{
    // Same direct cast as for title types; only code 9 is remapped.
    if (IndCarga >= ttRodoviario && IndCarga <= ttAereo)
        return static_cast<TOrvoTipoTransporte>(IndCarga);
    if (IndCarga == 9)
        return ttOutros;
    CodigoInvalido(QString::number(IndCarga));
}

TOrvoIndFrt IndicadorFreteC100(int IndFrt)
{
    switch (IndFrt) {
    case 0: return tfPorContaEmitente;
    case 1: return tfPorContaDestinatario;
    case 2: return tfPorContaTerceiros;
    case 3: return tfProprioPorContaRemetente;
    case 4: return tfProprioPorContaDestinatario;
    case 9: return tfSemCobrancaFrete;
    }
    CodigoInvalido(QString::number(IndFrt));
}

TOrvoIndFrt IndicadorFreteD100(int IndFrt)
{
    // Unlike C100, codes 3 and 4 are not accepted here.
    switch (IndFrt) {
    case 0: return tfPorContaEmitente;
    case 1: return tfPorContaDestinatario;
    case 2: return tfPorContaTerceiros;
    case 9: return tfSemCobrancaFrete;
    }
    CodigoInvalido(QString::number(IndFrt));
}

TOrvoCodSit SituacaoDocumento(const QString& CodSit)
{
    return static_cast<TOrvoCodSit>(PosicaoDoCodigo(TabelaCodSit, CodSit, sdRegular));
}

TOrvoTipoItem TipoItem(const QString& TipoItem)
{
    return static_cast<TOrvoTipoItem>(PosicaoDoCodigo(TabelaTipoItem, TipoItem, efdicms::tiMercadoriaRevenda));
}

// Any value other than 0, including invalid ones, is treated as "others".
TOrvoIndAtiv IndicadorAtividade(int IndAtiv) { return IndAtiv == 0 ? atIndustrial : atOutros; }

TOrvoGrupoTensao GrupoTensao(const QString& Grupo)
{
    return static_cast<TOrvoGrupoTensao>(PosicaoDoCodigo(TabelaGrupoTensao, Grupo, gtNenhum));
}

QString DocumentoC800(const QString& CnpjCpf)
{
    const qsizetype tamanho = CnpjCpf.size();
    int digitos = 0;
    // The length check uses the untrimmed text. A short value such as "1234567890" (10 characters)
    // becomes the 11-digit CPF "01234567890", and 12 or 13 characters pad to a 14-digit CNPJ.
    if (tamanho >= 1 && tamanho <= 10)
        digitos = 11;
    else if (tamanho == 12 || tamanho == 13)
        digitos = 14;
    else
        return CnpjCpf.trimmed();
    bool ok = false;
    const double valor = CnpjCpf.trimmed().toDouble(&ok);
    // Values of 1e15 or more cannot be written as the padded digit string, so they are rejected
    // with the non-numeric values.
    if (!ok || !std::isfinite(valor) || std::fabs(valor) >= 1e15)
        throw EConvertError(QString::fromUtf8(kNaoNumero).arg(CnpjCpf));
    return QString::number(static_cast<qint64>(std::llround(valor))).rightJustified(digitos, QLatin1Char('0'));
}

QString CodigoObrigacaoE116(const QString& CodOr)
{
    if (CodOr.isEmpty())
        return QString();
    // An exact table code is kept as is; otherwise the text is read as an index into the table.
    for (int p = 0; p < TabelaCodOr.Count; ++p)
        if (CodOr == TabelaCodOr[p])
            return CodOr;
    bool ok = false;
    const int p = CodOr.trimmed().toInt(&ok);
    if (!ok || p < 0 || p >= TabelaCodOr.Count)
        CodigoInvalido(CodOr);
    return TabelaCodOr[p];
}

TOrvoOrigemProcesso OrigemProcessoE250(int IndProc)
{
    switch (IndProc) {
    case 0: return opSefaz;
    case 1: return opJusticaFederal;
    case 2: return opJusticaEstadual;
    case 3: return opSecexRFB;
    case 9: return opOutros;
    }
    CodigoInvalido(QString::number(IndProc));
}

TOrvoMotInv MotivoInventario(const QString& MotInv)
{
    // Required: an empty motive is not the end of the period either.
    if (MotInv.isEmpty())
        CodigoInvalido(MotInv);
    return static_cast<TOrvoMotInv>(PosicaoDoCodigo(TabelaMotInvArquivo, MotInv, miFinalPeriodo));
}

QString TextoInformacao(const QString& Texto)
{
    // Truncation happens first; the replacement keeps the length, so the result never exceeds 255
    // characters and contains no '|' field separator.
    QString r = Texto.left(255);
    r.replace(QLatin1Char('|'), QLatin1Char('-'));
    return r;
}

int TextoParaInteiro(const QString& Texto)
{
    bool ok = false;
    const int valor = Texto.toInt(&ok);
    // Unparsable text yields 0, indistinguishable from a literal "0".
    return ok ? valor : 0;
}

QString CodigoCest(qint64 Cest)
{
    // 123456 becomes "0123456"; zero or negative values give an empty string.
    return Cest > 0 ? QString::number(Cest).rightJustified(7, QLatin1Char('0')) : QString();
}

QString IndicadorSimNao(const QString& Texto)
{
    // Non-blank text is returned untrimmed and unchecked.
    return Texto.trimmed().isEmpty() ? QStringLiteral("N") : Texto;
}

} // namespace editoricms
