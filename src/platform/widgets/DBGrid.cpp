/*
 * Backs the grid view with a table model that is also the dataset's link. Dataset notifications
 * update a cached line count and current row, and the view draws from these, reading each cell's
 * field through the model. FollowDataSet pushes the dataset's current row into the view while
 * FSyncing is up, and currentChanged moves the dataset when the user picks another line while that
 * flag is down. A delegate paints every cell with the style CellStyle computes, so the selection
 * colour comes from the current row and not from the view's own selection. User-driven moves and
 * callbacks run inside Protected.
 */
#include "platform/widgets/DBGrid.h"

#include "platform/data/Dataset.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

// The grid reads the rows it draws straight from the dataset, without moving its cursor (Dataset::ReadRecord):
// nothing is copied, and a grid over a master moves none of the details. A change of one row (inserted, deleted,
// moved by its sort, written) touches that line alone; only a new set of rows starts the lines again. The line
// count and the current row are taken when the dataset tells of a change, so drawing never queries.
class TDBGridModel : public QAbstractTableModel, public DataLink {
public:
    explicit TDBGridModel(TDBGrid* grid) : FGrid(grid) {}

    // As a flat table, any valid parent has no children, so only the root reports FCount lines.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : FCount; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(FColumns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only display text is given here; colours and font come from the delegate's
        // initStyleOption.
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        return CellText(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only column titles are given; the vertical header is hidden in the constructor.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FColumns.size())
            return FColumns[section].Title;
        return QVariant();
    }

    QString CellText(int row, int column) const
    {
        // An out-of-range row or column gives empty text without reading the dataset.
        if (row < 0 || row >= FCount || column < 0 || column >= FColumns.size())
            return QString();
        const TDBGridColumn& col = FColumns[column];
        const QString text = Text(row, col.FieldName);
        // Without a code list the field's text is shown as it is.
        if (col.Items.isEmpty())
            return text;
        // An exact match of the stored code comes first: field text "A" with items {("Ativo",
        // "A")} shows "Ativo".
        for (const auto& item : col.Items)
            if (item.second == text)
                return item.first;
        // A number column holds 0 where the list's code is "00": match them as numbers, as the coded combo does.
        bool numero = false;
        const int valor = text.toInt(&numero);
        if (numero)
            for (const auto& item : col.Items) {
                bool ok = false;
                // ok is checked as well, so a list code that is not a number (toInt gives 0 with
                // ok false) never matches a field holding 0.
                if (item.second.toInt(&ok) == valor && ok)
                    return item.first;
            }
        // When no code matches, the raw text is shown rather than nothing.
        return text;
    }
    QVariant Value(int row, const QString& fieldName) const
    {
        QVariant v;
        // The result stays an invalid QVariant when there is no dataset, the row is out of range
        // or the field is missing, since Read then never calls the lambda.
        Read(row, fieldName, [&v](Field& f) { v = f.Value(); });
        return v;
    }
    QString Text(int row, const QString& fieldName) const
    {
        QString t;
        Read(row, fieldName, [&t](Field& f) { t = f.AsString(); });
        return t;
    }

    void SetColumns(const QList<TDBGridColumn>& columns)
    {
        // Changing keeps FSyncing up, so the view's reset of its current index does not move the
        // dataset.
        const Changing changing(FGrid);
        beginResetModel();
        FColumns = columns;
        endResetModel();
    }
    const QList<TDBGridColumn>& Columns() const { return FColumns; }

    // Gives -1 when the taken row lies outside the counted lines; a closed dataset, for example,
    // gives FCurrent -1.
    int CurrentRow() const { return FCurrent >= 0 && FCurrent < FCount ? FCurrent : -1; }

    // Every line anew: a new set of rows, opened, closed or filtered.
    void Reset()
    {
        if (FReading)
            return;  // the count being taken re-queried the dataset, which tells of it: taken once, below
        int count = 0;
        {
            // FlagUp raises FReading only while counting, so notifications raised by Count()
            // itself return early; the prior value comes back even if Count throws.
            const FlagUp reading(FReading);
            try {
                count = Count();
            } catch (...) {
                // When the count fails, the view is emptied before the exception goes on, so it
                // never draws lines the dataset could not count.
                const Changing changing(FGrid);
                beginResetModel();
                FCount = 0;
                FCurrent = -1;
                endResetModel();
                throw;
            }
        }
        // The count and the current row are taken inside one reset, so the view sees both
        // together.
        const Changing changing(FGrid);
        beginResetModel();
        FCount = count;
        TakeCurrent();
        endResetModel();
    }

