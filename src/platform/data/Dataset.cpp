/*
 * Holds a query's rows in memory so callers can browse, edit, insert and delete them, and writes
 * each change to one table by its key field. It does this either through a prepared statement or
 * through the connection's batch writer. Dataset's public methods delegate to Impl, which keeps
 * every row in natural order in `all` and the visible, filtered and sorted rows in `view`.
 * Positions, the current row, hash indexes for Locate and bookmarks, and notices to DataLinks all
 * refer to `view`. A detail takes its parameter values from its master's current row and only goes
 * stale when the master moves; EnsureFresh, called by reads and moves, then runs Requery, which
 * may serve the rows from a detail cache or from kept rows instead of the server. After a batch
 * writer's flush, the provisional keys held in rows, parameters, link values and filters are
 * replaced by the server's keys.
 */
#include "platform/data/Dataset.h"
#include "platform/data/BatchWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldValue.h"
#include "platform/data/FilterExpression.h"
#include "platform/data/NativeConnection.h"
#include "platform/data/PreparedStatement.h"
#include "platform/data/SqlParams.h"
#include "platform/core/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>

using namespace fieldvalue;

namespace {

// One held row: its values by column, plus an id taken from nextRowId that stays with the row
// while it is held. Bookmarks of keyless rows and the "did the current row change" checks go by
// this id, so they survive sorting and filtering.
struct Row {
    std::vector<QVariant> v;
    quint64 id = 0;
    // Trusted only while it is below posDirtyFrom and view[pos] is still this row; PosOf checks
    // both before using it.
    int pos = -1;          // position in the visible order
    bool waiting = false;  // posted to a batch writer, not stored yet
    bool listed = false;   // in the dataset's rows holding provisional keys (waiting, or naming a waiting row)
};

// A sequence with a gap where it was last changed: rows inserted or removed one by one at or near the same place
// (new rows before the current one, deep inside a large set) move none of the others; reaching another place
// moves only the rows in between.
template <typename T>
class GapList {
public:
    // Holds a logical index, not a pointer into buf, so it stays meaningful when the gap moves.
    // Random access lets std::upper_bound, std::partition_point and std::find_if run over a list,
    // and Index() turns a found place back into the number that erase and insert take.
    template <typename L, typename V>
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = V*;
        using reference = V&;
        Iterator() = default;
        Iterator(L* list, std::ptrdiff_t i) : l(list), i(i) {}
        V& operator*() const { return (*l)[size_t(i)]; }
        V* operator->() const { return &(*l)[size_t(i)]; }
        V& operator[](std::ptrdiff_t n) const { return (*l)[size_t(i + n)]; }
        Iterator& operator++() { ++i; return *this; }
        Iterator operator++(int) { Iterator t = *this; ++i; return t; }
        Iterator& operator--() { --i; return *this; }
        Iterator operator--(int) { Iterator t = *this; --i; return t; }
        Iterator& operator+=(std::ptrdiff_t n) { i += n; return *this; }
        Iterator& operator-=(std::ptrdiff_t n) { i -= n; return *this; }
        friend Iterator operator+(Iterator a, std::ptrdiff_t n) { return a += n; }
        friend Iterator operator+(std::ptrdiff_t n, Iterator a) { return a += n; }
        friend Iterator operator-(Iterator a, std::ptrdiff_t n) { return a -= n; }
        friend std::ptrdiff_t operator-(const Iterator& a, const Iterator& b) { return a.i - b.i; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.i == b.i; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.i <=> b.i; }
        std::ptrdiff_t Index() const { return i; }

    private:
        L* l = nullptr;
        std::ptrdiff_t i = 0;
    };
    using iterator = Iterator<GapList, T>;
    using const_iterator = Iterator<const GapList, const T>;

    GapList() = default;
    // The moved-from list is emptied through clear(), so its gap bounds are reset and do not point
    // past its moved-out buffer.
    GapList(GapList&& other) noexcept { *this = std::move(other); }
    GapList& operator=(GapList&& other) noexcept
    {
        buf = std::move(other.buf);
        gapBegin = other.gapBegin;
        gapEnd = other.gapEnd;
        other.clear();
        return *this;
    }
    // Takes a filled vector as the whole content, with an empty gap at its end, so a fetched
    // result becomes `all` without its rows being copied.
    GapList& operator=(std::vector<T>&& rows)
    {
        buf = std::move(rows);
        gapBegin = gapEnd = buf.size();
        return *this;
    }

    // Counts only the held elements, not the gap: a buffer of 20 with the gap at [3,18) holds 5.
    size_t size() const { return buf.size() - (gapEnd - gapBegin); }
    bool empty() const { return size() == 0; }
    // An index below gapBegin maps to the same slot; from gapBegin on it skips the gap. With the
    // gap at [3,18), logical index 3 reads buf[18].
    T& operator[](size_t i) { return buf[i < gapBegin ? i : i + (gapEnd - gapBegin)]; }
    const T& operator[](size_t i) const { return buf[i < gapBegin ? i : i + (gapEnd - gapBegin)]; }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, std::ptrdiff_t(size())); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, std::ptrdiff_t(size())); }

    void clear()
    {
        buf.clear();
        gapBegin = gapEnd = 0;
    }
    void reserve(size_t n)
    {
        // Acts only while the gap is at the end, with nothing after it. The buffer then grows to n
        // and all the added room becomes gap, so the push_backs that follow never call Grow. With
        // rows after the gap it does nothing.
        if (gapEnd == buf.size() && n > size()) {
            buf.resize(n);
            gapEnd = n;
        }
    }
    void push_back(T value) { insert(size(), std::move(value)); }
    void insert(size_t pos, T value)
    {
        // The gap is brought to pos first, so the new value fills the gap's first slot; a gap with
        // no room left is grown before that.
        MoveGap(pos);
        if (gapBegin == gapEnd) Grow();
        buf[gapBegin++] = std::move(value);
    }
    void erase(size_t pos)
    {
        // After the move, the element at pos is the first one after the gap. Widening the gap over
        // it removes it, and assigning T() releases what it held: for a unique_ptr the Row is
        // destroyed here.
        MoveGap(pos);
        buf[gapEnd++] = T();
    }

private:
    void MoveGap(size_t pos)
    {
        // Only the elements between the old and new place of the gap move. Example: a buffer of 8
        // with the gap at [3,5), then MoveGap(1): n=2, the elements at 1 and 2 move to 3 and 4,
        // and the gap becomes [1,3). The logical order is unchanged.
        if (pos < gapBegin) {
            const size_t n = gapBegin - pos;
            std::move_backward(buf.begin() + std::ptrdiff_t(pos), buf.begin() + std::ptrdiff_t(gapBegin),
                               buf.begin() + std::ptrdiff_t(gapEnd));
            gapBegin -= n;
            gapEnd -= n;
        } else if (pos > gapBegin) {
            // The gap moves right: the n elements just after it move into its start, and both
            // bounds slide n places.
            const size_t n = pos - gapBegin;
            std::move(buf.begin() + std::ptrdiff_t(gapEnd), buf.begin() + std::ptrdiff_t(gapEnd + n),
                      buf.begin() + std::ptrdiff_t(gapBegin));
            gapBegin += n;
            gapEnd += n;
        }
    }
    void Grow()
    {
        // Adds at least 16 slots, or as many as the buffer already holds. The elements after the
        // gap move to the new end so the new slots join the gap. Example: a full buffer of 4 with
        // the gap at 2: extra=16, after=2, the buffer becomes 20, the last two elements move to 18
        // and 19, and the gap is [2,18).
        const size_t extra = std::max<size_t>(16, buf.size());
        const size_t after = buf.size() - gapEnd;
        buf.resize(buf.size() + extra);
        std::move_backward(buf.end() - std::ptrdiff_t(extra + after), buf.end() - std::ptrdiff_t(extra),
                           buf.end());
        gapEnd += extra;
    }

    std::vector<T> buf;  // the rows before the gap, the gap (empty values), the rows after it
    // gapBegin <= gapEnd <= buf.size() always holds; the elements live in [0,gapBegin) and
    // [gapEnd,buf.size()).
    size_t gapBegin = 0, gapEnd = 0;
};

// Field and parameter names match case-insensitively through their upper-case form; fieldIndex,
// paramIndex and the cache keys by name all go through this.
QString Fold(const QString& name) { return name.toUpper(); }

// Backquotes a table or column name for a MySQL statement and doubles any backquote inside it: a`b
// becomes `a``b`.
QString QuoteIdent(const QString& name)
{
    QString s = name;
    s.replace(u'`', QStringLiteral("``"));
    return u'`' + s + u'`';
}

