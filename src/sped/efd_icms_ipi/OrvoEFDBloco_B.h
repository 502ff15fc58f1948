/*
 * Declares the tree that block B is built into before it is written. The opener B001 inherits
 * IND_MOV from TOpenBlocos and owns one list per top-level register, and B020, B030 and B500 each
 * own the list of their children (B025, B035 and B510). The closer B990 holds only the line count.
 * Every field starts at its type's default, with enumerations value-initialised, so a field left
 * unset is written as that default.
 */
#pragma once
// Registers of block B: the municipal service tax (ISS) bookkeeping of the Distrito Federal.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>

namespace efdicms {

struct TRegistroB025 {
    Currency VL_CONT_P, VL_BC_ISS_P, ALIQ_ISS, VL_ISS_P, VL_ISNT_ISS_P;
    QString COD_SERV;
};
using TRegistroB025List = TOrvoList<TRegistroB025>;

// A service document. Its line follows this field order, carrying COD_SIT as two-digit text and
// IND_OPER and IND_EMIT as integers. Each of its B025 items is written directly after it.
struct TRegistroB020 {
    TOrvoIndOper IND_OPER{};
    TOrvoIndEmit IND_EMIT{};
    QString COD_PART, COD_MOD;
    TOrvoCodSit COD_SIT{};
    QString SER, NUM_DOC, CHV_NFE;
    TDateTime DT_DOC;
    QString COD_MUN_SERV;
    Currency VL_CONT, VL_MAT_TERC, VL_SUB, VL_ISNT_ISS, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS_RT, VL_ISS;
    QString COD_INF_OBS;
    TRegistroB025List RegistroB025;
};
using TRegistroB020List = TOrvoList<TRegistroB020>;

struct TRegistroB035 {
    Currency VL_CONT_P, VL_BC_ISS_P, ALIQ_ISS, VL_ISS_P, VL_ISNT_ISS_P;
    QString COD_SERV;
};
using TRegistroB035List = TOrvoList<TRegistroB035>;

struct TRegistroB030 {
    QString COD_MOD, SER, NUM_DOC_INI, NUM_DOC_FIN;
    TDateTime DT_DOC;
    Currency QTD_CANC, VL_CONT, VL_ISNT_ISS, VL_BC_ISS, VL_ISS;
    QString COD_INF_OBS;
    TRegistroB035List RegistroB035;
};
using TRegistroB030List = TOrvoList<TRegistroB030>;

// CTA_COSIF is written with a size of 8 and COD_SERV with a size of 4; these are the only sized
// fields in this block.
struct TRegistroB350 {
    QString COD_CTD, CTA_ISS, CTA_COSIF;
    Currency QTD_OCOR;
    QString COD_SERV;
    Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISS;
    QString COD_INF_OBS;
};
using TRegistroB350List = TOrvoList<TRegistroB350>;

struct TRegistroB420 {
    Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISNT_ISS, VL_ISS;
    QString COD_SERV;
};
using TRegistroB420List = TOrvoList<TRegistroB420>;

// Unlike B020, IND_OPER here is written as the text of its ordinal, not as an integer.
struct TRegistroB440 {
    TOrvoIndOper IND_OPER{};
    QString COD_PART;
    Currency VL_CONT_RT, VL_BC_ISS_RT, VL_ISS_RT;
};
using TRegistroB440List = TOrvoList<TRegistroB440>;

struct TRegistroB460 {
    TOrvoIndicadorDeducao IND_DED{};
    Currency VL_DED;
    QString NUM_PROC;
    TOrvoIndicadorProcesso IND_PROC{};
    QString PROC, COD_INF_OBS;
    TOrvoIndicadorObrigacao IND_OBR{};
};
using TRegistroB460List = TOrvoList<TRegistroB460>;

struct TRegistroB470 {
    Currency VL_CONT, VL_MAT_TERC, VL_MAT_PROP, VL_SUB, VL_ISNT, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS, VL_ISS_RT,
            VL_DED, VL_ISS_REC, VL_ISS_ST, VL_ISS_REC_UNI;
};
using TRegistroB470List = TOrvoList<TRegistroB470>;

struct TRegistroB510 {
    QString IND_PROF, IND_ESC, IND_SOC, CPF, NOME;
};
using TRegistroB510List = TOrvoList<TRegistroB510>;

// QTD_PROF is held as Currency and written with n, like the two money fields beside it.
struct TRegistroB500 {
    Currency VL_REC, QTD_PROF, VL_OR;
    TRegistroB510List RegistroB510;
};
using TRegistroB500List = TOrvoList<TRegistroB500>;

struct TRegistroB001 : TOpenBlocos {
    TRegistroB020List RegistroB020;
    TRegistroB030List RegistroB030;
    TRegistroB350List RegistroB350;
    TRegistroB420List RegistroB420;
    TRegistroB440List RegistroB440;
    TRegistroB460List RegistroB460;
    TRegistroB470List RegistroB470;
    TRegistroB500List RegistroB500;
};

struct TRegistroB990 {
    int QTD_LIN_B = 0;
};

} // namespace efdicms
