// Sales the ERP describes only in part (a fiscal printer without serial number, an invoice item without PIS/COFINS
// CST), in both EFD Contribuições forms of December 2024 on top of the tiny demo company and the reference rows of
// the EFD ICMS/IPI generation fixture: each form keeps every sale, both carry the same codes and amounts, block M
// holds what the documents hold, and the report names what this form's file holds.
#include "NotasDoRelatorio.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "platform/data/Dataset.h"
#include "store_common/RelatorioGeracao.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>

namespace {

using geracaotest::Ambiente;

// Two fiscal printers the ERP keeps without serial number (one NULL, one blanks), on the points of sale 4 and 5, and
// one with its serial on point of sale 6. Printer 4: coupon 101 (10,00 and 5,00) and 102 (20,00) on the 10th, coupon
// 103 (30,50, CST 04) on the 11th; printer 5: coupon 201 (40,00) on the 10th; printer 6: coupon 301 (7,00) on the
// 10th. Issued NF-e 7001: item 1 CST 01, base 100,00; item 2 without PIS and COFINS CST, base 1.485,00, PIS 24,50.
const char* const kDezembro[] = {
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL, DRIVER, STATUS) VALUES (94001, NULL, 'MP-4000 TH FI', 1), "
    "(94002, '   ', 'MP-4000 TH FI', 1), (94003, 'BE0908SC000000000777', 'MP-4000 TH FI', 1)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, NOME, ECF_CONTROLE, STATUS) VALUES (94001, '4', 'Caixa 4', 94001, 1), "
    "(94002, '5', 'Caixa 5', 94002, 1), (94003, '6', 'Caixa 6', 94003, 1)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) VALUES "
    "(94001, 94001, '2024-12-10 08:00:00', '2024-12-10 22:00:00', 1, 1), "
    "(94002, 94002, '2024-12-10 08:30:00', '2024-12-10 21:00:00', 1, 1), "
    "(94003, 94001, '2024-12-11 08:00:00', '2024-12-11 22:00:00', 1, 1), "
    "(94004, 94003, '2024-12-10 09:00:00', '2024-12-10 20:00:00', 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO, CHAVE_CONSULTA, SAT, OPERACAO, CONCLUIDO, "
    "DATAHORA, STATUS) VALUES "
    "(94001, 94001, 101, NULL, 0, 2, 1, '2024-12-10 10:00:00', 1), "
    "(94002, 94001, 102, NULL, 0, 2, 1, '2024-12-10 11:00:00', 1), "
    "(94003, 94003, 103, NULL, 0, 2, 1, '2024-12-11 10:00:00', 1), "
    "(94004, 94002, 201, NULL, 0, 2, 1, '2024-12-10 12:00:00', 1), "
    "(94005, 94004, 301, NULL, 0, 2, 1, '2024-12-10 13:00:00', 1)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CODIGO, CFOP, "
    "PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, ICMSALIQUOTA, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
    "VALORDESCUNITTOTAL, STATUS) VALUES "
    "(94011, 94001, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 10, 0, 1), "
    "(94012, 94001, 99002, 'ARR-01', '5.102', '01', 1.65, '01', 7.6, 18, 1, 5, 0, 1), "
    "(94021, 94002, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 2, 20, 0, 1), "
    "(94031, 94003, 99002, 'ARR-01', '5.102', '04', 0, '04', 0, 18, 1, 30.5, 0, 1), "
    "(94041, 94004, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 4, 40, 0, 1), "
    "(94051, 94005, 99001, '7891000315507', '5.102', '01', 1.65, '01', 7.6, 18, 1, 7, 0, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, MODALIDADEFRETE, VALORNF, "
    "MERCADORIASVALOR, PISVALOR, COFINSVALOR) VALUES "
    "(94001, 3, 0, 3, 1, 99002, 9902, 'Venda', '55', '1', 7001, '41241299888777000166550010000070011000000017', "
    "'2024-12-05 09:00:00', NULL, 0, 1585, 1585, 26.15, 120.46)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(94001, 'Cliente Teste', '12345678901', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(94011, 94001, 99001, 9902, 1, '7891000315507', 1, 100, '000', '01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6), "
    "(94012, 94001, 99002, 9902, 1, 'ARR-01', 10, 1485, '000', NULL, 1485, 1.65, 24.5, NULL, 1485, 7.6, 112.86)",
};

class VendasIrregularesContribuicoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sql : kDezembro)
            amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
    }

    // The filing of December 2024 in one form (2 individual, 1 consolidated), with the coupons.
    int Gerar(int apuracao)
    {
        dm = std::make_unique<TDMSPEDPISCOFINS>();
        const TDateTime ini = EncodeDate(2024, 12, 1), fim = EncodeDate(2024, 12, 31);
        dm->_AbreQuery(ini, fim, true);
        return dm->GerarEFDContribuicoes(ini, fim, -1, 0, QString(), apuracao, 1, "1", "9", 1, 0, true, true);
    }
    QStringList Salvar()
    {
        TArquivoSpeedFiscalPISCOFINS saida(*dm, amb.dir.path());
        QFile f(saida.SalvarArquivo());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static QStringList DoRegistro(const QStringList& linhas, const char* reg)
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(QLatin1Char('|') + QLatin1String(reg) + QLatin1Char('|')))
                r << l;
        return r;
    }
    // Field `n` (1 = the register's name) of a line.
    static QString Campo(const QString& linha, int n) { return linha.section(QLatin1Char('|'), n, n); }
    static double Numero(const QString& texto) { return QString(texto).remove('.').replace(',', '.').toDouble(); }
    // The sum of field `n` of the register's lines, those that `filtro` takes.
    static double Soma(const QStringList& linhas, const char* reg, int n,
                       const std::function<bool(const QString&)>& filtro = {})
    {
        double s = 0;
        for (const QString& l : DoRegistro(linhas, reg))
            if (!filtro || filtro(l))
                s += Numero(Campo(l, n));
        return s;
    }

    Ambiente amb;
    std::unique_ptr<TDMSPEDPISCOFINS> dm;
};

// The printers without serial number are written as any printer: each its own C400 (told apart by its till), its
// days' C405 and the C481/C485 of its coupons; the empty ECF_FAB is named among the refusals with the coupons'
// count and amount and what to do; the consolidated form carries the same sales in C491/C495, and block M holds them.
TEST_F(VendasIrregularesContribuicoes, PrinterWithoutSerialNumberKeepsItsCouponsInBothFormsAndIsNamedAsRefused)
{
    ASSERT_GT(Gerar(2), 0);
    const QString notas = vireo::test::NotasDoRelatorio(dm->Relatorio());
    // The entries as the box's details list them: what the validator refuses first.
    const QString relatorio = dm->Relatorio().Texto();
    const QStringList individual = Salvar();

    const QStringList c400 = DoRegistro(individual, "C400");
    EXPECT_EQ(c400, QStringList({"|C400|2D|MP-4000 TH FI||004|", "|C400|2D|MP-4000 TH FI||005|",
                                 "|C400|2D|MP-4000 TH FI|BE0908SC000000000777|006|"}))
        << individual.join('\n').toStdString();
    // Printer 4 two days, printer 5 and 6 one.
    EXPECT_EQ(DoRegistro(individual, "C405").size(), 4);
    EXPECT_DOUBLE_EQ(Soma(individual, "C481", 3), 10 + 5 + 20 + 30.5 + 40 + 7);
    EXPECT_DOUBLE_EQ(Soma(individual, "C485", 3), 10 + 5 + 20 + 30.5 + 40 + 7);
    // The taxed coupons in M210 (CST 01 at 1,65: the invoice's item 1 and the coupons but 103); 103 in M400.
    const auto m210 = [](const QStringList& arquivo) {
        return Soma(arquivo, "M210", 3, [](const QString& l) { return Campo(l, 2) == "01"; });
    };
    EXPECT_DOUBLE_EQ(m210(individual), 100 + 10 + 5 + 20 + 40 + 7);
    EXPECT_DOUBLE_EQ(Soma(individual, "M400", 3, [](const QString& l) { return Campo(l, 2) == "04"; }), 30.5);

    // One refusal per printer without serial, with its coupons' count and amount and the remedy.
    for (const char* esperado :
         {"registro C400, campo ECF_FAB: impressora fiscal do caixa 4 sem número de série no ERP: ECF_FAB "
          "gravado vazio, que o validador exige; os seus 3 cupons, de 65,50, estão nos registros C405, C481 e C485 e no "
          "bloco M. Informe o número de série da impressora no ERP e gere a escrituração de novo, ou digite-o no editor "
          "da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C400\", botão \"Editar\".",
          "registro C400, campo ECF_FAB, valor \"   \": impressora fiscal do caixa 5 sem número de série no ERP: ECF_FAB "
          "gravado vazio, que o validador exige; o seu 1 cupom, de 40,00, está nos registros"})
        EXPECT_TRUE(notas.contains(QString::fromUtf8(esperado))) << esperado << "\nnot in:\n" << notas.toStdString();
    const QString recusas = relatorio.section(QString::fromUtf8("Demais observações"), 0, 0);
    EXPECT_TRUE(recusas.contains(QString::fromUtf8("impressora fiscal sem número de série no ERP")) &&
                recusas.contains(QString::fromUtf8("total 105,50")))
        << relatorio.toStdString();
    EXPECT_FALSE(relatorio.contains(QString::fromUtf8("não escriturado"))) << relatorio.toStdString();

    // The consolidated form: the same sales per CST and item.
    ASSERT_GT(Gerar(1), 0);
    const QStringList consolidado = Salvar();
    for (const char* reg : {"C491", "C495"})
        EXPECT_DOUBLE_EQ(Soma(consolidado, reg, 5), 10 + 5 + 20 + 30.5 + 40 + 7) << reg;
    EXPECT_DOUBLE_EQ(m210(consolidado), m210(individual));
}

