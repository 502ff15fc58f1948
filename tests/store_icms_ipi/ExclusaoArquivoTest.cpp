// Deleting a filing with every register of it (one transaction), and deleting the items no document uses.
#include "StoreTestSupport.h"

#include "app_common/uFrmProgresso.h"
#include "platform/data/DatabaseError.h"

#include <gtest/gtest.h>
#include <map>

using storetest::Ambiente;

namespace {

class ExclusaoArquivoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        amb->AbrirRegistros();
    }
    void TearDown() override { amb.reset(); }

    // Every register table of the filing, parents before children.
    std::vector<Dataset*> TodosOsRegistros() const
    {
        TDMSPEDFiscal& dm = *amb->dm;
        TDMSPEDFiscal2& dm2 = *amb->dm2;
        return {dm.Tbl0150,  dm.Tbl0190,  dm.Tbl0200,  dm.Tbl0210,  dm.Tbl0400,  dm.Tbl0450,  dm.Tbl0460,
                dm.TblC100,  dm.TblC105,  dm.TblC110,  dm.TblC114,  dm.TblC115,  dm.TblC116,  dm.TblC120,
                dm.TblC130,  dm.TblC140,  dm.TblC141,  dm.TblC170,  dm.TblC171,  dm.TblC176,  dm.TblC190,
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

    static QString Chave(const QString& tabela) { return "Registro" + tabela.mid(8) + "Id"; }
    qlonglong Linhas(const QString& tabela) const { return amb->Sped("SELECT COUNT(*) FROM `" + tabela + "`"); }

    std::unique_ptr<Ambiente> amb;
};

TEST_F(ExclusaoArquivoTest, DeletesEveryRegisterOfTheFilingAndNothingOfAnother)
{
    TDMSPEDFiscal& dm = *amb->dm;
    const auto primeiro = ArquivoCompleto();
    const auto segundo = ArquivoCompleto();
    ASSERT_EQ(primeiro.size(), 71u);
    for (const auto& [tabela, chave] : primeiro)
        ASSERT_EQ(Linhas(tabela), 2) << tabela.toStdString();
    // Rows of an EFD Contribuições filing in the shared tables: not seen, not deleted.
    amb->ExecSped("INSERT INTO REGISTRO0150 (Registro0140Id, COD_PART) VALUES (1, 'EPC')");
    amb->ExecSped("INSERT INTO REGISTROC100 (RegistroC010Id, NUM_DOC) VALUES (1, 'EPC')");
    amb->ExecSped("INSERT INTO REGISTROC190 (RegistroC010Id, CFOP) VALUES (1, '5102')");
    dm.Tbl0150->Refresh();
    EXPECT_EQ(dm.Tbl0150->RecordCount(), 1);
    // What the progress window shows while the 9900 step runs.
    QString mensagem;
    qint64 total = -1, feitos = -1;
    dm.Tbl9900->BeforeDelete = [&](Dataset&) {
        ASSERT_NE(FrmProgresso, nullptr);
        mensagem = FrmProgresso->Message();
        total = FrmProgresso->Total(1);
        feitos = FrmProgresso->Atual(1);
    };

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
    EXPECT_EQ(mensagem, "Deletando bloco 9900");
    EXPECT_EQ(total, 22);
    EXPECT_EQ(feitos, 20);
    EXPECT_EQ(FrmProgresso, nullptr);
    EXPECT_FALSE(amb->dbSped->InTransaction());
    EXPECT_EQ(dm.Tbl0000->RecordCount(), 1);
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
