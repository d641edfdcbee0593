#pragma once
// The layout of receipts, counter-sale bills and check lists.

#include "LayoutFormDialog.h"

class ReceiptFormat : public LayoutFormDialog
{
    Q_OBJECT
public:
    // docType "RECEIPT", "POS" or "CHECK"; the editor always opens on 58 mm.
    ReceiptFormat(const QString &paperSize, const QString &docType, QWidget *parent = nullptr);
    static LayoutFormState::FormDef formDef(const QString &docType);
};
