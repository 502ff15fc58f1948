#pragma once
// Registers of block H.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdicms {

struct TRegistroH001 : TOpenBlocos {
};

struct TRegistroH990 {
    int QTD_LIN_H = 0;
};

} // namespace efdicms
