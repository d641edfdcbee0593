/*
 * Holds the rows of a reorderable list and carries out their moves. A drop, whether it comes as
 * MIME data or as a direct call, ends in moveRows, which checks it, changes the rows and then
 * emits rowMoved for the owner to store. Moves are given as an insertion point counted before the
 * row is taken out; landingIndex turns that into the final index. The static helpers do the same
 * arithmetic on plain lists and touch no model state.
 */
#include "ReorderListModel.h"

#include <QMimeData>
#include <QStringList>

namespace {
const QString kRowMime = QStringLiteral("application/x-brontel-row");
}

ReorderListModel::ReorderListModel(QObject *parent) : QAbstractListModel(parent) {}

void ReorderListModel::setRows(const QList<Row> &rows)
{
    // A reset makes attached views drop their current row and selection; setText avoids that by
    // reporting a single row.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void ReorderListModel::setText(int row, const QString &text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].text = text;
    const QModelIndex i = index(row);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::AccessibleTextRole});
}

int ReorderListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ReorderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return r.text;
    case IdRole:
        return r.id;
    default:
        return {};
    }
}

Qt::ItemFlags ReorderListModel::flags(const QModelIndex &index) const
{
    // Drops land between rows (on the root), never onto a row.
    if (!index.isValid())
        return m_reorderable ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_reorderable)
        f |= Qt::ItemIsDragEnabled;
    return f;
}

Qt::DropActions ReorderListModel::supportedDropActions() const
{
    return m_reorderable ? Qt::MoveAction : Qt::IgnoreAction;
}

Qt::DropActions ReorderListModel::supportedDragActions() const
{
    return m_reorderable ? Qt::MoveAction : Qt::IgnoreAction;
}

QStringList ReorderListModel::mimeTypes() const
{
    return {kRowMime};
}

QMimeData *ReorderListModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty() || !indexes.first().isValid())
        return nullptr;
    auto *data = new QMimeData;
    // The row number travels as decimal text, row 12 as "12". Only the first index is taken, as
    // moveRows accepts one row at a time.
    data->setData(kRowMime, QByteArray::number(indexes.first().row()));
    return data;
}

bool ReorderListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent)
{
    Q_UNUSED(column);
    if (!data || action != Qt::MoveAction || !data->hasFormat(kRowMime))
        return false;
    bool ok = false;
    const int from = data->data(kRowMime).toInt(&ok);
    if (!ok)
        return false;
    // Between rows: `row`; onto a row: before it; on the empty area below: the end.
    int to = row;
    // Qt gives row -1 when the drop is not between two rows.
    if (to < 0)
        to = parent.isValid() ? parent.row() : rowCount();
    // moveRow calls moveRows with a count of 1, and the range checks on `from` and `to` are made
    // there.
    moveRow({}, from, {}, to);
    // Reported as not taken, so the view never removes the dragged row afterwards.
    return false;
}

bool ReorderListModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                const QModelIndex &destinationParent, int destinationChild)
{
    const int n = int(m_rows.size());
    // destinationChild may equal n, which means after the last row; sourceRow may not.
    if (!m_reorderable || sourceParent.isValid() || destinationParent.isValid() || count != 1
        || sourceRow < 0 || sourceRow >= n || destinationChild < 0 || destinationChild > n)
        return false;
    // Onto itself or just below itself: nothing moves.
    if (destinationChild == sourceRow || destinationChild == sourceRow + 1)
        return false;
    if (!beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild))
        return false;
    // beginMoveRows wants the insertion point, QList::move the final index. Moving row 0 of A B C
    // D to point 3 lands it at 2: B C A D.
    m_rows.move(sourceRow, landingIndex(sourceRow, destinationChild));
    endMoveRows();
    // Sent after endMoveRows, so a listener that reads rows() sees the new order.
    emit rowMoved(sourceRow, destinationChild);
    return true;
}

QList<int> ReorderListModel::freshPositions(int n)
{
    QList<int> p;
    p.reserve(n);
    for (int i = 0; i < n; ++i)
        p.append(i);
    return p;
}

int ReorderListModel::landingIndex(int from, int to)
{
    // Taking out a row above the point shifts the point up by one: from 0 to 3 lands at 2, while
    // from 3 to 1 lands at 1.
    return from < to ? to - 1 : to;
}

QList<int> ReorderListModel::movePosition(QList<int> positions, int from, int to)
{
    const int n = int(positions.size());
    if (from < 0 || from >= n)
        return positions;
    // A bad `from` returns the list unchanged, but a `to` out of range is pulled to the nearest
    // end. For {0, 1, 2}, from 0 to 3 gives {1, 2, 0}.
    const int at = std::clamp(landingIndex(from, to), 0, n - 1);
    const int entry = positions.takeAt(from);
    positions.insert(at, entry);
    return positions;
}

QList<ReorderListModel::SortPost> ReorderListModel::sortPosts(const QStringList &ids,
                                                              const QList<int> &positions)
{
    QList<SortPost> posts;
    posts.reserve(positions.size());
    for (int i = 0; i < positions.size(); ++i) {
        // With ids a, b, c and positions {1, 2, 0} the posts are b 0, c 1, a 2. A row outside ids
        // is skipped but its number is not reused, so the others keep their places.
        const int row = positions.at(i);
        if (row < 0 || row >= ids.size())
            continue;
        posts.append({ids.at(row), QString::number(i)});
    }
    return posts;
}
