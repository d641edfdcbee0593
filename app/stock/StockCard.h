#pragma once
// The stock card: every product item with its on-hand quantity as a grid of
// cards, a filter dialog, and an item's movements on a tap.

#include <QWidget>

class ProductGridView;
class QStackedWidget;
class StockCardState;
class StockTitleBar;

class StockCard : public QWidget
{
    Q_OBJECT
public:
    explicit StockCard(QWidget *parent = nullptr);

    StockCardState *state() const { return m_state; }
    ProductGridView *grid() const { return m_grid; }
    StockTitleBar *titleBar() const { return m_title; }
    // The filter dialog (not modal, deletes itself on close).
    QWidget *showFilterDialog();
    // Opens the detail page of a row.
    void onItemClick(int row);

private:
    void reload();
    StockCardState *m_state = nullptr;
    StockTitleBar *m_title = nullptr;
    QStackedWidget *m_body = nullptr;
    ProductGridView *m_grid = nullptr;
};
