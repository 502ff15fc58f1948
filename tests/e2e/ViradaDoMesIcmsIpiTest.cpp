// The month's end in EFD ICMS/IPI: two consecutive months generated and saved from one ERP, through the program's own
// road, and documents at their edge. Each is in exactly one month's file, the one of the date its guide reads (an
// entry by the day it came in, its issue where the ERP has none; a coupon by its own moment, whatever its till's),
// every date it writes is valid for that file's period (C100 DT_DOC and DT_E_S not after DT_FIN, an entry's DT_E_S
// in the period, C800 DT_DOC in the period), and each file's E110 takes the credits its C190 carry.
//
// The tiny demo ERP of March 2021 (whose documents are all of its first days) gets documents of its own at the end
// of April, so that April and May hold them alone:
// - entries of 18,00 of ICMS each: issued on 30/04 at 23:59:59 and received on 01/05 (May); issued on 27/04 and
//   received on 03/05 (May); issued on 29/04 without entry date (April, by its issue); issued and received in April
//   (April);
// - on a till of the shop's SAT opened on 30/04 at 22:00, a CF-e of 23:30 (April) and one of 00:10 of 01/05 (May);
// - on a till of the forecourt opened on 30/04 at 22:00, an NFC-e of 00:10 of 01/05 (May) and one issued at 23:59:50
//   of 30/04 and closed at 00:00:30 of 01/05 (May, by its closing).
#include "Estrada.h"
#include "ChaveDeAcesso.h"

#include <QDate>

#include <map>

namespace {

using namespace estrada;

const Mes kAbril{2021, 4}, kMaio{2021, 5};

using vireo::test::ChaveComDigito;

// The company's CNPJ in the demo ERP.
const char* const kCNPJ = "14714897000120";

QString ChaveNFe(const QString& aamm, const QString& modelo, int numero) {
  return ChaveComDigito("35" + aamm + "03401308000137" + modelo + "001" + QString("%1").arg(numero, 9, 10, QChar('0')) +
                   "1" + "0000001");
}

// One document at the month's end and where it belongs.
struct Documento {
  const char* nome;
  const char* tipo;  // "entrada", "CF-e", "NFC-e"
  int numero;
  const char* emissao;  // SQL values
  const char* entrada;
  Mes mes;              // the month whose file carries it
  const char* dtDoc;    // its DT_DOC there ("ddmmyyyy")
  const char* dtES;     // its C100 DT_E_S ("" for none)
};

const Documento kDocumentos[] = {
    {"entrada emitida no último segundo de abril e recebida em 1º de maio", "entrada", 7001, "'2021-04-30 23:59:59'",
     "'2021-05-01 08:00:00'", kMaio, "30042021", "01052021"},
    {"entrada emitida em abril e recebida em maio", "entrada", 7002, "'2021-04-27 10:00:00'", "'2021-05-03 09:00:00'",
     kMaio, "27042021", "03052021"},
    {"entrada sem data de entrada, emitida em abril", "entrada", 7003, "'2021-04-29 15:00:00'", "NULL", kAbril,
     "29042021", "29042021"},
    {"entrada emitida e recebida em abril", "entrada", 7004, "'2021-04-12 10:00:00'", "'2021-04-13 11:00:00'", kAbril,
     "12042021", "13042021"},
    {"CF-e das 23:30 de 30/04 no caixa aberto às 22:00", "CF-e", 7101, "'2021-04-30 23:30:00'", "", kAbril, "30042021",
     ""},
    {"CF-e das 00:10 de 01/05 no caixa aberto em 30/04", "CF-e", 7102, "'2021-05-01 00:10:00'", "", kMaio, "01052021",
     ""},
    {"NFC-e das 00:10 de 01/05 no caixa aberto em 30/04", "NFC-e", 7201, "'2021-05-01 00:10:00'",
     "'2021-05-01 00:10:40'", kMaio, "01052021", "01052021"},
    {"NFC-e emitida às 23:59:50 de 30/04 e fechada às 00:00:30 de 01/05", "NFC-e", 7202, "'2021-04-30 23:59:50'",
     "'2021-05-01 00:00:30'", kMaio, "30042021", "01052021"},
};

// The key a document of the fixture carries (the CF-e's with its "CFe" prefix in the ERP).
QString Chave(const Documento& d) {
  const QString tipo = d.tipo;
  const QString aamm = QString(d.emissao).mid(3, 2) + QString(d.emissao).mid(6, 2);
  if (tipo == "entrada") return ChaveNFe(aamm, "55", d.numero);
  if (tipo == "NFC-e")
    return ChaveComDigito("35" + aamm + kCNPJ + "65" + "001" + QString("%1").arg(d.numero, 9, 10, QChar('0')) + "1" +
                     "0000001");
  // CF-e: the equipment's serial and the coupon's number of six digits.
  return ChaveComDigito("35" + aamm + kCNPJ + "59" + "900012345" + QString("%1").arg(d.numero, 6, 10, QChar('0')) +
                   "123456");
}

class ViradaDoMesIcmsIpi : public Estrada {
 protected:
  vireo::demo_erp::Size Tamanho() const override { return vireo::demo_erp::Size::Tiny; }

