#pragma once
// Multi-row INSERT statements for many tables at once: each table gathers its rows and writes a statement to the
// script whenever enough rows are pending, so a generator can add rows to several tables in any order.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vireo::demo_erp {

class SqlScript;

// A calendar moment with one-second resolution; days counted from 1970-01-01.
struct Moment {
  int64_t days = 0;
  int seconds = 0;  // of the day
};

class SqlTable {
public:
  // Starts a row; values follow in the order of the table's columns; end() closes it.
  SqlTable& row();
  SqlTable& i(int64_t value);
  SqlTable& null();
  SqlTable& nulls(int n) {
    while (n-- > 0) null();
    return *this;
  }
  SqlTable& s(std::string_view text);  // quoted and escaped
  // An exact decimal given as an integer count of 10^-scale units: d(12345, 2) is 123.45.
  SqlTable& d(int64_t units, int scale);
  SqlTable& m(int64_t cents) { return d(cents, 2); }
  SqlTable& dateTime(const Moment& at);
  SqlTable& date(int64_t days);
  SqlTable& raw(std::string_view sqlExpression);  // e.g. PASSWORD('x')
  // Null when `present` is false, else the decimal.
  SqlTable& dOrNull(bool present, int64_t units, int scale) { return present ? d(units, scale) : null(); }
  SqlTable& end();

  const std::string& name() const { return m_name; }
  int64_t rowCount() const { return m_rows; }

private:
  friend class SqlScript;
  SqlTable(SqlScript& script, std::string name, std::vector<std::string> columns);
  void beginValue();
  void flush();

  SqlScript& m_script;
  std::string m_name;
  std::string m_header;  // INSERT INTO `T` (`A`, `B`) VALUES
  size_t m_columns;
  std::string m_pending;
  int m_pendingRows = 0;
  size_t m_valuesInRow = 0;
  bool m_inRow = false;
  int64_t m_rows = 0;
};

// The whole script: a header, every table's statements inside one transaction, COMMIT at the end.
// With a file the text is streamed out; without one it is kept and returned by text().
class SqlScript {
public:
  explicit SqlScript(std::FILE* out = nullptr);
  ~SqlScript();
  SqlScript(const SqlScript&) = delete;
  SqlScript& operator=(const SqlScript&) = delete;

  // The table's row sink; the columns are given the first time (later calls may pass none).
  SqlTable& table(std::string_view name, std::initializer_list<const char*> columns);
  void finish();  // flushes every table and writes COMMIT
  const std::string& text() const { return m_text; }
  int64_t totalRows() const;
  const std::vector<std::unique_ptr<SqlTable>>& tables() const { return m_tables; }

private:
  friend class SqlTable;
  void write(std::string_view chunk);

  std::FILE* m_out;
  std::string m_text;
  std::vector<std::unique_ptr<SqlTable>> m_tables;
  bool m_finished = false;
};

// Calendar helpers (proleptic Gregorian).
int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(int64_t days, int& year, int& month, int& day);
int daysInMonth(int year, int month);

} // namespace vireo::demo_erp
