#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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
    QMessageBox box(caller ? caller->window() : nullptr);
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
