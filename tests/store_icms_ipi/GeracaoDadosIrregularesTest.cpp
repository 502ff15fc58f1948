// A month of ERP data the way an ERP really holds it: dotted NCM, long texts, documents of 12 and 13 digits, a
// payable without an invoice, a corrupt voided range, a foreign supplier, an entry item with the supplier's exit
// CFOP, a customer without address, an invoice number the layout cannot take and an NFC-e joined to two
// payments and two addresses. The generation goes through, every stored row fits the layout, and the report
// lists each value it cut, turned or refused.
#include "GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <gtest/gtest.h>

using geracaotest::Ambiente;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const TDateTime kInicio = EncodeDate(2024, 3, 1);
const TDateTime kFim = EncodeDateTime(2024, 3, 31, 23, 59, 59, 999);

const char* const kIrregulares[] = {
    // The fixture's screw: NCM typed with dots, a name longer than the register's column (this ERP keeps
    // longer names than the demo's); the washer's NCM with two digits too many.
    "ALTER TABLE PRODUTO MODIFY NOME VARCHAR(400) NULL, MODIFY NCM VARCHAR(20) NULL",
    "UPDATE PRODUTO SET NCM = '7318.15.00', NOME = REPEAT('Parafuso sextavado ', 20) WHERE PRODUTO_CONTROLE = 99001",
    "UPDATE PRODUTO SET NCM = '7318.22.00.99' WHERE PRODUTO_CONTROLE = 99002",
    // The supplier's CNPJ stored as a number, without its leading zero; the customer's with 12 digits.
    "UPDATE PESSOA SET CPF_CNPJ = '1222333000128' WHERE PESSOA_CONTROLE = 99001",
    "UPDATE PESSOA SET CPF_CNPJ = '123456789012' WHERE PESSOA_CONTROLE = 99002",
    // The entry's second item has no entry CFOP and carries the supplier's exit CFOP.
    "UPDATE NFITEM SET CFOP_CONTROLE = 9902 WHERE NFITEM_CONTROLE = 99012",
    // A voided range of a corrupt row.
    "INSERT INTO NFINUTILIZACAO (NFINUTILIZACAO_CONTROLE, ENVIOMODELO, ENVIOSERIE, ENVIONUMERONFINICIAL, "
    "ENVIONUMERONFFINAL, ENVIOCHAVE, DATAENVIO, RETORNOSTATUSCODIGO, STATUS) VALUES "
    "(99002, '55', '1', 1, 999999999, '', '2024-03-16 10:00:00', 102, 1)",
    // A foreign supplier (Argentina) on an entry.
    "INSERT INTO UF (UF_CONTROLE, SIGLA, NOME) VALUES (991, 'EX', 'Exterior')",
    "INSERT INTO PAIS (PAIS_CONTROLE, NOME, CODIGOBCEN) VALUES (991, 'Argentina', '0639')",
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(99005, 'Importadora del Sur', NULL, 0, 1, 1), (99007, 'Cliente sem endereço', '529.982.247-25', 1, 0, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, PAIS_CONTROLE, ENTREGA, "
    "STATUS) VALUES (99005, 'Avenida Corrientes', '1000', 'Centro', 991, 991, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR) VALUES "
    "(99005, 0, 0, 1, 1, 1, 99005, 9901, '55', '1', 701, '2024-03-07 10:00:00', '2024-03-08 10:00:00', 50, 50), "
    // An entry whose number has ten digits: no C100 can carry it.
    "(99006, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 1234567890, '2024-03-09 10:00:00', NULL, 10, 10)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST) VALUES "
    "(99051, 99005, 99002, 9901, 9901, 1, 'ARR-01', 1, 50, '000'), (99061, 99006, 99002, 9901, 9901, 1, 'ARR-01', 1, "
    "10, '000')",
    // An own invoice to a customer the ERP has no address for.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, EMISSAO, VALORNF, MERCADORIASVALOR) VALUES "
    "(99007, 3, 0, 3, 1, 99007, 9902, 'Venda', '55', '1', 9007, '2024-03-12 09:00:00', 20, 20)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99007, 'Cliente sem endereço', '52998224725', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST) VALUES (99071, 99007, 99002, 9902, 1, 'ARR-01', 1, 20, '000')",
    // Utility bills paid in March without an invoice link: one with its own number, one with none.
    "INSERT INTO DUPLICATA (OPERACAO, STATUS, PESSOA_CONTROLE, NF_CONTROLE, MODELODOCUMENTO, NUMERODOCUMENTO, "
    "EMISSAO, ULTIMAAMORTIZACAO, VALOREMITIDO, VALORAMORTIZADO, OBSERVACOES, CODOBS, ICMSBASECALCULO, ICMSVALOR, "
    "ICMSCST, CFOP, ICMSALIQUOTA) VALUES "
    "(1, 1, 99001, NULL, '06', 45678, '2024-03-01', '2024-03-20 10:00:00', 100, 100, 'Conta de luz', 'OBS1', 100, "
    "18, '000', '1253', 18), "
    "(1, 1, 99001, NULL, '22', NULL, '2024-03-02', '2024-03-21 10:00:00', 50, 50, 'Telefone', NULL, 50, 12.5, "
    "'000', '1303', 25)",
    // An NFC-e paid with two means, to a customer with two delivery addresses.
    "INSERT INTO PRODUTOCODIGO (PRODUTO_CONTROLE, CODIGO, TIPO, STATUS) VALUES (99002, 'ARR-01', 1, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "ENTREGA, STATUS) VALUES (99002, 'Rua B2', '22', 'Batel', 990, 990, 1, 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, CLIENTE_CONTROLE, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, "
    "SAT, OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO) VALUES (99401, 99400, 99002, '112', "
    "'41240312345678000190650010000001121000000010', 3, 2, 1, '2024-03-14 10:00:00', '2024-03-14 10:05:00')",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CFOP, ICMSCST, "
    "ICMSALIQUOTA, QUANTIDADE, PRECOTOTALLIQUIDO, STATUS) VALUES (99411, 99401, 99002, '5102', '000', 18, 1, 100.05, 1), "
    "(99412, 99401, 99002, '5102', '000', 18, 1, 72.00, 1)",
    "INSERT INTO CAIXACUPOMNUMERARIO (CAIXACUPOM_CONTROLE, NUMERARIO_CONTROLE, VALOR, STATUS) VALUES "
    "(99401, 1, 100, 1), (99401, 2, 72.05, 1)",
};

class GeracaoDadosIrregularesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        amb = std::make_unique<Ambiente>();
        for (const char* sql : kIrregulares)
            amb->ExecErp(QString::fromUtf8(sql));
        amb->Entrar();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm2 = std::make_unique<TDMSPEDFiscal2>();
        dm->_AbreQuery(kInicio, kFim, true);
        id = dm->GerarEFDFiscal(kInicio, kFim, 0, 0, 0, false, true, false, 3);
    }
    void TearDown() override
    {
        dm2.reset();
        dm.reset();
        amb.reset();
    }

    QVariant Sped(const QString& sql) const { return amb->Sped(sql.arg(id)); }
    // The report's note on a register, field and value; empty when there is none.
    QString Nota(const QString& registro, const QString& campo, const QString& valor) const
    {
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Registro == registro && o.Campo == campo && o.Valor == valor)
                return o.Texto();
        return QString();
    }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TDMSPEDFiscal> dm;
    std::unique_ptr<TDMSPEDFiscal2> dm2;
    int id = 0;
};

