/*
 * Holds the data behind the product search: the stored filter, the search text, the product types
 * and the rows in the model. Every search, filter change or reload ends in doShowData(), which
 * builds the request from the filter and text of that moment. Failures are noted in m_reads under
 * "types" or "products", so that readWhatFailed() can repeat just those reads.
 */
#include "StockAdjustSearchState.h"

#include "StockAddress.h"
#include "StockFormat.h"

#include <QDebug>
#include <QPointer>

namespace {
// Sets no time-out, so the default of PostOptions applies, unlike the stock card's options.
myAPI::PostOptions searchOptions()
{
    myAPI::PostOptions o;
    o.baseUrl = StockAddress::serverName() + QStringLiteral("/Restaurant/v01-01/Scripts/");
    return o;
}
} // namespace

StockAdjustSearchState::StockAdjustSearchState(QObject *parent)
    : QObject(parent), m_model(new StockProductModel(this))
{
    m_model->setSearchNames(true);
}

// The filter and picture base must be set before the first rows arrive. Failed product types do
// not stop the product read. The saved search text is restored before that read, because the
// request is built from m_searchText.
QCoro::Task<> StockAdjustSearchState::doInitial()
{
    QPointer<StockAdjustSearchState> self(this);
    m_filter = StockFilter::load();
    m_model->setPictureBase(StockAddress::productPictureBase());
    co_await doGetProductType();
    if (!self)
        co_return;
    if (!m_filter.stringSearch.isEmpty()) {
        m_searchText = m_filter.stringSearch;
        emit searchTextChanged(m_searchText);
    }
    co_await doShowData();
}

QCoro::Task<> StockAdjustSearchState::doGetProductType()
{
    QPointer<StockAdjustSearchState> self(this);
    const QString all = qtTrId("AllItems");
    const auto types = co_await loadProductTypes(searchOptions(), all);
    if (!self)
        co_return;
    m_reads.note(QStringLiteral("types"), types.failure);
    if (!types) {
        emit readFailed();
        co_return;
    }
    m_typeIds = types.value->ids;
    m_typeLabels = types.value->labels;
    m_typesLoaded = true;
}

QCoro::Task<> StockAdjustSearchState::doShowData()
{
    QPointer<StockAdjustSearchState> self(this);
    // Numbers the reads so that only the latest counts. If read 1 is still out when read 2 starts,
    // the answer to 1 finds m_serial at 2 and leaves without touching rows or m_loading, which now
    // belong to read 2.
    const quint64 serial = ++m_serial;
    m_loading = true;
    emit loadingChanged(true);
    const myAPI::Fields fields = m_filter.fields(m_searchText);
    const auto rows = co_await myAPI::readListChecked<StockProductRow>(QStringLiteral("GetStockProduct.php"),
                                                                       fields, searchOptions());
    if (!self || serial != m_serial)
        co_return;
    m_reads.note(QStringLiteral("products"), rows.failure);
    // A failed read leaves the earlier rows in the model. Loading is ended last, when the
    // listeners can already see the outcome.
    if (rows) {
        m_model->setRows(*rows);
        m_productsRead = true;
        emit rowsChanged();
    } else {
        emit readFailed();
    }
    m_loading = false;
    emit loadingChanged(false);
}

QCoro::Task<> StockAdjustSearchState::readWhatFailed()
{
    QPointer<StockAdjustSearchState> self(this);
    // Both answers are taken before anything is read again, because the reads below write to
    // m_reads.
    const bool types = m_reads.has(QStringLiteral("types"));
    const bool products = m_reads.has(QStringLiteral("products"));
    if (types)
        co_await doGetProductType();
    if (!self)
        co_return;
    if (products)
        co_await doShowData();
}

void StockAdjustSearchState::doSavePref()
{
    StockFilter f = m_filter;
    f.stringSearch = m_searchText;
    f.save();
    m_filter.stringSearch = m_searchText;
}

QCoro::Task<> StockAdjustSearchState::search()
{
    doSavePref();
    co_await doShowData();
}

// Gives the dialog a copy to work on, so m_filter stays as it is until applyFilter(). If the types
// are not there yet, they are read for this copy alone; should that fail too, the copy goes out
// with empty lists.
QCoro::Task<StockAdjustSearchState::FilterCopy> StockAdjustSearchState::showFilterDialog()
{
    QPointer<StockAdjustSearchState> self(this);
    FilterCopy copy{m_filter.productTypeID, m_filter.searchType, m_filter.lessThanMin, m_typeIds, m_typeLabels};
    if (copy.ids.isEmpty()) {
        const QString all = qtTrId("app.AllItems");
        const auto types = co_await loadProductTypes(searchOptions(), all);
        if (!self)
            co_return copy;
        if (types) {
            copy.ids = types.value->ids;
            copy.labels = types.value->labels;
        } else {
            qDebug() << "เกิดข้อผิดพลาดในการโหลดประเภทสินค้าสำหรับตัวกรอง: read failed";
        }
    }
    co_return copy;
}

QCoro::Task<> StockAdjustSearchState::applyFilter(FilterCopy copy)
{
    m_filter.productTypeID = copy.productTypeID;
    m_filter.searchType = copy.searchType.isEmpty() ? QStringLiteral("ASC") : copy.searchType;
    // Only an exact "Y" switches this on; any other value is stored as "N".
    m_filter.lessThanMin = copy.lessThanMin == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    const int at = int(copy.ids.indexOf(copy.productTypeID));
    // Index 0, an ID not found (-1) and an index beyond the labels all become "ALL". With three
    // labels, index 2 takes the third.
    m_filter.productTypeDesc = (at <= 0 || at >= copy.labels.size()) ? QStringLiteral("ALL") : copy.labels.at(at);
    doSavePref();
    co_await doShowData();
}

// An empty map means that the row does not exist, and the page relies on this to ignore the tap.
// The keys are a contract with whoever receives the pick, so renaming one here needs the same
// change there.
QVariantMap StockAdjustSearchState::selectProduct(int row) const
{
    QVariantMap m;
    if (row < 0 || row >= m_model->rows().size())
        return m;
    const StockProductRow &r = m_model->rows().at(row);
    m.insert(QStringLiteral("sjRecordID"), r.recordID);
    m.insert(QStringLiteral("sjProductID"), r.productID);
    m.insert(QStringLiteral("sjProductItem"), r.item);
    m.insert(QStringLiteral("sjProductName"), r.searchName());
    m.insert(QStringLiteral("sjProductImage"), r.productImage);
    m.insert(QStringLiteral("sjProductTypeName"), r.productTypeName);
    m.insert(QStringLiteral("sjCost"), r.cost);
    m.insert(QStringLiteral("sjPrice"), r.price);
    m.insert(QStringLiteral("sjBarCode"), r.barCode);
    m.insert(QStringLiteral("sjOnHand"), r.onHand);
    m.insert(QStringLiteral("sjMinimumStock"), r.minimumStock);
    return m;
}

// Zero does not count as negative: "-1" gives true, "0" false.
bool StockAdjustSearchState::stockIsNegative(const QString &onHand)
{
    return StockFormat::toNumber(onHand) < 0;
}
