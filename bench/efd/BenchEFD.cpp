// One measurement of the generation and save road, or of its floor, per process (bench/run-bench.sh runs them
// side by side on one private server and keeps the figures). Each run prints one line
//   RESULT status=ok|dnf|error seconds=S peak_kb=K [rows=N] [id=N] [bytes=N] [cpu_seconds=C] [held_kb=H save_kb=V]
//          [statements=Q]
// where peak_kb is the process's peak resident memory; "dnf" means the time cap ended the run. A generation and a
// save report their own processor time (cpu_seconds: the rest of their time they waited for the server, or for
// the processor on a busy machine); a save also reports what the process
// held when the button was pressed (the editor's open datasets and window, held_kb), the peak the save itself
// added above that (save_kb) and the statements it sent to the SPED database (statements).
//
//   vireo-bench gerar icms|contribuicoes  --socket S --erp DB --sped DB --period YYYY-MM [--cap SECONDS]
//                                         [--one-at-a-time 1]   rows and queries one statement at a time
//                                         [--ind-escri 1|2] [--apro-cred 1|2] [--inc-trib 1|2|3]
//                                         [--cupom 0|1] [--sat-consolidado 0|1]
//                                         the EFD Contribuições dialog's bookkeeping choices (default: the
//                                         individual form, apportioned credits, coupons, SAT consolidated)
//   vireo-bench salvar icms|contribuicoes --socket S --erp DB --sped DB --id N [--cap SECONDS] [--keep DIR]
//                                         [--refused 1]   a folder has taken the file's name: the rename that
//                                         puts the file in place is refused after the counts were posted, and
//                                         the run ends when the save has told it (status ok) with all undone
//   vireo-bench excluir icms|contribuicoes --socket S --erp DB --sped DB --id N [--cap SECONDS]
//                                         the main window's "Excluir" of the filing, answered Yes, as the user
//                                         waits for it (the data modules made, the filing and its registers
//                                         deleted, the list open again); also the statements it sent
//   vireo-bench registro icms|contribuicoes --socket S --erp DB --sped DB --id N --registro C100|C400|0150
//                                         --acao salvar|adicionar|excluir[,...] [--cap SECONDS]
//                                         one register's "Salvar " (after "Editar"), "Adicionar" or "Excluir" in the
//                                         filing's editor, open on its window, on the row in the middle of the
//                                         register's list (a document: the next with a participant, which its dialog
//                                         asks for), as the user waits for it (the dialog filled and saved;
//                                         the question answered Yes): one RESULT line per action, with the
//                                         statements and SELECTs it sent, how long a transaction of its session
//                                         stayed open, sampled every 120 ms from another session, and the load
//                                         average when it started (action=, selects=, open_seconds=, load=); in
//                                         EFD Contribuições C400 stands for the
//                                         printer register of the filing's form (C490 in the consolidated one)
//   vireo-bench estoque icms              --socket S --erp DB --sped DB --period YYYY-MM [--inventory YYYY-MM-DD]
//                                         [--cap SECONDS]   blocks H (the inventory of that day, by default the
//                                         period's end) and K of a new filing row, each timed alone inside one
//                                         transaction as the generation runs them (rows waiting in its batch
//                                         writer, flushed at the block's end), rolled back; also what they hold:
//                                         h010, h010_qtd, vl_inv, k200, k200_qtd, the report's notes and, of
//                                         them, the stock positions named (named: register H010 or K200, field
//                                         QTD); [--keep DIR] writes there the report's text (relatorio.txt)
//                                         and the rows "item|quantity" of H010 and K200 (h010.txt, k200.txt)
//   vireo-bench piso-gravacao             --socket S --sped DB   bulk load of the filing's rows, multi-row INSERT
//   vireo-bench piso-exclusao             --socket S --sped DB   one DELETE of every register table, one transaction
//   vireo-bench piso-leitura-erp icms|contribuicoes --socket S --erp DB --period YYYY-MM
//   vireo-bench piso-leitura-sped         --socket S --sped DB   one SELECT of every register table
//
// The SPED database of a run holds one filing only, so "the filing's rows" are the rows of its register tables.
#include "app/UAcesso.h"
#include "app/uExclusaoArquivo.h"
#include "app/uFrmSPED.h"
#include "app_common/uReservaEscrituracao.h"
#include "app_common/uRotinas.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "store_common/ModuloRegistros.h"
#include "platform/data/IniFile.h"
#include "platform/widgets/MessageBox.h"
#include "store_common/RelatorioGeracao.h"
#include "editor_common/uFrmCadastroBase.h"
#include "platform/widgets/DBGrid.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"
#include "store_icms_ipi/ConsultasERP.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

#include <QApplication>
#include <QDate>
#include <QTimer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// The process's own processor time (user and system) so far, in seconds: a save's time less this is what it
// waited for the server.
double CpuSegundos()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long PeakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when it cannot be read.
long StatusKb(const char* Campo)
{
    // Read with stdio: /proc files report no size, which QFile takes for an empty file.
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    const size_t n = std::strlen(Campo);
    char linha[256];
    long kb = 0;
    while (std::fgets(linha, sizeof linha, f))
        if (std::strncmp(linha, Campo, n) == 0 && linha[n] == ':') {
            kb = std::atol(linha + n + 1);
            break;
        }
    std::fclose(f);
    return kb;
}

// Starts the peak resident memory (VmHWM) again from what the process holds now.
bool ZerarPico()
{
    const int f = ::open("/proc/self/clear_refs", O_WRONLY);
    if (f < 0)
        return false;
    const bool ok = ::write(f, "5", 1) == 1;
    ::close(f);
    return ok;
}

QElapsedTimer gRelogio;

void Resultado(const char* status, double segundos, const QString& extra = QString())
{
    std::printf("RESULT status=%s seconds=%.3f peak_kb=%ld%s%s\n", status, segundos, PeakKb(),
                extra.isEmpty() ? "" : " ", qPrintable(extra));
    std::fflush(stdout);
}

