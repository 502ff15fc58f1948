// SAT coupons (CF-e) of the period, by their own date, in a generated EFD ICMS/IPI filing: C800 per coupon with its
// C850 totals, or C860 per equipment and day with its C890 totals, their block E debits, and the card sales of the
// period's tills in 1600 with the operator's participant. Values are computed by hand from the fixture below.
#include "GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const TDateTime kInicio = EncodeDate(2024, 6, 1);
const TDateTime kFim = EncodeDateTime(2024, 6, 30, 23, 59, 59, 999);

// June 2024. CFOP 5101 of the demo's list gives debits, 5405 does not; the company's own sale CFOP is 5102.
// Till 99301 (opened 3 June) on equipment serial "9000-12345678-X":
//   99311 sale number "1234567", emitted 2024-06-03 10:15:30, total 129.044, discount 1.006 (1.01):
//         100.00 CST 000 @18 (5101), 20.00 CST 040 (5101), 10.05 CST 000 @12 without CFOP of a product of
//         type 2; net of their own discounts (0.78, 0.16 and 0.07): 99.22, 19.84, 9.98;
//   99312 cancelled sale "000777", 50.00 CST 000 @18;
//   99313, 99315, 99314: keys of 43 and 45 digits and none, 40.00 CST 000 @18 each;
//   99316 sale "55" with an emission text that is no date (stamp 2024-06-04 09:00), 5.00 CST 000 @18.
// Till 99302 opened 31 May and closed 1 June: card sales that are not the period's, and sale 900 of 1 June 01:00
// (60.00 CST 000 @18), which is: a coupon is of the period of its own date, whatever its till's.
// Card sales of till 99301: credit 100.50 through "Cielo S.A.", debit 30.25 through "CIELO S.A." (another
// means naming the same operator's name), cash 999.
const char* const kSAT[] = {
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, TIPO_ITEM, TIPO_PRODUTO, STATUS) VALUES "
    "(99301, 'Servico de instalacao', 9901, '09', 2, 1)",
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL) VALUES (99301, '9000-12345678-X')",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, ECF_CONTROLE) VALUES (99301, '01', 99301)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO) VALUES "
    "(99301, 99301, '2024-06-03 08:00:00', '2024-06-03 20:00:00', 1), "
    "(99302, 99301, '2024-05-31 20:00:00', '2024-06-01 06:00:00', 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, OPERACAO, "
    "CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, VALOR_TOTAL_CFE, VALORDESCONTO) VALUES "
    "(99311, 99301, '1234567', 'CFe35240612345678000190599000123450012345678905', 1, 2, 1, '2024-06-03 10:16:00', "
    "'20240603101530', 129.044, 1.006), "
    "(99312, 99301, '000777', 'CFe35240612345678000190599000123450007771234560', 1, 3, 1, '2024-06-03 11:00:00', "
    "'20240603110000', 50, 0), "
    "(99313, 99301, '801', '3524061234567800019059900012345000801123456', 1, 2, 1, '2024-06-03 12:00:00', "
    "'20240603120000', 40, 0), "
    "(99314, 99301, '802', NULL, 1, 2, 1, '2024-06-03 12:10:00', '20240603121000', 40, 0), "
    "(99315, 99301, '803', '352406123456780001905990001234500080312345678', 1, 2, 1, '2024-06-03 12:20:00', "
    "'20240603122000', 40, 0), "
    "(99316, 99301, '55', 'CFe35240612345678000190599000123450000551234563', 1, 2, 1, '2024-06-04 09:00:00', "
    "'20241399000000', 5, 0), "
    "(99321, 99302, '900', 'CFe35240612345678000190599000123450009001234561', 1, 2, 1, '2024-06-01 01:00:00', "
    "'20240601010000', 60, 0)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CFOP, ICMSCST, "
    "ICMSALIQUOTA, PISALIQUOTA, COFINSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
    "VALORDESCUNITTOTAL, STATUS) VALUES "
    "(99311, 99311, 99001, '5101', '000', 18, 1.65, 7.6, 1, 1, 100.00, 0.78, 1), "
    "(99312, 99311, 99002, '5101', '040', 0, 1.65, 7.6, 1, 1, 20.00, 0.16, 1), "
    "(99313, 99311, 99301, NULL, '000', 12, 1.65, 7.6, 1, 1, 10.05, 0.07, 1), "
    "(99314, 99312, 99001, '5101', '000', 18, 1.65, 7.6, 1, 1, 50.00, 0, 1), "
    "(99315, 99313, 99001, '5101', '000', 18, 1.65, 7.6, 1, 1, 40.00, 0, 1), "
    "(99316, 99314, 99001, '5101', '000', 18, 1.65, 7.6, 1, 1, 40.00, 0, 1), "
    "(99317, 99315, 99001, '5101', '000', 18, 1.65, 7.6, 1, 1, 40.00, 0, 1), "
    "(99318, 99316, 99001, '5101', '000', 18, 0, 0, 1, 1, 5.00, NULL, 1), "
    "(99319, 99321, 99001, '5101', '000', 18, 0, 0, 1, 1, 60.00, NULL, 1)",
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, STATUS) VALUES "
    "(99301, 'Cielo S.A.', '01.027.058/0001-91', 1), (99302, 'CIELO S.A.', '01.027.058/0001-91', 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, COMPLEMENTO, BAIRRO, UF_CONTROLE, "
    "MUNICIPIO_CONTROLE, COMERCIAL, STATUS) VALUES (99301, 'Alameda Grajau', '219', 'sala 2', ' Alphaville ', 990, "
    "990, 1, 1)",
    "INSERT INTO NUMERARIO (NUMERARIO_CONTROLE, NOME, TIPOPAGAMENTOSPED, CLIENTE_CONTROLE) VALUES "
    "(99301, 'Cartao de credito', 1, 99301), (99302, 'Cartao de debito', 2, 99302), (99303, 'Dinheiro', 0, NULL)",
    "INSERT INTO CAIXANUMERARIO (CAIXA_CONTROLE, NUMERARIO_CONTROLE, VALORVENDA) VALUES "
    "(99301, 99301, 100.50), (99301, 99302, 30.25), (99301, 99303, 999), (99302, 99301, 70)",
};

class GeracaoSATTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        for (const char* sql : kSAT)
            amb->ExecErp(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    void Gerar(bool consolidado)
    {
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(kInicio, kFim, true);
        id = dm->GerarEFDFiscal(kInicio, kFim, 0, 1, 0, false, false, consolidado, 3);
    }

    QVariant Sped(const QString& sql) const { return amb->Sped(sql.arg(id)); }
    QVariant C800(const QString& coluna, int numero) const
    {
        return amb->Sped(QString("SELECT %1 FROM REGISTROC800 WHERE Registro0000Id = %2 AND NUM_CFE = %3")
                             .arg(coluna).arg(id).arg(numero));
    }

    int id = 0;
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
};

TEST_F(GeracaoSATTest, EachSaleGetsItsCouponAndTotalsPerCstCfopAndRate)
{
    Gerar(false);
    // Sale, cancelled sale, the sale with a bad emission text and the sale of 1 June on the till opened in May; no
    // coupon without a whole key.
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROC800 WHERE Registro0000Id = %1").toInt(), 4);
    EXPECT_EQ(Sped("SELECT GROUP_CONCAT(NUM_CFE ORDER BY NUM_CFE) FROM REGISTROC800 WHERE Registro0000Id = %1")
                  .toString(),
              "55,777,900,123456");
    EXPECT_EQ(C800("DT_DOC", 900).toString(), "2024-06-01");

    // The seven-digit number keeps its first six; the equipment comes from the key's digits 23 to 31.
    EXPECT_EQ(C800("CONCAT(COD_MOD, '/', COD_SIT, '/', DT_DOC, '/', NR_SAT)", 123456).toString(),
              "59/00/2024-06-03/900012345");
    EXPECT_EQ(C800("CHV_CFE", 123456).toString(), "35240612345678000190599000123450012345678905");
    EXPECT_EQ(C800("CNPJ_CPF", 123456).toString(), "");
    EXPECT_DOUBLE_EQ(C800("VL_CFE", 123456).toDouble(), 129.04);
    EXPECT_DOUBLE_EQ(C800("VL_DESC", 123456).toDouble(), 1.01);
    EXPECT_DOUBLE_EQ(C800("VL_MERC", 123456).toDouble(), 130.05);
    // 1.65 + 0.33 + 0.17 (0.165825) and 7.60 + 1.52 + 0.76 (0.7638).
    EXPECT_DOUBLE_EQ(C800("VL_PIS", 123456).toDouble(), 2.15);
    EXPECT_DOUBLE_EQ(C800("VL_COFINS", 123456).toDouble(), 9.88);
    // 18 % of 99.22 = 17.8596: the CST 040 item and the product of type 2 (rate 0) add nothing.
    EXPECT_DOUBLE_EQ(C800("VL_ICMS", 123456).toDouble(), 17.86);
    for (const char* coluna : {"VL_OUT_DA", "VL_PIS_ST", "VL_COFINS_ST"})
        EXPECT_DOUBLE_EQ(C800(coluna, 123456).toDouble(), 0) << coluna;

    // Cancelled: situation 02, no date, no values, no totals.
    EXPECT_EQ(C800("COD_SIT", 777).toString(), "02");
    EXPECT_TRUE(C800("DT_DOC", 777).isNull());
    for (const char* coluna : {"VL_CFE", "VL_MERC", "VL_ICMS", "VL_PIS"})
        EXPECT_TRUE(C800(coluna, 777).isNull()) << coluna;
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC850 X JOIN REGISTROC800 P ON P.RegistroC800Id = "
                                "X.RegistroC800Id WHERE P.Registro0000Id = %1 AND P.NUM_CFE = 777").arg(id)).toInt(),
              0);
    // An emission text that is no date falls back on the coupon's stamp.
    EXPECT_EQ(C800("DT_DOC", 55).toString(), "2024-06-04");

    // Totals, net of each item's discount: 000 @18; 040 with no base nor tax; the item without CFOP under the
    // company's sale CFOP, at rate 0 for a product of type 2, without base nor tax.
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROC850 X JOIN REGISTROC800 P ON P.RegistroC800Id = X.RegistroC800Id "
                   "WHERE P.Registro0000Id = %1").toInt(), 5);
    struct Linha {
        const char *cst, *cfop;
        double aliq, opr, bc, icms;
    };
    for (const Linha& l : {Linha{"000", "5101", 18, 99.22, 99.22, 17.86}, Linha{"040", "5101", 0, 19.84, 0, 0},
                           Linha{"000", "5102", 0, 9.98, 0, 0}}) {
        const QString filtro = QString(" AND P.NUM_CFE = 123456");
        auto v = [&](const char* coluna) {
            return amb->Sped(QString("SELECT X.%1 FROM REGISTROC800 P JOIN REGISTROC850 X ON X.RegistroC800Id = "
                                     "P.RegistroC800Id WHERE P.Registro0000Id = %2 AND X.CST_ICMS = '%3' AND "
                                     "X.CFOP = '%4'")
                                 .arg(coluna).arg(id).arg(l.cst, l.cfop) + filtro)
                .toDouble();
        };
        EXPECT_DOUBLE_EQ(v("ALIQ_ICMS"), l.aliq) << l.cst << l.cfop;
        EXPECT_DOUBLE_EQ(v("VL_OPR"), l.opr) << l.cst << l.cfop;
        EXPECT_DOUBLE_EQ(v("VL_BC_ICMS"), l.bc) << l.cst << l.cfop;
        EXPECT_DOUBLE_EQ(v("VL_ICMS"), l.icms) << l.cst << l.cfop;
    }

    // The analytic rows add up to the coupon.
    EXPECT_DOUBLE_EQ(Sped("SELECT SUM(X.VL_OPR) FROM REGISTROC850 X JOIN REGISTROC800 P ON P.RegistroC800Id = "
                          "X.RegistroC800Id WHERE P.Registro0000Id = %1 AND P.NUM_CFE = 123456").toDouble(),
                     C800("VL_CFE", 123456).toDouble());

    // Block E: 17.86 + 0.90 + 10.80 of the sales; nothing of the cancelled sale, the exempt item, the product of
    // type 2 or the coupons without a whole key.
    EXPECT_DOUBLE_EQ(Sped("SELECT VL_TOT_DEBITOS FROM REGISTROE100 WHERE Registro0000Id = %1").toDouble(), 29.56);

    // Block C is closed with the coupons' lines: C001 and the nine coupon rows (the file recounts them).
    const int linhasC = Sped("SELECT RegistroC990QTD_LIN_C FROM REGISTRO0000 WHERE Registro0000Id = %1").toInt();
    EXPECT_EQ(linhasC, 1 + 4 + 5);
    EXPECT_EQ(Sped("SELECT E.QTD_LIN_C FROM REGISTROC990 E JOIN REGISTROC001 A ON A.RegistroC001Id = "
                   "E.RegistroC001Id WHERE A.Registro0000Id = %1").toInt(),
              linhasC);
    EXPECT_EQ(Sped("SELECT RegistroC001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = %1").toInt(), 0);
}

