#pragma once
// The EFD ICMS/IPI filing editor: one stored filing (the filtered row of Tbl0000 and every register under it)
// block by block and register by register; the register buttons add, change and delete rows through the edit
// dialogs; "Salvar arquivo" writes the TXT file. The opener filters Tbl0000 to the filing and, in edit mode,
// puts it into edit; ModoVisualizacao() gives the view mode.
#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class Dataset;
class TArquivoSpeedFiscalICMS;
class TDBGrid;
class TDMSPEDFiscal;
class TDMSPEDFiscal2;
class QPushButton;
class QTabWidget;
class QWidget;
struct TAbaRegistro;

class TFrmArquivoSpeedFiscalICMS : public QDialog {
public:
    // `pastaPrograma`: the folder the TXT output goes under; empty means the executable's folder.
    TFrmArquivoSpeedFiscalICMS(TDMSPEDFiscal& dm, TDMSPEDFiscal2& dm2, QWidget* owner = nullptr,
                               const QString& pastaPrograma = QString());
    ~TFrmArquivoSpeedFiscalICMS() override;

    // View mode: "Salvar arquivo" and "Cancel" hidden, "&Fechar" shown.
    void ModoVisualizacao();

    // Register handlers of one register ("0150", "C100" ...).
    void Adicionar(const QString& codigo);
    void Editar(const QString& codigo);
    void Excluir(const QString& codigo);

    void btnOkClick();      // writes the TXT file, shows it and closes with mrOk
    void btnCancelClick();  // discard question
    void btnFecharClick();

    // Controls by register code, for the shell and the tests.
    TDBGrid* Grade(const QString& codigo) const { return FGrades.value(codigo.toUpper()); }
    QPushButton* Botao(const QString& codigo, const QString& acao) const;  // "Adicionar", "Editar", "Excluir"
    QTabWidget* pgcSPEDFiscal = nullptr;
    QWidget* TabRegistroK = nullptr;
    bool BlocoKVisivel() const;

    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnFechar = nullptr;
    QWidget* pnlMsg = nullptr;

protected:
    void showEvent(QShowEvent* event) override;  // FormShow
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Montar();
    void FormCreate();
    QWidget* MontarAbaRegistro(const TAbaRegistro& aba);
    QWidget* MontarLista(const TAbaRegistro& aba);
    QWidget* MontarCamposArquivo(const TAbaRegistro& aba);
    Dataset* DataSetDe(int modulo, const QString& nome) const;
    QStringList RegistrosForaDoArquivo() const;
    void Executar(const QString& codigo, bool inserir);

    TDMSPEDFiscal& FDm;
    TDMSPEDFiscal2& FDm2;
    QString FPastaPrograma;
    std::unique_ptr<TArquivoSpeedFiscalICMS> FArquivo;
    class QLabel* FLblProgresso[5] = {};
    QMap<QString, TDBGrid*> FGrades;
    QMap<QString, QPushButton*> FBotoes;
    QList<QPair<TDBGrid*, QString>> FGradesPendentes;  // grids whose columns come from their dataset's fields
};
