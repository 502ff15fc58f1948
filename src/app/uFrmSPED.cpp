/*
 * The main window owns both database connections, the datasets on them, the filing list with its
 * filter row and grid, the command buttons and a five-second keep-alive timer. The constructor
 * builds the data objects, then the controls, then installs the window's exception handler.
 * Iniciar then runs, in order, FormCreate (which reads the ini files and opens and updates the
 * SPED database), the login dialog and AposLogin (status bar and list). Each timer tick stamps a
 * PARAMETRO row on each connection and reopens links that fail. EventoException reopens dropped
 * links before telling the user of a loss in one box. Commands hand over to the editors, the
 * generators and the ECF import; a filing deleted meanwhile refreshes the list.
 */
#include "app/uFrmSPED.h"

#include "app/UAcesso.h"
#include "app/uAtualizacaoBanco.h"
#include "app/uExclusaoArquivo.h"
#include "app_common/uReservaEscrituracao.h"
#include "app_common/uRotinas.h"
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINSComandos.h"
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMSComandos.h"
#include "import_ecf/ImportacaoECF.h"
#include "platform/core/Format.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "platform/data/IniFile.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_contribuicoes/GeracaoEFDContribuicoesComando.h"
#include "store_contribuicoes/RecalculoBlocoMComando.h"
#include "store_icms_ipi/GeracaoEFDFiscalComando.h"
#include "store_icms_ipi/GeracaoEFDFiscalRecalculo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Global pointer to the window. The constructor sets it; the destructor clears it only while it
// still points to that window.
TFrmSPED* FrmSPED = nullptr;

namespace {
const char* const kQuedaConexaoTitulo = "Perda de conexão com o banco de dados";
// The link could not be made again: the reason, with what to do, is the reopen's own message.
const char* const kQuedaSemReconexao = "Houve uma queda de conexão com o banco de dados, e a conexão não pôde ser "
                                       "refeita.\n\n%s";
// Which link fell, in the server's words, once it is up again.
const char* const kQuedaDoBanco = "%s\n\nA conexão com o banco de dados \"%s\" caiu e já foi refeita.";
const char* const kMensagemServidor = "%s\n\nMensagem do servidor: %s";
// After a message that tells its own loss (a COMMIT without answer, lists left unread): the link could not be made
// again.
const char* const kSemReconexao = "%s\n\nA conexão não pôde ser refeita: %s";
// The link watch's question when the server is out of reach.
const char* const kPerguntaReabrir = "%s\n\nTentar abrir novamente?";
// The keep-alive stamp lives in the PARAMETRO row found by this description.
const char* const kOciosidade = "OCIOSIDADE";
// Counting the rows decides, in GravarOciosidade, between the UPDATE and the INSERT below.
const char* const kContaOciosidade = "SELECT COUNT( PARAMETRO_CONTROLE ) FROM PARAMETRO WHERE DESCRICAO = :DESCRICAO";
const char* const kAtualizaOciosidade = "UPDATE PARAMETRO SET VALOR_MEMO = :VALOR_MEMO WHERE DESCRICAO = :DESCRICAO";
const char* const kInsereOciosidade =
    "INSERT INTO PARAMETRO ( DESCRICAO, TIPO_VALOR, VALOR_MEMO ) VALUES( :DESCRICAO, :TIPO_VALOR, :VALOR_MEMO )";
// The timer's statement is set once on both keep-alive datasets and only updates. It relies on the
// row that GravarOciosidade makes at connect time.
const char* const kTimerOciosidade = "UPDATE PARAMETRO SET VALOR_MEMO = :VALOR WHERE DESCRICAO = :DESCRICAO";
// The company row read is always EMPRESA_CONTROLE = 1, whatever Id_Empresa the file gives. The
// LEFT JOINs keep the company even when it has no UF or municipality row.
const char* const kEmpresa =
    "SELECT E.*, U.SIGLA AS UF, M.CODIGOIBGE FROM EMPRESA E LEFT JOIN UF U ON E.UF_CONTROLE = U.UF_CONTROLE "
    "LEFT JOIN MUNICIPIO M ON E.MUNICIPIO_CONTROLE = M.MUNICIPIO_CONTROLE WHERE E.EMPRESA_CONTROLE = 1";
// AposLogin binds ID 0 to this query. The company's own list is built afterwards by AplicarFiltros
// with FImpresaControle.
const char* const kListaProjeto = "SELECT * FROM REGISTRO0000 WHERE EMPRESA_CONTROLE = :ID ORDER BY DT_INI DESC";

// TColor values are BGR.
const QColor kVermelho(0xFF, 0x00, 0x00);   // $FF
const QColor kMarinho(0x00, 0x00, 0x80);    // $800000
const QColor kCinzaClaro(0xE0, 0xE0, 0xE0); // $E0E0E0

// True only for a database engine error that the connection class reports as a lost link. Any
// other exception, including other database errors, gives false.
bool ConexaoPerdida(const std::exception& e)
{
    auto* erro = dynamic_cast<const EDBEngineError*>(&e);
    return erro && Connection::IsConnectionLost(*erro);
}

// The program's own Exception message is preferred. Other exceptions fall back to what(), read as
// UTF-8.
QString MensagemDe(const std::exception& e)
{
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}
}  // namespace

// The text written as the keep-alive stamp, at connect time and on each timer tick.
QString AgoraComoTexto()
{
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", Now());
}

