#pragma once
// The EFD ICMS/IPI generation dialog: period, purpose, profile, IPI period, C170 for exits, inventory and the
// three options kept in "QuordaEFD.ini" [SPED Fiscal].
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCodedComboBox;
class TIniFile;
class TNullableDateEdit;

class TFrmSPEDFiscalGeracao : public QDialog {
public:
    explicit TFrmSPEDFiscalGeracao(QWidget* parent = nullptr);
    ~TFrmSPEDFiscalGeracao() override;

    TIniFile* INI() const { return FINI; }
    void SetINI(TIniFile* ini) { FINI = ini; }

    void FormShow();
    void dbdDataInicialExit();
    void pnbConfirmarClick();
    void done(int r) override;  // FormClose

    TNullableDateEdit* dbdDataInicial = nullptr;
    TNullableDateEdit* dbdDataFinal = nullptr;
    QComboBox* cbxFinalidade = nullptr;
    QComboBox* cbxPerfil = nullptr;
    QComboBox* cbxPeriodoApuracaoIPI = nullptr;
    TCodedComboBox* dbcInventario = nullptr;
    QCheckBox* CkbRecalcularBaseNota = nullptr;
    QCheckBox* ckbCupomFiscal = nullptr;
    QCheckBox* cbxGerarC170 = nullptr;
    QCheckBox* ckbCupomSATConsolidado = nullptr;
    QGroupBox* gbICMSRecolher = nullptr;
    TNullableDateEdit* dtpDT_VCTO = nullptr;
    QLineEdit* edtCOD_REC = nullptr;
    QPlainTextEdit* mmTXT_COMPL = nullptr;
    QPushButton* pnbConfirmar = nullptr;
    QPushButton* pnbCancelar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TIniFile* FINI = nullptr;
};

// The dialog of the running generate command; null otherwise.
extern TFrmSPEDFiscalGeracao* FrmSPEDFiscalGeracao;
