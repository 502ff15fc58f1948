// A generation at the pace of the server (batched rows and changes, ERP details read ahead and held) stores
// exactly the rows, keys included, that the same generation stores one statement and one query at a time, for
// both kinds of filing, on the demo-sized ERP's January; and it does send far fewer statements. A row or change the
// server refuses long after it was posted is told with the document and register that made it.
#include "store_common/ModuloRegistros.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "platform/data/DbFixture.h"
#include "store_common/RelatorioGeracao.h"

#include "demo_erp/DemoErp.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <map>

namespace {

using geracaotest::Ambiente;

// Every register table, row by row in key order; the filing's creation time is left out.
std::map<QString, QStringList> Registros(const Ambiente& amb)
{
    QSqlDatabase db = QSqlDatabase::database(geracaotest::kSpedConn);
    QSqlQuery tabelas(db);
    EXPECT_TRUE(tabelas.exec("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + amb.sped +
                             "' AND TABLE_NAME LIKE 'REGISTRO%' ORDER BY TABLE_NAME"));
    std::map<QString, QStringList> saida;
    while (tabelas.next()) {
        const QString t = tabelas.value(0).toString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("SELECT * FROM `" + t + "` ORDER BY 1"));
        const QSqlRecord r = q.record();
        while (q.next()) {
            QStringList linha;
            for (int i = 0; i < r.count(); ++i)
                linha << (r.fieldName(i).compare("DATACADASTRO", Qt::CaseInsensitive) == 0
                              ? QString()
                              : q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            saida[t] << linha.join(QChar(0x1F));
        }
    }
    return saida;
}

// The tiny ERP of the test environment replaced by the demo-sized one of the same month.
void ErpDemo(const Ambiente& amb)
{
    QSqlDatabase db = QSqlDatabase::database(geracaotest::kErpConn);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + amb.erp + "'"));
    QStringList tabelas;
    while (q.next())
        tabelas << "`" + q.value(0).toString() + "`";
    ASSERT_TRUE(q.exec("DROP TABLE " + tabelas.join(',')));
    shelltest::RunSql(amb.erp, shelltest::ReadFile(VIREO_SOURCE_DIR "/db/erp_schema.sql"));
    vireo::demo_erp::Options options;
    options.size = vireo::demo_erp::Size::Demo;
    options.seed = 1;
    options.year = 2024;
    options.month = 1;
    vireo::demo_erp::SqlScript script;
    vireo::demo_erp::generate(options, script);
    script.finish();
    shelltest::RunSql(amb.erp, QByteArray::fromStdString(script.text()));
}

// Statements the session of the SPED connection has run so far.
qlonglong Comandos(Connection& sped)
{
    QSqlQuery q(sped.Database());
    q.exec("SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME IN "
           "('COM_STMT_EXECUTE', 'COM_INSERT', 'COM_UPDATE', 'COM_SELECT')");
    return q.next() ? q.value(0).toLongLong() : -1;
}

struct TResultado {
    int Id = 0;
    qlonglong Comandos = 0;
    std::map<QString, QStringList> Linhas;
};

// One generation of `tipo` in a fresh pair of databases, with the speed work on or off.
TResultado Gerar(bool contribuicoes, bool rapida)
{
    Ambiente amb;
    ErpDemo(amb);
    amb.Entrar();
    const bool antes = modulosped::GeracaoRapida;
    modulosped::GeracaoRapida = rapida;
    TResultado r;
    const TDateTime inicio = EncodeDate(2024, 1, 1);
    try {
        if (contribuicoes) {
            TDMSPEDPISCOFINS dm;
            dm._AbreQuery(inicio, DateOf(EndOfTheMonth(inicio)), true);
            const qlonglong c0 = Comandos(*dm.dbSped());
            r.Id = dm.GerarEFDContribuicoes(inicio, DateOf(EndOfTheMonth(inicio)), 0, 0, QString(), 2, 2, "1", "9", 1,
                                            0, true, true);
            r.Comandos = Comandos(*dm.dbSped()) - c0;
        } else {
            TDMSPEDFiscal dm;
            TDMSPEDFiscal2 dm2;
            const TDateTime fim = EncodeDateTime(2024, 1, 31, 23, 59, 59, 999);
            dm._AbreQuery(inicio, fim, true);
            const qlonglong c0 = Comandos(*dm.dbSped());
            r.Id = dm.GerarEFDFiscal(inicio, fim, 0, 0, 0, true, true, false, 3);
            r.Comandos = Comandos(*dm.dbSped()) - c0;
        }
    } catch (...) {
        modulosped::GeracaoRapida = antes;
        throw;
    }
    modulosped::GeracaoRapida = antes;
    r.Linhas = Registros(amb);
    return r;
}

