#pragma once
// The layout of kitchen tickets.

#include "LayoutFormDialog.h"

class OrderFormat : public LayoutFormDialog
{
    Q_OBJECT
public:
    // The editor always opens on 58 mm.
    explicit OrderFormat(const QString &paperSize, QWidget *parent = nullptr);
    static LayoutFormState::FormDef formDef();
};
