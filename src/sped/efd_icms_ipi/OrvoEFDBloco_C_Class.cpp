#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"
#include "sped/efd_icms_ipi/OrvoEFDBloco_0_Class.h"

namespace efdicms {

TBloco_C::TBloco_C(TOrvoSPEDFiscal* AOwner) : Owner(AOwner) { TBloco_C::PreparaRegistros(); }

TBloco_C::~TBloco_C() = default;

void TBloco_C::PreparaRegistros()
{
    RegistroC001 = std::make_unique<TRegistroC001>();
    RegistroC990 = std::make_unique<TRegistroC990>();
    RegistroC100Count = 0;
    RegistroC101Count = 0;
    RegistroC105Count = 0;
    RegistroC110Count = 0;
    RegistroC111Count = 0;
    RegistroC112Count = 0;
    RegistroC113Count = 0;
    RegistroC114Count = 0;
    RegistroC115Count = 0;
    RegistroC116Count = 0;
    RegistroC120Count = 0;
    RegistroC130Count = 0;
    RegistroC140Count = 0;
    RegistroC141Count = 0;
    RegistroC160Count = 0;
    RegistroC165Count = 0;
    RegistroC170Count = 0;
    RegistroC171Count = 0;
    RegistroC172Count = 0;
    RegistroC173Count = 0;
    RegistroC174Count = 0;
    RegistroC175Count = 0;
    RegistroC176Count = 0;
    RegistroC177Count = 0;
    RegistroC178Count = 0;
    RegistroC179Count = 0;
    RegistroC180Count = 0;
    RegistroC181Count = 0;
    RegistroC185Count = 0;
    RegistroC186Count = 0;
    RegistroC190Count = 0;
    RegistroC191Count = 0;
    RegistroC195Count = 0;
    RegistroC197Count = 0;
    RegistroC300Count = 0;
    RegistroC310Count = 0;
    RegistroC320Count = 0;
    RegistroC321Count = 0;
    RegistroC330Count = 0;
    RegistroC350Count = 0;
    RegistroC370Count = 0;
    RegistroC380Count = 0;
    RegistroC390Count = 0;
    RegistroC400Count = 0;
    RegistroC405Count = 0;
    RegistroC410Count = 0;
    RegistroC420Count = 0;
    RegistroC425Count = 0;
    RegistroC430Count = 0;
    RegistroC460Count = 0;
    RegistroC465Count = 0;
    RegistroC470Count = 0;
    RegistroC480Count = 0;
    RegistroC490Count = 0;
    RegistroC495Count = 0;
    RegistroC500Count = 0;
    RegistroC510Count = 0;
    RegistroC590Count = 0;
    RegistroC591Count = 0;
    RegistroC595Count = 0;
    RegistroC597Count = 0;
    RegistroC600Count = 0;
    RegistroC601Count = 0;
    RegistroC610Count = 0;
    RegistroC690Count = 0;
    RegistroC700Count = 0;
    RegistroC790Count = 0;
    RegistroC791Count = 0;
    RegistroC800Count = 0;
    RegistroC810Count = 0;
    RegistroC850Count = 0;
    RegistroC860Count = 0;
    RegistroC870Count = 0;
    RegistroC890Count = 0;
}

void TBloco_C::DescartaRegistros()
{
    RegistroC001.reset();
    RegistroC990.reset();
}

void TBloco_C::WriteRegistroC001()
{
    if (!RegistroC001) return;
    // Only the first pass writes the C001 line: the closer's count is 0 only then.
    if (RegistroC990->QTD_LIN_C == 0) {
        Add(Linha(QStringLiteral("C001")).i(RegistroC001->IND_MOV));
        RegistroC990->QTD_LIN_C = 1;
    }
    if (RegistroC001->IND_MOV == imComDados) {
        // Top-level writers in layout order; each frees its list after writing it.
    }
}

void TBloco_C::WriteRegistroC990()
{
    if (!RegistroC990) return;
    RegistroC990->QTD_LIN_C += 1; // the closer counts itself
    Add(Linha(QStringLiteral("C990")).i(RegistroC990->QTD_LIN_C));
}

} // namespace efdicms