// Splits names on semicolons, trims them and drops empty parts: " A ; ;B" gives A and B.
QStringList SplitFields(const QString& fields)
{
    QStringList out;
    for (const QString& part : fields.split(u';')) {
        const QString t = part.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

// Decimal and float MySQL column types decide first (ftBCD, ftFloat); otherwise the Qt meta type
// chooses. A text column whose reported length is above 65535*4-1 becomes ftMemo, and a shorter
// one ftString. Any meta type not listed falls back to ftString.
TFieldType TypeOfColumn(const nativeconn::ResultColumn& f)
{
    switch (f.type) {
    case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL: return ftBCD;
    case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE: return ftFloat;
    default: break;
    }
    switch (f.metaType) {
    case QMetaType::QString: return f.length > 65535 * 4 - 1 ? ftMemo : ftString;
    case QMetaType::Int: case QMetaType::UInt: return ftInteger;
    case QMetaType::LongLong: case QMetaType::ULongLong: return ftLargeint;
    case QMetaType::Double: case QMetaType::Float: return ftFloat;
    case QMetaType::Bool: return ftBoolean;
    case QMetaType::QDate: return ftDate;
    case QMetaType::QTime: return ftTime;
    case QMetaType::QDateTime: return ftDateTime;
    case QMetaType::QByteArray: return ftBlob;
    default: return ftString;
    }
}

// Comparable form of a value of a column, for sorting and find-key.
struct SortValue {
    bool null = true;
    bool numeric = false;
    double number = 0;
    QString text;
};

// Nulls stay null. Numbers become a double, and so do dates (their TDateTime value); every other
// kind becomes its text. Integer columns pass through BatchWriter::SortKey, as SearchValue does
// for search values, so both sides of a comparison take the same mapping.
SortValue MakeSortValue(const QVariant& v, TFieldType type)
{
    SortValue s;
    if (VarIsNull(v)) return s;
    s.null = false;
    switch (KindOf(type)) {
    case kNumber:
        s.numeric = true;
        s.number = ToFloat(v, type);
        if (type == ftInteger || type == ftLargeint) s.number = BatchWriter::SortKey(s.number);
        break;
    case kDate: s.numeric = true; s.number = ToDateTime(v, type).Value; break;
    default: s.text = ToString(v, type); break;
    }
    return s;
}

// Null sorts before any value, and two nulls are equal. Otherwise both sides come from one column
// and so are of one kind: numbers compare as doubles, text by QString::compare, case-sensitive.
// Returns -1, 0 or 1.
int CompareSort(const SortValue& a, const SortValue& b)
{
    if (a.null || b.null) return a.null == b.null ? 0 : (a.null ? -1 : 1);
    if (a.numeric) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    const int c = a.text.compare(b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A search value converted to the column's kind (a number for number/date columns, text otherwise);
// false when it can never equal a value of the column.
bool SearchValue(const QVariant& value, TFieldType type, SortValue& out)
{
    // A null search value stays null and matches only null cells. A Currency is first turned into
    // its ftBCD decimal form; against a number column it is read as an ftBCD number instead of by
    // its variant type.
    out = SortValue();
    if (VarIsNull(value)) return true;
    // Money searched for is compared through its exact decimal text.
    const QVariant v = value.metaType() == QMetaType::fromType<Currency>()
                           ? QVariant(FromCurrency(value.value<Currency>(), ftBCD))
                           : value;
    out.null = false;
    if (value.metaType() == QMetaType::fromType<Currency>() && KindOf(type) == kNumber) {
        out.numeric = true;
        out.number = ToFloat(v, ftBCD);
        return true;
    }
    // Each kind reads the search value by its own variant type, or as text when that type is
    // unknown. A conversion that raises, such as text that is not a number searched in a number
    // column, returns false, and Locate, FindKey and bookmarks then report no match instead of
    // raising.
    try {
        switch (KindOf(type)) {
        case kNumber: {
            const TFieldType vt = TypeOfVariant(v);
            out.numeric = true;
            out.number = ToFloat(v, vt == ftUnknown ? ftString : vt);
            if (type == ftInteger || type == ftLargeint) out.number = BatchWriter::SortKey(out.number);
            // Blank text that converted without raising counts as null here: "  " searched in a
            // number column finds null cells, not cells holding 0.
            if (vt == ftString && v.toString().trimmed().isEmpty()) { out.null = true; out.numeric = false; }
            return true;
        }
        case kDate: {
            const TFieldType vt = TypeOfVariant(v);
            out.numeric = true;
            out.number = ToDateTime(v, vt == ftUnknown ? ftString : vt).Value;
            return true;
        }
        default: {
            const TFieldType vt = TypeOfVariant(v);
            out.text = ToString(v, vt == ftUnknown ? ftString : vt);
            return true;
        }
        }
    } catch (const Exception&) {
        return false;
    }
}

// A number as a key: its bits, four code units (0 and -0 alike); equal keys for equal numbers only.
QString NumberKey(double d)
{
    // -0 compares equal to 0, so it is replaced by +0, whose bits differ. The leading '#' keeps
    // number keys apart from the "N" and "T..." keys that KeyPart gives nulls and text.
    if (d == 0) d = 0;
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    QString key(5, u'#');
    for (int i = 1; i < 5; ++i, bits >>= 16) key[i] = QChar(char16_t(bits & 0xFFFF));
    return key;
}

// Hash-index key of one value (stored or searched) under the locate options.
QString KeyPart(const SortValue& s, TFieldType type, int opts)
{
    // Null gives "N". With loNullAsEmpty, a null text cell gives "T", the same key as empty text,
    // so a search for "" finds null cells and the reverse. With loCaseInsensitive text is
    // case-folded, and stored and searched values pass here with the same opts.
    if (s.null) {
        if ((opts & loNullAsEmpty) && KindOf(type) == kText) return QStringLiteral("T");
        return QStringLiteral("N");
    }
    if (s.numeric) return NumberKey(s.number);
    return u'T' + ((opts & loCaseInsensitive) ? s.text.toCaseFolded() : s.text);
}

// Field names as callers spell them: a cheap hash over the code units, looked up from a QString or a Latin-1
// literal alike without building a string (the generations ask for fields by name millions of times).
struct NameHash {
    using is_transparent = void;
    // Mixes each code unit in by xor and multiply. A Latin-1 byte and the UTF-16 unit of the same
    // character have the same value, so a name hashes alike as a QString and as a QLatin1String
    // literal; NameMap's mixed lookups depend on this.
    template <typename C>
    static size_t Hash(const C* s, qsizetype n)
    {
        size_t h = 1469598103934665603ull;
        for (qsizetype i = 0; i < n; ++i) h = (h ^ size_t(s[i])) * 1099511628211ull;
        return h;
    }
    size_t operator()(const QString& s) const { return Hash(s.utf16(), s.size()); }
    size_t operator()(QLatin1String s) const { return Hash(reinterpret_cast<const uchar*>(s.data()), s.size()); }
};

// is_transparent on both functors lets NameMap::find take a QLatin1String without building a
// QString.
struct NameEqual {
    using is_transparent = void;
    // Code unit by code unit, as NameHash reads them: an equality, not Qt's ordering compare.
    static bool Same(QLatin1String a, const QString& b)
    {
        // Equal only when each Latin-1 byte equals the UTF-16 unit at the same place, with no case
        // folding: "Codigo" and "CODIGO" are separate spellings, each remembered by ColumnOf on
        // its own.
        if (a.size() != b.size()) return false;
        const uchar* l = reinterpret_cast<const uchar*>(a.data());
        const ushort* u = b.utf16();
        for (qsizetype i = 0; i < a.size(); ++i)
            if (u[i] != l[i]) return false;
        return true;
    }
    bool operator()(const QString& a, const QString& b) const { return a == b; }
    bool operator()(QLatin1String a, const QString& b) const { return Same(a, b); }
    bool operator()(const QString& a, QLatin1String b) const { return Same(b, a); }
};

using NameMap = std::unordered_map<QString, int, NameHash, NameEqual>;

// The view's rows grouped by the key RowKey builds over `cols` under `opts`, of which IndexFor
// keeps only loCaseInsensitive and loNullAsEmpty. A key lists every row holding it, and lookups
// take the one at the lowest position.
struct HashIndex {
    std::vector<int> cols;
    int opts = 0;
    std::unordered_map<QString, std::vector<Row*>> map;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------

struct Dataset::Impl {
    // Back-pointer to the owning Dataset, handed to filter predicates, FilterExpression and the
    // batch writer, and stored in each Field's FDataSet.
    Dataset* self;
    Connection* conn = nullptr;
    QString name;

    QString sqlText;
    ParsedSql parsed;
    // Owned by the dataset: one per distinct folded name in the text, in order of first use.
    // paramIndex maps a folded name to its place here.
    std::vector<std::unique_ptr<Param>> params;
    QHash<QString, int> paramIndex;

    // prepared statements of the current connection session
    std::unordered_map<QString, std::unique_ptr<PreparedStatement>> statements;     // the query text
    std::unordered_map<QString, std::unique_ptr<PreparedStatement>> rowStatements;  // INSERT, UPDATE, DELETE
    // The connection's Session() these statements were prepared in; Statement() drops them all
    // once it no longer matches.
    quint64 statementSession = 0;

    // One Field per result column, in result order; a Field's FIndex is its place here and in
    // every Row's values.
    std::vector<std::unique_ptr<Field>> fields;
    QHash<QString, int> fieldIndex;          // by folded name
    NameMap fieldIndexAsCalled;              // by the names FindField was given
    std::unordered_map<QString, std::vector<int>, NameHash, NameEqual> locateColumns;  // by Locate's key text

    // Column of a field name, case-insensitive; -1 when absent. The spelling asked for is remembered.
    template <typename S>
    int ColumnOf(const S& name)
    {
        auto exact = fieldIndexAsCalled.find(name);
        if (exact != fieldIndexAsCalled.end()) return exact->second;
        const QString n(name);
        auto it = fieldIndex.constFind(Fold(n));
        if (it == fieldIndex.constEnd()) return -1;
        if (fieldIndexAsCalled.size() < 4096) fieldIndexAsCalled.emplace(n, *it);
        return *it;
    }

    GapList<std::unique_ptr<Row>> all;  // every row held, natural order
    GapList<Row*> view;                 // visible rows, filtered and sorted
    // The rows of `all` that hold a batch writer's provisional keys (posted to it since its last flush, or
    // naming a row that waits): a flush fixes their keys without a pass over every row held (a large set is
    // flushed into many times).
    std::vector<Row*> waitingRows;
    // Never reused within the dataset: each query or cache serve hands out new ids, so an id from
    // before a requery names no row after it.
    quint64 nextRowId = 1;
    // Index into view of the current row, -1 when there is none; with eof set it still names the
    // last row.
    int cur = -1;
    // Lowest view position whose Row::pos may be wrong; INT_MAX when every pos is right.
    int posDirtyFrom = INT_MAX;
    bool eof = true, bof = true;
    TDataSetState state = dsInactive;

    // editing
    Row* editRow = nullptr;
    // The row's values as Edit found them. They restore the row on Cancel, give the UPDATE its
    // WHERE key, and are the row's index keys until the post.
    std::vector<QVariant> saved;
    // Which columns were written since Edit or Insert began; only these go into the INSERT or
    // UPDATE, and into the batch writer's column lists.
    std::vector<bool> assigned;
    bool modified = false;
    // Id of the row that was current before Insert or Append, so that Cancel can return to it.
    quint64 rowBeforeInsert = 0;

    QString updateTable, keyField;
    // When set, a new row whose key is left null takes the server's generated value, and is the
    // only kind the batch writer takes.
    bool autoIncKey = true;
    BatchWriter* writer = nullptr;  // takes the new rows (platform/data/BatchWriter.h)
    QHash<QByteArray, QString> insertSql;  // INSERT text by the columns it writes
    QHash<QByteArray, QStringList> batchColumns;  // the same, as names for a batch writer

    // master-detail
    Dataset* master = nullptr;
    QStringList masterFields, linkParams;  // explicit link; empty masterFields = by parameter name
    std::vector<Dataset*> details;
    // Set when the master moved or a link value changed: the rows held belong to older parameter
    // values, and EnsureFresh requeries on next use.
    bool stale = false;
    // The parameter values last taken from the master; CheckDetailLinks compares MasterValues()
    // with them to tell whether a requery is needed.
    bool haveLastParams = false;
    QVariantList lastParams;

    // rows of a detail by parameter values (SetDetailCache)
    struct DetailCache {
        // How many link values one read ahead gathers; 0 turns reading ahead off, leaving one
        // query per parameter set.
        int window = 0;
        // The result column holding the link value, by which a read ahead's rows are grouped back
        // into sets.
        QString keyColumn;
        // Most parameter sets held in `rows`, and, for kept rows, the most sets and rows in `own`
        // before the oldest are let go.
        int limit = 20000;
        bool haveFields = false;
        // Queries run to fill this dataset while the cache is on, reported by DetailCacheQueries.
        qint64 queries = 0;
        std::unordered_map<QString, std::vector<std::vector<QVariant>>> rows;
        QSet<qint64> heldValues;  // the link values of `rows`, for a read ahead on one parameter
        // The keys of `rows` as they came, under a mark that changes whenever `rows` is emptied: a detail
        // reading ahead from this dataset's rows goes through each of them once, not through all per read.
        std::vector<QString> order;
        quint64 epoch = NextEpoch();
        quint64 masterEpoch = 0;   // how far this detail went through its master's `order`
        size_t masterScanned = 0;
        // The "expr = :NAME" of the text a read ahead replaces (found once per text).
        QString linkText;
        qsizetype linkStart = -1, linkLength = 0;
        QString linkExpr;

        // A counter shared by the whole process, so no two caches or emptyings ever get the same
        // mark, and a detail's masterEpoch cannot mistake another emptying for the one it scanned.
        static quint64 NextEpoch()
        {
            static quint64 n = 0;
            return ++n;
        }
        // Replaces any rows held for the key. With one parameter and a whole-number key ("I" then
        // the number), the number also goes into heldValues so ReadAhead can test it without
        // building a key. A key held again is listed in `order` again.
        void Hold(const QString& key, std::vector<std::vector<QVariant>>&& values, bool single)
        {
            rows[key] = std::move(values);
            order.push_back(key);
            if (single && key.startsWith(u'I')) heldValues.insert(key.mid(1).toLongLong());
        }
        // The new epoch tells details reading ahead from this master that their scan position in
        // `order` is no longer valid.
        void ClearRows()
        {
            rows.clear();
            heldValues.clear();
            order.clear();
            epoch = NextEpoch();
        }
        // rows the dataset writes alone (SetKeepOwnRows), as they were when its master moved on
        bool keepOwn = false;
        bool ownCurrent = false;  // the rows held are those of the current parameter values
        struct OwnSet {
            GapList<std::unique_ptr<Row>> rows;  // moved out and back, with the indexes built on them
            std::vector<std::unique_ptr<HashIndex>> indexes;
            // The writer's FlushCount when the set was kept; a different count when it comes back
            // means provisional keys in it may have been stored since.
            int flushes = 0;
            quint64 left = 0;      // when the set was left, for letting go the oldest first
        };
        std::unordered_map<QString, OwnSet> own;
        size_t ownRows = 0;  // the rows of `own`
        // Counter giving each kept set its `left` mark, so the oldest can be found when letting
        // sets go.
        quint64 ownLeft = 0;
        // Indexes passed from ServeOwnRows to Requery, which takes them only when nothing filters
        // the view and then empties this.
        std::vector<std::unique_ptr<HashIndex>> servedIndexes;
        // The FlushCount at which RekeyOwnRows last ran, so it runs at most once per flush.
        int rekeyedAt = 0;
    };
    std::unique_ptr<DetailCache> cache;

    // indexes
    std::vector<std::unique_ptr<HashIndex>> hashIndexes;
    QString indexFieldNames;
    // Column numbers the view is sorted by; empty means natural order. FindKey's binary search and
    // Reposition both rely on the view being kept in this order.
    std::vector<int> sortCols;

    // filter
    QString filterText;
    bool filtered = false;
    TFilterRecordEvent filterPredicate;
    std::unique_ptr<FilterExpression> filterExpr;
    // A row that field reads see instead of the current one: set while a filter predicate or a
    // ReadRecord callback runs, and restored afterwards, also when it raises.
    Row* evalRow = nullptr;

    std::vector<DataLink*> links;
    // Nesting depth of DisableControls; while above zero, links are not told, and pendingChange
    // records that something happened.
    int disableCount = 0;
    bool pendingChange = false;
    bool detailsPending = false;  // the details' controls are told when this dataset's controls are enabled

    explicit Impl(Dataset* s) : self(s) {}

    // ---- helpers ------------------------------------------------------------------------------------

    [[noreturn]] void Error(const QString& msg) const
    {
        // Misuse errors carry the dataset's name when it has one, as in "Orders: Field 'X' not
        // found".
        throw EDatabaseError(name.isEmpty() ? msg : name + QStringLiteral(": ") + msg);
    }

    void CheckActive() const
    {
        if (state == dsInactive) Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
    }

    // Null when cur is -1 or no longer inside the view.
    Row* Current() const { return cur >= 0 && cur < int(view.size()) ? view[cur] : nullptr; }
    quint64 CurrentId() const { Row* r = Current(); return r ? r->id : 0; }

    // A batch writer's provisional key that a flush has stored since, kept by a caller (a search value, a
    // parameter, a bookmark, a value written to a field), stands for the key the row has now.
    BatchWriter* ConnectionWriter() const { return conn ? conn->FWriter : nullptr; }
    void Settle(QVariant& v) const
    {
        if (BatchWriter* w = ConnectionWriter()) w->Settle(v);
    }
    void SettleParams()
    {
        if (BatchWriter* w = ConnectionWriter())
            for (auto& p : params) w->Settle(p->FValue);
    }
    // Wraps the writer's RealKey in the callback form that FilterExpression::SettleKeys and
    // ReplaceProvisionalKeys take. It returns true, with `real` set, only when the key now has a
    // different server key; the function is empty when there is no writer.
    std::function<bool(qint64, qint64&)> RealKeys() const
    {
        BatchWriter* w = ConnectionWriter();
        if (!w) return {};
        return [w](qint64 key, qint64& real) {
            real = w->RealKey(key);
            return real != 0 && real != key;
        };
    }
    // The filter's constant keys are settled when it is built, so a filter written with a
    // provisional key matches the row under its server key.
    std::unique_ptr<FilterExpression> MakeFilter()
    {
        auto f = std::make_unique<FilterExpression>(filterText, *self);
        if (const auto real = RealKeys()) f->SettleKeys(real);
        return f;
    }

    // Field reads come here. A row under evaluation wins; otherwise a stale detail is requeried
    // first, so reading a detail's field after its master moved gives the new master's rows.
    Row* ReadRow()
    {
        if (evalRow) return evalRow;
        EnsureFresh();
        return Current();
    }

    // Positions after `from` are stale; they are renumbered when next read (cascading deletes from the
    // first row would otherwise renumber the whole set per row).
    void Renumber(int from) { posDirtyFrom = std::min(posDirtyFrom, std::max(0, from)); }

    int PosOf(const Row* r)
    {
        // Positions before the first stale one hold; past it, renumber only as far as the row asked for (rows
        // inserted one by one in the middle of a large set would otherwise renumber the rest per row).
        if (r->pos >= 0 && r->pos < posDirtyFrom && r->pos < int(view.size()) && view[r->pos] == r) return r->pos;
        // Renumbers from the first stale position up to the row asked for, and marks every
        // position up to it as right again. Example: posDirtyFrom 10 with the row at 12: positions
        // 10 to 12 are rewritten and posDirtyFrom becomes 13.
        for (int i = posDirtyFrom; i < int(view.size()); ++i) {
            view[i]->pos = i;
            if (view[i] == r) {
                posDirtyFrom = i + 1;
                return i;
            }
        }
        // The row was not found in the view: every position is right now, and the row's own pos is
        // returned as it stands.
        posDirtyFrom = INT_MAX;
        return r->pos;
    }

    // Natural means the view holds the rows of `all` in the same order, so a position in one is
    // the same in the other; BeginInsert and RemoveRow use this to skip a search.
    bool ViewIsNatural() const { return sortCols.empty() && !FilterActive(); }
    bool FilterActive() const { return filtered && (filterExpr || filterPredicate); }

    // ---- notifications ------------------------------------------------------------------------------

    enum Notice { nActive, nChanged, nScrolled, nRecord, nState, nInserted, nDeleted, nMoved };
    void Notify(Notice what, Field* field = nullptr) { Notify(what, field, 0, 0); }
    // A row that came in, left or moved: its place (1-based) and, for a move, where it went.
    void NotifyRow(Notice what, int recNo, int to = 0) { Notify(what, nullptr, recNo, to); }
    // Does nothing without links. While controls are disabled only pendingChange is set: every
    // kind of notice missed is later told as one DataSetChanged.
    void Notify(Notice what, Field* field, int recNo, int to)
    {
        if (links.empty()) return;
        if (disableCount > 0) { pendingChange = true; return; }
        // Iterates a copy because a handler may remove links; a link already removed during the
        // loop is skipped.
        for (DataLink* l : std::vector<DataLink*>(links)) {
            if (std::find(links.begin(), links.end(), l) == links.end()) continue;
            switch (what) {
            case nActive: l->ActiveChanged(); break;
            case nChanged: l->DataSetChanged(); break;
            case nScrolled: l->DataSetScrolled(); break;
            case nRecord: l->RecordChanged(field); break;
            case nState: l->StateChanged(); break;
            case nInserted: l->RecordInserted(recNo); break;
            case nDeleted: l->RecordDeleted(recNo); break;
            case nMoved: l->RecordMoved(recNo, to); break;
            }
        }
    }

    void SetState(TDataSetState s)
    {
        // Links get StateChanged only on a real change of state.
        if (state == s) return;
        state = s;
        Notify(nState);
    }

    // ---- master-detail ------------------------------------------------------------------------------

    // Every detail below this dataset will re-query on its next use.
    void MarkDetailsStale() { MarkStaleBelow(TellingDetails()); }

    // Whether the details' controls are told now; while this dataset's controls are disabled they are told once,
    // when they are enabled again.
    bool TellingDetails()
    {
        if (disableCount == 0) return true;
        detailsPending = true;
        return false;
    }

    // Controls showing a detail must redraw: they read it again, which re-queries it. Not while this dataset's
    // controls are disabled: a walk over its rows would re-query every detail at every row.
    void MarkStaleBelow(bool tell)
    {
        // An inactive detail is skipped together with everything below it; the rest are marked
        // from the top down before any control is told.
        for (Dataset* det : details) {
            Impl* dd = det->d.get();
            if (dd->state == dsInactive) continue;
            dd->stale = true;
            dd->MarkStaleBelow(tell);
        }
        if (tell) TellDetails();
    }

    void TellDetails()
    {
        for (Dataset* det : std::vector<Dataset*>(details)) {
            Impl* dd = det->d.get();
            if (dd->state != dsInactive && !dd->links.empty()) dd->Notify(nChanged);
        }
    }

    // Once the controls are enabled again: the details' controls of every level, as a move would have told them.
    void TellDetailsBelow()
    {
        for (Dataset* det : std::vector<Dataset*>(details)) {
            Impl* dd = det->d.get();
            if (dd->state != dsInactive) dd->TellDetailsBelow();
        }
        TellDetails();
    }

    // Pending edits of every dataset below are settled before this one's current row changes.
    void SettleDetails()
    {
        // Each detail's own pending edit is posted or cancelled before those below it are settled.
        for (Dataset* det : details) {
            Impl* dd = det->d.get();
            if (dd->state == dsEdit || dd->state == dsInsert) dd->CheckBrowseMode();
            dd->SettleDetails();
        }
    }

    // Before the current row changes: own pending edit, then the details'.
    void PrepareScroll()
    {
        // This dataset's edit is posted or cancelled first, then the details' edits, so that no
        // edit is left open on a row that is about to stop being current.
        CheckBrowseMode();
        SettleDetails();
    }

    void AfterRowChange(quint64 oldId, bool force = false)
    {
        // Details go stale and links hear of the scroll only when the current row id changed, or
        // when the caller forces it because the rows themselves were replaced.
        if (force || CurrentId() != oldId) {
            MarkDetailsStale();
            Notify(nScrolled);
        }
    }

    // The linked parameter values this detail would take from its master now.
    QVariantList MasterValues()
    {
        // Values come by master field name (masterFields) or, without an explicit link, by each
        // parameter's own name looked up in the master. A closed or empty master, or a missing
        // field, gives null. Each value is settled, so a provisional key the writer has since
        // stored is taken as its server key.
        QVariantList out;
        if (!master) return out;
        Impl* md = master->d.get();
        Row* mr = md->state == dsInactive ? nullptr : md->Current();
        const int n = masterFields.isEmpty() ? int(params.size()) : int(masterFields.size());
        for (int i = 0; i < n; ++i) {
            const QString fieldName = masterFields.isEmpty() ? params[i]->FName : masterFields[i];
            QVariant v;
            if (mr) {
                const int c = md->ColumnOf(fieldName);
                if (c >= 0) v = mr->v[c];
            }
            Settle(v);
            out << v;
        }
        return out;
    }

    // Without an explicit link this is the i-th parameter. With one, it is the parameter named at
    // i in paramNames or, past the end of that list, the one named like the master field. Returns
    // null when no parameter has that name.
    Param* LinkedParam(int i)
    {
        if (masterFields.isEmpty()) return i < int(params.size()) ? params[i].get() : nullptr;
        const QString pn = i < linkParams.size() ? linkParams[i] : masterFields[i];
        auto it = paramIndex.constFind(Fold(pn));
        return it == paramIndex.constEnd() ? nullptr : params[*it].get();
    }

    // False when the master is closed or empty: the detail then keeps no rows (see Requery).
    bool MasterHasRow() const
    {
        if (!master) return true;
        Impl* md = master->d.get();
        return md->state != dsInactive && md->Current() != nullptr;
    }

    // A null value clears the parameter to its typed null through Param::Clear instead of storing
    // an untyped variant.
    void ApplyMasterValues(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i) {
            Param* p = LinkedParam(i);
            if (!p) continue;
            if (VarIsNull(values[i])) p->Clear();
            else p->FValue = values[i];
        }
        lastParams = values;
        haveLastParams = true;
    }

    // A master's linked value changed without a move (its new row got its key on post, a link field
    // was written): the details re-query when their values differ from the ones they hold.
    void CheckDetailLinks()
    {
        // Stale details are skipped, since they will read the new values on their next use anyway.
        for (Dataset* det : details) {
            Impl* dd = det->d.get();
            if (dd->state == dsInactive || dd->stale) continue;
            if (!dd->haveLastParams || dd->MasterValues() != dd->lastParams) {
                if (dd->state == dsEdit || dd->state == dsInsert) dd->CheckBrowseMode();
                dd->SettleDetails();
                dd->stale = true;
                const bool tell = TellingDetails();
                dd->MarkStaleBelow(tell);
                if (tell && !dd->links.empty()) dd->Notify(nChanged);
            }
        }
    }

    // The master is made fresh first, since this detail's values come from the master's current
    // row.
    void EnsureFresh()
    {
        if (!stale || state == dsInactive) return;
        if (master) master->d->EnsureFresh();
        stale = false;
        try {
            Requery(true);
        } catch (...) {
            stale = true;  // the rows held are still the former master row's: try again on next use
            throw;
        }
    }

    // ---- statements ---------------------------------------------------------------------------------

    void DropStatements()
    {
        statements.clear();
        rowStatements.clear();
    }

    // Statements prepared before the connection was reopened are invalid, so all of them are
    // dropped once the session counter moves. At 64 texts the cache is emptied, not trimmed.
    PreparedStatement& Statement(const QString& sql)
    {
        if (statementSession != conn->Session()) {
            DropStatements();
            statementSession = conn->Session();
        }
        auto it = statements.find(sql);
        if (it != statements.end()) return *it->second;
        if (statements.size() >= 64) statements.clear();
        return *statements.emplace(sql, std::make_unique<PreparedStatement>(*conn, sql)).first->second;
    }

    QVariant BindValue(const Param& p) const
    {
        // Currency binds as its ftBCD decimal form; a null or invalid value binds as an untyped
        // null QVariant.
        if (!p.FValue.isNull() && p.FValue.isValid()) {
            if (p.FValue.metaType() == QMetaType::fromType<Currency>())
                return FromCurrency(p.FValue.value<Currency>(), ftBCD);
            return p.FValue;
        }
        return QVariant();
    }

    // Runs a parsed text with the parameters' values; the rows of a result go to `sink` (dropped without one).
    // Returns the rows read, or the rows the statement affected. `keep`: the statement is prepared once for
    // the text and kept (a one-off text is prepared, run and dropped).
    quint64 Run(const ParsedSql& p, nativeconn::ResultSink* sink, bool keep = true)
    {
        // Raises before reaching the server for an empty text or a missing connection;
        // EnsureConnected may then reopen the connection or raise.
        if (p.Sql.trimmed().isEmpty()) Error(QStringLiteral("The SQL text is empty"));
        if (!conn) Error(QStringLiteral("No connection"));
        conn->EnsureConnected();
        // No parameters: the plain text protocol, which also runs statements the server cannot prepare.
        if (p.Names.isEmpty()) return nativeconn::Query(*conn, p.Sql, sink);
        std::unique_ptr<PreparedStatement> once;
        PreparedStatement& st = keep ? Statement(p.Sql) : *(once = std::make_unique<PreparedStatement>(*conn, p.Sql));
        // Names are in the order of the placeholders in the text, so a parameter used twice is
        // bound twice from the same Param.
        for (int i = 0; i < p.Names.size(); ++i) st.Bind(i, BindValue(*params[paramIndex.value(Fold(p.Names[i]))]));
        return st.Execute(sink);
    }

    void BuildFields(const std::vector<nativeconn::ResultColumn>& columns)
    {
        // Called by every result's Columns. When the column names match the fields held, the Field
        // objects stay, so pointers callers hold remain valid, and only type, scale and size are
        // refreshed. Otherwise every cache by column number or name is dropped as well.
        const int count = int(columns.size());
        bool same = int(fields.size()) == count;
        for (int i = 0; same && i < count; ++i)
            same = fields[i]->FName == columns[i].name;
        if (!same) {
            fields.clear();
            fieldIndex.clear();
            fieldIndexAsCalled.clear();
            locateColumns.clear();
            hashIndexes.clear();
            insertSql.clear();
            batchColumns.clear();
        }
        for (int i = 0; i < count; ++i) {
            const nativeconn::ResultColumn& f = columns[i];
            if (!same) {
                fields.push_back(std::unique_ptr<Field>(new Field()));
                Field* fld = fields.back().get();
                fld->FDataSet = self;
                fld->FName = f.name;
                fld->FIndex = i;
                // A name repeated in the result keeps its first column for lookups by name.
                if (!fieldIndex.contains(Fold(f.name))) fieldIndex.insert(Fold(f.name), i);
            }
            Field* fld = fields[i].get();
            fld->FDataType = TypeOfColumn(f);
            fld->FScale = fld->FDataType == ftBCD || fld->FDataType == ftFloat ? qMax(0, f.decimals) : 0;
            // Text sizes are the reported length divided by four, so length 400 gives FSize 100;
            // other types get 0.
            fld->FSize = (fld->FDataType == ftString || fld->FDataType == ftMemo) ? qMax(0, f.length) / 4 : 0;
        }
        // New columns drop the filter expression; ApplyViewSettings just below builds it again
        // from filterText.
        if (!same) filterExpr.reset();
        ApplyViewSettings();
    }

    // Index fields and filter text set while closed (or before a new text) take effect here.
    void ApplyViewSettings()
    {
        // An index field name missing from the new columns raises here, at open.
        sortCols = ResolveFields(SplitFields(indexFieldNames));
        if (filtered && !filterText.trimmed().isEmpty() && !filterExpr) filterExpr = MakeFilter();
    }

    // The rows of a query (none kept when `keepRows` is false: only its columns), held once it ran whole.
    struct Fetch : nativeconn::ResultSink {
        Impl& d;
        bool keepRows;
        std::vector<std::unique_ptr<::Row>> rows;
        explicit Fetch(Impl& impl, bool keep) : d(impl), keepRows(keep) {}
        void Columns(const std::vector<nativeconn::ResultColumn>& columns) override { d.BuildFields(columns); }
        // Ids are handed out as rows arrive, so their order follows the result's order.
        void Row(std::vector<QVariant>& values) override
        {
            if (!keepRows) return;
            auto r = std::make_unique<::Row>();
            r->id = d.nextRowId++;
            r->v = std::move(values);
            rows.push_back(std::move(r));
        }
    };

    // ---- detail cache -------------------------------------------------------------------------------

    // One value as the key of a set of parameter values: whole numbers alike whatever their type.
    static QString CacheKeyPart(const QVariant& v)
    {
        // Example: Int 5 and LongLong 5 both give "I5", and Bool true gives "I1". The text "5"
        // gives "QString:5", a different key from the integer.
        if (VarIsNull(v)) return QStringLiteral("N");
        switch (v.metaType().id()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool:
            return u'I' + QString::number(v.toLongLong());
        default:
            return QString::fromLatin1(v.metaType().name()) + u':' + v.toString();
        }
    }

    // Parts are joined by 0x1F. When `replaced` is given, `value` stands in for that parameter,
    // which ReadAhead uses to build the key of each value it read. Example: parameters 7 and "A"
    // give "I7", 0x1F, "QString:A".
    QString CacheKey(int replaced = -1, const QVariant& value = QVariant()) const
    {
        QString key;
        for (int i = 0; i < int(params.size()); ++i) {
            if (i) key += QChar(0x1F);
            key += CacheKeyPart(i == replaced ? value : params[i]->FValue);
        }
        return key;
    }

    // Copies the held values, since the cache keeps its own, and gives each row a fresh id with no
    // waiting flags.
    void ServeRows(const std::vector<std::vector<QVariant>>& rows)
    {
        all.clear();
        waitingRows.clear();
        for (const auto& v : rows) {
            auto r = std::make_unique<Row>();
            r->id = nextRowId++;
            r->v = v;
            all.push_back(std::move(r));
        }
    }

    // True when the rows came from memory (or need none).
    bool ServeFromCache()
    {
        // Until a real query has built the fields, the columns are unknown, so the first use
        // always goes to the server.
        if (!cache->haveFields) return false;
        // A null master link value gives an empty set at once, with no query and no cache entry.
        for (const QVariant& v : master ? lastParams : QVariantList())
            if (VarIsNull(v)) {
                all.clear();
                waitingRows.clear();
                return true;
            }
        const QString key = CacheKey();
        auto it = cache->rows.find(key);
        // On a miss with reading ahead on, this value and those of the next master rows are
        // fetched in one query and the lookup is tried again. ReadAhead may give up, leaving a
        // miss that goes to the server.
        if (it == cache->rows.end() && cache->window > 0) {
            ReadAhead();
            it = cache->rows.find(key);
        }
        if (it == cache->rows.end()) return false;
        ServeRows(it->second);
        return true;
    }

    void Remember()
    {
        // At the limit the whole cache is emptied, not only its oldest set; the current set then
        // starts the new one.
        if (int(cache->rows.size()) >= cache->limit) cache->ClearRows();
        std::vector<std::vector<QVariant>> rows;
        rows.reserve(all.size());
        for (const auto& r : all) rows.push_back(r->v);
        cache->Hold(CacheKey(), std::move(rows), params.size() == 1);
        cache->haveFields = true;
    }

    void KeepOwnRows()
    {
        // Only rows read for the current parameter values are kept. Requery calls this before
        // ApplyMasterValues, so CacheKey still names the set these rows belong to. Rows and their
        // hash indexes move out whole, and a set already under that key is replaced after its rows
        // are taken off the count.
        if (!cache->ownCurrent) return;
        DetailCache::OwnSet& set = cache->own[CacheKey()];
        cache->ownRows -= set.rows.size();
        set.rows = std::move(all);
        waitingRows.clear();
        set.indexes = std::move(hashIndexes);
        set.flushes = writer ? writer->FlushCount() : 0;
        set.left = ++cache->ownLeft;
        cache->ownRows += set.rows.size();
        all.clear();
        hashIndexes.clear();
        // The dataset is left with no rows and no current row until Requery fills it again.
        view.clear();
        cur = -1;
        editRow = nullptr;
        posDirtyFrom = INT_MAX;
        cache->ownCurrent = false;
        LetGoOwnRows();
    }

    // Too many rows kept: the sets left longest ago are let go; a master coming back to one reads it from the
    // server like a dataset that keeps nothing (what waits is sent first). Which sets go depends on nothing but
    // the rows held and the order they were left: were sets with rows still waiting kept, where the writer
    // flushes would decide which sets come back from memory and which from the server, in its order.
    void LetGoOwnRows()
    {
        const size_t limit = size_t(cache->limit);
        // Nothing goes until the rows or the sets exceed the limit; then sets go, earliest left
        // first, until both are at half of it. Example: limit 100, with sets left at 1, 2 and 3
        // holding 60, 40 and 30 rows (130 in all): the first two go and 30 rows stay.
        if (cache->ownRows <= limit && cache->own.size() <= limit) return;
        std::vector<std::pair<quint64, const QString*>> settled;
        for (const auto& [key, set] : cache->own)
            settled.emplace_back(set.left, &key);
        std::sort(settled.begin(), settled.end());
        for (const auto& [left, key] : settled) {
            if (cache->ownRows <= limit / 2 && cache->own.size() <= limit / 2) break;
            auto it = cache->own.find(*key);
            cache->ownRows -= it->second.rows.size();
            cache->own.erase(it);
        }
    }

    // After a flush, rows kept under masters that were waiting are found by the masters' server keys.
    void RekeyOwnRows()
    {
        if (!writer || cache->rekeyedAt == writer->FlushCount()) return;
        cache->rekeyedAt = writer->FlushCount();
        // Rows kept under a server key were kept after the flush: they are newer than any kept under the
        // provisional key that became it.
        std::vector<std::pair<QString, DetailCache::OwnSet>> moved;
        for (auto it = cache->own.begin(); it != cache->own.end();) {
            QStringList parts = it->first.split(QChar(0x1F));
            bool changed = false;
            for (QString& part : parts) {
                // Only whole-number parts ("I" then the number) that are provisional and now have
                // a server key are rewritten.
                if (!part.startsWith(u'I')) continue;
                const qint64 n = part.mid(1).toLongLong();
                if (!BatchWriter::IsProvisional(n)) continue;
                if (const qint64 real = writer->RealKey(n)) {
                    part = u'I' + QString::number(real);
                    changed = true;
                }
            }
            if (!changed) {
                ++it;
                continue;
            }
            // Collected first and inserted after the loop, so emplacing never disturbs the
            // iteration over `own`.
            moved.emplace_back(parts.join(QChar(0x1F)), std::move(it->second));
            it = cache->own.erase(it);
        }
        for (auto& [key, set] : moved) {
            const size_t rows = set.rows.size();
            // A set already held under the server key wins: the moved one is dropped and its rows
            // leave the count.
            if (!cache->own.emplace(key, std::move(set)).second) cache->ownRows -= rows;
        }
    }

    bool ServeOwnRows()
    {
        // Looked up under the current parameters. On a miss the kept sets are rekeyed (at most
        // once per flush) and looked up again, for a master whose provisional key became a server
        // key.
        auto it = cache->own.find(CacheKey());
        if (it == cache->own.end()) {
            RekeyOwnRows();
            it = cache->own.find(CacheKey());
        }
        if (it == cache->own.end()) return false;
        DetailCache::OwnSet set = std::move(it->second);
        cache->own.erase(it);
        cache->ownRows -= set.rows.size();
        all = std::move(set.rows);
        if (writer && set.flushes != writer->FlushCount()) {
            // Rows stored by a flush since: their keys (and the keys they name) are the server's now.
            std::vector<bool> rekeyed(fields.size(), false);
            // Any whole-number cell holding a provisional key that now has a server key is
            // replaced, typed as its field.
            for (auto& r : all)
                for (int i = 0; i < int(r->v.size()); ++i) {
                    qint64 n;
                    if (!WholeNumber(r->v[i], n) || !BatchWriter::IsProvisional(n)) continue;
                    const qint64 real = writer->RealKey(n);
                    if (real == 0) continue;
                    r->v[i] = FromLargeInt(real, fields[i]->FDataType);
                    rekeyed[i] = true;
                }
            // A flush sends every row that waits: none of these waits any more.
            for (auto& r : all) r->waiting = r->listed = false;
            // An index on a column that held provisional keys was built on them; the others still hold.
            std::erase_if(set.indexes, [&rekeyed](const std::unique_ptr<HashIndex>& ix) {
                return std::any_of(ix->cols.begin(), ix->cols.end(), [&rekeyed](int c) { return bool(rekeyed[c]); });
            });
        }
        // waitingRows is rebuilt from the rows still listed: none after a flush, otherwise those
        // that were listed when the set was kept.
        waitingRows.clear();
        for (auto& r : all)
            if (r->listed) waitingRows.push_back(r.get());
        cache->servedIndexes = std::move(set.indexes);
        return true;
    }

    // Only the four plain integer meta types count. Bool and Short, which CacheKeyPart treats as
    // whole numbers, do not count here, and neither does text.
    static bool WholeNumber(const QVariant& v, qint64& n)
    {
        if (VarIsNull(v)) return false;
        switch (v.metaType().id()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
            n = v.toLongLong();
            return true;
        default:
            return false;
        }
    }

    // The linked value of the current master row and the next ones, read in one query.
    void ReadAhead()
    {
        if (!master || params.empty()) return;
        const int linkCount = masterFields.isEmpty() ? int(params.size()) : int(masterFields.size());
        Param* link = LinkedParam(0);
        // Only a single linked parameter can become one IN list; anything else goes to the server
        // one set at a time.
        if (linkCount != 1 || !link) return;
        int linkIndex = -1;
        for (int i = 0; i < int(params.size()); ++i)
            if (params[i].get() == link) linkIndex = i;
        Impl* md = master->d.get();
        const QString masterField = masterFields.isEmpty() ? link->FName : masterFields[0];
        auto mf = md->fieldIndex.constFind(Fold(masterField));
        // The master must have the link field and a current row, since the values to read come
        // from its rows from the current one on.
        if (mf == md->fieldIndex.constEnd() || md->cur < 0) return;
        const QString linkText = sqlText + QChar(0x1F) + link->FName;
        // The text is searched once per text and link name. It must hold exactly one "expr =
        // :NAME" and use the parameter exactly once; otherwise window is set to 0, and later
        // misses query one value at a time.
        if (cache->linkText != linkText) {
            const QRegularExpression compare(
                QStringLiteral("([A-Za-z0-9_.`]+)\\s*=\\s*:%1\\b").arg(QRegularExpression::escape(link->FName)),
                QRegularExpression::CaseInsensitiveOption);
            auto matches = compare.globalMatch(sqlText);
            QRegularExpressionMatch m;
            int count = 0;
            while (matches.hasNext()) {
                m = matches.next();
                ++count;
            }
            int uses = 0;
            for (const QString& n : parsed.Names) uses += Fold(n) == Fold(link->FName);
            if (count != 1 || uses != 1) {
                cache->window = 0;  // not a text this can read ahead: one query per value
                return;
            }
            cache->linkText = linkText;
            cache->linkStart = m.capturedStart();
            cache->linkLength = m.capturedLength();
            cache->linkExpr = m.captured(1);
        }
        std::vector<qint64> values;
        QSet<qint64> seen;
        // With the link as the only parameter, the values held are known by number, without building keys.
        const bool single = params.size() == 1;
        auto take = [&](const QVariant& v) {
            qint64 n;
            // Stops at the window, skips values that are not whole numbers or already seen, and
            // leaves out values whose rows are held already.
            if (int(values.size()) >= cache->window || !WholeNumber(v, n) || seen.contains(n)) return;
            seen.insert(n);
            const bool held = single ? cache->heldValues.contains(n)
                                     : cache->rows.count(CacheKey(linkIndex, QVariant::fromValue<qint64>(n))) > 0;
            if (!held) values.push_back(n);
        };
        qint64 current;
        // The current value must be a whole number. It is taken first, so the value whose miss led
        // here is among those read.
        if (!WholeNumber(link->FValue, current)) return;
        take(link->FValue);
        // Then the master's visible rows from its current one on, in view order.
        for (int j = md->cur; j < int(md->view.size()) && int(values.size()) < cache->window; ++j)
            take(md->view[j]->v[*mf]);
        // A master read ahead itself holds the rows of its next masters: their values come along, each set
        // of them looked at once (one the window filled in is looked at again next time).
        if (md->cache && md->cache->window > 0) {
            const DetailCache& mc = *md->cache;
            // A master that emptied its cache since (a new epoch), or now holds fewer sets than
            // were scanned, is scanned again from its start.
            if (cache->masterEpoch != mc.epoch || cache->masterScanned > mc.order.size()) {
                cache->masterEpoch = mc.epoch;
                cache->masterScanned = 0;
            }
            while (cache->masterScanned < mc.order.size() && int(values.size()) < cache->window) {
                auto it = mc.rows.find(mc.order[cache->masterScanned]);
                if (it != mc.rows.end())
                    for (const auto& r : it->second) take(r[*mf]);
                // A set counts as scanned only when the window did not fill while reading it; a
                // set cut short is read again next time.
                if (int(values.size()) < cache->window) ++cache->masterScanned;
            }
        }
        if (values.empty()) return;
        QString list;
        for (qint64 n : values) list += (list.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(n);
        QString text = sqlText;
        // The single comparison becomes an IN list. Example: "t.order_id = :ID" with values 10, 11
        // and 12 becomes "t.order_id IN (10,11,12)"; any other parameters stay and are bound as
        // before.
        text.replace(cache->linkStart, cache->linkLength, cache->linkExpr + QStringLiteral(" IN (") + list + u')');

        // The rows taken apart by the key column.
        struct Groups : nativeconn::ResultSink {
            Impl& d;
            int keyCol = -1;
            std::unordered_map<qint64, std::vector<std::vector<QVariant>>> rows;
            explicit Groups(Impl& impl) : d(impl) {}
            void Columns(const std::vector<nativeconn::ResultColumn>& columns) override
            {
                d.BuildFields(columns);
                // The key column is looked up by name among the fields just built, and raises when
                // it is absent.
                keyCol = d.fieldIndex.value(Fold(d.cache->keyColumn), -1);
                if (keyCol < 0) d.Error(QStringLiteral("Field '%1' not found").arg(d.cache->keyColumn));
            }
            void Row(std::vector<QVariant>& values) override
            {
                qint64 n;
                // A key cell that is not of an integer type is read with toLongLong, so the text
                // "12" still groups under 12.
                if (!WholeNumber(values[keyCol], n)) n = values[keyCol].toLongLong();
                rows[n].push_back(std::move(values));
            }
        } groups(*this);
        // keep=false: this text changes with every read, so it is prepared, run and dropped
        // instead of filling the statement cache.
        Run(ParseSqlParams(text), &groups, false);
        ++cache->queries;
        // With too many sets, the cache is emptied first. Then each value read is held, with an
        // empty list for a value that brought no rows, so that value too is answered from memory
        // next time.
        if (int(cache->rows.size() + values.size()) > cache->limit) cache->ClearRows();
        for (qint64 n : values) cache->Hold(CacheKey(linkIndex, QVariant::fromValue<qint64>(n)), std::move(groups.rows[n]), single);
    }

    // Raises at the first name not found, so no partial list is returned.
    std::vector<int> ResolveFields(const QStringList& names)
    {
        std::vector<int> cols;
        for (const QString& n : names) {
            const int c = ColumnOf(n);
            if (c < 0) Error(QStringLiteral("Field '%1' not found").arg(n));
            cols.push_back(c);
        }
        return cols;
    }

    // Re-runs the query (the master's values first) and shows the first row.
    // `followingMaster`: the master's row or link moved (not an open or an explicit refresh).
    void Requery(bool followingMaster = false)
    {
        // Provisional keys in parameters are settled first, so both the query and the cache key
        // use server keys.
        SettleParams();
        bool keepRows = true;
        const bool own = cache && cache->keepOwn;
        // Kept before the master's new values are applied, so the rows go under the values they
        // were read for.
        if (own && followingMaster && master && state != dsInactive && haveLastParams) KeepOwnRows();
        if (own && !followingMaster) {  // a refresh reads what the server holds
            cache->own.clear();
            cache->ownRows = 0;
        }
        if (master) {
            ApplyMasterValues(MasterValues());
            // With no master row the query still runs, so the columns are known, but it keeps no
            // rows.
            keepRows = MasterHasRow();
        }
        // A dataset keeping its own rows serves only from `own`, and only while following its
        // master; a cached detail serves from `rows`. A hit needs no server at all.
        if (cache && keepRows && (own ? followingMaster && ServeOwnRows() : ServeFromCache())) {
            ApplyViewSettings();
            editRow = nullptr;
            RebuildView();
            if (own) {
                // The indexes still hold these rows, all of them when nothing filters the view.
                if (!FilterActive()) hashIndexes = std::move(cache->servedIndexes);
                cache->servedIndexes.clear();
                cache->ownCurrent = true;
            }
            stale = false;
            return;
        }
        if (conn && conn->FWriter) {
            // Reads see the rows a batch writer holds; a detail of a new master row needs no query at all.
            const bool detailOpen = master && state != dsInactive && !fields.empty();
            // A false answer from BeforeQuery gives an empty set without any query.
            if (!conn->FWriter->BeforeQuery(*self, detailOpen ? lastParams : QVariantList(), detailOpen)) {
                all.clear();
                waitingRows.clear();
                editRow = nullptr;
                RebuildView();
                if (own) cache->ownCurrent = keepRows;
                stale = false;
                return;
            }
        }
        // Rows arrive through Fetch, and `all` is replaced only after the whole result has been
        // read, so an error part-way through leaves the rows held before.
        Fetch fetch(*this, keepRows);
        Run(parsed, &fetch);
        all = std::move(fetch.rows);
        waitingRows.clear();
        if (cache && keepRows) {
            ++cache->queries;
            if (!own) Remember();
        }
        if (own) cache->ownCurrent = keepRows;
        editRow = nullptr;
        RebuildView();
        stale = false;
    }

    // Visible rows from the held ones: filter, then sort. Moves to the first row.
    void RebuildView()
    {
        // Hash indexes are built over the view, so they go with it; IndexFor builds them again on
        // demand.
        hashIndexes.clear();
        view.clear();
        view.reserve(all.size());
        const bool filter = FilterActive();
        for (auto& r : all) {
            if (filter && !PassesFilter(r.get())) continue;
            view.push_back(r.get());
        }
        SortView();
        Renumber(0);
        cur = view.empty() ? -1 : 0;
        bof = true;
        eof = view.empty();
        // Details follow the new first row: they are marked stale and told.
        MarkDetailsStale();
        Notify(nChanged);
    }

    bool PassesFilter(Row* r)
    {
        // Both filters apply: the expression first, then the predicate, which reads the fields of
        // `r` through evalRow.
        if (filterExpr && !filterExpr->Matches(r->v)) return false;
        if (filterPredicate) {
            Row* saveEval = evalRow;
            evalRow = r;
            bool ok = false;
            try {
                ok = filterPredicate(*self);
            } catch (...) {
                evalRow = saveEval;
                throw;
            }
            evalRow = saveEval;
            return ok;
        }
        return true;
    }

    // Used for single comparisons only (Reposition); SortView computes every row's keys once
    // instead.
    int CompareRows(const Row* a, const Row* b) const
    {
        for (int c : sortCols) {
            const TFieldType t = fields[c]->FDataType;
            const int r = CompareSort(MakeSortValue(a->v[c], t), MakeSortValue(b->v[c], t));
            if (r) return r;
        }
        return 0;
    }

    void SortView()
    {
        if (sortCols.empty()) return;
        // Keys computed once per row; stable so equal keys keep the natural order.
        std::vector<std::pair<std::vector<SortValue>, Row*>> keyed;
        keyed.reserve(view.size());
        for (Row* r : view) {
            std::vector<SortValue> k;
            for (int c : sortCols) k.push_back(MakeSortValue(r->v[c], fields[c]->FDataType));
            keyed.emplace_back(std::move(k), r);
        }
        // stable_sort keeps rows with equal keys in their former view order.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            for (size_t i = 0; i < a.first.size(); ++i) {
                const int r = CompareSort(a.first[i], b.first[i]);
                if (r) return r < 0;
            }
            return false;
        });
        for (size_t i = 0; i < keyed.size(); ++i) view[i] = keyed[i].second;
    }

    // After a post in a sorted view: the row moves to its place in the order.
    void Reposition(Row* r)
    {
        // An unsorted view leaves the row where it was inserted or edited. Otherwise the row is
        // taken out and put back after every row that compares equal or lower, so on a tie an
        // edited row goes last among its equals.
        if (sortCols.empty()) return;
        const int p = PosOf(r);
        view.erase(p);
        auto it = std::upper_bound(view.begin(), view.end(), r,
                                   [this](const Row* a, const Row* b) { return CompareRows(a, b) < 0; });
        const int np = int(it - view.begin());
        view.insert(np, r);
        Renumber(std::min(p, np));
        cur = np;
        if (np != p) NotifyRow(nMoved, p + 1, np + 1);
    }

    // ---- hash indexes -------------------------------------------------------------------------------

    QString RowKey(const std::vector<QVariant>& v, const HashIndex& ix) const
    {
        // Same form as the key Locate builds from its search values, so the two meet in the map.
        QString key;
        for (size_t i = 0; i < ix.cols.size(); ++i) {
            const int c = ix.cols[i];
            const TFieldType t = fields[c]->FDataType;
            if (i) key += QChar(0x1F);
            key += KeyPart(MakeSortValue(v[c], t), t, ix.opts);
        }
        return key;
    }

    HashIndex& IndexFor(const std::vector<int>& cols, int opts)
    {
        // Only the options that change keys are part of an index's identity; loPartialKey and the
        // others never make a separate index.
        opts &= (loCaseInsensitive | loNullAsEmpty);
        for (auto& ix : hashIndexes)
            if (ix->cols == cols && ix->opts == opts) return *ix;
        auto ix = std::make_unique<HashIndex>();
        ix->cols = cols;
        ix->opts = opts;
        // Filtered-out rows are not in the view and so not in the index: Locate and key bookmarks
        // find visible rows only.
        ix->map.reserve(view.size());
        // Indexes hold posted values only: a row being inserted joins on post, a row being edited stays
        // under its old values until then.
        for (Row* r : view) {
            if (r == editRow && state == dsInsert) continue;
            const std::vector<QVariant>& keyed = (r == editRow && state == dsEdit) ? saved : r->v;
            ix->map[RowKey(keyed, *ix)].push_back(r);
        }
        hashIndexes.push_back(std::move(ix));
        return *hashIndexes.back();
    }

    static void IndexRemove(HashIndex& ix, Row* r, const QString& key)
    {
        // Removes the row from its key's list, and the key itself once that list is empty, so the
        // map never holds empty lists.
        auto it = ix.map.find(key);
        if (it == ix.map.end()) return;
        auto& vec = it->second;
        vec.erase(std::remove(vec.begin(), vec.end(), r), vec.end());
        if (vec.empty()) ix.map.erase(it);
    }

    void IndexRemove(Row* r, const std::vector<QVariant>& values)
    {
        for (auto& ix : hashIndexes) IndexRemove(*ix, r, RowKey(values, *ix));
    }

    void IndexAdd(Row* r)
    {
        for (auto& ix : hashIndexes) ix->map[RowKey(r->v, *ix)].push_back(r);
    }

    // A posted change moves the row only in the indexes whose key it changed (a running total is posted per
    // item, its key never changes): the keys are not even built while the indexed values stay the same.
    void IndexMove(Row* r, const std::vector<QVariant>& before)
    {
        for (auto& ix : hashIndexes) {
            if (std::all_of(ix->cols.begin(), ix->cols.end(), [&](int c) { return SameStored(before[c], r->v[c]); }))
                continue;
            QString old = RowKey(before, *ix), now = RowKey(r->v, *ix);
            if (old == now) continue;
            IndexRemove(*ix, r, old);
            ix->map[std::move(now)].push_back(r);
        }
    }

    // ---- rows ---------------------------------------------------------------------------------------

    void RemoveRow(Row* r)
    {
        // A listed row leaves waitingRows; the search starts from the back, where the most
        // recently posted rows are.
        if (r->listed) {
            auto w = std::find(waitingRows.rbegin(), waitingRows.rend(), r);
            if (w != waitingRows.rend()) waitingRows.erase(std::next(w).base());
        }
        // The current row's position is known at once; any other row is found through PosOf.
        const int p = (cur >= 0 && cur < int(view.size()) && view[cur] == r) ? cur : PosOf(r);
        view.erase(p);
        Renumber(p);
        // In a natural view the row sits at the same position in `all`; otherwise `all` is
        // searched for it.
        if (ViewIsNatural() && p < int(all.size()) && all[p].get() == r) {
            all.erase(p);
        } else {
            auto it = std::find_if(all.begin(), all.end(), [r](const auto& u) { return u.get() == r; });
            if (it != all.end()) all.erase(it.Index());
        }
    }

    // A linear pass over the visible rows, so a row the filter hides is not found.
    Row* FindRowById(quint64 id) const
    {
        for (Row* r : view)
            if (r->id == id) return r;
        return nullptr;
    }

    // ---- state rules --------------------------------------------------------------------------------

    void CheckBrowseMode()
    {
        // An edit with assignments is posted, which may raise; one without any is cancelled, which
        // also removes a blank inserted row.
        if (state == dsEdit || state == dsInsert) {
            if (modified) self->Post();
            else self->Cancel();
        }
    }

    void CheckEditing() const
    {
        if (state != dsEdit && state != dsInsert) Error(QStringLiteral("Dataset not in edit or insert mode"));
    }

    void WriteField(Field* f, QVariant value)
    {
        CheckEditing();
        // The value is settled first, so a provisional key written after its flush is stored as
        // the server key. Links then get RecordChanged for this field.
        Row* r = editRow ? editRow : Current();
        if (!r) Error(QStringLiteral("No current record"));
        Settle(value);
        r->v[f->FIndex] = std::move(value);
        assigned[f->FIndex] = true;
        modified = true;
        Notify(nRecord, f);
    }

    // In Edit the saved values return. In Insert the new row leaves both view and all, and cur is
    // kept in range (-1 when the view is empty).
    void DiscardEdit()
    {
        if (state == dsEdit && editRow) {
            editRow->v = saved;
        } else if (state == dsInsert && editRow) {
            RemoveRow(editRow);
            cur = std::min(cur, int(view.size()) - 1);
        }
        editRow = nullptr;
        modified = false;
    }

    void BeginInsert(bool append)
    {
        // Order matters: the current edit and the details' edits are settled before BeforeInsert
        // runs. The handler may move a master, so freshness is checked again and any edit it left
        // open is closed before the new row is made.
        CheckActive();
        EnsureFresh();
        PrepareScroll();
        if (self->BeforeInsert) self->BeforeInsert(*self);
        EnsureFresh();  // the handler may have moved the master (and so this detail)
        CheckBrowseMode();
        const quint64 old = CurrentId();
        auto owned = std::make_unique<Row>();
        Row* r = owned.get();
        r->id = nextRowId++;
        r->v.resize(fields.size());
        // Insert goes before the current row; Append, or an empty view, goes to the end. Example:
        // 10 rows with the current one at 3: Insert puts the new row at 3, and the former current
        // row moves to 4.
        const int p = append || cur < 0 ? int(view.size()) : cur;
        // In a natural view the row goes to the same place in `all`, keeping both positions equal;
        // otherwise it goes to the end of `all`.
        if (ViewIsNatural()) all.insert(p, std::move(owned));
        else all.push_back(std::move(owned));
        view.insert(p, r);
        Renumber(p);
        cur = p;
        eof = bof = false;
        editRow = r;
        rowBeforeInsert = old;
        assigned.assign(fields.size(), false);
        // The link columns take the master's values, as defaults (they do not make the row modified).
        if (master && MasterHasRow()) {
            const QVariantList values = MasterValues();
            for (int i = 0; i < values.size(); ++i) {
                Param* prm = LinkedParam(i);
                if (!prm) continue;
                auto it = fieldIndex.constFind(Fold(prm->FName));
                if (it == fieldIndex.constEnd()) continue;
                // The master's value is converted to the column's type.
                r->v[*it] = FromVariant(values[i], fields[*it]->FDataType);
                assigned[*it] = true;
            }
        }
        modified = false;
        SetState(dsInsert);
        MarkDetailsStale();
        NotifyRow(nInserted, p + 1);
        if (self->AfterInsert) self->AfterInsert(*self);
    }

    void DoPost()
    {
        // Tried in order: a new row with its key left to the server goes to the batch writer; a
        // change to a row still waiting goes to the writer; a change to a stored row inside a
        // transaction also waits in the writer; anything else runs a statement.
        Row* r = editRow;
        if (!r) Error(QStringLiteral("No record to post"));
        if (updateTable.isEmpty()) Error(QStringLiteral("No update table is set; the dataset is read-only"));
        const int keyCol = keyField.isEmpty() ? -1 : ColumnOf(keyField);
        if (!keyField.isEmpty() && keyCol < 0) Error(QStringLiteral("Field '%1' not found").arg(keyField));
        BatchWriter* const batch = conn ? conn->FWriter : nullptr;
        // Taken only when this dataset writes through the connection's own writer, the key column
        // is known, the key is auto-increment, and it is still null.
        if (state == dsInsert && batch && writer == batch && keyCol >= 0 && autoIncKey && VarIsNull(r->v[keyCol])) {
            batch->TranslateRow(r->v);
            QByteArray signature;
            std::vector<QVariant> values;
            for (int i = 0; i < int(fields.size()); ++i) {
                if (!assigned[i] || i == keyCol) continue;
                // The signature is the raw bytes of the written column numbers, one int each, and
                // names the set of columns without building a string.
                signature.append(reinterpret_cast<const char*>(&i), sizeof i);
                values.push_back(BindStored(r->v[i], fields[i]->FDataType));
            }
            // One list per set of columns, handed out again, so the writer knows it at a glance.
            auto cols = batchColumns.constFind(signature);
            if (cols == batchColumns.constEnd()) {
                QStringList names;
                for (int k = 0; k < signature.size() / int(sizeof(int)); ++k) {
                    int i;
                    memcpy(&i, signature.constData() + k * sizeof(int), sizeof i);
                    names << fields[i]->FName;
                }
                cols = batchColumns.insert(signature, names);
            }
            // InsertRow returns a provisional key, converted to the key column's type. The row is
            // then marked waiting and listed, so ReplaceProvisionalKeys fixes it after a flush.
            r->v[keyCol] = FromLargeInt(batch->InsertRow(*self, *cols, values), fields[keyCol]->FDataType);
            r->waiting = r->listed = true;
            waitingRows.push_back(r);
            return;
        }
        // A waiting row's change is merged into its pending insert when the writer accepts it
        // (UpdateRow true); otherwise it falls through to the paths below.
        if (state == dsEdit && batch && writer == batch && r->waiting && keyCol >= 0) {
            QStringList cols;
            std::vector<QVariant> values;
            for (int i = 0; i < int(fields.size()); ++i) {
                if (!assigned[i] || SameStored(r->v[i], saved[i])) continue;
                if (i == keyCol) Error(QStringLiteral("The key of a row waiting in a batch cannot change"));
                cols << fields[i]->FName;
                values.push_back(BindStored(r->v[i], fields[i]->FDataType));
            }
            if (batch->UpdateRow(*self, ToLargeInt(r->v[keyCol], fields[keyCol]->FDataType), cols, values)) return;
        }
        if (state == dsEdit && batch && writer == batch && !r->waiting && keyCol >= 0 && !VarIsNull(saved[keyCol]) &&
            conn->InTransaction()) {
            // A stored row's change waits for the flush too; a new key goes by statement, after what waits.
            QStringList cols;
            std::vector<QVariant> values;
            bool newKey = false;
            for (int i = 0; i < int(fields.size()); ++i) {
                if (!assigned[i] || SameStored(r->v[i], saved[i])) continue;
                newKey = newKey || i == keyCol;
                cols << fields[i]->FName;
                values.push_back(BindStored(r->v[i], fields[i]->FDataType));
            }
            // Without a key change only the changed columns are queued. With one, everything
            // waiting is flushed first and the row is then updated by statement.
            if (!newKey) {
                if (!cols.isEmpty())
                    batch->UpdateStoredRow(*self, BindStored(saved[keyCol], fields[keyCol]->FDataType), cols, values);
                // A waiting row it now names gets its key at the flush, here as in the writer.
                if (!r->listed && std::any_of(r->v.begin(), r->v.end(), [](const QVariant& v) {
                        qint64 n;
                        return WholeNumber(v, n) && BatchWriter::IsProvisional(n);
                    })) {
                    r->listed = true;
                    waitingRows.push_back(r);
                }
                return;
            }
            batch->Flush();
        }
        if (batch) batch->BeforeDirectPost(r->v);
        if (state == dsInsert) {
            // The statement text depends only on the columns written: built once per set of columns.
            QByteArray signature;
            QVariantList values;
            for (int i = 0; i < int(fields.size()); ++i) {
                if (!assigned[i]) continue;
                // A null auto-increment key is left out of the INSERT, so the server generates it.
                if (i == keyCol && autoIncKey && VarIsNull(r->v[i])) continue;
                signature.append(reinterpret_cast<const char*>(&i), sizeof i);
                values << BindStored(r->v[i], fields[i]->FDataType);
            }
            auto cached = insertSql.constFind(signature);
            if (cached == insertSql.constEnd()) {
                QStringList cols, marks;
                for (int k = 0; k < signature.size() / int(sizeof(int)); ++k) {
                    int i;
                    memcpy(&i, signature.constData() + k * sizeof(int), sizeof i);
                    cols << QuoteIdent(fields[i]->FName);
                    marks << QStringLiteral("?");
                }
                // More than 64 distinct column sets empties the cache of insert texts.
                if (insertSql.size() > 64) insertSql.clear();
                cached = insertSql.insert(signature, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                         .arg(QuoteIdent(updateTable), cols.join(u','), marks.join(u',')));
            }
            const QString& sql = *cached;
            const quint64 id = Exec(sql, values);
            // The generated key is written back only into a key that is still null; 0 from
            // LastInsertId means none was generated.
            if (keyCol >= 0 && autoIncKey && VarIsNull(r->v[keyCol]) && id != 0)
                r->v[keyCol] = FromLargeInt(qint64(id), fields[keyCol]->FDataType);
        } else {
            if (keyCol < 0) Error(QStringLiteral("No key field is set; rows cannot be updated"));
            QStringList sets;
            QVariantList values;
            for (int i = 0; i < int(fields.size()); ++i) {
                // Only assigned columns whose value differs from the saved one are sent, so an
                // edit that wrote back the same values sends no statement at all.
                if (!assigned[i] || SameStored(r->v[i], saved[i])) continue;
                sets << QuoteIdent(fields[i]->FName) + QStringLiteral("=?");
                values << BindStored(r->v[i], fields[i]->FDataType);
            }
            if (!sets.isEmpty()) {
                if (VarIsNull(saved[keyCol])) Error(QStringLiteral("The record has no key"));
                // The WHERE uses the saved key, so an edit that changed the key itself still finds
                // the row by its old one.
                values << BindStored(saved[keyCol], fields[keyCol]->FDataType);
                const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                                        .arg(QuoteIdent(updateTable), sets.join(u','), QuoteIdent(keyField));
                quint64 reached = 0;
                Exec(sql, values, &reached);
                // The connection counts the rows found, so zero means no row had that key any
                // more.
                if (reached == 0)
                    throw ERecordDeletedError(ERecordDeletedError::opUpdate, updateTable, saved[keyCol]);
            }
        }
    }

    // Equal only with the same meta type as well: int 5 and qlonglong 5 differ here, so such a
    // column counts as changed and is written again.
    static bool SameStored(const QVariant& a, const QVariant& b)
    {
        if (VarIsNull(a) || VarIsNull(b)) return VarIsNull(a) == VarIsNull(b);
        return a.metaType() == b.metaType() && a == b;
    }

    // A null is bound as a typed null of the column's type. Any type not listed, ftBCD among them,
    // binds as a null string.
    static QVariant BindStored(const QVariant& v, TFieldType type)
    {
        if (!VarIsNull(v)) return v;
        switch (type) {
        case ftInteger: case ftBoolean: return QVariant(QMetaType(QMetaType::Int));
        case ftLargeint: return QVariant(QMetaType(QMetaType::LongLong));
        case ftFloat: return QVariant(QMetaType(QMetaType::Double));
        case ftDate: return QVariant(QMetaType(QMetaType::QDate));
        case ftDateTime: return QVariant(QMetaType(QMetaType::QDateTime));
        case ftBlob: return QVariant(QMetaType(QMetaType::QByteArray));
        default: return QVariant(QMetaType(QMetaType::QString));
        }
    }

    // INSERT, UPDATE and DELETE of rows: prepared once per text, run without Qt's reset round trip. Returns
    // the key the statement generated (0 when none); `affected`, when given, takes the rows the statement reached.
    quint64 Exec(const QString& sql, const QVariantList& values, quint64* affected = nullptr)
    {
        // Row statements are kept per text up to 64; then all of them are dropped together.
        if (!conn) Error(QStringLiteral("No connection"));
        conn->EnsureConnected();
        auto it = rowStatements.find(sql);
        if (it == rowStatements.end()) {
            if (rowStatements.size() >= 64) rowStatements.clear();
            it = rowStatements.emplace(sql, std::make_unique<PreparedStatement>(*conn, sql)).first;
        }
        PreparedStatement& st = *it->second;
        for (int i = 0; i < values.size(); ++i) st.Bind(i, values[i]);
        const quint64 rows = st.Execute();
        if (affected) *affected = rows;
        return st.LastInsertId();
    }

    // A pending edit is discarded, not posted. Kept own rows are not stored on close, since
    // ownCurrent is cleared.
    void Close()
    {
        if (state == dsInactive) return;
        DiscardEdit();
        if (cache) cache->ownCurrent = false;
        all.clear();
        waitingRows.clear();
        view.clear();
        hashIndexes.clear();
        cur = -1;
        eof = bof = true;
        stale = false;
        haveLastParams = false;
        SetState(dsInactive);
        MarkDetailsStaleClosed();
        Notify(nActive);
    }

    // Closing a master empties its open details on their next use.
    void MarkDetailsStaleClosed()
    {
        // Unlike MarkStaleBelow, open details with an edit have it posted or cancelled first,
        // since their master row is going away.
        const bool tell = TellingDetails();
        for (Dataset* det : details) {
            Impl* dd = det->d.get();
            if (dd->state == dsInactive) continue;
            if (dd->state == dsEdit || dd->state == dsInsert) dd->CheckBrowseMode();
            dd->stale = true;
            dd->MarkStaleBelow(tell);
        }
        if (tell) TellDetails();
    }

    void ParseSql()
    {
        // A Param whose folded name is still in the new text moves over with its value and type;
        // new names get a fresh Param, and names no longer used are destroyed with `old`.
        parsed = ParseSqlParams(sqlText);
        std::vector<std::unique_ptr<Param>> old;
        old.swap(params);
        QHash<QString, int> oldIndex;
        oldIndex.swap(paramIndex);
        for (const QString& n : parsed.Names) {
            const QString key = Fold(n);
            if (paramIndex.contains(key)) continue;
            auto it = oldIndex.constFind(key);
            if (it != oldIndex.constEnd() && old[*it]) {
                params.push_back(std::move(old[*it]));
            } else {
                params.push_back(std::unique_ptr<Param>(new Param(n)));
            }
            paramIndex.insert(key, int(params.size()) - 1);
        }
    }

    void SetSql(const QString& text)
    {
        if (state != dsInactive) Close();
        sqlText = text;
        ParseSql();
        // Held rows belong to the former text, so they are dropped along with what was known of
        // its columns.
        if (cache) {
            cache->ClearRows();
            cache->haveFields = false;
        }
        DropStatementsForText();
    }

    void DropStatementsForText()
    {
        // Statements of the former text are of no more use; the row statements stay.
        statements.clear();
    }

    Row* FindBookmarkRow(const TBookmark& bm)
    {
        // Two forms. A marker plus row id, for rows without a key value, found only while those
        // rows are held, since a requery hands out new ids. Otherwise the key value, looked up
        // through the key column's hash index, where the row at the lowest position wins.
        if (bm.Key.isEmpty() || state == dsInactive) return nullptr;
        if (bm.Key.size() == 2 && bm.Key[0].toString() == QStringLiteral("\x01row"))
            return FindRowById(bm.Key[1].toULongLong());
        const int keyCol = keyField.isEmpty() ? -1 : ColumnOf(keyField);
        if (keyCol < 0) return nullptr;
        HashIndex& ix = IndexFor({keyCol}, 0);
        QVariant key = bm.Key[0];
        Settle(key);
        SortValue sv;
        if (!SearchValue(key, fields[keyCol]->FDataType, sv)) return nullptr;
        auto it = ix.map.find(KeyPart(sv, fields[keyCol]->FDataType, 0));
        if (it == ix.map.end() || it->second.empty()) return nullptr;
        Row* best = nullptr;
        for (Row* r : it->second)
            if (!best || PosOf(r) < PosOf(best)) best = r;
        return best;
    }

    // After a batch writer's flush: its provisional keys become the server's keys wherever this dataset holds
    // them (rows posted to it, the row being edited, parameters and master links).
    void ReplaceProvisionalKeys(const std::function<bool(qint64, qint64&)>& real)
    {
        // Only Int and LongLong cells holding a provisional key that the writer resolves are
        // changed; a cell keeps its Int type when the server key fits.
        const auto fix = [&real](QVariant& v) {
            const int type = v.metaType().id();
            if (v.isNull() || (type != QMetaType::Int && type != QMetaType::LongLong)) return false;
            qint64 key = 0;
            if (!BatchWriter::IsProvisional(v.toLongLong()) || !real(v.toLongLong(), key)) return false;
            v = type == QMetaType::Int && key <= INT_MAX ? QVariant(int(key)) : QVariant(qlonglong(key));
            return true;
        };
        std::vector<bool> changed(fields.size(), false);
        bool any = false;
        // The row being edited is fixed too, even when it is not listed.
        if (editRow && !editRow->listed) waitingRows.push_back(editRow);
        for (Row* r : waitingRows) {
            r->waiting = r->listed = false;
            for (size_t i = 0; i < r->v.size(); ++i)
                if (fix(r->v[i])) changed[i] = any = true;
        }
        waitingRows.clear();
        // Saved values, parameters and master link values are fixed too, so Cancel, the next query
        // and CheckDetailLinks all use server keys.
        for (QVariant& v : saved) fix(v);
        for (auto& p : params) fix(p->FValue);
        for (QVariant& v : lastParams) fix(v);
        if (filterExpr) filterExpr->SettleKeys(real);
        if (!any) return;
        // Indexes over a changed column are built again when next used; a sorted view takes its new order.
        hashIndexes.erase(std::remove_if(hashIndexes.begin(), hashIndexes.end(),
                                         [&changed](const auto& ix) {
                                             return std::any_of(ix->cols.begin(), ix->cols.end(),
                                                                [&changed](int c) { return changed[c]; });
                                         }),
                          hashIndexes.end());
        // When a sort column changed, the view is sorted again and the current row is followed to
        // its new place.
        if (std::any_of(sortCols.begin(), sortCols.end(), [&changed](int c) { return changed[c]; })) {
            Row* current = Current();
            SortView();
            Renumber(0);
            if (current) cur = PosOf(current);
        }
        Notify(nChanged);
    }

    void DetachMaster()
    {
        if (!master) return;
        auto& v = master->d->details;
        v.erase(std::remove(v.begin(), v.end(), self), v.end());
        master = nullptr;
    }
};

// ---------------------------------------------------------------------------------------------------------
// ERecordDeletedError

namespace {
// The statements count the rows they found, not only those they changed (Connection): a post that writes the
// values a row already holds still reaches it.
const char* const kAlteracaoSemLinha =
    "A alteração da linha %1 da tabela %2 não foi gravada: o registro foi excluído por outro usuário.";
const char* const kExclusaoSemLinha =
    "A exclusão da linha %1 da tabela %2 não foi feita: o registro foi excluído por outro usuário.";
} // namespace

// The key is shown as text by its own variant type, followed by the table; the operation picks
// which of the two messages is used.
ERecordDeletedError::ERecordDeletedError(TOperation operation, const QString& table, const QVariant& key)
    : EDatabaseError(QString::fromUtf8(operation == opUpdate ? kAlteracaoSemLinha : kExclusaoSemLinha)
                         .arg(ToString(key, TypeOfVariant(key)), table)),
      Operation(operation), Table(table), Key(key)
{
}

// ---------------------------------------------------------------------------------------------------------
// Param

void Param::SetValue(const QVariant& value)
{
    // A non-null Currency goes through SetAsCurrency and makes the type ftBCD. Any other value
    // sets the type from its variant when that is known, and a null clears to a typed null of the
    // type then in force.
    if (value.metaType() == QMetaType::fromType<Currency>() && !value.isNull()) {
        SetAsCurrency(value.value<Currency>());
        return;
    }
    const TFieldType t = fieldvalue::TypeOfVariant(value);
    if (t != ftUnknown) FDataType = t;
    if (VarIsNull(value)) Clear();
    else FValue = value;
}

// A typed null by the parameter's type, so a prepared statement binds a null of the right kind;
// ftBCD nulls are doubles.
void Param::Clear()
{
    switch (FDataType) {
    case ftInteger: case ftBoolean: FValue = QVariant(QMetaType(QMetaType::Int)); break;
    case ftLargeint: FValue = QVariant(QMetaType(QMetaType::LongLong)); break;
    case ftFloat: case ftBCD: FValue = QVariant(QMetaType(QMetaType::Double)); break;
    case ftDate: FValue = QVariant(QMetaType(QMetaType::QDate)); break;
    case ftDateTime: FValue = QVariant(QMetaType(QMetaType::QDateTime)); break;
    default: FValue = QVariant(QMetaType(QMetaType::QString)); break;
    }
}

void Param::SetAsString(const QString& value) { FDataType = ftString; FValue = value; }
void Param::SetAsInteger(qint64 value) { FDataType = ftInteger; FValue = value; }
void Param::SetAsFloat(double value) { FDataType = ftFloat; FValue = value; }
void Param::SetAsCurrency(Currency value) { FDataType = ftBCD; FValue = fieldvalue::FromCurrency(value, ftBCD); }
// Stored as the integer 1 or 0.
void Param::SetAsBoolean(bool value) { FDataType = ftBoolean; FValue = value ? 1 : 0; }
// A zero TDateTime means no date, so it becomes a null.
void Param::SetAsDate(TDateTime value)
{
    FDataType = ftDate;
    if (value.IsZero()) Clear();
    else FValue = ToQDate(value);
}
void Param::SetAsDateTime(TDateTime value)
{
    FDataType = ftDateTime;
    if (value.IsZero()) Clear();
    else FValue = ToQDateTime(value);
}
// An ftBCD parameter is read as decimal text; any other by its variant's type.
QString Param::AsString() const
{
    return fieldvalue::ToString(FValue, FDataType == ftBCD ? ftBCD : fieldvalue::TypeOfVariant(FValue));
}
qint64 Param::AsInteger() const
{
    return fieldvalue::ToLargeInt(FValue, FDataType == ftBCD ? ftBCD : fieldvalue::TypeOfVariant(FValue));
}

// ---------------------------------------------------------------------------------------------------------
// Field

namespace {
// A shared invalid variant for FIELD_VALUE to refer to when there is no row, so the reference
// stays valid after the call returns.
const QVariant& NullVariant()
{
    static const QVariant v;
    return v;
}
} // namespace

// Reads this field's cell from ReadRow()'s row: the row under evaluation, otherwise the current
// one, after a stale detail has been requeried. With no row every accessor sees null.
#define FIELD_VALUE() \
    Row* r_ = FDataSet->d->ReadRow(); \
    const QVariant& v_ = r_ ? r_->v[FIndex] : NullVariant();

bool Field::IsNull() const { FIELD_VALUE(); return VarIsNull(v_); }

// Decimals with at most four places come back as Currency, read exactly; wider ones come back as a
// double.
QVariant Field::Value() const
{
    FIELD_VALUE();
    if (VarIsNull(v_)) return QVariant();
    if (FDataType == ftBCD) {
        if (FScale <= 4) return QVariant::fromValue(ToCurrency(v_, ftBCD));
        return ToFloat(v_, ftBCD);
    }
    return v_;
}

QString Field::AsString() const { FIELD_VALUE(); return ToString(v_, FDataType); }
int Field::AsInteger() const
{
    FIELD_VALUE();
    const qint64 n = ToLargeInt(v_, FDataType);
    // Values outside 32 bits raise an error instead of wrapping around.
    if (n < INT32_MIN || n > INT32_MAX) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(n));
    return int(n);
}
qint64 Field::AsLargeInt() const { FIELD_VALUE(); return ToLargeInt(v_, FDataType); }
double Field::AsFloat() const { FIELD_VALUE(); return ToFloat(v_, FDataType); }
Currency Field::AsCurrency() const { FIELD_VALUE(); return ToCurrency(v_, FDataType); }
bool Field::IsNegative() const
{
    FIELD_VALUE();
    if (VarIsNull(v_)) return false;
    // A generation asks this of every amount it posts: most are text or numbers plainly not below zero. One with a
    // minus sign may still be zero at four decimals ("-0.00001"), which the exact reading tells.
    switch (v_.metaType().id()) {
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v_.constData());
        qsizetype i = 0;
        while (i < s.size() && s.at(i).isSpace()) ++i;
        // When the first non-space character is not a minus sign, the answer is no, without any
        // conversion.
        if (i < s.size() && s.at(i) != u'-') return false;
        break;
    }
    case QMetaType::Double:
        if (!(*static_cast<const double*>(v_.constData()) < 0)) return false;
        break;
    default:
        break;
    }
    return ToCurrency(v_, FDataType) < Currency();
}
TDateTime Field::AsDateTime() const { FIELD_VALUE(); return ToDateTime(v_, FDataType); }
bool Field::AsBoolean() const { FIELD_VALUE(); return ToBoolean(v_, FDataType); }

