/*
 * Connects the edit-line dialog to its state: the state loads the line's choices and options,
 * loaded fills the widgets from it, and Save turns the state into a result that is emitted before
 * the dialog closes.
 */
#include "OrderItemDialog.h"

#include "OptionList.h"

#include "shell/OrderListDialogTitle.h"

OrderItemDialog::OrderItemDialog(const myAPI::SaleItem &line, const QList<myAPI::RemarkList> &remarks,
                                 const QString &productOptionId, QWidget *parent)
    : ItemDialog(new OrderItemDialogState(line, remarks, productOptionId), parent)
{
    m_state = static_cast<OrderItemDialogState *>(m_base);
    m_state->setParent(this);
    setObjectName(QStringLiteral("OrderItemDialog"));
    setAccessibleName(line.productName);
    build(new OrderListDialogTitle(line.productName, [this] { save(); }, [this] { reject(); }, this), false);
    connect(m_state, &OrderItemDialogState::loaded, this, [this] {
        const auto &l = m_state->saleItem();
        rebuildChoices(m_state->choicePointer(), choiceTitle(l.choiceLevel1, l.choiceLevel2, l.choiceLevel3));
        optionList()->setItems(m_state->productOptions(), m_state->selectedOptions());
    });
    // Started after loaded is connected, so that a read that ends at once is still drawn.
    m_state->doGetData();
}

void OrderItemDialog::choicePicked(int index)
{
    m_state->handleChoiceChanged(index);
}

void OrderItemDialog::save()
{
    // Comes first because saveOrderItem copies the remark into its result.
    takeTypedRemark();
    const auto result = m_state->saveOrderItem();
    // A refused save leaves the dialog open with what was typed.
    if (!result)
        return;
    emit saved(*result);
    accept();
}
