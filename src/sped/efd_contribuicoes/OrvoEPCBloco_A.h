/*
 * Defines the register tree of block A. The opener A001 owns the establishments (A010). Each
 * establishment owns its documents (A100), and each document owns four child lists: A110, A111,
 * A120 and A170. Money fields are QVariant, so they can be left Null; the writer reads Null as 0.
 * A990 only carries the block's line total.
 */
#pragma once
// Registers of block A (service documents per establishment). Line order of each register is its field order here.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdpc {

struct TRegistroA110 {
    QString COD_INF;
    QString TXT_COMPL;
};
using TRegistroA110List = TOrvoList<TRegistroA110>;

struct TRegistroA111 {
    QString NUM_PROC;
    // A111 starts out with opJusticaFederal as its process origin.
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroA111List = TOrvoList<TRegistroA111>;

struct TRegistroA120 {
    QVariant VL_TOT_SERV;
    QVariant VL_BC_PIS;
    QVariant VL_PIS_IMP;
    TDateTime DT_PAG_PIS;
    QVariant VL_BC_COFINS;
    QVariant VL_COFINS_IMP;
    TDateTime DT_PAG_COFINS;
    TOrvoLocalExecServico LOC_EXE_SERV = lesExecutPais;
};
using TRegistroA120List = TOrvoList<TRegistroA120>;

struct TRegistroA170 {
    // Written as an integer field, unlike the text codes around it.
    int NUM_ITEM = 0;
    QString COD_ITEM;
    QString DESCR_COMPL;
    QVariant VL_ITEM;
    QVariant VL_DESC;
    // bccVazio is the "no credit nature" default, which NatBcCredParaTexto converts.
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    TOrvoIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant VL_COFINS;
    QString COD_CTA;
    QString COD_CCUS;
};
using TRegistroA170List = TOrvoList<TRegistroA170>;

struct TRegistroA100 {
    // A new document defaults to contracted, own issue, regular and paid upfront.
    TOrvoIndOper IND_OPER = itoContratado;
    TOrvoIndEmit IND_EMIT = iedfProprio;
    QString COD_PART;
    TOrvoCodSit COD_SIT = sdfRegular;
    QString SER;
    QString SUB;
    QString NUM_DOC;
    QString CHV_NFSE;
    // For a cancelled document the writer clears both dates, together with CHV_NFSE and IND_PGTO,
    // before writing.
    TDateTime DT_DOC;
    TDateTime DT_EXE_SERV;
    QVariant VL_DOC;
    TOrvoIndPgto IND_PGTO = tpVista;
    QVariant VL_DESC;
    QVariant VL_BC_PIS;
    QVariant VL_PIS;
    QVariant VL_BC_COFINS;
    QVariant VL_COFINS;
    QVariant VL_PIS_RET;
    QVariant VL_COFINS_RET;
    QVariant VL_ISS;

    // The writer emits these lists in this member order, directly after each document's own line.
    TRegistroA110List RegistroA110;
    TRegistroA111List RegistroA111;
    TRegistroA120List RegistroA120;
    TRegistroA170List RegistroA170;
};
using TRegistroA100List = TOrvoList<TRegistroA100>;

struct TRegistroA010 {
    QString CNPJ;

    TRegistroA100List RegistroA100;
};
using TRegistroA010List = TOrvoList<TRegistroA010>;

struct TRegistroA001 : TOpenBlocos {
    TRegistroA010List RegistroA010;
};

struct TRegistroA990 {
    // The running total of the block's lines, counting the opener and the closer.
    int QTD_LIN_A = 0;
};

} // namespace efdpc
