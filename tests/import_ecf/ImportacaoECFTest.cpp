// The main window's "Importar TXT (CF)" command end to end: the import dialog answered, the registers of small
// ECF files stored into an EFD ICMS/IPI or an EFD Contribuições filing, the existing coupons of the days brought
// replaced on request, the closing report, and every failure (a bad file, a "Processado" that would refuse the
// files, the database refusing a row) leaving the filing and the files as they were.
#include "EcfTestSupport.h"

#include "ConexaoPrograma.h"
#include "SessaoRival.h"
#include "app/LoginTestSupport.h"
#include "app/ShellTestSupport.h"
#include "app/UAcesso.h"
#include "app/uFrmSPED.h"
#include "app_common/uFrmProgresso.h"
#include "app_common/uReservaEscrituracao.h"
#include "import_ecf/ImportacaoECF.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const char* const kErpConn = "imp_erp_admin";
const char* const kSpedConn = "imp_sped_admin";

// Products of the ERP: one plain, one with a variant (Azul, P) and the same product through a code without
// variant, an inactive one, a fuel with its code of the ANP and a product whose ANP code is empty.
const char* const kErp[] = {
    "INSERT INTO UNIDADE (UNIDADE_CONTROLE, SIGLA, NOME, STATUS) VALUES (99501, 'UN', 'Unidade', 1)",
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, OPERACAOCOMERCIAL) VALUES "
    "(99501, '5102', 'Venda', 1, 1)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, EMBALAGEM, UNIDADE, CFOP, CFOP_CONTROLE, "
    "CLASSIFICACAO_FISCAL, TIPO_ITEM, ICMS_ALIQUOTA, PIS_CST, PIS_ALIQUOTA, COFINS_CST, COFINS_ALIQUOTA, STATUS) "
    "VALUES (99501, 'Acucar Cristal', 99501, 'XX', 'nao usar', '9999', 99501, '17011400', '00', 18, '01', 1.65, "
    "'01', 7.6, 1), "
    "(99502, 'Camisa', 99501, NULL, NULL, NULL, 99501, '61051000', '00', 18, '01', 1.65, '01', 7.6, 1), "
    "(99503, 'Inativo', 99501, NULL, NULL, NULL, 99501, '00000000', '00', 18, '01', 1.65, '01', 7.6, 0)",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, CLASSIFICACAO_FISCAL, TIPO_ITEM, "
    "CODIGOANP, ICMS_ALIQUOTA, PIS_CST, PIS_ALIQUOTA, COFINS_CST, COFINS_ALIQUOTA, STATUS) VALUES "
    "(99504, 'Gasolina Comum', 99501, '27101259', '00', '320102001', 25, '04', 0, '04', 0, 1), "
    "(99505, 'Carvao Vegetal', 99501, '44029000', '00', '', 18, '01', 1.65, '01', 7.6, 1)",
    "INSERT INTO PRODUTOPRECO (PRODUTOPRECO_CONTROLE, PRODUTO_CONTROLE, STATUS) VALUES (99502, 99502, 1)",
    "INSERT INTO PRODUTOVARIANTE (PRODUTOVARIANTE_CONTROLE, PRODUTO_CONTROLE, PRODUTOPRECO_CONTROLE, STATUS) "
    "VALUES (99502, 99502, 99502, 1)",
    "INSERT INTO TIPODETALHE (TIPODETALHE_CONTROLE, NOME, STATUS) VALUES (99501, 'Azul', 1), (99502, 'P', 1)",
    "INSERT INTO PRODUTOVARIANTEDETALHE (PRODUTOVARIANTE_CONTROLE, TIPODETALHE_CONTROLE, STATUS) VALUES "
    "(99502, 99501, 1), (99502, 99502, 1)",
    "INSERT INTO PRODUTOCODIGO (PRODUTO_CONTROLE, PRODUTOVARIANTE_CONTROLE, CODIGO, STATUS) VALUES "
    "(99501, NULL, '7891000100103', 1), (99502, 99502, 'CAMISA-AP', 1), (99502, NULL, 'CAMISA', 1), "
    "(99503, NULL, 'INATIVO', 1), (99504, NULL, 'GASOLINA', 1), (99505, NULL, 'CARVAO', 1)",
    "UPDATE EMPRESA SET CSTPIS_ECF = '02', PIS_ALIQUOTA_ECF = 0.65, CSTCOFINS_ECF = '02', COFINS_ALIQUOTA_ECF = 3 "
    "WHERE EMPRESA_CONTROLE = 1",
};

// An EFD ICMS/IPI day (the 9999 line is added when the file is written): two items (one of the ERP, one "ÿ"), a printer, two reductions Z; the first has a sold
// coupon and a cancelled one without a date, the second has none.
const QStringList kArquivoICMS = {
    "|0000|017|0|01032024|31032024|LOJA TESTE|12345678000195||SP|110042490114|3550308|||A|1|",
    "|0200|7891000100103|ACUCAR DO ARQUIVO|7891000100103||KG|00|17011400||||18,00|",
    QString::fromLatin1("|0200|\xFF|PAO FRANCES|||KG|00|19059090||||7|"),
    "|C400|2D|MP-4200 TH FI|BE0919|1|",
    "|C405|01032024|2|125|4501|1.234.567,89|1.530,75|",
    "|C410|9,95|45,92|",
    "|C420|01T1800|1200,00|1|ICMS 18%|",
    "|C425|7891000100103|10,000|UN|45,90|0,30|1,38|",
    "|C460|2D|00|004498|01032024|45,90|0,30|1,38|123.456.789-09|MARIA DA SILVA|",
    "|C470|7891000100103|10|0|KG|45,90|000|5102|18,00|0,30|1,38|",
    QString::fromLatin1("|C470|\xFF|2,5|0|KG|37,475|000|5102|18,00|0,2436|1,12425|"),
    "|C460|2D|02|004499|||||||",
    "|C490|000|5102|18,00|1200,00|1200,00|216,00||",
    "|C405|02032024|2|126|4600|1.235.000,00|100,00|",
    "|C420|01T1800|100,00|1|ICMS 18%|",
};

// An EFD Contribuições day: one reduction Z with the ERP item twice, an item known only to the establishment,
// and one nobody knows; C425 rows for the consolidated form.
const QStringList kArquivoContribuicoes = {
    "|0000|017|0|01032024|31032024|LOJA TESTE|12345678000195||SP|110042490114|3550308|||A|1|",
    "|0200|7891000100103|ACUCAR DO ARQUIVO|7891000100103||KG|00|17011400||||18,00|",
    "|C400|2D|MP-4200 TH FI|BE0919|1|",
    "|C405|01032024|2|125|4501|1.234.567,89|1.530,75|",
    "|C420|01T1800|1200,00|1|ICMS 18%|",
    "|C425|7891000100103|10,000|UN|45,90|0,30|1,38|",
    "|C425|LOJA-1|1|UN|5,00|0,03|0,15|",
    "|C425|DESCONHECIDO|1|UN|9,00|0,06|0,27|",
    "|C460|2D|00|004498|01032024|45,90|0,30|1,38||MARIA|",
    "|C470|7891000100103|10|0|UN|45,90|000|5102|18,00|0,30|1,38|",
    "|C470|LOJA-1|1|0|UN|5,00|000|5102|18,00|0,03|0,15|",
    "|C470|DESCONHECIDO|1|0|UN|9,00|000|5102|18,00|0,06|0,27|",
    "|C460|2D|00|004499|01032024|10,00|0,07|0,30||JOSE|",
    "|C470|7891000100103|2|0|UN|10,00|000|5102|18,00|0,07|0,30|",
    "|C400|2D|MP-4200 TH FI|BE0920|2|",
    "|C405|01032024|1|80|900|500,00|20,00|",
    "|C420|01T1800|20,00|1|ICMS 18%|",
    "|C425|7891000100103|2|UN|20,00|0,13|0,60|",
};

// Answers the boxes: Yes/No with `Resposta`, the others with OK; keeps them all.
class TCaixas {
public:
    TCaixas()
    {
        FAnterior = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
            Lista.push_back(r);
            if (r.Buttons == TMsgButtons::YesNo && AoPerguntar)
                AoPerguntar();
            return r.Buttons == TMsgButtons::YesNo ? Resposta : int(mrOk);
        });
    }
    ~TCaixas() { SetMessageBoxHook(FAnterior); }
    QStringList Textos() const
    {
        QStringList t;
        for (const auto& m : Lista)
            t << m.Text;
        return t;
    }
    bool Perguntou() const { return Textos().contains("Excluir registros do cupom fiscal existentes ?"); }
    const TMessageBoxRequest& Ultima() const { return Lista.back(); }
    // The box that closes the command (the report of what each file stored, or what stopped it), and the list of
    // the values fitted or left out that follows the report when there is one (empty text when there is none).
    const TMessageBoxRequest& Resumo() const
    {
        for (auto m = Lista.rbegin(); m != Lista.rend(); ++m)
            if (m->Caption != kCaptionValores)
                return *m;
        return Lista.back();
    }
    QString Valores() const
    {
        for (auto m = Lista.rbegin(); m != Lista.rend(); ++m)
            if (m->Caption == kCaptionValores)
                return m->Detalhes.isEmpty() ? m->Text : m->Detalhes;
        return QString();
    }
    // The entries of that list whose line names `onde`, each with the notes listed beneath it.
    QStringList Entradas(const QString& onde) const
    {
        QStringList linhas;
        bool dentro = false;
        for (const QString& l : Valores().split('\n')) {
            if (!l.startsWith("    "))
                dentro = l.contains(onde);
            if (dentro)
                linhas << l;
        }
        return linhas;
    }
    static inline const QString kCaptionValores = QString::fromUtf8("Relatório da importação");
    int Resposta = mrNo;
    // Run when the question is asked, before the answer.
    std::function<void()> AoPerguntar;
    std::vector<TMessageBoxRequest> Lista;

private:
    TMessageBoxHook FAnterior;
};

class ImportacaoECFTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        erp = shelltest::CreateErp(kErpConn);
        sped = shelltest::CreateSped(kSpedConn);
        shelltest::WriteIniFiles(programa.path(), erp, sped);
        for (const char* sql : kErp)
            Exec(kErpConn, QString::fromUtf8(sql));
        janela = std::make_unique<TFrmSPED>(programa.path());
        janela->FormCreate();
        ASSERT_TRUE(shelltest::Entrar(janela.get()));
        janela->AposLogin();
    }
    void TearDown() override
    {
        janela.reset();
        shelltest::DropDatabases(kErpConn, erp, kSpedConn, sped);
    }

    static void Exec(const char* conn, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        if (!q.exec(sql))
            throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    }
    static QVariant Valor(const char* conn, const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(conn));
        if (!q.exec(sql))
            throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
        return q.next() ? q.value(0) : QVariant();
    }
    QVariant Sped(const QString& sql) const { return Valor(kSpedConn, sql); }
    int Conta(const QString& sql) const { return Sped(sql).toInt(); }
    // Every value of the first column, joined with "|".
    QString Coluna(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(kSpedConn));
        if (!q.exec(sql))
            throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r.join("|");
    }

    // A filing of the company, March 2024; returns its id.
    int Arquivo(int tipo, int perfil)
    {
        Exec(kSpedConn, QString("INSERT INTO REGISTRO0000 (EMPRESA_CONTROLE, SPEDTipo, SPEDGERADO, DT_INI, DT_FIN, "
                                "PerfilArquivo, Empresa_CNPJ, RegistroC001IND_MOV) VALUES (1, %1, 0, '2024-03-01', "
                                "'2024-03-31', %2, '12345678000195', 1)")
                            .arg(tipo)
                            .arg(perfil));
        return Sped("SELECT MAX(Registro0000Id) FROM REGISTRO0000").toInt();
    }
    // The list reopened and standing on the filing.
    void Selecionar(int id)
    {
        Dataset& l = *janela->qryRegistro0000;
        l.Close();
        l.Open();
        ASSERT_TRUE(l.Locate("Registro0000Id", id));
    }
    // The command run on `arquivos` (files of the scratch folder), the dialog ticking them and confirming.
    void Importar(const QStringList& arquivos)
    {
        ecftest::ResponderDialogo(pasta.Caminho(), arquivos);
        janela->pBtnSPEDFiscalTXT->click();
    }
    void Importar(const QString& arquivo) { Importar(QStringList{arquivo}); }
    // A whole printer file in the scratch folder: the lines closed by their 9999.
    void Escrever(const QString& nome, const QStringList& linhas) { pasta.EscreverCom9999(nome, linhas); }
    // An establishment of an EFD Contribuições filing: its 0140 and, when `indEscri` is given, its C010.
    void Estabelecimento(int id, int registro0140Id, const QString& cnpj, int indEscri = -1)
    {
        Exec(kSpedConn, QString("INSERT INTO REGISTRO0140 (Registro0140Id, EMPRESA_CONTROLE, Registro0000Id, "
                                "COD_EST, NOME, CNPJ, UF) VALUES (%1, 1, %2, '%1', 'Loja %1', '%3', 'SP')")
                            .arg(registro0140Id)
                            .arg(id)
                            .arg(cnpj));
        if (indEscri >= 0)
            Exec(kSpedConn, QString("INSERT INTO REGISTROC010 (EMPRESA_CONTROLE, Registro0000Id, CNPJ, IND_ESCRI) "
                                    "VALUES (1, %1, '%2', %3)")
                                .arg(id)
                                .arg(cnpj)
                                .arg(indEscri));
    }

    QTemporaryDir programa;
    ecftest::TPasta pasta;
    QString erp, sped;
    std::unique_ptr<TFrmSPED> janela;
};

// C400-family sums of a filing: counts of each table under its C400 rows.
QString ArvoreCupons(int id)
{
    return QString("SELECT COUNT(*) FROM REGISTROC400 A JOIN REGISTROC001 P ON P.RegistroC001Id = A.RegistroC001Id "
                   "WHERE P.Registro0000Id = %1")
        .arg(id);
}

TEST(ImportacaoECFRotinas, CpfAndCnpjCheckDigits)
{
    const struct {
        const char* texto;
        bool valido;
    } casos[] = {
        {"123.456.789-09", true},       {"12345678909", true},     {"123.456.789-08", false},
        {"111.111.111-11", false},      {"1234567890", false},     {"123456789012", false},
        {"11.222.333/0001-81", true},   {"11222333000181", true},  {"11.222.333/0001-80", false},
        {"00000000000000", false},      {"", false},               {"529.982.247-25", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCPFCNPJ(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

TEST(ImportacaoECFRotinas, LoneYDiaeresisItemCodeBecomes03)
{
    EXPECT_EQ(CodigoItemECF(QString(QChar(0xFF))), "03");
    EXPECT_EQ(CodigoItemECF(QString::fromLatin1("\xFF\xFF")), QString::fromLatin1("\xFF\xFF"));
    EXPECT_EQ(CodigoItemECF("ABC"), "ABC");
}

TEST_F(ImportacaoECFTest, ProductLookupTakesVariantDetailsAndSkipsInactiveProducts)
{
    ASSERT_TRUE(LocalizarProdutoCodigo(*janela, "camisa-ap"));  // the code compares without case
    Dataset& p = *janela->TblProduto;
    EXPECT_EQ(p.FieldByName("PRODUTOVARIANTE_CONTROLE").AsInteger(), 99502);
    EXPECT_EQ(p.FieldByName("NOME").AsString() + DescricaoVariante(*janela, 99502, 99502), "Camisa Azul - P");

    ASSERT_TRUE(LocalizarProdutoCodigo(*janela, "CAMISA"));
    EXPECT_EQ(p.FieldByName("PRODUTOVARIANTE_CONTROLE").AsInteger(), 0);
    EXPECT_EQ(DescricaoVariante(*janela, 99502, 0), "");

    ASSERT_TRUE(LocalizarProdutoCodigo(*janela, "7891000100103"));
    EXPECT_EQ(p.FieldByName("EMBALAGEM").AsString(), "UN");  // the stock unit, not PRODUTO's own column
    EXPECT_EQ(p.FieldByName("CFOP").AsString(), "5102");

    EXPECT_FALSE(LocalizarProdutoCodigo(*janela, "INATIVO"));
    EXPECT_FALSE(LocalizarProdutoCodigo(*janela, "NAO-EXISTE"));
}

TEST_F(ImportacaoECFTest, NoFilingSelectedWarnsAndReadsNothing)
{
    TCaixas caixas;
    janela->qryRegistro0000->Close();
    janela->qryRegistro0000->Open();
    ASSERT_TRUE(janela->qryRegistro0000->IsEmpty());
    janela->pBtnSPEDFiscalTXT->click();
    ASSERT_EQ(caixas.Lista.size(), 1u);
    EXPECT_EQ(caixas.Lista[0].Text, QString::fromUtf8("Selecione uma escrituração para importar o bloco C400."));
    EXPECT_EQ(caixas.Lista[0].Icon, TMsgIcon::Warning);
}

TEST_F(ImportacaoECFTest, IcmsFilingStoresTheFileRegistersAndMovesTheFileAfterwards)
{
    const int id = Arquivo(1, 0);
    // Card-operator totals of the generation: the files carry none, so the import leaves them alone.
    Exec(kSpedConn, QString("INSERT INTO REGISTRO1600 (EMPRESA_CONTROLE, Registro0000Id, COD_PART, TOT_CREDITO, "
                            "TOT_DEBITO) VALUES (1, %1, 'OPER1', 150, 50)").arg(id));
    Selecionar(id);
    Escrever("caixa.txt", kArquivoICMS);
    TCaixas caixas;
    Importar("caixa.txt");
    ASSERT_TRUE(caixas.Textos().contains("Excluir registros do cupom fiscal existentes ?"))
        << caixas.Textos().join(" / ").toStdString();
    for (const auto& m : caixas.Lista)
        EXPECT_NE(m.Icon, TMsgIcon::Error) << m.Text.toStdString();

    // Items: the ERP's product under its own name, the "ÿ" item from the file as "03".
    EXPECT_EQ(Coluna(QString("SELECT CONCAT(COD_ITEM, ':', DESCR_ITEM, ':', COD_NCM) FROM REGISTRO0200 WHERE "
                             "Registro0000Id = %1 ORDER BY COD_ITEM").arg(id)),
              "03:PAO FRANCES:19059090|7891000100103:Acucar Cristal:17011400");
    EXPECT_EQ(Conta(ArvoreCupons(id)), 1);
    EXPECT_EQ(Coluna("SELECT CONCAT(COD_MOD, ':', ECF_MOD, ':', ECF_FAB, ':', ECF_CX) FROM REGISTROC400"),
              "2D:MP-4200 TH FI:BE0919:1");
    EXPECT_EQ(Coluna("SELECT CONCAT(DT_DOC, ':', CAST(CRO AS DOUBLE), ':', CAST(CRZ AS DOUBLE), ':', CAST(NUM_COO_FIN AS DOUBLE), ':', GT_FIN, ':', "
                     "VL_BRT) FROM REGISTROC405 ORDER BY DT_DOC"),
              "2024-03-01:2:125:4501:1234567.8900:1530.7500|2024-03-02:2:126:4600:1235000.0000:100.0000");
    EXPECT_EQ(Coluna("SELECT CONCAT(VL_PIS, ':', VL_COFINS) FROM REGISTROC410"), "9.9500:45.9200");
    // Profile A: the C425 of the file is not stored, the coupons are.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC425"), 0);
    EXPECT_EQ(Coluna("SELECT CONCAT(COD_SIT, ':', NUM_DOC, ':', COALESCE(CPF_CNPJ, ''), ':', COALESCE(VL_DOC, 0)) "
                     "FROM REGISTROC460 ORDER BY NUM_DOC"),
              "0:4498:12345678909:45.9000|2:4499::0.0000");
    // A coupon without a date is stored all the same, with no date (the zero date reads back from NULL).
    EXPECT_EQ(Coluna("SELECT COALESCE(DT_DOC, 'NULL') FROM REGISTROC460 ORDER BY NUM_DOC"), "2024-03-01|NULL");
    EXPECT_EQ(Coluna("SELECT CONCAT(COD_ITEM, ':', UNID, ':', CAST(QTD AS DOUBLE), ':', VL_ITEM, ':', VL_PIS, ':', CFOP) FROM "
                     "REGISTROC470 ORDER BY RegistroC470Id"),
              "7891000100103:UN:10:45.9000:0.3000:5102|03:KG:2.5:37.4800:0.2400:5102");
    EXPECT_EQ(Coluna("SELECT CONCAT(CST_ICMS, ':', CFOP, ':', VL_OPR, ':', VL_ICMS) FROM REGISTROC490"),
              "000:5102:1200.0000:216.0000");
    // Only the reduction Z with a cancelled coupon gets its "Can-T".
    EXPECT_EQ(Coluna("SELECT CONCAT(Z.DT_DOC, ':', T.COD_TOT_PAR) FROM REGISTROC420 T JOIN REGISTROC405 Z ON "
                     "Z.RegistroC405Id = T.RegistroC405Id ORDER BY Z.DT_DOC, T.RegistroC420Id"),
              "2024-03-01:01T1800|2024-03-01:Can-T|2024-03-02:01T1800");
    // Block E rebuilt from the new C490: the ICMS of the coupons is a debit of the period.
    EXPECT_EQ(Sped(QString("SELECT SUM(VL_TOT_DEBITOS) FROM REGISTROE100 WHERE Registro0000Id = %1").arg(id)).toDouble(),
              216.0);

    EXPECT_EQ(Coluna("SELECT CONCAT(COD_PART, ':', TOT_CREDITO, ':', TOT_DEBITO) FROM REGISTRO1600"),
              "OPER1:150.0000:50.0000");

    EXPECT_FALSE(QFile::exists(pasta.Arquivo("caixa.txt")));
    EXPECT_TRUE(QFile::exists(pasta.Processado("caixa.txt")));
    EXPECT_EQ(FrmProgresso, nullptr);

    // The closing report tells what the file stored, for which establishment and days.
    EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Information);
    EXPECT_EQ(caixas.Resumo().Text,
              "Arquivos importados:\n- caixa.txt: estabelecimento 12.345.678/0001-95; dias 01/03/2024 a 02/03/2024 "
              "(2 reduções Z); gravados 0200: 2, C400: 1, C405: 2, C410: 1, C420: 2, C460: 2, C470: 2, C490: 1.");
    // Then the values of the "ÿ" item, more precise than their fields, rounded to the layout's two decimals.
    EXPECT_EQ(caixas.Ultima().Caption, TCaixas::kCaptionValores);
    EXPECT_EQ(caixas.Ultima().Icon, TMsgIcon::Warning);
    EXPECT_EQ(caixas.Valores(),
              "Arquivo caixa.txt, linha 11 - registro C470, campo VL_ITEM, valor \"37,475\": mais de 2 casas decimais: "
              "arredondado para 37,48\n"
              "Arquivo caixa.txt, linha 11 - registro C470, campo VL_PIS, valor \"0,2436\": mais de 2 casas decimais: "
              "arredondado para 0,24\n"
              "Arquivo caixa.txt, linha 11 - registro C470, campo VL_COFINS, valor \"1,12425\": mais de 2 casas "
              "decimais: arredondado para 1,12");
}

// Only a fuel gets a fuel code (0206): an ERP product whose ANP code is empty or missing gets none, in either
// kind of filing, whether the item comes from the file's 0200 or from a coupon item.
TEST_F(ImportacaoECFTest, OnlyAFuelGetsAFuelCode)
{
    TCaixas caixas;
    for (const int tipo : {1, 0}) {
        SCOPED_TRACE(tipo);
        const int id = Arquivo(tipo, 0);
        const int estabelecimento = 99500 + id;
        if (tipo == 0)
            Estabelecimento(id, estabelecimento, "12345678000195", 2);
        Selecionar(id);
        const QString nome = QString("itens%1.txt").arg(tipo);
        Escrever(nome, {"|0000|017|0|01032024|31032024|LOJA TESTE|12345678000195||SP|110042490114|3550308|||A|1|",
                        "|0200|GASOLINA|GASOLINA|||L|00|27101259||||25,00|",
                        "|0200|CARVAO|CARVAO|||KG|00|44029000||||18,00|",
                        "|C400|2D|MP-4200 TH FI|BE0919|1|",
                        "|C405|01032024|2|125|4501|1.234.567,89|30,00|",
                        "|C460|2D|00|004498|01032024|30,00|0,00|0,00||MARIA|",
                        "|C470|7891000100103|1|0|UN|30,00|000|5102|18,00|0,00|0,00|"});
        Importar(nome);
        for (const auto& m : caixas.Lista)
            ASSERT_NE(m.Icon, TMsgIcon::Error) << m.Text.toStdString();
        const QString filtro = tipo == 1 ? QString("Registro0000Id = %1").arg(id)
                                         : QString("Registro0140Id = %1").arg(estabelecimento);
        EXPECT_EQ(Coluna("SELECT CONCAT(COD_ITEM, ':', COALESCE(Registro0206COD_COMB, 'NULL')) FROM REGISTRO0200 "
                         "WHERE " + filtro + " ORDER BY COD_ITEM"),
                  "7891000100103:NULL|CARVAO:NULL|GASOLINA:320102001");
    }
}

TEST_F(ImportacaoECFTest, FilesWithoutRegistersAreToldAndTheCouponsAreNotOfferedForDeletion)
{
    const int id = Arquivo(1, 0);
    Selecionar(id);
    Escrever("caixa.txt", kArquivoICMS);
    TCaixas caixas;
    caixas.Resposta = mrYes;
    Importar("caixa.txt");
    ASSERT_EQ(Conta(ArvoreCupons(id)), 1);

    caixas.Lista.clear();
    Escrever("vazio.txt", {"|0001|1|"});
    Importar("vazio.txt");
    EXPECT_EQ(caixas.Textos(), QStringList{"Nenhum arquivo foi importado.\n\nArquivos recusados (continuam na pasta "
                                           "de origem):\n- Arquivo " + pasta.Arquivo("vazio.txt") +
                                           ": nenhum registro de item (0200) ou de cupom fiscal (C400 a C490) foi "
                                           "encontrado."});
    EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Warning);
    EXPECT_EQ(Conta(ArvoreCupons(id)), 1);
    EXPECT_TRUE(QFile::exists(pasta.Arquivo("vazio.txt")));
    EXPECT_FALSE(QFile::exists(pasta.Processado("vazio.txt")));
}

TEST_F(ImportacaoECFTest, ProfileDecidesWhichCouponRegistersAreStored)
{
    const struct {
        int perfil;
        int c425, c460, c470;
    } casos[] = {{0, 0, 2, 2}, {1, 1, 0, 0}, {2, 0, 0, 0}};
    TCaixas caixas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.perfil);
        const int id = Arquivo(1, c.perfil);
        Selecionar(id);
        const QString nome = QString("perfil%1.txt").arg(c.perfil);
        Escrever(nome, kArquivoICMS);
        Importar(nome);
        const QString sob405 = QString("JOIN REGISTROC405 Z ON Z.RegistroC405Id = X.RegistroC405Id JOIN REGISTROC400 "
                                       "A ON A.RegistroC400Id = Z.RegistroC400Id JOIN REGISTROC001 P ON "
                                       "P.RegistroC001Id = A.RegistroC001Id WHERE P.Registro0000Id = %1").arg(id);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC425 I JOIN REGISTROC420 X ON X.RegistroC420Id = "
                        "I.RegistroC420Id " + sob405),
                  c.c425);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC460 X " + sob405), c.c460);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC470 I JOIN REGISTROC460 X ON X.RegistroC460Id = "
                        "I.RegistroC460Id " + sob405),
                  c.c470);
        EXPECT_EQ(Conta(ArvoreCupons(id)), 1);
    }
    // Profile B: the C425 item of the ERP points to the filing's item and takes the stock unit.
    EXPECT_EQ(Coluna("SELECT CONCAT(COD_ITEM, ':', UNID, ':', VL_ITEM) FROM REGISTROC425"),
              "7891000100103:UN:45.9000");
}

