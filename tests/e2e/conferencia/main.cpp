// vireo-efd-check: checks written EFD TXT files; per file its kind, line count and failures.
//   vireo-efd-check [--todas] [--esperada REGRA]... ARQUIVO...
// --esperada REGRA: the failures of that check are ones the files are known to keep (the demo leaves its account
// codes to the editor): listed and counted like the others, said apart, and no cause of a failed exit status.
// Exit status: 0 every file passed (but for expected failures), 1 some file failed, 2 wrong use.
#include "Conferidor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  bool todas = false, uso = true;
  std::set<std::string> esperadas;
  std::vector<std::string> arquivos;
  for (int k = 1; k < argc; ++k) {
    if (!std::strcmp(argv[k], "--todas")) {
      todas = true;
    } else if (!std::strcmp(argv[k], "--esperada")) {
      if (++k < argc) esperadas.insert(argv[k]);
      else uso = false;
    } else {
      arquivos.emplace_back(argv[k]);
    }
  }
  if (!uso || arquivos.empty()) {
    std::fprintf(stderr, "uso: vireo-efd-check [--todas] [--esperada REGRA]... ARQUIVO...\n");
    return 2;
  }
  bool falhou = false;
  for (const std::string& a : arquivos) {
    const conferencia::Resultado r = conferencia::ConferirArquivo(a);
    std::string esperadasNoArquivo;
    size_t quantasEsperadas = 0;
    for (const std::string& regra : esperadas) {
      const auto n = size_t(std::count_if(r.falhas.begin(), r.falhas.end(),
                                          [&](const conferencia::Falha& f) { return f.regra == regra; }));
      if (n == 0) continue;
      quantasEsperadas += n;
      esperadasNoArquivo += (esperadasNoArquivo.empty() ? "" : ", ") + std::to_string(n) + " da regra " + regra;
    }
    std::string titulo = a + ": " + conferencia::NomeDoTipo(r.tipo) + ", " + std::to_string(r.linhas) + " linhas, " +
                         std::to_string(r.falhas.size()) + " falha(s)";
    if (!esperadasNoArquivo.empty()) titulo += " (esperadas: " + esperadasNoArquivo + ")";
    std::printf("%s\n", titulo.c_str());
    std::fputs(r.Relatorio(todas ? 0 : 3).c_str(), stdout);
    falhou |= r.falhas.size() > quantasEsperadas;
  }
  return falhou ? 1 : 0;
}
