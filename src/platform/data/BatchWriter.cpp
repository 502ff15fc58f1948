#include "platform/data/BatchWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "platform/data/NativeConnection.h"
#include "platform/data/PreparedStatement.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace {

// Provisional keys fill the lower quarter of the 32-bit range, so they read as integers everywhere and stay
// clear of any real key or code. They rise in the order they are handed out, as the server's keys do.
constexpr qint64 kFirstProvisional = INT32_MIN;
constexpr qint64 kLastProvisional = -(qint64(1) << 30) - 1;
// Where provisional keys sort: after any key a server gives (a 32-bit or a sane 64-bit one), exact in a double.
constexpr double kProvisionalOrder = double(qint64(1) << 52);

// The server takes at most 65,535 values per statement; past a few hundred rows a statement saves nothing more.
constexpr int kMaxValues = 65535;
constexpr int kMaxRows = 1000;

bool IntegerVariant(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return !v.isNull();
    default:
        return false;
    }
}

// The provisional key a value holds, or 0.
qint64 ProvisionalIn(const QVariant& v)
{
    if (!IntegerVariant(v)) return 0;
    const qint64 n = v.toLongLong();
    return BatchWriter::IsProvisional(n) ? n : 0;
}

QString QuoteIdent(const QString& name)
{
    QString s = name;
    s.replace(u'`', QStringLiteral("``"));
    return u'`' + s + u'`';
}

// The same, appended in UTF-8 to a statement's text.
void AppendIdent(QByteArray& sql, const QString& name)
{
    sql += '`';
    sql += name.toUtf8().replace('`', "``");
    sql += '`';
}

// Bytes a bound value takes in the execute packet, roughly and on the safe side.
qint64 PacketBytes(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return 2;
    switch (v.metaType().id()) {
    case QMetaType::QString: return 11 + qint64(v.toString().size()) * 3;
    case QMetaType::QByteArray: return 11 + v.toByteArray().size();
    default: return 16;
    }
}

} // namespace

struct BatchWriter::Impl {
    struct Row {
        qint64 key = 0;
        int signature = 0;
        int origin = -1;
        std::vector<QVariant> values;  // in the order of the signature's columns
        bool dropped = false;
    };
    struct Table {
        QString name;
        QString keyField;
        int order = 0;
        std::vector<QStringList> signatures;
        QHash<QString, int> signatureIndex;
        int lastSignature = -1;
        std::vector<Row> rows;
        QHash<qint64, int> childRefs;  // provisional key -> waiting rows of this table naming it
        QString folded;  // the name in upper case
    };
    // What the writer learns of a table's columns for its whole life (a flush starts its tables anew).
    struct TableColumns {
        QHash<QString, int> order;  // a column's place among the table's columns, as first met
        // The columns (upper case) whose DEFAULT is NULL, read when rows of several column sets first meet.
        std::optional<QSet<QString>> nullDefaults;
    };

    // A change waiting for a stored row: its columns merged over the row's former waiting changes.
    struct Update {
        QString table, keyField;
        QVariant key;
        QStringList columns;
        std::vector<QVariant> values;
        bool dropped = false;
        int origin = -1;
    };

    BatchWriter* self;
    std::function<int()> origin;
    std::function<void(int)> refused;
    Connection& conn;
    std::vector<Update> updates;
    // Where the waiting change of a row is in `updates`: by its table, whatever the spelling a dataset gives
    // it, then by its key (a change is posted per item: neither is turned into text for it).
    struct UpdatedTable {
        QString name;  // upper case
        std::unordered_map<qint64, int> byNumber;
        QHash<QString, int> byText;
    };
    std::vector<UpdatedTable> updatedTables;
    QHash<QString, int> updatedTableOf;  // the table as spelled -> its place in updatedTables
    std::vector<Dataset*> attached;
    std::vector<std::unique_ptr<Table>> tables;
    QHash<QString, Table*> tableByName;
    QHash<qint64, std::pair<Table*, int>> waiting;
    std::unordered_map<qint64, qint64> stored;
    qint64 nextKey = kFirstProvisional;
    int pendingRows = 0;
    int autoFlushRows = 10000;
    int flushCount = 0;
    qint64 statementCount = 0;
    bool flushing = false;

    // server settings of the current session
    quint64 settingsSession = 0;
    qint64 increment = 1;
    qint64 packetBudget = 1 << 20;
    // How the keys of a multi-row INSERT are known (see BatchWriter.h).
    enum class KeyMode { Consecutive, ReadBack, OneRowPerStatement } keyMode = KeyMode::Consecutive;

    std::unordered_map<QString, std::unique_ptr<PreparedStatement>> statements;
    std::unordered_map<QString, TableColumns> columnsOf;  // by the table's name in upper case
    std::unique_ptr<PreparedStatement> oneOff;

    Impl(BatchWriter* s, Connection& c) : self(s), conn(c) {}

