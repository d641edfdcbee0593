/*
 * Presents one receipt in a dialog and gives callers its ViewReceiptDialogState and line table;
 * the printing and cancelling rules live in that state object.
 */
#pragma once
// One stored receipt: its lines, customer, table and totals; reprint, and
// cancel while it stands.

#include "ViewReceiptDialogState.h"

#include <QCoro/QCoroTask>
#include <QDialog>

class RowsModel;
class QLabel;
class QTableView;

class ViewReceiptDialog : public QDialog
{
    Q_OBJECT
public:
    ViewReceiptDialog(ViewReceiptDialogState::OnCancel onCancel, ViewReceiptDialogState::Header header,
                      QWidget *parent = nullptr);

    // Callers borrow this pointer: the dialog goes on using it, so they must not delete it.
    ViewReceiptDialogState *state() const { return m_state; }
    QTableView *lines() const { return m_lines; }

    QCoro::Task<> reprint();
    QCoro::Task<> showDialogCancel();

private:
    void placeAtRight();
    void redrawLines();

    ViewReceiptDialogState *m_state = nullptr;
    QLabel *m_customer = nullptr;
    QTableView *m_lines = nullptr;
    RowsModel *m_model = nullptr;
};
