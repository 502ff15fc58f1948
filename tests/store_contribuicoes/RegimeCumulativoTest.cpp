// A company taxed only in the cumulative regime (0110 COD_INC_TRIB 2) whose ERP books its purchases under CSTs of
// credit: the regime gives none, so the filing has no M100/M105/M500/M505, M200/M600 deduct nothing, and no note
// proposes an apportionment, a deduction or the reversal of a returned purchase's credit; the entries are named
// once per CST, with their count, bases and credits as the test's own sums over the ERP give them, and keep the
// ERP's CST in their registers. Both forms of the file, generated and recalculated; the same month under the
// non-cumulative regime credits it and names all that.
#include "ArquivosSalvos.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "platform/core/Currency.h"
#include "platform/core/NumberFormat.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using geracaotest::Ambiente;

// June 2024. Entry 98001 from the supplier (model 55): CST 50 (twice), the shared 53 and 56 at 1.65 % / 7.6 %, and a
// fixed asset (CFOP 1551) under CST 50. Own NF-e 98101: a sale at the cumulative rates (CST 01, 0.65 % / 3 %), an
// exempt one (CST 07), and a return of a purchase (CFOP 5202) the ERP does not tie to its entry.
const char* const kJunho[] = {
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(9905, '1551', 'Compra de bem para o ativo imobilizado', 1), (9906, '5202', 'Devolucao de compra', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98001, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 8001, '2024-06-10 10:00:00', NULL), "
    "(98101, 3, 0, 3, 1, 1, 99002, 9902, '55', '1', 8101, '2024-06-12 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, "
    "ALIQUOTAPISENTRADA, VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA) VALUES "
    "(98011, 98001, 99001, 9902, 9901, 1, '7891000315507', 1, 1000, '50', '50', '50', '50', 1000, 1.65, 16.5, "
    "1000, 7.6, 76), "
    "(98012, 98001, 99002, 9902, 9901, 1, 'ARR-01', 1, 2000, '50', '50', '50', '50', 2000, 1.65, 33, 2000, 7.6, "
    "152), "
    "(98013, 98001, 99001, 9902, 9901, 1, '7891000315507', 1, 3000, '53', '53', '53', '53', 3000, 1.65, 49.5, "
    "3000, 7.6, 228), "
    "(98014, 98001, 99002, 9902, 9901, 1, 'ARR-01', 1, 4000, '56', '56', '56', '56', 4000, 1.65, 66, 4000, 7.6, "
    "304), "
    "(98015, 98001, 99001, 9902, 9905, 1, '7891000315507', 1, 5000, '50', '50', '50', '50', 5000, 1.65, 82.5, "
    "5000, 7.6, 380)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(98111, 98101, 99001, 9902, 1, '7891000315507', 1, 20000, '01', 20000, 0.65, 130, '01', 20000, 3, 600), "
    "(98112, 98101, 99002, 9902, 1, 'ARR-01', 1, 5000, '07', 0, 0, 0, '07', 0, 0, 0), "
    "(98113, 98101, 99002, 9906, 1, 'ARR-01', 1, 500, '49', 0, 0, 0, '49', 0, 0, 0)",
};

// What the notes of one CST say, from the ERP's entry items.
struct TCST {
    int Itens = 0;
    qint64 Base[2] = {0, 0}, Credito[2] = {0, 0};  // cents
};

QString Reais(qint64 centavos) { return FormatFixedRaw4(centavos * 100, 2, true); }

