/*
 * Holds block C as a tree of plain structs. TRegistroC001 owns the ten top-level lists, each
 * parent owns lists of its children, and C810 and C870 carry their one child by value. Money is
 * Currency, while quantities and many unit values are double or long double. Fields that may be
 * left uninformed are QVariant, which stays invalid until set except in C170. Two list types
 * extend TOrvoList: the C105 list, whose New takes the owning C100, and the C400 list, which adds
 * a lookup by ECF_FAB.
 */
#pragma once
// Register tree of block C of the EFD ICMS/IPI file: one struct per register, named and typed as the layout names
// them. Fields are in declaration order, which is not always the line order (the writers follow the line).
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"
#include "platform/core/Variant.h"

#include <QString>
#include <QVariant>

namespace efdicms {

// ---- C100 family ------------------------------------------------------------------------------------------------

struct TRegistroC101 {
    // Three Currency totals that start at zero. A C100 holds a list of them.
    Currency VL_FCP_UF_DEST;
    Currency VL_ICMS_UF_DEST;
    Currency VL_ICMS_UF_REM;
};
using TRegistroC101List = TOrvoList<TRegistroC101>;

// This forward declaration lets C105 take a pointer to C100 before C100 is defined, since C100's
// list of C105 needs the complete C105 type.
struct TRegistroC100;

struct TRegistroC105 {
    TRegistroC105() = default;
    // explicit keeps a bare C100 pointer from turning into a C105 by accident. The pointer is
    // accepted only so that New can pass the owner.
    explicit TRegistroC105(TRegistroC100* /*AOwner*/) {} // the owner is not kept
    // Value-initialised to the enumeration's zero value, as are the other enumeration members
    // written with {} in this file.
    TOrvoIndOperST OPER{};
    QString UF;
};
// New takes the owning C100, which the register receives and does not keep.
class TRegistroC105List : public TOrvoList<TRegistroC105> {
public:
    // Builds the item, hands its ownership to Add and returns the pointer Add gives back.
    // Declaring New here hides TOrvoList's own New, so through this type every C105 needs its
    // C100.
    TRegistroC105* New(TRegistroC100* AOwner) { return Add(std::make_unique<TRegistroC105>(AOwner)); }
};

struct TRegistroC111 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC{};
};
using TRegistroC111List = TOrvoList<TRegistroC111>;

struct TRegistroC112 {
    TOrvoDoctoArrecada COD_DA{};
    QString UF;
    QString NUM_DA;
    QString COD_AUT;
    Currency VL_DA;
    TDateTime DT_VCTO{};
    // Both dates start value-initialised and keep that value unless set.
    TDateTime DT_PGTO{};
};
using TRegistroC112List = TOrvoList<TRegistroC112>;

// The fields repeat the identifying fields of C100, with the same enumerations for IND_OPER and
// IND_EMIT.
struct TRegistroC113 {
    TOrvoIndOper IND_OPER{};
    TOrvoIndEmit IND_EMIT{};
    QString COD_PART;
    QString COD_MOD;
    QString SER;
    QString SUB;
    QString NUM_DOC;
    TDateTime DT_DOC{};
    QString CHV_DOCe;
};
using TRegistroC113List = TOrvoList<TRegistroC113>;

struct TRegistroC114 {
    QString COD_MOD;
    QString ECF_FAB;
    QString ECF_CX;
    QString NUM_DOC;
    TDateTime DT_DOC{};
};
using TRegistroC114List = TOrvoList<TRegistroC114>;

// IND_CARGA is a TOrvoTipoTransporte. The collection and delivery sides each have CNPJ, IE, CPF
// and municipality fields, all held as text.
struct TRegistroC115 {
    TOrvoTipoTransporte IND_CARGA{};
    QString CNPJ_COL;
    QString IE_COL;
    QString CPF_COL;
    QString COD_MUN_COL;
    QString CNPJ_ENTG;
    QString IE_ENTG;
    QString CPF_ENTG;
    QString COD_MUN_ENTG;
};
using TRegistroC115List = TOrvoList<TRegistroC115>;

struct TRegistroC116 {
    QString COD_MOD;
    QString NR_SAT;
    QString CHV_CFE;
    QString NUM_CFE;
    TDateTime DT_DOC{};
};
using TRegistroC116List = TOrvoList<TRegistroC116>;

// Owns six child lists, C111 to C116, besides its own two text fields.
struct TRegistroC110 {
    QString COD_INF;
    QString TXT_COMPL;
    TRegistroC111List RegistroC111;
    TRegistroC112List RegistroC112;
    TRegistroC113List RegistroC113;
    TRegistroC114List RegistroC114;
    TRegistroC115List RegistroC115;
    TRegistroC116List RegistroC116;
};
using TRegistroC110List = TOrvoList<TRegistroC110>;

struct TRegistroC120 {
    TOrvoDoctoImporta COD_DOC_IMP{};
    QString NUM_DOC__IMP; // written in the layout's NUM_DOC_IMP position
    Currency PIS_IMP;
    Currency COFINS_IMP;
    QString NUM_ACDRAW;
};
using TRegistroC120List = TOrvoList<TRegistroC120>;

