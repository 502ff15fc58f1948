/*
 * An editing dialog for an EFD Contribuições filing. A header panel of controls is bound to
 * Tbl0000. Below it sits one tab per block, with register tabs nested under their parent register,
 * all built from the static Blocos table. Each register tab holds either a grid over the
 * register's dataset with add, edit and delete buttons, or a page of controls bound to Tbl0000
 * columns. Add and edit open TFrmCadastroRegistro for the register's member, and each confirmed
 * row is committed at once. The OK button pushes typed values into the filing row, checks the
 * period, rereads pending lists and confirms the registers the indicators would leave out. It then
 * runs one reused TArquivoSpeedFiscalPISCOFINS through SalvarNaJanela, shows the report and the
 * file, and accepts.
 */
#include "editor_contribuicoes/uFrmArquivoSpeedFiscalPISCOFINS.h"

#include "editor_common/ConferenciaArquivo.h"
#include "editor_common/GravacaoArquivoSPED.h"
#include "editor_common/MensagensGravacao.h"
#include "editor_common/PaginasArquivoSPED.h"
#include "editor_common/RegistrosForaDoArquivo.h"
#include "editor_contribuicoes/uArquivoSpeedFiscalPISCOFINS.h"
#include "editor_contribuicoes/uFrmCadastroRegistro.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_contribuicoes/uDMSPEDPISCOFINS.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------------------------------
// What the form shows: block tabs, register tabs nested under their parent register, and the filing columns of
// the single-valued registers.

struct TCampoArquivoPC {
    // Tbl0000 column the control binds to, as it stands; with spaces removed and a "dbc" or
    // "dbedt" prefix it also becomes the control's object name.
    QString Coluna;
    // False leaves the control disabled, as for the QTD_LIN line counts that the save stores back
    // into the filing.
    bool Editavel = false;
    // When set, the page gets a coded combo box that shows the text for the stored code; null
    // gives a plain edit.
    const TItensCodigo* Itens = nullptr;
};

// One tab: a grid of register rows when Codigo is set, or else a page of filing columns from
// Campos; Filhas become sibling tabs after the list's own tab.
struct TAbaRegistroPC {
    QString Caption;
    QString Codigo;        // register listed (its rows, its dialog); empty on a tab of filing columns
    QString CaptionLista;  // caption of the list's own tab when it has children (default: Caption)
    std::vector<TCampoArquivoPC> Campos;
    std::vector<TAbaRegistroPC> Filhas;
};