    // Whether a failed statement may have failed for one of its rows: the server refused something of what they
    // hold (a value, a key, a trigger's check). Not so after a lost link, another session's locks (a deadlock, a
    // lock wait) or an error after which the server left the transaction: those are raised as they are, no row
    // is named and none is sent again (outside the transaction it would be committed on its own, and a lock
    // would be waited for once more).
    bool MayBeARowsFault(const EDBEngineError& e) const
    {
        return !Connection::IsConnectionLost(e) && !Connection::IsDeadlock(e.ErrorCode()) &&
               !Connection::IsLockWait(e.ErrorCode()) && !conn.TransactionEnded();
    }

    // The statement kept under `key` for the next flushes, prepared from `text()` the first time (a long run
    // keeps a few dozen at most).
    template <class Text>
    PreparedStatement& Kept(const QString& key, const Text& text)
    {
        auto it = statements.find(key);
        if (it != statements.end()) return *it->second;
        if (statements.size() > 64) statements.clear();
        return *statements.emplace(key, std::make_unique<PreparedStatement>(conn, text())).first->second;
    }

    Table& TableOf(const Dataset& ds)
    {
        const QString name = ds.UpdateTable();
        const QString folded = name.toUpper();
        if (Table* t = tableByName.value(folded)) return *t;
        auto t = std::make_unique<Table>();
        t->name = name;
        t->folded = folded;
        t->keyField = ds.KeyField();
        t->order = int(tables.size());
        tableByName.insert(folded, t.get());
        tables.push_back(std::move(t));
        return *tables.back();
    }

    int SignatureOf(Table& t, const QStringList& columns)
    {
        // Rows of a table mostly share their columns, and a dataset hands the same list each time.
        if (t.lastSignature >= 0 && t.signatures[t.lastSignature] == columns) return t.lastSignature;
        const QString joined = columns.join(QChar(0x1F));
        auto it = t.signatureIndex.constFind(joined);
        if (it != t.signatureIndex.constEnd()) return t.lastSignature = *it;
        t.signatures.push_back(columns);
        t.signatureIndex.insert(joined, int(t.signatures.size()) - 1);
        QHash<QString, int>& order = columnsOf[t.folded].order;
        for (const QString& c : columns)
            if (!order.contains(c)) order.insert(c, int(order.size()));
        return t.lastSignature = int(t.signatures.size()) - 1;
    }

    // Provisional keys of rows already stored become their real keys.
    void TranslateStored(std::vector<QVariant>& values) const
    {
        for (QVariant& v : values) {
            const qint64 p = ProvisionalIn(v);
            if (!p) continue;
            auto it = stored.find(p);
            if (it != stored.end()) v = QVariant::fromValue<qint64>(it->second);
        }
    }

    bool NamesWaitingRow(const std::vector<QVariant>& values) const
    {
        for (const QVariant& v : values) {
            const qint64 p = ProvisionalIn(v);
            if (p && waiting.contains(p)) return true;
        }
        return false;
    }

    void CountRefs(Table& t, const std::vector<QVariant>& values, int delta)
    {
        for (const QVariant& v : values) {
            const qint64 p = ProvisionalIn(v);
            if (!p) continue;
            int& n = t.childRefs[p];
            n += delta;
            if (n <= 0) t.childRefs.remove(p);
        }
    }

    void ReadSettings()
    {
        if (settingsSession == conn.Session()) return;
        QSqlQuery q(conn.Database());
        if (!q.exec(QStringLiteral("SELECT @@innodb_autoinc_lock_mode, @@auto_increment_increment, @@max_allowed_packet")) ||
            !q.next()) {
            try {
                conn.RaiseError(q.lastError());
            } catch (const EDBEngineError& e) {
                if (Connection::IsConnectionLost(e)) throw;
                throw EServerError(QStringLiteral("Não foi possível ler as configurações de chaves do servidor MySQL: %1")
                                       .arg(e.Message()));
            }
        }
        const int mode = q.value(0).toInt();
        increment = std::max<qint64>(1, q.value(1).toLongLong());
        packetBudget = std::clamp<qint64>(q.value(2).toLongLong() / 2, 64 * 1024, 16 << 20);
        keyMode = KeyMode::Consecutive;
        if (mode != 0 && mode != 1)
            keyMode = Isolation() == QLatin1String("REPEATABLE-READ") ? KeyMode::ReadBack : KeyMode::OneRowPerStatement;
        settingsSession = conn.Session();
        statements.clear();
        for (auto& [name, columns] : columnsOf) columns.nullDefaults.reset();
    }

    // The session's isolation level ("REPEATABLE-READ" ...): MySQL 8 knows only the new name of the variable,
    // MariaDB before 11.1 only the old one.
    QString Isolation()
    {
        QSqlQuery q(conn.Database());
        for (const char* name : {"@@transaction_isolation", "@@tx_isolation"}) {
            if (q.exec(QStringLiteral("SELECT ") + QLatin1String(name)) && q.next()) return q.value(0).toString();
            if (Connection::IsConnectionLost(q.lastError().nativeErrorCode().toInt())) conn.RaiseError(q.lastError());
        }
        return QString();  // unknown: each row alone
    }

