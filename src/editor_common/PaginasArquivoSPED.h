#pragma once
// The pieces both filing editors build their register pages and bottom buttons from: the register grid, its
// frame title, the Adicionar/Editar/Excluir row, the Salvar arquivo/Cancel/Fechar row, and the opening of the
// register datasets before the form is shown.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Dataset;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TDBGrid;

namespace paginassped {

// "[ <register caption> ]" (a leading "[" of the caption dropped), "[ Registro <code> ]" without a caption, and
// the fixed title of the 9900 list.
QString TituloDoQuadro(const QString& Codigo, const QString* Legenda);

// A read-only, single-row-selection grid named "dbgRegistro<code>".
TDBGrid* NovaGradeRegistro(QWidget* Pai, const QString& Codigo);
// A grid column's width in characters: the field's name with a margin, and never narrower than the date or
// date and time the field shows.
int LarguraDaColuna(Dataset& Tabela, const QString& Campo);
// Selected row red when focused, navy when not; every other row black on white.
void PintarSelecao(TDBGrid& Grade);

// The Adicionar/Editar/Excluir buttons of a register ("btnReg<code><action>"), kept in Botoes under
// "<CODE>/<action>"; a click runs that action's handler with the code through the form's error handler.
using TAcaoRegistro = std::function<void(const QString& Codigo)>;
QHBoxLayout* MontarBotoesRegistro(QWidget* Form, QWidget* Pai, const QString& Codigo,
                                  QMap<QString, QPushButton*>& Botoes, const TAcaoRegistro& Adicionar,
                                  const TAcaoRegistro& Editar, const TAcaoRegistro& Excluir);

// The bottom row: "Salvar arquivo" (btnOk), "Cancel" (btnCancel) and the hidden "&Fechar" (btnFechar).
struct TBotoesRodape {
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Fechar = nullptr;
};
QHBoxLayout* MontarRodape(QWidget* Form, TBotoesRodape& Botoes, const std::function<void()>& OkClick,
                          const std::function<void()>& CancelClick, const std::function<void()>& FecharClick);

// A row is added under the current row of its register's master (a C170 under the current C100). With no such row
// it would be stored without its parent's key, never shown again nor written: the add is refused, naming the
// register to choose first. `Automatico`: a parent the add creates itself when missing (block C's opener); its
// own master is asked for instead.
void ExigirRegistroPai(Dataset& Registro, const QString& Codigo, const Dataset* Automatico = nullptr);

// Told after "o registro foi excluído por outro usuário." when the row an add hangs from, or the row an edit
// changes, turned out deleted as its lists were read again.
inline constexpr char kNadaIncluido[] = "Nada foi incluído.";
inline constexpr char kNadaAlterado[] = "Nada foi alterado.";

// Shows the dialog of a register's add or edit (its controls bound to the row of `Registro` being added or changed)
// until that row is stored or the user gives up, which cancels it. A row the database refuses is told and the
// dialog comes back on it, nothing typed lost; a row another user deleted is given up, its list read again by
// `Reler` (the row drops out of it) and then told. After an add the new row is the current one, wherever the list
// holds it. True when the row was stored.
bool GravarPeloDialogo(QWidget* Form, QDialog& Dialogo, Dataset& Registro, const QString& Codigo,
                       const std::function<void()>& Reler);

// Opens Tbl0000 and then the register datasets from last to first (the modules list children before parents);
// one that cannot be opened stays closed. Returns the names of those.
QStringList AbrirRegistros(Dataset* Tbl0000, const std::vector<Dataset*>& Registros);
// Names the datasets that could not be opened, so an empty list is never mistaken for a register without rows.
void AvisarRegistrosNaoAbertos(QWidget* Form, const QStringList& Falhas);

// The TXT viewer: the file's lines, read-only, with an OK button.
void ExibirArquivoTXT(QWidget* owner, const QString& Caption, const QString& FileName);

} // namespace paginassped
