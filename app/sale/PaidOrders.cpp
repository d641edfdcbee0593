#include "PaidOrders.h"

#include "OrderSteps.h"

#include "client/ApiCore.h"
#include "client/CartApi.h"
#include "records/BillHeaderModel.h"
#include "records/ReceiptItemModel.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>

#include <algorithm>

namespace paidorders {

namespace {

// How long a receipt of another table counts for this table's orders.
constexpr qint64 kRecentSeconds = 120;

// DocDate texts compared as the service writes them; a "T" between day and
// time counts as the space.
QString comparable(const QString &docDate)
{
    QString d = docDate.trimmed().left(19);
    if (d.size() > 10 && d.at(10) == QLatin1Char('T'))
        d[10] = QLatin1Char(' ');
    return d;
}

} // namespace

QString orderNoOf(QStringList orders)
{
    orders.removeDuplicates();
    orders.removeAll(QString());
    std::sort(orders.begin(), orders.end());
    return orders.join(QLatin1Char(','));
}

QStringList ordersIn(const QString &orderNo)
{
    QStringList out;
    for (const QString &o : orderNo.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << o.trimmed();
    return out;
}

QString earliest(const QStringList &docDates)
{
    QString first;
    for (const QString &d : docDates) {
        const QString c = comparable(d);
        if (!c.isEmpty() && (first.isEmpty() || c < first))
            first = c;
    }
    return first;
}

QCoro::Task<std::optional<QList<Receipt>>> covering(QString tableNo, QStringList orders, QString since)
{
    const QString from = comparable(since);
    // A receipt is stored after the orders it covers: those of the table
    // since the earliest of them. Without a date, from yesterday (a table
    // open over midnight).
    const QDate today = QDate::currentDate();
    const QString fromDay = from.size() >= 10 ? from.left(10) : today.addDays(-1).toString(Qt::ISODate);
    myAPI::Fields f;
    f.append({QStringLiteral("sDateFrom"), fromDay + QStringLiteral(" 00:00:00")});
    // Tomorrow by this till's clock: the service's may run ahead of it.
    f.append({QStringLiteral("sDateTo"), today.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 23:59:59")});
    f.append({QStringLiteral("sSort"), QStringLiteral("ASC")});
    const myAPI::ListResult<ReceiptItemModel> rows =
        co_await myAPI::readListChecked<ReceiptItemModel>(QStringLiteral("GetBillHeaderTrans.php"), f);
    if (!rows)
        co_return std::nullopt;
    // Receipts of other tables count while recent: a save under way whose
    // orders another terminal moved here names the table they were paid at.
    QString latest;
    for (const ReceiptItemModel &r : *rows)
        latest = qMax(latest, comparable(r.docDate));
    const QDateTime latestAt = QDateTime::fromString(latest, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString recent = latestAt.isValid()
                               ? latestAt.addSecs(-kRecentSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                               : latest;
    QList<Receipt> out;
    QStringList seen;
    for (const ReceiptItemModel &r : *rows) {
        if (r.status != QLatin1String("A") || seen.contains(r.docNo))
            continue;
        const QString at = comparable(r.docDate);
        if ((!from.isEmpty() && at < from) || (r.tableNo != tableNo && at < recent))
            continue;
        seen << r.docNo;
        myAPI::Fields byNo;
        byNo.append({QStringLiteral("sBillNo"), r.docNo});
        const myAPI::ListResult<BillHeaderModel> headers =
            co_await myAPI::readListChecked<BillHeaderModel>(QStringLiteral("GetBillHeader.php"), byNo);
        if (!headers)
            co_return std::nullopt;
        for (const BillHeaderModel &h : *headers) {
            if (h.status != QLatin1String("A"))
                continue;   // taken back since the list was read
            Receipt c;
            c.docNo = r.docNo;
            c.docDate = comparable(r.docDate);
            c.deviceID = h.deviceID;
            c.tableNo = r.tableNo;
            c.orders = ordersIn(h.orderNo);
            bool ours = false;
            for (const QString &o : c.orders)
                ours = ours || orders.contains(o);
            if (ours)
                out << c;
            break;
        }
    }
    co_return out;
}

QCoro::Task<std::optional<QList<Receipt>>> coveringOpen(QString tableNo, QList<OrderTransModel> open)
{
    QStringList orders;
    QStringList dates;
    for (const OrderTransModel &o : open) {
        orders << o.orderID;
        dates << o.orderDate;
    }
    if (orders.isEmpty())
        co_return QList<Receipt>{};
    co_return co_await covering(tableNo, orders, earliest(dates));
}

QStringList coveredBy(const QList<Receipt> &receipts)
{
    QStringList out;
    for (const Receipt &r : receipts)
        for (const QString &o : r.orders)
            if (!out.contains(o))
                out << o;
    return out;
}

Race raceOf(const QList<Receipt> &receipts, const QString &own)
{
    Race race;
    const Receipt *mine = nullptr;
    for (const Receipt &r : receipts) {
        if (r.docNo == own) {
            mine = &r;
        } else if (!race.first || r.docDate < race.first->docDate) {
            race.first = r;
        }
    }
    if (!mine)
        return race;
    race.verdict = !race.first || mine->docDate < race.first->docDate ? Verdict::Won : Verdict::Lost;
    race.sameMoment = race.first && mine->docDate == race.first->docDate;
    return race;
}

QString whereItWasPaid(const Race &race)
{
    if (!race.first)
        return QString();
    if (race.sameMoment)
        return qtTrId("bill.PaidSameMoment").arg(race.first->docNo, race.first->deviceID);
    return qtTrId("bill.PaidElsewhere").arg(race.first->docNo, race.first->deviceID);
}

QString whereItWasPaid(const QList<Receipt> &receipts)
{
    Race race;
    for (const Receipt &r : receipts)
        if (!race.first || r.docDate < race.first->docDate)
            race.first = r;
    return whereItWasPaid(race);
}

QCoro::Task<std::optional<QList<OrderTransModel>>> openOrders(QString tableNo)
{
    myAPI::Fields f;
    f.append({QStringLiteral("sTableNo"), tableNo});
    const myAPI::ListResult<OrderTransModel> rows =
        co_await myAPI::readListChecked<OrderTransModel>(QStringLiteral("GetOrderHeaderTable.php"), f);
    if (!rows)
        co_return std::nullopt;
    QList<OrderTransModel> out;
    QStringList seen;
    for (const OrderTransModel &o : *rows)
        if (!o.orderID.isEmpty() && !seen.contains(o.orderID)) {
            seen << o.orderID;
            out << o;
        }
    co_return out;
}

QCoro::Task<QString> tableNameOf(QString tableNo)
{
    try {
        const QList<myAPI::TableList> tables = co_await myAPI::getTableDefaultList();
        co_return ordersteps::nameOfTable(tables, tableNo, tableNo);
    } catch (const myAPI::ApiError &e) {
        qDebug().noquote() << "table names:" << e.what();
    }
    co_return tableNo;
}

} // namespace paidorders
