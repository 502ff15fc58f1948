// A server that drops every link of the program in the middle of a command: the command leaves nothing of itself
// behind and says in Portuguese that the connection was lost, and the same command run again in the same program
// gives what a clean run gives. The links are dropped from the server itself, while it runs a statement of the
// command (a trigger holds that statement until a second connection has killed every connection of the program,
// the SPED one and the ERP one).
#include "TestServer.h"
#include "app/LoginTestSupport.h"
#include "app/ShellTestSupport.h"
#include "app/UAcesso.h"
#include "app/uFrmSPED.h"
#include "demo_erp/ArquivosECF.h"
#include "demo_erp/DemoErp.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"
#include "import_ecf/USpedImportarTXT.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_contribuicoes/uFrmSPEDContribuicaoGeracao.h"
#include "store_icms_ipi/uFrmSPEDFiscalGeracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const char* const kErpConn = "queda_erp";
const char* const kSpedConn = "queda_sped";
const QString kQueda = QString::fromUtf8("Houve uma queda de conexão com o banco de dados");

QSqlQuery Exec(const char* conn, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(conn));
    if (!q.exec(sql))
        throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    return q;
}

int Valor(const char* conn, const QString& sql)
{
    QSqlQuery q = Exec(conn, sql);
    return q.next() ? q.value(0).toInt() : 0;
}

// Drops every link of the program once the server holds the `n`-th row written to a table: a trigger on the table
// sleeps on that row, and a thread of the test kills the program's connections as soon as it sees the sleep.
class Derrubada {
public:
    Derrubada(const QString& erp, const QString& sped, QList<int> daTeste) : FErp(erp), FSped(sped), FTeste(daTeste)
    {
        // Not rolled back with the command's transaction: the row that falls is counted once.
        Exec(kSpedConn, "CREATE TABLE IF NOT EXISTS queda_ctl (restam INT NOT NULL, vistas INT NOT NULL) ENGINE=MyISAM");
    }
    ~Derrubada() { Desarmar(); }

    // `evento` INSERT or UPDATE; `n` 0 only counts the rows (Vistas).
    void Armar(const QString& tabela, const QString& evento, int n)
    {
        Desarmar();
        Exec(kSpedConn, "DELETE FROM queda_ctl");
        Exec(kSpedConn, QString("INSERT INTO queda_ctl VALUES (%1, 0)").arg(n));
        Exec(kSpedConn, QString("CREATE TRIGGER queda BEFORE %1 ON `%2` FOR EACH ROW BEGIN "
                                "UPDATE queda_ctl SET vistas = vistas + 1, restam = restam - 1; "
                                "IF (SELECT restam FROM queda_ctl) = 0 THEN DO SLEEP(30); END IF; END")
                            .arg(evento, tabela));
        FCaiu = false;
        FParar = false;
        FVigia = std::thread([this] { Vigiar(); });
    }

    void Desarmar()
    {
        FParar = true;
        if (FVigia.joinable())
            FVigia.join();
        Exec(kSpedConn, "DROP TRIGGER IF EXISTS queda");
    }

    // Drops the links at once, while the program is idle.
    void Agora()
    {
        QSqlDatabase db = QSqlDatabase::database(kSpedConn);
        Derrubar(db);
    }

