/*
 * Holds one replaceable handler in a function-local static and routes each exception caught by
 * Protected or HandleCurrentException to it, or to an error box when none is set.
 */
#include "platform/widgets/ExceptionHandler.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/MessageBox.h"

#include <QString>

namespace {
TExceptionHandler& Handler()
{
    static TExceptionHandler handler;
    return handler;
}

QString MessageOf(const std::exception& e)
{
    // The platform's Exception gives its text through Message(); other exceptions give what(),
    // read as UTF-8.
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

void Dispatch(QWidget* sender, const std::exception& e)
{
    if (Handler()) {
        // A failure inside the handler (a reopen that fails) is shown plainly rather than lost.
        try {
            Handler()(sender, e);
            return;
        } catch (const std::exception& inner) {
            MessageBox(sender, MessageOf(inner), TMsgIcon::Error);
            return;
        } catch (...) {
            // A non-standard exception thrown by the handler itself is dropped.
            return;
        }
    }
    MessageBox(sender, MessageOf(e), TMsgIcon::Error);
}
}  // namespace

TExceptionHandler SetExceptionHandler(TExceptionHandler handler)
{
    // Moving the handler out leaves the slot empty until the new handler is moved in.
    TExceptionHandler former = std::move(Handler());
    Handler() = std::move(handler);
    return former;
}

void HandleCurrentException(QWidget* sender)
{
    try {
        // Rethrows the exception in flight so it can be sorted by type; outside a catch block,
        // throw; calls std::terminate.
        throw;
    } catch (const EAbort&) {
        // The operation has already told the user; nothing more to show.
    } catch (const std::exception& e) {
        Dispatch(sender, e);
    } catch (...) {
        // A non-standard exception reaches the handler as a generic Exception.
        Dispatch(sender, Exception(QStringLiteral("Erro desconhecido.")));
    }
}

bool Protected(QWidget* sender, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (...) {
        HandleCurrentException(sender);
        return false;
    }
}
