#pragma once
// Navigator bar over a dataset: first, back 10, prior, next, forward 10, last.
#include <QWidget>
#include <memory>

class Dataset;
class QToolButton;

class TDBNavigator : public QWidget {
public:
    enum Button { nbFirst, nbPriorPage, nbPrior, nbNext, nbNextPage, nbLast, nbCount };

    explicit TDBNavigator(QWidget* parent = nullptr);
    ~TDBNavigator() override;

    void SetDataSet(Dataset* dataset);
    QToolButton* ButtonOf(Button button) const { return FButtons[button]; }
    // Runs the button's move (as a click does).
    void BtnClick(Button button);

private:
    class Link;
    void UpdateButtons();
    std::unique_ptr<Link> FLink;
    QToolButton* FButtons[nbCount];
};
