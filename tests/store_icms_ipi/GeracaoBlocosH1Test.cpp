// Blocks H and 1 of a generated filing, built on a filing row of March 2024 from a small ledger, tank and pump
// fixture whose registers are worked out by hand below.
#include "GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const TDateTime kInicio = EncodeDate(2024, 3, 1);
const TDateTime kFim = EncodeDateTime(2024, 3, 31, 23, 59, 59, 999);

// Ledger of two products. Parafuso Inox (cost 10.00, ICMS 18% on a full base): at the shop its latest movement up
// to 31 March is the 2 of 10 March (it is sold out on 20 April and has 7 on 5 April, both after the inventory);
// the store room has no movement in March, so its latest row before, the 4 of 1 February, counts (not the 1 of 2
// April). Tinta (cost 7.255, balance 1.2345) is valued with rounded unit and quantity: 7.26 x 1.235 = 8.9661 ->
// 8.97. A product whose location row is inactive is left out and named.
const char* const kEstoque[] = {
    "DELETE FROM KARDEX",
    "INSERT INTO LOCALESTOQUE (LOCALESTOQUE_CONTROLE, NOME, TANQUE, STATUS) VALUES (9101, 'Loja H', 0, 1), "
    "(9102, 'Deposito H', 0, 1)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, NCM, TIPO_ITEM, ICMS_CST_VENDA, CEST, "
    "CUSTO, ICMS_BASE_PERCENTUAL, ICMS_ALIQUOTA, IPI_SAIDA, PIS_ALIQUOTA, COFINS_ALIQUOTA, CONTA_ANALITICA_SPED, "
    "SITUACAO_TRIBUTARIA, STATUS) VALUES "
    "(99101, 'Parafuso Inox', 9901, 'kg', '73181500', '00', '000', 'x', 10, 100, 18, 0, 0, 0, NULL, '000', 1), "
    "(99102, 'Tinta', 9901, 'kg', '32089010', '00', '020', '2800100', 7.255, 50, 12, 10, 1.65, 7.6, '1.1.4', '020', 1), "
    "(99103, 'Sem Local', 9901, 'kg', '32089010', '00', '000', NULL, 5, 100, 18, 0, 0, 0, NULL, '000', 1)",
    "INSERT INTO PRODUTOCODIGO (PRODUTOCODIGO_CONTROLE, PRODUTO_CONTROLE, PRODUTOVARIANTE_CONTROLE, CODIGO, TIPO, "
    "STATUS) VALUES (99101, 99101, NULL, 'H-001', 1, 1), (99102, 99102, NULL, 'H-002', 1, 1), "
    "(99103, 99103, NULL, 'H-003', 1, 1)",
    "INSERT INTO PRODUTOLOCALESTOQUE (PRODUTO_CONTROLE, PRODUTOVARIANTE_CONTROLE, LOCALESTOQUE_CONTROLE, STATUS) "
    "VALUES (99101, NULL, 9101, 1), (99101, NULL, 9102, 1), (99102, NULL, 9101, 1), (99103, NULL, 9101, 0)",
    "INSERT INTO INVENTARIO_DETALHE (INVENTARIO_DETALHE_CONTROLE, INVENTARIO_CABECALHO_CONTROLE, "
    "ICMSBASECALCULO, ICMSVALOR, STATUS) VALUES (99101, 1, 20, 3.6, 1), (99102, 1, 10, 1.8, 1), "
    "(99103, 1, 4.48, 0.54, 1)",
    "INSERT INTO KARDEX (KARDEX_CONTROLE, PRODUTO_CONTROLE, PRODUTOVARIANTE_CONTROLE, LOCALESTOQUE_CONTROLE, "
    "INVENTARIO_DETALHE_CONTROLE, DATAMOVIMENTO, DATALANCAMENTO, SALDO, STATUS) VALUES "
    "(99101, 99101, NULL, 9101, 99101, '2024-03-10 10:00:00', '2024-03-10 10:00:00', 2, 1), "
    "(99102, 99101, NULL, 9101, NULL, '2024-04-20 10:00:00', '2024-04-20 10:00:00', 0, 1), "
    "(99103, 99101, NULL, 9101, NULL, '2024-04-05 10:00:00', '2024-04-05 10:00:00', 7, 1), "
    "(99104, 99101, NULL, 9102, 99102, '2024-02-01 10:00:00', '2024-02-01 10:00:00', 4, 1), "
    "(99105, 99101, NULL, 9102, NULL, '2024-04-02 10:00:00', '2024-04-02 10:00:00', 1, 1), "
    "(99106, 99102, NULL, 9101, 99103, '2024-03-15 10:00:00', '2024-03-15 10:00:00', 1.2345, 1), "
    "(99107, 99102, NULL, 9101, NULL, '2024-03-15 09:00:00', '2024-03-15 11:00:00', 3, 0), "
    "(99108, 99103, NULL, 9101, NULL, '2024-03-15 10:00:00', '2024-03-15 10:00:00', 9, 1)",
    "DELETE FROM PARAMETRO WHERE DESCRICAO IN ('CONTA_ANALITICA_H010', 'CALCULAR_IR_H010')",
};

// A filling station: gasoline from tank 1 sold by two tills on 5 March, from tank 2 on 6 March, from a tank
// without number on 7 March, and a till of April outside the period. One pump with two seals and two nozzles.
const char* const kPosto[] = {
    "DELETE FROM CAIXATANQUE", "DELETE FROM CAIXAENCERRANTE", "DELETE FROM BICO", "DELETE FROM BOMBACOMBUSTIVEL",
    "DELETE FROM BOMBACOMBUSTIVEL_LACRE",
    "INSERT INTO UNIDADE (UNIDADE_CONTROLE, SIGLA, NOME, STATUS) VALUES (9902, 'L', 'Litro', 1)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, UNIDADE, EMBALAGEM, NCM, TIPO_ITEM, "
    "CODIGOANP, ICMS_CST_VENDA, STATUS) VALUES (99201, 'Gasolina Comum', 9902, 'Litro', 'L', '27101259', '00', "
    "'320102001', '060', 1)",
    "INSERT INTO PRODUTOCODIGO (PRODUTOCODIGO_CONTROLE, PRODUTO_CONTROLE, CODIGO, TIPO, STATUS) VALUES "
    "(99201, 99201, 'GAS-01', 1, 1)",
    "INSERT INTO LOCALESTOQUE (LOCALESTOQUE_CONTROLE, NOME, TANQUE, NUMERO_TANQUE, CAPACIDADE_TANQUE, STATUS) "
    "VALUES (9201, 'Tanque 1', 1, 1, 15000, 1), (9202, 'Tanque 2', 1, 2, 10000, 1), "
    "(9203, 'Tanque sem numero', 1, NULL, 5000, 1)",
    "INSERT INTO PRODUTOLOCALESTOQUE (PRODUTO_CONTROLE, LOCALESTOQUE_CONTROLE, STATUS) VALUES (99201, 9201, 1), "
    "(99201, 9202, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, DATA_ABERTURA, FECHADO, STATUS) VALUES "
    "(9201, '2024-03-05 07:00:00', 1, 1), (9202, '2024-03-05 14:00:00', 1, 1), (9203, '2024-03-06 07:00:00', 1, 1), "
    "(9204, '2024-03-07 07:00:00', 1, 1), (9205, '2024-04-01 07:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, OPERACAO, CONCLUIDO, SAT, STATUS) VALUES "
    "(9201, 9201, 2, 1, 3, 1), (9202, 9202, 2, 1, 3, 1), (9203, 9203, 2, 1, 3, 1), (9204, 9204, 2, 1, 3, 1), "
    "(9205, 9205, 2, 1, 3, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, LOCALESTOQUE_CONTROLE, TIPO, STATUS) VALUES "
    "(9201, 99201, 9201, 3, 1), (9202, 99201, 9201, 3, 1), (9203, 99201, 9202, 3, 1), (9204, 99201, 9203, 3, 1), "
    "(9205, 99201, 9201, 3, 1)",
    // Closing 1200.005 against 1000 + 500 - 300: 0.005 is no gain. Then 1000 against 1200 - 200.5: a gain of
    // 0.5. Tank 2: 699.5 against 800 - 100, a loss of 0.5.
    "INSERT INTO CAIXATANQUE (CAIXA_CONTROLE, LOCALESTOQUE_CONTROLE, INICIAL, ENTRADA, SAIDA, FINAL, STATUS) VALUES "
    "(9201, 9201, 1000, 500, 300, 1200.005, 1), (9202, 9201, 1200, 0, 200.5, 1000, 1), "
    "(9203, 9202, 800, 0, 100, 699.5, 1), (9204, 9203, 300, 0, 10, 290, 1), (9205, 9201, 1, 1, 1, 1, 1)",
    "INSERT INTO BOMBACOMBUSTIVEL (BOMBACOMBUSTIVEL_CONTROLE, SERIE, FABRICACAO, MODELO, TIPOMEDICAO, STATUS) "
    "VALUES (9201, 'SN-1', 'Wayne', 'W1', 1, 1), (9202, 'SN-OFF', 'Wayne', 'W0', 0, 0)",
    "INSERT INTO BOMBACOMBUSTIVEL_LACRE (BOMBACOMBUSTIVEL_CONTROLE, NUMEROLACRE, DATA_APLICACAO, STATUS) VALUES "
    "(9201, 'L-10', '2024-01-10', 1), (9201, 'L-11', '2024-02-11', 1), (9201, 'L-OLD', '2023-01-01', 0)",
    "INSERT INTO BICO (BICO_CONTROLE, BOMBACOMBUSTIVEL_CONTROLE, LOCALESTOQUE_CONTROLE, NOME, STATUS) VALUES "
    "(9201, 9201, 9201, 'B03', 1), (9202, 9201, 9202, 'Bico 04', 1)",
    // Meter readings with four decimals; nozzle 3 is read by both tills of 5 March.
    "INSERT INTO CAIXAENCERRANTE (CAIXA_CONTROLE, BICO_CONTROLE, ABERTURA, ENCERRANTE, AFERICAO, STATUS) VALUES "
    "(9201, 9201, 100.1235, 400.1236, 0.0004, 1), (9202, 9201, 400.1240, 600.6244, 0.0005, 1), "
    "(9203, 9202, 50, 150, 0, 1), (9201, 9201, 1, 2, 0, 0)",
};

