// A full disk where the machine gives a test no small file system of its own: loaded with LD_PRELOAD into the
// child that saves, it lets `write` put at most VIREO_DISCO_CHEIO_BYTES bytes into files of the folder
// VIREO_DISCO_CHEIO_PASTA and then fails as a full disk does (ENOSPC), below every layer of the program.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

long long gravados = 0;

bool NaPasta(int fd)
{
    const char* pasta = getenv("VIREO_DISCO_CHEIO_PASTA");
    if (!pasta || !*pasta)
        return false;
    char link[64], alvo[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, alvo, sizeof alvo - 1);
    if (n <= 0)
        return false;
    alvo[n] = '\0';
    return std::strncmp(alvo, pasta, std::strlen(pasta)) == 0;
}

} // namespace

extern "C" ssize_t write(int fd, const void* dados, size_t tamanho)
{
    using TWrite = ssize_t (*)(int, const void*, size_t);
    static const TWrite real = reinterpret_cast<TWrite>(dlsym(RTLD_NEXT, "write"));
    if (NaPasta(fd)) {
        const char* limite = getenv("VIREO_DISCO_CHEIO_BYTES");
        const long long livre = (limite ? std::atoll(limite) : 0) - gravados;
        if (livre <= 0) {
            errno = ENOSPC;
            return -1;
        }
        if (static_cast<long long>(tamanho) > livre)
            tamanho = static_cast<size_t>(livre); // a short write, as a file system with a few blocks left gives
        const ssize_t r = real(fd, dados, tamanho);
        if (r > 0)
            gravados += r;
        return r;
    }
    return real(fd, dados, tamanho);
}
