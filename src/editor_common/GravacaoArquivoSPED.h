#pragma once
// The run frame both filing kinds' "Salvar arquivo" share: one run at a time, the output folder and file name,
// a fresh writer set up the same way, no unfinished file left behind, and the write-back of the line counts and
// block 9 list in one transaction that leaves the filing row as it was when it fails.
#include <QString>
#include <functional>
#include <initializer_list>

class Connection;
class Dataset;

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
// Creates the folder; raises "Não foi possível criar a pasta ..." when it cannot.
void CriarPasta(const QString& Pasta);

// Sets up a fresh writer for a run and creates its folder. Returns the full file name.
template <class TOrvo>
QString PrepararEscritor(TOrvo& Orvo, const QString& Pasta, const QString& Arquivo)
{
    Orvo.SetDelimitador(QStringLiteral("|"));
    Orvo.SetReplaceDelimitador(true);
    Orvo.SetTrimString(true);
    Orvo.SetCurMascara(QStringLiteral("#0.00"));
    Orvo.SetPath(Pasta);
    CriarPasta(Orvo.Path());
    Orvo.SetArquivo(Arquivo);
    return Orvo.Path() + Orvo.Arquivo();
}

// Runs Gerar; on any failure runs Cancelar (when given), removes Arquivo and raises the error again.
void GerarArquivo(const QString& Arquivo, const std::function<void()>& Gerar,
                  const std::function<void()>& Cancelar = {});

// The write-back: opens Tbl9900, puts Tbl0000 in edit (unless it already is), runs Gravar and posts and commits
// on the SPED connection. On failure the transaction is rolled back, Tbl9900 is cancelled and refreshed, and
// Tbl0000 is cancelled, or, when it was already in edit, only `Colunas` get their earlier values back; when the
// failure came after the post, the row is read again and put back into edit with the user's pending values.
void GravarNaTransacao(Connection& Conexao, Dataset& Tbl0000, Dataset& Tbl9900,
                       std::initializer_list<const char*> Colunas, const std::function<void()>& Gravar);

// One Tbl9900 row: QTD_REG_BLC and REG_BLC.
void InserirRegistro9900(Dataset& Tbl9900, int Quantidade, const QString& Registro);

} // namespace gravacaosped