class GeracaoBlocosH1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
    }
    void TearDown() override
    {
        dm.reset();
        amb.reset();
    }

    // A filing row of March 2024 on the module's datasets, as the generation starts it.
    int Arquivo(const char* const* fixture = nullptr, size_t linhas = 0)
    {
        for (size_t k = 0; k < linhas; ++k)
            amb->ExecErp(QString::fromUtf8(fixture[k]));
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm->_AbreQuery(kInicio, kFim, false);
        dm->FPeriodoInicial = kInicio;
        dm->FPeriodoFinal = kFim;
        dm->GerarRegistro0000();
        return dm->Tbl0000->FieldByName("Registro0000Id").AsInteger();
    }
    int ComEstoque() { return Arquivo(kEstoque, std::size(kEstoque)); }
    int ComPosto() { return Arquivo(kPosto, std::size(kPosto)); }

    void Inventario(const char* motivo)
    {
        dm->FGerarInvetario = 1;
        dm->FMotivoInv = QString::fromLatin1(motivo);
        dm->FDataInicialInventario = EncodeDate(2024, 3, 1);
        dm->FDataFinalInventario = EncodeDate(2024, 3, 31);
    }

    QVariant Filing(const char* coluna, int id) const
    {
        return amb->Sped(QString("SELECT `%1` FROM REGISTRO0000 WHERE Registro0000Id = %2").arg(coluna).arg(id));
    }
    std::string Linha(const QString& sql) const { return amb->Sped(sql).toString().toStdString(); }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
};

const char* const kH010 =
    "SELECT CONCAT_WS('|', I.IND_PROP, I.COD_ITEM, COALESCE(I.COD_PART, ''), I.UNID, I.QTD, I.VL_UNIT, I.VL_ITEM, "
    "I.VL_ITEM_IR, COALESCE(I.COD_CTA, '')) FROM REGISTROH010 I JOIN REGISTROH005 H ON H.RegistroH005Id = I.RegistroH005Id "
    "WHERE H.Registro0000Id = %1 AND I.COD_ITEM = '%2'";

TEST_F(GeracaoBlocosH1Test, BlockHSwitchedOffChangesOnlyTheFilingRow)
{
    const int id = ComEstoque();
    dm->FGerarBlocoH = false;
    Inventario("01");
    dm->GerarBlocoH();
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROH005").toInt(), 0);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROH010").toInt(), 0);
    EXPECT_EQ(Filing("RegistroH001IND_MOV", id).toInt(), 1);
    EXPECT_EQ(Filing("RegistroH990QTD_LIN_H", id).toInt(), 0);
}

TEST_F(GeracaoBlocosH1Test, WithoutInventoryOneH005AtThePeriodsEndWithValueZero)
{
    const int id = ComEstoque();
    dm->FGerarInvetario = 0;
    dm->FMotivoInv = "01";
    dm->GerarBlocoH();
    EXPECT_EQ(Linha(QString("SELECT CONCAT_WS('|', DT_INV, VL_INV, MOT_INV) FROM REGISTROH005 WHERE "
                            "Registro0000Id = %1").arg(id)),
              "2024-03-31|0.0000|01");
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROH005").toInt(), 1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROH010").toInt(), 0);
    EXPECT_EQ(Filing("RegistroH001IND_MOV", id).toInt(), 0);
    EXPECT_EQ(Filing("RegistroH990QTD_LIN_H", id).toInt(), 1);
}

TEST_F(GeracaoBlocosH1Test, InventoryValuesEachItemOnceWithItsIncomeTaxValue)
{
    const int id = ComEstoque();
    amb->ExecErp("INSERT INTO PARAMETRO (DESCRICAO, VALOR_STRING) VALUES ('CALCULAR_IR_H010', 'S')");
    Inventario("01");
    dm->GerarBlocoH();

    // Parafuso Inox: 2 from the shop + 4 from the store room, 6 x 10.00 = 60.00; for income tax 60.00 less
    // ICMS 18% of 60.00 = 49.20. No account anywhere.
    EXPECT_EQ(Linha(QString(kH010).arg(id).arg("H-001")), "0|H-001||kg|6.000000|10.000000|60.0000|49.2000|");
    // Tinta: G = 8.9661; ICMS 12% of half of it 0.54, IPI 10% 0.90, PIS 0.15, COFINS 0.68 -> 6.70. The
    // product's own account names nothing in a filing without a chart of accounts: left out and listed. The
    // stock of the product at a place not its own is named, not inventoried, with its value at cost (9 x 5.00), which
    // the inventory's total left out gives.
    EXPECT_EQ(Linha(QString(kH010).arg(id).arg("H-002")), "0|H-002||kg|1.235000|7.260000|8.9700|6.7000|");
    const auto& notas = dm->Relatorio().Ocorrencias();
    ASSERT_EQ(notas.size(), 3u) << dm->Relatorio().Texto().toStdString();
    EXPECT_EQ(notas[0].Registro, "H010");
    EXPECT_EQ(notas[0].Campo, "COD_CTA");
    EXPECT_EQ(notas[0].Valor, "1.1.4");
    EXPECT_EQ(notas[1].Registro, "H010");
    EXPECT_EQ(notas[1].Campo, "QTD");
    EXPECT_EQ(notas[1].Valor, "9");
    EXPECT_TRUE(notas[1].Providencia.contains("H-003 (Sem Local), local 9101 (Loja H)")) << notas[1].Texto().toStdString();
    EXPECT_TRUE(notas[1].Providencia.endsWith("valor ao custo 45,00 (9,000 x 5,00)")) << notas[1].Texto().toStdString();
    EXPECT_EQ(notas[2].Registro, "H005");
    EXPECT_EQ(notas[2].Campo, "VL_INV");
    EXPECT_EQ(notas[2].Valor, "45,00");
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROH010").toInt(), 2);
    EXPECT_EQ(Linha(QString("SELECT CONCAT_WS('|', DT_INV, VL_INV, MOT_INV) FROM REGISTROH005 WHERE "
                            "Registro0000Id = %1").arg(id)),
              "2024-03-31|68.9700|01");
    // Reason 01: no H020.
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROH020").toInt(), 0);
    // Both items reach block 0.
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTRO0200 WHERE Registro0000Id = %1 AND COD_ITEM IN "
                                "('H-001', 'H-002')").arg(id)).toInt(), 2);
    EXPECT_EQ(Filing("RegistroH990QTD_LIN_H", id).toInt(), 3);
    EXPECT_EQ(Filing("RegistroH001IND_MOV", id).toInt(), 0);
}

