// Validity checks of layout values and the fixed code lists behind them.
#include "sped/txt/OrvoSPEDCodigos.h"

#include "sped/txt/data/MunicipiosIBGE.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <map>

TEST(Codigos, DocumentosVazioEPontuacao)
{
    struct Caso {
        const char* texto;
        bool cnpj;
        bool cpf;
    };
    const Caso casos[] = {
        {"", true, true},        // empty is accepted before any check
        {"   ", false, false},   // blanks reach the validator as an empty document
        {"./-", false, false},
        {"11.222.333/0001-81", true, false},
        {"111.444.777-35", false, true},
        {"11222333000182", false, false},
        {"11144477736", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(CNPJValido(QString::fromUtf8(c.texto)), c.cnpj);
        EXPECT_EQ(CPFValido(QString::fromUtf8(c.texto)), c.cpf);
    }
}

// A CNPJ or CPF as a file writes it: digits only, of its own length, not all alike, with its check digits; a field of
// either takes the one its length says. The words are the ones the generation and the checker both show.
TEST(Codigos, FalhaDoCNPJouCPF)
{
    struct Caso {
        const char* campo;
        const char* numero;
        const char* falha;  // "" when it is one
    };
    const Caso casos[] = {
        {"CNPJ", "", ""},
        {"CNPJ", "11222333000181", ""},
        {"CNPJ", "41452568000121", "tem o dígito verificador errado"},
        {"CNPJ", "11222333000182", "tem o dígito verificador errado"},  // the second digit alone
        {"CNPJ", "00000000000000", "tem todos os algarismos iguais"},
        {"CNPJ", "11111111111111", "tem todos os algarismos iguais"},
        {"CNPJ", "11.222.333/0001-81", "tem caracteres que não são algarismos"},  // the validator's punctuation
        {"CNPJ", "1122233300018", "tem 13 algarismos; um CNPJ tem 14"},
        {"CNPJ", "   ", "tem caracteres que não são algarismos"},
        {"CNPJ_COL", "11222333000181", ""},
        {"CPF", "11144477735", ""},
        {"CPF", "11144477736", "tem o dígito verificador errado"},
        {"CPF", "11111111111", "tem todos os algarismos iguais"},  // passes the check digits, refused all the same
        {"CPF", "111.444.777-35", "tem caracteres que não são algarismos"},
        {"CPF", "11222333000181", "tem 14 algarismos; um CPF tem 11"},
        {"CPF_INTERV", "1114447773", "tem 10 algarismos; um CPF tem 11"},
        {"CNPJ_CPF_PART", "11222333000181", ""},
        {"CNPJ_CPF_PART", "11144477735", ""},
        {"CNPJ_CPF_PART", "41452568000121", "tem o dígito verificador errado"},
        {"CNPJ_CPF_PART", "11111111111", "tem todos os algarismos iguais"},
        {"CPF_CNPJ", "112223330001", "tem 12 algarismos; um CPF tem 11 e um CNPJ, 14"},
        {"CPF_CNPJ", "", ""},
        {"CNPJ_CPF", "11.444.777/35", "tem caracteres que não são algarismos"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FalhaDoCNPJouCPF(QString::fromLatin1(c.campo), QString::fromUtf8(c.numero)).toStdString(), c.falha)
            << c.campo << " " << c.numero;
}

TEST(Codigos, UFIEeCEP)
{
    EXPECT_TRUE(UFValida("sp"));
    EXPECT_TRUE(UFValida("EX"));
    EXPECT_FALSE(UFValida(""));
    EXPECT_FALSE(UFValida("AC,AL"));
    EXPECT_FALSE(UFValida("XX"));

    EXPECT_FALSE(IEValidaParaUF("", "SP"));
    EXPECT_TRUE(IEValidaParaUF("isento", ""));
    EXPECT_TRUE(IEValidaParaUF("110.042.490.114", "SP"));
    EXPECT_FALSE(IEValidaParaUF("110042490114", "MG"));
    EXPECT_FALSE(IEValidaParaUF("110042490114", "sp"));

    EXPECT_TRUE(CEPValidoParaUF("01310-100", "SP"));
    EXPECT_TRUE(CEPValidoParaUF("01310100", ""));
    EXPECT_FALSE(CEPValidoParaUF("01310100", "RJ"));
    EXPECT_FALSE(CEPValidoParaUF("", "SP"));
    EXPECT_FALSE(CEPValidoParaUF("78950000", "MT"));
}

TEST(Codigos, ClasseDeConsumoPorModelo)
{
    struct Caso {
        const char* modelo;
        const char* classe;
        bool valido;
    };
    const Caso casos[] = {
        {"06", "08", true},  {"06", "09", false}, {"06", "00", false}, {"06", "01", true},
        {"28", "01", true},  {"28", "20", false}, {"29", "20", true},  {"29", "08", false},
        {"29", "00", true},  {"29", "27", true},  {"29", "28", false}, {"29", "80", true},
        {"29", "81", false}, {"29", "90", true},  {"29", "97", true},  {"29", "98", false},
        {"29", "99", true},  {"55", "01", false}, {"", "01", false},   {"6", "01", false},
        {" 06", "01", false}, {"06", "1", false}, {"29", " 20", false}, {"06", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CodigoConsumoValido(c.modelo, c.classe), c.valido) << c.modelo << " / " << c.classe;
}

TEST(Codigos, GeneroECompletarZeros)
{
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(CodigoGeneroValido(QString::number(i).rightJustified(2, u'0'))) << i;
    for (const char* invalido : {"5", " 5", "5 ", "100", "", "AA", "-1"})
        EXPECT_FALSE(CodigoGeneroValido(invalido)) << invalido;

    EXPECT_EQ(CompletarZerosEsquerda("7", 2), "07");
    EXPECT_EQ(CompletarZerosEsquerda("123", 2), "123");
    EXPECT_EQ(CompletarZerosEsquerda("", 3), "000");
    EXPECT_EQ(CompletarZerosEsquerda("5", 0), "5");
    EXPECT_EQ(CompletarZerosEsquerda("5", -3), "5");
    EXPECT_EQ(CodigoGeneroValido(CompletarZerosEsquerda("5", 2)), true);
}

TEST(Codigos, Municipio)
{
    struct Caso {
        std::int32_t codigo;
        bool valido;
    };
    const Caso casos[] = {
        {9999999, true},  {5300108, true},  {1400050, true},  {1400027, true}, {3550308, true},
        {3304557, true},  {1100015, true},  {5222302, true},
        // The five municipalities of 2013 are not in the list.
        {1504752, false}, {4212650, false}, {4220000, false}, {4314548, false}, {5006275, false},
        {0, false},       {-5300108, false}, {530010, false}, {53001080, false}, {9999998, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CodigoMunicipioValido(c.codigo), c.valido) << c.codigo;
}

// The generated table against the IBGE counts: 5,570 municipalities less the five of 2013, plus 9999999.
TEST(Codigos, TabelaDeMunicipiosGerada)
{
    using namespace municipios_ibge;
    ASSERT_EQ(kQuantidade, 5566);
    EXPECT_EQ(kCodigos[kQuantidade - 1], 9999999);

    QSet<std::int32_t> unicos;
    std::map<int, int> porUF;
    for (std::int32_t codigo : kCodigos) {
        EXPECT_TRUE(codigo >= 1000000 && codigo <= 9999999) << codigo;
        unicos.insert(codigo);
        ++porUF[codigo / 100000];
    }
    EXPECT_EQ(unicos.size(), kQuantidade);

    // Municipalities per state in the IBGE table; MS, PA, RS and SC less the codes left out.
    const std::map<int, int> esperado = {
        {11, 52},  {12, 22},  {13, 62},  {14, 15},  {15, 143}, {16, 16},  {17, 139}, {21, 217}, {22, 224},
        {23, 184}, {24, 167}, {25, 223}, {26, 185}, {27, 102}, {28, 75},  {29, 417}, {31, 853}, {32, 78},
        {33, 92},  {35, 645}, {41, 399}, {42, 293}, {43, 496}, {50, 78},  {51, 141}, {52, 246}, {53, 1},
        {99, 1},
    };
    EXPECT_EQ(porUF, esperado);
}
