/*
 * Formats field values into delimited lines and writes batches of those lines to the output in
 * Windows-1252 with CRLF endings. A line is built in a TTextoLinha, whose Espaco hands out raw
 * room at its end and whose Devolver gives back the unused part. Each Put* method appends a
 * delimiter and one formatted value; each LFill/DFill/VLFill/VDFill wrapper runs one Put into a
 * fresh buffer and takes its text. Add trims a finished line and stores it in FConteudo, and
 * WriteBuffer encodes and writes the batch. With a batch size set, Add flushes automatically and
 * WriteBuffer recycles small strings for LinhaLivre.
 */
#include "sped/txt/OrvoTXTClass.h"
#include "sped/txt/OrvoArquivoSaida.h"
#include "sped/txt/OrvoTXTRotinas.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/StrUtils.h"
#include "platform/core/Variant.h"
#include "platform/core/Win1252.h"

#include <QFile>
#include <QStringConverter>
#include <algorithm>
#include <cstring>

namespace {

// The characters of a text as they are: QString::utf16() would copy a literal's text to terminate it.
const char16_t* Chars(const QString& s) { return reinterpret_cast<const char16_t*>(s.constData()); }

// Control characters inside a text value would split a field or a line: they become blanks.
QString BlankControls(const QString& value)
{
    QString out = value;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // 0x7F to 0x9F covers DEL and the C1 control range.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) c = u' ';
    }
    return out;
}

} // namespace

TOrvoTXTClass::TMascara TOrvoTXTClass::ParseMask(const QString& mask)
{
    const qsizetype n = mask.size();
    const char16_t* p = Chars(mask);
    // An empty mask or "#" means digits only, so PutNumero sends the value through DigitsPath.
    if (n == 0 || (n == 1 && p[0] == u'#')) return {true, 0, false};
    qsizetype dot = -1;
    bool grouped = false;
    for (qsizetype i = 0; i < n; ++i) {
        // Only the first '.' counts. The decimals are the characters after it, and a comma
        // anywhere sets grouping: "#,##0.00" has n = 8 and the dot at 5, giving 2 decimals,
        // grouped.
        if (p[i] == u'.' && dot < 0) dot = i;
        else if (p[i] == u',') grouped = true;
    }
    return {false, dot < 0 ? 0 : int(n - dot - 1), grouped};
}

void TOrvoTXTClass::SetCurMascara(const QString& Value)
{
    FCurMascara = Value;
    // The parsed form is cached so that PutNumero, called with an empty mask, does not parse for
    // every value.
    FCurInfo = ParseMask(Value);
}

void TTextoLinha::Crescer(qsizetype n)
{
    // FS holds FN characters (or more, the room) that stay; a shared FS detaches here.
    FS.resize(std::max({FN + n, 2 * FCap, qsizetype(64)}));
    // Extending to the capacity makes the whole allocation usable room, and FCap records that
    // room.
    FS.resize(FS.capacity());
    FP = reinterpret_cast<char16_t*>(FS.data());
    FCap = FS.size();
}

void TTextoLinha::Acrescentar(QStringView v)
{
    const qsizetype n = v.size();
    // An empty view reserves nothing.
    if (n > 0) std::memcpy(Espaco(n), v.utf16(), sizeof(char16_t) * size_t(n));
}

const QString& TTextoLinha::Texto() const
{
    // FS may extend past FN with unused room; cutting it to FN leaves exactly the line's text.
    if (FS.size() != FN) FS.resize(FN);
    FP = nullptr; // the caller may keep a copy: the next write goes through Crescer, which detaches
    FCap = 0;
    return FS;
}

QString TTextoLinha::Tomar()
{
    Texto();
    // The text is moved out, and FN is reset to 0 so that the next line starts empty.
    QString s = std::move(FS);
    FS = QString();
    FN = 0;
    return s;
}

