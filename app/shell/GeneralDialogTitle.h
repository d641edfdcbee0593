#pragma once
#include "DialogTitleBar.h"

// Caption with Save and Close, both calling back.
class GeneralDialogTitle : public DialogTitleBar
{
    Q_OBJECT
public:
    GeneralDialogTitle(const QString &title, Callback onSave, Callback onClose, QWidget *parent = nullptr);
};