// Ends the process when the cap is reached: a run that would take hours reports "dnf" with what it had used.
class Limite {
public:
    explicit Limite(int segundos)
    {
        if (segundos <= 0)
            return;
        FVigia = std::thread([this, segundos] {
            std::unique_lock<std::mutex> trava(FTrava);
            if (!FFim.wait_for(trava, std::chrono::seconds(segundos), [this] { return FParar; })) {
                Resultado("dnf", gRelogio.isValid() ? gRelogio.nsecsElapsed() / 1e9 : 0);
                _exit(3);
            }
        });
    }
    ~Limite()
    {
        {
            std::lock_guard<std::mutex> trava(FTrava);
            FParar = true;
        }
        FFim.notify_all();
        if (FVigia.joinable())
            FVigia.join();
    }

private:
    std::thread FVigia;
    std::mutex FTrava;
    std::condition_variable FFim;
    bool FParar = false;
};

struct Opcoes {
    QString comando, tipo, socket, erp, sped, periodo, guardar, inventario, registro, acao;
    int id = 0;
    int cap = 0;
    bool umPorVez = false;
    bool recusada = false;  // "Salvar arquivo" whose rename is refused after the post
    // EFD Contribuições: IND_ESCRI, IND_APRO_CRE, COD_INC_TRIB, "Gerar bloco do cupom fiscal", "Cupom SAT
    // consolidado".
    int indEscri = 2, aproCred = 2, incTrib = 1;
    bool cupom = true, satConsolidado = true;
};

Opcoes LerOpcoes(const QStringList& args)
{
    Opcoes o;
    int i = 1;
    if (i < args.size())
        o.comando = args[i++];
    if (i < args.size() && !args[i].startsWith("--"))
        o.tipo = args[i++];
    for (; i + 1 < args.size(); i += 2) {
        const QString& k = args[i];
        const QString& v = args[i + 1];
        if (k == "--socket") o.socket = v;
        else if (k == "--erp") o.erp = v;
        else if (k == "--sped") o.sped = v;
        else if (k == "--period") o.periodo = v;
        else if (k == "--id") o.id = v.toInt();
        else if (k == "--cap") o.cap = v.toInt();
        else if (k == "--keep") o.guardar = v; // a copy of the written file (estoque: of what the blocks hold), to compare builds
        else if (k == "--inventory") o.inventario = v;
        else if (k == "--one-at-a-time") o.umPorVez = v == "1";
        else if (k == "--refused") o.recusada = v == "1";
        else if (k == "--ind-escri") o.indEscri = v.toInt();
        else if (k == "--apro-cred") o.aproCred = v.toInt();
        else if (k == "--inc-trib") o.incTrib = v.toInt();
        else if (k == "--cupom") o.cupom = v == "1";
        else if (k == "--sat-consolidado") o.satConsolidado = v == "1";
        else if (k == "--registro") o.registro = v;
        else if (k == "--acao") o.acao = v;
        else throw std::runtime_error(("unknown option " + k).toStdString());
    }
    if (o.socket.isEmpty())
        throw std::runtime_error("--socket is required");
    return o;
}

void Periodo(const QString& texto, TDateTime& inicio, TDateTime& fim)
{
    const QStringList partes = texto.split('-');
    if (partes.size() != 2)
        throw std::runtime_error("--period YYYY-MM is required");
    inicio = EncodeDate(partes[0].toInt(), partes[1].toInt(), 1);
    fim = EndOfTheMonth(inicio);
}

QString PeriodoSql(const QString& texto, bool fim)
{
    TDateTime a, b;
    Periodo(texto, a, b);
    return fim ? FormatDateTime("yyyy-mm-dd 23:59:59", b) : FormatDateTime("yyyy-mm-dd 00:00:00", a);
}

std::unique_ptr<Connection> Conectar(const QString& nome, const QString& socket, const QString& banco)
{
    auto c = std::make_unique<Connection>(nome);
    ConnectionParams p;
    p.Socket = socket;
    p.Database = banco;
    p.User = "root";
    c->SetParams(p);
    c->Open();
    return c;
}

// The program as the user has it after the login: ini files in a program folder, main window, both connections.
std::unique_ptr<TFrmSPED> Entrar(const QString& pasta, const Opcoes& o)
{
    TIniFile ini(QDir(pasta).filePath("QuordaEFD.ini"));
    for (const QString& secao : {QString("ERP"), QString("SPED")}) {
        ini.WriteString(secao, "Servidor", "");
        ini.WriteString(secao, "Porta", "");
        ini.WriteString(secao, "Socket", o.socket);
        ini.WriteString(secao, "Banco", secao == "ERP" ? o.erp : o.sped);
        ini.WriteString(secao, "Usuario", "root");
        ini.WriteString(secao, "Senha", "");
    }
    ini.WriteInteger("HOMOLOGACAO", "VALOR", 0);
    TIniFile vireo(QDir(pasta).filePath("Vireo.ini"));
    vireo.WriteString("Integrador", "Id_Empresa", EmbaralharTexto(QStringLiteral("1")));

    auto janela = std::make_unique<TFrmSPED>(pasta);
    janela->FormCreate();
    {
        TFrmAcesso acesso(janela.get());
        acesso.edtUsuario->setText("admin");
        acesso.edtSenha->setText("admin");
        if (!acesso.ValidarAcesso())
            throw std::runtime_error("login refused");
    }
    janela->AposLogin();
    return janela;
}

