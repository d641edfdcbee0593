#pragma once
// The edit-line dialog: a cart line's quantity, choice row, options and
// remark; Save hands the changed line to the sale screen.

#include "ItemDialog.h"
#include "OrderItemDialogState.h"

class OrderItemDialog : public ItemDialog
{
    Q_OBJECT
public:
    OrderItemDialog(const myAPI::SaleItem &line, const QList<myAPI::RemarkList> &remarks,
                    const QString &productOptionId = {}, QWidget *parent = nullptr);
    OrderItemDialogState *state() const { return m_state; }
    void save() override;

signals:
    void saved(const OrderItemDialogState::Result &result);

protected:
    void choicePicked(int index) override;

private:
    OrderItemDialogState *m_state;
};
