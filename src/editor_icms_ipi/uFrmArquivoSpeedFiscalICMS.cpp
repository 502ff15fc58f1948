/*
 * Builds the EFD ICMS/IPI editor dialog from static tables. Blocos describes one tab per block;
 * each register tab inside is either a grid over a register dataset, with nested tabs for child
 * registers, or edits bound to filing columns of Tbl0000. kManipuladores tells Executar how to
 * frame an add or edit and which parent key a new row copies. kColunasTexto picks the grid columns
 * shown by their coded text. btnOkClick rereads pending lists, confirms registers the IND_MOV
 * flags would leave out, disables the form and runs TArquivoSpeedFiscalICMS, then shows its report
 * and the file.
 */
#include "editor_icms_ipi/uFrmArquivoSpeedFiscalICMS.h"

#include "app_common/uRotinas.h"
#include "editor_common/ConferenciaArquivo.h"
#include "editor_common/GravacaoArquivoSPED.h"
#include "editor_common/MensagensGravacao.h"
#include "editor_common/PaginasArquivoSPED.h"
#include "editor_common/RegistrosForaDoArquivo.h"
#include "editor_icms_ipi/ConversoesSPEDFiscal.h"
#include "editor_icms_ipi/uArquivoSpeedFiscalICMS.h"
#include "editor_icms_ipi/uFrmCadastroICMSRegistro.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/TDateTime.h"
#include "platform/data/Dataset.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/DBEdits.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"
#include "store_icms_ipi/uDMSPEDFiscal2.h"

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
#include <vector>

// ---------------------------------------------------------------------------------------------------------------
// What the form shows: block tabs, register tabs (nested under their parent register), the filing columns of the
// single-valued registers, and how each register's handlers frame their work.

struct TCampoArquivo {
    // Column of Tbl0000 the control binds to.
    QString Coluna;
    QString Rotulo;
    // Only an editable field's control is enabled; every other field is display-only.
    bool Editavel = false;
    // When set, the field is shown as a coded combo instead of an edit.
    const TItensCodigo* Itens = nullptr;
    // A coded field: the code the file writes for the stored value, which its combo shows.
    QString (*NoArquivo)(const Field&) = nullptr;
};

// A tab with Codigo is a register list, with further tabs for Filhas. A tab without Codigo is a
// page of Campos.
struct TAbaRegistro {
    QString Caption;
    QString Codigo;          // register listed (its rows, its dialog); empty on a tab of filing columns
    QString CaptionLista;    // caption of the list's own tab when it has children (default: Caption)
    std::vector<TCampoArquivo> Campos;
    std::vector<TAbaRegistro> Filhas;
    QString Nota;            // red note above the list
};

