#pragma once
// Delphi-style trimming: every character up to U+0020 counts as blank (not Qt's whitespace set).
#include <QString>

QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
