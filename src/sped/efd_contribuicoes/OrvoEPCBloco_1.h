/*
 * Declares the plain data records of block 1 as a tree rooted at TRegistro1001, whose lists hold
 * the top-level registers, while each parent record carries its own child lists; TRegistro1990
 * holds the block's line total. Three base shapes carry the fields that the PIS and COFINS twins
 * share, so 1100/1500, 1220/1620 and 1300/1700 differ only in type and in the list that holds
 * them. 1102 and 1502 are embedded values rather than lists, so each 1101 or 1501 carries one.
 * Fields are declared in the order that the writer in OrvoEPCBloco_1_Class.cpp emits them.
 */
#pragma once
// Registers of block 1 (complementary information: proceedings, credit and contribution controls, withholdings).
// Optional amounts are variants: unassigned or Null is an empty field.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdpc {

// ---- Shapes shared by the PIS and COFINS families

// 1100, 1500: control of credits of earlier periods.
struct TControleCreditos {
    // Stored as a plain int; the writer gives it a width of 6 (Periodo), and the other MMYYYY
    // fields below are written the same way.
    int PER_APU_CRED = 0; // MMYYYY
    // Written with a width of 2, and COD_CRED with a width of 3.
    int ORIG_CRED = 0;
    QString CNPJ_SUC;
    int COD_CRED = 0;
    Currency VL_CRED_APU;
    Currency VL_CRED_EXT_APU;
    Currency VL_TOT_CRED_APU;
    Currency VL_CRED_DESC_PA_ANT;
    Currency VL_CRED_PER_PA_ANT;
    Currency VL_CRED_DCOMP_PA_ANT;
    Currency SD_CRED_DISP_EFD;
    Currency VL_CRED_DESC_EFD;
    Currency VL_CRED_PER_EFD;
    Currency VL_CRED_DCOMP_EFD;
    Currency VL_CRED_TRANS;
    Currency VL_CRED_OUT;
    Currency SLD_CRED_FIM;
};

// 1220, 1620: credits used to pay contributions of earlier periods.
struct TCreditoUtilizado {
    int PER_APU_CRED = 0; // MMYYYY
    int ORIG_CRED = 0;
    int COD_CRED = 0;
    Currency VL_CRED;
};

// 1300, 1700: withholdings at source.
struct TRetencaoFonte {
    int IND_NAT_RET = 0;
    int PR_REC_RET = 0; // MMYYYY
    Currency VL_RET_APU;
    Currency VL_RET_DED;
    Currency VL_RET_PER;
    Currency VL_RET_DCOMP;
    Currency SLD_RET;
};

// ---- Proceedings and base adjustments

struct TRegistro1011 {
    QString REG_REF;
    QString CHAVE_DOC;
    QString COD_PART;
    QString COD_ITEM;
    TDateTime DT_OPER;
    Currency VL_OPER;
    int CST_PIS = 0;
    // The writer passes 4 for the base and rate variants and 2 for the amount variants, in both
    // the normal and the suspended PIS and COFINS groups.
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant VL_PIS;
    int CST_COFINS = 0;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant VL_COFINS;
    int CST_PIS_SUSP = 0;
    QVariant VL_BC_PIS_SUSP;
    QVariant ALIQ_PIS_SUSP;
    QVariant VL_PIS_SUSP;
    int CST_COFINS_SUSP = 0;
    QVariant VL_BC_COFINS_SUSP;
    QVariant ALIQ_COFINS_SUSP;
    QVariant VL_COFINS_SUSP;
    QString COD_CTA;
    QString COD_CCUS;
    QString DESC_DOC_OPER;
};
using TRegistro1011List = TOrvoList<TRegistro1011>;

struct TRegistro1010 {
    QString NUM_PROC;
    QString ID_SEC_JUD;
    QString ID_VARA;
    int IND_NAT_ACAO = 0;
    QString DESC_DEC_JUD;
    TDateTime DT_SENT_JUD;

    TRegistro1011List Registro1011;
};
using TRegistro1010List = TOrvoList<TRegistro1010>;

struct TRegistro1020 {
    QString NUM_PROC;
    int IND_NAT_ACAO = 0;
    TDateTime DT_DEC_ADM;
};
using TRegistro1020List = TOrvoList<TRegistro1020>;