class RegimeCumulativo : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kJunho)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
        anterior = SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    }
    void TearDown() override { SetMessageBoxHook(anterior); }

    static QSqlQuery Consulta(const char* conexao, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conexao));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q;
    }

    // The entries' items by CST, as the ERP keeps them.
    static std::map<QString, TCST> DoERP()
    {
        std::map<QString, TCST> csts;
        QSqlQuery q = Consulta(geracaotest::kErpConn,
                               "SELECT PISCSTENTRADA, COUNT(*), ROUND(SUM(BASEPISENTRADA) * 100), "
                               "ROUND(SUM(VALORPISENTRADA) * 100), ROUND(SUM(BASECOFINSENTRADA) * 100), "
                               "ROUND(SUM(VALORCOFINSENTRADA) * 100) FROM NFITEM WHERE NF_CONTROLE = 98001 AND "
                               "STATUS = 1 GROUP BY PISCSTENTRADA");
        while (q.next())
            csts[q.value(0).toString()] = {q.value(1).toInt(),
                                           {q.value(2).toLongLong(), q.value(4).toLongLong()},
                                           {q.value(3).toLongLong(), q.value(5).toLongLong()}};
        return csts;
    }

    int Gerar(int forma, int incidencia, int apropriacao = 1)
    {
        const TDateTime ini = EncodeDate(2024, 6, 1), fim = EncodeDate(2024, 6, 30);
        modulo = std::make_unique<TDMSPEDPISCOFINS>();
        modulo->_AbreQuery(ini, fim, true);
        return modulo->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), forma, apropriacao, "1", "9", incidencia,
                                              0, false, true);
    }

    qlonglong Contar(const QString& registro, int id) const
    {
        return amb.Sped(QStringLiteral("SELECT COUNT(*) FROM REGISTRO%1 WHERE Registro0000Id = %2")
                            .arg(registro)
                            .arg(id))
            .toLongLong();
    }

    // The report's lines that contain `texto`.
    static int Notas(const geracao::TRelatorioGeracao& r, const char* texto)
    {
        int n = 0;
        for (const geracao::TOcorrenciaGeracao& o : r.Ocorrencias())
            n += o.Providencia.contains(QString::fromUtf8(texto)) || o.Motivo.Texto.contains(QString::fromUtf8(texto));
        return n;
    }

    void ConferirCumulativa(int id, int forma, const geracao::TRelatorioGeracao& relatorio) const
    {
        const std::map<QString, TCST> erp = DoERP();
        // No credit register at all, nothing deducted.
        for (const char* registro : {"M100", "M500"})
            EXPECT_EQ(Contar(registro, id), 0) << registro;
        for (const char* detalhe : {"M105", "M505"})
            EXPECT_EQ(amb.Sped(QStringLiteral("SELECT COUNT(*) FROM REGISTRO%1").arg(detalhe)).toLongLong(), 0)
                << detalhe;
        for (const char* total : {"M200", "M600"}) {
            SCOPED_TRACE(total);
            const QString w = QStringLiteral(" FROM REGISTRO%1 WHERE Registro0000Id = %2").arg(total).arg(id);
            EXPECT_EQ(amb.SpedNum("SELECT VL_TOT_CRED_DESC" + w), 0);
            EXPECT_EQ(amb.SpedNum("SELECT VL_TOT_CONT_NC_PER" + w), 0);
        }
        // The cumulative contribution of the sale at its rates: code 51.
        EXPECT_NEAR(amb.SpedNum(QStringLiteral("SELECT VL_TOT_CONT_CUM_PER FROM REGISTROM200 WHERE Registro0000Id = %1")
                                    .arg(id)),
                    amb.Erp("SELECT SUM(PISVALOR) FROM NFITEM WHERE NF_CONTROLE = 98101 AND PISCST = '01'").toDouble(),
                    0.005);

        // The entries keep the ERP's CSTs: in C170 (one by one) or C191/C195 (consolidated NF-e).
        std::multiset<QString> esperados, pis, cofins;
        for (const auto& [cst, c] : erp)
            for (int k = 0; k < c.Itens; ++k)
                esperados.insert(cst);
        const auto ler = [this](const QString& sql) {
            std::multiset<QString> csts;
            QSqlQuery q = Consulta(geracaotest::kSpedConn, sql);
            while (q.next())
                csts.insert(q.value(0).toString());
            return csts;
        };
        if (forma == 2) {
            const QString entradas = QStringLiteral(" FROM REGISTROC170 I JOIN REGISTROC100 D USING (RegistroC100Id) "
                                                    "WHERE D.Registro0000Id = %1 AND D.IND_OPER = 0")
                                         .arg(id);
            pis = ler("SELECT I.CST_PIS" + entradas);
            cofins = ler("SELECT I.CST_COFINS" + entradas);
        } else {
            const QString c010 = QStringLiteral(" JOIN REGISTROC190 C USING (RegistroC190Id) JOIN REGISTROC010 E USING "
                                                "(RegistroC010Id) WHERE E.Registro0000Id = %1")
                                     .arg(id);
            pis = ler("SELECT I.CST_PIS FROM REGISTROC191 I" + c010);
            cofins = ler("SELECT I.CST_COFINS FROM REGISTROC195 I" + c010);
        }
        EXPECT_EQ(pis, esperados);
        EXPECT_EQ(cofins, esperados);

        // Named once, with a line per CST: its items, bases and credits.
        QStringList linhas;
        int entradas = 0;
        for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias())
            if (o.Motivo.Texto.contains(QString::fromUtf8("numa pessoa jurídica sujeita só ao regime cumulativo"))) {
                ++entradas;
                linhas << o.Providencia;
                EXPECT_EQ(o.Registro, "0110");
                EXPECT_EQ(o.Campo, "COD_INC_TRIB");
                EXPECT_TRUE(o.Motivo.Texto.contains(QString::fromUtf8("corrija no ERP o CST de PIS/Pasep e de Cofins")))
                    << o.Motivo.Texto.toStdString();
                EXPECT_TRUE(o.Motivo.Texto.contains(forma == 2 ? "\"Registro C170\", botão \"Editar\""
                                                               : "\"Registro C191\", botão \"Editar\""))
                    << o.Motivo.Texto.toStdString();
            }
        QStringList esperadas;
        for (const auto& [cst, c] : erp)
            esperadas << QString::fromUtf8("CST %1: %2 %3, base de PIS/Pasep %4 e crédito de %5, base de Cofins %6 e "
                                           "crédito de %7")
                             .arg(cst)
                             .arg(c.Itens)
                             .arg(c.Itens == 1 ? "item" : "itens")
                             .arg(Reais(c.Base[0]), Reais(c.Credito[0]), Reais(c.Base[1]), Reais(c.Credito[1]));
        EXPECT_EQ(entradas, int(erp.size())) << relatorio.Texto().toStdString();
        EXPECT_EQ(linhas, esperadas) << relatorio.Texto().toStdString();
        // The entry's own line, over its lines per CST, tells them all together.
        TCST todas;
        for (const auto& [cst, c] : erp) {
            todas.Itens += c.Itens;
            for (const int k : {0, 1}) {
                todas.Base[k] += c.Base[k];
                todas.Credito[k] += c.Credito[k];
            }
        }
        const QString total = QString::fromUtf8("que não dá crédito (ao todo, %1 itens, base de PIS/Pasep %2 e crédito "
                                                "de %3, base de Cofins %4 e crédito de %5):")
                                  .arg(todas.Itens)
                                  .arg(Reais(todas.Base[0]), Reais(todas.Credito[0]), Reais(todas.Base[1]),
                                       Reais(todas.Credito[1]));
        int linhasDaEntrada = 0;
        for (const geracao::TEntradaRelatorio& e : relatorio.Entradas())
            if (e.Motivo.contains(QString::fromUtf8("numa pessoa jurídica sujeita só ao regime cumulativo"))) {
                ++linhasDaEntrada;
                EXPECT_TRUE(e.Cabecalho().contains(total))
                    << e.Cabecalho().toStdString() << "\n" << total.toStdString();
            }
        EXPECT_EQ(linhasDaEntrada, 1) << relatorio.Texto().toStdString();

        // Nothing to apportion, deduct, carry or reverse.
        for (const char* texto : {"apropriação direta dos créditos", "descontado da contribuição não cumulativa",
                                  "sem contribuição não cumulativa", "devolução de compra", "ativo imobilizado",
                                  "rateada"})
            EXPECT_EQ(Notas(relatorio, texto), 0) << texto << "\n" << relatorio.Texto().toStdString();
    }

    Ambiente amb;
    TMessageBoxHook anterior;
    std::unique_ptr<TDMSPEDPISCOFINS> modulo;
};

