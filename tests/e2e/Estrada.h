#pragma once
// The road a user walks, as the road tests drive it: the months of the layout eras, the windows acted on as they
// show, the message boxes answered and kept, and the fixture that creates the demo ERP of a month with its
// printer's files and an empty SPED database, logs in and walks each command through the main window's buttons,
// dialogs and forms, reading every written file back with the file checker.
//
// Settings (environment): VIREO_ESTRADA_MESES "YYYY-MM,YYYY-MM" (default the months below),
// VIREO_ESTRADA_TAMANHO tiny|demo|large (default tiny), VIREO_ESTRADA_PASTA folder that keeps the written files,
// VIREO_DEMO_SEED the demo ERP's seed (default 1, as scripts/demo-data.sh).
#include "Conferidor.h"
#include "TestServer.h"
#include "app/LoginTestSupport.h"
#include "app/ShellTestSupport.h"
#include "app/UAcesso.h"
#include "app/uFrmSPED.h"
#include "demo_erp/ArquivosECF.h"
#include "demo_erp/DemoErp.h"
#include "editor_common/RotasNoEditor.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "editor_icms_ipi/FrmEditorTestSupport.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"
#include "import_ecf/USpedImportarTXT.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_common/uFrmInventario.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_contribuicoes/uFrmSPEDContribuicaoGeracao.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"
#include "store_icms_ipi/uFrmSPEDFiscalGeracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace estrada {

// --- months -----------------------------------------------------------------------------------------------------

struct Mes {
  int ano, mes;
};
inline void PrintTo(const Mes& m, std::ostream* os) { *os << m.ano << "-" << (m.mes < 10 ? "0" : "") << m.mes; }

// One month in each era the gates of the writers and the generators separate, and a recent one.
const Mes kMeses[] = {
    {2011, 11},  // before 2012: C100 freight codes of 2011, no rate with four decimals, no H005 reason
    {2012, 3},   // 2012-01 to 2012-06: rates with four decimals, old payment codes
    {2012, 9},   // 2012-07 on: H005 reason, H010 IR value, H020, payment code 2
    {2013, 11},  // 2013-10 on: nine-digit coupon numbers (C405, C460)
    {2015, 6},   // 2014 on: block I of EFD Contribuições, Bahia C425 rule; 2015: block K in 9999
    {2016, 5},   // 2016 on: block K written
    {2017, 8},   // 2017 on: CEST in 0200, C176 tail, E113 key
    {2018, 6},   // 2018 on: K220 destination quantity, D100 municipalities, C100 freight codes of 2018
    {2019, 6},   // 2019 on: block B, C170 VL_ABAT_NT, C191; EFD Contribuições version 005 with M210 adjustments
    {2021, 3},   // 2020 on: 0002, C500 keys; EFD Contribuições version 006
    {2023, 6},   // 2023 on: K010
    {2026, 11},  // recent: version 020, 1310 CAP_TANQUE
};

inline std::vector<Mes> MesesDaEstrada() {
  const QString texto = qEnvironmentVariable("VIREO_ESTRADA_MESES").trimmed();
  if (texto.isEmpty()) return {std::begin(kMeses), std::end(kMeses)};
  std::vector<Mes> meses;
  for (const QString& m : texto.split(',', Qt::SkipEmptyParts)) {
    const QStringList partes = m.trimmed().split('-');
    if (partes.size() == 2) meses.push_back({partes[0].toInt(), partes[1].toInt()});
  }
  return meses;
}

inline vireo::demo_erp::Size TamanhoDaEstrada() {
  const QString t = qEnvironmentVariable("VIREO_ESTRADA_TAMANHO");
  if (t == "demo") return vireo::demo_erp::Size::Demo;
  if (t == "large") return vireo::demo_erp::Size::Large;
  return vireo::demo_erp::Size::Tiny;
}

// The checker's rule of the account codes (COD_CTA, 0500) the demo company leaves to the editor: from November 2017
// its EFD Contribuições files keep that refusal, which the save report names.
inline constexpr const char* kContasDoEditor = "conta_contabil";

// The demo's products have a nature of revenue (NATUREZARECEITA) only when monophasic (CST 04): the revenue of
// another product without contribution is kept in an M410/M810 with NAT_REC empty, which the checker refuses as a
// required field and the user completes in the ERP or the editor, as the generation's and the save's reports say.
inline bool NaturezaDoEditor(const conferencia::Falha& f) {
  return f.regra == "obrigatorio" && (f.reg == "M410" || f.reg == "M810") && f.campo == "NAT_REC";
}

// The lines of a written file, split in their fields.
inline std::vector<QStringList> LinhasDoArquivo(const QString& caminho) {
  std::vector<QStringList> linhas;
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
  while (!f.atEnd()) linhas.push_back(QString::fromLatin1(f.readLine()).trimmed().split('|'));
  return linhas;
}

inline QString TextoMes(const Mes& m) { return QString("%1-%2").arg(m.ano).arg(m.mes, 2, 10, QChar('0')); }

// --- driving the windows --------------------------------------------------------------------------------------

