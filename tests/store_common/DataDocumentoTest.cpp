// A CF-e's own date, which places it in one period in every file and form: the device's stamp when it is a real
// moment, else the ERP's; and the queries' test of the stamp takes every coupon that date places in the period.
// A document the company issued that goes out before its issue day is named as the guides refuse it.
#include "app/ShellTestSupport.h"
#include "platform/core/Format.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/CuponsERP.h"
#include "store_common/DataDocumento.h"
#include "store_common/RelatorioGeracao.h"

#include <gtest/gtest.h>

namespace {

struct CasoCFe {
    const char* Carimbo;
    TDateTime Esperado;
};

const TDateTime kMomento = EncodeDateTime(2024, 1, 31, 23, 50, 0);

TEST(DataDoCFeTest, TheDevicesStampWhenItIsARealMomentElseTheERPs)
{
    const CasoCFe casos[] = {
        {"20240201001000", EncodeDateTime(2024, 2, 1, 0, 10, 0)},  // after midnight on the day before's till
        {" 20240201001000 ", EncodeDateTime(2024, 2, 1, 0, 10, 0)}, // blanks around it
        {"20240201", EncodeDate(2024, 2, 1)},                         // the day alone: its midnight
        {"20240230120000", kMomento},                                 // no such day
        {"20240201250000", kMomento},                                 // no such hour
        {"2024-02-01 00:10", kMomento},                               // not the device's form
        {"", kMomento},
    };
    for (const CasoCFe& c : casos)
        EXPECT_EQ(geracao::DataDoCFe(QString::fromLatin1(c.Carimbo), kMomento).Value, c.Esperado.Value)
            << '"' << c.Carimbo << '"';
    EXPECT_TRUE(geracao::DataDoCFe(QString(), TDateTime()).IsZero());
}

// The server's test of the stamp against the days of January 2024 agrees with the date the generations place the
// coupon by, for every stamp that date puts in the month.
TEST(DataDoCFeTest, TheQueriesTakeEveryStampThatPlacesACouponInThePeriod)
{
    VIREO_REQUIRE_SERVER();
    Connection conexao("data_cfe");
    ConnectionParams p;
    p.Socket = vireo::test::serverSocket();
    p.Database = shelltest::CreateSped("data_cfe");
    p.User = "root";
    conexao.SetParams(p);
    conexao.Open();
    const TDateTime inicio = EncodeDate(2024, 1, 1), fim = EncodeDate(2024, 1, 31);
    const char* const carimbos[] = {"20240101000000", " 20240131235959", "20240131", "20231231235959",
                                    "20240201000000", "20240230120000", "", "lixo"};
    for (const char* carimbo : carimbos) {
        Dataset q(&conexao);
        q.SetSQL(QStringLiteral("SELECT " CFE_EMITIDO_NO_PERIODO("X.") " AS NO_PERIODO "
                                "FROM ( SELECT :CARIMBO AS DATA_DE_EMISSAO ) X"));
        q.ParamByName("CARIMBO").SetAsString(QString::fromLatin1(carimbo));
        q.ParamByName("DIA_INICIAL").SetAsString(FormatDateTime(QStringLiteral("yyyymmdd"), inicio));
        q.ParamByName("DIA_FINAL").SetAsString(FormatDateTime(QStringLiteral("yyyymmdd"), fim));
        q.Open();
        const TDateTime data = geracao::DataHoraDoCarimbo(QString::fromLatin1(carimbo).trimmed());
        EXPECT_EQ(q.FieldByName("NO_PERIODO").AsInteger() == 1, geracao::NoPeriodo(data, inicio, fim))
            << '"' << carimbo << '"';
    }
}

// DT_E_S before DT_DOC, by day: the same day at an earlier hour is no fault; a document without either date has none.
TEST(NomearEmitidoTest, GoneOutBeforeItsIssueDayIsRefused)
{
    const TDateTime emissao = EncodeDateTime(2025, 6, 10, 15, 0, 0);
    const struct {
        TDateTime saida;
        bool nota;
    } casos[] = {
        {EncodeDateTime(2025, 6, 10, 8, 0, 0), false},
        {EncodeDateTime(2025, 6, 11, 8, 0, 0), false},
        {EncodeDateTime(2025, 6, 9, 23, 59, 0), true},
        {TDateTime(), false},
    };
    for (const auto& c : casos) {
        geracao::TRelatorioGeracao r;
        r.Documento({"55", "1", "1949"});
        geracao::NomearEmitido(r, "C100", emissao, c.saida);
        ASSERT_EQ(r.Ocorrencias().size(), c.nota ? 1u : 0u) << r.Texto().toStdString();
        if (c.nota) {
            EXPECT_TRUE(r.Ocorrencias()[0].Motivo.Recusa);
            EXPECT_EQ(r.Ocorrencias()[0].Texto().toStdString(),
                      "Documento modelo 55, série 1, número 1949 - registro C100, campo DT_E_S, valor \"09/06/2025\": "
                      "data de entrada ou saída 09/06/2025 anterior à de emissão 10/06/2025 no ERP, que o validador "
                      "recusa (DT_E_S antes de DT_DOC): gravadas como estão; corrija uma delas no ERP e gere a "
                      "escrituração de novo, ou corrija-a no editor da escrituração: aba \"Bloco C\", \"Registro "
                      "C100\", botão \"Editar\"");
        }
    }
    geracao::TRelatorioGeracao semEmissao;
    geracao::NomearEmitido(semEmissao, "C100", TDateTime(), emissao);
    EXPECT_TRUE(semEmissao.Vazio());
}

} // namespace