namespace {

// Asked both before Cancel closes the form and before a row is deleted.
const char* const kDescartar = "Tem certeza que deseja descartar os dados digitados?";

// Each pair is the text shown, then the code stored.
const TItensCodigo kIndMov = {{"Bloco com dados informados", "0"}, {"Bloco sem dados informados", "1"}};
const TItensCodigo kFinalidade = {{"Original", "0"}, {"Substituto", "1"}};
const TItensCodigo kPerfil = {{"Perfil A", "0"}, {"Perfil B", "1"}, {"Perfil C", "2"}};
const TItensCodigo kIndAtiv = {{"Industrial ou equiparado a industrial", "0"}, {"Outros", "1"}};
// Grid items for register 0200's TIPO_ITEM column; ColunasDaGrade uses these instead of looking in
// the register's field list.
const TItensCodigo kTipoItemNome = {
    {"Mercadoria para Revenda", "00"}, {"Matéria-Prima", "01"}, {"Embalagem", "02"},
    {"Produto em Processo", "03"}, {"Produto Acabado", "04"}, {"Subproduto", "05"},
    {"Produto Intermediário", "06"}, {"Material de Uso e Consumo", "07"}, {"Ativo Imobilizado", "08"},
    {"Serviços", "09"}, {"Outros insumos", "10"}, {"Outras", "99"}};

// What the file writes for a stored code, so that the combos show it: an ordinal field reads none as its first code
// (any other value outside the list stops the file, which names it); IND_ATIV takes every value but 0 as others.
QString OrdinalNoArquivo(const Field& f) { return f.IsNull() ? QStringLiteral("0") : f.AsString(); }
// A null value is read as 0 before IndicadorAtividade maps it, and the result's ordinal is the
// code the combo shows.
QString AtividadeNoArquivo(const Field& f)
{
    return QString::number(static_cast<int>(editoricms::IndicadorAtividade(f.IsNull() ? 0 : f.AsInteger())));
}

// A list tab captioned "Registro <code>", with its child registers nested under it.
TAbaRegistro L(const QString& codigo, std::vector<TAbaRegistro> filhas = {})
{
    TAbaRegistro a;
    a.Caption = "Registro " + codigo;
    a.Codigo = codigo;
    a.Filhas = std::move(filhas);
    return a;
}

// Same as L, but with a caption of its own.
TAbaRegistro LC(const QString& caption, const QString& codigo, std::vector<TAbaRegistro> filhas = {})
{
    TAbaRegistro a = L(codigo, std::move(filhas));
    a.Caption = caption;
    return a;
}

// Read-only field whose label is the column name itself.
TCampoArquivo Ro(const QString& coluna) { return {coluna, coluna, false, nullptr, nullptr}; }
// Editable field; the label falls back to the column name when none is given.
TCampoArquivo Ed(const QString& coluna, const QString& rotulo = QString())
{
    return {coluna, rotulo.isEmpty() ? coluna : rotulo, true, nullptr, nullptr};
}
TCampoArquivo IndMov(const QString& coluna)
{
    return {coluna, "Indicador de movimento", true, &kIndMov, &OrdinalNoArquivo};
}

// A tab of filing columns. Its empty Codigo makes MontarAbaRegistro build edits instead of a list.
TAbaRegistro F(const QString& codigo, std::vector<TCampoArquivo> campos)
{
    TAbaRegistro a;
    a.Caption = "Registro " + codigo;
    a.Campos = std::move(campos);
    return a;
}

// Nome becomes the block tab's object name; Montar looks for "TabRegistroK" to find the K tab.
struct TAbaBloco {
    const char* Nome;
    const char* Caption;
    std::vector<TAbaRegistro> Registros;
};

const std::vector<TAbaBloco>& Blocos()
{
    // Built once on the first call; the vector order is the tab order of the form.
    static const std::vector<TAbaBloco> blocos = [] {
        std::vector<TAbaBloco> b;
        b.push_back({"TabBloco0", "Bloco 0",
                     {F("0000", {{"IND_ATIV", "IND_ATIV", false, &kIndAtiv, &AtividadeNoArquivo}, Ro("UF"),
                                 Ro("SUFRAMA"), Ro("COD_MUN"), Ro("Empresa_NOME"), Ro("Empresa_CNPJ"),
                                 Ro("Empresa_IE"), Ro("Empresa_IM")}),
                      F("0001", {IndMov("Regstro0001IND_MOV")}),
                      F("0005", {Ro("Empresa_CEP"), Ro("Empresa_Logradouro"), Ro("Empresa_LogNumero"),
                                 Ro("Empresa_LogComplemento"), Ro("Empresa_LogBairro"), Ro("Empresa_NomeFantasia"),
                                 Ro("Empresa_Telefone"), Ro("Empresa_Fax"), Ro("Empresa_Email")}),
                      F("0100", {Ed("Registro0100NOME", "Registro0100NOME *"), Ed("Registro0100CPF", "Registro0100CPF *"),
                                 Ed("Registro0100CRC", "Registro0100CRC *"), Ed("Registro0100CNPJ"),
                                 Ed("Registro0100CEP"), Ed("Registro0100END"), Ed("Registro0100NUM"),
                                 Ed("Registro0100COMPL"), Ed("Registro0100BAIRRO"), Ed("Registro0100TELEFONE"),
                                 Ed("Registro0100FAX"), Ed("Registro0100COD_MUN"), Ed("Registro0100EMAIL")}),
                      L("0150"), L("0190"), L("0200", {L("0210")}), L("0400"), L("0450"), L("0460"),
                      F("0990", {Ro("Registro0990QTD_LIN")})}});
        b.push_back({"TSBlocoB", "Bloco B",
                     {F("B001", {IndMov("REGISTROB001IND_MOV")}), F("B990", {Ro("REGISTROB990QTD_LIN_B")})}});
        b.push_back({"TabBlocoC", "Bloco C",
                     {F("C001", {IndMov("RegistroC001IND_MOV")}),
                      L("C100", {L("C105"), L("C110", {L("C114"), L("C115"), L("C116")}), L("C120"),
                                 L("C140", {L("C141")}), L("C170", {L("C171"), L("C176")}), L("C190")}),
                      L("C400", {L("C405", {L("C410"), L("C420", {L("C425")}), L("C460", {L("C470")}),
                                            L("C490")})}),
                      L("C500", {L("C590")}),
                      L("C800", {L("C850"), L("C860", {L("C890")})}),
                      F("C990", {Ro("RegistroC990QTD_LIN_C")})}});
        b.push_back({"TSBlocoD", "Bloco D",
                     {F("D001", {IndMov("RegistroD001IND_MOV")}),
                      L("D100", {L("D190"), L("D195", {L("D197")})}), L("D500", {L("D590")}),
                      F("D990", {Ro("RegistroD990QTD_LIN_D")})}});
        // The outer tab names E500, E510 and E520, while the list's own tab omits E510, which gets
        // a child tab of its own.
        TAbaRegistro e500 = LC("Registro E500 / E510 / E520", "E500", {L("E510")});
        e500.CaptionLista = "Registro E500 / E520";
        b.push_back({"TabBlocoE", "Bloco E",
                     {F("E001", {IndMov("RegistroE001IND_MOV")}), LC("Registro E100 / E110", "E100", {L("E116")}),
                      LC("Registro E200 / E210", "E200", {L("E250")}), e500,
                      F("E990", {Ro("RegistroE990QTD_LIN_E")})}});
        b.push_back({"TSBlocoG", "Bloco G",
                     {F("G001", {IndMov("RegistroG001IND_MOV")}), F("G990", {Ro("RegistroG990QTD_LIN_G")})}});
        b.push_back({"TabRegistroH", "Bloco H",
                     {F("H001", {IndMov("RegistroH001IND_MOV")}), L("H005", {L("H010", {L("H020")})}),
                      F("H990", {Ro("RegistroH990QTD_LIN_H")})}});
        b.push_back({"TabRegistroK", "Bloco K",
                     {F("K001", {IndMov("RegistroK001IND_MOV")}),
                      L("K100", {L("K200"), L("K220"), L("K230", {L("K235")}), L("K250", {L("K255")}), L("K280")}),
                      F("K990", {Ro("RegistroK990QTD_LIN_K")})}});
        // 1600 is the only register tab with a note, shown in red above its list.
        TAbaRegistro r1600 = L("1600");
        r1600.Nota = "Registro funciona somente com o parâmetro tipo de pagamento SPED ativo no Vireo.";
        b.push_back({"TabBloco1", "Bloco 1",
                     {F("1001", {IndMov("Registro1001IND_MOV")}), L("1010"), L("1300", {L("1310", {L("1320")})}),
                      L("1350", {L("1360"), L("1370")}), r1600, F("1990", {Ro("Registro1990QTD_LIN_1")})}});
        b.push_back({"TabBloco9", "Bloco 9",
                     {F("9001", {IndMov("Regstro0001IND_MOV")}), L("9900"), F("9990", {Ro("Registro9990_QTD_LIN_9")}),
                      F("9999", {Ro("Registro9999_QTD_LIN")})}});
        return b;
    }();
    return blocos;
}

// How the add and edit handlers of a register frame their work and which parent key the add sets.
enum class TMoldura { Nenhuma, Arquivo, E200 };

// The frames and the parent key one register's add and edit use; Manipulador finds the entry by
// code.
struct TManipulador {
    const char* Codigo;
    TMoldura Adicionar;
    TMoldura Editar;
    const char* Chave;       // column set on the new row from the current row of the source; "" none
    // 2 picks the second data module and any other value picks the first (DataSetDe).
    int ModuloOrigem;
    const char* Origem;      // source dataset
};

// Short aliases that keep the table's rows readable.
constexpr TMoldura A = TMoldura::Arquivo, N = TMoldura::Nenhuma;

// Arquivo frames with Tbl0000, E200 with TblE200 and Nenhuma with nothing. Executar posts a
// pending edit of the frame first and puts it back in edit afterwards. An empty Chave means the
// new row copies no key.
const TManipulador kManipuladores[] = {
    {"0150", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"0190", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"0200", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"0210", A, A, "", 1, ""},
    {"0400", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"0450", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"0460", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"C100", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"C105", A, A, "RegistroC100Id", 1, "TblC100"},
    {"C110", A, A, "RegistroC100Id", 1, "TblC100"},
    {"C114", A, A, "RegistroC110Id", 1, "TblC110"},
    {"C115", A, A, "RegistroC110Id", 1, "TblC110"},
    {"C116", A, A, "RegistroC110Id", 1, "TblC110"},
    {"C120", A, A, "RegistroC100Id", 1, "TblC100"},
    {"C140", A, A, "RegistroC100Id", 1, "TblC100"},
    {"C141", A, A, "RegistroC140Id", 1, "TblC140"},
    {"C170", A, A, "RegistroC100Id", 1, "TblC100"},
    {"C171", N, N, "", 1, ""},
    // The new C176 takes its item from the current C170 row here rather than relying on the detail link.
    {"C176", N, N, "RegistroC170Id", 1, "TblC170"},
    {"C190", A, A, "RegistroC100Id", 1, "TblC100"},
    {"C400", N, N, "", 1, ""},
    {"C405", N, N, "RegistroC400Id", 1, "tblC400"},
    {"C410", N, N, "RegistroC405Id", 1, "tblC405"},
    {"C420", N, N, "RegistroC405Id", 1, "tblC405"},
    {"C425", N, N, "RegistroC420Id", 1, "tblC420"},
    {"C460", N, N, "RegistroC405Id", 1, "tblC405"},
    {"C470", N, N, "RegistroC460Id", 1, "tblC460"},
    {"C490", N, N, "RegistroC405Id", 1, "tblC405"},
    {"C500", A, A, "", 1, ""},
    {"C590", A, A, "", 1, ""},
    {"C800", N, N, "Registro0000Id", 1, "Tbl0000"},
    {"C850", N, N, "RegistroC800Id", 2, "TblC800"},
    {"C860", N, N, "Registro0000Id", 1, "Tbl0000"},
    {"C890", N, N, "RegistroC860Id", 2, "TblC860"},
    {"D100", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"D190", A, A, "RegistroD100Id", 2, "TblD100"},
    {"D195", A, A, "RegistroD100Id", 2, "TblD100"},
    {"D197", A, A, "RegistroD195Id", 2, "TblD195"},
    {"D500", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"D590", A, A, "RegistroD500Id", 2, "TblD500"},
    {"E100", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"E116", A, A, "RegistroE100Id", 1, "TblE100"},
    {"E200", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"E250", TMoldura::E200, TMoldura::E200, "REGISTROE200ID", 1, "TblE200"},
    {"E500", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"E510", A, A, "RegistroE500Id", 1, "TblE500"},
    {"H005", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"H010", A, A, "RegistroH005Id", 1, "TblH005"},
    {"H020", A, A, "RegistroH010Id", 1, "TblH010"},
    {"K100", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"K200", A, A, "RegistroK100Id", 2, "TblK100"},
    {"K220", A, A, "RegistroK100Id", 2, "TblK100"},
    {"K230", A, A, "RegistroK100Id", 2, "TblK100"},
    {"K235", A, A, "RegistroK230Id", 2, "TblK230"},
    {"K250", A, A, "RegistroK100Id", 2, "TblK100"},
    {"K255", A, A, "RegistroK250Id", 2, "TblK250"},
    {"K280", A, A, "RegistroK100Id", 2, "TblK100"},
    {"1010", A, A, "Registro0000Id", 1, "Tbl0000"},
    {"1300", N, A, "", 1, ""},
    {"1310", N, A, "", 1, ""},
    {"1320", N, A, "", 1, ""},
    {"1350", N, A, "", 1, ""},
    {"1360", N, A, "", 1, ""},
    {"1370", N, A, "", 1, ""},
    {"1600", N, A, "", 1, ""},
};

// Case-insensitive linear search. An unlisted code throws, so a register needs an entry here
// before its add or edit button can work.
const TManipulador& Manipulador(const QString& codigo)
{
    for (const TManipulador& m : kManipuladores)
        if (codigo.compare(QLatin1String(m.Codigo), Qt::CaseInsensitive) == 0)
            return m;
    throw Exception(Format(QStringLiteral("Registro %s sem cadastro."), {codigo}));
}

// Grid columns shown by the text of their code (other columns show the stored value).
struct TColunaTexto {
    const char* Codigo;
    const char* Colunas;
};
// Column names are separated by ";" and compared with field names without regard to case.
const TColunaTexto kColunasTexto[] = {
    {"0200", "TIPO_ITEM"},
    {"C100", "IND_OPER;IND_EMIT;COD_SIT;IND_PGTO;IND_FRT;COD_MOD"},
    {"C105", "OPER"},
    {"C115", "IND_CARGA"},
    {"C120", "COD_DOC_IMP"},
    {"C140", "IND_EMIT;IND_TIT"},
    {"C170", "IND_MOV;IND_APUR"},
    {"C400", "COD_MOD"},
    {"C460", "COD_SIT;COD_MOD"},
    {"C500", "COD_SIT;IND_EMIT;IND_OPER;COD_MOD;COD_CONS;TP_LIGACAO;COD_GRUPO_TENSAO"},
    {"C800", "COD_MOD;COD_SIT"},
    {"C860", "COD_MOD"},
    {"D100", "COD_SIT;IND_EMIT;COD_MOD;IND_OPER;IND_FRT;TP_CT-e"},
    {"D500", "COD_SIT;IND_EMIT;COD_MOD;IND_OPER;TP_ASSINANTE"},
    {"E116", "COD_OR"},
    {"E200", "IND_MOV_ST"},
    {"E250", "IND_PROC;COD_OR"},
    {"E500", "IND_APUR"},
    {"H005", "MOT_INV"},
    {"H010", "IND_PROP"},
    {"K200", "TipoEstoque"},
    {"1010", "IND_EXP;IND_CCRF;IND_COMB;IND_USINA;IND_VA;IND_EE;IND_CART;IND_FORM;IND_AER"},
    {"1350", "TIPO_MEDICAO"},
};

// One column per field in field order, skipping EMPRESA_CONTROLE. For C170, IND_MOV and IND_APUR
// take their items from C170's registration member and are narrowed to 28.
QList<TDBGridColumn> ColunasDaGrade(Dataset& ds, const QString& codigo)
{
    QStringList comTexto;
    for (const TColunaTexto& c : kColunasTexto)
        if (codigo == QLatin1String(c.Codigo))
            comTexto = QString::fromLatin1(c.Colunas).split(u';');
    const TMembroCadastro* membro = MembroCadastroICMS(codigo);
    QList<TDBGridColumn> colunas;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const QString nome = ds.Fields(i).FieldName();
        if (nome.compare("EMPRESA_CONTROLE", Qt::CaseInsensitive) == 0)
            continue;
        TDBGridColumn col;
        col.FieldName = nome;
        col.Title = nome;
        col.Width = paginassped::LarguraDaColuna(ds, nome);
        if (comTexto.contains(nome, Qt::CaseInsensitive)) {
            if (codigo == QLatin1String("0200")) {
                col.Items = kTipoItemNome;
            } else if (membro) {
                for (const TCampoCadastro& campo : membro->Campos)
                    if (campo.Itens && campo.Coluna.compare(nome, Qt::CaseInsensitive) == 0)
                        col.Items = *campo.Itens;
            }
            // A listed column for which no items were found keeps its computed width.
            if (!col.Items.isEmpty())
                col.Width = 28;
        }
        colunas.append(col);
    }
    return colunas;
}

