// Generating an EFD ICMS/IPI filing from the ERP: the filing row with block 0, the invoice registers of a
// hand-computed fixture, the block switches, the closing counts, and a failure that leaves nothing behind.
#include "GeracaoTestSupport.h"

#include "app_common/uFrmProgresso.h"
#include "platform/core/TDateTime.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using geracaotest::Ambiente;

// Gives googletest a printer for QString, so a failed comparison of two strings shows their text
// in quotes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Midnight on the first day. Together with kFim it spans every moment of March 2024, so a document
// stamped late on the 31st still falls inside the period.
const TDateTime kInicio = EncodeDate(2024, 3, 1);
// The end is the last millisecond of the 31st, not midnight. The filing row must still store
// DT_FIN as the date 2024-03-31.
const TDateTime kFim = EncodeDateTime(2024, 3, 31, 23, 59, 59, 999);

// Each test builds its own Ambiente, runs the generation through Gerar (or the same steps inline),
// and then queries the SPED tables by the filing id it got back.
class GeracaoEFDFiscalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked before the Ambiente is built, so nothing is set up when the macro's server
        // requirement is not met.
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
    }
    void TearDown() override
    {
        // Released in the reverse of creation order: dm2, then dm, then the Ambiente they were
        // opened under.
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    // The command's road: both modules, the datasets of the period, the generation.
    int Gerar(bool gerarC170 = true, bool recalcularBase = false)
    {
        // Entrar runs before either module is built. Each call makes fresh modules and replaces
        // any left by an earlier call.
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        // Must be set before the datasets are opened and the generation starts. Only the
        // recalculated-base test passes true.
        dm->FRecalcularBaseNota = recalcularBase;
        dm->_AbreQuery(kInicio, kFim, true);
        // The hook runs after the period's datasets are open and before the generation. The
        // failure test drops REGISTROC190 here, the error test adds a trigger, and the keep-alive
        // test hooks TblC170. By default it does nothing.
        antes();
        // Returns the new REGISTRO0000 id, which tests treat as success when positive. gerarC170
        // is the seventh argument. Every other argument is the same for all tests that use Gerar.
        return dm->GerarEFDFiscal(kInicio, kFim, 0, 1, 0, false, gerarC170, false, 3);
    }

    QString Sql(const QString& base, int id) const { return QString(base).arg(id); }
    // Reads one numeric column of this filing's C100 chosen by a SQL condition such as "NUM_DOC =
    // '501'". The condition is pasted in as written, so it must be a complete expression.
    double C100(const QString& coluna, const QString& onde, int id) const
    {
        return amb->SpedNum(QString("SELECT %1 FROM REGISTROC100 WHERE Registro0000Id = %2 AND %3")
                                .arg(coluna).arg(id).arg(onde));
    }
    // Picks the C190 of one document by CST, CFOP and rate. The CST and CFOP are quoted, so "00"
    // and "000" are different rows. The rate is bare, so "18" compares as a number and matches
    // 18.000000.
    double C190(const QString& coluna, const QString& numDoc, const QString& cst, const QString& cfop,
                const QString& aliq, int id) const
    {
        return amb->SpedNum(QString("SELECT G.%1 FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                    "G.RegistroC100Id WHERE D.Registro0000Id = %2 AND D.NUM_DOC = '%3' AND "
                                    "G.CST_ICMS = '%4' AND G.CFOP = '%5' AND G.ALIQ_ICMS = %6")
                                .arg(coluna).arg(id).arg(numDoc, cst, cfop, aliq));
    }

    // Being a member, the hook starts as a no-op in every test. A test replaces it before calling
    // Gerar.
    std::function<void()> antes = [] {};
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
};

