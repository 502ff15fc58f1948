// A full disk where the machine gives a test no small file system of its own: loaded with LD_PRELOAD into the
// child that saves, it lets `write` put at most VIREO_DISCO_CHEIO_BYTES bytes into files of the folder
// VIREO_DISCO_CHEIO_PASTA and then fails as a full disk does (ENOSPC), below every layer of the program.
#include "NaPasta.h"

#include <cerrno>
#include <dlfcn.h>

namespace {

long long gravados = 0;

} // namespace

extern "C" ssize_t write(int fd, const void* dados, size_t tamanho)
{
    using TWrite = ssize_t (*)(int, const void*, size_t);
    static const TWrite real = reinterpret_cast<TWrite>(dlsym(RTLD_NEXT, "write"));
    if (NaPasta(fd, "VIREO_DISCO_CHEIO_PASTA")) {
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
