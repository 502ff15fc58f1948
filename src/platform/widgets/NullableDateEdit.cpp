#include "platform/widgets/NullableDateEdit.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"

#include <QKeyEvent>
#include <QLocale>
#include <QScopedValueRollback>

#include <algorithm>
#include <optional>
#include <utility>

namespace {
// The lowest date stands for "empty"; it is day 0 of TDateTime, which means "no date" as well.
const QDate kEmptyDate(1899, 12, 30);

const char* const kNaoData = "\"%1\" não é uma data válida; digite dia, mês e ano com quatro dígitos (dd/mm/aaaa).";
const char* const kNaoDataHora =
    "\"%1\" não é uma data válida; digite dia, mês e ano com quatro dígitos e a hora (dd/mm/aaaa hh:mm:ss).";

bool EhHora(QDateTimeEdit::Section s) { return s & QDateTimeEdit::TimeSections_Mask; }

// What stands before a section in the shown text.
QString SeparadorAntes(QDateTimeEdit::Section anterior, QDateTimeEdit::Section secao)
{
    if (!EhHora(secao))
        return QStringLiteral("/");
    return EhHora(anterior) ? QStringLiteral(":") : QStringLiteral(" ");
}
}  // namespace

TNullableDateEdit::TNullableDateEdit(QWidget* parent, bool withTime)
    : QDateTimeEdit(parent), FLink(std::make_unique<TFieldDataLink>()), FWithTime(withTime)
{
    setDisplayFormat(withTime ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy"));
    // The calendar names its months and week days in Portuguese whatever the process locale.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setCalendarPopup(true);
    // The wall time as the database holds it: in the machine's zone the first hour of a summer-time day would not
    // exist, and a value given in another zone would be moved.
    setTimeSpec(Qt::UTC);
    setMinimumDateTime(WallClock(kEmptyDate, QTime(0, 0)));
    setSpecialValueText(QStringLiteral(" "));
    setDateTime(minimumDateTime());
    FLink->OnDataChange = [this] { DataChange(); };
    QObject::connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime&) {
        if (!FShowing && !hasFocus()) {  // picked from the calendar: typed values go in when the edit is left
            EsquecerDigitado();
            Protected(this, [&] { UserChanged(); });
        }
    });
}

TNullableDateEdit::~TNullableDateEdit() = default;

bool TNullableDateEdit::HasText() const { return dateTime() != minimumDateTime(); }

TDateTime TNullableDateEdit::Value() const
{
    if (Digitando())
        return LerDigitado();
    if (!HasText())
        return TDateTime();
    return FWithTime ? FromQDateTime(dateTime()) : FromQDate(date());
}

void TNullableDateEdit::SetValue(TDateTime value)
{
    const QScopedValueRollback<bool> mostrando(FShowing, true);
    EsquecerDigitado();
    if (value.IsZero())
        setDateTime(minimumDateTime());
    else
        setDateTime(FWithTime ? ToQDateTime(value) : WallClock(ToQDate(value), QTime(0, 0)));
}

void TNullableDateEdit::ClearValue()
{
    SetValue(TDateTime());
    UserChanged();
}

void TNullableDateEdit::UpdateRecord()
{
    if (!Digitando())
        return;
    AplicarDigitado();
    UserChanged();
}

void TNullableDateEdit::SetDataField(Dataset* dataset, const QString& fieldName)
{
    FLink->SetDataField(dataset, fieldName);
}

bool TNullableDateEdit::Digitando() const
{
    return std::any_of(FDigitado.begin(), FDigitado.end(), [](const QString& s) { return !s.isNull(); });
}

QStringList TNullableDateEdit::SecoesDigitadas() const
{
    QStringList secoes;
    bool horaDigitada = false;
    for (int i = 0; i < sectionCount() && i < int(FDigitado.size()); ++i) {
        const Section secao = sectionAt(i);
        if (!FDigitado[i].isNull())
            secoes << FDigitado[i];
        else if (horaDigitada && EhHora(secao))
            secoes << QStringLiteral("00");  // "00:30" typed is half past midnight, whatever seconds it showed
        else
            secoes << sectionText(secao);
        horaDigitada = horaDigitada || (EhHora(secao) && !FDigitado[i].isNull());
    }
    return secoes;
}

QString TNullableDateEdit::TextoDigitado() const
{
    const QStringList secoes = SecoesDigitadas();
    QString texto;
    for (int i = 0; i < secoes.size(); ++i)
        texto += (i > 0 ? SeparadorAntes(sectionAt(i - 1), sectionAt(i)) : QString()) + secoes[i];
    return texto;
}