TEST_F(GeracaoEFDFiscalTest, FilingRowHoldsPeriodCompanyAndBlockCounts)
{
    const int id = Gerar();
    // The global progress form must be gone once the generation returns, just as after a failure.
    ASSERT_GT(id, 0);
    EXPECT_EQ(FrmProgresso, nullptr);
    // Reads one column of this filing's row. Backticks quote the column name.
    auto r = [&](const char* coluna) {
        return amb->Sped(QString("SELECT `%1` FROM REGISTRO0000 WHERE Registro0000Id = %2").arg(coluna).arg(id));
    };
    // A single row in the whole table means this generation added exactly one filing.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0000").toInt(), 1);
    EXPECT_EQ(r("EMPRESA_CONTROLE").toInt(), 1);
    EXPECT_EQ(r("SPEDTipo").toInt(), 1);
    EXPECT_EQ(r("SPEDGERADO").toInt(), 0);
    // Compared as text so the leading zero counts.
    EXPECT_EQ(r("COD_VER").toString(), "018");
    EXPECT_EQ(r("COD_FIN").toInt(), 0);
    EXPECT_EQ(r("PerfilArquivo").toInt(), 1);
    EXPECT_EQ(r("DT_INI").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(r("DT_FIN").toDate(), QDate(2024, 3, 31));
    EXPECT_FALSE(r("DATACADASTRO").isNull());
    EXPECT_EQ(r("IND_ATIV").toInt(), 1);
    // Company columns as the ERP has them, the CNPJ and the state registration cleaned.
    EXPECT_EQ(r("Empresa_NOME").toString(), amb->Erp("SELECT NOME FROM EMPRESA WHERE EMPRESA_CONTROLE = 1").toString());
    const QString cnpj = amb->Erp("SELECT RESGISTROFEDERAL FROM EMPRESA WHERE EMPRESA_CONTROLE = 1").toString();
    // The expected value is the ERP's registration with every non-digit character removed.
    EXPECT_EQ(r("Empresa_CNPJ").toString(), QString(cnpj).remove(QRegularExpression("[^0-9]")));
    EXPECT_FALSE(r("Empresa_IE").toString().contains('.'));
    EXPECT_EQ(r("Registro0100NOME").toString(),
              amb->Erp("SELECT CONTADOR_NOME FROM EMPRESA WHERE EMPRESA_CONTROLE = 1").toString());

    // Block 0: 0000, 0001, 0005, 0100, 0990 + two participants, one unit, two items, two natures.
    EXPECT_EQ(r("Registro0990QTD_LIN").toInt(), 12);
    // Block 0 carries data, so its 0001 shows IND_MOV 0. The column name is used as the table
    // spells it. The line count of 12 above is 5 fixed registers plus 2 + 1 + 2 + 2.
    EXPECT_EQ(r("Regstro0001IND_MOV").toInt(), 0);
    // Blocks with data and the closed empty ones.
    EXPECT_EQ(r("RegistroC001IND_MOV").toInt(), 0);
    // The opening and closing registers alone would make 2, so more than 2 means block C holds
    // documents.
    EXPECT_GT(r("RegistroC990QTD_LIN_C").toInt(), 2);
    // Blocks B, D and G have no fixture data, so each shows IND_MOV 1 and a count of 2 (its 001
    // and 990 only). The column name is built per block, for example RegistroD990QTD_LIN_D.
    for (const char* b : {"B", "D", "G"}) {
        EXPECT_EQ(r(qPrintable(QString("Registro") + b + "001IND_MOV")).toInt(), 1) << b;
        EXPECT_EQ(r(qPrintable(QString("Registro") + b + "990QTD_LIN_" + b)).toInt(), 2) << b;
    }
    // Activity 1: block K opened and closed without its builder.
    EXPECT_EQ(r("RegistroK001IND_MOV").toInt(), 1);
    // The same two lines as an empty block: its 001 and 990.
    EXPECT_EQ(r("RegistroK990QTD_LIN_K").toInt(), 2);
}

TEST_F(GeracaoEFDFiscalTest, BlockZeroHoldsTheParticipantsItemsUnitsAndNaturesUsed)
{
    const int id = Gerar();
    // This suffix keeps every query below to the current filing.
    const QString onde = QString(" WHERE Registro0000Id = %1").arg(id);
    // Entries come first: the supplier is 000.001, the customer 000.002.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0150" + onde +
                        " AND (CNPJ = '12345678000195' OR CPF = '12345678909')").toInt(), 2);
    EXPECT_EQ(amb->Sped("SELECT COD_PART FROM REGISTRO0150" + onde + " AND CNPJ = '12345678000195'").toString(),
              "000.001");
    EXPECT_EQ(amb->Sped("SELECT COD_PART FROM REGISTRO0150" + onde + " AND CPF = '12345678909'").toString(),
              "000.002");
    EXPECT_EQ(amb->Sped("SELECT IE FROM REGISTRO0150" + onde + " AND COD_PART = '000.001'").toString(),
              "123456789");
    EXPECT_EQ(amb->Sped("SELECT BAIRRO FROM REGISTRO0150" + onde + " AND COD_PART = '000.001'").toString(),
              "Centro");
    EXPECT_EQ(amb->Sped("SELECT COD_PAIS FROM REGISTRO0150" + onde + " AND COD_PART = '000.001'").toString(), "1058");
    EXPECT_EQ(amb->Sped("SELECT COD_MUN FROM REGISTRO0150" + onde + " AND COD_PART = '000.002'").toInt(), 4106902);
    // The exit's C100 names its customer.
    EXPECT_EQ(amb->Sped("SELECT COD_PART FROM REGISTROC100" + onde + " AND NUM_DOC = '9001'").toString(), "000.002");

    // One unit, described from the table, kept as written.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0190" + onde + " AND UNID = 'kg'").toInt(), 1);
    // BINARY makes the comparison case-sensitive. The WHERE clause alone could match another case
    // under a case-insensitive collation, so this shows the unit is stored as lowercase "kg".
    EXPECT_EQ(amb->Sped("SELECT BINARY UNID FROM REGISTRO0190" + onde + " AND UNID = 'kg'").toString(), "kg");
    EXPECT_EQ(amb->Sped("SELECT DESCR FROM REGISTRO0190" + onde + " AND UNID = 'kg'").toString(), "Quilograma");

    // Two items, met in entries and exits; a code that is no GTIN has no bar code.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0200" + onde + " AND COD_ITEM IN ('7891000315507', 'ARR-01')")
                  .toInt(), 2);
    EXPECT_EQ(amb->Sped("SELECT COD_BARRA FROM REGISTRO0200" + onde + " AND COD_ITEM = '7891000315507'").toString(),
              "7891000315507");
    // COALESCE turns NULL into an empty string, so the check passes whether the bar code is NULL
    // or empty.
    EXPECT_TRUE(amb->Sped("SELECT COALESCE(COD_BARRA, '') FROM REGISTRO0200" + onde + " AND COD_ITEM = 'ARR-01'")
                    .toString()
                    .isEmpty());
    EXPECT_EQ(amb->Sped("SELECT DESCR_ITEM FROM REGISTRO0200" + onde + " AND COD_ITEM = 'ARR-01'").toString(),
              "Arruela");
    EXPECT_EQ(amb->Sped("SELECT UNID_INV FROM REGISTRO0200" + onde + " AND COD_ITEM = 'ARR-01'").toString(), "kg");

    // Natures of operation by CFOP digits: the entry item's and the own invoice's.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0400" + onde + " AND COD_NAT IN ('1102', '5102')").toInt(), 2);
}