  void AntesDoPrograma() override {
    QSqlDatabase banco = QSqlDatabase::database(kErpConn);
    const auto exec = [&](const QString& sql) {
      QSqlQuery q(banco);
      ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    };
    // A goods product of the demo with its code, a supplier and the CFOP of the entries (1102) and sales (5102).
    const QString produto = "(SELECT MIN(P.PRODUTO_CONTROLE) FROM PRODUTO P WHERE P.TIPO_PRODUTO = 1)";
    const QString codigo = "(SELECT MIN(C.PRODUTOCODIGO_CONTROLE) FROM PRODUTOCODIGO C WHERE C.TIPO = 1 AND "
                           "C.PRODUTO_CONTROLE = " + produto + ")";
    exec("CREATE TEMPORARY TABLE REF SELECT " + produto + " AS PRODUTO, " + codigo +
         " AS CODIGO_ID, (SELECT CODIGO FROM PRODUTOCODIGO WHERE PRODUTOCODIGO_CONTROLE = " + codigo +
         ") AS CODIGO, (SELECT MIN(PESSOA_CONTROLE) FROM PESSOA WHERE FORNECEDOR = 1 AND STATUS = 1) AS FORNECEDOR, "
         "(SELECT MIN(CFOP_CONTROLE) FROM CFOP WHERE CODIGO = '1102') AS ENTRADA, (SELECT MIN(CFOP_CONTROLE) FROM CFOP "
         "WHERE CODIGO = '5102') AS VENDA");
    // The tills of 30/04: the shop's SAT (point of sale 2) and the forecourt's NFC-e (1).
    exec("INSERT INTO CAIXA (CAIXA_CONTROLE, PDV_CONTROLE, DATA, DATA_ABERTURA, DATA_FECHAMENTO, FECHADO, STATUS) "
         "VALUES (97001, 2, '2021-04-30', '2021-04-30 22:00:00', '2021-05-01 06:00:00', 1, 1), (97002, 1, "
         "'2021-04-30', '2021-04-30 22:00:00', '2021-05-01 06:00:00', 1, 1)");
    int nf = 97000, cupom = 97000, item = 97000;
    for (const Documento& d : kDocumentos) {
      const QString tipo = d.tipo, chave = Chave(d);
      if (tipo == "entrada") {
        exec(QString("INSERT INTO NF (NF_CONTROLE, TIPO_NOTA, TIPOOPERACAO, STATUS, PROCESSADO, XML_ENTRADA, "
                     "PESSOA_CONTROLE, CFOP_CONTROLE, MODELODOCUMENTO, SERIENF, NUMERONF, CHAVENFE, EMISSAO, ENTREGA, "
                     "VALORNF, MERCADORIASVALOR, ICMSBASECALCULO, ICMSVALOR) SELECT %1, 0, 0, 1, 1, 1, FORNECEDOR, "
                     "ENTRADA, '55', '1', %2, '%3', %4, %5, 100, 100, 100, 18 FROM REF")
                 .arg(++nf)
                 .arg(d.numero)
                 .arg(chave, d.emissao, d.entrada));
        exec(QString("INSERT INTO NFITEM (NFITEM_CONTROLE, NF_CONTROLE, PRODUTO_CONTROLE, CFOP_CONTROLE, "
                     "CFOPCODENTRADA, STATUS, PRODUTOCODIGO, QUANTIDADE, VALORTOTAL, ICMSCST, ICMSBASECALCULO, "
                     "ICMSALIQUOTA, ICMSVALOR) SELECT %1, %2, PRODUTO, VENDA, ENTRADA, 1, CODIGO, 1, 100, '000', 100, "
                     "18, 18 FROM REF")
                 .arg(++item)
                 .arg(nf));
        continue;
      }
      const bool cfe = tipo == "CF-e";
      const QString emissao = QString(d.emissao).remove(QRegularExpression("[^0-9]"));
      exec(QString("INSERT INTO CAIXACUPOM (CAIXACUPOM_CONTROLE, CAIXA_CONTROLE, NUMERO_CUPOM_SAT, CHAVE_CONSULTA, "
                   "SAT, OPERACAO, CONCLUIDO, DATAHORA, DATA_FECHAMENTO, DATA_DE_EMISSAO, VALORPRODUTOS, "
                   "VALORDESCONTO, VALORCUPOM, VALOR_TOTAL_CFE, STATUS) VALUES (%1, %2, '%3', '%4', %5, 2, 1, %6, %7, "
                   "%8, 10, 0, 10, %9, 1)")
               .arg(++cupom)
               .arg(cfe ? 97001 : 97002)
               .arg(d.numero)
               .arg(cfe ? "CFe" + chave : chave)
               .arg(cfe ? 1 : 3)
               .arg(d.emissao)
               .arg(cfe ? QString(d.emissao) : QString(d.entrada))
               .arg(cfe ? "'" + emissao + "'" : QString("NULL"))
               .arg(cfe ? "10" : "NULL"));
      exec(QString("INSERT INTO CAIXACUPOMITEM (CAIXACUPOMITEM_CONTROLE, CAIXACUPOM_CONTROLE, PRODUTO_CONTROLE, "
                   "PRODUTO_CODIGO_CONTROLE, CODIGO, TIPO, CFOP, ICMSCST, ICMSALIQUOTA, PISCST, PISALIQUOTA, "
                   "COFINSCST, COFINSALIQUOTA, QUANTIDADE, QUANTIDADESAIDAESTOQUE, PRECOTOTALLIQUIDO, "
                   "VALORACRESCUNITTOTAL, VALORDESCUNITTOTAL, STATUS) SELECT %1, %2, PRODUTO, CODIGO_ID, CODIGO, 1, "
                   "'5102', '000', 18, '01', 1.65, '01', 7.6, 1, 1, 10, 0, 0, 1 FROM REF")
               .arg(++item)
               .arg(cupom));
    }
  }

