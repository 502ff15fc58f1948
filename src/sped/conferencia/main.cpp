// vireo-efd-check: checks written EFD TXT files. The first line is the verdict, how many failures were not
// expected ("0 falha(s) inesperada(s)"), then one line per expected rule with its count; then per file its kind,
// line count and failures.
//   vireo-efd-check [--todas] [--esperada REGRA]... ARQUIVO...
// --esperada REGRA: the failures of that check are ones the files are known to keep (the demo leaves its account
// codes to the editor): listed and counted like the others, said apart, and no cause of a failed exit status.
// Exit status: 0 every file passed (but for expected failures), 1 some file failed, 2 wrong use.
#include "Conferidor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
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
  // The verdict first: the failures not expected, then the expected ones of each rule; then each file.
  std::vector<conferencia::Resultado> resultados;
  size_t inesperadas = 0;
  std::map<std::string, size_t> porRegraEsperada;
  for (const std::string& a : arquivos) {
    resultados.push_back(conferencia::ConferirArquivo(a));
    for (const conferencia::Falha& f : resultados.back().falhas) {
      if (esperadas.count(f.regra)) ++porRegraEsperada[f.regra];
      else ++inesperadas;
    }
  }
  std::printf("%zu falha(s) inesperada(s)\n", inesperadas);
  for (const auto& [regra, n] : porRegraEsperada) std::printf("%zu falha(s) esperada(s) da regra %s\n", n, regra.c_str());
  for (size_t k = 0; k < arquivos.size(); ++k) {
    const conferencia::Resultado& r = resultados[k];
    std::string esperadasNoArquivo;
    for (const std::string& regra : esperadas) {
      const auto n = size_t(std::count_if(r.falhas.begin(), r.falhas.end(),
                                          [&](const conferencia::Falha& f) { return f.regra == regra; }));
      if (n == 0) continue;
      esperadasNoArquivo += (esperadasNoArquivo.empty() ? "" : ", ") + std::to_string(n) + " da regra " + regra;
    }
    std::string titulo = arquivos[k] + ": " + conferencia::NomeDoTipo(r.tipo) + ", " + std::to_string(r.linhas) +
                         " linhas, " + std::to_string(r.falhas.size()) + " falha(s)";
    if (!esperadasNoArquivo.empty()) titulo += " (esperadas: " + esperadasNoArquivo + ")";
    std::printf("%s\n", titulo.c_str());
    std::fputs(r.Relatorio(todas ? 0 : 3).c_str(), stdout);
  }
  return inesperadas > 0 ? 1 : 0;
}
