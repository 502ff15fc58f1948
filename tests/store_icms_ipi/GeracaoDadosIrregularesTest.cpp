// A month of ERP data the way an ERP really holds it: dotted NCM, long texts, documents of 12 and 13 digits, a
// payable without an invoice, a corrupt voided range, a foreign supplier, an entry item with the supplier's exit
// CFOP, a customer without address, an invoice number the layout cannot take and an NFC-e joined to two
// payments and two addresses. The generation goes through, every stored row fits the layout, and the report
// lists each value it cut, turned or refused.
#include "GeracaoTestSupport.h"

#include "platform/core/TDateTime.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/CamposC100.h"
#include "store_common/RelatorioGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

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

    // An import the company issued itself, to a foreign exporter, with a declaration number of 12 characters.
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(99008, 'Exportadora do Norte', NULL, 1, 1, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, PAIS_CONTROLE, ENTREGA, "
    "STATUS) VALUES (99008, 'Calle Florida', '50', 'Centro', 991, 991, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, VALORNF, MERCADORIASVALOR, "
    "ICMSBASECALCULO, ICMSVALOR) VALUES (99008, 3, 1, 3, 1, 99008, (SELECT MIN(CFOP_CONTROLE) FROM CFOP WHERE CODIGO = "
    "'3102'), 'Importacao', '55', '1', 9008, '41240399888777000166550010000090081000000084', '2024-03-13 09:00:00', "
    "100, 100, 100, 18)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99008, 'Exportadora do Norte', NULL, 'EX', '0639', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, PISCST, PISVALOR, COFINSCST, "
    "COFINSVALOR) VALUES (99081, 99008, 99002, (SELECT MIN(CFOP_CONTROLE) FROM CFOP WHERE CODIGO = '3102'), 1, "
    "'ARR-01', 10, 100, '100', 100, 18, 18, '50', 2.1, '50', 9.65)",
    "INSERT INTO NFITEMDI (NFITEM_CONTROLE, DI, DATA_DI, STATUS) VALUES (99081, '25/0123456-7', '2024-03-01', 1)",

    // Own invoices of odd values. A CFOP row "0000" and a CFOP whose only row is inactive.
    "INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, OPERACAOCOMERCIAL, STATUS) VALUES "
    "(9905, '0000', 'Sem CFOP', 0, 0, 1), (9906, '5117', 'Venda de mercadoria em consignacao', 1, 1, 0), "
    "(9907, '1117', 'Compra em consignacao', 1, 1, 0), (9908, '5405', 'Venda com ST (antiga)', 1, 1, 0)",
    // 9009: no customer, no recipient row; an item of CFOP "0000", one whose CST of PIS is other text and whose
    // freight is -1.50, one whose CST of ICMS is other text; the header says 150.00 where its items make 110.00.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, VALORNF, MERCADORIASVALOR, FRETEVALOR, "
    "ICMSBASECALCULO, ICMSVALOR) VALUES (99009, 3, 0, 3, 1, NULL, 9902, 'Venda', '55', '1', 9009, "
    "'41240399888777000166550010000090091000000090', '2024-03-18 09:00:00', 150, 100, -1.5, 100, 18)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, FRETEVALOR, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, PISCST, COFINSCST) VALUES "
    "(99091, 99009, 99002, 9905, 1, 'ARR-01', 4, 40, 0, '000', 40, 18, 7.2, '01', '01'), "
    "(99092, 99009, 99001, 9902, 1, '7891000315507', 1, 60, -1.5, '000', 60, 18, 10.8, 'a|', '01'), "
    "(99093, 99009, 99001, 9902, 1, '7891000315507', 1, 10, 0, 'a|', 10, 18, 1.8, '01', '01')",
    // 9011: a 5102-like sale on the CFOP the ERP keeps inactive: its ICMS stays.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, VALORNF, MERCADORIASVALOR, "
    "ICMSBASECALCULO, ICMSVALOR) VALUES (99011, 3, 0, 3, 1, 99002, 9906, 'Consignacao', '55', '1', 9011, "
    "'41240399888777000166550010000090111000000112', '2024-03-19 09:00:00', 210, 210, 210, 37.8)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99011, 'Cliente Teste', '12345678901', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR) VALUES "
    "(99111, 99011, 99001, 9906, 1, '7891000315507', 2, 200, '000', 200, 18, 36), "
    // and an item on an inactive row of 5405, a code whose active row books no ICMS
    "(99112, 99011, 99002, 9908, 1, 'ARR-01', 1, 10, '000', 10, 18, 1.8)",
    // 9012: amounts at the limits of their columns, the item's value at the negative one.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, VALORNF, MERCADORIASVALOR, "
    "DESCONTOVALOR, ICMSBASECALCULO, ICMSVALOR) VALUES (99012, 3, 0, 3, 1, 99002, 9902, 'Venda', '55', '1', 9012, "
    "'41240399888777000166550010000090121000000128', '2024-03-19 10:00:00', 99999999999.9999, 99999999999.9999, "
    "-99999999999.9999, 99999999999.9999, 99999999999.9999)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99012, 'Cliente Teste', '12345678901', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, DESPACESSORIASVALOR, FRETEVALOR, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR, "
    "ICMSSTBASECALCULO, ICMSSTVALOR, IPIVALOR) VALUES (99121, 99012, 99001, 9902, 1, '7891000315507', 99999999999.9999, "
    "-99999999999.9999, 99999999999.9999, 99999999999.9999, '000', 99999999999.9999, 99999.9999, 99999999999.9999, "
    "99999999999.9999, 99999999999.9999, 99999999999.9999)",
    // Entries. 713: two items of one CST, CFOP and rate, the second of 2,000,000,000.00; the month's first amount
    // above a billion reads its column's size from the server, which first stores the rows waiting, the C100
    // included, whose key changes between the two items.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR) VALUES "
    "(99013, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 713, '41240312345678000190550010000007131000000135', "
    "'2024-03-20 10:00:00', '2024-03-20 15:00:00', 2000000010, 2000000010)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR) VALUES "
    "(99131, 99013, 99002, 9901, 9901, 1, 'ARR-01', 1, 10, '000', 10, 18, 1.8), "
    "(99132, 99013, 99001, 9901, 9901, 1, '7891000315507', 1, 2000000000, '000', 2000000000, 18, 360000000)",
    // 714: its supplier lost and its item amounts at their limits, with a discount of -1.50; its second item on
    // an entry CFOP the ERP keeps inactive.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR) VALUES "
    "(99014, 0, 0, 1, 1, 1, NULL, 9901, '55', '1', 714, '41240312345678000190550010000007141000000149', "
    "'2024-03-21 10:00:00', '2024-03-21 15:00:00', 99999999999.9999, 99999999999.9999)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, DESCONTOVALOR, FRETEVALOR, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, "
    "ICMSVALOR) VALUES (99141, 99014, 99002, 9901, 9901, 1, 'ARR-01', 99999999999.9999, 99999999999.9999, -1.5, "
    "99999999999.9999, '000', 99999999999.9999, 99999.9999, 99999999999.9999), "
    "(99142, 99014, 99001, 9901, 9907, 1, '7891000315507', 1, 50, 0, 0, '000', 50, 18, 9)",
    // 715: the supplier's exit CFOP on the invoice, its item booked on an entry CFOP of its own.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR) VALUES "
    "(99015, 0, 0, 1, 1, 1, 99001, 9902, '55', '1', 715, '41240312345678000190550010000007151000000150', "
    "'2024-03-22 10:00:00', '2024-03-22 15:00:00', 30, 30)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR) VALUES "
    "(99151, 99015, 99002, 9902, 9901, 1, 'ARR-01', 1, 30, '000', 30, 18, 5.4)",

    // Odd values that several documents share, each the document's own: 716 and 717 with the same key the ERP
    // mangled and the supplier's exit CFOP on their items (as 501), and a second entry numbered with ten digits.
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR) VALUES "
    "(99016, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 716, '123', '2024-03-23 10:00:00', '2024-03-23 15:00:00', 10, "
    "10), (99017, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 717, '123', '2024-03-23 11:00:00', '2024-03-23 15:00:00', "
    "10, 10), (99018, 0, 0, 1, 1, 1, 99001, 9901, '55', '1', 1234567890, NULL, '2024-03-24 10:00:00', NULL, 10, 10)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST) VALUES (99161, 99016, 99002, 9902, NULL, 1, 'ARR-01', 1, 10, "
    "'000'), (99171, 99017, 99002, 9902, NULL, 1, 'ARR-01', 1, 10, '000'), (99181, 99018, 99002, 9901, 9901, 1, "
    "'ARR-01', 1, 10, '000')",
    // Own invoices: 9013 whose header's ICMS (20.00) is not its items' (18.00), its second item of a four-digit CST
    // as 9014's; 9015 to a customer in Brazil the ERP keeps without CPF or CNPJ.
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(99009, 'Cliente sem documento', NULL, 1, 0, 1)",
    "INSERT INTO PESSOA_ENDERECO (PESSOA_CONTROLE, LOGRADOURO, NUMERO, BAIRRO, UF_CONTROLE, MUNICIPIO_CONTROLE, "
    "ENTREGA, STATUS) VALUES (99009, 'Rua C', '30', 'Centro', 990, 990, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, VALORNF, MERCADORIASVALOR, "
    "ICMSBASECALCULO, ICMSVALOR) VALUES (99031, 3, 0, 3, 1, 99002, 9902, 'Venda', '55', '1', 9013, "
    "'41240399888777000166550010000090131000000130', '2024-03-25 09:00:00', 110, 110, 100, 20), "
    "(99032, 3, 0, 3, 1, 99002, 9902, 'Venda', '55', '1', 9014, '41240399888777000166550010000090141000000140', "
    "'2024-03-25 10:00:00', 10, 10, 0, 0), "
    "(99033, 3, 0, 3, 1, 99009, 9902, 'Venda', '55', '1', 9015, '41240399888777000166550010000090151000000150', "
    "'2024-03-25 11:00:00', 10, 10, 0, 0)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99031, 'Cliente Teste', '12345678901', 'PR', '1058', 1), (99032, 'Cliente Teste', '12345678901', 'PR', "
    "'1058', 1), (99033, 'Cliente sem documento', NULL, 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR) VALUES "
    "(99311, 99031, 99001, 9902, 1, '7891000315507', 1, 100, '000', 100, 18, 18), "
    "(99312, 99031, 99002, 9902, 1, 'ARR-01', 1, 10, '0102', 0, 0, 0), "
    "(99321, 99032, 99002, 9902, 1, 'ARR-01', 1, 10, '0102', 0, 0, 0), "
    "(99331, 99033, 99002, 9902, 1, 'ARR-01', 1, 10, '000', 0, 0, 0)",

    // Persons the ERP holds with name and CNPJ but not flagged as the document needs: entry 718 from a customer not
    // flagged supplier, own invoice 9016 to a supplier not flagged customer.
    "INSERT INTO PESSOA (PESSOA_CONTROLE, NOME, CPF_CNPJ, CLIENTE, FORNECEDOR, STATUS) VALUES "
    "(99010, 'Distribuidora Sem Marca Ltda', '11.222.333/0001-81', 1, 0, 1), "
    "(99011, 'Comprador Fornecedor Ltda', '11.444.777/0001-61', 0, 1, 1)",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, PESSOA_CONTROLE, "
    "CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, VALORNF, MERCADORIASVALOR) VALUES "
    "(99019, 0, 0, 1, 1, 1, 99010, 9901, '55', '1', 718, '41240311222333000181550010000007181000000187', "
    "'2024-03-26 10:00:00', '2024-03-26 15:00:00', 10, 10)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, CFOPCODENTRADA, STATUS, "
    "PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST) VALUES (99191, 99019, 99002, 9901, 9901, 1, 'ARR-01', 1, 10, "
    "'000')",
    "INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, PESSOA_CONTROLE, CFOP_CONTROLE, "
    "NATUREZAOPERACAO, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, VALORNF, MERCADORIASVALOR, "
    "ICMSBASECALCULO, ICMSVALOR) VALUES (99034, 3, 0, 3, 1, 99011, 9902, 'Venda', '55', '1', 9016, "
    "'41240399888777000166550010000090161000000160', '2024-03-26 11:00:00', 10, 10, 0, 0)",
    "INSERT INTO NFDESTINATARIO (NF_CONTROLE, NOME, CPF_CNPJ, UFSIGLA, PAISCODIGO, STATUS) VALUES "
    "(99034, 'Comprador Fornecedor Ltda', '11444777000161', 'PR', '1058', 1)",
    "INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, STATUS, PRODUTOCODIGO, "
    "QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, ICMSALIQUOTA, ICMSVALOR) VALUES "
    "(99341, 99034, 99002, 9902, 1, 'ARR-01', 1, 10, '000', 0, 0, 0)",

    // NFC-e: 113 of six items at the limits (price, additions and rates), 114 without its issue's date.
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, CLIENTE_CONTROLE, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, "
    "SAT, OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO) VALUES "
    "(99402, 99400, NULL, '113', '41240312345678000190650010000001131000000017', 3, 2, 1, '2024-03-22 10:00:00', "
    "'2024-03-22 10:05:00'), "
    "(99403, 99400, NULL, '114', '41240312345678000190650010000001141000000022', 3, 2, 1, NULL, '2024-03-15 10:00:00')",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CFOP, ICMSCST, "
    "ICMSALIQUOTA, PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, QUANTIDADE, PRECOTOTALLIQUIDO, VALORACRESCUNITTOTAL, "
    "STATUS) SELECT 99420 + N, 99402, 99002, '5102', '000', 99999.9999, '01', 99999.9999, '01', 99999.9999, "
    "99999999999.9999, 99999999999.9999, 99999999999.9999, 1 FROM (SELECT 1 AS N UNION SELECT 2 UNION SELECT 3 "
    "UNION SELECT 4 UNION SELECT 5 UNION SELECT 6) SEIS",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CFOP, ICMSCST, "
    "ICMSALIQUOTA, PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, QUANTIDADE, PRECOTOTALLIQUIDO, VALORACRESCUNITTOTAL, "
    "STATUS) VALUES (99431, 99403, 99002, '5102', '000', 18, '01', 1.65, '01', 7.6, 1, 10, 0, 1)",

    // CF-e SAT of a till whose equipment has no serial: coupon 901 with a discount beyond its goods, given on its
    // service (which leaves no stock, so it is no item here; its CFOP 5102 has two rows in the ERP, the demo's and
    // the fixture's, and the item counts once), coupon 902 with an item without CFOP, and the company without one
    // for sales in its state.
    "UPDATE EMPRESA SET CFOPVENDADENTROUF = NULL WHERE EMPRESA_CONTROLE = 1",
    "INSERT INTO PRODUTO (PRODUTO_CONTROLE, NOME, ESTOQUE_UNIDADE_CONTROLE, TIPO_ITEM, TIPO_PRODUTO, STATUS) VALUES "
    "(99501, 'Servico de montagem', 9901, '09', 2, 1)",
    "INSERT INTO ECF (ECF_CONTROLE, SERIAL) VALUES (99501, NULL)",
    "INSERT INTO PDV (PDV_CONTROLE, CODIGO, ECF_CONTROLE) VALUES (99501, '51', 99501)",
    "INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO) VALUES "
    "(99501, 99501, '2024-03-20 08:00:00', '2024-03-20 20:00:00', 1)",
    "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, OPERACAO, "
    "CONCLUIDO, DATAHORA, DATA_DE_EMISSAO, VALOR_TOTAL_CFE, VALORDESCONTO) VALUES "
    "(99511, 99501, '901', 'CFe35240312345678000190599000555550009011234560', 1, 2, 1, '2024-03-20 10:00:00', "
    "'20240320100000', 96.50, 21.50), "
    "(99512, 99501, '902', 'CFe35240312345678000190599000555550009021234561', 1, 2, 1, '2024-03-20 11:00:00', "
    "'20240320110000', 10, 0), "
    // 903: a CF-e whose key lost a digit
    "(99513, 99501, '903', 'CFe3524031234567800019059900055555000903123456', 1, 2, 1, '2024-03-20 12:00:00', "
    "'20240320120000', 10, 0)",
    "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, CFOP, ICMSCST, "
    "ICMSALIQUOTA, PISALIQUOTA, COFINSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
    "VALORDESCUNITTOTAL, STATUS) VALUES "
    "(99511, 99511, 99001, '5102', '000', 18, 1.65, 7.6, 1, 1, 18, 0, 1), "
    "(99512, 99511, 99501, '5102', '000', 18, 1.65, 7.6, 1, 0, 100, 21.50, 1), "
    "(99513, 99512, 99001, NULL, '000', 18, 1.65, 7.6, 1, 1, 10, NULL, 1), "
    "(99514, 99513, 99001, '5102', '000', 18, 1.65, 7.6, 1, 1, 10, NULL, 1)",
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

    // The modules as the edit command leaves them, on the filing just listed.
    void ModulosDaEdicao()
    {
        dm2.reset();
        dm.reset();
        amb->janela->qryRegistro0000->Close();
        amb->janela->qryRegistro0000->Open();
        dm = std::make_unique<TDMSPEDFiscal>();
        dm->_AbreQuery(kInicio, kFim, false);
        dm2 = std::make_unique<TDMSPEDFiscal2>();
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
    // The notes on a register and field of one document (by its number), whatever the value.
    QStringList Notas(const QString& numero, const QString& registro, const QString& campo) const
    {
        QStringList notas;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Documento.Numero == numero && o.Registro == registro && o.Campo == campo)
                notas << o.Texto();
        return notas;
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
    // The dots of an NCM are formatting: no note; an NCM of more digits than an NCM has is never cut into another
    // one: the item goes without it, listed; the cut name is listed once, with the document that brought the item in.
    EXPECT_TRUE(Nota("0200", "COD_NCM", "7318.15.00").isEmpty());
    EXPECT_EQ(Sped("SELECT COD_NCM FROM REGISTRO0200 WHERE Registro0000Id = %1 AND COD_ITEM = 'ARR-01'").toString(),
              "");
    EXPECT_TRUE(Nota("0200", "COD_NCM", "7318.22.00.99").contains("NCM de 10 algarismos no ERP, e uma NCM tem 8; o item "
                                                                  "vai sem NCM"))
        << Nota("0200", "COD_NCM", "7318.22.00.99").toStdString();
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
    EXPECT_EQ(Sped("SELECT GROUP_CONCAT(DISTINCT G.CFOP ORDER BY G.CFOP) FROM REGISTROC190 G JOIN REGISTROC100 D ON "
                   "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.IND_OPER = 0 AND "
                   "D.IND_EMIT = 1").toString(),
              "1102,1117");
    EXPECT_TRUE(Nota("C170", "CFOP", "5102").contains("gravado 1102"));
    EXPECT_TRUE(Nota("C170", "CFOP", "5102").startsWith("Documento modelo 55, série 1, número 501"));

    // NFC-e 112: 172.05 once, whatever its two payments and two addresses.
    EXPECT_DOUBLE_EQ(Sped("SELECT VL_DOC FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '112'").toDouble(),
                     172.05);
    EXPECT_DOUBLE_EQ(Sped("SELECT CONCAT(SUM(G.VL_OPR)) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
                          "G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '112'").toDouble(),
                     172.05);
    EXPECT_EQ(Sped("SELECT IND_PGTO FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '112'").toInt(), 1);
}