// kArquivoICMS with its reductions Z (and coupons) moved to other days of the month.
QStringList EmOutrosDias(QStringList linhas, const QString& dia1, const QString& dia2)
{
    linhas.replaceInStrings("|C405|01032024|", "|C405|" + dia1 + "|");
    linhas.replaceInStrings("|01032024|", "|" + dia1 + "|");
    linhas.replaceInStrings("|C405|02032024|", "|C405|" + dia2 + "|");
    return linhas;
}

// The reductions Z of one printer under its one C400, and each of them in the filing once.
QString ReducoesPorImpressora(int id)
{
    return QString("SELECT CONCAT(A.ECF_FAB, ':', COUNT(*)) FROM REGISTROC405 Z JOIN REGISTROC400 A ON "
                   "A.RegistroC400Id = Z.RegistroC400Id JOIN REGISTROC001 P ON P.RegistroC001Id = A.RegistroC001Id "
                   "WHERE P.Registro0000Id = %1 GROUP BY A.RegistroC400Id ORDER BY A.RegistroC400Id")
        .arg(id);
}

TEST_F(ImportacaoECFTest, YesReplacesTheCouponsOfTheDaysBroughtNoAddsToThem)
{
    const int id = Arquivo(1, 0);
    Exec(kSpedConn, QString("INSERT INTO REGISTRO0200 (EMPRESA_CONTROLE, Registro0000Id, COD_ITEM, DESCR_ITEM) VALUES "
                            "(1, %1, 'SOBRA', 'sem uso'), (1, %1, 'abc', 'item antigo'), (1, %1, 'ESTOQUE', "
                            "'so no inventario'), (1, %1, 'BOMBA', 'so no bico')").arg(id));
    // Items of the generation that no coupon uses: one in the inventory, one on a pump's nozzle.
    Exec(kSpedConn, QString("INSERT INTO REGISTROH005 (RegistroH005Id, EMPRESA_CONTROLE, Registro0000Id) VALUES "
                            "(99501, 1, %1)").arg(id));
    Exec(kSpedConn, "INSERT INTO REGISTROH010 (EMPRESA_CONTROLE, RegistroH005Id, COD_ITEM) VALUES (1, 99501, 'ESTOQUE')");
    Exec(kSpedConn, QString("INSERT INTO REGISTRO1350 (Registro1350Id, EMPRESA_CONTROLE, Registro0000Id) VALUES "
                            "(99501, 1, %1)").arg(id));
    Exec(kSpedConn, "INSERT INTO REGISTRO1370 (EMPRESA_CONTROLE, Registro1350Id, COD_ITEM) VALUES (1, 99501, 'BOMBA')");
    Selecionar(id);
    TCaixas caixas;
    QStringList linhas = kArquivoICMS;
    linhas.insert(1, "|0200|ABC|ITEM NOVO|||UN|00|00000000|||||");
    for (const QString& nome : {QString("um.txt"), QString("dois.txt")}) {
        Escrever(nome, linhas);
        Importar(nome);
    }
    // No twice, the same printer file under two names: its reductions Z are stored once, under the printer's one
    // C400, and the second import says it brought nothing new; the items once (abc and ABC are one item).
    EXPECT_EQ(Coluna(ReducoesPorImpressora(id)), "BE0919:2");
    EXPECT_EQ(caixas.Resumo().Text,
              "Nenhum registro novo foi importado: os arquivos só trazem o que a escrituração já tem.\n- dois.txt: "
              "estabelecimento 12.345.678/0001-95; dias 01/03/2024 a 02/03/2024 (2 reduções Z); nenhum registro "
              "novo; reduções Z repetidas, não gravadas de novo: 2.");
    EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Warning);
    EXPECT_EQ(Coluna(QString("SELECT CONCAT(COD_ITEM, ':', DESCR_ITEM) FROM REGISTRO0200 WHERE Registro0000Id = %1 "
                             "ORDER BY COD_ITEM").arg(id)),
              "03:PAO FRANCES|7891000100103:Acucar Cristal|abc:item antigo|BOMBA:so no bico|ESTOQUE:so no "
              "inventario|SOBRA:sem uso");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC420 WHERE COD_TOT_PAR = 'Can-T'"), 1);
    // The printer's other days, in a file of their own, join it.
    Escrever("dez.txt", EmOutrosDias(kArquivoICMS, "10032024", "11032024"));
    Importar("dez.txt");
    ASSERT_EQ(Coluna(ReducoesPorImpressora(id)), "BE0919:4");

    // Yes: the coupons of 1 and 2 March go, whichever import brought them; those of 10 and 11 March stay.
    caixas.Resposta = mrYes;
    Escrever("tres.txt", kArquivoICMS);
    Importar("tres.txt");
    EXPECT_EQ(Coluna(ReducoesPorImpressora(id)), "BE0919:4");
    EXPECT_EQ(Coluna("SELECT DT_DOC FROM REGISTROC405 ORDER BY DT_DOC"),
              "2024-03-01|2024-03-02|2024-03-10|2024-03-11");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC470"), 4);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC420 WHERE COD_TOT_PAR = 'Can-T'"), 2);
    // Items no register uses any more go with them; those of the inventory and the nozzle stay.
    EXPECT_EQ(Coluna(QString("SELECT COD_ITEM FROM REGISTRO0200 WHERE Registro0000Id = %1 ORDER BY COD_ITEM")
                         .arg(id)),
              "03|7891000100103|BOMBA|ESTOQUE");

    // Every day of the printer replaced at once: its C400 goes with the old days and the files bring it back.
    Escrever("todos.txt", kArquivoICMS + EmOutrosDias(kArquivoICMS, "10032024", "11032024").mid(3));
    Importar("todos.txt");
    EXPECT_EQ(Coluna(ReducoesPorImpressora(id)), "BE0919:4");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC470"), 4);
}

