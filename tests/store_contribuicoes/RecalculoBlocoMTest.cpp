// Block M rebuilt from a filing's stored documents, against sums worked out by hand from a small fixture; the
// unknown filing, the transaction, and the cleanup of unused items.
#include "EpcTestSupport.h"

#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"

#include <cmath>
#include <gtest/gtest.h>

using epctest::Ambiente;

namespace {

using Linha = std::initializer_list<std::pair<const char*, QVariant>>;

class RecalculoBlocoMTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>(true);
        TDMSPEDPISCOFINS& dm = *amb->dm;
        // An item code of the ERP whose product has the nature of revenue 403.
        dm.TblLocalizarProduto->Open();
        ASSERT_FALSE(dm.TblLocalizarProduto->IsEmpty());
        produto = dm.TblLocalizarProduto->FieldByName("CODIGO").AsString();
        amb->ExecErp(QString("UPDATE PRODUTO SET NATUREZARECEITA = '403' WHERE PRODUTO_CONTROLE = %1")
                         .arg(dm.TblLocalizarProduto->FieldByName("PRODUTO_CONTROLE").AsInteger()));
        dm.TblLocalizarProduto->Close();
        amb->AbrirRegistros();
    }
    void TearDown() override { amb.reset(); }

    double Valor(const QString& sql) const { return amb->Sped(sql).toDouble(); }
    qlonglong Linhas(const char* tabela) const
    {
        return amb->Contar(QString("SELECT COUNT(*) FROM %1").arg(tabela));
    }

    // The stale block M of a filing: one credit with its detail and one revenue with its nature.
    void BlocoMAntigo()
    {
        TDMSPEDPISCOFINS& dm = *amb->dm;
        Ambiente::NovaLinha(*dm.TblM100, {{"COD_CRED", "999"}});
        Ambiente::NovaLinha(*dm.TblM105, {{"CST_PIS", "99"}});
        Ambiente::NovaLinha(*dm.TblM400, {{"CST_PIS", "09"}});
        Ambiente::NovaLinha(*dm.TblM410, {{"NAT_REC", "999"}});
    }

    std::unique_ptr<Ambiente> amb;
    QString produto;
};

