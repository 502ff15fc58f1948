// "Salvar arquivo" of a stored EFD ICMS/IPI filing: the file against hand-written lines, the counts and 9900 rows
// stored back, failures that leave the filing as it was, and the period gates of blocks B and K.
#include "ArquivoTestSupport.h"

#include "platform/core/Exceptions.h"
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"
#include "store_common/CamposC100.h"
#include "store_common/RelatorioGeracao.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace arquivotest;

namespace {

const char* const kColunasArquivo =
    "COD_VER, COD_FIN, DT_INI, DT_FIN, Empresa_NOME, Empresa_CNPJ, UF, Empresa_IE, COD_MUN, Empresa_IM, SUFRAMA, "
    "PerfilArquivo, IND_ATIV, Empresa_NomeFantasia, Empresa_CEP, Empresa_Logradouro, Empresa_LogNumero, "
    "Empresa_LogComplemento, Empresa_LogBairro, Empresa_Telefone, Empresa_Fax, Empresa_Email, Registro0100NOME, "
    "Registro0100CPF, Registro0100CRC, Registro0100CNPJ, Registro0100CEP, Registro0100END, Registro0100NUM, "
    "Registro0100COMPL, Registro0100BAIRRO, Registro0100TELEFONE, Registro0100FAX, Registro0100EMAIL, "
    "Registro0100COD_MUN, Regstro0001IND_MOV, RegistroB001IND_MOV, RegistroB990QTD_LIN_B, RegistroC001IND_MOV, "
    "RegistroD001IND_MOV, RegistroE001IND_MOV, RegistroG001IND_MOV, RegistroH001IND_MOV, RegistroK001IND_MOV, "
    "Registro1001IND_MOV";

QString ValoresArquivo(const QString& codVer, const QString& inicio, const QString& fim)
{
    return "'" + codVer + "', 0, '" + inicio + "', '" + fim +
           "', 'EMPRESA TESTE LTDA', '11222333000181', 'SP', '110042490114', '3550308', NULL, NULL, 0, 0, "
           "'VIREO', '01001000', 'RUA DAS FLORES', '100', CONCAT('SALA', CHAR(13), CHAR(10), '2'), 'CENTRO', "
           "'1133334444', NULL, 'fiscal@vireo.com.br', 'MARIA CONTADORA', '12345678909', '1SP123456', NULL, "
           "'01002000', 'RUA B', '200', NULL, 'SE', '1122223333', NULL, 'contab@x.com.br', '3550308', "
           "0, 1, 77, 0, 1, 0, 1, 0, 1, 0";
}

// The small filing: block 0 with 0150, 0190, 0200 (0206, 0210) and 0450, one invoice with C170 and C190,
// block E, an inventory in block H and a 1600 row. Returns the filing's key. Its 0210 is written only in a period
// whose layout has it (up to 2021): the file of January 2024 leaves it out.
int NovoArquivoCompleto(Ambiente& a, const QString& inicio = "2024-01-01", const QString& fim = "2024-01-31",
                        const QString& codVer = "018")
{
    const int id = a.NovoArquivo(kColunasArquivo, ValoresArquivo(codVer, inicio, fim));
    const QString f = QString::number(id);
    a.Inserir("REGISTRO0150", "Registro0000Id, COD_PART, NOME, COD_PAIS, CNPJ, IE, COD_MUN, END, NUM, BAIRRO",
              f + ", 'F001', 'FORNECEDOR|UM LTDA', '01058', '33444555000172', '123456789', 3304557, 'AV BRASIL', "
                  "'300', 'CENTRO'");
    a.Inserir("REGISTRO0190", "Registro0000Id, UNID, DESCR", f + ", 'UN', 'UNIDADE'");
    a.Inserir("REGISTRO0190", "Registro0000Id, UNID, DESCR", f + ", 'KG', 'QUILOGRAMA'");
    const int p1 = a.Inserir("REGISTRO0200",
                             "Registro0000Id, COD_ITEM, DESCR_ITEM, COD_BARRA, UNID_INV, TIPO_ITEM, COD_NCM, COD_GEN, "
                             "ALIQ_ICMS, CEST",
                             f + ", 'P001', 'CERVEJA LATA', '7891234567895', 'UN', '00', '22030000', '22', 18, 300100");
    a.Inserir("REGISTRO0210", "Registro0200Id, CodigoItemComponenteIns, Quantidade, Perda",
              QString::number(p1) + ", 'P002', 1.5, 2");
    a.Inserir("REGISTRO0200",
              "Registro0000Id, COD_ITEM, DESCR_ITEM, UNID_INV, TIPO_ITEM, COD_NCM, COD_GEN, ALIQ_ICMS, "
              "Registro0206COD_COMB",
              f + ", 'P002', 'MALTE', 'KG', '01', '11071000', '11', 12, ''");
    a.Inserir("REGISTRO0450", "Registro0000Id, COD_INF, TXT", f + ", '1', 'TEXTO|COM|BARRA'");

    const int c100 = a.Inserir(
        "REGISTROC100",
        "Registro0000Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, CHV_NFE, DT_DOC, DT_E_S, "
        "VL_DOC, IND_PGTO, VL_DESC, VL_ABAT_NT, VL_MERC, IND_FRT, VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, "
        "VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS, VL_PIS_ST, VL_COFINS_ST",
        f + ", 0, 1, 'F001', '55', '00', '1', '123', '35240133444555000172550010000001231000001230', '2024-01-05', "
            "'2024-01-06', 1000, 1, 0, 0, 1000, 9, 0, 0, 0, 1000, 180, 0, 0, 0, 16.5, 76, 0, 0");
    const QString c = QString::number(c100);
    a.Inserir("REGISTROC170",
              "RegistroC100Id, NUM_ITEM, COD_ITEM, QTD, UNID, VL_ITEM, VL_DESC, IND_MOV, CST_ICMS, CFOP, VL_BC_ICMS, "
              "ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST, IND_APUR, VL_BC_IPI, ALIQ_IPI, VL_IPI, CST_PIS, "
              "VL_BC_PIS, ALIQ_PIS, VL_PIS, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS",
              c + ", 1, 'P001', 100, 'UN', 1000, 0, 0, '000', '1102', 1000, 18, 180, 0, 0, 0, 2, 0, 0, 0, '50', "
                  "1000, 1.65, 16.5, '50', 1000, 7.6, 76");
    a.Inserir("REGISTROC190",
              "RegistroC100Id, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, "
              "VL_RED_BC, VL_IPI, COD_OBS",
              c + ", '000', '1102', 18, 1000, 1000, 180, 0, 0, 0, 0, 'OBS1'");

    a.Inserir("REGISTROE100", "Registro0000Id, DT_INI, DT_FIN, VL_TOT_CREDITOS, VL_SLD_CREDOR_TRANSPORTAR",
              f + ", '" + inicio + "', '" + fim + "', 180, 180");
    const int h005 = a.Inserir("REGISTROH005", "Registro0000Id, DT_INV, VL_INV, MOT_INV", f + ", '2023-12-31', 1000, '01'");
    a.Inserir("REGISTROH010", "RegistroH005Id, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM, IND_PROP, COD_CTA",
              QString::number(h005) + ", 'P001', 'UN', 100, 10, 1000, 0, '1.1.4'");
    a.Inserir("REGISTRO1600", "Registro0000Id, COD_PART, TOT_CREDITO, TOT_DEBITO", f + ", 'F001', 100, 50");
    return id;
}

// The lines of that filing's file, written from the layout.
const QStringList kArquivoCompleto = {
    "|0000|018|0|01012024|31012024|EMPRESA TESTE LTDA|11222333000181||SP|110042490114|3550308|||A|0|",
    "|0001|0|",
    "|0002|01|",
    "|0005|VIREO|01001000|RUA DAS FLORES|100|SALA  2|CENTRO|1133334444|1133335555|fiscal@vireo.com.br|",
    "|0100|MARIA CONTADORA|12345678909|1SP123456||01002000|RUA B|200||SE|1122223333||contab@x.com.br|3550308|",
    "|0150|F001|FORNECEDORUM LTDA|01058|33444555000172||123456789|3304557||AV BRASIL|300||CENTRO|",
    "|0190|UN|UNIDADE|",
    "|0190|KG|QUILOGRAMA|",
    "|0200|P001|CERVEJA LATA|7891234567895||UN|00|22030000||22||18,00|0300100|",
    "|0200|P002|MALTE|||KG|01|11071000||11||12,00||",
    "|0206||",
    "|0450|1|TEXTO-COM-BARRA|",
    "|0990|13|",
    "|B001|1|",
    "|B990|2|",
    "|C001|0|",
    "|C100|0|1|F001|55|00|1|123|35240133444555000172550010000001231000001230|05012024|06012024|1000,00|1|0,00|"
    "0,00|1000,00|9|0,00|0,00|0,00|1000,00|180,00|0,00|0,00|0,00|16,50|76,00|||",
    "|C170|1|P001||100,00000|UN|1000,00|0,00|0|000|1102||1000,00|18,00|180,00|0,00|0,00|0,00||||0,00|0,00|0,00|50|"
    "1000,00|1,6500|||16,50|50|1000,00|7,6000|||76,00|||",
    "|C190|000|1102|18,00|1000,00|1000,00|180,00|0,00|0,00|0,00|0,00||",
    "|C990|5|",
    "|D001|1|",
    "|D990|2|",
    "|E001|0|",
    "|E100|01012024|31012024|",
    "|E110|0,00|0,00|0,00|0,00|180,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|180,00|0,00|",
    "|E990|4|",
    "|G001|1|",
    "|G990|2|",
    "|H001|0|",
    "|H005|31122023|1000,00|01|",
    "|H010|P001|UN|100,000|10,000000|1000,00|0|||1.1.4|0,00|",
    "|H990|4|",
    "|K001|1|",
    "|K990|2|",
    "|1001|0|",
    "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|",
    "|1601|F001|F001|150,00|0,00|0,00|",
    "|1990|4|",
    "|9001|0|",
    "|9900|0000|1|", "|9900|0001|1|", "|9900|0002|1|", "|9900|0005|1|", "|9900|0100|1|", "|9900|0150|1|",
    "|9900|0190|2|", "|9900|0200|2|", "|9900|0206|1|", "|9900|0450|1|", "|9900|0990|1|",
    "|9900|B001|1|", "|9900|B990|1|",
    "|9900|C001|1|", "|9900|C100|1|", "|9900|C170|1|", "|9900|C190|1|", "|9900|C990|1|",
    "|9900|D001|1|", "|9900|D990|1|",
    "|9900|E001|1|", "|9900|E100|1|", "|9900|E110|1|", "|9900|E990|1|",
    "|9900|G001|1|", "|9900|G990|1|",
    "|9900|H001|1|", "|9900|H005|1|", "|9900|H010|1|", "|9900|H990|1|",
    "|9900|K001|1|", "|9900|K990|1|",
    "|9900|1001|1|", "|9900|1010|1|", "|9900|1601|1|", "|9900|1990|1|",
    "|9900|9001|1|", "|9900|9900|40|", "|9900|9990|1|", "|9900|9999|1|",
    "|9990|43|",
    "|9999|81|",
};

// The 9900 lines of a file as "REG_BLC|QTD_REG_BLC".
QStringList Linhas9900(const QStringList& arquivo)
{
    QStringList r;
    for (const QString& l : arquivo)
        if (l.startsWith(QLatin1String("|9900|")))
            r << l.mid(6, l.size() - 7);
    return r;
}

QString Totais(Ambiente& a, int id)
{
    return a.SpedLinhas("SELECT SPEDGERADO, Registro0990QTD_LIN, RegistroB990QTD_LIN_B, RegistroC990QTD_LIN_C, "
                        "RegistroD990QTD_LIN_D, RegistroE990QTD_LIN_E, RegistroG990QTD_LIN_G, RegistroH990QTD_LIN_H, "
                        "RegistroK990QTD_LIN_K, Registro1990QTD_LIN_1, Registro9990_QTD_LIN_9, Registro9999_QTD_LIN "
                        "FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id))
        .value(0);
}

QStringList Registros9900(Ambiente& a, int id)
{
    return a.SpedLinhas("SELECT REG_BLC, QTD_REG_BLC FROM REGISTRO9900 WHERE Registro0000Id = " +
                        QString::number(id) + " ORDER BY Registro9900Id");
}

void Antigos9900(Ambiente& a, int id)
{
    for (const char* reg : {"XXXX", "YYYY", "ZZZZ"})
        a.Inserir("REGISTRO9900", "Registro0000Id, REG_BLC, QTD_REG_BLC", QString::number(id) + ", '" + reg + "', 5");
}

} // namespace

TEST(SalvarArquivo, StoredFilingGivesHandWrittenFileAndItsCountsAreStoredBack)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    a.Erp("INSERT INTO PARAMETRO (DESCRICAO, VALOR_INTEIRO) VALUES ('IND_CONTR_IPI', 1)");
    const int id = NovoArquivoCompleto(a);
    const int outro = NovoArquivoCompleto(a);
    Antigos9900(a, id);
    a.Inserir("REGISTRO9900", "Registro0000Id, REG_BLC, QTD_REG_BLC", QString::number(outro) + ", '0000', 1");
    a.AbrirModulos(id);

