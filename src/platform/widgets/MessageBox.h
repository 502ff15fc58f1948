#pragma once
// The one way the program shows a message: a box with the caption of the calling window, an icon and either
// OK or Yes/No (No being the default). Tests and scripted runs may answer the boxes through a hook.
#include <QString>
#include <functional>

class QWidget;

enum class TMsgIcon { Information, Warning, Error, Question };
enum class TMsgButtons { Ok, YesNo };
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct TMessageBoxRequest {
    QString Caption;
    QString Text;
    TMsgIcon Icon = TMsgIcon::Information;
    TMsgButtons Buttons = TMsgButtons::Ok;
    QString Detalhes;  // a long text the box shows scrollable, under its details button; empty: none
};

// Caption: the title of the caller's window (the application's name when there is no caller).
int MessageBox(QWidget* caller, const QString& text, TMsgIcon icon, TMsgButtons buttons = TMsgButtons::Ok);
int MessageBox(QWidget* caller, const QString& text, const QString& caption, TMsgIcon icon,
               TMsgButtons buttons = TMsgButtons::Ok);
// The whole request, details included.
int MessageBox(QWidget* caller, const TMessageBoxRequest& request);
// Yes/No with No as the default; true for Yes.
bool Confirmar(QWidget* caller, const QString& text, TMsgIcon icon = TMsgIcon::Question);

// How many boxes wait for their answer now (one a hook answers counts while it answers): what shows boxes on its own,
// as the link watch, waits for them to be answered rather than stack one more over them.
int CaixasNaTela();

// While set, boxes are not shown: the hook receives the request and returns the answer (mrOk, mrYes, mrNo).
using TMessageBoxHook = std::function<int(const TMessageBoxRequest&)>;
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);  // returns the former hook
