#pragma once
#include "DialogTitleBar.h"

// The product's name with Save and Close (only the name of the product is shown).
class OrderListViewTitle : public DialogTitleBar
{
    Q_OBJECT
public:
    OrderListViewTitle(const QString &productName, Callback onSave, Callback onClose, QWidget *parent = nullptr);
};
