#include "demo_erp/Numbers.h"

#include <cstdio>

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
