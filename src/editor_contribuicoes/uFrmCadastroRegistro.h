#pragma once
// The edit dialogs of the EFD Contribuições editor: one dialog class over a table of members, one member per
// register, described with the same member types as the EFD ICMS/IPI dialogs. The dialog edits the row the
// editor put into insert or edit and never posts: "Salvar " tests the required fields in order, runs the
// member's duplicate check and ends with mrOk; "Cancel"/Esc ask before ending with mrCancel. Twelve members keep
// a tax value at rate x base / 100 while the user types.
#include "editor_common/uFrmCadastroBase.h"

class TDMSPEDPISCOFINS;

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

class TFrmCadastroRegistro : public TFrmCadastroBase {
public:
    TFrmCadastroRegistro(const TMembroCadastro& membro, TDMSPEDPISCOFINS& dm, QWidget* owner = nullptr);

protected:
    void ParametrosDuplicidade(Dataset& q, const TDuplicidade& dup) override;

private:
    void LigarMaiusculasUF();
    void LigarCalculadoras();
    void Calcular(const TCalculadora& c);
};

// The dataset of a member in the module; raises when the module has none of that name.
Dataset* DataSetDoMembro(const TMembroCadastro& membro, TDMSPEDPISCOFINS& dm);