// A person the ERP holds, with name and CNPJ, outside the role the document needs leaves the C100 without
// participant, as it is written; the report names the person as such, refused, and no person without a name.
TEST_F(GeracaoDadosIrregularesTest, APersonHeldOutsideItsRoleIsNamedAsSuchWithItsDocument)
{
    ASSERT_GT(id, 0);
    const struct {
        const char *numero, *nome, *numeroPessoa, *papel;
    } casos[] = {
        {"718", "Distribuidora Sem Marca Ltda", "11.222.333/0001-81", "fornecedor"},
        {"9016", "Comprador Fornecedor Ltda", "11.444.777/0001-61", "cliente"},
    };
    QStringList providencias;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        const QStringList notas = Notas(c.numero, "C100", "COD_PART");
        ASSERT_EQ(notas.size(), 1) << notas.join('\n').toStdString();
        EXPECT_TRUE(notas.front().contains(QString::fromUtf8("%1 (CNPJ/CPF %2), está cadastrada no ERP, mas não como %3")
                                               .arg(QString::fromUtf8(c.nome), QString::fromUtf8(c.numeroPessoa),
                                                    QString::fromUtf8(c.papel))))
            << notas.front().toStdString();
        EXPECT_TRUE(Notas(c.numero, "0150", "NOME").isEmpty());
        // What to do is the one wording of a document without participant, the save's too.
        const QString providencia = camposc100::ProvidenciaParticipante(
            geracao::TEscrituracao::IcmsIpi, QStringLiteral("C100"),
            c.papel == std::string("cliente") ? camposc100::TPapel::Cliente : camposc100::TPapel::Fornecedor);
        EXPECT_TRUE(notas.front().contains(providencia)) << notas.front().toStdString();
        providencias << providencia;
        EXPECT_EQ(Sped(QStringLiteral("SELECT CONCAT('[', COALESCE(COD_PART, ''), ']') FROM REGISTROC100 WHERE "
                                      "Registro0000Id = %1 AND NUM_DOC = '") + c.numero + "'").toString(),
                  "[]");
    }
    for (const geracao::TEntradaRelatorio& e : dm->Relatorio().Entradas())
        for (const geracao::TOcorrenciaGeracao* o : e.Ocorrencias)
            if (o->Providencia.contains(QString::fromUtf8("mas não como"))) {
                EXPECT_TRUE(e.Recusa) << o->Texto().toStdString();
            }
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1 AND NOME IN "
                   "('Distribuidora Sem Marca Ltda', 'Comprador Fornecedor Ltda')").toInt(),
              0);

    // The save of the filing names both documents in the same words.
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    ModulosDaEdicao();
    QString gravacao;
    geracaotest::SalvarArquivo(*dm, *dm2, id, amb->dir.path(), &gravacao);
    SetMessageBoxHook({});
    // The entry of the participant whose notes, beneath it, name the document.
    const auto entrada = [&gravacao](const char* numero) {
        QStringList achadas;
        QString cabecalho;
        for (const QString& linha : gravacao.split(u'\n')) {
            if (!linha.startsWith(QLatin1String("    ")))
                cabecalho = linha;
            else if (cabecalho.startsWith(QLatin1String("registro C100, campo COD_PART")) &&
                     linha.contains(QString::fromUtf8("número %1, de").arg(QLatin1String(numero))))
                achadas << cabecalho;
        }
        return achadas;
    };
    for (size_t k = 0; k < std::size(casos); ++k) {
        const QStringList doDocumento = entrada(casos[k].numero);
        ASSERT_EQ(doDocumento.size(), 1) << casos[k].numero << "\n" << gravacao.toStdString();
        EXPECT_TRUE(doDocumento.front().contains(providencias.value(int(k)))) << doDocumento.front().toStdString();
    }
}

