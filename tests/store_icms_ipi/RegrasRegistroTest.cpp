// Rules of the register datasets: company stamp, parent keys, line counters, block C opener, cascades.
#include "StoreTestSupport.h"
#include "store_common/RegrasRegistro.h"
#include "store_common/uJanelaProgresso.h"

#include <gtest/gtest.h>
#include <algorithm>

using storetest::Ambiente;
using storetest::kEmpresa;

namespace {

class RegrasRegistroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        amb->AbrirRegistros();
    }
    void TearDown() override { amb.reset(); }
    std::unique_ptr<Ambiente> amb;
};

TEST_F(RegrasRegistroTest, FilingAndChainGetCompanyAndParentKeys)
{
    TDMSPEDFiscal& dm = *amb->dm;
    const qlonglong arquivo = amb->NovoArquivo();
    EXPECT_EQ(dm.FLinhas0, 1);  // the filing row counts the 0000 line

    const qlonglong h005 = Ambiente::NovaLinha(*dm.TblH005, "MOT_INV", "01");
    const qlonglong h010 = Ambiente::NovaLinha(*dm.TblH010, "COD_ITEM", "A1");
    Ambiente::NovaLinha(*dm.TblH020, "CST_ICMS", "000");
    const qlonglong item = Ambiente::NovaLinha(*dm.Tbl0200, "COD_ITEM", "A1");
    Ambiente::NovaLinha(*dm.Tbl0210, "CodigoItemComponenteIns", "B2");
    const qlonglong k100 = Ambiente::NovaLinha(*amb->dm2->TblK100);
    Ambiente::NovaLinha(*amb->dm2->TblK200, "CodigoItem", "A1");

    // Every row carries the company, whatever the row's own data said.
    for (const char* tabela : {"REGISTROH005", "REGISTROH010", "REGISTROH020", "REGISTRO0200", "REGISTRO0210",
                               "REGISTROK100", "REGISTROK200"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1 WHERE EMPRESA_CONTROLE = %2").arg(tabela).arg(kEmpresa)),
                  1);
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1").arg(tabela)), 1);
    }
    // Each row hangs from the current row of its master.
    EXPECT_EQ(amb->Sped("SELECT Registro0000Id FROM REGISTROH005"), arquivo);
    EXPECT_EQ(amb->Sped("SELECT RegistroH005Id FROM REGISTROH010"), h005);
    EXPECT_EQ(amb->Sped("SELECT RegistroH010Id FROM REGISTROH020"), h010);
    EXPECT_EQ(amb->Sped("SELECT Registro0000Id FROM REGISTRO0200"), arquivo);
    EXPECT_EQ(amb->Sped("SELECT Registro0200Id FROM REGISTRO0210"), item);
    EXPECT_EQ(amb->Sped("SELECT Registro0000Id FROM REGISTROK100"), arquivo);
    EXPECT_EQ(amb->Sped("SELECT RegistroK100Id FROM REGISTROK200"), k100);

    // Lines: 0000, 0200 and 0210 in block 0; H005, H010, H020; K100 and K200 into the first module's counter.
    EXPECT_EQ(dm.FLinhas0, 3);
    EXPECT_EQ(dm.FLinhasH, 3);
    EXPECT_EQ(dm.FLinhasK, 2);

    // Editing and posting an existing row counts nothing, and stamps the company again.
    amb->ExecSped("UPDATE REGISTROH010 SET EMPRESA_CONTROLE = 99");
    dm.TblH010->Refresh();
    dm.TblH010->Edit();
    dm.TblH010->FieldByName("QTD").SetAsInteger(5);
    dm.TblH010->Post();
    dm.Tbl0200->Edit();
    dm.Tbl0200->FieldByName("DESCR_ITEM").SetAsString("Item");
    dm.Tbl0200->Post();
    EXPECT_EQ(dm.FLinhasH, 3);
    EXPECT_EQ(dm.FLinhas0, 3);
    EXPECT_EQ(amb->Sped("SELECT EMPRESA_CONTROLE FROM REGISTROH010"), kEmpresa);
}

