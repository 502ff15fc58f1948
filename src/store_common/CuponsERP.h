#pragma once
// What both generations read alike of the ERP's till coupons (CAIXACUPOM), as SQL text for their queries.

// A coupon whose access key is an NFC-e's (44 digits, model 65 at the 21st): one the ERP keeps without its device
// type (SAT) is still an NFC-e, never a CF-e or a printer's coupon. `c`: the table's alias with its dot ("CC."), or
// nothing. Never NULL, so that NOT ( ) of it is a test too.
#define NFCE_PELA_CHAVE(c)                                                                                         \
    "CHAR_LENGTH( COALESCE( " c "CHAVE_CONSULTA, '' ) ) = 44 AND SUBSTRING( " c "CHAVE_CONSULTA, 21, 2 ) = '65'"
