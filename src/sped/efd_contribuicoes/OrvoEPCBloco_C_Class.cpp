#include "sped/efd_contribuicoes/OrvoEPCBloco_C_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"

namespace efdpc {

TBloco_C::TBloco_C() { TBloco_C::PreparaRegistros(); }

TBloco_C::~TBloco_C() = default;

void TBloco_C::PreparaRegistros()
{
    RegistroC001 = std::make_unique<TRegistroC001>();
    RegistroC990 = std::make_unique<TRegistroC990>();
    RegistroC010Count = 0;
    RegistroC100Count = 0;
    RegistroC110Count = 0;
    RegistroC111Count = 0;
    RegistroC120Count = 0;
    RegistroC170Count = 0;
    RegistroC175Count = 0;
    RegistroC180Count = 0;
    RegistroC181Count = 0;
    RegistroC185Count = 0;
    RegistroC188Count = 0;
    RegistroC190Count = 0;
    RegistroC191Count = 0;
    RegistroC195Count = 0;
    RegistroC198Count = 0;
    RegistroC199Count = 0;
    RegistroC380Count = 0;
    RegistroC381Count = 0;
    RegistroC385Count = 0;
    RegistroC395Count = 0;
    RegistroC396Count = 0;
    RegistroC400Count = 0;
    RegistroC405Count = 0;
    RegistroC481Count = 0;
    RegistroC485Count = 0;
    RegistroC489Count = 0;
    RegistroC490Count = 0;
    RegistroC491Count = 0;
    RegistroC495Count = 0;
    RegistroC499Count = 0;
    RegistroC500Count = 0;
    RegistroC501Count = 0;
    RegistroC505Count = 0;
    RegistroC509Count = 0;
    RegistroC600Count = 0;
    RegistroC601Count = 0;
    RegistroC605Count = 0;
    RegistroC609Count = 0;
    RegistroC800Count = 0;
    RegistroC810Count = 0;
    RegistroC820Count = 0;
    RegistroC830Count = 0;
    RegistroC860Count = 0;
    RegistroC870Count = 0;
    RegistroC880Count = 0;
    RegistroC890Count = 0;
}

void TBloco_C::DescartaRegistros()
{
    RegistroC001.reset();
    RegistroC990.reset();
}

void TBloco_C::WriteRegistroC001()
{
    // Written in several passes: the opener only on the first.
    if (RegistroC990->QTD_LIN_C == 0) {
        Add(Linha(QStringLiteral("C001")).i(RegistroC001->IND_MOV));
        RegistroC990->QTD_LIN_C += 1;
    }
    if (RegistroC001->IND_MOV != imComDados) return;
}

void TBloco_C::WriteRegistroC990()
{
    RegistroC990->QTD_LIN_C += 1; // the closer counts itself
    Add(Linha(QStringLiteral("C990")).i(RegistroC990->QTD_LIN_C));
}

} // namespace efdpc