    // Under innodb_autoinc_lock_mode 2 the transaction's consistent snapshot must be taken before the rows are
    // inserted: a consistent read opens it (a no-op when an earlier read did).
    void OpenSnapshot(const Table& t)
    {
        QByteArray sql = "SELECT 1 FROM ";
        AppendIdent(sql, t.name);
        sql += " LIMIT 1";
        nativeconn::Query(conn, QString::fromUtf8(sql), nullptr);
    }

    // The keys of the rows an INSERT just stored, read back in the transaction's snapshot: besides this
    // transaction's rows it shows only rows committed before the snapshot was taken, ahead of this flush, whose
    // keys the server gave before this INSERT, below its first key; the keys of one statement rise row by row.
    void ReadBackKeys(const Table& t, quint64 first, const std::vector<const Row*>& chunk)
    {
        PreparedStatement& st = Kept(QStringLiteral("SELECT") + QChar(0x1F) + t.name, [&] {
            QByteArray sql = "SELECT ";
            AppendIdent(sql, t.keyField);
            sql += " FROM ";
            AppendIdent(sql, t.name);
            sql += " WHERE ";
            AppendIdent(sql, t.keyField);
            sql += " >= ? ORDER BY ";
            AppendIdent(sql, t.keyField);
            sql += " LIMIT ?";
            return PreparedStatement::Utf8Text{sql};
        });
        struct Keys : nativeconn::ResultSink {
            std::vector<qint64> keys;
            void Columns(const std::vector<nativeconn::ResultColumn>&) override {}
            void Row(std::vector<QVariant>& values) override { keys.push_back(values.at(0).toLongLong()); }
        } read;
        st.Bind(0, QVariant::fromValue<qulonglong>(first));
        st.Bind(1, QVariant::fromValue<qlonglong>(qlonglong(chunk.size())));
        st.Execute(&read);
        if (read.keys.size() != chunk.size() || read.keys.front() != qint64(first))
            throw EServerError(QStringLiteral("O servidor MySQL (innodb_autoinc_lock_mode = 2) não mostrou as chaves das "
                                              "%1 linhas que acabou de gravar na tabela %2.")
                                   .arg(chunk.size())
                                   .arg(t.name));
        for (size_t r = 0; r < chunk.size(); ++r) stored[chunk[r]->key] = read.keys[r];
    }

    // Tables with waiting rows, every table after the tables its rows name.
    std::vector<Table*> FlushOrder()
    {
        std::vector<Table*> nodes;
        for (auto& t : tables)
            if (std::any_of(t->rows.begin(), t->rows.end(), [](const Row& r) { return !r.dropped; }))
                nodes.push_back(t.get());
        QHash<Table*, QSet<Table*>> parents;
        for (Table* t : nodes) {
            for (auto it = t->childRefs.cbegin(); it != t->childRefs.cend(); ++it) {
                auto w = waiting.constFind(it.key());
                if (w == waiting.constEnd()) continue;
                Table* p = w->first;
                if (p == t)
                    throw EDatabaseError(QStringLiteral("Gravação em lote: uma linha de %1 nomeia outra linha de %1 "
                                                        "ainda não gravada.").arg(t->name));
                parents[t].insert(p);
            }
        }
        std::vector<Table*> order;
        QSet<Table*> done;
        while (order.size() < nodes.size()) {
            Table* next = nullptr;
            for (Table* t : nodes) {
                if (done.contains(t)) continue;
                bool ready = true;
                for (Table* p : parents.value(t))
                    if (!done.contains(p)) ready = false;
                if (ready && (!next || t->order < next->order)) next = t;
            }
            if (!next)
                throw EDatabaseError(QStringLiteral("Gravação em lote: as tabelas se nomeiam em círculo."));
            done.insert(next);
            order.push_back(next);
        }
        return order;
    }

