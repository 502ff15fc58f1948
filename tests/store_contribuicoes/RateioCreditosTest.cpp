// The credits of a month with purchases of every CST of credit (50, and the shared 53 to 56) and sales taxed (CST
// 01 at the basic rates, and at the cumulative ones), untaxed (CST 06, of amounts of four decimals) and exported
// (CST 08, CFOP 7102), under both apportionments (0110 IND_APRO_CRED 1 and 2), both incidences (COD_INC_TRIB 1 and
// 3) and both forms of the file, generated and recalculated: 0111 is the month's revenue as block M declares it;
// each base is credited once, under the codes of its CST's groups, by the revenue shares of the guide's worked
// example; the credits are deducted from the non-cumulative contribution, code after code up to it; M400 is the sum
// of its M410 as written. Every figure is checked against the test's own sums over the ERP.
#include "RecalculoComoOComando.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "app/uFrmSPED.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "platform/core/NumberFormat.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <map>

namespace {

using geracaotest::Ambiente;

// June 2024. Entry 96001 from the supplier: one item of each CST of credit at 1.65 % / 7.6 %. Own NF-e 96101 to
// the customer: CST 01 at the basic rates, CST 01 at the cumulative ones, CST 06 of two products at amounts of four
// decimals (a half cent each, which each detail rounds half up, as every amount is written), and an export of CST
// 08.
const char* const kJunho[] = {
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES (9903, '7102', 'Exportacao', 1)",
    "UPDATE PRODUTO SET NATUREZARECEITA = '403' WHERE PRODUTO_CONTROLE = 99001",
    "UPDATE PRODUTO SET NATUREZARECEITA = '999' WHERE PRODUTO_CONTROLE = 99002",
    "INSERT INTO PRODUTOCODIGO (PRODUTOCODIGO_CONTROLE, PRODUTO_CONTROLE, CODIGO, STATUS) VALUES "
    "(96101, 99001, '7891000315507', 1), (96102, 99002, 'ARR-01', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(96001, 0, 0, 1, 1, 99001, 9901, '55', '1', 6001, '2024-06-10 10:00:00', NULL), "
    "(96101, 3, 0, 3, 1, 99002, 9902, '55', '1', 6101, '2024-06-12 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, "
    "ALIQUOTAPISENTRADA, VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA) VALUES "
    "(96011, 96001, 99001, 9902, 9901, 1, '7891000315507', 1, 1000, '50', '50', '50', '50', 1000, 1.65, 16.5, "
    "1000, 7.6, 76), "
    "(96012, 96001, 99001, 9902, 9901, 1, '7891000315507', 1, 2000, '53', '53', '53', '53', 2000, 1.65, 33, "
    "2000, 7.6, 152), "
    "(96013, 96001, 99001, 9902, 9901, 1, '7891000315507', 1, 3000, '54', '54', '54', '54', 3000, 1.65, 49.5, "
    "3000, 7.6, 228), "
    "(96014, 96001, 99002, 9902, 9901, 1, 'ARR-01', 1, 4000, '55', '55', '55', '55', 4000, 1.65, 66, 4000, 7.6, "
    "304), "
    "(96015, 96001, 99002, 9902, 9901, 1, 'ARR-01', 1, 5000, '56', '56', '56', '56', 5000, 1.65, 82.5, 5000, 7.6, "
    "380)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(96111, 96101, 99001, 9902, 1, '7891000315507', 1, 6000, '01', 6000, 1.65, 99, '01', 6000, 7.6, 456), "
    "(96112, 96101, 99002, 9902, 1, 'ARR-01', 1, 2000, '01', 2000, 0.65, 13, '01', 2000, 3, 60), "
    "(96113, 96101, 99001, 9902, 1, '7891000315507', 1, 1000.005, '06', 0, 0, 0, '06', 0, 0, 0), "
    "(96114, 96101, 99002, 9902, 1, 'ARR-01', 1, 2000.005, '06', 0, 0, 0, '06', 0, 0, 0), "
    "(96115, 96101, 99001, 9903, 1, '7891000315507', 1, 1000, '08', 0, 0, 0, '08', 0, 0, 0)",
};

// July 2024, a month whose credit is smaller than its contribution. Entry 97001 from the supplier: CST 50 and CST 56
// at 1.65 % / 7.6 % (100,00 each), and 100 units of a product credited by unit (0,1234 and 0,5678 reais a unit, no
// rate in percent). Own NF-e 97101 to the customer: 30.000,00 taxed (CST 01), 30.000,00 untaxed (CST 06) and
// 30.000,00 sold to a commercial exporter for export (CFOP 5501, CST 08): the three kinds of revenue alike, so that
// the CST 56 base does not divide into three equal cents.
const char* const kJulho[] = {
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(9904, '5501', 'Remessa de producao com fim especifico de exportacao', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(97001, 0, 0, 1, 1, 99001, 9901, '55', '1', 7001, '2024-07-10 10:00:00', NULL), "
    "(97101, 3, 0, 3, 1, 99002, 9902, '55', '1', 7101, '2024-07-12 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, "
    "ALIQUOTAPISENTRADA, VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA) VALUES "
    "(97011, 97001, 99001, 9902, 9901, 1, '7891000315507', 1, 100, '50', '50', '50', '50', 100, 1.65, 1.65, 100, "
    "7.6, 7.6), "
    "(97012, 97001, 99002, 9902, 9901, 1, 'ARR-01', 1, 100, '56', '56', '56', '56', 100, 1.65, 1.65, 100, 7.6, 7.6)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, "
    "QUANTIDADEPISENTRADA, ALIQUOTAREAISPISENTRADA, VALORPISENTRADA, QUANTVENDPISSTENTRADA, "
    "ALIQUOTAREAISPISSTENTRADA, VALORPISSTENTRADA, QUANTIDADECOFINSENTRADA, ALIQUOTAREAISCOFINSENTRADA, "
    "VALORCOFINSENTRADA, QUANTVENDCOFINSSTENTRADA, ALIQUOTAREAISCOFINSSTENTRADA, VALORCOFINSSTENTRADA) VALUES "
    "(97013, 97001, 99001, 9902, 9901, 1, '7891000315507', 100, 500, '50', '50', '50', '50', 100, 0.1234, 12.34, "
    "100, 0.1234, 12.34, 100, 0.5678, 56.78, 100, 0.5678, 56.78)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(97111, 97101, 99001, 9902, 1, '7891000315507', 1, 30000, '01', 30000, 1.65, 495, '01', 30000, 7.6, 2280), "
    "(97112, 97101, 99002, 9902, 1, 'ARR-01', 1, 30000, '06', 0, 0, 0, '06', 0, 0, 0), "
    "(97113, 97101, 99001, 9904, 1, '7891000315507', 1, 30000, '08', 0, 0, 0, '08', 0, 0, 0)",
};

// What the month's ERP items give, in cents: the revenue of each kind and the credit base of each CST.
struct TMes {
    qint64 Tributada = 0, NaoTributada = 0, Exportacao = 0, Cumulativa = 0;
    std::map<QString, qint64> Bases;
    qint64 Total() const { return Tributada + NaoTributada + Exportacao + Cumulativa; }
};

// The credit bases of a filing per tax: code, CST and the M105 figures, in cents.
struct TDetalhe {
    qint64 Total = 0, Cumulativa = 0, NaoCumulativa = 0, Base = 0;
    bool operator==(const TDetalhe&) const = default;
};
std::ostream& operator<<(std::ostream& o, const TDetalhe& d)
{
    return o << "{TOT " << d.Total << ", CUM " << d.Cumulativa << ", NC " << d.NaoCumulativa << ", BC " << d.Base
             << "}";
}
using TDetalhes = std::map<std::pair<QString, QString>, TDetalhe>;

qint64 Arredondado(double centavos) { return std::llround(centavos); }

class RateioCreditos : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kJunho)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
    }

    static QSqlQuery Consulta(const char* conexao, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conexao));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        return q;
    }

    // The ERP's month by the test's own queries: the issued items by CST, rate and CFOP (each amount as the file
    // writes it, per detail: the untaxed revenue of each product apart, by its nature of revenue), the entries'
    // bases by CST.
    static TMes DoERP(int incidencia)
    {
        TMes mes;
        QSqlQuery q = Consulta(geracaotest::kErpConn,
                               "SELECT I.PISCST, I.PISALIQUOTA, C.CODIGO, I.PRODUTO_CONTROLE, I.VALORTOTAL, "
                               "CAST(I.VALORTOTAL * 10000 AS SIGNED) FROM NFITEM I JOIN CFOP C USING (CFOP_CONTROLE) "
                               "WHERE I.NF_CONTROLE = 96101 AND I.STATUS = 1");
        std::map<QString, qint64> semContribuicao;  // per CST and product (nature), in ten-thousandths
        while (q.next()) {
            const QString cst = q.value(0).toString();
            const double aliquota = q.value(1).toDouble(), valor = q.value(4).toDouble();
            if (cst == "01" && std::fabs(aliquota - 1.65) < 1e-9)
                mes.Tributada += Arredondado(valor * 100);
            else if (cst == "01" && incidencia == 3)  // 0.65: the cumulative code 51 only with both regimes
                mes.Cumulativa += Arredondado(valor * 100);
            else if (q.value(2).toString().startsWith('7'))
                mes.Exportacao += Arredondado(valor * 100);
            else if (cst != "01")
                semContribuicao[cst + q.value(3).toString()] += q.value(5).toLongLong();
        }
        // Each detail as written: half a cent up.
        for (const auto& [chave, valor] : semContribuicao)
            mes.NaoTributada += (valor + 50) / 100;
        q = Consulta(geracaotest::kErpConn,
                     "SELECT PISCSTENTRADA, SUM(BASEPISENTRADA) FROM NFITEM WHERE NF_CONTROLE = 96001 AND STATUS = 1 "
                     "GROUP BY PISCSTENTRADA");
        while (q.next())
            mes.Bases[q.value(0).toString()] = Arredondado(q.value(1).toDouble() * 100);
        return mes;
    }

    // The guide's worked example: the cumulative part by the cumulative revenue over the total (both regimes only),
    // the rest split among the CST's groups by their revenue over the revenue of its groups.
    static TDetalhes Esperados(const TMes& mes, int incidencia)
    {
        static const std::map<QString, std::vector<int>> kGrupos = {
            {"50", {1}}, {"53", {1, 2}}, {"54", {1, 3}}, {"55", {2, 3}}, {"56", {1, 2, 3}}};
        const auto receita = [&mes](int g) {
            return g == 1 ? mes.Tributada : g == 2 ? mes.NaoTributada : mes.Exportacao;
        };
        TDetalhes esperados;
        for (const auto& [cst, base] : mes.Bases) {
            const qint64 cum = incidencia == 3 ? Arredondado(double(base) * mes.Cumulativa / mes.Total()) : 0;
            const qint64 nc = base - cum;
            const std::vector<int>& grupos = kGrupos.at(cst);
            qint64 soma = 0;
            for (const int g : grupos)
                soma += receita(g);
            qint64 dado = 0;
            for (size_t k = 0; k < grupos.size(); ++k) {
                const qint64 parte = k + 1 == grupos.size() ? nc - dado : Arredondado(double(nc) * receita(grupos[k]) / soma);
                dado += parte;
                esperados[{QString::number(grupos[k]) + "01", cst}] = {base, cum, nc, parte};
            }
        }
        return esperados;
    }

    static TDetalhes Detalhes(int id, bool cofins)
    {
        const QString t = cofins ? "COFINS" : "PIS";
        QSqlQuery q = Consulta(
            geracaotest::kSpedConn,
            QStringLiteral("SELECT M.COD_CRED, D.CST_%1, ROUND(D.VL_BC_%1_TOT * 100), ROUND(D.VL_BC_%1_CUM * 100), "
                           "ROUND(D.VL_BC_%1_NC * 100), ROUND(D.VL_BC_%1 * 100) FROM REGISTROM%2 M JOIN REGISTROM%3 D "
                           "USING (RegistroM%2Id) WHERE M.Registro0000Id = %4")
                .arg(t, cofins ? "500" : "100", cofins ? "505" : "105")
                .arg(id));
        TDetalhes d;
        while (q.next()) {
            TDetalhe& x = d[{q.value(0).toString(), q.value(1).toString()}];
            x.Total += q.value(2).toLongLong();
            x.Cumulativa += q.value(3).toLongLong();
            x.NaoCumulativa += q.value(4).toLongLong();
            x.Base += q.value(5).toLongLong();
        }
        return d;
    }

    double Sped(const QString& sql) const { return amb.SpedNum(sql); }

    // Block M and 0111 of `id` against the month.
    void Conferir(int id, int apropriacao, int incidencia, const geracao::TRelatorioGeracao& relatorio) const
    {
        const TMes mes = DoERP(incidencia);
        const QString w = QStringLiteral(" FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id);
        // 0111: the contributions' revenue and the revenue without contribution, the exports apart.
        if (apropriacao == 2) {
            EXPECT_EQ(Arredondado(Sped("SELECT R0111REC_BRU_NCUM_TRIB_MI * 100" + w)), mes.Tributada);
            EXPECT_EQ(Arredondado(Sped("SELECT `R0111REC_BRU_ NCUM_NT_MI` * 100" + w)), mes.NaoTributada);
            EXPECT_EQ(Arredondado(Sped("SELECT `R0111REC_BRU_ NCUM_EXP` * 100" + w)), mes.Exportacao);
            EXPECT_EQ(Arredondado(Sped("SELECT R0111REC_BRU_CUM * 100" + w)), mes.Cumulativa);
            EXPECT_EQ(Arredondado(Sped("SELECT R0111REC_BRU_TOTAL * 100" + w)), mes.Total());
            EXPECT_EQ(Arredondado(Sped(QStringLiteral("SELECT SUM(R.VL_REC_BRT) * 100 FROM REGISTROM210 R JOIN "
                                                      "REGISTROM200 M USING (RegistroM200Id) WHERE M.Registro0000Id "
                                                      "= %1")
                                           .arg(id))),
                      mes.Tributada + mes.Cumulativa);
        } else {
            EXPECT_EQ(Sped("SELECT COALESCE(R0111REC_BRU_TOTAL, 0)" + w), 0);
        }
        // Every M400 is the sum of its M410 as written, to the cent.
        EXPECT_EQ(amb.SpedNum(QStringLiteral(
                      "SELECT COUNT(*) FROM REGISTROM400 M WHERE M.Registro0000Id = %1 AND M.VL_TOT_REC <> (SELECT "
                      "SUM(ROUND(D.VL_REC, 2)) FROM REGISTROM410 D WHERE D.RegistroM400Id = M.RegistroM400Id)")
                                    .arg(id)),
                  0);
        EXPECT_EQ(Arredondado(Sped(QStringLiteral("SELECT SUM(VL_TOT_REC) * 100 FROM REGISTROM400 WHERE "
                                                  "Registro0000Id = %1")
                                       .arg(id))),
                  mes.NaoTributada + mes.Exportacao);

        const TDetalhes esperados = Esperados(mes, incidencia);
        for (const bool cofins : {false, true}) {
            SCOPED_TRACE(cofins ? "COFINS" : "PIS");
            EXPECT_EQ(Detalhes(id, cofins), esperados);
            // Each code's base is the sum of its details', its credit that base at the rate.
            const QString m = cofins ? "M500" : "M100", d = cofins ? "M505" : "M105", t = cofins ? "COFINS" : "PIS";
            const double aliquota = cofins ? 7.6 : 1.65;
            QSqlQuery q = Consulta(geracaotest::kSpedConn,
                                   QStringLiteral("SELECT M.COD_CRED, M.ALIQ_%1, M.VL_BC_%1, M.VL_CRED, M.VL_CRED_DISP, "
                                                  "M.IND_DESC_CRED, M.VL_CRED_DESC, M.SLD_CRED, (SELECT SUM(D.VL_BC_%1) "
                                                  "FROM REGISTRO%2 D WHERE D.Registro%3Id = M.Registro%3Id) FROM "
                                                  "REGISTRO%3 M WHERE M.Registro0000Id = %4 ORDER BY M.COD_CRED")
                                       .arg(t, d, m)
                                       .arg(id));
            // The month's non-cumulative contribution, the taxed revenue at the basic rate.
            const double contribuicao = Sped(QStringLiteral("SELECT VL_TOT_CONT_NC_PER FROM REGISTRO%1 WHERE "
                                                            "Registro0000Id = %2")
                                                 .arg(cofins ? "M600" : "M200")
                                                 .arg(id));
            EXPECT_NEAR(contribuicao, mes.Tributada * aliquota / 10000, 0.005);
            // The credits go against it code after code, 1xx first, up to it, under either incidence: each code's
            // credit as the file writes it, the rest its balance.
            double creditos = 0, descontados = 0, resta = contribuicao;
            int codigos = 0;
            while (q.next()) {
                ++codigos;
                SCOPED_TRACE(q.value(0).toString().toStdString());
                EXPECT_DOUBLE_EQ(q.value(1).toDouble(), aliquota);
                EXPECT_NEAR(q.value(2).toDouble(), q.value(8).toDouble(), 0.005);
                EXPECT_NEAR(q.value(3).toDouble(), std::round(q.value(2).toDouble() * aliquota) / 100, 0.006);
                const double credito = std::rint(q.value(4).toDouble() * 100) / 100;
                const double desconto = std::min(credito, resta);
                resta -= desconto;
                EXPECT_NEAR(q.value(6).toDouble(), desconto, 0.005);
                EXPECT_EQ(q.value(5).toInt(), std::fabs(desconto - credito) < 0.005 ? 0 : 1);
                EXPECT_NEAR(q.value(7).toDouble(), credito - desconto, 0.005);
                creditos += q.value(4).toDouble();
                descontados += q.value(6).toDouble();
            }
            EXPECT_EQ(codigos, 3);  // 101, 201, 301: one per group at one rate
            EXPECT_GT(creditos, contribuicao);  // the month's credit is larger than its contribution
            const double esperado = std::min(creditos, contribuicao);
            EXPECT_NEAR(descontados, esperado, 0.005);
            EXPECT_NEAR(Sped(QStringLiteral("SELECT VL_TOT_CRED_DESC FROM REGISTRO%1 WHERE Registro0000Id = %2")
                                 .arg(cofins ? "M600" : "M200")
                                 .arg(id)),
                        esperado, 0.005);
            EXPECT_NEAR(Sped(QStringLiteral("SELECT VL_TOT_CONT_NC_DEV FROM REGISTRO%1 WHERE Registro0000Id = %2")
                                 .arg(cofins ? "M600" : "M200")
                                 .arg(id)),
                        contribuicao - esperado, 0.005);
        }

        // The report: the shares a direct appropriation replaces, once; what was deducted and carried, once per tax.
        int rateio = 0, descontado = 0;
        for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias()) {
            const QString t = o.Providencia;
            if (t.contains(QString::fromUtf8("apropriação direta dos créditos"))) {
                ++rateio;
                EXPECT_TRUE(t.contains(QString::fromUtf8("receita tributada no mercado interno 6.000,00")))
                    << t.toStdString();
                EXPECT_TRUE(t.contains(QString::fromUtf8("de exportação 1.000,00"))) << t.toStdString();
                EXPECT_TRUE(t.contains(QString::fromUtf8("\"Registro M105\""))) << t.toStdString();
            }
            if (t.contains(QString::fromUtf8("descontado da contribuição não cumulativa")))
                ++descontado;
        }
        EXPECT_EQ(rateio, apropriacao == 1 ? 1 : 0) << relatorio.Texto().toStdString();
        EXPECT_EQ(descontado, 2) << relatorio.Texto().toStdString();
    }

    Ambiente amb;
};

