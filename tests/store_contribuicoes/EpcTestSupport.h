#pragma once
// Databases and the EFD Contribuições data module for the register store tests: an empty SPED database (and,
// where asked, a "tiny" demo ERP of January 2024) on the private server, reached through the program's own
// connections.
#include "app/ShellTestSupport.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <QSqlQuery>
#include <QVariant>
#include <memory>

namespace epctest {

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

class Ambiente {
public:
    explicit Ambiente(bool comErp = false)
    {
        FSpedDb = shelltest::CreateSped("epc_sql");
        dbSped = Conectar("epc_dbSped", FSpedDb);
        if (comErp) {
            FErpDb = shelltest::CreateErp("epc_erp_sql");
            dbQuorda = Conectar("epc_dbQuorda", FErpDb);
        } else {
            dbQuorda = std::make_unique<Connection>("epc_dbQuorda");  // never opened
        }
        dm = std::make_unique<TDMSPEDPISCOFINS>(dbSped.get(), dbQuorda.get(), kEmpresa);
    }
    ~Ambiente() { dm.reset(); }

    void AbrirRegistros()
    {
        for (Dataset* ds : dm->RegisterDatasets())
            ds->Open();
    }

    // A value of the SPED (or ERP) database, read beside the module.
    QVariant Sped(const QString& sql) const { return Ler("epc_sql", sql); }
    QVariant Erp(const QString& sql) const { return Ler("epc_erp_sql", sql); }
    qlonglong Contar(const QString& sql) const { return Sped(sql).toLongLong(); }
    void ExecSped(const QString& sql) const { Executar("epc_sql", sql); }
    void ExecErp(const QString& sql) const { Executar("epc_erp_sql", sql); }

    // Inserts and posts an EFD Contribuições filing row of the module; returns its key.
    qlonglong NovoArquivo(int incidencia = 1, const QString& natPJ = "00")
    {
        Dataset& t = *dm->Tbl0000;
        if (!t.Active())
            t.Open();
        t.Insert();
        t.FieldByName("SPEDTipo").SetAsInteger(0);
        t.FieldByName("SPEDGERADO").SetAsInteger(0);
        t.FieldByName("DT_INI").SetAsString("2024-01-01");
        t.FieldByName("DT_FIN").SetAsString("2024-01-31");
        t.FieldByName("Registro0110COD_INC_TRIB").SetAsInteger(incidencia);
        t.FieldByName("IND_NAT_PJ").SetAsString(natPJ);
        t.FieldByName("IND_SIT_ESP").SetAsInteger(0);
        t.Post();
        return t.FieldByName("Registro0000Id").AsLargeInt();
    }

    // Inserts and posts one row into `ds` under its master's current row, with the given columns; returns its key.
    static qlonglong NovaLinha(Dataset& ds, std::initializer_list<std::pair<const char*, QVariant>> colunas = {})
    {
        if (!ds.Active())
            ds.Open();
        ds.Insert();
        for (const auto& [coluna, valor] : colunas)
            ds.FieldByName(QString::fromLatin1(coluna)).SetValue(valor);
        ds.Post();
        return ds.FieldByName(ds.KeyField()).AsLargeInt();
    }

    QString FSpedDb, FErpDb;
    std::unique_ptr<Connection> dbSped, dbQuorda;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;

private:
    static QVariant Ler(const char* conexao, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conexao));
        if (!q.exec(sql) || !q.next())
            throw std::runtime_error(("query failed: " + sql).toStdString());
        return q.value(0);
    }
    static void Executar(const char* conexao, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conexao));
        if (!q.exec(sql))
            throw std::runtime_error(("statement failed: " + sql).toStdString());
    }
};

} // namespace epctest
