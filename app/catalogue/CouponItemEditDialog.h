#pragma once
#include "records/CouponModel.h"

#include <QDialog>
#include <functional>

#include <qcoro/qcorotask.h>

class CouponItemEditDialogState;
class QLineEdit;
class SaveDeleteDialogTitle;

// Adds a coupon, or changes its name, discount amount and barcode, or deletes it.
class CouponItemEditDialog : public QDialog
{
    Q_OBJECT
public:
    // Each callback completes with true when the service took the change; the
    // dialog closes only then, so a failed save keeps what was typed.
    using Action = std::function<QCoro::Task<bool>(CouponModel)>;

    CouponItemEditDialog(const QString &mode, const CouponModel &coupon, Action onSave, Action onDelete,
                         QWidget *parent = nullptr);

    CouponItemEditDialogState *state() const { return m_state; }
    QLineEdit *nameInput() const { return m_name; }
    QLineEdit *amountInput() const { return m_amount; }
    QLineEdit *barCodeInput() const { return m_barCode; }
    SaveDeleteDialogTitle *titleBar() const { return m_title; }

    void save();
    void remove();

private:
    void run(Action action, CouponModel coupon);

    CouponItemEditDialogState *m_state = nullptr;
    SaveDeleteDialogTitle *m_title = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_barCode = nullptr;
    Action m_onSave;
    Action m_onDelete;
    bool m_busy = false;
};