// The list's data source: the view and edit buttons follow whether there is a current row.
class TFrmSPED::ListaLink : public DataLink {
public:
    // All four notifications funnel into one handler, which itself ignores any state other than
    // browse.
    explicit ListaLink(TFrmSPED* owner) : FOwner(owner) {}

protected:
    void ActiveChanged() override { FOwner->dsSPEDFiscalStateChange(); }
    void DataSetChanged() override { FOwner->dsSPEDFiscalStateChange(); }
    void DataSetScrolled() override { FOwner->dsSPEDFiscalStateChange(); }
    void StateChanged() override { FOwner->dsSPEDFiscalStateChange(); }

private:
    TFrmSPED* FOwner;
};

// Entering a filter control rebuilds the list; Enter in one rebuilds it and moves to the grid.
class TFrmSPED::FiltroEventos : public QObject {
public:
    explicit FiltroEventos(TFrmSPED* owner) : FOwner(owner) {}

protected:
    // FocusIn rebuilds the list without moving focus. Enter rebuilds it and moves focus to the
    // grid.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // A refused date is entered to be typed again: the list waits for it.
            const auto* data = dynamic_cast<TNullableDateEdit*>(watched);
            if (!(data && data->Recusado()))
                FOwner->FiltroEntrou();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                FOwner->FiltroEnter();
                // Returning true swallows Enter, so the filter control itself never receives it.
                return true;
            }
        }
        // Every other event passes on unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    TFrmSPED* FOwner;
};

// With no folder given, the executable's directory is used; both ini files are looked up there.
TFrmSPED::TFrmSPED(const QString& pastaPrograma, QWidget* parent)
    : QMainWindow(parent),
      FPastaPrograma(pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : pastaPrograma)
{
    FrmSPED = this;
    ProgramaSPED = this;
    setWindowTitle(QStringLiteral("Sped Fiscal - Quordaline"));
    setMinimumSize(1000, 700);
    // Data first: CriarControles binds the grid, the navigator and the link to qryRegistro0000,
    // which must already exist.
    CriarDados();
    CriarControles();
    // The previous handler is kept for the destructor to put back. Until then, each exception
    // reaching the hook, including those caught in the application's notify, goes through
    // EventoException.
    FHandlerAnterior = SetExceptionHandler([this](QWidget* sender, const std::exception& e) {
        EventoException(sender, e);
    });
}

TFrmSPED::~TFrmSPED()
{
    // The old handler goes back first, so an exception raised during teardown never reaches this
    // half-destroyed window.
    SetExceptionHandler(FHandlerAnterior);
    // Stopping the timer keeps a tick from touching datasets that are being released.
    if (Ociosidade)
        Ociosidade->stop();
    // FormDestroy: the company row and the list are closed before the connections go.
    dbgSPED->SetDataSet(nullptr);
    dbnPessoa->SetDataSet(nullptr);
    // The link is released before the dataset it watches.
    FListaLink.reset();
    if (TblEmpresa2)
        TblEmpresa2->Close();
    if (qryRegistro0000)
        qryRegistro0000->Close();
    // Datasets go before the connections they run on; dbQuorda and dbSped are released last.
    qryRegistro0000.reset();
    TblEmpresa2.reset();
    TblProduto.reset();
    qryConsulta.reset();
    qryConsulta3.reset();
    qryOciosidadeQuorda.reset();
    qryOciosidadeSped.reset();
    IniFile.reset();
    FINI.reset();
    dbQuorda.reset();
    dbSped.reset();
    if (FrmSPED == this)
        FrmSPED = nullptr;
    if (ProgramaSPED == this)
        ProgramaSPED = nullptr;
}

void TFrmSPED::CriarDados()
{
    // dbQuorda is not opened here; AbrirConexaoERP opens it with the ERP parameters.
    dbQuorda = std::make_unique<Connection>("dbQuorda");
    dbQuorda->AutoReconnect = true;
    // Runs on every connect, an automatic reconnect included. The company row is reopened and the
    // ERP stamp written, so TblEmpresa2 stays usable after a drop.
    dbQuorda->AfterConnect = [this](Connection&) {
        TblEmpresa2->Open();
        GravarOciosidadeERP(AgoraComoTexto());
    };
    dbSped = std::make_unique<Connection>("dbSped");
    // Only dbSped connects on demand. dbQuorda must be opened explicitly.
    dbSped->AutoConnect = true;
    dbSped->AutoReconnect = true;
    dbSped->AfterConnect = [this](Connection&) { GravarOciosidadeSped(AgoraComoTexto()); };

    TblEmpresa2 = std::make_unique<Dataset>(dbQuorda.get(), "TblEmpresa2");
    TblEmpresa2->SetSQL(kEmpresa);
    TblProduto = std::make_unique<Dataset>(dbQuorda.get(), "TblProduto");
    qryConsulta = std::make_unique<Dataset>(dbQuorda.get(), "qryConsulta");
    qryConsulta3 = std::make_unique<Dataset>(dbSped.get(), "qryConsulta3");
    qryOciosidadeQuorda = std::make_unique<Dataset>(dbQuorda.get(), "qryOciosidadeQuorda");
    qryOciosidadeQuorda->SetSQL(kTimerOciosidade);
    qryOciosidadeSped = std::make_unique<Dataset>(dbSped.get(), "qryOciosidadeSped");
    qryOciosidadeSped->SetSQL(kTimerOciosidade);
    qryRegistro0000 = std::make_unique<Dataset>(dbSped.get(), "qryRegistro0000");
    qryRegistro0000->SetSQL(kListaProjeto);
    // The key makes the bookmark survive the list's close and reopen.
    qryRegistro0000->SetUpdateTable("REGISTRO0000", "Registro0000Id");

    // The window owns the timer. AbrirConexaoERP starts it, and each tick stops it and starts it
    // again at its end.
    Ociosidade = new QTimer(this);
    Ociosidade->setInterval(5000);
    QObject::connect(Ociosidade, &QTimer::timeout, this, [this] { OciosidadeTimer(); });
}

