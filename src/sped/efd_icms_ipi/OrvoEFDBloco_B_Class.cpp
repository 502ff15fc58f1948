#include "sped/efd_icms_ipi/OrvoEFDBloco_B_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

TBloco_B::TBloco_B() { TBloco_B::PreparaRegistros(); }

TBloco_B::~TBloco_B() = default;

void TBloco_B::PreparaRegistros()
{
    RegistroB001 = std::make_unique<TRegistroB001>();
    RegistroB990 = std::make_unique<TRegistroB990>();
    RegistroB020Count = 0;
    RegistroB025Count = 0;
    RegistroB030Count = 0;
    RegistroB035Count = 0;
    RegistroB350Count = 0;
    RegistroB420Count = 0;
    RegistroB440Count = 0;
    RegistroB460Count = 0;
    RegistroB470Count = 0;
    RegistroB500Count = 0;
    RegistroB510Count = 0;
}

void TBloco_B::DescartaRegistros()
{
    RegistroB001.reset();
    RegistroB990.reset();
}

void TBloco_B::WriteRegistroB001()
{
    if (!RegistroB001) return;
    Add(Linha(QStringLiteral("B001")).i(RegistroB001->IND_MOV));
    if (RegistroB001->IND_MOV == imComDados) {
        // Child writers in layout order.
    }
    RegistroB990->QTD_LIN_B += 1;
}

void TBloco_B::WriteRegistroB990()
{
    if (!RegistroB990) return;
    RegistroB990->QTD_LIN_B += 1; // the closer counts itself
    Add(Linha(QStringLiteral("B990")).i(RegistroB990->QTD_LIN_B));
}

} // namespace efdicms