int Gerar(const Opcoes& o)
{
    TDateTime inicio, fim;
    Periodo(o.periodo, inicio, fim);
    QTemporaryDir pasta;
    auto janela = Entrar(pasta.path(), o);
    Limite limite(o.cap);
    modulosped::GeracaoRapida = !o.umPorVez;
    const double cpu = CpuSegundos();
    gRelogio.start();
    int id = 0;
    if (o.tipo == "icms") {
        auto dm = std::make_unique<TDMSPEDFiscal>();
        auto dm2 = std::make_unique<TDMSPEDFiscal2>();
        // The dialog's period: the last day up to 23:59:59.999.
        dm->_AbreQuery(inicio, fim, true);
        id = dm->GerarEFDFiscal(inicio, fim, 0, 0, 0, true, true, false,
                                janela->TblEmpresa2->FieldByName("CRT").AsInteger());
    } else if (o.tipo == "contribuicoes") {
        auto dm = std::make_unique<TDMSPEDPISCOFINS>();
        dm->_AbreQuery(inicio, DateOf(fim), true);
        id = dm->GerarEFDContribuicoes(inicio, DateOf(fim), 0, 0, QString(), o.indEscri, o.aproCred, "1", "9",
                                       o.incTrib, 0, o.cupom, o.satConsolidado);
    } else {
        throw std::runtime_error("gerar icms|contribuicoes");
    }
    const double s = gRelogio.nsecsElapsed() / 1e9;
    Resultado("ok", s, QStringLiteral("id=%1 cpu_seconds=%2").arg(id).arg(CpuSegundos() - cpu, 0, 'f', 3));
    return 0;
}

// The filing's row and its registers, opened as the editor's commands leave them.
void AbrirArquivo(Dataset& tbl0000, const std::vector<Dataset*>& registros, int id)
{
    FiltrarEscrituracao(tbl0000, id);
    for (Dataset* ds : registros)
        ds->Open();
}

// Blocks H and K of a new filing row of the period, each timed alone; what they hold, then all rolled back.
int Estoque(const Opcoes& o)
{
    if (o.tipo != "icms")
        throw std::runtime_error("estoque icms");
    TDateTime inicio, fim;
    Periodo(o.periodo, inicio, fim);
    const QDate dia = o.inventario.isEmpty() ? QDate() : QDate::fromString(o.inventario, Qt::ISODate);
    if (!o.inventario.isEmpty() && !dia.isValid())
        throw std::runtime_error("--inventory YYYY-MM-DD");
    QTemporaryDir pasta;
    auto janela = Entrar(pasta.path(), o);
    Limite limite(o.cap);
    auto dm = std::make_unique<TDMSPEDFiscal>();
    auto dm2 = std::make_unique<TDMSPEDFiscal2>();
    dm->_AbreQuery(inicio, fim, true);
    dm->FPeriodoInicial = inicio;
    dm->FPeriodoFinal = fim;
    dm->FGerarInvetario = 1;
    dm->FMotivoInv = "01";
    dm->FDataInicialInventario = inicio;
    dm->FDataFinalInventario = dia.isValid() ? EncodeDate(dia.year(), dia.month(), dia.day()) : DateOf(fim);

    Connection& sped = *dm->dbSped();
    Dataset leitura(&sped);  // a read of the SPED connection sends the rows the batch writer holds
    const auto valor = [&](const QString& sql) {
        leitura.Close();
        leitura.SetSQL(sql);
        leitura.Open();
        return leitura.Fields(0).AsString();
    };
    sped.StartTransaction();
    double segundosH = 0, cpuH = 0, segundosK = 0, cpuK = 0;
    QString conteudo;
    {
        geracao::TGeracaoAtiva ativa(dm->Relatorio());
        std::vector<Dataset*> registros = dm->RegisterDatasets(), consultas;
        registros.insert(registros.end(), dm2->RegisterDatasets().begin(), dm2->RegisterDatasets().end());
        for (const modulosped::TLeituraDetalhe* l = consultas_erp::kLeiturasGeracao; l->Nome; ++l) {
            Dataset* ds = dm->Dataset_(QString::fromLatin1(l->Nome));
            consultas.push_back(ds ? ds : dm2->Dataset_(QString::fromLatin1(l->Nome)));
        }
        modulosped::TGeracaoRapida rapida(sped, *dm->Tbl0000, registros, consultas, consultas_erp::kLeiturasGeracao);
        dm->GerarRegistro0000();
        const QString id = dm->Tbl0000->FieldByName("Registro0000Id").AsString();
        valor("SELECT 1");
        gRelogio.start();
        double cpu = CpuSegundos();
        dm->GerarBlocoH();
        valor("SELECT 1");
        segundosH = gRelogio.nsecsElapsed() / 1e9;
        cpuH = CpuSegundos() - cpu;
        gRelogio.start();
        cpu = CpuSegundos();
        dm->GerarBlocoK();
        valor("SELECT 1");
        segundosK = gRelogio.nsecsElapsed() / 1e9;
        cpuK = CpuSegundos() - cpu;
        const QString h010 = "FROM `REGISTROH010` I JOIN `REGISTROH005` H ON H.`RegistroH005Id` = I.`RegistroH005Id` "
                             "WHERE H.`Registro0000Id` = " + id;
        const QString k200 = "FROM `REGISTROK200` I JOIN `REGISTROK100` P ON P.`RegistroK100Id` = I.`RegistroK100Id` "
                             "WHERE P.`Registro0000Id` = " + id;
        conteudo = QStringLiteral("h010=%1 h010_qtd=%2 vl_inv=%3 k200=%4 k200_qtd=%5 notes=%6")
                       .arg(valor("SELECT COUNT(*) " + h010), valor("SELECT COALESCE(SUM(I.`QTD`), 0) " + h010),
                            valor("SELECT COALESCE(SUM(`VL_INV`), 0) FROM `REGISTROH005` WHERE `Registro0000Id` = " +
                                  id),
                            valor("SELECT COUNT(*) " + k200),
                            valor("SELECT COALESCE(SUM(I.`Quantidade`), 0) " + k200))
                       .arg(dm->Relatorio().Ocorrencias().size());
        qsizetype nomeadas = 0;
        for (const geracao::TOcorrenciaGeracao& n : dm->Relatorio().Ocorrencias())
            nomeadas += n.Campo == QLatin1String("QTD") &&
                        (n.Registro == QLatin1String("H010") || n.Registro == QLatin1String("K200"));
        conteudo += QStringLiteral(" named=%1").arg(nomeadas);
        if (!o.guardar.isEmpty()) {
            const auto guardar = [&](const char* nome, const QByteArray& texto) {
                QFile f(QDir(o.guardar).filePath(QString::fromLatin1(nome)));
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw std::runtime_error(("--keep " + f.fileName()).toStdString());
                f.write(texto);
            };
            guardar("relatorio.txt", dm->Relatorio().Texto().toUtf8() + '\n');
            const auto linhas = [&](const QString& sql) {
                QByteArray texto;
                leitura.Close();
                leitura.SetSQL(sql);
                leitura.Open();
                for (leitura.First(); !leitura.Eof(); leitura.Next())
                    texto += leitura.Fields(0).AsString().toUtf8() + '|' + leitura.Fields(1).AsString().toUtf8() + '\n';
                return texto;
            };
            guardar("h010.txt", linhas("SELECT I.`COD_ITEM`, CAST(I.`QTD` AS CHAR) " + h010 + " ORDER BY 1"));
            guardar("k200.txt", linhas("SELECT I.`CodigoItem`, CAST(I.`Quantidade` AS CHAR) " + k200 + " ORDER BY 1"));
        }
    }
    sped.Rollback();
    Resultado("ok", segundosH + segundosK,
              QStringLiteral("bloco_h_seconds=%1 bloco_h_cpu=%2 bloco_k_seconds=%3 bloco_k_cpu=%4 %5")
                  .arg(segundosH, 0, 'f', 3)
                  .arg(cpuH, 0, 'f', 3)
                  .arg(segundosK, 0, 'f', 3)
                  .arg(cpuK, 0, 'f', 3)
                  .arg(conteudo));
    return 0;
}

