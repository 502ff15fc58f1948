#include "platform/widgets/NullableDateEdit.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>
#include <utility>

namespace {
// The lowest date stands for "empty"; it is day 0 of TDateTime, which means "no date" as well.
const QDate kEmptyDate(1899, 12, 30);

const char* const kNaoData = "\"%1\" não é uma data válida; digite dia, mês e ano com quatro dígitos (dd/mm/aaaa).";
const char* const kNaoDataHora =
    "\"%1\" não é uma data válida; digite dia, mês e ano com quatro dígitos e a hora (dd/mm/aaaa hh:mm:ss).";

bool EhHora(QDateTimeEdit::Section s) { return s & QDateTimeEdit::TimeSections_Mask; }

bool EhDigito(const QString& texto) { return texto.size() == 1 && texto[0] >= u'0' && texto[0] <= u'9'; }

// The digits a section holds: four in the year, two in the others.
int Largura(QDateTimeEdit::Section s) { return s == QDateTimeEdit::YearSection ? 4 : 2; }

// What stands before a section in the shown text.
QString SeparadorAntes(QDateTimeEdit::Section anterior, QDateTimeEdit::Section secao)
{
    if (!EhHora(secao))
        return QStringLiteral("/");
    return EhHora(anterior) ? QStringLiteral(":") : QStringLiteral(" ");
}

// A key that types nothing of its own but changes the next one: Shift before ":", AltGr before the "/" of a
// Brazilian keyboard, a dead accent.
bool SoModificador(const QKeyEvent& tecla)
{
    switch (tecla.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_Multi_key:
        return true;
    default:
        return (tecla.key() >= Qt::Key_Dead_Grave && tecla.key() <= Qt::Key_Dead_Longsolidusoverlay) ||
               (tecla.key() == Qt::Key_unknown && tecla.text().isEmpty());
    }
}

// The key that types a pasted character.
Qt::Key TeclaDe(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return u >= 0x20 && u < 0x7f ? Qt::Key(u) : Qt::Key_unknown;
}
}  // namespace

TNullableDateEdit::TNullableDateEdit(QWidget* parent, bool withTime)
    : QDateTimeEdit(parent), FLink(std::make_unique<TFieldDataLink>()), FWithTime(withTime)
{
    setDisplayFormat(withTime ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy"));
    // The calendar names its months and week days in Portuguese whatever the process locale.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setCalendarPopup(true);
    // The wall time as the database holds it: in the machine's zone the first hour of a summer-time day would not
    // exist, and a value given in another zone would be moved.
    setTimeSpec(Qt::UTC);
    setMinimumDateTime(WallClock(kEmptyDate, QTime(0, 0)));
    setSpecialValueText(QStringLiteral(" "));
    setDateTime(minimumDateTime());
    // Text dropped or pasted with the middle button comes here, to be read as typed, not into the line as it is.
    setAcceptDrops(true);
    lineEdit()->setAcceptDrops(false);
    lineEdit()->installEventFilter(this);
    FLink->OnDataChange = [this] { DataChange(); };
    QObject::connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime&) {
        if (!FShowing && !hasFocus()) {  // picked from the calendar: typed values go in when the edit is left
            EsquecerDigitado();
            FRecusa.clear();
            Protected(this, [&] { UserChanged(); });
        }
    });
}

TNullableDateEdit::~TNullableDateEdit() = default;

bool TNullableDateEdit::HasText() const { return Digitando() || !Vazia(); }

bool TNullableDateEdit::Vazia() const { return dateTime() == minimumDateTime(); }

TDateTime TNullableDateEdit::ValorMostrado() const
{
    if (Vazia())
        return TDateTime();
    return FWithTime ? FromQDateTime(dateTime()) : FromQDate(date());
}

TDateTime TNullableDateEdit::Value() const { return Digitando() ? LerDigitado() : ValorMostrado(); }

