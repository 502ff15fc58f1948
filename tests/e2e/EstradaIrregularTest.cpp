// The road on an odd ERP: a copy of the demo month holding the odd values an ERP and a fiscal printer really give
// (NULLs in nullable columns, amounts at the columns' limits, negative amounts, a code field with other text, a
// CFOP the ERP has no active row for, the same printer file under two names ...). Both generations, the imports
// and both saves go through as on the plain road, without an error box; every odd value is named in the
// generation or import report; and the report of the save that wrote a file agrees with the file checker: it names
// among what the validator refuses every group of failures the checker finds (a report line "registro REG, campo
// CAMPO" with the number of the first line's document, or else one of the codes of its row), and no refusal the
// checker does not find.
#include "Estrada.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace estrada;

// One odd value: the row it is put in (`achar` gives the row's key, the document's number, if any, and for a row
// of block 0 a third column, the code the report names the row by), the statements that put it there (bound to
// :id), and where the report must name it.
struct Irregular {
  const char* caso;
  const char* achar;
  std::vector<const char*> mudar;
  const char* registro;  // the report names this register (or one whose code starts so: "C8", a CF-e's) ...
  const char* campo;     // ... and field (null: any field) for the document or row found by `achar`; null: not named
};

// The issued NF-e, the received ones and the coupons of the tiny demo month: each case takes a document of its own.
#define EMITIDAS                                                                                                    \
  "FROM NF WHERE TIPO_NOTA = 3 AND TIPOOPERACAO = 0 AND MODELODOCUMENTO = '55' AND STATUS = 3 "                     \
  "ORDER BY NF_CONTROLE LIMIT 1 OFFSET "
#define EMITIDA(n) "SELECT NF_CONTROLE, NUMERONF " EMITIDAS #n
#define ITEM_EMITIDA(n)                                                                                             \
  "SELECT MIN(i.NFITEM_CONTROLE), MIN(n.NUMERONF) FROM NFITEM i JOIN NF n ON n.NF_CONTROLE = i.NF_CONTROLE "       \
  "WHERE n.NF_CONTROLE = (SELECT NF_CONTROLE " EMITIDAS #n ")"
#define ULTIMO_ITEM_EMITIDA(n)                                                                                      \
  "SELECT MAX(i.NFITEM_CONTROLE), MIN(n.NUMERONF) FROM NFITEM i JOIN NF n ON n.NF_CONTROLE = i.NF_CONTROLE "       \
  "WHERE n.NF_CONTROLE = (SELECT NF_CONTROLE " EMITIDAS #n ")"
// A sale by coupon: SAT 3 an NFC-e, 1 a CF-e SAT; one of a whole key (44 digits, a CF-e's after "CFe"), as the
// demo's odd coupons of short, long or missing keys are not generated at all, and named for that alone.
#define CUPOM(sat, n)                                                                                               \
  "SELECT CAIXACUPOM_CONTROLE, NUMERO_CUPOM_SAT FROM CAIXACUPOM WHERE SAT = " #sat " AND OPERACAO = 2 "            \
  "AND CHAR_LENGTH(CHAVE_CONSULTA) IN (44, 47) ORDER BY CAIXACUPOM_CONTROLE LIMIT 1 OFFSET " #n

// An import declaration of an item, with the item's invoice number, in the order of the declarations.
#define DECLARACAO(ordem, coluna)                                                                                   \
  "SELECT " coluna ", N.NUMERONF FROM NFITEMDI D JOIN NFITEM I ON I.NFITEM_CONTROLE = D.NFITEM_CONTROLE "          \
  "JOIN NF N ON N.NF_CONTROLE = I.NF_CONTROLE WHERE D.STATUS = 1 ORDER BY D.NFITEMDI_CONTROLE " ordem

// A nozzle's meter reading of a till that sold fuel from the nozzle's tank (the first or the last of the month).
#define LEITURA(ordem)                                                                                              \
  "SELECT E.CAIXAENCERRANTE_CONTROLE, NULL FROM CAIXAENCERRANTE E JOIN BICO B ON B.BICO_CONTROLE = E.BICO_CONTROLE " \
  "WHERE E.STATUS = 1 AND EXISTS (SELECT 1 FROM CAIXACUPOM C JOIN CAIXACUPOMITEM I ON I.CAIXACUPOM_CONTROLE = "      \
  "C.CAIXACUPOM_CONTROLE JOIN CAIXATANQUE T ON T.CAIXA_CONTROLE = C.CAIXA_CONTROLE AND T.LOCALESTOQUE_CONTROLE = "   \
  "I.LOCALESTOQUE_CONTROLE WHERE C.CAIXA_CONTROLE = E.CAIXA_CONTROLE AND C.OPERACAO = 2 AND C.CONCLUIDO = 1 AND "    \
  "I.STATUS = 1 AND I.TIPO = 3 AND I.LOCALESTOQUE_CONTROLE = B.LOCALESTOQUE_CONTROLE) "                              \
  "ORDER BY E.CAIXAENCERRANTE_CONTROLE " ordem " LIMIT 1"
// A goods product (no fuel: its pumps' registers want its unit) sold by an issued NF-e, with its code.
#define PRODUTO_VENDIDO(condicao, n)                                                                                \
  "SELECT P.PRODUTO_CONTROLE, NULL, MIN(I.PRODUTOCODIGO) FROM PRODUTO P JOIN NFITEM I ON I.PRODUTO_CONTROLE = "     \
  "P.PRODUTO_CONTROLE JOIN NF N ON N.NF_CONTROLE = I.NF_CONTROLE AND N.TIPO_NOTA = 3 AND N.STATUS = 3 "             \
  "WHERE P.TIPO_PRODUTO = 1 AND I.PRODUTOCODIGO IS NOT NULL AND " condicao " GROUP BY P.PRODUTO_CONTROLE "         \
  "ORDER BY P.PRODUTO_CONTROLE LIMIT 1 OFFSET " #n
