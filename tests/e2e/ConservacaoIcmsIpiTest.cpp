// Conservation in the EFD ICMS/IPI generation: every document and item of the period that the ERP holds is in the
// saved file or named in the reports of its walk, also where the ERP lost a value or a lookup of it. On the tiny demo
// month, each case below empties a nullable column, or points a reference at no row, in a document of its own; the
// test's own queries then say which documents and items the ERP holds for the period, and each of them is looked up
// by its identity (model and number, access key, number range) in the file, or else in a report line that names it
// as not generated.
//
// What the ERP holds as a document of the period (its own state and date columns decide; a draft or an unprocessed
// invoice is none):
// - an issued invoice (TIPO_NOTA 3) authorised and processed (STATUS 3, PROCESSADO 1), cancelled (4) or denied (5),
//   of the period by its exit date, else its issue date; one without either belongs to no period and is named;
// - an accepted voiding of a number range (STATUS 1, return code 102) sent in the period: every number of the range,
//   its limits taken from the key of the voiding where the ERP lost them;
// - a received invoice (TIPO_NOTA 0) booked (STATUS 1, PROCESSADO 1, XML_ENTRADA 1), of the period by its issue date,
//   else its entry date; one without either belongs to no period and is named;
// - a concluded NFC-e (state 3 or 4, or a key of model 65 where the state is lost) of the period by its closing date,
//   else its issue date;
// - a concluded CF-e SAT (state 1, or a "CFe" key where the state is lost) with goods that left stock (or whose
//   quantity out of stock is lost; a service's is 0), of a closed till opened in the period or, where the till is lost or has no opening date, of the period by its own date;
// - a utility bill (a payable of model 06, 28, 29, 21 or 22) paid in the period.
// The items: the active items of each regular invoice and NFC-e (the road asks for C170).
#include "Estrada.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace {

using namespace estrada;

// One case: the row it changes (`achar` gives its key) and the statements that change it (bound to :id); the kind
// of the document it changes (Documento::tipo) and where that document ends: written (with the situation its C100
// takes, when given) or named.
enum Destino { Arquivo, Relatorio };
struct Caso {
  const char* caso;
  const char* achar;
  std::vector<const char*> mudar;
  const char* tipo;
  Destino destino;
  const char* situacao = nullptr;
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

const char* const kEmitida = "NF-e emitida";
const char* const kRecebida = "nota recebida";
const char* const kNFCe = "NFC-e";
const char* const kCFe = "CF-e";
const char* const kFaixa = "faixa inutilizada";
const char* const kConta = "conta de consumo";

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
    {"NF-e emitida sem data", EMITIDA(3, 5), {"UPDATE NF SET EMISSAO = NULL, ENTREGA = NULL WHERE NF_CONTROLE = :id"},
     kEmitida, Relatorio},
    {"itens de NF-e emitida de produto sem linha no ERP", EMITIDA(3, 6),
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
    {"NFC-e sem data de fechamento", NFCE(3, 2),
     {"UPDATE CAIXACUPOM SET DATA_FECHAMENTO = NULL WHERE CAIXACUPOM_CONTROLE = :id"}, kNFCe, Arquivo, "00"},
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

  std::string Nome() const {
    return (tipo + " " + QString::number(controle) + " (modelo " + modelo + ", número " + numero + ")").toStdString();
  }
};

// The number of an NF-e or NFC-e key (positions 26 to 34).
QString NumeroDaChave(const QString& chave) {
  return chave.size() == 44 ? QString::number(chave.mid(25, 9).toLongLong()) : QString();
}

// A C100 or C800 ... of the written file, split in its fields (index 1 is the register).
struct Linha {
  QStringList campos;
  int filhos = 0;  // C170 under a C100
  QString operator[](int i) const { return campos.value(i); }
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

  // A query of the ERP over the period (:INICIO and :FIM, the month's first and last moments).
  QSqlQuery Erp(const QString& sql) const {
    QSqlQuery q(QSqlDatabase::database(kErpConn));
    q.prepare(sql);
    q.bindValue(":INICIO", QString("%1-01 00:00:00").arg(TextoMes(mes)));
    q.bindValue(":FIM", QString("%1-%2 23:59:59").arg(TextoMes(mes)).arg(QDate(mes.ano, mes.mes, 1).daysInMonth()));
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
            "N.PROCESSADO = 1 AND N.XML_ENTRADA = 1 AND (" NO_PERIODO("COALESCE(N.EMISSAO, N.ENTREGA)")
            "OR (N.ENTREGA IS NULL AND N.EMISSAO IS NULL))");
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