struct TRegistroC130 {
    Currency VL_SERV_NT;
    Currency VL_BC_ISSQN;
    Currency VL_ISSQN;
    Currency VL_BC_IRRF;
    Currency VL_IRRF;
    Currency VL_BC_PREV;
    Currency VL_PREV;
};
using TRegistroC130List = TOrvoList<TRegistroC130>;

struct TRegistroC141 {
    QString NUM_PARC;
    TDateTime DT_VCTO{};
    Currency VL_PARC;
};
using TRegistroC141List = TOrvoList<TRegistroC141>;

// QTD_PARC is a plain int set by the caller; nothing here ties it to the number of items in
// RegistroC141.
struct TRegistroC140 {
    TOrvoIndEmit IND_EMIT{};
    TOrvoTipoTitulo IND_TIT{};
    QString DESC_TIT;
    QString NUM_TIT;
    int QTD_PARC = 0;
    Currency VL_TIT;
    TRegistroC141List RegistroC141;
};
using TRegistroC140List = TOrvoList<TRegistroC140>;

struct TRegistroC160 {
    QString COD_PART;
    QString VEIC_ID;
    int QTD_VOL = 0;
    Currency PESO_BRT;
    Currency PESO_LIQ;
    QString UF_ID;
};
using TRegistroC160List = TOrvoList<TRegistroC160>;

// Like C160, this keeps QTD_VOL as int and both weights as Currency. HORA and TEMPER are held as
// text, not as a time or a number.
struct TRegistroC165 {
    QString COD_PART;
    QString VEIC_ID;
    QString COD_AUT;
    QString NR_PASSE;
    QString HORA;
    QString TEMPER;
    int QTD_VOL = 0;
    Currency PESO_BRT;
    Currency PESO_LIQ;
    QString NOM_MOT;
    QString CPF;
    QString UF_ID;
};
using TRegistroC165List = TOrvoList<TRegistroC165>;

struct TRegistroC171 {
    QString NUM_TANQUE;
    // QTDE is double, not Currency, as are most quantities in this block.
    double QTDE = 0;
};
using TRegistroC171List = TOrvoList<TRegistroC171>;

struct TRegistroC172 {
    Currency VL_BC_ISSQN;
    Currency ALIQ_ISSQN;
    Currency VL_ISSQN;
};
using TRegistroC172List = TOrvoList<TRegistroC172>;

struct TRegistroC173 {
    QString LOTE_MED;
    double QTD_ITEM = 0;
    TDateTime DT_FAB{};
    TDateTime DT_VAL{};
    TOrvoTipoBaseMedicamento IND_MED{};
    TOrvoTipoProduto TP_PROD{};
    Currency VL_TAB_MAX;
};
using TRegistroC173List = TOrvoList<TRegistroC173>;

struct TRegistroC174 {
    TOrvoTipoArmaFogo IND_ARM{};
    QString NUM_ARM;
    QString DESCR_COMPL;
};
using TRegistroC174List = TOrvoList<TRegistroC174>;

struct TRegistroC175 {
    TOrvoIndVeicOper IND_VEIC_OPER{};
    QString CNPJ;
    QString UF;
    QString CHASSI_VEIC;
};
using TRegistroC175List = TOrvoList<TRegistroC175>;

// C176 mixes kinds of value. The quantity and the first three unit values are double, the later
// unit values and rates are Currency, and COD_MOT_RES is an enumeration while COD_RESP_RET and
// COD_DA are text.
struct TRegistroC176 {
    QString COD_MOD_ULT_E;
    QString NUM_DOC_ULT_E;
    QString SER_ULT_E;
    TDateTime DT_ULT_E{};
    QString COD_PART_ULT_E;
    double QUANT_ULT_E = 0;
    double VL_UNIT_ULT_E = 0;
    double VL_UNIT_BC_ST = 0;
    QString CHAVE_NFE_ULT_E;
    QString NUM_ITEM_ULT_E;
    Currency VL_UNIT_BC_ICMS_ULT_E;
    Currency ALIQ_ICMS_ULT_E;
    Currency VL_UNIT_LIMITE_BC_ICMS_ULT_E;
    Currency VL_UNIT_ICMS_ULT_E;
    Currency ALIQ_ST_ULT_E;
    Currency VL_UNIT_RES;
    QString COD_RESP_RET;
    TOrvoMotivoRessarcimento COD_MOT_RES{};
    QString CHAVE_NFE_RET;
    QString COD_PART_NFE_RET;
    QString SER_NFE_RET;
    QString NUM_NFE_RET;
    QString ITEM_NFE_RET;
    QString COD_DA;
    QString NUM_DA;
    Currency VL_UNIT_RES_FCP_ST;
};
using TRegistroC176List = TOrvoList<TRegistroC176>;

struct TRegistroC177 {
    QString COD_SELO_IPI;
    Currency QT_SELO_IPI;
    QString COD_INF_ITEM;
};
using TRegistroC177List = TOrvoList<TRegistroC177>;

struct TRegistroC178 {
    QString CL_ENQ;
    Currency VL_UNID;
    double QUANT_PAD = 0;
};
using TRegistroC178List = TOrvoList<TRegistroC178>;

