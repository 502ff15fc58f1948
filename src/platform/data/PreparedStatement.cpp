/*
 * Binds values into per-marker slots, executes a server-side prepared statement through the MySQL
 * client library, and streams any result rows to a sink. Impl owns the MYSQL_STMT and two parallel
 * arrays, slots and binds, where each MYSQL_BIND points into the slot of the same index, so
 * neither array may move while values are bound. Bind resets a marker with Unbind and then fills
 * its slot. Execute re-prepares when the connection's session has changed, hands the binds to the
 * library and executes, and ReadResult then fetches the rows into variants. Large parameter arrays
 * are recycled through a per-thread pool.
 */
#include "platform/data/PreparedStatement.h"
#include "platform/core/Currency.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldValue.h"
#include "platform/data/NativeConnection.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Storage of one bound value or result column; the bind structure points into it.
struct Slot {
    // Starts as NULL; MYSQL_BIND::is_null points here, so a marker sends NULL until a value clears
    // this flag.
    my_bool isNull = 1;
    // Receives the library's per-column error flag during a fetch, through MYSQL_BIND::error.
    my_bool error = 0;
    // Byte count of the value: the sent length for a text parameter, and for a result column the
    // full length of the value, which may exceed its buffer.
    unsigned long length = 0;
    union {
        // Integer or double of a numeric marker or integer result column; the bind's buffer points
        // at whichever member is in use.
        long long integer = 0;
        double real;
    };
    QByteArray bytes;  // text, or the MYSQL_TIME of a date (kept out of the slot: a batch has many slots)
};

// The value arrays of statements gone, kept for the next ones: a batch statement has up to 65,535 markers, and
// memory fresh from the system costs a page fault per page on its first use.
class ArrayPool {
public:
    // Returns n default-constructed elements, reusing a pooled vector whose capacity is at least n
    // so its pages are already touched, or a fresh vector otherwise.
    template <typename T>
    static std::vector<T> Take(size_t n)
    {
        auto& pool = Free<T>();
        std::vector<T> v;
        auto best = std::find_if(pool.begin(), pool.end(), [n](const auto& p) { return p.capacity() >= n; });
        if (best != pool.end()) {
            v = std::move(*best);
            pool.erase(best);
        }
        // assign resets every element even in a reused vector, so no value or byte buffer of an
        // earlier statement survives.
        v.assign(n, T());
        return v;
    }
    template <typename T>
    static void Give(std::vector<T>& v)
    {
        // Only vectors of 1024 or more elements are kept; with the erase before the push, the pool
        // holds at most one vector per element type per thread, the latest given.
        if (v.capacity() >= 1024) {
            auto& pool = Free<T>();
            v.clear();
            if (!pool.empty()) pool.erase(pool.begin());
            pool.push_back(std::move(v));
        }
        // Leaves v empty in every case, so the caller's vector never shares storage with the pool.
        v = std::vector<T>();
    }

private:
    template <typename T>
    static std::vector<std::vector<T>>& Free()
    {
        // thread_local gives each thread its own pool, so Take and Give need no locking.
        thread_local std::vector<std::vector<T>> pool;
        return pool;
    }
};

// A result column's text buffer: its declared size up to this; a longer value is fetched again whole.
constexpr unsigned long kColumnBuffer = 4096;

// NULL as Qt's driver takes it: also a null text, byte array, date or time inside a variant.
bool IsNullValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return true;
    switch (v.metaType().id()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime: return static_cast<const QTime*>(v.constData())->isNull();
    case QMetaType::QDateTime: return static_cast<const QDateTime*>(v.constData())->isNull();
    default: return false;
    }
}

} // namespace

struct PreparedStatement::Impl {
    Connection& conn;
    QByteArray sqlUtf8;
    MYSQL_STMT* stmt = nullptr;
    // The connection's session when stmt was prepared; a different current session means stmt
    // belonged to a session that is gone.
    quint64 session = 0;
    int paramCount = 0;
    // One slot and one bind per marker, sized only in Prepare, so the pointers from binds into
    // slots stay valid between executions.
    std::vector<Slot> slots;
    std::vector<MYSQL_BIND> binds;
    // result columns: integers as numbers, everything else as the text the client library gives (as Qt's
    // driver binds them), so a value is the same whichever protocol read it
    std::vector<Slot> resultSlots;
    std::vector<MYSQL_BIND> resultBinds;

