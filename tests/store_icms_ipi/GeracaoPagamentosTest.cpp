// Utility bills among the paid payables (C500/C590, D500/D590, both in block E) and the complements of
// invoices (C110, C115, C116) in a generated EFD ICMS/IPI filing; values worked out by hand from the fixtures.
#include "GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "store_common/AjusteCampos.h"
#include "store_common/GeracaoApoio.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <gtest/gtest.h>

#include <tuple>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const TDateTime kInicio = EncodeDate(2024, 4, 1);
const TDateTime kFim = EncodeDateTime(2024, 4, 30, 23, 59, 59, 999);

// Payables of supplier 99001 paid in April 2024:
// 7001 electricity (06): no booked base, so base and ICMS are the bill's; PIS booked as 0; consumption class 2.
// 7002 water (29): booked base 0 with booked ICMS 1.50, booked CST/CFOP (1253)/rate; voltage group 14, link 2.
// 7007 water (29) booked on CFOP 1556, which gives no credit: its ICMS of 4.00 is none.
// 7003 telecommunication (22): paid 118.00 of 120.00, ICMS 30.00 on CFOP 1303 (a credit in the demo's list).
// 7006 gas (28) with codes outside their lists: those columns stay unset.
// 7004 an invoice's payable (55) and 7005 a bill paid in May: nothing.
const char* const kPagamentos[] = {
    "INSERT INTO DUPLICATA (OPERACAO, STATUS, PESSOA_CONTROLE, NF_CONTROLE, MODELODOCUMENTO, EMISSAO, "
    "ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO, VALORDESCONTO, VALORDESPESAS, VALORFORNECIMENTO, "
    "OBSERVACOES, CODOBS, ICMSBASECALCULO, ICMSVALOR, ICMSSTBASECALCULO, ICMSSTVALOR, PISVALOR, VALORPISENTRADA, "
    "COFINSVALOR, VALORREDBC, ICMSCST, CFOP, ICMSALIQUOTA, CODCONS, TPLIGACAO, CODGRUPOTENSAO) VALUES "
    "(1, 1, 99001, 7001, '06', '2024-03-28', '2024-04-10 15:30:00', 500, 500, 5, 2, 480, 'Conta de luz|abril', "
    "'OBS1', 400, 72, NULL, NULL, 3.3, 0, 15.2, 100, '000', '1253', 18, '2', NULL, NULL)",
    "INSERT INTO DUPLICATA (OPERACAO, STATUS, PESSOA_CONTROLE, NF_CONTROLE, MODELODOCUMENTO, EMISSAO, "
    "ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO, ICMSBASECALCULO, ICMSVALOR, BASECALCULOICMSENTRADA, "
    "VALORICMSENTRADA, ICMSCST, CSTICMSENTRADA, CFOP, CFOPENTRADA, ICMSALIQUOTA, ALIQUOTAICMSENTRADA, CODCONS, "
    "TPLIGACAO, CODGRUPOTENSAO) VALUES "
    "(1, 1, 99001, 7002, '29', '2024-04-01', '2024-04-12', 80, 80, 50, 9, 0, 1.5, '000', '090', '1556', '1253', "
    "18, 12, NULL, 2, '14'), "
    "(1, 1, 99001, 7007, '29', '2024-04-01', '2024-04-12', 40, 40, 20, 4, NULL, NULL, '000', NULL, '1556', NULL, "
    "20, NULL, NULL, NULL, NULL), "
    "(1, 1, 99001, 7006, '28', '2024-04-01', '2024-04-13', 60, 60, 0, 0, NULL, NULL, '040', NULL, '1253', NULL, "
    "0, NULL, '9', 4, '15')",
    "INSERT INTO DUPLICATA (OPERACAO, STATUS, PESSOA_CONTROLE, NF_CONTROLE, MODELODOCUMENTO, EMISSAO, "
    "ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO, VALORDESCONTO, VALORDESPESAS, VALORSERVICOSNT, "
    "ICMSBASECALCULO, ICMSVALOR, PISVALOR, COFINSVALOR, VALORREDBC, ICMSCST, CFOP, ICMSALIQUOTA, CODOBS, "
    "TIPOCONSUMOASSINATE) VALUES "
    "(1, 1, 99001, 7003, '22', '2024-04-02', '2024-04-15', 120, 118, 2, 0, 4, 120, 30, 0.78, 3.6, 0, '000', "
    "'1303', 25, 'TEL', 3)",
    "INSERT INTO DUPLICATA (OPERACAO, STATUS, PESSOA_CONTROLE, NF_CONTROLE, MODELODOCUMENTO, EMISSAO, "
    "ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO, ICMSCST, CFOP) VALUES "
    "(1, 1, 99001, 7004, '55', '2024-04-02', '2024-04-16', 300, 300, '000', '1102'), "
    "(1, 1, 99001, 7005, '06', '2024-04-20', '2024-05-02', 90, 90, '000', '1253')",
};

