#include "sped/efd_icms_ipi/OrvoEFDBloco_H_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

TBloco_H::TBloco_H() { TBloco_H::PreparaRegistros(); }

TBloco_H::~TBloco_H() = default;

void TBloco_H::PreparaRegistros()
{
    RegistroH001 = std::make_unique<TRegistroH001>();
    RegistroH990 = std::make_unique<TRegistroH990>();
    RegistroH005Count = 0;
    RegistroH010Count = 0;
    RegistroH011Count = 0;
    RegistroH020Count = 0;
    RegistroH030Count = 0;
}

void TBloco_H::DescartaRegistros()
{
    RegistroH001.reset();
    RegistroH990.reset();
}

void TBloco_H::WriteRegistroH001()
{
    if (!RegistroH001) return;
    Add(Linha(QStringLiteral("H001")).i(RegistroH001->IND_MOV));
    if (RegistroH001->IND_MOV == imComDados) {
        // Child writers in layout order.
    }
    RegistroH990->QTD_LIN_H += 1;
}

void TBloco_H::WriteRegistroH990()
{
    if (!RegistroH990) return;
    RegistroH990->QTD_LIN_H += 1; // the closer counts itself
    Add(Linha(QStringLiteral("H990")).i(RegistroH990->QTD_LIN_H));
}

} // namespace efdicms
