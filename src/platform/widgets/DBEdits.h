#pragma once
// Edit and memo bound to a field: they show the field of the current row and write what the user types
// into it (putting the dataset in edit). Unbound they are plain controls.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

class Dataset;
class TFieldDataLink;

class TDBEdit : public QLineEdit {
public:
    explicit TDBEdit(QWidget* parent = nullptr);
    ~TDBEdit() override;
    // The field's size gives the maximum length when it has one.
    void SetDataField(Dataset* dataset, const QString& fieldName);
    // A number field shown with `casas` decimals as the TXT files write it (money half up on its value at four
    // decimals); -1 (the default) shows the field's own text. What the user types goes in as typed.
    void SetCasas(int casas);
    // Writes the shown text into the field (done on every change of a text field, and on leaving the edit).
    void UpdateRecord();

private:
    void DataChange();
    std::unique_ptr<TFieldDataLink> FLink;
    bool FShowing = false;
    int FCasas = -1;
};

class TDBMemo : public QPlainTextEdit {
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    ~TDBMemo() override;
    void SetDataField(Dataset* dataset, const QString& fieldName);
    void UpdateRecord();

private:
    void DataChange();
    std::unique_ptr<TFieldDataLink> FLink;
    bool FShowing = false;
};
