// The PIS/Pasep and Cofins of an entry item as the company books them in the ERP. Under a code of credit, where the
// ERP never leaves a column empty, a group of columns whose rate is zero (or whose quantity is zero, for a credit by
// unit) is no booking; the company's booking by value stands beside zeros in its groups by unit; an item the company
// did not book at all keeps the supplier's values, its quantity beside a base no credit by unit; a booking by value
// and by unit gives both in an import, the part by value alone elsewhere, as block M credits it. Under a code
// without credit (70, 73, 06) the company's booking stands whatever its rate, never the supplier's figures. Each
// row's register (C170 in the individual form, C191/C195 in the consolidated one, both regimes that credit) and block
// M's credits, generated and recalculated, are worked out by hand; EFD ICMS/IPI writes the same figures in its C170,
// its C100 their sum; what the documents leave out of the company's booking is named; the program's own check finds
// nothing of the documents' or block M's in the files written.
#include "ArquivosSalvos.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "platform/widgets/MessageBox.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using geracaotest::Ambiente;

// The ERP's columns of one tax of an entry item, in this order.
const char* const kColunasPIS = "BASEPISENTRADA, ALIQUOTAPISENTRADA, VALORPISENTRADA, QUANTIDADEPISENTRADA, "
                                "ALIQUOTAREAISPISENTRADA, QUANTVENDPISSTENTRADA, ALIQUOTAREAISPISSTENTRADA, "
                                "VALORPISSTENTRADA, PISBASECALCULO, PISALIQUOTA, PISVALOR, PISQUANTIDADE";
const char* const kColunasCOFINS =
    "BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA, QUANTIDADECOFINSENTRADA, "
    "ALIQUOTAREAISCOFINSENTRADA, QUANTVENDCOFINSSTENTRADA, ALIQUOTAREAISCOFINSSTENTRADA, VALORCOFINSSTENTRADA, "
    "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR, COFINSQUANTIDADE";

