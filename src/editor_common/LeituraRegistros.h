#pragma once
// Reading the stored register rows for the TXT output. Each register table of the filing is read in one query,
// ordered by its parent's key and then its own (the order the rows were entered), kept in memory and handed out
// parent by parent: the output never queries per row, and two saves of the same data write the same rows in the
// same order whatever the editor's datasets show. A large family is read pass by pass (TFaixa), so memory holds
// one pass, not the filing.
//
// A value that cannot be read or converted stops the file with a message in Portuguese naming the register, the
// field and the row (its key): "Registro C170 (código 345), campo QTD: ...".
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"

#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>

class Connection;
class Dataset;
class Field;

namespace geracao {
class TRelatorioGeracao;
}

namespace editorsped {

// A value of the filing that cannot be written; the message already names the register, the field and the row.
class ERegistroInvalido : public Exception {
public:
    using Exception::Exception;
};

// A register table of the filing: REGISTRO<code>, keyed by Registro<code>Id, its rows hanging from the key of its
// parent's table (from the filing's own Registro0000Id when it has no parent).
struct TTabela {
    const char* Registro;
    const TTabela* Pai = nullptr;
};

// Which register tables hold rows in the filing, each asked once: a run of passes does not query, pass after
// pass, the tables the filing leaves empty (most of a document's optional children).
class TTabelasComLinhas {
public:
    bool Tem(Connection& Conexao, const TTabela& Tabela, qint64 Arquivo);

private:
    QHash<const TTabela*, bool> FTem;
};

// One pass over a family: the rows of `Tabela` under the row `Pai` (the filing's own key for a table under the
// filing) whose key lies in [De, Ate], and everything below them.
struct TFaixa {
    const TTabela* Tabela = nullptr;
    qint64 Pai = 0;
    qint64 De = 0;
    qint64 Ate = 0;
    int Quantidade = 0;                   // rows of `Tabela` in the pass; 0 when there are no more
    TTabelasComLinhas* Tabelas = nullptr; // shared by the passes of one run
};

// Top rows of a family per pass: a pass of documents with all their children stays small in memory.
constexpr int kRegistrosPorPassada = 500;
// Item rows per pass where a few top rows carry many items each (a reduction's or a SAT's day of items).
constexpr int kItensPorPassada = 2000;

// The size of a pass: at most `Registros` top rows and, with `Itens` (tables below the top one), no more than
// `Limite` rows of them; a top row with more items than that goes alone in its pass.
struct TTamanhoPassada {
    int Registros = kRegistrosPorPassada;
    std::array<const TTabela*, 2> Itens{};
    int Limite = kItensPorPassada;
};

// The next pass of rows of `Tabela` under the parent row `Pai`, after the key `Depois`.
TFaixa ProximaFaixa(Connection& Conexao, const TTabela& Tabela, qint64 Pai, qint64 Depois,
                    const TTamanhoPassada& Tamanho);
// Runs Passada(faixa) for each pass of rows of `Tabela` under `Pai`, in key order.
template <class F>
void EmPassadas(Connection& Conexao, const TTabela& Tabela, qint64 Pai, const TTamanhoPassada& Tamanho, F&& Passada)
{
    TTabelasComLinhas tabelas;
    for (TFaixa f = ProximaFaixa(Conexao, Tabela, Pai, 0, Tamanho); f.Quantidade > 0;
         f = ProximaFaixa(Conexao, Tabela, Pai, f.Ate, Tamanho)) {
        f.Tabelas = &tabelas;
        Passada(f);
    }
}
// Rows of `Tabela` under the filing (through its parents).
int ContarRegistros(Connection& Conexao, const TTabela& Tabela, qint64 Arquivo);

// The error of a stored row found after it was read (a rule the writer checks as it writes), told like the
// reader's own: "Registro K200 (código 7), campo DataEstoqueFinal: ...".
[[noreturn]] void ErroNoRegistro(const QString& Registro, qint64 Chave, const QString& Campo, const QString& Detalhe);

// The rows of one register table, and the row being read.
class TRegistrosLidos {
public:
    // Every row of `Tabela` in the filing `Arquivo`; with `Faixa`, only those of that pass (none, without a
    // query, when the filing has no row of `Tabela` at all).
    TRegistrosLidos(Connection& Conexao, const TTabela& Tabela, qint64 Arquivo, const TFaixa& Faixa = {});
    // The current row of an open dataset (the filing row, with the values the editor has not posted yet).
    TRegistrosLidos(Dataset& Linha, const QString& Registro, const char* Chave);
    ~TRegistrosLidos();
    TRegistrosLidos(const TRegistrosLidos&) = delete;
    TRegistrosLidos& operator=(const TRegistrosLidos&) = delete;