struct TRegistroC179 {
    Currency BC_ST_ORIG_DEST;
    Currency ICMS_ST_REP;
    Currency ICMS_ST_COMPL;
    Currency BC_RET;
    Currency ICMS_RET;
};
using TRegistroC179List = TOrvoList<TRegistroC179>;

// Every quantity and unit value here is a double starting at 0, so an unset value cannot be told
// from zero, unlike the QVariant fields of C181.
struct TRegistroC180 {
    QString COD_RESP_RET;
    double QUANT_CONV = 0;
    QString UNID;
    double VL_UNIT_CONV = 0;
    double VL_UNIT_ICMS_OP_CONV = 0;
    double VL_UNIT_BC_ICMS_ST_CONV = 0;
    double VL_UNIT_ICMS_ST_CONV = 0;
    double VL_UNIT_FCP_ST_CONV = 0;
    QString COD_DA;
    QString NUM_DA;
};
using TRegistroC180List = TOrvoList<TRegistroC180>;

struct TRegistroC181 {
    QString COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID;
    QString COD_MOD_SAIDA;
    QString SERIE_SAIDA;
    QString ECF_FAB_SAIDA;
    QString NUM_DOC_SAIDA;
    QString CHV_DFE_SAIDA;
    TDateTime DT_DOC_SAIDA{};
    QString NUM_ITEM_SAIDA;
    double VL_UNIT_CONV_SAIDA = 0;
    double VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA = 0;
    double VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA = 0;
    double VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA = 0;
    double VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA = 0;
    double VL_UNIT_ICMS_OP_CONV_SAIDA = 0;
    // These four start as invalid QVariants, so they can stay uninformed, while the doubles above
    // always hold a number.
    QVariant VL_UNIT_ICMS_ST_CONV_REST;
    QVariant VL_UNIT_FCP_ST_CONV_REST;
    QVariant VL_UNIT_ICMS_ST_CONV_COMPL;
    QVariant VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC181List = TOrvoList<TRegistroC181>;

// An item of a C100. Its IND_MOV is a TOrvoIndMovFisica, a different type from the opener's
// IND_MOV. It owns eleven child lists, C171 to C181.
struct TRegistroC170 {
    QString NUM_ITEM;
    QString COD_ITEM;
    QString DESCR_COMPL;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM;
    Currency VL_DESC;
    TOrvoIndMovFisica IND_MOV{};
    QString CST_ICMS;
    QString CFOP;
    QString COD_NAT;
    Currency VL_BC_ICMS;
    Currency ALIQ_ICMS;
    Currency VL_ICMS;
    Currency VL_BC_ICMS_ST;
    Currency ALIQ_ST;
    Currency VL_ICMS_ST;
    TOrvoApuracaoIPI IND_APUR{};
    QString CST_IPI;
    QString COD_ENQ;
    // Money, zero unless set; Null: not informed (an entry without IPI credit, the rate of an IPI per unit).
    QVariant VL_BC_IPI = QVariant::fromValue(Currency());
    QVariant ALIQ_IPI = QVariant::fromValue(Currency());
    QVariant VL_IPI = QVariant::fromValue(Currency());
    QString CST_PIS;
    Currency VL_BC_PIS;
    // The PIS rate is held twice: as Currency in ALIQ_PIS_PERC and as double in ALIQ_PIS_R beside
    // QUANT_BC_PIS. COFINS below has the same pair.
    Currency ALIQ_PIS_PERC;
    double QUANT_BC_PIS = 0;
    double ALIQ_PIS_R = 0;
    Currency VL_PIS;
    QString CST_COFINS;
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS_PERC;
    double QUANT_BC_COFINS = 0;
    double ALIQ_COFINS_R = 0;
    Currency VL_COFINS;
    QString COD_CTA;
    Currency VL_ABAT_NT;
    TRegistroC171List RegistroC171;
    TRegistroC172List RegistroC172;
    TRegistroC173List RegistroC173;
    TRegistroC174List RegistroC174;
    TRegistroC175List RegistroC175;
    TRegistroC176List RegistroC176;
    TRegistroC177List RegistroC177;
    TRegistroC178List RegistroC178;
    TRegistroC179List RegistroC179;
    TRegistroC180List RegistroC180;
    TRegistroC181List RegistroC181;
};
using TRegistroC170List = TOrvoList<TRegistroC170>;

// C185 and C186 hang directly under C100, as its lists show, not under a C170, so NUM_ITEM and
// COD_ITEM name the item within each record.
struct TRegistroC185 {
    QString NUM_ITEM;
    QString COD_ITEM;
    QString CST_ICMS;
    QString CFOP;
    QString COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID;
    double VL_UNIT_CONV = 0;
    double VL_UNIT_ICMS_NA_OPERACAO_CONV = 0;
    double VL_UNIT_ICMS_OP_CONV = 0;
    double VL_UNIT_ICMS_OP_ESTOQUE_CONV = 0;
    double VL_UNIT_ICMS_ST_ESTOQUE_CONV = 0;
    double VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV = 0;
    // These follow the same rule as in C181: they start invalid and stay uninformed until set.
    QVariant VL_UNIT_ICMS_ST_CONV_REST;
    QVariant VL_UNIT_FCP_ST_CONV_REST;
    QVariant VL_UNIT_ICMS_ST_CONV_COMPL;
    QVariant VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC185List = TOrvoList<TRegistroC185>;

struct TRegistroC186 {
    QString NUM_ITEM;
    QString COD_ITEM;
    QString CST_ICMS;
    QString CFOP;
    QString COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID;
    QString COD_MOD_ENTRADA;
    QString SERIE_ENTRADA;
    QString NUM_DOC_ENTRADA;
    QString CHV_DFE_ENTRADA;
    TDateTime DT_DOC_ENTRADA{};
    QString NUM_ITEM_ENTRADA;
    double VL_UNIT_CONV_ENTRADA = 0;
    double VL_UNIT_ICMS_OP_CONV_ENTRADA = 0;
    double VL_UNIT_BC_ICMS_ST_CONV_ENTRADA = 0;
    double VL_UNIT_ICMS_ST_CONV_ENTRADA = 0;
    double VL_UNIT_FCP_ST_CONV_ENTRADA = 0;
};
using TRegistroC186List = TOrvoList<TRegistroC186>;

// Three Currency values starting at zero, owned by a C190.
struct TRegistroC191 {
    Currency VL_FCP_OP;
    Currency VL_FCP_ST;
    Currency VL_FCP_RET;
};
using TRegistroC191List = TOrvoList<TRegistroC191>;

// C590 below has the same fields apart from VL_IPI. C790 has the same fields in the same order as
// C590.
struct TRegistroC190 {
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_OPR;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_BC_ICMS_ST;
    Currency VL_ICMS_ST;
    Currency VL_RED_BC;
    Currency VL_IPI;
    QString COD_OBS;
    TRegistroC191List RegistroC191;
};
using TRegistroC190List = TOrvoList<TRegistroC190>;

// C597 under C595 has exactly these fields, in this order.
struct TRegistroC197 {
    QString COD_AJ;
    QString DESCR_COMPL_AJ;
    QString COD_ITEM;
    Currency VL_BC_ICMS;
    Currency ALIQ_ICMS;
    Currency VL_ICMS;
    Currency VL_OUTROS;
};
using TRegistroC197List = TOrvoList<TRegistroC197>;

struct TRegistroC195 {
    QString COD_OBS;
    QString TXT_COMPL;
    TRegistroC197List RegistroC197;
};
using TRegistroC195List = TOrvoList<TRegistroC195>;

// Owns thirteen child lists. Only RegistroC105 has its own list type, so it is the one list whose
// New takes this C100 as its owner.
struct TRegistroC100 {
    TOrvoIndOper IND_OPER{};
    TOrvoIndEmit IND_EMIT{};
    QString COD_PART;
    QString COD_MOD;
    TOrvoCodSit COD_SIT{};
    QString SER;
    QString NUM_DOC;
    QString CHV_NFE;
    TDateTime DT_DOC{};
    TDateTime DT_E_S{};
    Currency VL_DOC;
    TOrvoIndPgto IND_PGTO{};
    Currency VL_DESC;
    Currency VL_ABAT_NT;
    Currency VL_MERC;
    TOrvoIndFrt IND_FRT{};
    Currency VL_FRT;
    Currency VL_SEG;
    Currency VL_OUT_DA;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_BC_ICMS_ST;
    Currency VL_ICMS_ST;
    Currency VL_IPI;
    Currency VL_PIS;
    Currency VL_COFINS;
    Currency VL_PIS_ST;
    Currency VL_COFINS_ST;
    TRegistroC101List RegistroC101;
    TRegistroC105List RegistroC105;
    TRegistroC110List RegistroC110;
    TRegistroC120List RegistroC120;
    TRegistroC130List RegistroC130;
    TRegistroC140List RegistroC140;
    TRegistroC160List RegistroC160;
    TRegistroC165List RegistroC165;
    TRegistroC170List RegistroC170;
    TRegistroC185List RegistroC185;
    TRegistroC186List RegistroC186;
    TRegistroC190List RegistroC190;
    TRegistroC195List RegistroC195;
};
using TRegistroC100List = TOrvoList<TRegistroC100>;

// ---- C300 and C350 summaries ------------------------------------------------------------------------------------

struct TRegistroC310 {
    QString NUM_DOC_CANC;
};
using TRegistroC310List = TOrvoList<TRegistroC310>;

// Every quantity and unit value is Currency here, so unlike C181 and C185 nothing can be left
// uninformed. C380, C430 and C480 have the same fields, with CST_ICMS and CFOP added at the end.
struct TRegistroC330 {
    QString COD_MOT_REST_COMPL;
    Currency QUANT_CONV;
    QString UNID;
    Currency VL_UNIT_CONV;
    Currency VL_UNIT_ICMS_NA_OPERACAO_CONV;
    Currency VL_UNIT_ICMS_OP_CONV;
    Currency VL_UNIT_ICMS_OP_ESTOQUE_CONV;
    Currency VL_UNIT_ICMS_ST_ESTOQUE_CONV;
    Currency VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
    Currency VL_UNIT_ICMS_ST_CONV_REST;
    Currency VL_UNIT_FCP_ST_CONV_REST;
    Currency VL_UNIT_ICMS_ST_CONV_COMPL;
    Currency VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC330List = TOrvoList<TRegistroC330>;

struct TRegistroC321 {
    QString COD_ITEM;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM;
    Currency VL_DESC;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_PIS;
    Currency VL_COFINS;
    TRegistroC330List RegistroC330;
};
using TRegistroC321List = TOrvoList<TRegistroC321>;

struct TRegistroC320 {
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_OPR;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_RED_BC;
    QString COD_OBS;
    TRegistroC321List RegistroC321;
};
using TRegistroC320List = TOrvoList<TRegistroC320>;

// Owns C310 and C320 lists. Each C320 owns its C321 items, and each C321 owns its C330 list.
struct TRegistroC300 {
    QString COD_MOD;
    QString SER;
    QString SUB;
    QString NUM_DOC_INI;
    QString NUM_DOC_FIN;
    TDateTime DT_DOC{};
    Currency VL_DOC;
    Currency VL_PIS;
    Currency VL_COFINS;
    QString COD_CTA;
    TRegistroC310List RegistroC310;
    TRegistroC320List RegistroC320;
};
using TRegistroC300List = TOrvoList<TRegistroC300>;

struct TRegistroC380 {
    QString COD_MOT_REST_COMPL;
    Currency QUANT_CONV;
    QString UNID;
    Currency VL_UNIT_CONV;
    Currency VL_UNIT_ICMS_NA_OPERACAO_CONV;
    Currency VL_UNIT_ICMS_OP_CONV;
    Currency VL_UNIT_ICMS_OP_ESTOQUE_CONV;
    Currency VL_UNIT_ICMS_ST_ESTOQUE_CONV;
    Currency VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
    Currency VL_UNIT_ICMS_ST_CONV_REST;
    Currency VL_UNIT_FCP_ST_CONV_REST;
    Currency VL_UNIT_ICMS_ST_CONV_COMPL;
    Currency VL_UNIT_FCP_ST_CONV_COMPL;
    QString CST_ICMS;
    QString CFOP;
};
using TRegistroC380List = TOrvoList<TRegistroC380>;

struct TRegistroC370 {
    QString NUM_ITEM;
    QString COD_ITEM;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM;
    Currency VL_DESC;
    TRegistroC380List RegistroC380;
};
using TRegistroC370List = TOrvoList<TRegistroC370>;

// Same fields in the same order as C320, but without a child list.
struct TRegistroC390 {
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_OPR;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_RED_BC;
    QString COD_OBS;
};
using TRegistroC390List = TOrvoList<TRegistroC390>;

// Owns a list of C370, each with its own C380 list, and a list of C390.
struct TRegistroC350 {
    QString SER;
    QString SUB_SER;
    QString NUM_DOC;
    TDateTime DT_DOC{};
    QString CNPJ_CPF;
    Currency VL_MERC;
    Currency VL_DOC;
    Currency VL_DESC;
    Currency VL_PIS;
    Currency VL_COFINS;
    QString COD_CTA;
    TRegistroC370List RegistroC370;
    TRegistroC390List RegistroC390;
};
using TRegistroC350List = TOrvoList<TRegistroC350>;

// ---- C400 to C495: fiscal printers ------------------------------------------------------------------------------

struct TRegistroC410 {
    Currency VL_PIS;
    Currency VL_COFINS;
};
using TRegistroC410List = TOrvoList<TRegistroC410>;

struct TRegistroC430 {
    QString COD_MOT_REST_COMPL;
    Currency QUANT_CONV;
    QString UNID;
    Currency VL_UNIT_CONV;
    Currency VL_UNIT_ICMS_NA_OPERACAO_CONV;
    Currency VL_UNIT_ICMS_OP_CONV;
    Currency VL_UNIT_ICMS_OP_ESTOQUE_CONV;
    Currency VL_UNIT_ICMS_ST_ESTOQUE_CONV;
    Currency VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
    Currency VL_UNIT_ICMS_ST_CONV_REST;
    Currency VL_UNIT_FCP_ST_CONV_REST;
    Currency VL_UNIT_ICMS_ST_CONV_COMPL;
    Currency VL_UNIT_FCP_ST_CONV_COMPL;
    QString CST_ICMS;
    QString CFOP;
};
using TRegistroC430List = TOrvoList<TRegistroC430>;

// Owned by a C420 and owning a C430 list. Unlike C470 it has no CST_ICMS or CFOP of its own.
struct TRegistroC425 {
    QString COD_ITEM;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM;
    Currency VL_PIS;
    Currency VL_COFINS;
    TRegistroC430List RegistroC430;
};
using TRegistroC425List = TOrvoList<TRegistroC425>;

struct TRegistroC420 {
    QString COD_TOT_PAR;
    Currency VLR_ACUM_TOT;
    int NR_TOT = 0;
    QString DESCR_NR_TOT;
    TRegistroC425List RegistroC425;
};
using TRegistroC420List = TOrvoList<TRegistroC420>;

struct TRegistroC465 {
    QString CHV_CFE;
    QString NUM_CCF;
};
using TRegistroC465List = TOrvoList<TRegistroC465>;

struct TRegistroC480 {
    QString COD_MOT_REST_COMPL;
    Currency QUANT_CONV;
    QString UNID;
    Currency VL_UNIT_CONV;
    Currency VL_UNIT_ICMS_NA_OPERACAO_CONV;
    Currency VL_UNIT_ICMS_OP_CONV;
    Currency VL_UNIT_ICMS_OP_ESTOQUE_CONV;
    Currency VL_UNIT_ICMS_ST_ESTOQUE_CONV;
    Currency VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
    Currency VL_UNIT_ICMS_ST_CONV_REST;
    Currency VL_UNIT_FCP_ST_CONV_REST;
    Currency VL_UNIT_ICMS_ST_CONV_COMPL;
    Currency VL_UNIT_FCP_ST_CONV_COMPL;
    QString CST_ICMS;
    QString CFOP;
};
using TRegistroC480List = TOrvoList<TRegistroC480>;

// QTD and QTD_CANC are doubles starting at 0. The item owns a C480 list.
struct TRegistroC470 {
    QString COD_ITEM;
    double QTD = 0;
    double QTD_CANC = 0;
    QString UNID;
    Currency VL_ITEM;
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_PIS;
    Currency VL_COFINS;
    TRegistroC480List RegistroC480;
};
using TRegistroC470List = TOrvoList<TRegistroC470>;

struct TRegistroC460 {
    QString COD_MOD;
    TOrvoCodSit COD_SIT{};
    QString NUM_DOC;
    TDateTime DT_DOC{};
    Currency VL_DOC;
    Currency VL_PIS;
    Currency VL_COFINS;
    QString CPF_CNPJ;
    QString NOM_ADQ;
    TRegistroC470List RegistroC470; // created before C465, written after it
    TRegistroC465List RegistroC465;
};
using TRegistroC460List = TOrvoList<TRegistroC460>;

struct TRegistroC490 {
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_OPR;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    QString COD_OBS;
};
using TRegistroC490List = TOrvoList<TRegistroC490>;

// CRO, CRZ and NUM_COO_FIN are ints starting at 0. It owns four child lists: C410, C420, C460 and
// C490.
struct TRegistroC405 {
    TDateTime DT_DOC{};
    int CRO = 0;
    int CRZ = 0;
    int NUM_COO_FIN = 0;
    Currency GT_FIN;
    Currency VL_BRT;
    TRegistroC410List RegistroC410;
    TRegistroC420List RegistroC420;
    TRegistroC460List RegistroC460;
    TRegistroC490List RegistroC490;
};
using TRegistroC405List = TOrvoList<TRegistroC405>;

struct TRegistroC400 {
    QString COD_MOD;
    QString ECF_MOD;
    QString ECF_FAB;
    QString ECF_CX;
    TRegistroC405List RegistroC405;
};
// Adds a lookup by ECF_FAB to the list.
class TRegistroC400List : public TOrvoList<TRegistroC400> {
public:
    // True when some C400 has exactly this ECF_FAB (case-sensitive).
    bool LocalizaRegistro(const QString& pECF_FAB) const
    {
        // A linear scan in list order that stops at the first equal ECF_FAB; an empty list gives
        // false. Example: with "A" and "B" in the list, "B" is found at the second item and
        // returns true, while "b" returns false.
        for (const TRegistroC400& r : *this)
            if (r.ECF_FAB == pECF_FAB) return true;
        return false;
    }
};

// Sits in C001 beside C400, not inside any C400 or C405.
struct TRegistroC495 {
    Currency ALIQ_ICMS;
    QString COD_ITEM;
    double QTD = 0;
    double QTD_CANC = 0;
    QString UNID;
    Currency VL_ITEM;
    Currency VL_DESC;
    Currency VL_CANC;
    Currency VL_ACMO;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_ISEN;
    Currency VL_NT;
    Currency VL_ICMS_ST;
};
using TRegistroC495List = TOrvoList<TRegistroC495>;

// ---- C500 to C597: electricity, water and gas -------------------------------------------------------------------

struct TRegistroC510 {
    QString NUM_ITEM;
    QString COD_ITEM;
    QString COD_CLASS;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM;
    Currency VL_DESC;
    QString CST_ICMS;
    QString CFOP;
    Currency VL_BC_ICMS;
    Currency ALIQ_ICMS;
    Currency VL_ICMS;
    Currency VL_BC_ICMS_ST;
    Currency ALIQ_ST;
    Currency VL_ICMS_ST;
    // IND_REC is an enumeration starting value-initialised. The participant and account are text.
    TOrvoIndRec IND_REC{};
    QString COD_PART;
    Currency VL_PIS;
    Currency VL_COFINS;
    QString COD_CTA;
};
using TRegistroC510List = TOrvoList<TRegistroC510>;

struct TRegistroC591 {
    Currency VL_FCP_OP;
    Currency VL_FCP_ST;
};
using TRegistroC591List = TOrvoList<TRegistroC591>;

struct TRegistroC590 {
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_OPR;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_BC_ICMS_ST;
    Currency VL_ICMS_ST;
    Currency VL_RED_BC;
    QString COD_OBS;
    TRegistroC591List RegistroC591;
};
using TRegistroC590List = TOrvoList<TRegistroC590>;

struct TRegistroC597 {
    QString COD_AJ;
    QString DESCR_COMPL_AJ;
    QString COD_ITEM;
    Currency VL_BC_ICMS;
    Currency ALIQ_ICMS;
    Currency VL_ICMS;
    Currency VL_OUTROS;
};
using TRegistroC597List = TOrvoList<TRegistroC597>;

struct TRegistroC595 {
    QString COD_OBS;
    QString TXT_COMPL;
    TRegistroC597List RegistroC597;
};
using TRegistroC595List = TOrvoList<TRegistroC595>;

struct TRegistroC500 {
    TOrvoIndOper IND_OPER{};
    TOrvoIndEmit IND_EMIT{};
    QString COD_PART;
    QString COD_MOD;
    TOrvoCodSit COD_SIT{};
    QString SER;
    QString SUB;
    QString COD_CONS;
    QString NUM_DOC;
    TDateTime DT_DOC{};
    TDateTime DT_E_S{};
    Currency VL_DOC;
    Currency VL_DESC;
    Currency VL_FORN;
    Currency VL_SERV_NT;
    Currency VL_TERC;
    Currency VL_DA;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_BC_ICMS_ST;
    Currency VL_ICMS_ST;
    QString COD_INF;
    Currency VL_PIS;
    Currency VL_COFINS;
    TOrvoTpLigacao TP_LIGACAO{};
    TOrvoGrupoTensao COD_GRUPO_TENSAO{};
    QString CHV_DOCe;
    TOrvoFinalidadeEmissaoDocumentoEletronico FIN_DOCe{};
    QString CHV_DOCe_REF;
    TOrvoIndicadorDestinatarioAcessante IND_DEST{};
    QString COD_MUN_DEST;
    QString COD_CTA;
    QString COD_MOD_DOC_REF;
    QString HASH_DOC_REF;
    QString SER_DOC_REF;
    QString NUM_DOC_REF;
    QString MES_DOC_REF;
    // These start as invalid QVariants, unlike the Currency totals above, which start at zero, so
    // they can stay uninformed.
    QVariant ENER_INJET;
    QVariant OUTRAS_DED;
    TRegistroC510List RegistroC510;
    TRegistroC590List RegistroC590;
    TRegistroC595List RegistroC595;
};
using TRegistroC500List = TOrvoList<TRegistroC500>;

// ---- C600 to C791: consolidations -------------------------------------------------------------------------------

struct TRegistroC601 {
    QString NUM_DOC_CANC;
};
using TRegistroC601List = TOrvoList<TRegistroC601>;

struct TRegistroC610 {
    QString COD_CLASS;
    QString COD_ITEM;
    double QTD = 0;
    QString UNID;
    Currency VL_ITEM;
    Currency VL_DESC;
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_BC_ICMS_ST;
    Currency VL_ICMS_ST;
    Currency VL_PIS;
    Currency VL_COFINS;
    QString COD_CTA;
};
using TRegistroC610List = TOrvoList<TRegistroC610>;

struct TRegistroC690 {
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_OPR;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_RED_BC;
    Currency VL_BC_ICMS_ST;
    Currency VL_ICMS_ST;
    QString COD_OBS;
};
using TRegistroC690List = TOrvoList<TRegistroC690>;

struct TRegistroC600 {
    QString COD_MOD;
    QString COD_MUN;
    QString SER;
    QString SUB;
    QString COD_CONS;
    // QTD_CONS and QTD_CANC are held as Currency, not as int.
    Currency QTD_CONS;
    Currency QTD_CANC;
    TDateTime DT_DOC{};
    Currency VL_DOC;
    Currency VL_DESC;
    Currency CONS;
    Currency VL_FORN;
    Currency VL_SERV_NT;
    Currency VL_TERC;
    Currency VL_DA;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_BC_ICMS_ST;
    Currency VL_ICMS_ST;
    Currency VL_PIS;
    Currency VL_COFINS;
    // Created C690, C610, C601; written C601, C610, C690.
    TRegistroC690List RegistroC690;
    TRegistroC610List RegistroC610;
    TRegistroC601List RegistroC601;
};
using TRegistroC600List = TOrvoList<TRegistroC600>;

struct TRegistroC791 {
    QString UF;
    Currency VL_BC_ICMS_ST;
    Currency VL_ICMS_ST;
};
using TRegistroC791List = TOrvoList<TRegistroC791>;

struct TRegistroC790 {
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_OPR;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_BC_ICMS_ST;
    Currency VL_ICMS_ST;
    Currency VL_RED_BC;
    QString COD_OBS;
    TRegistroC791List RegistroC791;
};
using TRegistroC790List = TOrvoList<TRegistroC790>;

struct TRegistroC700 {
    QString COD_MOD;
    QString SER;
    // The two ordinal numbers are ints starting at 0.
    int NRO_ORD_INI = 0;
    int NRO_ORD_FIN = 0;
    TDateTime DT_DOC_INI{};
    TDateTime DT_DOC_FIN{};
    QString NOM_MEST;
    QString CHV_COD_DIG;
    TRegistroC790List RegistroC790;
};
using TRegistroC700List = TOrvoList<TRegistroC700>;

// ---- C800 to C890: CF-e SAT -------------------------------------------------------------------------------------

struct TRegistroC815 {
    QString COD_MOT_REST_COMPL;
    // Quantity and unit value are long double starting at 0. The other unit values are QVariant
    // and start invalid. C880 has exactly these fields.
    long double QUANT_CONV = 0;
    QString UNID;
    long double VL_UNIT_CONV = 0;
    QVariant VL_UNIT_ICMS_NA_OPERACAO_CONV;
    QVariant VL_UNIT_ICMS_OP_CONV;
    QVariant VL_UNIT_ICMS_OP_ESTOQUE_CONV;
    QVariant VL_UNIT_ICMS_ST_ESTOQUE_CONV;
    QVariant VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
    QVariant VL_UNIT_ICMS_ST_CONV_REST;
    QVariant VL_UNIT_FCP_ST_CONV_REST;
    QVariant VL_UNIT_ICMS_ST_CONV_COMPL;
    QVariant VL_UNIT_FCP_ST_CONV_COMPL;
};

// Unlike C870 it has NUM_ITEM, and it always carries one C815, since the child is a value member.
struct TRegistroC810 {
    QString NUM_ITEM;
    QString COD_ITEM;
    long double QTD = 0;
    QString UNID;
    Currency VL_ITEM;
    QString CST_ICMS;
    QString CFOP;
    TRegistroC815 RegistroC815; // single child, created with the C810
};
using TRegistroC810List = TOrvoList<TRegistroC810>;

// Same fields in the same order as C490 and C890.
struct TRegistroC850 {
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_OPR;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    QString COD_OBS;
};
using TRegistroC850List = TOrvoList<TRegistroC850>;

struct TRegistroC800 {
    QString COD_MOD;
    TOrvoCodSit COD_SIT{};
    QString NUM_CFE;
    TDateTime DT_DOC{};
    Currency VL_CFE;
    // VL_PIS, VL_COFINS, VL_PIS_ST and VL_COFINS_ST are QVariant while the other money fields are
    // Currency; left unset they stay invalid rather than zero.
    QVariant VL_PIS;
    QVariant VL_COFINS;
    QString CNPJ_CPF;
    QString NR_SAT;
    QString CHV_CFE;
    Currency VL_DESC;
    Currency VL_MERC;
    Currency VL_OUT_DA;
    Currency VL_ICMS;
    QVariant VL_PIS_ST;
    QVariant VL_COFINS_ST;
    TRegistroC810List RegistroC810;
    TRegistroC850List RegistroC850;
};
using TRegistroC800List = TOrvoList<TRegistroC800>;

struct TRegistroC880 {
    QString COD_MOT_REST_COMPL;
    long double QUANT_CONV = 0;
    QString UNID;
    long double VL_UNIT_CONV = 0;
    QVariant VL_UNIT_ICMS_NA_OPERACAO_CONV;
    QVariant VL_UNIT_ICMS_OP_CONV;
    QVariant VL_UNIT_ICMS_OP_ESTOQUE_CONV;
    QVariant VL_UNIT_ICMS_ST_ESTOQUE_CONV;
    QVariant VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
    QVariant VL_UNIT_ICMS_ST_CONV_REST;
    QVariant VL_UNIT_FCP_ST_CONV_REST;
    QVariant VL_UNIT_ICMS_ST_CONV_COMPL;
    QVariant VL_UNIT_FCP_ST_CONV_COMPL;
};

struct TRegistroC870 {
    QString COD_ITEM;
    long double QTD = 0;
    QString UNID;
    QString CST_ICMS;
    QString CFOP;
    TRegistroC880 RegistroC880; // single child, created with the C870
};
using TRegistroC870List = TOrvoList<TRegistroC870>;

struct TRegistroC890 {
    QString CST_ICMS;
    QString CFOP;
    Currency ALIQ_ICMS;
    Currency VL_OPR;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    QString COD_OBS;
};
using TRegistroC890List = TOrvoList<TRegistroC890>;

// Owns a list of C870, each carrying one C880 by value, and a list of C890.
struct TRegistroC860 {
    QString COD_MOD;
    QString NR_SAT;
    TDateTime DT_DOC{};
    QString DOC_INI;
    QString DOC_FIN;
    TRegistroC870List RegistroC870;
    TRegistroC890List RegistroC890;
};
using TRegistroC860List = TOrvoList<TRegistroC860>;

// ---- opener and closer ------------------------------------------------------------------------------------------

struct TRegistroC001 : TOpenBlocos {
    // Starts as imSemDados, unlike TRegistro9001, which starts with data, so a C001 that nobody
    // touches reads as without data.
    TRegistroC001() { IND_MOV = imSemDados; }
    TRegistroC100List RegistroC100;
    TRegistroC300List RegistroC300;
    TRegistroC350List RegistroC350;
    // The C400 list uses its own type for the ECF_FAB lookup; the other nine lists use TOrvoList
    // directly.
    TRegistroC400List RegistroC400;
    TRegistroC495List RegistroC495;
    TRegistroC500List RegistroC500;
    TRegistroC600List RegistroC600;
    TRegistroC700List RegistroC700;
    TRegistroC800List RegistroC800;
    TRegistroC860List RegistroC860;
};

struct TRegistroC990 {
    // Starts at 0. Following the scheme, the block's writers add each line written and then the
    // closer itself.
    int QTD_LIN_C = 0;
};

} // namespace efdicms
