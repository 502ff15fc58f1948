#include "sped/txt/OrvoArquivoSaida.h"

#include <QFile>
#include <QFileInfo>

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

QString TArquivoSaida::NomeIncompleto(const QString& Destino) { return Destino + QStringLiteral(".incompleto"); }

TArquivoSaida::TArquivoSaida(const QString& Destino) : FDestino(Destino), FIncompleto(NomeIncompleto(Destino))
{
    const QByteArray incompleto = Nativo(FIncompleto);
    // What a run killed between naming its file and putting it in place left.
    if (::unlink(incompleto.constData()) < 0 && errno != ENOENT)
        Falha(kNaoCriado, errno);
#ifdef O_TMPFILE
    const QByteArray pasta = Nativo(QFileInfo(Destino).absolutePath());
    FFd = SemInterrupcao([&] { return ::open(pasta.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
    if (FFd >= 0)
        return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        Falha(kNaoCriado, errno);
#endif
    // A file system without unnamed files: the unfinished file carries a name that says what it is.
    FFd = SemInterrupcao(
        [&] { return ::open(incompleto.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); });
    if (FFd < 0)
        Falha(kNaoCriado, errno);
    FNomeado = true;
}

TArquivoSaida::~TArquivoSaida() { Descartar(); }

void TArquivoSaida::Falha(const char* Padrao, int Erro) const
{
    const QString causa = CausaDoErro(Erro);
    throw EArquivoSaida(QString::fromUtf8(Padrao).arg(FDestino, causa), causa);
}

void TArquivoSaida::Escrever(const char* Dados, qint64 Tamanho)
{
    if (FFd < 0)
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

void TArquivoSaida::Substituir()
{
    Sincronizar();
    const QByteArray incompleto = Nativo(FIncompleto);
    if (!FNomeado) {
        // The unnamed file gets its temporary name first: a rename is what replaces the earlier file at once.
        char proc[64];
        std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", FFd);
        int r = ::linkat(AT_FDCWD, proc, AT_FDCWD, incompleto.constData(), AT_SYMLINK_FOLLOW);
        if (r < 0 && errno == EEXIST && ::unlink(incompleto.constData()) == 0)
            r = ::linkat(AT_FDCWD, proc, AT_FDCWD, incompleto.constData(), AT_SYMLINK_FOLLOW);
#ifdef AT_EMPTY_PATH
        if (r < 0 && errno == ENOENT) // no /proc
            r = ::linkat(FFd, "", AT_FDCWD, incompleto.constData(), AT_EMPTY_PATH);
#endif
        if (r < 0)
            Falha(kNaoConcluido, errno);
        FNomeado = true;
    }
    if (::rename(incompleto.constData(), Nativo(FDestino).constData()) < 0) {
        const int erro = errno;
        Descartar();
        Falha(kNaoConcluido, erro);
    }
    FSubstituido = true;
    ::close(FFd);
    FFd = -1;
    SincronizarPasta(FDestino);
}

void TArquivoSaida::Descartar() noexcept
{
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
    if (FNomeado && !FSubstituido) {
        ::unlink(Nativo(FIncompleto).constData());
        FNomeado = false;
    }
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
