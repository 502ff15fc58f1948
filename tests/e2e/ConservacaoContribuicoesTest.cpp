// Nothing the ERP holds for the period leaves an EFD Contribuições file without a word, and nothing is in it twice: on
// a demo month whose documents lost values and lookups (one hole per document), each form walked as the user walks it
// (generated, the printer's files imported, block M recalculated, saved), consolidated (IND_ESCRI 1, CF-e SAT by
// day) and individual (IND_ESCRI 2, CF-e SAT one by one). The test's own queries say, register group by register
// group, what the ERP holds for the period; each of it is in the file (once) or named by what identifies it in the
// walk's reports as left out; the amounts of the items are the ERP's; both forms carry the same sales into block M.
//
// What the ERP holds, as this test reads its state and date columns:
// - an issued invoice (TIPO_NOTA other than 0) authorised and processed, cancelled or denied, of the period by its
//   delivery, else its issue; a received one booked (processed), of the period by its issue, else its entry; their
//   active items, each worth its total, or its quantity times its unit price where the ERP lost the total;
// - a utility bill (a payable of model 06, 28 or 29 of no invoice) paid in the period;
// - a till coupon concluded: an NFC-e when its device state says so (3 authorised, 4 cancelled) or, that lost, the
//   digits of its key carry model 65; a CF-e when they carry model 59; else a fiscal printer's coupon. Its item's
//   price is its own, or its quantity times its unit price where the ERP lost it;
// - an NFC-e of the period by its closing, else its moment: a sale when its state is 3, or, that lost, its
//   operation 2; cancelled when its state is 4, or, that lost, its operation 3; neither, one the ERP cannot tell;
// - a CF-e of the period by its own date (the device's stamp, else its moment), whatever its till's: a sale with
//   operation 2, cancelled with 3, one the ERP cannot tell without operation;
// - a printer's coupon of the day of its closed till (its opening, else its date or closing), the day of the
//   reduction Z that totals it: a sale with operation 2, one the ERP cannot tell without; one of a till the ERP has
//   no row of, has not closed or keeps without a day, of the period by its moment. A sale's items count when it has a
//   number (or lost it) above zero, and the item a quantity out of stock (or lost it) and a value above zero.
// Every sale is in the file or named; one the ERP cannot tell, and one without items, is named; a cancelled one is
// in no revenue.
#include "Estrada.h"

#include <QSqlRecord>

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace estrada;

// One hole: the row it is made in (`achar` gives the row's key) and the statements that make it (bound to :id).
struct Lacuna {
  const char* caso;
  const char* achar;
  std::vector<const char*> mudar;
};

#define EMITIDA(n)                                                                                                  \
  "SELECT NF_CONTROLE FROM NF WHERE TIPO_NOTA = 3 AND TIPOOPERACAO = 0 AND MODELODOCUMENTO = '55' AND STATUS = 3 "  \
  "ORDER BY NF_CONTROLE LIMIT 1 OFFSET " #n
#define RECEBIDA(n)                                                                                                 \
  "SELECT NF_CONTROLE FROM NF WHERE TIPO_NOTA = 0 AND PROCESSADO = 1 AND MODELODOCUMENTO = '55' "                  \
  "ORDER BY NF_CONTROLE LIMIT 1 OFFSET " #n
// A sale by coupon of a whole key: SAT 3 an NFC-e, 1 a CF-e SAT.
#define CUPOM(sat, n)                                                                                               \
  "SELECT CAIXACUPOM_CONTROLE FROM CAIXACUPOM WHERE SAT = " #sat " AND OPERACAO = 2 AND CONCLUIDO = 1 "            \
  "AND CHAR_LENGTH(CHAVE_CONSULTA) IN (44, 47) ORDER BY CAIXACUPOM_CONTROLE LIMIT 1 OFFSET " #n
// A fiscal printer's sale coupon.
#define CUPOM_ECF(n)                                                                                                \
  "SELECT CAIXACUPOM_CONTROLE FROM CAIXACUPOM WHERE SAT = 0 AND OPERACAO = 2 AND CONCLUIDO = 1 AND NUMERO > 0 "      \
  "ORDER BY CAIXACUPOM_CONTROLE LIMIT 1 OFFSET " #n
// A new coupon of the till of coupon :id, a copy of it under another number (COO) and with operation `operacao`; and
// the copy's items, those of coupon :id.
#define COPIA_DE_CUPOM(operacao)                                                                                    \
  "INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, CLIENTE_CONTROLE, NUMERO, NUMERO_CUPOM_SAT, "         \
  "CHAVE_CONSULTA, SAT, OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO, DATA_DE_EMISSAO, CPF_CNPJ_VALUE, "           \
  "VALORPRODUTOS, VALORDESCONTO, VALORCUPOM, VALOR_TOTAL_CFE, STATUS) SELECT CAIXACUPOM_CONTROLE + 900000, "         \
  "CAIXA_CONTROLE, CLIENTE_CONTROLE, NUMERO + 90000, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, SAT, " operacao ", "          \
  "CONCLUIDO, DATAHORA, DATA_FECHAMENTO, DATA_DE_EMISSAO, CPF_CNPJ_VALUE, VALORPRODUTOS, VALORDESCONTO, VALORCUPOM, " \
  "VALOR_TOTAL_CFE, STATUS FROM CAIXACUPOM WHERE CAIXACUPOM_CONTROLE = :id"
#define ITENS_DA_COPIA                                                                                              \
  "INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, "                     \
  "PRODUTO_CODIGO_CONTROLE, LOCALESTOQUE_CONTROLE, CODIGO, TIPO, CFOP, ICMSCST, ICMSALIQUOTA, PISCST, PISALIQUOTA, " \
  "COFINSCST, COFINSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, PRECOUNITARIO, PRECOTOTALLIQUIDO, "                 \
  "VALORACRESCUNITTOTAL, VALORDESCUNITTOTAL, VALORACRESCTOTTOTAL, VALORDESCTOTTOTAL, STATUS) SELECT "                \
  "CAIXACUPOMITEM_CONTROLE + 9000000, CAIXACUPOM_CONTROLE + 900000, PRODUTO_CONTROLE, PRODUTO_CODIGO_CONTROLE, "    \
  "LOCALESTOQUE_CONTROLE, CODIGO, TIPO, CFOP, ICMSCST, ICMSALIQUOTA, PISCST, PISALIQUOTA, COFINSCST, COFINSALIQUOTA, " \
  "QUANTIDADE, QUANTIDADESAIDAESTOQUE, PRECOUNITARIO, PRECOTOTALLIQUIDO, VALORACRESCUNITTOTAL, VALORDESCUNITTOTAL, "  \
  "VALORACRESCTOTTOTAL, VALORDESCTOTTOTAL, STATUS FROM CAIXACUPOMITEM WHERE CAIXACUPOM_CONTROLE = :id"