TEST_F(GeracaoEFDFiscalTest, EntryInvoiceSumsItsItemsWithTheCompanysOwnBooking)
{
    const int id = Gerar();
    const QString entrada = "NUM_DOC = '501'";
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND %2")
                            .arg(id).arg(entrada)).toInt(), 1);
    EXPECT_EQ(C100("IND_OPER", entrada, id), 0);
    EXPECT_EQ(C100("IND_EMIT", entrada, id), 1);
    EXPECT_EQ(amb->Sped(QString("SELECT CONCAT(COD_MOD, '/', COD_SIT, '/', SER, '/', COD_PART, '/', DT_DOC, '/', "
                                "DT_E_S) FROM REGISTROC100 WHERE Registro0000Id = %1 AND %2").arg(id).arg(entrada))
                  .toString(),
              "55/00/1/000.001/2024-03-05/2024-03-06");
    EXPECT_EQ(C100("IND_PGTO", entrada, id), 1);
    EXPECT_EQ(C100("IND_FRT", entrada, id), 0);
    // 330 is the 300 of merchandise plus the 30 of freight.
    EXPECT_DOUBLE_EQ(C100("VL_DOC", entrada, id), 330);
    EXPECT_DOUBLE_EQ(C100("VL_MERC", entrada, id), 300);
    EXPECT_DOUBLE_EQ(C100("VL_FRT", entrada, id), 30);
    // Item 1 as invoiced (100 at 18%), item 2 as booked (150 at 12%).
    EXPECT_DOUBLE_EQ(C100("VL_BC_ICMS", entrada, id), 250);
    // The base of 250 is 100 + 150. The ICMS of 36 is 100 × 18% = 18 plus 150 × 12% = 18.
    EXPECT_DOUBLE_EQ(C100("VL_ICMS", entrada, id), 36);
    EXPECT_DOUBLE_EQ(C100("VL_PIS", entrada, id), 1.65);
    EXPECT_DOUBLE_EQ(C100("VL_COFINS", entrada, id), 7.6);

    // One C170 per item, numbered, with the CST without its origin digit and the CFOP of the entry or product.
    const QString c170 = QString("SELECT CONCAT(I.NUM_ITEM, '|', I.COD_ITEM, '|', I.UNID, '|', I.CST_ICMS, '|', "
                                 "I.CFOP, '|', I.COD_NAT, '|', I.VL_BC_ICMS, '|', I.ALIQ_ICMS, '|', "
                                 "I.VL_ICMS, '|', I.IND_MOV, '|', I.IND_APUR) FROM REGISTROC170 I JOIN REGISTROC100 "
                                 "D ON D.RegistroC100Id = I.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.%2 "
                                 "AND I.NUM_ITEM = %3");
    EXPECT_EQ(amb->Sped(c170.arg(id).arg(entrada).arg(1)).toString(), "1|7891000315507|kg|00|1102|1102|100.0000|18.000000|18.0000|0|0");
    // Item 2's ICMS is 150 × 12% = 18, the same amount as item 1's 100 × 18%.
    EXPECT_EQ(amb->Sped(c170.arg(id).arg(entrada).arg(2)).toString(), "2|ARR-01|kg|20|1102|1102|150.0000|12.000000|18.0000|0|0");

    // C190 by CST, CFOP and rate: operation value with the item's freight; reduced base where the item's own
    // base is below its value.
    EXPECT_DOUBLE_EQ(C190("VL_OPR", "501", "00", "1102", "18", id), 110);
    // The two groups' operation values, 110 and 220, add up to the document's 330.
    EXPECT_DOUBLE_EQ(C190("VL_BC_ICMS", "501", "00", "1102", "18", id), 100);
    EXPECT_DOUBLE_EQ(C190("VL_ICMS", "501", "00", "1102", "18", id), 18);
    EXPECT_DOUBLE_EQ(C190("VL_RED_BC", "501", "00", "1102", "18", id), 0);
    EXPECT_DOUBLE_EQ(C190("VL_OPR", "501", "20", "1102", "12", id), 220);
    EXPECT_DOUBLE_EQ(C190("VL_BC_ICMS", "501", "20", "1102", "12", id), 150);
    EXPECT_DOUBLE_EQ(C190("VL_ICMS", "501", "20", "1102", "12", id), 18);
    // Only the CST 20 group carries a reduction. Item 1's base equals its value, so its reduction
    // is 0.
    EXPECT_DOUBLE_EQ(C190("VL_RED_BC", "501", "20", "1102", "12", id), 20);
    // Model 55 with one payable or none: no titles; no ST: no C105.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC140").toInt(), 0);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC105").toInt(), 0);
}