TEST_F(RecalculoBlocoMTest, RebuildsBlockMFromTheStoredDocuments)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    // Another filing whose block M must stay as it is.
    amb->NovoArquivo();
    Ambiente::NovaLinha(*dm.TblM100, {{"COD_CRED", "201"}});
    const qlonglong arquivo = amb->NovoArquivo(1, "00");
    BlocoMAntigo();

    // A service contracted (a credit) and one rendered (revenue without contribution).
    Ambiente::NovaLinha(*dm.TblA010, {{"CNPJ", "1"}});
    Ambiente::NovaLinha(*dm.TblA100, {{"NUM_DOC", "1"}, {"IND_OPER", 0}});
    Ambiente::NovaLinha(*dm.TblA170, {{"CODIGO_ITEM", produto}, {"VL_ITEM", 80}, {"CST_PIS", "50"}, {"VL_BC_PIS", 80},
                                      {"ALIQ_PIS", 0}, {"VL_PIS", 0}, {"CST_COFINS", "50"}, {"VL_BC_COFINS", 80},
                                      {"ALIQ_COFINS", 0}, {"VL_COFINS", 0}, {"IND_ORIG_CRED", 0}});
    Ambiente::NovaLinha(*dm.TblA100, {{"NUM_DOC", "2"}, {"IND_OPER", 1}});
    Ambiente::NovaLinha(*dm.TblA170, {{"CODIGO_ITEM", produto}, {"VL_ITEM", 40}, {"CST_PIS", "07"},
                                      {"CST_COFINS", "07"}});

    // A purchase with credits, and a sale.
    Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "1"}});
    Ambiente::NovaLinha(*dm.TblC100, {{"NUM_DOC", "10"}, {"IND_OPER", 0}});
    auto c170 = [&](const char* cfop, const char* cst, double item, double base, double pis, double cofins,
                    double vlPis, double vlCofins, const QString& codigo) {
        Ambiente::NovaLinha(*dm.TblC170,
                            {{"CFOP", cfop}, {"COD_ITEM", codigo}, {"VL_ITEM", item}, {"CST_PIS", cst},
                             {"VL_BC_PIS", base}, {"ALIQ_PIS", pis}, {"VL_PIS", vlPis}, {"CST_COFINS", cst},
                             {"VL_BC_COFINS", base}, {"ALIQ_COFINS", cofins}, {"VL_COFINS", vlCofins}});
    };
    c170("1102", "50", 100, 100, 1.65, 7.6, 1.65, 7.6, "X1");      // credit 101, nature of credit base 01
    c170("1101", "50", 50, 50, 1.65, 7.6, 0.825, 3.8, "X1");       // credit 101, base 02
    c170("3102", "50", 200, 200, 1.65, 7.6, 3.3, 15.2, "X1");      // imported: 108
    c170("1102", "04", 70, 0, 0, 0, 0, 0, produto);                 // the supplier's CST on a purchase: no revenue
    Ambiente::NovaLinha(*dm.TblC100, {{"NUM_DOC", "11"}, {"IND_OPER", 1}});
    c170("5102", "01", 1000, 1000, 1.65, 7.6, 16.5, 76, produto);  // contribution 01
    c170("5102", "01", 500, 500, 1.65, 7.6, 8.25, 38, "X9");       // contribution 01 again
    c170("5102", "06", 300, 0, 0, 0, 0, 0, produto);                // revenue without contribution, nature 403
    // A C191 of an imported purchase adds to the same credit 108 and its detail.
    Ambiente::NovaLinha(*dm.TblC190, {{"COD_ITEM", "X1"}});
    Ambiente::NovaLinha(*dm.TblC191, {{"CFOP", "3949"}, {"CST_PIS", "50"}, {"VL_BC_PIS", 20}, {"ALIQ_PIS", 1.65},
                                      {"VL_PIS", 0.33}});
    // A SAT item taxed by quantity: rate 0 gives code 32 for CST 05, and nothing for CST 01.
    Ambiente::NovaLinha(*dm.TblC800, {{"NUM_CFE", 1}});
    Ambiente::NovaLinha(*dm.TblC820, {{"CFOP", "5102"}, {"VL_ITEM", 60}, {"CST_PIS", "05"}, {"QUANT_BC_PIS", 10},
                                      {"ALIQ_PIS_QUANT", 0.5}, {"VL_PIS", 5}, {"CST_COFINS", "01"},
                                      {"QUANT_BC_COFINS", 10}, {"ALIQ_COFINS_QUANT", 2}, {"VL_COFINS", 20}});

    dm.Tbl0000->First();  // the recalculation finds its filing itself
    dm.RecalcularCompletoBlocoM(int(arquivo));
    EXPECT_FALSE(amb->dbSped->InTransaction());
    EXPECT_EQ(dm.Tbl0000->FieldByName("Registro0000Id").AsLargeInt(), arquivo);

    const QString f = QString::number(arquivo);
    struct Caso {
        QString sql;
        double esperado;
    };
    const Caso casos[] = {
        // PIS credits: 101 = 100 + 50 at 1.65; 108 = 200 (CFOP 3102) + 20 (C191, DI) at 1.65; 102 = 80 at 0.
        {"SELECT VL_BC_PIS FROM REGISTROM100 WHERE COD_CRED = '101' AND Registro0000Id = " + f, 150},
        // 150 x 1,65 % = 2,475, rounded once to the cent, half up.
        {"SELECT VL_CRED FROM REGISTROM100 WHERE COD_CRED = '101' AND Registro0000Id = " + f, 2.48},
        // Deducted whole, the contribution taking every credit.
        {"SELECT VL_CRED_DESC FROM REGISTROM100 WHERE COD_CRED = '101' AND Registro0000Id = " + f, 2.48},
        {"SELECT SLD_CRED FROM REGISTROM100 WHERE COD_CRED = '101' AND Registro0000Id = " + f, 0},
        {"SELECT IND_DESC_CRED FROM REGISTROM100 WHERE COD_CRED = '101' AND Registro0000Id = " + f, 0},
        {"SELECT VL_BC_PIS FROM REGISTROM100 WHERE COD_CRED = '108' AND Registro0000Id = " + f, 220},
        {"SELECT VL_CRED FROM REGISTROM100 WHERE COD_CRED = '108' AND Registro0000Id = " + f, 3.63},
        {"SELECT VL_BC_PIS FROM REGISTROM100 WHERE COD_CRED = '102' AND Registro0000Id = " + f, 80},
        {"SELECT VL_CRED FROM REGISTROM100 WHERE COD_CRED = '102' AND Registro0000Id = " + f, 0},
        {"SELECT COUNT(*) FROM REGISTROM100 WHERE Registro0000Id = " + f, 3},
        // Its details by CST and nature of the credit base: CFOP 1101 gives 02.
        {"SELECT D.VL_BC_PIS FROM REGISTROM105 D JOIN REGISTROM100 M USING (RegistroM100Id) "
         "WHERE M.COD_CRED = '101' AND D.NAT_BC_CRED = '01' AND D.CST_PIS = '50'", 100},
        {"SELECT D.VL_BC_PIS_TOT FROM REGISTROM105 D JOIN REGISTROM100 M USING (RegistroM100Id) "
         "WHERE M.COD_CRED = '101' AND D.NAT_BC_CRED = '02'", 50},
        {"SELECT D.VL_BC_PIS FROM REGISTROM105 D JOIN REGISTROM100 M USING (RegistroM100Id) "
         "WHERE M.COD_CRED = '108'", 220},
        {"SELECT COUNT(*) FROM REGISTROM105", 4},
        // COFINS credits: 101 = 150 at 7.6; 108 = 200 at 7.6 (the C191 has no COFINS twin).
        {"SELECT VL_CRED FROM REGISTROM500 WHERE COD_CRED = '101'", 11.4},
        {"SELECT VL_CRED FROM REGISTROM500 WHERE COD_CRED = '108'", 15.2},
        {"SELECT D.VL_BC_COFINS FROM REGISTROM505 D JOIN REGISTROM500 M USING (RegistroM500Id) "
         "WHERE M.COD_CRED = '102'", 80},
        {"SELECT COUNT(*) FROM REGISTROM500", 3},
        // Contributions: PIS 01 from 1000 and 500; 32 from the SAT item; COFINS 01 only.
        {"SELECT VL_REC_BRT FROM REGISTROM210 WHERE COD_CONT = '01'", 1500},
        {"SELECT VL_BC_CONT FROM REGISTROM210 WHERE COD_CONT = '01'", 1500},
        {"SELECT VL_CONT_APUR FROM REGISTROM210 WHERE COD_CONT = '01'", 24.75},
        {"SELECT VL_CONT_PER FROM REGISTROM210 WHERE COD_CONT = '01'", 24.75},
        {"SELECT VL_REC_BRT FROM REGISTROM210 WHERE COD_CONT = '32'", 60},
        {"SELECT VL_BC_CONT FROM REGISTROM210 WHERE COD_CONT = '32'", 0},
        {"SELECT QUANT_BC_PIS FROM REGISTROM210 WHERE COD_CONT = '32'", 10},
        {"SELECT VL_CONT_PER FROM REGISTROM210 WHERE COD_CONT = '32'", 5},
        {"SELECT COUNT(*) FROM REGISTROM210", 2},
        {"SELECT VL_CONT_APUR FROM REGISTROM610 WHERE COD_CONT = '01'", 114},
        {"SELECT COUNT(*) FROM REGISTROM610", 1},
        // Totals under the filing's non-cumulative incidence: 24.75 + 5 and 114, less the credits they take:
        // 2.48 + 0 + 3.63 and 11.40 + 0 + 15.20.
        {"SELECT VL_TOT_CONT_NC_PER FROM REGISTROM200 WHERE Registro0000Id = " + f, 29.75},
        {"SELECT VL_TOT_CRED_DESC FROM REGISTROM200 WHERE Registro0000Id = " + f, 6.11},
        {"SELECT VL_TOT_CONT_REC FROM REGISTROM200 WHERE Registro0000Id = " + f, 23.64},
        {"SELECT VL_TOT_CONT_CUM_PER FROM REGISTROM200 WHERE Registro0000Id = " + f, 0},
        {"SELECT VL_TOT_CRED_DESC FROM REGISTROM600 WHERE Registro0000Id = " + f, 26.6},
        {"SELECT VL_TOT_CONT_REC FROM REGISTROM600 WHERE Registro0000Id = " + f, 87.4},
        // Revenue without contribution: CST 06 from C170 and 07 from A170 (code in CODIGO_ITEM), nature 403.
        {"SELECT VL_TOT_REC FROM REGISTROM400 WHERE CST_PIS = '06'", 300},
        {"SELECT VL_TOT_REC FROM REGISTROM400 WHERE CST_PIS = '07'", 40},
        {"SELECT COUNT(*) FROM REGISTROM400 WHERE CST_PIS = '04'", 0},
        {"SELECT SUM(N.VL_REC) FROM REGISTROM410 N JOIN REGISTROM400 M USING (RegistroM400Id) "
         "WHERE N.NAT_REC = '403' AND M.Registro0000Id = " + f, 340},
        {"SELECT COUNT(*) FROM REGISTROM410", 2},
        {"SELECT VL_TOT_REC FROM REGISTROM800 WHERE CST_COFINS = '07'", 40},
        {"SELECT SUM(VL_REC) FROM REGISTROM810 WHERE NAT_REC = '403'", 340},
        // The filing's block M columns: 3 + 4 + 3 + 4 + 1 + 2 + 1 + 1 + 2 + 2 + 2 + 2 rows.
        {"SELECT RegistroM990QTD_LIN_M FROM REGISTRO0000 WHERE Registro0000Id = " + f, 27},
        {"SELECT RegistroM001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = " + f, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_NEAR(Valor(c.sql), c.esperado, 1e-9);
    }
    EXPECT_EQ(dm.FLinhasM, 27);
    // The stale rows are gone; the other filing keeps its block M.
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROM100 WHERE COD_CRED IN ('999', '201')"), 1);
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROM105 WHERE CST_PIS = '99'"), 0);
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROM400 WHERE CST_PIS = '09'"), 0);
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROM410 WHERE NAT_REC = '999'"), 0);
}

