// Rules of the EFD Contribuições register datasets: company stamp, parent keys, numbering, line counters, block C
// opener, cascading deletes and the filing delete in one transaction.
#include "EpcTestSupport.h"

#include <gtest/gtest.h>

using epctest::Ambiente;
using epctest::kEmpresa;

namespace {

// Each test gets a fresh environment with the register datasets opened, and TearDown drops it, so
// counters such as FLinhas0 and the rows posted never carry over from one test to the next.
class RegrasPISCOFINSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        // The derived fixture checks HasFatalFailure after this SetUp, because a fatal failure in
        // VIREO_REQUIRE_SERVER leaves amb empty and every later use of it would fail.
        amb = std::make_unique<Ambiente>();
        amb->AbrirRegistros();
    }
    void TearDown() override { amb.reset(); }
    std::unique_ptr<Ambiente> amb;
};

// The number of lines a new filing row adds to block 0 depends on FApropriacaoCreditos:
// apportionment 2 adds two lines, while 1 and 0 add one each.
TEST_F(RegrasPISCOFINSTest, FilingRowCountsItsLinesByApportionment)
{
    struct Caso {
        int apropriacao;
        int linhas;
    };
    for (const Caso c : {Caso{2, 2}, Caso{1, 1}, Caso{0, 1}}) {
        SCOPED_TRACE(c.apropriacao);
        TDMSPEDPISCOFINS& dm = *amb->dm;
        // Zeroing the counter before each NovoArquivo makes FLinhas0 measure only what this one
        // filing row added, not the sum over the loop.
        dm.FLinhas0 = 0;
        dm.FApropriacaoCreditos = c.apropriacao;
        const qlonglong id = amb->NovoArquivo();
        EXPECT_EQ(dm.FLinhas0, c.linhas);
        // The stamped company is checked for every apportionment, since posting a filing row both
        // counts and stamps.
        EXPECT_EQ(amb->Contar(QString("SELECT EMPRESA_CONTROLE FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)),
                  kEmpresa);
    }

    // Posting an edited filing row stamps the company over whatever it held and counts nothing.
    TDMSPEDPISCOFINS& dm = *amb->dm;
    const int antes = dm.FLinhas0;
    dm.Tbl0000->Edit();
    dm.Tbl0000->FieldByName("EMPRESA_CONTROLE").SetAsInteger(99);
    dm.Tbl0000->FieldByName("COD_VER").SetAsString("201");
    // Post on an edited row goes through the same posting path as an insert, but it must only
    // restamp the company and must not count the row again.
    dm.Tbl0000->Post();
    EXPECT_EQ(dm.FLinhas0, antes);
    // The query looks for company 7 with the new COD_VER. The 99 written before Post must have
    // been replaced, and exactly one filing row may match.
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTRO0000 WHERE EMPRESA_CONTROLE = 7 AND COD_VER = '201'"), 1);
}

TEST_F(RegrasPISCOFINSTest, RowsGetCompanyParentKeysAndCountIntoTheirBlock)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    // Rows are posted master before detail, so each detail takes the key of the parent row posted
    // just before it. The returned keys are kept only for the rows that some later table points
    // to.
    const qlonglong arquivo = amb->NovoArquivo();
    const qlonglong r0140 = Ambiente::NovaLinha(*dm.Tbl0140, {{"NOME", "Loja"}});
    Ambiente::NovaLinha(*dm.Tbl0150, {{"NOME", "Cliente"}});
    const qlonglong r0200 = Ambiente::NovaLinha(*dm.Tbl0200, {{"COD_ITEM", "P1"}});
    Ambiente::NovaLinha(*dm.Tbl0205, {{"COD_ANT_ITEM", "X"}});
    const qlonglong a010 = Ambiente::NovaLinha(*dm.TblA010, {{"CNPJ", "1"}});
    const qlonglong a100 = Ambiente::NovaLinha(*dm.TblA100, {{"NUM_DOC", "1"}});
    Ambiente::NovaLinha(*dm.TblA170, {{"CODIGO_ITEM", "S1"}});
    const qlonglong c010 = Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "1"}});
    const qlonglong c100 = Ambiente::NovaLinha(*dm.TblC100, {{"NUM_DOC", "1"}});
    Ambiente::NovaLinha(*dm.TblC170, {{"COD_ITEM", "P1"}});
    const qlonglong c180 = Ambiente::NovaLinha(*dm.TblC180, {{"COD_ITEM", "P1"}});
    Ambiente::NovaLinha(*dm.TblC185, {{"CST_COFINS", "01"}});
    const qlonglong c500 = Ambiente::NovaLinha(*dm.TblC500, {{"COD_PART", "F"}});
    Ambiente::NovaLinha(*dm.TblC505, {{"CST_COFINS", "50"}});
    const qlonglong m200 = Ambiente::NovaLinha(*dm.TblM200);
    Ambiente::NovaLinha(*dm.TblM210, {{"COD_CONT", "01"}});
    const qlonglong m400 = Ambiente::NovaLinha(*dm.TblM400, {{"CST_PIS", "06"}});
    Ambiente::NovaLinha(*dm.TblM410, {{"NAT_REC", "403"}});
    Ambiente::NovaLinha(*dm.Tbl9900, {{"REG_BLC", "0000"}});

    struct Caso {
        const char* tabela;
        const char* pai;
        qlonglong chave;
    };
    // REGISTROC001 is listed with parent C010 although no C001 row is posted here. The C500 row
    // brought it, and its own key is checked again below.
    const Caso casos[] = {
        {"REGISTRO0140", "Registro0000Id", arquivo}, {"REGISTRO0150", "Registro0140Id", r0140},
        {"REGISTRO0200", "Registro0140Id", r0140},   {"REGISTRO0205", "Registro0200Id", r0200},
        {"REGISTROA010", "Registro0000Id", arquivo}, {"REGISTROA100", "RegistroA010Id", a010},
        {"REGISTROA170", "RegistroA100Id", a100},    {"REGISTROC010", "Registro0000Id", arquivo},
        {"REGISTROC100", "RegistroC010Id", c010},    {"REGISTROC170", "RegistroC100Id", c100},
        {"REGISTROC180", "RegistroC010Id", c010},    {"REGISTROC185", "RegistroC180Id", c180},
        {"REGISTROC500", "RegistroC010Id", c010},    {"REGISTROC505", "RegistroC500Id", c500},
        {"REGISTROM200", "Registro0000Id", arquivo}, {"REGISTROM210", "RegistroM200Id", m200},
        {"REGISTROM400", "Registro0000Id", arquivo}, {"REGISTROM410", "RegistroM400Id", m400},
        {"REGISTRO9900", "Registro0000Id", arquivo}, {"REGISTROC001", "RegistroC010Id", c010},
    };
    // For each table, the three queries check that it holds exactly one row, that the row points
    // at the expected parent key and that it carries the fixture's company.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        EXPECT_EQ(amb->Contar(QString("SELECT COUNT(*) FROM %1").arg(c.tabela)), 1);
        // Contar reads the first column of the single row, so with one row per table it returns
        // that row's parent key.
        EXPECT_EQ(amb->Contar(QString("SELECT %1 FROM %2").arg(c.pai, c.tabela)), c.chave);
        EXPECT_EQ(amb->Contar(QString("SELECT EMPRESA_CONTROLE FROM %1").arg(c.tabela)), kEmpresa);
    }

    // Numbering of the first establishment and participant; the new C500 brought its block's opener.
    EXPECT_EQ(amb->Sped("SELECT COD_EST FROM REGISTRO0140").toString(), "000.001");
    // Codes are zero-padded with a dot, so the first row of a filing gets 000.001.
    EXPECT_EQ(amb->Sped("SELECT COD_PART FROM REGISTRO0150").toString(), "000.001");
    EXPECT_EQ(amb->Contar("SELECT IND_MOV FROM REGISTROC001"), 1);
    EXPECT_EQ(amb->Contar("SELECT Registro0000Id FROM REGISTROC001"), arquivo);
    // M200's twelve totals start at zero, not empty.
    EXPECT_EQ(amb->Contar("SELECT (VL_TOT_CONT_NC_PER = 0) + (VL_TOT_CRED_DESC = 0) + (VL_TOT_CRED_DESC_ANT = 0) + "
                          "(VL_TOT_CONT_NC_DEV = 0) + (VL_RET_NC = 0) + (VL_OUT_DED_NC = 0) + (VL_CONT_NC_REC = 0) + "
                          "(VL_TOT_CONT_CUM_PER = 0) + (VL_RET_CUM = 0) + (VL_OUT_DED_CUM = 0) + "
                          "(VL_CONT_CUM_REC = 0) + (VL_TOT_CONT_REC = 0) FROM REGISTROM200"),
              12);

    // 0000, 0140, 0150, 0200, 0205 | A010, A100, A170 | C010, C100, C170, C180, C185, C500, C001, C505 |
    // M200, M210, M400, M410; 9900 counts nowhere.
    EXPECT_EQ(dm.FLinhas0, 5);
    // Block A counts A010, A100 and A170. Block C counts eight rows because the C001 brought by
    // C500 is counted along with the seven rows posted directly.
    EXPECT_EQ(dm.FLinhasA, 3);
    EXPECT_EQ(dm.FLinhasC, 8);
    EXPECT_EQ(dm.FLinhasM, 4);

    // An edited row is stamped again and counts nothing.
    amb->ExecSped("UPDATE REGISTROA170 SET EMPRESA_CONTROLE = 99");
    // The UPDATE went around the dataset, so Refresh is needed before Edit. Otherwise the dataset
    // would still hold the old company, and the restamp on Post would not be tested.
    dm.TblA170->Refresh();
    dm.TblA170->Edit();
    dm.TblA170->FieldByName("VL_ITEM").SetAsFloat(5);
    dm.TblA170->Post();
    // Restamping an edited row leaves the block counter at 3, as with the filing row above.
    EXPECT_EQ(dm.FLinhasA, 3);
    EXPECT_EQ(amb->Contar("SELECT EMPRESA_CONTROLE FROM REGISTROA170"), kEmpresa);
}

