// Period gates of the TXT output: block K only for filings from 2016, block B only from 2019, and the layout
// version of a filing without a valid stored code.
#include "ArquivoTestSupport.h"

#include <gtest/gtest.h>

using namespace arquivotest;

namespace {

// A filing of one month with block K registers stored: a K100 with a K200 of quantity 5 and one of 0.
int ArquivoComBlocoK(Ambiente& a, const QString& inicio, const QString& fim)
{
    // COD_VER is left empty, so the layout version in the 0000 line comes from the period. K990 is
    // seeded with 8 and B990 with 77, so the tests can tell a rewritten count from one left as it
    // is.
    const int id = a.NovoArquivo(
        "COD_VER, DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, COD_MUN, PerfilArquivo, IND_ATIV, "
        "Regstro0001IND_MOV, RegistroB001IND_MOV, RegistroB990QTD_LIN_B, RegistroC001IND_MOV, RegistroD001IND_MOV, "
        "RegistroE001IND_MOV, RegistroG001IND_MOV, RegistroH001IND_MOV, RegistroK001IND_MOV, Registro1001IND_MOV, "
        "RegistroK990QTD_LIN_K",
        "'', '" + inicio + "', '" + fim + "', 'EMPRESA', '11222333000181', 'SP', '3550308', 0, 1, "
                                          "1, 0, 77, 1, 1, 1, 1, 1, 0, 1, 8");
    const int k100 = a.Inserir("REGISTROK100", "Registro0000Id, DataInicial, DataFinal",
                               QString::number(id) + ", '" + inicio + "', '" + fim + "'");
    // Two K200 rows, one with quantity 5 and one with 0. From 2016 only the positive one reaches
    // the file.
    for (const char* quantidade : {"5", "0"})
        a.Inserir("REGISTROK200", "RegistroK100Id, DataEstoqueFinal, CodigoItem, Quantidade, TipoEstoque",
                  QString::number(k100) + ", '" + fim + "', 'P001', " + quantidade + ", 0");
    // The stored count of 9 does not match any file, so a correct value after the save shows the
    // row was rewritten.
    a.Inserir("REGISTRO9900", "Registro0000Id, REG_BLC, QTD_REG_BLC", QString::number(id) + ", 'K200', 9");
    return id;
}

// Keeps the lines that start with the prefix, in file order. The result is empty when none match.
QStringList ComPrefixo(const QStringList& linhas, const QString& prefixo)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(prefixo))
            r << l;
    return r;
}

} // namespace

TEST(PeriodoArquivo, BeforeTwoThousandSixteenNoBlockKAndNoBlockB)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = ArquivoComBlocoK(a, "2015-12-01", "2015-12-31");
    a.AbrirModulos(id);

    // The first line carries version 009 for a December 2015 period.
    const QStringList arquivo = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());
    EXPECT_EQ(arquivo.first(), "|0000|009|0|01122015|31122015|EMPRESA|11222333000181||SP||3550308|||A|1|");
    EXPECT_EQ(ComPrefixo(arquivo, "|K"), QStringList());
    EXPECT_EQ(ComPrefixo(arquivo, "|B"), QStringList());
    // No 9900 line names a K or B register either.
    EXPECT_EQ(ComPrefixo(arquivo, "|9900|K"), QStringList());
    EXPECT_EQ(ComPrefixo(arquivo, "|9900|B"), QStringList());
    // K990 stored as the file has it (0); B990 is never touched by the output.
    EXPECT_EQ(a.SpedLinhas("SELECT RegistroK990QTD_LIN_K, RegistroB990QTD_LIN_B, SPEDGERADO FROM REGISTRO0000 "
                           "WHERE Registro0000Id = " + QString::number(id)),
              QStringList{"0|77|1"});
    // The seeded K200 row in REGISTRO9900 is deleted as well, not just left out of the file.
    EXPECT_EQ(a.SpedValor("SELECT COUNT(*) FROM REGISTRO9900 WHERE (REG_BLC LIKE 'K%' OR REG_BLC LIKE 'B%') AND "
                          "Registro0000Id = " + QString::number(id)).toInt(), 0);
}

TEST(PeriodoArquivo, FromTwoThousandSixteenBlockKWithOnlyPositiveStock)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = ArquivoComBlocoK(a, "2016-01-01", "2016-01-31");
    a.AbrirModulos(id);

    const QStringList arquivo = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());
    // The same filing one month later gets version 010.
    EXPECT_EQ(arquivo.first(), "|0000|010|0|01012016|31012016|EMPRESA|11222333000181||SP||3550308|||A|1|");
    EXPECT_EQ(ComPrefixo(arquivo, "|K100|"), QStringList{"|K100|01012016|31012016|"});
    // The quantity-0 row is left out, and the quantity is written with three decimals and a comma.
    EXPECT_EQ(ComPrefixo(arquivo, "|K200|"), QStringList{"|K200|31012016|P001|5,000|0||"});
    EXPECT_EQ(ComPrefixo(arquivo, "|B"), QStringList());
    const QStringList k990 = ComPrefixo(arquivo, "|K990|");
    ASSERT_EQ(k990.size(), 1);
    // K990 counts every line starting with |K, K001 and K990 included, and the same count is
    // stored back on the filing row.
    EXPECT_EQ(k990.first(), QStringLiteral("|K990|%1|").arg(ComPrefixo(arquivo, "|K").size()));
    EXPECT_EQ(a.SpedValor("SELECT RegistroK990QTD_LIN_K FROM REGISTRO0000 WHERE Registro0000Id = " +
                          QString::number(id)).toInt(), ComPrefixo(arquivo, "|K").size());
    // The seeded count of 9 becomes 1, the single K200 line written.
    EXPECT_EQ(a.SpedValor("SELECT QTD_REG_BLC FROM REGISTRO9900 WHERE REG_BLC = 'K200' AND Registro0000Id = " +
                          QString::number(id)).toInt(), 1);
}
