#pragma once
#include "shell/DialogTitleBar.h"

// The move dialog's title: "Move table : <name>", Save and Close.
class MoveTableHeader : public DialogTitleBar
{
    Q_OBJECT
public:
    MoveTableHeader(const QString &tableName, Callback onSave, Callback onClose, QWidget *parent = nullptr);
};
