#pragma once
// Numbers of the demo data: a seeded random source, exact money arithmetic and Brazilian document numbers with
// their check digits (CPF, CNPJ, state registrations, EAN-13, access keys of electronic documents).
#include <cstdint>
#include <string>
#include <vector>

namespace vireo::demo_erp {

// splitmix64: tiny, fast and the same on every platform.
class Rng {
public:
  explicit Rng(uint64_t seed) : m_state(seed) {}
  uint64_t next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int64_t range(int64_t lo, int64_t hi) { return lo + int64_t(next() % uint64_t(hi - lo + 1)); }  // inclusive
  bool chance(int percent) { return range(1, 100) <= percent; }
  template <class T> const T& pick(const std::vector<T>& v) { return v[size_t(range(0, int64_t(v.size()) - 1))]; }
  std::string digits(int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s.push_back(char('0' + range(0, 9)));
    return s;
  }

private:
  uint64_t m_state;
};

int64_t roundDiv(int64_t num, int64_t den);  // half away from zero
// Rates are kept in hundredths of a percent (18.00% = 1800).
int64_t applyRate(int64_t cents, int rate);
// Quantities in thousandths, unit prices in ten-thousandths, amounts in cents.
int64_t lineTotal(int64_t qty3, int64_t unit4);

std::string cpf(Rng& rng);   // eleven digits, valid check digits, not all equal
std::string cnpj(Rng& rng);  // fourteen digits of a head office ("0001"), valid check digits
// A state registration (inscrição estadual) of state `uf` whose check digits pass that state's published rule,
// made of the twelve or more random digits `digits`: they fill the registration's free positions from the left,
// a position that admits only some digits (the prefix of RJ and GO) takes one of those chosen by its digit.
// Throws std::invalid_argument for a state without a rule here (see kStatesWithRegistration).
std::string stateRegistration(const std::string& uf, const std::string& digits);
std::string stateRegistration(Rng& rng, const std::string& uf);  // from twelve random digits
// The states stateRegistration knows: every state the demo company and its participants are in.
extern const std::vector<std::string> kStatesWithRegistration;
std::string formatCpf(const std::string& digits);
std::string formatCnpj(const std::string& digits);
std::string ean13(Rng& rng);  // a Brazilian (789) bar code
// Access key of an electronic document (NF-e, NFC-e, CF-e): 43 digits and a modulo-11 check digit.
std::string accessKey(const std::string& ufCode, int year, int month, const std::string& cnpjDigits,
                      const std::string& model, const std::string& seriesAndNumber, Rng& rng, int randomDigits);
std::string padNumber(int64_t n, int width);

} // namespace vireo::demo_erp
