// The company's own entries (an import under its declarations, returns of sales) beside one of its exits, in both
// forms of EFD Contribuições: the individual form writes each as its own document with its declarations and
// items, and block M takes the same credits from either form, as generated and as "Recalcular SPED" builds it.
#include "RecalculoComoOComando.h"
#include "editor_common/RotasNoEditor.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "app_common/uSPEDConsts.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"

#include <gtest/gtest.h>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using geracaotest::Ambiente;

// May 2024, own NF-e of the tiny demo company (customer 99002):
// - 93001 (number 9601) an import, CFOP 3102, CST 50 at 2.10 / 9.65: item 1 of 1000 under declaration
//   2400000001, item 2 of 500 under the same declaration and under 2400000002;
// - 93002 (9602) a return of a sale, CFOP 1202, CST 50 at 1.65 / 7.60, of 100;
// - 93003 (9603) a return from another state, CFOP 2202, of 60, which the ERP marked as an exit (operation 0);
// - 93004 (9604) a sale, CFOP 5102, CST 01, of 200.
const char* const kMaio[] = {
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
    "(9903, '3102', 'Compra para comercializacao - importacao', 1), (9904, '1202', 'Devolucao de venda', 1), "
    "(9905, '2202', 'Devolucao de venda', 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR, "
    "PISVALOR, COFINSVALOR) VALUES "
    "(93001, 3, 1, 3, 1, 99002, 9903, 'Importacao', '55', '1', 9601, "
    "'41240599888777000166550010000096011000000010', '2024-05-06 10:00:00', '2024-05-07 08:00:00', 1500, 1500, "
    "31.5, 144.75), "
    "(93002, 3, 1, 3, 1, 99002, 9904, 'Devolucao', '55', '1', 9602, "
    "'41240599888777000166550010000096021000000017', '2024-05-08 10:00:00', '2024-05-08 10:00:00', 100, 100, "
    "1.65, 7.6), "
    "(93003, 3, 0, 3, 1, 99002, 9905, 'Devolucao', '55', '1', 9603, "
    "'41240599888777000166550010000096031000000014', '2024-05-09 10:00:00', '2024-05-09 10:00:00', 60, 60, "
    "0.99, 4.56), "
    "(93004, 3, 0, 3, 1, 99002, 9902, 'Venda', '55', '1', 9604, "
    "'41240599888777000166550010000096041000000011', '2024-05-10 10:00:00', NULL, 200, 200, 3.3, 15.2)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(93011, 93001, 99001, 9903, 1, '7891000315507', 10, 1000, '50', 1000, 2.1, 21, '50', 1000, 9.65, 96.5), "
    "(93012, 93001, 99002, 9903, 1, 'ARR-01', 5, 500, '50', 500, 2.1, 10.5, '50', 500, 9.65, 48.25), "
    "(93021, 93002, 99001, 9904, 1, '7891000315507', 1, 100, '50', 100, 1.65, 1.65, '50', 100, 7.6, 7.6), "
    "(93031, 93003, 99001, 9905, 1, '7891000315507', 1, 60, '50', 60, 1.65, 0.99, '50', 60, 7.6, 4.56), "
    "(93041, 93004, 99001, 9902, 1, '7891000315507', 2, 200, '01', 200, 1.65, 3.3, '01', 200, 7.6, 15.2)",
    "INSERT INTO NFITEMDI (NFITEMDI_CONTROLE, NFITEM_CONTROLE, DI, DATA_DI, STATUS) VALUES "
    "(93001, 93011, '2400000001', '2024-05-01', 1), (93002, 93012, '2400000001', '2024-05-01', 1), "
    "(93003, 93012, '2400000002', '2024-05-02', 1)",
};

