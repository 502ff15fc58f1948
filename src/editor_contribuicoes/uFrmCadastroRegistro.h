#pragma once
// The edit dialogs of the EFD Contribuições editor: one dialog class over a table of members, one member per
// register, described with the same member types as the EFD ICMS/IPI dialogs. The dialog edits the row the
// editor put into insert or edit and never posts: "Salvar " tests the required fields in order, runs the
// member's duplicate check and ends with mrOk; "Cancel"/Esc ask before ending with mrCancel. Twelve members keep
// a tax value at rate x base / 100 while the user types.
#include "editor_icms_ipi/uFrmCadastroICMSRegistro.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

class Connection;
class Dataset;
class TDMSPEDPISCOFINS;
class TDBEdit;
class QPushButton;

// The members of every register, and one by code ("0140", "C100"); null when the register has none.
const std::vector<std::unique_ptr<TMembroCadastro>>& MembrosCadastroPISCOFINS();
const TMembroCadastro* MembroCadastroPISCOFINS(const QString& codigo);

// The layout's table of credit bases (codes 01 to 18), each shown as "code - description".
extern const TItensCodigo kNatBcCred;

// A value kept at rate x base / 100 while the user types into the base or the rate (and, with PeloValor, into
// the value itself).
struct TCalculadora {
    const char* Codigo;
    const char* Aliquota;
    const char* Base;
    const char* Valor;
    bool PeloValor;
};
const std::vector<TCalculadora>& Calculadoras();

// A number as the user types it under the program's settings (decimal comma, no grouping); anything else is 0.
double LerNumeroDigitado(const QString& texto);

class TFrmCadastroRegistro : public QDialog {
public:
    TFrmCadastroRegistro(const TMembroCadastro& membro, TDMSPEDPISCOFINS& dm, QWidget* owner = nullptr);
    ~TFrmCadastroRegistro() override;  // FormDestroy: closes the unit list

    const TMembroCadastro& Membro() const { return FMembro; }
    Dataset* DataSet() const { return FDataSet; }
    // The control bound to a column (names compare without case); null when none.
    QWidget* Controle(const QString& coluna) const;
    TDBEdit* edtId() const { return FEdtId; }

    void btnOkClick();      // tests, duplicate check, mrOk
    void btnCancelClick();  // discard question

    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Montar();
    void LigarCalculadoras();
    void Calcular(const TCalculadora& c);
    bool Vazio(const TCampoCadastro& campo, QWidget* controle) const;
    void VerificarDuplicidade();

    const TMembroCadastro& FMembro;
    Dataset* FDataSet = nullptr;
    Connection* FSped = nullptr;
    Connection* FErp = nullptr;
    std::unique_ptr<Dataset> FLista;
    TDBEdit* FEdtId = nullptr;
    QList<QPair<QString, QWidget*>> FControles;
};

// The dataset of a member in the module; raises when the module has none of that name.
Dataset* DataSetDoMembro(const TMembroCadastro& membro, TDMSPEDPISCOFINS& dm);
