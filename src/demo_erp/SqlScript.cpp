/*
 * Turns rows into multi-row INSERT statements for a SQL script. Each table holds the rows that are
 * not yet written in m_pending, one parenthesised tuple per row. flush adds the table's INSERT
 * header and a semicolon, then passes the text to SqlScript::write, which writes it to the file or
 * to m_text. The SqlScript owns its tables and writes the preamble when it is constructed. finish
 * flushes every table in the order the tables were created, then writes COMMIT. Each row must be
 * built as row(), one value per column, then end().
 */
#include "demo_erp/SqlScript.h"

#include <charconv>
#include <stdexcept>

namespace vireo::demo_erp {

namespace {
// A statement stays well below the client's default packet size.
constexpr int kMaxRowsPerStatement = 1000;
// This size is checked only after a row ends, so a statement can go past it by one row.
constexpr size_t kMaxStatementBytes = 512 * 1024;

// 24 bytes hold any int64, including the 20 characters of the most negative value.
void appendInt(std::string& out, int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Left-pads with zeros up to `width`; a longer value is left as it is, e.g. (7, 2) gives "07" and
// (2024, 2) gives "2024".
void appendPadded(std::string& out, int64_t v, int width) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  for (int n = int(r.ptr - buf); n < width; ++n) out.push_back('0');
  out.append(buf, r.ptr);
}
} // namespace

// Counts days from 1970-01-01 using 400-year eras of 146097 days, with each year starting in March
// so that leap days fall at its end. Trace for 1970-01-01: y=1969, era=4, yoe=369, doy=306,
// doe=135080, and 4·146097+135080−719468 = 0.
int64_t daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

// Inverts daysFromCivil. `mp` counts months from March, so mp 10 and 11 are January and February
// of the next year, and that year is added back through `month <= 2`.
void civilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(int64_t(yoe) + era * 400 + (month <= 2));
}

// Subtracts the first days of two consecutive months. For example, February 2024 gives 29.
int daysInMonth(int year, int month) {
  const int next = month == 12 ? 1 : month + 1;
  const int nextYear = month == 12 ? year + 1 : year;
  return int(daysFromCivil(nextYear, next, 1) - daysFromCivil(year, month, 1));
}

// Only the number of columns is kept. The names go into the header once, each wrapped in
// backquotes.
SqlTable::SqlTable(SqlScript& script, std::string name, std::vector<std::string> columns)
    : m_script(script), m_name(std::move(name)), m_columns(columns.size()) {
  m_header = "INSERT INTO `" + m_name + "` (";
  for (size_t k = 0; k < columns.size(); ++k) {
    if (k) m_header += ", ";
    m_header += "`" + columns[k] + "`";
  }
  m_header += ") VALUES\n";
}

SqlTable& SqlTable::row() {
  if (m_inRow) throw std::logic_error("row of " + m_name + " not ended");
  // Every pending row after the first one in a statement starts with ",\n(", so that the tuples
  // stay comma-separated.
  m_pending += m_pendingRows ? ",\n(" : "(";
  m_inRow = true;
  m_valuesInRow = 0;
  return *this;
}

void SqlTable::beginValue() {
  if (!m_inRow) throw std::logic_error("value outside a row of " + m_name);
  if (m_valuesInRow == m_columns) throw std::logic_error("too many values for " + m_name);
  // Puts a comma before every value except the first. It throws when a value is added outside a
  // row or when the row already has one value per column.
  if (m_valuesInRow++) m_pending.push_back(',');
}

SqlTable& SqlTable::i(int64_t value) {
  beginValue();
  appendInt(m_pending, value);
  return *this;
}

SqlTable& SqlTable::null() {
  beginValue();
  m_pending += "NULL";
  return *this;
}

// Doubles each single quote and backslash-escapes backslash, NUL, newline and CR. For example,
// O'Neil becomes 'O''Neil'.
SqlTable& SqlTable::s(std::string_view text) {
  beginValue();
  m_pending.push_back('\'');
  for (char c : text) {
    switch (c) {
    case '\'': m_pending += "''"; break;
    case '\\': m_pending += "\\\\"; break;
    case '\0': m_pending += "\\0"; break;
    case '\n': m_pending += "\\n"; break;
    case '\r': m_pending += "\\r"; break;
    default: m_pending.push_back(c);
    }
  }
  m_pending.push_back('\'');
  return *this;
}

// Writes the sign, then the integer part and the fraction zero-padded to `scale`. For d(-5, 2):
// units becomes 5, p=100, 5/100=0 and 5%100=5 padded to "05", giving -0.05. With scale 0 no dot is
// written.
SqlTable& SqlTable::d(int64_t units, int scale) {
  beginValue();
  if (units < 0) {
    m_pending.push_back('-');
    units = -units;
  }
  int64_t p = 1;
  for (int k = 0; k < scale; ++k) p *= 10;
  appendInt(m_pending, units / p);
  if (scale > 0) {
    m_pending.push_back('.');
    appendPadded(m_pending, units % p, scale);
  }
  return *this;
}

