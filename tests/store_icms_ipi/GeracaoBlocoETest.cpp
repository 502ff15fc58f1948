// Block E of an EFD ICMS/IPI filing, worked out from the filing's stored registers: the same block whether the
// generation or "Recalcular SPED" built it, every analytic register of the file counted once, cancelled
// documents left out, E210 and E520 balances by the layout's arithmetic, the company's own state only, and the
// demo company's E110 equal to the analytic lines of its own written file.
#include "ChaveDeAcesso.h"
#include "GeracaoTestSupport.h"

#include "Conferidor.h"
#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/TDateTime.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/GeracaoEFDFiscalRecalculo.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const TDateTime kInicio = EncodeDate(2024, 3, 1);
const TDateTime kFim = EncodeDateTime(2024, 3, 31, 23, 59, 59, 999);

// On top of the shared fixture (company in SP, supplier and customer in PR): both fixture CFOPs book ICMS; the CST
// 060 exit item carries 7.50 of ST; the first entry item has IPI 5.00 on a base of 100.00 (CST 49). The
// CFOPs the stored documents below use book ICMS too (those the demo lacks are added, one with separators). Earlier periods: this company carried 10.00 of ICMS credit,
// 2.50 of ST credit for SP and 3.00 of IPI; another company's newer rows, another state's and a later period's
// must not count.
const char* const kAjustesErp[] = {
    "UPDATE CFOP SET GERARCREDITODEBITOICMS = 1 WHERE CFOP_CONTROLE IN (9901, 9902)",
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, STATUS) VALUES "
    "(9912, '1.353', 'Transporte', 1, 1), (9914, '5403', 'ST', 1, 1), (9916, '1603', 'Ressarcimento ST', 1, 1), "
    "(9917, '7101', 'Exportação', 1, 1)",
    "UPDATE NFITEM SET ICMSSTVALOR = 7.5 WHERE NFITEM_CONTROLE = 99022",
    "UPDATE NFITEM SET IPIBASECALCULO = 100, IPIVALOR = 5, IPICST = '49' WHERE NFITEM_CONTROLE = 99011",
    "UPDATE EMPRESA SET PERIODOAPURACAOIPI = 1 WHERE EMPRESA_CONTROLE = 1",
};
const char* const kSaldosAnteriores[] = {
    "INSERT INTO REGISTROE100 (EMPRESA_CONTROLE, Registro0000Id, DT_INI, DT_FIN, VL_SLD_CREDOR_TRANSPORTAR) VALUES "
    "(1, 0, '2024-01-01', '2024-01-31', 10), (2, 0, '2024-02-01', '2024-02-29', 999), "
    "(1, 0, '2024-04-01', '2024-04-30', 555)",
    "INSERT INTO REGISTROE200 (EMPRESA_CONTROLE, Registro0000Id, UF, DT_INI, DT_FIN, VL_SLD_CRED_ST_TRANSPORTA) "
    "VALUES (1, 0, 'SP', '2024-01-01', '2024-01-31', 2.5), (1, 0, 'RJ', '2024-02-01', '2024-02-29', 40), "
    "(2, 0, 'SP', '2024-02-01', '2024-02-29', 500)",
    "INSERT INTO REGISTROE500 (EMPRESA_CONTROLE, Registro0000Id, IND_APUR, DT_INI, DT_FIN, VL_SC_IPI) VALUES "
    "(1, 0, 0, '2024-01-01', '2024-01-31', 3), (2, 0, 0, '2024-02-01', '2024-02-29', 777)",
};

// Whether the report names register and field of item `item` of document `numero`: the note's providencia, or
// nothing.
std::optional<QString> Nomeada(const geracao::TRelatorioGeracao& r, const char* registro, const char* campo,
                               int numero, int item)
{
    for (const geracao::TOcorrenciaGeracao& o : r.Ocorrencias())
        if (o.Registro == registro && o.Campo == campo && o.Documento.Numero.toInt() == numero && o.Item == item)
            return o.Providencia;
    return std::nullopt;
}

class GeracaoBlocoETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        for (const char* sql : kAjustesErp)
            amb->ExecErp(QString::fromUtf8(sql));
        for (const char* sql : kSaldosAnteriores)
            amb->ExecSped(QString::fromUtf8(sql));
        // A box nobody answers would hold the test forever.
        SetMessageBoxHook([](const TMessageBoxRequest& r) {
            ADD_FAILURE() << "unexpected message: " << r.Text.toStdString();
            return int(mrOk);
        });
    }
    void TearDown() override
    {
        SetMessageBoxHook({});
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    // A new filing of the period, by fresh modules as the generation command makes them; `c170`: the dialog's
    // option that writes the own NF-e's items too.
    int Gerar(TDateTime inicio = kInicio, TDateTime fim = kFim, bool c170 = true)
    {
        if (!amb->janela)
            amb->Entrar();
        dm2.reset();
        dm.reset();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(inicio, fim, true);
        id = dm->GerarEFDFiscal(inicio, fim, 0, 1, 0, false, c170, false, 3);
        return id;
    }

    // The main window's command: fresh modules on today's date, then the rebuild.
    void Recalcular(int registro)
    {
        dm2.reset();
        dm.reset();
        // The list shows the new filing, as after the generation command.
        amb->janela->qryRegistro0000->Close();
        amb->janela->qryRegistro0000->Open();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm->_AbreQuery(Date(), Date(), false);
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->RecalcularBlocoE(registro);
    }

    // A stored row of the filing; returns its key.
    int Inserir(const QString& tabela, const QString& colunas, const QString& valores)
    {
        amb->ExecSped(QString("INSERT INTO %1 (EMPRESA_CONTROLE, %2) VALUES (1, %3)").arg(tabela, colunas, valores));
        return amb->Sped("SELECT LAST_INSERT_ID()").toInt();
    }
    // A document of the filing with its analytic rows ("CST, CFOP, VL_ICMS, VL_ICMS_ST" each).
    int Documento(int indOper, const char* codSit, std::initializer_list<const char*> linhas, const char* numero = "7")
    {
        const int c100 = Inserir("REGISTROC100", "Registro0000Id, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER, NUM_DOC, DT_DOC",
                                 QString("%1, %2, 0, '55', '%3', '1', '%4', '2024-03-20'")
                                     .arg(id).arg(indOper).arg(codSit, numero));
        for (const char* l : linhas)
            Inserir("REGISTROC190", "RegistroC100Id, CST_ICMS, CFOP, VL_ICMS, VL_ICMS_ST",
                    QString("%1, %2").arg(c100).arg(l));
        return c100;
    }

    QVariant Arquivo(const char* coluna) const
    {
        return amb->Sped(QString("SELECT `%1` FROM REGISTRO0000 WHERE Registro0000Id = %2").arg(coluna).arg(id));
    }
    QString E100(const char* coluna) const { return Valor("REGISTROE100", "1=1", coluna); }
    QString E200(const char* coluna) const { return Valor("REGISTROE200", "UF = 'SP'", coluna); }
    QString E500(const char* coluna) const { return Valor("REGISTROE500", "1=1", coluna); }
    int Contar(const char* tabela) const
    {
        return amb->Sped(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, DoArquivo(tabela))).toInt();
    }
    // Exact text of a column of the filing's row (DECIMAL(18,4) as the server writes it).
    QString Valor(const char* tabela, const QString& onde, const char* coluna) const
    {
        return amb->Sped(QString("SELECT CAST(%1 AS CHAR) FROM %2 WHERE %3 AND %4")
                            .arg(coluna, tabela, DoArquivo(tabela), onde))
            .toString();
    }
    QString DoArquivo(const char* tabela) const
    {
        const QString t = QString::fromLatin1(tabela);
        if (t == "REGISTROE250")
            return QString("RegistroE200Id IN (SELECT RegistroE200Id FROM REGISTROE200 WHERE Registro0000Id = %1)")
                .arg(id);
        if (t == "REGISTROE510")
            return QString("RegistroE500Id IN (SELECT RegistroE500Id FROM REGISTROE500 WHERE Registro0000Id = %1)")
                .arg(id);
        return QString("Registro0000Id = %1").arg(id);
    }

    // Block E of the filing as text, row by row, for comparing two builds.
    QString Foto() const
    {
        QString s;
        for (const char* sql :
             {"SELECT CONCAT_WS('|', DT_INI, DT_FIN, VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, "
              "VL_TOT_CREDITOS, VL_AJ_CREDITOS, VL_TOT_AJ_CREDITOS, VL_ESTORNOS_DEB, VL_SLD_CREDOR_ANT, VL_SLD_APURADO, "
              "VL_TOT_DED, VL_ICMS_RECOLHER, VL_SLD_CREDOR_TRANSPORTAR, DEB_ESP) FROM REGISTROE100 WHERE Registro0000Id = %1",
              "SELECT GROUP_CONCAT(CONCAT_WS('|', UF, DT_INI, DT_FIN, IND_MOV_ST, VL_SLD_CRED_ANT_ST, VL_DEVOL_ST, "
              "VL_RESSARC_ST, VL_OUT_CRED_ST, VL_AJ_CREDITOS_ST, VL_RETENCAO_ST, VL_OUT_DEB_ST, VL_AJ_DEBITOS_ST, "
              "VL_SLD_DEV_ANT_ST, VL_DEDUCOES_ST, VL_ICMS_RECOL_ST, VL_SLD_CRED_ST_TRANSPORTA, DEB_ESP_ST) ORDER BY UF) "
              "FROM REGISTROE200 WHERE Registro0000Id = %1",
              "SELECT GROUP_CONCAT(CONCAT_WS('|', COD_OR, VL_OR, DT_VCTO, COD_REC, IND_PROC, MES_REF)) FROM REGISTROE250 "
              "WHERE RegistroE200Id IN (SELECT RegistroE200Id FROM REGISTROE200 WHERE Registro0000Id = %1)",
              "SELECT GROUP_CONCAT(CONCAT_WS('|', IND_APUR, DT_INI, DT_FIN, VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, "
              "VL_OD_IPI, VL_OC_IPI, VL_SC_IPI, VL_SD_IPI)) FROM REGISTROE500 WHERE Registro0000Id = %1",
              "SELECT GROUP_CONCAT(CONCAT_WS('|', CFOP, CST_IPI, VL_CONT_IPI, VL_BC_IPI, VL_IPI) ORDER BY CFOP, CST_IPI) "
              "FROM REGISTROE510 WHERE RegistroE500Id IN (SELECT RegistroE500Id FROM REGISTROE500 WHERE "
              "Registro0000Id = %1)"})
            s += amb->Sped(QString::fromLatin1(sql).arg(id)).toString() + "\n";
        return s;
    }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
    int id = 0;
};

