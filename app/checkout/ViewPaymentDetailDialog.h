#pragma once
#include "SummaryDialog.h"

class ViewPaymentDetailDialogState;

// The payments of one receipt under its number, with the sale handed in.
class ViewPaymentDetailDialog : public SummaryDialog
{
    Q_OBJECT
public:
    ViewPaymentDetailDialog(const QString &updateType, const QString &docNo, const QString &sale,
                            QWidget *parent = nullptr);
    ViewPaymentDetailDialogState *state() const { return m_state; }

private:
    void redraw();
    ViewPaymentDetailDialogState *m_state;
};
