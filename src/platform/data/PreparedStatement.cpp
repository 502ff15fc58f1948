#include "platform/data/PreparedStatement.h"
#include "platform/core/Currency.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldValue.h"
#include "platform/data/NativeConnection.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <vector>

namespace {

// Storage of one bound value; the bind structure points into it.
struct Slot {
    my_bool isNull = 1;
    unsigned long length = 0;
    long long integer = 0;
    double real = 0;
    MYSQL_TIME time{};
    QByteArray bytes;
};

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
    QString sql;
    QByteArray sqlUtf8;
    MYSQL_STMT* stmt = nullptr;
    quint64 session = 0;
    int paramCount = 0;
    std::vector<Slot> slots;
    std::vector<MYSQL_BIND> binds;

    Impl(Connection& c, const QString& s) : conn(c), sql(s), sqlUtf8(s.toUtf8()) {}

    void Free()
    {
        if (stmt) mysql_stmt_close(stmt);
        stmt = nullptr;
    }

    void Prepare()
    {
        MYSQL* mysql = nativeconn::Handle(conn);
        Free();
        stmt = mysql_stmt_init(mysql);
        if (!stmt) nativeconn::Raise(conn, mysql_errno(mysql), mysql_error(mysql));
        if (mysql_stmt_prepare(stmt, sqlUtf8.constData(), sqlUtf8.size()) != 0) {
            const unsigned code = mysql_stmt_errno(stmt);
            const QByteArray message = mysql_stmt_error(stmt);
            Free();
            nativeconn::Raise(conn, code, message.constData());
        }
        session = conn.Session();
        const int n = int(mysql_stmt_param_count(stmt));
        if (n != paramCount) {
            paramCount = n;
            slots.assign(n, Slot());
            binds.assign(n, MYSQL_BIND());
            for (int i = 0; i < n; ++i) Unbind(i);
        }
    }

    void Unbind(int i)
    {
        MYSQL_BIND& b = binds[i];
        std::memset(&b, 0, sizeof b);
        slots[i].isNull = 1;
        b.buffer_type = MYSQL_TYPE_NULL;
        b.is_null = &slots[i].isNull;
    }

    void SetText(int i, QByteArray bytes, enum_field_types type)
    {
        Slot& s = slots[i];
        MYSQL_BIND& b = binds[i];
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
        std::memset(&s.time, 0, sizeof s.time);
        if (date.isValid()) {
            s.time.year = unsigned(date.year());
            s.time.month = unsigned(date.month());
            s.time.day = unsigned(date.day());
        }
        if (time.isValid()) {
            s.time.hour = unsigned(time.hour());
            s.time.minute = unsigned(time.minute());
            s.time.second = unsigned(time.second());
            s.time.second_part = static_cast<unsigned long>(time.msec()) * 1000;
        }
        s.time.time_type = type == MYSQL_TYPE_DATE ? MYSQL_TIMESTAMP_DATE
                           : type == MYSQL_TYPE_TIME ? MYSQL_TIMESTAMP_TIME
                                                     : MYSQL_TIMESTAMP_DATETIME;
        s.isNull = 0;
        b.buffer_type = type;
        b.buffer = &s.time;
        b.buffer_length = sizeof s.time;
    }
};

PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : d(std::make_unique<Impl>(connection, sql))
{
    d->Prepare();
}

PreparedStatement::~PreparedStatement() { d->Free(); }

const QString& PreparedStatement::Sql() const { return d->sql; }
int PreparedStatement::ParamCount() const { return d->paramCount; }

void PreparedStatement::Bind(int index, const QVariant& value)
{
    if (index < 0 || index >= d->paramCount)
        throw EDatabaseError(QStringLiteral("Parameter index out of range (%1)").arg(index));
    d->Unbind(index);
    if (IsNullValue(value)) return;
    Slot& s = d->slots[index];
    MYSQL_BIND& b = d->binds[index];
    switch (value.metaType().id()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::Long:
        s.integer = value.toLongLong();
        s.isNull = 0;
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &s.integer;
        return;
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort: case QMetaType::UChar:
    case QMetaType::ULong:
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
        d->SetText(index, fieldvalue::FromCurrency(value.value<Currency>(), ftBCD).toString().toLatin1(),
                   MYSQL_TYPE_NEWDECIMAL);
        return;
    }
    d->SetText(index, value.toString().toUtf8(), MYSQL_TYPE_STRING);
}

void PreparedStatement::Execute()
{
    d->conn.EnsureConnected();
    // Statements of an earlier session are gone with it; the values bound so far stay.
    if (d->session != d->conn.Session()) d->Prepare();
    if (d->paramCount > 0 && mysql_stmt_bind_param(d->stmt, d->binds.data()) != 0)
        nativeconn::RaiseStatement(d->conn, d->stmt);
    if (mysql_stmt_execute(d->stmt) != 0) nativeconn::RaiseStatement(d->conn, d->stmt);
}

quint64 PreparedStatement::AffectedRows() const
{
    return d->stmt ? static_cast<quint64>(mysql_stmt_affected_rows(d->stmt)) : 0;
}

quint64 PreparedStatement::LastInsertId() const
{
    return d->stmt ? static_cast<quint64>(mysql_stmt_insert_id(d->stmt)) : 0;
}
