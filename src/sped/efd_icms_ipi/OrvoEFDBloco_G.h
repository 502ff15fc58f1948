#pragma once
// Registers of block G.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdicms {

struct TRegistroG001 : TOpenBlocos {
};

struct TRegistroG990 {
    int QTD_LIN_G = 0;
};

} // namespace efdicms