    // The editor keeps the filing row in edit: its pending values go into the file and are posted with the counts.
    Dataset& t = *a.dm->Tbl0000;
    t.Edit();
    t.FieldByName("Empresa_Fax").SetAsString("1133335555");

    QStringList legendas[6];
    std::vector<bool> painel;
    QStringList reentradas;  // a second "Salvar arquivo" while the first runs does nothing
    a.saida->OnProgresso = [&](int linha, const QString& legenda) {
        legendas[linha] << legenda;
        if (reentradas.isEmpty())
            reentradas << a.saida->SalvarArquivo();
    };
    a.saida->OnPainelProgresso = [&](bool visivel) { painel.push_back(visivel); };

    const QString nome = a.saida->SalvarArquivo();

    EXPECT_EQ(nome, QDir(a.pasta.path()).filePath("SPEDFiscal/ICMS/EFDSPEDFiscal_11222333000181_01012024_31012024.txt"));
    const QStringList arquivo = Ambiente::LinhasArquivo(nome);
    EXPECT_EQ(arquivo, kArquivoCompleto);

    // Counts of the file, block B's left alone, the written flag, the pending value posted.
    EXPECT_EQ(Totais(a, id), "1|13|77|5|2|4|2|4|2|4|43|81");
    EXPECT_EQ(a.SpedValor("SELECT Empresa_Fax FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id)),
              "1133335555");
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(arquivo.size(), 81);

    // The stored 9900 rows are the file's 9900 lines, in order; no earlier row survives, the other filing's stay.
    EXPECT_EQ(Registros9900(a, id), Linhas9900(arquivo));
    EXPECT_EQ(a.SpedValor("SELECT COUNT(*) FROM REGISTRO9900 WHERE Registro0000Id = " + QString::number(id) +
                          " AND EMPRESA_CONTROLE = " + QString::number(kEmpresa)).toInt(), 40);
    EXPECT_EQ(Registros9900(a, outro), QStringList{"0000|1"});
    EXPECT_EQ(Totais(a, outro).left(2), "0|");

    // Progress: 13 steps on line 1, then every line back to " 0 | 0" and the panel hidden.
    ASSERT_FALSE(legendas[1].isEmpty());
    EXPECT_TRUE(legendas[1].contains("13 | 13"));
    for (int linha = 1; linha <= 5; ++linha)
        EXPECT_EQ(legendas[linha].value(legendas[linha].size() - 1), " 0 | 0") << linha;
    EXPECT_EQ(painel, (std::vector<bool>{true, false}));
    EXPECT_EQ(reentradas, QStringList{QString()});
    EXPECT_FALSE(a.saida->EmExecucao());
}

TEST(SalvarArquivo, AnExistingFileIsReplacedAndTheFileNameTakesOnlyTheCnpjDigits)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = NovoArquivoCompleto(a);
    a.Sped("UPDATE REGISTRO0000 SET Empresa_CNPJ = '../11222333000181' WHERE Registro0000Id = " +
           QString::number(id));
    a.AbrirModulos(id);
    const QString esperado =
        QDir(a.pasta.path()).filePath("SPEDFiscal/ICMS/EFDSPEDFiscal_11222333000181_01012024_31012024.txt");
    QDir().mkpath(QFileInfo(esperado).path());
    {
        QFile antigo(esperado);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write(QByteArray(20000, 'x'));
    }