// Acts on windows as they show: each expected window is watched by a timer that the event loops of the commands
// (modal dialogs, progress pumping) run; a window that never shows is reported when the step ends.
class Roteiro {
 public:
  // A step that waits on a window nobody expected (a box outside the program's message helper, say) would
  // wait forever: after fifteen minutes the window in front is closed and the step reported.
  Roteiro() {
    FRelogio.start();
    QObject::connect(&FGuarda, &QTimer::timeout, [this] {
      if (FRelogio.elapsed() < 15 * 60 * 1000) return;
      if (QWidget* w = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "passo parado há quinze minutos na janela \"" << w->windowTitle().toStdString() << "\"";
        w->close();
        FRelogio.restart();
      }
    });
    FGuarda.start(1000);
  }
  ~Roteiro() { Encerrar(QString()); }

  void Quando(const QString& oQue, std::function<QWidget*()> procurar, std::function<void(QWidget&)> acao) {
    auto* timer = new QTimer;
    FPendentes.push_back({timer, oQue});
    QObject::connect(timer, &QTimer::timeout, [this, timer, procurar, acao] {
      QWidget* w = procurar();
      if (!w || !w->isVisible()) return;
      timer->stop();
      Retirar(timer);
      acao(*w);
    });
    timer->start(10);
  }

  // The end of a step: what was awaited and never showed is a failure.
  void Encerrar(const QString& passo) {
    FRelogio.restart();
    for (auto& [timer, oQue] : FPendentes) {
      if (!passo.isEmpty()) ADD_FAILURE() << passo.toStdString() << ": a janela não apareceu: " << oQue.toStdString();
      timer->stop();
      timer->deleteLater();
    }
    FPendentes.clear();
  }

 private:
  void Retirar(QTimer* timer) {
    for (auto it = FPendentes.begin(); it != FPendentes.end(); ++it)
      if (it->first == timer) {
        FPendentes.erase(it);
        break;
      }
    timer->deleteLater();
  }
  std::vector<std::pair<QTimer*, QString>> FPendentes;
  QTimer FGuarda;
  QElapsedTimer FRelogio;
};

template <class T>
std::function<QWidget*()> JanelaDoTipo() {
  return [] () -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
  };
}

// The TXT viewer the editors show after "Salvar arquivo"; the EFD Contribuições editor bears the same caption.
inline std::function<QWidget*()> Visualizador(const QString& titulo) {
  return [titulo]() -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == titulo && !dynamic_cast<TFrmArquivoSpeedFiscalICMS*>(w) &&
          !dynamic_cast<TFrmArquivoSpeedFiscalPISCOFINS*>(w))
        return w;
    return nullptr;
  };
}

// Brings the tab that holds `w` (and every tab around it) to the front, as the user clicks through them.
inline void MostrarAba(QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget())
    if (auto* pilha = qobject_cast<QStackedWidget*>(p->parentWidget()))
      if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) abas->setCurrentWidget(p);
}

// Every message box the road shows: the questions the user answers with Yes, the others kept for the test.
class Mensagens {
 public:
  Mensagens() {
    FAnterior = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
      Lista.push_back(r);
      static const QStringList kSim = {QString::fromUtf8("Excluir registros do cupom fiscal existentes ?"),
                                       QString::fromUtf8("Tem certeza em recalcular o bloco E."),
                                       QString::fromUtf8("Tem certeza em recalcular o bloco M.")};
      if (r.Buttons == TMsgButtons::YesNo) return kSim.contains(r.Text) ? int(mrYes) : int(mrNo);
      return int(mrOk);
    });
  }
  ~Mensagens() { SetMessageBoxHook(FAnterior); }

  // The boxes since the last call: an error fails the step; a warning (the generation's report of the ERP values
  // it fitted, for one) is shown in the output and the road goes on, as the user does.
  QStringList Desde(const QString& passo) {
    QStringList textos;
    for (size_t k = FVistas; k < Lista.size(); ++k) {
      const TMessageBoxRequest& r = Lista[k];
      textos << r.Text;
      if (r.Icon == TMsgIcon::Error)
        ADD_FAILURE() << passo.toStdString() << ": " << r.Caption.toStdString() << ": " << r.Text.toStdString();
      else if (r.Icon == TMsgIcon::Warning)
        std::printf("aviso em %s: %s\n", qPrintable(passo), qPrintable(r.Text));
    }
    FVistas = Lista.size();
    return textos;
  }

  std::vector<TMessageBoxRequest> Lista;

 private:
  TMessageBoxHook FAnterior;
  size_t FVistas = 0;
};

// Cents of an amount as the files write it: half up (away from zero).
inline int64_t CentavosNoArquivo(Currency c) { return (c.raw() >= 0 ? c.raw() + 50 : c.raw() - 50) / 100; }

inline QString Dinheiro(Currency c) {
  const int64_t centavos = CentavosNoArquivo(c);
  const int64_t a = centavos < 0 ? -centavos : centavos;
  return QString("%1%2,%3").arg(centavos < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QChar('0'));
}

// --- the road ------------------------------------------------------------------------------------------------

const char* const kErpConn = "estrada_erp";
const char* const kSpedConn = "estrada_sped";

class Estrada : public ::testing::TestWithParam<Mes> {
 protected:
  void SetUp() override {
    VIREO_REQUIRE_SERVER();
    mes = GetParam();
    CriarBancos();
    if (HasFatalFailure()) return;
    AntesDoPrograma();
    if (HasFatalFailure()) return;
    AbrirPrograma();
  }

