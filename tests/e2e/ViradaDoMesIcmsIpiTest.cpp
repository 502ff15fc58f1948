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
#include "DocumentosNaBorda.h"

#include <QDate>

#include <map>

namespace {

using namespace estrada;

const Mes kAbril{2021, 4}, kMaio{2021, 5};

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

class ViradaDoMesIcmsIpi : public Estrada {
 protected:
  vireo::demo_erp::Size Tamanho() const override { return vireo::demo_erp::Size::Tiny; }

  void AntesDoPrograma() override {
    InserirDocumentos(kErpConn, {std::begin(kDocumentos), std::end(kDocumentos)}, "2021-04-30", "2021-04-30 22:00:00",
                      "2021-05-01 06:00:00");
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
    return caminho.isEmpty() ? std::vector<QStringList>() : LinhasDoArquivo(caminho);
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
        if (!LinhaDoDocumento(l, d)) continue;
        const bool c800 = l.value(1) == "C800";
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