// Invoices of April 2024. Own: 9101 (model 01, customer with a CPF kept with dots, text with a delimiter, two
// active CF-e references and one other), 9102 (model 55, no text, one CF-e reference), 9103 (model 01, customer
// with a formatted CNPJ, a text). Entries: 601 (55, no text), a CT-e 57 with a text (no C100 of its own),
// 602 (55, a text).
const char* const kNotas[] = {
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, IE, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(99103, 'Cliente CPF', '987.654.321.00', '90.123.456', 1, 0, 1), "
    "(99104, 'Cliente CNPJ', '12.345.678/0001-90', NULL, 1, 0, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "ENTREGA, STATUS) VALUES (99103, 'Rua C', '1', 'Centro', 990, 990, 1, 1), "
    "(99104, 'Rua D', '2', 'Centro', 990, 990, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, VALORNF, "
    "MERCADORIASVALOR, INFORMACOESCOMPLEMENTARES, MENSAGEM_SISTEMA) VALUES "
    "(99101, 3, 0, 3, 1, 0, 99103, 9902, 'Venda', '01', '1', 9101, NULL, '2024-04-03 09:00:00', 100, 100, "
    "'  Pedido 55 | entrega  ', 'Documento emitido por ME'), "
    "(99102, 3, 0, 3, 1, 0, 99002, 9902, 'Venda', '55', '1', 9102, NULL, '2024-04-04 09:00:00', 100, 100, NULL, "
    "NULL), "
    "(99103, 3, 0, 3, 1, 0, 99104, 9902, 'Venda', '01', '1', 9103, NULL, '2024-04-05 09:00:00', 100, 100, NULL, "
    "'Sem valor comercial'), "
    "(99111, 0, 0, 1, 1, 1, 99001, 9901, 'Compra', '55', '1', 601, NULL, '2024-04-06 09:00:00', 100, 100, NULL, "
    "NULL), "
    "(99112, 0, 0, 1, 1, 1, 99001, 9901, 'Frete', '57', '1', 77, NULL, '2024-04-07 09:00:00', 30, 0, "
    "'Frete do pedido 55', NULL), "
    "(99113, 0, 0, 1, 1, 1, 99001, 9901, 'Compra', '55', '1', 602, NULL, '2024-04-08 09:00:00', 100, 100, "
    "' Entrega | parcial ', NULL)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99101, 'Cliente CPF', '98765432100', 'PR', '1058', 1), (99102, 'Cliente Teste', '12345678901', 'PR', '1058', 1), "
    "(99103, 'Cliente CNPJ', '12345678000190', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR) VALUES "
    "(99101, 99001, 9902, NULL, 1, 'P1', 1, 100, '040', 0, 0, 0), (99102, 99001, 9902, NULL, 1, 'P1', 1, 100, "
    "'040', 0, 0, 0), (99103, 99001, 9902, NULL, 1, 'P1', 1, 100, '040', 0, 0, 0), "
    "(99111, 99001, 9901, 9901, 1, 'P1', 1, 100, '040', 0, 0, 0), (99112, 99001, 9901, 9901, 1, 'P1', 1, 30, "
    "'040', 0, 0, 0), (99113, 99001, 9901, 9901, 1, 'P1', 1, 100, '040', 0, 0, 0)",
    "INSERT INTO NFREFERENCIADA (NF_CONTROLE, TIPO_REFERENCIA, TIPONFEREFERENCIADA, MODELODOCUMENTO, "
    "SERIE_CUPOM_SAT, CHAVE_SAT, NUMEROCUPOMSAT, EMISSAO, STATUS) VALUES "
    "(99101, 2, 2, '59', '900012345', 'CFe41240412345678000190590000123450001234567', 1234, '2024-04-02 18:00:00', 1), "
    "(99101, 2, 1, '55', NULL, NULL, NULL, '2024-04-01', 1), "
    "(99101, 2, 2, '59', '900012345', 'CFe41240412345678000190590000123460001234568', 1235, '2024-04-02', 0), "
    "(99101, 2, 2, '59', '900012345', 'CFe41240412345678000190590000123470001234569', 1236, '2024-04-03', 1), "
    "(99102, 2, 2, '59', '900012345', 'CFe41240412345678000190590000123480001234560', 1237, '2024-04-03', 1)",
};

class GeracaoPagamentosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
    }
    void TearDown() override
    {
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    void Inserir(const char* const* sqls, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            amb->ExecErp(QString::fromUtf8(sqls[i]));
    }

    int Gerar()
    {
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(kInicio, kFim, true);
        id = dm->GerarEFDFiscal(kInicio, kFim, 0, 1, 0, false, true, false, 3);
        return id;
    }

    QVariant Linha(const QString& tabela, const QString& coluna, const QString& onde) const
    {
        return amb->Sped(QString("SELECT %1 FROM %2 WHERE Registro0000Id = %3 AND %4").arg(coluna, tabela).arg(id).arg(onde));
    }
    QVariant Filho(const QString& pai, const QString& filho, const QString& coluna, const QString& numDoc) const
    {
        const QString campo = coluna.contains('(') ? coluna : "F." + coluna;
        return amb->Sped(QString("SELECT %1 FROM REGISTRO%2 F JOIN REGISTRO%3 P ON P.Registro%3Id = F.Registro%3Id "
                                 "WHERE P.Registro0000Id = %4 AND P.NUM_DOC = '%5'")
                             .arg(campo, filho, pai).arg(id).arg(numDoc));
    }

    int id = 0;
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
};

TEST_F(GeracaoPagamentosTest, UtilityBillsBecomeC500WithTheirTotals)
{
    Inserir(kPagamentos, std::size(kPagamentos));
    Gerar();
    EXPECT_EQ(Linha("REGISTROC500", "COUNT(*)", "1 = 1").toInt(), 4);
    const QString luz = "NUM_DOC = '7001'";
    EXPECT_EQ(Linha("REGISTROC500",
                    "CONCAT(IND_EMIT, '/', IND_OPER, '/', COD_PART, '/', COD_MOD, '/', COD_SIT, '/', DT_DOC, '/', "
                    "DT_ENT, '/', COD_CONS, '/', TP_LIGACAO, '/', COD_GRUPO_TENSAO)", luz).toString(),
              "1/0/000.001/06/00/2024-03-28/2024-04-10/02/0/00");
    EXPECT_TRUE(Linha("REGISTROC500", "SER", luz).isNull());
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_DOC", luz).toDouble(), 500);
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_DESC", luz).toDouble(), 5);
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_DA", luz).toDouble(), 2);
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_FORN", luz).toDouble(), 480);
    // No booked base: the bill's base and ICMS; PIS booked as 0 wins over the bill's 3.30.
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_BC_ICMS", luz).toDouble(), 400);
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_ICMS", luz).toDouble(), 72);
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_BC_ICMS_ST", luz).toDouble(), 0);
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_PIS", luz).toDouble(), 0);
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_COFINS", luz).toDouble(), 15.2);
    // The observation goes to 0450 with the delimiter replaced; the observation code to 0460.
    const QString codInf = Linha("REGISTROC500", "COD_INF", luz).toString();
    EXPECT_EQ(codInf, "7001");
    EXPECT_EQ(Linha("REGISTRO0450", "TXT", "COD_INF = '7001'").toString(), "Conta de luz-abril");
    EXPECT_EQ(Filho("C500", "C590", "CONCAT(F.CST_ICMS, '/', F.CFOP, '/', F.COD_OBS)", "7001").toString(), "000/1253/7001");
    EXPECT_EQ(Linha("REGISTRO0460", "TXT", "COD_OBS = '7001'").toString(), "OBS1");
    EXPECT_DOUBLE_EQ(Filho("C500", "C590", "ALIQ_ICMS", "7001").toDouble(), 18);
    EXPECT_DOUBLE_EQ(Filho("C500", "C590", "VL_OPR", "7001").toDouble(), 500);
    EXPECT_DOUBLE_EQ(Filho("C500", "C590", "VL_BC_ICMS", "7001").toDouble(), 400);
    EXPECT_DOUBLE_EQ(Filho("C500", "C590", "VL_ICMS", "7001").toDouble(), 72);
    EXPECT_DOUBLE_EQ(Filho("C500", "C590", "VL_RED_BC", "7001").toDouble(), 100);

    // Booked base 0 with booked ICMS; booked CST, CFOP and rate; empty consumption class stays unset.
    const QString agua = "NUM_DOC = '7002'";
    EXPECT_EQ(Linha("REGISTROC500", "CONCAT(COD_MOD, '/', TP_LIGACAO, '/', COD_GRUPO_TENSAO)", agua).toString(),
              "29/2/14");
    EXPECT_TRUE(Linha("REGISTROC500", "COD_CONS", agua).isNull());
    EXPECT_TRUE(Linha("REGISTROC500", "COD_INF", agua).isNull());
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_BC_ICMS", agua).toDouble(), 0);
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_ICMS", agua).toDouble(), 1.5);
    EXPECT_EQ(Filho("C500", "C590", "CONCAT(F.CST_ICMS, '/', F.CFOP)", "7002").toString(), "090/1253");
    // A bill on a CFOP without credit carries no ICMS: block E takes what the file says.
    EXPECT_DOUBLE_EQ(Filho("C500", "C590", "VL_ICMS", "7007").toDouble(), 0);
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_ICMS", "NUM_DOC = '7007'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(Filho("C500", "C590", "ALIQ_ICMS", "7002").toDouble(), 12);
    EXPECT_DOUBLE_EQ(Filho("C500", "C590", "VL_ICMS", "7002").toDouble(), 1.5);

    // Consumption class, link type and voltage group outside their code lists: left unset.
    EXPECT_EQ(Linha("REGISTROC500", "CONCAT(COD_MOD, '/', COALESCE(COD_CONS, '-'), '/', COALESCE(TP_LIGACAO, '-'), "
                    "'/', COALESCE(COD_GRUPO_TENSAO, '-'))", "NUM_DOC = '7006'").toString(),
              "28/-/-/-");

    // Block C's counter holds the three C500 and three C590 lines (the CF-e step stores it later).
    EXPECT_GE(dm->FLinhasC, 6);
}

