#include "sped/txt/OrvoArquivoSaida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kNaoCriado = "Não foi possível criar o arquivo \"%1\": %2.";
const char* const kNaoGravado = "Erro ao gravar o arquivo \"%1\": %2.";
const char* const kNaoConcluido = "Não foi possível concluir o arquivo \"%1\": %2.";
const char* const kNaoLido = "Não foi possível ler o arquivo \"%1\": %2.";
const char* const kErroDoSistema = "erro do sistema %1 (%2)";

QByteArray Nativo(const QString& Nome) { return QFile::encodeName(Nome); }

// Runs a system call again when a signal interrupted it.
template <class F>
auto SemInterrupcao(F&& f)
{
    decltype(f()) r;
    do
        r = f();
    while (r < 0 && errno == EINTR);
    return r;
}

// Every byte of Dados, through as many writes as the system needs; the system's error number, or 0.
int EscreverTudo(int Fd, const char* Dados, qint64 Tamanho)
{
    while (Tamanho > 0) {
        const ssize_t n = SemInterrupcao([&] { return ::write(Fd, Dados, size_t(Tamanho)); });
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC; // a file system that takes nothing more and says nothing is full
        Dados += n;
        Tamanho -= n;
    }
    return 0;
}

// The folder's entry for a renamed file reaches the disk too (a failure here loses nothing already in place).
void SincronizarPasta(const QString& Arquivo)
{
    const int fd = SemInterrupcao([&] {
        return ::open(Nativo(QFileInfo(Arquivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString CausaDoErro(int Erro)
{
    switch (Erro) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("disco cheio");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho que o sistema permite");
    case ENAMETOOLONG:
        return QStringLiteral("o nome do arquivo é longo demais");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("o arquivo está em uso");
    case EISDIR:
        return QStringLiteral("há uma pasta com o nome do arquivo");
    default:
        return QString::fromUtf8(kErroDoSistema).arg(Erro).arg(QString::fromLocal8Bit(std::strerror(Erro)));
    }
}

namespace {

const char* const kIncompleto = ".incompleto";
const char* const kAnterior = ".anterior";
const char* const kArquivoNoLugar = "há um arquivo no lugar da pasta \"%1\"";
const char* const kIncompletoRemovido = "o arquivo novo, ainda incompleto, foi removido da pasta por outro programa";
const char* const kArquivoBloqueado =
    "outro programa mantém o arquivo \"%1\" bloqueado e não o liberou em %2 segundos: feche o programa que está "
    "com esse arquivo aberto (um editor de texto, o validador, uma cópia pela rede) e tente novamente";
constexpr int kTentativasDeNome = 64;

// A run holds a shared lock on each file it gave a name of its own, for as long as it has it; the clean-up takes
// only a file on which it gets the exclusive lock, which the system refuses while a live run holds its own and
// gives as soon as the run ends, killed or not. The lock is on the open file (not the process), so two runs of
// one program exclude each other too. It covers one byte far past any data: where locks also bind reads and
// writes (SMB shares), they never meet the file's own.
constexpr off_t kByteDaTrava = off_t(1) << 40;

// 0, or the system's error number (EAGAIN or EACCES: another open file holds a lock that excludes this one).
int Travar(int Fd, short Tipo, int Comando)
{
    struct flock trava = {};
    trava.l_type = Tipo;
    trava.l_whence = SEEK_SET;
    trava.l_start = kByteDaTrava;
    trava.l_len = 1;
    return SemInterrupcao([&] { return ::fcntl(Fd, Comando, &trava); }) < 0 ? errno : 0;
}

// This run's hold on a file of its own: 0 once held, or EAGAIN when a lock that excludes it was not let go in
// Segundos (a clean-up holds one for a moment only; another program may hold one on the earlier file for as long
// as it has it open). A file system without locks leaves the run unlocked (and then its clean-up leaves every
// file).
int Segurar(int Fd, int Segundos)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(0, Segundos));
    for (auto pausa = std::chrono::milliseconds(1);; pausa = std::min(pausa * 2, std::chrono::milliseconds(50))) {
        const int erro = Travar(Fd, F_RDLCK, F_OFD_SETLK);
        if (erro != EAGAIN && erro != EACCES)
            return 0;
        if (std::chrono::steady_clock::now() >= limite)
            return EAGAIN;
        std::this_thread::sleep_for(pausa);
    }
}

QString Bloqueado(const QString& Nome, int Segundos)
{
    return QString::fromUtf8(kArquivoBloqueado).arg(QFileInfo(Nome).fileName()).arg(std::max(0, Segundos));
}

// Whether any open file holds a lock on the byte of the holds of the file open as Fd (read-only will do): a
// file system without locks answers neither way (nullopt).
std::optional<bool> Segurado(int Fd)
{
    struct flock trava = {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    trava.l_start = kByteDaTrava;
    trava.l_len = 1;
    if (SemInterrupcao([&] { return ::fcntl(Fd, F_OFD_GETLK, &trava); }) < 0)
        return std::nullopt;
    return trava.l_type != F_UNLCK;
}

// Whether Nome still names the file open as Fd.
bool MesmoArquivo(int Fd, const QByteArray& Nome)
{
    struct stat aberto, nome;
    return ::fstat(Fd, &aberto) == 0 && ::stat(Nome.constData(), &nome) == 0 && aberto.st_dev == nome.st_dev &&
           aberto.st_ino == nome.st_ino;
}

// Gives the file open as Fd (unnamed or not) the new name Nome; < 0 with errno set when it cannot.
int DarNome(int Fd, const QByteArray& Nome)
{
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", Fd);
    int r = ::linkat(AT_FDCWD, proc, AT_FDCWD, Nome.constData(), AT_SYMLINK_FOLLOW);
#ifdef AT_EMPTY_PATH
    if (r < 0 && errno == ENOENT) // no /proc
        r = ::linkat(Fd, "", AT_FDCWD, Nome.constData(), AT_EMPTY_PATH);
#endif
    return r;
}

// "<Destino>.<mark>.<Sufixo>": a mark no other run draws (the caller creates the name exclusively and draws
// again when it is taken).
QString NomeProprio(const QString& Destino, const char* Sufixo)
{
    return Destino + QLatin1Char('.') +
           QString::number(QRandomGenerator::system()->generate64(), 36).rightJustified(13, QLatin1Char('0')) +
           QLatin1String(Sufixo);
}

// Creates a name of this run's own through Criar (which returns < 0 with errno set when it cannot): Nome gets
// it. Returns the system's error number, or 0.
template <class F>
int ComNomeProprio(const QString& Destino, const char* Sufixo, QString& Nome, F&& Criar)
{
    for (int i = 0; i < kTentativasDeNome; ++i) {
        Nome = NomeProprio(Destino, Sufixo);
        if (Criar(Nativo(Nome)) >= 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

} // namespace

bool TArquivoSaida::SemNomeQuandoPossivel = true;
int TArquivoSaida::EsperaTrava = 15;

bool TArquivoSaida::NomeDeSobra(const QString& Destino, const QString& Nome)
{
    const QString base = QFileInfo(Destino).fileName() + QLatin1Char('.');
    if (!Nome.startsWith(base))
        return false;
    const QString resto = Nome.mid(base.size());
    if (resto == QLatin1String(kIncompleto + 1))
        return true;
    for (const char* sufixo : {kIncompleto, kAnterior}) {
        const QLatin1String s(sufixo);
        if (resto.endsWith(s)) {
            const QString marca = resto.left(resto.size() - s.size());
            return !marca.isEmpty() && std::all_of(marca.begin(), marca.end(), [](QChar c) {
                return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
            });
        }
    }
    return false;
}

int TArquivoSaida::RemoverSobras(const QString& Destino)
{
    const QDir pasta = QFileInfo(Destino).absoluteDir();
    int removidas = 0;
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!NomeDeSobra(Destino, nome))
            continue;
        const QByteArray n = Nativo(pasta.filePath(nome));
        auto abrir = [&](int Modo) {
            return SemInterrupcao([&] { return ::open(n.constData(), Modo | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); });
        };
        auto regular = [](int Fd) {
            struct stat st;
            return ::fstat(Fd, &st) == 0 && S_ISREG(st.st_mode);
        };
        bool livre = false;
        int fd = abrir(O_RDWR);
        if (fd >= 0) {
            // Removed while locked, so that a run that has just created the file finds it gone and draws another
            // name rather than writing into a file no folder shows.
            livre = regular(fd) && Travar(fd, F_WRLCK, F_OFD_SETLK) == 0;
        } else if ((errno == EACCES || errno == EPERM) && nome.endsWith(QLatin1String(kAnterior))) {
            // The earlier file kept aside keeps its own mode, and a read-only one takes no lock for writing. A
            // run gives that name only to a file it holds already, and no run gives it again while it is there:
            // a file under it that no run holds now is a leftover for good.
            fd = abrir(O_RDONLY);
            livre = fd >= 0 && regular(fd) && Segurado(fd) == false;
        }
        if (livre && MesmoArquivo(fd, n) && ::unlink(n.constData()) == 0)
            ++removidas;
        if (fd >= 0)
            ::close(fd);
    }
    return removidas;
}

TArquivoSaida::TArquivoSaida(const QString& Destino) : FDestino(Destino)
{
#ifdef O_TMPFILE
    if (SemNomeQuandoPossivel) {
        const QByteArray pasta = Nativo(QFileInfo(Destino).absolutePath());
        FFd = SemInterrupcao([&] { return ::open(pasta.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666); });
        if (FFd >= 0) {
            Segurar(FFd, EsperaTrava); // held before it has a name, which nobody else can lock
            return;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            Falha(kNaoCriado, errno);
    }
#endif
    // A file system without unnamed files: the unfinished file carries a name that says what it is.
    const int erro = ComNomeProprio(FDestino, kIncompleto, FIncompleto, [&](const QByteArray& nome) {
        const int fd =
            SemInterrupcao([&] { return ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
        if (fd < 0)
            return fd;
        const int preso = Segurar(fd, EsperaTrava);
        // Between its creation and the lock, another run's clean-up may have taken it: another name then.
        if (!MesmoArquivo(fd, nome)) {
            ::close(fd);
            errno = EEXIST;
            return -1;
        }
        if (preso) {
            ::unlink(nome.constData());
            ::close(fd);
            errno = preso;
            return -1;
        }
        return FFd = fd;
    });
    if (erro == EAGAIN)
        Falha(kNaoCriado, Bloqueado(FIncompleto, EsperaTrava));
    if (erro)
        Falha(kNaoCriado, erro);
    FNomeado = true;
}

TArquivoSaida::~TArquivoSaida() { Descartar(); }

QString TArquivoSaida::CausaDaFalha(int Erro) const
{
    if ((Erro == ENOENT || Erro == ESTALE) && FNomeado && QFileInfo(QFileInfo(FDestino).absolutePath()).isDir())
        return QString::fromUtf8(kIncompletoRemovido);
    return CausaDoErro(Erro);
}

void TArquivoSaida::Falha(const char* Padrao, int Erro) const { Falha(Padrao, CausaDaFalha(Erro)); }

void TArquivoSaida::Falha(const char* Padrao, const QString& Causa) const
{
    throw EArquivoSaida(QString::fromUtf8(Padrao).arg(FDestino, Causa), Causa);
}

void TArquivoSaida::Escrever(const char* Dados, qint64 Tamanho)
{
    if (FFd < 0 || FSubstituido)
        Falha(kNaoGravado, EBADF);
    if (const int erro = EscreverTudo(FFd, Dados, Tamanho))
        Falha(kNaoGravado, erro);
}

void TArquivoSaida::Sincronizar()
{
    if (FFd < 0)
        Falha(kNaoConcluido, EBADF);
    // Some file systems report a full disk only when the data is flushed.
    if (SemInterrupcao([&] { return ::fsync(FFd); }) < 0)
        Falha(kNaoConcluido, errno);
}

QByteArray TArquivoSaida::Ler() const
{
    struct stat st;
    if (FFd < 0)
        Falha(kNaoLido, EBADF);
    if (::fstat(FFd, &st) < 0)
        Falha(kNaoLido, errno);
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qint64 lidos = 0;
    while (lidos < bytes.size()) {
        const ssize_t n = SemInterrupcao([&] {
            return ::pread(FFd, bytes.data() + lidos, size_t(bytes.size() - lidos), off_t(lidos));
        });
        if (n < 0)
            Falha(kNaoLido, errno);
        if (n == 0)
            break; // shorter than it was a moment ago: what is there
        lidos += n;
    }
    bytes.truncate(qsizetype(lidos));
    return bytes;
}

void TArquivoSaida::Substituir(bool GuardarAnterior)
{
    if (FSubstituido)
        return;
    Sincronizar();
    if (!FNomeado) {
        // The unnamed file gets a name of its own first: a rename is what replaces the earlier file at once.
        const int erro = ComNomeProprio(FDestino, kIncompleto, FIncompleto,
                                        [&](const QByteArray& nome) { return DarNome(FFd, nome); });
        if (erro)
            Falha(kNaoConcluido, erro);
        FNomeado = true;
    }
    const QByteArray destino = Nativo(FDestino);
    FHaviaAnterior = false;
    if (GuardarAnterior) {
        if (!TomarAnterior()) {
            Descartar();
            Falha(kNaoConcluido, Bloqueado(FDestino, EsperaTrava));
        }
        // A second name for the earlier file, which the rename leaves in place, given to the file this run holds.
        // A file system without hard links keeps nothing aside: the replacement then cannot be undone, which
        // Descartar's caller finds out.
        if (FFdAnterior >= 0 && ComNomeProprio(FDestino, kAnterior, FAnterior, [&](const QByteArray& nome) {
                return DarNome(FFdAnterior, nome);
            })) {
            FAnterior.clear();
            ::close(FFdAnterior);
            FFdAnterior = -1;
        }
    }
    if (::rename(Nativo(FIncompleto).constData(), destino.constData()) < 0) {
        const QString causa = CausaDaFalha(errno);
        if (!FAnterior.isEmpty())
            ::unlink(Nativo(FAnterior).constData());
        FAnterior.clear();
        Descartar();
        Falha(kNaoConcluido, causa);
    }
    FSubstituido = true;
    SincronizarPasta(FDestino);
    if (!GuardarAnterior)
        Confirmar();
}

bool TArquivoSaida::TomarAnterior()
{
    const QByteArray destino = Nativo(FDestino);
    if (FFdAnterior >= 0 && FAnterior.isEmpty()) {
        if (MesmoArquivo(FFdAnterior, destino)) {
            FHaviaAnterior = true;
            return true;
        }
        // Another program put another file under the name since it was held: that one is held now.
        ::close(FFdAnterior);
        FFdAnterior = -1;
    }
    const int fd = SemInterrupcao([&] { return ::open(destino.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    FHaviaAnterior = fd >= 0 || errno != ENOENT;
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Held before it gets a name of this run's; another program's lock on it is waited for a while only.
        if (Segurar(fd, EsperaTrava)) {
            ::close(fd);
            return false;
        }
        FFdAnterior = fd;
    } else if (fd >= 0) {
        ::close(fd);
    }
    return true;
}

void TArquivoSaida::SegurarAnterior()
{
    if (FFd < 0 || FSubstituido)
        return;
    if (!TomarAnterior())
        Falha(kNaoConcluido, Bloqueado(FDestino, EsperaTrava));
}

void TArquivoSaida::Confirmar() noexcept
{
    if (!FSubstituido)
        return;
    if (!FAnterior.isEmpty())
        ::unlink(Nativo(FAnterior).constData());
    FAnterior.clear();
    FConfirmado = true;
    Fechar();
}

bool TArquivoSaida::DestinoEhEste() const
{
    struct stat meu, destino;
    return FFd >= 0 && ::fstat(FFd, &meu) == 0 && ::stat(Nativo(FDestino).constData(), &destino) == 0 &&
           meu.st_dev == destino.st_dev && meu.st_ino == destino.st_ino;
}

void TArquivoSaida::Fechar() noexcept
{
    // The locks go with the files: by now neither has a name of this run's own, or the one left is a leftover.
    for (int* fd : {&FFdAnterior, &FFd})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

void TArquivoSaida::Descartar() noexcept
{
    if (FSubstituido && !FConfirmado) {
        // Only while Destino is still this run's file: another run's file put in place meanwhile stays.
        if (DestinoEhEste()) {
            const QByteArray destino = Nativo(FDestino);
            if (!FAnterior.isEmpty()) {
                if (::rename(Nativo(FAnterior).constData(), destino.constData()) == 0)
                    FAnterior.clear();
            } else if (!FHaviaAnterior) {
                ::unlink(destino.constData());
            }
            SincronizarPasta(FDestino);
        }
        FSubstituido = DestinoEhEste();
        // The earlier file set aside stays only when it could not go back over this run's file (a later run
        // removes it); over another run's file it has no place.
        if (!FAnterior.isEmpty() && !FSubstituido)
            ::unlink(Nativo(FAnterior).constData());
        FAnterior.clear();
        FConfirmado = true; // what could be undone was
    } else if (FNomeado && !FSubstituido) {
        ::unlink(Nativo(FIncompleto).constData());
    }
    FNomeado = false;
    Fechar();
}

QString CriarPastas(const QString& Pasta)
{
    const QString caminho = QDir::cleanPath(QFileInfo(Pasta).absoluteFilePath());
    QString atual;
    for (const QString& parte : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        atual += QLatin1Char('/') + parte;
        const QByteArray nome = Nativo(atual);
        struct stat st;
        if (::stat(nome.constData(), &st) < 0) {
            if (errno != ENOENT)
                return CausaDoErro(errno);
            if (::mkdir(nome.constData(), 0777) == 0)
                continue;
            if (errno != EEXIST || ::stat(nome.constData(), &st) < 0) // made by someone else meanwhile: look again
                return CausaDoErro(errno);
        }
        if (!S_ISDIR(st.st_mode))
            return QString::fromUtf8(kArquivoNoLugar).arg(QDir::toNativeSeparators(atual));
    }
    return QString();
}

QByteArray IdentidadeDoArquivo(const QString& Nome)
{
    struct stat st;
    if (::stat(Nativo(Nome).constData(), &st) < 0)
        return QByteArray();
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
}

void AcrescentarAoArquivo(const QString& Nome, const char* Dados, qint64 Tamanho)
{
    const QByteArray nome = Nativo(Nome);
    const int fd =
        SemInterrupcao([&] { return ::open(nome.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666); });
    if (fd < 0) {
        const QString causa = CausaDoErro(errno);
        throw EArquivoSaida(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(Nome, causa), causa);
    }
    const int erro = EscreverTudo(fd, Dados, Tamanho);
    const int fechou = ::close(fd);
    const int erroFinal = erro ? erro : (fechou < 0 && errno != EINTR ? errno : 0);
    if (erroFinal) {
        const QString causa = CausaDoErro(erroFinal);
        throw EArquivoSaida(QString::fromUtf8(kNaoGravado).arg(Nome, causa), causa);
    }
}
