// A server that drops every link of the program in the middle of a command: the command leaves nothing of itself
// behind and says in Portuguese that the connection was lost, and the same command run again in the same program
// gives what a clean run gives. The links are dropped from the server itself, while it runs a statement of the
// command (a trigger holds that statement until a second connection has killed every connection of the program,
// the SPED one and the ERP one). The same holds when the server stops waiting for what another user keeps locked.
#include "SessaoRival.h"
#include "TestServer.h"
#include "app/LoginTestSupport.h"
#include "app/ShellTestSupport.h"
#include "app/UAcesso.h"
#include "app/uFrmSPED.h"
#include "app_common/uFrmProgresso.h"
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
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uFrmSPEDFiscalGeracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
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
                    // Told before the kills: the command goes on as soon as its link falls, and may ask at once.
                    FCaiu = true;
                    Derrubar(db);
                }
                QThread::msleep(2);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }

    // Kills every connection to the test's databases but the test's own; the one held by the trigger last, so that
    // when the command goes on every other link of the program is down already, as when the server stops.
    void Derrubar(QSqlDatabase& db)
    {
        QStringList teste;
        for (int id : FTeste)
            teste << QString::number(id);
        QSqlQuery q(db);
        q.exec(QString("SELECT ID FROM information_schema.PROCESSLIST WHERE DB IN ('%1', '%2') AND ID NOT IN (%3) AND "
                       "ID <> CONNECTION_ID() ORDER BY STATE = 'User sleep'").arg(FErp, FSped, teste.join(',')));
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
        ponte = pontes.filePath("mysqld.sock");
        ServidorDeVolta();
        TIniFile ini(QDir(programa.path()).filePath("QuordaEFD.ini"));
        for (const char* secao : {"ERP", "SPED"})
            ini.WriteString(secao, "Socket", ponte);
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
        shelltest::DropDatabases(kErpConn, erp, kSpedConn, sped);
    }

    // The register tables of the SPED database.
    QStringList Tabelas() const
    {
        QSqlQuery q = Exec(kSpedConn, QString("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                              "'%1' AND TABLE_NAME NOT IN ('PARAMETRO', 'queda_ctl', 'RIVAL_PESO')")
                                          .arg(sped));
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
        Quando(pendentes.get(), Janela<TFrmSPEDFiscalGeracao>(), [this](QWidget& w) {
            auto& d = static_cast<TFrmSPEDFiscalGeracao&>(w);
            d.dbdDataInicial->SetValue(EncodeDate(2019, 6, 1));
            d.dbdDataInicialExit();
            d.cbxGerarC170->setChecked(true);
            d.ckbCupomFiscal->setChecked(true);
            d.dbcInventario->SetValue("0");
            if (antesDeConfirmar)
                antesDeConfirmar();
            d.pnbConfirmar->click();
        });
        janela->btnEFDFiscal->click();
        pendentes = std::make_unique<QObject>();
    }

    void GerarEFDContribuicoes() { GerarContribuicoes("2"); }
    // The fiscal-printer coupons in the form `indEscri` names: 1 consolidated, 2 one by one.
    void GerarContribuicoes(const QString& indEscri)
    {
        Quando(pendentes.get(), Janela<TFrmSPEDContribuicaoGeracao>(), [indEscri](QWidget& w) {
            auto& d = static_cast<TFrmSPEDContribuicaoGeracao&>(w);
            d.dtpInicial->SetValue(EncodeDate(2019, 6, 1));
            d.dtpInicialExit();
            d.dbcTipoEscrituracao->SetValue("0");
            d.dbcTipoEscrituracaoChange();
            d.dbcIND_ESCRI->SetValue(indEscri);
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
    // The links fall as the next command's data module opens its datasets, after whatever the command does before
    // (a recalculation or an import opens again the links dropped while it was not running): at the first events
    // its progress window lets through once it says so. Armed while the returned object lives.
    // `antes` runs first (the server going out of reach).
    [[nodiscard]] std::unique_ptr<QObject> CairAoAbrir(const std::function<void()>& antes = {})
    {
        auto dono = std::make_unique<QObject>();
        VigiarAbertura(dono.get(), antes);
        return dono;
    }
    void VigiarAbertura(QObject* dono, const std::function<void()>& antes)
    {
        QMetaObject::invokeMethod(
            dono,
            [this, dono, antes] {
                if (FrmProgresso && FrmProgresso->Message() == QLatin1String("Abrindo datasets...")) {
                    if (antes)
                        antes();
                    queda->Agora();
                } else {
                    VigiarAbertura(dono, antes);  // on the next round of events
                }
            },
            Qt::QueuedConnection);
    }
    void Excluir() { janela->btnExcluir->click(); }

    // The server out of the program's reach: its links connect through a link to the server's socket, which goes;
    // the links it has keep working until they are dropped. And back.
    void ServidorFora() { ASSERT_TRUE(QFile::remove(ponte)); }
    void ServidorDeVolta() { ASSERT_TRUE(QFile::link(vireo::test::serverSocket(), ponte)); }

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

    // A filing of the kind generated and saved as a clean run leaves it: its stored rows and its file, which is then
    // taken away so that the next save must write it again.
    void GerarESalvar(bool contribuicoes, std::map<QString, QStringList>& esperado,
                      std::map<QString, QByteArray>& arquivos)
    {
        Esvaziar();
        {
            shelltest::MessageRecorder caixas(mrYes);
            if (contribuicoes)
                GerarEFDContribuicoes();
            else
                GerarEFDFiscal();
            ASSERT_GT(FilingAtual(), 0);
            SalvarArquivo();
        }
        esperado = Retrato();
        arquivos = Arquivos();
        ASSERT_EQ(arquivos.size(), 1u);
        for (const auto& [nome, conteudo] : arquivos)
            QFile::remove(QDir(programa.path()).filePath(
                (contribuicoes ? "SpedFiscal/PISCOFINS/" : "SPEDFiscal/ICMS/") + nome));
    }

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
    vireo::test::SocketFolder pontes{programa.path()};  // the program's folder may be too deep for a socket
    QString erp, sped;
    QString ponte;  // the socket the program connects through
    std::function<void()> antesDeConfirmar;  // run as the generation's dialog is confirmed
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
// give the clean run's rows and files. Links dropped while the program sat idle (no table) are opened again before
// the command's first statement: that run gives the clean run's rows and files at once, without a word about the
// loss. `preparar` sets the state each run starts from.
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
    if (!ponto.tabela) {
        janela->Ociosidade->stop();  // no keep-alive tick in between: it would find the loss first, and tell it
        shelltest::MessageRecorder caixas(mrYes);
        queda->Agora();
        comando();
        janela->Ociosidade->start();
        for (const QString& texto : caixas.Texts())
            EXPECT_FALSE(texto.contains(kQueda)) << texto.toStdString();
        EXPECT_EQ(Diferencas(Retrato(), esperado), "") << caixas.Texts().join(" / ").toStdString();
        EXPECT_EQ(Arquivos(), arquivos);
        return;
    }
    {
        shelltest::MessageRecorder caixas(mrYes);
        queda->Armar(ponto.tabela, ponto.evento, ponto.n > 0 ? ponto.n : vistas);
        comando();
        EXPECT_TRUE(queda->Caiu());
        queda->Desarmar();
        EXPECT_TRUE(std::any_of(caixas.Messages.begin(), caixas.Messages.end(),
                                [](const TMessageBoxRequest& r) { return r.Text.contains(kQueda); }))
            << caixas.Texts().join(" / ").toStdString();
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

// The commands on a stored filing: the ECF import, the recalculation of block E or M and "Salvar arquivo". (The
// import and the recalculations open again links dropped while idle before they start: their own tests below.)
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

// The links dropped during a printer import, into an EFD ICMS/IPI filing and into a consolidated EFD Contribuições
// one: nothing is stored, and the message asks to run it again. Run again a moment later, before a keep-alive tick,
// it imports at the first attempt, without asking to try again, also when the links went down again after the
// failure had them opened (a server that drops them more than once, or late), and it stores what a clean run
// stores. Links dropped while the program sat idle, before a first try, are opened again as quietly.
TEST_F(QuedaConexaoTest, ImportRunAgainAMomentAfterALostConnectionImports)
{
    struct Forma {
        const char* nome;
        std::function<void()> gerar;
        const char* tabela;  // where the links fall in the middle of the import
        bool consolidada;
    };
    const Forma formas[] = {
        {"EFD ICMS/IPI", [this] { GerarEFDFiscal(); }, "REGISTROC405", false},
        {"EFD Contribuições, consolidated", [this] { GerarContribuicoes("1"); }, "REGISTROC491", true},
    };
    const auto gerar = [this](const Forma& forma) {
        Esvaziar();
        shelltest::MessageRecorder geracao(mrYes);
        forma.gerar();
        ASSERT_GT(FilingAtual(), 0);
    };
    // The import run again: at once, without a word about the loss, and whole.
    const auto importaSemPerguntar = [this](const std::map<QString, QStringList>& esperado) {
        shelltest::MessageRecorder caixas(mrYes);
        ImportarECF();
        const QString textos = caixas.Texts().join(" / ");
        EXPECT_FALSE(textos.contains(kQueda) || textos.contains("Tentar abrir novamente?")) << textos.toStdString();
        EXPECT_EQ(Diferencas(Retrato(), esperado), "") << textos.toStdString();
    };
    for (const Forma& forma : formas) {
        SCOPED_TRACE(forma.nome);
        gerar(forma);
        ASSERT_FALSE(HasFatalFailure());
        {
            shelltest::MessageRecorder limpo(mrYes);
            ImportarECF();
        }
        const auto esperado = Retrato();
        if (forma.consolidada) {
            // Every day of the printer, in the consolidation of the period.
            EXPECT_EQ(Valor(kSpedConn, "SELECT COUNT(*) FROM REDUCAOZIMPORTADA"), int(arquivosECF.size()));
        }

        for (const bool caemDeNovo : {false, true}) {
            SCOPED_TRACE(caemDeNovo ? "links down again before the retry" : "links as the failure left them");
            gerar(forma);
            ASSERT_FALSE(HasFatalFailure());
            const auto antes = Retrato();
            ASSERT_NE(Diferencas(antes, esperado), "");
            janela->Ociosidade->stop();
            {
                shelltest::MessageRecorder caixas(mrYes);
                queda->Armar(forma.tabela, "INSERT", 2);
                ImportarECF();
                EXPECT_TRUE(queda->Caiu());
                queda->Desarmar();
                EXPECT_TRUE(std::any_of(caixas.Messages.begin(), caixas.Messages.end(),
                                        [](const TMessageBoxRequest& r) { return r.Text.contains(kQueda); }))
                    << caixas.Texts().join(" / ").toStdString();
            }
            EXPECT_EQ(Diferencas(Retrato(), antes), "") << "the import left part of its work";
            QElapsedTimer espera;
            espera.start();
            while (espera.elapsed() < 1000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (caemDeNovo)
                queda->Agora();
            importaSemPerguntar(esperado);
            janela->Ociosidade->start();
        }

        SCOPED_TRACE("links dropped while idle, before a first try");
        gerar(forma);
        ASSERT_FALSE(HasFatalFailure());
        janela->Ociosidade->stop();
        queda->Agora();
        importaSemPerguntar(esperado);
        janela->Ociosidade->start();
    }
}

// "Salvar arquivo" again in the editor that stayed open after the lost connection.
TEST_F(QuedaConexaoTest, SaveAgainInTheSameEditorAfterALostConnectionWritesTheFileOfACleanRun)
{
    for (const bool contribuicoes : {false, true}) {
        SCOPED_TRACE(contribuicoes ? "EFD Contribuições" : "EFD ICMS/IPI");
        std::map<QString, QStringList> esperado;
        std::map<QString, QByteArray> arquivos;
        GerarESalvar(contribuicoes, esperado, arquivos);
        ASSERT_FALSE(HasFatalFailure());
        shelltest::MessageRecorder caixas(mrYes);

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

// A message of a lost server as the user reads it: Portuguese, the server's own words only on their own line.
void EmPortugues(const TMessageBoxRequest& caixa)
{
    QStringList linhas = caixa.Text.split(QLatin1Char('\n'));
    linhas.removeIf([](const QString& l) { return l.startsWith(QString::fromUtf8("Mensagem do servidor: ")); });
    const QString texto = linhas.join(QLatin1Char('\n'));
    for (const char* ingles : {"Could not", "Can't", "connect", "Lost", "gone away", "socket", "database", "error"})
        EXPECT_FALSE(texto.contains(QLatin1String(ingles), Qt::CaseInsensitive)) << texto.toStdString();
}

// Every box shown while it lives, answered No when it asks "Tentar abrir novamente?" and Yes otherwise.
class CaixasRespondidas {
public:
    CaixasRespondidas()
    {
        FAnterior = SetMessageBoxHook([this](const TMessageBoxRequest& r) {
            Caixas.push_back(r);
            if (AoMostrar)
                AoMostrar(r);
            return r.Text.contains(QString::fromUtf8("Tentar abrir novamente?")) ? int(mrNo) : int(mrYes);
        });
    }
    ~CaixasRespondidas() { SetMessageBoxHook(FAnterior); }
    // The boxes after the question; -1 when it was not asked exactly once.
    int Pergunta() const
    {
        int achada = -1;
        for (size_t i = 0; i < Caixas.size(); ++i)
            if (Caixas[i].Text.contains(QString::fromUtf8("Tentar abrir novamente?")))
                achada = achada < 0 ? int(i) : -2;
        return achada < 0 ? -1 : achada;
    }
    QString Textos() const
    {
        QStringList t;
        for (const TMessageBoxRequest& c : Caixas)
            t << "[" + c.Caption + "] " + c.Text;
        return t.join(" / ");
    }
    std::vector<TMessageBoxRequest> Caixas;
    std::function<void(const TMessageBoxRequest&)> AoMostrar;  // each box, before it is answered

private:
    TMessageBoxHook FAnterior;
};

const char* const kInterrompida = "Operação interrompida: nada foi alterado.";

// The links dropped as a command opens its datasets, and the question that follows answered No: the command stops
// before it writes anything and says so once, without a message of success and without a second box about the loss;
// the links are up for the next command. Each command that asks the question (each opens again, before its datasets,
// the links dropped while it was not running).
TEST_F(QuedaConexaoTest, TryAgainAnsweredNoEndsTheCommandWithNothingChangedAndOneMessage)
{
    struct Caso {
        const char* nome;
        void (QuedaConexaoTest::*comando)();
    };
    const Caso casos[] = {
        {"Gerar EFD Fiscal", &QuedaConexaoTest::GerarEFDFiscal},
        {"Importar TXT (CF)", &QuedaConexaoTest::ImportarECF},
        {"Recalcular SPED", &QuedaConexaoTest::Recalcular},
        {"Editar", static_cast<void (QuedaConexaoTest::*)()>(&QuedaConexaoTest::SalvarArquivo)},
        {"Excluir", &QuedaConexaoTest::Excluir},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Esvaziar();
        {
            shelltest::MessageRecorder geracao(mrYes);
            GerarEFDFiscal();
        }
        ASSERT_GT(FilingAtual(), 0);
        const auto antes = Retrato();
        const auto arquivos = Arquivos();
        {
            CaixasRespondidas caixas;
            // No keep-alive tick in between: it would find the loss first, and reopen the links before the command.
            janela->Ociosidade->stop();
            std::unique_ptr<QObject> aoAbrir = CairAoAbrir();
            (this->*c.comando)();
            const int pergunta = caixas.Pergunta();
            ASSERT_GE(pergunta, 0) << caixas.Textos().toStdString();
            EXPECT_TRUE(caixas.Caixas[pergunta].Text.startsWith(kQueda)) << caixas.Textos().toStdString();
            ASSERT_EQ(caixas.Caixas.size(), size_t(pergunta) + 2) << caixas.Textos().toStdString();
            EXPECT_EQ(caixas.Caixas.back().Text, QString::fromUtf8(kInterrompida));
            for (const TMessageBoxRequest& caixa : caixas.Caixas) {
                EXPECT_FALSE(caixa.Text.contains("sucesso") || caixa.Text.contains("finalizado"))
                    << caixa.Text.toStdString();
                EmPortugues(caixa);
            }
        }
        EXPECT_EQ(Diferencas(Retrato(), antes), "") << "the command changed the filing";
        EXPECT_EQ(Arquivos(), arquivos);
        EXPECT_GT(FilingAtual(), 0);

        // Both links are up: the next command runs without a word about the loss.
        shelltest::MessageRecorder depois(mrYes);
        Recalcular();
        EXPECT_EQ(depois.Texts(), QStringList({QString::fromUtf8("Tem certeza em recalcular o bloco E."),
                                               QString::fromUtf8("Operação efetuada com sucesso.")}));
    }
}

// "Não" to the question leaves every link usable by the next command, however the links stood when it was answered:
// the server out of reach as the question came and back before the answer, or dropping the links once more while the
// user read it. The next generation, of either kind, runs at once without a word about the loss.
TEST_F(QuedaConexaoTest, TryAgainAnsweredNoLeavesEveryLinkForTheNextGeneration)
{
    enum Forma { ForaAtePerguntar, CaemDeNovo };
    for (const Forma forma : {ForaAtePerguntar, CaemDeNovo})
        for (const bool contribuicoes : {false, true}) {
            SCOPED_TRACE(forma == ForaAtePerguntar ? "server out of reach until the question"
                                                   : "dropped again meanwhile");
            SCOPED_TRACE(contribuicoes ? "then EFD Contribuições" : "then EFD ICMS/IPI");
            Esvaziar();
            janela->Ociosidade->stop();  // no keep-alive tick in between: it would open the links itself
            {
                CaixasRespondidas caixas;
                caixas.AoMostrar = [&](const TMessageBoxRequest& r) {
                    if (!r.Text.contains(QString::fromUtf8("Tentar abrir novamente?")))
                        return;
                    if (forma == ForaAtePerguntar)
                        ServidorDeVolta();
                    else
                        queda->Agora();
                };
                std::unique_ptr<QObject> aoAbrir =
                    CairAoAbrir(forma == ForaAtePerguntar ? std::function<void()>([this] { ServidorFora(); })
                                                          : std::function<void()>());
                GerarEFDFiscal();
                ASSERT_GE(caixas.Pergunta(), 0) << caixas.Textos().toStdString();
                ASSERT_EQ(FilingAtual(), 0);
            }
            {
                shelltest::MessageRecorder depois(mrYes);
                if (contribuicoes)
                    GerarEFDContribuicoes();
                else
                    GerarEFDFiscal();
                for (const QString& texto : depois.Texts())
                    EXPECT_FALSE(texto.contains(kQueda) ||
                                 texto.contains(QString::fromUtf8("Tentar abrir novamente?")) ||
                                 texto.contains(QString::fromUtf8("conexão")))
                        << texto.toStdString();
                EXPECT_GT(FilingAtual(), 0) << depois.Texts().join(" / ").toStdString();
            }
            janela->Ociosidade->start();
        }
}

// In the editor, the server out of reach and the links dropped: "Excluir" of a document is told naming the database
// it met, the SPED one, with why its link could not be made again; a second "Excluir" while it is still out is told
// as a server that does not answer, not as a refusal of the document.
TEST_F(QuedaConexaoTest, ALostLinkInTheEditorIsToldNamingTheDatabaseItMet)
{
    Esvaziar();
    {
        shelltest::MessageRecorder geracao(mrYes);
        GerarEFDFiscal();
    }
    ASSERT_GT(FilingAtual(), 0);
    janela->Ociosidade->stop();
    bool aberto = false;
    Quando(pendentes.get(), Janela<TFrmArquivoSpeedFiscalICMS>(), [&](QWidget& w) {
        aberto = true;
        auto& f = static_cast<TFrmArquivoSpeedFiscalICMS&>(w);
        const auto fora = [&] {
            ASSERT_FALSE(DMSPEDFiscal->TblC100->IsEmpty());
            ServidorFora();
            queda->Agora();
            {
                shelltest::MessageRecorder caixas(mrYes);
                f.Botao("C100", "Excluir")->click();
                ASSERT_EQ(caixas.Messages.size(), 2u) << caixas.Texts().join(" / ").toStdString();
                const TMessageBoxRequest& aviso = caixas.Messages[1];
                EXPECT_EQ(aviso.Caption, QString::fromUtf8("Perda de conexão com o banco de dados"));
                EXPECT_TRUE(aviso.Text.startsWith(kQueda)) << aviso.Text.toStdString();
                EXPECT_TRUE(aviso.Text.contains("\"" + sped + "\"")) << aviso.Text.toStdString();
                EXPECT_FALSE(aviso.Text.contains(erp)) << aviso.Text.toStdString();
                EXPECT_TRUE(aviso.Text.contains(QString::fromUtf8("não respondeu"))) << aviso.Text.toStdString();
                EmPortugues(aviso);
            }
            {
                shelltest::MessageRecorder caixas(mrYes);
                f.Botao("C100", "Excluir")->click();
                ASSERT_EQ(caixas.Messages.size(), 2u) << caixas.Texts().join(" / ").toStdString();
                const QString& texto = caixas.Messages[1].Text;
                EXPECT_TRUE(texto.contains("\"" + sped + "\"")) << texto.toStdString();
                EXPECT_TRUE(texto.contains(QString::fromUtf8("não respondeu"))) << texto.toStdString();
                EXPECT_FALSE(texto.contains(QString::fromUtf8("recusou"))) << texto.toStdString();
                EmPortugues(caixas.Messages[1]);
            }
        };
        fora();
        ServidorDeVolta();
        static_cast<QDialog&>(w).reject();
    });
    const auto antes = Retrato();
    {
        shelltest::MessageRecorder caixas(mrYes);
        janela->btnEditar->click();
    }
    pendentes = std::make_unique<QObject>();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(Diferencas(Retrato(), antes), "");
    janela->Ociosidade->start();
}

// The server stops during a save: the save's own message, then one box that says in Portuguese what happened and
// what to do, with the server's own words on a line of their own. The keep-alive finds the server back without a
// word, and the same save then writes the file of a clean run.
TEST_F(QuedaConexaoTest, ServerStoppedDuringASaveIsToldOnceInPortuguese)
{
    for (const bool contribuicoes : {false, true}) {
        SCOPED_TRACE(contribuicoes ? "EFD Contribuições" : "EFD ICMS/IPI");
        std::map<QString, QStringList> esperado;
        std::map<QString, QByteArray> arquivos;
        GerarESalvar(contribuicoes, esperado, arquivos);
        ASSERT_FALSE(HasFatalFailure());

        {
            shelltest::MessageRecorder caixas(mrYes);
            janela->Ociosidade->stop();  // the save, not a keep-alive tick, finds the loss
            queda->Armar("REGISTRO9900", "INSERT", 2);
            ServidorFora();
            SalvarArquivo();
            EXPECT_TRUE(queda->Caiu());
            queda->Desarmar();
            ASSERT_EQ(caixas.Messages.size(), 2u) << caixas.Texts().join(" / ").toStdString();
            EXPECT_TRUE(caixas.Messages[0].Text.contains(QString::fromUtf8("não foi gravado")))
                << caixas.Messages[0].Text.toStdString();
            const TMessageBoxRequest& aviso = caixas.Messages[1];
            EXPECT_EQ(aviso.Caption, QString::fromUtf8("Perda de conexão com o banco de dados"));
            EXPECT_TRUE(aviso.Text.startsWith(kQueda)) << aviso.Text.toStdString();
            EXPECT_TRUE(aviso.Text.contains(QString::fromUtf8("não respondeu"))) << aviso.Text.toStdString();
            EXPECT_TRUE(aviso.Text.contains(QString::fromUtf8("Verifique se ele está no ar")))
                << aviso.Text.toStdString();
            EXPECT_TRUE(aviso.Text.contains(QString::fromUtf8("\n\nMensagem do servidor: ")))
                << aviso.Text.toStdString();
            for (const TMessageBoxRequest& caixa : caixas.Messages)
                EmPortugues(caixa);
        }
        EXPECT_EQ(Diferencas(Retrato(), esperado), "") << "the save left part of its work";
        EXPECT_TRUE(Arquivos().empty());

        ServidorDeVolta();
        {
            shelltest::MessageRecorder tique;
            janela->OciosidadeTimer();
            EXPECT_TRUE(tique.Messages.empty()) << tique.Texts().join(" / ").toStdString();
        }
        EXPECT_TRUE(janela->dbSped->Connected());
        EXPECT_TRUE(janela->dbQuorda->Connected());
        shelltest::MessageRecorder depois(mrYes);
        SalvarArquivo();
        for (const QString& texto : depois.Texts())
            EXPECT_FALSE(texto.contains(kQueda) || texto.contains(QString::fromUtf8("não foi gravado")))
                << texto.toStdString();
        EXPECT_EQ(Diferencas(Retrato(), esperado), "");
        EXPECT_EQ(Arquivos(), arquivos);
    }
}

// The server down when a command opens its datasets: the question, then after No the one message tells to redo the
// operation once the link is back. While it stays down, each keep-alive tick tells it once, in Portuguese.
TEST_F(QuedaConexaoTest, ServerDownAnsweredNoAndKeepAliveTellItInPortuguese)
{
    Esvaziar();
    {
        shelltest::MessageRecorder geracao(mrYes);
        GerarEFDFiscal();
    }
    const auto antes = Retrato();
    janela->Ociosidade->stop();  // the command, not a keep-alive tick, is the first to find the loss
    ServidorFora();
    queda->Agora();
    {
        CaixasRespondidas caixas;
        Recalcular();
        const int pergunta = caixas.Pergunta();
        ASSERT_GE(pergunta, 0) << caixas.Textos().toStdString();
        ASSERT_EQ(caixas.Caixas.size(), size_t(pergunta) + 2) << caixas.Textos().toStdString();
        EXPECT_EQ(caixas.Caixas.back().Text,
                  QString::fromUtf8("Operação interrompida: nada foi alterado. Refaça a operação quando a conexão com o "
                                    "banco de dados voltar."));
        for (const TMessageBoxRequest& caixa : caixas.Caixas)
            EmPortugues(caixa);
    }
    EXPECT_EQ(Diferencas(Retrato(), antes), "");
    for (int tique = 0; tique < 2; ++tique) {
        SCOPED_TRACE(tique);
        shelltest::MessageRecorder caixas(mrNo);
        janela->OciosidadeTimer();
        // Asked once; answered No, the next tick says nothing while the server stays out of reach.
        ASSERT_EQ(caixas.Messages.size(), tique == 0 ? 1u : 0u) << caixas.Texts().join(" / ").toStdString();
        if (tique == 0) {
            EXPECT_TRUE(caixas.Messages[0].Text.contains(QString::fromUtf8("não respondeu")))
                << caixas.Messages[0].Text.toStdString();
            EmPortugues(caixas.Messages[0]);
        }
        EXPECT_TRUE(janela->Ociosidade->isActive());
    }
    ServidorDeVolta();
    {
        shelltest::MessageRecorder tique;
        janela->OciosidadeTimer();
        EXPECT_TRUE(tique.Messages.empty()) << tique.Texts().join(" / ").toStdString();
    }
    shelltest::MessageRecorder depois(mrYes);
    Recalcular();
    EXPECT_EQ(depois.Texts().last(), QString::fromUtf8("Operação efetuada com sucesso."));
}

// While the server stays down the link watch asks once whether to try again, naming the database it met, and never
// over another box (an editor's own box about the loss): it waits for that box's answer. It asks again only when the
// user answered Yes and the server is still out of reach, or once the links came back and were lost again.
TEST_F(QuedaConexaoTest, TheLinkWatchAsksOnceWhileTheServerIsDownAndNeverOverAnotherBox)
{
    janela->Ociosidade->stop();
    ServidorFora();
    queda->Agora();
    const QString banco = janela->dbQuorda->Params().Database;
    {
        // A box of an editor on screen: the ticks its event loop runs show nothing over it.
        std::vector<TMessageBoxRequest> porCima;
        const TMessageBoxHook anterior = SetMessageBoxHook([&](const TMessageBoxRequest& r) {
            if (r.Text != "caixa do editor") {
                porCima.push_back(r);
                return int(mrNo);
            }
            for (int tique = 0; tique < 3; ++tique)
                janela->OciosidadeTimer();
            return int(mrOk);
        });
        MessageBox(nullptr, "caixa do editor", TMsgIcon::Error);
        SetMessageBoxHook(anterior);
        EXPECT_TRUE(porCima.empty()) << porCima.front().Text.toStdString();
    }
    // Answered, the next tick asks, once, naming the database; No leaves the next ticks quiet.
    for (int tique = 0; tique < 3; ++tique) {
        SCOPED_TRACE(tique);
        shelltest::MessageRecorder caixas(mrNo);
        janela->OciosidadeTimer();
        ASSERT_EQ(caixas.Messages.size(), tique == 0 ? 1u : 0u) << caixas.Texts().join(" / ").toStdString();
        if (tique == 0) {
            const TMessageBoxRequest& pergunta = caixas.Messages[0];
            EXPECT_EQ(pergunta.Buttons, TMsgButtons::YesNo);
            EXPECT_TRUE(pergunta.Text.endsWith(QString::fromUtf8("Tentar abrir novamente?"))) << pergunta.Text.toStdString();
            EXPECT_TRUE(pergunta.Text.contains("\"" + banco + "\"")) << pergunta.Text.toStdString();
            EmPortugues(pergunta);
        }
        EXPECT_TRUE(janela->Ociosidade->isActive());
    }
    // Back: quiet, the links open again.
    ServidorDeVolta();
    {
        shelltest::MessageRecorder caixas;
        janela->OciosidadeTimer();
        EXPECT_TRUE(caixas.Messages.empty()) << caixas.Texts().join(" / ").toStdString();
        EXPECT_TRUE(janela->dbQuorda->Connected());
        EXPECT_TRUE(janela->dbSped->Connected());
    }
    // Lost again, a new loss: asked again; Yes tries again at once and, still out of reach, asks once more.
    ServidorFora();
    queda->Agora();
    {
        int respostas = 0;
        std::vector<TMessageBoxRequest> caixas;
        const TMessageBoxHook anterior = SetMessageBoxHook([&](const TMessageBoxRequest& r) {
            caixas.push_back(r);
            return int(++respostas == 1 ? mrYes : mrNo);
        });
        janela->OciosidadeTimer();
        SetMessageBoxHook(anterior);
        ASSERT_EQ(caixas.size(), 2u);
        for (const TMessageBoxRequest& c : caixas)
            EXPECT_TRUE(c.Text.endsWith(QString::fromUtf8("Tentar abrir novamente?"))) << c.Text.toStdString();
    }
    ServidorDeVolta();
    shelltest::MessageRecorder depois;
    janela->OciosidadeTimer();
    EXPECT_TRUE(depois.Messages.empty()) << depois.Texts().join(" / ").toStdString();
    janela->Ociosidade->start();
}

// "Recalcular SPED" after links dropped while the program was idle, the keep-alive quiet: it runs at once, without a
// word about the loss. Also when the user has just been told to run it again (the question answered No on block E,
// the lost connection's box on block M, which has no question) and the links dropped once more meanwhile, as a
// server that drops them more than once does, or its idle timeout while the user reads the boxes. The report, when
// there is one, says the block was recalculated.
TEST_F(QuedaConexaoTest, RecalculationRunAgainAfterALostConnectionRuns)
{
    for (const bool contribuicoes : {false, true}) {
        SCOPED_TRACE(contribuicoes ? "block M" : "block E");
        Esvaziar();
        {
            shelltest::MessageRecorder geracao(mrYes);
            if (contribuicoes)
                GerarEFDContribuicoes();
            else
                GerarEFDFiscal();
        }
        ASSERT_GT(FilingAtual(), 0);
        const QString pergunta =
            QString::fromUtf8(contribuicoes ? "Tem certeza em recalcular o bloco M." : "Tem certeza em recalcular o bloco E.");
        const QString relatorio = QString::fromUtf8(contribuicoes ? "O bloco M foi recalculado com estas observações ("
                                                                  : "O bloco E foi recalculado com estas observações (");
        auto rodaSemPerguntar = [&] {
            shelltest::MessageRecorder caixas(mrYes);
            Recalcular();
            const QString textos = caixas.Texts().join(" / ");
            ASSERT_GE(caixas.Messages.size(), 2u) << textos.toStdString();
            EXPECT_EQ(caixas.Messages.front().Text, pergunta);
            EXPECT_EQ(caixas.Messages.back().Text, QString::fromUtf8("Operação efetuada com sucesso."));
            for (size_t i = 1; i + 1 < caixas.Messages.size(); ++i) {
                EXPECT_EQ(caixas.Messages[i].Caption, QString::fromUtf8("Relatório do recálculo")) << textos.toStdString();
                EXPECT_TRUE(caixas.Messages[i].Text.startsWith(relatorio)) << textos.toStdString();
            }
            EXPECT_FALSE(textos.contains(kQueda) || textos.contains("Tentar abrir novamente?")) << textos.toStdString();
        };
        janela->Ociosidade->stop();

        queda->Agora();
        rodaSemPerguntar();

        const auto antes = Retrato();
        {
            CaixasRespondidas caixas;
            const auto aoAbrir = CairAoAbrir();
            Recalcular();
            const QString textos = caixas.Textos();
            EXPECT_TRUE(textos.contains(kQueda)) << textos.toStdString();
            EXPECT_FALSE(textos.contains("sucesso")) << textos.toStdString();
            if (!contribuicoes) {
                EXPECT_EQ(caixas.Pergunta(), int(caixas.Caixas.size()) - 2) << textos.toStdString();
                EXPECT_EQ(caixas.Caixas.back().Text, QString::fromUtf8(kInterrompida)) << textos.toStdString();
            }
        }
        EXPECT_EQ(Diferencas(Retrato(), antes), "") << "the interrupted recalculation changed the filing";
        QElapsedTimer espera;
        espera.start();
        while (espera.elapsed() < 500)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        queda->Agora();
        rodaSemPerguntar();
        janela->Ociosidade->start();
    }
}

// Another user keeps locked what a command must write, longer than the server lets the program wait (a second
// here): the command ends with one message that says so in Portuguese, names no document, register or line of a
// file, and gives the server's words after it; nothing of the command is stored and the files stay as they were;
// once the other user lets go, the same command gives what a clean run gives.
class TravaAlheiaTest : public QuedaConexaoTest {
public:
    void SetUp() override
    {
        QuedaConexaoTest::SetUp();
        if (HasFatalFailure())
            return;
        EsperaDeTrava(*janela->dbSped, 1);
    }

    // What the other user locks in `tabela`: every row and what would come after the last or, by the key `chave`,
    // only what would come after the last (the new rows, not the ones a command deletes first).
    struct Trava {
        const char* tabela;
        const char* chave = nullptr;
    };
    // `preparar` sets the state each run starts from.
    void Verificar(const std::function<void()>& comando, const Trava& trava, const std::function<void()>& preparar);
};

void TravaAlheiaTest::Verificar(const std::function<void()>& comando, const Trava& trava,
                                const std::function<void()>& preparar)
{
    preparar();
    {
        shelltest::MessageRecorder limpo(mrYes);
        comando();
    }
    const auto esperado = Retrato();
    const auto arquivos = Arquivos();

    preparar();
    const auto antes = Retrato();
    const auto arquivosAntes = Arquivos();
    {
        shelltest::MessageRecorder caixas(mrYes);
        ConnectionParams p;
        p.Socket = vireo::test::serverSocket();
        p.Database = sped;
        p.User = "root";
        QString tomar = QString("SELECT * FROM `%1`").arg(trava.tabela);
        if (trava.chave)
            tomar += QString(" WHERE `%1` > %2")
                         .arg(trava.chave)
                         .arg(Valor(kSpedConn, QString("SELECT COALESCE(MAX(`%1`), 0) FROM `%2`")
                                                   .arg(trava.chave, trava.tabela)));
        SessaoRival rival(p, tomar + " FOR UPDATE", QString());
        ASSERT_TRUE(rival.EsperarTomada()) << rival.Terminar().toStdString();
        comando();
        EXPECT_EQ(rival.Terminar(), QString());
        const QString textos = caixas.Texts().join(" / ");
        const QString espera =
            QString::fromUtf8("Outro usuário ou programa está usando os mesmos dados do banco de dados \"%1\" e não "
                              "os liberou a tempo: o servidor parou de esperar por eles e interrompeu esta operação. "
                              "Nada do que esta operação fez foi gravado: execute-a de novo quando ele terminar.\n\n"
                              "Mensagem do servidor: Lock wait timeout exceeded; try restarting transaction")
                .arg(sped);
        const auto contada = std::count_if(caixas.Messages.begin(), caixas.Messages.end(),
                                           [&](const TMessageBoxRequest& r) { return r.Text.contains(espera); });
        EXPECT_EQ(contada, 1) << textos.toStdString();
        for (const TMessageBoxRequest& caixa : caixas.Messages) {
            EXPECT_FALSE(caixa.Text.contains("sucesso") || caixa.Text.contains("finalizado")) << textos.toStdString();
            // Neither a document, nor a register, nor a line of a file.
            static const QRegularExpression nomeado(QStringLiteral("documento|[Rr]egistro [0-9A-Z]{4}\\b|linha \\d"));
            EXPECT_FALSE(nomeado.match(caixa.Text).hasMatch()) << caixa.Text.toStdString();
        }
    }
    EXPECT_EQ(Diferencas(Retrato(), antes), "") << "the command left part of its work";
    EXPECT_EQ(Arquivos(), arquivosAntes);

    shelltest::MessageRecorder depois(mrYes);
    comando();
    EXPECT_EQ(Diferencas(Retrato(), esperado), "") << depois.Texts().join(" / ").toStdString();
    EXPECT_EQ(Arquivos(), arquivos);
}

TEST_F(TravaAlheiaTest, GenerationsAreToldAndRunAgain)
{
    struct Caso {
        const char* nome;
        void (QuedaConexaoTest::*gerar)();
        Trava trava;
    };
    const Caso casos[] = {
        {"EFD ICMS/IPI", &QuedaConexaoTest::GerarEFDFiscal, {"REGISTROC170"}},
        {"EFD Contribuições", &QuedaConexaoTest::GerarEFDContribuicoes, {"REGISTROM210"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Verificar([&] { (this->*c.gerar)(); }, c.trava, [this] { Esvaziar(); });
        EXPECT_GT(FilingAtual(), 0);
    }
}

// The commands on a stored filing: the printer import, the recalculation of block E or M, "Salvar arquivo" and
// "Excluir".
TEST_F(TravaAlheiaTest, CommandsOnAFilingAreToldAndRunAgain)
{
    const auto kSalvarArquivo = static_cast<void (QuedaConexaoTest::*)()>(&QuedaConexaoTest::SalvarArquivo);
    struct Caso {
        const char* nome;
        bool contribuicoes;
        void (QuedaConexaoTest::*comando)();
        Trava trava;
    };
    // The import and the recalculations delete what they replace first: they meet the lock as they write anew, in
    // the middle of the work.
    const Caso casos[] = {
        {"ECF import, EFD ICMS/IPI", false, &QuedaConexaoTest::ImportarECF, {"REGISTROC405", "RegistroC405Id"}},
        {"ECF import, EFD Contribuições", true, &QuedaConexaoTest::ImportarECF, {"REGISTROC405", "RegistroC405Id"}},
        {"block E", false, &QuedaConexaoTest::Recalcular, {"REGISTROE100", "RegistroE100Id"}},
        {"block M", true, &QuedaConexaoTest::Recalcular, {"REGISTROM410", "RegistroM410Id"}},
        {"Salvar arquivo, EFD ICMS/IPI", false, kSalvarArquivo, {"REGISTRO9900"}},
        {"Salvar arquivo, EFD Contribuições", true, kSalvarArquivo, {"REGISTRO9900"}},
        {"Excluir, EFD ICMS/IPI", false, &QuedaConexaoTest::Excluir, {"REGISTROC170"}},
        {"Excluir, EFD Contribuições", true, &QuedaConexaoTest::Excluir, {"REGISTROM210"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto gerar = [this, &c] {
            Esvaziar();
            shelltest::MessageRecorder geracao(mrYes);
            if (c.contribuicoes)
                GerarEFDContribuicoes();
            else
                GerarEFDFiscal();
            ASSERT_GT(FilingAtual(), 0);
        };
        // A filing deleted is generated again; the other commands run on the one filing, as a user runs them again.
        if (c.comando == &QuedaConexaoTest::Excluir) {
            Verificar([&] { (this->*c.comando)(); }, c.trava, gerar);
        } else {
            gerar();
            Verificar([&] { (this->*c.comando)(); }, c.trava, [] {});
        }
    }
}

} // namespace
