// Fitting ERP values to SPED columns: on real register tables of a SPED database in strict mode, a fitted row
// is always accepted, every cut or refusal is in the report, and formatting alone is dropped without a note.
// Beside it, the exact rounding the generators compute with.
#include "app/ShellTestSupport.h"
#include "platform/core/NumberFormat.h"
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
        t0210 = Tabela("REGISTRO0210", "Registro0210Id");
    }
    void TearDown() override
    {
        t0200.reset();
        t0150.reset();
        t0210.reset();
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
    std::unique_ptr<Dataset> t0200, t0150, t0210;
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
    // A participant of Brazil (0150) left without either is what the validator refuses; none from the ERP is named
    // with the participant's name (InscricaoObrigatoria).
    const struct {
        const char* valor;
        const char* cnpj;
        const char* cpf;
        bool nota;
        bool recusa;
    } casos[] = {
        {"11.222.333/0001-81", "11222333000181", "", false, false},
        {"123.456.789-09", "", "12345678909", false, false},
        // Stored as numbers, they lost their leading zeros; the check digits tell which they were.
        {"1222333000128", "01222333000128", "", true, false},
        {"1234567890", "", "01234567890", true, false},
        // 12 or 13 digits that make no valid number with zeros in front.
        {"123456789012", "", "", true, true},
        {"1234567890123", "", "", true, true},
        {"", "", "", true, true},
        {" - ", "", "", true, true},
    };
    for (const auto& c : casos) {
        TRelatorioGeracao r;
        const geracao::TInscricao i = geracao::CNPJouCPF(QString::fromUtf8(c.valor), "0150", r);
        geracao::InscricaoObrigatoria(QString::fromUtf8(c.valor), i, "Cliente", r);
        EXPECT_EQ(i.CNPJ, QString::fromUtf8(c.cnpj)) << c.valor;
        EXPECT_EQ(i.CPF, QString::fromUtf8(c.cpf)) << c.valor;
        ASSERT_EQ(r.Ocorrencias().size(), c.nota ? 1u : 0u) << c.valor;
        if (c.nota) {
            EXPECT_EQ(r.Ocorrencias()[0].Motivo.Recusa, c.recusa) << r.Ocorrencias()[0].Texto().toStdString();
        }
        // Another register's participant (a consolidation's) may go without: never a refusal there.
        TRelatorioGeracao c191;
        geracao::CNPJouCPF(QString::fromUtf8(c.valor), "C191", c191);
        for (const geracao::TOcorrenciaGeracao& o : c191.Ocorrencias())
            EXPECT_FALSE(o.Motivo.Recusa) << c.valor;
        // Whatever the ERP holds, the participant's row is accepted.
        t0150->Insert();
        geracao::PorDigitos(*t0150, "CNPJ", i.CNPJ, r);
        geracao::PorDigitos(*t0150, "CPF", i.CPF, r);
        t0150->Post();
    }
}

