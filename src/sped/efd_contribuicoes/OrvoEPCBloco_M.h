#pragma once
// Registers of block M (assessment of PIS/PASEP and COFINS). Optional amounts are variants: unassigned or Null
// is an empty field. Twin registers of the PIS and COFINS families share their shape where the field names agree.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>

namespace efdpc {

// ---- Shapes shared by the PIS and COFINS families

// M110, M220, M510, M620: adjustment of a credit or of the contribution.
struct TAjusteContribuicao {
    TOrvoIndAJ IND_AJ = indAjReducao;
    Currency VL_AJ;
    TOrvoCodAj COD_AJ = codAjAcaoJudicial;
    QString NUM_DOC;
    QString DESCR_AJ;
    TDateTime DT_REF;
};

// M200, M600: the contribution of the period.
struct TConsolidacaoContribuicao {
    Currency VL_TOT_CONT_NC_PER;
    Currency VL_TOT_CRED_DESC;
    Currency VL_TOT_CRED_DESC_ANT;
    Currency VL_TOT_CONT_NC_DEV;
    Currency VL_RET_NC;
    Currency VL_OUT_DED_NC;
    Currency VL_CONT_NC_REC;
    Currency VL_TOT_CONT_CUM_PER;
    Currency VL_RET_CUM;
    Currency VL_OUT_DED_CUM;
    Currency VL_CONT_CUM_REC;
    Currency VL_TOT_CONT_REC;
};

// M205, M605: the amount to pay by revenue code.
struct TContribuicaoPorCodigo {
    QString NUM_CAMPO;
    QString COD_REC;
    Currency VL_DEBITO;
};

// M211, M611: base of cooperatives.
struct TSociedadeCooperativa {
    TOrvoIndTipCoop IND_TIP_COOP = itcProdAgropecuaria;
    Currency VL_BC_CONT_ANT_EXC_COOP;
    Currency VL_EXC_COOP_GER;
    Currency VL_EXC_ESP_COOP;
    Currency VL_BC_CONT;
};

// M215, M615: adjustment of the base.
struct TAjusteBaseCalculo {
    TOrvoIndAJ IND_AJ_BC = indAjReducao;
    Currency VL_AJ_BC;
    TOrvoTabCodAjBaseCalcContrib COD_AJ_BC = tcaVendasCanceladas;
    QString NUM_DOC;
    QString DESCR_AJ_BC;
    TDateTime DT_REF;
    QString COD_CTA;
    QString CNPJ;
    QString INFO_COMPL;
};

// M230, M630: contribution deferred on sales to public bodies.
struct TContribuicaoDiferida {
    QString CNPJ;
    Currency VL_VEND;
    Currency VL_NAO_RECEB;
    Currency VL_CONT_DIF;
    Currency VL_CRED_DIF;
    QString COD_CRED;
};

// M300, M700: contribution deferred in earlier periods.
struct TContribuicaoDiferidaAnterior {
    TOrvoCodCont COD_CONT = ccNaoAcumAliqBasica;
    Currency VL_CONT_APUR_DIFER;
    TOrvoNatCredDesc NAT_CRED_DESC = ncdAliqBasica;
    Currency VL_CRED_DESC_DIFER;
    Currency VL_CONT_DIFER_ANT;
    QString PER_APUR;
    TDateTime DT_RECEB;
};

// M410, M810: receipts without contribution, by nature.
struct TReceitaIsentaDetalhe {
    QString NAT_REC;
    Currency VL_REC;
    QString COD_CTA;
    QString DESC_COMPL;
};

// ---- PIS/PASEP

struct TRegistroM105 {
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS_TOT;
    QVariant VL_BC_PIS_CUM;
    QVariant VL_BC_PIS_NC;
    QVariant VL_BC_PIS;
    QVariant QUANT_BC_PIS_TOT;
    QVariant QUANT_BC_PIS;
    QString DESC_CRED;
};
using TRegistroM105List = TOrvoList<TRegistroM105>;

struct TRegistroM115 {
    Currency DET_VALOR_AJ;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency DET_BC_CRED;
    Currency DET_ALIQ;
    TDateTime DT_OPER_AJ;
    QString DESC_AJ;
    QString COD_CTA;
    QString INFO_COMPL;
};
using TRegistroM115List = TOrvoList<TRegistroM115>;

struct TRegistroM110 : TAjusteContribuicao {
    TRegistroM115List RegistroM115;
};
using TRegistroM110List = TOrvoList<TRegistroM110>;

// The credit codes (COD_CRED of M100 and M500) that take a quantity and a rate per unit: credits by unit of
// measure (103, 203, 303), of packaging (105, 205, 305) and of imports (108, 208, 308). Any other leaves both empty.
bool CreditoComQuantidade(const QString& COD_CRED);
// A credit by unit of measure, by its fields 04 to 07 (empty as zero): a quantity or a rate in reais, and neither a
// base in value nor a rate in percent. The file writes its base in value and rate blank; any other credit, its
// quantity and rate in reais.
bool CreditoPorUnidade(long double Base, long double Aliquota, long double Quantidade, long double AliquotaQuantidade);
// The same by a register's fields (empty as zero, a text that is no number as a value).
bool CreditoPorUnidade(const QVariant& Base, const QVariant& Aliquota, const QVariant& Quantidade,
                       const QVariant& AliquotaQuantidade);
// A base in value or a rate in percent of a credit by unit (M100/M500 and their details, C191/C195) as the file
// writes it: blank where zero, as its base is in quantity; another value (typed in the editor) as it stands.
QVariant EmBrancoPorUnidade(const QVariant& Valor, bool PorUnidade);

struct TRegistroM100 {
    QString COD_CRED;
    TOrvoIndCredOri IND_CRED_ORI = icoOperProprias;
    QVariant VL_BC_PIS;
    QVariant ALIQ_PIS;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_QUANT;
    Currency VL_CRED;
    Currency VL_AJUS_ACRES;
    Currency VL_AJUS_REDUC;
    Currency VL_CRED_DIF;
    Currency VL_CRED_DISP;
    TOrvoIndDescCred IND_DESC_CRED = idcTotal;
    QVariant VL_CRED_DESC;
    Currency SLD_CRED;