// Under both regimes (COD_INC_TRIB 3) the part of a credit base linked to the cumulative revenue is the share of that
// revenue in the month's (0111: 100,00 at 0,65 % / 3,00 % of 400,00), the credit is of the rest, and the credit is
// deducted from the non-cumulative contribution up to it: PIS 75,00 x 1,65 % = 1,2375, credited 1,24 (rounded once,
// half up), of 300,00 x 1,65 % = 4,95, all of it; COFINS likewise.
TEST_F(RecalculoBlocoMTest, BothRegimesSplitTheCreditBaseByTheCumulativeRevenueAndDeductTheCredit)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    const qlonglong arquivo = amb->NovoArquivo(3);
    Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "1"}});
    Ambiente::NovaLinha(*dm.TblC100, {{"IND_OPER", 0}});
    Ambiente::NovaLinha(*dm.TblC170, {{"CFOP", "1102"}, {"CST_PIS", "50"}, {"VL_BC_PIS", 100}, {"ALIQ_PIS", 1.65},
                                      {"CST_COFINS", "50"}, {"VL_BC_COFINS", 100}, {"ALIQ_COFINS", 7.6}});
    Ambiente::NovaLinha(*dm.TblC100, {{"IND_OPER", 1}});
    Ambiente::NovaLinha(*dm.TblC170, {{"CFOP", "5102"}, {"VL_ITEM", 300}, {"CST_PIS", "01"}, {"VL_BC_PIS", 300},
                                      {"ALIQ_PIS", 1.65}, {"VL_PIS", 4.95}, {"CST_COFINS", "01"},
                                      {"VL_BC_COFINS", 300}, {"ALIQ_COFINS", 7.6}, {"VL_COFINS", 22.8}});
    Ambiente::NovaLinha(*dm.TblC170, {{"CFOP", "5102"}, {"VL_ITEM", 100}, {"CST_PIS", "01"}, {"VL_BC_PIS", 100},
                                      {"ALIQ_PIS", 0.65}, {"VL_PIS", 0.65}, {"CST_COFINS", "01"},
                                      {"VL_BC_COFINS", 100}, {"ALIQ_COFINS", 3.0}, {"VL_COFINS", 3.0}});
    dm.RecalcularCompletoBlocoM(int(arquivo));

    struct Caso {
        const char *credito, *detalhe, *total, *imposto;
        double valor, contribuicao;
    };
    for (const Caso c : {Caso{"M100", "M105", "M200", "PIS", 1.24, 4.95},
                         Caso{"M500", "M505", "M600", "COFINS", 5.7, 22.8}}) {
        SCOPED_TRACE(c.credito);
        const QString mestre = QString("REGISTRO%1").arg(c.credito), detalhe = QString("REGISTRO%1").arg(c.detalhe);
        const QString t = c.imposto;
        EXPECT_NEAR(Valor(QString("SELECT VL_BC_%1_TOT FROM %2").arg(t, detalhe)), 100, 1e-9);
        EXPECT_NEAR(Valor(QString("SELECT VL_BC_%1_CUM FROM %2").arg(t, detalhe)), 25, 1e-9);
        EXPECT_NEAR(Valor(QString("SELECT VL_BC_%1_NC FROM %2").arg(t, detalhe)), 75, 1e-9);
        EXPECT_NEAR(Valor(QString("SELECT VL_BC_%1 FROM %2").arg(t, detalhe)), 75, 1e-9);
        EXPECT_NEAR(Valor(QString("SELECT VL_BC_%1 FROM %2").arg(t, mestre)), 75, 1e-9);
        EXPECT_NEAR(Valor("SELECT VL_CRED FROM " + mestre), c.valor, 1e-9);
        // The whole credit fits the contribution: deducted, nothing left.
        EXPECT_EQ(amb->Contar("SELECT IND_DESC_CRED FROM " + mestre), 0);
        const double descontado = std::round(c.valor * 100) / 100;
        EXPECT_NEAR(Valor("SELECT VL_CRED_DESC FROM " + mestre), descontado, 1e-9);
        EXPECT_NEAR(Valor("SELECT SLD_CRED FROM " + mestre), 0, 1e-9);  // of the credit the file writes
        const QString total = QString("REGISTRO%1").arg(c.total);
        EXPECT_NEAR(Valor("SELECT VL_TOT_CONT_NC_PER FROM " + total), c.contribuicao, 1e-9);
        EXPECT_NEAR(Valor("SELECT VL_TOT_CRED_DESC FROM " + total), descontado, 1e-9);
        EXPECT_NEAR(Valor("SELECT VL_TOT_CONT_NC_DEV FROM " + total), c.contribuicao - descontado, 1e-9);
        EXPECT_NEAR(Valor("SELECT VL_CONT_NC_REC FROM " + total), c.contribuicao - descontado, 1e-9);
    }
}

