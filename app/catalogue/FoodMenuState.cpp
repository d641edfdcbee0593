/*
 * Keeps the state of the catalogue list: the type filter, the search text, the loaded products and
 * a filtered copy of them. doInitial reads the types, picks the saved one or the first, and loads
 * its products; later type changes and refreshes go through loadProduct. Both loaders draw a
 * number from m_loadRequest, so only the newest request may change the lists. Failed list reads
 * are noted in m_reads by key, and readWhatFailed repeats the step concerned. doGetProductItem
 * supplies the editor's record, and actionBack takes the editor's values back into the list.
 */
#include "FoodMenuState.h"

#include "client/CatalogueApi.h"
#include "client/SaleLookupApi.h"
#include "shell/Defaults.h"
#include "shell/PreferenceStore.h"

#include <QDebug>
#include <QPointer>

FoodMenuState::FoodMenuState(QObject *parent)
    : QObject(parent)
{
}

void FoodMenuState::initState()
{
    doInitial();
}

// Product requests use the fixed word ALL, whereas the label shown is translated; other labels
// pass unchanged.
QString FoodMenuState::typeText(const QString &label)
{
    return label == qtTrId("app.ALL") ? QStringLiteral("ALL") : label;
}

QCoro::Task<> FoodMenuState::doInitial()
{
    // The object may be destroyed during a wait; the QPointer then turns null, and no member may
    // be touched after that.
    QPointer<FoodMenuState> self(this);
    m_serverName = defaults::storedServerName();
    m_cloudId = defaults::storedCloudId();

    QCoro::Task<QList<catalogue::ProductTypeList>> read = doProductTypeList();
    const myAPI::ReadOutcome<QList<catalogue::ProductTypeList>> types = co_await myAPI::tryRead(std::move(read));
    if (!self)
        co_return;
    m_reads.note(QStringLiteral("types"), types.failure);
    if (!types) {
        // The filter stays as it was. Before any types were read which
        // products to show is not known: none, with the failure told.
        if (!m_typeEntries.isEmpty())
            co_await loadProductFirst(typeText(m_selectedTypeDesc));
        co_return;
    }
    const QList<catalogue::ProductTypeList> entries = *types.value;
    m_typeEntries = entries;
    // doProductTypeList puts the entry for all types first, so these defaults are its label and
    // the id "0" until a saved label matches below.
    if (!entries.isEmpty()) {
        m_selectedTypeDesc = entries.first().description;
        m_defaultTypeId = entries.first().recordID;
    }
    emit typesChanged();

    if (const auto saved = prefs::stored(prefs::foodmenu_product_type)) {
        const QString label = *saved;
        for (const catalogue::ProductTypeList &e : entries) {
            // The saved value is a label, not an id, so a type renamed since then matches nothing
            // and all products are loaded instead.
            if (e.description == label) {
                m_selectedTypeDesc = label;
                m_defaultTypeId = e.recordID;
                emit selectionChanged(label);
                co_await loadProductFirst(typeText(label));
                co_return;
            }
        }
    }
    emit selectionChanged(m_selectedTypeDesc);
    co_await loadProductFirst(QStringLiteral("ALL"));
}

QCoro::Task<QList<catalogue::ProductTypeList>> FoodMenuState::doProductTypeList()
{
    QList<catalogue::ProductTypeList> out;
    const myAPI::Fields none;
    const QString script = QStringLiteral("GetProductType.php");
    // A refusal throws: types not read are never an empty filter.
    const myAPI::Reply reply = co_await myAPI::postRead(script, none);
    out = myAPI::readingOf(script, [&reply] {
        const QJsonArray rows = myAPI::readJsonListOrThrow(reply);
        QList<catalogue::ProductTypeList> entries;
        entries.append({QStringLiteral("0"), qtTrId("app.ALL")});
        for (const auto &v : rows) {
            const QJsonObject o = v.toObject();
            entries.append({myAPI::readKeyOrThrow(o, QStringLiteral("RecordID")),
                            myAPI::readKeyOrThrow(o, QStringLiteral("Description"))});
        }
        return entries;
    });
    co_return out;
}

QCoro::Task<> FoodMenuState::readWhatFailed()
{
    // doInitial goes on to load products itself, so when both reads failed this branch covers
    // them.
    if (typesFailed())
        co_await doInitial();
    else if (productsFailed())
        co_await loadProduct(typeText(m_selectedTypeDesc), m_searchText);
}

