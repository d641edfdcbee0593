#pragma once
#include "DialogTitleBar.h"

// Bill preview: fading caption, Pay and Close.
class CheckOutPreviewTitle : public DialogTitleBar
{
    Q_OBJECT
public:
    CheckOutPreviewTitle(const QString &title, Callback onPay, Callback onClose, QWidget *parent = nullptr);
};