    TRegistroM105List RegistroM105;
    TRegistroM110List RegistroM110;
};
using TRegistroM100List = TOrvoList<TRegistroM100>;

using TRegistroM205 = TContribuicaoPorCodigo;
using TRegistroM205List = TOrvoList<TRegistroM205>;

struct TRegistroM211 : TSociedadeCooperativa {};

struct TRegistroM215 : TAjusteBaseCalculo {};
using TRegistroM215List = TOrvoList<TRegistroM215>;

struct TRegistroM225 {
    Currency DET_VALOR_AJ;
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency DET_BC_CRED;
    Currency DET_ALIQ;
    TDateTime DT_OPER_AJ;
    QString DESC_AJ;
    QString COD_CTA;
    QString INFO_COMPL;
};
using TRegistroM225List = TOrvoList<TRegistroM225>;

struct TRegistroM220 : TAjusteContribuicao {
    TRegistroM225List RegistroM225;
};
using TRegistroM220List = TOrvoList<TRegistroM220>;

struct TRegistroM230 : TContribuicaoDiferida {};
using TRegistroM230List = TOrvoList<TRegistroM230>;

struct TRegistroM210 {
    TOrvoCodCont COD_CONT = ccNaoAcumAliqBasica;
    Currency VL_REC_BRT;
    Currency VL_BC_CONT;
    Currency VL_AJUS_ACRES_BC_PIS;
    Currency VL_AJUS_REDUC_BC_PIS;
    Currency VL_BC_CONT_AJUS;
    QVariant ALIQ_PIS;
    QVariant QUANT_BC_PIS;
    QVariant ALIQ_PIS_QUANT;
    Currency VL_CONT_APUR;
    Currency VL_AJUS_ACRES;
    Currency VL_AJUS_REDUC;
    QVariant VL_CONT_DIFER;
    QVariant VL_CONT_DIFER_ANT;
    Currency VL_CONT_PER;

    TRegistroM211 RegistroM211;
    TRegistroM215List RegistroM215;
    TRegistroM220List RegistroM220;
    TRegistroM230List RegistroM230;
};
using TRegistroM210List = TOrvoList<TRegistroM210>;

struct TRegistroM200 : TConsolidacaoContribuicao {
    TRegistroM205List RegistroM205;
    TRegistroM210List RegistroM210;
};

struct TRegistroM300 : TContribuicaoDiferidaAnterior {};
using TRegistroM300List = TOrvoList<TRegistroM300>;

struct TRegistroM350 {
    Currency VL_TOT_FOL;
    Currency VL_EXC_BC;
    Currency VL_TOT_BC;
    Currency ALIQ_PIS_FOL;
    Currency VL_TOT_CONT_FOL;
};

struct TRegistroM410 : TReceitaIsentaDetalhe {};

using TRegistroM410List = TOrvoList<TRegistroM410>;

struct TRegistroM400 {
    TOrvoCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_TOT_REC;
    QString COD_CTA;
    QString DESC_COMPL;

    TRegistroM410List RegistroM410;

