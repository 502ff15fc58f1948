// "Salvar arquivo" of both filing kinds when something goes wrong half-way: the program killed, the server gone, the
// disk full, another user saving or deleting the same filing. The earlier file stays byte for byte and alone in its
// folder, the filing keeps what it had, and the user is told why; a filing is saved by one user at a time.
#include "GravacaoTestSupport.h"
#include "SessaoRival.h"

#include "app_common/uReservaEscrituracao.h"
#include "editor_common/GravacaoArquivoSPED.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/widgets/MessageBox.h"
#include "sped/txt/OrvoArquivoSaida.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace gravacaotest;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const TTipo kTipos[] = {TTipo::ICMS, TTipo::PISCOFINS};

const char* const kMantido = "O arquivo anterior com esse nome foi mantido como estava.";

// The message of a save that failed with `Causa`, naming the file and its folder, and what the folder shows.
QString FalhaCom(const QString& Arquivo, const QString& Causa, const QString& Pasta)
{
    const QFileInfo f(Arquivo);
    return QString::fromUtf8("O arquivo \"%1\" não foi gravado na pasta \"%2\".\n\nMotivo: %3\n\n%4")
        .arg(f.fileName(), QDir::toNativeSeparators(f.absolutePath()), Causa, Pasta);
}
QString Falha(const QString& Arquivo, const QString& Causa, bool Anterior = true)
{
    return FalhaCom(Arquivo, Causa,
                    QString::fromUtf8(Anterior ? kMantido
                                               : "Não havia arquivo anterior com esse nome, e nenhum foi deixado na "
                                                 "pasta."));
}

// The text a failing call raises, with the exception's kind kept apart.
struct TErro {
    QString Mensagem;
    int Codigo = 0;  // a database error's code
};
TErro ErroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EDBEngineError& e) {
        return {e.Message(), e.ErrorCode()};
    } catch (const Exception& e) {
        return {e.Message(), 0};
    }
    return {QStringLiteral("(nenhum erro)"), 0};
}

// A whole file: its last line counts every line, and its 9900 lines are the filing's stored rows, in order.
void ConfereArquivoInteiro(const TBancos& b, int Id, const QString& Arquivo)
{
    const QStringList linhas = Linhas(Arquivo);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.first().startsWith(QLatin1String("|0000|")));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    QStringList arquivo9900;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("|9900|")))
            arquivo9900 << l.mid(6, l.size() - 7);
    EXPECT_EQ(b.Consulta("SELECT REG_BLC, QTD_REG_BLC FROM REGISTRO9900 WHERE Registro0000Id = " +
                         QString::number(Id) + " ORDER BY Registro9900Id"),
              arquivo9900);
    EXPECT_EQ(b.Valor("SELECT Registro9999_QTD_LIN FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(Id))
                  .toInt(),
              linhas.size());
}

// The filing is free: another session takes it within `Segundos`.
bool Livre(const TBancos& b, int Id, int Segundos = 5)
{
    auto c = ConexaoPrograma(QStringLiteral("livre"), b.Sped);
    try {
        TReservaEscrituracao r(*c, Id, Segundos);
        r.Concluir();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Another user's "Excluir" of the filing: the modules of its kind on a connection of their own.
void Excluir(TTipo Tipo, const TBancos& b, int Id)
{
    auto sped = ConexaoPrograma(QStringLiteral("exclusao_sped"), b.Sped);
    auto erp = ConexaoPrograma(QStringLiteral("exclusao_erp"), b.Erp);
    auto excluir = [&](auto& dm) {
        dm.Tbl0000->Open();
        dm.Tbl0000->SetFilter(QStringLiteral("Registro0000Id = %1").arg(Id));
        dm.Tbl0000->SetFiltered(true);
        TReservaEscrituracao reserva(*sped, Id);
        dm.ExcluirArquivo();
        reserva.Concluir();
    };
    if (Tipo == TTipo::ICMS) {
        TDMSPEDFiscal dm(sped.get(), erp.get(), kEmpresa);
        excluir(dm);
    } else {
        TDMSPEDPISCOFINS dm(sped.get(), erp.get(), kEmpresa);
        excluir(dm);
    }
}

// The road of the unfinished file in this process: unnamed where the file system allows it, or always named, as
// on a file system without unnamed files (a child takes it with --nomeado).
struct TEstrada {
    explicit TEstrada(bool SemNome) { TArquivoSaida::SemNomeQuandoPossivel = SemNome; }
    ~TEstrada() { TArquivoSaida::SemNomeQuandoPossivel = true; }
};
const bool kEstradas[] = {true, false};
std::string NomeDaEstrada(bool SemNome) { return SemNome ? " (unnamed file)" : " (named file)"; }
QStringList OpcaoDaEstrada(bool SemNome) { return SemNome ? QStringList() : QStringList{QStringLiteral("--nomeado")}; }

// The entries of the output folder that a save of `Arquivo` gives its own names (unfinished or set aside).
QStringList Sobras(const QString& Arquivo)
{
    QStringList r;
    for (const QString& n : Conteudo(QFileInfo(Arquivo).path()))
        if (TArquivoSaida::NomeDeSobra(Arquivo, n))
            r << n;
    return r;
}

// The waiting time of a reservation for one test.
struct TEspera {
    explicit TEspera(int Segundos) : FAnterior(TReservaEscrituracao::EsperaPadrao)
    {
        TReservaEscrituracao::EsperaPadrao = Segundos;
    }
    ~TEspera() { TReservaEscrituracao::EsperaPadrao = FAnterior; }
    int FAnterior;
};

// The waiting time for another program's lock on a file, for one test.
struct TEsperaTrava {
    explicit TEsperaTrava(int Segundos) : FAnterior(TArquivoSaida::EsperaTrava) { TArquivoSaida::EsperaTrava = Segundos; }
    ~TEsperaTrava() { TArquivoSaida::EsperaTrava = FAnterior; }
    int FAnterior;
};

// Runs F in a thread of its own without the privileges by which root passes over a file's mode: a read-only file
// is read-only there, as it is for the user who owns it.
void ComoDonoDosArquivos(const std::function<void()>& F)
{
    std::thread t([&] {
        if (::geteuid() == 0) {
            __user_cap_header_struct cabecalho{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct dados[_LINUX_CAPABILITY_U32S_3] = {};
            if (::syscall(SYS_capget, &cabecalho, dados) == 0) {
                dados[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
                ::syscall(SYS_capset, &cabecalho, dados);
            }
        }
        F();
    });
    t.join();
}

// A lock for writing on a whole file that another program holds (as editors and copies over the network do), let
// go at Soltar or, at the latest, after a minute.
class TTravaAlheia {
public:
    explicit TTravaAlheia(const QString& Arquivo)
    {
        FFd = ::open(QFile::encodeName(Arquivo).constData(), O_RDWR | O_CLOEXEC);
        struct flock trava = {};
        trava.l_type = F_WRLCK;
        trava.l_whence = SEEK_SET;
        if (FFd < 0 || ::fcntl(FFd, F_OFD_SETLK, &trava) < 0)
            throw std::runtime_error("cannot lock " + Arquivo.toStdString());
        FVigia = std::thread([this] {
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!FSoltar && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::close(FFd);
        });
    }
    ~TTravaAlheia() { Soltar(); }
    void Soltar()
    {
        FSoltar = true;
        if (FVigia.joinable())
            FVigia.join();
    }

private:
    int FFd = -1;
    std::atomic<bool> FSoltar{false};
    std::thread FVigia;
};

// The child process that saves the filing (vireo-salvar-filho).
class TFilho {
public:
    TFilho(TTipo Tipo, const TBancos& b, int Id, const QString& Pasta, const QStringList& Opcoes,
           const QStringList& Antes = {}, const QProcessEnvironment& Ambiente = QProcessEnvironment::systemEnvironment())
    {
        const QStringList args = QStringList{QString::fromLatin1(Nome(Tipo)), b.Sped, b.Erp, QString::number(Id), Pasta} +
                                 Opcoes;
        FProcesso.setProcessEnvironment(Ambiente);
        FProcesso.setProcessChannelMode(QProcess::SeparateChannels);
        if (Antes.isEmpty())
            FProcesso.start(QStringLiteral(VIREO_SALVAR_FILHO), args);
        else
            FProcesso.start(Antes.first(), Antes.mid(1) + QStringList{QStringLiteral(VIREO_SALVAR_FILHO)} + args);
        if (!FProcesso.waitForStarted(10000))
            throw std::runtime_error("the child did not start");
    }
    ~TFilho()
    {
        if (FProcesso.state() != QProcess::NotRunning) {
            FProcesso.kill();
            FProcesso.waitForFinished(10000);
        }
    }
    // Waits until the child has its editor open.
    bool Pronto() { return Mostrou("pronto\n"); }
    // Waits until the child has printed Linha.
    bool Mostrou(const QByteArray& Linha)
    {
        while (!FSaida.contains(Linha)) {
            if (!FProcesso.waitForReadyRead(30000))
                return false;
            FSaida += FProcesso.readAllStandardOutput();
        }
        return true;
    }
    void Continuar()
    {
        FProcesso.write("\n");
        FProcesso.waitForBytesWritten(10000); // no event loop runs here to send it
    }
    void Matar()
    {
        FProcesso.kill(); // SIGKILL: no handler, no clean-up of its own
        FProcesso.waitForFinished(10000);
    }
    // Everything the child printed once it ended.
    QString Fim()
    {
        FProcesso.waitForFinished(120000);
        FSaida += FProcesso.readAllStandardOutput();
        return QString::fromUtf8(FSaida) + QString::fromUtf8(FProcesso.readAllStandardError());
    }
    // The line of the child's output that starts with `Marca` (its rest).
    static QStringList Linhas(const QString& Saida, const QString& Marca)
    {
        QStringList r;
        for (const QString& l : Saida.split(u'\n'))
            if (l.startsWith(Marca + u' '))
                r << QString(l.mid(Marca.size() + 1)).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        return r;
    }

private:
    QProcess FProcesso;
    QByteArray FSaida;
};

// Waits until Condicao holds, at most a minute; true when it did.
bool Aguardar(const std::function<bool()>& Condicao)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Condicao()) {
        if (std::chrono::steady_clock::now() > limite)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// How many sessions of the database Banco wait in a state that starts with Estado ("Waiting for table metadata
// lock": on a table another session holds; "User lock": for the turn of a file name), or whether Sessao does.
int Esperando(QSqlDatabase Db, const QString& Banco, const QString& Estado, qint64 Sessao = 0)
{
    QSqlQuery q(Db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = ? AND STATE LIKE ? "
                             "AND (? = 0 OR ID = ?)"));
    q.addBindValue(Banco);
    q.addBindValue(Estado + u'%');
    q.addBindValue(Sessao);
    q.addBindValue(Sessao);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}
const QString kEsperaTabela = QStringLiteral("Waiting for table metadata lock");
const QString kEsperaVez = QStringLiteral("User lock");

// The filing's stored line count (Registro9999_QTD_LIN).
int LinhasGravadas(const TBancos& b, int Id)
{
    return b.Valor("SELECT Registro9999_QTD_LIN FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(Id)).toInt();
}

class GravacaoSegura : public ::testing::Test {
protected:
    void SetUp() override { VIREO_REQUIRE_SERVER(); }
};

} // namespace

// The program killed while it writes: in block 0, in block C, while the checker reads the file written back and
// while the counts are stored back. Whatever was written stays unnamed and goes with the process; the server drops
// the filing's transaction and its hold. Where the unfinished file has a name, that name is left beside the earlier
// file, and the next save, holding the filing, removes it.
TEST_F(GravacaoSegura, AKilledSaveLeavesTheEarlierFileAndTheFilingAsTheyWere)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    // Where the save is stopped: at a table another session holds locked, or (none) in the check's first read of
    // the written file.
    const char* const kParadas[] = {"REGISTRO0150", "REGISTROC170", nullptr, "REGISTRO9900"};
    for (const bool semNome : kEstradas)
        for (const TTipo tipo : kTipos)
            for (const char* tabela : kParadas) {
                SCOPED_TRACE(std::string(Nome(tipo)) + " " + (tabela ? tabela : "conferência") +
                             NomeDaEstrada(semNome));
                const int id = b.NovoArquivo(tipo);
                const QString antes = b.Estado(id);
                QTemporaryDir pasta;
                const QString arquivo = Destino(tipo, pasta.path());
                Gravar(arquivo, anterior);

                QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
                if (!tabela) {
                    ambiente.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VIREO_LEITURA_PARADA));
                    ambiente.insert(QStringLiteral("VIREO_LEITURA_PARADA_PASTA"), pasta.path());
                }
                TFilho filho(tipo, b, id, pasta.path(),
                             QStringList{QStringLiteral("--esperar")} + OpcaoDaEstrada(semNome), {}, ambiente);
                ASSERT_TRUE(filho.Pronto());
                std::optional<TTravaDeTabela> trava;
                if (tabela)
                    trava.emplace(b.Sped, QLatin1String(tabela));
                filho.Continuar();
                if (trava)
                    ASSERT_TRUE(trava->AguardarEspera()) << filho.Fim().toStdString();
                else
                    ASSERT_TRUE(filho.Mostrou("conferindo\n")) << filho.Fim().toStdString();
                filho.Matar();
                if (trava)
                    trava->Soltar();

                EXPECT_EQ(Ler(arquivo), anterior);
                const QStringList sobras = Sobras(arquivo);
                EXPECT_EQ(sobras.size(), semNome ? 0 : 1) << sobras.join(u' ').toStdString();
                EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}) + sobras);
                EXPECT_EQ(b.Estado(id), antes);
                EXPECT_TRUE(Livre(b, id));
                if (!semNome) {
                    TEditor editor(tipo, b.Sped, b.Erp, id, pasta.path());
                    editor.Salvar();
                    EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
                    ConfereArquivoInteiro(b, id, arquivo);
                }
            }
}