// Each odd value of the month: the note the report has on it (document number, register, field, a piece of
// what was done) and what was stored instead, one the layout takes.
TEST_F(GeracaoDadosIrregularesTest, OddValuesAreListedAndStoredAsTheLayoutTakesThem)
{
    ASSERT_GT(id, 0);
    const struct {
        const char* numero;       // the document, as the report names it
        const char* registro;
        const char* campo;
        const char* providencia;  // a piece of the note; "" where the value needs none
        const char* consulta;     // the stored value (%1: the filing), one row
        const char* gravado;
    } casos[] = {
        // A declaration number of 12 characters: stored whole, nothing to say.
        {"9008", "C120", "NUM_DOC_IMP", "",
         "SELECT G.NUM_DOC_IMP FROM REGISTROC120 G JOIN REGISTROC100 D ON D.RegistroC100Id = G.RegistroC100Id WHERE "
         "D.Registro0000Id = %1 AND D.NUM_DOC = '9008'",
         "25/0123456-7"},
        // Without a customer: no participant, listed.
        {"9009", "C100", "COD_PART", "sem COD_PART",
         "SELECT COALESCE(COD_PART, '') FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '9009'", ""},
        // The item of CFOP "0000" takes the invoice's.
        {"9009", "C190", "CFOP", "gravado 5102",
         "SELECT GROUP_CONCAT(DISTINCT G.CFOP) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
         "G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9009'",
         "5102"},
        // Codes of other text are not stored: a CST of PIS is left empty, an item without a CST of ICMS the layout
        // takes is left out (the file would carry "000" for an empty one).
        {"9009", "C170", "CST_PIS", "não é um código do campo: não gravado",
         "SELECT CONCAT('[', COALESCE(CST_ICMS, ''), '|', COALESCE(CST_PIS, ''), ']') FROM REGISTROC170 C JOIN "
         "REGISTROC100 D ON D.RegistroC100Id = C.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9009' "
         "AND C.NUM_ITEM = 2",
         "[000|]"},
        {"9009", "C170", "CST_ICMS", "não é um código do campo: item não gerado",
         "SELECT COUNT(*) FROM REGISTROC170 C JOIN REGISTROC100 D ON D.RegistroC100Id = C.RegistroC100Id WHERE "
         "D.Registro0000Id = %1 AND D.NUM_DOC = '9009'",
         "2"},
        // A freight of -1.50 is no freight, in the item as in the header.
        {"9009", "C190", "VL_OPR", "valor negativo",
         "SELECT CONCAT(SUM(G.VL_OPR)) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = G.RegistroC100Id WHERE "
         "D.Registro0000Id = %1 AND D.NUM_DOC = '9009'",
         "100.0000"},
        {"9009", "C100", "VL_FRT", "valor negativo",
         "SELECT CONCAT(VL_FRT) FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '9009'", "0.0000"},
        // The header says 150.00, its C190 100.00: kept as the ERP says it, listed.
        {"9009", "C100", "VL_DOC", "somam 100",
         "SELECT CONCAT(VL_DOC) FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '9009'", "150.0000"},
        // A CFOP without an active row keeps the sale's ICMS.
        {"9011", "C190", "CFOP", "mantido o ICMS",
         "SELECT CONCAT(G.CFOP, '|', G.VL_BC_ICMS, '|', G.VL_ICMS, '|', D.VL_ICMS) FROM REGISTROC190 G JOIN "
         "REGISTROC100 D ON D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9011' "
         "AND G.CFOP = '5117'",
         "5117|200.0000|36.0000|36.0000"},
        // An item on an inactive row takes the active row of its code, as the assessment does: 5405 books none.
        {"9011", "C190", "CFOP", "ICMS do item não lançado",
         "SELECT CONCAT(G.VL_OPR, '|', G.VL_BC_ICMS, '|', G.VL_ICMS) FROM REGISTROC190 G JOIN REGISTROC100 D ON "
         "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9011' AND G.CFOP = '5405'",
         "10.0000|0.0000|0.0000"},
        // Amounts at their columns' limits: the negative ones are none, the rest stored as they are.
        {"9012", "C170", "VL_ITEM", "valor negativo",
         "SELECT CONCAT(C.VL_ITEM, '|', C.VL_BC_ICMS, '|', C.VL_ICMS) FROM REGISTROC170 C JOIN REGISTROC100 D ON "
         "D.RegistroC100Id = C.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '9012'",
         "0.0000|99999999999.9999|99999999999.9999"},
        {"9012", "C100", "VL_DESC", "valor negativo",
         "SELECT CONCAT(VL_DOC, '|', VL_DESC) FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '9012'",
         "99999999999.9999|0.0000"},
        {"714", "C100", "COD_PART", "sem COD_PART",
         "SELECT COUNT(*) FROM REGISTRO0150 WHERE Registro0000Id = %1 AND COALESCE(NOME, '') = ''", "0"},
        {"714", "C170", "VL_DESC", "valor negativo",
         "SELECT CONCAT(G.VL_OPR, '|', G.VL_ICMS) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
         "G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '714' AND G.CFOP = '1102'",
         "199999999999.9998|100000000000.0000"},  // the item's ICMS as the file writes it
        // One C190 for the two items of one key, whatever the stored rows' keys did between them.
        {"713", "C190", "CFOP", "",
         "SELECT GROUP_CONCAT(CONCAT(G.CFOP, '|', G.VL_OPR, '|', G.VL_ICMS)) FROM REGISTROC190 G JOIN REGISTROC100 D ON "
         "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '713'",
         "1102|2000000010.0000|360000001.8000"},
        // An entry CFOP without an active row grants no credit.
        {"714", "C190", "CFOP", "crédito do ICMS não tomado",
         "SELECT CONCAT(G.VL_OPR, '|', G.VL_BC_ICMS, '|', G.VL_ICMS) FROM REGISTROC190 G JOIN REGISTROC100 D ON "
         "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '714' AND G.CFOP = '1117'",
         "50.0000|0.0000|0.0000"},
        // The invoice's CFOP is the supplier's exit one; its item's own entry CFOP stands, and nothing is said of
        // the invoice's (it is no item's).
        {"715", "C170", "CFOP", "",
         "SELECT GROUP_CONCAT(G.CFOP) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = G.RegistroC100Id "
         "WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '715'",
         "1102"},
        // The entry without its key.
        {"701", "C100", "CHV_NFE", "sem a chave",
         "SELECT COALESCE(CHV_NFE, '') FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '701'", ""},
        // NFC-e at the limits: rates as the layout writes them (the taxes worked out on them), and a sum beyond
        // what its column holds held at the column's largest.
        {"113", "C170", "ALIQ_ICMS", "gravado 9999,99",
         "SELECT CONCAT(C.ALIQ_ICMS, '|', C.VL_ICMS, '|', C.ALIQ_PIS, '|', C.VL_PIS) FROM REGISTROC170 C JOIN "
         "REGISTROC100 D ON D.RegistroC100Id = C.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '113' AND "
         "C.NUM_ITEM = 1",
         "9999.990000|19999979999999.9800|9999.990000|19999979999999.9800"},
        {"113", "C190", "VL_ICMS", "gravado 99999999999999,99",
         "SELECT CONCAT(G.VL_OPR, '|', G.VL_ICMS, '|', D.VL_ICMS) FROM REGISTROC190 G JOIN REGISTROC100 D ON "
         "D.RegistroC100Id = G.RegistroC100Id WHERE D.Registro0000Id = %1 AND D.NUM_DOC = '113'",
         "1199999999999.9998|99999999999999.9900|99999999999999.9900"},
        // The NFC-e without the date of its issue takes the day it left.
        {"114", "C100", "DT_DOC", "15/03/2024",
         "SELECT DT_DOC FROM REGISTROC100 WHERE Registro0000Id = %1 AND NUM_DOC = '114'", "2024-03-15"},
        // CF-e 901: its discount goes no further than its goods, and is its service's: its goods keep their value
        // and its ICMS; 902: its item without a CFOP is no C850.
        {"901", "C800", "VL_DESC", "tomado 18",
         "SELECT CONCAT(C.VL_DESC, '|', G.VL_OPR, '|', G.VL_ICMS, '|', C.VL_ICMS) FROM REGISTROC850 G JOIN "
         "REGISTROC800 C ON C.RegistroC800Id = G.RegistroC800Id WHERE C.Registro0000Id = %1 AND C.NUM_CFE = 901",
         "18.0000|18.0000|3.2400|3.2400"},
        // A CF-e without a whole key makes no register, and is named.
        {"903", "C800", "CHV_CFE", "cupom não gerado",
         "SELECT COUNT(*) FROM REGISTROC800 WHERE Registro0000Id = %1 AND NUM_CFE = 903", "0"},
        {"902", "C850", "CFOP", "item não totalizado",
         "SELECT COUNT(*) FROM REGISTROC850 G JOIN REGISTROC800 C ON C.RegistroC800Id = G.RegistroC800Id WHERE "
         "C.Registro0000Id = %1 AND C.NUM_CFE = 902",
         "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.registro + " " + c.campo);
        const QStringList notas = Notas(c.numero, c.registro, c.campo);
        if (*c.providencia) {
            // (A document may have more than one note on a field: one per item, or per odd value.)
            EXPECT_TRUE(std::any_of(notas.begin(), notas.end(),
                                    [&c](const QString& n) { return n.contains(QString::fromUtf8(c.providencia)); }))
                << notas.join('\n').toStdString();
        } else {
            EXPECT_TRUE(notas.isEmpty()) << notas.join('\n').toStdString();
        }
        EXPECT_EQ(Sped(QString::fromUtf8(c.consulta)).toString(), QString::fromUtf8(c.gravado));
    }
    // A value of an item is named with its item: each of the NFC-e's six.
    const QStringList aliquotas = Notas("113", "C170", "ALIQ_ICMS");
    ASSERT_EQ(aliquotas.size(), 6);
    EXPECT_TRUE(aliquotas.front().contains(", item 1, campo ALIQ_ICMS, valor \"99999,9999\"")) << aliquotas.front().toStdString();
    EXPECT_TRUE(aliquotas.back().contains(", item 6, ")) << aliquotas.back().toStdString();
    // Nothing is stored below zero.
    for (const char* sql : {"SELECT COUNT(*) FROM REGISTROC100 WHERE Registro0000Id = %1 AND LEAST(VL_DOC, VL_DESC, "
                            "VL_MERC, VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, "
                            "VL_IPI) < 0",
                            "SELECT COUNT(*) FROM REGISTROC190 G JOIN REGISTROC100 D ON D.RegistroC100Id = "
                            "G.RegistroC100Id WHERE D.Registro0000Id = %1 AND LEAST(G.VL_OPR, G.VL_BC_ICMS, G.VL_ICMS, "
                            "G.VL_BC_ICMS_ST, G.VL_ICMS_ST, G.VL_RED_BC, G.VL_IPI) < 0",
                            "SELECT COUNT(*) FROM REGISTROC850 G JOIN REGISTROC800 C ON C.RegistroC800Id = "
                            "G.RegistroC800Id WHERE C.Registro0000Id = %1 AND LEAST(G.VL_OPR, G.VL_BC_ICMS, G.VL_ICMS) "
                            "< 0"})
        EXPECT_EQ(Sped(QString::fromLatin1(sql)).toInt(), 0) << sql;
}

// A note on a document's own value (its key, its number, an item's CFOP or CST) names every document that has
// it, not only the first: the entry then counts them all.
TEST_F(GeracaoDadosIrregularesTest, ANoteOnADocumentsOwnValueNamesEveryDocumentThatHasIt)
{
    ASSERT_GT(id, 0);
    const struct {
        const char *registro, *campo, *valor;
        QStringList numeros;  // the documents named, by number
    } casos[] = {
        {"C100", "CHV_NFE", "123", {"716", "717"}},
        {"C100", "NUM_DOC", "1234567890", {"1234567890", "1234567890"}},
        {"C170", "CFOP", "5102", {"501", "716", "717"}},
        {"C170", "CST_ICMS", "0102", {"9013", "9014"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.registro) + " " + c.campo);
        QStringList numeros;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if (o.Registro == c.registro && o.Campo == c.campo && o.Valor == c.valor)
                numeros << o.Documento.Numero;
        numeros.sort();
        EXPECT_EQ(numeros, c.numeros);
    }
    // The two entries numbered alike are two documents of two days.
    QStringList dias;
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        if (o.Registro == "C100" && o.Campo == "NUM_DOC" && o.Valor == "1234567890")
            dias << o.Documento.Descricao();
    EXPECT_EQ(dias.removeDuplicates(), 0) << dias.join('\n').toStdString();
}

// Each note as the practical guide rules its field: what makes the validator refuse the file is a refusal, listed
// first; what it takes (a value the generation fitted, a warning) is not.
TEST_F(GeracaoDadosIrregularesTest, WhatTheValidatorRefusesIsMarkedSoAndNothingElse)
{
    ASSERT_GT(id, 0);
    const struct {
        const char *numero, *registro, *campo, *valor;  // numero null: any document
        bool recusa;
    } casos[] = {
        // C100 fields 21 to 25 against the C190 sums: refused; VL_DOC against VL_OPR: a warning.
        {"9013", "C100", "VL_ICMS", "20", true},
        {"9009", "C100", "VL_DOC", "150", false},
        // An NF-e without its key, or with one the ERP mangled; a document without its participant.
        {"701", "C100", "CHV_NFE", "", true},
        {"716", "C100", "CHV_NFE", "123", true},
        {"9009", "C100", "COD_PART", "", true},
        // A participant of Brazil without municipality, address, or CPF and CNPJ.
        {nullptr, "0150", "COD_MUN", "Cliente sem endereço", true},
        {nullptr, "0150", "END", "Cliente sem endereço", true},
        {nullptr, "0150", "CNPJ", "123456789012", true},
        {nullptr, "0150", "CNPJ", "Cliente sem documento", true},
        // A CF-e whose only item has no CFOP: its C800 goes without C850.
        {"902", "C800", "", nullptr, true},
        // What the generation fitted to the layout, or left out whole.
        {nullptr, "0150", "CNPJ", "1222333000128", false},
        {"501", "C170", "CFOP", "5102", false},
        {"9013", "C170", "CST_ICMS", "0102", false},
        {"9009", "C170", "CST_PIS", "a|", false},
        {"1234567890", "C100", "NUM_DOC", "1234567890", false},
        {"903", "C800", "CHV_CFE", nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.numero ? c.numero : "-") + " " + c.registro + " " + c.campo);
        const geracao::TOcorrenciaGeracao* nota = nullptr;
        for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
            if ((!c.numero || o.Documento.Numero == c.numero) && o.Registro == c.registro && o.Campo == c.campo &&
                (!c.valor || (*c.valor ? o.Valor.startsWith(QString::fromUtf8(c.valor)) : o.Valor.isEmpty()))) {
                nota = &o;
                break;
            }
        EXPECT_NE(nota, nullptr);
        if (!nota)
            continue;
        EXPECT_EQ(nota->Motivo.Recusa, c.recusa) << nota->Texto().toStdString();
    }
    // The foreign supplier without a CNPJ is no refusal: it has none to give.
    for (const geracao::TOcorrenciaGeracao& o : dm->Relatorio().Ocorrencias())
        EXPECT_FALSE(o.Registro == "0150" && o.Valor == "Importadora del Sur" && o.Campo == "CNPJ") << o.Texto().toStdString();
    // The refusals open the list.
    const std::vector<geracao::TEntradaRelatorio> entradas = dm->Relatorio().Entradas();
    const auto primeiraDemais = std::find_if(entradas.begin(), entradas.end(), [](const auto& e) { return !e.Recusa; });
    EXPECT_TRUE(std::none_of(primeiraDemais, entradas.end(), [](const auto& e) { return e.Recusa; }));
    EXPECT_NE(primeiraDemais, entradas.begin());
}