class EntradasProprias : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kMaio)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
    }

    // A filing of May in the form asked (IND_ESCRI 1 consolidated, 2 individual), non-cumulative.
    int Gerar(int escrituracao)
    {
        const TDateTime ini = EncodeDate(2024, 5, 1), fim = EncodeDate(2024, 5, 31);
        TDMSPEDPISCOFINS dm;
        dm._AbreQuery(ini, fim, true);
        return dm.GerarEFDContribuicoes(ini, fim, 0, 0, QString(), escrituracao, 1, "1", "9", 1, 0, false, true);
    }

    // The filing's credits and contributions, one line per row, sorted: M100/M500 by code with base, rate and
    // credit, M105/M505 by code, CST and nature with their bases, M210/M610 by code with base and contribution.
    QStringList BlocoM(int id) const
    {
        QStringList linhas;
        for (const char* t : {"PIS", "COFINS"}) {
            const QString trib = QString::fromLatin1(t);
            const QString mestre = trib == "PIS" ? "M100" : "M500", detalhe = trib == "PIS" ? "M105" : "M505";
            const QString contrib = trib == "PIS" ? "M200" : "M600", item = trib == "PIS" ? "M210" : "M610";
            QSqlQuery q(QSqlDatabase::database(geracaotest::kSpedConn));
            const QString credito =
                QStringLiteral("SELECT CONCAT_WS('|', '%1', COD_CRED, ROUND(VL_BC_%2, 2), ROUND(ALIQ_%2, 2), "
                               "ROUND(VL_CRED, 2), ROUND(VL_CRED_DISP, 2)) FROM REGISTRO%1 WHERE Registro0000Id = %3")
                    .arg(mestre, trib).arg(id);
            const QString base =
                QStringLiteral("SELECT CONCAT_WS('|', '%1', M.COD_CRED, D.CST_%2, D.NAT_BC_CRED, "
                               "ROUND(D.VL_BC_%2_TOT, 2), ROUND(D.VL_BC_%2, 2)) FROM REGISTRO%1 D JOIN REGISTRO%3 M "
                               "ON D.Registro%3Id = M.Registro%3Id WHERE M.Registro0000Id = %4")
                    .arg(detalhe, trib, mestre).arg(id);
            const QString contribuicao =
                QStringLiteral("SELECT CONCAT_WS('|', '%1', D.COD_CONT, ROUND(D.VL_BC_CONT, 2), "
                               "ROUND(D.VL_CONT_APUR, 2)) FROM REGISTRO%1 D JOIN REGISTRO%2 M ON D.Registro%2Id = "
                               "M.Registro%2Id WHERE M.Registro0000Id = %3")
                    .arg(item, contrib).arg(id);
            for (const QString& sql : {credito, base, contribuicao}) {
                EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
                while (q.next())
                    linhas << q.value(0).toString();
            }
        }
        linhas.sort();
        return linhas;
    }

    QString Txt(const QString& sql) const { return amb.Sped(sql).toString(); }
    double Num(const QString& sql) const { return amb.SpedNum(sql); }

    Ambiente amb;
};

TEST_F(EntradasProprias, BothFormsCarryTheSameCreditsOfTheCompanysOwnEntries)
{
    // Worked out by hand: imports 1000 + 500 at 2.10 / 9.65 (code 108), returns 100 + 60 at 1.65 / 7.60 (code
    // 101, whose base is that of a return of a sale, 12), the sale's 200 at 1.65 / 7.60 (contribution 01).
    const QStringList esperado = {
        "M100|101|160.00|1.65|2.64|2.64",     "M100|108|1500.00|2.10|31.50|31.50",
        "M105|101|50|12|160.00|160.00",       "M105|108|50|01|1500.00|1500.00",
        "M210|01|200.00|3.30",                "M500|101|160.00|7.60|12.16|12.16",
        "M500|108|1500.00|9.65|144.75|144.75", "M505|101|50|12|160.00|160.00",
        "M505|108|50|01|1500.00|1500.00",     "M610|01|200.00|15.20",
    };
    const TMessageBoxHook anterior = SetMessageBoxHook([](const TMessageBoxRequest& r) {
        ADD_FAILURE() << r.Text.toStdString();
        return int(mrOk);
    });
    for (const int escrituracao : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << escrituracao);
        const int id = Gerar(escrituracao);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Num(QStringLiteral("SELECT IND_ESCRI FROM REGISTROC010 WHERE Registro0000Id = %1").arg(id)),
                  escrituracao);
        EXPECT_EQ(BlocoM(id), esperado);
        epctest::RecalcularComoOComando(id);
        EXPECT_EQ(BlocoM(id), esperado) << "after the recalculation";
    }
    SetMessageBoxHook(anterior);
}

