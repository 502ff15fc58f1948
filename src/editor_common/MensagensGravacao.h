#pragma once
// What the editors tell the user when a value or a row cannot be written: in Portuguese, naming the register, the
// row and the field, with the server's own text after it. A lost connection passes unchanged, so the main
// window still recognises it and reconnects, and so do a deadlock and another user's lock waited for in vain,
// which are no row's fault.
#include <QString>
#include <exception>
#include <functional>

class Dataset;

namespace mensagenssped {

// "Registro C100 (código 12)" for a stored row, by the code its user knows it by where the register has one
// ("Registro 0150 (código NOVO1)"), "Registro C100 (linha nova)" for one being added.
QString LinhaDoRegistro(const QString& Registro, Dataset& DataSet, const QString& ColunaId);

// The message for `Erro` raised while writing `Campo` (empty: the column the server names, if any) of `Linha`;
// empty when the error is not one of writing a value (the caller keeps the original).
QString MensagemDeGravacao(const QString& Linha, const QString& Campo, const std::exception& Erro,
                           Dataset* DataSet = nullptr);

// Runs `Acao` (a post, a typed value put into the row); its failure is raised again with the message above,
// keeping its kind (a server error stays one, with its code). A row another user deleted is told as such.
void EmPortugues(const QString& Linha, const QString& Campo, Dataset* DataSet, const std::function<void()>& Acao);

// Posts the row of register `Registro` being added or changed in `DataSet`, or deletes its current row through
// `Excluir` (the data module's delete of the row with its cascade, one transaction); a refusal is raised as above.
void GravarLinha(Dataset& DataSet, const QString& Registro);
void ExcluirLinha(Dataset& DataSet, const QString& Registro, const std::function<void()>& Excluir);

} // namespace mensagenssped
