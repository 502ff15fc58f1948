#pragma once
// Light block 0 registers of a fiscal printer's TXT file: only what the import reads (0000 and its 0200 items);
// the other classes complete the tree's shape and stay empty.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace ecftxt {

class TRegistro0015 {
public:
  QString UF_ST;
  QString IE_ST;
};
using TRegistro0015List = TOrvoList<TRegistro0015>;

class TRegistro0150 {
public:
  QString COD_PART;
  QString NOME;
  QString COD_PAIS;
  QString CNPJ;
  QString CPF;
  QString IE;
  int32_t COD_MUN = 0;
  QString SUFRAMA;
  QString ENDERECO;
  QString NUM;
  QString COMPL;
  QString BAIRRO;
};
using TRegistro0150List = TOrvoList<TRegistro0150>;

class TRegistro0190 {
public:
  QString UNID;
  QString DESCR;
};
using TRegistro0190List = TOrvoList<TRegistro0190>;

class TRegistro0205 {
public:
  QString DESCR_ANT_ITEM;
  TDateTime DT_INI;
  TDateTime DT_FIN;
  QString COD_ANT_ITEM;
};
using TRegistro0205List = TOrvoList<TRegistro0205>;

class TRegistro0206 {
public:
  QString COD_COMB;
};
using TRegistro0206List = TOrvoList<TRegistro0206>;

class TRegistro0220 {
public:
  QString UNID_CONV;
  double FAT_CONV = 0;
};
using TRegistro0220List = TOrvoList<TRegistro0220>;

class TRegistro0200 {
public:
  int64_t Linha = 0;  // where it stands in its file
  QString COD_ITEM;
  QString DESCR_ITEM;
  QString COD_BARRA;
  QString COD_ANT_ITEM;
  QString UNID_INV;
  QString TIPO_ITEM;
  QString COD_NCM;
  QString EX_IPI;
  QString COD_GEN;
  QString COD_LST;
  Currency ALIQ_ICMS;
  // Never created: the reader keeps no 0205, 0206 or 0220.
  TRegistro0205List* Registro0205 = nullptr;
  TRegistro0206List* Registro0206 = nullptr;
  TRegistro0220List* Registro0220 = nullptr;
};
using TRegistro0200List = TOrvoList<TRegistro0200>;

class TRegistro0001 {
public:
  int16_t IND_MOV = 0;
  TRegistro0015List Registro0015;
  TRegistro0150List Registro0150;
  TRegistro0190List Registro0190;
  TRegistro0200List Registro0200;

  TRegistro0015* Registro0015New() { return Registro0015.New(); }
  TRegistro0150* Registro0150New() { return Registro0150.New(); }
  TRegistro0190* Registro0190New() { return Registro0190.New(); }
  TRegistro0200* Registro0200New() { return Registro0200.New(); }
};

class TRegistro0000 {
public:
  int64_t Linha = 0;  // where it stands in its file
  QString COD_VER;
  int16_t COD_FIN = 0;
  TDateTime DT_INI;
  TDateTime DT_FIN;
  QString NOME;
  QString CNPJ;
  QString CPF;
  QString UF;
  QString IE;
  QString COD_MUN;
  QString IM;
  QString SUFRAMA;
  QString IND_PERFIL;
  int16_t IND_ATIV = 0;
  // Created with the 0000 and owned by it.
  const std::unique_ptr<TRegistro0001> Registro0001 = std::make_unique<TRegistro0001>();
};
using TRegistro0000List = TOrvoList<TRegistro0000>;

}  // namespace ecftxt
