// Opening the EFD Contribuições data module: register datasets always, the ERP queries of the generation with
// the issued-invoice query set to the period; and the CF-e date text.
#include "EpcTestSupport.h"

#include "app_common/uFrmProgresso.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using epctest::Ambiente;

namespace {

// The ERP queries that only a generation opens: the view test expects each of them closed, and the
// generation test expects each of them open.
const char* const kConsultasGeracao[] = {
    "TblCliente", "TblFornecedor", "TblNFEmitidas", "TblProdutos", "TblUnidades", "TblNFItens", "TblCFOP", "TblNF",
    "TblNFEmitidasDI", "TblNF_NFE", "TblNFLoteNF", "TblNFTerceirosNatureza", "TblNFTerceiros",
    "TblNFTerceirosProduto", "TblNFTerceirosUnidades", "TblNFTerceirosItens", "TblNFTerceirosDespesas",
    "TblNFTerceirosTipoDocumento", "TblContaPagar", "TblContaPagarFornecedor"};

class AbreQueryPISCOFINSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>(true);
    }
    void TearDown() override { amb.reset(); }

    // Inserts an invoice header; returns its key.
    qlonglong NovaNota(int tipo, int status, const QString& emissao, const QString& entrega, int processado = 1)
    {
        amb->ExecErp(QString("INSERT INTO NF (TIPO_NOTA, STATUS, PROCESSADO, EMISSAO, ENTREGA) VALUES (%1, %2, %3, "
                             "'%4', '%5')")
                         .arg(tipo)
                         .arg(status)
                         .arg(processado)
                         .arg(emissao, entrega));
        // Takes the highest key as the new invoice's key. This holds only while keys grow and no
        // other row is inserted between the two statements.
        return amb->Erp("SELECT MAX(NF_CONTROLE) FROM NF").toLongLong();
    }

    std::unique_ptr<Ambiente> amb;
};

TEST_F(AbreQueryPISCOFINSTest, ForAViewOpensTheRegistersOnly)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    // Saves the designed SQL text so the test can show that opening for a view leaves the
    // issued-invoice query untouched.
    const QString desenho = dm.TblNFEmitidas->SQL();
    // Passing false opens for a view. Only the register datasets should end up active, and the
    // progress window should not remain.
    dm._AbreQuery(Now(), Now(), false);

    for (Dataset* ds : dm.RegisterDatasets()) {
        SCOPED_TRACE(ds->Name().toStdString());
        EXPECT_TRUE(ds->Active());
    }
    // Also fixes how many register datasets there are, so adding or dropping one must update this
    // count.
    EXPECT_EQ(dm.RegisterDatasets().size(), 61u);
    for (const char* nome : kConsultasGeracao) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(dm.Dataset_(nome)->Active());
    }
    EXPECT_EQ(dm.TblNFEmitidas->SQL(), desenho);
    EXPECT_EQ(FrmProgresso, nullptr);
}