// An issued item the ERP keeps without PIS and COFINS CST is written in both forms as an other exit (49), the
// consolidated one's choice; the individual form's block M is the sum of its C170 by CST and rate; each report names
// the register its file holds, with the code written.
TEST_F(VendasIrregularesContribuicoes, ItemWithoutCSTIsAnOtherExitInBothFormsAndBlockMEqualsTheDocuments)
{
    ASSERT_GT(Gerar(2), 0);
    const QString notasIndividual = vireo::test::NotasDoRelatorio(dm->Relatorio());
    const QStringList individual = Salvar();
    QStringList c170;
    for (const QString& l : DoRegistro(individual, "C170"))
        c170 << Campo(l, 3) + ":" + Campo(l, 25) + ":" + Campo(l, 26) + ":" + Campo(l, 30) + ":" + Campo(l, 31);
    EXPECT_EQ(c170, QStringList({"7891000315507:01:100,00:1,65:01", "ARR-01:49:1485,00:24,50:49"}))
        << DoRegistro(individual, "C170").join('\n').toStdString();
    // M210 VL_BC_CONT at 1,65 % is the sum of the C170 bases of CST 01 at 1,65 % (the coupons' besides).
    const double cupons = 10 + 5 + 20 + 40 + 7;
    const double c170Tributados = Soma(individual, "C170", 26, [](const QString& l) {
        return Campo(l, 25) == "01" && Campo(l, 27) == "1,6500";
    });
    EXPECT_DOUBLE_EQ(c170Tributados, 100);
    EXPECT_DOUBLE_EQ(Soma(individual, "M210", 4, [](const QString& l) { return Campo(l, 2) == "01"; }),
                     c170Tributados + cupons);
    const char* const notaC170 =
        "número 7001, de 05/12/2024 - registro C170, item 2, campo CST_PIS: item sem CST no ERP: gravado 49 "
        "(outras operações de saída)";
    EXPECT_TRUE(notasIndividual.contains(QString::fromUtf8(notaC170))) << notasIndividual.toStdString();
    EXPECT_TRUE(notasIndividual.contains("registro C170, item 2, campo CST_COFINS: item sem CST no ERP: gravado 49")) << notasIndividual.toStdString();
    EXPECT_FALSE(notasIndividual.contains("registro C181")) << notasIndividual.toStdString();

    ASSERT_GT(Gerar(1), 0);
    const QString notasConsolidado = vireo::test::NotasDoRelatorio(dm->Relatorio());
    const QStringList consolidado = Salvar();
    QStringList c181;
    for (const QString& l : DoRegistro(consolidado, "C181"))
        if (Campo(l, 2) == "49")
            c181 << Campo(l, 6) + ":" + Campo(l, 10);
    EXPECT_EQ(c181, QStringList{"1485,00:24,50"}) << DoRegistro(consolidado, "C181").join('\n').toStdString();
    EXPECT_TRUE(notasConsolidado.contains(QString::fromUtf8(
        "registro C181, item 2, campo CST_PIS: item sem CST no ERP: gravado 49 (outras operações de saída)")))
        << notasConsolidado.toStdString();
    EXPECT_FALSE(notasConsolidado.contains("registro C170")) << notasConsolidado.toStdString();
    EXPECT_DOUBLE_EQ(Soma(consolidado, "M210", 4, [](const QString& l) { return Campo(l, 2) == "01"; }),
                     Soma(individual, "M210", 4, [](const QString& l) { return Campo(l, 2) == "01"; }));
}

} // namespace
