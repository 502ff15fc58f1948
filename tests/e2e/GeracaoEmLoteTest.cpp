// A generation stores the same filing wherever its batched writer sends the rows it holds, and on any MySQL
// setting of auto-increment keys: the demo month generated through the program's windows (EFD ICMS/IPI, and EFD
// Contribuições in both bookkeeping forms), each file saved through the editor, with the writer flushing after
// every row, after 37 rows and at its default, and on a server of the test's own with
// innodb_autoinc_lock_mode = 2, gives byte-identical files, the same stored rows and the same messages.
//
// The road is Estrada.h's, on one month (VIREO_ESTRADA_TAMANHO sets the demo size, tiny by default).
#include "Estrada.h"
#include "store_common/ModuloRegistros.h"

#include <QHash>
#include <QSqlRecord>
#include <map>

namespace {

using namespace estrada;

// What a run of the road left: each file as written, every stored row in a form free of the keys' numbers, and
// the text of every message the program showed.
struct Resultado {
  std::map<QString, QByteArray> arquivos;
  std::map<QString, QStringList> tabelas;
  QStringList mensagens;
};

// Every table of the SPED database but the keep-alive stamp, its rows in the order of their keys, each key
// written as its table and its place in that order ("REGISTROC100#12"), in its own column and in every column
// named as it is (the register tables name a parent by its key column's name). Two runs that stored the same rows
// read alike, whatever numbers the server gave the keys; rows stored in another order do not.
std::map<QString, QStringList> Tabelas(const QSqlDatabase& banco) {
  std::map<QString, QStringList> tabelas;
  QSqlQuery q(banco);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  EXPECT_TRUE(q.exec("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                     "AND EXTRA LIKE '%auto_increment%'"))
      << q.lastError().text().toStdString();
  QHash<QString, QString> chaveDe, tabelaDaChave;  // table -> key column; key column (folded) -> table
  while (q.next()) {
    if (q.value(0).toString() == "PARAMETRO") continue;
    chaveDe.insert(q.value(0).toString(), q.value(1).toString());
    tabelaDaChave.insert(q.value(1).toString().toUpper(), q.value(0).toString());
  }
  QHash<QString, QHash<qlonglong, int>> lugar;  // table -> key -> place
  for (auto it = chaveDe.cbegin(); it != chaveDe.cend(); ++it) {
    EXPECT_TRUE(q.exec(QString("SELECT `%1` FROM `%2` ORDER BY 1").arg(it.value(), it.key())));
    QHash<qlonglong, int>& l = lugar[it.key()];
    while (q.next()) l.insert(q.value(0).toLongLong(), int(l.size()) + 1);
  }
  for (auto it = chaveDe.cbegin(); it != chaveDe.cend(); ++it) {
    EXPECT_TRUE(q.exec(QString("SELECT * FROM `%1` ORDER BY `%2`").arg(it.key(), it.value())));
    QStringList& linhas = tabelas[it.key()];
    const QSqlRecord colunas = q.record();
    while (q.next()) {
      QStringList linha;
      for (int c = 0; c < colunas.count(); ++c) {
        const QString nome = colunas.fieldName(c);
        if (nome == "DATACADASTRO") continue;  // the moment the filing was made
        if (q.isNull(c)) {
          linha << "<null>";
          continue;
        }
        const QString alvo = tabelaDaChave.value(nome.toUpper());
        if (alvo.isEmpty()) {
          linha << q.value(c).toString();
          continue;
        }
        const int n = lugar.value(alvo).value(q.value(c).toLongLong());
        linha << (n ? QString("%1#%2").arg(alvo).arg(n) : QString("%1#?%2").arg(alvo, q.value(c).toString()));
      }
      linhas << linha.join('|');
    }
  }
  return tabelas;
}

// Where two lists first differ, told with both lines; empty when they are equal.
QString PrimeiraDiferenca(const QStringList& a, const QStringList& b) {
  for (int i = 0; i < std::max(a.size(), b.size()); ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i])
      return QString("%1 linhas esperadas, %2 obtidas; a linha %3 difere:\n  esperada %4\n  obtida   %5")
          .arg(a.size())
          .arg(b.size())
          .arg(i + 1)
          .arg(i < a.size() ? a[i] : "<nenhuma>", i < b.size() ? b[i] : "<nenhuma>");
  return QString();
}

QStringList Linhas(const QByteArray& arquivo) { return QString::fromLatin1(arquivo).split("\r\n"); }

class GeracaoEmLote : public Estrada {
 protected:
  // The ERP only: each run makes its own SPED database.
  void SetUp() override {
    VIREO_REQUIRE_SERVER();
    mes = GetParam();
    CriarErp();
  }

  void TearDown() override {
    modulosped::LinhasPorLote = 0;
    Estrada::TearDown();
  }

  // A SPED database of its own, the program opened on it, the three filings generated and their files saved,
  // with the writer flushing every `linhas` rows (0: its default).
  Resultado Gerar(const QString& nome, int linhas) {
    modulosped::LinhasPorLote = linhas;
    Resultado r;
    CriarSped(nome);
    AbrirPrograma();
    if (HasFatalFailure()) return r;
    const size_t mensagensAntes = mensagens.Lista.size();
    const int icms = GerarEFDFiscal();
    EXPECT_GT(icms, 0) << nome.toStdString() << ": a geração do EFD ICMS/IPI não criou a escrituração";
    if (icms) {
      SalvarArquivo(icms, "Arquivo SPEDFiscal", nullptr, nome + "_icms");
      r.arquivos["icms"] = Arquivo("SPEDFiscal/ICMS", nome + "_icms");
    }
    for (const auto& [indEscri, forma, consolidado] :
         {std::tuple(QString("1"), QString("contribuicoes_consolidado"), true),
          std::tuple(QString("2"), QString("contribuicoes_individual"), false)}) {
      const int id = GerarEFDContribuicoes(indEscri, consolidado);
      EXPECT_GT(id, 0) << nome.toStdString() << ": a geração de " << forma.toStdString() << " não criou a escrituração";
      if (!id) continue;
      SalvarArquivo(id, QString::fromUtf8("Arquivo EFD-Contribuições"), nullptr, nome + "_" + forma);
      r.arquivos[forma] = Arquivo("SpedFiscal/PISCOFINS", nome + "_" + forma);
    }
    for (size_t k = mensagensAntes; k < mensagens.Lista.size(); ++k)
      r.mensagens << mensagens.Lista[k].Caption + ": " + mensagens.Lista[k].Text + " / " + mensagens.Lista[k].Detalhes;
    r.tabelas = Tabelas(QSqlDatabase::database(kSpedConn));
    FecharPrograma();
    modulosped::LinhasPorLote = 0;
    return r;
  }

  // The file just saved, as written.
  QByteArray Arquivo(const QString& subpasta, const QString& nome) {
    QString caminho;
    Ler(subpasta, nome, caminho);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString() << ": " << caminho.toStdString();
    return f.readAll();
  }

  // The run `obtido` left what the run `esperado` left.
  void Comparar(const Resultado& esperado, const Resultado& obtido) {
    ASSERT_EQ(esperado.arquivos.size(), 3u);
    for (const auto& [nome, conteudo] : esperado.arquivos) {
      const auto outro = obtido.arquivos.find(nome);
      ASSERT_TRUE(outro != obtido.arquivos.end()) << nome.toStdString() << ": arquivo não gravado";
      EXPECT_TRUE(conteudo == outro->second)
          << nome.toStdString() << ": " << PrimeiraDiferenca(Linhas(conteudo), Linhas(outro->second)).toStdString();
    }
    ASSERT_EQ(esperado.tabelas.size(), obtido.tabelas.size());
    for (const auto& [tabela, linhas] : esperado.tabelas) {
      const QStringList outras = obtido.tabelas.count(tabela) ? obtido.tabelas.at(tabela) : QStringList();
      EXPECT_TRUE(linhas == outras) << tabela.toStdString() << ": " << PrimeiraDiferenca(linhas, outras).toStdString();
    }
    EXPECT_EQ(esperado.mensagens, obtido.mensagens);
  }
};

TEST_P(GeracaoEmLote, TheFilingIsTheSameWhereverTheWriterFlushes) {
  const Resultado padrao = Gerar("lote_padrao", 0);
  ASSERT_FALSE(HasFatalFailure());
  // Every row stores its parent before it is found again; a few rows at a time leave some found again by a key
  // the flush has just replaced (on the tiny month, 7 and 13 do, 37 does on the demo size).
  for (const int linhas : {1, 7, 13, 37}) {
    SCOPED_TRACE(testing::Message() << "gravando a cada " << linhas << " linha(s)");
    Comparar(padrao, Gerar(QString("lote_%1").arg(linhas), linhas));
  }
}

// MySQL 8's default (and what Galera requires) promises rising keys only, not consecutive ones in an INSERT of
// many rows: the filing comes out as on a server of mode 1 (the run's), with the writer's default batches and
// with small ones.
TEST_P(GeracaoEmLote, AServerOfAutoIncrementLockModeTwoStoresTheSameFiling) {
  const Resultado modo1 = Gerar("lote_modo1", 0);
  ASSERT_FALSE(HasFatalFailure());
  FecharPrograma();
  {
    vireo::test::OwnServer servidor({"--innodb-autoinc-lock-mode=2"});
    vireo::test::useServer(servidor.socket());
    {
      QSqlQuery q(vireo::test::openConnection("lote_modo2"));
      ASSERT_TRUE(q.exec("SELECT @@innodb_autoinc_lock_mode") && q.next());
      ASSERT_EQ(q.value(0).toInt(), 2);
    }
    QSqlDatabase::removeDatabase("lote_modo2");
    for (const char* conexao : {kErpConn, kSpedConn}) QSqlDatabase::database(conexao, false).close();
    speds.clear();
    CriarErp();
    ASSERT_FALSE(HasFatalFailure());
    for (const int linhas : {0, 37}) {
      SCOPED_TRACE(testing::Message() << "modo 2, gravando a cada " << linhas << " linha(s)");
      Comparar(modo1, Gerar(QString("lote_modo2_%1").arg(linhas), linhas));
    }
    for (const char* conexao : {kErpConn, kSpedConn}) QSqlDatabase::database(conexao, false).close();
    erp.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(UmMes, GeracaoEmLote, ::testing::Values(Mes{2019, 6}),
                         [](const ::testing::TestParamInfo<Mes>&) { return std::string("m2019_06"); });

}  // namespace
