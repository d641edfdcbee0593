#pragma once
// The table board: the zone's tables as tiles with their open totals. A tap
// opens the sale screen for the table; a held tile (or right-click) offers
// its orders, a move, cancelling them all and the check-out.

#include <QCoro/QCoroTask>
#include <QTimer>
#include <QWidget>

class OrderState;
class RowsModel;
class QLabel;
class QListView;
class QMenu;

class Order : public QWidget
{
    Q_OBJECT
public:
    explicit Order(QWidget *parent = nullptr);
    ~Order() override;

    OrderState *state() const { return m_state; }
    QListView *tiles() const { return m_tiles; }
    QWidget *hintBar() const { return m_hint; }
    // Set once the tick limit passed while a dialog was open: the board
    // closes as soon as nothing modal is left over it.
    bool closePending() const { return m_closeWaiter.isActive(); }

    // The table actions, by tile row.
    QCoro::Task<> openTable(int row);
    QCoro::Task<> editOrders(int row);
    QCoro::Task<> moveTable(int row);
    QCoro::Task<> cancelAllOrders(int row);
    QCoro::Task<> checkOut(int row);
    // The app bar.
    QCoro::Task<> newOrder();
    QCoro::Task<> orderList();
    QCoro::Task<> printerSetting();
    QCoro::Task<> pullToRefresh();

    QMenu *tableMenu(int row);

signals:
    void closed();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void redraw();
    void closeBoard();
    // Pushes `page` over the board with the timer stopped; restarts the
    // timer and reloads when it closes.
    QCoro::Task<bool> runPage(QWidget *page);

    OrderState *m_state = nullptr;
    QListView *m_tiles = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_hint = nullptr;
    RowsModel *m_model = nullptr;
    QTimer m_closeWaiter;
};
