#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <memory>

namespace {
TMessageBoxHook& Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

int caixasNaTela = 0;

// Counts a box from its showing to its answer.
struct NaTela {
    NaTela() { ++caixasNaTela; }
    ~NaTela() { --caixasNaTela; }
    NaTela(const NaTela&) = delete;
    NaTela& operator=(const NaTela&) = delete;
};

QString CaptionOf(QWidget* caller)
{
    if (caller && !caller->window()->windowTitle().isEmpty())
        return caller->window()->windowTitle();
    return QApplication::applicationDisplayName();
}

// Where the box may lie: the part of its screen that panels leave free.
QRect AreaDisponivel(const QWidget& box)
{
    const QScreen* tela = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect(0, 0, 800, 600);
}

// The window manager's frame around the box: its own once known, else its owner's, else a common title bar and
// border.
QMargins Moldura(const QWidget& box)
{
    const QWidget* dono = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    for (const QWidget* w : {&box, dono}) {
        if (!w)
            continue;
        const QRect fora = w->frameGeometry();
        const QRect dentro = w->geometry();
        const QMargins m(dentro.left() - fora.left(), dentro.top() - fora.top(), fora.right() - dentro.right(),
                         fora.bottom() - dentro.bottom());
        if (!m.isNull())
            return m;
    }
    return QMargins(10, 40, 10, 10);
}

// A long text (an import of a month's files, a generation's report) takes the label's place in a read-only text
// that scrolls and breaks a word longer than its line (a file path) instead of running past the box's edge.
QTextEdit* TextoRolavel(QLabel& rotulo, QWidget& box)
{
    auto* texto = new QTextEdit(&box);
    texto->setObjectName(QStringLiteral("RolagemTexto"));
    texto->setReadOnly(true);
    texto->setTextInteractionFlags(rotulo.textInteractionFlags());
    texto->setFocusPolicy(Qt::TabFocus);  // reached by Tab to scroll by keys; a click leaves the buttons the focus
    texto->setFrameShape(QFrame::NoFrame);
    texto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    texto->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    texto->document()->setDocumentMargin(0);
    texto->setFont(rotulo.font());
    // It reads as the label it replaces: the box's background and text colour.
    QPalette cores = texto->palette();
    cores.setBrush(QPalette::Base, rotulo.palette().brush(QPalette::Window));
    cores.setBrush(QPalette::Text, rotulo.palette().brush(QPalette::WindowText));
    texto->setPalette(cores);
    texto->viewport()->setAutoFillBackground(false);
    const bool rico = rotulo.textFormat() == Qt::RichText ||
                      (rotulo.textFormat() == Qt::AutoText && Qt::mightBeRichText(rotulo.text()));
    if (rico)
        texto->setHtml(rotulo.text());
    else
        texto->setPlainText(rotulo.text());
    return texto;
}

// The details button speaks Portuguese, before and after each click (the box sets its own text first).
void TraduzirDetalhes(QMessageBox& box)
{
    for (QAbstractButton* b : box.buttons()) {
        if (box.buttonRole(b) != QMessageBox::ActionRole)
            continue;
        b->setText(QStringLiteral("Mostrar detalhes..."));
        // The button measures itself by the English texts; the longer Portuguese one must fit.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("Ocultar detalhes...")) + 24);
        QObject::connect(b, &QAbstractButton::clicked, b, [b, aberto = false]() mutable {
            aberto = !aberto;
            b->setText(aberto ? QStringLiteral("Ocultar detalhes...") : QStringLiteral("Mostrar detalhes..."));
        });
    }
}

// The box sizes itself by its own limits whenever it lays itself out (when shown, on a layout request, on opening
// the details), which on a laptop screen leave a long text past its edge: each time, it is fitted again inside
// the screen it shows on, frame included.
class TCaixaMensagem : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (!FMostrada) {
            FMostrada = true;
            TraduzirDetalhes(*this);
            for (QAbstractButton* b : buttons())
                if (buttonRole(b) == QMessageBox::ActionRole)
                    connect(b, &QAbstractButton::clicked, this, [this] { Ajustar(false); });
        }
        Ajustar(true);
    }

    bool event(QEvent* event) override
    {
        const bool tratado = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && FMostrada && isVisible())
            Ajustar(false);
        return tratado;
    }

