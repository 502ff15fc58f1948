#pragma once
// Date (or date-and-time) picker that may be empty: an empty one shows nothing and has no text. Optionally bound to a
// date field (empty = NULL).
// What is typed is what it takes, on any keyboard: the keys are kept as the picker's own text, section by section, and
// read whole when the picker is left or its value is asked for, never judged one by one against the date it showed (a
// "3" typed over a February day is the first digit of 31, not day 03). A section moves on when it is full, when its
// first digit can start no longer number (a day of 4 to 9), or with its separator or Tab; a modifier pressed alone
// (Shift, AltGr, Ctrl) changes nothing; a separator or Tab typed right after a section that moved on by itself is
// absorbed ("15/10/2017" as "15102017"). Typing over a selection of the whole date (Ctrl+A) types it anew from its
// first section. Typed from a later section, where a click on the month, the year or past the text leaves the cursor,
// the keys fill the sections from there on (a month alone, a year alone) as long as those can take them; keys they
// cannot take (a third group, a year longer than four digits, a group ended where it can be no value of its section) or
// eight digits that read as a day, a month and a year of two, two and four are a whole date, typed from the first
// section, which leaves no section of the date as it was shown. From the year or the time of a picker with time the
// digits fill the sections from there to the seconds, and a digit past the seconds is refused: they are never read
// again as a whole date, whose year no key spelled; from past the text they are, as in a date. Backspace or Delete
// takes back the last key typed, wherever it went: the picker shows again what it showed before that key, with the
// cursor where the key went, key after key back to the date shown before the typing; only a selection of the whole date
// (Ctrl+A) is emptied by it, never a separator or a part of the text selected. A paste (Ctrl+V, Shift+Insert, the menu,
// the middle button, a drop) is a whole date, with the time where the picker has one, read as if typed from the first
// section; pasted over one selected section, digits that fit it replace that section alone, as typing there does. An
// arrow, a page key or the wheel steps from the date typed, or from today in an empty picker. A date that does not
// exist, one at or before the empty marker, a year short of its four digits or a paste short of a whole date is refused
// quoting what was typed, never cut or completed to another date: the picker shows again the date it held and, when the
// refusal comes as it is left, takes the focus back. The refusal then stands until the user types into the picker,
// empties it, gives it a date by a paste or the calendar, or the program shows another date in it; a step meanwhile is
// refused in its words, as it would start from the date shown again: UpdateRecord, the one call every command makes
// before it reads the picker, stops the command while it stands.
#include <QDateTimeEdit>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/TDateTime.h"

class Dataset;
class QValidator;
class TFieldDataLink;

class TNullableDateEdit : public QDateTimeEdit {
public:
    // `withTime` shows "dd/MM/yyyy HH:mm:ss"; otherwise "dd/MM/yyyy".
    explicit TNullableDateEdit(QWidget* parent = nullptr, bool withTime = false);
    ~TNullableDateEdit() override;

    bool HasText() const;  // a date shown, or one being typed
    // 0 when empty; what is being typed when the user is typing. A typed text that is no date raises ETextoDigitado.
    TDateTime Value() const;
    void SetValue(TDateTime value);  // 0 empties it
    void ClearValue();
    // Takes what is being typed, as leaving the picker or Enter does, and writes it into the bound field; nothing
    // when nothing is. While a refusal stands, typed now or met before (typed, pasted, dropped or stepped), raises with
    // the picker focused, to be typed again: ETextoDigitado with the refusal's words, or the silent EAbort when the
    // click that calls it is the one whose leaving the picker was just refused and told.
    void UpdateRecord();
    bool Recusado() const { return !FRecusa.isEmpty(); }  // a refusal stands

    // The field's name as its dialog labels it ("Data final"), which a refusal names; none where the dialog names
    // the field itself (the register dialogs).
    void SetRotulo(const QString& rotulo) { FRotulo = rotulo; }
    // `palavras` led by that name, as the picker's own refusals are: what a dialog says of this field.
    QString Nomear(const QString& palavras) const;

    void SetDataField(Dataset* dataset, const QString& fieldName);