QCoro::Task<> FoodMenuState::loadProductFirst(QString typeText)
{
    QPointer<FoodMenuState> self(this);
    emit loadingShown(true);
    // A reply counts only if no later load has raised m_loadRequest meanwhile: if request 4 is
    // answered after 5 was sent, it changes no list and only ends the loading sign.
    const quint64 request = ++m_loadRequest;
    try {
        const QList<myAPI::Product> rows = co_await myAPI::getProductList(typeText, QString());
        if (!self)
            co_return;
        if (request == m_loadRequest) {
            m_productList = rows;
            m_productListFilter = rows;
            m_reads.note(QStringLiteral("products"), QString());
            emit listChanged();
        }
    } catch (const myAPI::ApiError &e) {
        if (!self)
            co_return;
        // The grid keeps what it showed; the bar says why and reads again.
        if (request == m_loadRequest)
            m_reads.note(QStringLiteral("products"), myAPI::readFailureMessage(e));
    }
    emit loadingShown(false);
}

QCoro::Task<> FoodMenuState::loadProduct(QString typeText, QString searchText)
{
    QPointer<FoodMenuState> self(this);
    const quint64 request = ++m_loadRequest;
    try {
        const QList<myAPI::Product> rows = co_await myAPI::getProductList(typeText, searchText);
        if (!self || request != m_loadRequest)
            co_return;   // a later load decides what the grid shows
        m_productList = rows;
        // filtered() searches m_productList, so the new rows must be stored there first.
        m_productListFilter = searchText.isEmpty() ? rows : filtered(searchText);
        m_reads.note(QStringLiteral("products"), QString());
        emit listChanged();
    } catch (const myAPI::ApiError &e) {
        // The grid keeps what it showed; the bar says why and reads again.
        if (self && request == m_loadRequest)
            m_reads.note(QStringLiteral("products"), myAPI::readFailureMessage(e));
    }
}

void FoodMenuState::chooseType(const QString &label)
{
    // setProductTypeValue never suspends, so the selection is set and the load started before the
    // id is looked up. A label not among the entries leaves m_defaultTypeId as it was.
    setProductTypeValue(label);
    for (const catalogue::ProductTypeList &e : m_typeEntries) {
        if (e.description == label) {
            m_defaultTypeId = e.recordID;
            break;
        }
    }
}

// An empty label changes nothing. Otherwise the choice is stored for doInitial to find, and the
// load is started but not waited for, so the end of this task does not mean that products have
// arrived.
QCoro::Task<> FoodMenuState::setProductTypeValue(QString label)
{
    if (label.isEmpty())
        co_return;
    m_selectedTypeDesc = label;
    emit selectionChanged(label);
    prefs::set(prefs::foodmenu_product_type, label);
    loadProduct(typeText(label), QString());
}

QCoro::Task<> FoodMenuState::refresh()
{
    QPointer<FoodMenuState> self(this);
    if (typesFailed()) {
        co_await doInitial();
        co_return;
    }
    co_await setProductTypeValue(m_selectedTypeDesc);
    if (!self)
        co_return;
    // The call above has started a load without search text; this one takes a higher request
    // number, so its rows win whichever reply comes first.
    loadProduct(typeText(m_selectedTypeDesc), m_searchText);
}

// Matches anywhere in the name and ignores case, so "LAT" finds "Flat White"; the order of
// m_productList is kept.
QList<myAPI::Product> FoodMenuState::filtered(const QString &text) const
{
    if (text.isEmpty())
        return m_productList;
    QList<myAPI::Product> out;
    const QString needle = text.toLower();
    for (const myAPI::Product &p : m_productList)
        if (p.name.toLower().contains(needle))
            out.append(p);
    return out;
}

void FoodMenuState::searchSwitch()
{
    m_isSearching = !m_isSearching;
    emit searchingChanged(m_isSearching);
}

// Narrows the rows already loaded without a new request; the text is kept because refresh and
// readWhatFailed send it.
void FoodMenuState::onSearch(const QString &text)
{
    m_searchText = text;
    m_productListFilter = filtered(text);
    emit listChanged();
}

void FoodMenuState::clearSearch()
{
    m_searchText.clear();
    m_isSearching = false;
    m_productListFilter = m_productList;
    emit searchTextChanged(m_searchText);
    emit searchingChanged(false);
    emit listChanged();
}

