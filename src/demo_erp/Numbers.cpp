#include "demo_erp/Numbers.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>

namespace vireo::demo_erp {

int64_t roundDiv(int64_t num, int64_t den) { return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den); }

int64_t applyRate(int64_t cents, int rate) { return roundDiv(cents * rate, 10000); }
int64_t lineTotal(int64_t qty3, int64_t unit4) { return roundDiv(qty3 * unit4, 100000); }

std::string cpf(Rng& rng) {
  std::string d;
  do d = rng.digits(9);
  while (d.find_first_not_of(d[0]) == std::string::npos);
  for (int round = 0; round < 2; ++round) {
    int sum = 0;
    const int n = int(d.size());
    for (int k = 0; k < n; ++k) sum += (d[size_t(k)] - '0') * (n + 1 - k);
    d.push_back(char('0' + sum * 10 % 11 % 10));
  }
  return d;
}

std::string cnpj(Rng& rng) {
  std::string d = rng.digits(8) + "0001";
  static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  for (const int* w : {w1, w2}) {
    int sum = 0;
    for (size_t k = 0; k < d.size(); ++k) sum += (d[k] - '0') * w[k];
    const int r = sum % 11;
    d.push_back(char('0' + (r < 2 ? 0 : 11 - r)));
  }
  return d;
}

namespace {

// The digits of `s` times `weights`, from the left.
int weighted(const std::string& s, std::initializer_list<int> weights) {
  int sum = 0;
  size_t k = 0;
  for (int w : weights) sum += (s[k++] - '0') * w;
  return sum;
}

// Modulo 11 as most states use it: a remainder of 0 or 1 gives 0, any other r gives 11 - r.
int mod11(int sum) {
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

char dv(int d) { return char('0' + d); }

// `c` when the position admits it, else the admitted digit that `c` picks.
char admitted(char c, const std::string& set) {
  return set.find(c) != std::string::npos ? c : set[size_t(c - '0') % set.size()];
}

} // namespace

const std::vector<std::string> kStatesWithRegistration = {"SP", "RJ", "MG", "PR", "RS", "BA", "GO", "PE", "SC"};

std::string stateRegistration(const std::string& uf, const std::string& d) {
  if (d.size() < 12 || !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw std::invalid_argument("a state registration is made of twelve digits or more");
  if (uf == "SP") {
    // 12 digits: the ninth checks the first eight, the twelfth the first eleven; the last digit of the remainder.
    std::string s = d.substr(0, 8);
    s += dv(weighted(s, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10);
    s += d.substr(8, 2);
    return s + dv(weighted(s, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
  }
  if (uf == "RJ") {
    std::string s = admitted(d[0], "1789") + d.substr(1, 6);
    return s + dv(mod11(weighted(s, {2, 7, 6, 5, 4, 3, 2})));
  }
  if (uf == "MG") {
    // 13 digits: the first check digit is modulo 10 over the eleven with a zero after the municipality's three,
    // weights 1 and 2 by turns, adding the digits of each product; the second modulo 11.
    std::string s = d.substr(0, 11);
    const std::string z = s.substr(0, 3) + "0" + s.substr(3);
    int sum = 0;
    for (size_t k = 0; k < z.size(); ++k) {
      const int p = (z[k] - '0') * (k % 2 ? 2 : 1);
      sum += p / 10 + p % 10;
    }
    s += dv((10 - sum % 10) % 10);
    return s + dv(mod11(weighted(s, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
  }
  if (uf == "PR") {
    std::string s = d.substr(0, 8);
    s += dv(mod11(weighted(s, {3, 2, 7, 6, 5, 4, 3, 2})));
    return s + dv(mod11(weighted(s, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
  }
  if (uf == "RS") {
    // The first three digits are the municipality, 001 to 467.
    int municipio = std::stoi(d.substr(0, 3));
    if (municipio < 1 || municipio > 467) municipio = 1 + municipio % 467;
    std::string s = padNumber(municipio, 3) + d.substr(3, 6);
    return s + dv(mod11(weighted(s, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
  }
  if (uf == "BA") {
    // 9 digits, the last checked first; modulo 10 when the second digit is 0, 1, 2, 3, 4, 5 or 8, else 11.
    const std::string s = d.substr(0, 7);
    const bool modulo10 = std::string("0123458").find(s[1]) != std::string::npos;
    const auto digito = [modulo10](int sum) { return modulo10 ? (10 - sum % 10) % 10 : mod11(sum); };
    const char ultimo = dv(digito(weighted(s, {8, 7, 6, 5, 4, 3, 2})));
    const char penultimo = dv(digito(weighted(s + ultimo, {9, 8, 7, 6, 5, 4, 3, 2})));
    return s + penultimo + ultimo;
  }
  if (uf == "GO") {
    // 10, 11 or 15 first; a remainder of 1 gives 1 only between 10103105 and 10119997.
    std::string s = std::string("1") + admitted(d[0], "015") + d.substr(1, 6);
    const int r = weighted(s, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    const int base = std::stoi(s);
    return s + dv(r == 0 ? 0 : r == 1 ? (base >= 10103105 && base <= 10119997 ? 1 : 0) : 11 - r);
  }
  if (uf == "PE") {
    std::string s = d.substr(0, 7);
    s += dv(mod11(weighted(s, {8, 7, 6, 5, 4, 3, 2})));
    return s + dv(mod11(weighted(s, {9, 8, 7, 6, 5, 4, 3, 2})));
  }
  if (uf == "SC") {
    std::string s = d.substr(0, 8);
    return s + dv(mod11(weighted(s, {9, 8, 7, 6, 5, 4, 3, 2})));
  }
  throw std::invalid_argument("no state registration rule for " + uf);
}

std::string stateRegistration(Rng& rng, const std::string& uf) { return stateRegistration(uf, rng.digits(12)); }

std::string formatCpf(const std::string& d) {
  return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}
std::string formatCnpj(const std::string& d) {
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
}

std::string ean13(Rng& rng) {
  std::string d = "789" + rng.digits(9);
  int sum = 0;
  for (size_t k = 0; k < 12; ++k) sum += (d[k] - '0') * (k % 2 ? 3 : 1);
  d.push_back(char('0' + (10 - sum % 10) % 10));
  return d;
}

std::string accessKey(const std::string& ufCode, int year, int month, const std::string& cnpjDigits,
                      const std::string& model, const std::string& seriesAndNumber, Rng& rng, int randomDigits) {
  char yymm[16];
  std::snprintf(yymm, sizeof yymm, "%02d%02d", year % 100, month);
  std::string k = ufCode + yymm + cnpjDigits + model + seriesAndNumber + rng.digits(randomDigits);
  int weight = 2, sum = 0;
  for (size_t p = k.size(); p-- > 0;) {
    sum += (k[p] - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int r = sum % 11;
  k.push_back(char('0' + (r < 2 ? 0 : 11 - r)));
  return k;
}

std::string padNumber(int64_t n, int width) {
  std::string s = std::to_string(n);
  return s.size() >= size_t(width) ? s : std::string(size_t(width) - s.size(), '0') + s;
}

} // namespace vireo::demo_erp