// One tax of a row: the ERP's values of the columns above and what its register carries, base, rate in percent,
// quantity, rate in reais and value (an empty field 0).
struct TTributo {
    const char *Erp, *Registro;
};
// September 2024, entry 9501 of the supplier (model 55, CFOP 1102 unless said), one item of its own code each, the
// company's code of both taxes `CST`.
const struct TLinha {
    const char* Item;
    int CFOP;
    const char* CST;
    TTributo PIS, COFINS;
} kLinhas[] = {
    // Booked by value at 1,65 % / 7,6 %, the groups by unit and their substitution twins zero.
    {"ZERO-1", 9901, "50",
     {"8000, 1.65, 132, 80, 0, 80, 0, 0, 8000, 0.65, 52, NULL", "8000|1.65|0|0|132"},
     {"8000, 7.6, 608, 80, 0, 80, 0, 0, 8000, 3, 240, NULL", "8000|7.6|0|0|608"}},
    // A rate in reais at a quantity of 0 and nothing booked by value: the supplier's.
    {"ZERO-2", 9901, "50",
     {"NULL, NULL, NULL, 0, 0.1234, NULL, NULL, NULL, 500, 1.65, 8.25, NULL", "500|1.65|0|0|8.25"},
     {"NULL, NULL, NULL, 0, 0.5678, NULL, NULL, NULL, 500, 7.6, 38, NULL", "500|7.6|0|0|38"}},
    // Every column of the company zero under its code of credit: the supplier's, named.
    {"ZERO-3", 9901, "50",
     {"0, 0, 0, 0, 0, 0, 0, 0, 1000, 1.65, 16.5, NULL", "1000|1.65|0|0|16.5"},
     {"0, 0, 0, 0, 0, 0, 0, 0, 1000, 7.6, 76, NULL", "1000|7.6|0|0|76"}},
    // Booked by unit, the group by value at a rate of zero.
    {"ZERO-4", 9901, "50",
     {"0, 0, 123.4, 1000, 0.1234, 0, 0, 0, 500, 1.65, 8.25, NULL", "0|0|1000|0.1234|123.4"},
     {"0, 0, 567.8, 1000, 0.5678, 0, 0, 0, 500, 7.6, 38, NULL", "0|0|1000|0.5678|567.8"}},
    // An import booked by value and by unit: both.
    {"ZERO-5", 9951, "50",
     {"1000, 2.1, 26, 10, 0.5, 10, 0.5, 5, 1000, 1.65, 16.5, NULL", "1000|2.1|10|0.5|26"},
     {"1000, 9.65, 116.5, 10, 2, 10, 2, 20, 1000, 7.6, 76, NULL", "1000|9.65|10|2|116.5"}},
    // No credit (CST 70), every column of the company zero beside the supplier's 1,65 / 7,6: the company's zeros.
    {"CST-70", 9901, "70",
     {"0, 0, 0, 0, 0, 0, 0, 0, 158.6, 1.65, 2.62, NULL", "0|0|0|0|0"},
     {"0, 0, 0, 0, 0, 0, 0, 0, 158.6, 7.6, 12.05, NULL", "0|0|0|0|0"}},
    // Zero rate (CST 73): the company's base at a rate and value of zero.
    {"CST-73", 9901, "73",
     {"158.6, 0, 0, 0, 0, 0, 0, 0, 158.6, 1.65, 2.62, NULL", "158.6|0|0|0|0"},
     {"158.6, 0, 0, 0, 0, 0, 0, 0, 158.6, 7.6, 12.05, NULL", "158.6|0|0|0|0"}},
    // Zero rate as some ERPs book an entry (CST 06), the company's columns empty: zeros, not the supplier's.
    {"CST-06", 9901, "06",
     {"NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 500, 1.65, 8.25, NULL", "0|0|0|0|0"},
     {"NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 500, 7.6, 38, NULL", "0|0|0|0|0"}},
    // A code of credit booked at 0 % beside the supplier's 1,65 / 7,6: the supplier's credit, named.
    {"CST50-0", 9901, "50",
     {"300, 0, 0, 0, 0, 0, 0, 0, 300, 1.65, 4.95, NULL", "300|1.65|0|0|4.95"},
     {"300, 0, 0, 0, 0, 0, 0, 0, 300, 7.6, 22.8, NULL", "300|7.6|0|0|22.8"}},
    // Not booked; the supplier's base at 1,65 / 7,6 with the item's quantity beside it: a credit in percent alone.
    {"QTD-FORN", 9901, "50",
     {"NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 4000, 1.65, 66, 400", "4000|1.65|0|0|66"},
     {"NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 4000, 7.6, 304, 400", "4000|7.6|0|0|304"}},
    // Booked by value (2.000,00 at 1,65 / 7,6) and by unit (100 at R$ 0,1234 / 0,5678), not an import: the part by
    // value, 33,00 / 152,00, the part by unit (12,34 / 56,78) named.
    {"AMBOS", 9901, "50",
     {"2000, 1.65, 45.34, 100, 0.1234, NULL, NULL, NULL, 2000, 1.65, 33, NULL", "2000|1.65|0|0|33"},
     {"2000, 7.6, 208.78, 100, 0.5678, NULL, NULL, NULL, 2000, 7.6, 152, NULL", "2000|7.6|0|0|152"}},
    // A rate in reais beside a quantity of 0, no base and nothing of the supplier: no credit, no credit register.
    {"SEM-CREDITO", 9901, "50",
     {"NULL, NULL, NULL, 0, 0.1234, NULL, NULL, NULL, NULL, NULL, NULL, NULL", "0|0|0|0|0"},
     {"NULL, NULL, NULL, 0, 0.5678, NULL, NULL, NULL, NULL, NULL, NULL, NULL", "0|0|0|0|0"}},
    // A value booked on 500 units without a rate in reais: no credit, named.
    {"SEM-ALIQ", 9901, "50",
     {"NULL, NULL, 61.7, 500, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL", "0|0|0|0|0"},
     {"NULL, NULL, 283.9, 500, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL", "0|0|0|0|0"}},
};

