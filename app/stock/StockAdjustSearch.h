#pragma once
// The product search: pick one product item for the stock adjustment. The
// page closes with the picked row as a map, or with nothing by its back button.

#include <QWidget>

class ProductGridView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class StockAdjustSearchState;
class StockTitleBar;

class StockAdjustSearch : public QWidget
{
    Q_OBJECT
public:
    explicit StockAdjustSearch(QWidget *parent = nullptr);

    StockAdjustSearchState *state() const { return m_state; }
    ProductGridView *grid() const { return m_grid; }
    QLineEdit *searchField() const { return m_search; }
    QPushButton *searchButton() const { return m_searchButton; }
    // The filter dialog; opens once the product types are there.
    void showFilterDialog();
    // A tap on a card: sound, a short note, and the page closes with the row.
    void selectProduct(int row);

signals:
    // The picked row, also when the page is not on a navigator.
    void picked(const QVariantMap &row);

private:
    void showState();
    StockAdjustSearchState *m_state;
    StockTitleBar *m_title = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_searchButton = nullptr;
    QStackedWidget *m_body = nullptr;
    ProductGridView *m_grid = nullptr;
    QLabel *m_none = nullptr;
    bool m_closing = false;
};
