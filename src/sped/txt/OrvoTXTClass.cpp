#include "sped/txt/OrvoTXTClass.h"
#include "sped/txt/OrvoTXTRotinas.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/StrUtils.h"
#include "platform/core/Variant.h"
#include "platform/core/Win1252.h"

#include <QFile>
#include <QStringConverter>

namespace {

struct MaskInfo {
    bool digitsOnly;
    int decimals;
    bool grouped;
};

MaskInfo ParseMask(const QString& mask)
{
    if (mask.isEmpty() || mask == u"#") return {true, 0, false};
    const qsizetype dot = mask.indexOf(u'.');
    return {false, dot < 0 ? 0 : int(mask.size() - dot - 1), mask.contains(u',')};
}

// Control characters inside a text value would split a field or a line: they become blanks.
QString BlankControls(const QString& value)
{
    QString out = value;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) c = u' ';
    }
    return out;
}

} // namespace

int TOrvoTXTClass::Add(const QString& AString, bool AddDelimiter)
{
    QString s = FTrimString ? Trim(AString) : AString;
    if (s.isEmpty()) return -1;
    if (AddDelimiter) s += FDelimitador;
    FConteudo.append(s);
    const int index = int(FConteudo.size()) - 1;
    if (FLinhasBuffer > 0 && FConteudo.size() >= FLinhasBuffer) WriteBuffer();
    return index;
}

void TOrvoTXTClass::WriteBuffer()
{
    if (FNomeArquivo.isEmpty())
        throw EOrvoTXTClassErro(ConverterTexto(QStringLiteral("\"NomeArquivo\" não especificado")));
    QString text;
    qsizetype size = 0;
    for (const QString& line : FConteudo) size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : FConteudo) {
        text += line;
        text += QLatin1String("\r\n");
    }
    const QByteArray bytes = Win1252::encode(text);
    QFile file(FNomeArquivo);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(FNomeArquivo, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EInOutError(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(FNomeArquivo, file.errorString()));
    file.close();
    if (FLinhasBuffer > 0) FConteudo.clear();
}

void TOrvoTXTClass::LoadFromFile()
{
    if (FNomeArquivo.isEmpty())
        throw EOrvoTXTClassErro(ConverterTexto(QStringLiteral("\"Nome do Arquivo\" não especificado")));
    QFile file(FNomeArquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(FNomeArquivo, file.errorString()));
    const QByteArray bytes = file.readAll();
    QString text;
    if (auto enc = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*enc);
        text = decoder(bytes);
        if (!text.isEmpty() && text[0] == QChar(0xFEFF)) text.remove(0, 1);
    } else {
        text = Win1252::decode(bytes);
    }
    FConteudo.clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype i = start;
        while (i < n && text[i] != u'\r' && text[i] != u'\n') ++i;
        FConteudo.append(text.mid(start, i - start));
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
}

void TOrvoTXTClass::Reset()
{
    FConteudo.clear();
    if (!FNomeArquivo.isEmpty() && QFile::exists(FNomeArquivo)) QFile::remove(FNomeArquivo);
}

void TOrvoTXTClass::Check(bool Condicao, const QString& Msg) const
{
    if (!Condicao && FOnError) FOnError(ConverterTexto(Msg));
}

void TOrvoTXTClass::Check(bool Condicao, const QString& Msg, std::initializer_list<FormatArg> Args) const
{
    const QString text = Format(ConverterTexto(Msg), Args);
    Check(Condicao, text);
}

QString TOrvoTXTClass::LFill(const QString& Value, int Size, bool Nulo, char16_t Caracter) const
{
    if (Nulo && Value.isEmpty()) return FDelimitador;
    QString s = BlankControls(Value);
    if (FReplaceDelimitador && !FDelimitador.isEmpty()) s.remove(FDelimitador);
    if (FTrimString) s = Trim(s);
    if (Size > 0 && s.size() > Size) s.truncate(Size);
    else if (s.size() < Size) s.prepend(QString(Size - s.size(), Caracter));
    return FDelimitador + s;
}