    int Vistas() const { return Valor(kSpedConn, "SELECT vistas FROM queda_ctl"); }
    bool Caiu() const { return FCaiu; }

private:
    void Vigiar()
    {
        const QString nome = "queda_vigia";
        {
            QSqlDatabase db = vireo::test::openConnection(nome);
            QSqlQuery q(db);
            while (!FParar && !FCaiu) {
                q.exec(QString("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE STATE = 'User sleep' AND "
                               "DB = '%1'").arg(FSped));
                if (q.next() && q.value(0).toInt() > 0) {
                    Derrubar(db);
                    FCaiu = true;
                }
                QThread::msleep(2);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }

    // Kills every connection to the test's databases but the test's own.
    void Derrubar(QSqlDatabase& db)
    {
        QStringList teste;
        for (int id : FTeste)
            teste << QString::number(id);
        QSqlQuery q(db);
        q.exec(QString("SELECT ID FROM information_schema.PROCESSLIST WHERE DB IN ('%1', '%2') AND ID NOT IN (%3) AND "
                       "ID <> CONNECTION_ID()").arg(FErp, FSped, teste.join(',')));
        QList<qint64> ids;
        while (q.next())
            ids << q.value(0).toLongLong();
        for (qint64 id : ids)
            QSqlQuery(db).exec(QString("KILL CONNECTION %1").arg(id));
    }

    QString FErp, FSped;
    QList<int> FTeste;
    std::thread FVigia;
    std::atomic<bool> FParar{false}, FCaiu{false};
};

// Acts on a window once it shows (the commands' modal loops and the progress window run the timer); the timers
// still waiting when a command ends go with `dono`.
void Quando(QObject* dono, std::function<QWidget*()> procurar, std::function<void(QWidget&)> acao)
{
    auto* timer = new QTimer(dono);
    QObject::connect(timer, &QTimer::timeout, [timer, procurar, acao] {
        QWidget* w = procurar();
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        acao(*w);
    });
    timer->start(5);
}

template <class T>
std::function<QWidget*()> Janela()
{
    return []() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible())
                return t;
        return nullptr;
    };
}

// Where the links fall: on the n-th row the command writes to a table (INSERT or UPDATE; 0: the last one), or
// with no table while the program is idle, just before the command.
struct Ponto {
    const char* tabela;
    const char* evento;
    int n;
};

class QuedaConexaoTest : public ::testing::Test {
public:
    void SetUp() override
    {
        VIREO_REQUIRE_SERVER();
        vireo::demo_erp::Options opcoes;
        opcoes.size = vireo::demo_erp::Size::Tiny;
        opcoes.seed = 1;
        opcoes.year = 2019;
        opcoes.month = 6;
        opcoes.impressora = &impressora;
        erp = shelltest::CreateErp(kErpConn, opcoes, "queda_erp");
        arquivosECF = vireo::demo_erp::GravarArquivosECF(impressora, ecf.path().toStdString());
        sped = shelltest::CreateSped(kSpedConn, "queda_sped");
        shelltest::WriteIniFiles(programa.path(), erp, sped);
        queda = std::make_unique<Derrubada>(erp, sped,
                                            QList<int>{Valor(kErpConn, "SELECT CONNECTION_ID()"),
                                                       Valor(kSpedConn, "SELECT CONNECTION_ID()")});
        janela = std::make_unique<TFrmSPED>(programa.path());
        janela->FormCreate();
        ASSERT_TRUE(shelltest::Entrar(janela.get()));
        janela->AposLogin();
    }

    void TearDown() override
    {
        queda.reset();
        janela.reset();
        for (const auto& [banco, conexao] : {std::pair(erp, kErpConn), std::pair(sped, kSpedConn)}) {
            if (!banco.isEmpty())
                vireo::test::dropDatabase(banco, conexao);
            QSqlDatabase::database(conexao, false).close();
            QSqlDatabase::removeDatabase(conexao);
        }
    }