TEST_F(GeracaoEFDFiscalTest, OwnInvoiceKeepsTheInvoiceBaseAndGroupsItemsByCst)
{
    const int id = Gerar();
    const QString saida = "NUM_DOC = '9001'";
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND %2").arg(id).arg(saida))
                  .toInt(), 1);
    EXPECT_EQ(C100("IND_OPER", saida, id), 1);
    EXPECT_EQ(C100("IND_EMIT", saida, id), 0);
    EXPECT_EQ(amb->Sped(QString("SELECT CONCAT(COD_SIT, '/', CHV_NFE, '/', DT_DOC) FROM REGISTROC100 WHERE "
                                "Registro0000Id = %1 AND %2").arg(id).arg(saida)).toString(),
              "00/41240399888777000166550010000090011000000023/2024-03-10");
    EXPECT_TRUE(amb->Sped(QString("SELECT DT_E_S FROM REGISTROC100 WHERE Registro0000Id = %1 AND %2").arg(id).arg(saida))
                    .isNull());
    EXPECT_EQ(C100("IND_PGTO", saida, id), 9);  // no receivables
    EXPECT_EQ(C100("IND_FRT", saida, id), 9);   // modality 0
    // 250 is the two C190 operation values, 200 + 50.
    EXPECT_DOUBLE_EQ(C100("VL_DOC", saida, id), 250);
    // Two items, one C100: the invoice's base once, not once per item.
    EXPECT_DOUBLE_EQ(C100("VL_BC_ICMS", saida, id), 200);
    // 200 × 18% = 36.
    EXPECT_DOUBLE_EQ(C100("VL_ICMS", saida, id), 36);
    // 4.13 is the items' PIS, 3.30 + 0.83, as listed in the C170 checks below.
    EXPECT_DOUBLE_EQ(C100("VL_PIS", saida, id), 4.13);

    // C190: CST 000 with its ICMS, CST 060 with its value only, its missing base as reduction.
    EXPECT_DOUBLE_EQ(C190("VL_OPR", "9001", "000", "5102", "18", id), 200);
    EXPECT_DOUBLE_EQ(C190("VL_BC_ICMS", "9001", "000", "5102", "18", id), 200);
    EXPECT_DOUBLE_EQ(C190("VL_ICMS", "9001", "000", "5102", "18", id), 36);
    EXPECT_DOUBLE_EQ(C190("VL_RED_BC", "9001", "000", "5102", "18", id), 0);
    EXPECT_DOUBLE_EQ(C190("VL_OPR", "9001", "060", "5102", "0", id), 50);
    EXPECT_DOUBLE_EQ(C190("VL_BC_ICMS", "9001", "060", "5102", "0", id), 0);
    EXPECT_DOUBLE_EQ(C190("VL_ICMS", "9001", "060", "5102", "0", id), 0);
    // The reduction is the operation value minus the base: 50 − 0.
    EXPECT_DOUBLE_EQ(C190("VL_RED_BC", "9001", "060", "5102", "0", id), 50);
    // The C190 operation values add up to the document.
    EXPECT_DOUBLE_EQ(amb->SpedNum(QString("SELECT SUM(G.VL_OPR) FROM REGISTROC190 G JOIN REGISTROC100 D ON "
                                          "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.%2")
                                      .arg(id).arg(saida)),
                     C100("VL_DOC", saida, id));

    // With the C170 option: the items, CST as invoiced, no own ICMS on CST 060, the invoice's nature.
    const QString c170 = QString("SELECT CONCAT(I.CST_ICMS, '|', I.CFOP, '|', I.COD_NAT, '|', COALESCE(I.VL_BC_ICMS, "
                                 "'-'), '|', I.IND_MOV, '|', I.CST_PIS, '|', I.VL_PIS) FROM REGISTROC170 I JOIN "
                                 "REGISTROC100 D ON D.RegistroC100Id = I.RegistroC100Id WHERE D.Registro0000Id = %1 "
                                 "AND D.%2 AND I.NUM_ITEM = %3");
    EXPECT_EQ(amb->Sped(c170.arg(id).arg(saida).arg(1)).toString(), "000|5102|5102|200.0000|1|01|3.3000");
    // COALESCE writes '-' for NULL, so "-" proves the 060 item's base is NULL rather than 0.
    EXPECT_EQ(amb->Sped(c170.arg(id).arg(saida).arg(2)).toString(), "060|5102|5102|-|1|01|0.8300");
}

