/*
 * Declares the inventory tree of block H. H001 holds H005 inventories, each H005 holds its H010
 * items, and each item holds its own H011, H020 and H030 lists. TBloco_H builds this tree and
 * writes it. H990 only carries the block's line count, which is filled in while writing.
 */
#pragma once
// Registers of block H (inventory).
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>

namespace efdicms {

struct TRegistroH011 {
    QString CNPJ;
};
using TRegistroH011List = TOrvoList<TRegistroH011>;

struct TRegistroH020 {
    QString CST_ICMS;
    Currency BC_ICMS;
    Currency VL_ICMS;
};
using TRegistroH020List = TOrvoList<TRegistroH020>;

struct TRegistroH030 {
    // These values are doubles, written with six decimals, unlike the Currency values of H020.
    double VL_ICMS_OP = 0;
    double VL_BC_ICMS_ST = 0;
    double VL_ICMS_ST = 0;
    double VL_FCP = 0;
};
using TRegistroH030List = TOrvoList<TRegistroH030>;

struct TRegistroH010 {
    QString COD_ITEM;
    QString UNID;
    double QTD = 0;
    double VL_UNIT = 0;
    Currency VL_ITEM;
    TOrvoIndProp IND_PROP = piInformante;
    QString COD_PART;
    QString TXT_COMPL;
    QString COD_CTA;
    // VL_ITEM_IR is written only when the block's DT_INI is at or after the writer's cutoff.
    double VL_ITEM_IR = 0;

    TRegistroH011List RegistroH011;
    TRegistroH020List RegistroH020;
    TRegistroH030List RegistroH030;
};

class TRegistroH010List : public TOrvoList<TRegistroH010> {
public:
    // True when an item of the list has exactly this COD_ITEM.
    bool LocalizaRegistro(const QString& pCOD_ITEM) const;
};

struct TRegistroH005 {
    TDateTime DT_INV;
    Currency VL_INV;
    // MOT_INV reaches the line only under the layout and date conditions checked in
    // WriteRegistroH005.
    TOrvoMotInv MOT_INV = miFinalPeriodo;

    TRegistroH010List RegistroH010;
};
using TRegistroH005List = TOrvoList<TRegistroH005>;

struct TRegistroH001 : TOpenBlocos {
    TRegistroH005List RegistroH005;
};

struct TRegistroH990 {
    int QTD_LIN_H = 0;
};

} // namespace efdicms
