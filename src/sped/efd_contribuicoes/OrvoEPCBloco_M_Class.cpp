#include "sped/efd_contribuicoes/OrvoEPCBloco_M_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"

namespace efdpc {

TBloco_M::TBloco_M() { TBloco_M::PreparaRegistros(); }

TBloco_M::~TBloco_M() = default;

void TBloco_M::PreparaRegistros()
{
    RegistroM001 = std::make_unique<TRegistroM001>();
    RegistroM990 = std::make_unique<TRegistroM990>();
    RegistroM100Count = 0;
    RegistroM105Count = 0;
    RegistroM110Count = 0;
    RegistroM115Count = 0;
    RegistroM200Count = 0;
    RegistroM205Count = 0;
    RegistroM210Count = 0;
    RegistroM211Count = 0;
    RegistroM215Count = 0;
    RegistroM220Count = 0;
    RegistroM225Count = 0;
    RegistroM230Count = 0;
    RegistroM300Count = 0;
    RegistroM350Count = 0;
    RegistroM400Count = 0;
    RegistroM410Count = 0;
    RegistroM500Count = 0;
    RegistroM505Count = 0;
    RegistroM510Count = 0;
    RegistroM515Count = 0;
    RegistroM600Count = 0;
    RegistroM605Count = 0;
    RegistroM610Count = 0;
    RegistroM611Count = 0;
    RegistroM615Count = 0;
    RegistroM620Count = 0;
    RegistroM625Count = 0;
    RegistroM630Count = 0;
    RegistroM700Count = 0;
    RegistroM800Count = 0;
    RegistroM810Count = 0;
}

void TBloco_M::DescartaRegistros()
{
    RegistroM001.reset();
    RegistroM990.reset();
}

void TBloco_M::WriteRegistroM001()
{
    Add(Linha(QStringLiteral("M001")).i(RegistroM001->IND_MOV));
    RegistroM990->QTD_LIN_M += 1;
    if (RegistroM001->IND_MOV != imComDados) return;
}

void TBloco_M::WriteRegistroM990()
{
    RegistroM990->QTD_LIN_M += 1; // the closer counts itself
    Add(Linha(QStringLiteral("M990")).i(RegistroM990->QTD_LIN_M));
}

} // namespace efdpc
