// Deleting a filing with every register of it (one transaction), and deleting the items no document uses.
#include "SessaoRival.h"
#include "StoreTestSupport.h"

#include "app_common/uFrmProgresso.h"
#include "platform/data/DatabaseError.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <QSqlError>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <set>
#include <tuple>

using storetest::Ambiente;

namespace {

// Every row of the SPED database: by table and key, the whole row as text and the filing it reaches through its
// parents' keys (its own Registro0000Id, or that of the row a Registro<code>Id of it names, and so on up; 0 when
// it reaches none).
struct TLinhaSped {
    QString Texto;
    qlonglong Arquivo = 0;
};
using TRetrato = std::map<QString, std::map<qlonglong, TLinhaSped>>;

TRetrato Retrato(const QString& conexao)
{
    QSqlDatabase db = QSqlDatabase::database(conexao);
    QSqlQuery tabelas(db);
    // Not the program's settings, nor what another session of the test keeps (SessaoRival.h).
    EXPECT_TRUE(tabelas.exec("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_NAME NOT IN ('PARAMETRO', 'RIVAL_PESO')"));
    TRetrato r;
    // Per row: the parent tables and keys it names.
    std::map<std::pair<QString, qlonglong>, std::vector<std::pair<QString, qlonglong>>> pais;
    while (tabelas.next()) {
        const QString tabela = tabelas.value(0).toString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("SELECT * FROM `" + tabela + "`")) << q.lastError().text().toStdString();
        const QSqlRecord rec = q.record();
        while (q.next()) {
            QStringList texto;
            for (int i = 0; i < rec.count(); ++i)
                texto << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            const qlonglong chave = q.value(0).toLongLong();
            r[tabela][chave].Texto = texto.join(QLatin1Char('|'));
            for (int i = 1; i < rec.count(); ++i) {
                const QString coluna = rec.fieldName(i);
                const bool ligacao = coluna.startsWith(QLatin1String("Registro")) && coluna.endsWith(QLatin1String("Id"));
                if (ligacao && !q.isNull(i))
                    pais[{tabela, chave}].emplace_back("REGISTRO" + coluna.mid(8, coluna.size() - 10).toUpper(),
                                                       q.value(i).toLongLong());
            }
        }
    }
    std::function<qlonglong(const QString&, qlonglong)> arquivo = [&](const QString& tabela, qlonglong chave) {
        if (tabela == QLatin1String("REGISTRO0000"))
            return r[tabela].count(chave) ? chave : 0;
        qlonglong achado = 0;
        for (const auto& [pai, chavePai] : pais[{tabela, chave}])
            if (r.count(pai) && r[pai].count(chavePai))
                if (const qlonglong a = arquivo(pai, chavePai)) {
                    EXPECT_TRUE(achado == 0 || achado == a) << tabela.toStdString() << " " << chave;
                    achado = a;
                }
        return achado;
    };
    for (auto& [tabela, linhas] : r)
        for (auto& [chave, linha] : linhas)
            linha.Arquivo = arquivo(tabela, chave);
    return r;
}

// What a filing's delete may change: the rows of that filing go, every other row stays as it was.
void ConfereExclusao(const TRetrato& antes, const TRetrato& depois, qlonglong excluido)
{
    int doExcluido = 0;
    for (const auto& [tabela, linhas] : antes)
        for (const auto& [chave, linha] : linhas) {
            const auto t = depois.find(tabela);
            const bool resta = t != depois.end() && t->second.count(chave);
            if (linha.Arquivo == excluido) {
                ++doExcluido;
                EXPECT_FALSE(resta) << tabela.toStdString() << " " << chave << " of the deleted filing";
            } else {
                ASSERT_TRUE(resta) << tabela.toStdString() << " " << chave << " of filing " << linha.Arquivo;
                EXPECT_EQ(t->second.at(chave).Texto, linha.Texto) << tabela.toStdString();
            }
        }
    EXPECT_GT(doExcluido, 1);
    for (const auto& [tabela, linhas] : depois)
        for (const auto& [chave, linha] : linhas)
            EXPECT_TRUE(antes.count(tabela) && antes.at(tabela).count(chave)) << tabela.toStdString() << " " << chave;
}

class ExclusaoArquivoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        amb->AbrirRegistros();
    }
    void TearDown() override { amb.reset(); }

    // Every register table of the filing (and the IPI kept of its items), parents before children.
    std::vector<Dataset*> TodosOsRegistros() const
    {
        TDMSPEDFiscal& dm = *amb->dm;
        TDMSPEDFiscal2& dm2 = *amb->dm2;
        return {dm.Tbl0150,  dm.Tbl0190,  dm.Tbl0200,  dm.Tbl0210,  dm.Tbl0400,  dm.Tbl0450,  dm.Tbl0460,
                dm.TblC100,  dm.TblC105,  dm.TblC110,  dm.TblC114,  dm.TblC115,  dm.TblC116,  dm.TblC120,
                dm.TblC130,  dm.TblC140,  dm.TblC141,  dm.TblC170,  dm.TblC171,  dm.TblC176,  dm.TblC190,
                dm.TblIPIDoItem,
                dm.tblC001,  dm.tblC400,  dm.tblC405,  dm.tblC410,  dm.tblC420,  dm.tblC425,  dm.tblC460,
                dm.tblC470,  dm.tblC490,  dm.tblC990,  dm.TblC500,  dm.TblC510,  dm.TblC590,  dm.TblE100,
                dm.TblE116,  dm.TblE200,  dm.TblE250,  dm.TblE500,  dm.TblE510,  dm.TblH005,  dm.TblH010,
                dm.TblH020,  dm.Tbl1010,  dm.Tbl1300,  dm.Tbl1310,  dm.Tbl1320,  dm.Tbl1350,  dm.Tbl1360,
                dm.Tbl1370,  dm.Tbl1600,  dm.Tbl9900,  dm2.TblC800, dm2.TblC850, dm2.TblC860, dm2.TblC890,
                dm2.TblD100, dm2.TblD190, dm2.TblD195, dm2.TblD197, dm2.TblD500, dm2.TblD590, dm2.TblK100,
                dm2.TblK200, dm2.TblK220, dm2.TblK230, dm2.TblK235, dm2.TblK250, dm2.TblK255, dm2.TblK280};
    }

    // A filing with one row in every register table; the key of each row by table.
    std::map<QString, qlonglong> ArquivoCompleto()
    {
        std::map<QString, qlonglong> chaves;
        chaves["REGISTRO0000"] = amb->NovoArquivo();
        for (Dataset* ds : TodosOsRegistros())
            chaves[ds->UpdateTable()] = Ambiente::NovaLinha(*ds);
        return chaves;
    }

    // An EFD Contribuições filing of `empresa` with a row in every register table of its kind; its key.
    static qlonglong ArquivoContribuicoes(TDMSPEDPISCOFINS& m, int empresa)
    {
        Dataset& t = *m.Tbl0000;
        if (!t.Active())
            t.Open();
        t.Insert();
        t.FieldByName("SPEDTipo").SetAsInteger(0);
        t.FieldByName("DT_INI").SetAsString("2024-01-01");
        t.FieldByName("EMPRESA_CONTROLE").SetAsInteger(empresa);
        t.Post();
        const qlonglong id = t.FieldByName("Registro0000Id").AsLargeInt();
        for (Dataset* ds :
             {m.Tbl0140, m.Tbl0150, m.Tbl0190, m.Tbl0200, m.Tbl0205, m.Tbl0400, m.Tbl0450, m.Tbl0500, m.Tbl0600,
              m.TblA010, m.TblA100, m.TblA110, m.TblA120, m.TblA170, m.TblC010, m.TblC400, m.TblC405, m.TblC481,
              m.TblC485, m.TblCupomECFGeradoC405, m.TblC490, m.TblC491, m.TblC495, m.TblReducaoZImportada,
              m.TblCupomECFGeradoC490, m.TblC990, m.TblC100, m.TblC110, m.TblC120, m.TblC170, m.TblC180, m.TblC181,
              m.TblC185, m.TblC190, m.TblC191, m.TblC195, m.TblC199, m.TblC500, m.TblC501, m.TblC505, m.TblC800,
              m.TblC810, m.TblC820, m.TblC860, m.TblC870, m.TblC880, m.TblM100, m.TblM105, m.TblM200, m.TblM210,
              m.TblM400, m.TblM410, m.TblM500, m.TblM505, m.TblM600, m.TblM610, m.TblM800, m.TblM810, m.Tbl9900})
            Ambiente::NovaLinha(*ds);
        return id;
    }

    // The key column of a table: its dataset's (a table that is no register has a name of its own).
    QString Chave(const QString& tabela) const
    {
        for (Dataset* ds : TodosOsRegistros())
            if (ds->UpdateTable() == tabela)
                return ds->KeyField();
        return "Registro" + tabela.mid(8) + "Id";
    }
    qlonglong Linhas(const QString& tabela) const { return amb->Sped("SELECT COUNT(*) FROM `" + tabela + "`"); }

    std::unique_ptr<Ambiente> amb;
};

