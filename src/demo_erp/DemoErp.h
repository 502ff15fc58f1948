#pragma once
// The demo ERP data generator: one coherent company for one month, as SQL for the ERP schema (db/erp_schema.sql).
// The same options always give the same script.
#include <cstdint>
#include <string>

namespace vireo::demo_erp {

class SqlScript;
struct ImpressoraFiscal;

enum class Size { Tiny, Demo, Large };

struct Options {
  Size size = Size::Tiny;
  uint64_t seed = 1;
  int year = 0;
  int month = 0;
  std::string ecfDir;                     // "--ecf DIR": where the fiscal printer's TXT files go (main.cpp)
  ImpressoraFiscal* impressora = nullptr;  // when set, receives the fiscal printer's coupons (ArquivosECF.h)
};

// Reads "--size tiny|demo|large --seed N --period YYYY-MM [--ecf DIR]"; on failure returns false with a message.
bool parseArguments(int argc, const char* const* argv, Options& options, std::string& error);

// What was written, for the caller's report.
struct Summary {
  int64_t rows = 0;
  int entryInvoices = 0;     // NF with TIPO_NOTA 0
  int issuedInvoices = 0;    // NF with TIPO_NOTA 3
  int voidedRanges = 0;
  int nfceCoupons = 0;
  int satCoupons = 0;
  int printerCoupons = 0;  // fiscal-printer (ECF) coupons
  int payables = 0;
};

// Writes the whole script (one transaction) to `script`; the caller finishes it.
Summary generate(const Options& options, SqlScript& script);

// Demo login, documented in scripts/demo-data.sh.
inline constexpr const char* kDemoUser = "admin";
inline constexpr const char* kDemoPassword = "admin";

} // namespace vireo::demo_erp
