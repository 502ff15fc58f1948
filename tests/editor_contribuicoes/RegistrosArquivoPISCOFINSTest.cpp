// Stored registers that take a particular road into the file: block 0 sub-registers and texts, establishments,
// block C consolidations and utility bills, block M details and cooperatives, blocks D, F and 1 always bare.
#include "SaidaPISCOFINSTestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using saidapc::Ambiente;

namespace {

// Field `n` (1 = the register code) of every line of a register.
QStringList Campo(const QStringList& linhas, const QString& reg, int n)
{
    // Splitting on '|' leaves an empty field 0 before the leading bar, so the code sits at index
    // 1; value(n) gives an empty string past the last field. For example, "|0206|420301001|"
    // splits to "", "0206", "420301001", "", so n = 2 gives "420301001".
    QStringList r;
    for (const QString& l : Ambiente::DoRegistro(linhas, reg))
        r << l.split(u'|').value(n);
    return r;
}

// gtest builds a new fixture for each test, so each test gets its own Ambiente with its own
// database rows, module and output folder.
class RegistrosArquivoPISCOFINS : public ::testing::Test {
protected:
    void SetUp() override { VIREO_REQUIRE_SERVER(); }

    // Opens the module on one filing, writes the file and returns its lines. Each test calls it
    // only after its last Inserir, so the module opens on the complete rows.
    QStringList Salvar(int id)
    {
        a.AbrirModulo(id);
        return Ambiente::LinhasArquivo(a.saida->SalvarArquivo());
    }

