#pragma once
// Windows-1252, the 8-bit code page of the TXT, ini and ECF files. Unmappable characters become "?".
#include <QByteArray>
#include <QString>

namespace Win1252 {
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
} // namespace Win1252
