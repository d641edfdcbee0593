#pragma once
#include "DialogTitleBar.h"

// "Add" or "Edit" caption; Save; Delete at once (Edit mode only); Close closes the dialog.
class EditTitleDialog : public DialogTitleBar
{
    Q_OBJECT
public:
    EditTitleDialog(Callback onSave, Callback onDelete, const QString &mode, QWidget *parent = nullptr);
};
