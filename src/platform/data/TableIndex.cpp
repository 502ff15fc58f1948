/*
 * Runs one query, keeps every value of its result as the text the server sent, and indexes the
 * rows by one or more key fields for lookup by value. The constructor streams rows into one byte
 * array addressed through offsets and null flags, reads the collation of each text key column,
 * then links rows with equal keys: first or firstInteger maps a key to its first row, and next
 * chains the later ones in row order. Keys are normalized texts joined by 0x1f, built alike from
 * stored values and from searched variants, so a QString, integer or Currency can find a DECIMAL
 * row. Row reads a found row's fields through the fieldvalue conversions.
 */
#include "platform/data/TableIndex.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldValue.h"
#include "platform/data/NativeConnection.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QTime>
#include <cmath>

using namespace fieldvalue;

namespace {

// Decides how a column's values are normalized into key text, so that values the server holds
// equal give equal bytes.
enum KeyKind { kkInteger, kkDecimal, kkFloat, kkDate, kkText, kkBytes };

struct Column {
    QString name;
    // Used by CollationOf to find the column in information_schema; an expression has no table or
    // column and falls back to the connection's collation.
    QString db, table, column;  // where the server took it from (empty for an expression)
    TFieldType type = ftString;
    KeyKind kind = kkText;
    // text under its collation
    bool ignoreCase = false;
    bool ignoreAccents = false;
    bool padSpace = true;
};

// Maps the wire type to a field type; BIT is taken as a large integer and YEAR as an integer.
TFieldType TypeOf(const MYSQL_FIELD& f)
{
    switch (f.type) {
    case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL: return ftBCD;
    case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG: case MYSQL_TYPE_INT24: case MYSQL_TYPE_YEAR:
        return ftInteger;
    case MYSQL_TYPE_LONGLONG: case MYSQL_TYPE_BIT: return ftLargeint;
    case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE: return ftFloat;
    case MYSQL_TYPE_DATE: case MYSQL_TYPE_NEWDATE: return ftDate;
    case MYSQL_TYPE_DATETIME: case MYSQL_TYPE_TIMESTAMP: return ftDateTime;
    case MYSQL_TYPE_TIME: return ftTime;
    case MYSQL_TYPE_TINY_BLOB: case MYSQL_TYPE_MEDIUM_BLOB: case MYSQL_TYPE_LONG_BLOB: case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_VAR_STRING: case MYSQL_TYPE_STRING: case MYSQL_TYPE_VARCHAR:
        return f.charsetnr == 63 ? ftBlob : ftString;  // 63: the binary character set
    default:
        return ftString;
    }
}

// Booleans and integers share kkInteger, so both key as decimal digits.
KeyKind KindOfType(TFieldType t)
{
    switch (t) {
    case ftInteger: case ftLargeint: case ftBoolean: return kkInteger;
    case ftBCD: return kkDecimal;
    case ftFloat: return kkFloat;
    case ftDate: case ftDateTime: case ftTime: return kkDate;
    case ftBlob: return kkBytes;
    default: return kkText;
    }
}

// "-012.5000" -> "-12.5"; false when the text is no decimal number ("12,5" is taken with its comma).
bool DecimalKey(QStringView text, QByteArray& out)
{
    // Surrounding spaces and one leading sign are allowed; either '.' or ',' is the point, at most
    // once.
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    QByteArray whole, fraction;
    bool point = false;
    for (QChar ch : text) {
        if (ch == u'.' || ch == u',') {
            if (point) return false;
            point = true;
        } else if (ch.isDigit() && ch.unicode() < 128) {
            (point ? fraction : whole) += char(ch.unicode());
        } else {
            return false;
        }
    }
    // A bare sign or point has no digits and is refused.
    if (whole.isEmpty() && fraction.isEmpty()) return false;
    while (whole.size() > 1 && whole.front() == '0') whole.remove(0, 1);
    if (whole.isEmpty()) whole = "0";
    while (!fraction.isEmpty() && fraction.back() == '0') fraction.chop(1);
    out.clear();
    // The minus is dropped for zero, so "-0.00" and "0" give the same key "0".
    if (negative && !(whole == "0" && fraction.isEmpty())) out += '-';
    out += whole;
    if (!fraction.isEmpty()) out += '.' + fraction;
    return true;
}

QByteArray CurrencyKey(Currency c)
{
    QByteArray out;
    // Goes through decimal text so a Currency keys like the DECIMAL text the server sends:
    // "12.5000" and "12.5" both give "12.5".
    DecimalKey(fieldvalue::FromCurrency(c, ftBCD).toString(), out);
    return out;
}

QByteArray DateKey(const QDate& date, const QTime& time)
{
    // The key is eight date digits, a space and nine time digits; an invalid part becomes zeros,
    // so a date alone and a date at midnight give the same key.
    return (date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000")).toLatin1() + ' ' +
           (time.isValid() ? time.toString(QStringLiteral("HHmmsszzz")) : QStringLiteral("000000000")).toLatin1();
}

// Reads the first 10 characters as yyyy-MM-dd; any other shape gives an invalid date.
QDate ParseDate(QStringView s) { return QDate::fromString(s.left(10).toString(), QStringLiteral("yyyy-MM-dd")); }

QTime ParseTime(QStringView s)
{
    QTime t = QTime::fromString(s.left(8).toString(), QStringLiteral("HH:mm:ss"));
    // A fraction after the seconds is microseconds: "10:20:30.5" pads to 500000 and adds 500 ms;
    // digits finer than a millisecond are dropped.
    if (t.isValid() && s.size() > 9 && s[8] == u'.') {
        const int micro = s.mid(9, 6).toString().leftJustified(6, u'0').toInt();
        t = t.addMSecs(micro / 1000);
    }
    return t;
}

QByteArray TextKey(const QString& text, const Column& c)
{
    QString s = text;
    // Under a PAD SPACE collation trailing spaces do not count, so "abc  " keys as "abc".
    if (c.padSpace)
        while (!s.isEmpty() && s.back() == u' ') s.chop(1);
    if (c.ignoreCase) {
        bool ascii = true;
        for (QChar ch : s)
            if (ch.unicode() >= 128) { ascii = false; break; }
        // Accents are stripped only from non-ASCII text under an accent-insensitive collation:
        // decomposition splits é into e and a combining mark, and the mark is dropped.
        if (!ascii && c.ignoreAccents) {
            QString bare;
            const QString decomposed = s.normalized(QString::NormalizationForm_D);
            bare.reserve(decomposed.size());
            for (QChar ch : decomposed)
                if (ch.category() != QChar::Mark_NonSpacing) bare += ch;
            s = bare;
        }
        // Case folding rather than upper-casing makes case-insensitive keys follow Unicode case
        // folding.
        s = s.toCaseFolded();
    }
    return s.toUtf8();
}

} // namespace

struct TableIndex::Impl {
    std::vector<Column> columns;
    QHash<QString, int> columnIndex;
    // Column numbers of the key fields in the order given in keyFields; searched values are
    // matched to them by position.
    std::vector<int> keyColumns;
    int rows = 0;
    QByteArray data;                // every value's text, row after row
    std::vector<quint32> offsets;   // start of value (row * columns + column); one past the last at the end
    std::vector<quint8> nulls;      // per value
    QHash<QByteArray, int> first;   // key -> first row
    QHash<qint64, int> firstInteger; // the same for one integer key column, without building a text
    // True when the key is one kkInteger column; then only firstInteger is filled and first stays
    // empty.
    bool integerKey = false;
    QHash<QString, int> columnExact; // column names as the server gave them
    std::vector<int> next;          // row -> next row of the same key, -1

