#pragma once
// Registers of block B.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdicms {

struct TRegistroB001 : TOpenBlocos {
};

struct TRegistroB990 {
    int QTD_LIN_B = 0;
};

} // namespace efdicms
