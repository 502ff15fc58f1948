/*
 * Turns the compact table texts of a layout into checked register definitions. LerCampos and
 * LerCodigos read field lists and code lists word by word. The Leiaute constructor builds one
 * DefRegistro per table row, in row order, and indexes it by name. It then attaches keys and code
 * lists only after confirming that each named field exists in some form of that register, and
 * finally Dimensionar gives each numeric field its size and decimals. Any fault in the tables
 * throws std::logic_error during construction; afterwards Registro, FormaDa, DominioDe and
 * Forma::Indice only read.
 */
#include "Leiaute.h"

#include <algorithm>
#include <stdexcept>

namespace conferencia {

namespace {

// substr clamps the count, so a text shorter than the prefix simply compares unequal.
bool ComecaCom(std::string_view texto, std::string_view inicio) { return texto.substr(0, inicio.size()) == inicio; }

// A name is a number if it starts with one of the prefixes or equals one of the whole names;
// Dimensionar can still make other fields numbers through a register's own size entry.
bool NomeDeNumero(std::string_view n) {
  for (std::string_view p : {"VL_", "VLR_", "ALIQ_", "QTD", "QUANT_", "QT_", "VAL_", "VOL_", "ESTQ_", "TOT_", "SLD_",
                             "REC_BRU", "BC_", "PESO_"})
    if (ComecaCom(n, p)) return true;
  for (std::string_view e : {"FECH_FISICO", "GT_FIN", "PERDA", "FAT_CONV", "VALOR", "CAP_TANQUE", "PIS_IMP",
                             "COFINS_IMP", "ENER_INJET", "OUTRAS_DED", "DEB_ESP", "DEB_ESP_ST"})
    if (n == e) return true;
  return false;
}

// Only spaces separate words, and runs of them yield no empty word: "  A  B" gives A and B. The
// views point into texto, which must outlive them.
std::vector<std::string_view> Palavras(std::string_view texto) {
  std::vector<std::string_view> palavras;
  size_t i = 0;
  while (i < texto.size()) {
    while (i < texto.size() && texto[i] == ' ') ++i;
    size_t fim = i;
    while (fim < texto.size() && texto[fim] != ' ') ++fim;
    if (fim > i) palavras.push_back(texto.substr(i, fim - i));
    i = fim;
  }
  return palavras;
}

}  // namespace

// The size suffix is cut first and the marks after it, so marks must stand before the size:
// "COD_PART*:60" gives a required text of at most 60, while "X:60*" throws because its size is not
// all digits.
std::vector<Campo> LerCampos(std::string_view texto) {
  std::vector<Campo> campos;
  for (std::string_view palavra : Palavras(texto)) {
    Campo c;
    // The size: ":60", ":-", "#9", "#-", each with an optional '!'.
    const size_t marcaTamanho = palavra.find_first_of(":#");
    if (marcaTamanho != std::string_view::npos) {
      std::string_view tamanho = palavra.substr(marcaTamanho + 1);
      c.digitos = palavra[marcaTamanho] == '#';
      if (!tamanho.empty() && tamanho.back() == '!') {
        c.exato = true;
        tamanho.remove_suffix(1);
      }
      if (tamanho == "-") {
        c.tamanho = c.digitos ? 0 : kTamanhoTexto;
      } else {
        if (tamanho.empty() || tamanho.find_first_not_of("0123456789") != std::string_view::npos)
          throw std::logic_error("size of a field: " + std::string(palavra));
        c.tamanho = std::stoi(std::string(tamanho));
      }
      palavra = palavra.substr(0, marcaTamanho);
    }
    // A loop, so marks combine in any order: "DT_DOC*@" is both required and inside the period.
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
  }
  return campos;
}

// A range keeps the width of its lower bound: "00-05" gives 00 to 05, and "0-4" gives 0 to 4. A
// range whose start exceeds its end adds nothing. Words without '-' such as "S" pass through
// unchanged.
std::vector<std::string> LerCodigos(std::string_view texto) {
  std::vector<std::string> codigos;
  for (std::string_view p : Palavras(texto)) {
    const size_t traco = p.find('-');
    if (traco == std::string_view::npos) {
      codigos.emplace_back(p);
      continue;
    }
    const std::string de(p.substr(0, traco)), ate(p.substr(traco + 1));
    for (int n = std::stoi(de); n <= std::stoi(ate); ++n) {
      std::string codigo = std::to_string(n);
      codigo.insert(0, de.size() > codigo.size() ? de.size() - codigo.size() : 0, '0');
      codigos.push_back(codigo);
    }
  }
  return codigos;
}

int Forma::Indice(std::string_view nome) const {
  // Asked millions of times per file, mostly among names of one length: the first letter tells most apart.
  if (nome.empty()) return -1;
  for (size_t k = 0; k < campos.size(); ++k) {
    const std::string& n = campos[k].nome;
    if (n.size() == nome.size() && n[0] == nome[0] && n == nome) return int(k);
  }
  return -1;
}

// Takes the last form whose range holds versao. The result is null when the register has no forms
// or versao lies past the last range.
const Forma* DefRegistro::FormaDa(int versao) const {
  const Forma* achada = nullptr;
  for (const Forma& f : formas)
    if (versao >= f.de && versao <= f.ate) achada = &f;
  // A version older than every form known takes the oldest one.
  if (!achada && !formas.empty() && versao < formas.front().de) achada = &formas.front();
  return achada;
}

// The first entry of the field whose range holds versao wins: C100 IND_PGTO gives "0 1 9" for
// version 2 and "0 1 2" from version 3.
const Dominio* DefRegistro::DominioDe(std::string_view campo, int versao) const {
  for (const Dominio& d : dominios)
    if (d.campo == campo && versao >= d.de && versao <= d.ate) return &d;
  return nullptr;
}

Leiaute::Leiaute(TipoArquivo tipo, std::vector<Linha> linhas, std::vector<Chave> chaves, std::vector<Codigos> codigos,
                 std::vector<Numero> numeros)
    : FTipo(tipo) {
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
      // Each form ends one before the next begins: 0110, with forms at 0 and 3, gets 0–2 and
      // 3–999.
      f.ate = k + 1 < l.formas.size() ? l.formas[k + 1].first - 1 : 999;
      f.campos = LerCampos(l.formas[k].second);
      d.formas.push_back(std::move(f));
    }
    // The index is taken before push_back, so it names this row's slot in FRegistros.
    if (!FIndice.emplace(d.reg, FRegistros.size()).second) throw std::logic_error("register listed twice: " + d.reg);
    // A parent must already be indexed, which forces the table to list parents before their
    // children.
    if (!d.pai.empty() && !FIndice.count(d.pai)) throw std::logic_error("parent listed after its child: " + d.reg);
    FRegistros.push_back(std::move(d));
  }
  // Keys and code lists name fields of the register's forms: a misspelt name would check nothing.
  const auto registroCom = [this](const char* reg, std::string_view campo) -> DefRegistro& {
    const auto it = FIndice.find(reg);
    if (it == FIndice.end()) throw std::logic_error(std::string("register not in the layout: ") + reg);
    DefRegistro& d = FRegistros[it->second];
    const bool existe =
        std::any_of(d.formas.begin(), d.formas.end(), [&](const Forma& f) { return f.Indice(campo) >= 0; });
    if (!existe) throw std::logic_error(std::string("field not in the forms of ") + reg + ": " + std::string(campo));
    return d;
  };
  for (const Chave& c : chaves) {
    std::vector<std::string> campos;
    for (std::string_view p : Palavras(c.campos)) campos.emplace_back(p);
    if (campos.empty()) throw std::logic_error(std::string("key without fields: ") + c.reg);
    for (const std::string& campo : campos) registroCom(c.reg, campo);
    // Looked up again to get the reference; a second key for the same register replaces the first.
    registroCom(c.reg, campos.front()).chave = std::move(campos);
  }
  // Appended in table order, which decides DominioDe's choice when ranges overlap.
  for (const Codigos& c : codigos)
    registroCom(c.reg, c.campo).dominios.push_back({c.campo, c.de, c.ate, LerCodigos(c.valores)});
  if (!numeros.empty()) Dimensionar(numeros);
}

