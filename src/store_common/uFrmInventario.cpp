/*
 * Asks for the inventory date and its MOT_INV reason before an EFD ICMS/IPI generation, and holds
 * two helpers both generation dialogs share: the refusal text of a period no layout version
 * covers, and the filter that makes Enter move the focus. The caller sets DataInicialApuracao,
 * DataFinalApuracao and InicioDoLeiaute before showing the dialog. Confirmar checks the date
 * against them in turn and accepts only when every check passes.
 */
#include "store_common/uFrmInventario.h"

#include "platform/widgets/CodedComboBox.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/NullableDateEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmInventario* FrmInventario = nullptr;

namespace {

// %1 is the file's name, %2 the period's first day and %3 the month the layout starts.
const char* const kForaDoLeiaute = "Período inválido: nenhuma versão do leiaute da %1 cobre o período que começa em "
                                   "%2; o arquivo existe a partir do período de %3.";
// The inventory (H005 DT_INV) is presented by the second month after its date at the latest.
const char* const kInventarioAntesDoLeiaute =
    "Data final: nenhuma escrituração da EFD ICMS/IPI apresenta o inventário de %1 (H005, DT_INV): o arquivo existe "
    "a partir do período de %2, que apresenta o inventário de até dois meses antes, de %3 em diante.";
// %1 is the inventory date, %2 the last month whose filing presents it and %3 the month of the
// filing being generated.
const char* const kInventarioAposSegundoMes =
    "Data final: o inventário de motivo 01 (no final do período) não pode ser apresentado após o 2º mês subsequente "
    "à data do inventário (H005, DT_INV): o de %1 é apresentado até a escrituração de %2, e esta é de %3.";

} // namespace

QString PeriodoForaDoLeiaute(const QString& arquivo, TDateTime inicio, TDateTime primeiro)
{
    // Both sides are cut to the date, so a start on the layout's first day passes at any hour; the
    // empty result means the period is covered.
    if (DateOf(inicio) >= DateOf(primeiro))
        return QString();
    return QString::fromUtf8(kForaDoLeiaute)
        .arg(arquivo, FormatDateTime(QStringLiteral("dd/mm/yyyy"), inicio),
             FormatDateTime(QStringLiteral("mm/yyyy"), primeiro));
}

bool EnterComoTab(QWidget* dialogo, QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(event);
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    if (qobject_cast<QPushButton*>(watched))
        return false;  // Enter on a button presses it
    auto* atual = qobject_cast<QWidget*>(watched);
    if (!atual)
        return false;
    // The control itself, not the inner edit that stands in for it.
    while (atual->parentWidget() && atual->parentWidget()->focusProxy() == atual)
        atual = atual->parentWidget();
    // A control takes the focus only when it is not the one left nor inside it, takes Tab focus,
    // is enabled and visible within this dialog, and is not an inner edit standing in for its
    // parent.
    auto aceita = [&](QWidget* w) {
        return w != atual && !atual->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
               w->isVisibleTo(dialogo) && dialogo->isAncestorOf(w) &&
               !(w->parentWidget() && w->parentWidget()->focusProxy() == w);
    };
    QWidget* proximo = atual->nextInFocusChain();
    // Walks the focus chain until a control takes the focus; if the chain comes back to the
    // control left, that control gets the focus again.
    while (proximo != atual && !aceita(proximo))
        proximo = proximo->nextInFocusChain();
    proximo->setFocus(Qt::TabFocusReason);  // the edit left takes its typed value, as with Tab
    // True consumes the key, so the dialog never handles this Enter itself.
    return true;
}

