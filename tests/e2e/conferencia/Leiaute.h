#pragma once
// Tables of the two public SPED layouts the checker reads a file against: every register with its parent, its
// place among its siblings and its fields per layout version. Written from the published layouts, on purpose
// apart from the program's writers, so that a fault of the writers cannot hide in the tables.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace conferencia {

enum class TipoArquivo { IcmsIpi, Contribuicoes };

// One field of a form. Names keep the layout's spelling; a trailing mark in the table text says more:
//   '*' required, '@' a date inside the file's period, '^' a date not after the period's end.
struct Campo {
  std::string nome;
  bool obrigatorio = false;
  bool noPeriodo = false;
  bool ateFimPeriodo = false;
  bool data = false;    // ddmmyyyy
  bool numero = false;  // digits with an optional decimal comma
};

// The fields a register has from layout version `de` to `ate` (the numbers of COD_VER).
struct Forma {
  int de = 0, ate = 999;
  std::vector<Campo> campos;
  int Indice(std::string_view nome) const;  // -1 when the form has no such field
};

struct DefRegistro {
  std::string reg;
  std::string pai;          // empty: a register of the file level (openers, closers, 0000, 9999)
  int de = 0, ate = 999;    // versions in which the register exists
  bool unico = false;       // at most once under its parent
  int ordem = 0;            // place in the layout; siblings never go back in this order
  std::vector<Forma> formas;  // empty: the field count is not checked
  const Forma* FormaDa(int versao) const;
};

class Leiaute {
 public:
  struct Linha {
    const char* reg;
    const char* pai;
    int de, ate;
    bool unico;
    std::vector<std::pair<int, const char*>> formas;  // (first version, fields); each form lasts until the next
  };
  Leiaute(TipoArquivo tipo, std::vector<Linha> linhas);

  TipoArquivo Tipo() const { return FTipo; }
  const DefRegistro* Registro(std::string_view reg) const;

 private:
  TipoArquivo FTipo;
  std::vector<DefRegistro> FRegistros;
  std::unordered_map<std::string, size_t> FIndice;
};

const Leiaute& LeiauteIcmsIpi();
const Leiaute& LeiauteContribuicoes();

// Reads one table text ("COD_PART* NOME* ...") into fields.
std::vector<Campo> LerCampos(std::string_view texto);

}  // namespace conferencia
