// Block E of an EFD ICMS/IPI filing: the assessments accumulated while the shared March 2024 fixture is
// generated, the balances carried from earlier periods of the same company, the direct builders' rounding and
// state rules, and the rebuild of a stored filing from its block C rows.
#include "GeracaoTestSupport.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/widgets/MessageBox.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <gtest/gtest.h>

using geracaotest::Ambiente;

namespace {

const TDateTime kInicio = EncodeDate(2024, 3, 1);
const TDateTime kFim = EncodeDateTime(2024, 3, 31, 23, 59, 59, 999);

Currency C(const char* texto) { return Currency::FromString(QString::fromLatin1(texto)); }

// On top of the shared fixture: both fixture CFOPs book ICMS; the CST 060 exit item carries 7.50 of ST; the
// first entry item has IPI 5.00 on a base of 100.00 (CST 49). Earlier periods: this company carried 10.00 of
// ICMS credit, 2.50 of ST credit for PR and 3.00 of IPI; another company's newer rows must not count.
const char* const kAjustesErp[] = {
    "UPDATE CFOP SET GERARCREDITODEBITOICMS = 1 WHERE CFOP_CONTROLE IN (9901, 9902)",
    "UPDATE NFITEM SET ICMSSTVALOR = 7.5 WHERE NFITEM_CONTROLE = 99022",
    "UPDATE NFITEM SET IPIBASECALCULO = 100, IPIVALOR = 5 WHERE NFITEM_CONTROLE = 99011",
    "UPDATE EMPRESA SET PERIODOAPURACAOIPI = 1 WHERE EMPRESA_CONTROLE = 1",
};
const char* const kSaldosAnteriores[] = {
    "INSERT INTO REGISTROE100 (EMPRESA_CONTROLE, Registro0000Id, DT_INI, DT_FIN, VL_SLD_CREDOR_TRANSPORTAR) VALUES "
    "(1, 0, '2024-01-01', '2024-01-31', 10), (2, 0, '2024-02-01', '2024-02-29', 999), "
    "(1, 0, '2024-04-01', '2024-04-30', 555)",
    "INSERT INTO REGISTROE200 (EMPRESA_CONTROLE, Registro0000Id, UF, DT_INI, DT_FIN, VL_SLD_CRED_ST_TRANSPORTA) "
    "VALUES (1, 0, 'PR', '2024-01-01', '2024-01-31', 2.5), (1, 0, 'SP', '2024-02-01', '2024-02-29', 40), "
    "(2, 0, 'PR', '2024-02-01', '2024-02-29', 500)",
    "INSERT INTO REGISTROE500 (EMPRESA_CONTROLE, Registro0000Id, IND_APUR, DT_INI, DT_FIN, VL_SC_IPI) VALUES "
    "(1, 0, 0, '2024-01-01', '2024-01-31', 3), (2, 0, 0, '2024-02-01', '2024-02-29', 777)",
};

class GeracaoBlocoETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        for (const char* sql : kAjustesErp)
            amb->ExecErp(QString::fromUtf8(sql));
        for (const char* sql : kSaldosAnteriores)
            amb->ExecSped(QString::fromUtf8(sql));
        // A box nobody answers would hold the test forever.
        SetMessageBoxHook([](const TMessageBoxRequest& r) {
            ADD_FAILURE() << "unexpected message: " << r.Text.toStdString();
            return int(mrOk);
        });
    }
    void TearDown() override
    {
        SetMessageBoxHook({});
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    int Gerar()
    {
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(kInicio, kFim, true);
        id = dm->GerarEFDFiscal(kInicio, kFim, 0, 1, 0, false, true, false, 3);
        return id;
    }

    // The main window's command: fresh modules on today's date, then the rebuild.
    void Recalcular(int registro)
    {
        dm2.reset();
        dm.reset();
        // The list shows the new filing, as after the generation command.
        amb->janela->qryRegistro0000->Close();
        amb->janela->qryRegistro0000->Open();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm->_AbreQuery(Date(), Date(), false);
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->RecalcularBlocoE(registro);
    }

    QVariant Arquivo(const char* coluna) const
    {
        return amb->Sped(QString("SELECT `%1` FROM REGISTRO0000 WHERE Registro0000Id = %2").arg(coluna).arg(id));
    }
    QString E100(const char* coluna) const { return Valor("REGISTROE100", "1=1", coluna); }
    QString E200(const char* uf, const char* coluna) const
    {
        return Valor("REGISTROE200", QString("UF = '%1'").arg(uf), coluna);
    }
    int Contar(const char* tabela) const
    {
        return amb->Sped(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, DoArquivo(tabela))).toInt();
    }
    // Exact text of a column of the filing's row (DECIMAL(18,4) as the server writes it).
    QString Valor(const char* tabela, const QString& onde, const char* coluna) const
    {
        return amb->Sped(QString("SELECT CAST(%1 AS CHAR) FROM %2 WHERE %3 AND %4")
                            .arg(coluna, tabela, DoArquivo(tabela), onde))
            .toString();
    }
    QString DoArquivo(const char* tabela) const
    {
        const QString t = QString::fromLatin1(tabela);
        if (t == "REGISTROE250")
            return QString("RegistroE200Id IN (SELECT RegistroE200Id FROM REGISTROE200 WHERE Registro0000Id = %1)")
                .arg(id);
        if (t == "REGISTROE510")
            return QString("RegistroE500Id IN (SELECT RegistroE500Id FROM REGISTROE500 WHERE Registro0000Id = %1)")
                .arg(id);
        return QString("Registro0000Id = %1").arg(id);
    }

    // Block E of the filing as text, for comparing two rebuilds.
    QString Foto() const
    {
        QString s;
        for (const char* sql :
             {"SELECT CONCAT_WS('|', DT_INI, DT_FIN, VL_TOT_DEBITOS, VL_TOT_CREDITOS, VL_SLD_CREDOR_ANT, "
              "VL_SLD_APURADO, VL_ICMS_RECOLHER, VL_SLD_CREDOR_TRANSPORTAR) FROM REGISTROE100 WHERE Registro0000Id = %1",
              "SELECT GROUP_CONCAT(CONCAT_WS('|', UF, VL_SLD_CRED_ANT_ST, VL_OUT_CRED_ST, VL_RETENCAO_ST, "
              "VL_SLD_DEV_ANT_ST, VL_ICMS_RECOL_ST) ORDER BY UF) FROM REGISTROE200 WHERE Registro0000Id = %1",
              "SELECT GROUP_CONCAT(CONCAT_WS('|', COD_OR, VL_OR, DT_VCTO, COD_REC, MES_REF)) FROM REGISTROE250 "
              "WHERE RegistroE200Id IN (SELECT RegistroE200Id FROM REGISTROE200 WHERE Registro0000Id = %1)",
              "SELECT GROUP_CONCAT(CONCAT_WS('|', IND_APUR, VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_SC_IPI, "
              "VL_SD_IPI)) FROM REGISTROE500 WHERE Registro0000Id = %1",
              "SELECT GROUP_CONCAT(CONCAT_WS('|', CFOP, CST_IPI, VL_CONT_IPI, VL_BC_IPI, VL_IPI)) FROM REGISTROE510 "
              "WHERE RegistroE500Id IN (SELECT RegistroE500Id FROM REGISTROE500 WHERE Registro0000Id = %1)"})
            s += amb->Sped(QString::fromLatin1(sql).arg(id)).toString() + "\n";
        return s;
    }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
    int id = 0;
};

