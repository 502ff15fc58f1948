#pragma once
// The last check of "Salvar arquivo": the file just written is read back by the file checker (the one
// scripts/check-demo.sh runs) before it takes its name, and the end-of-save report names every refusal it finds.
// Each fault the checker finds (conferencia::Resultado::Grupos: each thing wrong on one register and field, and
// each wrong value of an identity) becomes one entry among the refusals, in the checker's words: what is wrong on
// its first line, how many lines, the first of them with its document or codes, the other documents it has lines
// of, and what to do. A fault the save's own rules named too (a C100 without key, a reduction Z without counters,
// the E116 ...: TMotivo::Regra) is told so, with their words as what to do, and their notes (the invoices, the
// printer's days) beneath it; the account codes, which the caller names itself with their lines, are
// left to it. What the writer reported of the same fault is left to that entry.
#include <QByteArray>
#include <QString>
#include <functional>

namespace conferencia {
struct Falha;
struct Opcoes;
struct Resultado;
} // namespace conferencia

namespace geracao {
class TRelatorioGeracao;
}

namespace gravacaosped {

// Where the editor shows a register, and the button that mends it (geracao::RotaNoEditor: "aba \"Bloco C\",
// \"Registro C100\", \"Registro C190\", botão \"Editar\""); Campo empty when the failure is of the register as a
// whole. Empty when the editor does not let the user change it (the ERP's company data, the counts the save writes).
using TOndeNoEditor = std::function<QString(const QString& Registro, const QString& Campo)>;
// True for a failure the caller has named itself from the same check (the account codes, from its counts).
using TJaNomeada = std::function<bool(const conferencia::Falha&)>;

// Reads the bytes of a written file with the checker.
conferencia::Resultado ConferirConteudo(const QByteArray& Arquivo);
conferencia::Resultado ConferirConteudo(const QByteArray& Arquivo, const conferencia::Opcoes& Opcoes);

// Names in Relatorio, among the refusals, every fault the checker finds in the file (conferencia::Resultado::Grupos),
// each its own entry, and puts the writer's notes of the save (DoEscritor, emptied) in with them. Failures JaNomeada
// takes are left to the caller. A refusal the save's own rules put in Relatorio before, of the checker's check
// (TMotivo::Regra), register and field, and of a document of the fault's lines or of no document (the whole file),
// gives the fault's entry its reason as what to do and stays beneath it, the entry's words its own (one fault's, the
// first that names it): a note of a document named by it, one of several of no document (printers) by its own words;
// a single one of no document gives way to the entry; a note of a document whose reason differs from the first keeps
// its own as what to do. One the checker does not find stays as it is. No refusal stands for a fault of another
// check. Where no own rule says what to do, it is worded for the report's kind of filing (geracao::Providencia) with
// OndeNoEditor's route; a total the checker holds to its details (M400 to its M410) is sent to those details, a
// credit's fault (its code, its parts, its description, its arithmetic, a deduction beyond the contribution, an
// adjustment without its detail, which the program does not keep, a part in percent beside a credit by unit, which goes
// to a credit of its own) and every other field of EFD Contribuições' block M to the editor alone, as the ERP holds no
// block M; what a company taxed only in the cumulative regime holds of credit and of non-cumulative contribution, and a
// contribution off its code's basic rate, is named whole once a tax, in the entry of its first register (the credits to
// remove, the contributions' codes and rates, the total's fields, with the figures to type that the checker works out:
// conferencia::Resultado::emendas), the tax's other entries pointing to it, so that one round of the editor mends it. A
// register the file lacks (an import's C120 or A120, a contribution's M210 or M610) is added in the editor: its
// parent's list, the document to choose, the register's list and "Adicionar" (geracao::RotaParaIncluir). A writer's
// note of what the checker finds too (its register, field and value, or a field the writer found empty) is left to the
// checker's entry; every other note goes in as it is. A group only counted (conferencia::Opcoes::soContar) is named
// with its count, unless JaNomeada takes it.
void NomearRecusas(geracao::TRelatorioGeracao& Relatorio, geracao::TRelatorioGeracao& DoEscritor,
                   const conferencia::Resultado& Conferencia, const TOndeNoEditor& OndeNoEditor,
                   const TJaNomeada& JaNomeada = {});

} // namespace gravacaosped
