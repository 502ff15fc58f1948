#include "editor_contribuicoes/ConversoesPISCOFINS.h"

#include "editor_common/ConversoesRegistro.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Dataset.h"

#include <cmath>
#include <limits>

namespace editorpc {

namespace {
const char* const kInteiroInvalido = "'%1' is not a valid integer value";

int NumeroOu(const QString& Codigo, int Padrao)
{
    bool ok = false;
    const int n = Codigo.trimmed().toInt(&ok);
    return ok ? n : Padrao;
}
} // namespace

int IndicadorIncidenciaTributaria(const QString& Codigo)
{
    const int n = NumeroOu(Codigo, 0);
    return n >= 1 && n <= 3 ? n - 1 : 0;
}

int IndicadorApropriacaoCreditos(const QString& Codigo) { return NumeroOu(Codigo, 0) == 2 ? 1 : 0; }

int IndicadorTipoContribuicao(const QString& Codigo) { return NumeroOu(Codigo, 0) == 2 ? 1 : 0; }

int IndicadorRegimeCumulativo(const QString& Codigo)
{
    switch (NumeroOu(Codigo, 0)) {
    case 2: return 1;
    case 9: return 2;
    default: return 0;
    }
}

int NaturezaContaContabil(const QString& Codigo)
{
    const int n = NumeroOu(Codigo, 0);
    return n >= 1 && n <= 5 ? n - 1 : 5;
}

int SituacaoDocumento(const QString& Codigo)
{
    const int n = NumeroOu(Codigo, 0);
    return n >= 1 && n <= 8 ? n : 0;
}

int IndicadorPagamento(const QString& Codigo)
{
    const int n = NumeroOu(Codigo, -1);
    return n == 0 || n == 1 ? n : 2;
}

int NaturezaBaseCredito(const QString& Codigo)
{
    const int n = NumeroOu(Codigo, 0);
    if (n == 0)
        return 3;
    return n >= 1 && n <= 18 ? n : 0;
}

int SituacaoTributariaICMS(const QString& Codigo)
{
    static const int kNacional[] = {0, 10, 20, 30, 40, 41, 50, 51, 60, 70, 90};
    static const int kEstrangeira[] = {0, 10, 20, 30, 40, 41, 50, 51, 60, 70, 90};
    const int n = NumeroOu(Codigo, 0);
    // Origin 0: ordinals 1 (00) to 11 (90); origins 1 and 2: 12 to 22 and 23 to 33.
    for (int i = 1; i < 11; ++i)
        if (n == kNacional[i])
            return i + 1;
    for (int origem = 1; origem <= 2; ++origem)
        for (int i = 0; i < 11; ++i)
            if (n == origem * 100 + kEstrangeira[i])
                return origem * 11 + 1 + i;
    switch (n) {
    case 101: return 100;
    case 102: return 101;
    case 103: return 102;
    case 201: return 103;
    case 202: return 104;
    case 203: return 105;
    case 300: return 106;
    case 400: return 107;
    case 500: return 108;
    case 900: return 109;
    default: return 1;
    }
}

int SituacaoTributariaPIS(const QString& Codigo)
{
    const int n = NumeroOu(Codigo, 0);
    if (n >= 1 && n <= 9) return n - 1;
    if (n == 49) return 9;
    if (n >= 50 && n <= 56) return n - 40;
    if (n >= 60 && n <= 67) return n - 43;
    if (n >= 70 && n <= 75) return n - 45;
    if (n == 98) return 31;
    return 32;
}

int SituacaoTributariaCOFINS(const QString& Codigo) { return SituacaoTributariaPIS(Codigo); }

int SituacaoTributariaIPI(const QString& Codigo)
{
    const int n = NumeroOu(Codigo, -1);
    if (n >= 0 && n <= 5) return n;
    if (n == 49) return 6;
    if (n >= 50 && n <= 55) return n - 43;
    return 13;
}

int IndicadorFrete(const QString& Codigo)
{
    // Stored: 0 third parties, 1 issuer, 2 recipient, 9 no freight.
    switch (NumeroOu(Codigo, -1)) {
    case 0: return 2;
    case 1: return 0;
    case 2: return 1;
    case 9: return 5;
    default: return 6;
    }
}

int CodigoContribuicao(const QString& Codigo)
{
    static const int kCodigos[] = {1, 2, 3, 4, 31, 32, 51, 52, 53, 54, 70, 71, 72, 99};
    const int n = NumeroOu(Codigo, -1);
    for (int i = 1; i < int(std::size(kCodigos)); ++i)
        if (n == kCodigos[i])
            return i;
    return 0;
}

int InteiroDeTexto(const QString& Texto)
{
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QString::fromLatin1(kInteiroInvalido).arg(Texto));
    return n;
}

int Inteiro(Dataset& ds, const char* Coluna)
{
    const Field& f = ds.FieldByName(QLatin1String(Coluna));
    if (f.IsNull())
        return 0;
    if (f.DataType() == ftString || f.DataType() == ftMemo)
        return InteiroDeTexto(f.AsString());
    return f.AsInteger();
}

int InteiroArredondado(Dataset& ds, const char* Coluna)
{
    const double v = std::nearbyint(ds.FieldByName(QLatin1String(Coluna)).AsFloat());
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
        throw EConvertError(QString::fromLatin1(kInteiroInvalido).arg(v));
    return static_cast<int>(v);
}

int Ordinal(Dataset& ds, const char* Coluna, int Quantidade, const char* Registro)
{
    return editorsped::Ordinal(ds.FieldByName(QLatin1String(Coluna)), Quantidade, QLatin1String(Registro));
}

int IndicadorMovimento(const QString& Codigo, const char* Registro)
{
    const int n = InteiroDeTexto(Codigo);
    if (n != 0 && n != 1)
        editorsped::ValorInvalido(QLatin1String(Registro), QStringLiteral("IND_MOV"), Codigo);
    return n;
}

QString Texto255(Dataset& ds, const char* Coluna) { return ds.FieldByName(QLatin1String(Coluna)).AsString().left(255); }

} // namespace editorpc
