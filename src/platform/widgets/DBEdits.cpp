#include "platform/widgets/DBEdits.h"

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"

#include <QFocusEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const char* const kNaoNumero = "\"%1\" não é um número válido; digite os decimais depois da vírgula e, se quiser, um "
                               "ponto entre os milhares (1.234,56).";
const char* const kCasas = "o campo aceita %1 casas decimais; \"%2\" tem %3.";
const char* const kUmaCasa = "o campo aceita 1 casa decimal; \"%1\" tem %2.";
const char* const kSemCasas = "o campo não aceita casas decimais; \"%1\" tem %2.";
const char* const kNegativo = "o campo não aceita número negativo (\"%1\").";
const char* const kForaDoIntervalo = "\"%1\" está fora do intervalo que o campo aceita.";

bool Algarismos(QStringView texto)
{
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool Numerico(TFieldType tipo)
{
    return tipo == ftInteger || tipo == ftLargeint || tipo == ftFloat || tipo == ftBCD;
}

// A number as the TXT writers print the value they read (a double): up to four decimals from its exact decimal at the
// fourth (a double's binary noise absorbed there), rounded half up; more, the double's own digits. A value beyond what
// money holds (typed, to be refused by the server) is shown by its own digits too.
QString ComoNoArquivo(double valor, int casas)
{
    if (casas > 4 || !(std::fabs(valor) < 9e14))
        return FormatFixed(valor, casas);
    return FormatFixedRaw4(Currency(valor).raw(), casas);
}

}  // namespace

TNumeroDigitado NumeroDigitado(QStringView texto)
{
    TNumeroDigitado n;
    QStringView t = texto.trimmed();
    const bool menos = t.startsWith(u'-');
    if (menos)
        t = t.mid(1);
    const qsizetype virgula = t.indexOf(u',');
    const QStringView inteira = virgula < 0 ? t : t.left(virgula);
    QStringView decimais = virgula < 0 ? QStringView() : t.mid(virgula + 1);
    if ((inteira.isEmpty() && decimais.isEmpty()) || !Algarismos(decimais))
        return n;
    QString algarismos;
    if (inteira.contains(u'.')) {
        // Groups of three after the first of one to three digits, which a grouped number does not start with 0.
        const QList<QStringView> grupos = inteira.split(u'.');
        if (grupos[0].isEmpty() || grupos[0].size() > 3 || grupos[0][0] == u'0')
            return n;
        for (qsizetype i = 0; i < grupos.size(); ++i) {
            if ((i > 0 && grupos[i].size() != 3) || !Algarismos(grupos[i]))
                return n;
            algarismos += grupos[i];
        }
    } else {
        if (!Algarismos(inteira))
            return n;
        algarismos = inteira.toString();
    }
    while (decimais.endsWith(u'0'))
        decimais.chop(1);
    qsizetype zeros = 0;
    while (zeros < algarismos.size() - 1 && algarismos[zeros] == u'0')
        ++zeros;
    algarismos.remove(0, zeros);
    if (algarismos.isEmpty())
        algarismos = QStringLiteral("0");
    n.Valido = true;
    n.Negativo = menos && (algarismos != QLatin1String("0") || !decimais.isEmpty());
    n.Casas = int(decimais.size());
    n.Decimal = (n.Negativo ? QStringLiteral("-") : QString()) + algarismos;
    if (!decimais.isEmpty())
        n.Decimal += QLatin1Char('.') + decimais.toString();
    return n;
}

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent), FLink(std::make_unique<TFieldDataLink>())
{
    FLink->OnDataChange = [this] { DataChange(); };
    QObject::connect(this, &QLineEdit::textEdited, this, [this] {
        FRecusaDita = false;
        Field* f = FLink->GetField();
        // Text goes in at once; numbers and dates when the edit is left (half-typed values do not convert).
        if (f && (f->DataType() == ftString || f->DataType() == ftMemo))
            Protected(this, [&] { UpdateRecord(); });
    });
    QObject::connect(this, &QLineEdit::editingFinished, this, [this] {
        if (isModified())
            Deixado();
    });
}

TDBEdit::~TDBEdit() = default;

void TDBEdit::SetDataField(Dataset* dataset, const QString& fieldName)
{
    FLink->SetDataField(dataset, fieldName);
}

void TDBEdit::SetCasas(int casas)
{
    FCasas = casas;
    DataChange();
}

void TDBEdit::SetZeroEmBranco(bool emBranco)
{
    FZeroEmBranco = emBranco;
    DataChange();
}

void TDBEdit::SetNuloComoZero(bool comoZero)
{
    FNuloComoZero = comoZero;
    DataChange();
}