QString TituloDoQuadro(const QString& codigo)
{
    const TMembroCadastro* m = MembroCadastroICMS(codigo);
    // When the register has no registration member, null is passed instead of a caption.
    return paginassped::TituloDoQuadro(codigo, m ? &m->Caption : nullptr);
}

// True while a row is being edited or inserted, that is, while a post is still pending.
bool EmEdicao(Dataset* ds) { return ds->State() == dsEdit || ds->State() == dsInsert; }

}  // namespace

// ---------------------------------------------------------------------------------------------------------------

TFrmArquivoSpeedFiscalICMS::TFrmArquivoSpeedFiscalICMS(TDMSPEDFiscal& dm, TDMSPEDFiscal2& dm2, QWidget* owner,
                                                       const QString& pastaPrograma)
    : QDialog(owner), FDm(dm), FDm2(dm2), FPastaPrograma(pastaPrograma)
{
    setObjectName("FrmArquivoSpeedFiscalICMS");
    setWindowTitle("Arquivo EFD Fiscal");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowSystemMenuHint);
    setModal(true);
    // Datasets are opened before the tabs are built, because MontarLista fits grid columns only to
    // an open dataset.
    FormCreate();
    Montar();
    setFixedSize(1100, 680);
    // The filter is application-wide so that keys pressed in any child of this window reach
    // eventFilter; the destructor removes it.
    qApp->installEventFilter(this);
}

