#pragma once
// Login dialog: checks a user name and password against the ERP's user table.
#include <QDialog>
#include <memory>

class Dataset;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrmSPED;

class TFrmAcesso : public QDialog {
public:
    // Opens the ERP connection through `owner` (a failure is reported and the dialog still opens).
    explicit TFrmAcesso(TFrmSPED* owner);
    ~TFrmAcesso() override;

    // The check of "Entrar": true (and the dialog accepted) when the user and password are valid.
    bool ValidarAcesso();

    QLineEdit* edtEmpresa = nullptr;
    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtSenha = nullptr;
    QPushButton* btnEntrar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QLabel* imgUsuario = nullptr;
    QLabel* imgSenha = nullptr;
    std::unique_ptr<Dataset> TblFuncionario;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void edtUsuarioEnter();
    void edtSenhaEnter();
    TFrmSPED* FOwner;
};

// The file of the test environment's pre-filled login, read from the current working folder.
extern const char* const kArquivoUsuarioPadrao;  // "Usuário padrão.txt"

// The one login dialog while it is shown.
extern TFrmAcesso* FrmAcesso;
