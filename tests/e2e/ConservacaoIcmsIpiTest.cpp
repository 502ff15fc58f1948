// Conservation in the EFD ICMS/IPI generation: every document and item of the period that the ERP holds, and every
// row of the other register groups (fuel days, tanks and nozzles, pumps, seals and their nozzles, card sales,
// inventory items, import declarations), is in the saved file or named in the reports of its walk, also where the
// ERP lost a value or a lookup of it. On the tiny demo month, each case below empties a nullable column, or points a
// reference at no row, in a row of its own; the test's own queries then say what the ERP holds for the period, each
// group by a query of its own (never the program's selection text), and each row is looked up by its identity in
// the file, once, or else in a report line that names it.
//
// What the ERP holds of the period (its own state and date columns decide; a draft or an unprocessed invoice is
// none):
// - an issued invoice (TIPO_NOTA 3) authorised and processed (STATUS 3, PROCESSADO 1), cancelled (4) or denied (5),
//   of the period by its exit date, else its issue date; one without either belongs to no period and is named;
// - an accepted voiding of a number range (STATUS 1, return code 102) sent in the period: every number of the range,
//   its limits taken from the key of the voiding where the ERP lost them;
// - a received invoice (TIPO_NOTA 0) booked (STATUS 1, PROCESSADO 1), of the period by its entry date (the date EFD
//   ICMS/IPI reads), else its issue date, whether or not the ERP read its XML (XML_ENTRADA; one without it is named);
//   one with its XML and without either date belongs to no period and is named;
// - a concluded NFC-e (state 3 or 4, or a key of model 65 where the state is lost) of the period by its closing date,
//   else its issue date;
// - a concluded CF-e SAT (state 1, or a "CFe" key where the state is lost) of the period by its own date (the SAT's
//   emission stamp, else the coupon's moment), whatever its till, closed or not, and whatever its items; one
//   without either date belongs to no period and is named;
// - a utility bill (a payable of model 06, 28, 29, 21 or 22) paid in the period;
// - a tank's day: the active tank movement of a till of the period, and the active meter readings of its nozzles;
//   a till is of the day it opened, or of its own day (DATA) where the ERP lost that; one without either belongs
//   to no period and is named;
// - an active pump, its active seals and its active nozzles;
// - the card sales (payment types 1 and 2) of the tills of the period, per card operator; those of a payment type
//   the ERP lost, still linked to an operator, and those of a till of no day, are named;
// - an item of the inventory at the period's end: a product with stock there, each of its positions (variant and
//   stock place of its own) counted by its latest active ledger row up to that day (later moment, then later entry,
//   then later id) when above zero, and as much of it in the file;
// - an import declaration of an active item of a regular issued invoice of the period.
// The items: the active items of each regular invoice and NFC-e (the road asks for C170).
#include "Estrada.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace {

using namespace estrada;

// One case: the row it changes (`achar` gives its key) and the statements that change it (bound to :id); the kind
// of the row it changes (Documento::tipo: a document or a row of another register group) and where that row ends:
// written (with the situation and series its C100 takes, when given) or named.
enum Destino { Arquivo, Relatorio };
struct Caso {
  const char* caso;
  const char* achar;
  std::vector<const char*> mudar;
  const char* tipo;
  Destino destino;
  const char* situacao = nullptr;
  const char* serie = nullptr;
};

// Documents of the tiny month, each case taking one of its own; a case that changes what these select comes last of
// its kind, so that the cases before it find the same rows.
#define EMITIDA(status, n)                                                                                          \
  "SELECT NF_CONTROLE FROM NF WHERE TIPO_NOTA = 3 AND STATUS = " #status " ORDER BY NF_CONTROLE LIMIT 1 OFFSET " #n
#define ENTRADA(modelo, n)                                                                                          \
  "SELECT NF_CONTROLE FROM NF WHERE TIPO_NOTA = 0 AND XML_ENTRADA = 1 AND PROCESSADO = 1 AND STATUS = 1 AND "      \
  "MODELODOCUMENTO = '" modelo "' ORDER BY NF_CONTROLE LIMIT 1 OFFSET " #n
#define NFCE(sat, n)                                                                                                \
  "SELECT CAIXACUPOM_CONTROLE FROM CAIXACUPOM WHERE SAT = " #sat " ORDER BY CAIXACUPOM_CONTROLE LIMIT 1 OFFSET " #n
// A CF-e of a whole key ("CFe" and 44 digits): a sale (operation 2) or a cancelled one (3).
#define CFE(operacao, n)                                                                                            \
  "SELECT CAIXACUPOM_CONTROLE FROM CAIXACUPOM WHERE SAT = 1 AND OPERACAO = " #operacao " AND "                      \
  "CHAR_LENGTH(CHAVE_CONSULTA) = 47 ORDER BY CAIXACUPOM_CONTROLE LIMIT 1 OFFSET " #n
// An accepted voiding with its key (the tiny month's range typed backwards has none).
#define INUTILIZACAO(n)                                                                                             \
  "SELECT NFINUTILIZACAO_CONTROLE FROM NFINUTILIZACAO WHERE RETORNOSTATUSCODIGO = 102 AND ENVIOCHAVE <> '' "      \
  "ORDER BY NFINUTILIZACAO_CONTROLE LIMIT 1 OFFSET " #n
#define CONTA(modelo)                                                                                               \
  "SELECT DUPLICATA_CONTROLE FROM DUPLICATA WHERE MODELODOCUMENTO = '" modelo "' ORDER BY DUPLICATA_CONTROLE LIMIT 1"
// A CF-e of its own (key `n`, a number of six digits, also its number and its number in the key), a copy of the
// first sale of a whole key with its items, as the cases that need more CF-e than the tiny month has take it.
#define COPIA_CFE(n)                                                                                                \
  "CREATE TEMPORARY TABLE CC_" #n " SELECT * FROM CAIXACUPOM WHERE CAIXACUPOM_CONTROLE = (" CFE(2, 0) ")",          \
      "UPDATE CC_" #n " SET CAIXACUPOM_CONTROLE = " #n ", NUMERO_CUPOM_SAT = '" #n "', CHAVE_CONSULTA = "           \
      "CONCAT(LEFT(CHAVE_CONSULTA, 34), '" #n "', RIGHT(CHAVE_CONSULTA, 7))",                                       \
      "INSERT INTO CAIXACUPOM SELECT * FROM CC_" #n,                                                               \
      "CREATE TEMPORARY TABLE CI_" #n " SELECT * FROM CAIXACUPOMITEM WHERE CAIXACUPOM_CONTROLE = (" CFE(2, 0) ")",  \
      "UPDATE CI_" #n " SET CAIXACUPOMITEM_CONTROLE = CAIXACUPOMITEM_CONTROLE + (" #n " - 990000) * 1000000, "    \
      "CAIXACUPOM_CONTROLE = " #n,                                                                                   \
      "INSERT INTO CAIXACUPOMITEM SELECT * FROM CI_" #n
// A fuel's tank day (a tank movement of tank 1, which sells every day of the tiny month), an import declaration,
// a card operator's payment type, a goods product with stock at the month's end.
#define DIA_DE_TANQUE                                                                                               \
  "SELECT MIN(T.CAIXATANQUE_CONTROLE) FROM CAIXATANQUE T JOIN LOCALESTOQUE L ON L.LOCALESTOQUE_CONTROLE = "         \
  "T.LOCALESTOQUE_CONTROLE WHERE L.NUMERO_TANQUE = 1"
#define PRODUTO_DO_TANQUE                                                                                           \
  "(SELECT MIN(P.PRODUTO_CONTROLE) FROM PRODUTOLOCALESTOQUE P JOIN CAIXATANQUE T ON T.LOCALESTOQUE_CONTROLE = "    \
  "P.LOCALESTOQUE_CONTROLE WHERE T.CAIXATANQUE_CONTROLE = :id AND P.STATUS = 1)"
// The tank movement of tank 1 of the tiny month's `n`th day (its tills of the pump island keep the tanks).
#define TANQUE_DO_DIA(n)                                                                                            \
  "SELECT T.CAIXATANQUE_CONTROLE FROM CAIXATANQUE T JOIN LOCALESTOQUE L ON L.LOCALESTOQUE_CONTROLE = "              \
  "T.LOCALESTOQUE_CONTROLE WHERE L.NUMERO_TANQUE = 1 ORDER BY T.CAIXATANQUE_CONTROLE LIMIT 1 OFFSET " #n
