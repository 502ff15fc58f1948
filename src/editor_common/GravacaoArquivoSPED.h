#pragma once
// The run frame both filing kinds' "Salvar arquivo" share: one run at a time, the output folder and file name,
// a fresh writer set up the same way, the filing held while it runs, the new file read back by the file checker
// before it takes its name, the new file put in place before the write-back of the line counts and block 9 list is
// committed (and the earlier file put back when the commit fails), and the end-of-save report of what the writer
// could not write as stored.
#include "store_common/Escrituracao.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <initializer_list>
#include <memory>

class Connection;
class Dataset;
class QWidget;
class TArquivoSaida;
class TReservaEscrituracao;

namespace geracao {
class TRelatorioGeracao;
}

namespace gravacaosped {

// Refuses a second run while one is in progress (a second click on "Salvar arquivo").
class TExecucaoUnica {
public:
    explicit TExecucaoUnica(bool& EmExecucao) : FEmExecucao(EmExecucao), FLivre(!EmExecucao) { FEmExecucao = true; }
    ~TExecucaoUnica()
    {
        if (FLivre)
            FEmExecucao = false;
    }
    TExecucaoUnica(const TExecucaoUnica&) = delete;
    TExecucaoUnica& operator=(const TExecucaoUnica&) = delete;
    // False when another run already holds the flag: the caller does nothing.
    bool Livre() const { return FLivre; }

private:
    bool& FEmExecucao;
    bool FLivre;
};

// <PastaPrograma or the executable's folder>/<Subpasta>, with forward slashes and the closing "/".
QString PastaSaida(const QString& PastaPrograma, const QString& Subpasta);
// <Prefixo><CNPJ digits>_<DT_INI ddmmyyyy>_<DT_FIN ddmmyyyy>.txt from the filing row.
QString NomeArquivo(Dataset& Tbl0000, const QString& Prefixo);
// Creates the folder; raises "Não foi possível criar a pasta ..." with the cause when it cannot.
void CriarPasta(const QString& Pasta);

// Sets up a fresh writer for a run and creates its folder. Returns the full file name. The writer keeps the new
// file beside the earlier one until the run puts it in place (TGravacao::Executar).
template <class TOrvo>
QString PrepararEscritor(TOrvo& Orvo, const QString& Pasta, const QString& Arquivo)
{
    Orvo.SetDelimitador(QStringLiteral("|"));
    Orvo.SetReplaceDelimitador(true);
    Orvo.SetTrimString(true);
    Orvo.SetCurMascara(QStringLiteral("#0.00"));
    Orvo.SetSubstituiAoConcluir(false);
    Orvo.SetPath(Pasta);
    CriarPasta(Orvo.Path());
    Orvo.SetArquivo(Arquivo);
    return Orvo.Path() + Orvo.Arquivo();
}

// What the writer reported through OnError, as a line of the end-of-save report: its register (and field and
// value where the message names them) and the message. A field the writer found empty has no value.
void AnotarMensagemDoEscritor(geracao::TRelatorioGeracao& Relatorio, const QString& Mensagem);

// One "Salvar arquivo" of a filing. The filing is held for the whole run (TReservaEscrituracao: its row locked
// in the run's transaction, so a second save, a recalculation, an import or a delete waits, and a filing another
// user deleted is found out before anything is written). Holding it, the run first removes what killed saves of
// its file left; the writer writes the new file beside the earlier one; the checker reads the new file there,
// still without the file's name; the run takes the file's turn and holds the earlier file; the write-back of the
// counts and the block 9 rows is posted; the new file takes the earlier one's place, which is kept aside; the
// write-back is committed, which lets the filing go; the earlier file kept aside goes. So a run stopped at any
// step up to the rename leaves the earlier file and the filing as they were, and the next save of the filing
// starts only once this one's file is in place. Saves of other filings with the same file name (one CNPJ and
// period) run beside it and take their turn only from the write-back (the file written and checked) to the end:
// the last one's file stays; one that does not get its turn in time is told so at once, with nothing posted, and
// so is one whose earlier file another program keeps locked longer than TArquivoSaida::EsperaTrava.
// On any failure nothing of the filing changes, the new file is dropped or the earlier file put back before the
// filing is let go, and the error is raised again with a message naming the file, its folder, the cause in
// Portuguese and what the folder holds now (a lost connection keeps its kind, so the main window reconnects).
// Where the earlier file cannot go back after a failed commit, the message says the file was written but its
// counts were not stored.
class TGravacao {
public:
    // The check of a run: the complete file's bytes, and the writer's notes (AnotarMensagemDoEscritor), which it
    // puts into the run's report as it sees fit (NomearRecusas); what it leaves there goes in after it.
    using TConferir = std::function<void(const QByteArray& Arquivo, geracao::TRelatorioGeracao& DoEscritor)>;

    // `Atual` points at this run while it lives (the editor's blocks reach GravarTotais through it).
    TGravacao(Connection& Conexao, qint64 Registro0000Id, QString Arquivo, TGravacao*& Atual);
    ~TGravacao();
    TGravacao(const TGravacao&) = delete;
    TGravacao& operator=(const TGravacao&) = delete;

