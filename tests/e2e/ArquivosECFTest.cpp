// The demo's fiscal-printer files: one per day with coupons, holding the same coupons, values and items as the
// demo ERP, in the line form and code page of a SPED file, and the same bytes for the same seed.
#include "Conferidor.h"
#include "TestServer.h"
#include "app/ShellTestSupport.h"
#include "demo_erp/ArquivosECF.h"
#include "demo_erp/DemoErp.h"
#include "demo_erp/SqlScript.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using vireo::demo_erp::GravarArquivosECF;
using vireo::demo_erp::ImpressoraFiscal;

// Builds a Tiny demo for the given month with seed 1, so equal arguments give equal data;
// `generate` fills `impressora` through the pointer in the options, and `finish` runs before
// `text` so the returned SQL is the whole script.
ImpressoraFiscal Gerar(int ano, int mes, std::string* sql = nullptr) {
  vireo::demo_erp::Options o;
  o.size = vireo::demo_erp::Size::Tiny;
  o.seed = 1;
  o.year = ano;
  o.month = mes;
  ImpressoraFiscal impressora;
  o.impressora = &impressora;
  vireo::demo_erp::SqlScript script;
  vireo::demo_erp::generate(o, script);
  script.finish();
  if (sql) *sql = script.text();
  return impressora;
}

// Returns the fields of each line whose register is `reg`, without the register name. Reading
// starts at index 6, just past "|C460|", so `reg` must have four characters; for
// "|C460|2D|00|123|" the fields are {"2D", "00", "123"}.
std::vector<std::vector<std::string>> Registros(const QByteArray& bytes, const std::string& reg) {
  std::vector<std::vector<std::string>> r;
  for (const QByteArray& linha : bytes.split('\n')) {
    // `trimmed` removes the CR of a CRLF line, so the final '|' is the last character.
    const std::string l = linha.trimmed().toStdString();
    if (l.rfind("|" + reg + "|", 0) != 0) continue;
    std::vector<std::string> campos;
    size_t i = 6;
    while (i < l.size()) {
      const size_t j = l.find('|', i);
      campos.push_back(l.substr(i, j - i));
      i = j + 1;
    }
    r.push_back(campos);
  }
  return r;
}

// Reads a decimal comma as a point: "12,50" gives 12.5. Text that is not a number gives 0.
double Numero(const std::string& t) { return QString::fromStdString(t).replace(',', '.').toDouble(); }

