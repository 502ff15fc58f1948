/*
 * Defines the register tree of block C. The opener C001 holds the establishments (C010). Each
 * establishment owns eleven document families; each family parent owns child lists of item,
 * per-tax or process lines, and C400 nests one level deeper through C405. Enum fields get
 * defaults, so a new entry always carries a code value. Amounts mix Currency and QVariant, and
 * only the QVariant ones can stay Null; CFOP is text in some registers and int in others.
 */
#pragma once
// Registers of block C (goods documents per establishment). Line order of each register is its field order here.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdpc {

// ---- Invoices (C100 and children)

struct TRegistroC110 {
    // C110 has the same two text fields as A110.
    QString COD_INF;
    QString TXT_COMPL;
};
using TRegistroC110List = TOrvoList<TRegistroC110>;

struct TRegistroC111 {
    QString NUM_PROC;
    // Every process register of the block (C111, C188, C198, C489, C499, C509, C609, C830, C890)
    // has this two-field shape and this default origin.
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroC111List = TOrvoList<TRegistroC111>;

struct TRegistroC120 {
    // Import document lines start out as diImportacao, and the two tax amounts are Currency.
    TOrvoDoctoImporta COD_DOC_IMP = diImportacao;
    QString NUM_DOC__IMP;
    Currency PIS_IMP;
    Currency COFINS_IMP;
    QString NUM_ACDRAW;
};
using TRegistroC120List = TOrvoList<TRegistroC120>;

struct TRegistroC170 {
    // Text here, while A170 holds its item number as an int.
    QString NUM_ITEM;
    QString COD_ITEM;
    QString DESCR_COMPL;
    // QTD is a QVariant, so the quantity can stay Null while the amounts around it are Currency.
    QVariant QTD;
    QString UNID;
    Currency VL_ITEM;
    Currency VL_DESC;
    // A per-item movement flag of type TOrvoIndMovFisica; it shares its name with the opener's
    // IND_MOV but not its type.
    TOrvoIndMovFisica IND_MOV = mfSim;
    // ICMS starts at the "none" situation, while CST_IPI below starts at a concrete code.
    TOrvoCstIcms CST_ICMS = sticmsNenhum;
    QString CFOP;
    QString COD_NAT;
    Currency VL_BC_ICMS;
    Currency ALIQ_ICMS;
    Currency VL_ICMS;
    Currency VL_BC_ICMS_ST;
    Currency ALIQ_ST;
    Currency VL_ICMS_ST;
    TOrvoApuracaoIPI IND_APUR = iaMensal;
    TOrvoCstIpi CST_IPI = stipiEntradaRecuperacaoCredito;
    QString COD_ENQ;
    Currency VL_BC_IPI;
    Currency ALIQ_IPI;
    Currency VL_IPI;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    // Both the value/rate pair and the quantity/rate pair exist for PIS, and likewise for COFINS;
    // as QVariant, whichever pair is not used can stay Null.
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS_PERC;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_R;
    QVariant VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS_PERC;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_R;
    QVariant VL_COFINS;
    QString COD_CTA;
};
using TRegistroC170List = TOrvoList<TRegistroC170>;

// C175 has no item number or item code; apart from the amounts, it is identified only by CFOP and
// the two tax situations.
struct TRegistroC175 {
    QString CFOP;
    QVariant VL_OPR;
    QVariant VL_DESC;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS;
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
    QString INFO_COMPL;
};
using TRegistroC175List = TOrvoList<TRegistroC175>;

// A new invoice defaults to entry/acquisition, own issue, regular situation, paid upfront and
// freight by the issuer; all of its amounts are Currency, unlike A100's QVariant amounts.
struct TRegistroC100 {
    TOrvoIndTipoOper IND_OPER = tpEntradaAquisicao;
    TOrvoEmitente IND_EMIT = edEmissaoPropria;
    QString COD_PART;
    QString COD_MOD;
    TOrvoCodSit COD_SIT = sdfRegular;
    QString SER;
    QString NUM_DOC;
    QString CHV_NFE;
    TDateTime DT_DOC;
    TDateTime DT_E_S;
    Currency VL_DOC;
    TOrvoIndPgto IND_PGTO = tpVista;
    Currency VL_DESC;
    Currency VL_ABAT_NT;
    Currency VL_MERC;
    TOrvoIndFrt IND_FRT = tfPorContaEmitente;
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

