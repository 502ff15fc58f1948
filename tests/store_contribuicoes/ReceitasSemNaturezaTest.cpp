// Revenue without contribution (M400/M800) of a month whose products have a nature of revenue, none, or one that is no
// number, under CST 04, 06 and 08, from an own NF-e, a fiscal printer's coupon and a CF-e SAT: in both forms of the
// file and after "Recalcular SPED", every M400/M800 is the sum of its M410/M810, and each detail is what the ERP's
// items of its CST and nature add up to (the test's own sums over the ERP). The products without a nature are named
// once per CST.
#include "RecalculoComoOComando.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "app/uFrmSPED.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>

namespace {

using geracaotest::Ambiente;

// May 2024. Products: 99001 of nature 403, 99002 without one, 99003 with "ABC". Own NF-e 97101 with items of CST 01,
// 04, 06 and 08 (99002 twice under CST 08); a printer's coupon and a CF-e SAT of one day, with items of CST 01, 04,
// 06 and 08.
const char* const kMaio[] = {
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, NCM, TIPO_ITEM, TIPO_PRODUTO, "
    "ICMS_CST_VENDA, NATUREZARECEITA, STATUS) VALUES (99003, 'Porca', 9901, 'kg', '73181600', '00', 1, '000', 'ABC', 1)",
    "UPDATE PRODUTO SET NATUREZARECEITA = '403' WHERE PRODUTO_CONTROLE = 99001",
    "UPDATE PRODUTO SET NATUREZARECEITA = NULL WHERE PRODUTO_CONTROLE = 99002",
    "INSERT INTO PRODUTOCODIGO (PRODUTOCODIGO_CONTROLE, PRODUTO_CONTROLE, CODIGO, STATUS) VALUES "
    "(97101, 99001, '7891000315507', 1), (97102, 99002, 'ARR-01', 1), (97103, 99003, 'POR-01', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO) VALUES "
    "(97101, 3, 0, 3, 1, 99002, 9902, '55', '1', 9501, '2024-05-10 10:00:00')",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(97111, 97101, 99001, 9902, 1, '7891000315507', 2, 200, '01', 200, 1.65, 3.3, '01', 200, 7.6, 15.2), "
    "(97112, 97101, 99001, 9902, 1, '7891000315507', 1, 100, '04', 0, 0, 0, '04', 0, 0, 0), "
    "(97113, 97101, 99002, 9902, 1, 'ARR-01', 1, 50, '04', 0, 0, 0, '04', 0, 0, 0), "
    "(97114, 97101, 99001, 9902, 1, '7891000315507', 1, 30, '06', 0, 0, 0, '06', 0, 0, 0), "
    "(97115, 97101, 99003, 9902, 1, 'POR-01', 1, 20, '06', 0, 0, 0, '06', 0, 0, 0), "
    "(97116, 97101, 99002, 9902, 1, 'ARR-01', 1, 40, '08', 0, 0, 0, '08', 0, 0, 0), "
    "(97117, 97101, 99002, 9902, 1, 'ARR-01', 1, 5, '08', 0, 0, 0, '08', 0, 0, 0)",
    "INSERT INTO MODELODOCUMENTO (MODELODOCUMENTO_CONTROLE, CODIGOFISCAL, DESCRICAO, STATUS) VALUES "
    "(97101, '2D', 'Cupom fiscal', 1), (97102, '59', 'CF-e SAT', 1)",
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (97101, 'BE0123456789', 'ECF-IF', 1), "
    "(97102, '900012345', 'SAT', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (97101, '3', 'Caixa 3', 97101, 1), "
    "(97102, '4', 'Caixa 4', 97102, 1)",
    "INSERT INTO ECF_TRIBUTACAO (ECF_TRIBUTACAO_CONTROLE, ECF_CONTROLE, CODIGOALIQUOTA, ALIQUOTA, STATUS) "
    "VALUES (97101, 97101, 'T18', 18, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(97101, 97101, '2024-05-20 08:00:00', '2024-05-20 20:00:00', 1, 1), "
    "(97102, 97102, '2024-05-20 08:00:00', '2024-05-20 20:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, "
    "OPERACAO, CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, CPF_CNPJ_VALUE, VALOR_TOTAL_CFE, STATUS) VALUES "
    "(97101, 97101, 10, NULL, '', 2, 1, '2024-05-20 09:00:00', NULL, NULL, NULL, 1), "
    "(97102, 97102, 0, '123', 'CFe35240512345678000190590001234560000012345678', 2, 1, '2024-05-20 10:00:00', '', "
    "NULL, 10, 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, "
    "PRODUTO_CODIGO_CONTROLE, CODIGO, CFOP, PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, "
    "QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, STATUS) VALUES "
    "(97111, 97101, 99001, 97101, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 10, 1), "
    "(97112, 97101, 99001, 97101, '7891000315507', '5.102', '04', 0, '04', 0, 18, 1, 8, 1), "
    "(97113, 97101, 99002, 97102, 'ARR-01', '5.102', '06', 0, '06', 0, 18, 1, 12, 1), "
    "(97121, 97102, 99002, 97102, 'ARR-01', '5.102', '06', 0, '06', 0, 18, 1, 7, 1), "
    "(97122, 97102, 99003, 97103, 'POR-01', '5.102', '08', 0, '08', 0, 18, 1, 3, 1)",
};

// Per CST and nature of revenue ("" for none), the amount in cents.
using Receitas = std::map<std::pair<QString, QString>, qint64>;

class ReceitasSemNatureza : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kMaio)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
    }

    static Receitas Ler(const char* conexao, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conexao));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        Receitas r;
        while (q.next())
            r[{q.value(0).toString(), q.value(1).toString()}] = q.value(2).toLongLong();
        return r;
    }

    // What the month's items of the ERP add up to per CST and nature: the nature of the item's product when it is a
    // number above zero, else none.
    Receitas DoERP(bool cofins) const
    {
        const QString cst = cofins ? "COFINSCST" : "PISCST";
        return Ler(geracaotest::kErpConn,
                   "SELECT CST, NAT, ROUND(SUM(V) * 100) FROM (SELECT I." + cst + " AS CST, "
                   "IF(P.NATUREZARECEITA REGEXP '^[0-9]+$' AND CAST(P.NATUREZARECEITA AS UNSIGNED) > 0, "
                   "CAST(CAST(P.NATUREZARECEITA AS UNSIGNED) AS CHAR), '') AS NAT, V FROM ("
                   "SELECT " + cst + ", PRODUTO_CONTROLE, VALORTOTAL AS V FROM NFITEM WHERE NF_CONTROLE = 97101 AND "
                   "STATUS = 1 UNION ALL SELECT " + cst + ", PRODUTO_CONTROLE, PRECOTOTALLIQUIDO FROM CAIXACUPOMITEM "
                   "WHERE CAIXACUPOM_CONTROLE IN (97101, 97102) AND STATUS = 1) I JOIN PRODUTO P USING "
                   "(PRODUTO_CONTROLE)) X WHERE CST IN ('04', '06', '07', '08', '09') GROUP BY CST, NAT");
    }
    // The filing's details (M410/M810) per their total's CST and their nature.
    Receitas Detalhes(int id, bool cofins) const
    {
        const QString m = cofins ? "M800" : "M400", d = cofins ? "M810" : "M410";
        return Ler(geracaotest::kSpedConn,
                   QStringLiteral("SELECT M.%1, COALESCE(D.NAT_REC, ''), ROUND(SUM(D.VL_REC) * 100) FROM REGISTRO%2 D "
                                  "JOIN REGISTRO%3 M USING (Registro%3Id) WHERE M.Registro0000Id = %4 GROUP BY 1, 2")
                       .arg(cofins ? "CST_COFINS" : "CST_PIS", d, m)
                       .arg(id));
    }
    // The filing's totals (M400/M800) per CST, and the sums of their details.
    Receitas Totais(int id, bool cofins) const
    {
        const QString m = cofins ? "M800" : "M400", d = cofins ? "M810" : "M410";
        return Ler(geracaotest::kSpedConn,
                   QStringLiteral("SELECT M.%1, 'total', ROUND(M.VL_TOT_REC * 100) FROM REGISTRO%2 M WHERE "
                                  "M.Registro0000Id = %4 UNION ALL SELECT M.%1, 'detalhes', ROUND(SUM(D.VL_REC) * 100) "
                                  "FROM REGISTRO%2 M JOIN REGISTRO%3 D USING (Registro%2Id) WHERE M.Registro0000Id = %4 "
                                  "GROUP BY M.%1")
                       .arg(cofins ? "CST_COFINS" : "CST_PIS", m, d)
                       .arg(id));
    }

    // The block M of `id` against the ERP, and its notes of products without a nature.
    void ConferirBlocoM(int id, const geracao::TRelatorioGeracao& relatorio) const
    {
        for (const bool cofins : {false, true}) {
            SCOPED_TRACE(cofins ? "COFINS" : "PIS");
            const Receitas erp = DoERP(cofins);
            // The fixture's own figures, so that a wrong query cannot pass unseen.
            EXPECT_EQ(erp, (Receitas{{{"04", "403"}, 10800}, {{"04", ""}, 5000}, {{"06", "403"}, 3000},
                                     {{"06", ""}, 3900}, {{"08", ""}, 4800}}));
            EXPECT_EQ(Detalhes(id, cofins), erp);
            Receitas totais;
            for (const auto& [chave, centavos] : erp)
                for (const char* lado : {"total", "detalhes"})
                    totais[{chave.first, QString::fromLatin1(lado)}] += centavos;
            EXPECT_EQ(Totais(id, cofins), totais);
        }

        // Each product without a nature once per CST, with its revenue in both taxes; nothing of those with one.
        QStringList notas;
        bool recusa = false;
        for (const geracao::TEntradaRelatorio& e : relatorio.Entradas())
            for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias)
                if (o->Campo == "NAT_REC") {
                    notas << o->Registro + ": " + o->Providencia.section(QStringLiteral("; receita sem"), 0, 0);
                    recusa = e.Recusa && e.Motivo.contains("NATUREZARECEITA") &&
                             e.Motivo.contains(QString::fromUtf8("\"Registro M400\", \"Registro M410\", botão \"Editar\""));
                }
        notas.sort();
        EXPECT_EQ(notas, QStringList({
                             "M410: produto ARR-01 (Arruela): CST 04, receita 50,00 no M410 e no M810",
                             "M410: produto ARR-01 (Arruela): CST 06, receita 19,00 no M410 e no M810",
                             "M410: produto ARR-01 (Arruela): CST 08, receita 45,00 no M410 e no M810",
                             "M410: produto POR-01 (Porca), NATUREZARECEITA \"ABC\": CST 06, receita 20,00 no M410 e "
                             "no M810",
                             "M410: produto POR-01 (Porca), NATUREZARECEITA \"ABC\": CST 08, receita 3,00 no M410 e no "
                             "M810",
                         }))
            << relatorio.Texto().toStdString();
        EXPECT_TRUE(recusa) << relatorio.Texto().toStdString();
    }

    Ambiente amb;
};