TFrmArquivoSpeedFiscalICMS::~TFrmArquivoSpeedFiscalICMS() { qApp->removeEventFilter(this); }

Dataset* TFrmArquivoSpeedFiscalICMS::DataSetDe(int modulo, const QString& nome) const
{
    // Module 2 selects the second data module; any other number selects the first.
    return modulo == 2 ? FDm2.Dataset_(nome) : FDm.Dataset_(nome);
}

// Opens every register dataset the form shows. A dataset that cannot be opened stays closed and is named in
// one message, so an empty list is never mistaken for a register without rows.
void TFrmArquivoSpeedFiscalICMS::FormCreate()
{
    std::vector<Dataset*> todos;
    for (Dataset* ds : FDm.RegisterDatasets())
        todos.push_back(ds);
    for (Dataset* ds : FDm2.RegisterDatasets())
        todos.push_back(ds);
    // AbrirRegistros is given Tbl0000 together with every register dataset of both modules;
    // whatever it reports as not opened is warned about once.
    paginassped::AvisarRegistrosNaoAbertos(this, paginassped::AbrirRegistros(FDm.Tbl0000, todos));
}

void TFrmArquivoSpeedFiscalICMS::Montar()
{
    auto* raiz = new QVBoxLayout(this);

    // Header: the filing row, shown only.
    auto* Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    auto* cab = new QGridLayout(Panel2);
    Dataset* t0000 = FDm.Tbl0000;
    // Two rows of three: in one row the date and time of creation had no room at the form's width.
    auto addCab = [&](const QString& rotulo, QWidget* w, int n) {
        // Every header control is disabled, so the header can never change the filing.
        w->setEnabled(false);
        // n / 3 gives the row and n % 3 * 2 the label column: n = 4 lands on row 1, with the label
        // in column 2 and the combo in column 3.
        cab->addWidget(new QLabel(rotulo, Panel2), n / 3, n % 3 * 2);
        cab->addWidget(w, n / 3, n % 3 * 2 + 1);
    };
    auto* id = new TDBEdit(Panel2);
    id->setObjectName("dbedtRegistro0000Id");
    id->SetDataField(t0000, "Registro0000Id");
    id->setMaximumWidth(70);
    auto* ini = new TNullableDateEdit(Panel2);
    ini->setObjectName("dtpInicial");
    ini->SetDataField(t0000, "DT_INI");
    auto* fin = new TNullableDateEdit(Panel2);
    fin->setObjectName("dtpFinal");
    fin->SetDataField(t0000, "DT_FIN");
    auto* cad = new TDBEdit(Panel2);
    cad->setObjectName("dbedtDATACADASTRO");
    cad->SetDataField(t0000, "DATACADASTRO");
    // Wide enough for the full date and time text plus 16 pixels.
    cad->setMinimumWidth(cad->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16);
    auto* finalidade = new TCodedComboBox(Panel2);
    finalidade->setObjectName("dbcbxFinalidade");
    finalidade->SetItems(kFinalidade);
    // With OrdinalNoArquivo a null COD_FIN shows as code 0, which is what the file writes.
    finalidade->ShownCode = &OrdinalNoArquivo;
    finalidade->SetDataField(t0000, "COD_FIN");
    auto* perfil = new TCodedComboBox(Panel2);
    perfil->setObjectName("dbcbxPerfil");
    perfil->SetItems(kPerfil);
    perfil->ShownCode = &OrdinalNoArquivo;
    perfil->SetDataField(t0000, "PerfilArquivo");
    addCab("ID :", id, 0);
    addCab("Dt. Inicial :", ini, 1);
    addCab("Dt. Final :", fin, 2);
    addCab("Data de cadastro :", cad, 3);
    addCab("Finalidade do arquivo:", finalidade, 4);
    addCab("Perfil de apresentação:", perfil, 5);
    // Column 6 takes the spare width, keeping the label and control pairs packed to the left.
    cab->setColumnStretch(6, 1);
    raiz->addWidget(Panel2);

    pgcSPEDFiscal = new QTabWidget(this);
    pgcSPEDFiscal->setObjectName("pgcSPEDFiscal");
    for (const TAbaBloco& bloco : Blocos()) {
        // Each block gets an inner tab widget holding one tab per register entry.
        auto* paginas = new QTabWidget;
        paginas->setObjectName(QString::fromLatin1(bloco.Nome) + "Registros");
        for (const TAbaRegistro& aba : bloco.Registros)
            paginas->addTab(MontarAbaRegistro(aba), aba.Caption);
        paginas->setCurrentIndex(0);
        auto* tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(bloco.Nome));
        auto* l = new QVBoxLayout(tab);
        l->addWidget(paginas);
        pgcSPEDFiscal->addTab(tab, QString::fromUtf8(bloco.Caption));
        // Kept so showEvent and BlocoKVisivel can find the K tab by index.
        if (QLatin1String(bloco.Nome) == QLatin1String("TabRegistroK"))
            TabRegistroK = tab;
    }
    pgcSPEDFiscal->setCurrentIndex(0);
    raiz->addWidget(pgcSPEDFiscal, 1);

    // Progress of "Salvar arquivo", shown only while the file is written.
    pnlMsg = new QGroupBox("Progresso", this);
    pnlMsg->setObjectName("pnlMsg");
    pnlMsg->setStyleSheet("QGroupBox { background-color: #fffbf0; }");
    auto* pl = new QVBoxLayout(pnlMsg);
    pl->addWidget(new QLabel("Aguarde...", pnlMsg));
    // Five labels, one for each progress line of TArquivoSpeedFiscalICMS.
    for (int i = 0; i < 5; ++i) {
        FLblProgresso[i] = new QLabel("0 | 0", pnlMsg);
        FLblProgresso[i]->setObjectName(QString("lblProgresso%1").arg(i + 1));
        pl->addWidget(FLblProgresso[i]);
    }
    pnlMsg->hide();
    raiz->addWidget(pnlMsg);

    // Bottom buttons.
    paginassped::TBotoesRodape rodape;
    raiz->addLayout(paginassped::MontarRodape(
        this, rodape, [this] { btnOkClick(); }, [this] { btnCancelClick(); }, [this] { btnFecharClick(); }));
    // Kept for ModoVisualizacao and for the lock in btnOkClick.
    btnOk = rodape.Ok;
    btnCancel = rodape.Cancel;
    btnFechar = rodape.Fechar;
}

