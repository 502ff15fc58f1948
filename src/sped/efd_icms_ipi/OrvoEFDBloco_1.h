/*
 * Declares the in-memory tree of block 1 that TBloco_1 fills and then writes, with one struct per
 * register and each parent holding TOrvoList members for its children. TRegistro1001, the opener,
 * holds every top-level list, and TRegistro1990 carries the block's line total. The builders in
 * TBloco_1 append to these lists and attach each child to the last item of its parent list, so a
 * parent must exist before its children are created. Several fields and whole registers are
 * written only from a given layout version on, or only for one state.
 */
#pragma once
// Registers of block 1 (other information).
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QString>

namespace efdicms {

// ---- Indicators

struct TRegistro1010 {
    // The whole 1010 line is written only from vlVersao105 on. The first nine indicators, IND_EXP
    // to IND_AER, go out in every such layout in the order declared.
    QString IND_EXP;
    QString IND_CCRF;
    QString IND_COMB;
    QString IND_USINA;
    QString IND_VA;
    QString IND_EE;
    QString IND_CART;
    QString IND_FORM;
    QString IND_AER;
    // The three GIAF indicators are appended only from vlVersao112 on.
    QString IND_GIAF1;
    QString IND_GIAF3;
    QString IND_GIAF4;
    // Appended as the last column only from vlVersao113 on.
    QString IND_REST_RESSARC_COMPL_ICMS;
};
using TRegistro1010List = TOrvoList<TRegistro1010>;

// ---- Export

struct TRegistro1110 {
    // Created under the last 1105 of the last 1100 item.
    QString COD_PART;
    QString COD_MOD;
    QString SER;
    QString NUM_DOC;
    TDateTime DT_DOC;
    QString CHV_NFE;
    QString NR_MEMO;
    double QTD = 0;
    QString UNID;
};
using TRegistro1110List = TOrvoList<TRegistro1110>;

// Child of 1100 that holds its own 1110 list. Registro1105New attaches it to the last 1100 and
// first calls SemPai when the 1100 list is empty.
struct TRegistro1105 {
    QString COD_MOD;
    QString SERIE;
    QString NUM_DOC;
    QString CHV_NFE;
    TDateTime DT_DOC;
    QString COD_ITEM;

    TRegistro1110List Registro1110;
};
using TRegistro1105List = TOrvoList<TRegistro1105>;

struct TRegistro1100 {
    // IND_DOC and NAT_EXP are enums written through the line's i() method. The defaults
    // docDeclaracaoExportacao and exDireta stay for any item whose caller leaves them unset.
    TOrvoTipoDocto IND_DOC = docDeclaracaoExportacao;
    QString NRO_DE;
    TDateTime DT_DE;
    TOrvoExportacao NAT_EXP = exDireta;
    QString NRO_RE;
    TDateTime DT_RE;
    QString CHC_EMB;
    TDateTime DT_CHC;
    TDateTime DT_AVB;
    // Written from a code table that skips 05 and 15, so the enum ordinal is not the code. An
    // ordinal at or past the table's 22 entries gives an empty column.
    TOrvoConhecEmbarque TP_CHC = ceAWB;
    QString PAIS;

    TRegistro1105List Registro1105;
};
using TRegistro1100List = TOrvoList<TRegistro1100>;

// ---- Credits

struct TRegistro1210 {
    QString TIPO_UTIL;
    QString NR_DOC;
    Currency VL_CRED_UTIL;
    QString CHV_DOCe;
};
using TRegistro1210List = TOrvoList<TRegistro1210>;

// Credit balance for one adjustment code; its 1210 items attach to the last 1200 created.
struct TRegistro1200 {
    QString COD_AJ_APUR;
    Currency SLD_CRED;
    Currency CRED_APR;
    Currency CRED_RECEB;
    Currency CRED_UTIL;
    Currency SLD_CRED_FIM;

    TRegistro1210List Registro1210;
};
using TRegistro1200List = TOrvoList<TRegistro1200>;

struct TRegistro1255 {
    QString COD_MOT_REST_COMPL;
    Currency VL_CREDITO_ICMS_OP_MOT;
    Currency VL_ICMS_ST_REST_MOT;
    Currency VL_FCP_ST_REST_MOT;
    Currency VL_ICMS_ST_COMPL_MOT;
    Currency VL_FCP_ST_COMPL_MOT;
};
using TRegistro1255List = TOrvoList<TRegistro1255>;

// Holds the 1255 list; Registro1255New needs at least one 1250, or SemPai is called first.
struct TRegistro1250 {
    Currency VL_CREDITO_ICMS_OP;
    Currency VL_ICMS_ST_REST;
    Currency VL_FCP_ST_REST;
    Currency VL_ICMS_ST_COMPL;
    Currency VL_FCP_ST_COMPL;

