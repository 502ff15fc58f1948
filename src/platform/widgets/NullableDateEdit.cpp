#include "platform/widgets/NullableDateEdit.h"

#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"

#include <QKeyEvent>
#include <QLocale>

namespace {
// The lowest date stands for "empty"; it is day 0 of TDateTime, which means "no date" as well.
const QDate kEmptyDate(1899, 12, 30);
}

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
        if (!FShowing && !hasFocus())  // picked from the calendar: typed values go in when the edit is left
            Protected(this, [&] { UserChanged(); });
    });
}

TNullableDateEdit::~TNullableDateEdit() = default;

bool TNullableDateEdit::HasText() const { return dateTime() != minimumDateTime(); }

TDateTime TNullableDateEdit::Value() const
{
    if (!HasText())
        return TDateTime();
    return FWithTime ? FromQDateTime(dateTime()) : FromQDate(date());
}

void TNullableDateEdit::SetValue(TDateTime value)
{
    FShowing = true;
    if (value.IsZero())
        setDateTime(minimumDateTime());
    else
        setDateTime(FWithTime ? ToQDateTime(value) : WallClock(ToQDate(value), QTime(0, 0)));
    FShowing = false;
}

void TNullableDateEdit::ClearValue()
{
    SetValue(TDateTime());
    UserChanged();
}

void TNullableDateEdit::SetDataField(Dataset* dataset, const QString& fieldName)
{
    FLink->SetDataField(dataset, fieldName);
}

void TNullableDateEdit::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        (!HasText() || currentSectionIndex() == 0 || event->modifiers() & Qt::ControlModifier)) {
        Protected(this, [&] { ClearValue(); });
        event->accept();
        return;
    }
    // Typing into an empty picker starts from today rather than from the empty marker.
    if (!HasText() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        FShowing = true;
        setDateTime(WallClock(QDate::currentDate(), QTime(0, 0)));
        FShowing = false;
    }
    QDateTimeEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Protected(this, [&] { UserChanged(); });
}

void TNullableDateEdit::focusOutEvent(QFocusEvent* event)
{
    QDateTimeEdit::focusOutEvent(event);
    Protected(this, [&] { UserChanged(); });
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