TEST_F(GeracaoBlocoETest, GenerationBuildsTheSameBlockAsRecalculation)
{
    ASSERT_GT(Gerar(), 0);

    // E110: two entry credits of 18.00 (the supplier's ICMS, then the company's own booking), one exit debit of
    // 36.00; the CST 060 item adds nothing. The January credit of this company (10.00) is carried in, not
    // the other company's newer one nor this company's later one.
    EXPECT_EQ(Contar("REGISTROE100"), 1);
    EXPECT_EQ(E100("DT_INI"), "2024-03-01");
    EXPECT_EQ(E100("DT_FIN"), "2024-03-31");
    EXPECT_EQ(E100("VL_TOT_CREDITOS"), "36.0000");
    EXPECT_EQ(E100("VL_TOT_DEBITOS"), "36.0000");
    EXPECT_EQ(E100("VL_SLD_CREDOR_ANT"), "10.0000");
    EXPECT_EQ(E100("VL_SLD_APURADO"), "0.0000");
    EXPECT_EQ(E100("VL_ICMS_RECOLHER"), "0.0000");
    EXPECT_EQ(E100("VL_SLD_CREDOR_TRANSPORTAR"), "10.0000");
    EXPECT_EQ(E100("VL_TOT_AJ_DEBITOS"), "0.0000");

    // Every document is of PR, where the company has no registration as substitute: no E200, and the exit's
    // 7.50 of ST is listed instead.
    EXPECT_EQ(Contar("REGISTROE200"), 0);
    // (The fixture's headers do not add up to their items: those documents are listed too.)
    std::vector<geracao::TOcorrenciaGeracao> notas;
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        if (o.Registro != "C100")
            notas.push_back(o);
    ASSERT_EQ(notas.size(), 1u) << dm->Relatorio().Texto().toStdString();
    EXPECT_EQ(notas[0].Documento.Numero, "9001");
    EXPECT_EQ(notas[0].Registro, "E200");
    EXPECT_EQ(notas[0].Valor, "PR");
    EXPECT_TRUE(notas[0].Providencia.startsWith("ICMS ST de 7,50")) << notas[0].Providencia.toStdString();

    // The company is no industry (IND_ATIV 1): no IPI assessment.
    EXPECT_EQ(Contar("REGISTROE500"), 0);
    EXPECT_EQ(Arquivo("RegistroE990QTD_LIN_E").toInt(), 2);
    EXPECT_EQ(Arquivo("RegistroE001IND_MOV").toInt(), 0);
    EXPECT_EQ(Valor("REGISTROE100", "1=1", "EMPRESA_CONTROLE"), "1");

    // "Recalcular SPED" on the untouched filing gives the same rows.
    const QString gerado = Foto();
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    Recalcular(id);
    EXPECT_EQ(Foto(), gerado);
    EXPECT_EQ(Contar("REGISTROE100"), 1);
    EXPECT_EQ(dm->Relatorio().Ocorrencias().size(), 1u);
    EXPECT_FALSE(dm->dbSped()->InTransaction());
}

TEST_F(GeracaoBlocoETest, BlockEOffLeavesTheBlockWithoutRows)
{
    amb->ExecErp("UPDATE PARAMETRO SET VALOR_INTEIRO = 0 WHERE DESCRICAO = 'SPED_BLOCO_E'");
    ASSERT_GT(Gerar(), 0);
    ASSERT_FALSE(dm->FGerarBlocoE);
    for (const char* t : {"REGISTROE100", "REGISTROE200", "REGISTROE250", "REGISTROE500"})
        EXPECT_EQ(Contar(t), 0) << t;
    EXPECT_EQ(Arquivo("RegistroE990QTD_LIN_E").toInt(), 0);
    EXPECT_EQ(Arquivo("RegistroE001IND_MOV").toInt(), 1);
}

// The generation writes no E116: a month with ICMS to pay is named in the report of the generation and of the
// recalculation (which drops the E116 the user added), once, with the amount; a month in credit is not, nor a
// layout without E116.
TEST_F(GeracaoBlocoETest, IcmsToPayWithoutAnObligationIsNamedOnce)
{
    auto notasE116 = [this] {
        std::vector<geracao::TOcorrenciaGeracao> notas;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Registro == "E116")
                notas.push_back(o);
        return notas;
    };
    ASSERT_GT(Gerar(), 0);
    ASSERT_EQ(E100("VL_ICMS_RECOLHER"), "0.0000");
    EXPECT_TRUE(notasE116().empty()) << dm->Relatorio().Texto().toStdString();

    // Two more exits with 60.00 and 40.00 of ICMS: 136.00 of debits against 36.00 of credits and 10.00 carried in.
    Documento(1, "00", {"'000', '5102', 60, 0"}, "31");
    Documento(1, "00", {"'000', '5102', 40, 0"}, "32");
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    Recalcular(id);
    ASSERT_EQ(E100("VL_ICMS_RECOLHER"), "90.0000");
    std::vector<geracao::TOcorrenciaGeracao> notas = notasE116();
    ASSERT_EQ(notas.size(), 1u) << dm->Relatorio().Texto().toStdString();
    EXPECT_TRUE(notas[0].Documento.Vazio());
    EXPECT_EQ(notas[0].Campo, "VL_OR");
    EXPECT_EQ(notas[0].Valor, "90,00");
    const QString texto = notas[0].Texto();
    for (const char* parte : {"obrigação a recolher não informada", "01/03/2024 a 31/03/2024",
                              "VL_ICMS_RECOLHER + DEB_ESP", "o validador recusa",
                              "aba \"Bloco E\", \"Registro E100 / E110\", \"Registro E116\", botão \"Adicionar\""})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    EXPECT_EQ(Contar("REGISTROE100"), 1);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROE116").toInt(), 0);  // the content stays the generation's

    // A period of a layout without E116 (2009) has nothing to add: nothing is said.
    amb->ExecSped(QString("UPDATE REGISTRO0000 SET COD_VER = '002' WHERE Registro0000Id = %1").arg(id));
    Recalcular(id);
    ASSERT_EQ(E100("VL_ICMS_RECOLHER"), "90.0000");
    EXPECT_TRUE(notasE116().empty()) << dm->Relatorio().Texto().toStdString();
}

// A participant's state is that of the first ERP client bearing its CNPJ or CPF, else of the first supplier; "EX"
// stands for the company's own state; nobody bearing its documents, or no participant, gives none.
TEST_F(GeracaoBlocoETest, ParticipantsStateComesFromAClientBeforeASupplierOfItsDocuments)
{
    amb->ExecErp("INSERT INTO UF (UF_CONTROLE, SIGLA, NOME) VALUES (991, 'RJ', 'Rio'), (992, 'MG', 'Minas'), "
                 "(993, 'EX', 'Exterior')");
    amb->ExecErp("INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, CLIENTE, FORNECEDOR, STATUS) VALUES "
                 "(99101, 'Fornecedor', '11.111.111/0001-11', 0, 1, 1), (99102, 'Cliente', '11.111.111/0001-11', 1, 0, 1), "
                 "(99103, 'Cliente CPF', '222.222.222-22', 1, 0, 1), (99104, 'So fornecedor', '44.444.444/0001-44', 0, 1, 1), "
                 "(99105, 'Estrangeiro', '55.555.555/0001-55', 1, 0, 1), (99106, 'Inativo', '66.666.666/0001-66', 1, 1, 0)");
    amb->ExecErp("INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, "
                 "MUNICIPIO_CONTROLE, ENTREGA, STATUS) VALUES (99101, 'R', '1', 'B', 992, 990, 1, 1), "
                 "(99102, 'R', '1', 'B', 991, 990, 1, 1), (99103, 'R', '1', 'B', 992, 990, 1, 1), "
                 "(99104, 'R', '1', 'B', 992, 990, 1, 1), (99105, 'R', '1', 'B', 993, 990, 1, 1), "
                 "(99106, 'R', '1', 'B', 991, 990, 1, 1)");
    ASSERT_GT(Gerar(), 0);
    const struct {
        const char *codigo, *cnpj, *cpf, *uf;
    } casos[] = {
        {"P1", "11111111000111", "", "RJ"},   // client and supplier: the client's
        {"P2", "", "22222222222", "MG"},      // by the CPF
        {"P3", "99999999000199", "22222222222", "MG"},  // the CNPJ nobody bears, the CPF a client's
        {"P4", "44444444000144", "", "MG"},   // a supplier only
        {"P5", "55555555000155", "", "SP"},   // abroad: the company's own state
        {"P6", "66666666000166", "", ""},     // an inactive person counts for nothing
        {"P7", "77777777000177", "", ""},     // nobody
    };
    for (const auto& c : casos)
        Inserir("REGISTRO0150", "Registro0000Id, COD_PART, NOME, CNPJ, CPF",
                QString("%1, '%2', 'x', '%3', '%4'").arg(id).arg(c.codigo, c.cnpj, c.cpf));
    dm->Tbl0150->Close();  // read again with the rows above
    for (const auto& c : casos)
        EXPECT_EQ(dm->UFParticipante(c.codigo), QString(c.uf)) << c.codigo;
    EXPECT_EQ(dm->UFParticipante(QString()), QString());
    EXPECT_EQ(dm->UFParticipante("P9"), QString());  // not a participant of the filing
}

TEST_F(GeracaoBlocoETest, EveryAnalyticRegisterCountsOnceAndCancelledDocumentsNotAtAll)
{
    ASSERT_GT(Gerar(), 0);  // 36.00 of debits and 36.00 of credits from the fixture's invoices
    // Own entry (an import): a credit whatever document issued it.
    Documento(0, "00", {"'000', '3102', 100, 0"}, "11");
    // Cancelled and denied exits carry no values; a late one does.
    Documento(1, "02", {"'000', '5102', 50, 0"}, "12");
    Documento(1, "04", {"'000', '5102', 50, 0"}, "13");
    Documento(1, "01", {"'000', '5102', 5, 0"}, "14");
    // Each row as the file prints it (two decimals, half up): 0.13 and 0.14.
    Documento(1, "00", {"'000', '5102', 0.125, 0", "'000', '6102', 0.135, 0"}, "15");
    // Utility bill, transport and communication entries.
    const int c500 = Inserir("REGISTROC500", "Registro0000Id, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, NUM_DOC",
                             QString("%1, 0, 1, '06', '00', '21'").arg(id));
    Inserir("REGISTROC590", "RegistroC500Id, CST_ICMS, CFOP, VL_ICMS", QString("%1, '000', '1253', 7").arg(c500));
    const int d100 = Inserir("REGISTROD100", "Registro0000Id, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, NUM_DOC",
                             QString("%1, 0, 1, '57', 0, '31'").arg(id));
    Inserir("REGISTROD190", "RegistroD100Id, CST_ICMS, CFOP, VL_ICMS", QString("%1, '000', '1353', 4").arg(d100));
    const int d500 = Inserir("REGISTROD500", "Registro0000Id, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, NUM_DOC",
                             QString("%1, 0, 1, '22', 0, 41").arg(id));
    Inserir("REGISTROD590", "RegistroD500Id, CST_ICMS, CFOP, VL_ICMS", QString("%1, '000', '1303', 6").arg(d500));
    const int d500cancelado = Inserir("REGISTROD500", "Registro0000Id, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, NUM_DOC",
                                      QString("%1, 0, 1, '22', 2, 42").arg(id));
    Inserir("REGISTROD590", "RegistroD500Id, CST_ICMS, CFOP, VL_ICMS", QString("%1, '000', '1303', 60").arg(d500cancelado));
    // CF-e SAT one by one (a cancelled one too) and consolidated, and a fiscal printer's reduction: sales.
    const int c800 = Inserir("REGISTROC800", "Registro0000Id, COD_MOD, COD_SIT, NUM_CFE", QString("%1, '59', '00', 1").arg(id));
    Inserir("REGISTROC850", "RegistroC800Id, CST_ICMS, CFOP, VL_ICMS", QString("%1, '000', '5102', 3.33").arg(c800));
    Inserir("REGISTROC850", "RegistroC800Id, CST_ICMS, CFOP, VL_ICMS", QString("%1, '040', '5102', 8").arg(c800));
    const int c800cancelado = Inserir("REGISTROC800", "Registro0000Id, COD_MOD, COD_SIT, NUM_CFE",
                                      QString("%1, '59', '02', 2").arg(id));
    Inserir("REGISTROC850", "RegistroC800Id, CST_ICMS, CFOP, VL_ICMS", QString("%1, '000', '5102', 9").arg(c800cancelado));
    const int c860 = Inserir("REGISTROC860", "Registro0000Id, COD_MOD, NR_SAT", QString("%1, '59', '900001'").arg(id));
    Inserir("REGISTROC890", "RegistroC860Id, CST_ICMS, CFOP, VL_ICMS", QString("%1, '000', '5102', 1.11").arg(c860));
    const int c001 = Inserir("REGISTROC001", "Registro0000Id, IND_MOV", QString("%1, 0").arg(id));
    const int c400 = Inserir("REGISTROC400", "RegistroC001Id, COD_MOD", QString("%1, '2D'").arg(c001));
    const int c405 = Inserir("REGISTROC405", "RegistroC400Id, DT_DOC", QString("%1, '2024-03-20'").arg(c400));
    Inserir("REGISTROC490", "RegistroC405Id, CST_ICMS, CFOP, VL_ICMS", QString("%1, '000', '5102', 2").arg(c405));

    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    Recalcular(id);
    // Debits: 36 + 5 + 0.13 + 0.14 + 3.33 + 1.11 + 2 (the exempt C850 adds nothing); credits: 36 + 100 + 7 + 4 + 6.
    EXPECT_EQ(E100("VL_TOT_DEBITOS"), "47.7100");
    EXPECT_EQ(E100("VL_TOT_CREDITOS"), "153.0000");
    EXPECT_EQ(E100("VL_SLD_APURADO"), "0.0000");
    EXPECT_EQ(E100("VL_SLD_CREDOR_TRANSPORTAR"), "115.2900");  // 153 + 10 - 47.71
}

