#pragma once
// Date (or date-and-time) picker that may be empty: an empty one shows nothing and has no text.
// Delete or Backspace on the whole value empties it. Optionally bound to a date field (empty = NULL).
// What is typed is what it takes: a separator typed right after a section that filled itself and moved on is
// absorbed ("15/10/2017" as "15102017"), and a typed date that does not exist or a year short of its four digits
// is refused naming what was typed, never cut to another date: the picker shows again the date it held and, when
// the refusal comes as it is left, takes the focus back.
#include <QDateTimeEdit>
#include <QStringList>
#include <array>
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
    // 0 when empty; what is being typed when the user is typing. A typed text that is no date raises ETextoDigitado.
    TDateTime Value() const;
    void SetValue(TDateTime value);  // 0 empties it
    void ClearValue();
    // Takes what is being typed, as leaving the picker or Enter does, and writes it into the bound field; nothing
    // when nothing is. A typed text that is no date raises ETextoDigitado naming it; the picker then shows again the
    // date it held.
    void UpdateRecord();

    void SetDataField(Dataset* dataset, const QString& fieldName);

    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void stepBy(int steps) override;

private:
    void DataChange();
    void UserChanged();
    bool Digitando() const;
    // Each section as typed, or as shown where it was not; a time section after a typed one is 0.
    QStringList SecoesDigitadas() const;
    // The text the user means, and the date it reads as (0 when empty); raises when it is no date.
    QString TextoDigitado() const;
    TDateTime LerDigitado() const;
    // Shows the typed date, or raises on one that is none after showing again the date held before the typing.
    void AplicarDigitado();
    void EsquecerDigitado();

    std::unique_ptr<TFieldDataLink> FLink;
    bool FShowing = false;
    bool FWithTime;
    // Digits typed into each section since the picker got the focus (null: the section was not typed).
    std::array<QString, 6> FDigitado;
    int FSecaoDigitada = -1;   // the section the last digit went into, while it takes more
    bool FAvancou = false;     // the last digit filled its section and moved to the next one
    TDateTime FAntes;          // the date shown before the typing began
};