TEST_F(ExclusaoArquivoTest, DeletesEveryRegisterOfTheFilingAndNothingOfAnother)
{
    TDMSPEDFiscal& dm = *amb->dm;
    const auto primeiro = ArquivoCompleto();
    const auto segundo = ArquivoCompleto();
    ASSERT_EQ(primeiro.size(), 72u);
    for (const auto& [tabela, chave] : primeiro)
        ASSERT_EQ(Linhas(tabela), 2) << tabela.toStdString();
    // Rows of an EFD Contribuições filing in the shared tables: not seen, not deleted.
    amb->ExecSped("INSERT INTO REGISTRO0150 (Registro0140Id, COD_PART) VALUES (1, 'EPC')");
    amb->ExecSped("INSERT INTO REGISTROC100 (RegistroC010Id, NUM_DOC) VALUES (1, 'EPC')");
    amb->ExecSped("INSERT INTO REGISTROC190 (RegistroC010Id, CFOP) VALUES (1, '5102')");
    dm.Tbl0150->Refresh();
    EXPECT_EQ(dm.Tbl0150->RecordCount(), 1);
    const int linhasC = dm.FLinhasC;

    ASSERT_TRUE(dm.Tbl0000->Locate("Registro0000Id", primeiro.at("REGISTRO0000")));
    dm.ExcluirArquivo();

    for (const auto& [tabela, chave] : segundo) {
        SCOPED_TRACE(tabela.toStdString());
        const bool compartilhada = tabela == "REGISTRO0150" || tabela == "REGISTROC100" || tabela == "REGISTROC190";
        EXPECT_EQ(Linhas(tabela), compartilhada ? 2 : 1);
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM `%1` WHERE `%2` = %3").arg(tabela, Chave(tabela)).arg(chave)),
                  1);
    }
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE COD_PART = 'EPC'"), 1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE NUM_DOC = 'EPC'"), 1);
    // The opener and coupon rows are counted back, as their own deletes count them: C001, C400 to C490.
    EXPECT_EQ(dm.FLinhasC, linhasC - 9);
    EXPECT_EQ(FrmProgresso, nullptr);
    EXPECT_FALSE(amb->dbSped->InTransaction());
    EXPECT_EQ(dm.Tbl0000->RecordCount(), 1);
}