// ... held at a stock location of its own at the period's end: the inventory lists it (H010).
#define EM_ESTOQUE                                                                                                  \
  "EXISTS (SELECT 1 FROM KARDEX K JOIN PRODUTOLOCALESTOQUE L ON L.PRODUTO_CONTROLE = K.PRODUTO_CONTROLE AND "       \
  "L.LOCALESTOQUE_CONTROLE = K.LOCALESTOQUE_CONTROLE AND L.STATUS = 1 WHERE K.STATUS = 1 AND K.SALDO > 0 AND "      \
  "K.PRODUTO_CONTROLE = P.PRODUTO_CONTROLE AND NOT EXISTS (SELECT 1 FROM KARDEX D WHERE D.STATUS = 1 AND "           \
  "D.PRODUTO_CONTROLE = K.PRODUTO_CONTROLE AND D.LOCALESTOQUE_CONTROLE = K.LOCALESTOQUE_CONTROLE AND "               \
  "D.DATAMOVIMENTO > K.DATAMOVIMENTO))"
// The first item of a fiscal printer's coupon of the ERP (EFD Contribuições takes its items from there; the EFD
// ICMS/IPI file, from the printer's files).
#define ITEM_DE_CUPOM_ECF                                                                                           \
  "SELECT i.CAIXACUPOMITEM_CONTROLE, c.NUMERO FROM CAIXACUPOMITEM i JOIN CAIXACUPOM c ON c.CAIXACUPOM_CONTROLE = "  \
  "i.CAIXACUPOM_CONTROLE JOIN CAIXA x ON x.CAIXA_CONTROLE = c.CAIXA_CONTROLE AND x.FECHADO = 1 WHERE "               \
  "COALESCE(c.SAT, 0) = 0 AND c.OPERACAO = 2 AND c.CONCLUIDO = 1 AND c.NUMERO > 0 AND i.STATUS = 1 "               \
  "ORDER BY i.CAIXACUPOMITEM_CONTROLE LIMIT 1"

// The supplier of a received NF-e, with its number, in the order of the invoices.
#define FORNECEDOR(n)                                                                                               \
  "SELECT PESSOA_CONTROLE, NUMERONF FROM NF WHERE TIPO_NOTA = 0 AND MODELODOCUMENTO = '55' AND PROCESSADO = 1 "      \
  "ORDER BY NF_CONTROLE LIMIT 1 OFFSET " #n