    // The table's nullable columns without a default of their own: DEFAULT writes NULL there.
    const QSet<QString>& NullDefaults(const Table& t)
    {
        std::optional<QSet<QString>>& known = columnsOf[t.folded].nullDefaults;
        if (known) return *known;
        QSet<QString> columns;
        QSqlQuery q(conn.Database());
        q.prepare(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                 "AND TABLE_NAME = ? AND IS_NULLABLE = 'YES' AND (COLUMN_DEFAULT IS NULL OR "
                                 "COLUMN_DEFAULT = 'NULL') AND EXTRA NOT LIKE '%GENERATED%' AND EXTRA NOT LIKE "
                                 "'%auto_increment%'"));
        q.addBindValue(t.name);
        if (q.exec())
            while (q.next()) columns.insert(q.value(0).toString().toUpper());
        else if (Connection::IsConnectionLost(q.lastError().nativeErrorCode().toInt()))
            conn.RaiseError(q.lastError());
        // Otherwise none: such rows keep DEFAULT, in a statement of their own.
        known = std::move(columns);
        return *known;
    }

    // Whether the chunk's rows can all be written with one text of markers: of one column set, or missing only
    // columns whose DEFAULT is NULL, bound as NULL (the same stored value). A flush of mixed rows would otherwise
    // prepare a statement of its own each time, its thousands of markers described back by the server.
    bool Uniform(const Table& t, const QStringList& cols, const std::vector<const Row*>& chunk,
                 const std::vector<std::vector<int>>& places)
    {
        if (std::all_of(chunk.begin(), chunk.end(),
                        [&](const Row* r) { return r->signature == chunk.front()->signature; }))
            return true;
        const QSet<QString>& nullable = NullDefaults(t);
        for (int c = 0; c < cols.size(); ++c) {
            const bool missing =
                std::any_of(places.begin(), places.end(), [c](const std::vector<int>& p) { return p[c] < 0; });
            if (missing && !nullable.contains(cols[c].toUpper())) return false;
        }
        return true;
    }

    // One statement for rows of several column sets: the columns of all of them, DEFAULT where a row has none
    // (what leaving the column out gives), in a text of its own. `uniform` rows (Uniform) share one prepared text of
    // markers, kept for the next flushes.
    PreparedStatement& StatementFor(const Table& t, const QStringList& cols, const std::vector<const Row*>& chunk,
                                    const std::vector<std::vector<int>>& places, bool uniform)
    {
        const auto text = [&] {
            // The text in UTF-8 at once, sized ahead: a batch has up to 65,535 markers.
            QByteArray sql;
            sql.reserve(64 + t.name.size() * 3 + cols.size() * 24 + qsizetype(chunk.size()) * (cols.size() * 2 + 3));
            sql += "INSERT INTO ";
            AppendIdent(sql, t.name);
            sql += " (";
            for (int i = 0; i < cols.size(); ++i) {
                if (i) sql += ',';
                AppendIdent(sql, cols[i]);
            }
            sql += ") VALUES ";
            QByteArray group;  // the markers of a row of the columns' own set, the same for every row of it
            if (uniform) {
                group += '(';
                for (int c = 0; c < cols.size(); ++c) group += c ? ",?" : "?";
                group += ')';
            }
            for (size_t r = 0; r < chunk.size(); ++r) {
                if (r) sql += ',';
                if (uniform) {
                    sql += group;
                    continue;
                }
                sql += '(';
                for (int c = 0; c < cols.size(); ++c) {
                    if (c) sql += ',';
                    sql += places[r][c] >= 0 ? "?" : "DEFAULT";
                }
                sql += ')';
            }
            return PreparedStatement::Utf8Text{std::move(sql)};
        };
        if (!uniform) {
            oneOff = std::make_unique<PreparedStatement>(conn, text());
            return *oneOff;
        }
        return Kept(t.name + QChar(0x1F) + cols.join(QChar(0x1F)) + QChar(0x1F) + QString::number(chunk.size()), text);
    }

    QVariantMap RowValues(const Table& t, const Row& r) const
    {
        QVariantMap m;
        const QStringList& cols = t.signatures[r.signature];
        for (int i = 0; i < cols.size(); ++i) m.insert(cols[i], r.values[i]);
        return m;
    }

    // The refused row of a statement: the server names it ("at row 3") or its column; otherwise the first.
    [[noreturn]] void RaiseRefused(const Table& t, const std::vector<const Row*>& chunk, int firstOrdinal,
                                   const EDBEngineError& e)
    {
        const QString text = e.Message();
        int at = 0;
        const auto row = QRegularExpression(QStringLiteral("at row (\\d+)")).match(text);
        if (row.hasMatch()) at = row.captured(1).toInt() - 1;
        QString column;
        const auto col = QRegularExpression(QStringLiteral("(?:column|Column) [`']?(?:[^`']*[`'].[`'])*([^`']+)[`']"))
                             .match(text);
        if (col.hasMatch()) column = col.captured(1);
        if (!row.hasMatch() && !column.isEmpty()) {
            // "Column 'X' cannot be null" names no row: the first row without a value there.
            for (int i = 0; i < int(chunk.size()); ++i) {
                const int c = t.signatures[chunk[i]->signature].indexOf(column);
                if (c >= 0 && chunk[i]->values[c].isNull()) {
                    at = i;
                    break;
                }
            }
        }
        at = std::clamp(at, 0, int(chunk.size()) - 1);
        const int ordinal = firstOrdinal + at;
        QString message = QStringLiteral("O banco de dados recusou a linha %1 da tabela %2").arg(ordinal).arg(t.name);
        if (!column.isEmpty()) message += QStringLiteral(", campo %1").arg(column);
        message += QStringLiteral(": ") + text;
        if (refused) refused(chunk[at]->origin);
        throw EBatchRowError(message, e.ErrorCode(), t.name, column, ordinal, RowValues(t, *chunk[at]));
    }

    void SendTable(Table& t)
    {
        std::vector<const Row*> chunk;
        QStringList cols;                  // the chunk's columns, in the order first met
        QHash<QString, int> colIndex;
        std::vector<int> lastSignatures;   // the signatures already merged into cols
        int ordinal = 0, chunkOrdinal = 1;
        qint64 bytes = 0;
        auto send = [&] {
            if (chunk.empty()) return;
            const int n = int(chunk.size());
            // The columns in the table's own order: chunks of the same sets share one text, whichever row is first.
            const QHash<QString, int>& order = columnsOf[t.folded].order;
            std::stable_sort(cols.begin(), cols.end(),
                             [&](const QString& a, const QString& b) { return order.value(a) < order.value(b); });
            for (int c = 0; c < cols.size(); ++c) colIndex[cols[c]] = c;
            std::vector<std::vector<int>> places(n, std::vector<int>(cols.size(), -1));
            for (int r = 0; r < n; ++r) {
                const QStringList& own = t.signatures[chunk[r]->signature];
                for (int k = 0; k < own.size(); ++k) places[r][colIndex.value(own[k])] = k;
            }
            const bool uniform = Uniform(t, cols, chunk, places);
            PreparedStatement& st = StatementFor(t, cols, chunk, places, uniform);
            int bound = 0;
            for (int r = 0; r < n; ++r) {
                const Row& row = *chunk[r];
                for (int c = 0; c < cols.size(); ++c) {
                    const int k = places[r][c];
                    if (k < 0) {
                        if (uniform) st.Bind(bound++, QVariant());
                        continue;
                    }
                    const QVariant& v = row.values[k];
                    const qint64 p = ProvisionalIn(v);
                    if (p) {
                        auto it = stored.find(p);
                        if (it == stored.end())
                            throw EDatabaseError(QStringLiteral("Gravação em lote: a linha %1 da tabela %2 nomeia, no "
                                                                "campo %3, uma linha que não foi gravada.")
                                                     .arg(chunkOrdinal + r).arg(t.name, cols[c]));
                        st.Bind(bound++, QVariant::fromValue<qint64>(it->second));
                    } else {
                        st.Bind(bound++, v);
                    }
                }
            }
            try {
                st.Execute();
            } catch (const EDBEngineError& e) {
                if (!MayBeARowsFault(e)) throw;
                RaiseRefused(t, chunk, chunkOrdinal, e);
            }
            ++statementCount;
            const quint64 first = st.LastInsertId();
            if (st.AffectedRows() != quint64(n) || first == 0)
                throw EServerError(QStringLiteral("Gravação em lote: o servidor gravou %1 de %2 linhas da tabela %3.")
                                       .arg(st.AffectedRows()).arg(n).arg(t.name));
            if (keyMode == KeyMode::ReadBack && n > 1) {
                ReadBackKeys(t, first, chunk);
            } else {
                for (int r = 0; r < n; ++r) stored[chunk[r]->key] = qint64(first) + r * increment;
            }
            chunk.clear();
            cols.clear();
            colIndex.clear();
            lastSignatures.clear();
            bytes = 0;
        };
        // The columns `cols` would have with the row's added.
        auto widthWith = [&](const Row& row) {
            if (std::find(lastSignatures.begin(), lastSignatures.end(), row.signature) != lastSignatures.end())
                return int(cols.size());
            int w = int(cols.size());
            for (const QString& c : t.signatures[row.signature])
                if (!colIndex.contains(c)) ++w;
            return w;
        };
        for (const Row& row : t.rows) {
            if (row.dropped) continue;
            ++ordinal;
            qint64 rowBytes = 0;
            for (const QVariant& v : row.values) rowBytes += PacketBytes(v);
            if (!chunk.empty()) {
                const int width = widthWith(row);
                const int maxRows = keyMode == KeyMode::OneRowPerStatement
                                        ? 1
                                        : std::max(1, std::min(kMaxRows, kMaxValues / std::max(1, width)));
                if (int(chunk.size()) >= maxRows || bytes + rowBytes > packetBudget) send();
            }
            if (chunk.empty()) chunkOrdinal = ordinal;
            if (std::find(lastSignatures.begin(), lastSignatures.end(), row.signature) == lastSignatures.end()) {
                for (const QString& c : t.signatures[row.signature])
                    if (!colIndex.contains(c)) {
                        colIndex.insert(c, int(cols.size()));
                        cols << c;
                    }
                lastSignatures.push_back(row.signature);
            }
            chunk.push_back(&row);
            bytes += rowBytes;
        }
        send();
    }

    UpdatedTable& UpdatedTableOf(const QString& table)
    {
        auto it = updatedTableOf.constFind(table);
        if (it != updatedTableOf.constEnd()) return updatedTables[*it];
        const QString name = table.toUpper();
        auto same = std::find_if(updatedTables.begin(), updatedTables.end(),
                                 [&name](const UpdatedTable& t) { return t.name == name; });
        if (same == updatedTables.end()) {
            updatedTables.push_back({name, {}, {}});
            same = updatedTables.end() - 1;
        }
        updatedTableOf.insert(table, int(same - updatedTables.begin()));
        return *same;
    }

    // The place of the waiting change of a row in `updates`; `add` (its place) is kept when there is none.
    int UpdateOf(const QString& table, const QVariant& key, int add = -1)
    {
        UpdatedTable& t = UpdatedTableOf(table);
        if (IntegerVariant(key)) {
            const qint64 n = key.toLongLong();
            if (add < 0) {
                auto it = t.byNumber.find(n);
                return it == t.byNumber.end() ? -1 : it->second;
            }
            auto [it, added] = t.byNumber.try_emplace(n, add);
            return added ? -1 : it->second;
        }
        const QString text = key.toString();
        auto it = t.byText.constFind(text);
        if (it != t.byText.constEnd()) return *it;
        if (add >= 0) t.byText.insert(text, add);
        return -1;
    }

    void ForgetUpdate(const QString& table, const QVariant& key)
    {
        UpdatedTable& t = UpdatedTableOf(table);
        if (IntegerVariant(key))
            t.byNumber.erase(key.toLongLong());
        else
            t.byText.remove(key.toString());
    }

    // One waiting change by its own UPDATE; a refusal is told with the row's key and the change's origin.
    void SendUpdate(Update& u)
    {
        QString sql = QStringLiteral("UPDATE %1 SET ").arg(QuoteIdent(u.table));
        for (int i = 0; i < u.columns.size(); ++i)
            sql += (i ? QStringLiteral(",") : QString()) + QuoteIdent(u.columns[i]) + QStringLiteral("=?");
        sql += QStringLiteral(" WHERE %1=?").arg(QuoteIdent(u.keyField));
        PreparedStatement& st = Kept(sql, [&sql] { return sql; });
        for (int i = 0; i < int(u.values.size()); ++i) st.Bind(i, u.values[i]);
        st.Bind(int(u.values.size()), u.key);
        quint64 reached = 0;
        try {
            reached = st.Execute();
        } catch (const EDBEngineError& e) {
            if (!MayBeARowsFault(e)) throw;
            if (refused) refused(u.origin);
            QVariantMap m;
            for (int i = 0; i < u.columns.size(); ++i) m.insert(u.columns[i], u.values[i]);
            throw EBatchRowError(QStringLiteral("O banco de dados recusou a alteração da linha %1 da tabela %2: %3")
                                     .arg(u.key.toString(), u.table, e.Message()),
                                 e.ErrorCode(), u.table, QString(), 0, m);
        }
        ++statementCount;
        if (reached == 0) {
            // Another user deleted the row since it was read (the session counts the rows found).
            if (refused) refused(u.origin);
            throw ERecordDeletedError(ERecordDeletedError::opUpdate, u.table, u.key);
        }
    }

    // Changes of one table to the same columns, with values of the same types, in one statement: the rows are
    // joined by key to the list of their values. Refused for a row, nothing of it is stored, and each row goes
    // alone, so that the refused one is named.
    void SendTogether(const std::vector<Update*>& chunk)
    {
        if (chunk.size() == 1) return SendUpdate(*chunk.front());
        const Update& first = *chunk.front();
        const int width = int(first.columns.size());
        QByteArray row = "SELECT ?";
        for (int c = 0; c < width; ++c) row += ",?";
        QByteArray sql = "UPDATE (SELECT ? AS k";
        for (int c = 0; c < width; ++c) sql += ",? AS v" + QByteArray::number(c);
        for (size_t r = 1; r < chunk.size(); ++r) sql += " UNION ALL " + row;
        // The values first, each row of the table then by its key.
        sql += ") AS v STRAIGHT_JOIN ";
        AppendIdent(sql, first.table);
        sql += " AS t ON t.";
        AppendIdent(sql, first.keyField);
        sql += " = v.k SET ";
        for (int c = 0; c < width; ++c) {
            if (c) sql += ',';
            sql += "t.";
            AppendIdent(sql, first.columns[c]);
            sql += " = v.v" + QByteArray::number(c);
        }
        PreparedStatement& st = Kept(QString::fromUtf8(sql), [&sql] { return PreparedStatement::Utf8Text{sql}; });
        int bound = 0;
        for (const Update* u : chunk) {
            st.Bind(bound++, u->key);
            for (const QVariant& v : u->values) st.Bind(bound++, v);
        }
        quint64 reached = 0;
        try {
            reached = st.Execute();
        } catch (const EDBEngineError& e) {
            if (!MayBeARowsFault(e)) throw;
            for (Update* u : chunk) SendUpdate(*u);
            return;
        }
        ++statementCount;
        // A row another user deleted: each goes again alone (the others write what they hold), so that it is named.
        if (reached != chunk.size())
            for (Update* u : chunk) SendUpdate(*u);
    }

    void SendUpdates()
    {
        // The rows that can share a statement, in the order their tables first changed.
        std::vector<std::vector<Update*>> groups;
        QHash<QString, int> groupOf;
        for (Update& u : updates) {
            if (u.dropped || u.columns.isEmpty()) continue;
            TranslateStored(u.values);
            QString signature = u.table + QChar(0x1F) + u.keyField + QChar(0x1F) + u.columns.join(QChar(0x1F)) +
                                QChar(0x1F) + QString::number(u.key.metaType().id());
            for (const QVariant& v : u.values) signature += QChar(0x1E) + QString::number(v.metaType().id());
            auto g = groupOf.constFind(signature);
            if (g == groupOf.constEnd()) {
                g = groupOf.insert(signature, int(groups.size()));
                groups.emplace_back();
            }
            groups[*g].push_back(&u);
        }
        for (const std::vector<Update*>& group : groups) {
            const int width = int(group.front()->columns.size()) + 1;
            const size_t maxRows = size_t(std::max(1, std::min(kMaxRows, kMaxValues / width)));
            std::vector<Update*> chunk;
            qint64 bytes = 0;
            for (Update* u : group) {
                qint64 rowBytes = PacketBytes(u->key);
                for (const QVariant& v : u->values) rowBytes += PacketBytes(v);
                if (!chunk.empty() && (chunk.size() >= maxRows || bytes + rowBytes > packetBudget)) {
                    SendTogether(chunk);
                    chunk.clear();
                    bytes = 0;
                }
                chunk.push_back(u);
                bytes += rowBytes;
            }
            SendTogether(chunk);
        }
    }

    void Clear(bool keepUpdates = false)
    {
        tables.clear();
        tableByName.clear();
        waiting.clear();
        pendingRows = 0;
        if (keepUpdates) return;
        updates.clear();
        updatedTables.clear();
        updatedTableOf.clear();
    }

    // `rowsOnly`: the new rows alone, the changes of stored rows left waiting (see AfterPost).
    void Flush(bool rowsOnly = false)
    {
        if ((pendingRows == 0 && (rowsOnly || updates.empty())) || flushing) return;
        if (!conn.InTransaction())
            throw EDatabaseError(QStringLiteral("Gravação em lote sem transação aberta na conexão \"%1\".").arg(conn.Name()));
        flushing = true;
        try {
            conn.EnsureConnected();  // the settings are read past the data layer
            ReadSettings();
            const std::vector<Table*> order = FlushOrder();
            if (keyMode == KeyMode::ReadBack && !order.empty()) OpenSnapshot(*order.front());
            for (Table* t : order) SendTable(*t);
            if (!rowsOnly) SendUpdates();
        } catch (...) {
            flushing = false;
            Clear();
            throw;
        }
        Clear(rowsOnly);
        flushing = false;
        ++flushCount;
        const auto real = [this](qint64 key, qint64& out) {
            auto it = stored.find(key);
            if (it == stored.end()) return false;
            out = it->second;
            return true;
        };
        for (Dataset* ds : std::vector<Dataset*>(conn.FDatasets)) ds->ReplaceProvisionalKeys(real);
    }
};