void TFrmSPED::CriarControles()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    // Command panel on the left, each glyph above its caption.
    auto* painel = new QFrame(central);
    painel->setObjectName("PainelComandos");
    painel->setFixedWidth(150);
    auto* comandos = new QVBoxLayout(painel);
    comandos->setContentsMargins(8, 8, 8, 8);
    comandos->setSpacing(8);
    // Each button gets the object name Comando, which the style sheet targets, and is stacked in
    // the left panel.
    auto botao = [&](const QString& texto, QStyle::StandardPixmap glifo, const QString& dica = QString()) {
        auto* b = new QToolButton(painel);
        b->setObjectName("Comando");
        b->setText(texto);
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(glifo));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(56);
        comandos->addWidget(b);
        return b;
    };
    btnVisualizar = botao(QStringLiteral("&Visualizar"), QStyle::SP_FileDialogContentsView);
    btnEditar = botao(QStringLiteral("&Editar"), QStyle::SP_FileDialogDetailedView);
    btnEFDContribuicoes = botao(QStringLiteral("Gerar EFD Contribuições"), QStyle::SP_FileIcon);
    btnEFDFiscal = botao(QStringLiteral("Gerar EFD Fiscal"), QStyle::SP_FileIcon);
    pBtnSPEDFiscalTXT = botao(QStringLiteral("Importar TXT (CF)"), QStyle::SP_DialogOpenButton,
                              QStringLiteral("Importar TXT do cupom fiscal (Impressora)"));
    pbtnRecalculoSPED = botao(QStringLiteral("Recalcular SPED"), QStyle::SP_BrowserReload,
                              QStringLiteral("Recalcular blocos"));
    btnExcluir = botao(QStringLiteral("Excluir"), QStyle::SP_TrashIcon);
    // The stretch pushes Fechar to the bottom of the panel, away from the other commands.
    comandos->addStretch();
    btnFechar = botao(QStringLiteral("&Fechar"), QStyle::SP_DialogCloseButton);
    // Created hidden; nothing in the program shows them.
    btnEFDContribuicoes->setVisible(false);
    pBtnSPEDFiscalTXT->setVisible(false);
    pbtnRecalculoSPED->setVisible(false);

    // Every command runs inside Protected, so an exception goes to the exception handler instead
    // of leaving the slot. Fechar just closes the window.
    auto liga = [this](QToolButton* b, void (TFrmSPED::*acao)()) {
        QObject::connect(b, &QToolButton::clicked, this, [this, acao] { Protected(this, [&] { (this->*acao)(); }); });
    };
    liga(btnVisualizar, &TFrmSPED::btnVisualizarClick);
    liga(btnEditar, &TFrmSPED::btnEditarClick);
    liga(btnEFDContribuicoes, &TFrmSPED::btnEFDContribuicoesClick);
    liga(btnEFDFiscal, &TFrmSPED::btnEFDFiscalClick);
    liga(pBtnSPEDFiscalTXT, &TFrmSPED::pBtnSPEDFiscalTXTClick);
    liga(pbtnRecalculoSPED, &TFrmSPED::pbtnRecalculoSPEDClick);
    liga(btnExcluir, &TFrmSPED::btnExcluirClick);
    QObject::connect(btnFechar, &QToolButton::clicked, this, &QWidget::close);

    // Filter row, in tab order.
    auto* filtros = new QFrame(central);
    filtros->setObjectName("PainelFiltros");
    auto* grade = new QGridLayout(filtros);
    grade->setContentsMargins(8, 6, 8, 6);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(2);
    edtFilterID = new QLineEdit(filtros);
    edtFilterID->setMaximumWidth(90);
    dbcFilterTipoEscrituracao = new TCodedComboBox(filtros);
    // Each item pairs a caption with its code. "Nenhum" carries -1, which AplicarFiltros reads as
    // no filter.
    dbcFilterTipoEscrituracao->SetItems({{"Nenhum", "-1"}, {"Original", "0"}, {"Retificadora", "1"}});
    dbcFilterSituacaoEsp = new TCodedComboBox(filtros);
    dbcFilterSituacaoEsp->SetItems({{"Nenhum", "-1"}, {"Abertura", "0"}, {QStringLiteral("Cisão"), "1"},
                                    {QStringLiteral("Fusão"), "2"}, {QStringLiteral("Incorporação"), "3"},
                                    {"Encerramento", "4"}});
    dtpFilterDtInicial = new TNullableDateEdit(filtros);
    dtpFilterDtFinal = new TNullableDateEdit(filtros);
    dtpFilterDtInicial->SetRotulo(QStringLiteral("Data inicial"));
    dtpFilterDtFinal->SetRotulo(QStringLiteral("Data final"));
    cbFilterFinalidade = new TCodedComboBox(filtros);
    // These two lists have no "Nenhum" item. AplicarFiltros sends the current index as the code,
    // which matches only because the items run 0, 1, 2 in order.
    cbFilterFinalidade->SetItems({{"Original", "0"}, {"Substituto", "1"}});
    cbFilterPerfil = new TCodedComboBox(filtros);
    cbFilterPerfil->SetItems({{"Perfil A", "0"}, {"Perfil B", "1"}, {"Perfil C", "2"}});
    edtFilterCNPJ = new QLineEdit(filtros);
    edtFilterCNPJ->setMaxLength(100);
    // The CNPJ and company-name filters are hidden. AplicarFiltros still reads them, and they
    // still carry the event filter.
    edtFilterCNPJ->setVisible(false);
    edtFilterEmpresa = new QLineEdit(filtros);
    edtFilterEmpresa->setMaxLength(100);
    edtFilterEmpresa->setVisible(false);

    const QList<QPair<QString, QWidget*>> campos = {
        {"#Id", edtFilterID},
        {QStringLiteral("Tipo de escrituração"), dbcFilterTipoEscrituracao},
        {QStringLiteral("Situação especial"), dbcFilterSituacaoEsp},
        {"Data inicial", dtpFilterDtInicial},
        {"Data final", dtpFilterDtFinal},
        {"Finalidade do arquivo", cbFilterFinalidade},
        {QStringLiteral("Perfil de apresentação"), cbFilterPerfil},
    };
    // One event-filter object serves every filter control and lives as long as the window.
    FFiltroEventos = std::make_unique<FiltroEventos>(this);
    for (int i = 0; i < campos.size(); ++i) {
        auto* rotulo = new QLabel(campos[i].first, filtros);
        rotulo->setObjectName("Titulo");
        // Captions go on row 0 and controls on row 1, one column per field.
        grade->addWidget(rotulo, 0, i);
        grade->addWidget(campos[i].second, 1, i);
        campos[i].second->installEventFilter(FFiltroEventos.get());
    }
    // The hidden fields sit after the visible ones. The stretch column after them keeps the row
    // packed to the left.
    grade->addWidget(edtFilterCNPJ, 1, campos.size());
    grade->addWidget(edtFilterEmpresa, 1, campos.size() + 1);
    edtFilterCNPJ->installEventFilter(FFiltroEventos.get());
    edtFilterEmpresa->installEventFilter(FFiltroEventos.get());
    grade->setColumnStretch(campos.size() + 2, 1);
    // The tab order chains only the seven visible fields.
    for (int i = 0; i + 1 < campos.size(); ++i)
        setTabOrder(campos[i].second, campos[i + 1].second);

    dbgSPED = new TDBGrid(central);
    // Each column gives the field, caption and width, plus a code-to-caption map for coded fields.
    dbgSPED->SetColumns({
        {"REGISTRO0000ID", "#Id", 8, {}},
        {"COD_VER", QStringLiteral("Versão"), 7, {}},
        {"DT_INI", "Data inicial", 11, {}},
        {"DT_FIN", "Data final", 11, {}},
        {"TIPO_ESCRIT", QStringLiteral("Tipo de escrituração"), 19, {{"Original", "0"}, {"Retificadora", "1"}}},
        {"IND_SIT_ESP", QStringLiteral("Situação especial"), 17,
         {{"Abertura", "0"}, {QStringLiteral("Cisão"), "1"}, {QStringLiteral("Fusão"), "2"},
          {QStringLiteral("Incorporação"), "3"}, {"Encerramento", "4"}}},
        {"COD_FIN", "Finalidade do arquivo", 19, {{"Original", "0"}, {"Substituto", "1"}}},
        {"PERFILARQUIVO", QStringLiteral("Perfil de apresentação"), 20,
         {{"Perfil A", "0"}, {"Perfil B", "1"}, {"Perfil C", "2"}}},
    });
    dbgSPED->OnCalcCellColors = [this](const TDBGridRow& row, bool selected, bool focused, TCellStyle& style) {
        dbgSPEDCalcCellColors(row, selected, focused, style);
    };
    dbgSPED->OnDblClick = [this] { btnEditarClick(); };
    // Enter (character 13) on the grid opens the editor, just as a double click does.
    dbgSPED->OnKeyPress = [this](QChar key) {
        if (key == QChar(13))
            btnEditarClick();
    };
    dbgSPED->SetDataSet(qryRegistro0000.get());
    dbnPessoa = new TDBNavigator(central);
    dbnPessoa->SetDataSet(qryRegistro0000.get());
    FListaLink = std::make_unique<ListaLink>(this);
    // This link keeps the view and edit buttons in step with the list.
    FListaLink->SetDataSet(qryRegistro0000.get());

    auto* direita = new QVBoxLayout;
    direita->setContentsMargins(8, 8, 8, 8);
    direita->addWidget(filtros);
    direita->addWidget(dbgSPED, 1);
    direita->addWidget(dbnPessoa);
    auto* principal = new QHBoxLayout(central);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->addWidget(painel);
    principal->addLayout(direita, 1);

    // Status bar: five panels 50, 50, 500, 180 and the rest.
    const int larguras[5] = {50, 50, 500, 180, 50};
    for (int i = 0; i < 5; ++i) {
        FPaineis[i] = new QLabel(statusBar());
        FPaineis[i]->setMinimumWidth(larguras[i]);
        // The first four panels have fixed widths. Only the fifth stretches, through its factor 1
        // in addWidget.
        if (i < 4)
            FPaineis[i]->setFixedWidth(larguras[i]);
        statusBar()->addWidget(FPaineis[i], i == 4 ? 1 : 0);
    }
    statusBar()->setSizeGripEnabled(false);

    // Both buttons stay disabled until the list link reports a browse state with a row.
    btnVisualizar->setEnabled(false);
    btnEditar->setEnabled(false);
}

