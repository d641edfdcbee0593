#pragma once
#include "DialogTitleBar.h"

// "Add" or "Edit" caption; Save; Delete (Edit mode only) after a Yes/No question; Close closes the dialog.
class SaveDeleteDialogTitle : public DialogTitleBar
{
    Q_OBJECT
public:
    SaveDeleteDialogTitle(Callback onSave, Callback onDelete, const QString &mode, QWidget *parent = nullptr);
};
