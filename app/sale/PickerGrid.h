#pragma once
// The scrolling grid of the table and customer pickers: tiles on a
// half-transparent grey ground, `columns` equal columns, 1 apart.

#include <QList>

class QGridLayout;
class QVBoxLayout;
class QWidget;

class PickerGrid
{
public:
    // Adds the scrolling area under the pickers' title bar in `column`.
    PickerGrid(QWidget *dialog, QVBoxLayout *column, int columns);
    QWidget *ground() const { return m_ground; }
    // The next tile, left to right, top to bottom; its width follows the column.
    void add(QWidget *tile);

private:
    QGridLayout *m_grid;
    QWidget *m_ground;
    int m_columns;
    int m_count = 0;
};
