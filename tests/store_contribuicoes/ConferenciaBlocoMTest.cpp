// What block M cannot take, named in the report: revenue whose CST and rate have no contribution code (left out
// of M210/M610), rows whose own PIS/COFINS is not their base times their rate, and contribution rows that are
// not theirs. After a generation in both forms, after "Recalcular SPED" and by the main window's command.
#include "EpcTestSupport.h"
#include "NotasDoRelatorio.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"

#include <gtest/gtest.h>

namespace {

using geracao::TEntradaRelatorio;

// The report's entry whose reason holds `texto` (of field `campo`, when given); null when none does.
const TEntradaRelatorio* Entrada(const std::vector<TEntradaRelatorio>& entradas, const QString& texto,
                                 const QString& campo = QString())
{
    for (const TEntradaRelatorio& e : entradas)
        if (e.Motivo.contains(texto) && (campo.isEmpty() || e.Ocorrencias.front()->Campo == campo))
            return &e;
    return nullptr;
}

QString Todas(const std::vector<TEntradaRelatorio>& entradas)
{
    QStringList t;
    for (const TEntradaRelatorio& e : entradas)
        t << e.Texto();
    return t.join(QLatin1Char('\n'));
}

// Own NF-e 9701 of October 2024 (authorised, processed, in a lot at position 2, so that the consolidated form takes
// it), every item CST 01, each under an item code of its own: basic rates; 1.80 % / 8.00 %; 1.6551 % / 7.6551 %
// (which round to no basic rate); basic rates with a PIS the ERP made 2.00 instead of 1.65; basic rates without a
// base and with a value; 1.6501 % / 7.6001 % (the basic rates at two decimals, a row of their own at four).
const char* const kOutubro[] = {
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, VALORNF) VALUES "
    "(97001, 3, 0, 3, 1, 99002, 9902, '55', '1', 9701, '2024-10-07 10:00:00', 590)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(97011, 97001, 99001, 9902, 1, 'P-BASICA', 1, 100, '01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6), "
    "(97012, 97001, 99001, 9902, 1, 'P-DIFERENTE', 1, 200, '01', 200, 1.8, 3.6, '01', 200, 8, 16), "
    "(97013, 97001, 99001, 9902, 1, 'P-QUARTA', 1, 50, '01', 50, 1.6551, 0.83, '01', 50, 7.6551, 3.83), "
    "(97014, 97001, 99001, 9902, 1, 'P-FORA', 1, 100, '01', 100, 1.65, 2, '01', 100, 7.6, 7.6), "
    "(97015, 97001, 99001, 9902, 1, 'P-SEM-BASE', 1, 40, '01', 0, 1.65, 0.66, '01', 0, 7.6, 3.04), "
    "(97016, 97001, 99001, 9902, 1, 'P-1-6501', 1, 100, '01', 100, 1.6501, 1.65, '01', 100, 7.6001, 7.6)",
    "INSERT INTO NFLOTE (NFLOTE_CONTROLE, POSICAOLOTE, STATUS) VALUES (97001, 2, 1)",
    "INSERT INTO NFLOTENF (NFLOTENF_CONTROLE, NFLOTE_CONTROLE, NF_CONTROLE, STATUS) VALUES (97001, 97001, 97001, 1)",
};

class ConferenciaBlocoMGeracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kOutubro)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
    }
    void TearDown() override { dm.reset(); }

    // A generation of October 2024, non-cumulative, one by one (2) or consolidated (1).
    int Gerar(int apuracao)
    {
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        const TDateTime ini = EncodeDate(2024, 10, 1), fim = EncodeDate(2024, 10, 31);
        dm->_AbreQuery(ini, fim, true);
        return dm->GerarEFDContribuicoes(ini, fim, -1, 0, QString(), apuracao, 1, "1", "9", 1, 0, false, true);
    }

    geracaotest::Ambiente amb;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;
};

