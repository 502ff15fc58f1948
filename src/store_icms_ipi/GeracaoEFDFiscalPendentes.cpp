// Builders of the generation that are not written yet: each does nothing, so a filing gets the registers of
// the blocks that are (block 0, invoices C100 to C190, the openers and closers).
#include "store_icms_ipi/uDMSPEDFiscal.h"

