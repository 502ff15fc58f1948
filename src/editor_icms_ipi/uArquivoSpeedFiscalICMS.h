#pragma once
// "Salvar arquivo" of the EFD ICMS/IPI editor without its window: fills the writer from the open filing's
// stored registers block by block, writes <program folder>/SPEDFiscal/ICMS/EFDSPEDFiscal_<CNPJ>_<start>_<end>.txt
// and stores the file's line counts and block 9 list back into the filing, with SPEDGERADO = 1.
//
// The editor form owns one instance; its btnOkClick calls SalvarArquivo, shows the file when it exists and
// closes with mrOk. The data modules must exist with Tbl0000 filtered to the filing (it may be in edit: its
// pending values are written and posted with the counts).
//
// A run starts with a fresh writer, so a run after a failure starts a new file. The run holds the filing (a
// second save, a recalculation, an import or a delete waits; a deleted filing is told) and runs in one
// transaction on the SPED connection; the new file replaces the earlier one only once the write-back is
// committed. On any failure it is rolled back, the filing row keeps the values it had, the new file is dropped,
// the earlier one stays, and the error is raised to the caller naming the cause (gravacaosped::TGravacao).
// What the writer could not write as stored is collected in Relatorio() for the end-of-save report.
//
// The register tables are read from the database, each once (block C's families pass by pass), ordered by parent
// and key: the file does not depend on what the editor's datasets show, and two saves of the same data are
// identical. A value that cannot be written stops the save with a message naming register, field and row.
#include "platform/core/TDateTime.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class TDMSPEDFiscal;
class TDMSPEDFiscal2;
class Connection;
class Dataset;

namespace efdicms {
class TOrvoSPEDFiscal;
}

namespace editorsped {
struct TTabela;
struct TTamanhoPassada;
}

namespace gravacaosped {
class TGravacao;
}

namespace geracao {
class TRelatorioGeracao;
}

namespace editoricms {
// Where the editor's tabs show Registro, with the button that mends Campo (gravacaosped::TOndeNoEditor): the
// remedy of a refusal the end-of-save report names.
QString OndeNoEditor(const QString& Registro, const QString& Campo);
}

class TArquivoSpeedFiscalICMS {
public:
    // `PastaPrograma`: the folder the output folder goes under; empty means the executable's folder.
    TArquivoSpeedFiscalICMS(TDMSPEDFiscal& Modulo, TDMSPEDFiscal2& Modulo2, const QString& PastaPrograma = QString());
    ~TArquivoSpeedFiscalICMS();
    TArquivoSpeedFiscalICMS(const TArquivoSpeedFiscalICMS&) = delete;
    TArquivoSpeedFiscalICMS& operator=(const TArquivoSpeedFiscalICMS&) = delete;

    // Steps 1 to 4 of "Salvar arquivo": folder, file name, GerarArquivoTXT. Returns the full file name.
    // A call while a run is in progress does nothing and returns an empty text.
    QString SalvarArquivo();

    // The output folder as the writer holds it (with its closing "/"), and the file name of the open filing.
    QString PastaSaida() const;
    QString NomeArquivo() const;

    // The writer of the last run (null before the first one).
    efdicms::TOrvoSPEDFiscal* OrvoSPEDFiscal1() const { return FOrvo.get(); }
    bool EmExecucao() const { return FEmExecucao; }
    // What the last run could not write as stored (the writer's reports and the editor's own).
    const geracao::TRelatorioGeracao& Relatorio() const { return *FRelatorio; }

    // Progress lines 1 to 5 of the form's panel: the caption "total | step", or " 0 | 0" when the run ends.
    std::function<void(int Linha, const QString& Legenda)> OnProgresso;
    // The panel is shown when the blocks start and hidden when the run ends, also after a failure.
    std::function<void(bool Visivel)> OnPainelProgresso;

    // The size of a pass of block C's families: top rows, and item rows where a few top rows carry many (a top
    // row with more still goes, alone, in its pass). Memory holds one pass, not the block.
    int RegistrosPorPassada;
    int ItensPorPassada;

private:
    void GerarArquivoTXT();
    void EscreverBloco0();
    void EscreverBlocoB();
    void EscreverBlocoC();
    void EscreverBlocoC100();
    void EscreverBlocoC400();
    void EscreverBlocoC500();
    void EscreverBlocoC800();
    // A pass of top rows of this object's size, bounded by the rows of `Itens` when given.
    editorsped::TTamanhoPassada Passada(const editorsped::TTabela* Itens = nullptr,
                                        const editorsped::TTabela* OutrosItens = nullptr) const;
    void EscreverBlocoD();
    void EscreverBlocoE();
    void EscreverBlocoG();
    void EscreverBlocoH();
    void EscreverBlocoK();
    void EscreverBloco1();
    void EscreverBloco9();
    void GravarTotais();
    void AtualizarRegistro9900();
    void AvancarProgresso(int Linha);
    void IniciarProgresso(int Linha, int Total);  // iPasso := 0, iTotal := Total
    void SomarProgresso(int Linha, int Total);    // iTotal += Total
    void EncerrarProgresso();
    void ExibirProgresso(int Linha);
    bool BlocoKVisivel() const;
    Connection& Conexao() const;
    // IND_MOV of a block opener from the filing row.
    int IndicadorMovimento(const char* Coluna) const;

    TDMSPEDFiscal& FDM;
    TDMSPEDFiscal2& FDM2;
    QString FPastaPrograma;
    std::unique_ptr<efdicms::TOrvoSPEDFiscal> FOrvo;
    std::unique_ptr<geracao::TRelatorioGeracao> FRelatorio;
    gravacaosped::TGravacao* FGravacao = nullptr; // the run under way
    qint64 FArquivo = 0;          // the filing's Registro0000Id
    int iTotal[5] = {};
    int iPasso[5] = {};
    std::chrono::steady_clock::time_point FExibido; // the last repaint of the row counters
    bool FEmExecucao = false;
};