// A number that keeps the length of one but fails its check digits, or has all its digits alike, is written as the
// ERP keeps it and named as what the validator refuses: with whose it is, under each document that carries it (the
// same document once), each wrong number an entry of its own with its documents beneath.
TEST_F(AjusteCamposTest, AWrongCnpjOrCpfIsNamedWithItsParticipantUnderEveryDocument)
{
    TRelatorioGeracao r;
    const auto participante = [&r](const char* erp, const char* nome) {
        const geracao::TInscricao i = geracao::CNPJouCPF(QString::fromUtf8(erp), "0150", r);
        geracao::InscricaoConfere(i, "0150", QString("do participante ") + nome, r);
        return i;
    };
    r.Documento({"55", "1", "100"});
    EXPECT_EQ(participante("41.452.568/0001-21", "Atacadista").CNPJ, "41452568000121");  // as the ERP keeps it
    participante("41452568000121", "Atacadista");  // the same document again: once
    participante("11222333000181", "Sound Ltda");
    participante("111.111.111-11", "Cliente Igual");
    participante("", "Sem Documento");  // InscricaoObrigatoria's, not this check's
    r.Documento({"55", "1", "101"});
    participante("41452568000121", "Atacadista");
    // A consolidation's participant: its field of either.
    EXPECT_FALSE(geracao::InscricaoConfere("41452568000121", "C191", "CNPJ_CPF_PART", "do participante Atacadista", r));
    EXPECT_TRUE(geracao::InscricaoConfere("11144477735", "C191", "CNPJ_CPF_PART", "do participante Pessoa", r));

    const std::vector<geracao::TEntradaRelatorio> entradas = r.Entradas();
    ASSERT_EQ(entradas.size(), 3u) << r.Texto().toStdString();
    for (const auto& e : entradas)
        EXPECT_TRUE(e.Recusa);
    EXPECT_EQ(entradas[0].Texto().toStdString(),
              "registro 0150, campo CNPJ, valor \"41452568000121\": CNPJ do participante Atacadista tem o dígito "
              "verificador errado, que o validador recusa: gravado como o ERP o guarda; corrija-o no cadastro do ERP e "
              "gere a escrituração de novo, ou no editor da escrituração: aba \"Bloco 0\", \"Registro 0150\", botão "
              "\"Editar\" (2 documentos)\n"
              "    Documento modelo 55, série 1, número 100\n"
              "    Documento modelo 55, série 1, número 101");
    EXPECT_EQ(entradas[1].Cabecalho().toStdString(),
              "Documento modelo 55, série 1, número 100 - registro 0150, campo CPF, valor \"11111111111\": CPF do "
              "participante Cliente Igual tem todos os algarismos iguais, que o validador recusa: gravado como o ERP o "
              "guarda; corrija-o no cadastro do ERP e gere a escrituração de novo, ou no editor da escrituração: aba "
              "\"Bloco 0\", \"Registro 0150\", botão \"Editar\"");
    EXPECT_TRUE(entradas[2].Cabecalho().startsWith("Documento modelo 55, série 1, número 101 - registro C191, campo "
                                                   "CNPJ_CPF_PART, valor \"41452568000121\": CNPJ do participante "
                                                   "Atacadista tem o dígito verificador errado"))
        << entradas[2].Cabecalho().toStdString();
}

// An NCM is written as the ERP keeps it, never padded nor cut into another one: of 8 digits (punctuated or not) without
// a word; of another length named, as what the validator refuses where the field wants its 8 digits (EFD ICMS/IPI
// 0200, EFD Contribuições C180 and C190) and as a note elsewhere (EFD Contribuições 0200); one longer than the column
// is left out, named.
TEST_F(AjusteCamposTest, AnNcmIsWrittenAsTheErpKeepsItOrNamed)
{
    const struct {
        const char* valor;
        const char* gravado;
        const char* nota;  // "": none
    } casos[] = {
        {"85129000", "85129000", ""},
        {"8512.90.00", "85129000", ""},  // ten characters, eight digits
        {"", "", ""},
        {"8512900", "8512900", "NCM de 7 algarismos no ERP"},
        {"85.12.900", "8512900", "NCM de 7 algarismos no ERP"},
        {"8512900000", "", "NCM de 10 algarismos no ERP, e uma NCM tem 8; o item vai sem NCM, não com uma cortada"},
    };
    for (const bool oito : {true, false})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.valor) + (oito ? " (8 algarismos)" : ""));
            TRelatorioGeracao r;
            t0200->Insert();
            geracao::PorNCM(*t0200, "COD_NCM", QString::fromUtf8(c.valor), geracao::NomeDoItem("P7", "Lâmpada"), oito,
                            r);
            t0200->Post();
            EXPECT_EQ(t0200->FieldByName("COD_NCM").AsString(), QString::fromUtf8(c.gravado));
            if (!*c.nota) {
                EXPECT_TRUE(r.Vazio()) << r.Texto().toStdString();
                continue;
            }
            ASSERT_EQ(r.Ocorrencias().size(), 1u);
            const geracao::TOcorrenciaGeracao& o = r.Ocorrencias()[0];
            EXPECT_EQ(o.Registro, "0200");
            EXPECT_EQ(o.Campo, "COD_NCM");
            EXPECT_EQ(o.Valor, QString::fromUtf8(c.valor));
            EXPECT_TRUE(o.Providencia.startsWith("item P7 (Lâmpada): " + QString::fromUtf8(c.nota)))
                << o.Providencia.toStdString();
            const bool longa = QString(c.valor).size() == 10;
            EXPECT_EQ(o.Motivo.Recusa, oito && !longa);
            EXPECT_EQ(o.Providencia.contains("que o validador recusa"), oito && !longa);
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

