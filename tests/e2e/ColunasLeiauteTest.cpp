// The SPED database against the two layouts: every text column of a register table holds the longest value its
// field admits (the generation fits an ERP value to its column, so a short column cuts or refuses a value the
// file could carry), in a database the script creates and in one an earlier script created and the script then
// brought up to date. The layout sizes are the file checker's own tables.
#include "Conferidor.h"
#include "Leiaute.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using conferencia::Campo;
using conferencia::DefRegistro;

const char* const kConn = "colunasleiaute";

// Runs a script through the server's client, as scripts/demo-data.sh does.
void RodarScript(const QString& banco, const QString& caminho) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
  QProcess p;
  p.start("mariadb", {"--socket=" + vireo::test::serverSocket(), "--user=root", "--default-character-set=utf8mb4",
                      banco});
  ASSERT_TRUE(p.waitForStarted());
  p.write(f.readAll());
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(120000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

QString Schema() { return QStringLiteral(VIREO_SOURCE_DIR "/db/sped_schema.sql"); }

// Text columns of the register tables and their width in characters (a TEXT column: its limit).
using Colunas = std::map<std::pair<std::string, std::string>, long long>;
Colunas ColunasDeTexto(const QString& banco) {
  Colunas c;
  QSqlQuery q(QSqlDatabase::database(kConn));
  q.prepare("SELECT TABLE_NAME, COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS "
            "WHERE TABLE_SCHEMA = :banco AND TABLE_NAME LIKE 'REGISTRO%' AND DATA_TYPE IN "
            "('char', 'varchar', 'tinytext', 'text', 'mediumtext', 'longtext')");
  q.bindValue(":banco", banco);
  EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
  while (q.next())
    c[{q.value(0).toString().toStdString(), q.value(1).toString().toStdString()}] = q.value(2).toLongLong();
  return c;
}

// Columns whose name is not their field's (the register tables hold 0005 and 0100 in the filing's row, 0210 and
// block K under descriptive names, some child registers as columns of their parent), matched by their meaning.
struct Par {
  const char* tabela;
  const char* coluna;
  const char* reg;
  const char* campo;
};
const std::vector<Par> kPares = {
    {"REGISTRO0000", "Empresa_NOME", "0000", "NOME"},
    {"REGISTRO0000", "Empresa_CNPJ", "0000", "CNPJ"},
    {"REGISTRO0000", "Empresa_IE", "0000", "IE"},
    {"REGISTRO0000", "Empresa_IM", "0000", "IM"},
    {"REGISTRO0000", "Empresa_NomeFantasia", "0005", "FANTASIA"},
    {"REGISTRO0000", "Empresa_CEP", "0005", "CEP"},
    {"REGISTRO0000", "Empresa_Logradouro", "0005", "END"},
    {"REGISTRO0000", "Empresa_LogNumero", "0005", "NUM"},
    {"REGISTRO0000", "Empresa_LogComplemento", "0005", "COMPL"},
    {"REGISTRO0000", "Empresa_LogBairro", "0005", "BAIRRO"},
    {"REGISTRO0000", "Empresa_Telefone", "0005", "FONE"},
    {"REGISTRO0000", "Empresa_Fax", "0005", "FAX"},
    {"REGISTRO0000", "Empresa_Email", "0005", "EMAIL"},
    {"REGISTRO0000", "Registro0100TELEFONE", "0100", "FONE"},
    {"REGISTRO0210", "CodigoItemComponenteIns", "0210", "COD_ITEM_COMP"},
    {"REGISTRO0500", "NÍVEL", "0500", "NIVEL"},
    {"REGISTROA170", "CODIGO_ITEM", "A170", "COD_ITEM"},
    {"REGISTROC120", "NUM_DOC_IMP", "C120", "NUM_DOC__IMP"},  // EFD ICMS/IPI spells it with two underscores
    {"REGISTROC500", "SUB_SER", "C500", "SUB"},
    {"REGISTROK200", "CodigoItem", "K200", "COD_ITEM"},
    {"REGISTROK200", "CodigoParticipante", "K200", "COD_PART"},
    {"REGISTROK220", "CodigoItemOrigem", "K220", "COD_ITEM_ORI"},
    {"REGISTROK220", "CodigoItemDestino", "K220", "COD_ITEM_DEST"},
    {"REGISTROK230", "CodigoOrdemProducao", "K230", "COD_DOC_OP"},
    {"REGISTROK230", "CodigoItem", "K230", "COD_ITEM"},
    {"REGISTROK235", "CodigoItem", "K235", "COD_ITEM"},
    {"REGISTROK235", "CodigoInsumoSubstituido", "K235", "COD_INS_SUBST"},
    {"REGISTROK250", "CodigoItem", "K250", "COD_ITEM"},
    {"REGISTROK255", "CodigoItem", "K255", "COD_ITEM"},
    {"REGISTROK255", "CodigoInsumoSubstituido", "K255", "COD_INS_SUBST"},
    {"REGISTROM210", "R211IND_TIP_COOP", "M211", "IND_TIP_COOP"},
    {"REGISTROM610", "REGM611IND_TIP_COOP", "M611", "IND_TIP_COOP"},
};

// Columns that are no field of their register in either layout: kept for the program's own use.
const std::set<std::pair<std::string, std::string>> kSemCampo = {
    {"REGISTROC501", "CFOP"},  // the bill's CFOP, read by the editor; C501 has none
    {"REGISTROC505", "CFOP"},
};

// The register and the field names a column may stand for: its pair above, a register held as columns of another
// ("Registro0100NOME", "C178_CL_ENQ"), else the table's register and the column's own name.
std::pair<std::string, std::vector<std::string>> CampoDa(const std::string& tabela, const std::string& coluna) {
  const std::string reg = tabela.substr(std::string("REGISTRO").size());
  std::vector<std::string> nomes = {coluna};
  for (const Par& p : kPares)
    if (tabela == p.tabela && coluna == p.coluna) {
      if (p.reg == reg) {
        nomes.push_back(p.campo);
        return {reg, nomes};
      }
      return {p.reg, {p.campo}};
    }
  static const QRegularExpression kDeOutro("^(?:Registro([0-9A-Z][0-9]{3})|([0-9A-Z][0-9]{3})_)(.+)$");
  const QRegularExpressionMatch m = kDeOutro.match(QString::fromStdString(coluna));
  if (m.hasMatch()) {
    const QString outro = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    return {outro.toStdString(), {m.captured(3).toStdString()}};
  }
  return {reg, nomes};
}

// The most characters a field admits in any layout and form: 0 no limit, -1 the field is in no layout; a field
// the tables give without a size is a failure of the tables.
long long TamanhoNoLeiaute(const std::string& reg, const std::vector<std::string>& nomes) {
  long long tamanho = -1;
  for (const conferencia::Leiaute* l : {&conferencia::LeiauteIcmsIpi(), &conferencia::LeiauteContribuicoes()}) {
    const DefRegistro* d = l->Registro(reg);
    if (!d) continue;
    for (const conferencia::Forma& f : d->formas)
      for (const Campo& c : f.campos) {
        if (std::find(nomes.begin(), nomes.end(), c.nome) == nomes.end()) continue;
        EXPECT_GE(c.tamanho, 0) << "the layout table gives no size to " << reg << " " << c.nome << " ("
                                << conferencia::NomeDoTipo(l->Tipo()) << ")";
        if (c.tamanho == 0 || tamanho == 0) tamanho = 0;
        else tamanho = std::max<long long>(tamanho, c.tamanho);
      }
  }
  return tamanho;
}

class ColunasLeiaute : public ::testing::Test {
 protected:
  void SetUp() override {
    VIREO_REQUIRE_SERVER();
    FBanco = vireo::test::createDatabase("colunas_leiaute", kConn);
  }
  void TearDown() override {
    if (!FBanco.isEmpty()) vireo::test::dropDatabase(FBanco, kConn);
    QSqlDatabase::database(kConn, false).close();
    QSqlDatabase::removeDatabase(kConn);
  }
  QString FBanco;
};

TEST_F(ColunasLeiaute, EveryTextColumnHoldsItsLayoutField) {
  RodarScript(FBanco, Schema());
  const Colunas colunas = ColunasDeTexto(FBanco);
  ASSERT_GT(colunas.size(), 300u) << "the register tables were not created";
  std::set<std::pair<std::string, std::string>> semCampo;
  for (const auto& [chave, largura] : colunas) {
    const auto& [tabela, coluna] = chave;
    const auto [reg, nomes] = CampoDa(tabela, coluna);
    const long long tamanho = TamanhoNoLeiaute(reg, nomes);
    if (tamanho < 0) {
      semCampo.insert(chave);
      continue;
    }
    if (tamanho > 0) {
      EXPECT_GE(largura, tamanho) << tabela << "." << coluna << " holds " << largura << " characters; " << reg << " "
                                  << nomes.back() << " admits " << tamanho;
    }
  }
  EXPECT_EQ(semCampo, kSemCampo) << "columns that match no field of the layouts";
}

// The widths of the columns before the script widened them, as an earlier script created them.
struct Anterior {
  const char* tabela;
  const char* coluna;
  const char* definicao;
};
const std::vector<Anterior> kAnteriores = {
    {"REGISTRO0000", "Empresa_Email", "VARCHAR(150) NULL"},
    {"REGISTRO0000", "Empresa_IM", "VARCHAR(20) NULL"},
    {"REGISTRO0000", "Registro0100EMAIL", "VARCHAR(150) NULL"},
    {"REGISTRO0000", "Registro0100NUM", "VARCHAR(20) NULL"},
    {"REGISTRO0140", "IM", "VARCHAR(20) NULL"},
    {"REGISTRO0150", "NUM", "VARCHAR(20) NULL"},
    {"REGISTRO0190", "DESCR", "VARCHAR(150) NULL"},
    {"REGISTRO0200", "COD_BARRA", "VARCHAR(60) NULL"},
    {"REGISTRO0200", "Registro0206COD_COMB", "VARCHAR(20) NULL"},
    {"REGISTRO0500", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTRO0500", "NOME_CTA", "VARCHAR(60) NULL"},
    {"REGISTRO0600", "CCUS", "VARCHAR(60) NULL"},
    {"REGISTRO0600", "COD_CCUS", "VARCHAR(60) NULL"},
    {"REGISTROA170", "COD_CCUS", "VARCHAR(60) NULL"},
    {"REGISTROA170", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROA170", "DESCR_COMPL", "VARCHAR(100) NULL"},
    {"REGISTROC120", "NUM_DOC_IMP", "VARCHAR(10) NULL"},
    {"REGISTROC140", "NUM_TIT", "VARCHAR(60) NULL"},
    {"REGISTROC170", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC170", "DESCR_COMPL", "VARCHAR(100) NULL"},
    {"REGISTROC181", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC185", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC191", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC195", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC199", "NUM_DOC_IMP", "VARCHAR(10) NULL"},
    {"REGISTROC500", "SER", "VARCHAR(3) NULL"},
    {"REGISTROC501", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC505", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC400", "ECF_FAB", "VARCHAR(20) NULL"},
    {"REGISTROC481", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC485", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC491", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC495", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC810", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC820", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC870", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROC880", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROD100", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROD500", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROE116", "COD_REC", "VARCHAR(60) NULL"},
    {"REGISTROE250", "COD_REC", "VARCHAR(60) NULL"},
    {"REGISTROH010", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTRO1320", "NR_INTERV", "VARCHAR(20) NULL"},
    {"REGISTRO1350", "MODELO", "VARCHAR(60) NULL"},
    {"REGISTRO1350", "SERIE", "VARCHAR(60) NULL"},
    {"REGISTROM400", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROM400", "DESC_COMPL", "VARCHAR(60) NULL"},
    {"REGISTROM410", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROM410", "DESC_COMPL", "VARCHAR(150) NULL"},
    {"REGISTROM800", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROM800", "DESC_COMPL", "VARCHAR(60) NULL"},
    {"REGISTROM810", "COD_CTA", "VARCHAR(60) NULL"},
    {"REGISTROM810", "DESC_COMPL", "VARCHAR(150) NULL"},
};

TEST_F(ColunasLeiaute, AnEarlierDatabaseIsWidenedByRunningTheScriptAgain) {
  RodarScript(FBanco, Schema());
  const Colunas novas = ColunasDeTexto(FBanco);
  // The database as the earlier script left it, with a filing's row in the widened table.
  QSqlQuery q(QSqlDatabase::database(kConn));
  for (const Anterior& a : kAnteriores)
    ASSERT_TRUE(q.exec(QString("ALTER TABLE `%1` MODIFY `%2` %3").arg(a.tabela, a.coluna, a.definicao)))
        << q.lastError().text().toStdString();
  ASSERT_TRUE(q.exec("INSERT INTO REGISTROC120 (RegistroC100Id, NUM_DOC_IMP) VALUES (7, '0123456789')"));
  EXPECT_NE(ColunasDeTexto(FBanco), novas);

  RodarScript(FBanco, Schema());
  EXPECT_EQ(ColunasDeTexto(FBanco), novas);
  ASSERT_TRUE(q.exec("SELECT NUM_DOC_IMP FROM REGISTROC120 WHERE RegistroC100Id = 7") && q.next());
  EXPECT_EQ(q.value(0).toString(), "0123456789");
  // An import declaration of twelve characters now fits.
  EXPECT_TRUE(q.exec("INSERT INTO REGISTROC120 (RegistroC100Id, NUM_DOC_IMP) VALUES (8, '25/0123456-7')"))
      << q.lastError().text().toStdString();
}

}  // namespace
