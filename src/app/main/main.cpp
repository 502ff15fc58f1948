// Program entry: Qt's own texts in Portuguese, the visual style, the title, the main window (shown only after
// start-up and login) and the event loop.
#include "app/uEstiloVisual.h"
#include "app/uFrmSPED.h"
#include "app/uTraducaoQt.h"
#include "platform/core/TDateTime.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>

namespace {
// Last line of defence: an exception that escapes a handler still reaches the program's exception hook.
class TVireoApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            HandleCurrentException(nullptr);
            return false;
        }
    }
};
}  // namespace

int main(int argc, char** argv)
{
    FixarFusoHorarioDoProcesso();
    TVireoApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vireo EFD"));
    app.setApplicationDisplayName(QStringLiteral("Vireo EFD"));
    CarregarTraducaoQt(app);  // without it Qt's own buttons stay in English; nothing else changes
    if (!AplicarEstiloVisual(app, QString::fromLatin1(kEstiloPadrao)))
        MessageBox(nullptr, QStringLiteral("Não foi possível aplicar o estilo visual \"%1\".").arg(kEstiloPadrao),
                   TMsgIcon::Warning);

    TFrmSPED janela;
    if (!janela.Iniciar())
        return 1;
    janela.showMaximized();
    return app.exec();
}