TEST_F(GeracaoBlocoETest, GenerationAddsEveryItemIntoTheAssessmentsOfItsPeriod)
{
    ASSERT_GT(Gerar(), 0);

    // E110: two entry credits of 18.00 (the supplier's ICMS, then the company's own booking), one exit debit of
    // 36.00; the CST 060 item adds nothing. The January credit of this company (10.00) is carried in, not
    // the other company's newer one nor this company's later one.
    EXPECT_EQ(Contar("REGISTROE100"), 1);
    EXPECT_EQ(E100("DT_INI"), "2024-03-01");
    EXPECT_EQ(E100("DT_FIN"), "2024-03-31");
    EXPECT_EQ(E100("VL_TOT_CREDITOS"), "36.0000");
    EXPECT_EQ(E100("VL_TOT_DEBITOS"), "36.0000");
    EXPECT_EQ(E100("VL_SLD_CREDOR_ANT"), "10.0000");
    EXPECT_EQ(E100("VL_SLD_APURADO"), "0.0000");
    EXPECT_EQ(E100("VL_ICMS_RECOLHER"), "0.0000");
    EXPECT_EQ(E100("VL_SLD_CREDOR_TRANSPORTAR"), "10.0000");
    EXPECT_EQ(E100("VL_TOT_AJ_DEBITOS"), "0.0000");

    // E210: entries and exits of PR share one row; the 060 item's ST 7.50 less the carried 2.50 is due.
    EXPECT_EQ(Contar("REGISTROE200"), 1);
    EXPECT_EQ(E200("PR", "IND_MOV_ST"), "1");
    EXPECT_EQ(E200("PR", "VL_SLD_CRED_ANT_ST"), "2.5000");
    EXPECT_EQ(E200("PR", "VL_RETENCAO_ST"), "7.5000");
    EXPECT_EQ(E200("PR", "VL_OUT_CRED_ST"), "0.0000");
    EXPECT_EQ(E200("PR", "VL_SLD_DEV_ANT_ST"), "5.0000");
    EXPECT_EQ(E200("PR", "VL_ICMS_RECOL_ST"), "5.0000");
    EXPECT_EQ(E200("PR", "VL_SLD_CRED_ST_TRANSPORTA"), "0.0000");

    // E250: the obligation for that balance, due at the period end.
    EXPECT_EQ(Contar("REGISTROE250"), 1);
    const QString e250 = "SELECT CONCAT_WS('|', COD_OR, VL_OR, DT_VCTO, COD_REC, IND_PROC, MES_REF) FROM REGISTROE250 "
                         "WHERE %1";
    EXPECT_EQ(amb->Sped(e250.arg(DoArquivo("REGISTROE250"))).toString(), "002|5.0000|2024-03-31|100048|0|032024");

    // The company is no industry (IND_ATIV 1): no IPI assessment.
    EXPECT_EQ(Contar("REGISTROE500"), 0);
    EXPECT_EQ(Contar("REGISTROE510"), 0);

    // E100 + E110, E200 + E210 and E250: five lines; the block has data.
    EXPECT_EQ(Arquivo("RegistroE990QTD_LIN_E").toInt(), 5);
    EXPECT_EQ(Arquivo("RegistroE001IND_MOV").toInt(), 0);
    // Every row carries the company.
    EXPECT_EQ(Valor("REGISTROE250", "1=1", "EMPRESA_CONTROLE"), "1");
}

