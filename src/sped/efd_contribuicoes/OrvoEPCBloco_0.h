/*
 * Holds block 0 of the EFD Contribuições file in memory as plain structs. The opening 0000 and the
 * closing 0990 stand on their own, and 0001 owns every other register of the block. Repeatable
 * registers sit in TOrvoList lists, and single children are held by unique_ptr. The nesting
 * follows the file's hierarchy: each 0140 establishment owns its 0145, participants, units, items,
 * natures and notes. Each 0200 item owns its 0205 history and its 0206 and 0208 children. Defaults
 * on the enumerated fields give a new record valid codes before a builder fills it, and the list
 * subclasses add look-ups by key.
 */
#pragma once
// Registers of block 0 of the EFD Contribuições file: identification, accountant, tax regime, establishments
// with their participants, units, items, natures and notes, chart of accounts, cost centres, revenue summary.
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace efdpc {

struct TRegistro0000 {
    // The writers compare this version by enumeration order to choose which 0110 columns are
    // written, with separate branches from vlVersao101 and from vlVersao201.
    TOrvoCodVer COD_VER = vlVersao100;
    TOrvoTipoEscrit TIPO_ESCRIT = tpEscrOriginal;
    TOrvoIndSitEsp IND_SIT_ESP = indSitAbertura;
    // Written only when TIPO_ESCRIT is tpEscrRetificadora; any other type leaves the field empty,
    // whatever this holds.
    QString NUM_REC_ANTERIOR;
    TDateTime DT_INI;
    TDateTime DT_FIN;
    QString NOME;
    QString CNPJ;
    QString UF;
    int COD_MUN = 0;
    QString SUFRAMA;
    TOrvoIndNatPJ IND_NAT_PJ = indNatPJSocEmpresariaGeral;
    TOrvoIndAtiv IND_ATIV = indAtivIndustrial;
};

struct TRegistro0035 {
    QString COD_SCP;
    QString DESC_SCP;
    QString INF_COMP;
};
using TRegistro0035List = TOrvoList<TRegistro0035>;

struct TRegistro0100 {
    QString NOME;
    QString CPF;
    QString CRC;
    QString CNPJ;
    QString CEP;
    QString END;
    QString NUM;
    QString COMPL;
    QString BAIRRO;
    QString FONE;
    QString FAX;
    QString EMAIL;
    int COD_MUN = 0;
};
using TRegistro0100List = TOrvoList<TRegistro0100>;

struct TRegistro0111 {
    Currency REC_BRU_NCUM_TRIB_MI;
    Currency REC_BRU_NCUM_NT_MI;
    Currency REC_BRU_NCUM_EXP;
    Currency REC_BRU_CUM;
    Currency REC_BRU_TOTAL;
};

struct TRegistro0110 {
    TOrvoCodIncTrib COD_INC_TRIB = codEscrOpIncNaoCumulativo;
    TOrvoIndAproCred IND_APRO_CRED = indMetodoApropriacaoDireta;
    TOrvoCodTipoCont COD_TIPO_CONT = codIndTipoConExclAliqBasica;
    // Written only from vlVersao201 on, and then only for cumulative incidence when IND_ATIV is
    // not indAtivoFincanceira.
    TOrvoIndRegCum IND_REG_CUM = codRegimeCaixa;

    // Created together with its 0110, so callers fill it through the pointer without making it;
    // the 0110 writer decides from COD_INC_TRIB and IND_APRO_CRED whether it appears.
    std::unique_ptr<TRegistro0111> Registro0111 = std::make_unique<TRegistro0111>();
};

struct TRegistro0120 {
    QString MES_DISPENSA;
    QString INF_COMP;
};
using TRegistro0120List = TOrvoList<TRegistro0120>;

struct TRegistro0145 {
    // A string, not an enumeration: while it is empty the establishment gets no 0145 line at all.
    QString COD_INC_TRIB;
    Currency VL_REC_TOT;
    Currency VL_REC_ATIV;
    Currency VL_REC_DEMAIS_ATIV;
    QString INFO_COMPL;
};

struct TRegistro0150 {
    QString COD_PART;
    QString NOME;
    QString COD_PAIS;
    QString CNPJ;
    QString CPF;
    QString IE;
    int COD_MUN = 0;
    QString SUFRAMA;
    QString END;
    QString NUM;
    QString COMPL;
    QString BAIRRO;
};

// These look-ups answer only whether a match exists, never which record matched, by scanning the
// list in order.
class TRegistro0150List : public TOrvoList<TRegistro0150> {
public:
    // By CNPJ for 14 characters, by CPF for 11, else by COD_PART.
    bool LocalizaRegistro(const QString& Value) const;
};

struct TRegistro0190 {
    QString UNID;
    QString DESCR;
};

class TRegistro0190List : public TOrvoList<TRegistro0190> {
public:
    bool LocalizaRegistro(const QString& pUNID) const;
};

struct TRegistro0205 {
    QString DESCR_ANT_ITEM;
    TDateTime DT_INI;
    TDateTime DT_FIM;
    QString COD_ANT_ITEM;
};
using TRegistro0205List = TOrvoList<TRegistro0205>;

struct TRegistro0206 {
    // The 0206 is written only when this is non-blank after trimming.
    QString COD_COMB;
};

struct TRegistro0208 {
    // The default codIndiTabNaoTem means no 0208 line is written for the item.
    TOrvoIndCodIncidencia COD_TAB = codIndiTabNaoTem;
    QString COD_GRU;
    QString MARCA_COM;
};

struct TRegistro0200 {
    QString COD_ITEM;
    QString DESCR_ITEM;
    QString COD_BARRA;
    QString COD_ANT_ITEM;
    QString UNID_INV;
    TOrvoTipoItem TIPO_ITEM = tiMercadoriaRevenda;
    QString COD_NCM;
    QString EX_IPI;
    QString COD_GEN;
    QString COD_LST;
    // A QVariant, written through vn, unlike the plain numeric fields.
    QVariant ALIQ_ICMS;

    TRegistro0205List Registro0205;
    std::unique_ptr<TRegistro0206> Registro0206 = std::make_unique<TRegistro0206>();
    std::unique_ptr<TRegistro0208> Registro0208 = std::make_unique<TRegistro0208>();
};

class TRegistro0200List : public TOrvoList<TRegistro0200> {
public:
    bool LocalizaRegistro(const QString& pCOD_ITEM) const;
};

struct TRegistro0400 {
    QString COD_NAT;
    QString DESCR_NAT;
};

class TRegistro0400List : public TOrvoList<TRegistro0400> {
public:
    bool LocalizaRegistro(const QString& pCOD_NAT) const;
};

struct TRegistro0450 {
    QString COD_INF;
    QString TXT;
};
using TRegistro0450List = TOrvoList<TRegistro0450>;

struct TRegistro0140 {
    QString COD_EST;
    QString NOME;
    QString CNPJ;
    QString UF;
    QString IE;
    int COD_MUN = 0;
    QString IM;
    QString SUFRAMA;

    std::unique_ptr<TRegistro0145> Registro0145 = std::make_unique<TRegistro0145>();
    TRegistro0150List Registro0150;
    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0400List Registro0400;
    TRegistro0450List Registro0450;
};
using TRegistro0140List = TOrvoList<TRegistro0140>;

struct TRegistro0500 {
    TDateTime DT_ALT;
    // Mapped through the writer's CodNatCC table; an ordinal outside it yields an empty code,
    // which then fails the 0500 check.
    TOrvoNaturezaConta COD_NAT_CC = ncgAtivo;
    TOrvoIndCTA IND_CTA = indCTASintetica;
    QString NIVEL;
    QString COD_CTA;
    QString NOME_CTA;
    QString COD_CTA_REF;
    QString CNPJ_EST;
};

class TRegistro0500List : public TOrvoList<TRegistro0500> {
public:
    bool LocalizaRegistro(const QString& ACOD_CTA) const;
};

struct TRegistro0600 {
    TDateTime DT_ALT;
    QString COD_CCUS;
    QString CCUS;
};
using TRegistro0600List = TOrvoList<TRegistro0600>;

struct TRegistro0900 {
    // Each block total is a double written with two decimals through f, while its REC_NRB partner
    // is a QVariant written through vf.
    double REC_TOTAL_BLOCO_A = 0;
    QVariant REC_NRB_BLOCO_A;
    double REC_TOTAL_BLOCO_C = 0;
    QVariant REC_NRB_BLOCO_C;
    double REC_TOTAL_BLOCO_D = 0;
    QVariant REC_NRB_BLOCO_D;
    double REC_TOTAL_BLOCO_F = 0;
    QVariant REC_NRB_BLOCO_F;
    double REC_TOTAL_BLOCO_I = 0;
    QVariant REC_NRB_BLOCO_I;
    double REC_TOTAL_BLOCO_1 = 0;
    QVariant REC_NRB_BLOCO_1;
    double REC_TOTAL_PERIODO = 0;
    QVariant REC_TOTAL_NRB_PERIODO;
};

// IND_MOV comes from TOpenBlocos: when it is not imComDados, only the 0001 line is written and
// none of these lists are walked.
struct TRegistro0001 : TOpenBlocos {
    TRegistro0035List Registro0035;
    TRegistro0100List Registro0100;
    std::unique_ptr<TRegistro0110> Registro0110 = std::make_unique<TRegistro0110>();
    TRegistro0120List Registro0120;
    TRegistro0140List Registro0140;
    TRegistro0500List Registro0500;
    TRegistro0600List Registro0600;
    std::unique_ptr<TRegistro0900> Registro0900; // created by its builder on first use
};

struct TRegistro0990 {
    // Starts at 0 and goes up by one for each block-0 line written, including the 0990 itself,
    // which adds its own line before writing the total.
    int QTD_LIN_0 = 0;
};

} // namespace efdpc