// The check stopped by a failure: the server ends the session while the checker reads the file, or the check itself
// fails. The check comes before anything is posted and before the file takes its name: the earlier file and the
// filing stay as they were, the filing is free, and the user is told why, that the earlier file was kept (and, for
// the session, with the kind by which the main window reconnects).
TEST_F(GravacaoSegura, ASaveStoppedInTheCheckKeepsTheEarlierFileAndTheFiling)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    const QByteArray novo = "|0000|NOVO|\r\n|9999|2|\r\n";
    const QString recusa = QString::fromUtf8("a leitura do arquivo falhou");
    for (const bool conexao : {true, false}) {
        SCOPED_TRACE(conexao ? "the session ends" : "the check fails");
        const int id = b.NovoArquivo(TTipo::ICMS);
        const QString antes = b.Estado(id);
        QTemporaryDir pasta;
        TEditor editor(TTipo::ICMS, b.Sped, b.Erp, id, pasta.path());
        const QString arquivo = editor.Arquivo();
        Gravar(arquivo, anterior);
        const qint64 sessao = editor.Sessao(), alteradas = editor.LinhasAlteradas();

        gravacaosped::TGravacao* atual = nullptr;
        gravacaosped::TGravacao gravacao(*editor.dbSped, id, arquivo, atual);
        std::unique_ptr<TArquivoSaida> saida;
        QByteArray lido, naPasta;
        qint64 alteradasNaConferencia = -1;
        const TErro erro = ErroDe([&] {
            gravacao.Executar(
                GerarCurto(gravacao, editor, saida, arquivo, novo), [&] { saida->SegurarAnterior(); },
                [&] { saida->Substituir(true); }, [&] { saida->Confirmar(); }, [&] { saida->Descartar(); },
                [&] {
                    lido = saida->Ler();
                    naPasta = Ler(arquivo);
                    alteradasNaConferencia = editor.LinhasAlteradas() - alteradas;
                    if (!conexao)
                        throw Exception(recusa);
                    b.Executar(QStringLiteral("KILL CONNECTION %1").arg(sessao));
                });
        });
        // The check read the new file whole, while the folder showed the earlier one and nothing was posted.
        EXPECT_EQ(lido, novo);
        EXPECT_EQ(naPasta, anterior);
        EXPECT_EQ(alteradasNaConferencia, 0);
        const QString caiu = QString::fromUtf8("a conexão com o banco de dados \"%1\" caiu").arg(b.Sped);
        EXPECT_EQ(erro.Mensagem, Falha(arquivo, conexao ? caiu : recusa));
        EXPECT_EQ(Connection::IsConnectionLost(erro.Codigo), conexao) << erro.Codigo;
        EXPECT_EQ(Ler(arquivo), anterior);
        EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
        EXPECT_EQ(b.Estado(id), antes);
        EXPECT_TRUE(Livre(b, id));
    }
}

