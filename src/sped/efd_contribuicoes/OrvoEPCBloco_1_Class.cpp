#include "sped/efd_contribuicoes/OrvoEPCBloco_1_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"

namespace efdpc {

TBloco_1::TBloco_1() { TBloco_1::PreparaRegistros(); }

TBloco_1::~TBloco_1() = default;

void TBloco_1::PreparaRegistros()
{
    Registro1001 = std::make_unique<TRegistro1001>();
    Registro1990 = std::make_unique<TRegistro1990>();
    Registro1010Count = 0;
    Registro1011Count = 0;
    Registro1020Count = 0;
    Registro1050Count = 0;
    Registro1100Count = 0;
    Registro1101Count = 0;
    Registro1102Count = 0;
    Registro1200Count = 0;
    Registro1210Count = 0;
    Registro1220Count = 0;
    Registro1300Count = 0;
    Registro1500Count = 0;
    Registro1501Count = 0;
    Registro1502Count = 0;
    Registro1600Count = 0;
    Registro1610Count = 0;
    Registro1620Count = 0;
    Registro1700Count = 0;
    Registro1800Count = 0;
    Registro1809Count = 0;
    Registro1900Count = 0;
}

void TBloco_1::DescartaRegistros()
{
    Registro1001.reset();
    Registro1990.reset();
}

void TBloco_1::WriteRegistro1001()
{
    Add(Linha(QStringLiteral("1001")).i(Registro1001->IND_MOV));
    Registro1990->QTD_LIN_1 += 1;
    if (Registro1001->IND_MOV != imComDados) return;
}

void TBloco_1::WriteRegistro1990()
{
    Registro1990->QTD_LIN_1 += 1; // the closer counts itself
    Add(Linha(QStringLiteral("1990")).i(Registro1990->QTD_LIN_1));
}

} // namespace efdpc