// What the file prints, as a value: half up (the magnitude: away from zero) at each number of decimals, for either
// sign, and the same text the writers print for the value itself.
TEST(ValorNoArquivoTest, IsTheValueTheWritersPrint)
{
    const struct {
        const char* valor;
        int casas;
        const char* escrito;
    } casos[] = {
        {"1.005", 2, "1.01"},  {"1.015", 2, "1.02"},   {"-1.005", 2, "-1.01"},  {"-1.015", 2, "-1.02"},
        {"1.0049", 2, "1"},    {"-1.0049", 2, "-1"},
        {"1.0051", 2, "1.01"}, {"2.5", 0, "3"},        {"3.5", 0, "4"},         {"-3.5", 0, "-4"},
        {"0.0025", 3, "0.003"}, {"0.0035", 3, "0.004"}, {"1.6551", 3, "1.655"}, {"1.6555", 3, "1.656"}, {"1.6545", 3, "1.655"},
        {"0.25", 1, "0.3"},    {"-0.35", 1, "-0.4"},   {"7.1234", 4, "7.1234"},
    };
    for (const auto& c : casos) {
        const Currency v = Currency::FromString(QString::fromUtf8(c.valor));
        const Currency escrito = geracao::ValorNoArquivo(v, c.casas);
        EXPECT_EQ(escrito, Currency::FromString(QString::fromUtf8(c.escrito))) << c.valor << " " << c.casas;
        EXPECT_EQ(FormatFixedRaw4(escrito.raw(), c.casas), FormatFixedRaw4(v.raw(), c.casas)) << c.valor;
        EXPECT_EQ(geracao::ValorNoArquivo(escrito, c.casas), escrito) << c.valor;
    }
}

// Amounts of the ERP at their columns' limits: products and proportions are worked out whole, and a value beyond
// its SPED column is held at the column's largest (two decimals) and noted, so the row is accepted.
TEST(ValoresNoLimiteTest, ProductsOfValuesAtTheirLimitsHold)
{
    const Currency limite = Currency::FromString("99999999999.9999");  // DECIMAL(15,4)
    const Currency taxa = Currency::FromString("99999.9999");         // DECIMAL(9,4)
    // 99,999,999,999.9999 x 99,999.9999 % , rounded as aliquota * base / 100 rounds it.
    EXPECT_EQ(geracao::Percentual(limite, taxa), Currency::FromString("99999999899999.9"));
    EXPECT_EQ(geracao::Percentual(-limite, taxa), Currency::FromString("-99999999899999.9"));
    // The same results as Currency's own operators where those hold.
    const Currency base = Currency::FromString("10.0351"), aliquota = Currency::FromString("18.05");
    EXPECT_EQ(geracao::Percentual(base, aliquota), aliquota * base / 100);
    EXPECT_EQ(geracao::Proporcao(Currency::FromString("1.01"), Currency::FromString("100"), Currency::FromString("129.05")),
              Currency::FromString("1.01") * Currency::FromString("100") / Currency::FromString("129.05"));
    // A discount at the limit shared by items at the limit.
    EXPECT_EQ(geracao::Proporcao(limite, limite, limite + limite), Currency::FromString("49999999999.9999"));
    EXPECT_EQ(geracao::Proporcao(limite, limite, Currency()), Currency());
    // Beyond what any register stores: held where a few of them still add up.
    const Currency enorme = geracao::Proporcao(limite, limite, Currency::FromString("0.0001"));
    EXPECT_GT(enorme, Currency::FromString("99999999999999.9999"));
    EXPECT_NO_THROW(enorme + enorme + enorme);
}