    // Five child lists, held by value, so they are destroyed with their invoice.
    TRegistroC110List RegistroC110;
    TRegistroC111List RegistroC111;
    TRegistroC120List RegistroC120;
    TRegistroC170List RegistroC170;
    TRegistroC175List RegistroC175;
};
using TRegistroC100List = TOrvoList<TRegistroC100>;

// ---- Consolidated sales by item (C180 and children)

struct TRegistroC181 {
    // C181 and C185 split the consolidated item into one PIS line and one COFINS line, each with
    // its own CFOP.
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QString CFOP;
    Currency VL_ITEM;
    QVariant VL_DESC;
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_QUANT;
    QVariant VL_PIS;
    QString COD_CTA;
};
using TRegistroC181List = TOrvoList<TRegistroC181>;

struct TRegistroC185 {
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString CFOP;
    Currency VL_ITEM;
    QVariant VL_DESC;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_QUANT;
    QVariant VL_COFINS;
    QString COD_CTA;
};
using TRegistroC185List = TOrvoList<TRegistroC185>;

struct TRegistroC188 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroC188List = TOrvoList<TRegistroC188>;

struct TRegistroC180 {
    QString COD_MOD;
    TDateTime DT_DOC_INI;
    TDateTime DT_DOC_FIN;
    QString COD_ITEM;
    QString COD_NCM;
    QString EX_IPI;
    // The consolidated total is a Currency, while the child tax amounts below it are QVariant.
    Currency VL_TOT_ITEM;

    // C181 and C185 hold the per-tax lines; C188 holds process references.
    TRegistroC181List RegistroC181;
    TRegistroC185List RegistroC185;
    TRegistroC188List RegistroC188;
};
using TRegistroC180List = TOrvoList<TRegistroC180>;

// ---- Consolidated purchases by item (C190 and children)

struct TRegistroC191 {
    // Here CFOP is an int, while C181 holds it as text; the participant field takes a CNPJ or a
    // CPF as text.
    QString CNPJ_CPF_PART;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    int CFOP = 0;
    Currency VL_ITEM;
    QVariant VL_DESC;
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_QUANT;
    QVariant VL_PIS;
    QString COD_CTA;
};
using TRegistroC191List = TOrvoList<TRegistroC191>;

struct TRegistroC195 {
    QString CNPJ_CPF_PART;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    int CFOP = 0;
    Currency VL_ITEM;
    QVariant VL_DESC;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_QUANT;
    Currency VL_COFINS;
    QString COD_CTA;
};
using TRegistroC195List = TOrvoList<TRegistroC195>;

struct TRegistroC198 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroC198List = TOrvoList<TRegistroC198>;

struct TRegistroC199 {
    // Has the same shape as C120, with VL_ prefixed names for the two import amounts.
    TOrvoDoctoImporta COD_DOC_IMP = diImportacao;
    QString NUM_DOC__IMP;
    Currency VL_PIS_IMP;
    Currency VL_COFINS_IMP;
    QString NUM_ACDRAW;
};
using TRegistroC199List = TOrvoList<TRegistroC199>;

struct TRegistroC190 {
    QString COD_MOD;
    // The C190 period fields are named DT_REF_*, where C180 uses DT_DOC_*.
    TDateTime DT_REF_INI;
    TDateTime DT_REF_FIN;
    QString COD_ITEM;
    QString COD_NCM;
    QString EX_IPI;
    Currency VL_TOT_ITEM;

