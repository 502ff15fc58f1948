#include "sped/txt/OrvoArquivoSaida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QStringList Pasta(const QTemporaryDir& d)
{
    return QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray Ler(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

void Gravar(const QString& nome, const QByteArray& bytes)
{
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The entries of the folder other than `nome` that are files a run for `destino` gives its own names.
QStringList Sobras(const QTemporaryDir& d, const QString& destino)
{
    QStringList r;
    for (const QString& n : Pasta(d))
        if (TArquivoSaida::NomeDeSobra(destino, n))
            r << n;
    return r;
}

// Both roads of the unfinished file: unnamed where the file system allows it, and always named, as where it
// does not.
struct TEstrada {
    explicit TEstrada(bool SemNome) { TArquivoSaida::SemNomeQuandoPossivel = SemNome; }
    ~TEstrada() { TArquivoSaida::SemNomeQuandoPossivel = true; }
};
const bool kEstradas[] = {true, false};
std::string NomeDaEstrada(bool SemNome) { return SemNome ? "unnamed file" : "named file"; }

void Esperar(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Runs F without rights over files beyond their modes. Root passes every permission check, so there F runs in a
// thread of its own whose file-system user is nobody's (that thread's rights over files go with it); when that
// user cannot be taken, F does not run.
void SemDireitos(const std::function<void()>& F)
{
    if (::geteuid() != 0)
        return F();
    std::thread t([&] {
        ::setfsgid(65534);
        ::setfsuid(65534);
        if (::setfsuid(uid_t(-1)) == 65534)
            F();
    });
    t.join();
}

void SomenteLeitura(const QString& nome)
{
    ASSERT_TRUE(QFile::setPermissions(nome, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
}

// The waiting time for another program's lock, for one test.
struct TEsperaTrava {
    explicit TEsperaTrava(int Segundos) : FAnterior(TArquivoSaida::EsperaTrava) { TArquivoSaida::EsperaTrava = Segundos; }
    ~TEsperaTrava() { TArquivoSaida::EsperaTrava = FAnterior; }
    int FAnterior;
};

// Another program's open file holding the whole of `nome` locked for writing; -1 when it could not.
int TravarComoOutroPrograma(const QString& nome)
{
    const int fd = ::open(QFile::encodeName(nome).constData(), O_RDWR | O_CLOEXEC);
    struct flock trava = {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &trava) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// While the new file is written the folder shows only the earlier file (and, on the named road, the new file
// under a name of its own); the new one takes its place in one step, or disappears without a trace.
TEST(OrvoArquivoSaida, TheNewFileReplacesTheEarlierOneOnlyWhenTold)
{
    for (const bool semNome : kEstradas)
        for (const bool substituir : {true, false}) {
            SCOPED_TRACE(NomeDaEstrada(semNome) + (substituir ? ", replaced" : ", dropped"));
            const TEstrada estrada(semNome);
            QTemporaryDir d;
            const QString destino = d.filePath("efd.txt");
            Gravar(destino, "anterior\r\n");
            {
                TArquivoSaida s(destino);
                s.Escrever("novo\r\n", 6);
                s.Sincronizar();
                const QString incompleto = QFileInfo(s.NomeIncompleto()).fileName();
                EXPECT_EQ(Pasta(d), semNome ? QStringList({"efd.txt"}) : QStringList({"efd.txt", incompleto}));
                if (!semNome) {
                    EXPECT_TRUE(incompleto.startsWith("efd.txt.") && incompleto.endsWith(".incompleto"))
                        << incompleto.toStdString();
                    EXPECT_EQ(Ler(s.NomeIncompleto()), "novo\r\n");
                }
                EXPECT_EQ(Ler(destino), "anterior\r\n");
                if (substituir) {
                    s.Substituir();
                    EXPECT_TRUE(s.Substituido());
                }
            } // leaving without Substituir drops the new file
            EXPECT_EQ(Ler(destino), substituir ? QByteArray("novo\r\n") : QByteArray("anterior\r\n"));
            EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
        }
}

// Two runs for one name at once, in either order of finishing: neither takes nor removes the other's unfinished
// file, each puts its own whole file in place, and the last one in place stays.
TEST(OrvoArquivoSaida, TwoRunsForOneNameNeverTouchEachOthersFile)
{
    for (const bool semNome : kEstradas)
        for (const bool primeiroTermina : {true, false}) {
            SCOPED_TRACE(NomeDaEstrada(semNome) + (primeiroTermina ? ", first ends first" : ", second ends first"));
            const TEstrada estrada(semNome);
            QTemporaryDir d;
            const QString destino = d.filePath("efd.txt");
            TArquivoSaida a(destino);
            a.Escrever("primeiro\r\n", 10);
            TArquivoSaida b(destino);
            b.Escrever("segundo\r\n", 9);
            if (!semNome) {
                EXPECT_NE(a.NomeIncompleto(), b.NomeIncompleto());
                EXPECT_EQ(Ler(a.NomeIncompleto()), "primeiro\r\n");
                EXPECT_EQ(Sobras(d, destino).size(), 2);
            }
            TArquivoSaida& antes = primeiroTermina ? a : b;
            TArquivoSaida& depois = primeiroTermina ? b : a;
            antes.Substituir();
            EXPECT_EQ(Ler(destino), primeiroTermina ? "primeiro\r\n" : "segundo\r\n");
            depois.Substituir();
            EXPECT_EQ(Ler(destino), primeiroTermina ? "segundo\r\n" : "primeiro\r\n");
            EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
        }
}

// A caller that stores what the file counted puts it in place keeping the earlier file aside: confirmed, the
// earlier file goes; dropped, the earlier file is back byte for byte (the very file, not a copy), or, where there
// was none, the folder is empty again.
TEST(OrvoArquivoSaida, AnEarlierFileKeptAsideGoesBackUntilTheNewOneIsConfirmed)
{
    for (const bool semNome : kEstradas)
        for (const bool anterior : {true, false})
            for (const bool confirmar : {true, false}) {
                SCOPED_TRACE(NomeDaEstrada(semNome) + (anterior ? ", earlier file" : ", no earlier file") +
                             (confirmar ? ", confirmed" : ", dropped"));
                const TEstrada estrada(semNome);
                QTemporaryDir d;
                const QString destino = d.filePath("efd.txt");
                if (anterior)
                    Gravar(destino, "anterior\r\n");
                const QByteArray identidade = IdentidadeDoArquivo(destino);
                EXPECT_EQ(identidade.isEmpty(), !anterior);
                {
                    TArquivoSaida s(destino);
                    s.Escrever("novo\r\n", 6);
                    s.Substituir(true);
                    EXPECT_EQ(Ler(destino), "novo\r\n");
                    const QStringList aparte = Sobras(d, destino);
                    ASSERT_EQ(aparte.size(), anterior ? 1 : 0) << aparte.join(' ').toStdString();
                    if (anterior) {
                        EXPECT_TRUE(aparte[0].endsWith(".anterior")) << aparte[0].toStdString();
                        EXPECT_EQ(Ler(d.filePath(aparte[0])), "anterior\r\n");
                    }
                    if (confirmar)
                        s.Confirmar();
                    else
                        s.Descartar();
                    EXPECT_EQ(s.Substituido(), confirmar);
                }
                if (confirmar) {
                    EXPECT_EQ(Ler(destino), "novo\r\n");
                    EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
                } else {
                    EXPECT_EQ(Ler(destino), anterior ? QByteArray("anterior\r\n") : QByteArray("(sem arquivo)"));
                    EXPECT_EQ(IdentidadeDoArquivo(destino), identidade);
                    EXPECT_EQ(Pasta(d), anterior ? QStringList({"efd.txt"}) : QStringList());
                }
            }
}

// Dropping a file put in place unconfirmed puts nothing back over the file another run put in place since.
TEST(OrvoArquivoSaida, NothingGoesBackOverAnotherRunsFile)
{
    for (const bool anterior : {true, false}) {
        SCOPED_TRACE(anterior ? "earlier file" : "no earlier file");
        QTemporaryDir d;
        const QString destino = d.filePath("efd.txt");
        if (anterior)
            Gravar(destino, "anterior\r\n");
        TArquivoSaida a(destino);
        a.Escrever("primeiro\r\n", 10);
        a.Substituir(true);
        {
            TArquivoSaida b(destino);
            b.Escrever("segundo\r\n", 9);
            b.Substituir();
        }
        a.Descartar();
        EXPECT_FALSE(a.Substituido());
        EXPECT_EQ(Ler(destino), "segundo\r\n");
        EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
    }
}

// What runs killed between naming their file and putting it in place (or confirming it) left is removed by any
// later run: only what no live run holds, however long ago that run last wrote, and nothing that is not such a
// leftover of that very name.
TEST(OrvoArquivoSaida, LeftoversGoUnlessALiveRunHoldsThem)
{
    QTemporaryDir d;
    const QString destino = d.filePath("efd.txt");
    Gravar(destino, "anterior\r\n");
    const TEstrada estrada(false);
    TArquivoSaida vivo(destino);  // unfinished, and silent since
    vivo.Escrever("inteiro", 7);
    TArquivoSaida colocado(destino);  // in place, the earlier file kept aside until it is confirmed
    colocado.Escrever("colocado", 8);
    colocado.Substituir(true);
    const QStringList vivos = Sobras(d, destino);
    ASSERT_EQ(vivos.size(), 2) << vivos.join(' ').toStdString();
    const QStringList sobras = {"efd.txt.incompleto", "efd.txt.0k3v9x2m1q7zp.incompleto", "efd.txt.7.anterior"};
    const QStringList alheios = {"efd.txt.bak", "efd.txt.incompleto.txt", "efd.txt.X9.incompleto",
                                 "efd.txt..anterior", "outro.txt.0k3v9x2m1q7zp.incompleto", "efd.txt.anterior"};
    for (const QString& n : sobras + alheios)
        Gravar(d.filePath(n), "metade");
    ASSERT_TRUE(QDir(d.path()).mkdir("efd.txt.1a.incompleto"));  // a folder is never taken for a leftover
    Esperar(60);

    EXPECT_EQ(TArquivoSaida::RemoverSobras(destino), sobras.size());
    QStringList esperado = alheios + vivos;
    esperado << "efd.txt" << "efd.txt.1a.incompleto";
    esperado.sort();
    QStringList restou = Pasta(d);
    restou.sort();
    EXPECT_EQ(restou, esperado);
    colocado.Descartar();
    EXPECT_EQ(Ler(destino), "anterior\r\n");
    vivo.Substituir();
    EXPECT_EQ(Ler(destino), "inteiro");
    EXPECT_EQ(TArquivoSaida::RemoverSobras(destino), 0);
    EXPECT_EQ(Pasta(d).size(), alheios.size() + 2);

    // Each name a run gives its files, and names it never gives.
    for (const char* n : {"efd.txt.incompleto", "efd.txt.abc.incompleto", "efd.txt.0.anterior"})
        EXPECT_TRUE(TArquivoSaida::NomeDeSobra(destino, QString::fromLatin1(n))) << n;
    for (const char* n : {"efd.txt", "efd.txt.anterior", "efd.txt.a.b.incompleto", "efd.txt.a-b.anterior",
                          "xefd.txt.abc.incompleto", "efd.txt.abc.incompletos"})
        EXPECT_FALSE(TArquivoSaida::NomeDeSobra(destino, QString::fromLatin1(n))) << n;
}

// An earlier file kept aside keeps its mode. Read-only, it cannot be locked for writing, and still the clean-up
// removes it where its run was killed (a file that says nothing to this user but what its mode allows), and leaves
// it where a live run holds it, which puts it back.
TEST(OrvoArquivoSaida, AReadOnlyEarlierFileKeptAsideGoesOnlyWhenNoRunHoldsIt)
{
    QTemporaryDir d;
    ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0777), 0);  // the clean-up's user may remove
    const QString destino = d.filePath("efd.txt");
    Gravar(destino, "anterior\r\n");
    SomenteLeitura(destino);
    TArquivoSaida colocado(destino);
    colocado.Escrever("colocado", 8);
    colocado.Substituir(true);
    const QStringList vivos = Sobras(d, destino);
    ASSERT_EQ(vivos.size(), 1) << vivos.join(' ').toStdString();
    const QString morto = d.filePath("efd.txt.0k3v9x2m1q7zp.anterior");
    Gravar(morto, "anterior de uma gravação morta\r\n");
    SomenteLeitura(morto);

    bool semEscrita = false;
    int removidas = -1;
    SemDireitos([&] {
        const int fd = ::open(QFile::encodeName(morto).constData(), O_RDWR | O_CLOEXEC);
        semEscrita = fd < 0 && errno == EACCES;
        if (fd >= 0)
            ::close(fd);
        removidas = TArquivoSaida::RemoverSobras(destino);
    });
    EXPECT_TRUE(semEscrita) << "the leftover could be opened for writing: the test shows nothing";
    EXPECT_EQ(removidas, 1);
    EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}) + vivos);

    colocado.Descartar();
    EXPECT_EQ(Ler(destino), "anterior\r\n");
    EXPECT_FALSE(QFileInfo(destino).permissions() & QFile::WriteOwner);
    EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
}

// Another program keeps the earlier file locked (as editors and copies over the network do): keeping it aside
// waits a while for the lock to go, then fails naming the file and what to do, and the folder keeps the earlier
// file alone. A lock let go within the wait is only waited for.
TEST(OrvoArquivoSaida, AnotherProgramsLockOnTheEarlierFileIsWaitedForAWhile)
{
    for (const bool semNome : kEstradas) {
        SCOPED_TRACE(NomeDaEstrada(semNome));
        const TEstrada estrada(semNome);
        QTemporaryDir d;
        const QString destino = d.filePath("efd.txt");
        Gravar(destino, "anterior\r\n");
        {
            const TEsperaTrava espera(1);
            const int outro = TravarComoOutroPrograma(destino);
            ASSERT_GE(outro, 0);
            TArquivoSaida s(destino);
            s.Escrever("novo", 4);
            const auto inicio = std::chrono::steady_clock::now();
            try {
                s.Substituir(true);
                ADD_FAILURE() << "no exception";
            } catch (const EArquivoSaida& e) {
                const QString causa = QString::fromUtf8(
                    "outro programa mantém o arquivo \"efd.txt\" bloqueado e não o liberou em 1 segundos: feche o "
                    "programa que está com esse arquivo aberto (um editor de texto, o validador, uma cópia pela "
                    "rede) e tente novamente");
                EXPECT_EQ(e.Causa(), causa);
                EXPECT_EQ(e.Message(), "Não foi possível concluir o arquivo \"" + destino + "\": " + causa + ".");
            }
            const auto esperou = std::chrono::steady_clock::now() - inicio;
            EXPECT_GE(esperou, std::chrono::milliseconds(1000));
            EXPECT_LT(esperou, std::chrono::seconds(30));
            EXPECT_FALSE(s.Substituido());
            ::close(outro);
        }
        EXPECT_EQ(Ler(destino), "anterior\r\n");
        EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));

        const TEsperaTrava espera(30);
        const int outro = TravarComoOutroPrograma(destino);
        ASSERT_GE(outro, 0);
        std::thread soltar([outro] {
            Esperar(200);
            ::close(outro);
        });
        TArquivoSaida s(destino);
        s.Escrever("novo", 4);
        EXPECT_NO_THROW(s.Substituir(true));
        soltar.join();
        s.Confirmar();
        EXPECT_EQ(Ler(destino), "novo");
        EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
    }
}