QString TOrvoTXTClass::DigitsPath(long double Value, int Size, int Decimal, bool Nulo, char16_t Caracter) const
{
    QString s = FormatFixed(Value, Decimal);
    if (Decimal > 0) s.remove(s.size() - Decimal - 1, 1);
    if (!Nulo) return LFill(s, Size, false, Caracter);
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return LFill(static_cast<int64_t>(v), Size, true, Caracter);
}

QString TOrvoTXTClass::LFill(long double Value, int Size, int Decimal, bool Nulo, char16_t Caracter,
                             const QString& Mascara) const
{
    if (Nulo && Value == 0) return FDelimitador;
    const MaskInfo m = ParseMask(Mascara.isEmpty() ? FCurMascara : Mascara);
    if (m.digitsOnly) return DigitsPath(Value, Size, Decimal, Nulo, Caracter);
    return FDelimitador + FormatFixedRaw4(RoundToRaw4(Value), m.decimals, m.grouped);
}

QString TOrvoTXTClass::LFill(Currency Value, int Size, int Decimal, bool Nulo, char16_t Caracter,
                             const QString& Mascara) const
{
    if (Nulo && Value.raw() == 0) return FDelimitador;
    const MaskInfo m = ParseMask(Mascara.isEmpty() ? FCurMascara : Mascara);
    if (m.digitsOnly) return DigitsPath(Value.ToLongDouble(), Size, Decimal, Nulo, Caracter);
    return FDelimitador + FormatFixedRaw4(Value.raw(), m.decimals, m.grouped);
}

QString TOrvoTXTClass::LFill(int64_t Value, int Size, bool Nulo, char16_t Caracter) const
{
    if (Nulo && Value == 0) return FDelimitador;
    return LFill(QString::number(static_cast<qlonglong>(Value)), Size, false, Caracter);
}

QString TOrvoTXTClass::LFill(TDateTime Value, const QString& Mask, bool Nulo) const
{
    if (Nulo && Value.Value == 0) return FDelimitador;
    return FDelimitador + FormatDateTime(Mask, Value);
}

QString TOrvoTXTClass::RFill(const QString& Value, int Size, char16_t Caracter) const
{
    QString s = BlankControls(Value);
    if (FTrimString) s = Trim(s);
    if (s.size() > Size) s.truncate(Size);
    else s.append(QString(Size - s.size(), QChar(Caracter)));
    if (Caracter == u'?') s.replace(u' ', u'?');
    return FDelimitador + s;
}

QString TOrvoTXTClass::DFill(double Value, int Decimal, bool Nulo) const
{
    if (Nulo && Value == 0) return FDelimitador;
    return FDelimitador + FormatFixed(Value, Decimal);
}

QString TOrvoTXTClass::VDFill(const QVariant& Value, int Decimal) const
{
    if (VarIsNull(Value)) return FDelimitador;
    // A text variant is refused as by VLFill rather than guessed at.
    if (!VarIsNumeric(Value))
        throw EOrvoTXTClassErro(ConverterTexto(QStringLiteral("Parâmetro \"Value\" não possui um valor numérico.")));
    return DFill(static_cast<double>(VarToLongDouble(Value)), Decimal, false);
}

QString TOrvoTXTClass::VLFill(const QVariant& Value, int Size, int Decimal, char16_t Caracter, const QString& Mascara) const
{
    if (VarIsNull(Value)) return FDelimitador;
    if (!VarIsNumeric(Value))
        throw EOrvoTXTClassErro(ConverterTexto(QStringLiteral("Parâmetro \"Value\" não possui um valor numérico.")));
    if (Value.metaType() == QMetaType::fromType<Currency>())
        return LFill(Value.value<Currency>(), Size, Decimal, false, Caracter, Mascara);
    return LFill(VarToLongDouble(Value), Size, Decimal, false, Caracter, Mascara);
}

TLinha& TLinha::vf(const QVariant& v, int D)
{
    S += W.VDFill(v, D);
    return *this;
}

TLinha& TLinha::vn(const QVariant& v, const QString& mask)
{
    S += W.VLFill(v, 0, 2, u'0', mask);
    return *this;
}

TLinha& TLinha::vn(const QVariant& v, int size, int dec)
{
    S += W.VLFill(v, size, dec, u'0', QString());
    return *this;
}