TEST_F(AjusteCamposTest, AmountsRatesAndCodesAreStoredAsTheLayoutTakesThem)
{
    const Currency alemDaColuna = Currency::FromString("200000000000000");
    t0210->Insert();
    // DECIMAL(18,6): at most 999,999,999,999.999999; the register's note names the table's register.
    t0210->FieldByName("Quantidade").SetAsCurrency(
        geracao::NaColuna(t0210->FieldByName("Quantidade"), -alemDaColuna, relatorio));
    t0210->FieldByName("Perda").SetAsCurrency(
        geracao::NaColuna(t0210->FieldByName("Perda"), Currency::FromString("12.5"), relatorio));
    t0210->Post();  // strict mode refuses a value beyond the column
    EXPECT_EQ(t0210->FieldByName("Quantidade").AsCurrency(), Currency::FromString("-999999999999.99"));
    EXPECT_EQ(t0210->FieldByName("Perda").AsCurrency(), Currency::FromString("12.5"));
    ASSERT_EQ(relatorio.Ocorrencias().size(), 1u);
    EXPECT_EQ(relatorio.Ocorrencias()[0].Registro, "0210");
    EXPECT_EQ(relatorio.Ocorrencias()[0].Valor, "-200000000000000");
    EXPECT_EQ(relatorio.Ocorrencias()[0].Providencia, "valor além do que o campo comporta: gravado -999999999999,99");

    const struct {
        const char* valor;
        const char* sinal;     // SemSinal
        const char* aliquota;  // Aliquota
        bool notaSinal, notaAliquota;
    } valores[] = {
        {"18", "18", "18", false, false},
        {"0", "0", "0", false, false},
        {"-1.5", "0", "0", true, true},
        // Past what the layout's N 6,2 holds (999,99): written as it is, named as what the validator refuses.
        {"999.99", "999.99", "999.99", false, false},
        {"1800", "1800", "1800", false, true},
        {"9999.99", "9999.99", "9999.99", false, true},
        {"99999.9999", "99999.9999", "9999.99", false, true},
    };
    for (const auto& v : valores) {
        TRelatorioGeracao r1, r2;
        const Currency valor = Currency::FromString(QString::fromUtf8(v.valor));
        EXPECT_EQ(geracao::SemSinal(valor, "C170", "VL_ITEM", r1), Currency::FromString(v.sinal)) << v.valor;
        EXPECT_EQ(geracao::Aliquota(valor, "C170", "ALIQ_ICMS", r2), Currency::FromString(v.aliquota)) << v.valor;
        EXPECT_EQ(r1.Ocorrencias().size(), v.notaSinal ? 1u : 0u) << v.valor;
        EXPECT_EQ(r2.Ocorrencias().size(), v.notaAliquota ? 1u : 0u) << v.valor;
    }
    // A rate of more decimals than its field writes is taken as written (rows told apart by it are the rows the
    // file writes), and noted; PIS and COFINS rates keep four decimals.
    const struct {
        const char *campo, *valor, *aliquota;
    } casas[] = {{"ALIQ_ICMS", "18.0001", "18"},    {"ALIQ_ICMS", "17.995", "18"}, {"ALIQ_IPI", "4.8849", "4.88"},
                 {"ALIQ_ST", "12.5", "12.5"},       {"ALIQ_PIS", "1.6501", "1.6501"},
                 {"ALIQ_COFINS", "7.6049", "7.6049"}};
    for (const auto& c : casas) {
        TRelatorioGeracao r;
        EXPECT_EQ(geracao::Aliquota(Currency::FromString(c.valor), "C170", c.campo, r), Currency::FromString(c.aliquota))
            << c.campo << " " << c.valor;
        EXPECT_EQ(r.Ocorrencias().size(), QString(c.valor) == c.aliquota ? 0u : 1u) << c.campo << " " << c.valor;
    }

    const struct {
        const char* valor;
        const char* codigo;  // empty: refused and noted
    } codigos[] = {{"01", "01"}, {" 060 ", "060"}, {"a|", ""}, {"0 1", ""}, {"５", ""}, {"", ""}};
    for (const auto& c : codigos) {
        TRelatorioGeracao r;
        EXPECT_EQ(geracao::SoDigitos(QString::fromUtf8(c.valor), "C170", "CST_PIS", r, "não gravado"),
                  QString::fromUtf8(c.codigo))
            << c.valor;
        // Only other text is refused: no code at all is nothing to say here.
        EXPECT_EQ(r.Ocorrencias().size(), *c.codigo || !*c.valor ? 0u : 1u) << c.valor;
    }
}

