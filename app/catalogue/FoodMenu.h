#pragma once
// The catalogue list screen: product cards filtered by product type, a name
// search, Add, and a tap on a card to edit that product.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class FoodMenuState;
class FoodMenuModel;
class FoodMenuCardDelegate;
class QComboBox;
class QDialog;
class QLineEdit;
class QListView;
class QToolButton;
class ReadAgainBar;

class FoodMenu : public QWidget
{
    Q_OBJECT
public:
    explicit FoodMenu(QWidget *parent = nullptr);

    FoodMenuState *state() const { return m_state; }
    QListView *grid() const { return m_grid; }
    QComboBox *typeFilter() const { return m_filter; }
    QLineEdit *searchInput() const { return m_search; }
    int columns() const;

    // Opens the editor for a new product (-1) or the product at that index.
    QCoro::Task<> doEditProcess(QString mode, int index);

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateGrid();
    void bindState();
    void showSearch(bool on);

    FoodMenuState *m_state = nullptr;
    FoodMenuModel *m_model = nullptr;
    FoodMenuCardDelegate *m_delegate = nullptr;
    QListView *m_grid = nullptr;
    QComboBox *m_filter = nullptr;
    QToolButton *m_searchButton = nullptr;
    QLineEdit *m_search = nullptr;
    QToolButton *m_closeSearch = nullptr;
    ReadAgainBar *m_readAgain = nullptr;
    QPointer<QDialog> m_progress;
    bool m_opening = false;
    // Dragging the grid: where the press was (-1: none) and the scroll position then.
    qreal m_dragFrom = -1;
    int m_dragStartValue = 0;
    bool m_dragging = false;
    static constexpr qreal kDragStart = 10;
};