TEST_F(RateioCreditos, EachBaseIsCreditedOnceByTheRevenueSharesOfTheMonth)
{
    // The fixture's own figures, so that a wrong query cannot pass unseen.
    const TMes tres = DoERP(3);
    EXPECT_EQ(tres.Tributada, 600000);
    EXPECT_EQ(tres.Cumulativa, 200000);
    EXPECT_EQ(tres.NaoTributada, 300002);  // 1.000,005 and 2.000,005 written 1.000,01 and 2.000,01, each half up
    EXPECT_EQ(tres.Exportacao, 100000);
    // The guide's CST 56 under one regime: 5.000,00 by 6.000,00 : 3.000,02 : 1.000,00, so 2.999,994, 1.500,007 and
    // what is left, 500,00.
    const TDetalhes um = Esperados(DoERP(1), 1);
    EXPECT_EQ(um.at({"101", "56"}).Base, 299999);
    EXPECT_EQ(um.at({"201", "56"}).Base, 150001);
    EXPECT_EQ(um.at({"301", "56"}).Base, 50000);
    EXPECT_EQ(um.at({"101", "54"}).Base, 257143);  // 3.000,00 x 6.000 / 7.000

    const TMessageBoxHook anterior = SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    struct Caso {
        int apropriacao, incidencia, forma;
    };
    for (const Caso c : {Caso{2, 1, 2}, Caso{2, 3, 2}, Caso{1, 1, 2}, Caso{1, 3, 1}, Caso{2, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << "IND_APRO_CRED " << c.apropriacao << ", COD_INC_TRIB " << c.incidencia
                                        << ", forma " << c.forma);
        const TDateTime ini = EncodeDate(2024, 6, 1), fim = EncodeDate(2024, 6, 30);
        auto geracao = std::make_unique<TDMSPEDPISCOFINS>();
        geracao->_AbreQuery(ini, fim, true);
        const int id = geracao->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), c.forma, c.apropriacao, "1", "9",
                                                      c.incidencia, 0, false, true);
        ASSERT_GT(id, 0);
        {
            SCOPED_TRACE("geração");
            Conferir(id, c.apropriacao, c.incidencia, geracao->Relatorio());
        }
        geracao.reset();

        auto recalculo = epctest::RecalcularComoOComando(id);
        SCOPED_TRACE("recálculo");
        Conferir(id, c.apropriacao, c.incidencia, recalculo->Relatorio());
    }
    SetMessageBoxHook(anterior);
}

