#pragma once
// Registers of block 0.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace efdicms {

struct TRegistro0000 {
    TOrvoVersaoLeiauteSPEDFiscal COD_VER = vlVersao100;
    TOrvoCodFin COD_FIN = raOriginal;
    TDateTime DT_INI;
    TDateTime DT_FIN;
    QString NOME;
    QString CNPJ;
    QString CPF;
    QString UF;
    QString IE;
    int COD_MUN = 0;
    QString IM;
    QString SUFRAMA;
    TOrvoIndPerfil IND_PERFIL = pfPerfilA;
    TOrvoIndAtiv IND_ATIV = atIndustrial;
};

struct TRegistro0002 {
    QString CLAS_ESTAB_IND;
};

struct TRegistro0005 {
    QString FANTASIA;
    QString CEP;
    QString ENDERECO;
    QString NUM;
    QString COMPL;
    QString BAIRRO;
    QString FONE;
    QString FAX;
    QString EMAIL;
};

struct TRegistro0015 {
    QString UF_ST;
    QString IE_ST;
};
using TRegistro0015List = TOrvoList<TRegistro0015>;

struct TRegistro0100 {
    QString NOME;
    QString CPF;
    QString CRC;
    QString CNPJ;
    QString CEP;
    QString ENDERECO;
    QString NUM;
    QString COMPL;
    QString BAIRRO;
    QString FONE;
    QString FAX;
    QString EMAIL;
    int COD_MUN = 0;
};

struct TRegistro0175 {
    TDateTime DT_ALT;
    QString NR_CAMPO;
    QString CONT_ANT;
};
using TRegistro0175List = TOrvoList<TRegistro0175>;

struct TRegistro0150 {
    QString COD_PART;
    QString NOME;
    QString COD_PAIS;
    QString CNPJ;
    QString CPF;
    QString IE;
    int COD_MUN = 0;
    QString SUFRAMA;
    QString ENDERECO;
    QString NUM;
    QString COMPL;
    QString BAIRRO;
    TRegistro0175List Registro0175;
};
class TRegistro0150List : public TOrvoList<TRegistro0150> {
public:
    // Compares with CNPJ (14 characters), CPF (11) or COD_PART (any other length); exact match.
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
    TDateTime DT_FIN;
    QString COD_ANT_ITEM;
};
using TRegistro0205List = TOrvoList<TRegistro0205>;

struct TRegistro0206 {
    QString COD_COMB;
};
class TRegistro0206List : public TOrvoList<TRegistro0206> {
public:
    bool LocalizaRegistro(const QString& pCOD_COMB) const;
};

struct TRegistro0210 {
    QString COD_ITEM_COMP;
    double QTD_COMP = 0;
    double PERDA = 0;
};
using TRegistro0210List = TOrvoList<TRegistro0210>;

struct TRegistro0220 {
    QString UNID_CONV;
    double FAT_CONV = 0;
    QString COD_BARRA;
};
using TRegistro0220List = TOrvoList<TRegistro0220>;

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
    QVariant ALIQ_ICMS; // unset or Null: no rate
    QString CEST;
    TRegistro0205List Registro0205;
    TRegistro0206List Registro0206;
    TRegistro0210List Registro0210;
    TRegistro0220List Registro0220;
};
class TRegistro0200List : public TOrvoList<TRegistro0200> {
public:
    bool LocalizaRegistro(const QString& pCOD_ITEM) const;

private:
    // Position of each code, so the item lines (C425, G140) that look their item up do not walk every 0200 of
    // the file: items added since are indexed at the next search, and a code that is not where the index says
    // (given or changed after it was indexed, items removed) makes it start over from the list.
    mutable QHash<QString, int> FPosicoes;
    mutable int FIndexados = 0;
};

struct TRegistro0305 {
    QString COD_CCUS;
    QString FUNC;
    int VIDA_UTIL = 0;
};

struct TRegistro0300 {
    QString COD_IND_BEM;
    int IDENT_MERC = 0;
    QString DESCR_ITEM;
    QString COD_PRNC;
    QString COD_CTA;
    double NR_PARC = 0;
    TRegistro0305 Registro0305; // single, created with its 0300
};
class TRegistro0300List : public TOrvoList<TRegistro0300> {
public:
    bool LocalizaRegistro(const QString& pCOD_IND_BEM) const;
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
class TRegistro0450List : public TOrvoList<TRegistro0450> {
public:
    bool LocalizaRegistro(const QString& pCOD_INF) const;
    // The 1-based position (as text) of the first item whose TXT (ABuscaTxt) or COD_INF equals AValue; "" if none.
    QString LocalizaRegistro(const QString& AValue, bool ABuscaTxt) const;
};

struct TRegistro0460 {
    QString COD_OBS;
    QString TXT;
};
class TRegistro0460List : public TOrvoList<TRegistro0460> {
public:
    bool LocalizaRegistro(const QString& pCOD_OBS) const;
    // The 1-based position (as text) of the first item whose TXT (ABuscaTxt) or COD_OBS equals AValue; "" if none.
    QString LocalizaRegistro(const QString& AValue, bool ABuscaTxt) const;
};

struct TRegistro0500 {
    TDateTime DT_ALT;
    QString COD_NAT_CC;
    QString IND_CTA;
    QString NIVEL;
    QString COD_CTA;
    QString NOME_CTA;
};
using TRegistro0500List = TOrvoList<TRegistro0500>;

struct TRegistro0600 {
    TDateTime DT_ALT;
    QString COD_CCUS;
    QString CCUS;
};
using TRegistro0600List = TOrvoList<TRegistro0600>;

// Opener and root of the tree; 0005 and 0100 always exist (single children created with it).
struct TRegistro0001 : TOpenBlocos {
    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0100 Registro0100;
    TRegistro0005 Registro0005;
    TRegistro0150List Registro0150;
    TRegistro0015List Registro0015;
    TRegistro0300List Registro0300;
    TRegistro0600List Registro0600;
    TRegistro0400List Registro0400;
    TRegistro0500List Registro0500;
    TRegistro0460List Registro0460;
    TRegistro0450List Registro0450;
};

struct TRegistro0990 {
    int QTD_LIN_0 = 0;
};

} // namespace efdicms
