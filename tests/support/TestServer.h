#pragma once
// The private MariaDB server that scripts/test.sh starts for the whole test run.
#include <QString>
#include <QStringList>
#include <QSqlDatabase>

namespace vireo::test {

// Socket of the private server (VIREO_TEST_MYSQL_SOCKET, or the one useServer set); empty when the run has none.
QString serverSocket();

// From now on every helper here (and serverSocket()) works on the server of `socket`; an empty one goes back to
// the run's server. Connections already open stay where they are.
void useServer(const QString& socket);

// A server of the test's own, started by scripts/mariadb.sh in a folder of its own with extra server options
// (e.g. "--innodb-autoinc-lock-mode=2"), stopped and removed with the object. Raises when it does not start.
class OwnServer {
public:
  explicit OwnServer(const QStringList& options);
  ~OwnServer();
  OwnServer(const OwnServer&) = delete;
  OwnServer& operator=(const OwnServer&) = delete;
  QString socket() const { return FSocket; }
  // Stops the server (its sessions are cut), and starts it again on the same folder, data, socket and options.
  // Either may run on a thread of the test's own while the test waits for the server.
  void stop();
  void start();

private:
  QString FFolder, FSocket;
  QStringList FOptions;
};

// A folder for a socket of the test's own whose path stays short however deep TMPDIR is (a socket's path takes 107
// bytes at most): /tmp/vireo-mariadb.XXXXXX, the owner's alone, as scripts/mariadb.sh makes one for a deep server
// folder, with a link "d" to `owner` (a folder of the test's own in TMPDIR) by which scripts/test.sh removes it when
// the run is stopped. Removed with the object; raises when it cannot be made.
class SocketFolder {
public:
  explicit SocketFolder(const QString& owner);
  ~SocketFolder();
  SocketFolder(const SocketFolder&) = delete;
  SocketFolder& operator=(const SocketFolder&) = delete;
  QString filePath(const QString& name) const { return FPath + u'/' + name; }

private:
  QString FPath;
};

// A database of its own for one test: created fresh (dropped first if a former run left it).
// Returns the name; the connection `connName` is opened on it.
QString createDatabase(const QString& prefix, const QString& connName);
void dropDatabase(const QString& name, const QString& connName);

// Opens a QMYSQL connection on the private server; database may be empty.
QSqlDatabase openConnection(const QString& connName, const QString& database = QString());

// The rows a query gives on the connection `connName`, each row's values joined by '|'; throws when it fails.
QStringList queryRows(const QString& connName, const QString& sql);

// The schema of the database that the connection `connName` is on, one sorted line per table (engine, collation),
// column (type, null, default, extra, collation) and indexed column (index, place, uniqueness): two databases of the
// same tables, columns and indexes give the same lines, whatever order their columns were added in.
QStringList schemaOf(const QString& connName);

} // namespace vireo::test

// Skips the calling test when the run has no private server (a plain ctest without scripts/test.sh).
#define VIREO_REQUIRE_SERVER()                                                                 \
  do {                                                                                         \
    if (::vireo::test::serverSocket().isEmpty())                                               \
      GTEST_FAIL() << "VIREO_TEST_MYSQL_SOCKET is not set: run the tests through scripts/test.sh"; \
  } while (0)
