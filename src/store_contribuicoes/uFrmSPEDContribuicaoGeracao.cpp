/*
 * A Qt dialog that gathers the options for generating an EFD Contribuições file. It asks for the
 * period, the special situation, the bookkeeping type with the earlier receipt number, the 0110
 * indicators, the IPI period and two coupon checkboxes. The constructor builds the widgets, lays
 * them out in a grid and wires the handlers. On a show the application itself asks for, FormShow
 * loads the checkboxes from the INI object given through SetINI. pnbConfirmarClick checks the
 * fields in a fixed order and accepts only when all pass. done writes the checkboxes back, but
 * only for an accepted dialog that has an INI object.
 */
#include "store_contribuicoes/uFrmSPEDContribuicaoGeracao.h"

#include "platform/core/TDateTime.h"
#include "platform/data/IniFile.h"
#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"
#include "sped/efd_contribuicoes/OrvoEPCBlocos.h"
#include "store_common/uFrmInventario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The INI section and keys that FormShow reads and done writes; both must use the same strings or
// a stored choice would never be found again.
const char* const kSecao = "SPED Fiscal Contribuicao";
const char* const kGerarBlocoCupomFiscal = "Gerar bloco cupom fiscal";
const char* const kCupomSATConsolidado = "Cupom SAT consolidado";

} // namespace

