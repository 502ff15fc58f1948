#pragma once
// The generation report: what a generation did to the ERP's values so that they could be stored (cut, turned,
// left out) and what it refused, gathered while it runs and shown to the user as one list when it ends. It also
// knows the document and the register being worked on, so that an error that stops the generation names them.
//
// Usage, in a data module's generation:
//     Relatorio.Iniciar();                                  // a new generation: empty list, no document
//     geracao::TGeracaoAtiva ativa(Relatorio);              // register posts tell it which register they write
//     Relatorio.Documento({"55", "1", "123", emissao});     // each document, before its registers
//     geracao::PorTexto(c170, "DESCR_COMPL", texto, Relatorio);      // fittings note themselves (AjusteCampos.h)
//     Relatorio.Anotar("C190", "CFOP", "5102", "trocado por 1102");  // a note of the generation's own
//     catch (Exception& e) { Relatorio.NomearErro(e); throw; }       // the document and register in front
// and at the end of the command, when the generation went through: Relatorio.Mostrar(janela).
//
// The list reads as one entry per register, field and reason: the notes that share them (the same fitting met on
// every document of a month) make one entry with their count, and total where a motive carries an amount, and
// list their documents beneath it. What makes the validator refuse the file comes first.
#include "platform/core/Currency.h"
#include "platform/core/TDateTime.h"
#include "store_common/Escrituracao.h"

#include <QSet>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class Exception;
class QWidget;

namespace geracao {

// The document a generation is working on (an invoice, a coupon, a payable ...), or the line of a file that a
// command reads (Arquivo, Linha).
struct TDocumentoGeracao {
    // A document of the ERP, or a line of a file.
    TDocumentoGeracao(QString modelo = {}, QString serie = {}, QString numero = {}, TDateTime data = {})
        : Modelo(std::move(modelo)), Serie(std::move(serie)), Numero(std::move(numero)), Data(data)
    {
    }
    static TDocumentoGeracao LinhaDeArquivo(const QString& arquivo, long long linha)
    {
        TDocumentoGeracao d;
        d.Arquivo = arquivo;
        d.Linha = linha;
        return d;
    }

    QString Modelo, Serie, Numero;
    TDateTime Data;
    QString Arquivo;
    long long Linha = 0;
    // What tells apart documents of one description (two suppliers' invoices of one model, series, number and
    // date), such as the stored register and its row; never shown. Empty: the description alone.
    QString Chave;

    bool Vazio() const
    {
        return Modelo.isEmpty() && Serie.isEmpty() && Numero.isEmpty() && Data.IsZero() && Arquivo.isEmpty();
    }
    bool operator==(const TDocumentoGeracao&) const = default;
    // "modelo 55, série 1, número 123, de 05/03/2024" or "caixa.txt, linha 12", leaving out what it does not have.
    QString Descricao() const;
    // One document, one identity: its description and its key.
    QString Identidade() const;
};

// What a note shares with the others of its entry, and how much it weighs.
//     Relatorio.AnotarItem("C100", 0, "VL_DOC", valor, providencia, {.Texto = motivo, .Montante = diferenca});
struct TMotivo {
    // The reason the notes of one entry share. Empty: the note's providencia, its numbers left out where they
    // differ from one note to another ("o ERP informa …; os registros C190 do documento somam …").
    QString Texto = {};
    // The validator refuses the file while this holds: the entry is listed before the others.
    bool Recusa = false;
    // One entry per value (the UF of an ST amount), the value named by the entry.
    bool PorValor = false;
    // An amount of the note, summed into its entry's total: the note is its document's own, listed for every
    // document that gives it (Anotar as AnotarItem of item 0).
    std::optional<Currency> Montante = {};
    // Of a refusal the file checker finds in the written file too: the checker's check that does ("C405",
    // "obrigatorio"). The end-of-save report then tells it in the checker's words, with its lines, and this note's
    // reason as what to do.
    const char* Regra = nullptr;
};

// One note: where, which value, and what the generation did with it.
struct TOcorrenciaGeracao {
    TDocumentoGeracao Documento;
    QString Registro, Campo, Valor, Providencia;
    int Item = 0;  // the document's item the note is about; 0 for none
    TMotivo Motivo;

    // The note alone on its line.
    QString Texto() const;
    // The note under its entry: its document, item and value, and its providencia where it says more than the
    // entry's reason.
    QString TextoNaEntrada(const QString& motivo) const;
};

// One entry of the list: the notes of one register, field and reason.
struct TEntradaRelatorio {
    std::vector<const TOcorrenciaGeracao*> Ocorrencias;
    QString Motivo;  // the reason the entry shows
    bool Recusa = false;
    std::optional<Currency> Total;