TEST_F(RegrasPISCOFINSTest, EstablishmentNumberCountsRowsAndEmptyMasterGivesKeyZero)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    // Without a filing row the detail's parent key is 0.
    const qlonglong solto = Ambiente::NovaLinha(*dm.TblA010, {{"CNPJ", "1"}});
    // A detail posted while the filing dataset is empty gets parent key 0, not NULL.
    EXPECT_EQ(amb->Contar(QString("SELECT Registro0000Id FROM REGISTROA010 WHERE RegistroA010Id = %1").arg(solto)), 0);

    amb->NovoArquivo();
    for (int k = 0; k < 3; ++k)
        Ambiente::NovaLinha(*dm.Tbl0140);
    // First then Next lands on the second of the three establishments, numbered 000.002.
    dm.Tbl0140->First();
    dm.Tbl0140->Next();
    EXPECT_EQ(dm.Tbl0140->FieldByName("COD_EST").AsString(), "000.002");
    dm.Tbl0140->Delete();
    // The number is the row count plus one, not the largest code plus one. After the delete two
    // rows remain, so the new row gets 2 + 1 = 000.003, the same code as the third row. That is
    // why two rows with 000.003 are expected.
    const qlonglong novo = Ambiente::NovaLinha(*dm.Tbl0140);
    EXPECT_EQ(amb->Sped(QString("SELECT COD_EST FROM REGISTRO0140 WHERE Registro0140Id = %1").arg(novo)).toString(),
              "000.003");
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTRO0140 WHERE COD_EST = '000.003'"), 2);
}