// Statements the connection's session has sent so far (the server's count, this query included).
qint64 Instrucoes(Connection& c)
{
    Dataset q(&c);
    q.SetSQL("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'QUESTIONS'");
    q.Open();
    return q.Fields(0).AsLargeInt();
}

int Salvar(const Opcoes& o)
{
    QTemporaryDir pasta;
    auto sped = Conectar("bench_sped", o.socket, o.sped);
    auto erp = Conectar("bench_erp", o.socket, o.erp);
    QString arquivo;
    long mantido = 0, picoSalvar = 0;
    bool pico = false;
    double segundos = 0, cpu = 0;
    qint64 instrucoes = 0;
    // The datasets are opened as the editor leaves them, with its window over them (its lists follow the
    // datasets); the measured part is the button. A refused save ends when it has told the user.
    auto clicar = [&](auto& saida, QWidget& janela) {
        janela.show();
        QApplication::processEvents();
        if (o.recusada && !QDir().mkpath(saida.PastaSaida() + saida.NomeArquivo()))
            throw std::runtime_error("cannot put a folder where the file goes");
        Limite limite(o.cap);
        instrucoes = Instrucoes(*sped);
        mantido = StatusKb("VmRSS");
        pico = ZerarPico();
        cpu = CpuSegundos();
        gRelogio.start();
        try {
            arquivo = saida.SalvarArquivo();
            if (o.recusada)
                throw std::runtime_error("the save over a folder did not fail");
        } catch (const Exception& e) {
            if (!o.recusada || !e.Message().contains(QString::fromUtf8("há uma pasta com o nome do arquivo")))
                throw;
        }
        segundos = gRelogio.nsecsElapsed() / 1e9;
        cpu = CpuSegundos() - cpu;
        picoSalvar = pico ? StatusKb("VmHWM") : 0;
        instrucoes = Instrucoes(*sped) - instrucoes - 1;
    };
    if (o.tipo == "icms") {
        auto dm = std::make_unique<TDMSPEDFiscal>(sped.get(), erp.get(), 1);
        auto dm2 = std::make_unique<TDMSPEDFiscal2>(*dm);
        AbrirArquivo(*dm->Tbl0000, dm->RegisterDatasets(), o.id);
        dm->Tbl0000->Edit();
        TFrmArquivoSpeedFiscalICMS janela(*dm, *dm2, nullptr, pasta.path());
        TArquivoSpeedFiscalICMS saida(*dm, *dm2, pasta.path());
        clicar(saida, janela);
    } else if (o.tipo == "contribuicoes") {
        auto dm = std::make_unique<TDMSPEDPISCOFINS>(sped.get(), erp.get(), 1);
        AbrirArquivo(*dm->Tbl0000, dm->RegisterDatasets(), o.id);
        dm->Tbl0000->Edit();
        TFrmArquivoSpeedFiscalPISCOFINS janela(*dm, nullptr, pasta.path());
        TArquivoSpeedFiscalPISCOFINS saida(*dm, pasta.path());
        clicar(saida, janela);
    } else {
        throw std::runtime_error("salvar icms|contribuicoes");
    }
    QFile f(arquivo);
    qint64 linhas = 0;
    if (!arquivo.isEmpty() && f.open(QIODevice::ReadOnly))
        while (!f.atEnd()) {
            f.readLine();
            ++linhas;
        }
    if (!o.guardar.isEmpty() && !arquivo.isEmpty())
        QFile::copy(arquivo, QDir(o.guardar).filePath(QFileInfo(arquivo).fileName()));
    QString extra = QStringLiteral("rows=%1 bytes=%2 cpu_seconds=%3 statements=%4")
                        .arg(linhas)
                        .arg(arquivo.isEmpty() ? 0 : QFileInfo(arquivo).size())
                        .arg(cpu, 0, 'f', 3)
                        .arg(instrucoes);
    if (pico && mantido > 0)
        extra += QStringLiteral(" held_kb=%1 save_kb=%2").arg(mantido).arg(std::max(0L, picoSalvar - mantido));
    Resultado("ok", segundos, extra);
    return 0;
}