// The validator's rule on the bill's C590: CST 040 (gas bill 7006) takes base, rate and ICMS 0, and its C500 with
// it; what the ERP gave is named with the ICMS dropped. D590 has no such rule: the telecommunication bill on CST 040
// keeps its rate and ICMS.
TEST_F(GeracaoPagamentosTest, ABillOfACstWithoutOwnIcmsTakesNoneInC590AndItsC500)
{
    Inserir(kPagamentos, std::size(kPagamentos));
    amb->ExecErp("UPDATE DUPLICATA SET ICMSALIQUOTA = 18, ICMSBASECALCULO = 60, ICMSVALOR = 10.8 WHERE NF_CONTROLE = 7006");
    amb->ExecErp("UPDATE DUPLICATA SET ICMSCST = '040' WHERE NF_CONTROLE = 7003");
    Gerar();
    EXPECT_EQ(Filho("C500", "C590", "CONCAT_WS('|', F.CST_ICMS, CAST(F.ALIQ_ICMS AS DOUBLE), CAST(F.VL_OPR AS DOUBLE), "
                                    "CAST(F.VL_BC_ICMS AS DOUBLE), CAST(F.VL_ICMS AS DOUBLE))", "7006").toString(),
              "040|0|60|0|0");
    EXPECT_EQ(Linha("REGISTROC500", "CONCAT_WS('|', CAST(VL_BC_ICMS AS DOUBLE), CAST(VL_ICMS AS DOUBLE))",
                    "NUM_DOC = '7006'").toString(),
              "0|0");
    EXPECT_EQ(Filho("D500", "D590", "CONCAT_WS('|', F.CST_ICMS, CAST(F.ALIQ_ICMS AS DOUBLE), CAST(F.VL_ICMS AS DOUBLE))",
                    "7003").toString(),
              "040|25|30");
    QStringList notas;
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        if (o.Campo == "ALIQ_ICMS" || o.Campo == "VL_BC_ICMS" || o.Campo == "VL_ICMS") {
            notas << o.Registro + ": " + o.Providencia;
            EXPECT_EQ(o.Motivo.Montante.value_or(Currency()).ToDouble(), 10.8) << o.Texto().toStdString();
            EXPECT_TRUE(o.Documento.Descricao().startsWith("modelo 28")) << o.Texto().toStdString();
        }
    EXPECT_EQ(notas, QStringList{QString::fromUtf8("C590: base 60, alíquota 18 e ICMS 10,8 do ERP: gravados 0")});

    // The same rule on a row being written (as the printer files' import writes its C490): the electricity bill's
    // C590 made CST 060 takes 0 in its three columns, named under its register; one of CST 000 keeps them.
    ASSERT_TRUE(geracao::Abrir(*dm->TblC500).Locate("NUM_DOC", QVariantList{"7001"}));
    Dataset& c590 = geracao::Abrir(*dm->TblC590);
    ASSERT_TRUE(c590.Locate("RegistroC500Id;CST_ICMS", QVariantList{dm->TblC500->FieldByName("RegistroC500Id").Value(),
                                                                    "000"}));
    geracao::TRelatorioGeracao relatorio;
    c590.Edit();
    EXPECT_FALSE(geracao::SemICMSProprio(c590, relatorio));
    EXPECT_DOUBLE_EQ(c590.FieldByName("ALIQ_ICMS").AsCurrency().ToDouble(), 18);
    c590.FieldByName("CST_ICMS").SetAsString("060");
    EXPECT_TRUE(geracao::SemICMSProprio(c590, relatorio));
    for (const char* coluna : {"VL_BC_ICMS", "ALIQ_ICMS", "VL_ICMS"})
        EXPECT_EQ(c590.FieldByName(coluna).AsCurrency().ToDouble(), 0) << coluna;
    c590.Cancel();
    ASSERT_EQ(relatorio.Ocorrencias().size(), 1u);
    EXPECT_EQ(relatorio.Ocorrencias().front().Texto(),
              QString::fromUtf8("registro C590, campo ALIQ_ICMS, valor \"18\": base 400, alíquota 18 e ICMS 72 do ERP: "
                                "gravados 0"));
}