BatchWriter::BatchWriter(Connection& connection) : d(std::make_unique<Impl>(this, connection))
{
    if (connection.FWriter)
        throw EDatabaseError(QStringLiteral("The connection \"%1\" already has a batch writer").arg(connection.Name()));
    connection.FWriter = this;
}

BatchWriter::~BatchWriter()
{
    for (Dataset* ds : d->attached) ds->SetBatchWriter(nullptr);
    if (d->conn.FWriter == this) d->conn.FWriter = nullptr;
}

void BatchWriter::Attach(Dataset& dataset)
{
    if (dataset.GetConnection() != &d->conn)
        throw EDatabaseError(QStringLiteral("%1: the dataset is not on the writer's connection").arg(dataset.Name()));
    if (dataset.UpdateTable().isEmpty() || dataset.KeyField().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: a batched dataset needs its update table and key").arg(dataset.Name()));
    if (Takes(dataset)) return;
    d->attached.push_back(&dataset);
    dataset.SetBatchWriter(this);
}

void BatchWriter::Detach(Dataset& dataset)
{
    if (!Takes(dataset)) return;
    Forget(dataset);
    dataset.SetBatchWriter(nullptr);
}

void BatchWriter::Forget(Dataset& dataset)
{
    d->attached.erase(std::remove(d->attached.begin(), d->attached.end(), &dataset), d->attached.end());
}

bool BatchWriter::Takes(const Dataset& dataset) const
{
    return std::find(d->attached.begin(), d->attached.end(), &dataset) != d->attached.end();
}

void BatchWriter::Flush() { d->Flush(); }

void BatchWriter::SetOrigin(std::function<int()> origin, std::function<void(int)> refused)
{
    d->origin = std::move(origin);
    d->refused = std::move(refused);
}
void BatchWriter::Discard() { d->Clear(); }
int BatchWriter::PendingRows() const { return d->pendingRows; }
bool BatchWriter::Waiting() const { return d->pendingRows > 0 || !d->updates.empty(); }
void BatchWriter::SetAutoFlushRows(int rows) { d->autoFlushRows = std::max(0, rows); }
int BatchWriter::FlushCount() const { return d->flushCount; }
qint64 BatchWriter::StatementCount() const { return d->statementCount; }

bool BatchWriter::IsProvisional(qint64 key) { return key >= kFirstProvisional && key <= kLastProvisional; }

double BatchWriter::SortKey(double key)
{
    if (key < double(kFirstProvisional) || key > double(kLastProvisional) || key != std::floor(key)) return key;
    return kProvisionalOrder + (key - double(kFirstProvisional));
}

qint64 BatchWriter::RealKey(qint64 key) const
{
    if (!IsProvisional(key)) return key;
    auto it = d->stored.find(key);
    return it == d->stored.end() ? 0 : it->second;
}

qint64 BatchWriter::InsertRow(Dataset& dataset, const QStringList& columns, std::vector<QVariant>& values)
{
    if (d->nextKey > kLastProvisional)
        throw EDatabaseError(QStringLiteral("Gravação em lote: chaves provisórias esgotadas."));
    d->TranslateStored(values);
    Impl::Table& t = d->TableOf(dataset);
    Impl::Row row;
    row.key = d->nextKey++;
    row.origin = d->origin ? d->origin() : -1;
    row.signature = d->SignatureOf(t, columns);
    row.values = std::move(values);
    d->CountRefs(t, row.values, +1);
    t.rows.push_back(std::move(row));
    d->waiting.insert(t.rows.back().key, {&t, int(t.rows.size()) - 1});
    ++d->pendingRows;
    return t.rows.back().key;
}

bool BatchWriter::UpdateRow(Dataset& dataset, qint64 key, const QStringList& columns, std::vector<QVariant>& values)
{
    auto w = d->waiting.constFind(key);
    if (w == d->waiting.constEnd()) return false;
    d->TranslateStored(values);
    Impl::Table& t = *w->first;
    Impl::Row& row = t.rows[w->second];
    d->CountRefs(t, row.values, -1);
    QStringList cols = t.signatures[row.signature];
    std::vector<QVariant> merged = row.values;
    for (int i = 0; i < columns.size(); ++i) {
        const int c = cols.indexOf(columns[i]);
        if (c >= 0) {
            merged[c] = values[i];
        } else {
            cols << columns[i];
            merged.push_back(values[i]);
        }
    }
    row.signature = d->SignatureOf(t, cols);
    row.values = std::move(merged);
    d->CountRefs(t, row.values, +1);
    return true;
}

bool BatchWriter::DeleteRow(Dataset& dataset, qint64 key)
{
    auto w = d->waiting.constFind(key);
    if (w == d->waiting.constEnd()) return false;
    Impl::Table& t = *w->first;
    Impl::Row& row = t.rows[w->second];
    d->CountRefs(t, row.values, -1);
    row.dropped = true;
    row.values.clear();
    d->waiting.remove(key);
    --d->pendingRows;
    return true;
}

void BatchWriter::UpdateStoredRow(Dataset& dataset, const QVariant& key, const QStringList& columns,
                                  std::vector<QVariant>& values)
{
    const int origem = d->origin ? d->origin() : -1;
    const int place = d->UpdateOf(dataset.UpdateTable(), key, int(d->updates.size()));
    if (place < 0) {
        d->updates.push_back({dataset.UpdateTable(), dataset.KeyField(), key, columns, std::move(values), false, origem});
        return;
    }
    Impl::Update& u = d->updates[place];
    u.origin = origem;
    for (int i = 0; i < columns.size(); ++i) {
        const int c = u.columns.indexOf(columns[i]);
        if (c >= 0) {
            u.values[c] = values[i];
        } else {
            u.columns << columns[i];
            u.values.push_back(values[i]);
        }
    }
}

void BatchWriter::DeleteStoredRow(Dataset& dataset, const QVariant& key)
{
    const int place = d->UpdateOf(dataset.UpdateTable(), key);
    if (place < 0) return;
    d->updates[place].dropped = true;
    d->ForgetUpdate(dataset.UpdateTable(), key);
}

bool BatchWriter::BeforeQuery(Dataset& dataset, const QVariantList& linkValues, bool detailOpen)
{
    if (d->pendingRows == 0 && d->updates.empty()) return true;
    if (detailOpen && Takes(dataset)) {
        // A detail of a waiting master row: the server has no row of it, and the table no waiting child.
        Impl::Table* t = d->tableByName.value(dataset.UpdateTable().toUpper());
        for (const QVariant& v : linkValues) {
            const qint64 p = ProvisionalIn(v);
            if (p && !d->stored.count(p) && (!t || !t->childRefs.contains(p))) return false;
        }
    }
    d->Flush();
    return true;
}

void BatchWriter::BeforeStatement() { d->Flush(); }

void BatchWriter::BeforeDirectPost(std::vector<QVariant>& row)
{
    if (d->NamesWaitingRow(row)) d->Flush();
    d->TranslateStored(row);
}

void BatchWriter::TranslateRow(std::vector<QVariant>& row) const { d->TranslateStored(row); }

bool BatchWriter::Settle(QVariant& value) const
{
    const qint64 p = ProvisionalIn(value);
    if (!p) return false;
    auto it = d->stored.find(p);
    if (it == d->stored.end()) return false;
    value = value.metaType().id() == QMetaType::Int && it->second <= INT_MAX ? QVariant(int(it->second))
                                                                            : QVariant(qlonglong(it->second));
    return true;
}

void BatchWriter::AfterPost()
{
    // Only memory asks for this flush: the changes of stored rows keep waiting, merged per row. Sent at every
    // such flush, a running total of a row stored early (a consolidation's) would go to the server once per
    // flush, and the flushes grow in number with the rows.
    if (d->autoFlushRows > 0 && d->pendingRows >= d->autoFlushRows && d->conn.InTransaction()) d->Flush(true);
}
