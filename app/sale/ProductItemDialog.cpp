/*
 * Connects the add-item dialog's widgets to its state object: typed prices and picked choices go
 * in, and choicesChanged comes back to rebuild the choice row. The price field follows whether the
 * state reports an open price. Saving emits the finished line before the dialog closes.
 */
#include "ProductItemDialog.h"

#include "shell/OrderListViewTitle.h"

#include <QLineEdit>

ProductItemDialog::ProductItemDialog(const myAPI::Product &product, const QList<myAPI::RemarkList> &remarks,
                                     QWidget *parent)
    : ItemDialog(new ProductItemDialogState(product, remarks), parent)
{
    m_state = static_cast<ProductItemDialogState *>(m_base);
    m_state->setParent(this);
    setObjectName(QStringLiteral("ProductItemDialog"));
    setAccessibleName(product.name);
    build(new OrderListViewTitle(product.name, [this] { save(); }, [this] { reject(); }, this),
          m_state->hasOpenPrice());
    if (priceField())
        connect(priceField(), &QLineEdit::textEdited, m_state, &ProductItemDialogState::setPriceText);
    connect(m_state, &ItemDialogState::choicesChanged, this, [this] {
        const auto &p = m_state->product();
        rebuildChoices(0, choiceTitle(p.choiceLevel1, p.choiceLevel2, p.choiceLevel3));
        showPriceField(m_state->hasOpenPrice());
    });
    // Started last, because the coroutine runs at once until its first wait and may emit signals
    // connected above.
    m_state->doGetData();
}

void ProductItemDialog::choicePicked(int index)
{
    m_state->handleChoiceChanged(index);
    showPriceField(m_state->hasOpenPrice());
}

void ProductItemDialog::save()
{
    takeTypedRemark();
    const auto result = m_state->saveOrderItem();
    // A refused line leaves the dialog open for correction.
    if (!result)
        return;
    emit saved(*result);
    accept();
}
