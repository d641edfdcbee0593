/*
 * Works out the order line for one tapped product. doGetData loads the choice rows, then the
 * options of the first row, and emits loaded; picking another row loads that row's options. The
 * unit price comes from the typed text when the price is open, otherwise from the selected row, or
 * from the product when there are no rows. saveOrderItem checks quantity and open price, then
 * returns the line or emits refused with the reason.
 */
#include "ProductItemDialogState.h"

#include "SaleSummary.h"

#include <QPointer>

ProductItemDialogState::ProductItemDialogState(myAPI::Product product, QList<myAPI::RemarkList> remarks,
                                               QObject *parent)
    : ItemDialogState(std::move(remarks), parent), m_product(std::move(product))
{
    m_remark = m_product.remark;
}

void ProductItemDialogState::setPriceText(const QString &text)
{
    m_price = text;
    calculateTotalPrice();
}

// With choice rows the selected row decides: a product at "0" with a row at 25 is not open and
// sells at 25, while with a row at 0 the price is typed.
bool ProductItemDialogState::hasOpenPrice() const
{
    if (m_product.price != QLatin1String("0"))
        return false;
    if (m_choices.isEmpty())
        return true;
    const int idx = std::clamp<int>(m_selectedChoiceIdx, 0, int(m_choices.size()) - 1);
    return priceOf(m_choices.at(idx).price) <= Money();
}

Money ProductItemDialogState::basePrice() const
{
    // An open price counts like any price, options and all.
    if (hasOpenPrice())
        return priceOf(m_price);
    if (!m_choices.isEmpty() && m_selectedChoiceIdx >= 0 && m_selectedChoiceIdx < m_choices.size())
        return priceOf(m_choices.at(m_selectedChoiceIdx).price);
    return priceOf(m_product.price);
}

QCoro::Task<void> ProductItemDialogState::doGetData()
{
    // The dialog may be closed during a wait, destroying this object, so members are touched again
    // only after this pointer is checked.
    QPointer<ProductItemDialogState> self(this);
    co_await loadChoices(m_product.recordID);
    if (!self)
        co_return;
    if (!m_choices.isEmpty()) {
        const auto &first = m_choices.first();
        QString said = m_product.name;
        for (const QString &v : {first.choiceValue1, first.choiceValue2, first.choiceValue3})
            if (!v.isEmpty())
                said += QLatin1Char(' ') + v;
        if (!said.trimmed().isEmpty())
            emit speak(said);
    }
    // The option group of the first choice row; without rows the product's own.
    const QString optionId = m_choices.isEmpty() ? m_product.optionID : m_choices.first().optionID;
    co_await loadOptions(optionId);
    if (!self)
        co_return;
    resetSelectedOptions();
    calculateTotalPrice();
    m_loaded = true;
    emit loaded();
}

QCoro::Task<void> ProductItemDialogState::handleChoiceChanged(int index)
{
    QPointer<ProductItemDialogState> self(this);
    if (index < 0 || index >= m_choices.size())
        co_return;
    m_selectedChoiceIdx = index;
    // Copied by value, since the rows could be replaced while the options load.
    const auto row = m_choices.at(index);
    QString said = row.productName;
    for (const QString &v : {row.choiceValue1, row.choiceValue2, row.choiceValue3})
        if (!v.isEmpty())
            said += QLatin1Char(' ') + v;
    if (!said.trimmed().isEmpty())
        emit speak(said);
    calculateTotalPrice();
    co_await loadOptions(row.optionID);
}

std::optional<ProductItemDialogState::Result> ProductItemDialogState::saveOrderItem()
{
    const auto qty = validQuantity();
    if (!qty) {
        emit refused(qtTrId("sale.QuantityRequired"));
        return std::nullopt;
    }
    Result r;
    r.product = m_product;
    // An option keeps its own slot number, so picking 0 and 2 leaves slot 1 unset; options past
    // kOptionSlots are not stored.
    for (int i = 0; i < m_options.size() && i < kOptionSlots; ++i) {
        if (i < m_selected.size() && m_selected.at(i)) {
            r.options.optionNames[i] = m_options.at(i).description;
            r.options.optionValues[i] = m_options.at(i).charge;
        }
    }
    Money unit;
    if (hasOpenPrice()) {
        unit = priceOf(m_price);
        if (unit <= Money()) {
            emit refused(qtTrId("sale.PriceRequired"));
            return std::nullopt;
        }
    } else {
        unit = basePrice();
    }
    if (!m_choices.isEmpty()) {
        const int idx = std::clamp<int>(m_selectedChoiceIdx, 0, int(m_choices.size()) - 1);
        r.choice = m_choices.at(idx);
        r.choiceIndex = idx;
    }
    r.qty = QString::number(*qty);
    // The price of one unit, without options or quantity, which travel in their own fields.
    r.price = sale::numberText(unit);
    r.remark = m_remark;
    return r;
}