    // One line for a single note; else the reason with the count (and total), then a line per note beneath.
    QString Cabecalho() const;
    QString Texto() const;
};

class TRelatorioGeracao {
public:
    // The report of a filing of that kind: what its notes propose is what a user can do for that file
    // (Providencias.h).
    explicit TRelatorioGeracao(TEscrituracao escrituracao = TEscrituracao::IcmsIpi);
    // The report of a command other than a generation: the caption of its box and the line over its list, where
    // "%d" stands for the number of notes.
    TRelatorioGeracao(const char* caption, const char* cabecalho,
                      TEscrituracao escrituracao = TEscrituracao::IcmsIpi);

    // The kind of filing the report is of.
    TEscrituracao Escrituracao() const { return FEscrituracao; }

    void Iniciar();

    void Documento(const TDocumentoGeracao& documento);
    void SemDocumento() { Documento(TDocumentoGeracao()); }  // a step that is not of one document
    void Registro(const QString& codigo) { FRegistro = codigo; }
    const TDocumentoGeracao& DocumentoAtual() const { return FDocumento; }
    const QString& RegistroAtual() const { return FRegistro; }

    // A note under the current document. The same register, field, value and action is listed once (an item
    // rewritten by every document that sells it is reported for the first one); once per file for lines of files.
    // A note with an amount (TMotivo::Montante) stands for its document and is listed for each one, so that its
    // entry counts every document and sums every amount.
    void Anotar(const QString& registro, const QString& campo, const QString& valor, const QString& providencia,
                const TMotivo& motivo = {});
    // A note of one item of the current document (its tax code, an amount): listed for every document and item,
    // as each of them is corrected on its own. Item 0 is the document itself.
    void AnotarItem(const QString& registro, int item, const QString& campo, const QString& valor,
                    const QString& providencia, const TMotivo& motivo = {});
    // A note of the file as a whole (what it lacks, not a document's value): listed without a document, and the
    // current document stays for the notes after it.
    void AnotarNoArquivo(const QString& registro, const QString& campo, const QString& valor,
                         const QString& providencia, const TMotivo& motivo = {});

    // The notes of another report (a recalculation run inside this command), after these.
    void Acrescentar(const TRelatorioGeracao& outro);
    // Tells the note at this place of Ocorrencias() in other words: Texto becomes its reason, and its providencia
    // too unless it keeps it (what tells it apart from the other notes of its entry).
    void Reescrever(size_t indice, const QString& texto, bool tambemProvidencia = true);
    // Takes out the notes at these places of Ocorrencias(), which another entry now tells.
    void Retirar(const std::vector<size_t>& indices);

    const std::vector<TOcorrenciaGeracao>& Ocorrencias() const { return FOcorrencias; }
    bool Vazio() const { return FOcorrencias.empty(); }
    // The notes as the list shows them: what the validator refuses first, then the others, each in the order its
    // first note came.
    std::vector<TEntradaRelatorio> Entradas() const;
    // The whole list: each entry with its notes beneath.
    QString Texto() const;

    // Puts the current document and register in front of the error's own text (the server's, for a statement
    // it refused); the error keeps its kind.
    void NomearErro(Exception& erro) const;

    // The list in one message box, when there is one; `antes`, when given, stands over the line over the list
    // (what the command made, such as a file's name and folder).
    void Mostrar(QWidget* janela, const QString& antes = QString()) const;

private:
    void Incluir(TOcorrenciaGeracao ocorrencia, const QString& chave);

    const char* FCaption;
    const char* FCabecalho;
    TEscrituracao FEscrituracao;
    TDocumentoGeracao FDocumento;
    QString FRegistro;
    std::vector<TOcorrenciaGeracao> FOcorrencias;
    QSet<QString> FJaAnotadas;
};

// The report of the generation that is running; null when none runs.
TRelatorioGeracao* RelatorioAtivo();

// Makes a report the running one while it lives (the register rules name their register to it).
class TGeracaoAtiva {
public:
    explicit TGeracaoAtiva(TRelatorioGeracao& relatorio);
    ~TGeracaoAtiva();
    TGeracaoAtiva(const TGeracaoAtiva&) = delete;
    TGeracaoAtiva& operator=(const TGeracaoAtiva&) = delete;

private:
    TRelatorioGeracao* FAnterior;
};

} // namespace geracao