// Register rows by their item or code, each "base|rate|quantity|rate in reais|value" (a code twice is two rows).
using TLinhas = std::multimap<QString, QString>;

// The month's credits by hand, per code: base, rate, quantity, rate in reais, credit. The import's parts by value
// and by unit go each in a credit of its own.
const TLinhas kCreditosPIS = {
    {"101", "15800|1.65|0|0|260.7"},   // 8.000 + 500 + 1.000 + 300 + 4.000 + 2.000 at 1,65 %
    {"103", "0|0|1000|0.1234|123.4"},  // 1.000 units at R$ 0,1234
    {"108", "1000|2.1|0|0|21"},        // 1.000 at 2,1 %
    {"108", "0|0|10|0.5|5"},           // 10 units at R$ 0,50
};
const TLinhas kCreditosCOFINS = {
    {"101", "15800|7.6|0|0|1200.8"},
    {"103", "0|0|1000|0.5678|567.8"},
    {"108", "1000|9.65|0|0|96.5"},
    {"108", "0|0|10|2|20"},
};

// What the generation's report names of the company's booking, per item: the register's field and the note's
// figures.
const struct TNota {
    const char *Item, *Campo, *Figuras;
} kNotas[] = {
    {"ZERO-3", "ALIQ_PIS", "CST 50, alíquota da empresa 0,0000 e do fornecedor 1,6500: crédito de 16,50 (base "
                           "1.000,00 a 1,6500 %)"},
    {"ZERO-3", "ALIQ_COFINS", "CST 50, alíquota da empresa 0,0000 e do fornecedor 7,6000: crédito de 76,00 (base "
                              "1.000,00 a 7,6000 %)"},
    {"CST50-0", "ALIQ_PIS", "CST 50, alíquota da empresa 0,0000 e do fornecedor 1,6500: crédito de 4,95 (base 300,00 "
                            "a 1,6500 %)"},
    {"CST50-0", "ALIQ_COFINS", "CST 50, alíquota da empresa 0,0000 e do fornecedor 7,6000: crédito de 22,80 (base "
                               "300,00 a 7,6000 %)"},
    {"AMBOS", "QUANT_BC_PIS", "fora: quantidade 100,000 a R$ 0,1234, 12,34; no documento: base 2.000,00 a 1,6500 %, "
                              "33,00"},
    {"AMBOS", "QUANT_BC_COFINS", "fora: quantidade 100,000 a R$ 0,5678, 56,78; no documento: base 2.000,00 a "
                                 "7,6000 %, 152,00"},
    {"SEM-ALIQ", "VL_PIS", "valor 61,70 lançado sobre a quantidade 500,000"},
    {"SEM-ALIQ", "VL_COFINS", "valor 283,90 lançado sobre a quantidade 500,000"},
};

