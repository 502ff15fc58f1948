#pragma once
// Registers of block D (transport and communication services) of the EFD Contribuições file.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace efdpc {

struct TRegistroD001 : TOpenBlocos {
};

struct TRegistroD990 {
    int QTD_LIN_D = 0;
};

} // namespace efdpc
