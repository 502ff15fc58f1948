/*
 * Declares the records of block D as plain structs, with each child list held as a member of its
 * parent. D001 holds one D010 per CNPJ, and each D010 holds six document lists. Under D100, D200,
 * D500 and D600 sit separate PIS, COFINS and process-reference children; D300 and D350 carry their
 * PIS and COFINS values in the record itself and have only a process child. Enum fields start at a
 * fixed default and numbers at zero, so a field left unfilled still holds a value. D990 carries
 * only the block's line count.
 */
#pragma once
// Registers of block D (transport and communication services).
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdpc {

// A process reference under D100. IND_PROC defaults to opJusticaFederal, so an unfilled record
// still names that origin. D209, D309, D359, D509 and D609 have the same two fields and the same
// default.
struct TRegistroD111 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroD111List = TOrvoList<TRegistroD111>;

// The PIS line of a D100. NAT_BC_CRED starts as bccVazio and CST_PIS as stpisValorAliquotaNormal.
// D105 below is the COFINS twin, with the same fields in the same order.
struct TRegistroD101 {
    TOrvoNaturezaFrtContratado IND_NAT_FRT = nfcVendaOnusEstVendedor;
    Currency VL_ITEM;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_PIS;
    // The rate is a double, unlike the money fields, which are Currency.
    double ALIQ_PIS = 0;
    Currency VL_PIS;
    QString COD_CTA;
};
using TRegistroD101List = TOrvoList<TRegistroD101>;

struct TRegistroD105 {
    TOrvoNaturezaFrtContratado IND_NAT_FRT = nfcVendaOnusEstVendedor;
    Currency VL_ITEM;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_COFINS;
    double ALIQ_COFINS = 0;
    Currency VL_COFINS;
    QString COD_CTA;
};
using TRegistroD105List = TOrvoList<TRegistroD105>;

// IND_OPER is a QString here, while D500 uses the TOrvoIndOper enum. SUB is also a QString here
// but an int in D300, D500 and D600. A field of the same name does not carry the same type across
// registers.
struct TRegistroD100 {
    QString IND_OPER;
    TOrvoIndEmit IND_EMIT = iedfProprio;
    QString COD_PART;
    QString COD_MOD;
    TOrvoCodSit COD_SIT = sdfRegular;
    QString SER;
    QString SUB;
    QString NUM_DOC;
    QString CHV_CTE;
    TDateTime DT_DOC;
    TDateTime DT_A_P;
    QString TP_CT_e;
    QString CHV_CTE_REF;
    Currency VL_DOC;
    Currency VL_DESC;
    TOrvoIndFrt IND_FRT = tfPorContaEmitente;
    Currency VL_SERV;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_NT;
    QString COD_INF;
    QString COD_CTA;

    TRegistroD101List RegistroD101;
    TRegistroD105List RegistroD105;
    TRegistroD111List RegistroD111;
};
using TRegistroD100List = TOrvoList<TRegistroD100>;

struct TRegistroD201 {
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_ITEM;
    Currency VL_BC_PIS;
    double ALIQ_PIS = 0;
    Currency VL_PIS;
    QString COD_CTA;
};
using TRegistroD201List = TOrvoList<TRegistroD201>;

struct TRegistroD205 {
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_ITEM;
    Currency VL_BC_COFINS;
    double ALIQ_COFINS = 0;
    Currency VL_COFINS;
    QString COD_CTA;
};
using TRegistroD205List = TOrvoList<TRegistroD205>;

struct TRegistroD209 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroD209List = TOrvoList<TRegistroD209>;

// NUM_DOC_INI and NUM_DOC_FIN give the range of document numbers the record covers. Both start at
// 0, as does CFOP.
struct TRegistroD200 {
    QString COD_MOD;
    TOrvoCodSit COD_SIT = sdfRegular;
    QString SER;
    QString SUB;
    int NUM_DOC_INI = 0;
    int NUM_DOC_FIN = 0;
    int CFOP = 0;
    TDateTime DT_REF;
    Currency VL_DOC;
    Currency VL_DESC;

    TRegistroD201List RegistroD201;
    TRegistroD205List RegistroD205;
    TRegistroD209List RegistroD209;
};
using TRegistroD200List = TOrvoList<TRegistroD200>;

struct TRegistroD309 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroD309List = TOrvoList<TRegistroD309>;

// Unlike D200, the PIS and COFINS values are fields of this record rather than child lists. Only
// D309 hangs below it.
struct TRegistroD300 {
    QString COD_MOD;
    QString SER;
    int SUB = 0;
    int NUM_DOC_INI = 0;
    int NUM_DOC_FIN = 0;
    int CFOP = 0;
    TDateTime DT_REF;
    Currency VL_DOC;
    Currency VL_DESC;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS;
    double ALIQ_PIS = 0;
    Currency VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS;
    double ALIQ_COFINS = 0;
    Currency VL_COFINS;
    QString COD_CTA;

    TRegistroD309List RegistroD309;
};
using TRegistroD300List = TOrvoList<TRegistroD300>;

struct TRegistroD359 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroD359List = TOrvoList<TRegistroD359>;

// CRO, CRZ and NUM_COO_FIN are ints that start at 0. Unlike D300, the PIS and COFINS value fields
// are QVariant, so an unfilled field is left unset.
struct TRegistroD350 {
    QString COD_MOD;
    QString ECF_MOD;
    QString ECF_FAB;
    TDateTime DT_DOC;
    int CRO = 0;
    int CRZ = 0;
    int NUM_COO_FIN = 0;
    Currency GT_FIN;
    Currency VL_BRT;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS; // the ten value fields: unset or Null is an empty field
    QVariant ALIQ_PIS;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_QUANT;
    QVariant VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_QUANT;
    QVariant VL_COFINS;
    QString COD_CTA;

    TRegistroD359List RegistroD359;
};
using TRegistroD350List = TOrvoList<TRegistroD350>;

struct TRegistroD501 {
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_ITEM;
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_PIS;
    double ALIQ_PIS = 0;
    Currency VL_PIS;
    QString COD_CTA;
};
using TRegistroD501List = TOrvoList<TRegistroD501>;

struct TRegistroD505 {
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_ITEM;
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_COFINS;
    double ALIQ_COFINS = 0;
    Currency VL_COFINS;
    QString COD_CTA;
};
using TRegistroD505List = TOrvoList<TRegistroD505>;

struct TRegistroD509 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroD509List = TOrvoList<TRegistroD509>;

// IND_OPER is an enum here, defaulting to itoContratado. VL_PIS and VL_COFINS totals sit alongside
// the D501 and D505 detail lists.
struct TRegistroD500 {
    TOrvoIndOper IND_OPER = itoContratado;
    TOrvoIndEmit IND_EMIT = iedfProprio;
    QString COD_PART;
    QString COD_MOD;
    TOrvoCodSit COD_SIT = sdfRegular;
    QString SER;
    int SUB = 0;
    int NUM_DOC = 0;
    TDateTime DT_DOC;
    TDateTime DT_A_P;
    Currency VL_DOC;
    Currency VL_DESC;
    Currency VL_SERV;
    Currency VL_SERV_NT;
    Currency VL_TERC;
    Currency VL_DA;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    QString COD_INF;
    Currency VL_PIS;
    Currency VL_COFINS;

    TRegistroD501List RegistroD501;
    TRegistroD505List RegistroD505;
    TRegistroD509List RegistroD509;
};
using TRegistroD500List = TOrvoList<TRegistroD500>;

// Every value field here except COD_CLASS is a QVariant and may be left unset. COD_CLASS is an int
// that starts at 0.
struct TRegistroD601 {
    int COD_CLASS = 0;
    QVariant VL_ITEM;
    QVariant VL_DESC;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant VL_PIS; // written as money: unset and Null both give 0,00
    QString COD_CTA;
};
using TRegistroD601List = TOrvoList<TRegistroD601>;

// The COFINS twin of D601, with the same fields in the same order.
struct TRegistroD605 {
    int COD_CLASS = 0;
    QVariant VL_ITEM;
    QVariant VL_DESC;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant VL_COFINS;
    QString COD_CTA;
};
using TRegistroD605List = TOrvoList<TRegistroD605>;

struct TRegistroD609 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroD609List = TOrvoList<TRegistroD609>;

// A consolidation over the span from DT_DOC_INI to DT_DOC_FIN. QTD_CONS is an int count that
// starts at 0.
struct TRegistroD600 {
    QString COD_MOD;
    int COD_MUN = 0;
    QString SER;
    int SUB = 0;
    TOrvoIndRec IND_REC = irPropServPrestados;
    int QTD_CONS = 0;
    TDateTime DT_DOC_INI;
    TDateTime DT_DOC_FIN;
    Currency VL_DOC;
    Currency VL_DESC;
    Currency VL_SERV;
    Currency VL_SERV_NT;
    Currency VL_TERC;
    Currency VL_DA;
    Currency VL_BC_ICMS;
    Currency VL_ICMS;
    Currency VL_PIS;
    Currency VL_COFINS;

    TRegistroD601List RegistroD601;
    TRegistroD605List RegistroD605;
    TRegistroD609List RegistroD609;
};
using TRegistroD600List = TOrvoList<TRegistroD600>;

// One establishment, keyed by CNPJ. Its six lists hold the documents of every kind declared above.
struct TRegistroD010 {
    QString CNPJ;

    TRegistroD100List RegistroD100;
    TRegistroD200List RegistroD200;
    TRegistroD300List RegistroD300;
    TRegistroD350List RegistroD350;
    TRegistroD500List RegistroD500;
    TRegistroD600List RegistroD600;
};
using TRegistroD010List = TOrvoList<TRegistroD010>;

// The opening register inherits TOpenBlocos and adds only the list of establishments.
struct TRegistroD001 : TOpenBlocos {
    TRegistroD010List RegistroD010;
};

// The line count stays 0 until something stores the total.
struct TRegistroD990 {
    int QTD_LIN_D = 0;
};

} // namespace efdpc
