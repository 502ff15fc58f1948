#pragma once
// The register edit dialogs of both filing kinds: one dialog driven by a table of members, one member per register
// (caption, dataset, required fields in their test order with their messages, further columns, coded lists, framed
// groups, duplicate check, lookup list). The dialog edits the row the editor put into insert or edit; it never
// posts: "Salvar " tests and ends with mrOk, "Cancel"/Esc ask before ending with mrCancel.
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class Connection;
class Dataset;
namespace conferencia {
class Leiaute;
}
class TDBEdit;
class TFieldDataLink;
class QPushButton;

using TItensCodigo = QList<QPair<QString, QString>>;  // shown text, stored code

enum class TTipoControle { Texto, Codificado, Data, Memo, Lookup };

// How "Salvar " reads a required field.
enum class TLeitura {
    Texto,             // the shown text must not be empty (nothing trimmed)
    CodigoArmazenado,  // the code of the shown item must not be empty
    NumeroPositivo,    // the text read as a number (not a number: 0) must be greater than 0
    TextoAparado,      // the text without surrounding blanks and control characters must not be empty
};

// Where a required field is asked: a rule on the row, and the columns it reads, whose changes move the field's mark.
// No rule: always asked.
struct TExigencia {
    std::function<bool(Dataset&)> Regra;
    QStringList Colunas;
};

// The rules the member tables share: a coupon that is not cancelled (COD_SIT other than "02"), and a document whose
// line carries its participant (COD_MOD, COD_SIT; an NFC-e and a cancelled, denied or voided document carry none).
bool NaoCancelado(Dataset& ds);
bool ParticipanteExigido(Dataset& ds);

struct TCampoCadastro {
    QString Coluna;
    TTipoControle Tipo = TTipoControle::Texto;
    QString Mensagem;  // empty: not required
    TLeitura Leitura = TLeitura::Texto;
    const TItensCodigo* Itens = nullptr;
    bool SomenteLeitura = false;
    int TamanhoMaximo = 0;
    QString Grupo;             // caption of the framed group holding the control; empty: none
    TExigencia Exigencia;      // a required field tested only where its rule holds for the row
    bool AceitaDigitado = false;  // a coded list that also takes typed text, stored as typed
    QStringList CodigosAceitos;   // what the typed text may be: the layout's codes of the column
    // Where the file writes the column, when not as the member's register and the column's name: a child register
    // kept on the row (E110 in the E100 dialog), the layout's name of the field ("QTD" for "Quantidade"). A column
    // named after its register ("C178_VL_UNID") says it itself.
    QString RegistroNoArquivo;
    QString CampoNoArquivo;
    // How the file writes the number when it holds none, which the dialog shows alike: zero as the empty field too;
    // NULL as zero.
    bool ZeroEmBranco = false;
    bool NuloComoZero = false;
};

struct TDuplicidade {
    QStringList Sql;      // lines; parameters :Registro0000Id and the columns below
    QStringList Colunas;  // tested columns, in parameter order (text edits or date pickers)
    bool Maiusculas = false;  // the text goes in upper case
    QString Mensagem;     // "... (Id %d)"
};

struct TListaLookup {
    QStringList Sql;     // on the ERP connection
    QString Chave;       // column stored
    QString Exibida;     // column shown
};

struct TMembroCadastro {
    QString Codigo;
    QString Caption;
    int Modulo = 1;       // 1: DMSPEDFiscal, 2: DMSPEDFiscal2
    QString DataSet;      // dataset name in the module
    QString ColunaId;
    std::vector<TCampoCadastro> Campos;  // required ones first, in test order, then the further columns
    std::unique_ptr<TDuplicidade> Duplicidade;
    std::unique_ptr<TListaLookup> Lookup;
};

// A number as the user types it into a field (NumeroDigitado: decimal comma, dots between the thousands); anything
// else is 0.
double LerNumeroDigitado(const QString& texto);

// The dataset a module found for a member; raises when it found none.
Dataset* DataSetEncontrado(Dataset* ds, const TMembroCadastro& membro);

class TFrmCadastroBase : public QDialog {
public:
    ~TFrmCadastroBase() override;  // FormDestroy: closes the lookup list

    const TMembroCadastro& Membro() const { return FMembro; }
    Dataset* DataSet() const { return FDataSet; }
    // The control bound to a column (names compare without case); null when none.
    QWidget* Controle(const QString& coluna) const;
    TDBEdit* edtId() const { return FEdtId; }
    // The row being edited as messages name it: "Registro C100 (código 12)" or "Registro C100 (linha nova)".
    QString LinhaAtual() const;

    void btnOkClick();      // tests, duplicate check, mrOk
    void btnCancelClick();  // discard question

    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // What each filing kind names its own way.
    struct TNomes {
        QString Form;           // object name prefix of the dialog
        QString Lista;          // name of the lookup list dataset
        QString PrefixoLookup;  // object name prefix of the lookup control
        const conferencia::Leiaute* Leiaute = nullptr;  // the file's layout: the decimals its number fields show
    };
    TFrmCadastroBase(const TMembroCadastro& membro, Dataset* dataSet, Connection* sped, Connection* erp,
                     const TNomes& nomes, QWidget* owner);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Binds the parameters of the member's duplicate check from the row and the controls.
    virtual void ParametrosDuplicidade(Dataset& q, const TDuplicidade& dup) = 0;
    // What a column's control shows as a duplicate check reads it: a text edit's text, the code of a coded
    // list's item; the stored value for any other control.
    QString TextoDaColuna(const QString& coluna) const;

    const TMembroCadastro& FMembro;
    Dataset* FDataSet = nullptr;
    TDBEdit* FEdtId = nullptr;

private:
    void Montar(const TNomes& nomes);
    bool Vazio(const TCampoCadastro& campo, QWidget* controle) const;
    void ConferirCodigoDigitado(const TCampoCadastro& campo, QWidget* controle) const;
    void VerificarDuplicidade();
    // A value typed into one of the dialog's controls that the row refuses is named in Portuguese.
    void TratarErro(QWidget* sender, const std::exception& e);

    Connection* FSped = nullptr;
    Connection* FErp = nullptr;
    std::unique_ptr<Dataset> FLista;
    QList<QPair<QString, QWidget*>> FControles;
    std::vector<std::unique_ptr<TFieldDataLink>> FMarcas;  // keep the marks of the fields asked by a rule with the row
    std::function<void(QWidget*, const std::exception&)> FTratadorAnterior;
};
