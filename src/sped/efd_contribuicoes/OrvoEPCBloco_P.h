/*
 * Declares the plain records of block P, nested as the file nests them. The P001 opener holds P010
 * establishments and the P200 totals. Each P100 under an establishment carries P110 details and
 * P199 processes, and each P200 carries P210 adjustments. P990 keeps the block's line total.
 */
#pragma once
// Registers of block P of the EFD Contribuições file: the social-security contribution on gross revenue.
// Every class carries a REG field that no writer reads.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>

namespace efdpc {

struct TRegistroP110 {
    QString REG;
    QString NUM_CAMPO;
    QString COD_DET;
    Currency DET_VALOR;
    QString INF_COMPL;
};
using TRegistroP110List = TOrvoList<TRegistroP110>;

struct TRegistroP199 {
    QString REG;
    QString NUM_PROC;
    QString IND_PROC;
};
using TRegistroP199List = TOrvoList<TRegistroP199>;

struct TRegistroP100 {
    QString REG;
    TDateTime DT_INI;
    TDateTime DT_FIM;
    Currency VL_REC_TOT_EST;
    QString COD_ATIV_ECON;
    Currency VL_REC_ATIV_ESTAB;
    Currency VL_EXC;
    Currency VL_BC_CONT;
    // Written with four decimals, unlike the other money fields of P100.
    Currency ALIQ_CONT;
    Currency VL_CONT_APU;
    QString COD_CTA;
    QString INFO_COMPL;

    TRegistroP110List RegistroP110;
    TRegistroP199List RegistroP199;
};
using TRegistroP100List = TOrvoList<TRegistroP100>;

struct TRegistroP010 {
    QString REG;
    // Checked with CNPJValido before its line is built, and written as a text of width 14.
    QString CNPJ;

    TRegistroP100List RegistroP100;
};
using TRegistroP010List = TOrvoList<TRegistroP010>;

struct TRegistroP210 {
    QString REG;
    QString IND_AJ;
    Currency VL_AJ;
    QString COD_AJ;
    QString NUM_DOC;
    QString DESCR_AJ;
    TDateTime DT_REF;
};
using TRegistroP210List = TOrvoList<TRegistroP210>;

struct TRegistroP200 {
    QString REG;
    // Written as plain text, not as a date.
    QString PER_REF;
    Currency VL_TOT_CONT_APU;
    Currency VL_TOT_AJ_REDUC;
    Currency VL_TOT_AJ_ACRES;
    Currency VL_TOT_CONT_DEV;
    QString COD_REC;

    TRegistroP210List RegistroP210;
};
using TRegistroP200List = TOrvoList<TRegistroP200>;

// IND_MOV comes from TOpenBlocos and defaults to imComDados.
struct TRegistroP001 : TOpenBlocos {
    QString REG;
    TRegistroP010List RegistroP010;
    TRegistroP200List RegistroP200;
};

struct TRegistroP990 {
    QString REG;
    // Counts every line of the block, the P001 opener and the P990 closer included.
    int QTD_LIN_P = 0;
};

} // namespace efdpc
