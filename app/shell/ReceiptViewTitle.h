#pragma once
#include "DialogTitleBar.h"

// Stored receipt: Print, Cancel (only for an active receipt, status "A") and Close.
class ReceiptViewTitle : public DialogTitleBar
{
    Q_OBJECT
public:
    ReceiptViewTitle(const QString &status, const QString &title, Callback onCancel, Callback onClose, Callback onPrint, QWidget *parent = nullptr);
};
