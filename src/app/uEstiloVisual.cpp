/*
 * Maps a style name to a style sheet held in the code and applies it to the whole application.
 * FolhaDeEstilo knows one name, compared without regard to case, and answers empty for any other.
 * AplicarEstiloVisual treats that empty answer as failure and leaves the application's current
 * sheet untouched.
 */
#include "app/uEstiloVisual.h"

#include <QApplication>

const char* const kEstiloPadrao = "Turquoise Gray";

namespace {
// Turquoise accents on grey surfaces. Grid cells are left to the grids, which colour their own rows.
const char* const kTurquoiseGray = R"(
QMainWindow, QDialog { background-color: #e3e7e8; }
QWidget { color: #1f2a2c; }
QLabel#Titulo { color: #0f6f6a; font-weight: bold; }
QToolButton#Comando, QPushButton {
  background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4fd1c5, stop:1 #1b9e95);
  color: white; border: 1px solid #15807a; border-radius: 4px; padding: 4px 10px; font-weight: bold;
}
QToolButton#Comando:hover, QPushButton:hover { background-color: #27b3a8; }
QToolButton#Comando:pressed, QPushButton:pressed { background-color: #137a73; }
QToolButton#Comando:disabled, QPushButton:disabled { background-color: #a9b4b6; border-color: #98a3a5; color: #eef1f1; }
QFrame#PainelComandos { background-color: #5f6d70; border-right: 2px solid #1b9e95; }
QFrame#PainelFiltros { background-color: #d4dadb; border: 1px solid #b5bfc1; border-radius: 4px; }
QLineEdit, QComboBox, QDateTimeEdit, QPlainTextEdit {
  background-color: white; border: 1px solid #9aa6a8; border-radius: 3px; padding: 2px 4px;
}
QLineEdit:focus, QComboBox:focus, QDateTimeEdit:focus, QPlainTextEdit:focus { border: 2px solid #1b9e95; }
QLineEdit:read-only { background-color: #eef1f1; }
QHeaderView::section {
  background-color: #5f6d70; color: white; padding: 4px; border: 0px; border-right: 1px solid #8a9799;
}
QTableView { background-color: white; gridline-color: #c9d0d1; border: 1px solid #9aa6a8; }
QStatusBar { background-color: #5f6d70; color: white; }
QStatusBar QLabel { color: white; border-right: 1px solid #8a9799; padding: 0px 4px; }
QToolButton { background-color: #d4dadb; border: 1px solid #9aa6a8; border-radius: 3px; padding: 2px 6px; }
QToolButton:hover { background-color: #b8ecE6; }
QProgressBar { border: 1px solid #9aa6a8; border-radius: 3px; background: white; text-align: center; }
QProgressBar::chunk { background-color: #1b9e95; }
)";
}  // namespace

QString FolhaDeEstilo(const QString& nome)
{
    // "turquoise gray" and "TURQUOISE GRAY" match as well: compare returns 0 only when the strings
    // are equal ignoring case.
    if (nome.compare(QString::fromLatin1(kEstiloPadrao), Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(kTurquoiseGray);
    return QString();
}

bool AplicarEstiloVisual(QApplication& app, const QString& nome)
{
    const QString folha = FolhaDeEstilo(nome);
    // The empty string signals an unknown name. Returning before setStyleSheet keeps whatever
    // sheet was applied before.
    if (folha.isEmpty())
        return false;
    // A sheet set on the application reaches every widget, including those created later. Rules
    // keyed to object names (Comando, PainelComandos, PainelFiltros, Titulo) only style widgets
    // that set those names.
    app.setStyleSheet(folha);
    return true;
}