// What the layout requires of block 0 and the ERP may leave empty: the same rule for both generations.
TEST_F(AjusteCamposTest, RequiredValuesTheErpLeftEmptyAreNamedWithTheirRowOrFilledPlainly)
{
    // An item without code is left out, listed for every document that has it.
    relatorio.Documento({"55", "1", "10"});
    EXPECT_TRUE(geracao::ItemComCodigo("ARR-01", "Arruela", relatorio));
    EXPECT_FALSE(geracao::ItemComCodigo("  ", "Arruela", relatorio));
    relatorio.Documento({"55", "1", "11"});
    EXPECT_FALSE(geracao::ItemComCodigo(QString(), "Arruela", relatorio));
    ASSERT_EQ(relatorio.Ocorrencias().size(), 2u);
    EXPECT_EQ(relatorio.Ocorrencias()[1].Texto(),
              "Documento modelo 55, série 1, número 11 - registro 0200, campo COD_ITEM, valor \"Arruela\": produto sem "
              "código no ERP: item não gerado");
    // A person without name makes no participant.
    EXPECT_TRUE(geracao::ParticipanteComNome("Empresa A", relatorio));
    EXPECT_FALSE(geracao::ParticipanteComNome(" ", relatorio));
    ASSERT_EQ(relatorio.Ocorrencias().size(), 3u);
    EXPECT_EQ(relatorio.Ocorrencias()[2].Registro, "0150");
    EXPECT_EQ(relatorio.Ocorrencias()[2].Campo, "NOME");

    // A unit's description: the ERP's own, else a common code's name, else the code described as a unit (which
    // differs from the code, as EFD Contribuições wants); only the last is not plain and is noted.
    const struct {
        const char* unidade;
        const char* nome;
        const char* descricao;
        bool anotada;
    } unidades[] = {{"CX", "Caixa com 12", "Caixa com 12", false}, {"kg", "", "Quilograma", false},
                    {"LT", " lt ", "Litro", false},                  {"PCT", "", "Unidade PCT", true},
                    {"PCT", "PCT", "Unidade PCT", true}};
    for (const auto& u : unidades) {
        TRelatorioGeracao r;
        EXPECT_EQ(geracao::DescricaoUnidade(u.unidade, u.nome, r), QString::fromUtf8(u.descricao)) << u.unidade;
        ASSERT_EQ(r.Ocorrencias().size(), u.anotada ? 1u : 0u) << u.unidade << " / " << u.nome;
        if (u.anotada) {
            EXPECT_EQ(r.Ocorrencias()[0].Registro, "0190");
            EXPECT_EQ(r.Ocorrencias()[0].Valor, u.unidade);
        }
    }

    // A required column left empty: written so, and named with the row it is in.
    TRelatorioGeracao r;
    r.Documento({"55", "1", "12"});
    t0200->Insert();
    t0200->FieldByName("COD_ITEM").SetAsString("ARR-01");
    t0200->FieldByName("DESCR_ITEM").SetAsString("Arruela");
    EXPECT_TRUE(geracao::Obrigatorio(*t0200, "DESCR_ITEM", geracao::NomeDoItem("ARR-01", "Arruela"), r));
    EXPECT_FALSE(geracao::Obrigatorio(*t0200, "UNID_INV", geracao::NomeDoItem("ARR-01", "Arruela"), r));
    EXPECT_FALSE(geracao::Obrigatorio(*t0200, "UNID_INV", geracao::NomeDoItem("ARR-01", "Arruela"), r));
    t0200->Post();
    ASSERT_EQ(r.Ocorrencias().size(), 1u);  // a block 0 row: once
    EXPECT_TRUE(r.Ocorrencias()[0].Motivo.Recusa);  // the validator refuses the file while it is empty
    EXPECT_EQ(r.Ocorrencias()[0].Texto(),
              "Documento modelo 55, série 1, número 12 - registro 0200, campo UNID_INV: item ARR-01 (Arruela) sem "
              "valor no ERP: campo obrigatório gravado vazio (informe-o no ERP e gere a escrituração de novo, ou "
              "digite-o no editor da escrituração: aba \"Bloco 0\", \"Registro 0200\", botão \"Editar\")");
    // A document's line: once per document and item.
    EXPECT_FALSE(geracao::Obrigatorio(*t0200, "UNID_INV", geracao::NomeDoItem("ARR-01", ""), r, 2));
    r.Documento({"55", "1", "13"});
    EXPECT_FALSE(geracao::Obrigatorio(*t0200, "UNID_INV", geracao::NomeDoItem("ARR-01", ""), r, 2));
    ASSERT_EQ(r.Ocorrencias().size(), 3u);
    EXPECT_EQ(r.Ocorrencias()[2].Item, 2);
    EXPECT_TRUE(r.Ocorrencias()[2].Texto().contains("número 13 - registro 0200, item 2, campo UNID_INV: item ARR-01 "
                                                    "sem valor"))
        << r.Ocorrencias()[2].Texto().toStdString();
}