class LancamentosDaEntrada : public ::testing::Test {
protected:
    void SetUp() override
    {
        amb.ExecErp("INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
                    "(9951, '3102', 'Compra para comercializacao do exterior', 1)");
        amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, "
                    "PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA) "
                    "VALUES (95001, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 9501, "
                    "'41240912345678000195550010000095011000000013', '2024-09-10 10:00:00', '2024-09-10 15:00:00')");
        int n = 0;
        for (const TLinha& l : kLinhas)
            amb.ExecErp(QStringLiteral("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, "
                                       "CFOP_CONTROLE, CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, "
                                       "ICMSCST, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, %1, %2) VALUES "
                                       "(%3, 95001, 99001, 9902, %4, 1, '%5', 1000, 8000, '000', '50', '50', '%6', "
                                       "'%6', %7, %8)")
                            .arg(kColunasPIS, kColunasCOFINS)
                            .arg(95011 + n++)
                            .arg(l.CFOP)
                            .arg(l.Item, l.CST, l.PIS.Erp, l.COFINS.Erp));
        amb.Entrar();
        anterior = SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    }
    void TearDown() override { SetMessageBoxHook(anterior); }

    // Each row of `sql` keyed by its first column, the next five as "a|b|..."; an empty field 0.
    static TLinhas Linhas(const char* conexao, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conexao));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        TLinhas linhas;
        while (q.next()) {
            QStringList valores;
            for (int k = 1; k < 6; ++k)
                valores << QString::number(q.value(k).toDouble());
            linhas.emplace(q.value(0).toString(), valores.join(QLatin1Char('|')));
        }
        return linhas;
    }
    static QString Campos(const char* tributo)
    {
        return QStringLiteral("I.VL_BC_%1, I.ALIQ_%1, I.QUANT_BC_%1, I.ALIQ_%1_QUANT, I.VL_%1").arg(tributo);
    }

    // What the registers of the filing `id` (`forma` 2 individual, 1 consolidated) carry per item.
    static TLinhas Registros(const char* conexao, int id, int forma, bool cofins)
    {
        const char* tributo = cofins ? "COFINS" : "PIS";
        if (forma == 2)
            return Linhas(conexao, QStringLiteral("SELECT I.COD_ITEM, %1 FROM REGISTROC170 I JOIN REGISTROC100 D "
                                                  "USING (RegistroC100Id) WHERE D.Registro0000Id = %2 AND "
                                                  "D.NUM_DOC = '9501'")
                                       .arg(Campos(tributo))
                                       .arg(id));
        return Linhas(conexao, QStringLiteral("SELECT D.COD_ITEM, %1 FROM REGISTRO%2 I JOIN REGISTROC190 D USING "
                                              "(RegistroC190Id) JOIN REGISTROC010 E USING (RegistroC010Id) WHERE "
                                              "E.Registro0000Id = %3")
                                   .arg(Campos(tributo), cofins ? "C195" : "C191")
                                   .arg(id));
    }

    static TLinhas Esperados(bool cofins)
    {
        TLinhas r;
        for (const TLinha& l : kLinhas)
            r.emplace(QLatin1String(l.Item), QLatin1String(cofins ? l.COFINS.Registro : l.PIS.Registro));
        return r;
    }

    static TLinhas Creditos(int id, bool cofins)
    {
        const char* tributo = cofins ? "COFINS" : "PIS";
        return Linhas(geracaotest::kSpedConn,
                      QStringLiteral("SELECT COD_CRED, VL_BC_%1, ALIQ_%1, QUANT_BC_%1, ALIQ_%1_QUANT, VL_CRED FROM "
                                     "REGISTRO%2 WHERE Registro0000Id = %3")
                          .arg(tributo, cofins ? "M500" : "M100")
                          .arg(id));
    }

    // September 2024 in `forma` (2 individual, 1 consolidated) under COD_INC_TRIB `incidencia`; the module stays
    // for the file's save.
    int Gerar(int forma, int incidencia = 1)
    {
        const TDateTime ini = EncodeDate(2024, 9, 1), fim = EncodeDate(2024, 9, 30);
        modulo = std::make_unique<TDMSPEDPISCOFINS>();
        modulo->_AbreQuery(ini, fim, true);
        return modulo->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), forma, 1, "1", "9", incidencia, 0, false,
                                             true);
    }
    int GerarICMS()
    {
        const TDateTime ini = EncodeDate(2024, 9, 1), fim = EncodeDate(2024, 9, 30);
        icms = std::make_unique<TDMSPEDFiscal>();
        icms2 = std::make_unique<TDMSPEDFiscal2>();
        icms->_AbreQuery(ini, fim, true);
        return icms->GerarEFDFiscal(ini, fim, 0, 0, 0, false, true, false, 3);
    }

    // The notes of `relatorio` of the company's booking (kNotas' fields) as "item|field|figures", the item by its
    // number in the invoice.
    static QStringList Notas(const geracao::TRelatorioGeracao& relatorio, const QStringList& registros)
    {
        QStringList notas;
        for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias())
            if (registros.contains(o.Registro) && o.Item > 0 && o.Item <= int(std::size(kLinhas)))
                for (const TNota& n : kNotas)
                    if (o.Campo == QLatin1String(n.Campo))
                        notas << QStringLiteral("%1|%2|%3").arg(QLatin1String(kLinhas[o.Item - 1].Item), o.Campo,
                                                                o.Providencia);
        notas.removeDuplicates();
        notas.sort();
        return notas;
    }
    static QStringList NotasEsperadas()
    {
        QStringList notas;
        for (const TNota& n : kNotas)
            notas << QStringLiteral("%1|%2|%3").arg(QLatin1String(n.Item), QLatin1String(n.Campo),
                                                    QString::fromUtf8(n.Figuras));
        notas.sort();
        return notas;
    }

    // What the program's check refuses in the file `arquivo` on the documents' lines and block M, one line each; the
    // fixture's ERP keeps no accounts (COD_CTA), which the user types, and its import as a supplier's entry, without
    // the declaration the generation names (C120).
    static QString Recusas(const QByteArray& arquivo)
    {
        return epctest::Recusas(arquivo, [](const conferencia::Falha& f) {
            return (f.reg.starts_with('C') || f.reg.starts_with('M')) && f.regra != "conta_contabil" &&
                   f.reg != "C120";
        });
    }

    Ambiente amb;
    TMessageBoxHook anterior;
    std::unique_ptr<TDMSPEDPISCOFINS> modulo;
    std::unique_ptr<TDMSPEDFiscal> icms;
    std::unique_ptr<TDMSPEDFiscal2> icms2;
};