  // What a road changes in the databases before the program starts (and reads the company's row at login).
  virtual void AntesDoPrograma() {}

  void TearDown() override {
    if (!tempos.isEmpty()) std::printf("%s: %s\n", qPrintable(TextoMes(mes)), qPrintable(tempos.join(", ")));
    FecharPrograma();
    for (const QString& banco : speds) vireo::test::dropDatabase(banco, kSpedConn);
    if (!erp.isEmpty()) vireo::test::dropDatabase(erp, kErpConn);
    for (const char* conexao : {kErpConn, kSpedConn}) {
      QSqlDatabase::database(conexao, false).close();
      QSqlDatabase::removeDatabase(conexao);
    }
  }

  // The demo ERP of the month (seed 1 unless VIREO_DEMO_SEED says), its fiscal printer's files and an empty SPED
  // database.
  void CriarBancos() {
    CriarErp();
    if (HasFatalFailure()) return;
    CriarSped();
  }

  // The demo ERP's size: the road's setting, unless a road asks for its own.
  virtual vireo::demo_erp::Size Tamanho() const { return TamanhoDaEstrada(); }

  void CriarErp() {
    vireo::demo_erp::Options opcoes;
    opcoes.size = Tamanho();
    const int semente = qEnvironmentVariableIntValue("VIREO_DEMO_SEED");
    opcoes.seed = semente > 0 ? semente : 1;
    opcoes.year = mes.ano;
    opcoes.month = mes.mes;
    vireo::demo_erp::ImpressoraFiscal impressora;
    opcoes.impressora = &impressora;
    erp = shelltest::CreateErp(kErpConn, opcoes, "estrada_erp");
    arquivosECF = vireo::demo_erp::GravarArquivosECF(impressora, ecf.path().toStdString());
    ASSERT_FALSE(arquivosECF.empty());
  }

  // An empty SPED database, the one the program opens next (`nome` tells apart the several a test may make).
  void CriarSped(const QString& nome = "estrada_sped") {
    QSqlDatabase::database(kSpedConn, false).close();
    sped = shelltest::CreateSped(kSpedConn, nome);
    speds << sped;
  }

  // The ini files on the databases, the main window and the login.
  void AbrirPrograma() {
    ASSERT_TRUE(programa.isValid());
    const QString pastaSaida = qEnvironmentVariable("VIREO_ESTRADA_PASTA");
    resultados = pastaSaida.isEmpty() ? temporaria.path() : pastaSaida;
    QDir().mkpath(resultados);
    shelltest::WriteIniFiles(programa.path(), erp, sped);
    janela = std::make_unique<TFrmSPED>(programa.path());
    janela->FormCreate();
    ASSERT_TRUE(shelltest::Entrar(janela.get()));
    janela->AposLogin();
    mensagens.Desde("entrada");
    relogio.start();
  }

  void FecharPrograma() { janela.reset(); }

  TDateTime Inicio() const { return EncodeDate(mes.ano, mes.mes, 1); }
  int Ordem() const {
    int k = 0;
    for (const Mes& m : kMeses) {
      if (m.ano == mes.ano && m.mes == mes.mes) return k;
      ++k;
    }
    return mes.mes;
  }
  // Profile A and B take turns, and so do the two CF-e SAT forms, so both imports and both forms are walked.
  int Perfil() const { return Ordem() % 2; }
  virtual bool SatConsolidado() const { return Ordem() / 2 % 2 == 1; }

  // The user clicks the filing's row in the list.
  void Selecionar(int filing) {
    if (FilingAtual() != filing) {
      EXPECT_TRUE(janela->qryRegistro0000->Locate("Registro0000Id", filing)) << "escrituração " << filing;
    }
  }

  int FilingAtual() const {
    Dataset& lista = *janela->qryRegistro0000;
    return lista.Active() && !lista.IsEmpty() ? lista.FieldByName("Registro0000Id").AsInteger() : 0;
  }

  // "Gerar EFD Fiscal": period, profile, C170, inventory at the end of the period; block K follows the company.
  int GerarEFDFiscal() {
    roteiro.Quando("geração do EFD ICMS/IPI", JanelaDoTipo<TFrmSPEDFiscalGeracao>(), [this](QWidget& w) {
      auto& d = static_cast<TFrmSPEDFiscalGeracao&>(w);
      d.dbdDataInicial->SetValue(Inicio());
      d.dbdDataInicialExit();
      d.cbxFinalidade->setCurrentIndex(0);
      d.cbxPerfil->setCurrentIndex(Perfil());
      d.cbxPeriodoApuracaoIPI->setCurrentIndex(0);
      d.cbxGerarC170->setChecked(true);
      d.ckbCupomFiscal->setChecked(true);
      d.ckbCupomSATConsolidado->setChecked(SatConsolidado());
      d.dbcInventario->SetValue("1");
      roteiro.Quando("inventário", JanelaDoTipo<TFrmInventario>(), [](QWidget& i) {
        auto& inv = static_cast<TFrmInventario&>(i);
        inv.dbcMotivoInventario->SetValue("01");
        inv.pnbConfirmar->click();
      });
      d.pnbConfirmar->click();
      if (d.isVisible()) {
        ADD_FAILURE() << "o diálogo de geração do EFD ICMS/IPI não aceitou as escolhas";
        d.reject();
      }
    });
    const int antes = FilingAtual();
    janela->btnEFDFiscal->click();
    roteiro.Encerrar("Gerar EFD Fiscal");
    Marcar("gerar ICMS/IPI");
    const QStringList textos = mensagens.Desde("Gerar EFD Fiscal");
    EXPECT_TRUE(textos.contains("Processo finalizado.")) << textos.join(" / ").toStdString();
    const int id = FilingAtual();
    return id != antes ? id : 0;
  }

