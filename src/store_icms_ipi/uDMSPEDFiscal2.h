#pragma once
// The second EFD ICMS/IPI data module: CF-e SAT (C800-C890), block D and block K registers, hung from the
// first module's filing row, and the ERP queries of block K.
#include <QString>
#include <memory>
#include <vector>

class Dataset;
class TDMSPEDFiscal;
namespace regras {
struct TDefRegistro;
}

class TDMSPEDFiscal2 {
public:
    // The program's module, on DMSPEDFiscal.
    TDMSPEDFiscal2();
    // A module beside `modulo1` (its connections, company and filing row). Opens its register datasets.
    explicit TDMSPEDFiscal2(TDMSPEDFiscal& modulo1);
    ~TDMSPEDFiscal2();  // DataModuleDestroy
    TDMSPEDFiscal2(const TDMSPEDFiscal2&) = delete;
    TDMSPEDFiscal2& operator=(const TDMSPEDFiscal2&) = delete;

    Dataset* Dataset_(const QString& nome) const;
    const std::vector<Dataset*>& RegisterDatasets() const { return FRegistros; }

    Dataset *TblC800 = nullptr, *TblC850 = nullptr, *TblC860 = nullptr, *TblC890 = nullptr;
    Dataset *TblD100 = nullptr, *TblD190 = nullptr, *TblD195 = nullptr, *TblD197 = nullptr, *TblD500 = nullptr,
            *TblD590 = nullptr;
    Dataset *TblK100 = nullptr, *TblK200 = nullptr, *TblK220 = nullptr, *TblK230 = nullptr, *TblK235 = nullptr,
            *TblK250 = nullptr, *TblK255 = nullptr, *TblK280 = nullptr;

    // ERP queries of block K.
    Dataset *TblDetalheCupom = nullptr, *TblProdutoPesq = nullptr, *TblProdutoUnidadePesq = nullptr,
            *TblEntrada = nullptr, *TblProduto = nullptr, *TblProdutoUnidade = nullptr,
            *TblCabecalhoEntrada = nullptr, *TblClienteEntrada = nullptr, *TblFaseItensOF = nullptr,
            *TblProdutoOF = nullptr, *TblProdutoOFUnidade = nullptr, *TblProdutoOFANP = nullptr,
            *TblPedidoFaseOF = nullptr, *TblCabecalhoFaseOF = nullptr, *TblClienteFOF = nullptr,
            *TblPedidoAcabado = nullptr, *TblMovimentacoes = nullptr;

    // Lines of the registers inserted through this module (never reset).
    int _LinhasD = 0;  // D100 to D590
    int _LinhasC = 0;  // C800 to C890

    // For the first module: its datasets are going away.
    void Modulo1Liberado();
    // The register tables of this module, for the first one's filing delete, which runs with or without it.
    static std::vector<regras::TDefRegistro> Definicoes();

private:
    void Criar();
    Dataset* Novo(class Connection* conexao, const QString& nome);

    TDMSPEDFiscal* FModulo1 = nullptr;
    std::vector<std::unique_ptr<Dataset>> FDatasets;
    std::vector<Dataset*> FRegistros;
};

// The one instance of the running command; null when none exists.
extern TDMSPEDFiscal2* DMSPEDFiscal2;
