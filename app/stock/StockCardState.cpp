/*
 * Turns the saved filter into product rows and saves the filter again whenever a control changes
 * it. The first load runs in a fixed order: filter, types, rows, then the drop-down position.
 * After that the control handlers follow one path: change m_filter, save it and reload through
 * doShowData(), which hands the rows to the model.
 */
#include "StockCardState.h"

#include "StockAddress.h"

#include <QDebug>
#include <QPointer>

StockCardState::StockCardState(QObject *parent)
    : QObject(parent), m_model(new StockProductModel(this))
{
}

void StockCardState::doInitial()
{
    m_filter = StockFilter::load();
    m_searchText = m_filter.stringSearch;
    m_model->setPictureBase(StockAddress::productPictureBase());
    emit filterChanged();
}

QCoro::Task<> StockCardState::initializeData()
{
    QPointer<StockCardState> self(this);
    doInitial();
    co_await doGetProductType();
    if (!self)
        co_return;
    co_await doShowData();
    if (!self)
        co_return;
    // The position is found by label, so it has to wait until the types are read.
    onSelectProductType();
    // Loaded means the first round is over, even if a read failed; m_reads holds the failures.
    m_loaded = true;
    emit loadedChanged(true);
}

QCoro::Task<> StockCardState::doGetProductType()
{
    QPointer<StockCardState> self(this);
    const QString all = QStringLiteral("All Items");  // a fixed text, not a translation
    const auto types = co_await loadProductTypes(StockAddress::cardOptions(), all);
    if (!self)
        co_return;
    m_reads.note(QStringLiteral("types"), types.failure);
    if (!types) {
        emit readFailed();
        co_return;
    }
    // Ids and labels are replaced together because one index is used for both lists.
    m_typeIds = types.value->ids;
    m_typeLabels = types.value->labels;
    emit productTypesChanged();
}

QCoro::Task<> StockCardState::doShowData()
{
    QPointer<StockCardState> self(this);
    // Only the newest load may fill the grid: an older reply arriving late
    // would show rows of a filter no longer chosen.
    const quint64 serial = ++m_loadSerial;
    // Takes the text as typed so far, so a change of type or order passes it along before Search
    // is pressed.
    const myAPI::Fields fields = m_filter.fields(m_searchText);
    const auto rows = co_await myAPI::readListChecked<StockProductRow>(
        QStringLiteral("GetStockProduct.php"), fields, StockAddress::cardOptions());
    // An outdated reply leaves before note(), so its failure can't stand in for the newest load's
    // result.
    if (!self || serial != m_loadSerial)
        co_return;
    m_reads.note(QStringLiteral("products"), rows.failure);
    if (!rows) {
        emit readFailed();
        co_return;
    }
    m_model->setRows(*rows);
    emit rowsChanged();
}

QCoro::Task<> StockCardState::readWhatFailed()
{
    QPointer<StockCardState> self(this);
    const bool types = m_reads.has(QStringLiteral("types"));
    const bool products = m_reads.has(QStringLiteral("products"));
    if (types) {
        co_await doGetProductType();
        if (!self)
            co_return;
        onSelectProductType();
    }
    if (products)
        co_await doShowData();
}

void StockCardState::onSelectProductType()
{
    // With the labels "All Items" and "Food", a saved "Food" gives 1. A saved "ALL" is not among
    // them, so indexOf() gives -1 and the position becomes 0.
    const int i = int(m_typeLabels.indexOf(m_filter.productTypeDesc));
    m_typeIndex = i < 0 ? 0 : i;
    emit filterChanged();
}

void StockCardState::doSavePref()
{
    // A copy carries the typed text into the preferences, while m_filter.stringSearch itself
    // changes only in onStringSearch().
    StockFilter f = m_filter;
    f.stringSearch = m_searchText;
    f.save();
}

QCoro::Task<> StockCardState::onProductTypeChanged(int index)
{
    // The index is checked against the ids but is also used on the labels, so both lists must be
    // equally long.
    if (index < 0 || index >= m_typeIds.size())
        co_return;
    m_filter.productTypeID = m_typeIds.at(index);
    m_filter.productTypeDesc = index == 0 ? QStringLiteral("ALL") : m_typeLabels.at(index);
    m_typeIndex = index;
    doSavePref();
    emit filterChanged();
    co_await doShowData();
}

QCoro::Task<> StockCardState::onStockCardSortSelect(QString value)
{
    // Any value other than "DSC" is stored as "ASC", so only these two are ever set here.
    m_filter.searchType = value == QLatin1String("DSC") ? QStringLiteral("DSC") : QStringLiteral("ASC");
    doSavePref();
    emit filterChanged();
    emit sortedNote(m_filter.searchType == QLatin1String("ASC") ? qtTrId("app.Sorted Ascending")
                                                               : qtTrId("app.Sorted Descending"));
    co_await doShowData();
}

QCoro::Task<> StockCardState::onCheckMinimum(bool value)
{
    m_filter.lessThanMin = value ? QStringLiteral("Y") : QStringLiteral("N");
    doSavePref();
    emit filterChanged();
    co_await doShowData();
}

QCoro::Task<> StockCardState::onStringSearch()
{
    // No filterChanged here: the dialog's refresh() doesn't show the search text, so there is
    // nothing for it to update.
    m_filter.stringSearch = m_searchText;
    doSavePref();
    co_await doShowData();
}
