#pragma once
// The order preview: one saved kitchen order's lines and totals. Print
// sends its kitchen tickets again; Cancel cancels the order; a line's
// delete button cancels that line (both only with the cancel right).

#include <QCoro/QCoroTask>
#include <QDialog>

class PreviewOrderDialogState;
class ReadAgainBar;
class RowsModel;
class QLabel;
class QTableView;
class QToolButton;

class PreviewOrderDialog : public QDialog
{
    Q_OBJECT
public:
    PreviewOrderDialog(const QString &orderID, const QString &tableNo, const QString &tableName,
                       const QString &customerCode, const QString &mode, QWidget *parent = nullptr);

    PreviewOrderDialogState *state() const { return m_state; }
    QTableView *lines() const { return m_lines; }
    QToolButton *cancelButton() const { return m_cancel; }
    ReadAgainBar *readAgainBar() const { return m_readAgain; }

    QCoro::Task<> cancelLine(int row);
    QCoro::Task<> cancelOrder();
    QCoro::Task<> printOrder();

    static constexpr int kDeleteColumn = 4;

private:
    void redrawLines();
    void redrawTotals();

    PreviewOrderDialogState *m_state = nullptr;
    QTableView *m_lines = nullptr;
    RowsModel *m_model = nullptr;
    QLabel *m_customer = nullptr;
    QLabel *m_amounts[4] = {};
    QLabel *m_labels[4] = {};
    QToolButton *m_cancel = nullptr;
    ReadAgainBar *m_readAgain = nullptr;
    bool m_busy = false;
};