    std::function<void()> OnChange;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    void DataChange();
    void UserChanged();
    bool Digitando() const;
    bool Vazia() const;  // shows the empty marker
    TDateTime ValorMostrado() const;
    // Each section as typed, or as shown where it was not; a time section after a typed one is 0. What the line
    // shows while the user types.
    QStringList SecoesDigitadas() const;
    // The section under the line's selection, or its cursor, in the text shown.
    int SecaoAtual() const;
    int SecaoNaPosicao(int posicao) const;
    bool DataSelecionada() const;  // the line's selection covers every section
    bool SecaoCompleta(int secao) const;  // the digits typed there can take no more
    // Shows the sections as typed, with the cursor after section `secao` or, `selecionar`, that section selected. The
    // toolkit never reads this text: it would cut a day 31 typed under February before the month is typed.
    void MostrarDigitado(int secao, bool selecionar);
    // The sections typed or shown, with their separators; what a refusal quotes when the keys typed do not say it.
    QString TextoDigitado() const;
    QString Recusa(const QString& citado) const;  // the refusal's words, quoting what was typed
    // Shows again the date held before the typing and raises the refusal in these words, which then stands.
    [[noreturn]] void Recusar(const QString& palavras);
    // Every section of the date typed, and with `comHora` the hour where the picker has one.
    bool DataInteira(bool comHora) const;
    // The digits typed into `secao` can be a value of it; a section not typed shows what it showed.
    bool SecaoAceita(int secao) const;
    // Typed in order from a section after the first, where a click can leave the cursor: these keys fill the
    // sections from there on, unless they spell a whole date (DigitarDoComeco).
    bool DoClique() const { return FTecladoFiel && FSecaoInicio > 0; }
    // Typed in order from the year or a section of the time of a picker with time, the cursor not past the text: the
    // digits fill the sections from there to the seconds, never a whole date by their count or by a digit past the
    // last section.
    bool DoAnoOuHora() const;
    // The date typed (0 when empty); raises when it is no date.
    TDateTime LerDigitado() const;
    // Shows the typed date, or raises on one that is none after showing again the date held before the typing.
    void AplicarDigitado();
    // The keys typed so far are dropped: the typing goes on from section `secaoInicio`, as a whole date with `inteira`.
    void RecomecarTeclas(int secaoInicio, bool inteira);
    void EsquecerDigitado();
    // The first key of a typing: the date shown is kept to come back to; an empty picker starts from today.
    void ComecarDigitacao();
    // Pasted or dropped text, read as if typed: from the first section, or into the one section selected when
    // `naSecao` and it is digits that fit there; refused at once when it is no whole date.
    void Colar(const QString& texto, bool naSecao);
    int SecaoSelecionada() const;  // the section the line's selection covers exactly; -1 for none
    // The keys (a Tab as "\t") typed anew from the first section over the date shown before the typing, as a whole
    // date: one pasted, or keys typed from a click that the sections from there cannot take. The typing has begun.
    void DigitarDoComeco(QString teclas);
    void Separou(int secao);  // the typing moved from `secao` to the next section
    void Digitar(const QString& digito);  // into the section under the cursor; moves on when it is full
    // Before a key that types: the picker as it stands, for Backspace to bring back.
    void Anotar();
    // Backspace: the picker as it stood before the last key that changed what it shows.
    void Desfazer();

    std::unique_ptr<TFieldDataLink> FLink;
    bool FShowing = false;
    bool FWithTime;
    // Digits typed into each section since the picker got the focus (null: the section was not typed).
    std::array<QString, 6> FDigitado;
    int FSecaoDigitada = -1;   // the section the last digit went into, while it takes more
    bool FAvancou = false;     // the last digit filled its section and moved to the next one
    TDateTime FAntes;          // the date shown before the typing began
    QStringList FMostradas;    // its sections as they were shown
    const QValidator* FValidador = nullptr;  // the line's own, set aside while the user types
    QString FTeclado;          // the keys typed, as typed (a separating Tab as the separator it stands for)
    QString FTeclas;           // the same keys with a Tab as "\t": what is typed anew from the first section
    bool FTecladoFiel = false; // the keys typed are the whole text from FSecaoInicio on, in order
    int FSecaoInicio = 0;      // the section the typing began in
    bool FAlemDoTexto = false; // and the cursor then stood past the text, where a click after it leaves it
    bool FInteira = false;     // the keys are read as a whole date: every section of the date typed
    // The picker before each key typed since the typing began, the last key's last.
    struct Anotacao {
        std::array<QString, 6> digitado;
        int secaoDigitada;
        bool avancou;
        QString teclado;
        QString teclas;
        bool tecladoFiel;
        int secaoInicio;
        bool inteira;
        QString recusa;
        QString texto;    // the line's text
        int cursor;       // and its cursor
        int selecao;      // the start of its selection; -1 for none
        int tamanho;      // the selection's length
    };
    std::vector<Anotacao> FAnotacoes;
    bool FRedigitando = false;  // keys typed anew from the first section (DigitarDoComeco): part of the key that did it
    QString FRecusa;           // the words of the refusal that stands; empty when none does
    bool FRecusaDita = false;  // told as a click took the focus away: the command of that click stops silently
    QString FRotulo;
};