TDateTime TNullableDateEdit::LerDigitado() const
{
    if (!HasText())
        return TDateTime();
    const QStringList secoes = SecoesDigitadas();
    int partes[6] = {0, 0, 0, 0, 0, 0};  // year, month, day, hour, minute, second
    bool lida = true;
    for (int i = 0; i < secoes.size(); ++i) {
        const QString& digitos = secoes[i];
        lida = lida && !digitos.isEmpty() && digitos.size() <= 4 &&
               std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int n = digitos.toInt();
        switch (sectionAt(i)) {
        case YearSection:
            lida = lida && digitos.size() == 4;
            partes[0] = n;
            break;
        case MonthSection: partes[1] = n; break;
        case DaySection: partes[2] = n; break;
        case HourSection: partes[3] = n; break;
        case MinuteSection: partes[4] = n; break;
        case SecondSection: partes[5] = n; break;
        default: lida = false;
        }
    }
    lida = lida && IsValidDate(partes[0], partes[1], partes[2]) && partes[3] < 24 && partes[4] < 60 && partes[5] < 60;
    const TDateTime valor =
        lida ? EncodeDateTime(partes[0], partes[1], partes[2], partes[3], partes[4], partes[5]) : TDateTime();
    // Before the first day the picker shows (its lowest stands for "empty") no date is one.
    if (!lida || valor <= FromQDateTime(minimumDateTime()) || valor > FromQDateTime(maximumDateTime()))
        throw ETextoDigitado(QString::fromUtf8(FWithTime ? kNaoDataHora : kNaoData).arg(TextoDigitado()));
    return valor;
}

void TNullableDateEdit::AplicarDigitado()
{
    if (!Digitando())
        return;
    try {
        SetValue(LerDigitado());
    } catch (const ETextoDigitado&) {
        SetValue(FAntes);
        throw;
    }
}

void TNullableDateEdit::EsquecerDigitado()
{
    FDigitado.fill(QString());
    FSecaoDigitada = -1;
    FAvancou = false;
}

void TNullableDateEdit::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        (!HasText() || currentSectionIndex() == 0 || event->modifiers() & Qt::ControlModifier)) {
        Protected(this, [&] { ClearValue(); });
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!Protected(this, [&] { AplicarDigitado(); })) {
            event->accept();
            return;
        }
        QDateTimeEdit::keyPressEvent(event);
        Protected(this, [&] { UserChanged(); });
        return;
    }
    const QString texto = event->text();
    const int secao = currentSectionIndex();
    // The toolkit moves on by itself once a section is full; the separator the user types next is the one he meant
    // there, not a second move that would skip a section.
    if (std::exchange(FAvancou, false) && secao > 0 && secao < sectionCount() &&
        texto == SeparadorAntes(sectionAt(secao - 1), sectionAt(secao))) {
        event->accept();
        return;
    }
    if (texto.size() != 1 || !texto.at(0).isDigit()) {
        // Any other key ends the typing of the section; one that erases in it leaves the section as shown.
        if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && secao >= 0 &&
            secao < int(FDigitado.size()))
            FDigitado[secao] = QString();
        FSecaoDigitada = -1;
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    if (!Digitando())
        FAntes = Value();
    // Typing into an empty picker starts from today rather than from the empty marker.
    if (!HasText()) {
        const QScopedValueRollback<bool> mostrando(FShowing, true);
        setDateTime(WallClock(QDate::currentDate(), QTime(0, 0)));
        setCurrentSectionIndex(0);
    }
    const int digitada = currentSectionIndex();
    if (digitada >= 0 && digitada < int(FDigitado.size())) {
        // The first digit typed into a section replaces what it showed.
        if (digitada != FSecaoDigitada) {
            setSelectedSection(sectionAt(digitada));
            FDigitado[digitada] = QStringLiteral("");
            FSecaoDigitada = digitada;
        }
        FDigitado[digitada] += texto;
    }
    {
        // A date half typed goes nowhere: what is typed is taken as a whole.
        const QScopedValueRollback<bool> mostrando(FShowing, true);
        QDateTimeEdit::keyPressEvent(event);
    }
    if (currentSectionIndex() != digitada) {
        FAvancou = true;
        FSecaoDigitada = -1;
    }
}

void TNullableDateEdit::mousePressEvent(QMouseEvent* event)
{
    FSecaoDigitada = -1;
    QDateTimeEdit::mousePressEvent(event);
}

void TNullableDateEdit::focusInEvent(QFocusEvent* event)
{
    EsquecerDigitado();
    QDateTimeEdit::focusInEvent(event);
}

void TNullableDateEdit::focusOutEvent(QFocusEvent* event)
{
    // What was typed is taken before the toolkit reads its text its own way, which cuts a 31/09 to 30/09.
    std::optional<ETextoDigitado> recusa;
    try {
        AplicarDigitado();
    } catch (const ETextoDigitado& e) {
        recusa = e;
    }
    {
        const QScopedValueRollback<bool> mostrando(FShowing, true);
        QDateTimeEdit::focusOutEvent(event);
    }
    if (!recusa) {
        Protected(this, [&] { UserChanged(); });
        return;
    }
    Protected(this, [&] { throw *recusa; });
    setFocus();  // to be typed again where it was typed
}

void TNullableDateEdit::stepBy(int steps)
{
    EsquecerDigitado();
    QDateTimeEdit::stepBy(steps);
}

void TNullableDateEdit::UserChanged()
{
    if (FShowing)
        return;
    if (FLink->CanModify() && FLink->DataSet()) {
        Field* f = FLink->GetField();
        const TDateTime value = Value();
        if (!f || f->AsDateTime() != value)
            FLink->Modify([&](Field& field) { field.SetAsDateTime(value); });
    }
    if (OnChange)
        OnChange();
}

void TNullableDateEdit::DataChange()
{
    Field* f = FLink->GetField();
    SetValue(f && !f->IsNull() ? f->AsDateTime() : TDateTime());
}