// Two filings of each kind of one period and company, and one of each of another company, each with rows in every
// register table (and rows of no filing): deleting one takes exactly its rows, reached through every parent key,
// and leaves every other row byte for byte. Deleted one after the other, the last rows of a kind go with the last
// filing of it.
TEST_F(ExclusaoArquivoTest, OnlyTheDeletedFilingsRowsGoWhateverTheirKindOrCompany)
{
    TDMSPEDFiscal& dm = *amb->dm;
    TDMSPEDPISCOFINS epc(amb->dbSped.get(), amb->dbQuorda.get(), storetest::kEmpresa);
    TDMSPEDFiscal outraEmpresa(amb->dbSped.get(), amb->dbQuorda.get(), storetest::kEmpresa + 1);
    TDMSPEDFiscal2 outraEmpresa2(outraEmpresa);
    TDMSPEDPISCOFINS epcOutraEmpresa(amb->dbSped.get(), amb->dbQuorda.get(), storetest::kEmpresa + 1);

    const qlonglong icms1 = ArquivoCompleto().at("REGISTRO0000");
    const qlonglong epc1 = ArquivoContribuicoes(epc, storetest::kEmpresa);
    const qlonglong icms2 = ArquivoCompleto().at("REGISTRO0000");
    const qlonglong epc2 = ArquivoContribuicoes(epc, storetest::kEmpresa);
    outraEmpresa.Tbl0000->Open();
    outraEmpresa.Tbl0000->Insert();
    outraEmpresa.Tbl0000->FieldByName("SPEDTipo").SetAsInteger(1);
    outraEmpresa.Tbl0000->FieldByName("EMPRESA_CONTROLE").SetAsInteger(storetest::kEmpresa + 1);
    outraEmpresa.Tbl0000->Post();
    for (Dataset* ds : {outraEmpresa.Tbl0150, outraEmpresa.TblC100, outraEmpresa.TblC170, outraEmpresa.tblC400,
                        outraEmpresa.tblC405, outraEmpresa.tblC420, outraEmpresa.tblC425, outraEmpresa2.TblK100,
                        outraEmpresa2.TblK230, outraEmpresa2.TblK235})
        Ambiente::NovaLinha(*ds);
    ArquivoContribuicoes(epcOutraEmpresa, storetest::kEmpresa + 1);
    // Rows of no filing: a parent key never given, and one of a row that is gone.
    amb->ExecSped("INSERT INTO REGISTROC170 (RegistroC100Id, COD_ITEM) VALUES (0, 'SEM')");
    amb->ExecSped("INSERT INTO REGISTROC491 (RegistroC490Id, COD_ITEM) VALUES (999999, 'ORFAO')");

    const auto excluir = [&](auto& modulo, qlonglong id) {
        SCOPED_TRACE(id);
        const TRetrato antes = Retrato("store_sql");
        modulo.Tbl0000->Refresh();
        ASSERT_TRUE(modulo.Tbl0000->Locate("Registro0000Id", id));
        modulo.ExcluirArquivo();
        ConfereExclusao(antes, Retrato("store_sql"), id);
        EXPECT_FALSE(amb->dbSped->InTransaction());
    };
    excluir(dm, icms1);
    excluir(epc, epc2);
    excluir(dm, icms2);
    excluir(epc, epc1);

    // Of this company only the rows of no filing are left; the other company's filings are whole.
    const TRetrato fim = Retrato("store_sql");
    std::set<qlonglong> arquivos;
    for (const auto& [tabela, linhas] : fim)
        for (const auto& [chave, linha] : linhas)
            arquivos.insert(linha.Arquivo);
    EXPECT_EQ(arquivos.size(), 3u);  // 0 and the other company's two
    EXPECT_EQ(fim.at("REGISTROC170").size(), 3u);  // one of each filing of the other company, and the orphan
    EXPECT_EQ(fim.at("REGISTROC491").size(), 2u);
}