  // The lines of a written file, split in their fields.
  static std::vector<QStringList> Linhas(const QString& caminho) {
    std::vector<QStringList> linhas;
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    while (!f.atEnd()) linhas.push_back(QString::fromLatin1(f.readLine()).trimmed().split('|'));
    return linhas;
  }

  // One month generated and saved through the road; its file's lines and what the checker fails in it.
  std::vector<QStringList> GerarESalvar(const estrada::Mes& m, std::vector<conferencia::Falha>& falhas) {
    mes = m;
    const int filing = GerarEFDFiscal();
    EXPECT_GT(filing, 0) << TextoMes(m).toStdString() << ": a geração não criou a escrituração";
    if (!filing) return {};
    SalvarArquivo(filing, "Arquivo SPEDFiscal", nullptr, "icms");
    QString caminho;
    falhas = Ler("SPEDFiscal/ICMS", "icms", caminho).falhas;
    return caminho.isEmpty() ? std::vector<QStringList>() : Linhas(caminho);
  }
};

// Cents of a money field of the file ("1234,56").
qint64 Centavos(const QString& campo) { return qRound64(QString(campo).replace(',', '.').toDouble() * 100); }

TEST_P(ViradaDoMesIcmsIpi, EachDocumentAtTheMonthsEndIsInOneFileWithDatesOfItsPeriod) {
  std::map<QString, std::vector<QStringList>> arquivos;
  std::map<QString, std::vector<conferencia::Falha>> falhas;
  for (const estrada::Mes& m : {kAbril, kMaio}) arquivos[TextoMes(m)] = GerarESalvar(m, falhas[TextoMes(m)]);
  ASSERT_FALSE(HasFailure());

  for (const Documento& d : kDocumentos) {
    SCOPED_TRACE(d.nome);
    const QString tipo = d.tipo;
    int vezes = 0;
    for (const auto& [mes, linhas] : arquivos) {
      SCOPED_TRACE(mes.toStdString());
      const QStringList& abertura = linhas.front();  // 0000: DT_INI, DT_FIN
      const QDate inicio = QDate::fromString(abertura.value(4), "ddMMyyyy");
      const QDate fim = QDate::fromString(abertura.value(5), "ddMMyyyy");
      for (const QStringList& l : linhas) {
        const bool c100 = l.value(1) == "C100" && l.value(5) == (tipo == "NFC-e" ? "65" : "55") &&
                          l.value(3) == (tipo == "entrada" ? "1" : "0") && l.value(8) == QString::number(d.numero);
        const bool c800 = tipo == "CF-e" && l.value(1) == "C800" && l.value(11) == Chave(d);
        if (!c100 && !c800) continue;
        ++vezes;
        EXPECT_EQ(mes, TextoMes(d.mes)) << "no arquivo de " << mes.toStdString();
        const QDate dtDoc = QDate::fromString(l.value(c800 ? 5 : 10), "ddMMyyyy");
        EXPECT_EQ(l.value(c800 ? 5 : 10).toStdString(), d.dtDoc);
        EXPECT_LE(dtDoc, fim) << "DT_DOC depois do fim do período";
        if (c800) {
          EXPECT_GE(dtDoc, inicio) << "DT_DOC do C800 antes do período";
          continue;
        }
        EXPECT_EQ(l.value(11).toStdString(), d.dtES);
        const QDate dtES = QDate::fromString(l.value(11), "ddMMyyyy");
        EXPECT_LE(dtES, fim) << "DT_E_S depois do fim do período";
        EXPECT_GE(dtES, dtDoc) << "DT_E_S antes de DT_DOC";
        if (tipo == "entrada") {
          EXPECT_GE(dtES, inicio) << "entrada de outro período";
        }
      }
    }
    EXPECT_EQ(vezes, 1) << "o documento está em " << vezes << " arquivos (ou linhas)";
  }

  // Each month's E110 takes the ICMS credits its entries' C190 carry (April: two entries, May: two), and the checker
  // fails no date against the period.
  const std::map<QString, qint64> creditos = {{TextoMes(kAbril), 3600}, {TextoMes(kMaio), 3600}};
  for (const auto& [mes, linhas] : arquivos) {
    SCOPED_TRACE(mes.toStdString());
    qint64 c190 = 0, e110 = -1;
    bool entrada = false;
    for (const QStringList& l : linhas) {
      if (l.value(1) == "C100") entrada = l.value(2) == "0";
      if (l.value(1) == "C190" && entrada && QString("123").contains(l.value(3).left(1))) c190 += Centavos(l.value(7));
      if (l.value(1) == "E110") e110 = Centavos(l.value(6));
    }
    EXPECT_EQ(c190, creditos.at(mes));
    EXPECT_EQ(e110, c190) << "E110 VL_TOT_CREDITOS diferente dos C190 das entradas";
    for (const conferencia::Falha& f : falhas[mes])
      EXPECT_NE(f.regra, "periodo") << "linha " << f.linha << " [" << f.reg << " " << f.campo << "] " << f.texto;
  }
}

INSTANTIATE_TEST_SUITE_P(AbrilEMaio, ViradaDoMesIcmsIpi, ::testing::Values(Mes{2021, 3}),
                         [](const ::testing::TestParamInfo<Mes>&) { return std::string("demo_2021_03"); });

}  // namespace
