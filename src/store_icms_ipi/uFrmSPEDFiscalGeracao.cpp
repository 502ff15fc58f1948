/*
 * Collects the options for generating an EFD ICMS/IPI file: period, finality, profile, IPI period,
 * inventory choice and three stored flags. On each programmatic show it loads the flags from FINI
 * and presets the previous month. Leaving the start date moves the end date to the end of that
 * month. Confirm validates every field and copies the options into DMSPEDFiscal when it exists. It
 * then accepts, or first runs the inventory dialog and accepts only if that one is accepted. done
 * writes the flags back to FINI only on acceptance.
 */
#include "store_icms_ipi/uFrmSPEDFiscalGeracao.h"

#include "platform/core/TDateTime.h"
#include "platform/data/IniFile.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "store_common/uFrmInventario.h"
#include "store_icms_ipi/uDMSPEDFiscal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

TFrmSPEDFiscalGeracao* FrmSPEDFiscalGeracao = nullptr;

namespace {

// Section and keys shared by FormShow's reads and done's writes; renaming them orphans the stored
// settings.
const char* const kSecao = "SPED Fiscal";
const char* const kRecalcularBaseNota = "Recalcular base nota";
const char* const kGerarBlocoCupomFiscal = "Gerar bloco cupom fiscal";
const char* const kCupomSATConsolidado = "Cupom SAT consolidado";

} // namespace

