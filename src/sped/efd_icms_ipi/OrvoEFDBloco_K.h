#pragma once
// Registers of block K.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdicms {

struct TRegistroK001 : TOpenBlocos {
};

struct TRegistroK990 {
    int QTD_LIN_K = 0;
};

} // namespace efdicms
