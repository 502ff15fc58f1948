#pragma once
// Registers of block C (goods and services documents) of the EFD Contribuições file.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace efdpc {

struct TRegistroC001 : TOpenBlocos {
};

struct TRegistroC990 {
    int QTD_LIN_C = 0;
};

} // namespace efdpc