TEST_F(RegrasPISCOFINSTest, FilingDatasetFollowsTheFilingListAndKeepsTheCompanysFirstFiling)
{
    // Company 8 gets two filings, one of each SPEDTipo, and company 9 gets one. Filtering the list
    // on company 8 must therefore give two rows.
    amb->ExecSped("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo) VALUES (8, 0), (8, 1), (9, 0)");
    Dataset lista(amb->dbSped.get(), "qryRegistro0000");
    lista.SetSQL("SELECT * FROM REGISTRO0000 WHERE EMPRESA_CONTROLE = :EMPRESA_CONTROLE");
    lista.ParamByName("EMPRESA_CONTROLE").SetAsInteger(8);
    lista.Open();
    {
        // The data module is built for kEmpresa, yet Tbl0000 shows the list's two rows of company
        // 8. The filing dataset follows the list it is given, not the module's company. The inner
        // scope destroys this module before the list is closed and reopened.
        TDMSPEDPISCOFINS dm(amb->dbSped.get(), amb->dbQuorda.get(), kEmpresa, &lista);
        dm._AbreQuery(Now(), Now(), false);
        EXPECT_EQ(dm.Tbl0000->RecordCount(), 2);
    }

    // A company without filings: the list is empty, and the first filing inserted stays current and
    // carries its registers.
    lista.Close();
    lista.ParamByName("EMPRESA_CONTROLE").SetAsInteger(kEmpresa);
    lista.Open();
    ASSERT_TRUE(lista.IsEmpty());
    TDMSPEDPISCOFINS dm(amb->dbSped.get(), amb->dbQuorda.get(), kEmpresa, &lista);
    dm._AbreQuery(Now(), Now(), false);
    EXPECT_TRUE(dm.Tbl0000->IsEmpty());
    // Inserting into an empty filing dataset must leave the new row current, so that details
    // posted next take its key.
    dm.Tbl0000->Insert();
    dm.Tbl0000->FieldByName("SPEDTipo").SetAsInteger(0);
    dm.Tbl0000->Post();
    const qlonglong arquivo = dm.Tbl0000->FieldByName("Registro0000Id").AsLargeInt();
    ASSERT_GT(arquivo, 0);
    Ambiente::NovaLinha(*dm.Tbl0140);
    Ambiente::NovaLinha(*dm.TblM200);
    EXPECT_EQ(amb->Contar("SELECT Registro0000Id FROM REGISTRO0140"), arquivo);
    EXPECT_EQ(amb->Contar("SELECT Registro0000Id FROM REGISTROM200"), arquivo);
    // The company given to the module, not any company from the list, is stamped on the new filing
    // row.
    EXPECT_EQ(amb->Contar(QString("SELECT EMPRESA_CONTROLE FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(arquivo)),
              kEmpresa);
}

TEST_F(RegrasPISCOFINSTest, CouponRegistersGetAnOpenerFirst)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    const qlonglong arquivo = amb->NovoArquivo();
    const qlonglong c010 = Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "1"}});
    const int antes = dm.FLinhasC;

    // Insert alone, before Post, already posts the C001 opener and counts it. Post then counts the
    // C400 row itself, which makes the two steps of antes + 1 and antes + 2.
    dm.TblC400->Insert();
    // The opener is already posted when the C400 row starts.
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROC001"), 1);
    EXPECT_EQ(dm.FLinhasC, antes + 1);
    dm.TblC400->FieldByName("ECF_CX").SetAsInteger(1);
    dm.TblC400->Post();
    EXPECT_EQ(dm.FLinhasC, antes + 2);

    const qlonglong c001 = amb->Contar("SELECT RegistroC001Id FROM REGISTROC001");
    // The opener is tied to both the establishment and the filing, while the C400 row is tied only
    // to the opener and leaves RegistroC010Id NULL.
    EXPECT_EQ(amb->Contar("SELECT RegistroC010Id FROM REGISTROC001"), c010);
    EXPECT_EQ(amb->Contar("SELECT Registro0000Id FROM REGISTROC001"), arquivo);
    EXPECT_EQ(amb->Contar("SELECT IND_MOV FROM REGISTROC001"), 1);
    EXPECT_EQ(amb->Contar("SELECT RegistroC001Id FROM REGISTROC400"), c001);
    EXPECT_TRUE(amb->Sped("SELECT RegistroC010Id FROM REGISTROC400").isNull());

    // The next coupon register finds the opener; C490 carries both keys.
    Ambiente::NovaLinha(*dm.TblC490, {{"CFOP", "5102"}});
    // The second coupon register reuses the existing opener instead of adding one, so the counter
    // grows by just the C490 row.
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROC001"), 1);
    EXPECT_EQ(amb->Contar("SELECT RegistroC001Id FROM REGISTROC490"), c001);
    EXPECT_EQ(amb->Contar("SELECT RegistroC010Id FROM REGISTROC490"), c010);
    EXPECT_EQ(dm.FLinhasC, antes + 3);
}

