#pragma once
// Edit and memo bound to a field: they show the field of the current row and write what the user types
// into it (putting the dataset in edit). Unbound they are plain controls.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

class Dataset;
class TFieldDataLink;

// A number as a Brazilian user types it: a comma before the decimals and, if one likes, a dot between each three
// digits of the integer part ("1.234,56", "1234,56", ",5"; "1.000" is one thousand), a minus in front. Blanks around
// it are ignored. Anything else is no number, a dot out of its place among them ("1.23,4", "1.2345", "0.500"): a guess
// there would store another value than the one meant.
struct TNumeroDigitado {
    bool Valido = false;
    bool Negativo = false;  // below zero ("-0" is zero)
    QString Decimal;        // "-1234.56": the text the data layer reads, every significant digit typed kept
    int Casas = 0;          // decimals typed, trailing zeros aside
};
TNumeroDigitado NumeroDigitado(QStringView texto);

class TDBEdit : public QLineEdit {
public:
    explicit TDBEdit(QWidget* parent = nullptr);
    ~TDBEdit() override;
    // The field's size gives the maximum length when it has one.
    void SetDataField(Dataset* dataset, const QString& fieldName);
    // A number field of the TXT files: shown with the `casas` decimals they write (money half up on its value at four
    // decimals), and typed with at most these decimals and no sign, as nothing else can be written; -1 (the default)
    // shows the field's own text and takes the decimals its column holds, with a sign.
    void SetCasas(int casas);
    // How the file writes a number field that holds no value, shown alike: by default NULL is the empty field and zero
    // is zero. Zero written as the empty field too; NULL written as zero.
    void SetZeroEmBranco(bool emBranco);
    void SetNuloComoZero(bool comoZero);
    // Writes the shown text into the field (done on every change of a text field, and on leaving the edit). A number
    // is read as NumeroDigitado reads it; one the field cannot take as typed raises ETextoDigitado with the edit
    // focused, its text kept to be typed again and the field left as it was (the silent EAbort when the click that
    // calls it is the one whose leaving the edit was just refused and told).
    void UpdateRecord();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DataChange();
    void Gravar();
    void Deixado();  // the edit left, or Enter
    std::unique_ptr<TFieldDataLink> FLink;
    bool FShowing = false;
    int FCasas = -1;
    bool FZeroEmBranco = false;
    bool FNuloComoZero = false;
    Qt::FocusReason FSaida = Qt::OtherFocusReason;  // why the focus is leaving, while it leaves
    bool FRecusaDita = false;  // told as a click took the focus away: the command of that click stops silently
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
