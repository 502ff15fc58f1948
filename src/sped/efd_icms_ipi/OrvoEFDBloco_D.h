/*
 * Declares the data of block D as plain structs that nest like the register tree. TRegistroD001
 * holds the seven top-level lists: D100, D300, D350, D400, D500, D600 and D695. Each parent struct
 * holds TOrvoList fields for its children; for example, D100 has ten child lists and D355 has
 * three. Callers fill these entries, and the block D writers read them back, going from each entry
 * into its child lists, while TRegistroD990 carries the running line count. Enum fields are
 * value-initialised with {} and int fields with 0; QString, Currency and TDateTime fields take
 * their own defaults.
 */
#pragma once
// Registers of block D: transport documents (D100-D197), passenger tickets (D300-D420) and communication and
// telecom services (D500-D697).
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>

namespace efdicms {

// Leaf under D110: origin and destination municipalities, vehicle and state, written as four text
// fields.
struct TRegistroD120 {
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, UF_ID;
};
using TRegistroD120List = TOrvoList<TRegistroD120>;

// Has no children; its three values are written with plain n under the D100 it belongs to.
struct TRegistroD101 {
    Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};
using TRegistroD101List = TOrvoList<TRegistroD101>;

// Item of a D100, with its own D120 list; the D120 builder always appends to the last D110 of the
// last D100.
struct TRegistroD110 {
    QString COD_ITEM;
    int NUN_ITEM = 0;    // the layout's NUM_ITEM
    Currency VL_SERV, VL_OUT;
    TRegistroD120List RegistroD120;
};
using TRegistroD110List = TOrvoList<TRegistroD110>;

struct TRegistroD130 {
    QString COD_PART_CONSG, COD_PART_RED;
    // The {} gives the enum the value zero instead of leaving it indeterminate; the writer maps it
    // through IndFrtRed.
    TOrvoTipoFreteRedespacho IND_FRT_RED{};
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID;
    Currency VL_LIQ_FRT, VL_SEC_CAT, VL_DESP, VL_PEDG, VL_OUT, VL_FRT;
    QString UF_ID;
};
using TRegistroD130List = TOrvoList<TRegistroD130>;

struct TRegistroD140 {
    QString COD_PART_CONSG, COD_MUN_ORIG, COD_MUN_DEST;
    // IND_VEIC and IND_NAV are handed to i() as they are, with no mapping function, unlike IND_TFA
    // or IND_CARGA.
    TOrvoTipoVeiculo IND_VEIC{};
    QString VEIC_ID;
    TOrvoTipoNavegacao IND_NAV{};
    QString VIAGEM;
    Currency VL_FRT_LIQ, VL_DESP_PORT, VL_DESP_CAR_DESC, VL_OUT, VL_FRT_BRT, VL_FRT_MM;
};
using TRegistroD140List = TOrvoList<TRegistroD140>;

struct TRegistroD150 {
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, VIAGEM;
    // Written through IndTfa, which turns tipOutra into 9.
    TOrvoTipoTarifa IND_TFA{};
    Currency VL_PESO_TX, VL_TX_TERR, VL_TX_RED, VL_OUT, VL_TX_ADV;
};
using TRegistroD150List = TOrvoList<TRegistroD150>;

struct TRegistroD161 {
    // Written through IndCarga, which turns ttOutros into 9.
    TOrvoTipoTransporte IND_CARGA{};
    QString CNPJ_COL, IE_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, COD_MUN_ENTG;
};
using TRegistroD161List = TOrvoList<TRegistroD161>;

struct TRegistroD162 {
    QString COD_MOD, SER, NUM_DOC;
    TDateTime DT_DOC;
    Currency VL_DOC, VL_MERC;
    // A plain int passed to i(), starting at 0.
    int QTD_VOL = 0;
    Currency PESO_BRT, PESO_LIQ;
};
using TRegistroD162List = TOrvoList<TRegistroD162>;

// Holds two child lists, which the writer emits for each D160 in the order D161 then D162.
struct TRegistroD160 {
    QString DESPACHO, CNPJ_CPF_REM, IE_REM, COD_MUN_ORI, CNPJ_CPF_DEST, IE_DEST, COD_MUN_DEST;
    TRegistroD161List RegistroD161;
    TRegistroD162List RegistroD162;
};
using TRegistroD160List = TOrvoList<TRegistroD160>;

struct TRegistroD170 {
    QString COD_PART_CONSG, COD_PART_RED, COD_MUN_ORIG, COD_MUN_DEST, OTM;
    // Passed to i() directly, like IND_VEIC.
    TOrvoNaturezaFrete IND_NAT_FRT{};
    Currency VL_LIQ_FRT, VL_GRIS, VL_PDG, VL_OUT, VL_FRT;
    QString VEIC_ID, UF_ID;
};
using TRegistroD170List = TOrvoList<TRegistroD170>;

struct TRegistroD180 {
    QString NUM_SEQ;
    // Passed to i() directly in the D180 line.
    TOrvoIndEmit IND_EMIT{};
    QString CNPJ_EMIT, UF_EMIT, IE_EMIT, COD_MUN_ORIG, CNPJ_CPF_TOM, UF_TOM, IE_TOM, COD_MUN_DEST, COD_MOD, SER, SUB,
            NUM_DOC;
    TDateTime DT_DOC;
    Currency VL_DOC;
};
using TRegistroD180List = TOrvoList<TRegistroD180>;

struct TRegistroD190 {
    QString CST_ICMS;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;