TEST_F(EntradasProprias, TheIndividualFormWritesEachOwnEntryAsItsDocument)
{
    const int id = Gerar(2);
    const QString c100 = QStringLiteral(" FROM REGISTROC100 C JOIN REGISTROC010 E ON C.RegistroC010Id = "
                                        "E.RegistroC010Id WHERE E.Registro0000Id = %1 AND C.NUM_DOC = ").arg(id);
    const QString c170 = QStringLiteral(" FROM REGISTROC170 I JOIN REGISTROC100 C ON I.RegistroC100Id = "
                                        "C.RegistroC100Id JOIN REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id "
                                        "WHERE E.Registro0000Id = %1 AND C.NUM_DOC = ").arg(id);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM REGISTROC100 C JOIN REGISTROC010 E ON C.RegistroC010Id = "
                                 "E.RegistroC010Id WHERE E.Registro0000Id = %1").arg(id)),
              4);
    struct Caso {
        const char* numero;
        int indOper;
        const char* cfop;
        const char* cst;
        int itens;
        double base, pis, cofins;
    };
    for (const Caso& c : {Caso{"9601", 0, "3102", "50", 2, 1500, 31.5, 144.75},
                          Caso{"9602", 0, "1202", "50", 1, 100, 1.65, 7.6},
                          Caso{"9603", 0, "2202", "50", 1, 60, 0.99, 4.56},
                          Caso{"9604", 1, "5102", "01", 1, 200, 3.3, 15.2}}) {
        SCOPED_TRACE(c.numero);
        const QString doc = c100 + "'" + c.numero + "'";
        const QString itens = c170 + "'" + c.numero + "'";
        EXPECT_EQ(Num("SELECT C.IND_OPER" + doc), c.indOper);
        EXPECT_EQ(Num("SELECT C.IND_EMIT" + doc), 0);
        EXPECT_EQ(Txt("SELECT C.COD_SIT" + doc), "00");
        EXPECT_EQ(Txt("SELECT C.SER" + doc), "1");
        EXPECT_EQ(Txt("SELECT C.CHV_NFE" + doc).mid(25, 9), QStringLiteral("00000%1").arg(c.numero));
        EXPECT_FALSE(Txt("SELECT C.COD_PART" + doc).isEmpty());
        EXPECT_EQ(Num("SELECT COUNT(*)" + itens), c.itens);
        EXPECT_EQ(Txt("SELECT GROUP_CONCAT(DISTINCT I.CFOP)" + itens), c.cfop);
        EXPECT_EQ(Txt("SELECT GROUP_CONCAT(DISTINCT CONCAT(I.CST_PIS, '/', I.CST_COFINS))" + itens),
                  QStringLiteral("%1/%1").arg(c.cst));
        EXPECT_NEAR(Num("SELECT SUM(I.VL_BC_PIS)" + itens), c.base, 1e-9);
        EXPECT_NEAR(Num("SELECT SUM(I.VL_BC_COFINS)" + itens), c.base, 1e-9);
        EXPECT_NEAR(Num("SELECT SUM(I.VL_PIS)" + itens), c.pis, 1e-9);
        EXPECT_NEAR(Num("SELECT SUM(I.VL_COFINS)" + itens), c.cofins, 1e-9);
    }

    // The import's declarations, one row each: the first covers both items; the second item's taxes are counted
    // once, with its first declaration, so the second declaration carries none and the rows add up to the items.
    const QString c120 = QStringLiteral(" FROM REGISTROC120 D JOIN REGISTROC100 C ON D.RegistroC100Id = "
                                        "C.RegistroC100Id JOIN REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id "
                                        "WHERE E.Registro0000Id = %1").arg(id);
    EXPECT_EQ(Num("SELECT COUNT(*)" + c120), 2);
    EXPECT_EQ(Num("SELECT COUNT(*)" + c120 + " AND C.NUM_DOC <> '9601'"), 0);
    const QString primeira = c120 + " AND D.NUM_DOC_IMP = '2400000001'";
    EXPECT_EQ(Num("SELECT D.COD_DOC_IMP" + primeira), 1);
    EXPECT_NEAR(Num("SELECT D.VL_PIS_IMP" + primeira), 31.5, 1e-9);
    EXPECT_NEAR(Num("SELECT D.VL_COFINS_IMP" + primeira), 144.75, 1e-9);
    EXPECT_EQ(Txt("SELECT CONCAT_WS('/', D.COD_DOC_IMP, D.VL_PIS_IMP, D.VL_COFINS_IMP)" + c120 +
                  " AND D.NUM_DOC_IMP = '2400000002'"),
              "1");
    EXPECT_NEAR(Num("SELECT SUM(D.VL_PIS_IMP)" + c120), 31.5, 1e-9);
    EXPECT_NEAR(Num("SELECT SUM(D.VL_COFINS_IMP)" + c120), 144.75, 1e-9);
}

