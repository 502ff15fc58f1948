// Writing a stored EFD Contribuições filing: the file's lines, the counts and 9900 rows stored back, the header
// checks, and what a failure leaves behind.
#include "SaidaPISCOFINSTestSupport.h"

#include "platform/core/Exceptions.h"
#include "sped/efd_contribuicoes/OrvoSpedPisCofins.h"
#include "store_common/CamposC100.h"
#include "store_common/RelatorioGeracao.h"
#include "support/TestServer.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using saidapc::Ambiente;

namespace {

// One line from its fields, as the file writes it.
QString L(std::initializer_list<const char*> campos)
{
    QStringList l;
    for (const char* c : campos)
        l << QString::fromUtf8(c);
    return u'|' + l.join(u'|') + u'|';
}

// A small filing: one establishment with a participant, a unit, an item and an account; one service
// document with its item; one invoice with its item; a fiscal printer with two reductions Z, each with its
// own detail; block M with the PIS contribution and a revenue without contribution.
int PreencherArquivo(Ambiente& a)
{
    const int id = a.NovoArquivo(
        "Registro0100NOME, Registro0100CPF, Registro0100CRC, Registro0100CEP, Registro0100END, Registro0100NUM, "
        "Registro0100BAIRRO, Registro0100TELEFONE, Registro0100EMAIL, Registro0100COD_MUN, "
        "`R0111REC_BRU_NCUM_TRIB_MI`, `R0111REC_BRU_ NCUM_NT_MI`, `R0111REC_BRU_ NCUM_EXP`, `R0111REC_BRU_TOTAL`",
        "'MARIA CONTADORA', '12345678909', '1SP123456', '01001000', 'RUA A', '10', 'CENTRO', '1133334444', "
        "'contador@exemplo.com', '3550308', 1000, 200, 300, 1500");
    const QString f = QString::number(id);
    a.Sped("UPDATE REGISTRO0000 SET Registro0110IND_APRO_CRE = 2 WHERE Registro0000Id = " + f);

    const QString e = QString::number(a.Inserir("REGISTRO0140", "Registro0000Id, COD_EST, NOME, CNPJ, UF, IE, COD_MUN",
                                                f + ", '1', 'EMPRESA TESTE LTDA', '11222333000181', 'SP', "
                                                    "'111111111111', 3550308"));
    a.Inserir("REGISTRO0150",
              "Registro0000Id, Registro0140Id, COD_PART, NOME, COD_PAIS, CNPJ, COD_MUN, END, NUM, BAIRRO",
              f + ", " + e + ", 'P1', 'CLIENTE UM', '01058', '11444777000161', 3304557, 'AV B', '20', 'BAIRRO'");
    a.Inserir("REGISTRO0190", "Registro0000Id, Registro0140Id, UNID, DESCR", f + ", " + e + ", 'UN', 'UNIDADE'");
    a.Inserir("REGISTRO0200",
              "Registro0000Id, Registro0140Id, COD_ITEM, DESCR_ITEM, UNID_INV, TIPO_ITEM, COD_NCM, COD_GEN",
              f + ", " + e + ", '100', 'PRODUTO', 'UN', '00', '22021000', '22'");
    a.Inserir("REGISTRO0500",
              "Registro0140Id, DT_ALT, COD_NAT_CC, IND_CTA, `NÍVEL`, COD_CTA, NOME_CTA",
              e + ", '2024-01-01', '09', 's', '1', '1.01', 'CAIXA'");

    const QString a010 = QString::number(a.Inserir("REGISTROA010", "Registro0000Id, CNPJ", f + ", '11222333000181'"));
    const QString a100 = QString::number(a.Inserir(
        "REGISTROA100",
        "RegistroA010Id, IND_OPER, IND_EMIT, COD_PART, SER, NUM_DOC, DT_DOC, DT_EXE_SERV, VL_DOC, IND_PGTO, "
        "VL_BC_PIS, VL_PIS, VL_BC_COFINS, VL_COFINS, VL_ISS",
        a010 + ", 0, 1, 'P1', '1', '55', '2024-01-10', '2024-01-10', 1000, 9, 1000, 16.5, 1000, 76, 50"));
    a.Inserir("REGISTROA170",
              "RegistroA100Id, NUM_ITEM, CODIGO_ITEM, DESCR_COMPL, VL_ITEM, NAT_BC_CRED, IND_ORIG_CRED, CST_PIS, "
              "VL_BC_PIS, ALIQ_PIS, VL_PIS, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS, COD_CTA",
              a100 + ", 1, '100', 'SERVICO', 1000, '', 0, '50', 1000, 1.65, 16.5, '99', 1000, 7.6, 76, '1.01'");

    const QString c010 = QString::number(a.Inserir("REGISTROC010", "Registro0000Id, CNPJ", f + ", '11222333000181'"));
    const QString c001 =
        QString::number(a.Inserir("REGISTROC001", "Registro0000Id, RegistroC010Id, IND_MOV", f + ", " + c010 + ", 0"));
    const QString c100 = QString::number(a.Inserir(
        "REGISTROC100",
        "Registro0000Id, RegistroC010Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, CHV_NFE, "
        "DT_DOC, DT_E_S, VL_DOC, IND_PGTO, VL_DESC, VL_MERC, IND_FRT, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS",
        f + ", " + c010 + ", 1, 0, 'P1', '55', '', '1', '123', '35240111222333000181550010000001231000001234', "
                          "'2024-01-05', '2024-01-05', 500, 1, 0, 500, 0, 500, 90, 8.25, 38"));
    a.Inserir("REGISTROC170",
              "RegistroC100Id, NUM_ITEM, COD_ITEM, QTD, UNID, VL_ITEM, IND_MOV, CST_ICMS, CFOP, VL_BC_ICMS, "
              "ALIQ_ICMS, VL_ICMS, CST_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS, CST_COFINS, VL_BC_COFINS, ALIQ_COFINS, "
              "VL_COFINS",
              c100 + ", 1, '100', 2, 'UN', 500, 0, '000', '5102', 500, 18, 90, '01', 500, 1.65, 8.25, '01', 500, "
                     "7.6, 38");
    const QString c400 = QString::number(a.Inserir("REGISTROC400",
                                                   "RegistroC001Id, RegistroC010Id, COD_MOD, ECF_MOD, ECF_FAB, ECF_CX",
                                                   c001 + ", " + c010 + ", '2D', 'MOD', 'FAB123', 1"));
    // Counters stored as decimals are taken to the nearest whole number, halves to even.
    const QString z1 = QString::number(a.Inserir("REGISTROC405",
                                                 "RegistroC400Id, DT_DOC, CRO, CRZ, NUM_COO_FIN, GT_FIN, VL_BRT",
                                                 c400 + ", '2024-01-15', 1, 10, 100.5, 10000, 300"));
    const QString z2 = QString::number(a.Inserir("REGISTROC405",
                                                 "RegistroC400Id, DT_DOC, CRO, CRZ, NUM_COO_FIN, GT_FIN, VL_BRT",
                                                 c400 + ", '2024-01-16', 1, 11, 101.5, 10300, 200"));
    a.Inserir("REGISTROC481", "RegistroC405Id, CST_PIS, VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS, COD_ITEM",
              z1 + ", '01', 300, 300, 1.65, 4.95, '100'");
    a.Inserir("REGISTROC485", "RegistroC405Id, CST_COFINS, VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS, COD_ITEM",
              z2 + ", '01', 200, 200, 7.6, 15.2, '100'");

    const QString m200 = QString::number(a.Inserir(
        "REGISTROM200",
        "Registro0000Id, VL_TOT_CONT_NC_PER, VL_TOT_CONT_NC_DEV, VL_CONT_NC_REC, VL_TOT_CONT_REC",
        f + ", 8.25, 8.25, 8.25, 8.25"));
    a.Inserir("REGISTROM210",
              "RegistroM200Id, COD_CONT, VL_REC_BRT, VL_BC_CONT, ALIQ_PIS, VL_CONT_APUR, VL_CONT_PER",
              m200 + ", '01', 500, 500, 1.65, 8.25, 8.25");
    const QString m400 = QString::number(a.Inserir("REGISTROM400", "Registro0000Id, CST_PIS, VL_TOT_REC, COD_CTA, DESC_COMPL",
                                                   f + ", '06', 200, '3.01', 'VENDAS ISENTAS'"));
    a.Inserir("REGISTROM410", "RegistroM400Id, NAT_REC, VL_REC, COD_CTA", m400 + ", '101', 200, '3.01'");
    // Block 9 rows of an earlier save: replaced, never added to.
    a.Inserir("REGISTRO9900", "Registro0000Id, REG_BLC, QTD_REG_BLC", f + ", 'XXXX', 99");
    return id;
}

const QStringList kEsperado = {
    // The filing stores no special situation: its field stays empty.
    L({"0000", "006", "0", "", "", "01012024", "31012024", "EMPRESA TESTE LTDA", "11222333000181", "SP", "3550308",
       "", "00", "2"}),
    L({"0001", "0"}),
    L({"0100", "MARIA CONTADORA", "12345678909", "1SP123456", "", "01001000", "RUA A", "10", "", "CENTRO",
       "1133334444", "", "contador@exemplo.com", "3550308"}),
    L({"0110", "1", "2", "1", ""}),
    L({"0111", "1000,00", "200,00", "300,00", "0,00", "1500,00"}),
    L({"0140", "1", "EMPRESA TESTE LTDA", "11222333000181", "SP", "111111111111", "3550308", "", ""}),
    L({"0150", "P1", "CLIENTE UM", "01058", "11444777000161", "", "", "3304557", "", "AV B", "20", "", "BAIRRO"}),
    L({"0190", "UN", "UNIDADE"}),
    L({"0200", "100", "PRODUTO", "", "", "UN", "00", "22021000", "", "22", "", "0,00"}),
    L({"0500", "01012024", "09", "A", "1", "1.01", "CAIXA", "", ""}),
    L({"0990", "11"}),
    L({"A001", "0"}),
    L({"A010", "11222333000181"}),
    L({"A100", "0", "1", "P1", "00", "1", "", "55", "", "10012024", "10012024", "1000,00", "9", "0,00", "1000,00",
       "16,50", "1000,00", "76,00", "0,00", "0,00", "50,00"}),
    L({"A170", "1", "100", "SERVICO", "1000,00", "0,00", "03", "0", "50", "1000,00", "1,65", "16,50", "99",
       "1000,00", "7,60", "76,00", "1.01", ""}),
    L({"A990", "5"}),
    L({"C001", "0"}),
    L({"C010", "11222333000181", "1"}),
    L({"C100", "1", "0", "P1", "55", "00", "1", "123", "35240111222333000181550010000001231000001234", "05012024",
       "05012024", "500,00", "1", "0,00", "0,00", "500,00", "2", "0,00", "0,00", "0,00", "500,00", "90,00", "0,00",
       "0,00", "0,00", "8,25", "38,00", "0,00", "0,00"}),
    // The item stores no CST of IPI: its field stays empty.
    L({"C170", "1", "100", "", "2,00000", "UN", "500,00", "0,00", "0", "000", "5102", "", "500,00", "18,00", "90,00",
       "0,00", "0,00", "0,00", "0", "", "", "", "", "", "01", "500,00", "1,6500", "0,000", "0,0000", "8,25", "01",
       "500,00", "7,6000", "0,000", "0,0000", "38,00", ""}),
    L({"C400", "2D", "MOD", "FAB123", "001"}),
    L({"C405", "15012024", "001", "000010", "000100", "10000,00", "300,00"}),
    L({"C481", "01", "300,00", "300,00", "1,6500", "0,000", "0,0000", "4,95", "100", ""}),
    L({"C405", "16012024", "001", "000011", "000102", "10300,00", "200,00"}),
    L({"C485", "01", "200,00", "200,00", "7,6000", "0,000", "0,0000", "15,20", "100", ""}),
    L({"C990", "10"}),
    L({"D001", "1"}),
    L({"D990", "2"}),
    L({"F001", "1"}),
    L({"F990", "2"}),
    L({"I001", "1"}),
    L({"I990", "2"}),
    L({"M001", "0"}),
    L({"M200", "8,25", "0,00", "0,00", "8,25", "0,00", "0,00", "8,25", "0,00", "0,00", "0,00", "0,00", "8,25"}),
    // A 2024 period goes in layout 006: M210 carries the adjustments of its base (none stored).
    L({"M210", "01", "500,00", "500,00", "0,00", "0,00", "500,00", "1,6500", "0,000", "0,0000", "8,25", "0,00", "0,00",
       "0,00", "0,00", "8,25"}),
    L({"M400", "06", "200,00", "3.01", "VENDAS ISENTAS"}),
    L({"M410", "101", "200,00", "3.01", ""}),
    L({"M600", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}),
    L({"M990", "7"}),
    // Block P is the writer's own: bare, as no revenue-based contribution is declared.
    L({"P001", "1"}),
    L({"P990", "2"}),
    L({"1001", "1"}),
    L({"1990", "2"}),
    L({"9001", "0"}),
};

// REG_BLC and count of every 9900 line, in the file's order.
const QStringList kBloco9900 = {
    "0000|1", "0001|1", "0100|1", "0110|1", "0111|1", "0140|1", "0150|1", "0190|1", "0200|1", "0500|1", "0990|1",
    "A001|1", "A010|1", "A100|1", "A170|1", "A990|1", "C001|1", "C010|1", "C100|1", "C170|1", "C400|1", "C405|2",
    "C481|1", "C485|1", "C990|1", "D001|1", "D990|1", "F001|1", "F990|1", "I001|1", "I990|1", "M001|1", "M200|1",
    "M210|1", "M400|1", "M410|1", "M600|1", "M990|1", "P001|1", "P990|1", "1001|1", "1990|1", "9001|1", "9900|46", "9990|1", "9999|1",
};

class SalvarArquivoPISCOFINS : public ::testing::Test {
protected:
    void SetUp() override { VIREO_REQUIRE_SERVER(); }
};

TEST_F(SalvarArquivoPISCOFINS, StoredFilingGivesTheHandWrittenFileAndItsCountsAreStoredBack)
{
    Ambiente a;
    const int id = PreencherArquivo(a);
    a.AbrirModulo(id);

    const QString arquivo = a.saida->SalvarArquivo();

    EXPECT_EQ(arquivo, QDir(a.pasta.path()).filePath("SpedFiscal/PISCOFINS/EFDContribuições_11222333000181_01012024_"
                                                    "31012024.txt"));
    const QStringList linhas = Ambiente::LinhasArquivo(arquivo);
    QStringList esperado = kEsperado;
    for (const QString& r : kBloco9900)
        esperado << QStringLiteral("|9900|") + r + u'|';
    esperado << L({"9990", "49"}) << L({"9999", "92"});
    EXPECT_EQ(linhas, esperado);

    const QString f = QString::number(id);
    EXPECT_EQ(a.Linhas("SELECT SPEDGERADO, Registro0990QTD_LIN, RegistroA990QTD_LIN_A, RegistroC990QTD_LIN_C, "
                       "RegistroD990QTD_LIN_D, RegistroF990QTD_LIN_F, RegistroM990QTD_LIN_M, Registro1990QTD_LIN_1, "
                       "Registro9990_QTD_LIN_9, Registro9999_QTD_LIN FROM REGISTRO0000 WHERE Registro0000Id = " + f),
              QStringList{"1|11|5|10|2|2|7|2|49|92"});
    EXPECT_EQ(a.Linhas("SELECT REG_BLC, QTD_REG_BLC FROM REGISTRO9900 WHERE Registro0000Id = " + f +
                       " ORDER BY Registro9900Id"),
              kBloco9900);
    EXPECT_EQ(a.Valor("SELECT COUNT(*) FROM REGISTRO9900 WHERE Registro0000Id = " + f + " AND EMPRESA_CONTROLE = " +
                      QString::number(saidapc::kEmpresa))
                  .toInt(),
              kBloco9900.size());
}

TEST_F(SalvarArquivoPISCOFINS, SavingTwiceReplacesTheFileAndTheBlock9Rows)
{
    Ambiente a;
    const int id = PreencherArquivo(a);
    a.AbrirModulo(id);
    const QString primeiro = a.saida->SalvarArquivo();
    const QStringList linhas = Ambiente::LinhasArquivo(primeiro);

    const QString segundo = a.saida->SalvarArquivo();

    EXPECT_EQ(segundo, primeiro);
    EXPECT_EQ(Ambiente::LinhasArquivo(segundo), linhas);
    EXPECT_EQ(a.Linhas("SELECT REG_BLC, QTD_REG_BLC FROM REGISTRO9900 WHERE Registro0000Id = " + QString::number(id) +
                       " ORDER BY Registro9900Id"),
              kBloco9900);
}

TEST_F(SalvarArquivoPISCOFINS, FileNameKeepsOnlyTheCnpjDigitsInsideTheOutputFolder)
{
    Ambiente a;
    const int id = a.NovoArquivo();
    a.Sped("UPDATE REGISTRO0000 SET Empresa_CNPJ = '11.222.333/0001-81' WHERE Registro0000Id = " +
           QString::number(id));
    a.AbrirModulo(id);

    EXPECT_EQ(a.saida->NomeArquivo(), QStringLiteral("EFDContribuições_11222333000181_01012024_31012024.txt"));
    EXPECT_EQ(a.saida->PastaSaida(), QDir::fromNativeSeparators(a.pasta.path()) + "/SpedFiscal/PISCOFINS/");
}

// The 0110 checks stop the save before anything is written and name the control to bring to the front.
TEST_F(SalvarArquivoPISCOFINS, IncidenceAndAppropriationChecksStopBeforeTheFile)
{
    struct Caso {
        const char* incidencia;
        const char* apropriacao;
        const char* controle;  // empty: the save goes through
        const char* mensagem;
    };
    const Caso casos[] = {
        {"NULL", "1", "dbcRegistro0110COD_INC_TRIB", "Código indicador da incidência tributária no período."},
        {"1", "NULL", "dbcRegistro0110IND_APRO_CRE",
         "Código indicador de método de apropriação de créditos\rcomuns, no caso de incidência no regime não "
         "cumulativo."},
        {"3", "NULL", "dbcRegistro0110IND_APRO_CRE",
         "Código indicador de método de apropriação de créditos\rcomuns, no caso de incidência no regime não "
         "cumulativo."},
        {"2", "NULL", "", ""},
    };
    Ambiente a;
    const int id = a.NovoArquivo();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.incidencia);
        a.Sped(QString("UPDATE REGISTRO0000 SET Registro0110COD_INC_TRIB = %1, Registro0110IND_APRO_CRE = %2 "
                       "WHERE Registro0000Id = %3")
                   .arg(c.incidencia, c.apropriacao)
                   .arg(id));
        a.AbrirModulo(id);
        QString controle;
        a.saida->OnControleInvalido = [&](const QString& nome) { controle = nome; };
        const QString arquivo = QDir(a.saida->PastaSaida()).filePath(a.saida->NomeArquivo());

