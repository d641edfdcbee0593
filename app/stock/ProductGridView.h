#pragma once
// A grid of product cards: cells at most `maxCell` wide and `cellHeight`
// high, as many columns as fit.

#include <QListView>

class StockProductDelegate;

class ProductGridView : public QListView
{
    Q_OBJECT
public:
    ProductGridView(int maxCell, int cellHeight, int spacing, QWidget *parent = nullptr);
    void setEdgeMargin(int m) { setViewportMargins(m, m, m, m); }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void updateGrid();
    int m_maxCell;
    int m_cellHeight;
    int m_spacing;
};
