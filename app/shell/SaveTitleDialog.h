#pragma once
#include "DialogTitleBar.h"

// Caption, Save and a Close that closes the dialog; rounded top corners.
class SaveTitleDialog : public DialogTitleBar
{
    Q_OBJECT
public:
    SaveTitleDialog(Callback onSave, const QString &title, QWidget *parent = nullptr);
};