// The progress window names each table as its rows go and moves per table and per step, children before their
// parents: seen where a table takes long enough for the window to show it (a delete slowed by a trigger).
TEST_F(ExclusaoArquivoTest, TheProgressWindowMovesTableByTable)
{
    TDMSPEDPISCOFINS epc(amb->dbSped.get(), amb->dbQuorda.get(), storetest::kEmpresa);
    const qlonglong icms = ArquivoCompleto().at("REGISTRO0000");
    epc.Tbl0000->Open();
    epc.Tbl0000->Insert();
    epc.Tbl0000->FieldByName("SPEDTipo").SetAsInteger(0);
    epc.Tbl0000->Post();
    const qlonglong contribuicoes = epc.Tbl0000->FieldByName("Registro0000Id").AsLargeInt();
    for (Dataset* ds : {epc.TblM800, epc.TblM810, epc.TblC010, epc.TblC100, epc.TblC170})
        Ambiente::NovaLinha(*ds);
    for (const char* tabela : {"REGISTRO9900", "REGISTROC425", "REGISTROM810", "REGISTROC170"})
        amb->ExecSped(QString("CREATE TRIGGER lento_%1 BEFORE DELETE ON %1 FOR EACH ROW SET @lento = SLEEP(0.3)")
                          .arg(tabela));

    using TVisto = std::tuple<QString, qint64, qint64, qint64, qint64>;  // message, bar 1 at / of, bar 2 at / of
    std::set<TVisto> vistos;
    QObject dono;
    std::function<void()> vigiar = [&] {
        QMetaObject::invokeMethod(
            &dono,
            [&] {
                if (FrmProgresso)
                    vistos.emplace(FrmProgresso->Message(), FrmProgresso->Atual(1), FrmProgresso->Total(1),
                                   FrmProgresso->Atual(2), FrmProgresso->Total(2));
                vigiar();  // at the next round of events
            },
            Qt::QueuedConnection);
    };
    vigiar();

    ASSERT_TRUE(amb->dm->Tbl0000->Locate("Registro0000Id", icms));
    amb->dm->ExcluirArquivo();
    epc.Tbl0000->Refresh();
    ASSERT_TRUE(epc.Tbl0000->Locate("Registro0000Id", contribuicoes));
    epc.ExcluirArquivo();

    // EFD ICMS/IPI: 22 steps; C425 is the second of the ten tables of the C001 step, the sixth.
    EXPECT_TRUE(vistos.count({"Deletando bloco C001 e C400 e C405 e C420 e C425", 5, 22, 2, 10}));
    EXPECT_TRUE(vistos.count({"Deletando bloco 9900", 20, 22, 1, 1}));
    // EFD Contribuições: ten steps, one per register under the filing row; C170 in the step of C010.
    EXPECT_TRUE(vistos.count({"Deletando bloco C010 e C100 e C170", 2, 10, 15, 33}));
    EXPECT_TRUE(vistos.count({"Deletando bloco M800 e M810", 8, 10, 1, 2}));
    EXPECT_EQ(FrmProgresso, nullptr);
}