TEST_F(GeracaoBlocosH1Test, AccountSettingOverridesAndReasonTwoGivesOneH020PerItem)
{
    const int id = ComEstoque();
    amb->ExecErp("INSERT INTO PARAMETRO (DESCRICAO, VALOR_MEMO) VALUES ('CONTA_ANALITICA_H010', '1.1.3.01')");
    amb->ExecErp("INSERT INTO PARAMETRO (DESCRICAO, VALOR_STRING) VALUES ('CALCULAR_IR_H010', 'N')");
    Inventario("02");
    dm->GerarBlocoH();

    // The setting's account is the one listed, once, for both items.
    EXPECT_EQ(Linha(QString(kH010).arg(id).arg("H-001")), "0|H-001||kg|6.000000|10.000000|60.0000|0.0000|");
    EXPECT_EQ(Linha(QString(kH010).arg(id).arg("H-002")), "0|H-002||kg|1.235000|7.260000|8.9700|0.0000|");
    int contas = 0;
    for (const auto& o : dm->Relatorio().Ocorrencias())
        if (o.Campo == "COD_CTA") {
            ++contas;
            EXPECT_EQ(o.Valor, "1.1.3.01");
        }
    EXPECT_EQ(contas, 1);
    // The item met from two locations has one H020 with the ICMS of both ledger rows.
    const QString h020 = "SELECT GROUP_CONCAT(CONCAT_WS('|', G.CST_ICMS, G.BC_ICMS, G.VL_ICMS)) FROM REGISTROH020 G "
                         "JOIN REGISTROH010 I ON I.RegistroH010Id = G.RegistroH010Id WHERE I.COD_ITEM = '%1'";
    EXPECT_EQ(Linha(h020.arg("H-001")), "000|30.0000|5.4000");
    EXPECT_EQ(Linha(h020.arg("H-002")), "020|4.4800|0.5400");
    EXPECT_EQ(Filing("RegistroH990QTD_LIN_H", id).toInt(), 5);
}

TEST_F(GeracaoBlocosH1Test, Register1010AndTheBlockCountsFollowTheBlockSwitch)
{
    struct Caso {
        bool bloco1;
        int registros1010, linhas;
    };
    for (const Caso c : {Caso{false, 0, 2}, Caso{true, 1, 3}}) {
        const int id = Arquivo();
        dm->FGerarBloco1 = c.bloco1;
        dm->GerarRegistro1010();
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTRO1010 WHERE Registro0000Id = %1").arg(id)).toInt(),
                  c.registros1010);
        EXPECT_EQ(Filing("Registro1990QTD_LIN_1", id).toInt(), c.linhas);
        // With data exactly when the block holds a register.
        EXPECT_EQ(Filing("Registro1001IND_MOV", id).toInt(), c.registros1010 > 0 ? 0 : 1);
        // Without its 1010 the file is refused: the report says so, and why.
        const auto& notas = dm->Relatorio().Ocorrencias();
        const bool nomeado = std::any_of(notas.begin(), notas.end(), [](const geracao::TOcorrenciaGeracao& o) {
            return o.Registro == "1010" && o.Motivo.Recusa && o.Providencia.contains("SPED_BLOCO_1");
        });
        EXPECT_EQ(nomeado, !c.bloco1);
        if (c.bloco1) {
            EXPECT_EQ(Linha(QString("SELECT CONCAT(IND_EXP, IND_CCRF, IND_COMB, IND_USINA, IND_VA, IND_EE, IND_CART, "
                                    "IND_FORM, IND_AER, IND_GIAF1, IND_GIAF3, IND_GIAF4) FROM REGISTRO1010 WHERE "
                                    "Registro0000Id = %1").arg(id)),
                      "NNNNNNNNNNNN");
        }
        dm.reset();
        amb.reset();
        amb = std::make_unique<Ambiente>();
    }
}

// Amounts as doubles print without trailing zeros.
const char* const kValores =
    "CONCAT_WS('|', CAST(ESTQ_ABERT AS DOUBLE), CAST(VOL_ENTR AS DOUBLE), CAST(VOL_DISP AS DOUBLE), "
    "CAST(VOL_SAIDAS AS DOUBLE), CAST(ESTQ_ESCR AS DOUBLE), CAST(VAL_AJ_PERDA AS DOUBLE), "
    "CAST(VAL_AJ_GANHO AS DOUBLE), CAST(FECH_FISICO AS DOUBLE))";