protected:
    // Opening, closing or a new set of rows renumbers every line, so the whole model is reset.
    void ActiveChanged() override { ResetAndFollow(); }
    void DataSetChanged() override { ResetAndFollow(); }
    // A scroll keeps the lines as they are; only the current row and the view's selection follow
    // it.
    void DataSetScrolled() override
    {
        if (FReading)
            return;
        TakeCurrent();
        FGrid->FollowDataSet();
    }
    // A written field redraws only the current row's line.
    void RecordChanged(Field*) override
    {
        if (!FReading)
            RowChanged(CurrentRow());
    }
    void StateChanged() override
    {
        if (FReading)
            return;
        // The current row is taken again before redrawing, so the line redrawn is the one RecNo
        // now gives.
        TakeCurrent();
        RowChanged(CurrentRow());
    }
    void RecordInserted(int recNo) override
    {
        const int r = recNo - 1;
        if (FReading || r < 0 || r > FCount || Count() != FCount + 1)
            return ResetAndFollow();
        {
            // Changing keeps the view's own shift of its current line from moving the dataset.
            const Changing changing(FGrid);
            beginInsertRows(QModelIndex(), r, r);
            ++FCount;
            endInsertRows();
        }
        // Once the lines have shifted, the current row is taken from the dataset and the view is
        // made to show it.
        TakeCurrent();
        FGrid->FollowDataSet();
    }
    void RecordDeleted(int recNo) override
    {
        const int r = recNo - 1;
        // A removal needs r to be an existing line (0 to FCount-1) and the dataset to count one
        // row fewer; otherwise every line is taken again.
        if (FReading || r < 0 || r >= FCount || Count() != FCount - 1)
            return ResetAndFollow();
        {
            const Changing changing(FGrid);
            beginRemoveRows(QModelIndex(), r, r);
            --FCount;
            endRemoveRows();
        }
        TakeCurrent();
        FGrid->FollowDataSet();
    }
    void RecordMoved(int from, int to) override
    {
        const int f = from - 1, t = to - 1;
        // Both ends must be existing lines and the count unchanged; otherwise every line is taken
        // again.
        if (FReading || f < 0 || f >= FCount || t < 0 || t >= FCount || Count() != FCount)
            return ResetAndFollow();
        // A line moved down goes before the line that follows its new place, counted as the lines stand now.
        if (f != t) {
            const Changing changing(FGrid);
            // For example, a move from 1 to 3 passes destination 4, so the line lands after the
            // one now at 3. endMoveRows is called only when beginMoveRows accepts the move.
            if (beginMoveRows(QModelIndex(), f, f, QModelIndex(), t > f ? t + 1 : t))
                endMoveRows();
        }
        // Even a move to the same place (f == t) still takes the current row again and redraws its
        // line.
        TakeCurrent();
        RowChanged(CurrentRow());
        FGrid->FollowDataSet();
    }