TEST_F(GeracaoBlocoETest, BlockEOffLeavesTheBlockWithoutRows)
{
    amb->ExecErp("UPDATE PARAMETRO SET VALOR_INTEIRO = 0 WHERE DESCRICAO = 'SPED_BLOCO_E'");
    ASSERT_GT(Gerar(), 0);
    ASSERT_FALSE(dm->FGerarBlocoE);
    for (const char* t : {"REGISTROE100", "REGISTROE200", "REGISTROE250", "REGISTROE500"})
        EXPECT_EQ(Contar(t), 0) << t;
    EXPECT_EQ(Arquivo("RegistroE990QTD_LIN_E").toInt(), 0);
}

TEST_F(GeracaoBlocoETest, BlockCOffStillAccumulatesEachEntryItemWithItsOwnBooking)
{
    // Without block C nothing sets the entry flags: the second entry item must still use the company's own
    // 18.00 (not the supplier's 32.40), and the first the supplier's 18.00.
    amb->ExecErp("UPDATE PARAMETRO SET VALOR_INTEIRO = 0 WHERE DESCRICAO = 'SPED_BLOCO_C'");
    ASSERT_GT(Gerar(), 0);
    ASSERT_FALSE(dm->FGerarBlocoC);
    EXPECT_EQ(E100("VL_TOT_CREDITOS"), "36.0000");
    EXPECT_EQ(E100("VL_TOT_DEBITOS"), "36.0000");
    EXPECT_EQ(E200("PR", "VL_RETENCAO_ST"), "7.5000");
}

