// Block 0's opening registers: 0000, 0001, 0002 and 0990 of a block that nobody filled.
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

#include <gtest/gtest.h>

using namespace efdicms;

namespace {

// Holds a lone block 0 with the delimiter, trimming and money mask set; SetOnError collects
// validation messages into erros instead of stopping the write.
struct Bloco0 {
    TBloco_0 b;
    QStringList erros;
    explicit Bloco0(TDateTime ini)
    {
        b.SetDelimitador("|");
        b.SetTrimString(true);
        b.SetCurMascara("#0.00");
        b.SetReplaceDelimitador(true);
        b.DT_INI = ini;
        b.SetOnError([this](const QString& m) { erros << m; });
    }
    // Writes 0000, 0001 and 0990 in this order, so 0990 can count the lines before it.
    QStringList Escreve()
    {
        b.WriteRegistro0000();
        b.WriteRegistro0001();
        b.WriteRegistro0990();
        return b.Conteudo();
    }
};

} // namespace

TEST(Bloco0Abertura, FreshBlockBefore2020)
{
    Bloco0 z(EncodeDate(2019, 12, 1));
    // Before 2020 no 0002 is written, so 0990 counts three lines.
    EXPECT_EQ(z.Escreve(), QStringList({"|0000|001|0||||||||0000000|||A|0|", "|0001|1|", "|0990|3|"}));
    EXPECT_EQ(z.b.Registro0990->QTD_LIN_0, 3);
    // Empty CNPJ and CPF pass; UF, state registration and municipality are reported.
    EXPECT_EQ(z.erros.size(), 3);
    EXPECT_TRUE(z.erros.filter("CNPJ").isEmpty());
    EXPECT_EQ(z.erros.filter("UF").size(), 1);
    EXPECT_EQ(z.erros.filter(QString::fromUtf8("inscrição estadual")).size(), 1);
    EXPECT_EQ(z.erros.filter(QString::fromUtf8("município \"0\"")).size(), 1);
}

TEST(Bloco0Abertura, IndustrialFrom2020Writes0002)
{
    // The default activity is the one that needs 0002 from 2020 on; writing it reports one
    // "(0-0002)" message, and atOutros leaves it out.
    Bloco0 z(EncodeDate(2020, 1, 1));
    const QStringList linhas = z.Escreve();
    EXPECT_EQ(linhas.mid(1), QStringList({"|0001|1|", "|0002||", "|0990|4|"}));
    EXPECT_EQ(z.erros.filter("(0-0002)").size(), 1);

    Bloco0 outros(EncodeDate(2020, 1, 1));
    outros.b.Registro0000->IND_ATIV = atOutros;
    EXPECT_EQ(outros.Escreve().filter("|0002|").size(), 0);
}

TEST(Bloco0Abertura, FilledOpeningLine)
{
    Bloco0 z(EncodeDate(2019, 1, 1));
    TRegistro0000& r = *z.b.Registro0000New();
    // Registro0000New returns the existing 0000 rather than a new one.
    EXPECT_EQ(&r, z.b.Registro0000New());
    r.COD_VER = vlVersao113;
    r.COD_FIN = raSubstituto;
    r.DT_INI = EncodeDate(2019, 1, 1);
    r.DT_FIN = EncodeDate(2019, 1, 31);
    // The pipe is replaced by nothing and the CRLF trimmed, giving "EMPRESA  LTDA" with two
    // spaces.
    r.NOME = "EMPRESA | LTDA\r\n";
    r.CNPJ = "11222333000181";
    r.UF = "SP";
    r.IE = "ISENTO";
    // In the expected line, vlVersao113 is written as 014.
    r.COD_MUN = 3550308;
    r.IND_PERFIL = pfNenhum;
    r.IND_ATIV = atOutros;
    z.b.WriteRegistro0000();
    EXPECT_EQ(z.b.Conteudo(),
              QStringList({"|0000|014|1|01012019|31012019|EMPRESA  LTDA|11222333000181||SP|ISENTO|3550308||||1|"}));
}

TEST(Bloco0Abertura, LimpaRegistrosClearsTheOpeningRegisters)
{
    Bloco0 z(EncodeDate(2019, 1, 1));
    z.b.Registro0000->NOME = "X";
    z.b.Registro0001->IND_MOV = imComDados;
    // Set by hand so that LimpaRegistros has a counter to zero.
    z.b.Registro0005Count = 4;
    z.Escreve();
    z.b.LimpaRegistros();
    EXPECT_TRUE(z.b.Registro0000->NOME.isEmpty());
    EXPECT_EQ(z.b.Registro0001->IND_MOV, imSemDados);
    EXPECT_EQ(z.b.Registro0005Count, 0);
    EXPECT_EQ(z.b.Registro0990->QTD_LIN_0, 0);
    // The reset also empties the lines written before it.
    EXPECT_TRUE(z.b.Conteudo().isEmpty());
}