// July: 0111 counts the sale to a commercial exporter as export revenue; the CST 56 base of 100,00 by 1 : 1 : 1 is
// 33,33, 33,33 and, the remainder cent to the last, 33,34; the product credited by unit goes to code 103 with its
// quantity and rate in reais; and the month's credit, smaller than its contribution, is deducted whole. Both forms,
// generated and recalculated, every figure from the test's own sums over the ERP.
TEST_F(RateioCreditos, ASmallerCreditIsDeductedWholeSharesKeepTheirRemainderAndAUnitCreditIsByUnit)
{
    for (const char* sql : kJulho)
        amb.ExecErp(QString::fromUtf8(sql));
    const auto erp = [](const QString& sql) {
        QSqlQuery q = Consulta(geracaotest::kErpConn, sql);
        EXPECT_TRUE(q.next()) << sql.toStdString();
        return q.value(0).toDouble();
    };
    const QString vendas = "SELECT SUM(I.VALORTOTAL) FROM NFITEM I JOIN CFOP C USING (CFOP_CONTROLE) WHERE "
                           "I.NF_CONTROLE = 97101 AND I.STATUS = 1 AND ";
    // 0111 field 04: goods abroad and sales for export through a commercial exporter.
    const double exportacao =
        erp(vendas + "I.PISCST = '08' AND (C.CODIGO LIKE '7%' OR C.CODIGO IN ('5501', '5502', '6501', '6502'))");
    const double naoTributada = erp(vendas + "I.PISCST = '06'");
    const double tributada = erp(vendas + "I.PISCST = '01' AND I.PISALIQUOTA = 1.65");
    EXPECT_DOUBLE_EQ(exportacao, 30000);  // the fixture's own figures, so that a wrong query cannot pass unseen
    EXPECT_DOUBLE_EQ(naoTributada, 30000);
    // The shared base by the guide's rule, in cents: each share rounded but the last, which takes the rest.
    const qint64 base56 =
        Arredondado(erp("SELECT SUM(BASEPISENTRADA) FROM NFITEM WHERE NF_CONTROLE = 97001 AND PISCSTENTRADA = '56'") *
                    100);
    const double receitas[] = {tributada, naoTributada, exportacao};
    std::vector<qint64> partes;
    qint64 dado = 0, arredondadas = 0;
    for (int k = 0; k < 3; ++k) {
        const qint64 parte = Arredondado(double(base56) * receitas[k] / (tributada + naoTributada + exportacao));
        arredondadas += parte;
        partes.push_back(k == 2 ? base56 - dado : parte);
        dado += parte;
    }
    ASSERT_NE(arredondadas, base56) << "the shares must leave a remainder cent";
    EXPECT_EQ(partes, (std::vector<qint64>{3333, 3333, 3334}));
    // The credit by unit: the entry's quantity and rates in reais.
    const QString porUnidade =
        "SELECT %1 FROM NFITEM WHERE NF_CONTROLE = 97001 AND BASEPISENTRADA IS NULL AND ALIQUOTAREAISPISENTRADA > 0";
    const double quantidade = erp(porUnidade.arg("SUM(QUANTIDADEPISENTRADA)"));
    const double reais[2] = {erp(porUnidade.arg("MAX(ALIQUOTAREAISPISENTRADA)")),
                             erp(porUnidade.arg("MAX(ALIQUOTAREAISCOFINSENTRADA)"))};
    EXPECT_DOUBLE_EQ(quantidade, 100);

    const TMessageBoxHook anterior = SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    for (const int forma : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "forma " << forma);
        const TDateTime ini = EncodeDate(2024, 7, 1), fim = EncodeDate(2024, 7, 31);
        auto geracao = std::make_unique<TDMSPEDPISCOFINS>();
        geracao->_AbreQuery(ini, fim, true);
        const int id = geracao->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), forma, 2, "1", "9", 1, 0, false, true);
        ASSERT_GT(id, 0);
        geracao.reset();
        for (const bool recalculado : {false, true}) {
            SCOPED_TRACE(recalculado ? "recálculo" : "geração");
            if (recalculado)
                epctest::RecalcularComoOComando(id);
            const QString w = QStringLiteral(" FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id);
            EXPECT_NEAR(Sped("SELECT `R0111REC_BRU_ NCUM_EXP`" + w), exportacao, 0.005);
            EXPECT_NEAR(Sped("SELECT `R0111REC_BRU_ NCUM_NT_MI`" + w), naoTributada, 0.005);
            EXPECT_NEAR(Sped("SELECT R0111REC_BRU_NCUM_TRIB_MI" + w), tributada, 0.005);
            for (const bool cofins : {false, true}) {
                SCOPED_TRACE(cofins ? "COFINS" : "PIS");
                const QString t = cofins ? "COFINS" : "PIS", m = cofins ? "M500" : "M100", d = cofins ? "M505" : "M105";
                const QString detalhes = QStringLiteral(" FROM REGISTRO%1 D JOIN REGISTRO%2 M USING (Registro%2Id) "
                                                        "WHERE M.Registro0000Id = %3 AND ")
                                             .arg(d, m)
                                             .arg(id);
                int k = 0;
                for (const char* codigo : {"101", "201", "301"}) {
                    SCOPED_TRACE(codigo);
                    EXPECT_EQ(Arredondado(Sped(QStringLiteral("SELECT D.VL_BC_%1 * 100").arg(t) + detalhes +
                                               QStringLiteral("D.CST_%1 = '56' AND M.COD_CRED = '%2'").arg(t, codigo))),
                              partes[k++]);
                }
                // By unit: code 103, its quantity and rate in reais, no base or rate in percent.
                const QString m103 = QStringLiteral(" FROM REGISTRO%1 WHERE Registro0000Id = %2 AND COD_CRED = '103'")
                                         .arg(m)
                                         .arg(id);
                EXPECT_NEAR(Sped(QStringLiteral("SELECT QUANT_BC_%1").arg(t) + m103), quantidade, 1e-9);
                EXPECT_NEAR(Sped(QStringLiteral("SELECT ALIQ_%1_QUANT").arg(t) + m103), reais[cofins], 1e-9);
                EXPECT_NEAR(Sped("SELECT VL_CRED" + m103), quantidade * reais[cofins], 1e-9);
                // The guide leaves them blank.
                EXPECT_TRUE(amb.Sped(QStringLiteral("SELECT VL_BC_%1").arg(t) + m103).isNull());
                EXPECT_TRUE(amb.Sped(QStringLiteral("SELECT ALIQ_%1").arg(t) + m103).isNull());
                EXPECT_NEAR(Sped(QStringLiteral("SELECT D.QUANT_BC_%1_TOT").arg(t) + detalhes + "M.COD_CRED = '103'"),
                            quantidade, 1e-9);
                EXPECT_NEAR(Sped(QStringLiteral("SELECT D.QUANT_BC_%1").arg(t) + detalhes + "M.COD_CRED = '103'"),
                            quantidade, 1e-9);
                // The whole credit, as the file writes each code's, is deducted: nothing is left.
                const double aliquota = cofins ? 7.6 : 1.65;
                const double contribuicao = std::round(tributada * aliquota) / 100;
                QSqlQuery q = Consulta(geracaotest::kSpedConn,
                                       QStringLiteral("SELECT COD_CRED, VL_CRED_DISP, IND_DESC_CRED, VL_CRED_DESC, "
                                                      "SLD_CRED FROM REGISTRO%1 WHERE Registro0000Id = %2")
                                           .arg(m)
                                           .arg(id));
                double creditos = 0;
                int codigos = 0;
                while (q.next()) {
                    SCOPED_TRACE(q.value(0).toString().toStdString());
                    ++codigos;
                    const double credito = std::rint(q.value(1).toDouble() * 100) / 100;
                    creditos += credito;
                    EXPECT_EQ(q.value(2).toInt(), 0);
                    EXPECT_NEAR(q.value(3).toDouble(), credito, 1e-9);
                    EXPECT_NEAR(q.value(4).toDouble(), 0, 1e-9);
                }
                EXPECT_EQ(codigos, 4);  // 101, 103, 201, 301
                EXPECT_LT(creditos, contribuicao);
                const QString m200 = QStringLiteral(" FROM REGISTRO%1 WHERE Registro0000Id = %2")
                                         .arg(cofins ? "M600" : "M200")
                                         .arg(id);
                EXPECT_NEAR(Sped("SELECT VL_TOT_CONT_NC_PER" + m200), contribuicao, 1e-9);
                EXPECT_NEAR(Sped("SELECT VL_TOT_CRED_DESC" + m200), creditos, 1e-9);
                for (const char* campo : {"VL_TOT_CONT_NC_DEV", "VL_CONT_NC_REC", "VL_TOT_CONT_REC"})
                    EXPECT_NEAR(Sped(QStringLiteral("SELECT %1").arg(campo) + m200), contribuicao - creditos, 1e-9)
                        << campo;
            }
        }
    }
    SetMessageBoxHook(anterior);
}

