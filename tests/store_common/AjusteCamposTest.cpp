// Fitting ERP values to SPED columns: on real register tables of a SPED database in strict mode, a fitted row
// is always accepted, every cut or refusal is in the report, and formatting alone is dropped without a note.
// Beside it, the exact rounding the generators compute with.
#include "app/ShellTestSupport.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/RelatorioGeracao.h"

#include <gtest/gtest.h>
#include <memory>

using geracao::TRelatorioGeracao;

namespace {

class AjusteCamposTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        banco = shelltest::CreateSped("ajuste_sql");
        conexao = std::make_unique<Connection>("ajuste_conexao");
        ConnectionParams p;
        p.Socket = vireo::test::serverSocket();
        p.Database = banco;
        p.User = "root";
        conexao->SetParams(p);
        conexao->Open();
        t0200 = Tabela("REGISTRO0200", "Registro0200Id");
        t0150 = Tabela("REGISTRO0150", "Registro0150Id");
    }
    void TearDown() override
    {
        t0200.reset();
        t0150.reset();
        conexao.reset();
        vireo::test::dropDatabase(banco, "ajuste_sql");
    }
    std::unique_ptr<Dataset> Tabela(const QString& tabela, const QString& chave)
    {
        auto ds = std::make_unique<Dataset>(conexao.get(), tabela);
        ds->SetSQL("SELECT * FROM `" + tabela + "`");
        ds->SetUpdateTable(tabela, chave);
        ds->Open();
        return ds;
    }

    QString banco;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<Dataset> t0200, t0150;
    TRelatorioGeracao relatorio;
};

TEST_F(AjusteCamposTest, TextsAreCutToTheirColumnAndTheRowIsAccepted)
{
    const QString longo = QString(300, QLatin1Char('x'));
    t0200->Insert();
    geracao::PorTexto(*t0200, "DESCR_ITEM", longo, relatorio);
    geracao::PorTexto(*t0200, "UNID_INV", "UN", relatorio);
    geracao::PorDigitos(*t0200, "COD_NCM", "7318.15.00", relatorio);
    t0200->Post();  // strict mode would refuse anything longer than the columns

    EXPECT_EQ(t0200->FieldByName("DESCR_ITEM").AsString(), QString(255, QLatin1Char('x')));
    EXPECT_EQ(t0200->FieldByName("COD_NCM").AsString(), "73181500");
    EXPECT_EQ(t0200->FieldByName("UNID_INV").AsString(), "UN");
    // Only the cut is reported: dots of an NCM are formatting.
    ASSERT_EQ(relatorio.Ocorrencias().size(), 1u);
    const auto& nota = relatorio.Ocorrencias()[0];
    EXPECT_EQ(nota.Registro, "0200");
    EXPECT_EQ(nota.Campo, "DESCR_ITEM");
    EXPECT_EQ(nota.Valor, longo);
    EXPECT_EQ(nota.Providencia, "texto de 300 caracteres cortado em 255");
}

TEST_F(AjusteCamposTest, DigitFieldsKeepTheirDigitsAndNoteWhatTheyLose)
{
    const struct {
        const char* valor;
        const char* gravado;
        const char* nota;  // empty: no note
    } casos[] = {
        {"7318.15.00", "73181500", ""},
        {" 7318 15 00 ", "73181500", ""},
        {"(19) 3231", "193231", ""},  // a telephone's parentheses are formatting
        {"7318AB15", "731815", "gravados só os dígitos: \"731815\""},
        {"7318.15.00.99", "73181500", "10 dígitos cortados em 8: gravado \"73181500\""},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        TRelatorioGeracao r;
        t0200->Insert();
        geracao::PorDigitos(*t0200, "COD_NCM", QString::fromUtf8(c.valor), r);
        t0200->Post();
        EXPECT_EQ(t0200->FieldByName("COD_NCM").AsString(), QString::fromUtf8(c.gravado)) << c.valor;
        if (*c.nota) {
            ASSERT_EQ(r.Ocorrencias().size(), 1u) << c.valor;
            EXPECT_EQ(r.Ocorrencias()[0].Providencia, QString::fromUtf8(c.nota)) << c.valor;
        } else {
            EXPECT_TRUE(r.Vazio()) << c.valor;
        }
    }
}

