#include "Conferidor.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

// The IBGE table of municipalities the program itself keeps, read here as data only.
#include "MunicipiosIBGE.h"
// The program's own document validator: a state registration, a CNPJ or a CPF passes here exactly when it passes
// the program's generation and save, so they never disagree on one.
#include "sped/txt/OrvoSPEDCodigos.h"
#include "sped/txt/OrvoValidador.h"
// The writer's rules that tell a credit by unit and the codes that take one: the checker names in a credit what the
// writer leaves blank of it.
#include "sped/efd_contribuicoes/OrvoEPCBloco_M.h"

namespace conferencia {

namespace {

// A municipality of the IBGE table. The program's table leaves out the five municipalities installed in 2013,
// which are real codes for the validator; "9999999" (abroad) is not a municipality.
bool MunicipioIBGE(int codigo) {
  static constexpr int kInstalados2013[] = {1504752, 4212650, 4220000, 4314548, 5006275};
  if (codigo == 9999999) return false;
  if (std::find(std::begin(kInstalados2013), std::end(kInstalados2013), codigo) != std::end(kInstalados2013))
    return true;
  return std::binary_search(std::begin(municipios_ibge::kCodigos), std::end(municipios_ibge::kCodigos), codigo);
}

// The state of a municipality code: its first two digits are the state's IBGE code. Empty when they are none.
std::string UFDoMunicipio(std::string_view codigo) {
  static const std::map<std::string, std::string, std::less<>> kUFs = {
      {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
      {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
      {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
      {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"}};
  if (codigo.size() != 7) return {};
  const auto it = kUFs.find(codigo.substr(0, 2));
  return it == kUFs.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------------------------------------------------------
// Values

// Decimal values in millionths: every amount, rate and quantity of both layouts fits.
using Valor = int64_t;
constexpr Valor kUm = 1000000;
constexpr Valor kCentavo = kUm / 100;

bool LerNumero(std::string_view t, Valor& v) {
  v = 0;
  if (t.empty()) return true;
  bool negativo = false;
  size_t i = 0;
  if (t[0] == '-') {
    negativo = true;
    ++i;
  }
  if (i >= t.size()) return false;
  int digitosInteiros = 0, decimais = -1;
  Valor inteiro = 0, fracao = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == ',') {
      if (decimais >= 0 || digitosInteiros == 0) return false;
      decimais = 0;
    } else if (c >= '0' && c <= '9') {
      if (decimais < 0) {
        if (++digitosInteiros > 12) return false;
        inteiro = inteiro * 10 + (c - '0');
      } else {
        if (++decimais > 6) return false;
        fracao = fracao * 10 + (c - '0');
      }
    } else {
      return false;
    }
  }
  if (decimais == 0) return false;
  for (int k = std::max(decimais, 0); k < 6; ++k) fracao *= 10;
  v = inteiro * kUm + fracao;
  if (negativo) v = -v;
  return true;
}

std::string TextoValor(Valor v) {
  const bool negativo = v < 0;
  if (negativo) v = -v;
  std::string frac = std::to_string(v % kUm);
  frac.insert(0, 6 - frac.size(), '0');
  while (frac.size() > 2 && frac.back() == '0') frac.pop_back();
  std::string texto = negativo ? "-" : "";
  texto += std::to_string(v / kUm);
  texto += ',';
  return texto + frac;
}

// A date as yyyymmdd; 0 when the text is no valid "ddmmyyyy".
int LerData(std::string_view t) {
  if (t.size() != 8 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  const int d = std::stoi(std::string(t.substr(0, 2))), m = std::stoi(std::string(t.substr(2, 2))),
            a = std::stoi(std::string(t.substr(4, 4)));
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (a < 1900 || m < 1 || m > 12 || d < 1) return 0;
  const bool bissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
  if (d > dias[m - 1] + (m == 2 && bissexto ? 1 : 0)) return 0;
  return a * 10000 + m * 100 + d;
}

int UltimoDia(int ano, int mes) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  return dias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

std::string TextoData(int d) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", d % 100, d / 100 % 100, d / 10000);
  return b;
}

bool Digitos(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The credit codes that take a quantity and a rate in reais (by unit of measure, of packaging, of an import): the
// writer's list, read of the field as the file holds it, where a code with blanks around it is none of them.
bool CreditoComQuantidade(std::string_view codigo) {
  const QString c = QString::fromLatin1(codigo.data(), qsizetype(codigo.size()));
  return c == c.trimmed() && efdpc::CreditoComQuantidade(c);
}

// A credit by unit of measure by its base and rate in percent, quantity and rate in reais: the writer's rule, so that
// what the writer leaves blank of a credit and what the checker names in it never disagree.
bool CreditoPorUnidade(Valor base, Valor aliquota, Valor quantidade, Valor porUnidade) {
  const auto real = [](Valor v) { return static_cast<long double>(v) / kUm; };
  return efdpc::CreditoPorUnidade(real(base), real(aliquota), real(quantidade), real(porUnidade));
}

// ---------------------------------------------------------------------------------------------------------------
// One line of the file

struct Linha {
  int numero = 0;
  std::string reg;
  // The fields after the register code, read from the line's text where its delimiters are: a file of a million
  // lines takes no million small allocations, nor a copy of its bytes.
  struct Campos {
    std::string_view texto;
    const uint16_t* delimitadores = nullptr;  // where each '|' after the register code is in `texto`
    size_t quantos = 0;
    size_t size() const { return quantos; }
    bool empty() const { return quantos == 0; }
    std::string_view operator[](size_t i) const {
      return texto.substr(size_t(delimitadores[i]) + 1, size_t(delimitadores[i + 1] - delimitadores[i]) - 1);
    }
  } campos;
  size_t primeiroDelimitador = 0;
  const DefRegistro* def = nullptr;
  const Forma* forma = nullptr;
  int pai = -1;                     // index of the parent line
  int primeiroFilho = -1, ultimoFilho = -1;  // indexes of the first and last child lines
  int proximoIrmao = -1;                    // index of the next line of the same parent
  int ultimaOrdemFilho = 0;                 // order in the layout of the last child line read
};

// Where a code of another register must be found in block 0.
struct Referencia {
  const char* reg;
  const char* campo;
  const char* alvo;  // 0150, 0190, 0200, 0400, 0450, 0460 or 0500
};

const std::vector<Referencia>& ReferenciasIcmsIpi() {
  static const std::vector<Referencia> r = {
      {"0200", "UNID_INV", "0190"},      {"0210", "COD_ITEM_COMP", "0200"}, {"0220", "UNID_CONV", "0190"},
      {"0300", "COD_CTA", "0500"},       {"C100", "COD_PART", "0150"},      {"C110", "COD_INF", "0450"},
      {"C113", "COD_PART", "0150"},      {"C160", "COD_PART", "0150"},      {"C170", "COD_ITEM", "0200"},
      {"C170", "UNID", "0190"},          {"C170", "COD_NAT", "0400"},       {"C170", "COD_CTA", "0500"},
      {"C176", "COD_PART_ULT_E", "0150"}, {"C190", "COD_OBS", "0460"},      {"C195", "COD_OBS", "0460"},
      {"C197", "COD_ITEM", "0200"},      {"C425", "COD_ITEM", "0200"},      {"C425", "UNID", "0190"},
      {"C470", "COD_ITEM", "0200"},      {"C470", "UNID", "0190"},          {"C490", "COD_OBS", "0460"},
      {"C495", "COD_ITEM", "0200"},      {"C495", "UNID", "0190"},          {"C500", "COD_PART", "0150"},
      {"C500", "COD_INF", "0450"},       {"C500", "COD_CTA", "0500"},       {"C510", "COD_ITEM", "0200"},
      {"C510", "UNID", "0190"},          {"C510", "COD_PART", "0150"},      {"C510", "COD_CTA", "0500"},
      {"C590", "COD_OBS", "0460"},       {"C850", "COD_OBS", "0460"},       {"C890", "COD_OBS", "0460"},
      {"D100", "COD_PART", "0150"},      {"D100", "COD_INF", "0450"},       {"D100", "COD_CTA", "0500"},
      {"D190", "COD_OBS", "0460"},       {"D195", "COD_OBS", "0460"},       {"D197", "COD_ITEM", "0200"},
      {"D500", "COD_PART", "0150"},      {"D500", "COD_INF", "0450"},       {"D500", "COD_CTA", "0500"},
      {"D590", "COD_OBS", "0460"},       {"H010", "COD_ITEM", "0200"},      {"H010", "UNID", "0190"},
      {"H010", "COD_PART", "0150"},      {"H010", "COD_CTA", "0500"},       {"K200", "COD_ITEM", "0200"},
      {"K200", "COD_PART", "0150"},      {"K220", "COD_ITEM_ORI", "0200"},  {"K220", "COD_ITEM_DEST", "0200"},
      {"K230", "COD_ITEM", "0200"},      {"K235", "COD_ITEM", "0200"},      {"K235", "COD_INS_SUBST", "0200"},
      {"K250", "COD_ITEM", "0200"},      {"K255", "COD_ITEM", "0200"},      {"K255", "COD_INS_SUBST", "0200"},
      {"K280", "COD_ITEM", "0200"},      {"K280", "COD_PART", "0150"},      {"1300", "COD_ITEM", "0200"},
      {"1370", "COD_ITEM", "0200"},      {"1600", "COD_PART", "0150"},      {"1601", "COD_PART_IP", "0150"},
      {"1601", "COD_PART_IT", "0150"},
  };
  return r;
}

const std::vector<Referencia>& ReferenciasContribuicoes() {
  static const std::vector<Referencia> r = {
      {"0200", "UNID_INV", "0190"},      {"A100", "COD_PART", "0150"},      {"A110", "COD_INF", "0450"},
      {"A170", "COD_ITEM", "0200"},      {"A170", "COD_CTA", "0500"},       {"C100", "COD_PART", "0150"},
      {"C110", "COD_INF", "0450"},       {"C170", "COD_ITEM", "0200"},      {"C170", "UNID", "0190"},
      {"C170", "COD_NAT", "0400"},       {"C170", "COD_CTA", "0500"},       {"C180", "COD_ITEM", "0200"},
      {"C181", "COD_CTA", "0500"},       {"C185", "COD_CTA", "0500"},       {"C190", "COD_ITEM", "0200"},
      {"C191", "COD_CTA", "0500"},       {"C195", "COD_CTA", "0500"},       {"C481", "COD_ITEM", "0200"},
      {"C481", "COD_CTA", "0500"},       {"C485", "COD_ITEM", "0200"},      {"C485", "COD_CTA", "0500"},
      {"C491", "COD_ITEM", "0200"},      {"C491", "COD_CTA", "0500"},       {"C495", "COD_ITEM", "0200"},
      {"C495", "COD_CTA", "0500"},       {"C500", "COD_PART", "0150"},      {"C500", "COD_INF", "0450"},
      {"C501", "COD_CTA", "0500"},       {"C505", "COD_CTA", "0500"},       {"C810", "COD_ITEM", "0200"},
      {"C810", "COD_CTA", "0500"},       {"C820", "COD_ITEM", "0200"},      {"C820", "COD_CTA", "0500"},
      {"C870", "COD_ITEM", "0200"},      {"C870", "COD_CTA", "0500"},       {"C880", "COD_ITEM", "0200"},
      {"C880", "COD_CTA", "0500"},       {"D500", "COD_PART", "0150"},      {"D500", "COD_INF", "0450"},
      {"D501", "COD_CTA", "0500"},       {"D505", "COD_CTA", "0500"},       {"F100", "COD_PART", "0150"},
      {"F100", "COD_ITEM", "0200"},      {"F100", "COD_CTA", "0500"},       {"M400", "COD_CTA", "0500"},
      {"M410", "COD_CTA", "0500"},       {"M800", "COD_CTA", "0500"},       {"M810", "COD_CTA", "0500"},
  };
  return r;
}

// The code field of each block 0 register that others point to.
const char* CampoCodigo(std::string_view alvo) {
  if (alvo == "0150") return "COD_PART";
  if (alvo == "0190") return "UNID";
  if (alvo == "0200") return "COD_ITEM";
  if (alvo == "0400") return "COD_NAT";
  if (alvo == "0450") return "COD_INF";
  if (alvo == "0460") return "COD_OBS";
  return "COD_CTA";
}

// The codes of a non-cumulative contribution (Tabela 4.3.5) but 32, each with the code of the same contribution in
// the cumulative regime.
const std::map<std::string, std::string, std::less<>> kCodigoCumulativo = {
    {"01", "51"}, {"02", "52"}, {"03", "53"}, {"04", "54"}, {"71", "72"}};

// The regime of a contribution's code; that of 32 (substitution on sales to the Manaus free zone) is the company's:
// cumulative for a company taxed only in that regime (`soCumulativo`), else non-cumulative.
enum class Regime { Nenhum, NaoCumulativo, Cumulativo };
Regime RegimeDoCodigo(std::string_view codigo, bool soCumulativo) {
  static const std::set<std::string, std::less<>> kCumulativas = {"31", "51", "52", "53", "54", "72"};
  if (codigo == "32") return soCumulativo ? Regime::Cumulativo : Regime::NaoCumulativo;
  if (kCodigoCumulativo.count(codigo)) return Regime::NaoCumulativo;
  return kCumulativas.count(codigo) ? Regime::Cumulativo : Regime::Nenhum;
}

// The contributions at the basic rate (the guide's table of M210/M610 field 02): the code, what it is, and its rate
// in percent for the PIS/Pasep and for the COFINS; the cumulative COFINS of a financial institution's revenue is at
// 4 % (the guide, of I100: "de 4% ou de 3%", under CST 01), which the code takes too. Another rate has codes of its
// own (02 and 52 differentiated, 03 and 53 by unit of measure).
struct AliquotaBasica {
  const char* codigo;
  const char* nome;
  Valor pis, cofins;
  Valor cofinsFinanceira;  // 0: none
  Valor De(std::string_view tributo) const { return tributo == "PIS" ? pis : cofins; }
  bool Admite(std::string_view tributo, Valor aliquota) const {
    return aliquota == De(tributo) || (tributo != "PIS" && cofinsFinanceira != 0 && aliquota == cofinsFinanceira);
  }
  // "0,65"; "3,00 (4,00 na receita de instituição financeira)".
  std::string Texto(std::string_view tributo) const {
    std::string t = TextoValor(De(tributo));
    if (tributo != "PIS" && cofinsFinanceira != 0)
      t += " (" + TextoValor(cofinsFinanceira) + " na receita de instituição financeira)";
    return t;
  }
};
constexpr AliquotaBasica kAliquotasBasicas[] = {
    {"01", "não cumulativa apurada à alíquota básica", 165 * kUm / 100, 76 * kUm / 10, 0},
    {"51", "cumulativa apurada à alíquota básica", 65 * kUm / 100, 3 * kUm, 4 * kUm},
};
const AliquotaBasica* DaAliquotaBasica(std::string_view codigo) {
  for (const AliquotaBasica& a : kAliquotasBasicas)
    if (codigo == a.codigo) return &a;
  return nullptr;
}

bool Cancelado(std::string_view codSit) {
  return codSit == "02" || codSit == "03" || codSit == "04" || codSit == "05";
}

// ---------------------------------------------------------------------------------------------------------------
// The checker

class Conferencia {
 public:
  Conferencia(std::string_view bytes, const Leiaute& leiaute, const Opcoes& opcoes)
      : FBytes(bytes), FLeiaute(leiaute), FOpcoes(opcoes) {}

  Resultado Executar() {
    FResultado.tipo = FLeiaute.Tipo();
    LerLinhas();
    FResultado.linhas = int(FLinhas.size());
    // A file that lacks what the regime asks of every line (the account codes) fails about as many lines as it
    // has: room for them at once, not copied again as the list grows.
    FResultado.falhas.reserve(FLinhas.size());
    if (FLinhas.empty()) {
      Falhar(0, "", "", "arquivo", "arquivo vazio");
      return std::move(FResultado);
    }
    if (!LerAbertura()) return std::move(FResultado);
    Estrutura();
    Blocos();
    Bloco9();
    Referencias();
    Chaves();
    if (FLeiaute.Tipo() == TipoArquivo::IcmsIpi) {
      ConferirC190();
      ConferirE110();
      ConferirE210();
      ConferirE520();
      ConferirIPI();
      ConferirH005();
      ConferirCombustiveis();
      ConferirConsumo();
      Conferir1010();
      ConferirICMSSemProprio();
      ConferirCFeTributado();
      ConferirPerfil();
    } else {
      // A company taxed only in the cumulative regime has no credit: each credit register is refused whole, and
      // what its fields say is not held against it.
      const Linha* abertura = Abertura0110();
      const bool soCumulativo = abertura && Campo(*abertura, "COD_INC_TRIB") == "2";
      ConferirApuracao("M200", "M210", "M100", "PIS", soCumulativo);
      ConferirApuracao("M600", "M610", "M500", "COFINS", soCumulativo);
      EmendarContribuicoes("M200", "M210", "PIS", soCumulativo);
      EmendarContribuicoes("M600", "M610", "COFINS", soCumulativo);
      ConferirReceitas("M400", "M410");
      ConferirReceitas("M800", "M810");
      if (soCumulativo) {
        ConferirRegimeCumulativo();
      } else {
        ConferirRateioDosCreditos("M100", "M105", "PIS");
        ConferirRateioDosCreditos("M500", "M505", "COFINS");
        ConferirCreditos("M100", "M105", "M110", "PIS");
        ConferirCreditos("M500", "M505", "M510", "COFINS");
        ConferirQuantidadeDoCredito();
      }
      ConferirContribuicaoExigida();
      ConferirValoresDasLinhas();
      ConferirImportacoes();
      ConferirContasContabeis();
    }
    ConferirContadoresReducaoZ();
    // By line, each line's failures in the order found: an order of indexes, then each failure moved once.
    std::vector<uint32_t> ordem(FResultado.falhas.size());
    for (uint32_t k = 0; k < ordem.size(); ++k) ordem[k] = k;
    std::stable_sort(ordem.begin(), ordem.end(), [this](uint32_t a, uint32_t b) {
      return FResultado.falhas[a].linha < FResultado.falhas[b].linha;
    });
    std::vector<Falha> ordenadas;
    ordenadas.reserve(ordem.size());
    for (const uint32_t k : ordem) ordenadas.push_back(std::move(FResultado.falhas[k]));
    FResultado.falhas = std::move(ordenadas);
    return std::move(FResultado);
  }

 private:
  // --- failures -------------------------------------------------------------------------------------------------
  // The failure listed; of a check only counted (Opcoes::soContar), the first of its group, then null.
  Falha* Falhar(int linha, std::string reg, std::string campo, std::string regra, std::string texto) {
    if (!FOpcoes.soContar.empty() && FOpcoes.soContar.count(regra)) {
      Resultado::Contagem& c = FResultado.contadas[std::make_tuple(regra, reg, campo)];
      if (c.linhas++ > 0) return nullptr;
      c.primeira =
          Falha{linha, std::move(reg), std::move(campo), std::move(regra), std::move(texto), {}, {}, {}, false};
      return &c.primeira;
    }
    return &FResultado.falhas.emplace_back(
        Falha{linha, std::move(reg), std::move(campo), std::move(regra), std::move(texto), {}, {}, {}, false});
  }
  Falha* Falhar(const Linha& l, std::string campo, std::string regra, std::string texto) {
    Falha* f = Falhar(l.numero, l.reg, std::move(campo), std::move(regra), std::move(texto));
    if (f) {
      Identificar(l, *f);
      if (!f->campo.empty()) f->valor = std::string(Campo(l, f->campo));
    }
    return f;
  }

  // The document or the codes that name the line's row (Falha::documento, Falha::codigos).
  void Identificar(const Linha& l, Falha& f) const {
    static const char* const kNumeros[] = {"NUM_DOC", "NUM_CFE"};
    static const char* const kCodigos[] = {"COD_ITEM", "COD_PART", "NOME",   "UNID",      "COD_NAT",
                                           "COD_INF",  "COD_OBS",  "COD_CTA", "NUM_TANQUE", "NUM_BICO",
                                           "SERIE",    "NR_SAT",   "ECF_FAB", "CRZ"};
    for (const Linha* x = &l; x; x = Pai(*x))
      for (const char* n : kNumeros)
        if (TemCampo(*x, n) && !Campo(*x, n).empty()) {
          f.documento = std::string(Campo(*x, n));
          return;
        }
    for (const Linha* x = &l; x && f.codigos.empty(); x = Pai(*x))
      for (const char* n : kCodigos)
        // A participant's name names it; another register's NOME (a company, an accountant) is no code, and a
        // reduction whose counter is zero is named by its printer.
        if (TemCampo(*x, n) && !Campo(*x, n).empty() && (std::string_view(n) != "NOME" || x->reg == "0150") &&
            (std::string_view(n) != "CRZ" || Numero(*x, n) != 0))
          f.codigos.emplace_back(Campo(*x, n));
  }

  // --- fields ---------------------------------------------------------------------------------------------------
  static std::string_view Campo(const Linha& l, std::string_view nome) {
    if (!l.forma) return {};
    const int i = l.forma->Indice(nome);
    return i >= 0 && size_t(i) < l.campos.size() ? std::string_view(l.campos[size_t(i)]) : std::string_view();
  }
  static bool TemCampo(const Linha& l, std::string_view nome) { return l.forma && l.forma->Indice(nome) >= 0; }
  static Valor Numero(const Linha& l, std::string_view nome) {
    Valor v = 0;
    LerNumero(Campo(l, nome), v);
    return v;
  }

  // --- reading --------------------------------------------------------------------------------------------------
  // Splits the bytes into lines ending in CR LF and checks each line's bytes and shape.
  void LerLinhas() {
    const size_t linhas = size_t(std::count(FBytes.begin(), FBytes.end(), '\n')) + 1;
    FLinhas.reserve(linhas);
    FDelimitadores.reserve(size_t(std::count(FBytes.begin(), FBytes.end(), '|')));
    size_t inicio = 0;
    int numero = 0;
    while (inicio < FBytes.size()) {
      size_t fim = FBytes.find('\n', inicio);
      const bool ultima = fim == std::string_view::npos;
      if (ultima) fim = FBytes.size();
      std::string_view texto = FBytes.substr(inicio, fim - inicio);
      ++numero;
      if (ultima) {
        Falhar(numero, "", "", "CRLF", "a última linha não termina em CR LF");
      } else if (texto.empty() || texto.back() != '\r') {
        Falhar(numero, "", "", "CRLF", "a linha termina em LF sem CR");
      }
      if (!texto.empty() && texto.back() == '\r') texto.remove_suffix(1);
      LerLinha(numero, texto);
      inicio = fim + 1;
    }
    // The delimiters' array no longer grows: each line takes its own.
    for (size_t k = 0; k < FLinhas.size(); ++k) {
      const size_t fim = k + 1 < FLinhas.size() ? FLinhas[k + 1].primeiroDelimitador : FDelimitadores.size();
      Linha::Campos& c = FLinhas[k].campos;
      c.delimitadores = FDelimitadores.data() + FLinhas[k].primeiroDelimitador;
      c.quantos = std::max<size_t>(fim - FLinhas[k].primeiroDelimitador, 1) - 1;
    }
  }

  void LerLinha(int numero, std::string_view texto) {
    Linha l;
    l.numero = numero;
    l.primeiroDelimitador = FDelimitadores.size();
    const bool formaLinha = texto.size() >= 6 && texto.front() == '|' && texto.back() == '|';
    if (!texto.empty() && texto.front() == '|') l.reg = std::string(texto.substr(1, texto.find('|', 1) - 1));
    // Windows-1252: no control character, none of the five bytes the code page leaves undefined, no UTF-8. Only
    // the bytes outside printable ASCII, few in a file, need a look.
    const auto imprimivel = [](char c) { return static_cast<unsigned char>(c - 0x20) < 0x5F; };
    for (size_t i = 0; i < texto.size(); ++i) {
      while (i < texto.size() && imprimivel(texto[i])) ++i;
      if (i == texto.size()) break;
      const unsigned char c = static_cast<unsigned char>(texto[i]);
      if (c < 0x20 || c == 0x7F) {
        Falhar(numero, l.reg, "", "codificacao", "caractere de controle (código " + std::to_string(c) + ") na linha");
        break;
      }
      if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
        Falhar(numero, l.reg, "", "codificacao", "byte " + std::to_string(c) + " não existe em Windows-1252");
        break;
      }
      if (c >= 0xC2 && c <= 0xF4 && i + 1 < texto.size()) {
        const unsigned char d = static_cast<unsigned char>(texto[i + 1]);
        if (d >= 0x80 && d <= 0xBF) {
          Falhar(numero, l.reg, "", "codificacao", "texto gravado em UTF-8, não em Windows-1252");
          break;
        }
      }
    }
    if (!formaLinha) {
      Falhar(numero, l.reg, "", "linha", "a linha não tem a forma |REG|...|");
      // A line that only lacks its closing delimiter is still read, so that its register keeps its place.
      if (l.reg.size() != 4 || texto.find('|', 1) == std::string_view::npos) {
        l.reg.clear();
        FLinhas.push_back(std::move(l));
        return;
      }
      texto = std::string_view(FFechada.emplace_back(std::string(texto) + "|"));
    }
    // Fields between the register code and the closing delimiter, by where their delimiters are.
    if (texto.size() > 0xFFFF) {
      Falhar(numero, l.reg, "", "linha", "linha de " + std::to_string(texto.size()) + " caracteres");
      FLinhas.push_back(std::move(l));
      return;
    }
    l.campos.texto = texto;
    for (size_t i = texto.find('|', 1); i != std::string_view::npos; i = texto.find('|', i + 1))
      FDelimitadores.push_back(uint16_t(i));
    if (l.reg.size() != 4 || !std::all_of(l.reg.begin(), l.reg.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        }))
      Falhar(numero, l.reg, "REG", "linha", "código de registro inválido");
    FLinhas.push_back(std::move(l));
  }

  // The 0000 line: layout version and period.
  bool LerAbertura() {
    Linha& l = FLinhas.front();
    if (l.reg != "0000") {
      Falhar(l, "", "ordem", "o arquivo não começa pelo registro 0000");
      return false;
    }
    const DefRegistro* d = FLeiaute.Registro("0000");
    const Forma& f = d->formas.front();
    const auto campo = [&](const char* nome) {
      const int i = f.Indice(nome);
      return size_t(i) < l.campos.size() ? std::string_view(l.campos[size_t(i)]) : std::string_view();
    };
    const std::string_view versao = campo("COD_VER");
    if (versao.size() != 3 || !Digitos(versao)) {
      Falhar(l, "COD_VER", "0000", "versão do leiaute inválida: \"" + std::string(versao) + "\"");
      return false;
    }
    FVersao = std::stoi(std::string(versao));
    FIni = LerData(campo("DT_INI"));
    FFim = LerData(campo("DT_FIN"));
    if (!FIni || !FFim) {
      Falhar(l, !FIni ? "DT_INI" : "DT_FIN", "0000", "período sem data válida");
      return false;
    }
    const int ano = FIni / 10000, mes = FIni / 100 % 100;
    const bool especial = FLeiaute.Tipo() == TipoArquivo::Contribuicoes && !campo("IND_SIT_ESP").empty();
    if (!especial && (FIni % 100 != 1 || FFim != ano * 10000 + mes * 100 + UltimoDia(ano, mes)))
      Falhar(l, "DT_FIN", "0000", "o período deve ser um mês inteiro: " + TextoData(FIni) + " a " + TextoData(FFim));
    // The version valid at the period's end.
    const std::string esperada = VersaoDoPeriodo(FFim / 10000, FFim / 100 % 100);
    if (!esperada.empty() && esperada != versao)
      Falhar(l, "COD_VER", "0000",
             "versão " + std::string(versao) + " não é a do período " + TextoData(FIni) + " (" + esperada + ")");
    return true;
  }

  // The layout version a period must declare; empty when any of several is accepted.
  std::string VersaoDoPeriodo(int ano, int mes) const {
    char b[8];
    if (FLeiaute.Tipo() == TipoArquivo::IcmsIpi) {
      int v;
      if (ano >= 2013) v = ano - 2006;
      else if (ano == 2012) v = mes >= 7 ? 6 : 5;
      else v = std::max(1, ano - 2007);
      std::snprintf(b, sizeof b, "%03d", v);
      return b;
    }
    const int periodo = ano * 100 + mes;
    if (periodo >= 202001) return "006";
    if (periodo >= 201901) return "005";
    if (periodo >= 201806) return "004";
    if (periodo >= 201207) return "003";
    if (periodo >= 201104) return "002";
    return {};
  }

  // --- structure: registers, parents, order, fields -----------------------------------------------------------
  void Estrutura() {
    std::vector<int> pilha;  // open lines, outermost first
    std::map<std::pair<int, std::string>, int> unicos;
    int ultimoNivelArquivo = -1;
    const DefRegistro* anterior = nullptr;  // most lines are of the register of the line before
    for (size_t k = 0; k < FLinhas.size(); ++k) {
      Linha& l = FLinhas[k];
      if (l.reg.size() != 4) continue;
      l.def = anterior && anterior->reg == l.reg ? anterior : FLeiaute.Registro(l.reg);
      anterior = l.def;
      if (!l.def) {
        Falhar(l, "", "registro", "registro " + l.reg + " não existe no leiaute " + NomeDoTipo(FLeiaute.Tipo()));
        continue;
      }
      if (FVersao < l.def->de || FVersao > l.def->ate)
        Falhar(l, "", "versao", "registro " + l.reg + " não existe na versão " + Versao() + " do leiaute");
      // Parent: the nearest open line of the parent register.
      if (l.def->pai.empty()) {
        pilha.clear();
        if (l.def->ordem < ultimoNivelArquivo)
          Falhar(l, "", "ordem", "registro " + l.reg + " fora da ordem dos blocos");
        ultimoNivelArquivo = std::max(ultimoNivelArquivo, l.def->ordem);
      } else {
        // A line whose parent is not open is reported and leaves the open lines as they are, so that one
        // stray line does not make every later one an orphan too.
        auto aberto = std::find_if(pilha.rbegin(), pilha.rend(),
                                   [&](int i) { return FLinhas[size_t(i)].reg == l.def->pai; });
        if (aberto == pilha.rend()) {
          Falhar(l, "", "hierarquia", "registro " + l.reg + " sem o registro pai " + l.def->pai);
        } else {
          pilha.erase(aberto.base(), pilha.end());
          l.pai = pilha.back();
          Linha& pai = FLinhas[size_t(l.pai)];
          (pai.ultimoFilho < 0 ? pai.primeiroFilho : FLinhas[size_t(pai.ultimoFilho)].proximoIrmao) = int(k);
          pai.ultimoFilho = int(k);
          int& ultima = pai.ultimaOrdemFilho;
          if (l.def->ordem < ultima)
            Falhar(l, "", "ordem", "registro " + l.reg + " depois de um registro que o leiaute põe depois dele em " +
                                      l.def->pai);
          ultima = std::max(ultima, l.def->ordem);
        }
      }
      if (l.def->unico && ++unicos[{l.pai, l.reg}] == 2)
        Falhar(l, "", "ocorrencia", "registro " + l.reg + " repetido: o leiaute admite um só" +
                                        (l.def->pai.empty() ? std::string(" por arquivo") : " por " + l.def->pai));
      pilha.push_back(int(k));
      Campos(l);
    }
  }

  // What the field checks look up of a form, once per form of the file's version: each field's list of codes and
  // the fields of a municipality.
  struct InfoDaForma {
    std::vector<const Dominio*> dominios;
    std::vector<size_t> municipios;
    std::vector<size_t> inscricoes;  // the fields of a CNPJ or a CPF
  };
  const InfoDaForma& Info(const Linha& l) {
    if (l.forma == FUltimaForma) return *FUltimaInfo;
    auto [it, nova] = FInfo.try_emplace(l.forma);
    if (nova)
      for (size_t i = 0; i < l.forma->campos.size(); ++i) {
        const std::string& nome = l.forma->campos[i].nome;
        it->second.dominios.push_back(l.def->DominioDe(nome, FVersao));
        if (nome.rfind("COD_MUN", 0) == 0) it->second.municipios.push_back(i);
        if (nome.rfind("CNPJ", 0) == 0 || nome.rfind("CPF", 0) == 0) it->second.inscricoes.push_back(i);
      }
    FUltimaForma = l.forma;
    FUltimaInfo = &it->second;
    return it->second;
  }

  std::string Versao() const {
    char b[8];
    std::snprintf(b, sizeof b, "%03d", FVersao);
    return b;
  }

  void Campos(Linha& l) {
    l.forma = l.def->FormaDa(FVersao);
    if (!l.forma) return;
    const size_t esperados = l.forma->campos.size();
    if (l.campos.size() != esperados) {
      Falhar(l, "", "campos", "registro " + l.reg + " com " + std::to_string(l.campos.size()) +
                                   " campos; a versão " + Versao() + " do leiaute tem " + std::to_string(esperados));
      // Counts that differ leave every field after the difference in doubt: no further field checks.
      if (l.campos.size() < esperados) return;
    }
    const InfoDaForma& info = Info(l);
    for (size_t i = 0; i < esperados; ++i) {
      const conferencia::Campo& c = l.forma->campos[i];
      const std::string_view v = l.campos[i];
      if (v.empty()) {
        if (c.obrigatorio) Falhar(l, c.nome, "obrigatorio", "campo obrigatório vazio");
        continue;
      }
      if (c.data) {
        const int d = LerData(v);
        if (!d) {
          Falhar(l, c.nome, "data", "data inválida: \"" + std::string(v) + "\"");
        } else if (c.noPeriodo && (d < FIni || d > FFim)) {
          Falhar(l, c.nome, "periodo", "data " + TextoData(d) + " fora do período " + TextoData(FIni) + " a " +
                                           TextoData(FFim));
        } else if (c.ateFimPeriodo && d > FFim) {
          Falhar(l, c.nome, "periodo", "data " + TextoData(d) + " depois do fim do período " + TextoData(FFim));
        }
      } else if (c.digitos) {
        if (!Digitos(v)) Falhar(l, c.nome, "numero", "o campo só admite algarismos: \"" + std::string(v) + "\"");
      } else if (c.numero) {
        Valor x;
        if (v[0] == '-')
          Falhar(l, c.nome, "sinal", "número com sinal: \"" + std::string(v) + "\"; os números do leiaute não têm sinal");
        else if (!LerNumero(v, x))
          Falhar(l, c.nome, "numero", "número inválido: \"" + std::string(v) + "\"");
        else
          TamanhoDoNumero(l, c, v);
      }
      if (!c.numero) Tamanho(l, c, v);
      DigitoDaChave(l, c, v);
      if (const Dominio* d = info.dominios[i];
          d && std::find(d->valores.begin(), d->valores.end(), v) == d->valores.end())
        Falhar(l, c.nome, "codigo", "código \"" + std::string(v) + "\" fora da lista do leiaute (" + ListaDe(*d) + ")");
    }
    CamposCondicionais(l);
    Municipios(l);
    Cfops(l);
    ClasseDeConsumo(l);
    InscricaoEstadual(l);
    Documentos(l);
  }

  // Every CNPJ and CPF the file carries (the company's, its accountant's, a participant's, an establishment's, a
  // consolidation's participant, a coupon's buyer ...) passes its check digits, by the program's own routine; a field
  // of either (CNPJ_CPF_PART, CPF_CNPJ) holds one by its length. Each wrong number is named apart from the others.
  // A state's code by the document validator too: the company's (0000), EFD ICMS/IPI's substitute (0015) and
  // destination (C105).
  void Documentos(const Linha& l) {
    for (const size_t i : Info(l).inscricoes) {
      const conferencia::Campo& c = l.forma->campos[i];
      const std::string_view v = i < l.campos.size() ? l.campos[i] : std::string_view();
      // An empty value, one of other characters where the field takes digits, or one of another size where the
      // field wants an exact one, is the required-field, digit and size checks'.
      if (v.empty() || (c.digitos && !Digitos(v)) || (c.exato && int(v.size()) != c.tamanho)) continue;
      // A participant's number comes back on every line of its documents: each is worked out once per field.
      auto& vistos = FInscricoes[&c];
      auto visto = vistos.find(v);
      if (visto == vistos.end()) {
        const QString nome = QString::fromStdString(c.nome);
        const QString numero = QString::fromLatin1(v.data(), qsizetype(v.size()));
        const QString falha = FalhaDoCNPJouCPF(nome, numero);
        const bool cnpj = nome.contains(u"CNPJ") && (!nome.contains(u"CPF") || v.size() != 11);
        visto = vistos
                    .emplace(v, falha.isEmpty() ? std::string()
                                                : std::string(cnpj ? "CNPJ " : "CPF ") + std::string(v) + " " +
                                                      falha.toStdString())
                    .first;
      }
      if (visto->second.empty()) continue;
      if (Falha* f = Falhar(l, c.nome, "documento", visto->second)) f->porValor = true;
    }
    const char* uf = l.reg == "0000" ? "UF"
                     : FLeiaute.Tipo() == TipoArquivo::IcmsIpi && l.reg == "0015" ? "UF_ST"
                     : FLeiaute.Tipo() == TipoArquivo::IcmsIpi && l.reg == "C105" ? "UF"
                                                                                   : nullptr;
    if (!uf) return;
    const std::string v(Campo(l, uf));
    if (v.empty()) return;
    const QString erro = ValidarDocumento(TOrvoValTipoDocto::docUF, QString::fromLatin1(v.data(), qsizetype(v.size())),
                                          QString());
    if (!erro.isEmpty()) Falhar(l, uf, "documento", std::string(uf) + " \"" + v + "\" recusado: " + erro.toStdString());
  }

  // EFD ICMS/IPI C500: the consumption class may stay empty (OC); a filled one is a code of its model's table:
  // electricity (06) and gas (28) 01 to 08, water (29) Table 4.4.2; an NF3e (66) has none.
  void ClasseDeConsumo(const Linha& l) {
    if (FLeiaute.Tipo() != TipoArquivo::IcmsIpi || l.reg != "C500") return;
    const std::string_view classe = Campo(l, "COD_CONS"), modelo = Campo(l, "COD_MOD");
    if (classe.empty()) return;
    static const std::vector<std::string> kEnergiaGas = LerCodigos("01-08");
    static const std::vector<std::string> kAgua = LerCodigos("00-07 20-27 80 90-97 99");
    const std::vector<std::string>* lista = modelo == "06" || modelo == "28" ? &kEnergiaGas
                                            : modelo == "29"                 ? &kAgua
                                                                             : nullptr;
    if (modelo == "66")
      Falhar(l, "COD_CONS", "codigo", "classe de consumo \"" + std::string(classe) + "\" numa NF3e (modelo 66)");
    else if (lista && std::find(lista->begin(), lista->end(), classe) == lista->end())
      Falhar(l, "COD_CONS", "codigo",
             "classe de consumo \"" + std::string(classe) + "\" fora da tabela do modelo " + std::string(modelo) +
                 (modelo == "29" ? " (Tabela 4.4.2: 00 a 07, 20 a 27, 80, 90 a 97, 99)" : " (01 a 08)"));
  }

  // A state registration passes the check digits of its state, by the program's own validator: the company's
  // (EFD ICMS/IPI 0000) with its UF, the substitute's (0015) with UF_ST, a participant's (0150) and an
  // establishment's (EFD Contribuições 0140) with the state of their municipality, as the layouts say.
  void InscricaoEstadual(const Linha& l) {
    const char* campo = "IE";
    std::string uf;
    if (l.reg == "0000" && FLeiaute.Tipo() == TipoArquivo::IcmsIpi) {
      uf = Campo(l, "UF");
    } else if (l.reg == "0015" && FLeiaute.Tipo() == TipoArquivo::IcmsIpi) {
      campo = "IE_ST";
      uf = Campo(l, "UF_ST");
    } else if (l.reg == "0150" || (l.reg == "0140" && FLeiaute.Tipo() == TipoArquivo::Contribuicoes)) {
      uf = UFDoMunicipio(Campo(l, "COD_MUN"));
    } else {
      return;
    }
    const std::string ie(Campo(l, campo));
    if (ie.empty() || uf.empty()) return;  // the required-field and municipality checks report these
    const QString erro = ValidarIE(QString::fromLatin1(ie.data(), qsizetype(ie.size())), QString::fromStdString(uf));
    if (!erro.isEmpty())
      Falhar(l, campo, "ie", "inscrição estadual \"" + ie + "\" de " + uf + " recusada: " + erro.toStdString());
  }

  // A text of more characters than the layout admits, or of other than the exact number it wants. Sizes count
  // characters; the file is Windows-1252, one byte each.
  void Tamanho(const Linha& l, const conferencia::Campo& c, std::string_view v) {
    if (c.tamanho <= 0) return;
    const int n = int(v.size());
    if (c.exato && n != c.tamanho)
      Falhar(l, c.nome, "tamanho", "\"" + std::string(v) + "\" tem " + std::to_string(n) + " caractere(s); o leiaute quer " +
                                       std::to_string(c.tamanho));
    else if (n > c.tamanho)
      Falhar(l, c.nome, "tamanho", "\"" + std::string(v.substr(0, 40)) + (n > 40 ? "..." : "") + "\" tem " + std::to_string(n) +
                                       " caracteres; o leiaute admite " + std::to_string(c.tamanho));
  }

  // A number that does not fit its field: more decimals than the field has, or an integer part past what its
  // characters leave beside the comma and the decimals (N 6,2 takes at most 999,99).
  void TamanhoDoNumero(const Linha& l, const conferencia::Campo& c, std::string_view v) {
    if (c.decimais < 0) return;
    const size_t virgula = v.find(',');
    const int inteiros = int(virgula == std::string_view::npos ? v.size() : virgula);
    const int decimais = virgula == std::string_view::npos ? 0 : int(v.size() - virgula - 1);
    // The integer digits the size leaves beside the comma and the decimals.
    const int maxInteiros = c.tamanho - (c.decimais > 0 ? c.decimais + 1 : 0);
    if (decimais <= c.decimais && (c.tamanho <= 0 || inteiros <= maxInteiros)) return;
    const std::string forma = "N " + (c.tamanho > 0 ? std::to_string(c.tamanho) : std::string("-")) + "," +
                              std::to_string(c.decimais);
    if (decimais > c.decimais) {
      Falhar(l, c.nome, "tamanho", "\"" + std::string(v) + "\" tem " + std::to_string(decimais) +
                                       " decimal(is); o campo (" + forma + ") admite " + std::to_string(c.decimais));
    } else {
      std::string maximo(size_t(std::max(maxInteiros, 1)), '9');
      if (c.decimais > 0) maximo += "," + std::string(size_t(c.decimais), '9');
      Falhar(l, c.nome, "tamanho", "\"" + std::string(v) + "\" não cabe no campo (" + forma + "): no máximo " + maximo);
    }
  }

  static std::string ListaDe(const Dominio& d) {
    std::string t;
    for (size_t k = 0; k < d.valores.size(); ++k) {
      if (k == 12) return t + ", ...";
      t += (k ? ", " : "") + d.valores[k];
    }
    return t;
  }

  // Every municipality code is a code of the IBGE table; a participant in Brazil has one. "9999999" stands for
  // abroad where a participant or a place may be abroad, never for the company or its accountant.
  void Municipios(const Linha& l) {
    const bool daEmpresa = l.reg == "0000" || l.reg == "0100" || l.reg == "0140";
    for (const size_t i : Info(l).municipios) {
      const conferencia::Campo& c = l.forma->campos[i];
      const std::string_view v = i < l.campos.size() ? l.campos[i] : std::string_view();
      if (v.empty() || v.size() != 7 || !Digitos(v)) continue;  // the size and digit checks report these
      if (v == "9999999" ? daEmpresa : !MunicipioIBGE(std::stoi(std::string(v))))
        Falhar(l, c.nome, "municipio", "código de município " + std::string(v) + " não está na tabela do IBGE");
    }
    if (l.reg == "0150") {
      const std::string_view pais = Campo(l, "COD_PAIS");
      if ((pais == "1058" || pais == "01058") && Campo(l, "COD_MUN").empty())
        Falhar(l, "COD_MUN", "obrigatorio", "participante do Brasil sem código de município");
    }
  }

  // A CFOP is a code of the table, never a title of a group (x000, x100 ...), and goes the way of its document:
  // an entry takes 1, 2 or 3, an exit 5, 6 or 7.
  void Cfops(const Linha& l) {
    if (!TemCampo(l, "CFOP")) return;
    const std::string_view cfop = Campo(l, "CFOP");
    if (cfop.size() != 4 || !Digitos(cfop)) return;  // the size and digit checks report these
    const int n = std::stoi(std::string(cfop));
    static const std::set<int> kTitulos = {
        1000, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500, 1550, 1600, 1900, 2000, 2100, 2150, 2200,
        2250, 2300, 2350, 2400, 2500, 2550, 2600, 2900, 3000, 3100, 3200, 3250, 3300, 3350, 3500, 3550, 3650,
        3900, 5000, 5100, 5150, 5200, 5250, 5300, 5350, 5400, 5450, 5500, 5550, 5600, 5650, 5900, 6000, 6100,
        6150, 6200, 6250, 6300, 6350, 6400, 6500, 6550, 6600, 6650, 6900, 7000, 7100, 7200, 7250, 7300, 7350,
        7500, 7550, 7650, 7900};
    const char grupo = cfop[0];
    if (grupo == '0' || grupo == '4' || grupo > '7' || kTitulos.count(n)) {
      Falhar(l, "CFOP", "cfop", "CFOP " + std::string(cfop) + " não existe na tabela de CFOP");
      return;
    }
    // The way of the document, for the EFD ICMS/IPI items and analytic registers of an invoice or a bill.
    static const std::set<std::string> kDoDocumento = {"C170", "C190", "C590", "D190", "D590"};
    const Linha* doc = Pai(l);
    if (FLeiaute.Tipo() != TipoArquivo::IcmsIpi || !kDoDocumento.count(l.reg) || !doc || !TemCampo(*doc, "IND_OPER"))
      return;
    const std::string_view oper = Campo(*doc, "IND_OPER");
    const bool entrada = grupo <= '3';
    if ((oper == "0" && !entrada) || (oper == "1" && entrada))
      Falhar(l, "CFOP", "cfop",
             "CFOP " + std::string(cfop) +
                 (entrada ? " de entrada num documento de saída" : " de saída num documento de entrada"));
  }

  // Fields the layout requires only for documents that are not cancelled, denied or voided, or of one of two.
  void CamposCondicionais(const Linha& l) {
    const auto exigir = [&](std::initializer_list<const char*> nomes) {
      for (const char* n : nomes)
        if (TemCampo(l, n) && Campo(l, n).empty()) Falhar(l, n, "obrigatorio", "campo obrigatório vazio");
    };
    if (l.reg == "C100" || l.reg == "C500" || l.reg == "D100" || l.reg == "D500") {
      // A document number is a number above zero, also for a cancelled or voided document.
      const std::string_view numero = Campo(l, "NUM_DOC");
      if (!numero.empty() && (!Digitos(numero) || numero.find_first_not_of('0') == std::string_view::npos))
        Falhar(l, "NUM_DOC", "obrigatorio", "número do documento inválido: \"" + std::string(numero) + "\"");
      if (l.reg == "C100") ChaveDaNFe(l);
      if (l.reg == "C100" && FLeiaute.Tipo() == TipoArquivo::Contribuicoes) DatasDoC100(l);
      if (l.reg == "C100") EntradaSaidaAntesDaEmissao(l);
      if (Cancelado(Campo(l, "COD_SIT"))) return;
      exigir({"DT_DOC", "VL_DOC"});
      // The consumer of an NFC-e is not a participant.
      if (Campo(l, "COD_MOD") != "65") exigir({"COD_PART"});
    } else if (l.reg == "C460" || l.reg == "C800") {
      if (Campo(l, "COD_SIT") == "02") return;
      exigir({"DT_DOC"});
      exigir({l.reg == "C460" ? "VL_DOC" : "VL_CFE"});
    } else if (l.reg == "0150") {
      // A participant of Brazil has its CNPJ or its CPF (fields 05 and 06 of both layouts).
      const std::string_view pais = Campo(l, "COD_PAIS");
      if ((pais == "1058" || pais == "01058") && Campo(l, "CNPJ").empty() && Campo(l, "CPF").empty())
        Falhar(l, "CNPJ", "obrigatorio", "participante do Brasil sem CNPJ e sem CPF");
    } else if (l.reg == "0190" && FLeiaute.Tipo() == TipoArquivo::Contribuicoes) {
      // EFD Contribuições wants a description, not the unit's code again.
      const std::string_view unid = Campo(l, "UNID");
      if (!unid.empty() && unid == Campo(l, "DESCR"))
        Falhar(l, "DESCR", "obrigatorio", "descrição igual ao código da unidade \"" + std::string(unid) + "\"");
    }
  }

  // EFD Contribuições C100, fields 10 and 11: the issue date or the entry or exit date lies in the period, either
  // one (a document issued on the period's last day and received on the next one is of either month); the entry
  // or exit date is not before the issue date, and an entry has it.
  void DatasDoC100(const Linha& l) {
    const std::string_view textoEmissao = Campo(l, "DT_DOC"), textoEntradaSaida = Campo(l, "DT_E_S");
    if (Campo(l, "IND_OPER") == "0" && !Cancelado(Campo(l, "COD_SIT")) && textoEntradaSaida.empty())
      Falhar(l, "DT_E_S", "obrigatorio", "campo obrigatório vazio numa entrada");
    const int emissao = LerData(textoEmissao), entradaSaida = LerData(textoEntradaSaida);
    // A date that is not one is named by the check of dates.
    if ((!textoEmissao.empty() && !emissao) || (!textoEntradaSaida.empty() && !entradaSaida)) return;
    const auto noPeriodo = [this](int d) { return d >= FIni && d <= FFim; };
    if ((emissao || entradaSaida) && !(emissao && noPeriodo(emissao)) && !(entradaSaida && noPeriodo(entradaSaida))) {
      std::string datas;
      if (emissao) datas = "emissão " + TextoData(emissao);
      if (entradaSaida)
        datas += (datas.empty() ? "" : ", ") + std::string("entrada ou saída ") + TextoData(entradaSaida);
      Falhar(l, "DT_DOC", "periodo",
             "nenhuma das datas (" + datas + ") está no período " + TextoData(FIni) + " a " + TextoData(FFim) +
                 "; o validador quer a de emissão ou a de entrada ou saída nele");
    }
  }

  // Both guides (C100 fields 10 and 11): a document does not come in or go out before it is issued.
  void EntradaSaidaAntesDaEmissao(const Linha& l) {
    const int emissao = LerData(Campo(l, "DT_DOC")), entradaSaida = LerData(Campo(l, "DT_E_S"));
    if (emissao && entradaSaida && entradaSaida < emissao)
      Falhar(l, "DT_E_S", "data",
             "data de entrada ou saída " + TextoData(entradaSaida) + " anterior à de emissão " + TextoData(emissao));
  }

  // The access key of an NF-e or NFC-e: required of the issuer's own documents, and in EFD ICMS/IPI of third
  // parties' from 2012; a void number (05) has none. EFD Contribuições asks a third party's from April 2012 too,
  // but its validator takes an entry without it (the guide's validation of C100 field 09 calls it optional
  // there). A key given names the document's model and number.
  void ChaveDaNFe(const Linha& l) {
    const std::string_view modelo = Campo(l, "COD_MOD"), chave = Campo(l, "CHV_NFE");
    if ((modelo != "55" && modelo != "65") || Campo(l, "COD_SIT") == "05") return;
    if (chave.empty()) {
      const bool terceiros = Campo(l, "IND_EMIT") == "1";
      const bool exigida = !terceiros || (FLeiaute.Tipo() == TipoArquivo::IcmsIpi && FVersao >= 5);
      if (exigida) Falhar(l, "CHV_NFE", "obrigatorio", "NF-e ou NFC-e sem a chave de acesso");
      return;
    }
    if (chave.size() != 44 || !Digitos(chave)) return;  // the size check reports it
    const std::string_view numero = Campo(l, "NUM_DOC");
    if (chave.substr(20, 2) != modelo)
      Falhar(l, "CHV_NFE", "chave_acesso", "a chave é de um documento modelo " + std::string(chave.substr(20, 2)));
    else if (Digitos(numero) && std::stoll(std::string(chave.substr(25, 9))) != std::stoll(std::string(numero)))
      Falhar(l, "CHV_NFE", "chave_acesso",
             "a chave é do número " + std::to_string(std::stoll(std::string(chave.substr(25, 9)))) + ", não " +
                 std::string(numero));
  }

  // The check digit of every 44-digit access key (NF-e, NFC-e, CT-e, CF-e, NF3e): modulo 11, weights 2 to 9.
  void DigitoDaChave(const Linha& l, const conferencia::Campo& c, std::string_view v) {
    if (c.tamanho != 44 || v.size() != 44 || !Digitos(v)) return;
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i) {
      soma += (v[size_t(i)] - '0') * peso;
      peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11, digito = resto < 2 ? 0 : 11 - resto;
    if (v[43] - '0' != digito)
      Falhar(l, c.nome, "chave_acesso", "chave " + std::string(v) + " com dígito verificador errado (esperado " +
                                            std::to_string(digito) + ")");
  }

  // --- blocks: openers, closers, presence -----------------------------------------------------------------------
  void Blocos() {
    struct Bloco {
      int abertura = -1, fecho = -1, linhas = 0, dados = 0;
    };
    std::map<char, Bloco> blocos;
    std::string ordem;
    for (size_t k = 0; k < FLinhas.size(); ++k) {
      const Linha& l = FLinhas[k];
      if (l.reg.size() != 4) continue;
      const char b = l.reg[0];
      if (!blocos.count(b)) ordem += b;
      Bloco& x = blocos[b];
      ++x.linhas;
      if (l.reg.substr(1) == "001") x.abertura = int(k);
      else if (l.reg.substr(1) == "990") x.fecho = int(k);
      else if (l.reg != "0000" && l.reg != "9999") ++x.dados;
    }
    for (char b : BlocosObrigatorios())
      if (!blocos.count(b) || blocos[b].abertura < 0 || blocos[b].fecho < 0)
        Falhar(0, std::string(1, b) + "001", "", "blocos",
               std::string("bloco ") + b + " ausente: a versão " + Versao() + " exige " + b + "001 e " + b + "990");
    for (char b : ordem) {
      const Bloco& x = blocos[b];
      const std::string abre = std::string(1, b) + "001";
      if (x.abertura >= 0) {
        const Linha& a = FLinhas[size_t(x.abertura)];
        const std::string_view ind = a.campos.empty() ? std::string_view() : std::string_view(a.campos[0]);
        const char* esperado = x.dados > 0 ? "0" : "1";
        if (ind != esperado)
          Falhar(a, a.forma && !a.forma->campos.empty() ? a.forma->campos[0].nome : "IND_MOV", "abertura",
                 std::string("indicador ") + std::string(ind) + " mas o bloco " + (x.dados > 0 ? "tem" : "não tem") +
                     " registros (esperado " + esperado + ")");
      }
      if (b == '9') continue;  // 9990 counts block 9 (Bloco9)
      if (x.fecho >= 0) {
        const Linha& f = FLinhas[size_t(x.fecho)];
        const std::string_view qtd = f.campos.empty() ? std::string_view() : std::string_view(f.campos[0]);
        if (qtd != std::to_string(x.linhas))
          Falhar(f, f.forma && !f.forma->campos.empty() ? f.forma->campos[0].nome : "", "fechamento",
                 "informa " + std::string(qtd) + " linhas; o bloco " + std::string(1, b) + " tem " +
                     std::to_string(x.linhas));
      }
    }
  }

  std::string BlocosObrigatorios() const {
    if (FLeiaute.Tipo() == TipoArquivo::Contribuicoes) return "0ACDFM19";
    std::string b = "0";
    if (FVersao >= 13) b += 'B';
    b += "CDE";
    if (FVersao >= 4) b += 'G';
    b += 'H';
    if (FVersao >= 10) b += 'K';
    return b + "19";
  }

  // --- block 9 -------------------------------------------------------------------------------------------------
  void Bloco9() {
    std::map<std::string, int> contagem;
    int linhas9 = 0;
    for (const Linha& l : FLinhas) {
      if (l.reg.size() != 4) continue;
      ++contagem[l.reg];
      if (l.reg[0] == '9') ++linhas9;
    }
    FResultado.registros = contagem;
    std::map<std::string, int> lancados;
    for (const Linha& l : FLinhas) {
      if (l.reg == "9900" && l.campos.size() >= 2) {
        const std::string reg(l.campos[0]);
        if (++lancados[reg] == 2) Falhar(l, "REG_BLC", "9900", "registro " + reg + " lançado duas vezes no 9900");
        const auto it = contagem.find(reg);
        const int real = it == contagem.end() ? 0 : it->second;
        if (l.campos[1] != std::to_string(real))
          Falhar(l, "QTD_REG_BLC", "9900",
                 "registro " + reg + ": informa " + std::string(l.campos[1]) + " linhas; o arquivo tem " +
                     std::to_string(real));
      } else if (l.reg == "9990" && !l.campos.empty() && l.campos[0] != std::to_string(linhas9)) {
        Falhar(l, "QTD_LIN_9", "9990",
               "informa " + std::string(l.campos[0]) + " linhas; o bloco 9 tem " + std::to_string(linhas9));
      } else if (l.reg == "9999" && !l.campos.empty() && l.campos[0] != std::to_string(FLinhas.size())) {
        Falhar(l, "QTD_LIN", "9999",
               "informa " + std::string(l.campos[0]) + " linhas; o arquivo tem " + std::to_string(FLinhas.size()));
      }
    }
    int ultima9900 = 0;
    for (const Linha& l : FLinhas)
      if (l.reg == "9900") ultima9900 = l.numero;
    for (const auto& [reg, n] : contagem)
      if (!lancados.count(reg))
        Falhar(ultima9900, "9900", "REG_BLC", "9900",
               "registro " + reg + " (" + std::to_string(n) + " linhas) sem lançamento no 9900");
    if (FLinhas.back().reg != "9999") Falhar(FLinhas.back(), "", "ordem", "o arquivo não termina pelo registro 9999");
  }

  // --- codes that point to block 0 ----------------------------------------------------------------------------
  void Referencias() {
    // Codes of block 0, with their line.
    std::map<std::string, std::map<std::string, int>> codigos;  // target register -> code -> index of line
    for (size_t k = 0; k < FLinhas.size(); ++k) {
      const Linha& l = FLinhas[k];
      if (l.reg.size() != 4 || l.reg[0] != '0' || !l.forma) continue;
      if (l.reg != "0150" && l.reg != "0190" && l.reg != "0200" && l.reg != "0400" && l.reg != "0450" &&
          l.reg != "0460" && l.reg != "0500")
        continue;
      const char* nome = CampoCodigo(l.reg);
      const std::string codigo(Campo(l, nome));
      if (codigo.empty()) continue;
      codigos[l.reg].emplace(codigo, int(k));  // a code given twice is refused by Chaves
    }
    const auto& refs = FLeiaute.Tipo() == TipoArquivo::IcmsIpi ? ReferenciasIcmsIpi() : ReferenciasContribuicoes();
    // Looked up once per line: by the line's register definition, not by its code.
    std::unordered_map<const DefRegistro*, std::vector<const Referencia*>> porRegistro;
    for (const Referencia& r : refs)
      if (const DefRegistro* def = FLeiaute.Registro(r.reg)) porRegistro[def].push_back(&r);
    std::map<std::string, std::unordered_set<std::string>> usados;  // target register -> codes referred to
    for (const Linha& l : FLinhas) {
      if (!l.forma) continue;
      const auto daLinha = porRegistro.find(l.def);
      if (daLinha == porRegistro.end()) continue;
      for (const Referencia* r : daLinha->second) {
        const std::string codigo(Campo(l, r->campo));
        if (codigo.empty()) continue;
        usados[r->alvo].insert(codigo);
        const auto alvo = codigos.find(r->alvo);
        if (alvo == codigos.end() || !alvo->second.count(codigo))
          Falhar(l, r->campo, "referencia",
                 "código " + codigo + " não está no registro " + r->alvo + " do bloco 0");
      }
    }
    // Block 0 holds only what the file refers to (the chart of accounts may hold more).
    for (const auto& [alvo, mapa] : codigos) {
      if (alvo == "0500") continue;
      const auto usadosDoAlvo = usados.find(alvo);
      for (const auto& [codigo, indice] : mapa)
        if (usadosDoAlvo == usados.end() || !usadosDoAlvo->second.count(codigo))
          Falhar(FLinhas[size_t(indice)], CampoCodigo(alvo), "sem_referencia",
                 "código " + codigo + " do registro " + alvo + " não é usado por nenhum registro do arquivo");
    }
  }

  // --- keys: what identifies a register among its siblings -----------------------------------------------------
  // A line whose key (the layout's fields that identify it under its parent) was given before under the same
  // parent is refused, naming the key and the earlier line. Rates and other numbers compare by value.
  void Chaves() {
    std::map<std::tuple<int, std::string, std::string>, int> vistas;  // parent, register, key -> line number
    for (const Linha& l : FLinhas) {
      if (!l.forma || l.def->chave.empty() || l.campos.size() < l.forma->campos.size()) continue;
      std::string chave, nomes;
      for (const std::string& c : l.def->chave) {
        const int i = l.forma->Indice(c);
        if (i < 0) continue;  // a key field the version does not have
        std::string v(Campo(l, c));
        Valor x;
        if (l.forma->campos[size_t(i)].numero && LerNumero(v, x)) v = TextoValor(x);
        if (!chave.empty()) chave += '/';
        chave += v;
        if (!nomes.empty()) nomes += ", ";
        nomes += c;
      }
      const auto [anterior, nova] = vistas.emplace(std::make_tuple(l.pai, l.reg, chave), l.numero);
      if (!nova)
        Falhar(l, l.def->chave.front(), "chave",
               "registro " + l.reg + " repetido com a mesma chave (" + nomes + "): " + chave + ", já na linha " +
                   std::to_string(anterior->second));
    }
  }

  // --- EFD ICMS/IPI sums ---------------------------------------------------------------------------------------
  std::vector<const Linha*> Filhos(const Linha& l, std::string_view reg) const {
    std::vector<const Linha*> r;
    for (int f = l.primeiroFilho; f >= 0; f = FLinhas[size_t(f)].proximoIrmao)
      if (FLinhas[size_t(f)].reg == reg) r.push_back(&FLinhas[size_t(f)]);
    return r;
  }
  const Linha* Pai(const Linha& l) const { return l.pai >= 0 ? &FLinhas[size_t(l.pai)] : nullptr; }

  void Comparar(const Linha& l, const char* campo, Valor informado, Valor calculado, const std::string& regra,
                const std::string& origem, Valor tolerancia = 0) {
    const Valor diferenca = informado > calculado ? informado - calculado : calculado - informado;
    if (diferenca > tolerancia)
      Falhar(l, campo, regra, "informa " + TextoValor(informado) + "; " + origem + " dá " + TextoValor(calculado));
  }

  // Every document that is not cancelled, denied or voided has its analytic registers; C190 of a document
  // against its items (C170), and the document's tax totals against its C190.
  void ConferirC190() {
    static const std::map<std::string, std::string> kAnaliticoDe = {
        {"C100", "C190"}, {"C500", "C590"}, {"C800", "C850"}, {"C860", "C890"}, {"D100", "D190"}, {"D500", "D590"}};
    for (const Linha& doc : FLinhas) {
      const auto a = kAnaliticoDe.find(doc.reg);
      if (a == kAnaliticoDe.end() || !doc.forma) continue;
      const std::string_view situacao = Campo(doc, "COD_SIT");
      if (Cancelado(situacao) || (doc.reg == "C800" && situacao == "02")) continue;
      if (Filhos(doc, a->second).empty())
        Falhar(doc, "", a->second, "documento sem registro analítico " + a->second);
    }
    static const char* const kSomas[] = {"VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_IPI"};
    for (const Linha& doc : FLinhas) {
      if (doc.reg != "C100" || !doc.forma) continue;
      const auto itens = Filhos(doc, "C170");
      const auto analiticos = Filhos(doc, "C190");
      const auto chave = [](const Linha& l) {
        return std::string(Campo(l, "CST_ICMS")) + "/" + std::string(Campo(l, "CFOP")) + "/" +
               TextoValor(Numero(l, "ALIQ_ICMS"));
      };
      if (!itens.empty()) {
        std::map<std::string, std::map<std::string, Valor>> somaItens;
        std::map<std::string, const Linha*> primeiroItem;
        for (const Linha* i : itens) {
          const std::string k = chave(*i);
          primeiroItem.emplace(k, i);
          for (const char* c : kSomas) somaItens[k][c] += Numero(*i, c);
        }
        std::set<std::string> comC190;
        for (const Linha* a : analiticos) {
          const std::string k = chave(*a);
          comC190.insert(k);
          const auto s = somaItens.find(k);
          if (s == somaItens.end()) {
            Falhar(*a, "CST_ICMS", "C190", "CST/CFOP/alíquota " + k + " sem item C170 no documento");
            continue;
          }
          for (const char* c : kSomas) Comparar(*a, c, Numero(*a, c), s->second[c], "C190", "a soma dos C170 " + k);
        }
        for (const auto& [k, i] : primeiroItem)
          if (!comC190.count(k)) Falhar(*i, "CST_ICMS", "C190", "CST/CFOP/alíquota " + k + " sem registro C190");
      }
      // Fields 21 to 25 against the C190 sums; VL_DOC against VL_OPR draws only a warning of the validator.
      if (!analiticos.empty()) {
        std::map<std::string, Valor> soma;
        for (const Linha* a : analiticos)
          for (const char* c : kSomas) soma[c] += Numero(*a, c);
        for (const char* c : kSomas) Comparar(doc, c, Numero(doc, c), soma[c], "C100", "a soma dos C190");
      }
    }
  }

  // The date by which a document counts in the assessment: entry or exit for invoices, acquisition or service for
  // transport and communication, the day of a reduction Z or coupon.
  int DataDaApuracao(const Linha& doc) const {
    for (const char* c : {"DT_E_S", "DT_A_P", "DT_DOC"})
      if (TemCampo(doc, c) && !Campo(doc, c).empty()) return LerData(Campo(doc, c));
    return 0;
  }

  // E110 against the file's analytic registers, its own balance, its adjustments and its obligations (E116).
  void ConferirE110() {
    // Analytic registers: VL_ICMS of each, entries credit, exits debit. A cancelled, denied or voided document
    // books nothing, an extemporaneous one (01, 07) is not of this assessment, nor one dated outside the period.
    static const std::set<std::string> kAnaliticos = {"C190", "C320", "C390", "C490", "C590", "C690", "C790",
                                                      "C850", "C890", "D190", "D590", "D690", "D696"};
    Valor debitos = 0, creditos = 0;
    bool ajustesDocumento = false;
    for (const Linha& l : FLinhas) {
      if (l.reg == "C197" || l.reg == "D197" || l.reg == "C597" || l.reg == "D737") ajustesDocumento = true;
      if (!kAnaliticos.count(l.reg) || !l.forma) continue;
      if (const Linha* doc = Pai(l)) {
        const std::string_view situacao = TemCampo(*doc, "COD_SIT") ? Campo(*doc, "COD_SIT") : std::string_view();
        if (Cancelado(situacao) || situacao == "01" || situacao == "07") continue;
        const int data = DataDaApuracao(*doc);
        if (data && (data < FIni || data > FFim)) continue;
      }
      const std::string_view cfop = Campo(l, "CFOP");
      const Valor icms = Numero(l, "VL_ICMS");
      if (cfop == "1605") debitos += icms;
      else if (cfop == "5605") creditos += icms;
      else if (!cfop.empty() && cfop[0] >= '5' && cfop[0] <= '7') debitos += icms;
      else if (!cfop.empty() && cfop[0] >= '1' && cfop[0] <= '3') creditos += icms;
    }
    std::vector<const Linha*> apuracoes;
    bool temE100 = false;
    for (const Linha& l : FLinhas) {
      temE100 |= l.reg == "E100";
      if (l.reg == "E110" && l.forma && l.campos.size() >= l.forma->campos.size()) apuracoes.push_back(&l);
    }
    if (!temE100) Falhar(0, "E100", "", "E110", "apuração do ICMS (E100 e E110) ausente");
    if (apuracoes.size() == 1) {
      const Linha& e = *apuracoes.front();
      Comparar(e, "VL_TOT_DEBITOS", Numero(e, "VL_TOT_DEBITOS"), debitos, "E110",
               "a soma de VL_ICMS das saídas nos registros analíticos");
      Comparar(e, "VL_TOT_CREDITOS", Numero(e, "VL_TOT_CREDITOS"), creditos, "E110",
               "a soma de VL_ICMS das entradas nos registros analíticos");
      if (!ajustesDocumento) {
        Comparar(e, "VL_AJ_DEBITOS", Numero(e, "VL_AJ_DEBITOS"), 0, "E110", "o arquivo sem C197/D197");
        Comparar(e, "VL_AJ_CREDITOS", Numero(e, "VL_AJ_CREDITOS"), 0, "E110", "o arquivo sem C197/D197");
      }
    } else if (apuracoes.size() > 1) {
      Valor d = 0, c = 0;
      for (const Linha* e : apuracoes) {
        d += Numero(*e, "VL_TOT_DEBITOS");
        c += Numero(*e, "VL_TOT_CREDITOS");
      }
      Comparar(*apuracoes.front(), "VL_TOT_DEBITOS", d, debitos, "E110",
               "(somados os E110) a soma de VL_ICMS das saídas nos registros analíticos");
      Comparar(*apuracoes.front(), "VL_TOT_CREDITOS", c, creditos, "E110",
               "(somados os E110) a soma de VL_ICMS das entradas nos registros analíticos");
    }
    for (const Linha* p : apuracoes) {
      const Linha& e = *p;
      const Valor deb = Numero(e, "VL_TOT_DEBITOS") + Numero(e, "VL_AJ_DEBITOS") + Numero(e, "VL_TOT_AJ_DEBITOS") +
                        Numero(e, "VL_ESTORNOS_CRED");
      const Valor cred = Numero(e, "VL_TOT_CREDITOS") + Numero(e, "VL_AJ_CREDITOS") +
                         Numero(e, "VL_TOT_AJ_CREDITOS") + Numero(e, "VL_ESTORNOS_DEB") +
                         Numero(e, "VL_SLD_CREDOR_ANT");
      Comparar(e, "VL_SLD_APURADO", Numero(e, "VL_SLD_APURADO"), std::max<Valor>(0, deb - cred), "E110",
               "débitos menos créditos");
      Comparar(e, "VL_SLD_CREDOR_TRANSPORTAR", Numero(e, "VL_SLD_CREDOR_TRANSPORTAR"), std::max<Valor>(0, cred - deb),
               "E110", "créditos menos débitos");
      const Valor recolher = Numero(e, "VL_SLD_APURADO") - Numero(e, "VL_TOT_DED");
      if (recolher < 0)
        Falhar(e, "VL_TOT_DED", "E110", "deduções maiores que o saldo apurado");
      Comparar(e, "VL_ICMS_RECOLHER", Numero(e, "VL_ICMS_RECOLHER"), std::max<Valor>(0, recolher), "E110",
               "saldo apurado menos deduções");
      // Adjustments of the assessment (E111) by the fourth character of their code.
      std::map<char, Valor> ajustes;
      for (const Linha* a : Filhos(e, "E111")) {
        const std::string_view cod = Campo(*a, "COD_AJ_APUR");
        if (cod.size() >= 4 && cod[2] == '0') ajustes[cod[3]] += Numero(*a, "VL_AJ_APUR");
      }
      Comparar(e, "VL_TOT_AJ_DEBITOS", Numero(e, "VL_TOT_AJ_DEBITOS"), ajustes['0'], "E110", "a soma dos E111 (outros débitos)");
      Comparar(e, "VL_ESTORNOS_CRED", Numero(e, "VL_ESTORNOS_CRED"), ajustes['1'], "E110", "a soma dos E111 (estornos de créditos)");
      Comparar(e, "VL_TOT_AJ_CREDITOS", Numero(e, "VL_TOT_AJ_CREDITOS"), ajustes['2'], "E110", "a soma dos E111 (outros créditos)");
      Comparar(e, "VL_ESTORNOS_DEB", Numero(e, "VL_ESTORNOS_DEB"), ajustes['3'], "E110", "a soma dos E111 (estornos de débitos)");
      // What is owed is listed in the obligations (E116).
      const auto obrigacoes = Filhos(e, "E116");
      const Valor devido = Numero(e, "VL_ICMS_RECOLHER") + Numero(e, "DEB_ESP");
      Valor soma = 0;
      for (const Linha* o : obrigacoes) soma += Numero(*o, "VL_OR");
      // A missing obligation is the E116's own field, on the line of the E110 that owes it.
      if (obrigacoes.empty() && devido > 0) {
        if (Falha* f = Falhar(e.numero, "E116", "VL_OR", "E116",
                              "ICMS a recolher " + TextoValor(devido) + " sem obrigação E116"))
          Identificar(e, *f);
      }
      else if (!obrigacoes.empty())
        Comparar(*obrigacoes.front(), "VL_OR", soma, devido, "E116", "VL_ICMS_RECOLHER + DEB_ESP do E110");
    }
  }

  // E210's returns (VL_DEVOL_ST) against the documents: the ST of the C190 of the returns of goods sold with ST, of
  // the documents of its E200's state dated in its period (entry or exit, else issue). A document is of the state of
  // its C105, else of its participant's municipality, else of the company's; a cancelled, denied or voided one books
  // nothing.
  void ConferirE210() {
    static const std::set<std::string, std::less<>> kDevolucoes = {
        "1410", "1411", "1414", "1415", "1660", "1661", "1662", "2410", "2411", "2414", "2415", "2660", "2661", "2662"};
    struct Devolucao {
      std::string uf;
      int data;
      Valor st;
    };
    std::vector<Devolucao> devolucoes;
    std::map<std::string_view, std::string, std::less<>> ufDoParticipante;
    for (const Linha& l : FLinhas) {
      if (l.reg == "0150" && l.forma) ufDoParticipante[Campo(l, "COD_PART")] = UFDoMunicipio(Campo(l, "COD_MUN"));
      if (l.reg != "C190" || !l.forma || !kDevolucoes.count(Campo(l, "CFOP"))) continue;
      const Linha* doc = Pai(l);
      if (!doc || Cancelado(Campo(*doc, "COD_SIT"))) continue;
      std::string uf;
      if (const auto c105 = Filhos(*doc, "C105"); !c105.empty()) uf = Campo(*c105.front(), "UF");
      if (const auto p = ufDoParticipante.find(Campo(*doc, "COD_PART")); uf.empty() && p != ufDoParticipante.end())
        uf = p->second;
      if (uf.empty()) uf = Campo(FLinhas.front(), "UF");
      devolucoes.push_back({uf, DataDaApuracao(*doc), Numero(l, "VL_ICMS_ST")});
    }
    for (const Linha& e200 : FLinhas) {
      if (e200.reg != "E200" || !e200.forma) continue;
      const std::string uf(Campo(e200, "UF"));
      // A date the period check refuses gives way to the file's.
      int ini = LerData(Campo(e200, "DT_INI")), fim = LerData(Campo(e200, "DT_FIN"));
      if (!ini) ini = FIni;
      if (!fim) fim = FFim;
      Valor soma = 0;
      for (const Devolucao& d : devolucoes)
        if (d.uf == uf && (!d.data || (d.data >= ini && d.data <= fim))) soma += d.st;
      for (const Linha* e210 : Filhos(e200, "E210")) {
        Comparar(*e210, "VL_DEVOL_ST", Numero(*e210, "VL_DEVOL_ST"), soma, "E210",
                 "a soma de VL_ICMS_ST dos C190 de devolução com ST (CFOP 1410, 1411, 1414, 1415, 1660, 1661, 1662, "
                 "2410, 2411, 2414, 2415, 2660, 2661 e 2662) dos documentos de " + uf + " de " + TextoData(ini) +
                     " a " + TextoData(fim));
        ConferirSaldoE210(*e210);
      }
    }
  }

  // E210's balance by the guide's expressions of fields 11, 13 and 14: the debits (retention, other debits, debit
  // adjustments) less the credits (previous balance, returns, refunds, other credits, credit adjustments).
  void ConferirSaldoE210(const Linha& e) {
    if (!e.forma || e.campos.size() < e.forma->campos.size()) return;
    const Valor debitos = Numero(e, "VL_RETENCAO_ST") + Numero(e, "VL_OUT_DEB_ST") + Numero(e, "VL_AJ_DEBITOS_ST");
    const Valor creditos = Numero(e, "VL_SLD_CRED_ANT_ST") + Numero(e, "VL_DEVOL_ST") + Numero(e, "VL_RESSARC_ST") +
                           Numero(e, "VL_OUT_CRED_ST") + Numero(e, "VL_AJ_CREDITOS_ST");
    const Valor deducoes = Numero(e, "VL_DEDUCOES_ST");
    Comparar(e, "VL_SLD_DEV_ANT_ST", Numero(e, "VL_SLD_DEV_ANT_ST"), std::max<Valor>(0, debitos - creditos), "E210",
             "os débitos (VL_RETENCAO_ST, VL_OUT_DEB_ST, VL_AJ_DEBITOS_ST) menos os créditos (VL_SLD_CRED_ANT_ST, "
             "VL_DEVOL_ST, VL_RESSARC_ST, VL_OUT_CRED_ST, VL_AJ_CREDITOS_ST), ou zero");
    Comparar(e, "VL_ICMS_RECOL_ST", Numero(e, "VL_ICMS_RECOL_ST"),
             Numero(e, "VL_SLD_DEV_ANT_ST") - deducoes, "E210", "VL_SLD_DEV_ANT_ST menos VL_DEDUCOES_ST");
    Comparar(e, "VL_SLD_CRED_ST_TRANSPORTAR", Numero(e, "VL_SLD_CRED_ST_TRANSPORTAR"),
             std::max<Valor>(0, creditos + deducoes - debitos), "E210",
             "os créditos e as deduções (VL_DEDUCOES_ST) menos os débitos, ou zero");
  }

  // E520 against its E510 consolidation and its own balance: the guide's debits are the E510 of CFOP 5 and 6 (an
  // export, CFOP 7, is immune from IPI), its credits those of CFOP 1, 2 and 3.
  void ConferirE520() {
    for (const Linha& apur : FLinhas) {
      if (apur.reg != "E500") continue;
      const auto e520 = Filhos(apur, "E520");
      if (e520.empty()) {
        Falhar(apur, "", "E520", "apuração do IPI sem registro E520");
        continue;
      }
      const Linha& e = *e520.front();
      Valor deb = 0, cred = 0;
      for (const Linha* c : Filhos(apur, "E510")) {
        const std::string_view cfop = Campo(*c, "CFOP");
        if (!cfop.empty() && (cfop[0] == '5' || cfop[0] == '6')) deb += Numero(*c, "VL_IPI");
        else if (!cfop.empty() && cfop[0] >= '1' && cfop[0] <= '3') cred += Numero(*c, "VL_IPI");
      }
      Comparar(e, "VL_DEB_IPI", Numero(e, "VL_DEB_IPI"), deb, "E520",
               "a soma de VL_IPI dos E510 de saída de CFOP 5 e 6");
      Comparar(e, "VL_CRED_IPI", Numero(e, "VL_CRED_IPI"), cred, "E520", "a soma de VL_IPI dos E510 de entrada");
      const Valor saldo = Numero(e, "VL_DEB_IPI") + Numero(e, "VL_OD_IPI") - Numero(e, "VL_SD_ANT_IPI") -
                          Numero(e, "VL_CRED_IPI") - Numero(e, "VL_OC_IPI");
      Comparar(e, "VL_SD_IPI", Numero(e, "VL_SD_IPI"), std::max<Valor>(0, saldo), "E520", "débitos menos créditos");
      Comparar(e, "VL_SC_IPI", Numero(e, "VL_SC_IPI"), std::max<Valor>(0, -saldo), "E520", "créditos menos débitos");
    }
  }

  // --- EFD ICMS/IPI block E against its documents: the IPI ---------------------------------------------------------
  // The assessment of the IPI the file owes by the company's activity, the items it consolidates, its consolidation
  // (E510) against the documents' analytic rows (C190), and its adjustments (E530) against E520 and their documents
  // (E531).
  void ConferirIPI() {
    std::vector<const Linha*> apuracoes;
    for (const Linha& l : FLinhas)
      if (l.reg == "E500") apuracoes.push_back(&l);
    ConferirAtividadeIPI(apuracoes);
    ConferirCSTDoIPI();
    if (apuracoes.empty()) return;
    ConferirE510ContraC190(apuracoes);
    for (const Linha* apur : apuracoes)
      for (const Linha* e520 : Filhos(*apur, "E520")) ConferirAjustesIPI(*e520);
  }

  // An industry (0000 IND_ATIV 0) assesses the IPI every period, with or without operations; any other company
  // gives no E500.
  void ConferirAtividadeIPI(const std::vector<const Linha*>& apuracoes) {
    const std::string_view atividade = Campo(FLinhas.front(), "IND_ATIV");
    if (atividade == "0" && apuracoes.empty())
      Falhar(0, "E500", "", "E500",
             "apuração do IPI (E500 e E520) ausente: o registro 0000 declara estabelecimento industrial (IND_ATIV 0)");
    if (atividade == "1")
      for (const Linha* a : apuracoes)
        Falhar(*a, "", "E500",
               "apuração do IPI de estabelecimento que o registro 0000 não declara industrial (IND_ATIV 1)");
  }

  // An IPI taxpayer (0000 IND_ATIV 0) gives the CST_IPI of each item that carries IPI (C170 field 20): E510
  // consolidates the items by CFOP and CST_IPI, and one without it is left out, so its document's C190 and E510
  // differ. One failure an item, of a document not cancelled, denied or voided, as the E510 rule books them.
  void ConferirCSTDoIPI() {
    if (Campo(FLinhas.front(), "IND_ATIV") != "0") return;
    for (const Linha& l : FLinhas) {
      if (l.reg != "C170" || !l.forma || l.campos.size() < l.forma->campos.size() || !Campo(l, "CST_IPI").empty())
        continue;
      if (const Linha* doc = Pai(l); doc && Cancelado(Campo(*doc, "COD_SIT"))) continue;
      const Valor base = Numero(l, "VL_BC_IPI"), ipi = Numero(l, "VL_IPI");
      if (base == 0 && ipi == 0) continue;
      Falhar(l, "CST_IPI", "cst_ipi",
             "item com IPI (VL_BC_IPI " + TextoValor(base) + ", VL_IPI " + TextoValor(ipi) +
                 ") sem CST_IPI, que o contribuinte do IPI (IND_ATIV 0) informa e pelo qual o E510 consolida o item");
    }
  }

  // The IPI of the exits (CFOP 5, 6 and 7) and of the entries (CFOP 1, 2 and 3) consolidated in E510 against that of
  // the C190 of every document but a cancelled, denied or voided one (which books nothing), side by side, on the
  // first E500; the CFOPs whose sums differ are named.
  void ConferirE510ContraC190(const std::vector<const Linha*>& apuracoes) {
    enum Lado { Entrada, Saida, Nenhum };
    const auto lado = [](std::string_view cfop) {
      if (!cfop.empty() && cfop[0] >= '5' && cfop[0] <= '7') return Saida;
      if (!cfop.empty() && cfop[0] >= '1' && cfop[0] <= '3') return Entrada;
      return Nenhum;
    };
    // Per side, per CFOP: the E510 sum and the C190 sum.
    std::map<std::string, std::pair<Valor, Valor>> porCfop[2];
    Valor e510[2] = {0, 0}, c190[2] = {0, 0};
    for (const Linha* apur : apuracoes)
      for (const Linha* c : Filhos(*apur, "E510")) {
        const Lado l = lado(Campo(*c, "CFOP"));
        if (l == Nenhum) continue;
        e510[l] += Numero(*c, "VL_IPI");
        porCfop[l][std::string(Campo(*c, "CFOP"))].first += Numero(*c, "VL_IPI");
      }
    for (const Linha& a : FLinhas) {
      if (a.reg != "C190" || !a.forma) continue;
      if (const Linha* doc = Pai(a); doc && TemCampo(*doc, "COD_SIT") && Cancelado(Campo(*doc, "COD_SIT"))) continue;
      const Lado l = lado(Campo(a, "CFOP"));
      if (l == Nenhum) continue;
      c190[l] += Numero(a, "VL_IPI");
      porCfop[l][std::string(Campo(a, "CFOP"))].second += Numero(a, "VL_IPI");
    }
    const Linha& primeira = *apuracoes.front();
    for (const Lado l : {Saida, Entrada}) {
      if (e510[l] == c190[l]) continue;
      const std::string nome = l == Saida ? "saída (CFOP 5, 6 e 7)" : "entrada (CFOP 1, 2 e 3)";
      std::string cfops;
      int n = 0;
      for (const auto& [cfop, somas] : porCfop[l]) {
        if (somas.first == somas.second) continue;
        if (++n > 5) {
          cfops += "; ...";
          break;
        }
        cfops += (n > 1 ? "; CFOP " : "CFOP ") + cfop + ": E510 " + TextoValor(somas.first) + ", C190 " +
                 TextoValor(somas.second);
      }
      if (Falha* f = Falhar(primeira.numero, "E510", "VL_IPI", "E510",
                            "os E510 de " + nome + " somam VL_IPI " + TextoValor(e510[l]) + "; os C190 de " + nome +
                                " somam " + TextoValor(c190[l]) + " (" + cfops + ")"))
        Identificar(primeira, *f);
    }
  }

  // E520's other debits and credits are its adjustments (E530) of that kind; an adjustment of a document fiscal
  // (IND_DOC 3) names its documents (E531), and only such an adjustment does.
  void ConferirAjustesIPI(const Linha& e520) {
    Valor debitos = 0, creditos = 0;
    for (const Linha* a : Filhos(e520, "E530")) {
      const std::string_view tipo = Campo(*a, "IND_AJ");
      if (tipo == "0") debitos += Numero(*a, "VL_AJ");
      else if (tipo == "1") creditos += Numero(*a, "VL_AJ");
      const bool documento = Campo(*a, "IND_DOC") == "3";
      const auto documentos = Filhos(*a, "E531");
      if (documento && documentos.empty())
        Falhar(*a, "IND_DOC", "E530", "ajuste de documento fiscal (IND_DOC 3) sem os seus documentos (E531)");
      if (!documento)
        for (const Linha* d : documentos)
          Falhar(*d, "", "E531", "documento de um ajuste (E530) cuja origem não é documento fiscal (IND_DOC " +
                                     std::string(Campo(*a, "IND_DOC")) + ", não 3)");
    }
    Comparar(e520, "VL_OD_IPI", Numero(e520, "VL_OD_IPI"), debitos, "E520",
             "a soma de VL_AJ dos ajustes a débito (E530 de IND_AJ 0)");
    Comparar(e520, "VL_OC_IPI", Numero(e520, "VL_OC_IPI"), creditos, "E520",
             "a soma de VL_AJ dos ajustes a crédito (E530 de IND_AJ 1)");
  }

  void ConferirH005() {
    for (const Linha& h : FLinhas) {
      if (h.reg != "H005" || !h.forma) continue;
      Valor soma = 0;
      for (const Linha* i : Filhos(h, "H010")) soma += Numero(*i, "VL_ITEM");
      Comparar(h, "VL_INV", Numero(h, "VL_INV"), soma, "H005", "a soma de VL_ITEM dos H010");
    }
  }

  // Fuel: each day of an item (1300) and each of its tanks (1310) balances, the tanks add up to the item, and
  // the nozzles (1320) give what left each tank.
  void ConferirCombustiveis() {
    static const char* const kSomados[] = {"ESTQ_ABERT", "VOL_ENTR", "VOL_DISP", "VOL_SAIDAS", "ESTQ_ESCR",
                                           "FECH_FISICO"};
    const auto balanco = [this](const Linha& l) {
      const std::string regra = l.reg;
      Comparar(l, "VOL_DISP", Numero(l, "VOL_DISP"), Numero(l, "ESTQ_ABERT") + Numero(l, "VOL_ENTR"), regra,
               "ESTQ_ABERT + VOL_ENTR");
      Comparar(l, "ESTQ_ESCR", Numero(l, "ESTQ_ESCR"), Numero(l, "VOL_DISP") - Numero(l, "VOL_SAIDAS"), regra,
               "VOL_DISP - VOL_SAIDAS");
      const Valor diferenca = Numero(l, "ESTQ_ESCR") - Numero(l, "FECH_FISICO");
      Comparar(l, "VAL_AJ_PERDA", Numero(l, "VAL_AJ_PERDA"), std::max<Valor>(0, diferenca), regra,
               "ESTQ_ESCR - FECH_FISICO");
      Comparar(l, "VAL_AJ_GANHO", Numero(l, "VAL_AJ_GANHO"), std::max<Valor>(0, -diferenca), regra,
               "FECH_FISICO - ESTQ_ESCR");
    };
    for (const Linha& l : FLinhas) {
      if (!l.forma) continue;
      if (l.reg == "1300") {
        balanco(l);
        const auto tanques = Filhos(l, "1310");
        if (tanques.empty()) continue;
        for (const char* c : kSomados) {
          Valor soma = 0;
          for (const Linha* t : tanques) soma += Numero(*t, c);
          Comparar(l, c, Numero(l, c), soma, "1300", std::string("a soma dos 1310"));
        }
      } else if (l.reg == "1310") {
        balanco(l);
        Valor vendas = 0;
        for (const Linha* b : Filhos(l, "1320")) vendas += Numero(*b, "VOL_VENDAS");
        Comparar(l, "VOL_SAIDAS", Numero(l, "VOL_SAIDAS"), vendas, "1310", "a soma de VOL_VENDAS dos 1320");
      } else if (l.reg == "1320") {
        Comparar(l, "VOL_VENDAS", Numero(l, "VOL_VENDAS"),
                 Numero(l, "VAL_FECHA") - Numero(l, "VAL_ABERT") - Numero(l, "VOL_AFERI"), "1320",
                 "VAL_FECHA - VAL_ABERT - VOL_AFERI");
      }
    }
  }

  // The 0210 the layout admits: under an item in process (03) or finished (04), of a component other than that
  // item whose type is 00 to 05 or 10, with a quantity above zero.
  void ConferirConsumo() {
    std::map<std::string, std::string> tipos;  // item code -> TIPO_ITEM
    for (const Linha& l : FLinhas)
      if (l.reg == "0200" && l.forma) tipos.emplace(Campo(l, "COD_ITEM"), Campo(l, "TIPO_ITEM"));
    static const std::set<std::string> kProduzidos = {"03", "04"};
    static const std::set<std::string> kComponentes = {"00", "01", "02", "03", "04", "05", "10"};
    for (const Linha& l : FLinhas) {
      const Linha* item = Pai(l);
      if (l.reg != "0210" || !l.forma || !item || item->reg != "0200") continue;
      const std::string produzido(Campo(*item, "COD_ITEM")), tipo(Campo(*item, "TIPO_ITEM"));
      const std::string componente(Campo(l, "COD_ITEM_COMP"));
      if (!kProduzidos.count(tipo))
        Falhar(l, "", "0210", "consumo sob o item " + produzido + " de tipo " + tipo +
                                  "; o leiaute só admite o 0210 sob item em processo (03) ou acabado (04)");
      if (!componente.empty() && componente == produzido)
        Falhar(l, "COD_ITEM_COMP", "0210", "o componente é o próprio item " + produzido);
      else if (const auto t = tipos.find(componente); t != tipos.end() && !kComponentes.count(t->second))
        Falhar(l, "COD_ITEM_COMP", "0210", "componente " + componente + " de tipo " + t->second +
                                               "; o leiaute admite 00, 01, 02, 03, 04, 05 ou 10");
      Valor quantidade = 0;
      if (LerNumero(Campo(l, "QTD_COMP"), quantidade) && quantidade <= 0)
        Falhar(l, "QTD_COMP", "0210", "quantidade do componente " + std::string(Campo(l, "QTD_COMP")) +
                                          "; o leiaute a quer maior que zero");
    }
  }

  // Block 1 carries its 1010 in every file of the layouts that have it (from July 2012).
  void Conferir1010() {
    const DefRegistro* d = FLeiaute.Registro("1010");
    if (!d || FVersao < d->de) return;
    const Linha* abertura = nullptr;
    for (const Linha& l : FLinhas) {
      if (l.reg == "1010") return;
      if (l.reg == "1001") abertura = &l;
    }
    if (abertura)
      Falhar(*abertura, "", "obrigatorio", "bloco 1 sem o registro 1010, que a versão " + Versao() + " do leiaute exige");
  }

  // The validator's rule of "ICMS Normal": a CST whose last two digits say the operation carries no ICMS of its
  // own (30, 40, 41, 50 or 60; the CF-e's C850 leaves 30 out) has VL_BC_ICMS, ALIQ_ICMS and VL_ICMS of 0 in an
  // exit's C170 and in the registers whose CST_ICMS states the rule. An entry's C170 and C190 keep the supplier's.
  void ConferirICMSSemProprio() {
    static const std::set<std::string> kRegistros = {"C170", "C490", "C510", "C590", "C610", "C850",
                                                     "D300", "D390", "D610", "D690", "D696"};
    for (const Linha& l : FLinhas) {
      if (!l.forma || !kRegistros.count(l.reg)) continue;
      const Linha* doc = Pai(l);
      if (l.reg == "C170" && (!doc || Campo(*doc, "IND_OPER") != "1")) continue;
      const std::string_view cst = Campo(l, "CST_ICMS");
      if (cst.size() < 2 || !Digitos(cst)) continue;
      const std::string_view s = cst.substr(cst.size() - 2);
      if (!(s == "40" || s == "41" || s == "50" || s == "60" || (s == "30" && l.reg != "C850"))) continue;
      for (const char* c : {"VL_BC_ICMS", "ALIQ_ICMS", "VL_ICMS"})
        if (TemCampo(l, c) && Numero(l, c) != 0)
          Falhar(l, c, "icms_proprio",
                 "CST " + std::string(cst) + " sem ICMS próprio com " + c + " " + std::string(Campo(l, c)) +
                     "; o leiaute quer VL_BC_ICMS, ALIQ_ICMS e VL_ICMS 0");
    }
  }

  // The other side of that rule on the CF-e: a CST of full taxation (last two digits 00) has VL_BC_ICMS, ALIQ_ICMS
  // and VL_ICMS above zero. One failure a line, on the first of them that is zero.
  void ConferirCFeTributado() {
    for (const Linha& l : FLinhas) {
      if (l.reg != "C850" || !l.forma || l.campos.size() < l.forma->campos.size()) continue;
      const std::string_view cst = Campo(l, "CST_ICMS");
      if (cst.size() < 2 || !Digitos(cst) || cst.substr(cst.size() - 2) != "00") continue;
      for (const char* c : {"VL_BC_ICMS", "ALIQ_ICMS", "VL_ICMS"})
        if (Numero(l, c) == 0) {
          Falhar(l, c, "icms_tributado",
                 "CST " + std::string(cst) + " de tributação integral com " + c + " \"" + std::string(Campo(l, c)) +
                     "\"; o leiaute quer VL_BC_ICMS, ALIQ_ICMS e VL_ICMS maiores que zero");
          break;
        }
    }
  }

  // The guide's table of registers by profile has C425 as "N" (not to be presented) in profiles A and C. One failure
  // for the file, on its first C425.
  void ConferirPerfil() {
    const std::string perfil(Campo(FLinhas.front(), "IND_PERFIL"));
    if (perfil != "A" && perfil != "C") return;
    const Linha* primeira = nullptr;
    int quantos = 0;
    for (const Linha& l : FLinhas)
      if (l.reg == "C425" && quantos++ == 0) primeira = &l;
    if (primeira)
      Falhar(*primeira, "", "perfil",
             std::to_string(quantos) + " registro(s) C425 no perfil " + perfil + ", que não admite o registro");
  }

  // A reduction Z states the printer's counters: CRO, CRZ and NUM_COO_FIN above zero, in both layouts. One failure
  // a line, on the first counter that is zero, in the same words whichever others are zero too (one fault, however
  // many counters it has); an empty one is the required-field check's. Such a reduction is named by its printer, as
  // by its counters it is not.
  void ConferirContadoresReducaoZ() {
    for (const Linha& l : FLinhas) {
      if (l.reg != "C405" || !l.forma) continue;
      const char* primeiro = nullptr;
      for (const char* c : {"CRO", "CRZ", "NUM_COO_FIN"}) {
        const std::string_view v = Campo(l, c);
        if (!v.empty() && Digitos(v) && Numero(l, c) == 0) {
          primeiro = c;
          break;
        }
      }
      if (!primeiro) continue;
      Falha* f = Falhar(l, primeiro, "C405",
                        "contador " + std::string(primeiro) + " zero; o leiaute quer CRO, CRZ e NUM_COO_FIN maiores "
                        "que zero");
      if (const Linha* impressora = Pai(l); f && impressora && !Campo(*impressora, "ECF_FAB").empty())
        f->codigos = {std::string(Campo(*impressora, "ECF_FAB"))};
    }
  }

  // --- EFD Contribuições sums ----------------------------------------------------------------------------------
  // M200 (M600) against its contributions (M210/M610) and credits (M100/M500); each contribution on its own, at the
  // rate of its code where the code has one.
  void ConferirApuracao(const char* total, const char* detalhe, const char* credito, const std::string& tributo,
                        bool soCumulativo) {
    Valor creditos = 0;
    for (const Linha& l : FLinhas)
      if (l.reg == credito) creditos += Numero(l, "VL_CRED_DESC");
    for (const Linha& m : FLinhas) {
      if (m.reg != total || !m.forma || m.campos.size() < m.forma->campos.size()) continue;
      Valor naoCumulativa = 0, cumulativa = 0;
      for (const Linha* c : Filhos(m, detalhe)) {
        ConferirContribuicao(*c, tributo);
        ConferirAliquotaBasica(*c, tributo, soCumulativo);
        const Regime regime = RegimeDoCodigo(Campo(*c, "COD_CONT"), soCumulativo);
        if (regime == Regime::NaoCumulativo) naoCumulativa += Numero(*c, "VL_CONT_PER");
        else if (regime == Regime::Cumulativo) cumulativa += Numero(*c, "VL_CONT_PER");
      }
      const std::string r = total;
      const std::string filhos = std::string("a soma de VL_CONT_PER dos ") + detalhe;
      Comparar(m, "VL_TOT_CONT_NC_PER", Numero(m, "VL_TOT_CONT_NC_PER"), naoCumulativa, r,
               filhos + " não cumulativos");
      Comparar(m, "VL_TOT_CONT_CUM_PER", Numero(m, "VL_TOT_CONT_CUM_PER"), cumulativa, r, filhos + " cumulativos");
      // The credits deducted, of the period and of earlier ones, go up to the non-cumulative contribution of the
      // period (the guide's validation of fields 03 and 04): what is left is carried. Under the cumulative regime
      // alone there is no credit to deduct, whatever credit registers the file holds (ConferirRegimeCumulativo).
      if (!soCumulativo)
        Comparar(m, "VL_TOT_CRED_DESC", Numero(m, "VL_TOT_CRED_DESC"), creditos, r,
                 std::string("a soma de VL_CRED_DESC dos ") + credito);
      const Valor descontados = Numero(m, "VL_TOT_CRED_DESC") + Numero(m, "VL_TOT_CRED_DESC_ANT");
      if (!soCumulativo && descontados > Numero(m, "VL_TOT_CONT_NC_PER"))
        Falhar(m, "VL_TOT_CRED_DESC", "credito_excedente",
               "créditos descontados (VL_TOT_CRED_DESC " + TextoValor(Numero(m, "VL_TOT_CRED_DESC")) +
                   " e VL_TOT_CRED_DESC_ANT " + TextoValor(Numero(m, "VL_TOT_CRED_DESC_ANT")) +
                   ") acima da contribuição não cumulativa do período (VL_TOT_CONT_NC_PER " +
                   TextoValor(Numero(m, "VL_TOT_CONT_NC_PER")) + "); o desconto vai até ela, e o crédito que sobra "
                   "fica no saldo (SLD_CRED) dos " + credito);
      const Valor dev = Numero(m, "VL_TOT_CONT_NC_PER") - Numero(m, "VL_TOT_CRED_DESC") - Numero(m, "VL_TOT_CRED_DESC_ANT");
      Comparar(m, "VL_TOT_CONT_NC_DEV", Numero(m, "VL_TOT_CONT_NC_DEV"), dev, r, "contribuição menos créditos");
      const Valor ncRec = Numero(m, "VL_TOT_CONT_NC_DEV") - Numero(m, "VL_RET_NC") - Numero(m, "VL_OUT_DED_NC");
      Comparar(m, "VL_CONT_NC_REC", Numero(m, "VL_CONT_NC_REC"), ncRec, r, "devido menos retenções e deduções");
      const Valor cumRec = Numero(m, "VL_TOT_CONT_CUM_PER") - Numero(m, "VL_RET_CUM") - Numero(m, "VL_OUT_DED_CUM");
      Comparar(m, "VL_CONT_CUM_REC", Numero(m, "VL_CONT_CUM_REC"), cumRec, r, "contribuição menos retenções e deduções");
      Comparar(m, "VL_TOT_CONT_REC", Numero(m, "VL_TOT_CONT_REC"),
               Numero(m, "VL_CONT_NC_REC") + Numero(m, "VL_CONT_CUM_REC"), r, "não cumulativa mais cumulativa");
    }
  }

  // A revenue without contribution (M400, M800) is the sum of its details by nature of revenue (M410, M810): the
  // guide wants every real of it detailed.
  void ConferirReceitas(const char* total, const char* detalhe) {
    for (const Linha& m : FLinhas) {
      if (m.reg != total || !m.forma || m.campos.size() < m.forma->campos.size()) continue;
      Valor soma = 0;
      for (const Linha* d : Filhos(m, detalhe)) soma += Numero(*d, "VL_REC");
      Comparar(m, "VL_TOT_REC", Numero(m, "VL_TOT_REC"), soma, total, std::string("a soma de VL_REC dos ") + detalhe);
    }
  }

  // A credit goes to the codes of the kinds of revenue its CST is linked to (the groups of Tabela 4.3.6: 1xx taxed in
  // the domestic market, 2xx untaxed, 3xx exports; CST 50 and 60 the first, 51 and 61 the second, 52 and 62 the
  // third, 53 and 63 the first two, 54 and 64 the first and the third, 55 and 65 the last two, 56 and 66 all
  // three), and a base shared by several codes is credited once: the parts (VL_BC_) of one detail under its codes
  // sum to its non-cumulative base (VL_BC_..._NC) at most. A company that apportions by gross revenue (0110
  // IND_APRO_CRED 2) gives each code of a shared base (CST 53 to 56, 63 to 66) the part of its non-cumulative base
  // that 0111 gives that code's kind of revenue among the kinds of the CST, a cent either way for the rounding; the
  // company that apportions directly (1) gives its own parts. A detail of nature 13 (other operations with credit)
  // says what its credit is (DESC_CRED).
  void ConferirRateioDosCreditos(const char* credito, const char* detalhe, const std::string& tributo) {
    static const int kGrupos[] = {1, 2, 4, 3, 5, 6, 7};
    const std::string cst = "CST_" + tributo, base = "VL_BC_" + tributo, nc = "VL_BC_" + tributo + "_NC";
    const std::string tot = "VL_BC_" + tributo + "_TOT", cum = "VL_BC_" + tributo + "_CUM";
    const ReceitaBruta receita = ReceitaDoRateio();
    struct Parte {
      Valor soma = 0, naoCumulativa = 0;
      int linhas = 0, grupos = 0;
      const Linha* primeira = nullptr;
      std::string codigos, cst, sufixo;
      std::map<int, Valor> porGrupo;  // the parts under each kind's codes
    };
    std::map<std::string, Parte> partes;
    std::vector<std::string> ordem;
    for (const Linha& m : FLinhas) {
      if (m.reg != credito || !m.forma) continue;
      const std::string_view codigo = Campo(m, "COD_CRED");
      const int grupo = codigo.empty() ? 0 : codigo[0] == '1' ? 1 : codigo[0] == '2' ? 2 : codigo[0] == '3' ? 4 : 0;
      for (const Linha* d : Filhos(m, detalhe)) {
        if (!d->forma || d->campos.size() < d->forma->campos.size()) continue;
        if (Campo(*d, "NAT_BC_CRED") == "13" &&
            Campo(*d, "DESC_CRED").find_first_not_of(' ') == std::string_view::npos)
          Falhar(*d, "DESC_CRED", "credito_descricao",
                 "crédito de natureza 13 (outras operações com direito a crédito) do código " + std::string(codigo) +
                     ", CST " + std::string(Campo(*d, cst)) + ", sem a sua descrição; o validador a exige: \"Quando o "
                     "Campo NAT_BC_CRED = 13, este campo é de preenchimento obrigatório\"");
        const std::string_view c = Campo(*d, cst);
        const int n = Digitos(c) && c.size() == 2 ? (c[0] - '0') * 10 + (c[1] - '0') : 0;
        const int grupos = (n >= 50 && n <= 56) || (n >= 60 && n <= 66) ? kGrupos[n % 10] : 0;
        if (grupos && grupo && !(grupos & grupo))
          Falhar(*d, cst, "credito_grupo",
                 "crédito de CST " + std::string(c) + " no código " + std::string(codigo) + ", de um tipo de "
                 "receita a que o CST não se vincula (o CST " + std::string(c) + " credita só os códigos " +
                 std::string(grupos & 1 ? "1xx" : "") + std::string(grupos & 1 && grupos & 6 ? ", " : "") +
                 std::string(grupos & 2 ? "2xx" : "") + std::string(grupos & 2 && grupos & 4 ? ", " : "") +
                 std::string(grupos & 4 ? "3xx" : "") + ")");
        // One detail: its CST, nature and bases, under codes of one kind (the code's last digits) and rate.
        const std::string sufixo(codigo.substr(codigo.size() > 1 ? 1 : 0));
        const std::string chave = sufixo + '|' + std::string(Campo(m, "ALIQ_" + tributo)) + '|' + std::string(c) +
                                  '|' + std::string(Campo(*d, "NAT_BC_CRED")) + '|' + std::string(Campo(*d, tot)) +
                                  '|' + std::string(Campo(*d, cum));
        Parte& p = partes[chave];
        if (!p.primeira) {
          ordem.push_back(chave);
          p.primeira = d;
          p.naoCumulativa = Numero(*d, nc);
          p.grupos = grupos;
          p.cst = c;
          p.sufixo = sufixo;
        }
        p.soma += Numero(*d, base);
        ++p.linhas;
        p.codigos += (p.codigos.empty() ? "" : ", ") + std::string(codigo);
        if (grupos & grupo) p.porGrupo[grupo] += Numero(*d, base);
      }
    }
    for (const std::string& chave : ordem) {
      const Parte& p = partes[chave];
      // Shared by several kinds and apportioned by 0111: each part is held to its share, and a base credited more
      // than once is named by its shares alone.
      if (receita.proporcional && (p.grupos & (p.grupos - 1)) && receita.De(p.grupos) > 0) {
        ConferirParcelas(p.primeira, base, nc, p.cst, p.sufixo, p.grupos, p.naoCumulativa, p.porGrupo, receita);
        continue;
      }
      // A cent a part is the rounding of each.
      if (p.soma > p.naoCumulativa + Valor(p.linhas - 1) * kCentavo)
        Falhar(*p.primeira, base, "credito_rateio",
               "a base do crédito (" + base + ") soma " + TextoValor(p.soma) + " nos códigos " + p.codigos +
                   ", acima da base não cumulativa do detalhamento (" + nc + " " + TextoValor(p.naoCumulativa) +
                   "): uma base comum a mais de um tipo de receita é rateada entre eles e creditada uma vez só");
    }
  }

  // The gross revenue of 0111 by kind (1 taxed in the domestic market, 2 untaxed there, 4 exports), when 0110 says the
  // company apportions its shared credits by it (IND_APRO_CRED 2); the cumulative revenue shares nothing of the
  // non-cumulative base.
  struct ReceitaBruta {
    bool proporcional = false;
    Valor porGrupo[3] = {0, 0, 0};
    Valor De(int grupos) const {
      Valor soma = 0;
      for (int k = 0; k < 3; ++k)
        if (grupos & (1 << k)) soma += porGrupo[k];
      return soma;
    }
  };
  ReceitaBruta ReceitaDoRateio() const {
    ReceitaBruta r;
    for (const Linha& l : FLinhas) {
      if (l.reg != "0111" || !l.forma) continue;
      const Linha* abertura = Pai(l);
      r.proporcional = abertura && Campo(*abertura, "IND_APRO_CRED") == "2";
      r.porGrupo[0] = Numero(l, "REC_BRU_NCUM_TRIB_MI");
      r.porGrupo[1] = Numero(l, "REC_BRU_NCUM_NT_MI");
      r.porGrupo[2] = Numero(l, "REC_BRU_NCUM_EXP");
      break;
    }
    return r;
  }

  // The parts of one shared base under the codes of its kinds against their shares of 0111: one failure for the
  // detail, on its first line, naming every code's share and part.
  void ConferirParcelas(const Linha* primeira, const std::string& base, const std::string& nc, const std::string& cst,
                        const std::string& sufixo, int grupos, Valor naoCumulativa,
                        const std::map<int, Valor>& porGrupo, const ReceitaBruta& receita) {
    static const char* const kTipos[] = {"tributada no mercado interno", "não tributada no mercado interno",
                                         "de exportação"};
    const __int128 total = receita.De(grupos);
    bool fora = false;
    std::vector<std::string> cotas;
    for (int k = 0; k < 3; ++k) {
      if (!(grupos & (1 << k))) continue;
      const auto achada = porGrupo.find(1 << k);
      const Valor parte = achada == porGrupo.end() ? 0 : achada->second;
      // The part times the revenue of the CST's kinds against the base times the kind's revenue: exact.
      const __int128 exata = static_cast<__int128>(naoCumulativa) * receita.porGrupo[k];
      const __int128 diferenca = static_cast<__int128>(parte) * total - exata;
      fora |= (diferenca < 0 ? -diferenca : diferenca) > static_cast<__int128>(kCentavo) * total;
      const Valor cota = static_cast<Valor>((exata + total * kCentavo / 2) / total / kCentavo * kCentavo);
      const std::string noArquivo =
          achada == porGrupo.end() ? ", sem parcela no arquivo" : ", com " + TextoValor(parte) + " no arquivo";
      cotas.push_back(std::string(cotas.empty() ? "ao código " : "ao ") + std::to_string(k + 1) + sufixo +
                      " (receita " + kTipos[k] + ") " + TextoValor(cota) + noArquivo);
    }
    std::string parcelas;
    for (size_t k = 0; k < cotas.size(); ++k)
      parcelas += (k == 0 ? "" : k + 1 == cotas.size() ? " e " : "; ") + cotas[k];
    if (fora)
      Falhar(*primeira, base, "credito_proporcional",
             "base do crédito (" + base + ") de CST " + cst + " fora do rateio pela receita bruta do 0111, que o 0110 "
             "declara (IND_APRO_CRED 2): da base não cumulativa (" + nc + " " + TextoValor(naoCumulativa) + ") cabem " +
             parcelas);
  }

  // A credit's arithmetic (M100, M500) as the guide states its fields: the base, by value and by quantity, the sum of
  // its details' (M105, M505); the credit the base times the rate plus the quantity times the rate per unit (field
  // 08, a cent either way for the rounding); the available credit (field 12); the deduction no more than it, all of
  // it where the indicator says so (IND_DESC_CRED 0); the balance what is left (field 15). An empty field is zero:
  // a credit by unit leaves its base and rate in percent blank, one in percent its quantity and rate per unit, and a
  // quantity a detail of a credit in percent carries is that detail's fault. An adjustment (fields 09, 10) comes
  // with its detail (M110, M510: `ajuste`), which the validator requires.
  void ConferirCreditos(const char* credito, const char* detalhe, const char* ajuste, const std::string& tributo) {
    const std::string bc = "VL_BC_" + tributo, aliquota = "ALIQ_" + tributo, quantidade = "QUANT_BC_" + tributo,
                      porUnidade = "ALIQ_" + tributo + "_QUANT";
    const std::string dos = std::string(" dos ") + detalhe;
    for (const Linha& m : FLinhas) {
      if (m.reg != credito || !m.forma || m.campos.size() < m.forma->campos.size()) continue;
      Valor base = 0, quantidades = 0;
      const std::vector<const Linha*> detalhes = Filhos(m, detalhe);
      for (const Linha* d : detalhes) {
        base += Numero(*d, bc);
        quantidades += Numero(*d, quantidade);
      }
      // What a detail carries that its credit's kind leaves blank in it: that detail's fault, not the sum's.
      const auto nosDetalhes = [&](const std::string& campo, const char* nome, const std::string& porque) {
        for (const Linha* d : detalhes)
          if (Numero(*d, campo) != 0)
            Falhar(*d, campo, "credito_base",
                   nome + std::string(" ") + std::string(Campo(*d, campo)) + " no detalhamento do crédito de código " +
                       std::string(Campo(m, "COD_CRED")) + ", que é " + porque);
      };
      // A credit by unit, as the writer reads it, has its base in quantity: a base in value a detail carries (its
      // field 07, which goes to the credit's blank field 04) is the detail's. A base typed beside a credit by unit is
      // named as such (ConferirQuantidadeDoCredito), not against the details'.
      if (CreditoPorUnidade(Numero(m, bc), Numero(m, aliquota), Numero(m, quantidade), Numero(m, porUnidade)) &&
          base != 0)
        nosDetalhes(bc, "base em valor",
                    "por unidade de medida (o " + std::string(credito) + " tem a base em quantidade, " + quantidade +
                        ", e a alíquota em reais, " + porUnidade + "): a base desse crédito é a quantidade, e a base "
                        "em valor do " + detalhe + " (" + bc + ") fica em branco");
      else if (!CreditoComQuantidade(Campo(m, "COD_CRED")) || !AoLadoDoCreditoPorUnidade(m, tributo))
        Comparar(m, bc.c_str(), Numero(m, bc), base, "credito_base", "a soma de " + bc + dos);
      const bool emPercentual = Numero(m, porUnidade) == 0 && (Numero(m, bc) != 0 || Numero(m, aliquota) != 0);
      if (emPercentual && quantidades != 0)
        nosDetalhes(quantidade, "quantidade",
                    "em percentual (o " + std::string(credito) + " não tem alíquota em reais, " + porUnidade +
                        "): a base desse crédito é o valor (" + bc + "), e as quantidades do " + detalhe + " (" +
                        quantidade + "_TOT e " + quantidade + ") ficam em branco");
      else
        Comparar(m, quantidade.c_str(), Numero(m, quantidade), quantidades, "credito_base",
                 "a soma de " + quantidade + dos);
      Comparar(m, "VL_CRED", Numero(m, "VL_CRED"),
               BaseVezesAliquota(Numero(m, bc), Numero(m, aliquota), Numero(m, quantidade), Numero(m, porUnidade)),
               "credito_valor",
               "a base vezes a alíquota (" + bc + " × " + aliquota + " / 100 + " + quantidade + " × " + porUnidade + ")",
               kCentavo);
      const Valor acrescimo = Numero(m, "VL_AJUS_ACRES"), reducao = Numero(m, "VL_AJUS_REDUC");
      if ((acrescimo != 0 || reducao != 0) && Filhos(m, ajuste).empty())
        Falhar(m, acrescimo != 0 ? "VL_AJUS_ACRES" : "VL_AJUS_REDUC", "credito_ajuste",
               "ajuste do crédito de código " + std::string(Campo(m, "COD_CRED")) + " (VL_AJUS_ACRES " +
                   TextoValor(acrescimo) + ", VL_AJUS_REDUC " + TextoValor(reducao) + ") sem o seu detalhamento, o "
                   "registro " + ajuste + ", que o validador exige: \"O preenchimento deste campo obriga o "
                   "preenchimento do registro " + ajuste + "\"");
      const Valor disponivel = Numero(m, "VL_CRED") + acrescimo - reducao - Numero(m, "VL_CRED_DIF");
      Comparar(m, "VL_CRED_DISP", Numero(m, "VL_CRED_DISP"), disponivel, "credito_disponivel",
               "VL_CRED + VL_AJUS_ACRES - VL_AJUS_REDUC - VL_CRED_DIF");
      const Valor disp = Numero(m, "VL_CRED_DISP"), desc = Numero(m, "VL_CRED_DESC");
      if (desc > disp)
        Falhar(m, "VL_CRED_DESC", "credito_descontado",
               "desconta " + TextoValor(desc) + " da contribuição, acima do crédito disponível (VL_CRED_DISP " +
                   TextoValor(disp) + "), até o qual vai o desconto");
      if (Campo(m, "IND_DESC_CRED") == "0" && desc != disp)
        Falhar(m, "IND_DESC_CRED", "credito_indicador",
               "IND_DESC_CRED 0 (utilização do valor total do crédito disponível) com VL_CRED_DESC " + TextoValor(desc) +
                   " de um VL_CRED_DISP de " + TextoValor(disp) + "; o desconto parcial, ou nenhum, tem o indicador 1");
      Comparar(m, "SLD_CRED", Numero(m, "SLD_CRED"), disp - desc, "credito_saldo", "VL_CRED_DISP - VL_CRED_DESC");
    }
  }

  // A company taxed only in the cumulative regime (0110 COD_INC_TRIB 2) has neither credit nor non-cumulative
  // contribution. Its M100 and M500 are refused whole, one failure a line (the guide: "As pessoas jurídicas sujeitas
  // exclusivamente ao regime cumulativo das contribuições não devem preencher este registro"); an M210 or M610 under
  // a non-cumulative code on that code; an M200 or M600 with a value in its non-cumulative fields (02 to 08: the
  // contribution, the credits deducted, the retentions and deductions, what is owed), which the guide wants 0, once,
  // on the first of them, naming each.
  void ConferirRegimeCumulativo() {
    static const char* const kCamposNaoCumulativos[] = {"VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC",
                                                        "VL_TOT_CRED_DESC_ANT", "VL_TOT_CONT_NC_DEV", "VL_RET_NC",
                                                        "VL_OUT_DED_NC", "VL_CONT_NC_REC"};
    const std::string regime = " num arquivo do regime cumulativo só (0110 COD_INC_TRIB 2)";
    for (const Linha& l : FLinhas) {
      if (!l.forma) continue;
      if (l.reg == "M100" || l.reg == "M500") {
        Falhar(l, "", "credito_cumulativo",
               "crédito de código " + std::string(Campo(l, "COD_CRED")) + regime + ", que o validador recusa: \"As "
               "pessoas jurídicas sujeitas exclusivamente ao regime cumulativo das contribuições não devem preencher "
               "este registro\"");
      } else if ((l.reg == "M210" || l.reg == "M610") && kCodigoCumulativo.count(Campo(l, "COD_CONT"))) {
        Falhar(l, "COD_CONT", "regime_cumulativo",
               "contribuição não cumulativa (COD_CONT " + std::string(Campo(l, "COD_CONT")) + ")" + regime +
                   ", em que a contribuição é cumulativa (COD_CONT 31, 32, 51, 52, 53, 54 ou 72)");
      } else if (l.reg == "M200" || l.reg == "M600") {
        const char* primeiro = nullptr;
        std::string valores;
        for (const char* c : kCamposNaoCumulativos)
          if (Numero(l, c) != 0) {
            if (!primeiro) primeiro = c;
            valores += (valores.empty() ? "" : ", ") + std::string(c) + " " + TextoValor(Numero(l, c));
          }
        if (primeiro)
          Falhar(l, primeiro, "regime_cumulativo",
                 "valores do regime não cumulativo (" + valores + ")" + regime + ", em que o validador os quer 0: "
                 "\"No caso da pessoa jurídica sujeitar-se exclusivamente ao regime cumulativo da contribuição, o "
                 "valor do campo deverá ser igual a 0\"");
      }
    }
  }

  // EFD Contribuições: a line of blocks A, C, D or F with the CST 01, 02, 03 or 05 (revenue that bears the
  // contribution) makes the contribution rows of block M required, M210 for the PIS/Pasep and M610 for the
  // COFINS: a file without any is refused, whatever left the revenue out of them (a rate no code takes).
  void ConferirContribuicaoExigida() {
    static const std::set<std::string, std::less<>> kCsts = {"01", "02", "03", "05"};
    using Par = std::pair<const char*, const char*>;
    for (const auto& [cst, detalhe] : {Par{"CST_PIS", "M210"}, Par{"CST_COFINS", "M610"}}) {
      if (std::any_of(FLinhas.begin(), FLinhas.end(), [d = detalhe](const Linha& l) { return l.reg == d; })) continue;
      for (const Linha& l : FLinhas) {
        if (l.reg.empty() || std::string_view("ACDF").find(l.reg[0]) == std::string_view::npos || !TemCampo(l, cst) ||
            !kCsts.count(Campo(l, cst)))
          continue;
        Falhar(0, detalhe, "", detalhe,
               "nenhum registro " + std::string(detalhe) + ", que o validador exige havendo receita de CST 01, 02, 03 "
               "ou 05 no " + cst + " (a primeira é a linha " + std::to_string(l.numero) + ", registro " + l.reg + ")");
        break;
      }
    }
  }

  // Base times rate (percent) plus quantity times rate per unit, rounded to the cent: the value the guide works out
  // of a contribution's (M210, M610) or a credit's (M100, M500) fields.
  static Valor BaseVezesAliquota(Valor base, Valor aliquota, Valor quantidade, Valor porUnidade) {
    const long double exato = static_cast<long double>(base) * static_cast<long double>(aliquota) / (100.0L * kUm) +
                              static_cast<long double>(quantidade) * static_cast<long double>(porUnidade) / kUm;
    return static_cast<Valor>(exato / kCentavo + 0.5L) * kCentavo;
  }

  // The file's 0110, null when it has none.
  const Linha* Abertura0110() const {
    const auto l = std::find_if(FLinhas.begin(), FLinhas.end(), [](const Linha& x) { return x.reg == "0110"; });
    return l == FLinhas.end() ? nullptr : &*l;
  }

  // The base a contribution's rate applies to: from 2019 the base after its adjustments (VL_BC_CONT_AJUS).
  static Valor BaseDaContribuicao(const Linha& c) {
    return Numero(c, TemCampo(c, "VL_BC_CONT_AJUS") ? "VL_BC_CONT_AJUS" : "VL_BC_CONT");
  }
  // The contribution of the period (field VL_CONT_PER) of a contribution worked out as `apurada`.
  static Valor ContribuicaoDoPeriodo(const Linha& c, Valor apurada) {
    return apurada + Numero(c, "VL_AJUS_ACRES") - Numero(c, "VL_AJUS_REDUC") - Numero(c, "VL_CONT_DIFER") +
           Numero(c, "VL_CONT_DIFER_ANT");
  }

  static bool Completa(const Linha& l) { return l.forma && l.campos.size() >= l.forma->campos.size(); }

  void ConferirContribuicao(const Linha& c, const std::string& tributo) {
    if (!Completa(c)) return;
    if (TemCampo(c, "VL_BC_CONT_AJUS")) {
      const Valor ajustada = Numero(c, "VL_BC_CONT") + Numero(c, "VL_AJUS_ACRES_BC_" + tributo) -
                             Numero(c, "VL_AJUS_REDUC_BC_" + tributo);
      Comparar(c, "VL_BC_CONT_AJUS", Numero(c, "VL_BC_CONT_AJUS"), ajustada, c.reg, "base mais ajustes da base");
    }
    // A cent either way is the rounding of the other side.
    const Valor centavos = BaseVezesAliquota(BaseDaContribuicao(c), Numero(c, "ALIQ_" + tributo),
                                             Numero(c, "QUANT_BC_" + tributo), Numero(c, "ALIQ_" + tributo + "_QUANT"));
    Comparar(c, "VL_CONT_APUR", Numero(c, "VL_CONT_APUR"), centavos, c.reg, "base vezes alíquota", kCentavo);
    Comparar(c, "VL_CONT_PER", Numero(c, "VL_CONT_PER"), ContribuicaoDoPeriodo(c, Numero(c, "VL_CONT_APUR")), c.reg,
             "apurada mais ajustes e diferimentos");
  }

  // A contribution of a code of the basic rate (01, 51) at another rate in percent (an empty one included): the file
  // declares a contribution the code does not have. Named on its rate with what the code's rate gives. Under the
  // cumulative regime alone an 01 is the regime's to name (ConferirRegimeCumulativo), which moves it to 51.
  void ConferirAliquotaBasica(const Linha& c, const std::string& tributo, bool soCumulativo) {
    const std::string codigo(Campo(c, "COD_CONT")), aliquota = "ALIQ_" + tributo;
    const AliquotaBasica* basica = DaAliquotaBasica(codigo);
    if (!basica || !Completa(c) || !TemCampo(c, aliquota) || (soCumulativo && kCodigoCumulativo.count(codigo)))
      return;
    if (basica->Admite(tributo, Numero(c, aliquota))) return;
    const Valor taxa = basica->De(tributo);
    const std::string_view informada = Campo(c, aliquota);
    Falhar(c, aliquota, "contribuicao_aliquota",
           "contribuição de código " + codigo + " (" + basica->nome + ") com " + aliquota + " " +
               (informada.empty() ? std::string("vazia") : std::string(informada)) + "; a alíquota básica do código " +
               "é " + basica->Texto(tributo) + ", a que a base de " + TextoValor(BaseDaContribuicao(c)) +
               " dá VL_CONT_APUR " + TextoValor(BaseVezesAliquota(BaseDaContribuicao(c), taxa, 0, 0)) +
               " (o arquivo informa " + TextoValor(Numero(c, "VL_CONT_APUR")) + ")");
  }

  // The figures of Resultado::emendas of one tax: each contribution under the code the regime takes (the cumulative
  // one where the company is taxed only in that regime) at that code's basic rate, where it has one; the total with
  // them as the guide states its fields (under the cumulative regime alone, the non-cumulative ones 0 and the
  // retentions and deductions in the cumulative ones). Given where a contribution changes, or where the total of a
  // company taxed only in the cumulative regime holds non-cumulative values.
  void EmendarContribuicoes(const char* total, const char* detalhe, const std::string& tributo, bool soCumulativo) {
    static const char* const kNaoCumulativos[] = {"VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_TOT_CRED_DESC_ANT",
                                                  "VL_TOT_CONT_NC_DEV", "VL_RET_NC",        "VL_OUT_DED_NC",
                                                  "VL_CONT_NC_REC"};
    const std::string aliquota = "ALIQ_" + tributo;
    for (const Linha& m : FLinhas) {
      if (m.reg != total || !Completa(m)) continue;
      std::vector<Resultado::Emenda> contribuicoes;
      Valor naoCumulativa = 0, cumulativa = 0;
      for (const Linha* c : Filhos(m, detalhe)) {
        if (!Completa(*c)) continue;
        const std::string codigo(Campo(*c, "COD_CONT"));
        const auto movido = soCumulativo ? kCodigoCumulativo.find(codigo) : kCodigoCumulativo.end();
        const std::string novo = movido == kCodigoCumulativo.end() ? codigo : movido->second;
        Resultado::Emenda e{
            c->numero, c->reg, {{"COD_CONT", codigo}, {aliquota, TextoValor(Numero(*c, aliquota))}}, {}};
        if (novo != codigo) e.campos.emplace_back("COD_CONT", novo);
        Valor periodo = Numero(*c, "VL_CONT_PER");
        const AliquotaBasica* basica = DaAliquotaBasica(novo);
        if (basica && !basica->Admite(tributo, Numero(*c, aliquota))) {
          const Valor taxa = basica->De(tributo);
          const Valor apurada = BaseVezesAliquota(BaseDaContribuicao(*c), taxa, 0, 0);
          periodo = ContribuicaoDoPeriodo(*c, apurada);
          e.campos.emplace_back(aliquota, TextoValor(taxa));
          for (const auto& [campo, figura] : {std::pair{"VL_CONT_APUR", apurada}, std::pair{"VL_CONT_PER", periodo}})
            if (Numero(*c, campo) != figura) e.campos.emplace_back(campo, TextoValor(figura));
        }
        const Regime regime = RegimeDoCodigo(novo, soCumulativo);
        if (regime == Regime::NaoCumulativo) naoCumulativa += periodo;
        else if (regime == Regime::Cumulativo) cumulativa += periodo;
        if (!e.campos.empty()) contribuicoes.push_back(std::move(e));
      }
      const auto valor = [&m](const char* campo) { return Numero(m, campo); };
      std::vector<std::pair<const char*, Valor>> novos;
      if (soCumulativo) {
        for (const char* c : kNaoCumulativos) novos.emplace_back(c, 0);
        const Valor retencoes = valor("VL_RET_CUM") + valor("VL_RET_NC");
        const Valor deducoes = valor("VL_OUT_DED_CUM") + valor("VL_OUT_DED_NC");
        const Valor recolher = cumulativa - retencoes - deducoes;
        novos.insert(novos.end(), {{"VL_TOT_CONT_CUM_PER", cumulativa}, {"VL_RET_CUM", retencoes},
                                   {"VL_OUT_DED_CUM", deducoes}, {"VL_CONT_CUM_REC", recolher},
                                   {"VL_TOT_CONT_REC", recolher}});
      } else {
        const Valor devida = naoCumulativa - valor("VL_TOT_CRED_DESC") - valor("VL_TOT_CRED_DESC_ANT");
        const Valor naoCumulativaARecolher = devida - valor("VL_RET_NC") - valor("VL_OUT_DED_NC");
        const Valor cumulativaARecolher = cumulativa - valor("VL_RET_CUM") - valor("VL_OUT_DED_CUM");
        novos = {{"VL_TOT_CONT_NC_PER", naoCumulativa},
                 {"VL_TOT_CONT_NC_DEV", devida},
                 {"VL_CONT_NC_REC", naoCumulativaARecolher},
                 {"VL_TOT_CONT_CUM_PER", cumulativa},
                 {"VL_CONT_CUM_REC", cumulativaARecolher},
                 {"VL_TOT_CONT_REC", naoCumulativaARecolher + cumulativaARecolher}};
      }
      const bool naoCumulativos = std::any_of(std::begin(kNaoCumulativos), std::end(kNaoCumulativos),
                                              [&](const char* c) { return valor(c) != 0; });
      if (contribuicoes.empty() && !(soCumulativo && naoCumulativos)) continue;
      Resultado::Emenda consolidacao{m.numero, m.reg, {}, {}};
      for (const auto& [campo, novo] : novos)
        if (valor(campo) != novo) consolidacao.campos.emplace_back(campo, TextoValor(novo));
      if (!consolidacao.campos.empty()) FResultado.emendas.push_back(std::move(consolidacao));
      for (Resultado::Emenda& e : contribuicoes) FResultado.emendas.push_back(std::move(e));
    }
  }

  // Each row that block M reads carries its own PIS/Pasep or COFINS (VL_PIS, VL_COFINS), which the guide wants
  // equal to its base times its rate (percent) plus its quantity times its rate per unit. The row of one item
  // may differ by a cent, the rounding of either side. A consolidation sums the values of its items, each rounded
  // on its own document: half a cent an item, and the file does not say how many; it may differ by a cent and a
  // tenth of a cent for every real of its items' value (items of five reais on average).
  void ConferirValoresDasLinhas() {
    struct Regra {
      std::vector<std::string> tributos;
      bool consolidacao;
    };
    static const std::map<std::string, Regra, std::less<>> kRegras = {
        {"A170", {{"PIS", "COFINS"}, false}}, {"C170", {{"PIS", "COFINS"}, false}}, {"C181", {{"PIS"}, true}},
        {"C185", {{"COFINS"}, true}},         {"C191", {{"PIS"}, true}},            {"C195", {{"COFINS"}, true}},
        {"C481", {{"PIS"}, true}},            {"C485", {{"COFINS"}, true}},         {"C491", {{"PIS"}, true}},
        {"C495", {{"COFINS"}, true}},         {"C501", {{"PIS"}, false}},           {"C505", {{"COFINS"}, false}},
        {"C810", {{"PIS", "COFINS"}, true}},  {"C820", {{"PIS", "COFINS"}, true}},  {"C870", {{"PIS", "COFINS"}, true}},
        {"C880", {{"PIS", "COFINS"}, true}}};
    // The fields of each contribution, named once: the file has a line of these for every item.
    struct Nomes {
      std::string vl, bc, aliq, quant, aliqQuant;
    };
    const auto nomesDe = [](const std::string& t) {
      return Nomes{"VL_" + t, "VL_BC_" + t, "ALIQ_" + t, "QUANT_BC_" + t, "ALIQ_" + t + "_QUANT"};
    };
    static const Nomes kPIS = nomesDe("PIS"), kCOFINS = nomesDe("COFINS");
    const auto vezes = [](Valor a, Valor b) { return static_cast<Valor>(static_cast<__int128>(a) * b / kUm); };
    for (const Linha& l : FLinhas) {
      const auto regra = kRegras.find(l.reg);
      if (regra == kRegras.end() || !l.forma || l.campos.size() < l.forma->campos.size()) continue;
      const Valor tolerancia = kCentavo + (regra->second.consolidacao ? Numero(l, "VL_ITEM") / 1000 : 0);
      for (const std::string& t : regra->second.tributos) {
        const Nomes& n = t == "PIS" ? kPIS : kCOFINS;
        const Valor calculado =
            vezes(Numero(l, n.bc), Numero(l, n.aliq)) / 100 + vezes(Numero(l, n.quant), Numero(l, n.aliqQuant));
        Comparar(l, n.vl.c_str(), Numero(l, n.vl), calculado, "base_aliquota",
                 "a base vezes a alíquota (ou a quantidade vezes a alíquota por unidade)", tolerancia);
      }
    }
  }

  // A base or rate in percent beside the quantity and rate in reais of a credit (M100, M500) that is by unit by them,
  // as the writer reads them: what the guide leaves blank in a credit by unit, there typed.
  static bool AoLadoDoCreditoPorUnidade(const Linha& m, const std::string& tributo) {
    const Valor q = Numero(m, "QUANT_BC_" + tributo), aq = Numero(m, "ALIQ_" + tributo + "_QUANT");
    return CreditoPorUnidade(0, 0, q, aq) &&
           !CreditoPorUnidade(Numero(m, "VL_BC_" + tributo), Numero(m, "ALIQ_" + tributo), q, aq);
  }

  // A credit by quantity (M100, M500): QUANT_BC_ and ALIQ_..._QUANT are admitted only for the codes of a credit
  // by unit of measure (103, 203, 303), of packaging (105, 205, 305) and of an import (108, 208, 308). One failure
  // a line, on the first of them filled. A credit of such a code that is by unit by its quantity and rate in reais,
  // as the writer reads them, leaves its base in value and rate in percent blank (the guide's fields 04 and 05): one
  // typed beside them is named, on the rate (on the base where the rate is blank). A base at a rate in percent beside
  // them is a second credit in the same register (an import credited by value and by unit), which the guide wants in
  // an M100 (M500) of its own, one per kind of credit and rate: named with what each part credits.
  void ConferirQuantidadeDoCredito() {
    for (const Linha& l : FLinhas) {
      if ((l.reg != "M100" && l.reg != "M500") || !l.forma) continue;
      const std::string_view codigo = Campo(l, "COD_CRED");
      const std::string t = l.reg == "M100" ? "PIS" : "COFINS";
      const std::string base = "VL_BC_" + t, aliquota = "ALIQ_" + t, quantidade = "QUANT_BC_" + t,
                        porUnidade = "ALIQ_" + t + "_QUANT";
      if (CreditoComQuantidade(codigo)) {
        if (!AoLadoDoCreditoPorUnidade(l, t)) continue;
        const auto valor = [&l](const std::string& c) {
          return c + " " + (Campo(l, c).empty() ? std::string("em branco") : std::string(Campo(l, c)));
        };
        const std::string& campo = Numero(l, aliquota) != 0 ? aliquota : base;
        const std::string aoLado = valor(campo) + " ao lado da base em quantidade (" + valor(quantidade) + ", " +
                                   valor(porUnidade) + ") do crédito de código " + std::string(codigo) + ": ";
        const std::string cadaUm = "o crédito por unidade de medida deixa em branco a base em valor e a alíquota em "
                                   "percentual (" + base + ", " + aliquota + "), e o crédito em percentual, a "
                                   "quantidade e a alíquota em reais (" + quantidade + ", " + porUnidade + ")";
        if (Numero(l, base) == 0 || Numero(l, aliquota) == 0) {
          Falhar(l, campo, "credito_por_unidade", aoLado + cadaUm);
          continue;
        }
        const Valor emPercentual = BaseVezesAliquota(Numero(l, base), Numero(l, aliquota), 0, 0);
        const Valor emReais = BaseVezesAliquota(0, 0, Numero(l, quantidade), Numero(l, porUnidade));
        Falhar(l, campo, "credito_por_unidade",
               aoLado + "dois créditos num registro só, um em percentual (" + base + " × " + aliquota + " / 100 = " +
                   TextoValor(emPercentual) + ") e um por unidade de medida (" + quantidade + " × " + porUnidade +
                   " = " + TextoValor(emReais) + "), e o guia quer um " + l.reg + " para cada tipo de crédito e "
                   "alíquota: " + cadaUm);
        continue;
      }
      for (const std::string& c : {quantidade, porUnidade})
        if (!Campo(l, c).empty()) {
          Falhar(l, c, "quantidade_credito",
                 c + " \"" + std::string(Campo(l, c)) + "\" no crédito de código " + std::string(codigo) +
                     "; o leiaute só o admite nos códigos 103, 203, 303, 105, 205, 305, 108, 208 e 308");
          break;
        }
    }
  }

  // A document of an import (C100 of an entry with an item of CFOP begun with 3) carries its declarations in C120;
  // a service document with an item of an import (A170 IND_ORIG_CRED 1), whatever its CST, the payment of its
  // import contributions in A120 (the guide's A170 field 08). One failure a document, on its first such item.
  void ConferirImportacoes() {
    for (const Linha& doc : FLinhas) {
      if (doc.reg != "A100" || !doc.forma || Cancelado(Campo(doc, "COD_SIT")) || !Filhos(doc, "A120").empty())
        continue;
      for (const Linha* i : Filhos(doc, "A170"))
        if (Campo(*i, "IND_ORIG_CRED") == "1") {
          if (Falha* f = Falhar(i->numero, "A120", "", "A120",
                                "serviço importado (item " + std::string(Campo(*i, "NUM_ITEM")) +
                                    ", IND_ORIG_CRED 1) sem registro A120 do pagamento do PIS/Pasep-Importação e da "
                                    "Cofins-Importação, que o validador exige de toda importação"))
            Identificar(*i, *f);
          break;
        }
    }
    for (const Linha& doc : FLinhas) {
      if (doc.reg != "C100" || !doc.forma || Campo(doc, "IND_OPER") != "0" || Cancelado(Campo(doc, "COD_SIT")))
        continue;
      if (!Filhos(doc, "C120").empty()) continue;
      for (const Linha* i : Filhos(doc, "C170"))
        if (Campo(*i, "CFOP").substr(0, 1) == "3") {
          if (Falha* f = Falhar(i->numero, "C120", "NUM_DOC_IMP", "C120",
                                "documento de importação (item " + std::string(Campo(*i, "NUM_ITEM")) + ", CFOP " +
                                    std::string(Campo(*i, "CFOP")) + ") sem registro C120 da declaração de importação"))
            Identificar(*i, *f);
          break;
        }
    }
  }

  // From the period of November 2017 the validator wants the account (COD_CTA) of every line of revenue or credit of
  // a company on the non-cumulative regime (0110 COD_INC_TRIB 1 or 3) or on the cumulative one by accrual
  // (IND_REG_CUM 2 or 9); by cash it does not. The registers of the layout with COD_CTA are such lines, but the
  // chart (0500) itself. A code given is found in 0500 by Referencias.
  void ConferirContasContabeis() {
    if (FFim < 20171101) return;
    const Linha* abertura = Abertura0110();
    if (!abertura) return;
    const std::string_view incidencia = Campo(*abertura, "COD_INC_TRIB"), regime = Campo(*abertura, "IND_REG_CUM");
    std::string nome;
    if (incidencia == "1") nome = "não cumulativo";
    else if (incidencia == "3") nome = "não cumulativo e cumulativo";
    else if (incidencia == "2" && (regime == "2" || regime == "9")) nome = "cumulativo por competência";
    else return;
    const std::string texto = "conta analítica não informada; a partir de novembro de 2017 o validador a exige no "
                              "regime " + nome;
    for (const Linha& l : FLinhas)
      if (l.reg != "0500" && TemCampo(l, "COD_CTA") && l.campos.size() >= l.forma->campos.size() &&
          Campo(l, "COD_CTA").empty())
        Falhar(l, "COD_CTA", "conta_contabil", texto);
  }

  std::string_view FBytes;
  const Leiaute& FLeiaute;
  const Opcoes& FOpcoes;
  Resultado FResultado;
  std::vector<Linha> FLinhas;
  std::vector<uint16_t> FDelimitadores;  // of every line, in file order (Linha::Campos)
  std::unordered_map<const Forma*, InfoDaForma> FInfo;
  const Forma* FUltimaForma = nullptr;
  const InfoDaForma* FUltimaInfo = nullptr;
  // Per field of a register, each number met (a view into the file's bytes): the fault told of it, empty when none.
  std::unordered_map<const conferencia::Campo*, std::unordered_map<std::string_view, std::string>> FInscricoes;
  std::deque<std::string> FFechada;  // lines read with the closing delimiter they lacked
  int FVersao = 0;
  int FIni = 0, FFim = 0;
};

// The kind from the 0000 line: its third field is DT_INI in EFD ICMS/IPI and IND_SIT_ESP in EFD Contribuições.
TipoArquivo TipoDe(std::string_view bytes) {
  const std::string_view primeira = bytes.substr(0, bytes.find('\n'));
  int campo = 0;
  size_t inicio = 0;
  for (size_t i = 0; i < primeira.size(); ++i) {
    if (primeira[i] != '|') continue;
    if (campo == 4) return i - inicio == 8 ? TipoArquivo::IcmsIpi : TipoArquivo::Contribuicoes;
    ++campo;
    inicio = i + 1;
  }
  return TipoArquivo::IcmsIpi;
}

}  // namespace

std::string NomeDoTipo(TipoArquivo tipo) {
  return tipo == TipoArquivo::IcmsIpi ? "EFD ICMS/IPI" : "EFD Contribuições";
}

namespace {

// What a failure says but for the values of its line: each quoted value, the value of its field, its document and
// codes (where they stand as words of their own) and each number become "#". Failures of one check, register and
// field whose words are the same so are one fault on several lines.
std::string Molde(const Falha& f) {
  std::string t;
  t.reserve(f.texto.size());
  for (size_t i = 0; i < f.texto.size();) {
    const size_t fecha = f.texto[i] == '"' ? f.texto.find('"', i + 1) : std::string::npos;
    if (fecha == std::string::npos) {
      t += f.texto[i++];
    } else {
      t += "\"#\"";
      i = fecha + 1;
    }
  }
  // A letter of a word: ASCII letters and digits, and every byte of the file's code page or of UTF-8 above them.
  const auto letra = [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u >= 0x80;
  };
  const auto trocar = [&](const std::string& valor) {
    if (valor.empty()) return;
    for (size_t p = t.find(valor); p != std::string::npos; p = t.find(valor, p)) {
      const size_t fim = p + valor.size();
      if ((p == 0 || !letra(t[p - 1])) && (fim == t.size() || !letra(t[fim]))) {
        t.replace(p, valor.size(), 1, '#');
        ++p;
      } else {
        p = fim;
      }
    }
  };
  trocar(f.valor);
  trocar(f.documento);
  for (const std::string& c : f.codigos) trocar(c);
  // Numbers, with the separators between their digits (1.234,56; 05/06/2025; 000/5102/18).
  std::string r;
  r.reserve(t.size());
  const auto digito = [&t](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  for (size_t i = 0; i < t.size();) {
    if (!digito(i)) {
      r += t[i++];
      continue;
    }
    while (digito(i) || ((t[i] == ',' || t[i] == '.' || t[i] == '/' || t[i] == ':') && digito(i + 1))) ++i;
    r += '#';
  }
  return r;
}

}  // namespace

std::vector<Resultado::Grupo> Resultado::Grupos() const {
  std::vector<Grupo> grupos;
  std::unordered_map<std::string, size_t> indice;
  for (size_t k = 0; k < falhas.size(); ++k) {
    const Falha& f = falhas[k];
    const char s = '\x1f';
    const std::string chave =
        f.regra + s + f.reg + s + f.campo + s + (f.porValor ? f.valor : std::string()) + s + Molde(f);
    const auto [it, novo] = indice.emplace(chave, grupos.size());
    if (novo) grupos.emplace_back();
    grupos[it->second].falhas.push_back(k);
  }
  return grupos;
}

bool Resultado::Tem(std::string_view regra) const {
  return std::any_of(falhas.begin(), falhas.end(), [&](const Falha& f) { return f.regra == regra; });
}

std::string Resultado::Relatorio(int porRegra) const {
  std::ostringstream s;
  // Each failure's fault: its group, and its place among the group's failures.
  const std::vector<Grupo> grupos = Grupos();
  std::vector<std::pair<size_t, size_t>> daFalha(falhas.size());
  for (size_t g = 0; g < grupos.size(); ++g)
    for (size_t n = 0; n < grupos[g].falhas.size(); ++n) daFalha[grupos[g].falhas[n]] = {g, n + 1};
  for (size_t k = 0; k < falhas.size(); ++k) {
    const Falha& f = falhas[k];
    const auto [g, n] = daFalha[k];
    if (porRegra > 0 && n > size_t(porRegra)) {
      if (n == size_t(porRegra) + 1)
        s << "  ... e mais " << grupos[g].falhas.size() - size_t(porRegra) << " falha(s) da mesma regra (" << f.regra
          << ") em " << (f.reg.empty() ? std::string("linhas") : f.reg + (f.campo.empty() ? "" : " " + f.campo))
          << "\n";
      continue;
    }
    // What the file lacks as a whole is on no line: said as the save says it.
    s << "  " << (f.linha > 0 ? "linha " + std::to_string(f.linha) + " " : std::string());
    if (!f.reg.empty() || !f.campo.empty()) s << "[" << f.reg << (f.campo.empty() ? "" : " " + f.campo) << "] ";
    s << f.texto << (f.linha > 0 ? "" : " (no arquivo)") << "\n";
  }
  return s.str();
}

Resultado Conferir(std::string_view bytes, const Opcoes& opcoes) { return Conferir(bytes, TipoDe(bytes), opcoes); }

Resultado Conferir(std::string_view bytes, TipoArquivo tipo, const Opcoes& opcoes) {
  return Conferencia(bytes, tipo == TipoArquivo::IcmsIpi ? LeiauteIcmsIpi() : LeiauteContribuicoes(), opcoes)
      .Executar();
}

Resultado ConferirArquivo(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  if (!f) {
    Resultado r;
    r.falhas.push_back({0, "", "", "arquivo", "não foi possível ler o arquivo " + caminho, {}, {}, {}, false});
    return r;
  }
  f.seekg(0, std::ios::end);
  std::string bytes(size_t(std::max<std::streamoff>(f.tellg(), 0)), '\0');
  f.seekg(0, std::ios::beg);
  f.read(bytes.data(), std::streamsize(bytes.size()));
  return Conferir(bytes);
}

}  // namespace conferencia
