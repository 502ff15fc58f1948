#pragma once
// Registers of block F (other documents and operations) of the EFD Contribuições file.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace efdpc {

struct TRegistroF001 : TOpenBlocos {
};

struct TRegistroF990 {
    int QTD_LIN_F = 0;
};

} // namespace efdpc
