// A month with credit and no non-cumulative contribution to deduct it from (no sale, or every sale without
// contribution): the whole credit stays in SLD_CRED, M200/M600 deduct nothing, and the report says so once per tax,
// with the amount carried and that 1100/1500 are not written, as it does when there is a contribution. Both
// incidences that deduct, generated and recalculated; every figure from the test's own sums over the ERP.
#include "RecalculoComoOComando.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/GeracaoTestSupport.h"

#include "platform/core/NumberFormat.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <cmath>

namespace {

using geracaotest::Ambiente;

// June 2024: entry 98201 from the supplier, two items of CST 50 at 1.65 % / 7.6 %.
const char* const kEntrada[] = {
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98201, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 8201, '2024-06-10 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, PISCST, COFINSCST, PISCSTENTRADA, COFINSCSTENTRADA, BASEPISENTRADA, "
    "ALIQUOTAPISENTRADA, VALORPISENTRADA, BASECOFINSENTRADA, ALIQUOTACOFINSENTRADA, VALORCOFINSENTRADA) VALUES "
    "(98211, 98201, 99001, 9902, 9901, 1, '7891000315507', 1, 1000, '50', '50', '50', '50', 1000, 1.65, 16.5, "
    "1000, 7.6, 76), "
    "(98212, 98201, 99002, 9902, 9901, 1, 'ARR-01', 1, 2500, '50', '50', '50', '50', 2500, 1.65, 41.25, 2500, "
    "7.6, 190)",
};
// Own NF-e 98301: sales without contribution only (CST 07 exempt, CST 06 at rate zero).
const char* const kVendasSemContribuicao[] = {
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA) VALUES "
    "(98301, 3, 0, 3, 1, 99002, 9902, '55', '1', 8301, '2024-06-12 10:00:00', NULL)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, PISCST, PISBASECALCULO, PISALIQUOTA, PISVALOR, COFINSCST, COFINSBASECALCULO, "
    "COFINSALIQUOTA, COFINSVALOR) VALUES "
    "(98311, 98301, 99001, 9902, 1, '7891000315507', 1, 8000, '07', 0, 0, 0, '07', 0, 0, 0), "
    "(98312, 98301, 99002, 9902, 1, 'ARR-01', 1, 3000, '06', 0, 0, 0, '06', 0, 0, 0)",
};