#undef FIELD_VALUE

// Each setter converts the value to the field's type first; WriteField then raises unless the
// dataset is editing or inserting.
void Field::SetValue(const QVariant& value) { FDataSet->d->WriteField(this, FromVariant(value, FDataType)); }
void Field::SetAsString(const QString& value) { FDataSet->d->WriteField(this, FromString(value, FDataType)); }
void Field::SetAsInteger(qint64 value) { FDataSet->d->WriteField(this, FromLargeInt(value, FDataType)); }
void Field::SetAsFloat(double value) { FDataSet->d->WriteField(this, FromFloat(value, FDataType)); }
void Field::SetAsCurrency(Currency value) { FDataSet->d->WriteField(this, FromCurrency(value, FDataType)); }
void Field::SetAsDateTime(TDateTime value) { FDataSet->d->WriteField(this, FromDateTime(value, FDataType)); }
void Field::SetAsBoolean(bool value) { FDataSet->d->WriteField(this, FromBoolean(value, FDataType)); }
void Field::Clear() { FDataSet->d->WriteField(this, QVariant()); }

// ---------------------------------------------------------------------------------------------------------
// DataLink

DataLink::~DataLink() { SetDataSet(nullptr); }

// A link that does not handle row-level notices redraws everything.
void DataLink::RecordInserted(int) { DataSetChanged(); }
void DataLink::RecordDeleted(int) { DataSetChanged(); }
void DataLink::RecordMoved(int, int) { DataSetChanged(); }