    QByteArrayView Bytes(int row, int col) const
    {
        // Values are laid out row after row: with 3 columns, row 2 column 1 is value 7, spanning
        // offsets[7] to offsets[8]; a NULL value spans zero bytes.
        const size_t i = size_t(row) * columns.size() + col;
        return QByteArrayView(data.constData() + offsets[i], qsizetype(offsets[i + 1] - offsets[i]));
    }
    bool Null(int row, int col) const { return nulls[size_t(row) * columns.size() + col] != 0; }

    // The value as a dataset holds it (see FieldValue.h).
    QVariant Stored(int row, int col) const
    {
        if (Null(row, col)) return QVariant();
        const QByteArrayView b = Bytes(row, col);
        switch (columns[col].type) {
        // The server's text is parsed back; ftBCD stays text so no digit is lost before
        // ToCurrency.
        case ftInteger: case ftLargeint: return QVariant(qlonglong(b.toLongLong()));
        case ftFloat: return QVariant(b.toDouble());
        case ftBCD: return QVariant(QString::fromLatin1(b));
        case ftDate: return QVariant(ParseDate(QString::fromLatin1(b)));
        case ftDateTime: {
            const QString s = QString::fromLatin1(b);
            // A DATETIME text has its date in the first 10 characters and its time from position
            // 11.
            return QVariant(WallClock(ParseDate(s), ParseTime(QStringView(s).mid(11))));
        }
        case ftTime: return QVariant(ParseTime(QString::fromLatin1(b)));
        case ftBlob: return QVariant(b.toByteArray());
        default: return QVariant(QString::fromUtf8(b));
        }
    }