TEST_F(GeracaoBlocoETest, StBalanceOfTheCompanysStateFollowsTheLayoutAndACreditIsCarried)
{
    ASSERT_GT(Gerar(), 0);
    // Documents without a participant are the company's (SP): retention 13, other credits 4, refund 1 (not
    // counted twice), a return with ST 3 (neither other credits); 2.50 carried from January.
    Documento(1, "00", {"'010', '5403', 0, 13"}, "21");
    const int entrada = Documento(0, "00", {"'010', '1403', 0, 4", "'010', '1603', 0, 1", "'010', '1411', 0, 3"}, "22");
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    Recalcular(id);
    EXPECT_EQ(Contar("REGISTROE200"), 1);
    EXPECT_EQ(E200("IND_MOV_ST"), "1");
    EXPECT_EQ(E200("VL_SLD_CRED_ANT_ST"), "2.5000");
    EXPECT_EQ(E200("VL_RETENCAO_ST"), "13.0000");
    EXPECT_EQ(E200("VL_OUT_CRED_ST"), "4.0000");
    EXPECT_EQ(E200("VL_RESSARC_ST"), "1.0000");
    EXPECT_EQ(E200("VL_DEVOL_ST"), "3.0000");
    EXPECT_EQ(E200("VL_SLD_DEV_ANT_ST"), "2.5000");  // 13 - (2.50 + 3 + 1 + 4)
    EXPECT_EQ(E200("VL_ICMS_RECOL_ST"), "2.5000");
    EXPECT_EQ(E200("VL_SLD_CRED_ST_TRANSPORTA"), "0.0000");
    EXPECT_EQ(Valor("REGISTROE250", "1=1", "CONCAT_WS('|', COD_OR, VL_OR, DT_VCTO, COD_REC, IND_PROC, MES_REF)"),
              "002|2.5000|2024-03-31|100048|0|032024");
    // The PR exit is still only listed.
    EXPECT_EQ(dm->Relatorio().Ocorrencias().size(), 1u);

    // Credits above the retention: the difference is carried to the next period, nothing is due.
    amb->ExecSped(QString("UPDATE REGISTROC190 SET VL_ICMS_ST = 14 WHERE RegistroC100Id = %1 AND CFOP = '1403'")
                      .arg(entrada));
    Recalcular(id);
    EXPECT_EQ(E200("VL_SLD_DEV_ANT_ST"), "0.0000");
    EXPECT_EQ(E200("VL_ICMS_RECOL_ST"), "0.0000");
    EXPECT_EQ(E200("VL_SLD_CRED_ST_TRANSPORTA"), "7.5000");  // 2.50 + 3 + 1 + 14 - 13
    EXPECT_EQ(Contar("REGISTROE250"), 0);
}

// A March of a company in SP that sells with ST and takes goods back: a sale with ST to a retailer of SP (9201,
// 117.40 of ST retained), the retailer's own NF-e returning part of it (777, CFOP 1411, 58.70), a consumer's return
// of a February sale on the company's own entry NF-e (9202, CFOP 1410, 81.77), a cancelled return (9203, 999.00) and
// a return from PR, where the company is no substitute (9204, CFOP 2410, 11.00).
const char* const kDevolucoesST[] = {
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, OPERACAOCOMERCIAL, STATUS) VALUES "
    "(9931, '1410', 'Devolução de venda de produção com ST', 1, 1, 1), "
    "(9932, '1.411', 'Devolução de venda de mercadoria com ST', 1, 1, 1), "
    "(9933, '2410', 'Devolução de venda de produção com ST', 1, 1, 1)",
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, IE, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(99301, 'Mercado Paulista Ltda', '11.444.777/0001-61', NULL, 1, 1, 1), "
    "(99302, 'Consumidor Paulista', '529.982.247-25', NULL, 1, 0, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "ENTREGA, STATUS) SELECT P.PESSOA_CONTROLE, 'Rua C', '30', 'Centro', U.UF_CONTROLE, M.MUNICIPIO_CONTROLE, 1, 1 "
    "FROM PESSOA P JOIN UF U ON U.SIGLA = 'SP' JOIN MUNICIPIO M ON M.CODIGOIBGE = '3550308' "
    "WHERE P.PESSOA_CONTROLE IN (99301, 99302)",
    // The company's NF-e: the sale, the consumer's return, the cancelled one and PR's.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, CANCELAMENTODATA, "
    "MODALIDADEFRETE, VALORNF, MERCADORIASVALOR, ICMSBASECALCULO, ICMSVALOR, ICMSSTBASECALCULO, ICMSSTVALOR) VALUES "
    "(99301, 3, 0, 3, 1, 99301, 9914, 'Venda', '55', '1', 9201, '%1', '2024-03-04 09:00:00', '2024-03-04 10:00:00', "
    "NULL, 0, 1117.40, 1000, 1000, 180, 1652.22, 117.40), "
    "(99302, 3, 1, 3, 1, 99302, 9931, 'Devolução', '55', '1', 9202, '%2', '2024-03-12 09:00:00', "
    "'2024-03-12 10:00:00', NULL, 0, 781.77, 700, 700, 126, 1150.94, 81.77), "
    "(99303, 3, 1, 4, 1, 99302, 9931, 'Devolução', '55', '1', 9203, '%3', '2024-03-13 09:00:00', "
    "'2024-03-13 10:00:00', '2024-03-13 11:00:00', 0, 9999, 9000, 9000, 1620, 14000, 999), "
    "(99304, 3, 1, 3, 1, 99002, 9933, 'Devolução', '55', '1', 9204, '%4', '2024-03-14 09:00:00', "
    "'2024-03-14 10:00:00', NULL, 0, 111, 100, 100, 12, 161.11, 11)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99301, 'Mercado Paulista Ltda', '11444777000161', 'SP', '1058', 1), "
    "(99302, 'Consumidor Paulista', '52998224725', 'SP', '1058', 1), "
    "(99303, 'Consumidor Paulista', '52998224725', 'SP', '1058', 1), "
    "(99304, 'Cliente Teste', '12345678909', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, ICMSSTBASECALCULO, ICMSSTALIQUOTA, "
    "ICMSSTVALOR) VALUES "
    "(99311, 99301, 99001, 9914, 1, '7891000315507', 10, 1000, '010', 1000, 18, 180, 1652.22, 18, 117.40), "
    "(99321, 99302, 99001, 9931, 1, '7891000315507', 7, 700, '010', 700, 18, 126, 1150.94, 18, 81.77), "
    "(99331, 99303, 99001, 9931, 1, '7891000315507', 90, 9000, '010', 9000, 18, 1620, 14000, 18, 999), "
    "(99341, 99304, 99001, 9933, 1, '7891000315507', 1, 100, '010', 100, 12, 12, 161.11, 18, 11)",
    // The retailer's NF-e, an entry of the company.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, INDICADORPAGAMENTO, "
    "MODALIDADEFRETE, VALORNF, MERCADORIASVALOR, ICMSBASECALCULO, ICMSVALOR, ICMSSTBASECALCULO, ICMSSTVALOR) VALUES "
    "(99305, 0, 0, 1, 1, 1, 99301, 9932, '55', '1', 777, '%5', '2024-03-18 10:00:00', '2024-03-19 08:00:00', 1, 0, "
    "558.70, 500, 500, 90, 826.11, 58.70)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, ICMSSTBASECALCULO, "
    "ICMSSTALIQUOTA, ICMSSTVALOR) VALUES "
    "(99351, 99305, 99001, 9932, 9932, 1, '7891000315507', 5, 500, '010', 500, 18, 90, 826.11, 18, 58.70)",
};

// The ST of the ERP's items of March by this test's own reading of the guide, as the stored columns write it: of the
// documents the company issued that stand (authorized) and of the entries processed, by the date they took place,
// whose person lives in `uf`, of the CFOP that `cfops` selects (a condition on the code's digits D).
QString STDoErp(const char* uf, const QString& cfops)
{
    return QString("SELECT CAST(COALESCE(SUM(I.ICMSSTVALOR), 0) AS DECIMAL(18,4)) FROM NF N "
                   "JOIN NFITEM I ON I.NF_CONTROLE = N.NF_CONTROLE AND I.STATUS = 1 "
                   "JOIN (SELECT CFOP_CONTROLE, REPLACE(CODIGO, '.', '') AS D FROM CFOP) C "
                   "ON C.CFOP_CONTROLE = COALESCE(I.CFOPCODENTRADA, I.CFOP_CONTROLE) "
                   "JOIN PESSOA_ENDERECO E ON E.PESSOA_CONTROLE = N.PESSOA_CONTROLE AND E.ENTREGA = 1 AND E.STATUS = 1 "
                   "JOIN UF U ON U.UF_CONTROLE = E.UF_CONTROLE "
                   "WHERE U.SIGLA = '%1' AND COALESCE(N.ENTREGA, N.EMISSAO) BETWEEN '2024-03-01' AND "
                   "'2024-03-31 23:59:59' AND ((N.TIPO_NOTA = 0 AND N.PROCESSADO = 1) OR (N.TIPO_NOTA = 3 AND "
                   "N.STATUS = 3 AND N.PROCESSADO = 1)) AND (%2)")
        .arg(QLatin1String(uf), cfops);
}