TEST_F(GeracaoPagamentosTest, CommunicationBillBecomesD500AndBooksItsIcmsAsACredit)
{
    Inserir(kPagamentos, std::size(kPagamentos));
    Gerar();
    EXPECT_EQ(Linha("REGISTROD500", "COUNT(*)", "1 = 1").toInt(), 1);
    const QString tel = "NUM_DOC = 7003";
    EXPECT_EQ(Linha("REGISTROD500",
                    "CONCAT(IND_EMIT, '/', IND_OPER, '/', COD_PART, '/', COD_MOD, '/', COD_SIT, '/', DT_DOC, '/', "
                    "DT_A_P, '/', TP_ASSINANTE)", tel).toString(),
              "1/0/000.001/22/0/2024-04-02/2024-04-15/3");
    EXPECT_DOUBLE_EQ(Linha("REGISTROD500", "VL_DOC", tel).toDouble(), 120);
    EXPECT_DOUBLE_EQ(Linha("REGISTROD500", "VL_SERV", tel).toDouble(), 120);
    EXPECT_DOUBLE_EQ(Linha("REGISTROD500", "VL_SERV_NT", tel).toDouble(), 4);
    EXPECT_DOUBLE_EQ(Linha("REGISTROD500", "VL_DESC", tel).toDouble(), 2);
    EXPECT_DOUBLE_EQ(Linha("REGISTROD500", "VL_ICMS", tel).toDouble(), 30);
    EXPECT_DOUBLE_EQ(Linha("REGISTROD500", "VL_PIS", tel).toDouble(), 0.78);
    EXPECT_DOUBLE_EQ(Linha("REGISTROD500", "VL_COFINS", tel).toDouble(), 3.6);
    EXPECT_TRUE(Linha("REGISTROD500", "COD_INF", tel).isNull());
    // The amount paid, not the bill's value.
    const QString d590 = "SELECT F.%1 FROM REGISTROD590 F JOIN REGISTROD500 P ON P.RegistroD500Id = "
                         "F.RegistroD500Id WHERE P.Registro0000Id = %2";
    EXPECT_DOUBLE_EQ(amb->SpedNum(d590.arg("VL_OPR").arg(id)), 118);
    EXPECT_DOUBLE_EQ(amb->SpedNum(d590.arg("VL_BC_ICMS").arg(id)), 120);
    EXPECT_DOUBLE_EQ(amb->SpedNum(d590.arg("VL_ICMS").arg(id)), 30);
    EXPECT_DOUBLE_EQ(amb->SpedNum(d590.arg("ALIQ_ICMS").arg(id)), 25);
    EXPECT_EQ(amb->Sped(QString("SELECT CONCAT(F.CST_ICMS, '/', F.CFOP, '/', F.COD_OBS) FROM REGISTROD590 F "
                                "JOIN REGISTROD500 P ON P.RegistroD500Id = F.RegistroD500Id WHERE "
                                "P.Registro0000Id = %1").arg(id)).toString(),
              "000/1303/7003");
    // Third parties' entries on crediting CFOPs: the D590 (30.00) and the C590 of electricity (72.00) and
    // water (1.50).
    EXPECT_DOUBLE_EQ(Linha("REGISTROE100", "VL_TOT_CREDITOS", "1 = 1").toDouble(), 103.5);
    EXPECT_DOUBLE_EQ(Linha("REGISTROE100", "VL_TOT_DEBITOS", "1 = 1").toDouble(), 0);
    // D500 and D590 lines in block D's count, besides its opening and closing.
    EXPECT_EQ(Linha("REGISTRO0000", "RegistroD990QTD_LIN_D", "1 = 1").toInt(), 4);
    EXPECT_EQ(Linha("REGISTRO0000", "RegistroD001IND_MOV", "1 = 1").toInt(), 0);
}