TEST_F(ExclusaoArquivoTest, FailureMidwayLeavesEveryRowInPlace)
{
    TDMSPEDFiscal& dm = *amb->dm;
    const auto primeiro = ArquivoCompleto();
    ArquivoCompleto();
    ASSERT_TRUE(dm.Tbl0000->Locate("Registro0000Id", primeiro.at("REGISTRO0000")));

    // A refusal deep in a cascade, at the last step (every other table emptied by then), and on the filing
    // row itself once all its registers are gone.
    for (const char* recusada : {"REGISTROC425", "REGISTROK100", "REGISTRO0000"}) {
        SCOPED_TRACE(recusada);
        amb->ExecSped(QString("CREATE TRIGGER recusa BEFORE DELETE ON %1 FOR EACH ROW "
                              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'exclusao recusada'")
                          .arg(recusada));
        EXPECT_THROW(dm.ExcluirArquivo(), EDBEngineError);
        amb->ExecSped("DROP TRIGGER recusa");

        for (const auto& [tabela, chave] : primeiro)
            EXPECT_EQ(Linhas(tabela), 2) << tabela.toStdString();
        EXPECT_EQ(FrmProgresso, nullptr);
        EXPECT_FALSE(amb->dbSped->InTransaction());
        // The datasets show the database again: the filing and its registers are back in them.
        EXPECT_EQ(dm.Tbl0000->FieldByName("Registro0000Id").AsLargeInt(), primeiro.at("REGISTRO0000"));
        EXPECT_EQ(dm.Tbl0150->RecordCount(), 1);
        EXPECT_EQ(dm.tblC400->RecordCount(), 1);
        EXPECT_EQ(amb->dm2->TblK100->RecordCount(), 1);
    }

    // Once the cause is gone the same delete goes through.
    dm.ExcluirArquivo();
    for (const auto& [tabela, chave] : primeiro)
        EXPECT_EQ(Linhas(tabela), 1) << tabela.toStdString();
}

// The connection lost while the delete waits for a row another session holds, late in the filing (block K, block
// M): the server undoes it all, the datasets show the filing again, and once the other session lets go the same
// delete goes through. As when the program is killed: the server ends the session and undoes its transaction.
TEST_F(ExclusaoArquivoTest, ALostConnectionMidwayLeavesTheWholeFiling)
{
    amb->dbSped->AutoReconnect = true;  // as the program's
    EsperaDeTrava(*amb->dbSped, 20);
    TDMSPEDPISCOFINS epc(amb->dbSped.get(), amb->dbQuorda.get(), storetest::kEmpresa);
    const qlonglong icms = ArquivoCompleto().at("REGISTRO0000");
    const qlonglong contribuicoes = ArquivoContribuicoes(epc, storetest::kEmpresa);
    ConnectionParams p = amb->dbSped->Params();
    const auto excluir = [&](auto& modulo, qlonglong id, const QString& tabela, Dataset& visto) {
        SCOPED_TRACE(tabela.toStdString());
        const TRetrato antes = Retrato("store_sql");
        modulo.Tbl0000->Refresh();
        ASSERT_TRUE(modulo.Tbl0000->Locate("Registro0000Id", id));
        {
            SessaoRival rival(p, QString("SELECT * FROM `%1` FOR UPDATE").arg(tabela), QString());
            ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();
            QuedaNaEspera queda(p, SessaoDe(*amb->dbSped));
            try {
                modulo.ExcluirArquivo();
                ADD_FAILURE() << "the delete went through";
            } catch (const EDBEngineError& e) {
                EXPECT_TRUE(Connection::IsConnectionLost(e)) << e.ErrorCode();
            }
            EXPECT_TRUE(queda.Terminar());
            EXPECT_EQ(rival.Terminar(), QString());
        }
        const TRetrato depois = Retrato("store_sql");
        for (const auto& [t, linhas] : antes)
            for (const auto& [chave, linha] : linhas)
                EXPECT_EQ(depois.at(t).at(chave).Texto, linha.Texto) << t.toStdString();
        EXPECT_FALSE(amb->dbSped->InTransaction());
        EXPECT_EQ(modulo.Tbl0000->FieldByName("Registro0000Id").AsLargeInt(), id);
        EXPECT_EQ(visto.RecordCount(), 1);
        EXPECT_EQ(FrmProgresso, nullptr);

        modulo.ExcluirArquivo();
        ConfereExclusao(antes, Retrato("store_sql"), id);
    };
    excluir(*amb->dm, icms, "REGISTROK255", *amb->dm2->TblK100);
    excluir(epc, contribuicoes, "REGISTROM810", *epc.TblM800);
}

// A command that made no second module still empties the second module's tables.
TEST_F(ExclusaoArquivoTest, SecondModuleTablesGoAlsoWithoutThatModule)
{
    TDMSPEDFiscal& dm = *amb->dm;
    const auto primeiro = ArquivoCompleto();
    amb->dm2.reset();
    ASSERT_EQ(dm.Modulo2, nullptr);

    dm.ExcluirArquivo();

    for (const auto& [tabela, chave] : primeiro)
        EXPECT_EQ(Linhas(tabela), 0) << tabela.toStdString();
    EXPECT_EQ(dm.Modulo2, nullptr);
}

TEST_F(ExclusaoArquivoTest, FilingWithoutRegisters)
{
    TDMSPEDFiscal& dm = *amb->dm;
    const qlonglong vazio = amb->NovoArquivo();
    const qlonglong outro = amb->NovoArquivo();
    Ambiente::NovaLinha(*dm.Tbl0150, "COD_PART", "000.001");
    ASSERT_TRUE(dm.Tbl0000->Locate("Registro0000Id", vazio));

    dm.ExcluirArquivo();

    EXPECT_EQ(Linhas("REGISTRO0000"), 1);
    EXPECT_EQ(amb->Sped("SELECT Registro0000Id FROM REGISTRO0000"), outro);
    EXPECT_EQ(Linhas("REGISTRO0150"), 1);
    EXPECT_EQ(FrmProgresso, nullptr);
    EXPECT_FALSE(amb->dbSped->InTransaction());
}

// Items stay exactly when a document of the filing uses them: a C170 of any C100, a C425 or C470 of any coupon.
TEST_F(ExclusaoArquivoTest, UnusedItemsGoWithTheirComponents)
{
    TDMSPEDFiscal& dm = *amb->dm;
    const qlonglong arquivo = amb->NovoArquivo();
    for (const char* codigo : {"A", "B", "C", "D", "E", "F", "G", "H", "b"}) {
        Ambiente::NovaLinha(*dm.Tbl0200, "COD_ITEM", codigo);
        Ambiente::NovaLinha(*dm.Tbl0210, "CodigoItemComponenteIns", QString(codigo) + "1");
        Ambiente::NovaLinha(*dm.Tbl0210, "CodigoItemComponenteIns", QString(codigo) + "2");
    }
    // A in the second document's items; F in the first one's.
    Ambiente::NovaLinha(*dm.TblC100, "NUM_DOC", "1");
    Ambiente::NovaLinha(*dm.TblC170, "COD_ITEM", "F");
    Ambiente::NovaLinha(*dm.TblC100, "NUM_DOC", "2");
    Ambiente::NovaLinha(*dm.TblC170, "COD_ITEM", "A");
    // E in a C425 of the first reduction, D in a C470 of the second, which stays current.
    Ambiente::NovaLinha(*dm.tblC400);
    Ambiente::NovaLinha(*dm.tblC405);
    Ambiente::NovaLinha(*dm.tblC420);
    Ambiente::NovaLinha(*dm.tblC425, "COD_ITEM", "E");
    Ambiente::NovaLinha(*dm.tblC405);
    Ambiente::NovaLinha(*dm.tblC460);
    Ambiente::NovaLinha(*dm.tblC470, "COD_ITEM", "D");
    // G only in the inventory, H only in a fuel movement: registers that name items too.
    Ambiente::NovaLinha(*dm.TblH005);
    Ambiente::NovaLinha(*dm.TblH010, "COD_ITEM", "G");
    Ambiente::NovaLinha(*dm.Tbl1300, "COD_ITEM", "H");
    // Another filing uses B; its own unused item stays, being of another filing.
    amb->NovoArquivo();
    Ambiente::NovaLinha(*dm.Tbl0200, "COD_ITEM", "Z");
    Ambiente::NovaLinha(*dm.TblC100, "NUM_DOC", "9");
    Ambiente::NovaLinha(*dm.TblC170, "COD_ITEM", "B");
    ASSERT_TRUE(dm.Tbl0000->Locate("Registro0000Id", arquivo));

    dm.DeletaCODITEM_SemUso();

    QStringList restantes;
    for (dm.Tbl0200->First(); !dm.Tbl0200->Eof(); dm.Tbl0200->Next())
        restantes << dm.Tbl0200->FieldByName("COD_ITEM").AsString();
    restantes.sort();
    EXPECT_EQ(restantes, QStringList({"A", "D", "E", "F", "G", "H"}));
    // B, C and b (two and three unused items in a row) went with their 0210 rows.
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTRO0200 WHERE Registro0000Id = %1").arg(arquivo)), 6);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0210"), 12);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0210 WHERE CodigoItemComponenteIns LIKE 'B%' "
                        "OR CodigoItemComponenteIns LIKE 'C%'"),
              0);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0200 WHERE COD_ITEM = 'Z'"), 1);
}