TEST_F(GeracaoBlocoETest, E110AddsByCfopFlagAndCstAndRoundsEachSum)
{
    ASSERT_GT(Gerar(), 0);
    // After generation: debits 36.00, credits 36.00, 10.00 carried in.
    struct Caso {
        const char* nome;
        bool saida;
        int flag;
        const char* cfop;
        const char* cst;
        const char* valor;
        const char* debitos;
        const char* creditos;
    } casos[] = {
        {"exit CFOP 1605 is a debit", true, 1, "1605", "000", "4.00", "40.0000", "36.0000"},
        {"entry CFOP 1605 is no credit", false, 1, "1605", "000", "9.00", "40.0000", "36.0000"},
        {"entry CFOP 5605 is a credit", false, 1, "5605", "000", "1.00", "40.0000", "37.0000"},
        {"CFOP without the flag", true, 0, "5102", "000", "9.00", "40.0000", "37.0000"},
        {"exit with CST 041", true, 1, "5102", "041", "9.00", "40.0000", "37.0000"},
        {"exit with CST 0060 (four characters)", true, 1, "6102", "0060", "9.00", "40.0000", "37.0000"},
        {"exit with CST 0000 (four characters)", true, 1, "6102", "0000", "1.00", "41.0000", "37.0000"},
        {"entry CFOP 5102 is no credit", false, 1, "5102", "000", "9.00", "41.0000", "37.0000"},
        {"exit CFOP 1102 is no debit", true, 1, "1102", "000", "9.00", "41.0000", "37.0000"},
        // Half-up at two decimals after every addition: 41.1249 -> 41.12, then 41.12 + 0.0050 -> 41.13.
        {"rounded down", true, 1, "7102", "000", "0.1249", "41.1200", "37.0000"},
        {"rounded up", true, 1, "5102", "000", "0.0050", "41.1300", "37.0000"},
        {"entry from abroad", false, 1, "3102", "090", "0.1251", "41.1300", "37.1300"},
    };
    for (const Caso& c : casos) {
        dm->GerarRegistroE100(c.saida ? 0 : 1, c.saida, c.flag, c.cfop, c.cst, C(c.valor));
        EXPECT_EQ(E100("VL_TOT_DEBITOS"), c.debitos) << c.nome;
        EXPECT_EQ(E100("VL_TOT_CREDITOS"), c.creditos) << c.nome;
    }
    // Debits above credits and the carried credit: 41.13 - 37.13 - 10 < 0 still; two more debits turn it.
    dm->GerarRegistroE100(0, true, 1, "5102", "000", C("6.50"));
    EXPECT_EQ(E100("VL_SLD_APURADO"), "0.5000");
    EXPECT_EQ(E100("VL_ICMS_RECOLHER"), "0.5000");
    EXPECT_EQ(E100("VL_SLD_CREDOR_TRANSPORTAR"), "0.0000");
    EXPECT_EQ(Contar("REGISTROE100"), 1);
}

