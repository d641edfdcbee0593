#pragma once
// The check-out board: the tables with open orders and their totals; a
// tapped table opens its bill, the menu the cash book and pairing.

#include <QCoro/QCoroTask>
#include <QWidget>

class CheckoutState;
class RowsModel;
class QLabel;
class QListView;

class Checkout : public QWidget
{
    Q_OBJECT
public:
    explicit Checkout(QWidget *parent = nullptr);
    ~Checkout() override;

    CheckoutState *state() const { return m_state; }
    QListView *tiles() const { return m_tiles; }

    QCoro::Task<> doPreviewReceipt(int row);
    QCoro::Task<> openLedger();
    void openPairing();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void redraw();

    CheckoutState *m_state = nullptr;
    QListView *m_tiles = nullptr;
    QWidget *m_footer = nullptr;
    QLabel *m_total = nullptr;
    RowsModel *m_model = nullptr;
};
