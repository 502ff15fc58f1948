#pragma once
// Values of the ERP fitted to the SPED columns they are stored in, so that the server (in strict mode) never
// refuses a row over a value's length: texts are cut to the column's width, digit fields keep their digits,
// a document number or a code that cannot be made valid is refused. Every cut and refusal goes to the
// generation report (RelatorioGeracao.h); nothing is cut silently. Widths come from the columns themselves
// (the dataset reads them from the schema when it opens).
//
// Usage:
//     geracao::PorTexto(c170, "DESCR_COMPL", item.descricao, Relatorio);   // cut to the width, noted
//     geracao::PorDigitos(t0200, "COD_NCM", "7318.15.00", Relatorio);      // "73181500"
//     const QString num = geracao::NumeroDocumento(nf.numero, "C100", Relatorio);
//     if (num.isEmpty()) return;                                          // refused and noted: store nothing
//     if (!geracao::CodigoCabe(t0200, "COD_ITEM", codigo, Relatorio)) ... // a code never cut
//     const geracao::TInscricao doc = geracao::CNPJouCPF(pessoa.cpfCnpj, "0150", Relatorio);
#include "platform/core/Currency.h"

#include <QString>

class Dataset;
class Field;
struct TTabelaCodigos;

namespace geracao {

class TRelatorioGeracao;

// The register a column is stored in: "C170" for a column of REGISTROC170.
QString RegistroDe(const Field& campo);

// Text: what is longer than the column is cut to its width, and the cut is noted with the whole value.
void PorTexto(Field& campo, const QString& valor, TRelatorioGeracao& relatorio);
void PorTexto(Dataset& ds, const char* coluna, const QString& valor, TRelatorioGeracao& relatorio);

// Digits only (NCM, CEST, CEP, CPF, CNPJ, access keys, municipality codes): the value's digits. Dots, dashes,
// slashes and blanks go without a note; other characters dropped, and digits beyond the column's width cut,
// are noted.
void PorDigitos(Field& campo, const QString& valor, TRelatorioGeracao& relatorio);
void PorDigitos(Dataset& ds, const char* coluna, const QString& valor, TRelatorioGeracao& relatorio);

// A code that identifies rows (item, participant, series ...) is never cut: a cut code could stand for another.
// True when it fits the column as it is; otherwise the refusal is noted with `providencia` (what the generation
// does instead, e.g. "item não gerado") and the answer is false. Nothing is written.
bool CodigoCabe(Field& campo, const QString& valor, TRelatorioGeracao& relatorio, const QString& providencia);
bool CodigoCabe(Dataset& ds, const char* coluna, const QString& valor, TRelatorioGeracao& relatorio,
                const QString& providencia);

// A numeric code of a closed table that the ERP keeps as text (a CST: "1", " 50 ", "a|"): the value's digits with
// the leading zeros of the table's codes, when that is one of them; empty for an empty value. `valido` says whether
// the value is empty or one of the table's codes: a text that is neither (other characters, a number the table
// lacks) cannot be made one, and the caller refuses it. Nothing is noted here: the caller knows what it refuses.
QString CodigoDaTabela(const QString& valor, const TTabelaCodigos& tabela, bool& valido);

// A document's number as the layout takes it: digits only, 1 to 999999999, without leading zeros. Empty when
// the value cannot be made one; the refusal is then noted under `registro`, field NUM_DOC, and the caller
// stores nothing of the document.
QString NumeroDocumento(const QString& valor, const QString& registro, TRelatorioGeracao& relatorio);
// The same for a document of an access key (NF-e, NFC-e, CT-e): where the ERP's number cannot be one, the number
// its key carries (digits 26 to 34), noted with the key; refused as above when the key has none either.
QString NumeroDocumento(const QString& valor, const QString& chave, const QString& registro,
                        TRelatorioGeracao& relatorio);
// The number an access key carries (digits 26 to 34), noted under `registro` as taken for `valor`, the ERP's; empty,
// and nothing noted, when the key has none.
QString NumeroDaChave(const QString& valor, const QString& chave, const QString& registro,
                      TRelatorioGeracao& relatorio);
// What an access key of an NF-e, NFC-e or CT-e says of its document, read from the key's digits (an ERP may keep the
// key with blanks or dots between them): its series (digits 23 to 25, as the key writes it: "001") and its number
// (digits 26 to 34, without leading zeros). Both empty when the text has not 44 digits.
struct TDocumentoDaChave {
    QString Serie, Numero;
};
TDocumentoDaChave DocumentoDaChave(const QString& chave);

// The CNPJ or CPF of a person from the ERP's text: 14 digits a CNPJ, 11 a CPF. A number that lost its leading
// zeros (stored as a number) gets them back when its check digits then hold; any other length is left out
// and noted under `registro` (under 0150, as what the validator refuses: a participant of Brazil needs one).
struct TInscricao {
    QString CNPJ, CPF;
};
TInscricao CNPJouCPF(const QString& valor, const QString& registro, TRelatorioGeracao& relatorio);
// A participant of Brazil stored (0150) without CNPJ and CPF because the ERP has neither (`valor` empty): noted
// with its name as what the validator refuses. A number left out was noted by CNPJouCPF.
void InscricaoObrigatoria(const QString& valor, const TInscricao& inscricao, const QString& nome,
                          TRelatorioGeracao& relatorio);
// A CNPJ or CPF as it is written under `registro`, field `campo` (a participant's, the company's, its accountant's):
// one the validator refuses (its check digits, all digits alike) is named as such with `quem`, whose it is ("da
// empresa", "do participante Fulano"), under
// the current document and listed for every document that carries it, each wrong number an entry of its own. It is
// written as the ERP keeps it: a wrong number is never made into another. True when it holds, or is empty.
bool InscricaoConfere(const QString& numero, const QString& registro, const QString& campo, const QString& quem,
                      TRelatorioGeracao& relatorio);
// The same for both numbers of a TInscricao (fields CNPJ and CPF).
bool InscricaoConfere(const TInscricao& inscricao, const QString& registro, const QString& quem,
                      TRelatorioGeracao& relatorio);

// An item's NCM as the ERP keeps it, its dots and blanks dropped, into `coluna` of the item's row being written
// (`linha` names the item: NomeDoItem). An NCM has 8 digits: one of another length is never padded nor cut into
// another code. It is written as the ERP keeps it and named, as what the validator refuses where the field wants its
// 8 digits (`oitoAlgarismos`: EFD ICMS/IPI 0200, EFD Contribuições C180 and C190); one the column cannot hold is
// left out (the field empty) and named.
void PorNCM(Dataset& ds, const char* coluna, const QString& valor, const QString& linha, bool oitoAlgarismos,
            TRelatorioGeracao& relatorio);

// Amounts and codes of the ERP in coded and numeric fields.
//
// Usage:
//     const Currency valor = geracao::SemSinal(Exato(item, "VALORTOTAL"), "C170", "VL_ITEM", Relatorio);
//     PorExato(c170, "VL_ITEM", valor);                         // PorExato fits it to the column (NaColuna)
//     PorTxt(c170, "CST_PIS", geracao::SoDigitos(cst, "C170", "CST_PIS", Relatorio, "não gravado"));

// The layout's numbers carry no sign: an amount below zero is taken as 0, and noted under `registro` and
// `campo` (and the document's `item`, 0 for none) with the ERP's value.
Currency SemSinal(Currency valor, const QString& registro, const QString& campo, TRelatorioGeracao& relatorio,
                  int item = 0);

// A coupon item whose quantity out of stock the ERP lost (a service's is 0): written as goods sold, and noted under
// `registro` as the current document's `item`.
void SemSaidaDoEstoque(const QString& registro, int item, TRelatorioGeracao& relatorio);

// A utility bill paid on a day of the period (its `valorPago`, VALORAMORTIZADO, filled): true. One the ERP keeps
// without the amount paid is named under `registro` (C500, D500) as not written, and the answer is false.
bool Pago(const Field& valorPago, const QString& registro, TRelatorioGeracao& relatorio);
// The value of a paid utility bill: the one it was issued with (`valorEmitido`); where the ERP lost it, the amount
// paid (`valorPago`, which Pago asked for), named under `registro` with that value.
Currency ValorDaConta(const Field& valorEmitido, const Field& valorPago, const QString& registro,
                      TRelatorioGeracao& relatorio);

// A rate in percent as the layout's rate fields write it (four digits before the decimal comma at most): it
// carries no sign either, and a larger one is held at 9999.99 and noted. A rate of ICMS or IPI of more than two
// decimals is taken rounded to two, as written, and noted. A rate of ICMS, IPI, PIS or COFINS of 1000 or more, which
// the layout's field does not hold (N 6,2 and N 8,4), is written as it is and named as what the validator refuses.
Currency Aliquota(Currency valor, const QString& registro, const QString& campo, TRelatorioGeracao& relatorio,
                  int item = 0);
// The last check of Aliquota alone, for a rate written as the ERP keeps it: one of ICMS, IPI, PIS or COFINS
// (`campo`) of 1000 or more is named under `registro` as what the validator refuses.
void AliquotaAlemDoCampo(Currency aliquota, const QString& registro, const QString& campo,
                         TRelatorioGeracao& relatorio, int item = 0);

// An amount as a DECIMAL column holds it: beyond the column's largest value (the server in strict mode refuses
// the row) it is brought to that value at two decimals, its sign kept, and noted.
Currency NaColuna(Field& campo, Currency valor, TRelatorioGeracao& relatorio);

// A code made of digits (CST, CFOP): a value carrying anything else is no code of the field. It is refused
// (noted under `registro` and `campo` with `providencia`, what the generation does instead) and the answer is
// empty; blanks around it are dropped without a note.
QString SoDigitos(const QString& valor, const QString& registro, const QString& campo, TRelatorioGeracao& relatorio,
                  const QString& providencia, int item = 0);

// A CFOP as the layout takes it: four digits, the first 1, 2, 3, 5, 6 or 7.
bool CFOPValido(const QString& cfop);
// An item's CFOP: the item's own when valid, else the document's (noted under `registro`, field CFOP), else none:
// noted with `providencia`, and the caller stores nothing of the item (a file shows an empty CFOP as "0000").
QString CFOPDoItem(const QString& cfop, const QString& cfopDocumento, const QString& registro,
                   TRelatorioGeracao& relatorio, const QString& providencia, int item = 0);

// An amount as the report shows it: "-1,5", "99999999999,9999".
QString TextoValor(Currency valor);

// The validator's rule of "ICMS Normal" on a CST that says the operation carries no ICMS of its own (last two
// digits 30, 40, 41, 50 or 60; 40, 41, 50 or 60 in C850): VL_BC_ICMS, ALIQ_ICMS and VL_ICMS are 0 in C170 of an
// exit, C490, C590 and C850. One rule for every place that writes those registers: what the ERP gave there is
// written 0 and named once per register, CST and rate, with the documents listed beneath it and the ICMS dropped
// as its total. Other registers (an entry's C170 and C190, D590 ...) keep what the document says.
//
// Usage:
//     geracao::SemICMSProprio(QStringLiteral("C850"), cst, base, aliquota, icms, Relatorio, item);  // before the
//                                                                               // rate becomes part of a row's key
//     geracao::SemICMSProprio(c490, relatorio);                       // on the row being written, before its Post

// True when `registro` takes no ICMS of its own for `cst`.
bool CSTSemICMSProprio(const QString& registro, const QString& cst);
// For such a CST: base, rate and ICMS become 0, and what the ERP had in them is noted under the current document
// (`item` its item, 0 for the document itself). True when the CST takes no ICMS of its own.
bool SemICMSProprio(const QString& registro, const QString& cst, Currency& base, Currency& aliquota, Currency& icms,
                    TRelatorioGeracao& relatorio, int item = 0);
// The same on the row being inserted or edited: its CST_ICMS, VL_BC_ICMS, ALIQ_ICMS and VL_ICMS columns.
bool SemICMSProprio(Dataset& linha, TRelatorioGeracao& relatorio, int item = 0);

// Block 0 values the layout requires that the ERP can leave empty (NULL columns): one rule for both generations,
// so that neither file carries an empty required field the report does not name.
//
// Usage, in a generation's find-or-add of an item and its unit:
//     if (!geracao::ItemComCodigo(codigo, nome, Relatorio)) return QString();     // left out, listed
//     PorTexto(t0190, "DESCR", geracao::DescricaoUnidade(unid, nomeUnidade, Relatorio), Relatorio);
//     geracao::Obrigatorio(t0200, "DESCR_ITEM", "item " + codigo, Relatorio);   // once the value is written

// An item is known by its code: a product the ERP keeps without one gives no 0200 and no line of its own. False,
// and noted under the current document with the product's name, when the code is blank.
bool ItemComCodigo(const QString& codigo, const QString& nome, TRelatorioGeracao& relatorio);

// A participant is known by its name: a person the ERP keeps without one gives no 0150, and its document goes
// without COD_PART, which its register requires. False, and noted as what the validator refuses, when the name is
// blank.
bool ParticipanteComNome(const QString& nome, TRelatorioGeracao& relatorio);

// The description of a unit for its 0190: the ERP's name of the unit; without one (or with one that only repeats
// the code, which EFD Contribuições refuses) the name of a common code ("UN" Unidade, "KG" Quilograma ...), else
// "Unidade " and the code, noted.
QString DescricaoUnidade(const QString& unidade, const QString& nome, TRelatorioGeracao& relatorio);

// How a note names an item's row: "item 7891234 (Parafuso)", without the name when there is none.
QString NomeDoItem(const QString& codigo, const QString& nome);

// A field the layout requires: true when the column holds a value. Otherwise the row is written without it and the
// gap is noted (as what the validator refuses) under the column's register and field, naming the row by `linha`
// ("item 7891234"), so that the user completes it in the ERP or the editor. `item` above 0 notes it for that item
// of the current document (a document's line); 0 once per generation (a block 0 row that every document finds
// again).
bool Obrigatorio(Field& campo, const QString& linha, TRelatorioGeracao& relatorio, int item = 0);
bool Obrigatorio(Dataset& ds, const char* coluna, const QString& linha, TRelatorioGeracao& relatorio, int item = 0);
// The same for a value whose column is not named as its field (the single registers held in the filing's row).
bool Obrigatorio(const QString& valor, const QString& registro, const QString& campo, const QString& linha,
                 TRelatorioGeracao& relatorio, int item = 0);

// The company's and its accountant's fields that the layout requires, in the filing's row (0000, 0005 and 0100 of
// EFD ICMS/IPI; 0000 and 0100 of EFD Contribuições): each one the ERP left empty is named, and so is a CNPJ or CPF
// of theirs the validator refuses (InscricaoConfere).
void EmpresaObrigatorios(Dataset& arquivo, bool icmsIpi, TRelatorioGeracao& relatorio);

} // namespace geracao