// The program killed once the file took its name and its counts were committed, before the earlier file kept aside
// went: the new file is in place with its counts stored; the earlier file kept aside is the one thing left beside
// it, and the next save removes it.
TEST_F(GravacaoSegura, ASaveKilledAfterTheCommitLeavesTheNewFileWithItsCounts)
{
    TBancos b;
    const int id = b.NovoArquivo(TTipo::ICMS);
    QTemporaryDir pasta;
    const QString arquivo = Destino(TTipo::ICMS, pasta.path());
    Gravar(arquivo, ArquivoAnterior());

    TFilho filho(TTipo::ICMS, b, id, pasta.path(), {QStringLiteral("--parar-confirmar")});
    ASSERT_TRUE(filho.Mostrou("confirmando\n")) << filho.Fim().toStdString();
    filho.Matar();

    EXPECT_EQ(Ler(arquivo), "|0000|FILHO|\r\n|9999|2|\r\n");
    EXPECT_EQ(LinhasGravadas(b, id), 2);
    EXPECT_EQ(b.Valor("SELECT SPEDGERADO FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id)).toInt(), 1);
    EXPECT_EQ(Sobras(arquivo).size(), 1) << Sobras(arquivo).join(u' ').toStdString();
    EXPECT_TRUE(Livre(b, id));

    TEditor editor(TTipo::ICMS, b.Sped, b.Erp, id, pasta.path());
    editor.Salvar();
    EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
    ConfereArquivoInteiro(b, id, arquivo);
}

// The server ends the session in the middle of block C (as when it stops): the message says so and that the
// earlier file was kept; the error keeps the kind by which the main window reconnects.
TEST_F(GravacaoSegura, ALostServerKeepsTheEarlierFileAndSaysSo)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    for (const TTipo tipo : kTipos) {
        SCOPED_TRACE(Nome(tipo));
        const int id = b.NovoArquivo(tipo);
        const QString antes = b.Estado(id);
        QTemporaryDir pasta;
        TEditor editor(tipo, b.Sped, b.Erp, id, pasta.path());
        Gravar(editor.Arquivo(), anterior);

        const qint64 sessao = editor.Sessao();
        TTravaDeTabela trava(b.Sped, QStringLiteral("REGISTROC170"), [](QSqlDatabase& db, qint64 esperando) {
            QSqlQuery(db).exec(QStringLiteral("KILL CONNECTION %1").arg(esperando));
        });
        const TErro erro = ErroDe([&] { editor.Salvar(); });
        trava.Soltar();
        EXPECT_EQ(trava.Sessao(), sessao); // the session ended was the editor's, waiting in block C
        EXPECT_EQ(erro.Mensagem,
                  Falha(editor.Arquivo(), QString::fromUtf8("a conexão com o banco de dados \"%1\" caiu").arg(b.Sped)));
        EXPECT_TRUE(Connection::IsConnectionLost(erro.Codigo)) << erro.Codigo;

        EXPECT_EQ(Ler(editor.Arquivo()), anterior);
        EXPECT_EQ(Conteudo(QFileInfo(editor.Arquivo()).path()), QStringList({QFileInfo(editor.Arquivo()).fileName()}));
        EXPECT_EQ(b.Estado(id), antes);
        EXPECT_TRUE(Livre(b, id));
    }
}

// The disk fills up while the new file is written: a small file system of the test's own where the machine
// allows one (a private mount of a tmpfs), else writes that fail as a full disk does, injected below the program.
TEST_F(GravacaoSegura, AFullDiskKeepsTheEarlierFileAndSaysSo)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior(48 * 1024);
    constexpr int kLivre = 16 * 1024; // far less than the new file
    QTemporaryDir dados;
    const QString copia = dados.filePath("anterior.txt");
    Gravar(copia, anterior);
    QTemporaryDir sonda;
    // VIREO_TESTE_SEM_TMPFS=1 takes the other road on a machine that has both.
    const bool tmpfs = qEnvironmentVariableIntValue("VIREO_TESTE_SEM_TMPFS") == 0 && QProcess::execute(QStringLiteral("unshare"),
                                         {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                                          QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$0\""), sonda.path()}) == 0;
    if (!tmpfs)
        std::cout << "[ info ] no private tmpfs here: the full disk is injected below the file layer\n";

    for (const TTipo tipo : kTipos) {
        SCOPED_TRACE(Nome(tipo));
        const int id = b.NovoArquivo(tipo, 150);
        const QString antes = b.Estado(id);
        QTemporaryDir pasta;
        QStringList antesDoFilho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (tmpfs) {
            const int kb = (anterior.size() + kLivre) / 1024;
            antesDoFilho = {QStringLiteral("unshare"), QStringLiteral("-Urm"), QStringLiteral("sh"),
                            QStringLiteral("-c"),
                            QStringLiteral("mount -t tmpfs -o size=%1k tmpfs \"$0\" && exec \"$@\"").arg(kb),
                            pasta.path()};
        } else {
            ambiente.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VIREO_DISCO_CHEIO));
            ambiente.insert(QStringLiteral("VIREO_DISCO_CHEIO_PASTA"), pasta.path());
            ambiente.insert(QStringLiteral("VIREO_DISCO_CHEIO_BYTES"), QString::number(anterior.size() + kLivre));
        }
        TFilho filho(tipo, b, id, pasta.path(), {QStringLiteral("--anterior"), copia, QStringLiteral("--listar")},
                     antesDoFilho, ambiente);
        const QString saida = filho.Fim();
        const QString arquivo = Destino(tipo, pasta.path());
        EXPECT_EQ(TFilho::Linhas(saida, QStringLiteral("erro")),
                  QStringList({Falha(arquivo, QStringLiteral("disco cheio"))}))
            << saida.toStdString();
        // What the folder held after the failure, as the child saw it: the earlier file, whole, and nothing else.
        EXPECT_EQ(TFilho::Linhas(saida, QStringLiteral("entrada")),
                  QStringList({QStringLiteral("%1 %2 %3")
                                   .arg(QFileInfo(arquivo).fileName())
                                   .arg(anterior.size())
                                   .arg(QString::fromLatin1(
                                       QCryptographicHash::hash(anterior, QCryptographicHash::Sha1).toHex()))}))
            << saida.toStdString();
        EXPECT_EQ(b.Estado(id), antes);
        EXPECT_TRUE(Livre(b, id));
    }
}

// User B deleted the filing while user A had it open: A's save finds out first and writes nothing, no file and
// no block 9 rows.
TEST_F(GravacaoSegura, ASaveOfAFilingAnotherUserDeletedWritesNothing)
{
    TBancos b;
    for (const TTipo tipo : kTipos) {
        SCOPED_TRACE(Nome(tipo));
        const int id = b.NovoArquivo(tipo);
        QTemporaryDir pasta;
        TEditor editor(tipo, b.Sped, b.Erp, id, pasta.path());
        Excluir(tipo, b, id);

        const TErro erro = ErroDe([&] { editor.Salvar(); });
        EXPECT_EQ(erro.Mensagem,
                  Falha(editor.Arquivo(),
                        QString::fromUtf8("A escrituração #%1 não existe mais: foi excluída por outro usuário.").arg(id),
                        false));
        EXPECT_EQ(Conteudo(QFileInfo(editor.Arquivo()).path()), QStringList());
        EXPECT_EQ(b.Linhas9900(id), 0);
        EXPECT_EQ(b.Valor("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id)).toInt(), 0);
    }
}

// Two "Salvar arquivo" of one filing at once, from two program instances: the second waits for the first. When
// the first takes longer than the wait, the second is told the filing is in use (and so is a delete); otherwise
// it saves after the first, which has put its file in place before letting the filing go. Either way the first
// is told its file was written, the folder holds one whole file and nothing else, and the filing one set of 9900
// rows; the earlier file stays whole until a save replaces it. On both roads of the unfinished file.
TEST_F(GravacaoSegura, TwoSavesOfOneFilingAtOnceGiveOneWholeFile)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    for (const bool semNome : kEstradas)
        for (const TTipo tipo : kTipos)
            for (const bool esperaBasta : {false, true}) {
                SCOPED_TRACE(std::string(Nome(tipo)) + (esperaBasta ? ": B waits for A" : ": B is told") +
                             NomeDaEstrada(semNome));
                const TEstrada estrada(semNome);
                const int id = b.NovoArquivo(tipo);
                QTemporaryDir pasta;
                const QString arquivo = Destino(tipo, pasta.path());
                Gravar(arquivo, anterior);
                TEditor editorB(tipo, b.Sped, b.Erp, id, pasta.path());

                TFilho filhoA(tipo, b, id, pasta.path(), QStringList{QStringLiteral("--esperar")} + OpcaoDaEstrada(semNome));
                ASSERT_TRUE(filhoA.Pronto());
                // A stops in block C holding the filing; in the second round it goes on after a second and a half.
                std::function<void(QSqlDatabase&, qint64)> aoEsperar;
                if (esperaBasta)
                    aoEsperar = [](QSqlDatabase&, qint64) { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); };
                TTravaDeTabela trava(b.Sped, QStringLiteral("REGISTROC170"), aoEsperar);
                filhoA.Continuar();
                ASSERT_TRUE(trava.AguardarEspera()) << filhoA.Fim().toStdString();

                const TEspera espera(esperaBasta ? 30 : 1);
                const TErro erroB = ErroDe([&] { editorB.Salvar(); });
                if (esperaBasta) {
                    EXPECT_EQ(erroB.Mensagem, "(nenhum erro)");
                } else {
                    const QString emUso = QString::fromUtf8(
                        "A escrituração #%1 está sendo usada por outro usuário (gravação do arquivo, recálculo, importação "
                        "ou exclusão) e não foi liberada em 1 segundos. Tente novamente quando ele terminar.").arg(id);
                    EXPECT_EQ(erroB.Mensagem, Falha(arquivo, emUso));
                    EXPECT_EQ(Ler(arquivo), anterior);
                    // A delete meanwhile is told the same and deletes nothing.
                    EXPECT_EQ(ErroDe([&] { Excluir(tipo, b, id); }).Mensagem, emUso);
                    EXPECT_EQ(b.Valor("SELECT COUNT(*) FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id))
                                  .toInt(),
                              1);
                    trava.Soltar();
                }
                const QString saidaA = filhoA.Fim();
                EXPECT_EQ(TFilho::Linhas(saidaA, QStringLiteral("erro")), QStringList()) << saidaA.toStdString();
                EXPECT_TRUE(saidaA.contains(QLatin1String("gravado\n"))) << saidaA.toStdString();
                EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
                ConfereArquivoInteiro(b, id, arquivo);
            }
}

// Two filings of one name (one CNPJ and period: a period generated twice, or an original and its substitute) saved
// at once from two program instances. Each holds only its own filing, so B begins while A is half-way through its
// file (here waiting in block C, its unfinished file silent since block 0), and B's clean-up of what killed saves
// left must leave A's unfinished file alone. Both are told their file was written; the folder ends with one whole
// file, the later one's, and nothing beside it; each filing keeps the counts of its own file. On both roads of
// the unfinished file, over an earlier file that each keeps aside in turn.
TEST_F(GravacaoSegura, TwoFilingsOfOneNameSavedAtOnceBothSucceed)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    for (const bool semNome : kEstradas)
        for (const TTipo tipo : kTipos) {
            SCOPED_TRACE(std::string(Nome(tipo)) + NomeDaEstrada(semNome));
            const TEstrada estrada(semNome);
            const int idA = b.NovoArquivo(tipo, 3);
            const int idB = b.NovoArquivo(tipo, 5);
            QTemporaryDir pasta;
            const QString arquivo = Destino(tipo, pasta.path());
            Gravar(arquivo, anterior);
            TEditor editorB(tipo, b.Sped, b.Erp, idB, pasta.path());
            const qint64 sessaoB = editorB.Sessao();

            TFilho filhoA(tipo, b, idA, pasta.path(), QStringList{QStringLiteral("--esperar")} + OpcaoDaEstrada(semNome));
            ASSERT_TRUE(filhoA.Pronto());
            // A stops in block C; the table is let go once B, past its clean-up, stops there too.
            bool bEsperou = false;
            QStringList comAmbos;  // what the folder held then
            TTravaDeTabela trava(b.Sped, QStringLiteral("REGISTROC170"), [&](QSqlDatabase& db, qint64) {
                bEsperou = Aguardar([&] { return Esperando(db, b.Sped, kEsperaTabela, sessaoB) > 0; });
                comAmbos = Sobras(arquivo);
            });
            filhoA.Continuar();
            ASSERT_TRUE(trava.AguardarEspera()) << filhoA.Fim().toStdString();
            const QStringList deA = Sobras(arquivo);
            const TErro erroB = ErroDe([&] { editorB.Salvar(); });
            trava.Soltar();
            const QString saidaA = filhoA.Fim();

            EXPECT_TRUE(bEsperou);
            EXPECT_EQ(deA.size(), semNome ? 0 : 1) << deA.join(u' ').toStdString();
            EXPECT_EQ(comAmbos.size(), semNome ? 0 : 2) << comAmbos.join(u' ').toStdString();
            for (const QString& n : deA)
                EXPECT_TRUE(comAmbos.contains(n)) << n.toStdString();
            EXPECT_EQ(erroB.Mensagem, "(nenhum erro)");
            EXPECT_EQ(TFilho::Linhas(saidaA, QStringLiteral("erro")), QStringList()) << saidaA.toStdString();
            EXPECT_TRUE(saidaA.contains(QLatin1String("gravado\n"))) << saidaA.toStdString();
            EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
            // The file in place is one filing's whole file (their line counts differ), the other's counts stay its own.
            const int linhasA = LinhasGravadas(b, idA), linhasB = LinhasGravadas(b, idB);
            EXPECT_GT(linhasB, linhasA);
            const int linhas = int(Linhas(arquivo).size());
            EXPECT_TRUE(linhas == linhasA || linhas == linhasB) << linhas << " " << linhasA << " " << linhasB;
            ConfereArquivoInteiro(b, linhas == linhasA ? idA : idB, arquivo);
        }
}

