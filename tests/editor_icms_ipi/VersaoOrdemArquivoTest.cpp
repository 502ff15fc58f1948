// The layout version of a period gives its register forms, and a filing is written in the same order on every
// save, whatever the editor's datasets show.
#include "ArquivoTestSupport.h"

#include <gtest/gtest.h>

using namespace arquivotest;

namespace {

// A filing of the period with blocks K and 1 with data: a fuel item with one tank and a card operator's totals.
int ArquivoDoPeriodo(Ambiente& a, const QString& codVer, const QString& inicio, const QString& fim)
{
    const int id = a.NovoArquivo(
        "COD_VER, DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, COD_MUN, PerfilArquivo, IND_ATIV, "
        "Regstro0001IND_MOV, RegistroB001IND_MOV, RegistroC001IND_MOV, RegistroD001IND_MOV, RegistroE001IND_MOV, "
        "RegistroG001IND_MOV, RegistroH001IND_MOV, RegistroK001IND_MOV, Registro1001IND_MOV",
        "'" + codVer + "', '" + inicio + "', '" + fim + "', 'EMPRESA', '11222333000181', 'SP', '3550308', 0, 1, " +
            "1, 1, 1, 1, 1, 1, 1, 0, 0");
    const int r1300 = a.Inserir("REGISTRO1300",
                                "Registro0000Id, COD_ITEM, DT_FECH, ESTQ_ABERT, VOL_ENTR, VOL_DISP, VOL_SAIDAS, "
                                "ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO, FECH_FISICO",
                                QString::number(id) + ", 'GAS', '" + fim + "', 1000, 500, 1500, 400, 1100, 1.5, 0, 1098.5");
    a.Inserir("REGISTRO1310",
              "Registro1300Id, NUM_TANQUE, ESTQ_ABERT, VOL_ENTR, VOL_DISP, VOL_SAIDAS, ESTQ_ESCR, VAL_AJ_PERDA, "
              "VAL_AJ_GANHO, FECH_FISICO, CAP_TANQUE",
              QString::number(r1300) + ", 'T1', 1000, 500, 1500, 400, 1100, 1.5, 0, 1098.5, 15000");
    a.Inserir("REGISTRO1600", "Registro0000Id, COD_PART, TOT_CREDITO, TOT_DEBITO",
              QString::number(id) + ", 'ADQ1', 100, 50");
    return id;
}

QStringList ComPrefixo(const QStringList& linhas, const QString& prefixo)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(prefixo))
            r << l;
    return r;
}

} // namespace

// Up to layout 019 register 1310 has nine fields after REG (the tank's capacity comes with 020); K010 is part
// of block K from 017 (2023) on; the stored card totals are a 1600 up to 015 and a 1601 from 016 (2022). The
// version is the one stored for the period.
TEST(VersaoArquivo, FilesOfTheirPeriodsCarryTheirLayoutsForms)
{
    VIREO_REQUIRE_SERVER();
    const char* const tanque = "|1310|T1|1000,000|500,000|1500,000|400,000|1100,000|1,500|0,000|1098,500|";
    const char* const r1600 = "|1600|ADQ1|100,00|50,00|";
    const char* const r1601 = "|1601|ADQ1|ADQ1|150,00|0,00|0,00|";
    const struct {
        const char *versao, *inicio, *fim;
        QStringList blocoK;
        const char* cartao;
    } casos[] = {
        {"013", "2019-06-01", "2019-06-30", {"|K001|0|", "|K990|2|"}, r1600},
        {"015", "2021-03-01", "2021-03-31", {"|K001|0|", "|K990|2|"}, r1600},
        {"017", "2023-06-01", "2023-06-30", {"|K001|0|", "|K010|2|", "|K990|3|"}, r1601},
        {"019", "2025-06-01", "2025-06-30", {"|K001|0|", "|K010|2|", "|K990|3|"}, r1601},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio);
        Ambiente a;
        a.AbrirModulos(ArquivoDoPeriodo(a, c.versao, c.inicio, c.fim));
        const QStringList arquivo = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());

        EXPECT_TRUE(arquivo.value(0).startsWith(QStringLiteral("|0000|%1|").arg(QLatin1String(c.versao))));
        EXPECT_EQ(ComPrefixo(arquivo, "|1310|"), QStringList{QString::fromLatin1(tanque)});
        EXPECT_EQ(ComPrefixo(arquivo, "|K"), c.blocoK);
        EXPECT_EQ(ComPrefixo(arquivo, "|9900|K010|").size(), c.blocoK.size() - 2);
        // In its place in block 1, booked once in block 9, the other register neither written nor booked.
        const QString cartao = QString::fromLatin1(c.cartao), registro = cartao.mid(1, 4);
        QStringList bloco1;
        for (const QString& l : ComPrefixo(arquivo, "|1")) bloco1 << l.section(u'|', 1, 1);
        EXPECT_EQ(bloco1, (QStringList{"1001", "1010", "1300", "1310", registro, "1990"}));
        EXPECT_EQ(ComPrefixo(arquivo, "|16"), QStringList{cartao});
        EXPECT_EQ(ComPrefixo(arquivo, "|1990|"), QStringList{"|1990|6|"});
        EXPECT_EQ(ComPrefixo(arquivo, "|9900|16"), QStringList{"|9900|" + registro + "|1|"});
        EXPECT_EQ(arquivo.last(), QStringLiteral("|9999|%1|").arg(arquivo.size()));
    }
}

// Rows added while the editor is open stand where the dataset put them ("1001" inserted before "1002"); the file
// writes every register in its parent's order and then in the order the rows were entered, the same on every save.
TEST(OrdemArquivo, TwoSavesOfTheSameDataAreByteIdenticalWhateverTheDatasetsOrder)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = ArquivoDoPeriodo(a, "018", "2024-01-01", "2024-01-31");
    a.Sped("UPDATE REGISTRO0000 SET RegistroC001IND_MOV = 0 WHERE Registro0000Id = " + QString::number(id));
    a.AbrirModulos(id);

    Dataset& c100 = *a.dm->TblC100;
    for (const char* numero : {"1002", "1001"}) {
        c100.Insert(); // before the current row: "1001" goes in front of "1002"
        c100.FieldByName("IND_OPER").SetAsInteger(1);
        c100.FieldByName("IND_EMIT").SetAsInteger(0);
        c100.FieldByName("COD_MOD").SetAsString("55");
        c100.FieldByName("COD_SIT").SetAsString("00");
        c100.FieldByName("SER").SetAsString("1");
        c100.FieldByName("NUM_DOC").SetAsString(QString::fromLatin1(numero));
        c100.Post();
    }
    c100.First();
    ASSERT_EQ(c100.FieldByName("NUM_DOC").AsString(), "1001");

    QFile primeiro(a.saida->SalvarArquivo());
    ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly));
    const QByteArray antes = primeiro.readAll();
    primeiro.close();

    a.AbrirModulos(id); // the editor opened again: its datasets in the server's order
    QFile segundo(a.saida->SalvarArquivo());
    ASSERT_TRUE(segundo.open(QIODevice::ReadOnly));
    EXPECT_EQ(segundo.readAll(), antes);

    QStringList numeros;
    for (const QString& l : ComPrefixo(Ambiente::LinhasArquivo(segundo.fileName()), "|C100|"))
        numeros << l.section(u'|', 8, 8);
    EXPECT_EQ(numeros, (QStringList{"1002", "1001"})); // the order they were entered
}