    // The key part of a stored value; false for NULL.
    bool StoredKey(int row, int col, QByteArray& out) const
    {
        if (Null(row, col)) return false;
        const Column& c = columns[col];
        const QByteArrayView b = Bytes(row, col);
        switch (c.kind) {
        case kkInteger: out = QByteArray::number(b.toLongLong()); return true;
        case kkDecimal: return DecimalKey(QString::fromLatin1(b), out);
        case kkFloat: {
            const double v = b.toDouble();
            // -0.0 keys as 0, and 17 significant digits give each distinct double its own text.
            out = QByteArray::number(v == 0 ? 0.0 : v, 'g', 17);
            return true;
        }
        case kkDate: {
            const QString s = QString::fromLatin1(b);
            // TIME columns key with a zero date and DATE columns with midnight, so one DateKey
            // layout serves all three types.
            if (c.type == ftTime) out = DateKey(QDate(), ParseTime(s));
            else out = DateKey(ParseDate(s), c.type == ftDateTime ? ParseTime(QStringView(s).mid(11)) : QTime(0, 0));
            return true;
        }
        case kkText: out = TextKey(QString::fromUtf8(b), c); return true;
        case kkBytes: out = b.toByteArray(); return true;
        }
        return false;
    }

    // The key part a looked-up value has in column `c`; false when it can equal no value of the column.
    static bool IsIntegerType(int type)
    {
        // The integer metatypes the search functions take as whole numbers directly.
        return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
               type == QMetaType::ULongLong || type == QMetaType::Bool || type == QMetaType::Short ||
               type == QMetaType::UShort || type == QMetaType::Long || type == QMetaType::ULong;
    }

    // A looked-up value as an integer key; false when it is no whole number.
    static bool SearchInteger(const QVariant& v, qint64& out)
    {
        // NULL never matches, just as NULL stored values are never indexed.
        if (!v.isValid() || v.isNull()) return false;
        const int type = v.metaType().id();
        if (IsIntegerType(type)) { out = v.toLongLong(); return true; }
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            const Currency x = v.value<Currency>();
            // A Currency with a fractional part cannot equal an integer; a whole number of Scale
            // units divides exactly.
            if (x.raw() % Currency::Scale) return false;
            out = x.raw() / Currency::Scale;
            return true;
        }
        if (type == QMetaType::Double || type == QMetaType::Float) {
            const double d = v.toDouble();
            // 3.0 gives 3; 3.5, infinities and NaN give false.
            if (!std::isfinite(d) || std::trunc(d) != d) return false;
            out = qint64(d);
            return true;
        }
        if (type == QMetaType::QString) {
            bool ok = false;
            // " 42 " gives 42; a text like "4.0" fails toLongLong and finds nothing.
            out = v.toString().trimmed().toLongLong(&ok);
            return ok;
        }
        return false;
    }

