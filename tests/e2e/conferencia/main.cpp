// vireo-efd-check: checks written EFD TXT files; per file its kind, line count and failures.
//   vireo-efd-check [--todas] ARQUIVO...
// Exit status: 0 every file passed, 1 some file failed, 2 wrong use.
#include "Conferidor.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  bool todas = false;
  std::vector<std::string> arquivos;
  for (int k = 1; k < argc; ++k) {
    if (!std::strcmp(argv[k], "--todas")) todas = true;
    else arquivos.emplace_back(argv[k]);
  }
  if (arquivos.empty()) {
    std::fprintf(stderr, "uso: vireo-efd-check [--todas] ARQUIVO...\n");
    return 2;
  }
  bool falhou = false;
  for (const std::string& a : arquivos) {
    const conferencia::Resultado r = conferencia::ConferirArquivo(a);
    std::printf("%s: %s, %d linhas, %zu falha(s)\n", a.c_str(), conferencia::NomeDoTipo(r.tipo).c_str(), r.linhas,
                r.falhas.size());
    std::fputs(r.Relatorio(todas ? 0 : 3).c_str(), stdout);
    falhou |= !r.falhas.empty();
  }
  return falhou ? 1 : 0;
}
