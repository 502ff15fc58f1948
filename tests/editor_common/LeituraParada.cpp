// A save stopped while its check reads the file written: loaded with LD_PRELOAD into the child that saves, it lets
// no read of a file of the folder VIREO_LEITURA_PARADA_PASTA return, however the file is read back. The first such
// read prints "conferindo" on the standard output; each waits until the process is killed.
#include "NaPasta.h"

#include <dlfcn.h>
#include <sys/types.h>

namespace {

[[noreturn]] void Parar()
{
    static bool dito = false;
    if (!dito) {
        dito = true;
        static const char kAviso[] = "conferindo\n";
        (void)!::write(1, kAviso, sizeof kAviso - 1);
    }
    for (;;)
        ::pause();
}

template <class F>
F Real(const char* Nome)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, Nome));
}

} // namespace

extern "C" ssize_t read(int fd, void* dados, size_t tamanho)
{
    using TRead = ssize_t (*)(int, void*, size_t);
    static const TRead real = Real<TRead>("read");
    if (NaPasta(fd, "VIREO_LEITURA_PARADA_PASTA"))
        Parar();
    return real(fd, dados, tamanho);
}

extern "C" ssize_t pread(int fd, void* dados, size_t tamanho, off_t posicao)
{
    using TPread = ssize_t (*)(int, void*, size_t, off_t);
    static const TPread real = Real<TPread>("pread");
    if (NaPasta(fd, "VIREO_LEITURA_PARADA_PASTA"))
        Parar();
    return real(fd, dados, tamanho, posicao);
}

extern "C" ssize_t pread64(int fd, void* dados, size_t tamanho, off64_t posicao)
{
    using TPread64 = ssize_t (*)(int, void*, size_t, off64_t);
    static const TPread64 real = Real<TPread64>("pread64");
    if (NaPasta(fd, "VIREO_LEITURA_PARADA_PASTA"))
        Parar();
    return real(fd, dados, tamanho, posicao);
}
