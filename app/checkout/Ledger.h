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