TEST_F(GeracaoBlocoETest, ReturnsOfStSalesAreTheE210ReturnsOfTheirStateAndTheBalanceCarriesThem)
{
    using vireo::test::ChaveComDigito;
    // March 2024 in SP, model 55, series 1, issued normally.
    const auto chave = [](const char* cnpj, int numero) {
        return ChaveComDigito(QLatin1String("352403") + QLatin1String(cnpj) + QLatin1String("55001") +
                              QString("%1").arg(numero, 9, 10, QChar('0')) + QLatin1String("100000001"));
    };
    QStringList sql;
    for (const char* s : kDevolucoesST)
        sql << QString::fromUtf8(s);
    sql[3] = sql[3].arg(chave("99888777000166", 9201), chave("99888777000166", 9202), chave("99888777000166", 9203),
                        chave("99888777000166", 9204));
    sql[6] = sql[6].arg(chave("11444777000161", 777));
    for (const QString& s : sql)
        amb->ExecErp(s);
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    ASSERT_GT(Gerar(), 0);

    // The guide's sums from the ERP: returns (field 04), retention (08) and other credits (06) of SP; no refund.
    const QString devolucoes = "D IN ('1410', '1411', '1414', '1415', '1660', '1661', '1662', '2410', '2411', "
                               "'2414', '2415', '2660', '2661', '2662')";
    const Currency devolucao = Currency::FromString(amb->Erp(STDoErp("SP", devolucoes)).toString());
    const Currency retencao = Currency::FromString(amb->Erp(STDoErp("SP", "LEFT(D, 1) IN ('5', '6')")).toString());
    const Currency outros = Currency::FromString(
        amb->Erp(STDoErp("SP", "LEFT(D, 1) IN ('1', '2') AND D NOT IN ('1603', '2603') AND NOT " + devolucoes))
            .toString());
    EXPECT_EQ(devolucao, Currency::FromString("140.47"));  // 58.70 + 81.77: neither the cancelled nor PR's
    EXPECT_EQ(retencao, Currency::FromString("117.40"));
    EXPECT_EQ(outros, Currency());
    // Fields 11 and 14 by the guide: retention less the credit carried in (2.50 from January) and the credits.
    const Currency anterior = Currency::FromString("2.5");
    const Currency saldo = retencao - (anterior + devolucao + outros);
    const auto texto = [](Currency v) { return FormatFixedRaw4(v.raw(), 4, false, u'.'); };

    EXPECT_EQ(E200("VL_DEVOL_ST"), texto(devolucao));
    EXPECT_EQ(E200("VL_RETENCAO_ST"), texto(retencao));
    EXPECT_EQ(E200("VL_OUT_CRED_ST"), texto(outros));
    EXPECT_EQ(E200("VL_SLD_CRED_ANT_ST"), texto(anterior));
    EXPECT_EQ(E200("VL_SLD_DEV_ANT_ST"), texto(saldo > Currency() ? saldo : Currency()));
    EXPECT_EQ(E200("VL_ICMS_RECOL_ST"), texto(saldo > Currency() ? saldo : Currency()));
    EXPECT_EQ(E200("VL_SLD_CRED_ST_TRANSPORTA"), texto(saldo < Currency() ? -saldo : Currency()));
    EXPECT_EQ(E200("VL_SLD_CRED_ST_TRANSPORTA"), "25.5700");  // 2.50 + 140.47 - 117.40
    EXPECT_EQ(Contar("REGISTROE250"), 0);
    // The return from PR is listed with PR's other ST, as the company is no substitute there.
    QStringList pr;
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        if (o.Registro == "E200" && o.Valor == "PR")
            pr << o.Documento.Numero + ": " + o.Providencia;
    EXPECT_EQ(pr, QStringList({"9001: ICMS ST de 7,50 para UF sem inscrição de substituto (0015): não apurado no E200",
                               "9204: ICMS ST de 11,00 para UF sem inscrição de substituto (0015): não apurado no "
                               "E200"}));

    // "Recalcular SPED" gives the same block.
    const QString gerado = Foto();
    Recalcular(id);
    EXPECT_EQ(Foto(), gerado);

    // The file: E210 as stored, and nothing the checker refuses of it.
    QString relatorio;
    QStringList linhas = geracaotest::SalvarNoEditor(*amb, dm, dm2, id, kInicio, kFim, &relatorio);
    EXPECT_TRUE(linhas.contains("|E210|1|2,50|140,47|0,00|0,00|0,00|117,40|0,00|0,00|0,00|0,00|0,00|25,57|0,00|"))
        << linhas.filter("|E2").join('\n').toStdString();
    EXPECT_FALSE(relatorio.contains("E210")) << relatorio.toStdString();

    // The block as the earlier release stored it, the returns left out: the save's report names the refusal of the
    // E210 in the checker's words.
    amb->ExecSped(QString("UPDATE REGISTROE200 SET VL_DEVOL_ST = 0, VL_SLD_CRED_ST_TRANSPORTA = 0, "
                          "VL_SLD_DEV_ANT_ST = 114.90, VL_ICMS_RECOL_ST = 114.90 WHERE Registro0000Id = %1")
                      .arg(id));
    linhas = geracaotest::SalvarNoEditor(*amb, dm, dm2, id, kInicio, kFim, &relatorio);
    const int e210 = int(linhas.indexOf(QRegularExpression("^\\|E210\\|.*"))) + 1;
    ASSERT_GT(e210, 0);
    EXPECT_TRUE(relatorio.contains(QString::fromUtf8(
        "registro E210, campo VL_DEVOL_ST: informa 0,00; a soma de VL_ICMS_ST dos C190 de devolução com ST (CFOP "
        "1410, 1411, 1414, 1415, 1660, 1661, 1662, 2410, 2411, 2414, 2415, 2660, 2661 e 2662) dos documentos de SP de "
        "01/03/2024 a 31/03/2024 dá 140,47 (1 linha; a primeira é a linha %1). Corrija no ERP e gere a escrituração "
        "de novo, ou no editor da escrituração: aba \"Bloco E\", \"Registro E200 / E210\", botão \"Editar\".")
                                      .arg(e210)))
        << relatorio.toStdString();
}

// ICMS ST for a state where the company is no substitute (no 0015) goes into no E200: each document is named in
// its state's entry with its ST, those of one amount as well (each one its own), also two participants' invoices of
// one model, series, number and date, and the entry totals them all.
TEST_F(GeracaoBlocoETest, EveryDocumentWithStForAStateWithoutRegistrationIsCountedInItsEntry)
{
    ASSERT_GT(Gerar(), 0);  // the fixture's exit to PR: 7.50 of ST
    const auto participante = [this](const char* numero) {
        return amb
            ->Sped(QString("SELECT COD_PART FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '%2'")
                       .arg(id)
                       .arg(numero))
            .toString();
    };
    const QString cliente = participante("9001"), fornecedor = participante("501");  // both of PR
    ASSERT_FALSE(cliente.isEmpty());
    ASSERT_FALSE(fornecedor.isEmpty());
    ASSERT_NE(cliente, fornecedor);
    // Two more of the same 7.50, one whose two rows make 7.50 together, and two entries numbered 34, one from each.
    const std::pair<int, QString> documentos[] = {
        {Documento(1, "00", {"'060', '6403', 0, 7.5"}, "31"), cliente},
        {Documento(1, "00", {"'060', '6403', 0, 7.5"}, "32"), cliente},
        {Documento(1, "00", {"'060', '6403', 0, 3", "'010', '6401', 0, 4.5"}, "33"), cliente},
        {Documento(0, "00", {"'060', '2403', 0, 7.5"}, "34"), fornecedor},
        {Documento(0, "00", {"'060', '2403', 0, 7.5"}, "34"), cliente},
    };
    for (const auto& [c100, codPart] : documentos)
        amb->ExecSped(QString("UPDATE REGISTROC100 SET COD_PART = '%1' WHERE RegistroC100Id = %2").arg(codPart).arg(c100));
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    Recalcular(id);

    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROE200 WHERE Registro0000Id = %1 AND UF = 'PR'").arg(id))
                  .toInt(),
              0);
    const std::vector<geracao::TEntradaRelatorio> entradas = dm->Relatorio().Entradas();
    ASSERT_EQ(entradas.size(), 1u) << dm->Relatorio().Texto().toStdString();
    const geracao::TEntradaRelatorio& pr = entradas.front();
    EXPECT_FALSE(pr.Recusa);
    EXPECT_TRUE(pr.Cabecalho().startsWith("registro E200, campo UF, valor \"PR\": ")) << pr.Cabecalho().toStdString();
    EXPECT_TRUE(pr.Cabecalho().endsWith("(6 documentos, total 45,00)")) << pr.Cabecalho().toStdString();
    QStringList numeros;
    for (const geracao::TOcorrenciaGeracao* o : pr.Ocorrencias) {
        numeros << o->Documento.Numero;
        EXPECT_TRUE(o->Providencia.startsWith("ICMS ST de 7,50 ")) << o->Providencia.toStdString();
    }
    EXPECT_EQ(numeros, QStringList({"9001", "31", "32", "33", "34", "34"}));
    // Each on a line of its own beneath the entry.
    EXPECT_EQ(pr.Texto().count(u'\n'), 6) << pr.Texto().toStdString();
}

TEST_F(GeracaoBlocoETest, IpiOfAnIndustryFromItsItemsWithDebitsEqualToTheExitRows)
{
    ASSERT_GT(Gerar(), 0);
    amb->ExecSped(QString("UPDATE REGISTRO0000 SET IND_ATIV = 0 WHERE Registro0000Id = %1").arg(id));
    const int saida = Documento(1, "00", {}, "51");
    for (const char* item : {"'5102', '50', 100, 0.125", "'5102', '50', 200, 0.125", "'7101', '50', 300, 3",
                             "'6102', '99', 10, 1", "'6102', '', 10, 50"})
        Inserir("REGISTROC170", "RegistroC100Id, CFOP, CST_IPI, VL_ITEM, VL_IPI", QString("%1, %2").arg(saida).arg(item));
    const int cancelada = Documento(1, "02", {}, "52");
    Inserir("REGISTROC170", "RegistroC100Id, CFOP, CST_IPI, VL_ITEM, VL_IPI", QString("%1, '5102', '50', 1, 9").arg(cancelada));
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    Recalcular(id);

    // E510 per CFOP and CST of IPI, each item as the file prints it (0.125 as 0.13); the item without a CST is left
    // out.
    EXPECT_EQ(Contar("REGISTROE510"), 4);
    EXPECT_EQ(Valor("REGISTROE510", "CFOP = '5102'", "CONCAT_WS('|', CST_IPI, VL_CONT_IPI, VL_IPI)"),
              "50|300.0000|0.2600");
    EXPECT_EQ(Valor("REGISTROE510", "CFOP = '1102'", "CONCAT_WS('|', CST_IPI, VL_BC_IPI, VL_IPI)"),
              "49|100.0000|5.0000");  // the fixture's entry item
    // E520: debits are the exit rows of CFOP 5 and 6 (the export's 3.00 is not, and is named), credits the entry
    // rows; 3.00 carried in from January; the company's period.
    EXPECT_EQ(E500("VL_DEB_IPI"),
              amb->Sped(QString("SELECT CAST(SUM(VL_IPI) AS CHAR) FROM REGISTROE510 WHERE %1 AND LEFT(CFOP, 1) IN "
                                "('5', '6')").arg(DoArquivo("REGISTROE510"))).toString());
    EXPECT_EQ(E500("CONCAT_WS('|', IND_APUR, VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_SC_IPI, VL_SD_IPI)"),
              "1|3.0000|1.2600|5.0000|6.7400|0.0000");  // 1.26 - (3 + 5) < 0: 6.74 carried
    EXPECT_EQ(Nomeada(dm->Relatorio(), "C170", "CFOP", 51, 0),
              QString::fromUtf8("IPI de 3,00 numa saída para o exterior: fora dos débitos do E520"))
        << dm->Relatorio().Texto().toStdString();
}