void TOrvoTXTClass::PutPeca(TTextoLinha& Out, QStringView Value) const
{
    const qsizetype dl = FDelimitador.size(), n = Value.size();
    // One reservation holds both the delimiter and the value; a single-character delimiter is
    // stored directly.
    char16_t* p = Out.Espaco(dl + n);
    if (dl == 1) *p = Chars(FDelimitador)[0];
    else if (dl > 0) std::memcpy(p, Chars(FDelimitador), sizeof(char16_t) * size_t(dl));
    if (n > 0) std::memcpy(p + dl, Value.utf16(), sizeof(char16_t) * size_t(n));
}

int TOrvoTXTClass::Add(const QString& AString, bool AddDelimiter) { return Add(QString(AString), AddDelimiter); }

int TOrvoTXTClass::Add(QString&& AString, bool AddDelimiter)
{
    QString s = std::move(AString);
    // Characters up to 0x20 are trimmed from both ends. A line of blanks becomes empty and is
    // refused at the check below, which EscreverLinha and EscreverEvento read as not written.
    if (FTrimString) {
        const QChar* c = s.constData(); // read-only: a shared line is not copied just to look at it
        qsizetype b = 0, e = s.size();
        while (b < e && c[b].unicode() <= 0x20) ++b;
        while (e > b && c[e - 1].unicode() <= 0x20) --e;
        // The end is cut before the front is removed, so that e still indexes the original text.
        if (e < s.size()) s.truncate(e);
        if (b > 0) s.remove(0, b);
    }
    if (s.isEmpty()) return -1;
    if (AddDelimiter) {
        const qsizetype dl = FDelimitador.size();
        // The delimiter also closes the line: "|A|B" becomes "|A|B|".
        if (dl > 0) std::memcpy(AppendRoom(s, dl), Chars(FDelimitador), sizeof(char16_t) * size_t(dl));
    }
    FConteudo.append(std::move(s));
    const int index = int(FConteudo.size()) - 1;
    // The index is taken before a possible flush, so after a flush it no longer points into
    // FConteudo; the writers in OrvoSped.h test only whether it is at least 0.
    if (FLinhasBuffer > 0 && FConteudo.size() >= FLinhasBuffer) WriteBuffer();
    return index;
}

void TOrvoTXTClass::WriteBuffer()
{
    // Output needs either an attached output file object or a file name to append to.
    if (!FSaida && FNomeArquivo.isEmpty())
        throw EOrvoTXTClassErro(ConverterTexto(QStringLiteral("\"NomeArquivo\" não especificado")));
    // One buffer per batch, encoded line by line (a character never takes more than one byte).
    qsizetype size = 0;
    // Two bytes per line are added for CR and LF.
    for (const QString& line : FConteudo) size += line.size() + 2;
    FBytes.resize(size);
    char* const begin = FBytes.data();
    char* p = begin;
    for (const QString& line : FConteudo) {
        // encodeTo returns the number of bytes it wrote, which advances p.
        p += Win1252::encodeTo(line, p);
        *p++ = '\r';
        *p++ = '\n';
    }
    // The batch is one block: it goes to the file in one write.
    if (FSaida)
        FSaida->Escrever(begin, p - begin);
    else
        AcrescentarAoArquivo(FNomeArquivo, begin, p - begin);
    // Without a batch size the lines stay in FConteudo after writing, and the caller clears them.
    // With one, strings up to four times ReservaLinha are kept for reuse, up to the batch size,
    // and larger ones are freed.
    if (FLinhasBuffer > 0) {
        for (QString& line : FConteudo)
            if (FLivres.size() < FLinhasBuffer && line.capacity() <= 4 * ReservaLinha) FLivres.append(std::move(line));
        FConteudo.clear();
    }
    // Example: after a 10 MB batch, a 1 KB batch leaves capacity above 4 KB plus 1 MiB, so the
    // buffer is released.
    if (FBytes.capacity() > 4 * size + (1 << 20)) FBytes = QByteArray(); // after an unusually large batch
}