TEST_F(GeracaoEFDFiscalTest, RecalculatedBaseIsTheSumOfTheItemsWithOwnIcms)
{
    const int id = Gerar(false, true);
    EXPECT_DOUBLE_EQ(C100("VL_BC_ICMS", "NUM_DOC = '9001'", id), 200);  // 200 (CST 000) + nothing for CST 060
    // Without the option, an exit without ST gets no C170, but its C190 rows.
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                "I.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9001'").arg(id))
                  .toInt(), 0);
    // Two rows: the 000 group and the 060 group, as without recalculation.
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                "G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9001'").arg(id))
                  .toInt(), 2);
}

TEST_F(GeracaoEFDFiscalTest, VoidedRangeGetsOneKeyOnlyDocumentPerNumberEvenWithBlockCOff)
{
    // Turns block C off in the ERP parameters before the generation. The voided numbers must still
    // appear.
    amb->ExecErp("UPDATE PARAMETRO SET VALOR_INTEIRO = 0 WHERE DESCRICAO = 'SPED_BLOCO_C'");
    const int id = Gerar();
    // NUM_DOC + 0 sorts numerically, so a range crossing a digit count, such as 9 and 10, still
    // comes out in order.
    EXPECT_EQ(amb->Sped(QString("SELECT GROUP_CONCAT(NUM_DOC ORDER BY NUM_DOC + 0) FROM REGISTROC100 WHERE "
                                "Registro0000Id = %1").arg(id)).toString(),
              "10,11,12");
    // DISTINCT collapses identical strings. A single value means all three documents share
    // situation, model, series and emitter, with a NULL value and date shown as '-'.
    EXPECT_EQ(amb->Sped(QString("SELECT GROUP_CONCAT(DISTINCT CONCAT(COD_SIT, '/', COD_MOD, '/', SER, '/', IND_EMIT, "
                                "'/', COALESCE(VL_DOC, '-'), '/', COALESCE(DT_DOC, '-'))) FROM REGISTROC100 WHERE "
                                "Registro0000Id = %1").arg(id)).toString(),
              "05/55/1/0/-/-");
    // These counts span the whole table: the voided numbers bring no items, no totals and no
    // participants.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC170").toInt(), 0);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC190").toInt(), 0);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0150").toInt(), 0);
}

