#pragma once
// Registers of block 0.
#include "sped/efd_icms_ipi/OrvoEFDBlocos.h"

#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TOrvoList.h"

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

struct TRegistro0001 : TOpenBlocos {
};

struct TRegistro0002 {
    QString CLAS_ESTAB_IND;
};

struct TRegistro0990 {
    int QTD_LIN_0 = 0;
};

} // namespace efdicms