TEST_F(RegrasPISCOFINSTest, DeletingAnEstablishmentOfBlockCTakesItsSubtreesAndCountsCouponRowsBack)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    amb->NovoArquivo();
    Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "1"}});
    Ambiente::NovaLinha(*dm.TblC400);  // brings its C001
    for (int z = 0; z < 2; ++z)
        Ambiente::NovaLinha(*dm.TblC405, {{"CRZ", z + 1}});
    for (int i = 0; i < 3; ++i)
        Ambiente::NovaLinha(*dm.TblC481, {{"COD_ITEM", "P1"}});
    Ambiente::NovaLinha(*dm.TblC990, {{"QTD_LIN_C", 9}});
    Ambiente::NovaLinha(*dm.TblC100);
    Ambiente::NovaLinha(*dm.TblC170);
    Ambiente::NovaLinha(*dm.TblC180);
    Ambiente::NovaLinha(*dm.TblC181);
    Ambiente::NovaLinha(*dm.TblC190);
    Ambiente::NovaLinha(*dm.TblC199);
    Ambiente::NovaLinha(*dm.TblC500);
    Ambiente::NovaLinha(*dm.TblC501);
    Ambiente::NovaLinha(*dm.TblC800);
    Ambiente::NovaLinha(*dm.TblC820);
    Ambiente::NovaLinha(*dm.TblC860);
    Ambiente::NovaLinha(*dm.TblC870);

    const int antes = dm.FLinhasC;
    // Deleting the establishment removes every family below it. Only the coupon chain of C001,
    // C400, C405 and C481 is subtracted from FLinhasC.
    dm.TblC010->Delete();
    // C001, C400, two C405 and three C481 rows are counted back; the other families are not.
    EXPECT_EQ(dm.FLinhasC, antes - 7);
    for (const char* tabela : {"REGISTROC010", "REGISTROC001", "REGISTROC400", "REGISTROC405", "REGISTROC481",
                               "REGISTROC990", "REGISTROC100", "REGISTROC170", "REGISTROC180", "REGISTROC181",
                               "REGISTROC190", "REGISTROC199", "REGISTROC500", "REGISTROC501", "REGISTROC800",
                               "REGISTROC820", "REGISTROC860", "REGISTROC870"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(amb->Contar(QString("SELECT COUNT(*) FROM %1").arg(tabela)), 0);
    }
    // The filing row itself survives the establishment's delete.
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTRO0000"), 1);
}

