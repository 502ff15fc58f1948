/*
 * Gives tests a private MariaDB server and databases on it. serverSocket picks the socket that
 * every helper uses: the one useServer stored, else VIREO_TEST_MYSQL_SOCKET. OwnServer and
 * SocketFolder own temporary folders and drive scripts/mariadb.sh. createDatabase records each
 * name it makes, and registers dropCreatedDatabases once so those names are dropped when the
 * application object is destroyed, on whatever server serverSocket names then. queryRows and
 * schemaOf turn query results into strings that tests can compare.
 */
#include "TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <stdexcept>

namespace vireo::test {

namespace {
// Databases this process created; dropped when the application object goes, so a long-lived server used
// for many runs does not fill the disk with the leftovers of every test process.
QStringList& createdDatabases() {
  static QStringList names;
  return names;
}

void dropCreatedDatabases() {
  // Nothing to drop when no database was made or the run has no server.
  if (createdDatabases().isEmpty() || serverSocket().isEmpty()) return;
  const QString conn = "vireo_test_cleanup";
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", conn);
    db.setUserName("root");
    db.setConnectOptions("UNIX_SOCKET=" + serverSocket());
    // When the connection fails, nothing is dropped, but the list is still cleared below.
    if (db.open()) {
      QSqlQuery q(db);
      for (const QString& name : createdDatabases()) q.exec("DROP DATABASE IF EXISTS `" + name + "`");
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(conn);
  createdDatabases().clear();
}
} // namespace

namespace {
QString& chosenServer() {
  // Empty means the run's server from the environment.
  static QString socket;
  return socket;
}

QString mariadbScript() {
  const QString root = qEnvironmentVariable("VIREO_SOURCE_DIR", QStringLiteral(VIREO_SOURCE_DIR));
  return root + "/scripts/mariadb.sh";
}

// Runs scripts/mariadb.sh with `arguments`; its output, or an exception with what it said.
QString runMariadbScript(const QStringList& arguments) {
  QProcess p;
  // Running the script through bash means it does not need to be executable.
  p.start("bash", QStringList{mariadbScript()} + arguments);
  // 120000 ms is two minutes; a timeout, a crash or a nonzero exit all throw, with the script's
  // stderr.
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error(("scripts/mariadb.sh " + arguments.join(' ') + ": " + p.readAllStandardError())
                                 .toStdString());
  // For "start", this output is the server's socket path, which is why start compares it.
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}
} // namespace

QString serverSocket() {
  return chosenServer().isEmpty() ? qEnvironmentVariable("VIREO_TEST_MYSQL_SOCKET") : chosenServer();
}

void useServer(const QString& socket) { chosenServer() = socket; }

OwnServer::OwnServer(const QStringList& options) : FOptions(options) {
  // XXXXXX becomes a unique suffix; auto-removal is turned off so the folder outlives this local
  // object, and the destructor removes it.
  QTemporaryDir folder(QDir::tempPath() + "/vireo-test-server-XXXXXX");
  if (!folder.isValid()) throw std::runtime_error("cannot make a folder for the test's own server");
  folder.setAutoRemove(false);
  FFolder = folder.path();
  try {
    FSocket = runMariadbScript(QStringList{"start", FFolder} + options);
  } catch (...) {
    QDir(FFolder).removeRecursively();
    throw;
  }
}

void OwnServer::stop() { runMariadbScript({"stop", FFolder}); }

void OwnServer::start() {
  // The clients of the server keep its socket: one started elsewhere would leave them without it.
  const QString socket = runMariadbScript(QStringList{"start", FFolder} + FOptions);
  if (socket != FSocket)
    throw std::runtime_error(("the server of " + FFolder + " came back on " + socket + ", not " + FSocket).toStdString());
}

OwnServer::~OwnServer() {
  // Clears the selection so later helpers do not keep the socket of a server that is stopping.
  if (serverSocket() == FSocket) useServer(QString());
  // Stop errors are swallowed because a destructor must not throw.
  try {
    runMariadbScript({"stop", FFolder});
  } catch (const std::exception&) {
  }
  QDir(FFolder).removeRecursively();
}

SocketFolder::SocketFolder(const QString& owner) {
  QTemporaryDir folder("/tmp/vireo-mariadb.XXXXXX");
  if (!folder.isValid()) throw std::runtime_error("cannot make a short folder for a socket in /tmp");
  if (!QFile::link(owner, folder.filePath("d")))
    throw std::runtime_error(("cannot link " + folder.path() + " to " + owner).toStdString());
  folder.setAutoRemove(false);
  FPath = folder.path();
}

// The link "d" goes, not what it leads to (removeRecursively follows no link).
SocketFolder::~SocketFolder() { QDir(FPath).removeRecursively(); }

QSqlDatabase openConnection(const QString& connName, const QString& database) {
  // An existing connection is fetched without opening it; its settings are then overwritten.
  QSqlDatabase db = QSqlDatabase::contains(connName) ? QSqlDatabase::database(connName, false)
                                                     : QSqlDatabase::addDatabase("QMYSQL", connName);
  db.setUserName("root");
  db.setPassword(QString());
  db.setDatabaseName(database);
  db.setConnectOptions("UNIX_SOCKET=" + serverSocket());
  // An already-open connection is not reopened, so the new database and socket take effect only on
  // a later open.
  if (!db.isOpen() && !db.open())
    throw std::runtime_error(("cannot connect to the test server: " + db.lastError().text()).toStdString());
  return db;
}

QString createDatabase(const QString& prefix, const QString& connName) {
  // ctest runs test cases in parallel processes: the name carries the process id to stay apart.
  const QString name = QString("%1_%2").arg(prefix).arg(QCoreApplication::applicationPid());
  {
    // The admin connection has no database, since the named one may not exist yet.
    QSqlDatabase admin = openConnection(connName + "_admin");
    QSqlQuery q(admin);
    if (!q.exec("DROP DATABASE IF EXISTS `" + name + "`") ||
        !q.exec("CREATE DATABASE `" + name + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"))
      throw std::runtime_error(q.lastError().text().toStdString());
  }
  if (!createdDatabases().contains(name)) {
    // The post routine is added only with the first name, so it runs once.
    if (createdDatabases().isEmpty()) qAddPostRoutine(dropCreatedDatabases);
    createdDatabases().append(name);
  }
  // The admin handle went out of scope in the block above, so removing its connection leaves no
  // live copy.
  QSqlDatabase::removeDatabase(connName + "_admin");
  // The handle itself is unused; opening connName on the new database is the point.
  QSqlDatabase db = openConnection(connName, name);
  return name;
}

void dropDatabase(const QString& name, const QString& connName) {
  // Passing false keeps the connection from opening, so a closed or unknown connection drops
  // nothing.
  QSqlDatabase db = QSqlDatabase::database(connName, false);
  if (db.isOpen()) {
    QSqlQuery q(db);
    q.exec("DROP DATABASE IF EXISTS `" + name + "`");
  }
}

QStringList queryRows(const QString& connName, const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(connName));
  if (!q.exec(sql)) throw std::runtime_error(("query failed: " + sql + ": " + q.lastError().text()).toStdString());
  QStringList rows;
  while (q.next()) {
    QStringList values;
    // For example, a row (1, 'a', NULL) becomes "1|a|", since a NULL turns into an empty string.
    for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
    rows << values.join(u'|');
  }
  return rows;
}

QStringList schemaOf(const QString& connName) {
  QStringList lines =
      queryRows(connName, "SELECT CONCAT('table ', TABLE_NAME, ' ', ENGINE, ' ', TABLE_COLLATION) "
                          "FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()");
  lines << queryRows(connName, "SELECT CONCAT_WS(' ', 'column', TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, "
                               "IFNULL(COLUMN_DEFAULT, '-'), EXTRA, IFNULL(COLLATION_NAME, '-')) "
                               "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()");
  lines << queryRows(connName, "SELECT CONCAT_WS(' ', 'index', TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, "
                               "NON_UNIQUE) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()");
  // Sorting removes any dependence on the order in which the three queries return rows.
  lines.sort();
  return lines;
}

} // namespace vireo::test
