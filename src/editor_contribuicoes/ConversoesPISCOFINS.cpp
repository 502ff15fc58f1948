/*
 * Converts the codes found in the rows of a PIS/COFINS filing into the ordinals of the
 * enumerations that take them, and reads whole numbers and capped text from read rows. Most
 * converters first pass the code to NumeroDoCodigo, give a fixed value for an empty code, map each
 * accepted code to its ordinal and hand any other code to CodigoInvalido. Inteiro falls back to
 * InteiroArredondado when a column's text has decimals.
 */
#include "editor_contribuicoes/ConversoesPISCOFINS.h"

#include "editor_common/ConversoesRegistro.h"
#include "editor_common/LeituraRegistros.h"
#include "platform/core/Exceptions.h"
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include <algorithm>

#include <cmath>
#include <iterator>
#include <limits>

using editorsped::CodigoInvalido;

namespace editorpc {

namespace {
const char* const kNaoInteiro = "\"%1\" não é um número inteiro.";

// The code as a whole number in `n`; false when it is empty. A code that is no whole number stops the file.
bool NumeroDoCodigo(const QString& Codigo, int& n)
{
    // Surrounding blanks are dropped first, so " 2 " reads as 2 and a code of only blanks counts
    // as empty.
    const QString c = Codigo.trimmed();
    if (c.isEmpty())
        return false;
    bool ok = false;
    n = c.toInt(&ok);
    if (!ok)
        CodigoInvalido(Codigo);
    return true;
}
} // namespace

// Codes 1 to 3 become ordinals 0 to 2 (code 3 gives 2); an empty code gives 0, the same as code 1.
int IndicadorIncidenciaTributaria(const QString& Codigo)
{
    int n = 0;
    if (!NumeroDoCodigo(Codigo, n))
        return 0;
    if (n >= 1 && n <= 3)
        return n - 1;
    CodigoInvalido(Codigo);
}

namespace {
// The codes 1 and 2 of a two-valued field as ordinals 0 and 1; empty is 0.
int UmOuDois(const QString& Codigo)
{
    int n = 0;
    // An empty code and code 1 both give 0.
    if (!NumeroDoCodigo(Codigo, n) || n == 1)
        return 0;
    if (n == 2)
        return 1;
    CodigoInvalido(Codigo);
}
} // namespace

int IndicadorApropriacaoCreditos(const QString& Codigo) { return UmOuDois(Codigo); }

int IndicadorTipoContribuicao(const QString& Codigo) { return UmOuDois(Codigo); }

// Code 9 follows 1 and 2 as ordinal 2, so the stored codes are not contiguous; an empty code reads
// as code 1.
int IndicadorRegimeCumulativo(const QString& Codigo)
{
    int n = 0;
    if (!NumeroDoCodigo(Codigo, n))
        return 0;
    switch (n) {
    case 1: return 0;
    case 2: return 1;
    case 9: return 2;
    }
    CodigoInvalido(Codigo);
}

int NaturezaContaContabil(const QString& Codigo)
{
    int n = 0;
    // An empty code and code 9 both give 5, the ordinal after codes 1 to 5, which give 0 to 4.
    if (!NumeroDoCodigo(Codigo, n) || n == 9)
        return 5;
    if (n >= 1 && n <= 5)
        return n - 1;
    CodigoInvalido(Codigo);
}

int SituacaoDocumento(const QString& Codigo)
{
    int n = 0;
    // Codes 0 to 8 are their own ordinals; an empty code gives 0, like code 0.
    if (!NumeroDoCodigo(Codigo, n))
        return 0;
    if (n >= 0 && n <= 8)
        return n;
    CodigoInvalido(Codigo);
}

int IndicadorPagamento(const QString& Codigo)
{
    int n = 0;
    // Empty, 2 and 9 all give 2, while 0 and 1 keep their value.
    if (!NumeroDoCodigo(Codigo, n))
        return 2;
    if (n == 0 || n == 1)
        return n;
    if (n == 2 || n == 9)
        return 2;
    CodigoInvalido(Codigo);
}

int NaturezaBaseCredito(const QString& Codigo)
{
    int n = 0;
    // An empty code and code 0 give 3, the same ordinal as code 3; codes 1 to 18 keep their value.
    if (!NumeroDoCodigo(Codigo, n) || n == 0)
        return 3;
    if (n >= 1 && n <= 18)
        return n;
    CodigoInvalido(Codigo);
}

int SituacaoTributariaICMS(const QString& Codigo)
{
    // A CST (origin 0 to 8 and the tax code) or a CSOSN of the Simples Nacional; the writer's value is found by
    // the code's text, the Simples code's where both read the same ("300", "102": the file says the same).
    static const int kTributacao[] = {0, 2, 10, 15, 20, 30, 40, 41, 50, 51, 53, 60, 61, 70, 90};
    static const int kCsosn[] = {101, 102, 103, 201, 202, 203, 300, 400, 500, 900};
    int n = 0;
    if (!NumeroDoCodigo(Codigo, n))
        return 1;
    // Below 900, the hundreds are the origin and the last two digits must be a tax code: 141 is
    // origin 1 with tax code 41, so it is taken.
    const bool cst = n >= 0 && n < 900 && std::find(std::begin(kTributacao), std::end(kTributacao), n % 100) !=
                                              std::end(kTributacao);
    if (cst || std::find(std::begin(kCsosn), std::end(kCsosn), n) != std::end(kCsosn)) {
        // Padding turns 41 into "041" to match the table's text. The search runs from the last
        // entry down and stops before index 0, so a later entry wins where two read the same, and
        // no match reaches CodigoInvalido.
        const QString texto = QString::number(n).rightJustified(3, u'0');
        for (int i = int(std::size(efdpc::CodigosCstIcms)) - 1; i > 0; --i)
            if (texto == QStringView(efdpc::CodigosCstIcms[i]))
                return i;
    }
    CodigoInvalido(Codigo);
}

int SituacaoTributariaPIS(const QString& Codigo)
{
    int n = 0;
    if (!NumeroDoCodigo(Codigo, n))
        return 32;
    if (n >= 1 && n <= 9) return n - 1;
    if (n == 49) return 9;
    if (n >= 50 && n <= 56) return n - 40;
    if (n >= 60 && n <= 67) return n - 43;
    if (n >= 70 && n <= 75) return n - 45;
    if (n == 98) return 31;
    if (n == 99) return 32;
    CodigoInvalido(Codigo);
}

int SituacaoTributariaCOFINS(const QString& Codigo) { return SituacaoTributariaPIS(Codigo); }

int SituacaoTributariaIPI(const QString& Codigo)
{
    int n = 0;
    if (!NumeroDoCodigo(Codigo, n))
        return 13;
    if (n >= 0 && n <= 5) return n;
    if (n == 49) return 6;
    if (n >= 50 && n <= 55) return n - 43;
    if (n == 99) return 13;
    CodigoInvalido(Codigo);
}

int IndicadorFrete(const QString& Codigo)
{
    // Stored: 0 third parties, 1 issuer, 2 recipient, 9 no freight.
    int n = 0;
    // An empty code gives 6, one past the ordinal of code 9 (5), so it stays apart from a stored
    // "no freight".
    if (!NumeroDoCodigo(Codigo, n))
        return 6;
    switch (n) {
    case 0: return 2;
    case 1: return 0;
    case 2: return 1;
    case 9: return 5;
    }
    CodigoInvalido(Codigo);
}

int CodigoContribuicao(const QString& Codigo)
{
    static const int kCodigos[] = {1, 2, 3, 4, 31, 32, 51, 52, 53, 54, 70, 71, 72, 99};
    int n = 0;
    if (!NumeroDoCodigo(Codigo, n))
        return 0;
    // The code's position in kCodigos is its ordinal: 31 gives 4, 99 gives 13; an empty code gives
    // 0, like code 1.
    for (int i = 0; i < int(std::size(kCodigos)); ++i)
        if (n == kCodigos[i])
            return i;
    CodigoInvalido(Codigo);
}

int InteiroDeTexto(const QString& Texto)
{
    bool ok = false;
    // An empty or blank text has no default here: toInt fails and the message quotes the text as
    // given.
    const int n = Texto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QString::fromUtf8(kNaoInteiro).arg(Texto));
    return n;
}