// An industry's March: own NF-e of CFOP 5101 and 6101 carrying IPI (one item of CST 53 without it, one whose CST the
// ERP lost, one invoice whose header IPI is not its items'), a cancelled one, and an entry with a creditable item and
// one the company booked without credit, besides the fixture's entry (CST 49, IPI 5.00).
const char* const kIndustria[] = {
    // Monthly, as the generation below asks and as its command keeps it in the company's row.
    "UPDATE EMPRESA SET IND_ATIV = 0, PERIODOAPURACAOIPI = 0 WHERE EMPRESA_CONTROLE = 1",
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, OPERACAOCOMERCIAL, STATUS) VALUES "
    "(9921, '5101', 'Venda de produção', 1, 1, 1), (9922, '6.101', 'Venda de produção', 1, 1, 1), "
    "(9923, '2101', 'Compra para industrialização', 1, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, INDICADORPAGAMENTO, "
    "MODALIDADEFRETE, VALORNF, MERCADORIASVALOR, IPIVALOR) VALUES "
    "(99101, 0, 0, 1, 1, 1, 99001, 9923, '55', '1', 601, '41240312345678000190550010000006011000000602', "
    "'2024-03-07 10:00:00', '2024-03-08 08:00:00', 1, 1, 1807, 1700, 107)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, IPICST, "
    "IPIBASECALCULO, IPIALIQUOTA, IPIVALOR, IPICSTENTRADA, BASEIPIENTRADA, ALIQUOTAIPIENTRADA, VALORIPIENTRADA) "
    "VALUES (99111, 99101, 99001, 9923, NULL, 1, '7891000315507', 10, 1000, '000', 1000, 12, 120, '00', 1000, 10, "
    "100, NULL, NULL, NULL, NULL), "
    "(99112, 99101, 99002, 9923, NULL, 1, 'ARR-01', 70, 700, '000', 700, 12, 84, '50', 700, 1, 7, '03', 0, 0, 0)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, CANCELAMENTODATA, "
    "MODALIDADEFRETE, VALORNF, MERCADORIASVALOR, IPIVALOR) VALUES "
    "(99102, 3, 0, 3, 1, 99002, 9921, 'Venda', '55', '1', 9101, '41240399888777000166550010000091011000000910', "
    "'2024-03-12 09:00:00', '2024-03-12 10:00:00', NULL, 0, 2550, 2300, 250), "
    "(99103, 3, 0, 3, 1, 99002, 9922, 'Venda', '55', '1', 9102, '41240399888777000166550010000091021000000926', "
    "'2024-03-14 09:00:00', '2024-03-14 10:00:00', NULL, 0, 1265.5, 1150, 115.5), "
    "(99104, 3, 0, 4, 1, 99002, 9921, 'Venda', '55', '1', 9103, '41240399888777000166550010000091031000000931', "
    "'2024-03-15 09:00:00', '2024-03-15 10:00:00', '2024-03-15 11:00:00', 0, 10999, 10000, 999)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99102, 'Cliente Teste', '12345678901', 'PR', '1058', 1), (99103, 'Cliente Teste', '12345678901', 'PR', "
    "'1058', 1), (99104, 'Cliente Teste', '12345678901', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, IPICST, IPIBASECALCULO, IPIALIQUOTA, "
    "IPIVALOR) VALUES "
    "(99121, 99102, 99001, 9921, 1, '7891000315507', 20, 2000, '000', 2000, 18, 360, '50', 2000, 10, 200), "
    "(99122, 99102, 99002, 9921, 1, 'ARR-01', 30, 300, '000', 300, 18, 54, '53', 0, 0, 0), "
    "(99131, 99103, 99001, 9922, 1, '7891000315507', 10, 1000, '000', 1000, 12, 120, '50', 1000, 10.05, 100.5), "
    "(99132, 99103, 99002, 9922, 1, 'ARR-01', 15, 150, '000', 150, 12, 18, NULL, 150, 10, 15), "
    "(99141, 99104, 99001, 9921, 1, '7891000315507', 100, 10000, '000', 10000, 18, 1800, '50', 10000, 9.99, 999)",
};

// The IPI the month owes, from the ERP by a query of this test and the guide's rules: per CFOP (digits) and CST of
// IPI, the items' value, base and IPI ("CFOP|CST|value|base|IPI" in the stored columns' text), of the own invoices not
// cancelled as they are, and of the entries by the code they take: the company's booking of an entry code, else the
// entry code that answers the supplier's (or the company's default), 49 where it would credit on a CFOP that gives
// no credit (use and consumption, fixed assets, none in the ERP's table); under 00 alone the IPI is credited (the
// company's booking where complete, else the supplier's), under any other it is part of the item's value. Items
// without CST left out.
const char* const kIPIDoErp =
    "SELECT GROUP_CONCAT(CONCAT_WS('|', CFOP, CST, CAST(VALOR AS DECIMAL(18,4)), CAST(BASE AS DECIMAL(18,4)), "
    "CAST(IPI AS DECIMAL(18,4))) ORDER BY CFOP, CST) FROM ("
    " SELECT REPLACE(C.CODIGO, '.', '') AS CFOP, I.IPICST AS CST, SUM(I.VALORTOTAL) AS VALOR, "
    " SUM(COALESCE(I.IPIBASECALCULO, 0)) AS BASE, SUM(COALESCE(I.IPIVALOR, 0)) AS IPI "
    " FROM NF N JOIN NFITEM I ON I.NF_CONTROLE = N.NF_CONTROLE AND I.STATUS = 1 "
    " JOIN CFOP C ON C.CFOP_CONTROLE = I.CFOP_CONTROLE "
    " WHERE N.TIPO_NOTA = 3 AND N.STATUS = 3 AND N.PROCESSADO = 1 AND N.EMISSAO BETWEEN '2024-03-01' AND "
    " '2024-03-31 23:59:59' AND COALESCE(I.IPICST, '') <> '' GROUP BY 1, 2"
    " UNION ALL"
    " SELECT CFOP, CST, SUM(VALORTOTAL + IF(CST = '00', 0, IPINOTA)), SUM(IF(CST = '00', BASE, 0)), "
    " SUM(IF(CST = '00', IPI, 0)) FROM ("
    "  SELECT CFOP, VALORTOTAL, IPINOTA, BASE, IPI, IF(TOMADO = '00' AND NOT LANCADO AND SEMCREDITO, '49', TOMADO) "
    "  AS CST FROM ("
    "   SELECT CFOP, VALORTOTAL, IPINOTA, BASE, IPI, LANCADO, SEMCREDITO, ELT(FIELD(ERP, '50', '51', '52', '53', "
    "   '54', '55', '99') + 1, ERP, '00', '01', '02', '03', '04', '05', '49') AS TOMADO FROM ("
    "    SELECT REPLACE(C.CODIGO, '.', '') AS CFOP, I.VALORTOTAL, COALESCE(I.IPIVALOR, 0) AS IPINOTA, "
    "    IF(I.VALORIPIENTRADA IS NULL OR I.BASEIPIENTRADA IS NULL OR I.ALIQUOTAIPIENTRADA IS NULL, "
    "    COALESCE(I.IPIBASECALCULO, 0), I.BASEIPIENTRADA) AS BASE, "
    "    IF(I.VALORIPIENTRADA IS NULL OR I.BASEIPIENTRADA IS NULL OR I.ALIQUOTAIPIENTRADA IS NULL, "
    "    COALESCE(I.IPIVALOR, 0), I.VALORIPIENTRADA) AS IPI, "
    "    COALESCE(I.IPICSTENTRADA, '') IN ('00', '01', '02', '03', '04', '05', '49') AS LANCADO, "
    "    (RIGHT(C.CODIGO, 3) IN ('406', '407', '551', '552', '556', '557') OR C.GERARCREDITODEBITOICMS <> 1) "
    "    AS SEMCREDITO, COALESCE(NULLIF(I.IPICSTENTRADA, ''), NULLIF(I.IPICST, ''), E.CSTIPIENTRADAESTOQUE) AS ERP "
    "    FROM NF N JOIN NFITEM I ON I.NF_CONTROLE = N.NF_CONTROLE AND I.STATUS = 1 "
    "    JOIN CFOP C ON C.CFOP_CONTROLE = COALESCE(I.CFOPCODENTRADA, I.CFOP_CONTROLE) "
    "    JOIN EMPRESA E ON E.EMPRESA_CONTROLE = 1 "
    "    WHERE N.TIPO_NOTA = 0 AND N.PROCESSADO = 1 AND N.ENTREGA BETWEEN '2024-03-01' AND '2024-03-31 23:59:59'"
    "   ) A) B) D WHERE COALESCE(CST, '') <> '' GROUP BY 1, 2) S";

// E520's debit and credit by the guide from the ERP's E510 rows above: the IPI of CFOP 5 and 6, and of CFOP 1, 2
// and 3 ("debit|credit").
QString DebitoCreditoDoErp(const QString& e510)
{
    Currency debito, credito;
    for (const QString& linha : e510.split(u',')) {
        const QStringList c = linha.split(u'|');
        const Currency ipi = Currency::FromString(c.at(4));
        if (QStringLiteral("56").contains(c.at(0).at(0)))
            debito += ipi;
        else if (QStringLiteral("123").contains(c.at(0).at(0)))
            credito += ipi;
    }
    return FormatFixedRaw4(debito.raw(), 4, false, u'.') + u'|' + FormatFixedRaw4(credito.raw(), 4, false, u'.');
}

