#pragma once
#include "DialogTitleBar.h"

// Caption with one Close button that calls back.
class TitleDialogClose : public DialogTitleBar
{
    Q_OBJECT
public:
    TitleDialogClose(const QString &title, Callback onClose, QWidget *parent = nullptr);
};
