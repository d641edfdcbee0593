#pragma once
// A list of master rows (record id + text) that the user reorders by dragging.
// The model moves the row where it was dropped and reports the move as the
// list saw it; the owner stores the new positions and then puts the list back
// as the service has it (setRows), so a refused store never leaves a false
// order on screen. No widgets here: ReorderListView shows it.

#include <QAbstractListModel>
#include <QList>
#include <QString>

class ReorderListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    struct Row {
        QString id;    // the record id posted with the row's position
        QString text;  // what the row shows
        bool operator==(const Row &) const = default;
    };
    // One position post: the record id and its place from 0, in decimal.
    struct SortPost {
        QString recordID;
        QString position;
        bool operator==(const SortPost &) const = default;
    };
    enum Roles { IdRole = Qt::UserRole + 1 };

    explicit ReorderListModel(QObject *parent = nullptr);

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }
    // Renames one row in place (after a rename was stored).
    void setText(int row, const QString &text);

    // Whether rows may be dragged; a plain list of cards when false.
    void setReorderable(bool on) { m_reorderable = on; }
    bool reorderable() const { return m_reorderable; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    // A dragged row travels as its index; a drop that reaches the model
    // itself (not through moveRows) becomes the same move.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    // The list view calls this on a drop; destinationChild is the insertion
    // point before the move (n for the end of n rows).
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;

    // --- The order arithmetic, shared by every reorderable master list.
    // 0, 1, ..., n - 1.
    static QList<int> freshPositions(int n);
    // Where a row reported as moved from `from` to `to` (the list's insertion
    // point) ends up: a row dragged downwards lands one above the point.
    static int landingIndex(int from, int to);
    // `positions` with the entry at `from` taken out and put at its landing index.
    static QList<int> movePosition(QList<int> positions, int from, int to);
    // One post per row, in the new order: ids[positions[i]] with position i.
    static QList<SortPost> sortPosts(const QStringList &ids, const QList<int> &positions);

signals:
    // A row was dropped elsewhere: `from` its old index, `to` the insertion
    // point as the list reports it (a row dragged from 0 to the end of 3 rows: 0, 3).
    void rowMoved(int from, int to);

private:
    QList<Row> m_rows;
    bool m_reorderable = true;
};
