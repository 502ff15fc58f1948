// Block K of a generated EFD ICMS/IPI filing of an industrial company: K100 of the period, K200 closing stock,
// the 0210 consumption of a production order's component and the K280 corrections of late movements.
// Values are computed by hand from the fixture below.
#include "GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <gtest/gtest.h>
#include <algorithm>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const TDateTime kInicio = EncodeDate(2021, 4, 1);
const TDateTime kFim = EncodeDateTime(2021, 4, 30, 23, 59, 59, 999);

// April 2021, an industrial company; every product kept at its one stock place, 9401.
// CHAPA-01 (type 1, 2.5 per package): its latest ledger row (10 April, balance 40) consumes it in the
//   production order line that makes ARM-01.
// PINT-01 (type 2): its latest row (12 April, balance 7) refers to the same line.
// PAR-04: late entry of 5 and late exit of 2, both moved on 3 March and entered on 2 and 3 April; an entry
//   moved and entered on 15 April (balance 17, its latest row); an entry of 1 moved in February and entered
//   in May. All from an invoice marked for block K.
// POS-05: balance 3 on 5 April, then 9 on 5 May, after the period.
const char* const kBlocoK[] = {
    "UPDATE EMPRESA SET IND_ATIV = 0 WHERE EMPRESA_CONTROLE = 1",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, NCM, TIPO_ITEM, TIPO_PRODUTO, "
    "QUANTIDADE_EMBALAGEM, ICMS_ALIQUOTA, STATUS) VALUES "
    "(99401, 'Chapa de aco', 9901, '72085100', '00', 1, 2.5, 18, 1), "
    "(99402, 'Armario de aco', 9901, '94031000', '04', 1, 1, 18, 1), "
    "(99403, 'Tinta epoxi', 9901, '32089010', '00', 2, 1, 0, 1), "
    "(99404, 'Parafuso sextavado', 9901, '73181500', '00', 1, 1, 18, 1), "
    "(99405, 'Porca', 9901, '73181600', '00', 1, 1, 18, 1)",
    "INSERT INTO PRODUTOCODIGO (PRODUTO_CONTROLE, CODIGO, TIPO, STATUS) VALUES (99401, 'CHAPA-01', 1, 1), "
    "(99402, 'ARM-01', 1, 1), (99403, 'PINT-01', 1, 1), (99404, 'PAR-04', 1, 1), (99405, 'POS-05', 1, 1)",
    "INSERT INTO LOCALESTOQUE (LOCALESTOQUE_CONTROLE, NOME, TANQUE, STATUS) VALUES (9401, 'Fabrica', 0, 1)",
    "INSERT INTO PRODUTOLOCALESTOQUE (PRODUTO_CONTROLE, LOCALESTOQUE_CONTROLE, STATUS) VALUES (99401, 9401, 1), "
    "(99402, 9401, 1), (99403, 9401, 1), (99404, 9401, 1), (99405, 9401, 1)",
    "INSERT INTO CABECALHO_OF_ITEM_COMPOSICAO (CABECALHO_OF_ITEM_COMPOSICAO_CONTROLE, CODIGO, NOME, STATUS) VALUES "
    "(99401, 'ARM-01', 'Armario de aco', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, STATUS, BLOCOK) VALUES (99401, 0, 1, 1)",
    "INSERT INTO KARDEX (KARDEX_CONTROLE, PRODUTO_CONTROLE, LOCALESTOQUE_CONTROLE, NF_CONTROLE, "
    "CABECALHO_OF_ITEM_COMPOSICAO_CONTROLE, DATAMOVIMENTO, DATALANCAMENTO, ENTRADA, SAIDA, SALDO, STATUS) VALUES "
    "(99401, 99401, 9401, NULL, 99401, '2021-04-10 10:00:00', '2021-04-10 10:00:00', 0, 5, 40, 1), "
    "(99402, 99403, 9401, NULL, 99401, '2021-04-12 10:00:00', '2021-04-12 10:00:00', 0, 1, 7, 1), "
    "(99403, 99404, 9401, 99401, NULL, '2021-03-03 10:00:00', '2021-04-02 09:00:00', 5, 0, 15, 1), "
    "(99404, 99404, 9401, 99401, NULL, '2021-03-03 16:00:00', '2021-04-03 09:00:00', 0, 2, 13, 1), "
    "(99405, 99404, 9401, 99401, NULL, '2021-04-15 10:00:00', '2021-04-15 10:00:00', 4, 0, 17, 1), "
    "(99406, 99404, 9401, 99401, NULL, '2021-02-10 10:00:00', '2021-05-02 09:00:00', 1, 0, 18, 1), "
    "(99407, 99405, 9401, NULL, NULL, '2021-04-05 10:00:00', '2021-04-05 10:00:00', 3, 0, 3, 1), "
    "(99408, 99405, 9401, NULL, NULL, '2021-05-05 10:00:00', '2021-05-05 10:00:00', 6, 0, 9, 1)",
};

class GeracaoBlocoKTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        for (const char* sql : kBlocoK)
            amb->ExecErp(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    void Gerar(TDateTime inicio = kInicio, TDateTime fim = kFim)
    {
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(inicio, fim, true);
        id = dm->GerarEFDFiscal(inicio, fim, 0, 1, 0, false, false, false, 3);
    }

    QVariant Sped(const QString& sql) const { return amb->Sped(sql.arg(id)); }
    // K200 and K280 rows of the filing.
    QVariant K(const QString& registro, const QString& coluna, const QString& onde) const
    {
        return amb->Sped(QString("SELECT %1 FROM REGISTRO%2 X JOIN REGISTROK100 P ON P.RegistroK100Id = "
                                 "X.RegistroK100Id WHERE P.Registro0000Id = %3 AND %4")
                             .arg(coluna, registro).arg(id).arg(onde));
    }
    QVariant C0210(const QString& coluna, const QString& produzido) const
    {
        return amb->Sped(QString("SELECT %1 FROM REGISTRO0210 X JOIN REGISTRO0200 P ON P.Registro0200Id = "
                                 "X.Registro0200Id WHERE P.Registro0000Id = %2 AND P.COD_ITEM = '%3'")
                             .arg(coluna).arg(id).arg(produzido));
    }
    int LinhasK() const
    {
        return Sped("SELECT (SELECT COUNT(*) FROM REGISTROK100 WHERE Registro0000Id = %1) + "
                    "(SELECT COUNT(*) FROM REGISTROK200 X JOIN REGISTROK100 P ON P.RegistroK100Id = "
                    "X.RegistroK100Id WHERE P.Registro0000Id = %1) + "
                    "(SELECT COUNT(*) FROM REGISTROK280 X JOIN REGISTROK100 P ON P.RegistroK100Id = "
                    "X.RegistroK100Id WHERE P.Registro0000Id = %1)")
            .toInt();
    }

    int id = 0;
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
};