// The month's file as "Salvar arquivo" writes it: the save goes through, and the odd values reach it as they
// were stored, as the layout takes them.
TEST_F(GeracaoDadosIrregularesTest, TheSavedFileCarriesTheFittedValues)
{
    ASSERT_GT(id, 0);
    SetMessageBoxHook([](const TMessageBoxRequest&) { return int(mrOk); });
    ModulosDaEdicao();
    const QStringList linhas = geracaotest::SalvarArquivo(*dm, *dm2, id, amb->dir.path());
    SetMessageBoxHook({});
    ASSERT_GT(linhas.size(), 20);

    // No number of the file carries a sign, no code other text, no CFOP is empty or "0000".
    const QRegularExpression comSinal(QStringLiteral("\\|-[0-9]"));
    for (const QString& linha : linhas) {
        EXPECT_FALSE(comSinal.match(linha).hasMatch()) << linha.toStdString();
        EXPECT_FALSE(linha.contains(QLatin1String("|a|")) || linha.contains(QLatin1String("|a||"))) << linha.toStdString();
        const QStringList c = linha.split('|');
        if (c.value(1) == "C190" || c.value(1) == "C850" || c.value(1) == "C890") {
            EXPECT_TRUE(c.value(3).size() == 4 && c.value(3) != "0000") << linha.toStdString();
        }
    }
    // The declaration number as the ERP has it, and the held values at their columns' largest.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|C120|1|25/0123456-7|2,10|9,65||"))) << linhas.filter("|C120|").join('\n').toStdString();
    EXPECT_EQ(linhas.filter(QStringLiteral("|C190|000|5102|9999,99|1200000000000,00|1200000000000,00|99999999999999,"))
                  .size(),
              1)
        << linhas.filter("|C190|").join('\n').toStdString();
}

