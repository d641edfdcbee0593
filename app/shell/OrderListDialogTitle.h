#pragma once
#include "DialogTitleBar.h"

// Caption with a slightly smaller Save, and Close.
class OrderListDialogTitle : public DialogTitleBar
{
    Q_OBJECT
public:
    OrderListDialogTitle(const QString &title, Callback onSave, Callback onClose, QWidget *parent = nullptr);
};
