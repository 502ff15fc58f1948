#pragma once
// Batched writing of new rows: the inserts of the datasets a writer takes over are kept in memory and sent as
// multi-row INSERTs, parents before children, inside the connection's transaction.
//
// An attached dataset runs its rules (before/after insert and post) as always; only its statements change:
// - Post of a new row sends nothing: the row waits for the next flush and its key field gets a provisional key,
//   a negative number unique within the writer. A child names its parent by that key like by any other (read
//   from the parent's dataset, or set by a master-detail link or a rule).
// - Post of a change to a row still waiting changes the waiting row, Delete of it drops it. A change to a row
//   already stored waits too, merged with the row's former waiting change (a running total posted per item
//   reaches the server once), and goes at the flush, after the inserts: the rows of a table that change the
//   same columns in one UPDATE, joined by key to the list of their values. Rows already stored are deleted by
//   statement (their waiting change dropped). A row posted with a key of its own is stored at once. A flush
//   the writer starts on its own (SetAutoFlushRows) sends the new rows only: the changes keep waiting,
//   merged, for a flush that brings the server up to date.
// - Flush sends the waiting rows table by table, a table after the tables its rows name, as multi-row INSERTs
//   of at most 65,535 values, well under max_allowed_packet. The server gives every row its key, and the
//   provisional keys are replaced by them wherever the datasets of the connection hold them: rows, the row
//   being edited, parameters, master-detail links; the datasets keep their rows, current row and state.
// - Reads see the waiting rows: a query of any dataset on the connection, a statement text run by one, a
//   direct post of a row naming a provisional key, and Connection::Commit flush first. A query is spared for
//   an attached detail whose master row is itself waiting and has no waiting child there: it is empty.
// - Connection::Rollback (and Close) drops the waiting rows. After a failed flush the waiting rows are dropped
//   too and the transaction is the caller's to roll back; the datasets then hold rows the server never got.
//
// Keys: one multi-row INSERT gets consecutive keys (first + i x auto_increment_increment) when InnoDB's
// innodb_autoinc_lock_mode is 0 or 1 (1 is MariaDB's default): the statement reserves all of its values at
// once under the table's auto-increment lock, whoever else inserts into the table at the same time, and
// LAST_INSERT_ID gives the first. Mode 2 (MySQL 8's default, required by Galera) promises only unique keys that
// rise, row after row, across concurrent statements. Under it, in REPEATABLE READ, the keys of each INSERT are
// read back in the transaction's consistent snapshot, opened before the first INSERT of every flush: it shows
// no row of another transaction that got its key after that, and every row it shows that this INSERT did not
// store got its key before it, below LAST_INSERT_ID. Any other isolation level gives no such snapshot (READ
// COMMITTED shows what others commit meanwhile, SERIALIZABLE reads lock), so there each row goes in a statement
// of its own and LAST_INSERT_ID is its key. (Keys the writer reserved itself would have to be kept from every other
// session by moving the table's counter past them: DDL, which commits, or a row stored from a second connection.)
//
// A provisional key read from a field or kept by the caller stays valid after the flush: the datasets of the
// connection search, filter, bind, link and write such a key as the key the row has now (RealKey translates it
// for other uses), and sort provisional keys after the server's, in the order they were handed out, which is the
// order the server gives the rows their keys. So a dataset finds and orders the same rows wherever the flushes
// fall.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Connection;
class Dataset;

class BatchWriter {
public:
    // One writer per connection at a time; it must be destroyed before the connection.
    explicit BatchWriter(Connection& connection);
    ~BatchWriter();  // waiting rows are dropped: flush or commit first
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    // Takes over the inserts of `dataset`, which must be on the writer's connection with its update table
    // and auto-increment key set. Detach returns it to statements (its waiting rows stay waiting).
    void Attach(Dataset& dataset);
    void Detach(Dataset& dataset);

    // Sends every waiting row; needs the connection's transaction. A refused row raises EBatchRowError; an error
    // of no row (a lost link, a deadlock, a lock wait) is raised as it is.
    void Flush();
    // Drops every waiting row without a statement.
    void Discard();

    // Waiting rows (new ones; waiting changes of stored rows are not counted), and the number of rows that start a flush on their own once reached (default 10,000;
    // 0: only explicit flushes).
    int PendingRows() const;
    bool Waiting() const;  // a new row or a change waits
    void SetAutoFlushRows(int rows);
    int FlushCount() const;         // flushes that sent rows
    qint64 StatementCount() const;  // INSERTs and UPDATEs sent

    // Where each waiting row or change came from, for the message of a refusal at the flush (which may come
    // long after): `origin` is asked when a row or change is taken (a number of the caller's, such as the
    // document being worked on), and `refused` is told that number before the refusal is raised.
    void SetOrigin(std::function<int()> origin, std::function<void(int)> refused);

    // True for a key the writer handed out (stored yet or not).
    static bool IsProvisional(qint64 key);
    // The place of a key among keys: a provisional key sorts after every key of the server, in the order the
    // writer handed it out; any other number is itself.
    static double SortKey(double key);
    // The key the server gave the row of provisional key `key`; `key` itself when it is no provisional key;
    // 0 while the row still waits or when it was dropped.
    qint64 RealKey(qint64 key) const;

    struct Impl;

private:
    friend class Dataset;
    friend class Connection;
    // For the datasets of the connection (the values are the rows' stored forms; InsertRow takes them over).
    bool Takes(const Dataset& dataset) const;
    qint64 InsertRow(Dataset& dataset, const QStringList& columns, std::vector<QVariant>& values);
    bool UpdateRow(Dataset& dataset, qint64 key, const QStringList& columns, std::vector<QVariant>& values);
    void UpdateStoredRow(Dataset& dataset, const QVariant& key, const QStringList& columns, std::vector<QVariant>& values);
    void DeleteStoredRow(Dataset& dataset, const QVariant& key);
    bool DeleteRow(Dataset& dataset, qint64 key);
    bool BeforeQuery(Dataset& dataset, const QVariantList& linkValues, bool detailOpen);  // false: no rows
    void BeforeStatement();
    void BeforeDirectPost(std::vector<QVariant>& row);
    void TranslateRow(std::vector<QVariant>& row) const;
    bool Settle(QVariant& value) const;  // a provisional key stored since becomes the server's (type kept)
    void AfterPost();
    void Forget(Dataset& dataset);

    std::unique_ptr<Impl> d;
};
