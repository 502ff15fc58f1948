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

// One field of a form. Names keep the layout's spelling; marks after the name in the table text say more:
//   '*' required, '@' a date inside the file's period, '^' a date not after the period's end;
//   ":60" a text of at most 60 characters, ":-" a text of the layout's general limit (255);
//   "#9" digits only, at most 9 of them, "#-" digits only, as many as needed;
//   a '!' after the size: exactly that many ("#4!" a CFOP, ":2!" a state).
struct Campo {
  std::string nome;
  bool obrigatorio = false;
  bool noPeriodo = false;
  bool ateFimPeriodo = false;
  bool data = false;     // ddmmyyyy
  bool numero = false;   // digits with an optional decimal comma
  bool digitos = false;  // a number without decimals or a numeric code (N in the layout): digits only
  int tamanho = -1;      // most characters the layout admits; 0 no limit; -1 the table gives no size
  bool exato = false;    // exactly `tamanho` characters when filled
  int decimais = -1;     // a number's most decimals (its `tamanho` counts them and the comma); -1 not a number
};

// The text fields have at most 255 characters unless the layout gives another size.
constexpr int kTamanhoTexto = 255;

// The fields a register has from layout version `de` to `ate` (the numbers of COD_VER).
struct Forma {
  int de = 0, ate = 999;
  std::vector<Campo> campos;
  int Indice(std::string_view nome) const;  // -1 when the form has no such field
};

// A closed list of codes a field takes, from layout version `de` to `ate`.
struct Dominio {
  std::string campo;
  int de = 0, ate = 999;
  std::vector<std::string> valores;
};

struct DefRegistro {
  std::string reg;
  std::string pai;          // empty: a register of the file level (openers, closers, 0000, 9999)
  int de = 0, ate = 999;    // versions in which the register exists
  bool unico = false;       // at most once under its parent
  int ordem = 0;            // place in the layout; siblings never go back in this order
  std::vector<Forma> formas;  // empty: the field count is not checked
  std::vector<std::string> chave;  // fields that identify a line among its siblings; empty: none
  std::vector<Dominio> dominios;
  const Forma* FormaDa(int versao) const;
  // The list of codes of `campo` in version `versao`; null when the field takes any value.
  const Dominio* DominioDe(std::string_view campo, int versao) const;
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
  // What identifies a register among the lines of its parent: "CST_ICMS CFOP ALIQ_ICMS".
  struct Chave {
    const char* reg;
    const char* campos;
  };
  // The codes a field takes in versions `de` to `ate`: "00 01 02", a range as "50-56".
  struct Codigos {
    const char* reg;
    const char* campo;
    int de, ate;
    const char* valores;
  };
  // The size of the numbers of a field, from the guide's field tables: "ALIQ_ICMS" in every register that has it,
  // "C170 QTD" in that register alone (which wins, and makes a number of a field whose name does not say it is
  // one). `tamanho` 0: no limit of characters; `decimais` 0: none.
  struct Numero {
    const char* campo;
    int tamanho, decimais;
  };
  // Every number of the forms must be sized by `numeros`, and each entry must size one: a table that misses a
  // field, or names one that is not there, is a fault of the tables, thrown when they are built.
  Leiaute(TipoArquivo tipo, std::vector<Linha> linhas, std::vector<Chave> chaves = {},
          std::vector<Codigos> codigos = {}, std::vector<Numero> numeros = {});

  TipoArquivo Tipo() const { return FTipo; }
  const DefRegistro* Registro(std::string_view reg) const;

 private:
  void Dimensionar(const std::vector<Numero>& numeros);

  TipoArquivo FTipo;
  std::vector<DefRegistro> FRegistros;
  std::unordered_map<std::string, size_t> FIndice;
};

const Leiaute& LeiauteIcmsIpi();
const Leiaute& LeiauteContribuicoes();

// Reads one table text ("COD_PART*:60 NOME*:100 ...") into fields.
std::vector<Campo> LerCampos(std::string_view texto);
// Reads a list of codes ("01 02 50-56") into the codes it holds, ranges spelled out with their width.
std::vector<std::string> LerCodigos(std::string_view texto);

}  // namespace conferencia