TFrmSPEDContribuicaoGeracao::TFrmSPEDContribuicaoGeracao(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Geração do EFD Contribuições"));
    // CustomizeWindowHint turns off the default decorations, so the window shows only the title,
    // system menu and close button that are listed here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    dtpInicial = new TNullableDateEdit(this);
    dtpFinal = new TNullableDateEdit(this);
    dtpInicial->SetRotulo(QStringLiteral("Dt. Inicial"));
    dtpFinal->SetRotulo(QStringLiteral("Dt. Final"));
    dbcSituacaoEspecial = new TCodedComboBox(this);
    // Most filings have no special situation: the empty choice comes first and is the one preset.
    dbcSituacaoEspecial->SetItems({{QString(), QString()},
                                   {QStringLiteral("0 - Abertura"), "0"},
                                   {QStringLiteral("1 - Cisão"), "1"},
                                   {QStringLiteral("2 - Fusão"), "2"},
                                   {QStringLiteral("3 - Incorporação"), "3"},
                                   {QStringLiteral("4 - Encerramento"), "4"}});
    dbcSituacaoEspecial->setCurrentIndex(0);
    dbcTipoEscrituracao = new TCodedComboBox(this);
    dbcTipoEscrituracao->SetItems({{QStringLiteral("0 - Original"), "0"}, {QStringLiteral("1 - Retificadora"), "1"}});
    dbcTipoEscrituracao->setCurrentIndex(0);
    dbedtNUM_REC_ANTERIOR = new QLineEdit(this);
    dbcIND_ESCRI = new TCodedComboBox(this);
    dbcIND_ESCRI->SetItems(
        {{QStringLiteral("1 - Apuração com base nos registros de consolidação das operações por NF-e (C180 e C190) "
                         "e por ECF (C490)"),
          "1"},
         {QStringLiteral("2 - Apuração com base no registro individualizado de NF-e (C100 e C170) e de ECF (C400)"),
          "2"}});
    dbcRegistro0110COD_INC_TRIB = new TCodedComboBox(this);
    dbcRegistro0110COD_INC_TRIB->SetItems(
        {{QStringLiteral("1 - Escrituração de operações com incidência exclusivamente no regime não-cumulativo"), "1"},
         {QStringLiteral("2 - Escrituração de operações com incidência exclusivamente no regime cumulativo"), "2"},
         {QStringLiteral("3 - Escrituração de operações com incidência nos regimes não-cumulativo e cumulativo"),
          "3"}});
    dbcRegistro0110IND_APRO_CRE = new TCodedComboBox(this);
    dbcRegistro0110IND_APRO_CRE->SetItems({{QStringLiteral("1 - Método de apropriação direta"), "1"},
                                           {QStringLiteral("2 - Método de rateio proporcional (Receita bruta)"), "2"}});
    dbcRegistro0110COD_TIPO_CON = new TCodedComboBox(this);
    dbcRegistro0110COD_TIPO_CON->SetItems(
        {{QStringLiteral("1 - Apuração da contribuição e exclusivamente a alíquota básica"), "1"},
         {QStringLiteral("2 - Apuração da contribuição a alíquotas específicas(Diferenciadas e/ou por unidade de "
                         "medida de produto)"),
          "2"}});
    dbcRegistro0110IND_REG_CUM = new TCodedComboBox(this);
    dbcRegistro0110IND_REG_CUM->SetItems(
        {{QStringLiteral("1 - Regime de Caixa Escrituração consolidada (Registro F500)"), "1"},
         {QStringLiteral("2 - Regime de Competência - Escrituração consolidada (Registro F550)"), "2"},
         {QStringLiteral("9 - Regime de Competência - Escrituração detalhada, com base nos registros dos Blocos A, "
                         "C, D e F"),
          "9"}});
    // Index 2 is code "9", detailed bookkeeping; the combo is disabled, so every generation uses
    // that criterion.
    dbcRegistro0110IND_REG_CUM->setCurrentIndex(2);
    dbcRegistro0110IND_REG_CUM->setEnabled(false);
    // These four start with no selection, so the user has to pick rather than accept a default;
    // pnbConfirmarClick refuses an empty IND_ESCRI or COD_INC_TRIB, and an empty IND_APRO_CRE when
    // the incidence is 1 or 3.
    for (TCodedComboBox* c : {dbcIND_ESCRI, dbcRegistro0110COD_INC_TRIB, dbcRegistro0110IND_APRO_CRE,
                              dbcRegistro0110COD_TIPO_CON})
        c->setCurrentIndex(-1);
    cbxPeriodoApuracaoIPI = new QComboBox(this);
    cbxPeriodoApuracaoIPI->addItems({QStringLiteral("Mensal"), QStringLiteral("Decendial")});
    // With no preset, pnbConfirmarClick refuses the IPI period (currentIndex < 0) until the user
    // picks Mensal or Decendial.
    cbxPeriodoApuracaoIPI->setCurrentIndex(-1);
    ckbCupomFiscal = new QCheckBox(QStringLiteral("Gerar bloco do cupom fiscal"), this);
    ckbCupomSATConsolidado = new QCheckBox(QStringLiteral("Cupom SAT consolidado"), this);
    pnbConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    pnbCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Buttons in a QDialog are auto-default, so Enter would press the focused one; turning this
    // off keeps Enter from confirming on its own.
    pnbConfirmar->setAutoDefault(false);
    pnbCancelar->setAutoDefault(false);

    auto* campos = new QGridLayout;
    int linha = 0;
    // The label goes in column 0 and the control in column 1 of row `linha`, which then advances
    // through the captured reference; the 11 calls below fill rows 0 to 10, so the checkboxes land
    // on rows 11 and 12 and span both columns.
    auto rotulo = [&](const QString& texto, QWidget* controle) {
        campos->addWidget(new QLabel(texto, this), linha, 0);
        campos->addWidget(controle, linha++, 1);
    };
    rotulo(QStringLiteral("Dt. Inicial :"), dtpInicial);
    rotulo(QStringLiteral("Dt. Final :"), dtpFinal);
    rotulo(QStringLiteral("Situação especial :"), dbcSituacaoEspecial);
    rotulo(QStringLiteral("Tipo de escrituração :"), dbcTipoEscrituracao);
    rotulo(QStringLiteral("Núm. do Rec. da Escrituração :"), dbedtNUM_REC_ANTERIOR);
    rotulo(QStringLiteral("Tipo da apuração das contribuições e créditos"), dbcIND_ESCRI);
    rotulo(QStringLiteral("Indicador da incidência tributária : *"), dbcRegistro0110COD_INC_TRIB);
    rotulo(QStringLiteral("Indicador de método de apropriação de créditos :"), dbcRegistro0110IND_APRO_CRE);
    rotulo(QStringLiteral("Indicador do tipo de contribuição apurada :"), dbcRegistro0110COD_TIPO_CON);
    rotulo(QStringLiteral("Indicador do critério de escrituração e apuração adotado :"), dbcRegistro0110IND_REG_CUM);
    rotulo(QStringLiteral("Período de apuração do IPI:"), cbxPeriodoApuracaoIPI);
    campos->addWidget(ckbCupomFiscal, linha++, 0, 1, 2);
    campos->addWidget(ckbCupomSATConsolidado, linha++, 0, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(pnbConfirmar);
    botoes->addWidget(pnbCancelar);
    // Giving `this` makes this the dialog's layout; addLayout reparents `campos` and `botoes`,
    // which are created without a parent.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    dbcTipoEscrituracaoChange();
    dtpInicial->setFocus();

    // Leaving the start date fills the end date.
    connect(dtpInicial, &QAbstractSpinBox::editingFinished, this,
            [this] { Protected(this, [this] { dtpInicialExit(); }); });
    // The handler only reads the current code, so running it from both the OnChange hook and the
    // Qt signal ends in the same state.
    dbcTipoEscrituracao->OnChange = [this] { dbcTipoEscrituracaoChange(); };
    connect(dbcTipoEscrituracao, &QComboBox::currentIndexChanged, this, [this] { dbcTipoEscrituracaoChange(); });
    connect(pnbConfirmar, &QPushButton::clicked, this, [this] { Protected(this, [this] { pnbConfirmarClick(); }); });
    // reject goes through done with Rejected, so cancelling stores nothing.
    connect(pnbCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Every widget is already built at this point, so each one gets the filter that eventFilter
    // applies.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TFrmSPEDContribuicaoGeracao::~TFrmSPEDContribuicaoGeracao() = default;

bool TFrmSPEDContribuicaoGeracao::eventFilter(QObject* watched, QEvent* event)
{
    // EnterComoTab gets the event first; when it returns true the event is consumed and QDialog
    // never sees it.
    return EnterComoTab(this, watched, event) || QDialog::eventFilter(watched, event);
}

void TFrmSPEDContribuicaoGeracao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example restoring a minimised
    // window; loading only on the application's own show keeps a re-show from overwriting what the
    // user has already ticked.
    if (!event->spontaneous())
        Protected(this, [this] { FormShow(); });
}

void TFrmSPEDContribuicaoGeracao::FormShow()
{
    // Without an INI object the checkboxes keep their unchecked state from construction; with one,
    // a missing key reads as checked.
    if (FINI) {
        ckbCupomFiscal->setChecked(FINI->ReadBool(kSecao, kGerarBlocoCupomFiscal, true));
        ckbCupomSATConsolidado->setChecked(FINI->ReadBool(kSecao, kCupomSATConsolidado, true));
    }
}

void TFrmSPEDContribuicaoGeracao::dtpInicialExit()
{
    // A start refused as it was left keeps the end as it stands, which may have been typed.
    if (dtpInicial->HasText() && !dtpInicial->Recusado())
        dtpFinal->SetValue(DateOf(EndOfTheMonth(dtpInicial->Value())));
}

void TFrmSPEDContribuicaoGeracao::dbcTipoEscrituracaoChange()
{
    const bool retificadora = dbcTipoEscrituracao->Value() == QLatin1String("1");
    dbedtNUM_REC_ANTERIOR->setEnabled(retificadora);
    QPalette cores = dbedtNUM_REC_ANTERIOR->palette();
    // An enabled field gets the normal base colour, a disabled one the button colour, so it looks
    // greyed out.
    cores.setColor(QPalette::Base, palette().color(retificadora ? QPalette::Base : QPalette::Button));
    dbedtNUM_REC_ANTERIOR->setPalette(cores);
    // A rectifying filing needs the receipt, so the focus moves there; an original filing clears
    // it so a stale number is not kept.
    if (retificadora)
        dbedtNUM_REC_ANTERIOR->setFocus();
    else
        dbedtNUM_REC_ANTERIOR->clear();
}

void TFrmSPEDContribuicaoGeracao::pnbConfirmarClick()
{
    // Focuses the offending widget, if one is given, then warns; the callers `return` its void
    // result, so checking stops at the first failure.
    auto recusar = [this](QWidget* foco, const QString& texto) {
        if (foco)
            foco->setFocus();
        MessageBox(this, texto, TMsgIcon::Warning);
    };
    // A refused date is typed again, never generated as the picker shows it.
    dtpInicial->UpdateRecord();
    dtpFinal->UpdateRecord();
    // The values are read only after UpdateRecord has run on both pickers.
    const TDateTime inicio = dtpInicial->Value(), fim = dtpFinal->Value();
    // Named by its field: the start when it is empty, else the end, empty or before the start.
    if (fim < inicio || inicio.IsZero() || fim.IsZero())
        return recusar(nullptr, (inicio.IsZero() ? dtpInicial : dtpFinal)->Nomear(QStringLiteral("Período inválido.")));
    // No version of the layout, no file the validator takes.
    if (const QString fora =
            PeriodoForaDoLeiaute(QString::fromUtf8("EFD Contribuições"), inicio, efdpc::InicioDoLeiaute());
        !fora.isEmpty())
        return recusar(dtpInicial, fora);
    // The empty entry at index 0 is a valid choice, so this fails only when no item is selected at
    // all.
    if (dbcSituacaoEspecial->currentIndex() < 0)
        return recusar(dbcSituacaoEspecial, QStringLiteral("Situação especial inválido."));
    if (cbxPeriodoApuracaoIPI->currentIndex() < 0)
        return recusar(cbxPeriodoApuracaoIPI, QStringLiteral("Periodo de apuração inválido."));
    if (dbcTipoEscrituracao->currentText().isEmpty())
        return recusar(dbcTipoEscrituracao, QStringLiteral("Tipo de escrituração inválido."));
    if (dbcIND_ESCRI->currentText().isEmpty())
        return recusar(dbcIND_ESCRI, QStringLiteral("Tipo da apuração das contribuições e créditos inválido."));
    if (dbcRegistro0110COD_INC_TRIB->currentText().isEmpty())
        return recusar(dbcRegistro0110COD_INC_TRIB,
                       QStringLiteral("Tipo da incidência tributária no período inválido."));
    // Value is the code, not the text: incidence 1 (non-cumulative) or 3 (both regimes) requires
    // an appropriation method, while 2 (cumulative only) passes without one.
    const QString incidencia = dbcRegistro0110COD_INC_TRIB->Value();
    if ((incidencia == QLatin1String("1") || incidencia == QLatin1String("3")) &&
        dbcRegistro0110IND_APRO_CRE->Value().isEmpty())
        return recusar(dbcRegistro0110IND_APRO_CRE,
                       QStringLiteral("Tipo de método de apropriação de créditos") + QLatin1Char('\r') +
                           QStringLiteral("comuns, no caso de incidência no regime não cumulativo inválido."));
    // accept goes through done with Accepted, which stores the coupon options.
    accept();
}

void TFrmSPEDContribuicaoGeracao::done(int r)
{
    // Only a confirmed dialog keeps its options; cancelling leaves the stored ones.
    if (r == QDialog::Accepted && FINI) {
        // Written only here, so the next FormShow restores what was last confirmed.
        FINI->WriteBool(kSecao, kGerarBlocoCupomFiscal, ckbCupomFiscal->isChecked());
        FINI->WriteBool(kSecao, kCupomSATConsolidado, ckbCupomSATConsolidado->isChecked());
    }
    // The base done still runs for both results, so the dialog closes whether or not anything was
    // stored.
    QDialog::done(r);
}
