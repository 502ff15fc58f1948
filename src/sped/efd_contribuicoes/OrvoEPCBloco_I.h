#pragma once
// Registers of block I (financial institutions and similar) of the EFD Contribuições file.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace efdpc {

struct TRegistroI001 : TOpenBlocos {
};

struct TRegistroI990 {
    int QTD_LIN_I = 0;
};

} // namespace efdpc
