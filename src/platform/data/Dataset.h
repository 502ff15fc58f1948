#pragma once
// Dataset: the one way every table and query is reached (the register tables, the ERP queries, the lists).
//
// Semantics follow the desktop dataset model the program was designed on:
// - SQL text with named parameters ":NAME" (names case-insensitive, may repeat; quotes and comments skipped).
//   Open fetches every row into memory; RecordCount is exact. Changing the SQL closes the dataset.
// - Cursor: First/Next/Prior/Last; Eof is set by Next on the last row and by Last, Bof by First and Prior
//   on the first row; an empty dataset is Eof and Bof.
// - States dsInactive, dsBrowse, dsEdit, dsInsert. Moving, inserting, locating, filtering, closing the master
//   etc. first "check browse mode": a pending edit is posted when modified, otherwise cancelled.
//   Edit in edit/insert state and Post in browse state do nothing. A failed Post raises and stays in its state.
//   Writing a field in browse state raises.
// - Insert/Append/Edit/Post/Cancel/Delete write to the base table set by SetUpdateTable, by key, with
//   back-quoted identifiers and bound values. An INSERT writes the columns that were set (the others take
//   their defaults) and reads the auto-increment key back into the row; the row stays where it was inserted
//   (no requery). An UPDATE writes only the columns that changed. Delete moves to the next row, or the
//   previous when the deleted row was the last. Each statement commits at once unless the connection holds
//   a transaction. The statements are prepared once and run without Qt's reset round trip. A BatchWriter
//   (platform/data/BatchWriter.h) may take the new rows of a dataset and send them in multi-row INSERTs.
// - Master-detail (SetMaster): the detail's parameters take the master's current values, either of the named
//   master fields or (implicit link) of the master fields named as the parameters (NULL when the master lacks
//   the field). A detail re-queries, lazily on its next use, only when the master's current row or a linked
//   value changes, never on a post of the master's other columns. A detail under a closed or empty master is
//   empty. A row inserted into a detail starts with its link columns set from the master. Either side may be
//   destroyed first.
// - DECIMAL columns are held exactly (AsCurrency); a date-time of 0 ("no date") is written as NULL.
// - Locate and FindKey use indexes built on demand and kept up to date, not a scan per call.
// - A batch writer's provisional key kept by a caller (platform/data/BatchWriter.h) is searched, filtered, bound,
//   written and bookmarked as the key its row has now, and such keys sort after the server's.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class BatchWriter;
class Connection;
class Dataset;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TFieldType {
    ftUnknown, ftString, ftMemo, ftInteger, ftLargeint, ftFloat, ftBCD, ftBoolean,
    ftDate, ftTime, ftDateTime, ftBlob
};

// Locate options (bit set).
enum TLocateOption {
    loCaseInsensitive = 1,  // text compared ignoring case (Unicode case folding)
    loPartialKey = 2,       // text fields match by prefix
    loNullAsEmpty = 4,      // NULL and '' are the same text value
};
using TLocateOptions = int;

// A parameter of the SQL text. Setting a value fixes its type; Clear keeps the type (typed NULL).
class Param {
public:
    const QString& Name() const { return FName; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType type) { FDataType = type; }
    bool IsNull() const { return FValue.isNull(); }
    const QVariant& Value() const { return FValue; }
    void SetValue(const QVariant& value);  // type taken from the variant
    void Clear();

    void SetAsString(const QString& value);
    void SetAsInteger(qint64 value);
    void SetAsFloat(double value);
    void SetAsCurrency(Currency value);
    void SetAsBoolean(bool value);
    void SetAsDate(TDateTime value);      // date part only; 0 gives NULL
    void SetAsDateTime(TDateTime value);  // 0 gives NULL

    QString AsString() const;
    qint64 AsInteger() const;

private:
    friend class Dataset;
    explicit Param(const QString& name) : FName(name) {}
    QString FName;
    TFieldType FDataType = ftUnknown;
    QVariant FValue;
};

// A column of an open dataset, read and written on the current row.
// Reads of NULL give "", 0, 0.0, a zero Currency, date 0 and false.
class Field {
public:
    const QString& FieldName() const { return FName; }
    TFieldType DataType() const { return FDataType; }
    int Index() const { return FIndex; }
    int Size() const { return FSize; }        // characters of a text column
    int Precision() const { return FScale; }  // decimals of a DECIMAL column
    Dataset& DataSet() const { return *FDataSet; }

