// Nothing the ERP holds for the period leaves an EFD Contribuições file without a word: on a demo month whose
// documents lost values and lookups (one hole per document), each form walked as the user walks it
// (generated, the printer's files imported, block M recalculated, saved), consolidated (IND_ESCRI 1, CF-e SAT by
// day) and individual (IND_ESCRI 2, CF-e SAT one by one): every invoice, CF-e SAT and day of printer coupons a query
// of this test's own selects from the ERP is in the file, or named by what identifies it in the walk's reports as
// left out; the amounts of the NFC-e and of the printer's coupons are the ERP's; and both forms carry the same
// sales into block M.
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
     "E.ECF_CONTROLE = P.ECF_CONTROLE WHERE E.DRIVER = 'SAT' ORDER BY X.DATA_ABERTURA DESC LIMIT 1",
     {"UPDATE CAIXA SET FECHADO = 0 WHERE CAIXA_CONTROLE = :id"}},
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

// Issued invoices: authorised and processed, cancelled or denied; dated by their delivery, else their issue.
const char* const kEmitidas =
    "SELECT N.NF_CONTROLE, N.MODELODOCUMENTO, N.NUMERONF, N.CHAVENFE, N.STATUS, "
    "(SELECT COUNT(*) FROM NFITEM I WHERE I.NF_CONTROLE = N.NF_CONTROLE AND I.STATUS = 1) FROM NF N "
    "WHERE N.TIPO_NOTA <> 0 AND ((N.STATUS = 3 AND N.PROCESSADO = 1) OR N.STATUS IN (4, 5)) AND "
    NO_PERIODO("COALESCE(N.ENTREGA, N.EMISSAO)") " ORDER BY N.NF_CONTROLE";
// Received documents, booked (processed); dated by their issue, else their entry.
const char* const kRecebidas =
    "SELECT N.NF_CONTROLE, N.MODELODOCUMENTO, N.NUMERONF, N.CHAVENFE, N.STATUS, "
    "(SELECT COUNT(*) FROM NFITEM I WHERE I.NF_CONTROLE = N.NF_CONTROLE AND I.STATUS = 1) FROM NF N "
    "WHERE N.TIPO_NOTA = 0 AND N.PROCESSADO = 1 AND "
    NO_PERIODO("COALESCE(N.EMISSAO, N.ENTREGA)") " ORDER BY N.NF_CONTROLE";
// NFC-e: authorised (SAT 3, or a key of model 65 where the ERP lost the device type), a sale or its return,
// concluded, dated by their closing, else their moment; the value of their items.
#define NFCE_DO_PERIODO                                                                                             \
  "C.CONCLUIDO = 1 AND COALESCE(C.OPERACAO, 2) IN (2, 3) AND (C.SAT = 3 OR (C.SAT IS NULL AND "                    \
  "CHAR_LENGTH(C.CHAVE_CONSULTA) = 44 AND SUBSTRING(C.CHAVE_CONSULTA, 21, 2) = '65')) AND "                        \
  NO_PERIODO("COALESCE(C.DATA_FECHAMENTO, C.DATAHORA)")
const char* const kNFCe = "SELECT C.CAIXACUPOM_CONTROLE, C.NUMERO_CUPOM_SAT, SUM(I.PRECOTOTALLIQUIDO + "
                          "COALESCE(I.VALORACRESCUNITTOTAL, 0)) FROM CAIXACUPOM C JOIN CAIXACUPOMITEM I ON "
                          "I.CAIXACUPOM_CONTROLE = C.CAIXACUPOM_CONTROLE AND I.STATUS = 1 WHERE " NFCE_DO_PERIODO
                          " GROUP BY C.CAIXACUPOM_CONTROLE ORDER BY C.CAIXACUPOM_CONTROLE";
// A coupon of a till: a sale concluded, neither NFC-e nor of a key of model 65.
#define CUPOM_DE_CAIXA                                                                                              \
  "C.OPERACAO = 2 AND C.CONCLUIDO = 1 AND COALESCE(C.SAT, 0) NOT IN (3, 4) AND NOT (C.SAT IS NULL AND "            \
  "CHAR_LENGTH(C.CHAVE_CONSULTA) = 44 AND SUBSTRING(C.CHAVE_CONSULTA, 21, 2) = '65')"
// The day of a till: its opening, else its date, else its closing.
#define DIA_DO_CAIXA "COALESCE(X.DATA_ABERTURA, X.DATA, X.DATA_FECHAMENTO)"
// CF-e SAT: a coupon of a whole key (44 digits) of a closed till of a day of the period, or, when its till is no
// row of the ERP or not closed, of its own moment in the period.
const char* const kCFe =
    "SELECT C.CAIXACUPOM_CONTROLE, C.NUMERO_CUPOM_SAT, REGEXP_REPLACE(C.CHAVE_CONSULTA, '[^0-9]', '') AS CHAVE "
    "FROM CAIXACUPOM C LEFT JOIN CAIXA X ON X.CAIXA_CONTROLE = C.CAIXA_CONTROLE WHERE " CUPOM_DE_CAIXA " AND "
    "CHAR_LENGTH(REGEXP_REPLACE(C.CHAVE_CONSULTA, '[^0-9]', '')) = 44 AND ((X.FECHADO = 1 AND "
    NO_PERIODO(DIA_DO_CAIXA) ") OR (COALESCE(X.FECHADO, 0) <> 1 AND " NO_PERIODO("C.DATAHORA") ")) "
    "ORDER BY C.CAIXACUPOM_CONTROLE";
