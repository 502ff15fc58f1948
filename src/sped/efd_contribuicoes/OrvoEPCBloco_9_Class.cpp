/*
 * Writes block 9: the 9001 opener, one 9900 line per entry in the list the component fills, then
 * 9990 and 9999, keeping QTD_LIN_9 up to date as the lines are written.
 */
#include "sped/efd_contribuicoes/OrvoEPCBloco_9_Class.h"

namespace efdpc {

// The qualified call skips virtual dispatch, so this class's own version runs from the
// constructor.
TBloco_9::TBloco_9() { TBloco_9::PreparaRegistros(); }

TBloco_9::~TBloco_9() = default;

void TBloco_9::PreparaRegistros()
{
    Registro9001 = std::make_unique<TRegistro9001>();
    Registro9900 = std::make_unique<TRegistro9900List>();
    Registro9990 = std::make_unique<TRegistro9990>();
    Registro9999 = std::make_unique<TRegistro9999>();
}

void TBloco_9::DescartaRegistros()
{
    Registro9001.reset();
    Registro9900.reset();
    Registro9990.reset();
    Registro9999.reset();
}

void TBloco_9::WriteRegistro9001()
{
    Add(Linha(QStringLiteral("9001")).i(Registro9001->IND_MOV));
    // The opener counts itself in the block total.
    Registro9990->QTD_LIN_9 += 1;
}

void TBloco_9::WriteRegistro9900()
{
    // With three entries the block total grows by 3 + 2 = 5, because 9990 and 9999 are added in
    // advance.
    for (const TRegistro9900& r : *Registro9900)
        Add(Linha(QStringLiteral("9900")).t(r.REG_BLC).i(r.QTD_REG_BLC));
    // 9990 and 9999 are counted here in advance.
    Registro9990->QTD_LIN_9 += Registro9900->Count() + 2;
}

void TBloco_9::WriteRegistro9990() { Add(Linha(QStringLiteral("9990")).i(Registro9990->QTD_LIN_9)); }

void TBloco_9::WriteRegistro9999() { Add(Linha(QStringLiteral("9999")).i(Registro9999->QTD_LIN)); }

} // namespace efdpc
