#pragma once
// The progress window of one long operation of the data modules: created, reset and shown on construction,
// freed and its global cleared on destruction, also when the operation fails.
#include "app_common/uFrmProgresso.h"

class TJanelaProgresso {
public:
    TJanelaProgresso() : FAnterior(FrmProgresso)
    {
        FrmProgresso = new TFrmProgresso();
        FrmProgresso->Iniciar();
        FrmProgresso->show();
    }
    ~TJanelaProgresso()
    {
        delete FrmProgresso;
        FrmProgresso = FAnterior;
    }
    TJanelaProgresso(const TJanelaProgresso&) = delete;
    TJanelaProgresso& operator=(const TJanelaProgresso&) = delete;

private:
    TFrmProgresso* FAnterior;
};