    // Four child lists: two per-tax lists, processes, and import documents.
    TRegistroC191List RegistroC191;
    TRegistroC195List RegistroC195;
    TRegistroC198List RegistroC198;
    TRegistroC199List RegistroC199;
};
using TRegistroC190List = TOrvoList<TRegistroC190>;

// ---- Sales consumer notes, model 02 (C380 and children)

struct TRegistroC381 {
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QString COD_ITEM;
    Currency VL_ITEM;
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_QUANT;
    QVariant VL_PIS;
    QString COD_CTA;
};
using TRegistroC381List = TOrvoList<TRegistroC381>;

struct TRegistroC385 {
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString COD_ITEM;
    Currency VL_ITEM;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_QUANT;
    QVariant VL_COFINS;
    QString COD_CTA;
};
using TRegistroC385List = TOrvoList<TRegistroC385>;

struct TRegistroC380 {
    QString COD_MOD;
    TDateTime DT_DOC_INI;
    TDateTime DT_DOC_FIN;
    // The first and last document numbers of the range are ints; VL_DOC_CANC sits beside the
    // total.
    int NUM_DOC_INI = 0;
    int NUM_DOC_FIN = 0;
    Currency VL_DOC;
    Currency VL_DOC_CANC;

    // One PIS list and one COFINS list per note group, both keyed by item code.
    TRegistroC381List RegistroC381;
    TRegistroC385List RegistroC385;
};
using TRegistroC380List = TOrvoList<TRegistroC380>;

// ---- Purchase consumer notes with credit (C395, C396)

struct TRegistroC396 {
    // PIS and COFINS share one line here, unlike the split C381/C385, and every amount is
    // Currency.
    QString COD_ITEM;
    Currency VL_ITEM;
    Currency VL_DESC;
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS;
    Currency ALIQ_PIS;
    Currency VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS;
    Currency VL_COFINS;
    QString COD_CTA;
};
using TRegistroC396List = TOrvoList<TRegistroC396>;

struct TRegistroC395 {
    QString COD_MOD;
    QString COD_PART;
    QString SER;
    // Named SUB_SER here, where C100 and A100 use SUB.
    QString SUB_SER;
    QString NUM_DOC;
    TDateTime DT_DOC;
    Currency VL_DOC;

    TRegistroC396List RegistroC396;
};
using TRegistroC395List = TOrvoList<TRegistroC395>;

// ---- Fiscal printers (C400 and children)

struct TRegistroC481 {
    // C481 and C485 hang under a C405, not directly under the C400.
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_ITEM;
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_QUANT;
    QVariant VL_PIS;
    QString COD_ITEM;
    QString COD_CTA;
};
using TRegistroC481List = TOrvoList<TRegistroC481>;

struct TRegistroC485 {
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_ITEM;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_QUANT;
    QVariant VL_COFINS;
    QString COD_ITEM;
    QString COD_CTA;
};
using TRegistroC485List = TOrvoList<TRegistroC485>;

struct TRegistroC405 {
    TDateTime DT_DOC;
    // These three are ints; GT_FIN and VL_BRT are Currency.
    int CRO = 0;
    int CRZ = 0;
    int NUM_COO_FIN = 0;
    Currency GT_FIN;
    Currency VL_BRT;

    // The per-tax lines for this entry; reaching them goes C010, then the last C400, then the last
    // C405.
    TRegistroC481List RegistroC481;
    TRegistroC485List RegistroC485;
};
using TRegistroC405List = TOrvoList<TRegistroC405>;

struct TRegistroC489 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroC489List = TOrvoList<TRegistroC489>;

struct TRegistroC400 {
    QString COD_MOD;
    QString ECF_MOD;
    QString ECF_FAB;
    // An int, unlike the text ECF_MOD and ECF_FAB above it.
    int ECF_CX = 0;

