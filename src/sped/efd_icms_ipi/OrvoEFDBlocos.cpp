/*
 * Turns the coded enum values of the registers into the text or integer that the layout's fields
 * carry, and raises EOrvoSPEDFiscalException where a value matches no enumerator. Most converters
 * write the ordinal, and a few map single values to an empty field or to "9".
 */
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"
#include "sped/txt/OrvoTXTRotinas.h"

namespace efdicms {

QString VersaoLeiauteParaTexto(TOrvoVersaoLeiauteSPEDFiscal Value)
{
    // The version is written as its ordinal plus one in three zero-padded digits, so vlVersao100
    // (ordinal 0) gives "001" and vlVersao116 (ordinal 16) gives "017".
    return QStringLiteral("%1").arg(int(Value) + 1, 3, 10, QLatin1Char('0'));
}

QString PerfilParaTexto(TOrvoIndPerfil Value)
{
    switch (Value) {
    case pfPerfilA: return QStringLiteral("A");
    case pfPerfilB: return QStringLiteral("B");
    case pfPerfilC: return QStringLiteral("C");
    case pfPerfilD: return QStringLiteral("D");
    // pfNenhum and any value past pfPerfilD give an empty field.
    default: return QString();
    }
}

QString OrdinalParaTexto(int Ordinal) { return QString::number(Ordinal); }

// Pads to at least two digits, so 5 gives "05" and 12 stays "12".
QString OrdinalParaTextoDoisDigitos(int Ordinal) { return QStringLiteral("%1").arg(Ordinal, 2, 10, QLatin1Char('0')); }

QString OrdinalParaTextoDoisDigitosOuVazio(int Ordinal)
{
    // Ordinal 0 stands for an unfilled field and gives an empty string instead of "00".
    return Ordinal == 0 ? QString() : OrdinalParaTextoDoisDigitos(Ordinal);
}

QString MovimentoBensParaTexto(TOrvoMovimentoBens Value)
{
    static const char* const Codes[] = {"SI", "IM", "IA", "CI", "MC", "BA", "AT", "PE", "OT"};
    // The table follows the declaration order of TOrvoMovimentoBens, so the ordinal indexes it
    // directly; ordinals of 9 or more would run past it and give an empty string instead.
    return int(Value) < 9 ? QString::fromLatin1(Codes[Value]) : QString();
}

QString MotivoRessarcimentoParaTexto(TOrvoMotivoRessarcimento Value)
{
    // Ordinal 0 gives an empty field, and every other ordinal is written as its number, so 9 gives
    // "9".
    return int(Value) == 0 ? QString() : QString::number(int(Value));
}

QString IndicadorDeducaoParaTexto(TOrvoIndicadorDeducao Value)
{
    // tidOutros has ordinal 3 but is written as "9"; the other values are written as their
    // ordinals 0 to 2.
    return Value == tidOutros ? QStringLiteral("9") : QString::number(int(Value));
}

QString IndicadorProcessoParaTexto(TOrvoIndicadorProcesso Value)
{
    // As for the deduction indicator, tipOutros (ordinal 3) is written as "9" and the rest as
    // their ordinals.
    return Value == tipOutros ? QStringLiteral("9") : QString::number(int(Value));
}

QString IndicadorObrigacaoParaTexto(TOrvoIndicadorObrigacao Value) { return QString::number(int(Value)); }

int TipoLigacaoParaInteiro(TOrvoTpLigacao Value) { return int(Value); }

QString FinalidadeEmissaoParaTexto(TOrvoFinalidadeEmissaoDocumentoEletronico Value)
{
    switch (Value) {
    case fedcNaoDefinida: return QString();
    case fedcNormal: return QStringLiteral("1");
    case fedcSubstituicao: return QStringLiteral("2");
    case fedcNormalComAjuste: return QStringLiteral("3");
    }
    // The enum is stored in a uint8_t, so a value outside the four enumerators can reach here; it
    // leaves the switch without a return and raises.
    throw EOrvoSPEDFiscalException(
        ConverterTexto(QStringLiteral("TOrvoFinalidadeEmissaoDocumentoEletronico com valor inválido.")));
}

int IndicadorDestinatarioParaInteiro(TOrvoIndicadorDestinatarioAcessante Value)
{
    // The written codes are 1, 2 and 9, not the ordinals 0 to 2.
    switch (Value) {
    case iedaContribuinteICMS: return 1;
    case iedaContribuinteIsentoInscricaoCadastroICMS: return 2;
    case iedaNaoContribuinte: return 9;
    }
    throw EOrvoSPEDFiscalException(
        ConverterTexto(QStringLiteral("TOrvoIndicadorDestinatarioAcessante com valor inválido.")));
}

} // namespace efdicms
