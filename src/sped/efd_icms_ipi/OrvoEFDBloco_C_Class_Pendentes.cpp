// Writers of the block C families still to be built (C300 to C390, C400 to C495, C500 to C597, C600 to C791,
// C800 to C890): until their own files replace this one they write and count nothing.
#include "sped/efd_icms_ipi/OrvoEFDBloco_C_Class.h"

namespace efdicms {

void TBloco_C::WriteRegistroC300(TRegistroC001& /*AC001*/) {}
void TBloco_C::WriteRegistroC310(TRegistroC300& /*AC300*/) {}
void TBloco_C::WriteRegistroC320(TRegistroC300& /*AC300*/) {}
void TBloco_C::WriteRegistroC321(TRegistroC320& /*AC320*/) {}
void TBloco_C::WriteRegistroC330(TRegistroC321& /*AC321*/) {}
void TBloco_C::WriteRegistroC350(TRegistroC001& /*AC001*/) {}
void TBloco_C::WriteRegistroC370(TRegistroC350& /*AC350*/) {}
void TBloco_C::WriteRegistroC380(TRegistroC370& /*AC370*/) {}
void TBloco_C::WriteRegistroC390(TRegistroC350& /*AC350*/) {}
void TBloco_C::WriteRegistroC400(TRegistroC001& /*AC001*/) {}
void TBloco_C::WriteRegistroC405(TRegistroC400& /*AC400*/) {}
void TBloco_C::WriteRegistroC410(TRegistroC405& /*AC405*/) {}
void TBloco_C::WriteRegistroC420(TRegistroC405& /*AC405*/) {}
void TBloco_C::WriteRegistroC425(TRegistroC420& /*AC420*/) {}
void TBloco_C::WriteRegistroC430(TRegistroC425& /*AC425*/) {}
void TBloco_C::WriteRegistroC460(TRegistroC405& /*AC405*/) {}
void TBloco_C::WriteRegistroC465(TRegistroC460& /*AC460*/) {}
void TBloco_C::WriteRegistroC470(TRegistroC460& /*AC460*/) {}
void TBloco_C::WriteRegistroC480(TRegistroC470& /*AC470*/) {}
void TBloco_C::WriteRegistroC490(TRegistroC405& /*AC405*/) {}
void TBloco_C::WriteRegistroC495(TRegistroC001& /*AC001*/) {}
void TBloco_C::WriteRegistroC500(TRegistroC001& /*AC001*/) {}
void TBloco_C::WriteRegistroC510(TRegistroC500& /*AC500*/) {}
void TBloco_C::WriteRegistroC590(TRegistroC500& /*AC500*/) {}
void TBloco_C::WriteRegistroC591(TRegistroC590& /*AC590*/) {}
void TBloco_C::WriteRegistroC595(TRegistroC500& /*AC500*/) {}
void TBloco_C::WriteRegistroC597(TRegistroC595& /*AC595*/) {}
void TBloco_C::WriteRegistroC600(TRegistroC001& /*AC001*/) {}
void TBloco_C::WriteRegistroC601(TRegistroC600& /*AC600*/) {}
void TBloco_C::WriteRegistroC610(TRegistroC600& /*AC600*/) {}
void TBloco_C::WriteRegistroC690(TRegistroC600& /*AC600*/) {}
void TBloco_C::WriteRegistroC700(TRegistroC001& /*AC001*/) {}
void TBloco_C::WriteRegistroC790(TRegistroC700& /*AC700*/) {}
void TBloco_C::WriteRegistroC791(TRegistroC790& /*AC790*/) {}
void TBloco_C::WriteRegistroC800(TRegistroC001& /*AC001*/) {}
void TBloco_C::WriteRegistroC810(TRegistroC800& /*AC800*/) {}
void TBloco_C::WriteRegistroC815(TRegistroC810& /*AC810*/) {}
void TBloco_C::WriteRegistroC850(TRegistroC800& /*AC800*/) {}
void TBloco_C::WriteRegistroC860(TRegistroC001& /*AC001*/) {}
void TBloco_C::WriteRegistroC870(TRegistroC860& /*AC860*/) {}
void TBloco_C::WriteRegistroC880(TRegistroC870& /*AC870*/) {}
void TBloco_C::WriteRegistroC890(TRegistroC860& /*AC860*/) {}

} // namespace efdicms
