#pragma once
// Registers of block E.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdicms {

struct TRegistroE001 : TOpenBlocos {
};

struct TRegistroE990 {
    int QTD_LIN_E = 0;
};

} // namespace efdicms