const std::vector<Irregular> kIrregulares = {
    {"NF-e emitida sem destinatário", EMITIDA(0),
     {"UPDATE NF SET PESSOA_CONTROLE = NULL WHERE NF_CONTROLE = :id",
      "DELETE FROM NFDESTINATARIO WHERE NF_CONTROLE = :id"},
     "C100", "COD_PART"},
    {"total da nota diferente dos itens", EMITIDA(1), {"UPDATE NF SET VALORNF = VALORNF + 10 WHERE NF_CONTROLE = :id"},
     "C100", "VL_DOC"},
    {"CST do PIS com outro texto", ITEM_EMITIDA(2), {"UPDATE NFITEM SET PISCST = 'a|' WHERE NFITEM_CONTROLE = :id"},
     "C170", "CST_PIS"},
    {"item de valor negativo", ITEM_EMITIDA(3), {"UPDATE NFITEM SET VALORTOTAL = -1.5 WHERE NFITEM_CONTROLE = :id"},
     "C170", "VL_ITEM"},
    {"CFOP 0000", ITEM_EMITIDA(4),
     {"INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, OPERACAOCOMERCIAL, STATUS) VALUES (99000, '0000', '', 1, 1)",
      "UPDATE NFITEM SET CFOP_CONTROLE = 99000 WHERE NFITEM_CONTROLE = :id"},
     "C190", "CFOP"},
    {"venda de CFOP sem linha ativa no ERP", EMITIDA(5),
     {"INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, OPERACAOCOMERCIAL, STATUS) "
      "VALUES (99001, '5405', '', 1, 1, 0)",
      "UPDATE NF SET CFOP_CONTROLE = 99001 WHERE NF_CONTROLE = :id",
      "UPDATE NFITEM SET CFOP_CONTROLE = 99001 WHERE NF_CONTROLE = :id"},
     "C190", "CFOP"},
    {"NF-e recebida sem chave de acesso",
     "SELECT NF_CONTROLE, NUMERONF FROM NF WHERE TIPO_NOTA = 0 AND MODELODOCUMENTO = '55' ORDER BY NF_CONTROLE "
     "LIMIT 1",
     {"UPDATE NF SET CHAVENFE = NULL WHERE NF_CONTROLE = :id"}, "C100", "CHV_NFE"},
    {"NFC-e sem data de emissão", CUPOM(3, 0),
     {"UPDATE CAIXACUPOM SET DATAHORA = NULL, DATA_DE_EMISSAO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}, "C100",
     "DT_DOC"},
    {"NFC-e de valores no limite das colunas do ERP", CUPOM(3, 1),
     {"UPDATE CAIXACUPOMITEM SET PRECOUNITARIO = 99999999.999999, PRECOTOTALLIQUIDO = 99999999999.9999 "
      "WHERE CAIXACUPOM_CONTROLE = :id",
      "UPDATE CAIXACUPOM SET VALORPRODUTOS = 99999999999.9999, VALORCUPOM = 99999999999.9999, "
      "VALOR_TOTAL_CFE = 99999999999.9999 WHERE CAIXACUPOM_CONTROLE = :id"},
     // Values the layout's numbers take (they have no size): written whole, nothing to name.
     nullptr, nullptr},
    {"item de CF-e com desconto maior que o valor", CUPOM(1, 0),
     {"UPDATE CAIXACUPOMITEM SET VALORDESCTOTTOTAL = PRECOTOTALLIQUIDO + 1.5 WHERE CAIXACUPOM_CONTROLE = :id"}, "C8",
     nullptr},
    {"item de CF-e sem CFOP e empresa sem CFOP de venda", CUPOM(1, 1),
     {"UPDATE CAIXACUPOMITEM SET CFOP = '' WHERE CAIXACUPOM_CONTROLE = :id",
      "UPDATE EMPRESA SET CFOPVENDADENTROUF = ''"},
     "C8", "CFOP"},
    {"equipamento SAT sem número de série", "SELECT ECF_CONTROLE, NULL FROM ECF WHERE DRIVER = 'SAT' LIMIT 1",
     {"UPDATE ECF SET SERIAL = NULL WHERE ECF_CONTROLE = :id"}, "C860", "NR_SAT"},
    // The printer's coupons stay in the one-by-one form, under a C400 named for its empty ECF_FAB (its own files,
    // which name it, then take the place of the ERP's coupons).
    {"impressora fiscal sem número de série", "SELECT ECF_CONTROLE, NULL FROM ECF WHERE DRIVER = 'ECF' LIMIT 1",
     {"UPDATE ECF SET SERIAL = NULL WHERE ECF_CONTROLE = :id"}, "C400", "ECF_FAB"},
    {"item de NF-e sem CST do PIS e da Cofins", ULTIMO_ITEM_EMITIDA(0),
     {"UPDATE NFITEM SET PISCST = NULL, COFINSCST = NULL WHERE NFITEM_CONTROLE = :id"}, "C170", "CST_PIS"},
    // The ERP's classes are those of electricity and gas: 08 is none of water's. The EFD ICMS/IPI save names it as
    // the checker does.
    {"conta de água com classe de consumo de energia",
     "SELECT DUPLICATA_CONTROLE, NUMERODOCUMENTO FROM DUPLICATA WHERE MODELODOCUMENTO = '29' "
     "ORDER BY DUPLICATA_CONTROLE LIMIT 1",
     {"UPDATE DUPLICATA SET CODCONS = '8' WHERE DUPLICATA_CONTROLE = :id"}, "C500", "COD_CONS"},
    {"declaração de importação de doze caracteres", "SELECT NFITEMDI_CONTROLE, NULL FROM NFITEMDI LIMIT 1",
     {"UPDATE NFITEMDI SET DI = '25/0123456-7' WHERE NFITEMDI_CONTROLE = :id"}, nullptr, nullptr},
    // Declarations that do not fit the import's items one to one: the last item without its own, another item
    // under a second one.
    {"item de importação sem declaração", DECLARACAO("DESC LIMIT 1", "D.NFITEMDI_CONTROLE"),
     {"UPDATE NFITEMDI SET STATUS = 0 WHERE NFITEMDI_CONTROLE = :id"}, "C120", "NUM_DOC_IMP"},
    {"item de importação em duas declarações", DECLARACAO("LIMIT 1 OFFSET 1", "D.NFITEM_CONTROLE"),
     {"INSERT INTO NFITEMDI (NFITEM_CONTROLE, DI, DATA_DI, STATUS) VALUES (:id, '2599999999', '2023-06-01', 1)"},
     "C120", "VL_PIS_IMP"},
    // Received NF-e the ERP holds without the issue date: one read in the month it came in, one without either date
    // written in no month, both named.
    {"NF-e recebida sem data de emissão",
     "SELECT NF_CONTROLE, NUMERONF FROM NF WHERE TIPO_NOTA = 0 AND XML_ENTRADA = 1 AND PROCESSADO = 1 AND STATUS = 1 "
     "AND MODELODOCUMENTO = '55' ORDER BY NF_CONTROLE DESC LIMIT 1",
     {"UPDATE NF SET ENTREGA = COALESCE(ENTREGA, EMISSAO), EMISSAO = NULL WHERE NF_CONTROLE = :id"}, "C100",
     "DT_DOC"},
    {"NF-e recebida sem data de emissão nem de entrada",
     "SELECT NF_CONTROLE, NUMERONF FROM NF WHERE TIPO_NOTA = 0 AND XML_ENTRADA = 1 AND PROCESSADO = 1 AND STATUS = 1 "
     "AND MODELODOCUMENTO = '55' ORDER BY NF_CONTROLE DESC LIMIT 1 OFFSET 1",
     {"UPDATE NF SET EMISSAO = NULL, ENTREGA = NULL WHERE NF_CONTROLE = :id"}, "C100", "DT_DOC"},

    // Amounts of six decimals and the meters of the forecourt: an entry the company issued (the last issued NF-e
    // of two items or more, made an entry on a CFOP the ERP has no active row for) whose every tax column is
    // 0.123456 more, so its items hold more than its totals; a meter that passed its maximum and began again at
    // zero; a closing reading lost.
    {"NF-e de entrada emitida de seis casas decimais, CFOP sem linha ativa",
     "SELECT NF_CONTROLE, NUMERONF FROM NF N WHERE TIPO_NOTA = 3 AND TIPOOPERACAO = 0 AND MODELODOCUMENTO = '55' "
     "AND STATUS = 3 AND (SELECT COUNT(*) FROM NFITEM I WHERE I.NF_CONTROLE = N.NF_CONTROLE) >= 2 "
     "ORDER BY NF_CONTROLE DESC LIMIT 1",
     {"INSERT INTO CFOP (CFOP_CONTROLE, CODIGO, DESCRICAO, GERARCREDITODEBITOICMS, OPERACAOCOMERCIAL, STATUS) "
      "VALUES (99320, '1202', 'Devolução de venda', 1, 1, 0)",
      "UPDATE NF SET TIPOOPERACAO = 1, CFOP_CONTROLE = 99320, ICMSBASECALCULO = ICMSBASECALCULO + 0.123456, "
      "ICMSVALOR = ICMSVALOR + 0.123456, PISVALOR = PISVALOR + 0.123456, COFINSVALOR = COFINSVALOR + 0.123456 "
      "WHERE NF_CONTROLE = :id",
      "UPDATE NFITEM SET CFOP_CONTROLE = 99320, ICMSCST = '000', VALORUNITARIO = VALORUNITARIO + 0.000001, "
      "ICMSBASECALCULO = COALESCE(ICMSBASECALCULO, 0) + 0.123456, ICMSVALOR = COALESCE(ICMSVALOR, 0) + 0.123456, "
      "PISVALOR = PISVALOR + 0.123456, COFINSVALOR = COFINSVALOR + 0.123456 WHERE NF_CONTROLE = :id"},
     "C190", "CFOP"},
    {"bico cujo contador recomeçou do zero",
     LEITURA("ASC"),
     {"UPDATE CAIXAENCERRANTE SET ENCERRANTE = GREATEST(ENCERRANTE - ABERTURA - 10, 1), ABERTURA = 999990 "
      "WHERE CAIXAENCERRANTE_CONTROLE = :id"},
     "1320", "VOL_VENDAS"},
    {"leitura de fechamento perdida",
     LEITURA("DESC"),
     {"UPDATE CAIXAENCERRANTE SET ENCERRANTE = NULL WHERE CAIXAENCERRANTE_CONTROLE = :id"}, "1320", "VAL_FECHA"},

    // NULLs in the nullable columns that feed the fields block 0 requires: each left empty is named with its row,
    // each filled by the generation is named too.
    {"produto sem nome", PRODUTO_VENDIDO("TRUE", 0),
     {"UPDATE PRODUTO SET NOME = NULL WHERE PRODUTO_CONTROLE = :id"}, "0200", "DESCR_ITEM"},
    {"produto sem unidade, também no inventário", PRODUTO_VENDIDO(EM_ESTOQUE, 1),
     {"UPDATE PRODUTO SET EMBALAGEM = NULL, ESTOQUE_UNIDADE_CONTROLE = NULL WHERE PRODUTO_CONTROLE = :id"}, "0200",
     "UNID_INV"},
    {"unidade sem nome, de um código incomum",
     "SELECT U.UNIDADE_CONTROLE, NULL, P.EMBALAGEM FROM UNIDADE U JOIN PRODUTO P ON P.ESTOQUE_UNIDADE_CONTROLE = "
     "U.UNIDADE_CONTROLE WHERE P.EMBALAGEM = U.SIGLA AND U.SIGLA NOT IN ('UN','CX','L','LT','KG','G','MT','CM','MM',"
     "'MG','TON') AND EXISTS (SELECT 1 FROM NFITEM I WHERE I.PRODUTO_CONTROLE = P.PRODUTO_CONTROLE) LIMIT 1",
     {"UPDATE UNIDADE SET NOME = NULL WHERE UNIDADE_CONTROLE = :id"}, "0190", "DESCR"},
    // Every item of the NF-e, so that its EFD ICMS/IPI document keeps no C170 its C190 could differ from.
    {"itens de NF-e sem código", EMITIDA(1),
     {"UPDATE NFITEM SET PRODUTOCODIGO = NULL WHERE NF_CONTROLE = :id"}, "0200", "COD_ITEM"},
    {"item de cupom fiscal sem código", ITEM_DE_CUPOM_ECF,
     {"UPDATE CAIXACUPOMITEM SET CODIGO = NULL WHERE CAIXACUPOMITEM_CONTROLE = :id"}, "0200", "COD_ITEM"},
    {"empresa sem bairro", "SELECT EMPRESA_CONTROLE, NULL FROM EMPRESA WHERE EMPRESA_CONTROLE = 1",
     {"UPDATE EMPRESA SET BAIRRO = NULL WHERE EMPRESA_CONTROLE = :id"}, "0005", "BAIRRO"},
    {"contabilista sem CRC", "SELECT EMPRESA_CONTROLE, NULL FROM EMPRESA WHERE EMPRESA_CONTROLE = 1",
     {"UPDATE EMPRESA SET CONTADOR_CRC = NULL WHERE EMPRESA_CONTROLE = :id"}, "0100", "CRC"},
    {"fornecedor sem nome", FORNECEDOR(1), {"UPDATE PESSOA SET NOME = NULL WHERE PESSOA_CONTROLE = :id"}, "0150",
     "NOME"},

    // Identities the ERP keeps wrongly, written as they are and named where they are written: a supplier's CNPJ of
    // a wrong check digit (its participant of EFD ICMS/IPI and of the one-by-one EFD Contribuições, the consolidated
    // form's C191 and C195), a client without CPF and CNPJ (a second fault of 0150's CNPJ), an NCM of 7 digits (the
    // field of EFD ICMS/IPI's 0200 and of EFD Contribuições' C180 wants 8; never padded into another code).
    {"fornecedor com CNPJ de dígito verificador errado", FORNECEDOR(2),
     {"UPDATE PESSOA SET CPF_CNPJ = '41.452.568/0001-21' WHERE PESSOA_CONTROLE = :id"}, "0150", "CNPJ"},
    {"o mesmo CNPJ no participante das consolidações", FORNECEDOR(2), {}, "C191", "CNPJ_CPF_PART"},
    {"cliente sem CPF e sem CNPJ", "SELECT PESSOA_CONTROLE, NUMERONF " EMITIDAS "2",
     {"UPDATE PESSOA SET CPF_CNPJ = NULL WHERE PESSOA_CONTROLE = :id"}, "0150", "CNPJ"},
    // A product of the month's sales (EFD Contribuições' C180), its NCM as the product, its invoices' items and the
    // fiscal classification the printer's import reads keep it.
    {"produto de NCM de sete algarismos", PRODUTO_VENDIDO("N.TIPOOPERACAO = 0", 3),
     {"UPDATE PRODUTO SET NCM = '8512900', CLASSIFICACAO_FISCAL = '8512900' WHERE PRODUTO_CONTROLE = :id",
      "UPDATE NFITEM SET NCM = '8512900' WHERE PRODUTO_CONTROLE = :id"},
     "0200", "COD_NCM"},
    {"a mesma NCM na consolidação das vendas", PRODUTO_VENDIDO("N.TIPOOPERACAO = 0", 3), {}, "C180", "COD_NCM"},
    // Dates of the same kind: an exit that goes out the day before it is issued, a bill dated in 1900.
    // The last NF-e issued after the month's first day, so that its delivery the day before stays in the month.
    {"saída com entrega antes da emissão",
     "SELECT NF_CONTROLE, NUMERONF FROM NF WHERE TIPO_NOTA = 3 AND TIPOOPERACAO = 0 AND MODELODOCUMENTO = '55' AND "
     "STATUS = 3 AND DAY(EMISSAO) > 1 ORDER BY NF_CONTROLE DESC LIMIT 1",
     {"UPDATE NF SET ENTREGA = EMISSAO - INTERVAL 1 DAY WHERE NF_CONTROLE = :id"}, "C100", "DT_E_S"},
    {"conta de energia de 1900",
     "SELECT DUPLICATA_CONTROLE, NUMERODOCUMENTO FROM DUPLICATA WHERE MODELODOCUMENTO = '06' "
     "ORDER BY DUPLICATA_CONTROLE LIMIT 1",
     {"UPDATE DUPLICATA SET EMISSAO = '1900-06-08 09:00:00' WHERE DUPLICATA_CONTROLE = :id"}, "C500", "DT_DOC"},
};

class EstradaIrregular : public Estrada {
 protected:
  // The odd values go in before the program starts: it reads the company's row (its CFOP of sales in the state)
  // once, at login.
  void AntesDoPrograma() override {
    for (const Irregular& i : kIrregulares) Aplicar(i);
    ArquivosECFIrregulares();
  }

  // Puts one odd value in the ERP copy; keeps the document's number for the report check.
  void Aplicar(const Irregular& i) {
    SCOPED_TRACE(i.caso);
    QSqlDatabase banco = QSqlDatabase::database(kErpConn);
    QSqlQuery q(banco);
    ASSERT_TRUE(q.exec(i.achar) && q.next() && !q.value(0).isNull())
        << "a demo não tem a linha do caso: " << q.lastError().text().toStdString();
    const QVariant id = q.value(0);
    numeros.push_back(q.value(1).isNull() ? QString() : q.value(1).toString());
    codigos.push_back(q.record().count() > 2 && !q.value(2).isNull() ? QStringList{q.value(2).toString()}
                                                                     : QStringList());
    ASSERT_FALSE(q.record().count() > 2 && codigos.back().isEmpty()) << "o caso não achou o código da linha";
    for (const char* sql : i.mudar) {
      QSqlQuery m(banco);
      m.prepare(sql);
      if (QString(sql).contains(":id")) m.bindValue(":id", id);
      ASSERT_TRUE(m.exec()) << sql << ": " << m.lastError().text().toStdString();
    }
  }

  // The printer's files: the second day's analytic totals (C490) of a negative amount, the third day's of more
  // decimals than the layout holds and its reduction Z without the count of restarts (CRO 0, which the validator
  // refuses), and the first day's file once more under another name.
  void ArquivosECFIrregulares() {
    ASSERT_GE(arquivosECF.size(), 3u);
    const auto trocar = [this](const std::string& nome, const QRegularExpression& de, const QString& para) {
      QFile f(QDir(ecf.path()).filePath(QString::fromStdString(nome)));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      QByteArray texto = f.readAll();
      f.close();
      const QString antes = QString::fromLatin1(texto);
      const QString depois = QString(antes).replace(de, para);
      ASSERT_NE(antes, depois) << nome << ": nada a trocar";
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(depois.toLatin1());
    };
    trocar(arquivosECF[1], QRegularExpression("^(\\|C490\\|[^|]*\\|[^|]*\\|[^|]*\\|)[^|]*\\|",
                                              QRegularExpression::MultilineOption),
           "\\1-150,00|");
    trocar(arquivosECF[2], QRegularExpression("^(\\|C490\\|[^|]*\\|[^|]*\\|[^|]*\\|)([0-9]+),([0-9]+)\\|",
                                              QRegularExpression::MultilineOption),
           "\\1\\2,123456789|");
    trocar(arquivosECF[2],
           QRegularExpression("(?<=^\\|C405\\|[0-9]{8}\\|)[0-9]*(?=\\|)", QRegularExpression::MultilineOption), "0");
    const std::string copia = "COPIA_" + arquivosECF[0];
    ASSERT_TRUE(QFile::copy(QDir(ecf.path()).filePath(QString::fromStdString(arquivosECF[0])),
                            QDir(ecf.path()).filePath(QString::fromStdString(copia))));
    arquivosECF.push_back(copia);
  }

  // Every report the road showed (the generations', the imports' and the saves' lists), one line per note: a note
  // listed beneath its entry (indented) read together with the entry's line, which names its register and field.
  // `soRecusas`: only the lines under "O validador do SPED recusa o arquivo enquanto estas valerem", the part of a
  // box and of its details that lists what the validator refuses; `de`, `ate`: only the boxes from the one at `de`
  // to the one before `ate`.
  // `caption`: only the boxes of that caption ("Relatório da gravação").
  QStringList Relatorios(bool soRecusas = false, size_t de = 0, size_t ate = SIZE_MAX,
                         const QString& caption = QString()) const {
    QStringList linhas;
    for (size_t k = de; k < std::min(ate, mensagens.Lista.size()); ++k) {
      const TMessageBoxRequest& r = mensagens.Lista[k];
      if (r.Icon == TMsgIcon::Error || (!caption.isEmpty() && r.Caption != caption)) continue;
      for (const QString& parte : {r.Text, r.Detalhes}) {
        QString entrada;
        bool recusas = false;
        for (const QString& l : parte.split('\n', Qt::SkipEmptyParts)) {
          if (l.startsWith(QString::fromUtf8("O validador do SPED recusa o arquivo enquanto estas valerem")))
            recusas = true;
          else if (l.startsWith(QString::fromUtf8("Demais observações")))
            recusas = false;
          if (!l.startsWith("    ")) entrada = l;
          if (recusas || !soRecusas) linhas << (l.startsWith("    ") ? entrada + " | " + l.trimmed() : l);
        }
      }
    }
    return linhas;
  }

  // A report line names the register and the field (each may be left out) there: with the document's number, or
  // else with one of the row's codes, when the line has them.
  static bool Nomeado(const QStringList& relatorio, const QString& registro, const QString& campo,
                      const QString& numero, const QStringList& codigos = {}) {
    return std::any_of(relatorio.begin(), relatorio.end(), [&](const QString& l) {
      if ((!registro.isEmpty() && !l.contains("registro " + registro)) ||
          (!campo.isEmpty() && !l.contains("campo " + campo)))
        return false;
      // The number with or without the zeros a file fills its field with (C500's NUM_DOC has nine digits).
      if (!numero.isEmpty()) {
        const QString semZeros = QString(numero).remove(QRegularExpression("^0+(?=.)"));
        return l.contains(QRegularExpression("n\\S*mero 0*" + QRegularExpression::escape(semZeros) + "\\b"));
      }
      return codigos.isEmpty() || std::any_of(codigos.begin(), codigos.end(), [&](const QString& c) {
               return l.contains(QRegularExpression("(^|[^\\w.])" + QRegularExpression::escape(c) + "($|[^\\w])"));
             });
    });
  }

  static QStringList Lista(const std::vector<std::string>& v) {
    QStringList l;
    for (const std::string& s : v) l << QString::fromStdString(s);
    return l;
  }

  // Both filings walked to their files; every odd value named, and what the checker finds named too.
  void Percorrer();

  std::vector<QString> numeros;     // per case, the number of its document
  std::vector<QStringList> codigos;  // per case, the code of its row of block 0
};

// The odd values on a month of the demo's size whose every amount, quantity and rate the ERP keeps with six
// decimals (what an ERP of more precise columns gives): the columns widened, each value not zero given a few
// millionths of its own. Its generation reports stay a list to read: one entry per register, field and reason.
class EstradaIrregularSeisCasas : public EstradaIrregular {
 protected:
  vireo::demo_erp::Size Tamanho() const override { return vireo::demo_erp::Size::Demo; }

  void AntesDoPrograma() override {
    EstradaIrregular::AntesDoPrograma();
    if (!HasFatalFailure()) SeisCasas();
  }

  void SeisCasas() {
    QSqlDatabase banco = QSqlDatabase::database(kErpConn);
    QSqlQuery colunas(banco);
    ASSERT_TRUE(colunas.exec("SELECT TABLE_NAME, COLUMN_NAME, NUMERIC_PRECISION, NUMERIC_SCALE, IS_NULLABLE, "
                             "COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                             "DATA_TYPE = 'decimal' AND NUMERIC_SCALE < 6 AND TABLE_NAME NOT IN ('EMPRESA', "
                             "'PARAMETRO', 'UF', 'MUNICIPIO', 'PAIS', 'usuarios') ORDER BY TABLE_NAME, "
                             "ORDINAL_POSITION"))
        << colunas.lastError().text().toStdString();
    int k = 0;
    while (colunas.next()) {
      const QString tabela = colunas.value(0).toString(), coluna = colunas.value(1).toString();
      const int precisao = colunas.value(2).toInt() + 7 - colunas.value(3).toInt();  // a digit more: the limits stay
      const QString padrao = colunas.value(5).isNull() ? QString() : " DEFAULT " + colunas.value(5).toString();
      QSqlQuery chave(banco);
      ASSERT_TRUE(chave.exec(QString("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                     "DATABASE() AND TABLE_NAME = '%1' ORDER BY ORDINAL_POSITION LIMIT 1")
                                 .arg(tabela)) &&
                  chave.next());
      const QString id = chave.value(0).toString();
      // Millionths from the row's key and the column: up to a cent on amounts and quantities, so that the cents
      // the ERP's totals and items round to part ways; up to 99 on rates, half of which change their fourth decimal.
      const int ate = coluna.contains("ALIQUOTA") ? 99 : 9973;
      for (const QString& sql :
           {QString("ALTER TABLE `%1` MODIFY `%2` DECIMAL(%3,6) %4%5")
                .arg(tabela, coluna)
                .arg(precisao)
                .arg(colunas.value(4).toString() == "YES" ? "NULL" : "NOT NULL", padrao),
            QString("UPDATE `%1` SET `%2` = `%2` + SIGN(`%2`) * (MOD(`%3` * 37 + %4, %5) + 1) / 1000000 "
                    "WHERE `%2` <> 0")
                .arg(tabela, coluna, id)
                .arg(++k)
                .arg(ate)}) {
        QSqlQuery m(banco);
        ASSERT_TRUE(m.exec(sql)) << sql.toStdString() << ": " << m.lastError().text().toStdString();
      }
    }
    EXPECT_GT(k, 100) << "poucas colunas de valores no ERP";
  }
};

void EstradaIrregular::Percorrer() {
  QStringList arquivos;
  std::vector<std::pair<QString, conferencia::Resultado>> lidos;
  std::vector<size_t> caixas{0};  // the boxes of each walk: those of file k from caixas[k] to caixas[k + 1]
  const auto ler = [&](const QString& subpasta, const QString& nome) {
    QString arquivo;
    lidos.emplace_back(nome, Ler(subpasta, nome, arquivo));
    arquivos << arquivo;
    caixas.push_back(mensagens.Lista.size());
  };
  ASSERT_TRUE(CaminhoIcms());
  ler("SPEDFiscal/ICMS", "icms");
  CaminhoContribuicoes([&](const QString& nome) { ler("SpedFiscal/PISCOFINS", nome); });
  EXPECT_EQ(arquivos.size(), 3) << "uma das gerações não criou a escrituração";
  for (const QString& a : arquivos) EXPECT_FALSE(a.isEmpty()) << "um arquivo não foi gravado";

  const QStringList relatorio = Relatorios();
  // What every box of each walk proposes is a step the window offers for that file.
  for (size_t k = 0; k + 1 < caixas.size(); ++k)
    ConferirComandosPropostos(caixas[k], caixas[k + 1], k > 0, lidos[k].first);
  // Each odd value is named, with its document.
  for (size_t k = 0; k < kIrregulares.size(); ++k) {
    const Irregular& i = kIrregulares[k];
    if (!i.registro) continue;
    EXPECT_TRUE(Nomeado(relatorio, i.registro, i.campo ? i.campo : "", numeros[k], codigos[k]))
        << i.caso << ": o relatório não nomeia registro " << i.registro << (i.campo ? ", campo " : "")
        << (i.campo ? i.campo : "") << " do documento " << numeros[k].toStdString() << " / da linha "
        << codigos[k].join(", ").toStdString();
  }
  // An odd value that fits the layout reaches the file as it is.
  bool declaracao = false;
  for (const QString& a : arquivos) {
    QFile f(a);
    if (!a.isEmpty() && f.open(QIODevice::ReadOnly)) declaracao |= f.readAll().contains("|25/0123456-7|");
  }
  EXPECT_TRUE(declaracao) << "a declaração de importação de doze caracteres não chegou ao arquivo";
  // The NCM of 7 digits and the CNPJ of a wrong check digit reach the files as the ERP keeps them, never made into
  // another code: EFD ICMS/IPI's and both EFD Contribuições forms' 0200, the consolidated form's C180, C191 and C195.
  const auto linha = [](const char* padrao) {
    return QRegularExpression(QString::fromLatin1(padrao), QRegularExpression::MultilineOption);
  };
  for (const QString& a : arquivos) {
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << a.toStdString();
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_FALSE(texto.contains("|08512900|")) << a.toStdString() << ": NCM completada com um zero";
    EXPECT_TRUE(texto.contains(linha("^\\|0200\\|([^|]*\\|){6}8512900\\|")))
        << a.toStdString() << ": sem o 0200 da NCM de sete algarismos";
    if (texto.contains(linha("^\\|C010\\|[0-9]*\\|1\\|"))) {  // the consolidated form
      EXPECT_TRUE(texto.contains(linha("^\\|C180\\|([^|]*\\|){4}8512900\\|"))) << "sem o C180 da NCM";
      EXPECT_TRUE(texto.contains(linha("^\\|C19[15]\\|41452568000121\\|")))
          << "as consolidações sem o CNPJ do fornecedor como o ERP o guarda";
    } else {
      EXPECT_TRUE(texto.contains(linha("^\\|0150\\|([^|]*\\|){3}41452568000121\\|")))
          << a.toStdString() << ": sem o 0150 do CNPJ como o ERP o guarda";
    }
  }
  // The product without unit is inventoried with its unit empty (named by the checker's loop below).
  for (size_t k = 0; k < kIrregulares.size(); ++k)
    if (QString(kIrregulares[k].caso).contains("inventário")) {
      QFile f(arquivos.value(0));
      EXPECT_TRUE(!codigos[k].isEmpty() && f.open(QIODevice::ReadOnly) &&
                  f.readAll().contains(("|H010|" + codigos[k].value(0) + "||").toLatin1()))
          << kIrregulares[k].caso << ": o inventário não traz o item " << codigos[k].join("").toStdString();
    }
  // So does an NFC-e amount at the ERP column's limit, rounded as the layout writes it.
  QFile icms(arquivos.value(0));
  EXPECT_TRUE(icms.open(QIODevice::ReadOnly) && icms.readAll().contains("|100000000000,00|"))
      << "a NFC-e de valores no limite não chegou inteira ao arquivo do ICMS/IPI";
  // The received NF-e without its issue date reaches the ICMS/IPI file and the one-by-one EFD Contribuições file,
  // dated.
  for (size_t k = 0; k < kIrregulares.size(); ++k) {
    if (std::string(kIrregulares[k].caso) != "NF-e recebida sem data de emissão") continue;
    const QRegularExpression c100("^\\|C100\\|0\\|1\\|[^|]*\\|55\\|00\\|[^|]*\\|0*" + numeros[k] +
                                      "\\|[^|]*\\|[0-9]{8}\\|",
                                  QRegularExpression::MultilineOption);
    for (const QString& a : {arquivos.value(0), arquivos.value(2)}) {
      QFile f(a);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly) && c100.match(QString::fromLatin1(f.readAll())).hasMatch())
          << a.toStdString() << ": sem o C100 datado da NF-e recebida " << numeros[k].toStdString();
    }
  }
  // The same printer file under another name is not imported twice, and the report names both files; the
  // negative total and the one of too many decimals are named with their files.
  const QString original = QString::fromStdString(arquivosECF[0]), copia = QString::fromStdString(arquivosECF.back());
  EXPECT_TRUE(std::any_of(relatorio.begin(), relatorio.end(), [&](const QString& l) {
    return l.contains("registro C405") && l.contains(original) && l.contains(copia);
  })) << "o relatório da importação não nomeia a redução Z repetida com os seus dois arquivos";
  for (const size_t k : {1u, 2u})
    EXPECT_TRUE(Nomeado(relatorio, "C490", "VL_OPR", "", {QString::fromStdString(arquivosECF[k])}))
        << "o relatório da importação não nomeia o C490 irregular de " << arquivosECF[k];
  // The reduction Z without CRO reaches the EFD ICMS/IPI file as the printer gave it (the checker's loop below
  // wants the save to name it).
  EXPECT_TRUE(std::any_of(lidos.front().second.falhas.begin(), lidos.front().second.falhas.end(),
                          [](const conferencia::Falha& f) { return f.reg == "C405" && f.campo == "CRO"; }))
      << "a redução Z sem CRO não chegou ao arquivo do ICMS/IPI";
  // No number with a sign reaches either file, named or not: the layouts take none.
  for (const auto& [nome, r] : lidos)
    for (const conferencia::Falha& f : r.falhas)
      EXPECT_NE(f.regra, "sinal") << nome.toStdString() << ": linha " << f.linha << " [" << f.reg << " " << f.campo
                                  << "] " << f.texto;
  // What the checker finds in a file, the report of the save that wrote it names among what the validator refuses
  // (not among the other notes), each fault (Resultado::Grupos) in the checker's words, with the document or the
  // codes of its first line; and that report names no refusal the checker does not find in the file.
  const QString gravacao = QString::fromUtf8("Relatório da gravação");
  for (size_t k = 0; k < lidos.size(); ++k) {
    const auto& [nome, r] = lidos[k];
    const QStringList recusas = Relatorios(true, caixas[k], caixas[k + 1], gravacao),
                      notas = Relatorios(false, caixas[k], caixas[k + 1], gravacao);
    std::printf("%s\n%s", Titulo(nome, r).c_str(), r.Relatorio().c_str());
    // The account codes the file lacks are named once, register by register with its count of lines and the first.
    std::map<std::string, std::pair<int, int>> semConta;  // lines, first line
    for (const conferencia::Falha& f : r.falhas)
      if (f.regra == kContasDoEditor && semConta[f.reg].first++ == 0) semConta[f.reg].second = f.linha;
    for (const auto& [reg, contagem] : semConta)
      EXPECT_TRUE(std::any_of(recusas.begin(), recusas.end(), [&, n = contagem.first](const QString& l) {
                    return l.startsWith(QString::fromUtf8("Contas contábeis do arquivo: ")) &&
                           l.contains(QString::fromUtf8("%1 (%2 %3; a primeira é a linha %4)")
                                          .arg(QString::fromStdString(reg))
                                          .arg(n)
                                          .arg(n == 1 ? "linha" : "linhas")
                                          .arg(contagem.second));
                  }))
          << nome.toStdString() << ": " << contagem.first << " linha(s) " << reg
          << " sem COD_CTA: o relatório não as nomeia";
    for (const conferencia::Resultado::Grupo& g : r.Grupos()) {
      const conferencia::Falha& f = r.falhas[g.falhas.front()];
      if (f.regra == kContasDoEditor) continue;
      // Each fault apart, in the checker's words (those it says of a value of the file in Windows-1252 aside).
      const QString texto = QString::fromUtf8(f.texto);
      const QStringList comOTexto = texto.contains(QChar::ReplacementCharacter) ? recusas : recusas.filter(texto);
      EXPECT_TRUE(Nomeado(comOTexto, QString::fromStdString(f.reg), QString::fromStdString(f.campo),
                          QString::fromStdString(f.documento), Lista(f.codigos)))
          << nome.toStdString() << ": linha " << f.linha << " [" << f.reg << " " << f.campo << "] " << f.texto
          << ": o relatório da gravação não nomeia entre as recusas"
          << (f.documento.empty() ? "" : " com o documento " + f.documento)
          << (f.codigos.empty() ? "" : " com a linha " + Lista(f.codigos).join(" / ").toStdString())
          << (Nomeado(notas, QString::fromStdString(f.reg), QString::fromStdString(f.campo),
                      QString::fromStdString(f.documento), Lista(f.codigos))
                  ? " (nomeia entre as demais observações)"
                  : "");
    }
    // Each refusal entry of the save's list is a register and field the checker fails in the file; the account
    // codes, its rule of them.
    const QRegularExpression registroCampo("registro ([0-9A-Z]{4})(?:, campo ([0-9A-Z_]+))?");
    for (const QString& entrada : recusas) {
      if (entrada.contains(" | ") || entrada.startsWith("- ") || entrada.startsWith("... e mais ") ||
          entrada.startsWith(QString::fromUtf8("O validador")))
        continue;  // a note beneath its entry, or the box's own list, which repeats the details' entries
      if (entrada.startsWith(QString::fromUtf8("Contas contábeis do arquivo: "))) {
        EXPECT_TRUE(r.Tem(kContasDoEditor) || std::any_of(r.falhas.begin(), r.falhas.end(), [](const auto& f) {
          return f.regra == "referencia" && f.campo == "COD_CTA";
        })) << nome.toStdString() << ": o relatório nomeia contas que o conferidor não recusa: " << entrada.toStdString();
        continue;
      }
      const QRegularExpressionMatch m = registroCampo.match(entrada);
      const bool achou = m.hasMatch() && std::any_of(r.falhas.begin(), r.falhas.end(), [&](const auto& f) {
        return QString::fromStdString(f.reg) == m.captured(1) &&
               (m.captured(2).isEmpty() || QString::fromStdString(f.campo) == m.captured(2));
      });
      EXPECT_TRUE(achou) << nome.toStdString() << ": o relatório da gravação nomeia uma recusa que o conferidor não "
                                                  "acha no arquivo: " << entrada.toStdString();
    }
  }
  std::printf("relatório da estrada irregular:\n%s\n", qPrintable(relatorio.join('\n')));
}

TEST_P(EstradaIrregular, EveryOddValueIsNamedAndNothingUnnamedReachesTheFiles) { Percorrer(); }

INSTANTIATE_TEST_SUITE_P(UmMes, EstradaIrregular, ::testing::Values(Mes{2023, 6}),
                         [](const ::testing::TestParamInfo<Mes>&) { return std::string("m2023_06"); });

// Each generation's and recalculation's report holds at most 150 entries, and names every document its entries are
// about.
TEST_P(EstradaIrregularSeisCasas, EveryOddValueIsNamedInReportsOfAFewEntries) {
  Percorrer();
  int geracoes = 0;
  for (const TMessageBoxRequest& r : mensagens.Lista) {
    const bool geracao = r.Caption == QString::fromUtf8("Relatório da geração");
    if (!geracao && r.Caption != QString::fromUtf8("Relatório do recálculo")) continue;
    geracoes += geracao;
    const QRegularExpressionMatch m =
        QRegularExpression(QString::fromUtf8("observações \\(([0-9]+)\\):")).match(r.Text);
    ASSERT_TRUE(m.hasMatch()) << r.Text.toStdString();
    EXPECT_LE(m.captured(1).toInt(), 150) << r.Text.toStdString();
    std::printf("%s: %s entradas, %lld linhas nos detalhes\n", qPrintable(r.Caption.toLower()),
                qPrintable(m.captured(1)), static_cast<long long>(r.Detalhes.count('\n') + 1));
  }
  EXPECT_GE(geracoes, 3) << "as três gerações mostram o seu relatório";
}

INSTANTIATE_TEST_SUITE_P(UmMes, EstradaIrregularSeisCasas, ::testing::Values(Mes{2025, 6}),
                         [](const ::testing::TestParamInfo<Mes>&) { return std::string("m2025_06_demo"); });

}  // namespace