TEST_F(GeracaoBlocoETest, IpiOfAnIndustrysOwnNFeIsAssessedFromTheirItemsAsTheFileHoldsThem)
{
    for (const char* sql : kIndustria)
        amb->ExecErp(QString::fromUtf8(sql));
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    // The own NF-e are written without their items, as the dialog proposes.
    ASSERT_GT(Gerar(kInicio, kFim, false), 0);
    EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = "
                                "I.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.IND_EMIT = 0").arg(id)).toInt(), 0);

    // E510 per CFOP and CST of IPI, equal to the ERP's items; E520 debits the exits and credits the entries of CST
    // 00: the exits' 300.50 and the entry's 100.00 (the fixture's 5.00 of CST 49 is part of its item's value, the
    // item without IPI takes the company's 49), 3.00 carried in from January.
    const QString erp = amb->Erp(QString::fromUtf8(kIPIDoErp)).toString();
    EXPECT_EQ(erp, "1102|49|305.0000|0.0000|0.0000,2101|00|1000.0000|1000.0000|100.0000,"
                   "2101|03|707.0000|0.0000|0.0000,5101|50|2000.0000|2000.0000|200.0000,"
                   "5101|53|300.0000|0.0000|0.0000,6101|50|1000.0000|1000.0000|100.5000");
    const QString e510 = QString("SELECT GROUP_CONCAT(CONCAT_WS('|', CFOP, CST_IPI, VL_CONT_IPI, VL_BC_IPI, VL_IPI) "
                                 "ORDER BY CFOP, CST_IPI) FROM REGISTROE510 WHERE %1");
    EXPECT_EQ(amb->Sped(e510.arg(DoArquivo("REGISTROE510"))).toString(), erp);
    EXPECT_EQ(E500("CONCAT_WS('|', VL_DEB_IPI, VL_CRED_IPI)"), DebitoCreditoDoErp(erp));
    EXPECT_EQ(E500("CONCAT_WS('|', VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_OD_IPI, VL_OC_IPI, VL_SC_IPI, VL_SD_IPI)"),
              "3.0000|300.5000|100.0000|0.0000|0.0000|0.0000|197.5000");
    // The C190 of each side hold the same IPI but for the item whose CST was lost (15.00, CFOP 6101).
    const QString c190 = QString("SELECT CAST(SUM(G.VL_IPI) AS CHAR) FROM REGISTROC190 G JOIN REGISTROC100 D ON "
                                 "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND "
                                 "COALESCE(D.COD_SIT, '') NOT IN ('02', '03', '04', '05') AND LEFT(G.CFOP, 1) IN %2");
    EXPECT_EQ(amb->Sped(c190.arg(id).arg("('5', '6')")).toString(), "315.5000");
    EXPECT_EQ(amb->Sped(c190.arg(id).arg("('1', '2', '3')")).toString(), "100.0000");

    // Both odd values of the ERP named with their document, as what the validator refuses: the IPI without CST
    // (left out of E510) and the header whose IPI is not its items'.
    auto nomeada = [](const geracao::TRelatorioGeracao& r, const char* registro, const char* campo, int numero,
                      int item) {
        for (const geracao::TOcorrenciaGeracao& o : r.Ocorrencias())
            if (o.Registro == registro && o.Campo == campo && o.Documento.Numero.toInt() == numero && o.Item == item)
                return o.Motivo.Recusa;
        return false;
    };
    EXPECT_TRUE(nomeada(dm->Relatorio(), "C170", "CST_IPI", 9102, 2)) << dm->Relatorio().Texto().toStdString();
    EXPECT_TRUE(nomeada(dm->Relatorio(), "C100", "VL_IPI", 9101, 0)) << dm->Relatorio().Texto().toStdString();

    // "Recalcular SPED" gives the same block and names the item again.
    const QString gerado = Foto();
    Recalcular(id);
    EXPECT_EQ(Foto(), gerado);
    EXPECT_TRUE(nomeada(dm->Relatorio(), "C170", "CST_IPI", 9102, 2)) << dm->Relatorio().Texto().toStdString();

    // The file: the checker refuses its E510 of exits for the item left out, naming the CFOP, and nothing else of
    // the IPI.
    auto falhasIPI = [&](const QStringList& linhas) {
        const conferencia::Resultado r = conferencia::Conferir((linhas.join("\r\n") + "\r\n").toStdString());
        QStringList f;
        for (const conferencia::Falha& x : r.falhas)
            if (x.regra == "E500" || x.regra == "E510" || x.regra == "E520" || x.regra == "E530")
                f << QString::fromStdString(x.reg + " " + x.campo + ": " + x.texto);
        return f;
    };
    const QStringList hoje = falhasIPI(geracaotest::SalvarNoEditor(*amb, dm, dm2, id, kInicio, kFim));
    ASSERT_EQ(hoje.size(), 1) << hoje.join("\n").toStdString();
    EXPECT_TRUE(hoje.front().startsWith("E510 VL_IPI: os E510 de saída")) << hoje.front().toStdString();
    EXPECT_TRUE(hoje.front().endsWith("(CFOP 6101: E510 100,50, C190 115,50)")) << hoje.front().toStdString();

    // The CST given in the ERP: generated without the items or with them, the same block E, whose E510 of each side
    // is the C190's, and a file the checker passes.
    amb->ExecErp("UPDATE NFITEM SET IPICST = '50' WHERE NFITEM_CONTROLE = 99132");
    std::vector<QString> fotos;
    for (const bool c170 : {false, true}) {
        SCOPED_TRACE(c170 ? "with C170" : "without C170");
        ASSERT_GT(Gerar(kInicio, kFim, c170), 0);
        fotos.push_back(Foto());
        EXPECT_EQ(E500("VL_DEB_IPI"), amb->Sped(c190.arg(id).arg("('5', '6')")).toString());
        EXPECT_EQ(E500("VL_CRED_IPI"), amb->Sped(c190.arg(id).arg("('1', '2', '3')")).toString());
        EXPECT_EQ(falhasIPI(geracaotest::SalvarNoEditor(*amb, dm, dm2, id, kInicio, kFim)), QStringList());
    }
    EXPECT_EQ(fotos[0], fotos[1]);
    EXPECT_TRUE(fotos[0].contains("6101|50|1150.0000|1150.0000|115.5000")) << fotos[0].toStdString();
}

// Beside kIndustria's March (its item whose CST the ERP lost given 50): an entry (602) whose items the company booked
// 00 with its values, 49 without values and 49 with zeros, and did not book, the supplier's 50 kept, on a CFOP of
// resale (1102) and on one of use and consumption (1556, which the ERP's table gives ICMS credit: the law gives
// none of IPI); an export (9104, CFOP 7101) with IPI.
const char* const kEntradasDaIndustria[] = {
    "UPDATE NFITEM SET IPICST = '50' WHERE NFITEM_CONTROLE = 99132",
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, STATUS) VALUES "
    "(9924, '1556', 'Compra de material para uso ou consumo', 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, INDICADORPAGAMENTO, "
    "MODALIDADEFRETE, VALORNF, MERCADORIASVALOR, IPIVALOR) VALUES "
    "(99201, 0, 0, 1, 1, 1, 99001, 9923, '55', '1', 602, '41240312345678000190550010000006021000000600', '2024-03-18 10:00:00', '2024-03-19 08:00:00', 1, 1, "
    "2640, 2400, 240)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, IPICST, "
    "IPIBASECALCULO, IPIALIQUOTA, IPIVALOR, IPICSTENTRADA, BASEIPIENTRADA, ALIQUOTAIPIENTRADA, VALORIPIENTRADA) VALUES "
    "(99211, 99201, 99001, 9923, 9923, 1, '7891000315507', 10, 1000, '090', 0, 0, 0, '50', 1000, 10, 100, '00', "
    "1000, 10, 100), "
    "(99212, 99201, 99002, 9923, 9923, 1, 'ARR-01', 20, 200, '090', 0, 0, 0, '50', 200, 10, 20, '49', NULL, NULL, "
    "NULL), "
    "(99213, 99201, 99002, 9923, 9923, 1, 'ARR-01', 30, 300, '090', 0, 0, 0, '50', 300, 10, 30, '49', 0, 0, 0), "
    "(99214, 99201, 99001, 9923, 9901, 1, '7891000315507', 40, 400, '090', 0, 0, 0, '50', 400, 10, 40, NULL, NULL, "
    "NULL, NULL), "
    "(99215, 99201, 99002, 9923, 9924, 1, 'ARR-01', 50, 500, '090', 0, 0, 0, '50', 500, 10, 50, NULL, NULL, NULL, "
    "NULL)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, MODALIDADEFRETE, VALORNF, "
    "MERCADORIASVALOR, IPIVALOR) VALUES "
    "(99105, 3, 0, 3, 1, 99002, 9917, 'Exportação', '55', '1', 9104, '41240399888777000166550010000091041000000912', '2024-03-20 09:00:00', "
    "'2024-03-20 10:00:00', 0, 1100, 1000, 100)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99105, 'Cliente Teste', '12345678909', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, IPICST, IPIBASECALCULO, IPIALIQUOTA, "
    "IPIVALOR) VALUES (99151, 99105, 99001, 9917, 1, '7891000315507', 10, 1000, '041', 0, 0, 0, '50', 1000, 10, "
    "100)",
};

TEST_F(GeracaoBlocoETest, AnIndustrysEntryCreditsIpiUnderCst00AloneAndAnExportIsNotDebited)
{
    for (const char* sql : kIndustria)
        amb->ExecErp(QString::fromUtf8(sql));
    for (const char* sql : kEntradasDaIndustria)
        amb->ExecErp(QString::fromUtf8(sql));
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    ASSERT_GT(Gerar(), 0);

    // Each item of the entry as its C170 holds it (CST|VL_ITEM|VL_BC_IPI|ALIQ_IPI|VL_IPI, "-" for empty): the IPI
    // written and credited under 00 alone; under 49 it is part of the item's value.
    const QString c170 = QString("SELECT CONCAT_WS('|', I.CST_IPI, I.VL_ITEM, COALESCE(I.VL_BC_IPI, '-'), "
                                 "COALESCE(I.ALIQ_IPI, '-'), COALESCE(I.VL_IPI, '-')) FROM REGISTROC170 I JOIN "
                                 "REGISTROC100 D ON D.RegistroC100Id = I.RegistroC100Id WHERE D.Registro0000Id = %1 "
                                 "AND D.NUM_DOC = '602' AND I.NUM_ITEM = %2");
    const struct {
        int item;
        const char* c170;
        const char* nota;  // what the report says of the item's CST_IPI; null: nothing
    } itens[] = {
        {1, "00|1000.0000|1000.0000|10.000000|100.0000", nullptr},  // the company's 00 with its values
        {2, "49|220.0000|-|-|-", nullptr},                          // its 49 without values: the supplier's IPI
        {3, "49|330.0000|-|-|-", nullptr},                          // its 49 with zeros
        {4, "00|400.0000|400.0000|10.000000|40.0000",               // the supplier's 50 on a CFOP of resale
         "CST do IPI da nota do fornecedor, não lançado na entrada: gravado 00, IPI de 40,00 creditado"},
        {5, "49|550.0000|-|-|-",                                    // ... on one of use and consumption
         "CST do IPI da nota do fornecedor, não lançado na entrada: gravado 49, IPI de 50,00 sem crédito no CFOP "
         "1556 (uso e consumo, ativo imobilizado ou CFOP sem crédito no ERP), somado ao valor do item"},
    };
    for (const auto& i : itens) {
        SCOPED_TRACE(i.item);
        EXPECT_EQ(amb->Sped(c170.arg(id).arg(i.item)).toString(), i.c170);
        EXPECT_EQ(Nomeada(dm->Relatorio(), "C170", "CST_IPI", 602, i.item),
                  i.nota ? std::optional(QString::fromUtf8(i.nota)) : std::nullopt);
    }
    // The document: its goods' value that of its items, its IPI the credited one, its value the ERP's; its C190 hold
    // the credited IPI and the whole value.
    EXPECT_EQ(amb->Sped(QString("SELECT CONCAT_WS('|', VL_MERC, VL_IPI, VL_DOC) FROM REGISTROC100 WHERE "
                                "Registro0000Id = %1 AND NUM_DOC = '602'").arg(id)).toString(),
              "2500.0000|140.0000|2640.0000");
    EXPECT_EQ(amb->Sped(QString("SELECT CONCAT_WS('|', SUM(G.VL_IPI), SUM(G.VL_OPR)) FROM REGISTROC190 G JOIN "
                                "REGISTROC100 D ON D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 "
                                "AND D.NUM_DOC = '602'").arg(id)).toString(),
              "140.0000|2640.0000");

    // E510 equal to the ERP's items by the guide's rules; E520 debits CFOP 5 and 6 and credits the entries of 00:
    // 315.50 of debits (the export's 100.00 is not one), 240.00 of credits, 3.00 carried in from January.
    const QString erp = amb->Erp(QString::fromUtf8(kIPIDoErp)).toString();
    const QString e510 = QString("SELECT GROUP_CONCAT(CONCAT_WS('|', CFOP, CST_IPI, VL_CONT_IPI, VL_BC_IPI, VL_IPI) "
                                 "ORDER BY CFOP, CST_IPI) FROM REGISTROE510 WHERE %1");
    EXPECT_EQ(amb->Sped(e510.arg(DoArquivo("REGISTROE510"))).toString(), erp);
    EXPECT_TRUE(erp.contains("7101|50|1000.0000|1000.0000|100.0000")) << erp.toStdString();
    EXPECT_EQ(E500("CONCAT_WS('|', VL_DEB_IPI, VL_CRED_IPI)"), DebitoCreditoDoErp(erp));
    EXPECT_EQ(E500("CONCAT_WS('|', VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_OD_IPI, VL_OC_IPI, VL_SC_IPI, VL_SD_IPI)"),
              "3.0000|315.5000|240.0000|0.0000|0.0000|0.0000|72.5000");
    EXPECT_EQ(Nomeada(dm->Relatorio(), "C170", "CFOP", 9104, 1),
              QString::fromUtf8("IPI de 100,00 numa saída para o exterior: fora dos débitos do E520"))
        << dm->Relatorio().Texto().toStdString();

    // "Recalcular SPED" gives the same block from the stored items.
    const QString gerado = Foto();
    Recalcular(id);
    EXPECT_EQ(Foto(), gerado);

    // The file: the entry's items without credit have empty IPI fields, and the checker refuses nothing of its
    // documents' sums nor of block E.
    const QStringList linhas = geracaotest::SalvarNoEditor(*amb, dm, dm2, id, kInicio, kFim);
    QStringList itensDaEntrada;
    bool naEntrada = false;
    for (const QString& l : linhas) {
        if (l.startsWith("|C100|"))
            naEntrada = l.split(u'|').at(8) == "602";
        else if (naEntrada && l.startsWith("|C170|"))
            itensDaEntrada << l.split(u'|').mid(20, 5).join(u'|');
    }
    EXPECT_EQ(itensDaEntrada, QStringList({"00||1000,00|10,00|100,00", "49||||", "49||||", "00||400,00|10,00|40,00",
                                           "49||||"}));
    // The lines of both documents (from their C100 to the next one) and block E.
    QSet<int> dosDocumentos;
    bool noDocumento = false;
    for (int n = 0; n < linhas.size(); ++n) {
        if (linhas[n].startsWith("|C100|")) {
            const QString numero = linhas[n].split(u'|').at(8);
            noDocumento = numero == "602" || numero == "9104";
        } else if (!linhas[n].startsWith("|C1")) {
            noDocumento = false;
        }
        if (noDocumento || linhas[n].startsWith("|E5"))
            dosDocumentos.insert(n + 1);
    }
    const conferencia::Resultado r =
        conferencia::Conferir((linhas.join("\r\n") + "\r\n").toLatin1().toStdString());
    QStringList falhas;
    for (const conferencia::Falha& f : r.falhas)
        if (dosDocumentos.contains(f.linha))
            falhas << QString::fromStdString(f.regra + " " + f.reg + " " + f.campo + ": " + f.texto);
    // 602: C100, five C170, three C190; 9104: C100, C170, C190; E500, ten E510, E520.
    EXPECT_EQ(dosDocumentos.size(), 24);
    EXPECT_EQ(falhas, QStringList()) << r.Relatorio();
}