void Leiaute::Dimensionar(const std::vector<Numero>& numeros) {
  std::unordered_map<std::string, const Numero*> porCampo;
  std::unordered_map<std::string, bool> usado;
  for (const Numero& n : numeros) {
    if (!porCampo.emplace(n.campo, &n).second) throw std::logic_error(std::string("number sized twice: ") + n.campo);
    usado.emplace(n.campo, false);
  }
  for (DefRegistro& d : FRegistros)
    for (Forma& f : d.formas)
      for (Campo& c : f.campos) {
        // A register's own entry ("C170 QTD") is tried before the general one.
        auto it = porCampo.find(d.reg + " " + c.nome);
        // A register's own entry makes a number of a field whose name does not say it is one (CRED_APR).
        if (it != porCampo.end() && !c.data) c.numero = true;
        if (!c.numero) continue;
        if (it == porCampo.end()) it = porCampo.find(c.nome);
        if (it == porCampo.end()) throw std::logic_error("number without size: " + d.reg + " " + c.nome);
        c.tamanho = it->second->tamanho;
        c.decimais = it->second->decimais;
        // Only the entry actually used is marked, so a general entry that every register overrides
        // stays unused and throws below.
        usado[it->first] = true;
      }
  for (const auto& [campo, sim] : usado)
    if (!sim) throw std::logic_error("size of a number no form has: " + campo);
}

// The map key is std::string, hence the copy; an unknown name gives null.
const DefRegistro* Leiaute::Registro(std::string_view reg) const {
  const auto it = FIndice.find(std::string(reg));
  return it == FIndice.end() ? nullptr : &FRegistros[it->second];
}

}  // namespace conferencia
