#pragma once
// A SPED database with one stored EFD ICMS/IPI filing, an ERP database with the PARAMETRO table, both data
// modules on them with the filing row selected as the editor's caller leaves it, and a program folder.
#include "ConexaoPrograma.h"
#include "app/ShellTestSupport.h"
#include "editor_common/MotivoDaFalha.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace arquivotest {

using gravacaotest::Motivo;

inline constexpr int kEmpresa = 3;

class Ambiente {
public:
    Ambiente()
    {
        FSpedDb = shelltest::CreateSped("txtout_sped");
        FErpDb = vireo::test::createDatabase("txtout_erp", "txtout_erp");
        Erp("CREATE TABLE PARAMETRO (PARAMETRO_CONTROLE INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
            "DESCRICAO VARCHAR(60) NOT NULL, TIPO_VALOR VARCHAR(1) NULL, VALOR_INTEIRO INT NULL)");
        dbSped = Conectar("txtout_dbSped", FSpedDb);
        dbQuorda = Conectar("txtout_dbQuorda", FErpDb);
    }
    ~Ambiente()
    {
        saida.reset();
        dm2.reset();
        dm.reset();
    }

    static std::unique_ptr<Connection> Conectar(const QString& nome, const QString& banco)
    {
        return vireo::test::ConexaoPrograma(nome, banco);
    }

    void Sped(const QString& sql) const { Executar("txtout_sped", sql); }
    void Erp(const QString& sql) const { Executar("txtout_erp", sql); }
    QVariant SpedValor(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database("txtout_sped"));
        if (!q.exec(sql) || !q.next())
            throw std::runtime_error(("query failed: " + sql).toStdString());
        return q.value(0);
    }
    QStringList SpedLinhas(const QString& sql) const
    {
        return vireo::test::queryRows("txtout_sped", sql);
    }
    // The last key inserted on the SPED test connection.
    int UltimoId() const { return SpedValor("SELECT LAST_INSERT_ID()").toInt(); }

    // The filing row: columns given as "name", value SQL text.
    int NovoArquivo(const QString& colunas, const QString& valores)
    {
        Sped("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo, SPEDGERADO, " + colunas + ") VALUES (" +
             QString::number(kEmpresa) + ", 1, 0, " + valores + ")");
        return UltimoId();
    }
    int Inserir(const QString& tabela, const QString& colunas, const QString& valores)
    {
        Sped("INSERT INTO `" + tabela + "` (EMPRESA_CONTROLE, " + colunas + ") VALUES (" + QString::number(kEmpresa) +
             ", " + valores + ")");
        return UltimoId();
    }

    // The modules as the edit command leaves them: the filing row selected, every register dataset open.
    void AbrirModulos(int registro0000Id)
    {
        dm = std::make_unique<TDMSPEDFiscal>(dbSped.get(), dbQuorda.get(), kEmpresa);
        dm2 = std::make_unique<TDMSPEDFiscal2>(*dm);
        dm->Tbl0000->Open();
        dm->Tbl0000->SetFilter(QStringLiteral("[Registro0000Id] = %1").arg(registro0000Id));
        dm->Tbl0000->SetFiltered(true);
        for (Dataset* ds : dm->RegisterDatasets())
            ds->Open();
        saida = std::make_unique<TArquivoSpeedFiscalICMS>(*dm, *dm2, pasta.path());
    }

    // The written file's lines (Windows-1252, CR LF).
    static QStringList LinhasArquivo(const QString& nome)
    {
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + nome).toStdString());
        QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }

    QTemporaryDir pasta;
    QString FSpedDb, FErpDb;
    std::unique_ptr<Connection> dbSped, dbQuorda;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
    std::unique_ptr<TArquivoSpeedFiscalICMS> saida;

private:
    static void Executar(const QString& conexao, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conexao));
        if (!q.exec(sql))
            throw std::runtime_error(("statement failed: " + sql + ": " + q.lastError().text()).toStdString());
    }
};

} // namespace arquivotest