TEST_F(ConferenciaBlocoMGeracao, RevenueWithoutCodeAndValuesOffTheirRateAreNamedInBothFormsAndAfterRecalculation)
{
    const struct {
        int apuracao;
        const char *pis, *cofins;
    } formas[] = {{2, "C170", "C170"}, {1, "C181", "C185"}};
    // As a note beneath an entry names the row's document: a consolidated line by the NF-e behind it, as the
    // individual form names it.
    const QString documento = QString::fromUtf8("Documento modelo 55, série 1, número 9701, de 07/10/2024");
    for (const auto& f : formas) {
        SCOPED_TRACE(f.pis);
        const int id = Gerar(f.apuracao);
        ASSERT_GT(id, 0);
        const bool individual = f.apuracao == 2;
        for (const bool recalculado : {false, true}) {
            SCOPED_TRACE(recalculado ? "recálculo" : "geração");
            if (recalculado)
                dm->RecalcularCompletoBlocoM(id);

            // Contribution rows: the basic rates (with the item without a base, which adds its own value) and the
            // rates of four decimals in a row of their own; nothing of the rates without a code.
            for (const bool cofins : {false, true}) {
                const QString t = cofins ? "COFINS" : "PIS", m = cofins ? "M610" : "M210", p = cofins ? "M600" : "M200";
                const QString linhas = QString("SELECT GROUP_CONCAT(CONCAT(D.COD_CONT, '@', 0e0 + D.ALIQ_%1, ':', "
                                               "0e0 + D.VL_BC_CONT, ':', 0e0 + D.VL_CONT_APUR) ORDER BY D.ALIQ_%1) "
                                               "FROM REGISTRO%2 D JOIN REGISTRO%3 T USING (Registro%3Id) "
                                               "WHERE T.Registro0000Id = %4")
                                           .arg(t, m, p)
                                           .arg(id);
                EXPECT_EQ(amb.Sped(linhas).toString(),
                          cofins ? "01@7.6:200:18.24,01@7.6001:100:7.6" : "01@1.65:200:3.96,01@1.6501:100:1.65");
            }

            const std::vector<TEntradaRelatorio> entradas = dm->Relatorio().Entradas();
            const QString todas = Todas(entradas);
            // Each CST and rate without a code once, per tax, with its revenue, base and contribution: a
            // contribution row of the tax exists, so the validator takes the file and leaves the revenue out.
            const struct {
                const char *texto, *registro, *somas;
                double contribuicao;
            } semCodigo[] = {
                {"CST 01 à alíquota de 1,80 %", "M210", "receita 200,00, base 200,00 e PIS/Pasep 3,60", 3.6},
                {"CST 01 à alíquota de 1,6551 %", "M210", "receita 50,00, base 50,00 e PIS/Pasep 0,83", 0.83},
                {"CST 01 à alíquota de 8,00 %", "M610", "receita 200,00, base 200,00 e Cofins 16,00", 16},
                {"CST 01 à alíquota de 7,6551 %", "M610", "receita 50,00, base 50,00 e Cofins 3,83", 3.83},
            };
            for (const auto& s : semCodigo) {
                SCOPED_TRACE(s.texto);
                const TEntradaRelatorio* e = Entrada(entradas, QString::fromUtf8(s.texto));
                ASSERT_NE(e, nullptr) << todas.toStdString();
                EXPECT_FALSE(e->Recusa);
                ASSERT_EQ(e->Ocorrencias.size(), 1u);
                EXPECT_EQ(e->Ocorrencias[0]->Registro, QString::fromLatin1(s.registro));
                EXPECT_EQ(e->Ocorrencias[0]->Campo, "COD_CONT");
                EXPECT_EQ(e->Ocorrencias[0]->Documento.Numero, "9701");
                EXPECT_TRUE(e->Motivo.contains(QString::fromUtf8(s.somas))) << e->Motivo.toStdString();
                EXPECT_TRUE(e->Motivo.contains(QString::fromUtf8("o validador não apura essa contribuição")));
                EXPECT_TRUE(e->Motivo.contains(QString::fromUtf8("corrija no ERP o CST ou a alíquota")));
                ASSERT_TRUE(e->Ocorrencias[0]->Motivo.Montante.has_value());
                EXPECT_EQ(*e->Ocorrencias[0]->Motivo.Montante, Currency(s.contribuicao));
            }
            // Rates that round to the basic ones, the basic ones and an item off its rate are no revenue left out.
            EXPECT_EQ(todas.count(QString::fromUtf8("sem código de contribuição")), 4) << todas.toStdString();

            // The rows whose own value is not their base times their rate, with their document; the item off its
            // rate leaves the contribution row as its base gives it, the item without a base does not.
            const QString notas = vireo::test::NotasDoRelatorio(dm->Relatorio());
            const auto item = [individual](int n) { return individual ? QString(", item %1").arg(n) : QString(); };
            const QString inicio = documento + " - ";
            for (const QString& esperada :
                 {inicio + "registro " + f.pis + item(4) +
                      ", campo VL_PIS, valor \"2,00\": produto P-FORA, CST 01, CFOP 5102: base 100,00 × 1,6500 % = 1,65",
                  inicio + "registro " + f.pis + item(5) +
                      ", campo VL_PIS, valor \"0,66\": produto P-SEM-BASE, CST 01, CFOP 5102: base 0,00 × 1,6500 % = 0,00",
                  inicio + "registro " + f.cofins + item(5) +
                      ", campo VL_COFINS, valor \"3,04\": produto P-SEM-BASE, CST 01, CFOP 5102: base 0,00 × 7,6000 % "
                      "= 0,00"})
                EXPECT_TRUE(notas.contains(esperada)) << esperada.toStdString() << "\nnot in\n" << notas.toStdString();
            const TEntradaRelatorio* pis =
                Entrada(entradas, QString::fromUtf8("valor diferente da base vezes a alíquota"), "VL_PIS");
            ASSERT_NE(pis, nullptr) << todas.toStdString();
            EXPECT_TRUE(pis->Recusa);
            EXPECT_EQ(pis->Ocorrencias.size(), 2u);  // the VL_PIS of both rows under one entry
            for (const bool cofins : {false, true}) {
                const TEntradaRelatorio* m =
                    Entrada(entradas, QString::fromUtf8(cofins ? "listados no campo VL_COFINS"
                                                               : "listados no campo VL_PIS"));
                ASSERT_NE(m, nullptr) << todas.toStdString();
                EXPECT_TRUE(m->Recusa);
                ASSERT_EQ(m->Ocorrencias.size(), 1u);
                EXPECT_EQ(m->Ocorrencias[0]->Campo, "VL_CONT_APUR");
                EXPECT_TRUE(m->Cabecalho().startsWith(
                    QString::fromUtf8(cofins ? "registro M610, campo VL_CONT_APUR, valor \"18,24\": código 01, "
                                               "alíquota 7,6000 %: base 200,00 × 7,6000 % = 15,20; o registro apura "
                                               "18,24"
                                             : "registro M210, campo VL_CONT_APUR, valor \"3,96\": código 01, "
                                               "alíquota 1,6500 %: base 200,00 × 1,6500 % = 3,30; o registro apura "
                                               "3,96")))
                    << m->Cabecalho().toStdString();
            }
            // The sound rows are not named; the rows at a rate without a code only for that.
            for (const char* sao : {"P-BASICA", "P-1-6501"})
                EXPECT_FALSE(notas.contains(QString::fromLatin1(sao))) << sao;
            for (const QString& nota : notas.split(QLatin1Char('\n'))) {
                if (nota.contains("P-QUARTA") || nota.contains("P-DIFERENTE")) {
                    EXPECT_TRUE(nota.contains("campo COD_CONT")) << nota.toStdString();
                }
            }
        }
    }
}