TEST_F(GeracaoBlocosH1Test, FuelMovementsGiveOne1300PerFuelAndDayWithTanksAndNozzles)
{
    const int id = ComPosto();
    dm->GerarRegistro1010();
    dm->GerarBloco1Combustiveis();

    const QString r1300 = QString("SELECT %1 FROM REGISTRO1300 WHERE Registro0000Id = %2 AND COD_ITEM = 'GAS-01' "
                                  "AND DT_FECH = '%3'");
    // 5 March, two tills on tank 1: opening 1000 and entries 500 from the first only, exits 300 + 200.5; the
    // first closing differs by 0.005, the second by 0.5: both are gains, however small. The exits are what the
    // tank's nozzle sold (500.499, below), so the book stock is 999.501 and the gain 0.504 keeps the closing
    // measured.
    EXPECT_EQ(Linha(r1300.arg(kValores).arg(id).arg("2024-03-05")), "1000|500|1500|500.499|999.501|0|0.504|1000.005");
    // 6 March, tank 2: a loss of 0.5.
    EXPECT_EQ(Linha(r1300.arg(kValores).arg(id).arg("2024-03-06")), "800|0|800|100|700|0.5|0|699.5");
    // 7 March, a tank without number: the 1300 with zeros and nothing under it. April is outside the period.
    EXPECT_EQ(Linha(r1300.arg(kValores).arg(id).arg("2024-03-07")), "0|0|0|0|0|0|0|0");
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO1300").toInt(), 3);

    // One 1310 per tank and day.
    EXPECT_EQ(Linha(QString("SELECT GROUP_CONCAT(CONCAT_WS('|', T.NUM_TANQUE, T.CAP_TANQUE, CAST(T.ESTQ_ABERT AS DOUBLE), "
                            "CAST(T.VOL_SAIDAS AS DOUBLE), CAST(T.VAL_AJ_GANHO AS DOUBLE), CAST(T.VAL_AJ_PERDA AS DOUBLE), CAST(T.FECH_FISICO AS DOUBLE)) ORDER BY "
                            "D.DT_FECH) FROM REGISTRO1310 T JOIN REGISTRO1300 D ON D.Registro1300Id = "
                            "T.Registro1300Id")),
              "1|15000|1000|500.499|0.504|0|1000.005,2|10000|800|100|0|0.5|699.5");

    // Nozzle "B03" read by both tills: the first opening reading, the last closing and calibration, each
    // rounded at the third decimal: 600.624 - 100.124 - 0.001. Nozzle "Bico 04" of tank 2.
    EXPECT_EQ(Linha("SELECT GROUP_CONCAT(CONCAT_WS('|', NUM_BICO, CAST(VAL_ABERT AS DOUBLE), CAST(VAL_FECHA AS DOUBLE), CAST(VOL_AFERI AS DOUBLE), "
                    "CAST(VOL_VENDAS AS DOUBLE)) ORDER BY NUM_BICO) FROM REGISTRO1320"),
              "3|100.124|600.624|0.001|500.499,4|50|150|0|100");

    // The active pump with its active seals and both nozzles, numbered by their keys.
    EXPECT_EQ(Linha("SELECT GROUP_CONCAT(CONCAT_WS('|', SERIE, FABRICANTE, MODELO, TIPO_MEDICAO)) FROM REGISTRO1350"),
              "SN-1|Wayne|W1|1");
    EXPECT_EQ(Linha("SELECT GROUP_CONCAT(CONCAT_WS('|', NUM_LACRE, DT_APLICACAO) ORDER BY NUM_LACRE) FROM "
                    "REGISTRO1360"),
              "L-10|2024-01-10,L-11|2024-02-11");
    EXPECT_EQ(Linha("SELECT GROUP_CONCAT(CONCAT_WS('|', NUM_BICO, COD_ITEM, NUM_TANQUE) ORDER BY NUM_BICO) FROM "
                    "REGISTRO1370"),
              "9201|GAS-01|1,9202|GAS-01|2");
    EXPECT_EQ(Linha(QString("SELECT CONCAT_WS('|', UNID_INV, Registro0206COD_COMB) FROM REGISTRO0200 WHERE "
                            "Registro0000Id = %1 AND COD_ITEM = 'GAS-01'").arg(id)),
              "L|320102001");

    // 1001, 1010, 1990 and 3 + 2 + 2 + 1 + 2 + 2 fuel rows; the 1010 says the filing has fuel registers.
    EXPECT_EQ(Filing("Registro1990QTD_LIN_1", id).toInt(), 15);
    EXPECT_EQ(Filing("Registro1001IND_MOV", id).toInt(), 0);
    EXPECT_EQ(Linha(QString("SELECT CONCAT(IND_COMB, IND_CART) FROM REGISTRO1010 WHERE Registro0000Id = %1").arg(id)),
              "SN");
}

// Meter readings the ERP really gives for nozzle "Bico 04" of tank 2 on 6 March (till 9203; the tank's own
// movement says 100 litres left it and 699.5 stayed). No volume of 1300, 1310 or 1320 carries a sign; a reading
// that would make one negative, or a reading the ERP lacks, is named with the tank, nozzle, day and readings, and
// the tank then keeps the exits the ERP measured instead of booking the nozzle's unknown sale as a loss.
TEST_F(GeracaoBlocosH1Test, MeterReadingsThatGiveNoSaleAreNamedAndWriteNoSign)
{
    struct Caso {
        const char* nome;
        const char *abertura, *encerrante, *afericao;
        const char* r1320;  // VAL_ABERT|VAL_FECHA|VOL_AFERI|VOL_VENDAS
        const char* r1310;  // VOL_SAIDAS|ESTQ_ESCR|VAL_AJ_PERDA|FECH_FISICO
        const char* campo;  // the 1320 field the report names; null: nothing named
        const char* nota;   // what it says of it, after the field
    };
    // The exits the ERP measured, kept when the nozzle's sale is not known.
    const char* const kSaidasDoERP = "100|700|0.5|699.5";
    const Caso casos[] = {
        // The nozzle sold 90: the tank's exits are its sales, the rest of the difference a loss.
        {"leitura normal", "50", "140", "0", "50|140|0|90", "90|710|10.5|699.5", nullptr, nullptr},
        // A meter of six digits that passed 999999.999 and began again at zero: the ERP keeps no maximum.
        {"contador que recomeçou do zero", "999950", "50", "0", "999950|50|0|0", kSaidasDoERP, "VOL_VENDAS",
         "valor \"-999900\": tanque 2, bico 4, dia 06/03/2024: leitura de abertura 999950, de fechamento 50 e "
         "aferição 0 dão venda negativa: gravado 0; se o contador passou do máximo e recomeçou do zero, informe dois "
         "registros 1320 (da abertura ao máximo e de zero ao fechamento) no editor da escrituração: aba \"Bloco 1\", "
         "\"Registro 1300\", \"Registro 1310\", \"Registro 1320\", botão \"Adicionar\""},
        {"leitura digitada errada", "50", "15", "0", "50|15|0|0", kSaidasDoERP, "VOL_VENDAS",
         "valor \"-35\": tanque 2, bico 4, dia 06/03/2024: leitura de abertura 50, de fechamento 15 e aferição 0"},
        {"aferição maior que o volume do bico", "50", "150", "120", "50|150|120|0", kSaidasDoERP, "VOL_VENDAS",
         "valor \"-20\": tanque 2, bico 4, dia 06/03/2024: leitura de abertura 50, de fechamento 150 e aferição 120"},
        {"sem leitura de abertura", "NULL", "150", "0", "150|150|0|0", kSaidasDoERP, "VAL_ABERT",
         "valor \"150\": tanque 2, bico 4, dia 06/03/2024: sem leitura de abertura no ERP: gravada a de fechamento, "
         "150, e venda 0 do bico"},
        {"sem leitura de fechamento", "50", "NULL", "NULL", "50|50|0|0", kSaidasDoERP, "VAL_FECHA",
         "valor \"50\": tanque 2, bico 4, dia 06/03/2024: sem leitura de fechamento no ERP: gravada a última leitura "
         "do bico, 50"},
        {"leitura negativa", "-5", "150", "0", "0|150|0|150", kSaidasDoERP, "VAL_ABERT",
         "valor \"-5\": tanque 2, bico 4, dia 06/03/2024: leitura negativa no ERP: gravado 0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = ComPosto();
        amb->ExecErp(QString("UPDATE CAIXAENCERRANTE SET ABERTURA = %1, ENCERRANTE = %2, AFERICAO = %3 WHERE "
                             "CAIXA_CONTROLE = 9203 AND BICO_CONTROLE = 9202")
                         .arg(c.abertura, c.encerrante, c.afericao));
        dm->GerarRegistro1010();
        dm->GerarBloco1Combustiveis();

        EXPECT_EQ(Linha("SELECT CONCAT_WS('|', CAST(VAL_ABERT AS DOUBLE), CAST(VAL_FECHA AS DOUBLE), "
                        "CAST(VOL_AFERI AS DOUBLE), CAST(VOL_VENDAS AS DOUBLE)) FROM REGISTRO1320 WHERE NUM_BICO = '4'"),
                  c.r1320);
        EXPECT_EQ(Linha(QString("SELECT CONCAT_WS('|', CAST(T.VOL_SAIDAS AS DOUBLE), CAST(T.ESTQ_ESCR AS DOUBLE), "
                                "CAST(T.VAL_AJ_PERDA AS DOUBLE), CAST(T.FECH_FISICO AS DOUBLE)) FROM REGISTRO1310 T "
                                "JOIN REGISTRO1300 D USING (Registro1300Id) WHERE D.Registro0000Id = %1 AND "
                                "D.DT_FECH = '2024-03-06'").arg(id)),
                  c.r1310);
        // No sign anywhere in the fuel registers.
        for (const char* tabela : {"REGISTRO1300", "REGISTRO1310"})
            EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1 WHERE LEAST(ESTQ_ABERT, VOL_ENTR, VOL_DISP, "
                                        "VOL_SAIDAS, ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO, FECH_FISICO) < 0")
                                    .arg(tabela)).toInt(), 0) << tabela;
        EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO1320 WHERE LEAST(VAL_FECHA, VAL_ABERT, VOL_AFERI, "
                            "VOL_VENDAS) < 0").toInt(), 0);

        QStringList notas;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Registro == "1320" || o.Registro == "1310") {
                notas << o.Texto();
                // What the validator refuses: a sale that is not its readings' difference, and a tank's exits that
                // are not its nozzles' sales; a reading the generation filled in is not.
                EXPECT_EQ(o.Motivo.Recusa, o.Campo == "VOL_VENDAS" || o.Campo == "VOL_SAIDAS") << o.Texto().toStdString();
            }
        if (!c.campo) {
            EXPECT_TRUE(notas.isEmpty()) << notas.join('\n').toStdString();
        } else {
            const QString esperada = QString("registro 1320, campo %1, %2").arg(c.campo, QString::fromUtf8(c.nota));
            EXPECT_TRUE(std::any_of(notas.begin(), notas.end(), [&](const QString& n) { return n.startsWith(esperada); }))
                << esperada.toStdString() << "\nnotas:\n" << notas.join('\n').toStdString();
            EXPECT_TRUE(notas.contains(QString::fromUtf8(
                "registro 1310, campo VOL_SAIDAS: tanque 2, dia 06/03/2024: bico sem venda conhecida (veja o registro "
                "1320): gravadas as saídas do tanque que o ERP informa, não a soma das vendas dos bicos, que o "
                "validador exige; corrija os 1320 do tanque e as suas saídas (VOL_SAIDAS do 1310) no editor da "
                "escrituração (aba \"Bloco 1\", \"Registro 1300\", \"Registro 1310\", \"Registro 1320\", botão "
                "\"Editar\"; aba \"Bloco 1\", \"Registro 1300\", \"Registro 1310\", botão \"Editar\"), ou as leituras "
                "dos bicos no ERP e gere de novo")))
                << notas.join('\n').toStdString();
        }
        dm.reset();
        amb.reset();
        amb = std::make_unique<Ambiente>();
    }
}

