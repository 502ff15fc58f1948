#include "sped/efd_contribuicoes/OrvoEPCBloco_F_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"

namespace efdpc {

TBloco_F::TBloco_F() { TBloco_F::PreparaRegistros(); }

TBloco_F::~TBloco_F() = default;

void TBloco_F::PreparaRegistros()
{
    RegistroF001 = std::make_unique<TRegistroF001>();
    RegistroF990 = std::make_unique<TRegistroF990>();
    RegistroF010Count = 0;
    RegistroF100Count = 0;
    RegistroF111Count = 0;
    RegistroF120Count = 0;
    RegistroF129Count = 0;
    RegistroF130Count = 0;
    RegistroF139Count = 0;
    RegistroF150Count = 0;
    RegistroF200Count = 0;
    RegistroF205Count = 0;
    RegistroF210Count = 0;
    RegistroF211Count = 0;
    RegistroF500Count = 0;
    RegistroF509Count = 0;
    RegistroF510Count = 0;
    RegistroF519Count = 0;
    RegistroF525Count = 0;
    RegistroF550Count = 0;
    RegistroF559Count = 0;
    RegistroF560Count = 0;
    RegistroF569Count = 0;
    RegistroF600Count = 0;
    RegistroF700Count = 0;
    RegistroF800Count = 0;
}

void TBloco_F::DescartaRegistros()
{
    RegistroF001.reset();
    RegistroF990.reset();
}

void TBloco_F::WriteRegistroF001()
{
    Add(Linha(QStringLiteral("F001")).i(RegistroF001->IND_MOV));
    RegistroF990->QTD_LIN_F += 1;
    if (RegistroF001->IND_MOV != imComDados) return;
}

void TBloco_F::WriteRegistroF990()
{
    RegistroF990->QTD_LIN_F += 1; // the closer counts itself
    Add(Linha(QStringLiteral("F990")).i(RegistroF990->QTD_LIN_F));
}

} // namespace efdpc