    Impl(Connection& c, QByteArray s) : conn(c), sqlUtf8(std::move(s)) {}
    // The result arrays are not pooled; only the parameter arrays go back to ArrayPool.
    ~Impl()
    {
        Free();
        ArrayPool::Give(slots);
        ArrayPool::Give(binds);
    }

    void Free()
    {
        // stmt is cleared after closing, so calling Free a second time does nothing.
        if (stmt) mysql_stmt_close(stmt);
        stmt = nullptr;
    }

    void Prepare()
    {
        MYSQL* mysql = nativeconn::Handle(conn);
        // A previous handle, from a lost session, is closed before a new one is made on the
        // current MYSQL handle.
        Free();
        stmt = mysql_stmt_init(mysql);
        if (!stmt) nativeconn::Raise(conn, mysql_errno(mysql), mysql_error(mysql));
        if (mysql_stmt_prepare(stmt, sqlUtf8.constData(), sqlUtf8.size()) != 0) {
            // Code and message are copied before Free, since closing the statement discards them.
            const unsigned code = mysql_stmt_errno(stmt);
            const QByteArray message = mysql_stmt_error(stmt);
            Free();
            nativeconn::Raise(conn, code, message.constData());
        }
        session = conn.Session();
        const int n = int(mysql_stmt_param_count(stmt));
        // On a re-prepare with the same marker count the arrays are kept, so values bound before a
        // reconnect are still sent after it; only a change of count replaces them and resets every
        // marker to NULL.
        if (n != paramCount) {
            paramCount = n;
            ArrayPool::Give(slots);
            ArrayPool::Give(binds);
            slots = ArrayPool::Take<Slot>(size_t(n));
            binds = ArrayPool::Take<MYSQL_BIND>(size_t(n));
            for (int i = 0; i < n; ++i) Unbind(i);
        }
    }

    void Unbind(int i)
    {
        MYSQL_BIND& b = binds[i];
        // Zeroing clears the buffer, length and is_unsigned left by an earlier value of another
        // type.
        std::memset(&b, 0, sizeof b);
        slots[i].isNull = 1;
        b.buffer_type = MYSQL_TYPE_NULL;
        b.is_null = &slots[i].isNull;
    }

    void SetText(int i, QByteArray bytes, enum_field_types type)
    {
        Slot& s = slots[i];
        MYSQL_BIND& b = binds[i];
        // The slot owns the bytes; the bind's buffer and length point into it, so they stay valid
        // until the marker is bound again.
        s.bytes = std::move(bytes);
        s.length = static_cast<unsigned long>(s.bytes.size());
        s.isNull = 0;
        b.buffer_type = type;
        b.buffer = const_cast<char*>(s.bytes.constData());
        b.buffer_length = s.length;
        b.length = &s.length;
    }

    void SetTime(int i, const QDate& date, const QTime& time, enum_field_types type)
    {
        Slot& s = slots[i];
        MYSQL_BIND& b = binds[i];
        // The MYSQL_TIME is kept in the slot's byte array, sized only for markers that carry a
        // date or time.
        s.bytes.resize(sizeof(MYSQL_TIME));
        MYSQL_TIME& t = *reinterpret_cast<MYSQL_TIME*>(s.bytes.data());
        std::memset(&t, 0, sizeof t);
        if (date.isValid()) {
            t.year = unsigned(date.year());
            t.month = unsigned(date.month());
            t.day = unsigned(date.day());
        }
        if (time.isValid()) {
            t.hour = unsigned(time.hour());
            t.minute = unsigned(time.minute());
            t.second = unsigned(time.second());
            // Milliseconds become microseconds: a time of 12:30:45.250 gives second_part 250000.
            t.second_part = static_cast<unsigned long>(time.msec()) * 1000;
        }
        // time_type follows the bind type: DATE and TIME send only their half, anything else a
        // full DATETIME; a missing half stays zero from the memset.
        t.time_type = type == MYSQL_TYPE_DATE ? MYSQL_TIMESTAMP_DATE
                      : type == MYSQL_TYPE_TIME ? MYSQL_TIMESTAMP_TIME
                                                : MYSQL_TIMESTAMP_DATETIME;
        s.isNull = 0;
        b.buffer_type = type;
        b.buffer = &t;
        b.buffer_length = sizeof t;
    }