// "Excluir" in the main window on the filing, the question answered Yes: what the user waits for, from the click
// until the list is open again.
int Excluir(const Opcoes& o)
{
    if (o.tipo != "icms" && o.tipo != "contribuicoes")
        throw std::runtime_error("excluir icms|contribuicoes");
    QTemporaryDir pasta;
    auto janela = Entrar(pasta.path(), o);
    Dataset& lista = *janela->qryRegistro0000;
    if (!lista.Active())
        lista.Open();
    if (!lista.Locate("Registro0000Id", o.id))
        throw std::runtime_error("no such filing");
    if ((lista.FieldByName("SPEDTipo").AsInteger() == 1) != (o.tipo == "icms"))
        throw std::runtime_error("the filing is of the other kind");
    SetMessageBoxHook([](const TMessageBoxRequest& r) {
        if (r.Buttons == TMsgButtons::YesNo)
            return int(mrYes);
        std::fprintf(stderr, "vireo-bench: message: %s\n", qPrintable(r.Text));
        return int(mrOk);
    });
    Limite limite(o.cap);
    const qint64 antes = Instrucoes(*janela->dbSped);
    const double cpu = CpuSegundos();
    gRelogio.start();
    ExcluirArquivoComando(*janela);
    const double segundos = gRelogio.nsecsElapsed() / 1e9;
    const double cpuExclusao = CpuSegundos() - cpu;
    const qint64 instrucoes = Instrucoes(*janela->dbSped) - antes - 1;
    Dataset resta(janela->dbSped.get());
    resta.SetSQL("SELECT COUNT(*) FROM `REGISTRO0000` WHERE `Registro0000Id` = :ID");
    resta.ParamByName("ID").SetAsInteger(o.id);
    resta.Open();
    if (resta.Fields(0).AsInteger() != 0)
        throw std::runtime_error("the filing is still there");
    Resultado("ok", segundos,
              QStringLiteral("cpu_seconds=%1 statements=%2").arg(cpuExclusao, 0, 'f', 3).arg(instrucoes));
    return 0;
}

// The session's statements and SELECTs so far (the server's counts, less the query that reads them).
std::pair<qint64, qint64> InstrucoesEConsultas(Connection& c)
{
    Dataset q(&c);
    q.SetSQL("SELECT UPPER(VARIABLE_NAME), VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
             "WHERE VARIABLE_NAME IN ('QUESTIONS', 'COM_SELECT')");
    q.Open();
    qint64 instrucoes = 0, consultas = 0;
    for (q.First(); !q.Eof(); q.Next())
        (q.Fields(0).AsString() == "QUESTIONS" ? instrucoes : consultas) = q.Fields(1).AsLargeInt();
    return {instrucoes, consultas};
}

QString CargaMedia()
{
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(' ', 0, 0) : QString("?");
}

// What the user does in the edit dialog: "Adicionar" takes the values of the row that was current (the keys and
// whatever the editor set stay; a document gets a number of its own), "Salvar " changes one column. Then "Salvar ".
struct Dialogo {
    QString registro, acao;
    std::vector<QVariant> origem;  // the current row's values before "Adicionar"
    QString falha;

    void Preencher(TFrmCadastroBase& d)
    {
        Dataset& ds = *d.DataSet();
        if (acao == "adicionar") {
            for (int i = 0; i < ds.FieldCount() && i < int(origem.size()); ++i) {
                Field& f = ds.Fields(i);
                if (f.FieldName().compare(ds.KeyField(), Qt::CaseInsensitive) != 0 && f.IsNull() &&
                    origem[i].isValid())
                    f.SetValue(origem[i]);
            }
            // A number of nine digits no other run gave.
            if (Field* num = ds.FindField("NUM_DOC"))
                num->SetAsString(QString::number(900000000 + QDateTime::currentMSecsSinceEpoch() % 100000000));
        } else if (registro == "0150") {
            ds.FieldByName("NOME").SetAsString("PARTICIPANTE ALTERADO");
        } else if (Field* valor = ds.FindField("VL_DOC")) {
            valor->SetAsString("123,45");
        } else {
            ds.FieldByName("ECF_MOD").SetAsString("ECF ALTERADO");
        }
        d.btnOk->click();
        if (d.isVisible()) {
            falha = "the dialog did not take the row";
            d.done(QDialog::Rejected);
        }
    }

    // On the dialog the next modal loop shows.
    void Agendar()
    {
        QTimer::singleShot(0, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<TFrmCadastroBase*>(w); d && d->isVisible()) {
                    try {
                        Preencher(*d);
                    } catch (const std::exception& e) {
                        falha = QString::fromUtf8(e.what());
                        d->done(QDialog::Rejected);
                    }
                    return;
                }
            falha = "no edit dialog was shown";
        });
    }
};

