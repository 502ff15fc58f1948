#pragma once
// Exceptions cannot cross the event loop: every command and slot runs through Protected(), which hands a
// failure to the one application-wide handler (the main window installs its own; the default shows the
// message in a box).
#include <exception>
#include <functional>

class QWidget;

using TExceptionHandler = std::function<void(QWidget* sender, const std::exception& e)>;
TExceptionHandler SetExceptionHandler(TExceptionHandler handler);  // returns the former handler

// Routes the exception being handled (call from inside a catch block) to the handler.
void HandleCurrentException(QWidget* sender);

// Runs `action`; any exception goes to the handler. Returns false when one was raised.
bool Protected(QWidget* sender, const std::function<void()>& action);