TEST_F(GeracaoBlocoETest, E210IsKeptPerStateAndItsObligationFollowsTheBalance)
{
    ASSERT_GT(Gerar(), 0);
    // PR after generation: retained 7.50, carried credit 2.50, obligation 5.00.
    // Another state gets its own row, with that state's carried credit (40.00 for SP).
    dm->GerarRegistroE200(true, "SP", "6102", "000", C("0"), C("45.25"), 0);
    EXPECT_EQ(Contar("REGISTROE200"), 2);
    EXPECT_EQ(E200("SP", "VL_SLD_CRED_ANT_ST"), "40.0000");
    EXPECT_EQ(E200("SP", "VL_ICMS_RECOL_ST"), "5.2500");
    EXPECT_EQ(Contar("REGISTROE250"), 2);

    // Returns with ST leave the row as it was; 1603 adds to both refunds and other credits.
    dm->GerarRegistroE200(false, "PR", "1411", "10", C("3"), C("3"), 0);
    EXPECT_EQ(E200("PR", "VL_DEVOL_ST"), "0.0000");
    EXPECT_EQ(E200("PR", "VL_OUT_CRED_ST"), "0.0000");
    dm->GerarRegistroE200(false, "PR", "1603", "10", C("0"), C("1"), 0);
    EXPECT_EQ(E200("PR", "VL_RESSARC_ST"), "1.0000");
    EXPECT_EQ(E200("PR", "VL_OUT_CRED_ST"), "1.0000");
    EXPECT_EQ(E200("PR", "VL_ICMS_RECOL_ST"), "4.0000");
    auto obrigacaoPR = [&] {
        return amb->Sped(QString("SELECT CAST(G.VL_OR AS CHAR) FROM REGISTROE250 G JOIN REGISTROE200 E ON E.RegistroE200Id = "
                                 "G.RegistroE200Id WHERE E.Registro0000Id = %1 AND E.UF = 'PR'")
                             .arg(id));
    };
    EXPECT_EQ(obrigacaoPR().toString(), "4.0000");

    // Credits that cover the whole retention: nothing is due, and no obligation is left standing.
    dm->GerarRegistroE200(false, "PR", "2102", "00", C("0"), C("4"), 0);
    EXPECT_EQ(E200("PR", "VL_ICMS_RECOL_ST"), "0.0000");
    EXPECT_EQ(E200("PR", "VL_SLD_DEV_ANT_ST"), "0.0000");
    EXPECT_FALSE(obrigacaoPR().isValid());
    EXPECT_EQ(Contar("REGISTROE250"), 1);
    // A later retention brings it back as one row.
    dm->GerarRegistroE200(true, "PR", "5403", "10", C("0"), C("0.75"), 0);
    EXPECT_EQ(obrigacaoPR().toString(), "0.7500");
    EXPECT_EQ(Contar("REGISTROE250"), 2);
}

TEST_F(GeracaoBlocoETest, IpiAssessmentOnlyForIndustryAndRunningSumsRoundTheFormerValue)
{
    ASSERT_GT(Gerar(), 0);
    dm->GerarRegistroE500(1, "50", "5102", C("10"), C("10"), C("1")); // filing IND_ATIV 1: nothing
    EXPECT_EQ(Contar("REGISTROE500"), 0);

    dm->Tbl0000->Edit();
    dm->Tbl0000->FieldByName("IND_ATIV").SetAsInteger(0);
    dm->Tbl0000->Post();
    dm->GerarRegistroE500(1, "", "5102", C("10"), C("10"), C("1")); // no CST: nothing
    EXPECT_EQ(Contar("REGISTROE500"), 0);

    // E510 per CFOP and CST: the former sum is rounded, the new value added as it is.
    dm->GerarRegistroE500(1, "50", "5.102", C("100.1249"), C("0.1249"), C("0.1249"));
    dm->GerarRegistroE500(1, "50", "5102", C("0.5"), C("0.1249"), C("0.1249"));
    dm->GerarRegistroE500(0, "50", "5102", C("0"), C("0"), C("2"));    // an entry's 5 is no debit
    dm->GerarRegistroE500(0, "49", "6102", C("10"), C("10"), C("3"));  // 6 always is
    dm->GerarRegistroE500(0, "00", "1102", C("50"), C("50"), C("7.5"));  // credit
    EXPECT_EQ(Contar("REGISTROE500"), 1);
    EXPECT_EQ(Contar("REGISTROE510"), 3);
    const QString e510 = "CFOP = '5102' AND CST_IPI = '50'";
    EXPECT_EQ(Valor("REGISTROE510", e510, "VL_CONT_IPI"), "100.6200");
    EXPECT_EQ(Valor("REGISTROE510", e510, "VL_BC_IPI"), "0.2400");  // 0.1249, 0.12 + 0.1249, 0.24 + 0
    EXPECT_EQ(Valor("REGISTROE510", e510, "VL_IPI"), "2.2400");

    // E520: debits 0.1249 + 0.1249 + 3 = 3.2498, credits 7.5, 3.00 carried from January (not the other
    // company's 777): 3 - 3.2498 + 7.5 = 7.2502 to carry, nothing due.
    EXPECT_EQ(Valor("REGISTROE500", "1=1", "IND_APUR"), "0");
    EXPECT_EQ(Valor("REGISTROE500", "1=1", "VL_SD_ANT_IPI"), "3.0000");
    EXPECT_EQ(Valor("REGISTROE500", "1=1", "VL_DEB_IPI"), "3.2498");
    EXPECT_EQ(Valor("REGISTROE500", "1=1", "VL_CRED_IPI"), "7.5000");
    EXPECT_EQ(Valor("REGISTROE500", "1=1", "VL_SC_IPI"), "7.2502");
    EXPECT_EQ(Valor("REGISTROE500", "1=1", "VL_SD_IPI"), "0.0000");
}