void TNullableDateEdit::SetValue(TDateTime value)
{
    const QScopedValueRollback<bool> mostrando(FShowing, true);
    EsquecerDigitado();
    const QDateTime antes = dateTime();
    if (value.IsZero())
        setDateTime(minimumDateTime());
    else
        setDateTime(FWithTime ? ToQDateTime(value) : WallClock(ToQDate(value), QTime(0, 0)));
    // Another date shown withdraws a refusal; the date held, shown again as its field is read anew, keeps it.
    if (dateTime() != antes)
        FRecusa.clear();
}

void TNullableDateEdit::ClearValue()
{
    SetValue(TDateTime());
    FRecusa.clear();
    UserChanged();
}

void TNullableDateEdit::UpdateRecord()
{
    const bool dita = std::exchange(FRecusaDita, false);
    if (Digitando()) {
        try {
            AplicarDigitado();
        } catch (const ETextoDigitado&) {
            setFocus();
            throw;
        }
        UserChanged();
        return;
    }
    if (FRecusa.isEmpty())
        return;
    // The date is to be typed again, not taken as the picker shows it.
    setFocus();
    setSelectedSection(sectionAt(0));
    if (dita)
        throw EAbort();
    throw ETextoDigitado(FRecusa);
}

void TNullableDateEdit::SetDataField(Dataset* dataset, const QString& fieldName)
{
    FLink->SetDataField(dataset, fieldName);
}

bool TNullableDateEdit::Digitando() const
{
    return std::any_of(FDigitado.begin(), FDigitado.end(), [](const QString& s) { return !s.isNull(); });
}

QStringList TNullableDateEdit::SecoesDigitadas() const
{
    QStringList secoes;
    // While the user types, the line holds the typing: the toolkit's sections, cut from it, would not be the date
    // shown.
    const bool digitando = Digitando();
    bool horaDigitada = false;
    for (int i = 0; i < sectionCount() && i < int(FDigitado.size()); ++i) {
        const Section secao = sectionAt(i);
        if (!FDigitado[i].isNull())
            secoes << FDigitado[i];
        else if (horaDigitada && EhHora(secao))
            secoes << QStringLiteral("00");  // "00:30" typed is half past midnight, whatever seconds it showed
        else
            secoes << (digitando && i < FMostradas.size() ? FMostradas[i] : sectionText(secao));
        horaDigitada = horaDigitada || (EhHora(secao) && !FDigitado[i].isNull());
    }
    return secoes;
}

int TNullableDateEdit::SecaoNaPosicao(int posicao) const
{
    const QStringList secoes = SecoesDigitadas();
    int inicio = 0;
    for (int i = 0; i < secoes.size(); ++i) {
        const int fim = inicio + int(secoes[i].size());
        if (posicao <= fim)
            return i;
        inicio = fim + 1;  // the separator
    }
    return std::max(int(secoes.size()) - 1, 0);
}

int TNullableDateEdit::SecaoAtual() const
{
    const QLineEdit* linha = lineEdit();
    return SecaoNaPosicao(linha->hasSelectedText() ? linha->selectionStart() : linha->cursorPosition());
}

bool TNullableDateEdit::DataSelecionada() const
{
    const QLineEdit* linha = lineEdit();
    return linha->hasSelectedText() && linha->selectionStart() == 0 && linha->selectionEnd() == linha->text().size();
}

bool TNullableDateEdit::SecaoCompleta(int secao) const
{
    const QString& digitos = FDigitado[secao];
    const Section tipo = sectionAt(secao);
    if (digitos.size() >= Largura(tipo))
        return true;
    if (!EhDigito(digitos))
        return false;
    // A first digit that starts no number of two digits of the section, whatever the date shown: a day of 4 to 9, a
    // month of 2 to 9, an hour of 3 to 9, a minute or second of 6 to 9.
    const int maior = tipo == DaySection ? 3 : tipo == MonthSection ? 1 : tipo == HourSection ? 2 : 5;
    return tipo != YearSection && digitos[0].digitValue() > maior;
}