    EXPECT_EQ(a.saida->SalvarArquivo(), esperado);
    const QStringList arquivo = Ambiente::LinhasArquivo(esperado);
    EXPECT_EQ(arquivo.first(), "|0000|018|0|01012024|31012024|EMPRESA TESTE LTDA|../11222333000181||SP|"
                               "110042490114|3550308|||A|0|");
    EXPECT_EQ(arquivo.value(2), "|0002|0|");  // no IND_CONTR_IPI parameter in the ERP
    EXPECT_EQ(arquivo.last(), "|9999|81|");
    EXPECT_EQ(QDir(a.pasta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());

    a.dm->Tbl0000->Edit();
    a.dm->Tbl0000->FieldByName("Empresa_CNPJ").SetAsString("");
    EXPECT_EQ(a.saida->NomeArquivo(), "EFDSPEDFiscal__01012024_31012024.txt");
    a.dm->Tbl0000->Cancel();
}

// The end-of-save report names the ICMS the file's E110 says is owed while its E116 do not add up to it, as the file
// writes both amounts (two decimals, half up): in the file checker's words, with the line it fails, and the
// save's own words as what to do, once. The file itself is written as stored.
TEST(SalvarArquivo, IcmsToPayWithoutItsObligationsIsNamedInTheReport)
{
    VIREO_REQUIRE_SERVER();
    struct Caso {
        const char* nome;
        int e001;                          // IND_MOV of block E
        std::vector<const char*> vlOr;     // the E116 the user added
        const char* linha;                 // the register of the line the checker fails
        const char* nota;                  // the report's E116 line (%1: that line); empty: none
    };
    const Caso casos[] = {
        {"sem E116", 0, {}, "|E110|",
         "registro E116, campo VL_OR: ICMS a recolher 120,50 sem obrigação E116 (1 linha; a primeira é a linha %1). "
         "Obrigação a recolher não informada: a apuração de 01/01/2024 a 31/01/2024 tem ICMS a recolher (E110 "
         "VL_ICMS_RECOLHER + DEB_ESP) e o arquivo não traz E116, o que o validador recusa. Informe-a no editor da "
         "escrituração: aba \"Bloco E\", \"Registro E100 / E110\", \"Registro E116\", botão \"Adicionar\"."},
        {"E116 do valor", 0, {"120.50"}, "", ""},
        {"E116 que somam o valor como o arquivo os escreve", 0, {"100", "20.495"}, "", ""},
        {"E116 abaixo do valor", 0, {"100"}, "|E116|",
         "registro E116, campo VL_OR: informa 100,00; VL_ICMS_RECOLHER + DEB_ESP do E110 dá 120,50 (1 linha; a "
         "primeira é a linha %1). As obrigações a recolher (E116) somam esse valor e a apuração de 01/01/2024 a "
         "31/01/2024 tem 120,50 de ICMS a recolher (E110 VL_ICMS_RECOLHER + DEB_ESP): o validador recusa o arquivo "
         "enquanto as somas diferirem. Corrija-as no editor da escrituração: aba \"Bloco E\", \"Registro E100 / "
         "E110\", \"Registro E116\", botões \"Adicionar\", \"Editar\" e \"Excluir\"."},
        {"bloco E sem dados", 1, {}, "", ""},
    };
    Ambiente a;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = NovoArquivoCompleto(a);
        const QString f = QString::number(id);
        a.Sped("UPDATE REGISTRO0000 SET RegistroE001IND_MOV = " + QString::number(c.e001) +
               " WHERE Registro0000Id = " + f);
        a.Sped("UPDATE REGISTROE100 SET VL_ICMS_RECOLHER = 100.004, DEB_ESP = 20.5, VL_SLD_CREDOR_TRANSPORTAR = 0 "
               "WHERE Registro0000Id = " + f);
        const QString e100 = a.SpedValor("SELECT RegistroE100Id FROM REGISTROE100 WHERE Registro0000Id = " + f)
                                 .toString();
        for (const char* valor : c.vlOr)
            a.Inserir("REGISTROE116", "RegistroE100Id, COD_OR, VL_OR, DT_VCTO, COD_REC, MES_REF",
                      e100 + ", '0', " + valor + ", '2024-02-20', '046-2', '012024'");
        a.AbrirModulos(id);
        const QStringList arquivo = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());

