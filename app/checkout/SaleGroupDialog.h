#pragma once
#include "SummaryDialog.h"

class SaleGroupDialogState;

// The summary dialog of a period's sales by group; it loads when made.
class SaleGroupDialog : public SummaryDialog
{
    Q_OBJECT
public:
    SaleGroupDialogState *state() const { return m_state; }

protected:
    SaleGroupDialog(const QString &title, SaleGroupDialogState *state, QWidget *parent);

private:
    void redraw();
    SaleGroupDialogState *m_state;
};