    // C405 entries with their own children, plus C489 process lines placed directly under the
    // C400.
    TRegistroC405List RegistroC405;
    TRegistroC489List RegistroC489;
};
using TRegistroC400List = TOrvoList<TRegistroC400>;

// ---- Fiscal-printer consolidation (C490 and children)

struct TRegistroC491 {
    // CFOP is an int in C491 and C495.
    QString COD_ITEM;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    int CFOP = 0;
    Currency VL_ITEM;
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_QUANT;
    QVariant VL_PIS;
    QString COD_CTA;
};
using TRegistroC491List = TOrvoList<TRegistroC491>;

struct TRegistroC495 {
    QString COD_ITEM;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    int CFOP = 0;
    Currency VL_ITEM;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_QUANT;
    QVariant VL_COFINS;
    QString COD_CTA;
};
using TRegistroC495List = TOrvoList<TRegistroC495>;

struct TRegistroC499 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroC499List = TOrvoList<TRegistroC499>;

struct TRegistroC490 {
    // The dates come before COD_MOD here, the reverse of C180 and C190; since field order is line
    // order, this order matters.
    TDateTime DT_DOC_INI;
    TDateTime DT_DOC_FIN;
    QString COD_MOD;

    TRegistroC491List RegistroC491;
    TRegistroC495List RegistroC495;
    TRegistroC499List RegistroC499;
};
using TRegistroC490List = TOrvoList<TRegistroC490>;

// ---- Utility bills (C500 and children)

struct TRegistroC501 {
    // All amounts are Currency, and the credit nature starts at bccVazio.
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_ITEM;
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_PIS;
    Currency ALIQ_PIS;
    Currency VL_PIS;
    QString COD_CTA;
};
using TRegistroC501List = TOrvoList<TRegistroC501>;

struct TRegistroC505 {
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_ITEM;
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS;
    Currency VL_COFINS;
    QString COD_CTA;
};
using TRegistroC505List = TOrvoList<TRegistroC505>;

struct TRegistroC509 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroC509List = TOrvoList<TRegistroC509>;

struct TRegistroC500 {
    QString COD_PART;
    QString COD_MOD;
    TOrvoCodSit COD_SIT = sdfRegular;
    QString SER;
    // SUB and NUM_DOC are ints here, while C100 holds both series and number fields as text.
    int SUB = 0;
    int NUM_DOC = 0;
    TDateTime DT_DOC;
    TDateTime DT_ENT;
    Currency VL_DOC;
    Currency VL_ICMS;
    QString COD_INF;
    Currency VL_PIS;
    Currency VL_COFINS;
    // The document key comes last, after the tax amounts, so it is the final field of the line.
    QString CHV_DOCe;

    TRegistroC501List RegistroC501;
    TRegistroC505List RegistroC505;
    TRegistroC509List RegistroC509;
};
using TRegistroC500List = TOrvoList<TRegistroC500>;

// ---- Consolidated utility sales (C600 and children)

struct TRegistroC601 {
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_ITEM;
    Currency VL_BC_PIS;
    Currency ALIQ_PIS;
    Currency VL_PIS;
    QString COD_CTA;
};
using TRegistroC601List = TOrvoList<TRegistroC601>;

struct TRegistroC605 {
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_ITEM;
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS;
    Currency VL_COFINS;
    QString COD_CTA;
};
using TRegistroC605List = TOrvoList<TRegistroC605>;

struct TRegistroC609 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroC609List = TOrvoList<TRegistroC609>;

struct TRegistroC600 {
    QString COD_MOD;
    // The municipality and the consumer counts are ints, and the amounts are Currency.
    int COD_MUN = 0;
    QString SER;
    int SUB = 0;
    int COD_CONS = 0;
    int QTD_CONS = 0;
    int QTD_CANC = 0;
    TDateTime DT_DOC;
    Currency VL_DOC;
    Currency VL_DESC;
    int CONS = 0;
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

