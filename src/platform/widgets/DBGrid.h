#pragma once
// Grid over a dataset: one line per row, whole-row selection that always follows the dataset's current row
// (and moves it when the user picks a line), columns shown as the field's text or through a code-to-text list,
// per-row colours, double click and Enter. The grid reads the rows it shows without moving the dataset's cursor, so
// a grid over a master never makes its details follow each row; a change of one row redraws that line alone.
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <memory>

class Dataset;
class TDBGridModel;

struct TDBGridColumn {
    QString FieldName;
    QString Title;
    int Width = 10;                          // in characters
    QList<QPair<QString, QString>> Items;    // shown text and stored code; empty: the field's own text
};

// What a row holds, for the colour callback.
class TDBGridRow {
public:
    QVariant Value(const QString& fieldName) const;
    QString Text(const QString& fieldName) const;

private:
    friend class TDBGridModel;
    friend class TDBGrid;
    const TDBGridModel* FModel = nullptr;
    int FRow = -1;
};

struct TCellStyle {
    QColor Foreground;
    QColor Background;
    bool Italic = false;
};

class TDBGrid : public QTableView {
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    void SetDataSet(Dataset* dataset);
    Dataset* DataSet() const;

    void SetColumns(const QList<TDBGridColumn>& columns);
    const QList<TDBGridColumn>& Columns() const;

    // Shown text of a cell (row and column from 0).
    QString CellText(int row, int column) const;
    int RowCount() const;
    // The line drawn as selected: the dataset's current row, -1 without one.
    int SelectedRow() const;
    // Colours and italics a cell is drawn with.
    TCellStyle CellStyle(int row) const;

    // Per-row colours: called with the row's values, whether it is the selected row and whether the grid has
    // the focus. The style comes in with the default colours.
    std::function<void(const TDBGridRow& row, bool selected, bool focused, TCellStyle& style)> OnCalcCellColors;
    std::function<void()> OnDblClick;
    // Enter (13) and other keys with text; the key's character.
    std::function<void(QChar key)> OnKeyPress;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TDBGridModel;
    void FollowDataSet();
    void ApplyColumnWidths();
    std::unique_ptr<TDBGridModel> FModel;
    bool FSyncing = false;
};
