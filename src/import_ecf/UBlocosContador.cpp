/*
 * Adds up the block C register counts that one reading tallied.
 */
#include "import_ecf/UBlocosContador.h"

namespace ecftxt {

int32_t TBlocosContador::TotalBloco_C() const {
  // For example, C400 = 1, C420 = 2, C470 = 3 and C405 = 5 give 6.
  return BlocoC400Count + BlocoC410Count + BlocoC420Count + BlocoC425Count + BlocoC460Count + BlocoC470Count +
         BlocoC490Count;
}

}  // namespace ecftxt