// How long a session's transaction stays open, seen from a session of its own every 120 ms until Terminar.
class TransacaoAberta {
public:
    TransacaoAberta(const QString& socket, const QString& banco, qint64 sessao)
    {
        FVigia = std::thread([=, this] {
            const QString nome = QStringLiteral("bench_vigia");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
                db.setDatabaseName(banco);
                db.setUserName(QStringLiteral("root"));
                db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
                if (db.open()) {
                    QSqlQuery q(db);
                    const QString sql = QStringLiteral(
                        "SELECT trx_id FROM information_schema.INNODB_TRX WHERE trx_mysql_thread_id = %1").arg(sessao);
                    std::chrono::steady_clock::time_point inicio{};
                    while (!FParar) {
                        const auto agora = std::chrono::steady_clock::now();
                        const bool aberta = q.exec(sql) && q.next();
                        if (aberta && inicio == std::chrono::steady_clock::time_point{})
                            inicio = agora;
                        if (aberta)
                            FSegundos = std::max(FSegundos.load(),
                                                 std::chrono::duration<double>(agora - inicio).count());
                        if (!aberta)
                            inicio = {};
                        // The server fills INNODB_TRX again only once it has not been read for a tenth of a second.
                        std::this_thread::sleep_for(std::chrono::milliseconds(120));
                    }
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        });
    }
    ~TransacaoAberta() { Terminar(); }
    // The longest time seen open.
    double Terminar()
    {
        FParar = true;
        if (FVigia.joinable())
            FVigia.join();
        return FSegundos;
    }

private:
    std::thread FVigia;
    std::atomic<bool> FParar{false};
    std::atomic<double> FSegundos{0};
};

template <class Janela>
void AcoesDoRegistro(const Opcoes& o, Connection& sped, Janela& janela)
{
    janela.show();
    QApplication::processEvents();
    QString registro = o.registro;
    TDBGrid* grade = janela.Grade(registro);
    if (o.tipo == "contribuicoes" && registro == "C400" && grade && grade->DataSet() &&
        grade->DataSet()->IsEmpty() && janela.Grade("C490"))
        registro = "C490";  // the consolidated form
    grade = janela.Grade(registro);
    if (!grade || !grade->DataSet())
        throw std::runtime_error(("no register list " + registro).toStdString());
    Dataset& ds = *grade->DataSet();
    QString mensagem;
    // The question answered Yes; any other box is a failure of the command, kept to be told.
    struct Caixas {
        TMessageBoxHook anterior;
        explicit Caixas(QString& mensagem)
        {
            anterior = SetMessageBoxHook([&mensagem](const TMessageBoxRequest& r) {
                if (r.Buttons == TMsgButtons::YesNo)
                    return int(mrYes);
                mensagem = r.Text;
                std::fprintf(stderr, "vireo-bench: message: %s\n", qPrintable(r.Text));
                return int(mrOk);
            });
        }
        ~Caixas() { SetMessageBoxHook(anterior); }
    } caixas(mensagem);
    Dataset conexao(&sped);
    conexao.SetSQL("SELECT CONNECTION_ID()");
    conexao.Open();
    const qint64 sessao = conexao.Fields(0).AsLargeInt();
    for (const QString& acao : o.acao.split(',', Qt::SkipEmptyParts)) {
        if (ds.IsEmpty())
            throw std::runtime_error(("the list of " + registro + " is empty").toStdString());
        ds.SetRecNo(ds.RecordCount() / 2 + 1);
        // A document's dialog asks for its participant, which a consumer's coupon lacks: the next one that has it.
        if (Field* participante = registro == "C100" ? ds.FindField("COD_PART") : nullptr) {
            while (participante->AsString().isEmpty() && !ds.Eof())
                ds.Next();
            if (participante->AsString().isEmpty())
                for (ds.First(); participante->AsString().isEmpty() && !ds.Eof();)
                    ds.Next();
        }
        Dialogo dialogo{registro, acao, {}, {}};
        for (int i = 0; i < ds.FieldCount(); ++i)
            dialogo.origem.push_back(ds.Fields(i).Value());
        const int linhas = ds.RecordCount();
        mensagem.clear();
        const QString carga = CargaMedia();
        Limite limite(o.cap);
        const auto antes = InstrucoesEConsultas(sped);
        TransacaoAberta aberta(o.socket, o.sped, sessao);
        const double cpu = CpuSegundos();
        gRelogio.start();
        if (acao == "excluir") {
            janela.Excluir(registro);
        } else if (acao == "adicionar") {
            dialogo.Agendar();
            janela.Adicionar(registro);
        } else if (acao == "salvar") {
            dialogo.Agendar();
            janela.Editar(registro);
        } else {
            throw std::runtime_error("--acao salvar|adicionar|excluir");
        }
        const double segundos = gRelogio.nsecsElapsed() / 1e9;
        const double cpuAcao = CpuSegundos() - cpu;
        const double transacao = aberta.Terminar();
        const auto depois = InstrucoesEConsultas(sped);
        const int esperadas = linhas + (acao == "adicionar" ? 1 : acao == "excluir" ? -1 : 0);
        if (!dialogo.falha.isEmpty() || !mensagem.isEmpty() || ds.State() != dsBrowse ||
            ds.RecordCount() != esperadas || grade->RowCount() != esperadas)
            throw std::runtime_error(QStringLiteral("%1 %2: %3").arg(acao, registro,
                                                                      !mensagem.isEmpty() ? mensagem
                                                                      : !dialogo.falha.isEmpty() ? dialogo.falha
                                                                      : QString("the list did not follow"))
                                         .toStdString());
        Resultado("ok", segundos,
                  QStringLiteral("action=%1 register=%2 cpu_seconds=%3 statements=%4 selects=%5 open_seconds=%6 load=%7")
                      .arg(acao, registro)
                      .arg(cpuAcao, 0, 'f', 3)
                      .arg(depois.first - antes.first - 1)
                      .arg(depois.second - antes.second - 1)
                      .arg(transacao, 0, 'f', 3)
                      .arg(carga));
    }
}

// One register's commands in the filing's editor, its datasets opened as the editor leaves them.
int Registro(const Opcoes& o)
{
    QTemporaryDir pasta;
    auto sped = Conectar("bench_sped", o.socket, o.sped);
    auto erp = Conectar("bench_erp", o.socket, o.erp);
    auto abrir = [&](Dataset& tbl0000, const std::vector<Dataset*>& registros) {
        AbrirArquivo(tbl0000, registros, o.id);
        tbl0000.Edit();
    };
    if (o.tipo == "icms") {
        auto dm = std::make_unique<TDMSPEDFiscal>(sped.get(), erp.get(), 1);
        auto dm2 = std::make_unique<TDMSPEDFiscal2>(*dm);
        abrir(*dm->Tbl0000, dm->RegisterDatasets());
        TFrmArquivoSpeedFiscalICMS janela(*dm, *dm2, nullptr, pasta.path());
        AcoesDoRegistro(o, *sped, janela);
    } else if (o.tipo == "contribuicoes") {
        auto dm = std::make_unique<TDMSPEDPISCOFINS>(sped.get(), erp.get(), 1);
        abrir(*dm->Tbl0000, dm->RegisterDatasets());
        TFrmArquivoSpeedFiscalPISCOFINS janela(*dm, nullptr, pasta.path());
        AcoesDoRegistro(o, *sped, janela);
    } else {
        throw std::runtime_error("registro icms|contribuicoes");
    }
    return 0;
}

// The register tables of a SPED database (not the program's PARAMETRO, nor block 9, which only the save writes).
QStringList TabelasRegistro(QSqlDatabase& db, const QString& banco)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' AND "
                          "TABLE_NAME LIKE 'REGISTRO%%' AND TABLE_NAME <> 'REGISTRO9900' ORDER BY TABLE_NAME")
               .arg(banco));
    QStringList t;
    while (q.next())
        t << q.value(0).toString();
    return t;
}