QString TOrvoTXTClass::LinhaLivre() const
{
    // A recycled string from an earlier batch is preferred over a new one that reserves
    // ReservaLinha.
    if (!FLivres.isEmpty()) return FLivres.takeLast();
    QString s;
    s.reserve(ReservaLinha);
    return s;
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
    // A recognised byte-order mark selects a Unicode decoding; bytes without one are read as
    // Windows-1252.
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
    // CR, LF and CRLF each end a line. "A\n\nB" gives "A", "" and "B", and a final line ending
    // adds no empty line.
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
    // Without a file name, only the lines in memory are cleared.
    if (FNomeArquivo.isEmpty()) return;
    // The file is only ever appended to: one that cannot be deleted would take the new lines after the old.
    QFile file(FNomeArquivo);
    if (file.exists() && !file.remove())
        throw EInOutError(QStringLiteral("Não foi possível apagar o arquivo \"%1\": %2").arg(FNomeArquivo, file.errorString()));
}

void TOrvoTXTClass::Check(bool Condicao, const QString& Msg) const
{
    // A failing check only reaches FOnError; with no handler set, it passes silently.
    if (!Condicao && FOnError) FOnError(ConverterTexto(Msg));
}

void TOrvoTXTClass::Check(bool Condicao, const QString& Msg, std::initializer_list<FormatArg> Args) const
{
    // The message is formatted even when the condition holds.
    const QString text = Format(ConverterTexto(Msg), Args);
    Check(Condicao, text);
}

QString TOrvoTXTClass::OndeNoEditor(const QString& Registro) const
{
    const QString onde = FOndeNoEditor ? FOndeNoEditor(Registro) : QString();
    // An empty answer from the handler also falls back to the generic place.
    return onde.isEmpty() ? QStringLiteral("no editor da escrituração") : onde;
}

void TOrvoTXTClass::PutTexto(TTextoLinha& Out, QStringView Value, int Size, bool Nulo, char16_t Caracter) const
{
    const qsizetype n = Value.size();
    // A null-allowed empty value becomes a bare delimiter, which is an empty field.
    if (Nulo && n == 0) {
        PutPeca(Out, {});
        return;
    }
    // The usual value has no control character (which becomes a blank) and no delimiter to remove: it goes in
    // as a slice, only blanks can be trimmed. A value that holds the first character of a removed delimiter
    // takes the full path, which removes the whole delimiter where it occurs.
    const char16_t* v = Value.utf16();
    const char16_t remover = FReplaceDelimitador && !FDelimitador.isEmpty() ? Chars(FDelimitador)[0] : 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = v[i];
        // Subtracting 0x7F wraps to large values below 0x7F, so one comparison covers 0x7F to
        // 0x9F: 0x50 gives 0xFFD1 and passes, while 0x85 gives 6 and takes the slow path.
        if (u < 0x20 || char16_t(u - 0x7F) <= 0x20 || u == remover) {
            PutTextoLimpando(Out, Value, Size, Caracter);
            return;
        }
    }
    // This path has no control characters, so only spaces need trimming.
    qsizetype b = 0, e = n;
    if (FTrimString) {
        while (b < e && v[b] == u' ') ++b;
        while (e > b && v[e - 1] == u' ') --e;
    }
    qsizetype len = e - b;
    qsizetype pad = 0;
    // A positive Size cuts to the leading characters. A shorter value is left-padded with
    // Caracter: "12" with Size 5 and '0' gives "00012". A Size of 0 or less neither cuts nor pads.
    if (Size > 0 && len > Size) len = Size;
    else if (len < Size) pad = Size - len;
    const qsizetype dl = FDelimitador.size();
    char16_t* p = Out.Espaco(dl + pad + len);
    if (dl == 1) *p = Chars(FDelimitador)[0];
    else if (dl > 0) std::memcpy(p, Chars(FDelimitador), sizeof(char16_t) * size_t(dl));
    p += dl;
    for (qsizetype i = 0; i < pad; ++i) *p++ = Caracter;
    v += b;
    for (qsizetype i = 0; i < len; ++i) p[i] = v[i];
}

