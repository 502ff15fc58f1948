#pragma once
// The link between one data-aware control and one field of a dataset: it tells the control when to show the
// field again, and stays quiet while the control itself writes (no echo of its own change).
#include "platform/data/Dataset.h"

#include <QString>
#include <functional>

class TFieldDataLink : public DataLink {
public:
    void SetDataField(Dataset* dataset, const QString& fieldName);
    const QString& FieldName() const { return FFieldName; }

    // The field on the current row; nullptr when the dataset is closed, has no such field or no current row.
    Field* GetField() const;
    // True when the control may write: an open dataset with the field.
    bool CanModify() const;
    // Puts the dataset in edit (insert when empty) and writes through `write`; the control is not told back.
    void Modify(const std::function<void(Field&)>& write);

    // Called whenever the shown value may have changed (open/close, scroll, rows changed, the field written).
    std::function<void()> OnDataChange;
    std::function<void()> OnStateChange;

protected:
    void ActiveChanged() override { Notify(); }
    void DataSetChanged() override { Notify(); }
    void DataSetScrolled() override { Notify(); }
    void RecordChanged(Field* field) override;
    void StateChanged() override;

private:
    void Notify();
    QString FFieldName;
    bool FWriting = false;
};