// A save killed half-way leaves its unfinished file beside the one of a live save of another filing of that name,
// itself paused half-way. The next save removes the killed one's file and leaves the live one's; the live save
// and the next one both write their file, and nothing is left beside it.
TEST_F(GravacaoSegura, AKilledSavesLeftoverGoesAndALiveSavesFileStays)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    const TEstrada estrada(false);
    for (const TTipo tipo : kTipos) {
        SCOPED_TRACE(Nome(tipo));
        const int idVivo = b.NovoArquivo(tipo, 3);
        const int idMorto = b.NovoArquivo(tipo, 4);
        const int idNovo = b.NovoArquivo(tipo, 5);
        QTemporaryDir pasta;
        const QString arquivo = Destino(tipo, pasta.path());
        Gravar(arquivo, anterior);
        TEditor editorNovo(tipo, b.Sped, b.Erp, idNovo, pasta.path());
        const qint64 sessaoNovo = editorNovo.Sessao();
        const QStringList nomeado = OpcaoDaEstrada(false);

        // Both open their editor before the table is held (the editor reads it).
        TFilho vivo(tipo, b, idVivo, pasta.path(), QStringList{QStringLiteral("--esperar")} + nomeado);
        ASSERT_TRUE(vivo.Pronto());
        auto morto = std::make_unique<TFilho>(tipo, b, idMorto, pasta.path(),
                                              QStringList{QStringLiteral("--esperar")} + nomeado);
        ASSERT_TRUE(morto->Pronto());
        bool novoEsperou = false;
        QStringList quandoONovoEsperou;
        TTravaDeTabela trava(b.Sped, QStringLiteral("REGISTROC170"), [&](QSqlDatabase& db, qint64) {
            novoEsperou = Aguardar([&] { return Esperando(db, b.Sped, kEsperaTabela, sessaoNovo) > 0; });
            quandoONovoEsperou = Sobras(arquivo);
        });
        vivo.Continuar();
        ASSERT_TRUE(trava.AguardarEspera()) << vivo.Fim().toStdString();
        const QStringList doVivo = Sobras(arquivo);
        ASSERT_EQ(doVivo.size(), 1);
        morto->Continuar();
        ASSERT_TRUE(Aguardar([&] {
            return Esperando(QSqlDatabase::database(QStringLiteral("gravacao_sped")), b.Sped, kEsperaTabela) >= 2;
        }));
        morto->Matar();
        morto.reset();
        QStringList doMorto = Sobras(arquivo);
        doMorto.removeAll(doVivo[0]);
        ASSERT_EQ(doMorto.size(), 1);

        const TErro erroNovo = ErroDe([&] { editorNovo.Salvar(); });
        trava.Soltar();
        const QString saidaVivo = vivo.Fim();

        EXPECT_TRUE(novoEsperou);
        EXPECT_TRUE(quandoONovoEsperou.contains(doVivo[0])) << quandoONovoEsperou.join(u' ').toStdString();
        EXPECT_FALSE(quandoONovoEsperou.contains(doMorto[0])) << quandoONovoEsperou.join(u' ').toStdString();
        EXPECT_EQ(erroNovo.Mensagem, "(nenhum erro)");
        EXPECT_TRUE(saidaVivo.contains(QLatin1String("gravado\n"))) << saidaVivo.toStdString();
        EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
        const int linhas = int(Linhas(arquivo).size());
        EXPECT_TRUE(linhas == LinhasGravadas(b, idVivo) || linhas == LinhasGravadas(b, idNovo)) << linhas;
        ConfereArquivoInteiro(b, linhas == LinhasGravadas(b, idVivo) ? idVivo : idNovo, arquivo);
    }
}

// While A's file is in place awaiting its commit, B (another filing of the same name, another program instance)
// has its whole file ready and waits its turn: A puts the earlier file back when it fails (and says it was kept,
// truly, for B's file is not there yet), or has its file confirmed; only then does B's take the place. B's file
// stays, whole, with nothing beside it.
TEST_F(GravacaoSegura, ASaveWaitsForAnotherFilingsFileOfTheSameNameToBeConfirmedOrPutBack)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    const QByteArray novo = "|0000|NOVO|\r\n|9999|2|\r\n";
    const QString recusa = QString::fromUtf8("o servidor recusou a gravação");
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "A fails with its file in place" : "A is confirmed");
        const int idA = b.NovoArquivo(TTipo::ICMS, 3);
        const int idB = b.NovoArquivo(TTipo::ICMS, 5);
        const QString antesA = b.Estado(idA);
        QTemporaryDir pasta;
        TEditor editorA(TTipo::ICMS, b.Sped, b.Erp, idA, pasta.path());
        const QString arquivo = editorA.Arquivo();
        Gravar(arquivo, anterior);
        TFilho filhoB(TTipo::ICMS, b, idB, pasta.path(), {QStringLiteral("--esperar")});
        ASSERT_TRUE(filhoB.Pronto());

        gravacaosped::TGravacao* atual = nullptr;
        gravacaosped::TGravacao gravacao(*editorA.dbSped, idA, arquivo, atual);
        std::unique_ptr<TArquivoSaida> saida;
        bool bEsperou = false;
        QByteArray enquantoBEsperava;
        const TErro erro = ErroDe([&] {
            gravacao.Executar(
                GerarCurto(gravacao, editorA, saida, arquivo, novo), [&] { saida->SegurarAnterior(); },
                [&] {
                    saida->Substituir(true);
                    filhoB.Continuar();
                    bEsperou = Aguardar([&] {
                        return Esperando(QSqlDatabase::database(QStringLiteral("gravacao_sped")), b.Sped, kEsperaVez) > 0;
                    });
                    enquantoBEsperava = Ler(arquivo);
                    if (falha)
                        throw Exception(recusa);
                },
                [&] { saida->Confirmar(); }, [&] { saida->Descartar(); });
        });
        const QString saidaB = filhoB.Fim();

        EXPECT_TRUE(bEsperou);
        EXPECT_EQ(enquantoBEsperava, novo);
        if (falha) {
            EXPECT_EQ(erro.Mensagem, Falha(arquivo, recusa));
            EXPECT_EQ(b.Estado(idA), antesA);
        } else {
            EXPECT_EQ(erro.Mensagem, "(nenhum erro)");
            EXPECT_EQ(LinhasGravadas(b, idA), 2);
        }
        EXPECT_EQ(TFilho::Linhas(saidaB, QStringLiteral("erro")), QStringList()) << saidaB.toStdString();
        EXPECT_TRUE(saidaB.contains(QLatin1String("gravado\n"))) << saidaB.toStdString();
        EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
        ConfereArquivoInteiro(b, idB, arquivo);
    }
}

