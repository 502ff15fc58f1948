#pragma once
// Line-oriented writer of the SPED TXT files: field formatters, pending lines, batched append to the file.
// Every formatter returns one piece: the delimiter followed by the formatted value.
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/TDateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

class QVariant;
class TArquivoSaida;
class TLinha;

// The text of one line under construction: each piece is written straight into its spare room, without the
// bookkeeping of QString::append. Copies share the text; the next write of either side detaches it.
class TTextoLinha {
public:
    TTextoLinha() = default;
    // Starts empty in the room of Buffer (a line the writer has finished with).
    explicit TTextoLinha(QString&& Buffer) : FS(std::move(Buffer)) { FS.resize(0); }
    TTextoLinha(const TTextoLinha& Outro) : FS(Outro.Texto()), FN(Outro.FN) {}
    TTextoLinha(TTextoLinha&& Outro) noexcept
        : FS(std::move(Outro.FS)), FP(Outro.FP), FN(Outro.FN), FCap(Outro.FCap)
    {
        Outro.FP = nullptr;
        Outro.FN = Outro.FCap = 0;
    }
    TTextoLinha& operator=(const TTextoLinha&) = delete;
    TTextoLinha& operator=(TTextoLinha&&) = delete;

    // Room for n more characters, which the caller fills.
    char16_t* Espaco(qsizetype n)
    {
        if (FN + n > FCap) Crescer(n);
        char16_t* p = FP + FN;
        FN += n;
        return p;
    }
    // Gives back the last n characters of the room taken.
    void Devolver(qsizetype n) { FN -= n; }
    void Acrescentar(QStringView v);
    // The text so far.
    const QString& Texto() const;
    // Hands the text over (with its spare room) and starts empty.
    QString Tomar();

private:
    void Crescer(qsizetype n);

    mutable QString FS;          // sized to its whole room while writing, to FN once Texto() was asked
    mutable char16_t* FP = nullptr; // FS's characters while writing; null once Texto() was asked
    qsizetype FN = 0;
    mutable qsizetype FCap = 0;
};

using TErrorEvent = std::function<void(const QString& MsnError)>;
using TOndeNoEditor = std::function<QString(const QString& Registro)>;

class EOrvoTXTClassErro : public Exception {
public:
    using Exception::Exception;
};

class TOrvoTXTClass {
public:
    TOrvoTXTClass() = default;
    virtual ~TOrvoTXTClass() = default;
    TOrvoTXTClass(const TOrvoTXTClass&) = delete;
    TOrvoTXTClass& operator=(const TOrvoTXTClass&) = delete;

    // Appends one line; -1 when the (trimmed) line is empty. Flushes every LinhasBuffer lines.
    int Add(const QString& AString, bool AddDelimiter = true);
    // A line the caller gives away (a finished TLinha): stored without a copy.
    int Add(QString&& AString, bool AddDelimiter = true);
    // Appends the pending lines to the run's output file when one is set (a file component's generation),
    // else to the file NomeArquivo, opened and closed for this batch.
    void WriteBuffer();
    void SaveToFile() { WriteBuffer(); }
    void LoadFromFile();
    // Empties the pending lines and deletes the file; raises when a file of that name cannot be deleted.
    void Reset();

    void Check(bool Condicao, const QString& Msg) const;
    // Formats always (a pattern that does not match its arguments raises even when the condition holds).
    void Check(bool Condicao, const QString& Msg, std::initializer_list<FormatArg> Args) const;

