#pragma once
// Trimming in which every character up to U+0020 (control characters included) counts as blank,
// and nothing above it does (not Qt's whitespace set).
#include <QString>

QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

// Room for n more characters at the end of s (capacity grows geometrically); the caller fills them.
// Cheaper than QString::append for the many short pieces of a TXT line.
inline char16_t* AppendRoom(QString& s, qsizetype n)
{
    const qsizetype old = s.size();
    s.resize(old + n);
    return reinterpret_cast<char16_t*>(s.data()) + old;
}