void TNullableDateEdit::MostrarDigitado(int secao, bool selecionar)
{
    const QStringList secoes = SecoesDigitadas();
    if (secoes.isEmpty())
        return;
    secao = std::clamp(secao, 0, int(secoes.size()) - 1);
    int inicio = 0;
    for (int i = 0; i < secao; ++i)
        inicio += int(secoes[i].size()) + 1;
    QLineEdit* linha = lineEdit();
    const QSignalBlocker bloqueio(linha);
    linha->setText(TextoDigitado());
    if (selecionar)
        linha->setSelection(inicio, int(secoes[secao].size()));
    else
        linha->setCursorPosition(inicio + int(secoes[secao].size()));
}

QString TNullableDateEdit::TextoDigitado() const
{
    const QStringList secoes = SecoesDigitadas();
    QString texto;
    for (int i = 0; i < secoes.size(); ++i)
        texto += (i > 0 ? SeparadorAntes(sectionAt(i - 1), sectionAt(i)) : QString()) + secoes[i];
    return texto;
}

QString TNullableDateEdit::Nomear(const QString& palavras) const
{
    return FRotulo.isEmpty() ? palavras : FRotulo + QStringLiteral(": ") + palavras;
}

QString TNullableDateEdit::Recusa(const QString& citado) const
{
    return Nomear(QString::fromUtf8(FWithTime ? kNaoDataHora : kNaoData).arg(citado));
}

void TNullableDateEdit::Recusar(const QString& palavras)
{
    SetValue(FAntes);
    FRecusa = palavras;
    setSelectedSection(sectionAt(0));  // to be typed again from the start
    throw ETextoDigitado(palavras);
}

bool TNullableDateEdit::DataInteira(bool comHora) const
{
    for (int i = 0; i < sectionCount() && i < int(FDigitado.size()); ++i)
        if ((!EhHora(sectionAt(i)) || (comHora && sectionAt(i) == HourSection)) && FDigitado[i].isNull())
            return false;
    return true;
}

bool TNullableDateEdit::SecaoAceita(int secao) const
{
    const QString& digitos = FDigitado[secao];
    if (digitos.isNull())
        return true;
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (digitos.isEmpty() || digitos.size() > Largura(sectionAt(secao)) ||
        !std::all_of(digitos.begin(), digitos.end(), digito))
        return false;
    const int n = digitos.toInt();
    switch (sectionAt(secao)) {
    case YearSection: return digitos.size() == 4 && n > 0;
    case MonthSection: return n >= 1 && n <= 12;
    case DaySection: return n >= 1 && n <= 31;
    case HourSection: return n <= 23;
    default: return n <= 59;
    }
}

TDateTime TNullableDateEdit::LerDigitado() const
{
    const QStringList secoes = SecoesDigitadas();
    int partes[6] = {0, 0, 0, 0, 0, 0};  // year, month, day, hour, minute, second
    bool lida = true;
    for (int i = 0; i < secoes.size(); ++i) {
        const QString& digitos = secoes[i];
        lida = lida && !digitos.isEmpty() && digitos.size() <= Largura(sectionAt(i)) &&
               std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int n = digitos.toInt();
        switch (sectionAt(i)) {
        case YearSection:
            lida = lida && digitos.size() == 4;
            partes[0] = n;
            break;
        case MonthSection: partes[1] = n; break;
        case DaySection: partes[2] = n; break;
        case HourSection: partes[3] = n; break;
        case MinuteSection: partes[4] = n; break;
        case SecondSection: partes[5] = n; break;
        default: lida = false;
        }
    }
    lida = lida && IsValidDate(partes[0], partes[1], partes[2]) && partes[3] < 24 && partes[4] < 60 && partes[5] < 60;
    // Keys read as a whole date leave no section of the date as it was shown.
    lida = lida && (!FInteira || DataInteira(false));
    const TDateTime valor =
        lida ? EncodeDateTime(partes[0], partes[1], partes[2], partes[3], partes[4], partes[5]) : TDateTime();
    // The lowest date the picker holds stands for "empty": it and any before it are no date one can type.
    if (!lida || valor <= FromQDateTime(minimumDateTime()) || valor > FromQDateTime(maximumDateTime()))
        // The keys as they were typed from the first section; the sections where the user moved about the picker
        // while typing, or typed into the sections from where a click left the cursor.
        throw ETextoDigitado(Recusa(FTecladoFiel && FSecaoInicio == 0 ? FTeclado : TextoDigitado()));
    return valor;
}

