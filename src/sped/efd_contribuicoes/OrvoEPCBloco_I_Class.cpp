#include "sped/efd_contribuicoes/OrvoEPCBloco_I_Class.h"
#include "sped/efd_contribuicoes/OrvoEPCBloco_0_Class.h"

namespace efdpc {

TBloco_I::TBloco_I() { TBloco_I::PreparaRegistros(); }

TBloco_I::~TBloco_I() = default;

void TBloco_I::PreparaRegistros()
{
    RegistroI001 = std::make_unique<TRegistroI001>();
    RegistroI990 = std::make_unique<TRegistroI990>();
    RegistroI010Count = 0;
    RegistroI100Count = 0;
    RegistroI199Count = 0;
    RegistroI200Count = 0;
    RegistroI299Count = 0;
    RegistroI300Count = 0;
    RegistroI399Count = 0;
}

void TBloco_I::DescartaRegistros()
{
    RegistroI001.reset();
    RegistroI990.reset();
}

void TBloco_I::WriteRegistroI001()
{
    // Written in several passes: the opener only on the first.
    if (RegistroI990->QTD_LIN_I == 0) {
        Add(Linha(QStringLiteral("I001")).i(RegistroI001->IND_MOV));
        RegistroI990->QTD_LIN_I += 1;
    }
    if (RegistroI001->IND_MOV != imComDados) return;
}

void TBloco_I::WriteRegistroI990()
{
    RegistroI990->QTD_LIN_I += 1; // the closer counts itself
    Add(Linha(QStringLiteral("I990")).i(RegistroI990->QTD_LIN_I));
}

} // namespace efdpc