// When each dataset counts: right after Insert, or only when the inserted row is posted; and into which counter.
TEST_F(RegrasRegistroTest, EachDatasetCountsItsLinesAtItsMoment)
{
    TDMSPEDFiscal& dm = *amb->dm;
    TDMSPEDFiscal2& dm2 = *amb->dm2;
    amb->NovoArquivo();
    Ambiente::NovaLinha(*dm.tblC001);  // so that C400 and C990 need no opener

    struct Caso {
        const char* nome;
        Dataset* ds;
        int* contador;
        int aoInserir;  // lines counted by Insert alone
        int aoGravar;   // lines counted once the row is posted
    };
    const Caso casos[] = {
        {"0150", dm.Tbl0150, &dm.FLinhas0, 0, 0},   {"0190", dm.Tbl0190, &dm.FLinhas0, 0, 1},
        {"0200", dm.Tbl0200, &dm.FLinhas0, 0, 1},   {"0210", dm.Tbl0210, &dm.FLinhas0, 0, 1},
        {"0400", dm.Tbl0400, &dm.FLinhas0, 0, 1},   {"0450", dm.Tbl0450, &dm.FLinhas0, 0, 1},
        {"0460", dm.Tbl0460, &dm.FLinhas0, 0, 1},   {"C100", dm.TblC100, &dm.FLinhasC, 1, 1},
        {"C105", dm.TblC105, &dm.FLinhasC, 1, 1},   {"C110", dm.TblC110, &dm.FLinhasC, 1, 1},
        {"C114", dm.TblC114, &dm.FLinhasC, 1, 1},   {"C115", dm.TblC115, &dm.FLinhasC, 1, 1},
        {"C116", dm.TblC116, &dm.FLinhasC, 1, 1},   {"C120", dm.TblC120, &dm.FLinhasC, 1, 1},
        {"C130", dm.TblC130, &dm.FLinhasC, 1, 1},   {"C140", dm.TblC140, &dm.FLinhasC, 1, 1},
        {"C141", dm.TblC141, &dm.FLinhasC, 1, 1},   {"C170", dm.TblC170, &dm.FLinhasC, 1, 1},
        {"C171", dm.TblC171, &dm.FLinhasC, 0, 1},   {"C176", dm.TblC176, &dm.FLinhasC, 1, 1},
        {"C190", dm.TblC190, &dm.FLinhasC, 1, 1},   {"C400", dm.tblC400, &dm.FLinhasC, 0, 1},
        {"C405", dm.tblC405, &dm.FLinhasC, 0, 1},   {"C410", dm.tblC410, &dm.FLinhasC, 0, 1},
        {"C420", dm.tblC420, &dm.FLinhasC, 0, 1},   {"C425", dm.tblC425, &dm.FLinhasC, 0, 1},
        {"C460", dm.tblC460, &dm.FLinhasC, 0, 1},   {"C470", dm.tblC470, &dm.FLinhasC, 0, 1},
        {"C490", dm.tblC490, &dm.FLinhasC, 0, 1},   {"C990", dm.tblC990, &dm.FLinhasC, 0, 0},
        {"C500", dm.TblC500, &dm.FLinhasC, 0, 1},   {"C510", dm.TblC510, &dm.FLinhasC, 0, 1},
        {"C590", dm.TblC590, &dm.FLinhasC, 0, 1},   {"E100", dm.TblE100, &dm.FLinhasE, 2, 2},
        {"E116", dm.TblE116, &dm.FLinhasE, 1, 1},   {"E200", dm.TblE200, &dm.FLinhasE, 2, 2},
        {"E250", dm.TblE250, &dm.FLinhasE, 1, 1},   {"E500", dm.TblE500, &dm.FLinhasE, 2, 2},
        {"E510", dm.TblE510, &dm.FLinhasE, 1, 1},   {"H005", dm.TblH005, &dm.FLinhasH, 0, 1},
        {"H010", dm.TblH010, &dm.FLinhasH, 0, 1},   {"H020", dm.TblH020, &dm.FLinhasH, 0, 1},
        {"1010", dm.Tbl1010, &dm.FLinhas1, 0, 0},   {"1300", dm.Tbl1300, &dm.FLinhas1, 0, 1},
        {"1310", dm.Tbl1310, &dm.FLinhas1, 0, 1},   {"1320", dm.Tbl1320, &dm.FLinhas1, 0, 1},
        {"1350", dm.Tbl1350, &dm.FLinhas1, 0, 1},   {"1360", dm.Tbl1360, &dm.FLinhas1, 0, 1},
        {"1370", dm.Tbl1370, &dm.FLinhas1, 0, 1},   {"1600", dm.Tbl1600, &dm.FLinhas1, 0, 1},
        {"9900", dm.Tbl9900, &dm.FLinhas0, 0, 0},   {"C800", dm2.TblC800, &dm2._LinhasC, 0, 1},
        {"C850", dm2.TblC850, &dm2._LinhasC, 0, 1}, {"C860", dm2.TblC860, &dm2._LinhasC, 0, 1},
        {"C890", dm2.TblC890, &dm2._LinhasC, 0, 1}, {"D100", dm2.TblD100, &dm2._LinhasD, 0, 1},
        {"D190", dm2.TblD190, &dm2._LinhasD, 0, 1}, {"D195", dm2.TblD195, &dm2._LinhasD, 0, 1},
        {"D197", dm2.TblD197, &dm2._LinhasD, 0, 1}, {"D500", dm2.TblD500, &dm2._LinhasD, 0, 1},
        {"D590", dm2.TblD590, &dm2._LinhasD, 0, 1}, {"K100", dm2.TblK100, &dm.FLinhasK, 0, 1},
        {"K200", dm2.TblK200, &dm.FLinhasK, 0, 1},  {"K220", dm2.TblK220, &dm.FLinhasK, 0, 1},
        {"K230", dm2.TblK230, &dm.FLinhasK, 0, 1},  {"K235", dm2.TblK235, &dm.FLinhasK, 0, 1},
        {"K250", dm2.TblK250, &dm.FLinhasK, 0, 1},  {"K255", dm2.TblK255, &dm.FLinhasK, 0, 1},
        {"K280", dm2.TblK280, &dm.FLinhasK, 0, 1},
    };
    int* todos[] = {&dm.FLinhas0, &dm.FLinhasC, &dm.FLinhasE, &dm.FLinhasH, &dm.FLinhas1, &dm.FLinhasK,
                    &dm2._LinhasC, &dm2._LinhasD};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<int> antes;
        for (int* t : todos)
            antes.push_back(*t);
        const int inicial = *c.contador;
        c.ds->Insert();
        EXPECT_EQ(*c.contador - inicial, c.aoInserir);
        c.ds->Post();
        EXPECT_EQ(*c.contador - inicial, c.aoGravar);
        // No other counter moved.
        for (size_t k = 0; k < std::size(todos); ++k)
            if (todos[k] != c.contador) {
                EXPECT_EQ(*todos[k], antes[k]);
            }
    }
    // Defaults set after insert.
    EXPECT_EQ(amb->Sped("SELECT TOT_CREDITO + TOT_DEBITO FROM REGISTRO1600"), 0);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO1600 WHERE TOT_CREDITO IS NOT NULL AND TOT_DEBITO IS NOT NULL"), 1);
}

