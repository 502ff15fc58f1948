// Stock at a date in a generated filing: the inventory (H005/H010) and the closing stock of block K (K200) take each
// stock position's latest ledger row on or before the end of their day, never a later one. The demo ERP of January
// 2024 with a small ledger of March to May 2024 beside it; the filing is April's, the inventory that of 31 March (a
// past month, moved again in April and May) or of 30 April. Every item's quantity is checked against the ledger by
// the test's own query, H010 against K200 per product, and each position left out is named, once for both registers
// when both read its date.
#include "GeracaoTestSupport.h"

#include "platform/core/Currency.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/TDateTime.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Places: 9301 Loja E and 9302 Deposito E, registered for their products; 9303 Galpao E, registered for none.
// EST-01 in two places: 12 at the shop (its row of 31/03 23:59:59) and 40 in the store room on 31/03; 7 and 25 on
//   30/04 (the shop's row of 01/04 00:00:00); May moves both again.
// EST-02: 4 on 31/03; sold out on 30/04 at 18:00 (2 the day before); 6 again in May.
// EST-03: 1.5 on 31/03; on 28/04 13:28:40 three movements entered at that moment (2.155, 2.699, 3.297, the last
//   the latest by the ledger's id although inserted first) and one of the same moment entered a second earlier (9).
// EST-04: 8, then a balance the ERP lost (NULL) on 25/03. EST-05: 5, then -3 on 30/03.
// A row without product and one of a product the ERP does not have, both at the shop.
// EST-06: 10 at the shop, 7 in the place not registered for it. EST-07: 3, cost lost. EST-08: 2, cost -1.5.
// EST-09: inactive product with 4. EST-10: active product whose only code is inactive, with 5.
// EST-11: balances of four decimals, 6424.1235 at the shop and 1.0005 in the store room on 31/03; 2.0005 at the shop
//   from 15/04 (each position rounds once: 3.002 on 30/04, where the sum would round to 3.001).
// EST-12: kept by variant (P, M, G), its main code and P's and G's active, M's inactive: P 10, M 38, G 5 and a row
//   without variant of 7. EST-13: main code inactive, variant A's active: A 4 and 2 without variant.
// EST-14: 12 on 20/03, then 11 without movement date, entered on 25/03. EST-15: 12 on 20/03; 15 without movement
//   date entered on 12/04 by an inventory marked for block K (3 in); 9 without movement date entered in May.
// EST-16: 12 on 20/03, then 11 of neither movement nor entry date.
const char* const kEstoque[] = {
    "UPDATE EMPRESA SET IND_ATIV = 0 WHERE EMPRESA_CONTROLE = 1",
    "INSERT INTO LOCALESTOQUE (LOCALESTOQUE_CONTROLE, NOME, TANQUE, STATUS) VALUES (9301, 'Loja E', 0, 1), "
    "(9302, 'Deposito E', 0, 1), (9303, 'Galpao E', 0, 1)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, NCM, TIPO_ITEM, TIPO_PRODUTO, "
    "ICMS_CST_VENDA, CUSTO, STATUS) VALUES "
    "(99301, 'Cimento', 9901, 'kg', '25232910', '00', 1, '000', 30, 1), "
    "(99302, 'Areia', 9901, 'kg', '25051000', '00', 1, '000', 5, 1), "
    "(99303, 'Tijolo', 9901, 'kg', '69041000', '00', 1, '000', 1.5, 1), "
    "(99304, 'Cal', 9901, 'kg', '25221000', '00', 1, '000', 2, 1), "
    "(99305, 'Brita', 9901, 'kg', '25171000', '00', 1, '000', 3, 1), "
    "(99306, 'Telha', 9901, 'kg', '69051000', '00', 1, '000', 4, 1), "
    "(99307, 'Prego', 9901, 'kg', '73170020', '00', 1, '000', NULL, 1), "
    "(99308, 'Arame', 9901, 'kg', '72172010', '00', 1, '000', -1.5, 1), "
    "(99309, 'Cola', 9901, 'kg', '35069110', '00', 1, '000', 6, 0), "
    "(99310, 'Lixa', 9901, 'kg', '68052000', '00', 1, '000', 7, 1), "
    "(99311, 'Massa', 9901, 'kg', '32149000', '00', 1, '000', 2, 1), "
    "(99312, 'Camisa', 9901, 'kg', '61091000', '00', 1, '000', 20, 1), "
    "(99313, 'Bota', 9901, 'kg', '64039100', '00', 1, '000', 50, 1), "
    "(99314, 'Luva', 9901, 'kg', '61161000', '00', 1, '000', 3, 1), "
    "(99315, 'Fita', 9901, 'kg', '39191000', '00', 1, '000', 3, 1), "
    "(99316, 'Tinta', 9901, 'kg', '32091000', '00', 1, '000', 10, 1)",
    "INSERT INTO PRODUTOVARIANTE (PRODUTOVARIANTE_CONTROLE, PRODUTO_CONTROLE, STATUS) VALUES (99121, 99312, 1), "
    "(99122, 99312, 1), (99123, 99312, 1), (99131, 99313, 1)",
    "INSERT INTO PRODUTOCODIGO (PRODUTO_CONTROLE, PRODUTOVARIANTE_CONTROLE, CODIGO, TIPO, STATUS) VALUES "
    "(99301, NULL, 'EST-01', 1, 1), (99302, NULL, 'EST-02', 1, 1), (99303, NULL, 'EST-03', 1, 1), "
    "(99304, NULL, 'EST-04', 1, 1), (99305, NULL, 'EST-05', 1, 1), (99306, NULL, 'EST-06', 1, 1), "
    "(99307, NULL, 'EST-07', 1, 1), (99308, NULL, 'EST-08', 1, 1), (99309, NULL, 'EST-09', 1, 1), "
    "(99310, NULL, 'EST-10', 1, 0), (99311, NULL, 'EST-11', 1, 1), (99312, NULL, 'EST-12', 1, 1), "
    "(99312, 99121, 'EST-12-P', 0, 1), (99312, 99122, 'EST-12-M', 0, 0), (99312, 99123, 'EST-12-G', 0, 1), "
    "(99313, NULL, 'EST-13', 1, 0), (99313, 99131, 'EST-13-A', 0, 1), (99314, NULL, 'EST-14', 1, 1), "
    "(99315, NULL, 'EST-15', 1, 1), (99316, NULL, 'EST-16', 1, 1)",
    "INSERT INTO PRODUTOLOCALESTOQUE (PRODUTO_CONTROLE, PRODUTOVARIANTE_CONTROLE, LOCALESTOQUE_CONTROLE, STATUS) VALUES "
    "(99301, NULL, 9301, 1), (99301, NULL, 9302, 1), (99302, NULL, 9301, 1), (99303, NULL, 9301, 1), "
    "(99304, NULL, 9301, 1), (99305, NULL, 9301, 1), (99306, NULL, 9301, 1), (99307, NULL, 9301, 1), "
    "(99308, NULL, 9301, 1), (99309, NULL, 9301, 1), (99310, NULL, 9301, 1), (99311, NULL, 9301, 1), "
    "(99311, NULL, 9302, 1), (99312, NULL, 9301, 1), (99313, NULL, 9301, 1), (99314, NULL, 9301, 1), "
    "(99315, NULL, 9301, 1), (99316, NULL, 9301, 1)",
    "INSERT INTO INVENTARIO_CABECALHO (INVENTARIO_CABECALHO_CONTROLE, DATA, DESCRICAO, ATIVO, BLOCOK, STATUS) "
    "VALUES (99301, '2024-04-12 10:00:00', 'Ajuste', 'S', 1, 1)",
    "INSERT INTO KARDEX (KARDEX_CONTROLE, PRODUTO_CONTROLE, PRODUTOVARIANTE_CONTROLE, LOCALESTOQUE_CONTROLE, "
    "DATAMOVIMENTO, DATALANCAMENTO, SALDO, STATUS) VALUES "
    "(993023, 99303, NULL, 9301, '2024-04-28 13:28:40', '2024-04-28 13:28:40', 3.297, 1), "
    "(993001, 99301, NULL, 9302, '2024-02-10 08:00:00', '2024-02-10 08:00:00', 40, 1), "
    "(993002, 99301, NULL, 9301, '2024-03-05 10:00:00', '2024-03-05 10:00:00', 10, 1), "
    "(993003, 99301, NULL, 9301, '2024-03-31 23:59:59', '2024-03-31 23:59:59', 12, 1), "
    "(993004, 99301, NULL, 9301, '2024-04-01 00:00:00', '2024-04-01 00:00:00', 7, 1), "
    "(993005, 99301, NULL, 9302, '2024-04-20 10:00:00', '2024-04-20 10:00:00', 25, 1), "
    "(993006, 99301, NULL, 9301, '2024-05-15 10:00:00', '2024-05-15 10:00:00', 100, 1), "
    "(993007, 99301, NULL, 9302, '2024-05-20 10:00:00', '2024-05-20 10:00:00', 0, 1), "
    "(993008, 99301, NULL, 9301, '2024-04-10 10:00:00', '2024-04-10 10:00:00', 50, 0), "
    "(993010, 99302, NULL, 9301, '2024-03-20 10:00:00', '2024-03-20 10:00:00', 4, 1), "
    "(993011, 99302, NULL, 9301, '2024-04-29 10:00:00', '2024-04-29 10:00:00', 2, 1), "
    "(993012, 99302, NULL, 9301, '2024-04-30 18:00:00', '2024-04-30 18:00:00', 0, 1), "
    "(993013, 99302, NULL, 9301, '2024-05-02 10:00:00', '2024-05-02 10:00:00', 6, 1), "
    "(993020, 99303, NULL, 9301, '2024-03-15 10:00:00', '2024-03-15 10:00:00', 1.5, 1), "
    "(993021, 99303, NULL, 9301, '2024-04-28 13:28:40', '2024-04-28 13:28:40', 2.155, 1), "
    "(993022, 99303, NULL, 9301, '2024-04-28 13:28:40', '2024-04-28 13:28:40', 2.699, 1), "
    "(993024, 99303, NULL, 9301, '2024-04-28 13:28:40', '2024-04-28 13:28:39', 9, 1), "
    "(993031, 99304, NULL, 9301, '2024-03-10 10:00:00', '2024-03-10 10:00:00', 8, 1), "
    "(993032, 99304, NULL, 9301, '2024-03-25 10:00:00', '2024-03-25 10:00:00', NULL, 1), "
    "(993041, 99305, NULL, 9301, '2024-03-01 10:00:00', '2024-03-01 10:00:00', 5, 1), "
    "(993042, 99305, NULL, 9301, '2024-03-30 10:00:00', '2024-03-30 10:00:00', -3, 1), "
    "(993051, NULL, NULL, 9301, '2024-03-12 10:00:00', '2024-03-12 10:00:00', 5, 1), "
    "(993052, 99399, NULL, 9301, '2024-03-12 11:00:00', '2024-03-12 11:00:00', 6, 1), "
    "(993061, 99306, NULL, 9301, '2024-03-02 10:00:00', '2024-03-02 10:00:00', 10, 1), "
    "(993062, 99306, NULL, 9303, '2024-03-03 10:00:00', '2024-03-03 10:00:00', 7, 1), "
    "(993071, 99307, NULL, 9301, '2024-03-04 10:00:00', '2024-03-04 10:00:00', 3, 1), "
    "(993081, 99308, NULL, 9301, '2024-03-04 10:00:00', '2024-03-04 10:00:00', 2, 1), "
    "(993091, 99309, NULL, 9301, '2024-03-05 10:00:00', '2024-03-05 10:00:00', 4, 1), "
    "(993101, 99310, NULL, 9301, '2024-03-05 10:00:00', '2024-03-05 10:00:00', 5, 1), "
    "(993111, 99311, NULL, 9301, '2024-03-06 10:00:00', '2024-03-06 10:00:00', 6424.1235, 1), "
    "(993112, 99311, NULL, 9302, '2024-03-06 11:00:00', '2024-03-06 11:00:00', 1.0005, 1), "
    "(993113, 99311, NULL, 9301, '2024-04-15 10:00:00', '2024-04-15 10:00:00', 2.0005, 1), "
    "(993121, 99312, 99121, 9301, '2024-03-07 10:00:00', '2024-03-07 10:00:00', 10, 1), "
    "(993122, 99312, 99122, 9301, '2024-03-07 10:00:00', '2024-03-07 10:00:00', 38, 1), "
    "(993123, 99312, 99123, 9301, '2024-03-07 10:00:00', '2024-03-07 10:00:00', 5, 1), "
    "(993124, 99312, NULL, 9301, '2024-03-07 10:00:00', '2024-03-07 10:00:00', 7, 1), "
    "(993131, 99313, 99131, 9301, '2024-03-08 10:00:00', '2024-03-08 10:00:00', 4, 1), "
    "(993132, 99313, NULL, 9301, '2024-03-08 10:00:00', '2024-03-08 10:00:00', 2, 1), "
    "(993141, 99314, NULL, 9301, '2024-03-20 10:00:00', '2024-03-20 10:00:00', 12, 1), "
    "(993142, 99314, NULL, 9301, NULL, '2024-03-25 09:00:00', 11, 1), "
    "(993151, 99315, NULL, 9301, '2024-03-20 10:00:00', '2024-03-20 10:00:00', 12, 1), "
    "(993152, 99315, NULL, 9301, NULL, '2024-05-03 10:00:00', 9, 1), "
    "(993161, 99316, NULL, 9301, '2024-03-20 10:00:00', '2024-03-20 10:00:00', 12, 1), "
    "(993162, 99316, NULL, 9301, NULL, NULL, 11, 1)",
    "INSERT INTO KARDEX (KARDEX_CONTROLE, PRODUTO_CONTROLE, LOCALESTOQUE_CONTROLE, INVENTARIO_CABECALHO_CONTROLE, "
    "DATAMOVIMENTO, DATALANCAMENTO, ENTRADA, SALDO, STATUS) VALUES "
    "(993153, 99315, 9301, 99301, NULL, '2024-04-12 10:00:00', 3, 15, 1)",
};

