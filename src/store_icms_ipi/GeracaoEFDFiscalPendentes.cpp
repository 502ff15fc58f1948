// Builders of the generation that are not written yet: each does nothing, so a filing gets the registers of
// the blocks that are (block 0, invoices C100 to C190, the openers and closers).
#include "store_icms_ipi/uDMSPEDFiscal.h"

void TDMSPEDFiscal::GerarBlocoH() {}                         // block H inventory
void TDMSPEDFiscal::GerarRegistro1010() {}                   // register 1010
void TDMSPEDFiscal::GerarBlocoCSAT(bool, bool) {}            // CF-e SAT and 1600
void TDMSPEDFiscal::GerarBloco1Combustiveis() {}             // fuel registers of block 1
void TDMSPEDFiscal::GerarBlocoK() {}                         // block K