TEST_F(ImportacaoECFTest, FailureMidwayLeavesTheFilingAndTheFilesAsTheyWere)
{
    const int id = Arquivo(1, 0);
    Selecionar(id);
    TCaixas caixas;
    Escrever("antes.txt", kArquivoICMS);
    Importar("antes.txt");
    ASSERT_EQ(Conta(ArvoreCupons(id)), 1);
    const int itens = Conta("SELECT COUNT(*) FROM REGISTRO0200");
    const QString e100 = Coluna("SELECT CONCAT(RegistroE100Id, ':', DT_INI) FROM REGISTROE100");

    // The second reduction Z of the next file cannot be stored, after the deletion and the first tree.
    Exec(kSpedConn, "ALTER TABLE REGISTROC405 ADD CONSTRAINT CK_IMPORTACAO CHECK (DT_DOC <> '2024-03-05')");
    QStringList linhas = kArquivoICMS;
    linhas.replaceInStrings("|C405|02032024|", "|C405|05032024|");
    linhas.replaceInStrings("|0200|7891000100103|", "|0200|NOVO-ITEM|");
    Escrever("depois.txt", linhas);
    Escrever("outro.txt", kArquivoICMS);
    caixas.Resposta = mrYes;
    caixas.Lista.clear();
    Importar({"depois.txt", "outro.txt"});

    // Told in Portuguese, with the file and the register, the database's own words after them.
    ASSERT_FALSE(caixas.Lista.empty());
    EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Error);
    EXPECT_TRUE(caixas.Resumo().Text.startsWith(
        "Erro ao gravar o registro C405 da linha 14 do arquivo depois.txt. Nada foi importado.\n\n"))
        << caixas.Resumo().Text.toStdString();
    EXPECT_TRUE(caixas.Resumo().Text.contains("CK_IMPORTACAO")) << caixas.Resumo().Text.toStdString();
    // The earlier import is whole: its tree, its items, its block E.
    EXPECT_EQ(Conta(ArvoreCupons(id)), 1);
    EXPECT_EQ(Coluna("SELECT DT_DOC FROM REGISTROC405 ORDER BY DT_DOC"), "2024-03-01|2024-03-02");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC470"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTRO0200"), itens);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTRO0200 WHERE COD_ITEM = 'NOVO-ITEM'"), 0);
    EXPECT_EQ(Coluna("SELECT CONCAT(RegistroE100Id, ':', DT_INI) FROM REGISTROE100"), e100);
    // Neither file was moved.
    EXPECT_TRUE(QFile::exists(pasta.Arquivo("depois.txt")));
    EXPECT_TRUE(QFile::exists(pasta.Arquivo("outro.txt")));
    EXPECT_FALSE(QFile::exists(pasta.Processado("depois.txt")));
    EXPECT_FALSE(QFile::exists(pasta.Processado("outro.txt")));
    EXPECT_EQ(FrmProgresso, nullptr);
}

// Another program instance holds the filing (its save, recalculation or delete is running): the import waits a
// bounded time, tells the user, stores and moves nothing; once the filing is free the same files go in.
TEST_F(ImportacaoECFTest, AFilingInUseIsToldAndNothingIsImported)
{
    const int id = Arquivo(1, 0);
    Selecionar(id);
    TCaixas caixas;
    caixas.Resposta = mrYes;
    Escrever("a.txt", kArquivoICMS);
    const int esperaAnterior = TReservaEscrituracao::EsperaPadrao;
    TReservaEscrituracao::EsperaPadrao = 1;
    const auto outraInstancia = vireo::test::ConexaoPrograma("imp_outra_instancia", sped);
    Connection& outra = *outraInstancia;
    {
        TReservaEscrituracao reserva(outra, id);
        Importar("a.txt");
        ASSERT_FALSE(caixas.Lista.empty());
        EXPECT_EQ(caixas.Ultima().Text,
                  QString::fromUtf8("A escrituração #%1 está sendo usada por outro usuário (gravação do arquivo, "
                                    "recálculo, importação ou exclusão) e não foi liberada em 1 segundos. Tente "
                                    "novamente quando ele terminar.").arg(id));
        EXPECT_EQ(Conta(ArvoreCupons(id)), 0);
        EXPECT_TRUE(QFile::exists(pasta.Arquivo("a.txt")));
        EXPECT_FALSE(QFile::exists(pasta.Processado("a.txt")));
    }
    TReservaEscrituracao::EsperaPadrao = esperaAnterior;
    Importar("a.txt");
    EXPECT_EQ(Conta(ArvoreCupons(id)), 1);
    EXPECT_TRUE(QFile::exists(pasta.Processado("a.txt")));
}

// Every kind of bad file, alone: nothing stored, nothing moved, no question asked, and the report says why.
TEST_F(ImportacaoECFTest, EachBadKindOfFileStoresAndMovesNothing)
{
    const int id = Arquivo(1, 0);
    Selecionar(id);
    const auto com9999 = [](QStringList l) { return l << QStringLiteral("|9999|%1|").arg(l.size() + 1); };
    const struct {
        const char* nome;
        QByteArray bytes;
        QString motivo;
    } casos[] = {
        {"cortado.txt", (kArquivoICMS.join("\r\n") + "\r\n").toLatin1(),
         "linha 15: o arquivo não termina num registro 9999 completo"},
        {"meio_campo.txt", (kArquivoICMS.join("\r\n") + "\r\n|C420|01T1800|100,00|1|ICMS").toLatin1(),
         "linha 16: o arquivo não termina num registro 9999 completo"},
        {"sem_barra.txt", (kArquivoICMS.join("\r\n") + "\r\n|9999|16").toLatin1(),
         "linha 16: o arquivo não termina num registro 9999 completo"},
        {"contagem.txt", (kArquivoICMS.join("\r\n") + "\r\n|9999|17|\r\n").toLatin1(),
         "linha 16: o campo QTD_LIN do registro 9999 informa 17 linhas, mas o arquivo tem 16."},
        {"ponto.txt", com9999(QStringList(kArquivoICMS).replaceInStrings("|45,90|000|", "|45.90|000|"))
                          .join("\r\n").toLatin1(),
         "linha 10: valor inválido no campo VL_ITEM do registro C470: \"45.90\"."},
        {"letras.txt", com9999(QStringList(kArquivoICMS).replaceInStrings("|1200,00|216,00|", "|1200,00|2l6,00|"))
                           .join("\r\n").toLatin1(),
         "linha 13: valor inválido no campo VL_ICMS do registro C490: \"2l6,00\"."},
        // The layout's numbers carry no sign: a negative amount is not stored, nor written, as if it were sound.
        {"negativo.txt", com9999(QStringList(kArquivoICMS).replaceInStrings("|18,00|1200,00|1200,00|",
                                                                             "|18,00|-150,00|1200,00|"))
                             .join("\r\n").toLatin1(),
         "linha 13: valor negativo no campo VL_OPR do registro C490: \"-150,00\" (o leiaute não aceita números com "
         "sinal)."},
        {"orfao.txt", com9999(kArquivoICMS.mid(4)).join("\r\n").toLatin1(),
         "linha 1: registro C405 sem registro C400 anterior."},
        {"utf16.txt", QByteArray("\xFF\xFE") + QByteArray::fromRawData(
                          reinterpret_cast<const char*>(kArquivoICMS.join("\r\n").utf16()), kArquivoICMS.join("\r\n").size() * 2),
         "linha 1: o arquivo contém bytes nulos"},
        {"de_outra_pasta.txt", "Relatorio de vendas do mes\r\nTotal: 1.234,00\r\n",
         "linha 2: o arquivo não termina num registro 9999 completo"},
    };
    TCaixas caixas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.Lista.clear();
        ecftest::GravarBytes(pasta.Arquivo(c.nome), c.bytes);
        Importar(c.nome);
        EXPECT_FALSE(caixas.Perguntou());
        ASSERT_EQ(caixas.Lista.size(), 1u) << caixas.Textos().join(" / ").toStdString();
        EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Warning);
        EXPECT_TRUE(caixas.Resumo().Text.startsWith("Nenhum arquivo foi importado.\n\nArquivos recusados"));
        EXPECT_TRUE(caixas.Resumo().Text.contains("Arquivo " + pasta.Arquivo(c.nome) + ", " + c.motivo))
            << caixas.Resumo().Text.toStdString();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC400") + Conta("SELECT COUNT(*) FROM REGISTROC405") +
                      Conta("SELECT COUNT(*) FROM REGISTRO0200") + Conta("SELECT COUNT(*) FROM REGISTROE100"),
                  0);
        EXPECT_EQ(ecftest::LerBytes(pasta.Arquivo(c.nome)), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(pasta.Processado(c.nome)));
    }
}

TEST_F(ImportacaoECFTest, ABrokenFileIsRefusedAndStaysTheGoodOnesAreStored)
{
    const int id = Arquivo(1, 0);
    Selecionar(id);
    Escrever("bom.txt", kArquivoICMS);
    pasta.Copiar("ecf_truncado.txt");
    TCaixas caixas;
    Importar({"bom.txt", "ecf_truncado.txt"});
    EXPECT_TRUE(caixas.Perguntou());
    EXPECT_EQ(Conta(ArvoreCupons(id)), 1);
    EXPECT_TRUE(QFile::exists(pasta.Processado("bom.txt")));
    EXPECT_TRUE(QFile::exists(pasta.Arquivo("ecf_truncado.txt")));
    EXPECT_FALSE(QFile::exists(pasta.Processado("ecf_truncado.txt")));
    // The report names both: what the good one stored, why the other was refused.
    EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Warning);
    const QString& relatorio = caixas.Resumo().Text;
    EXPECT_TRUE(relatorio.startsWith("Arquivos importados:\n- bom.txt: estabelecimento 12.345.678/0001-95;"))
        << relatorio.toStdString();
    EXPECT_TRUE(relatorio.endsWith("\n\nArquivos recusados (continuam na pasta de origem):\n- Arquivo " +
                                   pasta.Arquivo("ecf_truncado.txt") +
                                   ", linha 9: registro C410 incompleto: 1 campo, são esperados 2."))
        << relatorio.toStdString();
}