// The validator's rule on the CF-e's totals: CST 040, 041, 050 and 060 take rate, base and ICMS 0 (030 is not in
// its list). Sale 341 of till 99301: 10.00 CST 040 @12, 20.00 CST 060 @12, 5.00 CST 060 @18, 10.00 CST 030 @12,
// 4.00 CST 041 @0; sale 342: 8.00 CST 060 @12. Each rate the ERP gave on such a CST is named once per CST and rate,
// its coupons beneath with the ICMS the rate would have given.
TEST_F(GeracaoSATTest, ARateOnACstWithoutOwnIcmsIsWrittenZeroAndNamedOncePerCstAndRate)
{
    amb->ExecErp("INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, "
                 "OPERACAO, CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, VALOR_TOTAL_CFE, VALORDESCONTO) VALUES "
                 "(99341, 99301, '341', 'CFe35240612345678000190599000123450003411234567', 1, 2, 1, "
                 "'2024-06-03 13:00:00', '20240603130000', 49, 0), "
                 "(99342, 99301, '342', 'CFe35240612345678000190599000123450003421234568', 1, 2, 1, "
                 "'2024-06-03 13:10:00', '20240603131000', 8, 0)");
    amb->ExecErp("INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CFOP, "
                 "ICMSCST, ICMSALIQUOTA, PISALIQUOTA, COFINSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, "
                 "PRECOTOTALLIQUIDO, STATUS) VALUES "
                 "(99341, 99341, 99002, '5101', '040', 12, 0, 0, 1, 1, 10.00, 1), "
                 "(99342, 99341, 99002, '5101', '060', 12, 0, 0, 1, 1, 20.00, 1), "
                 "(99343, 99341, 99002, '5101', '060', 18, 0, 0, 1, 1, 5.00, 1), "
                 "(99344, 99341, 99002, '5101', '030', 12, 0, 0, 1, 1, 10.00, 1), "
                 "(99345, 99341, 99002, '5101', '041', 0, 0, 0, 1, 1, 4.00, 1), "
                 "(99346, 99342, 99002, '5101', '060', 12, 0, 0, 1, 1, 8.00, 1)");
    Gerar(false);

    // CST|rate|VL_OPR|VL_BC_ICMS|VL_ICMS per C850 of sale 341: the two rates of CST 060 are one row at rate 0.
    EXPECT_EQ(Sped("SELECT GROUP_CONCAT(CONCAT_WS('|', X.CST_ICMS, CAST(X.ALIQ_ICMS AS DOUBLE), CAST(X.VL_OPR AS "
                   "DOUBLE), CAST(X.VL_BC_ICMS AS DOUBLE), CAST(X.VL_ICMS AS DOUBLE)) ORDER BY X.CST_ICMS) FROM "
                   "REGISTROC850 X JOIN REGISTROC800 P ON P.RegistroC800Id = X.RegistroC800Id WHERE "
                   "P.Registro0000Id = %1 AND P.NUM_CFE = 341").toString(),
              "030|12|10|10|1.2,040|0|10|0|0,041|0|4|0|0,060|0|25|0|0");
    // Only the CST 030 item's ICMS is the coupon's.
    EXPECT_DOUBLE_EQ(C800("VL_ICMS", 341).toDouble(), 1.2);

    struct Entrada {
        const char* motivo;
        QStringList documentos;
        double total;
    };
    const Entrada esperadas[] = {
        {"registro C850 com CST 040 e alíquota 12 no ERP", {"número 341"}, 1.2},
        {"registro C850 com CST 060 e alíquota 12 no ERP", {"número 341", "número 342"}, 3.36},
        {"registro C850 com CST 060 e alíquota 18 no ERP", {"número 341"}, 0.9},
    };
    std::vector<const geracao::TEntradaRelatorio*> achadas;
    const std::vector<geracao::TEntradaRelatorio> entradas = dm->Relatorio().Entradas();
    for (const geracao::TEntradaRelatorio& e : entradas)
        if (e.Ocorrencias.front()->Registro == "C850" && e.Ocorrencias.front()->Campo == "ALIQ_ICMS")
            achadas.push_back(&e);
    ASSERT_EQ(achadas.size(), std::size(esperadas)) << dm->Relatorio().Texto().toStdString();
    for (const Entrada& x : esperadas) {
        SCOPED_TRACE(x.motivo);
        const auto e = std::find_if(achadas.begin(), achadas.end(), [&](const geracao::TEntradaRelatorio* a) {
            return a->Motivo.startsWith(QString::fromUtf8(x.motivo));
        });
        ASSERT_NE(e, achadas.end()) << dm->Relatorio().Texto().toStdString();
        EXPECT_FALSE((*e)->Recusa);  // written 0, the file passes
        ASSERT_EQ((*e)->Ocorrencias.size(), size_t(x.documentos.size()));
        for (int k = 0; k < x.documentos.size(); ++k)
            EXPECT_TRUE((*e)->Ocorrencias[size_t(k)]->Documento.Descricao().contains(x.documentos[k]))
                << (*e)->Texto().toStdString();
        ASSERT_TRUE((*e)->Total.has_value());
        EXPECT_DOUBLE_EQ((*e)->Total->ToDouble(), x.total);
    }
}

