#pragma once
// Date (or date-and-time) picker that may be empty: an empty one shows nothing and has no text.
// Delete or Backspace on the whole value empties it. Optionally bound to a date field (empty = NULL).
#include <QDateTimeEdit>
#include <functional>
#include <memory>

#include "platform/core/TDateTime.h"

class Dataset;
class TFieldDataLink;

class TNullableDateEdit : public QDateTimeEdit {
public:
    // `withTime` shows "dd/MM/yyyy HH:mm:ss"; otherwise "dd/MM/yyyy".
    explicit TNullableDateEdit(QWidget* parent = nullptr, bool withTime = false);
    ~TNullableDateEdit() override;

    bool HasText() const;
    TDateTime Value() const;        // 0 when empty
    void SetValue(TDateTime value);  // 0 empties it
    void ClearValue();

    void SetDataField(Dataset* dataset, const QString& fieldName);

    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DataChange();
    void UserChanged();
    std::unique_ptr<TFieldDataLink> FLink;
    bool FShowing = false;
    bool FWithTime;
};
