#pragma once
// Databases and data modules for the register store tests: an empty SPED database (and, where asked, a "tiny"
// demo ERP of January 2024) on the private server, reached through the program's own connections.
#include "app/ShellTestSupport.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QSqlQuery>
#include <memory>

namespace storetest {

inline constexpr int kEmpresa = 7;

inline std::unique_ptr<Connection> Conectar(const QString& nome, const QString& banco)
{
    auto c = std::make_unique<Connection>(nome);
    ConnectionParams p;
    p.Socket = vireo::test::serverSocket();
    p.Database = banco;
    p.User = "root";
    c->SetParams(p);
    c->Open();
    return c;
}

// One SPED database (and optionally a demo ERP) with both data modules on them.
class Ambiente {
public:
    explicit Ambiente(bool comErp = false)
    {
        FSpedDb = shelltest::CreateSped("store_sql");
        dbSped = Conectar("store_dbSped", FSpedDb);
        if (comErp) {
            FErpDb = shelltest::CreateErp("store_erp_sql");
            dbQuorda = Conectar("store_dbQuorda", FErpDb);
        } else {
            dbQuorda = std::make_unique<Connection>("store_dbQuorda");  // never opened
        }
        dm = std::make_unique<TDMSPEDFiscal>(dbSped.get(), dbQuorda.get(), kEmpresa);
        dm2 = std::make_unique<TDMSPEDFiscal2>(*dm);
    }
    ~Ambiente()
    {
        dm2.reset();
        dm.reset();
    }

    void AbrirRegistros()
    {
        for (Dataset* ds : dm->RegisterDatasets())
            ds->Open();
    }

    // A scalar of the SPED database, read beside the modules.
    qlonglong Sped(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database("store_sql"));
        if (!q.exec(sql) || !q.next())
            throw std::runtime_error(("query failed: " + sql).toStdString());
        return q.value(0).toLongLong();
    }
    qlonglong Erp(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database("store_erp_sql"));
        if (!q.exec(sql) || !q.next())
            throw std::runtime_error(("query failed: " + sql).toStdString());
        return q.value(0).toLongLong();
    }
    void ExecSped(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database("store_sql"));
        if (!q.exec(sql))
            throw std::runtime_error(("statement failed: " + sql).toStdString());
    }
    void ExecErp(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database("store_erp_sql"));
        if (!q.exec(sql))
            throw std::runtime_error(("statement failed: " + sql).toStdString());
    }

    // Inserts and posts a filing row of the module; returns its key.
    qlonglong NovoArquivo(const QString& inicio = "2024-01-01")
    {
        Dataset& t = *dm->Tbl0000;
        if (!t.Active())
            t.Open();
        t.Insert();
        t.FieldByName("EMPRESA_CONTROLE").SetAsInteger(kEmpresa);
        t.FieldByName("SPEDTipo").SetAsInteger(1);
        t.FieldByName("SPEDGERADO").SetAsInteger(0);
        t.FieldByName("DT_INI").SetAsString(inicio);
        t.Post();
        return t.FieldByName("Registro0000Id").AsLargeInt();
    }

    // Inserts and posts one row into `ds` under its master's current row; returns its key.
    static qlonglong NovaLinha(Dataset& ds, const QString& coluna = QString(), const QVariant& valor = QVariant())
    {
        if (!ds.Active())
            ds.Open();
        ds.Insert();
        if (!coluna.isEmpty())
            ds.FieldByName(coluna).SetValue(valor);
        ds.Post();
        return ds.FieldByName(ds.KeyField()).AsLargeInt();
    }

    QString FSpedDb, FErpDb;
    std::unique_ptr<Connection> dbSped, dbQuorda;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
};

} // namespace storetest