#define CAIXA_DO_TANQUE "(SELECT CAIXA_CONTROLE FROM CAIXATANQUE WHERE CAIXATANQUE_CONTROLE = :id)"
#define IMPORTACAO(n) "SELECT NFITEMDI_CONTROLE FROM NFITEMDI ORDER BY NFITEMDI_CONTROLE LIMIT 1 OFFSET " #n
#define CARTAO(tipo)                                                                                                \
  "SELECT MIN(NUMERARIO_CONTROLE) FROM NUMERARIO WHERE TIPOPAGAMENTOSPED = " #tipo " AND CLIENTE_CONTROLE IS NOT NULL"

const char* const kEmitida = "NF-e emitida";
const char* const kRecebida = "nota recebida";
const char* const kNFCe = "NFC-e";
const char* const kCFe = "CF-e";
const char* const kFaixa = "faixa inutilizada";
const char* const kConta = "conta de consumo";
const char* const kTanque = "dia de tanque";
const char* const kLeitura = "leitura de bico";
const char* const kBomba = "bomba";
const char* const kLacre = "lacre de bomba";
const char* const kBicoDaBomba = "bico de bomba";
const char* const kCartao = "vendas em cartão";
const char* const kCartaoSemDia = "vendas em cartão de caixa sem dia";
const char* const kInventario = "item do inventário";
const char* const kImportacao = "declaração de importação";

