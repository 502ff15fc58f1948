/*
 * Keeps an ini file as a list of its lines, each holding its raw bytes plus the section or key it
 * was read as, so that a write edits or inserts one line and writes every other one back
 * unchanged. Load parses the file into that list and records a stamp of the file. Each write first
 * reloads when the stamp on disk differs, then edits the list and saves the whole file at once.
 * Reads never reload: they see the lines as of the last load or write made through this object.
 */
#include "platform/data/IniFile.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Win1252.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QByteArray TrimBlanks(const QByteArray& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.mid(b, e - b);
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The stamp changes with either the modification time or the size (collisions of the two are
// possible but unlikely); a missing file gives -1, so a file that appears or vanishes after the
// last load is noticed.
qint64 StampOf(const QString& fileName)
{
    QFileInfo fi(fileName);
    if (!fi.exists()) return -1;
    return fi.lastModified().toMSecsSinceEpoch() ^ (fi.size() << 20);
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : FFileName(fileName)
{
    Load();
}

void TIniFile::Load()
{
    FLines.clear();
    FProblems.clear();
    FStamp = StampOf(FFileName);
    QFile f(FFileName);
    // A missing file leaves no lines, and the line break style of any earlier load stays in use.
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Could not read the file \"%1\": %2").arg(FFileName, f.errorString()));
    const QByteArray data = f.readAll();
    f.close();
    // CRLF is kept when the file has any CRLF or no line feed at all (empty or one-line files
    // included); "a\nb" gives LF.
    FEol = data.contains("\r\n") || !data.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
    FFinalEol = data.isEmpty() || data.endsWith('\n');
    QList<QByteArray> parts = data.split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty last part, which is not a line of its own.
    if (!data.isEmpty() && data.endsWith('\n')) parts.removeLast();
    bool inSection = false;
    int number = 0;
    for (QByteArray raw : parts) {
        ++number;
        if (raw.endsWith('\r')) raw.chop(1);
        Line line;
        line.raw = raw;
        const QByteArray t = TrimBlanks(raw);
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) {
            // blank line or comment
        } else if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            if (close < 0) {
                FProblems << QStringLiteral("%1, line %2: section name without \"]\"").arg(FFileName).arg(number);
            } else {
                line.kind = 1;
                line.name = Win1252::decode(TrimBlanks(t.mid(1, close - 1)));
                inSection = true;
            }
        } else {
            const qsizetype eq = t.indexOf('=');
            // An "=" in the first column leaves an empty key name, which counts as a problem like
            // having no "=" at all.
            if (eq <= 0) {
                FProblems << QStringLiteral("%1, line %2: no \"=\" after a key name").arg(FFileName).arg(number);
            } else if (!inSection) {
                FProblems << QStringLiteral("%1, line %2: key outside of any section").arg(FFileName).arg(number);
            } else {
                line.kind = 2;
                line.name = Win1252::decode(TrimBlanks(t.left(eq)));
                line.value = TrimBlanks(t.mid(eq + 1));
            }
        }
        // Every line is kept, unusable ones as kind 0, so that Save writes them back byte for
        // byte.
        FLines.push_back(std::move(line));
    }
}

void TIniFile::ReloadIfChanged()
{
    // Another writer (or another object on the same file) may have changed it: start from the disk.
    if (StampOf(FFileName) != FStamp) Load();
}

void TIniFile::Save()
{
    QByteArray out;
    for (size_t i = 0; i < FLines.size(); ++i) {
        out += FLines[i].raw;
        // A line break follows each line but the last; the last gets one only when the file ended
        // with one.
        if (i + 1 < FLines.size() || FFinalEol) out += FEol;
    }
    QSaveFile f(FFileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
        throw EInOutError(QStringLiteral("Could not write the file \"%1\": %2").arg(FFileName, f.errorString()));
    // Taking the stamp after our own write keeps ReloadIfChanged from reloading it as a foreign
    // change.
    FStamp = StampOf(FFileName);
}

// The first header with the name wins; a later header spelled the same is never read or written
// through these methods.
int TIniFile::FindSection(const QString& section) const
{
    const QString s = section.trimmed();
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].kind == 1 && SameName(FLines[i].name, s)) return int(i);
    return -1;
}

// Only a well-formed header ends a section, so the section runs to the next header or to the end
// of the list.
int TIniFile::SectionEnd(int header) const
{
    int i = header + 1;
    while (i < int(FLines.size()) && FLines[i].kind != 1) ++i;
    return i;
}

