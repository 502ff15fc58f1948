#pragma once
// The file checker: reads a written EFD ICMS/IPI or EFD Contribuições TXT file on its own, without the program's
// writers, and reports what a tax validator refuses first: line form and encoding, block and register order,
// field counts per layout version, required fields, the size of every text and number, block 9 and every closer
// against the real counts, codes that point to block 0, dates outside the period (an EFD Contribuições C100 by
// either of its dates) and a C100 that comes in or goes out before its issue, the sums the layout
// states, the contribution rows (M210, M610) that revenue of CST 01, 02, 03 or 05 makes required, state
// registrations, CNPJ and CPF (by the program's own validator), an IPI taxpayer's item with IPI and without its CST,
// the standard consumption (0210) the layout admits, the values the guides want above zero or empty (a reduction
// Z's counters, a CF-e's totals of full taxation, a credit's quantity outside the codes that take one), an import's
// declarations (C120) and a service import's payments (A120), a credit's codes, its shares (held to 0111's gross
// revenue where the company apportions by it), the description of a credit of nature 13, a credit's arithmetic (its
// base, value, availability, deduction and balance; the deductions up to the contribution), an adjustment of a credit
// without its detail, a base or rate in percent beside a credit by unit, a contribution of the basic rate's codes (01,
// 51) at another rate, and no credit nor non-cumulative contribution under the cumulative regime alone, the account
// codes (COD_CTA) the regime asks for from November 2017 and the registers a profile does not admit (C425 in profiles
// A and C).
#include "Leiaute.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace conferencia {

struct Falha {
  int linha = 0;       // 1-based; 0 for the file as a whole
  std::string reg;     // register of that line ("" when the line has none)
  std::string campo;   // field of the layout ("" when the failure is not about one field)
  std::string regra;   // short name of the check, for grouping ("campos", "9900", "E110" ...)
  std::string texto;   // what is wrong, in Portuguese
  // What names the line's row to a person: the number of the document it belongs to (NUM_DOC, NUM_CFE of the
  // line or of its nearest parent that has one), else the codes of the nearest line up its tree that carries
  // some (an item's, a participant's and its name, a unit's, a tank's, a reduction's ...). Both empty for a line
  // that is one of its kind (0000, E110) and for a failure of the file as a whole.
  std::string documento;
  std::vector<std::string> codigos;
  // The value of the failure's field on its line ("" when the failure is not about one field).
  std::string valor;
  // The value itself is the fault (a CNPJ whose check digits fail): each wrong value is its own to mend, and a
  // report names it apart from the other values that fail the same check.
  bool porValor = false;
};

struct Resultado {
  TipoArquivo tipo = TipoArquivo::IcmsIpi;
  int linhas = 0;
  std::vector<Falha> falhas;
  std::map<std::string, int> registros;  // lines of each register the file holds
  // The failures of the checks only counted (Opcoes::soContar), per check, register and field: how many lines, and
  // the first of them.
  struct Contagem {
    int linhas = 0;
    Falha primeira;
  };
  std::map<std::tuple<std::string, std::string, std::string>, Contagem> contadas;

  // The figures a remedy of block M gives the user to type, worked out from the file as the guide states them: each
  // contribution (M210, M610) of the basic rate's codes at its code's rate, under the cumulative code where the
  // company is taxed only in that regime, and its total (M200, M600) with them. One a line that changes, in the
  // file's order; none where the checker names no contribution's code or rate, nor such a total.
  struct Emenda {
    int linha = 0;
    std::string reg;
    // What tells the line apart in the editor's list, as the file holds it (COD_CONT and the rate); empty for a total.
    std::vector<std::pair<std::string, std::string>> chave;
    // Each field that changes and the value it takes, as typed in the editor ("2539,11": decimal comma, no grouping).
    std::vector<std::pair<std::string, std::string>> campos;
  };
  std::vector<Emenda> emendas;

  // The faults the file holds, each on as many lines as it is: the failures of one check, register and field that
  // say the same thing but for the values of their lines (numbers, quoted values, the value of their field, their
  // document and codes), and, where the value is the fault, of one value. Two things a check finds wrong on one
  // register and field (the two sides of E510 against C190) are two faults. A report names each apart.
  struct Grupo {
    std::vector<size_t> falhas;  // indexes into `falhas`, in the file's order
  };
  // In the order of their first line.
  std::vector<Grupo> Grupos() const;

  bool Tem(std::string_view regra) const;
  // "linha 12 [C100 NUM_DOC] texto" per failure ("[M210] texto (no arquivo)" for what the file lacks as a whole); at
  // most `porRegra` per fault (Grupos), then a count.
  std::string Relatorio(int porRegra = 0) const;
};

struct Opcoes {
  // Checks whose failures are counted in Resultado::contadas, not listed: a file that lacks what the regime asks of
  // every line fails about as many lines as it has, and a caller that names them by their count is spared the list.
  std::set<std::string, std::less<>> soContar;
};

// Reads `bytes` as one file; the kind comes from its 0000 line.
Resultado Conferir(std::string_view bytes, const Opcoes& opcoes = {});
Resultado Conferir(std::string_view bytes, TipoArquivo tipo, const Opcoes& opcoes = {});
// Reads the file at `caminho`; a file that cannot be read gives one failure at line 0.
Resultado ConferirArquivo(const std::string& caminho);

std::string NomeDoTipo(TipoArquivo tipo);

}  // namespace conferencia