  // "Gerar EFD Contribuições" with the company's choices and the coupon form asked for.
  int GerarEFDContribuicoes(const QString& indEscri, bool satConsolidado) {
    roteiro.Quando("geração do EFD Contribuições", JanelaDoTipo<TFrmSPEDContribuicaoGeracao>(),
                   [this, indEscri, satConsolidado](QWidget& w) {
                     auto& d = static_cast<TFrmSPEDContribuicaoGeracao&>(w);
                     d.dtpInicial->SetValue(Inicio());
                     d.dtpInicialExit();
                     d.dbcTipoEscrituracao->SetValue("0");
                     d.dbcTipoEscrituracaoChange();
                     d.dbcIND_ESCRI->SetValue(indEscri);
                     d.ckbCupomFiscal->setChecked(true);
                     d.ckbCupomSATConsolidado->setChecked(satConsolidado);
                     d.pnbConfirmar->click();
                     if (d.isVisible()) {
                       ADD_FAILURE() << "o diálogo de geração do EFD Contribuições não aceitou as escolhas";
                       d.reject();
                     }
                   });
    const int antes = FilingAtual();
    janela->btnEFDContribuicoes->click();
    roteiro.Encerrar("Gerar EFD Contribuições");
    Marcar("gerar Contribuições");
    mensagens.Desde("Gerar EFD Contribuições");
    const int id = FilingAtual();
    return id != antes ? id : 0;
  }

  // "Importar TXT (CF)": a fresh copy of the printer's files, picked through "...", all ticked; the coupons
  // already in the filing are replaced.
  void ImportarECF(int filing, const QString& passo) {
    // A folder of its own each time, as a user picks a new delivery of files: a step walked again would find the
    // earlier files in "Processado", which the import refuses to overwrite.
    QString pasta = QDir(temporaria.path()).filePath(passo);
    for (int vez = 2; QFileInfo::exists(pasta); ++vez) pasta = QDir(temporaria.path()).filePath(passo + QString::number(vez));
    QDir().mkpath(pasta);
    for (const std::string& nome : arquivosECF)
      QFile::copy(QDir(ecf.path()).filePath(QString::fromStdString(nome)),
                  QDir(pasta).filePath(QString::fromStdString(nome)));
    roteiro.Quando("importação", JanelaDoTipo<TFrmSpedImportarTXT>(), [pasta](QWidget& w) {
      auto& d = static_cast<TFrmSpedImportarTXT&>(w);
      auto anterior = TFrmSpedImportarTXT::SetSeletorPasta([pasta](QWidget*, const QString&) { return pasta; });
      d.btnSelecionar->click();
      TFrmSpedImportarTXT::SetSeletorPasta(std::move(anterior));
      for (int i = 0; i < d.ckbImportaTXT->count(); ++i) d.ckbImportaTXT->item(i)->setCheckState(Qt::Checked);
      d.pnbConfirmar->click();
      if (d.isVisible()) {
        ADD_FAILURE() << "o diálogo de importação não aceitou a pasta";
        d.reject();
      }
    });
    Selecionar(filing);
    janela->pBtnSPEDFiscalTXT->click();
    roteiro.Encerrar("Importar TXT (CF) " + passo);
    Marcar("importar");
    const QString relatorio = mensagens.Desde("Importar TXT (CF) " + passo).join('\n');
    // A file stays in its folder only when the import refused it, and said so.
    for (const QString& resto : QDir(pasta).entryList({"*.txt"}, QDir::Files))
      EXPECT_TRUE(relatorio.contains("Arquivos recusados") && relatorio.contains(QDir(pasta).filePath(resto)))
          << passo.toStdString() << ": " << resto.toStdString() << " não foi para \"Processado\" nem foi recusado";
  }

  void Recalcular(int filing, const QString& bloco) {
    Selecionar(filing);
    janela->pbtnRecalculoSPED->click();
    const QStringList textos = mensagens.Desde("Recalcular bloco " + bloco);
    Marcar("recalcular " + bloco);
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Operação efetuada com sucesso.")))
        << bloco.toStdString() << ": " << textos.join(" / ").toStdString();
  }