TEST_F(GeracaoBlocoETest, LookupsOfCfopAndParticipantState)
{
    ASSERT_GT(Gerar(), 0);
    amb->ExecErp("INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, GERARCREDITODEBITOICMS, STATUS) VALUES "
                 "(9903, '2.910', 1, 1), (9904, '2911', 1, 0)");
    dm->TblBuscarCFOP->Close();
    EXPECT_EQ(dm->BuscarCFOP("2910"), "2.910");
    EXPECT_EQ(dm->BuscarCFOP("2911"), "");  // inactive
    EXPECT_EQ(dm->GerarCreditoDebitoCFOP("2910"), 1);
    EXPECT_EQ(dm->GerarCreditoDebitoCFOP("5.949"), 0);
    EXPECT_EQ(dm->GerarCreditoDebitoCFOP("9999"), 0);

    struct {
        const char* cst;
        int numero;
    } csts[] = {{"060", 60}, {"0060", 60}, {"41", 41}, {"1060", 60}, {"", 0}, {"ABC", 0}, {"10200", 10200}};
    for (const auto& c : csts)
        EXPECT_EQ(TDMSPEDFiscal::NumeroCST(c.cst), c.numero) << c.cst;
    EXPECT_TRUE(TDMSPEDFiscal::CFOPDevolucaoST("2662"));
    EXPECT_FALSE(TDMSPEDFiscal::CFOPDevolucaoST("5411"));

    // The supplier and the client of the fixture live in PR; an unknown code has no state.
    const QString fornecedor = amb->Sped(QString("SELECT COD_PART FROM REGISTRO0150 WHERE Registro0000Id = %1 AND "
                                                 "CNPJ = '12345678000190'").arg(id)).toString();
    ASSERT_FALSE(fornecedor.isEmpty());
    EXPECT_EQ(dm->UFParticipante(fornecedor), "PR");
    EXPECT_EQ(dm->UFParticipante("NAOEXISTE"), "");
    // A participant without a document matches nobody, not the first person without one.
    amb->ExecErp("INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, CLIENTE, FORNECEDOR, STATUS) VALUES "
                 "(99003, 'Sem documento', NULL, 1, 0, 1)");
    amb->ExecErp("INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, "
                 "MUNICIPIO_CONTROLE, ENTREGA, STATUS) VALUES (99003, 'Rua C', '1', 'Centro', 990, 990, 1, 1)");
    dm->TblBuscarCliente->Close();
    amb->ExecSped(QString("UPDATE REGISTRO0150 SET CNPJ = NULL, CPF = NULL WHERE COD_PART = '%1'").arg(fornecedor));
    dm->Tbl0150->Refresh();
    EXPECT_EQ(dm->UFParticipante(fornecedor), "");
}