        if (*c.controle == 0) {
            EXPECT_EQ(a.saida->SalvarArquivo(), arquivo);
            EXPECT_TRUE(QFileInfo::exists(arquivo));
            EXPECT_EQ(Ambiente::DoRegistro(Ambiente::LinhasArquivo(arquivo), "0110"), QStringList{L({"0110", "2", "", "1", "1"})});
            continue;
        }
        try {
            a.saida->SalvarArquivo();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(controle, QString::fromLatin1(c.controle));
        EXPECT_FALSE(QFileInfo::exists(arquivo));
        EXPECT_EQ(a.Valor("SELECT SPEDGERADO FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id)).toInt(), 0);
    }
}

// The end-of-save report names the account codes the validator will refuse, of the blocks the file carries
// with data only: the codes left empty, and those no 0500 declares.
TEST_F(SalvarArquivoPISCOFINS, AccountCodesTheValidatorRefusesAreNamedForTheBlocksTheFileCarries)
{
    // %1: each register's route.
    const char* const kRecusa =
        ". A partir do período de novembro de 2017 o validador recusa o arquivo assim no regime não cumulativo. "
        "Cadastre as contas no editor da escrituração, aba \"Bloco 0\", \"Registro 0140\", \"Registro 0500\", "
        "botão \"Adicionar\", e informe o COD_CTA de cada linha no seu registro: %1.";
    const char* const kM400 = "M400: aba \"Bloco M\", \"Registro M400\", botão \"Editar\"; M410: aba \"Bloco M\", "
                              "\"Registro M400\", \"Registro M410\", botão \"Editar\"";
    struct Caso {
        const char* nome;
        const char* aberturas;  // RegistroC001IND_MOV, RegistroM001IND_MOV
        const char* contas;     // empty: no note
        QString rotas;
    };
    // A170 holds the declared 1.01; C170, C481 and C485 hold none; M400 and M410 hold 3.01, which no 0500 declares.
    const Caso casos[] = {
        {"todos os blocos", "0, 0",
         "conta analítica (COD_CTA) não informada em C170 (1 linha; a primeira é a linha {C170}), C481 (1 linha; a "
         "primeira é a linha {C481}), C485 (1 linha; a primeira é a linha {C485}); COD_CTA que nenhum registro 0500 "
         "declara em M400 (1 linha; a primeira é a linha {M400}), M410 (1 linha; a primeira é a linha {M410})",
         QString::fromUtf8("C170: aba \"Bloco C\", \"Registro C010\", \"Registro C100\", \"Registro C170\", botão "
                           "\"Editar\"; C481: aba \"Bloco C\", \"Registro C010\", \"Registro C400\", \"Registro "
                           "C481\", botão \"Editar\"; C485: aba \"Bloco C\", \"Registro C010\", \"Registro C400\", "
                           "\"Registro C485\", botão \"Editar\"; ") + kM400},
        {"bloco C sem dados", "1, 0",
         "COD_CTA que nenhum registro 0500 declara em M400 (1 linha; a primeira é a linha {M400}), M410 (1 linha; a "
         "primeira é a linha {M410})", kM400},
        {"blocos C e M sem dados", "1, 1", "", {}},
    };
    Ambiente a;
    const int id = PreencherArquivo(a);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        a.Sped(QString("UPDATE REGISTRO0000 SET RegistroC001IND_MOV = %1, RegistroM001IND_MOV = %2 "
                       "WHERE Registro0000Id = %3")
                   .arg(QString(c.aberturas).section(',', 0, 0), QString(c.aberturas).section(',', 1, 1))
                   .arg(id));
        a.AbrirModulo(id);
        const QStringList linhas = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());
        QStringList notas;
        for (const QString& l : a.saida->Relatorio().Texto().split(u'\n'))
            if (l.startsWith(QString::fromUtf8("Contas contábeis do arquivo:")))
                notas << l;
        if (!*c.contas) {
            EXPECT_EQ(notas, QStringList());
            continue;
        }
        // "{REG}": the number of the file's line of that register.
        QString contas = QString::fromUtf8(c.contas);
        for (const char* reg : {"C170", "C481", "C485", "M400", "M410"})
            for (int k = 0; k < linhas.size(); ++k)
                if (linhas[k].startsWith(QString("|%1|").arg(reg))) {
                    contas.replace(QString("{%1}").arg(reg), QString::number(k + 1));
                    break;
                }
        EXPECT_EQ(notas, QStringList{QString::fromUtf8("Contas contábeis do arquivo: ") + contas +
                                     QString::fromUtf8(kRecusa).arg(c.rotas)});
        // The file keeps the stored codes.
        EXPECT_EQ(Ambiente::DoRegistro(linhas, "M410"), QStringList{L({"M410", "101", "200,00", "3.01", ""})});
    }
}

