/*
 * Sets up a database for tests of the filing writer and fills it with raw SQL, stamping every row
 * with company kEmpresa. The writer then writes into a temporary folder. A test calls NovoArquivo
 * and Inserir first, then AbrirModulo, then saida->SalvarArquivo, and reads the result back with
 * LinhasArquivo and DoRegistro. Sped, Valor and UltimoId all run on the named connection
 * "epcout_sped", so each last-insert id belongs to the statement just run.
 */
#pragma once
// A SPED database with one stored EFD Contribuições filing inserted row by row, the data module on it with
// the filing row selected as the editor's caller leaves it, and a program folder for the output.
#include "ConexaoPrograma.h"
#include "app/ShellTestSupport.h"
#include "editor_common/MotivoDaFalha.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

// Lets gtest print QString values in failure messages as quoted UTF-8 text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace saidapc {

// The EMPRESA_CONTROLE value given to every inserted row and to the data module.
inline constexpr int kEmpresa = 5;

class Ambiente {
public:
    Ambiente()
    {
        FSpedDb = shelltest::CreateSped("epcout_sped");
        dbSped = Conectar("epcout_dbSped", FSpedDb);
        dbQuorda = std::make_unique<Connection>("epcout_dbQuorda");  // never opened
    }
    // The writer is built from *dm, so it is destroyed first, before the module it refers to.
    ~Ambiente()
    {
        saida.reset();
        dm.reset();
    }

    static std::unique_ptr<Connection> Conectar(const QString& nome, const QString& banco)
    {
        return vireo::test::ConexaoPrograma(nome, banco);
    }

    // Throws with the statement and the driver's error text, so a failed insert stops the test
    // instead of leaving a row missing.
    void Sped(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database("epcout_sped"));
        if (!q.exec(sql))
            throw std::runtime_error(("statement failed: " + sql + ": " + q.lastError().text()).toStdString());
    }
    QVariant Valor(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database("epcout_sped"));
        // Throws both when the query fails and when it returns no row; only column 0 of the first
        // row is returned.
        if (!q.exec(sql) || !q.next())
            throw std::runtime_error(("query failed: " + sql).toStdString());
        return q.value(0);
    }
    QStringList Linhas(const QString& sql) const
    {
        return vireo::test::queryRows("epcout_sped", sql);
    }
    // LAST_INSERT_ID is kept per connection, and every insert here runs on "epcout_sped", so this
    // returns that connection's last insert.
    int UltimoId() const { return Valor("SELECT LAST_INSERT_ID()").toInt(); }

    // The filing row of an EFD Contribuições filing of January 2024; `colunas`/`valores` add to the defaults.
    int NovoArquivo(const QString& colunas = QString(), const QString& valores = QString())
    {
        // The 17 default columns pair off in order with the 17 values below. SPEDGERADO starts at
        // 0, and the save tests expect a 1 there once the file has been written.
        QString c = "EMPRESA_CONTROLE, SPEDTipo, SPEDGERADO, DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, COD_MUN, "
                    "IND_NAT_PJ, Regstro0001IND_MOV, Registro0110COD_INC_TRIB, Registro0110IND_APRO_CRE, "
                    "Registro0110COD_TIPO_CON, RegistroA001IND_MOV, RegistroC001IND_MOV, RegistroM001IND_MOV";
        QString v = QString::number(kEmpresa) +
                    ", 0, 0, '2024-01-01', '2024-01-31', 'EMPRESA TESTE LTDA', '11222333000181', 'SP', '3550308', "
                    "'00', 0, 1, 1, 1, 0, 0, 0";
        // The extra values are appended without any check, so `valores` must list exactly as many
        // values as `colunas` names.
        if (!colunas.isEmpty()) {
            c += ", " + colunas;
            v += ", " + valores;
        }
        Sped("INSERT INTO REGISTRO0000 (" + c + ") VALUES (" + v + ")");
        return UltimoId();
    }
    int Inserir(const QString& tabela, const QString& colunas, const QString& valores)
    {
        // EMPRESA_CONTROLE is always put first, so callers list only the table's own columns.
        Sped("INSERT INTO `" + tabela + "` (EMPRESA_CONTROLE, " + colunas + ") VALUES (" + QString::number(kEmpresa) +
             ", " + valores + ")");
        return UltimoId();
    }

    // The module as the edit command leaves it: the filing row selected, every register dataset open.
    void AbrirModulo(int registro0000Id)
    {
        dm = std::make_unique<TDMSPEDPISCOFINS>(dbSped.get(), dbQuorda.get(), kEmpresa);
        dm->Tbl0000->Open();
        dm->Tbl0000->SetFilter(QStringLiteral("[Registro0000Id] = %1").arg(registro0000Id));
        dm->Tbl0000->SetFiltered(true);
        for (Dataset* ds : dm->RegisterDatasets())
            ds->Open();
        saida = std::make_unique<TArquivoSpeedFiscalPISCOFINS>(*dm, pasta.path());
    }

    // The written file's lines (Windows-1252, CR LF).
    static QStringList LinhasArquivo(const QString& nome)
    {
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + nome).toStdString());
        QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        // A file ending in CR LF leaves one empty item after the split; removing it makes the list
        // count equal the file's lines.
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }
    // The lines of one register.
    static QStringList DoRegistro(const QStringList& linhas, const QString& reg)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(u'|' + reg + u'|'))
                r << l;
        return r;
    }

    // The writer's output folder, created empty for each Ambiente.
    QTemporaryDir pasta;
    QString FSpedDb;
    std::unique_ptr<Connection> dbSped, dbQuorda;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;
    std::unique_ptr<TArquivoSpeedFiscalPISCOFINS> saida;
};

} // namespace saidapc