// Reads every value, as a reader of the rows would; returns the rows read.
qint64 LerTudo(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(sql))
        throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    const int n = q.record().count();
    qint64 linhas = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            q.value(i);
        ++linhas;
    }
    return linhas;
}

int PisoLeituraSped(const Opcoes& o)
{
    auto c = Conectar("bench_sped", o.socket, o.sped);
    QSqlDatabase db = c->Database();
    const QStringList tabelas = TabelasRegistro(db, o.sped);
    gRelogio.start();
    qint64 linhas = 0;
    for (const QString& t : tabelas)
        linhas += LerTudo(db, "SELECT * FROM `" + t + "`");
    Resultado("ok", gRelogio.nsecsElapsed() / 1e9, QStringLiteral("rows=%1").arg(linhas));
    return 0;
}

// What a generation that read each ERP table once would fetch: the documents of the period with their items,
// payments and coupons, and the whole of the lookup tables (people, products, units, CFOP ...).
QStringList ConsultasERP(const QString& tipo, const QString& ini, const QString& fim)
{
    const QString nf = QStringLiteral("(N.EMISSAO BETWEEN '%1' AND '%2' OR N.ENTREGA BETWEEN '%1' AND '%2')").arg(ini, fim);
    const QString caixa = QStringLiteral("C.DATA_ABERTURA BETWEEN '%1' AND '%2'").arg(ini, fim);
    const QString cupom = QStringLiteral("CC.DATA_FECHAMENTO BETWEEN '%1' AND '%2'").arg(ini, fim);
    QStringList q = {
        "SELECT N.* FROM NF N WHERE " + nf,
        "SELECT I.* FROM NFITEM I JOIN NF N ON N.NF_CONTROLE = I.NF_CONTROLE WHERE " + nf,
        "SELECT D.* FROM NFDESTINATARIO D JOIN NF N ON N.NF_CONTROLE = D.NF_CONTROLE WHERE " + nf,
        "SELECT L.* FROM NFLOTENF L JOIN NF N ON N.NF_CONTROLE = L.NF_CONTROLE WHERE " + nf,
        "SELECT D.* FROM DUPLICATA D JOIN NF N ON N.NF_CONTROLE = D.NF_CONTROLE WHERE " + nf,
        QStringLiteral("SELECT * FROM DUPLICATA WHERE OPERACAO = 1 AND ULTIMAAMORTIZACAO BETWEEN '%1' AND '%2'").arg(ini, fim),
        QStringLiteral("SELECT * FROM NFINUTILIZACAO WHERE DATAENVIO BETWEEN '%1' AND '%2'").arg(ini, fim),
        "SELECT CC.* FROM CAIXACUPOM CC WHERE " + cupom,
        "SELECT I.* FROM CAIXACUPOMITEM I JOIN CAIXACUPOM CC ON CC.CAIXACUPOM_CONTROLE = I.CAIXACUPOM_CONTROLE WHERE " + cupom,
        "SELECT C.* FROM CAIXA C WHERE " + caixa,
        "SELECT N.* FROM CAIXANUMERARIO N JOIN CAIXA C ON C.CAIXA_CONTROLE = N.CAIXA_CONTROLE WHERE " + caixa,
        "SELECT * FROM PESSOA", "SELECT * FROM PESSOA_ENDERECO", "SELECT * FROM PRODUTO", "SELECT * FROM PRODUTOCODIGO",
        "SELECT * FROM UNIDADE", "SELECT * FROM CFOP", "SELECT * FROM UF", "SELECT * FROM MUNICIPIO",
    };
    if (tipo == "icms") {
        q << "SELECT N.* FROM CAIXACUPOMNUMERARIO N JOIN CAIXACUPOM CC ON CC.CAIXACUPOM_CONTROLE = N.CAIXACUPOM_CONTROLE WHERE " + cupom
          << QStringLiteral("SELECT * FROM KARDEX WHERE DATAMOVIMENTO BETWEEN '%1' AND '%2'").arg(ini, fim)
          << "SELECT T.* FROM CAIXATANQUE T JOIN CAIXA C ON C.CAIXA_CONTROLE = T.CAIXA_CONTROLE WHERE " + caixa
          << "SELECT E.* FROM CAIXAENCERRANTE E JOIN CAIXA C ON C.CAIXA_CONTROLE = E.CAIXA_CONTROLE WHERE " + caixa
          << "SELECT * FROM LOCALESTOQUE" << "SELECT * FROM BICO" << "SELECT * FROM BOMBACOMBUSTIVEL"
          << "SELECT * FROM PRODUTOLOCALESTOQUE";
    }
    return q;
}

int PisoLeituraErp(const Opcoes& o)
{
    auto c = Conectar("bench_erp", o.socket, o.erp);
    QSqlDatabase db = c->Database();
    const QStringList consultas = ConsultasERP(o.tipo, PeriodoSql(o.periodo, false), PeriodoSql(o.periodo, true));
    gRelogio.start();
    qint64 linhas = 0;
    for (const QString& sql : consultas)
        linhas += LerTudo(db, sql);
    Resultado("ok", gRelogio.nsecsElapsed() / 1e9, QStringLiteral("rows=%1").arg(linhas));
    return 0;
}

// A value as SQL literal text (the server's default escaping, backslashes included).
void Literal(QByteArray& out, const QVariant& v, bool texto)
{
    if (v.isNull()) {
        out += "NULL";
        return;
    }
    const QByteArray b = v.toString().toUtf8();
    if (!texto) {
        out += b;
        return;
    }
    out += '\'';
    for (char ch : b) {
        switch (ch) {
        case '\0': out += "\\0"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        case '\'': out += "\\'"; break;
        case '\x1a': out += "\\Z"; break;
        default: out += ch;
        }
    }
    out += '\'';
}

