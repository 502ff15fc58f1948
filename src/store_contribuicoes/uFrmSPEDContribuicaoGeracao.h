/*
 * Declares the dialog together with its handlers and widget pointers, which the constructor fills
 * and which the dialog owns as their Qt parent. The INI object is borrowed: SetINI only stores the
 * pointer, and the default destructor never deletes it.
 */
#pragma once
// The EFD Contribuições generation dialog: period, special situation, bookkeeping type, the 0110 choices, the
// IPI period and the two coupon options kept in "QuordaEFD.ini" [SPED Fiscal Contribuicao].
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TCodedComboBox;
class TIniFile;
class TNullableDateEdit;

class TFrmSPEDContribuicaoGeracao : public QDialog {
public:
    explicit TFrmSPEDContribuicaoGeracao(QWidget* parent = nullptr);
    ~TFrmSPEDContribuicaoGeracao() override;

    // Set before showing the dialog, because FormShow reads the object when the dialog is shown
    // and done writes to it on close; null turns both off.
    TIniFile* INI() const { return FINI; }
    void SetINI(TIniFile* ini) { FINI = ini; }

    void FormShow();
    void dtpInicialExit();
    void dbcTipoEscrituracaoChange();
    void pnbConfirmarClick();
    void done(int r) override;  // FormClose

    // Public and null until the constructor creates them; callers can read the chosen values from
    // these after the dialog is accepted.
    TNullableDateEdit* dtpInicial = nullptr;
    TNullableDateEdit* dtpFinal = nullptr;
    TCodedComboBox* dbcSituacaoEspecial = nullptr;
    TCodedComboBox* dbcTipoEscrituracao = nullptr;
    QLineEdit* dbedtNUM_REC_ANTERIOR = nullptr;
    TCodedComboBox* dbcIND_ESCRI = nullptr;
    TCodedComboBox* dbcRegistro0110COD_INC_TRIB = nullptr;
    TCodedComboBox* dbcRegistro0110IND_APRO_CRE = nullptr;
    TCodedComboBox* dbcRegistro0110COD_TIPO_CON = nullptr;
    TCodedComboBox* dbcRegistro0110IND_REG_CUM = nullptr;
    QComboBox* cbxPeriodoApuracaoIPI = nullptr;
    QCheckBox* ckbCupomFiscal = nullptr;
    QCheckBox* ckbCupomSATConsolidado = nullptr;
    QPushButton* pnbConfirmar = nullptr;
    QPushButton* pnbCancelar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TIniFile* FINI = nullptr;
};
