/*
 * Holds what an item dialog edits and works out the line total from it. Quantity and option
 * changes recompute the total, which goes out as totalChanged, while remarks have a signal of
 * their own. Choices and options are read by coroutines that note the result of a read in m_reads
 * and remember the id asked for, so readWhatFailed can repeat the failed ones. A failed read
 * leaves the rows already held in place.
 */
#include "ItemDialogState.h"
#include "SaleSupport.h"

#include "SaleSummary.h"

#include "client/ApiCore.h"
#include "client/SaleLookupApi.h"
#include "shell/TextFormat.h"

#include <QDebug>
#include <QPointer>

// Text that does not read as a decimal counts as no charge, so one bad price leaves the rest of
// the sum usable.
Money priceOf(const QString &text)
{
    return sale::readDecimal(text) ? Money::parseOrZero(text) : Money();
}

QString choiceTitle(const QString &level1, const QString &level2, const QString &level3)
{
    return TextFormat::getChoiceTitle(level1, level2, level3);
}

// Empty levels leave no stray slash: "Red", "" and "XL" give "Red/XL".
QString choiceDisplayName(const myAPI::ProductChoice &row)
{
    QStringList parts;
    for (const QString &v : {row.choiceValue1, row.choiceValue2, row.choiceValue3})
        if (!v.isEmpty())
            parts.append(v);
    return parts.join(QLatin1Char('/'));
}

ItemDialogState::ItemDialogState(QList<myAPI::RemarkList> remarks, QObject *parent)
    : QObject(parent), m_remarks(std::move(remarks))
{
}

// An empty quantity becomes 1 for either button. Otherwise the step is added and held within 0 to
// 999: 0 minus 1 stays 0, and a typed 5000 drops to 999. Unreadable text counts as 0.
void ItemDialogState::changeCount(int step)
{
    if (m_qty.trimmed().isEmpty()) {
        m_qty = QStringLiteral("1");
    } else {
        const qint64 n = sale::readWholeNumber(m_qty).value_or(0) + step;
        m_qty = QString::number(std::clamp<qint64>(n, 0, 999));
    }
    emit quantityChanged(m_qty);
    calculateTotalPrice();
}

void ItemDialogState::setQuantity(const QString &text)
{
    if (text == m_qty)
        return;
    m_qty = text;
    calculateTotalPrice();
}

// Accepts 1 to 9999, wider than the 999 the buttons reach because larger numbers may be typed.
// Empty, unreadable or zero quantities give no value.
std::optional<int> ItemDialogState::validQuantity() const
{
    const auto n = sale::readWholeNumber(m_qty);
    if (!n || *n <= 0 || *n > 9999)
        return std::nullopt;
    return int(*n);
}

bool ItemDialogState::handleOptionChange(int index, bool ticked)
{
    if (index < 0 || index >= m_selected.size())
        return false;
    // The limit goes by the option's position, not by how many are ticked: an option at index
    // kOptionSlots or beyond is refused even when no other is ticked. Unticking is not limited.
    if (ticked && index >= kOptionSlots) {
        // Never charged without being carried on the line.
        emit refused(qtTrId("sale.OptionSlotsFull").arg(kOptionSlots));
        // Nothing was stored, so this has the list drawn again from the old ticks.
        emit optionsChanged();
        return false;
    }
    m_selected[index] = ticked;
    if (ticked && !m_options.at(index).description.trimmed().isEmpty())
        emit speak(m_options.at(index).description);
    calculateTotalPrice();
    return true;
}

void ItemDialogState::appendRemark(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    // The leading :: calls the free function that joins remarks; without it the name would find
    // this member.
    m_remark = ::appendRemark(m_remark, text.trimmed());
    emit remarkChanged(m_remark);
}

void ItemDialogState::clearRemark()
{
    m_remark.clear();
    emit remarkChanged(m_remark);
}

QStringList ItemDialogState::remarkSuggestions(const QString &typed) const
{
    QStringList out;
    if (typed.isEmpty())
        return out;
    for (const auto &r : m_remarks)
        if (r.description.toLower().startsWith(typed))
            out.append(r.description);
    return out;
}

Money ItemDialogState::sumOptionsPrice() const
{
    Money sum;
    // Bounded by both lists, so a difference in length cannot read past the end of either.
    for (int i = 0; i < m_selected.size() && i < m_options.size(); ++i)
        if (m_selected.at(i))
            sum += priceOf(m_options.at(i).charge);
    return sum;
}

void ItemDialogState::resetSelectedOptions()
{
    m_selected = QList<bool>(m_options.size(), false);
}

// Options are charged per piece: a base of 50 with options of 10 and a quantity of 3 gives 180. An
// unreadable quantity gives a total of zero.
void ItemDialogState::calculateTotalPrice()
{
    const qint64 qty = sale::readWholeNumber(m_qty).value_or(0);
    m_totalPrice = (basePrice() + sumOptionsPrice()) * qty;
    emit totalChanged(m_totalPrice);
}

QCoro::Task<> ItemDialogState::readWhatFailed()
{
    QPointer<ItemDialogState> self(this);
    if (m_reads.has(QStringLiteral("choices")))
        co_await loadChoices(m_choicesOf);
    // The first reload may outlast this object, so it is checked before m_reads is used again.
    if (!self)
        co_return;
    if (m_reads.has(QStringLiteral("options")))
        co_await loadOptions(m_optionsOf);
}

QCoro::Task<void> ItemDialogState::loadChoices(QString productId)
{
    QPointer<ItemDialogState> self(this);
    m_choicesOf = productId;
    const auto read = co_await myAPI::tryRead(myAPI::fetchGetProductChoices(productId));
    if (!self)
        co_return;
    // Choices not read are not "no choices": told, and the ones held stay.
    m_reads.note(QStringLiteral("choices"), sale::reads::told("sale.ChoicesNotRead", read.failure));
    if (!read)
        co_return;
    const auto &rows = *read.value;
    m_choices.clear();
    // A first row without a first-level value means the product has no choices, so the list stays
    // empty.
    if (!rows.isEmpty() && !rows.first().choiceValue1.isEmpty())
        m_choices = rows;
    emit choicesChanged();
}

QCoro::Task<void> ItemDialogState::loadOptions(QString optionId)
{
    QPointer<ItemDialogState> self(this);
    // Numbers the calls so that the latest wins: if call 1 answers after call 2 has begun, it
    // finds the counter at 2 and leaves without storing its rows.
    const int generation = ++m_optionGeneration;
    m_optionsOf = optionId;
    QList<myAPI::ProductChoiceOption> items;
    // An empty id or "0" means no options: nothing is fetched, and the empty list replaces the old
    // one.
    if (!optionId.isEmpty() && optionId != QLatin1String("0")) {
        const auto read = co_await myAPI::tryRead(myAPI::fetchGetProductChoiceOptions(optionId));
        if (!self || generation != m_optionGeneration)
            co_return;
        m_reads.note(QStringLiteral("options"), sale::reads::told("sale.OptionsNotRead", read.failure));
        if (!read)
            co_return;
        items = *read.value;
    }
    if (!self || generation != m_optionGeneration)
        co_return;
    m_options = items;
    // One tick per item; the ticks of items still there stay.
    m_selected.resize(m_options.size(), false);
    emit optionsChanged();
    calculateTotalPrice();
}