    // Turns a searched value into the key text StoredKey builds for column c, so equal values meet
    // in the hash; false when the value can equal no value of the column.
    static bool SearchKey(const QVariant& v, const Column& c, QByteArray& out)
    {
        if (!v.isValid() || v.isNull()) return false;
        const int type = v.metaType().id();
        const bool isCurrency = v.metaType() == QMetaType::fromType<Currency>();
        const bool isInteger = IsIntegerType(type);
        const bool isFloat = type == QMetaType::Double || type == QMetaType::Float;
        switch (c.kind) {
        case kkInteger: {
            qint64 n = 0;
            if (!SearchInteger(v, n)) return false;
            out = QByteArray::number(n);
            return true;
        }
        case kkDecimal:
            if (isCurrency) { out = CurrencyKey(v.value<Currency>()); return true; }
            // An integer 12 keys as "12", the same as a stored "12.000" after DecimalKey.
            if (isInteger) { out = QByteArray::number(v.toLongLong()); return true; }
            if (isFloat) {
                if (!std::isfinite(v.toDouble())) return false;
                // A double passes through Currency, so it keys with the digits a Currency would
                // have.
                out = CurrencyKey(Currency(v.toDouble()));
                return true;
            }
            if (type == QMetaType::QString) return DecimalKey(v.toString(), out);
            return false;
        case kkFloat: {
            double d = 0;
            if (isCurrency) d = v.value<Currency>().ToDouble();
            else if (isInteger || isFloat) d = v.toDouble();
            else if (type == QMetaType::QString) {
                bool ok = false;
                // A decimal comma is accepted in text: "2,5" becomes 2.5.
                d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
                if (!ok) return false;
            } else return false;
            out = QByteArray::number(d == 0 ? 0.0 : d, 'g', 17);
            return true;
        }
        case kkDate:
            if (type == QMetaType::QDate) { out = DateKey(v.toDate(), QTime(0, 0)); return true; }
            if (type == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                out = DateKey(dt.date(), dt.time());
                return true;
            }
            if (type == QMetaType::QTime) { out = DateKey(QDate(), v.toTime()); return true; }
            if (type == QMetaType::QString) {
                const QString s = v.toString().trimmed();
                const QDate d = ParseDate(s);
                if (!d.isValid()) return false;
                // Text longer than a date carries its time from position 11; a bare date is taken
                // as midnight.
                out = DateKey(d, s.size() > 10 ? ParseTime(QStringView(s).mid(11)) : QTime(0, 0));
                return true;
            }
            return false;
        case kkText: {
            QString text;
            // Numbers are matched as their decimal text, with the column's collation rules applied
            // as for stored text.
            if (type == QMetaType::QString) text = v.toString();
            else if (isInteger) text = QString::number(v.toLongLong());
            else if (isCurrency) text = QString::fromLatin1(CurrencyKey(v.value<Currency>()));
            else if (type == QMetaType::QByteArray) text = QString::fromUtf8(v.toByteArray());
            else return false;
            out = TextKey(text, c);
            return true;
        }
        case kkBytes:
            // Binary columns compare exact bytes; a QString counts as its UTF-8 bytes.
            if (type == QMetaType::QByteArray) out = v.toByteArray();
            else if (type == QMetaType::QString) out = v.toString().toUtf8();
            else return false;
            return true;
        }
        return false;
    }

    bool RowKey(int row, QByteArray& key) const
    {
        // A row with NULL in any key field gets no key and is left out of the index.
        key.clear();
        QByteArray part;
        for (size_t i = 0; i < keyColumns.size(); ++i) {
            if (!StoredKey(row, keyColumns[i], part)) return false;
            // Parts are separated by 0x1f, so ("ab", "c") and ("a", "bc") give different keys.
            if (i) key += '\x1f';
            key += part;
        }
        return true;
    }

    bool SearchRowKey(const QVariantList& values, QByteArray& key) const
    {
        key.clear();
        QByteArray part;
        for (size_t i = 0; i < keyColumns.size(); ++i) {
            // values are matched to keyColumns by position; FirstRow has already checked that the
            // counts agree.
            if (!SearchKey(values[int(i)], columns[keyColumns[i]], part)) return false;
            if (i) key += '\x1f';
            key += part;
        }
        return true;
    }

