#pragma once
// Registers of block 1.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdicms {

struct TRegistro1001 : TOpenBlocos {
};

struct TRegistro1990 {
    int QTD_LIN_1 = 0;
};

} // namespace efdicms