// "Processado" that would refuse the files once they are stored: the import does not start.
TEST_F(ImportacaoECFTest, AProcessadoThatWouldRefuseTheFilesStoresNothingAndSaysWhy)
{
    const int id = Arquivo(1, 0);
    Selecionar(id);
    Escrever("caixa.txt", kArquivoICMS);
    QDir(pasta.Caminho()).mkdir("Processado");
    TCaixas caixas;
    {
        ecftest::TSomenteLeitura somenteLeitura(pasta.Processado());
        if (!somenteLeitura.Ativa())
            GTEST_SKIP() << "no way to make a folder read-only here";
        Importar("caixa.txt");
    }
    EXPECT_FALSE(caixas.Perguntou());
    EXPECT_EQ(caixas.Textos(), QStringList{"Não é possível gravar na pasta " + pasta.Processado() +
                                           ", para onde os arquivos importados são movidos. Nada foi importado."});
    EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Warning);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC400") + Conta("SELECT COUNT(*) FROM REGISTRO0200"), 0);
    EXPECT_TRUE(QFile::exists(pasta.Arquivo("caixa.txt")));

    // A file of the same name already there stops it as well.
    ecftest::GravarBytes(pasta.Processado("caixa.txt"), "de ontem");
    caixas.Lista.clear();
    Importar("caixa.txt");
    EXPECT_FALSE(caixas.Perguntou());
    ASSERT_EQ(caixas.Lista.size(), 1u);
    EXPECT_TRUE(caixas.Resumo().Text.startsWith("A pasta " + pasta.Processado() + " já tem um arquivo chamado caixa.txt"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC400"), 0);
    EXPECT_EQ(ecftest::LerBytes(pasta.Processado("caixa.txt")), "de ontem");
}

// A move that fails after the commit all the same (someone put a file of that name there meanwhile): the
// registers stay stored, and the report says plainly that the file must not be imported again.
TEST_F(ImportacaoECFTest, AMoveThatFailsAfterTheCommitIsToldAsImported)
{
    const int id = Arquivo(1, 0);
    Selecionar(id);
    Escrever("caixa.txt", kArquivoICMS);
    TCaixas caixas;
    caixas.AoPerguntar = [&] { ecftest::GravarBytes(pasta.Processado("caixa.txt"), "de outro"); };
    Importar("caixa.txt");
    EXPECT_EQ(Conta(ArvoreCupons(id)), 1);
    EXPECT_TRUE(QFile::exists(pasta.Arquivo("caixa.txt")));
    EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Warning);
    EXPECT_TRUE(caixas.Resumo().Text.endsWith(
        "ATENÇÃO: os arquivos abaixo foram importados, mas não puderam ser movidos para a pasta Processado. Eles "
        "continuam na pasta de origem e NÃO devem ser importados de novo:\n" + pasta.Arquivo("caixa.txt")))
        << caixas.Resumo().Text.toStdString();
}

// Values of a sound file that the layout or the columns cannot hold as written: fitted, stored, and each named
// with its file, line, register and field in the list that follows the closing report.
TEST_F(ImportacaoECFTest, ValuesTheLayoutCannotHoldAreFittedAndListed)
{
    const QString longo70 = QString("CLIENTE ") + QString(62, 'X');
    const QString longo300 = QString(300, 'D');
    const struct {
        const char* nome;
        const char* de;
        QString para;
        QString consulta;  // the stored value, the newest row first
        QString gravado;
        QString nota;  // the line of the values box, after "Arquivo <name>, linha "
    } casos[] = {
        {"decimais", "|1200,00|1200,00|216,00|", "|150,123456789|1200,00|216,00|",
         "SELECT CAST(VL_OPR AS DOUBLE) FROM REGISTROC490 ORDER BY RegistroC490Id DESC", "150.12",
         "13 - registro C490, campo VL_OPR, valor \"150,123456789\": mais de 2 casas decimais: arredondado para "
         "150,12"},
        {"quantidade", "|C470|7891000100103|10|", "|C470|7891000100103|10,0005|",
         "SELECT CAST(QTD AS DOUBLE) FROM REGISTROC470 WHERE COD_ITEM = '7891000100103' ORDER BY RegistroC470Id DESC",
         "10.001",
         "10 - registro C470, campo QTD, valor \"10,0005\": mais de 3 casas decimais: arredondado para 10,001"},
        {"adquirente", "|MARIA DA SILVA|", "|" + longo70 + "|",
         "SELECT NOM_ADQ FROM REGISTROC460 WHERE NUM_DOC = 4498 ORDER BY RegistroC460Id DESC", longo70.left(60),
         "9 - registro C460, campo NOM_ADQ, valor \"" + longo70 + "\": texto de 70 caracteres cortado em 60"},
        {"cpf", "|123.456.789-09|", "|123.456.789-00|",
         "SELECT COALESCE(CPF_CNPJ, '') FROM REGISTROC460 WHERE NUM_DOC = 4498 ORDER BY RegistroC460Id DESC", "",
         "9 - registro C460, campo CPF_CNPJ, valor \"123.456.789-00\": CPF/CNPJ inválido: gravado vazio"},
        {"totalizador", "|1200,00|1|ICMS 18%|", "|1200,00|1|" + longo300 + "|",
         "SELECT DESCR_NR_TOT FROM REGISTROC420 WHERE VLR_ACUM_TOT = 1200 ORDER BY RegistroC420Id DESC",
         longo300.left(255),
         "7 - registro C420, campo DESCR_NR_TOT, valor \"" + longo300 + "\": texto de 300 caracteres cortado em 255"},
        {"item do arquivo", "|PAO FRANCES|", "|" + longo300 + "|",
         "SELECT DESCR_ITEM FROM REGISTRO0200 WHERE COD_ITEM = '03' ORDER BY Registro0200Id DESC", longo300.left(255),
         "3 - registro 0200, campo DESCR_ITEM, valor \"" + longo300 + "\": texto de 300 caracteres cortado em 255"},
    };
    TCaixas caixas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(Selecionar(Arquivo(1, 0)));
        const QString nome = QString("%1.txt").arg(c.nome).replace(' ', '_');
        QStringList linhas = kArquivoICMS;
        ASSERT_FALSE(linhas.filter(c.de).isEmpty());
        linhas.replaceInStrings(c.de, c.para);
        Escrever(nome, linhas);
        caixas.Lista.clear();
        Importar(nome);
        for (const auto& m : caixas.Lista)
            ASSERT_NE(m.Icon, TMsgIcon::Error) << m.Text.toStdString();
        EXPECT_EQ(Sped(c.consulta).toString(), c.gravado);
        EXPECT_TRUE(caixas.Valores().split('\n').contains("Arquivo " + nome + ", linha " + c.nota))
            << caixas.Valores().toStdString();
        EXPECT_TRUE(QFile::exists(pasta.Processado(nome)));
    }
}

// A reduction Z brought again (same printer, CRZ and day) is stored once: the same printer file twice under two
// names, in one import or in two, and one reduction Z written twice in one file. Each one left out is named with
// its file and line, the file that brought nothing new says so, and every file still reaches "Processado". In
// every form of the filing: the consolidated form of EFD Contribuições, whose registers name no reduction Z,
// knows them from what its consolidations took.
TEST_F(ImportacaoECFTest, AReductionZBroughtAgainIsStoredOnceAndNamed)
{
    // kArquivoICMS's first day (lines 5 to 13) written again after the second.
    const QStringList duasVezes = kArquivoICMS + kArquivoICMS.mid(4, 9);
    const QString z125 = "valor \"125\": redução Z da impressora BE0919 de 01/03/2024 ";
    const QString z126 = "valor \"126\": redução Z da impressora BE0919 de 02/03/2024 ";
    const QString c405 = "registro C405, campo CRZ: redução Z da impressora BE0919 de … ";
    // Files are named "<form><case>a.txt" and so on; "@" below stands for "<form><case>".
    const struct {
        const char* nome;
        std::vector<QStringList> importacoes;  // the files of each import, all kArquivoICMS but "c"
        QStringList notas;                     // of the last import, about reductions Z
        QString resumo;                        // in the last closing report
    } casos[] = {
        {"dois nomes numa importação", {{"a", "b"}},
         {c405 + "repetida (arquivo @a.txt, linha …): não gravada de novo (2 linhas de um arquivo)",
          "    Arquivo @b.txt, linha 5, " + z125 + "repetida (arquivo @a.txt, linha 5): não gravada de novo",
          "    Arquivo @b.txt, linha 14, " + z126 + "repetida (arquivo @a.txt, linha 14): não gravada de novo"},
         "- @b.txt: estabelecimento 12.345.678/0001-95; dias 01/03/2024 a 02/03/2024 (2 reduções Z); nenhum "
         "registro novo; reduções Z repetidas, não gravadas de novo: 2."},
        {"dois nomes em duas importações", {{"a"}, {"b"}},
         {c405 + "já está na escrituração: não gravada de novo (2 linhas de um arquivo)",
          "    Arquivo @b.txt, linha 5, " + z125 + "já está na escrituração: não gravada de novo",
          "    Arquivo @b.txt, linha 14, " + z126 + "já está na escrituração: não gravada de novo"},
         "Nenhum registro novo foi importado: os arquivos só trazem o que a escrituração já tem.\n- @b.txt: "
         "estabelecimento 12.345.678/0001-95; dias 01/03/2024 a 02/03/2024 (2 reduções Z); nenhum registro novo; "
         "reduções Z repetidas, não gravadas de novo: 2."},
        {"uma redução Z duas vezes no arquivo", {{"c"}},
         {"Arquivo @c.txt, linha 16 - registro C405, campo CRZ, " + z125 +
          "repetida (arquivo @c.txt, linha 5): não gravada de novo"},
         "reduções Z repetidas, não gravadas de novo: 1."},
    };
    // EFD ICMS/IPI (0), and EFD Contribuições in its individual (2) and consolidated (1) forms.
    for (const int forma : {0, 2, 1}) {
        for (size_t k = 0; k < std::size(casos); ++k) {
            const auto& c = casos[k];
            SCOPED_TRACE(std::string(c.nome) + ", forma " + std::to_string(forma));
            const QString prefixo = QString("%1%2").arg(forma).arg(k);
            const int id = Arquivo(forma == 0 ? 1 : 0, 0);
            if (forma > 0)
                Estabelecimento(id, 99500 + id, "12345678000195", forma);
            else  // a layout of E116: ICMS to pay without its obligation is named
                Exec(kSpedConn, QString("UPDATE REGISTRO0000 SET COD_VER = '017' WHERE Registro0000Id = %1").arg(id));
            ASSERT_NO_FATAL_FAILURE(Selecionar(id));
            TCaixas caixas;
            for (const QStringList& importacao : c.importacoes) {
                QStringList nomes;
                for (const QString& n : importacao) {
                    nomes << prefixo + n + ".txt";
                    Escrever(nomes.last(), n == "c" ? duasVezes : kArquivoICMS);
                }
                Importar(nomes);
            }
            for (const auto& m : caixas.Lista)
                ASSERT_NE(m.Icon, TMsgIcon::Error) << m.Text.toStdString();
            // Every reduction Z once: the debits of block E and the PIS of block C are not doubled.
            if (forma == 0) {
                EXPECT_EQ(Conta(QString("SELECT COUNT(*) FROM REGISTROC405 Z JOIN REGISTROC400 A ON A.RegistroC400Id "
                                        "= Z.RegistroC400Id JOIN REGISTROC001 P ON P.RegistroC001Id = "
                                        "A.RegistroC001Id WHERE P.Registro0000Id = %1").arg(id)),
                          2);
                EXPECT_EQ(Sped(QString("SELECT SUM(VL_TOT_DEBITOS) FROM REGISTROE100 WHERE Registro0000Id = %1")
                                   .arg(id)).toDouble(),
                          216.0);
                // The block E the import recalculated owes ICMS without its obligation: its report says so.
                EXPECT_EQ(caixas.Entradas("registro E116, campo VL_OR").size(), 1) << caixas.Valores().toStdString();
            } else if (forma == 2) {
                EXPECT_EQ(Conta(QString("SELECT COUNT(*) FROM REGISTROC405 Z JOIN REGISTROC400 A ON A.RegistroC400Id "
                                        "= Z.RegistroC400Id JOIN REGISTROC001 P ON P.RegistroC001Id = "
                                        "A.RegistroC001Id JOIN REGISTROC010 E ON E.RegistroC010Id = "
                                        "P.RegistroC010Id WHERE E.Registro0000Id = %1").arg(id)),
                          2);
                EXPECT_EQ(Sped(QString("SELECT SUM(I.VL_PIS) FROM REGISTROC481 I JOIN REGISTROC405 Z ON "
                                       "Z.RegistroC405Id = I.RegistroC405Id JOIN REGISTROC400 A ON A.RegistroC400Id "
                                       "= Z.RegistroC400Id JOIN REGISTROC001 P ON P.RegistroC001Id = "
                                       "A.RegistroC001Id JOIN REGISTROC010 E ON E.RegistroC010Id = "
                                       "P.RegistroC010Id WHERE E.Registro0000Id = %1").arg(id)).toDouble(),
                          0.54);
            } else {
                EXPECT_EQ(Sped(QString("SELECT SUM(I.VL_ITEM) FROM REGISTROC491 I JOIN REGISTROC490 C ON "
                                       "C.RegistroC490Id = I.RegistroC490Id JOIN REGISTROC010 E ON "
                                       "E.RegistroC010Id = C.RegistroC010Id WHERE E.Registro0000Id = %1").arg(id))
                              .toDouble(),
                          45.9);
            }
            EXPECT_EQ(caixas.Entradas("registro C405"), QStringList(c.notas).replaceInStrings("@", prefixo));
            EXPECT_TRUE(caixas.Resumo().Text.contains(QString(c.resumo).replace("@", prefixo)))
                << caixas.Resumo().Text.toStdString();
            EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Warning);
            for (const QStringList& importacao : c.importacoes)
                for (const QString& n : importacao)
                    EXPECT_TRUE(QFile::exists(pasta.Processado(prefixo + n + ".txt"))) << n.toStdString();
        }
    }
}

