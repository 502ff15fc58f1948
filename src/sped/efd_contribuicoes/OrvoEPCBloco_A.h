#pragma once
// Registers of block A (services taken and rendered) of the EFD Contribuições file.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace efdpc {

struct TRegistroA001 : TOpenBlocos {
};

struct TRegistroA990 {
    int QTD_LIN_A = 0;
};

} // namespace efdpc
