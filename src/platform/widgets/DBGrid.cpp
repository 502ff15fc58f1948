#include "platform/widgets/DBGrid.h"

#include "platform/data/Dataset.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <vector>

// The rows are copied when the dataset's rows change: the dataset shows one row at a time, the grid all.
class TDBGridModel : public QAbstractTableModel, public DataLink {
public:
    explicit TDBGridModel(TDBGrid* grid) : FGrid(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(FRows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(FColumns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        return CellText(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FColumns.size())
            return FColumns[section].Title;
        return QVariant();
    }

    QString CellText(int row, int column) const
    {
        if (row < 0 || row >= int(FRows.size()) || column < 0 || column >= FColumns.size())
            return QString();
        const TDBGridColumn& col = FColumns[column];
        const QString text = Text(row, col.FieldName);
        if (col.Items.isEmpty())
            return text;
        for (const auto& item : col.Items)
            if (item.second == text)
                return item.first;
        // A number column holds 0 where the list's code is "00": match them as numbers, as the coded combo does.
        bool numero = false;
        const int valor = text.toInt(&numero);
        if (numero)
            for (const auto& item : col.Items) {
                bool ok = false;
                if (item.second.toInt(&ok) == valor && ok)
                    return item.first;
            }
        return text;
    }
    QVariant Value(int row, const QString& fieldName) const
    {
        const int f = FFieldIndex.value(fieldName.toUpper(), -1);
        if (row < 0 || row >= int(FRows.size()) || f < 0)
            return QVariant();
        return FRows[row].Values[f];
    }
    QString Text(int row, const QString& fieldName) const
    {
        const int f = FFieldIndex.value(fieldName.toUpper(), -1);
        if (row < 0 || row >= int(FRows.size()) || f < 0)
            return QString();
        return FRows[row].Texts[f];
    }

    void SetColumns(const QList<TDBGridColumn>& columns)
    {
        beginResetModel();
        FColumns = columns;
        endResetModel();
    }
    const QList<TDBGridColumn>& Columns() const { return FColumns; }

    int CurrentRow() const
    {
        Dataset* ds = DataSet();
        if (!ds || !ds->Active() || FRows.empty())
            return -1;
        const int r = ds->RecNo() - 1;
        return r >= 0 && r < int(FRows.size()) ? r : -1;
    }

    void Rebuild()
    {
        if (FBuilding)
            return;
        FBuilding = true;
        beginResetModel();
        FRows.clear();
        FFieldIndex.clear();
        FDirty = false;
        Dataset* ds = DataSet();
        try {
            if (ds && ds->Active()) {
                for (int f = 0; f < ds->FieldCount(); ++f)
                    FFieldIndex.insert(ds->Fields(f).FieldName().toUpper(), f);
                if (ds->State() == dsBrowse)
                    ReadAllRows(*ds);
                else
                    FDirty = true;  // read once the pending edit is over; moving now would post it
            }
        } catch (...) {
            endResetModel();
            FBuilding = false;
            throw;
        }
        endResetModel();
        FBuilding = false;
    }

protected:
    void ActiveChanged() override { RebuildAndFollow(); }
    void DataSetChanged() override
    {
        if (FBuilding)
            return;
        Dataset* ds = DataSet();
        if (ds && ds->Active() && ds->State() != dsBrowse && !FFieldIndex.isEmpty()) {
            // Inside an insert or edit the other rows are as they were: patch the current one.
            const int count = ds->RecordCount();
            const int r = ds->RecNo() - 1;
            if (ds->State() == dsInsert && count == int(FRows.size()) + 1 && r >= 0 && r < count) {
                beginInsertRows(QModelIndex(), r, r);
                FRows.insert(FRows.begin() + r, ReadCurrent(*ds));
                endInsertRows();
            } else if (count == int(FRows.size())) {
                RefreshCurrent();
            } else {
                FDirty = true;
            }
            FGrid->FollowDataSet();
            return;
        }
        RebuildAndFollow();
    }
    void DataSetScrolled() override
    {
        if (!FBuilding)
            FGrid->FollowDataSet();
    }
    void RecordChanged(Field*) override
    {
        if (!FBuilding)
            RefreshCurrent();
    }
    void StateChanged() override
    {
        if (FBuilding)
            return;
        Dataset* ds = DataSet();
        if (ds && ds->State() == dsBrowse && FDirty)
            RebuildAndFollow();
        else
            RefreshCurrent();
    }

private:
    struct RowData {
        std::vector<QVariant> Values;
        std::vector<QString> Texts;
    };

    void RebuildAndFollow()
    {
        Rebuild();
        FGrid->FollowDataSet();
    }

    static RowData ReadCurrent(Dataset& ds)
    {
        RowData row;
        const int n = ds.FieldCount();
        row.Values.resize(n);
        row.Texts.resize(n);
        for (int f = 0; f < n; ++f) {
            Field& field = ds.Fields(f);
            row.Values[f] = field.Value();
            row.Texts[f] = field.AsString();
        }
        return row;
    }

    void ReadAllRows(Dataset& ds)
    {
        const int count = ds.RecordCount();
        if (count == 0)
            return;
        const int current = ds.RecNo();
        ds.DisableControls();
        try {
            FRows.reserve(count);
            ds.First();
            for (int i = 0; i < count; ++i) {
                FRows.push_back(ReadCurrent(ds));
                ds.Next();
            }
            if (current > 0)
                ds.SetRecNo(current);
            else
                ds.First();
        } catch (...) {
            ds.EnableControls();
            throw;
        }
        ds.EnableControls();
    }

    void RefreshCurrent()
    {
        Dataset* ds = DataSet();
        const int r = CurrentRow();
        if (!ds || r < 0 || ds->RecordCount() != int(FRows.size()))
            return;
        FRows[r] = ReadCurrent(*ds);
        Q_EMIT dataChanged(index(r, 0), index(r, std::max(0, int(FColumns.size()) - 1)));
    }

    TDBGrid* FGrid;
    QList<TDBGridColumn> FColumns;
    std::vector<RowData> FRows;
    QHash<QString, int> FFieldIndex;
    bool FBuilding = false;
    bool FDirty = false;
};

QVariant TDBGridRow::Value(const QString& fieldName) const
{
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
        const TCellStyle style = FGrid->CellStyle(index.row());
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
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    horizontalHeader()->setHighlightSections(false);
}

TDBGrid::~TDBGrid()
{
    setModel(nullptr);
}

void TDBGrid::SetDataSet(Dataset* dataset)
{
    FModel->SetDataSet(dataset);
    FModel->Rebuild();
    FollowDataSet();
}

Dataset* TDBGrid::DataSet() const { return FModel->DataSet(); }

void TDBGrid::SetColumns(const QList<TDBGridColumn>& columns)
{
    FModel->SetColumns(columns);
    ApplyColumnWidths();
    FollowDataSet();
}

const QList<TDBGridColumn>& TDBGrid::Columns() const { return FModel->Columns(); }

QString TDBGrid::CellText(int row, int column) const { return FModel->CellText(row, column); }
int TDBGrid::RowCount() const { return FModel->rowCount(); }
int TDBGrid::SelectedRow() const { return FModel->CurrentRow(); }

TCellStyle TDBGrid::CellStyle(int row) const
{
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
    FSyncing = true;
    const int row = FModel->CurrentRow();
    if (row >= 0 && FModel->columnCount() > 0) {
        const QModelIndex idx = FModel->index(row, std::max(0, currentIndex().column()));
        setCurrentIndex(idx);
        selectRow(row);
        scrollTo(idx);
    } else {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    FSyncing = false;
    viewport()->update();
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (FSyncing || !current.isValid())
        return;
    Dataset* ds = DataSet();
    if (!ds || !ds->Active() || current.row() == ds->RecNo() - 1)
        return;
    const int target = current.row() + 1;
    if (!Protected(this, [&] { ds->SetRecNo(target); }))
        FollowDataSet();  // the move was refused (a pending edit that cannot be posted): show where it stays
    viewport()->update();
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick && SelectedRow() >= 0)
        Protected(this, OnDblClick);
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (OnKeyPress)
            Protected(this, [&] { OnKeyPress(QChar(13)); });
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
    if (OnKeyPress && !event->text().isEmpty())
        Protected(this, [&] { OnKeyPress(event->text().at(0)); });
}

void TDBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void TDBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}