    // The first row of the key of `values`; -1 when none.
    int FirstRow(const QVariantList& values) const
    {
        if (values.size() != int(keyColumns.size()))
            throw EDatabaseError(QStringLiteral("TableIndex: %1 values for %2 key fields").arg(values.size()).arg(keyColumns.size()));
        if (integerKey) {
            qint64 n = 0;
            // The integer path uses the same whole-number rules as the kkInteger case of
            // SearchKey.
            return SearchInteger(values[0], n) ? firstInteger.value(n, -1) : -1;
        }
        QByteArray key;
        if (!SearchRowKey(values, key)) return -1;
        return first.value(key, -1);
    }

    // The collation of a text column of a table, from the schema; the connection's for an expression.
    static QString CollationOf(Connection& conn, const Column& c)
    {
        QSqlQuery q(conn.Database());
        if (!c.table.isEmpty() && !c.column.isEmpty()) {
            // An empty schema name becomes DATABASE(), the connection's current database.
            q.prepare(QStringLiteral("SELECT COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                     "COALESCE(NULLIF(?, ''), DATABASE()) AND TABLE_NAME = ? AND COLUMN_NAME = ?"));
            q.addBindValue(c.db);
            q.addBindValue(c.table);
            q.addBindValue(c.column);
            if (q.exec() && q.next() && !q.value(0).isNull()) return q.value(0).toString();
        }
        // Reached when the column has no table or the schema query finds nothing; an empty string
        // results when this query fails too.
        if (q.exec(QStringLiteral("SELECT @@collation_connection")) && q.next()) return q.value(0).toString();
        return QString();
    }
};

TableIndex::TableIndex(Connection& connection, const QString& sql, const QString& keyFields)
    : d(std::make_unique<Impl>())
{
    MYSQL* mysql = nativeconn::Handle(connection);
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql, text.constData(), text.size()) != 0)
        nativeconn::Raise(connection, mysql_errno(mysql), mysql_error(mysql));
    // mysql_use_result streams the rows instead of buffering the whole result in the client; each
    // is copied into data as it arrives.
    MYSQL_RES* res = mysql_use_result(mysql);
    if (!res) {
        if (mysql_errno(mysql)) nativeconn::Raise(connection, mysql_errno(mysql), mysql_error(mysql));
        // A statement that succeeded without a result set, as an UPDATE, has nothing to index.
        throw EDatabaseError(QStringLiteral("TableIndex: the statement returns no rows"));
    }
    const unsigned ncols = mysql_num_fields(res);
    const MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (unsigned i = 0; i < ncols; ++i) {
        Column c;
        c.name = QString::fromUtf8(fields[i].name);
        c.db = QString::fromUtf8(fields[i].db ? fields[i].db : "");
        c.table = QString::fromUtf8(fields[i].org_table ? fields[i].org_table : "");
        c.column = QString::fromUtf8(fields[i].org_name ? fields[i].org_name : "");
        c.type = TypeOf(fields[i]);
        c.kind = KindOfType(c.type);
        // Names are kept exactly and upper-cased for the two lookups in FieldIndex; with duplicate
        // names the later column wins in both.
        d->columnIndex.insert(c.name.toUpper(), int(i));
        d->columnExact.insert(c.name, int(i));
        d->columns.push_back(c);
    }
    // If copying a row throws, the result is freed, which reads its remaining rows, before the
    // exception continues.
    try {
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long* lengths = mysql_fetch_lengths(res);
            for (unsigned i = 0; i < ncols; ++i) {
                d->offsets.push_back(quint32(d->data.size()));
                d->nulls.push_back(row[i] ? 0 : 1);
                if (row[i]) d->data.append(row[i], qsizetype(lengths[i]));
            }
            ++d->rows;
        }
    } catch (...) {
        mysql_free_result(res);
        throw;
    }
    // The result goes before the error is raised, as in nativeconn::Query.
    const unsigned code = mysql_errno(mysql);
    const QByteArray message = code ? QByteArray(mysql_error(mysql)) : QByteArray();
    mysql_free_result(res);
    if (code) nativeconn::Raise(connection, code, message.constData());
    // The closing offset lets Bytes compute the length of the last value.
    d->offsets.push_back(quint32(d->data.size()));
    // Key fields are separated by ';' with blank parts skipped: "ID; NAME" gives two key columns.
    for (const QString& part : keyFields.split(u';')) {
        const QString name = part.trimmed();
        if (name.isEmpty()) continue;
        const int c = FieldIndex(name);
        if (c < 0) throw EDatabaseError(QStringLiteral("TableIndex: field '%1' not found").arg(name));
        d->keyColumns.push_back(c);
    }
    if (d->keyColumns.empty()) throw EDatabaseError(QStringLiteral("TableIndex: no key field"));
    for (int k : d->keyColumns) {
        Column& c = d->columns[k];
        if (c.kind != kkText) continue;
        // Only text key columns need a collation; numbers, dates and bytes compare by value.
        const QString collation = Impl::CollationOf(connection, c).toLower();
        // utf8mb4_general_ci ignores case and accents and pads; utf8mb4_0900_as_ci ignores case
        // only; a name ending in _bin, or an empty one, compares exactly apart from trailing
        // spaces.
        c.ignoreCase = collation.endsWith(QLatin1String("_ci"));
        c.ignoreAccents = c.ignoreCase && !collation.contains(QLatin1String("_as_"));
        c.padSpace = !collation.contains(QLatin1String("nopad"));
    }

    // Each row starts with no successor; the chains are linked below.
    d->next.assign(d->rows, -1);
    d->integerKey = d->keyColumns.size() == 1 && d->columns[d->keyColumns[0]].kind == kkInteger;
    if (d->integerKey) {
        // lastOf holds the latest row of each key, so appending to a chain takes one step and
        // keeps its rows in ascending order.
        QHash<qint64, int> lastOf;
        d->firstInteger.reserve(d->rows);
        const int c = d->keyColumns[0];
        for (int r = 0; r < d->rows; ++r) {
            if (d->Null(r, c)) continue;
            // Parsed the same way as the kkInteger case of StoredKey.
            const qint64 n = d->Bytes(r, c).toLongLong();
            auto it = lastOf.find(n);
            if (it == lastOf.end()) {
                d->firstInteger.insert(n, r);
                lastOf.insert(n, r);
            } else {
                d->next[*it] = r;
                *it = r;
            }
        }
        // The integer key is done; first stays empty on this path.
        return;
    }
    QHash<QByteArray, int> lastOf;
    d->first.reserve(d->rows);
    QByteArray key;
    for (int r = 0; r < d->rows; ++r) {
        if (!d->RowKey(r, key)) continue;
        auto it = lastOf.find(key);
        if (it == lastOf.end()) {
            d->first.insert(key, r);
            lastOf.insert(key, r);
        } else {
            d->next[*it] = r;
            *it = r;
        }
    }
}