TEST_F(RegimeCumulativo, ACumulativeOnlyCompanyHasNoCreditRegistersAndItsCreditEntriesAreNamedPerCST)
{
    // The fixture's own figures, so that a wrong query cannot pass unseen.
    const std::map<QString, TCST> erp = DoERP();
    ASSERT_EQ(erp.size(), 3u);
    EXPECT_EQ(erp.at("50").Itens, 3);
    EXPECT_EQ(erp.at("50").Credito[0], 13200);  // 16,50 + 33,00 + 82,50

    for (const int forma : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "forma " << forma);
        const int id = Gerar(forma, 2);
        ASSERT_GT(id, 0);
        {
            SCOPED_TRACE("geração");
            ConferirCumulativa(id, forma, modulo->Relatorio());
        }
        modulo.reset();
        auto recalculo = epctest::RecalcularComoOComando(id);
        SCOPED_TRACE("recálculo");
        ConferirCumulativa(id, forma, recalculo->Relatorio());
    }
}

// The same month under the non-cumulative regime: the credits are there, and so are the notes the cumulative regime
// leaves out.
TEST_F(RegimeCumulativo, TheSameMonthUnderTheNonCumulativeRegimeCreditsAndNamesWhatTheOtherLeavesOut)
{
    const int id = Gerar(2, 1);
    ASSERT_GT(id, 0);
    EXPECT_GT(Contar("M100", id), 0);
    EXPECT_GT(Contar("M500", id), 0);
    const geracao::TRelatorioGeracao& r = modulo->Relatorio();
    EXPECT_GT(Notas(r, "apropriação direta dos créditos"), 0) << r.Texto().toStdString();
    EXPECT_GT(Notas(r, "devolução de compra"), 0) << r.Texto().toStdString();
    EXPECT_GT(Notas(r, "ativo imobilizado"), 0) << r.Texto().toStdString();
    EXPECT_EQ(Notas(r, "numa pessoa jurídica sujeita só ao regime cumulativo"), 0) << r.Texto().toStdString();
}