int TIniFile::FindKey(const QString& section, const QString& ident) const
{
    const int h = FindSection(section);
    if (h < 0) return -1;
    const QString k = ident.trimmed();
    const int end = SectionEnd(h);
    for (int i = h + 1; i < end; ++i)
        if (FLines[i].kind == 2 && SameName(FLines[i].name, k)) return i;
    return -1;
}

QByteArray TIniFile::ReadRaw(const QString& section, const QString& ident, const QByteArray& def) const
{
    const int i = FindKey(section, ident);
    return i < 0 ? def : FLines[i].value;
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    const int i = FindKey(section, ident);
    return i < 0 ? def : Win1252::decode(FLines[i].value);
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int def) const
{
    const QString s = ReadString(section, ident).trimmed();
    if (s.isEmpty()) return def;
    bool ok = false;
    int n;
    // "$1F" and "0x1F" both give 31; text that is not a whole integer in its base gives def.
    if (s.startsWith(u'$')) n = s.mid(1).toInt(&ok, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) n = s.mid(2).toInt(&ok, 16);
    else n = s.toInt(&ok, 10);
    return ok ? n : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    // Any nonzero integer ("2", "$FF") reads as true; text that is not an integer falls back to
    // def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteRaw(const QString& section, const QString& ident, const QByteArray& value)
{
    // A line break would end the line here and turn the rest of the value into lines of their own.
    if (value.contains('\n') || value.contains('\r'))
        throw EInOutError(QStringLiteral("The value of \"%1\" in [%2] cannot hold a line break").arg(ident, section));
    // Reloading before the search keeps the line indices in step with what is on disk now.
    ReloadIfChanged();
    const QByteArray v = TrimBlanks(value);
    const QString key = ident.trimmed();
    int i = FindKey(section, key);
    if (i >= 0) {
        // Same line, same spelling of the key; only the value changes.
        Line& l = FLines[i];
        const qsizetype eq = l.raw.indexOf('=');
        // The key's spelling and any blanks before "=" are kept; the blanks after it are not:
        // "Porta = 10" written with "20" becomes "Porta =20".
        l.raw = l.raw.left(eq + 1) + v;
        l.value = v;
    } else {
        Line l;
        l.kind = 2;
        l.name = key;
        l.value = v;
        l.raw = Win1252::encode(key) + '=' + v;
        const int h = FindSection(section);
        if (h < 0) {
            // A blank line separates the new section from a last line that has text.
            if (!FLines.empty() && !TrimBlanks(FLines.back().raw).isEmpty()) FLines.push_back(Line());
            Line head;
            head.kind = 1;
            head.name = section.trimmed();
            head.raw = '[' + Win1252::encode(head.name) + ']';
            FLines.push_back(std::move(head));
            FLines.push_back(std::move(l));
            FFinalEol = true;
        } else {
            // After the section's last non-blank line.
            int at = SectionEnd(h);
            while (at - 1 > h && TrimBlanks(FLines[at - 1].raw).isEmpty()) --at;
            FLines.insert(FLines.begin() + at, std::move(l));
            // A key that becomes the file's last line is given a line break after it.
            if (at == int(FLines.size()) - 1) FFinalEol = true;
        }
    }
    Save();
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    WriteRaw(section, ident, Win1252::encode(value));
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const { return FindSection(section) >= 0; }
bool TIniFile::ValueExists(const QString& section, const QString& ident) const { return FindKey(section, ident) >= 0; }

QStringList TIniFile::ReadSections() const
{
    QStringList out;
    for (const Line& l : FLines)
        if (l.kind == 1) out << l.name;
    return out;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList out;
    const int h = FindSection(section);
    if (h < 0) return out;
    const int end = SectionEnd(h);
    for (int i = h + 1; i < end; ++i)
        if (FLines[i].kind == 2) out << FLines[i].name;
    return out;
}

void TIniFile::EraseSection(const QString& section)
{
    ReloadIfChanged();
    const int h = FindSection(section);
    if (h < 0) return;
    // The header and everything up to the next header go, including the comments and blank lines
    // under it.
    FLines.erase(FLines.begin() + h, FLines.begin() + SectionEnd(h));
    Save();
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    ReloadIfChanged();
    const int i = FindKey(section, ident);
    if (i < 0) return;
    // Only the first line with that key is removed; a later duplicate then becomes the one read.
    FLines.erase(FLines.begin() + i);
    Save();
}

QByteArray EmbaralharTexto(const QByteArray& texto)
{
    QByteArray out = texto;
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x6D);
    return out;
}

QString EmbaralharTexto(const QString& texto)
{
    // The text goes through the same byte operation as the byte form, so two calls restore text
    // that Windows-1252 can encode.
    return Win1252::decode(EmbaralharTexto(Win1252::encode(texto)));
}
