/*
 * Plain data records of block F, nested the way the file nests them. F001 owns the F010
 * establishments, and each F010 owns one list per record family. Most family records own a list of
 * two-field process records; F200 instead owns one F205 plus lists of F210 and F211. Enum, int and
 * double fields have in-class defaults, so a newly created record already has them set before the
 * caller fills it. F990 keeps the block's line count, starting at zero.
 */
#pragma once
// Registers of block F (other operations, real estate, consolidated revenue, withholdings, deductions).
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace efdpc {

// F600.IND_NAT_REC: the values are the file's digits (9: no code).
enum TOrvoIndNatRec : uint8_t { inrNaoCumulativa = 0, inrCumulativa = 1, inrNenhum = 9 };

// Process record under F100. F129, F139, F211 and the F5x9 records repeat this same layout.
struct TRegistroF111 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroF111List = TOrvoList<TRegistroF111>;

// Operation record under F010, owning its F111 process list.
struct TRegistroF100 {
    TOrvoIndTpOperacaoReceita IND_OPER = indRepCustosDespesasEncargos;
    QString COD_PART;
    QString COD_ITEM;
    TDateTime DT_OPER;
    Currency VL_OPER;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS;
    // PIS and COFINS rates are Currency here, while F120, F130, F150, F200, F205 and F210 store
    // them as double.
    Currency ALIQ_PIS;
    Currency VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS;
    Currency VL_COFINS;
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    // IND_ORIG_CRED is an enum here but plain text in F120 and F130.
    TOrvoIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
    QString COD_CTA;
    QString COD_CCUS;
    QString DESC_DOC_OPER;

    TRegistroF111List RegistroF111;
};
using TRegistroF100List = TOrvoList<TRegistroF100>;

struct TRegistroF129 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroF129List = TOrvoList<TRegistroF129>;

// Depreciation-based record under F010, owning its F129 process list.
struct TRegistroF120 {
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    QString IDENT_BEM_IMOB;
    QString IND_ORIG_CRED;
    QString IND_UTIL_BEM_IMOB;
    Currency VL_OPER_DEP;
    Currency PARC_OPER_NAO_BC_CRED;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS;
    // Stored as double, unlike the Currency rates of F100 and F500.
    double ALIQ_PIS = 0;
    Currency VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS;
    double ALIQ_COFINS = 0;
    Currency VL_COFINS;
    QString COD_CTA;
    QString COD_CCUS;
    QString DESC_BEM_IMOB;

    TRegistroF129List RegistroF129;
};
using TRegistroF120List = TOrvoList<TRegistroF120>;

struct TRegistroF139 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroF139List = TOrvoList<TRegistroF139>;

// Acquisition-based record under F010, owning its F139 process list.
struct TRegistroF130 {
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    QString IDENT_BEM_IMOB;
    QString IND_ORIG_CRED;
    QString IND_UTIL_BEM_IMOB;
    // Unlike F120, this record also carries the acquisition month as text, and an installment
    // indicator as an int defaulting to 0.
    QString MES_OPER_AQUIS;
    Currency VL_OPER_AQUIS;
    Currency PARC_OPER_NAO_BC_CRED;
    Currency VL_BC_CRED;
    int IND_NR_PARC = 0;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS;
    double ALIQ_PIS = 0;
    Currency VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS;
    double ALIQ_COFINS = 0;
    Currency VL_COFINS;
    QString COD_CTA;
    QString COD_CCUS;
    QString DESC_BEM_IMOB;

    TRegistroF139List RegistroF139;
};
using TRegistroF130List = TOrvoList<TRegistroF130>;

// Stock record under F010, with no child list.
struct TRegistroF150 {
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_TOT_EST;
    int EST_IMP = 0;
    Currency VL_BC_EST;
    Currency VL_BC_MEN_EST;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    double ALIQ_PIS = 0;
    Currency VL_CRED_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    double ALIQ_COFINS = 0;
    Currency VL_CRED_COFINS;
    QString DESC_EST;
    QString COD_CTA;
};
using TRegistroF150List = TOrvoList<TRegistroF150>;

// F205 has no list alias: F200 holds exactly one of it through a unique_ptr.
struct TRegistroF205 {
    Currency VL_CUS_INC_ACUM_ANT;
    Currency VL_CUS_INC_PER_ESC;
    Currency VL_CUS_INC_ACUM;
    Currency VL_EXC_BC_CUS_INC_ACUM;
    Currency VL_BC_CUS_INC;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    double ALIQ_PIS = 0;
    Currency VL_CRED_PIS_ACUM;
    Currency VL_CRED_PIS_DESC_ANT;
    Currency VL_CRED_PIS_DESC;
    Currency VL_CRED_PIS_DESC_FUT;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    double ALIQ_COFINS = 0;
    Currency VL_CRED_COFINS_ACUM;
    Currency VL_CRED_COFINS_DESC_ANT;
    Currency VL_CRED_COFINS_DESC;
    Currency VL_CRED_COFINS_DESC_FUT;
};

// Cost record kept in a list under F200, next to the F211 process list.
struct TRegistroF210 {
    Currency VL_CUS_ORC;
    Currency VL_EXC;
    Currency VL_CUS_ORC_AJU;
    Currency VL_BC_CRED;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    double ALIQ_PIS = 0;
    Currency VL_CRED_PIS_UTIL;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    double ALIQ_COFINS = 0;
    Currency VL_CRED_COFINS_UTIL;
};
using TRegistroF210List = TOrvoList<TRegistroF210>;

struct TRegistroF211 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroF211List = TOrvoList<TRegistroF211>;

// Real-estate record; IND_OPER, IND_NAT_EMP and the unit identifiers are kept as text rather than
// enums.
struct TRegistroF200 {
    QString IND_OPER;
    QString UNID_IMOB;
    QString IDENT_EMP;
    QString DESC_UNID_IMOB;
    QString NUM_CONT;
    QString CPF_CNPJ_ADQU;
    TDateTime DT_OPER;
    Currency VL_TOT_VEND;
    Currency VL_REC_ACUM;
    Currency VL_TOT_REC;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS;
    double ALIQ_PIS = 0;
    Currency VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS;
    double ALIQ_COFINS = 0;
    Currency VL_COFINS;
    Currency PERC_REC_RECEB;
    QString IND_NAT_EMP;
    QString INF_COMP;

    // Allocated together with every F200, so it is non-null unless the F200 has been moved from.
    // The unique_ptr also makes F200 movable but not copyable.
    std::unique_ptr<TRegistroF205> RegistroF205 = std::make_unique<TRegistroF205>(); // single child
    TRegistroF210List RegistroF210;
    TRegistroF211List RegistroF211;
};
using TRegistroF200List = TOrvoList<TRegistroF200>;

// Process registers of the consolidated revenue (F509 under F500, F519 under F510, F569 under F560).
struct TRegistroF509 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroF509List = TOrvoList<TRegistroF509>;

// F500 and F550 hold value bases with Currency rates, while F510 and F560 hold quantity bases
// (QUANT_BC_* with ALIQ_*_QUANT) instead.
struct TRegistroF500 {
    Currency VL_REC_CAIXA;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_DESC_PIS;
    Currency VL_BC_PIS;
    Currency ALIQ_PIS;
    Currency VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_DESC_COFINS;
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS;
    Currency VL_COFINS;
    QString COD_MOD;
    // CFOP defaults to 0, and COD_MOD stays text.
    int CFOP = 0;
    QString COD_CTA;
    QString INFO_COMPL;

    TRegistroF509List RegistroF509;
};
using TRegistroF500List = TOrvoList<TRegistroF500>;

struct TRegistroF519 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroF519List = TOrvoList<TRegistroF519>;

// Quantity-based counterpart of F500, owning its F519 process list.
struct TRegistroF510 {
    Currency VL_REC_CAIXA;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_DESC_PIS;
    Currency QUANT_BC_PIS;
    Currency ALIQ_PIS_QUANT;
    Currency VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_DESC_COFINS;
    Currency QUANT_BC_COFINS;
    Currency ALIQ_COFINS_QUANT;
    Currency VL_COFINS;
    QString COD_MOD;
    int CFOP = 0;
    QString COD_CTA;
    QString INFO_COMPL;

    TRegistroF519List RegistroF519;
};
using TRegistroF510List = TOrvoList<TRegistroF510>;

// Detail record with no children; IND_REC defaults to crCliente.
struct TRegistroF525 {
    Currency VL_REC;
    TOrvoInd_Rec IND_REC = crCliente;
    QString CNPJ_CPF;
    QString NUM_DOC;
    QString COD_ITEM;
    Currency VL_REC_DET;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString INFO_COMPL;
    QString COD_CTA;
};
using TRegistroF525List = TOrvoList<TRegistroF525>;

struct TRegistroF559 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroF559List = TOrvoList<TRegistroF559>;

// Value-based record owning its F559 process list, with the same field set as F500 except
// VL_REC_COMP.
struct TRegistroF550 {
    Currency VL_REC_COMP;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_DESC_PIS;
    Currency VL_BC_PIS;
    Currency ALIQ_PIS;
    Currency VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_DESC_COFINS;
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS;
    Currency VL_COFINS;
    QString COD_MOD;
    int CFOP = 0;
    QString COD_CTA;
    QString INFO_COMPL;

    TRegistroF559List RegistroF559;
};
using TRegistroF550List = TOrvoList<TRegistroF550>;

struct TRegistroF569 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroF569List = TOrvoList<TRegistroF569>;

// Quantity-based counterpart of F550, owning its F569 process list.
struct TRegistroF560 {
    Currency VL_REC_COMP;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_DESC_PIS;
    Currency QUANT_BC_PIS;
    Currency ALIQ_PIS_QUANT;
    Currency VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_DESC_COFINS;
    Currency QUANT_BC_COFINS;
    Currency ALIQ_COFINS_QUANT;
    Currency VL_COFINS;
    QString COD_MOD;
    int CFOP = 0;
    QString COD_CTA;
    QString INFO_COMPL;

    TRegistroF569List RegistroF569;
};
using TRegistroF560List = TOrvoList<TRegistroF560>;

// Withholding record with no children.
struct TRegistroF600 {
    TOrvoIndNatRetFonte IND_NAT_RET = indRetOrgAutarquiasFundFederais;
    TDateTime DT_RET;
    Currency VL_BC_RET;
    Currency VL_RET;
    QString COD_REC;
    // Defaults to inrNaoCumulativa, so a record that never sets this field carries 0 rather than
    // inrNenhum.
    TOrvoIndNatRec IND_NAT_REC = inrNaoCumulativa;
    QString CNPJ;
    Currency VL_RET_PIS;
    Currency VL_RET_COFINS;
    QString IND_DEC;
};
using TRegistroF600List = TOrvoList<TRegistroF600>;

// Deduction record with no children; both indicators default to a named enumerator.
struct TRegistroF700 {
    TOrvoIndOrigemDiversas IND_ORI_DED = indCredPreMed;
    TOrvoIndNatDeducao IND_NAT_DED = indNaoAcumulativa;
    Currency VL_DED_PIS;
    Currency VL_DED_COFINS;
    Currency VL_BC_OPER;
    QString CNPJ;
    QString INF_COMP;
};
using TRegistroF700List = TOrvoList<TRegistroF700>;

// Event record with no children; IND_NAT_EVEN and PA_CONT_CRED are text, and COD_CRED defaults to
// ccRTMIAliqBasica.
struct TRegistroF800 {
    QString IND_NAT_EVEN;
    TDateTime DT_EVEN;
    QString CNPJ_SUCED;
    QString PA_CONT_CRED;
    TOrvoCodCred COD_CRED = ccRTMIAliqBasica;
    Currency VL_CRED_PIS;
    Currency VL_CRED_COFINS;
    Currency PER_CRED_CIS;
};
using TRegistroF800List = TOrvoList<TRegistroF800>;

// Groups every block F family for one CNPJ. The lists are independent of one another, and each
// owns its records together with their children.
struct TRegistroF010 {
    QString CNPJ;

    TRegistroF100List RegistroF100;
    TRegistroF120List RegistroF120;
    TRegistroF130List RegistroF130;
    TRegistroF150List RegistroF150;
    TRegistroF200List RegistroF200;
    TRegistroF500List RegistroF500;
    TRegistroF510List RegistroF510;
    TRegistroF525List RegistroF525;
    TRegistroF550List RegistroF550;
    TRegistroF560List RegistroF560;
    TRegistroF600List RegistroF600;
    TRegistroF700List RegistroF700;
    TRegistroF800List RegistroF800;
};
using TRegistroF010List = TOrvoList<TRegistroF010>;

// Root of the F tree; only the F010 list is added on top of TOpenBlocos.
struct TRegistroF001 : TOpenBlocos {
    TRegistroF010List RegistroF010;
};

// Line total for block F, starting at 0.
struct TRegistroF990 {
    int QTD_LIN_F = 0;
};

} // namespace efdpc