    Ambiente a;
};

TEST_F(RegistrosArquivoPISCOFINS, Block0ItemsNotesAndEstablishments)
{
    // The filing row says D, F and 1 have data: they are written bare all the same. 0111 stays out with the
    // direct appropriation.
    const int id = a.NovoArquivo("RegistroD001IND_MOV, RegistroF001IND_MOV, Registro1001IND_MOV, R0111REC_BRU_TOTAL",
                                 "0, 0, 0, 999");
    // The filing id as text, spliced at the head of each values list that references the filing.
    const QString f = QString::number(id);
    const QString e1 = QString::number(
        a.Inserir("REGISTRO0140", "Registro0000Id, COD_EST, NOME, CNPJ, UF", f + ", '1', 'MATRIZ', '11222333000181', 'SP'"));
    const QString e2 = QString::number(
        a.Inserir("REGISTRO0140", "Registro0000Id, COD_EST, NOME, CNPJ, UF", f + ", '2', 'FILIAL', '11222333000262', 'SP'"));
    // Item 1: a fuel code and all three 0208 columns; item 2: only two of them.
    const QString i1 = QString::number(a.Inserir(
        "REGISTRO0200",
        "Registro0000Id, Registro0140Id, COD_ITEM, DESCR_ITEM, UNID_INV, TIPO_ITEM, Registro0206COD_COMB, "
        "Registro0208COD_TAB, Registro0208COD_GRU, Registro0208MARCA_COM",
        f + ", " + e1 + ", 'A1', 'CERVEJA', 'UN', '00', '420301001', '03', '01', 'MARCA'"));
    // 0205 hangs on item 1 through Registro0200Id. The dates are stored as ISO and written as
    // DDMMYYYY: 2023-01-01 becomes 01012023.
    a.Inserir("REGISTRO0205", "Registro0200Id, DESCR_ANT_ITEM, DT_INI, DT_FIM, COD_ANT_ITEM",
              i1 + ", 'NOME ANTIGO', '2023-01-01', '2023-12-31', 'A0'");
    // Item 2 has no fuel code and only two of the three 0208 columns, and the expected order shows
    // neither a 0206 nor a 0208 under it.
    a.Inserir("REGISTRO0200",
              "Registro0000Id, Registro0140Id, COD_ITEM, DESCR_ITEM, UNID_INV, TIPO_ITEM, ALIQ_ICMS, "
              "Registro0208COD_TAB, Registro0208COD_GRU",
              f + ", " + e1 + ", 'A2', 'REFRIGERANTE', 'UN', '04', 18, '03', '01'");
    // The TXT stored is 300 characters long. The expected 0450 carries only 255, so the written
    // text is cut to 255.
    a.Inserir("REGISTRO0450", "Registro0000Id, Registro0140Id, COD_INF, TXT",
              f + ", " + e1 + ", '1', '" + QString(300, u'x') + "'");
    a.Inserir("REGISTRO0190", "Registro0000Id, Registro0140Id, UNID, DESCR", f + ", " + e2 + ", 'KG', 'QUILO'");
    // The 0500 rows carry only Registro0140Id, with no filing id. Both are still expected after
    // the last establishment's registers, just before 0990.
    a.Inserir("REGISTRO0500", "Registro0140Id, DT_ALT, COD_NAT_CC, IND_CTA, `NÍVEL`, COD_CTA, NOME_CTA",
              e1 + ", '2024-01-01', '01', 'S', '1', '1', 'ATIVO'");
    a.Inserir("REGISTRO0500", "Registro0140Id, DT_ALT, COD_NAT_CC, IND_CTA, `NÍVEL`, COD_CTA, NOME_CTA",
              e2 + ", '2024-01-01', '04', 'A', '2', '3.01', 'RECEITAS'");

    const QStringList linhas = Salvar(id);

    // Each establishment with its own registers; the accounts of both at the end of block 0.
    QStringList ordem;
    // Collects the code of every line up to the opening of block A; mid(1, 4) skips the leading
    // bar.
    for (const QString& l : linhas) {
        if (l.startsWith(QStringLiteral("|A001|")))
            break;
        ordem << l.mid(1, 4);
    }
    EXPECT_EQ(ordem, (QStringList{"0000", "0001", "0100", "0110", "0140", "0200", "0205", "0206", "0208", "0200",
                                  "0450", "0140", "0190", "0500", "0500", "0990"}));
    EXPECT_EQ(Ambiente::DoRegistro(linhas, "0205"),
              QStringList{"|0205|NOME ANTIGO|01012023|31122023|A0|"});
    EXPECT_EQ(Ambiente::DoRegistro(linhas, "0206"), QStringList{"|0206|420301001|"});
    EXPECT_EQ(Ambiente::DoRegistro(linhas, "0208"), QStringList{"|0208|03|01|MARCA|"});
    // Field 7 is written as stored: 00 and 04.
    EXPECT_EQ(Campo(linhas, "0200", 7), (QStringList{"00", "04"}));
    // Item 1 stores no ALIQ_ICMS and is written 0,00; item 2's 18 becomes 18,00, with a decimal
    // comma and two places.
    EXPECT_EQ(Campo(linhas, "0200", 12), (QStringList{"0,00", "18,00"}));
    EXPECT_EQ(Ambiente::DoRegistro(linhas, "0450"), QStringList{"|0450|1|" + QString(255, u'x') + "|"});
    EXPECT_EQ(Campo(linhas, "0500", 4), (QStringList{"S", "A"}));
    EXPECT_EQ(Campo(linhas, "0500", 3), (QStringList{"01", "04"}));
    // R0111REC_BRU_TOTAL is stored as 999, yet no 0111 line is written.
    EXPECT_TRUE(Ambiente::DoRegistro(linhas, "0111").isEmpty());
    // The stored IND_MOV of 0 gives way to 1, and each 990 counts 2: the block's opening line and
    // its closing line.
    for (const char* bloco : {"D", "F", "1"}) {
        SCOPED_TRACE(bloco);
        EXPECT_EQ(Ambiente::DoRegistro(linhas, QString::fromLatin1(bloco) + "001"),
                  QStringList{"|" + QString::fromLatin1(bloco) + "001|1|"});
        EXPECT_EQ(Ambiente::DoRegistro(linhas, QString::fromLatin1(bloco) + "990"),
                  QStringList{"|" + QString::fromLatin1(bloco) + "990|2|"});
    }
}

TEST_F(RegistrosArquivoPISCOFINS, BlockCConsolidationsUtilityBillsAndEstablishmentKinds)
{
    const int id = a.NovoArquivo();
    const QString f = QString::number(id);
    // C010 stores IND_ESCRI 2, and the same value is expected in the written line.
    const QString c010 = QString::number(
        a.Inserir("REGISTROC010", "Registro0000Id, CNPJ, IND_ESCRI", f + ", '11222333000181', 2"));
    // This C001 row also carries RegistroC010Id, and C490 below hangs on it through
    // RegistroC001Id.
    const QString c001 =
        QString::number(a.Inserir("REGISTROC001", "Registro0000Id, RegistroC010Id, IND_MOV", f + ", " + c010 + ", 0"));
    a.Inserir("REGISTROC100",
              "Registro0000Id, RegistroC010Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, "
              "DT_DOC, DT_E_S, VL_DOC, IND_PGTO, IND_FRT",
              f + ", " + c010 + ", 0, 1, 'P1', '55', '08', '1', '7', '2024-01-05', '2024-01-05', 10, 0, 9");
    const QString c490 = QString::number(a.Inserir("REGISTROC490",
                                                   "RegistroC001Id, RegistroC010Id, DT_DOC_INI, DT_DOC_FIN, COD_MOD",
                                                   c001 + ", " + c010 + ", '2024-01-01', '2024-01-31', '65'"));
    // The CFOP is stored as an empty string, and the check on C491 expects 0000 for it.
    a.Inserir("REGISTROC491", "RegistroC490Id, COD_ITEM, CST_PIS, CFOP, VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS",
              c490 + ", '100', '01', '', 100, 100, 1.65, 1.65");
    // SUB_SER is stored as '' and NUM_DOC as text. They are expected as "000" and as the
    // nine-digit 000004711.
    const QString c500 = QString::number(a.Inserir(
        "REGISTROC500", "RegistroC010Id, COD_PART, COD_MOD, COD_SIT, SER, SUB_SER, NUM_DOC, DT_DOC, DT_ENT, VL_DOC",
        c010 + ", 'P1', '06', '00', '1', '', '4711', '2024-01-10', '2024-01-10', 300"));
    a.Inserir("REGISTROC501", "RegistroC500Id, CST_PIS, VL_ITEM, NAT_BC_CRED, VL_BC_PIS, ALIQ_PIS, VL_PIS",
              c500 + ", '01', 300, '04', 300, 1.65, 4.95");

    const QStringList linhas = Salvar(id);

    EXPECT_EQ(Ambiente::DoRegistro(linhas, "C010"), QStringList{"|C010|11222333000181|2|"});
    EXPECT_EQ(Campo(linhas, "C100", 6), QStringList{"08"});    // COD_SIT: special regime
    EXPECT_EQ(Campo(linhas, "C100", 13), QStringList{"0"});    // IND_PGTO
    EXPECT_EQ(Campo(linhas, "C100", 17), QStringList{"9"});    // IND_FRT: no freight
    EXPECT_EQ(Campo(linhas, "C491", 4), QStringList{"0000"});  // an empty CFOP of a consolidation is 0
    // Exactly one C500 is expected for the one stored row.
    EXPECT_EQ(Ambiente::DoRegistro(linhas, "C500").size(), 1);
    EXPECT_EQ(Campo(linhas, "C500", 6), QStringList{"000"});        // SUB left unset: the writer's zero
    EXPECT_EQ(Campo(linhas, "C500", 7), QStringList{"000004711"});  // NUM_DOC as a whole number
    EXPECT_EQ(Campo(linhas, "C501", 2), QStringList{"01"});
    EXPECT_EQ(Campo(linhas, "C501", 4), QStringList{"04"});
}

TEST_F(RegistrosArquivoPISCOFINS, BlockMCreditDetailsContributionsAndCooperatives)
{
    // A cooperative: the writer adds M211 and M611 below every M210 and M610.
    const int id = a.NovoArquivo();
    const QString f = QString::number(id);
    // IND_NAT_PJ '01' is what the test takes for a cooperative. M001's IND_MOV is cleared to NULL,
    // yet M001 is still expected with 0.
    a.Sped("UPDATE REGISTRO0000 SET IND_NAT_PJ = '01', RegistroM001IND_MOV = NULL WHERE Registro0000Id = " + f);
    const QString m100 = QString::number(a.Inserir("REGISTROM100", "Registro0000Id, COD_CRED, VL_BC_PIS, ALIQ_PIS, VL_CRED",
                                                   f + ", '101', 100, 1.65, 1.65"));
    // The expected M105 shows the totals with two decimals and the quantity 2.5 with three: 2,500.
    a.Inserir("REGISTROM105",
              "RegistroM100Id, NAT_BC_CRED, CST_PIS, VL_BC_PIS_TOT, VL_BC_PIS_NC, VL_BC_PIS, QUANT_BC_PIS_TOT",
              m100 + ", '01', '50', 120, 110, 100, 2.5");
    const QString m200 = QString::number(a.Inserir("REGISTROM200", "Registro0000Id, VL_TOT_CONT_REC", f + ", 1"));
    // M211 values stored in the M210 row never reach the file.
    a.Inserir("REGISTROM210", "RegistroM200Id, COD_CONT, VL_REC_BRT, R211IND_TIP_COOP, R211VL_BC_CONT",
              m200 + ", '51', 10, '03', 77");
    const QString m600 = QString::number(a.Inserir("REGISTROM600", "Registro0000Id, VL_TOT_CONT_REC", f + ", 2"));
    // The first M610 stores an empty COD_CONT, yet both M610 are expected with 01. Its M611 is
    // expected with the stored 04, 40, 5, 3 and 32.
    a.Inserir("REGISTROM610",
              "RegistroM600Id, COD_CONT, VL_REC_BRT, REGM611IND_TIP_COOP, R6VL_BC_CONT_ANT_EXC_COOP, "
              "R611VL_EXC_COOP_GER, R611VL_EXC_ESP_COOP, R611VL_BC_CONT",
              m600 + ", '', 20, '04', 40, 5, 3, 32");
    // This second M610 stores only the type and the base of its M611, so the other M611 values are
    // expected as 0,00.
    a.Inserir("REGISTROM610",
              "RegistroM600Id, COD_CONT, VL_REC_BRT, REGM611IND_TIP_COOP, R611VL_BC_CONT",
              m600 + ", '01', 30, '01', 30");

    const QStringList linhas = Salvar(id);

    EXPECT_EQ(Ambiente::DoRegistro(linhas, "M001"), QStringList{"|M001|0|"});
    EXPECT_EQ(Ambiente::DoRegistro(linhas, "M105"),
              QStringList{"|M105|01|50|120,00|0,00|110,00|100,00|2,500|0,000||"});
    EXPECT_EQ(Campo(linhas, "M210", 2), QStringList{"51"});
    EXPECT_EQ(Ambiente::DoRegistro(linhas, "M211"), QStringList{"|M211|01|0,00|0,00|0,00|0,00|"});
    EXPECT_EQ(Campo(linhas, "M610", 2), (QStringList{"01", "01"}));
    EXPECT_EQ(Ambiente::DoRegistro(linhas, "M611"),
              (QStringList{"|M611|04|40,00|5,00|3,00|32,00|", "|M611|01|0,00|0,00|0,00|30,00|"}));
}

} // namespace
