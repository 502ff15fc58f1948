/*
 * Declares the register tree of block K. K001 holds K100 periods, and each K100 holds ten lists of
 * child registers. Five of those lists carry one child list each (K215, K235, K255, K265, K275),
 * and K290 and K300 carry two each. TBloco_K builds, checks and writes this tree, and K990 carries
 * only the block's line count.
 */
#pragma once
// Registers of block K (production and stock control). K010 has no register: its line is a constant.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>

namespace efdicms {

struct TRegistroK200 {
    // The writer requires this to equal the parent K100's DT_FIN exactly.
    TDateTime DT_EST;
    QString COD_ITEM;
    double QTD = 0;
    // With this default, COD_PART may be empty; any other value makes the writer demand a
    // non-blank COD_PART.
    TOrvoIndEstoque IND_EST = estPropInformantePoder;
    QString COD_PART;
};
using TRegistroK200List = TOrvoList<TRegistroK200>;

struct TRegistroK215 {
    QString COD_ITEM_DES;
    double QTD_DES = 0;
};
using TRegistroK215List = TOrvoList<TRegistroK215>;

struct TRegistroK210 {
    // The writer requires DT_INI_OS when COD_DOC_OS or DT_FIN_OS is set, and COD_DOC_OS when
    // DT_INI_OS is set. DT_INI_OS may never exceed DT_FIN_OS.
    TDateTime DT_INI_OS;
    TDateTime DT_FIN_OS;
    QString COD_DOC_OS;
    QString COD_ITEM_ORI;
    double QTD_ORI = 0;

    TRegistroK215List RegistroK215;
};
using TRegistroK210List = TOrvoList<TRegistroK210>;

struct TRegistroK220 {
    TDateTime DT_MOV;
    QString COD_ITEM_ORI;
    QString COD_ITEM_DEST;
    double QTD = 0;
    // QTD_DEST is written only when the block's DT_INI reaches the writer's cutoff.
    double QTD_DEST = 0;
};
using TRegistroK220List = TOrvoList<TRegistroK220>;

struct TRegistroK235 {
    // This date must not precede the parent K230's DT_INI_OP.
    TDateTime DT_SAIDA;
    QString COD_ITEM;
    double QTD = 0;
    QString COD_INS_SUBST;
};
using TRegistroK235List = TOrvoList<TRegistroK235>;

struct TRegistroK230 {
    // DT_INI_OP and COD_DOC_OP must be given together, as ChecaOrdem enforces; K290 follows the
    // same rule.
    TDateTime DT_INI_OP;
    TDateTime DT_FIN_OP;
    QString COD_DOC_OP;
    QString COD_ITEM;
    double QTD_ENC = 0;

    TRegistroK235List RegistroK235;
};
using TRegistroK230List = TOrvoList<TRegistroK230>;

struct TRegistroK255 {
    TDateTime DT_CONS;
    QString COD_ITEM;
    double QTD = 0;
    QString COD_INS_SUBST;
};
using TRegistroK255List = TOrvoList<TRegistroK255>;

struct TRegistroK250 {
    // This date must fall within the parent K100's period, bounds included, as K220 and K300 also
    // require.
    TDateTime DT_PROD;
    QString COD_ITEM;
    double QTD = 0;

    TRegistroK255List RegistroK255;
};
using TRegistroK250List = TOrvoList<TRegistroK250>;

struct TRegistroK265 {
    QString COD_ITEM;
    double QTD_CONS = 0;
    double QTD_RET = 0;
};
using TRegistroK265List = TOrvoList<TRegistroK265>;

struct TRegistroK260 {
    QString COD_OP_OS;
    QString COD_ITEM;
    // This date must not be after the parent K100's DT_FIN; DT_RET is not checked.
    TDateTime DT_SAIDA;
    double QTD_SAIDA = 0;
    TDateTime DT_RET;
    double QTD_RET = 0;

    TRegistroK265List RegistroK265;
};
using TRegistroK260List = TOrvoList<TRegistroK260>;

struct TRegistroK275 {
    QString COD_ITEM;
    double QTD_COR_POS = 0;
    double QTD_COR_NEG = 0;
    QString COD_INS_SUBST;
};
using TRegistroK275List = TOrvoList<TRegistroK275>;

struct TRegistroK270 {
    TDateTime DT_INI_AP;
    TDateTime DT_FIN_AP;
    QString COD_OP_OS;
    QString COD_ITEM;
    double QTD_COR_POS = 0;
    double QTD_COR_NEG = 0;
    QString ORIGEM;

    TRegistroK275List RegistroK275;
};
using TRegistroK270List = TOrvoList<TRegistroK270>;

struct TRegistroK280 {
    // This date must be strictly before the parent K100's DT_INI. The quantities here always use
    // three decimals.
    TDateTime DT_EST;
    QString COD_ITEM;
    double QTD_COR_POS = 0;
    double QTD_COR_NEG = 0;
    TOrvoIndEstoque IND_EST = estPropInformantePoder;
    QString COD_PART;
};
using TRegistroK280List = TOrvoList<TRegistroK280>;

struct TRegistroK291 {
    // QTD must be above zero, and the same holds for K292, K301 and K302.
    QString COD_ITEM;
    double QTD = 0;
};
using TRegistroK291List = TOrvoList<TRegistroK291>;

struct TRegistroK292 {
    QString COD_ITEM;
    double QTD = 0;
};
using TRegistroK292List = TOrvoList<TRegistroK292>;

struct TRegistroK290 {
    TDateTime DT_INI_OP;
    TDateTime DT_FIN_OP;
    QString COD_DOC_OP;

    TRegistroK291List RegistroK291;
    TRegistroK292List RegistroK292;
};
using TRegistroK290List = TOrvoList<TRegistroK290>;

struct TRegistroK301 {
    QString COD_ITEM;
    double QTD = 0;
};
using TRegistroK301List = TOrvoList<TRegistroK301>;

struct TRegistroK302 {
    QString COD_ITEM;
    double QTD = 0;
};
using TRegistroK302List = TOrvoList<TRegistroK302>;

struct TRegistroK300 {
    TDateTime DT_PROD;

    TRegistroK301List RegistroK301;
    TRegistroK302List RegistroK302;
};
using TRegistroK300List = TOrvoList<TRegistroK300>;

struct TRegistroK100 {
    // Both dates must lie within the period held by block 0, or writing throws.
    TDateTime DT_INI;
    TDateTime DT_FIN;

    TRegistroK200List RegistroK200;
    TRegistroK210List RegistroK210;
    TRegistroK220List RegistroK220;
    TRegistroK230List RegistroK230;
    TRegistroK250List RegistroK250;
    TRegistroK260List RegistroK260;
    TRegistroK270List RegistroK270;
    TRegistroK280List RegistroK280;
    TRegistroK290List RegistroK290;
    TRegistroK300List RegistroK300;
};
using TRegistroK100List = TOrvoList<TRegistroK100>;

struct TRegistroK001 : TOpenBlocos {
    TRegistroK100List RegistroK100;
};

struct TRegistroK990 {
    int QTD_LIN_K = 0;
};

} // namespace efdicms