// A tank whose exits passed what it had (its opening stock and entries): the layout's numbers carry no sign, so its
// book stock is 0, the gain or loss is taken against that 0 so that the physical closing stays the stock measured,
// and the day is named, with tank, fuel, day and volumes, under what the validator refuses. The tank's and the day's
// figures are worked out below from the fixture (tank 1 on 5 March, two tills; tank 2 on 6 March, one).
TEST_F(GeracaoBlocosH1Test, ExitsBeyondWhatTheTankHadWriteBookStockZeroAndAreNamed)
{
    struct Caso {
        const char* nome;
        QStringList mudar;
        const char *dia, *tanque;
        const char* r1310;  // ESTQ_ABERT|VOL_ENTR|VOL_DISP|VOL_SAIDAS|ESTQ_ESCR|VAL_AJ_PERDA|VAL_AJ_GANHO|FECH_FISICO
        const char* r1300;  // the same of the day's fuel
        QStringList notas;  // what the report says of ESTQ_ESCR in 1310 and 1300
    };
    const QString seca = "UPDATE CAIXATANQUE SET INICIAL = 0.124, SAIDA = 423.707, FINAL = %1 WHERE CAIXA_CONTROLE = 9203";
    const QString bicoDaSeca = "UPDATE CAIXAENCERRANTE SET ENCERRANTE = 473.707 WHERE CAIXA_CONTROLE = 9203";
    const QString tanque2 = QString::fromUtf8(
        "registro 1310, campo ESTQ_ESCR, valor \"-423,583\": tanque 2, item GAS-01 (Gasolina Comum), dia %1: estoque "
        "de abertura 0,124, entradas 0, saídas 423,707: estoque escritural -423,583, gravado 0");
    const QString dia6 = QString::fromUtf8(
        "registro 1300, campo ESTQ_ESCR, valor \"-423,583\": item GAS-01 (Gasolina Comum), dia 06/03/2024: estoque "
        "de abertura 0,124, entradas 0, saídas 423,707 dos tanques: estoque escritural -423,583, gravado 0");
    const Caso casos[] = {
        // The tank ran dry: 0.124 in it, 423.707 sold by its nozzle, nothing measured at the end.
        {"tanque que vendeu mais do que tinha", {seca.arg(0), bicoDaSeca}, "2024-03-06", "2",
         "0.124|0|0.124|423.707|0|0|0|0", "0.124|0|0.124|423.707|0|0|0|0", {tanque2.arg("06/03/2024"), dia6}},
        // Five litres measured at the end: against a book stock of 0, a gain of 5.
        {"o mesmo com 5 litros medidos no fim do dia", {seca.arg(5), bicoDaSeca}, "2024-03-06", "2",
         "0.124|0|0.124|423.707|0|0|5|5", "0.124|0|0.124|423.707|0|0|5|5", {tanque2.arg("06/03/2024"), dia6}},
        // Exactly what it had: a book stock of 0 the layout takes, nothing named.
        {"tanque que vendeu tudo o que tinha",
         {"UPDATE CAIXATANQUE SET SAIDA = 800, FINAL = 0 WHERE CAIXA_CONTROLE = 9203",
          "UPDATE CAIXAENCERRANTE SET ENCERRANTE = 850 WHERE CAIXA_CONTROLE = 9203"},
         "2024-03-06", "2", "800|0|800|800|0|0|0|0", "800|0|800|800|0|0|0|0", {}},
        // The first till leaves the tank at 1200, the second one's nozzle sells 1400 more than the tank says: the
        // day's book stock is -400.499, written 0, not the first till's 1200 nor the second's 999.5.
        {"segundo caixa do dia que passa do estoque",
         {"UPDATE CAIXAENCERRANTE SET ENCERRANTE = 2000.6244 WHERE CAIXA_CONTROLE = 9202 AND BICO_CONTROLE = 9201"},
         "2024-03-05", "1", "1000|500|1500|1900.499|0|0|1000.005|1000.005",
         "1000|500|1500|1900.499|0|0|1000.005|1000.005",
         {QString::fromUtf8("registro 1310, campo ESTQ_ESCR, valor \"-400,499\": tanque 1, item GAS-01 (Gasolina "
                            "Comum), dia 05/03/2024: estoque de abertura 1000, entradas 500, saídas 1900,499: estoque "
                            "escritural -400,499, gravado 0"),
          QString::fromUtf8("registro 1300, campo ESTQ_ESCR, valor \"-400,499\": item GAS-01 (Gasolina Comum), dia "
                            "05/03/2024: estoque de abertura 1000, entradas 500, saídas 1900,499 dos tanques: estoque "
                            "escritural -400,499, gravado 0")}},
        // Tank 2 runs dry on 5 March, beside tank 1: the day's fuel keeps its own balance (575.918), which is then
        // not the sum of its tanks, and says why.
        {"um de dois tanques do dia",
         {seca.arg(0), bicoDaSeca, "UPDATE CAIXA SET DATA_ABERTURA = '2024-03-05 15:00:00' WHERE CAIXA_CONTROLE = 9203"},
         "2024-03-05", "2", "0.124|0|0.124|423.707|0|0|0|0", "1000.124|500|1500.124|924.206|575.918|0|424.087|1000.005",
         {tanque2.arg("05/03/2024"),
          QString::fromUtf8("registro 1300, campo ESTQ_ESCR, valor \"575,918\": item GAS-01 (Gasolina Comum), dia "
                            "05/03/2024: o tanque 2 saiu mais do que tinha e tem ESTQ_ESCR 0 (veja o registro 1310), "
                            "assim o ESTQ_ESCR do dia, 575,918, não é a soma dos tanques")}},
    };
    const QString valores = "CONCAT_WS('|', CAST(%1ESTQ_ABERT AS DOUBLE), CAST(%1VOL_ENTR AS DOUBLE), CAST(%1VOL_DISP "
                            "AS DOUBLE), CAST(%1VOL_SAIDAS AS DOUBLE), CAST(%1ESTQ_ESCR AS DOUBLE), CAST(%1VAL_AJ_PERDA "
                            "AS DOUBLE), CAST(%1VAL_AJ_GANHO AS DOUBLE), CAST(%1FECH_FISICO AS DOUBLE))";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = ComPosto();
        for (const QString& sql : c.mudar)
            amb->ExecErp(sql);
        dm->GerarRegistro1010();
        dm->GerarBloco1Combustiveis();

        EXPECT_EQ(Linha(QString("SELECT %1 FROM REGISTRO1310 T JOIN REGISTRO1300 D USING (Registro1300Id) WHERE "
                                "D.Registro0000Id = %2 AND D.DT_FECH = '%3' AND T.NUM_TANQUE = '%4'")
                            .arg(valores.arg("T.")).arg(id).arg(c.dia, c.tanque)),
                  c.r1310);
        EXPECT_EQ(Linha(QString("SELECT %1 FROM REGISTRO1300 WHERE Registro0000Id = %2 AND DT_FECH = '%3'")
                            .arg(valores.arg("")).arg(id).arg(c.dia)),
                  c.r1300);
        for (const char* tabela : {"REGISTRO1300", "REGISTRO1310"})
            EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1 WHERE LEAST(ESTQ_ABERT, VOL_ENTR, VOL_DISP, "
                                        "VOL_SAIDAS, ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO, FECH_FISICO) < 0")
                                    .arg(tabela)).toInt(), 0) << tabela;

        // A book stock written 0 is what the validator refuses: listed first.
        QStringList notas;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if ((o.Registro == "1300" || o.Registro == "1310") && o.Campo == "ESTQ_ESCR") {
                notas << o.Texto();
                EXPECT_EQ(o.Motivo.Recusa, o.Providencia.endsWith("gravado 0")) << o.Texto().toStdString();
            }
        EXPECT_EQ(notas, c.notas);
        dm.reset();
        amb.reset();
        amb = std::make_unique<Ambiente>();
    }
}

