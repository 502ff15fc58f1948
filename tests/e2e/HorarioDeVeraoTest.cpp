// Brazil's summer time began at midnight of 15/10/2017 and of 04/11/2018: on a machine in Brazil's zone the first
// hour of those days does not exist on the clock. The road of both files of those months (EFD ICMS/IPI generated,
// the printer's files imported, block E recalculated, the obligation dated in the editor and saved; both forms of EFD
// Contribuições), walked under America/Sao_Paulo, gives the files the same road gives under UTC, byte for byte, and
// they carry the documents of that hour:
// - a supplier's NF-e issued at 00:30 and received at 00:40;
// - an NFC-e of 00:20;
// - CF-e of 00:00 (three items), 00:45 and 14:00 (two items each), one C800 each with the coupon's own total.
// The test sets the zone itself and puts back the one it found.
#include "Estrada.h"
#include "DocumentosNaBorda.h"
#include "FusoHorario.h"

#include <map>

namespace {

using namespace estrada;
using vireo::test::FusoHorario;

const Mes kOutubro2017{2017, 10}, kNovembro2018{2018, 11};

const std::vector<Documento> kDocumentos2017 = {
    {"entrada emitida às 00:30 e recebida às 00:40 de 15/10/2017", "entrada", 8001, "'2017-10-15 00:30:00'",
     "'2017-10-15 00:40:00'", kOutubro2017, "15102017", "15102017"},
    {"NFC-e das 00:20 de 15/10/2017", "NFC-e", 8201, "'2017-10-15 00:20:00'", "'2017-10-15 00:21:00'", kOutubro2017,
     "15102017", "15102017"},
    {"CF-e da meia-noite de 15/10/2017", "CF-e", 8101, "'2017-10-15 00:00:00'", "", kOutubro2017, "15102017", "", 3},
    {"CF-e das 00:45 de 15/10/2017", "CF-e", 8102, "'2017-10-15 00:45:00'", "", kOutubro2017, "15102017", "", 2},
    {"CF-e das 14:00 de 15/10/2017", "CF-e", 8103, "'2017-10-15 14:00:00'", "", kOutubro2017, "15102017", "", 2},
};

const std::vector<Documento> kDocumentos2018 = {
    {"entrada emitida às 00:30 e recebida às 00:40 de 04/11/2018", "entrada", 8001, "'2018-11-04 00:30:00'",
     "'2018-11-04 00:40:00'", kNovembro2018, "04112018", "04112018"},
    {"NFC-e das 00:20 de 04/11/2018", "NFC-e", 8201, "'2018-11-04 00:20:00'", "'2018-11-04 00:21:00'", kNovembro2018,
     "04112018", "04112018"},
    {"CF-e da meia-noite de 04/11/2018", "CF-e", 8101, "'2018-11-04 00:00:00'", "", kNovembro2018, "04112018", "", 3},
    {"CF-e das 00:45 de 04/11/2018", "CF-e", 8102, "'2018-11-04 00:45:00'", "", kNovembro2018, "04112018", "", 2},
    {"CF-e das 14:00 de 04/11/2018", "CF-e", 8103, "'2018-11-04 14:00:00'", "", kNovembro2018, "04112018", "", 2},
};

class HorarioDeVerao : public Estrada {
 protected:
  vireo::demo_erp::Size Tamanho() const override { return vireo::demo_erp::Size::Tiny; }
  // One C800 per coupon, where a day's key that went astray shows as one C800 per item.
  bool SatConsolidado() const override { return false; }

  bool De2017() const { return mes.ano == 2017; }
  const std::vector<Documento>& Documentos() const { return De2017() ? kDocumentos2017 : kDocumentos2018; }
  QDate Dia() const { return De2017() ? vireo::test::kInicioDoVerao2017 : vireo::test::kInicioDoVerao2018; }

  void AntesDoPrograma() override {
    // The tills were opened at 22:00 of the day before and closed at 23:00 of the day.
    if (De2017())
      InserirDocumentos(kErpConn, Documentos(), "2017-10-14", "2017-10-14 22:00:00", "2017-10-15 23:00:00");
    else
      InserirDocumentos(kErpConn, Documentos(), "2018-11-03", "2018-11-03 22:00:00", "2018-11-04 23:00:00");
  }