// Recursive: C100 becomes a pgcRegistroC100 tab widget holding its own list, then C105, then C110,
// which is itself a tab widget with C114, C115 and C116.
QWidget* TFrmArquivoSpeedFiscalICMS::MontarAbaRegistro(const TAbaRegistro& aba)
{
    if (aba.Codigo.isEmpty())
        return MontarCamposArquivo(aba);
    if (aba.Filhas.empty())
        return MontarLista(aba);
    // A register with children: its own list first, then one tab per child.
    auto* paginas = new QTabWidget;
    paginas->setObjectName("pgcRegistro" + aba.Codigo);
    paginas->addTab(MontarLista(aba), aba.CaptionLista.isEmpty() ? aba.Caption : aba.CaptionLista);
    for (const TAbaRegistro& filha : aba.Filhas)
        paginas->addTab(MontarAbaRegistro(filha), filha.Caption);
    return paginas;
}

QWidget* TFrmArquivoSpeedFiscalICMS::MontarLista(const TAbaRegistro& aba)
{
    const QString codigo = aba.Codigo;
    auto* pagina = new QWidget;
    pagina->setObjectName("TabRegistro" + codigo);
    auto* l = new QVBoxLayout(pagina);
    if (!aba.Nota.isEmpty()) {
        auto* nota = new QLabel(aba.Nota, pagina);
        nota->setStyleSheet("color: red; font-weight: bold;");
        l->addWidget(nota);
    }
    auto* quadro = new QGroupBox(TituloDoQuadro(codigo), pagina);
    auto* ql = new QVBoxLayout(quadro);
    TDBGrid* grade = paginassped::NovaGradeRegistro(quadro, codigo);
    Dataset* ds = nullptr;
    // 9900 shows Tbl9900 directly and gets no buttons, since saving the file replaces its rows.
    if (codigo == QLatin1String("9900")) {
        ds = FDm.Tbl9900;
    } else if (const TMembroCadastro* m = MembroCadastroICMS(codigo)) {
        ds = DataSetDe(m->Modulo, m->DataSet);
    }
    if (ds) {
        // Only an open dataset gets columns fitted to its fields and codes.
        if (ds->Active())
            grade->SetColumns(ColunasDaGrade(*ds, codigo));
        grade->SetDataSet(ds);
    }
    if (codigo == QLatin1String("0150"))
        paginassped::PintarSelecao(*grade);  // dbgRegistro0150CalcCellColors
    // Grids are keyed by the upper-cased code.
    FGrades.insert(codigo.toUpper(), grade);
    ql->addWidget(grade);
    if (codigo != QLatin1String("9900"))
        ql->addLayout(paginassped::MontarBotoesRegistro(
            this, quadro, codigo, FBotoes, [this](const QString& c) { Adicionar(c); },
            [this](const QString& c) { Editar(c); }, [this](const QString& c) { Excluir(c); }));
    l->addWidget(quadro);
    return pagina;
}