void TNullableDateEdit::AplicarDigitado()
{
    if (!Digitando())
        return;
    try {
        SetValue(LerDigitado());
    } catch (const ETextoDigitado& e) {
        Recusar(e.Message());
    }
    FRecusa.clear();
}

void TNullableDateEdit::RecomecarTeclas(int secaoInicio, bool inteira)
{
    FDigitado.fill(QString());
    FSecaoDigitada = -1;
    FAvancou = false;
    FTeclado.clear();
    FTeclas.clear();
    FTecladoFiel = true;
    FSecaoInicio = secaoInicio;
    FInteira = inteira;
}

void TNullableDateEdit::EsquecerDigitado()
{
    RecomecarTeclas(0, false);
    FTecladoFiel = false;
    FMostradas.clear();
    FAnotacoes.clear();
    if (FValidador) {
        lineEdit()->setValidator(FValidador);
        FValidador = nullptr;
    }
    lineEdit()->blockSignals(false);
}

void TNullableDateEdit::ComecarDigitacao()
{
    FAntes = ValorMostrado();
    RecomecarTeclas(Vazia() ? 0 : SecaoAtual(), false);
    const QLineEdit* linha = lineEdit();
    FAlemDoTexto = !linha->hasSelectedText() && linha->cursorPosition() == linha->text().size();
    // Typing into an empty picker starts from today rather than from the empty marker.
    if (Vazia()) {
        const QScopedValueRollback<bool> mostrando(FShowing, true);
        setDateTime(WallClock(QDate::currentDate(), QTime(0, 0)));
        setCurrentSectionIndex(0);
    }
    FMostradas.clear();
    for (int i = 0; i < sectionCount(); ++i)
        FMostradas << sectionText(sectionAt(i));
    // From here the line holds the keys typed; the toolkit, which would read them as they come and mend them ("3" to
    // "03", a 31 under February to 28), hears nothing of it until the date typed is taken or dropped
    // (EsquecerDigitado).
    FValidador = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
    lineEdit()->blockSignals(true);
}

bool TNullableDateEdit::DoAnoOuHora() const
{
    const Section inicio = sectionAt(FSecaoInicio);
    return DoClique() && FWithTime && !FAlemDoTexto && (inicio == YearSection || EhHora(inicio));
}

void TNullableDateEdit::DigitarDoComeco(QString teclas)
{
    const QScopedValueRollback<bool> redigitando(FRedigitando, true);
    RecomecarTeclas(0, true);
    FDigitado[0] = QStringLiteral("");  // typed text, even where it holds no digit
    MostrarDigitado(0, true);
    for (const QChar c : teclas) {
        if (c == u'\t') {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            event(&tab);
            if (!Digitando())
                return;  // out of its sections: left
        } else {
            QKeyEvent tecla(QEvent::KeyPress, TeclaDe(c), Qt::NoModifier, QString(c));
            keyPressEvent(&tecla);
        }
    }
}

void TNullableDateEdit::Separou(int secao)
{
    if (secao >= 0 && secao + 1 < sectionCount())
        FTeclado += SeparadorAntes(sectionAt(secao), sectionAt(secao + 1));
}

int TNullableDateEdit::SecaoSelecionada() const
{
    const QLineEdit* linha = lineEdit();
    if (Vazia() || !linha->hasSelectedText())
        return -1;
    // The sections stand one separator apart.
    const QStringList secoes = SecoesDigitadas();
    qsizetype inicio = 0;
    for (int i = 0; i < secoes.size(); ++i) {
        const qsizetype tamanho = secoes[i].size();
        if (linha->selectionStart() == inicio && linha->selectedText().size() == tamanho)
            return i;
        inicio += tamanho + 1;
    }
    return -1;
}