// Each item takes its own discount (VALORDESCUNITTOTAL) and additions (VALORACRESCUNITTOTAL), never a share of the
// coupon's: a discount given on a service, which leaves no stock and is in no C850, no longer takes the goods'
// value to zero. Coupons of till 99301, one per case, items of product 99001 (goods) or 99301 (type 2, a service
// that left no stock), CFOP 5101: the C850 of CST 000 @18 and the coupon's VL_ICMS, VL_DESC and VL_MERC.
TEST_F(GeracaoSATTest, EachItemTakesItsOwnDiscountAndTheCouponsTotalsFollowItsTotals)
{
    struct Item {
        int produto;
        const char* cst;
        double valor, acrescimo, desconto, saida;
    };
    struct Caso {
        const char* caso;
        int numero;
        double descontoCupom;
        std::vector<Item> itens;
        double opr000, icms000, descC800, mercC800;
    };
    const Caso casos[] = {
        {"mercadoria de 10,00 com serviço de 100,00 que levou o desconto do cupom", 401, 10,
         {{99001, "000", 10.00, 0, 0, 1}, {99301, "041", 100.00, 0, 10.00, 0}}, 10.00, 1.80, 10.00, 10.00},
        {"desconto do próprio item", 402, 1, {{99001, "000", 10.00, 0, 1.00, 1}}, 9.00, 1.62, 1.00, 10.00},
        {"dois itens do mesmo total, cada um com o seu desconto", 403, 3.50,
         {{99001, "000", 20.00, 0, 3.00, 1}, {99001, "000", 5.00, 0, 0.50, 1}}, 21.50, 3.87, 3.50, 25.00},
        {"acréscimo do item", 404, 0, {{99001, "000", 10.00, 2.00, 0, 1}}, 12.00, 2.16, 0, 10.00},
        {"desconto do item sem valor no ERP", 405, 0, {{99001, "000", 7.50, 0, -1, 1}}, 7.50, 1.35, 0, 7.50},
    };
    int item = 99400;
    for (const Caso& c : casos) {
        double total = -c.descontoCupom;
        for (const Item& i : c.itens)
            total += i.valor + i.acrescimo;
        const QString chave = "CFe3524061234567800019059900012345000" + QString::number(c.numero) + "123456" +
                              QString::number(c.numero % 10);
        amb->ExecErp(QString("INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO_CUPOM_SAT, "
                             "CHAVE_CONSULTA, SAT, OPERACAO, CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, VALOR_TOTAL_CFE, "
                             "VALORDESCONTO) VALUES (%1, 99301, '%2', '%3', 1, 2, 1, '2024-06-03 15:00:00', "
                             "'20240603150000', %4, %5)")
                         .arg(99000 + c.numero).arg(c.numero).arg(chave).arg(total).arg(c.descontoCupom));
        for (const Item& i : c.itens)
            amb->ExecErp(QString("INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, "
                                 "PRODUTO_CONTROLE, CFOP, ICMSCST, ICMSALIQUOTA, PISALIQUOTA, COFINSALIQUOTA, "
                                 "QUANTIDADE, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, VALORACRESCUNITTOTAL, "
                                 "VALORDESCUNITTOTAL, STATUS) VALUES (%1, %2, %3, '5101', '%4', 18, 0, 0, 1, %5, %6, "
                                 "%7, %8, 1)")
                             .arg(++item).arg(99000 + c.numero).arg(i.produto).arg(i.cst).arg(i.saida).arg(i.valor)
                             .arg(i.acrescimo)
                             .arg(i.desconto < 0 ? QString("NULL") : QString::number(i.desconto)));
    }
    Gerar(false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString filtro = QString(" WHERE P.Registro0000Id = %1 AND P.NUM_CFE = %2").arg(id).arg(c.numero);
        const QString c850 = "FROM REGISTROC850 X JOIN REGISTROC800 P ON P.RegistroC800Id = X.RegistroC800Id";
        // One C850 of CST 000: base and ICMS of the goods' net value, the service's discount not in it.
        EXPECT_EQ(amb->Sped("SELECT COUNT(*) " + c850 + filtro).toInt(), 1);
        EXPECT_EQ(amb->Sped("SELECT CONCAT_WS('|', X.CST_ICMS, CAST(X.VL_OPR AS DOUBLE), CAST(X.VL_BC_ICMS AS DOUBLE), "
                            "CAST(X.VL_ICMS AS DOUBLE)) " +
                            c850 + filtro)
                      .toString(),
                  QString("000|%1|%1|%2").arg(c.opr000).arg(c.icms000));
        EXPECT_DOUBLE_EQ(C800("VL_ICMS", c.numero).toDouble(), c.icms000);
        EXPECT_DOUBLE_EQ(C800("VL_DESC", c.numero).toDouble(), c.descC800);
        EXPECT_DOUBLE_EQ(C800("VL_MERC", c.numero).toDouble(), c.mercC800);
    }
    // None of them is refused.
    const std::vector<geracao::TEntradaRelatorio> entradas = dm->Relatorio().Entradas();
    for (const geracao::TEntradaRelatorio& e : entradas)
        for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias)
            EXPECT_FALSE(e.Recusa && o->Documento.Descricao().contains(QRegularExpression("número 40\\d\\b")))
                << e.Texto().toStdString();
}

