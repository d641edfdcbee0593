#pragma once
#include "DialogTitleBar.h"

// Order preview: Print, Cancel and Close.
class OrderPreviewTitle : public DialogTitleBar
{
    Q_OBJECT
public:
    OrderPreviewTitle(const QString &title, Callback onCancel, Callback onClose, Callback onPrint, QWidget *parent = nullptr);
};