TEST_F(LancamentosDaEntrada, TheCompanysBookingByItsCodeInEitherFormOrRegimeAndInBothFiles)
{
    for (const int forma : {2, 1})
        for (const int incidencia : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "forma " << forma << ", COD_INC_TRIB " << incidencia);
            const int id = Gerar(forma, incidencia);
            ASSERT_GT(id, 0);
            modulo.reset();
            for (const bool cofins : {false, true}) {
                SCOPED_TRACE(cofins ? "COFINS" : "PIS");
                EXPECT_EQ(Registros(geracaotest::kSpedConn, id, forma, cofins), Esperados(cofins));
                EXPECT_EQ(Creditos(id, cofins), cofins ? kCreditosCOFINS : kCreditosPIS);
            }
            // "Recalcular SPED" credits the registers as the generation did.
            epctest::RecalcularComoOComando(id);
            for (const bool cofins : {false, true}) {
                SCOPED_TRACE(cofins ? "COFINS recalculado" : "PIS recalculado");
                EXPECT_EQ(Creditos(id, cofins), cofins ? kCreditosCOFINS : kCreditosPIS);
            }
        }

    // EFD ICMS/IPI reads the same columns by the same rule into its C170, and its C100 sums them.
    const int id = GerarICMS();
    ASSERT_GT(id, 0);
    for (const bool cofins : {false, true}) {
        SCOPED_TRACE(cofins ? "EFD ICMS/IPI, COFINS" : "EFD ICMS/IPI, PIS");
        EXPECT_EQ(Registros(geracaotest::kSpedConn, id, 2, cofins), Esperados(cofins));
        double soma = 0;
        for (const TLinha& l : kLinhas)
            soma += QString::fromLatin1(cofins ? l.COFINS.Registro : l.PIS.Registro).section(u'|', 4).toDouble();
        EXPECT_NEAR(amb.SpedNum(QStringLiteral("SELECT %1 FROM REGISTROC100 WHERE Registro0000Id = %2 AND NUM_DOC = "
                                               "'9501'")
                                    .arg(cofins ? "VL_COFINS" : "VL_PIS")
                                    .arg(id)),
                    soma, 1e-6);
    }
}