TEST_F(GeracaoBlocoETest, RecalculationRebuildsTheSameBlockFromTheStoredDocuments)
{
    ASSERT_GT(Gerar(), 0);
    const QString gerado = Foto();
    const int e100Gerado = amb->Sped(QString("SELECT RegistroE100Id FROM REGISTROE100 WHERE Registro0000Id = %1")
                                         .arg(id)).toInt();
    Recalcular(id);
    EXPECT_EQ(Foto(), gerado);
    EXPECT_NE(amb->Sped(QString("SELECT RegistroE100Id FROM REGISTROE100 WHERE Registro0000Id = %1").arg(id)).toInt(),
              e100Gerado);
    EXPECT_EQ(Contar("REGISTROE100"), 1);
    EXPECT_EQ(Contar("REGISTROE200"), 1);
    EXPECT_EQ(Contar("REGISTROE250"), 1);
    // The fresh module inserted five lines.
    EXPECT_EQ(Arquivo("RegistroE990QTD_LIN_E").toInt(), 5);
    EXPECT_EQ(Arquivo("RegistroE001IND_MOV").toInt(), 0);
    EXPECT_FALSE(dm->dbSped()->InTransaction());

    // As an industry, the stored C170 rows give the IPI assessment: the first entry item (CFOP 1102, CST 49,
    // 100.00 at IPI 5.00) with the company's IPI period (1) and January's 3.00.
    amb->ExecSped(QString("UPDATE REGISTRO0000 SET IND_ATIV = 0 WHERE Registro0000Id = %1").arg(id));
    dm->Tbl0000->Refresh();
    dm->RecalcularBlocoE(id);
    EXPECT_EQ(Contar("REGISTROE500"), 1);
    EXPECT_EQ(Valor("REGISTROE500", "1=1", "CONCAT_WS('|', IND_APUR, VL_SD_ANT_IPI, VL_CRED_IPI, VL_SC_IPI, VL_SD_IPI)"),
              "1|3.0000|5.0000|8.0000|0.0000");
    EXPECT_EQ(Valor("REGISTROE510", "1=1", "CONCAT_WS('|', CFOP, CST_IPI, VL_CONT_IPI, VL_BC_IPI, VL_IPI)"),
              "1102|49|100.0000|100.0000|5.0000");
    // The same module keeps counting: 5 + 5 + E500 with E520 and one E510.
    EXPECT_EQ(Arquivo("RegistroE990QTD_LIN_E").toInt(), 13);
    const QString comIPI = Foto();
    dm->RecalcularBlocoE(id);
    EXPECT_EQ(Foto(), comIPI);
}

TEST_F(GeracaoBlocoETest, RecalculationTakesFiscalPrinterCouponsAsSales)
{
    ASSERT_GT(Gerar(), 0);
    // Only coupons left: an ECF reduction with 12.00 of ICMS on CFOP 5102.
    amb->ExecSped(QString("DELETE FROM REGISTROC190 WHERE RegistroC100Id IN (SELECT RegistroC100Id FROM "
                          "REGISTROC100 WHERE Registro0000Id = %1)").arg(id));
    amb->ExecSped(QString("DELETE FROM REGISTROC100 WHERE Registro0000Id = %1").arg(id));
    if (!amb->Sped(QString("SELECT RegistroC001Id FROM REGISTROC001 WHERE Registro0000Id = %1").arg(id)).isValid())
        amb->ExecSped(QString("INSERT INTO REGISTROC001 (EMPRESA_CONTROLE, Registro0000Id, IND_MOV) VALUES (1, %1, 0)")
                          .arg(id));
    const int c001 = amb->Sped(QString("SELECT RegistroC001Id FROM REGISTROC001 WHERE Registro0000Id = %1").arg(id)).toInt();
    amb->ExecSped(QString("INSERT INTO REGISTROC400 (RegistroC400Id, EMPRESA_CONTROLE, RegistroC001Id, COD_MOD) "
                          "VALUES (9400, 1, %1, '2D')").arg(c001));
    amb->ExecSped("INSERT INTO REGISTROC405 (RegistroC405Id, EMPRESA_CONTROLE, RegistroC400Id, DT_DOC) VALUES "
                  "(9405, 1, 9400, '2024-03-20')");
    amb->ExecSped("INSERT INTO REGISTROC490 (EMPRESA_CONTROLE, RegistroC405Id, CST_ICMS, CFOP, VL_ICMS) VALUES "
                  "(1, 9405, '000', '5102', 12), (1, 9405, '060', '5405', 0)");

    Recalcular(id);
    // Debits 12.00 against the carried 10.00: 2.00 due, nothing left to carry; no ST state without documents.
    EXPECT_EQ(E100("VL_TOT_DEBITOS"), "12.0000");
    EXPECT_EQ(E100("VL_TOT_CREDITOS"), "0.0000");
    EXPECT_EQ(E100("VL_SLD_APURADO"), "2.0000");
    EXPECT_EQ(E100("VL_ICMS_RECOLHER"), "2.0000");
    EXPECT_EQ(E100("VL_SLD_CREDOR_TRANSPORTAR"), "0.0000");
    EXPECT_EQ(Contar("REGISTROE200"), 0);
}

