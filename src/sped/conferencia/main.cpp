// vireo-efd-check: checks written EFD TXT files. The first line is the verdict, how many failures were not
// expected ("0 falha(s) inesperada(s)"), then one line per expected rule with its count; then per file its kind,
// line count and failures.
//   vireo-efd-check [--todas] [--esperada REGRA[:REG[:CAMPO]]]... ARQUIVO...
// --esperada REGRA: the failures of that check are ones the files are known to keep (the demo leaves its account
// codes to the editor): listed and counted like the others, said apart, and no cause of a failed exit status.
// With a register, and a field, only that check's failures on them are (obrigatorio:M410:NAT_REC: the natures of
// revenue the demo's products lack, and no other required field).
// Exit status: 0 every file passed (but for expected failures), 1 some file failed, 2 wrong use.
#include "Conferidor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// An expected failure: a check, on any register and field or on the given ones.
struct Esperada {
  std::string regra, reg, campo;
  bool operator<(const Esperada& o) const {
    return std::tie(regra, reg, campo) < std::tie(o.regra, o.reg, o.campo);
  }
  bool Abrange(const conferencia::Falha& f) const {
    return f.regra == regra && (reg.empty() || f.reg == reg) && (campo.empty() || f.campo == campo);
  }
  std::string Nome() const {
    return "da regra " + regra + (reg.empty() ? "" : " em " + reg + (campo.empty() ? "" : " " + campo));
  }
};

Esperada LerEsperada(const std::string& texto) {
  Esperada e;
  const size_t a = texto.find(':');
  e.regra = texto.substr(0, a);
  if (a != std::string::npos) {
    const size_t b = texto.find(':', a + 1);
    e.reg = texto.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (b != std::string::npos) e.campo = texto.substr(b + 1);
  }
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  bool todas = false, uso = true;
  std::set<Esperada> esperadas;
  std::vector<std::string> arquivos;
  for (int k = 1; k < argc; ++k) {
    if (!std::strcmp(argv[k], "--todas")) {
      todas = true;
    } else if (!std::strcmp(argv[k], "--esperada")) {
      if (++k < argc && argv[k][0] && argv[k][0] != ':') esperadas.insert(LerEsperada(argv[k]));
      else uso = false;
    } else {
      arquivos.emplace_back(argv[k]);
    }
  }
  if (!uso || arquivos.empty()) {
    std::fprintf(stderr, "uso: vireo-efd-check [--todas] [--esperada REGRA[:REG[:CAMPO]]]... ARQUIVO...\n");
    return 2;
  }
  // The verdict first: the failures not expected, then the expected ones of each rule; then each file.
  std::vector<conferencia::Resultado> resultados;
  size_t inesperadas = 0;
  // Each failure counts under the first expectation that takes it.
  const auto esperadaDe = [&esperadas](const conferencia::Falha& f) -> const Esperada* {
    for (const Esperada& e : esperadas)
      if (e.Abrange(f)) return &e;
    return nullptr;
  };
  std::map<Esperada, size_t> porEsperada;
  for (const std::string& a : arquivos) {
    resultados.push_back(conferencia::ConferirArquivo(a));
    for (const conferencia::Falha& f : resultados.back().falhas) {
      if (const Esperada* e = esperadaDe(f)) ++porEsperada[*e];
      else ++inesperadas;
    }
  }
  std::printf("%zu falha(s) inesperada(s)\n", inesperadas);
  for (const auto& [e, n] : porEsperada) std::printf("%zu falha(s) esperada(s) %s\n", n, e.Nome().c_str());
  for (size_t k = 0; k < arquivos.size(); ++k) {
    const conferencia::Resultado& r = resultados[k];
    std::map<Esperada, size_t> noArquivo;
    for (const conferencia::Falha& f : r.falhas)
      if (const Esperada* e = esperadaDe(f)) ++noArquivo[*e];
    std::string esperadasNoArquivo;
    for (const auto& [e, n] : noArquivo)
      esperadasNoArquivo += (esperadasNoArquivo.empty() ? "" : ", ") + std::to_string(n) + " " + e.Nome();
    std::string titulo = arquivos[k] + ": " + conferencia::NomeDoTipo(r.tipo) + ", " + std::to_string(r.linhas) +
                         " linhas, " + std::to_string(r.falhas.size()) + " falha(s)";
    if (!esperadasNoArquivo.empty()) titulo += " (esperadas: " + esperadasNoArquivo + ")";
    std::printf("%s\n", titulo.c_str());
    std::fputs(r.Relatorio(todas ? 0 : 3).c_str(), stdout);
  }
  return inesperadas > 0 ? 1 : 0;
}
