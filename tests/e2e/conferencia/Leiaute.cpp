/*
 * Turns the layout tables into lookups the checker uses. Each table row becomes a DefRegistro
 * whose forms take their version ranges from the next form's first version. Each form's fields
 * come from parsing the row's text with its trailing marks. A name-to-position map then finds a
 * register, and FormaDa picks the form for the file's COD_VER.
 */
#include "Leiaute.h"

#include <stdexcept>

namespace conferencia {

namespace {

bool ComecaCom(std::string_view texto, std::string_view inicio) { return texto.substr(0, inicio.size()) == inicio; }

// Decides numeric fields by name alone, through a listed prefix (VL_DOC, ALIQ_PIS, QTD) or an
// exact name such as GT_FIN; COD_PART matches neither.
bool NomeDeNumero(std::string_view n) {
  for (std::string_view p : {"VL_", "VLR_", "ALIQ_", "QTD", "QUANT_", "QT_", "VAL_", "VOL_", "ESTQ_", "TOT_", "SLD_",
                             "REC_BRU", "BC_", "PESO_"})
    if (ComecaCom(n, p)) return true;
  for (std::string_view e : {"FECH_FISICO", "GT_FIN", "PERDA", "FAT_CONV", "VALOR", "CAP_TANQUE"})
    if (n == e) return true;
  return false;
}

}  // namespace

std::vector<Campo> LerCampos(std::string_view texto) {
  std::vector<Campo> campos;
  size_t i = 0;
  while (i < texto.size()) {
    while (i < texto.size() && texto[i] == ' ') ++i;
    size_t fim = i;
    while (fim < texto.size() && texto[fim] != ' ') ++fim;
    if (fim == i) break;
    std::string_view palavra = texto.substr(i, fim - i);
    Campo c;
    // Marks may stack in any order: "DT_DOC*^" gives a field named DT_DOC that is required and
    // must not fall after the period's end.
    while (!palavra.empty() && (palavra.back() == '*' || palavra.back() == '@' || palavra.back() == '^')) {
      const char marca = palavra.back();
      c.obrigatorio |= marca == '*';
      c.noPeriodo |= marca == '@';
      c.ateFimPeriodo |= marca == '^';
      palavra.remove_suffix(1);
    }
    c.nome = std::string(palavra);
    c.data = ComecaCom(palavra, "DT_");
    c.numero = NomeDeNumero(palavra);
    campos.push_back(std::move(c));
    i = fim;
  }
  return campos;
}

int Forma::Indice(std::string_view nome) const {
  for (size_t k = 0; k < campos.size(); ++k)
    if (campos[k].nome == nome) return int(k);
  return -1;
}

const Forma* DefRegistro::FormaDa(int versao) const {
  const Forma* achada = nullptr;
  for (const Forma& f : formas)
    if (versao >= f.de && versao <= f.ate) achada = &f;
  // A version older than every form known takes the oldest one.
  if (!achada && !formas.empty() && versao < formas.front().de) achada = &formas.front();
  return achada;
}

Leiaute::Leiaute(TipoArquivo tipo, std::vector<Linha> linhas) : FTipo(tipo) {
  FRegistros.reserve(linhas.size());
  for (const Linha& l : linhas) {
    DefRegistro d;
    d.reg = l.reg;
    d.pai = l.pai;
    d.de = l.de;
    d.ate = l.ate;
    d.unico = l.unico;
    d.ordem = int(FRegistros.size());
    for (size_t k = 0; k < l.formas.size(); ++k) {
      Forma f;
      f.de = l.formas[k].first;
      // A form ends one version before the next begins, and the last runs to 999: forms starting
      // at 0 and 5 cover 0–4 and 5–999.
      f.ate = k + 1 < l.formas.size() ? l.formas[k + 1].first - 1 : 999;
      f.campos = LerCampos(l.formas[k].second);
      d.formas.push_back(std::move(f));
    }
    // A repeated register, or a parent listed after its child, throws while the table is built.
    if (!FIndice.emplace(d.reg, FRegistros.size()).second) throw std::logic_error("register listed twice: " + d.reg);
    if (!d.pai.empty() && !FIndice.count(d.pai)) throw std::logic_error("parent listed after its child: " + d.reg);
    FRegistros.push_back(std::move(d));
  }
}

const DefRegistro* Leiaute::Registro(std::string_view reg) const {
  const auto it = FIndice.find(std::string(reg));
  return it == FIndice.end() ? nullptr : &FRegistros[it->second];
}

}  // namespace conferencia
