/*
 * Keeps the filters of the best-seller report, fetches the matching rows and derives the total,
 * picture addresses and pie from them. An accepted filter change is stored and goes through
 * loadPref, which reads the server settings again before getDatalist sends the request.
 * Overlapping loads are told apart by ticket, so the rows of the latest one win.
 */
#include "ProductBestSellerState.h"

#include "ReportFormat.h"

#include "client/ApiCore.h"
#include "shell/Defaults.h"

#include <QDebug>
#include <QPointer>

ProductBestSellerState::ProductBestSellerState(QObject *parent)
    : ReportRangeState(parent)
{
}

QStringList ProductBestSellerState::limitChoices()
{
    return {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100")};
}

void ProductBestSellerState::readPreferences()
{
    serverName = defaults::storedServerName();
    cloudID = defaults::storedCloudId();
}

// The settings come first because pictureUrl builds on them once the new rows are drawn.
void ProductBestSellerState::loadPref()
{
    readPreferences();
    getDatalist();
}

// Returns false without loading for the current sort and for values other than "Qty" and "Amount".
bool ProductBestSellerState::chooseSort(const QString &choice)
{
    if (choice == sort || (choice != u"Qty" && choice != u"Amount"))
        return false;
    sort = choice;
    loadPref();
    return true;
}

void ProductBestSellerState::chooseSelectedItemsOnly(bool on)
{
    selectedItemsOnly = on ? QStringLiteral("1") : QStringLiteral("0");
    loadPref();
}

void ProductBestSellerState::chooseLimit(const QString &choice)
{
    if (!limitChoices().contains(choice))
        return;
    qDebug().noquote() << "New Value: " + choice;
    limit = choice;
    loadPref();
}

QCoro::Task<> ProductBestSellerState::getDatalist()
{
    QPointer<ProductBestSellerState> self(this);
    const int ticket = beginLoad();
    // The range covers whole days, from 00:00:00 of the first to 23:59:59 of the last, whatever
    // time the dates carry.
    myAPI::Fields f{qMakePair(QStringLiteral("sDateFrom"), reports::dayStart(dateFrom)), qMakePair(QStringLiteral("sDateTo"), reports::dayEnd(dateTo)),
                    qMakePair(QStringLiteral("sProductType"), QString()), qMakePair(QStringLiteral("sProductTypeDesc"), QStringLiteral("ALL")),
                    qMakePair(QStringLiteral("sSort"), sort), qMakePair(QStringLiteral("sLimit"), limit),
                    qMakePair(QStringLiteral("sRank"), selectedItemsOnly)};
    const auto rows =
        co_await myAPI::readListChecked<ProductBestSellerModel>(QStringLiteral("GetProductBestSeller.php"), f);
    if (!self)
        co_return;
    // A slower, older reply must not replace the rows of a newer request; it still reaches endLoad
    // with its own ticket.
    if (isLatest(ticket)) {
        // A failed read empties the list, so rows of the previous filter do not stay under the new
        // one.
        menuListData = rows.value_or(QList<ProductBestSellerModel>());
        amountTotal = Money();
        for (const ProductBestSellerModel &row : std::as_const(menuListData))
            amountTotal += reports::amountOf(row.sumAmount);
        emit rowsChanged();
        if (!rows)
            failRead(ticket, QT_TRID_NOOP("app.ReadFailed"), rows.failure);
    }
    endLoad(ticket);
}

// An empty URL means no picture, and the card view then requests nothing. A name like "a b.jpg"
// becomes "a%20b.jpg".
QUrl ProductBestSellerState::pictureUrl(const ProductBestSellerModel &row) const
{
    if (row.productImageFile.trimmed().isEmpty())
        return {};
    // The file name is one path segment: encoded, so it cannot leave the folder.
    const QString file = QString::fromUtf8(QUrl::toPercentEncoding(row.productImageFile));
    return QUrl(serverName + QStringLiteral("/Restaurant/Data/") + QString::fromUtf8(QUrl::toPercentEncoding(cloudID))
                + QStringLiteral("/Images/Product/") + file);
}

QList<ReportItem> ProductBestSellerState::pieItems() const
{
    QList<ReportItem> items;
    for (const ProductBestSellerModel &row : menuListData)
        items.append(ReportItem{row.productFullName, reports::numberOf(sort == u"Qty" ? row.sumQTY : row.sumAmount)});
    return items;
}

QString ProductBestSellerState::pieTitle() const
{
    return qtTrId("menu.product_best_seller") + QStringLiteral(" - ")
           + (sort == u"Qty" ? qtTrId("app.FromProductQuantity") : qtTrId("app.FromSaleAmount"));
}
