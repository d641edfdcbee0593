#pragma once
// The add-item dialog: choice row, options, quantity, remark and open price
// of a tapped product; Save hands the line to the sale screen.

#include "ItemDialog.h"
#include "ProductItemDialogState.h"

class ProductItemDialog : public ItemDialog
{
    Q_OBJECT
public:
    ProductItemDialog(const myAPI::Product &product, const QList<myAPI::RemarkList> &remarks,
                      QWidget *parent = nullptr);
    ProductItemDialogState *state() const { return m_state; }
    void save() override;

signals:
    void saved(const ProductItemDialogState::Result &result);

protected:
    void choicePicked(int index) override;

private:
    ProductItemDialogState *m_state;
};
