#pragma once
// What the builders of own and third parties' invoices and of NFC-e share about a document's C100: its
// number, key and series as the layout takes them (or its refusal), the situations that carry no values, and
// block C's closing count.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"

#include <QString>

class Dataset;
class TDMSPEDFiscal;

namespace documentos_c100 {

// The number field of the access key's digits, else the document's own number (ERP text of `NUMERONF`).
QString NumeroDaNota(Dataset& nf);
// The series of an NFC-e of the till tables, which the ERP keeps only in the coupon's key: the key's digits 23 to 25;
// where the key has not 44 digits, what the query read in its place (`SERIENF`).
QString SerieDoCupom(Dataset& cupom);
// The number a C100 takes, as NumeroDaNota; one the ERP lacks and the key carries is noted as taken from the key.
QString NumeroDoDocumento(TDMSPEDFiscal& dm, Dataset& nf);
// The model of an invoice (`MODELODOCUMENTO`) as ModeloDocumento takes it; one the ERP lacks, or has outside the
// table, is noted with the "55" stored in its place.
QString ModeloDaNota(TDMSPEDFiscal& dm, Dataset& nf);
// A regular document the ERP holds without items: its C100 would stand without the C190 the validator wants, so
// nothing of it is stored; noted with what to do.
void SemItens(TDMSPEDFiscal& dm);
// A model C100 takes in an entry (01, 1B, 04 and 55), as ModeloDocumento gives it.
bool ModeloDeEntrada(const QString& modelo);
// A service document of the ISS (an NFS-e), which the file does not carry (C100 is of the models 01, 1B, 04, 55 and
// 65): the current invoice (`saida`: the company's own, else a third party's) has no model of the ICMS documents'
// table in the ERP, and every item of it is a service by the rule EFD Contribuições sends to block A. Its items are
// read through and left on the first.
bool DocumentoDeServico(TDMSPEDFiscal& dm, bool saida);
// The same of a third party's invoice `nf` read apart, its active items `itens` with their product's
// ICMS_CST_VENDA.
bool EntradaDeServico(Dataset& nf, Dataset& itens);
// Such a document (`nf`), named under the current document as what the file leaves out.
void AnotarDocumentoDeServico(TDMSPEDFiscal& dm, Dataset& nf);
// The key of a document of `modelo` in situation `codSit` as stored: its 44 digits, or nothing (noted) when the
// ERP's text has not 44. Where the validator wants one (an NF-e or NFC-e), a key the ERP lacks is noted too, as
// what it refuses.
QString ChaveDoDocumento(TDMSPEDFiscal& dm, const QString& texto, const QString& modelo, const QString& codSit);
// A document's date: its issue; without one (noted) the day it came in or left, which put it in the period.
TDateTime DataDocumento(TDMSPEDFiscal& dm, TDateTime emissao, TDateTime movimento);
// A C100 of `modelo` in situation `codSit` stored without participant: noted, as what the validator refuses, where
// the line carries one. `pessoa` is the document's participant as read (a supplier or client row): where it is
// empty, the ERP document `nf`'s person held outside that role is named.
void SemParticipante(TDMSPEDFiscal& dm, const QString& modelo, const QString& codSit, Dataset& nf, Dataset& pessoa);
// The item's CFOP as the layout takes it (four digits, the first 1, 2, 3, 5, 6 or 7): the item's own, else the
// document's (noted), else none: noted under `registro` with `providencia`, and the caller stores nothing of the
// item (the file would show an empty CFOP as "0000").
QString CFOPDoItem(TDMSPEDFiscal& dm, const QString& cfop, const QString& cfopDocumento, const QString& registro,
                   int item, const QString& providencia = QStringLiteral("item não gerado"));
// True where the ICMS of the item (`icms`) is not booked: where the ERP's active CFOP row says the CFOP books
// none. A CFOP without an active row keeps an exit's ICMS (the debit the invoice charged) and takes no credit on
// an entry (none the ERP grants); either is noted when there is ICMS. An item whose own CFOP row is inactive
// (`linhaInativa`) takes the active row of its code, which the assessment reads too; noted.
bool CFOPSemICMS(TDMSPEDFiscal& dm, const QString& cfop, const QString& registro, Currency icms, bool saida,
                 int item, bool linhaInativa = false);
// The item's codes of IPI, PIS and COFINS situation: digits only, anything else refused (noted) and left empty.
QString CSTDoItem(TDMSPEDFiscal& dm, const QString& cst, const char* campo, int item);
// The number a C100 takes, checked with its series; false (noted) when either cannot be made valid, and then
// nothing of the document is stored.
bool IdentificacaoValida(TDMSPEDFiscal& dm, const QString& numero, const QString& serie, QString& numDoc);
// Cancelled, denied and voided documents ("02" to "05") carry their key fields only.
bool SituacaoSemDados(const QString& codSit);
// An item's ICMS CST as the ERP has it, when it is one: empty (noted with `providencia`) when the ERP has none or
// has other text, and the caller stores nothing of the item (the file would show an empty CST as "000").
QString CSTICMS(TDMSPEDFiscal& dm, const QString& cst, const QString& registro, int item,
                const QString& providencia = QStringLiteral("item não gerado"));
// An item's ICMS CST as C170 keeps it: as CSTICMS gives it, but a CST of four digits (origin and a situation of
// the Simples Nacional) loses its first one, as in C190, and is listed.
QString CSTItem(TDMSPEDFiscal& dm, const QString& cst, int item);
// The current own document's C100 (TblC100) takes its ICMS totals from the items that book ICMS, not from the
// ERP's document: one of its items' CFOP books none (`marcar`), or it is new and takes the ERP's (not `marcar`).
// An ERP document whose totals are not its items' sums would otherwise lose more than it holds and go below zero.
void ICMSDosItens(TDMSPEDFiscal& dm, bool marcar);
// Block C's line count and opener on the filing row, after each document.
void FecharBlocoC(TDMSPEDFiscal& dm);
// Once block C is stored: each C100 with values against its C190 rows as the file prints them. A document whose
// totals are not those of its analytic rows (the ERP's header against its items) is listed, field by field (the
// taxes' totals, fields 21 to 25, as what the validator refuses; VL_DOC draws only its warning); one whose ICMS
// totals are its items' (ICMSDosItens) takes its C190 sums of ICMS base and value.
void ConferirTotaisC100(TDMSPEDFiscal& dm);

} // namespace documentos_c100
