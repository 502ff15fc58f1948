/*
 * Defines the block G register tree. G001 holds the G110 periods, each G110 its G125 assets, and
 * each G125 both its G130 documents, each with G140 items, and its G126 periods. G990 carries the
 * block's line count. The G140 and G126 lists create their entries as unique_ptr and hand them to
 * Add.
 */
#pragma once
// Registers of block G: the control of ICMS credits on fixed assets (CIAP).
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>

namespace efdicms {

struct TRegistroG125;
struct TRegistroG130;

// G140 and G126 take their owner when created and keep nothing of it.
struct TRegistroG140 {
    TRegistroG140() = default;
    // Accepts an owner only so that TRegistroG140List::New can pass one; the pointer is not
    // stored.
    explicit TRegistroG140(TRegistroG130* /*AOwner*/) {}
    QString NUM_ITEM;
    QString COD_ITEM;
    long double QTDE = 0;
    QString UNID;
    long double VL_ICMS_OP_APLICADO = 0;
    long double VL_ICMS_ST_APLICADO = 0;
    long double VL_ICMS_FRT_APLICADO = 0;
    long double VL_ICMS_DIF_APLICADO = 0;
};
class TRegistroG140List : public TOrvoList<TRegistroG140> {
public:
    // The owner is passed on to the constructor, which ignores it.
    TRegistroG140* New(TRegistroG130* AOwner) { return Add(std::make_unique<TRegistroG140>(AOwner)); }
};

struct TRegistroG130 {
    TOrvoIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART;
    QString COD_MOD;
    QString SERIE;
    QString NUM_DOC;
    QString CHV_NFE_CTE;
    TDateTime DT_DOC;
    QString NUM_DA;
    TRegistroG140List RegistroG140;
};
using TRegistroG130List = TOrvoList<TRegistroG130>;

struct TRegistroG126 {
    TRegistroG126() = default;
    explicit TRegistroG126(TRegistroG125* /*AOwner*/) {}
    TDateTime DT_INI;
    TDateTime DT_FIN;
    int NUM_PARC = 0;
    Currency VL_PARC_PASS;
    Currency VL_TRIB_OC;
    Currency VL_TOTAL;
    // Stored as long double; the writer narrows it to double and writes 8 decimal places.
    long double IND_PER_SAI = 0;
    Currency VL_PARC_APROP;
};
class TRegistroG126List : public TOrvoList<TRegistroG126> {
public:
    // Like G140, the owner goes to a constructor that drops it.
    TRegistroG126* New(TRegistroG125* AOwner) { return Add(std::make_unique<TRegistroG126>(AOwner)); }
};

struct TRegistroG125 {
    QString COD_IND_BEM;
    TDateTime DT_MOV;
    TOrvoMovimentoBens TIPO_MOV = mbcSI;
    Currency VL_IMOB_ICMS_OP;
    Currency VL_IMOB_ICMS_ST;
    Currency VL_IMOB_ICMS_FRT;
    Currency VL_IMOB_ICMS_DIF;
    int NUM_PARC = 0;
    Currency VL_PARC_PASS;
    Currency VL_PARC_APROP;
    TRegistroG130List RegistroG130;
    TRegistroG126List RegistroG126;
};
using TRegistroG125List = TOrvoList<TRegistroG125>;

struct TRegistroG110 {
    TDateTime DT_INI;
    TDateTime DT_FIN;
    QString MODO_CIAP;
    Currency SALDO_IN_ICMS;
    Currency SALDO_FN_ICMS;
    Currency SOM_PARC;
    Currency VL_TRIB_EXP;
    Currency VL_TOTAL;
    long double IND_PER_SAI = 0;
    Currency ICMS_APROP;
    Currency SOM_ICMS_OC;
    TRegistroG125List RegistroG125;
};
using TRegistroG110List = TOrvoList<TRegistroG110>;

struct TRegistroG001 : TOpenBlocos {
    // A fresh G001 is marked imSemDados, so an untouched block writes only its opener and its
    // closer.
    TRegistroG001() { IND_MOV = imSemDados; }
    TRegistroG110List RegistroG110;
};

struct TRegistroG990 {
    // Starts at zero and counts every block G line, G990 itself included.
    int QTD_LIN_G = 0;
};

} // namespace efdicms
