/*
 * Reads one item's figures and its movements for a range of days, keeps them as finished texts and
 * a list, and signals each change. initializeData() restores the saved range, reads the figures
 * and then the movements; a movement read that succeeds reads the figures once more. A reply can
 * arrive after the object is gone, so a QPointer is checked after a wait before members are
 * touched again.
 */
#include "StockCardDetailState.h"

#include "StockAddress.h"
#include "StockFormat.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>

StockCardDetailState::StockCardDetailState(QString recordID, QString item, QObject *parent)
    : QObject(parent), m_recordID(std::move(recordID)), m_item(std::move(item)),
      m_from(QDate::currentDate()), m_to(QDate::currentDate())
{
}

QCoro::Task<> StockCardDetailState::initializeData()
{
    QPointer<StockCardDetailState> self(this);
    loadPreferences();
    co_await loadProductInfo();
    if (!self)
        co_return;
    co_await loadStockTransactions();
}

void StockCardDetailState::loadPreferences()
{
    const PreferenceStore s;
    // An empty preference leaves the date as it was, while text that is no real date gives today.
    // "05-03-2024" is read as 5 March 2024; "31-02-2024" falls back to today.
    const auto read = [&s](const prefs::Key<QString> &key, QDate &into) {
        const QString text = s.get(key);
        if (text.isEmpty())
            return;
        const QDate d = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
        into = d.isValid() ? d : QDate::currentDate();
    };
    read(prefs::prfStockDetailDateFrom, m_from);
    read(prefs::prfStockDetailDateTo, m_to);
}

QCoro::Task<> StockCardDetailState::loadProductInfo()
{
    QPointer<StockCardDetailState> self(this);
    myAPI::Fields f;
    f.append({QStringLiteral("sRecordID"), m_recordID});
    f.append({QStringLiteral("sItem"), m_item});
    const auto rows = co_await myAPI::readListChecked<ChoiceItemRow>(QStringLiteral("GetChoiceItem.php"), f,
                                                                     StockAddress::cardOptions());
    if (!self)
        co_return;
    m_reads.note(QStringLiteral("info"), rows.failure);
    if (!rows) {
        emit readFailed();
        co_return;
    }
    // No rows is a valid answer, not a failure: the earlier texts stay and no signal goes out.
    if (rows->isEmpty())
        co_return;
    const ChoiceItemRow &r = rows->first();
    bool whole = false;
    const double onHand = StockFormat::toNumber(r.onHand, &whole);
    const double cost = StockFormat::toNumber(r.cost);
    const double price = StockFormat::toNumber(r.price);
    m_onHandText = StockFormat::quantity(onHand);
    // Low unless the number is whole and at least 1. With whole set, 1 is not low and 0 is;
    // without it, even 40.5 is.
    m_onHandLow = !whole || onHand < 1;
    m_costText = StockFormat::amount(cost);
    m_priceText = StockFormat::amount(price);
    m_totalCostText = StockFormat::amount(cost * onHand);
    m_totalValueText = StockFormat::amount(onHand * price);
    emit productInfoChanged();
}

QCoro::Task<> StockCardDetailState::loadStockTransactions()
{
    QPointer<StockCardDetailState> self(this);
    // Numbers this load. If a second load starts while the first waits, m_serial goes from 1 to 2,
    // and the first reply then neither stores rows nor ends the loading state.
    const quint64 serial = ++m_serial;
    m_loading = true;
    emit loadingChanged(true);
    myAPI::Fields f;
    f.append({QStringLiteral("sItem"), m_item});
    // The times make both end days count in full: 5 March 2024 to the same day asks for 2024-03-05
    // 00:00:00 up to 2024-03-05 23:59:59.
    f.append({QStringLiteral("sDateFrom"), m_from.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")});
    f.append({QStringLiteral("sDateTo"), m_to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59")});
    const auto rows = co_await myAPI::readListChecked<StockMovement>(
        QStringLiteral("GetStockTransDetailWithProductItem.php"), f, StockAddress::cardOptions());
    if (!self)
        co_return;
    if (serial == m_serial) {
        const QString range = m_from.toString(Qt::ISODate) + m_to.toString(Qt::ISODate);
        m_reads.note(QStringLiteral("movements"), rows.failure);
        if (rows) {
            m_movements = *rows;
            m_movementsRead = true;
            m_shownRange = range;
            emit movementsChanged();
            co_await loadProductInfo();
            if (!self)
                co_return;
        } else {
            if (m_shownRange != range) {
                // Another range's movements would read as this one's.
                m_movements.clear();
                m_movementsRead = false;
                m_shownRange = range;
                emit movementsChanged();
            }
            emit readFailed();
        }
    }
    // Checked again because a newer load may have started during the wait for the figures; that
    // load then clears the flag itself.
    if (serial == m_serial) {
        m_loading = false;
        emit loadingChanged(false);
    }
}

QCoro::Task<> StockCardDetailState::readWhatFailed()
{
    // Both flags are taken before any wait, since the reads below note new results in m_reads.
    const bool info = m_reads.has(QStringLiteral("info"));
    const bool movements = m_reads.has(QStringLiteral("movements"));
    // The movements' read reads the figures after it.
    if (movements)
        co_await loadStockTransactions();
    else if (info)
        co_await loadProductInfo();
}

QCoro::Task<bool> StockCardDetailState::applyRange(QDate from, QDate to)
{
    if (from > to)
        co_return false;
    m_from = from;
    m_to = to;
    PreferenceStore s;
    // loadPreferences() parses these as dd-MM-yyyy, so dmy() has to write that form. Saving comes
    // before the read, so the range is kept even when the read fails.
    s.set(prefs::prfStockDetailDateFrom, StockFormat::dmy(from));
    s.set(prefs::prfStockDetailDateTo, StockFormat::dmy(to));
    co_await loadStockTransactions();
    // True means the range was accepted, not that its movements could be read.
    co_return true;
}