TEST_F(GeracaoEFDFiscalTest, FailureMidwayLeavesNoFilingBehind)
{
    // The C190 table disappears once the datasets are open: the first C190 of the first entry fails.
    antes = [this] { amb->ExecSped("DROP TABLE REGISTROC190"); };
    // The dropped table makes the generation throw, which ends this test's call.
    EXPECT_ANY_THROW(Gerar());
    EXPECT_EQ(FrmProgresso, nullptr);
    // The SPED connection must not be left inside an open transaction after the throw.
    EXPECT_FALSE(dm->dbSped()->InTransaction());
    // The filing row and every table written before the failing C190 are empty, so nothing from
    // the failed run survived.
    for (const char* t : {"REGISTRO0000", "REGISTRO0150", "REGISTRO0190", "REGISTRO0200", "REGISTROC100",
                          "REGISTROC170"})
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 0) << t;
}

TEST_F(GeracaoEFDFiscalTest, ErrorThatStopsTheGenerationNamesTheDocumentAndRegister)
{
    // The server refuses every item of the entry invoice.
    antes = [this] {
        // SIGNAL with SQLSTATE '45000' makes each insert into REGISTROC170 fail with this message
        // text. The trigger is created only once the datasets are open.
        amb->ExecSped("CREATE TRIGGER recusa_c170 BEFORE INSERT ON REGISTROC170 FOR EACH ROW "
                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'item recusado pelo servidor'");
    };
    // If Gerar returns normally, FAIL ends the test. Only the thrown Exception lets the checks
    // below run.
    try {
        Gerar();
        FAIL() << "the generation went through";
    } catch (const Exception& e) {
        // The message must name the model, series, number, date (as dd/MM/yyyy) and register, then
        // a CRLF, then the server's own text, which is checked next.
        EXPECT_TRUE(e.Message().startsWith("Erro ao gerar o documento modelo 55, série 1, número 501, de 05/03/2024, "
                                           "registro C170:\r\n"))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("item recusado pelo servidor"));
    }
    // The refused item also leaves no filing row behind.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0000").toInt(), 0);
}