    const QString& Registro() const { return FRegistro; }
    int Quantidade() const;               // every row read
    int Quantidade(qint64 Pai) const;     // the rows under one parent

    // f() on each row under `Pai`, in order, with this object on the row; an error raised in f is reported at that
    // row.
    template <class F>
    void ParaCada(qint64 Pai, F&& f)
    {
        const auto [inicio, fim] = Intervalo(Pai);
        for (int i = inicio; i < fim; ++i) {
            Posicionar(i);
            Ler(f);
        }
    }
    // f() on the first row under `Pai`, when there is one.
    template <class F>
    void NoPrimeiro(qint64 Pai, F&& f)
    {
        const auto [inicio, fim] = Intervalo(Pai);
        if (inicio >= fim) return;
        Posicionar(inicio);
        Ler(f);
    }
    // f() on the current row of the dataset given at construction.
    template <class F>
    void NaLinha(F&& f)
    {
        FColuna = nullptr;
        Ler(f);
    }

    // The current row's key and values. Null reads as empty text, 0 and no date.
    qint64 Chave() const;
    bool Nulo(const char* Coluna);
    QString Texto(const char* Coluna);
    int Inteiro(const char* Coluna);          // a text that is not a number reads as 0
    qint64 InteiroLongo(const char* Coluna);
    double Real(const char* Coluna);          // a text that is not a number stops the file
    TDateTime Data(const char* Coluna);
    Currency Dinheiro(const char* Coluna);    // the stored value times 10000, rounded half up
    // The stored whole number as the ordinal of an enumeration of `Quantidade` values; null reads as 0, anything
    // outside the enumeration stops the file.
    int Ordinal(const char* Coluna, int Quantidade);
    template <class E>
    E OrdinalDe(const char* Coluna, int Quantidade)
    {
        return static_cast<E>(Ordinal(Coluna, Quantidade));
    }

    // Raises the error of this row and of the last column read: "Registro X (código N), campo C: Detalhe".
    [[noreturn]] void Erro(const QString& Detalhe) const;

private:
    std::pair<int, int> Intervalo(qint64 Pai) const;
    void Posicionar(int Linha);
    Field& Campo(const char* Coluna);
    template <class F>
    void Ler(F& f)
    {
        try {
            f();
        } catch (const ERegistroInvalido&) {
            throw;
        } catch (const EAbort&) {
            throw;
        } catch (const EInOutError&) {
            throw; // the file failed (a full disk), not this row: the writer flushes while rows are read
        } catch (const Exception& e) {
            Erro(e.Message());
        }
    }

    std::unique_ptr<Dataset> FProprio; // the query, when this object made it
    Dataset* FDados = nullptr;
    QString FRegistro;
    Field* FChave = nullptr;
    const char* FColuna = nullptr;              // the last column read in this row
    std::unordered_map<const char*, Field*> FCampos;  // by the column literal's address: no name lookup per value
    QHash<qint64, std::pair<int, int>> FFilhos; // parent key -> rows [first, last)
};

// The save's note of the stored document of register `Registro` at the current row of `t` (COD_MOD, COD_SIT, SER,
// NUM_DOC, DT_DOC, COD_PART) without participant where the validator wants one, as the generation words it
// (camposc100): a third party's (`Terceiros`) needs its person as supplier, the company's as client. The user may
// have edited the document since the generation named it.
void AnotarParticipanteGravado(geracao::TRelatorioGeracao& Relatorio, const QString& Registro, TRegistrosLidos& t,
                               bool Terceiros);

} // namespace editorsped