TEST_F(RegrasRegistroTest, CouponWithoutOpenerCreatesC001First)
{
    TDMSPEDFiscal& dm = *amb->dm;
    const qlonglong arquivo = amb->NovoArquivo();
    ASSERT_TRUE(dm.tblC001->IsEmpty());

    const qlonglong c400 = Ambiente::NovaLinha(*dm.tblC400, "COD_MOD", "2D");

    EXPECT_EQ(dm.FLinhasC, 2);  // C001 and C400
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC001"), 1);
    EXPECT_EQ(amb->Sped("SELECT Registro0000Id FROM REGISTROC001"), arquivo);
    EXPECT_EQ(amb->Sped("SELECT IND_MOV FROM REGISTROC001"), 1);
    EXPECT_EQ(amb->Sped("SELECT EMPRESA_CONTROLE FROM REGISTROC001"), kEmpresa);
    EXPECT_EQ(amb->Sped("SELECT RegistroC001Id FROM REGISTROC400 WHERE RegistroC400Id = " + QString::number(c400)),
              amb->Sped("SELECT RegistroC001Id FROM REGISTROC001"));

    // A second coupon and the closer find the opener in place.
    Ambiente::NovaLinha(*dm.tblC400, "COD_MOD", "2D");
    Ambiente::NovaLinha(*dm.tblC990, "QTD_LIN_C", 9);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC001"), 1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC990 WHERE RegistroC001Id IS NOT NULL"), 1);
    EXPECT_EQ(dm.FLinhasC, 3);  // C990 is not counted
}

