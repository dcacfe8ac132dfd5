/*
 * Holds a list of entries and presents it as a flat, read-only table of three columns. setEntries
 * fills it and ties each entry's item to dropGoneItems; the setters then change rows and report
 * them through rowChanged, but only when a value really differs. data turns an entry into text,
 * tool tips and raw role values, mixing in the paused flag that all rows share. Row numbers are
 * plain list positions, so a row removed by dropGoneItems shifts those below it.
 */
#include "MvConvertStatusModel.h"

#include <QFileInfo>

#include <algorithm>

MvConvertStatusModel::MvConvertStatusModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void MvConvertStatusModel::setEntries(const QVector<Entry>& entries) {
    beginResetModel();
    // The old connections go first: an item found in both the old and the new list would otherwise
    // gather another connection with each call.
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.item)
            disconnect(entry.item, &QObject::destroyed, this, nullptr);
    }
    m_entries = entries;
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.item) {
            // Deleted items are noticed once their deletion is complete.
            connect(entry.item, &QObject::destroyed, this, &MvConvertStatusModel::dropGoneItems,
                    Qt::QueuedConnection);
        }
    }
    endResetModel();
}

// Walks from the last row up, so a removal does not move rows still to be looked at: with rows 1
// and 3 to drop, 3 goes first and 1 keeps its number. Waiting and converting rows stay even when
// their item is gone.
void MvConvertStatusModel::dropGoneItems() {
    for (int row = int(m_entries.size()) - 1; row >= 0; --row) {
        const Entry& entry = m_entries.at(row);
        const bool finished = entry.state != Waiting && entry.state != Converting;
        if (finished && entry.item.isNull()) {
            beginRemoveRows(QModelIndex(), row, row);
            m_entries.remove(row);
            endRemoveRows();
        }
    }
}

void MvConvertStatusModel::clear() {
    setEntries({});
}

int MvConvertStatusModel::countIn(State state) const {
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(),
                             [state](const Entry& entry) { return entry.state == state; }));
}

void MvConvertStatusModel::setState(int row, State state, const QString& reason) {
    if (row < 0 || row >= m_entries.size())
        return;
    Entry& entry = m_entries[row];
    if (entry.state == state && entry.reason == reason)
        return;
    entry.state = state;
    // The reason is replaced along with the state, so a call without one clears an earlier text.
    entry.reason = reason;
    // Done alone fills the percentage up; a failed or cancelled row keeps the last value it
    // reached.
    if (state == Done)
        entry.percent = 100;
    rowChanged(row);
}

void MvConvertStatusModel::setPercent(int row, int percent) {
    if (row < 0 || row >= m_entries.size())
        return;
    // Clamped before the comparison, so 130 sent to a row already at 100 counts as unchanged and
    // emits nothing.
    percent = std::clamp(percent, 0, 100);
    if (m_entries[row].percent == percent)
        return;
    m_entries[row].percent = percent;
    rowChanged(row);
}

void MvConvertStatusModel::setOutput(int row, const QString& output) {
    if (row < 0 || row >= m_entries.size() || m_entries[row].output == output)
        return;
    m_entries[row].output = output;
    rowChanged(row);
}

void MvConvertStatusModel::setPaused(bool paused) {
    if (m_paused == paused)
        return;
    m_paused = paused;
    for (int row = 0; row < m_entries.size(); ++row) {
        // The paused flag alters the text of converting rows alone, so the others need no refresh.
        if (m_entries.at(row).state == Converting)
            rowChanged(row);
    }
}

void MvConvertStatusModel::rowChanged(int row) {
    // Spans the whole row because the extra roles are answered in every column; without a role
    // list, views refresh all roles.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

QString MvConvertStatusModel::stateText(State state, int percent) {
    switch (state) {
    case Waiting:
        return tr("Waiting");
    case Converting:
        return tr("Converting %1%").arg(percent);
    case Done:
        return tr("Done");
    case Failed:
        return tr("Failed");
    case Cancelled:
        return tr("Cancelled");
    case NotStarted:
        return tr("Not started");
    }
    // Reached only by a value outside the enum.
    return {};
}

int MvConvertStatusModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int MvConvertStatusModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MvConvertStatusModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = m_entries.at(index.row());
    // The extra roles come before the column switch, so they can be read from any cell of the row.
    switch (role) {
    case StateRole:
        return int(entry.state);
    case PercentRole:
        return entry.percent;
    case SourceRole:
        return entry.source;
    default:
        break;
    }
    switch (index.column()) {
    case NameColumn:
        if (role == Qt::DisplayRole)
            return entry.name;
        if (role == Qt::ToolTipRole)
            return entry.source.isEmpty() ? entry.name : entry.source;
        break;
    case OutputColumn:
        if (role == Qt::DisplayRole)
            return QFileInfo(entry.output).fileName();
        if (role == Qt::ToolTipRole)
            return entry.output;
        break;
    case StatusColumn:
        // Paused is not a State of its own: a converting row at 40 reads "Paused 40%" while
        // StateRole still returns Converting.
        if (role == Qt::DisplayRole && m_paused && entry.state == Converting)
            return tr("Paused %1%").arg(entry.percent);
        if (role == Qt::DisplayRole)
            return stateText(entry.state, entry.percent);
        if (role == Qt::ToolTipRole && entry.state == Failed)
            return entry.reason;
        break;
    default:
        break;
    }
    return {};
}

QVariant MvConvertStatusModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return tr("File Name");
    case OutputColumn:
        return tr("Output");
    case StatusColumn:
        return tr("Status");
    default:
        return {};
    }
}