TEST_F(ReceitasSemNatureza, EveryTotalIsTheSumOfItsDetailsInBothFormsAndAfterTheRecalculation)
{
    struct Caso {
        int escrituracao;
        bool satConsolidado;
    };
    const TMessageBoxHook anterior = SetMessageBoxHook([](const TMessageBoxRequest& r) {
        ADD_FAILURE() << r.Text.toStdString();
        return int(mrOk);
    });
    for (const Caso c : {Caso{2, false}, Caso{1, true}}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << c.escrituracao);
        const TDateTime ini = EncodeDate(2024, 5, 1), fim = EncodeDate(2024, 5, 31);
        auto geracao = std::make_unique<TDMSPEDPISCOFINS>();
        geracao->_AbreQuery(ini, fim, true);
        const int id = geracao->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), c.escrituracao, 2, "1", "9", 1, 0,
                                                      true, c.satConsolidado);
        ASSERT_GT(id, 0);
        // The coupons are in the form asked.
        const char* cupom = c.escrituracao == 2 ? "REGISTROC481" : "REGISTROC491";
        EXPECT_GT(amb.SpedNum(QStringLiteral("SELECT COUNT(*) FROM %1").arg(cupom)), 0);
        {
            SCOPED_TRACE("geração");
            ConferirBlocoM(id, geracao->Relatorio());
        }
        geracao.reset();

        auto recalculo = epctest::RecalcularComoOComando(id);
        SCOPED_TRACE("recálculo");
        ConferirBlocoM(id, recalculo->Relatorio());
    }
    SetMessageBoxHook(anterior);
}

} // namespace
