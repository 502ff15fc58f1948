/*
 * Declares the record tree of block I. I001 holds I010 establishments; each I010 holds I100
 * receipts; each I100 holds I199 process references and I200 details; each I200 holds I299
 * references and I300 items; and each I300 holds I399 references. Every level owns its children in
 * a TOrvoList, and I990 holds only the block's line total.
 */
#pragma once
// Registers of block I (financial institutions, insurers and similar companies). Amounts are Double.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/TOrvoList.h"

#include <QString>

namespace efdpc {

struct TRegistroI399 {
    QString NUM_PROC;
    // Process references default to opJusticaFederal until set.
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroI399List = TOrvoList<TRegistroI399>;

struct TRegistroI300 {
    QString COD_COMP;
    double DET_VALOR = 0;
    QString COD_CTA;
    QString INFO_COMPL;

    TRegistroI399List RegistroI399;
};
using TRegistroI300List = TOrvoList<TRegistroI300>;

struct TRegistroI299 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroI299List = TOrvoList<TRegistroI299>;

struct TRegistroI200 {
    QString NUM_CAMPO;
    QString COD_DET;
    double DET_VALOR = 0;
    QString COD_CTA;
    QString INFO_COMPL;

    TRegistroI299List RegistroI299;
    TRegistroI300List RegistroI300;
};
using TRegistroI200List = TOrvoList<TRegistroI200>;

struct TRegistroI199 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroI199List = TOrvoList<TRegistroI199>;

struct TRegistroI100 {
    double VL_REC = 0;
    // The receipt's CST defaults to stpiscofinsOperTribuComAliqBasica, and a single CST serves
    // both PIS and COFINS here.
    TOrvoCstPisCofins CST_PIS_COFINS = stpiscofinsOperTribuComAliqBasica;
    double VL_TOT_DED_GER = 0;
    double VL_TOT_DED_ESP = 0;
    double VL_BC_PIS = 0;
    double ALIQ_PIS = 0;
    double VL_PIS = 0;
    double VL_BC_COFINS = 0;
    double ALIQ_COFINS = 0;
    double VL_COFINS = 0;
    QString INFO_COMPL;

    TRegistroI199List RegistroI199;
    TRegistroI200List RegistroI200;
};
using TRegistroI100List = TOrvoList<TRegistroI100>;

struct TRegistroI010 {
    QString CNPJ;
    // This is written as a two-digit integer field.
    int IND_ATIV = 0;
    QString INFO_COMPL;

    TRegistroI100List RegistroI100;
};
using TRegistroI010List = TOrvoList<TRegistroI010>;

// The IND_MOV that the writer reads is inherited from TOpenBlocos, because I001 declares no field
// of its own.
struct TRegistroI001 : TOpenBlocos {
    TRegistroI010List RegistroI010;
};

struct TRegistroI990 {
    // The writer also treats a zero here as meaning that I001 has not been written yet.
    int QTD_LIN_I = 0;
};

} // namespace efdpc