TEST_F(RegrasRegistroTest, DeletingCouponCascadesAndCountsBack)
{
    TDMSPEDFiscal& dm = *amb->dm;
    amb->NovoArquivo();
    Ambiente::NovaLinha(*dm.tblC001);
    const qlonglong mantido = Ambiente::NovaLinha(*dm.tblC400, "ECF_FAB", "MANTIDO");
    Ambiente::NovaLinha(*dm.tblC405);
    Ambiente::NovaLinha(*dm.tblC410);
    Ambiente::NovaLinha(*dm.tblC490);

    Ambiente::NovaLinha(*dm.tblC400, "ECF_FAB", "APAGADO");
    for (int r = 0; r < 2; ++r) {
        Ambiente::NovaLinha(*dm.tblC405);
        Ambiente::NovaLinha(*dm.tblC410);
        Ambiente::NovaLinha(*dm.tblC420);
        Ambiente::NovaLinha(*dm.tblC425, "COD_ITEM", "X");
        Ambiente::NovaLinha(*dm.tblC425, "COD_ITEM", "Y");
        Ambiente::NovaLinha(*dm.tblC460);
        Ambiente::NovaLinha(*dm.tblC470, "COD_ITEM", "Z");
        Ambiente::NovaLinha(*dm.tblC490);
    }
    const int linhas = dm.FLinhasC;
    ASSERT_EQ(linhas, 1 + 4 + 1 + 2 * 8);

    // With a progress window (an import deleting the coupons it replaces) each table is shown on the bar of its level
    // with its rows, the days last.
    {
        TJanelaProgresso janela;
        dm.tblC400->Delete();  // the current C400, the second one
        EXPECT_EQ(FrmProgresso->Message(), "Deletando bloco C001 e C400 e C405");
        for (int barra : {4, 5, 6}) {  // the days; their C490 rows; the C470 rows of their C460
            EXPECT_EQ(FrmProgresso->Total(barra), 2) << barra;
            EXPECT_EQ(FrmProgresso->Atual(barra), 2) << barra;
        }
    }

    // Its two C405 rows and all their children went, counted back out: 1 + 2 * 8 lines.
    EXPECT_EQ(dm.FLinhasC, linhas - 17);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC400"), 1);
    EXPECT_EQ(amb->Sped("SELECT RegistroC400Id FROM REGISTROC400"), mantido);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC405"), 1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC410"), 1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC490"), 1);
    for (const char* t : {"REGISTROC420", "REGISTROC425", "REGISTROC460", "REGISTROC470"})
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1").arg(t)), 0) << t;
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC001"), 1);
}

