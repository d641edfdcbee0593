#pragma once
#include "DialogTitleBar.h"

// Like EditTitleDialog, always on the wine colour whatever the theme.
class DepartmentEditTitle : public DialogTitleBar
{
    Q_OBJECT
public:
    DepartmentEditTitle(Callback onSave, Callback onDelete, const QString &mode, QWidget *parent = nullptr);
};