// A financial institution's revenue bears the Cofins at 4 % under the code of the cumulative basic rate (the guide, of
// I100: "de 4% ou de 3%", under CST 01): June's sale of 20.000,00 at 0,65 % and 3 %, and one of 10.000,00 at 0,65 % and
// 4 %, give one M210 of code 51 (30.000,00 at 0,65 %: 195,00) and two M610 of code 51, one a rate (20.000,00 at 3 %:
// 600,00; 10.000,00 at 4 %: 400,00), M600 totalling 1.000,00 as cumulative contribution. Both forms, generated and
// recalculated; the checker refuses none of the contributions nor their totals.
TEST_F(RegimeCumulativo, AFinancialInstitutionsCofinsAtFourPercentIsContributedUnderCode51)
{
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, "
                "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, "
                "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
                "(98114, 98101, 99001, 9902, 1, '7891000315507', 1, 10000, '01', 10000, 0.65, 65, '01', 10000, 4, "
                "400)");
    // The totals, and each contribution without its quantity and rate in reais (fields 09 and 10), which one in
    // percent does not use.
    const QStringList contribuicoes = {
        "|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|195,00|0,00|0,00|195,00|195,00|",
        "|M210|51|30000,00|30000,00|0,00|0,00|30000,00|0,6500|195,00|0,00|0,00|0,00|0,00|195,00|",
        "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1000,00|0,00|0,00|1000,00|1000,00|",
        "|M610|51|10000,00|10000,00|0,00|0,00|10000,00|4,0000|400,00|0,00|0,00|0,00|0,00|400,00|",
        "|M610|51|20000,00|20000,00|0,00|0,00|20000,00|3,0000|600,00|0,00|0,00|0,00|0,00|600,00|",
    };
    const QRegularExpression deContribuicao(QStringLiteral("^\\|M[26][01]0\\|"));
    const auto semQuantidade = [](const QString& linha) {
        QStringList campos = linha.split(u'|');
        if (campos.value(1).endsWith(QLatin1String("10")))
            campos.remove(9, 2);
        return campos.join(u'|');
    };
    epctest::CadaFormaSalva(modulo, amb.dir.path(), [this](int forma) { return Gerar(forma, 2); },
                            [&](int, int, bool, const QByteArray& arquivo) {
                                QStringList linhas;
                                for (const QString& l : QString::fromLatin1(arquivo)
                                                            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                                            .filter(deContribuicao))
                                    linhas << semQuantidade(l);
                                linhas.sort();
                                EXPECT_EQ(linhas.join(u'\n').toStdString(), contribuicoes.join(u'\n').toStdString());
                                EXPECT_EQ(epctest::Recusas(arquivo,
                                                           [](const conferencia::Falha& f) {
                                                               return f.reg == "M200" || f.reg == "M210" ||
                                                                      f.reg == "M600" || f.reg == "M610";
                                                           }),
                                          QString());
                            });
}

} // namespace
