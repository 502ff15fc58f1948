// The PIS/Pasep and Cofins of an entry item as the company books them in the ERP, where the ERP never leaves a
// column empty: a group of columns whose rate is zero (or whose quantity is zero, for a credit by unit) is no
// booking; the company's booking by value stands beside zeros in its groups by unit; an item the company did not
// book at all keeps the supplier's values; a booking by value and by unit gives both. Each row's register (C170 in
// the individual form, C191/C195 in the consolidated one, both regimes that credit) and block M's credits, generated
// and recalculated, are worked out by hand; EFD ICMS/IPI writes the same figures in its C170.
#include "RecalculoComoOComando.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "platform/widgets/MessageBox.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using geracaotest::Ambiente;

// The ERP's columns of one tax of an entry item, in this order.
const char* const kColunasPIS = "BASEPISENTRADA, ALIQUOTAPISENTRADA, VALORPISENTRADA, QUANTIDADEPISENTRADA, "
                                "ALIQUOTAREAISPISENTRADA, QUANTVENDPISSTENTRADA, ALIQUOTAREAISPISSTENTRADA, "
                                "VALORPISSTENTRADA, PISBASECALCULO, PISALIQUOTA, PISVALOR";
const char* const kColunasCOFINS =
    "BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA, QUANTIDADECOFINSENTRADA, "
    "ALIQUOTAREAISCOFINSENTRADA, QUANTVENDCOFINSSTENTRADA, ALIQUOTAREAISCOFINSSTENTRADA, VALORCOFINSSTENTRADA, "
    "COFINSBASECALCULO, COFINSALIQUOTA, COFINSVALOR";

// One tax of a row: the ERP's values of the columns above and what its register carries, base, rate in percent,
// quantity, rate in reais and value (an empty field 0).
struct TTributo {
    const char *Erp, *Registro;
};
// September 2024, entry 9501 of the supplier (model 55, CFOP 1102 unless said, CST 50), one item of its own code
// each.
const struct TLinha {
    const char* Item;
    int CFOP;
    TTributo PIS, COFINS;
} kLinhas[] = {
    // Booked by value at 1,65 % / 7,6 %, the groups by unit and their substitution twins zero.
    {"ZERO-1", 9901,
     {"8000, 1.65, 132, 80, 0, 80, 0, 0, 8000, 0.65, 52", "8000|1.65|0|0|132"},
     {"8000, 7.6, 608, 80, 0, 80, 0, 0, 8000, 3, 240", "8000|7.6|0|0|608"}},
    // A rate in reais at a quantity of 0 and nothing booked by value: the supplier's.
    {"ZERO-2", 9901,
     {"NULL, NULL, NULL, 0, 0.1234, NULL, NULL, NULL, 500, 1.65, 8.25", "500|1.65|0|0|8.25"},
     {"NULL, NULL, NULL, 0, 0.5678, NULL, NULL, NULL, 500, 7.6, 38", "500|7.6|0|0|38"}},
    // Every column of the company zero: the supplier's.
    {"ZERO-3", 9901,
     {"0, 0, 0, 0, 0, 0, 0, 0, 1000, 1.65, 16.5", "1000|1.65|0|0|16.5"},
     {"0, 0, 0, 0, 0, 0, 0, 0, 1000, 7.6, 76", "1000|7.6|0|0|76"}},
    // Booked by unit, the group by value at a rate of zero.
    {"ZERO-4", 9901,
     {"0, 0, 123.4, 1000, 0.1234, 0, 0, 0, 500, 1.65, 8.25", "0|0|1000|0.1234|123.4"},
     {"0, 0, 567.8, 1000, 0.5678, 0, 0, 0, 500, 7.6, 38", "0|0|1000|0.5678|567.8"}},
    // An import booked by value and by unit.
    {"ZERO-5", 9951,
     {"1000, 2.1, 26, 10, 0.5, 10, 0.5, 5, 1000, 1.65, 16.5", "1000|2.1|10|0.5|26"},
     {"1000, 9.65, 116.5, 10, 2, 10, 2, 20, 1000, 7.6, 76", "1000|9.65|10|2|116.5"}},
};

// Register rows by their item or code, each "base|rate|quantity|rate in reais|value" (a code twice is two rows).
using TLinhas = std::multimap<QString, QString>;

// The month's credits by hand, per code: base, rate, quantity, rate in reais, credit.
const TLinhas kCreditosPIS = {
    {"101", "9500|1.65|0|0|156.75"},   // 8.000 + 500 + 1.000 at 1,65 %
    {"103", "0|0|1000|0.1234|123.4"},  // 1.000 units at R$ 0,1234
    // 1.000 at 2,1 % and 10 units at R$ 0,50: two credits of the code, 21,00 by percent and 5,00 by unit.
    {"108", "1000|2.1|0|0|21"},
    {"108", "0|0|10|0.5|5"},
};
const TLinhas kCreditosCOFINS = {
    {"101", "9500|7.6|0|0|722"},
    {"103", "0|0|1000|0.5678|567.8"},
    {"108", "1000|9.65|0|0|96.5"},
    {"108", "0|0|10|2|20"},
};

class LancamentosDaEntrada : public ::testing::Test {
protected:
    void SetUp() override
    {
        amb.ExecErp("INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL) VALUES "
                    "(9951, '3102', 'Compra para comercializacao do exterior', 1)");
        amb.ExecErp("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, "
                    "PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
                    "(95001, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 9501, '2024-09-10 10:00:00', "
                    "'2024-09-10 15:00:00')");
        int n = 0;
        for (const TLinha& l : kLinhas)
            amb.ExecErp(QStringLiteral("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, "
                                       "CFOP_CONTROLE, CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, "
                                       "ICMSCST, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, %1, %2) VALUES "
                                       "(%3, 95001, 99001, 9902, %4, 1, '%5', 1000, 8000, '000', '50', '50', '50', "
                                       "'50', %6, %7)")
                            .arg(kColunasPIS, kColunasCOFINS)
                            .arg(95011 + n++)
                            .arg(l.CFOP)
                            .arg(l.Item, l.PIS.Erp, l.COFINS.Erp));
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

    Ambiente amb;
    TMessageBoxHook anterior;
};

TEST_F(LancamentosDaEntrada, AZeroInAColumnIsNoBookingInEitherFormOrRegimeAndInBothFiles)
{
    const TDateTime ini = EncodeDate(2024, 9, 1), fim = EncodeDate(2024, 9, 30);
    for (const int forma : {2, 1})
        for (const int incidencia : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "forma " << forma << ", COD_INC_TRIB " << incidencia);
            auto dm = std::make_unique<TDMSPEDPISCOFINS>();
            dm->_AbreQuery(ini, fim, true);
            const int id = dm->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), forma, 1, "1", "9", incidencia, 0,
                                                     false, true);
            ASSERT_GT(id, 0);
            dm.reset();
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

    // EFD ICMS/IPI reads the same columns by the same rule into its C170.
    auto icms = std::make_unique<TDMSPEDFiscal>();
    auto icms2 = std::make_unique<TDMSPEDFiscal2>();
    icms->_AbreQuery(ini, fim, true);
    const int id = icms->GerarEFDFiscal(ini, fim, 0, 0, 0, false, true, false, 3);
    ASSERT_GT(id, 0);
    for (const bool cofins : {false, true}) {
        SCOPED_TRACE(cofins ? "EFD ICMS/IPI, COFINS" : "EFD ICMS/IPI, PIS");
        EXPECT_EQ(Registros(geracaotest::kSpedConn, id, 2, cofins), Esperados(cofins));
    }
}

} // namespace