  // Adds the obligation of what E110 says is owed, as the user reads it from the E100 / E110 grid.
  void AdicionarE116(TFrmArquivoSpeedFiscalICMS& editor) {
    QPushButton* adicionar = editor.Botao("E116", "Adicionar");
    TDBGrid* apuracao = editor.Grade("E100");
    if (!adicionar || !apuracao || !apuracao->DataSet() || apuracao->DataSet()->IsEmpty()) {
      ADD_FAILURE() << "o editor não mostra a apuração do ICMS (E100 / E110)";
      return;
    }
    Dataset& e110 = *apuracao->DataSet();
    const QString valor = Dinheiro(e110.FieldByName("VL_ICMS_RECOLHER").AsCurrency() +
                                   e110.FieldByName("DEB_ESP").AsCurrency());
    const int proximo = mes.mes == 12 ? 1 : mes.mes + 1, anoVencimento = mes.mes == 12 ? mes.ano + 1 : mes.ano;
    const QString referencia = QString("%1%2").arg(mes.mes, 2, 10, QChar('0')).arg(mes.ano);
    obrigacao = QString("|%1|20%2%3|046-2|").arg(valor).arg(proximo, 2, 10, QChar('0')).arg(anoVencimento);
    referenciaObrigacao = "|" + referencia + "|";
    MostrarAba(adicionar);
    roteiro.Quando("cadastro do E116", JanelaDoTipo<TFrmCadastroICMSRegistro>(),
                   [=](QWidget& w) {
                     auto& d = static_cast<TFrmCadastroICMSRegistro&>(w);
                     editortest::Escolher(d, "COD_OR", "0");
                     editortest::Datar(d, "DT_VCTO", anoVencimento, proximo, 20);
                     editortest::Digitar(d, "VL_OR", valor);
                     editortest::Digitar(d, "COD_REC", "046-2");
                     editortest::Digitar(d, "MES_REF", referencia);
                     d.btnOk->click();
                     if (d.isVisible()) {
                       ADD_FAILURE() << "o cadastro do E116 não aceitou os valores";
                       d.reject();
                     }
                   });
    adicionar->click();
  }

  // "Editar": the editor opens on the filing; `antes` works on it, then "Salvar arquivo" and the viewer closed.
  void SalvarArquivo(int filing, const QString& viewer, std::function<void(QWidget&)> antes, const QString& nome) {
    bool salvou = false;
    const auto editor = [&]() -> QWidget* {
      if (QWidget* w = JanelaDoTipo<TFrmArquivoSpeedFiscalICMS>()()) return w;
      return JanelaDoTipo<TFrmArquivoSpeedFiscalPISCOFINS>()();
    };
    roteiro.Quando("editor", editor, [&](QWidget& w) {
      if (antes) antes(w);
      roteiro.Quando(viewer, Visualizador(viewer), [&](QWidget& v) {
        salvou = true;
        static_cast<QDialog&>(v).accept();
      });
      QPushButton* ok = nullptr;
      if (auto* icms = dynamic_cast<TFrmArquivoSpeedFiscalICMS*>(&w)) ok = icms->btnOk;
      else ok = static_cast<TFrmArquivoSpeedFiscalPISCOFINS&>(w).btnOk;
      ok->click();
      if (w.isVisible()) {
        ADD_FAILURE() << nome.toStdString() << ": \"Salvar arquivo\" não fechou o editor";
        static_cast<QDialog&>(w).reject();
      }
    });
    Selecionar(filing);
    janela->btnEditar->click();
    roteiro.Encerrar("Salvar arquivo " + nome);
    Marcar("salvar");
    gravacao = mensagens.Desde("Salvar arquivo " + nome).join('\n');
    EXPECT_TRUE(salvou) << nome.toStdString() << ": o arquivo não foi mostrado depois de salvo";
  }

  // The EFD ICMS/IPI filing of the month walked to its file: generated, the printer's files imported, block E
  // recalculated, the obligation added in the editor and saved. False when no filing was generated.
  // The ICMS to pay without an obligation is named by the generation's and the recalculation's reports, and no
  // longer by the save's once the obligation is added.
  bool CaminhoIcms() {
    size_t desde = mensagens.Lista.size();
    const int icms = GerarEFDFiscal();
    if (!icms) {
      ADD_FAILURE() << "a geração do EFD ICMS/IPI não criou a escrituração";
      return false;
    }
    aRecolherNaGeracao = ConferirAvisoE116("geração", desde, icms);
    ImportarECF(icms, "icms");
    desde = mensagens.Lista.size();
    Recalcular(icms, "E");
    ConferirAvisoE116("recálculo do bloco E", desde, icms);
    desde = mensagens.Lista.size();
    SalvarArquivo(
        icms, "Arquivo SPEDFiscal",
        [this](QWidget& w) { AdicionarE116(static_cast<TFrmArquivoSpeedFiscalICMS&>(w)); }, "icms");
    const QStringList gravacao = LinhasDosRelatorios(desde);
    EXPECT_TRUE(gravacao.filter("registro E116").isEmpty())
        << "o relatório da gravação ainda nomeia o E116 cadastrado:\n" << gravacao.join('\n').toStdString();
    return true;
  }