// An IPI taxpayer's entry item whose CST the ERP holds nowhere takes the company's default for entries; without one
// it is named, and stored without CST and without credit.
TEST_F(GeracaoBlocoETest, AnIndustrysEntryWithoutCstTakesTheCompanysDefaultOrIsNamed)
{
    amb->ExecErp("UPDATE EMPRESA SET IND_ATIV = 0 WHERE EMPRESA_CONTROLE = 1");
    amb->ExecErp("UPDATE NFITEM SET IPICST = NULL, IPIBASECALCULO = 200, IPIALIQUOTA = 5, IPIVALOR = 10 WHERE "
                 "NFITEM_CONTROLE = 99012");
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    const QString c170 = "SELECT CONCAT_WS('|', COALESCE(I.CST_IPI, '-'), I.VL_ITEM, COALESCE(I.VL_IPI, '-')) FROM "
                         "REGISTROC170 I JOIN REGISTROC100 D ON D.RegistroC100Id = I.RegistroC100Id WHERE "
                         "D.Registro0000Id = %1 AND D.NUM_DOC = '501' AND I.NUM_ITEM = 2";
    const struct {
        const char* padrao;  // EMPRESA.CSTIPIENTRADAESTOQUE
        const char* c170;
        const char* nota;
    } casos[] = {
        {"'49'", "49|210.0000|-", nullptr},
        {"'00'", "00|200.0000|10.0000", nullptr},  // the company's default credits on a CFOP that gives credit
        {"NULL", "-|210.0000|-",
         "sem CST do IPI no ERP nem CST padrão das entradas da empresa (CSTIPIENTRADAESTOQUE): gravado vazio, IPI de "
         "10,00 sem crédito, somado ao valor do item"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.padrao);
        amb->ExecErp(QString("UPDATE EMPRESA SET CSTIPIENTRADAESTOQUE = %1 WHERE EMPRESA_CONTROLE = 1").arg(c.padrao));
        if (amb->janela)
            amb->janela->TblEmpresa2->Close();  // the company's row as the next login reads it
        ASSERT_GT(Gerar(), 0);
        EXPECT_EQ(amb->Sped(c170.arg(id)).toString(), c.c170);
        EXPECT_EQ(Nomeada(dm->Relatorio(), "C170", "CST_IPI", 501, 2),
                  c.nota ? std::optional(QString::fromUtf8(c.nota)) : std::nullopt)
            << dm->Relatorio().Texto().toStdString();
    }
}

// An industry's month without IPI operations still assesses it: E500 and E520 carry the earlier credit.
TEST_F(GeracaoBlocoETest, AnIndustryWithoutIpiOperationsCarriesItsCredit)
{
    amb->ExecErp("UPDATE EMPRESA SET IND_ATIV = 0 WHERE EMPRESA_CONTROLE = 1");
    amb->ExecErp("UPDATE NFITEM SET IPICST = NULL, IPIVALOR = NULL, IPIBASECALCULO = NULL");
    ASSERT_GT(Gerar(), 0);
    // The entries take the company's code for entries, 49, without IPI.
    EXPECT_EQ(Valor("REGISTROE510", "1=1", "GROUP_CONCAT(CONCAT_WS('|', CFOP, CST_IPI, VL_CONT_IPI, VL_BC_IPI, VL_IPI))"),
              "1102|49|300.0000|0.0000|0.0000");
    EXPECT_EQ(E500("CONCAT_WS('|', IND_APUR, VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_SC_IPI, VL_SD_IPI)"),
              "0|3.0000|0.0000|0.0000|3.0000|0.0000");
}

TEST_F(GeracaoBlocoETest, UnknownFilingIsReportedAndNothingChanges)
{
    ASSERT_GT(Gerar(), 0);
    const QString antes = Foto();
    TMessageBoxRequest pedido;
    int caixas = 0;
    SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        pedido = r;
        ++caixas;
        return int(mrOk);
    });
    EXPECT_THROW(Recalcular(id + 1000), TDMSPEDFiscal::EAbort);
    EXPECT_EQ(caixas, 1);
    EXPECT_EQ(pedido.Text, QString::fromUtf8("Erro ao recalcular SPED ICMS."));
    EXPECT_EQ(pedido.Caption, QString::fromUtf8("Recálculo do SPED ICMS."));
    EXPECT_EQ(pedido.Icon, TMsgIcon::Information);
    EXPECT_EQ(Foto(), antes);
    EXPECT_FALSE(dm->dbSped()->InTransaction());
}

TEST_F(GeracaoBlocoETest, FailedRecalculationLeavesTheFormerBlockE)
{
    ASSERT_GT(Gerar(), 0);
    const QString antes = Foto();
    const QVariant linhas = Arquivo("RegistroE990QTD_LIN_E");
    // As an industry the rebuild reaches E510, whose table now refuses rows: after the former block was deleted.
    amb->ExecSped(QString("UPDATE REGISTRO0000 SET IND_ATIV = 0 WHERE Registro0000Id = %1").arg(id));
    amb->ExecSped("ALTER TABLE REGISTROE510 ADD COLUMN OBRIGATORIA INT NOT NULL");
    EXPECT_ANY_THROW(Recalcular(id));
    amb->ExecSped("ALTER TABLE REGISTROE510 DROP COLUMN OBRIGATORIA");
    EXPECT_FALSE(dm->dbSped()->InTransaction());
    EXPECT_EQ(Foto(), antes);
    EXPECT_EQ(Arquivo("RegistroE990QTD_LIN_E"), linhas);
    EXPECT_EQ(Contar("REGISTROE500"), 0);
    // With the table back, the command succeeds.
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    Recalcular(id);
    EXPECT_EQ(Contar("REGISTROE510"), 1);
}

// A month whose sums go past what the amount type holds (about 9.2 x 10^14; ten amounts at a column's largest are
// more): the generation and the recalculation stop and store nothing, and the message names the register and field
// of the sum and the period of the documents it adds, in Portuguese.
QString MensagemAlemDoLimite(const char* registro, const char* campo)
{
    return QString::fromUtf8("Erro ao gerar o registro %1:\r\nO valor do campo %2, somado dos documentos de 01/03/2024 a "
                             "31/03/2024, passa do maior que o sistema calcula (922337203685477,5807): confira os "
                             "valores desses documentos no ERP.")
        .arg(QString::fromLatin1(registro), QString::fromLatin1(campo));
}

// Ten entry invoices of a thousand items, each item's ICMS at the ERP column's largest: every C190 is held at its
// column's largest, and their credits pass the type.
TEST_F(GeracaoBlocoETest, GenerationOfAMonthPastTheAmountTypeStoresNothingAndNamesRegisterFieldAndPeriod)
{
    for (int d = 0; d < 10; ++d) {
        amb->ExecErp(QString("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, "
                             "PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA, "
                             "VALORNF) VALUES (%1, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', %2, '2024-03-07 10:00:00', "
                             "'2024-03-07 12:00:00', 1)")
                         .arg(98000 + d)
                         .arg(800 + d));
        amb->ExecErp(QString("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, "
                             "CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, "
                             "ICMSALIQUOTA, ICMSVALOR) SELECT %1 + seq, %2, 99001, 9902, 9901, 1, '7891000315507', 1, "
                             "99999999999.9999, '000', 99999999999.9999, 18, 99999999999.9999 FROM seq_1_to_1000")
                         .arg(1000000 + d * 10000)
                         .arg(98000 + d));
    }
    try {
        Gerar();
        ADD_FAILURE() << "generated filing " << id;
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), MensagemAlemDoLimite("E110", "VL_TOT_CREDITOS"));
    }
    for (const char* tabela : {"REGISTRO0000", "REGISTROC100", "REGISTROC190"})
        EXPECT_EQ(amb->Sped(QString("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0) << tabela;
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROE100 WHERE Registro0000Id <> 0").toInt(), 0);
    EXPECT_FALSE(dm->dbSped()->InTransaction());
}

// Stored documents of a filing whose sums pass the type, one sum at a time: the recalculation names each and
// leaves the former block E.
TEST_F(GeracaoBlocoETest, RecalculationOfAMonthPastTheAmountTypeKeepsTheFormerBlockAndNamesRegisterFieldAndPeriod)
{
    ASSERT_GT(Gerar(), 0);
    const char* const maximo = "99999999999999.99";  // the largest amount a column of the filing holds
    struct Caso {
        const char* registro;
        const char* campo;
        int indOper;
        QString linha;  // the one row of each of ten documents: C190 (CST, CFOP, VL_ICMS, VL_ICMS_ST) or C170
        bool item;
    };
    const Caso casos[] = {
        {"E110", "VL_TOT_DEBITOS", 1, QString("'000', '5102', %1, 0").arg(maximo), false},
        {"E110", "VL_TOT_CREDITOS", 0, QString("'000', '1102', %1, 0").arg(maximo), false},
        {"E210", "VL_RETENCAO_ST", 1, QString("'010', '5403', 0, %1").arg(maximo), false},
        // An industry's exit items, for the IPI (CFOP, CST_IPI, VL_ITEM, VL_IPI).
        {"E510", "VL_CONT_IPI", 1, QString("'5102', '50', %1, 0").arg(maximo), true},
    };
    amb->ExecSped(QString("UPDATE REGISTRO0000 SET IND_ATIV = 0 WHERE Registro0000Id = %1").arg(id));
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    Recalcular(id);
    const QString antes = Foto();
    const int e100 = amb->Sped(QString("SELECT RegistroE100Id FROM REGISTROE100 WHERE Registro0000Id = %1").arg(id))
                         .toInt();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.registro) + " " + c.campo);
        QList<int> documentos;
        for (int n = 0; n < 10; ++n) {
            const QByteArray numero = QByteArray::number(700 + n);
            if (c.item) {
                documentos << Documento(c.indOper, "00", {}, numero.constData());
                Inserir("REGISTROC170", "RegistroC100Id, CFOP, CST_IPI, VL_ITEM, VL_IPI",
                        QString("%1, %2").arg(documentos.last()).arg(c.linha));
            } else {
                const QByteArray linha = c.linha.toLatin1();
                documentos << Documento(c.indOper, "00", {linha.constData()}, numero.constData());
            }
        }
        try {
            Recalcular(id);
            ADD_FAILURE() << "recalculated";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), MensagemAlemDoLimite(c.registro, c.campo));
        }
        EXPECT_FALSE(dm->dbSped()->InTransaction());
        EXPECT_EQ(Foto(), antes);
        EXPECT_EQ(amb->Sped(QString("SELECT RegistroE100Id FROM REGISTROE100 WHERE Registro0000Id = %1").arg(id))
                      .toInt(),
                  e100);
        for (int c100 : documentos)
            for (const char* tabela : {"REGISTROC190", "REGISTROC170", "REGISTROC100"})
                amb->ExecSped(QString("DELETE FROM %1 WHERE RegistroC100Id = %2").arg(tabela).arg(c100));
    }
    // Without them the filing's block E is built again, the same.
    Recalcular(id);
    EXPECT_EQ(Foto(), antes);
}