QWidget* TFrmArquivoSpeedFiscalICMS::MontarCamposArquivo(const TAbaRegistro& aba)
{
    auto* pagina = new QWidget;
    // Spaces are removed from the caption: "Registro 0000" gives "TabRegistro0000".
    pagina->setObjectName("Tab" + aba.Caption.simplified().remove(u' '));
    auto* l = new QVBoxLayout(pagina);
    auto* quadro = new QGroupBox("[ " + aba.Caption + " ]", pagina);
    auto* grade = new QGridLayout(quadro);
    int linha = 0;
    for (const TCampoArquivo& campo : aba.Campos) {
        QWidget* w = nullptr;
        if (campo.Itens) {
            auto* c = new TCodedComboBox(quadro);
            c->SetItems(*campo.Itens);
            if (campo.NoArquivo)
                c->ShownCode = campo.NoArquivo;
            c->SetDataField(FDm.Tbl0000, campo.Coluna);
            c->setObjectName("dbc" + campo.Coluna);
            c->setMinimumWidth(300);
            w = c;
        } else {
            auto* e = new TDBEdit(quadro);
            e->SetDataField(FDm.Tbl0000, campo.Coluna);
            e->setObjectName("dbedt" + campo.Coluna);
            e->setMinimumWidth(300);
            w = e;
        }
        w->setEnabled(campo.Editavel);
        grade->addWidget(new QLabel(campo.Rotulo + " :", quadro), linha, 0);
        grade->addWidget(w, linha, 1);
        ++linha;
    }
    grade->setColumnStretch(2, 1);
    // The stretch row after the last field keeps the fields packed at the top.
    grade->setRowStretch(linha, 1);
    l->addWidget(quadro);
    return pagina;
}

QPushButton* TFrmArquivoSpeedFiscalICMS::Botao(const QString& codigo, const QString& acao) const
{
    // The key is the upper-cased code and the action joined by "/".
    return FBotoes.value(codigo.toUpper() + "/" + acao);
}

// View-only mode: Ok and Cancel are hidden and only Fechar remains.
void TFrmArquivoSpeedFiscalICMS::ModoVisualizacao()
{
    btnOk->hide();
    btnCancel->hide();
    btnFechar->show();
}

bool TFrmArquivoSpeedFiscalICMS::BlocoKVisivel() const
{
    // Reflects the visibility set in showEvent, so it is only meaningful once the form has been
    // shown.
    return pgcSPEDFiscal->isTabVisible(pgcSPEDFiscal->indexOf(TabRegistroK));
}