// B's turn does not come in the time a command waits: A (another filing of that name, in another thread) put its
// file in place after B began, and keeps it there unconfirmed. B drops its file and keeps its filing as it was,
// and its message names the cause and says that the file in the folder is another save's, not the earlier file
// kept as it was. A's save goes on untouched.
TEST_F(GravacaoSegura, ASaveThatDoesNotGetItsTurnSaysWhoseFileIsInPlace)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    const QByteArray novoA = "|0000|A|\r\n|9999|2|\r\n";
    const QByteArray novoB = "|0000|B|\r\n|9999|2|\r\n";
    const int idA = b.NovoArquivo(TTipo::ICMS, 3);
    const int idB = b.NovoArquivo(TTipo::ICMS, 5);
    const QString antesB = b.Estado(idB);
    QTemporaryDir pasta;
    const QString arquivo = Destino(TTipo::ICMS, pasta.path());
    Gravar(arquivo, anterior);

    // A holds the turn, puts its file in place when told and keeps it unconfirmed until told.
    std::atomic<bool> aNaVez{false}, colocar{false}, colocado{false}, confirmar{false};
    TErro erroA;
    std::thread linhaA([&] {
        TEditor editorA(TTipo::ICMS, b.Sped, b.Erp, idA, pasta.path(), QStringLiteral("editorA"));
        gravacaosped::TGravacao* atual = nullptr;
        gravacaosped::TGravacao gravacao(*editorA.dbSped, idA, arquivo, atual);
        std::unique_ptr<TArquivoSaida> saida;
        erroA = ErroDe([&] {
            gravacao.Executar(
                GerarCurto(gravacao, editorA, saida, arquivo, novoA), [&] { saida->SegurarAnterior(); },
                [&] {
                    aNaVez = true;
                    Aguardar([&] { return colocar.load(); });
                    saida->Substituir(true);
                    colocado = true;
                    Aguardar([&] { return confirmar.load(); });
                },
                [&] { saida->Confirmar(); }, [&] { saida->Descartar(); });
        });
    });
    TErro erroB;
    QStringList depoisDeB;
    if (Aguardar([&] { return aNaVez.load(); })) {
        const TEspera espera(1);
        TEditor editorB(TTipo::ICMS, b.Sped, b.Erp, idB, pasta.path(), QStringLiteral("editorB"));
        gravacaosped::TGravacao* atual = nullptr;
        gravacaosped::TGravacao gravacao(*editorB.dbSped, idB, arquivo, atual);
        std::unique_ptr<TArquivoSaida> saida;
        const auto gerar = GerarCurto(gravacao, editorB, saida, arquivo, novoB);
        erroB = ErroDe([&] {
            gravacao.Executar(
                [&] {
                    colocar = true; // B began with the earlier file in place
                    Aguardar([&] { return colocado.load(); });
                    gerar();
                },
                [&] { saida->SegurarAnterior(); }, [&] { saida->Substituir(true); }, [&] { saida->Confirmar(); },
                [&] { saida->Descartar(); });
        });
        depoisDeB = Conteudo(QFileInfo(arquivo).path());
    }
    colocar = true;
    confirmar = true;
    linhaA.join();

    EXPECT_EQ(erroB.Mensagem,
              FalhaCom(arquivo,
                       QString::fromUtf8("Outra gravação de um arquivo com esse nome (de outra escrituração do mesmo "
                                         "CNPJ e período) está colocando o arquivo dela na pasta e não terminou em 1 "
                                         "segundos. Tente novamente quando ela terminar."),
                       QString::fromUtf8("O arquivo que está na pasta com esse nome é o de outra gravação, feita ao "
                                         "mesmo tempo que esta.")));
    EXPECT_EQ(b.Estado(idB), antesB);
    // B left only what A holds: A's file in place and the earlier file A keeps aside.
    EXPECT_EQ(depoisDeB.size(), 2) << depoisDeB.join(u' ').toStdString();
    EXPECT_EQ(erroA.Mensagem, "(nenhum erro)");
    EXPECT_EQ(Ler(arquivo), novoA);
    EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
}

// B's turn does not come in the time a command waits (A, another filing of that name in another thread, keeps its
// file in place unconfirmed): B is told as soon as the wait is over. It has posted nothing by then, so nothing of
// its filing is read again before the message (on a large month that reading took seconds): here B's editor still
// shows a row another user changed meanwhile, its filing and block 9 rows are as they were.
TEST_F(GravacaoSegura, ASaveThatDoesNotGetItsTurnIsToldWithNothingReadAgain)
{
    TBancos b;
    const QByteArray novoA = "|0000|A|\r\n|9999|2|\r\n";
    const int idA = b.NovoArquivo(TTipo::ICMS, 3);
    const int idB = b.NovoArquivo(TTipo::ICMS, 5);
    const QString antesB = b.Estado(idB);
    QTemporaryDir pasta;
    const QString arquivo = Destino(TTipo::ICMS, pasta.path());
    Gravar(arquivo, ArquivoAnterior());

    std::atomic<bool> aColocou{false}, soltar{false};
    std::thread linhaA([&] {
        TEditor editorA(TTipo::ICMS, b.Sped, b.Erp, idA, pasta.path(), QStringLiteral("editorA"));
        gravacaosped::TGravacao* atual = nullptr;
        gravacaosped::TGravacao gravacao(*editorA.dbSped, idA, arquivo, atual);
        std::unique_ptr<TArquivoSaida> saida;
        ErroDe([&] {
            gravacao.Executar(
                GerarCurto(gravacao, editorA, saida, arquivo, novoA), [&] { saida->SegurarAnterior(); },
                [&] {
                    saida->Substituir(true);
                    aColocou = true;
                    Aguardar([&] { return soltar.load(); });
                },
                [&] { saida->Confirmar(); }, [&] { saida->Descartar(); });
        });
    });
    TErro erroB;
    QString numeroNoEditor;
    if (Aguardar([&] { return aColocou.load(); })) {
        const TEspera espera(1);
        TEditor editorB(TTipo::ICMS, b.Sped, b.Erp, idB, pasta.path(), QStringLiteral("editorB"));
        b.Executar("UPDATE REGISTROC100 SET NUM_DOC = '777' WHERE Registro0000Id = " + QString::number(idB));
        erroB = ErroDe([&] { editorB.Salvar(); });
        Dataset& c100 = editorB.TblC100();
        c100.First();
        numeroNoEditor = c100.FieldByName("NUM_DOC").AsString();
            }
    soltar = true;
    linhaA.join();

    EXPECT_TRUE(erroB.Mensagem.contains(QString::fromUtf8("não terminou em 1 segundos"))) << erroB.Mensagem.toStdString();
    EXPECT_EQ(numeroNoEditor, QStringLiteral("1")) << "the failed save read its filing again";
    EXPECT_EQ(b.Estado(idB), antesB);
    EXPECT_EQ(Ler(arquivo), novoA);
    EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
}

// A save killed with its file in place over a read-only earlier file leaves that file aside under a name of its
// own, read-only as it was. The next save removes it, also where read-only means read-only (not as root).
TEST_F(GravacaoSegura, AReadOnlyEarlierFileAKilledSaveKeptAsideGoesWithTheNextSave)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    const int id = b.NovoArquivo(TTipo::ICMS);
    const QString antes = b.Estado(id);
    QTemporaryDir pasta;
    const QString arquivo = Destino(TTipo::ICMS, pasta.path());
    Gravar(arquivo, anterior);
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    TFilho filho(TTipo::ICMS, b, id, pasta.path(), {QStringLiteral("--parar-colocado")});
    ASSERT_TRUE(filho.Mostrou("colocado\n")) << filho.Fim().toStdString();
    filho.Matar();
    const QStringList sobras = Sobras(arquivo);
    ASSERT_EQ(sobras.size(), 1);
    ASSERT_TRUE(sobras[0].endsWith(QLatin1String(".anterior"))) << sobras[0].toStdString();
    const QString deixado = QFileInfo(arquivo).dir().filePath(sobras[0]);
    EXPECT_EQ(Ler(deixado), anterior);
    EXPECT_FALSE(QFileInfo(deixado).permissions() & QFile::WriteOwner);
    EXPECT_EQ(b.Estado(id), antes);
    ASSERT_TRUE(Livre(b, id));

    bool somenteLeitura = false;
    TErro erro;
    ComoDonoDosArquivos([&] {
        const int fd = ::open(QFile::encodeName(deixado).constData(), O_RDWR | O_CLOEXEC);
        somenteLeitura = fd < 0 && errno == EACCES;
        if (fd >= 0)
            ::close(fd);
        TEditor editor(TTipo::ICMS, b.Sped, b.Erp, id, pasta.path(), QStringLiteral("dono"));
        erro = ErroDe([&] { editor.Salvar(); });
    });
    EXPECT_TRUE(somenteLeitura) << "the leftover could be opened for writing: the test shows nothing";
    EXPECT_EQ(erro.Mensagem, "(nenhum erro)");
    EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
    ConfereArquivoInteiro(b, id, arquivo);
}