// "Recalcular SPED" on an EFD Contribuições filing lists what block M could not take before it ends.
TEST_F(ConferenciaBlocoMGeracao, MainWindowCommandListsWhatBlockMCouldNotTake)
{
    const int id = Gerar(2);
    ASSERT_GT(id, 0);
    dm.reset();
    Dataset& lista = *amb.janela->qryRegistro0000;
    lista.Close();
    lista.Open();
    ASSERT_TRUE(lista.Locate("Registro0000Id", id));
    std::vector<TMessageBoxRequest> caixas;
    const TMessageBoxHook anterior = SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        caixas.push_back(r);
        return r.Buttons == TMsgButtons::YesNo ? int(mrYes) : int(mrOk);
    });
    amb.janela->pbtnRecalculoSPEDClick();
    SetMessageBoxHook(anterior);

    ASSERT_EQ(caixas.size(), 3u);
    EXPECT_EQ(caixas[0].Text, QString::fromUtf8("Tem certeza em recalcular o bloco M."));
    EXPECT_EQ(caixas[1].Caption, QString::fromUtf8("Relatório do recálculo"));
    EXPECT_TRUE(caixas[1].Text.startsWith(QString::fromUtf8("O bloco M foi recalculado com estas observações (")))
        << caixas[1].Text.toStdString();
    EXPECT_EQ(caixas[1].Icon, TMsgIcon::Warning);
    // What the validator refuses comes first; the revenue left out is in the box too.
    const QString caixa = caixas[1].Text;
    EXPECT_LT(caixa.indexOf("registro M210, campo VL_CONT_APUR"), caixa.indexOf(QString::fromUtf8("Demais")))
        << caixa.toStdString();
    EXPECT_TRUE(caixa.contains(QString::fromUtf8("CST 01 à alíquota de 1,80 %"))) << caixa.toStdString();
    EXPECT_TRUE(caixas[1].Detalhes.contains(QString::fromUtf8("número 9701"))) << caixas[1].Detalhes.toStdString();
    EXPECT_EQ(caixas[2].Text, QString::fromUtf8("Operação efetuada com sucesso."));
}