// Fiscal-printer coupons (the ERP's device type a printer's or none, no whole key, a number unless the ERP lost it)
// of a closed till of a day of the period, their items of a quantity out of stock (unless lost) and a value: the day
// of the till and the net value of its items.
const char* const kDiasECF =
    "SELECT DATE(" DIA_DO_CAIXA "), SUM(I.PRECOTOTALLIQUIDO + COALESCE(I.VALORACRESCUNITTOTAL, 0) - "
    "COALESCE(I.VALORDESCUNITTOTAL, 0)) FROM CAIXA X JOIN CAIXACUPOM C ON C.CAIXA_CONTROLE = X.CAIXA_CONTROLE "
    "JOIN CAIXACUPOMITEM I ON I.CAIXACUPOM_CONTROLE = C.CAIXACUPOM_CONTROLE AND I.STATUS = 1 WHERE X.FECHADO = 1 "
    "AND " NO_PERIODO(DIA_DO_CAIXA) " AND " CUPOM_DE_CAIXA " AND COALESCE(C.SAT, 0) = 0 AND "
    "CHAR_LENGTH(REGEXP_REPLACE(COALESCE(C.CHAVE_CONSULTA, ''), '[^0-9]', '')) <> 44 AND COALESCE(C.NUMERO, 1) > 0 "
    "AND COALESCE(I.QUANTIDADESAIDAESTOQUE, 1) > 0 AND I.PRECOTOTALLIQUIDO + COALESCE(I.VALORACRESCUNITTOTAL, 0) - "
    "COALESCE(I.VALORDESCUNITTOTAL, 0) > 0 GROUP BY 1 ORDER BY 1";