// Every register that names an item keeps it, not only the documents: the inventory, production, fuel, the
// adjustments of block D and the components of a kept item. Codes compare without letter case.
TEST_F(ExclusaoArquivoTest, ItemsNamedByAnyRegisterOfTheFilingStay)
{
    TDMSPEDFiscal& dm = *amb->dm;
    TDMSPEDFiscal2& dm2 = *amb->dm2;
    const qlonglong arquivo = amb->NovoArquivo();
    const QStringList usados = {"D197",  "H010", "K200", "K220-ORI", "K220-DEST", "K230",       "K235",
                                "K235-SUBST", "K250", "K255", "K255-SUBST", "K280", "1300", "1370"};
    for (const QString& codigo : usados + QStringList{"COMP", "COMP2", "SOBRA", "SOBRA-COMP", "OUTRO"})
        Ambiente::NovaLinha(*dm.Tbl0200, "COD_ITEM", codigo);
    // H010's item is made of COMP, which is made of COMP2; SOBRA, which nothing names, of SOBRA-COMP.
    const auto componente = [&](const QString& item, const QString& comp) {
        ASSERT_TRUE(dm.Tbl0200->Locate("COD_ITEM", item));
        Ambiente::NovaLinha(*dm.Tbl0210, "CodigoItemComponenteIns", comp);
    };
    componente("H010", "COMP");
    componente("COMP", "COMP2");
    componente("SOBRA", "SOBRA-COMP");

    Ambiente::NovaLinha(*dm2.TblD100);
    Ambiente::NovaLinha(*dm2.TblD195);
    Ambiente::NovaLinha(*dm2.TblD197, "COD_ITEM", "d197");
    Ambiente::NovaLinha(*dm.TblH005);
    Ambiente::NovaLinha(*dm.TblH010, "COD_ITEM", "H010");
    Ambiente::NovaLinha(*dm2.TblK100);
    Ambiente::NovaLinha(*dm2.TblK200, "CodigoItem", "K200");
    Ambiente::NovaLinha(*dm2.TblK220, "CodigoItemOrigem", "K220-ORI");
    Ambiente::NovaLinha(*dm2.TblK220, "CodigoItemDestino", "K220-DEST");
    Ambiente::NovaLinha(*dm2.TblK280, "COD_ITEM", "K280");
    Ambiente::NovaLinha(*dm2.TblK230, "CodigoItem", "K230");
    Ambiente::NovaLinha(*dm2.TblK235, "CodigoItem", "K235");
    Ambiente::NovaLinha(*dm2.TblK235, "CodigoInsumoSubstituido", "K235-SUBST");
    Ambiente::NovaLinha(*dm2.TblK250, "CodigoItem", "K250");
    Ambiente::NovaLinha(*dm2.TblK255, "CodigoItem", "K255");
    Ambiente::NovaLinha(*dm2.TblK255, "CodigoInsumoSubstituido", "K255-SUBST");
    Ambiente::NovaLinha(*dm.Tbl1300, "COD_ITEM", "1300");
    Ambiente::NovaLinha(*dm.Tbl1350);
    Ambiente::NovaLinha(*dm.Tbl1370, "COD_ITEM", "1370");
    // OUTRO is in the inventory of another filing only.
    amb->NovoArquivo();
    Ambiente::NovaLinha(*dm.Tbl0200, "COD_ITEM", "OUTRO");
    Ambiente::NovaLinha(*dm.TblH005);
    Ambiente::NovaLinha(*dm.TblH010, "COD_ITEM", "OUTRO");
    ASSERT_TRUE(dm.Tbl0000->Locate("Registro0000Id", arquivo));

    dm.DeletaCODITEM_SemUso();

    QStringList restantes;
    for (dm.Tbl0200->First(); !dm.Tbl0200->Eof(); dm.Tbl0200->Next())
        restantes << dm.Tbl0200->FieldByName("COD_ITEM").AsString();
    restantes.sort();
    QStringList esperados = usados + QStringList{"COMP", "COMP2"};
    esperados.sort();
    EXPECT_EQ(restantes, esperados);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0210"), 2);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0200 WHERE COD_ITEM = 'OUTRO'"), 1);
}

}  // namespace