// A bill whose issued value the ERP lost: its value is the amount paid, which the ERP still holds, named with that
// value; never 0,00 beside its base and totals.
TEST_F(GeracaoPagamentosTest, ABillWhoseIssuedValueIsLostTakesTheAmountPaidAndIsNamed)
{
    amb->ExecErp(QStringLiteral(
        "INSERT INTO DUPLICATA (OPERACAO, STATUS, PESSOA_CONTROLE, NF_CONTROLE, NUMERODOCUMENTO, MODELODOCUMENTO, "
        "EMISSAO, ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO, ICMSBASECALCULO, ICMSVALOR, ICMSCST, CFOP, "
        "ICMSALIQUOTA) VALUES (1, 1, 99001, 7011, 7011, '22', '2024-04-02', '2024-04-15', NULL, 2147.73, 2147.73, "
        "536.93, '000', '1303', 25), (1, 1, 99001, 7012, 7012, '06', '2024-04-02', '2024-04-16', NULL, 310.5, 310.5, "
        "55.89, '000', '1253', 18)"));
    ASSERT_GT(Gerar(), 0);
    EXPECT_EQ(Linha("REGISTROD500", "CONCAT(CAST(VL_DOC AS DOUBLE), '/', CAST(VL_SERV AS DOUBLE))", "NUM_DOC = 7011")
                  .toString(),
              "2147.73/2147.73");
    EXPECT_DOUBLE_EQ(Filho("D500", "D590", "VL_OPR", "7011").toDouble(), 2147.73);
    EXPECT_DOUBLE_EQ(Linha("REGISTROC500", "VL_DOC", "NUM_DOC = '7012'").toDouble(), 310.5);
    EXPECT_DOUBLE_EQ(Filho("C500", "C590", "VL_OPR", "7012").toDouble(), 310.5);
    for (const auto& [registro, numero, valor] :
         {std::tuple{"D500", "7011", "2147,73"}, std::tuple{"C500", "7012", "310,5"}}) {
        QStringList notas;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Registro == QLatin1String(registro) && o.Campo == "VL_DOC" && o.Documento.Numero == numero)
                notas << o.Texto();
        ASSERT_EQ(notas.size(), 1) << registro << ": " << notas.join('\n').toStdString();
        EXPECT_TRUE(notas.front().contains(QStringLiteral("conta sem o valor emitido (VALOREMITIDO) no ERP: gravado o "
                                                          "valor pago, %1")
                                               .arg(QLatin1String(valor))))
            << notas.front().toStdString();
    }
}