        QStringList notas;
        for (const QString& linha : a.saida->Relatorio().Texto().split(u'\n'))
            if (linha.startsWith("registro E116"))
                notas << linha;
        int linha = 0;
        while (*c.linha && linha < arquivo.size() && !arquivo[linha].startsWith(QLatin1String(c.linha)))
            ++linha;
        EXPECT_EQ(notas, *c.nota ? QStringList{QString::fromUtf8(c.nota).arg(linha + 1)} : QStringList());
        int linhasE116 = 0;
        for (const QString& l : arquivo)
            linhasE116 += l.startsWith("|E116|");
        EXPECT_EQ(linhasE116, c.e001 == 0 ? int(c.vlOr.size()) : 0);
    }
}

// Water bills: the consumption class is optional, so one without it passes unnamed; one of a class outside its
// model's table is named once, by the checker's entry (register, field, what is wrong, the bill, where to mend it),
// which the writer's note of the same value leaves to it; both are written.
TEST(SalvarArquivo, AWaterBillsClassIsNamedOnlyWhenItIsOutsideItsTable)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = NovoArquivoCompleto(a);
    const QString f = QString::number(id);
    for (const auto& [numero, classe] : {std::pair{"101", "NULL"}, std::pair{"102", "'08'"}, std::pair{"103", "'99'"}}) {
        const int c500 = a.Inserir(
            "REGISTROC500",
            "Registro0000Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, COD_CONS, NUM_DOC, DT_DOC, DT_ENT, VL_DOC, "
            "VL_FORN",
            f + ", 0, 1, 'F001', '29', '00', " + classe + ", '" + numero + "', '2024-01-05', '2024-01-08', 80, 80");
        a.Inserir("REGISTROC590", "RegistroC500Id, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR", QString::number(c500) +
                                                                                          ", '090', '1556', 0, 80");
    }
    a.AbrirModulos(id);
    const QStringList arquivo = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());

    QStringList notas;
    for (const QString& linha : a.saida->Relatorio().Texto().split(u'\n'))
        if (linha.contains("C500"))
            notas << linha;
    EXPECT_EQ(notas, QStringList{QString::fromUtf8(
                         "registro C500, campo COD_CONS: classe de consumo \"08\" fora da tabela do modelo 29 (Tabela "
                         "4.4.2: 00 a 07, 20 a 27, 80, 90 a 97, 99) (1 linha; a primeira é a linha 22, do documento "
                         "número 000000102). Corrija no ERP e gere a escrituração de novo, ou no editor da "
                         "escrituração: aba \"Bloco C\", \"Registro C500\", botão \"Editar\".")});
    QStringList classes;
    for (const QString& l : arquivo)
        if (l.startsWith("|C500|"))
            classes << l.section(u'|', 9, 9);
    EXPECT_EQ(classes, QStringList({"", "08", "99"}));
}

