#include "sped/efd_contribuicoes/OrvoEPCBloco_A_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"

namespace efdpc {

TBloco_A::TBloco_A() { TBloco_A::PreparaRegistros(); }

TBloco_A::~TBloco_A() = default;

void TBloco_A::PreparaRegistros()
{
    RegistroA001 = std::make_unique<TRegistroA001>();
    RegistroA990 = std::make_unique<TRegistroA990>();
    RegistroA010Count = 0;
    RegistroA100Count = 0;
    RegistroA110Count = 0;
    RegistroA111Count = 0;
    RegistroA120Count = 0;
    RegistroA170Count = 0;
}

void TBloco_A::DescartaRegistros()
{
    RegistroA001.reset();
    RegistroA990.reset();
}

void TBloco_A::WriteRegistroA001()
{
    // Written in several passes: the opener only on the first.
    if (RegistroA990->QTD_LIN_A == 0) {
        Add(Linha(QStringLiteral("A001")).i(RegistroA001->IND_MOV));
        RegistroA990->QTD_LIN_A += 1;
    }
    if (RegistroA001->IND_MOV != imComDados) return;
}

void TBloco_A::WriteRegistroA990()
{
    RegistroA990->QTD_LIN_A += 1; // the closer counts itself
    Add(Linha(QStringLiteral("A990")).i(RegistroA990->QTD_LIN_A));
}

} // namespace efdpc