TEST_F(GeracaoBlocoETest, UnknownFilingIsReportedAndNothingChanges)
{
    ASSERT_GT(Gerar(), 0);
    const QString antes = Foto();
    TMessageBoxRequest pedido;
    int caixas = 0;
    SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        pedido = r;
        ++caixas;
        return int(mrOk);
    });
    EXPECT_THROW(Recalcular(id + 1000), TDMSPEDFiscal::EAbort);
    EXPECT_EQ(caixas, 1);
    EXPECT_EQ(pedido.Text, QString::fromUtf8("Erro ao recalcular SPED ICMS."));
    EXPECT_EQ(pedido.Caption, QString::fromUtf8("Recálculo do SPED ICMS."));
    EXPECT_EQ(pedido.Icon, TMsgIcon::Information);
    EXPECT_EQ(Foto(), antes);
    EXPECT_FALSE(dm->dbSped()->InTransaction());
}

TEST_F(GeracaoBlocoETest, FailedRecalculationLeavesTheFormerBlockE)
{
    ASSERT_GT(Gerar(), 0);
    const QString antes = Foto();
    const QVariant linhas = Arquivo("RegistroE990QTD_LIN_E");
    // As an industry the rebuild reaches E510, whose table now refuses rows: after the former block was deleted.
    amb->ExecSped(QString("UPDATE REGISTRO0000 SET IND_ATIV = 0 WHERE Registro0000Id = %1").arg(id));
    amb->ExecSped("ALTER TABLE REGISTROE510 ADD COLUMN OBRIGATORIA INT NOT NULL");
    EXPECT_ANY_THROW(Recalcular(id));
    amb->ExecSped("ALTER TABLE REGISTROE510 DROP COLUMN OBRIGATORIA");
    EXPECT_FALSE(dm->dbSped()->InTransaction());
    EXPECT_EQ(Foto(), antes);
    EXPECT_EQ(Arquivo("RegistroE990QTD_LIN_E"), linhas);
    EXPECT_EQ(Contar("REGISTROE500"), 0);
    // With the table back, the command succeeds.
    Recalcular(id);
    EXPECT_EQ(Contar("REGISTROE510"), 1);
}

} // namespace

namespace {

TEST_F(GeracaoBlocoETest, MainWindowCommandAsksFirstAndRecalculatesTheSelectedFiling)
{
    ASSERT_GT(Gerar(), 0);
    dm2.reset();
    dm.reset();
    Dataset& lista = *amb->janela->qryRegistro0000;
    lista.Close();
    lista.Open();
    ASSERT_TRUE(lista.Locate("Registro0000Id", id));
    auto e100Id = [&] {
        return amb->Sped(QString("SELECT RegistroE100Id FROM REGISTROE100 WHERE Registro0000Id = %1").arg(id)).toInt();
    };
    const int antes = e100Id();
    const QString foto = Foto();

    std::vector<TMessageBoxRequest> caixas;
    int resposta = mrNo;
    SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        caixas.push_back(r);
        return r.Buttons == TMsgButtons::YesNo ? resposta : int(mrOk);
    });
    amb->janela->pbtnRecalculoSPEDClick();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].Text, QString::fromUtf8("Tem certeza em recalcular o bloco E."));
    EXPECT_EQ(caixas[0].Icon, TMsgIcon::Information);
    EXPECT_EQ(e100Id(), antes);

    resposta = mrYes;
    caixas.clear();
    amb->janela->pbtnRecalculoSPEDClick();
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1].Text, QString::fromUtf8("Operação efetuada com sucesso."));
    EXPECT_NE(e100Id(), antes);
    EXPECT_EQ(Foto(), foto);
    EXPECT_EQ(DMSPEDFiscal, nullptr);
}

} // namespace