// A caller that stores what the file counted holds the earlier file first: another program's lock on it is told
// there, with nothing in the folder changed and the new file still to be put in place once the lock goes. Held,
// the earlier file takes no other program's lock, and it is the very file kept aside and put back; a file another
// program put under the name between the hold and the replacement is held in its turn and is the one put back.
TEST(OrvoArquivoSaida, TheEarlierFileIsHeldBeforeItIsKeptAside)
{
    for (const bool semNome : kEstradas) {
        SCOPED_TRACE(NomeDaEstrada(semNome));
        const TEstrada estrada(semNome);
        QTemporaryDir d;
        const QString destino = d.filePath("efd.txt");
        Gravar(destino, "anterior\r\n");
        const TEsperaTrava espera(1);
        {
            TArquivoSaida s(destino);
            s.Escrever("novo", 4);
            const int outro = TravarComoOutroPrograma(destino);
            ASSERT_GE(outro, 0);
            const auto inicio = std::chrono::steady_clock::now();
            try {
                s.SegurarAnterior();
                ADD_FAILURE() << "no exception";
            } catch (const EArquivoSaida& e) {
                EXPECT_TRUE(e.Causa().startsWith(QString::fromUtf8(
                    "outro programa mantém o arquivo \"efd.txt\" bloqueado e não o liberou em 1 segundos")))
                    << e.Causa().toStdString();
            }
            const auto esperou = std::chrono::steady_clock::now() - inicio;
            EXPECT_GE(esperou, std::chrono::milliseconds(1000));
            EXPECT_LT(esperou, std::chrono::seconds(10));
            EXPECT_EQ(Ler(destino), "anterior\r\n");
            EXPECT_EQ(Sobras(d, destino).size(), semNome ? 0 : 1);
            ::close(outro);

            s.SegurarAnterior();
            EXPECT_LT(TravarComoOutroPrograma(destino), 0) << "another program locked the held earlier file";
            s.Substituir(true);
            EXPECT_EQ(Ler(destino), "novo");
            s.Descartar();
            EXPECT_EQ(Ler(destino), "anterior\r\n");
            EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
        }
        const int depois = TravarComoOutroPrograma(destino);
        EXPECT_GE(depois, 0) << "the hold outlived the run";
        ::close(depois);

        // Another file under the name between the hold and the replacement.
        TArquivoSaida s(destino);
        s.Escrever("novo", 4);
        s.SegurarAnterior();
        Gravar(d.filePath("outro.tmp"), "outro\r\n");
        ASSERT_EQ(std::rename(QFile::encodeName(d.filePath("outro.tmp")).constData(),
                              QFile::encodeName(destino).constData()),
                  0);
        const QByteArray outro = IdentidadeDoArquivo(destino);
        s.Substituir(true);
        EXPECT_LT(TravarComoOutroPrograma(d.filePath(Sobras(d, destino).value(0))), 0);
        s.Descartar();
        EXPECT_EQ(Ler(destino), "outro\r\n");
        EXPECT_EQ(IdentidadeDoArquivo(destino), outro);
        EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
    }
}

