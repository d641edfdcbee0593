#pragma once
// The shift cash book: the user's pay-ins and pay-outs and the shift's sales,
// their totals, and closing them into one stored document.

#include <QCoro/QCoroTask>
#include <QWidget>

class LedgerState;
class RowsModel;
class QLabel;
class QTableView;
class QWidget;

class Ledger : public QWidget
{
    Q_OBJECT
public:
    explicit Ledger(QWidget *parent = nullptr);
    ~Ledger() override;

    LedgerState *state() const { return m_state; }
    QTableView *list() const { return m_list; }

    void doEntryData(int pointer);
    QCoro::Task<> closeLedger();
    // Closes the cash book (taking over `takeOver`, a claim line the user agreed to), and leaves once closed.
    QCoro::Task<> runClose(QString takeOver);
    // Asks whether to take over another till's close that stopped part-way.
    QCoro::Task<> offerTakeOver(QString question);
    QCoro::Task<> openCloseShift();

private:
    void doFooter();

    LedgerState *m_state = nullptr;
    QTableView *m_list = nullptr;
    QWidget *m_footer = nullptr;
    QLabel *m_income = nullptr;
    QLabel *m_cash = nullptr;
    RowsModel *m_model = nullptr;
};
