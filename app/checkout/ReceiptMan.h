#pragma once
// The receipt manager: one day's receipts as cards, day steps, sort, and the
// receipt view with reprint and cancellation.

#include <QCoro/QCoroTask>
#include <QWidget>

class ReceiptManState;
class RowsModel;
class QLabel;
class QListView;
class QPushButton;
class QToolButton;

class ReceiptMan : public QWidget
{
    Q_OBJECT
public:
    explicit ReceiptMan(QWidget *parent = nullptr);
    ~ReceiptMan() override;

    ReceiptManState *state() const { return m_state; }
    QListView *cards() const { return m_cards; }

    // A card's receipt view; with `paymentMark` the payment detail instead
    // (only for a split payment).
    void onSelectItem(int row, bool paymentMark = false);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void redraw();
    QCoro::Task<> pickDate();

    ReceiptManState *m_state = nullptr;
    QPushButton *m_day = nullptr;
    QToolButton *m_sort = nullptr;
    QListView *m_cards = nullptr;
    QWidget *m_footer = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_inProgress = nullptr;
    RowsModel *m_model = nullptr;
};