TEST_F(GeracaoBlocoKTest, StockConsumptionAndLateMovementsOfThePeriod)
{
    Gerar();
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROK100 WHERE Registro0000Id = %1").toInt(), 1);
    EXPECT_EQ(Sped("SELECT CONCAT(DataInicial, '/', DataFinal) FROM REGISTROK100 WHERE Registro0000Id = %1")
                  .toString(),
              "2021-04-01/2021-04-30");

    // Closing stock: the balance of the latest ledger row up to the period's end, own stock without participant;
    // a type 2 product although its row comes from a production order, the component the order consumes (its
    // 0210 below) and the product moved again after the period, with its stock of 30 April.
    struct Estoque {
        const char* item;
        double quantidade;
    };
    for (const Estoque& e : {Estoque{"PINT-01", 7}, Estoque{"PAR-04", 17}, Estoque{"CHAPA-01", 40},
                             Estoque{"POS-05", 3}}) {
        const QString onde = QString("X.CodigoItem = '%1'").arg(e.item);
        EXPECT_EQ(K("K200", "COUNT(*)", onde).toInt(), 1) << e.item;
        EXPECT_DOUBLE_EQ(K("K200", "Quantidade", onde).toDouble(), e.quantidade) << e.item;
        EXPECT_EQ(K("K200", "CONCAT(DataEstoqueFinal, '/', TipoEstoque, '/', COALESCE(CodigoParticipante, ''))", onde)
                      .toString(),
                  "2021-04-30/0/")
            << e.item;
    }
    // The item made, without stock, has none.
    EXPECT_EQ(K("K200", "COUNT(*)", "X.CodigoItem = 'ARM-01'").toInt(), 0);

    // The component hangs from the item produced, as raw material, with its package quantity.
    EXPECT_EQ(C0210("COUNT(*)", "ARM-01").toInt(), 1);
    EXPECT_EQ(C0210("CodigoItemComponenteIns", "ARM-01").toString(), "CHAPA-01");
    EXPECT_DOUBLE_EQ(C0210("Quantidade", "ARM-01").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(C0210("Perda", "ARM-01").toDouble(), 0);
    EXPECT_EQ(Sped("SELECT TIPO_ITEM FROM REGISTRO0200 WHERE Registro0000Id = %1 AND COD_ITEM = 'CHAPA-01'")
                  .toString(),
              "01");
    EXPECT_EQ(Sped("SELECT TIPO_ITEM FROM REGISTRO0200 WHERE Registro0000Id = %1 AND COD_ITEM = 'ARM-01'").toString(),
              "04");

    // One correction for the day of the late movements; the movement of the period and the one entered in May
    // are none. Own stock carries no participant.
    EXPECT_EQ(K("K280", "COUNT(*)", "1 = 1").toInt(), 1);
    EXPECT_EQ(K("K280", "CONCAT(DT_EST, '/', COD_ITEM, '/', IND_EST, '/', COALESCE(COD_PART, ''))", "1 = 1").toString(),
              "2021-03-03/PAR-04/0/");
    EXPECT_DOUBLE_EQ(K("K280", "QTD_COR_POS", "1 = 1").toDouble(), 5);
    EXPECT_DOUBLE_EQ(K("K280", "QTD_COR_NEG", "1 = 1").toDouble(), 2);

    // The filing's block K holds data, with the lines inserted.
    EXPECT_EQ(Sped("SELECT RegistroK001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = %1").toInt(), 0);
    EXPECT_EQ(Sped("SELECT RegistroK990QTD_LIN_K FROM REGISTRO0000 WHERE Registro0000Id = %1").toInt(), LinhasK());

    // A second run over the same filing adds nothing: the period's K100, the pair's 0210 and the corrections
    // are found again.
    const int linhas = LinhasK();
    dm->GerarBlocoK();
    EXPECT_EQ(LinhasK(), linhas);
    EXPECT_EQ(C0210("COUNT(*)", "ARM-01").toInt(), 1);
    EXPECT_DOUBLE_EQ(K("K280", "QTD_COR_POS", "1 = 1").toDouble(), 5);
}

// Production-order lines whose 0210 the layout refuses, each the latest ledger row of its component: the
// item made is of type 00 (FITA-11 into KIT-10), the component is the item made (CX-12 into cx-12, the code in another case), and the
// component has no quantity per unit made (LACO-13 into ARM-01, NULL in the ERP). Each is left out and named in the
// report with the item made, and adds no item to block 0; the good line of the fixture is still written.
TEST_F(GeracaoBlocoKTest, AConsumptionTheLayoutRefusesIsLeftOutAndNamed)
{
    for (const char* sql : {
             "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, NCM, TIPO_ITEM, TIPO_PRODUTO, "
             "QUANTIDADE_EMBALAGEM, ICMS_ALIQUOTA, STATUS) VALUES "
             "(99410, 'Kit revenda', 9901, '94031000', '00', 1, 1, 18, 1), "
             "(99411, 'Fita', 9901, '39199000', '00', 1, 3, 18, 1), "
             "(99412, 'Caixa', 9901, '48191000', '04', 1, 1, 18, 1), "
             "(99413, 'Laco', 9901, '58081000', '00', 1, NULL, 18, 1)",
             "INSERT INTO PRODUTOCODIGO (PRODUTO_CONTROLE, CODIGO, TIPO, STATUS) VALUES (99410, 'KIT-10', 1, 1), "
             "(99411, 'FITA-11', 1, 1), (99412, 'CX-12', 1, 1), (99413, 'LACO-13', 1, 1)",
             "INSERT INTO CABECALHO_OF_ITEM_COMPOSICAO (CABECALHO_OF_ITEM_COMPOSICAO_CONTROLE, CODIGO, NOME, STATUS) "
             "VALUES (99411, 'KIT-10', 'Fita', 1), (99412, 'cx-12', 'Caixa', 1), (99413, 'ARM-01', 'Laco', 1)",
             "INSERT INTO KARDEX (KARDEX_CONTROLE, PRODUTO_CONTROLE, CABECALHO_OF_ITEM_COMPOSICAO_CONTROLE, "
             "DATAMOVIMENTO, DATALANCAMENTO, ENTRADA, SAIDA, SALDO, STATUS) VALUES "
             "(99411, 99411, 99411, '2021-04-11 10:00:00', '2021-04-11 10:00:00', 0, 1, 9, 1), "
             "(99412, 99412, 99412, '2021-04-11 11:00:00', '2021-04-11 11:00:00', 0, 1, 4, 1), "
             "(99413, 99413, 99413, '2021-04-11 12:00:00', '2021-04-11 12:00:00', 0, 1, 6, 1)"})
        amb->ExecErp(QString::fromUtf8(sql));
    Gerar();
    ASSERT_GT(id, 0);

    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0210 X JOIN REGISTRO0200 P ON P.Registro0200Id = X.Registro0200Id "
                   "WHERE P.Registro0000Id = %1")
                  .toInt(),
              1);
    EXPECT_EQ(C0210("CodigoItemComponenteIns", "ARM-01").toString(), "CHAPA-01");
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0200 WHERE Registro0000Id = %1 AND COD_ITEM IN "
                   "('KIT-10', 'FITA-11', 'CX-12', 'LACO-13')")
                  .toInt(),
              0);

    struct Nota {
        const char* componente;
        const char* trechos[2];
    };
    const Nota notas[] = {
        {"FITA-11", {"o item produzido KIT-10 é do tipo 00", "em processo (03) ou acabado (04)"}},
        {"CX-12", {"consome o próprio item produzido CX-12", "componente diferente do item"}},
        {"LACO-13", {"componente do item produzido ARM-01", "QUANTIDADE_EMBALAGEM 0"}},
    };
    const auto& ocorrencias = dm->Relatorio().Ocorrencias();
    for (const Nota& n : notas) {
        SCOPED_TRACE(n.componente);
        const auto it = std::find_if(ocorrencias.begin(), ocorrencias.end(), [&](const geracao::TOcorrenciaGeracao& o) {
            return o.Registro == "0210" && o.Campo == "COD_ITEM_COMP" && o.Valor == QString(n.componente);
        });
        ASSERT_NE(it, ocorrencias.end()) << dm->Relatorio().Texto().toStdString();
        for (const char* trecho : n.trechos)
            EXPECT_TRUE(it->Providencia.contains(QString::fromUtf8(trecho))) << it->Texto().toStdString();
        EXPECT_TRUE(it->Providencia.endsWith("registro não gerado")) << it->Texto().toStdString();
        EXPECT_TRUE(it->Documento.Vazio()) << it->Texto().toStdString();
    }
}