TEST_F(AbreQueryPISCOFINSTest, ForAGenerationSetsTheIssuedInvoicesToThePeriod)
{
    // Issued in February, delivered in March; an entry invoice and a deleted one in March; own invoices are taken
    // authorised and processed, cancelled or denied.
    const qlonglong fevMar = NovaNota(3, 3, "2024-02-20 10:00:00", "2024-03-02 09:00:00");
    // Type 0 is an entry invoice. It never appears among the issued ones, only in
    // TblNFTerceirosNatureza's sibling TblNFTerceiros.
    const qlonglong entrada = NovaNota(0, 0, "2024-03-10 10:00:00", "2024-03-10 10:00:00");
    const qlonglong status0 = NovaNota(3, 0, "2024-03-10 10:00:00", "2024-03-10 10:00:00");
    // Authorised but not processed, so it is excluded. Cancelled (4) and denied (5) notes are
    // taken even when not processed.
    const qlonglong naoProcessada = NovaNota(3, 3, "2024-03-10 10:00:00", "2024-03-10 10:00:00", 0);
    const qlonglong cancelada = NovaNota(3, 4, "2024-03-11 10:00:00", "2024-03-11 10:00:00", 0);
    const qlonglong denegada = NovaNota(3, 5, "2024-03-12 10:00:00", "2024-03-12 10:00:00", 0);
    // It is inside March because FINAL ends at 23:59:59, not at midnight.
    const qlonglong ultimoDia = NovaNota(3, 3, "2024-03-31 18:30:00", "2024-03-31 18:30:00");

    struct Caso {
        TDateTime inicio, fim;
        bool fevMar, ultimoDia;
    };
    // fevMar is expected in both February and March: it matches the period by its February issue
    // date and also by its March delivery date. April matches nothing.
    for (const Caso& c : {Caso{EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), true, true},
                          Caso{EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), true, false},
                          Caso{EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30), false, false}}) {
        SCOPED_TRACE(FormatDateTime("yyyy-mm-dd", c.inicio).toStdString());
        // Each case builds a fresh module, so no query opened by a previous period carries over.
        TDMSPEDPISCOFINS dm(amb->dbSped.get(), amb->dbQuorda.get(), epctest::kEmpresa);
        dm._AbreQuery(c.inicio, c.fim, true);

        // For March, INICIO reads "2024-03-01 00:00:00" and FINAL reads "2024-03-31 23:59:59".
        EXPECT_EQ(dm.TblNFEmitidas->ParamByName("INICIO").AsString(),
                  FormatDateTime("yyyy-mm-dd", c.inicio) + " 00:00:00");
        EXPECT_EQ(dm.TblNFEmitidas->ParamByName("FINAL").AsString(), FormatDateTime("yyyy-mm-dd", c.fim) + " 23:59:59");
        EXPECT_EQ(dm.TblNFEmitidas->Locate("NF_CONTROLE", fevMar), c.fevMar);
        EXPECT_EQ(dm.TblNFEmitidas->Locate("NF_CONTROLE", ultimoDia), c.ultimoDia);
        EXPECT_FALSE(dm.TblNFEmitidas->Locate("NF_CONTROLE", entrada));
        EXPECT_FALSE(dm.TblNFEmitidas->Locate("NF_CONTROLE", status0));
        EXPECT_FALSE(dm.TblNFEmitidas->Locate("NF_CONTROLE", naoProcessada));
        // Cancelled and denied notes dated in March follow the same expectation as ultimoDia:
        // present only in the March case.
        EXPECT_EQ(dm.TblNFEmitidas->Locate("NF_CONTROLE", cancelada), c.ultimoDia);
        EXPECT_EQ(dm.TblNFEmitidas->Locate("NF_CONTROLE", denegada), c.ultimoDia);
        // Entry invoices are all there, whatever their state and date.
        EXPECT_TRUE(dm.TblNFTerceiros->Locate("NF_CONTROLE", entrada));

        for (const char* nome : kConsultasGeracao) {
            SCOPED_TRACE(nome);
            EXPECT_TRUE(dm.Dataset_(nome)->Active());
        }
        // A generation opens the register datasets as well as the ERP queries.
        for (Dataset* ds : dm.RegisterDatasets())
            EXPECT_TRUE(ds->Active());
    }
}

TEST_F(AbreQueryPISCOFINSTest, AFailedOpenReachesTheCallerWithoutTheProgressWindow)
{
    // Dropping the table makes TblNFLoteNF fail partway through the generation open, and the
    // exception must reach the caller.
    amb->ExecErp("DROP TABLE NFLOTENF");
    TDMSPEDPISCOFINS& dm = *amb->dm;
    EXPECT_ANY_THROW(dm._AbreQuery(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), true));
    EXPECT_EQ(FrmProgresso, nullptr);
    // The queries opened before the failure stay open.
    EXPECT_TRUE(dm.TblNFEmitidas->Active());
    EXPECT_FALSE(dm.Tbl0000->Active());
}

// The queries that their own users open later (coupons, CFOP list, product lookup) run on the ERP schema too.
TEST_F(AbreQueryPISCOFINSTest, EveryERPQueryRunsOnTheERPDatabase)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    // None of these is in kConsultasGeracao. Each one is opened here directly to show it runs
    // against the ERP connection.
    for (const char* nome : {"TblGeralCFOP", "tblPDV", "tblCaixa", "tblECF", "tblCupom", "tblModeloDocFiscal",
                             "tblCupomItem", "tblCupomItemProduto", "tblCupomItemProdutoUnidade", "TblECF_Tributacao",
                             "TblLocalizarProduto", "TblLocalizarProdutoUnidade", "TblNFReceitas"}) {
        SCOPED_TRACE(nome);
        EXPECT_NO_THROW(dm.Dataset_(nome)->Open());
    }
    // These three checks depend on the fixture's ERP data holding CFOP, PDV and product rows.
    EXPECT_FALSE(dm.TblGeralCFOP->IsEmpty());
    EXPECT_FALSE(dm.tblPDV->IsEmpty());
    EXPECT_FALSE(dm.TblLocalizarProduto->IsEmpty());
}

TEST(IncludeDatePISCOFINSTest, ReadsTheCouponDateText)
{
    // The full text is yyyymmddhhnnss, so here it reads 15 March 2024 at 14:30:05.
    EXPECT_EQ(TDMSPEDPISCOFINS::_IncludeDate("20240315143005"), EncodeDateTime(2024, 3, 15, 14, 30, 5));
    // The missing parts read 0: midnight of the day.
    EXPECT_EQ(TDMSPEDPISCOFINS::_IncludeDate("20240315"), EncodeDate(2024, 3, 15));
    // Each must throw EConvertError: empty text, year only, month 13, 30 February, and hour 25.
    for (const char* invalido : {"", "2024", "20241315", "20240230120000", "20240315256000"}) {
        SCOPED_TRACE(invalido);
        EXPECT_THROW(TDMSPEDPISCOFINS::_IncludeDate(invalido), EConvertError);
    }
}

} // namespace