// Utility bills of energy, water or gas (C500) paid in the period, of no invoice: their model and number.
const char* const kContas =
    "SELECT MODELODOCUMENTO, COALESCE(NUMERODOCUMENTO, NUMERO) FROM DUPLICATA WHERE OPERACAO = 1 AND STATUS = 1 AND "
    "MODELODOCUMENTO IN ('06', '28', '29') AND NF_CONTROLE IS NULL AND " NO_PERIODO("ULTIMAAMORTIZACAO");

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

  // Each issued and received invoice: in the individual file under its number or key, with as many items as the
  // ERP's (a cancelled or denied one without items), or named in its report.
  void ConferirNotas(const Forma& individual) {
    // Per document (register, IND_EMIT and number; or key), its items.
    std::map<QString, int> itensPorNumero, itensPorChave;
    QString documento, chave;
    for (const QString& l : individual.linhas) {
      const QString reg = Campo(l, 1);
      if (reg == "C100" || reg == "A100") {
        documento = reg + ":" + Campo(l, 3) + ":" + SemZeros(Campo(l, 8));
        chave = Campo(l, 9);
        itensPorNumero[documento] += 0;
        if (!chave.isEmpty()) itensPorChave[chave] += 0;
      } else if (reg == "C170" || reg == "A170") {
        ++itensPorNumero[documento];
        if (!chave.isEmpty()) ++itensPorChave[chave];
      }
    }
    int notas = 0;
    for (const bool emitida : {true, false})
      for (const QSqlRecord& r : Erp(emitida ? kEmitidas : kRecebidas)) {
        ++notas;
        const QString modelo = r.value(1).toString(), num = r.value(2).isNull() ? QString() : r.value(2).toString(),
                      chaveErp = r.value(3).toString().remove(QRegularExpression("\\D"));
        const int itens = r.value(5).toInt(), situacao = r.value(4).toInt();
        const QString emit = emitida ? "0" : "1";
        auto porChave = itensPorChave.find(chaveErp);
        auto porNumero = itensPorNumero.find("C100:" + emit + ":" + SemZeros(num));
        if (porNumero == itensPorNumero.end()) porNumero = itensPorNumero.find("A100:" + emit + ":" + SemZeros(num));
        const bool noArquivo = (!chaveErp.isEmpty() && porChave != itensPorChave.end()) ||
                               (!num.isEmpty() && porNumero != itensPorNumero.end());
        const QString qual = QString("%1 %2 modelo %3 número \"%4\" chave %5")
                                 .arg(individual.nome, emitida ? "emitida" : "recebida", modelo, num, chaveErp);
        if (individual.NomeiaDocumento(modelo, num, chaveErp)) continue;
        EXPECT_TRUE(noArquivo) << qual.toStdString() << ": nem no arquivo nem no relatório";
        if (!noArquivo || (emitida && situacao != 3)) continue;
        const int escritos = !chaveErp.isEmpty() && porChave != itensPorChave.end() ? porChave->second
                                                                                     : porNumero->second;
        EXPECT_EQ(escritos, itens) << qual.toStdString() << ": itens no arquivo";
      }
    EXPECT_GT(notas, 10) << "poucas notas no mês";
  }

  // Each utility bill in a C500 under its number, or named.
  void ConferirContas(const Forma& f) {
    const std::vector<QSqlRecord> contas = Erp(kContas);
    EXPECT_GE(contas.size(), 2u);
    const QStringList c500 = f.DoRegistro("C500");
    for (const QSqlRecord& r : contas) {
      const QString modelo = r.value(0).toString(), numero = r.value(1).toString();
      const bool noArquivo = std::any_of(c500.begin(), c500.end(), [&](const QString& l) {
        return Campo(l, 3) == modelo && SemZeros(Campo(l, 7)) == SemZeros(numero);
      });
      EXPECT_TRUE(noArquivo || f.NomeiaDocumento(modelo, numero, QString()))
          << f.nome.toStdString() << ": conta modelo " << modelo.toStdString() << " número " << numero.toStdString()
          << " nem no arquivo nem no relatório";
    }
  }

  // Each CF-e SAT: one by one under its key (C800), by day under its device's numbers (C860), or named.
  void ConferirCFe(const Forma& f, bool porDia) {
    const std::vector<QSqlRecord> cfe = Erp(kCFe);
    EXPECT_GE(cfe.size(), 2u);
    for (const QSqlRecord& r : cfe) {
      const QString chave = r.value(2).toString();
      const qint64 numero = r.value(1).toString().left(6).toLongLong();
      bool noArquivo = false;
      if (porDia) {
        for (const QString& l : f.DoRegistro("C860"))
          noArquivo |= chave.mid(22, 9) == Campo(l, 3) && numero >= Campo(l, 5).toLongLong() &&
                       numero <= Campo(l, 6).toLongLong();
      } else {
        noArquivo = !f.linhas.filter("|" + chave + "|").filter(QRegularExpression("^\\|C800\\|")).isEmpty();
      }
      EXPECT_TRUE(noArquivo || f.NomeiaDocumento("59", r.value(1).toString(), chave))
          << f.nome.toStdString() << ": CF-e " << chave.toStdString() << " nem no arquivo nem no relatório";
    }
  }

  // The NFC-e's items in C181 under the C180 of model 65, less those of the NFC-e the report names.
  void ConferirNFCe(const Forma& f) {
    int64_t erp = 0, nomeadas = 0;
    const std::vector<QSqlRecord> nfce = Erp(kNFCe);
    EXPECT_GE(nfce.size(), 4u);
    for (const QSqlRecord& r : nfce) {
      const int64_t valor = CentavosNoArquivo(Currency::FromString(r.value(2).toString()));
      erp += valor;
      if (f.NomeiaDocumento("65", r.value(1).toString(), QString())) nomeadas += valor;
    }
    int64_t arquivo = 0;
    QString modelo;
    for (const QString& l : f.linhas) {
      if (Campo(l, 1) == "C180") modelo = Campo(l, 2);
      else if (Campo(l, 1) == "C181" && modelo == "65") arquivo += Centavos(Campo(l, 4));
    }
    EXPECT_EQ(arquivo, erp - nomeadas) << f.nome.toStdString() << ": NFC-e no C181 (ERP " << erp << ", nomeadas "
                                       << nomeadas << ")";
  }

  // Each day of the printer's coupons in a C405 (C490) of the form, with every item's value in its C481 (C491).
  void ConferirDiasECF(const Forma& f, bool individual) {
    std::map<QString, int64_t> erp;
    int64_t total = 0;
    for (const QSqlRecord& r : Erp(kDiasECF)) {
      erp[r.value(0).toDate().toString("ddMMyyyy")] = CentavosNoArquivo(Currency::FromString(r.value(1).toString()));
      total += erp.rbegin()->second;
    }
    EXPECT_GE(erp.size(), 2u);
    // The days of the C405 (of the C490's periods).
    std::set<QString> dias;
    int64_t itens = 0;
    for (const QString& l : f.DoRegistro(individual ? "C405" : "C490")) {
      const QDate de = QDate::fromString(Campo(l, 2), "ddMMyyyy");
      const QDate ate = individual ? de : QDate::fromString(Campo(l, 3), "ddMMyyyy");
      for (QDate d = de; d.isValid() && d <= ate; d = d.addDays(1)) dias.insert(d.toString("ddMMyyyy"));
    }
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
  ConferirCFe(consolidado, true);
  ConferirCFe(individual, false);
  for (const Forma* f : {&consolidado, &individual}) ConferirNFCe(*f);
  ConferirDiasECF(consolidado, false);
  ConferirDiasECF(individual, true);
  // The same sales in both forms: the documents one by one add up to their consolidation.
  EXPECT_EQ(Contribuicoes(consolidado).join('\n').toStdString(), Contribuicoes(individual).join('\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(UmMes, ConservacaoContribuicoes, ::testing::Values(Mes{2023, 6}),
                         [](const ::testing::TestParamInfo<Mes>&) { return std::string("m2023_06"); });

}  // namespace