namespace {

const char* const kDescartar = "Tem certeza que deseja descartar os dados digitados?";
const char* const kSemInicio = "informe a data inicial das informações contidas no arquivo.";
const char* const kSemFim = "informe a data final das informações contidas no arquivo.";

const TItensCodigo kIndMov = {{"Bloco com dados informados", "0"}, {"Bloco sem dados informados", "1"}};
const TItensCodigo kSituacaoEspecial = {
    {"Abertura", "0"}, {"Cisão", "1"}, {"Fusão", "2"}, {"Incorporação", "3"}, {"Encerramento", "4"}};
const TItensCodigo kTipoEscrituracao = {{"Original", "0"}, {"Retificadora", "1"}};
const TItensCodigo kIndAtiv = {{"Industrial ou equiparado a industrial", "0"}, {"Prestador de serviços", "1"},
                               {"Atividade de comércio", "2"}, {"Atividade financeira", "3"},
                               {"Atividade imobiliária", "4"}, {"Outros", "5"}};
const TItensCodigo kIndNatPJ = {
    {"Sociedade empresária em geral", "00"},
    {"Sociedade cooperativa", "01"},
    {"Entidade sujeita ao PIS/Pasep exclusivamente com base na Folha de Salários", "02"}};
const TItensCodigo kCodIncTrib = {
    {"1 - Escrituração de operações com incidência exclusivamente no regime não-cumulativo", "1"},
    {"2 - Escrituração de operações com incidência exclusivamente no regime cumulativo", "2"},
    {"3 - Escrituração de operações com incidência nos regimes não-cumulativo e cumulativo", "3"}};
const TItensCodigo kIndAproCre = {{"1 - Método de apropriação direta", "1"},
                                  {"2 - Método de rateio proporcional (Receita bruta)", "2"}};
const TItensCodigo kCodTipoCon = {
    {"1 - Apuração da contribuição e exclusivamente a alíquota básica", "1"},
    {"2 - Apuração da contribuição a alíquotas específicas(Diferenciadas e/ou por unidade de medida de produto)",
     "2"}};
const TItensCodigo kIndRegCum = {
    {"1 - Regime de Caixa Escrituração consolidada (Registro F500)", "1"},
    {"2 - Regime de Competência - Escrituração consolidada (Registro F550)", "2"},
    {"9 - Regime de Competência - Escrituração detalhada, com base nos registros dos Blocos A, C, D e F", "9"}};

// Grid texts that differ from the dialog's list of the same column.
const TItensCodigo kTipoItemNome = {
    {"Mercadoria para Revenda", "00"}, {"Matéria-Prima", "01"}, {"Embalagem", "02"},
    {"Produto em Processo", "03"}, {"Produto Acabado", "04"}, {"Subproduto", "05"},
    {"Produto Intermediário", "06"}, {"Material de Uso e Consumo", "07"}, {"Ativo Imobilizado", "08"},
    {"Serviços", "09"}, {"Outros insumos", "10"}, {"Outras", "99"}};
const TItensCodigo kCodModDocumento = {{"01 - Nota Fiscal", "01"},
                                       {"1B - Nota Fiscal Avulsa", "1B"},
                                       {"04 - Nota Fiscal de Produtor", "04"},
                                       {"55 - Nota Fiscal Eletrônica", "55"},
                                       {"65 - Nota Fiscal de Consumidor Eletrônica", "65"}};

// Builds a list tab captioned "Registro " + code. For example, L("C100", {...}, "registro C100")
// gives a tab "Registro C100" whose first inner tab, the C100 list, is captioned "registro C100".
TAbaRegistroPC L(const QString& codigo, std::vector<TAbaRegistroPC> filhas = {}, const QString& captionLista = {})
{
    TAbaRegistroPC a;
    a.Caption = "Registro " + codigo;
    a.Codigo = codigo;
    a.CaptionLista = captionLista;
    a.Filhas = std::move(filhas);
    return a;
}

// Same as L, but only the outer caption is replaced; the register code and therefore the dataset
// and dialog stay the same.
TAbaRegistroPC LC(const QString& caption, const QString& codigo)
{
    TAbaRegistroPC a = L(codigo);
    a.Caption = caption;
    return a;
}

// A filing-columns page: Codigo stays empty, which is what makes MontarAbaRegistro choose
// MontarCamposArquivo.
TAbaRegistroPC F(const QString& codigo, std::vector<TCampoArquivoPC> campos)
{
    TAbaRegistroPC a;
    a.Caption = "Registro " + codigo;
    a.Campos = std::move(campos);
    return a;
}

// Ro gives a disabled control, Ed an enabled one; IndMov is an enabled 0/1 indicator with
// kIndMov's texts.
TCampoArquivoPC Ro(const QString& coluna, const TItensCodigo* itens = nullptr) { return {coluna, false, itens}; }
TCampoArquivoPC Ed(const QString& coluna, const TItensCodigo* itens = nullptr) { return {coluna, true, itens}; }
TCampoArquivoPC IndMov(const QString& coluna) { return {coluna, true, &kIndMov}; }

// Nome becomes the object name of the block's page and, with "Registros" appended, that of its
// inner tab widget.
struct TAbaBloco {
    const char* Nome;
    const char* Caption;
    std::vector<TAbaRegistroPC> Registros;
};

// Built once, on the first call, as a function-local static; every form built afterwards shares
// the same table.
const std::vector<TAbaBloco>& Blocos()
{
    static const std::vector<TAbaBloco> blocos = [] {
        std::vector<TAbaBloco> b;
        b.push_back(
            {"TabBloco0", "Bloco 0",
             {F("0000", {Ro("IND_ATIV", &kIndAtiv), Ro("IND_NAT_PJ", &kIndNatPJ), Ro("UF"), Ro("SUFRAMA"),
                         Ro("COD_MUN"), Ro("Empresa_NOME"), Ro("Empresa_CNPJ")}),
              F("0001", {IndMov("Regstro0001IND_MOV")}),
              F("0100", {Ed("Registro0100NOME"), Ed("Registro0100CPF"), Ed("Registro0100CRC"),
                         Ed("Registro0100CNPJ"), Ed("Registro0100CEP"), Ed("Registro0100END"), Ed("Registro0100NUM"),
                         Ed("Registro0100COMPL"), Ed("Registro0100BAIRRO"), Ed("Registro0100TELEFONE"),
                         Ed("Registro0100FAX"), Ed("Registro0100COD_MUN"), Ed("Registro0100EMAIL")}),
              F("0110", {Ed("Registro0110COD_INC_TRIB", &kCodIncTrib), Ed("Registro0110IND_APRO_CRE", &kIndAproCre),
                         Ed("Registro0110COD_TIPO_CON", &kCodTipoCon), Ro("Registro0110IND_REG_CUM", &kIndRegCum)}),
              F("0111", {Ro("R0111REC_BRU_NCUM_TRIB_MI"), Ro("R0111REC_BRU_ NCUM_NT_MI"),
                         Ro("R0111REC_BRU_ NCUM_EXP"), Ro("R0111REC_BRU_CUM"), Ro("R0111REC_BRU_TOTAL")}),
              L("0140", {L("0150"), L("0190"), L("0200", {L("0205")}), L("0400"), L("0450"), L("0500"), L("0600")}),
              F("0990", {Ro("Registro0990QTD_LIN")})}});
        b.push_back({"TabBlocoA", "Bloco A",
                     {F("A001", {IndMov("RegistroA001IND_MOV")}), L("A010"),
                      L("A100", {L("A110"), L("A120"), L("A170")}), F("A990", {Ro("RegistroA990QTD_LIN_A")})}});
        b.push_back(
            {"TabBlocoC", "Bloco C",
             {F("C001", {IndMov("RegistroC001IND_MOV")}),
              L("C010",
                {L("C100", {L("C110"), L("C120"), L("C170")}, "registro C100"),
                 L("C180", {L("C181"), L("C185")}), L("C190", {L("C191"), L("C195"), L("C199")}),
                 L("C400", {L("C405"), L("C481"), L("C485")}), L("C490", {L("C491"), L("C495")}),
                 L("C500", {LC("Resgistro C501", "C501"), LC("Resgistro C505", "C505")}, "Resgistro C500"),
                 L("C800", {L("C810"), L("C820")}), L("C860", {L("C870"), L("C880")})}),
              F("C990", {Ro("RegistroC990QTD_LIN_C")})}});
        b.push_back({"TabBlocoD", "Bloco D",
                     {F("D001", {IndMov("RegistroD001IND_MOV")}), F("D990", {Ro("RegistroD990QTD_LIN_D")})}});
        b.push_back({"TabBlocoF", "Bloco F",
                     {F("F001", {IndMov("RegistroF001IND_MOV")}), F("F990", {Ro("RegistroF990QTD_LIN_F")})}});
        b.push_back({"TabBlocoM", "Bloco M",
                     {F("M001", {IndMov("RegistroM001IND_MOV")}), L("M100", {L("M105")}), L("M200", {L("M210")}),
                      L("M400", {L("M410")}), L("M500", {L("M505")}), L("M600", {L("M610")}),
                      L("M800", {L("M810")}), F("M990", {Ro("RegistroM990QTD_LIN_M")})}});
        b.push_back({"TabBloco1", "Bloco 1",
                     {F("1001", {IndMov("Registro1001IND_MOV")}), F("1990", {Ro("Registro1990QTD_LIN_1")})}});
        b.push_back({"TabBloco9", "Bloco 9",
                     {F("9001", {IndMov("Regstro0001IND_MOV")}), L("9900"), F("9990", {Ro("Registro9990_QTD_LIN_9")}),
                      F("9999", {Ro("Registro9999_QTD_LIN")})}});
        return b;
    }();
    return blocos;
}

// Grid columns shown by the text of their code; every other column shows the stored value.
struct TColunaTexto {
    // Register code, compared exactly against the grid's code.
    const char* Codigo;
    // Semicolon-separated column names, matched case-insensitively against the dataset's field
    // names.
    const char* Colunas;
};
const TColunaTexto kColunasTexto[] = {
    {"0200", "TIPO_ITEM"},
    {"0500", "COD_NAT_CC;IND_CTA"},
    {"A100", "IND_OPER;IND_EMIT;COD_SIT;IND_PGTO"},
    {"A120", "LOC_EXE_SERV"},
    {"A170", "IND_ORIG_CRED;NAT_BC_CRED"},
    {"C010", "IND_ESCRI"},
    {"C100", "IND_OPER;IND_EMIT;COD_SIT;IND_PGTO;IND_FRT;COD_MOD"},
    {"C120", "COD_DOC_IMP"},
    {"C170", "IND_MOV;IND_APUR"},
    {"C199", "COD_DOC_IMP"},
    {"C400", "COD_MOD"},
    {"C490", "COD_MOD"},
    {"C500", "COD_MOD;COD_SIT"},
    {"C501", "NAT_BC_CRED"},
    {"C505", "NAT_BC_CRED"},
    {"C800", "COD_MOD;COD_SIT"},
    {"C860", "COD_MOD"},
    {"M100", "IND_CRED_ORI;IND_DESC_CRED"},
    {"M105", "NAT_BC_CRED"},
    {"M210", "COD_CONT"},
    {"M500", "IND_CRED_ORI;IND_DESC_CRED"},
    {"M505", "NAT_BC_CRED"},
    {"M610", "COD_CONT"},
};

// Picks the code-to-text list for a grid column in this order: every listed 0200 column gets
// kTipoItemNome, A170 NAT_BC_CRED gets kNatBcCred, C100 COD_MOD gets kCodModDocumento, and
// otherwise the first dialog field of the register with a list and the same column name. An empty
// list means the grid shows the stored value.
TItensCodigo ItensDaGrade(const QString& codigo, const QString& coluna)
{
    if (codigo == QLatin1String("0200"))
        return kTipoItemNome;
    if (codigo == QLatin1String("A170") && coluna.compare("NAT_BC_CRED", Qt::CaseInsensitive) == 0)
        return kNatBcCred;
    if (codigo == QLatin1String("C100") && coluna.compare("COD_MOD", Qt::CaseInsensitive) == 0)
        return kCodModDocumento;
    if (const TMembroCadastro* m = MembroCadastroPISCOFINS(codigo))
        for (const TCampoCadastro& campo : m->Campos)
            if (campo.Itens && campo.Coluna.compare(coluna, Qt::CaseInsensitive) == 0)
                return *campo.Itens;
    return {};
}

// Builds the grid columns from the open dataset's fields. For 0500, comTexto becomes
// {"COD_NAT_CC", "IND_CTA"}, and only those two columns look up a list.
QList<TDBGridColumn> ColunasDaGrade(Dataset& ds, const QString& codigo)
{
    QStringList comTexto;
    for (const TColunaTexto& c : kColunasTexto)
        if (codigo == QLatin1String(c.Codigo))
            comTexto = QString::fromLatin1(c.Colunas).split(u';');
    QList<TDBGridColumn> colunas;
    auto adicionar = [&](const QString& nome) {
        TDBGridColumn col;
        col.FieldName = nome;
        col.Title = nome;
        col.Width = paginassped::LarguraDaColuna(ds, nome);
        if (comTexto.contains(nome, Qt::CaseInsensitive)) {
            col.Items = ItensDaGrade(codigo, nome);
            // A column narrows to 30 only when a list was found; a listed column without one keeps
            // the width computed from the dataset.
            if (!col.Items.isEmpty())
                col.Width = 30;
        }
        colunas.append(col);
    };
    // The register's key first, then its stored columns.
    const QString chave = ds.KeyField();
    adicionar(chave);
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const QString nome = ds.Fields(i).FieldName();
        // The key is not added twice, and EMPRESA_CONTROLE is never shown.
        if (nome.compare(chave, Qt::CaseInsensitive) != 0 && nome.compare("EMPRESA_CONTROLE", Qt::CaseInsensitive) != 0)
            adicionar(nome);
    }
    return colunas;
}

