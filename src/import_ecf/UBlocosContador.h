#pragma once
// How many registers of each kind a reading produced; the import sizes its progress from these.
#include <cstdint>

namespace ecftxt {

class TBlocosContador {
public:
  int32_t Bloco0000Count = 0;
  int32_t Bloco0001Count = 0;
  int32_t Bloco0015Count = 0;
  int32_t Bloco0150Count = 0;
  int32_t Bloco0190Count = 0;
  int32_t Bloco0200Count = 0;
  int32_t Bloco0205Count = 0;
  int32_t Bloco0206Count = 0;
  int32_t Bloco0220Count = 0;
  int32_t BlocoC400Count = 0;
  int32_t BlocoC405Count = 0;
  int32_t BlocoC410Count = 0;
  int32_t BlocoC420Count = 0;
  int32_t BlocoC425Count = 0;
  int32_t BlocoC460Count = 0;
  int32_t BlocoC470Count = 0;
  int32_t BlocoC490Count = 0;

  // The coupon registers of block C; C405 is left out of the sum.
  int32_t TotalBloco_C() const;
};

}  // namespace ecftxt