// The number after "?v=" makes the address differ even when the file name stays the same, so a
// picture cached under the old address is not reused.
QString FoodMenuState::pictureUrl(const myAPI::Product &row) const
{
    return m_serverName + QStringLiteral("/Restaurant/Data/") + m_cloudId + QStringLiteral("/Images/Product/")
        + row.productImageFile + QStringLiteral("?v=") + QString::number(pictureVersion(row.recordID));
}

// Gives the position in m_productList, the list that doGetProductItem indexes; a row's place in
// the filtered list can differ. Returns -1 when the id is absent.
int FoodMenuState::indexOfRecord(const QString &recordId) const
{
    for (int i = 0; i < m_productList.size(); ++i)
        if (m_productList.at(i).recordID == recordId)
            return i;
    return -1;
}

ProductModel FoodMenuState::newProduct()
{
    ProductModel p;
    const QString zero = QStringLiteral("0");
    p.status = QStringLiteral("A");
    p.recordID = QStringLiteral("-1");
    p.choiceStatus = QStringLiteral("I");
    p.optionID = zero;
    // These fields hold text, so each is given "0" rather than left as an empty string.
    p.minimumStock = p.productCost = p.netPrice = p.discountAble = p.productBestSale = p.retailPrice = zero;
    p.selfOrder = p.buffet = p.rank = p.onHand = p.stock = p.ust = p.stockType = p.unitRate = p.favorites = zero;
    return p;
}

// Gives exactly one product, or nullopt when there is nothing to edit: silently for an index
// outside the list, with a snack for a failed read or an empty answer. Any mode other than "Edit"
// yields a blank product.
QCoro::Task<std::optional<QList<ProductModel>>> FoodMenuState::doGetProductItem(QString mode, int index)
{
    QPointer<FoodMenuState> self(this);
    if (mode == QLatin1String("Edit")) {
        if (index < 0 || index >= m_productList.size())
            co_return std::nullopt;
        // Copied before the wait, because a load finishing meanwhile can replace m_productList and
        // change what index points at.
        const myAPI::Product row = m_productList.at(index);
        QList<ProductModel> records;
        try {
            records = co_await myAPI::getProductWithRecordID(row.recordID);
        } catch (const myAPI::ApiError &e) {
            if (self)
                emit snack(myAPI::readFailureMessage(e));
            co_return std::nullopt;
        }
        if (!self)
            co_return std::nullopt;
        if (records.isEmpty()) {
            emit snack(qtTrId("msg.NoData"));
            co_return std::nullopt;
        }
        m_defaultTypeId = row.productTypeID;
        co_return records.mid(0, 1);
    }
    qDebug().noquote() << "Default product type : " + m_defaultTypeId;
    QList<ProductModel> fresh;
    fresh.append(newProduct());
    co_return fresh;
}

QCoro::Task<> FoodMenuState::actionBack(QList<myAPI::Product> productList, QList<ProductModel>, QString mode, int index,
                                        QString, QString productName, QString imageFile, QString typeLabel,
                                        QString searchText)
{
    QPointer<FoodMenuState> self(this);
    m_productList = productList;
    m_productListFilter = productList;
    if (mode == QLatin1String("Add")) {
        // After an add the list is not patched by hand: types and products are read afresh, and
        // the steps below are skipped.
        co_await doInitial();
        co_return;
    }
    if (mode == QLatin1String("Delete")) {
        if (index >= 0 && index < m_productList.size()) {
            m_productList.removeAt(index);
            m_productListFilter = m_productList;
        }
    } else if (index >= 0 && index < m_productList.size()) {
        if (!imageFile.isEmpty()) {
            const QString id = m_productList.at(index).recordID;
            // The count starts at 0, so the first edit that returns a picture file stores 1 and
            // the next 2. It is stored before pictureUrl builds the address sent with the signal.
            const int n = m_pictureVersions.value(id, 0) + 1;
            myAPI::Product changed = m_productList.at(index);
            changed.productImageFile = imageFile;
            m_pictureVersions.insert(id, n);
            emit pictureDropped(pictureUrl(changed));
        }
        m_productList[index].name = productName;
        m_productList[index].productImageFile = imageFile;
        m_productListFilter = m_productList;
    }
    m_selectedTypeDesc = typeLabel;
    m_searchText = searchText;
    emit selectionChanged(typeLabel);
    emit searchTextChanged(searchText);
    emit listChanged();
    // The rows patched above show at once; this starts a load whose reply replaces them.
    co_await setProductTypeValue(typeLabel);
}