void TNullableDateEdit::Colar(const QString& colado, bool naSecao)
{
    const QString texto = colado.trimmed();
    if (texto.isEmpty())
        return;
    const int secao = naSecao ? SecaoSelecionada() : -1;
    if (secao >= 0 && texto.size() <= sectionText(sectionAt(secao)).size() &&
        std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        // Over the one section selected: that section replaced, the others as they stand; a refusal quotes them all.
        if (!Digitando())
            ComecarDigitacao();
        const QStringList secoes = SecoesDigitadas();
        for (int i = 0; i < secoes.size() && i < int(FDigitado.size()); ++i)
            FDigitado[i] = i == secao ? texto : secoes[i];
        FSecaoDigitada = -1;
        FAvancou = false;
        FTecladoFiel = false;
    } else {
        if (!Digitando())
            ComecarDigitacao();
        if (std::any_of(texto.begin(), texto.end(), [](QChar c) { return !c.isPrint(); }))
            Recusar(Recusa(texto));
        DigitarDoComeco(texto);
        // Never completed with the sections shown or today's.
        if (!DataInteira(true))
            Recusar(Recusa(texto));
    }
    AplicarDigitado();
    if (!hasFocus())  // dropped: nothing is left to take it when the picker is left
        UserChanged();
}

bool TNullableDateEdit::event(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDateTimeEdit::event(event);
    // Tab moves between the sections before it reaches the key handler.
    auto* tecla = static_cast<QKeyEvent*>(event);
    if (tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab)
        return QDateTimeEdit::event(event);
    FRecusaDita = false;
    const bool voltar = tecla->key() == Qt::Key_Backtab || (tecla->modifiers() & Qt::ShiftModifier);
    const bool comando = tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (comando || (!Digitando() && !Vazia()))
        return QDateTimeEdit::event(event);
    if (!Digitando()) {
        // Empty, it has no sections to move between: Tab leaves it, where the toolkit would keep the focus.
        QWidget::focusNextPrevChild(!voltar);
        event->accept();
        return true;
    }
    if (!voltar)
        Anotar();
    const int secao = SecaoAtual();
    FSecaoDigitada = -1;
    if (!voltar)
        FTeclas += u'\t';
    // Right after a section that moved on by itself, Tab is the separator the user meant there, as "/" is.
    if (std::exchange(FAvancou, false) && !voltar && secao > 0) {
        FTeclado += SeparadorAntes(sectionAt(secao - 1), sectionAt(secao));
    } else if (!voltar && DoClique() && !SecaoAceita(secao)) {
        // Typed on from a click: a section ended where its digits can be no value of it starts a whole date.
        DigitarDoComeco(FTeclas);
    } else if (const int destino = secao + (voltar ? -1 : 1); destino < 0 || destino >= sectionCount()) {
        QWidget::focusNextPrevChild(!voltar);  // out of its sections: left, which takes the date typed
    } else {
        if (voltar)
            FTecladoFiel = false;
        else
            Separou(secao);
        MostrarDigitado(destino, true);
    }
    event->accept();
    return true;
}

