#pragma once
// Rules shared by the register datasets of every data module: the company stamp, the parent key
// taken after insert, the block line counters and the cascading delete of a row's children, one statement per table;
// a register's delete as one transaction, and a filing's delete as one statement per table.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Connection;
class Dataset;
class QObject;
class QVariant;

namespace regras {

// When a dataset counts its rows into its block's line counter.
enum TQuando {
    qNunca,
    qAposInserir,                // after insert
    qAoGravarInsercao,           // before the post of a row being inserted
    qAoGravarInsercaoEDescontar  // as above, and one line less after each delete
};

struct TDefRegistro {
    const char* Nome;      // dataset
    const char* Codigo;    // register code: table REGISTRO<code>, key Registro<code>Id
    const char* Mestre;    // master dataset
    const char* CodigoPai; // parent register: parent column Registro<code>Id, also the parameter's name
    char Contador;         // block of the line counter ('0', 'C', 'E', 'H', '1', 'K', 'D', 'S' C800 family; 0 none)
    TQuando Quando;
    int Passo;             // lines per row
    bool LigarAposInserir; // the parent key is set after insert by the rule
};

QString Tabela(const TDefRegistro& def);
QString Chave(const TDefRegistro& def);
QString Ligacao(const TDefRegistro& def);

// SELECT * of the rows of one parent.
QString SqlRegistro(const TDefRegistro& def);

// The column its user knows a register's rows by (COD_PART of 0150, UNID of 0190, COD_ITEM of 0200 ...); empty for a
// register without one.
QString ColunaDoCodigo(const QString& Registro);
// A row of register `Registro` (its current row in `DataSet`) as its user knows it: "Registro 0150 (código NOVO1)" by
// that column, or by its key `ColunaId` (which the lists show first) when the register has none or the row leaves it
// empty; "Registro 0150 (linha nova)" for a row being added.
QString LinhaDoRegistro(const QString& Registro, Dataset& DataSet, const QString& ColunaId);

// A register table as the deletes reach it: from a row above it through the keys of its masters.
struct TTabelaArquivo {
    QString Nome;        // its dataset
    QString Mestre;      // its master's dataset; "Tbl0000": the filing row
    QString Tabela;
    QString Chave;       // its own key, which its details carry
    QString Ligacao;     // the master's key its rows carry
    QString Codigo;      // the register, for the progress window
    int* Descontar;      // the line counter its deleted rows are counted back from, or null
    int Barra = 0;       // the progress window's bar that shows it in a register's cascade (0: not shown there)
    QString Mensagem;    // and its message there
};
TTabelaArquivo TabelaArquivo(const TDefRegistro& def, int* descontar = nullptr);

// Attaches the rules of `def` to `ds`. `contador` may be null (not counted). `tabelas` (may be null), the module's
// register tables, gives the rows a delete of `ds` takes with it (ExcluirFilhos). `extras` run after the standard
// after-insert rule; `antesInserir` before an insert.
void Aplicar(Dataset& ds, const TDefRegistro& def, Dataset* mestre, int* contador, const int* empresa,
             const std::vector<TTabelaArquivo>* tabelas, std::function<void(Dataset&)> extras = {},
             std::function<void(Dataset&)> antesInserir = {});

// Deletes every row under the row of key `id` of dataset `pai`: one statement per table of `tabelas` below it, which
// reaches the rows through the keys of the masters between, in the database, whatever the datasets hold; children
// before parents, each table counted back from its counter and, with a bar, shown in the progress window when one
// exists.
void ExcluirFilhos(Connection& conexao, const std::vector<TTabelaArquivo>& tabelas, const QString& pai,
                   const QVariant& id);

// After a rollback the rows a module holds no longer match the database: each of `registros` under `raiz` (all when
// null) drops a row the failure left pending (a refresh would post it, outside the transaction that is gone), then
// the active ones read their rows again; `arquivo`, the filing row an editor keeps in edit with what the user typed,
// is read again only when it is `raiz` itself. A read that fails (the server is down) leaves that dataset and the
// ones not read yet in `naoRelidos`, for the next command to read first (RelerPendentes).
void Recarregar(const std::vector<Dataset*>& registros, const Dataset* raiz, const Dataset* arquivo,
                std::vector<Dataset*>& naoRelidos);

// Reads again the datasets a former failure could not, each dropped from `naoRelidos` once read; the first read
// that fails again goes on as raised, the rest waiting for the next command. `escolhido`, when given, is the dataset
// whose current row the user chose for the command: read again (it or a master of it), it must still be on that
// row, else the user is told another user deleted it, followed by `nadaFeito` ("Nada foi excluído."), and the
// command does nothing.
void RelerPendentes(std::vector<Dataset*>& naoRelidos, Dataset* escolhido = nullptr, const char* nadaFeito = nullptr);

// Reads again, as soon as the connection opens again (the server is back), the lists a failure left in `naoRelidos`,
// so that what an editor shows is what the database holds before the user's next command. Deferred to the event loop
// (an open runs inside some statement's call), and left to that next command while the connection holds a
// transaction or a list read again, or a detail of one, has a row being edited or added.
class TReleituraAoReconectar {
public:
    TReleituraAoReconectar(Connection& conexao, std::vector<Dataset*>& naoRelidos,
                           std::function<std::vector<Dataset*>()> registros);
    ~TReleituraAoReconectar();
    TReleituraAoReconectar(const TReleituraAoReconectar&) = delete;
    TReleituraAoReconectar& operator=(const TReleituraAoReconectar&) = delete;

private:
    void Reler();
    Connection& FConexao;
    std::vector<Dataset*>& FNaoRelidos;
    std::function<std::vector<Dataset*>()> FRegistros;
    std::unique_ptr<QObject> FContexto;  // what is still queued goes with it
    std::shared_ptr<void> FOuvinte;
};

// A module's line counters as they stand, to be put back when what moved them is rolled back.
class TContadores {
public:
    explicit TContadores(const std::vector<int*>& contadores);
    void Restaurar() const;

private:
    std::vector<std::pair<int*, int>> FValores;
};

// Deletes the current row of `ds` with its whole cascade as one transaction on `conexao`. The controls that show `ds`
// and the datasets of `registros` under it are told of the change once, after the commit: nothing they show is read
// while the delete is uncommitted. Stopped anywhere (a refusal, another user's lock, a deadlock, a lost connection),
// it is rolled back, `desfazer` puts back what the module holds in memory (its counters, its rows read again) and
// the error goes on. A COMMIT whose answer was lost with the connection raises ECommitUnknown saying that nobody
// can tell whether the row was deleted (naming the row and the database), and when its lists are read: at once when
// the link came back in time, else as soon as it does (TReleituraAoReconectar) or before the next command. A link
// lost right after the commit, before the lists could show it, leaves them to be read in the same way, and the user
// is told the row was deleted (ELostConnectionTold). The datasets a former failure left in `naoRelidos` are read
// again first; when that moves `ds` off its row (another user deleted it), nothing is deleted and the user is told.
// In a transaction already open the delete joins it, and its owner answers for it.
void ExcluirEmTransacao(Connection& conexao, Dataset& ds, const std::vector<Dataset*>& registros,
                        std::vector<Dataset*>& naoRelidos, const std::function<void()>& desfazer);

// Deletes every row filing `Registro0000Id` has in `tabelas`, one statement per table that reaches its rows
// through the masters' keys (never another filing's), children before parents, each counted back from its
// counter. `passos` are the groups of datasets under the filing row, in order, each with all below it; the progress
// window, when there is one, names each table and advances per table (bar 2) and per group (bar 1).
void ExcluirDoArquivo(Connection& conexao, qlonglong Registro0000Id, const std::vector<TTabelaArquivo>& tabelas,
                      const std::vector<QStringList>& passos);

// A block's opening register (its X001) and the registers that hang under it: `Registros` are codes whose rows
// carry the filing's id, "C400<C001" one whose rows are the filing's through its parent's; `NaLinhaDoArquivo`:
// a register the filing row itself holds (0005, 0110) is under it, always.
struct TAbertura {
    const char* Coluna;  // the opener's IND_MOV column of the filing row
    std::vector<const char*> Registros;
    bool NaLinhaDoArquivo = false;
};
// The one rule of every opener of both files: IND_MOV 0 ("with data") exactly when the block holds a register
// under its opening, 1 otherwise. Sets the columns of `aberturas` (those named in `colunas`; all when it is empty)
// on the current row of `tbl0000` (posted) from what `conexao` stores of that filing.
void IndicarMovimento(Connection& conexao, Dataset& tbl0000, const std::vector<TAbertura>& aberturas,
                      const std::vector<const char*>& colunas = {});

} // namespace regras