// FormShow: block K exists only for filings from 2016 on.
void TFrmArquivoSpeedFiscalICMS::showEvent(QShowEvent* event)
{
    TDateTime inicio;
    // With no filing row, the date stays default-constructed when compared.
    if (FDm.Tbl0000->Active() && !FDm.Tbl0000->IsEmpty())
        inicio = FDm.Tbl0000->FieldByName("DT_INI").AsDateTime();
    pgcSPEDFiscal->setTabVisible(pgcSPEDFiscal->indexOf(TabRegistroK), inicio >= EncodeDate(2016, 1, 1));
    QDialog::showEvent(event);
}

// Key preview: Enter moves to the next control anywhere in the form; Esc asks before leaving.
bool TFrmArquivoSpeedFiscalICMS::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees keys for every window of the application, so only widgets inside this dialog
    // are handled.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Consumed, so Enter never reaches a default button.
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Consumed as well, so QDialog does not reject on its own without the question being
            // asked.
            Protected(this, [this] { btnCancelClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmArquivoSpeedFiscalICMS::btnCancelClick()
{
    // The form closes only on Yes; any other answer leaves it open with its data.
    if (MessageBox(this, QString::fromUtf8(kDescartar), windowTitle(), TMsgIcon::Information, TMsgButtons::YesNo)
        == mrYes)
        reject();
}

// Closes without asking, as used by the view-only mode.
void TFrmArquivoSpeedFiscalICMS::btnFecharClick() { reject(); }

void TFrmArquivoSpeedFiscalICMS::btnOkClick()
{
    // A click reached while a run is under way is ignored.
    if (FArquivo && FArquivo->EmExecucao())
        return;
    // The file is written from the database: the lists show the same before the user is asked anything.
    FDm.RelerPendentes();
    if (!FArquivo) {
        // Created on the first click and reused afterwards. Its callbacks route progress lines to
        // the five labels and panel visibility to pnlMsg.
        FArquivo = std::make_unique<TArquivoSpeedFiscalICMS>(FDm, FDm2, FPastaPrograma);
        FArquivo->OnProgresso = [this](int linha, const QString& legenda) {
            // Line numbers outside 1 to 5 are ignored instead of indexing past the labels.
            if (linha >= 1 && linha <= 5)
                FLblProgresso[linha - 1]->setText(legenda);
        };
        FArquivo->OnPainelProgresso = [this](bool visivel) { pnlMsg->setVisible(visivel); };
    }
    // Registers the blocks' indicators would leave out of the file are named first; the user decides.
    if (!forasped::ConfirmarRegistrosFora(this, RegistrosForaDoArquivo()))
        return;
    // Nothing else can be started while the file is written (the run pumps the message loop).
    struct Bloqueio {
        QList<QWidget*> controles;
        ~Bloqueio()
        {
            for (QWidget* w : controles)
                w->setEnabled(true);
        }
    } bloqueio;
    // Only controls that are enabled now are disabled, so Bloqueio re-enables exactly those and
    // leaves one already disabled as it was.
    for (QWidget* w : {static_cast<QWidget*>(pgcSPEDFiscal), static_cast<QWidget*>(btnOk),
                       static_cast<QWidget*>(btnCancel), static_cast<QWidget*>(btnFechar)})
        if (w->isEnabled()) {
            w->setEnabled(false);
            bloqueio.controles << w;
        }
    const QString arquivo = gravacaosped::SalvarNaJanela(this, [this] { return FArquivo->SalvarArquivo(); });
    // An empty name means nothing was written, and the form stays open.
    if (arquivo.isEmpty())
        return;
    // What the file could not take as stored is told before the file is shown.
    gravacaosped::MostrarRelatorio(this, FArquivo->Relatorio(), arquivo);
    // The file is shown only when it exists on disk.
    if (QFile::exists(arquivo))
        paginassped::ExibirArquivoTXT(this, QStringLiteral("Arquivo SPEDFiscal"), arquivo);
    accept();
}

// The stored registers the blocks' indicators would leave out of the file (block K only while it is written).
QStringList TFrmArquivoSpeedFiscalICMS::RegistrosForaDoArquivo() const
{
    // d1 reads from the first data module and d2 from the second.
    auto d1 = [this](const char* nome) { return FDm.Dataset_(QLatin1String(nome)); };
    auto d2 = [this](const char* nome) { return FDm2.Dataset_(QLatin1String(nome)); };
    // Each entry gives an opener register, its IND_MOV column in the filing row, and the top
    // datasets whose rows that flag would leave out.
    std::vector<forasped::TBlocoIndicador> blocos = {
        {"0001", "Regstro0001IND_MOV",
         {d1("Tbl0150"), d1("Tbl0190"), d1("Tbl0200"), d1("Tbl0400"), d1("Tbl0450"), d1("Tbl0460")}},
        {"C001", "RegistroC001IND_MOV", {d1("TblC100"), d1("tblC400"), d1("TblC500"), d2("TblC800"), d2("TblC860")}},
        {"D001", "RegistroD001IND_MOV", {d2("TblD100"), d2("TblD500")}},
        {"E001", "RegistroE001IND_MOV", {d1("TblE100"), d1("TblE200"), d1("TblE500")}},
        {"H001", "RegistroH001IND_MOV", {d1("TblH005")}},
        {"1001", "Registro1001IND_MOV", {d1("Tbl1010"), d1("Tbl1300"), d1("Tbl1350"), d1("Tbl1600")}},
    };
    // K is checked only while its tab is visible, matching the writer, which skips K by the same
    // date test.
    if (BlocoKVisivel())
        blocos.push_back({"K001", "RegistroK001IND_MOV", {d2("TblK100")}});
    return forasped::RegistrosForaDoArquivo(*FDm.Tbl0000, blocos);
}

// ---------------------------------------------------------------------------------------------------------------
// Register add, edit and delete

void TFrmArquivoSpeedFiscalICMS::Adicionar(const QString& codigo) { Executar(codigo, true); }

void TFrmArquivoSpeedFiscalICMS::Editar(const QString& codigo) { Executar(codigo, false); }

// Order matters: the handler lookup and the registration member both throw for an unknown code
// before any dataset changes. The lists are then reread, the parent is checked, and only then is
// the frame posted and the row put into insert or edit.
void TFrmArquivoSpeedFiscalICMS::Executar(const QString& codigo, bool inserir)
{
    const TManipulador& h = Manipulador(codigo);
    const TMembroCadastro* membro = MembroCadastroICMS(codigo);
    if (!membro)
        throw Exception(Format(QStringLiteral("O cadastro do registro %s ainda não está disponível."), {codigo}));
    Dataset* ds = DataSetDoMembro(*membro, FDm, FDm2);
    // Lists a failure left unread show what the database holds first: the row chosen (an edit's, or the parent an
    // add hangs from) must still be there.
    FDm.RelerPendentes(inserir ? ds->Master() : ds, inserir ? paginassped::kNadaIncluido : paginassped::kNadaAlterado);
    // Editing an empty list would start an insert without a parent: nothing to edit.
    if (!inserir && (!ds->Active() || ds->IsEmpty()))
        return;
    if (inserir)
        paginassped::ExigirRegistroPai(*ds, codigo, FDm.tblC001);

    const TMoldura moldura = inserir ? h.Adicionar : h.Editar;
    // The frame dataset whose pending edit is posted before the dialog and resumed after it; null
    // when the handler has no frame.
    Dataset* quadro = moldura == TMoldura::Arquivo ? FDm.Tbl0000 : moldura == TMoldura::E200 ? FDm.TblE200 : nullptr;

    auto dialogo = std::make_unique<TFrmCadastroICMSRegistro>(*membro, FDm, FDm2, this);
    // Puts the frame back in edit only when it has a row and is browsing, so a frame already in
    // edit is left alone.
    auto fechar = [&] {
        if (quadro && quadro->Active() && !quadro->IsEmpty() && quadro->State() == dsBrowse)
            quadro->Edit();
    };
    try {
        if (quadro && EmEdicao(quadro))
            mensagenssped::GravarLinha(*quadro, quadro->Name().mid(3));
        if (inserir) {
            if (codigo == QLatin1String("C400") && FDm.tblC001->IsEmpty()) {
                // The coupon registers hang from the filing's C001 row: create it first.
                FDm.tblC001->Insert();
                FDm.tblC001->Post();
            }
            ds->Insert();
            // An empty Chave string leaves the new row's key unset.
            if (*h.Chave) {
                Dataset* origem = DataSetDe(h.ModuloOrigem, QString::fromLatin1(h.Origem));
                // When the source dataset is closed or empty, the key is not copied.
                if (origem && origem->Active() && !origem->IsEmpty())
                    ds->FieldByName(h.Chave).SetValue(origem->FieldByName(h.Chave).Value());
            }
            if (codigo == QLatin1String("0150")) {
                // Next code after the highest of the filing, so a deleted participant's code is never reused.
                Dataset q(FDm.dbSped(), "qryCodigoParticipante");
                q.SetSQL("SELECT COD_PART FROM REGISTRO0150 WHERE Registro0000Id = :Registro0000Id");
                q.ParamByName("Registro0000Id").SetAsInteger(FDm.Tbl0000->FieldByName("Registro0000Id").AsInteger());
                q.Open();
                qint64 maior = 0;
                // Only the digits of each code count: "P012" and "007" give 12 and 7, so the next
                // code is built from 13.
                for (q.First(); !q.Eof(); q.Next()) {
                    QString digitos;
                    for (QChar c : q.Fields(0).AsString())
                        if (c.isDigit())
                            digitos += c;
                    // At most 18 digits are taken, so the number always fits in qint64.
                    maior = std::max(maior, digitos.left(18).toLongLong());
                }
                q.Close();
                ds->FieldByName("COD_PART").SetAsString(CodigoNumerado(maior + 1));
            }
        } else {
            ds->Edit();
        }
        // The callback rereads the register's list after the dialog saves.
        paginassped::GravarPeloDialogo(this, *dialogo, *ds, codigo, [&] { FDm.RelerLista(*ds); });
    } catch (...) {
        dialogo.reset();
        fechar();
        throw;
    }
    dialogo.reset();
    fechar();
}

void TFrmArquivoSpeedFiscalICMS::Excluir(const QString& codigo)
{
    const TMembroCadastro* membro = MembroCadastroICMS(codigo);
    if (!membro)
        throw Exception(Format(QStringLiteral("O cadastro do registro %s ainda não está disponível."), {codigo}));
    Dataset* ds = DataSetDoMembro(*membro, FDm, FDm2);
    // The question is asked only when there are rows; deletion happens only on Yes.
    if (ds->Active() && !ds->IsEmpty()
        && MessageBox(this, QString::fromUtf8(kDescartar), windowTitle(), TMsgIcon::Information, TMsgButtons::YesNo)
               == mrYes)
        mensagenssped::ExcluirLinha(*ds, codigo, [&] { FDm.ExcluirRegistro(*ds); });
    // Also runs when the list was already empty. Code 1 is the "without data" entry of kIndMov,
    // and it is posted at once.
    if (codigo == QLatin1String("K100") && (!ds->Active() || ds->IsEmpty())) {
        // No period left: block K goes without data.
        Dataset* t = FDm.Tbl0000;
        t->Edit();
        t->FieldByName("RegistroK001IND_MOV").SetAsInteger(1);
        mensagenssped::GravarLinha(*t, QStringLiteral("0000"));
    }
}
