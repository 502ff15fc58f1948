// The layout version follows the filing's period, and with it the forms of 0000, C500 and M210; a filing is written
// in the same order on every save, whatever the editor's datasets show.
#include "SaidaPISCOFINSTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using saidapc::Ambiente;

namespace {

// A filing of the period with one electricity bill and the PIS contribution of 0110 1 (non-cumulative).
int ArquivoDoPeriodo(Ambiente& a, const QString& inicio, const QString& fim)
{
    const int id = a.NovoArquivo();
    const QString f = QString::number(id);
    a.Sped("UPDATE REGISTRO0000 SET DT_INI = '" + inicio + "', DT_FIN = '" + fim + "' WHERE Registro0000Id = " + f);
    const QString c010 = QString::number(a.Inserir("REGISTROC010", "Registro0000Id, CNPJ", f + ", '11222333000181'"));
    a.Inserir("REGISTROC500",
              "RegistroC010Id, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, DT_DOC, DT_ENT, VL_DOC, VL_PIS, VL_COFINS",
              c010 + ", 'P1', '06', '00', '1', '4711', '" + inicio + "', '" + inicio + "', 300, 4.95, 22.8");
    const QString m200 = QString::number(a.Inserir(
        "REGISTROM200", "Registro0000Id, VL_TOT_CONT_NC_PER, VL_TOT_CONT_NC_DEV, VL_CONT_NC_REC, VL_TOT_CONT_REC",
        f + ", 8.25, 8.25, 8.25, 8.25"));
    a.Inserir("REGISTROM210", "RegistroM200Id, COD_CONT, VL_REC_BRT, VL_BC_CONT, ALIQ_PIS, VL_CONT_APUR, VL_CONT_PER",
              m200 + ", '01', 500, 500, 1.65, 8.25, 8.25");
    return id;
}

} // namespace

// Each period's file declares the version in force at its end and writes that version's forms: 0110 gains
// IND_REG_CUM with "003" (2012-07), "004" (2018-06) changes no form, M210 carries the adjustments of its base from
// "005" (none stored, so the adjusted base is the base), C500 the key of the electronic document from "006".
TEST(VersaoPISCOFINS, FilesOfTheirPeriodsCarryTheirLayoutsForms)
{
    VIREO_REQUIRE_SERVER();
    const QString m210Antigo = "|M210|01|500,00|500,00|1,6500|0,000|0,0000|8,25|0,00|0,00|0,00|0,00|8,25|";
    const QString m210 = "|M210|01|500,00|500,00|0,00|0,00|500,00|1,6500|0,000|0,0000|8,25|0,00|0,00|0,00|0,00|8,25|";
    const struct {
        const char *inicio, *fim, *versao, *r0110, *c500;
        bool ajustes;
    } casos[] = {
        {"2011-06-01", "2011-06-30", "002", "|0110|1|1|1|",
         "|C500|P1|06|00|1|000|000004711|01062011|01062011|300,00|0,00||4,95|22,80|", false},
        {"2012-07-01", "2012-07-31", "003", "|0110|1|1|1||",
         "|C500|P1|06|00|1|000|000004711|01072012|01072012|300,00|0,00||4,95|22,80|", false},
        {"2018-05-01", "2018-05-31", "003", "|0110|1|1|1||",
         "|C500|P1|06|00|1|000|000004711|01052018|01052018|300,00|0,00||4,95|22,80|", false},
        {"2018-11-01", "2018-11-30", "004", "|0110|1|1|1||",
         "|C500|P1|06|00|1|000|000004711|01112018|01112018|300,00|0,00||4,95|22,80|", false},
        {"2019-06-01", "2019-06-30", "005", "|0110|1|1|1||",
         "|C500|P1|06|00|1|000|000004711|01062019|01062019|300,00|0,00||4,95|22,80|", true},
        {"2021-03-01", "2021-03-31", "006", "|0110|1|1|1||",
         "|C500|P1|06|00|1|000|000004711|01032021|01032021|300,00|0,00||4,95|22,80||", true},
    };
    Ambiente a;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio);
        a.AbrirModulo(ArquivoDoPeriodo(a, c.inicio, c.fim));
        const QStringList arquivo = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());

        EXPECT_TRUE(arquivo.value(0).startsWith(QStringLiteral("|0000|%1|").arg(QLatin1String(c.versao))))
            << arquivo.value(0).toStdString();
        EXPECT_EQ(Ambiente::DoRegistro(arquivo, "0110"), QStringList{QString::fromLatin1(c.r0110)});
        EXPECT_EQ(Ambiente::DoRegistro(arquivo, "C500"), QStringList{QString::fromLatin1(c.c500)});
        EXPECT_EQ(Ambiente::DoRegistro(arquivo, "M210"), QStringList{c.ajustes ? m210 : m210Antigo});
        EXPECT_EQ(arquivo.last(), QStringLiteral("|9999|%1|").arg(arquivo.size()));
    }
}

// Rows added while the editor is open stand where the dataset put them; the file writes them in their parent's
// order and then in the order they were entered, the same on every save.
TEST(OrdemPISCOFINS, TwoSavesOfTheSameDataAreByteIdenticalWhateverTheDatasetsOrder)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = ArquivoDoPeriodo(a, "2024-01-01", "2024-01-31");
    a.AbrirModulo(id);

    Dataset& c100 = *a.dm->TblC100;
    for (const char* numero : {"1002", "1001"}) {
        c100.Insert(); // before the current row: "1001" goes in front of "1002"
        c100.FieldByName("IND_OPER").SetAsInteger(0);
        c100.FieldByName("IND_EMIT").SetAsInteger(1);
        c100.FieldByName("COD_PART").SetAsString("P1");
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

    a.AbrirModulo(id); // the editor opened again: its datasets in the server's order
    QFile segundo(a.saida->SalvarArquivo());
    ASSERT_TRUE(segundo.open(QIODevice::ReadOnly));
    EXPECT_EQ(segundo.readAll(), antes);

    QStringList numeros;
    for (const QString& l : Ambiente::DoRegistro(Ambiente::LinhasArquivo(segundo.fileName()), "C100"))
        numeros << l.section(u'|', 8, 8);
    EXPECT_EQ(numeros, (QStringList{"1002", "1001"})); // the order they were entered
}
