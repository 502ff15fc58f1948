/*
 * A bar of six tool buttons that move a dataset's cursor. A data link refreshes which buttons are
 * enabled on every open, close, scroll, new set of rows or state change. Each click runs BtnClick
 * inside Protected, so a refused move is reported by the handler instead of leaving the event
 * loop.
 */
#include "platform/widgets/DBNavigator.h"

#include "platform/data/Dataset.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QHBoxLayout>
#include <QToolButton>

// Forwards each notification it overrides to UpdateButtons; changes within a record are not among
// them.
class TDBNavigator::Link : public DataLink {
public:
    explicit Link(TDBNavigator* owner) : FOwner(owner) {}

protected:
    void ActiveChanged() override { FOwner->UpdateButtons(); }
    void DataSetChanged() override { FOwner->UpdateButtons(); }
    void DataSetScrolled() override { FOwner->UpdateButtons(); }
    void StateChanged() override { FOwner->UpdateButtons(); }

private:
    TDBNavigator* FOwner;
};

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent), FLink(std::make_unique<Link>(this))
{
    // Texts and hints follow the order of Button and are indexed by b.
    static const char* const texts[nbCount] = {"|<", "<<", "<", ">", ">>", ">|"};
    static const char* const hints[nbCount] = {"Primeiro", "Voltar 10", "Anterior", "Próximo", "Avançar 10",
                                               "Último"};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int b = 0; b < nbCount; ++b) {
        FButtons[b] = new QToolButton(this);
        FButtons[b]->setText(QString::fromLatin1(texts[b]));
        FButtons[b]->setToolTip(QString::fromUtf8(hints[b]));
        FButtons[b]->setMinimumWidth(32);
        layout->addWidget(FButtons[b]);
        QObject::connect(FButtons[b], &QToolButton::clicked, this,
                         [this, b] { Protected(this, [&] { BtnClick(Button(b)); }); });
    }
    layout->addStretch();
    // The buttons start disabled, since with no dataset UpdateButtons finds none active.
    UpdateButtons();
}

TDBNavigator::~TDBNavigator() = default;

void TDBNavigator::SetDataSet(Dataset* dataset)
{
    FLink->SetDataSet(dataset);
    UpdateButtons();
}

void TDBNavigator::BtnClick(Button button)
{
    Dataset* ds = FLink->DataSet();
    // Without an open dataset a click does nothing.
    if (!ds || !ds->Active())
        return;
    switch (button) {
    case nbFirst: ds->First(); break;
    // The page buttons move by 10 rows; MoveBy decides where they stop at either end.
    case nbPriorPage: ds->MoveBy(-10); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbNextPage: ds->MoveBy(10); break;
    case nbLast: ds->Last(); break;
    default: break;
    }
}

void TDBNavigator::UpdateButtons()
{
    Dataset* ds = FLink->DataSet();
    // An empty dataset counts as inactive, so every button is disabled.
    const bool active = ds && ds->Active() && !ds->IsEmpty();
    const int rec = active ? ds->RecNo() : 0;
    const int count = active ? ds->RecordCount() : 0;
    // RecNo counts from 1. On row 1 of 5 the back buttons are off and the ahead buttons on; on row
    // 5 it is the reverse; a single row disables all six.
    const bool back = active && rec > 1;
    const bool ahead = active && rec < count;
    FButtons[nbFirst]->setEnabled(back);
    FButtons[nbPriorPage]->setEnabled(back);
    FButtons[nbPrior]->setEnabled(back);
    FButtons[nbNext]->setEnabled(ahead);
    FButtons[nbNextPage]->setEnabled(ahead);
    FButtons[nbLast]->setEnabled(ahead);
}