SqlTable& SqlTable::dateTime(const Moment& at) {
  beginValue();
  int y, mo, d;
  civilFromDays(at.days, y, mo, d);
  m_pending.push_back('\'');
  appendPadded(m_pending, y, 4);
  m_pending.push_back('-');
  appendPadded(m_pending, mo, 2);
  m_pending.push_back('-');
  appendPadded(m_pending, d, 2);
  m_pending.push_back(' ');
  // For example, 3725 seconds gives 01:02:05.
  appendPadded(m_pending, at.seconds / 3600, 2);
  m_pending.push_back(':');
  appendPadded(m_pending, at.seconds / 60 % 60, 2);
  m_pending.push_back(':');
  appendPadded(m_pending, at.seconds % 60, 2);
  m_pending.push_back('\'');
  return *this;
}

SqlTable& SqlTable::date(int64_t days) {
  beginValue();
  int y, mo, d;
  civilFromDays(days, y, mo, d);
  m_pending.push_back('\'');
  appendPadded(m_pending, y, 4);
  m_pending.push_back('-');
  appendPadded(m_pending, mo, 2);
  m_pending.push_back('-');
  appendPadded(m_pending, d, 2);
  m_pending.push_back('\'');
  return *this;
}

// The expression goes into the row exactly as given, without quotes or escaping.
SqlTable& SqlTable::raw(std::string_view sqlExpression) {
  beginValue();
  m_pending += sqlExpression;
  return *this;
}

SqlTable& SqlTable::end() {
  if (!m_inRow) throw std::logic_error("end() without row() in " + m_name);
  if (m_valuesInRow != m_columns)
    throw std::logic_error(m_name + ": " + std::to_string(m_valuesInRow) + " values for " +
                           std::to_string(m_columns) + " columns");
  m_pending.push_back(')');
  m_inRow = false;
  ++m_rows;
  // A statement is written out once it has 1000 rows or its text reaches 512 KiB.
  if (++m_pendingRows >= kMaxRowsPerStatement || m_pending.size() >= kMaxStatementBytes) flush();
  return *this;
}

void SqlTable::flush() {
  // A table with no pending rows writes nothing, so no INSERT without values is ever emitted.
  if (!m_pendingRows) return;
  m_script.write(m_header);
  m_pending += ";\n";
  m_script.write(m_pending);
  m_pending.clear();
  m_pendingRows = 0;
}

// The preamble is written first because the constructor writes it. With foreign key checks off,
// tables can receive rows in any order.
SqlScript::SqlScript(std::FILE* out) : m_out(out) {
  write("-- Demo ERP data\n"
        "SET NAMES utf8mb4;\n"
        "SET FOREIGN_KEY_CHECKS = 0;\n"
        "SET UNIQUE_CHECKS = 0;\n"
        "START TRANSACTION;\n");
}

SqlScript::~SqlScript() = default;

// Looks up the table by name with a linear search. On later calls the columns passed are ignored,
// and an empty list throws only when the table does not exist yet.
SqlTable& SqlScript::table(std::string_view name, std::initializer_list<const char*> columns) {
  for (auto& t : m_tables)
    if (t->name() == name) return *t;
  if (columns.size() == 0) throw std::logic_error("no columns given for " + std::string(name));
  m_tables.emplace_back(new SqlTable(*this, std::string(name), std::vector<std::string>(columns.begin(), columns.end())));
  return *m_tables.back();
}

void SqlScript::finish() {
  // A second call writes nothing more.
  if (m_finished) return;
  for (auto& t : m_tables) {
    if (t->m_inRow) throw std::logic_error("row of " + t->name() + " not ended");
    t->flush();
  }
  write("COMMIT;\nSET UNIQUE_CHECKS = 1;\nSET FOREIGN_KEY_CHECKS = 1;\n");
  m_finished = true;
  if (m_out) std::fflush(m_out);
}

int64_t SqlScript::totalRows() const {
  int64_t n = 0;
  for (auto& t : m_tables) n += t->rowCount();
  return n;
}

void SqlScript::write(std::string_view chunk) {
  if (m_out) {
    // A short write throws, so a script cut off part way through is reported as an error.
    if (std::fwrite(chunk.data(), 1, chunk.size(), m_out) != chunk.size())
      throw std::runtime_error("cannot write the SQL script");
  } else {
    m_text.append(chunk);
  }
}

} // namespace vireo::demo_erp
