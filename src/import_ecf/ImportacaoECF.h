#pragma once
// The main window's "Importar TXT (CF)" command: the fiscal printers' TXT files are checked, then the items and
// coupon registers of the accepted ones are stored into the filing selected in the list (EFD ICMS/IPI or EFD
// Contribuições) and its block E or M is rebuilt. Every write of one import runs in one transaction on the SPED
// connection; nothing starts unless every accepted file can then be moved into "Processado", and the files move
// only after the commit, so a failed import leaves the filing and the files as they were. The import ends with a
// report of what each file stored or why it was refused, then the list of the values it fitted to the layout or
// left out (the reductions Z the filing already had among them), each named by file, line, register and field.
#include <QString>

class IProgramaSPED;
class TDMSPEDFiscal;
namespace ecftxt {
class TSpedFiscalTXT;
}
namespace importacaoecf {
struct TRelatorioImportacao;
}

// pBtnSPEDFiscalTXTClick.
void ImportarTXTCupomFiscal(IProgramaSPED& programa);

// The two roads once the files were checked: the accepted files of `leitor` are stored into the filing
// `Registro0000Id` (selected in the list); `relatorio` receives what each file stored.
void ImportarEFDFiscal(IProgramaSPED& programa, ecftxt::TSpedFiscalTXT& leitor, int Registro0000Id,
                       importacaoecf::TRelatorioImportacao& relatorio);
void ImportarEFDContribuicoes(IProgramaSPED& programa, ecftxt::TSpedFiscalTXT& leitor, int Registro0000Id,
                              importacaoecf::TRelatorioImportacao& relatorio);

// Item code of a TXT register: unchanged, except the lone "ÿ" that some printers write, which is "03".
QString CodigoItemECF(const QString& COD_ITEM);

// Finds the active ERP product of an item code (PRODUTOCODIGO) and leaves it in the program's ERP product dataset.
bool LocalizarProdutoCodigo(IProgramaSPED& programa, const QString& Codigo);
// The variant's details (" Azul - P") to follow the product's name; empty without a variant.
QString DescricaoVariante(IProgramaSPED& programa, int Produto, int Variante);
// Whether the digits of a text form a valid CPF (11) or CNPJ (14).
bool ValidaCPFCNPJ(const QString& Texto);
// Adds a "Can-T" C420 to every reduction Z of the open filing that has cancelled coupons and none yet.
void IncluirTotalizadorCancelamento(TDMSPEDFiscal& modulo);
