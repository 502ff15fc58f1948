#pragma once
// The edit dialogs of the EFD ICMS/IPI editor: the shared register dialog over the two data modules, one member
// per register.
#include "editor_common/uFrmCadastroBase.h"

class TDMSPEDFiscal;
class TDMSPEDFiscal2;

// Members of every register, and one by code ("0150", "C100"); null when the register has none.
const std::vector<std::unique_ptr<TMembroCadastro>>& MembrosCadastroICMS();
const TMembroCadastro* MembroCadastroICMS(const QString& codigo);

class TFrmCadastroICMSRegistro : public TFrmCadastroBase {
public:
    TFrmCadastroICMSRegistro(const TMembroCadastro& membro, TDMSPEDFiscal& dm, TDMSPEDFiscal2& dm2,
                             QWidget* owner = nullptr);

protected:
    void ParametrosDuplicidade(Dataset& q, const TDuplicidade& dup) override;
};

// The dataset of a member in the modules; raises when the module has none of that name.
Dataset* DataSetDoMembro(const TMembroCadastro& membro, TDMSPEDFiscal& dm, TDMSPEDFiscal2& dm2);