TEST_F(GeracaoEFDFiscalTest, AnotherDesktopsKeepAliveDoesNotWaitOnTheGeneration)
{
    // A second desktop on the same SPED database stamps its keep-alive row while the generation runs; with a
    // one-second lock timeout it would fail if the generation held the row.
    QSqlDatabase outro = vireo::test::openConnection("ger_outro_desktop", amb->sped);
    QSqlQuery q(outro);
    // With a one-second lock wait, an UPDATE blocked by a row lock fails quickly instead of
    // hanging the test.
    ASSERT_TRUE(q.exec("SET SESSION innodb_lock_wait_timeout = 1"));
    int carimbos = 0;
    QString erro;
    // Installed after the datasets exist. AfterPost of TblC170 fires after each C170 row is
    // posted, so the update runs while the generation is in progress.
    antes = [&] {
        dm->TblC170->AfterPost = [&](Dataset&) {
            QSqlQuery u(outro);
            // A success is counted. A failure keeps the server's text so the assertion can show
            // it.
            if (u.exec("UPDATE PARAMETRO SET VALOR_MEMO = 'outro desktop' WHERE DESCRICAO = 'OCIOSIDADE'"))
                ++carimbos;
            else
                erro = u.lastError().text();
        };
    };
    const int id = Gerar();
    EXPECT_GT(id, 0);
    EXPECT_GE(carimbos, 4);  // every C170 of the fixture
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // The generation stamped the row before it began.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM PARAMETRO WHERE DESCRICAO = 'OCIOSIDADE'").toInt(), 1);
    // The query is released before its connection is closed.
    q.finish();
    outro.close();
}

} // namespace

