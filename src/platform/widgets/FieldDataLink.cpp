/*
 * Binds one control to one field by name. Notifications become OnDataChange calls, and Modify
 * writes the field while FWriting keeps that write from echoing back to the control.
 */
#include "platform/widgets/FieldDataLink.h"

void TFieldDataLink::SetDataField(Dataset* dataset, const QString& fieldName)
{
    // The name is stored before the dataset is linked, so Notify, and any notification SetDataSet
    // raises, sees the new name.
    FFieldName = fieldName;
    SetDataSet(dataset);
    Notify();
}

Field* TFieldDataLink::GetField() const
{
    Dataset* ds = DataSet();
    if (!ds || !ds->Active() || FFieldName.isEmpty())
        return nullptr;
    // An empty dataset has no current row, except while a row is being inserted.
    if (ds->IsEmpty() && ds->State() != dsInsert)
        return nullptr;
    return ds->FindField(FFieldName);
}

bool TFieldDataLink::CanModify() const
{
    Dataset* ds = DataSet();
    // Unlike GetField, this lets an empty dataset be written; Modify then appends its first row.
    return ds && ds->Active() && ds->FindField(FFieldName) != nullptr;
}

void TFieldDataLink::Modify(const std::function<void(Field&)>& write)
{
    Dataset* ds = DataSet();
    if (!CanModify())
        return;
    // FWriting is lowered on both paths, including when Edit, Append or the write throws.
    FWriting = true;
    try {
        // Only a browsing dataset is put into edit; one already in edit or insert is written as it
        // stands.
        if (ds->State() == dsBrowse) {
            if (ds->IsEmpty())
                ds->Append();
            else
                ds->Edit();
        }
        write(ds->FieldByName(FFieldName));
    } catch (...) {
        FWriting = false;
        throw;
    }
    FWriting = false;
}

void TFieldDataLink::RecordChanged(Field* field)
{
    if (FWriting)
        return;
    // A null field stands for the whole record; a named field is matched by name, ignoring case.
    if (field && field->FieldName().compare(FFieldName, Qt::CaseInsensitive) != 0)
        return;
    Notify();
}

void TFieldDataLink::StateChanged()
{
    if (OnStateChange)
        OnStateChange();
    // A cancelled edit brings the stored value back.
    if (!FWriting)
        Notify();
}

void TFieldDataLink::Notify()
{
    if (OnDataChange)
        OnDataChange();
}
