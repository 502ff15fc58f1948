/*
 * Turns exceptions raised while posting, deleting or typing into a register's row into Portuguese
 * messages that name the row, the field and what went wrong. MensagemDeGravacao sorts an error by
 * its kind: a server error gets a detail chosen by its code and the field's size, followed by the
 * server's own text; a conversion error gets a detail chosen by the field's data type; a refusal
 * of typed text keeps its own wording. EmPortugues wraps an action and raises each of those kinds
 * again, with the same type and the new message. GravarLinha and ExcluirLinha run a post or a
 * delete through it, labelled with the row. A server fault yields an empty message and passes
 * through untouched.
 */
#include "editor_common/MensagensGravacao.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "store_common/RegrasRegistro.h"

#include <QRegularExpression>

namespace mensagenssped {

namespace {

// Message shapes: %1 is the row label, the next argument is the field or the detail, and the last
// is the detail. kDoServidor puts the server's untranslated text after a blank line.
const char* const kComCampo = "%1, campo %2: %3";
const char* const kSemCampo = "%1: %2";
const char* const kDoServidor = "%1\n\nMensagem do servidor: %2";

// Details that follow the row and the field. kLongoMaximo is used only when the field's size is
// known, and the last three quote the rejected value.
const char* const kLongo = "o valor tem mais caracteres do que o campo aceita.";
const char* const kLongoMaximo = "o valor tem mais caracteres do que o campo aceita (no máximo %1).";
const char* const kForaDoIntervalo = "o valor está fora do intervalo que o campo aceita.";
const char* const kInvalido = "o valor não é válido para o campo.";
const char* const kObrigatorio = "o campo não pode ficar vazio.";
const char* const kDuplicado = "já existe uma linha gravada com este valor.";
const char* const kSemPai = "o registro a que esta linha pertence não existe mais.";
const char* const kComFilhos = "há registros gravados que dependem desta linha.";
const char* const kRecusado = "o servidor recusou a operação.";
const char* const kExcluidoPorOutro = "o registro foi excluído por outro usuário; nada foi gravado.";
const char* const kNaoNumero = "\"%1\" não é um número válido.";
const char* const kNaoData = "\"%1\" não é uma data válida.";
const char* const kNaoValido = "\"%1\" não é um valor válido para o campo.";

// The column a server message names: 'NOME', or `base`.`tabela`.`NOME`.
QString ColunaDoServidor(const QString& texto)
{
    // Static, so the pattern is compiled once. It is case-insensitive and captures one or more
    // quoted pieces joined by dots, e.g. "for column `db`.`t`.`VL_DOC` at row 1" captures
    // "`db`.`t`.`VL_DOC`".
    static const QRegularExpression re(QStringLiteral("(?:for column|column)\\s+((?:[`'][^`']*[`']\\.?)+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(texto);
    if (!m.hasMatch())
        return QString();
    // The last dot-separated piece is the column. In the example it is "`VL_DOC`", and removing
    // the quotes leaves "VL_DOC"; a bare 'NOME' has no dot and is kept whole.
    QString nome = m.captured(1).split(QLatin1Char('.')).last();
    nome.remove(QLatin1Char('`'));
    nome.remove(QLatin1Char('\''));
    return nome;
}

// The value an EConvertError quotes: '<value>' is not a valid ...
QString ValorCitado(const QString& texto)
{
    // The first apostrophe opens the value and the last "' is not" closes it, so an inner
    // apostrophe survives: "'O'Hara' is not a valid integer" gives "O'Hara". If either marker is
    // missing, or they come in the wrong order, the result is empty.
    const qsizetype inicio = texto.indexOf(QLatin1Char('\''));
    const qsizetype fim = texto.lastIndexOf(QLatin1String("' is not"));
    return inicio >= 0 && fim > inicio ? texto.mid(inicio + 1, fim - inicio - 1) : QString();
}

// tamanho is the field's size, or 0 when no field was found. For example, code 1406 with size 60
// gives "... (no máximo 60)." while size 0 gives the wording without a limit. A code not listed
// gets the generic refusal.
QString DetalheDoServidor(int codigo, int tamanho)
{
    switch (codigo) {
    case 1406: // data too long
        return tamanho > 0 ? QString::fromUtf8(kLongoMaximo).arg(tamanho) : QString::fromUtf8(kLongo);
    case 1264: // out of range
        return QString::fromUtf8(kForaDoIntervalo);
    case 1265: // data truncated
    case 1292: // incorrect value
    case 1366: // incorrect value for column
    case 1367: // illegal value
        return QString::fromUtf8(kInvalido);
    case 1048: // cannot be null
        return QString::fromUtf8(kObrigatorio);
    case 1062: // duplicate entry
        return QString::fromUtf8(kDuplicado);
    case 1216:
    case 1452: // parent row missing
        return QString::fromUtf8(kSemPai);
    case 1217:
    case 1451: // rows depend on it
        return QString::fromUtf8(kComFilhos);
    default:
        return QString::fromUtf8(kRecusado);
    }
}

// With no field (campo null) the type is unknown and the generic wording is used, though the
// quoted value is still shown.
QString DetalheDeConversao(const QString& texto, const Field* campo)
{
    const QString valor = ValorCitado(texto);
    switch (campo ? campo->DataType() : ftUnknown) {
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftBCD:
        return QString::fromUtf8(kNaoNumero).arg(valor);
    case ftDate:
    case ftDateTime:
    case ftTime:
        return QString::fromUtf8(kNaoData).arg(valor);
    default:
        return QString::fromUtf8(kNaoValido).arg(valor);
    }
}

// With no field the form is "row: detail"; otherwise it is "row, campo X: detail".
QString Juntar(const QString& linha, const QString& campo, const QString& detalhe)
{
    return campo.isEmpty() ? QString::fromUtf8(kSemCampo).arg(linha, detalhe)
                           : QString::fromUtf8(kComCampo).arg(linha, campo, detalhe);
}

} // namespace

// Forwards to the shared rule, so the editors need only this header for the row label.
QString LinhaDoRegistro(const QString& Registro, Dataset& DataSet, const QString& ColunaId)
{
    return regras::LinhaDoRegistro(Registro, DataSet, ColunaId);
}

QString MensagemDeGravacao(const QString& Linha, const QString& Campo, const std::exception& Erro, Dataset* DataSet)
{
    if (auto* e = dynamic_cast<const EDBEngineError*>(&Erro)) {
        // A lost link, a deadlock or another user's lock is not the row's doing, and the data layer's message says
        // what happened and what to do.
        if (Connection::IsServerFault(*e))
            return QString();
        // When the caller names no field, the column comes from the server's text. The Field found
        // in DataSet gives both the size used in the detail and the name shown; without a dataset,
        // or without that field, the raw name is shown and the size counts as unknown.
        const QString campo = Campo.isEmpty() ? ColunaDoServidor(e->Message()) : Campo;
        const Field* f = DataSet && !campo.isEmpty() ? DataSet->FindField(campo) : nullptr;
        const QString detalhe = DetalheDoServidor(e->ErrorCode(), f ? f->Size() : 0);
        return QString::fromUtf8(kDoServidor).arg(Juntar(Linha, f ? f->FieldName() : campo, detalhe), e->Message());
    }
    // A control's refusal of what was typed (the date picker's) is worded for the user already.
    if (auto* e = dynamic_cast<const ETextoDigitado*>(&Erro))
        return Juntar(Linha, Campo, e->Message());
    // Only the caller's Campo is used here, since a conversion message names no column. The
    // field's type picks between number, date and generic wording.
    if (auto* e = dynamic_cast<const EConvertError*>(&Erro)) {
        const Field* f = DataSet && !Campo.isEmpty() ? DataSet->FindField(Campo) : nullptr;
        return Juntar(Linha, Campo, DetalheDeConversao(e->Message(), f));
    }
    // Any other exception gives an empty string, which callers take as "keep the original error".
    return QString();
}

void EmPortugues(const QString& Linha, const QString& Campo, Dataset* DataSet, const std::function<void()>& Acao)
{
    // Only these three kinds are caught; any other exception leaves unchanged.
    try {
        Acao();
    } catch (const EDBEngineError& e) {
        const QString m = MensagemDeGravacao(Linha, Campo, e, DataSet);
        // An empty message means a server fault: the original object is raised again, unchanged,
        // so the main window can recognise it.
        if (m.isEmpty())
            throw;
        // Same type with the original code, so a handler that branches on the code still works.
        throw EDBEngineError(m, e.ErrorCode());
    } catch (const EConvertError& e) {
        // For a conversion error MensagemDeGravacao always reaches its EConvertError branch and
        // returns text, so no empty check is needed.
        throw EConvertError(MensagemDeGravacao(Linha, Campo, e, DataSet));
    } catch (const ERecordDeletedError& e) {
        // A row deleted by someone else has no field to name; the original exception is handed to
        // the new one.
        throw ERecordDeletedError(Juntar(Linha, QString(), QString::fromUtf8(kExcluidoPorOutro)), e);
    }
}

void GravarLinha(Dataset& DataSet, const QString& Registro)
{
    // The label is built before Post runs, while the row is still the one being written, with the
    // dataset's key field as its id column.
    EmPortugues(LinhaDoRegistro(Registro, DataSet, DataSet.KeyField()), QString(), &DataSet, [&] { DataSet.Post(); });
}

void ExcluirLinha(Dataset& DataSet, const QString& Registro, const std::function<void()>& Excluir)
{
    // Excluir is the caller's delete. Its failures get the same translation, with the label taken
    // while the row is still current.
    EmPortugues(LinhaDoRegistro(Registro, DataSet, DataSet.KeyField()), QString(), &DataSet, Excluir);
}

} // namespace mensagenssped
