#include "platform/data/SqlParams.h"

namespace {
bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
} // namespace

ParsedSql ParseSqlParams(const QString& sql)
{
    ParsedSql out;
    out.Sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyTo = [&](qsizetype end) {
        out.Sql += QStringView(sql).mid(i, end - i);
        i = end;
    };
    // Qt's driver looks for ":NAME" itself and does not skip comments: a colon in an ordinary comment is
    // blanked, so a commented-out condition never becomes a placeholder. "/*!" and "/*+" carry SQL and stay.
    auto copyComment = [&](qsizetype end, bool keep) {
        QString text = sql.mid(i, end - i);
        if (!keep) text.replace(u':', u' ');
        out.Sql += text;
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            // Quoted text: a doubled quote stays inside; a backslash escapes the next character
            // in string literals (not in identifiers).
            qsizetype j = i + 1;
            while (j < n) {
                if (c != u'`' && sql[j] == u'\\') { j += 2; continue; }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            copyTo(qMin(j + 1, n));
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const bool executable = i + 2 < n && (sql[i + 2] == u'!' || sql[i + 2] == u'+');
            copyComment(end < 0 ? n : end + 2, executable);
        } else if (c == u'#' || (c == u'-' && i + 2 <= n && i + 1 < n && sql[i + 1] == u'-' &&
                                 (i + 2 == n || sql[i + 2].isSpace() || sql[i + 2].unicode() < 32))) {
            qsizetype end = i;
            while (end < n && sql[end] != u'\n' && sql[end] != u'\r') ++end;
            copyComment(end, false);
        } else if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') { copyTo(i + 2); continue; }
            qsizetype j = i + 1;
            while (j < n && IsNameChar(sql[j])) ++j;
            if (j == i + 1) { copyTo(i + 1); continue; }
            out.Names.append(sql.mid(i + 1, j - i - 1));
            out.Sql += u'?';
            i = j;
        } else {
            qsizetype j = i + 1;
            while (j < n) {
                const QChar d = sql[j];
                if (d == u'\'' || d == u'"' || d == u'`' || d == u'/' || d == u'#' || d == u'-' || d == u':') break;
                ++j;
            }
            copyTo(j);
        }
    }
    return out;
}