void TOrvoTXTClass::PutTextoLimpando(TTextoLinha& Out, QStringView Value, int Size, char16_t Caracter) const
{
    // Controls become blanks, every occurrence of the delimiter is removed, and the text is
    // trimmed before the same cut or pad.
    QString s = BlankControls(Value.toString());
    if (FReplaceDelimitador && !FDelimitador.isEmpty()) s.remove(FDelimitador);
    if (FTrimString) s = Trim(s);
    if (Size > 0 && s.size() > Size) s.truncate(Size);
    else if (s.size() < Size) s.prepend(QString(Size - s.size(), Caracter));
    PutPeca(Out, s);
}

QString TOrvoTXTClass::LFill(const QString& Value, int Size, bool Nulo, char16_t Caracter) const
{
    TTextoLinha out;
    PutTexto(out, Value, Size, Nulo, Caracter);
    return out.Tomar();
}

QString TOrvoTXTClass::DigitsPath(QString Texto, int Size, int Decimal, bool Nulo, char16_t Caracter) const
{
    // The separator before the last Decimal digits is removed: "12.34" with 2 removes position 2,
    // giving "1234".
    if (Decimal > 0) Texto.remove(Texto.size() - Decimal - 1, 1);
    if (!Nulo) return LFill(Texto, Size, false, Caracter);
    // When null is allowed, the digits are reparsed as an integer, so a value that rounds to
    // nothing, such as 0.001 giving "000", becomes an empty field. Text that does not parse raises
    // EConvertError.
    bool ok = false;
    const qint64 v = Texto.toLongLong(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Texto));
    return LFill(static_cast<int64_t>(v), Size, true, Caracter);
}

// Inlined into both number formatters: a call per piece costs as much as the digits.
[[gnu::always_inline]] inline void TOrvoTXTClass::PutRaw4(TTextoLinha& Out, int64_t Raw, const TMascara& M) const
{
    // Room for the longest text, then what was not used is given back.
    const qsizetype dl = FDelimitador.size();
    // Room is reserved for the delimiter plus the longest possible text.
    char16_t* p = Out.Espaco(dl + FormatFixedRaw4Room);
    if (dl == 1) *p = Chars(FDelimitador)[0];
    else if (dl > 0) std::memcpy(p, Chars(FDelimitador), sizeof(char16_t) * size_t(dl));
    const int n = FormatFixedRaw4Into(p + dl, Raw, M.decimals, M.grouped);
    Out.Devolver(FormatFixedRaw4Room - n);
    // With a mask of 6 decimals, the four held decimals are written and then "00".
    if (M.decimals > 4) std::fill_n(Out.Espaco(M.decimals - 4), M.decimals - 4, u'0'); // the four held decimals, then zeros
}

void TOrvoTXTClass::PutNumero(TTextoLinha& Out, long double Value, int Size, int Decimal, bool Nulo, char16_t Caracter,
                              const QString& Mascara) const
{
    // With null allowed, a zero value becomes an empty field.
    if (Nulo && Value == 0) {
        PutPeca(Out, {});
        return;
    }
    // An explicit mask is parsed on each call; an empty one uses the cached current mask.
    const TMascara m = Mascara.isEmpty() ? FCurInfo : ParseMask(Mascara);
    if (m.digitsOnly) {
        Out.Acrescentar(DigitsPath(FormatFixed(Value, Decimal), Size, Decimal, Nulo, Caracter));
        return;
    }
    // A floating value keeps the decimals of a mask beyond the four that money holds (a quantity of five).
    if (m.decimals > 4) PutDecimal(Out, Value, m.decimals, false, m.grouped);
    else PutRaw4(Out, RoundToRaw4(Value, m.decimals), m); // raises before anything is appended
}

