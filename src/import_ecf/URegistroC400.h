#pragma once
// Light fiscal-printer registers of block C (C400 and everything under it) read from an ECF TXT file. A reading
// holds one printer at a time, and under it the reduction Z (C405) being read.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <cstdint>

namespace ecftxt {

class TRegistroC410 {
public:
  int64_t Linha = 0;  // where it stands in its file
  Currency VL_PIS;
  Currency VL_COFINS;
};
using TRegistroC410List = TOrvoList<TRegistroC410>;

class TRegistroC425 {
public:
  int64_t Linha = 0;  // where it stands in its file
  QString COD_ITEM;
  Currency QTD;
  QString UNID;
  Currency VL_ITEM;
  Currency VL_PIS;
  Currency VL_COFINS;
};
using TRegistroC425List = TOrvoList<TRegistroC425>;

class TRegistroC420 {
public:
  int64_t Linha = 0;  // where it stands in its file
  QString COD_TOT_PAR;
  Currency VLR_ACUM_TOT;
  int32_t NR_TOT = 0;
  QString DESCR_NR_TOT;
  TRegistroC425List RegistroC425;

  TRegistroC425* RegistroC425New() { return RegistroC425.New(); }
};
using TRegistroC420List = TOrvoList<TRegistroC420>;

class TRegistroC470 {
public:
  int64_t Linha = 0;  // where it stands in its file
  QString COD_ITEM;
  Currency QTD;
  Currency QTD_CANC;
  QString UNID;
  Currency VL_ITEM;
  QString CST_ICMS;
  QString CFOP;
  Currency ALIQ_ICMS;
  Currency VL_PIS;
  Currency VL_COFINS;
};
using TRegistroC470List = TOrvoList<TRegistroC470>;

class TRegistroC460 {
public:
  int64_t Linha = 0;  // where it stands in its file
  QString COD_MOD;
  QString COD_SIT;
  QString NUM_DOC;
  TDateTime DT_DOC;
  Currency VL_DOC;
  Currency VL_PIS;
  Currency VL_COFINS;
  QString CPF_CNPJ;
  QString NOM_ADQ;
  TRegistroC470List RegistroC470;

  TRegistroC470* RegistroC470New() { return RegistroC470.New(); }
};
using TRegistroC460List = TOrvoList<TRegistroC460>;

class TRegistroC490 {
public:
  int64_t Linha = 0;  // where it stands in its file
  QString CST_ICMS;
  QString CFOP;
  Currency ALIQ_ICMS;
  Currency VL_OPR;
  Currency VL_BC_ICMS;
  Currency VL_ICMS;
  QString COD_OBS;
};
using TRegistroC490List = TOrvoList<TRegistroC490>;

class TRegistroC405 {
public:
  int64_t Linha = 0;  // where it stands in its file
  TDateTime DT_DOC;
  int32_t CRO = 0;
  int32_t CRZ = 0;
  int32_t NUM_COO_FIN = 0;
  Currency GT_FIN;
  Currency VL_BRT;
  TRegistroC410List RegistroC410;
  TRegistroC420List RegistroC420;
  TRegistroC460List RegistroC460;
  TRegistroC490List RegistroC490;
};
using TRegistroC405List = TOrvoList<TRegistroC405>;

class TRegistroC400 {
public:
  int64_t Linha = 0;  // where it stands in its file
  QString COD_MOD;
  QString ECF_MOD;
  QString ECF_FAB;
  int16_t ECF_CX = 0;
  TRegistroC405List RegistroC405;
};
using TRegistroC400List = TOrvoList<TRegistroC400>;

}  // namespace ecftxt
