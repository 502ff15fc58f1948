#pragma once
// The main window: both database connections, the ini files, the current company, the keep-alive timer,
// the application-wide exception hook, the login at start-up and the list of the company's filings.
#include "app/uConexoes.h"
#include "app_common/uProgramaSPED.h"

#include <QMainWindow>
#include <exception>
#include <functional>
#include <memory>

class Connection;
class Dataset;
class TIniFile;
class TDBGrid;
class TDBNavigator;
class TCodedComboBox;
class TNullableDateEdit;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

class TFrmSPED : public QMainWindow, public IProgramaSPED {
public:
    // `pastaPrograma`: the folder of the ini files; empty means the executable's folder.
    explicit TFrmSPED(const QString& pastaPrograma = QString(), QWidget* parent = nullptr);
    ~TFrmSPED() override;

    // The whole start-up: FormCreate, the login and the list. A failure is shown and gives false (the program
    // then ends); a cancelled login gives false without a message. The window is not shown here.
    bool Iniciar();

    // Start-up steps, also run one by one by tests.
    // ini files, company id, connection settings, SPED database opened and brought up to date (raises on failure)
    void FormCreate();
    bool ExecutarLogin();  // the login dialog, modal; true when confirmed
    void AposLogin();      // status bar and the list of filings

    // ERP connection opening (done by the login dialog): settings of DadosDB, TblEmpresa2, timer started.
    void AbrirConexaoERP();

    // Keep-alive
    void GravarOciosidadeERP(const QString& Valor);
    void GravarOciosidadeSped(const QString& Valor);
    void _Conectar();
    void OciosidadeTimer();

    // The application-wide exception hook.
    void EventoException(QWidget* sender, const std::exception& E);

    // Filing list
    void AplicarFiltros(bool FocarGrade);
    void AdicionarFiltro(const QString& Clausula);
    static QString MontarPadraoLike(const QString& Texto, int Tamanho);

    // Commands of the buttons
    void btnVisualizarClick();
    void btnEditarClick();
    void btnExcluirClick();
    void btnEFDFiscalClick();
    void btnEFDContribuicoesClick();
    void pBtnSPEDFiscalTXTClick();
    void pbtnRecalculoSPEDClick();

    // The running program, as the stores, editors and import see it.
    QWidget* Janela() override { return this; }
    Connection& ConexaoSped() override { return *dbSped; }
    Connection& ConexaoERP() override { return *dbQuorda; }
    int EmpresaControle() const override { return FImpresaControle; }
    Dataset& EmpresaERP() override { return *TblEmpresa2; }
    Dataset& ProdutoERP() override { return *TblProduto; }
    Dataset& ConsultaERP() override { return *qryConsulta; }
    Dataset& ListaArquivos() override { return *qryRegistro0000; }
    TIniFile& INI() const override { return *FINI; }
    QString PastaPrograma() const override { return FPastaPrograma; }
    void Conectar() override { _Conectar(); }
    QString PainelStatus(int painel) const;

    // Members the rest of the program reaches through FrmSPED.
    std::unique_ptr<Connection> dbQuorda;
    std::unique_ptr<Connection> dbSped;
    std::unique_ptr<Dataset> TblEmpresa2;
    std::unique_ptr<Dataset> TblProduto;
    std::unique_ptr<Dataset> qryConsulta;
    std::unique_ptr<Dataset> qryConsulta3;
    std::unique_ptr<Dataset> qryOciosidadeQuorda;
    std::unique_ptr<Dataset> qryOciosidadeSped;
    std::unique_ptr<Dataset> qryRegistro0000;
    std::unique_ptr<TIniFile> IniFile;
    TAcessoDB DadosDB;
    int FImpresaControle = 0;
    QTimer* Ociosidade = nullptr;

    // Window controls
    TDBGrid* dbgSPED = nullptr;
    TDBNavigator* dbnPessoa = nullptr;
    QLineEdit* edtFilterID = nullptr;
    TCodedComboBox* dbcFilterTipoEscrituracao = nullptr;
    TCodedComboBox* dbcFilterSituacaoEsp = nullptr;
    TNullableDateEdit* dtpFilterDtInicial = nullptr;
    TNullableDateEdit* dtpFilterDtFinal = nullptr;
    TCodedComboBox* cbFilterFinalidade = nullptr;
    TCodedComboBox* cbFilterPerfil = nullptr;
    QLineEdit* edtFilterCNPJ = nullptr;
    QLineEdit* edtFilterEmpresa = nullptr;
    QToolButton* btnVisualizar = nullptr;
    QToolButton* btnEditar = nullptr;
    QToolButton* btnEFDContribuicoes = nullptr;
    QToolButton* btnEFDFiscal = nullptr;
    QToolButton* pBtnSPEDFiscalTXT = nullptr;
    QToolButton* pbtnRecalculoSPED = nullptr;
    QToolButton* btnExcluir = nullptr;
    QToolButton* btnFechar = nullptr;

private:
    class ListaLink;
    class FiltroEventos;
    void CriarControles();
    void CriarDados();
    void GravarOciosidade(Connection& conexao, Dataset& consulta, const QString& Valor);
    // Reopens the links the server dropped; the message of a reopen that failed, that of the link to database
    // `banco` first; empty when every link is up.
    QString ReabrirConexoesPerdidas(const QString& banco = QString());
    // The one box of a lost connection, naming the database that was met (`perda`, when known) and the server's
    // words, or telling `perda`'s own message where it has one to tell (ELostConnectionTold); `falhaReabrir` the
    // message of a reopen that failed.
    void AvisarQuedaConexao(const class EDBEngineError* perda, const QString& falhaReabrir = QString());
    static QString TextoQuedaConexao(const class EDBEngineError* perda, const QString& falhaReabrir);
    void dsSPEDFiscalStateChange();
    void dbgSPEDCalcCellColors(const class TDBGridRow& row, bool selected, bool focused, struct TCellStyle& style);
    int TipoAtual() const;  // SPEDTipo of the current row; -1 without one
    // Runs a command on the list's filing; when it finds the filing deleted by another user (the handler tells it),
    // the list is read again first.
    void NoArquivoDaLista(const std::function<void()>& Comando);
    void FiltroEntrou();
    void FiltroEnter();

    QString FPastaPrograma;
    std::unique_ptr<TIniFile> FINI;
    std::unique_ptr<ListaLink> FListaLink;
    std::unique_ptr<FiltroEventos> FFiltroEventos;
    QLabel* FPaineis[5] = {};
    bool FQuedaPerguntada = false;  // the link watch asked about a server out of reach, and was told not to retry
    std::function<void(QWidget*, const std::exception&)> FHandlerAnterior;
};

// The one main window; null before it is created and after it is destroyed.
extern TFrmSPED* FrmSPED;

// Date and time as the keep-alive row stores it ("dd/mm/yyyy hh:nn:ss").
QString AgoraComoTexto();
