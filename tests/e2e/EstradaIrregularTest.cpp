// The road on an odd ERP: a copy of the demo month holding the odd values an ERP and a fiscal printer really give
// (NULLs in nullable columns, amounts at the columns' limits, negative amounts, a code field with other text, a
// CFOP the ERP has no active row for, the same printer file under two names ...). Both generations, the imports
// and both saves go through as on the plain road, without an error box; every odd value is named in the
// generation or import report; and the file checker finds nothing in the written files that the report did not
// name (a report line "registro REG, campo CAMPO" names what the checker says of that register and field).
#include "Estrada.h"

#include <QRegularExpression>

#include <cstdio>
#include <string>

namespace {

using namespace estrada;

// One odd value: the row it is put in (`achar` gives the row's key and the document's number, if any), the
// statements that put it there (bound to :id), and where the report must name it.
struct Irregular {
  const char* caso;
  const char* achar;
  std::vector<const char*> mudar;
  const char* registro;  // the report names this register (or one whose code starts so: "C8", a CF-e's) ...
  const char* campo;     // ... and field (null: any field) for the document found by `achar`; null: not named
};

// The issued NF-e, the received ones and the coupons of the tiny demo month: each case takes a document of its own.
#define EMITIDAS                                                                                                    \
  "FROM NF WHERE TIPO_NOTA = 3 AND TIPOOPERACAO = 0 AND MODELODOCUMENTO = '55' AND STATUS = 3 "                     \
  "ORDER BY NF_CONTROLE LIMIT 1 OFFSET "
#define EMITIDA(n) "SELECT NF_CONTROLE, NUMERONF " EMITIDAS #n
#define ITEM_EMITIDA(n)                                                                                             \
  "SELECT MIN(i.NFITEM_CONTROLE), MIN(n.NUMERONF) FROM NFITEM i JOIN NF n ON n.NF_CONTROLE = i.NF_CONTROLE "       \
  "WHERE n.NF_CONTROLE = (SELECT NF_CONTROLE " EMITIDAS #n ")"
// A sale by coupon: SAT 3 an NFC-e, 1 a CF-e SAT; one of a whole key (44 digits, a CF-e's after "CFe"), as the
// demo's odd coupons of short, long or missing keys are not generated at all, and named for that alone.
#define CUPOM(sat, n)                                                                                               \
  "SELECT CAIXACUPOM_CONTROLE, NUMERO_CUPOM_SAT FROM CAIXACUPOM WHERE SAT = " #sat " AND OPERACAO = 2 "            \
  "AND CHAR_LENGTH(CHAVE_CONSULTA) IN (44, 47) ORDER BY CAIXACUPOM_CONTROLE LIMIT 1 OFFSET " #n

// A nozzle's meter reading of a till that sold fuel from the nozzle's tank (the first or the last of the month).
#define LEITURA(ordem)                                                                                              \
  "SELECT E.CAIXAENCERRANTE_CONTROLE, NULL FROM CAIXAENCERRANTE E JOIN BICO B ON B.BICO_CONTROLE = E.BICO_CONTROLE " \
  "WHERE E.STATUS = 1 AND EXISTS (SELECT 1 FROM CAIXACUPOM C JOIN CAIXACUPOMITEM I ON I.CAIXACUPOM_CONTROLE = "      \
  "C.CAIXACUPOM_CONTROLE JOIN CAIXATANQUE T ON T.CAIXA_CONTROLE = C.CAIXA_CONTROLE AND T.LOCALESTOQUE_CONTROLE = "   \
  "I.LOCALESTOQUE_CONTROLE WHERE C.CAIXA_CONTROLE = E.CAIXA_CONTROLE AND C.OPERACAO = 2 AND C.CONCLUIDO = 1 AND "    \
  "I.STATUS = 1 AND I.TIPO = 3 AND I.LOCALESTOQUE_CONTROLE = B.LOCALESTOQUE_CONTROLE) "                              \
  "ORDER BY E.CAIXAENCERRANTE_CONTROLE " ordem " LIMIT 1"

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
    {"declaração de importação de doze caracteres", "SELECT NFITEMDI_CONTROLE, NULL FROM NFITEMDI LIMIT 1",
     {"UPDATE NFITEMDI SET DI = '25/0123456-7' WHERE NFITEMDI_CONTROLE = :id"}, nullptr, nullptr},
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
    for (const char* sql : i.mudar) {
      QSqlQuery m(banco);
      m.prepare(sql);
      if (QString(sql).contains(":id")) m.bindValue(":id", id);
      ASSERT_TRUE(m.exec()) << sql << ": " << m.lastError().text().toStdString();
    }
  }

  // The printer's files: the second day's analytic totals (C490) of a negative amount, the third day's of more
  // decimals than the layout holds, and the first day's file once more under another name.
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
    const std::string copia = "COPIA_" + arquivosECF[0];
    ASSERT_TRUE(QFile::copy(QDir(ecf.path()).filePath(QString::fromStdString(arquivosECF[0])),
                            QDir(ecf.path()).filePath(QString::fromStdString(copia))));
    arquivosECF.push_back(copia);
  }

  // Every report the road showed (the generations' and the imports' lists), one line per note.
  QStringList Relatorios() const {
    QStringList linhas;
    for (const TMessageBoxRequest& r : mensagens.Lista)
      if (r.Icon != TMsgIcon::Error) linhas << (r.Text + "\n" + r.Detalhes).split('\n', Qt::SkipEmptyParts);
    return linhas;
  }

  static bool Nomeado(const QStringList& relatorio, const QString& registro, const QString& campo,
                      const QString& numero) {
    return std::any_of(relatorio.begin(), relatorio.end(), [&](const QString& l) {
      return (registro.isEmpty() || l.contains("registro " + registro)) &&
             (campo.isEmpty() || l.contains("campo " + campo)) &&
             (numero.isEmpty() || l.contains(QRegularExpression("n\\S*mero 0*" + numero + "\\b")));
    });
  }

  std::vector<QString> numeros;  // per case, the number of its document
};