// The pump's and seals' required fields the ERP left empty: every row is written, each empty field named with
// its pump and seal (the seal by its number, or by its code in the ERP when it has none), for the editor.
TEST_F(GeracaoBlocosH1Test, PumpAndSealFieldsTheErpLacksAreNamed)
{
    ComPosto();
    amb->ExecErp("UPDATE BOMBACOMBUSTIVEL SET SERIE = NULL, FABRICACAO = '  ', TIPOMEDICAO = NULL "
                 "WHERE BOMBACOMBUSTIVEL_CONTROLE = 9201");
    amb->ExecErp("UPDATE BOMBACOMBUSTIVEL_LACRE SET NUMEROLACRE = NULL WHERE NUMEROLACRE = 'L-10'");
    amb->ExecErp("UPDATE BOMBACOMBUSTIVEL_LACRE SET DATA_APLICACAO = NULL WHERE NUMEROLACRE = 'L-11'");
    const QString semNumero = amb->Erp("SELECT BOMBACOMBUSTIVEL_LACRE_CONTROLE FROM BOMBACOMBUSTIVEL_LACRE WHERE "
                                       "NUMEROLACRE IS NULL").toString();
    dm->GerarRegistro1010();
    dm->GerarBloco1Combustiveis();

    EXPECT_EQ(Linha("SELECT GROUP_CONCAT(CONCAT_WS('|', COALESCE(SERIE, ''), COALESCE(FABRICANTE, ''), MODELO, "
                    "TIPO_MEDICAO)) FROM REGISTRO1350"),
              "||W1|0");
    EXPECT_EQ(Linha("SELECT GROUP_CONCAT(CONCAT_WS('|', COALESCE(NUM_LACRE, ''), COALESCE(DT_APLICACAO, '-')) ORDER "
                    "BY NUM_LACRE) FROM REGISTRO1360"),
              "|2024-01-10,L-11|-");
    QStringList notas;
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        notas << o.Texto();
    // What to do: in the ERP, and generate again, or in the editor, down its tabs to the register.
    const auto vazio = [](const char* abas) {
        return QString::fromUtf8(" sem valor no ERP: campo obrigatório gravado vazio (informe-o no ERP e gere a "
                                 "escrituração de novo, ou digite-o no editor da escrituração: aba \"Bloco 1\", %1, "
                                 "botão \"Editar\")")
            .arg(QString::fromUtf8(abas));
    };
    const QString vazio1350 = vazio("\"Registro 1350\""), vazio1360 = vazio("\"Registro 1350\", \"Registro 1360\"");
    for (const QString& esperada :
         {"registro 1350, campo SERIE: bomba 9201 do ERP" + vazio1350,
          "registro 1350, campo FABRICANTE: bomba 9201 do ERP" + vazio1350,
          QString::fromUtf8("registro 1350, campo TIPO_MEDICAO, valor \"\": bomba 9201 do ERP: sem tipo de medição no "
                            "ERP: gravado 0 (analógico)"),
          QString::fromUtf8("registro 1360, campo NUM_LACRE: bomba 9201 do ERP, lacre de código %1 no ERP")
                  .arg(semNumero) + vazio1360,
          "registro 1360, campo DT_APLICACAO: bomba 9201 do ERP, lacre L-11" + vazio1360})
        EXPECT_TRUE(notas.contains(esperada)) << esperada.toStdString() << "\nnotas:\n" << notas.join('\n').toStdString();
    // The model the ERP has is not named.
    EXPECT_FALSE(notas.join('\n').contains("campo MODELO"));
    // A required field written empty is what the validator refuses; a measurement type written 0 is not.
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        EXPECT_EQ(o.Motivo.Recusa, o.Campo != "TIPO_MEDICAO") << o.Texto().toStdString();
}

// Register 1010 exists from the layout of July 2012 on: generated and saved, a filing of June 2011 (layout 004)
// or March 2012 (005) carries none and its block 1 without fuel says it has no data; one of July 2012 (006) has it.
TEST_F(GeracaoBlocosH1Test, Register1010OnlyInTheLayoutsThatHaveIt)
{
    struct Caso {
        int ano, mes;
        const char* versao;
        int registros1010;
    };
    for (const Caso c : {Caso{2011, 6, "004", 0}, Caso{2012, 3, "005", 0}, Caso{2012, 7, "006", 1}}) {
        SCOPED_TRACE(c.versao);
        struct Desligar {
            ~Desligar() { SetMessageBoxHook({}); }
        } desligar;
        dm.reset();
        amb.reset();
        amb = std::make_unique<Ambiente>(c.ano, c.mes);
        amb->ExecErp("UPDATE LOCALESTOQUE SET TANQUE = 0");  // no fuel: 1010 alone would make the block's data
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        auto geracao2 = std::make_unique<TDMSPEDFiscal2>();
        const TDateTime inicio = EncodeDate(c.ano, c.mes, 1);
        const TDateTime fim = EncodeDateTime(c.ano, c.mes, DaysInAMonth(c.ano, c.mes), 23, 59, 59, 999);
        dm->_AbreQuery(inicio, fim, true);
        const int id = dm->GerarEFDFiscal(inicio, fim, 0, 1, 0, false, true, false, 3);
        ASSERT_GT(id, 0);
        geracao2.reset();
        EXPECT_EQ(Filing("COD_VER", id).toString(), c.versao);
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTRO1010 WHERE Registro0000Id = %1").arg(id)).toInt(),
                  c.registros1010);
        // Saved from the modules as the edit command leaves them, on the filing just listed.
        SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
        dm.reset();
        amb->janela->qryRegistro0000->Close();
        amb->janela->qryRegistro0000->Open();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm->_AbreQuery(inicio, fim, false);
        TDMSPEDFiscal2 dm2;
        const QStringList linhas = geracaotest::SalvarArquivo(*dm, dm2, id, amb->dir.path());
        const QStringList bloco1 = linhas.filter(QRegularExpression("^\\|1"));
        const QStringList linhas1010 = linhas.filter(QRegularExpression("^\\|1010\\|"));
        EXPECT_EQ(linhas1010.size(), c.registros1010) << bloco1.join('\n').toStdString();
        if (c.registros1010) {
            EXPECT_EQ(linhas1010.first().count('|'), 11) << linhas1010.first().toStdString();  // 9 indicators in 2012
        }
        EXPECT_EQ(linhas.filter(QRegularExpression("^\\|9900\\|1010\\|")).size(), c.registros1010);
        // The opener says the block has data when a register stands between it and the closer (the month's card
        // totals, 1600, in every era).
        ASSERT_GE(bloco1.size(), 2);
        EXPECT_EQ(bloco1.first(), bloco1.size() > 2 ? "|1001|0|" : "|1001|1|");
        EXPECT_EQ(bloco1.last(), QString("|1990|%1|").arg(bloco1.size()));
    }
}

