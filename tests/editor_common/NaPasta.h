#pragma once
// Whether an open descriptor of this process is of a file in the folder that the environment variable Variavel
// names (by the path the system shows for it, an unnamed file's too): the libraries loaded into the child that saves
// (LD_PRELOAD) act on the files of the save's folder alone.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

inline bool NaPasta(int Fd, const char* Variavel)
{
    const char* pasta = getenv(Variavel);
    if (!pasta || !*pasta)
        return false;
    char link[64], alvo[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", Fd);
    const ssize_t n = readlink(link, alvo, sizeof alvo - 1);
    if (n <= 0)
        return false;
    alvo[n] = '\0';
    return std::strncmp(alvo, pasta, std::strlen(pasta)) == 0;
}
