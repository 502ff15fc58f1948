// A save that fails part-way leaves the stored filing as it was and no file behind; the next save starts anew.
#include "SaidaPISCOFINSTestSupport.h"

#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using saidapc::Ambiente;

namespace {

const char* const kTotais =
    "SELECT SPEDGERADO, IFNULL(Registro0990QTD_LIN, 'n'), IFNULL(RegistroC990QTD_LIN_C, 'n'), "
    "IFNULL(Registro9999_QTD_LIN, 'n') FROM REGISTRO0000 WHERE Registro0000Id = ";

// A filing with an earlier block 9 row and a consolidation C190 whose C191 has no CFOP.
int ArquivoComC191SemCfop(Ambiente& a)
{
    const int id = a.NovoArquivo();
    const QString f = QString::number(id);
    a.Inserir("REGISTRO9900", "Registro0000Id, REG_BLC, QTD_REG_BLC", f + ", 'XXXX', 99");
    const QString c010 = QString::number(a.Inserir("REGISTROC010", "Registro0000Id, CNPJ", f + ", '11222333000181'"));
    a.Inserir("REGISTROC001", "Registro0000Id, RegistroC010Id, IND_MOV", f + ", " + c010 + ", 0");
    const QString c190 = QString::number(a.Inserir(
        "REGISTROC190", "RegistroC010Id, COD_MOD, DT_REF_INI, DT_REF_FIN, COD_ITEM, VL_TOT_ITEM",
        c010 + ", '55', '2024-01-01', '2024-01-31', '100', 100"));
    a.Inserir("REGISTROC191", "RegistroC190Id, CNPJ_CPF_PART, CST_PIS, CFOP, VL_ITEM",
              c190 + ", '11444777000161', '01', '', 100");
    return id;
}

class FalhaArquivoPISCOFINS : public ::testing::Test {
protected:
    void SetUp() override { VIREO_REQUIRE_SERVER(); }
};

TEST_F(FalhaArquivoPISCOFINS, ConversionErrorInBlockCLeavesNoFileAndTheFilingUnchanged)
{
    Ambiente a;
    const int id = ArquivoComC191SemCfop(a);
    const QString f = QString::number(id);
    a.AbrirModulo(id);
    const QString arquivo = QDir(a.saida->PastaSaida()).filePath(a.saida->NomeArquivo());

    // A strict conversion names the register, its row and the field, in Portuguese.
    const QString c191 = a.Linhas("SELECT MAX(RegistroC191Id) FROM REGISTROC191").value(0);
    try {
        a.saida->SalvarArquivo();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(gravacaotest::Motivo(e.Message()),
                  "Registro C191 (código " + c191 + "), campo CFOP: \"\" não é um número inteiro.");
    }

    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_EQ(a.Linhas(kTotais + f), QStringList{"0|n|n|n"});
    EXPECT_EQ(a.Linhas("SELECT REG_BLC, QTD_REG_BLC FROM REGISTRO9900 WHERE Registro0000Id = " + f),
              QStringList{"XXXX|99"});
    EXPECT_EQ(a.dm->Tbl0000->State(), dsBrowse);

    // Mended, the same editor saves the whole file with a fresh writer.
    a.Sped("UPDATE REGISTROC191 SET CFOP = '5102'");
    a.dm->TblC191->Refresh();
    EXPECT_EQ(a.saida->SalvarArquivo(), arquivo);
    const QStringList linhas = Ambiente::LinhasArquivo(arquivo);
    EXPECT_EQ(linhas.first().left(10), QStringLiteral("|0000|006|"));
    EXPECT_EQ(Ambiente::DoRegistro(linhas, "C191").size(), 1);
    EXPECT_EQ(Ambiente::DoRegistro(linhas, "C191").first().split(u'|').value(4), QStringLiteral("5102"));
    EXPECT_EQ(a.Valor("SELECT Registro9999_QTD_LIN FROM REGISTRO0000 WHERE Registro0000Id = " + f).toInt(),
              linhas.size());
}

TEST_F(FalhaArquivoPISCOFINS, FailureWhileStoringBlock9RollsBackCountsAndRows)
{
    Ambiente a;
    const int id = a.NovoArquivo();
    const QString f = QString::number(id);
    a.Inserir("REGISTRO9900", "Registro0000Id, REG_BLC, QTD_REG_BLC", f + ", 'XXXX', 99");
    // The database refuses the new block 9 rows after the old ones have been deleted.
    a.Sped("CREATE TRIGGER recusa9900 BEFORE INSERT ON REGISTRO9900 FOR EACH ROW "
           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'");
    a.AbrirModulo(id);
    // The editor holds a pending change of the filing row.
    a.dm->Tbl0000->Edit();
    a.dm->Tbl0000->FieldByName("Empresa_NOME").SetAsString("NOME DIGITADO");
    const QString arquivo = QDir(a.saida->PastaSaida()).filePath(a.saida->NomeArquivo());

    EXPECT_ANY_THROW(a.saida->SalvarArquivo());

    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_EQ(a.Linhas(kTotais + f), QStringList{"0|n|n|n"});
    EXPECT_EQ(a.Linhas("SELECT REG_BLC, QTD_REG_BLC FROM REGISTRO9900 WHERE Registro0000Id = " + f),
              QStringList{"XXXX|99"});
    EXPECT_EQ(a.Valor("SELECT Empresa_NOME FROM REGISTRO0000 WHERE Registro0000Id = " + f).toString(),
              QStringLiteral("EMPRESA TESTE LTDA"));
    // The user's pending value stays; what the save assigned went back.
    Dataset& t = *a.dm->Tbl0000;
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName("Empresa_NOME").AsString(), QStringLiteral("NOME DIGITADO"));
    EXPECT_EQ(t.FieldByName("SPEDGERADO").AsInteger(), 0);
    EXPECT_TRUE(t.FieldByName("Registro9999_QTD_LIN").IsNull());
    EXPECT_FALSE(a.dbSped->InTransaction());

    a.Sped("DROP TRIGGER recusa9900");
    const QString escrito = a.saida->SalvarArquivo();
    EXPECT_EQ(Ambiente::DoRegistro(Ambiente::LinhasArquivo(escrito), "0000").first().split(u'|').value(8),
              QStringLiteral("NOME DIGITADO"));
    EXPECT_EQ(a.Valor("SELECT SPEDGERADO FROM REGISTRO0000 WHERE Registro0000Id = " + f).toInt(), 1);
    EXPECT_EQ(a.Valor("SELECT COUNT(*) FROM REGISTRO9900 WHERE REG_BLC = 'XXXX'").toInt(), 0);
}

} // namespace