// The stock at the end of `dia` ("yyyy-mm-dd") as the ledger holds it, by the test's own reading: the rows no other
// row of their position follows up to that day (by the moment of movement, or of entry where the row has none, then
// of entry, then id), in a position without a row of neither moment, whose balance at three decimals is above zero,
// of an active product at a place the ERP registers for it; each position's balance rounded to three decimals, summed
// by the code of the position's variant, else its product's (`porProduto` false, the inventory's item), or by the
// product's (true, block K's item). A product's code: its active main code, else an active code of its own, else a
// variant's.
QMap<QString, QString> EstoqueDoLedger(const QString& dia, bool porProduto)
{
    const QString fim = "'" + dia + " 23:59:59'";
    const QString doProduto = "(SELECT C.CODIGO FROM PRODUTOCODIGO C WHERE C.PRODUTO_CONTROLE = K.PRODUTO_CONTROLE AND "
                              "C.STATUS = 1 ORDER BY C.TIPO <> 1, C.PRODUTOVARIANTE_CONTROLE IS NOT NULL, "
                              "C.PRODUTOCODIGO_CONTROLE LIMIT 1)";
    const QString daVariante = "(SELECT C.CODIGO FROM PRODUTOCODIGO C WHERE C.PRODUTO_CONTROLE = K.PRODUTO_CONTROLE AND "
                               "C.PRODUTOVARIANTE_CONTROLE = K.PRODUTOVARIANTE_CONTROLE AND C.STATUS = 1 ORDER BY "
                               "C.TIPO <> 1, C.PRODUTOCODIGO_CONTROLE LIMIT 1)";
    const QString codigo = porProduto ? doProduto : "COALESCE(" + daVariante + ", " + doProduto + ")";
    const QString momento = "COALESCE(%1.DATAMOVIMENTO, %1.DATALANCAMENTO)";
    QSqlQuery q(QSqlDatabase::database(geracaotest::kErpConn));
    const QString sql =
        "SELECT X.CODIGO, CAST(SUM(ROUND(X.SALDO, 3)) AS CHAR) FROM (SELECT " + codigo + " AS CODIGO, K.SALDO FROM "
        "KARDEX K JOIN PRODUTO P ON P.PRODUTO_CONTROLE = K.PRODUTO_CONTROLE AND P.STATUS = 1 WHERE K.STATUS = 1 AND "
        "ROUND(K.SALDO, 3) > 0 AND " + momento.arg("K") + " <= " + fim + " AND EXISTS (SELECT 1 FROM "
        "PRODUTOLOCALESTOQUE L WHERE L.STATUS = 1 AND L.PRODUTO_CONTROLE = K.PRODUTO_CONTROLE AND "
        "L.LOCALESTOQUE_CONTROLE = K.LOCALESTOQUE_CONTROLE AND (L.PRODUTOVARIANTE_CONTROLE IS NULL OR "
        "L.PRODUTOVARIANTE_CONTROLE = K.PRODUTOVARIANTE_CONTROLE)) AND NOT EXISTS (SELECT 1 FROM KARDEX D WHERE "
        "D.STATUS = 1 AND D.PRODUTO_CONTROLE = K.PRODUTO_CONTROLE AND D.PRODUTOVARIANTE_CONTROLE <=> "
        "K.PRODUTOVARIANTE_CONTROLE AND D.LOCALESTOQUE_CONTROLE = K.LOCALESTOQUE_CONTROLE AND (" +
        momento.arg("D") + " IS NULL OR " + momento.arg("D") + " <= " + fim + " AND (" + momento.arg("D") +
        ", D.DATALANCAMENTO, D.KARDEX_CONTROLE) > (" + momento.arg("K") + ", K.DATALANCAMENTO, K.KARDEX_CONTROLE)))) "
        "X WHERE X.CODIGO IS NOT NULL GROUP BY X.CODIGO";
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QMap<QString, QString> estoque;
    while (q.next())
        estoque.insert(q.value(0).toString(), q.value(1).toString());
    return estoque;
}

