/*
 * Builds a month of data for a fuel station's ERP from command-line options: parseArguments fills
 * Options, and generate runs a Generator that writes every table into the SqlScript and returns a
 * Summary of counts. The Generator's steps run in a fixed order because later steps read what
 * earlier ones left in its members. Tills and invoices record stock movements and daily tank
 * flows, fuel deliveries are sized from those flows, and the last step sorts all movements to
 * derive the opening inventory, the stock ledger and the tank and nozzle readings. Row ids come
 * from per-table counters in Ids, and ids of reference rows are positions in the data tables plus
 * one. Randomness is drawn from one Rng seeded from the seed option, and fiscal-printer coupons
 * are also copied into the ImpressoraFiscal the options point to, when they point to one.
 */
#include "demo_erp/DemoErp.h"

#include "demo_erp/ArquivosECF.h"
#include "demo_erp/Numbers.h"
#include "demo_erp/ReferenceData.h"
#include "demo_erp/SqlScript.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vireo::demo_erp {

// ---------------------------------------------------------------------------------------------------------------
// Options

bool parseArguments(int argc, const char* const* argv, Options& options, std::string& error) {
  // The three flags record whether the required options appeared. Repeating an option is accepted,
  // and its last value wins.
  bool haveSize = false, haveSeed = false, havePeriod = false;
  // Every option takes a value, so each step consumes two arguments. An option given last, even an
  // unknown one, fails with "missing value" before its name is checked.
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (k + 1 >= argc) {
      error = "missing value after " + arg;
      return false;
    }
    const std::string value = argv[++k];
    if (arg == "--size") {
      if (value == "tiny") options.size = Size::Tiny;
      else if (value == "demo") options.size = Size::Demo;
      else if (value == "large") options.size = Size::Large;
      else {
        error = "unknown size \"" + value + "\" (tiny, demo or large)";
        return false;
      }
      haveSize = true;
    } else if (arg == "--seed") {
      // A value of at most 19 digits always fits an unsigned 64-bit integer, so stoull below
      // cannot throw. A sign, a space or an empty value fails the digit test.
      if (value.empty() || value.size() > 19 || value.find_first_not_of("0123456789") != std::string::npos) {
        error = "the seed must be a whole number: \"" + value + "\"";
        return false;
      }
      options.seed = std::stoull(value);
      haveSeed = true;
    } else if (arg == "--period") {
      // Requires exactly four digits, a dash and two digits. "2024-03" passes: its first non-digit
      // is at position 4 and there is none from position 5 on. "2024-3" and "2024/03" fail before
      // stoi runs.
      const bool shape = value.size() == 7 && value[4] == '-' &&
                         value.find_first_not_of("0123456789", 0) == 4 &&
                         value.find_first_not_of("0123456789", 5) == std::string::npos;
      const int year = shape ? std::stoi(value.substr(0, 4)) : 0;
      const int month = shape ? std::stoi(value.substr(5, 2)) : 0;
      // stoi runs only on values of the right shape, so it cannot throw. The range check then
      // rejects cases like "2024-00" or "2024-13" on the month.
      if (!shape || year < 2000 || year > 2099 || month < 1 || month > 12) {
        error = "the period must be YYYY-MM between 2000-01 and 2099-12: \"" + value + "\"";
        return false;
      }
      options.year = year;
      options.month = month;
      havePeriod = true;
    } else if (arg == "--ecf") {
      // Stored as given. No check is made here that the folder exists or can be written.
      options.ecfDir = value;
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  // --ecf is the only optional flag. If size, seed or period is missing, the usage line is
  // returned instead of a message naming the missing flag.
  if (!haveSize || !haveSeed || !havePeriod) {
    error = "usage: vireo-demo-erp --size tiny|demo|large --seed N --period YYYY-MM [--ecf DIR]";
    return false;
  }
  return true;
}

namespace {

using namespace data;

// How many records of each kind one run writes. Counts are for the whole month unless the field
// says per day. A per-day count of 0 skips that point of sale's till altogether.
struct Profile {
  int days;           // days of the month with activity (from day 1)
  int clients;
  int suppliers;
  int extraProducts;  // variations of the shop goods
  int entries;        // suppliers' invoices besides fuel deliveries
  // Also the step of the delivery planning in entries(): a tank may be refilled only on days
  // divisible by this number.
  int fuelEntryEvery; // a fuel delivery per tank every N days
  int exits;          // issued invoices
  int voided;         // voided number ranges
  int nfcePerDay;
  int satPerDay;
  int printerPerDay;  // fiscal-printer coupons
  int utilityBills;
  int productionOrders;
  // Turns on the deliberately malformed rows: short or missing CF-e keys, an invoice with no
  // authorisation batch, refused and backwards voided ranges, and a forced discount on the first
  // CF-e.
  bool edgeCases;     // odd rows a unit test wants to meet
};

// Brace order follows Profile's fields. Tiny is active on three days and Demo and Large on every
// day; the constructor clamps days to the month. The final return covers a Size outside the three
// cases, giving all counts zero and no edge cases.
Profile profileOf(Size size, int monthDays) {
  switch (size) {
  case Size::Tiny: return {3, 8, 6, 0, 5, 3, 10, 2, 2, 2, 2, 5, 1, true};
  case Size::Demo: return {monthDays, 150, 30, 120, 110, 3, 440, 5, 45, 25, 8, 8, 4, false};
  case Size::Large: return {monthDays, 5000, 400, 2500, 20000, 1, 80000, 200, 1000, 1000, 300, 50, 40, false};
  }
  return {};
}

// ---------------------------------------------------------------------------------------------------------------
// The generator

struct Person {
  int id;
  std::string nome;
  std::string doc;       // digits; empty for a foreigner
  // Chooses CNPJ or CPF for the document and whether a state registration is drawn.
  bool company;
  int uf;                // index into kUfs
  std::string ie;
  int crt;               // 1 Simples Nacional, 3 normal
  // Only some suppliers have this set. A purchase from such a supplier carries IPI whenever its
  // product has an IPI rate.
  bool manufacturer;
};

// One catalogue entry: either a row of kProducts or a variation of one. It holds the ids that
// coupons, invoices and movements refer to.
struct Product {
  int id;
  int base;              // index into kProducts
  std::string nome;
  std::string codigo;    // main code (PRODUTOCODIGO TIPO 1)
  int codigoId;
  int unidade;           // UNIDADE_CONTROLE
  // Nonzero only for fuels. It decides where the product's stock moves and whether its daily tank
  // flow is tracked.
  int tank = 0;          // LOCALESTOQUE of a fuel
  int cfopIntra = 0, cfopInter = 0;  // CFOP_CONTROLE of sales
  std::vector<int> variants;          // PRODUTOVARIANTE_CONTROLE
  // Anything not copied into Product, such as taxes, prices and costs, is read through base. A
  // variation therefore shares all of these with its base row.
  const ProductRow& row() const { return kProducts[base]; }
};

// One stock movement, collected during generation and turned into KARDEX rows at the end. A zero
// reference field is written as NULL.
struct Movement {
  int produto, variante, local;
  Moment at;
  int64_t qty3;          // positive in, negative out
  int64_t unit4;
  int nf = 0, nfItem = 0, cupomItem = 0, ofBaixa = 0, ofComposicao = 0, pessoa = 0;
  // The ORIGEM text of the ledger row: "CUPOM", "NF" or "PRODUCAO".
  const char* origem;
  // The position in which the movement was recorded. It breaks ties between movements with the
  // same timestamp when they are sorted, so equal times keep their recording order.
  int64_t seq;
};

// LOCALESTOQUE ids: shop 1, deposit 2, and tanks 3 to 5 in the order of the three fuel rows.
constexpr int kLoja = 1, kDeposito = 2, kFirstTank = 3;
constexpr int64_t kTankReserve = 4000000;  // litres (in thousandths) a tank keeps beyond what it sells
// PDV ids. They also index the per-till COO counters in tills().
constexpr int kPdvPista = 1, kPdvLoja = 2, kPdvEcf = 3;
// NUMERARIO ids. Coupon payments draw a random id from 1 to 4, so these four must stay contiguous.
constexpr int kNumerarioDinheiro = 1, kNumerarioCredito = 2, kNumerarioDebito = 3, kNumerarioPix = 4;

// The gift kit's recipe: units of a component in one kit (two chocolates, one of each other component); 0 for a
// product that goes into no kit. The ERP keeps it as the component's QUANTIDADE_EMBALAGEM, which the EFD ICMS/IPI
// generation reads as the 0210 quantity per unit produced.
int perKit(const ProductRow& r) {
  // A kit run of 10 units therefore consumes 20 chocolates and 10 of each other component.
  // Production multiplies the kit count by this value.
  if (r.kind != Kind::Component) return 0;
  return std::strcmp(r.nome, "Chocolate ao leite 90 g") ? 1 : 2;
}

class Generator {
public:
  // Every random draw of the run comes from m_rng, which is built from the seed option.
  Generator(const Options& o, SqlScript& script)
      : m_opt(o), m_rng(o.seed * 0x2545F4914F6CDD1Dull + 7), m_script(script) {
    m_monthDays = daysInMonth(o.year, o.month);
    m_p = profileOf(o.size, m_monthDays);
    // Keeps a profile's active days within the month, so the loops over days never pass the
    // month's end.
    m_p.days = std::min(m_p.days, m_monthDays);
    // The day number of the 1st of the period. at() and all day offsets count from it.
    m_first = daysFromCivil(o.year, o.month, 1);
  }

  // The order matters. products() must precede anything that picks products. tills() and
  // issuedInvoices() fill m_tankFlow and m_satCoupons. entries() sizes fuel deliveries from
  // m_tankFlow. stockAndFuel() must run last, because it sorts every recorded movement.
  Summary run() {
    references();
    company();
    people();
    products();
    tills();             // coupons first: issued invoices refer to CF-e coupons
    issuedInvoices();    // sales before purchases: fuel deliveries are ordered to refill what was sold
    entries();
    voidedRanges();
    utilityBills();
    production();
    stockAndFuel();
    m_summary.rows = m_script.totalRows();
    return m_summary;
  }

private:
  // --- time ---------------------------------------------------------------------------------------------------
  Moment at(int day, int seconds) const { return {m_first + day, seconds}; }  // day 0 = the 1st
  // A random second from 08:00:00 to 18:59:59 of the given day offset.
  Moment businessMoment(int day) { return at(day, int(m_rng.range(8 * 3600, 19 * 3600 - 1))); }
  // Spreads n events evenly over the active days by integer division. With 30 days and 110 events,
  // event 55 falls on day 55*30/110 = 15. Event 0 is always day 0.
  int dayOf(int k, int n) const { return n <= 0 ? 0 : int(int64_t(k) * m_p.days / n); }

  // --- tables ---------------------------------------------------------------------------------------------------
  SqlTable& T(const char* name, std::initializer_list<const char*> columns) { return m_script.table(name, columns); }

  // Returns the 0-based position in kUfs. Callers add one for UF_CONTROLE, matching the row ids
  // references() writes.
  int ufIndex(const char* sigla) const {
    for (int k = 0; k < count(kUfs); ++k)
      if (!std::strcmp(kUfs[k].sigla, sigla)) return k;
    throw std::logic_error("unknown UF");
  }
  // Returns a 1-based CFOP_CONTROLE, the same ids references() assigns. Any code absent from
  // kCfops throws, including the dotted "5.949" used for repair shipments.
  int cfopId(const char* code) const {
    for (int k = 0; k < count(kCfops); ++k)
      if (!std::strcmp(kCfops[k].codigo, code)) return k + 1;
    throw std::logic_error(std::string("unknown CFOP ") + code);
  }
  // The inverse of cfopId. The id must lie between 1 and count(kCfops).
  const char* cfopCode(int id) const { return kCfops[id - 1].codigo; }

  // Every reference table takes its ids from the position in its data array plus one. The lookup
  // helpers rely on exactly these numbers.
  void references() {
    auto& uf = T("UF", {"UF_CONTROLE", "SIGLA", "NOME", "CODIGOIBGE", "STATUS"});
    for (int k = 0; k < count(kUfs); ++k) uf.row().i(k + 1).s(kUfs[k].sigla).s(kUfs[k].nome).s(kUfs[k].ibge).i(1).end();
    auto& mun = T("MUNICIPIO", {"MUNICIPIO_CONTROLE", "UF_CONTROLE", "NOME", "CODIGOIBGE", "STATUS"});
    for (int k = 0; k < count(kMunicipios); ++k)
      mun.row().i(k + 1).i(ufIndex(kMunicipios[k].uf) + 1).s(kMunicipios[k].nome).s(kMunicipios[k].ibge).i(1).end();
    auto& pais = T("PAIS", {"PAIS_CONTROLE", "NOME", "CODIGOBCEN", "STATUS"});
    for (int k = 0; k < count(kPaises); ++k) pais.row().i(k + 1).s(kPaises[k].nome).s(kPaises[k].bcen).i(1).end();
    auto& cfop = T("CFOP", {"CFOP_CONTROLE", "CODIGO", "DESCRICAO", "GERARCREDITODEBITOICMS", "OPERACAOCOMERCIAL", "STATUS"});
    for (int k = 0; k < count(kCfops); ++k)
      cfop.row().i(k + 1).s(kCfops[k].codigo).s(kCfops[k].descricao).i(kCfops[k].credito).i(kCfops[k].comercial).i(1).end();
    auto& un = T("UNIDADE", {"UNIDADE_CONTROLE", "SIGLA", "NOME", "STATUS"});
    for (int k = 0; k < count(kUnidades); ++k) un.row().i(k + 1).s(kUnidades[k].sigla).s(kUnidades[k].nome).i(1).end();
    auto& mod = T("MODELODOCUMENTO", {"MODELODOCUMENTO_CONTROLE", "CODIGOFISCAL", "DESCRICAO", "STATUS"});
    for (int k = 0; k < count(kModelos); ++k) mod.row().i(k + 1).s(kModelos[k][0]).s(kModelos[k][1]).i(1).end();
    T("TIPODOCUMENTO", {"TIPODOCUMENTO_CONTROLE", "NOME", "TIPO", "STATUS"})
        .row().i(1).s("Duplicata").i(0).i(1).end()
        .row().i(2).s("Cheque").i(1).i(1).end()
        .row().i(3).s("Boleto bancário").i(99).i(1).end();
    // Only the three tanks have TANQUE 1, a tank number and a capacity. The shop and deposit leave
    // number and capacity NULL.
    auto& local = T("LOCALESTOQUE", {"LOCALESTOQUE_CONTROLE", "NOME", "TANQUE", "NUMERO_TANQUE", "CAPACIDADE_TANQUE", "STATUS"});
    local.row().i(kLoja).s("Loja").i(0).null().null().i(1).end();
    local.row().i(kDeposito).s("Depósito").i(0).null().null().i(1).end();
    const char* tanks[] = {"Tanque 1 - Gasolina comum", "Tanque 2 - Etanol", "Tanque 3 - Diesel S10"};
    // The large profile sells a highway station's volume: its tanks are larger.
    const int64_t capacity = m_opt.size == Size::Large ? 60000000 : 15000000;
    for (int k = 0; k < 3; ++k) local.row().i(kFirstTank + k).s(tanks[k]).i(1).i(k + 1).d(capacity, 3).i(1).end();

    auto& par = T("PARAMETRO", {"PARAMETRO_CONTROLE", "DESCRICAO", "TIPO_VALOR", "VALOR_INTEIRO", "VALOR_STRING", "VALOR_MEMO"});
    // PARAMETRO ids 1 to 8 are the per-block switches. The three following rows take ids 9 to 11.
    int id = 0;
    for (const char* block : {"B", "C", "D", "E", "G", "H", "K", "1"})
      par.row().i(++id).s(std::string("SPED_BLOCO_") + block).s("I").i(1).null().null().end();
    par.row().i(++id).s("CONTA_ANALITICA_H010").s("M").null().null().s("1.1.3.01.0001").end();
    // Read as VALOR_STRING by the inventory and named VALOR_MEMO elsewhere: both carry the value.
    par.row().i(++id).s("CALCULAR_IR_H010").s("S").null().s("N").s("N").end();
    par.row().i(++id).s("IND_CONTR_IPI").s("I").i(0).null().null().end();

    // Passwords are passed through raw() as a PASSWORD(...) expression rather than a quoted
    // string. The third user is written inactive.
    auto& users = T("usuarios", {"id", "username", "password", "nome", "ativo"});
    users.row().i(1).s(kDemoUser).raw(std::string("PASSWORD('") + kDemoPassword + "')").s("Administrador").i(1).end();
    users.row().i(2).s("operador").raw("PASSWORD('operador')").s("Operador de caixa").i(1).end();
    users.row().i(3).s("antigo").raw("PASSWORD('antigo')").s("Usuário desativado").i(0).end();

    auto& td = T("TIPODETALHE", {"TIPODETALHE_CONTROLE", "NOME", "STATUS"});
    // TIPODETALHE ids 1 to 3 are the sizes and 4 is the colour. addProduct writes variant details
    // with these literal numbers.
    const char* detalhes[] = {"P", "M", "G", "Azul"};
    for (int k = 0; k < 4; ++k) td.row().i(k + 1).s(detalhes[k]).i(1).end();
  }

  // The values after row() must stay in the order of the column list. m_cnpj keeps bare digits for
  // access keys and printer files, while EMPRESA stores the formatted number.
  void company() {
    m_cnpj = cnpj(m_rng);
    m_ie = stateRegistration(m_rng, "SP");
    const std::string im = m_rng.digits(8);
    const int sp = ufIndex("SP");
    // Near the end, d(165, 2) writes 1.65 and d(760, 2) writes 7.60. These are the PIS and COFINS
    // rates in hundredths of a percent used across the generator.
    T("EMPRESA", {"EMPRESA_CONTROLE", "NOME", "NOMEFANTASIA", "RESGISTROFEDERAL", "IE", "IM", "SUFRAMA", "CRT",
                  "IND_ATIV", "IND_NAT_PJ", "IND_ESCRI", "COD_INC_TRIB", "IND_APRO_CRED", "COD_TIPO_CONT",
                  "IND_REG_CUM", "PERIODOAPURACAOIPI", "LOGRADOURO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CEP",
                  "TELEFONE", "EMAIL", "UF_CONTROLE", "MUNICIPIO_CONTROLE", "CONTADOR_NOME", "CONTADOR_CPF",
                  "CONTADOR_CNPJ", "CONTADOR_CRC", "CONTADOR_CEP", "CONTADOR_END", "CONTADOR_NUM", "CONTADOR_COMPL",
                  "CONTADOR_BAIRRO", "CONTADOR_FONE", "CONTADOR_FAX", "CONTADOR_EMAIL", "CONTADOR_COD_MUN",
                  "CFOPENTRADAESTOQUE", "CFOPVENDADENTROUF", "CSTPISENTRADAESTOQUE", "CSTCOFINSENTRADAESTOQUE",
                  "CSTIPIENTRADAESTOQUE", "CSTPIS_ECF", "PIS_ALIQUOTA_ECF", "CSTCOFINS_ECF", "COFINS_ALIQUOTA_ECF",
                  "STATUS"})
        // IND_ATIV 2, a trade company: "1 - Outros" in EFD ICMS/IPI (no IPI assessment) and "2 - Atividade de
        // comércio" in EFD Contribuições; the gift kits it assembles still give block K and its 0210.
        .row().i(1).s("Auto Posto Vireo Ltda").s("Posto Vireo").s(formatCnpj(m_cnpj)).s(m_ie).s(im)
        .s("").i(3).i(2).s("00").s("1").s("1").s("1").s("1").s("").i(0)
        .s("Rodovia Dom Pedro I").s("km 132").s("").s("Jardim Chapadão").s("13070-000").s("(19) 3232-1000")
        .s("fiscal@postovireo.com.br").i(sp + 1).i(1)
        .s("Marcos Antônio Pereira").s(cpf(m_rng)).s(cnpj(m_rng)).s("1SP123456O8").s("13010-100")
        .s("Rua Barão de Jaguara").s("1200").s("sala 45").s("Centro").s("(19) 3231-5566").s("").s("contabil@pereira.com.br")
        .s("3509502")
        .s("1102").s("5102").s("50").s("50").s("49").s("01").d(165, 2).s("01").d(760, 2).i(1).end();
  }

  // --- people ---------------------------------------------------------------------------------------------------
  std::string personName() {
    // A first name and two independently drawn surnames, so the same surname can appear twice.
    return std::string(kFirstNames[m_rng.range(0, count(kFirstNames) - 1)]) + " " +
           kLastNames[m_rng.range(0, count(kLastNames) - 1)] + " " + kLastNames[m_rng.range(0, count(kLastNames) - 1)];
  }
  std::string companyName() {
    return std::string(kCompanyWords[m_rng.range(0, count(kCompanyWords) - 1)]) + " " +
           kLastNames[m_rng.range(0, count(kLastNames) - 1)] + " Ltda";
  }
  // Returns the 1-based MUNICIPIO_CONTROLE of a random municipality of that UF, or 0 when
  // kMunicipios has none. addPerson writes 0 as NULL.
  int municipioOf(int uf) {
    std::vector<int> in;
    for (int k = 0; k < count(kMunicipios); ++k)
      if (!std::strcmp(kMunicipios[k].uf, kUfs[uf].sigla)) in.push_back(k + 1);
    return in.empty() ? 0 : m_rng.pick(in);
  }

  // Writes PESSOA and its addresses, each whole: street, number, district, postcode and the municipality's IBGE
  // code, or for a participant abroad street, city and country; `addresses`: 1 delivery, 2 two delivery
  // addresses, 3 business only.
  Person addPerson(const std::string& nome, bool company, int uf, bool cliente, bool fornecedor, int addresses,
                   int pais = 1, int crt = 3, bool manufacturer = false) {
    // A person counts as foreign by the "EX" sigla alone. Foreign people get no document and no
    // IE.
    Person p{++m_ids.pessoa, nome, "", company, uf, "", crt, manufacturer};
    const bool foreign = !std::strcmp(kUfs[uf].sigla, "EX");
    std::string shown;
    if (!foreign) {
      p.doc = company ? cnpj(m_rng) : cpf(m_rng);
      // About 30% of people show their document formatted in PESSOA. p.doc always keeps the bare
      // digits, which coupons and invoice recipients use.
      shown = m_rng.chance(30) ? (company ? formatCnpj(p.doc) : formatCpf(p.doc)) : p.doc;
      p.ie = company ? stateRegistration(m_rng, kUfs[uf].sigla) : "";
    }
    T("PESSOA", {"PESSOA_CONTROLE", "CODIGO", "NOME", "CPF_CNPJ", "IE", "SUFRAMA", "UF", "CRT", "CLIENTE",
                 "FORNECEDOR", "FABRICANTE", "MODALIDADEFRETE", "STATUS"})
        .row().i(p.id).s(padNumber(p.id, 6)).s(nome).s(shown).s(p.ie).s("").s(kUfs[uf].sigla).i(crt).i(cliente)
        .i(fornecedor).i(manufacturer).i(m_rng.range(1, 2)).i(1).end();
    auto& end = T("PESSOA_ENDERECO", {"PESSOA_ENDERECO_CONTROLE", "PESSOA_CONTROLE", "LOGRADOURO", "NUMERO", "COMPLEMENTO",
                                      "BAIRRO", "CEP", "UF_CONTROLE", "MUNICIPIO_CONTROLE", "PAIS_CONTROLE", "ENTREGA",
                                      "COMERCIAL", "STATUS"});
    // Only the value 2 gives two address rows; any other value gives one.
    const int n = addresses == 2 ? 2 : 1;
    // pais is 1-based into kPaises. It is read for every person but shapes the address only for a
    // foreigner.
    const PaisRow& exterior = kPaises[pais - 1];
    for (int k = 0; k < n; ++k) {
      end.row().i(++m_ids.endereco).i(p.id)
          .s(foreign ? std::string(exterior.rua) + ", " + exterior.cidade + ", " + exterior.nome
                     : kStreets[m_rng.range(0, count(kStreets) - 1)])
          .s(std::to_string(m_rng.range(10, 2500))).s(m_rng.chance(20) ? "fundos" : "")
          .s(foreign ? "" : kBairros[m_rng.range(0, count(kBairros) - 1)]).s(foreign ? "" : m_rng.digits(8))
          .i(uf + 1);
      // Foreign addresses, and UFs with no listed municipality, get a NULL municipality.
      const int mun = foreign ? 0 : municipioOf(uf);
      if (mun) end.i(mun); else end.null();
      // addresses == 3 marks the row as commercial only. Every other value marks a delivery
      // address.
      end.i(pais).i(addresses == 3 ? 0 : 1).i(addresses == 3 ? 1 : 0).i(1).end();
    }
    return p;
  }

  void people() {
    const int sp = ufIndex("SP"), ex = ufIndex("EX");
    const int otherUfs[] = {ufIndex("RJ"), ufIndex("MG"), ufIndex("PR"), ufIndex("RS"), ufIndex("BA"), ufIndex("GO"),
                            ufIndex("PE"), ufIndex("SC")};
    // Clients: the first three are the odd ones (abroad, a consumer, two delivery addresses).
    m_clients.push_back(addPerson("Overland Trading Co.", true, ex, true, false, 1, 3));
    m_clients.push_back(addPerson(personName(), false, sp, true, false, 1));
    m_clients.push_back(addPerson(companyName(), true, sp, true, false, 2));
    // The first three clients are fixed, so clients beyond them are generated from index 3. About
    // 80% are in SP and 40% are companies. Later picks start at index 1 to skip the foreign client
    // at index 0.
    for (int k = 3; k < m_p.clients; ++k) {
      const bool company = m_rng.chance(40);
      const int uf = m_rng.chance(80) ? sp : otherUfs[m_rng.range(0, 7)];
      m_clients.push_back(addPerson(company ? companyName() : personName(), company, uf, true, false, 1));
    }
    // Suppliers: one fuel distributor, manufacturers with IPI, Simples Nacional shops, wholesalers elsewhere.
    m_fuelSupplier = addPerson("Distribuidora de Combustíveis Ipiranga do Sul Ltda", true, sp, false, true, 1);
    // Suppliers cycle through kinds by index. With k % 4 == 1 the supplier is a manufacturer, with
    // k % 4 == 2 it is Simples (CRT 1), and with k % 3 == 2 it is outside SP. For Tiny's six
    // suppliers, k = 5 is a manufacturer in another state.
    for (int k = 0; k < m_p.suppliers; ++k) {
      const bool manufacturer = k % 4 == 1, simples = k % 4 == 2;
      const int uf = k % 3 == 2 ? otherUfs[m_rng.range(0, 7)] : sp;
      m_suppliers.push_back(addPerson(companyName(), true, uf, false, true, 1, 1, simples ? 1 : 3, manufacturer));
    }
    // Imports come from abroad; the company issues their entry invoices itself, so the supplier is also a "client".
    m_foreignSupplier = addPerson("Bodegas del Sur S.A.", true, ex, true, true, 1, 2);
    // utilityBills selects utilities by position. Model 06 takes index 0, models 21 and 22 take 1,
    // 29 takes 2 and 28 takes 3.
    m_utilities.push_back(addPerson("Companhia Paulista de Força e Luz", true, sp, false, true, 1));
    m_utilities.push_back(addPerson("Telecomunicações Campinas S.A.", true, sp, false, true, 1));
    m_utilities.push_back(addPerson("Sociedade de Abastecimento de Água", true, sp, false, true, 1));
    m_utilities.push_back(addPerson("Gás Canalizado Paulista S.A.", true, sp, false, true, 1));
    // Card operators: business address only.
    m_operators.push_back(addPerson("Administradora de Cartões Alfa S.A.", true, sp, false, true, 3));
    // The second card operator is in RJ, so the operators span two states.
    m_operators.push_back(addPerson("Rede de Pagamentos Beta S.A.", true, ufIndex("RJ"), false, true, 3));
    // The credit and debit means are linked to the two card operators through CLIENTE_CONTROLE.
    // Cash and PIX have none.
    T("NUMERARIO", {"NUMERARIO_CONTROLE", "NOME", "TIPOPAGAMENTOSPED", "CLIENTE_CONTROLE", "STATUS"})
        .row().i(kNumerarioDinheiro).s("Dinheiro").i(0).null().i(1).end()
        .row().i(kNumerarioCredito).s("Cartão de crédito").i(1).i(m_operators[0].id).i(1).end()
        .row().i(kNumerarioDebito).s("Cartão de débito").i(2).i(m_operators[1].id).i(1).end()
        .row().i(kNumerarioPix).s("PIX").i(3).null().i(1).end();
  }

  // --- products -------------------------------------------------------------------------------------------------
  int unidadeId(const char* sigla) const {
    // Returns a 1-based UNIDADE_CONTROLE and throws for a sigla missing from kUnidades.
    for (int k = 0; k < count(kUnidades); ++k)
      if (!std::strcmp(kUnidades[k].sigla, sigla)) return k + 1;
    throw std::logic_error("unknown unit");
  }

  // Writes one product with its main code, price and stock places, plus the T-shirt's variants,
  // and keeps a Product copy for later steps.
  void addProduct(int base, const std::string& nome, const std::string& codigo) {
    const ProductRow& r = kProducts[base];
    Product p;
    p.id = ++m_ids.produto;
    p.base = base;
    p.nome = nome;
    p.codigo = codigo;
    p.unidade = unidadeId(r.unidade);
    // Goods under ICMS CST 060 or 061 have their tax already retained. They sell under the
    // substitution CFOPs 5405 and 6404.
    const bool st = !std::strcmp(r.cst, "060") || !std::strcmp(r.cst, "061");
    if (r.kind == Kind::Fuel) {
      // The three fuels must be the first three kProducts rows, so base maps straight onto tanks 3
      // to 5.
      p.tank = kFirstTank + base;  // the three fuels come first
      p.cfopIntra = cfopId("5656");
      p.cfopInter = cfopId("6656");
    } else if (r.kind == Kind::Kit) {
      p.cfopIntra = cfopId("5101");
      p.cfopInter = cfopId("6101");
    } else if (st) {
      p.cfopIntra = cfopId("5405");
      p.cfopInter = cfopId("6404");
    } else {
      p.cfopIntra = cfopId("5102");
      p.cfopInter = cfopId("6102");
    }
    // The item type for the fiscal files: 01 for components, 04 for kits, 09 for the service, 00
    // for everything else.
    const char* tipoItem = r.kind == Kind::Component ? "01" : r.kind == Kind::Kit ? "04" : r.kind == Kind::Service ? "09" : "00";
    const int tipoProduto = r.kind == Kind::Fuel ? 3 : r.kind == Kind::Service ? 2 : 1;
    // PIS CST 04 marks single-phase goods. Their own PIS and COFINS rates are written as zero.
    const bool monofasico = !std::strcmp(r.pisCst, "04");
    // ICMS_BASE_PERCENTUAL is the share of the base that remains. A reduction of 3333 writes
    // 66.67. A product without a cost is valued at 600000, that is 60.0000, the same default the
    // ledger and kit production use.
    T("PRODUTO", {"PRODUTO_CONTROLE", "NOME", "ESTOQUE_UNIDADE_CONTROLE", "UNIDADE", "EMBALAGEM",
                  "QUANTIDADE_EMBALAGEM", "NCM", "CLASSIFICACAO_FISCAL", "CEST", "TIPO_ITEM", "TIPO_PRODUTO",
                  "CODIGOANP", "DESCRICAO_ANP", "CFOP", "CFOP_CONTROLE", "ICMS_CST_VENDA", "ICMS_ALIQUOTA",
                  "ICMS_BASE_PERCENTUAL", "ALIC_OUTROS", "IPI_SAIDA", "IPI_VALOR", "PIS_CST", "PIS_ALIQUOTA",
                  "COFINS_CST", "COFINS_ALIQUOTA", "NATUREZARECEITA", "NATUREZABASECREDITO", "CONTA_ANALITICA_SPED",
                  "CUSTO", "SALDO", "STATUS"})
        .row().i(p.id).s(nome).i(p.unidade).s(kUnidades[p.unidade - 1].nome).s(r.unidade)
        .dOrNull(perKit(r) > 0, perKit(r), 0).s(r.ncm).s(r.ncm).s(r.cest)
        .s(tipoItem).i(tipoProduto).s(r.anp).s(r.kind == Kind::Fuel ? nome : "").s(cfopCode(p.cfopIntra)).i(p.cfopIntra)
        .s(r.cst).d(r.rate, 2).d(10000 - r.reduction, 2).d(0, 2)
        .d(r.kind == Kind::Kit ? 500 : 0, 2).dOrNull(r.kind == Kind::Kit, 500, 2)
        .s(r.pisCst).d(monofasico ? 0 : 165, 2).s(r.pisCst).d(monofasico ? 0 : 760, 2)
        .s(monofasico ? (r.kind == Kind::Fuel ? "101" : "201") : "").s("01").s("1.1.3.01.0001")
        .d(r.cost4 ? r.cost4 : 600000, 4).d(0, 3).i(1).end();
    // The id of the main code row, which is TIPO 1. Coupon items refer to it.
    p.codigoId = ++m_ids.produtoCodigo;
    T("PRODUTOCODIGO", {"PRODUTOCODIGO_CONTROLE", "PRODUTO_CONTROLE", "PRODUTOVARIANTE_CONTROLE", "CODIGO", "TIPO", "STATUS"})
        .row().i(p.codigoId).i(p.id).null().s(codigo).i(1).i(1).end();
    // The single price row. Every variant of the product points to it.
    const int precoId = ++m_ids.preco;
    T("PRODUTOPRECO", {"PRODUTOPRECO_CONTROLE", "PRODUTO_CONTROLE", "TIPO", "PRECO", "STATUS"})
        .row().i(precoId).i(p.id).i(1).d(r.price4, 4).i(1).end();
    auto& ple = T("PRODUTOLOCALESTOQUE", {"PRODUTOLOCALESTOQUE_CONTROLE", "PRODUTO_CONTROLE", "PRODUTOVARIANTE_CONTROLE",
                                          "LOCALESTOQUE_CONTROLE", "STATUS"});
    // The service gets no stock place. move() ignores services as well.
    if (r.kind == Kind::Service) {
    } else if (p.tank) {
      ple.row().i(++m_ids.produtoLocal).i(p.id).null().i(p.tank).i(1).end();
    } else {
      ple.row().i(++m_ids.produtoLocal).i(p.id).null().i(kLoja).i(1).end();
      // Components and kits always get a deposit place, because production takes them from and
      // puts them into the deposit. Other goods get one about 20% of the time.
      if (r.kind == Kind::Component || r.kind == Kind::Kit || m_rng.chance(20))
        ple.row().i(++m_ids.produtoLocal).i(p.id).null().i(kDeposito).i(1).end();
    }
    // Matched by exact name. The extra variations from products() never carry this name, so only
    // the base T-shirt gets sizes.
    if (!std::strcmp(r.nome, "Camiseta Posto Vireo")) {
      // Sizes P, M and G, each with a code of its own and the colour "Azul".
      for (int size = 1; size <= 3; ++size) {
        const int v = ++m_ids.variante;
        p.variants.push_back(v);
        T("PRODUTOVARIANTE", {"PRODUTOVARIANTE_CONTROLE", "PRODUTO_CONTROLE", "PRODUTOPRECO_CONTROLE", "STATUS"})
            .row().i(v).i(p.id).i(precoId).i(1).end();
        auto& det = T("PRODUTOVARIANTEDETALHE", {"PRODUTOVARIANTEDETALHE_CONTROLE", "PRODUTOVARIANTE_CONTROLE",
                                                 "TIPODETALHE_CONTROLE", "STATUS"});
        det.row().i(++m_ids.varianteDetalhe).i(v).i(size).i(1).end();
        det.row().i(++m_ids.varianteDetalhe).i(v).i(4).i(1).end();
        // Each size gets its own EAN code row with TIPO 0, alongside the product's main code.
        T("PRODUTOCODIGO", {}).row().i(++m_ids.produtoCodigo).i(p.id).i(v).s(ean13(m_rng)).i(0).i(1).end();
      }
    }
    // A copy goes into m_products. Pointers into that vector are taken only in products(), after
    // every product has been added.
    m_products.push_back(p);
  }

  void products() {
    // Fuels, the service and the kit get numeric codes 1001 plus their row index. Other rows get a
    // random EAN-13.
    for (int k = 0; k < count(kProducts); ++k) {
      const Kind kind = kProducts[k].kind;
      addProduct(k, kProducts[k].nome,
                 kind == Kind::Fuel || kind == Kind::Service || kind == Kind::Kit ? std::to_string(1001 + k) : ean13(m_rng));
    }
    // Goods eligible for variations, without the T-shirt, so no variation inherits sizes.
    std::vector<int> goods;
    for (int k = 0; k < count(kProducts); ++k)
      if (kProducts[k].kind == Kind::Goods && std::strcmp(kProducts[k].nome, "Camiseta Posto Vireo")) goods.push_back(k);
    // Names cycle through kFlavours. The trailing number rises by one after each full cycle, which
    // keeps the names distinct.
    for (int k = 0; k < m_p.extraProducts; ++k) {
      const int base = m_rng.pick(goods);
      addProduct(base, std::string(kProducts[base].nome) + " " + kFlavours[k % count(kFlavours)] + " " + std::to_string(k / count(kFlavours) + 1),
                 ean13(m_rng));
    }
    // Pointers are taken only after the last push_back, because a vector can reallocate while
    // growing. If several kits or services exist, the last one of each wins.
    for (auto& p : m_products) {
      switch (p.row().kind) {
      case Kind::Fuel: m_fuels.push_back(&p); break;
      case Kind::Goods: m_goods.push_back(&p); break;
      case Kind::Component: m_components.push_back(&p); break;
      case Kind::Kit: m_kit = &p; break;
      case Kind::Service: m_service = &p; break;
      }
    }
  }

  // --- stock movements ------------------------------------------------------------------------------------------
  void move(const Product& p, int variante, int local, Moment when, int64_t qty3, int64_t unit4, const char* origem,
            Movement refs) {
    // Services have no stock, so they leave no movement and no tank flow.
    if (p.row().kind == Kind::Service) return;
    refs.produto = p.id;
    refs.variante = variante;
    refs.local = local;
    refs.at = when;
    refs.qty3 = qty3;
    refs.unit4 = unit4;
    refs.origem = origem;
    // Records the arrival order, which stockAndFuel uses to break ties between equal timestamps.
    refs.seq = int64_t(m_moves.size());
    m_moves.push_back(refs);
    // Fuel movements also add to the tank's flow for that day, with receipts in first and sales in
    // second, both positive. entries() and fuelReadings() read this flow.
    if (p.tank) {
      auto& flow = m_tankFlow[{int(when.days - m_first), p.tank}];
      (qty3 > 0 ? flow.first : flow.second) += qty3 > 0 ? qty3 : -qty3;
    }
  }

  // Tanks keep their fuel. Other goods enter the shop about 85% of the time and the deposit
  // otherwise.
  int localOf(const Product& p) { return p.tank ? p.tank : (m_rng.chance(85) ? kLoja : kDeposito); }
  // Picks a random size for the T-shirt and 0 for a product without variants.
  int variantOf(const Product& p) { return p.variants.empty() ? 0 : p.variants[size_t(m_rng.range(0, int64_t(p.variants.size()) - 1))]; }

  // --- tills and coupons ----------------------------------------------------------------------------------------
  struct CouponItem {
    const Product* p;
    int variante;
    int64_t qty3, unit4, total, desconto;
    const char* cfop;
    const char* cst;
    int rate;
  };

  // Builds one coupon line at the sale price. Non-fuel lines get a 5% discount about 10% of the
  // time. A reduced base is folded into the rate: 1800 with a reduction of 3333 becomes
  // 1800*6667/10000, about 1200.
  CouponItem couponItem(const Product& p, int64_t qty3) {
    const ProductRow& r = p.row();
    CouponItem it{&p, variantOf(p), qty3, r.price4, 0, 0, cfopCode(p.cfopIntra), r.cst, r.rate};
    it.total = lineTotal(qty3, it.unit4);
    if (r.kind != Kind::Fuel && m_rng.chance(10)) it.desconto = roundDiv(it.total * 5, 100);
    // The coupon carries the effective rate of a reduced base.
    if (r.reduction) it.rate = int(roundDiv(int64_t(r.rate) * (10000 - r.reduction), 10000));
    // The service sells under CFOP 5102 instead of its product CFOP.
    if (r.kind == Kind::Service) it.cfop = "5102";
    return it;
  }

  // Three points of sale: the forecourt issues NFC-e (fuel and some goods), the shop CF-e SAT, and an older till
  // still prints fiscal-printer coupons (no access key; its daily reduction Z reaches the filing through the
  // printer's own TXT file). One till a day per point of sale.
  enum class Device { Nfce, Sat, Printer };

  // Writes the devices and points of sale, then one till per point of sale per active day with its
  // coupons, items, payments and totals, recording each uncancelled item as a stock movement.
  void tills() {
    // ECF ids 1 to 3 are the NFC-e, SAT and printer devices, which the PDV rows below point to in
    // the same order.
    auto& ecf = T("ECF", {"ECF_CONTROLE", "SERIAL", "DRIVER", "MODELO", "FABRICANTE", "STATUS"});
    m_satSerial = "9000" + m_rng.digits(5);
    ecf.row().i(1).s("NFCE-" + m_rng.digits(6)).s("NFCE").s("NFC-e").s("").i(1).end();
    ecf.row().i(2).s(m_satSerial).s("SAT").s("SAT CF-e").s("Dimep").i(1).end();
    m_printerSerial = "BE0908SC" + m_rng.digits(12);
    ecf.row().i(3).s(m_printerSerial).s("ECF").s("MP-4000 TH FI").s("Bematech").i(1).end();
    // Each device gets the same three tax codes: taxed at 18%, substitution and exempt.
    auto& trib = T("ECF_TRIBUTACAO", {"ECF_TRIBUTACAO_CONTROLE", "ECF_CONTROLE", "CODIGOALIQUOTA", "ALIQUOTA", "STATUS"});
    int tribId = 0;
    for (int e = 1; e <= 3; ++e) {
      trib.row().i(++tribId).i(e).s("T18,00").d(1800, 2).i(1).end();
      trib.row().i(++tribId).i(e).s("F").d(0, 2).i(1).end();
      trib.row().i(++tribId).i(e).s("I").d(0, 2).i(1).end();
    }
    T("PDV", {"PDV_CONTROLE", "CODIGO", "NOME", "ECF_CONTROLE", "STATUS"})
        .row().i(kPdvPista).s("001").s("Pista").i(1).i(1).end()
        .row().i(kPdvLoja).s("002").s("Loja de conveniência").i(2).i(1).end()
        .row().i(kPdvEcf).s("003").s("Caixa da troca de óleo").i(3).i(1).end();

    const std::string uf = "35";
    // The COO counters are indexed by PDV id, and index 0 goes unused. The forecourt's first COO
    // is 1, the shop's 1001 and the printer's 5001. The counters never reset, so they run across
    // the whole month.
    int coo[4] = {0, 0, 1000, 5000}, nfce = 0, cfe = 0;
    // Indexed by the Device value.
    bool cancelled[3] = {false, false, false};  // one cancellation of each kind early on
    // Day by day, so m_satCoupons ends up grouped by day. issuedInvoices depends on this when it
    // stops at the first later day.
    for (int day = 0; day < m_p.days; ++day) {
      for (int pdv : {kPdvPista, kPdvLoja, kPdvEcf}) {
        const Device device = pdv == kPdvPista ? Device::Nfce : pdv == kPdvLoja ? Device::Sat : Device::Printer;
        const int n = device == Device::Nfce ? m_p.nfcePerDay : device == Device::Sat ? m_p.satPerDay : m_p.printerPerDay;
        // A device with zero coupons per day gets no till at all.
        if (!n) continue;
        const int caixa = ++m_ids.caixa;
        std::map<int, int64_t> byNumerario;
        int64_t venda = 0;
        for (int k = 0; k < n; ++k) {
          // The second coupon of the first till with at least two coupons on that device is
          // cancelled. Any coupon is also cancelled by 1% chance. A random cancellation also
          // satisfies the flag, so the forced one may never be needed.
          bool& first = cancelled[int(device)];
          const bool cancel = (!first && k == 1) || m_rng.chance(1);
          first |= cancel;
          std::vector<CouponItem> items;
          // About three forecourt coupons in four start with a fuel line of 15 to 60 litres.
          if (device == Device::Nfce && m_rng.chance(75)) {
            const Product& fuel = *m_fuels[size_t(m_rng.range(0, 2))];
            items.push_back(couponItem(fuel, m_rng.range(15000, 60000)));
          }
          // A coupon without fuel gets one to four shop lines; one with fuel gets zero or one.
          // items is therefore never empty, and items[0] is safe below.
          const int shopItems = items.empty() ? int(m_rng.range(1, 4)) : int(m_rng.range(0, 1));
          for (int g = 0; g < shopItems; ++g) {
            const Product& p = device == Device::Sat && m_rng.chance(5) ? *m_service : *m_rng.pick(m_goods);
            items.push_back(couponItem(p, 1000 * m_rng.range(1, 3)));
          }
          // Tiny has a handful of coupons: its first CF-e carries a discount, which chance alone may not give it.
          if (m_p.edgeCases && device == Device::Sat && cfe == 0 && !items[0].desconto)
            items[0].desconto = roundDiv(items[0].total * 5, 100);
          // NFC-e coupons may start at 06:00 and the others at 08:00. All end by 21:59, so adding
          // 40 seconds to close never crosses midnight.
          const Moment when = at(day, int(m_rng.range(device == Device::Nfce ? 6 * 3600 : 8 * 3600, 21 * 3600 + 59 * 60)));
          const Moment closed{when.days, when.seconds + 40};
          int64_t produtos = 0, desconto = 0;
          for (auto& it : items) {
            produtos += it.total;
            desconto += it.desconto;
          }
          // The coupon value is the line totals minus line discounts, in cents. Payments below add
          // up to exactly this value.
          const int64_t valor = produtos - desconto;
          const int cupom = ++m_ids.cupom;
          int number = 0;
          std::string key, numeroSat, emissao;
          int y, mo, d;
          civilFromDays(when.days, y, mo, d);
          // cfe counts CF-e coupons across the whole month. It is still 0 during the first CF-e,
          // which is what the forced discount above tests.
          if (device == Device::Sat) {
            number = ++cfe;
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", y, mo, d, when.seconds / 3600,
                          when.seconds / 60 % 60, when.seconds % 60);
            // A well-formed key is "CFe" followed by 44 digits, 47 characters in all. Only keys of
            // that length are kept for later NF-e references.
            key = "CFe" + accessKey(uf, y, mo, m_cnpj, "59", m_satSerial + padNumber(number, 6), m_rng, 6);
            emissao = stamp;
            if (m_p.edgeCases) {
              // Odd coupons the coupon registers must survive: short, long and missing keys, a seven-digit number,
              // an emission stamp that is no date.
              if (number == 3) key = key.substr(0, 46);
              if (number == 4) key = key + "7";
              if (number == 5) key = "";
              if (number == 6) emissao = "20260231250000";
            }
            // The edge-case coupon 6 stores a seven-digit NUMERO_CUPOM_SAT, while its key and the
            // number kept for references stay unchanged.
            numeroSat = m_p.edgeCases && number == 6 ? "1234567" : std::to_string(number);
          } else if (device == Device::Nfce) {
            number = ++nfce;
            key = accessKey(uf, y, mo, m_cnpj, "65", "001" + padNumber(number, 9) + "1", m_rng, 8);
            numeroSat = std::to_string(number);
          }
          int cliente = 0;
          std::string doc, nomeCliente;
          // About 20% of coupons name a client, never the foreign one at index 0. The coupon then
          // stores the client's bare document digits.
          if (m_rng.chance(20)) {
            const Person& c = m_clients[size_t(m_rng.range(1, int64_t(m_clients.size()) - 1))];
            cliente = c.id;
            doc = c.doc;
            nomeCliente = c.nome;
          }
          // Values must follow the column list. Columns that do not apply to a device are written
          // as NULL rather than skipped, which keeps the positions aligned.
          auto& cc = T("CAIXACUPOM", {"CAIXACUPOM_CONTROLE", "CAIXA_CONTROLE", "CLIENTE_CONTROLE", "NUMERO",
                                      "NUMERO_CUPOM_SAT", "CHAVE_CONSULTA", "SAT", "OPERACAO", "CONCLUIDO", "DATAHORA",
                                      "DATA_FECHAMENTO", "DATA_DE_EMISSAO", "CPF_CNPJ_VALUE", "VALORPRODUTOS",
                                      "VALORDESCONTO", "VALORCUPOM", "VALOR_TOTAL_CFE", "STATUS"});
          cc.row().i(cupom).i(caixa);
          if (cliente) cc.i(cliente); else cc.null();
          // A coupon takes the next COO of its own point of sale, cancelled coupons included.
          cc.i(++coo[pdv]);
          if (device == Device::Printer) cc.null(); else cc.s(numeroSat);
          // SAT: 1 a CF-e, 3 an authorised NFC-e, 4 a cancelled one, 0 a fiscal-printer coupon.
          const int sat = device == Device::Sat ? 1 : device == Device::Printer ? 0 : cancel ? 4 : 3;
          // OPERACAO is 3 for a cancelled coupon and 2 otherwise. A printer coupon stays SAT 0
          // even when cancelled.
          cc.s(key).i(sat).i(cancel ? 3 : 2).i(1).dateTime(when).dateTime(closed);
          if (device == Device::Sat) cc.s(emissao); else cc.null();
          cc.s(doc).m(produtos).m(desconto).m(valor);
          if (device == Device::Sat) cc.m(valor); else cc.null();
          cc.i(1).end();
          if (device == Device::Sat) ++m_summary.satCoupons;
          else if (device == Device::Nfce) ++m_summary.nfceCoupons;
          else ++m_summary.printerCoupons;
          // Printer coupons are copied to the printer's record only when the options carry one.
          // Cancelled coupons are copied too, flagged cancelled.
          if (device == Device::Printer && m_opt.impressora) registerPrinterCoupon(when, coo[pdv], cancel, doc, nomeCliente, items);
          // Only uncancelled CF-e coupons with a full 47-character key can later be referenced by
          // an NF-e. Just their first line is kept.
          if (device == Device::Sat && !cancel && key.size() == 47)
            m_satCoupons.push_back({cupom, key, number, when, items[0].p, items[0].variante, items[0].qty3, items[0].unit4});
          for (auto& it : items) {
            const ProductRow& r = it.p->row();
            const int item = ++m_ids.cupomItem;
            const bool monofasico = !std::strcmp(r.pisCst, "04");
            // Shop lines always leave stock from the shop, never from the deposit. Fuel leaves
            // from its tank.
            const int local = it.p->tank ? it.p->tank : kLoja;
            // Each discount is written both as the unit-discount and the total-discount columns.
            // The stock quantity is 0 for the service, which has no stock.
            T("CAIXACUPOMITEM", {"CAIXACUPOMITEM_CONTROLE", "CAIXACUPOM_CONTROLE", "PRODUTO_CONTROLE",
                                 "PRODUTO_CODIGO_CONTROLE", "LOCALESTOQUE_CONTROLE", "CODIGO", "TIPO", "CFOP", "ICMSCST",
                                 "ICMSALIQUOTA", "PISCST", "PISALIQUOTA", "COFINSCST", "COFINSALIQUOTA", "QUANTIDADE",
                                 "QUANTIDADESAIDAESTOQUE", "PRECOUNITARIO", "PRECOTOTALLIQUIDO", "VALORACRESCUNITTOTAL",
                                 "VALORDESCUNITTOTAL", "VALORACRESCTOTTOTAL", "VALORDESCTOTTOTAL", "STATUS"})
                .row().i(item).i(cupom).i(it.p->id).i(it.p->codigoId).i(local).s(it.p->codigo)
                .i(it.p->tank ? 3 : 1).s(it.cfop).s(it.cst).d(it.rate, 2).s(r.pisCst).d(monofasico ? 0 : 165, 2)
                .s(r.pisCst).d(monofasico ? 0 : 760, 2).d(it.qty3, 3)
                .d(r.kind == Kind::Service ? 0 : it.qty3, 3).d(it.unit4, 4).m(it.total).m(0).m(it.desconto).m(0)
                .m(it.desconto).i(1).end();
            // A cancelled coupon keeps its item rows but moves no stock.
            if (!cancel) {
              Movement refs{};
              refs.cupomItem = item;
              refs.pessoa = cliente;
              move(*it.p, it.variante, local, when, -it.qty3, it.unit4, "CUPOM", refs);
            }
          }
          if (!cancel) {
            // One to three payment means.
            const int parts = int(m_rng.range(1, 3));
            // Each payment part but the last takes about half of what is left, and the last takes
            // the remainder, so the parts always sum to valor. With 10000 cents in three parts:
            // 5000, 2500, 2500.
            int64_t left = valor;
            for (int part = 0; part < parts; ++part) {
              const int numerario = int(m_rng.range(1, 4));
              const int64_t v = part + 1 == parts ? left : roundDiv(left, 2);
              left -= v;
              T("CAIXACUPOMNUMERARIO", {"CAIXACUPOMNUMERARIO_CONTROLE", "CAIXACUPOM_CONTROLE", "NUMERARIO_CONTROLE",
                                        "VALOR", "STATUS"})
                  .row().i(++m_ids.cupomNumerario).i(cupom).i(numerario).m(v).i(1).end();
              // The payment means are drawn independently and can repeat. The map sums them, so
              // the till gets one CAIXANUMERARIO row per means.
              byNumerario[numerario] += v;
            }
            venda += valor;
          }
        }
        // The till opens ten minutes before its earliest possible coupon, at 05:50 or 07:50, and
        // closes at 22:15.
        const int opening = device == Device::Nfce ? 6 * 3600 - 600 : 8 * 3600 - 600;
        T("CAIXA", {"CAIXA_CONTROLE", "PDV_CONTROLE", "DATA", "DATA_ABERTURA", "DATA_FECHAMENTO", "FECHADO", "VENDA", "STATUS"})
            .row().i(caixa).i(pdv).date(m_first + day).dateTime(at(day, opening)).dateTime(at(day, 22 * 3600 + 15 * 60))
            .i(1).m(venda).i(1).end();
        for (auto& [numerario, v] : byNumerario)
          T("CAIXANUMERARIO", {"CAIXANUMERARIO_CONTROLE", "CAIXA_CONTROLE", "NUMERARIO_CONTROLE", "VALORVENDA", "STATUS"})
              .row().i(++m_ids.caixaNumerario).i(caixa).i(numerario).m(v).i(1).end();
        // fuelReadings writes each day's tank and meter rows against this forecourt till.
        if (device == Device::Nfce) m_pistaTill[day] = caixa;
      }
    }
  }

  // The printer keeps its own record of each coupon; its TXT files are written from it (ArquivosECF.h).
  void registerPrinterCoupon(Moment when, int coo, bool cancel, const std::string& doc, const std::string& nome,
                             const std::vector<CouponItem>& items) {
    // The first printer coupon fills the printer's header. Every later call only appends a coupon.
    ImpressoraFiscal& ecf = *m_opt.impressora;
    if (ecf.serie.empty()) {
      ecf.cnpj = m_cnpj;
      ecf.nome = "Auto Posto Vireo Ltda";
      ecf.uf = "SP";
      ecf.ie = m_ie;
      ecf.codMun = "3509502";
      ecf.modelo = "MP-4000 TH FI";
      ecf.serie = m_printerSerial;
      ecf.caixa = kPdvEcf;
      ecf.ano = m_opt.year;
      ecf.mes = m_opt.month;
    }
    CupomImpressora c;
    // The day of the month, 1-based, of the coupon.
    c.dia = int(when.days - m_first) + 1;
    c.coo = coo;
    c.cancelado = cancel;
    c.cpfCnpj = doc;
    c.nome = nome;
    for (const CouponItem& it : items) {
      const ProductRow& r = it.p->row();
      const bool monofasico = !std::strcmp(r.pisCst, "04");
      // Each printer line copies the coupon line exactly, with its effective rate and discount.
      // This keeps the printer files in agreement with CAIXACUPOMITEM.
      c.itens.push_back({it.p->codigo, it.p->nome, r.ncm, r.unidade, kUnidades[it.p->unidade - 1].nome, it.cst,
                         it.cfop, r.pisCst, it.rate,
                         monofasico ? 0 : 165, monofasico ? 0 : 760, it.qty3, it.unit4, it.total, it.desconto});
    }
    ecf.cupons.push_back(std::move(c));
  }

  // --- invoices -------------------------------------------------------------------------------------------------
  struct Item {
    // Lets item lists be filled with braces as product, variant, quantity and unit price. Taxes
    // are filled in afterwards.
    Item(const Product* product, int v, int64_t q, int64_t u) : p(product), variante(v), qty3(q), unit4(u) {}
    const Product* p;
    int variante;
    int64_t qty3, unit4, total = 0, desconto = 0, frete = 0;
    int cfop = 0;                        // CFOP_CONTROLE as invoiced
    std::string cst;
    int64_t base = 0, icms = 0;
    int rate = 0;
    int64_t stBase = 0, st = 0;
    bool stKnown = false;               // ICMSSTVALOR filled (0 counts)
    std::string ipiCst;
    int64_t ipiBase = 0, ipi = 0;
    int ipiRate = 0;
    std::string pisCst;
    int64_t pisBase = 0, pis = 0, cofins = 0;
    int pisRate = 0, cofinsRate = 0;
  };

  struct Totals {
    int64_t merc = 0, desc = 0, frete = 0, base = 0, icms = 0, stBase = 0, st = 0, ipi = 0, pisBase = 0, pis = 0, cofins = 0;
    // Sums an item into the invoice totals. Items are added only after all of their taxes are set.
    void add(const Item& it) {
      merc += it.total; desc += it.desconto; frete += it.frete; base += it.base; icms += it.icms;
      stBase += it.stBase; st += it.st; ipi += it.ipi; pisBase += it.pisBase; pis += it.pis; cofins += it.cofins;
    }
    // Merchandise less discounts, plus freight, ST and IPI. For example, 10000 - 300 + 200 + 0 +
    // 500 gives 10400 cents.
    int64_t valorNf() const { return merc - desc + frete + st + ipi; }
  };

  // Taxes of one item as the issuer computes them.
  void taxItem(Item& it, bool interstate, bool exportSale, bool substitute) {
    // Fills ICMS, ST and PIS/COFINS on an item whose total, discount and freight are already set.
    // Rates are in hundredths of a percent.
    const ProductRow& r = it.p->row();
    // The ICMS base includes freight. The PIS and COFINS base below does not.
    const int64_t net = it.total - it.desconto + it.frete;
    it.cst = exportSale ? "041" : r.cst;
    it.rate = 0;
    // Only CST 000 and 020 carry the issuer's own ICMS. An interstate sale uses 12% instead of the
    // product rate.
    if (!exportSale && (it.cst == "000" || it.cst == "020")) {
      it.rate = interstate ? 1200 : r.rate;
      // CST 020 reduces the base. With a net of 10000 and a reduction of 3333, the base is 66.67%
      // of the net.
      it.base = it.cst == "020" ? applyRate(net, 10000 - r.reduction) : net;
      it.icms = applyRate(it.base, it.rate);
    }
    if (substitute && (it.cst == "060" || it.cst == "061") && r.kind != Kind::Fuel) {
      // The supplier retains the ST of the chain: CST 010 with an added value margin of 40%.
      it.cst = "010";
      // Example at 18%: a net of 10000 gives own ICMS 1800 and an ST base of 14000. ST is then
      // 2520 - 1800 = 720, and it is never negative.
      it.rate = 1800;
      it.base = net;
      it.icms = applyRate(net, 1800);
      it.stBase = applyRate(net, 14000);
      it.st = std::max<int64_t>(0, applyRate(it.stBase, 1800) - it.icms);
      it.stKnown = true;
    } else if (it.cst == "060" || it.cst == "061") {
      // stKnown decides whether writeItem fills the ST columns or leaves them NULL.
      it.stKnown = m_rng.chance(50);  // retained earlier: some issuers write 0, others leave it empty
    }
    const bool monofasico = !std::strcmp(r.pisCst, "04");
    it.pisCst = exportSale ? "08" : r.pisCst;
    // Exports and single-phase goods keep zero PIS and COFINS. The others get 1.65% and 7.60% on
    // the total less discount.
    if (!monofasico && !exportSale) {
      it.pisBase = it.total - it.desconto;
      it.pisRate = 165;
      it.cofinsRate = 760;
      it.pis = applyRate(it.pisBase, 165);
      it.cofins = applyRate(it.pisBase, 760);
    }
  }

  // The PIS and COFINS CST the company books a purchase of the product with: credit on goods for resale (50),
  // none on single-phase goods, whose tax the manufacturer paid (70).
  static const char* entryPisCst(const ProductRow& r) { return !std::strcmp(r.pisCst, "04") ? "70" : "50"; }

  // `purchase`: a supplier's invoice, whose PIS and COFINS entry CSTs the ERP fills even when the rest of the
  // company's booking is left empty.
  void writeItem(int nf, int itemId, const Item& it, bool purchase, bool booked, bool partial, int cfopEntrada) {
    // Writes one NFITEM row with the issuer's values, followed by the company's own booking
    // columns: full, partly NULL, or NULL except the PIS and COFINS CSTs.
    const ProductRow& r = it.p->row();
    auto& t = T("NFITEM", {"NFITEM_CONTROLE", "NF_CONTROLE", "PRODUTO_CONTROLE", "PRODUTOVARIANTE_CONTROLE",
                           "LOCALESTOQUE_CONTROLE", "CFOP_CONTROLE", "CFOPCODENTRADA", "STATUS", "PROCESSADO",
                           "PRODUTOCODIGO", "PRODUTONOME", "DESCRICAO", "UNIDADE", "NCM", "CEST", "CODIGOANP",
                           "QUANTIDADE", "VALORUNITARIO", "VALORTOTAL", "DESCONTOVALOR", "FRETEVALOR", "SEGUROVALOR",
                           "DESPACESSORIASVALOR", "ICMSCST", "ICMSBASECALCULO", "ICMSALIQUOTA", "ICMSVALOR",
                           "ICMSSTBASECALCULO", "ICMSSTALIQUOTA", "ICMSSTVALOR", "IPICST", "IPIENQUADRAMENTO",
                           "IPIBASECALCULO", "IPIALIQUOTA", "IPIVALOR", "PISCST", "PISBASECALCULO", "PISALIQUOTA",
                           "PISVALOR", "PISSTVALOR", "COFINSCST", "COFINSBASECALCULO", "COFINSALIQUOTA", "COFINSVALOR",
                           "COFINSSTVALOR", "CSTICMSENTRADA", "BASEICMSENTRADA", "ALIQUOTAICMSENTRADA",
                           "VALORICMSENTRADA", "BCICMSSTENTRADA", "ALIQUOTAICMSSTENTRADA", "VALORICMSSTENTRADA",
                           "IPICSTENTRADA", "BASEIPIENTRADA", "ALIQUOTAIPIENTRADA", "VALORIPIENTRADA", "PISCSTENTRADA",
                           "BASEPISENTRADA", "ALIQUOTAPISENTRADA", "VALORPISENTRADA", "COFINSCSTENTRADA",
                           "BASECOFINSENTRADA", "ALIQUOTACOFINSENTRADA", "VALORCOFINSENTRADA"});
    t.row().i(itemId).i(nf).i(it.p->id);
    if (it.variante) t.i(it.variante); else t.null();
    t.i(it.p->tank ? it.p->tank : kLoja).i(it.cfop);
    if (cfopEntrada) t.i(cfopEntrada); else t.null();
    // The unit price is stored with six decimals, so multiplying the ten-thousandths by 100 gives
    // millionths.
    t.i(1).i(1).s(it.p->codigo).s(it.p->nome).s(it.p->nome).s(r.unidade).s(r.ncm).s(r.cest).s(r.anp)
        .d(it.qty3, 3).d(it.unit4 * 100, 6).m(it.total).m(it.desconto).m(it.frete).m(0).m(0)
        .s(it.cst).m(it.base).d(it.rate, 2).m(it.icms)
        .dOrNull(it.stKnown, it.stBase, 2).dOrNull(it.stKnown, it.st ? 1800 : 0, 2).dOrNull(it.stKnown, it.st, 2);
    // Items without IPI leave all five IPI columns NULL, including the framework code.
    if (it.ipiCst.empty()) t.null().null().null().null().null();
    else t.s(it.ipiCst).s("999").m(it.ipiBase).d(it.ipiRate, 2).m(it.ipi);
    t.s(it.pisCst).m(it.pisBase).d(it.pisRate, 2).m(it.pis).null()
        .s(it.pisCst).m(it.pisBase).d(it.cofinsRate, 2).m(it.cofins).null();
    // An unbooked purchase writes the 19 booking columns as NULL except the two PIS and COFINS
    // entry CSTs: 11 NULLs for ICMS, ST and IPI, then each CST followed by three NULLs.
    if (!booked && purchase) {
      const char* cst = entryPisCst(r);
      t.nulls(11).s(cst).nulls(3).s(cst).nulls(3);
    } else if (!booked) {
      // An unbooked issued invoice leaves all 19 booking columns NULL.
      t.nulls(19);
    } else {
      // The company's own booking: credit of ICMS on normal goods, none on ST goods (zeros, not empty), PIS and
      // COFINS credit (CST 50) except on single-phase goods (CST 70).
      const bool st = it.cst == "060" || it.cst == "061" || it.cst == "010";
      // ICMS is credited only on normal goods taxed under CST 000 or 020. ST goods book CST 060
      // with zero base and value, and anything else books 090.
      const bool credit = !st && (it.cst == "000" || it.cst == "020");
      const bool monofasico = !std::strcmp(r.pisCst, "04");
      const int64_t base = credit ? it.base : 0;
      t.s(st ? "060" : credit ? it.cst : "090").m(base).d(credit ? it.rate : 0, 2);
      // A partly booked item leaves only its entry ICMS value NULL.
      if (partial) t.null(); else t.m(credit ? it.icms : 0);
      // IPI entry is booked as CST 49 with zeros. PIS and COFINS credits are recomputed from the
      // item's total less discount, not taken from the issuer's values.
      t.m(it.stBase).d(it.st ? 1800 : 0, 2).m(it.st)
          .s("49").m(0).d(0, 2).m(0)
          .s(entryPisCst(r)).m(monofasico ? 0 : it.total - it.desconto).d(monofasico ? 0 : 165, 2)
          .m(monofasico ? 0 : applyRate(it.total - it.desconto, 165))
          .s(entryPisCst(r)).m(monofasico ? 0 : it.total - it.desconto).d(monofasico ? 0 : 760, 2)
          .m(monofasico ? 0 : applyRate(it.total - it.desconto, 760));
    }
    t.end();
  }

  // The NF-e access key of an invoice issued in the period by a company of state `uf` (index into kUfs).
  std::string nfeKey(int uf, const std::string& cnpjDigits, int serie, int number) {
    // The key uses the run's year and month, the series padded to three digits and the number to
    // nine.
    return accessKey(kUfs[uf].ibge, m_opt.year, m_opt.month, cnpjDigits, "55",
                     padNumber(serie, 3) + padNumber(number, 9) + "1", m_rng, 8);
  }

  void writeNf(int nf, int tipoNota, int tipoOperacao, int status, int pessoa, int cfop, const std::string& natureza,
               const std::string& modelo, int serie, int numero, const std::string& chave, Moment emissao,
               Moment entrega, bool cancelamento, int indPagamento, const Totals& t, bool entrySums,
               const std::string& info) {
    // Writes one NF header. Its totals come straight from the Totals passed in, so the caller must
    // have added every item first.
    auto& nft = T("NF", {"NF_CONTROLE", "TIPO_NOTA", "TIPOOPERACAO", "STATUS", "PROCESSADO", "XML_ENTRADA", "BLOCOK",
                         "PESSOA_CONTROLE", "CFOP_CONTROLE", "NATUREZAOPERACAO", "MODELODOCUMENTO", "SERIENF",
                         "NUMERONF", "CHAVENFE", "EMISSAO", "ENTREGA", "CANCELAMENTODATA", "INDICADORPAGAMENTO",
                         "MODALIDADEFRETE", "VALORNF", "MERCADORIASVALOR", "SERVICOSVALOR", "DESCONTOVALOR",
                         "FRETEVALOR", "SEGUROVALOR", "DESPACESSORIASVALOR", "ICMSBASECALCULO", "ICMSVALOR",
                         "ICMSSTBASECALCULO", "ICMSSTVALOR", "IPIVALOR", "ISSVALOR", "PISBASECALCULO", "PISVALOR",
                         "COFINSBASECALCULO", "CONFINSBASECALCULO", "COFINSVALOR", "BCICMSEENTRADA",
                         "VALORICMSENTRADA", "BCICMSSTENTRADA", "VALORICMSSTENTRADA", "VALORIPIENTRADA",
                         "BCPISENTRADA", "BASEPISENTRADA", "VALORPISENTRADA", "BCCOFINSENTRADA", "BASECOFINSENTRADA",
                         "VALORCOFINSENTRADA", "VALORRETIDOPISSTENTRADA", "VALORRETIDOCOFINSSTENTRADA",
                         "INFORMACOESCOMPLEMENTARES", "MENSAGEM_SISTEMA"});
    // Supplier invoices (TIPO_NOTA 0) are flagged as read from XML and as part of block K; the
    // company's own invoices are not.
    nft.row().i(nf).i(tipoNota).i(tipoOperacao).i(status).i(1).i(tipoNota == 0 ? 1 : 0).i(tipoNota == 0 ? 1 : 0)
        .i(pessoa).i(cfop).s(natureza).s(modelo).s(std::to_string(serie)).i(numero).s(chave).dateTime(emissao)
        .dateTime(entrega);
    // The cancellation date is one hour after delivery, capped at 23:59:59 so it stays on the same
    // day.
    if (cancelamento) nft.dateTime({entrega.days, std::min(entrega.seconds + 3600, 86399)}); else nft.null();
    // The PIS base fills the PIS and both spellings of the COFINS base column.
    nft.i(indPagamento).i(m_rng.range(1, 2)).m(t.valorNf()).m(t.merc).m(0).m(t.desc).m(t.frete).m(0).m(0)
        .m(t.base).m(t.icms).m(t.stBase).m(t.st).m(t.ipi).m(0).m(t.pisBase).m(t.pis).m(t.pisBase).m(t.pisBase)
        .m(t.cofins);
    // The entry sums are filled only when at least one item is fully booked. PIS and COFINS
    // credits are recomputed at 1.65% and 7.60% of the invoice's PIS base.
    if (entrySums) {
      nft.m(t.base).m(t.icms).m(t.stBase).m(t.st).m(0).m(t.pisBase).m(t.pisBase).m(applyRate(t.pisBase, 165))
          .m(t.pisBase).m(t.pisBase).m(applyRate(t.pisBase, 760)).m(0).m(0);
    } else {
      nft.nulls(13);
    }
    nft.s(info).s("").end();
  }

  // Payables and receivables share one table; invoices and utility bills fill it.
  SqlTable& duplicatas() {
    // The column list is repeated on each call. Rows must give the 53 columns in this order.
    return T("DUPLICATA", {"DUPLICATA_CONTROLE", "OPERACAO", "STATUS", "NF_CONTROLE", "PESSOA_CONTROLE",
                                "TIPODOCUMENTO_CONTROLE", "NUMERO", "PARCELA", "MODELODOCUMENTO", "SERIE",
                                "NUMERODOCUMENTO", "EMISSAO", "VENCIMENTO", "ULTIMAAMORTIZACAO", "VALOREMITIDO",
                                "VALORAMORTIZADO", "VALORDESCONTO", "VALORDESPESAS", "VALORFORNECIMENTO",
                                "VALORSERVICOSNT", "OBSERVACOES", "CODOBS", "CODCONS", "TPLIGACAO", "CODGRUPOTENSAO",
                                "TIPOCONSUMOASSINATE", "CFOP", "CFOPENTRADA", "ICMSCST", "CSTICMSENTRADA",
                                "ICMSALIQUOTA", "ALIQUOTAICMSENTRADA", "ICMSBASECALCULO", "BASECALCULOICMSENTRADA",
                                "ICMSVALOR", "VALORICMSENTRADA", "ICMSSTBASECALCULO", "BASECALCULOICMSSTENTRADA",
                                "ICMSSTVALOR", "VALORICMSSTENTRADA", "VALORREDBC", "VALORREDBCENTRADA", "PISVALOR",
                                "VALORPISENTRADA", "CSTPISENTRADA", "BASECALCULOPISENTRADA", "ALIQUOTAPISENTRADA",
                                "COFINSVALOR", "VALORCOFINSENTRADA", "CSTCOFINSENTRADA", "BASECALCULOCOFINSENTRADA",
                                "ALIQUOTACOFINSENTRADA", "NATUREZABASECREDITO"});
  }

  // Splits a total into equal installments, with the last taking the remainder: 10001 cents in
  // three gives 3333, 3333 and 3335. Unpaid installments fall due 30 days apart.
  void payables(int nf, const Person& who, int count, int64_t total, Moment emissao, bool paidNow, const std::string& modelo,
                int numero) {
    int64_t left = total;
    for (int k = 0; k < count; ++k) {
      const int64_t v = k + 1 == count ? left : total / count;
      left -= v;
      auto& d = duplicatas();
      // Model 01 bills are written as Duplicata (type 1) and all others as bank slips (type 3).
      // OPERACAO 1 marks a payable.
      d.row().i(++m_ids.duplicata).i(1).i(1).i(nf).i(who.id).i(modelo == "01" ? 1 : 3)
          .s(std::to_string(numero) + "/" + std::to_string(k + 1)).i(k + 1).s(modelo).s("1").i(numero).dateTime(emissao)
          .date(emissao.days + (paidNow ? 0 : 30 * (k + 1)));
      // A bill paid at once is fully amortised on emission. Otherwise nothing is amortised yet.
      if (paidNow) d.dateTime(emissao).m(v).m(v); else d.null().m(v).m(0);
      // Payables from invoices leave all 31 tax columns NULL. Only utility bills fill them.
      d.m(0).m(0).null().null().s("").s("").nulls(31).end();
      ++m_summary.payables;
    }
  }

  // Writes suppliers' invoices with their items, stock entries and payables. The fuel deliveries
  // among them are sized from the sales already recorded in m_tankFlow.
  void entries() {
    // A delivery comes when the stock would not last until the next delivery day, in whole loads of 5,000 litres.
    std::map<std::pair<int, int>, int64_t> orders;
    for (const Product* f : m_fuels) {
      const int64_t load = 5000000;
      // Each tank plans from the reserve level. The month's real opening is decided later by
      // stockAndFuel.
      int64_t level = kTankReserve;
      for (int day = 0; day < m_p.days; ++day) {
        // Only days divisible by fuelEntryEvery can receive fuel. The window runs until the next
        // such day or the end of the active days.
        if (day % m_p.fuelEntryEvery == 0) {
          int64_t until = 0;
          for (int d = day; d < std::min(m_p.days, day + m_p.fuelEntryEvery); ++d) until += m_tankFlow[{d, f->tank}].second;
          // Orders enough whole loads to cover the window's sales and still hold one load.
          // Example: level 4,000 L, sales 7,500 L: need 8,500 L, rounded up to 10,000 L. Day 0
          // always orders at least one load.
          const int64_t need = until + load - level;
          if (need > 0 || day == 0) {
            const int64_t qty = std::max<int64_t>(load, (need + load - 1) / load * load);
            orders[{day, f->tank}] = qty;
            level += qty;
          }
        }
        // Reading m_tankFlow with operator[] inserts zero entries for days without sales. Later
        // readers treat those entries as no flow.
        level -= m_tankFlow[{day, f->tank}].second;
      }
    }
    // Regular invoices are spread over the days. Each delivery day adds a single fuel invoice
    // carrying every tank ordered that day.
    std::vector<std::pair<int, bool>> plan;  // day, fuel delivery
    for (int k = 0; k < m_p.entries; ++k) plan.push_back({dayOf(k, m_p.entries), false});
    for (int day = 0; day < m_p.days; ++day)
      for (const Product* f : m_fuels)
        if (orders.count({day, f->tank})) {
          plan.push_back({day, true});
          break;
        }
    // The stable sort orders by day only, so on the same day regular invoices keep their place
    // before the fuel one.
    std::stable_sort(plan.begin(), plan.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::map<int, int> numbers;  // supplier -> last number
    size_t regular = 0;          // suppliers take turns, so every kind of supplier appears
    const int sp = ufIndex("SP");
    for (size_t k = 0; k < plan.size(); ++k) {
      const auto [day, fuel] = plan[k];
      // The fuel distributor supplies every delivery. Regular invoices rotate through the
      // suppliers in order.
      const Person& s = fuel ? m_fuelSupplier : m_suppliers[regular++ % m_suppliers.size()];
      const bool interstate = s.uf != sp;
      const int nf = ++m_ids.nf;
      // A supplier's first invoice gets a random number from 1000. Each later one counts up from
      // the previous.
      const int numero = numbers[s.id] = numbers[s.id] ? numbers[s.id] + 1 : int(m_rng.range(1000, 90000));
      // A few old paper invoices (model 01, with three payables, or a producer's model 04); the rest NF-e.
      const std::string modelo = fuel ? "55" : k % 9 == 4 ? "01" : k % 13 == 6 ? "04" : "55";
      // Among regular invoices, k % 9 == 4 selects paper model 01 and k % 13 == 6 model 04; all
      // others, fuel included, are NF-e. Delivery falls in business hours.
      const Moment entrega = businessMoment(day);
      // On day 0 the invoice is always issued the same day, so emission never falls before the
      // month.
      const bool dayBefore = day > 0 && m_rng.chance(50);
      // Same-day emission lies between 07:00 and the delivery second. Since delivery is never
      // before 08:00, the range is never empty.
      const Moment emissao{entrega.days - (dayBefore ? 1 : 0),
                           int(m_rng.range(7 * 3600, dayBefore ? 18 * 3600 : entrega.seconds))};
      std::vector<Item> items;
      if (fuel) {
        for (const Product* f : m_fuels)
          if (orders.count({day, f->tank})) items.push_back({f, 0, orders[{day, f->tank}], f->row().cost4});
      } else {
        std::vector<const Product*> line = m_goods;
        line.insert(line.end(), m_components.begin(), m_components.end());
        // One to five purchase lines (one to three in Tiny) of goods or components, 6 to 96 units
        // each, at cost.
        const int n = int(m_rng.range(1, m_p.edgeCases ? 3 : 5));
        for (int i = 0; i < n; ++i) {
          const Product* p = m_rng.pick(line);
          items.push_back({p, variantOf(*p), 1000 * m_rng.range(6, 96), p->row().cost4});
        }
      }
      Totals t;
      // Freight, when present, is 2% of each line, applied to a quarter of regular invoices. Fuel
      // never carries freight.
      const bool freight = !fuel && m_rng.chance(25);
      bool anyBooked = false;
      std::vector<std::pair<bool, bool>> booking;
      for (auto& it : items) {
        it.total = lineTotal(it.qty3, it.unit4);
        if (m_rng.chance(15)) it.desconto = roundDiv(it.total * 3, 100);
        if (freight) it.frete = roundDiv(it.total, 50);
        const bool stGoods = !std::strcmp(it.p->row().cst, "060") || !std::strcmp(it.p->row().cst, "061");
        // The supplier retains ST (CST 010) on about 70% of substitution goods. Simples suppliers
        // and fuel never do.
        taxItem(it, interstate, false, stGoods && !fuel && s.crt != 1 && m_rng.chance(70));
        // A Simples supplier states no ICMS, so its base, value and rate are cleared after
        // taxItem.
        if (s.crt == 1) {
          // Simples Nacional supplier: CSOSN of four characters, no ICMS stated.
          it.cst = stGoods ? "0500" : m_rng.chance(50) ? "0101" : "0102";
          it.base = it.icms = 0;
          it.rate = 0;
        }
        // The supplier's CFOP follows the final CST, so an item turned into CST 010 gets 5401
        // within SP or 6403 across states.
        const int cfopSupplier = fuel ? cfopId(interstate ? "6656" : "5656")
                                 : it.cst == "010" ? cfopId(interstate ? "6403" : "5401")
                                 : stGoods ? cfopId(interstate ? "6404" : "5405")
                                           : cfopId(interstate ? "6102" : "5102");
        it.cfop = cfopSupplier;
        // IPI is charged only by manufacturers, on the line total, at the product's own IPI rate.
        if (s.manufacturer && it.p->row().ipiRate) {
          it.ipiCst = "50";
          it.ipiBase = it.total;
          it.ipiRate = it.p->row().ipiRate;
          it.ipi = applyRate(it.total, it.ipiRate);
        }
        // Mode 7 counts as booked but leaves the ICMS entry value NULL. Only modes 1 to 6 make the
        // invoice's entry sums appear.
        const int mode = int(m_rng.range(1, 10));  // 1-6 booked, 7 partly booked, 8-10 not booked
        booking.push_back({mode <= 7, mode == 7});
        anyBooked |= mode <= 6;
        t.add(it);
      }
      // Fuel deliveries are always paid on arrival; other invoices about 30% of the time.
      const bool paidNow = fuel || m_rng.chance(30);
      // The header takes the first item's CFOP. Only model 55 gets an access key, built from the
      // supplier's state and digits.
      writeNf(nf, 0, 0, 1, s.id, items[0].cfop, fuel ? "Venda de combustível" : "Venda de mercadoria", modelo, 1,
              numero, modelo == "55" ? nfeKey(s.uf, s.doc, 1, numero) : "", emissao, entrega,
              false, paidNow ? 0 : 1, t, anyBooked, "");
      for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        const int itemId = ++m_ids.nfItem;
        const bool stGoods = it.cst == "010" || it.cst == "060" || it.cst == "061";
        // The company's entry CFOP: 1652 for fuel, 1403/2403 for goods under ST, otherwise
        // 1102/2102. The 2xxx codes are used for interstate purchases.
        int cfopEntrada = fuel ? cfopId("1652") : stGoods ? cfopId(interstate ? "2403" : "1403") : cfopId(interstate ? "2102" : "1102");
        if (m_rng.chance(10)) cfopEntrada = 0;  // not booked: the product's CFOP stands in
        writeItem(nf, itemId, it, true, booking[i].first, booking[i].second, cfopEntrada);
        Movement refs{};
        refs.nf = nf;
        refs.nfItem = itemId;
        refs.pessoa = s.id;
        // Every purchase enters stock on delivery, whether or not it is booked.
        move(*it.p, it.variante, it.p->tank ? it.p->tank : localOf(*it.p), entrega, it.qty3, it.unit4, "NF", refs);
      }
      // Model 01 invoices always get three payables, and invoices paid at once get one. Others get
      // one to three.
      payables(nf, s, modelo == "01" ? 3 : paidNow ? 1 : int(m_rng.range(1, 3)), t.valorNf(), entrega, paidNow, modelo, numero);
      ++m_summary.entryInvoices;
    }
  }

  enum class ExitKind { Sale, Cancelled, Denied, Export, Import, Reference, Kit, Remessa };

  void issuedInvoices() {
    // Every issued invoice starts as a plain sale. The place calls below overwrite positions with
    // other kinds.
    std::vector<ExitKind> plan(size_t(m_p.exits), ExitKind::Sale);
    const int n = m_p.exits;
    auto place = [&](ExitKind kind, int every, int at) {
      for (int k = at; k < n; k += every) plan[size_t(k)] = kind;
    };
    // About 2.5% cancelled, 0.7% denied, 3% for CF-e sales, some exports and imports; every size has each kind.
    place(ExitKind::Kit, 9, 2);
    // A later place call overwrites an earlier one at shared positions. With Tiny's ten exits the
    // plan is: sale, cancelled, kit, sale, denied, reference, export, import, cancelled, repair
    // shipment.
    place(ExitKind::Cancelled, 40, 1);
    place(ExitKind::Cancelled, 80, 8);
    place(ExitKind::Denied, 150, 4);
    place(ExitKind::Reference, 35, 5);
    place(ExitKind::Export, 120, 6);
    place(ExitKind::Import, 200, 7);
    place(ExitKind::Remessa, 150, 9);
    // Voided ranges sit between issued numbers.
    const int ranges = m_p.voided;
    // The first issued number is 1501. Voided numbers are skipped within this same sequence.
    int numero = 1500;
    const int sp = ufIndex("SP");
    const int ex = ufIndex("EX");
    for (int k = 0; k < n; ++k) {
      const int day = dayOf(k, n);
      // Once every n/ranges invoices, halfway through each stretch, the next one to three numbers
      // are voided. Tiny (10 exits, 2 ranges) voids at k = 2 and 7. A width of 2 at k = 2 voids
      // 1503 and 1504, and the invoice takes 1505.
      if (ranges && k % std::max(1, n / ranges) == std::max(1, n / ranges) / 2 && m_voided.size() < size_t(ranges)) {
        const int width = int(m_rng.range(1, 3));
        m_voided.push_back({numero + 1, numero + width, day});
        numero += width;
      }
      ExitKind kind = plan[size_t(k)];
      const int nf = ++m_ids.nf;
      ++numero;
      const Person* client;
      // Exports go to the foreign client and imports to the foreign supplier. Every other invoice
      // picks a random domestic client from index 1 on.
      if (kind == ExitKind::Export) client = &m_clients[0];
      else if (kind == ExitKind::Import) client = &m_foreignSupplier;
      else client = &m_clients[size_t(m_rng.range(1, int64_t(m_clients.size()) - 1))];
      // A foreigner is never interstate. ICMS rates therefore differ only between SP clients and
      // clients in other states.
      const bool foreign = client->uf == ex;
      const bool interstate = !foreign && client->uf != sp;
      const Moment emissao = businessMoment(day);
      // The goods leave 10 minutes to 2 hours after emission, capped at 23:59:59 of the same day.
      const Moment saida{emissao.days, std::min(emissao.seconds + int(m_rng.range(600, 7200)), 86399)};
      std::vector<Item> items;
      const CfeRef* ref = nullptr;
      // Looks for CF-e sales made strictly before the emission moment, so an invoice never refers
      // to a later coupon.
      if (kind == ExitKind::Reference) {
        // An NF-e issued afterwards for an earlier CF-e sale, CFOP 5929.
        std::vector<const CfeRef*> earlier;
        for (const auto& c : m_satCoupons) {
          // m_satCoupons is grouped by day, so the scan can stop at the first later day. Within
          // the emission day each coupon's seconds are compared.
          if (c.when.days > emissao.days) break;  // coupons come day by day
          if (c.when.days < emissao.days || c.when.seconds < emissao.seconds) earlier.push_back(&c);
        }
        if (!earlier.empty()) ref = m_rng.pick(earlier);
      }
      // Only the coupon's first line is invoiced again, at its quantity and coupon price.
      if (kind == ExitKind::Reference && ref) {
        // The coupon's first item, invoiced again; the goods already left stock with the coupon.
        items.push_back({ref->p, ref->variante, ref->qty3, ref->unit4});
      } else if (kind == ExitKind::Reference) {
        // On the first day there may be no earlier CF-e, so the invoice falls back to a plain
        // sale.
        kind = ExitKind::Sale;  // no CF-e sale yet on the first day
      }
      // A reference invoice gets no extra lines. Others get one to four lines, or one to three in
      // Tiny.
      const int itemCount = kind == ExitKind::Reference ? 0 : int(m_rng.range(1, m_p.edgeCases ? 3 : 4));
      for (int i = 0; i < itemCount; ++i) {
        const Product* p;
        // A kit invoice has the kit as its first line. Imports always bring the second component.
        // Domestic companies buy fuel on about 15% of lines, and everything else is shop goods.
        if (kind == ExitKind::Kit && i == 0) p = m_kit;
        else if (kind == ExitKind::Import) p = m_components[1];
        else if (client->company && !foreign && m_rng.chance(15)) p = m_rng.pick(m_fuels);  // fleets fill up on invoice
        else p = m_rng.pick(m_goods);
        // Fuel is sold by 50 to 400 litres, imports by 1 to 600 units and other goods by 1 to 24.
        const int64_t qty = p->tank ? 1000 * m_rng.range(50, 400) : 1000 * m_rng.range(1, kind == ExitKind::Import ? 600 : 24);
        // Imports are priced at cost and sales at the sale price.
        items.push_back({p, variantOf(*p), qty, kind == ExitKind::Import ? p->row().cost4 : p->row().price4});
      }
      Totals t;
      for (auto& it : items) {
        it.total = lineTotal(it.qty3, it.unit4);
        if (kind != ExitKind::Import && m_rng.chance(10)) it.desconto = roundDiv(it.total * 2, 100);
        // An import carries ICMS at 18%, IPI at 10% and PIS/COFINS at 2.10% and 9.65%, all on the
        // line total, under CFOP 3102. No discount is drawn for it.
        if (kind == ExitKind::Import) {
          // Entry of imported goods: ICMS and IPI on import.
          it.cst = "100";
          it.rate = 1800;
          it.base = it.total;
          it.icms = applyRate(it.total, 1800);
          it.ipiCst = "00";
          it.ipiBase = it.total;
          it.ipiRate = 1000;
          it.ipi = applyRate(it.total, 1000);
          it.pisCst = "50";
          it.pisBase = it.total;
          it.pisRate = 210;
          it.cofinsRate = 965;
          it.pis = applyRate(it.total, 210);
          it.cofins = applyRate(it.total, 965);
          it.cfop = cfopId("3102");
        } else {
          // taxItem with the export flag sets CST 041 and PIS CST 08. The export CFOP is 7102, a
          // reference invoice uses 5929, and other sales use the product's CFOP.
          taxItem(it, interstate, foreign, false);
          it.cfop = foreign ? cfopId("7102") : kind == ExitKind::Reference ? cfopId("5929")
                    : interstate ? it.p->cfopInter : it.p->cfopIntra;
          // A repair shipment clears every tax that taxItem set. The CFOP is looked up with its
          // dot, as the CFOP table holds it.
          if (kind == ExitKind::Remessa) {
            // Goods sent for repair: ICMS suspended, no PIS or COFINS; the ERP keeps this CFOP as "5.949".
            it.cst = "050";
            it.base = it.icms = it.stBase = it.st = 0;
            it.rate = 0;
            it.stKnown = false;
            it.pisCst = "49";
            it.pisBase = it.pis = it.cofins = 0;
            it.pisRate = it.cofinsRate = 0;
            it.cfop = cfopId("5.949");
          }
          // The kit pays 5% IPI on its line total on every sale, matching the IPI rate stored on
          // its product row.
          if (it.p == m_kit) {
            it.ipiCst = "50";
            it.ipiBase = it.total;
            it.ipiRate = 500;
            it.ipi = applyRate(it.total, 500);
          }
        }
        t.add(it);
      }
      // Status 4 is cancelled, 5 denied and 3 authorised. Among cancelled invoices the counter
      // alternates: the first, third and so on get a cancellation event, while the second, fourth
      // and so on only get a cancellation date.
      const int status = kind == ExitKind::Cancelled ? 4 : kind == ExitKind::Denied ? 5 : 3;
      // Cancelled by an event of the batch or, on every other one, only by the cancellation date.
      const bool cancelDate = kind == ExitKind::Cancelled && m_cancellations++ % 2 == 1;
      // Imports and repair shipments get no receivables. Otherwise, one draw in three gives two or
      // three receivables, and the rest give zero or one.
      const int receivables = kind == ExitKind::Import || kind == ExitKind::Remessa ? 0 : int(m_rng.range(0, 2)) == 2 ? int(m_rng.range(2, 3)) : int(m_rng.range(0, 1));
      const std::string natureza = kind == ExitKind::Import ? "Compra para comercialização - importação"
                                   : kind == ExitKind::Reference ? "Lançamento de venda registrada em cupom fiscal"
                                   : kind == ExitKind::Export ? "Exportação"
                                   : kind == ExitKind::Remessa ? "Remessa para conserto" : "Venda de mercadoria";
      std::string info;
      if (kind == ExitKind::Reference && ref) info = "Referente ao CF-e " + std::to_string(ref->numero);
      // The ERP marks its own entry invoices (imports) with TIPOOPERACAO 1 and its exits with 0.
      writeNf(nf, 3, kind == ExitKind::Import ? 1 : 0, status, client->id, items[0].cfop, natureza, "55", 1, numero,
              nfeKey(sp, m_cnpj, 1, numero), emissao, saida, cancelDate,
              receivables ? 1 : 0, t, false, info);
      // Issued items leave the booking columns empty and pass no entry CFOP.
      for (const Item& it : items) {
        const int itemId = ++m_ids.nfItem;
        writeItem(nf, itemId, it, false, false, false, 0);
        // Each import line gets a DI row dated five days before emission.
        if (kind == ExitKind::Import)
          T("NFITEMDI", {"NFITEMDI_CONTROLE", "NFITEM_CONTROLE", "DI", "DATA_DI", "STATUS"})
              .row().i(++m_ids.di).i(itemId).s(m_rng.digits(10)).date(emissao.days - 5).i(1).end();
        // Only authorised invoices move stock. A reference invoice moves none, because its goods
        // already left stock with the coupon. An import enters the shop and a sale leaves the shop
        // or tank.
        if (status == 3 && kind != ExitKind::Reference) {
          Movement refs{};
          refs.nf = nf;
          refs.nfItem = itemId;
          refs.pessoa = client->id;
          const int local = it.p->tank ? it.p->tank : kLoja;
          move(*it.p, it.variante, local, saida, kind == ExitKind::Import ? it.qty3 : -it.qty3, it.unit4, "NF", refs);
        }
      }
      // A foreign recipient's country comes from kPaises at the same position that people() gave
      // the import supplier or the export client.
      T("NFDESTINATARIO", {"NFDESTINATARIO_CONTROLE", "NF_CONTROLE", "NOME", "CPF_CNPJ", "UFSIGLA", "PAISCODIGO", "STATUS"})
          .row().i(++m_ids.destinatario).i(nf).s(client->nome).s(client->doc).s(kUfs[client->uf].sigla)
          .s(foreign ? kPaises[kind == ExitKind::Import ? 1 : 2].bcen : "1058").i(1).end();
      // The authorisation batch; one invoice in tiny has none.
      if (!(m_p.edgeCases && k == 3)) {
        // A denied invoice's batch is written with position 3 and all others with 2.
        const int lote = ++m_ids.lote;
        T("NFLOTE", {"NFLOTE_CONTROLE", "POSICAOLOTE", "RECIBO", "DATAENVIO", "STATUS"})
            .row().i(lote).i(status == 5 ? 3 : 2).s(m_rng.digits(15)).dateTime(emissao).i(1).end();
        T("NFLOTENF", {"NFLOTENF_CONTROLE", "NFLOTE_CONTROLE", "NF_CONTROLE", "STATUS"})
            .row().i(++m_ids.loteNf).i(lote).i(nf).i(1).end();
        // The cancellation event, type 2, joins the same batch as the invoice and is dated when
        // the goods left.
        if (kind == ExitKind::Cancelled && !cancelDate) {
          const int evento = ++m_ids.evento;
          T("NFEVENTO", {"NFEVENTO_CONTROLE", "TIPOEVENTO", "DATAEVENTO", "STATUS"})
              .row().i(evento).i(2).dateTime(saida).i(1).end();
          T("NFLOTEEVENTO", {"NFLOTEEVENTO_CONTROLE", "NFLOTE_CONTROLE", "NFEVENTO_CONTROLE", "STATUS"})
              .row().i(++m_ids.loteEvento).i(lote).i(evento).i(1).end();
        }
      }
      // Receivables exist only for authorised invoices and split the value like payables, due
      // every 30 days. OPERACAO 2 marks a receivable.
      if (status == 3) {
        int64_t left = t.valorNf();
        for (int r = 0; r < receivables; ++r) {
          const int64_t v = r + 1 == receivables ? left : t.valorNf() / receivables;
          left -= v;
          duplicatas().row().i(++m_ids.duplicata).i(2).i(1).i(nf).i(client->id).i(3)
              .s(std::to_string(numero) + "/" + std::to_string(r + 1)).i(r + 1).s("55").s("1").i(numero).dateTime(emissao)
              .date(emissao.days + 30 * (r + 1)).null().m(v).m(0).m(0).m(0).null().null().s("").s("").nulls(31).end();
        }
      }
      // The reference stores the key without its "CFe" prefix, leaving the 44 digits, plus the
      // device serial and coupon number.
      if (ref) {
        T("NFREFERENCIADA", {"NFREFERENCIADA_CONTROLE", "NF_CONTROLE", "TIPO_REFERENCIA", "TIPONFEREFERENCIADA",
                             "MODELODOCUMENTO", "SERIE", "NUMERO", "EMISSAO", "SERIE_CUPOM_SAT", "CHAVE_SAT",
                             "NUMEROCUPOMSAT", "STATUS"})
            .row().i(++m_ids.referenciada).i(nf).i(2).i(4).s("59").s("").i(ref->numero).dateTime(ref->when)
            .s(m_satSerial).s(ref->key.substr(3)).i(ref->numero).i(1).end();
      }
      ++m_summary.issuedInvoices;
    }
  }

  // Writes the voided ranges set aside while numbering issued invoices, accepted with status 102,
  // plus Tiny's two odd rows.
  void voidedRanges() {
    auto& v = T("NFINUTILIZACAO", {"NFINUTILIZACAO_CONTROLE", "ENVIOMODELO", "ENVIOSERIE", "ENVIONUMERONFINICIAL",
                                   "ENVIONUMERONFFINAL", "ENVIOCHAVE", "ENVIOJUSTIFICATIVA", "DATAENVIO",
                                   "RETORNOSTATUSCODIGO", "STATUS"});
    const std::string uf = "35";
    // Each ID is assembled from the state, the year's last two digits, the CNPJ, model and series,
    // and both range ends padded to nine digits.
    for (const auto& r : m_voided) {
      v.row().i(++m_ids.inutilizacao).s("55").s("1").i(r.first).i(r.last)
          .s("ID" + uf + std::to_string(m_opt.year % 100) + m_cnpj + "55001" + padNumber(r.first, 9) + padNumber(r.last, 9))
          .s("Falha no sistema emissor; números não utilizados").dateTime(businessMoment(r.day)).i(102).i(1).end();
      ++m_summary.voidedRanges;
    }
    // These rows lie far above the issued numbers and carry no ID. One is refused with status 241,
    // and the other lists its end before its start.
    if (m_p.edgeCases) {
      // A request the authority refused, and a range typed backwards.
      v.row().i(++m_ids.inutilizacao).s("55").s("1").i(9001).i(9002).s("").s("Teste").dateTime(businessMoment(1)).i(241).i(1).end();
      v.row().i(++m_ids.inutilizacao).s("55").s("1").i(9012).i(9005).s("").s("Faixa invertida").dateTime(businessMoment(2))
          .i(102).i(1).end();
      ++m_summary.voidedRanges;
    }
  }

  // Utility bills (energy, communication, telecom, gas, water): payables of their own, paid in the period.
  void utilityBills() {
    // Bills cycle through the five models in order, so any profile with five or more bills has
    // each model.
    static const char* const models[] = {"06", "21", "22", "28", "29"};
    for (int k = 0; k < m_p.utilityBills; ++k) {
      const std::string model = models[k % 5];
      const Person& who = model == "06" ? m_utilities[0] : model == "21" || model == "22" ? m_utilities[1]
                          : model == "29" ? m_utilities[2] : m_utilities[3];
      const int day = dayOf(k, m_p.utilityBills);
      // Bills are issued at 09:00 on the day before payment. On the first day the emission day is
      // clamped to day 0, the same as payment.
      const Moment emissao = at(std::max(0, day - 1), 9 * 3600);
      const Moment paid = businessMoment(day);
      // Bill values range from 80.00 to 2500.00, in cents.
      const int64_t value = m_rng.range(8000, 250000);
      // Only energy (06) and communication (21, 22) bills carry ICMS, at 18% for energy and 25%
      // for the others. Gas and water bills are untaxed.
      const bool taxed = model == "06" || model == "21" || model == "22";
      const int rate = model == "06" ? 1800 : 2500;
      // At 18% a bill of 10000 cents carries 1800 cents of ICMS.
      const int64_t icms = taxed ? applyRate(value, rate) : 0;
      // Own booking present on some bills, absent (NULL) on others, zero on water.
      const bool booked = k % 3 != 2;
      // The consumption class (CODCONS, the code's position in the ERP's list of electricity and gas classes):
      // a shop's bills are commercial (01); the list holds no class of water, whose bills leave it empty, as the
      // layout allows.
      const int numero = int(m_rng.range(100000, 999999));
      // The payable has no NF. It is emitted, fully paid and fully supplied on its payment day.
      auto& d = duplicatas();
      // Each issuer column is followed by its entry twin. When the bill is not booked the twin is
      // NULL, which is every third bill (k % 3 == 2).
      d.row().i(++m_ids.duplicata).i(1).i(1).null().i(who.id).i(3).s(std::to_string(numero)).i(1).s(model).s("1")
          .i(numero).dateTime(emissao).date(paid.days).dateTime(paid).m(value).m(value).m(0).m(0).m(value).m(0)
          .s(model == "06" ? "Consumo de energia elétrica do mês" : "Conta do mês").s(model == "06" ? "000001" : "")
          .s(model == "29" ? "" : "01").i(model == "06" ? 3 : 0).s(model == "06" ? "08" : "")
          .i(model == "21" || model == "22" ? 1 : 0).s(model == "06" ? "5253" : "5303")
          .s(model == "06" ? "1253" : model == "29" || model == "28" ? "1556" : "1303").s(taxed ? "000" : "090");
      if (booked) d.s(taxed ? "000" : "090"); else d.null();
      d.d(taxed ? rate : 0, 2);
      if (booked) d.d(taxed ? rate : 0, 2); else d.null();
      d.m(taxed ? value : 0);
      if (booked) d.m(taxed ? value : 0); else d.null();
      d.m(icms);
      if (booked) d.m(icms); else d.null();
      // The issuer's PIS is 0.65% and COFINS (below) 3.00%. The booked credits are recomputed at
      // 1.65% and 7.60% of the whole value, with CST 50.
      d.m(0).null().m(0).null().m(0).null().m(applyRate(value, 65));
      if (booked) d.m(applyRate(value, 165)).s("50").m(value).d(165, 2); else d.null().null().null().null();
      d.m(applyRate(value, 300));
      if (booked) d.m(applyRate(value, 760)).s("50").m(value).d(760, 2); else d.null().null().null().null();
      // The credit-base nature is 04 for energy and 13 for the other bills.
      d.s(model == "06" ? "04" : "13").end();
      ++m_summary.payables;
    }
  }

  // Production orders: gift kits assembled from a box, a wine and two chocolates. Each composition line is of the
  // order's item (the kit): its CODIGO is the code of the item made, as the ERP keeps it, and its product, name,
  // unit and quantities are the component's.
  void production() {
    // Each order is placed on the deposit, consumes its components at 08:00 and delivers its kits
    // at 16:00. The order of these times fixes the ledger order.
    for (int k = 0; k < m_p.productionOrders; ++k) {
      const int of = ++m_ids.of;
      const int day = dayOf(k, m_p.productionOrders);
      const Moment start = at(day, 8 * 3600), done = at(day, 16 * 3600);
      // Orders range from 5 to 20 kits, in thousandths.
      const int64_t kits = 1000 * m_rng.range(5, 20);
      T("CABECALHO_OF", {"CABECALHO_OF_CONTROLE", "NUMERO_OF", "NUMERO_PEDIDO", "CLIENTE_CONTROLE", "FUNCIONARIO_CONTROLE",
                         "LOCALESTOQUE_CONTROLE", "NF_CONTROLE", "TIPO", "TIPO_NOTA", "DATA_EMISSAO", "DATA_ENTREGA",
                         "QUANTIDADE_ITENS", "QUANTIDADE_TOTAL", "TOTAL_PRODUTOS", "TOTAL_PEDIDO", "VALOR_ACRESCIMO",
                         "VALOR_DESCONTO", "INFORMACAO_COMPLEMENTAR_1", "PROCESSADO", "STATUS_ENTREGA", "STATUS"})
          .row().i(of).i(100 + of).i(500 + of).null().i(1).i(kDeposito).null().i(1).i(0).dateTime(start).dateTime(done)
          .i(1).d(kits, 3).m(0).m(0).m(0).m(0).s("Montagem de kits de presente").i(1).i(1).i(1).end();
      // One assembly phase per order. The phase and the order item share the order's id.
      const int fase = ++m_ids.ofFase;
      T("CABECALHO_OF_ITEM_FASE", {"CABECALHO_OF_ITEM_FASE_CONTROLE", "CABECALHO_OF_CONTROLE", "CABECALHO_OF_ITEM_CONTROLE",
                                   "PRODUTOFASE_CONTROLE", "FASE_CONTROLE", "PRODUTO_CONTROLE", "QUANTIDADE_HORAS",
                                   "VALOR", "MENSAGEM", "DATA_INICIO", "DATA_TERMINO", "STATUS"})
          .row().i(fase).i(of).i(of).i(1).i(1).i(m_kit->id).d(800, 2).m(0).s("Montagem").dateTime(start).dateTime(done)
          .i(1).end();
      // Every component is consumed on every order, so the component list must contain only kit
      // components.
      for (size_t c = 0; c < m_components.size(); ++c) {
        const Product& comp = *m_components[c];
        const int line = ++m_ids.ofComposicao;
        // The quantity is the kit count times the recipe: 10 kits use 20000 thousandths, 20 units,
        // of chocolate.
        const int64_t qty = kits * perKit(comp.row());
        T("CABECALHO_OF_ITEM_COMPOSICAO", {"CABECALHO_OF_ITEM_COMPOSICAO_CONTROLE", "CABECALHO_OF_CONTROLE",
                                           "CABECALHO_OF_ITEM_CONTROLE", "CABECALHO_OF_ITEM_FASE_CONTROLE",
                                           "PRODUTOFASECOMPOSICAO_CONTROLE", "PRODUTOFASE_CONTROLE", "FASE_CONTROLE",
                                           "PRODUTO_CONTROLE", "PRODUTOVARIANTE_CONTROLE", "UNIDADE_CONTROLE",
                                           "LOCALESTOQUE_CONTROLE", "CODIGO", "NOME", "UNIDADE", "QUANTIDADE",
                                           "QUANTIDADE_EMBALAGEM", "QUANTIDADE_BAIXA", "QUANTIDADE_ESTOQUE",
                                           "VALOR_UNITARIO", "VALOR_TOTAL", "PROCESSADO", "STATUS"})
            .row().i(line).i(of).i(of).i(fase).i(int(c) + 1).i(1).i(1).i(comp.id).null().i(comp.unidade).i(kDeposito)
            .s(m_kit->codigo).s(comp.nome).s(comp.row().unidade).d(qty, 3).i(perKit(comp.row())).d(qty, 3).d(qty, 3)
            .d(int64_t(comp.row().cost4) * 100, 6)
            .m(lineTotal(qty, comp.row().cost4)).i(1).i(1).end();
        // Components leave the deposit at their cost. Without stock, stockAndFuel covers them
        // through the opening inventory.
        Movement refs{};
        refs.ofComposicao = line;
        move(comp, 0, kDeposito, start, -qty, comp.row().cost4, "PRODUCAO", refs);
      }
      const int baixa = ++m_ids.ofBaixa;
      T("CABECALHO_OF_BAIXA", {"CABECALHO_OF_BAIXA_CONTROLE", "CABECALHO_OF_CONTROLE", "CABECALHO_OF_ITEM_CONTROLE",
                               "PRODUTO_CONTROLE", "UNIDADE_CONTROLE", "LOCALESTOQUE_CONTROLE", "CODIGO", "NOME",
                               "UNIDADE", "QUANTIDADE", "PERDA", "BAIXA_COMPOSICAO", "BAIXA_ENTRADA", "DATA_INCLUSAO",
                               "DATA_ENTREGA", "STATUS"})
          .row().i(baixa).i(of).i(of).i(m_kit->id).i(m_kit->unidade).i(kDeposito).s(m_kit->codigo).s(m_kit->nome)
          .s("UN").d(kits, 3).d(0, 3).i(1).i(1).dateTime(done).dateTime(done).i(1).end();
      Movement refs{};
      refs.ofBaixa = baixa;
      // Kits enter the deposit valued at 600000 (60.0000) each.
      move(*m_kit, 0, kDeposito, done, kits, 600000, "PRODUCAO", refs);
    }
  }

  // Opening inventory so that no balance goes negative, the ledger with running balances, tank and meter readings.
  void stockAndFuel() {
    // A stock position is a product, variant and place. The tuple order makes the map iterate by
    // product id first.
    struct Position { int produto, variante, local; bool operator<(const Position& o) const {
      return std::tie(produto, variante, local) < std::tie(o.produto, o.variante, o.local); } };
    // For each position, the running balance from zero and its lowest point. The lowest point is
    // never above zero.
    std::map<Position, std::pair<int64_t, int64_t>> need;  // running balance, lowest balance
    // Sorts by timestamp, with recording order on ties. The ledger below uses this same sorted
    // order.
    std::stable_sort(m_moves.begin(), m_moves.end(), [](const Movement& a, const Movement& b) {
      return std::tie(a.at.days, a.at.seconds, a.seq) < std::tie(b.at.days, b.at.seconds, b.seq);
    });
    // Example: movements of -3, +10 and -12 units give balances -3, 7 and -5, so the lowest is -5.
    for (const auto& mv : m_moves) {
      auto& [balance, lowest] = need[{mv.produto, mv.variante, mv.local}];
      balance += mv.qty3;
      lowest = std::min(lowest, balance);
    }
    // Every stocked product gets an opening position in its places, the one of the first goods ends at zero.
    for (const auto& p : m_products) {
      // Products without movements still get an opening position: tanks at their tank, other goods
      // at the shop under their first variant. insert leaves positions that already exist
      // untouched.
      if (p.row().kind == Kind::Service) continue;
      if (p.tank) need.insert({{p.id, 0, p.tank}, {0, 0}});
      else need.insert({{p.id, p.variants.empty() ? 0 : p.variants[0], kLoja}, {0, 0}});
    }
    // The opening inventory is dated 23:00 on the day before the period, so it precedes every
    // movement.
    const Moment inventoryAt{m_first - 1, 23 * 3600};
    const int inventario = 1;
    T("INVENTARIO_CABECALHO", {"INVENTARIO_CABECALHO_CONTROLE", "DATA", "DESCRICAO", "ATIVO", "BLOCOK", "STATUS"})
        .row().i(inventario).dateTime(inventoryAt).s("Inventário de abertura").s("S").i(1).i(1).end();
    auto& det = T("INVENTARIO_DETALHE", {"INVENTARIO_DETALHE_CONTROLE", "INVENTARIO_CABECALHO_CONTROLE", "PRODUTO_CONTROLE",
                                         "PRODUTOVARIANTE_CONTROLE", "LOCALESTOQUE_CONTROLE", "QUANTIDADE", "CUSTO",
                                         "ICMSBASECALCULO", "ICMSVALOR", "STATUS"});
    auto& kx = T("KARDEX", {"KARDEX_CONTROLE", "PRODUTO_CONTROLE", "PRODUTOVARIANTE_CONTROLE", "LOCALESTOQUE_CONTROLE",
                            "PESSOA_CONTROLE", "USUARIO_CONTROLE", "NF_CONTROLE", "NFITEM_CONTROLE",
                            "CAIXACUPOMITEM_CONTROLE", "INVENTARIO_CABECALHO_CONTROLE", "INVENTARIO_DETALHE_CONTROLE",
                            "CABECALHO_OF_BAIXA_CONTROLE", "CABECALHO_OF_ITEM_COMPOSICAO_CONTROLE", "ORIGEM",
                            "TIPOOPERACAO", "DATAMOVIMENTO", "DATALANCAMENTO", "SALDOANTERIOR", "ENTRADA", "SAIDA",
                            "SALDO", "PRECOCUSTOUNITARIO", "PRECOCUSTOMEDIOUNITARIO", "PRECOVENDAUNITARIO", "STATUS"});
    auto nullable = [&](int v) -> SqlTable& { return v ? kx.i(v) : kx.null(); };
    std::map<Position, int64_t> balance;
    std::map<int, const Product*> byId;
    for (const auto& p : m_products) byId[p.id] = &p;
    bool soldOut = false;
    for (const auto& [pos, nb] : need) {
      const Product& p = *byId[pos.produto];
      // The first shop position whose lowest balance is its last one is stocked exactly: it ends the month at zero.
      const bool exact = !soldOut && !p.tank && p.row().kind == Kind::Goods && nb.second < 0 && nb.first == nb.second;
      // Only the first qualifying position by product id ends the month at zero. soldOut keeps
      // every other position above zero.
      soldOut |= exact;
      // The opening covers the lowest point, so no balance goes negative. Sales of 4 units with no
      // receipt give an exact opening of 4 and a final 0. Otherwise tanks add the 4,000-litre
      // reserve and goods add 2 to 40 units.
      int64_t opening = -nb.second;
      if (!exact) opening += p.tank ? kTankReserve : 1000 * m_rng.range(2, 40);
      balance[pos] = opening;
      // The opening tank level, from which fuelReadings starts its daily readings.
      if (p.tank) m_tankLevel[p.tank] = opening;
      const int detalhe = ++m_ids.inventarioDetalhe;
      // The same default cost as the product rows, so inventory, ledger and PRODUTO agree on
      // value.
      const int64_t cost = p.row().cost4 ? p.row().cost4 : 600000;
      const int64_t value = lineTotal(opening, cost);
      // Only CST 000 goods carry ICMS in the inventory, at 18% of the opening value.
      const bool credit = !std::strcmp(p.row().cst, "000");
      det.row().i(detalhe).i(inventario).i(pos.produto);
      if (pos.variante) det.i(pos.variante); else det.null();
      det.i(pos.local).d(opening, 3).d(cost, 4).m(credit ? value : 0).m(credit ? applyRate(value, 1800) : 0).i(1).end();
      // Each position's ledger opens with an INVENTARIO row: 0 before, the opening as entry and as
      // balance.
      kx.row().i(++m_ids.kardex).i(pos.produto);
      nullable(pos.variante).i(pos.local).null().i(1).null().null().null().i(inventario).i(detalhe).null().null()
          .s("INVENTARIO").i(0).dateTime(inventoryAt).dateTime(inventoryAt).d(0, 3).d(opening, 3).d(0, 3).d(opening, 3)
          .d(cost, 4).d(cost, 4).d(p.row().price4, 4).i(1).end();
    }
    for (const auto& mv : m_moves) {
      const Product& p = *byId[mv.produto];
      // Every movement's position is already in balance, because need holds every moved position
      // and each was given an opening above.
      int64_t& b = balance[{mv.produto, mv.variante, mv.local}];
      const int64_t before = b;
      b += mv.qty3;
      const int64_t cost = p.row().cost4 ? p.row().cost4 : 600000;
      kx.row().i(++m_ids.kardex).i(mv.produto);
      nullable(mv.variante).i(mv.local);
      nullable(mv.pessoa).i(1);
      nullable(mv.nf);
      nullable(mv.nfItem);
      nullable(mv.cupomItem).null().null();
      nullable(mv.ofBaixa);
      // TIPOOPERACAO is 0 for an entry and 1 for an exit. Balances run in the sorted order, so
      // each row's previous balance is the one after the row before it.
      nullable(mv.ofComposicao).s(mv.origem).i(mv.qty3 > 0 ? 0 : 1).dateTime(mv.at).dateTime(mv.at).d(before, 3)
          .d(mv.qty3 > 0 ? mv.qty3 : 0, 3).d(mv.qty3 < 0 ? -mv.qty3 : 0, 3).d(b, 3).d(cost, 4).d(cost, 4)
          .d(p.row().price4, 4).i(1).end();
    }
    // Runs after the opening is set, because the tank readings start from m_tankLevel.
    fuelReadings();
  }

  // Tank movements and nozzle meters of the forecourt tills, consistent with the fuel sold and received.
  void fuelReadings() {
    // Writes the pumps, seals and nozzles, then for each active day each tank's movement and each
    // nozzle's opening and closing meter, against that day's forecourt till.
    T("BOMBACOMBUSTIVEL", {"BOMBACOMBUSTIVEL_CONTROLE", "SERIE", "FABRICACAO", "MODELO", "TIPOMEDICAO", "STATUS"})
        .row().i(1).s("GB" + m_rng.digits(7)).s("Gilbarco do Brasil").s("Encore 500").i(1).i(1).end()
        .row().i(2).s("WN" + m_rng.digits(7)).s("Wayne Fueling Systems").s("Helix 6000").i(1).i(1).end();
    auto& lacre = T("BOMBACOMBUSTIVEL_LACRE", {"BOMBACOMBUSTIVEL_LACRE_CONTROLE", "BOMBACOMBUSTIVEL_CONTROLE",
                                               "NUMEROLACRE", "DATA_APLICACAO", "STATUS"});
    int lacreId = 0;
    // Two seals per pump, applied 200 and 230 days before the period begins.
    for (int pump = 1; pump <= 2; ++pump)
      for (int k = 0; k < 2; ++k) lacre.row().i(++lacreId).i(pump).s(m_rng.digits(8)).date(m_first - 200 - 30 * k).i(1).end();
    // Nozzles: pump 1 draws gasoline and ethanol, pump 2 gasoline and diesel.
    struct Nozzle { int id, pump, tank; const char* name; };
    // Gasoline (the first tank) is drawn by two nozzles. Ethanol and diesel have one nozzle each.
    const Nozzle nozzles[] = {{1, 1, kFirstTank, "B01"}, {2, 1, kFirstTank + 1, "B02"},
                              {3, 2, kFirstTank, "B03"}, {4, 2, kFirstTank + 2, "B04"}};
    auto& bico = T("BICO", {"BICO_CONTROLE", "BOMBACOMBUSTIVEL_CONTROLE", "LOCALESTOQUE_CONTROLE", "NOME", "STATUS"});
    for (const auto& n : nozzles) bico.row().i(n.id).i(n.pump).i(n.tank).s(n.name).i(1).end();
    std::map<int, int64_t> meter;  // ten-thousandths of a litre
    // Meters start between 100,000 and 900,000 litres with a random fraction, in ten-thousandths.
    for (const auto& n : nozzles) meter[n.id] = 10000 * m_rng.range(100000, 900000) + m_rng.range(0, 9999);
    auto& tank = T("CAIXATANQUE", {"CAIXATANQUE_CONTROLE", "CAIXA_CONTROLE", "LOCALESTOQUE_CONTROLE", "INICIAL",
                                   "ENTRADA", "SAIDA", "FINAL", "STATUS"});
    auto& enc = T("CAIXAENCERRANTE", {"CAIXAENCERRANTE_CONTROLE", "CAIXA_CONTROLE", "BICO_CONTROLE", "ABERTURA",
                                      "ENCERRANTE", "AFERICAO", "STATUS"});
    for (int day = 0; day < m_p.days; ++day) {
      // Read with operator[], so a day without a forecourt till gives till id 0.
      const int caixa = m_pistaTill[day];
      for (int t = kFirstTank; t < kFirstTank + 3; ++t) {
        const auto flow = m_tankFlow[{day, t}];
        const int64_t in = flow.first, out = flow.second;
        const int64_t level = m_tankLevel[t];
        // Measured stock: the book level less a small evaporation loss.
        const int64_t loss = out > 0 ? roundDiv(out * m_rng.range(0, 20), 10000) : 0;
        // Sales of 1,000 L (1000000) with a draw of 15 lose 1.5 L. The day's closing becomes the
        // next day's opening, so losses accumulate over the month.
        const int64_t closing = level + in - out - loss;
        m_tankLevel[t] = closing;
        // Levels are kept in thousandths and written with four decimals, hence the factor 10.
        tank.row().i(++m_ids.caixaTanque).i(caixa).i(t).d(level * 10, 4).d(in * 10, 4).d(out * 10, 4)
            .d(closing * 10, 4).i(1).end();
        // The day's volume goes through the tank's nozzles; a calibration of 20 litres now and then.
        std::vector<const Nozzle*> mine;
        for (const auto& n : nozzles)
          if (n.tank == t) mine.push_back(&n);
        // The day's sales reach the meters in ten-thousandths.
        int64_t left = out * 10;
        for (size_t k = 0; k < mine.size(); ++k) {
          // With two nozzles the first takes half and the second the rest. With one nozzle it
          // takes all, so the nozzles always add up to the tank's sales.
          const int64_t share = k + 1 == mine.size() ? left : left / 2;
          left -= share;
          // On days where day % 7 == 3, each tank's first nozzle records a 20-litre calibration.
          // It raises the meter beyond the sales and is also written as AFERICAO.
          const int64_t afericao = day % 7 == 3 && k == 0 ? 200000 : 0;
          const int64_t open = meter[mine[k]->id];
          meter[mine[k]->id] = open + share + afericao;
          enc.row().i(++m_ids.encerrante).i(caixa).i(mine[k]->id).d(open, 4).d(open + share + afericao, 4)
              .d(afericao, 4).i(1).end();
        }
      }
    }
  }

  // A CF-e sale an NF-e may later be issued for: its key, number, time and first item.
  struct CfeRef {
    // The CAIXACUPOM id of the sale.
    int cupom;
    // The full 47-character key, "CFe" prefix included.
    std::string key;
    int numero;
    Moment when;
    const Product* p;
    int variante;
    int64_t qty3, unit4;
  };
  // A voided number range with its first and last numbers and the day offset of the request.
  struct Voided { int first, last, day; };

  // One counter per table, each pre-incremented, so every table's ids start at 1 and have no gaps.
  struct Ids {
    int pessoa = 0, endereco = 0, produto = 0, produtoCodigo = 0, preco = 0, produtoLocal = 0, variante = 0,
        varianteDetalhe = 0, caixa = 0, cupom = 0, cupomItem = 0, cupomNumerario = 0, caixaNumerario = 0, nf = 0,
        nfItem = 0, di = 0, destinatario = 0, lote = 0, loteNf = 0, evento = 0, loteEvento = 0, duplicata = 0,
        referenciada = 0, inutilizacao = 0, of = 0, ofFase = 0, ofComposicao = 0, ofBaixa = 0,
        inventarioDetalhe = 0, kardex = 0, caixaTanque = 0, encerrante = 0;
  };

  // A copy of the options, which also keeps the printer pointer. Coupons therefore land in the
  // caller's ImpressoraFiscal.
  const Options m_opt;
  Rng m_rng;
  // Every table is written through this script, which must outlive the Generator.
  SqlScript& m_script;
  Profile m_p{};
  int m_monthDays = 0;
  int64_t m_first = 0;
  std::string m_cnpj, m_ie, m_satSerial, m_printerSerial;
  Ids m_ids;
  Summary m_summary;
  std::vector<Person> m_clients, m_suppliers, m_utilities, m_operators;
  // Value-initialised until people() assigns them.
  Person m_fuelSupplier{}, m_foreignSupplier{};
  std::vector<Product> m_products;
  std::vector<const Product*> m_fuels, m_goods, m_components;
  // Set by products(). It must be non-null before production(), issuedInvoices() and tills() use
  // it.
  const Product* m_kit = nullptr;
  const Product* m_service = nullptr;
  std::vector<Movement> m_moves;
  std::map<std::pair<int, int>, std::pair<int64_t, int64_t>> m_tankFlow;  // (day, tank) -> in, out (thousandths)
  // Tank id to current level in thousandths. stockAndFuel sets the opening and fuelReadings
  // advances it day by day.
  std::map<int, int64_t> m_tankLevel;
  std::map<int, int> m_pistaTill;                      // day -> CAIXA_CONTROLE
  std::vector<CfeRef> m_satCoupons;
  // Counts cancelled issued invoices so that cancellation by event and by date alternate.
  int m_cancellations = 0;
  std::vector<Voided> m_voided;
};

} // namespace

// Entry point of the generator. Each call builds a fresh Generator, so a script receives one
// complete month per call.
Summary generate(const Options& options, SqlScript& script) {
  // Repeats the period check for options that did not come through parseArguments. Only years
  // below 2000 are rejected here.
  if (options.year < 2000 || options.month < 1 || options.month > 12) throw std::invalid_argument("invalid period");
  Generator g(options, script);
  return g.run();
}

} // namespace vireo::demo_erp