    bool IsNull() const;
    // NULL gives an invalid variant; DECIMAL gives a Currency when it has at most 4 decimals, else a double.
    QVariant Value() const;
    QString AsString() const;       // numbers with the decimal comma; dates "dd/mm/yyyy[ hh:nn:ss]"
    int AsInteger() const;          // 0 for NULL, empty or non-numeric text; floats rounded
    qint64 AsLargeInt() const;
    double AsFloat() const;         // raises EConvertError on non-numeric text
    Currency AsCurrency() const;    // exact from DECIMAL (rounded half to even beyond 4 decimals)
    bool IsNegative() const;        // AsCurrency() < 0, without reading a DECIMAL's text that has no minus sign
    TDateTime AsDateTime() const;   // also from "dd/mm/yyyy hh:mm:ss" and ISO text; raises on other text
    bool AsBoolean() const;

    // Writes need dsEdit or dsInsert. Text written into a number/date column is converted; '' gives NULL there.
    void SetValue(const QVariant& value);
    void SetAsString(const QString& value);
    void SetAsInteger(qint64 value);
    void SetAsFloat(double value);
    void SetAsCurrency(Currency value);
    void SetAsDateTime(TDateTime value);  // 0 gives NULL
    void SetAsBoolean(bool value);
    void Clear();

private:
    friend class Dataset;
    Field() = default;
    Dataset* FDataSet = nullptr;
    QString FName;
    TFieldType FDataType = ftUnknown;
    int FIndex = 0;
    int FSize = 0;
    int FScale = 0;
};

// Bookmark: the key of the row (survives a close and reopen); empty when taken without a current row.
struct TBookmark {
    QVariantList Key;
    bool IsEmpty() const { return Key.isEmpty(); }
};

// Observer of a dataset for the data-aware widgets (and anyone else that must follow it).
// Detaches itself on destruction; a destroyed dataset detaches its links.
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    void SetDataSet(Dataset* dataset);
    Dataset* DataSet() const { return FDataSet; }

protected:
    friend class Dataset;
    virtual void ActiveChanged() {}           // opened or closed
    virtual void DataSetChanged() {}          // rows replaced, filtered or re-sorted
    virtual void DataSetScrolled() {}         // the current row moved
    virtual void RecordChanged(Field* field) {}  // a value of the current row written (nullptr: whole row)
    virtual void StateChanged() {}
    // One row of the visible ones came in at `recNo`, left from `recNo`, or moved from `from` to `to` (1-based; an
    // insert and a move in the rows as they are after it, a delete in the rows as they were before it), the others
    // as they were: a control that shows every row follows that row alone. Other links take it as DataSetChanged.
    virtual void RecordInserted(int recNo);
    virtual void RecordDeleted(int recNo);
    virtual void RecordMoved(int from, int to);

private:
    Dataset* FDataSet = nullptr;
};

class Dataset {
public:
    using TDataSetNotifyEvent = std::function<void(Dataset&)>;
    using TFilterRecordEvent = std::function<bool(Dataset&)>;

    explicit Dataset(Connection* connection = nullptr, const QString& name = QString());
    ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const QString& Name() const;
    Connection* GetConnection() const;
    void SetConnection(Connection* connection);

    // SQL text. Changing it closes the dataset; parameters of the same name keep their values.
    QString SQL() const;
    void SetSQL(const QString& sql);
    void AddSQL(const QString& line);  // appended as a new line
    void ClearSQL();

    int ParamCount() const;
    Param& Params(int index);
    Param& ParamByName(const QString& name);  // case-insensitive; raises EDatabaseError when absent
    Param* FindParam(const QString& name);

    // Base table and key for Insert/Edit/Delete; the key is auto-increment unless said otherwise.
    void SetUpdateTable(const QString& table, const QString& keyField, bool autoIncrementKey = true);
    QString UpdateTable() const;
    QString KeyField() const;

    void Open();   // does nothing when open
    void Close();  // a pending edit is discarded
    bool Active() const;
    void SetActive(bool active);
    void Refresh();  // re-query, staying on the same key when it is still there
    // Reads the current row alone again from the base table by its key (the columns that table has; a pending
    // edit is settled first). The row stays current, so the details keep their rows unless a linked value
    // changed; raises when the row is no longer in the table.
    void RefreshRecord();
    int ExecSQL();   // runs the text as a statement; returns the affected rows

    // Cursor
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    bool IsEmpty() const;
    int RecNo() const;  // 1-based; 0 without a current row
    void SetRecNo(int recNo);

    // Fields (names case-insensitive)
    int FieldCount() const;
    Field& Fields(int index);
    Field& FieldByName(const QString& name);  // raises EDatabaseError "Field 'X' not found"
    Field* FindField(const QString& name);
    Field& FieldByName(QLatin1String name);   // the same, from a literal without building a string
    Field* FindField(QLatin1String name);