private:
    // The text's width and height and the box's size come from one budget: the screen's free area less the
    // frame, and, beside the text, what the box's own margins, icon, buttons and details take.
    void Ajustar(bool centrar)
    {
        auto* rotulo = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grade = qobject_cast<QGridLayout*>(layout());
        if (!rotulo || !grade)
            return;
        const QRect area = AreaDisponivel(*this);
        const QMargins moldura = Moldura(*this);
        const QSize cabe = area.size().shrunkBy(moldura);
        const int alturaMaxima = qMax(area.height() / 2, 160);  // past half the screen's height a text scrolls
        if (!FTexto) {
            // A short text keeps the box's own layout while it fits the screen and no word runs past its line.
            const QRect medida = rotulo->fontMetrics().boundingRect(QRect(0, 0, rotulo->width(), 1 << 20),
                                                                    Qt::TextWordWrap, rotulo->text());
            const bool cabeAssim = medida.height() <= alturaMaxima && medida.width() <= rotulo->width() &&
                                   width() <= cabe.width() && height() <= cabe.height();
            if (cabeAssim) {
                Enquadrar(geometry(), area, moldura);
                return;
            }
            FTexto = TextoRolavel(*rotulo, *this);
            delete grade->replaceWidget(rotulo, FTexto);
            rotulo->hide();
            FTexto->show();  // the layout would show it only later, and leave it out of the sizes below
        }
        const int barra = FTexto->verticalScrollBar()->sizeHint().width();
        const int larguraPreferida = qMin(qMax(area.width() * 2 / 3, 320), 760);
        // Beside the text: the layout's minimum with the text at a known size, less that size.
        FTexto->setFixedSize(larguraPreferida + barra, alturaMaxima);
        const QSize alem = grade->totalMinimumSize() - FTexto->size();
        const int largura = qMax(qMin(larguraPreferida, cabe.width() - alem.width() - barra), 160);
        const std::unique_ptr<QTextDocument> medida(FTexto->document()->clone());
        medida->setTextWidth(largura);
        const int alturaTexto = qCeil(medida->size().height());
        const int altura = qMax(std::min({alturaTexto, alturaMaxima, cabe.height() - alem.height()}),
                                FTexto->fontMetrics().lineSpacing());
        FTexto->setFixedSize(largura + barra, altura);
        setFixedSize(grade->totalSizeHint().boundedTo(cabe));
        // The sizes just set are final: the layout request they posted would only lay the box out once more.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        QRect cliente(geometry().topLeft(), size());
        if (centrar)  // over its owner's middle, as the box places itself
            cliente.moveCenter(parentWidget() ? parentWidget()->window()->geometry().center() : area.center());
        Enquadrar(cliente, area, moldura);
    }

    // Places the box's client area at the given rectangle, moved as little as needed for the frame to lie inside
    // the area.
    void Enquadrar(QRect cliente, const QRect& area, const QMargins& moldura)
    {
        const QRect dentro = area.marginsRemoved(moldura);
        cliente.moveLeft(qMax(dentro.left(), qMin(cliente.left(), dentro.right() + 1 - cliente.width())));
        cliente.moveTop(qMax(dentro.top(), qMin(cliente.top(), dentro.bottom() + 1 - cliente.height())));
        if (cliente.topLeft() != geometry().topLeft())
            move(cliente.topLeft() - (geometry().topLeft() - pos()));
    }

    QTextEdit* FTexto = nullptr;
    bool FMostrada = false;
};
}  // namespace

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook)
{
    TMessageBoxHook former = std::move(Hook());
    Hook() = std::move(hook);
    return former;
}

int MessageBox(QWidget* caller, const QString& text, TMsgIcon icon, TMsgButtons buttons)
{
    return MessageBox(caller, text, CaptionOf(caller), icon, buttons);
}

int MessageBox(QWidget* caller, const QString& text, const QString& caption, TMsgIcon icon, TMsgButtons buttons)
{
    return MessageBox(caller, TMessageBoxRequest{caption, text, icon, buttons, QString()});
}

int CaixasNaTela() { return caixasNaTela; }

int MessageBox(QWidget* caller, const TMessageBoxRequest& request)
{
    const NaTela naTela;
    if (Hook())
        return Hook()(request);

    const TMsgIcon icon = request.Icon;
    TCaixaMensagem box(caller ? caller->window() : nullptr);
    box.setWindowTitle(request.Caption);
    box.setText(request.Text);
    if (!request.Detalhes.isEmpty())
        box.setDetailedText(request.Detalhes);
    switch (icon) {
    case TMsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case TMsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case TMsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case TMsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (request.Buttons == TMsgButtons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? mrYes : mrNo;
    }
    box.addButton(QMessageBox::Ok);
    box.exec();
    return mrOk;
}

bool Confirmar(QWidget* caller, const QString& text, TMsgIcon icon)
{
    return MessageBox(caller, text, icon, TMsgButtons::YesNo) == mrYes;
}
