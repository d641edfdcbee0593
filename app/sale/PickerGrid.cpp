/*
 * Lays tiles out row by row in a scroll area, with the grey ground showing through the 1 pixel
 * gaps. At least one column is kept, since add() divides by the count.
 */
#include "PickerGrid.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

PickerGrid::PickerGrid(QWidget *dialog, QVBoxLayout *column, int columns) : m_columns(std::max(1, columns))
{
    auto *scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ground = new QWidget(scroll);
    m_ground->setStyleSheet(QStringLiteral("background: rgba(128,128,128,128);"));
    m_grid = new QGridLayout(m_ground);
    m_grid->setSpacing(1);
    m_grid->setAlignment(Qt::AlignTop);
    for (int c = 0; c < m_columns; ++c)
        m_grid->setColumnStretch(c, 1);
    scroll->setWidget(m_ground);
    column->addWidget(scroll, 1);
}

void PickerGrid::add(QWidget *tile)
{
    tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // With 3 columns the fifth tile has m_count 4, so it lands in row 1, column 1.
    m_grid->addWidget(tile, m_count / m_columns, m_count % m_columns);
    ++m_count;
}