// A clean-up at every moment of runs for the same name (another thread that does nothing else) never takes what
// they write or keep aside, from the creation of their file to its confirmation or drop.
TEST(OrvoArquivoSaida, ACleanUpAtAnyMomentNeverTakesALiveRunsFiles)
{
    for (const bool semNome : kEstradas) {
        SCOPED_TRACE(NomeDaEstrada(semNome));
        const TEstrada estrada(semNome);
        QTemporaryDir d;
        const QString destino = d.filePath("efd.txt");
        Gravar(destino, "anterior\r\n");
        std::atomic<bool> parar{false};
        std::atomic<int> limpezas{0};
        std::thread limpeza([&] {
            while (!parar) {
                TArquivoSaida::RemoverSobras(destino);
                ++limpezas;
            }
        });
        while (limpezas == 0)
            Esperar(1);
        const int antes = limpezas;
        QByteArray emLugar = "anterior\r\n";
        int falhas = 0;
        for (int i = 0; i < 150 && falhas == 0; ++i) {
            const QByteArray linha = "|0000|" + QByteArray::number(i) + "|\r\n";
            try {
                TArquivoSaida s(destino);
                for (int j = 0; j < 20; ++j) {
                    s.Escrever(linha.constData(), linha.size());
                    if (j % 10 == 9)
                        Esperar(1);  // a run that pauses writing
                }
                s.Substituir(true);
                if (i % 3 == 0) {
                    s.Descartar();
                } else {
                    s.Confirmar();
                    emLugar = linha.repeated(20);
                }
            } catch (const EArquivoSaida& e) {
                ++falhas;
                ADD_FAILURE() << "round " << i << ": " << e.Message().toStdString();
            }
            EXPECT_EQ(Ler(destino), emLugar) << "round " << i;
        }
        parar = true;
        limpeza.join();
        EXPECT_GT(limpezas.load(), antes);
        EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
    }
}