const std::vector<Caso> kCasos = {
    // The document's C100 stays, its items with their own CFOP.
    {"NF-e emitida sem CFOP do documento", EMITIDA(3, 0), {"UPDATE NF SET CFOP_CONTROLE = NULL WHERE NF_CONTROLE = :id"},
     kEmitida, Arquivo, "00"},
    {"NF-e emitida de CFOP sem linha no ERP", EMITIDA(3, 1),
     {"UPDATE NF SET CFOP_CONTROLE = 999999 WHERE NF_CONTROLE = :id"}, kEmitida, Arquivo, "00"},
    // The number its key carries.
    {"NF-e emitida sem número", EMITIDA(3, 2), {"UPDATE NF SET NUMERONF = NULL WHERE NF_CONTROLE = :id"}, kEmitida,
     Arquivo, "00"},
    {"NF-e emitida sem número nem chave", EMITIDA(3, 3),
     {"UPDATE NF SET NUMERONF = NULL, CHAVENFE = NULL WHERE NF_CONTROLE = :id"}, kEmitida, Relatorio},
    {"NF-e emitida sem itens", EMITIDA(3, 4), {"UPDATE NFITEM SET STATUS = 0 WHERE NF_CONTROLE = :id"}, kEmitida,
     Relatorio},
    {"NF-e emitida sem data", EMITIDA(3, 6), {"UPDATE NF SET EMISSAO = NULL, ENTREGA = NULL WHERE NF_CONTROLE = :id"},
     kEmitida, Relatorio},
    // The tiny month's import, whose declarations the cases below take.
    {"itens de NF-e emitida de produto sem linha no ERP", EMITIDA(3, 5),
     {"UPDATE NFITEM SET PRODUTO_CONTROLE = 999999 WHERE NF_CONTROLE = :id"}, kEmitida, Arquivo, "00"},
    // A cancelled or denied document carries its key fields only, items or not.
    {"NF-e cancelada sem itens", EMITIDA(4, 0), {"UPDATE NFITEM SET STATUS = 0 WHERE NF_CONTROLE = :id"}, kEmitida,
     Arquivo, "02"},
    {"NF-e denegada sem modelo", EMITIDA(5, 0), {"UPDATE NF SET MODELODOCUMENTO = NULL WHERE NF_CONTROLE = :id"},
     kEmitida, Arquivo, "04"},

    {"entrada sem itens", ENTRADA("55", 0), {"UPDATE NFITEM SET STATUS = 0 WHERE NF_CONTROLE = :id"}, kRecebida,
     Relatorio},
    {"itens de entrada de produto sem linha no ERP", ENTRADA("55", 1),
     {"UPDATE NFITEM SET PRODUTO_CONTROLE = 999999 WHERE NF_CONTROLE = :id"}, kRecebida, Arquivo, "00"},
    {"entrada de fornecedor e CFOP sem linha no ERP", ENTRADA("55", 2),
     {"UPDATE NF SET PESSOA_CONTROLE = 999999, CFOP_CONTROLE = 999999 WHERE NF_CONTROLE = :id"}, kRecebida, Arquivo,
     "00"},
    {"entrada de um modelo que o C100 não admite", ENTRADA("55", 3),
     {"UPDATE NF SET MODELODOCUMENTO = '57' WHERE NF_CONTROLE = :id"}, kRecebida, Relatorio},
    {"entrada sem número nem chave", ENTRADA("01", 0), {"UPDATE NF SET NUMERONF = NULL WHERE NF_CONTROLE = :id"},
     kRecebida, Relatorio},
    // EFD Contribuições writes it; this file names it. Last of its kind: ENTRADA takes entries with their XML (the
    // fourth of model 55 since the case of model 57 took its own).
    {"entrada sem o XML lido", ENTRADA("55", 3), {"UPDATE NF SET XML_ENTRADA = 0 WHERE NF_CONTROLE = :id"}, kRecebida,
     Relatorio},
    // A paper invoice, which has no XML to read (a copy of the month's one of model 01, with its items, under a
    // number of its own): named as such.
    {"nota em papel sem o XML lido", "SELECT 990101",
     {"CREATE TEMPORARY TABLE NF_990101 SELECT * FROM NF WHERE NF_CONTROLE = (" ENTRADA("01", 0) ")",
      "CREATE TEMPORARY TABLE NI_990101 SELECT * FROM NFITEM WHERE NF_CONTROLE = (SELECT NF_CONTROLE FROM NF_990101)",
      "UPDATE NF_990101 SET NF_CONTROLE = :id, NUMERONF = :id, XML_ENTRADA = 0",
      "UPDATE NI_990101 SET NFITEM_CONTROLE = NFITEM_CONTROLE + 1000000000, NF_CONTROLE = :id",
      "INSERT INTO NF SELECT * FROM NF_990101", "INSERT INTO NFITEM SELECT * FROM NI_990101"},
     kRecebida, Relatorio},

    {"NFC-e de total negativo", NFCE(3, 0),
     {"UPDATE CAIXACUPOMITEM SET PRECOTOTALLIQUIDO = -ABS(PRECOTOTALLIQUIDO) WHERE CAIXACUPOM_CONTROLE = :id",
      "UPDATE CAIXACUPOM SET VALORPRODUTOS = -ABS(VALORPRODUTOS), VALORCUPOM = -ABS(VALORCUPOM) "
      "WHERE CAIXACUPOM_CONTROLE = :id"},
     kNFCe, Arquivo, "00"},
    // Its state (3, authorised) says what the operation would.
    {"NFC-e sem operação, de itens de produto sem linha no ERP", NFCE(3, 1),
     {"UPDATE CAIXACUPOM SET OPERACAO = NULL WHERE CAIXACUPOM_CONTROLE = :id",
      "UPDATE CAIXACUPOMITEM SET PRODUTO_CONTROLE = 999999 WHERE CAIXACUPOM_CONTROLE = :id"},
     kNFCe, Arquivo, "00"},
    // Series and number are read from the key's digits, however the ERP spaces them.
    {"NFC-e sem data de fechamento, de chave guardada em grupos de quatro dígitos", NFCE(3, 2),
     {"UPDATE CAIXACUPOM SET DATA_FECHAMENTO = NULL, CHAVE_CONSULTA = CONCAT_WS(' ', SUBSTRING(CHAVE_CONSULTA, 1, 4), "
      "SUBSTRING(CHAVE_CONSULTA, 5, 4), SUBSTRING(CHAVE_CONSULTA, 9, 4), SUBSTRING(CHAVE_CONSULTA, 13, 4), "
      "SUBSTRING(CHAVE_CONSULTA, 17, 4), SUBSTRING(CHAVE_CONSULTA, 21, 4), SUBSTRING(CHAVE_CONSULTA, 25, 4), "
      "SUBSTRING(CHAVE_CONSULTA, 29, 4), SUBSTRING(CHAVE_CONSULTA, 33, 4), SUBSTRING(CHAVE_CONSULTA, 37, 4), "
      "SUBSTRING(CHAVE_CONSULTA, 41, 4)) WHERE CAIXACUPOM_CONTROLE = :id"},
     kNFCe, Arquivo, "00", "001"},
    {"NFC-e sem número, de itens de CFOP sem linha no ERP", NFCE(3, 3),
     {"UPDATE CAIXACUPOM SET NUMERO_CUPOM_SAT = NULL WHERE CAIXACUPOM_CONTROLE = :id",
      "UPDATE CAIXACUPOMITEM SET CFOP = '5999' WHERE CAIXACUPOM_CONTROLE = :id"},
     kNFCe, Arquivo, "00"},
    {"NFC-e sem estado nem operação", NFCE(3, 4),
     {"UPDATE CAIXACUPOM SET SAT = NULL, OPERACAO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}, kNFCe, Relatorio},
    // An NFC-e by its key, cancelled by its operation.
    {"NFC-e cancelada sem estado", NFCE(4, 0), {"UPDATE CAIXACUPOM SET SAT = NULL WHERE CAIXACUPOM_CONTROLE = :id"},
     kNFCe, Arquivo, "02"},

    // The limit its voiding's key carries.
    {"faixa inutilizada sem número inicial", INUTILIZACAO(0),
     {"UPDATE NFINUTILIZACAO SET ENVIONUMERONFINICIAL = NULL WHERE NFINUTILIZACAO_CONTROLE = :id"}, kFaixa, Arquivo},
    {"faixa inutilizada sem número final", INUTILIZACAO(1),
     {"UPDATE NFINUTILIZACAO SET ENVIONUMERONFFINAL = NULL WHERE NFINUTILIZACAO_CONTROLE = :id"}, kFaixa, Arquivo},

    // A CF-e the SAT emitted is a fiscal document whether or not the ERP closed its till: a till of the 28th, a day
    // of its own (the consolidated form's day of the equipment holds its number alone).
    {"CF-e de caixa não fechado", "SELECT 990001",
     {COPIA_CFE(990001),
      "UPDATE CAIXACUPOM SET DATAHORA = DATE_FORMAT(DATAHORA, '%Y-%m-28 %H:%i:%s'), DATA_DE_EMISSAO = "
      "CONCAT(LEFT(DATA_DE_EMISSAO, 6), '28', SUBSTRING(DATA_DE_EMISSAO, 9)) WHERE CAIXACUPOM_CONTROLE = :id",
      "CREATE TEMPORARY TABLE CX_990001 SELECT * FROM CAIXA WHERE CAIXA_CONTROLE = (SELECT CAIXA_CONTROLE FROM "
      "CAIXACUPOM WHERE CAIXACUPOM_CONTROLE = :id)",
      "UPDATE CX_990001 SET CAIXA_CONTROLE = :id, FECHADO = 0, DATA = DATE_FORMAT(DATA, '%Y-%m-28'), DATA_ABERTURA = "
      "DATE_FORMAT(DATA_ABERTURA, '%Y-%m-28 %H:%i:%s')",
      "INSERT INTO CAIXA SELECT * FROM CX_990001",
      "UPDATE CAIXACUPOM SET CAIXA_CONTROLE = 990001 WHERE CAIXACUPOM_CONTROLE = :id"},
     kCFe, Arquivo},
    // A sale whose C800 would have no C850: named with its number, date and value.
    {"CF-e sem itens", "SELECT 990002",
     {COPIA_CFE(990002), "DELETE FROM CAIXACUPOMITEM WHERE CAIXACUPOM_CONTROLE = :id"}, kCFe, Relatorio},
    {"CF-e só de serviços", "SELECT 990003",
     {COPIA_CFE(990003), "UPDATE CAIXACUPOMITEM SET QUANTIDADESAIDAESTOQUE = 0 WHERE CAIXACUPOM_CONTROLE = :id"}, kCFe,
     Relatorio},
    // By the coupon's own date and the key's equipment.
    {"CF-e de caixa sem linha no ERP, de itens de produto sem linha", CFE(2, 0),
     {"UPDATE CAIXACUPOM SET CAIXA_CONTROLE = 999999 WHERE CAIXACUPOM_CONTROLE = :id",
      "UPDATE CAIXACUPOMITEM SET PRODUTO_CONTROLE = 999999 WHERE CAIXACUPOM_CONTROLE = :id"},
     kCFe, Arquivo},
    {"CF-e sem estado, de itens sem a quantidade de saída do estoque, de caixa sem data de abertura", CFE(2, 1),
     {"UPDATE CAIXACUPOM SET SAT = NULL WHERE CAIXACUPOM_CONTROLE = :id",
      "UPDATE CAIXACUPOMITEM SET QUANTIDADESAIDAESTOQUE = NULL WHERE CAIXACUPOM_CONTROLE = :id",
      "UPDATE CAIXA SET DATA_ABERTURA = NULL WHERE CAIXA_CONTROLE = (SELECT CAIXA_CONTROLE FROM CAIXACUPOM WHERE "
      "CAIXACUPOM_CONTROLE = :id)"},
     kCFe, Arquivo},
    // A sale or its cancellation: nothing in the ERP says which.
    {"CF-e sem operação", CFE(3, 0), {"UPDATE CAIXACUPOM SET OPERACAO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}, kCFe,
     Relatorio},

    {"conta de energia sem o valor pago", CONTA("06"),
     {"UPDATE DUPLICATA SET VALORAMORTIZADO = NULL WHERE DUPLICATA_CONTROLE = :id"}, kConta, Relatorio},
    {"conta de telecomunicação de fornecedor sem linha no ERP", CONTA("21"),
     {"UPDATE DUPLICATA SET PESSOA_CONTROLE = 999999 WHERE DUPLICATA_CONTROLE = :id"}, kConta, Arquivo},

    // The fuel's days are written without its unit, which is named.
    {"combustível sem unidade no ERP", DIA_DE_TANQUE,
     {"UPDATE PRODUTO SET ESTOQUE_UNIDADE_CONTROLE = NULL WHERE PRODUTO_CONTROLE = " PRODUTO_DO_TANQUE}, kTanque,
     Arquivo},
    // A participant needs a name: the operator's sales are named with their amount.
    {"administradora de cartão sem nome nem CNPJ no ERP", CARTAO(2),
     {"UPDATE PESSOA SET NOME = NULL, CPF_CNPJ = NULL WHERE PESSOA_CONTROLE = (SELECT CLIENTE_CONTROLE FROM NUMERARIO "
      "WHERE NUMERARIO_CONTROLE = :id)"},
     kCartao, Relatorio},
    // A till of the pump island whose opening the ERP lost is of its own day: its tanks' day, nozzles and card
    // sales are written. One that lost its day as well is of no period: its tanks and card sales are named.
    {"caixa de pista sem data de abertura", TANQUE_DO_DIA(1),
     {"UPDATE CAIXA SET DATA_ABERTURA = NULL WHERE CAIXA_CONTROLE = " CAIXA_DO_TANQUE}, kTanque, Arquivo},
    {"caixa de pista sem data de abertura nem dia", TANQUE_DO_DIA(2),
     {"UPDATE CAIXA SET DATA_ABERTURA = NULL, DATA = NULL WHERE CAIXA_CONTROLE = " CAIXA_DO_TANQUE}, kTanque,
     Relatorio},
    // Credit or debit: nothing in the ERP says which, so its sales are named with their amount (a payment type of its
    // own, of the credit operator, that takes one of the credit sales; the others stay in the operator's totals).
    {"meio de pagamento de cartão sem o tipo do SPED no ERP", "SELECT 990010",
     {"INSERT INTO NUMERARIO (NUMERARIO_CONTROLE, NOME, TIPOPAGAMENTOSPED, CLIENTE_CONTROLE, STATUS) SELECT :id, "
      "'Cartão sem tipo', NULL, CLIENTE_CONTROLE, 1 FROM NUMERARIO WHERE NUMERARIO_CONTROLE = (" CARTAO(1) ")",
      "UPDATE CAIXANUMERARIO SET NUMERARIO_CONTROLE = :id WHERE CAIXANUMERARIO_CONTROLE = (SELECT P.PRIMEIRO FROM "
      "(SELECT MIN(CAIXANUMERARIO_CONTROLE) AS PRIMEIRO FROM CAIXANUMERARIO WHERE NUMERARIO_CONTROLE = (" CARTAO(1)
      ")) P)"},
     kCartao, Relatorio},
    // The declaration is the import's, whatever became of its item's lines.
    {"declaração de importação sem número no ERP", IMPORTACAO(0),
     {"UPDATE NFITEMDI SET DI = NULL WHERE NFITEMDI_CONTROLE = :id"}, kImportacao, Relatorio},
    {"declaração de importação de item sem CST no ERP", IMPORTACAO(1),
     {"UPDATE NFITEM SET ICMSCST = NULL WHERE NFITEM_CONTROLE = (SELECT NFITEM_CONTROLE FROM NFITEMDI WHERE "
      "NFITEMDI_CONTROLE = :id)"},
     kImportacao, Arquivo},
};

// The period's days as the test's queries bound them.
#define NO_PERIODO(coluna) " " coluna " BETWEEN :INICIO AND :FIM "

// One document of the ERP and where the file or the reports must show it.
struct Documento {
  QString tipo;       // issued, received, NFC-e, CF-e, voided range, utility bill
  int controle = 0;   // its ERP key
  QString modelo;     // as the ERP holds it (the reports name it so)
  QString numero;     // the number it has in the ERP, or that its key carries; empty: none
  QString chave;      // its access key's digits (44), if any
  QString dia;        // "dd/mm/yyyy" of its issue, else its entry or exit: how a report names one without number
  bool semData = false;  // of no period: named, never written
  bool regular = false;  // its items are expected as C170
  int itens = 0;
  qlonglong ultimo = 0;  // a voided range's last number
  // The other groups: the tank (or the nozzle's tank) and the nozzle, the pump, a name to look for (the operator's
  // or the product's, the payment type's), the amount of card sales, the product's codes.
  QString tanque, bico, bomba, nome, meio;
  QString caixa;          // the till of a tank's day, reading or card sales of no period, which names them
  bool semTipo = false;   // card sales of a payment type the ERP lost: named, never in the totals
  Currency valor;
  QStringList codigos;

  std::string Nome() const {
    QString qual = "modelo " + modelo + ", número " + numero;
    if (!tanque.isEmpty()) qual = "tanque " + tanque + (bico.isEmpty() ? "" : ", bico " + bico) + ", dia " + dia;
    else if (!bomba.isEmpty()) qual = "bomba " + bomba;
    else if (!meio.isEmpty() || tipo == kInventario) qual = nome + (meio.isEmpty() ? "" : ", " + meio);
    return (tipo + " " + QString::number(controle) + " (" + qual + ")").toStdString();
  }
};

// The number of an NF-e or NFC-e key (positions 26 to 34).
QString NumeroDaChave(const QString& chave) {
  return chave.size() == 44 ? QString::number(chave.mid(25, 9).toLongLong()) : QString();
}

// A line of the written file, split in its fields (index 1 is the register), with the lines it holds.
struct Linha {
  QStringList campos;
  std::vector<const Linha*> filhos;
  QString operator[](int i) const { return campos.value(i); }
  int Filhos(const QString& reg) const {
    return int(std::count_if(filhos.begin(), filhos.end(), [&](const Linha* f) { return (*f)[1] == reg; }));
  }
};

// The registers of the written file the test looks documents and rows up in, by register, each under its parent.
struct ArquivoLido {
  std::map<QString, std::vector<std::unique_ptr<Linha>>> linhas;
  const std::vector<std::unique_ptr<Linha>>& Em(const QString& reg) const {
    static const std::vector<std::unique_ptr<Linha>> nenhuma;
    const auto it = linhas.find(reg);
    return it == linhas.end() ? nenhuma : it->second;
  }
};

class ConservacaoIcmsIpi : public Estrada {
 protected:
  void AntesDoPrograma() override {
    for (const Caso& c : kCasos) Aplicar(c);
  }

  void Aplicar(const Caso& c) {
    SCOPED_TRACE(c.caso);
    QSqlDatabase banco = QSqlDatabase::database(kErpConn);
    QSqlQuery q(banco);
    ASSERT_TRUE(q.exec(c.achar) && q.next() && !q.value(0).isNull())
        << "a demo não tem a linha do caso: " << q.lastError().text().toStdString();
    const QVariant id = q.value(0);
    controles.push_back(id.toInt());
    for (const char* sql : c.mudar) {
      QSqlQuery m(banco);
      m.prepare(sql);
      if (QString(sql).contains(":id")) m.bindValue(":id", id);
      ASSERT_TRUE(m.exec()) << sql << ": " << m.lastError().text().toStdString();
    }
  }

  // A query of the ERP over the period (:INICIO and :FIM, the month's first and last moments; :EINICIO and :EFIM,
  // the same as the SAT's emission stamps).
  QSqlQuery Erp(const QString& sql) const {
    QSqlQuery q(QSqlDatabase::database(kErpConn));
    q.prepare(sql);
    const QString mesTexto = TextoMes(mes), ultimo = QString::number(QDate(mes.ano, mes.mes, 1).daysInMonth());
    const auto ligar = [&](const char* nome, const QString& valor) {
      if (sql.contains(nome)) q.bindValue(nome, valor);
    };
    ligar(":INICIO", mesTexto + "-01 00:00:00");
    ligar(":FIM", mesTexto + "-" + ultimo + " 23:59:59");
    ligar(":EINICIO", QString(mesTexto).remove('-') + "01000000");
    ligar(":EFIM", QString(mesTexto).remove('-') + ultimo + "235959");
    EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
  }

  std::vector<Documento> DocumentosDoErp() const {
    std::vector<Documento> docs;
    const auto nota = [](QSqlQuery& q, const QString& tipo) {
      Documento d;
      d.tipo = tipo;
      d.controle = q.value("NF_CONTROLE").toInt();
      d.modelo = q.value("MODELODOCUMENTO").toString();
      const QString chave = q.value("CHAVENFE").toString();
      d.chave = SomenteDigitos(chave).size() == 44 ? SomenteDigitos(chave) : QString();
      d.numero = q.value("NUMERONF").isNull() ? NumeroDaChave(d.chave) : q.value("NUMERONF").toString();
      d.semData = q.value("SEMDATA").toInt() == 1;
      d.regular = q.value("REGULAR").toInt() == 1;
      d.itens = q.value("ITENS").toInt();
      d.dia = q.value("DIA").toDate().toString("dd/MM/yyyy");
      return d;
    };
    const QString itens =
        "(SELECT COUNT(*) FROM NFITEM I WHERE I.NF_CONTROLE = N.NF_CONTROLE AND I.STATUS = 1) AS ITENS";
    QSqlQuery emitidas = Erp(
        "SELECT N.NF_CONTROLE, N.MODELODOCUMENTO, N.NUMERONF, N.CHAVENFE, N.STATUS = 3 AS REGULAR, "
        "DATE(COALESCE(N.EMISSAO, N.ENTREGA)) AS DIA, " + itens +
        ", N.ENTREGA IS NULL AND N.EMISSAO IS NULL AS SEMDATA FROM NF N WHERE N.TIPO_NOTA = 3 AND ((N.STATUS = 3 AND "
        "N.PROCESSADO = 1) OR N.STATUS IN (4, 5)) AND (" NO_PERIODO("COALESCE(N.ENTREGA, N.EMISSAO)")
        "OR (N.ENTREGA IS NULL AND N.EMISSAO IS NULL))");
    while (emitidas.next()) docs.push_back(nota(emitidas, kEmitida));
    QSqlQuery recebidas =
        Erp("SELECT N.NF_CONTROLE, N.MODELODOCUMENTO, N.NUMERONF, N.CHAVENFE, 1 AS REGULAR, "
            "DATE(COALESCE(N.EMISSAO, N.ENTREGA)) AS DIA, " + itens +
            ", N.ENTREGA IS NULL AND N.EMISSAO IS NULL AS SEMDATA FROM NF N WHERE N.TIPO_NOTA = 0 AND N.STATUS = 1 AND "
            "N.PROCESSADO = 1 AND (" NO_PERIODO("COALESCE(N.ENTREGA, N.EMISSAO)")
            "OR (N.ENTREGA IS NULL AND N.EMISSAO IS NULL AND N.XML_ENTRADA = 1))");
    while (recebidas.next()) docs.push_back(nota(recebidas, kRecebida));

    QSqlQuery nfce = Erp(
        "SELECT CC.CAIXACUPOM_CONTROLE AS NF_CONTROLE, '65' AS MODELODOCUMENTO, NULLIF(TRIM(CC.NUMERO_CUPOM_SAT), '') "
        "AS NUMERONF, CC.CHAVE_CONSULTA AS CHAVENFE, COALESCE(CC.SAT, IF(CC.OPERACAO = 3, 4, 3)) = 3 AS REGULAR, "
        "(SELECT COUNT(*) FROM CAIXACUPOMITEM I WHERE I.CAIXACUPOM_CONTROLE = CC.CAIXACUPOM_CONTROLE AND I.STATUS = 1) "
        "AS ITENS, 0 AS SEMDATA, DATE(COALESCE(CC.DATAHORA, CC.DATA_FECHAMENTO)) AS DIA FROM CAIXACUPOM CC WHERE "
        "CC.CONCLUIDO = 1 AND (CC.SAT IN (3, 4) OR (CC.SAT IS NULL AND CHAR_LENGTH(CC.CHAVE_CONSULTA) = 44 AND "
        "SUBSTRING(CC.CHAVE_CONSULTA, 21, 2) = '65')) AND (CC.OPERACAO IN (2, 3) OR CC.OPERACAO IS NULL) AND "
        NO_PERIODO("COALESCE(CC.DATA_FECHAMENTO, CC.DATAHORA)"));
    while (nfce.next()) docs.push_back(nota(nfce, kNFCe));

    // A CF-e by its own date: the SAT's stamp when it is a moment, else the coupon's; its till does not count.
    QSqlQuery cfe = Erp(
        "SELECT CC.CAIXACUPOM_CONTROLE, CC.NUMERO_CUPOM_SAT, CC.CHAVE_CONSULTA, DATE(D.DIA), D.DIA IS NULL FROM "
        "CAIXACUPOM CC JOIN (SELECT CAIXACUPOM_CONTROLE, COALESCE(STR_TO_DATE(TRIM(DATA_DE_EMISSAO), "
        "'%Y%m%d%H%i%s'), DATAHORA) AS DIA FROM CAIXACUPOM) D ON D.CAIXACUPOM_CONTROLE = CC.CAIXACUPOM_CONTROLE "
        "WHERE CC.CONCLUIDO = 1 AND (CC.OPERACAO IN (2, 3) OR CC.OPERACAO IS NULL) AND (CC.SAT = 1 OR (CC.SAT IS NULL "
        "AND CC.CHAVE_CONSULTA LIKE 'CFe%')) AND (" NO_PERIODO("D.DIA") " OR D.DIA IS NULL)");
    while (cfe.next()) {
      Documento d;
      d.tipo = kCFe;
      d.controle = cfe.value(0).toInt();
      d.modelo = "59";
      d.numero = cfe.value(1).toString().trimmed();
      d.chave = SomenteDigitos(cfe.value(2).toString());
      d.dia = cfe.value(3).toDate().toString("dd/MM/yyyy");
      d.semData = cfe.value(4).toInt() == 1;
      docs.push_back(d);
    }

    QSqlQuery faixas =
        Erp("SELECT NFINUTILIZACAO_CONTROLE, ENVIOMODELO, ENVIONUMERONFINICIAL, ENVIONUMERONFFINAL, ENVIOCHAVE FROM "
            "NFINUTILIZACAO WHERE STATUS = 1 AND RETORNOSTATUSCODIGO = 102 AND " NO_PERIODO("DATAENVIO"));
    while (faixas.next()) {
      // "ID", state, year, CNPJ, model, series, then the first and the last number (nine digits each).
      const QString chave = SomenteDigitos(faixas.value(4).toString());
      Documento d;
      d.tipo = kFaixa;
      d.controle = faixas.value(0).toInt();
      d.modelo = faixas.value(1).toString();
      d.numero = faixas.value(2).isNull() ? QString::number(chave.mid(23, 9).toLongLong()) : faixas.value(2).toString();
      d.ultimo = faixas.value(3).isNull() ? chave.mid(32, 9).toLongLong() : faixas.value(3).toLongLong();
      docs.push_back(d);
    }

    QSqlQuery contas = Erp(
        "SELECT DUPLICATA_CONTROLE, MODELODOCUMENTO, COALESCE(NUMERODOCUMENTO, NUMERO) FROM DUPLICATA WHERE "
        "OPERACAO = 1 AND STATUS = 1 AND MODELODOCUMENTO IN ('06', '28', '29', '21', '22') AND NF_CONTROLE IS NULL "
        "AND " NO_PERIODO("ULTIMAAMORTIZACAO"));
    while (contas.next()) {
      Documento d;
      d.tipo = kConta;
      d.controle = contas.value(0).toInt();
      d.modelo = contas.value(1).toString();
      d.numero = contas.value(2).toString();
      docs.push_back(d);
    }
    return docs;
  }

  // The rows of the other register groups the ERP holds for the period.
  std::vector<Documento> OutrosDoErp(const QString& dataInventario) const {
    std::vector<Documento> rows;
    const auto novo = [&rows](const char* tipo, const QVariant& controle) -> Documento& {
      rows.emplace_back();
      rows.back().tipo = tipo;
      rows.back().controle = controle.toInt();
      return rows.back();
    };
    // A till's tank movement is its tank's day; its nozzles' readings of that till, the tank's nozzles. A till is
    // of the day it opened, else of its own day; one without either, of none.
    const QString diaDoCaixa = "DATE(CASE WHEN X.DATA_ABERTURA IS NOT NULL THEN X.DATA_ABERTURA ELSE X.DATA END)";
    const QString doPeriodo = "(" + diaDoCaixa + " BETWEEN DATE(:INICIO) AND DATE(:FIM) OR " + diaDoCaixa + " IS NULL)";
    QSqlQuery tanques = Erp(
        "SELECT T.CAIXATANQUE_CONTROLE, L.NUMERO_TANQUE, " + diaDoCaixa + ", X.CAIXA_CONTROLE FROM CAIXATANQUE T "
        "JOIN CAIXA X ON X.CAIXA_CONTROLE = T.CAIXA_CONTROLE LEFT JOIN LOCALESTOQUE L ON L.LOCALESTOQUE_CONTROLE = "
        "T.LOCALESTOQUE_CONTROLE WHERE T.STATUS = 1 AND " + doPeriodo);
    while (tanques.next()) {
      Documento& d = novo(kTanque, tanques.value(0));
      d.tanque = QString::number(tanques.value(1).toInt());
      d.dia = tanques.value(2).toDate().toString("dd/MM/yyyy");
      d.semData = tanques.value(2).isNull();
      if (d.semData) d.caixa = tanques.value(3).toString();
    }
    QSqlQuery leituras = Erp(
        "SELECT E.CAIXAENCERRANTE_CONTROLE, L.NUMERO_TANQUE, B.NOME, " + diaDoCaixa + ", X.CAIXA_CONTROLE FROM "
        "CAIXAENCERRANTE E JOIN CAIXA X ON X.CAIXA_CONTROLE = E.CAIXA_CONTROLE JOIN BICO B ON B.BICO_CONTROLE = "
        "E.BICO_CONTROLE LEFT JOIN LOCALESTOQUE L ON L.LOCALESTOQUE_CONTROLE = B.LOCALESTOQUE_CONTROLE WHERE "
        "E.STATUS = 1 AND " + doPeriodo);
    while (leituras.next()) {
      Documento& d = novo(kLeitura, leituras.value(0));
      d.tanque = QString::number(leituras.value(1).toInt());
      d.bico = QString::number(SomenteDigitos(leituras.value(2).toString()).toInt());
      d.dia = leituras.value(3).toDate().toString("dd/MM/yyyy");
      d.semData = leituras.value(3).isNull();
      if (d.semData) d.caixa = leituras.value(4).toString();
    }
    // Pumps, seals and nozzles are written while the company has an active tank.
    QSqlQuery temTanque = Erp("SELECT COUNT(*) FROM LOCALESTOQUE WHERE TANQUE = 1 AND STATUS = 1");
    if (temTanque.next() && temTanque.value(0).toInt() > 0) {
      QSqlQuery bombas = Erp("SELECT BOMBACOMBUSTIVEL_CONTROLE, SERIE FROM BOMBACOMBUSTIVEL WHERE STATUS = 1");
      while (bombas.next()) novo(kBomba, bombas.value(0)).nome = bombas.value(1).toString();
      QSqlQuery lacres = Erp(
          "SELECT S.BOMBACOMBUSTIVEL_LACRE_CONTROLE, S.NUMEROLACRE, B.SERIE FROM BOMBACOMBUSTIVEL_LACRE S JOIN "
          "BOMBACOMBUSTIVEL B ON B.BOMBACOMBUSTIVEL_CONTROLE = S.BOMBACOMBUSTIVEL_CONTROLE WHERE S.STATUS = 1 AND "
          "B.STATUS = 1");
      while (lacres.next()) {
        Documento& d = novo(kLacre, lacres.value(0));
        d.numero = lacres.value(1).toString();
        d.bomba = lacres.value(2).toString();
      }
      QSqlQuery bicos = Erp(
          "SELECT N.BICO_CONTROLE, B.SERIE FROM BICO N JOIN BOMBACOMBUSTIVEL B ON B.BOMBACOMBUSTIVEL_CONTROLE = "
          "N.BOMBACOMBUSTIVEL_CONTROLE WHERE N.STATUS = 1 AND B.STATUS = 1");
      while (bicos.next()) novo(kBicoDaBomba, bicos.value(0)).bomba = bicos.value(1).toString();
    }
    // Card sales of the tills of the period, per payment type, with its operator's name: of a card type, or of a
    // type the ERP lost while the payment type still names its operator. Those of a till of no day, per till.
    QSqlQuery cartoes = Erp(
        "SELECT N.NUMERARIO_CONTROLE, TRIM(P.NOME), N.NOME, CAST(SUM(C.VALORVENDA) AS CHAR), N.TIPOPAGAMENTOSPED IS "
        "NULL, " + diaDoCaixa + " IS NULL AS SEMDIA, X.CAIXA_CONTROLE, MIN(C.CAIXANUMERARIO_CONTROLE) FROM "
        "CAIXANUMERARIO C JOIN CAIXA X ON X.CAIXA_CONTROLE = C.CAIXA_CONTROLE JOIN NUMERARIO N ON "
        "N.NUMERARIO_CONTROLE = C.NUMERARIO_CONTROLE LEFT JOIN PESSOA P ON P.PESSOA_CONTROLE = N.CLIENTE_CONTROLE "
        "WHERE (N.TIPOPAGAMENTOSPED IN (1, 2) OR (N.TIPOPAGAMENTOSPED IS NULL AND N.CLIENTE_CONTROLE IS NOT NULL)) "
        "AND " + doPeriodo + " GROUP BY N.NUMERARIO_CONTROLE, SEMDIA, IF(" + diaDoCaixa + " IS NULL, "
        "X.CAIXA_CONTROLE, 0)");
    while (cartoes.next()) {
      const bool semDia = cartoes.value(5).toInt() == 1;
      Documento& d = novo(semDia ? kCartaoSemDia : kCartao, cartoes.value(semDia ? 7 : 0));
      d.nome = cartoes.value(1).toString();
      d.meio = cartoes.value(2).toString();
      d.valor = Currency::FromString(cartoes.value(3).toString());
      d.semTipo = cartoes.value(4).toInt() == 1;
      d.semData = semDia;
      if (semDia) d.caixa = cartoes.value(6).toString();
    }
    // The inventory: each product's stock on the day of the inventory, the ledger rows that no later row of their
    // position (variant and place) follows up to that day, at a place the ERP registers for the product (a place row
    // without variant holds every variant), with a balance above zero.
    const QString fim = dataInventario + " 23:59:59";
    QSqlQuery inventario = Erp(
        "SELECT P.PRODUTO_CONTROLE, P.NOME, (SELECT GROUP_CONCAT(C.CODIGO SEPARATOR '\\n') FROM PRODUTOCODIGO C WHERE "
        "C.PRODUTO_CONTROLE = P.PRODUTO_CONTROLE), CAST(SUM(K.SALDO) AS CHAR) FROM PRODUTO P JOIN KARDEX K ON "
        "K.PRODUTO_CONTROLE = P.PRODUTO_CONTROLE WHERE K.STATUS = 1 AND K.SALDO > 0 AND K.DATAMOVIMENTO <= '" + fim +
        "' AND EXISTS (SELECT 1 FROM PRODUTOLOCALESTOQUE L WHERE L.STATUS = 1 AND L.PRODUTO_CONTROLE = "
        "K.PRODUTO_CONTROLE AND L.LOCALESTOQUE_CONTROLE = K.LOCALESTOQUE_CONTROLE AND (L.PRODUTOVARIANTE_CONTROLE IS "
        "NULL OR L.PRODUTOVARIANTE_CONTROLE = K.PRODUTOVARIANTE_CONTROLE)) AND NOT EXISTS (SELECT 1 FROM KARDEX D "
        "WHERE D.STATUS = 1 AND D.PRODUTO_CONTROLE = K.PRODUTO_CONTROLE AND D.PRODUTOVARIANTE_CONTROLE <=> "
        "K.PRODUTOVARIANTE_CONTROLE AND D.LOCALESTOQUE_CONTROLE = K.LOCALESTOQUE_CONTROLE AND D.DATAMOVIMENTO <= '" +
        fim + "' AND (D.DATAMOVIMENTO, D.DATALANCAMENTO, D.KARDEX_CONTROLE) > (K.DATAMOVIMENTO, K.DATALANCAMENTO, "
        "K.KARDEX_CONTROLE)) GROUP BY P.PRODUTO_CONTROLE");
    while (!dataInventario.isEmpty() && inventario.next()) {
      Documento& d = novo(kInventario, inventario.value(0));
      d.nome = inventario.value(1).toString();
      d.codigos = inventario.value(2).toString().split('\n', Qt::SkipEmptyParts);
      d.valor = Currency::FromString(inventario.value(3).toString());
    }
    // Import declarations of the active items of the period's regular issued invoices.
    QSqlQuery importacoes = Erp(
        "SELECT D.NFITEMDI_CONTROLE, D.DI, N.NUMERONF, N.MODELODOCUMENTO, N.CHAVENFE FROM NFITEMDI D JOIN NFITEM I ON "
        "I.NFITEM_CONTROLE = D.NFITEM_CONTROLE JOIN NF N ON N.NF_CONTROLE = I.NF_CONTROLE WHERE D.STATUS = 1 AND "
        "I.STATUS = 1 AND N.TIPO_NOTA = 3 AND N.STATUS = 3 AND N.PROCESSADO = 1 AND "
        NO_PERIODO("COALESCE(N.ENTREGA, N.EMISSAO)"));
    while (importacoes.next()) {
      Documento& d = novo(kImportacao, importacoes.value(0));
      d.nome = importacoes.value(1).toString().trimmed();
      d.modelo = importacoes.value(3).toString();
      d.chave = SomenteDigitos(importacoes.value(4).toString());
      d.numero = importacoes.value(2).isNull() ? NumeroDaChave(d.chave) : importacoes.value(2).toString();
    }
    return rows;
  }

  std::vector<int> controles;  // per case, the ERP key of its row

  static QString SomenteDigitos(const QString& texto) { return QString(texto).remove(QRegularExpression("\\D")); }

  // The registers of the written file the rows are looked up in, each with the lines it holds.
  static ArquivoLido LerArquivo(const QString& caminho) {
    static const QHash<QString, QString> kPai = {{"C170", "C100"}, {"C120", "C100"}, {"1310", "1300"},
                                                 {"1320", "1310"}, {"1360", "1350"}, {"1370", "1350"}};
    static const QStringList kLidos = {"C100", "C120", "C170", "C500", "C800", "C860", "D500", "1300", "1310",
                                       "1320", "1350", "1360", "1370", "1600", "1601", "0150", "H005", "H010"};
    ArquivoLido a;
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    std::map<QString, Linha*> ultima;
    while (!f.atEnd()) {
      const QStringList campos = QString::fromLatin1(f.readLine()).trimmed().split('|');
      const QString reg = campos.value(1);
      if (!kLidos.contains(reg)) continue;
      a.linhas[reg].push_back(std::make_unique<Linha>(Linha{campos, {}}));
      Linha* l = a.linhas[reg].back().get();
      ultima[reg] = l;
      if (kPai.contains(reg) && ultima.count(kPai[reg])) ultima[kPai[reg]]->filhos.push_back(l);
    }
    return a;
  }

  // The report lines of the walk, a note listed beneath its entry read together with the entry's line.
  QStringList Notas(size_t desde) const {
    QStringList notas;
    QString entrada;
    for (const QString& l : LinhasDosRelatorios(desde)) {
      if (!l.startsWith("    ")) entrada = l;
      notas << (l.startsWith("    ") ? entrada + " | " + l.trimmed() : l);
    }
    return notas;
  }

  static bool MesmoNumero(const QString& a, const QString& b) {
    bool okA = false, okB = false;
    const qlonglong x = a.toLongLong(&okA), y = b.toLongLong(&okB);
    return okA && okB && x == y;
  }

  // The lines of the file that carry the row (a voided range: its first number; a C100, its first one). Two lines
  // for one row are a row written twice.
  static int Escrito(const Documento& d, const ArquivoLido& arquivo, const Linha** c100) {
    const QString modelo = d.modelo.trimmed().isEmpty() ? QString("55") : d.modelo.trimmed();
    const auto contar = [&](const QString& reg, const std::function<bool(const Linha&)>& e) {
      int n = 0;
      for (const auto& l : arquivo.Em(reg))
        if (e(*l)) {
          if (!n && c100 && reg == "C100") *c100 = l.get();
          ++n;
        }
      return n;
    };
    const auto dia = [](const QString& ddmmyyyy) { return QString(ddmmyyyy).remove('/'); };
    if (d.tipo == kFaixa) {
      if (d.numero.toLongLong() <= 0 || d.ultimo < d.numero.toLongLong()) return 0;
      int vezes = 0;
      for (qlonglong n = d.numero.toLongLong(); n <= d.ultimo; ++n) {
        const int k = contar("C100", [&](const Linha& l) {
          return l[6] == "05" && l[5] == modelo && MesmoNumero(l[8], QString::number(n));
        });
        if (!k) return 0;
        vezes = std::max(vezes, k);
      }
      return vezes;
    }
    if (d.tipo == kCFe) {
      const int c800 = contar("C800", [&](const Linha& l) { return l[11] == d.chave; });
      if (c800) return c800;
      // Consolidated: a day of the key's equipment whose range holds the coupon's number (the ERP's, of six digits
      // at most, or the key's).
      const qlonglong equipamento = d.chave.mid(22, 9).toLongLong();
      const qlonglong numeros[] = {d.numero.left(6).toLongLong(), d.chave.mid(31, 6).toLongLong()};
      return contar("C860", [&](const Linha& l) {
        return l[3].toLongLong() == equipamento && (d.dia.isEmpty() || l[4] == dia(d.dia)) &&
               std::any_of(std::begin(numeros), std::end(numeros),
                           [&](qlonglong n) { return n > 0 && l[5].toLongLong() <= n && n <= l[6].toLongLong(); });
      });
    }
    if (d.tipo == kConta) {
      const bool energia = modelo == "06" || modelo == "28" || modelo == "29";
      return contar(energia ? "C500" : "D500",
                    [&](const Linha& l) { return MesmoNumero(l[energia ? 10 : 9], d.numero); });
    }
    if (d.tipo == kTanque || d.tipo == kLeitura) {
      int n = 0;
      for (const auto& r1300 : arquivo.Em("1300")) {
        if ((*r1300)[3] != dia(d.dia)) continue;
        for (const Linha* r1310 : r1300->filhos) {
          if (!MesmoNumero((*r1310)[2], d.tanque)) continue;
          if (d.tipo == kTanque) {
            ++n;
            continue;
          }
          n += int(std::count_if(r1310->filhos.begin(), r1310->filhos.end(),
                                   [&](const Linha* r1320) { return MesmoNumero((*r1320)[2], d.bico); }));
        }
      }
      return n;
    }
    if (d.tipo == kBomba) return contar("1350", [&](const Linha& l) { return l[2] == d.nome; });
    if (d.tipo == kLacre || d.tipo == kBicoDaBomba) {
      int n = 0;
      for (const auto& r1350 : arquivo.Em("1350"))
        if ((*r1350)[2] == d.bomba)
          for (const Linha* f : r1350->filhos)
            n += d.tipo == kLacre ? (*f)[1] == "1360" && (*f)[2] == d.numero
                                  : (*f)[1] == "1370" && MesmoNumero((*f)[2], QString::number(d.controle));
      return n;
    }
    if (d.tipo == kCartao) {
      // The operator's participant, by its name, with its card totals; no total takes sales of an unknown type.
      if (d.semTipo) return 0;
      QStringList participantes;
      for (const auto& l : arquivo.Em("0150"))
        if (!d.nome.isEmpty() && (*l)[3].compare(d.nome, Qt::CaseInsensitive) == 0) participantes << (*l)[2];
      return contar("1600", [&](const Linha& l) { return participantes.contains(l[2]); }) +
             contar("1601", [&](const Linha& l) { return participantes.contains(l[2]); });
    }
    // A product kept by variant has an H010 per variant's code: the product is in the file once when any of them
    // is (each code once, and the quantities, are checked after the walk).
    if (d.tipo == kInventario) return contar("H010", [&](const Linha& l) { return d.codigos.contains(l[2]); }) > 0;
    if (d.tipo == kImportacao) {
      int n = 0;
      for (const auto& l : arquivo.Em("C100"))
        if ((*l)[5] == modelo && (MesmoNumero((*l)[8], d.numero) || (!d.chave.isEmpty() && (*l)[9] == d.chave)))
          for (const Linha* f : l->filhos)
            n += (*f)[1] == "C120" && !d.nome.isEmpty() && (*f)[3] == d.nome;
      return n;
    }
    const QString emissao = d.tipo == kRecebida ? "1" : "0";
    return contar("C100", [&](const Linha& l) {
      return l[3] == emissao && l[5] == modelo &&
             (MesmoNumero(l[8], d.numero) || (!d.chave.isEmpty() && l[9] == d.chave));
    });
  }

  // A report line that names the row as not generated: a document by its model and number (without a number, its
  // model and day); a tank's day by tank and day, a nozzle's reading by its nozzle too; a pump's row by the pump; card
  // sales by the payment type; an inventory item by its product's name; an import declaration by its document.
  static bool NomeadoNaoGerado(const Documento& d, const QStringList& notas) {
    return std::any_of(notas.begin(), notas.end(), [&](const QString& l) {
      if (!l.contains(QString::fromUtf8("não gerad")) && !l.contains(QString::fromUtf8("não inventariad")))
        return false;
      // A till of no day is named by its number, with its tanks and card sales.
      if (!d.caixa.isEmpty() && !l.contains("caixa " + d.caixa + (d.tipo == kCartaoSemDia ? "," : ":")))
        return false;
      if ((d.tipo == kTanque || d.tipo == kLeitura) && d.semData) return l.contains("tanque " + d.tanque + ",");
      if (d.tipo == kTanque || d.tipo == kLeitura)
        return l.contains("tanque " + d.tanque + ",") && l.contains("dia " + d.dia) &&
               (d.tipo == kTanque || l.contains("bico " + d.bico));
      if (d.tipo == kBomba || d.tipo == kLacre || d.tipo == kBicoDaBomba)
        return l.contains("bomba") && (d.tipo != kBicoDaBomba || l.contains("bico " + QString::number(d.controle)));
      if (d.tipo == kCartao || d.tipo == kCartaoSemDia)
        return l.contains(QString::fromUtf8("cartão")) && l.contains("\"" + d.meio + "\"");
      if (d.tipo == kInventario) return l.contains("H010") && l.contains(d.nome);
      if (d.tipo == kImportacao && !l.contains(QString::fromUtf8("importação"))) return false;
      if (!d.modelo.trimmed().isEmpty() && !l.contains("modelo " + d.modelo.trimmed())) return false;
      return d.numero.isEmpty() ? !l.contains(QRegularExpression(QString::fromUtf8("número \\d"))) &&
                                      !d.dia.isEmpty() && l.contains("de " + d.dia)
                                : l.contains(QRegularExpression(QString::fromUtf8("número 0*") + d.numero + "\\b"));
    });
  }

  // Items left out of the C170 of a written document are named as not generated with it.
  static bool ItensNomeados(const Documento& d, const QStringList& notas) {
    return std::any_of(notas.begin(), notas.end(), [&](const QString& l) {
      return l.contains(QRegularExpression(QString::fromUtf8("número 0*") + d.numero + "\\b")) &&
             (l.contains(QString::fromUtf8("item não gerado")) || l.contains(QString::fromUtf8("não totalizado")));
    });
  }
};

TEST_P(ConservacaoIcmsIpi, EveryDocumentAndRowOfThePeriodIsInTheFileOnceOrNamed) {
  const size_t desde = mensagens.Lista.size();
  const int filing = GerarEFDFiscal();
  ASSERT_GT(filing, 0) << "a geração do EFD ICMS/IPI não criou a escrituração";
  SalvarArquivo(filing, "Arquivo SPEDFiscal", nullptr, "icms");
  QString caminho;
  Ler("SPEDFiscal/ICMS", "icms", caminho);
  ASSERT_FALSE(caminho.isEmpty());
  const ArquivoLido escrito = LerArquivo(caminho);
  const QStringList notas = Notas(desde);
  const QString dataInventario = escrito.Em("H005").empty() ? QString() : (*escrito.Em("H005").front())[2];

  // Per kind of row: held by the ERP, written, named; where each case's row went.
  std::map<QString, std::array<int, 3>> contas;
  struct Fim {
    bool escrito;
    QString situacao, serie;
  };
  std::map<std::pair<QString, int>, Fim> fins;
  std::vector<Documento> linhas = DocumentosDoErp();
  for (Documento& d : OutrosDoErp(dataInventario.isEmpty()
                                      ? QString()
                                      : QDate::fromString(dataInventario, "ddMMyyyy").toString("yyyy-MM-dd")))
    linhas.push_back(std::move(d));
  std::map<QString, Currency> cartoes;  // card sales by operator's name, as the ERP holds them
  for (const Documento& d : linhas) {
    std::array<int, 3>& c = contas[d.tipo];
    ++c[0];
    const Linha* c100 = nullptr;
    const int vezes = d.semData ? 0 : Escrito(d, escrito, &c100);
    const bool nomeado = NomeadoNaoGerado(d, notas);
    c[1] += vezes > 0;
    c[2] += !vezes && nomeado;
    fins[{d.tipo, d.controle}] = {vezes > 0, c100 ? (*c100)[6] : QString(), c100 ? (*c100)[7] : QString()};
    // Every operator of the period's card sales is checked, also one whose sales are all named.
    if (d.tipo == kCartao) cartoes[d.nome.toUpper()] += vezes ? d.valor : Currency();
    if (d.semData) {
      EXPECT_TRUE(nomeado) << d.Nome() << ": de nenhum período, e o relatório não o nomeia";
      continue;
    }
    EXPECT_TRUE(vezes || nomeado) << d.Nome() << ": nem no arquivo nem nomeado no relatório";
    // A document, a tank's day, a pump's row ... is in the file once; a card operator's several payment types (credit,
    // debit) share its one total.
    if (d.tipo != kCartao) {
      EXPECT_LE(vezes, 1) << d.Nome() << ": " << vezes << " vezes no arquivo";
    }
    // Its items: each in a C170 of the document, or the report names the document's items left out.
    if (c100 && d.regular && c100->campos.value(6) == "00") {
      EXPECT_TRUE(c100->Filhos("C170") == d.itens || ItensNomeados(d, notas))
          << d.Nome() << ": " << d.itens << " itens no ERP, " << c100->Filhos("C170")
          << " C170 no arquivo, nenhum nomeado";
    }
  }
  // The card totals are the ERP's card sales of each operator.
  for (const auto& [nome, valor] : cartoes) {
    QStringList participantes;
    for (const auto& l : escrito.Em("0150"))
      if ((*l)[3].toUpper() == nome) participantes << (*l)[2];
    Currency total;
    for (const auto& l : escrito.Em("1600"))
      if (participantes.contains((*l)[2]))
        total += Currency::FromString((*l)[3].replace(',', '.')) + Currency::FromString((*l)[4].replace(',', '.'));
    for (const auto& l : escrito.Em("1601"))
      if (participantes.contains((*l)[2])) total += Currency::FromString((*l)[4].replace(',', '.'));
    EXPECT_EQ(Dinheiro(total).toStdString(), Dinheiro(valor).toStdString())
        << "vendas em cartão de " << nome.toStdString();
  }
  for (const auto& [tipo, c] : contas)
    std::printf("%s: %d no ERP, %d no arquivo, %d nomeados\n", qPrintable(tipo), c[0], c[1], c[2]);
  if (HasFailure()) std::printf("relatórios do caminho:\n%s\n", qPrintable(notas.join('\n')));
  // The inventory holds each item's stock of its day, and no item the ERP has no stock of then.
  QSet<QString> codigosEmEstoque;
  for (const Documento& d : linhas) {
    if (d.tipo != kInventario) continue;
    for (const QString& c : d.codigos) codigosEmEstoque.insert(c);
    Currency qtd;
    bool escritoNoInventario = false;
    for (const auto& l : escrito.Em("H010"))
      if (d.codigos.contains((*l)[2])) {
        qtd += Currency::FromString((*l)[4].replace(',', '.'));
        escritoNoInventario = true;
      }
    if (escritoNoInventario) {
      EXPECT_EQ(qtd.ToString().toStdString(), d.valor.ToString().toStdString()) << d.Nome() << ": QTD do H010";
    }
  }
  QSet<QString> itensDoInventario;
  for (const auto& l : escrito.Em("H010")) {
    EXPECT_TRUE(codigosEmEstoque.contains((*l)[2])) << "H010 do item " << (*l)[2].toStdString()
                                                    << ", sem estoque no ERP em " << dataInventario.toStdString();
    EXPECT_FALSE(itensDoInventario.contains((*l)[2])) << "dois H010 do item " << (*l)[2].toStdString();
    itensDoInventario.insert((*l)[2]);
  }
  // Each case's row is one of the period's, and went where its case says: written where the layout takes what it
  // still has, named where it cannot.
  ASSERT_EQ(controles.size(), kCasos.size());
  for (size_t k = 0; k < kCasos.size(); ++k) {
    const Caso& c = kCasos[k];
    const auto fim = fins.find({QString::fromUtf8(c.tipo), controles[k]});
    if (fim == fins.end()) {
      ADD_FAILURE() << c.caso << ": a linha não está entre as do período (" << c.tipo << " " << controles[k] << ")";
      continue;
    }
    EXPECT_EQ(fim->second.escrito, c.destino == Arquivo)
        << c.caso << (c.destino == Arquivo ? ": não foi escrito no arquivo" : ": foi escrito no arquivo");
    if (c.situacao) {
      EXPECT_EQ(fim->second.situacao.toStdString(), c.situacao) << c.caso << ": COD_SIT do C100";
    }
    if (c.serie) {
      EXPECT_EQ(fim->second.serie.toStdString(), c.serie) << c.caso << ": SER do C100";
    }
  }
}

// One month of each CF-e SAT form (one by one, consolidated by equipment and day).
INSTANTIATE_TEST_SUITE_P(DoisMeses, ConservacaoIcmsIpi, ::testing::Values(Mes{2021, 3}, Mes{2023, 6}),
                         [](const ::testing::TestParamInfo<Mes>& i) {
                           std::string nome = "m";
                           nome += std::to_string(i.param.ano);
                           nome += i.param.mes < 10 ? "_0" : "_";
                           nome += std::to_string(i.param.mes);
                           return nome;
                         });

}  // namespace