// The same month with the CF-e consolidated per equipment and day: the equipment without a serial takes the
// number its coupons' keys carry, and the item without a CFOP is listed instead of totalled under an empty one.
TEST_F(GeracaoDadosIrregularesTest, ConsolidatedCouponsNameTheirEquipmentAndLeaveNoEmptyCfop)
{
    dm2.reset();
    dm.reset();
    dm = std::make_unique<TDMSPEDFiscal>();
    dm2 = std::make_unique<TDMSPEDFiscal2>();
    dm->_AbreQuery(kInicio, kFim, true);
    id = dm->GerarEFDFiscal(kInicio, kFim, 0, 0, 0, false, true, true, 3);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Sped("SELECT GROUP_CONCAT(NR_SAT) FROM REGISTROC860 WHERE Registro0000Id = %1").toString(), "900055555");
    ASSERT_EQ(Notas("901", "C860", "NR_SAT").size(), 1);
    EXPECT_TRUE(Notas("901", "C860", "NR_SAT").front().contains("gravado 900055555"));
    EXPECT_EQ(Sped("SELECT COUNT(*) FROM REGISTROC890 G JOIN REGISTROC860 C ON C.RegistroC860Id = G.RegistroC860Id "
                   "WHERE C.Registro0000Id = %1 AND COALESCE(G.CFOP, '') = ''").toInt(),
              0);
    ASSERT_EQ(Notas("902", "C890", "CFOP").size(), 1);
    EXPECT_TRUE(Notas("902", "C890", "CFOP").front().contains("item não totalizado"));
    // Coupon 901's discount is its service's: the day's totals hold its goods' value and ICMS.
    EXPECT_EQ(Sped("SELECT CONCAT(G.VL_OPR, '|', G.VL_ICMS) FROM REGISTROC890 G JOIN REGISTROC860 C ON "
                   "C.RegistroC860Id = G.RegistroC860Id WHERE C.Registro0000Id = %1").toString(),
              "18.0000|3.2400");
}

} // namespace
