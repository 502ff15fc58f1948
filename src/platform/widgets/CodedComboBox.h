#pragma once
// Drop-down lists whose items show a text and store a code.
// TCodedComboBox: fixed items (text, code); clearable with Delete or Backspace; optionally bound to a field
//   that stores the code. TDBLookupComboBox: items taken from a list dataset (key field, shown field), bound
//   to a field that stores the key.
#include <QComboBox>
#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>
#include <memory>

class Dataset;
class Field;
class TFieldDataLink;

class TCodedComboBox : public QComboBox {
public:
    explicit TCodedComboBox(QWidget* parent = nullptr);
    ~TCodedComboBox() override;

    void AddItem(const QString& text, const QString& code);
    void SetItems(const QList<QPair<QString, QString>>& items);
    QString CodeOf(int index) const;

    // The code of the chosen item; "" when none.
    QString Value() const;
    // The code as an integer; `def` when no item is chosen or the code is no integer.
    int ValueAsInteger(int def) const;
    // Chooses the item of that code; none when no item has it.
    void SetValue(const QString& code);
    bool HasText() const { return currentIndex() >= 0; }
    void ClearValue();

    void SetDataField(Dataset* dataset, const QString& fieldName);

    // Called after the user picks or clears an item.
    std::function<void()> OnChange;
    // The code shown for the bound field's value, where a value stands for another code (a null read as the
    // first code, say); unset: the stored value itself.
    std::function<QString(const Field&)> ShownCode;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DataChange();
    void UserChanged();
    QList<QString> FCodes;
    std::unique_ptr<TFieldDataLink> FLink;
    bool FShowing = false;
};

class TDBLookupComboBox : public QComboBox {
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);
    ~TDBLookupComboBox() override;

    // The rows of `list` become the items: `displayField` shown, `keyField` stored.
    void SetListSource(Dataset* list, const QString& keyField, const QString& displayField);
    void SetDataField(Dataset* dataset, const QString& fieldName);

    QVariant KeyValue() const;  // invalid when none is chosen
    void SetKeyValue(const QVariant& key);

    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class ListLink;
    void LoadList();
    void DataChange();
    void UserChanged();
    std::unique_ptr<ListLink> FListLink;
    std::unique_ptr<TFieldDataLink> FLink;
    QString FKeyField, FDisplayField;
    QList<QVariant> FKeys;
    bool FShowing = false;
    bool FLoading = false;
};