// Passes the dialog's caption when the register has a dialog member, and null otherwise.
QString TituloDoQuadro(const QString& codigo)
{
    const TMembroCadastro* m = MembroCadastroPISCOFINS(codigo);
    return paginassped::TituloDoQuadro(codigo, m ? &m->Caption : nullptr);
}

// Edit or insert state, used to cancel a row left pending by a failed dialog; ds must not be null.
bool EmEdicao(const Dataset* ds) { return ds->State() == dsEdit || ds->State() == dsInsert; }
// False for a null, closed or empty dataset, so a delete on any of these does nothing.
bool TemLinha(Dataset* ds) { return ds && ds->Active() && !ds->IsEmpty(); }

// The registers of the CF-e SAT group set the parent key on the new row themselves.
bool GrupoSAT(const QString& codigo)
{
    static const QStringList grupo = {"C800", "C810", "C820", "C860", "C870", "C880"};
    return grupo.contains(codigo);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------

TFrmArquivoSpeedFiscalPISCOFINS::TFrmArquivoSpeedFiscalPISCOFINS(TDMSPEDPISCOFINS& dm, QWidget* owner,
                                                                 const QString& pastaPrograma)
    : QDialog(owner), FDm(dm), FPastaPrograma(pastaPrograma)
{
    // FormCreate runs before the fixed size is set, so every tab exists when the size is applied.
    setObjectName("FrmArquivoSpeedFiscalPISCOFINS");
    setWindowTitle(QStringLiteral("Arquivo EFD-Contribuições"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowSystemMenuHint);
    setModal(true);
    FormCreate();
    setFixedSize(1100, 680);
    // Installed application-wide so that Enter and Esc are seen whichever child control has focus;
    // eventFilter only acts on widgets whose window is this dialog.
    qApp->installEventFilter(this);
    dtpInicial->setFocus();
}

// Removing the filter here keeps key events from reaching a form that is being destroyed.
TFrmArquivoSpeedFiscalPISCOFINS::~TFrmArquivoSpeedFiscalPISCOFINS() { qApp->removeEventFilter(this); }

void TFrmArquivoSpeedFiscalPISCOFINS::FormCreate()
{
    // Datasets the opener left closed are opened here, masters first; one that fails is named, so an empty
    // list is never mistaken for a register without rows.
    const QStringList falhas = paginassped::AbrirRegistros(FDm.Tbl0000, FDm.RegisterDatasets());
    Montar();
    // A filing already stored as "Retificadora" opens with its receipt number editable.
    AplicarTipoEscrituracao(false);
    // The warning comes after the tabs are built, so the form is complete while the message shows.
    paginassped::AvisarRegistrosNaoAbertos(this, falhas);
}

void TFrmArquivoSpeedFiscalPISCOFINS::Montar()
{
    auto* raiz = new QVBoxLayout(this);
    Dataset* t0000 = FDm.Tbl0000;

    auto* Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    auto* cab = new QGridLayout(Panel2);
    dbedtRegistro0000Id = new TDBEdit(Panel2);
    dbedtRegistro0000Id->setObjectName("dbedtRegistro0000Id");
    dbedtRegistro0000Id->SetDataField(t0000, "Registro0000Id");
    dbedtRegistro0000Id->setEnabled(false);
    dbedtRegistro0000Id->setMaximumWidth(70);
    dtpInicial = new TNullableDateEdit(Panel2);
    dtpInicial->setObjectName("dtpInicial");
    dtpInicial->SetDataField(t0000, "DT_INI");
    dtpInicial->SetRotulo(QStringLiteral("Dt. Inicial"));
    dtpFinal = new TNullableDateEdit(Panel2);
    dtpFinal->setObjectName("dtpFinal");
    dtpFinal->SetDataField(t0000, "DT_FIN");
    dtpFinal->SetRotulo(QStringLiteral("Dt. Final"));
    dbcSituacaoEspecial = new TCodedComboBox(Panel2);
    dbcSituacaoEspecial->setObjectName("dbcSituacaoEspecial");
    dbcSituacaoEspecial->SetItems(kSituacaoEspecial);
    dbcSituacaoEspecial->SetDataField(t0000, "IND_SIT_ESP");
    dbcTipoEscrituracao = new TCodedComboBox(Panel2);
    dbcTipoEscrituracao->setObjectName("dbcTipoEscrituracao");
    dbcTipoEscrituracao->SetItems(kTipoEscrituracao);
    dbcTipoEscrituracao->SetDataField(t0000, "TIPO_ESCRIT");
    dbcTipoEscrituracao->OnChange = [this] { Protected(this, [this] { dbcTipoEscrituracaoChange(); }); };
    dbedtNUM_REC_ANTERIOR = new TDBEdit(Panel2);
    dbedtNUM_REC_ANTERIOR->setObjectName("dbedtNUM_REC_ANTERIOR");
    dbedtNUM_REC_ANTERIOR->SetDataField(t0000, "NUM_REC_ANTERIOR");
    dbedtDATACADASTRO = new TDBEdit(Panel2);
    dbedtDATACADASTRO->setObjectName("dbedtDATACADASTRO");
    dbedtDATACADASTRO->SetDataField(t0000, "DATACADASTRO");
    dbedtDATACADASTRO->setEnabled(false);
    // The generation stores a date and a time: room for both.
    dbedtDATACADASTRO->setMinimumWidth(
        dbedtDATACADASTRO->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16);
    const std::pair<const char*, QWidget*> cabecalho[] = {
        {"ID :", dbedtRegistro0000Id},
        {"Dt. Inicial :", dtpInicial},
        {"Dt. Final :", dtpFinal},
        {"Situação especial :", dbcSituacaoEspecial},
        {"Tipo de escrituração :", dbcTipoEscrituracao},
        {"Núm. do Rec. da Escrituração :", dbedtNUM_REC_ANTERIOR},
        {"Data de cadastro :", dbedtDATACADASTRO}};
    // Four label-control pairs per row: the fifth control (n = 4) goes to row 1, label column 0
    // and control column 1, so the seven controls take two rows.
    int n = 0;
    for (const auto& [rotulo, controle] : cabecalho) {
        cab->addWidget(new QLabel(QString::fromUtf8(rotulo), Panel2), n / 4, (n % 4) * 2);
        cab->addWidget(controle, n / 4, (n % 4) * 2 + 1);
        ++n;
    }
    raiz->addWidget(Panel2);

    pgcSpedFiscal = new QTabWidget(this);
    pgcSpedFiscal->setObjectName("pgcSpedFiscal");
    // One outer tab per block, each holding an inner tab widget with the block's register tabs in
    // table order.
    for (const TAbaBloco& bloco : Blocos()) {
        auto* paginas = new QTabWidget;
        paginas->setObjectName(QString::fromLatin1(bloco.Nome) + "Registros");
        for (const TAbaRegistroPC& aba : bloco.Registros)
            paginas->addTab(MontarAbaRegistro(aba), aba.Caption);
        paginas->setCurrentIndex(0);  // "Registro 0000" in block 0
        auto* tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(bloco.Nome));
        auto* l = new QVBoxLayout(tab);
        l->addWidget(paginas);
        pgcSpedFiscal->addTab(tab, QString::fromUtf8(bloco.Caption));
    }
    pgcSpedFiscal->setCurrentIndex(0);
    raiz->addWidget(pgcSpedFiscal, 1);

    // The footer buttons are kept so that ModoVisualizacao can hide OK and Cancel and show Fechar.
    paginassped::TBotoesRodape rodape;
    raiz->addLayout(paginassped::MontarRodape(
        this, rodape, [this] { btnOkClick(); }, [this] { btnCancelClick(); }, [this] { btnFecharClick(); }));
    btnOk = rodape.Ok;
    btnCancel = rodape.Cancel;
    btnFechar = rodape.Fechar;
}

// Recursive: a child with its own children gets its own nested tab widget, as C010 does for C100
// and its items.
QWidget* TFrmArquivoSpeedFiscalPISCOFINS::MontarAbaRegistro(const TAbaRegistroPC& aba)
{
    if (aba.Codigo.isEmpty())
        return MontarCamposArquivo(aba);
    if (aba.Filhas.empty())
        return MontarLista(aba);
    // A register with children: its own list first, then one tab per child.
    auto* paginas = new QTabWidget;
    paginas->setObjectName("pgcRegistro" + aba.Codigo);
    paginas->addTab(MontarLista(aba), aba.CaptionLista.isEmpty() ? aba.Caption : aba.CaptionLista);
    for (const TAbaRegistroPC& filha : aba.Filhas)
        paginas->addTab(MontarAbaRegistro(filha), filha.Caption);
    paginas->setCurrentIndex(0);
    return paginas;
}

QWidget* TFrmArquivoSpeedFiscalPISCOFINS::MontarLista(const TAbaRegistroPC& aba)
{
    const QString codigo = aba.Codigo;
    auto* pagina = new QWidget;
    pagina->setObjectName("TabRegistro" + codigo);
    auto* l = new QVBoxLayout(pagina);
    auto* quadro = new QGroupBox(TituloDoQuadro(codigo), pagina);
    auto* ql = new QVBoxLayout(quadro);
    TDBGrid* grade = paginassped::NovaGradeRegistro(quadro, codigo);
    // The dataset is looked up by the name "Tbl" + code; when there is none, the grid is left
    // without data.
    Dataset* ds = FDm.Dataset_("Tbl" + codigo);
    if (ds) {
        // Columns come from the fields of an open dataset only; a closed one leaves the grid's own
        // default columns.
        if (ds->Active())
            grade->SetColumns(ColunasDaGrade(*ds, codigo));
        grade->SetDataSet(ds);
    }
    // These grids are left out of the selection painting.
    static const QStringList semCores = {"C500", "C501", "C505", "C800", "C860"};
    if (!semCores.contains(codigo))
        paginassped::PintarSelecao(*grade);  // dbgRegistro0140CalcCellColors
    // Keys are upper case, the same form in which Botao looks up the buttons.
    FGrades.insert(codigo.toUpper(), grade);
    ql->addWidget(grade);
    // The 9900 list gets no buttons; the save writes the block 9 list back into the filing itself.
    if (codigo != QLatin1String("9900"))
        ql->addLayout(paginassped::MontarBotoesRegistro(
            this, quadro, codigo, FBotoes, [this](const QString& c) { Adicionar(c); },
            [this](const QString& c) { Editar(c); }, [this](const QString& c) { Excluir(c); }));
    l->addWidget(quadro);
    return pagina;
}

QWidget* TFrmArquivoSpeedFiscalPISCOFINS::MontarCamposArquivo(const TAbaRegistroPC& aba)
{
    auto* pagina = new QWidget;
    // For example, "Registro 0000" becomes the object name "TabRegistro0000".
    pagina->setObjectName("Tab" + aba.Caption.simplified().remove(u' '));
    auto* l = new QVBoxLayout(pagina);
    auto* quadro = new QGroupBox("[ " + aba.Caption + " ]", pagina);
    auto* grade = new QGridLayout(quadro);
    int linha = 0;
    for (const TCampoArquivoPC& campo : aba.Campos) {
        QWidget* w = nullptr;
        // Spaces are removed only for the object name: "R0111REC_BRU_ NCUM_NT_MI" binds as written
        // but names the control "dbedtR0111REC_BRU_NCUM_NT_MI". "Registro0110COD_INC_TRIB" gives
        // "dbcRegistro0110COD_INC_TRIB", the name that OnControleInvalido passes back.
        const QString nome = QString(campo.Coluna).remove(u' ');
        if (campo.Itens) {
            auto* c = new TCodedComboBox(quadro);
            c->SetItems(*campo.Itens);
            c->SetDataField(FDm.Tbl0000, campo.Coluna);
            c->setObjectName("dbc" + nome);
            c->setMinimumWidth(420);
            w = c;
        } else {
            auto* e = new TDBEdit(quadro);
            e->SetDataField(FDm.Tbl0000, campo.Coluna);
            e->setObjectName("dbedt" + nome);
            e->setMinimumWidth(300);
            w = e;
        }
        // Two tabs show the same indicator column; each has its own control.
        if (aba.Caption == QLatin1String("Registro 9001"))
            w->setObjectName(w->objectName() + "_9001");
        w->setEnabled(campo.Editavel);
        grade->addWidget(new QLabel(campo.Coluna + " :", quadro), linha, 0);
        grade->addWidget(w, linha, 1);
        ++linha;
    }
    // The empty stretch column and the empty stretch row keep the fields packed at the top left.
    grade->setColumnStretch(2, 1);
    grade->setRowStretch(linha, 1);
    l->addWidget(quadro);
    return pagina;
}

// The key is the upper-case code and the action joined by "/"; a key that is not there yields a
// null pointer.
QPushButton* TFrmArquivoSpeedFiscalPISCOFINS::Botao(const QString& codigo, const QString& acao) const
{
    return FBotoes.value(codigo.toUpper() + "/" + acao);
}

// Only the header's editable controls are touched; the ID and the registration date stay disabled
// either way, and the grids and register buttons are left as they are.
void TFrmArquivoSpeedFiscalPISCOFINS::HabilitaSpedFiscal(bool Habilita)
{
    for (QWidget* w : {static_cast<QWidget*>(dtpInicial), static_cast<QWidget*>(dtpFinal),
                       static_cast<QWidget*>(dbcSituacaoEspecial), static_cast<QWidget*>(dbcTipoEscrituracao),
                       static_cast<QWidget*>(dbedtNUM_REC_ANTERIOR)})
        w->setEnabled(Habilita);
}

// View-only mode: OK and Cancel are hidden, so closing is the only way out, and it never asks.
void TFrmArquivoSpeedFiscalPISCOFINS::ModoVisualizacao()
{
    btnOk->hide();
    btnCancel->hide();
    btnFechar->show();
    HabilitaSpedFiscal(false);
}

// Type "1" (Retificadora) enables the receipt number. With limpar set, a change to any other type
// empties a filled number and marks it modified; UpdateRecord then writes the empty value into the
// row rather than leaving it only in the editor.
void TFrmArquivoSpeedFiscalPISCOFINS::AplicarTipoEscrituracao(bool limpar)
{
    const bool retificadora = dbcTipoEscrituracao->Value() == QLatin1String("1");
    dbedtNUM_REC_ANTERIOR->setEnabled(retificadora);
    dbedtNUM_REC_ANTERIOR->setStyleSheet(retificadora ? QString() : QStringLiteral("background-color: #d4d0c8;"));
    if (!retificadora && limpar && !dbedtNUM_REC_ANTERIOR->text().isEmpty()) {
        dbedtNUM_REC_ANTERIOR->setText(QString());
        dbedtNUM_REC_ANTERIOR->setModified(true);
        dbedtNUM_REC_ANTERIOR->UpdateRecord();
    }
}

void TFrmArquivoSpeedFiscalPISCOFINS::dbcTipoEscrituracaoChange() { AplicarTipoEscrituracao(true); }

// Key preview: Enter moves to the next control anywhere in the form; Esc asks before leaving.
bool TFrmArquivoSpeedFiscalPISCOFINS::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on widgets of this dialog are handled; other windows, such as message
    // boxes, keep their normal keys.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The event is consumed, so Enter moves the focus and never reaches the dialog's
            // default button to start a save.
            focusNextChild();
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Consumed as well, so QDialog's own Esc handling cannot close the form without the
            // question.
            Protected(this, [this] { btnCancelClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmArquivoSpeedFiscalPISCOFINS::btnCancelClick()
{
    // Only Yes closes the form; No leaves it open with everything typed.
    if (MessageBox(this, QString::fromUtf8(kDescartar), windowTitle(), TMsgIcon::Information, TMsgButtons::YesNo)
        == mrYes)
        reject();
}

void TFrmArquivoSpeedFiscalPISCOFINS::btnFecharClick() { reject(); }

// Brings every tab holding the control to the front and focuses it.
void TFrmArquivoSpeedFiscalPISCOFINS::TrazerParaFrente(QWidget* controle)
{
    // A page sits in the tab widget's stack: the tab widget is its grandparent.
    for (QWidget* w = controle; w && w != this; w = w->parentWidget())
        if (QWidget* pilha = w->parentWidget())
            if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
                if (const int i = abas->indexOf(w); i >= 0)
                    abas->setCurrentIndex(i);
    controle->setFocus();
}

void TFrmArquivoSpeedFiscalPISCOFINS::btnOkClick()
{
    // A click while a save is running is ignored; the run already under way is left alone.
    if (FArquivo && FArquivo->EmExecucao())
        return;
    // A refused date is typed again, never written as the picker shows it.
    dtpInicial->UpdateRecord();
    dtpFinal->UpdateRecord();
    // The period names the file and bounds its dates: an emptied one is asked for on its field, before anything is
    // written under a name made of no date.
    for (const auto& [data, falta] : {std::pair{dtpInicial, kSemInicio}, std::pair{dtpFinal, kSemFim}})
        if (!data->HasText()) {
            TrazerParaFrente(data);
            // The missing date's tab is brought to the front first, so the message points at a
            // visible field.
            throw Exception(data->Nomear(QString::fromUtf8(falta)));
        }
    // The file is written from the database: the lists show the same before the user is asked anything.
    FDm.RelerPendentes();
    // What is still being typed in the filing's controls goes into the row first.
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (e->isModified())
            e->UpdateRecord();
    // The writer object is made once per form and reused. OnControleInvalido is set only then, and
    // it looks the control up by object name, for example "dbcRegistro0110IND_APRO_CRE", as built
    // in MontarCamposArquivo.
    if (!FArquivo) {
        FArquivo = std::make_unique<TArquivoSpeedFiscalPISCOFINS>(FDm, FPastaPrograma);
        FArquivo->OnControleInvalido = [this](const QString& nome) {
            if (auto* w = findChild<QWidget*>(nome))
                TrazerParaFrente(w);
        };
    }
    // Registers the blocks' indicators would leave out of the file are named first; the user decides.
    const QStringList fora = forasped::RegistrosForaDoArquivo(
        *FDm.Tbl0000, {{"0001", "Regstro0001IND_MOV", {FDm.Tbl0140}},
                       {"A001", "RegistroA001IND_MOV", {FDm.TblA010}},
                       {"C001", "RegistroC001IND_MOV", {FDm.TblC010}},
                       {"M001", "RegistroM001IND_MOV",
                        {FDm.TblM100, FDm.TblM200, FDm.TblM400, FDm.TblM500, FDm.TblM600, FDm.TblM800}}});
    // When the user declines, nothing is written and the form stays open.
    if (!forasped::ConfirmarRegistrosFora(this, fora))
        return;
    // An empty name, such as SalvarArquivo returns while a run is in progress, leaves the form
    // open without a report.
    const QString arquivo = gravacaosped::SalvarNaJanela(this, [this] { return FArquivo->SalvarArquivo(); });
    if (arquivo.isEmpty())
        return;
    // What the file could not take as stored is told before the file is shown.
    gravacaosped::MostrarRelatorio(this, FArquivo->Relatorio(), arquivo);
    // The file is shown only when it exists, but the form closes with accept either way once a
    // name came back.
    if (QFile::exists(arquivo))
        paginassped::ExibirArquivoTXT(this, QStringLiteral("Arquivo EFD-Contribuições"), arquivo);
    accept();
}

// ---------------------------------------------------------------------------------------------------------------
// Register add, edit and delete: each confirmed dialog commits its row at once; the filing row is left alone.

void TFrmArquivoSpeedFiscalPISCOFINS::Adicionar(const QString& codigo) { AbrirCadastro(codigo, true); }

// Edit and add share AbrirCadastro; only the inserir flag differs.
void TFrmArquivoSpeedFiscalPISCOFINS::Editar(const QString& codigo) { AbrirCadastro(codigo, false); }

void TFrmArquivoSpeedFiscalPISCOFINS::AbrirCadastro(const QString& codigo, bool inserir)
{
    const TMembroCadastro* membro = MembroCadastroPISCOFINS(codigo);
    // A register without a dialog member cannot be added or edited; the error names its code.
    if (!membro)
        throw Exception(Format(QStringLiteral("O cadastro do registro %s não está disponível."), {codigo}));
    Dataset* ds = DataSetDoMembro(*membro, FDm);
    // Lists a failure left unread show what the database holds first: the row chosen (an edit's, or the parent an
    // add hangs from) must still be there.
    FDm.RelerPendentes(inserir ? ds->Master() : ds, inserir ? paginassped::kNadaIncluido : paginassped::kNadaAlterado);
    if (!ds->Active())
        ds->Open();
    // Editing an empty list would start an insert: there is nothing to edit.
    if (!inserir && ds->IsEmpty())
        return;
    if (inserir) {
        // An add needs a current parent row; TblC001 is passed along for block C's registers.
        paginassped::ExigirRegistroPai(*ds, codigo, FDm.TblC001);
        if (codigo == QLatin1String("C400") || codigo == QLatin1String("C490") || codigo == QLatin1String("C500")) {
            // Block C's opener of the establishment comes first and stays even when the dialog is cancelled.
            if (!FDm.TblC001->Active())
                FDm.TblC001->Open();
            if (FDm.TblC001->IsEmpty()) {
                // A blank opener row is posted before the dialog opens, and it stays even if the
                // add is then cancelled.
                FDm.TblC001->Insert();
                FDm.TblC001->Post();
            }
        }
    }

    // The dialog is built before the row enters insert or edit; the unique_ptr frees it on every
    // exit, the rethrow below included.
    auto dialogo = std::make_unique<TFrmCadastroRegistro>(*membro, FDm, this);
    if (inserir) {
        ds->Insert();
        // For these registers, the parent's key value is copied into the field of the same name on
        // the new row.
        if (GrupoSAT(codigo)) {
            Dataset* pai = ds->Master();
            const QString chave = pai->KeyField();
            ds->FieldByName(chave).SetValue(pai->FieldByName(chave).Value());
        }
    } else {
        ds->Edit();
    }
    // If the dialog or its save throws, a row still in edit or insert is cancelled, so the dataset
    // is not left pending, and the error goes on to the caller.
    try {
        paginassped::GravarPeloDialogo(this, *dialogo, *ds, codigo, [&] { FDm.RelerLista(*ds); });
    } catch (...) {
        if (EmEdicao(ds))
            ds->Cancel();
        throw;
    }
}

// Delete acts on the current row of the register's dataset after the same member lookup as add and
// edit.
void TFrmArquivoSpeedFiscalPISCOFINS::Excluir(const QString& codigo)
{
    const TMembroCadastro* membro = MembroCadastroPISCOFINS(codigo);
    if (!membro)
        throw Exception(Format(QStringLiteral("O cadastro do registro %s não está disponível."), {codigo}));
    ExcluirRegistro(DataSetDoMembro(*membro, FDm), codigo);
}

void TFrmArquivoSpeedFiscalPISCOFINS::ExcluirRegistro(Dataset* ds, const QString& codigo)
{
    // With no row to delete, it returns without asking.
    if (!TemLinha(ds))
        return;
    // The same Yes/No question as Cancel is asked; only Yes deletes the current row through the
    // data module.
    if (MessageBox(this, QString::fromUtf8(kDescartar), windowTitle(), TMsgIcon::Information, TMsgButtons::YesNo)
        == mrYes)
        mensagenssped::ExcluirLinha(*ds, codigo, [&] { FDm.ExcluirRegistro(*ds); });
}
