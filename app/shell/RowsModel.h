#pragma once
// A table model over rows a screen's state already holds: the state keeps
// the list, this only tells the view how many rows there are and what each
// cell shows. reset() after the list changed.

#include <QAbstractTableModel>

#include <functional>

class RowsModel : public QAbstractTableModel
{
public:
    using Count = std::function<int()>;
    using Cell = std::function<QVariant(int row, int column, int role)>;

    RowsModel(int columns, Count rows, Cell cell, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_columns(columns), m_rows(std::move(rows)), m_cell(std::move(cell))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows())
            return {};
        return m_cell(index.row(), index.column(), role);
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    int m_columns;
    Count m_rows;
    Cell m_cell;
};