void TOrvoTXTClass::PutNumero(TTextoLinha& Out, Currency Value, int Size, int Decimal, bool Nulo, char16_t Caracter,
                              const QString& Mascara) const
{
    // Same rule as above, tested on the exact raw value.
    if (Nulo && Value.raw() == 0) {
        PutPeca(Out, {});
        return;
    }
    const TMascara m = Mascara.isEmpty() ? FCurInfo : ParseMask(Mascara);
    if (m.digitsOnly) {
        Out.Acrescentar(DigitsPath(FormatFixedRaw4(Value.raw(), Decimal), Size, Decimal, Nulo, Caracter));
        return;
    }
    PutRaw4(Out, Value.raw(), m);
}


void TOrvoTXTClass::PutInteiro(TTextoLinha& Out, int64_t Value, int Size, bool Nulo, char16_t Caracter) const
{
    if (Nulo && Value == 0) {
        PutPeca(Out, {});
        return;
    }
    char16_t buf[20];
    int i = 20;
    // Negating in unsigned arithmetic keeps INT64_MIN from overflowing; its 19 digits plus the
    // sign exactly fill the 20 characters.
    uint64_t a = Value < 0 ? 0ULL - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
    do {
        buf[--i] = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a != 0);
    if (Value < 0) buf[--i] = u'-';
    // Zero was already handled above, so the text is never treated as null here.
    PutTexto(Out, QStringView(buf + i, 20 - i), Size, false, Caracter);
}

void TOrvoTXTClass::PutData(TTextoLinha& Out, TDateTime Value, const QString& Mask, bool Nulo) const
{
    // A date value of 0 is treated as no date.
    if (Nulo && Value.Value == 0) {
        PutPeca(Out, {});
        return;
    }
    if (Mask == u"ddmmyyyy") {
        int y, m, d;
        DecodeDate(Value, y, m, d);
        // The direct path covers four-digit years only; any other year, and any other mask, goes
        // to FormatDateTime.
        if (y >= 1 && y <= 9999) {
            const char16_t buf[8] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10),
                                     char16_t(u'0' + m / 10), char16_t(u'0' + m % 10),
                                     char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                                     char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
            PutPeca(Out, QStringView(buf, 8));
            return;
        }
    }
    PutPeca(Out, FormatDateTime(Mask, Value));
}

QString TOrvoTXTClass::LFill(long double Value, int Size, int Decimal, bool Nulo, char16_t Caracter,
                             const QString& Mascara) const
{
    TTextoLinha out;
    PutNumero(out, Value, Size, Decimal, Nulo, Caracter, Mascara);
    return out.Tomar();
}

QString TOrvoTXTClass::LFill(Currency Value, int Size, int Decimal, bool Nulo, char16_t Caracter,
                             const QString& Mascara) const
{
    TTextoLinha out;
    PutNumero(out, Value, Size, Decimal, Nulo, Caracter, Mascara);
    return out.Tomar();
}

QString TOrvoTXTClass::LFill(int64_t Value, int Size, bool Nulo, char16_t Caracter) const
{
    TTextoLinha out;
    PutInteiro(out, Value, Size, Nulo, Caracter);
    return out.Tomar();
}

QString TOrvoTXTClass::LFill(TDateTime Value, const QString& Mask, bool Nulo) const
{
    TTextoLinha out;
    PutData(out, Value, Mask, Nulo);
    return out.Tomar();
}

QString TOrvoTXTClass::RFill(const QString& Value, int Size, char16_t Caracter) const
{
    // The value is padded on the right. Size is not checked for being positive, so a Size of 0
    // cuts the text to nothing.
    QString s = BlankControls(Value);
    if (FTrimString) s = Trim(s);
    if (s.size() > Size) s.truncate(Size);
    else s.append(QString(Size - s.size(), QChar(Caracter)));
    // With '?', blanks inside the value also become '?'.
    if (Caracter == u'?') s.replace(u' ', u'?');
    return FDelimitador + s;
}