// The fiscal printer's registers the validator refuses are named among the refusals as the file checker finds them,
// with what to do as the generation says it: a reduction Z with a counter not above zero (the rows the ERP's coupons
// give, and those of the previous release, keep them NULL) on its first such counter, all the days in one entry; a
// printer without serial number. Days whose counters are all zero repeat the reduction's key (CRO, CRZ): that
// refusal is named too, apart. The file writes what is stored.
TEST_F(SalvarArquivoPISCOFINS, PrinterRegistersTheValidatorRefusesAreNamedWithWhatToDo)
{
    struct Caso {
        const char* nome;
        const char* tabela;
        const char* valores;   // SET of the first row of `tabela`
        const char* registro;  // of the one note expected; empty: none
        const char* campo;
        const char* documento;
        const char* linha;     // the register's first line in the file
        const char* providencia;
    };
    const char* const kReducao = "o validador recusa o arquivo enquanto CRO, CRZ e NUM_COO_FIN não forem maiores que "
                                 "zero. Digite os contadores da redução Z, como a leitura Z da impressora os dá, no "
                                 "editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C400\", "
                                 "\"Registro C405\", botão \"Editar\".";
    const Caso casos[] = {
        {"contadores do ERP", "REGISTROC405", "CRO = NULL, CRZ = NULL, NUM_COO_FIN = NULL", "C405", "CRO",
         "modelo 2D, série FAB123, de 15/01/2024", "|C405|15012024|000|000000|000000|10000,00|300,00|", kReducao},
        {"CRZ zero", "REGISTROC405", "CRO = 1, CRZ = 0, NUM_COO_FIN = 100", "C405", "CRZ",
         "modelo 2D, série FAB123, de 15/01/2024", "|C405|15012024|001|000000|000100|10000,00|300,00|", kReducao},
        {"último cupom arredondado a zero", "REGISTROC405", "CRO = 1, CRZ = 10, NUM_COO_FIN = 0.4", "C405",
         "NUM_COO_FIN", "modelo 2D, série FAB123, de 15/01/2024", "|C405|15012024|001|000010|000000|10000,00|300,00|",
         kReducao},
        {"contadores digitados", "REGISTROC405", "CRO = 1, CRZ = 10, NUM_COO_FIN = 100", "", "", "",
         "|C405|15012024|001|000010|000100|10000,00|300,00|", ""},
        {"impressora sem número de série", "REGISTROC400", "ECF_FAB = ' '", "C400", "ECF_FAB", "",
         "|C400|2D|MOD||001|",
         "Impressora fiscal MOD do caixa 1 sem número de série: campo obrigatório gravado vazio, que o validador "
         "recusa. Informe o número de série da impressora no ERP, para as próximas escriturações, e, nesta, digite-o "
         "no editor da escrituração: aba \"Bloco C\", \"Registro C010\", \"Registro C400\", botão \"Editar\"."},
    };
    Ambiente a;
    const int id = PreencherArquivo(a);
    const QString c400 = a.Valor("SELECT MIN(RegistroC400Id) FROM REGISTROC400").toString();
    const QString z1 = a.Valor("SELECT MIN(RegistroC405Id) FROM REGISTROC405").toString();
    // The printer's entries of the report: those of C400 and C405.
    auto daImpressora = [&a] {
        std::vector<geracao::TEntradaRelatorio> r;
        for (geracao::TEntradaRelatorio& e : a.saida->Relatorio().Entradas())
            if (e.Ocorrencias.front()->Registro == "C400" || e.Ocorrencias.front()->Registro == "C405")
                r.push_back(std::move(e));
        return r;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString tabela = QString::fromLatin1(c.tabela);
        a.Sped("UPDATE " + tabela + " SET " + QString::fromUtf8(c.valores) + " WHERE Registro" + tabela.mid(8) + "Id = " +
               (tabela == "REGISTROC400" ? c400 : z1));
        a.AbrirModulo(id);
        const QStringList linhas = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());
        EXPECT_EQ(Ambiente::DoRegistro(linhas, tabela.mid(8)).value(0), QString::fromUtf8(c.linha));
        const std::vector<geracao::TEntradaRelatorio> entradas = daImpressora();
        a.Sped("UPDATE REGISTROC400 SET ECF_FAB = 'FAB123'");
        a.Sped("UPDATE REGISTROC405 SET CRO = 1, CRZ = 10, NUM_COO_FIN = 100 WHERE RegistroC405Id = " + z1);
        if (!*c.registro) {
            EXPECT_TRUE(entradas.empty()) << a.saida->Relatorio().Texto().toStdString();
            continue;
        }
        ASSERT_EQ(entradas.size(), 1u) << a.saida->Relatorio().Texto().toStdString();
        const geracao::TEntradaRelatorio& e = entradas.front();
        ASSERT_EQ(e.Ocorrencias.size(), 1u);
        const geracao::TOcorrenciaGeracao& nota = *e.Ocorrencias.front();
        EXPECT_TRUE(e.Recusa);
        EXPECT_EQ(nota.Registro, QString::fromLatin1(c.registro));
        EXPECT_EQ(nota.Campo, QString::fromLatin1(c.campo));
        EXPECT_EQ(nota.Documento.Descricao(), QString::fromUtf8(c.documento));
        EXPECT_TRUE(nota.Providencia.endsWith(QString::fromUtf8(c.providencia))) << nota.Providencia.toStdString();
    }

    // Every day of the printer without counters: one entry, each day beneath it; the second day's key, the first's
    // again, another.
    a.Sped("UPDATE REGISTROC405 SET CRO = NULL, CRZ = NULL, NUM_COO_FIN = NULL");
    a.AbrirModulo(id);
    const QStringList linhas = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());
    const std::vector<geracao::TEntradaRelatorio> entradas = daImpressora();
    ASSERT_EQ(entradas.size(), 2u) << a.saida->Relatorio().Texto().toStdString();
    QStringList dias;
    for (const geracao::TOcorrenciaGeracao* o : entradas.front().Ocorrencias)
        dias << o->Documento.Descricao();
    EXPECT_EQ(dias, QStringList({"modelo 2D, série FAB123, de 15/01/2024", "modelo 2D, série FAB123, de 16/01/2024"}));
    QList<qsizetype> reducoes;
    for (qsizetype k = 0; k < linhas.size(); ++k)
        if (linhas[k].startsWith("|C405|"))
            reducoes << k + 1;
    ASSERT_EQ(reducoes.size(), 2);
    EXPECT_EQ(entradas.front().Cabecalho().toStdString(),
              QString::fromUtf8("registro C405, campo CRO: contador CRO zero; o leiaute quer CRO, CRZ e "
                                "NUM_COO_FIN maiores que zero (2 linhas; a primeira é a linha %1, referente a "
                                "FAB123). Redução Z sem os contadores da impressora, que o ERP não guarda: %2 (2 "
                                "documentos)")
                  .arg(reducoes[0])
                  .arg(QString::fromUtf8(kReducao))
                  .toStdString());
    EXPECT_EQ(entradas.back().Texto().toStdString(),
              QString::fromUtf8("registro C405, campo CRO: registro C405 repetido com a mesma chave (CRO, CRZ): "
                                "000/000000, já na linha %1 (1 linha; a primeira é a linha %2, referente a FAB123). "
                                "Corrija no ERP, para as próximas escriturações, e, nesta, no editor da escrituração: "
                                "aba \"Bloco C\", \"Registro C010\", \"Registro C400\", \"Registro C405\", botão "
                                "\"Editar\".")
                  .arg(reducoes[0])
                  .arg(reducoes[1])
                  .toStdString());
}