    TRegistro1255List Registro1255;
};
using TRegistro1250List = TOrvoList<TRegistro1250>;

// ---- Fuel

struct TRegistro1320 {
    // Created under the last 1310 of the last 1300. Its four quantities are doubles passed to f
    // with 3, like the other fuel quantities.
    QString NUM_BICO;
    QString NR_INTERV;
    QString MOT_INTERV;
    QString NOM_INTERV;
    QString CNPJ_INTERV;
    QString CPF_INTERV;
    double VAL_FECHA = 0;
    double VAL_ABERT = 0;
    double VOL_AFERI = 0;
    double VOL_VENDAS = 0;
};
using TRegistro1320List = TOrvoList<TRegistro1320>;

struct TRegistro1310 {
    QString NUM_TANQUE;
    // Declared second but written last, converted to Currency, and only from vlVersao119 on; older
    // layouts leave it out.
    int CAP_TANQUE = 0;
    double ESTQ_ABERT = 0;
    double VOL_ENTR = 0;
    double VOL_DISP = 0;
    double VOL_SAIDAS = 0;
    double ESTQ_ESCR = 0;
    double VAL_AJ_PERDA = 0;
    double VAL_AJ_GANHO = 0;
    double FECH_FISICO = 0;

    TRegistro1320List Registro1320;
};
using TRegistro1310List = TOrvoList<TRegistro1310>;

// Top of the fuel tree 1300 -> 1310 -> 1320; every quantity here is a double passed to f with 3.
struct TRegistro1300 {
    QString COD_ITEM;
    TDateTime DT_FECH;
    double ESTQ_ABERT = 0;
    double VOL_ENTR = 0;
    double VOL_DISP = 0;
    double VOL_SAIDAS = 0;
    double ESTQ_ESCR = 0;
    double VAL_AJ_PERDA = 0;
    double VAL_AJ_GANHO = 0;
    double FECH_FISICO = 0;

    TRegistro1310List Registro1310;
};
using TRegistro1300List = TOrvoList<TRegistro1300>;

struct TRegistro1360 {
    QString NUM_LACRE;
    TDateTime DT_APLICACAO;
};
using TRegistro1360List = TOrvoList<TRegistro1360>;

struct TRegistro1370 {
    QString NUM_BICO;
    QString COD_ITEM;
    QString NUM_TANQUE;
};
using TRegistro1370List = TOrvoList<TRegistro1370>;

struct TRegistro1350 {
    QString SERIE;
    QString FABRICANTE;
    QString MODELO;
    // Written as the enum through i(). For each 1350, all of its 1360 items are written before its
    // 1370 items.
    TOrvoMedicao TIPO_MEDICAO = medAnalogico;

    TRegistro1360List Registro1360;
    TRegistro1370List Registro1370;
};
using TRegistro1350List = TOrvoList<TRegistro1350>;

// ---- Sugar and alcohol

struct TRegistro1391 {
    // Child of 1390; unlike the double quantities of the fuel registers, its quantities are
    // Currency.
    TDateTime DT_REGISTRO;
    Currency QTD_MOID;
    Currency ESTQ_INI;
    Currency QTD_PRODUZ;
    Currency ENT_ANID_HID;
    Currency OUTR_ENTR;
    Currency PERDA;
    Currency CONS;
    Currency SAI_ANI_HID;
    Currency SAIDAS;
    Currency ESTQ_FIN;
    Currency ESTQ_INI_MEL;
    Currency PROD_DIA_MEL;
    Currency UTIL_MEL;
    Currency PROD_ALC_MEL;
    QString OBS;
    // COD_ITEM, TP_RESIDUO and QTD_RESIDUO are appended after OBS only from vlVersao113 on;
    // QTD_RESIDUO is a long double passed to n().
    QString COD_ITEM;
    int TP_RESIDUO = 0;
    long double QTD_RESIDUO = 0;
};
using TRegistro1391List = TOrvoList<TRegistro1391>;

struct TRegistro1390 {
    // Holds the 1391 list; each new 1391 attaches to the last 1390.
    QString COD_PROD;