// Tills the ERP keeps without the moment they opened: each is of its own day, noted, two of one day being two
// movements of the tank (not one row of the two); one without its day as well is of no period, named with its
// tank; one of an April day is April's.
TEST_F(GeracaoBlocosH1Test, ATillWithoutItsOpeningIsOfItsOwnDayAndOneWithoutADayIsNamed)
{
    const char* const semAbertura[] = {
        "INSERT INTO CAIXA (CAIXA_CONTROLE, DATA, DATA_ABERTURA, FECHADO, STATUS) VALUES (9206, '2024-03-18', NULL, "
        "1, 1), (9207, '2024-03-18', NULL, 1, 1), (9208, NULL, NULL, 1, 1), (9209, '2024-04-18', NULL, 1, 1)",
        "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, OPERACAO, CONCLUIDO, SAT, STATUS) VALUES "
        "(9206, 9206, 2, 1, 3, 1), (9207, 9207, 2, 1, 3, 1), (9208, 9208, 2, 1, 3, 1), (9209, 9209, 2, 1, 3, 1)",
        "INSERT INTO CAIXACUPOMITEM (CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, LOCALESTOQUE_CONTROLE, TIPO, STATUS) "
        "VALUES (9206, 99201, 9201, 3, 1), (9207, 99201, 9201, 3, 1), (9208, 99201, 9202, 3, 1), "
        "(9209, 99201, 9201, 3, 1)",
        "INSERT INTO CAIXATANQUE (CAIXA_CONTROLE, LOCALESTOQUE_CONTROLE, INICIAL, ENTRADA, SAIDA, FINAL, STATUS) "
        "VALUES (9206, 9201, 2000, 100, 50, 2050, 1), (9207, 9201, 2050, 0, 30, 2020, 1), (9208, 9202, 10, 0, 1, 9, "
        "1), (9209, 9201, 7, 7, 7, 7, 1)",
    };
    std::vector<const char*> fixture(std::begin(kPosto), std::end(kPosto));
    fixture.insert(fixture.end(), std::begin(semAbertura), std::end(semAbertura));
    const int id = Arquivo(fixture.data(), fixture.size());
    dm->GerarRegistro1010();
    dm->GerarBloco1Combustiveis();

    // 18 March, tank 1: opening stock and entries of the first till, the exits of both.
    EXPECT_EQ(Linha(QString("SELECT %1 FROM REGISTRO1300 WHERE Registro0000Id = %2 AND DT_FECH = '2024-03-18'")
                        .arg(kValores)
                        .arg(id)),
              "2000|100|2100|80|2020|0|0|2020");
    EXPECT_EQ(Linha("SELECT GROUP_CONCAT(T.NUM_TANQUE) FROM REGISTRO1310 T JOIN REGISTRO1300 D ON "
                    "D.Registro1300Id = T.Registro1300Id WHERE D.DT_FECH = '2024-03-18'"),
              "1");
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTRO1300").toInt(), 4);

    QStringList notas;
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        notas << o.Texto();
    const auto nomeia = [&notas](const QString& texto) {
        return std::any_of(notas.begin(), notas.end(), [&](const QString& n) { return n.contains(texto); });
    };
    for (const char* caixa : {"9206", "9207"})
        EXPECT_TRUE(nomeia(QString("tanque 1, dia 18/03/2024: caixa %1 sem data de abertura no ERP: movimentação do "
                                   "tanque tomada no dia do caixa").arg(caixa)))
            << caixa << "\n" << notas.join('\n').toStdString();
    EXPECT_TRUE(nomeia("tanque 2, caixa 9208: caixa sem data de abertura nem dia no ERP: movimentação do tanque e "
                       "leituras dos seus bicos não geradas em nenhum período"))
        << notas.join('\n').toStdString();
    EXPECT_FALSE(nomeia("9209")) << notas.join('\n').toStdString();
}

// The generation road over the demo company's January: blocks H and 1 are reached by the driver and their
// stored counts agree with the rows written.
class GeracaoBlocosH1DemoTest : public GeracaoBlocosH1Test {
protected:
    int Gerar()
    {
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        const TDateTime inicio = EncodeDate(2024, 1, 1);
        const TDateTime fim = EncodeDateTime(2024, 1, 31, 23, 59, 59, 999);
        dm->_AbreQuery(inicio, fim, true);
        dm->FGerarInvetario = 1;
        dm->FMotivoInv = "01";
        dm->FDataInicialInventario = inicio;
        dm->FDataFinalInventario = EncodeDate(2024, 1, 31);
        return dm->GerarEFDFiscal(inicio, fim, 0, 1, 0, false, true, false, 3);
    }
    int Contar(const QString& sql, int id) const { return amb->Sped(sql.arg(id)).toInt(); }
    void TearDown() override
    {
        dm2.reset();
        GeracaoBlocosH1Test::TearDown();
    }
    std::unique_ptr<TDMSPEDFiscal2> dm2;
};

TEST_F(GeracaoBlocosH1DemoTest, DriverBuildsTheInventoryAndFuelRegistersWithTheirCounts)
{
    const int id = Gerar();
    const int h010 = Contar("SELECT COUNT(*) FROM REGISTROH010 I JOIN REGISTROH005 H ON H.RegistroH005Id = "
                            "I.RegistroH005Id WHERE H.Registro0000Id = %1", id);
    EXPECT_GT(h010, 0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM REGISTROH005 WHERE Registro0000Id = %1", id), 1);
    EXPECT_EQ(Filing("RegistroH990QTD_LIN_H", id).toInt(), 1 + h010);
    // The inventory's value is the sum of its items.
    EXPECT_EQ(amb->Sped(QString("SELECT H.VL_INV = SUM(I.VL_ITEM) FROM REGISTROH005 H JOIN REGISTROH010 I ON "
                                "I.RegistroH005Id = H.RegistroH005Id WHERE H.Registro0000Id = %1").arg(id)).toInt(), 1);
    // One H010 per item code.
    EXPECT_EQ(Contar("SELECT COUNT(DISTINCT I.COD_ITEM) FROM REGISTROH010 I JOIN REGISTROH005 H ON "
                     "H.RegistroH005Id = I.RegistroH005Id WHERE H.Registro0000Id = %1", id), h010);

    const int combustivel =
        Contar("SELECT (SELECT COUNT(*) FROM REGISTRO1300 WHERE Registro0000Id = %1) + "
               "(SELECT COUNT(*) FROM REGISTRO1310 T JOIN REGISTRO1300 D USING (Registro1300Id) WHERE "
               "D.Registro0000Id = %1) + (SELECT COUNT(*) FROM REGISTRO1320 B JOIN REGISTRO1310 T USING "
               "(Registro1310Id) JOIN REGISTRO1300 D USING (Registro1300Id) WHERE D.Registro0000Id = %1) + "
               "(SELECT COUNT(*) FROM REGISTRO1350 WHERE Registro0000Id = %1) + (SELECT COUNT(*) FROM "
               "REGISTRO1360 L JOIN REGISTRO1350 P USING (Registro1350Id) WHERE P.Registro0000Id = %1) + "
               "(SELECT COUNT(*) FROM REGISTRO1370 B JOIN REGISTRO1350 P USING (Registro1350Id) WHERE "
               "P.Registro0000Id = %1) + (SELECT COUNT(*) FROM REGISTRO1600 WHERE Registro0000Id = %1)", id);
    EXPECT_GT(Contar("SELECT COUNT(*) FROM REGISTRO1300 WHERE Registro0000Id = %1", id), 0);
    // 1001, 1010 and 1990 besides the fuel and card rows.
    EXPECT_EQ(Filing("Registro1990QTD_LIN_1", id).toInt(), 3 + combustivel);
    EXPECT_EQ(Linha(QString("SELECT IND_COMB FROM REGISTRO1010 WHERE Registro0000Id = %1").arg(id)), "S");
    // One 1300 per fuel and day.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM REGISTRO1300 WHERE Registro0000Id = %1", id),
              Contar("SELECT COUNT(DISTINCT COD_ITEM, DT_FECH) FROM REGISTRO1300 WHERE Registro0000Id = %1", id));
}