// Revenue without contribution the validator refuses, as the user may leave it in the editor: an M410 without its
// nature of revenue, named with where to give it (the products in the ERP for the filings to come; in this one the
// editor's M410 and M810, which take the same code); an M400 that the M410 the user typed do not add up to, named in
// the checker's words and sent to those M410. The file writes what is stored.
TEST_F(SalvarArquivoPISCOFINS, RevenueDetailsTheValidatorRefusesAreNamed)
{
    struct Caso {
        const char* nome;
        const char* valores;  // SET of the filing's M410
        const char* linha;    // the M410 the file writes
        const char* campo;    // the field of the one refusal named of M400/M410; empty: none
        const char* texto;    // what it says, {M}: the line of the register refused
    };
    const Caso casos[] = {
        {"natureza vazia", "NAT_REC = ''", "|M410||200,00|3.01||", "NAT_REC",
         "registro M410, campo NAT_REC: campo obrigatório vazio (1 linha; a primeira é a linha {M}, referente a "
         "3.01). Receita sem natureza da receita (NAT_REC): informe a natureza da receita (NATUREZARECEITA) dos "
         "produtos do CST no ERP, pela tabela do CST, para as próximas escriturações, e, nesta, informe NAT_REC, o "
         "mesmo código no M410 e no M810 da receita, no editor da escrituração: aba \"Bloco M\", \"Registro M400\", "
         "\"Registro M410\", botão \"Editar\", e aba \"Bloco M\", \"Registro M800\", \"Registro M810\", botão "
         "\"Editar\"."},
        {"natureza nula", "NAT_REC = NULL", "|M410||200,00|3.01||", "NAT_REC", nullptr},
        {"detalhe abaixo do total", "VL_REC = 150", "|M410|101|150,00|3.01||", "VL_TOT_REC",
         "registro M400, campo VL_TOT_REC: informa 200,00; a soma de VL_REC dos M410 dá 150,00 (1 linha; a primeira "
         "é a linha {M}, referente a 3.01). Acerte no editor da escrituração o VL_REC dos M410 deste M400, que "
         "somados dão o seu VL_TOT_REC, ou o próprio VL_TOT_REC: aba \"Bloco M\", \"Registro M400\", \"Registro "
         "M410\", botão \"Editar\"."},
        {"detalhe que soma o total", "VL_REC = 200", "|M410|101|200,00|3.01||", "", ""},
    };
    Ambiente a;
    const int id = PreencherArquivo(a);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        a.Sped(QStringLiteral("UPDATE REGISTROM410 SET NAT_REC = '101', VL_REC = 200"));
        a.Sped(QStringLiteral("UPDATE REGISTROM410 SET ") + QString::fromUtf8(c.valores));
        a.AbrirModulo(id);
        const QStringList linhas = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());
        EXPECT_EQ(Ambiente::DoRegistro(linhas, "M410"), QStringList{QString::fromUtf8(c.linha)});
        std::vector<geracao::TEntradaRelatorio> recusas;
        for (geracao::TEntradaRelatorio& e : a.saida->Relatorio().Entradas()) {
            const geracao::TOcorrenciaGeracao& o = *e.Ocorrencias.front();
            if (o.Registro == "M400" || (o.Registro == "M410" && o.Campo != "COD_CTA"))
                recusas.push_back(std::move(e));
        }
        if (!*c.campo) {
            EXPECT_TRUE(recusas.empty()) << a.saida->Relatorio().Texto().toStdString();
            continue;
        }
        ASSERT_EQ(recusas.size(), 1u) << a.saida->Relatorio().Texto().toStdString();
        EXPECT_TRUE(recusas.front().Recusa);
        EXPECT_EQ(recusas.front().Ocorrencias.front()->Campo, QString::fromLatin1(c.campo));
        if (!c.texto)
            continue;
        const QString registro = QString::fromLatin1(QByteArray(c.campo) == "NAT_REC" ? "|M410|" : "|M400|");
        const qsizetype linha = linhas.indexOf(QRegularExpression(QRegularExpression::escape(registro) + ".*")) + 1;
        EXPECT_EQ(recusas.front().Texto().toStdString(),
                  QString::fromUtf8(c.texto).replace("{M}", QString::number(linha)).toStdString());
    }
}