TEST_F(ImportacaoECFTest, ContribuicoesIndividualFormSumsPisAndCofinsPerItemOfEachReductionZ)
{
    const int id = Arquivo(0, 0);
    Exec(kSpedConn, QString("INSERT INTO REGISTRO0140 (Registro0140Id, EMPRESA_CONTROLE, Registro0000Id, COD_EST, "
                            "NOME, CNPJ, UF) VALUES (99501, 1, %1, '1', 'Loja', '12345678000195', 'SP')").arg(id));
    Exec(kSpedConn, "INSERT INTO REGISTRO0200 (EMPRESA_CONTROLE, Registro0140Id, COD_ITEM, DESCR_ITEM, COD_BARRA, "
                    "UNID_INV, TIPO_ITEM, ALIQ_ICMS) VALUES (1, 99501, 'LOJA-1', 'Item da loja', '', 'UN', '00', 18)");
    Selecionar(id);
    Escrever("caixa.txt", kArquivoContribuicoes);
    TCaixas caixas;
    Importar("caixa.txt");
    for (const auto& m : caixas.Lista)
        EXPECT_NE(m.Icon, TMsgIcon::Error) << m.Text.toStdString();

    // No C010 before: one is created for the individual form.
    EXPECT_EQ(Coluna(QString("SELECT CONCAT(CNPJ, ':', IND_ESCRI) FROM REGISTROC010 WHERE Registro0000Id = %1")
                         .arg(id)),
              "12345678000195:2");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC400"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC405"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC490"), 0);
    // First reduction Z: the ERP item of two coupons summed in one row, the establishment's item with the
    // company's ECF CST and rate, the unknown item nowhere. The second reduction Z has no coupons.
    EXPECT_EQ(Coluna("SELECT CONCAT(CAST(Z.CRZ AS DOUBLE), ':', I.COD_ITEM, ':', I.CST_PIS, ':', I.VL_ITEM, ':', I.VL_BC_PIS, "
                     "':', CAST(I.ALIQ_PIS AS DOUBLE), ':', I.VL_PIS) FROM REGISTROC481 I JOIN REGISTROC405 Z ON "
                     "Z.RegistroC405Id = I.RegistroC405Id ORDER BY I.COD_ITEM"),
              "125:7891000100103:01:55.9000:55.9000:1.65:0.3700|125:LOJA-1:02:5.0000:5.0000:0.65:0.0300");
    EXPECT_EQ(Coluna("SELECT CONCAT(COD_ITEM, ':', CST_COFINS, ':', VL_ITEM, ':', VL_BC_COFINS, ':', "
                     "CAST(ALIQ_COFINS AS DOUBLE), ':', VL_COFINS) FROM REGISTROC485 ORDER BY COD_ITEM"),
              "7891000100103:01:55.9000:55.9000:7.6:1.6800|LOJA-1:02:5.0000:5.0000:3:0.1500");
    // The ERP item of the file joined the establishment's items.
    EXPECT_EQ(Coluna("SELECT COD_ITEM FROM REGISTRO0200 WHERE Registro0140Id = 99501 ORDER BY COD_ITEM"),
              "7891000100103|LOJA-1");
    EXPECT_EQ(Sped(QString("SELECT RegistroC001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)).toInt(),
              0);
    EXPECT_TRUE(QFile::exists(pasta.Processado("caixa.txt")));
    // The unknown item is not lost in silence: the report names it, with its file and line.
    EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Warning);
    EXPECT_TRUE(caixas.Resumo().Text.endsWith(":\n- caixa.txt, linha 12: item DESCONHECIDO"))
        << caixas.Resumo().Text.toStdString();
    EXPECT_TRUE(caixas.Resumo().Text.startsWith(
        "Arquivos importados:\n- caixa.txt: estabelecimento 12.345.678/0001-95; dias 01/03/2024 a 01/03/2024 (2 "
        "reduções Z); gravados 0200: 1, C400: 2, C405: 2, C481: 2, C485: 2."))
        << caixas.Resumo().Text.toStdString();

    // Yes on the next import: the filing's coupon registers are replaced, not added to, and the same file gives
    // the same rows: LOJA-1, which the establishment alone knows, is still there for the new coupons.
    caixas.Resposta = mrYes;
    Escrever("outra.txt", kArquivoContribuicoes);
    Importar("outra.txt");
    const QString porImpressora = "SELECT CONCAT(A.ECF_FAB, ':', COUNT(*)) FROM REGISTROC405 Z JOIN REGISTROC400 A "
                                  "ON A.RegistroC400Id = Z.RegistroC400Id GROUP BY A.RegistroC400Id ORDER BY "
                                  "A.ECF_FAB";
    EXPECT_EQ(Coluna(porImpressora), "BE0919:1|BE0920:1");
    EXPECT_EQ(Coluna("SELECT CONCAT(COD_ITEM, ':', VL_ITEM) FROM REGISTROC481 ORDER BY COD_ITEM"),
              "7891000100103:55.9000|LOJA-1:5.0000");
    EXPECT_EQ(Coluna("SELECT COD_ITEM FROM REGISTRO0200 WHERE Registro0140Id = 99501 ORDER BY COD_ITEM"),
              "7891000100103|LOJA-1");

    // No, with the printers' next day: its reductions Z join the printers' C400, each with its own C481.
    caixas.Resposta = mrNo;
    QStringList diaSeguinte = kArquivoContribuicoes;
    diaSeguinte.replaceInStrings("|01032024|", "|02032024|");
    Escrever("dia2.txt", diaSeguinte);
    Importar("dia2.txt");
    EXPECT_EQ(Coluna(porImpressora), "BE0919:2|BE0920:2");
    EXPECT_EQ(Coluna("SELECT CONCAT(Z.DT_DOC, ':', I.COD_ITEM, ':', I.VL_ITEM) FROM REGISTROC481 I JOIN REGISTROC405 "
                     "Z ON Z.RegistroC405Id = I.RegistroC405Id ORDER BY Z.DT_DOC, I.COD_ITEM"),
              "2024-03-01:7891000100103:55.9000|2024-03-01:LOJA-1:5.0000|2024-03-02:7891000100103:55.9000|"
              "2024-03-02:LOJA-1:5.0000");
}

TEST_F(ImportacaoECFTest, ContribuicoesFilingWithoutCouponFormTakesOnlyTheItems)
{
    const int id = Arquivo(0, 0);
    Exec(kSpedConn, QString("INSERT INTO REGISTRO0140 (Registro0140Id, EMPRESA_CONTROLE, Registro0000Id, COD_EST, "
                            "NOME, CNPJ, UF) VALUES (99501, 1, %1, '1', 'Loja', '12345678000195', 'SP')").arg(id));
    Exec(kSpedConn, QString("INSERT INTO REGISTROC010 (EMPRESA_CONTROLE, Registro0000Id, CNPJ, IND_ESCRI) VALUES "
                            "(1, %1, '12345678000195', 0)").arg(id));
    Selecionar(id);
    Escrever("caixa.txt", kArquivoContribuicoes);
    TCaixas caixas;
    Importar("caixa.txt");
    for (const auto& m : caixas.Lista)
        EXPECT_NE(m.Icon, TMsgIcon::Error) << m.Text.toStdString();
    EXPECT_EQ(Coluna("SELECT COD_ITEM FROM REGISTRO0200 WHERE Registro0140Id = 99501"), "7891000100103");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC400") + Conta("SELECT COUNT(*) FROM REGISTROC490"), 0);
    EXPECT_EQ(Sped(QString("SELECT RegistroC001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)).toInt(),
              1);
}

TEST_F(ImportacaoECFTest, ContribuicoesFilingWithoutEstablishmentIsRefusedWithNothingStored)
{
    const int id = Arquivo(0, 0);
    Selecionar(id);
    Escrever("caixa.txt", kArquivoContribuicoes);
    TCaixas caixas;
    Importar("caixa.txt");
    ASSERT_FALSE(caixas.Lista.empty());
    EXPECT_EQ(caixas.Lista.back().Icon, TMsgIcon::Error);
    EXPECT_TRUE(caixas.Lista.back().Text.contains("0140")) << caixas.Lista.back().Text.toStdString();
    EXPECT_FALSE(caixas.Perguntou());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC010"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTRO0200"), 0);
    EXPECT_TRUE(QFile::exists(pasta.Arquivo("caixa.txt")));
}

TEST_F(ImportacaoECFTest, ContribuicoesConsolidatedFormGivesOneC490PerModelAndPeriodWithItsItemTotals)
{
    const int id = Arquivo(0, 0);
    Exec(kSpedConn, QString("INSERT INTO REGISTRO0140 (Registro0140Id, EMPRESA_CONTROLE, Registro0000Id, COD_EST, "
                            "NOME, CNPJ, UF) VALUES (99501, 1, %1, '1', 'Loja', '12345678000195', 'SP')").arg(id));
    Exec(kSpedConn, "INSERT INTO REGISTRO0200 (EMPRESA_CONTROLE, Registro0140Id, COD_ITEM, DESCR_ITEM, UNID_INV) "
                    "VALUES (1, 99501, 'LOJA-1', 'Item da loja', 'UN')");
    Exec(kSpedConn, QString("INSERT INTO REGISTROC010 (EMPRESA_CONTROLE, Registro0000Id, CNPJ, IND_ESCRI) VALUES "
                            "(1, %1, '12345678000195', 1)").arg(id));
    Selecionar(id);
    Escrever("caixa.txt", kArquivoContribuicoes);
    TCaixas caixas;
    Importar("caixa.txt");
    for (const auto& m : caixas.Lista)
        EXPECT_NE(m.Icon, TMsgIcon::Error) << m.Text.toStdString();

    // Both printers are of model 2D: one consolidation of the period, which the register knows by its dates and
    // model alone.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC400"), 0);
    const QString consolidacoes = "SELECT CONCAT(COD_MOD, ':', DT_DOC_INI, ':', DT_DOC_FIN) FROM REGISTROC490 ORDER "
                                  "BY RegistroC490Id";
    EXPECT_EQ(Coluna(consolidacoes), "2D:2024-03-01:2024-03-31");
    // The establishment's item outside the ERP: the company's CST and rate, no CFOP (not the product before it).
    const QString c491 = "SELECT CONCAT(P.COD_MOD, ':', I.COD_ITEM, ':', I.CST_PIS, ':', COALESCE(I.CFOP, ''), ':', "
                         "I.VL_ITEM, ':', CAST(I.ALIQ_PIS AS DOUBLE), ':', I.VL_PIS) FROM REGISTROC491 I JOIN "
                         "REGISTROC490 P ON P.RegistroC490Id = I.RegistroC490Id ORDER BY P.RegistroC490Id, I.COD_ITEM";
    EXPECT_EQ(Coluna(c491), "2D:7891000100103:01:5102:65.9000:1.65:0.4300|2D:LOJA-1:02::5.0000:0.65:0.0300");
    EXPECT_EQ(Coluna("SELECT CONCAT(COD_ITEM, ':', CST_COFINS, ':', VL_BC_COFINS, ':', VL_COFINS) FROM "
                     "REGISTROC495 ORDER BY RegistroC495Id"),
              "7891000100103:01:65.9000:1.9800|LOJA-1:02:5.0000:0.1500");
    EXPECT_EQ(Sped(QString("SELECT RegistroC001IND_MOV FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)).toInt(),
              0);
    EXPECT_TRUE(caixas.Resumo().Text.endsWith(":\n- caixa.txt, linha 8: item DESCONHECIDO"))
        << caixas.Resumo().Text.toStdString();
    EXPECT_TRUE(caixas.Resumo().Text.contains("gravados 0200: 1, C490: 1, C491: 2, C495: 2."))
        << caixas.Resumo().Text.toStdString();

    // No, with the next day of the printers, the second now of model 02: the 2D totals grow, the 02 printer
    // gets a consolidation of its own.
    QStringList diaSeguinte = kArquivoContribuicoes;
    diaSeguinte.replaceInStrings("|01032024|", "|02032024|");
    diaSeguinte.replaceInStrings("|C400|2D|MP-4200 TH FI|BE0920|", "|C400|02|MP-4200 TH FI|BE0920|");
    Escrever("dia2.txt", diaSeguinte);
    Importar("dia2.txt");
    EXPECT_EQ(Coluna(consolidacoes), "2D:2024-03-01:2024-03-31|02:2024-03-01:2024-03-31");
    EXPECT_EQ(Coluna(c491), "2D:7891000100103:01:5102:111.8000:1.65:0.7300|2D:LOJA-1:02::10.0000:0.65:0.0600|"
                            "02:7891000100103:01:5102:20.0000:1.65:0.1300");

    // A third day whose items the consolidations all have only adds to their rows: it is told as such, not as a
    // file with nothing new.
    QStringList terceiroDia = kArquivoContribuicoes;
    terceiroDia.replaceInStrings("|01032024|", "|03032024|");
    Escrever("dia3.txt", terceiroDia);
    Importar("dia3.txt");
    EXPECT_TRUE(caixas.Resumo().Text.startsWith(
        "Arquivos importados:\n- dia3.txt: estabelecimento 12.345.678/0001-95; dias 03/03/2024 a 03/03/2024 (2 "
        "reduções Z); valores somados a registros existentes: 6.\n"))
        << caixas.Resumo().Text.toStdString();
    EXPECT_EQ(Coluna(consolidacoes), "2D:2024-03-01:2024-03-31|02:2024-03-01:2024-03-31");
}

// The consolidated form keeps, under each C490, the reductions Z whose values it took. The same printer files
// brought again under another name, one printer now of another model, add nothing to C491 and C495, to block M or
// to the consolidations, and are named; "Yes" takes what the consolidations took with them, so the same files then
// count once; deleting the filing takes those rows too.
TEST_F(ImportacaoECFTest, ContribuicoesConsolidatedFormCountsAReductionZBroughtAgainOnce)
{
    const int id = Arquivo(0, 0);
    // Non-cumulative: the contributions of block M are worked out from the consolidations.
    Exec(kSpedConn, QString("UPDATE REGISTRO0000 SET Registro0110COD_INC_TRIB = 1 WHERE Registro0000Id = %1").arg(id));
    Estabelecimento(id, 99501, "12345678000195", 1);
    Exec(kSpedConn, "INSERT INTO REGISTRO0200 (EMPRESA_CONTROLE, Registro0140Id, COD_ITEM, DESCR_ITEM, UNID_INV) "
                    "VALUES (1, 99501, 'LOJA-1', 'Item da loja', 'UN')");
    Selecionar(id);
    TCaixas caixas;
    Escrever("caixa.txt", kArquivoContribuicoes);
    Importar("caixa.txt");
    for (const auto& m : caixas.Lista)
        ASSERT_NE(m.Icon, TMsgIcon::Error) << m.Text.toStdString();

    const QString tomadas = "SELECT CONCAT(C.COD_MOD, ':', Z.ECF_FAB, ':', CAST(Z.CRZ AS DOUBLE), ':', Z.DT_DOC) "
                            "FROM REDUCAOZIMPORTADA Z JOIN REGISTROC490 C ON C.RegistroC490Id = Z.RegistroC490Id "
                            "ORDER BY Z.ECF_FAB, Z.DT_DOC";
    EXPECT_EQ(Coluna(tomadas), "2D:BE0919:125:2024-03-01|2D:BE0920:80:2024-03-01");
    const QString consolidacoes = "SELECT CONCAT(COD_MOD, ':', DT_DOC_INI, ':', DT_DOC_FIN) FROM REGISTROC490 ORDER "
                                  "BY RegistroC490Id";
    const QString c491 = "SELECT CONCAT(P.COD_MOD, ':', I.COD_ITEM, ':', I.VL_ITEM, ':', I.VL_PIS) FROM "
                         "REGISTROC491 I JOIN REGISTROC490 P ON P.RegistroC490Id = I.RegistroC490Id ORDER BY "
                         "P.RegistroC490Id, I.COD_ITEM";
    const QString c495 = "SELECT CONCAT(COD_ITEM, ':', VL_ITEM, ':', VL_COFINS) FROM REGISTROC495 ORDER BY COD_ITEM";
    // The month's contributions of block M, rebuilt from the consolidations.
    const QString blocoM = QString("SELECT CONCAT(I.COD_CONT, ':', I.VL_REC_BRT, ':', "
                                   "I.VL_BC_CONT, ':', I.VL_CONT_APUR) FROM REGISTROM210 I JOIN REGISTROM200 M ON "
                                   "M.RegistroM200Id = I.RegistroM200Id WHERE M.Registro0000Id = %1 ORDER BY "
                                   "I.COD_CONT, I.VL_REC_BRT").arg(id);
    const QString antes491 = Coluna(c491), antes495 = Coluna(c495), antesM = Coluna(blocoM);
    ASSERT_EQ(antes491, "2D:7891000100103:65.9000:0.4300|2D:LOJA-1:5.0000:0.0300");
    ASSERT_EQ(antesM, "01:65.9000:65.9000:1.0900|02:5.0000:5.0000:0.0300");
    // The filing as one import of the file leaves it; no row of a deleted C490 left over.
    const auto contadoUmaVez = [&] {
        EXPECT_EQ(Coluna(consolidacoes), "2D:2024-03-01:2024-03-31");
        EXPECT_EQ(Coluna(c491), antes491);
        EXPECT_EQ(Coluna(c495), antes495);
        EXPECT_EQ(Coluna(blocoM), antesM);
        EXPECT_EQ(Coluna(tomadas), "2D:BE0919:125:2024-03-01|2D:BE0920:80:2024-03-01");
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM REDUCAOZIMPORTADA"), 2);
    };

    // No, the same files under another name, the second printer now written as of model 02.
    QStringList outroModelo = kArquivoContribuicoes;
    outroModelo.replaceInStrings("|C400|2D|MP-4200 TH FI|BE0920|", "|C400|02|MP-4200 TH FI|BE0920|");
    Escrever("de_novo.txt", outroModelo);
    Importar("de_novo.txt");
    contadoUmaVez();
    EXPECT_EQ(caixas.Resumo().Icon, TMsgIcon::Warning);
    // Nor are the unknown items of those reductions Z listed again.
    EXPECT_EQ(caixas.Resumo().Text,
              "Nenhum registro novo foi importado: os arquivos só trazem o que a escrituração já tem.\n- de_novo.txt: "
              "estabelecimento 12.345.678/0001-95; dias 01/03/2024 a 01/03/2024 (2 reduções Z); nenhum registro "
              "novo; reduções Z repetidas, não gravadas de novo: 2.");
    EXPECT_EQ(caixas.Entradas("registro C405"),
              QStringList({"Arquivo de_novo.txt, linha 4 - registro C405, campo CRZ, valor \"125\": redução Z da "
                           "impressora BE0919 de 01/03/2024 já está na escrituração: não gravada de novo",
                           "Arquivo de_novo.txt, linha 16 - registro C405, campo CRZ, valor \"80\": redução Z da "
                           "impressora BE0920 de 01/03/2024 já está na escrituração: não gravada de novo"}));
    EXPECT_TRUE(QFile::exists(pasta.Processado("de_novo.txt")));

    // Yes: the consolidations of those days go with what they took, and the same file counts once again.
    caixas.Resposta = mrYes;
    Escrever("sim.txt", kArquivoContribuicoes);
    Importar("sim.txt");
    contadoUmaVez();
    EXPECT_TRUE(caixas.Resumo().Text.contains("- sim.txt: estabelecimento 12.345.678/0001-95; dias 01/03/2024 a "
                                              "01/03/2024 (2 reduções Z); gravados C490: 1, C491: 2, C495: 2."))
        << caixas.Resumo().Text.toStdString();

    // And No after it still finds them.
    caixas.Resposta = mrNo;
    Escrever("outra_vez.txt", kArquivoContribuicoes);
    Importar("outra_vez.txt");
    contadoUmaVez();
    EXPECT_TRUE(caixas.Resumo().Text.contains("reduções Z repetidas, não gravadas de novo: 2."))
        << caixas.Resumo().Text.toStdString();

    // The filing deleted from the main window: what its consolidations took goes with them.
    caixas.Resposta = mrYes;
    Selecionar(id);
    janela->btnExcluir->click();
    EXPECT_EQ(Conta(QString("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0000Id = %1").arg(id)), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTROC490"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REDUCAOZIMPORTADA"), 0);
}

// A consolidation whose values no kept day accounts for (generated before the days were kept, or typed in the
// editor): "Yes" told before the question that its values go without coming back when its period has days the
// files do not bring, and, when they bring every day of it, what it sums beyond what the files bring for those
// days (it names no printer: the ERP's coupons of other devices may be in it); nothing when they bring it all.
TEST_F(ImportacaoECFTest, ContribuicoesConsolidationWithoutKeptDaysIsToldWhenItsPeriodIsNotBroughtWhole)
{
    // The file's day sums 79,90 in its totalisers' items (C425).
    const struct {
        const char* fim;  // of the consolidation, which starts on the file's day
        const char* soma;  // of its C491
        QString aviso;    // its line before the question; empty: no box
    } casos[] = {
        {"2024-03-02", "1234.5",
         QString::fromUtf8("- C490 de 01/03/2024 a 02/03/2024 (modelo 2D, estabelecimento 12.345.678/0001-95), que "
                           "soma 1.234,50 nos C491: vão sem voltar 1.234,50, valores sem dia registrado (1.234,50).")},
        {"2024-03-01", "1234.5",
         QString::fromUtf8("- C490 de 01/03/2024 a 01/03/2024 (modelo 2D, estabelecimento 12.345.678/0001-95), que "
                           "soma 1.234,50 nos C491: vão sem voltar 1.154,60, valores que os arquivos não trazem, de "
                           "impressoras que a escrituração não registra (1.154,60).")},
        {"2024-03-01", "79.9", QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.fim) + " " + c.soma);
        const int id = Arquivo(0, 0);
        Estabelecimento(id, 99500 + id, "12345678000195", 1);
        Exec(kSpedConn, QString("INSERT INTO REGISTROC001 (EMPRESA_CONTROLE, RegistroC010Id, IND_MOV) SELECT 1, "
                                "RegistroC010Id, 0 FROM REGISTROC010 WHERE Registro0000Id = %1").arg(id));
        Exec(kSpedConn, QString("INSERT INTO REGISTROC490 (EMPRESA_CONTROLE, RegistroC001Id, RegistroC010Id, "
                                "DT_DOC_INI, DT_DOC_FIN, COD_MOD) SELECT 1, P.RegistroC001Id, P.RegistroC010Id, "
                                "'2024-03-01', '%2', '2D' FROM REGISTROC001 P JOIN REGISTROC010 E ON "
                                "E.RegistroC010Id = P.RegistroC010Id WHERE E.Registro0000Id = %1").arg(id).arg(c.fim));
        Exec(kSpedConn, QString("INSERT INTO REGISTROC491 (EMPRESA_CONTROLE, RegistroC490Id, COD_ITEM, CST_PIS, "
                                "VL_ITEM) SELECT 1, MAX(RegistroC490Id), 'ANTIGO', '01', %1 FROM REGISTROC490")
                            .arg(c.soma));
        ASSERT_NO_FATAL_FAILURE(Selecionar(id));
        const QString nome = QString("sem_dias_%1.txt").arg(id);
        Escrever(nome, kArquivoContribuicoes);
        TCaixas caixas;
        Importar(nome);
        ASSERT_TRUE(caixas.Perguntou()) << caixas.Textos().join(" / ").toStdString();
        const QStringList textos = caixas.Textos();
        const qsizetype pergunta = textos.indexOf("Excluir registros do cupom fiscal existentes ?");
        if (c.aviso.isEmpty()) {
            EXPECT_EQ(pergunta, 0) << textos.join(" / ").toStdString();
            continue;
        }
        ASSERT_EQ(pergunta, 1) << textos.join(" / ").toStdString();
        EXPECT_EQ(caixas.Lista[0].Icon, TMsgIcon::Warning);
        EXPECT_EQ(textos[0].split('\n').filter(QRegularExpression("^- C490 ")), QStringList{c.aviso});
    }
}

// Two establishments, each with its own printers: a file goes to the establishment of its CNPJ, and "Yes"
// replaces that establishment's coupons only, and deletes the unused items of that establishment only.
TEST_F(ImportacaoECFTest, ContribuicoesYesKeepsTheOtherEstablishmentsCoupons)
{
    const int id = Arquivo(0, 0);
    Estabelecimento(id, 99501, "12345678000195", 2);
    Estabelecimento(id, 99502, "98765432000198", 2);
    Exec(kSpedConn, "INSERT INTO REGISTRO0200 (EMPRESA_CONTROLE, Registro0140Id, COD_ITEM, DESCR_ITEM) VALUES "
                    "(1, 99501, 'SOBRA-1', 'sem uso'), (1, 99502, 'SOBRA-2', 'sem uso'), (1, 99502, 'NOTA-2', "
                    "'de uma nota')");
    // The second establishment's invoice item.
    Exec(kSpedConn, "INSERT INTO REGISTROC100 (RegistroC100Id, EMPRESA_CONTROLE, RegistroC010Id, NUM_DOC) SELECT "
                    "99501, 1, RegistroC010Id, '1' FROM REGISTROC010 WHERE CNPJ = '98765432000198'");
    Exec(kSpedConn, "INSERT INTO REGISTROC170 (EMPRESA_CONTROLE, RegistroC100Id, COD_ITEM) VALUES (1, 99501, 'NOTA-2')");
    Selecionar(id);
    QStringList loja2 = kArquivoContribuicoes;
    loja2.replaceInStrings("|12345678000195|", "|98765432000198|");
    Escrever("loja1.txt", kArquivoContribuicoes);
    Escrever("loja2.txt", loja2);
    TCaixas caixas;
    Importar({"loja1.txt", "loja2.txt"});
    const QString porEstabelecimento =
        "SELECT CONCAT(E.CNPJ, ':', COUNT(*)) FROM REGISTROC405 Z JOIN REGISTROC400 A ON A.RegistroC400Id = "
        "Z.RegistroC400Id JOIN REGISTROC001 P ON P.RegistroC001Id = A.RegistroC001Id JOIN REGISTROC010 E ON "
        "E.RegistroC010Id = P.RegistroC010Id GROUP BY E.CNPJ ORDER BY E.CNPJ";
    EXPECT_EQ(Coluna(porEstabelecimento), "12345678000195:2|98765432000198:2");
    const QString itens = "SELECT CONCAT(Registro0140Id, ':', COD_ITEM) FROM REGISTRO0200 ORDER BY Registro0140Id, "
                          "COD_ITEM";
    EXPECT_EQ(Coluna(itens), "99501:7891000100103|99501:SOBRA-1|99502:7891000100103|99502:NOTA-2|99502:SOBRA-2");
    EXPECT_TRUE(caixas.Resumo().Text.contains("- loja2.txt: estabelecimento 98.765.432/0001-98;"))
        << caixas.Resumo().Text.toStdString();
    const QString c481Loja1 = "SELECT CONCAT(I.COD_ITEM, ':', I.VL_ITEM) FROM REGISTROC481 I JOIN REGISTROC405 Z "
                              "ON Z.RegistroC405Id = I.RegistroC405Id JOIN REGISTROC400 A ON A.RegistroC400Id "
                              "= Z.RegistroC400Id JOIN REGISTROC001 P ON P.RegistroC001Id = A.RegistroC001Id "
                              "JOIN REGISTROC010 E ON E.RegistroC010Id = P.RegistroC010Id WHERE E.CNPJ = "
                              "'12345678000195' ORDER BY I.RegistroC481Id";
    const QString antes = Coluna(c481Loja1);
    ASSERT_FALSE(antes.isEmpty());

    // The second establishment's printers again, replacing: the first's coupons stay as they were, and so does
    // its unused item; the second's unused item goes, the item of its invoice stays.
    caixas.Resposta = mrYes;
    Escrever("loja2_de_novo.txt", loja2);
    Importar("loja2_de_novo.txt");
    EXPECT_EQ(Coluna(porEstabelecimento), "12345678000195:2|98765432000198:2");
    EXPECT_EQ(Coluna(c481Loja1), antes);
    EXPECT_EQ(Coluna(itens), "99501:7891000100103|99501:SOBRA-1|99502:7891000100103|99502:NOTA-2");
}

// Another user's work meets the import on the coupons it writes, and the server undoes the import (a deadlock): the
// user is told so, with no line of the files named, nothing is stored and the file is not moved.
TEST_F(ImportacaoECFTest, ADeadlockWithAnotherUserIsToldAndNothingIsImported)
{
    const int id = Arquivo(1, 0);
    Selecionar(id);
    TCaixas caixas;
    Escrever("antes.txt", kArquivoICMS);
    Importar("antes.txt");
    const QString reducoes = Coluna("SELECT DT_DOC FROM REGISTROC405 ORDER BY DT_DOC");
    QStringList linhas = kArquivoICMS;
    linhas.replaceInStrings("|C405|02032024|", "|C405|05032024|");
    Escrever("depois.txt", linhas);
    caixas.Resposta = mrNo;  // the coupons of the earlier import stay: the import's first write is its coupons
    caixas.Lista.clear();
    // The other user holds the reductions Z and asks for the filing once the import holds it.
    ConnectionParams p;
    p.Socket = vireo::test::serverSocket();
    p.Database = sped;
    p.User = "root";
    const QString filing = QString("SELECT 1 FROM REGISTRO0000 WHERE Registro0000Id = %1 FOR UPDATE").arg(id);
    SessaoRival rival(p, "SELECT * FROM REGISTROC405 FOR UPDATE", filing, 5000, filing + " SKIP LOCKED");
    ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();
    Importar("depois.txt");

    EXPECT_EQ(rival.Terminar(), QString());
    ASSERT_FALSE(caixas.Lista.empty());
    EXPECT_TRUE(caixas.Resumo().Text.startsWith(
        QString::fromUtf8("Erro ao gravar os registros dos arquivos. Nada foi importado.\n\nOutro usuário alterava os "
                          "mesmos dados do banco de dados \"%1\" ao mesmo tempo")
            .arg(sped)))
        << caixas.Resumo().Text.toStdString();
    EXPECT_EQ(Coluna("SELECT DT_DOC FROM REGISTROC405 ORDER BY DT_DOC"), reducoes);
    EXPECT_TRUE(QFile::exists(pasta.Arquivo("depois.txt")));
    EXPECT_FALSE(QFile::exists(pasta.Processado("depois.txt")));
}

} // namespace