// Item code -> quantity summed by the product each code belongs to (the fixture's and the demo's codes are each of
// one product).
QMap<QString, QString> PorProduto(const QMap<QString, QString>& porItem)
{
    QMap<QString, Currency> soma;
    for (auto it = porItem.cbegin(); it != porItem.cend(); ++it) {
        QSqlQuery q(QSqlDatabase::database(geracaotest::kErpConn));
        q.prepare("SELECT DISTINCT PRODUTO_CONTROLE FROM PRODUTOCODIGO WHERE CODIGO = ?");
        q.addBindValue(it.key());
        EXPECT_TRUE(q.exec());
        EXPECT_TRUE(q.next()) << it.key().toStdString();
        const QString produto = q.value(0).toString();
        EXPECT_FALSE(q.next()) << it.key().toStdString();
        soma[produto] = soma.value(produto) + Currency::FromString(it.value());
    }
    QMap<QString, QString> r;
    for (auto it = soma.cbegin(); it != soma.cend(); ++it)
        r.insert(it.key(), FormatFixedRaw4(it.value().raw(), 3));
    return r;
}

// "item=quantity" lines, to compare two readings and see where they part.
std::string Linhas(const QMap<QString, QString>& estoque)
{
    std::string r;
    for (auto it = estoque.cbegin(); it != estoque.cend(); ++it)
        r += (it.key() + "=" + it.value() + "\n").toStdString();
    return r;
}

class EstoqueNaDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        for (const char* sql : kEstoque)
            amb->ExecErp(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    // April 2024 with the inventory of `inventario`, reason 01.
    void Gerar(TDateTime inventario)
    {
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        const TDateTime inicio = EncodeDate(2024, 4, 1);
        const TDateTime fim = EncodeDateTime(2024, 4, 30, 23, 59, 59, 999);
        dm->_AbreQuery(inicio, fim, true);
        dm->FGerarInvetario = 1;
        dm->FMotivoInv = "01";
        dm->FDataInicialInventario = inicio;
        dm->FDataFinalInventario = inventario;
        id = dm->GerarEFDFiscal(inicio, fim, 0, 1, 0, false, false, false, 3);
        ASSERT_GT(id, 0);
    }

    // Item code -> quantity at three decimals, of the filing's H010 or K200.
    QMap<QString, QString> Registros(const char* registro) const
    {
        const QString sql =
            QString(registro) == "H010"
                ? "SELECT I.COD_ITEM, CAST(CAST(I.QTD AS DECIMAL(18,3)) AS CHAR) FROM REGISTROH010 I JOIN REGISTROH005 H "
                  "ON H.RegistroH005Id = I.RegistroH005Id WHERE H.Registro0000Id = %1"
                : "SELECT I.CodigoItem, CAST(CAST(I.Quantidade AS DECIMAL(18,3)) AS CHAR) FROM REGISTROK200 I JOIN "
                  "REGISTROK100 P ON P.RegistroK100Id = I.RegistroK100Id WHERE P.Registro0000Id = %1";
        QSqlQuery q(QSqlDatabase::database(geracaotest::kSpedConn));
        EXPECT_TRUE(q.exec(sql.arg(id)));
        QMap<QString, QString> r;
        while (q.next()) {
            EXPECT_FALSE(r.contains(q.value(0).toString())) << registro << " " << q.value(0).toString().toStdString();
            r.insert(q.value(0).toString(), q.value(1).toString());
        }
        return r;
    }

    // The notes of `registro` and `campo` whose text holds `trecho`.
    std::vector<const geracao::TOcorrenciaGeracao*> Notas(const char* registro, const char* campo,
                                                          const QString& trecho) const
    {
        std::vector<const geracao::TOcorrenciaGeracao*> r;
        for (const auto& o : dm->Relatorio().Ocorrencias())
            if (o.Registro == registro && o.Campo == campo && o.Providencia.contains(trecho))
                r.push_back(&o);
        return r;
    }
    // The notes of the stock positions (field QTD) of H010 and of K200: of the fixture's ledger rows (`fixture`) or
    // of all.
    size_t NotasDeEstoque(bool fixture) const
    {
        static const QRegularExpression daFixture("lançamento 993\\d+ do KARDEX");
        return std::count_if(dm->Relatorio().Ocorrencias().begin(), dm->Relatorio().Ocorrencias().end(),
                             [&](const geracao::TOcorrenciaGeracao& o) {
                                 return o.Campo == "QTD" && (o.Registro == "H010" || o.Registro == "K200") &&
                                        (!fixture || o.Providencia.contains(daFixture));
                             });
    }
    // The inventory's total left out: one note, of the positions the inventory's notes name as left out and the
    // sum of the values at cost they carry.
    void ConferirTotal(const char* dia) const
    {
        Currency soma;
        int deixadas = 0;
        for (const auto& o : dm->Relatorio().Ocorrencias())
            if (o.Registro == "H010" && o.Campo == "QTD" && o.Motivo.Texto.contains("não inventariado")) {
                ++deixadas;
                soma = soma + o.Motivo.Montante.value_or(Currency());
            }
        const auto total = Notas("H005", "VL_INV", "deixado fora do inventário");
        ASSERT_EQ(total.size(), 1u) << dm->Relatorio().Texto().toStdString();
        EXPECT_EQ(total.front()->Valor, FormatFixedRaw4(soma.raw(), 2, true));
        EXPECT_TRUE(total.front()->Providencia.startsWith(
            QString("estoque em %1 deixado fora do inventário: %2 posições, %3 ao custo dos itens")
                .arg(dia)
                .arg(deixadas)
                .arg(total.front()->Valor)))
            << total.front()->Providencia.toStdString();
    }

    // A position named, as its note must name it: the ledger row, what the ERP holds there, why and what is left
    // out, and the value at cost summed into its entry (nullptr: none).
    struct Nomeado {
        const char* linha;  // KARDEX_CONTROLE
        const char* valor;  // the balance the note carries
        const char* trechos[3];
        const char* montante;
    };
    void ConferirNomeados(const char* registro, const char* dia, const char* consequencia,
                          std::initializer_list<Nomeado> nomeados) const
    {
        for (const Nomeado& n : nomeados) {
            SCOPED_TRACE(std::string(registro) + " " + n.linha);
            const auto notas = Notas(registro, "QTD", QString("lançamento %1 do KARDEX").arg(n.linha));
            ASSERT_EQ(notas.size(), 1u) << dm->Relatorio().Texto().toStdString();
            const geracao::TOcorrenciaGeracao& o = *notas.front();
            EXPECT_EQ(o.Valor, QString(n.valor));
            EXPECT_TRUE(o.Providencia.startsWith(QString("estoque em %1 de ").arg(dia))) << o.Providencia.toStdString();
            EXPECT_TRUE(o.Motivo.Texto.contains(QString::fromUtf8(consequencia))) << o.Motivo.Texto.toStdString();
            for (const char* t : n.trechos) {
                if (t) {
                    EXPECT_TRUE((o.Motivo.Texto + " | " + o.Providencia).contains(QString::fromUtf8(t)))
                        << t << " | " << o.Motivo.Texto.toStdString() << " | " << o.Providencia.toStdString();
                }
            }
            if (n.montante) {
                ASSERT_TRUE(o.Motivo.Montante.has_value());
                EXPECT_EQ(FormatFixedRaw4(o.Motivo.Montante->raw(), 2), QString(n.montante));
            } else {
                EXPECT_FALSE(o.Motivo.Montante.has_value());
            }
        }
    }

    int id = 0;
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
};