// The company's registers live in the filing's row: their gaps are named by the file's register and field, and so
// are the numbers of the company and its accountant the validator refuses, as the ERP keeps them.
TEST_F(AjusteCamposTest, CompanyAndAccountantGapsAreNamedByTheirRegisterAndField)
{
    auto t0000 = Tabela("REGISTRO0000", "Registro0000Id");
    t0000->Insert();
    for (const char* c : {"Empresa_NOME", "UF", "Empresa_IE", "COD_MUN", "Empresa_NomeFantasia", "Empresa_CEP",
                          "Empresa_Logradouro", "Registro0100NOME", "Registro0100COD_MUN"})
        t0000->FieldByName(QLatin1String(c)).SetAsString("1");
    t0000->FieldByName("Empresa_CNPJ").SetAsString("11222333000181");
    t0000->FieldByName("Registro0100CPF").SetAsString("11144477735");
    t0000->FieldByName("Empresa_LogBairro").SetAsString("  ");  // blank is empty
    const auto notas = [&](bool icmsIpi) {
        TRelatorioGeracao r;
        geracao::EmpresaObrigatorios(*t0000, icmsIpi, r);
        QStringList l;
        for (const auto& o : r.Ocorrencias())
            l << o.Registro + " " + o.Campo + (o.Valor.isEmpty() ? QString() : " " + o.Valor) +
                     (o.Motivo.Recusa ? "" : " (não recusa)");
        return l;
    };
    EXPECT_EQ(notas(true), QStringList({"0005 BAIRRO", "0100 CRC"}));
    EXPECT_EQ(notas(false), QStringList({"0100 CRC"}));  // EFD Contribuições has no 0005
    t0000->FieldByName("Empresa_CNPJ").SetAsString("11222333000182");
    t0000->FieldByName("Registro0100CNPJ").SetAsString("00000000000000");
    t0000->FieldByName("Registro0100CPF").SetAsString("1114447773");
    EXPECT_EQ(notas(false), QStringList({"0100 CRC", "0000 CNPJ 11222333000182", "0100 CPF 1114447773",
                                         "0100 CNPJ 00000000000000"}));
    TRelatorioGeracao r;
    geracao::EmpresaObrigatorios(*t0000, false, r);
    EXPECT_EQ(r.Ocorrencias()[1].Texto(),
              "registro 0000, campo CNPJ, valor \"11222333000182\": CNPJ da empresa tem o dígito verificador errado, "
              "que o validador recusa: gravado como o ERP o guarda; corrija-o no cadastro do ERP e gere a "
              "escrituração de novo");
    EXPECT_TRUE(r.Ocorrencias()[2].Providencia.contains("CPF do contabilista tem 10 algarismos; um CPF tem 11"))
        << r.Ocorrencias()[2].Providencia.toStdString();
    t0000->Cancel();
}

} // namespace