// An empty database beside the SPED one, named after it, for a floor to work on copies of its tables.
QString BancoDoPiso(Connection& c, const Opcoes& o, const char* sufixo)
{
    const QString destino = o.sped + sufixo;
    c.ExecSQL("DROP DATABASE IF EXISTS `" + destino + "`");
    c.ExecSQL("CREATE DATABASE `" + destino + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
    return destino;
}

// The floor of a generation's writing: the same rows, sent as multi-row INSERTs in one transaction into an
// empty copy of the tables. The rows are read before the clock starts.
int PisoGravacao(const Opcoes& o)
{
    auto c = Conectar("bench_sped", o.socket, o.sped);
    QSqlDatabase db = c->Database();
    const QString destino = BancoDoPiso(*c, o, "_piso");
    struct Tabela {
        QString nome;
        QByteArray cabeca;
        std::vector<bool> texto;
        std::vector<std::vector<QVariant>> linhas;
    };
    std::vector<Tabela> tabelas;
    qint64 total = 0;
    for (const QString& t : TabelasRegistro(db, o.sped)) {
        c->ExecSQL("CREATE TABLE `" + destino + "`.`" + t + "` LIKE `" + o.sped + "`.`" + t + "`");
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.exec("SELECT * FROM `" + t + "`"))
            throw std::runtime_error(q.lastError().text().toStdString());
        Tabela tab;
        tab.nome = t;
        const QSqlRecord r = q.record();
        QStringList colunas;
        for (int i = 0; i < r.count(); ++i) {
            colunas << "`" + QString(r.fieldName(i)).replace("`", "``") + "`";
            const int id = r.field(i).metaType().id();
            const bool numero = id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt ||
                                id == QMetaType::ULongLong || id == QMetaType::Double;
            tab.texto.push_back(!numero);
        }
        tab.cabeca = ("INSERT INTO `" + destino + "`.`" + t + "` (" + colunas.join(',') + ") VALUES ").toUtf8();
        while (q.next()) {
            std::vector<QVariant> linha(r.count());
            for (int i = 0; i < r.count(); ++i)
                linha[i] = q.isNull(i) ? QVariant() : q.value(i);
            tab.linhas.push_back(std::move(linha));
        }
        total += tab.linhas.size();
        if (!tab.linhas.empty())
            tabelas.push_back(std::move(tab));
    }
    const int limite = 1 << 20;
    gRelogio.start();
    c->StartTransaction();
    QSqlQuery exec(db);
    for (const Tabela& tab : tabelas) {
        QByteArray sql = tab.cabeca;
        bool vazio = true;
        auto enviar = [&] {
            if (!exec.exec(QString::fromUtf8(sql)))
                throw std::runtime_error(exec.lastError().text().toStdString());
            sql = tab.cabeca;
            vazio = true;
        };
        for (const auto& linha : tab.linhas) {
            if (!vazio)
                sql += ',';
            sql += '(';
            for (size_t i = 0; i < linha.size(); ++i) {
                if (i)
                    sql += ',';
                Literal(sql, linha[i], tab.texto[i]);
            }
            sql += ')';
            vazio = false;
            if (sql.size() > limite)
                enviar();
        }
        if (!vazio)
            enviar();
    }
    c->Commit();
    Resultado("ok", gRelogio.nsecsElapsed() / 1e9, QStringLiteral("rows=%1").arg(total));
    c->ExecSQL("DROP DATABASE `" + destino + "`");
    return 0;
}

// The floor of a delete: every row of the register tables (the database holds one filing) in one DELETE per table
// and one transaction, on a copy of the tables made before the clock starts. Returns the rows deleted.
int PisoExclusao(const Opcoes& o)
{
    auto c = Conectar("bench_sped", o.socket, o.sped);
    QSqlDatabase db = c->Database();
    const QString destino = BancoDoPiso(*c, o, "_piso_exclusao");
    // With block 9 and the notes an EFD Contribuições filing keeps of its printer days.
    QStringList tabelas = TabelasRegistro(db, o.sped);
    tabelas << "REGISTRO9900" << "CUPOMECFGERADO" << "REDUCAOZIMPORTADA";
    for (const QString& t : tabelas) {
        c->ExecSQL("CREATE TABLE `" + destino + "`.`" + t + "` LIKE `" + o.sped + "`.`" + t + "`");
        c->ExecSQL("INSERT INTO `" + destino + "`.`" + t + "` SELECT * FROM `" + o.sped + "`.`" + t + "`");
    }
    gRelogio.start();
    c->StartTransaction();
    qint64 total = 0;
    for (const QString& t : tabelas)
        total += c->ExecSQL("DELETE FROM `" + destino + "`.`" + t + "`");
    c->Commit();
    Resultado("ok", gRelogio.nsecsElapsed() / 1e9, QStringLiteral("rows=%1").arg(total));
    c->ExecSQL("DROP DATABASE `" + destino + "`");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    FixarFusoHorarioDoProcesso();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No one is there to answer a box: its text goes to the log and the run carries on.
    SetMessageBoxHook([](const TMessageBoxRequest& r) {
        std::fprintf(stderr, "vireo-bench: message: %s\n", qPrintable(r.Text));
        return int(mrOk);
    });
    try {
        const Opcoes o = LerOpcoes(app.arguments());
        if (o.comando == "gerar") return Gerar(o);
        if (o.comando == "salvar") return Salvar(o);
        if (o.comando == "excluir") return Excluir(o);
        if (o.comando == "estoque") return Estoque(o);
        if (o.comando == "registro") return Registro(o);
        if (o.comando == "piso-gravacao") return PisoGravacao(o);
        if (o.comando == "piso-exclusao") return PisoExclusao(o);
        if (o.comando == "piso-leitura-erp") return PisoLeituraErp(o);
        if (o.comando == "piso-leitura-sped") return PisoLeituraSped(o);
        throw std::runtime_error("usage: see the head of bench/efd/BenchEFD.cpp");
    } catch (const std::exception& e) {
        // One line, as the table shows it.
        std::fprintf(stderr, "vireo-bench: %s\n", qPrintable(QString::fromUtf8(e.what()).simplified()));
        Resultado("error", gRelogio.isValid() ? gRelogio.nsecsElapsed() / 1e9 : 0);
        return 1;
    }
}
