/*
 * Holds the code tables and converters that turn enumeration ordinals into file codes, together
 * with the error helpers, the layout version lookup and the Variant value helper. Most converters
 * index a table through Codigo, which raises RaiseValorInvalido for an ordinal outside the table.
 * CodSit, IndAJ, IndTipoOper and NatBcCred format the ordinal itself instead. OrigemProcesso and
 * IndFrt never raise. VersaoLeiauteDoPeriodo and InicioDoLeiaute share kVersoes and both depend on
 * its entries being ordered latest first.
 */
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "sped/txt/OrvoTXTRotinas.h"

#include <QVariant>
#include <iterator>

namespace efdpc {

// The empty last entry is the code for opNenhum.
const char16_t* const TabelaOrigemProcesso[4] = {u"1", u"3", u"9", u""};

// Index i holds the code of enumeration value i. The 34th entry is empty, for stpisNenhum.
const char16_t* const CodigosCstPis[34] = {
    u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09", u"49", u"50", u"51",
    u"52", u"53", u"54", u"55", u"56", u"60", u"61", u"62", u"63", u"64", u"65", u"66",
    u"67", u"70", u"71", u"72", u"73", u"74", u"75", u"98", u"99", u"",
};
const char16_t* const CodigosCstCofins[34] = {
    u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09", u"49", u"50", u"51",
    u"52", u"53", u"54", u"55", u"56", u"60", u"61", u"62", u"63", u"64", u"65", u"66",
    u"67", u"70", u"71", u"72", u"73", u"74", u"75", u"98", u"99", u"",
};
// The last entry, the empty one, belongs to stpiscofinsNenhum.
const char16_t* const CodigosCstPisCofins[8] = {u"01", u"06", u"07", u"08", u"09", u"49", u"99", u""};
// Here the empty code comes first, because sticmsNenhum is ordinal 0.
const char16_t* const CodigosCstIcms[144] = {u"", u"000", u"010", u"020", u"030", u"040", u"041", u"050", u"051", u"060", u"070", u"090", u"100", u"110", u"120", u"130", u"140", u"141", u"150", u"151", u"160", u"170", u"190", u"200", u"210", u"220", u"230", u"240", u"241", u"250", u"251", u"260", u"270", u"290", u"300", u"310", u"320", u"330", u"340", u"341", u"350", u"351", u"360", u"370", u"390", u"400", u"410", u"420", u"430", u"440", u"441", u"450", u"451", u"460", u"470", u"490", u"500", u"510", u"520", u"530", u"540", u"541", u"550", u"551", u"560", u"570", u"590", u"600", u"610", u"620", u"630", u"640", u"641", u"650", u"651", u"660", u"670", u"690", u"700", u"710", u"720", u"730", u"740", u"741", u"750", u"751", u"760", u"770", u"790", u"800", u"810", u"820", u"830", u"840", u"841", u"850", u"851", u"860", u"870", u"890", u"101", u"102", u"103", u"201", u"202", u"203", u"300", u"400", u"500", u"900", u"002", u"015", u"053", u"061", u"115", u"153", u"161", u"215", u"253", u"261", u"302", u"315", u"353", u"361", u"402", u"415", u"453", u"461", u"502", u"515", u"553", u"561", u"602", u"615", u"653", u"661", u"702", u"715", u"753", u"761", u"802", u"815", u"853", u"861"};
// The empty last entry is for stipiVazio.
const char16_t* const CodigosCstIpi[15] = {u"00", u"01", u"02", u"03", u"04", u"05", u"49", u"50",
                                           u"51", u"52", u"53", u"54", u"55", u"99", u""};

void RaiseErro(const QString& Mensagem) { throw Exception(ConverterTexto(Mensagem)); }

void RaiseValorInvalido(const char16_t* Tipo)
{
    // The type name fills %1, for example "TOrvoCstPis".
    RaiseErro(QStringLiteral("Valor informado inválido para ser convertido em %1").arg(QString::fromUtf16(Tipo)));
}

namespace {

// The code of an ordinal from a converter's own table; an ordinal outside it raises the converter's message.
template <size_t N>
QString Codigo(const char16_t* const (&Tabela)[N], int Ordinal, const char16_t* Tipo)
{
    // RaiseValorInvalido never returns, so an out-of-range ordinal never reaches the array index.
    // N is deduced from the table itself.
    if (Ordinal < 0 || Ordinal >= int(N)) RaiseValorInvalido(Tipo);
    return QString::fromUtf16(Tabela[Ordinal]);
}

} // namespace

QString CodVerParaTexto(TOrvoCodVer Value)
{
    // Versions 1.01 and 2.00 of the layout share the code "002".
    static const char16_t* const T[] = {u"001", u"002", u"002", u"003", u"004", u"005", u"006"};
    // For example, vlVersao200 (ordinal 2) gives "002", and vlVersao320 (ordinal 6) gives "006".
    return Codigo(T, Value, u"TOrvoCodVer");
}

namespace {

// Each version from the first period it is in force for; the latest first.
const struct {
    int Ano, Mes;
    TOrvoCodVer Versao;
} kVersoes[] = {{2020, 1, vlVersao320}, {2019, 1, vlVersao310}, {2018, 6, vlVersao202}, {2012, 7, vlVersao201},
                {2011, 4, vlVersao200}};

} // namespace

// For example, a period ending 2019-03-31 misses 2020-01 but reaches 2019-01, giving vlVersao310.
// A period ending before 2011-04 falls through to vlVersao200.
TOrvoCodVer VersaoLeiauteDoPeriodo(TDateTime DT_FIN)
{
    // The validator takes the version in force on the period's last day.
    const TDateTime fim = DateOf(DT_FIN);
    for (const auto& v : kVersoes)
        if (fim >= EncodeDate(v.Ano, v.Mes, 1)) return v.Versao;
    return vlVersao200;
}

TDateTime InicioDoLeiaute()
{
    // The last entry of kVersoes is the oldest one, so this gives 2011-04-01.
    const auto& primeira = std::end(kVersoes)[-1];
    return EncodeDate(primeira.Ano, primeira.Mes, 1);
}

// Pads the ordinal to two digits with no table check; for example, sdfEspecial (8) gives "08".
QString CodSitParaTexto(TOrvoCodSit Value) { return QString::number(int(Value)).rightJustified(2, u'0'); }

QString CodSitFParaTexto(TOrvoCodSitF Value)
{
    static const char16_t* const T[] = {u"00", u"02", u"99"};
    return Codigo(T, Value, u"TOrvoCodSitF");
}

QString OrigemProcessoParaTexto(TOrvoOrigemProcesso Value)
{
    // Outside the table the field stays empty.
    if (int(Value) >= int(std::size(TabelaOrigemProcesso))) return QString();
    return QString::fromUtf16(TabelaOrigemProcesso[Value]);
}

// For example, indAjReducao gives "0" and indAjAcressimo gives "1".
QString IndAJParaTexto(TOrvoIndAJ Value) { return QString::number(int(Value)); }

QString CodContParaTexto(TOrvoCodCont Value)
{
    static const char16_t* const T[] = {u"01", u"02", u"03", u"04", u"31", u"32", u"51",
                                        u"52", u"53", u"54", u"70", u"71", u"72", u"99"};
    return Codigo(T, Value, u"TOrvoCodCont");
}

QString IndTipCoopParaTexto(TOrvoIndTipCoop Value)
{
    static const char16_t* const T[] = {u"01", u"02", u"03", u"04", u"05", u"06", u"99"};
    return Codigo(T, Value, u"TOrvoIndTipCoop");
}

QString CodAjBaseCalcParaTexto(TOrvoTabCodAjBaseCalcContrib Value)
{
    static const char16_t* const T[] = {u"01", u"02", u"21", u"41", u"42"};
    return Codigo(T, Value, u"TOrvoTabCodAjBaseCalcContrib");
}

QString IndicadorApropAjusteParaTexto(TOrvoIndicadorApropAjuste Value)
{
    static const char16_t* const T[] = {u"01", u"02", u"03"};
    return Codigo(T, Value, u"TOrvoIndicadorApropAjuste");
}

QString NatBcCredParaTexto(TOrvoNatBcCred Value)
{
    const int n = int(Value);
    // For example, bccAqBensRevenda (1) gives "01" and bccEstoqueAberturaBens (18) gives "18".
    if (n <= int(bccVazio) || n > int(bccEstoqueAberturaBens)) return QString();
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString CstPisParaTexto(TOrvoCstPis Value) { return Codigo(CodigosCstPis, Value, u"TOrvoCstPis"); }
QString CstCofinsParaTexto(TOrvoCstCofins Value) { return Codigo(CodigosCstCofins, Value, u"TOrvoCstCofins"); }
QString CstPisCofinsParaTexto(TOrvoCstPisCofins Value)
{
    return Codigo(CodigosCstPisCofins, Value, u"TOrvoCstPisCofins");
}
QString CstIcmsParaTexto(TOrvoCstIcms Value) { return Codigo(CodigosCstIcms, Value, u"TOrvoCstIcms"); }
QString CstIpiParaTexto(TOrvoCstIpi Value) { return Codigo(CodigosCstIpi, Value, u"TOrvoCstIpi"); }

// For example, tpEntradaAquisicao gives "0" and tpSaidaPrestacao gives "1".
QString IndTipoOperParaTexto(TOrvoIndTipoOper Value) { return QString::number(int(Value)); }

QString IndFrtParaTexto(TOrvoIndFrt Value)
{
    static const char16_t* const T[] = {u"0", u"1", u"2", u"3", u"4", u"9", u""};
    // Beyond the table, the ordinal itself is written instead of raising. Within it,
    // tfSemCobrancaFrete (5) gives "9" and tfNenhum gives an empty field.
    if (int(Value) >= int(std::size(T))) return QString::number(int(Value));
    return QString::fromUtf16(T[Value]);
}

long double ValorVariant(const QVariant& Value)
{
    // Null is checked first, so a database NULL yields 0 rather than a conversion error.
    if (VarIsNull(Value)) return 0;
    return VarToLongDouble(Value);
}

TDateTime Data(int Ano, int Mes, int Dia) { return EncodeDate(Ano, Mes, Dia); }

} // namespace efdpc
