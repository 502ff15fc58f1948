#pragma once
// The main window's "Importar TXT (CF)" command: the fiscal printers' TXT files are read, then their items and
// coupon registers are stored into the filing selected in the list (EFD ICMS/IPI or EFD Contribuições) and its
// block E or M is rebuilt. Every write of one import runs in one transaction on the SPED connection; the files
// move into "Processado" only after the commit, so a failed import leaves the filing and the files as they were.
#include <QString>

class Currency;
class IProgramaSPED;
class TDMSPEDFiscal;
class TDMSPEDPISCOFINS;
namespace ecftxt {
class TSpedFiscalTXT;
}

// pBtnSPEDFiscalTXTClick.
void ImportarTXTCupomFiscal(IProgramaSPED& programa);

// The two roads after the files were read; `Registro0000Id` is the filing selected in the list.
void ImportarEFDFiscal(IProgramaSPED& programa, const ecftxt::TSpedFiscalTXT& leitor, int Registro0000Id);
void ImportarEFDContribuicoes(IProgramaSPED& programa, const ecftxt::TSpedFiscalTXT& leitor, int Registro0000Id);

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