TEST_F(GeracaoBlocosH1DemoTest, WithoutAnActiveTankThePumpsAreNotReported)
{
    amb->ExecErp("UPDATE LOCALESTOQUE SET TANQUE = 0");
    ASSERT_GT(amb->Erp("SELECT COUNT(*) FROM BOMBACOMBUSTIVEL WHERE STATUS = 1").toInt(), 0);
    const int id = Gerar();
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM REGISTRO1300 WHERE Registro0000Id = %1", id), 0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM REGISTRO1350 WHERE Registro0000Id = %1", id), 0);
    EXPECT_EQ(Linha(QString("SELECT IND_COMB FROM REGISTRO1010 WHERE Registro0000Id = %1").arg(id)), "N");
}

} // namespace

namespace {

// The demo's tanks and meters as the filing stores them: every tank-day closes at the stock the ERP measured,
// every meter reading keeps its value to the third decimal, rounded half up (139813.5555 is 139813.556).
TEST_F(GeracaoBlocosH1DemoTest, FuelRegistersKeepTheMeasuredStocksAndMeterReadings)
{
    const int id = Gerar();
    QHash<QString, QString> medido;  // "tank|yyyy-mm-dd" -> FINAL rounded at three decimals
    {
        QSqlQuery q(QSqlDatabase::database(geracaotest::kErpConn));
        ASSERT_TRUE(q.exec("SELECT L.NUMERO_TANQUE, DATE(C.DATA_ABERTURA), CAST(ROUND(T.FINAL, 3) AS CHAR) FROM "
                           "CAIXATANQUE T JOIN CAIXA C ON C.CAIXA_CONTROLE = T.CAIXA_CONTROLE JOIN LOCALESTOQUE L ON "
                           "L.LOCALESTOQUE_CONTROLE = T.LOCALESTOQUE_CONTROLE WHERE T.STATUS = 1 AND "
                           "C.DATA_ABERTURA BETWEEN '2024-01-01' AND '2024-01-31 23:59:59' ORDER BY C.DATA_ABERTURA"));
        while (q.next())
            medido.insert(q.value(0).toString() + "|" + q.value(1).toDate().toString(Qt::ISODate), q.value(2).toString());
    }
    QSqlQuery t(QSqlDatabase::database(geracaotest::kSpedConn));
    ASSERT_TRUE(t.exec(QString("SELECT T.NUM_TANQUE, D.DT_FECH, CAST(CAST(T.FECH_FISICO AS DECIMAL(18,3)) AS CHAR) FROM "
                               "REGISTRO1310 T JOIN REGISTRO1300 D ON D.Registro1300Id = T.Registro1300Id WHERE "
                               "D.Registro0000Id = %1").arg(id)));
    int dias = 0, diferentes = 0;
    while (t.next()) {
        ++dias;
        const QString chave = t.value(0).toString() + "|" + t.value(1).toDate().toString(Qt::ISODate);
        if (medido.value(chave) != t.value(2).toString()) {
            ++diferentes;
            ADD_FAILURE() << chave.toStdString() << ": " << t.value(2).toString().toStdString() << " vs "
                          << medido.value(chave).toStdString();
        }
    }
    EXPECT_GT(dias, 0);
    EXPECT_EQ(diferentes, 0);

    // A tank's exits are its nozzles' sales and a fuel's the sum of its tanks', each row closing on its own.
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTRO1310 T JOIN REGISTRO1300 D USING (Registro1300Id) "
                                "WHERE D.Registro0000Id = %1 AND T.VOL_SAIDAS <> (SELECT SUM(B.VOL_VENDAS) FROM "
                                "REGISTRO1320 B WHERE B.Registro1310Id = T.Registro1310Id)").arg(id)).toInt(), 0);
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTRO1300 D WHERE D.Registro0000Id = %1 AND D.VOL_SAIDAS "
                                "<> (SELECT SUM(T.VOL_SAIDAS) FROM REGISTRO1310 T WHERE T.Registro1300Id = "
                                "D.Registro1300Id)").arg(id)).toInt(), 0);
    for (const char* tabela : {"REGISTRO1300", "REGISTRO1310"})
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1 X JOIN REGISTRO1300 D USING (Registro1300Id) WHERE "
                                    "D.Registro0000Id = %2 AND (X.ESTQ_ESCR <> X.VOL_DISP - X.VOL_SAIDAS OR "
                                    "X.FECH_FISICO <> X.ESTQ_ESCR + X.VAL_AJ_GANHO - X.VAL_AJ_PERDA)")
                                .arg(tabela).arg(id)).toInt(), 0) << tabela;

    // Closing readings: the ERP's, half up at the third decimal, for every nozzle and day with sales.
    auto linhas = [](const char* conexao, const QString& sql) {
        QSet<QString> r;
        QSqlQuery q(QSqlDatabase::database(conexao));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            r.insert(q.value(0).toString() + "|" + q.value(1).toDate().toString(Qt::ISODate) + "|" + q.value(2).toString());
        return r;
    };
    const QSet<QString> erp = linhas(
        geracaotest::kErpConn,
        "SELECT CAST(REGEXP_REPLACE(B.NOME, '[^0-9]', '') AS UNSIGNED), DATE(C.DATA_ABERTURA), "
        "CAST(ROUND(E.ENCERRANTE, 3) AS CHAR) FROM CAIXAENCERRANTE E JOIN BICO B ON B.BICO_CONTROLE = E.BICO_CONTROLE "
        "JOIN CAIXA C ON C.CAIXA_CONTROLE = E.CAIXA_CONTROLE WHERE E.STATUS = 1 AND C.DATA_ABERTURA BETWEEN "
        "'2024-01-01' AND '2024-01-31 23:59:59'");
    const QSet<QString> sped = linhas(
        geracaotest::kSpedConn,
        QString("SELECT B.NUM_BICO, D.DT_FECH, CAST(CAST(B.VAL_FECHA AS DECIMAL(18,3)) AS CHAR) FROM REGISTRO1320 B "
                "JOIN REGISTRO1310 T USING (Registro1310Id) JOIN REGISTRO1300 D USING (Registro1300Id) WHERE "
                "D.Registro0000Id = %1").arg(id));
    EXPECT_FALSE(sped.isEmpty());
    for (const QString& leitura : sped)
        EXPECT_TRUE(erp.contains(leitura)) << leitura.toStdString();
}

} // namespace