// A credit above the contribution is deducted up to it, 1xx first, and the rest stays for future periods, under the
// non-cumulative regime alone (COD_INC_TRIB 1) as with both (3); the report says once per tax what was deducted and
// what is carried, and where in the editor a company that keeps its credit changes it.
TEST_F(RecalculoBlocoMTest, TheDeductionTakesNoMoreThanTheContribution)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    for (const int incidencia : {3, 1}) {
        SCOPED_TRACE(incidencia);
        const qlonglong arquivo = amb->NovoArquivo(incidencia);
        Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "1"}});
        Ambiente::NovaLinha(*dm.TblC100, {{"IND_OPER", 0}});
        // Shared by the taxed and the untaxed revenue, at 1 : 1: 1.000,00 for 101 and for 201.
        Ambiente::NovaLinha(*dm.TblC170, {{"CFOP", "1102"}, {"CST_PIS", "53"}, {"VL_BC_PIS", 2000}, {"ALIQ_PIS", 1.65},
                                          {"CST_COFINS", "53"}, {"VL_BC_COFINS", 2000}, {"ALIQ_COFINS", 7.6}});
        Ambiente::NovaLinha(*dm.TblC100, {{"IND_OPER", 1}});
        Ambiente::NovaLinha(*dm.TblC170, {{"CFOP", "5102"}, {"VL_ITEM", 100}, {"CST_PIS", "01"}, {"VL_BC_PIS", 100},
                                          {"ALIQ_PIS", 1.65}, {"VL_PIS", 1.65}, {"CST_COFINS", "01"},
                                          {"VL_BC_COFINS", 100}, {"ALIQ_COFINS", 7.6}, {"VL_COFINS", 7.6}});
        Ambiente::NovaLinha(*dm.TblC170, {{"CFOP", "5102"}, {"VL_ITEM", 100}, {"CST_PIS", "06"}, {"CST_COFINS", "06"}});
        dm.RecalcularCompletoBlocoM(int(arquivo));

        const QString m100 = QString(" FROM REGISTROM100 WHERE Registro0000Id = %1 AND COD_CRED = ").arg(arquivo);
        EXPECT_NEAR(Valor("SELECT VL_CRED" + m100 + "'101'"), 16.5, 1e-9);
        EXPECT_NEAR(Valor("SELECT VL_CRED" + m100 + "'201'"), 16.5, 1e-9);
        EXPECT_NEAR(Valor("SELECT VL_CRED_DESC" + m100 + "'101'"), 1.65, 1e-9);
        EXPECT_EQ(amb->Contar("SELECT IND_DESC_CRED" + m100 + "'101'"), 1);
        EXPECT_NEAR(Valor("SELECT SLD_CRED" + m100 + "'101'"), 14.85, 1e-9);
        EXPECT_NEAR(Valor("SELECT VL_CRED_DESC" + m100 + "'201'"), 0, 1e-9);
        EXPECT_EQ(amb->Contar("SELECT IND_DESC_CRED" + m100 + "'201'"), 1);
        EXPECT_NEAR(Valor("SELECT SLD_CRED" + m100 + "'201'"), 16.5, 1e-9);
        const QString m200 = QString(" FROM REGISTROM200 WHERE Registro0000Id = %1").arg(arquivo);
        EXPECT_NEAR(Valor("SELECT VL_TOT_CRED_DESC" + m200), 1.65, 1e-9);
        EXPECT_NEAR(Valor("SELECT VL_TOT_CONT_NC_DEV" + m200), 0, 1e-9);
        EXPECT_NEAR(Valor("SELECT VL_CONT_NC_REC" + m200), 0, 1e-9);
        EXPECT_NEAR(Valor("SELECT VL_TOT_CONT_REC" + m200), 0, 1e-9);
        int notas = 0;
        for (const geracao::TOcorrenciaGeracao& o : dm.Relatorio().Ocorrencias()) {
            EXPECT_FALSE(o.Providencia.contains(QString::fromUtf8("não descontado"))) << o.Providencia.toStdString();
            if (!o.Providencia.contains(QString::fromUtf8("descontado da contribuição não cumulativa")))
                continue;
            ++notas;
            const bool cofins = o.Registro == "M500";
            for (const QString& parte :
                 {QString::fromUtf8(cofins ? "crédito de Cofins do período (152,00 nos M500)"
                                           : "crédito de PIS/Pasep do período (33,00 nos M100)"),
                  QString::fromUtf8(cofins ? "(7,60, M600 VL_TOT_CONT_NC_PER)" : "(1,65, M200 VL_TOT_CONT_NC_PER)"),
                  QString::fromUtf8(cofins ? "7,60 descontados" : "1,65 descontados"),
                  QString::fromUtf8(cofins ? "saldo de 144,40" : "saldo de 31,35"),
                  QString::fromUtf8("registros 1100 e 1500"),
                  QString::fromUtf8(cofins ? "\"Registro M500\", botão \"Editar\"" : "\"Registro M100\", botão \"Editar\""),
                  QString::fromUtf8(cofins ? "\"Registro M600\", botão \"Editar\"" : "\"Registro M200\", botão \"Editar\"")})
                EXPECT_TRUE(o.Providencia.contains(parte)) << parte.toStdString() << "\n" << o.Providencia.toStdString();
        }
        EXPECT_EQ(notas, 2) << dm.Relatorio().Texto().toStdString();
    }
}