// The import declarations the ERP gives do not fit one to one: an item under two of them is counted once and
// named, in both forms; an import without any declaration is named as refused (its document has no C120, which
// the validator requires), one whose document has the C120 of its other items is named without refusal.
// May 2024, two more imports, CFOP 3102, CST 50 at 2.10 / 9.65: 93005 (9605) of one item of 300 without any
// declaration; 93006 (9606) of an item of 200 under 2400000003 and an item of 100 without one.
TEST_F(EntradasProprias, DeclarationsThatDoNotFitTheItemsAreCountedOnceAndNamed)
{
    amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, "
                "CFOP_CONTROLE, NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, "
                "VALORNF, MERCADORIASVALOR, PISVALOR, COFINSVALOR) VALUES "
                "(93005, 3, 1, 3, 1, 99002, 9903, 'Importacao', '55', '1', 9605, "
                "'41240599888777000166550010000096051000000016', '2024-05-13 10:00:00', '2024-05-13 10:00:00', 300, "
                "300, 6.3, 28.95), "
                "(93006, 3, 1, 3, 1, 99002, 9903, 'Importacao', '55', '1', 9606, "
                "'41240599888777000166550010000096061000000013', '2024-05-14 10:00:00', '2024-05-14 10:00:00', 300, "
                "300, 6.3, 28.95)");
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, "
                "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, "
                "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
                "(93051, 93005, 99001, 9903, 1, '7891000315507', 3, 300, '50', 300, 2.1, 6.3, '50', 300, 9.65, 28.95), "
                "(93061, 93006, 99001, 9903, 1, '7891000315507', 2, 200, '50', 200, 2.1, 4.2, '50', 200, 9.65, 19.3), "
                "(93062, 93006, 99002, 9903, 1, 'ARR-01', 1, 100, '50', 100, 2.1, 2.1, '50', 100, 9.65, 9.65)");
    amb.ExecErp("INSERT INTO NFITEMDI (NFITEMDI_CONTROLE, NFITEM_CONTROLE, DI, DATA_DI, STATUS) VALUES "
                "(93004, 93061, '2400000003', '2024-05-03', 1)");

    const TDateTime ini = EncodeDate(2024, 5, 1), fim = EncodeDate(2024, 5, 31);
    for (const int escrituracao : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << escrituracao);
        TDMSPEDPISCOFINS dm;
        dm._AbreQuery(ini, fim, true);
        const int id = dm.GerarEFDContribuicoes(ini, fim, 0, 0, QString(), escrituracao, 1, "1", "9", 1, 0, false, true);
        ASSERT_GT(id, 0);
        const QString doc = QStringLiteral(" JOIN REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id WHERE "
                                           "E.Registro0000Id = %1").arg(id);
        // Every declaration row of the filing: each item's taxes once, so they add up to the imports' items that
        // have one (1500 of 9601 and 200 of 9606).
        const QString declaracoes =
            escrituracao == 2
                ? " FROM REGISTROC120 D JOIN REGISTROC100 C ON D.RegistroC100Id = C.RegistroC100Id" + doc
                : " FROM REGISTROC199 D JOIN REGISTROC190 C ON D.RegistroC190Id = C.RegistroC190Id" + doc;
        EXPECT_NEAR(Num("SELECT SUM(D.VL_PIS_IMP)" + declaracoes), 31.5 + 4.2, 1e-9);
        EXPECT_NEAR(Num("SELECT SUM(D.VL_COFINS_IMP)" + declaracoes), 144.75 + 19.3, 1e-9);
        EXPECT_EQ(Num("SELECT COUNT(*)" + declaracoes + " AND D.NUM_DOC_IMP = '2400000002'"), 1);
        EXPECT_TRUE(amb.Sped("SELECT D.VL_PIS_IMP" + declaracoes + " AND D.NUM_DOC_IMP = '2400000002'").isNull());

        const std::vector<geracao::TEntradaRelatorio> entradas = dm.Relatorio().Entradas();
        auto entrada = [&](const char* registro, const char* campo) -> const geracao::TEntradaRelatorio* {
            for (const geracao::TEntradaRelatorio& e : entradas)
                if (e.Ocorrencias.front()->Registro == registro && e.Ocorrencias.front()->Campo == campo)
                    return &e;
            return nullptr;
        };
        // The item under two declarations: its document, item, and where its taxes went.
        const geracao::TEntradaRelatorio* duas = entrada(escrituracao == 2 ? "C120" : "C199", "VL_PIS_IMP");
        ASSERT_NE(duas, nullptr) << dm.Relatorio().Texto().toStdString();
        EXPECT_FALSE(duas->Recusa);
        ASSERT_EQ(duas->Ocorrencias.size(), 1u) << duas->Texto().toStdString();
        const geracao::TOcorrenciaGeracao& o = *duas->Ocorrencias.front();
        EXPECT_TRUE(o.Documento.Descricao().contains("número 9601")) << o.Texto().toStdString();
        EXPECT_EQ(o.Item, 2);
        EXPECT_TRUE(o.Providencia.contains("2400000001, 2400000002") && o.Providencia.contains("10,5") &&
                    o.Providencia.contains("48,25") && o.Providencia.contains("reparta-os no editor"))
            << o.Texto().toStdString();

        if (escrituracao != 2)
            continue;
        // The imports without a declaration: 9605 has no C120 at all, refused; 9606 has its other item's.
        EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC120 D JOIN REGISTROC100 C ON D.RegistroC100Id = "
                      "C.RegistroC100Id" + doc + " AND C.NUM_DOC = '9605'"),
                  0);
        std::vector<std::pair<QString, bool>> semDeclaracao;
        for (const geracao::TEntradaRelatorio& e : entradas)
            if (e.Ocorrencias.front()->Registro == "C120" && e.Ocorrencias.front()->Campo == "NUM_DOC_IMP")
                for (const geracao::TOcorrenciaGeracao* n : e.Ocorrencias)
                    semDeclaracao.emplace_back(n->Documento.Descricao().section(", ", 2, 2) + " item " +
                                                   QString::number(n->Item),
                                               e.Recusa);
        // The document without any, as a whole (item 0): the file lacks its C120, not an item's.
        EXPECT_EQ(semDeclaracao, (std::vector<std::pair<QString, bool>>{{"número 9605 item 0", true},
                                                                         {"número 9606 item 2", false}}))
            << dm.Relatorio().Texto().toStdString();
        // Each alone in its entry, with what to do.
        for (const geracao::TEntradaRelatorio& e : entradas) {
            if (e.Ocorrencias.front()->Campo != "NUM_DOC_IMP")
                continue;
            EXPECT_TRUE(e.Cabecalho().contains(QString::fromUtf8("\"Registro C120\"")) &&
                        e.Cabecalho().contains(e.Recusa ? "recusa o arquivo" : "ficam fora deles"))
                << e.Cabecalho().toStdString();
        }
    }
}

