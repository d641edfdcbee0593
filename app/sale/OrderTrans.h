#pragma once
// The order list: the open orders of one table, or of every table, as
// cards. A tap opens the order's preview; a held card (or right-click)
// offers its preview, a move to another table and its cancellation.

#include <QCoro/QCoroTask>
#include <QWidget>

class OrderTransState;
class RowsModel;
class QLabel;
class QListView;
class QMenu;

class OrderTrans : public QWidget
{
    Q_OBJECT
public:
    OrderTrans(const QString &mode, const QString &tableNo, QWidget *parent = nullptr);

    OrderTransState *state() const { return m_state; }
    QListView *cards() const { return m_cards; }

    QCoro::Task<> onSelectItem(int row);
    QCoro::Task<> showMoveTableDialog(int row);
    QCoro::Task<> cancelOrder(int row);
    QMenu *orderMenu(int row);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void redraw();

    OrderTransState *m_state = nullptr;
    QListView *m_cards = nullptr;
    QLabel *m_empty = nullptr;
    RowsModel *m_model = nullptr;
};
