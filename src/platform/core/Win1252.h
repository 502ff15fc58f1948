#pragma once
// Windows-1252, the 8-bit code page of the TXT, ini and ECF files. Unmappable characters become "?".
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace Win1252 {
QByteArray encode(const QString& text);
// Encodes into `out`, which has room for text.size() bytes (never more are written); returns the bytes written.
qsizetype encodeTo(QStringView text, char* out);
QString decode(const QByteArray& bytes);
} // namespace Win1252