    TRegistro1391List Registro1391;
};
using TRegistro1390List = TOrvoList<TRegistro1390>;

// ---- Municipalities, electricity, payments

struct TRegistro1400 {
    QString COD_ITEM;
    QString MUN;
    Currency VALOR;
};
using TRegistro1400List = TOrvoList<TRegistro1400>;

struct TRegistro1510 {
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
    // Written as the enum through i(), with trPropria as the default.
    TOrvoIndRec IND_REC = trPropria;
    QString COD_PART;
    Currency VL_PIS;
    Currency VL_COFINS;
    QString COD_CTA;
};
using TRegistro1510List = TOrvoList<TRegistro1510>;

// Parent of the 1510 list; new 1510 items attach to the last 1500.
struct TRegistro1500 {
    QString IND_OPER;
    QString IND_EMIT;
    QString COD_PART;
    QString COD_MOD;
    // COD_SIT is written as its two-digit ordinal with nothing added, whereas COD_CONS is shifted
    // by one before the same conversion.
    TOrvoCodSit COD_SIT = sdRegular;
    QString SER;
    QString SUB;
    TOrvoClasseConsumo COD_CONS = ccComercial;
    QString NUM_DOC;
    TDateTime DT_DOC;
    TDateTime DT_E_S;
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
    // tlNenhum is written as 1, and any other value as its ordinal. COD_GRUPO_TENSAO goes through
    // OrdinalParaTextoDoisDigitosOuVazio.
    TOrvoTpLigacao TP_LIGACAO = tlNenhum;
    TOrvoGrupoTensao COD_GRUPO_TENSAO = gtNenhum;

    TRegistro1510List Registro1510;
};
using TRegistro1500List = TOrvoList<TRegistro1500>;

// A layout takes only one of 1600 and 1601: 1601 from vlVersao115 on, 1600 before. Items in the
// other list are not written; their count goes into a Check message.
struct TRegistro1600 {
    QString COD_PART;
    Currency TOT_CREDITO;
    Currency TOT_DEBITO;
};
using TRegistro1600List = TOrvoList<TRegistro1600>;

// Replaces 1600 from vlVersao115 on; see the note on 1600.
struct TRegistro1601 {
    QString COD_PART_IP;
    QString COD_PART_IT;
    Currency TOT_VS;
    Currency TOT_ISS;
    Currency TOT_OUTROS;
};
using TRegistro1601List = TOrvoList<TRegistro1601>;

// ---- Documents in use

struct TRegistro1710 {
    // Both range bounds are tested to be digits only after trimming, just as the 1700 numbers are.
    QString NUM_DOC_INI;
    QString NUM_DOC_FIN;
};
using TRegistro1710List = TOrvoList<TRegistro1710>;

struct TRegistro1700 {
    TOrvoDispositivo COD_DISP = cdaFormSeguranca;
    QString COD_MOD;
    QString SER;
    QString SUB;
    // NUM_DOC_INI, NUM_DOC_FIN and NUM_AUT are trimmed and tested through SoDigitos before the
    // line is built. A failing value is quoted in a Check message.
    QString NUM_DOC_INI;
    QString NUM_DOC_FIN;
    QString NUM_AUT;

    TRegistro1710List Registro1710;
};
using TRegistro1700List = TOrvoList<TRegistro1700>;

// ---- Air transport

struct TRegistro1800 {
    Currency VL_CARGA;
    Currency VL_PASS;
    Currency VL_FAT;
    Currency IND_RAT; // the apportionment index
    Currency VL_ICMS_ANT;
    Currency VL_BC_ICMS;
    Currency VL_ICMS_APUR;
    Currency VL_BC_ICMS_APUR;
    Currency VL_DIF;
};
using TRegistro1800List = TOrvoList<TRegistro1800>;

// ---- Other ICMS assessments

struct TRegistro1922 {
    // Created under the last 1921 of the last 1920. The builder makes no empty-list check on any
    // of those parents.
    QString NUM_DA;
    QString NUM_PROC;
    QString IND_PROC;
    QString PROC;
    QString TXT_COMPL;
};
using TRegistro1922List = TOrvoList<TRegistro1922>;

// Attaches to the same last 1921 as 1922, also without a parent check.
struct TRegistro1923 {
    QString COD_PART;
    QString COD_MOD;
    QString SER;
    QString SUB;
    QString NUM_DOC;
    TDateTime DT_DOC;
    QString COD_ITEM;
    Currency VL_AJ_ITEM;
    QString CHV_DOCe;
};
using TRegistro1923List = TOrvoList<TRegistro1923>;

// For each 1921, all of its 1922 items are written before its 1923 items.
struct TRegistro1921 {
    QString COD_AJ_APUR;
    QString DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;