QString TFrmSPED::PainelStatus(int painel) const
{
    // An index outside 0..4 gives empty text instead of reading past the five panels.
    return painel >= 0 && painel < 5 ? FPaineis[painel]->text() : QString();
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up

bool TFrmSPED::Iniciar()
{
    // Any exception from the three steps, including a failed database update or an unreadable
    // setting, ends start-up in the catch below.
    try {
        FormCreate();
        if (!ExecutarLogin())
            return false;
        AposLogin();
        return true;
    } catch (const std::exception& e) {
        // Nothing is shown after a failed start-up: the error, then the program ends.
        MessageBox(this, MensagemDe(e), TMsgIcon::Error);
        // False makes main return 1 without ever showing the window.
        return false;
    }
}

void TFrmSPED::FormCreate()
{
    const QDir pasta(FPastaPrograma);
    // FINI holds the connection settings; IniFile holds the company file.
    FINI = std::make_unique<TIniFile>(pasta.filePath(QString::fromUtf8(kArquivoConfiguracao)));
    btnEFDContribuicoes->setText(QStringLiteral("Gerar EFD Contribuições"));
    // The client library comes with the Qt driver on Linux: there is no library path to set.
    IniFile = std::make_unique<TIniFile>(pasta.filePath(QString::fromUtf8(kArquivoEmpresa)));
    bool ok = false;
    // Id_Empresa is passed through EmbaralharTexto before parsing. Text that does not parse gives
    // company 0, which AplicarFiltros then puts in its WHERE as it stands.
    const int empresa = EmbaralharTexto(IniFile->ReadString("Integrador", "Id_Empresa")).trimmed().toInt(&ok);
    FImpresaControle = ok ? empresa : 0;
    DadosDB = LerAcessoERP(*FINI);
    // The connection is closed before SetParams so that the new parameters apply when it is
    // opened.
    dbSped->Close();
    dbSped->SetParams(ParametrosSped(*FINI, DadosDB));
    // The SPED database is opened, and brought up to date, before the login dialog appears.
    dbSped->Open();
    // A database an earlier release made gets what this one adds, before anything reads it.
    AtualizarBancoSped(*dbSped);
}

bool TFrmSPED::ExecutarLogin()
{
    TFrmAcesso acesso(this);
    // Only an accepted dialog goes on to AposLogin.
    return acesso.exec() == QDialog::Accepted;
}

void TFrmSPED::AposLogin()
{
    // Reads the company row that dbQuorda's AfterConnect opened. The ERP link must be up by the
    // time login ends.
    FPaineis[2]->setText("Empresa: " + TblEmpresa2->FieldByName("NOME").AsString());
    FPaineis[3]->setText("CNPJ: " + FormatarCNPJ(TblEmpresa2->FieldByName("RESGISTROFEDERAL").AsString()));
    FPaineis[4]->setText(QStringLiteral("Versão: ") + LerInformacaoVersao("FileVersion"));
    qryRegistro0000->SetSQL(kListaProjeto);
    qryRegistro0000->ParamByName("ID").SetAsInteger(0);
    qryRegistro0000->Open();
    // The list is built for the company when the focus first enters the filter row.
    edtFilterID->setFocus();
    // At this point focus is on edtFilterID, which has no ordering branch, so the first list is
    // filtered by company and ordered by DT_INI DESC.
    AplicarFiltros(false);
}

void TFrmSPED::AbrirConexaoERP()
{
    // The dataset is closed before its connection and reopened after it. The keep-alive timer
    // starts only once the ERP link has been opened here.
    TblEmpresa2->Close();
    dbQuorda->Close();
    dbQuorda->SetParams(ParametrosERP(DadosDB));
    dbQuorda->Open();
    TblEmpresa2->Open();
    Ociosidade->start();
}

// ---------------------------------------------------------------------------------------------------------------
// Keep-alive and reconnection

void TFrmSPED::GravarOciosidade(Connection& conexao, Dataset& consulta, const QString& Valor)
{
    // Inside a transaction the row would stay locked until its commit, and every other desktop's keep-alive
    // would wait on it: the stamp is left to the timer's next tick, as the timer itself does.
    if (conexao.InTransaction())
        return;
    // A dropped link is reopened before the stamp is written.
    if (!conexao.Connected())
        conexao.Reopen();
    consulta.Close();
    consulta.SetSQL(kContaOciosidade);
    consulta.ParamByName("DESCRICAO").SetAsString(kOciosidade);
    consulta.Open();
    // Example: on the first connect to a database with no stamp row, the count is 0 and the row is
    // inserted with TIPO_VALOR "M". Every later connect finds 1 and updates it.
    const int quantidade = consulta.Fields(0).AsInteger();
    consulta.Close();
    if (quantidade > 0) {
        consulta.SetSQL(kAtualizaOciosidade);
    } else {
        consulta.SetSQL(kInsereOciosidade);
        consulta.ParamByName("TIPO_VALOR").SetAsString("M");
    }
    consulta.ParamByName("DESCRICAO").SetAsString(kOciosidade);
    consulta.ParamByName("VALOR_MEMO").SetAsString(Valor);
    // Only the write is guarded. A failure of the count query above still propagates to the
    // caller.
    try {
        consulta.ExecSQL();
    } catch (const std::exception&) {
        // The stamp is only a keep-alive: a failed write is not worth a message.
    }
}

void TFrmSPED::GravarOciosidadeERP(const QString& Valor) { GravarOciosidade(*dbQuorda, *qryConsulta, Valor); }

void TFrmSPED::GravarOciosidadeSped(const QString& Valor) { GravarOciosidade(*dbSped, *qryConsulta3, Valor); }

// Stamps both databases, ERP first.
void TFrmSPED::_Conectar()
{
    GravarOciosidadeERP(AgoraComoTexto());
    GravarOciosidadeSped(AgoraComoTexto());
}

void TFrmSPED::OciosidadeTimer()
{
    // While a box is on screen, the program's own or an editor's, the watch waits for its answer: a server that is
    // down would put one more box over it at every tick.
    if (CaixasNaTela() > 0)
        return;
    // The timer is stopped for the whole tick, so no tick starts while the loop or one of its
    // boxes is running. It is started again at the end on every path that gets there.
    Ociosidade->stop();
    // A pass repeats only when the user answers "Sim" to the reopen question.
    for (bool deNovo = true; deNovo;) {
        deNovo = false;
        std::unique_ptr<EDBEngineError> perdida;  // the first link found lost
        QString falha;  // the first reopen that failed
        auto toque = [&](Connection& conexao, Dataset& consulta) {
            // A transaction in progress is left alone: closing its connection would abort it.
            if (conexao.InTransaction())
                return;
            try {
                consulta.Close();
                consulta.ParamByName("VALOR").SetAsString(AgoraComoTexto());
                consulta.ParamByName("DESCRICAO").SetAsString(kOciosidade);
                consulta.ExecSQL();
            } catch (const std::exception& e) {
                // Only the first lost link is kept. It is copied because e ends with the catch.
                if (!perdida && ConexaoPerdida(e))
                    perdida = std::make_unique<EDBEngineError>(static_cast<const EDBEngineError&>(e));
                // Any failure, a lost link or not, leads to a Close and Open. Of the reopen
                // failures, only the first message is kept.
                try {
                    conexao.Close();
                    conexao.Open();
                } catch (const std::exception& r) {
                    if (falha.isEmpty())
                        falha = MensagemDe(r);
                }
            }
        };
        // Each link runs in its own Protected, so a failure on the ERP step never skips the SPED
        // one.
        Protected(this, [&] { toque(*dbQuorda, *qryOciosidadeQuorda); });
        Protected(this, [&] { toque(*dbSped, *qryOciosidadeSped); });
        // With no reopen failure, a loss that was found is told as already restored. With nothing
        // lost, the tick stays silent.
        if (falha.isEmpty()) {
            // Every link is up: a later loss is a new one, told again.
            FQuedaPerguntada = false;
            if (perdida)
                MessageBox(this, TextoQuedaConexao(perdida.get(), falha), QString::fromUtf8(kQuedaConexaoTitulo),
                           TMsgIcon::Error);
        } else if (!FQuedaPerguntada) {
            // The server out of reach is asked about once; it is tried again, and told again, only when the user
            // says so. Otherwise the watch goes on trying quietly, and the next command meets the loss itself.
            FQuedaPerguntada = true;
            // With a lost link the question carries the full loss text; otherwise it carries only
            // the reopen failure's message.
            const QString texto =
                Format(QString::fromUtf8(kPerguntaReabrir), {perdida ? TextoQuedaConexao(perdida.get(), falha) : falha});
            deNovo = MessageBox(this, texto, QString::fromUtf8(kQuedaConexaoTitulo), TMsgIcon::Error,
                                TMsgButtons::YesNo) == mrYes;
            // "Não" leaves the flag set, so later ticks stay silent until one finds every link up.
            // "Sim" clears it, and the loop tries again at once.
            FQuedaPerguntada = !deNovo;
        }
    }
    Ociosidade->start();
}

QString TFrmSPED::ReabrirConexoesPerdidas(const QString& banco)
{
    // The server drops every link at once as a rule: a link idle meanwhile is asked too, or the next command
    // would be the one to find it down. Each link is tried even when the other cannot be reopened; the failure
    // told is that of the database the command met.
    QString falha, falhaDoBanco;
    // Runs one step, keeping the first failure overall and the first failure on the database named
    // by banco.
    auto tentar = [&](Connection& conexao, const std::function<void()>& passo) {
        try {
            passo();
        } catch (const std::exception& e) {
            if (falha.isEmpty())
                falha = MensagemDe(e);
            // Example: the command met the SPED database and both reopens fail. falha holds
            // dbQuorda's message, since it is tried first, but the SPED message is returned.
            if (falhaDoBanco.isEmpty() && !banco.isEmpty() && conexao.Params().Database == banco)
                falhaDoBanco = MensagemDe(e);
        }
    };
    for (Connection* conexao : {dbQuorda.get(), dbSped.get()})
        tentar(*conexao, [conexao] { conexao->ReopenIfDropped(); });
    // The company dataset is reopened only when its link is up and the dataset was left closed.
    if (dbQuorda->Connected() && !TblEmpresa2->Active())
        tentar(*dbQuorda, [this] { TblEmpresa2->Open(); });
    // An empty result means every reopen succeeded.
    return falhaDoBanco.isEmpty() ? falha : falhaDoBanco;
}

QString TFrmSPED::TextoQuedaConexao(const EDBEngineError* perda, const QString& falhaReabrir)
{
    if (dynamic_cast<const ELostConnectionTold*>(perda)) {
        // It says itself what was lost and what the user is to check.
        if (falhaReabrir.isEmpty())
            return perda->Message();
        return Format(QString::fromUtf8(kSemReconexao), {perda->Message(), falhaReabrir});
    }
    // For any other loss, a failed reopen is told alone with the generic heading.
    if (!falhaReabrir.isEmpty())
        return Format(QString::fromUtf8(kQuedaSemReconexao), {falhaReabrir});
    // The generic text comes first, then the database name, then the server's text only when it
    // differs from the message, so it is never said twice.
    QString texto = QString::fromUtf8(kQuedaConexao);
    if (perda && !perda->Database().isEmpty()) {
        texto = Format(QString::fromUtf8(kQuedaDoBanco), {texto, perda->Database()});
        if (perda->ServerText() != perda->Message())
            texto = Format(QString::fromUtf8(kMensagemServidor), {texto, perda->ServerText()});
    }
    return texto;
}

void TFrmSPED::AvisarQuedaConexao(const EDBEngineError* perda, const QString& falhaReabrir)
{
    MessageBox(this, TextoQuedaConexao(perda, falhaReabrir), QString::fromUtf8(kQuedaConexaoTitulo), TMsgIcon::Error);
}

// Handles every exception that reaches the hook. A lost link goes to the loss box; anything else
// gets a plain error box.
void TFrmSPED::EventoException(QWidget* sender, const std::exception& E)
{
    if (ConexaoPerdida(E)) {
        // Always told, whichever connection it was, in one box: the links that are down are opened again first, so
        // that the box can say whether they are back.
        const auto& perda = static_cast<const EDBEngineError&>(E);
        AvisarQuedaConexao(&perda, ReabrirConexoesPerdidas(perda.Database()));
        return;
    }
    // The failing control, when known, is the box's parent, so the box opens over it.
    MessageBox(sender ? sender : this, MensagemDe(E), TMsgIcon::Error);
}

// ---------------------------------------------------------------------------------------------------------------
// Filing list

QString TFrmSPED::MontarPadraoLike(const QString& Texto, int Tamanho)
{
    // With Tamanho 14: "123" (3 < 12) gives "%123%"; a 13-character text gives the text plus "%";
    // 14 characters or more are cut to 14 with no wildcard, an exact match.
    if (Texto.length() < Tamanho - 2)
        return "%" + Texto + "%";
    if (Texto.length() < Tamanho)
        return Texto + "%";
    return Texto.left(Tamanho);
}

void TFrmSPED::AdicionarFiltro(const QString& Clausula)
{
    // Each clause is appended after the base WHERE with AND, and the whole clause is upper-cased.
    qryRegistro0000->AddSQL("AND " + Clausula.toUpper());
}

void TFrmSPED::AplicarFiltros(bool FocarGrade)
{
    // A refused date stops the search with the list as it was, to be typed again.
    dtpFilterDtInicial->UpdateRecord();
    dtpFilterDtFinal->UpdateRecord();
    Dataset& lista = *qryRegistro0000;
    // The row count and bookmark are remembered so restaurar can return to the same row. -1, for a
    // closed list, never equals a count.
    const int quantidade = lista.Active() ? lista.RecordCount() : -1;
    const TBookmark marca = lista.Active() ? lista.GetBookmark() : TBookmark();
    lista.Close();

    auto restaurar = [&] {
        if (!lista.Active())
            lista.Open();
        if (lista.IsEmpty())
            return;
        // The bookmark is used only when the count is unchanged, e.g. 12 rows before and 12 after.
        // When a filter changes the count, the cursor stays on the first row.
        if (lista.RecordCount() == quantidade && !marca.IsEmpty() && lista.BookmarkValid(marca))
            lista.GotoBookmark(marca);
        if (FocarGrade)
            dbgSPED->setFocus();
    };

    try {
        // The company id is an integer turned into text. Everything typed in the filters is bound
        // as a parameter.
        lista.SetSQL("SELECT *  FROM REGISTRO0000  WHERE EMPRESA_CONTROLE = " + QString::number(FImpresaControle) +
                     " ");
        bool ok = false;
        // Id text that is not a number adds no filter.
        const int id = edtFilterID->text().trimmed().toInt(&ok);
        if (ok) {
            AdicionarFiltro(" Registro0000Id = :ID ");
            lista.ParamByName("ID").SetAsInteger(id);
        }
        // "Nenhum", or no selection, gives -1 and adds no clause.
        const int tipo = dbcFilterTipoEscrituracao->ValueAsInteger(-1);
        if (tipo >= 0) {
            AdicionarFiltro(" TIPO_ESCRIT = :TIPO_ESCRIT ");
            lista.ParamByName("TIPO_ESCRIT").SetAsInteger(tipo);
        }
        const int situacao = dbcFilterSituacaoEsp->ValueAsInteger(-1);
        if (situacao >= 0) {
            AdicionarFiltro(" IND_SIT_ESP = :IND_SIT_ESP ");
            lista.ParamByName("IND_SIT_ESP").SetAsInteger(situacao);
        }
        // Dates filter by equality, not by range: DT_INI must be exactly the date typed.
        if (dtpFilterDtInicial->HasText()) {
            AdicionarFiltro(" DT_INI = :DT_INI ");
            lista.ParamByName("DT_INI").SetAsDate(dtpFilterDtInicial->Value());
        }
        if (dtpFilterDtFinal->HasText()) {
            AdicionarFiltro(" DT_FIN = :DT_FIN ");
            lista.ParamByName("DT_FIN").SetAsDate(dtpFilterDtFinal->Value());
        }
        if (!edtFilterCNPJ->text().isEmpty()) {
            AdicionarFiltro(" Empresa_CNPJ Like :Empresa_CNPJ ");
            lista.ParamByName("Empresa_CNPJ").SetAsString(MontarPadraoLike(edtFilterCNPJ->text(), 14));
        }
        if (!edtFilterEmpresa->text().isEmpty()) {
            AdicionarFiltro(" Empresa_NOME Like :Empresa_NOME ");
            lista.ParamByName("Empresa_NOME").SetAsString(MontarPadraoLike(edtFilterEmpresa->text(), 14));
        }
        if (cbFilterFinalidade->HasText()) {
            AdicionarFiltro(" COD_FIN =:COD_FIN ");
            lista.ParamByName("COD_FIN").SetAsInteger(cbFilterFinalidade->currentIndex());
        }
        if (cbFilterPerfil->HasText()) {
            AdicionarFiltro(" PerfilArquivo =:PerfilArquivo ");
            lista.ParamByName("PerfilArquivo").SetAsInteger(cbFilterPerfil->currentIndex());
        }

        // The order follows the filter control that holds focus. isAncestorOf also covers focus
        // inside a composite control.
        QWidget* foco = focusWidget();
        auto focado = [&](QWidget* controle) { return foco && (foco == controle || controle->isAncestorOf(foco)); };
        // This default applies when focus is elsewhere, for example on edtFilterID or the grid.
        QString ordem = " ORDER BY DT_INI DESC ";
        if (focado(dbcFilterTipoEscrituracao))
            ordem = " ORDER BY TIPO_ESCRIT, Registro0000Id ";
        else if (focado(dbcFilterSituacaoEsp))
            ordem = " ORDER BY IND_SIT_ESP, Registro0000Id ";
        else if (focado(dtpFilterDtInicial))
            ordem = " ORDER BY DT_INI, Registro0000Id ";
        else if (focado(dtpFilterDtFinal))
            ordem = " ORDER BY DT_FIN, Registro0000Id ";
        else if (focado(edtFilterCNPJ))
            ordem = " ORDER BY Empresa_CNPJ, Registro0000Id ";
        else if (focado(edtFilterEmpresa))
            ordem = " ORDER BY Empresa_NOME, Registro0000Id ";
        else if (focado(cbFilterFinalidade))
            ordem = " ORDER BY COD_FIN, Registro0000Id ";
        else if (focado(cbFilterPerfil))
            ordem = " ORDER BY PerfilArquivo, Registro0000Id ";
        lista.AddSQL(ordem);
        lista.Open();
    } catch (...) {
        // The list comes back as it can before the failure goes on.
        try {
            restaurar();
        } catch (...) {
        }
        throw;
    }
    restaurar();
}

void TFrmSPED::FiltroEntrou()
{
    Protected(this, [this] { AplicarFiltros(false); });
}

void TFrmSPED::FiltroEnter()
{
    Protected(this, [this] { AplicarFiltros(true); });
}

void TFrmSPED::dsSPEDFiscalStateChange()
{
    // Any state other than browse leaves the buttons as they were.
    if (qryRegistro0000->State() != dsBrowse)
        return;
    const bool temLinha = !qryRegistro0000->IsEmpty();
    btnEditar->setEnabled(temLinha);
    btnVisualizar->setEnabled(temLinha);
}

void TFrmSPED::dbgSPEDCalcCellColors(const TDBGridRow& row, bool selected, bool focused, TCellStyle& style)
{
    // A row counts as generated when SPEDGERADO is above 0. Rows not generated are italic and,
    // unselected, red.
    const bool gerado = row.Value("SPEDGERADO").toInt() > 0;
    if (selected) {
        // Selected rows: white on red when focused, light grey on navy when not. A row not
        // generated always gets light grey text when selected.
        style.Foreground = focused ? QColor(Qt::white) : kCinzaClaro;
        style.Background = focused ? kVermelho : kMarinho;
        if (!gerado)
            style.Foreground = kCinzaClaro;
    } else {
        style.Foreground = gerado ? QColor(Qt::black) : kVermelho;
        style.Background = Qt::white;
    }
    style.Italic = !gerado;
}

// 1 selects the ICMS/IPI editors and 0 the Contribuições ones. -1, with no open list or no row,
// matches neither branch in the view and edit commands.
int TFrmSPED::TipoAtual() const
{
    if (!qryRegistro0000->Active() || qryRegistro0000->IsEmpty())
        return -1;
    return qryRegistro0000->FieldByName("SPEDTipo").AsInteger();
}

// ---------------------------------------------------------------------------------------------------------------
// Commands: each hands over to the filing editors, the register stores or the ECF import.

void TFrmSPED::NoArquivoDaLista(const std::function<void()>& Comando)
{
    // Runs a command on the current filing. If that filing was deleted meanwhile, the list is
    // refreshed before the error is rethrown.
    try {
        Comando();
    } catch (const EEscrituracaoExcluida&) {
        try {
            Dataset& lista = *qryRegistro0000;
            if (lista.Active())
                lista.Refresh();
            else
                lista.Open();
        } catch (const std::exception&) {
            // the filing's own message is the one to tell
        }
        // The filing's error is rethrown after the refresh, so its message still reaches the
        // exception handler.
        throw;
    }
}

void TFrmSPED::btnVisualizarClick()
{
    // Links the server dropped since their last use (an earlier command that gave up on a lost one included) are
    // opened again before the command's first statement, which would otherwise be the one to find them down.
    TentarReabrirConexoesCaidas(*this);
    NoArquivoDaLista([this] {
        const int tipo = TipoAtual();
        if (tipo == 1)
            VisualizarEFDFiscal(*this);
        else if (tipo == 0)
            VisualizarEFDContribuicoes(*this);
    });
}

void TFrmSPED::btnEditarClick()
{
    TentarReabrirConexoesCaidas(*this);
    NoArquivoDaLista([this] {
        const int tipo = TipoAtual();
        if (tipo == 1)
            EditarEFDFiscal(*this);
        else if (tipo == 0)
            EditarEFDContribuicoes(*this);
    });
}

void TFrmSPED::btnExcluirClick()
{
    TentarReabrirConexoesCaidas(*this);
    NoArquivoDaLista([this] { ExcluirArquivoComando(*this); });
}

// The generation commands run directly: no reconnect attempt first, and no list refresh for a
// deleted filing.
void TFrmSPED::btnEFDFiscalClick() { GerarEFDFiscalComando(*this); }

void TFrmSPED::btnEFDContribuicoesClick() { GerarEFDContribuicoesComando(*this); }

// The import also runs without a reconnect attempt first, though a deleted filing still refreshes
// the list.
void TFrmSPED::pBtnSPEDFiscalTXTClick()
{
    NoArquivoDaLista([this] { ImportarTXTCupomFiscal(*this); });
}

void TFrmSPED::pbtnRecalculoSPEDClick()
{
    NoArquivoDaLista([this] {
        // Any type other than 1, including -1 for an empty list, goes to the block M
        // recalculation.
        if (TipoAtual() == 1)
            RecalcularBlocoEComando(*this);
        else
            RecalcularBlocoMComando(*this);
    });
}
