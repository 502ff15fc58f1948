#pragma once
// Test helpers for the ERP database: schema and demo data loaded through the MariaDB client (as the demo script
// does), and the query catalogue of tests/data/erp/queries.sql.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdio>
#include <stdexcept>

#include <QCoreApplication>
#include <QFileInfo>

#include "TestServer.h"

namespace vireo::test::erp {

inline QString sourcePath(const QString& relative) { return QString(VIREO_SOURCE_DIR) + "/" + relative; }

// Runs an SQL script on the private server with the command-line client; throws with the client's message.
inline void runScript(const QString& database, const QByteArray& sql) {
  QString client = QStandardPaths::findExecutable("mariadb");
  if (client.isEmpty()) client = QStandardPaths::findExecutable("mysql");
  if (client.isEmpty()) throw std::runtime_error("the MariaDB command-line client is not installed");
  QProcess p;
  p.start(client, {"--no-defaults", "--socket=" + serverSocket(), "-uroot", "--default-character-set=utf8mb4", database});
  if (!p.waitForStarted()) throw std::runtime_error("cannot start the MariaDB client");
  p.write(sql);
  p.closeWriteChannel();
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error(("script failed: " + p.readAllStandardError().left(2000)).toStdString());
}

inline QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + path).toStdString());
  return f.readAll();
}

// The generator program of this build tree (tests/db/<test> -> src/demo_erp/vireo-demo-erp).
inline QString generatorPath() {
  const QString path = QCoreApplication::applicationDirPath() + "/../../src/demo_erp/vireo-demo-erp";
  if (!QFileInfo(path).isExecutable()) throw std::runtime_error(("build vireo-demo-erp first: " + path).toStdString());
  return path;
}

struct GeneratorRun {
  int exitCode = -1;
  QByteArray out, err;
};

inline GeneratorRun runGenerator(const QStringList& args) {
  QProcess p;
  p.start(generatorPath(), args);
  GeneratorRun r;
  if (!p.waitForFinished(600000)) throw std::runtime_error("vireo-demo-erp did not finish");
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

// The demo data of March 2026 for a size ("tiny", "demo" or "large").
inline QByteArray demoScript(const QString& size, int seed = 1) {
  const GeneratorRun r = runGenerator({"--size", size, "--seed", QString::number(seed), "--period", "2026-03"});
  if (r.exitCode != 0) throw std::runtime_error(("vireo-demo-erp failed: " + r.err).toStdString());
  return r.out;
}

// A fresh database with the ERP schema and the demo data of `size` for March 2026; `connName` is opened on it.
inline QString createDemoErp(const QString& prefix, const QString& connName, const QString& size) {
  const QString name = createDatabase(prefix, connName);
  runScript(name, readFile(sourcePath("db/erp_schema.sql")));
  runScript(name, demoScript(size));
  return name;
}

// --- the query catalogue -----------------------------------------------------------------------------------------

struct CatalogueQuery {
  QString name;
  bool expectRows = false;
  QVector<QPair<QString, QString>> params;  // name, sample value as written
  QString sql;
};

inline QVector<CatalogueQuery> readCatalogue(const QString& path) {
  QVector<CatalogueQuery> out;
  const QStringList lines = QString::fromUtf8(readFile(path)).split('\n');
  static const QRegularExpression queryLine(R"(^--\s*@query\s+(\S+)(\s+rows)?\s*$)");
  static const QRegularExpression paramLine(R"(^--\s*@param\s+(\w+)\s*=\s*(.+?)\s*$)");
  CatalogueQuery* current = nullptr;
  for (const QString& line : lines) {
    if (auto m = queryLine.match(line); m.hasMatch()) {
      out.push_back({m.captured(1), !m.captured(2).isEmpty(), {}, {}});
      current = &out.back();
    } else if (auto m = paramLine.match(line); m.hasMatch() && current) {
      current->params.push_back({m.captured(1), m.captured(2)});
    } else if (current && !line.startsWith("--") && !(current->sql.isEmpty() && line.trimmed().isEmpty())) {
      current->sql += line + '\n';
    }
  }
  for (auto& q : out) {
    q.sql = q.sql.trimmed();
    if (q.sql.endsWith(';')) q.sql.chop(1);
  }
  return out;
}

// The statement with every :NAME outside quotes replaced by "?" and comments removed, and the names in order.
inline QString positional(const QString& sql, QStringList& names) {
  QString out;
  const int n = int(sql.size());
  for (int k = 0; k < n;) {
    const QChar c = sql[k];
    if (c == '\'' || c == '"' || c == '`') {
      const int end = sql.indexOf(c, k + 1);
      const int stop = end < 0 ? n : end + 1;
      out += sql.mid(k, stop - k);
      k = stop;
    } else if (c == '/' && k + 1 < n && sql[k + 1] == '*') {
      // Dropped: the driver would take a ":NAME" inside a comment for a placeholder.
      const int end = sql.indexOf("*/", k + 2);
      out += ' ';
      k = end < 0 ? n : end + 2;
    } else if (c == ':' && k + 1 < n && (sql[k + 1].isLetter() || sql[k + 1] == '_')) {
      int e = k + 1;
      while (e < n && (sql[e].isLetterOrNumber() || sql[e] == '_')) ++e;
      names << sql.mid(k + 1, e - k - 1);
      out += '?';
      k = e;
    } else {
      out += c;
      ++k;
    }
  }
  return out;
}

// A sample value: NULL, 'text', a number, or "(SELECT ...)" evaluated on the database.
inline QVariant sampleValue(QSqlDatabase& db, const QString& v, QString& error) {
  if (v.compare("NULL", Qt::CaseInsensitive) == 0) return QVariant();
  if (v.startsWith('\'') && v.endsWith('\'') && v.size() >= 2) return v.mid(1, v.size() - 2);
  if (v.startsWith('(')) {
    QSqlQuery q(db);
    if (!q.exec("SELECT " + v) || !q.next()) {
      error = "sample " + v + ": " + q.lastError().text();
      return {};
    }
    if (q.value(0).isNull()) error = "sample " + v + " finds nothing";
    return q.value(0);
  }
  bool ok = false;
  const qlonglong n = v.toLongLong(&ok);
  if (!ok) error = "bad sample value " + v;
  return n;
}

// Prepares and runs one catalogue query; returns the error text (empty on success) and the number of rows read.
inline QString runCatalogueQuery(QSqlDatabase& db, const CatalogueQuery& q, int& rows) {
  QStringList names;
  const QString sql = positional(q.sql, names);
  QVariantList values;
  for (const QString& name : names) {
    bool found = false;
    for (const auto& [param, text] : q.params)
      if (param.compare(name, Qt::CaseInsensitive) == 0) {
        QString error;
        values << sampleValue(db, text, error);
        if (!error.isEmpty()) return error;
        found = true;
        break;
      }
    if (!found) return "no sample value for :" + name;
  }
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.prepare(sql)) return "prepare: " + query.lastError().text();
  for (const QVariant& v : values) query.addBindValue(v);
  if (!query.exec()) return query.lastError().text();
  rows = 0;
  if (query.isSelect())
    while (query.next()) ++rows;
  return {};
}

} // namespace vireo::test::erp