    // The run with writer Orvo: Relatorio is emptied first, and gets what the writer reports through OnError; Gerar
    // fills and writes the blocks and ends with GravarTotais; Conferir, when given, reads the complete file before
    // it takes its name and names in Relatorio what it refuses.
    template <class TOrvo>
    void Executar(TOrvo& Orvo, geracao::TRelatorioGeracao& Relatorio, const std::function<void()>& Gerar,
                  const TConferir& Conferir = {})
    {
        IniciarRelatorio(Relatorio);
        geracao::TRelatorioGeracao& escritor = DoEscritor();
        Orvo.SetOnError([&escritor](const QString& m) { AnotarMensagemDoEscritor(escritor, m); });
        Executar(Gerar, [&Orvo] { Orvo.SeguraArquivoAnterior(); }, [&Orvo] { Orvo.SubstituiArquivo(); },
                 [&Orvo] { Orvo.ConfirmaArquivo(); }, [&Orvo] { Orvo.CancelaGeracao(); },
                 [this, &Orvo, &Relatorio, &Conferir] {
                     ConferirNoRelatorio(Relatorio, [&Orvo] { return LerNovo(Orvo.Bloco_9()->Saida()); }, Conferir);
                 });
    }
    // Gerar as above; Segurar holds the earlier file before anything is posted (the writer's
    // SeguraArquivoAnterior); Substituir puts the complete file in place keeping the earlier one aside
    // (SubstituiArquivo); Confirmar makes that final once the counts are committed (ConfirmaArquivo); Cancelar
    // drops the unfinished file or puts the earlier one back (CancelaGeracao); Conferir runs once the file is
    // complete, before anything is posted (first in GravarTotais).
    void Executar(const std::function<void()>& Gerar, const std::function<void()>& Segurar,
                  const std::function<void()>& Substituir, const std::function<void()>& Confirmar,
                  const std::function<void()>& Cancelar, const std::function<void()>& Conferir = {});

    // The write-back, in the run's transaction, which the run commits once the file is in place: in a run, first
    // has the complete file checked (Conferir), then waits for the file's turn among the saves of other filings of
    // that name and holds the earlier file; then reads Tbl9900 again as the server holds it, puts Tbl0000 in edit
    // (unless it already is), runs Gravar and posts. On failure (here or later in the run) the transaction is
    // rolled back, Tbl9900 is cancelled and refreshed, and Tbl0000 is cancelled, or, when it was already in edit,
    // only `Colunas` get their earlier values back; when the failure came after the post, the row alone is read
    // again by its key (what lies under it is not read again) and put back into edit with the user's pending
    // values.
    void GravarTotais(Dataset& Tbl0000, Dataset& Tbl9900, std::initializer_list<const char*> Colunas,
                      const std::function<void()>& Gravar);

private:
    [[noreturn]] void Falhar(const std::function<void()>& Cancelar) const;
    // The message of a failure with Causa, after the run undid what it could.
    QString Mensagem(const QString& Causa, bool ConexaoPerdida) const;
    static void IniciarRelatorio(geracao::TRelatorioGeracao& Relatorio);
    // The writer's notes of this run, emptied.
    geracao::TRelatorioGeracao& DoEscritor();
    // The new file as the writer has written it; raises when there is none.
    static QByteArray LerNovo(const TArquivoSaida* Saida);
    // Runs Conferir on what Ler gives, then puts into Relatorio the writer's notes Conferir left; a check that
    // cannot run is a note of the report, never the save's failure.
    void ConferirNoRelatorio(geracao::TRelatorioGeracao& Relatorio, const std::function<QByteArray()>& Ler,
                             const TConferir& Conferir);

    TGravacao*& FAtual;
    Connection& FConexao;
    qint64 FRegistro0000Id;
    QString FArquivo;
    TReservaEscrituracao* FReserva = nullptr;
    bool FGravado = false;
    std::function<void()> FDesfazerTotais;  // puts the datasets back once a posted write-back is rolled back
    std::function<void()> FTomarVez;        // waits for the file's turn and holds the earlier file, once per run
    std::function<void()> FConferir;        // checks the complete file, once per run
    std::unique_ptr<geracao::TRelatorioGeracao> FDoEscritor;
    bool FColocado = false;                 // the new file took the earlier one's place, not yet for good
    QByteArray FInicial;                    // the file at FArquivo when the run began (IdentidadeDoArquivo)
    QByteArray FNovo;                       // ... and once the new file took its place
};

// The message of a run that failed: the file, its folder, the cause and what the folder shows under the file's
// name now, beside Inicial, what it showed when the run began (IdentidadeDoArquivo).
QString MensagemDeFalha(const QString& Arquivo, const QString& Causa, const QByteArray& Inicial);

// One Tbl9900 row: QTD_REG_BLC and REG_BLC.
void InserirRegistro9900(Dataset& Tbl9900, int Quantidade, const QString& Registro);

// An empty end-of-save report (its caption and the line over its list) of a filing of that kind.
std::unique_ptr<geracao::TRelatorioGeracao> NovoRelatorio(geracao::TEscrituracao Escrituracao);
// The end-of-save report, with the file's name and folder; nothing when the writer reported nothing.
void MostrarRelatorio(QWidget* Janela, const geracao::TRelatorioGeracao& Relatorio, const QString& Arquivo);

// Runs the form's save: a lost connection is first told with the save's own message (the file, the earlier
// file's fate), then goes on to the main window, which tells it and reconnects.
QString SalvarNaJanela(QWidget* Janela, const std::function<QString()>& Salvar);

} // namespace gravacaosped
