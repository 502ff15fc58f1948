#pragma once
// The inventory dialog of the EFD ICMS/IPI generation: the inventory date and its reason.
#include "platform/core/TDateTime.h"

#include <QDialog>

class QPushButton;
class TCodedComboBox;
class TNullableDateEdit;

class TFrmInventario : public QDialog {
public:
    explicit TFrmInventario(QWidget* parent = nullptr);

    void pnbConfirmarClick();

    // The period on the generation dialog: the inventory may not be dated after its end and, at the end of a period
    // (MOT_INV 01), is presented no later than the second month after its date.
    TDateTime DataInicialApuracao;
    TDateTime DataFinalApuracao;
    // The first day a version of the EFD ICMS/IPI layout covers (TDMSPEDFiscal::InicioDoLeiaute): no file presents an
    // inventory more than two months before it.
    TDateTime InicioDoLeiaute;

    TNullableDateEdit* dtpDataFinal = nullptr;
    TCodedComboBox* dbcMotivoInventario = nullptr;
    QPushButton* pnbConfirmar = nullptr;
    QPushButton* pnbCancelar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The dialog while it is shown; null otherwise.
extern TFrmInventario* FrmInventario;

// Enter moves to the next control instead of closing the dialog (both generation dialogs).
bool EnterComoTab(QWidget* dialogo, QObject* watched, QEvent* event);

// The refusal of a period that starts before `primeiro`, the first day a version of the layout of `arquivo` covers
// (both generation dialogs); empty when one covers it.
QString PeriodoForaDoLeiaute(const QString& arquivo, TDateTime inicio, TDateTime primeiro);
