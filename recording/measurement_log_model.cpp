/*
 * Keeps the measurement log as a vector of LogRow, one for each log row below the header, and
 * serves it to Qt views as a table whose model row r is grid row r + 1. Grid-row reads go through
 * findRow, which yields null outside 1 .. gridRowCount() - 1. Writes go through rowOf, which grows
 * the vector first, and then signal through notifyRowsChanged, which shifts grid rows to model
 * rows. Cell texts are made on each data() call from the stored LogCell and m_displayTexts, so new
 * display texts need only a repaint signal. The bin column exists only while m_binColumnShown and
 * is drawn from the row's numbers, not its cells.
 */
#include "recording/measurement_log_model.h"

#include <algorithm>

namespace recording {

MeasurementLogModel::MeasurementLogModel(QObject* parent) : QAbstractTableModel(parent) {}

int MeasurementLogModel::rowCount(const QModelIndex& parent) const
{
    // Flat table: only the invisible root has children, so any valid parent gets 0 rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MeasurementLogModel::columnCount(const QModelIndex& parent) const
{
    // The ten designed columns, plus BinColumn (index 10) while it is shown, giving 11.
    return parent.isValid() ? 0 : ColumnCount + (m_binColumnShown ? 1 : 0);
}

QVariant MeasurementLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const LogRow& row = m_rows[std::size_t(index.row())];
    // BinColumn is handled before cells is indexed, because a row holds only ColumnCount cells and
    // index 10 lies past them.
    if (index.column() == BinColumn) {
        if (role == Qt::DisplayRole)
            return row.numbers && row.numbers->bin ? bins::BinWord(*row.numbers->bin) : QString();
        // The bin cell answers VerdictRole like the other cells but has no CellValueRole value.
        return role == VerdictRole ? QVariant(int(row.verdict)) : QVariant();
    }
    const LogCell& cell = row.cells[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: return LogCellText(cell, m_displayTexts);
    case VerdictRole: return int(row.verdict);
    case CellValueRole: return QVariant::fromValue(cell);
    default: return {};
    }
}

QVariant MeasurementLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section == BinColumn ? m_binHeader : headerText(section);
    return section + 1; // the grid row number
}

void MeasurementLogModel::setDisplayTexts(const LogDisplayTexts& texts)
{
    m_displayTexts = texts;
    // With no rows the range would run from model row 0 to -1, so no signal is sent. Only the ten
    // designed columns are signalled, because the bin text does not use the display texts.
    if (!m_rows.empty())
        notifyRowsChanged(1, gridRowCount() - 1, 0, ColumnCount - 1, {Qt::DisplayRole});
}

void MeasurementLogModel::setBinColumnShown(bool shown)
{
    if (shown == m_binColumnShown)
        return;
    // begin is called while m_binColumnShown still holds its old value and end after it changes,
    // so views see columnCount() move between 10 and 11 exactly between the two calls.
    if (shown)
        beginInsertColumns({}, BinColumn, BinColumn);
    else
        beginRemoveColumns({}, BinColumn, BinColumn);
    m_binColumnShown = shown;
    if (shown)
        endInsertColumns();
    else
        endRemoveColumns();
}

void MeasurementLogModel::setBinHeaderText(const QString& text)
{
    m_binHeader = text;
    // A hidden bin column has no section to refresh, but the text is kept for when it is shown.
    if (m_binColumnShown)
        emit headerDataChanged(Qt::Horizontal, BinColumn, BinColumn);
}

void MeasurementLogModel::ResetLog(int gridRows)
{
    beginResetModel();
    // One grid row is the header, so n grid rows need n - 1 log rows: 16 gives 15, and 0 or a
    // negative count is raised to 1, which leaves no log rows.
    m_rows.assign(std::size_t(std::max(gridRows, 1) - 1), LogRow{});
    endResetModel();
}

