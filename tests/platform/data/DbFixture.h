#pragma once
// A fresh database on the private server and one Connection of the data layer on it.
#include <gtest/gtest.h>
#include "TestServer.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/data/DatabaseError.h"

#include <memory>

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        FDatabase = vireo::test::createDatabase("data", "data_admin");
        conn = std::make_unique<Connection>("data_conn");
        conn->SetParams(Params());
        conn->Open();
    }

    void TearDown() override
    {
        conn.reset();
        if (!FDatabase.isEmpty()) vireo::test::dropDatabase(FDatabase, "data_admin");
    }

    ConnectionParams Params() const
    {
        ConnectionParams p;
        p.Socket = vireo::test::serverSocket();
        p.Database = FDatabase;
        p.User = "root";
        return p;
    }

    void Exec(const QString& sql) { conn->ExecSQL(sql); }

    // The rows of one column, in order, read through a second plain query.
    QStringList Column(const QString& sql)
    {
        Dataset q(conn.get());
        q.SetSQL(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) out << (q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString());
        return out;
    }

    std::unique_ptr<Connection> conn;
    QString FDatabase;
};

// The fixture `Base` on a server of its own, started once for the test suite with the server option `Opcao`.
template <class Base, const char* Opcao>
class EmServidorProprio : public Base {
protected:
    static void SetUpTestSuite()
    {
        if (!vireo::test::serverSocket().isEmpty()) servidor = new vireo::test::OwnServer({QString::fromLatin1(Opcao)});
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override
    {
        QSqlDatabase::database("data_admin", false).close();
        if (servidor) vireo::test::useServer(servidor->socket());
        Base::SetUp();
    }
    void TearDown() override
    {
        Base::TearDown();
        QSqlDatabase::database("data_admin", false).close();
        vireo::test::useServer(QString());
    }

    inline static vireo::test::OwnServer* servidor = nullptr;
};