TEST_F(GeracaoBlocoETest, MainWindowCommandAsksRecalculatesAndListsWhatItLeftOut)
{
    ASSERT_GT(Gerar(), 0);
    dm2.reset();
    dm.reset();
    Dataset& lista = *amb->janela->qryRegistro0000;
    lista.Close();
    lista.Open();
    ASSERT_TRUE(lista.Locate("Registro0000Id", id));
    auto e100Id = [&] {
        return amb->Sped(QString("SELECT RegistroE100Id FROM REGISTROE100 WHERE Registro0000Id = %1").arg(id)).toInt();
    };
    const int antes = e100Id();
    const QString foto = Foto();

    std::vector<TMessageBoxRequest> caixas;
    int resposta = mrNo;
    SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        caixas.push_back(r);
        return r.Buttons == TMsgButtons::YesNo ? resposta : int(mrOk);
    });
    amb->janela->pbtnRecalculoSPEDClick();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].Text, QString::fromUtf8("Tem certeza em recalcular o bloco E."));
    EXPECT_EQ(e100Id(), antes);

    resposta = mrYes;
    caixas.clear();
    amb->janela->pbtnRecalculoSPEDClick();
    // The question, the list of what the assessment left out, the end.
    ASSERT_EQ(caixas.size(), 3u);
    EXPECT_EQ(caixas[1].Caption, QString::fromUtf8("Relatório do recálculo"));
    EXPECT_TRUE(caixas[1].Text.startsWith(QString::fromUtf8("O bloco E foi recalculado com estas observações (")))
        << caixas[1].Text.toStdString();
    EXPECT_TRUE(caixas[1].Text.contains("número 9001")) << caixas[1].Text.toStdString();
    EXPECT_EQ(caixas[2].Text, QString::fromUtf8("Operação efetuada com sucesso."));
    EXPECT_NE(e100Id(), antes);
    EXPECT_EQ(Foto(), foto);
    EXPECT_EQ(DMSPEDFiscal, nullptr);
}

TEST_F(GeracaoBlocoETest, CommandWithoutACurrentFilingSaysSoAndChangesNothing)
{
    ASSERT_GT(Gerar(), 0);
    dm2.reset();
    dm.reset();
    const QString foto = Foto();
    Dataset& lista = *amb->janela->qryRegistro0000;
    std::vector<TMessageBoxRequest> caixas;
    SetMessageBoxHook([&](const TMessageBoxRequest& r) {
        caixas.push_back(r);
        return r.Buttons == TMsgButtons::YesNo ? int(mrYes) : int(mrOk);
    });
    // A closed list and a list that shows no filing.
    for (const bool aberta : {false, true}) {
        lista.Close();
        if (aberta) {
            lista.SetOnFilterRecord([](Dataset&) { return false; });
            lista.SetFiltered(true);
            lista.Open();
            ASSERT_TRUE(lista.IsEmpty());
        }
        caixas.clear();
        EXPECT_NO_THROW(RecalcularBlocoEComando(*amb->janela)) << aberta;
        ASSERT_EQ(caixas.size(), 2u) << aberta;
        EXPECT_EQ(caixas[1].Text, QString::fromUtf8("Erro ao recalcular SPED ICMS.")) << aberta;
        EXPECT_EQ(Foto(), foto) << aberta;
        EXPECT_EQ(DMSPEDFiscal, nullptr) << aberta;
    }
    lista.SetFiltered(false);
    lista.SetOnFilterRecord({});
}

// --------------------------------------------------------------------------------------------------------------
// The demo company, months apart: generated block E equals recalculated block E row by row, and E110 equals the
// analytic lines of the file the editor writes, summed here from the file's own text.

class BlocoEDemoTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// Amount of a TXT field: "1.234,56" is not written, "1234,56" is.
Currency ValorTXT(const QString& campo)
{
    return campo.isEmpty() ? Currency() : Currency::FromString(QString(campo).replace(',', '.'));
}

TEST_P(BlocoEDemoTest, GeneratedEqualsRecalculatedAndE110EqualsTheFilesAnalyticLines)
{
    VIREO_REQUIRE_SERVER();
    const auto [ano, mes] = GetParam();
    Ambiente amb(ano, mes, 3);
    amb.ExecErp("UPDATE EMPRESA SET PERIODOAPURACAOIPI = 0 WHERE EMPRESA_CONTROLE = 1");
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    struct Desligar {
        ~Desligar() { SetMessageBoxHook({}); }
    } desligar;

    amb.Entrar();
    const TDateTime inicio = EncodeDate(ano, mes, 1), fim = EndOfTheMonth(inicio);
    auto dm = std::make_unique<TDMSPEDFiscal>();
    auto dm2 = std::make_unique<TDMSPEDFiscal2>();
    dm->_AbreQuery(inicio, fim, true);
    const int id = dm->GerarEFDFiscal(inicio, fim, 0, 0, 0, false, true, false, 3);
    ASSERT_GT(id, 0);

    auto foto = [&] {
        QString s;
        for (const char* t : {"REGISTROE100", "REGISTROE200", "REGISTROE500"}) {
            QSqlQuery q(QSqlDatabase::database(geracaotest::kSpedConn));
            EXPECT_TRUE(q.exec(QString("SELECT * FROM %1 WHERE Registro0000Id = %2 ORDER BY 1").arg(t).arg(id)));
            while (q.next())
                for (int c = 0; c < q.record().count(); ++c)
                    if (!q.record().fieldName(c).startsWith("Registro"))  // keys differ, values must not
                        s += q.record().fieldName(c) + "=" + q.value(c).toString() + ";";
            s += "\n";
        }
        s += amb.Sped(QString("SELECT GROUP_CONCAT(CONCAT_WS('|', COD_OR, VL_OR) ORDER BY COD_OR) FROM REGISTROE250 G "
                              "JOIN REGISTROE200 E ON E.RegistroE200Id = G.RegistroE200Id WHERE E.Registro0000Id = %1")
                          .arg(id)).toString();
        s += amb.Sped(QString("SELECT GROUP_CONCAT(CONCAT_WS('|', CFOP, CST_IPI, VL_CONT_IPI, VL_BC_IPI, VL_IPI) ORDER BY "
                              "CFOP, CST_IPI) FROM REGISTROE510 G JOIN REGISTROE500 E ON E.RegistroE500Id = "
                              "G.RegistroE500Id WHERE E.Registro0000Id = %1").arg(id)).toString();
        return s;
    };
    const QString gerado = foto();
    ASSERT_EQ(amb.Sped(QString("SELECT COUNT(*) FROM REGISTROE100 WHERE Registro0000Id = %1").arg(id)).toInt(), 1);
    // No E200 without a state.
    EXPECT_EQ(amb.Sped(QString("SELECT COUNT(*) FROM REGISTROE200 WHERE Registro0000Id = %1 AND COALESCE(UF, '') = ''")
                           .arg(id)).toInt(), 0);

    dm2.reset();
    dm.reset();
    amb.janela->qryRegistro0000->Close();
    amb.janela->qryRegistro0000->Open();
    dm = std::make_unique<TDMSPEDFiscal>();
    dm->_AbreQuery(Date(), Date(), false);
    dm2 = std::make_unique<TDMSPEDFiscal2>();
    dm->RecalcularBlocoE(id);
    EXPECT_EQ(foto(), gerado);

    // The file, as "Salvar arquivo" writes it.
    const QStringList linhas = geracaotest::SalvarArquivo(*dm, *dm2, id, amb.dir.path());

    // The ERP's credit-and-debit flag of each CFOP, by its digits.
    QHash<QString, int> flags;
    QSqlQuery q(QSqlDatabase::database(geracaotest::kErpConn));
    ASSERT_TRUE(q.exec("SELECT CODIGO, GERARCREDITODEBITOICMS FROM CFOP WHERE STATUS = 1 ORDER BY CFOP_CONTROLE"));
    while (q.next()) {
        const QString digitos = q.value(0).toString().remove(QRegularExpression("[^0-9]"));
        if (!flags.contains(digitos))
            flags.insert(digitos, q.value(1).toInt());
    }

    // The layout's rule, applied to the file's own lines: VL_ICMS is field 6 of every analytic register.
    Currency debitos, creditos, e110Debitos, e110Creditos;
    int analiticas = 0;
    for (const QString& linha : linhas) {
        const QStringList c = linha.split('|');
        const QString reg = c.value(1);
        if (reg == "E110") {
            e110Debitos = ValorTXT(c.value(2));
            e110Creditos = ValorTXT(c.value(6));
        }
        if (reg != "C190" && reg != "C490" && reg != "C590" && reg != "C850" && reg != "C890" && reg != "D190" &&
            reg != "D590")
            continue;
        ++analiticas;
        const QString cfop = c.value(3);
        const Currency icms = ValorTXT(c.value(7));
        // A document's ICMS is the credit or debit it books: none on a CFOP the ERP says books none (an entry
        // without credit, a sale already debited by its coupon).
        if (flags.contains(cfop) && flags.value(cfop) != 1) {
            EXPECT_EQ(icms, Currency()) << linha.toStdString();
        }
        // The layout's rule, by the CFOP's first digit alone.
        if ((QString("123").contains(cfop.left(1)) && cfop != "1605") || cfop == "5605")
            creditos += icms;
        else if (QString("567").contains(cfop.left(1)) || cfop == "1605")
            debitos += icms;
    }
    ASSERT_GT(analiticas, 0);
    EXPECT_GT(debitos, Currency());
    EXPECT_GT(creditos, Currency());
    EXPECT_EQ(e110Debitos, debitos) << e110Debitos.ToString().toStdString() << " vs " << debitos.ToString().toStdString();
    EXPECT_EQ(e110Creditos, creditos) << e110Creditos.ToString().toStdString() << " vs " << creditos.ToString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Meses, BlocoEDemoTest,
                         ::testing::Values(std::make_pair(2024, 1), std::make_pair(2023, 6), std::make_pair(2019, 6)));

} // namespace
