#pragma once
// Registers of block C.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdicms {

struct TRegistroC001 : TOpenBlocos {
};

struct TRegistroC990 {
    int QTD_LIN_C = 0;
};

} // namespace efdicms