    // The register tables of the SPED database.
    QStringList Tabelas() const
    {
        QSqlQuery q = Exec(kSpedConn, QString("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                              "'%1' AND TABLE_NAME NOT IN ('PARAMETRO', 'queda_ctl')").arg(sped));
        QStringList nomes;
        while (q.next())
            nomes << q.value(0).toString();
        return nomes;
    }

    // Every stored row of every SPED table, keys and the generation's time stamp left out, sorted.
    std::map<QString, QStringList> Retrato()
    {
        std::map<QString, QStringList> r;
        for (const QString& t : Tabelas()) {
            QSqlQuery q = Exec(kSpedConn, "SELECT * FROM `" + t + "`");
            QStringList linhas;
            while (q.next()) {
                QStringList valores;
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i) {
                    const QString c = rec.fieldName(i);
                    if (c.endsWith("Id", Qt::CaseInsensitive) || c == "DATACADASTRO")
                        continue;
                    valores << c + "=" + (q.value(i).isNull() ? QString("NULL") : q.value(i).toString());
                }
                linhas << valores.join('|');
            }
            if (linhas.isEmpty())
                continue;
            linhas.sort();
            r[t] = linhas;
        }
        return r;
    }

    void Esvaziar()
    {
        for (const QString& t : Tabelas())
            Exec(kSpedConn, "DELETE FROM `" + t + "`");
        for (const char* sub : {"SPEDFiscal", "SpedFiscal"})
            QDir(QDir(programa.path()).filePath(sub)).removeRecursively();
        janela->AplicarFiltros(false);
    }

    int FilingAtual() const
    {
        Dataset& lista = *janela->qryRegistro0000;
        return lista.Active() && !lista.IsEmpty() ? lista.FieldByName("Registro0000Id").AsInteger() : 0;
    }

    void GerarEFDFiscal()
    {
        Quando(pendentes.get(), Janela<TFrmSPEDFiscalGeracao>(), [](QWidget& w) {
            auto& d = static_cast<TFrmSPEDFiscalGeracao&>(w);
            d.dbdDataInicial->SetValue(EncodeDate(2019, 6, 1));
            d.dbdDataInicialExit();
            d.cbxGerarC170->setChecked(true);
            d.ckbCupomFiscal->setChecked(true);
            d.dbcInventario->SetValue("0");
            d.pnbConfirmar->click();
        });
        janela->btnEFDFiscal->click();
        pendentes = std::make_unique<QObject>();
    }

    void GerarEFDContribuicoes()
    {
        Quando(pendentes.get(), Janela<TFrmSPEDContribuicaoGeracao>(), [](QWidget& w) {
            auto& d = static_cast<TFrmSPEDContribuicaoGeracao&>(w);
            d.dtpInicial->SetValue(EncodeDate(2019, 6, 1));
            d.dtpInicialExit();
            d.dbcTipoEscrituracao->SetValue("0");
            d.dbcTipoEscrituracaoChange();
            d.dbcIND_ESCRI->SetValue("2");
            d.ckbCupomFiscal->setChecked(true);
            d.pnbConfirmar->click();
        });
        janela->btnEFDContribuicoes->click();
        pendentes = std::make_unique<QObject>();
    }

    void ImportarECF()
    {
        static int vez = 0;
        const QString pasta = QDir(temporaria.path()).filePath(QString::number(++vez));
        QDir().mkpath(pasta);
        for (const std::string& nome : arquivosECF)
            QFile::copy(QDir(ecf.path()).filePath(QString::fromStdString(nome)),
                        QDir(pasta).filePath(QString::fromStdString(nome)));
        Quando(pendentes.get(), Janela<TFrmSpedImportarTXT>(), [pasta](QWidget& w) {
            auto& d = static_cast<TFrmSpedImportarTXT&>(w);
            auto anterior = TFrmSpedImportarTXT::SetSeletorPasta([pasta](QWidget*, const QString&) { return pasta; });
            d.btnSelecionar->click();
            TFrmSpedImportarTXT::SetSeletorPasta(std::move(anterior));
            for (int i = 0; i < d.ckbImportaTXT->count(); ++i)
                d.ckbImportaTXT->item(i)->setCheckState(Qt::Checked);
            d.pnbConfirmar->click();
        });
        janela->pBtnSPEDFiscalTXT->click();
        pendentes = std::make_unique<QObject>();
    }

    void Recalcular() { janela->pbtnRecalculoSPED->click(); }

    // "Editar", then "Salvar arquivo"; when the save fails and `entre` is given, `entre` runs and the user clicks
    // "Salvar arquivo" again in the same editor.
    void SalvarArquivo() { SalvarArquivo(std::function<void()>()); }
    void SalvarArquivo(const std::function<void()>& entre)
    {
        Quando(
            pendentes.get(),
            [] () -> QWidget* {
                if (QWidget* w = Janela<TFrmArquivoSpeedFiscalICMS>()())
                    return w;
                return Janela<TFrmArquivoSpeedFiscalPISCOFINS>()();
            },
            [this, entre](QWidget& w) {
                // The viewer of the written file is closed as soon as it shows.
                auto fecharVisualizador = [this, &w] {
                    Quando(
                        pendentes.get(),
                        [&w]() -> QWidget* {
                            for (QWidget* v : QApplication::topLevelWidgets())
                                if (v != &w && v->isVisible() && qobject_cast<QDialog*>(v) &&
                                    v->windowTitle().startsWith("Arquivo "))
                                    return v;
                            return nullptr;
                        },
                        [](QWidget& v) { static_cast<QDialog&>(v).accept(); });
                };
                auto* icms = dynamic_cast<TFrmArquivoSpeedFiscalICMS*>(&w);
                QPushButton* salvar = icms ? icms->btnOk : static_cast<TFrmArquivoSpeedFiscalPISCOFINS&>(w).btnOk;
                fecharVisualizador();
                salvar->click();
                if (w.isVisible() && entre) {
                    entre();
                    pendentes = std::make_unique<QObject>();
                    fecharVisualizador();
                    salvar->click();
                }
                if (w.isVisible())
                    static_cast<QDialog&>(w).reject();
            });
        janela->btnEditar->click();
        pendentes = std::make_unique<QObject>();
    }

    void Verificar(const std::function<void()>& comando, const Ponto& ponto, const std::function<void()>& preparar);

    // The files in the output folders, by name.
    std::map<QString, QByteArray> Arquivos() const
    {
        std::map<QString, QByteArray> r;
        for (const char* sub : {"SPEDFiscal/ICMS", "SpedFiscal/PISCOFINS"}) {
            const QDir pasta(QDir(programa.path()).filePath(sub));
            for (const QString& nome : pasta.entryList({"*.txt"}, QDir::Files))
                r[nome] = shelltest::ReadFile(pasta.filePath(nome));
        }
        return r;
    }

    vireo::demo_erp::ImpressoraFiscal impressora;
    std::vector<std::string> arquivosECF;
    QTemporaryDir programa, ecf, temporaria;
    QString erp, sped;
    std::unique_ptr<Derrubada> queda;
    std::unique_ptr<TFrmSPED> janela;
    std::unique_ptr<QObject> pendentes = std::make_unique<QObject>();
};

// The tables whose stored rows differ, with their row counts, or empty when both are the same.
std::string Diferencas(const std::map<QString, QStringList>& a, const std::map<QString, QStringList>& b)
{
    QStringList d;
    std::map<QString, int> tabelas;
    for (const auto& [t, l] : a)
        tabelas[t] = 1;
    for (const auto& [t, l] : b)
        tabelas[t] = 1;
    for (const auto& [t, _] : tabelas) {
        const QStringList la = a.count(t) ? a.at(t) : QStringList(), lb = b.count(t) ? b.at(t) : QStringList();
        if (la == lb)
            continue;
        QString primeira;
        for (int i = 0; i < std::max(la.size(), lb.size()) && primeira.isEmpty(); ++i)
            if (i >= la.size() || i >= lb.size() || la[i] != lb[i])
                primeira = (i < la.size() ? la[i] : QString("-")) + "\n    x " + (i < lb.size() ? lb[i] : QString("-"));
        d << QString("%1: %2 x %3 rows, first difference:\n    %4").arg(t).arg(la.size()).arg(lb.size()).arg(primeira);
    }
    return d.join('\n').toStdString();
}


// Runs `comando` once cleanly, keeping the rows it stored and the files it wrote; again with the links dropped at
// `ponto`, which must tell the user and leave the stored rows as they were before it; and once more, which must
// give the clean run's rows and files. `preparar` sets the state each run starts from.
void QuedaConexaoTest::Verificar(const std::function<void()>& comando, const Ponto& ponto,
                                 const std::function<void()>& preparar)
{
    preparar();
    if (ponto.tabela)
        queda->Armar(ponto.tabela, ponto.evento, -1);
    shelltest::MessageRecorder limpo(mrYes);
    comando();
    const int vistas = ponto.tabela ? queda->Vistas() : 0;
    queda->Desarmar();
    const auto esperado = Retrato();
    const auto arquivos = Arquivos();
    ASSERT_FALSE(esperado.empty());
    if (ponto.tabela) {
        ASSERT_GT(vistas, 0) << "the command wrote nothing to " << ponto.tabela << ": "
                             << limpo.Texts().join(" / ").toStdString();
    }

    preparar();
    const auto antes = Retrato();
    {
        shelltest::MessageRecorder caixas(mrYes);
        if (ponto.tabela)
            queda->Armar(ponto.tabela, ponto.evento, ponto.n > 0 ? ponto.n : vistas);
        else
            queda->Agora();
        comando();
        if (ponto.tabela) {
            EXPECT_TRUE(queda->Caiu());
        }
        queda->Desarmar();
        EXPECT_TRUE(std::any_of(caixas.Messages.begin(), caixas.Messages.end(),
                                [](const TMessageBoxRequest& r) { return r.Text.contains(kQueda); }))
            << caixas.Texts().join(" / ").toStdString();
        // Links dropped while idle may be found by the keep-alive tick before the command needs them: reported and
        // reopened, the command then runs whole.
        if (!ponto.tabela && antes != esperado && Diferencas(Retrato(), esperado).empty())
            return;
        EXPECT_EQ(Diferencas(Retrato(), antes), "") << "the command left part of its work";
    }
    shelltest::MessageRecorder depois(mrYes);
    comando();
    EXPECT_EQ(Diferencas(Retrato(), esperado), "") << depois.Texts().join(" / ").toStdString();
    EXPECT_EQ(Arquivos(), arquivos);
}

// The generations: the links fall in the middle of one, the user runs it again.
TEST_F(QuedaConexaoTest, GenerationRunAgainAfterALostConnectionGivesTheFilingOfACleanRun)
{
    struct Caso {
        const char* nome;
        void (QuedaConexaoTest::*gerar)();
        Ponto ponto;
    };
    const Caso casos[] = {
        {"ICMS/IPI, links dropped while idle", &QuedaConexaoTest::GerarEFDFiscal, {nullptr, nullptr, 0}},
        {"ICMS/IPI, the filing row", &QuedaConexaoTest::GerarEFDFiscal, {"REGISTRO0000", "INSERT", 1}},
        {"ICMS/IPI, the items' flush", &QuedaConexaoTest::GerarEFDFiscal, {"REGISTROC170", "INSERT", 3}},
        {"ICMS/IPI, the commit", &QuedaConexaoTest::GerarEFDFiscal, {"REGISTRO0000", "UPDATE", 0}},
        {"Contribuições, links dropped while idle", &QuedaConexaoTest::GerarEFDContribuicoes, {nullptr, nullptr, 0}},
        {"Contribuições, the filing row", &QuedaConexaoTest::GerarEFDContribuicoes, {"REGISTRO0000", "INSERT", 1}},
        {"Contribuições, the items' flush", &QuedaConexaoTest::GerarEFDContribuicoes, {"REGISTROC170", "INSERT", 3}},
        {"Contribuições, the commit", &QuedaConexaoTest::GerarEFDContribuicoes, {"REGISTRO0000", "UPDATE", 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Verificar([&] { (this->*c.gerar)(); }, c.ponto, [this] { Esvaziar(); });
        EXPECT_GT(FilingAtual(), 0);
    }
}

// The commands on a stored filing: the ECF import, the recalculation of block E or M and "Salvar arquivo".
TEST_F(QuedaConexaoTest, CommandOnAFilingRunAgainAfterALostConnectionGivesTheResultOfACleanRun)
{
    struct Caso {
        const char* nome;
        bool contribuicoes;
        void (QuedaConexaoTest::*comando)();
        Ponto ponto;
    };
    const Caso casos[] = {
        {"ECF import, EFD ICMS/IPI", false, &QuedaConexaoTest::ImportarECF, {"REGISTROC405", "INSERT", 2}},
        {"ECF import, EFD Contribuições", true, &QuedaConexaoTest::ImportarECF, {"REGISTROC405", "INSERT", 2}},
        {"ECF import, links dropped while idle", false, &QuedaConexaoTest::ImportarECF, {nullptr, nullptr, 0}},
        {"block E", false, &QuedaConexaoTest::Recalcular, {"REGISTROE100", "INSERT", 1}},
        {"block M", true, &QuedaConexaoTest::Recalcular, {"REGISTROM200", "INSERT", 1}},
        {"Salvar arquivo, EFD ICMS/IPI, the 9900 rows", false, &QuedaConexaoTest::SalvarArquivo,
         {"REGISTRO9900", "INSERT", 3}},
        {"Salvar arquivo, EFD Contribuições, the filing row", true, &QuedaConexaoTest::SalvarArquivo,
         {"REGISTRO0000", "UPDATE", 0}},
        {"Salvar arquivo, links dropped while idle", true, &QuedaConexaoTest::SalvarArquivo, {nullptr, nullptr, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Esvaziar();
        {
            shelltest::MessageRecorder geracao;
            if (c.contribuicoes)
                GerarEFDContribuicoes();
            else
                GerarEFDFiscal();
        }
        ASSERT_GT(FilingAtual(), 0);
        Verificar([&] { (this->*c.comando)(); }, c.ponto, [] {});
    }
}

// "Salvar arquivo" again in the editor that stayed open after the lost connection.
TEST_F(QuedaConexaoTest, SaveAgainInTheSameEditorAfterALostConnectionWritesTheFileOfACleanRun)
{
    for (const bool contribuicoes : {false, true}) {
        SCOPED_TRACE(contribuicoes ? "EFD Contribuições" : "EFD ICMS/IPI");
        Esvaziar();
        shelltest::MessageRecorder caixas(mrYes);
        if (contribuicoes)
            GerarEFDContribuicoes();
        else
            GerarEFDFiscal();
        ASSERT_GT(FilingAtual(), 0);
        SalvarArquivo();
        const auto esperado = Retrato();
        const auto arquivos = Arquivos();
        ASSERT_EQ(arquivos.size(), 1u);
        for (const auto& [nome, conteudo] : arquivos)
            QFile::remove(QDir(programa.path()).filePath(
                (contribuicoes ? "SpedFiscal/PISCOFINS/" : "SPEDFiscal/ICMS/") + nome));

        const size_t antes = caixas.Messages.size();
        queda->Armar("REGISTRO9900", "INSERT", 2);
        bool entre = false;
        SalvarArquivo([&] {
            entre = true;
            EXPECT_TRUE(queda->Caiu());
            queda->Desarmar();
            ASSERT_GT(caixas.Messages.size(), antes);
            EXPECT_TRUE(caixas.Messages.back().Text.contains(kQueda)) << caixas.Messages.back().Text.toStdString();
            EXPECT_EQ(Diferencas(Retrato(), esperado), "") << "the save left part of its work";
        });
        EXPECT_TRUE(entre) << "the save did not fail";
        EXPECT_EQ(Diferencas(Retrato(), esperado), "");
        EXPECT_EQ(Arquivos(), arquivos);
    }
}

} // namespace
