#pragma once
// What the builders of own and third parties' invoices and of NFC-e share about a document's C100: its
// number, key and series as the layout takes them (or its refusal), the situations that carry no values, and
// block C's closing count.
#include <QString>

class Dataset;
class TDMSPEDFiscal;

namespace documentos_c100 {

// The number field of the access key, else the document's own number (ERP text of `NUMERONF`).
QString NumeroDaNota(Dataset& nf);
// The access key as stored: its 44 digits, or nothing (noted) when the ERP's text has not 44.
QString ChaveAcesso(TDMSPEDFiscal& dm, const QString& texto);
// The number a C100 takes, checked with its series; false (noted) when either cannot be made valid, and then
// nothing of the document is stored.
bool IdentificacaoValida(TDMSPEDFiscal& dm, const QString& numero, const QString& serie, QString& numDoc);
// Cancelled, denied and voided documents ("02" to "05") carry their key fields only.
bool SituacaoSemDados(const QString& codSit);
// An item's ICMS CST as C170 keeps it: as the ERP has it, but a CST of four digits (origin and a situation of
// the Simples Nacional) loses its first one, as in C190, and is listed.
QString CSTItem(TDMSPEDFiscal& dm, const QString& cst);
// Block C's line count and opener on the filing row, after each document.
void FecharBlocoC(TDMSPEDFiscal& dm);

} // namespace documentos_c100
