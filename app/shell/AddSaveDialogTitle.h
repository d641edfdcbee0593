#pragma once
#include "DialogTitleBar.h"

// "Add" or "Edit" caption with Add, Save and a Close that closes the dialog.
class AddSaveDialogTitle : public DialogTitleBar
{
    Q_OBJECT
public:
    AddSaveDialogTitle(Callback onAdd, Callback onSave, const QString &mode, QWidget *parent = nullptr);
};
