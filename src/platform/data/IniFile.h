#pragma once
// Windows-style ini files ("QuordaEFD.ini", "Vireo.ini", "VireoEFD.ini"), read and written as the program's
// peers do: Windows-1252 text, raw values (no escapes, no quoting), section and key names compared without
// case and allowed to hold blanks ("SPED Fiscal Contribuicao", "Recalcular base nota"), blanks around names
// and values ignored. A write goes to disk at once and changes only the line of its key (or adds one);
// every other line, comments and lines the reader cannot use included, is written back byte for byte.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
public:
    // Reads the file when it exists. A file that exists but cannot be read raises EInOutError.
    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return FFileName; }

    QString ReadString(const QString& section, const QString& ident, const QString& def = QString()) const;
    // Decimal or hexadecimal ("$1F", "0x1F") integer; def when absent or not an integer.
    int ReadInteger(const QString& section, const QString& ident, int def = 0) const;
    // ReadInteger(...) != 0 ("1"/"0" as written by WriteBool).
    bool ReadBool(const QString& section, const QString& ident, bool def = false) const;
    // The value's bytes exactly as stored.
    QByteArray ReadRaw(const QString& section, const QString& ident, const QByteArray& def = QByteArray()) const;

    // Each write saves the file (atomically); failure raises EInOutError and leaves the file as it was.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);  // "1" / "0"
    void WriteRaw(const QString& section, const QString& ident, const QByteArray& value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const;  // the key names
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);

    // Lines the reader could not use ("<file>, line 4: no \"=\" ..."); they stay in the file untouched.
    const QStringList& Problems() const { return FProblems; }

private:
    struct Line {
        QByteArray raw;       // without its line break
        int kind = 0;         // 0 other, 1 section header, 2 key
        QString name;         // section or key name as written
        QByteArray value;     // key lines: the value, trimmed
    };
    void Load();
    void ReloadIfChanged();
    void Save();
    int FindSection(const QString& section) const;
    int FindKey(const QString& section, const QString& ident) const;
    int SectionEnd(int header) const;

    QString FFileName;
    std::vector<Line> FLines;
    QStringList FProblems;
    QByteArray FEol = "\r\n";
    bool FFinalEol = true;
    qint64 FStamp = -1;
};

// The scrambling of "Vireo.ini" values: every byte of the 8-bit text XOR 0x6D. Its own inverse.
QByteArray EmbaralharTexto(const QByteArray& texto);
// The same on text: Windows-1252 bytes scrambled, then read back as Windows-1252.
QString EmbaralharTexto(const QString& texto);
