#pragma once
// The program's visual styles (style sheets of our own). "Turquoise Gray" is the one the program starts with.
#include <QString>

class QApplication;

extern const char* const kEstiloPadrao;  // "Turquoise Gray"

// The style sheet of a style; empty for a name the program does not know.
QString FolhaDeEstilo(const QString& nome);
// Applies the style; false (and nothing changed) when it cannot be loaded.
bool AplicarEstiloVisual(QApplication& app, const QString& nome);
