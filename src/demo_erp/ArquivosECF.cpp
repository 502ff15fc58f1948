/*
 * Writes one fiscal-printer movement file per day of a demo printer's coupons, in the
 * pipe-delimited SPED register layout. GravarArquivosECF groups the coupons by day and sums the
 * items into totalisers, per-product totals and analytic keys. It then emits blocks 0, C and 9
 * through a Linhas collector, which also counts lines per register for block 9. Amounts stay
 * integer cents, quantities thousandths, until formatting; each line goes to Windows-1252 and ends
 * in CRLF.
 */
#include "demo_erp/ArquivosECF.h"

#include "demo_erp/Numbers.h"
#include "demo_erp/SqlScript.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <tuple>

namespace vireo::demo_erp {

namespace {

// Decimals with a comma, as the layout writes them.
std::string Decimal(int64_t unidades, int casas) {
  // e.g. -12345 with 2 decimals: the magnitude 12345 splits into 123 and 45, giving "-123,45".
  // With 5, the fraction is padded to "05".
  const bool negativo = unidades < 0;
  if (negativo) unidades = -unidades;
  int64_t escala = 1;
  for (int k = 0; k < casas; ++k) escala *= 10;
  std::string frac = std::to_string(unidades % escala);
  frac.insert(0, size_t(casas) - frac.size(), '0');
  // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal put before a temporary string.
  std::string texto = negativo ? "-" : "";
  texto += std::to_string(unidades / escala);
  if (casas) texto.append(",").append(frac);
  return texto;
}
std::string Dinheiro(int64_t centavos) { return Decimal(centavos, 2); }

std::string Data(int ano, int mes, int dia) {
  char b[16];
  // Day, month, year, e.g. the 5th of March 2014 gives "05032014".
  std::snprintf(b, sizeof b, "%02d%02d%04d", dia, mes, ano);
  return b;
}

// Layout version of the period, as the printer's software declares it.
std::string Versao(int ano, int mes) {
  // e.g. 2014 gives 8, 2012 gives 6 from July and 5 before it, 2010 gives 3, and 2008 or earlier
  // give 1.
  const int v = ano >= 2013 ? ano - 2006 : ano == 2012 ? (mes >= 7 ? 6 : 5) : std::max(1, ano - 2007);
  return padNumber(v, 3);
}

// The partial totaliser an item falls in: taxed at its rate, substitution, exempt or not taxed.
std::string Totalizador(const ItemCupomImpressora& it) {
  // CST 000 and 020 go to "01T" followed by the rate, which is held in hundredths of a percent
  // (1800 is 18,00).
  if (it.cst == "000" || it.cst == "020") return "01T" + padNumber(it.aliquota, 4);
  if (it.cst == "040") return "I1";
  if (it.cst == "041") return "N1";
  return "F1";
}
// The same CST pair as the "01T" totaliser, so taxed items and taxed totalisers always agree.
bool Tributado(const ItemCupomImpressora& it) { return it.cst == "000" || it.cst == "020"; }

struct Linhas {
  std::vector<std::string> linhas;
  std::vector<std::pair<std::string, int>> porRegistro;  // in the order the registers first appear
  // Joins the fields as "|a|b|". A register that repeats the previous line's register bumps the
  // last count. One seen earlier is found by a scan and bumped there. A new register is appended
  // with 0 and then counted, keeping first-appearance order.
  void operator()(const std::vector<std::string>& campos) {
    std::string l = "|";
    for (const std::string& c : campos) l += c + "|";
    linhas.push_back(l);
    if (porRegistro.empty() || porRegistro.back().first != campos.front()) {
      for (auto& [reg, n] : porRegistro)
        if (reg == campos.front()) {
          ++n;
          return;
        }
      porRegistro.emplace_back(campos.front(), 0);
    }
    ++porRegistro.back().second;
  }
};

// The generator's texts are UTF-8; the files are Windows-1252, with "?" for what the code page lacks.
std::string ParaWindows1252(const std::string& utf8) {
  // Indexed by byte minus 0x80 for the bytes 0x80 to 0x9F; a zero entry marks a byte with no
  // character.
  static const char16_t kAlto[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                     0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                                     0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
  std::string saida;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t ponto;
    int n;
    // The lead byte gives the sequence length, and each continuation byte adds six bits. Reading
    // stops at the end of the string.
    if (c < 0x80) ponto = c, n = 1;
    else if ((c & 0xE0) == 0xC0) ponto = c & 0x1F, n = 2;
    else if ((c & 0xF0) == 0xE0) ponto = c & 0x0F, n = 3;
    else ponto = c & 0x07, n = 4;
    for (int k = 1; k < n && i + size_t(k) < utf8.size(); ++k)
      ponto = (ponto << 6) | (static_cast<unsigned char>(utf8[i + size_t(k)]) & 0x3F);
    i += size_t(n);
    char byte = '?';
    // Code points below 0x80 and from 0xA0 to 0xFF keep their value as the byte; others are
    // searched in kAlto.
    if (ponto < 0x80 || (ponto >= 0xA0 && ponto <= 0xFF)) byte = char(ponto);
    else
      for (int k = 0; k < 32; ++k)
        if (kAlto[k] && kAlto[k] == ponto) byte = char(0x80 + k);
    saida += byte;
  }
  return saida;
}

struct Soma {
  int64_t qtd3 = 0, valor = 0, pis = 0, cofins = 0;
};

}  // namespace

std::vector<std::string> GravarArquivosECF(const ImpressoraFiscal& ecf, const std::string& pasta) {
  std::filesystem::create_directories(pasta);
  // std::map keeps the days ascending, and the coupons of a day stay in their input order.
  std::map<int, std::vector<const CupomImpressora*>> porDia;
  for (const CupomImpressora& c : ecf.cupons) porDia[c.dia].push_back(&c);
  // Counters of the printer's whole life: one reduction Z a day since it was installed (2005-01-01).
  const int64_t instalacao = daysFromCivil(2005, 1, 1);
  int64_t grandeTotal = 0;
  std::vector<std::string> nomes;
  for (const auto& [dia, cupons] : porDia) {
    // The day's distance from the installation date, plus one, so the installation day itself
    // would be reduction 1.
    const int64_t crz = daysFromCivil(ecf.ano, ecf.mes, dia) - instalacao + 1;
    const std::string data = Data(ecf.ano, ecf.mes, dia);
    // Items and products of the day: coupons, totalisers, analytic totals, gross sales.
    std::map<std::string, const ItemCupomImpressora*> produtos;
    std::map<std::string, int64_t> totalizadores;
    std::map<std::string, std::map<std::string, Soma>> itensPorTotalizador;
    std::map<std::tuple<std::string, std::string, int>, int64_t> analiticos;
    int64_t bruto = 0, cancelado = 0, descontos = 0, pisDia = 0, cofinsDia = 0;
    for (const CupomImpressora* c : cupons)
      for (const ItemCupomImpressora& it : c->itens) {
        bruto += it.total;
        // A cancelled coupon counts in the gross and cancelled totals only: it adds no product,
        // totaliser, item or analytic entry.
        if (c->cancelado) {
          cancelado += it.total;
          continue;
        }
        produtos.emplace(it.codigo, &it);
        const int64_t liquido = it.total - it.desconto;
        // PIS and COFINS are computed per item on the net amount, so the day's figures are sums of
        // per-item results.
        const int64_t pis = applyRate(liquido, it.aliquotaPis), cofins = applyRate(liquido, it.aliquotaCofins);
        descontos += it.desconto;
        pisDia += pis;
        cofinsDia += cofins;
        totalizadores[Totalizador(it)] += liquido;
        Soma& s = itensPorTotalizador[Totalizador(it)][it.codigo];
        s.qtd3 += it.qtd3;
        s.valor += liquido;
        s.pis += pis;
        s.cofins += cofins;
        // The rate is 0 for untaxed items, so untaxed items with the same CST and CFOP fall under
        // one analytic key.
        analiticos[{it.cst, it.cfop, Tributado(it) ? it.aliquota : 0}] += liquido;
      }
    if (cancelado) totalizadores["Can-T"] = cancelado;
    if (descontos) totalizadores["DT"] = descontos;
    // The gross sales, cancelled coupons included, accumulate across the days in ascending order.
    grandeTotal += bruto;

    Linhas w;
    w({"0000", Versao(ecf.ano, ecf.mes), "0", data, data, ecf.nome, ecf.cnpj, "", ecf.uf, ecf.ie, ecf.codMun, "", "",
       "A", "1"});
    w({"0001", "0"});
    std::map<std::string, std::string> unidades;
    // One 0190 line per unit. When products share a unit, the name of the one with the greatest
    // code is kept.
    for (const auto& [codigo, it] : produtos) unidades[it->unidade] = it->nomeUnidade;
    for (const auto& [unidade, nome] : unidades) w({"0190", unidade, nome});
    for (const auto& [codigo, it] : produtos) {
      std::vector<std::string> campos = {"0200", codigo, it->descricao, codigo.size() == 13 ? codigo : "", "",
                                         it->unidade, "00", it->ncm, "", "", "",
                                         Tributado(*it) ? Decimal(it->aliquota, 2) : ""};
      if (ecf.ano >= 2017) campos.push_back("");  // CEST
      w(campos);
    }
    // Block 0 starts at the file's first line; the +1 counts the 0990 line itself.
    w({"0990", std::to_string(w.linhas.size() + 1)});
    const size_t inicioC = w.linhas.size();
    w({"C001", "0"});
    w({"C400", "2D", ecf.modelo, ecf.serie, std::to_string(ecf.caixa)});
    // The last coupon of the day in input order gives the COO. e.g. crz 10 and grandeTotal 5000
    // give 100255000 cents, written as "1002550,00".
    w({"C405", data, "1", std::to_string(crz), std::to_string(cupons.back()->coo),
       Dinheiro(100000000 + crz * 25000 + grandeTotal), Dinheiro(bruto)});
    w({"C410", Dinheiro(pisDia), Dinheiro(cofinsDia)});
    for (const auto& [codigo, valor] : totalizadores) {
      // Only codes with 'T' at index 2, the "01T..." ones, are partial: "Can-T" and "DT" have
      // theirs elsewhere.
      const bool parcial = codigo.find('T') == 2;
      w({"C420", codigo, Dinheiro(valor), parcial ? "1" : "", ""});
      // Can-T and DT have no items, so the lookup leaves an empty map and they get no C425 lines.
      for (const auto& [item, s] : itensPorTotalizador[codigo])
        w({"C425", item, Decimal(s.qtd3, 3), produtos[item]->unidade, Dinheiro(s.valor), Dinheiro(s.pis),
           Dinheiro(s.cofins)});
    }
    for (const CupomImpressora* c : cupons) {
      if (c->cancelado) {
        // A cancelled coupon gets situation "02", empty amounts and no C470 lines.
        w({"C460", "2D", "02", std::to_string(c->coo), "", "", "", "", "", ""});
        continue;
      }
      int64_t valor = 0, pis = 0, cofins = 0;
      for (const ItemCupomImpressora& it : c->itens) {
        const int64_t liquido = it.total - it.desconto;
        valor += liquido;
        pis += applyRate(liquido, it.aliquotaPis);
        cofins += applyRate(liquido, it.aliquotaCofins);
      }
      w({"C460", "2D", "00", std::to_string(c->coo), data, Dinheiro(valor), Dinheiro(pis), Dinheiro(cofins),
         c->cpfCnpj, c->nome});
      for (const ItemCupomImpressora& it : c->itens) {
        const int64_t liquido = it.total - it.desconto;
        w({"C470", it.codigo, Decimal(it.qtd3, 3), "0", it.unidade, Dinheiro(liquido), it.cst, it.cfop,
           Tributado(it) ? Decimal(it.aliquota, 2) : "", Dinheiro(applyRate(liquido, it.aliquotaPis)),
           Dinheiro(applyRate(liquido, it.aliquotaCofins))});
      }
    }
    for (const auto& [chave, valor] : analiticos) {
      const auto& [cst, cfop, aliquota] = chave;
      // An untaxed key gets a base and a tax of zero.
      const int64_t base = aliquota ? valor : 0;
      w({"C490", cst, cfop, aliquota ? Decimal(aliquota, 2) : "", Dinheiro(valor), Dinheiro(base),
         Dinheiro(applyRate(base, aliquota)), ""});
    }
    // Counts from C001 up to this line itself.
    w({"C990", std::to_string(w.linhas.size() - inicioC + 1)});
    // Block 9: every register of the file, 9900 itself, 9990 and 9999 included.
    const size_t inicio9 = w.linhas.size();
    w({"9001", "0"});
    auto contagem = w.porRegistro;
    // One 9900 line goes out per entry of contagem. That is the registers so far (9001 included)
    // plus the three added here, hence size + 3.
    contagem.emplace_back("9900", int(contagem.size()) + 3);
    contagem.emplace_back("9990", 1);
    contagem.emplace_back("9999", 1);
    for (const auto& [reg, n] : contagem) w({"9900", reg, std::to_string(n)});
    // Counts 9001 and the 9900 lines, plus 9990 and 9999 themselves.
    w({"9990", std::to_string(w.linhas.size() - inicio9 + 2)});
    // Every line of the file, this one included.
    w({"9999", std::to_string(w.linhas.size() + 1)});

    // e.g. series "X" on the 5th of March 2014 gives "ECF_X_20140305.txt".
    const std::string nome = "ECF_" + ecf.serie + "_" + std::to_string(ecf.ano * 10000 + ecf.mes * 100 + dia) + ".txt";
    std::ofstream f(std::filesystem::path(pasta) / nome, std::ios::binary | std::ios::trunc);
    for (const std::string& l : w.linhas) f << ParaWindows1252(l) << "\r\n";
    // A failed open or write leaves the stream failed, and it is checked once after all the lines
    // are written.
    if (!f) throw std::runtime_error("cannot write " + nome + " in " + pasta);
    nomes.push_back(nome);
  }
  return nomes;
}

}  // namespace vireo::demo_erp
