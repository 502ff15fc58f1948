#pragma once
// The EFD Contribuições filing editor: one stored filing (the filtered row of Tbl0000 and every register under
// it) block by block and register by register. The register buttons add, change and delete rows through the
// edit dialogs, straight into the SPED database; the filing row itself is written only by "Salvar arquivo" and
// its pending changes are dropped by "Cancel". The opener filters Tbl0000 to the filing and, in edit mode, puts
// it into edit; ModoVisualizacao() gives the view mode.
#include <QDialog>
#include <QMap>
#include <QString>
#include <memory>

class Dataset;
class TArquivoSpeedFiscalPISCOFINS;
class TCodedComboBox;
class TDBEdit;
class TDBGrid;
class TDMSPEDPISCOFINS;
class TNullableDateEdit;
class QPushButton;
class QTabWidget;
class QWidget;
struct TAbaRegistroPC;

class TFrmArquivoSpeedFiscalPISCOFINS : public QDialog {
public:
    // `pastaPrograma`: the folder the TXT output goes under; empty means the executable's folder.
    TFrmArquivoSpeedFiscalPISCOFINS(TDMSPEDPISCOFINS& dm, QWidget* owner = nullptr,
                                    const QString& pastaPrograma = QString());
    ~TFrmArquivoSpeedFiscalPISCOFINS() override;

    // Enables or disables the period, special situation, bookkeeping type and receipt number.
    void HabilitaSpedFiscal(bool Habilita);
    // View mode: "Salvar arquivo" and "Cancel" hidden, "&Fechar" shown, the header controls disabled.
    void ModoVisualizacao();

    // Register handlers of one register ("0140", "C100" ...).
    void Adicionar(const QString& codigo);
    void Editar(const QString& codigo);
    void Excluir(const QString& codigo);

    void btnOkClick();      // writes the TXT file, shows it and closes with mrOk
    void btnCancelClick();  // discard question
    void btnFecharClick();
    void dbcTipoEscrituracaoChange();

    // Controls by register code, for the shell and the tests.
    TDBGrid* Grade(const QString& codigo) const { return FGrades.value(codigo.toUpper()); }
    QPushButton* Botao(const QString& codigo, const QString& acao) const;  // "Adicionar", "Editar", "Excluir"

    QTabWidget* pgcSpedFiscal = nullptr;
    TDBEdit* dbedtRegistro0000Id = nullptr;
    TNullableDateEdit* dtpInicial = nullptr;
    TNullableDateEdit* dtpFinal = nullptr;
    TCodedComboBox* dbcSituacaoEspecial = nullptr;
    TCodedComboBox* dbcTipoEscrituracao = nullptr;
    TDBEdit* dbedtNUM_REC_ANTERIOR = nullptr;
    TDBEdit* dbedtDATACADASTRO = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnFechar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void Montar();
    QWidget* MontarAbaRegistro(const TAbaRegistroPC& aba);
    QWidget* MontarLista(const TAbaRegistroPC& aba);
    QWidget* MontarCamposArquivo(const TAbaRegistroPC& aba);
    void AbrirCadastro(const QString& codigo, bool inserir);
    void ExcluirRegistro(Dataset* ds, const QString& codigo);
    void TrazerParaFrente(QWidget* controle);
    void AplicarTipoEscrituracao(bool limpar);

    TDMSPEDPISCOFINS& FDm;
    QString FPastaPrograma;
    std::unique_ptr<TArquivoSpeedFiscalPISCOFINS> FArquivo;
    QMap<QString, TDBGrid*> FGrades;
    QMap<QString, QPushButton*> FBotoes;
};
