#pragma once
#include "DialogTitleBar.h"

// Caption, a QR button only when showQr is exactly "Y", Save and Close.
class QrDialogTitle : public DialogTitleBar
{
    Q_OBJECT
public:
    QrDialogTitle(const QString &title, const QString &showQr, Callback onQr, Callback onSave, Callback onClose, QWidget *parent = nullptr);
};