    QSqlQuery cfe = Erp(
        "SELECT CC.CAIXACUPOM_CONTROLE, CC.NUMERO_CUPOM_SAT, CC.CHAVE_CONSULTA FROM CAIXACUPOM CC LEFT JOIN CAIXA X "
        "ON X.CAIXA_CONTROLE = CC.CAIXA_CONTROLE WHERE CC.CONCLUIDO = 1 AND (CC.OPERACAO IN (2, 3) OR CC.OPERACAO IS "
        "NULL) AND (CC.SAT = 1 OR (CC.SAT IS NULL AND CC.CHAVE_CONSULTA LIKE 'CFe%')) AND EXISTS (SELECT 1 FROM "
        "CAIXACUPOMITEM I WHERE I.CAIXACUPOM_CONTROLE = CC.CAIXACUPOM_CONTROLE AND I.STATUS = 1 AND "
        "COALESCE(I.QUANTIDADESAIDAESTOQUE, 1) > 0) AND ((X.FECHADO = 1 AND " NO_PERIODO("X.DATA_ABERTURA") ") OR ((X.CAIXA_CONTROLE "
        "IS NULL OR (X.FECHADO = 1 AND X.DATA_ABERTURA IS NULL)) AND "
        NO_PERIODO("COALESCE(CC.DATA_FECHAMENTO, CC.DATAHORA)") "))");
    while (cfe.next()) {
      Documento d;
      d.tipo = kCFe;
      d.controle = cfe.value(0).toInt();
      d.modelo = "59";
      d.numero = cfe.value(1).toString().trimmed();
      d.chave = SomenteDigitos(cfe.value(2).toString());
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

  std::vector<int> controles;  // per case, the ERP key of its document

  static QString SomenteDigitos(const QString& texto) { return QString(texto).remove(QRegularExpression("\\D")); }

  // The registers of the written file that carry documents: C100 (with the count of its C170), C500, C800, C860
  // and D500, by register.
  static std::map<QString, std::vector<Linha>> LerDocumentos(const QString& arquivo) {
    std::map<QString, std::vector<Linha>> linhas;
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    while (!f.atEnd()) {
      const QStringList campos = QString::fromLatin1(f.readLine()).trimmed().split('|');
      const QString reg = campos.value(1);
      if (reg == "C170" && !linhas["C100"].empty()) ++linhas["C100"].back().filhos;
      if (reg == "C100" || reg == "C500" || reg == "C800" || reg == "C860" || reg == "D500")
        linhas[reg].push_back({campos});
    }
    return linhas;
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

  // The document's line in the file (a voided range: every number of it); the C100 found, for its items.
  static bool Escrito(const Documento& d, const std::map<QString, std::vector<Linha>>& arquivo, const Linha** c100) {
    const auto em = [&](const char* reg) -> const std::vector<Linha>& {
      static const std::vector<Linha> nenhuma;
      const auto it = arquivo.find(reg);
      return it == arquivo.end() ? nenhuma : it->second;
    };
    const QString modelo = d.modelo.trimmed().isEmpty() ? QString("55") : d.modelo.trimmed();
    if (d.tipo == kFaixa) {
      if (d.numero.toLongLong() <= 0 || d.ultimo < d.numero.toLongLong()) return false;
      for (qlonglong n = d.numero.toLongLong(); n <= d.ultimo; ++n)
        if (std::none_of(em("C100").begin(), em("C100").end(), [&](const Linha& l) {
              return l[6] == "05" && l[5] == modelo && MesmoNumero(l[8], QString::number(n));
            }))
          return false;
      return true;
    }
    if (d.tipo == kCFe) {
      if (std::any_of(em("C800").begin(), em("C800").end(), [&](const Linha& l) { return l[11] == d.chave; }))
        return true;
      // Consolidated: a day of the key's equipment whose range holds the coupon's number (the ERP's, of six digits
      // at most, or the key's).
      const qlonglong equipamento = d.chave.mid(22, 9).toLongLong();
      const qlonglong numeros[] = {d.numero.left(6).toLongLong(), d.chave.mid(31, 6).toLongLong()};
      return std::any_of(em("C860").begin(), em("C860").end(), [&](const Linha& l) {
        return l[3].toLongLong() == equipamento && std::any_of(std::begin(numeros), std::end(numeros), [&](qlonglong n) {
                 return n > 0 && l[5].toLongLong() <= n && n <= l[6].toLongLong();
               });
      });
    }
    if (d.tipo == kConta) {
      const bool energia = modelo == "06" || modelo == "28" || modelo == "29";
      return std::any_of(em(energia ? "C500" : "D500").begin(), em(energia ? "C500" : "D500").end(),
                         [&](const Linha& l) { return MesmoNumero(l[energia ? 10 : 9], d.numero); });
    }
    const QString emissao = d.tipo == kRecebida ? "1" : "0";
    for (const Linha& l : em("C100"))
      if (l[3] == emissao && l[5] == modelo && (MesmoNumero(l[8], d.numero) || (!d.chave.isEmpty() && l[9] == d.chave))) {
        *c100 = &l;
        return true;
      }
    return false;
  }

  // A report line that names the document (its model and number; without a number, its model and day) as not
  // generated.
  static bool NomeadoNaoGerado(const Documento& d, const QStringList& notas) {
    return std::any_of(notas.begin(), notas.end(), [&](const QString& l) {
      if (!l.contains(QString::fromUtf8("não gerad"))) return false;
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

TEST_P(ConservacaoIcmsIpi, EveryDocumentAndItemOfThePeriodIsInTheFileOrNamed) {
  const size_t desde = mensagens.Lista.size();
  const int filing = GerarEFDFiscal();
  ASSERT_GT(filing, 0) << "a geração do EFD ICMS/IPI não criou a escrituração";
  SalvarArquivo(filing, "Arquivo SPEDFiscal", nullptr, "icms");
  QString arquivo;
  Ler("SPEDFiscal/ICMS", "icms", arquivo);
  ASSERT_FALSE(arquivo.isEmpty());
  const std::map<QString, std::vector<Linha>> escrito = LerDocumentos(arquivo);
  const QStringList notas = Notas(desde);

  // Per kind of document: held by the ERP, written, named; where each case's document went.
  std::map<QString, std::array<int, 3>> contas;
  struct Fim {
    bool escrito;
    QString situacao;
  };
  std::map<std::pair<QString, int>, Fim> fins;
  for (const Documento& d : DocumentosDoErp()) {
    std::array<int, 3>& c = contas[d.tipo];
    ++c[0];
    const Linha* c100 = nullptr;
    const bool escritoNoArquivo = !d.semData && Escrito(d, escrito, &c100);
    const bool nomeado = NomeadoNaoGerado(d, notas);
    c[1] += escritoNoArquivo;
    c[2] += !escritoNoArquivo && nomeado;
    fins[{d.tipo, d.controle}] = {escritoNoArquivo, c100 ? (*c100)[6] : QString()};
    if (d.semData) {
      EXPECT_TRUE(nomeado) << d.Nome() << ": de nenhum período, e o relatório não o nomeia";
      continue;
    }
    EXPECT_TRUE(escritoNoArquivo || nomeado) << d.Nome() << ": nem no arquivo nem nomeado no relatório";
    // Its items: each in a C170 of the document, or the report names the document's items left out.
    if (c100 && d.regular && c100->campos.value(6) == "00") {
      EXPECT_TRUE(c100->filhos == d.itens || ItensNomeados(d, notas))
          << d.Nome() << ": " << d.itens << " itens no ERP, " << c100->filhos << " C170 no arquivo, nenhum nomeado";
    }
  }
  for (const auto& [tipo, c] : contas)
    std::printf("%s: %d no ERP, %d no arquivo, %d nomeados\n", qPrintable(tipo), c[0], c[1], c[2]);
  if (HasFailure()) std::printf("relatórios do caminho:\n%s\n", qPrintable(notas.join('\n')));
  // Each case's document is one of the period's, and went where its case says: written where the layout takes what
  // it still has, named where it cannot.
  ASSERT_EQ(controles.size(), kCasos.size());
  for (size_t k = 0; k < kCasos.size(); ++k) {
    const Caso& c = kCasos[k];
    const auto fim = fins.find({QString(c.tipo), controles[k]});
    if (fim == fins.end()) {
      ADD_FAILURE() << c.caso << ": o documento não está entre os do período (" << c.tipo << " " << controles[k] << ")";
      continue;
    }
    EXPECT_EQ(fim->second.escrito, c.destino == Arquivo)
        << c.caso << (c.destino == Arquivo ? ": não foi escrito no arquivo" : ": foi escrito no arquivo");
    if (c.situacao) {
      EXPECT_EQ(fim->second.situacao.toStdString(), c.situacao) << c.caso << ": COD_SIT do C100";
    }
  }
}

// One month of each CF-e SAT form (one by one, consolidated by equipment and day).
INSTANTIATE_TEST_SUITE_P(DoisMeses, ConservacaoIcmsIpi, ::testing::Values(Mes{2021, 3}, Mes{2023, 6}),
                         [](const ::testing::TestParamInfo<Mes>& i) {
                           return "m" + std::to_string(i.param.ano) + "_" + (i.param.mes < 10 ? "0" : "") +
                                  std::to_string(i.param.mes);
                         });

}  // namespace