    // Text piece.
    QString LFill(const QString& Value, int Size = 0, bool Nulo = false, char16_t Caracter = u'0') const;
    QString LFill(const char16_t* Value, int Size = 0, bool Nulo = false, char16_t Caracter = u'0') const
    { return LFill(QString::fromUtf16(Value), Size, Nulo, Caracter); }
    // Number piece: masked path or digits-only path (mask "" or "#"); both round once, half up (RoundHalfUpScaled).
    QString LFill(long double Value, int Size, int Decimal = 2, bool Nulo = false, char16_t Caracter = u'0',
                  const QString& Mascara = QString()) const;
    QString LFill(double Value, int Size, int Decimal = 2, bool Nulo = false, char16_t Caracter = u'0',
                  const QString& Mascara = QString()) const
    { return LFill(static_cast<long double>(Value), Size, Decimal, Nulo, Caracter, Mascara); }
    // Money goes through the masked path without a floating-point round trip.
    QString LFill(Currency Value, int Size, int Decimal = 2, bool Nulo = false, char16_t Caracter = u'0',
                  const QString& Mascara = QString()) const;
    // Integer piece.
    QString LFill(int64_t Value, int Size, bool Nulo = false, char16_t Caracter = u'0') const;
    QString LFill(int Value, int Size, bool Nulo = false, char16_t Caracter = u'0') const
    { return LFill(static_cast<int64_t>(Value), Size, Nulo, Caracter); }
    // Date piece.
    QString LFill(TDateTime Value, const QString& Mask = QStringLiteral("ddmmyyyy"), bool Nulo = false) const;
    QString RFill(const QString& Value, int Size = 0, char16_t Caracter = u' ') const;
    QString DFill(double Value, int Decimal = 2, bool Nulo = false) const;
    QString DFill(Currency Value, int Decimal = 2, bool Nulo = false) const;
    QString VDFill(const QVariant& Value, int Decimal = 2) const;
    QString VLFill(const QVariant& Value, int Size = 0, int Decimal = 2, char16_t Caracter = u'0',
                   const QString& Mascara = QString()) const;

    // Starts a line in the field notation: Add(Linha("H005").d(r.DT_INV).n(r.VL_INV)).
    TLinha Linha(const QString& Registro) const;

    int LinhasBuffer() const { return FLinhasBuffer; }
    void SetLinhasBuffer(int Value) { FLinhasBuffer = Value > 0 ? Value : 0; }
    const QString& NomeArquivo() const { return FNomeArquivo; }
    void SetNomeArquivo(const QString& Value) { if (Value != FNomeArquivo) FNomeArquivo = Value; }
    // The file of a generation under way, owned by the file component (null: none).
    TArquivoSaida* Saida() const { return FSaida; }
    void SetSaida(TArquivoSaida* Value) { FSaida = Value; }
    const TErrorEvent& OnError() const { return FOnError; }
    void SetOnError(TErrorEvent Value) { FOnError = std::move(Value); }
    // Where the program that fills the writer lets the user mend a register ("no editor da escrituração: aba …,
    // botão …"), for the notes that say so; without one, or where it lets nobody, "no editor da escrituração".
    QString OndeNoEditor(const QString& Registro) const;
    void SetOndeNoEditor(TOndeNoEditor Value) { FOndeNoEditor = std::move(Value); }
    const QString& Delimitador() const { return FDelimitador; }
    void SetDelimitador(const QString& Value) { FDelimitador = Value; }
    bool TrimString() const { return FTrimString; }
    void SetTrimString(bool Value) { FTrimString = Value; }
    const QString& CurMascara() const { return FCurMascara; }
    void SetCurMascara(const QString& Value);
    bool ReplaceDelimitador() const { return FReplaceDelimitador; }
    void SetReplaceDelimitador(bool Value) { FReplaceDelimitador = Value; }
    QStringList& Conteudo() { return FConteudo; }
    const QStringList& Conteudo() const { return FConteudo; }

private:
    friend class TLinha;
    // A number mask as the formatters read it.
    struct TMascara {
        bool digitsOnly; // "" or "#"
        int decimals;
        bool grouped;
    };
    static TMascara ParseMask(const QString& mask);
    // Room for a whole register line, so the pieces go in without reallocating.
    static constexpr qsizetype ReservaLinha = 256;
    // An empty text with room for a line: the storage of a line already written, or a new one.
    QString LinhaLivre() const;
    // The digits-only piece of a number already written with `Decimal` decimals: the separator removed.
    QString DigitsPath(QString Texto, int Size, int Decimal, bool Nulo, char16_t Caracter) const;
    // The formatters' work: each appends its piece to Out, so a line is built in one string.
    void PutTexto(TTextoLinha& Out, QStringView Value, int Size, bool Nulo, char16_t Caracter) const;
    void PutTextoLimpando(TTextoLinha& Out, QStringView Value, int Size, char16_t Caracter) const;
    void PutNumero(TTextoLinha& Out, long double Value, int Size, int Decimal, bool Nulo, char16_t Caracter,
                   const QString& Mascara) const;
    void PutNumero(TTextoLinha& Out, Currency Value, int Size, int Decimal, bool Nulo, char16_t Caracter,
                   const QString& Mascara) const;
    // A number with exactly `Decimal` decimals (the field's), rounded once, half up; zero is the empty field when
    // Nulo. A floating value keeps its own decimals beyond the four money holds.
    void PutDecimal(TTextoLinha& Out, long double Value, int Decimal, bool Nulo, bool Agrupado = false) const;
    void PutDecimal(TTextoLinha& Out, Currency Value, int Decimal, bool Nulo) const;
    // A variant's number as PutDecimal writes it: Null or Empty is the empty field, a text raises.
    void PutDecimal(TTextoLinha& Out, const QVariant& Value, int Decimal) const;
    // n(Size S, Decimal D): D decimals; S only on the digits-only path (CurMascara "#"), which D takes too.
    template <class V>
    void PutNumeroComDecimais(TTextoLinha& Out, V Value, int Size, int Decimal, bool Nulo) const
    {
        if (FCurInfo.digitsOnly) PutNumero(Out, Value, Size, Decimal, Nulo, u'0', FCurMascara);
        else PutDecimal(Out, Value, Decimal, Nulo);
    }
    void PutRaw4(TTextoLinha& Out, int64_t Raw, const TMascara& M) const;
    // n and n? of money under the default mask, the most frequent field: written here, inline.
    void PutDinheiro(TTextoLinha& Out, Currency Value, bool Nulo) const
    {
        if (FDelimitador.size() != 1 || FCurInfo.digitsOnly || FCurInfo.decimals > 4) {
            PutNumero(Out, Value, 0, 2, Nulo, u'0', QString());
            return;
        }
        if (Nulo && Value.raw() == 0) {
            *Out.Espaco(1) = FDelimitador.at(0).unicode();
            return;
        }
        char16_t* p = Out.Espaco(1 + FormatFixedRaw4Room);
        *p = FDelimitador.at(0).unicode();
        Out.Devolver(FormatFixedRaw4Room - FormatFixedRaw4Into(p + 1, Value.raw(), FCurInfo.decimals, FCurInfo.grouped));
    }
    void PutInteiro(TTextoLinha& Out, int64_t Value, int Size, bool Nulo, char16_t Caracter) const;
    void PutData(TTextoLinha& Out, TDateTime Value, const QString& Mask, bool Nulo) const;
    // The delimiter followed by Value, as one write.
    void PutPeca(TTextoLinha& Out, QStringView Value) const;

