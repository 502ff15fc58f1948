/*
 * Two drop-down widgets that show texts and store codes or keys, kept in step with a bound dataset
 * field through a TFieldDataLink. A field change arrives as DataChange, which selects the matching
 * item while FShowing is set, so the selection is not written back. A user pick or
 * Delete/Backspace arrives as UserChanged, which writes the chosen code or key (or clears the
 * field) and then calls OnChange. TDBLookupComboBox also rebuilds its items from a list dataset
 * whenever that list's link reports a change, with FLoading blocking re-entry.
 */
#include "platform/widgets/CodedComboBox.h"

#include "platform/data/Dataset.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"

#include <QKeyEvent>

TCodedComboBox::TCodedComboBox(QWidget* parent) : QComboBox(parent), FLink(std::make_unique<TFieldDataLink>())
{
    setEditable(false);
    FLink->OnDataChange = [this] { DataChange(); };
    QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) { UserChanged(); });
}

TCodedComboBox::~TCodedComboBox() = default;

void TCodedComboBox::AddItem(const QString& text, const QString& code)
{
    // FShowing stays set while the items change, so no selection change made here counts as the
    // user's.
    FShowing = true;
    addItem(text);
    FCodes.append(code);
    // A non-editable QComboBox selects the first item added to an empty list; this undoes that, so
    // that only DataChange chooses, from the field's value.
    setCurrentIndex(-1);
    FShowing = false;
    DataChange();
}

void TCodedComboBox::SetItems(const QList<QPair<QString, QString>>& items)
{
    FShowing = true;
    clear();
    FCodes.clear();
    for (const auto& item : items) {
        addItem(item.first);
        FCodes.append(item.second);
    }
    setCurrentIndex(-1);
    FShowing = false;
    DataChange();
}

QString TCodedComboBox::CodeOf(int index) const
{
    return index >= 0 && index < FCodes.size() ? FCodes[index] : QString();
}

QString TCodedComboBox::Value() const { return CodeOf(currentIndex()); }

int TCodedComboBox::ValueAsInteger(int def) const
{
    if (currentIndex() < 0)
        return def;
    // A code such as " 3" gives 3; a code such as "A" gives def.
    bool ok = false;
    const int v = Value().trimmed().toInt(&ok);
    return ok ? v : def;
}

void TCodedComboBox::SetValue(const QString& code)
{
    FShowing = true;
    // An unknown code gives indexOf -1, which shows no item.
    setCurrentIndex(FCodes.indexOf(code));
    FShowing = false;
}

void TCodedComboBox::ClearValue()
{
    setCurrentIndex(-1);
    // Value() is now "", so UserChanged clears the bound field.
    UserChanged();
}

void TCodedComboBox::SetDataField(Dataset* dataset, const QString& fieldName)
{
    FLink->SetDataField(dataset, fieldName);
}

void TCodedComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        // The field write runs under Protected rather than inside the key handler directly.
        Protected(this, [&] { ClearValue(); });
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TCodedComboBox::UserChanged()
{
    if (FShowing)
        return;
    // An unbound or read-only box writes nothing but still reports OnChange.
    if (FLink->CanModify() && FLink->DataSet()) {
        const QString code = Value();
        FLink->Modify([&](Field& f) {
            // Nothing chosen stores no "" but clears the field.
            if (code.isEmpty())
                f.Clear();
            else
                f.SetAsString(code);
        });
    }
    if (OnChange)
        OnChange();
}

void TCodedComboBox::DataChange()
{
    if (!FLink->DataSet())
        return;
    Field* f = FLink->GetField();
    // A ShownCode result is selected as it is, with no numeric match tried.
    if (f && ShownCode) {
        SetValue(ShownCode(*f));
        return;
    }
    SetValue(f && !f->IsNull() ? f->AsString() : QString());
    // Example: a field reading "1,0000" matches no code as text, but AsInteger gives 1 and the
    // code "1" parses to 1, so that item is chosen; codes that are not integers are skipped and
    // the first match wins.
    if (f && !f->IsNull() && currentIndex() < 0) {
        // Numeric fields may come as "1,0000" from a DECIMAL: match them as numbers.
        for (int i = 0; i < FCodes.size(); ++i) {
            bool ok = false;
            const int code = FCodes[i].toInt(&ok);
            if (ok && code == f->AsInteger()) {
                SetValue(FCodes[i]);
                break;
            }
        }
    }
}

