#pragma once
// Databases and ini files for the main-window tests: a "tiny" demo ERP, an empty SPED database, and the two
// ini files in a temporary program folder.
#include "TestServer.h"
#include "demo_erp/DemoErp.h"
#include "demo_erp/SqlScript.h"
#include "platform/data/IniFile.h"
#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace shelltest {

// Runs SQL text in `database` through the command-line client (scripts with many statements).
inline void RunSql(const QString& database, const QByteArray& sql)
{
    QProcess p;
    p.start("mariadb", {"--socket=" + vireo::test::serverSocket(), "--user=root", "--default-character-set=utf8mb4",
                        database});
    if (!p.waitForStarted())
        throw std::runtime_error(("mariadb: " + p.errorString()).toStdString());
    p.write(sql);
    p.closeWriteChannel();
    // A large month's script takes minutes on a busy machine: the test's own time limit bounds the wait, and a
    // script cut short is never taken as loaded.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(("mariadb: " + p.errorString() + ": " + QString::fromUtf8(p.readAllStandardError()))
                                     .toStdString());
}

inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    return f.readAll();
}

// A demo ERP as `options` describe it (its fiscal printer's coupons kept where they say), in a database of its own
// named from `prefix`.
inline QString CreateErp(const QString& connName, const vireo::demo_erp::Options& options,
                         const QString& prefix = QStringLiteral("app_erp"))
{
    const QString db = vireo::test::createDatabase(prefix, connName);
    RunSql(db, ReadFile(VIREO_SOURCE_DIR "/db/erp_schema.sql"));
    vireo::demo_erp::SqlScript script;
    vireo::demo_erp::generate(options, script);
    script.finish();
    RunSql(db, QByteArray::fromStdString(script.text()));
    return db;
}

// A "tiny" demo ERP of one month (January 2024 unless said).
inline QString CreateErp(const QString& connName, int year = 2024, int month = 1, uint64_t seed = 1)
{
    vireo::demo_erp::Options options;
    options.size = vireo::demo_erp::Size::Tiny;
    options.seed = seed;
    options.year = year;
    options.month = month;
    return CreateErp(connName, options);
}

inline QString CreateSped(const QString& connName, const QString& prefix = QStringLiteral("app_sped"))
{
    const QString db = vireo::test::createDatabase(prefix, connName);
    RunSql(db, ReadFile(VIREO_SOURCE_DIR "/db/sped_schema.sql"));
    return db;
}

// Drops the test's ERP and SPED databases (those it created) and closes their connections: the next test opens
// these names on databases of its own.
inline void DropDatabases(const char* erpConn, const QString& erp, const char* spedConn, const QString& sped)
{
    for (const auto& [banco, conexao] : {std::pair(erp, erpConn), std::pair(sped, spedConn)}) {
        if (!banco.isEmpty())
            vireo::test::dropDatabase(banco, conexao);
        QSqlDatabase::database(conexao, false).close();
        QSqlDatabase::removeDatabase(conexao);
    }
}

// "QuordaEFD.ini" with both databases on the private server's socket, and "Vireo.ini" with the company.
inline void WriteIniFiles(const QString& folder, const QString& erpDb, const QString& spedDb, int empresa = 1)
{
    TIniFile ini(QDir(folder).filePath("QuordaEFD.ini"));
    for (const QString& secao : {QString("ERP"), QString("SPED")}) {
        ini.WriteString(secao, "Servidor", "");
        ini.WriteString(secao, "Porta", "");
        ini.WriteString(secao, "Socket", vireo::test::serverSocket());
        ini.WriteString(secao, "Banco", secao == "ERP" ? erpDb : spedDb);
        ini.WriteString(secao, "Usuario", "root");
        ini.WriteString(secao, "Senha", "");
    }
    ini.WriteInteger("HOMOLOGACAO", "VALOR", 0);
    TIniFile vireo(QDir(folder).filePath("Vireo.ini"));
    vireo.WriteString("Integrador", "Id_Empresa", EmbaralharTexto(QString::number(empresa)));
}

// Every box shown while it lives is recorded and answered with `answer`.
class MessageRecorder {
public:
    explicit MessageRecorder(int answer = mrOk)
    {
        FFormer = SetMessageBoxHook([this, answer](const TMessageBoxRequest& r) {
            Messages.push_back(r);
            return answer;
        });
    }
    ~MessageRecorder() { SetMessageBoxHook(FFormer); }
    std::vector<TMessageBoxRequest> Messages;
    QStringList Texts() const
    {
        QStringList t;
        for (const auto& m : Messages)
            t << m.Text;
        return t;
    }

private:
    TMessageBoxHook FFormer;
};

}  // namespace shelltest
