#pragma once
// What both generations read alike of the ERP's till coupons (CAIXACUPOM), as SQL text for their queries.

// The digits of a coupon's access key: the ERP keeps some with blanks or dots between them, a CF-e's with "CFe"
// before them. `c`: the table's alias with its dot ("CC."), or nothing. Never NULL.
#define DIGITOS_DA_CHAVE(c) "REGEXP_REPLACE( COALESCE( " c "CHAVE_CONSULTA, '' ), '[^0-9]', '' )"

// A coupon whose access key is an NFC-e's (44 digits, model 65 at the 21st): one the ERP keeps without its device
// type (SAT) is still an NFC-e, never a CF-e or a printer's coupon. Never NULL, so that NOT ( ) of it is a test too.
#define NFCE_PELA_CHAVE(c)                                                                                         \
    "CHAR_LENGTH( " DIGITOS_DA_CHAVE(c) " ) = 44 AND SUBSTRING( " DIGITOS_DA_CHAVE(c) ", 21, 2 ) = '65'"

// A coupon whose device's emission stamp ("yyyymmddhhnnss", geracao::DataDoCFe) falls on a day of the period (text
// parameters DIA_INICIAL and DIA_FINAL, "yyyymmdd"): with its moment in the period, the coupons that may be CF-e of
// it, each then placed by its own date. Never NULL.
#define CFE_EMITIDO_NO_PERIODO(c)                                                                                  \
    "COALESCE( LEFT( TRIM( " c "DATA_DE_EMISSAO ), 8 ) BETWEEN :DIA_INICIAL AND :DIA_FINAL, 0 )"