// Another program keeps the earlier file (a filing's file already saved) locked: the save waits a while for the
// lock, before it posts anything, then fails naming that file and what to do, at about the wait's end; the
// earlier file and the filing stay as they were, and the editor's session sent no change of them to be undone.
// Once the lock goes, the same save writes the file.
TEST_F(GravacaoSegura, AnEarlierFileAnotherProgramKeepsLockedEndsTheSaveBeforeAnythingIsPosted)
{
    TBancos b;
    const int kEspera = 2;
    const TEsperaTrava espera(kEspera);
    for (const TTipo tipo : kTipos) {
        SCOPED_TRACE(Nome(tipo));
        const int id = b.NovoArquivo(tipo);
        QTemporaryDir pasta;
        TEditor editor(tipo, b.Sped, b.Erp, id, pasta.path());
        const QString arquivo = editor.Arquivo();
        ASSERT_EQ(ErroDe([&] { editor.Salvar(); }).Mensagem, "(nenhum erro)");
        const QByteArray anterior = Ler(arquivo);
        const QString antes = b.Estado(id);
        ASSERT_GT(b.Linhas9900(id), 20);

        TTravaAlheia trava(arquivo);
        const qint64 alteradas = editor.LinhasAlteradas();
        const auto inicio = std::chrono::steady_clock::now();
        const TErro erro = ErroDe([&] { editor.Salvar(); });
        const auto esperou = std::chrono::steady_clock::now() - inicio;
        EXPECT_EQ(erro.Mensagem,
                  Falha(arquivo, QString::fromUtf8("outro programa mantém o arquivo \"%1\" bloqueado e não o liberou "
                                                   "em %2 segundos: feche o programa que está com esse arquivo aberto "
                                                   "(um editor de texto, o validador, uma cópia pela rede) e tente "
                                                   "novamente")
                                     .arg(QFileInfo(arquivo).fileName())
                                     .arg(kEspera)));
        EXPECT_GE(esperou, std::chrono::seconds(kEspera));
        EXPECT_LT(esperou, std::chrono::seconds(kEspera + 5)) << "the save did more than wait for the lock";
        EXPECT_EQ(editor.LinhasAlteradas(), alteradas) << "the save posted its counts before the lock was asked for";
        EXPECT_EQ(Ler(arquivo), anterior);
        EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
        EXPECT_EQ(b.Estado(id), antes);
        EXPECT_TRUE(Livre(b, id));

        trava.Soltar();
        EXPECT_EQ(ErroDe([&] { editor.Salvar(); }).Mensagem, "(nenhum erro)");
        EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
        ConfereArquivoInteiro(b, id, arquivo);
    }
}

// Another user's work meets the save on the filing's block 9 rows, and the server undoes the save (a deadlock): the
// user is told so, the earlier file and the filing stay as they were, and the filing is free again.
TEST_F(GravacaoSegura, ADeadlockWithAnotherUserKeepsTheEarlierFileAndTheFiling)
{
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    const QByteArray novo = "|0000|NOVO|\r\n|9999|2|\r\n";
    const int id = b.NovoArquivo(TTipo::ICMS);
    const QString antes = b.Estado(id);
    QTemporaryDir pasta;
    TEditor editor(TTipo::ICMS, b.Sped, b.Erp, id, pasta.path());
    const QString arquivo = editor.Arquivo();
    Gravar(arquivo, anterior);
    gravacaosped::TGravacao* atual = nullptr;
    gravacaosped::TGravacao gravacao(*editor.dbSped, id, arquivo, atual);
    std::unique_ptr<TArquivoSaida> saida;
    std::unique_ptr<SessaoRival> rival;
    const TErro erro = ErroDe([&] {
        gravacao.Executar(
            [&] {
                saida = std::make_unique<TArquivoSaida>(arquivo);
                saida->Escrever(novo.constData(), novo.size());
                // The save holds the filing; the other user holds its block 9 rows and asks for the filing.
                ConnectionParams p;
                p.Socket = vireo::test::serverSocket();
                p.Database = b.Sped;
                p.User = "root";
                rival = std::make_unique<SessaoRival>(p, "SELECT * FROM REGISTRO9900 FOR UPDATE",
                                                      "SELECT 1 FROM REGISTRO0000 FOR UPDATE", 5000);
                ASSERT_TRUE(rival->EsperarTomada()) << rival->Terminar().toStdString();
                Dataset& t = editor.Tbl0000();
                Dataset& t9900 = editor.Tbl9900();
                gravacao.GravarTotais(t, t9900, {"SPEDGERADO", "Registro9999_QTD_LIN"}, [&] {
                    t.FieldByName("SPEDGERADO").SetAsInteger(1);
                    t.FieldByName("Registro9999_QTD_LIN").SetAsInteger(2);
                    while (!t9900.IsEmpty())
                        t9900.Delete();
                    gravacaosped::InserirRegistro9900(t9900, 1, "9999");
                });
            },
            [&] { saida->SegurarAnterior(); }, [&] { saida->Substituir(true); }, [&] { saida->Confirmar(); },
            [&] { saida->Descartar(); });
    });
    ASSERT_TRUE(rival);
    EXPECT_EQ(rival->Terminar(), QString());
    EXPECT_EQ(erro.Codigo, 1213);
    EXPECT_EQ(erro.Mensagem,
              Falha(arquivo, QString::fromUtf8("Outro usuário alterava os mesmos dados do banco de dados \"%1\" ao "
                                               "mesmo tempo, e o servidor interrompeu esta operação para que a dele "
                                               "seguisse. Nada do que esta operação fez foi gravado: execute-a de "
                                               "novo.\n\nMensagem do servidor: Deadlock found when trying to get "
                                               "lock; try restarting transaction")
                                 .arg(b.Sped)));
    EXPECT_EQ(b.Estado(id), antes);
    EXPECT_EQ(Ler(arquivo), anterior);
    EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
    EXPECT_TRUE(Livre(b, id));
    EXPECT_FALSE(editor.dbSped->InTransaction());
}

// What a failed save says of the folder compares the file under that name now with the one there when the save
// began: kept, none before and none left, another save's put there meanwhile, or removed meanwhile by another.
TEST(GravacaoSeguraMensagem, TheFailureMessageSaysWhatTheFolderShowsUnderTheNameNow)
{
    const char* const outra =
        "O arquivo que está na pasta com esse nome é o de outra gravação, feita ao mesmo tempo que esta.";
    const struct {
        bool antes, depois, outro;
        const char* pasta;
    } casos[] = {
        {true, true, false, "O arquivo anterior com esse nome foi mantido como estava."},
        {false, false, false, "Não havia arquivo anterior com esse nome, e nenhum foi deixado na pasta."},
        {false, true, true, outra},
        {true, true, true, outra},
        {true, false, false,
         "O arquivo anterior com esse nome foi removido da pasta por outro programa durante a gravação."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pasta);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("efd.txt");
        if (c.antes)
            Gravar(arquivo, "anterior");
        const QByteArray inicial = IdentidadeDoArquivo(arquivo);
        if (c.outro) {  // another file takes the name, as a rename does
            Gravar(arquivo + ".outro", "outro");
            const QByteArray de = QFile::encodeName(arquivo + ".outro"), para = QFile::encodeName(arquivo);
            ASSERT_EQ(std::rename(de.constData(), para.constData()), 0);
        } else if (c.antes && !c.depois) {
            ASSERT_TRUE(QFile::remove(arquivo));
        }
        EXPECT_EQ(gravacaosped::MensagemDeFalha(arquivo, QStringLiteral("disco cheio"), inicial),
                  FalhaCom(arquivo, QStringLiteral("disco cheio"), QString::fromUtf8(c.pasta)));
    }
}