namespace {

// A document the filing keeps without the participant the validator wants (the generation named it; the user may
// have edited it since): an invoice and a bill of third parties, named among the refusals in the checker's words,
// with what to do in the generation's: the person in the ERP as supplier and the participant in the editor, the
// same words as the EFD Contribuições save's. A cancelled bill names none.
TEST(SalvarArquivo, ADocumentWithoutParticipantIsNamedInTheGenerationsWords)
{
    VIREO_REQUIRE_SERVER();
    Ambiente a;
    const int id = NovoArquivoCompleto(a);
    const QString f = QString::number(id);
    a.Sped("UPDATE REGISTROC100 SET COD_PART = NULL WHERE Registro0000Id = " + f);
    for (const auto& [numero, situacao] : {std::pair{"201", "00"}, std::pair{"202", "02"}}) {
        const int c500 = a.Inserir(
            "REGISTROC500",
            "Registro0000Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, NUM_DOC, DT_DOC, DT_ENT, VL_DOC, VL_FORN",
            f + ", 0, 1, NULL, '06', '" + situacao + "', '" + numero + "', '2024-01-05', '2024-01-08', 80, 80");
        a.Inserir("REGISTROC590", "RegistroC500Id, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR",
                  QString::number(c500) + ", '090', '1253', 0, 80");
    }
    a.AbrirModulos(id);
    a.saida->SalvarArquivo();

    QStringList nomeados;
    for (const geracao::TEntradaRelatorio& e : a.saida->Relatorio().Entradas())
        for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias) {
            if (o->Campo != "COD_PART" || o->Documento.Vazio())
                continue;
            nomeados << o->Registro + " " + o->Documento.Numero;
            EXPECT_TRUE(e.Recusa);
            EXPECT_TRUE(e.Cabecalho().contains("registro " + o->Registro +
                                               ", campo COD_PART, valor \"\": campo obrigatório vazio (1 linha;"))
                << e.Cabecalho().toStdString();
            EXPECT_TRUE(o->Providencia.contains(camposc100::ProvidenciaParticipante(
                geracao::TEscrituracao::IcmsIpi, o->Registro, camposc100::TPapel::Fornecedor)))
                << o->Providencia.toStdString();
        }
    EXPECT_EQ(nomeados.join(", ").toStdString(), "C100 123, C500 201") << a.saida->Relatorio().Texto().toStdString();
}

} // namespace