    TRegistroC601List RegistroC601;
    TRegistroC605List RegistroC605;
    TRegistroC609List RegistroC609;
};
using TRegistroC600List = TOrvoList<TRegistroC600>;

// ---- CF-e SAT documents (C800 and children)

struct TRegistroC810 {
    // C810 carries only value-based PIS and COFINS fields, and C820 only quantity-based ones.
    QString CFOP;
    Currency VL_ITEM;
    QString COD_ITEM;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant VL_COFINS;
    QString COD_CTA;
};
using TRegistroC810List = TOrvoList<TRegistroC810>;

struct TRegistroC820 {
    QString CFOP;
    Currency VL_ITEM;
    QString COD_ITEM;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_QUANT;
    QVariant VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_QUANT;
    QVariant VL_COFINS;
    QString COD_CTA;
};
using TRegistroC820List = TOrvoList<TRegistroC820>;

struct TRegistroC830 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroC830List = TOrvoList<TRegistroC830>;

struct TRegistroC800 {
    QString COD_MOD;
    TOrvoCodSit COD_SIT = sdfRegular;
    // The CF-e number is an int, while NR_SAT and CHV_CFE are text; the amounts are QVariant.
    int NUM_CFE = 0;
    TDateTime DT_DOC;
    QVariant VL_CFE;
    QVariant VL_PIS;
    QVariant VL_COFINS;
    QString CNPJ_CPF;
    QString NR_SAT;
    QString CHV_CFE;
    QVariant VL_DESC;
    QVariant VL_MERC;
    QVariant VL_OUT_DA;
    QVariant VL_ICMS;
    QVariant VL_PIS_ST;
    QVariant VL_COFINS_ST;

    TRegistroC810List RegistroC810;
    TRegistroC820List RegistroC820;
    TRegistroC830List RegistroC830;
};
using TRegistroC800List = TOrvoList<TRegistroC800>;

// ---- CF-e SAT equipment summaries (C860 and children)

struct TRegistroC870 {
    // C870 and C880 split the value-based and the quantity-based form the same way C810 and C820
    // do, adding VL_DESC.
    QString COD_ITEM;
    QString CFOP;
    QVariant VL_ITEM;
    QVariant VL_DESC;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant VL_COFINS;
    QString COD_CTA;
};
using TRegistroC870List = TOrvoList<TRegistroC870>;

struct TRegistroC880 {
    QString COD_ITEM;
    QString CFOP;
    QVariant VL_ITEM;
    QVariant VL_DESC;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_QUANT;
    QVariant VL_PIS;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_QUANT;
    QVariant VL_COFINS;
    QString COD_CTA;
};
using TRegistroC880List = TOrvoList<TRegistroC880>;

struct TRegistroC890 {
    QString NUM_PROC;
    TOrvoOrigemProcesso IND_PROC = opJusticaFederal;
};
using TRegistroC890List = TOrvoList<TRegistroC890>;

struct TRegistroC860 {
    QString COD_MOD;
    // An int here, while C800 holds NR_SAT as text.
    int NR_SAT = 0;
    TDateTime DT_DOC;
    int DOC_INI = 0;
    int DOC_FIM = 0;

    TRegistroC870List RegistroC870;
    TRegistroC880List RegistroC880;
    TRegistroC890List RegistroC890;
};
using TRegistroC860List = TOrvoList<TRegistroC860>;

// ---- Establishment, opener and closer

struct TRegistroC010 {
    QString CNPJ;
    // A new establishment defaults to IndEscriConsolidado.
    TOrvoIndEscrituracao IND_ESCRI = IndEscriConsolidado;

    // The eleven family lists, each owned by the establishment and listed in the order they are
    // declared here.
    TRegistroC100List RegistroC100;
    TRegistroC180List RegistroC180;
    TRegistroC190List RegistroC190;
    TRegistroC380List RegistroC380;
    TRegistroC395List RegistroC395;
    TRegistroC400List RegistroC400;
    TRegistroC490List RegistroC490;
    TRegistroC500List RegistroC500;
    TRegistroC600List RegistroC600;
    TRegistroC800List RegistroC800;
    TRegistroC860List RegistroC860;
};
using TRegistroC010List = TOrvoList<TRegistroC010>;

// IND_MOV comes from TOpenBlocos; per the shared scheme a new opener starts at imComDados.
struct TRegistroC001 : TOpenBlocos {
    TRegistroC010List RegistroC010;
};

struct TRegistroC990 {
    // The running total of the block's lines, read through the block writer's LinhasDoBloco.
    int QTD_LIN_C = 0;
};

} // namespace efdpc