// A document the filing keeps without the key or the participant the validator wants (the generation named it; the
// user may have edited it since) is named among the refusals, with the document and what to do; a third party's
// entry without key, which the validator takes, among the other notes. A document whose line carries neither
// (cancelled, voided), an NFC-e without participant and a paper invoice without key are not named.
TEST_F(SalvarArquivoPISCOFINS, DocumentsWithoutTheKeyOrParticipantTheValidatorWantsAreNamed)
{
    const struct {
        const char* nome;
        const char* valores;  // SET of the filing's C100
        const char* notas;    // "campo valor" of each C100 note, in order; "(outras)" when not among the refusals
    } casos[] = {
        {"entrada de terceiros sem chave", "IND_OPER = 0, IND_EMIT = 1, CHV_NFE = NULL", "CHV_NFE \"\" (outras)"},
        {"chave digitada sem o último dígito", "CHV_NFE = LEFT(CHV_NFE, 43)",
         "CHV_NFE \"3524011122233300018155001000000123100000123\""},
        {"sem participante", "COD_PART = NULL", "COD_PART \"\""},
        {"sem chave nem participante", "CHV_NFE = '', COD_PART = ''", "CHV_NFE \"\" COD_PART \"\""},
        {"cancelada", "COD_SIT = '02', COD_PART = NULL", ""},
        {"inutilizada", "COD_SIT = '05', CHV_NFE = NULL, COD_PART = NULL", ""},
        {"NFC-e sem participante", "COD_MOD = '65', COD_PART = NULL", ""},
        {"nota em papel sem chave", "COD_MOD = '01', CHV_NFE = NULL", ""},
    };
    const char* const kDocumento = "modelo %1, série 1, número 123, de 05/01/2024";
    Ambiente a;
    const int id = PreencherArquivo(a);
    const QString c100 = a.Valor("SELECT MIN(RegistroC100Id) FROM REGISTROC100").toString();
    const QString original = "IND_OPER = 1, IND_EMIT = 0, COD_PART = 'P1', COD_MOD = '55', COD_SIT = '', CHV_NFE = "
                             "'35240111222333000181550010000001231000001234'";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        a.Sped("UPDATE REGISTROC100 SET " + QString::fromUtf8(c.valores) + " WHERE RegistroC100Id = " + c100);
        a.AbrirModulo(id);
        a.saida->SalvarArquivo();
        const QString modelo = a.Valor("SELECT COD_MOD FROM REGISTROC100 WHERE RegistroC100Id = " + c100).toString();
        a.Sped("UPDATE REGISTROC100 SET " + original + " WHERE RegistroC100Id = " + c100);
        QStringList notas;
        for (const geracao::TEntradaRelatorio& e : a.saida->Relatorio().Entradas())
            for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias) {
                // The file checker's entries are the file's, not a document's (the sample key's check digit).
                if (o->Registro != "C100" || o->Documento.Vazio())
                    continue;
                notas << o->Campo + " \"" + o->Valor + "\"" + (e.Recusa ? "" : " (outras)");
                EXPECT_EQ(o->Documento.Descricao(), QString::fromUtf8(kDocumento).arg(modelo));
                EXPECT_TRUE(o->Providencia.contains(QString::fromUtf8(
                    "aba \"Bloco C\", \"Registro C010\", \"Registro C100\", botão \"Editar\"")))
                    << o->Providencia.toStdString();
                // The participant in the generation's words: the company's document needs its person as client.
                if (o->Campo == "COD_PART") {
                    EXPECT_TRUE(o->Providencia.contains(camposc100::ProvidenciaParticipante(
                        geracao::TEscrituracao::Contribuicoes, "C100", camposc100::TPapel::Cliente)))
                        << o->Providencia.toStdString();
                }
            }
        EXPECT_EQ(notas.join(' ').toStdString(), c.notas) << a.saida->Relatorio().Texto().toStdString();
    }
}

} // namespace