private:
    // A scope guard that raises a flag and, on leaving, restores its prior value rather than
    // false, so nested guards unwind correctly.
    struct FlagUp {
        bool& flag;
        const bool before;
        explicit FlagUp(bool& f) : flag(f), before(f) { flag = true; }
        ~FlagUp() { flag = before; }
    };
    // While lines come and go the view moves its current line by itself: that is no pick of the user's, and the
    // dataset is not moved after it.
    struct Changing : FlagUp {
        // Raises the grid's FSyncing, which currentChanged checks; it can reach the private flag
        // because the model is TDBGrid's friend.
        explicit Changing(TDBGrid* grid) : FlagUp(grid->FSyncing) {}
    };

    int Count() const
    {
        Dataset* ds = DataSet();
        // A missing or closed dataset counts 0 rows, so closing it empties the grid.
        return ds && ds->Active() ? ds->RecordCount() : 0;
    }

    void TakeCurrent()
    {
        Dataset* ds = DataSet();
        // RecNo counts from 1; a missing or closed dataset gives -1.
        FCurrent = ds && ds->Active() ? ds->RecNo() - 1 : -1;
    }

    void ResetAndFollow()
    {
        if (FReading)
            return;
        Reset();
        FGrid->FollowDataSet();
    }

    void RowChanged(int r)
    {
        // Nothing is emitted for an empty column list or a row outside the lines; otherwise the
        // whole line, first to last column, is redrawn.
        if (r >= 0 && r < FCount && !FColumns.isEmpty())
            Q_EMIT dataChanged(index(r, 0), index(r, int(FColumns.size()) - 1));
    }

    template <typename F>
    void Read(int row, const QString& fieldName, const F& read) const
    {
        Dataset* ds = DataSet();
        // Out-of-range rows and a missing field leave the caller's result untouched.
        if (!ds || row < 0 || row >= FCount)
            return;
        Field* f = ds->FindField(fieldName);
        if (f)
            ds->ReadRecord(row + 1, [&] { read(*f); });
    }

    // The grid owns this model through a unique_ptr, so the back pointer lives as long as the
    // model does.
    TDBGrid* FGrid;
    QList<TDBGridColumn> FColumns;
    // The line count as last taken from the dataset; rowCount and data never query it.
    int FCount = 0;
    // The current row as last taken, counted from 0; -1 without an open dataset.
    int FCurrent = -1;
    // Up while Reset counts; notifications return early meanwhile.
    bool FReading = false;
};

QVariant TDBGridRow::Value(const QString& fieldName) const
{
    // A row built without a model gives an invalid value; CellStyle always sets it.
    return FModel ? FModel->Value(FRow, fieldName) : QVariant();
}

QString TDBGridRow::Text(const QString& fieldName) const
{
    return FModel ? FModel->Text(FRow, fieldName) : QString();
}

namespace {
// Draws every cell with the style the grid computes for its row; the selected row is the current one.
class TDBGridDelegate : public QStyledItemDelegate {
public:
    explicit TDBGridDelegate(TDBGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // CellStyle runs for each cell, so the colour callback is called once per visible cell and
        // not once per row.
        const TCellStyle style = FGrid->CellStyle(index.row());
        // The view's own selection and focus states are cleared, so the colours come only from
        // CellStyle, which marks the dataset's current row.
        option->state &= ~QStyle::State_Selected;
        option->state &= ~QStyle::State_HasFocus;
        option->backgroundBrush = style.Background;
        option->palette.setColor(QPalette::Text, style.Foreground);
        option->font.setItalic(style.Italic);
    }

private:
    TDBGrid* FGrid;
};
}  // namespace

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), FModel(std::make_unique<TDBGridModel>(this))
{
    setModel(FModel.get());
    setItemDelegate(new TDBGridDelegate(this));
    // Whole-line single selection and no editing: the grid only shows rows and picks them.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // Each line is the font's height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    horizontalHeader()->setHighlightSections(false);
}

TDBGrid::~TDBGrid()
{
    // Detaches the model from the view before FModel, a member, destroys it after this body.
    setModel(nullptr);
}

void TDBGrid::SetDataSet(Dataset* dataset)
{
    FModel->SetDataSet(dataset);
    // The dataset is linked before Reset, so Count reads the new one; then the view is made to
    // show its current row.
    FModel->Reset();
    FollowDataSet();
}

Dataset* TDBGrid::DataSet() const { return FModel->DataSet(); }