int IndicadorMovimento(const QString& Codigo)
{
    // An empty code is refused through InteiroDeTexto, and only 0 and 1 pass.
    const int n = InteiroDeTexto(Codigo);
    if (n != 0 && n != 1)
        CodigoInvalido(Codigo);
    return n;
}

int Inteiro(editorsped::TRegistrosLidos& Linha, const char* Coluna)
{
    if (Linha.Nulo(Coluna))
        return 0;
    const QString texto = Linha.Texto(Coluna);
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // A number column with decimals gives its nearest whole number; a text that is no number stops the file.
    return ok ? n : InteiroArredondado(Linha, Coluna);
}

int InteiroArredondado(editorsped::TRegistrosLidos& Linha, const char* Coluna)
{
    // nearbyint follows the current rounding mode, which by default sends halves to even (2.5
    // gives 2). Comparisons with NaN fail, so the range test refuses it too.
    const double v = std::nearbyint(Linha.Real(Coluna));
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
        throw EConvertError(QString::fromUtf8(kNaoInteiro).arg(Linha.Texto(Coluna)));
    return static_cast<int>(v);
}

// Only the first 255 characters are kept; shorter text comes back whole.
QString Texto255(editorsped::TRegistrosLidos& Linha, const char* Coluna) { return Linha.Texto(Coluna).left(255); }

} // namespace editorpc