void Comparar(const TResultado& um, const TResultado& lote, int fator)
{
    ASSERT_GT(um.Id, 0);
    EXPECT_EQ(lote.Id, um.Id);
    std::size_t linhas = 0;
    for (const auto& [tabela, esperadas] : um.Linhas) {
        linhas += esperadas.size();
        const auto it = lote.Linhas.find(tabela);
        const QStringList obtidas = it == lote.Linhas.end() ? QStringList() : it->second;
        EXPECT_EQ(obtidas.size(), esperadas.size()) << tabela.toStdString();
        for (int i = 0; i < std::min(obtidas.size(), esperadas.size()); ++i)
            if (obtidas[i] != esperadas[i]) {
                ADD_FAILURE() << tabela.toStdString() << " row " << i + 1 << "\n  one at a time: "
                              << esperadas[i].toStdString() << "\n  batched:       " << obtidas[i].toStdString();
                break;
            }
    }
    EXPECT_EQ(lote.Linhas.size(), um.Linhas.size());
    EXPECT_GT(linhas, 500u);  // the month has documents of every kind, not an empty filing
    // The same rows with a fraction of the statements.
    EXPECT_LT(lote.Comandos * fator, um.Comandos) << lote.Comandos << " against " << um.Comandos;
}

TEST(GeracaoRapida, IcmsIpiStoresTheSameRowsAsOneStatementAtATime)
{
    Comparar(Gerar(false, false), Gerar(false, true), 10);
}

TEST(GeracaoRapida, ContribuicoesStoresTheSameRowsAsOneStatementAtATime)
{
    Comparar(Gerar(true, false), Gerar(true, true), 10);
}

// The documents of a generation post to a filing row and its register rows; the writer flushes every two new rows.
class OrigemDoLote : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        Exec("CREATE TABLE ARQUIVO (ArquivoId INT AUTO_INCREMENT PRIMARY KEY, NOME VARCHAR(10) NULL)");
        Exec("CREATE TABLE ITEM (ItemId INT AUTO_INCREMENT PRIMARY KEY, COD VARCHAR(10) NULL, "
             "VALOR DECIMAL(18,4) NOT NULL)");
        arquivo = std::make_unique<Dataset>(conn.get(), "Arquivo");
        arquivo->SetSQL("SELECT * FROM ARQUIVO");
        arquivo->SetUpdateTable("ARQUIVO", "ArquivoId");
        itens = std::make_unique<Dataset>(conn.get(), "Itens");
        itens->SetSQL("SELECT * FROM ITEM ORDER BY ItemId");
        itens->SetUpdateTable("ITEM", "ItemId");
        arquivo->Open();
        itens->Open();
        modulosped::LinhasPorLote = 2;
    }
    void TearDown() override
    {
        modulosped::LinhasPorLote = 0;
        itens.reset();
        arquivo.reset();
        DbTest::TearDown();
    }

    void Documento(const char* numero, const char* registro)
    {
        relatorio.Documento({QStringLiteral("55"), QStringLiteral("1"), QString::fromLatin1(numero)});
        relatorio.Registro(QString::fromLatin1(registro));
    }
    void NovoItem(const QString& codigo, int valor)
    {
        itens->Append();
        itens->FieldByName("COD").SetAsString(codigo);
        itens->FieldByName("VALOR").SetAsInteger(valor);
        itens->Post();
    }

    geracao::TRelatorioGeracao relatorio;
    std::unique_ptr<Dataset> arquivo, itens;
};

// A change to a stored row that the server refuses only at the end, after the writer sent new rows of later
// documents on its own, names the document and register that made the change.
TEST_F(OrigemDoLote, AChangeRefusedAfterLaterFlushesNamesItsOwnDocument)
{
    geracao::TGeracaoAtiva ativa(relatorio);
    modulosped::TGeracaoRapida rapida(*conn, *arquivo, {arquivo.get(), itens.get()}, {}, nullptr);
    conn->StartTransaction();
    Documento("1", "0000");
    arquivo->Insert();
    arquivo->FieldByName("NOME").SetAsString("A");
    arquivo->Post();
    Documento("2", "C190");
    NovoItem("X", 1);
    NovoItem("Y", 2);  // both stored by the writer
    Documento("3", "C191");
    ASSERT_TRUE(itens->Locate("COD", QStringLiteral("X")));
    itens->Edit();
    itens->FieldByName("VALOR").Clear();  // NOT NULL: refused when it reaches the server
    itens->Post();
    Documento("4", "C195");
    for (int i = 0; i < 5; ++i)
        NovoItem(QStringLiteral("Z%1").arg(i), i);
    QSqlQuery noServidor(conn->Database());  // read past the data layer, which would send what waits
    ASSERT_TRUE(noServidor.exec("SELECT COUNT(*), SUM(VALOR) FROM ITEM") && noServidor.next());
    EXPECT_EQ(noServidor.value(0).toInt(), 6);  // X, Y and four of the later rows went on the writer's own
    EXPECT_EQ(noServidor.value(1).toInt(), 9);  // the change still waits
    Documento("5", "C199");
    EXPECT_THROW(conn->Commit(), EBatchRowError);
    EXPECT_EQ(relatorio.DocumentoAtual().Numero.toStdString(), "3");
    EXPECT_EQ(relatorio.RegistroAtual().toStdString(), "C191");
    conn->Rollback();
}

} // namespace