bool TNullableDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Typing goes on where the click put it: the keys typed no longer spell the text.
            FSecaoDigitada = -1;
            FAvancou = false;
            FTecladoFiel = false;
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            if (QClipboard* area = QGuiApplication::clipboard(); area->supportsSelection())
                Protected(this, [&] { Colar(area->text(QClipboard::Selection), false); });
            return true;
        }
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void TNullableDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (SoModificador(*event)) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    FRecusaDita = false;
    if (event->matches(QKeySequence::Paste)) {
        Protected(this, [&] { Colar(QGuiApplication::clipboard()->text(), true); });
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        // Only the whole date selected (Ctrl+A) is emptied, never a separator or a part of it that a double click
        // selected: an optional date would be stored NULL unseen. Otherwise the key takes back the last key typed;
        // where none was, there is nothing to take back.
        if (Vazia() || DataSelecionada())
            Protected(this, [&] { ClearValue(); });
        else if (!FAnotacoes.empty())
            Desfazer();
        else
            setSelectedSection(sectionAt(SecaoAtual()));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!Protected(this, [&] { AplicarDigitado(); })) {
            event->accept();
            return;
        }
        QDateTimeEdit::keyPressEvent(event);
        Protected(this, [&] { UserChanged(); });
        return;
    }
    const QString texto = event->text();
    // Ctrl+A and the like are commands, not text (AltGr comes as Ctrl+Alt on some systems).
    const bool atalho =
        (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !(event->modifiers() & Qt::AltModifier);
    if (EhDigito(texto) || (Digitando() && !atalho && !texto.isEmpty() && texto.at(0).isPrint()))
        Anotar();
    const int secao = SecaoAtual();
    // A section that moved on by itself once full: the separator the user types next is the one he meant there, not
    // a second move that would skip a section.
    if (std::exchange(FAvancou, false) && secao > 0 && secao < sectionCount() &&
        texto == SeparadorAntes(sectionAt(secao - 1), sectionAt(secao))) {
        FTeclado += texto;
        FTeclas += texto;
        event->accept();
        return;
    }
    if (EhDigito(texto)) {
        Digitar(texto);
        event->accept();
        return;
    }
    if (!Digitando()) {
        FSecaoDigitada = -1;
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    if (!atalho && !texto.isEmpty() && texto.at(0).isPrint()) {
        FTeclas += texto;
        const bool separa =
            secao + 1 < sectionCount() && texto == SeparadorAntes(sectionAt(secao), sectionAt(secao + 1));
        if (DoClique() && (!separa || !SecaoAceita(secao))) {
            // Typed on from a click: what the sections from there cannot take, or a separator after a section whose
            // digits can be no value of it, makes the keys a whole date.
            DigitarDoComeco(FTeclas);
        } else if (separa) {
            Separou(secao);
            FSecaoDigitada = -1;
            MostrarDigitado(secao + 1, true);
        } else {
            // Anything else typed belongs to the text typed, which it makes no date: "15/10/2017 00:30" in a date.
            if (FDigitado[secao].isNull())
                FDigitado[secao] = QStringLiteral("");
            FDigitado[secao] += texto;
            FSecaoDigitada = secao;
            FTeclado += texto;
            MostrarDigitado(secao, false);
        }
        event->accept();
        return;
    }
    // Any other key ends the typing of the section; the keys typed then no longer spell the text, but where a step
    // reads them first.
    FSecaoDigitada = -1;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QDateTimeEdit::keyPressEvent(event);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: {
        const int ultima = sectionCount() - 1;
        const int destino = event->key() == Qt::Key_Left    ? std::max(secao - 1, 0)
                            : event->key() == Qt::Key_Right ? std::min(secao + 1, ultima)
                            : event->key() == Qt::Key_Home  ? 0
                                                            : ultima;
        FTecladoFiel = false;
        MostrarDigitado(destino, true);
        event->accept();
        return;
    }
    default:
        FTecladoFiel = false;
        QDateTimeEdit::keyPressEvent(event);
        // A command of the line's own (undo, cut) changes nothing typed.
        if (Digitando() && lineEdit()->text() != TextoDigitado())
            MostrarDigitado(secao, true);
    }
}