TFrmSPEDFiscalGeracao::TFrmSPEDFiscalGeracao(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Geração do EFD Fiscal"));
    // Only the title, system menu and close button hints are set, so the window gets no minimize
    // or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    dbdDataInicial = new TNullableDateEdit(this, true);
    dbdDataFinal = new TNullableDateEdit(this, true);
    dbdDataInicial->SetRotulo(QStringLiteral("Data inicial"));
    dbdDataFinal->SetRotulo(QStringLiteral("Data final"));
    cbxFinalidade = new QComboBox(this);
    cbxFinalidade->addItems({QStringLiteral("Original"), QStringLiteral("Substituto")});
    cbxPerfil = new QComboBox(this);
    cbxPerfil->addItems({QStringLiteral("Perfil A"), QStringLiteral("Perfil B"), QStringLiteral("Perfil C")});
    cbxPeriodoApuracaoIPI = new QComboBox(this);
    cbxPeriodoApuracaoIPI->addItems({QStringLiteral("Mensal"), QStringLiteral("Decendial")});
    cbxPeriodoApuracaoIPI->setCurrentIndex(-1);  // the caller presets it from the company
    dbcInventario = new TCodedComboBox(this);
    dbcInventario->SetItems({{QStringLiteral("Não"), QStringLiteral("0")}, {QStringLiteral("Sim"), QStringLiteral("1")}});
    // The coded value "1" means an inventory is generated, which sends pnbConfirmarClick through
    // the inventory dialog.
    dbcInventario->SetValue(QStringLiteral("1"));
    CkbRecalcularBaseNota = new QCheckBox(QStringLiteral("Recalcular base icms da nota"), this);
    ckbCupomFiscal = new QCheckBox(QStringLiteral("Gerar bloco do cupom fiscal"), this);
    cbxGerarC170 = new QCheckBox(QStringLiteral("Gerar bloco C170 nas saídas"), this);
    ckbCupomSATConsolidado = new QCheckBox(QStringLiteral("Cupom SAT consolidado"), this);

    // The ICMS obligation group is never shown: its controls keep their empty values.
    gbICMSRecolher = new QGroupBox(
        QStringLiteral("[ obrigações do ICMS recolhido ou a recolher (Operações proprias) ]"), this);
    dtpDT_VCTO = new TNullableDateEdit(gbICMSRecolher);
    dtpDT_VCTO->SetRotulo(QStringLiteral("Data de vencimento"));
    edtCOD_REC = new QLineEdit(gbICMSRecolher);
    mmTXT_COMPL = new QPlainTextEdit(gbICMSRecolher);
    mmTXT_COMPL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* grupo = new QVBoxLayout(gbICMSRecolher);
    grupo->addWidget(new QLabel(QStringLiteral("Data de vencimento:"), gbICMSRecolher));
    grupo->addWidget(dtpDT_VCTO);
    grupo->addWidget(new QLabel(QStringLiteral("Código de receita referente à obrigação:"), gbICMSRecolher));
    grupo->addWidget(edtCOD_REC);
    grupo->addWidget(new QLabel(QStringLiteral("Descrição complementar das obrigações a recolher"), gbICMSRecolher));
    grupo->addWidget(mmTXT_COMPL);
    gbICMSRecolher->setVisible(false);

    pnbConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    pnbCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Without autoDefault a focused button does not become the default, so Enter does not click
    // it.
    pnbConfirmar->setAutoDefault(false);
    pnbCancelar->setAutoDefault(false);

    auto* campos = new QGridLayout;
    int linha = 0;
    // Puts the label in column 0 and the control in column 1, then advances linha; the checkboxes
    // that follow span both columns.
    auto rotulo = [&](const QString& texto, QWidget* controle) {
        campos->addWidget(new QLabel(texto, this), linha, 0);
        campos->addWidget(controle, linha++, 1);
    };
    rotulo(QStringLiteral("Data inicial:"), dbdDataInicial);
    rotulo(QStringLiteral("Data final:"), dbdDataFinal);
    rotulo(QStringLiteral("Finalidade do arquivo:"), cbxFinalidade);
    rotulo(QStringLiteral("Perfil de apresentação:"), cbxPerfil);
    rotulo(QStringLiteral("Período de apuração do IPI:"), cbxPeriodoApuracaoIPI);
    rotulo(QStringLiteral("Gerar inventário"), dbcInventario);
    for (QCheckBox* c : {CkbRecalcularBaseNota, ckbCupomFiscal, cbxGerarC170, ckbCupomSATConsolidado})
        campos->addWidget(c, linha++, 0, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(pnbConfirmar);
    botoes->addWidget(pnbCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(gbICMSRecolher);
    layout->addLayout(botoes);
    resize(373, 258);
    dbdDataInicial->setFocus();

    connect(dbdDataInicial, &QAbstractSpinBox::editingFinished, this,
            [this] { Protected(this, [this] { dbdDataInicialExit(); }); });
    connect(pnbConfirmar, &QPushButton::clicked, this, [this] { Protected(this, [this] { pnbConfirmarClick(); }); });
    connect(pnbCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Covers every child that exists now, including the hidden group's controls; widgets created
    // later get no filter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TFrmSPEDFiscalGeracao::~TFrmSPEDFiscalGeracao() = default;

// When EnterComoTab returns true the event is consumed and goes no further.
bool TFrmSPEDFiscalGeracao::eventFilter(QObject* watched, QEvent* event)
{
    return EnterComoTab(this, watched, event) || QDialog::eventFilter(watched, event);
}

void TFrmSPEDFiscalGeracao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window, and
    // they leave the fields as the user set them.
    if (!event->spontaneous())
        Protected(this, [this] { FormShow(); });
}

void TFrmSPEDFiscalGeracao::FormShow()
{
    // Without FINI the three boxes keep whatever state they had; C170 is always unchecked on each
    // show.
    if (FINI) {
        CkbRecalcularBaseNota->setChecked(FINI->ReadBool(kSecao, kRecalcularBaseNota, false));
        ckbCupomFiscal->setChecked(FINI->ReadBool(kSecao, kGerarBlocoCupomFiscal, false));
        ckbCupomSATConsolidado->setChecked(FINI->ReadBool(kSecao, kCupomSATConsolidado, false));
    }
    cbxGerarC170->setChecked(false);
    // The month before this one.
    const TDateTime anterior = IncMonth(StartOfTheMonth(Date()), -1);
    dbdDataInicial->SetValue(anterior);
    dbdDataFinal->SetValue(EndOfTheMonth(anterior));
}

// A start on the 10th of some month sets the end to that month's last day; an empty start leaves
// the end alone.
void TFrmSPEDFiscalGeracao::dbdDataInicialExit()
{
    // A start refused as it was left keeps the end as it stands, which may have been typed.
    if (dbdDataInicial->HasText() && !dbdDataInicial->Recusado())
        dbdDataFinal->SetValue(EndOfTheMonth(dbdDataInicial->Value()));
}

void TFrmSPEDFiscalGeracao::pnbConfirmarClick()
{
    auto recusar = [this](const QString& texto) { MessageBox(this, texto, TMsgIcon::Warning); };
    // A refused date is typed again, never generated as the picker shows it.
    dbdDataInicial->UpdateRecord();
    dbdDataFinal->UpdateRecord();
    const TDateTime inicio = dbdDataInicial->Value(), fim = dbdDataFinal->Value();
    // Named by its field: the start when it is empty, else the end, empty or before the start.
    if (fim < inicio || inicio.IsZero() || fim.IsZero())
        return recusar((inicio.IsZero() ? dbdDataInicial : dbdDataFinal)->Nomear(QStringLiteral("Período inválido.")));
    // No version of the layout, no file the validator takes.
    if (const QString fora =
            PeriodoForaDoLeiaute(QStringLiteral("EFD ICMS/IPI"), inicio, TDMSPEDFiscal::InicioDoLeiaute());
        !fora.isEmpty()) {
        dbdDataInicial->setFocus();
        return recusar(fora);
    }
    // An index of -1 means nothing is selected; the IPI combo starts at -1, so it fails here
    // unless the caller or the user picks a value.
    if (cbxFinalidade->currentIndex() < 0)
        return recusar(QStringLiteral("Finalidade do arquivo inválida."));
    if (cbxPerfil->currentIndex() < 0)
        return recusar(QStringLiteral("Perfil inválido."));
    if (cbxPeriodoApuracaoIPI->currentIndex() < 0)
        return recusar(QStringLiteral("Periodo de apuração do IPI inválido."));
    if (!dbcInventario->HasText())
        return recusar(QStringLiteral("Gerar inventário inválido."));

    // When no module exists, validation still passes and the dialog closes without storing
    // anything.
    if (DMSPEDFiscal) {
        DMSPEDFiscal->FDataVectICMSRecolher = dtpDT_VCTO->HasText() ? dtpDT_VCTO->text() : QString();
        DMSPEDFiscal->FCodigoICMSRecolher = edtCOD_REC->text();
        DMSPEDFiscal->FDescricaoICMSRecolher = mmTXT_COMPL->toPlainText();
        DMSPEDFiscal->FRecalcularBaseNota = CkbRecalcularBaseNota->isChecked();
        // Stores the combo index (0 for "Não", 1 for "Sim"), not the coded value.
        DMSPEDFiscal->FGerarInvetario = dbcInventario->currentIndex();
    }
    // Any value other than "1" accepts at once, with no inventory.
    if (dbcInventario->Value() != QLatin1String("1")) {
        accept();
        return;
    }
    // FrmInventario points at the dialog only while this function runs; Limpar is declared after
    // inventario and so is destroyed first, clearing the global before the dialog is deleted, on
    // return or exception.
    auto inventario = std::make_unique<TFrmInventario>(this);
    FrmInventario = inventario.get();
    struct Limpar {
        ~Limpar() { FrmInventario = nullptr; }
    } limpar;
    inventario->dbcMotivoInventario->SetValue(QStringLiteral("01"));
    // Only the date part of the period end goes to the inventory's end date.
    inventario->dtpDataFinal->SetValue(DateOf(dbdDataFinal->Value()));
    inventario->DataInicialApuracao = dbdDataInicial->Value();
    inventario->DataFinalApuracao = dbdDataFinal->Value();
    inventario->InicioDoLeiaute = TDMSPEDFiscal::InicioDoLeiaute();
    // A rejected inventory leaves this dialog open for another try.
    if (inventario->exec() == QDialog::Accepted) {
        if (DMSPEDFiscal) {
            // The inventory start is this dialog's start, while its end comes from the inventory
            // dialog, as the user may have changed it.
            DMSPEDFiscal->FDataInicialInventario = dbdDataInicial->Value();
            DMSPEDFiscal->FDataFinalInventario = inventario->dtpDataFinal->Value();
            DMSPEDFiscal->FMotivoInv = inventario->dbcMotivoInventario->Value();
        }
        accept();
    }
}

void TFrmSPEDFiscalGeracao::done(int r)
{
    // Only a confirmed dialog keeps its options; cancelling leaves the stored ones.
    if (r == QDialog::Accepted && FINI) {
        FINI->WriteBool(kSecao, kRecalcularBaseNota, CkbRecalcularBaseNota->isChecked());
        FINI->WriteBool(kSecao, kGerarBlocoCupomFiscal, ckbCupomFiscal->isChecked());
        FINI->WriteBool(kSecao, kCupomSATConsolidado, ckbCupomSATConsolidado->isChecked());
    }
    QDialog::done(r);
}
