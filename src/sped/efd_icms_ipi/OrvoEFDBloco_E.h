/*
 * Plain data structs for block E of the EFD ICMS/IPI file, nested so that each parent register
 * holds its children in TOrvoList members. TRegistroE001 is the root with four branches. E100
 * carries one E110 through a unique_ptr, with E111, E115 and E116 lists and E112/E113 under E111.
 * E200 is per state with E210, whose E220 holds E230/E240 beside E250, and E300 has the same shape
 * through E310, E311, E312/E313 and E316. E500 holds E510 and E520, whose E530 holds E531, and
 * TRegistroE990 stands outside the tree with only the line count.
 */
#pragma once
// Registers of block E: ICMS (E100-E116), ICMS-ST (E200-E250), DIFAL/FCP (E300-E316) and IPI (E500-E531).
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>
#include <memory>

namespace efdicms {

// ICMS on own operations.
struct TRegistroE112 {
    QString NUM_DA, NUM_PROC;
    // The {} value-initializes the enum, so an E112 left unset holds 0 of the enum type instead of
    // an indeterminate value; every enum field in this file is initialized the same way.
    TOrvoOrigemProcesso IND_PROC{};
    QString PROC, TXT_COMPL;
};
using TRegistroE112List = TOrvoList<TRegistroE112>;

// Document-level detail of one E111 adjustment, kept in that E111's RegistroE113 list, so each
// E113 belongs to exactly one E111.
struct TRegistroE113 {
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    QString CHV_NFE, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE113List = TOrvoList<TRegistroE113>;

// An adjustment whose process references (E112) and documents (E113) live in its own two lists,
// not in E110.
struct TRegistroE111 {
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TRegistroE112List RegistroE112;
    TRegistroE113List RegistroE113;
};
using TRegistroE111List = TOrvoList<TRegistroE111>;

// Leaf under E110 with no children of its own.
struct TRegistroE115 {
    QString COD_INF_ADIC;
    Currency VL_INF_ADIC;
    QString DESCR_COMPL_AJ;
};
using TRegistroE115List = TOrvoList<TRegistroE115>;

// Obligation to pay, a leaf under E110; MES_REF and the other text fields are stored as strings
// with no format checked here.
struct TRegistroE116 {
    QString COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO;
    QString COD_REC, NUM_PROC;
    TOrvoOrigemProcesso IND_PROC{};
    QString PROC, TXT_COMPL, MES_REF;
};
using TRegistroE116List = TOrvoList<TRegistroE116>;

// Reached only through its E100's unique_ptr, so there is at most one per E100, not a list; the
// Currency fields rely on Currency's default constructor.
struct TRegistroE110 {
    Currency VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS, VL_AJ_CREDITOS,
            VL_TOT_AJ_CREDITOS, VL_ESTORNOS_DEB, VL_SLD_CREDOR_ANT, VL_SLD_APURADO, VL_TOT_DED, VL_ICMS_RECOLHER,
            VL_SLD_CREDOR_TRANSPORTAR, DEB_ESP;
    TRegistroE111List RegistroE111;
    TRegistroE115List RegistroE115;
    TRegistroE116List RegistroE116;
};

// DT_INI and DT_FIN bound the period that this E100 and its E110 cover.
struct TRegistroE100 {
    TDateTime DT_INI, DT_FIN;
    // Created with its E100; a caller may drop it, and then no E110 family is written.
    std::unique_ptr<TRegistroE110> RegistroE110 = std::make_unique<TRegistroE110>();
};
using TRegistroE100List = TOrvoList<TRegistroE100>;

// ICMS withheld by tax substitution, per state.
struct TRegistroE230 {
    QString NUM_DA, NUM_PROC;
    TOrvoOrigemProcesso IND_PROC{};
    QString PROC, TXT_COMPL;
};
using TRegistroE230List = TOrvoList<TRegistroE230>;

// Same field set as E113, but placed under an E220 of the ST branch.
struct TRegistroE240 {
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    QString CHV_NFE, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE240List = TOrvoList<TRegistroE240>;

// Same shape as E111: adjustment value plus E230 and E240 child lists.
struct TRegistroE220 {
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TRegistroE230List RegistroE230;
    TRegistroE240List RegistroE240;
};
using TRegistroE220List = TOrvoList<TRegistroE220>;

// Same fields as E116, but attached to an E210.
struct TRegistroE250 {
    QString COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO;
    QString COD_REC, NUM_PROC;
    TOrvoOrigemProcesso IND_PROC{};
    QString PROC, TXT_COMPL, MES_REF;
};
using TRegistroE250List = TOrvoList<TRegistroE250>;

// Unlike E110, E210 is held in a list, so an E200 may carry zero or more of them.
struct TRegistroE210 {
    TOrvoMovimentoST IND_MOV_ST{};
    Currency VL_SLD_CRED_ANT_ST, VL_DEVOL_ST, VL_RESSARC_ST, VL_OUT_CRED_ST, VL_AJ_CREDITOS_ST, VL_RETENCAO_ST,
            VL_OUT_DEB_ST, VL_AJ_DEBITOS_ST, VL_SLD_DEV_ANT_ST, VL_DEDUCOES_ST, VL_ICMS_RECOL_ST, VL_SLD_CRED_ST_TRANSPORTAR,
            DEB_ESP_ST;
    TRegistroE220List RegistroE220;
    TRegistroE250List RegistroE250;
};
using TRegistroE210List = TOrvoList<TRegistroE210>;

// One per UF; the E210 list under it holds that state's ST calculation.
struct TRegistroE200 {
    QString UF;
    TDateTime DT_INI, DT_FIN;
    TRegistroE210List RegistroE210;
};
using TRegistroE200List = TOrvoList<TRegistroE200>;

// Interstate rate difference (DIFAL) and poverty fund (FCP), per state.
struct TRegistroE312 {
    QString NUM_DA, NUM_PROC;
    TOrvoOrigemProcesso IND_PROC{};
    QString PROC, TXT_COMPL;
};
using TRegistroE312List = TOrvoList<TRegistroE312>;

// Same shape as E113 except that the key field is CHV_DOCe, not CHV_NFE.
struct TRegistroE313 {
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    QString CHV_DOCe, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE313List = TOrvoList<TRegistroE313>;

// Same shape as E111, with E312 and E313 lists beneath it.
struct TRegistroE311 {
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TRegistroE312List RegistroE312;
    TRegistroE313List RegistroE313;
};
using TRegistroE311List = TOrvoList<TRegistroE311>;

struct TRegistroE316 {
    QString COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO;
    QString COD_REC, NUM_PROC;
    TOrvoOrigemProcesso IND_PROC{};
    QString PROC, TXT_COMPL, MES_REF;
};
using TRegistroE316List = TOrvoList<TRegistroE316>;

// Holds the fields of both E310 layouts (up to 2016 and from 2017); the writer picks by period.
struct TRegistroE310 {
    // The two child lists sit between the amount groups, so a writer has to pick fields by name
    // and not by member position.
    TOrvoMovimentoDIFAL IND_MOV_DIFAL{};
    Currency VL_SLD_CRED_ANT_DIF, VL_TOT_DEBITOS_DIFAL, VL_OUT_DEB_DIFAL, VL_TOT_DEB_FCP, VL_TOT_CREDITOS_DIFAL,
            VL_TOT_CRED_FCP, VL_OUT_CRED_DIFAL, VL_SLD_DEV_ANT_DIFAL, VL_DEDUCOES_DIFAL, VL_RECOL, VL_SLD_CRED_TRANSPORTAR,
            DEB_ESP_DIFAL;
    TRegistroE311List RegistroE311;
    TRegistroE316List RegistroE316;
    Currency VL_SLD_DEV_ANT_FCP, VL_RECOL_DIFAL, VL_SLD_CRED_TRANSPORTAR_DIFAL, VL_SLD_CRED_ANT_FCP, VL_RECOL_FCP,
            VL_SLD_CRED_TRANSPORTAR_FCP, VL_OUT_CRED_FCP, VL_OUT_DEB_FCP, VL_DEDUCOES_FCP, DEB_ESP_FCP;
};
using TRegistroE310List = TOrvoList<TRegistroE310>;

// One per UF, holding that state's DIFAL/FCP calculations in its E310 list.
struct TRegistroE300 {
    QString UF;
    TDateTime DT_INI, DT_FIN;
    TRegistroE310List RegistroE310;
};
using TRegistroE300List = TOrvoList<TRegistroE300>;

// IPI.
struct TRegistroE510 {
    // Leaf under E500, with its amounts grouped by CFOP and CST_IPI.
    QString CFOP, CST_IPI;
    Currency VL_CONT_IPI, VL_BC_IPI, VL_IPI;
};
using TRegistroE510List = TOrvoList<TRegistroE510>;

struct TRegistroE531 {
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    TDateTime DT_DOC;
    QString CHV_NFE, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE531List = TOrvoList<TRegistroE531>;

// Both IND_AJ and IND_DOC start value-initialized; the E531 documents behind this adjustment live
// in its own list.
struct TRegistroE530 {
    TOrvoTipoAjuste IND_AJ{};
    Currency VL_AJ;
    QString COD_AJ;
    TOrvoOrigemDocto IND_DOC{};
    QString NUM_DOC, DESCR_AJ;
    TRegistroE531List RegistroE531;
};
using TRegistroE530List = TOrvoList<TRegistroE530>;

// IPI balance kept in a list under E500, with its adjustments (E530) nested one level deeper.
struct TRegistroE520 {
    Currency VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_OD_IPI, VL_OC_IPI, VL_SC_IPI, VL_SD_IPI;
    TRegistroE530List RegistroE530;
};
using TRegistroE520List = TOrvoList<TRegistroE520>;

// Holds two sibling lists: the E510 totals and the E520 balances with their adjustments.
struct TRegistroE500 {
    TOrvoApuracaoIPI IND_APUR{};
    TDateTime DT_INI, DT_FIN;
    TRegistroE510List RegistroE510;
    TRegistroE520List RegistroE520;
};
using TRegistroE500List = TOrvoList<TRegistroE500>;

// Root of block E, holding one list per branch; any other opening field comes from the
// TOrvoOpenBlocos base.
struct TRegistroE001 : TOpenBlocos {
    TRegistroE100List RegistroE100;
    TRegistroE200List RegistroE200;
    TRegistroE300List RegistroE300;
    TRegistroE500List RegistroE500;
};

// QTD_LIN_E starts at 0, so an E990 that is never filled reports zero lines instead of an
// indeterminate count.
struct TRegistroE990 {
    int QTD_LIN_E = 0;
};

} // namespace efdicms
