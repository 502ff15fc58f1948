#pragma once
// Registers of block D.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdicms {

struct TRegistroD001 : TOpenBlocos {
};

struct TRegistroD990 {
    int QTD_LIN_D = 0;
};

} // namespace efdicms