// --- from stored registers -----------------------------------------------------------------------------------

class ConferenciaBlocoMRecalculo : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<epctest::Ambiente>(true);
        amb->AbrirRegistros();
        arquivo = amb->NovoArquivo(1, "00");
        epctest::Ambiente::NovaLinha(*amb->dm->TblC010, {{"CNPJ", "1"}});
    }
    void TearDown() override { amb.reset(); }

    // A sale of one item under document `numero`.
    void Venda(const char* numero, std::initializer_list<std::pair<const char*, QVariant>> item)
    {
        epctest::Ambiente::NovaLinha(*amb->dm->TblC100, {{"NUM_DOC", numero}, {"IND_OPER", 1}, {"COD_MOD", "55"},
                                                         {"SER", "1"}, {"DT_DOC", "2024-01-10"}});
        epctest::Ambiente::NovaLinha(*amb->dm->TblC170, item);
    }
    std::vector<TEntradaRelatorio> Recalcular()
    {
        amb->dm->RecalcularCompletoBlocoM(int(arquivo));
        return amb->dm->Relatorio().Entradas();
    }

    std::unique_ptr<epctest::Ambiente> amb;
    qlonglong arquivo = 0;
};

// Every sale at a rate without a code: no contribution row at all, which the layout requires with revenue of CST
// 01, so the validator refuses the file; one entry per CST and rate as the code table compares it (two decimals),
// whatever the number of its documents, with their sums; rates of six decimals named as the ERP keeps them.
TEST_F(ConferenciaBlocoMRecalculo, WithoutAnyContributionRowTheRevenueLeftOutMakesTheFileRefused)
{
    Venda("1", {{"NUM_ITEM", 1}, {"CFOP", "5102"}, {"VL_ITEM", 100}, {"CST_PIS", "01"}, {"VL_BC_PIS", 100},
                {"ALIQ_PIS", 1.8}, {"VL_PIS", 1.8}, {"CST_COFINS", "01"}, {"VL_BC_COFINS", 100},
                {"ALIQ_COFINS", 1.655123}, {"VL_COFINS", 1.66}});
    Venda("2", {{"NUM_ITEM", 1}, {"CFOP", "5102"}, {"VL_ITEM", 50}, {"CST_PIS", "01"}, {"VL_BC_PIS", 50},
                {"ALIQ_PIS", 1.8}, {"VL_PIS", 0.9}, {"CST_COFINS", "01"}, {"VL_BC_COFINS", 50},
                {"ALIQ_COFINS", 1.661}, {"VL_COFINS", 0.83}});

    for (int vez = 0; vez < 2; ++vez) {  // a second recalculation lists the same, once
        SCOPED_TRACE(vez);
        const std::vector<TEntradaRelatorio> entradas = Recalcular();
        EXPECT_EQ(amb->Contar("SELECT COUNT(*) FROM REGISTROM210") + amb->Contar("SELECT COUNT(*) FROM REGISTROM610"),
                  0);
        ASSERT_EQ(entradas.size(), 2u) << Todas(entradas).toStdString();
        const TEntradaRelatorio* pis = Entrada(entradas, QString::fromUtf8("CST 01 à alíquota de 1,80 %"));
        const TEntradaRelatorio* cofins =
            Entrada(entradas, QString::fromUtf8("CST 01 à alíquota de 1,66 % (arredondada a duas casas)"));
        ASSERT_TRUE(pis && cofins) << Todas(entradas).toStdString();
        for (const TEntradaRelatorio* e : {pis, cofins}) {
            EXPECT_TRUE(e->Recusa);
            EXPECT_EQ(e->Ocorrencias.size(), 2u);
            EXPECT_TRUE(e->Motivo.contains(QString::fromUtf8("sem nenhum %1 o arquivo é recusado pelo validador")
                                               .arg(e == pis ? "M210" : "M610")))
                << e->Motivo.toStdString();
        }
        EXPECT_EQ(pis->Total, Currency(2.7));
        EXPECT_TRUE(pis->Motivo.contains(QString::fromUtf8("receita 150,00, base 150,00 e PIS/Pasep 2,70 ficam fora "
                                                           "do M210 e do M200")))
            << pis->Motivo.toStdString();
        EXPECT_TRUE(pis->Motivo.contains(QString::fromUtf8("1,65 % no regime não cumulativo, 0,65 % no cumulativo")));
        EXPECT_EQ(cofins->Total, Currency(2.49));
        EXPECT_TRUE(cofins->Motivo.contains(QString::fromUtf8(
            "7,60 % no regime não cumulativo, 3,00 % (4,00 % numa instituição financeira) no cumulativo")))
            << cofins->Motivo.toStdString();
        // Each document beneath its entry, with its own figures and rate.
        EXPECT_TRUE(pis->Texto().contains(QString::fromUtf8(
            "    Documento modelo 55, série 1, número 2, de 10/01/2024, item 1: C170, CST 01, CFOP 5102: receita "
            "50,00, base 50,00, alíquota de 1,80 %, PIS/Pasep 0,90")))
            << pis->Texto().toStdString();
        for (const char* aliquota : {"alíquota de 1,655123 %, Cofins 1,66", "alíquota de 1,661 %, Cofins 0,83"})
            EXPECT_TRUE(cofins->Texto().contains(QString::fromUtf8(aliquota))) << cofins->Texto().toStdString();
    }
}