// The layout admits a quantity and a rate per unit in M100/M500 only for the codes of credits by unit of measure,
// of packaging and of imports. An entry of an ad valorem item at a differentiated rate (credit 102) that carries a
// quantity leaves both empty, its credit the base times the rate, and is named with its document; an import by
// percent (108) takes a quantity as a base only beside a rate in reais, so it leaves them empty too, unnamed.
TEST_F(RecalculoBlocoMTest, AQuantityGoesOnlyToACreditCodeThatTakesOne)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    const qlonglong arquivo = amb->NovoArquivo();
    Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "1"}});
    Ambiente::NovaLinha(*dm.TblC100, {{"NUM_DOC", "4711"}, {"IND_OPER", 0}, {"COD_MOD", "55"}});
    Ambiente::NovaLinha(*dm.TblC170, {{"NUM_ITEM", 1}, {"CFOP", "1102"}, {"COD_ITEM", produto}, {"VL_ITEM", 100},
                                      {"CST_PIS", "50"}, {"VL_BC_PIS", 100}, {"ALIQ_PIS", 1.0}, {"QUANT_BC_PIS", 26.18},
                                      {"ALIQ_PIS_QUANT", 0}, {"VL_PIS", 1.0}, {"CST_COFINS", "50"},
                                      {"VL_BC_COFINS", 100}, {"ALIQ_COFINS", 4.0}, {"QUANT_BC_COFINS", 26.18},
                                      {"ALIQ_COFINS_QUANT", 0}, {"VL_COFINS", 4.0}});
    Ambiente::NovaLinha(*dm.TblC170, {{"NUM_ITEM", 2}, {"CFOP", "3102"}, {"COD_ITEM", produto}, {"VL_ITEM", 200},
                                      {"CST_PIS", "50"}, {"VL_BC_PIS", 200}, {"ALIQ_PIS", 2.1}, {"QUANT_BC_PIS", 5},
                                      {"ALIQ_PIS_QUANT", 0}, {"VL_PIS", 4.2}, {"CST_COFINS", "50"},
                                      {"VL_BC_COFINS", 200}, {"ALIQ_COFINS", 9.65}, {"QUANT_BC_COFINS", 5},
                                      {"ALIQ_COFINS_QUANT", 0}, {"VL_COFINS", 19.3}});
    dm.RecalcularCompletoBlocoM(int(arquivo));

    for (const char* tributo : {"PIS", "COFINS"}) {
        SCOPED_TRACE(tributo);
        const QString mestre = QString(tributo) == "PIS" ? "REGISTROM100" : "REGISTROM500";
        const QString detalhe = QString(tributo) == "PIS" ? "REGISTROM105 D JOIN REGISTROM100 M USING (RegistroM100Id)"
                                                          : "REGISTROM505 D JOIN REGISTROM500 M USING (RegistroM500Id)";
        const QString linha = QString(" FROM %1 WHERE Registro0000Id = %2 AND COD_CRED = ").arg(mestre).arg(arquivo);
        EXPECT_TRUE(amb->Sped(QString("SELECT QUANT_BC_%1").arg(tributo) + linha + "'102'").isNull());
        EXPECT_TRUE(amb->Sped(QString("SELECT ALIQ_%1_QUANT").arg(tributo) + linha + "'102'").isNull());
        EXPECT_NEAR(Valor("SELECT VL_CRED" + linha + "'102'"), QString(tributo) == "PIS" ? 1 : 4, 1e-9);
        EXPECT_NEAR(Valor(QString("SELECT D.QUANT_BC_%1 FROM %2 WHERE M.COD_CRED = '102'").arg(tributo, detalhe)), 0,
                    1e-9);
        EXPECT_TRUE(amb->Sped(QString("SELECT QUANT_BC_%1").arg(tributo) + linha + "'108'").isNull());
        EXPECT_TRUE(amb->Sped(QString("SELECT ALIQ_%1_QUANT").arg(tributo) + linha + "'108'").isNull());
        EXPECT_NEAR(Valor(QString("SELECT VL_BC_%1").arg(tributo) + linha + "'108'"), 200, 1e-9);
        EXPECT_NEAR(Valor(QString("SELECT D.QUANT_BC_%1 FROM %2 WHERE M.COD_CRED = '108'").arg(tributo, detalhe)), 0,
                    1e-9);
    }

    // One entry per tax and code, the document's item beneath with its quantity; the file is not refused for it.
    QStringList nomeadas;
    for (const geracao::TEntradaRelatorio& e : dm.Relatorio().Entradas()) {
        const geracao::TOcorrenciaGeracao& o = *e.Ocorrencias.front();
        if (!o.Campo.startsWith("QUANT_BC_"))
            continue;
        EXPECT_FALSE(e.Recusa);
        EXPECT_TRUE(e.Motivo.contains(QString::fromUtf8("código 102"))) << e.Motivo.toStdString();
        nomeadas << QString("%1 %2 %3 item %4 %5")
                        .arg(o.Registro, o.Campo, o.Documento.Numero.right(4))
                        .arg(o.Item)
                        .arg(o.Valor);
    }
    EXPECT_EQ(nomeadas, QStringList({"M100 QUANT_BC_PIS 4711 item 1 26,180", "M500 QUANT_BC_COFINS 4711 item 1 26,180"}))
        << dm.Relatorio().Texto().toStdString();
}

