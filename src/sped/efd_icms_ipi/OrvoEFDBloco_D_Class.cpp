#include "sped/efd_icms_ipi/OrvoEFDBloco_D_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

TBloco_D::TBloco_D() { TBloco_D::PreparaRegistros(); }

TBloco_D::~TBloco_D() = default;

void TBloco_D::PreparaRegistros()
{
    RegistroD001 = std::make_unique<TRegistroD001>();
    RegistroD990 = std::make_unique<TRegistroD990>();
    RegistroD100Count = 0;
    RegistroD101Count = 0;
    RegistroD110Count = 0;
    RegistroD120Count = 0;
    RegistroD130Count = 0;
    RegistroD140Count = 0;
    RegistroD150Count = 0;
    RegistroD160Count = 0;
    RegistroD161Count = 0;
    RegistroD162Count = 0;
    RegistroD170Count = 0;
    RegistroD180Count = 0;
    RegistroD190Count = 0;
    RegistroD195Count = 0;
    RegistroD197Count = 0;
    RegistroD300Count = 0;
    RegistroD301Count = 0;
    RegistroD310Count = 0;
    RegistroD350Count = 0;
    RegistroD355Count = 0;
    RegistroD360Count = 0;
    RegistroD365Count = 0;
    RegistroD370Count = 0;
    RegistroD390Count = 0;
    RegistroD400Count = 0;
    RegistroD410Count = 0;
    RegistroD411Count = 0;
    RegistroD420Count = 0;
    RegistroD500Count = 0;
    RegistroD510Count = 0;
    RegistroD530Count = 0;
    RegistroD590Count = 0;
    RegistroD600Count = 0;
    RegistroD610Count = 0;
    RegistroD690Count = 0;
    RegistroD695Count = 0;
    RegistroD696Count = 0;
    RegistroD697Count = 0;
}

void TBloco_D::DescartaRegistros()
{
    RegistroD001.reset();
    RegistroD990.reset();
}

void TBloco_D::WriteRegistroD001()
{
    if (!RegistroD001) return;
    Add(Linha(QStringLiteral("D001")).i(RegistroD001->IND_MOV));
    if (RegistroD001->IND_MOV == imComDados) {
        // Child writers in layout order.
    }
    RegistroD990->QTD_LIN_D += 1;
}

void TBloco_D::WriteRegistroD990()
{
    if (!RegistroD990) return;
    RegistroD990->QTD_LIN_D += 1; // the closer counts itself
    Add(Linha(QStringLiteral("D990")).i(RegistroD990->QTD_LIN_D));
}

} // namespace efdicms