void TNullableDateEdit::Digitar(const QString& digito)
{
    const bool deNovo = DataSelecionada();
    if (!Digitando()) {
        ComecarDigitacao();
        FRecusa.clear();  // typed again
    }
    // Over the whole date selected (Ctrl+A), the date is typed anew from its first section; over a part of it, from
    // where the selection begins.
    if (deNovo)
        RecomecarTeclas(0, false);
    const int secao = deNovo ? 0 : SecaoAtual();
    FTeclas += digito;
    // Typed on from a click: a digit the last section has no room for, or eight digits that read as a day and a
    // month of two digits and a year of four (a day or a month begun by a digit that moves on alone would take the
    // year's first digit), make the keys a whole date; from the year or the time of a picker with time they fill the
    // time, and a digit past the seconds is refused with the seconds it overfills.
    const bool oito = FTeclas.size() == 8 &&
                      std::all_of(FTeclas.begin(), FTeclas.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) &&
                      FTeclas[0] <= u'3' && FTeclas[2] <= u'1';
    if (DoClique() && !DoAnoOuHora() &&
        ((secao + 1 == sectionCount() && secao == FSecaoDigitada && SecaoCompleta(secao)) || oito)) {
        DigitarDoComeco(FTeclas);
        return;
    }
    // The first digit typed into a section replaces what it showed.
    if (secao != FSecaoDigitada) {
        FDigitado[secao] = QStringLiteral("");
        FSecaoDigitada = secao;
    }
    FDigitado[secao] += digito;
    FTeclado += digito;
    if (secao + 1 < sectionCount() && SecaoCompleta(secao)) {
        FAvancou = true;
        FSecaoDigitada = -1;
        MostrarDigitado(secao + 1, true);
    } else {
        MostrarDigitado(secao, false);
    }
}

void TNullableDateEdit::Anotar()
{
    if (FRedigitando)
        return;
    const QLineEdit* linha = lineEdit();
    FAnotacoes.push_back({FDigitado, FSecaoDigitada, FAvancou, FTeclado, FTeclas, FTecladoFiel, FSecaoInicio, FInteira,
                          FRecusa, linha->text(), linha->cursorPosition(),
                          linha->hasSelectedText() ? int(linha->selectionStart()) : -1,
                          int(linha->selectedText().size())});
}

void TNullableDateEdit::Desfazer()
{
    QLineEdit* linha = lineEdit();
    const auto mostrada = [linha](const Anotacao& a) {
        return a.texto == linha->text() && a.cursor == linha->cursorPosition() &&
               a.selecao == (linha->hasSelectedText() ? linha->selectionStart() : -1) &&
               a.tamanho == linha->selectedText().size();
    };
    // A key that changed nothing shown (a separator after a section that moved on by itself) goes with the one before.
    Anotacao a = FAnotacoes.back();
    FAnotacoes.pop_back();
    while (!FAnotacoes.empty() && mostrada(a)) {
        a = FAnotacoes.back();
        FAnotacoes.pop_back();
    }
    if (std::all_of(a.digitado.begin(), a.digitado.end(), [](const QString& d) { return d.isNull(); })) {
        // Before the first key: the date shown then, an empty picker empty again.
        SetValue(FAntes);
    } else {
        FDigitado = a.digitado;
        FSecaoDigitada = a.secaoDigitada;
        FAvancou = a.avancou;
        FTeclado = a.teclado;
        FTeclas = a.teclas;
        FTecladoFiel = a.tecladoFiel;
        FSecaoInicio = a.secaoInicio;
        FInteira = a.inteira;
    }
    FRecusa = a.recusa;
    // While the user types the toolkit hears nothing of the line (ComecarDigitacao); the date shown again, it follows
    // the cursor to its section.
    const QSignalBlocker bloqueio(Digitando() ? linha : nullptr);
    if (Digitando())
        linha->setText(a.texto);
    if (a.selecao >= 0)
        linha->setSelection(a.selecao, a.tamanho);
    else
        linha->setCursorPosition(a.cursor);
}

void TNullableDateEdit::mousePressEvent(QMouseEvent* event)
{
    FSecaoDigitada = -1;
    QDateTimeEdit::mousePressEvent(event);
}

void TNullableDateEdit::focusInEvent(QFocusEvent* event)
{
    FRecusaDita = false;
    EsquecerDigitado();
    QDateTimeEdit::focusInEvent(event);
}

