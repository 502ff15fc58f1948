#pragma once
// The rows of one query read once into memory and indexed by one or more key columns, for the lookups a
// long operation would otherwise send to the server one by one (the ERP's products, units, CFOP, people ...).
// - Keys compare as the server compares them: text under the column's collation (a _ci collation ignores case
//   and accents, a PAD SPACE one trailing blanks), integers and DECIMAL by exact value, dates by day and time.
//   A value of another kind is taken as the column's kind (12 finds the text "12"; "12,50" and Currency 12.5
//   find DECIMAL 12.50); a value that cannot be of that kind finds nothing.
// - A NULL key never matches: a NULL among the values finds nothing, and a row with a NULL key is never found.
// - Values read as the datasets read them: NULL gives "", 0, a zero Currency, date 0; DECIMAL is exact.
// The rows are kept compactly (their text as the server sent it); reading converts.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class Connection;

class TableIndex {
public:
    class Row;

    // Runs `sql` (no parameters) on `connection` and indexes its rows by `keyFields` ("A;B", names of the
    // result's columns, case-insensitive). Raises EDBEngineError when the server refuses the query and
    // EDatabaseError for an unknown key field.
    TableIndex(Connection& connection, const QString& sql, const QString& keyFields);
    ~TableIndex();
    TableIndex(const TableIndex&) = delete;
    TableIndex& operator=(const TableIndex&) = delete;

    int RowCount() const;
    int FieldCount() const;
    int FieldIndex(const QString& name) const;  // case-insensitive; -1 when absent
    QString FieldName(int field) const;

    // The first row in query order whose keys equal `values` (one per key field); an empty Row when none.
    Row Find(const QVariantList& values) const;
    Row Find(const QVariant& value) const;
    // Every matching row, in query order.
    std::vector<Row> FindAll(const QVariantList& values) const;
    Row At(int row) const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// One row of an index (or none). Fields by name (case-insensitive; an unknown name raises) or by position.
class TableIndex::Row {
public:
    Row() = default;
    bool Found() const { return FIndex && FRow >= 0; }
    explicit operator bool() const { return Found(); }
    int Number() const { return FRow; }  // 0-based place in query order

    bool IsNull(const QString& field) const;
    QVariant Value(const QString& field) const;  // NULL: invalid; DECIMAL: Currency
    QString AsString(const QString& field) const;
    qint64 AsInteger(const QString& field) const;
    double AsFloat(const QString& field) const;
    Currency AsCurrency(const QString& field) const;
    TDateTime AsDateTime(const QString& field) const;

    bool IsNull(int field) const;
    QVariant Value(int field) const;
    QString AsString(int field) const;
    qint64 AsInteger(int field) const;
    double AsFloat(int field) const;
    Currency AsCurrency(int field) const;
    TDateTime AsDateTime(int field) const;

private:
    friend class TableIndex;
    Row(const TableIndex* index, int row) : FIndex(index), FRow(row) {}
    int Field(const QString& name) const;
    const TableIndex* FIndex = nullptr;
    int FRow = -1;
};
