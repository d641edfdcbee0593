/*
 * A modal dialog over a PrinterSettingDialogState, which holds the chosen paths while the boxes
 * only display them; save() closes the dialog once the state reports them stored.
 */
#pragma once
// Where this terminal prints its orders and its receipts.

#include "PrinterSettingDialogState.h"

#include <QDialog>

class QComboBox;

class PrinterSettingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrinterSettingDialog(QWidget *parent = nullptr);
    PrinterSettingDialogState *state() const { return m_state; }
    QComboBox *orderPathBox() const { return m_order; }
    QComboBox *receiptPathBox() const { return m_receipt; }
    QCoro::Task<> save();

private:
    PrinterSettingDialogState *m_state = nullptr;
    QComboBox *m_order = nullptr;
    QComboBox *m_receipt = nullptr;
};