    int FLinhasBuffer = 0;
    QString FNomeArquivo;
    TArquivoSaida* FSaida = nullptr;
    TErrorEvent FOnError;
    TOndeNoEditor FOndeNoEditor;
    QString FDelimitador;
    bool FTrimString = false;
    QString FCurMascara;
    TMascara FCurInfo{true, 0, false}; // FCurMascara read once, when it is set
    bool FReplaceDelimitador = false;
    QStringList FConteudo; // written with CR LF line breaks
    // Written lines kept for their storage (at most one batch), so a line costs no allocation.
    mutable QList<QString> FLivres;
    QByteArray FBytes; // one batch encoded, reused
};

// The field notation as calls: each method appends exactly the piece of the formatter it names.
class TLinha {
public:
    TLinha(const TOrvoTXTClass& Writer, const QString& Registro) : W(Writer), S(Writer.LinhaLivre())
    {
        W.PutTexto(S, Registro, 0, false, u'0');
    }

    TLinha& t(const QString& v) { W.PutTexto(S, v, 0, false, u'0'); return *this; }          // (no code)
    TLinha& t(const QString& v, int N) { W.PutTexto(S, v, N, false, u'0'); return *this; }   // t:N
    TLinha& tq(const QString& v, int N) { W.PutTexto(S, v, N, true, u'0'); return *this; }   // t:N?
    TLinha& tb(const QString& v, int N) { W.PutTexto(S, v, N, false, u' '); return *this; }  // t:N␠
    TLinha& r(const QString& v, int N) { S.Acrescentar(W.RFill(v, N, u' ')); return *this; }            // r:N