// The layouts from 2022 on have no 0210: the component consumed in April 2022 hangs from nothing, and the item made
// becomes no item of block 0 for it; the component's stock is its K200, with its own item type.
TEST_F(GeracaoBlocoKTest, FromTheLayoutsOf2022OnNoConsumptionIsStored)
{
    amb->ExecErp("INSERT INTO KARDEX (KARDEX_CONTROLE, PRODUTO_CONTROLE, LOCALESTOQUE_CONTROLE, "
                 "CABECALHO_OF_ITEM_COMPOSICAO_CONTROLE, DATAMOVIMENTO, DATALANCAMENTO, ENTRADA, SAIDA, SALDO, STATUS) "
                 "VALUES (99420, 99401, 9401, 99401, '2022-04-10 10:00:00', '2022-04-10 10:00:00', 0, 5, 35, 1)");
    Gerar(EncodeDate(2022, 4, 1), EncodeDateTime(2022, 4, 30, 23, 59, 59, 999));
    ASSERT_GT(id, 0);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0210").toInt(), 0);
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0200 WHERE Registro0000Id = %1 AND COD_ITEM = 'ARM-01'").toInt(), 0);
    EXPECT_DOUBLE_EQ(K("K200", "Quantidade", "X.CodigoItem = 'CHAPA-01'").toDouble(), 35);
    EXPECT_EQ(Sped("SELECT TIPO_ITEM FROM REGISTRO0200 WHERE Registro0000Id = %1 AND COD_ITEM = 'CHAPA-01'")
                  .toString(),
              "00");
    // The rest of block K is as in any month.
    EXPECT_EQ(K("K200", "COUNT(*)", "X.CodigoItem = 'PAR-04'").toInt(), 1);
}