// The validator's rule on the CF-e's totals of full taxation: CST 000 wants base, rate and ICMS above zero. Sale
// 351 of till 99301, of 10.00 and 5.00 CST 000 @18, carries a discount of 30.00, beyond its items, and each item a
// discount beyond its value (12.00 and 6.00): its total of CST 000 is left at zero; sale 123456 of the fixture has
// a product of type 2 under CST 000 (rate 0).
const char* const kDescontoMaiorQueOsItens[] = {
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, OPERACAO, "
    "CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, VALOR_TOTAL_CFE, VALORDESCONTO) VALUES "
    "(99351, 99301, '351', 'CFe35240612345678000190599000123450003511234560', 1, 2, 1, '2024-06-03 14:00:00', "
    "'20240603140000', 0, 30)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CFOP, ICMSCST, "
    "ICMSALIQUOTA, PISALIQUOTA, COFINSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
    "VALORDESCUNITTOTAL, STATUS) VALUES "
    "(99351, 99351, 99001, '5101', '000', 18, 0, 0, 1, 1, 10.00, 12.00, 1), "
    "(99352, 99351, 99001, '5101', '000', 18, 0, 0, 1, 1, 5.00, 6.00, 1)",
};

// The entries of the report whose notes are refusals of a register of the CF-e.
std::vector<const geracao::TEntradaRelatorio*> RecusasCFe(const std::vector<geracao::TEntradaRelatorio>& entradas)
{
    std::vector<const geracao::TEntradaRelatorio*> r;
    for (const geracao::TEntradaRelatorio& e : entradas)
        if (e.Ocorrencias.front()->Registro.startsWith("C8") && e.Recusa)
            r.push_back(&e);
    return r;
}

// Each total of full taxation left without base is named as refused, one entry with its coupons beneath; the
// total of CST 000 that has its base is not.
TEST_F(GeracaoSATTest, ATotalOfFullTaxationWithoutBaseIsNamedAsRefused)
{
    for (const char* sql : kDescontoMaiorQueOsItens)
        amb->ExecErp(QString::fromUtf8(sql));
    Gerar(false);
    EXPECT_EQ(Sped("SELECT CONCAT_WS('|', X.CST_ICMS, X.CFOP, CAST(X.ALIQ_ICMS AS DOUBLE), CAST(X.VL_OPR AS DOUBLE), "
                   "CAST(X.VL_BC_ICMS AS DOUBLE), CAST(X.VL_ICMS AS DOUBLE)) FROM REGISTROC850 X JOIN REGISTROC800 P "
                   "ON P.RegistroC800Id = X.RegistroC800Id WHERE P.Registro0000Id = %1 AND P.NUM_CFE = 351")
                  .toString(),
              "000|5101|18|0|0|0");
    const std::vector<geracao::TEntradaRelatorio> entradas = dm->Relatorio().Entradas();
    const std::vector<const geracao::TEntradaRelatorio*> recusadas = RecusasCFe(entradas);
    ASSERT_EQ(recusadas.size(), 1u) << dm->Relatorio().Texto().toStdString();
    const geracao::TEntradaRelatorio& e = *recusadas.front();
    QStringList nomeadas;
    for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias) {
        nomeadas << QString("%1 %2 %3 \"%4\"")
                        .arg(o->Registro, o->Campo, o->Documento.Descricao().section(", ", 1, 1), o->Valor);
        // Alone in its entry, a note still says what to do.
        EXPECT_TRUE(o->Texto().contains("desconto do item") &&
                    o->Texto().contains(QString::fromUtf8("\"Registro C850\", botão \"Editar\"")))
            << o->Texto().toStdString();
    }
    EXPECT_EQ(nomeadas, QStringList({QString::fromUtf8("C850 VL_BC_ICMS número 1234567 \"0\""),
                                     QString::fromUtf8("C850 VL_BC_ICMS número 351 \"0\"")}));
    // The causes stay named on their own.
    const QString texto = dm->Relatorio().Texto();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("desconto do cupom maior que o valor dos seus itens")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("desconto do item maior que o seu valor")));
}

// The consolidated form's day totals (C890) state no such rule: the same coupons are named for their discount
// only.
TEST_F(GeracaoSATTest, ADayTotalWithoutBaseIsNotARefusal)
{
    for (const char* sql : kDescontoMaiorQueOsItens)
        amb->ExecErp(QString::fromUtf8(sql));
    Gerar(true);
    EXPECT_TRUE(RecusasCFe(dm->Relatorio().Entradas()).empty()) << dm->Relatorio().Texto().toStdString();
    EXPECT_TRUE(dm->Relatorio().Texto().contains(QString::fromUtf8("desconto do cupom maior que o valor dos seus itens")));
}

// A second equipment, serial "9000-87654321", whose till of 10 June closes after midnight: sale 300 on the 10th
// (33.333 CST 000 @18: 6.00), sales 298 and 305 on the 11th (12.50 CST 060 @18, 10.00 CST 000 @18: 1.80).
const char* const kSegundoEquipamento[] = {
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL) VALUES (99302, '9000-87654321')",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, ECF_CONTROLE) VALUES (99302, '02', 99302)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO) VALUES "
    "(99303, 99302, '2024-06-10 18:00:00', '2024-06-11 02:00:00', 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, OPERACAO, "
    "CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, VALOR_TOTAL_CFE, VALORDESCONTO) VALUES "
    "(99331, 99303, '300', 'CFe35240612345678000190599000876540003001234561', 1, 2, 1, '2024-06-10 23:55:00', "
    "'20240610235500', 33.333, 0), "
    "(99332, 99303, '298', 'CFe35240612345678000190599000876540002981234562', 1, 2, 1, '2024-06-11 00:10:00', "
    "'20240611001000', 12.50, 0), "
    "(99333, 99303, '305', 'CFe35240612345678000190599000876540003051234563', 1, 2, 1, '2024-06-11 01:30:00', "
    "'20240611013000', 10.00, 0)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CFOP, ICMSCST, "
    "ICMSALIQUOTA, PISALIQUOTA, COFINSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, STATUS) VALUES "
    "(99331, 99331, 99001, '5101', '000', 18, 0, 0, 1, 1, 33.333, 1), "
    "(99332, 99332, 99002, '5101', '060', 18, 0, 0, 1, 1, 12.50, 1), "
    "(99333, 99333, 99001, '5101', '000', 18, 0, 0, 1, 1, 10.00, 1)",
};

