#pragma once
// "Salvar arquivo" of the EFD Contribuições editor without its window: fills the writer from the open filing's
// stored registers block by block (0, A, C, D, F, M, 1, 9), writes
// <program folder>/SpedFiscal/PISCOFINS/EFDContribuições_<CNPJ>_<start>_<end>.txt and stores the file's line
// counts and block 9 list back into the filing, with SPEDGERADO = 1.
//
// The editor form owns one instance; its btnOkClick calls SalvarArquivo, shows the file when it exists and
// closes with mrOk. The data module must exist with Tbl0000 on the filing (it may be in edit: its pending
// values, the header controls' columns, are written and posted with the counts).
//
// A run starts with a fresh writer, so a run after a failure starts a new file. The run holds the filing (a
// second save, a recalculation, an import or a delete waits; a deleted filing is told) and runs in one
// transaction on the SPED connection; the new file replaces the earlier one only once the write-back is
// committed. On any failure it is rolled back, the filing row keeps the values it had, the new file is dropped,
// the earlier one stays, and the error is raised to the caller naming the cause (gravacaosped::TGravacao).
// What the writer could not write as stored is collected in Relatorio() for the end-of-save report.
//
// The register tables are read from the database, each once (blocks A and C pass by pass), ordered by parent
// and key: the file does not depend on what the editor's datasets show, and two saves of the same data are
// identical. A value that cannot be written stops the save with a message naming register, field and row.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class Connection;
class TDMSPEDPISCOFINS;

namespace editorsped {
struct TTabela;
struct TTamanhoPassada;
}

namespace efdpc {
class TOrvoSPEDPisCofins;
}

namespace gravacaosped {
class TGravacao;
}

namespace geracao {
class TRelatorioGeracao;
}

namespace editorpc {
// Where the editor's tabs show Registro, with the button that mends Campo (gravacaosped::TOndeNoEditor): the
// remedy of a refusal the end-of-save report names.
QString OndeNoEditor(const QString& Registro, const QString& Campo);
}

class TArquivoSpeedFiscalPISCOFINS {
public:
    // `PastaPrograma`: the folder the output folder goes under; empty means the executable's folder.
    explicit TArquivoSpeedFiscalPISCOFINS(TDMSPEDPISCOFINS& Modulo, const QString& PastaPrograma = QString());
    ~TArquivoSpeedFiscalPISCOFINS();
    TArquivoSpeedFiscalPISCOFINS(const TArquivoSpeedFiscalPISCOFINS&) = delete;
    TArquivoSpeedFiscalPISCOFINS& operator=(const TArquivoSpeedFiscalPISCOFINS&) = delete;

    // The whole save: header checks, folder, file name, blocks, write-back. Returns the full file name.
    // A call while a run is in progress does nothing and returns an empty text.
    QString SalvarArquivo();

    // The output folder as the writer holds it (with its closing "/"), and the file name of the open filing.
    QString PastaSaida() const;
    QString NomeArquivo() const;

    // The writer of the last run (null before the first one).
    efdpc::TOrvoSPEDPisCofins* OrvoSPEDPisCofins1() const { return FOrvo.get(); }
    bool EmExecucao() const { return FEmExecucao; }
    // What the last run could not write as stored (the writer's reports and the editor's own).
    const geracao::TRelatorioGeracao& Relatorio() const { return *FRelatorio; }

    // Told the header control a check failed on ("dbcRegistro0110COD_INC_TRIB" or
    // "dbcRegistro0110IND_APRO_CRE") before the error is raised, so the form can bring it to the front.
    std::function<void(const QString& Controle)> OnControleInvalido;

    // The size of a pass of the families read in passes: top rows, and item rows where a few top rows carry
    // many (a top row with more still goes, alone, in its pass). Memory holds one pass, not the block.
    int RegistrosPorPassada;
    int ItensPorPassada;

private:
    void ConferirRegistro0110();
    void EscreverBloco0();
    void EscreverBlocoA();
    void EscreverBlocoC();
    void EscreverBlocoC100(qint64 IdC010);
    void EscreverBlocoC180(qint64 IdC010);
    void EscreverBlocoC190(qint64 IdC010);
    void EscreverBlocoC400(qint64 IdC001);
    void EscreverBlocoC490(qint64 IdC001);
    void EscreverBlocoC500(qint64 IdC010);
    void EscreverBlocoC800(qint64 IdC010);
    void EscreverBlocoC860(qint64 IdC010);
    // A pass of top rows of this object's size, bounded by the rows of `Itens` when given.
    editorsped::TTamanhoPassada Passada(const editorsped::TTabela* Itens = nullptr) const;
    template <class F>
    void PassadasDoBlocoC(const editorsped::TTabela& Topo, qint64 Pai, const editorsped::TTamanhoPassada& Tamanho,
                          F&& Ler);
    void EscreverBlocoD();
    void EscreverBlocoF();
    void EscreverBlocoM();
    void EscreverBloco1();
    void EscreverBloco9();
    void GravarTotais();
    void AtualizarRegistro9900();
    Connection& Conexao() const;
    // A column of the filing row, with the values the editor has not posted yet.
    QString Cabecalho(const char* Coluna) const;
    // IND_MOV of a block opener from the filing row: 0 or 1.
    int IndicadorMovimento(const char* Coluna) const;
    // Only a stored 1 leaves block M without data.
    bool BlocoMSemDados() const;
    // Reads the written file (its bytes) with the checker and names what it refuses in the report: the writer's
    // notes (DoEscritor) first, then the account codes as the generation names them, from the lines the checker
    // counts; the rest by its groups.
    void ConferirArquivo(const QByteArray& Arquivo, geracao::TRelatorioGeracao& DoEscritor);

    TDMSPEDPISCOFINS& FDM;
    QString FPastaPrograma;
    std::unique_ptr<efdpc::TOrvoSPEDPisCofins> FOrvo;
    std::unique_ptr<geracao::TRelatorioGeracao> FRelatorio;
    gravacaosped::TGravacao* FGravacao = nullptr; // the run under way
    qint64 FArquivo = 0;       // the filing's Registro0000Id
    bool FEmExecucao = false;
};