    // n, n[mask]: zero is written. n?, n[mask]?: exactly zero is the empty field.
    TLinha& n(Currency v, const QString& mask = QString())
    {
        if (mask.isEmpty()) W.PutDinheiro(S, v, false);
        else W.PutNumero(S, v, 0, 2, false, u'0', mask);
        return *this;
    }
    TLinha& n(long double v, const QString& mask = QString()) { W.PutNumero(S, v, 0, 2, false, u'0', mask); return *this; }
    TLinha& n(double v, const QString& mask = QString()) { return n(static_cast<long double>(v), mask); }
    TLinha& n(int v, const QString& mask = QString()) { return n(static_cast<long double>(v), mask); }
    TLinha& n(long long v, const QString& mask = QString()) { return n(static_cast<long double>(v), mask); }
    TLinha& nq(Currency v, const QString& mask = QString())
    {
        if (mask.isEmpty()) W.PutDinheiro(S, v, true);
        else W.PutNumero(S, v, 0, 2, true, u'0', mask);
        return *this;
    }
    TLinha& nq(long double v, const QString& mask = QString()) { W.PutNumero(S, v, 0, 2, true, u'0', mask); return *this; }
    TLinha& nq(double v, const QString& mask = QString()) { return nq(static_cast<long double>(v), mask); }
    TLinha& nq(int v, const QString& mask = QString()) { return nq(static_cast<long double>(v), mask); }
    TLinha& nq(long long v, const QString& mask = QString()) { return nq(static_cast<long double>(v), mask); }
    // n(mask "#", Size S, Decimal D): digits only, separator removed, left-padded with "0" to S.
    TLinha& nd(long double v, int size, int dec) { W.PutNumero(S, v, size, dec, false, u'0', QStringLiteral("#")); return *this; }
    TLinha& nd(Currency v, int size, int dec) { return nd(v.ToLongDouble(), size, dec); }
    // n(Size S, Decimal D): the field's D decimals under the mask too; S only while CurMascara is "#".
    TLinha& n(Currency v, int size, int dec) { W.PutNumeroComDecimais(S, v, size, dec, false); return *this; }
    TLinha& n(long double v, int size, int dec) { W.PutNumeroComDecimais(S, v, size, dec, false); return *this; }
    TLinha& n(double v, int size, int dec) { return n(static_cast<long double>(v), size, dec); }
    TLinha& nq(Currency v, int size, int dec) { W.PutNumeroComDecimais(S, v, size, dec, true); return *this; }
    TLinha& nq(long double v, int size, int dec) { W.PutNumeroComDecimais(S, v, size, dec, true); return *this; }
    TLinha& nq(double v, int size, int dec) { return nq(static_cast<long double>(v), size, dec); }

    TLinha& i(long long v, int N = 0) { W.PutInteiro(S, static_cast<int64_t>(v), N, false, u'0'); return *this; } // i, i:N
    TLinha& iq(long long v, int N = 0) { W.PutInteiro(S, static_cast<int64_t>(v), N, true, u'0'); return *this; } // i?, i:N?

    TLinha& d(TDateTime v, const QString& mask = QStringLiteral("ddmmyyyy")) { W.PutData(S, v, mask, false); return *this; }
    TLinha& dq(TDateTime v, const QString& mask = QStringLiteral("ddmmyyyy")) { W.PutData(S, v, mask, true); return *this; }

    TLinha& f(long double v, int D) { W.PutDecimal(S, v, D, false); return *this; }   // f:D
    TLinha& fq(long double v, int D) { W.PutDecimal(S, v, D, true); return *this; }   // f:D?
    TLinha& f(double v, int D) { return f(static_cast<long double>(v), D); }
    TLinha& fq(double v, int D) { return fq(static_cast<long double>(v), D); }
    TLinha& f(Currency v, int D) { W.PutDecimal(S, v, D, false); return *this; }
    TLinha& fq(Currency v, int D) { W.PutDecimal(S, v, D, true); return *this; }
    TLinha& vf(const QVariant& v, int D) { W.PutDecimal(S, v, D); return *this; }     // vf:D
    TLinha& vn(const QVariant& v, const QString& mask = QString());                   // vn, vn[mask]
    TLinha& vn(const QVariant& v, int size, int dec);                                 // vn(Size S, Decimal D)

    // A piece produced elsewhere (a converter's code): written as a text field.
    const QString& str() const { return S.Texto(); }
    operator QString() const& { return S.Texto(); }
    // A finished temporary line hands its text over, so Add stores it without copying.
    operator QString() && { return S.Tomar(); }

private:
    const TOrvoTXTClass& W;
    TTextoLinha S;
};

inline TLinha TOrvoTXTClass::Linha(const QString& Registro) const { return TLinha(*this, Registro); }