struct TRegistro1050 {
    TDateTime DT_REF;
    // Enum written as text through CodAjBaseCalcParaTexto, as IND_APROP is through
    // IndicadorApropAjusteParaTexto; an untouched record writes these defaults rather than an
    // empty field.
    TOrvoTabCodAjBaseCalcContrib IND_AJ_BC = tcaVendasCanceladas;
    // Written with a width of 14.
    QString CNPJ;
    Currency VL_AJ_TOT;
    Currency VL_AJ_CST01;
    Currency VL_AJ_CST02;
    Currency VL_AJ_CST03;
    Currency VL_AJ_CST04;
    Currency VL_AJ_CST05;
    Currency VL_AJ_CST06;
    Currency VL_AJ_CST07;
    Currency VL_AJ_CST08;
    Currency VL_AJ_CST09;
    Currency VL_AJ_CST49;
    Currency VL_AJ_CST99;
    TOrvoIndicadorApropAjuste IND_APROP = iaaRefPisCofins;
    QString NUM_REC;
    QString INFO_COMPL;
};
using TRegistro1050List = TOrvoList<TRegistro1050>;

// ---- PIS/PASEP

struct TRegistro1102 {
    // Written only when the owning 1101 has CST_PIS 53 to 56 or 63 to 66; otherwise these values
    // are kept but produce no line.
    QVariant VL_CRED_PIS_TRIB_MI;
    QVariant VL_CRED_PIS_NT_MI;
    QVariant VL_CRED_PIS_EXP;
};

struct TRegistro1101 {
    QString COD_PART;
    QString COD_ITEM;
    QString COD_MOD;
    QString SER;
    QString SUB_SER;
    int NUM_DOC = 0;
    TDateTime DT_OPER;
    QString CHV_NFE;
    Currency VL_OPER;
    int CFOP = 0;
    QString NAT_BC_CRED;
    int IND_ORIG_CRED = 0;
    int CST_PIS = 0;
    // Currency, yet written with f and 3, and ALIQ_PIS with f and 4, while VL_OPER and VL_PIS go
    // through n.
    Currency VL_BC_PIS;
    Currency ALIQ_PIS;
    Currency VL_PIS;
    QString COD_CTA;
    QString COD_CCUS;
    QString DESC_COMPL;
    int PER_ESCRIT = 0; // MMYYYY
    QString CNPJ;

    // One value per 1101; Registro1102New returns its address, so repeated calls reach the same
    // object.
    TRegistro1102 Registro1102;
};
using TRegistro1101List = TOrvoList<TRegistro1101>;

struct TRegistro1100 : TControleCreditos {
    TRegistro1101List Registro1101;
};
using TRegistro1100List = TOrvoList<TRegistro1100>;

struct TRegistro1210 {
    QString CNPJ;
    // Typed enum with a default, written as text through CstPisParaTexto.
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QString COD_PART;
    TDateTime DT_OPER;
    Currency VL_OPER;
    Currency VL_BC_PIS;
    Currency ALIQ_PIS;
    Currency VL_PIS;
    QString COD_CTA;
    QString DESC_COMPL;
};
using TRegistro1210List = TOrvoList<TRegistro1210>;

// Empty subclass with the same fields as 1620, kept as a separate type so that each lives in its
// own list.
struct TRegistro1220 : TCreditoUtilizado {};
using TRegistro1220List = TOrvoList<TRegistro1220>;

struct TRegistro1200 {
    int PER_APUR_ANT = 0; // MMYYYY
    QString NAT_CONT_REC;
    Currency VL_CONT_APUR;
    Currency VL_CRED_PIS_DESC;
    Currency VL_CONT_DEV;
    Currency VL_OUT_DED;
    Currency VL_CONT_EXT;
    Currency VL_MUL;
    Currency VL_JUR;
    TDateTime DT_RECOL;

    // For each 1200 the writer emits all of its 1210 lines before its 1220 lines.
    TRegistro1210List Registro1210;
    TRegistro1220List Registro1220;
};
using TRegistro1200List = TOrvoList<TRegistro1200>;

struct TRegistro1300 : TRetencaoFonte {};
using TRegistro1300List = TOrvoList<TRegistro1300>;

// ---- COFINS