void TOrvoTXTClass::PutDecimal(TTextoLinha& Out, long double Value, int Decimal, bool Nulo, bool Agrupado) const
{
    if (Nulo && Value == 0) {
        PutPeca(Out, {});
        return;
    }
    // A Decimal above 9 is formatted from the floating value as text.
    if (Decimal > 9) { // beyond what a value rounds to exactly
        PutPeca(Out, FormatFixed(Value, Decimal, Agrupado));
        return;
    }
    const int64_t unidades = RoundHalfUpScaled(Value, Decimal); // raises before anything is appended
    const qsizetype dl = FDelimitador.size();
    char16_t* p = Out.Espaco(dl + FormatFixedRaw4Room);
    if (dl == 1) *p = Chars(FDelimitador)[0];
    else if (dl > 0) std::memcpy(p, Chars(FDelimitador), sizeof(char16_t) * size_t(dl));
    // FormatScaledInto returns the number of characters it wrote, and the rest of the reserved
    // room is given back.
    Out.Devolver(FormatFixedRaw4Room - FormatScaledInto(p + dl, unidades, Decimal, Agrupado));
}

void TOrvoTXTClass::PutDecimal(TTextoLinha& Out, Currency Value, int Decimal, bool Nulo) const
{
    if (Nulo && Value.raw() == 0) {
        PutPeca(Out, {});
        return;
    }
    // A negative Decimal is treated as 0.
    PutRaw4(Out, Value.raw(), TMascara{false, Decimal < 0 ? 0 : Decimal, false});
}

void TOrvoTXTClass::PutDecimal(TTextoLinha& Out, const QVariant& Value, int Decimal) const
{
    if (VarIsNull(Value)) {
        PutPeca(Out, {});
        return;
    }
    // A text variant is refused as by VLFill rather than guessed at.
    if (!VarIsNumeric(Value))
        throw EOrvoTXTClassErro(ConverterTexto(QStringLiteral("Parâmetro \"Value\" não possui um valor numérico.")));
    // A Currency variant keeps its exact raw value; any other numeric variant goes through long
    // double.
    if (Value.metaType() == QMetaType::fromType<Currency>()) PutDecimal(Out, Value.value<Currency>(), Decimal, false);
    else PutDecimal(Out, VarToLongDouble(Value), Decimal, false);
}

QString TOrvoTXTClass::DFill(double Value, int Decimal, bool Nulo) const
{
    TTextoLinha out;
    PutDecimal(out, static_cast<long double>(Value), Decimal, Nulo);
    return out.Tomar();
}

QString TOrvoTXTClass::DFill(Currency Value, int Decimal, bool Nulo) const
{
    TTextoLinha out;
    PutDecimal(out, Value, Decimal, Nulo);
    return out.Tomar();
}

QString TOrvoTXTClass::VDFill(const QVariant& Value, int Decimal) const
{
    TTextoLinha out;
    PutDecimal(out, Value, Decimal);
    return out.Tomar();
}

QString TOrvoTXTClass::VLFill(const QVariant& Value, int Size, int Decimal, char16_t Caracter, const QString& Mascara) const
{
    // A null variant gives just the delimiter, with no padding.
    if (VarIsNull(Value)) return FDelimitador;
    if (!VarIsNumeric(Value))
        throw EOrvoTXTClassErro(ConverterTexto(QStringLiteral("Parâmetro \"Value\" não possui um valor numérico.")));
    if (Value.metaType() == QMetaType::fromType<Currency>())
        return LFill(Value.value<Currency>(), Size, Decimal, false, Caracter, Mascara);
    return LFill(VarToLongDouble(Value), Size, Decimal, false, Caracter, Mascara);
}

TLinha& TLinha::vn(const QVariant& v, const QString& mask)
{
    // Uses no size and two decimals, with the given mask or, when it is empty, the current one.
    S.Acrescentar(W.VLFill(v, 0, 2, u'0', mask));
    return *this;
}

TLinha& TLinha::vn(const QVariant& v, int size, int dec)
{
    // When the current mask is not digits-only, the value is written as a decimal with dec places;
    // otherwise it becomes zero-padded digits of that size.
    if (!W.FCurInfo.digitsOnly) return vf(v, dec);
    S.Acrescentar(W.VLFill(v, size, dec, u'0', QString()));
    return *this;
}