// A supplier's import entry (model 01, both items of entry CFOP 3102) is written in C100/C170 without C120, which the
// program builds from the company's own entries' declarations alone: the generation names the document once, as
// refused, with the route that adds its C120 under it; the save's report names the checker's refusal of the written
// file with the same words and route; neither sends the user to "Editar" a C120 the filing lacks, and every route of
// both walks in the editor. Both forms write a model 01 document one by one.
TEST_F(EntradasProprias, ASuppliersImportWithoutItsC120IsNamedByTheGenerationAndTheSaveAlike)
{
    amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, "
                "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR, "
                "PISVALOR, COFINSVALOR) VALUES (93007, 0, 0, 1, 1, 99001, 9903, '01', '1', 7701, "
                "'2024-05-15 10:00:00', '2024-05-16 10:00:00', 300, 300, 6.3, 28.95)");
    amb.ExecErp("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, "
                "STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, "
                "COFINSCST, COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR) VALUES "
                "(93071, 93007, 99001, 9903, 9903, 1, '7891000315507', 2, 200, '50', 200, 2.1, 4.2, '50', 200, 9.65, "
                "19.3), "
                "(93072, 93007, 99002, 9903, 9903, 1, 'ARR-01', 1, 100, '50', 100, 2.1, 2.1, '50', 100, 9.65, 9.65)");
    const QString numero = amb.Erp("SELECT NUMERONF FROM NF WHERE NF_CONTROLE = 93007").toString();
    const QString rota = "aba \"Bloco C\", \"Registro C010\", \"Registro C100\" (escolha o documento número " +
                         numero + "), \"Registro C120\", botão \"Adicionar\"";
    // A route of the text to the C120 with another button (the C120 of another document's declarations, which the
    // file holds, is edited).
    const auto editarC120 = [](const QString& texto) {
        for (const rotastest::TRota& r : rotastest::RotasDoTexto(texto))
            if (r.Abas.last() == "Registro C120" && r.Botoes != QStringList{"Adicionar"})
                return r.Texto;
        return QString();
    };
    const TDateTime ini = EncodeDate(2024, 5, 1), fim = EncodeDate(2024, 5, 31);
    for (const int escrituracao : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "IND_ESCRI " << escrituracao);
        TDMSPEDPISCOFINS dm;
        dm._AbreQuery(ini, fim, true);
        const int id = dm.GerarEFDContribuicoes(ini, fim, 0, 0, QString(), escrituracao, 1, "1", "9", 1, 0, false, true);
        ASSERT_GT(id, 0);
        // Written with its items of CFOP 3102, without C120.
        const QString doc = QStringLiteral(" FROM REGISTROC100 C JOIN REGISTROC010 E ON C.RegistroC010Id = "
                                           "E.RegistroC010Id WHERE E.Registro0000Id = %1 AND C.NUM_DOC = '%2'")
                                .arg(id)
                                .arg(numero);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC170 I JOIN REGISTROC100 C ON I.RegistroC100Id = C.RegistroC100Id "
                      "JOIN REGISTROC010 E ON C.RegistroC010Id = E.RegistroC010Id WHERE E.Registro0000Id = " +
                      QString::number(id) + " AND C.NUM_DOC = '" + numero + "' AND I.CFOP = '3102'"),
                  2);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM REGISTROC120 G WHERE G.RegistroC100Id IN (SELECT C.RegistroC100Id" + doc +
                      ")"),
                  0);

        // The generation: once for the document, refused, with the route that adds the C120 under it.
        std::vector<const geracao::TOcorrenciaGeracao*> notas;
        for (const geracao::TOcorrenciaGeracao& o : dm.Relatorio().Ocorrencias())
            if (o.Registro == "C120" && o.Documento.Numero == numero)
                notas.push_back(&o);
        ASSERT_EQ(notas.size(), 1u) << dm.Relatorio().Texto().toStdString();
        const geracao::TOcorrenciaGeracao& nota = *notas.front();
        EXPECT_TRUE(nota.Motivo.Recusa);
        EXPECT_EQ(nota.Item, 0);
        EXPECT_TRUE(nota.Providencia.contains(rota)) << nota.Texto().toStdString();
        const QString remedio = nota.Providencia.section(QStringLiteral("recusa o arquivo; "), 1);
        EXPECT_TRUE(remedio.startsWith(QString::fromUtf8("lance no ERP a importação como nota de entrada emitida pela "
                                                         "própria empresa")))
            << nota.Texto().toStdString();
        EXPECT_EQ(editarC120(nota.Providencia), QString()) << nota.Texto().toStdString();
        const QString geracao = dm.Relatorio().Texto();

        // The save: the checker's refusal of the document, with the same words and route.
        TArquivoSpeedFiscalPISCOFINS saida(dm, amb.dir.path());
        saida.SalvarArquivo();
        QStringList recusas;
        for (const geracao::TEntradaRelatorio& e : saida.Relatorio().Entradas())
            if (e.Recusa && e.Ocorrencias.front()->Registro == "C120")
                recusas << e.Cabecalho();
        ASSERT_EQ(recusas.size(), 1) << saida.Relatorio().Texto().toStdString();
        EXPECT_TRUE(recusas[0].contains(QString::fromUtf8("do documento número ") + numero)) << recusas[0].toStdString();
        EXPECT_TRUE(recusas[0].contains(remedio.mid(1) + u'.')) << recusas[0].toStdString() << "\n"
                                                                << remedio.toStdString();
        EXPECT_EQ(editarC120(recusas[0]), QString()) << recusas[0].toStdString();
        const QString gravacao = saida.Relatorio().Texto();

        // Every route of both reports, in the editor the edit command opens on the filing.
        dm.Tbl0000->SetFilter(QStringLiteral("[Registro0000Id] = %1").arg(id));
        dm.Tbl0000->SetFiltered(true);
        TFrmArquivoSpeedFiscalPISCOFINS editor(dm, nullptr);
        EXPECT_EQ(rotastest::ConferirRotas(editor, geracao + u'\n' + gravacao).join('\n').toStdString(), "");
    }
}