void MeasurementLogModel::ensureGridRows(int gridRows)
{
    const int current = gridRowCount();
    if (gridRows <= current)
        return;
    // Model rows are grid rows minus one: growing from 16 to 20 grid rows inserts model rows 15 ..
    // 18, and the vector goes from 15 to 19 entries.
    beginInsertRows({}, current - 1, gridRows - 2);
    m_rows.resize(std::size_t(gridRows - 1));
    endInsertRows();
}

const QString& MeasurementLogModel::headerText(int column) const
{
    // Columns outside 0 .. ColumnCount - 1, BinColumn included, read this empty string; being
    // static, it outlives the returned reference.
    static const QString none;
    return column >= 0 && column < ColumnCount ? m_headers[std::size_t(column)] : none;
}

QStringList MeasurementLogModel::headerTexts() const
{
    return QStringList(m_headers.begin(), m_headers.end());
}

void MeasurementLogModel::setHeaderText(int column, const QString& text)
{
    m_headers[std::size_t(column)] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString MeasurementLogModel::gridCell(int gridRow, int column) const
{
    return LogCellText(cellValue(gridRow, column), m_displayTexts);
}

LogCell MeasurementLogModel::cellValue(int gridRow, int column) const
{
    // Grid row 0 is the header, so its cell is the column title turned into a LogCell.
    if (gridRow == 0)
        return headerText(column);
    const LogRow* row = findRow(gridRow);
    return row ? row->cells[std::size_t(column)] : LogCell();
}

const LogCell& MeasurementLogModel::logCell(int gridRow, int column) const
{
    static const LogCell empty;
    const LogRow* row = findRow(gridRow);
    return row ? row->cells[std::size_t(column)] : empty;
}

void MeasurementLogModel::setGridCell(int gridRow, int column, LogCell cell)
{
    rowOf(gridRow).cells[std::size_t(column)] = std::move(cell);
    notifyRowsChanged(gridRow, gridRow, column, column, {Qt::DisplayRole, CellValueRole});
}

const LogRow& MeasurementLogModel::logRow(int gridRow) const
{
    static const LogRow empty;
    const LogRow* row = findRow(gridRow);
    return row ? *row : empty;
}

const std::optional<RowNumbers>& MeasurementLogModel::gridRowNumbers(int gridRow) const
{
    static const std::optional<RowNumbers> none;
    const LogRow* row = findRow(gridRow);
    return row ? row->numbers : none;
}

void MeasurementLogModel::writeGridRow(int gridRow, RowWrite write)
{
    LogRow& row = rowOf(gridRow);
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
        if (write.cells[column])
            row.cells[column] = std::move(*write.cells[column]);
    }
    // Without a verdict the row keeps the one its reject mark was written with.
    if (write.verdict)
        row.verdict = *write.verdict;
    // Numbers are replaced even when write.numbers is empty, which clears the row's numbers and so
    // its bin.
    row.numbers = std::move(write.numbers);
    // columnCount() is used rather than ColumnCount, so a shown bin column is repainted with the
    // new numbers.
    notifyRowsChanged(gridRow, gridRow, 0, columnCount() - 1, {Qt::DisplayRole, VerdictRole, CellValueRole});
}

// A row beyond the grid is added rather than written out of bounds: a cell is never lost.
LogRow& MeasurementLogModel::rowOf(int gridRow)
{
    Q_ASSERT(gridRow >= 1);
    // Asking for gridRow + 1 grid rows makes gridRow exist: writing grid row 20 in a 16-row grid
    // grows it to 21.
    ensureGridRows(gridRow + 1);
    return m_rows[std::size_t(gridRow - 1)];
}

const LogRow* MeasurementLogModel::findRow(int gridRow) const
{
    // Row 0 is the header and has no LogRow, and gridRowCount() is one past the last log row.
    return gridRow >= 1 && gridRow < gridRowCount() ? &m_rows[std::size_t(gridRow - 1)] : nullptr;
}

void MeasurementLogModel::notifyRowsChanged(int firstGridRow, int lastGridRow, int firstColumn, int lastColumn,
                                            const QList<int>& roles)
{
    emit dataChanged(index(firstGridRow - 1, firstColumn), index(lastGridRow - 1, lastColumn), roles);
}

} // namespace recording
