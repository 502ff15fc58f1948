#include "sped/efd_contribuicoes/OrvoEPCBloco_D_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"

namespace efdpc {

TBloco_D::TBloco_D() { TBloco_D::PreparaRegistros(); }

TBloco_D::~TBloco_D() = default;

void TBloco_D::PreparaRegistros()
{
    RegistroD001 = std::make_unique<TRegistroD001>();
    RegistroD990 = std::make_unique<TRegistroD990>();
    RegistroD010Count = 0;
    RegistroD100Count = 0;
    RegistroD101Count = 0;
    RegistroD105Count = 0;
    RegistroD111Count = 0;
    RegistroD200Count = 0;
    RegistroD201Count = 0;
    RegistroD205Count = 0;
    RegistroD209Count = 0;
    RegistroD300Count = 0;
    RegistroD309Count = 0;
    RegistroD350Count = 0;
    RegistroD359Count = 0;
    RegistroD500Count = 0;
    RegistroD501Count = 0;
    RegistroD505Count = 0;
    RegistroD509Count = 0;
    RegistroD600Count = 0;
    RegistroD601Count = 0;
    RegistroD605Count = 0;
    RegistroD609Count = 0;
}

void TBloco_D::DescartaRegistros()
{
    RegistroD001.reset();
    RegistroD990.reset();
}

void TBloco_D::WriteRegistroD001()
{
    Add(Linha(QStringLiteral("D001")).i(RegistroD001->IND_MOV));
    RegistroD990->QTD_LIN_D += 1;
    if (RegistroD001->IND_MOV != imComDados) return;
}

void TBloco_D::WriteRegistroD990()
{
    RegistroD990->QTD_LIN_D += 1; // the closer counts itself
    Add(Linha(QStringLiteral("D990")).i(RegistroD990->QTD_LIN_D));
}

} // namespace efdpc