TEST_F(GeracaoDadosIrregularesTest, ItemsKeepTheirDigitsAndLongTextsAreCutAndListed)
{
    ASSERT_GT(id, 0);
    EXPECT_EQ(Sped("SELECT COD_NCM FROM REGISTRO0200 WHERE Registro0000Id = %1 AND COD_ITEM = '7891000315507'")
                  .toString(),
              "73181500");
    EXPECT_EQ(Sped("SELECT CHAR_LENGTH(DESCR_ITEM) FROM REGISTRO0200 WHERE Registro0000Id = %1 AND "
                   "COD_ITEM = '7891000315507'").toInt(),
              255);
    // The dots of an NCM are formatting: no note; digits beyond the column are cut and listed; the cut name is
    // listed once, with the document that brought the item in.
    EXPECT_TRUE(Nota("0200", "COD_NCM", "7318.15.00").isEmpty());
    EXPECT_EQ(Sped("SELECT COD_NCM FROM REGISTRO0200 WHERE Registro0000Id = %1 AND COD_ITEM = 'ARR-01'").toString(),
              "73182200");
    EXPECT_TRUE(Nota("0200", "COD_NCM", "7318.22.00.99").contains("10 dígitos cortados em 8"));
    const QString nome = amb->Erp("SELECT NOME FROM PRODUTO WHERE PRODUTO_CONTROLE = 99001").toString();
    EXPECT_TRUE(Nota("0200", "DESCR_ITEM", nome).contains("cortado em 255")) << Nota("0200", "DESCR_ITEM", nome).toStdString();
    EXPECT_TRUE(Nota("0200", "DESCR_ITEM", nome).startsWith("Documento modelo 55, série 1, número 501"));
}