const char* const kForaDoH010 = "não inventariado (H010);";
const char* const kForaDoK200 = "fora do estoque final escriturado (K200);";
const char* const kForaDeAmbos = "não inventariado (H010) nem escriturado no estoque final (K200);";
const char* const kSemDataDeMovimento = "sem data de movimento no ERP, tomado pelo momento do lançamento";

// The inventory of 31 March in April's filing, generated after the ledger moved on in April and May; block K of
// April at 30 April. Each takes the stock of its own date.
TEST_F(EstoqueNaDataTest, InventoryOfAPastDateAndBlockKOfTheMonthTakeTheStockOfTheirDate)
{
    Gerar(EncodeDate(2024, 3, 31));

    const QMap<QString, QString> h010 = Registros("H010");
    EXPECT_EQ(Linhas(h010), Linhas(EstoqueDoLedger("2024-03-31", false)));
    const QMap<QString, QString> k200 = Registros("K200");
    EXPECT_EQ(Linhas(k200), Linhas(EstoqueDoLedger("2024-04-30", true)));

    // The fixture's items, worked out by hand.
    const struct {
        const char* item;
        const char* h010;  // nullptr: not listed
        const char* k200;
    } itens[] = {
        {"EST-01", "52.000", "32.000"},    // two places; the shop's last second of March counts, April's first not
        {"EST-02", "4.000", nullptr},      // sold out on the period's last day
        {"EST-03", "1.500", "3.297"},      // three movements of one moment: the ledger's latest id
        {"EST-04", nullptr, nullptr},      // balance lost
        {"EST-05", nullptr, nullptr},      // balance negative
        {"EST-06", "10.000", "10.000"},    // the place registered for it only
        {"EST-07", "3.000", "3.000"},      // without cost: listed at 0
        {"EST-08", "2.000", "2.000"},      // negative cost: listed at 0
        {"EST-09", nullptr, nullptr},      // inactive product
        {"EST-10", nullptr, nullptr},      // no active code
        {"EST-11", "6425.125", "3.002"},   // 6424.1235 -> 6424.124 and 1.0005 -> 1.001; 2.001 + 1.001
        {"EST-12", "45.000", "60.000"},    // M's inactive code and the row without variant go to the main code
        {"EST-12-P", "10.000", nullptr},
        {"EST-12-M", nullptr, nullptr},
        {"EST-12-G", "5.000", nullptr},
        {"EST-13", nullptr, nullptr},      // the main code inactive: the product's stock goes under A's
        {"EST-13-A", "6.000", "6.000"},
        {"EST-14", "11.000", "11.000"},    // placed by its entry on 25/03, not the row before
        {"EST-15", "12.000", "15.000"},    // entered on 12/04 without movement date: April's, not March's
        {"EST-16", nullptr, nullptr},      // a row of no date: named, never the row before
    };
    for (const auto& i : itens) {
        SCOPED_TRACE(i.item);
        EXPECT_EQ(h010.value(i.item), i.h010 ? QString(i.h010) : QString());
        EXPECT_EQ(k200.value(i.item), i.k200 ? QString(i.k200) : QString());
    }

    // Valued with the product's cost: 52 x 30 + 4 x 5 + 1.5 x 1.5 (2.25) + 10 x 4 among the demo's items.
    EXPECT_EQ(amb->Sped(QString("SELECT CONCAT_WS('|', VL_UNIT, VL_ITEM) FROM REGISTROH010 WHERE COD_ITEM = 'EST-01'"))
                  .toString(),
              "30.000000|1560.0000");
    EXPECT_EQ(amb->Sped(QString("SELECT CONCAT_WS('|', VL_UNIT, VL_ITEM) FROM REGISTROH010 WHERE COD_ITEM = 'EST-07'"))
                  .toString(),
              "0.000000|0.0000");
    // 6425.125 x 2.00
    EXPECT_EQ(amb->Sped(QString("SELECT CONCAT_WS('|', QTD, VL_ITEM) FROM REGISTROH010 WHERE COD_ITEM = 'EST-11'"))
                  .toString(),
              "6425.125000|12850.2500");
    EXPECT_EQ(amb->Sped(QString("SELECT H.VL_INV = SUM(I.VL_ITEM) FROM REGISTROH005 H JOIN REGISTROH010 I ON "
                                "I.RegistroH005Id = H.RegistroH005Id WHERE H.Registro0000Id = %1 AND H.DT_INV = "
                                "'2024-03-31'").arg(id)).toInt(),
              1);

    // Each position left out, named with the stock's date, the item, the place, what the ERP holds and what the
    // register leaves out, with its value at the item's cost; the dates differ, so each register names its own.
    ConferirNomeados("H010", "31/03/2024", kForaDoH010,
                     {{"993032", "", {"Cal", "perdido", nullptr}, nullptr},
                      {"993042", "-3", {"EST-05 (Brita)", "local 9301 (Loja E)", "negativo"}, nullptr},
                      {"993051", "5", {"lançamento sem produto", "de 12/03/2024 10:00:00", "sem custo"}, nullptr},
                      {"993052", "6", {"produto 99399 do ERP, sem cadastro", nullptr, nullptr}, nullptr},
                      {"993062", "7", {"EST-06 (Telha)", "local 9303 (Galpao E)", "valor ao custo 28,00 (7,000 x 4,00)"},
                       "28,00"},
                      {"993091", "4", {"EST-09 (Cola)", "inativo", nullptr}, "24,00"},
                      {"993101", "5", {"produto 99310 do ERP (Lixa), sem código ativo", "nem do produto nem das suas "
                                       "variantes", nullptr}, "35,00"},
                      {"993162", "11", {"EST-16 (Tinta)", "sem data de movimento nem de lançamento",
                                        "valor ao custo 110,00"}, "110,00"}});
    ConferirNomeados("K200", "30/04/2024", kForaDoK200,
                     {{"993032", "", {"EST-04 (Cal)", "perdido", nullptr}, nullptr},
                      {"993042", "-3", {"EST-05 (Brita)", "negativo", nullptr}, nullptr},
                      {"993051", "5", {"lançamento sem produto", nullptr, nullptr}, nullptr},
                      {"993052", "6", {"sem cadastro", nullptr, nullptr}, nullptr},
                      {"993062", "7", {"local 9303 (Galpao E)", "não registra", nullptr}, "28,00"},
                      {"993091", "4", {"inativo", nullptr, nullptr}, "24,00"},
                      {"993101", "5", {"sem nenhum código ativo", nullptr, nullptr}, "35,00"},
                      {"993162", "11", {"sem data de movimento nem de lançamento", nullptr, nullptr}, "110,00"}});
    // The rows placed by their entry's moment, named where they stand for their position.
    ConferirNomeados("H010", "31/03/2024", kSemDataDeMovimento,
                     {{"993142", "11", {"EST-14 (Luva)", "lançado em 25/03/2024 09:00:00", "para o inventário (H010)"},
                       nullptr}});
    ConferirNomeados("K200", "30/04/2024", kSemDataDeMovimento,
                     {{"993142", "11", {"para o estoque final (K200)", nullptr, nullptr}, nullptr},
                      {"993153", "15", {"EST-15 (Fita)", "lançado em 12/04/2024 10:00:00", nullptr}, nullptr}});
    // Nothing else: a position of zero balance is no stock and nothing to name; the May row of EST-15 is after.
    EXPECT_EQ(NotasDeEstoque(true), 8u + 8u + 1u + 2u) << dm->Relatorio().Texto().toStdString();
    // The inventory's total left out, in money (the fixture's part: 28 + 24 + 35 + 110).
    ConferirTotal("31/03/2024");

    // A row of the period without movement date is of its entry's moment: no correction of an earlier period.
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROK280 C JOIN REGISTROK100 K ON K.RegistroK100Id = "
                                "C.RegistroK100Id WHERE K.Registro0000Id = %1").arg(id)).toInt(),
              0);

    // The items whose cost the ERP lost or keeps below zero, by their code.
    const auto semCusto = Notas("H010", "VL_UNIT", "EST-07 (Prego)");
    ASSERT_EQ(semCusto.size(), 1u) << dm->Relatorio().Texto().toStdString();
    EXPECT_EQ(semCusto.front()->Valor, "");
    EXPECT_TRUE(semCusto.front()->Providencia.contains("sem custo"));
    const auto custoNegativo = Notas("H010", "VL_UNIT", "EST-08 (Arame)");
    ASSERT_EQ(custoNegativo.size(), 1u) << dm->Relatorio().Texto().toStdString();
    EXPECT_EQ(custoNegativo.front()->Valor, "-1,5");
    EXPECT_TRUE(custoNegativo.front()->Providencia.contains("custo negativo"));
}