// Runs the whole check twice, once with the June entry alone and once with the entry plus sales
// without contribution, and in each case for two incidences and for both generation and
// recalculation, so any of these eight paths that deducted credit would fail here.
TEST(CreditoSemContribuicao, TheWholeCreditIsCarriedAndTheReportSaysHowMuchOncePerTax)
{
    VIREO_REQUIRE_SERVER();
    // Every dialog raised during generation is answered with OK, so the run never waits on a user;
    // the previous hook is put back at the end of the test.
    const TMessageBoxHook anterior = SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    for (const bool comVendas : {false, true}) {
        SCOPED_TRACE(comVendas ? "vendas sem contribuição" : "sem vendas");
        // A new Ambiente is built for each pass, so the sales rows inserted in the second pass are
        // absent from the first.
        Ambiente amb;
        for (const char* sql : kEntrada)
            amb.ExecErp(QString::fromUtf8(sql));
        if (comVendas)
            for (const char* sql : kVendasSemContribuicao)
                amb.ExecErp(QString::fromUtf8(sql));
        amb.Entrar();
        // The month's credit per tax: the entries' base at the basic rate, as the file writes it.
        double credito[2];
        // Indexed by the bool, PIS in slot 0 and COFINS in slot 1. Rounding base × rate and then
        // dividing by 100 gives the credit in cents: 3500 × 1.65 = 5775 → 57.75 and 3500 × 7.6 =
        // 26600 → 266.00.
        for (const bool cofins : {false, true})
            credito[cofins] =
                std::round(amb.Erp(QStringLiteral("SELECT SUM(%1) FROM NFITEM WHERE NF_CONTROLE = 98201 AND "
                                                  "PISCSTENTRADA = '50'")
                                       .arg(cofins ? "BASECOFINSENTRADA" : "BASEPISENTRADA"))
                               .toDouble() *
                           (cofins ? 7.6 : 1.65)) /
                100;
        // These two checks pin the sum over the ERP to the known figures, so a change to kEntrada
        // fails here before any register check.
        EXPECT_DOUBLE_EQ(credito[0], 57.75);  // the fixture's own figures: 3.500,00 at 1,65 %
        EXPECT_DOUBLE_EQ(credito[1], 266.0);

        // The incidence is passed as the tenth argument of GerarEFDContribuicoes; each value
        // produces a separate file with its own id.
        for (const int incidencia : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "COD_INC_TRIB " << incidencia);
            const TDateTime ini = EncodeDate(2024, 6, 1), fim = EncodeDate(2024, 6, 30);
            auto modulo = std::make_unique<TDMSPEDPISCOFINS>();
            // The module's query is opened for the same period before generating, the order every
            // generation in these tests follows.
            modulo->_AbreQuery(ini, fim, true);
            const int id = modulo->GerarEFDContribuicoes(ini, fim, 0, 0, QString(), 2, 2, "1", "9", incidencia, 0,
                                                          false, true);
            // A positive id is the Registro0000Id of the generated file; every later query filters
            // on it.
            ASSERT_GT(id, 0);
            // The order matters: the generation pass must come first, because the recalculated
            // pass resets modulo, and a generation pass after it would read through a null
            // pointer.
            for (const bool recalculado : {false, true}) {
                SCOPED_TRACE(recalculado ? "recálculo" : "geração");
                std::unique_ptr<TDMSPEDPISCOFINS> recalculo;
                if (recalculado) {
                    // Dropping the generation module leaves recalculo as the only live module, so
                    // the recalculated report comes from RecalcularComoOComando alone.
                    modulo.reset();
                    recalculo = epctest::RecalcularComoOComando(id);
                }
                const geracao::TRelatorioGeracao& relatorio = (recalculado ? recalculo : modulo)->Relatorio();
                for (const bool cofins : {false, true}) {
                    SCOPED_TRACE(cofins ? "COFINS" : "PIS");
                    // m is the tax's credit register and total the register holding its deduction
                    // totals; both are used as table suffixes and as the register name in report
                    // notes.
                    const QString m = cofins ? "M500" : "M100", total = cofins ? "M600" : "M200";
                    QSqlQuery q(QSqlDatabase::database(geracaotest::kSpedConn));
                    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COD_CRED, VL_CRED_DISP, IND_DESC_CRED, VL_CRED_DESC, "
                                                      "SLD_CRED FROM REGISTRO%1 WHERE Registro0000Id = %2")
                                           .arg(m)
                                           .arg(id)));
                    // Counting rows keeps an empty result from passing silently, and it also
                    // rejects a credit split over several codes.
                    int codigos = 0;
                    while (q.next()) {
                        ++codigos;
                        EXPECT_EQ(q.value(0).toString(), "101");
                        // The tolerance of half a cent allows for the stored value differing from
                        // the computed double only in binary rounding.
                        EXPECT_NEAR(q.value(1).toDouble(), credito[cofins], 0.005);
                        EXPECT_EQ(q.value(2).toInt(), 1);  // not the whole credit deducted: none of it
                        EXPECT_EQ(q.value(3).toDouble(), 0);
                        // With nothing deducted, the balance carried forward must equal the
                        // available credit.
                        EXPECT_NEAR(q.value(4).toDouble(), credito[cofins], 0.005);
                    }
                    EXPECT_EQ(codigos, 1);
                    // Nothing deducted wherever the contribution's totals are stored.
                    EXPECT_EQ(amb.SpedNum(QStringLiteral("SELECT COALESCE(SUM(VL_TOT_CRED_DESC), 0) FROM REGISTRO%1 "
                                                         "WHERE Registro0000Id = %2")
                                              .arg(total)
                                              .arg(id)),
                              0);
                    // Told once, with the amount carried.
                    const QString valor = FormatFixedRaw4(std::llround(credito[cofins] * 10000), 2, true);
                    // The credit is turned into whole ten-thousandths (57.75 → 577500) and
                    // formatted with 2 decimals, the same text the report is expected to hold in
                    // Valor and in its message.
                    int notas = 0;
                    for (const geracao::TOcorrenciaGeracao& o : relatorio.Ocorrencias()) {
                        // Only notes on this tax's credit register that carry the no-contribution
                        // phrase are counted; other notes on the same register are skipped.
                        if (o.Registro != m || !o.Providencia.contains(QString::fromUtf8("sem contribuição não "
                                                                                         "cumulativa apurada")))
                            continue;
                        ++notas;
                        const QString t = o.Providencia;
                        EXPECT_EQ(o.Campo, "SLD_CRED");
                        EXPECT_EQ(o.Valor, valor);
                        EXPECT_TRUE(t.startsWith(QString::fromUtf8("crédito de %1 do período (%2 nos %3)")
                                                     .arg(cofins ? "Cofins" : "PIS/Pasep", valor, m)))
                            << t.toStdString();
                        EXPECT_TRUE(t.contains(QString::fromUtf8("todo ele fica no saldo para os períodos seguintes "
                                                                 "(SLD_CRED), %1")
                                                   .arg(valor)))
                            << t.toStdString();
                        EXPECT_TRUE(t.contains(QString::fromUtf8("registros 1100 e 1500, que este programa não "
                                                                 "escritura")))
                            << t.toStdString();
                    }
                    // Exactly one such note per tax is required; on failure the whole report is
                    // printed to show what was written instead.
                    EXPECT_EQ(notas, 1) << relatorio.Texto().toStdString();
                }
                // Not the note of a deduction.
                EXPECT_FALSE(relatorio.Texto().contains(QString::fromUtf8("descontado da contribuição não "
                                                                          "cumulativa")))
                    << relatorio.Texto().toStdString();
            }
        }
    }
    // Restoring the hook keeps later tests from inheriting the automatic OK.
    SetMessageBoxHook(anterior);
}

} // namespace
