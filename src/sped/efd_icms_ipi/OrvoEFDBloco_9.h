#pragma once
// Registers of block 9: the opener, one 9900 per register type written, and the line counts.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/TOrvoList.h"

#include <QString>

namespace efdicms {

struct TRegistro9001 : TOpenBlocos {
    TRegistro9001() { IND_MOV = imComDados; } // block 9 always has data
};

struct TRegistro9900 {
    QString REG_BLC;
    int QTD_REG_BLC = 0;
};
using TRegistro9900List = TOrvoList<TRegistro9900>;

struct TRegistro9990 {
    int QTD_LIN_9 = 0;
};

struct TRegistro9999 {
    int QTD_LIN = 0;
};

} // namespace efdicms