// The commit of the counts, the run's last step, fails after the new file took the earlier one's place (here the
// server ends the session then). The filing is held until the file is in place, and it is let go only after the
// earlier file went back, byte for byte (or, where there was none, the new one went); the filing keeps what it
// had, the error keeps the kind by which the main window reconnects, and the user is told the counts may have
// reached the server before it went. Where the earlier file cannot go back (here its set-aside name is gone, as
// on a file system that could keep nothing aside), the user is told the file was written and its counts perhaps
// not.
TEST_F(GravacaoSegura, ACommitThatFailsAfterTheFileIsInPlacePutsTheEarlierFileBack)
{
    enum class TFalha { Nenhuma, Conexao, ConexaoSemAnteriorAParte };
    const struct {
        TFalha falha;
        bool anterior;
    } casos[] = {{TFalha::Nenhuma, true},  {TFalha::Nenhuma, false}, {TFalha::Conexao, true},
                 {TFalha::Conexao, false}, {TFalha::ConexaoSemAnteriorAParte, true}};
    const QString incertas = QString::fromUtf8(
        "As contagens do arquivo podem ter sido gravadas na escrituração antes da queda da conexão: salve o arquivo "
        "de novo.");
    TBancos b;
    const QByteArray anterior = ArquivoAnterior();
    const QByteArray novo = "|0000|NOVO|\r\n|9999|2|\r\n";
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(int(c.falha)) + (c.anterior ? " with an earlier file" : " without"));
        const int id = b.NovoArquivo(TTipo::ICMS);
        const QString antes = b.Estado(id);
        QTemporaryDir pasta;
        TEditor editor(TTipo::ICMS, b.Sped, b.Erp, id, pasta.path());
        const QString arquivo = editor.Arquivo();
        if (c.anterior)
            Gravar(arquivo, anterior);
        else
            QDir().mkpath(QFileInfo(arquivo).path());
        const qint64 sessao = editor.Sessao();

        gravacaosped::TGravacao* atual = nullptr;
        gravacaosped::TGravacao gravacao(*editor.dbSped, id, arquivo, atual);
        std::unique_ptr<TArquivoSaida> saida;
        bool noLugar = false, presa = false;
        QStringList aParte;
        const TErro erro = ErroDe([&] {
            gravacao.Executar(
                [&] {
                    saida = std::make_unique<TArquivoSaida>(arquivo);
                    saida->Escrever(novo.constData(), novo.size());
                    Dataset& t = editor.Tbl0000();
                    Dataset& t9900 = editor.Tbl9900();
                    gravacao.GravarTotais(t, t9900, {"SPEDGERADO", "Registro9999_QTD_LIN"}, [&] {
                        t.FieldByName("SPEDGERADO").SetAsInteger(1);
                        t.FieldByName("Registro9999_QTD_LIN").SetAsInteger(2);
                        while (!t9900.IsEmpty())
                            t9900.Delete();
                        gravacaosped::InserirRegistro9900(t9900, 1, "9999");
                    });
                },
                [&] { saida->SegurarAnterior(); },
                [&] {
                    saida->Substituir(true);
                    noLugar = Ler(arquivo) == novo;
                    presa = !Livre(b, id, 1);
                    aParte = Sobras(arquivo);
                    if (c.falha == TFalha::ConexaoSemAnteriorAParte)
                        for (const QString& n : aParte)
                            QFile::remove(QDir(QFileInfo(arquivo).path()).filePath(n));
                    if (c.falha != TFalha::Nenhuma) {
                        b.Executar(QStringLiteral("KILL CONNECTION %1").arg(sessao));
                        for (int i = 0; i < 500 && b.Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema."
                                                                          "PROCESSLIST WHERE ID = %1").arg(sessao))
                                                           .toInt() > 0;
                             ++i)
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                },
                [&] { saida->Confirmar(); }, [&] { saida->Descartar(); });
        });
        EXPECT_TRUE(noLugar);
        EXPECT_TRUE(presa);
        EXPECT_EQ(aParte.size(), c.anterior ? 1 : 0) << aParte.join(u' ').toStdString();
        EXPECT_TRUE(Livre(b, id));
        if (c.falha == TFalha::Nenhuma) {
            EXPECT_EQ(erro.Mensagem, "(nenhum erro)");
            EXPECT_EQ(Ler(arquivo), novo);
            const QString f = QString::number(id);
            EXPECT_EQ(b.Valor("SELECT SPEDGERADO FROM REGISTRO0000 WHERE Registro0000Id = " + f).toInt(), 1);
            EXPECT_EQ(b.Valor("SELECT Registro9999_QTD_LIN FROM REGISTRO0000 WHERE Registro0000Id = " + f).toInt(), 2);
            EXPECT_EQ(b.Consulta("SELECT REG_BLC, QTD_REG_BLC FROM REGISTRO9900 WHERE Registro0000Id = " + f),
                      b.Consulta("SELECT '9999', 1"));
            EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
            continue;
        }
        EXPECT_TRUE(Connection::IsConnectionLost(erro.Codigo)) << erro.Codigo;
        EXPECT_EQ(b.Estado(id), antes);
        const QString perdida = QString::fromUtf8("a conexão com o banco de dados \"%1\" caiu").arg(b.Sped);
        if (c.falha == TFalha::Conexao) {
            EXPECT_EQ(erro.Mensagem, Falha(arquivo, perdida, c.anterior) + "\n\n" + incertas);
            EXPECT_EQ(Ler(arquivo), c.anterior ? anterior : QByteArray("(sem arquivo)"));
            EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()),
                      c.anterior ? QStringList({QFileInfo(arquivo).fileName()}) : QStringList());
        } else {
            const QFileInfo f(arquivo);
            EXPECT_EQ(erro.Mensagem,
                      QString::fromUtf8("O arquivo \"%1\" foi gravado na pasta \"%2\", mas as contagens dele podem "
                                        "não ter sido gravadas na escrituração.\n\nMotivo: %3\n\nSalve o arquivo de "
                                        "novo.")
                          .arg(f.fileName(), QDir::toNativeSeparators(f.absolutePath()), perdida));
            EXPECT_EQ(Ler(arquivo), novo);
            EXPECT_EQ(Conteudo(QFileInfo(arquivo).path()), QStringList({QFileInfo(arquivo).fileName()}));
        }
    }
}

// A folder has taken the file's name, so the rename is refused after the counts were posted. The filing row and its
// block 9 rows are as they were, on the server and in the editor, where the row is back in edit with what the user
// typed; the editor's lists of registers are not told to read again. The next save writes the typed value.
TEST_F(GravacaoSegura, ARenameRefusedAfterThePostPutsTheFilingBackWithThePendingValues)
{
    struct TAvisos : DataLink {
        int Releituras = 0;
        void DataSetChanged() override { ++Releituras; }
    };
    TBancos b;
    for (const TTipo tipo : kTipos) {
        SCOPED_TRACE(Nome(tipo));
        const int id = b.NovoArquivo(tipo);
        QTemporaryDir pasta;
        TEditor editor(tipo, b.Sped, b.Erp, id, pasta.path());
        const QString arquivo = editor.Arquivo();
        ASSERT_EQ(ErroDe([&] { editor.Salvar(); }).Mensagem, "(nenhum erro)");
        const QString antes = b.Estado(id);
        Dataset& t = editor.Tbl0000();
        Dataset& t9900 = editor.Tbl9900();
        const int linhasNoEditor = t.FieldByName("Registro9999_QTD_LIN").AsInteger();
        const int bloco9NoEditor = t9900.RecordCount();
        ASSERT_TRUE(QFile::remove(arquivo));
        ASSERT_TRUE(QDir().mkpath(arquivo));
        t.Edit();
        t.FieldByName("Empresa_NOME").SetAsString("NOME DIGITADO");
        TAvisos avisos;
        avisos.SetDataSet(&editor.TblC100());

        const TErro erro = ErroDe([&] { editor.Salvar(); });
        EXPECT_EQ(erro.Mensagem, FalhaCom(arquivo, QString::fromUtf8("há uma pasta com o nome do arquivo"),
                                          QString::fromUtf8("O arquivo anterior com esse nome foi mantido como estava.")));
        EXPECT_EQ(b.Estado(id), antes);
        EXPECT_EQ(t.State(), dsEdit);
        EXPECT_EQ(t.FieldByName("Empresa_NOME").AsString(), "NOME DIGITADO");
        EXPECT_EQ(t.FieldByName("Registro9999_QTD_LIN").AsInteger(), linhasNoEditor);
        EXPECT_EQ(t9900.RecordCount(), bloco9NoEditor);
        EXPECT_EQ(avisos.Releituras, 0) << "the registers under the filing were read again";
        EXPECT_TRUE(Livre(b, id));

        ASSERT_TRUE(QDir().rmdir(arquivo));
        EXPECT_EQ(ErroDe([&] { editor.Salvar(); }).Mensagem, "(nenhum erro)");
        EXPECT_EQ(b.Valor("SELECT Empresa_NOME FROM REGISTRO0000 WHERE Registro0000Id = " + QString::number(id)),
                  "NOME DIGITADO");
        ConfereArquivoInteiro(b, id, arquivo);
    }
}

// An editor opened before another user saved the filing: its own save replaces the block 9 rows the server holds
// then, not the ones its dataset read when it opened.
TEST_F(GravacaoSegura, AnEditorOpenedBeforeAnotherSaveReplacesTheBlock9RowsTheServerHolds)
{
    TBancos b;
    for (const TTipo tipo : kTipos) {
        SCOPED_TRACE(Nome(tipo));
        const int id = b.NovoArquivo(tipo);
        QTemporaryDir pasta;
        TEditor primeiro(tipo, b.Sped, b.Erp, id, pasta.path(), QStringLiteral("primeiro"));
        TEditor segundo(tipo, b.Sped, b.Erp, id, pasta.path(), QStringLiteral("segundo"));
        primeiro.Salvar();
        const int linhas9900 = b.Linhas9900(id);
        EXPECT_GT(linhas9900, 20);
        segundo.Salvar();
        EXPECT_EQ(b.Linhas9900(id), linhas9900);
        ConfereArquivoInteiro(b, id, primeiro.Arquivo());
    }
}

// What the file cannot take as it is stored is told at the end of the save, in the form of the generation report:
// a 1600 of a filing under layout 016 (which has 1601 instead), a denied service invoice (A100 knows 00 and 02
// only) and a code the writer has none for (reported by the writer itself).
TEST_F(GravacaoSegura, TheEndOfSaveReportNamesWhatTheFileCouldNotTakeAsStored)
{
    TBancos b;
    const int icms = b.NovoArquivo(TTipo::ICMS, 1, QStringLiteral("016"), QStringLiteral("2022-01-01"),
                                   QStringLiteral("2022-01-31"));
    const int pis = b.NovoArquivo(TTipo::PISCOFINS, 1);
    const QString a010 = b.Consulta("SELECT RegistroA010Id FROM REGISTROA010 WHERE Registro0000Id = " +
                                    QString::number(pis)).value(0);
    b.NovoA100(a010, QStringLiteral("04"), QStringLiteral("77"));
    b.NovoA100(a010, QStringLiteral("05"), QStringLiteral("78"));
    QTemporaryDir pasta;

    TEditor editorIcms(TTipo::ICMS, b.Sped, b.Erp, icms, pasta.path(), QStringLiteral("icms"));
    const QString arquivoIcms = editorIcms.Salvar();
    EXPECT_EQ(arquivoIcms, Destino(TTipo::ICMS, pasta.path(), "01012022", "31012022"));
    EXPECT_TRUE(Linhas(arquivoIcms).contains("|1601|F001|F001|150,00|0,00|0,00|"));
    EXPECT_TRUE(editorIcms.Relatorio().Texto().split(u'\n').contains(QString::fromUtf8(
        "registro 1600, campo COD_PART, valor \"F001\": gravado como registro 1601 (o leiaute 016 não tem o 1600): "
        "COD_PART_IP e COD_PART_IT com este participante, TOT_VS com a soma de TOT_CREDITO e TOT_DEBITO")))
        << editorIcms.Relatorio().Texto().toStdString();

    TEditor editorPis(TTipo::PISCOFINS, b.Sped, b.Erp, pis, pasta.path(), QStringLiteral("pis"));
    const QStringList a100 = [&] {
        QStringList r;
        for (const QString& l : Linhas(editorPis.Salvar()))
            if (l.startsWith(QLatin1String("|A100|")))
                r << l;
        return r;
    }();
    // The denied invoice goes as a cancelled one (no key, dates or payment); the code without one stays empty.
    EXPECT_EQ(a100.value(1), "|A100|1|0|P1|02|1||77||||1000,00|||1000,00|16,50|1000,00|76,00|||50,00|");
    EXPECT_TRUE(a100.value(2).startsWith("|A100|1|0|P1||1||78|")) << a100.value(2).toStdString();
    const QStringList relatorio = editorPis.Relatorio().Texto().split(u'\n');
    EXPECT_TRUE(relatorio.contains(QString::fromUtf8(
        "Documento série 1, número 77, de 10/01/2024 - registro A100, campo COD_SIT, valor \"04\": gravado como 02 "
        "(documento cancelado): o registro A100 aceita somente 00 e 02")))
        << relatorio.join(u'\n').toStdString();
    EXPECT_TRUE(relatorio.contains(QString::fromUtf8(
        "registro A100: DOCUMENTO: A situação \"05\" do documento \"78\" não existe no registro A100 "
        "(somente 00 ou 02)!")))
        << relatorio.join(u'\n').toStdString();
}