void TDBEdit::UpdateRecord()
{
    const bool dita = std::exchange(FRecusaDita, false);
    try {
        Gravar();
    } catch (const ETextoDigitado&) {
        setFocus();
        if (dita)
            throw EAbort();
        throw;
    }
}

void TDBEdit::Deixado()
{
    FRecusaDita = false;
    if (Protected(this, [this] { Gravar(); }))
        return;
    // To be typed again where it was typed; told as a click took the focus away, the command that click starts stops
    // without telling it twice.
    setFocus();
    FRecusaDita = FSaida == Qt::MouseFocusReason;
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    FRecusaDita = false;
    QLineEdit::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    FSaida = event->reason();
    QLineEdit::focusOutEvent(event);
    FSaida = Qt::OtherFocusReason;
}

void TDBEdit::Gravar()
{
    if (FShowing || !FLink->CanModify())
        return;
    QString value = text();
    const Field* campo = FLink->DataSet()->FindField(FLink->FieldName());
    const bool numero = campo && Numerico(campo->DataType());
    if (numero && !value.trimmed().isEmpty()) {
        // What the field takes exactly as typed, or a refusal: never a value other than the one the user sees.
        const QString digitado = value.trimmed();
        const TNumeroDigitado n = NumeroDigitado(digitado);
        if (!n.Valido)
            throw ETextoDigitado(QString::fromUtf8(kNaoNumero).arg(digitado));
        if (n.Negativo && FCasas >= 0)
            throw ETextoDigitado(QString::fromUtf8(kNegativo).arg(digitado));
        int casas = -1;  // no limit
        switch (campo->DataType()) {
        case ftInteger:
        case ftLargeint:
            casas = 0;
            break;
        case ftBCD:
            casas = FCasas >= 0 ? std::min(FCasas, campo->Precision()) : campo->Precision();
            break;
        default:
            casas = FCasas;
        }
        if (casas >= 0 && n.Casas > casas) {
            const QString tem = QString::number(n.Casas);
            throw ETextoDigitado(casas == 0   ? QString::fromUtf8(kSemCasas).arg(digitado, tem)
                                 : casas == 1 ? QString::fromUtf8(kUmaCasa).arg(digitado, tem)
                                              : QString::fromUtf8(kCasas).arg(QString::number(casas), digitado, tem));
        }
        if (casas == 0) {
            bool cabe = false;
            n.Decimal.toLongLong(&cabe);
            if (!cabe)
                throw ETextoDigitado(QString::fromUtf8(kForaDoIntervalo).arg(digitado));
        }
        value = n.Decimal;
    }
    FLink->Modify([&](Field& f) { f.SetAsString(value); });
    setModified(false);
    // A number is shown as stored (as the file writes it, where it is a field of the file), never as it was typed.
    if (numero || FCasas >= 0)
        DataChange();
}

void TDBEdit::DataChange()
{
    FShowing = true;
    Field* f = FLink->GetField();
    if (f && f->Size() > 0 && (f->DataType() == ftString))
        setMaxLength(f->Size());
    const bool numero = f && (f->DataType() == ftBCD || f->DataType() == ftFloat);
    if (!f)
        setText(QString());
    else if (numero && f->IsNull() && FNuloComoZero)
        setText(FCasas >= 0 ? ComoNoArquivo(0, FCasas) : QStringLiteral("0"));
    else if (numero && !f->IsNull() && FZeroEmBranco && f->AsFloat() == 0)
        setText(QString());
    else if (FCasas >= 0 && numero && !f->IsNull())
        setText(ComoNoArquivo(f->AsFloat(), FCasas));
    else
        setText(f->AsString());
    setModified(false);
    FShowing = false;
}

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent), FLink(std::make_unique<TFieldDataLink>())
{
    FLink->OnDataChange = [this] { DataChange(); };
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!FShowing)
            Protected(this, [&] { UpdateRecord(); });
    });
}

TDBMemo::~TDBMemo() = default;

void TDBMemo::SetDataField(Dataset* dataset, const QString& fieldName)
{
    FLink->SetDataField(dataset, fieldName);
}

void TDBMemo::UpdateRecord()
{
    if (FShowing || !FLink->CanModify())
        return;
    const QString value = toPlainText();
    FLink->Modify([&](Field& f) { f.SetAsString(value); });
}

void TDBMemo::DataChange()
{
    FShowing = true;
    Field* f = FLink->GetField();
    const QString value = f ? f->AsString() : QString();
    if (value != toPlainText())
        setPlainText(value);
    FShowing = false;
}