// The nature of each credit base follows the kind of entry; an entry of a fixed asset with a credit CST keeps the
// credit the ERP booked and is named with its document, item and credit, the guide's F120/F130 being no register of
// this program. A fixed asset without credit, and an ordinary purchase, are not named.
TEST_F(RecalculoBlocoMTest, CreditNaturesByTheEntryAndAFixedAssetsCreditNamed)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    const qlonglong arquivo = amb->NovoArquivo();
    Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "1"}});
    Ambiente::NovaLinha(*dm.TblC100, {{"NUM_DOC", "5150"}, {"IND_OPER", 0}, {"COD_MOD", "55"}, {"SER", "1"}});
    auto c170 = [&](int item, const char* cfop, const char* cst, double base) {
        Ambiente::NovaLinha(*dm.TblC170,
                            {{"NUM_ITEM", item}, {"CFOP", cfop}, {"COD_ITEM", produto}, {"VL_ITEM", base},
                             {"CST_PIS", cst}, {"VL_BC_PIS", base}, {"ALIQ_PIS", 1.65}, {"VL_PIS", base * 0.0165},
                             {"CST_COFINS", cst}, {"VL_BC_COFINS", base}, {"ALIQ_COFINS", 7.6},
                             {"VL_COFINS", base * 0.076}});
    };
    c170(1, "2101", "50", 100);  // raw material from another state: 02
    c170(2, "1202", "50", 40);   // a client's return: 12
    c170(3, "2410", "50", 60);   // a return of a sale with ST: 12
    c170(4, "1102", "50", 10);   // goods for resale: 01
    c170(5, "1551", "50", 1000); // a fixed asset booked with a credit
    c170(6, "2551", "98", 500);  // a fixed asset without credit
    Ambiente::NovaLinha(*dm.TblC190, {{"COD_ITEM", produto}});
    Ambiente::NovaLinha(*dm.TblC191, {{"CFOP", "1406"}, {"CST_PIS", "53"}, {"VL_BC_PIS", 200}, {"ALIQ_PIS", 1.65},
                                      {"VL_PIS", 3.3}});
    dm.RecalcularCompletoBlocoM(int(arquivo));

    for (const char* tributo : {"PIS", "COFINS"}) {
        SCOPED_TRACE(tributo);
        const QString detalhe = QString(tributo) == "PIS" ? "REGISTROM105 D JOIN REGISTROM100 M USING (RegistroM100Id)"
                                                          : "REGISTROM505 D JOIN REGISTROM500 M USING (RegistroM500Id)";
        const auto base = [&](const char* natureza) {
            return Valor(QString("SELECT SUM(D.VL_BC_%1_TOT) FROM %2 WHERE M.Registro0000Id = %3 AND D.NAT_BC_CRED = '%4'")
                             .arg(tributo, detalhe)
                             .arg(arquivo)
                             .arg(natureza));
        };
        EXPECT_NEAR(base("02"), 100, 1e-9);
        EXPECT_NEAR(base("12"), 100, 1e-9);
        // The fixed asset's credit stays where the ERP booked it; the C191's under each of its two codes (CST 53).
        EXPECT_NEAR(base("01"), QString(tributo) == "PIS" ? 10 + 1000 + 2 * 200 : 10 + 1000, 1e-9);
    }

    QStringList nomeadas;
    for (const geracao::TEntradaRelatorio& e : dm.Relatorio().Entradas())
        for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias) {
            if (o->Campo != "CFOP")
                continue;
            EXPECT_FALSE(e.Recusa);
            EXPECT_TRUE(e.Motivo.contains("F120") && e.Motivo.contains("F130") &&
                        e.Motivo.contains(QString::fromUtf8("o arquivo leva o crédito como o ERP o lançou")))
                << e.Motivo.toStdString();
            // A note alone in its entry carries the reason after its figures.
            nomeadas << QString("%1 %2 item %3: %4")
                            .arg(o->Registro, o->Documento.Numero)
                            .arg(o->Item)
                            .arg(o->Providencia.section(QString::fromUtf8("; entrada de bem"), 0, 0));
        }
    EXPECT_EQ(nomeadas,
              QStringList({QString::fromUtf8("C170 5150 item 5: produto %1, CFOP 1551: crédito de PIS/Pasep 16,50 (CST "
                                             "50, base 1.000,00 a 1,65 %) e crédito de Cofins 76,00 (CST 50, base "
                                             "1.000,00 a 7,60 %)")
                               .arg(produto),
                           QString::fromUtf8("C191  item 0: produto %1, CFOP 1406: crédito de PIS/Pasep 3,30 (CST 53, "
                                             "base 200,00 a 1,65 %)")
                               .arg(produto)}))
        << dm.Relatorio().Texto().toStdString();
}

