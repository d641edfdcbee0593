#pragma once
// Shift closing: the user's receipts of a range of days with their total,
// the period by payment group and by order type, and the closing itself.

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

class CloseShiftState;
class RowsModel;
class QLabel;
class QListView;
class QPushButton;

class CloseShift : public QWidget
{
    Q_OBJECT
public:
    explicit CloseShift(QWidget *parent = nullptr);
    ~CloseShift() override;

    CloseShiftState *state() const { return m_state; }
    QListView *receipts() const { return m_receipts; }

    QCoro::Task<> closeShift();
    // Closes the shift (taking over `takeOver`, a claim line the user agreed to), and leaves once closed.
    QCoro::Task<> runClose(QString takeOver);
    // Asks whether to take over another till's close that stopped part-way.
    QCoro::Task<> offerTakeOver(QString question);
    void showDialogGroupPayment();
    void showDialogGroupOrderType();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void doSubTitle();
    void doFooter();
    QCoro::Task<> pickDate(bool from);

    CloseShiftState *m_state = nullptr;
    QPushButton *m_from = nullptr;
    QPushButton *m_to = nullptr;
    QListView *m_receipts = nullptr;
    QWidget *m_footer = nullptr;
    QLabel *m_total = nullptr;
    RowsModel *m_model = nullptr;
    // While a close runs: what refused it, said when it returns.
    bool m_closing = false;
    QStringList m_refusals;
};
