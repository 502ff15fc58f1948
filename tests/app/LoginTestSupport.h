#pragma once
// The demo login (admin/admin) on a main window that FormCreate has set up, as a user types it.
#include "app/UAcesso.h"
#include "app/uFrmSPED.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace shelltest {

inline ::testing::AssertionResult Entrar(TFrmSPED* janela)
{
    TFrmAcesso acesso(janela);
    acesso.edtUsuario->setText("admin");
    acesso.edtSenha->setText("admin");
    if (acesso.ValidarAcesso())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the demo login was refused";
}

} // namespace shelltest