    // Editing
    TDataSetState State() const;
    bool Modified() const;
    void Insert();  // new row before the current one
    void Append();  // new row at the end
    void Edit();    // raises on an empty dataset
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();

    // Row events; handlers may work on other datasets, their own master included.
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforePost, AfterPost, BeforeDelete, AfterDelete;

    // Master-detail. masterFields "A;B" feed the parameters named in paramNames (same order) or, when
    // paramNames is empty, the parameters of the same names. Empty masterFields: every parameter takes the
    // master field of its own name. nullptr detaches.
    void SetMaster(Dataset* master, const QString& masterFields = QString(), const QString& paramNames = QString());
    Dataset* Master() const;

    // Rows kept in memory by parameter values, for a long read of data that does not change under it (a
    // generation reading the ERP): a query reopened, or a detail that comes back to values it has read (a
    // product, a unit, a CFOP), is served without a query, and a NULL linked value of a detail gives no rows
    // without one (the text compares it with "=", which no NULL passes). With `window` > 0 the linked parameter (one, of whole numbers, written
    // once as "expr = :NAME") is read ahead: a value not held is read together with the next values of the
    // master's rows, up to `window`, in one query where "expr = :NAME" becomes "expr IN (...)", its rows taken
    // apart by the result column `keyColumn`; the rows of one value keep the order the server gives them.
    // At most `limit` sets of values are held (then the memory starts again). Off drops what is held.
    void SetDetailCache(bool on, int window = 0, const QString& keyColumn = QString(), int limit = 20000);
    qint64 DetailCacheQueries() const;  // queries sent while the cache was on
    // A detail whose rows only it writes while this is on (a generation's registers under rows it adds) keeps
    // the rows it holds when its master moves on, with its own inserts, changes and deletes, and shows them
    // again without a query when the master comes back; rows a batch writer stored since carry their keys.
    // Past `limit` rows (or sets) held, the sets left longest ago are let go, down to half of it, whether their
    // rows are stored yet or not: a master coming back to one reads it from the server (what waits sent first),
    // so which rows come from memory never depends on where a batch writer flushes. A refresh or a reopen reads
    // the server again. Off drops what is held.
    void SetKeepOwnRows(bool on, int limit = 20000);

    // Locate on "A;B;C" with one value per field; moves there (first match in row order) or stays and
    // returns false. Numbers compare as numbers, dates as dates.
    bool Locate(const QString& keyFields, const QVariantList& values, TLocateOptions options = 0);
    bool Locate(const QString& keyFields, const QVariant& value, TLocateOptions options = 0);

    // Sorted view on "A;B;C" (a trailing ';' is allowed; empty restores the natural order). Rows keep
    // their place in that order after a post. FindKey: exact, case-sensitive match on the index fields.
    void SetIndexFieldNames(const QString& fields);
    QString IndexFieldNames() const;
    bool FindKey(const QVariantList& values);

    // Filter: a predicate (OnFilterRecord, reading the dataset's fields) and/or a filter text of the form
    // "[A] = 12 AND B >= 'YYYY-MM-DD hh:mm:ss' OR C <> 'x'" (=, <>, <, <=, >, >=, AND, OR, NOT, parentheses,
    // numbers, quoted text, NULL). Only applied while Filtered; switching moves to the first row.
    void SetFilter(const QString& text);
    QString Filter() const;
    void SetFiltered(bool filtered);
    bool Filtered() const;
    void SetOnFilterRecord(TFilterRecordEvent predicate);

    TBookmark GetBookmark();
    bool BookmarkValid(const TBookmark& bookmark);
    void GotoBookmark(const TBookmark& bookmark);  // raises when the row is gone

    // Reads the visible row `recNo` (1-based) without making it current: inside `read`, every field gives that
    // row's values. Nothing moves, nothing is told and nothing is queried (a detail whose master moved still shows
    // the rows it held until it is next used), so a control can show many rows without its details following
    // each. False, without calling `read`, when there is no such row.
    bool ReadRecord(int recNo, const std::function<void()>& read);

    // Data links are not told of changes while controls are disabled, and neither are the links of the details,
    // which then follow no move of this dataset; EnableControls tells them once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const;

    struct Impl;

private:
    friend class Field;
    friend class Connection;
    friend class DataLink;
    friend class BatchWriter;
    void ConnectionDestroyed();
    void ReleaseStatements();
    // Batched inserts (platform/data/BatchWriter.h): the writer that takes this dataset's new rows, and the
    // provisional keys it replaces by the server's after a flush (`real` gives the key of a stored row).
    void SetBatchWriter(BatchWriter* writer);
    void ReplaceProvisionalKeys(const std::function<bool(qint64, qint64&)>& real);
    std::unique_ptr<Impl> d;
};