TEST_F(GeracaoPagamentosTest, BlockSwitchesDecideWhichBillsAreTaken)
{
    Inserir(kPagamentos, std::size(kPagamentos));
    amb->ExecErp("UPDATE PARAMETRO SET VALOR_INTEIRO = 0 WHERE DESCRICAO = 'SPED_BLOCO_D'");
    Gerar();
    EXPECT_EQ(Linha("REGISTROC500", "COUNT(*)", "1 = 1").toInt(), 4);
    EXPECT_EQ(Linha("REGISTROD500", "COUNT(*)", "1 = 1").toInt(), 0);
    // Block E takes the bills the file carries: electricity's 72.00 and water's 1.50.
    EXPECT_DOUBLE_EQ(Linha("REGISTROE100", "VL_TOT_CREDITOS", "1 = 1").toDouble(), 73.5);
    dm2.reset();
    dm.reset();
    amb->janela.reset();

    amb->ExecErp("UPDATE PARAMETRO SET VALOR_INTEIRO = 1 WHERE DESCRICAO = 'SPED_BLOCO_D'");
    amb->ExecErp("UPDATE PARAMETRO SET VALOR_INTEIRO = 0 WHERE DESCRICAO = 'SPED_BLOCO_C'");
    Gerar();
    EXPECT_EQ(Linha("REGISTROC500", "COUNT(*)", "1 = 1").toInt(), 0);
    EXPECT_EQ(Linha("REGISTROD500", "COUNT(*)", "1 = 1").toInt(), 1);
}

