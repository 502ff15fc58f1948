#include "sped/efd_icms_ipi/OrvoEFDBloco_G_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

TBloco_G::TBloco_G() { TBloco_G::PreparaRegistros(); }

TBloco_G::~TBloco_G() = default;

void TBloco_G::PreparaRegistros()
{
    RegistroG001 = std::make_unique<TRegistroG001>();
    RegistroG990 = std::make_unique<TRegistroG990>();
    RegistroG110Count = 0;
    RegistroG125Count = 0;
    RegistroG126Count = 0;
    RegistroG130Count = 0;
    RegistroG140Count = 0;
}

void TBloco_G::DescartaRegistros()
{
    RegistroG001.reset();
    RegistroG990.reset();
}

void TBloco_G::WriteRegistroG001()
{
    if (!RegistroG001) return;
    Add(Linha(QStringLiteral("G001")).i(RegistroG001->IND_MOV));
    if (RegistroG001->IND_MOV == imComDados) {
        // Child writers in layout order.
    }
    RegistroG990->QTD_LIN_G += 1;
}

void TBloco_G::WriteRegistroG990()
{
    if (!RegistroG990) return;
    RegistroG990->QTD_LIN_G += 1; // the closer counts itself
    Add(Linha(QStringLiteral("G990")).i(RegistroG990->QTD_LIN_G));
}

} // namespace efdicms