TEST_F(GeracaoDadosIrregularesTest, ParticipantsGetAValidDocumentTheirOwnCountryAndTheirGapsListed)
{
    // 13 digits that are a CNPJ without its leading zero; 12 digits that are neither.
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1 AND CNPJ = '01222333000128'").toInt(), 1);
    EXPECT_FALSE(Nota("0150", "CNPJ", "1222333000128").isEmpty());
    EXPECT_EQ(Sped("SELECT CONCAT(COALESCE(CNPJ, ''), '|', COALESCE(CPF, '')) FROM REGISTRO0150 WHERE "
                   "Registro0000Id = %1 AND NOME = 'Cliente Teste'").toString(),
              "|");
    EXPECT_TRUE(Nota("0150", "CNPJ", "123456789012").contains("12 dígitos"));

    // The foreign supplier's country is its address's, whatever invoice came first.
    EXPECT_EQ(Sped("SELECT CONCAT(COD_PAIS, '|', COALESCE(CNPJ, ''), '|', COALESCE(COD_MUN, '-')) FROM REGISTRO0150 "
                   "WHERE Registro0000Id = %1 AND NOME = 'Importadora del Sur'").toString(),
              "0639||-");
    // No municipality is no "0000000": the column stays empty and the customer is listed, with its address.
    EXPECT_TRUE(Sped("SELECT COD_MUN FROM REGISTRO0150 WHERE Registro0000Id = %1 AND NOME = 'Cliente sem endereço'")
                    .isNull());
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1 AND COD_MUN = 0").toInt(), 0);
    EXPECT_FALSE(Nota("0150", "COD_MUN", "Cliente sem endereço").isEmpty());
    EXPECT_FALSE(Nota("0150", "END", "Cliente sem endereço").isEmpty());
}

TEST_F(GeracaoDadosIrregularesTest, DocumentsGetValidNumbersOrAreRefusedAndListed)
{
    // The bill without an invoice takes its own number, and so do its notes; the one without any is refused.
    EXPECT_EQ(Sped("SELECT CONCAT(NUM_DOC, '|', COD_INF) FROM REGISTROC500 WHERE Registro0000Id = %1").toString(),
              "45678|45678");
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROD500 WHERE Registro0000Id = %1").toInt(), 0);
    EXPECT_FALSE(Nota("D500", "NUM_DOC", "").isEmpty());
    // Every note has a code, and every note is pointed to.
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0450 WHERE Registro0000Id = %1 AND COALESCE(COD_INF, '') = ''").toInt(), 0);
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0460 WHERE Registro0000Id = %1 AND COALESCE(COD_OBS, '') = ''").toInt(), 0);
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0460 O WHERE O.Registro0000Id = %1 AND NOT EXISTS (SELECT 1 FROM "
                   "REGISTROC590 G JOIN REGISTROC500 D ON D.RegistroC500Id = G.RegistroC500Id WHERE "
                   "D.Registro0000Id = O.Registro0000Id AND G.COD_OBS = O.COD_OBS)").toInt(),
              0);

    // The entry numbered with ten digits is not stored at all.
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC LIKE '123456789%'").toInt(), 0);
    EXPECT_TRUE(Nota("C100", "NUM_DOC", "1234567890").contains("documento não gerado"));

    // The corrupt voided range is listed and skipped; the real one is there.
    EXPECT_TRUE(Nota("C100", "NUM_DOC", "1 a 999999999").contains("999999999 números"));
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND COD_SIT = '05'").toInt(), 3);
}

TEST_F(GeracaoDadosIrregularesTest, EntriesCarryEntryCfopsAndTheNfceItsTotalsOnce)
{
    // The supplier's 5102 on an entry is its entry twin, and the document is listed.
    EXPECT_EQ(Sped("SELECT GROUP_CONCAT(DISTINCT G.CFOP) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
                   "G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.IND_OPER = 0").toString(),
              "1102");
    EXPECT_TRUE(Nota("C170", "CFOP", "5102").contains("gravado 1102"));
    EXPECT_TRUE(Nota("C170", "CFOP", "5102").startsWith("Documento modelo 55, série 1, número 501"));

    // NFC-e 112: 172.05 once, whatever its two payments and two addresses.
    EXPECT_DOUBLE_EQ(Sped("SELECT VL_DOC FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '112'").toDouble(),
                     172.05);
    EXPECT_DOUBLE_EQ(Sped("SELECT SUM(G.VL_OPR) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
                          "G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '112'").toDouble(),
                     172.05);
    EXPECT_EQ(Sped("SELECT IND_PGTO FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '112'").toInt(), 1);
}

} // namespace