namespace {

// The demo company's January: every entry and own invoice of the month reaches block C once.
TEST_F(GeracaoEFDFiscalTest, DemoMonthGivesOneDocumentPerInvoice)
{
    amb->Entrar();
    dm = std::make_unique<TDMSPEDFiscal>();
    dm2 = std::make_unique<TDMSPEDFiscal2>();
    const TDateTime inicio = EncodeDate(2024, 1, 1), fim = EncodeDateTime(2024, 1, 31, 23, 59, 59, 999);
    // Opens the January datasets, with true as the third argument as in Gerar.
    dm->_AbreQuery(inicio, fim, true);
    // The same call as Gerar, except the fourth argument is 0 instead of 1. The result is then
    // checked against counts taken independently from the ERP.
    const int id = dm->GerarEFDFiscal(inicio, fim, 0, 0, 0, false, true, false, 3);
    ASSERT_GT(id, 0);

    // DISTINCT over participant, model, series and number counts an invoice that NF holds twice
    // only once. Only processed, status 1 entries count, of the listed models, issued in January,
    // with at least one active item.
    const int entradas =
        amb->Erp("SELECT COUNT(DISTINCT N.PESSOA_CONTROLE, N.MODELODOCUMENTO, N.SERIENF, N.NUMERONF) FROM NF N WHERE "
                 "N.TIPO_NOTA = 0 AND N.XML_ENTRADA = 1 AND N.PROCESSADO = 1 AND N.STATUS = 1 AND "
                 "N.MODELODOCUMENTO IN ('01', '1B', '04', '55') AND N.EMISSAO BETWEEN '2024-01-01' AND "
                 "'2024-01-31 23:59:59' AND EXISTS (SELECT 1 FROM NFITEM I WHERE I.NF_CONTROLE = N.NF_CONTROLE AND "
                 "I.STATUS = 1)")
            .toInt();
    // Own invoices count by status and by delivery date, falling back to issue date. Each must
    // have an active item and an active recipient.
    const int saidas =
        amb->Erp("SELECT COUNT(*) FROM NF N WHERE N.TIPO_NOTA = 3 AND ((N.STATUS = 3 AND N.PROCESSADO = 1) OR "
                 "N.STATUS IN (4, 5)) AND COALESCE(N.ENTREGA, N.EMISSAO) BETWEEN '2024-01-01' AND '2024-01-31 23:59:59' "
                 "AND EXISTS (SELECT 1 FROM NFITEM I WHERE I.NF_CONTROLE = N.NF_CONTROLE AND I.STATUS = 1) AND EXISTS "
                 "(SELECT 1 FROM NFDESTINATARIO D WHERE D.NF_CONTROLE = N.NF_CONTROLE AND D.STATUS = 1)")
            .toInt();
    // Each accepted range counts its numbers inclusively: 10 to 12 gives 12 − 10 + 1 = 3. Ranges
    // whose end is below their start are left out, and COALESCE gives 0 when there are none.
    const int inutilizadas =
        amb->Erp("SELECT COALESCE(SUM(ENVIONUMERONFFINAL - ENVIONUMERONFINICIAL + 1), 0) FROM NFINUTILIZACAO WHERE "
                 "STATUS = 1 AND RETORNOSTATUSCODIGO = 102 AND ENVIONUMERONFFINAL >= ENVIONUMERONFINICIAL AND "
                 "DATAENVIO BETWEEN '2024-01-01' AND '2024-01-31 23:59:59'")
            .toInt();
    // Required to be positive, so the equalities below cannot pass with zero on both sides.
    ASSERT_GT(entradas, 0);
    ASSERT_GT(saidas, 0);
    // Coupons (model 65) are kept out of all three comparisons.
    const QString c100 = QString("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND COD_MOD <> '65' AND ")
                             .arg(id);
    EXPECT_EQ(amb->Sped(c100 + "IND_EMIT = 1").toInt(), entradas);
    // Own documents are split by situation: voided numbers (05) go to the next line, every other
    // situation is counted here.
    EXPECT_EQ(amb->Sped(c100 + "IND_EMIT = 0 AND COD_SIT <> '05'").toInt(), saidas);
    EXPECT_EQ(amb->Sped(c100 + "IND_EMIT = 0 AND COD_SIT = '05'").toInt(), inutilizadas);
    // Every item met has its 0200 and every unit its 0190.
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                "I.RegistroC100Id LEFT JOIN REGISTRO0200 P ON P.Registro0000Id = D.Registro0000Id AND "
                                "P.COD_ITEM = I.COD_ITEM WHERE D.Registro0000Id = %1 AND P.Registro0200Id IS NULL")
                            .arg(id)).toInt(), 0);
    // The LEFT JOIN with IS NULL counts items whose unit has no 0190. Zero means no item is left
    // without its unit.
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTRO0200 P LEFT JOIN REGISTRO0190 U ON U.Registro0000Id = "
                                "P.Registro0000Id AND U.UNID = P.UNID_INV WHERE P.Registro0000Id = %1 AND "
                                "U.Registro0190Id IS NULL").arg(id)).toInt(), 0);
}

} // namespace