// The 0210 era begins with the layouts of 2016: the component consumed in December 2015 hangs from nothing, the one
// consumed in January 2016 hangs from the item made (its row of that month the component's latest).
TEST_F(GeracaoBlocoKTest, TheConsumptionIsStoredFromTheLayoutsOf2016On)
{
    const struct {
        int ano, mes;
        int consumos;
    } casos[] = {{2015, 12, 0}, {2016, 1, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + "-" + std::to_string(c.mes));
        if (!amb) {
            amb = std::make_unique<Ambiente>();
            for (const char* sql : kBlocoK)
                amb->ExecErp(QString::fromUtf8(sql));
        }
        amb->ExecErp("DELETE FROM KARDEX WHERE PRODUTO_CONTROLE = 99401");
        amb->ExecErp(QString("INSERT INTO KARDEX (KARDEX_CONTROLE, PRODUTO_CONTROLE, LOCALESTOQUE_CONTROLE, "
                             "CABECALHO_OF_ITEM_COMPOSICAO_CONTROLE, DATAMOVIMENTO, DATALANCAMENTO, ENTRADA, SAIDA, "
                             "SALDO, STATUS) VALUES "
                             "(99420, 99401, 9401, 99401, '%1-%2-10 10:00:00', '%1-%2-10 10:00:00', 0, 5, 35, 1)")
                         .arg(c.ano).arg(c.mes, 2, 10, QChar('0')));
        const TDateTime inicio = EncodeDate(c.ano, c.mes, 1);
        Gerar(inicio, EncodeDateTime(c.ano, c.mes, DaysInMonth(inicio), 23, 59, 59, 999));
        ASSERT_GT(id, 0);
        EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0210").toInt(), c.consumos);
        EXPECT_EQ(C0210("COUNT(*)", "ARM-01").toInt(), c.consumos);
        dm2.reset();
        dm.reset();
        amb.reset();
    }
}

TEST_F(GeracaoBlocoKTest, SwitchedOffTheBlockIsOpenedAndClosedEmpty)
{
    amb->ExecErp("UPDATE PARAMETRO SET VALOR_INTEIRO = 0 WHERE DESCRICAO = 'SPED_BLOCO_K'");
    Gerar();
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROK100 WHERE Registro0000Id = %1").toInt(), 0);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO0210").toInt(), 0);
    EXPECT_EQ(Sped("SELECT RegistroK001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = %1").toInt(), 1);
    EXPECT_EQ(Sped("SELECT RegistroK990QTD_LIN_K FROM REGISTRO0000 WHERE Registro0000Id = %1").toInt(), 0);
}

} // namespace

// A product the ERP keeps under a second main code: the ledger's late movements are booked once, not once per code.
TEST_F(GeracaoBlocoKTest, LateMovementsOfAProductOfTwoCodesAreBookedOnce)
{
    amb->ExecErp("INSERT INTO PRODUTOCODIGO (PRODUTO_CONTROLE, CODIGO, TIPO, STATUS) VALUES (99404, 'PAR-04X', 1, 1)");
    Gerar();
    EXPECT_EQ(K("K280", "COUNT(*)", "1 = 1").toInt(), 1);
    EXPECT_DOUBLE_EQ(K("K280", "SUM(QTD_COR_POS)", "1 = 1").toDouble(), 5);
    EXPECT_DOUBLE_EQ(K("K280", "SUM(QTD_COR_NEG)", "1 = 1").toDouble(), 2);
}
