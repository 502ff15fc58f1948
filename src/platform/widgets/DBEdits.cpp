#include "platform/widgets/DBEdits.h"

#include "platform/core/Currency.h"
#include "platform/core/NumberFormat.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"

#include <cmath>

namespace {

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

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent), FLink(std::make_unique<TFieldDataLink>())
{
    FLink->OnDataChange = [this] { DataChange(); };
    QObject::connect(this, &QLineEdit::textEdited, this, [this] {
        Field* f = FLink->GetField();
        // Text goes in at once; numbers and dates when the edit is left (half-typed values do not convert).
        if (f && (f->DataType() == ftString || f->DataType() == ftMemo))
            Protected(this, [&] { UpdateRecord(); });
    });
    QObject::connect(this, &QLineEdit::editingFinished, this, [this] {
        if (isModified())
            Protected(this, [&] { UpdateRecord(); });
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

void TDBEdit::UpdateRecord()
{
    if (FShowing || !FLink->CanModify())
        return;
    const QString value = text();
    FLink->Modify([&](Field& f) { f.SetAsString(value); });
    setModified(false);
    // Stored as typed, shown as the file writes it.
    if (FCasas >= 0)
        DataChange();
}

void TDBEdit::DataChange()
{
    FShowing = true;
    Field* f = FLink->GetField();
    if (f && f->Size() > 0 && (f->DataType() == ftString))
        setMaxLength(f->Size());
    if (!f)
        setText(QString());
    else if (FCasas >= 0 && !f->IsNull() && (f->DataType() == ftBCD || f->DataType() == ftFloat))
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