// Moves the link from one dataset's list to another's and tells it ActiveChanged, also when the
// new dataset is null; setting the same dataset again does nothing.
void DataLink::SetDataSet(Dataset* dataset)
{
    if (FDataSet == dataset) return;
    if (FDataSet) {
        auto& v = FDataSet->d->links;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    FDataSet = dataset;
    if (FDataSet) FDataSet->d->links.push_back(this);
    ActiveChanged();
}

// ---------------------------------------------------------------------------------------------------------
// Dataset

Dataset::Dataset(Connection* connection, const QString& name) : d(std::make_unique<Impl>(this))
{
    d->name = name;
    SetConnection(connection);
}

Dataset::~Dataset()
{
    // The writer forgets this dataset first, before its rows and links go.
    if (d->writer) d->writer->Forget(*this);
    d->DropStatements();
    // Details keep working as datasets of their own; they just lose their master.
    for (Dataset* det : std::vector<Dataset*>(d->details)) {
        det->d->master = nullptr;
        // A detail left without a master is not stale: it keeps the rows it holds.
        det->d->stale = false;
    }
    d->details.clear();
    d->DetachMaster();
    // Links are cut directly, not through SetDataSet, so none of them is told anything during
    // destruction.
    for (DataLink* l : std::vector<DataLink*>(d->links)) l->FDataSet = nullptr;
    d->links.clear();
    if (d->conn) d->conn->DetachDataset(this);
}

const QString& Dataset::Name() const { return d->name; }
Connection* Dataset::GetConnection() const { return d->conn; }

// Closes first and drops the statements, since prepared statements belong to the former
// connection.
void Dataset::SetConnection(Connection* connection)
{
    if (d->conn == connection) return;
    if (d->state != dsInactive) Close();
    d->DropStatements();
    if (d->conn) d->conn->DetachDataset(this);
    d->conn = connection;
    if (d->conn) d->conn->AttachDataset(this);
}

// Drops the statements without touching the connection; the dataset stays open on the rows it
// holds, with no connection.
void Dataset::ConnectionDestroyed()
{
    d->DropStatements();
    d->conn = nullptr;
}

void Dataset::ReleaseStatements() { d->DropStatements(); }

// Posts go to this writer only while it is also the connection's writer (see DoPost); deletes and
// AfterPost notices use it directly.
void Dataset::SetBatchWriter(BatchWriter* writer) { d->writer = writer; }

void Dataset::ReplaceProvisionalKeys(const std::function<bool(qint64, qint64&)>& real) { d->ReplaceProvisionalKeys(real); }

QString Dataset::SQL() const { return d->sqlText; }
void Dataset::SetSQL(const QString& sql) { d->SetSql(sql); }
// Lines are joined by a newline, and setting the text closes an open dataset.
void Dataset::AddSQL(const QString& line)
{
    d->SetSql(d->sqlText.isEmpty() ? line : d->sqlText + u'\n' + line);
}
void Dataset::ClearSQL() { d->SetSql(QString()); }

int Dataset::ParamCount() const { return int(d->params.size()); }
Param& Dataset::Params(int index)
{
    if (index < 0 || index >= int(d->params.size())) d->Error(QStringLiteral("Parameter index out of range (%1)").arg(index));
    return *d->params[index];
}
Param* Dataset::FindParam(const QString& name)
{
    auto it = d->paramIndex.constFind(Fold(name));
    return it == d->paramIndex.constEnd() ? nullptr : d->params[*it].get();
}
Param& Dataset::ParamByName(const QString& name)
{
    Param* p = FindParam(name);
    if (!p) d->Error(QStringLiteral("Parameter '%1' not found").arg(name));
    return *p;
}

// Statement texts and column lists built for the former table are dropped.
void Dataset::SetUpdateTable(const QString& table, const QString& keyField, bool autoIncrementKey)
{
    d->updateTable = table;
    d->keyField = keyField;
    d->insertSql.clear();
    d->batchColumns.clear();
    d->autoIncKey = autoIncrementKey;
}
QString Dataset::UpdateTable() const { return d->updateTable; }
QString Dataset::KeyField() const { return d->keyField; }

void Dataset::Open()
{
    // Opening an open dataset does nothing. The master is made fresh first, so the link values
    // come from its real row. The state is set straight to browse, then links get ActiveChanged
    // and StateChanged in that order.
    if (d->state != dsInactive) return;
    if (!d->conn) d->Error(QStringLiteral("No connection"));
    if (d->master) d->master->d->EnsureFresh();
    d->Requery();
    d->state = dsBrowse;
    d->Notify(Impl::nActive);
    d->Notify(Impl::nState);
}

void Dataset::Close() { d->Close(); }
bool Dataset::Active() const { return d->state != dsInactive; }
void Dataset::SetActive(bool active) { active ? Open() : Close(); }

void Dataset::Refresh()
{
    // After the requery the current row is found again: by key value when it had one, otherwise by
    // the same position, otherwise the first row.
    d->CheckActive();
    d->PrepareScroll();
    const TBookmark bm = GetBookmark();
    const quint64 old = d->CurrentId();
    const int oldPos = d->cur;
    d->Requery();
    if (!bm.IsEmpty() && bm.Key.size() == 1) {
        if (Row* r = d->FindBookmarkRow(bm)) d->cur = d->PosOf(r);
    } else if (oldPos > 0 && !d->view.empty()) {
        // Rows without a key: the same position.
        d->cur = std::min(oldPos, int(d->view.size()) - 1);
    }
    d->bof = d->cur <= 0;
    d->eof = d->view.empty();
    // Forced, because the rows were replaced: details requery and links are told even when the ids
    // compare equal (no row current before or after).
    d->AfterRowChange(old, true);
}

void Dataset::RefreshRecord()
{
    // Reads the current row again by its key and leaves the others alone. Anything waiting in the
    // writer is stored first, so the SELECT sees it.
    d->CheckActive();
    d->EnsureFresh();
    d->CheckBrowseMode();
    if (!d->Current()) return;
    const int keyCol = d->keyField.isEmpty() ? -1 : d->ColumnOf(d->keyField);
    if (d->updateTable.isEmpty() || keyCol < 0)
        d->Error(QStringLiteral("No update table or key field is set; the record cannot be read again"));
    if (d->conn && d->conn->FWriter) d->conn->FWriter->BeforeStatement();  // what waits is stored first
    Row* r = d->Current();
    QVariant key = r->v[keyCol];
    d->Settle(key);
    if (VarIsNull(key)) d->Error(QStringLiteral("The record has no key"));
    struct Linha : nativeconn::ResultSink {
        std::vector<nativeconn::ResultColumn> columns;
        std::vector<QVariant> values;
        bool read = false;
        void Columns(const std::vector<nativeconn::ResultColumn>& c) override { columns = c; }
        void Row(std::vector<QVariant>& v) override
        {
            if (!read) values = std::move(v);
            read = true;
        }
    } linha;
    PreparedStatement& st = d->Statement(
        QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(QuoteIdent(d->updateTable), QuoteIdent(d->keyField)));
    st.Bind(0, Impl::BindStored(key, d->fields[keyCol]->FDataType));
    st.Execute(&linha);
    if (!linha.read) d->Error(QStringLiteral("The record is no longer in the table"));
    const std::vector<QVariant> before = r->v;
    // Copied by column name, so a SELECT * with more columns or a different order still fills the
    // right cells; columns the dataset lacks are ignored.
    for (size_t i = 0; i < linha.columns.size() && i < linha.values.size(); ++i) {
        const int c = d->ColumnOf(linha.columns[i].name);
        if (c >= 0) r->v[c] = std::move(linha.values[i]);
    }
    // Indexes, sort place and details follow the new values just as they do after a post.
    d->IndexMove(r, before);
    d->Reposition(r);
    d->CheckDetailLinks();
    d->Notify(Impl::nRecord, nullptr);
}

int Dataset::ExecSQL()
{
    // Rows waiting in the writer are sent before the statement runs. The affected row count is
    // returned, narrowed to int.
    if (d->conn && d->conn->FWriter) d->conn->FWriter->BeforeStatement();
    d->SettleParams();
    return int(d->Run(d->parsed, nullptr));
}

void Dataset::First()
{
    d->CheckActive();
    d->EnsureFresh();
    d->PrepareScroll();
    const quint64 old = d->CurrentId();
    d->cur = d->view.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->view.empty();
    d->AfterRowChange(old);
}

void Dataset::Next()
{
    d->CheckActive();
    d->EnsureFresh();
    d->PrepareScroll();
    const quint64 old = d->CurrentId();
    if (d->cur + 1 < int(d->view.size())) {
        ++d->cur;
        d->bof = d->eof = false;
    } else {
        // At the last row cur stays where it is and eof becomes true; bof is cleared unless the
        // view is empty.
        d->eof = true;
        if (!d->view.empty()) d->bof = false;
    }
    d->AfterRowChange(old);
}

void Dataset::Prior()
{
    d->CheckActive();
    d->EnsureFresh();
    d->PrepareScroll();
    const quint64 old = d->CurrentId();
    if (d->cur > 0) {
        --d->cur;
        d->bof = d->eof = false;
    } else {
        d->bof = true;
        if (!d->view.empty()) d->eof = false;
    }
    d->AfterRowChange(old);
}

void Dataset::Last()
{
    d->CheckActive();
    d->EnsureFresh();
    d->PrepareScroll();
    const quint64 old = d->CurrentId();
    d->cur = int(d->view.size()) - 1;
    // Unlike Next, eof is set as soon as the last row becomes current.
    d->eof = true;
    d->bof = d->view.empty();
    d->AfterRowChange(old);
}

int Dataset::MoveBy(int distance)
{
    d->CheckActive();
    d->EnsureFresh();
    d->PrepareScroll();
    const quint64 old = d->CurrentId();
    const int from = d->cur;
    // An empty view returns 0, but only after the pending edit has been settled.
    if (d->view.empty()) return 0;
    int to = from + distance;
    d->bof = d->eof = false;
    if (to < 0) { to = 0; d->bof = true; }
    // Clamped to the view, and the return is the distance actually moved. Example: 5 rows, cur 3,
    // MoveBy(4): 7 becomes 4, eof is set, and 1 is returned.
    if (to >= int(d->view.size())) { to = int(d->view.size()) - 1; d->eof = true; }
    d->cur = to;
    d->AfterRowChange(old);
    return to - from;
}

// Even these const reads requery a stale detail first, through EnsureFresh; RecordCount counts the
// visible rows only.
bool Dataset::Eof() const { d->EnsureFresh(); return d->state == dsInactive || d->eof; }
bool Dataset::Bof() const { d->EnsureFresh(); return d->state == dsInactive || d->bof; }
int Dataset::RecordCount() const { d->EnsureFresh(); return d->state == dsInactive ? 0 : int(d->view.size()); }
bool Dataset::IsEmpty() const { return RecordCount() == 0; }
int Dataset::RecNo() const { d->EnsureFresh(); return d->Current() ? d->cur + 1 : 0; }

void Dataset::SetRecNo(int recNo)
{
    d->CheckActive();
    d->EnsureFresh();
    // An out-of-range number is ignored without settling any edit.
    if (recNo < 1 || recNo > int(d->view.size())) return;
    d->PrepareScroll();
    const quint64 old = d->CurrentId();
    d->cur = recNo - 1;
    d->bof = d->eof = false;
    d->AfterRowChange(old);
}

int Dataset::FieldCount() const { return int(d->fields.size()); }

Field& Dataset::Fields(int index)
{
    if (index < 0 || index >= int(d->fields.size())) d->Error(QStringLiteral("Field index out of range (%1)").arg(index));
    return *d->fields[index];
}

// Callers name a field the same way each time: that spelling is looked up first, without folding it.
Field* Dataset::FindField(const QString& name)
{
    const int i = d->ColumnOf(name);
    return i < 0 ? nullptr : d->fields[i].get();
}

Field* Dataset::FindField(QLatin1String name)
{
    const int i = d->ColumnOf(name);
    return i < 0 ? nullptr : d->fields[i].get();
}

Field& Dataset::FieldByName(const QString& name)
{
    Field* f = FindField(name);
    if (!f) d->Error(QStringLiteral("Field '%1' not found").arg(name));
    return *f;
}

Field& Dataset::FieldByName(QLatin1String name)
{
    Field* f = FindField(name);
    if (!f) d->Error(QStringLiteral("Field '%1' not found").arg(name));
    return *f;
}

TDataSetState Dataset::State() const { return d->state; }
bool Dataset::Modified() const { return d->modified; }

void Dataset::Insert() { d->BeginInsert(false); }
void Dataset::Append() { d->BeginInsert(true); }

void Dataset::Edit()
{
    d->CheckActive();
    d->EnsureFresh();
    // Does nothing while already editing or inserting. The saved values are a full copy of the
    // row, used by Cancel and by the UPDATE's key.
    if (d->state == dsEdit || d->state == dsInsert) return;
    Row* r = d->Current();
    if (!r) d->Error(QStringLiteral("Cannot edit an empty dataset"));
    d->editRow = r;
    d->saved = r->v;
    d->assigned.assign(d->fields.size(), false);
    d->modified = false;
    d->SetState(dsEdit);
}

void Dataset::Post()
{
    d->CheckActive();
    if (d->state != dsEdit && d->state != dsInsert) return;
    if (BeforePost) BeforePost(*this);
    // BeforePost may itself post or cancel, so the state is checked again after it.
    if (d->state != dsEdit && d->state != dsInsert) return;
    Row* r = d->editRow;
    const bool wasInsert = d->state == dsInsert;
    d->DoPost();  // raises and leaves the state as it was
    // The indexes take the row only once the server or writer accepted it, so a failed post leaves
    // them as they were.
    if (wasInsert)
        d->IndexAdd(r);
    else
        d->IndexMove(r, d->saved);
    d->Reposition(r);
    d->editRow = nullptr;
    d->modified = false;
    d->saved.clear();
    d->SetState(dsBrowse);
    d->CheckDetailLinks();
    d->Notify(Impl::nRecord, nullptr);
    if (AfterPost) AfterPost(*this);
    // The writer hears of each new row only after AfterPost has run.
    if (d->writer && wasInsert) d->writer->AfterPost();
}

void Dataset::Cancel()
{
    if (d->state != dsEdit && d->state != dsInsert) return;
    const quint64 old = d->CurrentId();
    const bool wasInsert = d->state == dsInsert;
    const quint64 back = d->rowBeforeInsert;
    // After a cancelled insert, the row current before Insert is current again, or else the first
    // row; links get RecordDeleted at the place the new row had.
    const int place = wasInsert && d->editRow ? d->PosOf(d->editRow) : -1;
    d->DiscardEdit();
    if (wasInsert) {
        if (Row* r = back ? d->FindRowById(back) : nullptr) d->cur = d->PosOf(r);
        if (d->cur < 0 && !d->view.empty()) d->cur = 0;
        d->eof = d->bof = d->view.empty();
    }
    d->SetState(dsBrowse);
    if (wasInsert) {
        if (place >= 0) d->NotifyRow(Impl::nDeleted, place + 1);
        else d->Notify(Impl::nChanged);
        d->AfterRowChange(old);
    } else {
        d->Notify(Impl::nRecord, nullptr);
    }
}

void Dataset::Delete()
{
    d->CheckActive();
    d->EnsureFresh();
    // An insert in progress is cancelled instead; an edit is discarded before BeforeDelete runs.
    // BeforeDelete may move or empty the dataset, so the current row is read again after it.
    if (d->state == dsInsert) {
        Cancel();
        return;
    }
    if (!d->Current()) d->Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (d->state == dsEdit) {
        d->DiscardEdit();
        d->SetState(dsBrowse);
    }
    d->SettleDetails();
    if (BeforeDelete) BeforeDelete(*this);
    Row* r = d->Current();
    if (!r) return;
    if (d->updateTable.isEmpty()) d->Error(QStringLiteral("No update table is set; the dataset is read-only"));
    const int keyCol = d->keyField.isEmpty() ? -1 : d->ColumnOf(d->keyField);
    if (keyCol < 0) d->Error(QStringLiteral("No key field is set; rows cannot be deleted"));
    if (VarIsNull(r->v[keyCol])) d->Error(QStringLiteral("The record has no key"));
    // A row still waiting in a batch is dropped there; a stored one is deleted by statement.
    if (!(r->waiting && d->writer &&
          d->writer->DeleteRow(*this, ToLargeInt(r->v[keyCol], d->fields[keyCol]->FDataType)))) {
        // The writer is told of a stored row's delete before the DELETE statement runs.
        if (d->writer) d->writer->DeleteStoredRow(*this, Impl::BindStored(r->v[keyCol], d->fields[keyCol]->FDataType));
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(QuoteIdent(d->updateTable), QuoteIdent(d->keyField));
        quint64 reached = 0;
        d->Exec(sql, {Impl::BindStored(r->v[keyCol], d->fields[keyCol]->FDataType)}, &reached);
        if (reached == 0) throw ERecordDeletedError(ERecordDeletedError::opDelete, d->updateTable, r->v[keyCol]);
    }
    const quint64 old = r->id;
    const int place = d->cur;
    d->IndexRemove(r, r->v);
    d->RemoveRow(r);
    // The row that followed the deleted one becomes current, or the new last row.
    if (d->cur >= int(d->view.size())) d->cur = int(d->view.size()) - 1;
    d->eof = d->bof = d->view.empty();
    d->NotifyRow(Impl::nDeleted, place + 1);
    d->AfterRowChange(old, true);
    if (AfterDelete) AfterDelete(*this);
}

void Dataset::CheckBrowseMode()
{
    d->CheckActive();
    d->CheckBrowseMode();
}

void Dataset::SetMaster(Dataset* master, const QString& masterFields, const QString& paramNames)
{
    // Walks up from the new master: setting a dataset below this one as its master would make
    // EnsureFresh recurse without end.
    for (Dataset* m = master; m; m = m->d->master)
        if (m == this) d->Error(QStringLiteral("A dataset cannot be its own master"));
    d->DetachMaster();
    d->master = master;
    d->masterFields = SplitFields(masterFields);
    d->linkParams = SplitFields(paramNames);
    d->haveLastParams = false;
    if (master) master->d->details.push_back(this);
    // An open detail finishes its edit and requeries on its next use.
    if (d->state != dsInactive) {
        d->CheckBrowseMode();
        d->stale = true;
        d->MarkDetailsStale();
    }
}

Dataset* Dataset::Master() const { return d->master; }

void Dataset::SetDetailCache(bool on, int window, const QString& keyColumn, int limit)
{
    // Replaces any cache, kept rows included. A window of 0 keeps plain caching per parameter set;
    // a window above 0 needs the key column to group rows by. The limit is at least 1.
    if (!on) {
        d->cache.reset();
        return;
    }
    d->cache = std::make_unique<Impl::DetailCache>();
    d->cache->window = std::max(0, window);
    d->cache->keyColumn = keyColumn;
    d->cache->limit = std::max(1, limit);
    if (d->cache->window > 0 && keyColumn.isEmpty())
        d->Error(QStringLiteral("A detail read ahead needs its key column"));
}

void Dataset::SetKeepOwnRows(bool on, int limit)
{
    if (!on) {
        d->cache.reset();
        return;
    }
    // Also replaces any detail cache: a dataset either caches by parameter values or keeps its own
    // rows, never both.
    d->cache = std::make_unique<Impl::DetailCache>();
    d->cache->keepOwn = true;
    d->cache->limit = std::max(1, limit);
}

qint64 Dataset::DetailCacheQueries() const { return d->cache ? d->cache->queries : 0; }

bool Dataset::Locate(const QString& keyFields, const QVariant& value, TLocateOptions options)
{
    // A list value is taken as one value per key field.
    if (value.metaType().id() == QMetaType::QVariantList) return Locate(keyFields, value.toList(), options);
    return Locate(keyFields, QVariantList{value}, options);
}

bool Dataset::Locate(const QString& keyFields, const QVariantList& values, TLocateOptions options)
{
    d->CheckActive();
    d->EnsureFresh();
    d->PrepareScroll();
    // Callers locate on the same key text again and again: its columns are resolved once.
    auto known = d->locateColumns.find(keyFields);
    if (known == d->locateColumns.end()) {
        std::vector<int> resolved = d->ResolveFields(SplitFields(keyFields));
        // At most 256 key texts are remembered; then the cache is emptied.
        if (d->locateColumns.size() >= 256) d->locateColumns.clear();
        known = d->locateColumns.emplace(keyFields, std::move(resolved)).first;
    }
    const std::vector<int>& cols = known->second;
    if (cols.empty() || int(cols.size()) != values.size())
        d->Error(QStringLiteral("Locate needs one value per key field"));
    std::vector<SortValue> search(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
        QVariant v = values[int(i)];
        d->Settle(v);
        if (!SearchValue(v, d->fields[cols[i]]->FDataType, search[i])) return false;
    }

    Row* found = nullptr;
    const bool partial = (options & loPartialKey) != 0;
    // A whole-key match uses the hash index on these columns and options, built on first use, and
    // picks the lowest position among equal rows.
    if (!partial) {
        HashIndex& ix = d->IndexFor(cols, options);
        QString key;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (i) key += QChar(0x1F);
            key += KeyPart(search[i], d->fields[cols[i]]->FDataType, ix.opts);
        }
        auto it = ix.map.find(key);
        if (it != ix.map.end())
            for (Row* r : it->second)
                if (!found || d->PosOf(r) < d->PosOf(found)) found = r;
    } else {
        // Prefix match on text fields: rare and on small sets, a plain scan.
        const bool ci = options & loCaseInsensitive;
        for (Row* r : d->view) {
            bool ok = true;
            for (size_t i = 0; ok && i < cols.size(); ++i) {
                const TFieldType t = d->fields[cols[i]]->FDataType;
                const SortValue sv = MakeSortValue(r->v[cols[i]], t);
                const SortValue& want = search[i];
                if (KindOf(t) == kText) {
                    const bool nullEmpty = options & loNullAsEmpty;
                    // In a prefix search a null search value matches only null cells, unless
                    // loNullAsEmpty is set: then nulls count as empty text, and a null or empty
                    // search value matches every row.
                    if (want.null && !nullEmpty) { ok = sv.null; continue; }
                    if (sv.null && !nullEmpty) { ok = false; continue; }
                    ok = sv.text.startsWith(want.text, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
                } else {
                    // Columns that are not text still need exact equality, even in a partial
                    // search.
                    ok = CompareSort(sv, want) == 0;
                }
            }
            if (ok) { found = r; break; }
        }
    }
    if (!found) return false;
    const quint64 old = d->CurrentId();
    d->cur = d->PosOf(found);
    d->bof = d->eof = false;
    d->AfterRowChange(old);
    return true;
}

void Dataset::SetIndexFieldNames(const QString& fields)
{
    // While closed the names are only remembered, to be resolved at the next open by
    // ApplyViewSettings. While open they are resolved before any edit is settled, so an unknown
    // name raises with nothing changed; the view is then rebuilt in the new order and the current
    // row followed.
    if (d->state == dsInactive) {
        d->indexFieldNames = fields;
        return;
    }
    std::vector<int> cols = d->ResolveFields(SplitFields(fields));
    d->PrepareScroll();
    d->indexFieldNames = fields;
    d->sortCols = std::move(cols);
    const quint64 old = d->CurrentId();
    d->view.clear();
    const bool filter = d->FilterActive();
    for (auto& r : d->all)
        if (!filter || d->PassesFilter(r.get())) d->view.push_back(r.get());
    d->SortView();
    d->Renumber(0);
    Row* r = old ? d->FindRowById(old) : nullptr;
    d->cur = r ? d->PosOf(r) : (d->view.empty() ? -1 : 0);
    d->eof = d->bof = d->view.empty();
    d->Notify(Impl::nChanged);
    d->AfterRowChange(old);
}

QString Dataset::IndexFieldNames() const { return d->indexFieldNames; }

bool Dataset::FindKey(const QVariantList& values)
{
    d->CheckActive();
    d->EnsureFresh();
    d->PrepareScroll();
    if (d->sortCols.empty()) d->Error(QStringLiteral("No index fields are set"));
    // Fewer values than sort columns compare only the leading columns. Example: sorted by A;B,
    // FindKey({5}) finds the first row with A=5.
    const int n = std::min<int>(values.size(), int(d->sortCols.size()));
    if (n == 0) return false;
    std::vector<SortValue> search(n);
    for (int i = 0; i < n; ++i) {
        QVariant v = values[i];
        d->Settle(v);
        if (!SearchValue(v, d->fields[d->sortCols[i]]->FDataType, search[i])) return false;
    }
    auto cmp = [&](const Row* r) {
        for (int i = 0; i < n; ++i) {
            const int c = d->sortCols[i];
            const int x = CompareSort(MakeSortValue(r->v[c], d->fields[c]->FDataType), search[i]);
            if (x) return x;
        }
        return 0;
    };
    // Binary search: partition_point relies on the view being in sortCols order and finds the
    // first row not below the search values.
    auto it = std::partition_point(d->view.begin(), d->view.end(), [&](const Row* r) { return cmp(r) < 0; });
    if (it == d->view.end() || cmp(*it) != 0) return false;
    const quint64 old = d->CurrentId();
    d->cur = int(it - d->view.begin());
    d->bof = d->eof = false;
    d->AfterRowChange(old);
    return true;
}

void Dataset::SetFilter(const QString& text)
{
    // The expression is rebuilt at once only while filtering is on and the dataset is open;
    // otherwise it is built when next applied.
    if (d->filterText == text) return;
    d->filterText = text;
    d->filterExpr.reset();
    if (d->filtered && d->state != dsInactive) {
        d->PrepareScroll();
        if (!text.trimmed().isEmpty()) d->filterExpr = d->MakeFilter();
        d->RebuildView();
        d->AfterRowChange(0, true);
    }
}

QString Dataset::Filter() const { return d->filterText; }

void Dataset::SetFiltered(bool filtered)
{
    if (d->filtered == filtered) return;
    if (d->state != dsInactive) {
        d->EnsureFresh();
        d->PrepareScroll();
    }
    d->filtered = filtered;
    d->filterExpr.reset();
    if (d->state == dsInactive) return;
    if (filtered && !d->filterText.trimmed().isEmpty()) {
        // A filter text that fails to build turns filtering off again before the error goes out,
        // so the dataset stays unfiltered.
        try {
            d->filterExpr = d->MakeFilter();
        } catch (...) {
            d->filtered = false;
            throw;
        }
    }
    d->RebuildView();
    d->AfterRowChange(0, true);
}

bool Dataset::Filtered() const { return d->filtered; }

void Dataset::SetOnFilterRecord(TFilterRecordEvent predicate)
{
    // A new predicate takes effect at once only while filtering is on and the dataset is open.
    d->filterPredicate = std::move(predicate);
    if (d->filtered && d->state != dsInactive) {
        d->PrepareScroll();
        d->RebuildView();
        d->AfterRowChange(0, true);
    }
}

TBookmark Dataset::GetBookmark()
{
    // The key value when the key field has one, otherwise a marker with the row's id; a closed or
    // empty dataset gives an empty bookmark.
    TBookmark bm;
    if (d->state == dsInactive) return bm;
    d->EnsureFresh();
    Row* r = d->Current();
    if (!r) return bm;
    const int keyCol = d->keyField.isEmpty() ? -1 : d->ColumnOf(d->keyField);
    if (keyCol >= 0 && !VarIsNull(r->v[keyCol])) bm.Key << r->v[keyCol];
    else bm.Key << QVariant(QStringLiteral("\x01row")) << QVariant(r->id);
    return bm;
}


bool Dataset::BookmarkValid(const TBookmark& bookmark)
{
    // Also true for a closed dataset, never: FindBookmarkRow finds no row while inactive.
    d->EnsureFresh();
    return d->FindBookmarkRow(bookmark) != nullptr;
}

void Dataset::GotoBookmark(const TBookmark& bookmark)
{
    d->CheckActive();
    d->EnsureFresh();
    d->PrepareScroll();
    Row* r = d->FindBookmarkRow(bookmark);
    if (!r) d->Error(QStringLiteral("Record not found"));
    const quint64 old = d->CurrentId();
    d->cur = d->PosOf(r);
    d->bof = d->eof = false;
    d->AfterRowChange(old);
}

bool Dataset::ReadRecord(int recNo, const std::function<void()>& read)
{
    // Field reads inside `read` see row recNo without moving to it: no scroll, no notice, and the
    // current row and details stay as they were. Returns false when closed or out of range.
    if (d->state == dsInactive || recNo < 1 || recNo > int(d->view.size())) return false;
    Row* const saved = d->evalRow;
    d->evalRow = d->view[recNo - 1];
    try {
        read();
    } catch (...) {
        d->evalRow = saved;
        throw;
    }
    d->evalRow = saved;
    return true;
}

void Dataset::DisableControls() { ++d->disableCount; }

void Dataset::EnableControls()
{
    // A call at zero is ignored. The last matching call sends one DataSetChanged for everything
    // missed, then tells the details' controls once, at every level.
    if (d->disableCount == 0 || --d->disableCount > 0) return;
    if (d->pendingChange) {
        d->pendingChange = false;
        d->Notify(Impl::nChanged);
    }
    if (d->detailsPending) {
        d->detailsPending = false;
        d->TellDetailsBelow();
    }
}

bool Dataset::ControlsDisabled() const { return d->disableCount > 0; }