  // Every box shown from box `de` to box `ate` (its text and its details) proposes only what a user of the main window
  // can do: it quotes no command of a button the window keeps hidden, and, on an EFD Contribuições filing's walk
  // (`contribuicoes`), it does not propose to generate the filing again, which the window cannot do for that file;
  // every route it gives into the file's editor leads, in the editor as the edit command builds it, to a list and
  // button the editor shows, and it names no tab or button outside a route.
  void ConferirComandosPropostos(size_t de, size_t ate, bool contribuicoes, const QString& passo) const {
    std::unique_ptr<TDMSPEDFiscal> dmIcms;
    std::unique_ptr<TDMSPEDFiscal2> dmIcms2;
    std::unique_ptr<TDMSPEDPISCOFINS> dmContribuicoes;
    std::unique_ptr<QWidget> editor;
    if (contribuicoes) {
      dmContribuicoes = std::make_unique<TDMSPEDPISCOFINS>();
      editor = std::make_unique<TFrmArquivoSpeedFiscalPISCOFINS>(*dmContribuicoes, nullptr);
    } else {
      dmIcms = std::make_unique<TDMSPEDFiscal>();
      dmIcms2 = std::make_unique<TDMSPEDFiscal2>(*dmIcms);
      editor = std::make_unique<TFrmArquivoSpeedFiscalICMS>(*dmIcms, *dmIcms2);
    }
    QStringList ocultos;
    for (const QToolButton* b : janela->findChildren<QToolButton*>())
      if (!b->isVisibleTo(janela.get())) ocultos << QString(b->text()).remove('&');
    static const QRegularExpression gerar(QString::fromUtf8("\\bgere\\b"), QRegularExpression::CaseInsensitiveOption);
    for (size_t k = de; k < ate && k < mensagens.Lista.size(); ++k) {
      const TMessageBoxRequest& r = mensagens.Lista[k];
      for (const QString& linha : (r.Text + '\n' + r.Detalhes).split('\n')) {
        for (const QString& oculto : ocultos) {
          EXPECT_FALSE(linha.contains('"' + oculto + '"'))
              << passo.toStdString() << ": \"" << r.Caption.toStdString() << "\" propõe \"" << oculto.toStdString()
              << "\", que a janela não mostra: " << linha.toStdString();
        }
        if (contribuicoes) {
          EXPECT_FALSE(linha.contains(gerar))
              << passo.toStdString() << ": \"" << r.Caption.toStdString()
              << "\" propõe gerar de novo uma escrituração do EFD Contribuições: " << linha.toStdString();
        }
        for (const QString& falha : rotastest::ConferirRotas(*editor, linha))
          ADD_FAILURE() << passo.toStdString() << ": \"" << r.Caption.toStdString() << "\" propõe um caminho que o "
                        << "editor não oferece: " << falha.toStdString() << "\n" << linha.toStdString();
      }
    }
  }

  // The lines of the reports ("Relatório da geração", "da gravação", "da importação", "do recálculo") shown since
  // box `desde`.
  QStringList LinhasDosRelatorios(size_t desde) const {
    QStringList linhas;
    for (size_t k = desde; k < mensagens.Lista.size(); ++k)
      if (mensagens.Lista[k].Caption.startsWith(QString::fromUtf8("Relatório d")))
        linhas << mensagens.Lista[k].Detalhes.split('\n');
    return linhas;
  }

  // What the filing's E110 says is owed (VL_ICMS_RECOLHER + DEB_ESP, each as the file writes it: two decimals,
  // half up) is named, once, by the report of `passo` when it is above zero; otherwise no E116 is named.
  // Returns that amount in cents.
  int64_t ConferirAvisoE116(const char* passo, size_t desde, int filing) {
    QSqlQuery q(QSqlDatabase::database(kSpedConn));
    if (!q.exec(QString("SELECT CAST(COALESCE(VL_ICMS_RECOLHER, 0) AS CHAR), CAST(COALESCE(DEB_ESP, 0) AS CHAR) "
                        "FROM REGISTROE100 WHERE Registro0000Id = %1").arg(filing)) || !q.next()) {
      ADD_FAILURE() << passo << ": a escrituração não tem E100";
      return 0;
    }
    const int64_t centavos = CentavosNoArquivo(Currency::FromString(q.value(0).toString())) +
                             CentavosNoArquivo(Currency::FromString(q.value(1).toString()));
    const QStringList notas = LinhasDosRelatorios(desde).filter("registro E116");
    if (centavos == 0) {
      EXPECT_TRUE(notas.isEmpty()) << passo << ": sem ICMS a recolher e o relatório nomeia o E116:\n"
                                   << notas.join('\n').toStdString();
      return centavos;
    }
    const QString valor = Dinheiro(Currency::FromRaw(centavos * 100));
    if (notas.size() != 1) {
      ADD_FAILURE() << passo << ": o ICMS a recolher de " << valor.toStdString()
                    << " sem E116 não foi nomeado uma vez:\n" << notas.join('\n').toStdString();
      return centavos;
    }
    EXPECT_TRUE(notas[0].startsWith("registro E116, campo VL_OR, valor \"" + valor +
                                    QString::fromUtf8("\": obrigação a recolher não informada")) &&
                notas[0].contains(QString::fromUtf8("o validador recusa")) &&
                notas[0].contains(QString::fromUtf8("aba \"Bloco E\", \"Registro E100 / E110\", \"Registro E116\", "
                                                    "botão \"Adicionar\"")))
        << passo << ": " << notas[0].toStdString();
    return centavos;
  }