// The file writes blank the fields the guide leaves blank, whatever the code: the base in value and the rate in
// percent of a credit by unit (103), the quantity and the rate in reais of a credit by percent (101, and 108 of an
// import). July with an import of CFOP 3102 beside, every figure from the test's own sums over the ERP.
TEST_F(RateioCreditos, TheFileLeavesBlankTheBaseACreditDoesNotUse)
{
    for (const char* sql : kJulho)
        amb.ExecErp(QString::fromUtf8(sql));
    amb.ExecErp("INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
                "(9907, '3102', 'Compra para comercializacao do exterior', 1)");
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, "
                "STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, "
                "BASEPISENTRADA, ALIQUOTAPISENTRADA, VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, "
                "VALORCOFINSENTRADA) VALUES (97014, 97001, 99002, 9902, 9907, 1, 'ARR-01', 1, 2000, '50', '50', "
                "'50', '50', 2000, 1.65, 33, 2000, 7.6, 152)");
    const auto erp = [this](const QString& sql) { return amb.Erp(sql).toDouble(); };
    const auto texto = [](double valor, int casas) {
        return FormatFixedRaw4(std::llround(valor * 10000), casas, false);
    };
    const QString porUnidade =
        "SELECT %1 FROM NFITEM WHERE NF_CONTROLE = 97001 AND BASEPISENTRADA IS NULL AND ALIQUOTAREAISPISENTRADA > 0";
    const QString importacao = "SELECT %1 FROM NFITEM WHERE NFITEM_CONTROLE = 97014";

    const TMessageBoxHook anterior = SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    const TDateTime ini = EncodeDate(2024, 7, 1), fim = EncodeDate(2024, 7, 31);
    auto modulo = std::make_unique<TDMSPEDPISCOFINS>();
    modulo->_AbreQuery(ini, fim, true);
    const int id = modulo->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), 2, 2, "1", "9", 1, 0, false, true);
    ASSERT_GT(id, 0);
    modulo.reset();

    // "Salvar arquivo" of the filing, as the editor does it.
    Dataset& lista = *amb.janela->qryRegistro0000;
    lista.Close();
    lista.Open();
    ASSERT_TRUE(lista.Locate("Registro0000Id", id));
    modulo = std::make_unique<TDMSPEDPISCOFINS>();
    modulo->Tbl0000->Open();
    modulo->Tbl0000->SetFilter(QStringLiteral("[Registro0000Id] = %1").arg(id));
    modulo->Tbl0000->SetFiltered(true);
    for (Dataset* ds : modulo->RegisterDatasets())
        ds->Open();
    QTemporaryDir pasta;
    TArquivoSpeedFiscalPISCOFINS saida(*modulo, pasta.path());
    QFile f(saida.SalvarArquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    SetMessageBoxHook(anterior);

    for (const bool cofins : {false, true}) {
        SCOPED_TRACE(cofins ? "COFINS" : "PIS");
        const QString t = cofins ? "COFINS" : "PIS", registro = cofins ? "M500" : "M100";
        const auto linha = [&](const char* codigo) {
            const QStringList l = linhas.filter(QStringLiteral("|%1|%2|").arg(registro, codigo));
            EXPECT_EQ(l.size(), 1) << codigo;
            return l.value(0);
        };
        const double reais =
            erp(porUnidade.arg(cofins ? "MAX(ALIQUOTAREAISCOFINSENTRADA)" : "MAX(ALIQUOTAREAISPISENTRADA)"));
        const double quantidade = erp(porUnidade.arg("SUM(QUANTIDADEPISENTRADA)"));
        const double aliquota = cofins ? 7.6 : 1.65;
        EXPECT_TRUE(linha("103").startsWith(
            QStringLiteral("|%1|103|0|||%2|%3|").arg(registro, texto(quantidade, 3), texto(reais, 4))))
            << linha("103").toStdString();
        EXPECT_TRUE(linha("108").startsWith(
            QStringLiteral("|%1|108|0|%2|%3|||").arg(registro,
                                                     texto(erp(importacao.arg(cofins ? "BASECOFINSENTRADA"
                                                                                     : "BASEPISENTRADA")), 2),
                                                     texto(aliquota, 4))))
            << linha("108").toStdString();
        // The domestic credit: its base (CST 50 and its share of CST 56) and rate, no quantity.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\|%1\\|101\\|0\\|[0-9]+,[0-9]{2}\\|%2\\|\\|\\|")
                                           .arg(registro, texto(aliquota, 4)))
                        .match(linha("101"))
                        .hasMatch())
            << linha("101").toStdString();
    }
}

} // namespace