    // Reads the rows of the result of the last execution, if it has one; returns the rows read (-1: none).
    qint64 ReadResult(nativeconn::ResultSink* sink)
    {
        MYSQL_RES* meta = mysql_stmt_result_metadata(stmt);
        // No metadata means the statement produced no result set, as an INSERT; Execute then
        // reports the affected rows.
        if (!meta) return -1;
        const unsigned n = mysql_num_fields(meta);
        // The column descriptions are built before the metadata is freed, since they are read from
        // its field array.
        const std::vector<nativeconn::ResultColumn> columns = nativeconn::ResultColumns(mysql_fetch_fields(meta), n);
        mysql_free_result(meta);
        qint64 rows = 0;
        try {
            if (sink) sink->Columns(columns);
            resultSlots.resize(n);
            resultBinds.assign(n, MYSQL_BIND());
            for (unsigned i = 0; i < n; ++i) {
                Slot& s = resultSlots[i];
                MYSQL_BIND& b = resultBinds[i];
                b.is_null = &s.isNull;
                b.error = &s.error;
                b.length = &s.length;
                // Integer columns are fetched as 64-bit numbers with the column's signedness, so
                // unsigned values above the signed range keep their value.
                if (nativeconn::IsIntegerColumn(columns[i])) {
                    b.buffer_type = MYSQL_TYPE_LONGLONG;
                    b.buffer = &s.integer;
                    b.is_unsigned = columns[i].isUnsigned;
                } else {
                    // Buffer size is the declared length held between 64 and kColumnBuffer, plus
                    // one: a column of length 10 gets 65 bytes, one of length 100000 gets 4097,
                    // and longer values are fetched again below.
                    const unsigned long size = std::clamp<unsigned long>(columns[i].length, 64, kColumnBuffer) + 1;
                    // The buffer only grows, so a statement executed many times stops allocating
                    // once its columns have seen their sizes.
                    if (s.bytes.size() < qsizetype(size)) s.bytes.resize(qsizetype(size));
                    b.buffer_type = MYSQL_TYPE_STRING;
                    b.buffer = s.bytes.data();
                    b.buffer_length = static_cast<unsigned long>(s.bytes.size());
                }
            }
            if (mysql_stmt_bind_result(stmt, resultBinds.data()) != 0) nativeconn::RaiseStatement(conn, stmt);
            std::vector<QVariant> values(n);
            QByteArray longer;
            for (;;) {
                // A row with a value cut short returns neither MYSQL_NO_DATA nor 1, so it is read
                // as a row; the cut columns are recognized by their length below.
                const int rc = mysql_stmt_fetch(stmt);
                if (rc == MYSQL_NO_DATA) break;
                if (rc == 1) nativeconn::RaiseStatement(conn, stmt);
                ++rows;
                // Without a sink the rows are still fetched, to count them and empty the result.
                if (!sink) continue;
                for (unsigned i = 0; i < n; ++i) {
                    const Slot& s = resultSlots[i];
                    const MYSQL_BIND& b = resultBinds[i];
                    if (s.isNull) {
                        values[i] = QVariant();
                    } else if (b.buffer_type == MYSQL_TYPE_LONGLONG) {
                        values[i] = nativeconn::ValueOfInteger(columns[i], s.integer);
                    } else if (s.length <= b.buffer_length) {
                        values[i] = nativeconn::ValueOfText(columns[i], s.bytes.constData(), s.length);
                    } else {
                        // Longer than the buffer: fetched again whole.
                        longer.resize(qsizetype(s.length) + 1);
                        MYSQL_BIND whole{};
                        unsigned long length = 0;
                        whole.buffer_type = MYSQL_TYPE_STRING;
                        whole.buffer = longer.data();
                        whole.buffer_length = static_cast<unsigned long>(longer.size());
                        whole.length = &length;
                        // Offset 0 fetches the whole value of column i of the current row, into a
                        // buffer one byte longer than its reported length.
                        if (mysql_stmt_fetch_column(stmt, &whole, i, 0) != 0) nativeconn::RaiseStatement(conn, stmt);
                        values[i] = nativeconn::ValueOfText(columns[i], longer.constData(), std::min(length, s.length));
                    }
                }
                sink->Row(values);
                // The resize keeps values at n entries for the next row whatever size Row left it
                // at.
                values.resize(n);
            }
        } catch (...) {
            // The exception is rethrown only after the result is freed, so no unread rows stay
            // pending on the statement.
            mysql_stmt_free_result(stmt);  // reads what is left of the rows
            throw;
        }
        mysql_stmt_free_result(stmt);
        return rows;
    }
};

PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : PreparedStatement(connection, Utf8Text{sql.toUtf8()})
{
}

PreparedStatement::PreparedStatement(Connection& connection, Utf8Text sql)
    : d(std::make_unique<Impl>(connection, std::move(sql.bytes)))
{
    // Preparing here makes a refused SQL text raise from the constructor, before any value is
    // bound.
    d->Prepare();
}

PreparedStatement::~PreparedStatement() = default;

QString PreparedStatement::Sql() const { return QString::fromUtf8(d->sqlUtf8); }
int PreparedStatement::ParamCount() const { return d->paramCount; }

void PreparedStatement::Bind(int index, const QVariant& value)
{
    // Valid indexes run from 0 to ParamCount() - 1; any other raises before the arrays are
    // touched.
    if (index < 0 || index >= d->paramCount)
        throw EDatabaseError(QStringLiteral("Parameter index out of range (%1)").arg(index));
    d->Unbind(index);
    // The marker is reset first, so a NULL value leaves it as MYSQL_TYPE_NULL and any earlier
    // value is dropped.
    if (IsNullValue(value)) return;
    Slot& s = d->slots[index];
    MYSQL_BIND& b = d->binds[index];
    switch (value.metaType().id()) {
    // Signed integers and bool are widened to 64 bits; a bool sends 0 or 1.
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::Long:
        s.integer = value.toLongLong();
        s.isNull = 0;
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &s.integer;
        return;
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort: case QMetaType::UChar:
    case QMetaType::ULong:
        // The unsigned value is stored bit for bit in the signed field, and is_unsigned makes the
        // library read it as unsigned, so 18446744073709551615 is not sent as -1.
        s.integer = static_cast<long long>(value.toULongLong());
        s.isNull = 0;
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &s.integer;
        b.is_unsigned = 1;
        return;
    case QMetaType::Double: case QMetaType::Float:
        s.real = value.toDouble();
        s.isNull = 0;
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = &s.real;
        return;
    case QMetaType::QDate:
        d->SetTime(index, value.toDate(), QTime(), MYSQL_TYPE_DATE);
        return;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        d->SetTime(index, dt.date(), dt.time(), MYSQL_TYPE_DATETIME);
        return;
    }
    case QMetaType::QTime:
        d->SetTime(index, QDate(), value.toTime(), MYSQL_TYPE_TIME);
        return;
    case QMetaType::QByteArray:
        d->SetText(index, value.toByteArray(), MYSQL_TYPE_BLOB);
        return;
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        // Currency goes as exact decimal text typed NEWDECIMAL, so no binary double rounding
        // reaches the server.
        d->SetText(index, fieldvalue::FromCurrency(value.value<Currency>(), ftBCD).toString().toLatin1(),
                   MYSQL_TYPE_NEWDECIMAL);
        return;
    }
    // Any other type, QString included, goes as its string form in UTF-8.
    d->SetText(index, value.toString().toUtf8(), MYSQL_TYPE_STRING);
}

quint64 PreparedStatement::Execute(nativeconn::ResultSink* sink)
{
    d->conn.EnsureConnected();
    // Statements of an earlier session are gone with it; the values bound so far stay.
    if (d->session != d->conn.Session()) d->Prepare();
    // A statement without markers skips binding, since there is nothing in binds to hand over.
    if (d->paramCount > 0 && mysql_stmt_bind_param(d->stmt, d->binds.data()) != 0)
        nativeconn::RaiseStatement(d->conn, d->stmt);
    if (mysql_stmt_execute(d->stmt) != 0) nativeconn::RaiseStatement(d->conn, d->stmt);
    const qint64 rows = d->ReadResult(sink);
    // The rows read when the statement had a result set, otherwise the rows it affected.
    return rows >= 0 ? quint64(rows) : quint64(mysql_stmt_affected_rows(d->stmt));
}

quint64 PreparedStatement::AffectedRows() const
{
    // 0 when there is no statement, as after a re-prepare that failed.
    return d->stmt ? static_cast<quint64>(mysql_stmt_affected_rows(d->stmt)) : 0;
}

quint64 PreparedStatement::LastInsertId() const
{
    return d->stmt ? static_cast<quint64>(mysql_stmt_insert_id(d->stmt)) : 0;
}