// A filing with a register in every family, and rows of an EFD ICMS/IPI filing in the shared tables.
class ExclusaoArquivoPISCOFINSTest : public RegrasPISCOFINSTest {
protected:
    void SetUp() override
    {
        RegrasPISCOFINSTest::SetUp();
        if (HasFatalFailure())
            return;
        TDMSPEDPISCOFINS& dm = *amb->dm;
        // A second filing of SPEDTipo 1 for the same company shares the register tables. Its rows
        // must survive deleting the filing under test.
        amb->ExecSped("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo) VALUES (7, 1)");
        outro = amb->Contar("SELECT MAX(Registro0000Id) FROM REGISTRO0000");
        // One row each in five shared tables, plus one C170 and one C400 reached through their
        // parents, gives the other filing the seven rows that LinhasForaDoOutro subtracts.
        for (const char* tabela : {"REGISTRO0200", "REGISTROC100", "REGISTROC001", "REGISTRO9900", "REGISTROC500"})
            amb->ExecSped(QString("INSERT INTO %1 (EMPRESA_CONTROLE, Registro0000Id) VALUES (7, %2)").arg(tabela).arg(outro));
        amb->ExecSped("INSERT INTO REGISTROC170 (EMPRESA_CONTROLE, RegistroC100Id) "
                      "SELECT 7, RegistroC100Id FROM REGISTROC100");
        amb->ExecSped("INSERT INTO REGISTROC400 (EMPRESA_CONTROLE, RegistroC001Id) "
                      "SELECT 7, RegistroC001Id FROM REGISTROC001");
        // The filing dataset is refreshed so it sees the row inserted by SQL.
        dm.Tbl0000->Refresh();

        arquivo = amb->NovoArquivo();
        // Locate makes the new filing current again, so that every row posted below hangs under it
        // and not under the other filing.
        dm.Tbl0000->Locate("Registro0000Id", arquivo);
        Ambiente::NovaLinha(*dm.Tbl0140);
        // Fifty datasets get one row each, in master-before-detail order. The C400 also brings its
        // C001 opener, which is not in this list.
        for (Dataset* ds : {dm.Tbl0150, dm.Tbl0190, dm.Tbl0200, dm.Tbl0205, dm.Tbl0400, dm.Tbl0450, dm.Tbl0500,
                            dm.Tbl0600, dm.TblA010, dm.TblA100, dm.TblA110, dm.TblA120, dm.TblA170, dm.TblC010,
                            dm.TblC400, dm.TblC405, dm.TblC485, dm.TblC490, dm.TblC491, dm.TblC495,
                            dm.TblReducaoZImportada, dm.TblC990,
                            dm.TblC100, dm.TblC110, dm.TblC120, dm.TblC170, dm.TblC180, dm.TblC185, dm.TblC190,
                            dm.TblC191, dm.TblC195, dm.TblC500, dm.TblC505, dm.TblC800, dm.TblC810, dm.TblC860,
                            dm.TblC880, dm.TblM100, dm.TblM105, dm.TblM200, dm.TblM210, dm.TblM400, dm.TblM410,
                            dm.TblM500, dm.TblM505, dm.TblM600, dm.TblM610, dm.TblM800, dm.TblM810, dm.Tbl9900})
            Ambiente::NovaLinha(*ds);
    }