// Every failure names the file and the cause in Portuguese; the folder keeps what it had.
TEST(OrvoArquivoSaida, FailuresNameTheCause)
{
    for (const bool semNome : kEstradas) {
        SCOPED_TRACE(NomeDaEstrada(semNome));
        const TEstrada estrada(semNome);
        QTemporaryDir d;
        try {
            TArquivoSaida s(d.filePath("nao/existe/efd.txt"));
            FAIL() << "no exception";
        } catch (const EArquivoSaida& e) {
            EXPECT_EQ(e.Causa(), "a pasta não existe");
            EXPECT_EQ(e.Message(), "Não foi possível criar o arquivo \"" + d.filePath("nao/existe/efd.txt") +
                                       "\": a pasta não existe.");
        }
        // The unfinished file removed from a folder that is there (by another program): the cause says so, not
        // that the folder is missing, and the earlier file stays.
        if (!semNome) {
            Gravar(d.filePath("efd.txt"), "anterior\r\n");
            TArquivoSaida s(d.filePath("efd.txt"));
            s.Escrever("x", 1);
            ASSERT_TRUE(QFile::remove(s.NomeIncompleto()));
            try {
                s.Substituir(true);
                ADD_FAILURE() << "no exception";
            } catch (const EArquivoSaida& e) {
                EXPECT_EQ(e.Causa(), "o arquivo novo, ainda incompleto, foi removido da pasta por outro programa");
            }
            EXPECT_EQ(Ler(d.filePath("efd.txt")), "anterior\r\n");
            EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
            ASSERT_TRUE(QFile::remove(d.filePath("efd.txt")));
        }
        // A folder where the file should go: the rename fails, the folder stays and the new file is gone, also
        // with the earlier name's entry meant to be kept aside.
        ASSERT_TRUE(QDir(d.path()).mkpath("efd.txt/dentro"));
        for (const bool guardar : {false, true}) {
            TArquivoSaida s(d.filePath("efd.txt"));
            s.Escrever("x", 1);
            EXPECT_THROW(s.Substituir(guardar), EArquivoSaida);
            EXPECT_FALSE(s.Substituido());
            EXPECT_EQ(Pasta(d), QStringList({"efd.txt"}));
            EXPECT_TRUE(QFileInfo(d.filePath("efd.txt")).isDir());
        }
    }

    const struct {
        int erro;
        const char* causa;
    } casos[] = {
        {ENOSPC, "disco cheio"},     {EDQUOT, "disco cheio"},       {EACCES, "sem permissão"},
        {EPERM, "sem permissão"},    {EROFS, "o disco só permite leitura"}, {ENOENT, "a pasta não existe"},
        {EIO, "erro de leitura ou gravação no disco"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CausaDoErro(c.erro), QString::fromUtf8(c.causa)) << c.erro;
    // An error without a text of its own still names its number, never "Unknown error" alone.
    EXPECT_TRUE(CausaDoErro(ENOTSUP).startsWith(QStringLiteral("erro do sistema %1 (").arg(ENOTSUP)));
}

// The output folder with every missing folder of its path, or the cause in the words of the other failures.
TEST(OrvoArquivoSaida, FoldersAreCreatedOrTheCauseIsNamed)
{
    QTemporaryDir d;
    const QString base = d.path();
    EXPECT_EQ(CriarPastas(base + "/SPEDFiscal/ICMS/"), QString());
    EXPECT_TRUE(QFileInfo(base + "/SPEDFiscal/ICMS").isDir());
    EXPECT_EQ(CriarPastas(base + "/SPEDFiscal/ICMS"), QString());  // already there

    // A file of that name in the way, as the folder itself or as a folder on its path.
    Gravar(base + "/arquivo", "x");
    for (const QString& pasta : {base + "/arquivo", base + "/arquivo/ICMS/"})
        EXPECT_EQ(CriarPastas(pasta), QString::fromUtf8("há um arquivo no lugar da pasta \"%1\"")
                                          .arg(QDir::toNativeSeparators(base + "/arquivo")))
            << pasta.toStdString();

    // No permission to create it. Root passes every permission check, so there the attempt runs in a thread of
    // its own whose file-system user is nobody's (that thread's rights over files go with it).
    ASSERT_TRUE(QDir(base).mkdir("fechada"));
    ASSERT_EQ(::chmod(QFile::encodeName(base + "/fechada").constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(base).constData(), 0755), 0);
    QString causa = QStringLiteral("(o usuário do sistema de arquivos não mudou)");
    SemDireitos([&] { causa = CriarPastas(base + "/fechada/SPEDFiscal/ICMS/"); });
    EXPECT_EQ(causa, "sem permissão");
    EXPECT_FALSE(QFileInfo::exists(base + "/fechada/SPEDFiscal"));
}

// The writer's own batches without a generation (a plain text writer) append to the named file, with the cause.
TEST(OrvoArquivoSaida, AppendingToANamedFile)
{
    QTemporaryDir d;
    AcrescentarAoArquivo(d.filePath("a.txt"), "um\r\n", 4);
    AcrescentarAoArquivo(d.filePath("a.txt"), "dois\r\n", 6);
    EXPECT_EQ(Ler(d.filePath("a.txt")), "um\r\ndois\r\n");
    try {
        AcrescentarAoArquivo(d.filePath("nao/a.txt"), "x", 1);
        FAIL() << "no exception";
    } catch (const EArquivoSaida& e) {
        EXPECT_EQ(e.Causa(), "a pasta não existe");
    }
}