void TNullableDateEdit::focusOutEvent(QFocusEvent* event)
{
    // What was typed is taken before the toolkit reads its text its own way, which cuts a 31/09 to 30/09.
    std::optional<ETextoDigitado> recusa;
    try {
        AplicarDigitado();
    } catch (const ETextoDigitado& e) {
        recusa = e;
    }
    {
        const QScopedValueRollback<bool> mostrando(FShowing, true);
        QDateTimeEdit::focusOutEvent(event);
    }
    if (!recusa) {
        FRecusaDita = false;
        Protected(this, [&] { UserChanged(); });
        return;
    }
    Protected(this, [&] { throw *recusa; });
    // To be typed again where it was typed, from its first section.
    setFocus();
    setSelectedSection(sectionAt(0));
    // Told as a click took the focus away: the command that click starts stops without telling it twice.
    FRecusaDita = event->reason() == Qt::MouseFocusReason;
}

void TNullableDateEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The line's own menu, whose paste is read as typed, and the two steps.
    const std::unique_ptr<QMenu> menu(lineEdit()->createStandardContextMenu());
    for (QAction* acao : menu->actions())
        if (acao->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {  // its text and shortcut
            QObject::disconnect(acao, &QAction::triggered, nullptr, nullptr);
            QObject::connect(acao, &QAction::triggered, this, [this] {
                Protected(this, [this] { Colar(QGuiApplication::clipboard()->text(), true); });
            });
        }
    menu->addSeparator();
    const StepEnabled passos = stepEnabled();
    QAction* acima = menu->addAction(QAbstractSpinBox::tr("&Step up"));
    acima->setEnabled(passos & StepUpEnabled);
    QAction* abaixo = menu->addAction(QAbstractSpinBox::tr("Step &down"));
    abaixo->setEnabled(passos & StepDownEnabled);
    const QPointer<QDateTimeEdit> vivo(this);
    const QAction* escolhida = menu->exec(event->globalPos());
    if (vivo && escolhida == acima)
        stepBy(1);
    else if (vivo && escolhida == abaixo)
        stepBy(-1);
    event->accept();
}

void TNullableDateEdit::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TNullableDateEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasText() && isEnabled() && !isReadOnly())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TNullableDateEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText() || !isEnabled() || isReadOnly()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QString texto = event->mimeData()->text();
    Protected(this, [&] { Colar(texto, false); });
}

void TNullableDateEdit::stepBy(int steps)
{
    const int secao = SecaoAtual();
    if (Digitando()) {
        // A step starts from the date typed, or does not start: never from a date the toolkit cut.
        if (!Protected(this, [this] { AplicarDigitado(); }))
            return;
        setCurrentSectionIndex(secao);
    }
    if (!FRecusa.isEmpty()) {
        // The date shown again after a refusal is not one the user gave: a step from it would be no better.
        const QString recusa = FRecusa;
        Protected(this, [&] { throw ETextoDigitado(recusa); });
        return;
    }
    if (Vazia()) {
        // No date to step from: the step starts from today, never from the empty marker.
        setDateTime(WallClock(QDate::currentDate(), QTime(0, 0)));
        setSelectedSection(sectionAt(secao));
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled TNullableDateEdit::stepEnabled() const
{
    // The toolkit steps an empty picker only up, from the empty marker; here both ways start from today. While the
    // user types, the toolkit knows neither the date nor the section: the step reads the date typed first (stepBy).
    if ((Vazia() || Digitando()) && !isReadOnly())
        return StepUpEnabled | StepDownEnabled;
    return QDateTimeEdit::stepEnabled();
}

void TNullableDateEdit::UserChanged()
{
    if (FShowing)
        return;
    if (FLink->CanModify() && FLink->DataSet()) {
        Field* f = FLink->GetField();
        const TDateTime value = Value();
        if (!f || f->AsDateTime() != value)
            FLink->Modify([&](Field& field) { field.SetAsDateTime(value); });
    }
    if (OnChange)
        OnChange();
}

void TNullableDateEdit::DataChange()
{
    Field* f = FLink->GetField();
    SetValue(f && !f->IsNull() ? f->AsDateTime() : TDateTime());
}