// An item whose quantity out of stock the ERP lost (a service's is 0) is taken as goods sold: sale 55 keeps its
// C800 and total, and the report names the item with what to fill in the ERP.
TEST_F(GeracaoSATTest, AnItemWhoseQuantityOutOfStockIsLostIsWrittenAndNamed)
{
    amb->ExecErp("UPDATE CAIXACUPOMITEM SET QUANTIDADESAIDAESTOQUE = NULL WHERE CAIXACUPOMITEM_CONTROLE = 99318");
    Gerar(false);
    EXPECT_DOUBLE_EQ(C800("VL_MERC", 55).toDouble(), 5.00);
    EXPECT_DOUBLE_EQ(Sped("SELECT SUM(X.VL_OPR) FROM REGISTROC850 X JOIN REGISTROC800 P ON P.RegistroC800Id = "
                          "X.RegistroC800Id WHERE P.Registro0000Id = %1 AND P.NUM_CFE = 55")
                         .toDouble(),
                     5.00);
    const std::vector<geracao::TOcorrenciaGeracao>& notas = dm->Relatorio().Ocorrencias();
    EXPECT_EQ(std::count_if(notas.begin(), notas.end(),
                            [](const geracao::TOcorrenciaGeracao& o) {
                                return o.Texto().contains(QString::fromUtf8(
                                    "número 55, de 04/06/2024 - registro C850, item 1: item sem a quantidade de saída "
                                    "do estoque no ERP: escriturado como mercadoria vendida; informe a quantidade no "
                                    "ERP"));
                            }),
              1)
        << dm->Relatorio().Texto().toStdString();
}

TEST_F(GeracaoSATTest, ConsolidatedCouponsGiveOneRangePerEquipmentAndDayWithTheCouponTotalsRules)
{
    for (const char* sql : kSegundoEquipamento)
        amb->ExecErp(QString::fromUtf8(sql));
    Gerar(true);
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROC800 WHERE Registro0000Id = %1").toInt(), 0);
    // First equipment: 900 on the 1st (the till of May's), 123456 and the cancelled 777 on the 3rd, 55 on the 4th
    // (by its stamp); the second one's till crosses midnight.
    EXPECT_EQ(Sped("SELECT GROUP_CONCAT(CONCAT(COD_MOD, '/', NR_SAT, '/', DT_DOC, '/', DOC_INI, '/', DOC_FIM) "
                   "ORDER BY NR_SAT, DT_DOC SEPARATOR ' ') FROM REGISTROC860 WHERE Registro0000Id = %1").toString(),
              "59/900012345/2024-06-01/900/900 59/900012345/2024-06-03/777/123456 59/900012345/2024-06-04/55/55 "
              "59/900087654/2024-06-10/300/300 59/900087654/2024-06-11/298/305");

    // Totals per day, under the same rules as the coupon's own totals: rounded, and without base or tax for
    // an exempt CST or a product of type 2.
    struct Linha {
        const char *serie, *dia, *cst, *cfop;
        double aliq, opr, bc, icms;
    };
    const Linha linhas[] = {
        {"900012345", "2024-06-01", "000", "5101", 18, 60.00, 60.00, 10.80},
        {"900012345", "2024-06-03", "000", "5101", 18, 99.22, 99.22, 17.86},
        {"900012345", "2024-06-03", "040", "5101", 0, 19.84, 0, 0},
        {"900012345", "2024-06-03", "000", "5102", 0, 9.98, 0, 0},
        {"900012345", "2024-06-04", "000", "5101", 18, 5.00, 5.00, 0.90},
        {"900087654", "2024-06-10", "000", "5101", 18, 33.33, 33.33, 6.00},
        {"900087654", "2024-06-11", "060", "5101", 18, 12.50, 0, 0},
        {"900087654", "2024-06-11", "000", "5101", 18, 10.00, 10.00, 1.80},
    };
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROC890 X JOIN REGISTROC860 P ON P.RegistroC860Id = X.RegistroC860Id "
                   "WHERE P.Registro0000Id = %1").toInt(),
              int(std::size(linhas)));
    for (const Linha& l : linhas) {
        const QVariant v = amb->Sped(
            QString("SELECT CONCAT(X.ALIQ_ICMS + 0, '/', X.VL_OPR + 0, '/', X.VL_BC_ICMS + 0, '/', X.VL_ICMS + 0) "
                    "FROM REGISTROC860 P JOIN REGISTROC890 X ON X.RegistroC860Id = P.RegistroC860Id WHERE "
                    "P.Registro0000Id = %1 AND P.NR_SAT = '%2' AND P.DT_DOC = '%3' AND X.CST_ICMS = '%4' AND "
                    "X.CFOP = '%5'")
                .arg(id)
                .arg(l.serie, l.dia, l.cst, l.cfop));
        const QStringList valores = v.toString().split('/');
        ASSERT_EQ(valores.size(), 4) << l.serie << ' ' << l.dia << ' ' << l.cst << ' ' << l.cfop;
        const double esperado[] = {l.aliq, l.opr, l.bc, l.icms};
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(valores[i].toDouble(), esperado[i]) << l.serie << ' ' << l.dia << ' ' << l.cst << ' '
                                                                 << l.cfop << " column " << i;
    }

    // Block E takes the same debits from the days' totals as from one total per equipment: 10.80 + 17.86 + 0.90 +
    // 6.00 + 1.80; the exempt CSTs and the product of type 2 add nothing.
    EXPECT_DOUBLE_EQ(Sped("SELECT VL_TOT_DEBITOS FROM REGISTROE100 WHERE Registro0000Id = %1").toDouble(), 37.36);
}

