// NFC-e coupons in a generated EFD ICMS/IPI filing: the coupon's C100 (model 65, no participant), its C190 by
// CST, CFOP and rate with taxes worked out from the items' rates, the optional C170, a cancelled coupon, and
// the document's values set once from the coupon's totals, whatever rows the ERP holds twice. Values are computed by hand from the fixture below.
#include "GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <gtest/gtest.h>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const TDateTime kInicio = EncodeDate(2024, 4, 1);
const TDateTime kFim = EncodeDateTime(2024, 4, 30, 23, 59, 59, 999);

// April 2024, CFOPs 5101 and 5405 of the demo's list (one row each).
// Coupon 1237: two CST 000 items of 0.25 at 18 % (0.045 of ICMS each) and a CST 061 item at 12 %.
// Coupon 1234: a CST 060 item first (5.00 + 1.00 - 0.50 = 5.50), then two CST 000 items at 18 % (10.00 and
// 3.33), paid with two means. Coupon 1235: cancelled. Coupon 1236: one CST 061 item at 12 % (20.00), one
// payment.
const char* const kCupons[] = {
    "INSERT INTO PRODUTOCODIGO (PRODUTO_CONTROLE, CODIGO, TIPO, STATUS) VALUES (99001, '7891000315507', 1, 1), "
    "(99002, 'ARR-01', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, OPERACAO, "
    "CONCLUIDO, DATAHORA, DATA_FECHAMENTO) VALUES "
    "(99201, 99200, '1234', '41240412345678000190650010000012341000000010', 3, 2, 1, '2024-04-05 10:00:00', "
    "'2024-04-05 10:05:00'), "
    "(99202, 99200, '1235', '41240412345678000190650010000012351000000020', 4, 3, 1, '2024-04-06 11:00:00', "
    "'2024-04-06 11:05:00'), "
    "(99203, 99200, '1236', '41240412345678000190650010000012361000000030', 3, 2, 1, '2024-04-07 12:00:00', "
    "'2024-04-07 12:05:00'), "
    "(99204, 99200, '1237', '41240412345678000190650010000012371000000040', 3, 2, 1, '2024-04-08 12:00:00', "
    "'2024-04-08 12:05:00')",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CFOP, ICMSCST, "
    "ICMSALIQUOTA, PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, QUANTIDADE, PRECOTOTALLIQUIDO, "
    "VALORACRESCUNITTOTAL, VALORDESCUNITTOTAL, STATUS) VALUES "
    "(99211, 99201, 99002, '5405', '060', 0, '04', 0, '04', 0, 1, 5.00, 1.00, 0.50, 1), "
    "(99212, 99201, 99001, '5101', '000', 18, '01', 1.65, '01', 7.6, 2, 10.00, 0, 0, 1), "
    "(99213, 99201, 99001, '5101', '000', 18, '01', 1.65, '01', 7.6, 1, 3.33, 0, 0, 1), "
    "(99221, 99202, 99001, '5101', '000', 18, '01', 1.65, '01', 7.6, 1, 50.00, 0, 0, 1), "
    "(99231, 99203, 99002, '5101', '061', 12, '01', 1.65, '01', 7.6, 4, 20.00, 0, 0, 1), "
    "(99241, 99204, 99001, '5101', '000', 18, '01', 1.65, '01', 7.6, 1, 0.25, 0, 0, 1), "
    "(99242, 99204, 99001, '5101', '000', 18, '01', 1.65, '01', 7.6, 1, 0.25, 0, 0, 1), "
    "(99243, 99204, 99002, '5101', '061', 12, '01', 1.65, '01', 7.6, 1, 10.00, 0, 0, 1)",
    "INSERT INTO CAIXACUPOMNUMERARIO (CAIXACUPOM_CONTROLE, NUMERARIO_CONTROLE, VALOR, STATUS) VALUES "
    "(99201, 1, 10, 1), (99201, 2, 8.83, 1), (99203, 1, 20, 1)",
    // Rows the ERP may hold twice: coupon 1234's customer with two delivery addresses, a second CFOP row of 5101
    // and a second main code of the product; none of them may count a coupon or an item twice.
    "UPDATE CAIXACUPOM SET CLIENTE_CONTROLE = 99002 WHERE CAIXACUPOM_CONTROLE = 99201",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "ENTREGA, STATUS) VALUES (99002, 'Rua B2', '22', 'Batel', 990, 990, 1, 1)",
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, STATUS) VALUES "
    "(99101, '5101', 'Venda (repetida)', 1, 1)",
    "INSERT INTO PRODUTOCODIGO (PRODUTO_CONTROLE, CODIGO, TIPO, STATUS) VALUES (99001, '7891000315514', 1, 1)",
};

class GeracaoNFCeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        for (const char* sql : kCupons)
            amb->ExecErp(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    int Gerar(bool gerarC170, bool recalcularBase)
    {
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->FRecalcularBaseNota = recalcularBase;
        dm->_AbreQuery(kInicio, kFim, true);
        return dm->GerarEFDFiscal(kInicio, kFim, 0, 1, 0, false, gerarC170, false, 3);
    }

    QVariant C100(const QString& coluna, const QString& numDoc) const
    {
        return amb->Sped(QString("SELECT %1 FROM REGISTROC100 WHERE Registro0000Id = %2 AND NUM_DOC = '%3'")
                             .arg(coluna).arg(id).arg(numDoc));
    }
    QVariant C190(const QString& coluna, const QString& numDoc, const QString& cst) const
    {
        return amb->Sped(QString("SELECT G.%1 FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                 "G.RegistroC100Id WHERE D.Registro0000Id = %2 AND D.NUM_DOC = '%3' AND "
                                 "G.CST_ICMS = '%4'")
                             .arg(coluna).arg(id).arg(numDoc, cst));
    }
    QVariant C170(const QString& coluna, const QString& numDoc, int item) const
    {
        const QString campo = coluna.contains('(') ? coluna : "I." + coluna;
        return amb->Sped(QString("SELECT %1 FROM REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                 "I.RegistroC100Id WHERE D.Registro0000Id = %2 AND D.NUM_DOC = '%3' AND "
                                 "I.NUM_ITEM = %4")
                             .arg(campo).arg(id).arg(numDoc).arg(item));
    }
    int Contar(const QString& tabela, const QString& numDoc) const
    {
        return amb->Sped(QString("SELECT COUNT(*) FROM %1 X JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                 "X.RegistroC100Id WHERE D.Registro0000Id = %2 AND D.NUM_DOC = '%3'")
                             .arg(tabela).arg(id).arg(numDoc))
            .toInt();
    }

    // Coupon 1237's C100 as the file prints it, against the sum of its C190.
    void ConferirTotaisDoCupom1237() const
    {
        for (const char* coluna : {"VL_BC_ICMS", "VL_ICMS"}) {
            const QString documento =
                C100(QString("CAST(ROUND(%1, 2) AS CHAR)").arg(coluna), "1237").toString();
            const QString analiticos =
                amb->Sped(QString("SELECT CAST(SUM(ROUND(G.%1, 2)) AS CHAR) FROM REGISTROC190 G JOIN REGISTROC100 D "
                                  "ON D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %2 AND "
                                  "D.NUM_DOC = '1237'")
                              .arg(coluna).arg(id)).toString();
            EXPECT_EQ(documento, analiticos) << coluna;
            EXPECT_EQ(documento, QString(coluna) == QLatin1String("VL_ICMS") ? "0.10" : "0.50") << coluna;
        }
    }

    int id = 0;
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
};

TEST_F(GeracaoNFCeTest, CouponGetsItsDocumentAndOneTotalPerCstCfopAndRate)
{
    id = Gerar(true, false);
    // Four coupons, numbered from their keys, none with a participant.
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND COD_MOD = '65'")
                            .arg(id)).toInt(), 4);
    EXPECT_EQ(C100("CONCAT(IND_OPER, '/', IND_EMIT, '/', COD_SIT, '/', SER, '/', DT_DOC, '/', DT_E_S)", "1234")
                  .toString(),
              "1/0/00/001/2024-04-05/2024-04-05");
    EXPECT_EQ(C100("CHV_NFE", "1234").toString(), "41240412345678000190650010000012341000000010");
    EXPECT_TRUE(C100("COD_PART", "1234").isNull());
    EXPECT_EQ(C100("IND_PGTO", "1234").toInt(), 1);  // two payment rows
    EXPECT_EQ(C100("IND_PGTO", "1236").toInt(), 0);  // one
    EXPECT_EQ(C100("IND_FRT", "1234").toInt(), 9);
    EXPECT_DOUBLE_EQ(C100("VL_DOC", "1234").toDouble(), 18.83);
    EXPECT_DOUBLE_EQ(C100("VL_MERC", "1234").toDouble(), 18.33);
    EXPECT_DOUBLE_EQ(C100("VL_DESC", "1234").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(C100("VL_OUT_DA", "1234").toDouble(), 1.0);
    // The coupon's base and ICMS once, although its first item has none of its own and two items follow.
    EXPECT_DOUBLE_EQ(C100("VL_BC_ICMS", "1234").toDouble(), 13.33);
    EXPECT_DOUBLE_EQ(C100("VL_ICMS", "1234").toDouble(), 2.4);
    for (const char* coluna : {"VL_ICMS_ST", "VL_IPI", "VL_PIS", "VL_COFINS"})
        EXPECT_TRUE(C100(coluna, "1234").isNull()) << coluna;

    // One C190 per CST, CFOP and rate; the 060 item adds its net value to the operation only. Its base and ICMS
    // are the sums of its items as the file writes them: 1.80 + 0.60 (0.5994).
    EXPECT_EQ(Contar("REGISTROC190", "1234"), 2);
    EXPECT_EQ(C190("CFOP", "1234", "000").toString(), "5101");
    EXPECT_DOUBLE_EQ(C190("ALIQ_ICMS", "1234", "000").toDouble(), 18);
    EXPECT_DOUBLE_EQ(C190("VL_OPR", "1234", "000").toDouble(), 13.33);
    EXPECT_DOUBLE_EQ(C190("VL_BC_ICMS", "1234", "000").toDouble(), 13.33);
    EXPECT_DOUBLE_EQ(C190("VL_ICMS", "1234", "000").toDouble(), 2.4);
    EXPECT_EQ(C190("CFOP", "1234", "060").toString(), "5405");
    EXPECT_DOUBLE_EQ(C190("VL_OPR", "1234", "060").toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(C190("VL_BC_ICMS", "1234", "060").toDouble(), 0);
    EXPECT_DOUBLE_EQ(C190("VL_ICMS", "1234", "060").toDouble(), 0);
}

TEST_F(GeracaoNFCeTest, ItemRegistersCarryTaxesWorkedOutFromTheRates)
{
    id = Gerar(true, false);
    EXPECT_EQ(Contar("REGISTROC170", "1234"), 3);
    // The nature is the coupon's (its first item's CFOP). Net 10.00 at ICMS 18 %, PIS 1.65 % and COFINS 7.6 %: unrounded item taxes.
    EXPECT_EQ(C170("CONCAT(I.COD_ITEM, '|', I.UNID, '|', I.CST_ICMS, '|', I.CFOP, '|', I.COD_NAT, '|', "
                   "I.IND_APUR, '|', I.CST_PIS, '|', I.CST_COFINS)", "1234", 2).toString(),
              "7891000315507|kg|000|5101|5405|0|01|01");
    EXPECT_DOUBLE_EQ(C170("QTD", "1234", 2).toDouble(), 2);
    EXPECT_DOUBLE_EQ(C170("VL_ITEM", "1234", 2).toDouble(), 10);
    EXPECT_DOUBLE_EQ(C170("VL_BC_ICMS", "1234", 2).toDouble(), 10);
    EXPECT_DOUBLE_EQ(C170("ALIQ_ICMS", "1234", 2).toDouble(), 18);
    EXPECT_DOUBLE_EQ(C170("VL_ICMS", "1234", 2).toDouble(), 1.8);
    EXPECT_DOUBLE_EQ(C170("VL_BC_PIS", "1234", 2).toDouble(), 10);
    EXPECT_DOUBLE_EQ(C170("VL_PIS", "1234", 2).toDouble(), 0.165);
    EXPECT_DOUBLE_EQ(C170("VL_BC_COFINS", "1234", 2).toDouble(), 10);
    EXPECT_DOUBLE_EQ(C170("VL_COFINS", "1234", 2).toDouble(), 0.76);
    EXPECT_DOUBLE_EQ(C170("VL_ICMS_ST", "1234", 2).toDouble(), 0);
    // No IPI on a coupon: base, rate and value 0, written as such.
    for (const char* ipi : {"VL_BC_IPI", "ALIQ_IPI", "VL_IPI"}) {
        EXPECT_FALSE(C170(ipi, "1234", 2).isNull()) << ipi;
        EXPECT_DOUBLE_EQ(C170(ipi, "1234", 2).toDouble(), 0) << ipi;
    }
    EXPECT_TRUE(C170("COD_ENQ", "1234", 2).isNull());
    // The 060 item: its value before the addition and its discount, no ICMS fields; its base for PIS is the
    // net value.
    EXPECT_DOUBLE_EQ(C170("VL_ITEM", "1234", 1).toDouble(), 5);
    EXPECT_DOUBLE_EQ(C170("VL_DESC", "1234", 1).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(C170("VL_BC_PIS", "1234", 1).toDouble(), 5.5);
    EXPECT_TRUE(C170("VL_BC_ICMS", "1234", 1).isNull());
    EXPECT_TRUE(C170("VL_ICMS", "1234", 1).isNull());

    // Situation 61 (fuel taxed at its source): no own ICMS in the document, its total or its item, so the item
    // adds up to its C190.
    EXPECT_TRUE(C100("VL_BC_ICMS", "1236").isNull());
    EXPECT_TRUE(C100("VL_ICMS", "1236").isNull());
    EXPECT_DOUBLE_EQ(C190("VL_OPR", "1236", "061").toDouble(), 20);
    EXPECT_DOUBLE_EQ(C190("VL_BC_ICMS", "1236", "061").toDouble(), 0);
    EXPECT_DOUBLE_EQ(C190("VL_ICMS", "1236", "061").toDouble(), 0);
    EXPECT_TRUE(C170("VL_BC_ICMS", "1236", 1).isNull());
    EXPECT_TRUE(C170("ALIQ_ICMS", "1236", 1).isNull());
    EXPECT_TRUE(C170("VL_ICMS", "1236", 1).isNull());

    // The coupons' totals are sales in block E, as the file prints them: 2.40, and coupon 1237 adds 0.10.
    EXPECT_EQ(amb->Sped(QString("SELECT CAST(VL_TOT_DEBITOS AS CHAR) FROM REGISTROE100 WHERE Registro0000Id = %1")
                            .arg(id)).toString(), "2.5000");
}

TEST_F(GeracaoNFCeTest, DocumentTotalsAreTheSumOfItsAnalyticRowsAsTheFilePrintsThem)
{
    // The coupon's header sums unrounded ICMS (0.09) and counts the 061 item's base and ICMS; the file writes
    // each item's 0.045 as 0.05 (half up, as every amount of the file) and leaves the 061 item without own
    // ICMS: the C190, and the document, are the sum of what its items write (0.10).
    id = Gerar(false, false);
    ConferirTotaisDoCupom1237();
}

TEST_F(GeracaoNFCeTest, CancelledCouponKeepsItsKeyFieldsOnly)
{
    id = Gerar(true, false);
    EXPECT_EQ(C100("CONCAT(COD_SIT, '/', IND_OPER, '/', COD_MOD, '/', SER)", "1235").toString(), "02/1/65/001");
    EXPECT_EQ(C100("CHV_NFE", "1235").toString(), "41240412345678000190650010000012351000000020");
    for (const char* coluna : {"DT_DOC", "VL_DOC", "IND_PGTO", "VL_BC_ICMS", "VL_ICMS"})
        EXPECT_TRUE(C100(coluna, "1235").isNull()) << coluna;
    EXPECT_EQ(Contar("REGISTROC190", "1235"), 0);
    EXPECT_EQ(Contar("REGISTROC170", "1235"), 0);
}

TEST_F(GeracaoNFCeTest, RecalculatedBaseSumsOwnIcmsItemsAndNoItemRegistersWithoutTheOption)
{
    id = Gerar(false, true);
    // 10.00 + 3.33 of the two 000 items; the 060 item's 5.50 stays out.
    EXPECT_DOUBLE_EQ(C100("VL_BC_ICMS", "1234").toDouble(), 13.33);
    EXPECT_DOUBLE_EQ(C100("VL_ICMS", "1234").toDouble(), 2.4);
    EXPECT_TRUE(C100("VL_BC_ICMS", "1236").isNull());
    ConferirTotaisDoCupom1237();
    EXPECT_EQ(Contar("REGISTROC190", "1234"), 2);
    EXPECT_EQ(Contar("REGISTROC170", "1234"), 0);
    EXPECT_EQ(Contar("REGISTROC170", "1236"), 0);
    // The block's closing count holds the coupon lines: 3 C100 + 3 C190 of the coupons.
    EXPECT_GE(amb->Sped(QString("SELECT RegistroC990QTD_LIN_C FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id))
                  .toInt(), 6);
}

} // namespace
