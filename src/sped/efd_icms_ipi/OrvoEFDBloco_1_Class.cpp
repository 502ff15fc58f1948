#include "sped/efd_icms_ipi/OrvoEFDBloco_1_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

TBloco_1::TBloco_1() { TBloco_1::PreparaRegistros(); }

TBloco_1::~TBloco_1() = default;

void TBloco_1::PreparaRegistros()
{
    Registro1001 = std::make_unique<TRegistro1001>();
    Registro1990 = std::make_unique<TRegistro1990>();
    Registro1010Count = 0;
    Registro1100Count = 0;
    Registro1105Count = 0;
    Registro1110Count = 0;
    Registro1200Count = 0;
    Registro1210Count = 0;
    Registro1250Count = 0;
    Registro1255Count = 0;
    Registro1300Count = 0;
    Registro1310Count = 0;
    Registro1320Count = 0;
    Registro1350Count = 0;
    Registro1360Count = 0;
    Registro1370Count = 0;
    Registro1390Count = 0;
    Registro1391Count = 0;
    Registro1400Count = 0;
    Registro1500Count = 0;
    Registro1510Count = 0;
    Registro1600Count = 0;
    Registro1601Count = 0;
    Registro1700Count = 0;
    Registro1710Count = 0;
    Registro1800Count = 0;
    Registro1900Count = 0;
    Registro1910Count = 0;
    Registro1920Count = 0;
    Registro1921Count = 0;
    Registro1922Count = 0;
    Registro1923Count = 0;
    Registro1925Count = 0;
    Registro1926Count = 0;
    Registro1960Count = 0;
    Registro1970Count = 0;
    Registro1975Count = 0;
    Registro1980Count = 0;
}

void TBloco_1::DescartaRegistros()
{
    Registro1001.reset();
    Registro1990.reset();
}

void TBloco_1::WriteRegistro1001()
{
    if (!Registro1001) return;
    Add(Linha(QStringLiteral("1001")).i(Registro1001->IND_MOV));
    if (Registro1001->IND_MOV == imComDados) {
        // Child writers in layout order.
    }
    Registro1990->QTD_LIN_1 += 1;
}

void TBloco_1::WriteRegistro1990()
{
    if (!Registro1990) return;
    Registro1990->QTD_LIN_1 += 1; // the closer counts itself
    Add(Linha(QStringLiteral("1990")).i(Registro1990->QTD_LIN_1));
}

} // namespace efdicms