TEST_F(GeracaoSATTest, CardSalesOfOneOperatorShareItsParticipantAndTotals)
{
    Gerar(false);
    // One operator, whatever the case of its name, with its document as digits and Brazil as country.
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1").toInt(), 1);
    EXPECT_EQ(Sped("SELECT CONCAT(COD_PART, '|', NOME, '|', CNPJ, '|', COALESCE(CPF, ''), '|', COD_PAIS, '|', "
                   "COD_MUN, '|', END, '|', NUM, '|', COMPL, '|', BAIRRO) FROM REGISTRO0150 WHERE Registro0000Id = %1")
                  .toString(),
              "000.001|Cielo S.A.|01027058000191||1058|4106902|Alameda Grajau|219|sala 2|Alphaville");

    // One 1600: credit and debit sales of the till of the period only; cash is no card sale.
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO1600 WHERE Registro0000Id = %1").toInt(), 1);
    EXPECT_EQ(Sped("SELECT COD_PART FROM REGISTRO1600 WHERE Registro0000Id = %1").toString(), "000.001");
    EXPECT_DOUBLE_EQ(Sped("SELECT TOT_CREDITO FROM REGISTRO1600 WHERE Registro0000Id = %1").toDouble(), 100.5);
    EXPECT_DOUBLE_EQ(Sped("SELECT TOT_DEBITO FROM REGISTRO1600 WHERE Registro0000Id = %1").toDouble(), 30.25);
    EXPECT_EQ(Sped("SELECT IND_CART FROM REGISTRO1010 WHERE Registro0000Id = %1").toString(), "S");
}

// Card sales the ERP keeps without what places or totals them. Till 99303, without the moment it opened, is of its
// own day, 18 June: its credit of 5,837.49 through Cielo joins the operator's 1600, noted. Till 99304 has no day
// either: its debit of 12.34 belongs to no period and is named with its amount; till 99305, of 2 July, is July's.
// The credit card means 99304 lost its SPED type but is still Cielo's: its 102,397.04 in till 99301 cannot be told
// credit or debit and is named with its till and amount; "Vale", of no type and no operator, is no card sale.
TEST_F(GeracaoSATTest, CardSalesOfATillWithoutOpeningOrOfAMeansWithoutTypeAreWrittenOrNamed)
{
    amb->ExecErp("INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA, DATA_ABERTURA, FECHADO) VALUES "
                 "(99303, 99301, '2024-06-18', NULL, 1), (99304, 99301, NULL, NULL, 1), "
                 "(99305, 99301, '2024-07-02', NULL, 1)");
    amb->ExecErp("INSERT INTO NUMERARIO (NUMERARIO_CONTROLE, NOME, TIPOPAGAMENTOSPED, CLIENTE_CONTROLE) VALUES "
                 "(99304, 'Credito sem tipo', NULL, 99301), (99305, 'Vale', NULL, NULL)");
    amb->ExecErp("INSERT INTO CAIXANUMERARIO (CAIXA_CONTROLE, NUMERARIO_CONTROLE, VALORVENDA) VALUES "
                 "(99303, 99301, 5837.49), (99304, 99302, 12.34), (99305, 99301, 1000), (99301, 99304, 102397.04), "
                 "(99301, 99305, 55)");
    Gerar(false);
    EXPECT_EQ(Sped("SELECT CONCAT_WS('|', COD_PART, CAST(TOT_CREDITO AS DOUBLE), CAST(TOT_DEBITO AS DOUBLE)) "
                   "FROM REGISTRO1600 WHERE Registro0000Id = %1")
                  .toString(),
              "000.001|5937.99|30.25");

    QStringList notas;
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        if (o.Registro == "1600")
            notas << o.Texto();
    const QString esperadas[] = {
        QString::fromUtf8("caixa 99303 sem data de abertura no ERP: vendas em cartão tomadas no dia do caixa, "
                          "18/06/2024"),
        QString::fromUtf8("caixa 99304, meio de pagamento \"Cartao de debito\": caixa sem data de abertura nem "
                          "dia no ERP: vendas em cartão de 12,34 não geradas no registro 1600 de nenhum período"),
        QString::fromUtf8("caixa 99301, meio de pagamento \"Credito sem tipo\" da administradora de cartão Cielo "
                          "S.A.: meio sem o tipo de pagamento do SPED no ERP (crédito ou débito): vendas de "
                          "102.397,04 não geradas no registro 1600"),
    };
    for (const QString& e : esperadas)
        EXPECT_EQ(std::count_if(notas.begin(), notas.end(), [&](const QString& n) { return n.contains(e); }), 1)
            << e.toStdString() << "\nnotas:\n" << notas.join('\n').toStdString();
    EXPECT_EQ(notas.size(), 3) << notas.join('\n').toStdString();
}

TEST_F(GeracaoSATTest, WithoutCardSalesTheFilingKeepsItsCardIndicator)
{
    amb->ExecErp("DELETE FROM CAIXANUMERARIO WHERE NUMERARIO_CONTROLE IN (99301, 99302)");
    Gerar(false);
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO1600 WHERE Registro0000Id = %1").toInt(), 0);
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1").toInt(), 0);
    EXPECT_EQ(Sped("SELECT IND_CART FROM REGISTRO1010 WHERE Registro0000Id = %1").toString(), "N");
}

TEST_F(GeracaoSATTest, CardSalesWithBlockOneOffStillGiveTheirTotals)
{
    // Block 1 off: there is no 1010 to mark, and the generation ends as usual.
    amb->ExecErp("DELETE FROM PARAMETRO WHERE DESCRICAO = 'SPED_BLOCO_1'");
    amb->ExecErp("INSERT INTO PARAMETRO (DESCRICAO, TIPO_VALOR, VALOR_INTEIRO) VALUES ('SPED_BLOCO_1', 'I', 0)");
    Gerar(false);
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO1010 WHERE Registro0000Id = %1").toInt(), 0);
    EXPECT_DOUBLE_EQ(Sped("SELECT TOT_CREDITO FROM REGISTRO1600 WHERE Registro0000Id = %1").toDouble(), 100.5);
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROC800 WHERE Registro0000Id = %1").toInt(), 4);
}