// The key of an NF-e of the company's own issue, which the validator wants in the individual form: the sale 9604
// without one and the return 9602 with a key cut short are named as refused, each alone; the others, whole, not.
TEST_F(EntradasProprias, AnOwnNFeWithoutItsKeyIsNamedAsRefused)
{
    amb.ExecErp("UPDATE NF SET CHAVENFE = NULL WHERE NF_CONTROLE = 93004");
    amb.ExecErp("UPDATE NF SET CHAVENFE = LEFT(CHAVENFE, 43) WHERE NF_CONTROLE = 93002");
    const TDateTime ini = EncodeDate(2024, 5, 1), fim = EncodeDate(2024, 5, 31);
    TDMSPEDPISCOFINS dm;
    dm._AbreQuery(ini, fim, true);
    ASSERT_GT(dm.GerarEFDContribuicoes(ini, fim, 0, 0, QString(), 2, 1, "1", "9", 1, 0, false, true), 0);
    QStringList nomeados;
    for (const geracao::TEntradaRelatorio& e : dm.Relatorio().Entradas())
        for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias)
            if (o->Registro == "C100" && o->Campo == "CHV_NFE") {
                EXPECT_TRUE(e.Recusa) << e.Texto().toStdString();
                EXPECT_TRUE(o->Providencia.contains(QString::fromUtf8("informe a chave no ERP")))
                    << o->Texto().toStdString();
                nomeados << o->Documento.Descricao().section(", ", 2, 2);
            }
    nomeados.sort();
    EXPECT_EQ(nomeados, (QStringList{QString::fromUtf8("número 9602"), QString::fromUtf8("número 9604")}))
        << dm.Relatorio().Texto().toStdString();
}

} // namespace