  // The EFD Contribuições filings, coupons consolidated (IND_ESCRI 1) and one by one (IND_ESCRI 2), each walked to
  // its file: generated, the printer's files imported, block M recalculated and saved; `salvo` gets the name of
  // each file saved.
  void CaminhoContribuicoes(const std::function<void(const QString&)>& salvo) {
    for (const auto& [indEscri, nome, satConsolidado] :
         {std::tuple(QString("1"), QString("contribuicoes_consolidado"), true),
          std::tuple(QString("2"), QString("contribuicoes_individual"), false)}) {
      size_t desde = mensagens.Lista.size();
      const int id = GerarEFDContribuicoes(indEscri, satConsolidado);
      EXPECT_GT(id, 0) << nome.toStdString() << ": a geração não criou a escrituração";
      if (!id) continue;
      ConferirAvisoContas(nome + ": geração", desde, QString());
      const size_t geracao = desde;
      ImportarECF(id, nome);
      const size_t recalculo = mensagens.Lista.size();
      Recalcular(id, "M");
      desde = mensagens.Lista.size();
      SalvarArquivo(id, QString::fromUtf8("Arquivo EFD-Contribuições"), nullptr, nome);
      const QStringList escritos = QDir(QDir(programa.path()).filePath("SpedFiscal/PISCOFINS"))
                                       .entryList({"*.txt"}, QDir::Files, QDir::Time);
      if (!escritos.isEmpty()) {
        const QString arquivo = QDir(programa.path()).filePath("SpedFiscal/PISCOFINS/" + escritos.first());
        ConferirAvisoContas(nome + ": gravação", desde, arquivo);
        ConferirAvisoNatureza(nome, geracao, recalculo, desde, arquivo);
      }
      salvo(nome);
    }
  }

  // The demo company is on the non-cumulative regime and fills no account code: from the period of November 2017
  // the report of a step names, once, the registers without COD_CTA and the missing 0500 (those of the file at
  // `arquivo` when given, with the lines the checker fails for it); before, nothing, and the checker fails none.
  void ConferirAvisoContas(const QString& passo, size_t desde, const QString& arquivo) {
    const QStringList notas =
        LinhasDosRelatorios(desde).filter(QRegularExpression(QString::fromUtf8("^Contas contábeis do arquivo: ")));
    if (mes.ano * 100 + mes.mes < 201711) {
      EXPECT_TRUE(notas.isEmpty()) << passo.toStdString() << ": período anterior a novembro de 2017:\n"
                                   << notas.join('\n').toStdString();
      if (!arquivo.isEmpty()) {
        EXPECT_EQ(SemContaNoArquivo(arquivo).toStdString(), "") << passo.toStdString() << ": o conferidor recusa";
      }
      return;
    }
    ASSERT_EQ(notas.size(), 1) << passo.toStdString() << ": as contas contábeis ausentes não foram nomeadas uma vez";
    EXPECT_TRUE(notas[0].contains(QString::fromUtf8("o arquivo não traz o plano de contas (0500)")) &&
                notas[0].contains(QString::fromUtf8("no regime não cumulativo")))
        << passo.toStdString() << ": " << notas[0].toStdString();
    if (arquivo.isEmpty()) return;
    const QString semConta = SemContaNoArquivo(arquivo);
    EXPECT_TRUE(notas[0].startsWith(QString::fromUtf8("Contas contábeis do arquivo: conta analítica (COD_CTA) não "
                                                      "informada em ") + semConta + "; "))
        << passo.toStdString() << ": o arquivo tem " << semConta.toStdString() << "\n" << notas[0].toStdString();
  }

  // An M410/M810 of the file with NAT_REC empty is named by the save's report, with where to mend it, and its
  // products by the generation's and the recalculation's; a file without one is named by none.
  void ConferirAvisoNatureza(const QString& nome, size_t geracao, size_t recalculo, size_t gravacao,
                             const QString& arquivo) {
    SCOPED_TRACE(nome.toStdString());
    QSet<QString> vazios;  // M410, M810
    for (const conferencia::Falha& f : conferencia::ConferirArquivo(arquivo.toStdString()).falhas)
      if (NaturezaDoEditor(f)) vazios << QString::fromStdString(f.reg);
    const auto nomeados = [this](size_t de, size_t ate) {
      QStringList linhas;
      for (size_t k = de; k < ate && k < mensagens.Lista.size(); ++k)
        if (mensagens.Lista[k].Caption.startsWith(QString::fromUtf8("Relatório d")))
          linhas << mensagens.Lista[k].Detalhes.split('\n').filter(", campo NAT_REC: ");
      return linhas.join('\n');
    };
    const QString naGravacao = nomeados(gravacao, mensagens.Lista.size());
    for (const auto& [reg, total] : {std::pair{"M410", "M400"}, std::pair{"M810", "M800"}}) {
      SCOPED_TRACE(reg);
      const QStringList doRegistro = naGravacao.split('\n').filter(QString("registro %1, campo NAT_REC").arg(reg));
      if (!vazios.contains(reg)) {
        EXPECT_TRUE(doRegistro.isEmpty()) << doRegistro.join('\n').toStdString();
        continue;
      }
      ASSERT_EQ(doRegistro.size(), 1) << "o relatório da gravação não nomeia o NAT_REC vazio uma vez:\n"
                                      << LinhasDosRelatorios(gravacao).join('\n').toStdString();
      EXPECT_TRUE(doRegistro[0].contains(QString::fromUtf8("campo obrigatório vazio")) &&
                  doRegistro[0].contains("NATUREZARECEITA") &&
                  doRegistro[0].contains(
                      QString::fromUtf8("\"Registro %1\", \"Registro %2\", botão \"Editar\"").arg(total, reg)))
          << doRegistro[0].toStdString();
    }
    // The products whose revenue they hold, by the commands that built block M.
    for (const QString& produtos : {nomeados(geracao, recalculo), nomeados(recalculo, gravacao)})
      EXPECT_EQ(produtos.contains(QString::fromUtf8("receita sem natureza da receita")), !vazios.isEmpty())
          << "os produtos sem natureza da receita e o arquivo não concordam:\n" << produtos.toStdString();
  }