// The inventory and block K of one date read the same positions and agree per product; each position left out is
// named once, for both.
TEST_F(EstoqueNaDataTest, InventoryAndClosingStockOfOneDateAgreeAndNameEachPositionOnce)
{
    Gerar(EncodeDate(2024, 4, 30));
    const QMap<QString, QString> h010 = Registros("H010");
    const QMap<QString, QString> k200 = Registros("K200");
    EXPECT_EQ(Linhas(h010), Linhas(EstoqueDoLedger("2024-04-30", false)));
    EXPECT_EQ(Linhas(k200), Linhas(EstoqueDoLedger("2024-04-30", true)));
    EXPECT_EQ(h010.value("EST-01"), "32.000");
    EXPECT_FALSE(h010.contains("EST-02"));
    EXPECT_EQ(h010.value("EST-11"), "3.002");
    EXPECT_EQ(h010.value("EST-12"), "45.000");
    EXPECT_EQ(k200.value("EST-12"), "60.000");
    // Every product has one quantity in both: a product kept by variant is the sum of its variants' items.
    const QMap<QString, QString> h010PorProduto = PorProduto(h010);
    EXPECT_EQ(Linhas(h010PorProduto), Linhas(PorProduto(k200)));
    EXPECT_GT(h010PorProduto.size(), 10);
    EXPECT_EQ(h010PorProduto.value("99312"), "60,000");

    // One note per position for both registers, under the inventory's register.
    ConferirNomeados("H010", "30/04/2024", kForaDeAmbos,
                     {{"993032", "", {"EST-04 (Cal)", "perdido", nullptr}, nullptr},
                      {"993042", "-3", {"negativo", nullptr, nullptr}, nullptr},
                      {"993051", "5", {"lançamento sem produto", nullptr, nullptr}, nullptr},
                      {"993052", "6", {"sem cadastro", nullptr, nullptr}, nullptr},
                      {"993062", "7", {"não registra", nullptr, nullptr}, "28,00"},
                      {"993091", "4", {"inativo", nullptr, nullptr}, "24,00"},
                      {"993101", "5", {"sem nenhum código ativo", nullptr, nullptr}, "35,00"},
                      {"993162", "11", {"sem data de movimento nem de lançamento", nullptr, nullptr}, "110,00"}});
    ConferirNomeados("H010", "30/04/2024", kSemDataDeMovimento,
                     {{"993142", "11", {"para o inventário (H010) e o estoque final (K200)", nullptr, nullptr}, nullptr},
                      {"993153", "15", {"para o inventário (H010) e o estoque final (K200)", nullptr, nullptr},
                       nullptr}});
    EXPECT_EQ(NotasDeEstoque(true), 10u) << dm->Relatorio().Texto().toStdString();
    EXPECT_TRUE(Notas("K200", "QTD", "").empty());
    ConferirTotal("30/04/2024");
}

} // namespace