struct TRegistro1502 {
    QVariant VL_CRED_COFINS_TRIB_MI;
    QVariant VL_CRED_COFINS_NT_MI;
    QVariant VL_CRED_COFINS_EXP;
};

struct TRegistro1501 {
    QString COD_PART;
    QString COD_ITEM;
    QString COD_MOD;
    QString SER;
    QString SUB_SER;
    int NUM_DOC = 0;
    TDateTime DT_OPER;
    QString CHV_NFE;
    Currency VL_OPER;
    int CFOP = 0;
    QString NAT_BC_CRED;
    int IND_ORIG_CRED = 0;
    int CST_COFINS = 0;
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS;
    Currency VL_COFINS;
    QString COD_CTA;
    QString COD_CCUS;
    QString DESC_COMPL;
    int PER_ESCRIT = 0; // MMYYYY
    QString CNPJ;

    // Written only when the owning 1501 has CST_COFINS 53 to 56 or 63 to 66.
    TRegistro1502 Registro1502;
};
using TRegistro1501List = TOrvoList<TRegistro1501>;

struct TRegistro1500 : TControleCreditos {
    TRegistro1501List Registro1501;
};
using TRegistro1500List = TOrvoList<TRegistro1500>;

struct TRegistro1610 {
    QString CNPJ;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString COD_PART;
    TDateTime DT_OPER;
    Currency VL_OPER;
    // The writer uses f with 3 for this field, unlike VL_BC_PIS of 1210, which goes through n.
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS;
    Currency VL_COFINS;
    QString COD_CTA;
    QString DESC_COMPL;
};
using TRegistro1610List = TOrvoList<TRegistro1610>;

struct TRegistro1620 : TCreditoUtilizado {};
using TRegistro1620List = TOrvoList<TRegistro1620>;

struct TRegistro1600 {
    int PER_APUR_ANT = 0; // MMYYYY
    QString NAT_CONT_REC;
    Currency VL_CONT_APUR;
    Currency VL_CRED_COFINS_DESC;
    Currency VL_CONT_DEV;
    Currency VL_OUT_DED;
    Currency VL_CONT_EXT;
    Currency VL_MUL;
    Currency VL_JUR;
    TDateTime DT_RECOL;

    TRegistro1610List Registro1610;
    TRegistro1620List Registro1620;
};
using TRegistro1600List = TOrvoList<TRegistro1600>;

struct TRegistro1700 : TRetencaoFonte {};
using TRegistro1700List = TOrvoList<TRegistro1700>;

// ---- Real-estate activity and cash-basis receipts

struct TRegistro1809 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistro1809List = TOrvoList<TRegistro1809>;

struct TRegistro1800 {
    QString INC_IMOB;
    Currency REC_RECEB_RET;
    Currency REC_FIN_RET;
    Currency BC_RET;
    Currency ALIQ_RET;
    Currency VL_REC_UNI;
    TDateTime DT_REC_UNI;
    QString COD_REC;

    TRegistro1809List Registro1809;
};
using TRegistro1800List = TOrvoList<TRegistro1800>;

struct TRegistro1900 {
    QString CNPJ;
    QString COD_MOD;
    QString SER;
    QString SUB_SER;
    TOrvoCodSitF COD_SIT = csffRegular;
    Currency VL_TOT_REC;
    int QUANT_DOC = 0;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    // Written with iq and width 4, unlike the CFOP of 1101 and 1501, which use i.
    int CFOP = 0;
    QString INF_COMPL;
    QString COD_CTA;
};
using TRegistro1900List = TOrvoList<TRegistro1900>;

// ---- Opener and closer

struct TRegistro1001 : TOpenBlocos {
    // When IND_MOV is imComDados, the writer emits these lists in the order declared here;
    // otherwise only the 1001 line is written.
    TRegistro1010List Registro1010;
    TRegistro1020List Registro1020;
    TRegistro1050List Registro1050;
    TRegistro1100List Registro1100;
    TRegistro1200List Registro1200;
    TRegistro1300List Registro1300;
    TRegistro1500List Registro1500;
    TRegistro1600List Registro1600;
    TRegistro1700List Registro1700;
    TRegistro1800List Registro1800;
    TRegistro1900List Registro1900;
};

struct TRegistro1990 {
    // Counts every line the block writes, including the 1001 line and the 1990 line itself.
    int QTD_LIN_1 = 0;
};

} // namespace efdpc