  // "C170 (12 linhas; a primeira é a linha 40), M410 (1 linha; a primeira é a linha 900)": the lines of the EFD
  // Contribuições file at `arquivo` the checker fails for their missing account, per register in the order the file
  // first carries them, each with its first line.
  static QString SemContaNoArquivo(const QString& arquivo) {
    QStringList ordem;
    QHash<QString, std::pair<int, int>> quantos;  // lines, first line
    for (const conferencia::Falha& f : conferencia::ConferirArquivo(arquivo.toStdString()).falhas) {
      if (f.regra != kContasDoEditor) continue;
      const QString reg = QString::fromStdString(f.reg);
      if (!quantos.contains(reg)) {
        ordem << reg;
        quantos[reg].second = f.linha;
      }
      ++quantos[reg].first;
    }
    QStringList partes;
    for (const QString& reg : ordem) {
      const auto [n, primeira] = quantos[reg];
      partes << QString::fromUtf8("%1 (%2 %3; a primeira é a linha %4)")
                    .arg(reg)
                    .arg(n)
                    .arg(n == 1 ? "linha" : "linhas")
                    .arg(primeira);
    }
    return partes.join(", ");
  }

  // Moves the file just written to the results under `nome` and reads it with the checker; `arquivo` gets its
  // path (empty when none was written).
  conferencia::Resultado Ler(const QString& subpasta, const QString& nome, QString& arquivo) {
    arquivo.clear();
    conferencia::Resultado r;
    const QDir saida(QDir(programa.path()).filePath(subpasta));
    const QStringList escritos = saida.entryList({"*.txt"}, QDir::Files, QDir::Time);
    if (escritos.isEmpty()) {
      ADD_FAILURE() << nome.toStdString() << ": nenhum arquivo em " << saida.path().toStdString();
      return r;
    }
    const QString destino = QDir(resultados).filePath(TextoMes(mes) + "_" + nome + ".txt");
    QFile::remove(destino);
    if (!QFile::rename(saida.filePath(escritos.first()), destino)) {
      ADD_FAILURE() << nome.toStdString() << ": não foi possível mover o arquivo para " << destino.toStdString();
      return r;
    }
    arquivo = destino;
    return conferencia::ConferirArquivo(destino.toStdString());
  }

  std::string Titulo(const QString& nome, const conferencia::Resultado& r) const {
    return TextoMes(mes).toStdString() + " " + nome.toStdString() + " (" + conferencia::NomeDoTipo(r.tipo) +
           "): " + std::to_string(r.linhas) + " linhas, " + std::to_string(r.falhas.size()) + " falha(s)";
  }

  // The file just written passes the checker but for the account codes the demo leaves to the editor, which the
  // save report names (ConferirAvisoContas); returns its path.
  QString Conferir(const QString& subpasta, const QString& nome) {
    QString arquivo;
    conferencia::Resultado r = Ler(subpasta, nome, arquivo);
    if (arquivo.isEmpty()) return arquivo;
    const std::string titulo = Titulo(nome, r);
    std::printf("%s\n", titulo.c_str());
    std::erase_if(r.falhas, [](const conferencia::Falha& f) { return f.regra == kContasDoEditor || NaturezaDoEditor(f); });
    EXPECT_TRUE(r.falhas.empty()) << titulo << "\n" << r.Relatorio(3);
    return arquivo;
  }

  // The obligation the user added is in the written file (the checker alone would accept a file without it when
  // nothing is owed).
  void ConferirObrigacao(const QString& arquivo) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    ASSERT_FALSE(obrigacao.isEmpty()) << "o E116 não foi cadastrado";
    bool achou = false;
    while (!f.atEnd()) {
      const QString linha = QString::fromLatin1(f.readLine()).trimmed();
      achou |= linha.startsWith("|E116|") && linha.contains(obrigacao) && linha.endsWith(referenciaObrigacao);
    }
    EXPECT_TRUE(achou) << "o E116 cadastrado no editor (" << obrigacao.toStdString() << "..."
                       << referenciaObrigacao.toStdString() << ") não está no arquivo " << arquivo.toStdString();
  }

  // How long each step took, printed at the end of the month.
  void Marcar(const QString& passo) {
    tempos << QString("%1 %2 s").arg(passo).arg(relogio.restart() / 1000.0, 0, 'f', 1);
  }

  Mes mes{};
  QElapsedTimer relogio;
  QStringList tempos;
  QTemporaryDir programa, ecf, temporaria;
  QString resultados, erp, sped;
  QStringList speds;  // every SPED database made
  QString gravacao;  // what the last "Salvar arquivo" showed (its end-of-save report, when there is one)
  QString obrigacao, referenciaObrigacao;  // VL_OR, DT_VCTO, COD_REC and MES_REF of the E116 the road adds
  int64_t aRecolherNaGeracao = 0;          // cents of ICMS the generated E110 owes
  std::vector<std::string> arquivosECF;
  Mensagens mensagens;
  Roteiro roteiro;
  std::unique_ptr<TFrmSPED> janela;
};

}  // namespace estrada