TEST_F(RecalculoBlocoMTest, AnUnknownFilingIsReportedAndNothingChanges)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    const qlonglong arquivo = amb->NovoArquivo();
    BlocoMAntigo();
    std::vector<TMessageBoxRequest> caixas;
    const TMessageBoxHook anterior = SetMessageBoxHook([&caixas](const TMessageBoxRequest& r) {
        caixas.push_back(r);
        return int(mrOk);
    });
    EXPECT_THROW(dm.RecalcularCompletoBlocoM(int(arquivo) + 100), EAbort);
    SetMessageBoxHook(anterior);

    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].Text, "Erro ao recalcular sped PIS/COFINS.");
    EXPECT_EQ(caixas[0].Caption, "Recálculo do PIS/COFINS.");
    EXPECT_EQ(caixas[0].Icon, TMsgIcon::Information);
    EXPECT_EQ(Linhas("REGISTROM100") + Linhas("REGISTROM105") + Linhas("REGISTROM400") + Linhas("REGISTROM410"), 4);
}

TEST_F(RecalculoBlocoMTest, AFilingWithoutDocumentsEndsWithoutBlockM)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    const qlonglong arquivo = amb->NovoArquivo();
    BlocoMAntigo();
    dm.RecalcularCompletoBlocoM(int(arquivo));
    for (const char* tabela : {"REGISTROM100", "REGISTROM105", "REGISTROM200", "REGISTROM400", "REGISTROM410",
                               "REGISTROM500", "REGISTROM600", "REGISTROM800"})
        EXPECT_EQ(Linhas(tabela), 0) << tabela;
    EXPECT_EQ(amb->Contar("SELECT RegistroM990QTD_LIN_M FROM REGISTRO0000"), 0);
    EXPECT_EQ(amb->Contar("SELECT RegistroM001IND_MOV FROM REGISTRO0000"), 1);
}