// Rates of more decimals than the file writes share the contribution row of the rate the file shows, which gives
// the row its contribution; a sale by quantity of CST 01 (no rate in percent) has no code and is named by its rate
// per unit; a CF-e SAT item off its rate is named with its coupon (its number as the file writes it) and the value its
// base and rate give (0,165 written 0,17, the tie half up), a consolidated one within its items' rounding is not.
TEST_F(ConferenciaBlocoMRecalculo, RowsKeyedByTheRateTheFileShowsAndCouponRowsCheckedAsTheyAreWritten)
{
    TDMSPEDPISCOFINS& dm = *amb->dm;
    Venda("1", {{"NUM_ITEM", 1}, {"CFOP", "5102"}, {"VL_ITEM", 1000}, {"CST_PIS", "01"}, {"VL_BC_PIS", 1000},
                {"ALIQ_PIS", 1.650123}, {"VL_PIS", 16.5}, {"CST_COFINS", "01"}, {"VL_BC_COFINS", 1000},
                {"ALIQ_COFINS", 7.6}, {"VL_COFINS", 76}});
    Venda("2", {{"NUM_ITEM", 1}, {"CFOP", "5102"}, {"VL_ITEM", 1000}, {"CST_PIS", "01"}, {"VL_BC_PIS", 1000},
                {"ALIQ_PIS", 1.650149}, {"VL_PIS", 16.5}, {"CST_COFINS", "01"}, {"VL_BC_COFINS", 1000},
                {"ALIQ_COFINS", 7.6}, {"VL_COFINS", 76}});
    // A CF-e SAT: one item by quantity (CST 01 for COFINS), one at its rate with a PIS off by 5 cents, and a
    // day's consolidation 2 cents off its rate, within the rounding of its 30 reais of items.
    epctest::Ambiente::NovaLinha(*dm.TblC800, {{"NUM_CFE", 77}, {"COD_MOD", "59"}, {"DT_DOC", "2024-01-11"}});
    epctest::Ambiente::NovaLinha(*dm.TblC820, {{"CFOP", "5102"}, {"COD_ITEM", "GAS"}, {"VL_ITEM", 60},
                                               {"CST_PIS", "05"}, {"QUANT_BC_PIS", 10}, {"ALIQ_PIS_QUANT", 0.5},
                                               {"VL_PIS", 5}, {"CST_COFINS", "01"}, {"QUANT_BC_COFINS", 10},
                                               {"ALIQ_COFINS_QUANT", 2}, {"VL_COFINS", 20}});
    epctest::Ambiente::NovaLinha(*dm.TblC810, {{"CFOP", "5102"}, {"COD_ITEM", "CAFE"}, {"VL_ITEM", 10},
                                               {"CST_PIS", "01"}, {"VL_BC_PIS", 10}, {"ALIQ_PIS", 1.65},
                                               {"VL_PIS", 0.22}, {"CST_COFINS", "01"}, {"VL_BC_COFINS", 10},
                                               {"ALIQ_COFINS", 7.6}, {"VL_COFINS", 0.76}});
    epctest::Ambiente::NovaLinha(*dm.TblC860, {{"NR_SAT", "900001"}, {"COD_MOD", "59"}, {"DT_DOC", "2024-01-12"}});
    epctest::Ambiente::NovaLinha(*dm.TblC870, {{"CFOP", "5102"}, {"COD_ITEM", "PAO"}, {"VL_ITEM", 30},
                                               {"CST_PIS", "01"}, {"VL_BC_PIS", 30}, {"ALIQ_PIS", 1.65},
                                               {"VL_PIS", 0.52}, {"CST_COFINS", "01"}, {"VL_BC_COFINS", 30},
                                               {"ALIQ_COFINS", 7.6}, {"VL_COFINS", 2.28}});

    const std::vector<TEntradaRelatorio> entradas = Recalcular();
    const QString todas = Todas(entradas);
    // One PIS row at 1,6501 for both sales, its contribution from that rate: 2000 x 1.6501 % = 33.002; the CF-e
    // items at 1.65 another; COFINS at 7.60.
    EXPECT_EQ(amb->Sped("SELECT GROUP_CONCAT(CONCAT(COD_CONT, '@', 0e0 + ALIQ_PIS, ':', 0e0 + VL_BC_CONT, ':', "
                        "0e0 + VL_CONT_APUR) ORDER BY ALIQ_PIS) FROM REGISTROM210 WHERE COD_CONT = '01'")
                  .toString(),
              "01@1.65:40:0.66,01@1.6501:2000:33");
    EXPECT_FALSE(todas.contains("VL_CONT_APUR")) << todas.toStdString();

    const TEntradaRelatorio* unidade = Entrada(entradas, QString::fromUtf8("CST 01 à alíquota de R$ 2,00 por unidade"));
    ASSERT_NE(unidade, nullptr) << todas.toStdString();
    EXPECT_EQ(unidade->Ocorrencias[0]->Registro, "M610");
    EXPECT_FALSE(unidade->Recusa);  // the other sales have their M610
    EXPECT_TRUE(unidade->Motivo.contains(QString::fromUtf8("e Cofins 20,00"))) << unidade->Motivo.toStdString();

    const QString notas = vireo::test::NotasDoRelatorio(dm.Relatorio());
    EXPECT_TRUE(notas.contains(QString::fromUtf8(
        "Documento modelo 59, número 000077, de 11/01/2024 - registro C810, campo VL_PIS, valor \"0,22\": produto CAFE, "
        "CST 01, CFOP 5102: base 10,00 × 1,6500 % = 0,17")))
        << notas.toStdString();
    EXPECT_FALSE(notas.contains("registro C870")) << notas.toStdString();
    EXPECT_FALSE(notas.contains("registro C820")) << notas.toStdString();
}

} // namespace