TEST_F(AjusteCamposTest, CodesAreNeverCutButRefused)
{
    t0200->Insert();
    EXPECT_TRUE(geracao::CodigoCabe(*t0200, "COD_ITEM", QString(60, QLatin1Char('7')), relatorio, "item não gerado"));
    EXPECT_TRUE(relatorio.Vazio());
    EXPECT_FALSE(geracao::CodigoCabe(*t0200, "COD_ITEM", QString(61, QLatin1Char('7')), relatorio, "item não gerado"));
    t0200->Cancel();
    ASSERT_EQ(relatorio.Ocorrencias().size(), 1u);
    EXPECT_EQ(relatorio.Ocorrencias()[0].Providencia, "código de 61 caracteres não cabe em 60: item não gerado");
}

TEST(NumeroDocumentoTest, ValidNumbersOrARefusal)
{
    const struct {
        const char* valor;
        const char* numero;  // empty: refused
        bool nota;
    } casos[] = {
        {"123", "123", false},         {"000123", "123", false},     {"999999999", "999999999", false},
        {"1.234", "1234", false},      {"NF 77", "77", true},        {"", "", true},
        {"0", "", true},               {"1234567890", "", true},     {"ABC", "", true},
    };
    for (const auto& c : casos) {
        TRelatorioGeracao r;
        EXPECT_EQ(geracao::NumeroDocumento(QString::fromUtf8(c.valor), "C500", r), QString::fromUtf8(c.numero))
            << c.valor;
        EXPECT_EQ(!r.Vazio(), c.nota) << c.valor;
        if (!r.Vazio()) {
            EXPECT_EQ(r.Ocorrencias()[0].Registro, "C500");
            EXPECT_EQ(r.Ocorrencias()[0].Campo, "NUM_DOC");
        }
    }
}

TEST_F(AjusteCamposTest, PeopleKeepAValidCnpjOrCpfOrNone)
{
    const struct {
        const char* valor;
        const char* cnpj;
        const char* cpf;
        bool nota;
    } casos[] = {
        {"11.222.333/0001-81", "11222333000181", "", false},
        {"123.456.789-09", "", "12345678909", false},
        // Stored as numbers, they lost their leading zeros; the check digits tell which they were.
        {"1222333000128", "01222333000128", "", true},
        {"1234567890", "", "01234567890", true},
        // 12 or 13 digits that make no valid number with zeros in front.
        {"123456789012", "", "", true},
        {"1234567890123", "", "", true},
        {"", "", "", false},
    };
    for (const auto& c : casos) {
        TRelatorioGeracao r;
        const geracao::TInscricao i = geracao::CNPJouCPF(QString::fromUtf8(c.valor), "0150", r);
        EXPECT_EQ(i.CNPJ, QString::fromUtf8(c.cnpj)) << c.valor;
        EXPECT_EQ(i.CPF, QString::fromUtf8(c.cpf)) << c.valor;
        EXPECT_EQ(!r.Vazio(), c.nota) << c.valor;
        // Whatever the ERP holds, the participant's row is accepted.
        t0150->Insert();
        geracao::PorDigitos(*t0150, "CNPJ", i.CNPJ, r);
        geracao::PorDigitos(*t0150, "CPF", i.CPF, r);
        t0150->Post();
    }
}

TEST(ArredondamentoExatoTest, HalfUpAndCutOnExactValues)
{
    const struct {
        const char* valor;
        int casas;
        const char* arredondado;
        const char* truncado;
    } casos[] = {
        {"139813.5555", 3, "139813.556", "139813.555"},
        {"1.005", 2, "1.01", "1"},
        {"0.1249", 2, "0.12", "0.12"},
        {"-2.345", 2, "-2.35", "-2.34"},
        {"2.5", 0, "3", "2"},
        {"7.1234", 4, "7.1234", "7.1234"},
    };
    for (const auto& c : casos) {
        const Currency v = Currency::FromString(QString::fromUtf8(c.valor));
        EXPECT_EQ(geracao::Arredondar(v, c.casas), Currency::FromString(QString::fromUtf8(c.arredondado))) << c.valor;
        EXPECT_EQ(geracao::Truncar(v, c.casas), Currency::FromString(QString::fromUtf8(c.truncado))) << c.valor;
    }
}

} // namespace