TableIndex::~TableIndex() = default;

int TableIndex::RowCount() const { return d->rows; }
int TableIndex::FieldCount() const { return int(d->columns.size()); }
// An exact match is tried first, then the trimmed name upper-cased; -1 when neither is found.
int TableIndex::FieldIndex(const QString& name) const
{
    auto exact = d->columnExact.constFind(name);
    if (exact != d->columnExact.constEnd()) return *exact;
    return d->columnIndex.value(name.trimmed().toUpper(), -1);
}
QString TableIndex::FieldName(int field) const
{
    return field >= 0 && field < int(d->columns.size()) ? d->columns[field].name : QString();
}

TableIndex::Row TableIndex::Find(const QVariantList& values) const
{
    const int r = d->FirstRow(values);
    // A default Row stands for no match.
    return r < 0 ? Row() : Row(this, r);
}

TableIndex::Row TableIndex::Find(const QVariant& value) const { return Find(QVariantList{value}); }

std::vector<TableIndex::Row> TableIndex::FindAll(const QVariantList& values) const
{
    std::vector<Row> out;
    // Follows the chain from the first row; the vector is empty when the key is absent or any
    // searched value is NULL.
    for (int r = d->FirstRow(values); r >= 0; r = d->next[r]) out.push_back(Row(this, r));
    return out;
}