// Coupons come from point of sale 3, which the queries below filter on as the printer's till.
TEST(ArquivosECF, TheSameCouponsValuesAndItemsAsTheErp) {
  VIREO_REQUIRE_SERVER();
  std::string sql;
  const ImpressoraFiscal impressora = Gerar(2024, 1, &sql);
  // The database holds the ERP schema and then the same generated script, so its rows are the ones
  // the printer saw.
  const QString banco = vireo::test::createDatabase("ecf_erp", "ecf_erp");
  shelltest::RunSql(banco, shelltest::ReadFile(VIREO_SOURCE_DIR "/db/erp_schema.sql"));
  shelltest::RunSql(banco, QByteArray::fromStdString(sql));
  QSqlDatabase db = QSqlDatabase::database("ecf_erp");
  // First column of the first row; with no row the value is an invalid QVariant, which reads as 0.
  const auto valor = [&](const QString& consulta) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(consulta)) << consulta.toStdString();
    return q.next() ? q.value(0) : QVariant();
  };

  QTemporaryDir pasta;
  // Returns the names of the files written, one per day with coupons.
  const auto nomes = GravarArquivosECF(impressora, pasta.path().toStdString());
  // One file a day with printer coupons.
  EXPECT_EQ(int(nomes.size()),
            valor("SELECT COUNT(DISTINCT DATE(C.DATAHORA)) FROM CAIXACUPOM C JOIN CAIXA X ON X.CAIXA_CONTROLE = "
                  "C.CAIXA_CONTROLE WHERE X.PDV_CONTROLE = 3")
                .toInt());
  // Counts the C460 registers of every file, to match the ERP's total coupon count at the end.
  int cupons = 0;
  for (const std::string& nome : nomes) {
    const QByteArray bytes = shelltest::ReadFile(QDir(pasta.path()).filePath(QString::fromStdString(nome)));
    // Line form, code page and block 9 as a SPED file has them (the printer's file holds blocks 0, C and 9 only).
    const conferencia::Resultado r = conferencia::Conferir(bytes.toStdString());
    // Only these rules fail the test. Any other failure `Conferir` reports is tolerated, because
    // the file holds blocks 0, C and 9 only.
    static const std::set<std::string> kRegras = {"CRLF", "codificacao", "linha", "registro", "ordem", "hierarquia",
                                                   "campos", "obrigatorio", "data", "numero", "abertura",
                                                   "fechamento", "9900", "9990", "9999", "referencia",
                                                   "sem_referencia", "duplicado"};
    for (const conferencia::Falha& f : r.falhas)
      EXPECT_FALSE(kRegras.count(f.regra)) << nome << ": " << r.Relatorio();
    // Every coupon as the ERP holds it: number, situation and value.
    for (const auto& c460 : Registros(bytes, "C460")) {
      ++cupons;
      const QString where = QString(" FROM CAIXACUPOM C JOIN CAIXA X ON X.CAIXA_CONTROLE = C.CAIXA_CONTROLE WHERE "
                                    "X.PDV_CONTROLE = 3 AND C.NUMERO = %1").arg(QString::fromStdString(c460[2]));
      // Situation "02" must appear exactly when the ERP's operation is 3, and never otherwise.
      EXPECT_EQ(c460[1] == "02", valor("SELECT C.OPERACAO" + where).toInt() == 3) << nome << " COO " << c460[2];
      // Values are compared only for situation "00" coupons.
      if (c460[1] == "00") {
        EXPECT_DOUBLE_EQ(Numero(c460[4]), valor("SELECT C.VALORCUPOM" + where).toDouble()) << nome << " " << c460[2];
      }
    }
    // Items are ERP codes; the day's gross sales are its totalisers.
    for (const std::string reg : {"C425", "C470"})
      for (const auto& item : Registros(bytes, reg))
        EXPECT_EQ(valor("SELECT COUNT(*) FROM PRODUTOCODIGO WHERE CODIGO = '" + QString::fromStdString(item[0]) +
                        "'").toInt(), 1) << nome << " " << reg << " " << item[0];
    // The C420 values (field 1) are summed and must match the day's single C405, field 5, within
    // 0.001.
    double totalizadores = 0;
    for (const auto& c420 : Registros(bytes, "C420")) totalizadores += Numero(c420[1]);
    const auto c405 = Registros(bytes, "C405");
    ASSERT_EQ(c405.size(), 1u) << nome;
    EXPECT_NEAR(Numero(c405[0][5]), totalizadores, 0.001) << nome;
  }
  EXPECT_EQ(cupons, valor("SELECT COUNT(*) FROM CAIXACUPOM C JOIN CAIXA X ON X.CAIXA_CONTROLE = C.CAIXA_CONTROLE "
                          "WHERE X.PDV_CONTROLE = 3").toInt());
  // The database is dropped here, after every check has run.
  vireo::test::dropDatabase(banco, "ecf_erp");
}

// Two independent generations of the same month are written to separate folders; the file names
// and every byte must match.
TEST(ArquivosECF, TheSameSeedGivesTheSameFilesInWindows1252) {
  QTemporaryDir a, b;
  const auto nomes = GravarArquivosECF(Gerar(2019, 6), a.path().toStdString());
  EXPECT_EQ(GravarArquivosECF(Gerar(2019, 6), b.path().toStdString()), nomes);
  // Set once any file holds one of the code page's accented bytes.
  bool acento = false;
  for (const std::string& n : nomes) {
    const QString nome = QString::fromStdString(n);
    const QByteArray bytes = shelltest::ReadFile(QDir(a.path()).filePath(nome));
    EXPECT_EQ(bytes, shelltest::ReadFile(QDir(b.path()).filePath(nome))) << n;
    // "Óleo", "Café", "Carvão"... are single bytes of the code page, never UTF-8 pairs.
    acento |= bytes.contains('\xE9') || bytes.contains('\xE3') || bytes.contains('\xD3');
  }
  // At least one file across the whole set must carry an accented byte.
  EXPECT_TRUE(acento);
}

}  // namespace
