#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {
TMessageBoxHook& Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

QString CaptionOf(QWidget* caller)
{
    if (caller && !caller->window()->windowTitle().isEmpty())
        return caller->window()->windowTitle();
    return QApplication::applicationDisplayName();
}

// A long text (an import of a month's files, a generation's report) would make the box taller than the screen
// and push its buttons out of reach: past half the screen's height the text scrolls inside a wider box.
void RolarTextoLongo(QMessageBox& box)
{
    auto* rotulo = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grade = qobject_cast<QGridLayout*>(box.layout());
    if (!rotulo || !grade)
        return;
    const QScreen* tela = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QSize disponivel = tela ? tela->availableGeometry().size() : QSize(800, 600);
    const int largura = qMin(qMax(disponivel.width() * 2 / 3, 320), 760);
    const int alturaMaxima = qMax(disponivel.height() / 2, 160);
    const int altura = rotulo->fontMetrics()
                           .boundingRect(QRect(0, 0, largura, 1 << 20), Qt::TextWordWrap, rotulo->text())
                           .height();
    if (altura <= alturaMaxima)
        return;
    auto* rolagem = new QScrollArea(&box);
    rolagem->setObjectName(QStringLiteral("RolagemTexto"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setFixedSize(largura + rolagem->verticalScrollBar()->sizeHint().width(), alturaMaxima);
    delete grade->replaceWidget(rotulo, rolagem);
    rotulo->setWordWrap(true);
    rolagem->setWidget(rotulo);
    box.setFixedSize(grade->totalSizeHint());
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

// The box lays itself out again when shown: the long text and the details button are set up after that.
class TCaixaMensagem : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (FAjustada)
            return;
        FAjustada = true;
        RolarTextoLongo(*this);
        TraduzirDetalhes(*this);
    }

private:
    bool FAjustada = false;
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

int MessageBox(QWidget* caller, const TMessageBoxRequest& request)
{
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
