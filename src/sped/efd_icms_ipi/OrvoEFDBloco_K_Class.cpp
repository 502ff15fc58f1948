#include "sped/efd_icms_ipi/OrvoEFDBloco_K_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

TBloco_K::TBloco_K() { TBloco_K::PreparaRegistros(); }

TBloco_K::~TBloco_K() = default;

void TBloco_K::PreparaRegistros()
{
    RegistroK001 = std::make_unique<TRegistroK001>();
    RegistroK990 = std::make_unique<TRegistroK990>();
    RegistroK100Count = 0;
    RegistroK200Count = 0;
    RegistroK210Count = 0;
    RegistroK215Count = 0;
    RegistroK220Count = 0;
    RegistroK230Count = 0;
    RegistroK235Count = 0;
    RegistroK250Count = 0;
    RegistroK255Count = 0;
    RegistroK260Count = 0;
    RegistroK265Count = 0;
    RegistroK270Count = 0;
    RegistroK275Count = 0;
    RegistroK280Count = 0;
    RegistroK290Count = 0;
    RegistroK291Count = 0;
    RegistroK292Count = 0;
    RegistroK300Count = 0;
    RegistroK301Count = 0;
    RegistroK302Count = 0;
}

void TBloco_K::DescartaRegistros()
{
    RegistroK001.reset();
    RegistroK990.reset();
}

void TBloco_K::WriteRegistroK001()
{
    if (!RegistroK001) return;
    Add(Linha(QStringLiteral("K001")).i(RegistroK001->IND_MOV));
    if (RegistroK001->IND_MOV == imComDados) {
        // Child writers in layout order.
    }
    RegistroK990->QTD_LIN_K += 1;
}

void TBloco_K::WriteRegistroK990()
{
    if (!RegistroK990) return;
    RegistroK990->QTD_LIN_K += 1; // the closer counts itself
    Add(Linha(QStringLiteral("K990")).i(RegistroK990->QTD_LIN_K));
}

} // namespace efdicms