    // The first M410 with exactly these values, or nullptr.
    TRegistroM410* LocalizaRegistroM410(const QString& ANAT_REC, const QString& ACOD_CTA, const QString& ADESC_COMPL);
};
using TRegistroM400List = TOrvoList<TRegistroM400>;

// ---- COFINS

struct TRegistroM505 {
    TOrvoNatBcCred NAT_BC_CRED = bccVazio;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS_TOT;
    QVariant VL_BC_COFINS_CUM;
    QVariant VL_BC_COFINS_NC;
    QVariant VL_BC_COFINS;
    QVariant QUANT_BC_COFINS_TOT;
    QVariant QUANT_BC_COFINS;
    QString DESC_CRED;
};
using TRegistroM505List = TOrvoList<TRegistroM505>;

struct TRegistroM515 {
    Currency DET_VALOR_AJ;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency DET_BC_CRED;
    Currency DET_ALIQ;
    TDateTime DT_OPER_AJ;
    QString DESC_AJ;
    QString COD_CTA;
    QString INFO_COMPL;
};
using TRegistroM515List = TOrvoList<TRegistroM515>;

struct TRegistroM510 : TAjusteContribuicao {
    TRegistroM515List RegistroM515;
};
using TRegistroM510List = TOrvoList<TRegistroM510>;

struct TRegistroM500 {
    QString COD_CRED;
    TOrvoIndCredOri IND_CRED_ORI = icoOperProprias;
    QVariant VL_BC_COFINS;
    QVariant ALIQ_COFINS;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_QUANT;
    Currency VL_CRED;
    Currency VL_AJUS_ACRES;
    Currency VL_AJUS_REDUC;
    Currency VL_CRED_DIFER;
    Currency VL_CRED_DISP;
    TOrvoIndDescCred IND_DESC_CRED = idcTotal;
    QVariant VL_CRED_DESC;
    Currency SLD_CRED;

    TRegistroM505List RegistroM505;
    TRegistroM510List RegistroM510;
};
using TRegistroM500List = TOrvoList<TRegistroM500>;

using TRegistroM605 = TContribuicaoPorCodigo;
using TRegistroM605List = TOrvoList<TRegistroM605>;

struct TRegistroM611 : TSociedadeCooperativa {};

struct TRegistroM615 : TAjusteBaseCalculo {};
using TRegistroM615List = TOrvoList<TRegistroM615>;

struct TRegistroM625 {
    Currency DET_VALOR_AJ;
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency DET_BC_CRED;
    Currency DET_ALIQ;
    TDateTime DT_OPER_AJ;
    QString DESC_AJ;
    QString COD_CTA;
    QString INFO_COMPL;
};
using TRegistroM625List = TOrvoList<TRegistroM625>;

struct TRegistroM620 : TAjusteContribuicao {
    TRegistroM625List RegistroM625;
};
using TRegistroM620List = TOrvoList<TRegistroM620>;

struct TRegistroM630 : TContribuicaoDiferida {};
using TRegistroM630List = TOrvoList<TRegistroM630>;

struct TRegistroM610 {
    TOrvoCodCont COD_CONT = ccNaoAcumAliqBasica;
    Currency VL_REC_BRT;
    Currency VL_BC_CONT;
    Currency VL_AJUS_ACRES_BC_COFINS;
    Currency VL_AJUS_REDUC_BC_COFINS;
    Currency VL_BC_CONT_AJUS;
    QVariant ALIQ_COFINS;
    QVariant QUANT_BC_COFINS;
    QVariant ALIQ_COFINS_QUANT;
    Currency VL_CONT_APUR;
    Currency VL_AJUS_ACRES;
    Currency VL_AJUS_REDUC;
    QVariant VL_CONT_DIFER;
    QVariant VL_CONT_DIFER_ANT;
    Currency VL_CONT_PER;

    TRegistroM611 RegistroM611;
    TRegistroM615List RegistroM615;
    TRegistroM620List RegistroM620;
    TRegistroM630List RegistroM630;
};
using TRegistroM610List = TOrvoList<TRegistroM610>;

struct TRegistroM600 : TConsolidacaoContribuicao {
    TRegistroM605List RegistroM605;
    TRegistroM610List RegistroM610;
};

struct TRegistroM700 : TContribuicaoDiferidaAnterior {};
using TRegistroM700List = TOrvoList<TRegistroM700>;

struct TRegistroM810 : TReceitaIsentaDetalhe {};
using TRegistroM810List = TOrvoList<TRegistroM810>;

struct TRegistroM800 {
    TOrvoCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_TOT_REC;
    QString COD_CTA;
    QString DESC_COMPL;

    TRegistroM810List RegistroM810;

    // The first M810 with exactly these values, or nullptr.
    TRegistroM810* LocalizaRegistroM810(const QString& ANAT_REC, const QString& ACOD_CTA, const QString& ADESC_COMPL);
};
using TRegistroM800List = TOrvoList<TRegistroM800>;

// ---- Opener and closer

struct TRegistroM001 : TOpenBlocos {
    TRegistroM100List RegistroM100;
    TRegistroM200 RegistroM200;
    TRegistroM300List RegistroM300;
    TRegistroM350 RegistroM350;
    TRegistroM400List RegistroM400;
    TRegistroM500List RegistroM500;
    TRegistroM600 RegistroM600;
    TRegistroM700List RegistroM700;
    TRegistroM800List RegistroM800;

    // The first M400 (M800) with exactly these values, or nullptr.
    TRegistroM400* LocalizaRegistroM400(TOrvoCstPis ACST_PIS, const QString& ACOD_CTA, const QString& ADESC_COMPL);
    TRegistroM800* LocalizaRegistroM800(TOrvoCstCofins ACST_COFINS, const QString& ACOD_CTA, const QString& ADESC_COMPL);
};

struct TRegistroM990 {
    int QTD_LIN_M = 0;
};

} // namespace efdpc