  // The road of both files under `zona`, on a SPED database of its own: each file's bytes by its name.
  std::map<QString, QByteArray> Caminho(const char* zona) {
    FusoHorario fuso(zona);
    const bool saoPaulo = QString(zona) == vireo::test::kSaoPaulo;
    EXPECT_EQ(vireo::test::SemPrimeiraHora(Dia()), saoPaulo) << zona << ": o fuso pedido não vale";
    if (caminhos++ > 0) {  // the program again, on an empty SPED database
      FecharPrograma();
      CriarSped(QString("verao_sped_%1").arg(speds.size()));
      AbrirPrograma();
    }
    std::map<QString, QByteArray> arquivos;
    const auto guardar = [&](const QString& subpasta, const QString& nome) {
      QString caminho;
      Ler(subpasta, nome + "_" + QString(zona).replace('/', '_'), caminho);
      QFile f(caminho);
      if (!caminho.isEmpty() && f.open(QIODevice::ReadOnly)) arquivos[nome] = f.readAll();
    };
    if (CaminhoIcms()) guardar("SPEDFiscal/ICMS", "icms");
    CaminhoContribuicoes([&](const QString& nome) { guardar("SpedFiscal/PISCOFINS", nome); });
    return arquivos;
  }

  // The documents of the first hour are in the EFD ICMS/IPI file once each, dated as the ERP holds them, and each
  // CF-e has one C800 with its own total.
  void ConferirIcms(const QByteArray& arquivo, const char* zona) {
    SCOPED_TRACE(zona);
    std::vector<QStringList> linhas;
    for (const QByteArray& l : arquivo.split('\n'))
      if (!l.trimmed().isEmpty()) linhas.push_back(QString::fromLatin1(l).trimmed().split('|'));
    for (const Documento& d : Documentos()) {
      SCOPED_TRACE(d.nome);
      int vezes = 0;
      for (const QStringList& l : linhas) {
        if (!LinhaDoDocumento(l, d)) continue;
        const bool c800 = l.value(1) == "C800";
        ++vezes;
        EXPECT_EQ(l.value(c800 ? 5 : 10).toStdString(), d.dtDoc);
        if (c800) {
          EXPECT_EQ(l.value(6).toStdString(), QString("%1,00").arg(10 * d.itens).toStdString()) << "VL_CFE";
        } else {
          EXPECT_EQ(l.value(11).toStdString(), d.dtES);
        }
      }
      EXPECT_EQ(vezes, 1) << "o documento está em " << vezes << " linhas";
    }
    // No coupon of the day is written twice.
    std::map<QString, int> chaves;
    for (const QStringList& l : linhas)
      if (l.value(1) == "C800") ++chaves[l.value(11)];
    for (const auto& [chave, vezes] : chaves) EXPECT_EQ(vezes, 1) << "C800 da chave " << chave.toStdString();
  }

  int caminhos = 0;
};

TEST_P(HorarioDeVerao, BothFilesUnderBrazilsZoneAreThoseOfUTCWithTheDocumentsOfTheSkippedHour) {
  const std::map<QString, QByteArray> utc = Caminho("UTC");
  ASSERT_FALSE(HasFatalFailure());
  const std::map<QString, QByteArray> saoPaulo = Caminho(vireo::test::kSaoPaulo);
  ASSERT_EQ(utc.size(), 3u);
  ASSERT_EQ(saoPaulo.size(), 3u);
  ConferirIcms(utc.at("icms"), "UTC");
  ConferirIcms(saoPaulo.at("icms"), vireo::test::kSaoPaulo);
  for (const auto& [nome, bytes] : utc) {
    SCOPED_TRACE(nome.toStdString());
    ASSERT_TRUE(saoPaulo.count(nome));
    const QByteArray& outro = saoPaulo.at(nome);
    if (bytes == outro) continue;
    const QList<QByteArray> a = bytes.split('\n'), b = outro.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
      if (a.value(i) != b.value(i)) {
        ADD_FAILURE() << "linha " << i + 1 << " difere: UTC \"" << a.value(i).trimmed().toStdString()
                      << "\", America/Sao_Paulo \"" << b.value(i).trimmed().toStdString() << "\"";
        break;
      }
  }
  // The entry of the first hour is in the EFD Contribuições form that writes documents one by one too.
  EXPECT_TRUE(saoPaulo.at("contribuicoes_individual").contains(Chave(Documentos().front()).toLatin1()));
}

INSTANTIATE_TEST_SUITE_P(InicioDoVerao, HorarioDeVerao, ::testing::Values(kOutubro2017, kNovembro2018),
                         [](const ::testing::TestParamInfo<Mes>& i) {
                           std::string nome = "m";
                           nome += std::to_string(i.param.ano);
                           nome += "_";
                           nome += std::to_string(i.param.mes);
                           return nome;
                         });

}  // namespace