// An index outside 0 to RowCount() - 1 gives a Row that is not found, rather than raising.
TableIndex::Row TableIndex::At(int row) const { return row >= 0 && row < d->rows ? Row(this, row) : Row(); }

// ---- Row ----------------------------------------------------------------------------------------------------

int TableIndex::Row::Field(const QString& name) const
{
    // Looking up a field on an unfound Row raises, as does an unknown name.
    if (!Found()) throw EDatabaseError(QStringLiteral("TableIndex: no row"));
    const int c = FIndex->FieldIndex(name);
    if (c < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return c;
}

bool TableIndex::Row::IsNull(int field) const
{
    // Every reader calls this first, so a missing row or bad field index raises the same error
    // everywhere.
    if (!Found() || field < 0 || field >= FIndex->FieldCount())
        throw EDatabaseError(QStringLiteral("TableIndex: field index out of range (%1)").arg(field));
    return FIndex->d->Null(FRow, field);
}

QVariant TableIndex::Row::Value(int field) const
{
    if (IsNull(field)) return QVariant();
    const TFieldType t = FIndex->d->columns[field].type;
    const QVariant v = FIndex->d->Stored(FRow, field);
    // DECIMAL values are handed out as Currency, other types as Stored builds them.
    return t == ftBCD ? QVariant::fromValue(ToCurrency(v, t)) : v;
}

// The macro calls IsNull only for its range check; a NULL field reaches the converter as an
// invalid variant.
#define ROW_READ(call) \
    IsNull(field); \
    const TFieldType t_ = FIndex->d->columns[field].type; \
    return call(FIndex->d->Stored(FRow, field), t_);

QString TableIndex::Row::AsString(int field) const { ROW_READ(ToString) }
double TableIndex::Row::AsFloat(int field) const { ROW_READ(ToFloat) }

// Integers and DECIMAL, the most read, straight from the text the server sent.
qint64 TableIndex::Row::AsInteger(int field) const
{
    if (IsNull(field)) return 0;
    const TFieldType t = FIndex->d->columns[field].type;
    // Integer columns are parsed straight from their bytes; NULL has already returned 0.
    if (t == ftInteger || t == ftLargeint) return FIndex->d->Bytes(FRow, field).toLongLong();
    return ToLargeInt(FIndex->d->Stored(FRow, field), t);
}

Currency TableIndex::Row::AsCurrency(int field) const
{
    if (IsNull(field)) return Currency();
    const TFieldType t = FIndex->d->columns[field].type;
    int64_t raw = 0;
    // DECIMAL text is parsed directly when ParseDecimalRaw4 accepts it, otherwise through the
    // stored variant.
    if (t == ftBCD && ParseDecimalRaw4(FIndex->d->Bytes(FRow, field), raw)) return Currency::FromRaw(raw);
    return ToCurrency(FIndex->d->Stored(FRow, field), t);
}
TDateTime TableIndex::Row::AsDateTime(int field) const { ROW_READ(ToDateTime) }

#undef ROW_READ

// The name overloads resolve through Field, which raises for an unknown name or a missing row.
bool TableIndex::Row::IsNull(const QString& field) const { return IsNull(Field(field)); }
QVariant TableIndex::Row::Value(const QString& field) const { return Value(Field(field)); }
QString TableIndex::Row::AsString(const QString& field) const { return AsString(Field(field)); }
qint64 TableIndex::Row::AsInteger(const QString& field) const { return AsInteger(Field(field)); }
double TableIndex::Row::AsFloat(const QString& field) const { return AsFloat(Field(field)); }
Currency TableIndex::Row::AsCurrency(const QString& field) const { return AsCurrency(Field(field)); }
TDateTime TableIndex::Row::AsDateTime(const QString& field) const { return AsDateTime(Field(field)); }