    // Read-only access, because SetCFOP is the only way to change the value.
    const QString& CFOP() const { return FCFOP; }
    // The editor passes CFOPs with their mask ("5.102"); the file wants them without it.
    void SetCFOP(const QString& Value);

private:
    // Private so that every stored CFOP has gone through RemoverMascara.
    QString FCFOP;
};
using TRegistroD190List = TOrvoList<TRegistroD190>;

struct TRegistroD197 {
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroD197List = TOrvoList<TRegistroD197>;

// Observation line with its D197 adjustments nested under it.
struct TRegistroD195 {
    QString COD_OBS, TXT_COMPL;
    TRegistroD197List RegistroD197;
};
using TRegistroD195List = TOrvoList<TRegistroD195>;

// Parent of ten child lists; every D1xx builder other than D100 itself appends below the last D100
// of the root list.
struct TRegistroD100 {
    TOrvoIndOper IND_OPER{};
    TOrvoIndEmit IND_EMIT{};
    QString COD_PART, COD_MOD;
    // The situation decides which zero values of the line are left empty and whether CHV_CTE is
    // written.
    TOrvoCodSit COD_SIT{};
    QString SER, SUB, NUM_DOC, CHV_CTE;
    TDateTime DT_DOC, DT_A_P;
    // The name keeps the mixed case it is declared with; the D100 writer uses it as is.
    QString TP_CT_e, CHV_CTE_REF;
    Currency VL_DOC, VL_DESC;
    TOrvoIndFrt IND_FRT{};
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
    QString COD_INF, COD_CTA, COD_MUN_ORIG, COD_MUN_DEST;
    TRegistroD101List RegistroD101;
    TRegistroD110List RegistroD110;
    TRegistroD130List RegistroD130;
    TRegistroD140List RegistroD140;
    TRegistroD150List RegistroD150;
    TRegistroD160List RegistroD160;
    TRegistroD170List RegistroD170;
    TRegistroD180List RegistroD180;
    TRegistroD190List RegistroD190;
    TRegistroD195List RegistroD195;
};
using TRegistroD100List = TOrvoList<TRegistroD100>;

// Passenger tickets.
struct TRegistroD301 {
    // Written as its only field, through t(), in the D301 line.
    QString NUM_DOC_CANC;
};
using TRegistroD301List = TOrvoList<TRegistroD301>;

struct TRegistroD310 {
    QString COD_MUN_ORIG;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS;
};
using TRegistroD310List = TOrvoList<TRegistroD310>;

// Unlike D190, CFOP here is a plain public string and is written as stored.
struct TRegistroD300 {
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, CST_ICMS, CFOP;
    Currency ALIQ_ICMS;
    TDateTime DT_DOC;
    Currency VL_OPR, VL_DESC, VL_SERV, VL_SEG, VL_OUT_DESP, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS, COD_CTA;
    TRegistroD301List RegistroD301;
    TRegistroD310List RegistroD310;
};
using TRegistroD300List = TOrvoList<TRegistroD300>;

struct TRegistroD360 {
    Currency VL_PIS, VL_COFINS;
};
using TRegistroD360List = TOrvoList<TRegistroD360>;

struct TRegistroD370 {
    QString COD_MUN_ORIG;
    Currency VL_SERV;
    int QTD_BILH = 0;
    Currency VL_BC_ICMS, VL_ICMS;
};
using TRegistroD370List = TOrvoList<TRegistroD370>;

struct TRegistroD365 {
    QString COD_TOT_PAR;
    Currency VLR_ACUM_TOT;
    QString NR_TOT, DESCR_NR_TOT;
    TRegistroD370List RegistroD370;
};
using TRegistroD365List = TOrvoList<TRegistroD365>;

struct TRegistroD390 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};
using TRegistroD390List = TOrvoList<TRegistroD390>;

// Child of D350 that holds three lists, written in the order D360, D365, D390.
struct TRegistroD355 {
    TDateTime DT_DOC;
    // The three counters are ints passed to i() with the extra arguments 3, 6 and 6.
    int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;
    TRegistroD360List RegistroD360;
    TRegistroD365List RegistroD365;
    TRegistroD390List RegistroD390;
};
using TRegistroD355List = TOrvoList<TRegistroD355>;

// Only groups its D355 entries under four text fields.
struct TRegistroD350 {
    QString COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
    TRegistroD355List RegistroD355;
};
using TRegistroD350List = TOrvoList<TRegistroD350>;

struct TRegistroD411 {
    QString NUM_DOC_CANC;
};
using TRegistroD411List = TOrvoList<TRegistroD411>;

// Holds the D411 list that the writer emits after each D410 line.
struct TRegistroD410 {
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
    TDateTime DT_DOC;
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS;
    TRegistroD411List RegistroD411;
};
using TRegistroD410List = TOrvoList<TRegistroD410>;

struct TRegistroD420 {
    QString COD_MUN_ORIG;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS;
};
using TRegistroD420List = TOrvoList<TRegistroD420>;

// Parent of D410 and D420; its values are never left empty, whatever COD_SIT is.
struct TRegistroD400 {
    QString COD_PART, COD_MOD;
    TOrvoCodSit COD_SIT{};
    QString SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    QString COD_CTA;
    TRegistroD410List RegistroD410;
    TRegistroD420List RegistroD420;
};
using TRegistroD400List = TOrvoList<TRegistroD400>;

// Communication and telecom services.
struct TRegistroD510 {
    QString NUM_ITEM, COD_ITEM, COD_CLASS;
    Currency QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF;
    // Written through IndRec, which turns recTerceiroOutras into 9.
    TOrvoIndReceita IND_REC{};
    QString COD_PART;
    Currency VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistroD510List = TOrvoList<TRegistroD510>;

struct TRegistroD530 {
    // Written through IndServ, which turns spOutros into 9.
    TOrvoServicoPrestado IND_SERV{};
    TDateTime DT_INI_SERV, DT_FIN_SERV;
    QString PER_FISCAL, COD_AREA, TERMINAL;
};
using TRegistroD530List = TOrvoList<TRegistroD530>;

struct TRegistroD590 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    QString COD_OBS;
};
using TRegistroD590List = TOrvoList<TRegistroD590>;

// Parent of D510, D530 and D590; its COD_SIT decides which zero values are left empty.
struct TRegistroD500 {
    TOrvoIndOper IND_OPER{};
    TOrvoIndEmit IND_EMIT{};
    QString COD_PART, COD_MOD;
    TOrvoCodSit COD_SIT{};
    QString SER, SUB, NUM_DOC;
    TDateTime DT_DOC, DT_A_P;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    QString COD_CTA;
    // assNenhum leaves the last field of the D500 line empty.
    TOrvoTpAssinante TP_ASSINANTE{};
    TRegistroD510List RegistroD510;
    TRegistroD530List RegistroD530;
    TRegistroD590List RegistroD590;
};
using TRegistroD500List = TOrvoList<TRegistroD500>;

// D600, D610 and D690 carry no field here: their lines hold the code alone.
struct TRegistroD610 {};
using TRegistroD610List = TOrvoList<TRegistroD610>;
// Has no field, like D610; it exists only to be counted and written as its code.
struct TRegistroD690 {};
using TRegistroD690List = TOrvoList<TRegistroD690>;
// Only groups its D610 and D690 entries.
struct TRegistroD600 {
    TRegistroD610List RegistroD610;
    TRegistroD690List RegistroD690;
};
using TRegistroD600List = TOrvoList<TRegistroD600>;

struct TRegistroD697 {
    QString UF;
    Currency VL_BC_ICMS, VL_ICMS;
};
using TRegistroD697List = TOrvoList<TRegistroD697>;

// Holds one D697 list, one entry per state.
struct TRegistroD696 {
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    QString COD_OBS;
    TRegistroD697List RegistroD697;
};
using TRegistroD696List = TOrvoList<TRegistroD696>;

// The two order numbers are ints passed to i() with the extra argument 9.
struct TRegistroD695 {
    QString COD_MOD, SER;
    int NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
    TDateTime DT_DOC_INI, DT_DOC_FIN;
    QString NOM_MEST, CHV_COD_DIG;
    TRegistroD696List RegistroD696;
};
using TRegistroD695List = TOrvoList<TRegistroD695>;

// Root of the block; the IND_MOV it gets from TOpenBlocos decides whether any of these lists is
// written.
struct TRegistroD001 : TOpenBlocos {
    TRegistroD100List RegistroD100;
    TRegistroD300List RegistroD300;
    TRegistroD350List RegistroD350;
    TRegistroD400List RegistroD400;
    TRegistroD500List RegistroD500;
    TRegistroD600List RegistroD600;
    TRegistroD695List RegistroD695;
};

// Counts every block D line written, the D001 opener and the D990 closer included.
struct TRegistroD990 {
    int QTD_LIN_D = 0;
};

} // namespace efdicms
