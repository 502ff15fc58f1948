#pragma once
// Registers of block M (PIS/Pasep and Cofins assessment) of the EFD Contribuições file.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace efdpc {

struct TRegistroM001 : TOpenBlocos {
};

struct TRegistroM990 {
    int QTD_LIN_M = 0;
};

} // namespace efdpc