// The first item of a fiscal printer's sale coupon.
#define ITEM_DE_CUPOM_ECF(n)                                                                                        \
  "SELECT I.CAIXACUPOMITEM_CONTROLE FROM CAIXACUPOMITEM I JOIN CAIXACUPOM C ON C.CAIXACUPOM_CONTROLE = "           \
  "I.CAIXACUPOM_CONTROLE WHERE C.SAT = 0 AND C.OPERACAO = 2 AND C.CONCLUIDO = 1 AND C.NUMERO > 0 "                 \
  "AND I.STATUS = 1 ORDER BY I.CAIXACUPOMITEM_CONTROLE LIMIT 1 OFFSET " #n

const std::vector<Lacuna> kLacunas = {
    {"NF-e emitida sem o CFOP do documento (os itens têm o seu)", EMITIDA(0),
     {"UPDATE NF SET CFOP_CONTROLE = NULL WHERE NF_CONTROLE = :id"}},
    {"NF-e emitida de CFOP que não aponta linha do ERP", EMITIDA(1),
     {"UPDATE NF SET CFOP_CONTROLE = 99901 WHERE NF_CONTROLE = :id"}},
    {"NF-e emitida sem número (a chave o traz)", EMITIDA(2),
     {"UPDATE NF SET NUMERONF = NULL WHERE NF_CONTROLE = :id"}},
    {"NF-e emitida de cliente que não aponta linha", EMITIDA(3),
     {"UPDATE NF SET PESSOA_CONTROLE = 99901 WHERE NF_CONTROLE = :id"}},
    {"item de NF-e emitida de produto que não aponta linha", EMITIDA(4),
     {"UPDATE NFITEM SET PRODUTO_CONTROLE = 99901 WHERE NF_CONTROLE = :id"}},
    {"NF-e recebida sem número (a chave o traz)", RECEBIDA(0),
     {"UPDATE NF SET NUMERONF = NULL WHERE NF_CONTROLE = :id"}},
    {"NF-e recebida de CFOP que não aponta linha", RECEBIDA(1),
     {"UPDATE NF SET CFOP_CONTROLE = 99901 WHERE NF_CONTROLE = :id"}},
    {"NF-e recebida de fornecedor que não aponta linha", RECEBIDA(2),
     {"UPDATE NF SET PESSOA_CONTROLE = 99901 WHERE NF_CONTROLE = :id"}},
    {"documento recebido de modelo que o bloco C não escritura (CT-e)", RECEBIDA(3),
     {"UPDATE NF SET MODELODOCUMENTO = '57' WHERE NF_CONTROLE = :id"}},
    {"NFC-e de total negativo", CUPOM(3, 0),
     {"UPDATE CAIXACUPOM SET VALORCUPOM = -ABS(VALORCUPOM) - 1 WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"NFC-e sem o tipo do equipamento", CUPOM(3, 1),
     {"UPDATE CAIXACUPOM SET SAT = NULL WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"NFC-e sem a operação", CUPOM(3, 2),
     {"UPDATE CAIXACUPOM SET OPERACAO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"NFC-e sem a data de fechamento", CUPOM(3, 3),
     {"UPDATE CAIXACUPOM SET DATA_FECHAMENTO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"CF-e SAT de caixa que não aponta linha", CUPOM(1, 0),
     {"UPDATE CAIXACUPOM SET CAIXA_CONTROLE = 99901 WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"item de CF-e SAT de produto que não aponta linha",
     "SELECT I.CAIXACUPOMITEM_CONTROLE FROM CAIXACUPOMITEM I WHERE I.CAIXACUPOM_CONTROLE = (" CUPOM(1, 1) ") "
     "ORDER BY I.CAIXACUPOMITEM_CONTROLE LIMIT 1",
     {"UPDATE CAIXACUPOMITEM SET PRODUTO_CONTROLE = 99901, PRODUTO_CODIGO_CONTROLE = 99901 "
      "WHERE CAIXACUPOMITEM_CONTROLE = :id"}},
    {"item de cupom fiscal de produto que não aponta linha", ITEM_DE_CUPOM_ECF(0),
     {"UPDATE CAIXACUPOMITEM SET PRODUTO_CONTROLE = 99901, PRODUTO_CODIGO_CONTROLE = 99901 "
      "WHERE CAIXACUPOMITEM_CONTROLE = :id"}},
    {"item de cupom fiscal sem a quantidade de saída do estoque", ITEM_DE_CUPOM_ECF(1),
     {"UPDATE CAIXACUPOMITEM SET QUANTIDADESAIDAESTOQUE = NULL WHERE CAIXACUPOMITEM_CONTROLE = :id"}},
    {"cupom fiscal sem o número (COO)",
     "SELECT CAIXACUPOM_CONTROLE FROM CAIXACUPOM WHERE SAT = 0 AND OPERACAO = 2 AND CONCLUIDO = 1 AND NUMERO > 0 "
     "ORDER BY CAIXACUPOM_CONTROLE LIMIT 1 OFFSET 5",
     {"UPDATE CAIXACUPOM SET NUMERO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}},
    // A whole day of the printer: its till lost the link to its point of sale.
    {"caixa da impressora fiscal sem ponto de venda",
     "SELECT X.CAIXA_CONTROLE FROM CAIXA X JOIN PDV P ON P.PDV_CONTROLE = X.PDV_CONTROLE JOIN ECF E ON "
     "E.ECF_CONTROLE = P.ECF_CONTROLE WHERE E.DRIVER = 'ECF' ORDER BY X.DATA_ABERTURA DESC LIMIT 1",
     {"UPDATE CAIXA SET PDV_CONTROLE = NULL WHERE CAIXA_CONTROLE = :id"}},
    {"caixa da impressora fiscal de ponto de venda que não aponta linha",
     "SELECT X.CAIXA_CONTROLE FROM CAIXA X JOIN PDV P ON P.PDV_CONTROLE = X.PDV_CONTROLE JOIN ECF E ON "
     "E.ECF_CONTROLE = P.ECF_CONTROLE WHERE E.DRIVER = 'ECF' ORDER BY X.DATA_ABERTURA DESC LIMIT 1 OFFSET 1",
     {"UPDATE CAIXA SET PDV_CONTROLE = 99901 WHERE CAIXA_CONTROLE = :id"}},
    {"caixa de CF-e SAT sem a data de abertura",
     "SELECT X.CAIXA_CONTROLE FROM CAIXA X JOIN PDV P ON P.PDV_CONTROLE = X.PDV_CONTROLE JOIN ECF E ON "
     "E.ECF_CONTROLE = P.ECF_CONTROLE WHERE E.DRIVER = 'SAT' ORDER BY X.DATA_ABERTURA LIMIT 1",
     {"UPDATE CAIXA SET DATA_ABERTURA = NULL WHERE CAIXA_CONTROLE = :id"}},
    {"caixa de CF-e SAT que o ERP não dá por fechado",
     "SELECT X.CAIXA_CONTROLE FROM CAIXA X JOIN PDV P ON P.PDV_CONTROLE = X.PDV_CONTROLE JOIN ECF E ON "
     "E.ECF_CONTROLE = P.ECF_CONTROLE WHERE E.DRIVER = 'SAT' ORDER BY X.DATA_ABERTURA DESC LIMIT 1 OFFSET 1",
     {"UPDATE CAIXA SET FECHADO = 0 WHERE CAIXA_CONTROLE = :id"}},
    // What the ERP lost of a coupon's state, operation, items and values.
    {"NFC-e sem o tipo do equipamento, cancelada pela operação", CUPOM(3, 5),
     {"UPDATE CAIXACUPOM SET SAT = NULL, OPERACAO = 3 WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"NFC-e sem o tipo do equipamento nem a operação", CUPOM(3, 6),
     {"UPDATE CAIXACUPOM SET SAT = NULL, OPERACAO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"NFC-e sem itens", CUPOM(3, 7), {"UPDATE CAIXACUPOMITEM SET STATUS = 0 WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"NFC-e de itens sem o valor", CUPOM(3, 8),
     {"UPDATE CAIXACUPOMITEM SET PRECOTOTALLIQUIDO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"CF-e SAT sem a operação", CUPOM(1, 2),
     {"UPDATE CAIXACUPOM SET OPERACAO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"CF-e SAT sem itens", CUPOM(1, 3), {"UPDATE CAIXACUPOMITEM SET STATUS = 0 WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"CF-e SAT de itens sem o valor", CUPOM(1, 4),
     {"UPDATE CAIXACUPOMITEM SET PRECOTOTALLIQUIDO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}},
    // The printer's own files hold its coupons as they were: these two are new coupons of its tills.
    {"cupom fiscal sem a operação", CUPOM_ECF(6), {COPIA_DE_CUPOM("NULL"), ITENS_DA_COPIA}},
    {"cupom fiscal sem itens", CUPOM_ECF(7), {COPIA_DE_CUPOM("2")}},
    {"cupom fiscal de item sem o valor", CUPOM_ECF(8),
     {"UPDATE CAIXACUPOMITEM SET PRECOTOTALLIQUIDO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"NF-e emitida de itens sem o valor total", EMITIDA(5),
     {"UPDATE NFITEM SET VALORTOTAL = NULL WHERE NF_CONTROLE = :id"}},
    {"NF-e recebida de itens sem o valor total", RECEBIDA(4),
     {"UPDATE NFITEM SET VALORTOTAL = NULL WHERE NF_CONTROLE = :id"}},
    // Coupons at the turn of the month, on the last day's tills: a CF-e made past midnight (of the next month), a
    // printer's coupon past midnight (of its till's day, the last), an NFC-e issued at the last second and closed
    // on the next day (of the next month).
    {"CF-e SAT da madrugada do mês seguinte no caixa do último dia",
     "SELECT CAIXACUPOM_CONTROLE FROM CAIXACUPOM WHERE SAT = 1 AND OPERACAO = 2 AND CONCLUIDO = 1 AND "
     "CHAR_LENGTH(CHAVE_CONSULTA) = 47 ORDER BY DATAHORA DESC LIMIT 1",
     {"UPDATE CAIXACUPOM SET DATA_DE_EMISSAO = DATE_FORMAT(DATE(LAST_DAY(DATAHORA)) + INTERVAL 1 DAY + INTERVAL 10 "
      "MINUTE, '%Y%m%d%H%i%s'), DATAHORA = DATE(LAST_DAY(DATAHORA)) + INTERVAL 1 DAY + INTERVAL 10 MINUTE "
      "WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"cupom fiscal da madrugada do mês seguinte no caixa do último dia",
     "SELECT CAIXACUPOM_CONTROLE FROM CAIXACUPOM WHERE SAT = 0 AND OPERACAO = 2 AND CONCLUIDO = 1 AND NUMERO > 0 "
     "ORDER BY DATAHORA DESC LIMIT 1",
     {"UPDATE CAIXACUPOM SET DATAHORA = DATE(LAST_DAY(DATAHORA)) + INTERVAL 1 DAY + INTERVAL 10 MINUTE "
      "WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"NFC-e do último segundo do mês fechada no dia seguinte",
     "SELECT CAIXACUPOM_CONTROLE FROM CAIXACUPOM WHERE SAT = 3 AND OPERACAO = 2 AND CONCLUIDO = 1 "
     "ORDER BY DATAHORA DESC LIMIT 1",
     {"UPDATE CAIXACUPOM SET DATA_FECHAMENTO = DATE(LAST_DAY(DATAHORA)) + INTERVAL 1 DAY + INTERVAL 30 SECOND, "
      "DATAHORA = DATE(LAST_DAY(DATAHORA)) + INTERVAL 1 DAY - INTERVAL 1 SECOND WHERE CAIXACUPOM_CONTROLE = :id"}},
    {"conta de energia de fornecedor que não aponta linha",
     "SELECT DUPLICATA_CONTROLE FROM DUPLICATA WHERE OPERACAO = 1 AND MODELODOCUMENTO IN ('06', '28', '29') "
     "ORDER BY DUPLICATA_CONTROLE LIMIT 1",
     {"UPDATE DUPLICATA SET PESSOA_CONTROLE = 99901 WHERE DUPLICATA_CONTROLE = :id"}},
    {"conta de energia sem o valor pago",
     "SELECT DUPLICATA_CONTROLE FROM DUPLICATA WHERE OPERACAO = 1 AND MODELODOCUMENTO IN ('06', '28', '29') "
     "ORDER BY DUPLICATA_CONTROLE LIMIT 1 OFFSET 1",
     {"UPDATE DUPLICATA SET VALORAMORTIZADO = NULL WHERE DUPLICATA_CONTROLE = :id"}},
};

// --- the ERP's documents of the period, by this test's own reading of its status and date columns -------------

// "2023-06-01 00:00:00", "2023-06-30 23:59:59": the period as the ERP's date columns hold it.
#define NO_PERIODO(coluna) coluna " BETWEEN :ini AND :fim"
// An item's price: its own, else its quantity times its unit price; nothing where the ERP lost those too.
#define PRECO_DO_ITEM "COALESCE(I.PRECOTOTALLIQUIDO, ROUND(I.QUANTIDADE * I.PRECOUNITARIO, 2), 0)"
#define VALOR_DO_ITEM "COALESCE(I.VALORTOTAL, ROUND(I.QUANTIDADE * I.VALORUNITARIO, 2), 0)"
#define ITENS_DA_NOTA                                                                                               \
  "(SELECT COUNT(*) FROM NFITEM I WHERE I.NF_CONTROLE = N.NF_CONTROLE AND I.STATUS = 1), (SELECT "                  \
  "COALESCE(SUM(GREATEST(" VALOR_DO_ITEM ", 0)), 0) FROM NFITEM I WHERE I.NF_CONTROLE = N.NF_CONTROLE AND "         \
  "I.STATUS = 1)"

// Issued invoices: authorised and processed, cancelled or denied; dated by their delivery, else their issue.
const char* const kEmitidas =
    "SELECT N.NF_CONTROLE, N.MODELODOCUMENTO, N.NUMERONF, N.CHAVENFE, N.STATUS, " ITENS_DA_NOTA " FROM NF N "
    "WHERE N.TIPO_NOTA <> 0 AND ((N.STATUS = 3 AND N.PROCESSADO = 1) OR N.STATUS IN (4, 5)) AND "
    NO_PERIODO("COALESCE(N.ENTREGA, N.EMISSAO)") " ORDER BY N.NF_CONTROLE";
// Received documents, booked (processed); dated by their issue, else their entry.
const char* const kRecebidas =
    "SELECT N.NF_CONTROLE, N.MODELODOCUMENTO, N.NUMERONF, N.CHAVENFE, N.STATUS, " ITENS_DA_NOTA " FROM NF N "
    "WHERE N.TIPO_NOTA = 0 AND N.PROCESSADO = 1 AND "
    NO_PERIODO("COALESCE(N.EMISSAO, N.ENTREGA)") " ORDER BY N.NF_CONTROLE";

// Every concluded till coupon, whatever its kind and date, with what this test reads of it: its key's digits, its
// dates, the day of its till when closed, its active items, their prices, their prices with surcharges, and the net
// value of those a printer's sale counts (a quantity out of stock, or lost, and a value above zero).
const char* const kCupons =
    "SELECT C.CAIXACUPOM_CONTROLE, C.NUMERO, C.NUMERO_CUPOM_SAT, C.SAT, C.OPERACAO, "
    "REGEXP_REPLACE(COALESCE(C.CHAVE_CONSULTA, ''), '[^0-9]', '') AS CHAVE, "
    "COALESCE(STR_TO_DATE(C.DATA_DE_EMISSAO, '%Y%m%d%H%i%s'), C.DATAHORA) AS EMISSAO, "
    "COALESCE(C.DATA_FECHAMENTO, C.DATAHORA) AS FECHAMENTO, C.DATAHORA, "
    "IF(X.FECHADO = 1, COALESCE(X.DATA_ABERTURA, X.DATA, X.DATA_FECHAMENTO), NULL) AS DIA, "
    "(SELECT COUNT(*) FROM CAIXACUPOMITEM I WHERE I.CAIXACUPOM_CONTROLE = C.CAIXACUPOM_CONTROLE AND I.STATUS = 1) "
    "AS ITENS, (SELECT SUM(" PRECO_DO_ITEM ") FROM CAIXACUPOMITEM I WHERE I.CAIXACUPOM_CONTROLE = "
    "C.CAIXACUPOM_CONTROLE AND I.STATUS = 1) AS PRECOS, (SELECT SUM(" PRECO_DO_ITEM " + "
    "COALESCE(I.VALORACRESCUNITTOTAL, 0)) FROM CAIXACUPOMITEM I WHERE I.CAIXACUPOM_CONTROLE = C.CAIXACUPOM_CONTROLE "
    "AND I.STATUS = 1) AS BRUTO, (SELECT SUM(" PRECO_DO_ITEM " + COALESCE(I.VALORACRESCUNITTOTAL, 0) - "
    "COALESCE(I.VALORDESCUNITTOTAL, 0)) FROM CAIXACUPOMITEM I WHERE I.CAIXACUPOM_CONTROLE = C.CAIXACUPOM_CONTROLE "
    "AND I.STATUS = 1 AND COALESCE(I.QUANTIDADESAIDAESTOQUE, 1) > 0 AND " PRECO_DO_ITEM " + "
    "COALESCE(I.VALORACRESCUNITTOTAL, 0) - COALESCE(I.VALORDESCUNITTOTAL, 0) > 0) AS VENDA "
    "FROM CAIXACUPOM C LEFT JOIN CAIXA X ON X.CAIXA_CONTROLE = C.CAIXA_CONTROLE WHERE C.CONCLUIDO = 1 "
    "ORDER BY C.CAIXACUPOM_CONTROLE";

// Utility bills of energy, water or gas (C500) paid in the period, of no invoice: their model and number.
const char* const kContas =
    "SELECT MODELODOCUMENTO, COALESCE(NUMERODOCUMENTO, NUMERO) FROM DUPLICATA WHERE OPERACAO = 1 AND STATUS = 1 AND "
    "MODELODOCUMENTO IN ('06', '28', '29') AND NF_CONTROLE IS NULL AND " NO_PERIODO("ULTIMAAMORTIZACAO");

// A coupon of the ERP as this test reads it.
struct Cupom {
  enum Tipo { NFCe, CFe, Impressora } tipo;
  enum Estado { Venda, Cancelado, Indefinido } estado;
  QString numero;  // NUMERO_CUPOM_SAT of an NFC-e or CF-e; NUMERO (the COO) of a printer's
  QString chave;
  QDate data;      // the date that places it: see the head of this file
  bool numerado;   // a printer's coupon with a number above zero, or without one
  bool diaDoCaixa; // of a closed till with a day
  int itens;
  int64_t precos, bruto, venda;  // cents: its items' prices, with surcharges, and what a printer's sale counts

  std::string Nome() const {
    return QString("%1 %2 (%3) de %4")
        .arg(tipo == NFCe ? "NFC-e" : tipo == CFe ? "CF-e" : "cupom fiscal", numero, chave,
             data.toString("dd/MM/yyyy"))
        .toStdString();
  }
  QString Modelo() const { return tipo == NFCe ? "65" : tipo == CFe ? "59" : "2D"; }
};

// Field `n` of a file line (1 = the register's name).
QString Campo(const QString& linha, int n) { return linha.section('|', n, n); }
QString SemZeros(const QString& numero) { return QString(numero).remove(QRegularExpression("^0+(?=.)")); }
int64_t Centavos(const QString& valor) {
  return CentavosNoArquivo(Currency::FromString(QString(valor).remove('.').replace(',', '.')));
}

// One saved file: its lines and the reports of its walk.
struct Forma {
  QString nome;
  QStringList linhas, relatorio;
  // The printer's days as the generation stored them, before the printer's files replace them: each day of a C405
  // (of a C490's period) and the value of the items under them.
  std::set<QString> diasGerados;
  int64_t itensGerados = 0;

  QStringList DoRegistro(const char* reg) const {
    return linhas.filter(QRegularExpression(QString("^\\|%1\\|").arg(reg)));
  }
  // A report line that says what it names was left out of the file ("documento não gerado", "cupom ... não
  // escriturado"): naming `oQue` as a whole word (a date).
  static bool Fora(const QString& l) {
    return l.contains(QRegularExpression(QString::fromUtf8("não (gerad|escriturad)")));
  }
  bool Nomeia(const QString& oQue) const {
    const QRegularExpression r("(^|[^\\w])" + QRegularExpression::escape(oQue) + "($|[^\\w])");
    return std::any_of(relatorio.begin(), relatorio.end(), [&](const QString& l) { return Fora(l) && l.contains(r); });
  }
  // ... naming the document by its model and number, or by its key.
  bool NomeiaDocumento(const QString& modelo, const QString& numero, const QString& chave) const {
    return std::any_of(relatorio.begin(), relatorio.end(), [&](const QString& l) {
      return Fora(l) && ((!numero.isEmpty() && l.contains("modelo " + modelo) &&
                          l.contains(QRegularExpression("n\\S*mero 0*" + SemZeros(numero) + "\\b"))) ||
                         (!chave.isEmpty() && l.contains(chave)));
    });
  }
};

class ConservacaoContribuicoes : public Estrada {
 protected:
  // A month of the demo's size: tills of many coupons, one a day per point of sale.
  vireo::demo_erp::Size Tamanho() const override { return vireo::demo_erp::Size::Demo; }

  void AntesDoPrograma() override {
    // Every row found before any is changed: a case's change must not move the next case to another row.
    QSqlDatabase banco = QSqlDatabase::database(kErpConn);
    std::vector<QVariant> linhas;
    for (const Lacuna& l : kLacunas) {
      QSqlQuery q(banco);
      ASSERT_TRUE(q.exec(l.achar) && q.next() && !q.value(0).isNull())
          << l.caso << ": a demo não tem a linha do caso " << q.lastError().text().toStdString();
      linhas.push_back(q.value(0));
    }
    for (size_t k = 0; k < kLacunas.size(); ++k)
      for (const char* sql : kLacunas[k].mudar) {
        QSqlQuery m(banco);
        m.prepare(sql);
        m.bindValue(":id", linhas[k]);
        ASSERT_TRUE(m.exec()) << kLacunas[k].caso << ": " << sql << ": " << m.lastError().text().toStdString();
      }
  }

  // The rows of one of the queries above, on the ERP of the month.
  std::vector<QSqlRecord> Erp(const char* sql) {
    QSqlQuery q(QSqlDatabase::database(kErpConn));
    q.prepare(sql);
    const QDate ini(mes.ano, mes.mes, 1);
    q.bindValue(":ini", ini.toString("yyyy-MM-dd") + " 00:00:00");
    q.bindValue(":fim", ini.addMonths(1).addDays(-1).toString("yyyy-MM-dd") + " 23:59:59");
    std::vector<QSqlRecord> linhas;
    if (!q.exec()) {
      ADD_FAILURE() << sql << ": " << q.lastError().text().toStdString();
      return linhas;
    }
    while (q.next()) linhas.push_back(q.record());
    return linhas;
  }

  // A form walked as the user walks it: generated, the printer's files imported, block M recalculated, saved and
  // read back; the reports of the walk.
  Forma Caminhar(const QString& indEscri, bool satConsolidado, const QString& nome) {
    Forma f;
    f.nome = nome;
    const size_t desde = mensagens.Lista.size();
    const int id = GerarEFDContribuicoes(indEscri, satConsolidado);
    EXPECT_GT(id, 0) << nome.toStdString() << ": a geração não criou a escrituração";
    if (!id) return f;
    DiasGerados(f, id, indEscri == "2");
    ImportarECF(id, nome);
    Recalcular(id, "M");
    SalvarArquivo(id, QString::fromUtf8("Arquivo EFD-Contribuições"), nullptr, nome);
    // A note listed beneath its entry (indented) is read with the entry's line, which says what was done.
    QString entrada;
    for (const QString& l : LinhasDosRelatorios(desde)) {
      if (!l.startsWith("    ")) entrada = l;
      f.relatorio << (l.startsWith("    ") ? entrada + " | " + l.trimmed() : l);
    }
    QString arquivo;
    Ler("SpedFiscal/PISCOFINS", nome, arquivo);
    QFile texto(arquivo);
    EXPECT_TRUE(texto.open(QIODevice::ReadOnly)) << nome.toStdString() << ": " << arquivo.toStdString();
    f.linhas = QString::fromLatin1(texto.readAll()).split("\r\n", Qt::SkipEmptyParts);
    return f;
  }

  // The printer's days and items of filing `id` as stored: C405 and C481 one by one, C490 and C491 consolidated.
  void DiasGerados(Forma& f, int id, bool individual) {
    QSqlQuery q(QSqlDatabase::database(kSpedConn));
    const QString dias = individual
        ? "SELECT D.DT_DOC, D.DT_DOC, D.RegistroC405Id FROM REGISTROC405 D JOIN REGISTROC400 P USING (RegistroC400Id) "
          "JOIN REGISTROC001 A ON A.RegistroC001Id = P.RegistroC001Id JOIN REGISTROC010 E ON E.RegistroC010Id = "
          "A.RegistroC010Id WHERE E.Registro0000Id = %1"
        : "SELECT D.DT_DOC_INI, D.DT_DOC_FIN, D.RegistroC490Id FROM REGISTROC490 D JOIN REGISTROC001 A ON "
          "A.RegistroC001Id = D.RegistroC001Id JOIN REGISTROC010 E ON E.RegistroC010Id = A.RegistroC010Id "
          "WHERE E.Registro0000Id = %1";
    const QString itens = individual ? "SELECT COALESCE(SUM(VL_ITEM), 0) FROM REGISTROC481 WHERE RegistroC405Id = %1"
                                     : "SELECT COALESCE(SUM(VL_ITEM), 0) FROM REGISTROC491 WHERE RegistroC490Id = %1";
    ASSERT_TRUE(q.exec(dias.arg(id))) << q.lastError().text().toStdString();
    std::vector<qlonglong> linhas;
    while (q.next()) {
      for (QDate d = q.value(0).toDate(); d.isValid() && d <= q.value(1).toDate(); d = d.addDays(1))
        f.diasGerados.insert(d.toString("ddMMyyyy"));
      linhas.push_back(q.value(2).toLongLong());
    }
    for (const qlonglong linha : linhas) {
      ASSERT_TRUE(q.exec(itens.arg(linha)) && q.next()) << q.lastError().text().toStdString();
      f.itensGerados += CentavosNoArquivo(Currency::FromString(q.value(0).toString()));
    }
  }

  // Each issued and received invoice: in the individual file under its number or key, once, with as many items as
  // the ERP's and their value (a cancelled or denied one without items), or named in its report.
  void ConferirNotas(const Forma& individual) {
    // Per document (register, IND_EMIT and number; or key): its C100 or A100 lines, its items and their value.
    struct Escrito {
      int documentos = 0, itens = 0;
      int64_t valor = 0;
    };
    std::map<QString, Escrito> porNumero, porChave;
    QString documento, chave;
    for (const QString& l : individual.linhas) {
      const QString reg = Campo(l, 1);
      if (reg == "C100" || reg == "A100") {
        documento = reg + ":" + Campo(l, 3) + ":" + SemZeros(Campo(l, 8));
        chave = Campo(l, 9);
        ++porNumero[documento].documentos;
        if (!chave.isEmpty()) ++porChave[chave].documentos;
      } else if (reg == "C170" || reg == "A170") {
        const int64_t valor = Centavos(Campo(l, reg == "C170" ? 7 : 5));
        for (Escrito* e : {&porNumero[documento], chave.isEmpty() ? nullptr : &porChave[chave]})
          if (e) {
            ++e->itens;
            e->valor += valor;
          }
      }
    }
    int notas = 0;
    for (const bool emitida : {true, false})
      for (const QSqlRecord& r : Erp(emitida ? kEmitidas : kRecebidas)) {
        ++notas;
        const QString modelo = r.value(1).toString(), num = r.value(2).isNull() ? QString() : r.value(2).toString(),
                      chaveErp = r.value(3).toString().remove(QRegularExpression("\\D"));
        const int itens = r.value(5).toInt(), situacao = r.value(4).toInt();
        const int64_t valor = CentavosNoArquivo(Currency::FromString(r.value(6).toString()));
        const QString emit = emitida ? "0" : "1";
        auto porNumeroDoc = porNumero.find("C100:" + emit + ":" + SemZeros(num));
        if (porNumeroDoc == porNumero.end()) porNumeroDoc = porNumero.find("A100:" + emit + ":" + SemZeros(num));
        const Escrito* escrito = !chaveErp.isEmpty() && porChave.count(chaveErp) ? &porChave[chaveErp]
                                 : !num.isEmpty() && porNumeroDoc != porNumero.end() ? &porNumeroDoc->second
                                                                                     : nullptr;
        const QString qual = QString("%1 %2 modelo %3 número \"%4\" chave %5")
                                 .arg(individual.nome, emitida ? "emitida" : "recebida", modelo, num, chaveErp);
        if (individual.NomeiaDocumento(modelo, num, chaveErp)) continue;
        EXPECT_TRUE(escrito) << qual.toStdString() << ": nem no arquivo nem no relatório";
        if (!escrito) continue;
        EXPECT_EQ(escrito->documentos, 1) << qual.toStdString() << ": documentos no arquivo";
        if (emitida && situacao != 3) continue;
        EXPECT_EQ(escrito->itens, itens) << qual.toStdString() << ": itens no arquivo";
        EXPECT_EQ(escrito->valor, valor) << qual.toStdString() << ": valor dos itens no arquivo";
      }
    EXPECT_GT(notas, 10) << "poucas notas no mês";
  }

  // Each utility bill in a C500 under its number, once, or named.
  void ConferirContas(const Forma& f) {
    const std::vector<QSqlRecord> contas = Erp(kContas);
    EXPECT_GE(contas.size(), 2u);
    const QStringList c500 = f.DoRegistro("C500");
    for (const QSqlRecord& r : contas) {
      const QString modelo = r.value(0).toString(), numero = r.value(1).toString();
      const auto linhas = std::count_if(c500.begin(), c500.end(), [&](const QString& l) {
        return Campo(l, 3) == modelo && SemZeros(Campo(l, 7)) == SemZeros(numero);
      });
      EXPECT_TRUE(linhas == 1 || (linhas == 0 && f.NomeiaDocumento(modelo, numero, QString())))
          << f.nome.toStdString() << ": conta modelo " << modelo.toStdString() << " número " << numero.toStdString()
          << " em " << linhas << " C500, e " << (f.NomeiaDocumento(modelo, numero, QString()) ? "" : "não ")
          << "nomeada no relatório";
    }
  }

  // The ERP's coupons of the period, as this test reads them (see the head of this file).
  std::vector<Cupom> Cupons() {
    const QDate ini(mes.ano, mes.mes, 1), fim = ini.addMonths(1).addDays(-1);
    const auto centavos = [](const QVariant& v) { return CentavosNoArquivo(Currency::FromString(v.toString())); };
    std::vector<Cupom> cupons;
    for (const QSqlRecord& r : Erp(kCupons)) {
      Cupom c{};
      c.chave = r.value("CHAVE").toString();
      const QString modelo = c.chave.size() == 44 ? c.chave.mid(20, 2) : QString();
      const QVariant sat = r.value("SAT"), operacao = r.value("OPERACAO");
      const bool nfce = sat.isNull() ? modelo == "65" : sat.toInt() == 3 || sat.toInt() == 4;
      c.tipo = nfce ? Cupom::NFCe : modelo == "59" ? Cupom::CFe : Cupom::Impressora;
      const Cupom::Estado pelaOperacao = operacao.isNull() ? Cupom::Indefinido
                                         : operacao.toInt() == 2 ? Cupom::Venda
                                         : operacao.toInt() == 3 ? Cupom::Cancelado
                                                                 : Cupom::Indefinido;
      c.estado = nfce && !sat.isNull() ? (sat.toInt() == 4 ? Cupom::Cancelado : Cupom::Venda) : pelaOperacao;
      c.data = (c.tipo == Cupom::NFCe  ? r.value("FECHAMENTO")
                : c.tipo == Cupom::CFe ? r.value("EMISSAO")
                : r.value("DIA").isNull() ? r.value("DATAHORA")
                                          : r.value("DIA"))
                   .toDate();
      if (c.data < ini || c.data > fim) continue;
      c.diaDoCaixa = !r.value("DIA").isNull();
      c.numero = r.value(c.tipo == Cupom::Impressora ? "NUMERO" : "NUMERO_CUPOM_SAT").toString();
      c.numerado = r.value("NUMERO").isNull() || r.value("NUMERO").toLongLong() > 0;
      c.itens = r.value("ITENS").toInt();
      c.precos = centavos(r.value("PRECOS"));
      c.bruto = centavos(r.value("BRUTO"));
      c.venda = centavos(r.value("VENDA"));
      cupons.push_back(c);
    }
    return cupons;
  }

  // Every coupon the ERP cannot tell a sale from a cancelled one, and every sale without items, named; every
  // printer's coupon of a till the walk never meets (the ERP has no row of it, has not closed it or keeps it without
  // a day) too.
  void ConferirCuponsNomeados(const Forma& f, const std::vector<Cupom>& cupons) {
    std::map<Cupom::Tipo, int> vistos;
    for (const Cupom& c : cupons) {
      const bool semCaixa = c.tipo == Cupom::Impressora && !c.diaDoCaixa;
      if (c.estado == Cupom::Indefinido || semCaixa || (c.estado == Cupom::Venda && c.itens == 0)) {
        ++vistos[c.tipo];
        EXPECT_TRUE(f.NomeiaDocumento(c.Modelo(), c.numero, c.chave))
            << f.nome.toStdString() << ": " << c.Nome() << " ("
            << (c.estado == Cupom::Indefinido ? "sem operação" : semCaixa ? "sem caixa" : "sem itens")
            << ") não nomeado no relatório";
      }
    }
    for (const Cupom::Tipo t : {Cupom::NFCe, Cupom::CFe, Cupom::Impressora})
      EXPECT_GE(vistos[t], 2) << "os casos do mês não dão cupons a nomear";
  }

  // Each CF-e sold: one by one under its key (C800) once, with its items' prices (unless it or an item of it is
  // named); by day in one range of its device's numbers (C860) of its own day; or named. No CF-e of another
  // period.
  void ConferirCFe(const Forma& f, const std::vector<Cupom>& cupons, bool porDia) {
    std::set<QString> doPeriodo;
    int vendas = 0;
    for (const Cupom& c : cupons) {
      if (c.tipo != Cupom::CFe || c.estado != Cupom::Venda || c.itens == 0) continue;
      ++vendas;
      doPeriodo.insert(c.chave);
      const qint64 numero = c.numero.left(6).toLongLong();
      int linhas = 0;
      QString merc;
      if (porDia) {
        for (const QString& l : f.DoRegistro("C860"))
          linhas += c.chave.mid(22, 9) == Campo(l, 3) && c.data.toString("ddMMyyyy") == Campo(l, 4) &&
                    numero >= Campo(l, 5).toLongLong() && numero <= Campo(l, 6).toLongLong();
      } else {
        for (const QString& l : f.DoRegistro("C800"))
          if (Campo(l, 11) == c.chave) {
            ++linhas;
            merc = Campo(l, 13);
          }
      }
      const bool nomeado = f.NomeiaDocumento("59", c.numero, c.chave);
      EXPECT_TRUE(linhas == 1 || (linhas == 0 && nomeado))
          << f.nome.toStdString() << ": " << c.Nome() << " em " << linhas << (porDia ? " C860" : " C800") << ", e "
          << (nomeado ? "" : "não ") << "nomeado no relatório";
      if (!porDia && linhas == 1 && !nomeado) {
        EXPECT_EQ(Centavos(merc), c.precos) << f.nome.toStdString() << ": " << c.Nome() << ": VL_MERC";
      }
    }
    EXPECT_GE(vendas, 10) << "poucos CF-e no mês";
    for (const QString& l : f.DoRegistro("C800"))
      EXPECT_TRUE(doPeriodo.count(Campo(l, 11))) << f.nome.toStdString() << ": CF-e de fora do período: "
                                                 << l.toStdString();
  }

  // The NFC-e sold, their items in C181 under the C180 of model 65, less those of the NFC-e the report names.
  void ConferirNFCe(const Forma& f, const std::vector<Cupom>& cupons) {
    int64_t erp = 0, nomeadas = 0;
    int vendas = 0;
    for (const Cupom& c : cupons) {
      if (c.tipo != Cupom::NFCe || c.estado != Cupom::Venda) continue;
      ++vendas;
      erp += c.bruto;
      if (f.NomeiaDocumento("65", c.numero, QString())) nomeadas += c.bruto;
    }
    EXPECT_GE(vendas, 4);
    int64_t arquivo = 0;
    QString modelo;
    for (const QString& l : f.linhas) {
      if (Campo(l, 1) == "C180") modelo = Campo(l, 2);
      else if (Campo(l, 1) == "C181" && modelo == "65") arquivo += Centavos(Campo(l, 4));
    }
    EXPECT_EQ(arquivo, erp - nomeadas) << f.nome.toStdString() << ": NFC-e no C181 (ERP " << erp << ", nomeadas "
                                       << nomeadas << ")";
  }

  // Each day of the printer's sales in a C405 (C490) of the form, with every item's value in its C481 (C491) once.
  void ConferirDiasECF(const Forma& f, const std::vector<Cupom>& cupons, bool individual) {
    std::map<QString, int64_t> erp;
    int64_t total = 0;
    for (const Cupom& c : cupons)
      if (c.tipo == Cupom::Impressora && c.estado == Cupom::Venda && c.diaDoCaixa && c.numerado && c.venda > 0) {
        erp[c.data.toString("ddMMyyyy")] += c.venda;
        total += c.venda;
      }
    EXPECT_GE(erp.size(), 2u);
    // The days of the C405 (of the C490's periods), each of one reduction of its printer (one C490 of its model).
    std::set<QString> dias;
    std::map<QString, int> reducoes;
    QString impressora;
    int64_t itens = 0;
    for (const QString& l : f.linhas) {
      const QString reg = Campo(l, 1);
      if (reg == "C400") impressora = l;
      if (reg != (individual ? "C405" : "C490")) continue;
      ++reducoes[individual ? impressora + Campo(l, 2) : l];
      const QDate de = QDate::fromString(Campo(l, 2), "ddMMyyyy");
      const QDate ate = individual ? de : QDate::fromString(Campo(l, 3), "ddMMyyyy");
      for (QDate d = de; d.isValid() && d <= ate; d = d.addDays(1)) dias.insert(d.toString("ddMMyyyy"));
    }
    for (const auto& [reducao, vezes] : reducoes)
      EXPECT_EQ(vezes, 1) << f.nome.toStdString() << ": dia repetido " << reducao.toStdString();
    for (const QString& l : f.DoRegistro(individual ? "C481" : "C491")) itens += Centavos(Campo(l, individual ? 3 : 5));
    // In the file, and already in what the generation stored: the printer's files, which fill a day again, are not
    // always at hand.
    for (const auto& [dia, valor] : erp) {
      const bool nomeado = f.Nomeia(QString("%1/%2/%3").arg(dia.left(2), dia.mid(2, 2), dia.mid(4)));
      EXPECT_TRUE(dias.count(dia) || nomeado)
          << f.nome.toStdString() << ": o dia " << dia.toStdString() << " de cupons da impressora ("
          << Dinheiro(Currency::FromRaw(valor * 100)).toStdString() << ") nem no arquivo nem no relatório";
      EXPECT_TRUE(f.diasGerados.count(dia) || nomeado)
          << f.nome.toStdString() << ": o dia " << dia.toStdString() << " de cupons da impressora ("
          << Dinheiro(Currency::FromRaw(valor * 100)).toStdString() << ") nem na geração nem no relatório";
    }
    EXPECT_EQ(itens, total) << f.nome.toStdString() << ": valor dos itens dos cupons da impressora";
    EXPECT_EQ(f.itensGerados, total) << f.nome.toStdString() << ": valor dos itens dos cupons da impressora gerados";
  }

  // Every date of the coupon registers inside the period: a coupon is of one month only.
  void ConferirDatas(const Forma& f) {
    const QDate ini(mes.ano, mes.mes, 1), fim = ini.addMonths(1).addDays(-1);
    const std::pair<const char*, std::vector<int>> datas[] = {
        {"C405", {2}}, {"C490", {2, 3}}, {"C800", {5}}, {"C860", {4}}, {"C180", {3, 4}}};
    for (const auto& [reg, campos] : datas)
      for (const QString& l : f.DoRegistro(reg))
        for (const int n : campos) {
          const QDate d = QDate::fromString(Campo(l, n), "ddMMyyyy");
          EXPECT_TRUE(d >= ini && d <= fim) << f.nome.toStdString() << ": data fora do período: " << l.toStdString();
        }
  }
};

// Block M's contributions of PIS and COFINS (M210, M610: code, revenue, base), which the sales of both forms make.
QStringList Contribuicoes(const Forma& f) {
  QStringList m;
  for (const char* reg : {"M210", "M610"})
    for (const QString& l : f.DoRegistro(reg)) m << l.section('|', 1, 4);
  m.sort();
  return m;
}

TEST_P(ConservacaoContribuicoes, EveryDocumentOfThePeriodIsInTheFileOrNamedInBothForms) {
  const Forma consolidado = Caminhar("1", true, "contribuicoes_consolidado");
  const Forma individual = Caminhar("2", false, "contribuicoes_individual");
  ASSERT_FALSE(consolidado.linhas.isEmpty());
  ASSERT_FALSE(individual.linhas.isEmpty());

  ConferirNotas(individual);
  for (const Forma* f : {&consolidado, &individual}) ConferirContas(*f);
  // The invoices without CFOP of their own take their items' nature, and the report says so.
  EXPECT_GE(individual.relatorio.filter(QString::fromUtf8("natureza da operação (COD_NAT) tirada do CFOP")).size(), 2)
      << individual.relatorio.join('\n').toStdString();
  const std::vector<Cupom> cupons = Cupons();
  for (const Forma* f : {&consolidado, &individual}) {
    ConferirCuponsNomeados(*f, cupons);
    ConferirNFCe(*f, cupons);
    ConferirDatas(*f);
  }
  ConferirCFe(consolidado, cupons, true);
  ConferirCFe(individual, cupons, false);
  ConferirDiasECF(consolidado, cupons, false);
  ConferirDiasECF(individual, cupons, true);
  // The same sales in both forms: the documents one by one add up to their consolidation.
  EXPECT_EQ(Contribuicoes(consolidado).join('\n').toStdString(), Contribuicoes(individual).join('\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(UmMes, ConservacaoContribuicoes, ::testing::Values(Mes{2023, 6}),
                         [](const ::testing::TestParamInfo<Mes>&) { return std::string("m2023_06"); });

}  // namespace
