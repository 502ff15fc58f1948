/*
 * Fixed code lists of the SPED layouts, each a TTabelaCodigos view over a static array, and the
 * lookups from a stored code to its position in a list. localizar scans a whole table
 * case-insensitively, using a fast ASCII comparison or Qt's Unicode comparison. It returns a
 * caller-given default when nothing matches. The positions are the values the program keeps, so
 * entries must not be reordered or removed.
 */
#include "app_common/uSPEDConsts.h"

#include <algorithm>

namespace {
const char* const kCodSit[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08"};
// "17" stands before "16" and "55" at position 29: stored positions depend on this order.
const char* const kCodMod[] = {"01", "1B", "02", "2D", "2E", "04", "06", "07", "08", "8B", "09",
                               "10", "11", "13", "14", "15", "17", "16", "18", "20", "21", "22",
                               "23", "24", "25", "26", "27", "28", "29", "55", "57", "59", "65"};
const char* const kMotInv[] = {"01", "02", "03", "04", "05"};
const char* const kIndTit[] = {"00", "01", "02", "03", "99"};
const char* const kSimNao[] = {"S", "N"};
const char* const kTipoItem[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "99"};
const char* const kCodOr[] = {"000", "001", "002", "003", "004", "005", "006", "090", "999"};
const char* const kCodCons[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08"};
const char* const kGrupoTensao[] = {"00", "01", "02", "03", "04", "05", "06", "07",
                                    "08", "09", "10", "11", "12", "13", "14"};
const char* const kNatBcCred[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09",
                                  "10", "11", "12", "13", "14", "15", "16", "17", "18"};
const char* const kCst[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                            "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                            "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};

// N comes from the array's type, so Count always follows the initialiser.
template <int N>
constexpr TTabelaCodigos tabela(const char* const (&a)[N]) { return {a, N}; }

// Only A to Z are lowered; every other character compares as it is.
char16_t minuscula(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// A code of ASCII letters and digits against a table's entry, case aside, without measuring the entry first:
// a generation looks a model up several times per document.
bool igual(const QString& codigo, const char* entrada) {
  // Stops at the first difference or at the entry's end. A shorter entry that is a prefix of the
  // code fails here, e.g. "5" against "55".
  const qsizetype n = codigo.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (entrada[i] == '\0' || minuscula(codigo[i].unicode()) != minuscula(char16_t(uchar(entrada[i]))))
      return false;
  }
  // The entry must end exactly where the code does, so "55" does not match an entry "550".
  return entrada[n] == '\0';
}

bool ascii(const QString& codigo) {
  // Any character at or above 0x80 sends the lookup to Qt's comparison below.
  return std::all_of(codigo.cbegin(), codigo.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The whole table is scanned and the last equal entry wins (case-insensitive).
int localizar(const TTabelaCodigos& t, const QString& codigo, int padrao) {
  int r = padrao;
  // An empty code takes this path and matches no entry, so the default is returned.
  if (ascii(codigo)) {
    for (int i = 0; i < t.Count; ++i)
      if (igual(codigo, t.Codigos[i])) r = i;
    return r;
  }
  // Unicode case folding can still meet an entry (U+017F folds to "s").
  for (int i = 0; i < t.Count; ++i)
    if (QString::compare(codigo, QLatin1String(t.Codigos[i]), Qt::CaseInsensitive) == 0) r = i;
  return r;
}
} // namespace

const TTabelaCodigos TabelaCodSit = tabela(kCodSit);
const TTabelaCodigos TabelaCodMod = tabela(kCodMod);
const TTabelaCodigos TabelaMotInv = tabela(kMotInv);
const TTabelaCodigos TabelaIndTit = tabela(kIndTit);
const TTabelaCodigos TabelaSimNao = tabela(kSimNao);
const TTabelaCodigos TabelaTipoItem = tabela(kTipoItem);
const TTabelaCodigos TabelaCodOr = tabela(kCodOr);
const TTabelaCodigos TabelaCodCons = tabela(kCodCons);
const TTabelaCodigos TabelaGrupoTensao = tabela(kGrupoTensao);
const TTabelaCodigos TabelaNatBcCred = tabela(kNatBcCred);
// PIS and COFINS share one array, so the same CST has the same position in both tables.
const TTabelaCodigos TabelaCstPis = tabela(kCst);
const TTabelaCodigos TabelaCstCofins = tabela(kCst);

int StrToCodSit(const QString& c) { return localizar(TabelaCodSit, c, 0); }
int StrToCodMod(const QString& c) { return localizar(TabelaCodMod, c, 29); }
int StrToMotInv(const QString& c) { return localizar(TabelaMotInv, c, 0); }
int StrToCodGrupoTensao(const QString& c) { return localizar(TabelaGrupoTensao, c, 0); }
int StrToCstPis(const QString& c) { return localizar(TabelaCstPis, c, 0); }
int StrToCstCofins(const QString& c) { return localizar(TabelaCstCofins, c, 0); }
int StrToNatBcCred(const QString& c) { return localizar(TabelaNatBcCred, c, 0); }

TTipoItem StrToTipoItem(const QString& Codigo, bool PorNumero) {
  if (PorNumero) {
    bool ok = false;
    const int n = Codigo.trimmed().toInt(&ok);
    // By number, the code is the enum value itself, e.g. " 07 " trims to 7, tiMaterialConsumo. A
    // non-number or a value above tiOutras (11) falls back to tiMercadoriaRevenda.
    return (ok && n >= 0 && n <= tiOutras) ? static_cast<TTipoItem>(n) : tiMercadoriaRevenda;
  }
  // By text, the position in TabelaTipoItem is used: "99" gives 11, tiOutras, and "10" gives 10.
  return static_cast<TTipoItem>(localizar(TabelaTipoItem, Codigo, 0));
}