// What the documents leave out of the company's booking, or take from the supplier against it, is named with its
// figures in both files' reports, in both forms.
TEST_F(LancamentosDaEntrada, WhatTheDocumentsLeaveOfTheCompanysBookingIsNamed)
{
    for (const int forma : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "forma " << forma);
        ASSERT_GT(Gerar(forma), 0);
        EXPECT_EQ(Notas(modulo->Relatorio(), forma == 2 ? QStringList{"C170"} : QStringList{"C191", "C195"}),
                  NotasEsperadas())
            << modulo->Relatorio().Texto().toStdString();
        modulo.reset();
    }
    ASSERT_GT(GerarICMS(), 0);
    EXPECT_EQ(Notas(icms->Relatorio(), {"C170"}), NotasEsperadas()) << icms->Relatorio().Texto().toStdString();
}

// The files written from what the generation stored, in both forms and after "Recalcular SPED", and the EFD ICMS/IPI
// one: the program's check refuses nothing in their documents and block M.
TEST_F(LancamentosDaEntrada, TheCheckAcceptsWhatTheGenerationWrites)
{
    epctest::CadaFormaSalva(
        modulo, amb.dir.path(), [this](int forma) { return Gerar(forma); },
        [](int, int forma, bool, const QByteArray& arquivo) {
            EXPECT_EQ(Recusas(arquivo), QString());
            // The credit by unit leaves its base in value and rate in percent blank in either form: one C170 of both
            // taxes, or its C191 and C195.
            const QStringList porUnidade = QString::fromLatin1(arquivo).split(QStringLiteral("\r\n")).filter(
                QRegularExpression(QStringLiteral("^\\|C1.*\\|1000,000\\|0,")));
            EXPECT_EQ(porUnidade.size(), forma == 2 ? 1 : 2) << porUnidade.join(u'\n').toStdString();
            EXPECT_EQ(porUnidade.filter(QStringLiteral("||1000,000|0,")).size(), porUnidade.size())
                << porUnidade.join(u'\n').toStdString();
        });
    const int id = GerarICMS();
    ASSERT_GT(id, 0);
    const QStringList linhas = geracaotest::SalvarArquivo(*icms, *icms2, id, amb.dir.path());
    EXPECT_EQ(Recusas((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()), QString());
}

// An adjustment the ERP keeps negative beside an item of the same product, supplier, code and rate (base -2,00 at
// 1,65 % / 7,6 %): zeroed and named in both forms, never netted into the other item's C191/C195, so that both forms
// credit the same base.
TEST_F(LancamentosDaEntrada, ANegativeAdjustmentIsZeroedAndNamedInBothForms)
{
    amb.ExecErp(QStringLiteral("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, "
                               "CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, PISCST, "
                               "COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, ALIQUOTAPISENTRADA, "
                               "VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA) VALUES "
                               "(95099, 95001, 99001, 9902, 9901, 1, 'ZERO-1', 0, -2, '000', '50', '50', '50', '50', "
                               "-2, 1.65, -0.03, -2, 7.6, -0.15)"));
    for (const int forma : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "forma " << forma);
        const int id = Gerar(forma);
        ASSERT_GT(id, 0);
        for (const bool cofins : {false, true})
            EXPECT_EQ(Creditos(id, cofins).find("101")->second,
                      cofins ? "15800|7.6|0|0|1200.8" : "15800|1.65|0|0|260.7");
        // The adjustment's own value, base and tax, named where its registers write them.
        QStringList negativos;
        for (const geracao::TOcorrenciaGeracao& o : modulo->Relatorio().Ocorrencias())
            if (QStringList{"C170", "C191", "C195"}.contains(o.Registro) && o.Valor.startsWith(u'-'))
                negativos << o.Campo + " " + o.Valor;
        negativos.sort();
        EXPECT_EQ(negativos, QStringList({"VL_BC_COFINS -2", "VL_BC_PIS -2", "VL_COFINS -0,15", "VL_ITEM -2",
                                          "VL_PIS -0,03"}))
            << modulo->Relatorio().Texto().toStdString();
        modulo.reset();
    }
}

} // namespace