void TDBGrid::SetColumns(const QList<TDBGridColumn>& columns)
{
    FModel->SetColumns(columns);
    // Widths are applied after the model reset, once the columns exist in the view.
    ApplyColumnWidths();
    FollowDataSet();
}

const QList<TDBGridColumn>& TDBGrid::Columns() const { return FModel->Columns(); }

QString TDBGrid::CellText(int row, int column) const { return FModel->CellText(row, column); }
int TDBGrid::RowCount() const { return FModel->rowCount(); }
int TDBGrid::SelectedRow() const { return FModel->CurrentRow(); }

TCellStyle TDBGrid::CellStyle(int row) const
{
    // Selected means the dataset's current row, not the view's selection.
    const bool selected = row == FModel->CurrentRow();
    const bool focused = hasFocus();
    TCellStyle style;
    if (selected) {
        style.Foreground = palette().color(QPalette::HighlightedText);
        style.Background = palette().color(QPalette::Highlight);
    } else {
        style.Foreground = palette().color(QPalette::Text);
        style.Background = palette().color(QPalette::Base);
    }
    // The callback receives the default colours in style and may change any part of it; TDBGridRow
    // reads the row through the model without moving the dataset.
    if (OnCalcCellColors) {
        TDBGridRow values;
        values.FModel = FModel.get();
        values.FRow = row;
        OnCalcCellColors(values, selected, focused, style);
    }
    return style;
}

void TDBGrid::ApplyColumnWidths()
{
    // The width asked in characters, but never narrower than the (bold) title.
    const int charWidth = fontMetrics().averageCharWidth();
    const QFontMetrics header(horizontalHeader()->font());
    const auto& cols = FModel->Columns();
    for (int c = 0; c < cols.size(); ++c)
        setColumnWidth(c, std::max(cols[c].Width * charWidth + 12, header.horizontalAdvance(cols[c].Title) + 20));
}

void TDBGrid::FollowDataSet()
{
    // FSyncing is up while the view is moved, so currentChanged does not move the dataset back.
    FSyncing = true;
    const int row = FModel->CurrentRow();
    if (row >= 0 && FModel->columnCount() > 0) {
        // The current column is kept (0 when there is none), so following the dataset moves only
        // between lines.
        const QModelIndex idx = FModel->index(row, std::max(0, currentIndex().column()));
        setCurrentIndex(idx);
        selectRow(row);
        scrollTo(idx);
    } else {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    FSyncing = false;
    // The whole viewport is redrawn because the selected colours follow CellStyle, not the view's
    // selection.
    viewport()->update();
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moves the view makes itself (FSyncing up) and a cleared index are not picks of the user's.
    if (FSyncing || !current.isValid())
        return;
    Dataset* ds = DataSet();
    // Picking the line that is already current does not call SetRecNo.
    if (!ds || !ds->Active() || current.row() == ds->RecNo() - 1)
        return;
    const int target = current.row() + 1;
    // Protected hands any failure to the handler; false means the dataset stayed on its row.
    if (!Protected(this, [&] { ds->SetRecNo(target); }))
        FollowDataSet();  // the move was refused (a pending edit that cannot be posted): show where it stays
    viewport()->update();
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The base handler runs first, and OnDblClick runs only when there is a current row.
    if (OnDblClick && SelectedRow() >= 0)
        Protected(this, OnDblClick);
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    // Enter is taken by the grid and given to OnKeyPress as character 13, so the view's own Enter
    // handling never runs.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (OnKeyPress)
            Protected(this, [&] { OnKeyPress(QChar(13)); });
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
    // Other keys reach the view first, which may move the dataset through currentChanged. Then the
    // first character of their text goes to OnKeyPress; keys without text, such as arrows, are not
    // passed on.
    if (OnKeyPress && !event->text().isEmpty())
        Protected(this, [&] { OnKeyPress(event->text().at(0)); });
}

void TDBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Redrawn when the focus changes, since the colour callback is told whether the grid has the
    // focus.
    viewport()->update();
}

void TDBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}