// A list a failure could not read again (the server out of reach) is read before the next delete acts on it: the
// row the user chose is the one deleted, with its children found in the database, and a row another user deleted
// meanwhile is told, with nothing deleted.
TEST_F(RegrasRegistroTest, ListsAFailureLeftUnreadAreReadBeforeTheNextDelete)
{
    TDMSPEDFiscal& dm = *amb->dm;
    amb->NovoArquivo();
    const qlonglong a = Ambiente::NovaLinha(*dm.TblC100, "NUM_DOC", "A");
    Ambiente::NovaLinha(*dm.TblC170, "COD_ITEM", "X");
    const qlonglong b = Ambiente::NovaLinha(*dm.TblC100, "NUM_DOC", "B");
    Ambiente::NovaLinha(*dm.TblC170, "COD_ITEM", "Y");
    const qlonglong c = Ambiente::NovaLinha(*dm.TblC100, "NUM_DOC", "C");
    ASSERT_TRUE(dm.TblC100->Locate("RegistroC100Id", b));
    std::vector<Dataset*> registros = dm.RegisterDatasets();
    for (Dataset* ds : amb->dm2->RegisterDatasets())
        registros.push_back(ds);

    std::vector<Dataset*> naoRelidos;
    amb->dbSped->Close();
    regras::Recarregar(registros, dm.TblC100, dm.Tbl0000, naoRelidos);
    EXPECT_EQ(std::count(naoRelidos.begin(), naoRelidos.end(), dm.TblC100), 1);
    EXPECT_EQ(std::count(naoRelidos.begin(), naoRelidos.end(), dm.TblC170), 1);
    amb->dbSped->Open();

    // Meanwhile another user adds an item under B and deletes C: B goes with both items.
    amb->ExecSped(QString("INSERT INTO REGISTROC170 (RegistroC100Id, COD_ITEM) VALUES (%1, 'Z')").arg(b));
    amb->ExecSped(QString("DELETE FROM REGISTROC100 WHERE RegistroC100Id = %1").arg(c));
    regras::ExcluirEmTransacao(*amb->dbSped, *dm.TblC100, registros, naoRelidos, [] {});
    EXPECT_TRUE(naoRelidos.empty());
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE RegistroC100Id = %1").arg(b)), 0);
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC170 WHERE RegistroC100Id = %1").arg(b)), 0);
    EXPECT_EQ(dm.TblC100->RecordCount(), 1);

    // Left unread again, the list stands on A, which another user deletes: nothing goes, the user is told.
    const qlonglong d = Ambiente::NovaLinha(*dm.TblC100, "NUM_DOC", "D");
    ASSERT_TRUE(dm.TblC100->Locate("RegistroC100Id", a));
    amb->dbSped->Close();
    regras::Recarregar(registros, dm.TblC100, dm.Tbl0000, naoRelidos);
    amb->dbSped->Open();
    amb->ExecSped(QString("DELETE FROM REGISTROC170 WHERE RegistroC100Id = %1").arg(a));
    amb->ExecSped(QString("DELETE FROM REGISTROC100 WHERE RegistroC100Id = %1").arg(a));
    try {
        regras::ExcluirEmTransacao(*amb->dbSped, *dm.TblC100, registros, naoRelidos, [] {});
        ADD_FAILURE() << "the delete went on";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Registro C100 (código %1): o registro foi excluído por outro usuário. "
                                                 "Nada foi excluído.")
                                   .arg(a));
    }
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE RegistroC100Id = %1").arg(d)), 1);
    EXPECT_FALSE(amb->dbSped->InTransaction());
    EXPECT_TRUE(naoRelidos.empty());
}

// Each cascade: the deleted row takes its whole subtree, and a sibling's subtree stays.
TEST_F(RegrasRegistroTest, DocumentCascadesTakeTheirSubtreesOnly)
{
    TDMSPEDFiscal& dm = *amb->dm;
    TDMSPEDFiscal2& dm2 = *amb->dm2;
    amb->NovoArquivo();

    struct Arvore {
        const char* nome;
        Dataset* raiz;
        std::vector<std::pair<Dataset*, std::vector<Dataset*>>> filhos;  // child and its own children
        std::vector<const char*> tabelas;                                 // every table of the subtree
    };
    const Arvore arvores[] = {
        {"C100", dm.TblC100,
         {{dm.TblC105, {}}, {dm.TblC110, {dm.TblC114, dm.TblC115, dm.TblC116}}, {dm.TblC120, {}},
          {dm.TblC130, {}}, {dm.TblC140, {dm.TblC141}}, {dm.TblC170, {dm.TblC171, dm.TblC176}}, {dm.TblC190, {}},
          {dm.TblIPIDoItem, {}}},
         {"REGISTROC100", "REGISTROC105", "REGISTROC110", "REGISTROC114", "REGISTROC115", "REGISTROC116",
          "REGISTROC120", "REGISTROC130", "REGISTROC140", "REGISTROC141", "REGISTROC170", "REGISTROC171", "REGISTROC176",
          "REGISTROC190", "IPIDOITEM"}},
        {"C500", dm.TblC500, {{dm.TblC510, {}}, {dm.TblC590, {}}}, {"REGISTROC500", "REGISTROC510", "REGISTROC590"}},
        {"E100", dm.TblE100, {{dm.TblE116, {}}}, {"REGISTROE100", "REGISTROE116"}},
        {"E200", dm.TblE200, {{dm.TblE250, {}}}, {"REGISTROE200", "REGISTROE250"}},
        {"E500", dm.TblE500, {{dm.TblE510, {}}}, {"REGISTROE500", "REGISTROE510"}},
        {"H005", dm.TblH005, {{dm.TblH010, {dm.TblH020}}}, {"REGISTROH005", "REGISTROH010", "REGISTROH020"}},
        {"1300", dm.Tbl1300, {{dm.Tbl1310, {dm.Tbl1320}}}, {"REGISTRO1300", "REGISTRO1310", "REGISTRO1320"}},
        {"1350", dm.Tbl1350, {{dm.Tbl1360, {}}, {dm.Tbl1370, {}}}, {"REGISTRO1350", "REGISTRO1360", "REGISTRO1370"}},
        {"0200", dm.Tbl0200, {{dm.Tbl0210, {}}}, {"REGISTRO0200", "REGISTRO0210"}},
        {"C800", dm2.TblC800, {{dm2.TblC850, {}}}, {"REGISTROC800", "REGISTROC850"}},
        {"C860", dm2.TblC860, {{dm2.TblC890, {}}}, {"REGISTROC860", "REGISTROC890"}},
        {"D100", dm2.TblD100, {{dm2.TblD190, {}}, {dm2.TblD195, {dm2.TblD197}}},
         {"REGISTROD100", "REGISTROD190", "REGISTROD195", "REGISTROD197"}},
        {"D500", dm2.TblD500, {{dm2.TblD590, {}}}, {"REGISTROD500", "REGISTROD590"}},
        {"K100", dm2.TblK100,
         {{dm2.TblK200, {}}, {dm2.TblK220, {}}, {dm2.TblK230, {dm2.TblK235}}, {dm2.TblK250, {dm2.TblK255}},
          {dm2.TblK280, {}}},
         {"REGISTROK100", "REGISTROK200", "REGISTROK220", "REGISTROK230", "REGISTROK235", "REGISTROK250",
          "REGISTROK255", "REGISTROK280"}},
    };
    for (const Arvore& a : arvores) {
        SCOPED_TRACE(a.nome);
        // Two roots with the same subtree; the second, still current, is deleted.
        for (int r = 0; r < 2; ++r) {
            Ambiente::NovaLinha(*a.raiz);
            for (const auto& [filho, netos] : a.filhos) {
                Ambiente::NovaLinha(*filho);
                Ambiente::NovaLinha(*filho);
                for (Dataset* neto : netos)
                    Ambiente::NovaLinha(*neto);
            }
        }
        std::vector<qlonglong> antes;
        for (const char* t : a.tabelas)
            antes.push_back(amb->Sped(QString("SELECT COUNT(*) FROM %1").arg(t)));
        a.raiz->Delete();
        for (size_t k = 0; k < a.tabelas.size(); ++k)
            EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1").arg(a.tabelas[k])), antes[k] / 2) << a.tabelas[k];
    }
}