TEST_F(RecalculoBlocoMTest, AFailureHalfwayKeepsTheFormerBlockM)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    const qlonglong arquivo = amb->NovoArquivo();
    BlocoMAntigo();
    Ambiente::NovaLinha(*dm.TblC010, {{"CNPJ", "1"}});
    Ambiente::NovaLinha(*dm.TblC100, {{"IND_OPER", 1}});
    Ambiente::NovaLinha(*dm.TblC170, {{"CFOP", "5102"}, {"CST_PIS", "01"}, {"VL_BC_PIS", 100}, {"ALIQ_PIS", 1.65},
                                      {"CST_COFINS", "01"}, {"VL_BC_COFINS", 100}, {"ALIQ_COFINS", 7.6}});
    // The first contribution row refuses to be written, after the old rows went and M200 came.
    amb->ExecSped("CREATE TRIGGER trg_recusa BEFORE INSERT ON REGISTROM210 FOR EACH ROW "
                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'");
    EXPECT_ANY_THROW(dm.RecalcularCompletoBlocoM(int(arquivo)));

    EXPECT_FALSE(amb->dbSped->InTransaction());
    EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROM100 WHERE COD_CRED = '999'"), 1);
    EXPECT_EQ(Linhas("REGISTROM105") + Linhas("REGISTROM400") + Linhas("REGISTROM410"), 3);
    EXPECT_EQ(Linhas("REGISTROM200"), 0);
    EXPECT_EQ(dm.TblM100->RecordCount(), 1);
    EXPECT_EQ(dm.TblM200->RecordCount(), 0);
}

TEST_F(RecalculoBlocoMTest, UnusedItemsAreDeletedAndEveryDocumentRegisterKeepsItsItem)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    amb->NovoArquivo();
    Ambiente::NovaLinha(*dm.Tbl0140);
    for (const char* item : {"A", "B", "C", "D", "E", "F"})
        Ambiente::NovaLinha(*dm.Tbl0200, {{"COD_ITEM", item}});
    Ambiente::NovaLinha(*dm.Tbl0205, {{"COD_ANT_ITEM", "F-antigo"}});  // under F, the current item
    Ambiente::NovaLinha(*dm.TblA010);
    Ambiente::NovaLinha(*dm.TblA100);
    Ambiente::NovaLinha(*dm.TblA170, {{"CODIGO_ITEM", "b"}});  // the item code of A170, in another case
    Ambiente::NovaLinha(*dm.TblC010);
    Ambiente::NovaLinha(*dm.TblC800);
    Ambiente::NovaLinha(*dm.TblC810, {{"COD_ITEM", "A"}});
    Ambiente::NovaLinha(*dm.TblC100);
    Ambiente::NovaLinha(*dm.TblC170, {{"COD_ITEM", "E"}});
    // A second establishment of block C whose coupon items are in use as well.
    Ambiente::NovaLinha(*dm.TblC010);
    Ambiente::NovaLinha(*dm.TblC490);
    Ambiente::NovaLinha(*dm.TblC495, {{"COD_ITEM", "D"}});
    dm.TblC010->First();

    dm.DeletaCODITEM_SemUso();

    QStringList restantes;
    QSqlQuery q(QSqlDatabase::database("epc_sql"));
    q.exec("SELECT COD_ITEM FROM REGISTRO0200 ORDER BY COD_ITEM");
    while (q.next())
        restantes << q.value(0).toString();
    EXPECT_EQ(restantes, QStringList({"A", "B", "D", "E"}));
    EXPECT_EQ(Linhas("REGISTRO0205"), 0);
    EXPECT_EQ(dm.Tbl0200->RecordCount(), 4);
}

} // namespace