TFrmInventario::TFrmInventario(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Informe o período do inventário:"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    dtpDataFinal = new TNullableDateEdit(this);
    dtpDataFinal->setObjectName("dtpDataFinal");
    dtpDataFinal->SetRotulo(QStringLiteral("Data final"));
    dbcMotivoInventario = new TCodedComboBox(this);
    dbcMotivoInventario->setObjectName("dbcMotivoInventario");
    dbcMotivoInventario->SetItems({
        {QStringLiteral("01 - No final no período"), QStringLiteral("01")},
        {QStringLiteral("02 - Na mudança de forma de tributação da mercadoria (ICMS)"), QStringLiteral("02")},
        {QStringLiteral("03 - Na solicitação da baixa cadastral, paralisação temporária e outras situações"),
         QStringLiteral("03")},
        {QStringLiteral("04 - Na alteração de regime de pagamento condição do contribuinte"), QStringLiteral("04")},
        {QStringLiteral("05 - Por determinação dos fiscos"), QStringLiteral("05")},
    });
    pnbConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    pnbCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Neither button becomes the dialog's default, so Enter on a field is left to the filter and
    // never confirms or cancels.
    pnbConfirmar->setAutoDefault(false);
    pnbCancelar->setAutoDefault(false);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data final:"), dtpDataFinal);
    campos->addRow(new QLabel(QStringLiteral("Informe o motivo do Inventário"), this));
    campos->addRow(dbcMotivoInventario);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(pnbConfirmar);
    botoes->addWidget(pnbCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    connect(pnbConfirmar, &QPushButton::clicked, this, [this] { Protected(this, [this] { pnbConfirmarClick(); }); });
    connect(pnbCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Only the children that exist now get the filter: a control added after construction keeps
    // Enter's usual behaviour.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool TFrmInventario::eventFilter(QObject* watched, QEvent* event)
{
    return EnterComoTab(this, watched, event) || QDialog::eventFilter(watched, event);
}

void TFrmInventario::pnbConfirmarClick()
{
    // Each refusal puts the focus on the control at fault before the warning, and the dialog stays
    // open because accept is not reached.
    auto recusar = [this](QWidget* controle, const QString& texto) {
        controle->setFocus();
        MessageBox(this, texto, TMsgIcon::Warning);
    };
    dtpDataFinal->UpdateRecord();  // a refused date is typed again, never taken as the picker shows it
    if (!dtpDataFinal->HasText())
        return recusar(dtpDataFinal, QStringLiteral("Informe a data final."));
    const TDateTime data = DateOf(dtpDataFinal->Value());
    // Both sides are cut to the date, so an inventory on the last day of the period passes
    // whatever the hour.
    if (data > DateOf(DataFinalApuracao))
        return recusar(dtpDataFinal,
                       QStringLiteral("Data final não pode ser maior do que o período final de apuração."));
    // The last period whose file may present it: the second month after its date (31/12/2008 in 02/2009).
    const TDateTime ultimoMes = StartOfTheMonth(IncMonth(StartOfTheMonth(data), 2));
    const auto texto = [](const char* padrao, TDateTime d) { return FormatDateTime(QString::fromLatin1(padrao), d); };
    // The earliest inventory any filing presents is dated two months before the layout's first
    // month: with the layout from 01/2009, 01/11/2008 passes (last month 01/2009) and 31/10/2008
    // is refused (12/2008).
    if (ultimoMes < StartOfTheMonth(InicioDoLeiaute))
        return recusar(dtpDataFinal, QString::fromUtf8(kInventarioAntesDoLeiaute)
                                         .arg(texto("dd/mm/yyyy", data), texto("mm/yyyy", InicioDoLeiaute),
                                              texto("dd/mm/yyyy", IncMonth(StartOfTheMonth(InicioDoLeiaute), -2))));
    // Only reason 01 is held to the filing's month: an inventory of 31/12/2008 with a period
    // starting in 03/2009 has 02/2009 as its last month, which comes first, so it is refused.
    if (dbcMotivoInventario->Value() == QLatin1String("01") && ultimoMes < StartOfTheMonth(DataInicialApuracao))
        return recusar(dtpDataFinal, QString::fromUtf8(kInventarioAposSegundoMes)
                                         .arg(texto("dd/mm/yyyy", data), texto("mm/yyyy", ultimoMes),
                                              texto("mm/yyyy", DataInicialApuracao)));
    // The reason is checked after the date, so a missing reason is reported only once the date
    // passes; a blank reason never matches 01 above.
    if (!dbcMotivoInventario->HasText())
        return recusar(dbcMotivoInventario, QStringLiteral("Motivo do inventário inválido."));
    accept();
}