TEST_F(GeracaoPagamentosTest, InvoiceComplementsAreWrittenOncePerDocument)
{
    Inserir(kNotas, std::size(kNotas));
    Gerar();
    // Own invoice 9101: its text (trimmed, the system message after a blank), "|" turned into "-".
    const QString texto = "Pedido 55 - entrega Documento emitido por ME";
    EXPECT_EQ(Filho("C100", "C110", "TXT_COMPL", "9101").toString(), texto);
    const QString codInf = Filho("C100", "C110", "COD_INF", "9101").toString();
    EXPECT_EQ(codInf, "9101");
    EXPECT_EQ(Linha("REGISTRO0450", "TXT", "COD_INF = '9101'").toString(), texto);
    // Model 01: collection and delivery at the customer, whose CPF had its dots removed.
    const QString c115 = "SELECT CONCAT_WS('/', X.IND_CARGA, X.CPF_COL, X.CPF_ENTG, X.IE_COL, X.IE_ENTG, X.COD_MUN_COL, "
                         "X.COD_MUN_ENTG) FROM REGISTROC115 X JOIN REGISTROC110 T ON T.RegistroC110Id = "
                         "X.RegistroC110Id JOIN REGISTROC100 D ON D.RegistroC100Id = T.RegistroC100Id WHERE "
                         "D.Registro0000Id = %1 AND D.NUM_DOC = '%2'";
    EXPECT_EQ(amb->Sped(c115.arg(id).arg("9101")).toString(), "0/98765432100/98765432100/90123456/90123456/4106902/4106902");
    const QString cnpj = QString(c115).replace(
        "CONCAT_WS('/', X.IND_CARGA, X.CPF_COL, X.CPF_ENTG, X.IE_COL, X.IE_ENTG, X.COD_MUN_COL, X.COD_MUN_ENTG)",
        "COALESCE(X.CNPJ_COL, X.CNPJ_ENTG)");
    EXPECT_TRUE(amb->Sped(cnpj.arg(id).arg("9101")).isNull());
    // Two active CF-e references; the other kind of reference and the inactive one give nothing.
    const QString c116 = "SELECT GROUP_CONCAT(CONCAT_WS('/', X.COD_MOD, X.NR_SAT, X.CHV_CFE, X.NUM_CFE, X.DT_DOC) "
                         "ORDER BY X.NUM_CFE SEPARATOR ' ') FROM REGISTROC116 X JOIN REGISTROC110 T ON "
                         "T.RegistroC110Id = X.RegistroC110Id JOIN REGISTROC100 D ON D.RegistroC100Id = "
                         "T.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '%2'";
    EXPECT_EQ(amb->Sped(c116.arg(id).arg("9101")).toString(),
              "59/900012345/41240412345678000190590000123450001234567/1234/2024-04-02 "
              "59/900012345/41240412345678000190590000123470001234569/1236/2024-04-03");

    // No text: no C110, and so neither C115 nor C116, although the invoice references a CF-e.
    EXPECT_TRUE(Filho("C100", "C110", "RegistroC110Id", "9102").isNull());
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC116").toInt(), 2);

    // A formatted CNPJ keeps 16 characters without its dots: neither CNPJ nor CPF.
    EXPECT_EQ(Filho("C100", "C110", "TXT_COMPL", "9103").toString(), "Sem valor comercial");
    const QString c115b = "SELECT CONCAT_WS('/', X.IND_CARGA, COALESCE(X.CNPJ_COL, '-'), COALESCE(X.CPF_COL, '-'), "
                          "COALESCE(X.CNPJ_ENTG, '-'), COALESCE(X.CPF_ENTG, '-')) FROM REGISTROC115 X JOIN "
                          "REGISTROC110 T ON T.RegistroC110Id = X.RegistroC110Id JOIN REGISTROC100 D ON "
                          "D.RegistroC100Id = T.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '%2'";
    EXPECT_EQ(amb->Sped(c115b.arg(id).arg("9103")).toString(), "0/-/-/-/-");

    // Entries: a text gives C110 only; the CT-e's text does not land on the entry built before it.
    EXPECT_EQ(Filho("C100", "C110", "TXT_COMPL", "602").toString(), "Entrega - parcial");
    EXPECT_TRUE(Filho("C100", "C110", "RegistroC110Id", "601").isNull());
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC110").toInt(), 3);
    EXPECT_EQ(amb->Sped("SELECT COUNT(*) FROM REGISTROC115").toInt(), 2);
}

} // namespace
