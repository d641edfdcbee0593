// A till of its own, in its own process, selling at the shop's counter table
// beside the test's other till: its own preference store (journal, device,
// point-of-sale number). Each sale is paid and its receipt dialog closed as
// the sale screen does (cart cleared, counter close, kept closes tried), or,
// every `refuseEvery`th sale, refused after its kitchen order is stored (the
// service refuses a receipt number for the device) and left by the cashier
// (what Back runs). Prints "stored <n> refused <n>" and exits 0 when every
// sale ended as meant.
//
// counter_till <service url> <cloud> <preference folder> <device> <pos no>
//              <kitchen display kept: Y|N> <sales> <refuseEvery>

#include "SaleRows.h"

#include "sale/CounterSaleReceipt.h"
#include "shell/PreferenceStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <qcoro/qcorotask.h>

namespace {

struct Args {
    QString url, cloud, folder, device, pos, showKds;
    int sales = 0;
    int refuseEvery = 0;
};

// The counter table of the demo shop.
const QString kCounter = QStringLiteral("POS");

QCoro::Task<int> sell(Args a)
{
    int stored = 0;
    int refused = 0;
    int wrong = 0;
    // Orders another till's reset closed before their undo could cancel
    // them, each told to the cashier (the protocol has no per-order close).
    QStringList closedTold;
    QStringList notes;
    QObject::connect(CounterSaleReceipt::appWide(), &CounterSaleReceipt::unfinishedHandled,
                     [&notes](const QString &note) { notes << note; });
    for (int i = 0; i < a.sales; ++i) {
        const bool refuse = a.refuseEvery > 0 && i % a.refuseEvery == a.refuseEvery - 1;
        // A device the service refuses a receipt number for: the sale stops
        // after its kitchen order.
        CounterSaleInput in = brontel::test::plainCounterSale(
            {brontel::test::cartRow("9", QStringLiteral("Coconut water"), "1", "60"),
             brontel::test::cartRow("7", QStringLiteral("Mango"), "1", "40")},
            QStringLiteral("100.0"), kCounter, refuse ? QStringLiteral("no till") : a.device);
        in.posCheckoutShowKds = a.showKds;
        CounterSaleReceipt sale;
        const bool ok = co_await sale.savePOS(in, brontel::test::cashPayment(QStringLiteral("100.0")));
        if (ok != !refuse) {
            ++wrong;
            continue;
        }
        if (!ok) {
            ++refused;
            // The cashier gives up: Back.
            notes.clear();
            const bool settled = co_await CounterSaleReceipt::settleLeft();
            if (!settled)
                ++wrong;
            if (notes.contains(qtTrId("payment.OrderClosedNotCancelled").arg(sale.orderNo)))
                closedTold << sale.orderNo;
            continue;
        }
        ++stored;
        // The receipt dialog closes.
        const myAPI::WriteResult cleared = co_await sale.clearSale(a.device);
        const myAPI::WriteResult closed = co_await sale.resetTable(a.showKds, kCounter, sale.orderNo);
        if (!cleared || !closed)
            ++wrong;
        else
            co_await sale.finishResets();
    }
    QTextStream(stdout) << "stored " << stored << " refused " << refused << Qt::endl;
    for (const QString &order : closedTold)
        QTextStream(stdout) << "told closed " << order << Qt::endl;
    co_return wrong == 0 ? 0 : 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList v = app.arguments();
    if (v.size() < 9)
        return 64;
    Args a{v[1], v[2], v[3], v[4], v[5], v[6], v[7].toInt(), v[8].toInt()};
    PreferenceStore::useIniFormat();
    PreferenceStore::useFolder(a.folder);
    {
        PreferenceStore s;
        s.set(prefs::ServerName, a.url);
        s.set(prefs::CloudID, a.cloud);
        s.set(prefs::DeviceID, a.device);
        s.set(prefs::PosID, a.pos);
        PreferenceStore::flushNow();
    }
    // Kept closes are tried by the next sale's close here, not by a timer.
    CounterSaleReceipt::retryAfterMs = 0;
    return QCoro::waitFor(sell(a));
}