class TDBLookupComboBox::ListLink : public DataLink {
public:
    explicit ListLink(TDBLookupComboBox* owner) : FOwner(owner) {}

protected:
    // The items are rebuilt when the list dataset opens, closes or is replaced.
    void ActiveChanged() override { FOwner->LoadList(); }
    void DataSetChanged() override { FOwner->LoadList(); }

private:
    TDBLookupComboBox* FOwner;
};

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent)
    : QComboBox(parent), FListLink(std::make_unique<ListLink>(this)), FLink(std::make_unique<TFieldDataLink>())
{
    setEditable(false);
    FLink->OnDataChange = [this] { DataChange(); };
    QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) { UserChanged(); });
}

TDBLookupComboBox::~TDBLookupComboBox() = default;

void TDBLookupComboBox::SetListSource(Dataset* list, const QString& keyField, const QString& displayField)
{
    FKeyField = keyField;
    FDisplayField = displayField;
    FListLink->SetDataSet(list);
    LoadList();
}

void TDBLookupComboBox::SetDataField(Dataset* dataset, const QString& fieldName)
{
    FLink->SetDataField(dataset, fieldName);
}

QVariant TDBLookupComboBox::KeyValue() const
{
    const int i = currentIndex();
    return i >= 0 && i < FKeys.size() ? FKeys[i] : QVariant();
}

void TDBLookupComboBox::SetKeyValue(const QVariant& key)
{
    int found = -1;
    if (key.isValid() && !key.isNull())
        for (int i = 0; i < FKeys.size(); ++i)
            if (FKeys[i].toString() == key.toString()) {
                found = i;
                break;
            }
    FShowing = true;
    setCurrentIndex(found);
    FShowing = false;
}

void TDBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        // No activated signal comes from this, so UserChanged is called directly to write the
        // cleared value.
        setCurrentIndex(-1);
        Protected(this, [&] { UserChanged(); });
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TDBLookupComboBox::LoadList()
{
    // The Guard keeps FLoading set for the whole pass and resets it on any exit, an exception
    // included.
    if (FLoading)
        return;  // our own pass over the list tells us of it
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(FLoading);
    // The previous key is kept so that an unbound box can reselect it after the reload.
    const QVariant keep = KeyValue();
    FShowing = true;
    clear();
    FKeys.clear();
    Dataset* list = FListLink->DataSet();
    if (list && list->Active() && !list->IsEmpty()) {
        // The list is read without moving its cursor: the caller's position in it stays, and its details too.
        try {
            Field& display = list->FieldByName(FDisplayField);
            Field& key = list->FieldByName(FKeyField);
            // Records are numbered from 1 to RecordCount.
            for (int i = 1, n = list->RecordCount(); i <= n; ++i)
                list->ReadRecord(i, [&] {
                    addItem(display.AsString());
                    FKeys.append(key.Value());
                });
        } catch (...) {
            // FShowing is reset before rethrowing, or later user picks would be ignored; the items
            // read so far stay.
            FShowing = false;
            throw;
        }
    }
    setCurrentIndex(-1);
    FShowing = false;
    // A bound box follows its field; an unbound one gets its previous key back when the new list
    // still has it.
    if (FLink->DataSet())
        DataChange();
    else
        SetKeyValue(keep);
}

void TDBLookupComboBox::DataChange()
{
    Field* f = FLink->GetField();
    SetKeyValue(f ? f->Value() : QVariant());
}

void TDBLookupComboBox::UserChanged()
{
    if (FShowing)
        return;
    if (FLink->CanModify() && FLink->DataSet()) {
        const QVariant key = KeyValue();
        FLink->Modify([&](Field& f) {
            // Nothing chosen gives an invalid key, which clears the field; otherwise the key as
            // read from the list is stored.
            if (!key.isValid())
                f.Clear();
            else
                f.SetValue(key);
        });
    }
    if (OnChange)
        OnChange();
}