// Block C in passes of any size writes the same file: a printer's reductions continue under it across passes,
// a reduction or a SAT summary with more items than a pass holds goes alone in its pass.
TEST_F(SalvarArquivoPISCOFINS, PassesOfAnySizeWriteTheSameFile)
{
    Ambiente a;
    const int id = PreencherArquivo(a);
    const QString c010 = a.Valor("SELECT MIN(RegistroC010Id) FROM REGISTROC010").toString();
    const QString c400 = a.Valor("SELECT MIN(RegistroC400Id) FROM REGISTROC400").toString();
    for (int n = 1; n <= 3; ++n) {
        const QString nota = QString::number(a.Inserir(
            "REGISTROC100", "Registro0000Id, RegistroC010Id, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, "
                            "NUM_DOC, DT_DOC, DT_E_S, VL_DOC",
            QString::number(id) + ", " + c010 + ", 1, 0, 'P1', '55', '', '1', '" + QString::number(200 + n) +
                "', '2024-01-06', '2024-01-06', 10"));
        for (int i = 1; i <= n; ++i)
            a.Inserir("REGISTROC170", "RegistroC100Id, NUM_ITEM, COD_ITEM, QTD, UNID, VL_ITEM, CST_PIS, CST_COFINS",
                      nota + ", " + QString::number(i) + ", '100', 1, 'UN', 10, '01', '01'");
    }
    const QString z = QString::number(a.Inserir("REGISTROC405",
                                                 "RegistroC400Id, DT_DOC, CRO, CRZ, NUM_COO_FIN, GT_FIN, VL_BRT",
                                                 c400 + ", '2024-01-17', 1, 12, 102, 10500, 30"));
    for (int i = 1; i <= 3; ++i) {
        a.Inserir("REGISTROC481", "RegistroC405Id, CST_PIS, VL_ITEM, COD_ITEM", z + ", '01', 10, '100'");
        a.Inserir("REGISTROC485", "RegistroC405Id, CST_COFINS, VL_ITEM, COD_ITEM", z + ", '01', 10, '100'");
    }
    for (int dia = 20; dia <= 21; ++dia) {
        const QString sat = QString::number(a.Inserir(
            "REGISTROC860", "Registro0000Id, RegistroC010Id, COD_MOD, NR_SAT, DT_DOC, DOC_INI, DOC_FIM",
            QString::number(id) + ", " + c010 + ", '59', '900001234', '2024-01-" + QString::number(dia) +
                "', '100', '200'"));
        for (int i = 1; i <= 2; ++i)
            a.Inserir("REGISTROC870", "RegistroC860Id, CFOP, VL_ITEM, COD_ITEM, CST_PIS, CST_COFINS",
                      sat + ", '5102', 10, '100', '01', '01'");
    }
    a.AbrirModulo(id);

    const QStringList inteiro = Ambiente::LinhasArquivo(a.saida->SalvarArquivo());
    EXPECT_EQ(Ambiente::DoRegistro(inteiro, "C400").size(), 1);
    EXPECT_EQ(Ambiente::DoRegistro(inteiro, "C405").size(), 3);
    EXPECT_EQ(Ambiente::DoRegistro(inteiro, "C481").size(), 4);
    EXPECT_EQ(Ambiente::DoRegistro(inteiro, "C170").size(), 7);
    EXPECT_EQ(Ambiente::DoRegistro(inteiro, "C870").size(), 4);
    const struct {
        int registros, itens;
    } tamanhos[] = {{1, 1}, {2, 3}, {1, 1000}, {1000, 1}};
    for (const auto& t : tamanhos) {
        SCOPED_TRACE(QStringLiteral("%1 rows, %2 items").arg(t.registros).arg(t.itens).toStdString());
        a.saida->RegistrosPorPassada = t.registros;
        a.saida->ItensPorPassada = t.itens;
        EXPECT_EQ(Ambiente::LinhasArquivo(a.saida->SalvarArquivo()), inteiro);
    }
}