TEST_F(GeracaoSATTest, DemoMonthGivesOneCouponPerCfeAndTheTillsCardSales)
{
    // January 2024 of the demo company, checked against the ERP's own rows. The shared fixture repeats two
    // codes of the demo's CFOP list, and coupon items reach their CFOP by code: its rows go first.
    amb->ExecErp("DELETE FROM CFOP WHERE CFOP_CONTROLE IN (9901, 9902)");
    amb->Entrar();
    dm = std::make_unique<TDMSPEDFiscal>();
    dm2 = std::make_unique<TDMSPEDFiscal2>();
    const TDateTime inicio = EncodeDate(2024, 1, 1), fim = EncodeDateTime(2024, 1, 31, 23, 59, 59, 999);
    dm->_AbreQuery(inicio, fim, true);
    id = dm->GerarEFDFiscal(inicio, fim, 0, 1, 0, false, false, false, 3);

    const QString caixas = "FROM CAIXA C WHERE C.FECHADO = 1 AND C.DATA_ABERTURA BETWEEN '2024-01-01 00:00:00' AND "
                           "'2024-01-31 23:59:59'";
    const QString cfe =
        "SELECT CC.CAIXACUPOM_CONTROLE FROM CAIXACUPOM CC JOIN CAIXA C ON C.CAIXA_CONTROLE = CC.CAIXA_CONTROLE "
        "WHERE C.FECHADO = 1 AND C.DATA_ABERTURA BETWEEN '2024-01-01 00:00:00' AND '2024-01-31 23:59:59' AND "
        "CC.OPERACAO IN (2, 3) AND CC.CONCLUIDO = 1 AND CC.SAT NOT IN (3, 4) AND "
        "LENGTH(REGEXP_REPLACE(COALESCE(CC.CHAVE_CONSULTA, ''), '[^0-9]', '')) = 44 AND EXISTS (SELECT 1 FROM "
        "CAIXACUPOMITEM I WHERE I.CAIXACUPOM_CONTROLE = CC.CAIXACUPOM_CONTROLE AND I.STATUS = 1 AND "
        "I.QUANTIDADESAIDAESTOQUE > 0)";
    const int cupons = amb->Erp("SELECT COUNT(*) FROM (" + cfe + ") X").toInt();
    ASSERT_GT(cupons, 0);
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROC800 WHERE Registro0000Id = %1").toInt(), cupons);

    // The sales' items, all of them in the totals per CST, CFOP and rate.
    const double vendas =
        amb->Erp("SELECT SUM(I.PRECOTOTALLIQUIDO) FROM CAIXACUPOMITEM I JOIN CAIXACUPOM CC ON "
                 "CC.CAIXACUPOM_CONTROLE = I.CAIXACUPOM_CONTROLE WHERE I.STATUS = 1 AND "
                 "I.QUANTIDADESAIDAESTOQUE > 0 AND CC.OPERACAO = 2 AND CC.CAIXACUPOM_CONTROLE IN (" + cfe + ")")
            .toDouble();
    EXPECT_NEAR(Sped("SELECT SUM(VL_MERC) FROM REGISTROC800 WHERE Registro0000Id = %1").toDouble(), vendas, 0.005);
    // Net of each coupon's discount, every coupon's totals add up to its merchandise less its discount.
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROC800 P WHERE P.Registro0000Id = %1 AND P.COD_SIT = '00' AND "
                   "P.VL_MERC - P.VL_DESC <> (SELECT SUM(X.VL_OPR) FROM REGISTROC850 X WHERE X.RegistroC800Id = "
                   "P.RegistroC800Id)")
                  .toInt(),
              0);
    EXPECT_GT(Sped("SELECT SUM(VL_DESC) FROM REGISTROC800 WHERE Registro0000Id = %1").toDouble(), 0);

    // Card sales of the period's tills, one 1600 per operator name.
    for (int tipo : {1, 2}) {
        const double esperado = amb->Erp(QString("SELECT COALESCE(SUM(CN.VALORVENDA), 0) FROM CAIXANUMERARIO CN JOIN "
                                                 "NUMERARIO N ON N.NUMERARIO_CONTROLE = CN.NUMERARIO_CONTROLE WHERE "
                                                 "N.TIPOPAGAMENTOSPED = %1 AND CN.CAIXA_CONTROLE IN (SELECT "
                                                 "C.CAIXA_CONTROLE ")
                                             .arg(tipo) + caixas + ")")
                                    .toDouble();
        EXPECT_NEAR(Sped(QString("SELECT COALESCE(SUM(%1), 0) FROM REGISTRO1600 WHERE Registro0000Id = %2")
                             .arg(tipo == 1 ? "TOT_CREDITO" : "TOT_DEBITO", "%1"))
                        .toDouble(),
                    esperado, 0.00005)
            << tipo;
    }
    const int operadoras = amb->Erp("SELECT COUNT(DISTINCT UPPER(P.NOME)) FROM CAIXANUMERARIO CN JOIN NUMERARIO N ON "
                                    "N.NUMERARIO_CONTROLE = CN.NUMERARIO_CONTROLE JOIN PESSOA P ON P.PESSOA_CONTROLE = "
                                    "N.CLIENTE_CONTROLE WHERE N.TIPOPAGAMENTOSPED IN (1, 2) AND CN.CAIXA_CONTROLE IN "
                                    "(SELECT C.CAIXA_CONTROLE " + caixas + ")")
                               .toInt();
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO1600 WHERE Registro0000Id = %1").toInt(), operadoras);
    std::cout << "[ figures  ] C800 " << cupons << ", C850 "
              << Sped("SELECT COUNT(*) FROM REGISTROC850 X JOIN REGISTROC800 P ON P.RegistroC800Id = "
                      "X.RegistroC800Id WHERE P.Registro0000Id = %1").toInt()
              << ", 1600 " << operadoras << ", 0150 "
              << Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1").toInt() << std::endl;
}

} // namespace