// The boxes a save shows, as the user sees them: the end-of-save report and a failure (VIREO_SCREENSHOT_DIR keeps
// them as pictures).
TEST_F(GravacaoSegura, ScreenshotsOfTheReportAndOfAFailure)
{
    const auto novo = gravacaosped::NovoRelatorio(geracao::TEscrituracao::IcmsIpi);
    geracao::TRelatorioGeracao& relatorio = *novo;
    geracao::TDocumentoGeracao documento;
    documento.Serie = "1";
    documento.Numero = "77";
    documento.Data = EncodeDate(2024, 1, 10);
    relatorio.Documento(documento);
    relatorio.Anotar("A100", "COD_SIT", "04",
                     QString::fromUtf8("gravado como 02 (documento cancelado): o registro A100 aceita somente 00 e 02"));
    relatorio.SemDocumento();
    gravacaosped::AnotarMensagemDoEscritor(
        relatorio, QString::fromUtf8("Registro 1600: o leiaute 016 não tem este registro (tem o 1601); 2 linha(s) "
                                     "não gravada(s)."));
    const QString arquivo = QStringLiteral("/home/posto/vireo/SpedFiscal/PISCOFINS/") +
                            QString::fromUtf8("EFDContribuições_11222333000181_01012024_31012024.txt");

    const TMessageBoxHook gancho = SetMessageBoxHook(nullptr);
    std::vector<QImage> imagens;
    std::vector<QString> textos;
    auto fotografar = [&] {
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    imagens.push_back(box->grab().toImage());
                    textos.push_back(box->text());
                    box->accept();
                }
        });
    };
    fotografar();
    gravacaosped::MostrarRelatorio(nullptr, relatorio, arquivo);
    fotografar();
    MessageBox(nullptr, Falha(arquivo, QStringLiteral("disco cheio")), TMsgIcon::Error);
    SetMessageBoxHook(gancho);

    ASSERT_EQ(imagens.size(), 2u);
    EXPECT_FALSE(imagens[0].isNull());
    EXPECT_TRUE(textos[0].startsWith(QString::fromUtf8("Arquivo: EFDContribuições_11222333000181_01012024_31012024.txt\n"
                                                       "Pasta: /home/posto/vireo/SpedFiscal/PISCOFINS\n")));
    EXPECT_TRUE(textos[0].contains("\n- registro 1600: o leiaute 016")) << textos[0].toStdString();
    EXPECT_TRUE(textos[1].contains(QString::fromUtf8("Motivo: disco cheio")));
    const QString destino = qEnvironmentVariable("VIREO_SCREENSHOT_DIR");
    if (!destino.isEmpty()) {
        EXPECT_TRUE(imagens[0].save(QDir(destino).filePath("salvar-arquivo-relatorio.png")));
        EXPECT_TRUE(imagens[1].save(QDir(destino).filePath("salvar-arquivo-falha.png")));
    }
}

// The writer's notes in the save report, marked by the guide: a rule of the layout the file breaks is what the
// validator refuses, a register the profile does not admit among them (C425 is "N" in profile A); lines of a
// register the file's layout does not have, left out, are not.
TEST(MensagensDoEscritor, ARuleTheFileBreaksIsARefusalALineLeftOutIsNot)
{
    const struct {
        const char* mensagem;
        const char* registro;
        bool recusa;
    } casos[] = {
        {"Registro 1600: o leiaute 016 não tem este registro (tem o 1601); 2 linha(s) não gravada(s).", "1600", false},
        {"(0-0210) ITEM P1: os leiautes a partir de 2022 não têm o registro 0210; 1 linha(s) não gravada(s).", "0210",
         false},
        {"O RegistroC425, não é obrigatório no PerfilA.", "C425", true},
        {"O RegistroC460, não deve ser gerado em movimentações de saída, no PerfilC, conforme ATO COTEPE 09/08",
         "C460", true},
        {"Registro 0210: os leiautes a partir de 2022 não têm este registro; 3 linha(s) não gravada(s)", "0210", false},
        {"(0-0150) O nome do participante é obrigatório!", "0150", true},
        {"(A-100) DOCUMENTO: A situação \"05\" do documento \"78\" não existe no registro A100 (somente 00 ou 02)!",
         "A100", true},
        {"Registro M105: o campo NAT_BC_CRED não tem código no leiaute para o valor informado (20); o campo foi "
         "gravado vazio.",
         "M105", true},
        {"CHECAGEM INICIAL: A data final deve se maior que a data inicial!", "0000", true},
    };
    for (const auto& c : casos) {
        geracao::TRelatorioGeracao relatorio;
        gravacaosped::AnotarMensagemDoEscritor(relatorio, QString::fromUtf8(c.mensagem));
        ASSERT_EQ(relatorio.Ocorrencias().size(), 1u) << c.mensagem;
        const geracao::TOcorrenciaGeracao& nota = relatorio.Ocorrencias()[0];
        EXPECT_EQ(nota.Registro, QString::fromUtf8(c.registro)) << c.mensagem;
        EXPECT_EQ(nota.Motivo.Recusa, c.recusa) << c.mensagem;
        // The note keeps what the writer said of the rule.
        EXPECT_TRUE(QString::fromUtf8(c.mensagem).endsWith(nota.Providencia)) << c.mensagem;
    }
}

// A value the writer refuses is noted by its field and value, as the file checker names the same refusal; a field it
// found empty, by its field alone.
TEST(MensagensDoEscritor, ARefusedValueNamesItsFieldAndValue)
{
    const struct {
        const char *mensagem, *registro, *campo, *valor;
    } casos[] = {
        {"(0-0000) ENTIDADE: O CNPJ \"12345678000190\" digitado é inválido!", "0000", "CNPJ", "12345678000190"},
        {"(0-0000) ENTIDADE: A inscrição estadual \"123\" digitada é inválida!", "0000", "IE", "123"},
        {"(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"9\" digitada é inválida!", "0015", "IE_ST", "9"},
        {"(0-0100) CONTADOR: Fulano, o código do município \"42\" digitado é inválido!", "0100", "COD_MUN", "42"},
        {"(C-C425) ITENS: O código do item \"P9\" não existe no registro 0200!", "C425", "COD_ITEM", "P9"},
        {"(0-0005) COMPLEMENTO DA ENTIDADE \"X\": O CEP \"1\" digitada é inválido para a unidade de federação \"SP\"!",
         "0005", "CEP", "1"},
        {"(0-0200) O código do gênero \"100\" digitado é inválido! Produto 789 CAFE", "0200", "COD_GEN", "100"},
        {"(0-0500) O código da natureza da conta/grupo de contas \"07\" digitado é inválido!", "0500", "COD_NAT_CC",
         "07"},
        // A field the writer found empty: no value (the quotes hold the participant).
        {"(0-150) O Endereço do participante \"000.038 - Overland Trading Co. - CPF/CNPJ \" é obrigatório!", "0150",
         "END", nullptr},
        {"(0-0150) O nome do participante com CPF/CNPJ 11222333000181 é obrigatório!", "0150", "NOME", nullptr},
        {"(0-0150) O nome do participante é obrigatório!", "0150", "NOME", nullptr},
        {"(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!", "0100", "NOME", nullptr},
        // A word of the table without the value that field would have: no field.
        {"(0-0150) O CNPJ do participante é obrigatório!", "0150", "", nullptr},
    };
    for (const auto& c : casos) {
        geracao::TRelatorioGeracao relatorio;
        gravacaosped::AnotarMensagemDoEscritor(relatorio, QString::fromUtf8(c.mensagem));
        ASSERT_EQ(relatorio.Ocorrencias().size(), 1u) << c.mensagem;
        const geracao::TOcorrenciaGeracao& nota = relatorio.Ocorrencias()[0];
        EXPECT_EQ(nota.Registro, QString::fromUtf8(c.registro)) << c.mensagem;
        EXPECT_EQ(nota.Campo, QString::fromUtf8(c.campo)) << c.mensagem;
        EXPECT_EQ(nota.Valor, c.valor ? QString::fromUtf8(c.valor) : QString()) << c.mensagem;
        EXPECT_EQ(nota.Valor.isNull(), !c.valor) << c.mensagem;
    }
}