TEST_P(EstradaIrregular, EveryOddValueIsNamedAndNothingUnnamedReachesTheFiles) {
  QStringList arquivos;
  std::vector<std::pair<QString, conferencia::Resultado>> lidos;
  const auto ler = [&](const QString& subpasta, const QString& nome) {
    QString arquivo;
    lidos.emplace_back(nome, Ler(subpasta, nome, arquivo));
    arquivos << arquivo;
  };
  ASSERT_TRUE(CaminhoIcms());
  ler("SPEDFiscal/ICMS", "icms");
  CaminhoContribuicoes([&](const QString& nome) { ler("SpedFiscal/PISCOFINS", nome); });
  EXPECT_EQ(arquivos.size(), 3) << "uma das gerações não criou a escrituração";
  for (const QString& a : arquivos) EXPECT_FALSE(a.isEmpty()) << "um arquivo não foi gravado";

  const QStringList relatorio = Relatorios();
  // Each odd value is named, with its document.
  for (size_t k = 0; k < kIrregulares.size(); ++k) {
    const Irregular& i = kIrregulares[k];
    if (!i.registro) continue;
    EXPECT_TRUE(Nomeado(relatorio, i.registro, i.campo ? i.campo : "", numeros[k]))
        << i.caso << ": o relatório não nomeia registro " << i.registro << (i.campo ? ", campo " : "")
        << (i.campo ? i.campo : "") << " do documento " << numeros[k].toStdString();
  }
  // An odd value that fits the layout reaches the file as it is.
  bool declaracao = false;
  for (const QString& a : arquivos) {
    QFile f(a);
    if (!a.isEmpty() && f.open(QIODevice::ReadOnly)) declaracao |= f.readAll().contains("|25/0123456-7|");
  }
  EXPECT_TRUE(declaracao) << "a declaração de importação de doze caracteres não chegou ao arquivo";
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
  // The same printer file under another name is not imported twice.
  EXPECT_TRUE(Nomeado(relatorio, "C405", "", "")) << "o relatório da importação não nomeia a redução Z repetida";
  EXPECT_TRUE(Nomeado(relatorio, "C490", "VL_OPR", "")) << "o relatório da importação não nomeia o C490 irregular";
  // No number with a sign reaches either file, named or not: the layouts take none.
  for (const auto& [nome, r] : lidos)
    for (const conferencia::Falha& f : r.falhas)
      EXPECT_NE(f.regra, "sinal") << nome.toStdString() << ": linha " << f.linha << " [" << f.reg << " " << f.campo
                                  << "] " << f.texto;
  // What the checker finds in the files, the report named.
  for (const auto& [nome, r] : lidos)
    for (const conferencia::Falha& f : r.falhas)
      EXPECT_TRUE(Nomeado(relatorio, QString::fromStdString(f.reg), QString::fromStdString(f.campo), ""))
          << nome.toStdString() << ": linha " << f.linha << " [" << f.reg << " " << f.campo << "] " << f.texto
          << ": o relatório não nomeia";
  std::printf("relatório da estrada irregular:\n%s\n", qPrintable(relatorio.join('\n')));
}

INSTANTIATE_TEST_SUITE_P(UmMes, EstradaIrregular, ::testing::Values(Mes{2023, 6}),
                         [](const ::testing::TestParamInfo<Mes>&) { return std::string("m2023_06"); });

}  // namespace
