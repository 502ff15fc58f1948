#pragma once
// Registers of block 9: the opener, one 9900 per register type written, and the line counts.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/TOrvoList.h"

#include <QString>

namespace efdpc {

struct TRegistro9900 {
    QString REG_BLC;
    int QTD_REG_BLC = 0;
};
using TRegistro9900List = TOrvoList<TRegistro9900>;

struct TRegistro9001 : TOpenBlocos {
    TRegistro9900List Registro9900; // never filled: the block's own list holds the entries
};

struct TRegistro9990 {
    int QTD_LIN_9 = 0;
};

struct TRegistro9999 {
    int QTD_LIN = 0;
};

} // namespace efdpc
