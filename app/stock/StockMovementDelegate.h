/*
 * Declares a read-only list model of stock movements and the delegate that paints them, which
 * reads its rows through the model's at().
 */
#pragma once
// An item's movements: one tile per movement, drawn from the state's rows.

#include "StockReplyRecords.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

class StockMovementModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void setRows(const QList<StockMovement> &rows);
    // The row is not checked; it must lie within rowCount().
    const StockMovement &at(int row) const { return m_rows.at(row); }

private:
    QList<StockMovement> m_rows;
};

class StockMovementDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Only stores the flag: sizes depend on it, so the view has to lay its items out again after a
    // change.
    void setNarrow(bool narrow) { m_narrow = narrow; }

private:
    bool m_narrow = false;
};
