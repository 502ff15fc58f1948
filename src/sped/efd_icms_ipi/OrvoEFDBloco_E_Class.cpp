#include "sped/efd_icms_ipi/OrvoEFDBloco_E_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

TBloco_E::TBloco_E() { TBloco_E::PreparaRegistros(); }

TBloco_E::~TBloco_E() = default;

void TBloco_E::PreparaRegistros()
{
    RegistroE001 = std::make_unique<TRegistroE001>();
    RegistroE990 = std::make_unique<TRegistroE990>();
    RegistroE100Count = 0;
    RegistroE110Count = 0;
    RegistroE111Count = 0;
    RegistroE112Count = 0;
    RegistroE113Count = 0;
    RegistroE115Count = 0;
    RegistroE116Count = 0;
    RegistroE200Count = 0;
    RegistroE210Count = 0;
    RegistroE220Count = 0;
    RegistroE230Count = 0;
    RegistroE240Count = 0;
    RegistroE250Count = 0;
    RegistroE300Count = 0;
    RegistroE310Count = 0;
    RegistroE311Count = 0;
    RegistroE312Count = 0;
    RegistroE313Count = 0;
    RegistroE316Count = 0;
    RegistroE500Count = 0;
    RegistroE510Count = 0;
    RegistroE520Count = 0;
    RegistroE530Count = 0;
    RegistroE531Count = 0;
}

void TBloco_E::DescartaRegistros()
{
    RegistroE001.reset();
    RegistroE990.reset();
}

void TBloco_E::WriteRegistroE001()
{
    if (!RegistroE001) return;
    Add(Linha(QStringLiteral("E001")).i(RegistroE001->IND_MOV));
    if (RegistroE001->IND_MOV == imComDados) {
        // Child writers in layout order.
    }
    RegistroE990->QTD_LIN_E += 1;
}

void TBloco_E::WriteRegistroE990()
{
    EscreverEvento(&OnBeforeWriteRegistroE990);
    if (RegistroE990) {
        RegistroE990->QTD_LIN_E += 1; // the closer counts itself
        if (!EscreverLinha(Linha(QStringLiteral("E990")).i(RegistroE990->QTD_LIN_E), &OnWriteRegistroE990))
            RegistroE990->QTD_LIN_E -= 1; // emptied by the event: not in the file, not counted
    }
    EscreverEvento(&OnAfterWriteRegistroE990);
}

} // namespace efdicms
