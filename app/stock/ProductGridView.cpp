/*
 * Lays out product cells in a grid whose columns fill the width, worked out again at each resize,
 * and repaints when StockPictures reports an arrival.
 */
#include "ProductGridView.h"

#include "StockPictures.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QtMath>

ProductGridView::ProductGridView(int maxCell, int cellHeight, int spacing, QWidget *parent)
    : QListView(parent), m_maxCell(maxCell), m_cellHeight(cellHeight), m_spacing(spacing)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    connect(&StockPictures::instance(), &StockPictures::arrived, viewport(), qOverload<>(&QWidget::update));
}

void ProductGridView::resizeEvent(QResizeEvent *e)
{
    QListView::resizeEvent(e);
    updateGrid();
}

void ProductGridView::updateGrid()
{
    const int avail = viewport()->width() - 2;
    // Rounding up adds a column rather than widening the cells: 1000 wide with 200 + 10 gives
    // 4.76, so 5 columns of 200.
    const int cols = qMax(1, int(qCeil(double(avail) / (m_maxCell + m_spacing))));
    const int cell = qMax(80, avail / cols);
    const QSize size(cell, m_cellHeight + m_spacing);
    // Setting the grid size lays the items out again, so an unchanged size is skipped.
    if (gridSize() != size)
        setGridSize(size);
}