    TRegistro1922List Registro1922;
    TRegistro1923List Registro1923;
};
using TRegistro1921List = TOrvoList<TRegistro1921>;

struct TRegistro1925 {
    QString COD_INF_ADIC;
    Currency VL_INF_ADIC;
    QString DESCR_COMPL_AJ;
};
using TRegistro1925List = TOrvoList<TRegistro1925>;

struct TRegistro1926 {
    QString COD_OR;
    Currency VL_OR;
    TDateTime DT_VCTO;
    QString COD_REC;
    QString NUM_PROC;
    QString IND_PROC;
    QString PROC;
    QString TXT_COMPL;
    QString MES_REF;
};
using TRegistro1926List = TOrvoList<TRegistro1926>;

// Holds three child lists, written in the order 1921, 1925, 1926. Its builder walks Last() down
// 1900 -> 1910 -> 1920 with no SemPai check.
struct TRegistro1920 {
    Currency VL_TOT_TRANSF_DEBITOS_OA;
    Currency VL_TOT_AJ_DEBITOS_OA;
    Currency VL_ESTORNOS_CRED_OA;
    Currency VL_TOT_TRANSF_CREDITOS_OA;
    Currency VL_TOT_AJ_CREDITOS_OA;
    Currency VL_ESTORNOS_DEB_OA;
    Currency VL_SLD_CREDOR_ANT_OA;
    Currency VL_SLD_APURADO_OA;
    Currency VL_TOT_DED;
    Currency VL_ICMS_RECOLHER_OA;
    Currency VL_SLD_CREDOR_TRANSP_OA;
    Currency DEB_ESP_OA;

    TRegistro1921List Registro1921;
    TRegistro1925List Registro1925;
    TRegistro1926List Registro1926;
};
using TRegistro1920List = TOrvoList<TRegistro1920>;

// Declared with DT_FIN first, but the line writes DT_INI before DT_FIN.
struct TRegistro1910 {
    TDateTime DT_FIN;
    TDateTime DT_INI;

    TRegistro1920List Registro1920;
};
using TRegistro1910List = TOrvoList<TRegistro1910>;

// Root of the chain 1900 -> 1910 -> 1920; each new 1910 attaches to the last 1900.
struct TRegistro1900 {
    QString IND_APUR_ICMS;
    QString DESCR_COMPL_OUT_APUR;

    TRegistro1910List Registro1910;
};
using TRegistro1900List = TOrvoList<TRegistro1900>;

// ---- Pernambuco

struct TRegistro1960 {
    // 1960, 1970 and 1980 are written only when the layout is at least vlVersao112 and 0000.UF is
    // PE. They take no part in the empty-block test of 1001.
    QString IND_AP;
    Currency G1_01;
    Currency G1_02;
    Currency G1_03;
    Currency G1_04;
    Currency G1_05;
    Currency G1_06;
    Currency G1_07;
    Currency G1_08;
    Currency G1_09;
    Currency G1_10;
    Currency G1_11;
};
using TRegistro1960List = TOrvoList<TRegistro1960>;

struct TRegistro1975 {
    Currency ALIQ_IMP_BASE;
    Currency G3_10;
    Currency G3_11;
    Currency G3_12;
};
using TRegistro1975List = TOrvoList<TRegistro1975>;

// Parent of the 1975 list; new 1975 items attach to the last 1970.
struct TRegistro1970 {
    QString IND_AP;
    Currency G3_01;
    Currency G3_02;
    Currency G3_03;
    Currency G3_04;
    Currency G3_05;
    Currency G3_06;
    Currency G3_07;
    Currency G3_T;
    Currency G3_08;
    Currency G3_09;

    TRegistro1975List Registro1975;
};
using TRegistro1970List = TOrvoList<TRegistro1970>;

struct TRegistro1980 {
    QString IND_AP;
    Currency G4_01;
    Currency G4_02;
    Currency G4_03;
    Currency G4_04;
    Currency G4_05;
    Currency G4_06;
    Currency G4_07;
    Currency G4_08;
    Currency G4_09;
    Currency G4_10;
    Currency G4_11;
    Currency G4_12;
};
using TRegistro1980List = TOrvoList<TRegistro1980>;

// ---- Opener and closer

struct TRegistro1001 : TOpenBlocos {
    // Inherits IND_MOV from TOpenBlocos; the writer replaces it with imSemDados when it judges the
    // block empty. Every top-level builder appends to one of these lists.
    TRegistro1010List Registro1010;
    TRegistro1100List Registro1100;
    TRegistro1200List Registro1200;
    TRegistro1250List Registro1250;
    TRegistro1300List Registro1300;
    TRegistro1350List Registro1350;
    TRegistro1390List Registro1390;
    TRegistro1400List Registro1400;
    TRegistro1500List Registro1500;
    TRegistro1600List Registro1600;
    TRegistro1601List Registro1601;
    TRegistro1700List Registro1700;
    TRegistro1800List Registro1800;
    TRegistro1900List Registro1900;
    TRegistro1960List Registro1960;
    TRegistro1970List Registro1970;
    TRegistro1980List Registro1980;
};

struct TRegistro1990 {
    // Accumulates the block's line count. The 1001 writer adds one, every list writer is handed
    // this field, and the 1990 writer adds one for its own line before writing it.
    int QTD_LIN_1 = 0;
};

} // namespace efdicms
