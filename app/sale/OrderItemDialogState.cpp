/*
 * Turns a cart line into editable state and builds the changed line on Save. The constructor
 * copies the line's values; doGetData then loads the choice rows, looks for the one equal to the
 * line's three choice values, and ticks the options whose names the line holds. Picking another
 * row reprices the line and loads that row's options. The running price and the saved result both
 * ask chosenRow which row counts, so they agree.
 */
#include "OrderItemDialogState.h"

#include <QPointer>

OrderItemDialogState::OrderItemDialogState(myAPI::SaleItem line, QList<myAPI::RemarkList> remarks,
                                           QString productOptionId, QObject *parent)
    : ItemDialogState(std::move(remarks), parent), m_line(std::move(line)), m_productOptionId(std::move(productOptionId))
{
    m_qty = m_line.qty;
    m_remark = m_line.remark;
    m_totalPrice = priceOf(m_line.unitPrice);
    m_choiceValues = {m_line.choiceValue1, m_line.choiceValue2, m_line.choiceValue3};
    m_optionNames = {m_line.optionName1, m_line.optionName2, m_line.optionName3,
                     m_line.optionName4, m_line.optionName5, m_line.optionName6};
    m_optionValues = {m_line.optionValue1, m_line.optionValue2, m_line.optionValue3,
                      m_line.optionValue4, m_line.optionValue5, m_line.optionValue6};
}

// Before the user picks a row this is the matched one, which may be -1; after a pick it is the
// picked one. An index outside the list also gives -1.
int OrderItemDialogState::chosenRow() const
{
    if (m_choices.isEmpty())
        return -1;
    const int idx = m_choiceChanged ? m_selectedChoiceIdx : m_choicePointer;
    return idx >= 0 && idx < m_choices.size() ? idx : -1;
}

QString OrderItemDialogState::rowPrice(int row) const
{
    // A row without a price was sold at the price typed when the line was
    // added; taking the row's 0 would throw that price away.
    const QString &price = m_choices.at(row).price;
    // With a line price of 50, a row price of 0 gives 50 and a row price of 60 gives 60.
    if (priceOf(price) <= Money() && priceOf(m_line.unitPrice) > Money())
        return m_line.unitPrice;
    return price;
}

Money OrderItemDialogState::basePrice() const
{
    // Until a row is known, the line's own price.
    const int row = chosenRow();
    return row >= 0 ? priceOf(rowPrice(row)) : priceOf(m_line.unitPrice);
}

QCoro::Task<void> OrderItemDialogState::doGetData()
{
    // The dialog can be closed during a wait and take this object with it, so members are touched
    // again only after the check.
    QPointer<OrderItemDialogState> self(this);
    co_await loadChoices(m_line.productID);
    if (!self)
        co_return;
    m_choicePointer = -1;
    for (int i = 0; i < m_choices.size(); ++i) {
        const auto &c = m_choices.at(i);
        if (c.choiceValue1 == m_line.choiceValue1 && c.choiceValue2 == m_line.choiceValue2
            && c.choiceValue3 == m_line.choiceValue3)
            m_choicePointer = i;  // the last of several
    }
    // Without a match this becomes 0 while m_choicePointer stays -1, so chosenRow still reports no
    // row and the line keeps its own price.
    m_selectedChoiceIdx = std::max(m_choicePointer, 0);
    QString optionId = m_choices.isEmpty() ? m_line.optionID : m_choices.first().optionID;
    if (optionId.isEmpty())
        optionId = m_productOptionId;
    co_await loadOptions(optionId);
    if (!self)
        co_return;
    resetSelectedOptions();
    // Options without a description are skipped because unused slots of the line hold empty names,
    // which would match them.
    for (int i = 0; i < m_options.size(); ++i)
        if (!m_options.at(i).description.isEmpty() && m_optionNames.contains(m_options.at(i).description))
            m_selected[i] = true;
    calculateTotalPrice();
    m_loaded = true;
    emit loaded();
}

QCoro::Task<void> OrderItemDialogState::handleChoiceChanged(int index)
{
    if (index < 0 || index >= m_choices.size())
        co_return;
    m_choiceChanged = true;
    m_selectedChoiceIdx = index;
    m_choicePointer = index;
    // A copy, so the option group's id outlives any change of m_choices during the wait.
    const auto row = m_choices.at(index);
    m_choiceValues = {row.choiceValue1, row.choiceValue2, row.choiceValue3};
    calculateTotalPrice();
    co_await loadOptions(row.optionID);
}

std::optional<OrderItemDialogState::Result> OrderItemDialogState::saveOrderItem()
{
    const auto qty = validQuantity();
    if (!qty) {
        emit refused(qtTrId("sale.QuantityRequired"));
        return std::nullopt;
    }
    Result r;
    r.line = m_line;
    const int row = chosenRow();
    if (row >= 0) {
        r.item = m_choices.at(row).item;
        r.unitPrice = rowPrice(row);
        r.choiceValues = {m_choices.at(row).choiceValue1, m_choices.at(row).choiceValue2,
                          m_choices.at(row).choiceValue3};
    } else {
        // No row known: the line keeps its own item, price and choices.
        r.item = m_choices.isEmpty() ? m_line.productID : m_line.productItem;
        r.unitPrice = m_line.unitPrice;
        r.choiceValues = m_choiceValues;
    }
    // Starts from the line's own six slots, so a line whose options could not be loaded keeps
    // them.
    r.optionNames = m_optionNames;
    r.optionValues = m_optionValues;
    for (int i = 0; i < m_options.size() && i < kOptionSlots; ++i) {
        const bool ticked = i < m_selected.size() && m_selected.at(i);
        r.optionNames[i] = ticked ? m_options.at(i).description : QString();
        r.optionValues[i] = ticked ? m_options.at(i).charge : QStringLiteral("0");
    }
    r.qty = QString::number(*qty);
    r.remark = m_remark;
    return r;
}