    // Rows of each table that belong to no filing but the other one.
    qlonglong LinhasForaDoOutro() const
    {
        // REGISTRO0000 is not in kTabelas, so the filing rows themselves never enter this total.
        qlonglong total = 0;
        for (const char* tabela : kTabelas)
            total += amb->Contar(QString("SELECT COUNT(*) FROM %1").arg(tabela));
        return total - 7;  // the other filing's own rows
    }

    static constexpr const char* kTabelas[] = {
        "REGISTRO0140", "REGISTRO0150", "REGISTRO0190", "REGISTRO0200", "REGISTRO0205", "REGISTRO0400",
        "REGISTRO0450", "REGISTRO0500", "REGISTRO0600", "REGISTROA010", "REGISTROA100", "REGISTROA110",
        "REGISTROA120", "REGISTROA170", "REGISTROC010", "REGISTROC001", "REGISTROC400", "REGISTROC405",
        "REGISTROC481", "REGISTROC485", "REGISTROC490", "REGISTROC491", "REGISTROC495", "REGISTROC990",
        "REGISTROC100", "REGISTROC110", "REGISTROC120", "REGISTROC170", "REGISTROC180", "REGISTROC181",
        "REGISTROC185", "REGISTROC190", "REGISTROC191", "REGISTROC195", "REGISTROC199", "REGISTROC500",
        "REGISTROC501", "REGISTROC505", "REGISTROC800", "REGISTROC810", "REGISTROC820", "REGISTROC860",
        "REGISTROC870", "REGISTROC880", "REGISTROM100", "REGISTROM105", "REGISTROM200", "REGISTROM210",
        "REGISTROM400", "REGISTROM410", "REGISTROM500", "REGISTROM505", "REGISTROM600", "REGISTROM610",
        "REGISTROM800", "REGISTROM810", "REGISTRO9900", "REDUCAOZIMPORTADA"};

    qlonglong arquivo = 0, outro = 0;
};

TEST_F(ExclusaoArquivoPISCOFINSTest, DeletingTheFilingRemovesEveryRegisterAndKeepsTheOtherKindsRows)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    // 1 (0140) + 50 rows above + the C001 the coupon registers brought.
    ASSERT_EQ(LinhasForaDoOutro(), 52);
    // Before the delete the current filing owns 52 rows. Afterwards all of them and its
    // REGISTRO0000 row must be gone, while the other filing's seven rows remain.
    dm.ExcluirArquivo();

    EXPECT_EQ(LinhasForaDoOutro(), 0);
    EXPECT_EQ(amb->Contar(QString("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(arquivo)), 0);
    // The EFD ICMS/IPI filing keeps its rows in the shared tables.
    for (const char* tabela : {"REGISTRO0200", "REGISTROC100", "REGISTROC001", "REGISTRO9900", "REGISTROC500"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(amb->Contar(QString("SELECT COUNT(*) FROM %1 WHERE Registro0000Id = %2").arg(tabela).arg(outro)), 1);
    }
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROC170"), 1);
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROC400"), 1);
    // No transaction may be left open after a delete that succeeds.
    EXPECT_FALSE(amb->dbSped->InTransaction());
}

TEST_F(ExclusaoArquivoPISCOFINSTest, AFailedDeleteLeavesTheWholeFilingInPlace)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    const qlonglong antes = LinhasForaDoOutro();
    // The M810 rows, deleted late in the cascade, refuse to go.
    amb->ExecSped("CREATE TRIGGER trg_recusa BEFORE DELETE ON REGISTROM810 FOR EACH ROW "
                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'");
    // The trigger makes the DELETE on M810 raise an error, and ExcluirArquivo is expected to pass
    // that on as an exception.
    EXPECT_ANY_THROW(dm.ExcluirArquivo());

    // After the failure the transaction is closed and every row deleted earlier in the cascade is
    // back, so the row count and the filing row match what they were before.
    EXPECT_FALSE(amb->dbSped->InTransaction());
    EXPECT_EQ(LinhasForaDoOutro(), antes);
    EXPECT_EQ(amb->Contar(QString("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(arquivo)), 1);
    // The datasets show the rows that are still there.
    EXPECT_EQ(dm.TblA170->RecordCount(), 1);
    // The datasets are expected to show the restored rows, not the state reached partway through
    // the delete.
    EXPECT_EQ(dm.Tbl0140->RecordCount(), 1);
}

} // namespace