// The modules may be freed in either order; the second one's datasets close with the first.
TEST_F(RegrasRegistroTest, ModulesFreedInEitherOrder)
{
    amb->NovoArquivo();
    Ambiente::NovaLinha(*amb->dm2->TblK100);
    ASSERT_EQ(amb->dm2->TblK100->RecordCount(), 1);

    amb->dm.reset();
    EXPECT_FALSE(amb->dm2->TblK100->Active());
    amb->dm2.reset();

    auto dm = std::make_unique<TDMSPEDFiscal>(amb->dbSped.get(), amb->dbQuorda.get(), kEmpresa);
    auto dm2 = std::make_unique<TDMSPEDFiscal2>(*dm);
    EXPECT_EQ(dm->Modulo2, dm2.get());
    dm->Tbl0000->Open();
    EXPECT_EQ(dm2->TblK100->RecordCount(), 1);  // its details fill in when the master opens
    dm2.reset();
    EXPECT_EQ(dm->Modulo2, nullptr);
}

// Names with a hyphen or a blank are written and read like any other column.
TEST_F(RegrasRegistroTest, ColumnsWithHyphenOrBlank)
{
    TDMSPEDFiscal& dm = *amb->dm;
    amb->NovoArquivo();
    dm.Tbl0000->Edit();
    dm.Tbl0000->FieldByName("R0111REC_BRU_ NCUM_EXP").SetAsString("1234,5");
    dm.Tbl0000->Post();
    Ambiente::NovaLinha(*amb->dm2->TblD100, "TP_CT-e", 2);

    EXPECT_EQ(amb->Sped("SELECT `R0111REC_BRU_ NCUM_EXP` * 10 FROM REGISTRO0000"), 12345);
    EXPECT_EQ(amb->Sped("SELECT `TP_CT-e` FROM REGISTROD100"), 2);
    amb->dm2->TblD100->Refresh();
    EXPECT_EQ(amb->dm2->TblD100->FieldByName("TP_CT-e").AsInteger(), 2);
}

}  // namespace
