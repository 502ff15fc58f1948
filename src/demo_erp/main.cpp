// vireo-demo-erp: writes the demo ERP data as SQL to stdout (see scripts/demo-data.sh) and, with --ecf DIR, the
// fiscal printer's TXT files of the month into DIR.
#include "demo_erp/ArquivosECF.h"
#include "demo_erp/DemoErp.h"
#include "demo_erp/SqlScript.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  using namespace vireo::demo_erp;
  Options options;
  std::string error;
  if (!parseArguments(argc, argv, options, error)) {
    std::fprintf(stderr, "vireo-demo-erp: %s\n", error.c_str());
    return 2;
  }
  // The buffer is static so that it lives as long as stdout, which setvbuf requires. Its 1 MiB of
  // full buffering batches the many small writes of the script.
  static char buffer[1 << 20];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  try {
    const auto started = std::chrono::steady_clock::now();
    SqlScript script(stdout);
    ImpressoraFiscal impressora;
    // The printer collects coupons only when --ecf is given; otherwise the generator receives no
    // printer.
    if (!options.ecfDir.empty()) options.impressora = &impressora;
    const Summary s = generate(options, script);
    // The script's COMMIT is written before the fiscal-printer files are saved.
    script.finish();
    if (!options.ecfDir.empty()) {
      const auto arquivos = GravarArquivosECF(impressora, options.ecfDir);
      std::fprintf(stderr, "vireo-demo-erp: %zu fiscal-printer files in %s\n", arquivos.size(), options.ecfDir.c_str());
    }
    // Time spent generating and writing everything, reported on stderr so that stdout keeps only
    // SQL.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr,
                 "vireo-demo-erp: %lld rows (%d entry and %d issued invoices, %d voided ranges, %d NFC-e, "
                 "%d CF-e SAT, %d fiscal-printer coupons, %d payables) in %.2f s\n",
                 static_cast<long long>(s.rows), s.entryInvoices, s.issuedInvoices, s.voidedRanges, s.nfceCoupons,
                 s.satCoupons, s.printerCoupons, s.payables, seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vireo-demo-erp: %s\n", e.what());
    // Exit code 1 marks a failure during generation or writing; 2 marks bad arguments.
    return 1;
  }
  return 0;
}
