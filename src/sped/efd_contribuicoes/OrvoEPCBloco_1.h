#pragma once
// Registers of block 1 (complementary operations) of the EFD Contribuições file.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace efdpc {

struct TRegistro1001 : TOpenBlocos {
};

struct TRegistro1990 {
    int QTD_LIN_1 = 0;
};

} // namespace efdpc
