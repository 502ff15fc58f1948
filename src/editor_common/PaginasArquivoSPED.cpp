/*
 * Helpers the filing editors call while building and running their register pages. They supply
 * frame titles, grids and their colours, and the button rows, whose clicks go through the form's
 * error handler. They also cover the parent check before an add, the dialog loop that posts a row,
 * the opening of the register datasets and a read-only viewer for the written TXT. The functions
 * keep no state of their own: the buttons hold copies of the handlers passed in, and the grid
 * holds its colour callback. GravarPeloDialogo works on a dataset already in insert or edit whose
 * row the dialog's controls are bound to.
 */
#include "editor_common/PaginasArquivoSPED.h"

#include "editor_common/MensagensGravacao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Win1252.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

namespace paginassped {

QString TituloDoQuadro(const QString& Codigo, const QString* Legenda)
{
    // The 9900 list gets a fixed title whatever caption is passed.
    if (Codigo == QLatin1String("9900"))
        return QStringLiteral("[ Registro 9900: Registros do arquivo ]");
    // Blanks around a caption and one leading "[" are dropped, so the bracket is not doubled:
    // "[Registro C100" gives "[ Registro C100 ]". A null Legenda gives "[ Registro <code> ]".
    QString t = Legenda ? Legenda->trimmed() : "Registro " + Codigo;
    if (t.startsWith(u'['))
        t = t.mid(1).trimmed();
    return "[ " + t + " ]";
}

int LarguraDaColuna(Dataset& Tabela, const QString& Campo)
{
    // The name's length plus 2, held between 6 and 24: "VL_DOC" gives 8, "ID" gives 6, and a
    // 30-character name gives 24.
    const int nome = qBound(6, int(Campo.size()) + 2, 24);
    const Field* f = Tabela.FindField(Campo);
    // A field the table does not have falls back to the width of its name.
    switch (f ? f->DataType() : ftUnknown) {
    case ftDate: return qMax(nome, 12);      // "30/11/2026"
    case ftDateTime: return qMax(nome, 21);  // "30/11/2026 23:59:59"
    default: return nome;
    }
}

TDBGrid* NovaGradeRegistro(QWidget* Pai, const QString& Codigo)
{
    auto* grade = new TDBGrid(Pai);
    grade->setObjectName("dbgRegistro" + Codigo);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells never enter edit mode, and a click selects one whole row.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grade;
}

void PintarSelecao(TDBGrid& Grade)
{
    // Replaces any callback the grid already had. A cell's colours depend only on whether its row
    // is selected and whether the grid has focus.
    Grade.OnCalcCellColors = [](const TDBGridRow&, bool selecionada, bool focada, TCellStyle& estilo) {
        if (selecionada) {
            estilo.Background = focada ? QColor(255, 0, 0) : QColor(0, 0, 128);
            estilo.Foreground = focada ? QColor(Qt::white) : QColor(224, 224, 224);
        } else {
            estilo.Background = Qt::white;
            estilo.Foreground = Qt::black;
        }
    };
}

QHBoxLayout* MontarBotoesRegistro(QWidget* Form, QWidget* Pai, const QString& Codigo,
                                  QMap<QString, QPushButton*>& Botoes, const TAcaoRegistro& Adicionar,
                                  const TAcaoRegistro& Editar, const TAcaoRegistro& Excluir)
{
    // Captured by copy, so the buttons keep the code and the three handlers after the caller's
    // values are gone. Any action other than Adicionar or Editar runs Excluir.
    auto executar = [=](const QString& acao) {
        if (acao == QLatin1String("Adicionar"))
            Adicionar(Codigo);
        else if (acao == QLatin1String("Editar"))
            Editar(Codigo);
        else
            Excluir(Codigo);
    };
    auto* botoes = new QHBoxLayout;
    for (const QString& acao : {QStringLiteral("Adicionar"), QStringLiteral("Editar"), QStringLiteral("Excluir")}) {
        auto* b = new QPushButton(acao, Pai);
        b->setObjectName("btnReg" + Codigo + acao);
        // Not auto-default, so Enter in a dialog does not press them.
        b->setAutoDefault(false);
        // The key upper-cases the code ("c100" becomes "C100/Editar"), while the object name keeps
        // the code as given.
        Botoes.insert(Codigo.toUpper() + "/" + acao, b);
        botoes->addWidget(b);
        // With Form as context the connection ends when the form is destroyed. Protected hands any
        // exception to the form's error handler instead of letting it leave the slot.
        QObject::connect(b, &QPushButton::clicked, Form,
                         [Form, executar, acao] { Protected(Form, [&] { executar(acao); }); });
    }
    // The stretch after the buttons keeps them on the left.
    botoes->addStretch();
    return botoes;
}

QHBoxLayout* MontarRodape(QWidget* Form, TBotoesRodape& Botoes, const std::function<void()>& OkClick,
                          const std::function<void()>& CancelClick, const std::function<void()>& FecharClick)
{
    auto* Panel1 = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right.
    Panel1->addStretch();
    Botoes.Ok = new QPushButton("Salvar arquivo", Form);
    Botoes.Ok->setObjectName("btnOk");
    Botoes.Ok->setIcon(Form->style()->standardIcon(QStyle::SP_DialogSaveButton));
    Botoes.Cancel = new QPushButton("Cancel", Form);
    Botoes.Cancel->setObjectName("btnCancel");
    Botoes.Cancel->setIcon(Form->style()->standardIcon(QStyle::SP_DialogCancelButton));
    Botoes.Fechar = new QPushButton("&Fechar", Form);
    Botoes.Fechar->setObjectName("btnFechar");
    Botoes.Fechar->setIcon(Form->style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Fechar starts hidden; whoever builds the form decides when to show it.
    Botoes.Fechar->hide();
    for (QPushButton* b : {Botoes.Ok, Botoes.Cancel, Botoes.Fechar}) {
        b->setAutoDefault(false);
        Panel1->addWidget(b);
    }
    // Each click runs its handler through Protected with the form as sender.
    QObject::connect(Botoes.Ok, &QPushButton::clicked, Form, [Form, OkClick] { Protected(Form, OkClick); });
    QObject::connect(Botoes.Cancel, &QPushButton::clicked, Form,
                     [Form, CancelClick] { Protected(Form, CancelClick); });
    QObject::connect(Botoes.Fechar, &QPushButton::clicked, Form,
                     [Form, FecharClick] { Protected(Form, FecharClick); });
    return Panel1;
}

void ExigirRegistroPai(Dataset& Registro, const QString& Codigo, const Dataset* Automatico)
{
    // The parent is the register's master. When that master is Automatico, the dataset the add
    // creates itself, the check moves up to that dataset's own master.
    Dataset* pai = Registro.Master();
    if (pai && pai == Automatico)
        pai = pai->Master();
    // With no master nothing is checked. A closed or empty master has no current row for the new
    // one to hang from. The dataset's name without its first three characters names the register,
    // e.g. a dataset named "tblC100" gives "C100".
    if (pai && (!pai->Active() || pai->IsEmpty()))
        throw Exception(Format(QStringLiteral("Para incluir um registro %s, inclua ou selecione primeiro um "
                                              "registro %s."),
                               {Codigo, pai->Name().mid(3)}));
}

bool GravarPeloDialogo(QWidget* Form, QDialog& Dialogo, Dataset& Registro, const QString& Codigo,
                       const std::function<void()>& Reler)
{
    // Repeats until the row is stored, the user gives up, or another user turns out to have
    // deleted it.
    for (;;) {
        // Any close other than accept cancels the pending insert or edit.
        if (Dialogo.exec() != QDialog::Accepted) {
            Registro.Cancel();
            return false;
        }
        std::exception_ptr excluida;
        // Protected reports any other failure, such as a refusal translated by GravarLinha, and
        // returns false. The loop then shows the dialog again with the row still being edited. A
        // deleted row is caught inside first, so it is not reported yet.
        const bool gravada = Protected(Form, [&] {
            try {
                mensagenssped::GravarLinha(Registro, Codigo);
            } catch (const ERecordDeletedError&) {
                excluida = std::current_exception();
            }
        });
        if (excluida) {
            // Typing it again cannot store it: the list shows what the database holds, then the user is told.
            Registro.Cancel();
            Reler();
            // Raised again inside Protected, so the form's handler reports it like any other
            // error.
            Protected(Form, [&] { std::rethrow_exception(excluida); });
            return false;
        }
        // The post leaves the new row current, where the insert put it.
        if (gravada)
            return true;
    }
}

QStringList AbrirRegistros(Dataset* Tbl0000, const std::vector<Dataset*>& Registros)
{
    QStringList falhas;
    // A null or already open dataset is skipped. A failure to open is swallowed and only its name
    // is kept.
    auto abrir = [&](Dataset* ds) {
        if (!ds || ds->Active())
            return;
        try {
            ds->Open();
        } catch (const std::exception&) {
            falhas << ds->Name();
        }
    };
    abrir(Tbl0000);
    // From last to first, after Tbl0000.
    for (auto it = Registros.rbegin(); it != Registros.rend(); ++it)
        abrir(*it);
    return falhas;
}

void AvisarRegistrosNaoAbertos(QWidget* Form, const QStringList& Falhas)
{
    // Nothing is shown when every dataset opened.
    if (!Falhas.isEmpty())
        MessageBox(Form, Format(QStringLiteral("Não foi possível abrir os registros: %s."), {Falhas.join(", ")}),
                   TMsgIcon::Warning);
}

void ExibirArquivoTXT(QWidget* owner, const QString& Caption, const QString& FileName)
{
    // A local modal dialog; the layout, memo and buttons are its children and go with it when the
    // function returns.
    QDialog tela(owner);
    tela.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    tela.setWindowTitle(Caption);
    tela.resize(500, 300);
    auto* l = new QVBoxLayout(&tela);
    auto* memo = new QPlainTextEdit(&tela);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFile f(FileName);
    // A file that cannot be opened leaves the viewer empty, with no error shown. The bytes are
    // decoded as Windows-1252.
    if (f.open(QIODevice::ReadOnly))
        memo->setPlainText(Win1252::decode(f.readAll()));
    l->addWidget(memo);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok, &tela);
    botoes->setFixedHeight(35);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &tela, &QDialog::accept);
    l->addWidget(botoes);
    // Blocks until OK or the close button.
    tela.exec();
}

} // namespace paginassped
